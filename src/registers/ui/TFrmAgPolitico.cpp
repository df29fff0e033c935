// The political agents register.
#include "TFrmAgPolitico.h"

#include "core/DigitosVerificadores.h"
#include "registers/ui/CampoData.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tcepe::registers::ui {

// Builds a new parentless page and moves the window's own search controls, grid and count panel
// into it through the layouts. The caller adds the page as a tab, and the tab widget then becomes
// its parent.
QWidget *paginaLista(JanelaCadastro *janela)
{
    auto *pagina = new QWidget;
    auto *coluna = new QVBoxLayout(pagina);
    auto *busca = new QHBoxLayout;
    busca->addWidget(janela->rbCodigo());
    busca->addWidget(janela->rbDescricao());
    busca->addWidget(janela->edPesquisa(), 1);
    busca->addWidget(janela->btnPesquisar());
    coluna->addLayout(busca);
    // Stretch factor 1 lets the grid take the spare height between the search row and the footer.
    coluna->addWidget(janela->grade(), 1);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("Clique no título da coluna para ordenar")));
    rodape->addStretch(1);
    rodape->addWidget(janela->contagem());
    coluna->addLayout(rodape);
    return pagina;
}

// Button order: insert, alter and delete, then any extras, then OK and cancel. A stretch follows,
// then the four navigation buttons, another stretch, and "Voltar", which leaves the navigation
// group centred between the two stretches.
QLayout *linhaBotoes(JanelaCadastro *janela, const QList<QWidget *> &extras)
{
    auto *linha = new QHBoxLayout;
    for (QWidget *b : {janela->btnInserir(), janela->btnAlterar(), janela->btnExcluir()})
        linha->addWidget(b);
    for (QWidget *b : extras)
        linha->addWidget(b);
    linha->addWidget(janela->btnOk());
    linha->addWidget(janela->btnCancelar());
    linha->addStretch(1);
    for (int i = 0; i < 4; ++i)
        linha->addWidget(janela->botaoNavegacao(i));
    linha->addStretch(1);
    linha->addWidget(janela->btnVoltar());
    return linha;
}

namespace {

// Creates a line edit owned by pai, with the given object name and maximum length.
QLineEdit *edicao(QWidget *pai, const QString &nome, int maximo)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setMaxLength(maximo);
    return e;
}

} // namespace

TFrmAgPolitico::TFrmAgPolitico(db::Connection &conexao, Prompter &prompter, QWidget *parent)
    : JanelaCadastro(conexao, prompter, sqlAgentes(), parent)
{
    setObjectName(QStringLiteral("FrmAgPolitico"));
    setWindowTitle(QStringLiteral("Cadastro de Agente Político"));
    // These run before paginaLista(this) below, which lays out the search controls and the count
    // panel.
    criaPesquisa();
    criaContagem();

    auto *cadastro = new QWidget;
    edData_ = new CampoData(cadastro);
    edData_->setObjectName(QStringLiteral("edData"));
    // The CPF accepts up to 15 characters here; the officer register limits its CPF to 11.
    edCPF_ = edicao(cadastro, QStringLiteral("edCPF"), 15);
    edRG_ = edicao(cadastro, QStringLiteral("edRG"), 11);
    edOrgao_ = edicao(cadastro, QStringLiteral("edOrgao"), 11);
    edNome_ = edicao(cadastro, QStringLiteral("edNome"), 60);
    edMunicipio_ = edicao(cadastro, QStringLiteral("edMunicipio"), 60);
    edUF_ = edicao(cadastro, QStringLiteral("edUF"), 2);
    edEmail_ = edicao(cadastro, QStringLiteral("edEmail"), 50);
    cbTipo_ = new QComboBox(cadastro);
    cbTipo_->setObjectName(QStringLiteral("cbTipo"));
    edCodigo_ = edicao(cadastro, QStringLiteral("edCodigo"), 10);
    // The code field cannot be reached by Tab or click focus; registroMostrado fills it from the
    // record.
    edCodigo_->setFocusPolicy(Qt::NoFocus);

    auto *form = new QFormLayout;
    // Label texts are UTF-8 literals turned into QString with fromUtf8 so accents such as "Órgão"
    // survive. Each label becomes the buddy of its field so its mnemonic focuses that field.
    const std::pair<const char *, QWidget *> rotulos[] = {
        {"Data Cadastro:", edData_},       {"CPF do Agente:", edCPF_},   {"RG:", edRG_},
        {"Órgão Expedidor:", edOrgao_},     {"Nome do Agente:", edNome_}, {"Cidade:", edMunicipio_},
        {"UF:", edUF_},                     {"e-mail:", edEmail_},        {"Tipo de Agente Político", cbTipo_},
        {"Código:", edCodigo_}};
    for (const auto &[texto, campo] : rotulos) {
        auto *rotulo = new QLabel(QString::fromUtf8(texto), cadastro);
        rotulo->setBuddy(campo);
        form->addRow(rotulo, campo);
    }
    auto *lbAviso = new QLabel(
        QStringLiteral("Atenção! A Data de Cadastro será Usada para que o sistema Exporte as Informações do \n"
                       "Cadastro do Agente Político portanto se quiser que os Cadastros sejam exportados em \n"
                       "janeiro de 2015, preencha esse campo com uma Data dentro da mesma Referência \nex.: 01/01/2015."),
        cadastro);
    lbAviso->setObjectName(QStringLiteral("lbAviso"));
    auto *colunaCadastro = new QVBoxLayout(cadastro);
    colunaCadastro->addLayout(form);
    colunaCadastro->addWidget(lbAviso);
    colunaCadastro->addStretch(1);

    // Tab 0 is the record form and tab 1 the list; linhaAberta returns to tab 0.
    paginas_ = new QTabWidget(this);
    paginas_->addTab(cadastro, QStringLiteral(" Cadastro "));
    paginas_->addTab(paginaLista(this), QStringLiteral(" Visualizar "));
    auto *coluna = new QVBoxLayout(this);
    coluna->addWidget(paginas_, 1);
    coluna->addLayout(linhaBotoes(this));

    setTabOrder(edData_, edCPF_);
    const QList<QWidget *> ordem{edCPF_, edRG_, edOrgao_, edNome_, edMunicipio_, edUF_, edEmail_, cbTipo_};
    // Chains each widget to the next: the eight widgets give seven setTabOrder calls, from CPF
    // through to the type combo. The code field stays out of the chain.
    for (qsizetype i = 0; i + 1 < ordem.size(); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);

    papeis_.nunca << edCodigo_;
    // Each entry pairs a table column with its widget and the message for a required field. The
    // type combo gets its choices from tiposAgente().
    concluir({campoData(QStringLiteral("DATA"), edData_, QStringLiteral("Campo \"Data de Cadastro\" de Preenchimento Obrigatório")),
              campoTexto(QStringLiteral("CPF"), edCPF_, QStringLiteral("Campo \"CPF do Agente\" de Preenchimento Obrigatório")),
              campoTexto(QStringLiteral("RG"), edRG_, QStringLiteral("Campo \"RG do Agente\" de Preenchimento Obrigatório")),
              campoTexto(QStringLiteral("ORGAO"), edOrgao_, QStringLiteral("Campo \"Orgão Expedidor\" de Preenchimento Obrigatório")),
              campoTexto(QStringLiteral("NOME"), edNome_, QStringLiteral("Campo \"Nome do Agente\" de Preenchimento Obrigatório")),
              campoTexto(QStringLiteral("MUNICIPIO"), edMunicipio_, QStringLiteral("Campo \"Cidade\" de Preenchimento Obrigatório")),
              campoTexto(QStringLiteral("UF"), edUF_, QStringLiteral("Campo \"UF\" de Preenchimento Obrigatório")),
              campoTexto(QStringLiteral("EMAIL"), edEmail_, QStringLiteral("Campo \"e-mail\" de Preenchimento Obrigatório")),
              campoOpcoes(QStringLiteral("TIPO"), cbTipo_, tiposAgente(),
                          QStringLiteral("Campo \"Tipo de Agente Político\" de Preenchimento Obrigatório"))});
    // Enter, Down and Up leave the CPF only with valid check digits (Tab and the mouse do not check).
    navegacaoCampos_->setVerificacao(edCPF_, [this] {
        // The CPF is checked after trimming. On a failure the warning is shown and false keeps the
        // user in the field.
        if (cpfValido(edCPF_->text().trimmed()))
            return true;
        aviso(kCpfInvalido);
        return false;
    });
}

void TFrmAgPolitico::excluir()
{
    // Without a loaded record nothing is deleted and the user is told to double-click a row first.
    // The message separates its lines with \r.
    if (!carregado()) {
        aviso(QStringLiteral("Nenhum Agente Político foi selecionado!!!\rPara selecionar dê um duplo click no Agente "
                             "Político que deseja excluir!!!"));
        return;
    }
    // The record is deleted only when the user confirms the question.
    if (prompter_.question(kTituloCadastro, QStringLiteral("Deseja Realmente Excluir o Agente Político?")))
        excluirCarregado();
}

void TFrmAgPolitico::linhaAberta()
{
    paginas_->setCurrentIndex(0);
}

void TFrmAgPolitico::registroMostrado()
{
    // Shows CODIGO of row 0 while the record is open and has a row; otherwise the field is
    // cleared.
    edCodigo_->setText(registro_->aberto() && registro_->rowCount() > 0
                           ? registro_->valor(0, QStringLiteral("CODIGO")).toString()
                           : QString());
}

} // namespace tcepe::registers::ui
