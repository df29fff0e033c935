// The extra-budget and deduction relationship window: the shown page's list as an editable
// record set (COD_TCE and EXP_TCE of RECDIS and DESDIS, COD_TCE of RECORC_DEDUCOES), the court
// list for descriptions and warnings, the entity filter as a bound number.
#include "relationships/ui/TFM9.h"

#include "core/TratadorErros.h"
#include "core/ui/MessageBoxPrompter.h"
#include "relationships/ListasCodigos.h"
#include "relationships/ui/PintorRelacionamento.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tcepe::relationships::ui {

namespace {

// Column name of the court code; it picks the cell made current after loading, the painter's code
// column and the value that emAviso and the description look up.
const QString kCodTce = QStringLiteral("COD_TCE");
const QString kExpTce = QStringLiteral("EXP_TCE");

// One visible grid column: the record field, its header text and its width in average character
// widths, which arrumaColunas turns into pixels as largura × averageCharWidth + 8 (18 characters
// at 7 px gives 134 px).
struct Coluna {
    const char *campo;
    const char16_t *titulo;
    int largura; // characters
};

// Fixed data of one page: tab label, the picker kind handed to TFLista::setTipo and
// listaDoArquivo, the picker title, the two fields joined into the picker's status line, and the
// visible columns in the order they are shown.
struct DadosPagina {
    const char16_t *aba;
    const char *tipo;           // picker kind
    const char16_t *tituloLista;
    const char *statusCodigo;   // the picker's status line: code, " - ", name
    const char *statusNome;
    std::vector<Coluna> colunas;
};

// The three tables are function statics built on the first call; Receita and Despesa get their
// own, and every other value falls through to the deduction table.
const DadosPagina &dados(PaginaTFM9 p)
{
    static const DadosPagina receita{u"FICHA DE RECEITA", "08", u"Código da Receita Extra", "CODRE", "NOMRE",
                                     {{"EXP_TCE", u"TCE", 4},
                                      {"COD_TCE", u"PLANO TCE [F2]", 18},
                                      {"BALCOEMP", u"CONTA", 18},
                                      {"FICHA", u"FICHA", 10},
                                      {"NOMRE", u"NOME RECEITA", 59},
                                      {"CODRE", u"COD RECEITA", 15}}};
    static const DadosPagina despesa{u"FICHA DE DESPESA", "03", u"Código da Despesa Extra", "CODLO", "NOME",
                                     {{"EXP_TCE", u"TCE", 4},
                                      {"COD_TCE", u"PLANO TCE [F2]", 18},
                                      {"BALCOEMP", u"CONTA", 18},
                                      {"FICHA", u"FICHA", 10},
                                      {"NOME", u"NOME", 59},
                                      {"CODLO", u"COD DESPESA", 15}}};
    // The deduction page shows no EXP_TCE column and builds its status line from CODRE_REF and
    // NOMRE instead of the code and name shown in the grid.
    static const DadosPagina deducao{u"RECEITA DE DEDUÇÃO", "15", u"Códigos das Receitas de Dedução", "CODRE_REF", "NOMRE",
                                     {{"COD_TCE", u"PLANO TCE [F2]", 18},
                                      {"CODRE", u"REFERÊNCIA", 18},
                                      {"FICHA", u"FICHA", 10},
                                      {"NOMRE", u"NOME RECEITA", 80}}};
    switch (p) {
    case PaginaTFM9::Receita: return receita;
    case PaginaTFM9::Despesa: return despesa;
    case PaginaTFM9::Deducao: break;
    }
    return deducao;
}

// The grid's painter with the export mark drawn as a check box (ticked "S", clear otherwise);
// a click or the space bar on it toggles the mark.
class PintorTFM9 : public PintorRelacionamento {
public:
    using PintorRelacionamento::PintorRelacionamento;
    // Model column drawn as a check box; -1 until arrumaColunas sets it, so until then every
    // column is painted and edited by the base painter.
    int colunaMarca = -1;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.column() != colunaMarca) {
            PintorRelacionamento::paint(painter, option, index);
            return;
        }
        // The cell is highlighted when selected or focused, the same test the base colours receive
        // through fundo.
        const bool destacado = option.state & (QStyle::State_Selected | QStyle::State_HasFocus);
        painter->fillRect(option.rect, fundo(index, destacado));
        QStyleOptionButton caixa;
        const QStyle *estilo = option.widget ? option.widget->style() : QApplication::style();
        const QRect r = estilo->subElementRect(QStyle::SE_CheckBoxIndicator, &caixa, option.widget);
        // Centres the style's indicator size on the cell; a 100×20 cell at the origin with a 16×16
        // indicator gets its box at (41,1).
        caixa.rect = QRect(option.rect.center() - QPoint(r.width() / 2, r.height() / 2), r.size());
        // Only the exact text "S" draws a tick; "N", empty or any other value draws a clear box.
        caixa.state = QStyle::State_Enabled
                      | (index.data(Qt::EditRole).toString() == u"S" ? QStyle::State_On : QStyle::State_Off);
        estilo->drawPrimitive(QStyle::PE_IndicatorCheckBox, &caixa, painter, option.widget);
    }

    // No editor opens for the mark column, so even with AllEditTriggers the mark changes only
    // through editorEvent.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return index.column() == colunaMarca ? nullptr : PintorRelacionamento::createEditor(parent, option, index);
    }

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        if (index.column() != colunaMarca)
            return PintorRelacionamento::editorEvent(event, model, option, index);
        // Only a left-button release or the space bar toggles; any other event returns false and
        // is left to the view.
        const bool clique = event->type() == QEvent::MouseButtonRelease
                            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
        const bool espaco = event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space;
        if (!clique && !espaco)
            return false;
        const bool marcado = index.data(Qt::EditRole).toString() == u"S";
        // Any value other than "S" becomes "S", and "S" becomes "N"; the result of setData is
        // returned, so a refused write reports the event as not handled.
        return model->setData(index, marcado ? QStringLiteral("N") : QStringLiteral("S"));
    }
};

} // namespace

// Leading spaces indent the title panel's text; any value other than Receita or Despesa gets the
// deduction title.
QString tituloPagina(PaginaTFM9 pagina)
{
    switch (pagina) {
    case PaginaTFM9::Receita: return QStringLiteral("   Relacionamento da Receita Extra");
    case PaginaTFM9::Despesa: return QStringLiteral("   Relacionamento da Despesa Extra");
    case PaginaTFM9::Deducao: break;
    }
    return QStringLiteral("   Relacionamento das Receitas de Deduções");
}

// Window caption set by abrir; the deduction text is the fallback for any other value.
QString legendaPagina(PaginaTFM9 pagina)
{
    switch (pagina) {
    case PaginaTFM9::Receita: return QStringLiteral("Relacionamento da Receita Extra Orçamentária");
    case PaginaTFM9::Despesa: return QStringLiteral("Relacionamento da Despesa Extra Orçamentária");
    case PaginaTFM9::Deducao: break;
    }
    return QStringLiteral("Relacionamento das Receitas de Dedução");
}

TFM9::TFM9(db::Connection &conexao, Prompter &prompter, QString pasta, PaginaTFM9 pagina, QWidget *parent)
    : QDialog(parent), conexao_(conexao), prompter_(prompter), pasta_(std::move(pasta)), pagina_(pagina)
{
    setObjectName(QStringLiteral("FM9"));
    setWindowTitle(QStringLiteral("Relacionamento das Tabelas"));
    resize(900, 600);

    titulo_ = new QLabel(tituloPagina(pagina));
    titulo_->setObjectName(QStringLiteral("pnlTitulo"));
    QFont negrito = titulo_->font();
    negrito.setBold(true);
    titulo_->setFont(negrito);
    auto *grupo = new QGroupBox(QStringLiteral(" Selecione a Entidade "));
    cbEntidade_ = new tcepe::ui::ComboEntidade;
    cbEntidade_->setObjectName(QStringLiteral("cbEntidade"));
    cbEntidade_->setAccessibleName(QStringLiteral("Entidade"));
    btnFiltrar_ = new QPushButton(QStringLiteral("Filtrar"));
    btnFiltrar_->setObjectName(QStringLiteral("btnFiltrar"));
    btnFiltrar_->setAutoDefault(false);
    auto *linhaGrupo = new QHBoxLayout(grupo);
    linhaGrupo->addWidget(cbEntidade_, 1);
    linhaGrupo->addWidget(btnFiltrar_);
    auto *topo = new QHBoxLayout;
    topo->addWidget(titulo_, 1);
    topo->addWidget(grupo);

    abas_ = new QTabWidget;
    abas_->setObjectName(QStringLiteral("PageControl1"));
    // All three pages are built so paginas_ can be indexed by the enum value; tabs are added in
    // the same order, so tab index equals int(p), which the visibility loop and setCurrentIndex
    // depend on.
    for (PaginaTFM9 p : {PaginaTFM9::Receita, PaginaTFM9::Despesa, PaginaTFM9::Deducao}) {
        paginas_[size_t(p)] = criaPagina(p);
        abas_->addTab(paginas_[size_t(p)].widget, QString::fromUtf16(dados(p).aba));
    }
    // The opener shows exactly one page.
    for (int i = 0; i < 3; ++i)
        abas_->setTabVisible(i, i == int(pagina));
    abas_->setCurrentIndex(int(pagina));

    btnSalvar_ = new QPushButton(QStringLiteral("&Salvar"));
    btnSalvar_->setObjectName(QStringLiteral("btnSalvar"));
    btnSalvar_->setAutoDefault(false);
    btnVoltar_ = new QPushButton(QStringLiteral("&Voltar"));
    btnVoltar_->setObjectName(QStringLiteral("btnVoltar"));
    btnVoltar_->setAutoDefault(false);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("F2 - para Relacionar com o TCE ")));
    rodape->addWidget(new QLabel(QStringLiteral("Setas de Direção = Navegação")));
    rodape->addStretch(1);
    rodape->addWidget(btnSalvar_);
    rodape->addWidget(btnVoltar_);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(abas_, 1);
    layout->addLayout(rodape);

    connect(btnFiltrar_, &QPushButton::clicked, this, [this] { tcepe::ui::guardado(this, [this] { filtrar(); }); });
    connect(btnSalvar_, &QPushButton::clicked, this, [this] { tcepe::ui::guardado(this, [this] { salvar(); }); });
    // Unsaved changes go with the window.
    connect(btnVoltar_, &QPushButton::clicked, this, &QDialog::reject);
}

// Builds one page's widgets; the deduction page gets no mark buttons or context menu, so its
// marcar, desmarcar and menu stay null and btnMarcar, btnDesmarcar and menuMarcar return null
// there.
TFM9::Pagina TFM9::criaPagina(PaginaTFM9 p)
{
    Pagina pg;
    pg.widget = new QWidget;
    auto *layout = new QVBoxLayout(pg.widget);
    if (p != PaginaTFM9::Deducao) {
        pg.marcar = new QPushButton(QStringLiteral("Marcar Todos"));
        pg.marcar->setObjectName(QStringLiteral("btnMarcar"));
        pg.marcar->setAutoDefault(false);
        pg.desmarcar = new QPushButton(QStringLiteral("Desmarcar Todos"));
        pg.desmarcar->setObjectName(QStringLiteral("btnDesmarcar"));
        pg.desmarcar->setAutoDefault(false);
        auto *barra = new QHBoxLayout;
        barra->addWidget(pg.marcar);
        barra->addWidget(pg.desmarcar);
        barra->addStretch(1);
        layout->addLayout(barra);
        connect(pg.marcar, &QPushButton::clicked, this, [this] { tcepe::ui::guardado(this, [this] { marcaTodos(true); }); });
        connect(pg.desmarcar, &QPushButton::clicked, this,
                [this] { tcepe::ui::guardado(this, [this] { marcaTodos(false); }); });
    }
    pg.modelo = new ModeloTabela(this);
    pg.grade = new QTableView;
    // Grids are named DBGrid1 to DBGrid3 after the page's enum value plus one.
    pg.grade->setObjectName(QStringLiteral("DBGrid%1").arg(int(p) + 1));
    pg.grade->setModel(pg.modelo);
    pg.grade->setSelectionMode(QAbstractItemView::SingleSelection);
    pg.grade->setEditTriggers(QAbstractItemView::AllEditTriggers);
    pg.grade->verticalHeader()->hide();
    pg.grade->setAccessibleName(QString::fromUtf16(dados(p).aba));
    // The painter starts with no code column; arrumaColunas sets it after each load, and emAviso
    // decides which rows are painted as warnings.
    auto *pintor = new PintorTFM9(-1, [this](int linha) { return emAviso(linha); }, this);
    pg.grade->setItemDelegate(pintor);
    // Each page's grid gets this window as filter, but eventFilter reacts only to the grid of the
    // shown page.
    pg.grade->installEventFilter(this);
    layout->addWidget(pg.grade, 1);
    auto *rotulo = new QLabel(QStringLiteral("TCE-PE: "));
    rotulo->setBuddy(pg.grade);
    pg.descricao = new QLabel;
    pg.descricao->setObjectName(QStringLiteral("lblDescricaoTCE"));
    auto *linhaTce = new QHBoxLayout;
    linhaTce->addWidget(rotulo);
    linhaTce->addWidget(pg.descricao, 1);
    layout->addLayout(linhaTce);
    if (p != PaginaTFM9::Deducao) {
        pg.menu = new QMenu(pg.grade);
        connect(pg.menu->addAction(QStringLiteral("Marcar Todos os Itens")), &QAction::triggered, this,
                [this] { tcepe::ui::guardado(this, [this] { marcaTodosESalva(true); }); });
        connect(pg.menu->addAction(QStringLiteral("Desmarcar Todos os Itens")), &QAction::triggered, this,
                [this] { tcepe::ui::guardado(this, [this] { marcaTodosESalva(false); }); });
        pg.grade->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(pg.grade, &QWidget::customContextMenuRequested, this,
                [pg](const QPoint &ponto) { pg.menu->popup(pg.grade->viewport()->mapToGlobal(ponto)); });
    }
    // Both a typed or picked code and a move of the current cell refresh the court description
    // under the grid.
    connect(pg.modelo, &QAbstractItemModel::dataChanged, this, [this] { atualizaDescricao(); });
    // The view keeps its selection model while the list is read again.
    connect(pg.grade->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { atualizaDescricao(); });
    return pg;
}

// Order matters: the court list is loaded before the record list so the first description and
// warning colours find it, and aberto_ is set only after the list loads, so a failed load lets
// showEvent try again on the next show.
void TFM9::abrir()
{
    // The shared connection stays open: the lists are simply queried again.
    cbEntidade_->carregar(conexao_, true);
    setWindowTitle(legendaPagina(pagina_));
    filtro_.reset();
    abertura_ = true;
    carregaListaTCE();
    abreLista();
    aberto_ = true;
    salvaSeFaltaCodigo();
}

void TFM9::carregaListaTCE()
{
    // Replaces the court list with the one of this page's kind; the result is kept as an optional,
    // so a missing file leaves no list.
    lista_ = listaDoArquivo(pasta_, QLatin1String(dados(pagina_).tipo));
}

void TFM9::abreLista()
{
    // A null filter means every entity; abertura_ tells abreListaPagina whether this load is the
    // opening one.
    const ListaPagina l = abreListaPagina(conexao_, pagina_, filtro_, abertura_);
    ModeloTabela *m = modelo();
    m->carregar(l.colunas, l.linhas);
    const AtualizacaoPagina a = atualizacaoPagina(pagina_);
    // Gives the model the table, keys and read-only columns that aplicar later uses to write the
    // pending changes.
    m->setAtualizacao(a.tabela, a.chaves, a.somenteLeitura);
    m->setOrdenadaPor(pagina_ == PaginaTFM9::Deducao ? QStringLiteral("CODRE") : QStringLiteral("BALCO_TCE"));
    arrumaColunas();
    // Starts on the first row's court code so F2 or typing lands on the editable code.
    if (m->rowCount() > 0)
        grade()->setCurrentIndex(m->index(0, m->coluna(kCodTce)));
    atualizaDescricao();
}

// Hides every column, then shows only the page's columns and moves them to visual positions 0, 1,
// 2 in table order; for the revenue page EXP_TCE lands first and CODRE last.
void TFM9::arrumaColunas()
{
    ModeloTabela *m = modelo();
    QTableView *g = grade();
    QHeaderView *h = g->horizontalHeader();
    for (int c = 0; c < m->columnCount(); ++c)
        g->setColumnHidden(c, true);
    const int caractere = g->fontMetrics().averageCharWidth();
    int posicao = 0;
    for (const Coluna &c : dados(pagina_).colunas) {
        const int i = m->coluna(QLatin1String(c.campo));
        m->setTitulo(QLatin1String(c.campo), QString::fromUtf16(c.titulo));
        g->setColumnHidden(i, false);
        g->setColumnWidth(i, c.largura * caractere + 8);
        // visualIndex is read on each pass because earlier moves have already shifted the
        // sections.
        h->moveSection(h->visualIndex(i), posicao++);
    }
    // The cast holds because criaPagina installs a PintorTFM9 on every page's grid.
    auto *pintor = static_cast<PintorTFM9 *>(g->itemDelegate());
    pintor->setColunaCodigo(m->coluna(kCodTce));
    pintor->colunaMarca = m->coluna(kExpTce);
}

// A row outside the model never warns; inside it warns when the code is empty, no court list was
// loaded, or procuraPorDigitos finds no match.
bool TFM9::emAviso(int linha) const
{
    const ModeloTabela *m = modelo();
    if (linha < 0 || linha >= m->rowCount())
        return false;
    const QString codigo = m->valor(linha, kCodTce).toString();
    return codigo.isEmpty() || !lista_ || procuraPorDigitos(*lista_, codigo) < 0;
}

// Shows 17 spaces, the list's CODIGO, two spaces and DESCRICAO for the current row; it clears when
// there is no row, no court list or no match.
void TFM9::atualizaDescricao()
{
    const ModeloTabela *m = modelo();
    const int linha = grade()->currentIndex().row();
    int i = -1;
    if (lista_ && linha >= 0 && linha < m->rowCount())
        i = procuraPorDigitos(*lista_, m->valor(linha, kCodTce).toString());
    descricaoTCE()->setText(i < 0 ? QString()
                                  : QString(17, QLatin1Char(' ')) + lista_->text(i, QStringLiteral("CODIGO"))
                                        + QStringLiteral("  ") + lista_->text(i, QStringLiteral("DESCRICAO")));
}

// Never runs on the deduction page; on the others, when the database still counts items without a
// code, the list is read again and saved, and salvar reports the result as usual.
void TFM9::salvaSeFaltaCodigo()
{
    if (pagina_ == PaginaTFM9::Deducao)
        return;
    if (itensSemCodigo(conexao_, pagina_) > 0) {
        abreLista();
        salvar();
    }
}

// With no entity chosen only the notice is shown and filter and list stay as they were.
void TFM9::filtrar()
{
    // The entity number is the item's data, never the first characters of its text.
    const std::optional<int> empresa = cbEntidade_->empresa();
    if (!empresa) {
        prompter_.information(QStringLiteral("TCE-PE"), QStringLiteral("Selecione uma Entidade ..."));
        return;
    }
    // A number below 1 clears the filter so every entity is listed; later loads are no longer the
    // opening one.
    filtro_ = *empresa < 1 ? std::nullopt : empresa;
    abertura_ = false;
    // The deduction page sets its caption, reloads its court list and skips the save for missing
    // codes.
    if (pagina_ == PaginaTFM9::Deducao) {
        setWindowTitle(QStringLiteral("Relacionamento das Receitas de Deduções"));
        carregaListaTCE();
        abreLista();
        return;
    }
    abreLista();
    salvaSeFaltaCodigo();
}

// Without a current row nothing happens; otherwise a new picker is built for this row each time,
// its status line being, for a revenue row with CODRE "123" and NOMRE "X", "123 - X".
void TFM9::relaciona()
{
    ModeloTabela *m = modelo();
    const int linha = grade()->currentIndex().row();
    if (linha < 0 || linha >= m->rowCount())
        return;
    const DadosPagina &d = dados(pagina_);
    TFLista lista(pasta_, prompter_, this);
    lista.setTipo(QLatin1String(d.tipo));
    lista.setTitulo(QString::fromUtf16(d.tituloLista));
    lista.setStatus(m->valor(linha, QLatin1String(d.statusCodigo)).toString() + QStringLiteral(" - ")
                    + m->valor(linha, QLatin1String(d.statusNome)).toString());
    // exibeLista_ shows the picker modally by default and can be swapped with setExibeLista; any
    // result but Accepted, or an empty pick, leaves the row unchanged.
    if (exibeLista_(lista) != QDialog::Accepted)
        return;
    const std::optional<QString> codigo = lista.codigoEscolhido();
    if (!codigo)
        return;
    // The picker may just have written the built-in list.
    if (pagina_ != PaginaTFM9::Deducao)
        carregaListaTCE();
    // The picked code becomes a pending change of the row; it reaches the database only through
    // salvar.
    m->setValor(linha, kCodTce, *codigo);
    atualizaDescricao();
}

// Sets every row's mark to "S" or "N" as pending changes; nothing is written until salvar.
void TFM9::marcaTodos(bool marcar)
{
    ModeloTabela *m = modelo();
    for (int l = 0; l < m->rowCount(); ++l)
        m->setValor(l, kExpTce, marcar ? QStringLiteral("S") : QStringLiteral("N"));
}

void TFM9::marcaTodosESalva(bool marcar)
{
    marcaTodos(marcar);
    // Moves the current cell to the first row while keeping its column, then saves.
    if (modelo()->rowCount() > 0)
        grade()->setCurrentIndex(modelo()->index(0, grade()->currentIndex().column()));
    salvar();
}

// A positive result from aplicar means a change failed and salvar returns false; when the model is
// not editable the write is skipped and success is still reported.
bool TFM9::salvar()
{
    // A change the database rejects is shown by `TrataErroBanco`; everything is rolled back and
    // stays pending in the list, and no success is told.
    if (modelo()->editavel() && modelo()->aplicar(conexao_, [](const QString &m) { TrataErroBanco(m); }) > 0)
        return false;
    prompter_.information(QStringLiteral("TCE-PE"), QStringLiteral("Informações Salvas Com Sucesso!"));
    return true;
}

// Only the first successful opening sets aberto_, so later shows do not read the lists again.
void TFM9::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!aberto_)
        tcepe::ui::guardado(this, [this] { abrir(); });
}

// F2 on the shown page's grid opens the picker and is consumed so the grid never sees it; every
// other key and object goes to the base filter.
bool TFM9::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == grade() && evento->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F2) {
        tcepe::ui::guardado(this, [this] { relaciona(); });
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace tcepe::relationships::ui
