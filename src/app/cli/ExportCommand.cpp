// tcepe-cli export: the SAGRES remittance of a month, an entity and a folder, without windows.
// Opens the session of the program folder and runs the desktop's export run; exit codes 0
// success, 1 data errors, 2 nothing exported, 3 stopped by a check or an answer, 4 failure,
// 130 / 143 interrupted by SIGINT / SIGTERM.
#include "Command.h"
#include "SessaoComando.h"
#include "ExportacaoLinhaComando.h"
#include "OpcoesExportacao.h"
#include "PrompterLinhaComando.h"
#include "Sinais.h"

#include "core/Session.h"
#include "core/config/Configuracao.h"

namespace tcepe::cli {

namespace {

int exporta(Contexto &ctx)
{
    const auto lidas = leOpcoesExportacao(ctx.args);
    if (const QString *erro = std::get_if<QString>(&lidas)) {
        mensagem(QStringLiteral("TCE-PE"), *erro);
        return Interrompido;
    }
    OpcoesExportacao opcoes = std::get<OpcoesExportacao>(lidas);
    if (opcoes.ajuda) {
        QTextStream(stdout) << ajudaExportacao();
        return Sucesso;
    }
    if (!opcoes.respostas.geral)
        opcoes.respostas.geral = ctx.respostas.geral;

    instalaSinais(Interrupcao::Exportacao);
    SessaoComando sessao(ctx.home, opcoes.respostas);
    auto &[cfg, prompter, dm] = sessao;
    QTextStream saida(stdout);
    return executaExportacao(opcoes, dm.Conexao(), cfg, prompter, saida);
}

const bool registrado = registrar({QStringLiteral("export"), usoExportacao(),
                                   QStringLiteral("gera os arquivos do SAGRES de um mês, uma entidade e uma pasta; "
                                                  "export --help descreve as opções"),
                                   exporta});

} // namespace
} // namespace tcepe::cli
