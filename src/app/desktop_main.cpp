// tcepe: the desktop program. Started by the host with the operator's name as argument.
// Order: application and title, the error handler, the data module (which connects), the main
// window, the loop. Every error that no window handles is shown by the handler.

#include "SinaisDesktop.h"

#include "cop/ui/AbreCOP.h"
#include "core/Session.h"
#include "core/TratadorErros.h"
#include "core/config/Configuracao.h"
#include "core/ui/AplicacaoTCEPE.h"
#include "core/ui/MessageBoxPrompter.h"
#include "core/ui/TFrmPrincipalPE2016.h"
#include "registers/ui/AbreCadastros.h"
#include "reports/anexos/ui/AbreAnexos.h"
#include "reports/lc101/ui/AbreLC101.h"
#include "reports/planilhas/ui/TFrmPlanilhaExecel.h"
#include "reports/regionais/ui/TfrmPE_REGIONAIS.h"
#include "relationships/ui/AbreRelacionamentos.h"
#include "sagres/ui/AbreExportacao.h"
#include "utilities/ui/TfrmAcerto.h"
#include "utilities/ui/TfrmAcertaFornecedorPI.h"
#include "utilities/ui/TfrmContaCorrentePI.h"
#include "utilities/ui/TfrmRelUnidade.h"

#include <QAbstractButton>
#include <QProcessEnvironment>

#include <memory>

using namespace tcepe;

namespace {

// SIGTERM or Ctrl+C: a running export is asked to cancel ("Cancelar", honoured when its current
// file is done), then the main window closes as "Sair" does and the program ends.
void encerraPorSinal(ui::TFrmPrincipalPE2016 &principal)
{
    for (QAbstractButton *cancelar : principal.findChildren<QAbstractButton *>(QStringLiteral("BitParar")))
        if (cancelar->isVisible() && cancelar->isEnabled())
            cancelar->click();
    principal.close();
    // A message box still open keeps the loop running, and a run keeps its window (and so the
    // main window) until it has stopped: every loop ends, as after a deadlock, and the main
    // window closes once the program is back in main.
    if (QApplication::activeModalWidget() || principal.isVisible())
        ui::encerraPrograma(0);
}

} // namespace

int main(int argc, char **argv)
{
    ui::AplicacaoTCEPE app(argc, argv);
    ui::configuraAplicacao();

    const QStringList args = app.arguments();
    QString home;
    QString operador;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--home") && i + 1 < args.size())
            home = args[++i];
        else if (operador.isEmpty())
            operador = args[i];
    }

    SinaisDesktop::instalaTratadores();
    SinaisDesktop sinais;
    // A signal before the main window (a message box of the start may be open): every loop
    // ends and the program stops once it is back here.
    bool encerrarAntes = false;
    const auto semJanela = [&encerrarAntes] {
        encerrarAntes = true;
        ui::encerraPrograma(0);
    };
    sinais.setEncerra(semJanela);
    ui::MessageBoxPrompter prompter;
    TratadorErros tratador(prompter);
    tratador.instalar();
    // A deadlock or a session that can't go on: every loop ends, the stack unwinds (each
    // open transaction rolls back), then the session closes below.
    tratador.setEncerramento([] { ui::encerraPrograma(1); });
    const auto env = QProcessEnvironment::systemEnvironment();
    try {
        config::Configuracao cfg(config::resolveProgramFolder(home, env, QApplication::applicationDirPath()), env);
        Tdm dm(cfg, prompter, connectionSettingsFromEnvironment(env));
        {
            SinaisDesktop::Adiados adiados;
            dm.abrir();
        }
        tratador.setSessao(&dm);
        int codigo = 0;
        {
            ui::TFrmPrincipalPE2016 principal(dm, operador);
            principal.defineJanelaFilha(QStringLiteral("spGerar"),
                                        [&dm] { return sagres::ui::criaJanelaExportacao(dm); });
            principal.defineJanelaFilha(QStringLiteral("ANEXOS1"), [&dm] { return reports::ui::criaJanelaAnexos(dm); });
            principal.defineJanelaModal(QStringLiteral("AcertarRefernciadeEnviodoFornecedor1"), [&dm, &principal] {
                return std::make_unique<utilities::ui::TfrmAcertaFornecedorPI>(dm, &principal);
            });
            principal.defineJanelaModal(QStringLiteral("AcertarEnviodasContasCorrentes1"), [&dm, &principal] {
                return std::make_unique<utilities::ui::TfrmContaCorrentePI>(dm, &principal);
            });
            principal.defineJanelaModal(QStringLiteral("AcertaInformaesGeraisparaImportao1"), [&dm, &principal] {
                return std::make_unique<utilities::ui::TfrmAcerto>(dm, &principal);
            });
            principal.defineJanelaModal(QStringLiteral("RelatrioparaLocalizarUnidadesOramentriascomEntidadesDiferentes2"),
                                        [&dm, &principal] { return std::make_unique<utilities::ui::TfrmRelUnidade>(dm, &principal); });
            registers::ui::defineJanelasCadastro(principal, dm);
            principal.defineJanelaModal(QStringLiteral("EntidadesORVAparaUnidadeJurisdicionadadoSagres1"),
                                        [&dm] { return relationships::ui::criaRelacionamentoEntidades(dm); });
            principal.defineJanelaModal(QStringLiteral("RelacionamentodosVinculosdeAplicao1"),
                                        [&dm] { return relationships::ui::criaRelacionamentoFontes(dm); });
            principal.defineJanelaModal(QStringLiteral("RelacionamentodasReceitasdeDeduo2"), [&dm] {
                return relationships::ui::criaRelacionamentoTabelas(dm, relationships::PaginaTFM9::Deducao);
            });
            principal.defineJanelaModal(QStringLiteral("RelacionamentodasReceitasExtra1"), [&dm] {
                return relationships::ui::criaRelacionamentoTabelas(dm, relationships::PaginaTFM9::Receita);
            });
            principal.defineJanelaModal(QStringLiteral("RelacionamentodasDespesasExtra1"), [&dm] {
                return relationships::ui::criaRelacionamentoTabelas(dm, relationships::PaginaTFM9::Despesa);
            });
            principal.defineJanelaFilha(QStringLiteral("LAYOUTCOP43201"), [&dm] { return cop::ui::criaJanelaCOP(dm); });
            principal.defineJanelaFilha(QStringLiteral("LC1011"), [&dm] { return reports::ui::criaJanelaLC101(dm); });
            principal.defineJanelaModal(QStringLiteral("PLANILHA1"),
                                        [&dm, &principal] { return reports::ui::criaPlanilhaTribunal(dm.Conexao(), &principal); });
            principal.defineJanelaFilha(QStringLiteral("REGIONAIS1"), [&dm] { return reports::ui::criaJanelaRegionais(dm); });
            prompter.setParent(&principal);
            principal.showMaximized();
            sinais.setEncerra([&principal] { encerraPorSinal(principal); });
            if (!encerrarAntes)
                codigo = app.exec();
            // Ended by a signal with a child window open: it closes now, saving what it keeps.
            principal.close();
            prompter.setParent(nullptr);
            sinais.setEncerra(semJanela);
        }
        tratador.setSessao(nullptr);
        dm.Conexao().close();
        return tratador.encerramentoPedido() ? 1 : codigo;
    } catch (const SessionEnded &) {
        return 1;
    } catch (...) {
        tratador.tratar(std::current_exception());
        return 1;
    }
}
