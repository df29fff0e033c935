// The export window: its controls, the month's period options, the entity entry and search, the
// folder, and the run with its bars, cancel and end-of-run buttons. The run is Exportacao's.
#include "sagres/ui/TfrmGeraArquivoTXT.h"

#include "core/Funcoes.h"
#include "core/ui/ExibeModalComFundo.h"
#include "core/ui/MessageBoxPrompter.h"
#include "sagres/ui/TFrmHelp.h"
#include "sagres/ui/TfrmOpenDiretorio.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QVBoxLayout>

namespace tcepe::sagres::ui {

namespace {

// Section of the parameter file holding the saved folder (CAMINHO) and management unit (UNIDADE)
// that FormShow reads.
const QString kSecao = QStringLiteral("VUZUD_2014");
const QString kTitulo = QStringLiteral("TCE-PE");

// Maps the Prompter's icon kinds to QMessageBox icons; Icon::None, or any value the switch does
// not list, gives NoIcon.
QMessageBox::Icon icone(Icon i)
{
    switch (i) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Error: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// The window's message boxes; the payment-allocation dialog has buttons 80 pixels wide with a
// hand cursor, and closing it without a button answers neither.
class PrompterJanela : public tcepe::ui::MessageBoxPrompter {
public:
    // pai_ becomes the parent of every box that choice opens, so each box is a dialog of this
    // window.
    explicit PrompterJanela(QWidget *pai) : MessageBoxPrompter(pai), pai_(pai) {}
    // Returns the index in `buttons` of the button clicked. Every given button has AcceptRole, so
    // any of them closes the box. For example, with {"Sim", "Não"} a click on "Não" returns 1,
    // while Esc or the title-bar close return -1.
    int choice(const QString &title, const QString &text, const QStringList &buttons, Icon i) override
    {
        QMessageBox box(icone(i), title, tcepe::ui::textoDaMensagem(text), QMessageBox::NoButton, pai_);
        QList<QAbstractButton *> botoes;
        for (const QString &b : buttons) {
            QPushButton *p = box.addButton(b, QMessageBox::AcceptRole);
            p->setFixedWidth(80);
            p->setCursor(Qt::PointingHandCursor);
            botoes << p;
        }
        // The hidden Close button is the escape button, so Esc and the window's close box click
        // something that is not in botoes, and indexOf then yields -1.
        QPushButton *fechar = box.addButton(QMessageBox::Close);
        fechar->hide();
        box.setEscapeButton(fechar);
        box.exec();
        return int(botoes.indexOf(box.clickedButton()));
    }

private:
    QWidget *pai_;
};

// A titled box with up to three widgets in one row. Null slots are skipped, the first widget gets
// stretch 1 and takes the spare width, and the others keep their size hint.
QGroupBox *grupo(const QString &titulo, QWidget *a, QWidget *b = nullptr, QWidget *c = nullptr)
{
    auto *g = new QGroupBox(titulo);
    auto *l = new QHBoxLayout(g);
    for (QWidget *w : {a, b, c})
        if (w)
            l->addWidget(w, w == a ? 1 : 0);
    return g;
}

} // namespace

// Bars and label of the window; each change lets the interface process pending input, so the
// window repaints and "Cancelar" is heard.
class TfrmGeraArquivoTXT::Progresso : public Progress {
public:
    // Holds a reference to the window; btnGeraArqClick creates it on the stack for the length of
    // one run only.
    explicit Progresso(TfrmGeraArquivoTXT &j) : j_(j) {}
    // repaint paints the label immediately. processEvents then delivers pending input such as a
    // click on "Cancelar", which sets parar_.
    void setLabel(const QString &text) override
    {
        j_.lblStatus_->setText(text);
        j_.lblStatus_->repaint();
        QCoreApplication::processEvents();
    }
    void setStep(int position, int maximum) override
    {
        barra(j_.GParte_, position, maximum);
        QCoreApplication::processEvents();
    }
    void setOverall(int position, int maximum) override
    {
        barra(j_.GTodos_, position, maximum);
        QCoreApplication::processEvents();
    }
    // Exportacao polls this. parar_ is set by BitPararClick (button or Esc during a run) and
    // cleared when each run starts.
    bool cancelRequested() const override { return j_.parar_; }

private:
    // A run may go past the maximum it announced (41 for 44 files): the bar widens, never stalls.
    static void barra(QProgressBar *b, int position, int maximum)
    {
        // The range maximum is the largest of 1, maximum and position. With maximum 0 the range
        // becomes 0..1 instead of 0..0, which Qt shows as a busy bar, and position 44 with maximum
        // 41 gives 0..44, a full bar.
        b->setRange(0, std::max({1, maximum, position}));
        b->setValue(position);
    }
    TfrmGeraArquivoTXT &j_;
};

// Forwards the run's notifications to this window's widgets and to the services in servicos_.
class TfrmGeraArquivoTXT::Observador : public ObservadorExportacao {
public:
    explicit Observador(TfrmGeraArquivoTXT &j) : j_(j) {}
    void processaEventos() override { QCoreApplication::processEvents(); }
    // When writing starts, the error pane closes, any print-errors button left from an earlier run
    // is hidden and disabled, and "Gerar Arquivos" stays disabled until restaura.
    void inicioEscrita() override
    {
        j_.painel_->fechaPainelErros();
        j_.btnVisualizar_->hide();
        j_.btnVisualizar_->setEnabled(false);
        j_.btnGeraArq_->setEnabled(false);
    }
    // The figure is shown modally over this window, through the caller's service or the TFrmHelp
    // default set in the constructor.
    void mostraFiguraContaCaixa() override
    {
        if (j_.servicos_.mostraFiguraContaCaixa)
            j_.servicos_.mostraFiguraContaCaixa(&j_);
    }

private:
    TfrmGeraArquivoTXT &j_;
};

// Printing of verification lists is left to servicos_.imprimeLista; without that service imprime
// does nothing.
class TfrmGeraArquivoTXT::Impressora : public ImpressoraListas {
public:
    explicit Impressora(TfrmGeraArquivoTXT &j) : j_(j) {}
    void imprime(const ListaVerificacao &lista) override
    {
        if (j_.servicos_.imprimeLista)
            j_.servicos_.imprimeLista(&j_, lista);
    }

private:
    TfrmGeraArquivoTXT &j_;
};

// prompter_ refers to the caller's prompter when one is passed. Otherwise it refers to the
// PrompterJanela owned in proprio_, which lives as long as the window. The error log opens at the
// configuration's default path.
TfrmGeraArquivoTXT::TfrmGeraArquivoTXT(db::Connection &conexao, config::Configuracao &configuracao,
                                       ServicosExportacao servicos, Prompter *prompter, QWidget *parent)
    : QWidget(parent), conexao_(conexao), configuracao_(configuracao), servicos_(std::move(servicos)),
      proprio_(prompter ? nullptr : std::make_unique<PrompterJanela>(this)), prompter_(prompter ? *prompter : *proprio_),
      log_(LogErros::caminhoPadrao(configuracao))
{
    setObjectName(QStringLiteral("frmGeraArquivoTXT"));
    setWindowTitle(QStringLiteral("S A G R E S"));
    // Services the caller left empty get defaults here: today's date, a folder dialog, and the
    // cash-account help figure.
    if (!servicos_.hoje)
        servicos_.hoje = [] { return QDate::currentDate(); };
    if (!servicos_.escolhePasta)
        servicos_.escolhePasta = [this](QWidget *pai, const QString &atual) -> std::optional<QString> {
            // The folder dialog starts at the current path. Any result other than Accepted returns
            // nullopt, so btnAbrirClick leaves the field unchanged.
            TfrmOpenDiretorio janela(prompter_, atual, pai);
            if (tcepe::ui::ExibeModalComFundo(janela) != QDialog::Accepted)
                return std::nullopt;
            return janela.pastaEscolhida();
        };
    if (!servicos_.mostraFiguraContaCaixa)
        servicos_.mostraFiguraContaCaixa = [this](QWidget *pai) {
            TFrmHelp janela(arquivoFiguraContaCaixa(configuracao_.programFolder()), pai);
            tcepe::ui::ExibeModalComFundo(janela);
        };

    lblTitulo_ = new QLabel(QStringLiteral("S A G R E S  -  "));
    lblTitulo_->setObjectName(QStringLiteral("pnlTitulo"));
    lblTitulo_->setStyleSheet(QStringLiteral("QLabel { font-size: 16pt; font-weight: bold; }"));
    lblVersao_ = new QLabel(QStringLiteral("Sagres 2016\n Versão 1.6"));
    lblVersao_->setObjectName(QStringLiteral("lblVersao"));

    cboMesSAGRES_ = new tcepe::ui::ComboMes({false, true, QStringLiteral(" <Escolha o Mês>")});
    cboMesSAGRES_->setObjectName(QStringLiteral("cboMesSAGRES"));
    edCaminho_ = new QLineEdit;
    edCaminho_->setObjectName(QStringLiteral("edCaminho"));
    btnAbrir_ = new QToolButton;
    btnAbrir_->setObjectName(QStringLiteral("btnAbrir"));
    btnAbrir_->setText(QStringLiteral("..."));
    edUnidade_ = new QLineEdit;
    edUnidade_->setObjectName(QStringLiteral("edUnidade"));
    edEmpresa_ = new QLineEdit;
    edEmpresa_->setObjectName(QStringLiteral("edEmpresa"));
    edEmpresa_->setMaximumWidth(80);
    btnEntidade_ = new QToolButton;
    btnEntidade_->setObjectName(QStringLiteral("btnEntidade"));
    btnEntidade_->setText(QStringLiteral("..."));
    // The search button is enabled only when a search service was given. Without it,
    // btnEntidadeClick still shows its information message.
    btnEntidade_->setEnabled(bool(servicos_.pesquisaEmpresa));
    lblNome_ = new QLabel;
    lblNome_->setObjectName(QStringLiteral("lblNome"));

    chINICIAL_ = new QCheckBox(QStringLiteral("Não Exportar Arquivos Iniciais"));
    chINICIAL_->setObjectName(QStringLiteral("chINICIAL"));
    chINICIAL_->setToolTip(QStringLiteral("01. ORÇAMENTO\n24. RESTOS INSCRITOS\n29. SALDO INICIAL"));
    chElenco_ = new QCheckBox(QStringLiteral("Exportar Elenco Contábil"));
    chElenco_->setObjectName(QStringLiteral("chElenco"));
    rzChEmpresa_ = new QCheckBox(QStringLiteral("Exportar Somente Dados da Prefeitura"));
    rzChEmpresa_->setObjectName(QStringLiteral("rzChEmpresa"));
    // The box shows only after an entity of type "1" is found, and escolhas ignores it while
    // hidden.
    rzChEmpresa_->setVisible(false);

    BitVerificacao_ = new QPushButton(QStringLiteral("Verificar Unidade Orçamentária"));
    BitVerificacao_->setObjectName(QStringLiteral("BitVerificacao"));
    btnGeraArq_ = new QPushButton(QStringLiteral("Gerar Arquivos"));
    btnGeraArq_->setObjectName(QStringLiteral("btnGeraArq"));
    BitParar_ = new QPushButton(QStringLiteral("Cancelar"));
    BitParar_->setObjectName(QStringLiteral("BitParar"));
    btnVisualizar_ = new QPushButton(QStringLiteral("Imprimir Erros"));
    btnVisualizar_->setObjectName(QStringLiteral("btnVisualizar"));
    // This button is shown by btnGeraArqClick only after a run ends with errors.
    btnVisualizar_->setVisible(false);
    btnVisualizar_->setEnabled(false);
    spHelp_ = new QToolButton;
    spHelp_->setObjectName(QStringLiteral("spHelp"));
    spHelp_->setText(QStringLiteral("?"));
    spHelp_->setVisible(false);

    lblStatus_ = new QLabel;
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    GParte_ = new QProgressBar;
    GParte_->setObjectName(QStringLiteral("GParte"));
    // Range 0..1 with value 0 is the idle state; restaura returns both bars to it after every run.
    GParte_->setRange(0, 1);
    GParte_->setValue(0);
    GTodos_ = new QProgressBar;
    GTodos_->setObjectName(QStringLiteral("GTodos"));
    GTodos_->setRange(0, 1);
    GTodos_->setValue(0);

    // The panel shares status_ and log_ with Exportacao, so rows appear in the list and the grid
    // as the run writes them.
    painel_ = new TPainelStatusErros(status_, log_, configuracao_, prompter_);

    auto *topo = new QHBoxLayout;
    topo->addWidget(lblTitulo_, 1);
    topo->addWidget(lblVersao_);

    // The choices in two rows and the options beside the buttons: at 1366x768 the status list
    // and the error grid keep most of the window's height.
    auto *escolhas = new QGridLayout;
    escolhas->addWidget(grupo(QStringLiteral(" Selecione a Entidade Contábil: "), edEmpresa_, btnEntidade_, lblNome_), 0, 0);
    escolhas->addWidget(grupo(QStringLiteral(" Unidade Gestora: "), edUnidade_), 0, 1);
    escolhas->addWidget(grupo(QString(), cboMesSAGRES_), 0, 2);
    escolhas->addWidget(grupo(QStringLiteral(" Salvo Arquivos em: "), edCaminho_, btnAbrir_), 1, 0, 1, 3);
    escolhas->setColumnStretch(0, 3);
    escolhas->setColumnStretch(1, 1);
    escolhas->setColumnStretch(2, 1);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(chINICIAL_);
    botoes->addWidget(chElenco_);
    botoes->addWidget(rzChEmpresa_);
    botoes->addStretch(1);
    for (QWidget *b : std::initializer_list<QWidget *>{BitVerificacao_, btnGeraArq_, BitParar_, btnVisualizar_, spHelp_})
        botoes->addWidget(b);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addLayout(escolhas);
    layout->addLayout(botoes);
    layout->addWidget(lblStatus_);
    layout->addWidget(GParte_);
    layout->addWidget(GTodos_);
    layout->addWidget(painel_, 1);

    using tcepe::ui::conectaGuardado;
    conectaGuardado(cboMesSAGRES_, &QComboBox::currentIndexChanged, this, [this] { cboMesSAGRESChange(); });
    // editingFinished fires on Enter and when the field loses focus, so leaving the entity field
    // runs the lookup.
    conectaGuardado(edEmpresa_, &QLineEdit::editingFinished, this, [this] { edEmpresaExit(); });
    conectaGuardado(btnEntidade_, &QToolButton::clicked, this, [this] { btnEntidadeClick(); });
    conectaGuardado(btnAbrir_, &QToolButton::clicked, this, [this] { btnAbrirClick(); });
    conectaGuardado(btnGeraArq_, &QPushButton::clicked, this, [this] { btnGeraArqClick(); });
    conectaGuardado(BitParar_, &QPushButton::clicked, this, [this] { BitPararClick(); });
    conectaGuardado(BitVerificacao_, &QPushButton::clicked, this, [this] { BitVerificacaoClick(); });
    conectaGuardado(btnVisualizar_, &QPushButton::clicked, this, [this] { btnVisualizarClick(); });
    conectaGuardado(spHelp_, &QToolButton::clicked, this, [this] { spHelpClick(); });
}

TfrmGeraArquivoTXT::~TfrmGeraArquivoTXT() = default;

// A snapshot of the controls for one run; the month combo supplies both the reference and the
// separator choice.
EscolhasExportacao TfrmGeraArquivoTXT::escolhas() const
{
    EscolhasExportacao e;
    e.referencia = cboMesSAGRES_->mes();
    e.separador = cboMesSAGRES_->separadorEscolhido();
    e.empresa = edEmpresa_->text();
    e.unidade = edUnidade_->text();
    e.pasta = edCaminho_->text();
    e.chINICIAL = chINICIAL_->isChecked();
    e.chElenco = chElenco_->isChecked();
    // A hidden box counts for nothing: it shows only for a city hall.
    e.rzChEmpresa = !rzChEmpresa_->isHidden() && rzChEmpresa_->isChecked();
    return e;
}

// FormShow runs only on the first show, so hiding and reshowing the window keeps the fields as the
// user left them.
void TfrmGeraArquivoTXT::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (mostrado_)
        return;
    mostrado_ = true;
    tcepe::ui::guardado(this, [this] { FormShow(); });
}

void TfrmGeraArquivoTXT::FormShow()
{
    // ANO_ must be set before cboMesSAGRESChange below, because exercicio() derives the period
    // from it.
    ANO_ = conexao_.scalar(QStringLiteral("SELECT MEXER FROM CADCLI")).toString().trimmed();
    lblTitulo_->setText(QStringLiteral("S A G R E S  -  ") + ANO_);
    const config::IniFile parametros = configuracao_.tcepeParam();
    edCaminho_->setText(parametros.read(kSecao, QStringLiteral("CAMINHO")));
    edUnidade_->setText(parametros.read(kSecao, QStringLiteral("UNIDADE")));
    painel_->abre();
    // cboMesSAGRESChange is also called directly, because setting a month that is already selected
    // emits no change signal.
    cboMesSAGRES_->setMes(servicos_.hoje().month());
    cboMesSAGRESChange();
}

int TfrmGeraArquivoTXT::exercicio() const
{
    // A year that does not read as a number falls back to the current calendar year.
    return numeroDigitado(ANO_).value_or(QDate::currentDate().year());
}

void TfrmGeraArquivoTXT::cboMesSAGRESChange()
{
    const int referencia = cboMesSAGRES_->mes();
    if (referencia == 0)
        return; // nothing chosen, or the separator line
    // The boxes are overwritten on each month change, so ticks made by hand are lost when the
    // month changes.
    const PeriodoReferencia p = periodoDaReferencia(referencia, exercicio());
    chINICIAL_->setChecked(p.chINICIAL);
    chElenco_->setChecked(p.chElenco);
}

void TfrmGeraArquivoTXT::mostraEntidade(const DadosEntidade &e)
{
    // The name is shown even without codaudesp. In that case the unit field keeps its previous
    // value and only a warning appears.
    lblNome_->setText(e.nome);
    if (!e.codaudesp)
        prompter_.warning(QStringLiteral("Atenção"), mensagemUnidadeSemCodigo());
    else
        edUnidade_->setText(QString::number(*e.codaudesp));
}

void TfrmGeraArquivoTXT::edEmpresaExit()
{
    // A blank code clears only the name; the unit and the prefeitura box keep their state.
    if (edEmpresa_->text().trimmed().isEmpty()) {
        lblNome_->clear();
        return;
    }
    // Only a number reaches the query; anything else is an entity that does not exist.
    const std::optional<int> n = numeroDigitado(edEmpresa_->text());
    const std::optional<DadosEntidade> e = n ? consultaEntidade(conexao_, *n) : std::nullopt;
    // A non-numeric or unknown code opens the search instead. If the search finds nothing, the
    // field keeps the code that was typed.
    if (!e) {
        btnEntidadeClick();
        return;
    }
    mostraEntidade(*e);
    // With an empty type the entity's data are still shown, but rzChEmpresa_ keeps whatever
    // visibility it had.
    if (e->tipo.isEmpty()) {
        prompter_.warning(tituloLancamentoInterrompido(), mensagemTipoNaoDefinido());
        return;
    }
    rzChEmpresa_->setVisible(e->tipo == u"1");
}

void TfrmGeraArquivoTXT::btnEntidadeClick()
{
    // With a result, the code, name, unit and prefeitura box are filled as in edEmpresaExit. The
    // information message shows on every call, even when nothing was chosen.
    const std::optional<DadosEntidade> e = servicos_.pesquisaEmpresa ? servicos_.pesquisaEmpresa(this) : std::nullopt;
    if (e) {
        edEmpresa_->setText(QString::number(e->empresa));
        mostraEntidade(*e);
        if (e->tipo.isEmpty())
            prompter_.warning(tituloLancamentoInterrompido(), mensagemTipoNaoDefinido());
        else
            rzChEmpresa_->setVisible(e->tipo == u"1");
    }
    edEmpresa_->setFocus();
    prompter_.information(kTitulo, mensagemEntidadesObrigadas());
}

void TfrmGeraArquivoTXT::btnAbrirClick()
{
    // escolhePasta is always set, either by the caller or by the constructor's default.
    if (const std::optional<QString> pasta = servicos_.escolhePasta(this, edCaminho_->text()))
        edCaminho_->setText(*pasta);
}

void TfrmGeraArquivoTXT::foca(CampoExportacao campo)
{
    // After a run, focus goes to the field named by the result; Nenhum leaves focus where it is.
    switch (campo) {
    case CampoExportacao::Mes: cboMesSAGRES_->setFocus(); break;
    case CampoExportacao::Empresa: edEmpresa_->setFocus(); break;
    case CampoExportacao::Unidade: edUnidade_->setFocus(); break;
    case CampoExportacao::Pasta: edCaminho_->setFocus(); break;
    case CampoExportacao::Nenhum: break;
    }
}

// Runs on both the normal and the exception path of btnGeraArqClick, so executando_ is always
// cleared and closeEvent can close the window afterwards.
void TfrmGeraArquivoTXT::restaura()
{
    GParte_->setRange(0, 1);
    GParte_->setValue(0);
    GTodos_->setRange(0, 1);
    GTodos_->setValue(0);
    lblStatus_->clear();
    btnGeraArq_->setEnabled(true);
    BitVerificacao_->setEnabled(true);
    executando_ = false;
}

void TfrmGeraArquivoTXT::btnGeraArqClick()
{
    // The progress callbacks call processEvents, so a second click can arrive before inicioEscrita
    // disables the button; this flag ignores it.
    if (executando_)
        return;
    executando_ = true;
    // A "Cancelar" or Esc of an earlier moment is not this run's.
    parar_ = false;
    BitVerificacao_->setEnabled(false);
    // These three objects live only in this frame, and Exportacao uses them only for the length of
    // executa.
    Progresso progresso(*this);
    Observador observador(*this);
    Impressora impressora(*this);
    Exportacao exportacao({conexao_, configuracao_, prompter_, progresso, log_, status_, impressora, observador});
    ResultadoExportacao r;
    try {
        r = exportacao.executa(escolhas());
    } catch (...) {
        restaura();
        // The exception propagates after the restore, and ultima_ and the focus stay as the
        // earlier run left them.
        throw;
    }
    restaura();
    // Kept so that btnVisualizarClick prints the errors of the run's own month, even if the combo
    // changed since.
    ultima_ = r;
    foca(r.foco);
    // The button is enabled only when an error-printing service exists. For any other end, the
    // button is left as it stands.
    if (r.fim == FimExportacao::ComErros) {
        btnVisualizar_->show();
        btnVisualizar_->setEnabled(bool(servicos_.imprimeErros));
    } else if (r.fim == FimExportacao::Sucesso) {
        btnVisualizar_->hide();
    }
}

void TfrmGeraArquivoTXT::BitPararClick()
{
    // Only raises the flag; the run stops when it next calls cancelRequested.
    parar_ = true;
    QCoreApplication::processEvents();
}

void TfrmGeraArquivoTXT::BitVerificacaoClick()
{
    // The year is read again from CADCLI and must have four characters that read as a number. For
    // example, "2016" passes, while "16" or "" gives a warning quoting the value. ANO_ changes
    // here without updating lblTitulo_.
    ANO_ = conexao_.scalar(QStringLiteral("SELECT MEXER FROM CADCLI")).toString().trimmed();
    const std::optional<int> ano = ANO_.size() == 4 ? numeroDigitado(ANO_) : std::nullopt;
    if (!ano) {
        prompter_.warning(QStringLiteral("Atenção"), QStringLiteral("O Exercício (") + ANO_ + QStringLiteral(") não é Válido!"));
        return;
    }
    Impressora impressora(*this);
    verificaUnidadeOrcamentaria(conexao_, *ano, prompter_, impressora);
}

void TfrmGeraArquivoTXT::btnVisualizarClick()
{
    if (!servicos_.imprimeErros)
        return;
    // Uses the last run's reference when that run has a state, otherwise the month in the combo.
    const int referencia = ultima_ && ultima_->estado ? ultima_->estado->referencia() : cboMesSAGRES_->mes();
    servicos_.imprimeErros(this, log_, referencia);
}

void TfrmGeraArquivoTXT::spHelpClick()
{
    AbreAjuda(QStringLiteral("::/IDH_Topic160.htm"), configuracao_.programFolder(), prompter_);
}

void TfrmGeraArquivoTXT::keyPressEvent(QKeyEvent *event)
{
    // Esc in any field of this window is the window's own: during a run it is "Cancelar",
    // otherwise nothing. It never reaches the main window, where it would end the program.
    if (event->key() == Qt::Key_Escape) {
        if (executando_)
            BitPararClick();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TfrmGeraArquivoTXT::closeEvent(QCloseEvent *event)
{
    // The run holds this window's state: it closes when the run has ended.
    if (executando_) {
        event->ignore();
        return;
    }
    // The panel saves PNLERRO and the grid layout before the log closes. Each step is wrapped
    // separately, and the base handler then accepts the close.
    tcepe::ui::guardado(this, [this] { painel_->fecha(); });
    tcepe::ui::guardado(this, [this] { log_.fechar(); });
    QWidget::closeEvent(event);
}

} // namespace tcepe::sagres::ui
