// The account lookup and the bank list of the bank statement. Every search runs the bound query
// of Extrato.h; errors of a search are told through the prompter and leave the list as it was.
#include "TFrmExtratoPesquisas.h"

#include "TFrmPesquisaVinculo.h"

#include "core/ModeloTabela.h"
#include "core/Prompter.h"
#include "reports/anexos/FiltroVinculo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tcepe::reports::ui {

namespace {

// There is one remembered account for the whole program, shared by every account lookup. Only ok()
// sets it, and showEvent preselects it.
QString &contaLembrada()
{
    static QString conta;
    return conta;
}

// The grid is read-only, selects whole rows one at a time, and sorts by a click on a column title.
QTableView *novaGrade(QWidget *pai, ModeloTabela *modelo)
{
    auto *g = new QTableView(pai);
    g->setObjectName(QStringLiteral("grade"));
    g->setModel(modelo);
    // Alternate rows in two light tints, the selected row on light yellow.
    g->setAlternatingRowColors(true);
    g->setStyleSheet(QStringLiteral("QTableView { background: #F4F8FC; alternate-background-color: #E8F0F8; }"
                                    "QTableView::item:selected { background: #FFFFC0; color: black; }"));
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSortingEnabled(true);
    g->verticalHeader()->hide();
    return g;
}

// The label and its edit take two neighbouring columns of the row, starting at coluna. The edit is
// returned.
QLineEdit *campo(QWidget *pai, QGridLayout *l, int linha, int coluna, const QString &rotulo, const char *nome, int tamanho)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(tamanho);
    auto *r = new QLabel(rotulo, pai);
    r->setBuddy(e);
    l->addWidget(r, linha, coluna);
    l->addWidget(e, linha, coluna + 1);
    return e;
}

} // namespace

// By default the link lookup runs modally and counts as chosen only when accepted.
TFrmpesqconta::TFrmpesqconta(db::Connection &conexao, Prompter &prompter, QWidget *parent)
    : QDialog(parent), conexao_(conexao), prompter_(prompter), abrePesquisa_([](QDialog &d) { return d.exec() == QDialog::Accepted; })
{
    setObjectName(QStringLiteral("Frmpesqconta"));
    setWindowTitle(QStringLiteral("Pesquisa de contas"));
    auto *v = new QVBoxLayout(this);
    v->addWidget(new QLabel(
        QStringLiteral("PREENCHA O CAMPO DESEJADO E PRESSIONE <ENTER> PARA LOCALIZAR OU CLIQUE NO BOTÃO <PROCURAR>"), this));
    auto *campos = new QGridLayout;
    edConta = campo(this, campos, 0, 0, QStringLiteral("N Conta"), "edConta", 16);
    edRecurso = campo(this, campos, 0, 2, QStringLiteral("Recurso"), "edRecurso", 20);
    edBanco = campo(this, campos, 1, 0, QStringLiteral("N Banco"), "edBanco", 3);
    edBalco = campo(this, campos, 1, 2, QStringLiteral("Cod Patrim."), "edBalco", 6);
    v->addLayout(campos);

    auto *tipos = new QGroupBox(QStringLiteral("Tipo"), this);
    auto *lt = new QHBoxLayout(tipos);
    // Each box's text is also its filter value: filtro() sends the checked boxes' texts as the
    // types. Each toggle searches again at once.
    const char *nomes[] = {"FM", "FO", "EI", "EF"};
    for (int i = 0; i < 4; ++i) {
        chTipo[i] = new QCheckBox(QString::fromLatin1(nomes[i]), tipos);
        chTipo[i]->setObjectName(QStringLiteral("chTipo") + QString::fromLatin1(nomes[i]));
        lt->addWidget(chTipo[i]);
        connect(chTipo[i], &QCheckBox::toggled, this, [this] { procurar(); });
    }
    v->addWidget(tipos);

    auto *vinculo = new QGroupBox(QStringLiteral("Vinc Receita/Despesa"), this);
    auto *lv = new QGridLayout(vinculo);
    edVingrupo = campo(vinculo, lv, 0, 0, QStringLiteral("Grupo"), "edVingrupo", 3);
    LGRUPO = new QLabel(vinculo);
    LGRUPO->setObjectName(QStringLiteral("LGRUPO"));
    lv->addWidget(LGRUPO, 0, 2);
    edVinCodigo = campo(vinculo, lv, 1, 0, QStringLiteral("Codigo"), "edVinCodigo", 3);
    LCODIGO = new QLabel(vinculo);
    LCODIGO->setObjectName(QStringLiteral("LCODIGO"));
    lv->addWidget(LCODIGO, 1, 2);
    btnconsultaPre = new QPushButton(QStringLiteral("..."), vinculo);
    btnconsultaPre->setObjectName(QStringLiteral("btnconsultaPre"));
    btnconsultaPre->setToolTip(QStringLiteral("Consulta tabela de Vinculos"));
    btnconsultaPre->setAccessibleName(QStringLiteral("Consulta tabela de Vinculos"));
    lv->addWidget(btnconsultaPre, 0, 3);
    v->addWidget(vinculo);

    modelo = new ModeloTabela(this);
    grade = novaGrade(this, modelo);
    grade->setAccessibleName(QStringLiteral("Contas"));
    v->addWidget(grade, 1);

    auto *botoes = new QHBoxLayout;
    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnVoltar = new QPushButton(QStringLiteral("&Voltar"), this);
    btnVoltar->setObjectName(QStringLiteral("btnVoltar"));
    btnProcurar = new QPushButton(QStringLiteral("&Procurar"), this);
    btnProcurar->setObjectName(QStringLiteral("btnProcurar"));
    btnOk->setAutoDefault(false);
    btnVoltar->setAutoDefault(false);
    btnProcurar->setAutoDefault(false);
    botoes->addWidget(btnProcurar);
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(btnVoltar);
    v->addLayout(botoes);

    connect(btnProcurar, &QPushButton::clicked, this, [this] { procurar(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { ok(); });
    connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
    connect(grade, &QTableView::doubleClicked, this, [this] { ok(); });
    // Enter in any filter edit runs the search. The group and code edits also check their value
    // when focus leaves them.
    for (QLineEdit *e : {edConta, edRecurso, edBanco, edBalco, edVingrupo, edVinCodigo})
        connect(e, &QLineEdit::returnPressed, this, [this] { procurar(); });
    connect(edVingrupo, &QLineEdit::editingFinished, this, [this] { edVingrupoExit(); });
    connect(edVinCodigo, &QLineEdit::editingFinished, this, [this] { edVinCodigoExit(); });
    connect(btnconsultaPre, &QPushButton::clicked, this, [this] { btnconsultaPreClick(); });
    // A column title click sorts by it and goes to its first row.
    connect(grade->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, [this] {
        if (modelo->rowCount() > 0)
            grade->selectRow(0);
    });
}

QString TFrmpesqconta::lembrada()
{
    return contaLembrada();
}

// The filter takes the edits as typed, untrimmed. The types are the texts of the checked boxes, in
// box order.
FiltroContas TFrmpesqconta::filtro() const
{
    FiltroContas f;
    f.conta = edConta->text();
    f.recurso = edRecurso->text();
    f.banco = edBanco->text();
    f.balco = edBalco->text();
    for (QCheckBox *c : chTipo)
        if (c->isChecked())
            f.tipos << c->text();
    f.grupoVinculo = edVingrupo->text();
    f.codigoVinculo = edVinCodigo->text();
    return f;
}

// Each successful search selects the first row, if there is one, so Ok has an account to take.
void TFrmpesqconta::procurar()
{
    try {
        const ConsultaSql c = consultaContas(filtro());
        modelo->abrir(conexao_, c.sql, c.params);
        if (modelo->rowCount() > 0)
            grade->selectRow(0);
    } catch (const std::exception &e) {
        prompter_.error(QStringLiteral("TCE-PE"), QStringLiteral("Pesquisa de contas: %1").arg(QString::fromUtf8(e.what())));
    }
}

// The result is empty when no row is current, or when the model has no CONTA column, for example
// before any search has run. The value is trimmed.
QString TFrmpesqconta::contaAtual() const
{
    const QModelIndex i = grade->currentIndex();
    if (!i.isValid() || modelo->coluna(QStringLiteral("CONTA")) < 0)
        return {};
    return modelo->valor(i.row(), QStringLiteral("CONTA")).toString().trimmed();
}

// The first show only runs the search with the current filter and preselects the remembered
// account. aberta_ stops a later hide and show from searching again and losing the user's
// selection.
void TFrmpesqconta::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (aberta_)
        return;
    aberta_ = true;
    procurar();
    // With nothing remembered, or the remembered account not in the result, the first row chosen
    // by procurar stays selected.
    const int linha = contaLembrada().isEmpty() ? -1 : modelo->procura(QStringLiteral("CONTA"), contaLembrada());
    if (linha >= 0)
        grade->selectRow(linha);
    grade->setFocus();
}

// With no account selected, Ok leaves the dialog open and remembers nothing.
void TFrmpesqconta::ok()
{
    const QString conta = contaAtual();
    if (conta.isEmpty())
        return;
    contaLembrada() = conta;
    accept();
}

// A blank group is not checked. A group that no registered group starts with gets a message and
// then the link lookup. A query error gets a message and no lookup.
void TFrmpesqconta::edVingrupoExit()
{
    const QString texto = edVingrupo->text().trimmed();
    if (texto.isEmpty())
        return;
    try {
        if (!gruposIniciandoCom(conexao_, texto).empty())
            return;
        prompter_.information(QStringLiteral("Atenção"), mensagemSemGrupo(texto));
    } catch (const std::exception &e) {
        prompter_.error(QStringLiteral("TCE-PE"), QString::fromUtf8(e.what()));
        return;
    }
    btnconsultaPreClick();
}

void TFrmpesqconta::edVinCodigoExit()
{
    const QString codigo = edVinCodigo->text().trimmed();
    if (codigo.isEmpty())
        return;
    // The code is checked together with the group as typed, even when the group is blank.
    const QString grupo = edVingrupo->text().trimmed();
    try {
        if (!vinculosIniciandoCom(conexao_, grupo, codigo).empty())
            return;
        prompter_.information(QStringLiteral("Atenção"), mensagemSemVinculo(grupo, codigo));
    } catch (const std::exception &e) {
        prompter_.error(QStringLiteral("TCE-PE"), QString::fromUtf8(e.what()));
        return;
    }
    btnconsultaPreClick();
}

// All links are loaded before the lookup opens, so a load error shows a message without opening
// it.
void TFrmpesqconta::btnconsultaPreClick()
{
    try {
        TFrmPesquisaVinculo pesquisa(todosVinculos(conexao_), this);
        if (abrePesquisa_(pesquisa)) {
            if (const std::optional<Vinculo> v = pesquisa.escolhido()) {
                // The group, the code and their names are filled together from the chosen link,
                // with the edits' signals blocked while their text is set.
                const QSignalBlocker b1(edVingrupo), b2(edVinCodigo);
                edVingrupo->setText(v->grupo);
                edVinCodigo->setText(v->codigo);
                LGRUPO->setText(v->nomeGrupo);
                LCODIGO->setText(v->nomeCodigo);
            }
        }
    } catch (const std::exception &e) {
        prompter_.error(QStringLiteral("TCE-PE"), QString::fromUtf8(e.what()));
    }
    // The focus goes back to the group edit in every case, including a rejected lookup or an
    // error.
    edVingrupo->setFocus();
}

// ---------------------------------------------------------------- bank list

TFRMBancos::TFRMBancos(db::Connection &conexao, QWidget *parent) : QDialog(parent), conexao_(conexao)
{
    setObjectName(QStringLiteral("FRMBancos"));
    setWindowTitle(QStringLiteral("Cadastro de Bancos"));
    auto *v = new QVBoxLayout(this);
    modelo = new ModeloTabela(this);
    grade = novaGrade(this, modelo);
    grade->setAccessibleName(QStringLiteral("Bancos"));
    v->addWidget(grade, 1);
    auto *botoes = new QHBoxLayout;
    btnOk = new QPushButton(QStringLiteral("&OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    v->addLayout(botoes);
    // OK accepts even with no row selected. bancoAtual then gives an empty bank, and the statement
    // window clears its bank edit.
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(grade, &QTableView::doubleClicked, this, &QDialog::accept);
}

// The bank list's query is run again, and the first row is selected when there is one.
void TFRMBancos::abre()
{
    const ConsultaSql c = consultaBancos();
    modelo->abrir(conexao_, c.sql, c.params);
    if (modelo->rowCount() > 0)
        grade->selectRow(0);
}

QString TFRMBancos::bancoAtual() const
{
    const QModelIndex i = grade->currentIndex();
    // The result is empty without a current row or a BANCO column. The value is trimmed.
    if (!i.isValid() || modelo->coluna(QStringLiteral("BANCO")) < 0)
        return {};
    return modelo->valor(i.row(), QStringLiteral("BANCO")).toString().trimmed();
}

// Unlike the account lookup, the bank list reloads on every show, so a previous selection is not
// kept.
void TFRMBancos::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    abre();
}

} // namespace tcepe::reports::ui
