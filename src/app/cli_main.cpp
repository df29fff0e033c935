// tcepe-cli: the engine without windows. Parses the command line and dispatches.
// Exit codes: 0 success; 1 files written with data errors; 2 nothing exported;
// 3 stopped by a check or an answer; 4 failure (database, file system).

#include "CliPrompter.h"

#include "core/Session.h"
#include "core/config/Configuracao.h"
#include "core/db/DatabaseError.h"
#include "demo/Instalacao.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QProcessEnvironment>

#include <cstdio>

using namespace tcepe;

namespace {

enum Saida { Sucesso = 0, Interrompido = 3, Falha = 4 };

const char *ajuda =
    "Uso: tcepe-cli [--home PASTA] COMANDO [opções]\n"
    "\n"
    "Comandos:\n"
    "  info                      abre a base do exercício e mostra o cliente, o ano e as bases\n"
    "  demo create PASTA [--year AAAA] [--force]\n"
    "                            cria uma instalação de exemplo em PASTA\n"
    "\n"
    "Opções gerais:\n"
    "  --home PASTA              pasta do programa (onde está o ORVA.INI); sem ela, TCEPE_HOME\n"
    "                            ou a pasta do executável\n"
    "  --help                    mostra esta ajuda\n"
    "\n"
    "Códigos de saída: 0 sucesso; 1 arquivos gerados com erros; 2 nada exportado;\n"
    "3 interrompido por uma verificação ou resposta; 4 falha (banco de dados, arquivos).\n";

void escreve(const QString &s)
{
    std::fprintf(stdout, "%s\n", s.toUtf8().constData());
}

void erro(const QString &titulo, const QString &texto)
{
    std::fprintf(stderr, "%s\n", cli::CliPrompter::linha(titulo, texto).toUtf8().constData());
}

int comandoInfo(const QString &home)
{
    const auto env = QProcessEnvironment::systemEnvironment();
    config::Configuracao cfg(config::resolveProgramFolder(home, env, QCoreApplication::applicationDirPath()), env);
    cli::CliPrompter prompter;
    Tdm dm(cfg, prompter, connectionSettingsFromEnvironment(env));
    dm.abrir();
    escreve(QStringLiteral("Pasta do programa: ") + cfg.programFolder());
    escreve(QStringLiteral("Base do exercício: ") + dm.nomeBase());
    escreve(QStringLiteral("Exercício: ") + dm.exercicio());
    escreve(QStringLiteral("Cliente: ") + dm.cliente()[QStringLiteral("CLNT1")].toString());
    escreve(QStringLiteral("Estado: ") + dm.cliente()[QStringLiteral("EST")].toString());
    return Sucesso;
}

int comandoDemo(const QStringList &args)
{
    if (args.size() < 2 || args[0] != QLatin1String("create")) {
        erro(QStringLiteral("TCE-PE"), QStringLiteral("Uso: tcepe-cli demo create PASTA [--year AAAA] [--force]"));
        return Interrompido;
    }
    demo::OpcoesInstalacao op;
    op.pasta = args[1];
    for (int i = 2; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--force")) {
            op.substituir = true;
        } else if (args[i] == QLatin1String("--year") && i + 1 < args.size()) {
            bool ok = false;
            op.ano = args[++i].toInt(&ok);
            if (!ok || op.ano < 2000 || op.ano > 2099) {
                erro(QStringLiteral("TCE-PE"), QStringLiteral("Ano inválido: ") + args[i]);
                return Interrompido;
            }
        } else {
            erro(QStringLiteral("TCE-PE"), QStringLiteral("Opção desconhecida: ") + args[i]);
            return Interrompido;
        }
    }
    QElapsedTimer relogio;
    relogio.start();
    demo::criarInstalacao(op, [](const QString &l) { escreve(l); });
    escreve(QStringLiteral("Instalação criada em %1 (%2 s).")
                .arg(op.pasta)
                .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(relogio.elapsed() / 1000.0, 'f', 1)));
    return Sucesso;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("TCE-PE"));
    QStringList args = app.arguments().mid(1);
    QString home;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--home")) {
            if (i + 1 >= args.size()) {
                erro(QStringLiteral("TCE-PE"), QStringLiteral("--home exige uma pasta."));
                return Interrompido;
            }
            home = args[i + 1];
            args.remove(i, 2);
            break;
        }
    }
    if (args.isEmpty() || args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        std::fputs(ajuda, stdout);
        return args.isEmpty() ? Interrompido : Sucesso;
    }
    const QString comando = args.takeFirst();
    try {
        if (comando == QLatin1String("info"))
            return comandoInfo(home);
        if (comando == QLatin1String("demo"))
            return comandoDemo(args);
        erro(QStringLiteral("TCE-PE"), QStringLiteral("Comando desconhecido: ") + comando + QStringLiteral(" (veja --help)"));
        return Interrompido;
    } catch (const SessionEnded &) {
        return Falha; // its message was already printed
    } catch (const cli::SemResposta &) {
        return Interrompido;
    } catch (const db::DatabaseError &e) {
        erro(QStringLiteral("Erro"), QStringLiteral("O seguinte erro ocorreu...\nErro:") + e.message());
        return Falha;
    } catch (const demo::InstalacaoError &e) {
        erro(QStringLiteral("TCE-PE"), e.mensagem);
        return Interrompido;
    } catch (const std::exception &e) {
        erro(QStringLiteral("Erro"), QStringLiteral("O seguinte erro ocorreu...\nErro:") + QString::fromUtf8(e.what()));
        return Falha;
    }
}
