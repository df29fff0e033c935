/*
 * Lets the user choose the text-editor program used to open generated files. Each show reads the
 * saved path from the orvaIni settings under a fixed section and key. The "..." button browses for
 * a program, and Salvar writes the field back under the same section and key and confirms with a
 * message. The configuration and prompter are held by reference, so they must outlive the dialog.
 */
#include "TfrmCaminhoNotas.h"

#include "core/ui/MessageBoxPrompter.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tcepe::ui {

TfrmCaminhoNotas::TfrmCaminhoNotas(config::Configuracao &configuracao, Prompter &prompter, QWidget *parent)
    : QDialog(parent), configuracao_(configuracao), prompter_(prompter)
{
    setObjectName(QStringLiteral("frmCaminhoNotas"));
    setWindowTitle(QStringLiteral("Selecione o Aplicativo de Edição de Texto para Visualizar os Arquivos"));
    auto *layout = new QVBoxLayout(this);
    auto *explica = new QLabel(textoDaMensagem(QStringLiteral(
        "Selecione o Caminho do Aplicativo para Visualizar o Conteúdo do Arquivo Gerado,\rpara visualizar o arquivo "
        "basta dar um duplo clique no arquivo desejado\r\rEx: C:\\windows\\notepad.exe")));
    layout->addWidget(explica);
    auto *linha = new QHBoxLayout;
    edCaminho_ = new QLineEdit;
    edCaminho_->setObjectName(QStringLiteral("edCaminho"));
    auto *btnProcurar = new QPushButton(QStringLiteral("..."));
    btnProcurar->setObjectName(QStringLiteral("btnProcurar"));
    linha->addWidget(edCaminho_, 1);
    linha->addWidget(btnProcurar);
    layout->addLayout(linha);
    btnSalvar_ = new QPushButton(QStringLiteral("&Salvar"));
    btnSalvar_->setObjectName(QStringLiteral("btnSalvar"));
    layout->addWidget(btnSalvar_, 0, Qt::AlignRight);
    connect(btnProcurar, &QPushButton::clicked, this, &TfrmCaminhoNotas::btnProcurarClick);
    connect(btnSalvar_, &QPushButton::clicked, this, &TfrmCaminhoNotas::btnSalvarClick);
}

void TfrmCaminhoNotas::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The value is read on every show and replaces whatever the field holds. A read error goes to
    // guardado instead of escaping the show event.
    guardado(this, [this] {
        edCaminho_->setText(configuracao_.orvaIni().read(QStringLiteral("VUZUD_2014"), QStringLiteral("BLOCO_NOTAS")));
    });
}

void TfrmCaminhoNotas::btnProcurarClick()
{
    // The file dialog starts from the current field text. Cancelling returns an empty string, and
    // the field then stays unchanged.
    const QString escolhido = QFileDialog::getOpenFileName(this, windowTitle(), edCaminho_->text(),
                                                           QStringLiteral("Aplicativos (*.exe);;Todos (*)"));
    // The chosen path is stored with the platform's native separators, for example backslashes on
    // Windows.
    if (!escolhido.isEmpty())
        edCaminho_->setText(QDir::toNativeSeparators(escolhido));
}

void TfrmCaminhoNotas::btnSalvarClick()
{
    guardado(this, [this] {
        // Saves the text exactly as typed, empty included, without checking that the file exists.
        // The dialog stays open after the confirmation.
        configuracao_.orvaIni().write(QStringLiteral("VUZUD_2014"), QStringLiteral("BLOCO_NOTAS"), edCaminho_->text());
        prompter_.information(QStringLiteral("TCE-PE"), QStringLiteral("Parâmetro Salvo Com Sucesso!"));
    });
}

} // namespace tcepe::ui
