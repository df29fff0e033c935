/*
 * A dialog that turns a period, an optional entity and two flags into ParametrosPlanilhaTribunal,
 * then writes the court's spreadsheet from one snapshot read-only transaction. The period is
 * either both typed dates or a chosen month of the exercise year; that year is read from CADCLI on
 * the first show, or on the first click if the dialog was never shown. Searching for an entity,
 * choosing the file and opening it go through injected ServicosPlanilha callbacks, which
 * criaPlanilhaTribunal wires to the real dialogs and the desktop. While the sheet is written,
 * ocupado shows a busy bar and disables both buttons.
 */
#include "TFrmPlanilhaExecel.h"

#include "core/ui/CampoData.h"
#include "reports/engine/Parametros.h"
#include "reports/engine/Planilha.h"
#include "reports/planilhas/PlanilhaTribunal.h"

#include "core/ArquivoSeguro.h"
#include "core/ui/MessageBoxPrompter.h"
#include "relationships/ui/TFrmPesquisaEmpresa.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QUrl>
#include <QVBoxLayout>

namespace tcepe::reports::ui {

// When no prompter is given, the dialog owns a MessageBoxPrompter and prompter_ is bound to it, so
// proprio_ must be initialised before prompter_.
TFrmPlanilhaExecel::TFrmPlanilhaExecel(db::Connection &conexao, ServicosPlanilha servicos, Prompter *prompter,
                                       QWidget *parent)
    : QDialog(parent), conexao_(conexao), servicos_(std::move(servicos)),
      proprio_(prompter ? nullptr : std::make_unique<tcepe::ui::MessageBoxPrompter>(this)),
      prompter_(prompter ? *prompter : *proprio_)
{
    setObjectName(QStringLiteral("FrmPlanilhaExecel"));
    setWindowTitle(QStringLiteral("TCE-PE"));

    auto *titulo = new QLabel(QStringLiteral("  Criar Planilha para Tribunal de Contas"));
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    titulo->setFont(f);

    cbMesRef_ = new tcepe::ui::ComboMes({false, false, QStringLiteral(" <Escolha o Mês>")});
    cbMesRef_->setObjectName(QStringLiteral("cbMesRef"));
    // No month is preselected.
    cbMesRef_->setCurrentIndex(-1);
    cbMesRef_->setAccessibleName(QStringLiteral("Mês de referência"));
    evDataIni_ = tcepe::ui::campoData(QStringLiteral("evDataIni"), QStringLiteral("Data inicial do período"));
    evDataFim_ = tcepe::ui::campoData(QStringLiteral("evDataFim"), QStringLiteral("Data final do período"));
    edEmpresa_ = new QLineEdit;
    edEmpresa_->setObjectName(QStringLiteral("edEmpresa"));
    edEmpresa_->setMaximumWidth(80);
    edEmpresa_->setAccessibleName(QStringLiteral("Número da entidade contábil (em branco para consolidar)"));
    btnEntidade_ = new QToolButton;
    btnEntidade_->setObjectName(QStringLiteral("btnEntidade"));
    btnEntidade_->setText(QStringLiteral("..."));
    btnEntidade_->setAccessibleName(QStringLiteral("Pesquisar entidade"));
    // Without a search service the button stays disabled, and btnEntidadeClick also returns early
    // in that case.
    btnEntidade_->setEnabled(bool(servicos_.pesquisaEmpresa));
    lblNome_ = new QLabel;
    lblNome_->setObjectName(QStringLiteral("lblNome"));
    chPagamentos_ = new QCheckBox(QStringLiteral("Gerar Somente os Pagamentos"));
    chPagamentos_->setObjectName(QStringLiteral("chPagamentos"));
    chRestos_ = new QCheckBox(QStringLiteral("Mostrar os Empenhos de Restos à Pagar"));
    chRestos_->setObjectName(QStringLiteral("chRestos"));
    BitPlanilha_ = new QPushButton(QStringLiteral("Criar Panilha .xls"));
    BitPlanilha_->setObjectName(QStringLiteral("BitPlanilha"));
    BitFechar_ = new QPushButton(QStringLiteral("Fechar"));
    BitFechar_->setObjectName(QStringLiteral("BitFechar"));
    lblAguarde_ = new QLabel(QStringLiteral("Aguarde.... gerando arquivo, processo pode demorar vários minutos."));
    lblAguarde_->setObjectName(QStringLiteral("lblAguarde"));
    // The wait label and the progress bar stay hidden until ocupado(true).
    lblAguarde_->setVisible(false);
    barra_ = new QProgressBar;
    barra_->setObjectName(QStringLiteral("ProgressBar1"));
    barra_->setVisible(false);

    auto *gMes = new QGroupBox(QStringLiteral(" Por Referência "));
    (new QHBoxLayout(gMes))->addWidget(cbMesRef_);
    auto *gPeriodo = new QGroupBox(QStringLiteral(" Por Período "));
    auto *lp = new QHBoxLayout(gPeriodo);
    lp->addWidget(evDataIni_);
    auto *ate = new QLabel(QStringLiteral("até"));
    ate->setBuddy(evDataFim_);
    lp->addWidget(ate);
    lp->addWidget(evDataFim_);
    lp->addStretch(1);
    auto *gEmpresa = new QGroupBox(QStringLiteral(" Entidade Contábil:   (não selecione para consolidar)"));
    auto *le = new QHBoxLayout(gEmpresa);
    le->addWidget(edEmpresa_);
    le->addWidget(btnEntidade_);
    le->addWidget(lblNome_, 1);

    auto *escolhas = new QGridLayout;
    escolhas->addWidget(gMes, 0, 0);
    escolhas->addWidget(gPeriodo, 0, 1);
    escolhas->addWidget(gEmpresa, 1, 0, 1, 2);
    escolhas->addWidget(chPagamentos_, 2, 0, 1, 2);
    escolhas->addWidget(chRestos_, 3, 0, 1, 2);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BitPlanilha_);
    botoes->addWidget(BitFechar_);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addLayout(escolhas);
    layout->addWidget(lblAguarde_);
    layout->addWidget(barra_);
    layout->addLayout(botoes);

    using tcepe::ui::conectaGuardado;
    conectaGuardado(btnEntidade_, &QToolButton::clicked, this, [this] { btnEntidadeClick(); });
    conectaGuardado(BitPlanilha_, &QPushButton::clicked, this, [this] { BitPlanilhaClick(); });
    // Fechar rejects the dialog, and it is disabled while the sheet is being written.
    connect(BitFechar_, &QPushButton::clicked, this, &QDialog::reject);
}

TFrmPlanilhaExecel::~TFrmPlanilhaExecel() = default;

void TFrmPlanilhaExecel::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // FormShow runs on the first show only, not on every re-show.
    if (mostrado_)
        return;
    mostrado_ = true;
    tcepe::ui::guardado(this, [this] { FormShow(); });
}

void TFrmPlanilhaExecel::FormShow()
{
    // The exercise year is the first CADCLI row's MEXER. A blank or non-numeric value yields 0,
    // which later fails the year check, so only typed dates can then set the period.
    mexer_ = conexao_.scalar(QStringLiteral("SELECT FIRST 1 MEXER FROM CADCLI")).toString().trimmed().toInt();
}

void TFrmPlanilhaExecel::btnEntidadeClick()
{
    if (!servicos_.pesquisaEmpresa)
        return;
    // The search returns the entity's number and name. A cancelled search leaves both fields
    // untouched, and focus returns to the number field either way.
    if (const auto escolhida = servicos_.pesquisaEmpresa(this)) {
        edEmpresa_->setText(QString::number(escolhida->first));
        lblNome_->setText(escolhida->second);
    }
    edEmpresa_->setFocus();
}

void TFrmPlanilhaExecel::ocupado(bool sim)
{
    lblAguarde_->setVisible(sim);
    barra_->setVisible(sim);
    // A 0..0 range turns the bar into a busy indicator.
    barra_->setRange(0, 0); // the number of events is known only at the end
    BitPlanilha_->setEnabled(!sim);
    BitFechar_->setEnabled(!sim);
}

void TFrmPlanilhaExecel::BitPlanilhaClick()
{
    // Makes sure the year is read even when the click runs before any show.
    if (!mostrado_)
        FormShow();
    ParametrosPlanilhaTribunal p;
    // Both dates typed: the period, whatever month is chosen.
    const auto de = tcepe::ui::dataVazia(evDataIni_) ? std::nullopt : dataDigitada(evDataIni_->text());
    const auto ate = tcepe::ui::dataVazia(evDataFim_) ? std::nullopt : dataDigitada(evDataFim_->text());
    // A single typed date is ignored, and the month path is tried instead.
    if (de && ate) {
        p.inicio = *de;
        p.fim = *ate;
    } else if (cbMesRef_->mes() >= 1 && cbMesRef_->mes() <= 12 && mexer_ >= 1900) {
        const auto doMes = periodoPlanilhaDoMes(cbMesRef_->mes(), mexer_);
        p.inicio = doMes.inicio;
        p.fim = doMes.fim;
    } else {
        prompter_.information(QStringLiteral("Atenção"), kMsgSemPeriodoPlanilha);
        cbMesRef_->setFocus();
        return;
    }
    // A blank field means every entity. "0" is accepted, while "-3" or "12a" is refused with a
    // warning.
    if (!edEmpresa_->text().trimmed().isEmpty()) {
        bool ok = false;
        const int n = edEmpresa_->text().trimmed().toInt(&ok);
        if (!ok || n < 0) {
            prompter_.warning(QStringLiteral("Atenção"),
                              QStringLiteral("Entidade inválida: \"%1\" (informe o número da entidade).").arg(edEmpresa_->text()));
            edEmpresa_->setFocus();
            return;
        }
        p.entidade = n;
    }
    p.somentePagamentos = chPagamentos_->isChecked();
    p.restos = chRestos_->isChecked();

    std::optional<ResultadoPlanilhaTribunal> r;
    // Every exit below calls ocupado(false) first, including the rethrow of other exceptions, so
    // the buttons are never left disabled.
    ocupado(true);
    try {
        // The snapshot makes every part of the union read the same state of the database.
        db::Transaction tx(conexao_, db::TransactionOptions::snapshotReadOnly());
        r = geraPlanilhaTribunal(
            tx, p,
            [this]() -> std::optional<QString> {
                // Without a save service the chooser returns nothing, which geraPlanilhaTribunal
                // treats as a cancelled choice.
                return servicos_.salvaArquivo ? servicos_.salvaArquivo(this) : std::nullopt;
            },
            [this](qint64 n) {
                barra_->setFormat(QStringLiteral("%1 linhas").arg(n));
                // Repaints the progress text while user input is excluded, so no click can start a
                // second run.
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
    } catch (const ErroPlanilha &e) {
        ocupado(false);
        prompter_.error(QStringLiteral("TCE-PE"), kMsgErroTransferencia + QStringLiteral("\r\r") + QString::fromUtf8(e.what()));
        return;
    } catch (const ErroGravacao &e) {
        ocupado(false);
        prompter_.error(QStringLiteral("TCE-PE"), kMsgErroTransferencia + QStringLiteral("\r\r") + e.mensagem());
        return;
    } catch (...) {
        ocupado(false);
        throw;
    }
    ocupado(false);
    // nullopt means the period had no events.
    if (!r) {
        prompter_.information(QStringLiteral("TCE-PE"), kMsgSemDadosPlanilha);
        return;
    }
    if (r->arquivo.isEmpty())
        return; // the save dialog was cancelled
    // The sheet is opened only when the user agrees and an open service exists.
    if (prompter_.question(QStringLiteral("TCE-PE"),
                           QStringLiteral("Fim da Exportação!, Planilha gravada em:\r%1\r\rDeseja abrir a planilha agora?")
                               .arg(r->arquivo)) &&
        servicos_.abreArquivo)
        servicos_.abreArquivo(r->arquivo);
}

std::unique_ptr<QDialog> criaPlanilhaTribunal(db::Connection &conexao, QWidget *parent)
{
    ServicosPlanilha s;
    // The search captures the connection by reference, so the connection must outlive the dialog.
    s.pesquisaEmpresa = [&conexao](QWidget *pai) { return relationships::ui::escolheEmpresa(conexao, pai); };
    s.salvaArquivo = [](QWidget *pai) -> std::optional<QString> {
        const QString escolhido = QFileDialog::getSaveFileName(pai, QStringLiteral("Salvar Planilha"), QString(),
                                                               QStringLiteral("Planilha Excel (*.xlsx)"));
        if (escolhido.isEmpty())
            return std::nullopt;
        // Appends the extension when it is missing: "dados" becomes "dados.xlsx", while
        // "Dados.XLSX" is kept as typed.
        return escolhido.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive) ? escolhido : escolhido + QStringLiteral(".xlsx");
    };
    s.abreArquivo = [](const QString &arquivo) { QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo)); };
    // Passing a null prompter makes the dialog use its own message boxes.
    return std::make_unique<TFrmPlanilhaExecel>(conexao, std::move(s), nullptr, parent);
}

} // namespace tcepe::reports::ui
