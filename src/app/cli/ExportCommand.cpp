// tcepe-cli export: the SAGRES remittance of a month, an entity and a folder, without windows.
// Opens the session of the program folder and runs the desktop's export run; exit codes 0
// success, 1 data errors, 2 nothing exported, 3 stopped by a check or an answer, 4 failure.
#include "CliPrompter.h"
#include "Command.h"

#include "core/Session.h"
#include "core/config/Configuracao.h"
#include "sagres/ExportacaoLinhaComando.h"

#include <QCoreApplication>
#include <QProcessEnvironment>

#include <cstdio>

namespace tcepe::cli {

namespace {

int exporta(Contexto &ctx)
{
    const auto lidas = sagres::leOpcoesExportacao(ctx.args);
    if (const QString *erro = std::get_if<QString>(&lidas)) {
        mensagem(QStringLiteral("TCE-PE"), *erro);
        return Interrompido;
    }
    const sagres::OpcoesExportacao &opcoes = std::get<sagres::OpcoesExportacao>(lidas);

    QTextStream saida(stdout);
    QTextStream erros(stderr);
    const auto env = QProcessEnvironment::systemEnvironment();
    config::Configuracao cfg(config::resolveProgramFolder(ctx.home, env, QCoreApplication::applicationDirPath()), env);
    CliPrompter prompter;
    Tdm dm(cfg, prompter, connectionSettingsFromEnvironment(env));
    dm.abrir();
    return sagres::executaExportacaoLinhaComando(opcoes, dm.Conexao(), cfg, saida, erros);
}

const bool registrado = registrar({QStringLiteral("export"), sagres::usoExportacao(),
                                   QStringLiteral("gera os arquivos do SAGRES de um mês, uma entidade e uma pasta"),
                                   exporta});

} // namespace
} // namespace tcepe::cli
