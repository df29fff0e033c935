// A whole run of `tcepe-cli export` on an installation made of the hand-built fixture, for
// January, February and the year-end reference 13, compared byte for byte with the remittance kept in
// tests/fixtures/remessa/MM (the export folder's files and the run's LOG_ERROS.XML).
//
// When a change of the written files is intended, TCEPE_ATUALIZA_ESPERADOS=1 rewrites the
// expected folders from the run; read the difference before committing it.
#include "FixtureEscritores.h"

#include "core/db/Database.h"
#include "core/db/SqlScript.h"
#include "support/ExecutaCli.h"
#include "support/InstalacaoMinima.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using tcepe::testing::textoDaFixture;

const QString kEsperados = QStringLiteral(TCEPE_TESTS_DIR "/fixtures/remessa/");

QByteArray conteudo(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

struct Mes {
    const char *mes;
    int saida; // exit 1: the month has the fixture's data errors (the suppliers and officers' in both)
};

void PrintTo(const Mes &m, std::ostream *os)
{
    *os << m.mes;
}

class RemessaFixtureTest : public ::testing::TestWithParam<Mes> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        home = pasta.filePath(QStringLiteral("orva"));
        ASSERT_TRUE(QDir().mkpath(home));
        tcepe::testing::criaInstalacaoMinima(home);
        // The year's database is the fixture's alone.
        const QString base = home + QStringLiteral("/ARQ2024/ORVA2024.FDB");
        ASSERT_TRUE(QFile::remove(base));
        tcepe::db::Connection c = tcepe::db::Connection::create(base);
        tcepe::db::runScriptFile(c, QStringLiteral(TCEPE_DB_DIR "/host/schema.sql"));
        for (const char *script : {"planejamento.sql", "despesa.sql", "restos.sql", "remessa.sql", "contas.sql",
                                   "receita.sql", "fornecedores.sql", "saldos.sql"})
            tcepe::db::runScript(c, textoDaFixture(QLatin1String(script)), QLatin1String(script));
        c.close();
        tcepe::testing::gravaListasDaFixture(home);
    }

    QTemporaryDir pasta;
    QString home;
};

TEST_P(RemessaFixtureTest, TheRunWritesTheKeptRemittanceByteForByte)
{
    const QString mes = QLatin1String(GetParam().mes);
    const QString saida = pasta.filePath(QStringLiteral("saida"));
    ASSERT_TRUE(QDir().mkpath(saida));
    // The fixture's carried-over commitments name units that don't exist (a case of file 2):
    // the run asks whether to stop (step 11) and goes on.
    const tcepe::testing::SaidaCli s = tcepe::testing::executaCli(
        {QStringLiteral("--home"), home, QStringLiteral("export"), QStringLiteral("--month"), mes, QStringLiteral("--entity"),
         QStringLiteral("1"), QStringLiteral("--folder"), saida + QLatin1Char('/'), QStringLiteral("--yes"),
         QStringLiteral("--answer"), QStringLiteral("11=no")});
    const QString relato = s.out + s.err;
    ASSERT_EQ(s.codigo, GetParam().saida) << relato.toStdString();

    QStringList escritos = QDir(saida).entryList(QDir::Files, QDir::Name);
    const QString esperados = kEsperados + mes + QLatin1Char('/');
    const QString log = home + QStringLiteral("/LOG_ERROS.XML");

    if (qEnvironmentVariableIntValue("TCEPE_ATUALIZA_ESPERADOS") == 1) {
        QDir(esperados).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(esperados));
        for (const QString &n : escritos)
            ASSERT_TRUE(QFile::copy(saida + QLatin1Char('/') + n, esperados + n));
        if (QFile::exists(log)) {
            ASSERT_TRUE(QFile::copy(log, esperados + QStringLiteral("LOG_ERROS.XML")));
        }
        GTEST_SKIP() << "expected files rewritten in " << esperados.toStdString();
    }

    QStringList guardados = QDir(esperados).entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(guardados.isEmpty())
        << "nothing kept in " << esperados.toStdString() << "; to write it from this run: "
        << "TCEPE_ATUALIZA_ESPERADOS=1 build/tests/sagres/escritores/test_escritores --gtest_filter='Meses*' "
           "(then read the difference before committing it)";
    EXPECT_EQ(guardados.removeOne(QStringLiteral("LOG_ERROS.XML")), QFile::exists(log)) << "the run's log and the kept one";
    EXPECT_EQ(escritos, guardados) << relato.toStdString();
    for (const QString &n : guardados) {
        SCOPED_TRACE(n.toStdString());
        EXPECT_EQ(conteudo(saida + QLatin1Char('/') + n), conteudo(esperados + n));
    }
    if (QFile::exists(log)) {
        EXPECT_EQ(conteudo(log), conteudo(esperados + QStringLiteral("LOG_ERROS.XML")));
    }
}

// January exported again after February starts the suppliers sent over: the same files as a
// first January, and SAGRES_FORNECEDOR left with January's suppliers alone.
// The same installation, not a month: the fixture without its parameter.
using RemessaDaFixtura = RemessaFixtureTest;

TEST_F(RemessaDaFixtura, JanuaryAfterFebruaryWritesTheKeptJanuary)
{
    const auto exporta = [&](const char *mes, const QString &saida) {
        EXPECT_TRUE(QDir().mkpath(saida));
        return tcepe::testing::executaCli({QStringLiteral("--home"), home, QStringLiteral("export"), QStringLiteral("--month"),
                                           QLatin1String(mes), QStringLiteral("--entity"), QStringLiteral("1"),
                                           QStringLiteral("--folder"), saida + QLatin1Char('/'), QStringLiteral("--yes"),
                                           QStringLiteral("--answer"), QStringLiteral("11=no")});
    };
    const tcepe::testing::SaidaCli fevereiro = exporta("02", pasta.filePath(QStringLiteral("fevereiro")));
    ASSERT_EQ(fevereiro.codigo, 1) << (fevereiro.out + fevereiro.err).toStdString();
    const QString saida = pasta.filePath(QStringLiteral("janeiro"));
    const tcepe::testing::SaidaCli janeiro = exporta("01", saida);
    ASSERT_EQ(janeiro.codigo, 1) << (janeiro.out + janeiro.err).toStdString();

    const QString esperados = kEsperados + QStringLiteral("01/");
    for (const QString &n : QDir(esperados).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        SCOPED_TRACE(n.toStdString());
        EXPECT_EQ(conteudo(saida + QLatin1Char('/') + n), conteudo(esperados + n));
    }
    tcepe::db::Connection c = tcepe::db::Connection::open(home + QStringLiteral("/ARQ2024/ORVA2024.FDB"));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM SAGRES_FORNECEDOR WHERE REF <> '01.2024'")).intOr(), 0);
    EXPECT_GT(c.scalar(QStringLiteral("SELECT COUNT(*) FROM SAGRES_FORNECEDOR")).intOr(), 0);
}

INSTANTIATE_TEST_SUITE_P(Meses, RemessaFixtureTest, ::testing::Values(Mes{"01", 1}, Mes{"02", 1}, Mes{"13", 0}),
                         [](const ::testing::TestParamInfo<Mes> &i) { return std::string("Mes") + i.param.mes; });

} // namespace
