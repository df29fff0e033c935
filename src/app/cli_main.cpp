// tcepe-cli: the engine without windows. Parses the general options and dispatches to the
// registered commands (src/app/cli). Exit codes: 0 success; 1 files written with data errors;
// 2 nothing exported; 3 stopped by a check or an answer; 4 failure (database, file system).

#include "cli/Command.h"
#include "cli/Errors.h"
#include "cli/Sinais.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdio>

using namespace tcepe::cli;

namespace {

void ajuda()
{
    QString texto = QStringLiteral("Uso: tcepe-cli [--home PASTA] [--yes | --no] COMANDO [opções]\n\nComandos:\n");
    std::vector<Comando> lista = comandos();
    std::sort(lista.begin(), lista.end(), [](const Comando &a, const Comando &b) { return a.nome < b.nome; });
    for (const Comando &c : lista)
        texto += QStringLiteral("  %1\n      %2\n").arg(c.uso, c.resumo);
    texto += QStringLiteral(
        "\nOpções gerais:\n"
        "  --home PASTA   pasta do programa (onde está o ORVA.INI); sem ela, TCEPE_HOME ou a pasta do executável\n"
        "  --yes, --no    resposta a toda pergunta (antes do comando)\n"
        "  --help         mostra esta ajuda\n"
        "\nCódigos de saída: 0 sucesso; 1 arquivos gerados com erros; 2 nada exportado;\n"
        "3 interrompido por uma verificação ou resposta; 4 falha (banco de dados, arquivos);\n"
        "130 e 143 interrompido por Ctrl+C ou SIGTERM.\n");
    std::fputs(texto.toUtf8().constData(), stdout);
}

} // namespace

int main(int argc, char **argv)
{
    // Ctrl+C and SIGTERM are the program's from the start; commands that open a database take
    // them back after the client's first attach.
    instalaSinais(Interrupcao::Operacao);
    // A GUI application for the fonts of the reports; offscreen, as the command line has no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform's start-up notes (such as a missing XDG_RUNTIME_DIR) stay off standard error,
    // which carries only the program's messages.
    const QtMessageHandler anterior = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    QGuiApplication app(argc, argv);
    qInstallMessageHandler(anterior);
    QCoreApplication::setApplicationName(QStringLiteral("TCE-PE"));
    Contexto ctx;
    QStringList args = app.arguments().mid(1);
    const auto home = args.indexOf(QStringLiteral("--home"));
    if (home >= 0) {
        if (home + 1 >= args.size()) {
            mensagem(QStringLiteral("TCE-PE"), QStringLiteral("--home exige uma pasta."));
            return Interrompido;
        }
        ctx.home = args[home + 1];
        args.remove(home, 2);
    }
    // General answers stand before the command's name.
    while (!args.isEmpty() && (args.first() == QLatin1String("--yes") || args.first() == QLatin1String("--no")))
        ctx.respostas.geral = args.takeFirst() == QLatin1String("--yes");
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
        ajuda();
        return args.isEmpty() ? Interrompido : Sucesso;
    }
    const QString nome = args.takeFirst();
    ctx.args = args;
    for (const Comando &c : comandos()) {
        if (c.nome != nome)
            continue;
        try {
            return c.executar(ctx);
        } catch (...) {
            return reportarErro(std::current_exception());
        }
    }
    mensagem(QStringLiteral("TCE-PE"), QStringLiteral("Comando desconhecido: ") + nome + QStringLiteral(" (veja --help)"));
    return Interrompido;
}
