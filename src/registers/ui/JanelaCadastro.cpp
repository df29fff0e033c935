// The shared register window behaviour.
#include "JanelaCadastro.h"

#include "core/Erros.h"
#include "core/ui/AjusteColunas.h"
#include "core/ui/MessageBoxPrompter.h"
#include "core/ui/PintorGrade.h"
#include "registers/ui/CampoData.h"

#include <QCloseEvent>
#include <QHeaderView>

namespace tcepe::registers::ui {

using tcepe::ui::guardado;

namespace {

// A value is missing when it is null or when it is text that is blank after trimming; any other
// non-null value counts as present.
bool semValor(const db::Value &v)
{
    if (v.isNull())
        return true;
    const auto *texto = std::get_if<QString>(&v.storage());
    return texto && texto->trimmed().isEmpty();
}

} // namespace

CampoCadastro campoTexto(const QString &coluna, QLineEdit *edit, const QString &obrigatorio)
{
    // Empty text reads as null, so an optional text column is stored as null rather than as an
    // empty string.
    return {coluna, edit, obrigatorio,
            [edit]() -> db::Value { return edit->text().isEmpty() ? db::Value() : db::Value(edit->text()); },
            [edit](const db::Value &v) { edit->setText(v.toString()); }};
}

CampoCadastro campoData(const QString &coluna, CampoData *edit, const QString &obrigatorio)
{
    // Reading calls CampoData::data, so an impossible date throws while "&Ok" checks or copies the
    // fields; an empty field reads as null.
    return {coluna, edit, obrigatorio, [edit]() -> db::Value { return db::Value(edit->data()); },
            [edit](const db::Value &v) { edit->setData(v.toDate()); }};
}

CampoCadastro campoOpcoes(const QString &coluna, QComboBox *combo, const Opcoes &opcoes, const QString &obrigatorio)
{
    // The items are rebuilt and nothing is selected, so a new or cleared record starts with no
    // choice.
    combo->clear();
    for (const auto &[texto, codigo] : opcoes)
        combo->addItem(texto, codigo);
    combo->setCurrentIndex(-1);
    return {coluna, combo, obrigatorio,
            [combo]() -> db::Value {
                // No item chosen reads as null; a chosen item reads as the code it carries.
                return combo->currentIndex() < 0 ? db::Value() : db::Value(combo->currentData().toString());
            },
            [combo](const db::Value &v) { combo->setCurrentIndex(combo->findData(v.toString().trimmed())); }};
}

CampoCadastro campoMarca(const QString &coluna, QCheckBox *caixa, const QString &marcado, const QString &desmarcado)
{
    // What was read stays until the user clicks the box.
    auto lido = std::make_shared<db::Value>();
    // The read value and the touched flag are shared by the click handler and both lambdas, so
    // they outlive this call.
    auto tocada = std::make_shared<bool>(false);
    // clicked fires only on a user click, so the setChecked in the writer never marks the box as
    // touched.
    QObject::connect(caixa, &QCheckBox::clicked, caixa, [tocada] { *tocada = true; });
    return {coluna, caixa, QString(),
            [=]() -> db::Value {
                if (!*tocada)
                    return *lido;
                return caixa->isChecked() ? marcado : desmarcado;
            },
            [=](const db::Value &v) {
                *lido = v;
                *tocada = false;
                // With marcado "S", a stored "S " shows checked; whatever was read is written back
                // unchanged until the user clicks.
                caixa->setChecked(v.toString().trimmed() == marcado);
            }};
}

JanelaCadastro::JanelaCadastro(db::Connection &conexao, Prompter &prompter, SqlCadastro sql, QWidget *parent)
    : QDialog(parent), conexao_(conexao), prompter_(prompter), sql_(std::move(sql))
{
    lista_ = new ModeloTabela(this);
    registro_ = new ModeloTabela(this);
    // The record model writes to sql_.tabela keyed by CODIGO, read-only when sql_.somenteLeitura
    // says so.
    registro_->setAtualizacao(sql_.tabela, {QStringLiteral("CODIGO")}, sql_.somenteLeitura);
    // Each inserted row starts with CODIGO 0; after a save, gravar reloads by the key then found
    // in the row.
    registro_->setValoresNovos({{QStringLiteral("CODIGO"), db::Value(0)}});

    grade_ = new QTableView(this);
    grade_->setObjectName(QStringLiteral("grade"));
    grade_->setModel(lista_);
    grade_->setItemDelegate(tcepe::ui::PintorGrade::cadastro(grade_));
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->verticalHeader()->setVisible(false);
    grade_->setToolTip(QStringLiteral("Clique no título da coluna para ordenar"));
    new tcepe::ui::AjusteColunas(grade_, grade_->horizontalHeader());
    // Each action is run through guardado, as are the other buttons and the header click.
    connect(grade_, &QTableView::doubleClicked, this,
            [this](const QModelIndex &i) { guardado(this, [&] { abrirLinhaDaLista(i.row()); }); });
    connect(grade_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { guardado(this, [&] { tcepe::ui::OrdenaGrade(grade_, c); }); });

    auto botao = [this](const QString &nome, const QString &legenda) {
        auto *b = new QPushButton(legenda, this);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        return b;
    };
    btnInserir_ = botao(QStringLiteral("btnInserir"), QStringLiteral("&Inserir"));
    btnAlterar_ = botao(QStringLiteral("btnAlterar"), QStringLiteral("&Alterar"));
    btnExcluir_ = botao(QStringLiteral("btnExcluir"), QStringLiteral("&Excluir"));
    btnOk_ = botao(QStringLiteral("btnOK"), QStringLiteral("&Ok"));
    btnCancelar_ = botao(QStringLiteral("btncancelar"), QStringLiteral("&Cancelar"));
    btnVoltar_ = botao(QStringLiteral("btnVoltar"), QStringLiteral("&Voltar"));
    const char *setas[4] = {"|<", "<", ">", ">|"};
    const char *dicas[4] = {"Primeiro", "Anterior", "Próximo", "Último"};
    // -2 and 2 stand for first and last, as navegar reads them.
    const int passos[4] = {-2, -1, 1, 2};
    for (int i = 0; i < 4; ++i) {
        navegacao_[i] = botao(QStringLiteral("btnNavega%1").arg(i), QString::fromUtf8(setas[i]));
        navegacao_[i]->setToolTip(QString::fromUtf8(dicas[i]));
        navegacao_[i]->setAccessibleName(QString::fromUtf8(dicas[i]));
        // The step is captured by value, so each button keeps its own.
        connect(navegacao_[i], &QPushButton::clicked, this, [this, p = passos[i]] { guardado(this, [&] { navegar(p); }); });
    }
    connect(btnInserir_, &QPushButton::clicked, this, [this] { guardado(this, [this] { inserir(); }); });
    connect(btnAlterar_, &QPushButton::clicked, this, [this] { guardado(this, [this] { alterar(); }); });
    connect(btnExcluir_, &QPushButton::clicked, this, [this] { guardado(this, [this] { excluir(); }); });
    connect(btnOk_, &QPushButton::clicked, this, [this] { guardado(this, [this] { gravar(); }); });
    connect(btnCancelar_, &QPushButton::clicked, this, [this] { guardado(this, [this] { cancelar(); }); });
    // "&Voltar" rejects; done then cancels a running edit before the dialog closes.
    connect(btnVoltar_, &QPushButton::clicked, this, &QDialog::reject);
}

void JanelaCadastro::criaPesquisa()
{
    edPesquisa_ = new QLineEdit(this);
    edPesquisa_->setObjectName(QStringLiteral("edPesquisa"));
    edPesquisa_->setAccessibleName(QStringLiteral("Texto da pesquisa"));
    rbCodigo_ = new QRadioButton(QStringLiteral("&Código"), this);
    rbDescricao_ = new QRadioButton(QStringLiteral("&Descrição"), this);
    rbDescricao_->setChecked(true);
    btnPesquisar_ = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar_->setObjectName(QStringLiteral("btnPesquisar"));
    btnPesquisar_->setAutoDefault(false);
    connect(btnPesquisar_, &QPushButton::clicked, this, [this] { guardado(this, [this] { pesquisar(); }); });
    connect(edPesquisa_, &QLineEdit::returnPressed, this, [this] { guardado(this, [this] { pesquisar(); }); });
}

void JanelaCadastro::criaContagem()
{
    contagem_ = new QLabel(this);
    contagem_->setObjectName(QStringLiteral("lbContagem"));
    auto atualiza = [this] {
        contagem_->setText(QStringLiteral(".: %1 Registros encontrados.").arg(lista_->rowCount()));
    };
    // The count is refreshed on every reset of the list, so after each open, search or reload.
    connect(lista_, &QAbstractItemModel::modelReset, contagem_, atualiza);
}

// Call once the widgets exist, after criaPesquisa when the window has a search box, or the search
// widgets are left out of the browse-only roles.
void JanelaCadastro::concluir(std::vector<CampoCadastro> campos, QList<QWidget *> soEdicao, QList<QWidget *> percurso)
{
    campos_ = std::move(campos);
    papeis_.soEdicao << btnOk_ << btnCancelar_ << soEdicao;
    papeis_.soConsulta << grade_;
    // Search widgets are added only when criaPesquisa created them; null pointers are skipped.
    for (QWidget *w : {static_cast<QWidget *>(edPesquisa_), static_cast<QWidget *>(rbCodigo_),
                       static_cast<QWidget *>(rbDescricao_)})
        if (w)
            papeis_.soConsulta << w;
    // An empty walk uses every field in the order given.
    if (percurso.isEmpty())
        for (const CampoCadastro &c : campos_)
            percurso << c.widget;
    navegacaoCampos_ = new tcepe::ui::NavegacaoCampos(percurso, this);
    modoConsulta();
}

db::Value JanelaCadastro::codigoCarregado() const
{
    // Null when nothing is loaded or the record has no row.
    if (!carregado_ || registro_->rowCount() == 0)
        return {};
    return registro_->valor(0, QStringLiteral("CODIGO"));
}

void JanelaCadastro::abrirLista()
{
    lista_->abrir(conexao_, sql_.lista);
    // The design query's own order is used, so no column is marked as the sort column.
    lista_->setOrdenadaPor(QString());
}

void JanelaCadastro::carregar(const db::Value &codigo)
{
    registro_->abrir(conexao_, sql_.registro, {codigo});
    // A key that no longer exists leaves carregado_ false and the form cleared.
    carregado_ = registro_->rowCount() > 0;
    estado_ = Estado::Consulta;
    mostraRegistro();
}

CampoCadastro *JanelaCadastro::campo(const QString &coluna)
{
    for (CampoCadastro &c : campos_)
        if (c.coluna == coluna)
            return &c;
    return nullptr;
}

void JanelaCadastro::mostraRegistro()
{
    // A closed or empty record shows every field as null, which clears the form.
    const bool temLinha = registro_->aberto() && registro_->rowCount() > 0;
    for (CampoCadastro &c : campos_)
        c.mostrar(temLinha ? registro_->valor(0, c.coluna) : db::Value());
    registroMostrado();
}

QWidget *JanelaCadastro::primeiroCampo() const
{
    return campos_.empty() ? nullptr : campos_.front().widget;
}

bool JanelaCadastro::podeGravar()
{
    // The first required field without a value, in field order, gets the message and the focus;
    // later fields are not checked.
    for (CampoCadastro &c : campos_) {
        if (c.obrigatorio.isEmpty() || !semValor(c.ler()))
            continue;
        aviso(c.obrigatorio);
        c.widget->setFocus();
        return false;
    }
    return true;
}

void JanelaCadastro::aviso(const QString &texto)
{
    prompter_.message(kTituloCadastro, texto, Icon::Information);
}

void JanelaCadastro::modoConsulta()
{
    tcepe::ui::ModoConsulta(this, papeis_);
}

void JanelaCadastro::modoEdicao()
{
    tcepe::ui::ModoEdicao(this, papeis_);
}

void JanelaCadastro::inserir()
{
    // Reopening with key 0 drops whatever was loaded before the blank row is added with CODIGO 0.
    registro_->abrir(conexao_, sql_.registro, {0});
    registro_->inserir();
    carregado_ = false;
    estado_ = Estado::Inserindo;
    modoEdicao();
    mostraRegistro();
    if (QWidget *w = primeiroCampo())
        w->setFocus();
}

void JanelaCadastro::alterar()
{
    // Without a loaded row there is nothing to change, so the click does nothing.
    if (!carregado_ || registro_->rowCount() == 0)
        return;
    estado_ = Estado::Alterando;
    modoEdicao();
    if (QWidget *w = primeiroCampo())
        w->setFocus();
}

bool JanelaCadastro::gravar()
{
    if (!editando() || registro_->rowCount() == 0)
        return false;
    if (!podeGravar())
        return false;
    // Only columns whose value differs from the cached one are set, so untouched columns stay
    // unmodified.
    for (CampoCadastro &c : campos_) {
        const db::Value v = c.ler();
        if (!(registro_->valor(0, c.coluna) == v))
            registro_->setValor(0, c.coluna, v);
    }
    // A rejected save was reported by `TrataErroBanco`; the form keeps what was typed, still
    // in edit mode, to be corrected or cancelled.
    if (registro_->aplicar(conexao_) > 0)
        return false;
    // Read back by its key (a new row's is the database's): the joined columns come with it.
    carregar(registro_->valor(0, QStringLiteral("CODIGO")));
    // The list is reloaded so a new or changed row shows in the grid.
    abrirLista();
    modoConsulta();
    return true;
}

void JanelaCadastro::cancelar()
{
    // Pending changes are dropped: an insert's blank row goes, an edit's row returns to what was
    // read.
    registro_->descartar();
    // After cancelling a change, the row that was loaded stays loaded.
    if (estado_ == Estado::Inserindo)
        carregado_ = false;
    estado_ = Estado::Consulta;
    modoConsulta();
    mostraRegistro();
}

bool JanelaCadastro::excluirCarregado()
{
    if (!carregado_ || registro_->rowCount() == 0)
        return false;
    // The row is only marked deleted in the cache; aplicar writes it.
    registro_->excluir(0);
    // A deletion the database refuses was reported and the row is back, as it was read.
    if (registro_->aplicar(conexao_) > 0) {
        mostraRegistro();
        return false;
    }
    // The removed row is no longer loaded; the list is reread and the form cleared.
    carregado_ = false;
    estado_ = Estado::Consulta;
    abrirLista();
    modoConsulta();
    mostraRegistro();
    return true;
}

void JanelaCadastro::pesquisar()
{
    // Code search only when the "&Código" button exists and is checked; otherwise a description
    // search with the box's text, or empty text without a box.
    const Consulta c = pesquisaCadastro(sql_, rbCodigo_ && rbCodigo_->isChecked() ? BuscaCadastro::Codigo
                                                                                     : BuscaCadastro::Descricao,
                                        edPesquisa_ ? edPesquisa_->text() : QString());
    lista_->abrir(conexao_, c.sql, c.params);
    lista_->setOrdenadaPor(c.ordenadaPor);
}

void JanelaCadastro::navegar(int passo)
{
    try {
        // First, last, or a list not yet open reload the ordered list; prior and next keep the
        // current list, so a search result is walked in its own order.
        if (passo == -2 || passo == 2 || !lista_->aberto()) {
            const Consulta c = listaOrdenada(sql_);
            lista_->abrir(conexao_, c.sql, c.params);
            lista_->setOrdenadaPor(c.ordenadaPor);
        }
        const int total = lista_->rowCount();
        if (total > 0) {
            int alvo = 0;
            if (passo == 2) {
                alvo = total - 1;
            } else if (passo != -2) {
                // With five rows and the loaded row at index 4, next gives qBound(0, 5, 4) = 4 and
                // stays on the last row; prior at index 0 stays at 0.
                int atual = carregado_ ? lista_->procura(QStringLiteral("CODIGO"), codigoCarregado()) : -1;
                // A loaded row missing from the list falls back to the grid's current row, or to
                // row 0.
                if (atual < 0)
                    atual = grade_->currentIndex().isValid() ? grade_->currentIndex().row() : 0;
                alvo = qBound(0, atual + passo, total - 1);
            }
            grade_->setCurrentIndex(lista_->index(alvo, 0));
            carregar(lista_->valor(alvo, QStringLiteral("CODIGO")));
        }
        modoConsulta();
    } catch (...) {
        prompter_.error(QStringLiteral("Erro"), kErroAbrirRegistro);
    }
}

void JanelaCadastro::abrirLinhaDaLista(int linha)
{
    // Ignored while editing, so a double click never throws away what is being typed.
    if (editando() || linha < 0 || linha >= lista_->rowCount())
        return;
    carregar(lista_->valor(linha, QStringLiteral("CODIGO")));
    linhaAberta();
}

void JanelaCadastro::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show opens the list; showing again keeps its contents.
    if (aberta_)
        return;
    aberta_ = true;
    guardado(this, [this] {
        abrirLista();
        modoConsulta();
    });
}

void JanelaCadastro::done(int resultado)
{
    // The edit is cancelled before closing, so the edit-mode roles are undone.
    if (editando())
        guardado(this, [this] { cancelar(); });
    QDialog::done(resultado);
}

void JanelaCadastro::closeEvent(QCloseEvent *event)
{
    // Both models are closed when the window closes.
    registro_->fechar();
    lista_->fechar();
    QDialog::closeEvent(event);
}

} // namespace tcepe::registers::ui
