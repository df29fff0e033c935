// The export window with its real services: TFrmPesquisaEmpresa over the backdrop, the previews
// of the check lists and of the error report (with the waiting window while it is laid out).
#include "sagres/ui/AbreExportacao.h"

#include "core/Session.h"
#include "core/ui/TFrmAguarde.h"
#include "relationships/ui/TFrmPesquisaEmpresa.h"
#include "reports/engine/PageModel.h"
#include "reports/engine/Preview.h"
#include "reports/erros/RelatorioErros.h"
#include "reports/sagres/ListasVerificacao.h"
#include "sagres/ui/TfrmGeraArquivoTXT.h"

#include <memory>

namespace tcepe::sagres::ui {

QWidget *criaJanelaExportacao(Tdm &dm, QWidget *parent)
{
    ServicosExportacao s;
    db::Connection &conexao = dm.Conexao();
    s.pesquisaEmpresa = [&conexao](QWidget *pai) -> std::optional<DadosEntidade> {
        const auto escolhida = relationships::ui::escolheEmpresa(conexao, pai);
        if (!escolhida)
            return std::nullopt;
        // The chosen entity as the entity box reads it (TIPO too).
        return consultaEntidade(conexao, escolhida->first);
    };
    s.imprimeLista = [](QWidget *pai, const ListaVerificacao &lista) {
        reports::showPreview(reports::buildPageModel(reports::relatorioLista(lista)), pai);
    };
    s.imprimeErros = [&dm](QWidget *pai, const LogErros &log, int referencia) {
        auto aguarde = std::make_unique<tcepe::ui::TFrmAguarde>();
        aguarde->exibir();
        const reports::CabecalhoErros cabecalho =
            reports::cabecalhoErros(dm.Conexao().query(QStringLiteral("SELECT * FROM CADCLI")).at(0),
                                    reports::textoReferencia(referencia));
        reports::PageModel modelo = reports::buildPageModel(reports::relatorioErros(cabecalho, log));
        aguarde.reset();
        reports::showPreview(std::move(modelo), pai);
    };
    return new TfrmGeraArquivoTXT(dm.Conexao(), dm.configuracao(), std::move(s), nullptr, parent);
}

} // namespace tcepe::sagres::ui
