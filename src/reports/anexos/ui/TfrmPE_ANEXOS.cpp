// The annex menu window and Annex I's variant dialog.
#include "TfrmPE_ANEXOS.h"

#include "reports/anexos/MenuAnexos.h"
#include "TFrmPesquisaVinculo.h"
#include "reports/engine/Preview.h"
#include "reports/engine/Registry.h"
#include "AbreAnexos.h"

#include "core/Prompter.h"
#include "core/Session.h"
#include "core/ui/Combos.h"
#include "core/ui/CursorEspera.h"
#include "core/ui/ListaRelatorios.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tcepe::reports::ui {

namespace {

// Reads the masked text of a line edit as a date through dataDigitada; the caller turns an empty
// result into an invalid QDate.
std::optional<QDate> dataDoEdit(const QLineEdit *e)
{
    return dataDigitada(e->text());
}

} // namespace

TFrmAnexo_I::TFrmAnexo_I(Tdm &dm, Periodo periodo, MostraRelatorio mostra, QWidget *parent)
    : QDialog(parent), dm_(dm), periodo_(std::move(periodo)), mostra_(std::move(mostra))
{
    QVBoxLayout *v = colunaDialogoAnexo(*this, QStringLiteral("FrmAnexo_I"), QStringLiteral("Escolha o Tipo do Balancete"));
    auto *grupo = new QGroupBox(this);
    grupo->setObjectName(QStringLiteral("rd"));
    grupo->setAccessibleName(QStringLiteral("Tipo do Balancete"));
    auto *g = new QVBoxLayout(grupo);
    const QString nomes[] = {nomeDaVariante(VarianteAnexoI::Orcamentario), nomeDaVariante(VarianteAnexoI::Funcao),
                             nomeDaVariante(VarianteAnexoI::Grupo)};
    // The buttons follow the order in nomes (Orcamentario, Funcao, Grupo), and btnprintClick maps
    // indexes 1 and 2 back to variants, so reordering one means changing the other.
    for (int i = 0; i < 3; ++i) {
        rd[i] = new QRadioButton(nomes[i], grupo);
        g->addWidget(rd[i]);
    }
    rd[0]->setChecked(true);
    v->addWidget(grupo);
    auto *botoes = new QHBoxLayout;
    btnprint = new QPushButton(QStringLiteral("Imprimir"), this);
    btnprint->setObjectName(QStringLiteral("btnprint"));
    auto *sair = new QPushButton(QStringLiteral("Sair"), this);
    botoes->addWidget(btnprint);
    botoes->addWidget(sair);
    v->addLayout(botoes);
    connect(btnprint, &QPushButton::clicked, this, [this] { btnprintClick(); });
    connect(sair, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmAnexo_I::btnprintClick()
{
    // No exception crosses the event loop: a database error is told and the window stays.
    try {
        ParametrosAnexoI p;
        p.periodo = periodo_;
        // When neither button 1 nor button 2 is checked, the variant falls back to Orcamentario,
        // the button checked by default.
        p.variante = rd[1]->isChecked() ? VarianteAnexoI::Funcao : rd[2]->isChecked() ? VarianteAnexoI::Grupo
                                                                                        : VarianteAnexoI::Orcamentario;
        const DadosCliente cliente = dadosDoCliente(dm_.cliente());
        const QString pasta = pastaLayouts(dm_);
        avisaLayoutLegado(pasta, kJanelaAnexoI, dm_.prompter());
        AnexoI anexo;
        {
            // The computation runs inside a read-only snapshot transaction scoped to this block,
            // so the transaction ends before the page model is built and shown.
            db::Transaction tx(dm_.Conexao(), db::TransactionOptions::snapshotReadOnly());
            anexo = calculaAnexoI(tx, p);
        }
        mostra_(buildPageModel(relatorioAnexoI(anexo, molduraAnexoI(cliente, p.periodo, brasaoDaPasta(pasta)), cliente)), this);
    } catch (const std::exception &e) {
        // Any std::exception, whether from the session, the layouts or the computation, is shown
        // as an error and the dialog stays open for another try.
        dm_.prompter().error(QStringLiteral("TCE-PE"), QString::fromUtf8(e.what()));
    }
}

// The defaults show a preview, run dialogs modally and treat only Accepted as "Ok"; the public
// setters replace these.
TfrmPE_ANEXOS::TfrmPE_ANEXOS(Tdm &dm, QWidget *parent)
    : QWidget(parent), dm_(dm), mostra_([](PageModel m, QWidget *pai) { showPreview(std::move(m), pai); }),
      abreDialogo_([](QDialog &d) { d.exec(); }), abrePesquisa_([](QDialog &d) { return d.exec() == QDialog::Accepted; })
{
    setObjectName(QStringLiteral("frmPE_ANEXOS"));
    setWindowTitle(QStringLiteral("Imprimir Relatórios [Anexos]"));
    // The widget deletes itself when closed, so the pointer returned by criaJanelaAnexos is
    // dangling after the window closes.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *v = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;

    auto *gMes = new QGroupBox(QStringLiteral(" Mês de Referência "), this);
    auto *lMes = new QHBoxLayout(gMes);
    cbMesRef = new tcepe::ui::ComboMes({true, false, QString()}, gMes);
    cbMesRef->setObjectName(QStringLiteral("cbMesRef"));
    cbMesRef->setAccessibleName(QStringLiteral("Mês de Referência"));
    lMes->addWidget(cbMesRef);
    topo->addWidget(gMes);

    auto *gPeriodo = new QGroupBox(QStringLiteral(" Filtra por Período "), this);
    auto *lPer = new QHBoxLayout(gPeriodo);
    evDTINI = new QLineEdit(gPeriodo);
    evDTFIM = new QLineEdit(gPeriodo);
    for (QLineEdit *e : {evDTINI, evDTFIM}) {
        // The mask fixes the dd/MM/yyyy layout, which lets evDTINIExit read the month from
        // characters 3–4.
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        e->setPlaceholderText(QStringLiteral("00/00/0000"));
    }
    evDTINI->setObjectName(QStringLiteral("evDTINI"));
    evDTFIM->setObjectName(QStringLiteral("evDTFIM"));
    evDTINI->setAccessibleName(QStringLiteral("Início do período"));
    auto *ate = new QLabel(QStringLiteral("Até"), gPeriodo);
    ate->setBuddy(evDTFIM);
    lPer->addWidget(evDTINI);
    lPer->addWidget(ate);
    lPer->addWidget(evDTFIM);
    topo->addWidget(gPeriodo);

    // The link filter exists but is not shown (it restricts Annex II when filled).
    GroupBox2 = new QGroupBox(QStringLiteral(" Vinc Receita/Despesa "), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto *lVin = new QHBoxLayout(GroupBox2);
    auto *lg = new QLabel(QStringLiteral("Grupo"), GroupBox2);
    edVingrupo = new QLineEdit(GroupBox2);
    lg->setBuddy(edVingrupo);
    auto *lc = new QLabel(QStringLiteral("Codigo"), GroupBox2);
    edVinCodigo = new QLineEdit(GroupBox2);
    lc->setBuddy(edVinCodigo);
    btnconsultaPre = new QPushButton(QStringLiteral("..."), GroupBox2);
    btnconsultaPre->setToolTip(QStringLiteral("Consulta tabela de Vinculos"));
    btnconsultaPre->setAccessibleName(QStringLiteral("Consulta tabela de Vinculos"));
    LGRUPO = new QLabel(GroupBox2);
    LCODIGO = new QLabel(GroupBox2);
    for (QWidget *w : std::initializer_list<QWidget *>{lg, edVingrupo, lc, edVinCodigo, btnconsultaPre, LGRUPO, LCODIGO})
        lVin->addWidget(w);
    // The box is hidden, but its edits' text still goes into ContextoAnexo and opcoesDoMenu, so a
    // value set from code still filters.
    GroupBox2->setVisible(false);
    topo->addWidget(GroupBox2);
    topo->addStretch();
    v->addLayout(topo);

    QList<QStringList> linhas;
    // Row n of ListView1 is item n of itensMenuAnexos(); ListView1Click relies on this to index
    // the items by row.
    for (const ItemMenuAnexos &i : itensMenuAnexos())
        linhas.append(QStringList{i.anexo, i.demonstrativo});
    ListView1 = tcepe::ui::listaRelatorios(this, QStringLiteral("ListView1"), linhas);
    v->addWidget(ListView1, 1);

    connect(evDTINI, &QLineEdit::editingFinished, this, [this] { evDTINIExit(); });
    connect(edVingrupo, &QLineEdit::editingFinished, this, [this] { edVingrupoExit(); });
    connect(edVinCodigo, &QLineEdit::editingFinished, this, [this] { edVinCodigoExit(); });
    connect(btnconsultaPre, &QPushButton::clicked, this, [this] { btnconsultaPreClick(); });
    connect(ListView1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { ListView1Click(ListView1->indexOfTopLevelItem(item)); });
}

int TfrmPE_ANEXOS::ano() const
{
    return dm_.exercicio().toInt();
}

void TfrmPE_ANEXOS::evDTINIExit()
{
    // The month part typed decides the end date: that month's last day in the exercise.
    const QString mes = evDTINI->text().mid(3, 2).trimmed();
    bool ok = false;
    const int m = mes.toInt(&ok);
    if (!ok || m < 1 || m > 12)
        return;
    evDTFIM->setText(fimDoMesNoExercicio(QDate(ano(), m, 1), ano()).toString(QStringLiteral("dd/MM/yyyy")));
    // Focus moves to the end date so the user can keep or change the proposed value.
    evDTFIM->setFocus();
}

void TfrmPE_ANEXOS::ListView1Click(int linha)
{
    // regrasMenuAnexos decides everything from the month index, the typed dates (invalid when
    // missing), the year and the row.
    const ExecucaoMenuAnexos x = regrasMenuAnexos(
        {cbMesRef->currentIndex(), dataDoEdit(evDTINI).value_or(QDate()), dataDoEdit(evDTFIM).value_or(QDate()), ano(), linha});
    // The rules may return the dates to display, which overwrite what was typed.
    if (x.inicioMostrado.isValid())
        evDTINI->setText(x.inicioMostrado.toString(QStringLiteral("dd/MM/yyyy")));
    if (x.fimMostrado.isValid())
        evDTFIM->setText(x.fimMostrado.toString(QStringLiteral("dd/MM/yyyy")));
    using R = ExecucaoMenuAnexos::Resultado;
    using F = ExecucaoMenuAnexos::Foco;
    if (x.resultado == R::Recusa) {
        dm_.prompter().information(QStringLiteral("Atenção"), x.mensagem);
        (x.foco == F::Mes ? static_cast<QWidget *>(cbMesRef) : x.foco == F::DataFinal ? evDTFIM : evDTINI)->setFocus();
        return;
    }
    // Any result other than Recusa or Executa ends silently.
    if (x.resultado != R::Executa)
        return;
    const ItemMenuAnexos &item = itensMenuAnexos()[size_t(linha)];
    ContextoAnexo contexto{x.periodo, edVingrupo->text().trimmed(), edVinCodigo->text().trimmed()};
    // Annex III always gets month 0; every other row takes the rules' tag as its month.
    contexto.periodo.mes = linha == kLinhaAnexoIII ? 0 : x.tag;
    // The row's registered dialog is tried first; otherwise a Direto row looks up its report by
    // name; any other row is reported as not yet available.
    if (const FabricaDialogoAnexo *fabrica = dialogoAnexo(item.janela)) {
        std::unique_ptr<QDialog> janela;
        try {
            janela = (*fabrica)(dm_, contexto, mostra_, this);
        } catch (const std::exception &e) {
            dm_.prompter().error(QStringLiteral("TCE-PE"), QStringLiteral("%1 - %2: %3").arg(item.anexo, item.demonstrativo,
                                                                                            QString::fromUtf8(e.what())));
            return;
        }
        // A factory may return null, meaning there is nothing to open; the row then gets no check
        // mark.
        if (!janela)
            return;
        // The dialog is destroyed by the unique_ptr when this block ends, after abreDialogo_
        // returns.
        abreDialogo_(*janela);
    } else if (const RegisteredReport *relatorio = item.modo == ModoAnexo::Direto ? findReport(item.relatorio) : nullptr) {
        // A direct row's report reads the menu's own session.
        PedidoDaSessao pedido(dm_);
        // The options are built from the month, year and row, plus the rules' result and the link
        // filter taken from the edits.
        pedido.options = opcoesDoMenu({cbMesRef->currentIndex(), {}, {}, ano(), linha}, x, contexto.grupoVinculo,
                                      contexto.codigoVinculo);
        std::optional<Report> r;
        {
            // The wait cursor lasts until the end of this block. The catch restores it first so
            // the error message is not shown under it.
            tcepe::ui::CursorEspera espera; // the "Aguarde !!!" of a direct report
            try {
                r = relatorio->build(pedido);
            } catch (const std::exception &e) {
                espera.restaura();
                dm_.prompter().error(QStringLiteral("TCE-PE"), QStringLiteral("%1 - %2: %3").arg(item.anexo, item.demonstrativo,
                                                                                                QString::fromUtf8(e.what())));
                return;
            }
        }
        // An empty result returns without a check mark.
        if (!r)
            return; // the report said why it prints nothing
        mostra_(buildPageModel(*r), this);
    } else {
        dm_.prompter().information(QStringLiteral("TCE-PE"),
                                   QStringLiteral("%1 - %2: relatório ainda não disponível.").arg(item.anexo, item.demonstrativo));
        return;
    }
    // Only a row whose dialog was opened or whose report was shown gets the check mark; every
    // early return leaves the row unmarked.
    ListView1->topLevelItem(linha)->setIcon(0, style()->standardIcon(QStyle::SP_DialogApplyButton));
}

void TfrmPE_ANEXOS::edVingrupoExit()
{
    const QString texto = edVingrupo->text().trimmed();
    // An empty group field is accepted without a query.
    if (texto.isEmpty())
        return;
    try {
        // Any group starting with the typed text is enough to accept it. Otherwise the user is
        // told and the picker opens so a real group can be chosen.
        if (!gruposIniciandoCom(dm_.Conexao(), texto).empty())
            return;
        dm_.prompter().information(QStringLiteral("Atenção"), mensagemSemGrupo(texto));
    } catch (const std::exception &e) {
        dm_.prompter().error(QStringLiteral("TCE-PE"), QString::fromUtf8(e.what()));
        // On a database error the picker is not opened, since it would need the same connection.
        return;
    }
    btnconsultaPreClick();
}

void TfrmPE_ANEXOS::edVinCodigoExit()
{
    const QString codigo = edVinCodigo->text().trimmed();
    if (codigo.isEmpty())
        return;
    // The group may be empty; it is passed to vinculosIniciandoCom exactly as trimmed.
    const QString grupo = edVingrupo->text().trimmed();
    try {
        if (!vinculosIniciandoCom(dm_.Conexao(), grupo, codigo).empty())
            return;
        dm_.prompter().information(QStringLiteral("Atenção"), mensagemSemVinculo(grupo, codigo));
    } catch (const std::exception &e) {
        dm_.prompter().error(QStringLiteral("TCE-PE"), QString::fromUtf8(e.what()));
        return;
    }
    btnconsultaPreClick();
}

void TfrmPE_ANEXOS::btnconsultaPreClick()
{
    std::vector<Vinculo> vinculos;
    try {
        // Every link is read before the picker is built; if the read fails, the picker never
        // opens.
        vinculos = todosVinculos(dm_.Conexao());
    } catch (const std::exception &e) {
        dm_.prompter().error(QStringLiteral("TCE-PE"), QString::fromUtf8(e.what()));
        return;
    }
    TFrmPesquisaVinculo pesquisa(std::move(vinculos), this);
    // When the picker is cancelled, the fields are left unchanged.
    if (abrePesquisa_(pesquisa)) {
        // escolhido() is empty only when no node is current or the stored index falls outside the
        // list. A selected group still yields its first link.
        if (const std::optional<Vinculo> v = pesquisa.escolhido()) {
            edVingrupo->setText(v->grupo);
            edVinCodigo->setText(v->codigo);
            LGRUPO->setText(v->nomeGrupo);
            LCODIGO->setText(v->nomeCodigo);
        } else {
            dm_.prompter().information(QStringLiteral("TCE-PE"), QStringLiteral("Clique duas vezes sobre o grupo e escolha o vínculo!"));
        }
    }
    // Focus returns to the group field whether or not a link was chosen.
    edVingrupo->setFocus();
}

namespace {

// This runs during static initialization and registers the factory under "TFrmAnexo_I", the name
// dialogoAnexo looks up for the row's janela. Only the context's period is passed on; the link
// filter is ignored for Annex I.
const bool anexoIRegistrado = registraDialogoAnexo(
    QStringLiteral("TFrmAnexo_I"), [](Tdm &dm, const ContextoAnexo &c, MostraRelatorio mostra, QWidget *parent) {
        return std::make_unique<TFrmAnexo_I>(dm, c.periodo, std::move(mostra), parent);
    });

} // namespace

// The window has no owner other than the parent given, and it deletes itself on close.
QWidget *criaJanelaAnexos(Tdm &dm, QWidget *parent)
{
    return new TfrmPE_ANEXOS(dm, parent);
}

} // namespace tcepe::reports::ui
