// tcepe-cli demo create: builds a sample installation.
#include "Command.h"

#include "demo/Instalacao.h"

#include <QElapsedTimer>
#include <QLocale>

namespace tcepe::cli {

namespace {

int demo(Contexto &ctx)
{
    const QStringList &args = ctx.args;
    if (args.size() < 2 || args[0] != QLatin1String("create")) {
        mensagem(QStringLiteral("TCE-PE"), QStringLiteral("Uso: tcepe-cli demo create PASTA [--year AAAA] [--force]"));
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
                mensagem(QStringLiteral("TCE-PE"), QStringLiteral("Ano inválido: ") + args[i]);
                return Interrompido;
            }
        } else {
            mensagem(QStringLiteral("TCE-PE"), QStringLiteral("Opção desconhecida: ") + args[i]);
            return Interrompido;
        }
    }
    QElapsedTimer relogio;
    relogio.start();
    try {
        demo::criarInstalacao(op, [](const QString &l) { escreve(l); });
    } catch (const demo::InstalacaoError &e) {
        mensagem(QStringLiteral("TCE-PE"), e.mensagem);
        return Interrompido;
    }
    escreve(QStringLiteral("Instalação criada em %1 (%2 s).")
                .arg(op.pasta)
                .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(relogio.elapsed() / 1000.0, 'f', 1)));
    return Sucesso;
}

const bool registrado = registrar({QStringLiteral("demo"), QStringLiteral("demo create PASTA [--year AAAA] [--force]"),
                                   QStringLiteral("cria uma instalação de exemplo em PASTA"), demo});

} // namespace
} // namespace tcepe::cli
