// The cover letter's dialog, registered under its window's name for the annex menu.
#include "TFrmAnexo_Oficio.h"

#include "reports/anexos/Oficio.h"
#include "reports/engine/PageModel.h"

#include "core/Prompter.h"
#include "core/Session.h"
#include "core/ui/BotoesDialogo.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tcepe::reports::ui {

// The dialog holds the Tdm by reference and keeps its own copies of the menu's context and the
// show function. Its widgets belong to it through Qt parenting.
TFrmAnexo_Oficio::TFrmAnexo_Oficio(Tdm &dm, ContextoAnexo contexto, MostraRelatorio mostra, QWidget *parent)
    : QDialog(parent), dm_(dm), contexto_(std::move(contexto)), mostra_(std::move(mostra))
{
    QVBoxLayout *v = colunaDialogoAnexo(*this, QStringLiteral("FrmAnexo_Oficio"), QStringLiteral("  Ofício de Encaminhamento"));
    auto *form = new QFormLayout;
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    auto *lNumero = new QLabel(QStringLiteral("Nº do Ofício"), this);
    lNumero->setBuddy(Edit2);
    form->addRow(lNumero, Edit2);
    MaskEdit1 = new QLineEdit(this);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    // The edit is masked as dd/MM/yyyy with '_' as the blank. The mask does not check the date
    // itself; dataDigitada decides that when printing.
    MaskEdit1->setInputMask(QStringLiteral("99/99/9999;_"));
    // It starts on today's date, in the same day/month/year form that the mask expects.
    MaskEdit1->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    auto *lData = new QLabel(QStringLiteral("Data"), this);
    lData->setBuddy(MaskEdit1);
    form->addRow(lData, MaskEdit1);
    v->addLayout(form);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // The default addressee lines go one per line. The click handler splits the block on '\n' to
    // get them back.
    Memo1->setPlainText(destinatarioPadrao().join(QLatin1Char('\n')));
    auto *lMemo = new QLabel(QStringLiteral("Exmo. Sr. Presidente do TCE-PE"), this);
    lMemo->setBuddy(Memo1);
    v->addWidget(lMemo);
    v->addWidget(Memo1);
    chTimbrado = new QCheckBox(QStringLiteral("Imprimir em Papel Timbrado"), this);
    chTimbrado->setObjectName(QStringLiteral("chTimbrado"));
    v->addWidget(chTimbrado);
    const tcepe::ui::BotoesDialogo botoes =
        tcepe::ui::botoesAcaoFechar(this, v, QStringLiteral("&Imprimir"), QStringLiteral("btnImprimir"), QStringLiteral("btnFechar"));
    btnImprimir = botoes.acao;
    btnFechar = botoes.fechar;
    // Only the print button is connected here. The close button comes from botoesAcaoFechar.
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
}

void TFrmAnexo_Oficio::btnImprimirClick()
{
    try {
        ParametrosOficio p;
        // Only the month of the menu's period reaches the letter. Any typed start and end dates of
        // the period are not used.
        p.mes = contexto_.periodo.mes;
        p.numero = Edit2->text().trimmed();
        // The date is read as typed. An incomplete or impossible date, such as 31/02, gives no
        // value and stops the print below.
        const std::optional<QDate> digitada = dataDigitada(MaskEdit1->text());
        if (!digitada) {
            // Nothing prints with a date that is not a date.
            dm_.prompter().error(QStringLiteral("TCE-PE"), QStringLiteral("'%1' não é uma data válida.").arg(MaskEdit1->text()));
            MaskEdit1->setFocus();
            return;
        }
        p.data = *digitada;
        // Each line of the edit becomes one addressee line. An empty edit gives a list holding one
        // empty line, because splitting an empty string yields one empty part.
        p.destinatario = Memo1->toPlainText().split(QLatin1Char('\n'));
        p.papelTimbrado = chTimbrado->isChecked();
        const ClienteExtra cliente = clienteExtra(dm_.cliente());
        const QString pasta = pastaLayouts(dm_);
        // The warning about a legacy layout comes before the letter is built, so the user sees it
        // first.
        avisaLayoutLegado(pasta, kJanelaOficio, dm_.prompter());
        // The dialog is not accepted after showing the letter, so it stays open for another
        // letter. Annex XVII's dialog closes instead.
        mostra_(buildPageModel(relatorioOficio(p, cliente, cliente.dados.ano, brasaoDaPasta(pasta))), this);
    } catch (const std::exception &e) {
        dm_.prompter().error(QStringLiteral("TCE-PE"), QStringLiteral("Ofício: %1").arg(QString::fromUtf8(e.what())));
    }
}

namespace {
// This runs during static initialisation of this source, so the menu finds the dialog under
// kJanelaOficio before any menu row is opened.
const bool registrado = registraDialogoAnexo<TFrmAnexo_Oficio>(kJanelaOficio);
} // namespace

} // namespace tcepe::reports::ui
