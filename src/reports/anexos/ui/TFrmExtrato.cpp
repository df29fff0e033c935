// The bank statement's window: its choices become ParametrosExtrato, the statement is computed on
// one read-only snapshot and previewed; the account and bank edits are checked on leaving them
// with bound look-ups and open their lookups when the value is unknown.
#include "TFrmExtrato.h"

#include "TFrmExtratoPesquisas.h"

#include "core/Prompter.h"
#include "core/Session.h"
#include "reports/engine/Parametros.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tcepe::reports::ui {

namespace {

// The date field is a plain edit with no mask. Its 10 characters fit dd/MM/yyyy exactly. An
// invalid date from the menu leaves it empty, so only the placeholder shows.
QLineEdit *campoData(QWidget *pai, const char *nome, const QDate &valor)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setPlaceholderText(QStringLiteral("00/00/0000"));
    e->setMaxLength(10);
    if (valor.isValid())
        e->setText(valor.toString(QStringLiteral("dd/MM/yyyy")));
    return e;
}

// Blank, or only the separators.
bool vazia(const QString &texto)
{
    // A masked-style blank such as "  /  /    " trims to "/  /" and counts as empty, the same as
    // "//" or spaces.
    const QString t = texto.trimmed();
    return t.isEmpty() || t == QLatin1String("/  /") || t == QLatin1String("//");
}

} // namespace

// By default a lookup runs modally and counts as chosen only when it is accepted. setAbrePesquisa
// replaces this for tests.
TFrmextrato::TFrmextrato(Tdm &dm, const QDate &inicio, const QDate &fim, MostraRelatorio mostra, QWidget *parent)
    : QDialog(parent), dm_(dm), mostra_(std::move(mostra)), abrePesquisa_([](QDialog &d) { return d.exec() == QDialog::Accepted; })
{
    setObjectName(QStringLiteral("Frmextrato"));
    setWindowTitle(QStringLiteral("Extrato Bancário"));
    auto *v = new QVBoxLayout(this);

    auto *periodo = new QGroupBox(QStringLiteral("PERIODO"), this);
    auto *lp = new QHBoxLayout(periodo);
    DataInicial = campoData(periodo, "DataInicial", inicio);
    DataFinal = campoData(periodo, "DataFinal", fim);
    auto *rIni = new QLabel(QStringLiteral("De:"), periodo);
    rIni->setBuddy(DataInicial);
    auto *rFim = new QLabel(QStringLiteral("Até:"), periodo);
    rFim->setBuddy(DataFinal);
    lp->addWidget(rIni);
    lp->addWidget(DataInicial);
    lp->addWidget(rFim);
    lp->addWidget(DataFinal);
    chordem = new QComboBox(periodo);
    chordem->setObjectName(QStringLiteral("chordem"));
    chordem->addItems({QStringLiteral("Cheque"), QStringLiteral("Valor")});
    auto *rOrdem = new QLabel(QStringLiteral("Ordem"), periodo);
    rOrdem->setBuddy(chordem);
    lp->addWidget(rOrdem);
    lp->addWidget(chordem);
    v->addWidget(periodo);

    auto *tipo = new QGroupBox(QStringLiteral("TIPO DE EXTRATO"), this);
    auto *lt = new QGridLayout(tipo);
    checkconta = new QRadioButton(QStringLiteral("Conta Numero..."), tipo);
    checkconta->setObjectName(QStringLiteral("checkconta"));
    checkbanco = new QRadioButton(QStringLiteral("Contas do Banco..."), tipo);
    checkbanco->setObjectName(QStringLiteral("checkbanco"));
    editconta = new QLineEdit(tipo);
    editconta->setObjectName(QStringLiteral("editconta"));
    editconta->setMaxLength(20);
    editbanco = new QLineEdit(tipo);
    editbanco->setObjectName(QStringLiteral("editbanco"));
    editbanco->setMaxLength(3);
    auto *rConta = new QLabel(QStringLiteral("Conta"), tipo);
    rConta->setBuddy(editconta);
    auto *rBanco = new QLabel(QStringLiteral("Banco"), tipo);
    rBanco->setBuddy(editbanco);
    btnconsulta = new QPushButton(QStringLiteral("..."), tipo);
    btnconsulta->setObjectName(QStringLiteral("btnconsulta"));
    btnconsulta->setAccessibleName(QStringLiteral("Pesquisa de contas"));
    btnconsulta->setToolTip(QStringLiteral("Pesquisa de contas"));
    btnconsultabancos = new QPushButton(QStringLiteral("..."), tipo);
    btnconsultabancos->setObjectName(QStringLiteral("btnconsultabancos"));
    btnconsultabancos->setAccessibleName(QStringLiteral("Cadastro de Bancos"));
    btnconsultabancos->setToolTip(QStringLiteral("Cadastro de Bancos"));
    // The lookup buttons are not auto-default, so Enter in an edit does not press them. Enter
    // reaches eventFilter and moves the focus instead.
    for (QPushButton *b : {btnconsulta, btnconsultabancos})
        b->setAutoDefault(false);
    lt->addWidget(checkconta, 0, 0);
    lt->addWidget(rConta, 0, 1);
    lt->addWidget(editconta, 0, 2);
    lt->addWidget(btnconsulta, 0, 3);
    lt->addWidget(checkbanco, 1, 0);
    lt->addWidget(rBanco, 1, 1);
    lt->addWidget(editbanco, 1, 2);
    lt->addWidget(btnconsultabancos, 1, 3);
    v->addWidget(tipo);

    chpage = new QCheckBox(QStringLiteral("Mudar de Pagina na mudança  de conta"), this);
    chpage->setObjectName(QStringLiteral("chpage"));
    CHCAIXA = new QCheckBox(QStringLiteral("Não Mostrar Tesouraria/Caixa"), this);
    CHCAIXA->setObjectName(QStringLiteral("CHCAIXA"));
    checkdesconto = new QCheckBox(QStringLiteral("Não Mostrar Lançamentos de Descontos (Conta caixa)"), this);
    checkdesconto->setObjectName(QStringLiteral("checkdesconto"));
    v->addWidget(chpage);
    v->addWidget(CHCAIXA);
    v->addWidget(checkdesconto);

    auto *botoes = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("&Imprimir"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    btnCancelar = new QPushButton(QStringLiteral("Fechar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    // The same applies to Imprimir and Fechar: Enter never prints or closes. Only a click or the
    // button's shortcut does.
    BitBtn1->setAutoDefault(false);
    btnCancelar->setAutoDefault(false);
    botoes->addStretch();
    botoes->addWidget(BitBtn1);
    botoes->addWidget(btnCancelar);
    v->addLayout(botoes);

    // This order is the keyboard order that eventFilter walks. Each field in it gets the filter,
    // so a field added here also gets F1, Enter and Up/Down handling.
    campos_ = {DataInicial, DataFinal, checkconta, editconta, checkbanco, editbanco};
    for (QWidget *c : campos_)
        c->installEventFilter(this);

    // A click switches both radio buttons, so both signals fire and escolheTipo runs twice. That
    // does no harm, because it only reads the checked state.
    connect(checkconta, &QRadioButton::toggled, this, [this] { escolheTipo(); });
    connect(checkbanco, &QRadioButton::toggled, this, [this] { escolheTipo(); });
    // editingFinished fires when focus leaves the edit, or on Enter if Enter is not filtered. This
    // is where an unknown account or bank is caught.
    connect(editconta, &QLineEdit::editingFinished, this, [this] { editcontaExit(); });
    connect(editbanco, &QLineEdit::editingFinished, this, [this] { editbancoExit(); });
    connect(btnconsulta, &QPushButton::clicked, this, [this] { btnconsultaClick(); });
    connect(btnconsultabancos, &QPushButton::clicked, this, [this] { btnconsultabancosClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    // escolheTipo is also called directly, so the enabled state is set even if no toggled signal
    // fires. The focus it gives is then moved to the start date.
    checkconta->setChecked(true);
    escolheTipo();
    DataInicial->setFocus();
}

// Only one of the account and bank edits, each with its lookup button, is usable at a time,
// following the radio buttons. The other keeps its text, which parametros still reads.
void TFrmextrato::escolheTipo()
{
    const bool conta = checkconta->isChecked();
    editconta->setEnabled(conta);
    btnconsulta->setEnabled(conta);
    editbanco->setEnabled(!conta);
    btnconsultabancos->setEnabled(!conta);
    // The disabled edit takes the button-face colour, the enabled one the window colour.
    editconta->setBackgroundRole(conta ? QPalette::Base : QPalette::Button);
    editbanco->setBackgroundRole(conta ? QPalette::Button : QPalette::Base);
    (conta ? editconta : editbanco)->setFocus();
}

bool TFrmextrato::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    const int tecla = static_cast<QKeyEvent *>(evento)->key();
    // F1 in an edit opens that edit's lookup and eats the key. F1 on any other field passes on to
    // the dialog.
    if (tecla == Qt::Key_F1 && objeto == editconta) {
        btnconsultaClick();
        return true;
    }
    if (tecla == Qt::Key_F1 && objeto == editbanco) {
        btnconsultabancosClick();
        return true;
    }
    // Enter or Down to the next field, Up to the previous one (disabled fields are skipped).
    const int passo = (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down) ? 1 : (tecla == Qt::Key_Up ? -1 : 0);
    // Keys on objects outside campos_, and keys with no step, are left to the dialog.
    const int i = campos_.indexOf(qobject_cast<QWidget *>(objeto));
    if (passo == 0 || i < 0)
        return QDialog::eventFilter(objeto, evento);
    // The walk skips disabled fields. For example, Down on checkconta (index 2) with the account
    // type chosen lands on editconta (3). With the bank type chosen, editconta is disabled and the
    // focus goes to checkbanco (4). At either end nothing moves, but the key is still eaten, so
    // Enter never reaches a button.
    for (int j = i + passo; j >= 0 && j < campos_.size(); j += passo)
        if (campos_[j]->isEnabled()) {
            campos_[j]->setFocus();
            break;
        }
    return true;
}

// An unreadable date becomes an invalid QDate. The account and bank are taken untrimmed and both
// are always filled, whichever type is chosen. porValor is true only for the combo's second item,
// "Valor".
ParametrosExtrato TFrmextrato::parametros() const
{
    ParametrosExtrato p;
    p.inicio = dataDigitada(DataInicial->text().trimmed()).value_or(QDate());
    p.fim = dataDigitada(DataFinal->text().trimmed()).value_or(QDate());
    p.porBanco = checkbanco->isChecked();
    p.conta = editconta->text();
    p.banco = editbanco->text();
    p.porValor = chordem->currentIndex() == 1;
    p.semCaixa = CHCAIXA->isChecked();
    p.semDescontos = checkdesconto->isChecked();
    p.novaPagina = chpage->isChecked();
    return p;
}

void TFrmextrato::BitBtn1Click()
{
    Prompter &prompter = dm_.prompter();
    const ParametrosExtrato p = parametros();
    // An unreadable date counts as missing.
    if (vazia(DataInicial->text()) || !p.inicio.isValid()) {
        prompter.information(QStringLiteral("TCE-PE"), kEntreDataInicial);
        DataInicial->setFocus();
        return;
    }
    if (vazia(DataFinal->text()) || !p.fim.isValid()) {
        prompter.information(QStringLiteral("TCE-PE"), kEntreDataFinal);
        DataFinal->setFocus();
        return;
    }
    // No exception crosses the event loop: a database error is told and the window stays.
    try {
        const DadosCliente cliente = dadosDoCliente(dm_.cliente());
        const QString pasta = pastaLayouts(dm_);
        avisaLayoutLegado(pasta, kJanelaExtrato, prompter);
        Extrato e;
        {
            // The statement is read on one read-only snapshot that closes before the pages are
            // built.
            db::Transaction tx(dm_.Conexao(), db::TransactionOptions::snapshotReadOnly());
            e = calculaExtrato(tx, p);
        }
        // A statement with no accounts shows a message instead of an empty preview. The window
        // stays open, so the user can change the choices.
        if (e.contas.empty()) {
            prompter.information(QStringLiteral("TCE-PE"), kSemMovimentoExtrato);
            return;
        }
        // The window is not accepted after the preview, so another statement can be printed from
        // it.
        mostra_(buildPageModel(relatorioExtrato(e, molduraExtrato(cliente, p, brasaoDaPasta(pasta)))), this);
    } catch (const std::exception &e) {
        prompter.error(QStringLiteral("TCE-PE"), QStringLiteral("Extrato Bancário: %1").arg(QString::fromUtf8(e.what())));
    }
}

// The check on leaving the account edit is skipped while a lookup is open, because focus leaving
// for the lookup would otherwise run it again. A blank account is not checked.
void TFrmextrato::editcontaExit()
{
    const QString conta = editconta->text();
    if (pesquisando_ || conta.trimmed().isEmpty())
        return;
    try {
        // A known account ends here. On a query error the message is shown and no lookup opens.
        // Only an account that is not found falls through to the lookup.
        if (contaExiste(dm_.Conexao(), conta))
            return;
    } catch (const std::exception &e) {
        dm_.prompter().error(QStringLiteral("TCE-PE"), QStringLiteral("Conta %1: %2").arg(conta, QString::fromUtf8(e.what())));
        return;
    }
    btnconsultaClick();
}

void TFrmextrato::btnconsultaClick()
{
    // pesquisando_ stays set while the lookup is open and until focus returns. This keeps
    // editcontaExit from running again when the focus moves.
    pesquisando_ = true;
    {
        // The lookup sits in its own block, so it is destroyed before the focus goes back to the
        // edit.
        TFrmpesqconta pesquisa(dm_.Conexao(), dm_.prompter(), this);
        if (abrePesquisa_(pesquisa)) {
            const QSignalBlocker b(editconta);
            // The chosen account is read from the lookup's remembered account, which ok() sets on
            // accept. On rejection the edit keeps what was typed.
            editconta->setText(TFrmpesqconta::lembrada());
        }
    }
    editconta->setFocus();
    pesquisando_ = false;
}

void TFrmextrato::editbancoExit()
{
    const QString banco = editbanco->text();
    // The bank is not trimmed, unlike the account. An edit holding only spaces is still looked up.
    if (pesquisando_ || banco.isEmpty())
        return;
    try {
        if (bancoExiste(dm_.Conexao(), banco))
            return;
    } catch (const std::exception &e) {
        dm_.prompter().error(QStringLiteral("TCE-PE"), QStringLiteral("Banco %1: %2").arg(banco, QString::fromUtf8(e.what())));
        return;
    }
    // The flag is also set while the question is open, because the message box takes the focus and
    // would set off the exit check again.
    pesquisando_ = true;
    const bool cadastra = dm_.prompter().question(QStringLiteral("Atenção"), QStringLiteral("Banco não cadastrado! Deseja cadastrar?"));
    pesquisando_ = false;
    if (cadastra)
        btnconsultabancosClick();
    editbanco->setFocus();
}

void TFrmextrato::btnconsultabancosClick()
{
    pesquisando_ = true;
    {
        TFRMBancos bancos(dm_.Conexao(), this);
        const bool ok = abrePesquisa_(bancos);
        const QSignalBlocker b(editbanco);
        // On rejection the bank edit is cleared, while the account edit keeps its text when its
        // lookup is rejected. The edit's signals are blocked while the text is set.
        editbanco->setText(ok ? bancos.bancoAtual() : QString());
    }
    pesquisando_ = false;
}

namespace {

// The statement has its own factory because its constructor takes two dates rather than the menu's
// context.
const bool extratoRegistrado = registraDialogoAnexo(
    kJanelaExtrato, [](Tdm &dm, const ContextoAnexo &c, MostraRelatorio mostra, QWidget *parent) {
        // The menu's two dates as shown: a month starts on its 1st.
        const QDate inicio = c.periodo.mes != 0 ? QDate(c.periodo.ano, c.periodo.mes, 1) : c.periodo.inicio;
        return std::make_unique<TFrmextrato>(dm, inicio, c.periodo.fim, std::move(mostra), parent);
    });

} // namespace

} // namespace tcepe::reports::ui
