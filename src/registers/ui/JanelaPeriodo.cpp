// The managers and expense authorisers registers.
#include "JanelaPeriodo.h"

#include "core/TratadorErros.h"
#include "core/ui/ExibeModalComFundo.h"
#include "core/ui/MessageBoxPrompter.h"
#include "registers/Unidades.h"
#include "registers/ui/CampoData.h"
#include "registers/ui/Pesquisas.h"
#include "registers/ui/TFrmAgPolitico.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace tcepe::registers::ui {

using tcepe::ui::guardado;

namespace {

// These texts are the required-field messages of agent, unit and start date, and are reused by the
// all-units action and the code look-ups.
const QString kSemAgente = QStringLiteral("Selecione um Agente Político Antes de Continuar!, Operação Cancelada.");
const QString kSemUnidade = QStringLiteral("Selecione uma Unidade Orçamentária Antes de Continuar!, Operação Cancelada.");
const QString kSemInicio = QStringLiteral("Data Inicial não pode Ser Vázia!, Operação Cancelada.");
const QString kAgenteNaoEncontrado = QStringLiteral("Código do Agente Político não Encontrada!");
const QString kUnidadeNaoEncontrada = QStringLiteral("Unidade Orçamentária não Encontrada!");

// The captions, messages and questions that differ between the two period registers.
struct Textos {
    const char *legenda, *titulo, *tituloLista, *aviso, *botaoTodas, *pergunta, *sucesso, *excluirTodos;
};

const Textos &textos(Periodo p)
{
    static const Textos gestor{"Cadastro de Gestores por Unidade Orçamentária ",
                               "  Cadastro de Gestores por Unidade Orçamentária ",
                               "Lista de Gestores de Despesa",
                               "Atenção! não cadastre o mesmo gestor \npara a mesma unidade no mesmo período!",
                               "Cadastrar Gestor para todas as Unidade Orçamentárias",
                               "Deseja Cadastrar o Mesmo Gestor para Todas a Unidades Orçamentárias?",
                               "Gestores Cadastrados Com Sucesso!",
                               "Deseja Realmente Excluir Toda a Lista de Gestores?"};
    static const Textos ordenador{"Cadastro de Ordenador de Despesa",
                                  "  Cadastro de Ordenadores de Despesa",
                                  "Lista de Ordenadores de Despesa",
                                  "Atenção! não cadastre o mesmo ordenador \npara a mesma unidade no mesmo período!",
                                  "Cadastrar Ordenador para todas as Unidade Orçamentárias",
                                  "Deseja Cadastrar o Mesmo Ordenador de Despesa para Todas a Unidades Orçamentárias?",
                                  "Ordenadores de Despesa Cadastrados Com Sucesso!",
                                  "Deseja Realmente Excluir Toda a Lista de Ordenadores?"};
    // Any period other than Gestor gets the expense-authoriser texts.
    return p == Periodo::Gestor ? gestor : ordenador;
}

QLineEdit *edicao(QWidget *pai, const QString &nome, int maximo)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setMaxLength(maximo);
    return e;
}

} // namespace

JanelaPeriodo::JanelaPeriodo(db::Connection &conexao, Prompter &prompter, Periodo periodo, QWidget *parent)
    : JanelaCadastro(conexao, prompter, sqlPeriodos(periodo), parent), periodo_(periodo)
{
    const Textos &t = textos(periodo);
    setObjectName(periodo == Periodo::Gestor ? QStringLiteral("FrmAgPoliticoGestorUnidade")
                                             : QStringLiteral("FrmAgPoliticoOrdenador"));
    setWindowTitle(QString::fromUtf8(t.legenda));

    edAgente_ = edicao(this, QStringLiteral("edAgente"), 10);
    // The agent code accepts up to ten digits and nothing else.
    edAgente_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,10}")), edAgente_));
    edCPF_ = edicao(this, QStringLiteral("edCPFAgente"), 15);
    edNome_ = edicao(this, QStringLiteral("edNomeAgente"), 60);
    edUnidade_ = edicao(this, QStringLiteral("edUnidade"), 10);
    edNomeUnidade_ = edicao(this, QStringLiteral("edNomeUnidade"), 100);
    // CPF, agent name and unit name never take the focus and are listed in papeis_.nunca; they are
    // filled only by look-ups and by registroMostrado.
    for (QLineEdit *e : {edCPF_, edNome_, edNomeUnidade_}) {
        e->setFocusPolicy(Qt::NoFocus);
        papeis_.nunca << e;
    }
    edCPF_->setAccessibleName(QStringLiteral("CPF do Agente Político"));
    edNome_->setAccessibleName(QStringLiteral("Nome do Agente Político"));
    edNomeUnidade_->setAccessibleName(QStringLiteral("Nome da Unidade Orçamentária"));
    edInicio_ = new CampoData(this);
    edInicio_->setObjectName(QStringLiteral("edDtIni"));
    edFim_ = new CampoData(this);
    edFim_->setObjectName(QStringLiteral("edDtFim"));
    btnPesqAgente_ = new QPushButton(QStringLiteral("..."), this);
    btnPesqAgente_->setObjectName(QStringLiteral("btnPesqAgente"));
    btnPesqAgente_->setAccessibleName(QStringLiteral("Pesquisar Agente Político"));
    btnPesqAgente_->setToolTip(QStringLiteral("Pesquisar Agente Político"));
    btnPesqUnidade_ = new QPushButton(QStringLiteral("..."), this);
    btnPesqUnidade_->setObjectName(QStringLiteral("btnPesqUnidade"));
    btnPesqUnidade_->setAccessibleName(QStringLiteral("Pesquisar Unidade Orçamentária"));
    btnPesqUnidade_->setToolTip(QStringLiteral("Pesquisar Unidade Orçamentária"));
    btnTodas_ = new QPushButton(QString::fromUtf8(t.botaoTodas), this);
    btnTodas_->setObjectName(QStringLiteral("btnTodasUnidades"));
    btnExcluirTodos_ = new QPushButton(QStringLiteral("&Excluir Todos"), this);
    btnExcluirTodos_->setObjectName(QStringLiteral("btnExcluirTodos"));
    for (QPushButton *b : {btnPesqAgente_, btnPesqUnidade_, btnTodas_, btnExcluirTodos_})
        b->setAutoDefault(false);

    auto *titulo = new QLabel(QString::fromUtf8(t.titulo), this);
    titulo->setObjectName(QStringLiteral("lbTitulo"));
    auto *lbAviso = new QLabel(QString::fromUtf8(t.aviso), this);
    lbAviso->setObjectName(QStringLiteral("lbAviso"));
    auto *tituloLista = new QLabel(QString::fromUtf8(t.tituloLista), this);
    tituloLista->setObjectName(QStringLiteral("lbTituloLista"));

    auto *campos = new QGridLayout;
    auto rotulo = [this](const char *texto, QWidget *buddy) {
        auto *l = new QLabel(QString::fromUtf8(texto), this);
        l->setBuddy(buddy);
        return l;
    };
    campos->addWidget(rotulo("Selecione o Agente Político:", edAgente_), 0, 0);
    campos->addWidget(edAgente_, 0, 1);
    campos->addWidget(btnPesqAgente_, 0, 2);
    campos->addWidget(edCPF_, 0, 3);
    campos->addWidget(edNome_, 0, 4);
    campos->addWidget(rotulo("Selecione a Unidade Orçamentária:", edUnidade_), 1, 0);
    campos->addWidget(edUnidade_, 1, 1);
    campos->addWidget(btnPesqUnidade_, 1, 2);
    campos->addWidget(edNomeUnidade_, 1, 3, 1, 2);
    campos->addWidget(rotulo("Data Início:", edInicio_), 2, 0);
    campos->addWidget(edInicio_, 2, 1);
    campos->addWidget(rotulo("Data Final:", edFim_), 3, 0);
    campos->addWidget(edFim_, 3, 1);
    // The all-units button spans the rows of both dates.
    campos->addWidget(btnTodas_, 2, 3, 2, 2);
    campos->setColumnStretch(4, 1);

    auto *coluna = new QVBoxLayout(this);
    coluna->addWidget(titulo);
    coluna->addLayout(campos);
    coluna->addWidget(lbAviso);
    coluna->addWidget(tituloLista);
    coluna->addWidget(grade_, 1);
    coluna->addLayout(linhaBotoes(this, {btnExcluirTodos_}));

    setTabOrder(edAgente_, edUnidade_);
    setTabOrder(edUnidade_, edInicio_);
    setTabOrder(edInicio_, edFim_);
    setTabOrder(edFim_, btnPesqAgente_);
    setTabOrder(btnPesqAgente_, btnPesqUnidade_);
    setTabOrder(btnPesqUnidade_, btnTodas_);

    // The agent code is stored as a number: blank text reads as null, otherwise the trimmed digits
    // as a 64-bit integer.
    CampoCadastro agente{QStringLiteral("CODIGO_AG"), edAgente_, kSemAgente,
                         [this]() -> db::Value {
                             const QString texto = edAgente_->text().trimmed();
                             return texto.isEmpty() ? db::Value() : db::Value(texto.toLongLong());
                         },
                         [this](const db::Value &v) { edAgente_->setText(v.toString()); }};
    // Agent, unit and start date are required and the end date is optional; the pickers and the
    // all-units button work only while editing; Enter, Up and Down walk agent, unit and start date
    // only.
    concluir({agente, campoTexto(QStringLiteral("UNIDADE"), edUnidade_, kSemUnidade),
              campoData(QStringLiteral("DTINI"), edInicio_, kSemInicio), campoData(QStringLiteral("DTFIM"), edFim_)},
             {btnPesqAgente_, btnPesqUnidade_, btnTodas_}, {edAgente_, edUnidade_, edInicio_});

    // The filter turns leaving a code field into a look-up; see eventFilter.
    edAgente_->installEventFilter(this);
    edUnidade_->installEventFilter(this);
    connect(btnPesqAgente_, &QPushButton::clicked, this, [this] { guardado(this, [this] { pesquisaAgente(); }); });
    connect(btnPesqUnidade_, &QPushButton::clicked, this, [this] { guardado(this, [this] { pesquisaUnidade(); }); });
    connect(btnTodas_, &QPushButton::clicked, this, [this] { guardado(this, [this] { todasUnidades(); }); });
    connect(btnExcluirTodos_, &QPushButton::clicked, this, [this] { guardado(this, [this] { excluirTodos(); }); });

    // Column 1 is hidden at once; each reset of the list then renames the titles and hides
    // CODIGO_AG by its position.
    grade_->setColumnHidden(1, true);
    connect(lista_, &QAbstractItemModel::modelReset, this, [this] {
        // A reset that leaves no columns, such as a closed list, has nothing to rename.
        if (lista_->columnCount() == 0)
            return;
        lista_->setTitulo(QStringLiteral("CODIGO"), QStringLiteral("COD"));
        // Both CODIGO and UNIDADE are titled "COD".
        lista_->setTitulo(QStringLiteral("UNIDADE"), QStringLiteral("COD"));
        lista_->setTitulo(QStringLiteral("NOME_UNIDADE"), QStringLiteral("UNIDADE"));
        grade_->setColumnHidden(lista_->coluna(QStringLiteral("CODIGO_AG")), true);
    });
}

void JanelaPeriodo::registroMostrado()
{
    const bool temLinha = registro_->aberto() && registro_->rowCount() > 0;
    // CPF, NOME and NOME_UNIDADE come from the record query but are not fields, so they are shown
    // here and never saved.
    edCPF_->setText(temLinha ? registro_->valor(0, QStringLiteral("CPF")).toString() : QString());
    edNome_->setText(temLinha ? registro_->valor(0, QStringLiteral("NOME")).toString() : QString());
    edNomeUnidade_->setText(temLinha ? registro_->valor(0, QStringLiteral("NOME_UNIDADE")).toString() : QString());
}

bool JanelaPeriodo::eventFilter(QObject *objeto, QEvent *evento)
{
    // Leaving a code field (Tab, Enter, the mouse) looks the code up; a message box or another
    // window taking the focus does not.
    if (evento->type() == QEvent::FocusOut && editando()) {
        const auto razao = static_cast<QFocusEvent *>(evento)->reason();
        // Focus taken by a popup or by another window, a message box for one, is not leaving the
        // field, so the look-up is not repeated.
        if (razao != Qt::PopupFocusReason && razao != Qt::ActiveWindowFocusReason) {
            if (objeto == edAgente_)
                guardado(this, [this] { procuraAgenteDigitado(); });
            else if (objeto == edUnidade_)
                guardado(this, [this] { procuraUnidadeDigitada(); });
        }
    }
    return JanelaCadastro::eventFilter(objeto, evento);
}

void JanelaPeriodo::procuraAgenteDigitado()
{
    // An empty code is left alone; the required check on "&Ok" reports it.
    if (edAgente_->text().isEmpty())
        return;
    if (const auto agente = agentePorCodigo(conexao_, edAgente_->text())) {
        // The typed code is replaced by the agent's code as the database returns it, with its CPF
        // and name beside it.
        edAgente_->setText((*agente)[QStringLiteral("CODIGO")].toString());
        edCPF_->setText((*agente)[QStringLiteral("CPF")].toString());
        edNome_->setText((*agente)[QStringLiteral("NOME")].toString());
        return;
    }
    // An unknown code clears the code, the CPF and the name before the message.
    for (QLineEdit *e : {edAgente_, edCPF_, edNome_})
        e->clear();
    aviso(kAgenteNaoEncontrado);
}

void JanelaPeriodo::procuraUnidadeDigitada()
{
    // A code of blanks only is left for the required check.
    if (edUnidade_->text().trimmed().isEmpty())
        return;
    if (const auto unidade = unidadePorCodigo(conexao_, edUnidade_->text())) {
        // A typed prefix becomes the full code of the first matching unit, following the look-up's
        // rules.
        edUnidade_->setText(unidade->codigo);
        edNomeUnidade_->setText(unidade->nome);
        return;
    }
    edUnidade_->clear();
    edNomeUnidade_->clear();
    aviso(kUnidadeNaoEncontrada);
}

void JanelaPeriodo::pesquisaAgente()
{
    // Cancelling the picker clears the agent fields, even a code typed before.
    TFrmPesqAgentePublico picker(conexao_, this);
    std::optional<db::Row> escolhida;
    if (tcepe::ui::ExibeModalComFundo(picker) == QDialog::Accepted)
        escolhida = picker.linhaEscolhida();
    edAgente_->setText(escolhida ? (*escolhida)[QStringLiteral("CODIGO")].toString() : QString());
    edCPF_->setText(escolhida ? (*escolhida)[QStringLiteral("CPF")].toString() : QString());
    edNome_->setText(escolhida ? (*escolhida)[QStringLiteral("NOME")].toString() : QString());
    edAgente_->setFocus();
}

void JanelaPeriodo::pesquisaUnidade()
{
    TFrmPesqUnidadeOrc picker(conexao_, this);
    std::optional<db::Row> escolhida;
    if (tcepe::ui::ExibeModalComFundo(picker) == QDialog::Accepted)
        escolhida = picker.linhaEscolhida();
    // Cancelling the unit picker clears the unit fields the same way.
    edUnidade_->setText(escolhida ? (*escolhida)[QStringLiteral("CODLO")].toString() : QString());
    edNomeUnidade_->setText(escolhida ? (*escolhida)[QStringLiteral("NOME")].toString() : QString());
    // The focus goes back to the agent field after either picker.
    edAgente_->setFocus();
}

// Checks the typed code against the database again when saving, whatever the focus-out look-up
// found.
bool JanelaPeriodo::agenteExiste()
{
    if (agentePorCodigo(conexao_, edAgente_->text()))
        return true;
    aviso(kAgenteNaoEncontrado);
    edAgente_->setFocus();
    return false;
}

// The agent must exist, checked only after the required fields pass.
bool JanelaPeriodo::podeGravar()
{
    // Agent, unit and start date, in that order; no period without a unit is saved.
    return JanelaCadastro::podeGravar() && agenteExiste();
}

void JanelaPeriodo::todasUnidades()
{
    // Works only while inserting or changing a record.
    if (!editando())
        return;
    if (edAgente_->text().trimmed().isEmpty()) {
        aviso(kSemAgente);
        return;
    }
    // An impossible date throws here, and the end date is read before the question, so a bad end
    // date stops the action before anything is asked.
    const std::optional<QDate> inicio = edInicio_->data();
    if (!inicio) {
        aviso(kSemInicio);
        return;
    }
    const std::optional<QDate> fim = edFim_->data();
    if (!prompter_.question(kTituloCadastro, QString::fromUtf8(textos(periodo_).pergunta)))
        return;
    // The agent is checked only after the user confirms.
    if (!agenteExiste())
        return;
    const std::vector<Unidade> unidades = unidadesDoExercicio(conexao_);
    if (unidades.empty()) {
        aviso(QStringLiteral("Nenhuma Unidade Orçamentária Encontrada, Operação Cancelada!"));
        return;
    }
    // Row 0 is the record on screen; on failure nothing was saved, the rejection was already shown
    // and the form stays in edit mode.
    if (!cadastraTodasUnidades(conexao_, *registro_, 0, unidades, edAgente_->text().trimmed().toLongLong(),
                               db::Value(inicio), db::Value(fim)))
        return;
    // The key is read before carregar, since a new row's key is only known after the write.
    const db::Value codigo = registro_->valor(0, QStringLiteral("CODIGO"));
    aviso(QString::fromUtf8(textos(periodo_).sucesso));
    carregar(codigo);
    abrirLista();
    modoConsulta();
}

void JanelaPeriodo::excluir()
{
    // Nothing is asked before this deletion, and nothing happens when no row is loaded.
    if (carregado())
        excluirCarregado();
}

void JanelaPeriodo::excluirTodos()
{
    if (!prompter_.question(kTituloCadastro, QString::fromUtf8(textos(periodo_).excluirTodos)))
        return;
    try {
        // Deletes every row of the register's table, outside the record model and with no
        // condition.
        conexao_.execute(QStringLiteral("DELETE FROM ") + sql_.tabela);
    } catch (const db::DatabaseError &e) {
        TrataErroBanco(e.message());
        return;
    }
    // The record model is closed because its row is gone; the form is cleared and the list reread.
    registro_->fechar();
    carregado_ = false;
    mostraRegistro();
    abrirLista();
    aviso(QStringLiteral("Operação Realizada com Sucesso!"));
}

} // namespace tcepe::registers::ui
