// Every SQL text a layout hands out is prepared by Firebird over the host schema, with the joins
// a caller provides: "S" with its matching "G" as the GROUP BY where "G" is a grouping list, and
// the code expressions of PE and PB on their own. A typo in a table or a derived text fails here.
#include "pcasp/LayoutsContaCorrente.h"
#include "support/TempDatabase.h"

#include <gtest/gtest.h>

#include <map>

using namespace tcepe;
using namespace tcepe::pcasp;

namespace {

const QString kDe = QStringLiteral(
    " FROM CONDIA_TCE"
    " LEFT JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO"
    " LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = CONDIA_TCE.VINGRUPO AND VINCODIGO.VINCODIGO = CONDIA_TCE.VINCODIGO"
    " LEFT JOIN DESFOR ON DESFOR.CODIF = CONDIA_TCE.CODIF"
    " LEFT JOIN RECTAB ON RECTAB.CODRE = CONDIA_TCE.CODRE"
    " LEFT JOIN TABUNIDADE ON TABUNIDADE.CODLO = CONDIA_TCE.CODLO"
    " LEFT JOIN DESCON ON DESCON.CONTA = CONDIA_TCE.CONTA"
    " LEFT JOIN DESCON_DETALHE ON DESCON_DETALHE.CONTA = DESCON.CONTA");

std::optional<QString> texto(const QString &uf, int ano, int tipo, const char *modo)
{
    const auto r = layoutContaCorrente(uf, ano, tipo, QString::fromLatin1(modo));
    if (!r)
        return std::nullopt;
    return std::get<QString>(*r);
}

TEST(PcaspLayoutsSql, EveryTextPreparesOverTheHostSchema)
{
    tcepe::testing::TempDatabase base;
    base.runFile(QStringLiteral("host/schema.sql"));
    // Each distinct statement once, with the first case that produced it.
    std::map<QString, std::string> consultas;
    const QStringList estados{"AM", "MG", "RO", "MT", "PA", "PB", "AC", "PI", "RR", "PE", "SP", "BA", "PR", "GO"};
    for (const QString &uf : estados) {
        // PE, PB and the default layout (GO) answer "G" as one code expression.
        const bool expressaoDeCodigo =
            uf == QLatin1String("PE") || uf == QLatin1String("PB") || uf == QLatin1String("GO");
        for (int ano : {2013, 2014, 2015, 2016, 2017})
            for (int tipo = 0; tipo <= 100; ++tipo) {
                const std::string caso =
                    (uf + QLatin1Char(' ') + QString::number(ano) + QStringLiteral(" tipo ") + QString::number(tipo))
                        .toStdString();
                const auto anota = [&](const QString &sql) { consultas.emplace(sql, caso); };
                for (const auto &[modoS, modoG] : {std::pair{"S", "G"}, std::pair{"TCES", "TCEG"}}) {
                    const auto s = texto(uf, ano, tipo, modoS);
                    const auto g = texto(uf, ano, tipo, modoG);
                    if (uf == QLatin1String("AC")) {
                        // AC: "S" is the positional clause (checked in the table of cases).
                        if (g)
                            anota(QStringLiteral("SELECT ") + *g + kDe + QStringLiteral(" GROUP BY ") + *g);
                    } else if (expressaoDeCodigo) {
                        if (s)
                            anota(QStringLiteral("SELECT ") + *s + kDe);
                        if (g)
                            anota(QStringLiteral("SELECT ") + *g + kDe);
                    } else if (s && g) {
                        anota(QStringLiteral("SELECT ") + *s + kDe + QStringLiteral(" GROUP BY ") + *g);
                    } else if (s) {
                        anota(QStringLiteral("SELECT ") + *s + kDe);
                    }
                }
            }
    }
    ASSERT_GT(consultas.size(), 100u);
    db::Transaction tx(base.connection());
    for (const auto &[sql, caso] : consultas) {
        SCOPED_TRACE(caso);
        try {
            db::Statement preparada(tx, sql);
        } catch (const db::DatabaseError &e) {
            ADD_FAILURE() << e.what() << "\n" << sql.toStdString();
        }
    }
}

} // namespace
