// Writers of the funded-debt files of the year-end run: credit operations of types 1 and 2 (49)
// and the other debts, type 3, with their creditor (50). Read from SAGRES_DIVIDA for the
// exercise and the run's entities, in the order of their key; no data checks.
#include "sagres/escritores/Comum.h"
#include "sagres/FuncoesTCE.h"

namespace tcepe::sagres::escritores {

namespace {

// The debts of the exercise of the given types (program constants), by their key.
Consulta dividas(const QString &tipos, const FiltroEmpresa &filtro, const QString &ano)
{
    return {QStringLiteral("SELECT A.SEQUENCIAL, A.ANO, A.TIPO, A.SUBTIPO, A.LEI, A.DTLEI, A.CONTRATO, A.CREDOR, "
                           "COALESCE(A.VLR_SALDO, 0) AS VLR_SALDO, COALESCE(A.VLR_INSCRICAO, 0) AS VLR_INSCRICAO, "
                           "COALESCE(A.VLR_BAIXA, 0) AS VLR_BAIXA FROM SAGRES_DIVIDA A "
                           "WHERE (A.ANO = ?) AND (A.TIPO IN (") +
                tipos + QStringLiteral(")) ") + filtro.para(QStringLiteral("A")) + QStringLiteral(" ORDER BY A.SEQUENCIAL"),
            {ano}};
}

// Year, type, law, its date and the contract: the start of both records.
QList<Campo> inicioDivida(const db::Row &l)
{
    return {Campo(l["ANO"]), Campo(l["TIPO"]), Campo(SoNumeros(texto(l["LEI"]))), Campo(l["DTLEI"]),
            Campo(SoNumeros(texto(l["CONTRATO"])))};
}

class DividaFundadaOperacaoCredito : public EscritorDoPeriodo {
public:
    using EscritorDoPeriodo::EscritorDoPeriodo;
    int numero() const override { return 49; }

    Consulta consulta() const override { return dividas(QStringLiteral("'1', '2'"), filtro(), estado_.ANO); }

    // Type "1" fills the first three amounts, any other type the last three.
    QList<Campo> campos(const db::Row &l) const override
    {
        const QList<Campo> valores{Campo(l["VLR_SALDO"].decimalOr()), Campo(l["VLR_INSCRICAO"].decimalOr()),
                                   Campo(l["VLR_BAIXA"].decimalOr())};
        const QList<Campo> zeros{Campo(Decimal()), Campo(Decimal()), Campo(Decimal())};
        const bool tipo1 = texto(l["TIPO"]).trimmed() == u"1";
        return inicioDivida(l) + (tipo1 ? valores + zeros : zeros + valores);
    }
};

class DividaFundadaOutraOperacaoCredito : public EscritorDoPeriodo {
public:
    using EscritorDoPeriodo::EscritorDoPeriodo;
    int numero() const override { return 50; }

    Consulta consulta() const override { return dividas(QStringLiteral("'3'"), filtro(), estado_.ANO); }

    // The creditor as stored, cut to 80; a line break in it becomes a blank (the line assembler's
    // rule), so a creditor never splits the record.
    QList<Campo> campos(const db::Row &l) const override
    {
        return inicioDivida(l) + QList<Campo>{Campo::pronto(texto(l["CREDOR"]).left(80)), Campo(l["VLR_SALDO"].decimalOr()),
                                        Campo(l["VLR_INSCRICAO"].decimalOr()), Campo(l["VLR_BAIXA"].decimalOr())};
    }
};

[[maybe_unused]] const bool registrados = registraEscritor(49, fabrica<DividaFundadaOperacaoCredito>()) &&
                                          registraEscritor(50, fabrica<DividaFundadaOutraOperacaoCredito>());

} // namespace

} // namespace tcepe::sagres::escritores
