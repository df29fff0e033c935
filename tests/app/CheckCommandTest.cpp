// tcepe-cli check and explain on a small remittance folder, as the accountant runs them
// before sending.
#include "support/ExecutaCli.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

using tcepe::testing::SaidaCli;

// Runs the command line with these arguments and returns its exit code and its standard output and
// error text.
SaidaCli cli(const QStringList &args)
{
    return tcepe::testing::executaCli(args);
}

// Builds one fixed-width record line: 6 zeros, 10 digits, the name padded with spaces to 50
// characters, "000123", 6 zeros and CRLF; for example, "SECRETARIA DE SAUDE" (19 characters) gets
// 31 trailing spaces, making 78 characters before the line end.
QByteArray unidade(const char *nome)
{
    QByteArray n(nome);
    n = n.leftJustified(50, ' ');
    return "000000" "0000000101" + n + "000123" "000000" "\r\n";
}

void grava(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A failed open ends only this helper; the calling test goes on and fails at its own checks.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(CheckCommand, PassesACleanFolderAndCatchesALowerCaseLetter)
{
    QTemporaryDir dir;
    // The unit file is written again later in the test, so the same path is reused.
    const QString arquivo = dir.filePath(QStringLiteral("000123012024UnidadeOrcamentaria.txt"));
    grava(arquivo, unidade("SECRETARIA DE SAUDE"));
    const SaidaCli limpo = cli({QStringLiteral("check"), dir.path()});
    EXPECT_EQ(limpo.codigo, 0) << limpo.out.toStdString() << limpo.err.toStdString();

    // The second record has a lower-case name, so check exits with 1 and prints that name.
    grava(arquivo, unidade("SECRETARIA DE SAUDE") + unidade("Secretaria de Obras"));
    const SaidaCli sujo = cli({QStringLiteral("check"), dir.path()});
    EXPECT_EQ(sujo.codigo, 1);
    EXPECT_TRUE(sujo.out.contains(QStringLiteral("Secretaria de Obras"))) << sujo.out.toStdString();

    const SaidaCli explica = cli({QStringLiteral("explain"), arquivo, QStringLiteral("2")});
    EXPECT_EQ(explica.codigo, 0) << explica.err.toStdString();
    EXPECT_TRUE(explica.out.contains(QStringLiteral("unit name"))) << explica.out.toStdString();
    EXPECT_TRUE(explica.out.contains(QStringLiteral("000123"))) << explica.out.toStdString();

    // A folder that does not exist gives exit code 3.
    EXPECT_EQ(cli({QStringLiteral("check"), dir.filePath(QStringLiteral("nao-existe"))}).codigo, 3);
}

// An empty file is printed as suspect, naming it; it alone does not fail the check (the export
// writes files empty when it finds nothing), but it is still told beside a real violation.
TEST(CheckCommand, ReportsAnEmptyFileAsSuspect)
{
    QTemporaryDir dir;
    const QString vazio = QStringLiteral("000123012024Empenhos.txt");
    // The Empenhos file is created with zero bytes.
    grava(dir.filePath(vazio), {});
    grava(dir.filePath(QStringLiteral("000123012024UnidadeOrcamentaria.txt")), unidade("SECRETARIA DE SAUDE"));
    const QString aviso = QStringLiteral("Arquivo vazio (0 bytes): ") + vazio + QStringLiteral(" — suspeito");

    const SaidaCli so = cli({QStringLiteral("check"), dir.path()});
    EXPECT_EQ(so.codigo, 0) << so.out.toStdString();
    EXPECT_TRUE(so.out.contains(aviso)) << so.out.toStdString();
    // The summary line counts the empty file as suspect while the exit code stays 0.
    EXPECT_TRUE(so.out.contains(QStringLiteral("; 1 arquivo vazio suspeito."))) << so.out.toStdString();

    // The unit file now holds only a lower-case name, so check fails with 1 and still prints the
    // empty-file warning.
    grava(dir.filePath(QStringLiteral("000123012024UnidadeOrcamentaria.txt")), unidade("Secretaria de Obras"));
    const SaidaCli comErro = cli({QStringLiteral("check"), dir.path()});
    EXPECT_EQ(comErro.codigo, 1) << comErro.out.toStdString();
    EXPECT_TRUE(comErro.out.contains(aviso)) << comErro.out.toStdString();
}

} // namespace
