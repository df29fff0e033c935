// tcepe-cli report on an installation whose CADCLI exercise (MEXER) is not a year: every report
// that dates its period by the exercise refuses with the message, whichever family it belongs to
// (annexes of revenue, expenditure and funds, LC 101, the regional tables and annual sheets).
#include "support/ExecutaCli.h"
#include "support/InstalacaoMinima.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

using tcepe::testing::SaidaCli;

TEST(CliExercicioInvalido, ReportsOfTheExerciseRefuseAYearThatIsNotAYear)
{
    QTemporaryDir pasta;
    tcepe::testing::criaInstalacaoMinima(pasta.path());
    {
        tcepe::db::Connection c = tcepe::db::Connection::open(pasta.filePath(QStringLiteral("ARQ2024/ORVA2024.FDB")));
        c.execute(QStringLiteral("UPDATE CADCLI SET MEXER = '20A5'"));
        c.close();
    }
    const QString pdf = pasta.filePath(QStringLiteral("saida.pdf"));
    const struct {
        const char *relatorio;
        QStringList opcoes;
    } casos[] = {
        {"anexo-i", {QStringLiteral("--month"), QStringLiteral("03")}},
        {"anexo-ii", {QStringLiteral("--month"), QStringLiteral("03")}},
        {"anexo-vi", {QStringLiteral("--month"), QStringLiteral("03")}},
        {"funprev-i", {QStringLiteral("--month"), QStringLiteral("03")}},
        {"rcl", {QStringLiteral("--bimestre"), QStringLiteral("1")}},
        {"despesa-pessoal", {QStringLiteral("--month"), QStringLiteral("12")}},
        {"anuais-ii", {}},
        {"tabela-i", {QStringLiteral("--month"), QStringLiteral("03")}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.relatorio);
        const SaidaCli s = tcepe::testing::executaCli(QStringList{QStringLiteral("--home"), pasta.path(), QStringLiteral("report"),
                                                                  QString::fromLatin1(c.relatorio)} +
                                                      c.opcoes + QStringList{QStringLiteral("--pdf"), pdf});
        EXPECT_EQ(s.codigo, 3) << s.err.toStdString();
        EXPECT_TRUE(s.err.contains(QStringLiteral("O Exercício (20A5) não é Válido!"))) << s.err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

} // namespace
