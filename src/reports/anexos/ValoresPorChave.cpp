// Grouped amount queries keyed by row; see ValoresPorChave.h.
#include "ValoresPorChave.h"

namespace tcepe::reports {

// No gives "=", Ate gives "<=", and any other value gives "<". For example, ("DATA", Ate) gives
// "EXTRACT(MONTH FROM DATA) <= ?", with the month bound by the caller.
QString condicaoMes(const QString &coluna, RelacaoMes relacao)
{
    const char *op = relacao == RelacaoMes::No ? "=" : (relacao == RelacaoMes::Ate ? "<=" : "<");
    return QStringLiteral("EXTRACT(MONTH FROM %1) %2 ?").arg(coluna, QLatin1String(op));
}

// Loading and lookups both build keys here, so "A " and "A" match; the 0x1f separator joins the
// parts.
QString ValoresPorChave::chaveDe(const QStringList &partes)
{
    QStringList limpas;
    for (const QString &p : partes)
        limpas << p.trimmed();
    return limpas.join(QChar(0x1f));
}

// The SQL lists each value's SUM before c.de, so each value's params go first, then c.params,
// matching placeholder order. Results add with +=, so a second call accumulates; NULL sums are
// skipped.
void ValoresPorChave::carrega(db::Transaction &tx, const ConsultaPorChave &c)
{
    QStringList colunas = c.chave;
    db::Params params;
    for (const ValorChave &v : c.valores) {
        colunas << (v.condicao.isEmpty()
                        ? QStringLiteral("CAST(SUM(%1) AS NUMERIC(18,2))").arg(v.expressao)
                        : QStringLiteral("CAST(SUM(CASE WHEN %1 THEN %2 END) AS NUMERIC(18,2))").arg(v.condicao, v.expressao));
        params.insert(params.end(), v.params.begin(), v.params.end());
    }
    params.insert(params.end(), c.params.begin(), c.params.end());
    const QString sql =
        QStringLiteral("SELECT %1 %2 GROUP BY %3").arg(colunas.join(QStringLiteral(", ")), c.de, c.chave.join(QStringLiteral(", ")));
    const int n = int(c.chave.size());
    for (const db::Row &r : tx.query(sql, params)) {
        QStringList partes;
        for (int i = 0; i < n; ++i)
            partes << r[i].toString();
        const QString chave = chaveDe(partes);
        for (size_t k = 0; k < c.valores.size(); ++k) {
            const db::Value &v = r[n + int(k)];
            if (!v.isNull())
                valores_[c.valores[k].nome][chave] += v.decimalOr();
        }
    }
}

// An unknown name or key gives a default Decimal.
Decimal ValoresPorChave::valor(const QString &nome, const QString &chave) const
{
    return valores_.value(nome).value(chave);
}

} // namespace tcepe::reports
