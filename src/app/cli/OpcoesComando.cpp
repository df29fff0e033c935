// The option words of the file commands.
#include "OpcoesComando.h"

#include "Command.h"

namespace tcepe::cli {

// Words are read left to right: help first, then flags, then options that take a value. A word
// that names a flag is consumed alone, so a flag wins over an option of the same name.
std::optional<int> leOpcoesComando(const QStringList &args, const QString &uso, const std::vector<OpcaoComValor> &valores,
                                   const std::vector<OpcaoMarca> &marcas)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            escreve(QStringLiteral("Uso: tcepe-cli [--home PASTA] ") + uso);
            return Sucesso;
        }
        bool marca = false;
        for (const OpcaoMarca &m : marcas)
            if (a == m.nome)
                marca = *m.ligada = true;
        if (marca)
            continue;
        QString *destino = nullptr;
        for (const OpcaoComValor &v : valores)
            if (v.nomes.contains(a))
                destino = v.valor;
        // The next word is taken as the value even if it starts with "--", so "--month --xlsx"
        // sets the month to "--xlsx".
        if (!destino || i + 1 >= args.size())
            return recusa(QStringLiteral("Opção inválida: %1\rUso: tcepe-cli [--home PASTA] %2").arg(a, uso));
        *destino = args[++i];
    }
    return std::nullopt;
}

int recusa(const QString &texto)
{
    mensagem(QStringLiteral("Atenção"), texto);
    return Interrompido;
}

std::optional<int> mesDaOpcao(const QString &mes)
{
    bool ok = false;
    const int m = mes.trimmed().toInt(&ok);
    // Length is checked after trimming, so "003" is refused though toInt gives 3, while " 3 "
    // passes as 3.
    if (!ok || m < 1 || m > 12 || mes.trimmed().size() > 2)
        return std::nullopt;
    return m;
}

} // namespace tcepe::cli
