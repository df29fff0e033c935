// tcepe-cli demo create: builds a sample installation and prints what it made, with row
// counts and the time taken.
#include "Command.h"

#include "core/Session.h"
#include "demo/Instalacao.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QProcessEnvironment>
#include <QRegularExpression>

namespace tcepe::cli {

namespace {

// Shared by the usage message below and the registry, so both show the same syntax.
const QString uso = QStringLiteral("demo create PASTA [--year AAAA] [--scale N] [--faults] [--force] "
                                   "[--servidor HOST [--caminho-servidor PASTA_NO_SERVIDOR]]");

int demo(Contexto &ctx)
{
    const QStringList &args = ctx.args;
    // Needs at least the subcommand and the folder, and "create" is the only subcommand accepted.
    if (args.size() < 2 || args[0] != QLatin1String("create")) {
        mensagem(QStringLiteral("TCE-PE"), QStringLiteral("Uso: tcepe-cli ") + uso);
        return Interrompido;
    }
    demo::OpcoesInstalacao op;
    op.pasta = args[1];
    // Options are read left to right after the folder; a repeated valued option overwrites the
    // earlier value, and an unknown word stops the run with exit 3.
    for (int i = 2; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("--force")) {
            op.substituir = true;
        } else if (a == QLatin1String("--faults")) {
            op.falhas = true;
        } else if (a == QLatin1String("--servidor") || a == QLatin1String("--caminho-servidor")) {
            // A valued option given as the last argument has no value to read, so the run stops
            // instead of reading past the list.
            if (i + 1 >= args.size()) {
                mensagem(QStringLiteral("TCE-PE"), a + QStringLiteral(" exige um valor."));
                return Interrompido;
            }
            (a == QLatin1String("--servidor") ? op.servidor : op.caminhoServidor) = args[++i];
        } else if (a == QLatin1String("--year") || a == QLatin1String("--scale")) {
            if (i + 1 >= args.size()) {
                mensagem(QStringLiteral("TCE-PE"), a + QStringLiteral(" exige um valor."));
                return Interrompido;
            }
            // The pre-increment consumes the value, so the loop does not take it for the next
            // option.
            const QString valor = args[++i];
            if (a == QLatin1String("--year")) {
                // Four digits exactly: "24" or "02024" are refused, not guessed.
                static const QRegularExpression quatroDigitos(QStringLiteral("^[1-9][0-9]{3}$"));
                // For example "2024" passes, while "0999" fails the leading [1-9] and "24" fails
                // the length.
                if (!quatroDigitos.match(valor).hasMatch()) {
                    mensagem(QStringLiteral("TCE-PE"), demo::mensagemAnoInvalido(valor));
                    return Interrompido;
                }
                op.ano = valor.toInt();
            } else {
                // One to three digits keeps toInt in range and refuses signs such as "+5"; the
                // bounds then allow 1 to demo::escalaMaxima, so "0" is refused as well.
                static const QRegularExpression inteiro(QStringLiteral("^[0-9]{1,3}$"));
                const int escala = valor.toInt();
                if (!inteiro.match(valor).hasMatch() || escala < 1 || escala > demo::escalaMaxima) {
                    mensagem(QStringLiteral("TCE-PE"), demo::mensagemEscalaInvalida(valor));
                    return Interrompido;
                }
                op.escala = escala;
            }
        } else {
            mensagem(QStringLiteral("TCE-PE"), QStringLiteral("Opção desconhecida: ") + a);
            return Interrompido;
        }
    }
    // Checked after the loop so that the two server options may come in either order.
    if (!op.caminhoServidor.isEmpty() && op.servidor.isEmpty()) {
        mensagem(QStringLiteral("TCE-PE"), QStringLiteral("--caminho-servidor exige --servidor."));
        return Interrompido;
    }
    // The server check connects as the session will: ISC_USER and ISC_PASSWORD.
    op.conexao = connectionSettingsFromEnvironment(QProcessEnvironment::systemEnvironment());
    // Times only the creation, printed with one decimal and a Brazilian comma: 12345 ms becomes
    // "12,3".
    QElapsedTimer relogio;
    relogio.start();
    try {
        // Each progress line is printed as soon as criarInstalacao reports it; InstalacaoError
        // ends as a refusal (exit 3), and other exceptions go to the caller.
        demo::criarInstalacao(op, [](const QString &l) { escreve(l); });
    } catch (const demo::InstalacaoError &e) {
        mensagem(QStringLiteral("TCE-PE"), e.mensagem);
        return Interrompido;
    }
    escreve(QStringLiteral("Instalação criada em %1 (exercício %2, escala %3) em %4 s.")
                .arg(op.pasta)
                .arg(op.ano)
                .arg(op.escala)
                .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(relogio.elapsed() / 1000.0, 'f', 1)));
    return Sucesso;
}

const bool registrado = registrar({QStringLiteral("demo"), uso, QStringLiteral("cria uma instalação de exemplo em PASTA"), demo});

} // namespace
} // namespace tcepe::cli
