// Annex XVII's dialog, registered under its window's name for the annex menu.
#include "TFrmAnexo_XVII.h"

#include "reports/anexos/AnexoXVII.h"
#include "reports/engine/PageModel.h"

#include "core/Prompter.h"
#include "core/Session.h"
#include "core/ui/BotoesDialogo.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tcepe::reports::ui {

// The context and the show function are copied into the dialog. The period is only read when
// printing, so later changes in the menu don't reach an open dialog.
TFrmAnexo_XVII::TFrmAnexo_XVII(Tdm &dm, ContextoAnexo contexto, MostraRelatorio mostra, QWidget *parent)
    : QDialog(parent), dm_(dm), contexto_(std::move(contexto)), mostra_(std::move(mostra))
{
    QVBoxLayout *v = colunaDialogoAnexo(*this, QStringLiteral("FrmAnexo_XVII"), QStringLiteral("  Receitas Extra-orçamentárias"));
    auto *grupo = new QGroupBox(QStringLiteral(" Processar: "), this);
    grupo->setObjectName(QStringLiteral("rgProcessar"));
    auto *g = new QVBoxLayout(grupo);
    rdSoInscricao = new QRadioButton(QStringLiteral("Só Inscrição"), grupo);
    rdInscricaoEBaixa = new QRadioButton(QStringLiteral("Inscrição e Baixa"), grupo);
    // "Inscrição e Baixa" is the choice when the dialog opens.
    rdInscricaoEBaixa->setChecked(true);
    g->addWidget(rdSoInscricao);
    g->addWidget(rdInscricaoEBaixa);
    v->addWidget(grupo);
    const tcepe::ui::BotoesDialogo botoes =
        tcepe::ui::botoesAcaoFechar(this, v, QStringLiteral("Imprimir"), QStringLiteral("btnImprimir"), QStringLiteral("btnFechar"));
    btnImprimir = botoes.acao;
    btnFechar = botoes.fechar;
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
}

void TFrmAnexo_XVII::btnImprimirClick()
{
    // No exception crosses the event loop: a database error is told and the window stays.
    try {
        ParametrosExtra p;
        p.periodo = contexto_.periodo;
        p.hoje = QDate::currentDate();
        // Only the "Só Inscrição" button is read. Any other state, including neither button
        // checked, gives InscricaoEBaixa, stored as the enum's int.
        p.variante = int(rdSoInscricao->isChecked() ? ProcessaAnexoXVII::SoInscricao : ProcessaAnexoXVII::InscricaoEBaixa);
        const ClienteExtra cliente = clienteExtra(dm_.cliente());
        const QString pasta = pastaLayouts(dm_);
        avisaLayoutLegado(pasta, kJanelaAnexoXVII, dm_.prompter());
        AnexoXVII anexo;
        {
            // The snapshot transaction lives only inside this block. It ends once the annex is
            // computed and copied out, before the frame and pages are built and shown.
            db::Transaction tx(dm_.Conexao(), db::TransactionOptions::snapshotReadOnly());
            anexo = calculaAnexoXVII(tx, p);
        }
        const Moldura m = molduraAnexoXVII(cliente.dados, p.periodo, brasaoDaPasta(pasta));
        mostra_(buildPageModel(relatorioAnexoXVII(anexo, m, cliente, p.hoje)), this);
        // The dialog closes only after the report has been handed to the show function. An
        // exception skips this line and leaves the window open.
        accept();
    } catch (const std::exception &e) {
        dm_.prompter().error(QStringLiteral("TCE-PE"), QStringLiteral("Anexo XVII: %1").arg(QString::fromUtf8(e.what())));
    }
}

namespace {
// The constructor already has the shape (Tdm, ContextoAnexo, MostraRelatorio, QWidget *), so the
// template registration is enough here.
const bool registrado = registraDialogoAnexo<TFrmAnexo_XVII>(kJanelaAnexoXVII);
} // namespace

} // namespace tcepe::reports::ui
