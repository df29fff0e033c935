// The registry of the annex menu's dialogs.
#include "DialogosAnexos.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tcepe::reports::ui {

namespace {

QHash<QString, FabricaDialogoAnexo> &dialogos()
{
    static QHash<QString, FabricaDialogoAnexo> d;
    return d;
}

} // namespace

bool registraDialogoAnexo(const QString &janela, FabricaDialogoAnexo fabrica)
{
    dialogos().insert(janela, std::move(fabrica));
    return true;
}

const FabricaDialogoAnexo *dialogoAnexo(const QString &janela)
{
    const auto i = dialogos().constFind(janela);
    return i == dialogos().cend() ? nullptr : &*i;
}

QVBoxLayout *colunaDialogoAnexo(QDialog &dialogo, const QString &nome, const QString &titulo)
{
    dialogo.setObjectName(nome);
    dialogo.setWindowTitle(QStringLiteral("TCE-PE"));
    auto *v = new QVBoxLayout(&dialogo);
    auto *rotulo = new QLabel(titulo, &dialogo);
    QFont f = rotulo->font();
    f.setBold(true);
    rotulo->setFont(f);
    v->addWidget(rotulo);
    return v;
}

BotoesImprimirFechar botoesImprimirFechar(QDialog &dialogo, QVBoxLayout *coluna, const QString &imprimir)
{
    auto *botoes = new QHBoxLayout;
    BotoesImprimirFechar b{new QPushButton(imprimir, &dialogo), new QPushButton(QStringLiteral("Fechar"), &dialogo)};
    b.imprimir->setObjectName(QStringLiteral("btnImprimir"));
    b.fechar->setObjectName(QStringLiteral("btnFechar"));
    botoes->addWidget(b.imprimir);
    botoes->addWidget(b.fechar);
    coluna->addLayout(botoes);
    QObject::connect(b.fechar, &QPushButton::clicked, &dialogo, &QDialog::reject);
    return b;
}

} // namespace tcepe::reports::ui
