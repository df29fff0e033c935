// The picture window of January's reminder.
#include "sagres/ui/TFrmHelp.h"

#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QVBoxLayout>

namespace tcepe::sagres::ui {

QString arquivoFiguraContaCaixa(const QString &pastaPrograma)
{
    // A picture in the program's folder replaces the one the program ships.
    const QString naPasta = QDir(pastaPrograma).filePath(QStringLiteral("SAGRES_CONTA_CAIXA.PNG"));
    // QFileInfo::exists checks only that the file is there, so an unreadable or broken file in the
    // folder still wins over the shipped picture and the window then shows its not-found text.
    return QFileInfo::exists(naPasta) ? naPasta : QStringLiteral(":/sagres/SAGRES_CONTA_CAIXA.PNG");
}

TFrmHelp::TFrmHelp(const QString &arquivoFigura, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmHelp"));
    setWindowTitle(QStringLiteral("HELP"));
    figura_ = new QLabel;
    figura_->setObjectName(QStringLiteral("imgFigura"));
    figura_->setAlignment(Qt::AlignCenter);
    const QPixmap imagem(arquivoFigura);
    // A null pixmap means the file could not be read or decoded; the label then names the path
    // instead, so the window still opens and can be closed.
    if (imagem.isNull())
        figura_->setText(QStringLiteral("Figura não encontrada: ") + QDir::toNativeSeparators(arquivoFigura));
    else
        figura_->setPixmap(imagem);
    btnOk_ = new QPushButton(QStringLiteral("&Ok"));
    btnOk_->setObjectName(QStringLiteral("btnOk"));
    // As the default button, Ok takes Enter, which ends the dialog through accept.
    btnOk_->setDefault(true);
    connect(btnOk_, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    // Stretch 1 gives the picture all extra height; the button keeps its size at the right.
    layout->addWidget(figura_, 1);
    layout->addWidget(btnOk_, 0, Qt::AlignRight);
}

} // namespace tcepe::sagres::ui
