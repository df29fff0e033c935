// tcepe-cli as the accountant runs it: its help, its messages and its exit codes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct Saida {
    int codigo;
    QString out, err;
};

Saida cli(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(TCEPE_CLI), args);
    p.waitForFinished(300000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

TEST(Cli, HelpListsTheCommands)
{
    const Saida s = cli({QStringLiteral("--help")});
    EXPECT_EQ(s.codigo, 0);
    EXPECT_TRUE(s.out.contains(QStringLiteral("demo create PASTA"))) << s.out.toStdString();
    EXPECT_TRUE(s.out.contains(QStringLiteral("\n  info\n"))) << s.out.toStdString();
    const Saida desconhecido = cli({QStringLiteral("exportar-tudo")});
    EXPECT_EQ(desconhecido.codigo, 3);
    EXPECT_EQ(desconhecido.err.trimmed(), QStringLiteral("[TCE-PE] Comando desconhecido: exportar-tudo (veja --help)"));
}

TEST(Cli, SampleInstallationOpensAndIsNotOverwrittenByAccident)
{
    QTemporaryDir dir;
    const QString pasta = dir.filePath(QStringLiteral("instalacao"));
    const Saida criada = cli({QStringLiteral("demo"), QStringLiteral("create"), pasta});
    ASSERT_EQ(criada.codigo, 0) << criada.err.toStdString();
    EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("/ARQ2024/ORVA2024.FDB")));

    const Saida info = cli({QStringLiteral("--home"), pasta, QStringLiteral("info")});
    EXPECT_EQ(info.codigo, 0) << info.err.toStdString();
    EXPECT_TRUE(info.out.contains(QStringLiteral("Exercício: 2024"))) << info.out.toStdString();

    const Saida denovo = cli({QStringLiteral("demo"), QStringLiteral("create"), pasta});
    EXPECT_EQ(denovo.codigo, 3);
    EXPECT_TRUE(denovo.err.startsWith(QStringLiteral("[TCE-PE] A pasta já contém uma instalação (ORVA.INI)")))
        << denovo.err.toStdString();
}

TEST(Cli, MissingDatabaseIsAMessageAndExitCode4)
{
    QTemporaryDir vazio;
    const Saida s = cli({QStringLiteral("--home"), vazio.path(), QStringLiteral("info")});
    EXPECT_EQ(s.codigo, 4);
    EXPECT_EQ(s.err.trimmed(),
              QStringLiteral("[Erro na Base de Dados] Base de Dados do sistema não encontrada !!! O Sistema será finalizado."));
}

} // namespace
