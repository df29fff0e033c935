// The technical officer register.
#include "TFrmTecnicoResponsavel.h"

#include "core/DigitosVerificadores.h"
#include "registers/ui/TFrmAgPolitico.h"

#include <QFormLayout>
#include <QVBoxLayout>

namespace tcepe::registers::ui {

namespace {

// obrigatorio("Cidade") gives: Campo "Cidade" de Preenchimento Obrigatório, the same wording the
// agent register writes out in full.
QString obrigatorio(const char *campo)
{
    return QStringLiteral("Campo \"") + QString::fromUtf8(campo) + QStringLiteral("\" de Preenchimento Obrigatório");
}

} // namespace

TFrmTecnicoResponsavel::TFrmTecnicoResponsavel(db::Connection &conexao, Prompter &prompter, QWidget *parent)
    : JanelaCadastro(conexao, prompter, sqlTecnicos(), parent)
{
    setObjectName(QStringLiteral("FrmTecnicoResponsavel"));
    setWindowTitle(QStringLiteral("Cadastro do Técnico Responsável pelo Envio"));
    criaPesquisa();
    criaContagem();

    auto *cadastro = new QWidget;
    auto *form = new QFormLayout;
    auto adiciona = [&](const char *rotulo, QWidget *campo) {
        auto *l = new QLabel(QString::fromUtf8(rotulo), cadastro);
        l->setBuddy(campo);
        form->addRow(l, campo);
    };
    // The edit is named "ed" plus the column, so "CPF" gives "edCPF". It is stored under its
    // column so edicao() and the CPF check can find it.
    auto edita = [&](const QString &coluna, int maximo) {
        auto *e = new QLineEdit(cadastro);
        e->setObjectName(QStringLiteral("ed") + coluna);
        e->setMaxLength(maximo);
        edicoes_.insert(coluna, e);
        return e;
    };
    std::vector<CampoCadastro> campos;
    // Each text field is created, added as a form row and recorded for concluir in call order.
    // CRC, CNPJ and the address fields get an empty message.
    auto texto = [&](const char *rotulo, const QString &coluna, int maximo, const QString &msg = {}) {
        QLineEdit *e = edita(coluna, maximo);
        adiciona(rotulo, e);
        campos.push_back(campoTexto(coluna, e, msg));
    };
    texto("CPF:", QStringLiteral("CPF"), 11, obrigatorio("CPF do Agente"));
    texto("CRC:", QStringLiteral("CRC"), 11);
    cbTipo_ = new QComboBox(cadastro);
    cbTipo_->setObjectName(QStringLiteral("cbTipo"));
    adiciona("Tipo de Técnico:", cbTipo_);
    const CampoCadastro tipo =
        campoOpcoes(QStringLiteral("TIPO"), cbTipo_, tiposTecnico(), obrigatorio("Tipo do Responsável"));
    campos.push_back(tipo);
    texto("Nome do Responsável:", QStringLiteral("NOME"), 60, obrigatorio("Nome do Responsável"));
    texto("CNPJ:", QStringLiteral("CNPJ"), 14);
    texto("Razão Social da Empresa:", QStringLiteral("RAZAO"), 70);
    texto("DDD:", QStringLiteral("DDDFONE"), 2);
    texto("Telefone fixo:", QStringLiteral("FONE"), 8);
    texto("Celular:", QStringLiteral("CELULAR"), 8);
    texto("e-mail:", QStringLiteral("EMAIL"), 50, obrigatorio("e-mail"));
    texto("Logradouro:", QStringLiteral("ENDERECO"), 50);
    texto("Número:", QStringLiteral("NUMERO"), 4);
    texto("Complemento:", QStringLiteral("COMPLEMENTO"), 50);
    texto("Bairro:", QStringLiteral("BAIRRO"), 30);
    texto("CEP:", QStringLiteral("CEP"), 8);
    texto("Cidade:", QStringLiteral("MUNICIPIO"), 60, obrigatorio("Cidade"));
    texto("UF:", QStringLiteral("ESTADO"), 2, obrigatorio("UF"));
    // The check box is stored in ATIVO, with "N" and "S" given to campoMarca as its two values.
    chAtivo_ = new QCheckBox(QStringLiteral("Desativar esse Responsável"), cadastro);
    chAtivo_->setObjectName(QStringLiteral("chAtivo"));
    form->addRow(chAtivo_);
    campos.push_back(campoMarca(QStringLiteral("ATIVO"), chAtivo_, QStringLiteral("N"), QStringLiteral("S")));
    edCodigo_ = edita(QStringLiteral("CODIGO"), 10);
    edCodigo_->setFocusPolicy(Qt::NoFocus);
    // Removing CODIGO from the map after creating it makes edicao("CODIGO") return a null pointer,
    // while the widget keeps the object name "edCODIGO".
    edicoes_.remove(QStringLiteral("CODIGO"));
    adiciona("Código:", edCodigo_);

    auto *titulo = new QLabel(QStringLiteral("Cadastro do Técnico Responsável pelo Envio do Dados"), cadastro);
    titulo->setObjectName(QStringLiteral("lbTitulo"));
    auto *colunaCadastro = new QVBoxLayout(cadastro);
    colunaCadastro->addWidget(titulo);
    colunaCadastro->addLayout(form);
    colunaCadastro->addStretch(1);

    paginas_ = new QTabWidget(this);
    paginas_->addTab(cadastro, QStringLiteral(" Cadastro "));
    paginas_->addTab(paginaLista(this), QStringLiteral(" Visualizar "));
    auto *coluna = new QVBoxLayout(this);
    coluna->addWidget(paginas_, 1);
    coluna->addLayout(linhaBotoes(this));

    // Tab order follows the order the fields were created, from CPF to the check box; the code
    // field is not in campos.
    for (size_t i = 0; i + 1 < campos.size(); ++i)
        setTabOrder(campos[i].widget, campos[i + 1].widget);

    // The saves test their fields in this order, whatever the form's order.
    const QStringList ordem{QStringLiteral("CPF"), QStringLiteral("NOME"), QStringLiteral("EMAIL"),
                            QStringLiteral("MUNICIPIO"), QStringLiteral("ESTADO"), QStringLiteral("TIPO")};
    // The six listed columns come first in the listed order, and the rest follow in form order:
    // CPF, NOME, EMAIL, MUNICIPIO, ESTADO, TIPO, then CRC, CNPJ, RAZAO and onward to ATIVO.
    std::vector<CampoCadastro> ordenados;
    for (const QString &c : ordem)
        for (const CampoCadastro &campo : campos)
            if (campo.coluna == c)
                ordenados.push_back(campo);
    // percurso keeps the form order and is passed to concluir apart from the reordered fields.
    QList<QWidget *> percurso;
    for (const CampoCadastro &campo : campos) {
        percurso << campo.widget;
        if (!ordem.contains(campo.coluna))
            ordenados.push_back(campo);
    }
    papeis_.nunca << edCodigo_;
    concluir(std::move(ordenados), {}, percurso);
    QLineEdit *cpf = edicoes_.value(QStringLiteral("CPF"));
    // Same CPF check as the agent register, applied to the edit stored under "CPF".
    navegacaoCampos_->setVerificacao(cpf, [this, cpf] {
        if (cpfValido(cpf->text().trimmed()))
            return true;
        aviso(kCpfInvalido);
        return false;
    });
}

QLineEdit *TFrmTecnicoResponsavel::edicao(const QString &coluna) const
{
    // Returns a null pointer for a column without an edit, including CODIGO and TIPO.
    return edicoes_.value(coluna);
}

void TFrmTecnicoResponsavel::excluir()
{
    // Unlike the agent register, there is no check that a record is loaded before the question is
    // asked.
    if (!prompter_.question(kTituloCadastro, QStringLiteral("Deseja Realmente Excluir o Agente Político?")))
        return;
    excluirCarregado();
}

void TFrmTecnicoResponsavel::linhaAberta()
{
    // Opening a list row brings back the record form tab.
    paginas_->setCurrentIndex(0);
}

void TFrmTecnicoResponsavel::registroMostrado()
{
    // Shows CODIGO of row 0 while the record is open and has a row; otherwise the field is
    // cleared.
    edCodigo_->setText(registro_->aberto() && registro_->rowCount() > 0
                           ? registro_->valor(0, QStringLiteral("CODIGO")).toString()
                           : QString());
}

} // namespace tcepe::registers::ui
