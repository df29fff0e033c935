/*
 * A window collects the entity, a month or two dates, and the output path. On "Gerar Arquivos" it
 * checks them in order, saves the choices to COP4320.INI and runs GeradorCOP on the GUI thread.
 * During the run, Progresso feeds the label and both bars and pumps events. The status list shows
 * the generator's ListaStatusCOP through a proxy that adds state icons. Because events are pumped
 * during the run, executando_ blocks both closing and a second start until restaura clears it.
 */
#include "cop/ui/TfrmCOP.h"

#include "core/ui/CampoData.h"
#include "cop/CampoCOP.h"
#include "cop/IniCOP.h"
#include "cop/PeriodoCOP.h"
#include "core/ArquivoSeguro.h"
#include "core/ui/MessageBoxPrompter.h"
#include "sagres/ui/TListaStatus.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QVBoxLayout>

namespace tcepe::cop::ui {

namespace {

// The state icon in the first column, as in the export's status list.
class ComIcone : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // Column 0 gets its icon from the source's CodigoRole, and every other role passes through
    // unchanged.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DecorationRole && index.column() == 0)
            return sagres::ui::iconeStatus(QIdentityProxyModel::data(index, ListaStatusCOP::CodigoRole).toString());
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

// Adapts the generator's Progress to this window's label and bars. Each update pumps events so the
// window repaints during the synchronous run.
class TfrmCOP::Progresso : public Progress {
public:
    explicit Progresso(TfrmCOP &j) : j_(j) {}
    void setLabel(const QString &text) override
    {
        j_.lblStatus_->setText(text);
        QCoreApplication::processEvents();
    }
    void setStep(int position, int maximum) override
    {
        // Keeping the maximum at least 1 avoids a 0-to-0 range, which QProgressBar shows as a busy
        // indicator.
        j_.GParte_->setRange(0, std::max(1, maximum));
        j_.GParte_->setValue(position);
        QCoreApplication::processEvents();
    }
    void setOverall(int position, int maximum) override
    {
        j_.GTodos_->setRange(0, std::max(1, maximum));
        j_.GTodos_->setValue(position);
        QCoreApplication::processEvents();
    }
    // A run can't be cancelled: it ends with the last section or with an exception.
    bool cancelRequested() const override { return false; }

private:
    TfrmCOP &j_;
};

// With no prompter given, proprio_ owns a MessageBoxPrompter and prompter_ refers to it. This
// needs proprio_ initialized first, that is, declared before prompter_ in the class.
TfrmCOP::TfrmCOP(db::Connection &conexao, config::Configuracao &configuracao, ServicosCOP servicos,
                 Prompter *prompter, QWidget *parent)
    : QWidget(parent), conexao_(conexao), configuracao_(configuracao), servicos_(std::move(servicos)),
      proprio_(prompter ? nullptr : std::make_unique<tcepe::ui::MessageBoxPrompter>(this)),
      prompter_(prompter ? *prompter : *proprio_)
{
    setObjectName(QStringLiteral("frmCOP"));
    setWindowTitle(QStringLiteral("LAYOUT COP - 4.320"));

    cboMes_ = new tcepe::ui::ComboMes({false, false, QStringLiteral(" <Escolha o Mês>")});
    cboMes_->setObjectName(QStringLiteral("cboMes"));
    cboMes_->setCurrentIndex(-1);
    cboMes_->setAccessibleName(QStringLiteral("Mês de referência"));
    edDataIni_ = tcepe::ui::campoData(QStringLiteral("edDataIni"), QStringLiteral("Data inicial do período"));
    edDataFim_ = tcepe::ui::campoData(QStringLiteral("edDataFim"), QStringLiteral("Data final do período"));
    edEmpresa_ = new QLineEdit;
    edEmpresa_->setObjectName(QStringLiteral("edEmpresa"));
    edEmpresa_->setMaximumWidth(80);
    edEmpresa_->setAccessibleName(QStringLiteral("Número da entidade contábil"));
    btnEmpresa_ = new QToolButton;
    btnEmpresa_->setObjectName(QStringLiteral("btnEmpresa"));
    btnEmpresa_->setText(QStringLiteral("..."));
    btnEmpresa_->setAccessibleName(QStringLiteral("Pesquisar entidade"));
    // A button without its service stays disabled, and its handler checks the service again.
    btnEmpresa_->setEnabled(bool(servicos_.pesquisaEmpresa));
    lblNome_ = new QLabel;
    lblNome_->setObjectName(QStringLiteral("lblNome"));
    edArquivo_ = new QLineEdit;
    edArquivo_->setObjectName(QStringLiteral("edArquivo"));
    edArquivo_->setAccessibleName(QStringLiteral("Arquivo a gerar"));
    btnArquivo_ = new QToolButton;
    btnArquivo_->setObjectName(QStringLiteral("btnArquivo"));
    btnArquivo_->setText(QStringLiteral("..."));
    btnArquivo_->setAccessibleName(QStringLiteral("Escolher arquivo"));
    btnArquivo_->setEnabled(bool(servicos_.salvaArquivo));

    lstStatus_ = new QTreeView;
    lstStatus_->setObjectName(QStringLiteral("lstStatus"));
    lstStatus_->setRootIsDecorated(false);
    lstStatus_->setAccessibleName(QStringLiteral("Situação das seções do arquivo"));
    auto *proxy = new ComIcone(lstStatus_);
    proxy->setSourceModel(&status_);
    lstStatus_->setModel(proxy);
    lstStatus_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lstStatus_->header()->setStretchLastSection(false);

    auto *legenda = new QHBoxLayout;
    // The legend shows the four states with the same icons as the list.
    for (const char *codigo : {"0", "1", "3", "2"}) {
        auto *icone = new QLabel;
        icone->setPixmap(sagres::ui::iconeStatus(QString::fromLatin1(codigo)).pixmap(16, 16));
        legenda->addWidget(icone);
        legenda->addWidget(new QLabel(legendaStatusCOP(QString::fromLatin1(codigo))));
        legenda->addSpacing(12);
    }
    legenda->addStretch(1);

    lblStatus_ = new QLabel;
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    GParte_ = new QProgressBar;
    GParte_->setObjectName(QStringLiteral("GParte"));
    GParte_->setRange(0, 1);
    GParte_->setValue(0);
    GTodos_ = new QProgressBar;
    GTodos_->setObjectName(QStringLiteral("GTodos"));
    // The overall bar spans the section count, the fourteen of secoesCOP.
    GTodos_->setRange(0, int(secoesCOP().size()));
    GTodos_->setValue(0);
    btnGerar_ = new QPushButton(QStringLiteral("Gerar Arquivos"));
    btnGerar_->setObjectName(QStringLiteral("btnGerar"));

    auto *gMes = new QGroupBox(QStringLiteral(" Por Referência "));
    (new QHBoxLayout(gMes))->addWidget(cboMes_);
    auto *gPeriodo = new QGroupBox(QStringLiteral(" Por Período "));
    auto *lp = new QHBoxLayout(gPeriodo);
    lp->addWidget(edDataIni_);
    auto *ate = new QLabel(QStringLiteral("até"));
    ate->setBuddy(edDataFim_);
    lp->addWidget(ate);
    lp->addWidget(edDataFim_);
    lp->addStretch(1);
    auto *gEmpresa = new QGroupBox(QStringLiteral(" Entidade Contábil: "));
    auto *le = new QHBoxLayout(gEmpresa);
    le->addWidget(edEmpresa_);
    le->addWidget(btnEmpresa_);
    le->addWidget(lblNome_, 1);
    auto *gArquivo = new QGroupBox(QStringLiteral(" Salvar Arquivo em:  ( Nome do Arquivo = Lei4320.txt )"));
    auto *la = new QHBoxLayout(gArquivo);
    la->addWidget(edArquivo_, 1);
    la->addWidget(btnArquivo_);

    auto *escolhas = new QGridLayout;
    escolhas->addWidget(gMes, 0, 0);
    escolhas->addWidget(gPeriodo, 0, 1);
    escolhas->addWidget(gEmpresa, 1, 0, 1, 2);
    escolhas->addWidget(gArquivo, 2, 0, 1, 2);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnGerar_);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(escolhas);
    layout->addLayout(botoes);
    layout->addWidget(lstStatus_, 1);
    layout->addLayout(legenda);
    layout->addWidget(lblStatus_);
    layout->addWidget(GParte_);
    layout->addWidget(GTodos_);

    using tcepe::ui::conectaGuardado;
    conectaGuardado(edEmpresa_, &QLineEdit::editingFinished, this, [this] { edEmpresaExit(); });
    conectaGuardado(btnEmpresa_, &QToolButton::clicked, this, [this] { btnEmpresaClick(); });
    conectaGuardado(btnArquivo_, &QToolButton::clicked, this, [this] { btnArquivoClick(); });
    conectaGuardado(btnGerar_, &QPushButton::clicked, this, [this] { btnGerarClick(); });
}

TfrmCOP::~TfrmCOP() = default;

void TfrmCOP::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The year and the INI's values load only on the first show. Showing the window again after
    // hiding it keeps what was typed.
    if (mostrado_)
        return;
    mostrado_ = true;
    tcepe::ui::guardado(this, [this] { FormShow(); });
}

void TfrmCOP::closeEvent(QCloseEvent *event)
{
    // The run holds the window's controls until its last section.
    if (executando_) {
        // Pumped events can deliver a close during the run, so it is refused while the generator
        // still uses the window's controls.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void TfrmCOP::FormShow()
{
    // The year comes from MEXER in the first CADCLI row. With no row or non-numeric text it
    // becomes 0, and periodoDoMes then gives none, so the month path asks the user to choose.
    ano_ = conexao_.scalar(QStringLiteral("SELECT FIRST 1 MEXER FROM CADCLI")).toString().trimmed().toInt();
    const IniCOP ini = leIniCOP(configuracao_);
    edEmpresa_->setText(ini.empresa);
    lblNome_->setText(ini.nome);
    edArquivo_->setText(ini.caminho);
}

void TfrmCOP::edEmpresaExit()
{
    const std::optional<int> empresa = leEntidade(edEmpresa_->text());
    if (!empresa) {
        lblNome_->clear();
        return;
    }
    // A number with no entity clears the name.
    lblNome_->setText(nomeEntidade(conexao_, *empresa).value_or(QString()));
}

void TfrmCOP::btnEmpresaClick()
{
    if (!servicos_.pesquisaEmpresa)
        return;
    // The picker gives the entity's number and name, or nothing when closed without a choice.
    if (const auto escolhida = servicos_.pesquisaEmpresa(this)) {
        edEmpresa_->setText(QString::number(escolhida->first));
        lblNome_->setText(escolhida->second);
    }
}

void TfrmCOP::btnArquivoClick()
{
    if (!servicos_.salvaArquivo)
        return;
    if (const auto caminho = servicos_.salvaArquivo(this, edArquivo_->text()))
        edArquivo_->setText(*caminho);
}

void TfrmCOP::avisa(const QString &texto, QWidget *foco)
{
    prompter_.warning(QStringLiteral("Atenção"), texto);
    if (foco)
        foco->setFocus();
}

// Every path that leaves btnGerarClick after the run starts passes here, including the rethrow, so
// the button and close come back.
void TfrmCOP::restaura()
{
    lblStatus_->clear();
    GParte_->setValue(0);
    GTodos_->setValue(0);
    executando_ = false;
    btnGerar_->setEnabled(true);
}

void TfrmCOP::btnGerarClick()
{
    // A click delivered by pumped events during a run is ignored.
    if (executando_)
        return;
    // Empty text gets the general "choose an entity" message, and non-numeric text gets the
    // specific one below.
    if (edEmpresa_->text().trimmed().isEmpty())
        return avisa(kMsgEscolhaEntidade, edEmpresa_);
    const std::optional<int> empresa = leEntidade(edEmpresa_->text());
    if (!empresa)
        return avisa(QStringLiteral("Entidade inválida: \"%1\" (informe o número da entidade).").arg(edEmpresa_->text()),
                     edEmpresa_);
    // The entity is checked before the INI is written, so an unknown number is never saved.
    const std::optional<QString> nome = nomeEntidade(conexao_, *empresa);
    if (!nome)
        return avisa(mensagemEntidadeInexistente(*empresa), edEmpresa_);
    lblNome_->setText(*nome);

    EscolhasCOP e;
    e.empresa = *empresa;
    // Two filled date fields take precedence over the month. With only one filled, the month is
    // used.
    if (!tcepe::ui::dataVazia(edDataIni_) && !tcepe::ui::dataVazia(edDataFim_)) {
        const auto de = leData(edDataIni_->text());
        const auto ate = leData(edDataFim_->text());
        if (!de || !ate)
            return avisa(QStringLiteral("Data inválida: \"%1\" (use dd/mm/aaaa).").arg((!de ? edDataIni_ : edDataFim_)->text()),
                         !de ? edDataIni_ : edDataFim_);
        const auto p = periodoDeDatas(*de, *ate);
        if (const QString *erro = std::get_if<QString>(&p))
            return avisa(*erro, edDataIni_);
        e.periodo = std::get<Periodo>(p);
    } else if (const auto p = periodoDoMes(ano_, cboMes_->mes())) {
        e.periodo = *p;
    } else {
        return avisa(kMsgEscolhaMes, cboMes_);
    }

    if (edArquivo_->text().trimmed().isEmpty())
        return avisa(QStringLiteral("Informe o arquivo a gerar."), edArquivo_);
    // A relative path is resolved against the process's current directory.
    e.caminho = QFileInfo(edArquivo_->text().trimmed()).absoluteFilePath();
    // Declining the overwrite question ends the click with nothing saved.
    if (QFileInfo::exists(e.caminho) &&
        !prompter_.question(QStringLiteral("Atenção"),
                            QStringLiteral("O arquivo %1 já existe.\rDeseja substituí-lo?").arg(e.caminho)))
        return;

    // The INI is written before the run, so the choices persist even when the run fails. It stores
    // the typed path, not the absolute one, and the combo's text as the reference. It is outside
    // the try, so a failure here leaves executando_ unset.
    gravaIniCOP(configuracao_, {QString::number(*empresa), *nome, cboMes_->currentText(), edArquivo_->text()});

    executando_ = true;
    btnGerar_->setEnabled(false);
    // Progresso refers to this window and lives only for this run.
    Progresso progresso(*this);
    try {
        GeradorCOP(conexao_, status_, progresso).gera(e);
    } catch (const ErroCOP &erro) {
        restaura();
        return avisa(erro.mensagem, nullptr);
    } catch (const ErroGravacao &erro) {
        restaura();
        prompter_.error(QStringLiteral("Atenção"), erro.mensagem());
        return;
    } catch (...) {
        restaura();
        throw;
    }
    restaura();
    // The success message names the absolute path.
    prompter_.information(QStringLiteral("Atenção"), QStringLiteral("Arquivo Gerado Com Sucesso!\r") + e.caminho);
}

} // namespace tcepe::cop::ui
