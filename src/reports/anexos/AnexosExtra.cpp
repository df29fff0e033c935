// Helpers shared by the extra-budget, cash and payment annexes.
#include "AnexosExtra.h"

#include "reports/engine/Formato.h"

namespace tcepe::reports {

// With no entity this returns an empty string, so callers can append it unconditionally. bind must
// then be called at the point where this placeholder falls among the parameters.
QString FiltroEntidadeExtra::sql(const QString &coluna) const
{
    return empresa ? QStringLiteral(" AND %1 = ?").arg(coluna) : QString();
}

void FiltroEntidadeExtra::bind(db::Params &p) const
{
    if (empresa)
        p.emplace_back(*empresa);
}

ClienteExtra clienteExtra(const db::Row &cadcli)
{
    ClienteExtra c;
    c.dados = dadosDoCliente(cadcli);
    c.cidade = cadcli.has(QStringLiteral("CID")) ? cadcli["CID"].toString().trimmed() : QString();
    return c;
}

// With fewer than three signatures the list comes back as it is; otherwise it holds the third
// signature, then the first.
std::vector<Signature> contadorEPrefeito(const DadosCliente &c)
{
    if (c.assinaturas.size() < 3)
        return c.assinaturas;
    return {c.assinaturas[2], c.assinaturas[0]};
}

std::map<qint64, PrimeiroCheque> primeirosCheques(db::Transaction &tx)
{
    std::map<qint64, PrimeiroCheque> m;
    // The ORDER BY puts each order's lowest CHEQORD first, and try_emplace keeps only the first
    // entry per order. Later cheques leave the map unchanged.
    for (const db::Row &r : tx.query(QStringLiteral("SELECT ORDPG, CONTA, CHEQN FROM CHEQORD WHERE ORDPG IS NOT NULL ORDER BY ORDPG, CHEQORD")))
        m.try_emplace(r[0].intOr(), PrimeiroCheque{r[1].toString().trimmed(), r[2].toString().trimmed()});
    return m;
}

QString valorComSinal(const Decimal &v)
{
    // The sign is read from the value rounded to two places, the same value that is printed.
    const Decimal r = v.rounded(2);
    return formataValor(r.abs()) + (r.isNegative() ? QStringLiteral("-") : QStringLiteral("+"));
}

QString localEData(const QString &cidade, const QDate &data)
{
    const QString d = dataPorExtenso(data);
    return cidade.isEmpty() ? d : cidade + QStringLiteral(", ") + d;
}

Band fechoCidadeAssinaturas(const ClienteExtra &c, const QDate &hoje)
{
    Band b;
    b.elements = {Element::label({0, 4, kFullWidth, 0}, localEData(c.cidade, hoje), Font{8}, Align::Right),
                  Element::signatureBlock(18, contadorEPrefeito(c.dados), Font{7})};
    return b;
}

} // namespace tcepe::reports
