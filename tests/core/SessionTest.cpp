/*
 * Exercises the Tdm session against real database files: opening the year named in the INI file,
 * opening the previous year's database on demand, and opening the PCASP database per use. A failed
 * open shows a single error box and then throws SessionEnded. criaInstalacaoMinima builds a
 * template installation once per suite; each test copies its three database files into its own
 * temporary folder and writes an INI pointing there, so it can delete or damage files freely. The
 * in-use test relaunches this same binary, which the static seguraBase initializer turns into a
 * process holding the database open. The last two tests cover the lock folder and the connection
 * settings read from the environment.
 */
#include "core/Session.h"
#include "support/InstalacaoMinima.h"
#include "support/TravasFirebird.h"
#include "support/RecordingPrompter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <optional>

using namespace tcepe;
using tcepe::testing::RecordingPrompter;

namespace {

// The first program of the in-use test: this binary started again with the database to hold.
// It opens it, says so, and keeps it open until its standard input closes.
[[maybe_unused]] const bool seguraBase = [] {
    // Runs during static initialisation, before any test. Without the variable it returns false
    // and the binary carries on as an ordinary test run.
    const QByteArray base = qgetenv("TCEPE_TESTE_SEGURA_BASE");
    if (base.isEmpty())
        return false;
    try {
        db::Connection c = db::Connection::open(QString::fromUtf8(base));
        // The parent waits for this line before opening the database itself, so the hold is
        // already in place when it tries.
        std::fputs("aberta\n", stdout);
        std::fflush(stdout);
        // Blocks until the parent calls closeWriteChannel and EOF arrives; the connection stays
        // open the whole time.
        while (std::fgetc(stdin) != EOF) {
        }
        c.close();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        // _Exit ends the child without running any tests or static destructors. Exit code 2, with
        // the error on stderr, tells the parent the open failed; 0 below means a clean hold and
        // release.
        std::_Exit(2);
    }
    std::_Exit(0);
}();

// Prefix of every fatal database message; the tests append "\r\r", a cause, and the path in
// parentheses.
const QString baseNaoEncontrada = QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado.");

class SessionTest : public ::testing::Test {
protected:
    // The template is created on the heap once per suite so it outlives every test, and is deleted
    // in TearDownTestSuite.
    static void SetUpTestSuite()
    {
        modelo = new QTemporaryDir;
        tcepe::testing::criaInstalacaoMinima(modelo->path());
    }
    static void TearDownTestSuite()
    {
        delete modelo;
        modelo = nullptr;
    }
    // Each test gets its own copy of the installation (ORVA.INI names its own folder).
    void SetUp() override
    {
        // pasta ends with "/", which the INI path, the file copies and the paths in expected
        // messages all rely on.
        pasta = dir.path() + QStringLiteral("/");
        for (const QString &rel : {QStringLiteral("ARQ2024/ORVA2024.FDB"), QStringLiteral("ARQ2023/ORVA2023.FDB"),
                                   QStringLiteral("TCE_PCASP.FDB")}) {
            QDir().mkpath(QFileInfo(pasta + rel).path());
            ASSERT_TRUE(QFile::copy(modelo->filePath(rel), pasta + rel));
        }
        // CRLF lines as in the program's INI; ano=2024 selects ARQ2024/ORVA2024.FDB under this
        // test's folder.
        escreveIni(QStringLiteral("[ORVA]\r\nano=2024\r\nCaminho_Base_Dados=%1\r\n").arg(pasta).toUtf8());
    }
    void escreveIni(const QByteArray &conteudo)
    {
        QFile f(pasta + QStringLiteral("ORVA.INI"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
    }
    // An empty QProcessEnvironment, so nothing from the environment running the tests is handed to
    // the session.
    Tdm novoTdm() { return Tdm(config::Configuracao(pasta, QProcessEnvironment()), prompter); }

    static QTemporaryDir *modelo;
    QTemporaryDir dir;
    QString pasta;
    RecordingPrompter prompter;
};

QTemporaryDir *SessionTest::modelo = nullptr;

TEST_F(SessionTest, OpensTheYearAndReadsTheClientRecord)
{
    Tdm dm = novoTdm();
    dm.abrir();
    EXPECT_TRUE(dm.Conexao().isOpen());
    EXPECT_EQ(dm.exercicio(), QStringLiteral("2024"));
    EXPECT_EQ(dm.cliente()["EST"].toString(), QStringLiteral("PE"));
    // nomeBase is compared using forward slashes; the backslash in the expected relative path is
    // replaced before the comparison.
    EXPECT_EQ(dm.nomeBase(), pasta + QStringLiteral("ARQ2024\\ORVA2024.FDB").replace(QLatin1Char('\\'), QLatin1Char('/')));
    EXPECT_TRUE(prompter.mensagens.empty());
}

// Four broken set-ups: no INI (an empty ini value means the file is deleted), unreadable bytes, a
// year with no database folder (2031) and a blank year. Each must throw SessionEnded after exactly
// one Error box titled "Erro na Base de Dados" whose text starts with the fixed prefix, and must
// leave Conexao closed. The shared prompter is cleared for each case.
TEST_F(SessionTest, MissingOrBrokenConfigurationEndsWithTheMessage)
{
    struct Case {
        const char *nome;
        QByteArray ini; // empty: no ORVA.INI at all
    } cases[] = {
        {"sem ORVA.INI", {}},
        {"ORVA.INI corrompido", QByteArray("\x00\xff\xfe[[[\x01=\x02\n\xff", 12)},
        {"ano sem base", QStringLiteral("[ORVA]\r\nano=2031\r\nCaminho_Base_Dados=%1\r\n").arg(pasta).toUtf8()},
        {"ano em branco", QStringLiteral("[ORVA]\r\nano=\r\nCaminho_Base_Dados=%1\r\n").arg(pasta).toUtf8()},
    };
    for (const auto &c : cases) {
        prompter.mensagens.clear();
        if (c.ini.isEmpty())
            QFile::remove(pasta + QStringLiteral("ORVA.INI"));
        else
            escreveIni(c.ini);
        Tdm dm = novoTdm();
        EXPECT_THROW(dm.abrir(), SessionEnded) << c.nome;
        ASSERT_EQ(prompter.mensagens.size(), 1u) << c.nome;
        EXPECT_EQ(prompter.mensagens[0].titulo, QStringLiteral("Erro na Base de Dados")) << c.nome;
        EXPECT_TRUE(prompter.mensagens[0].texto.startsWith(baseNaoEncontrada + QStringLiteral("\r\r")))
            << c.nome << ": " << prompter.mensagens[0].texto.toStdString();
        EXPECT_EQ(prompter.mensagens[0].icone, Icon::Error) << c.nome;
        EXPECT_FALSE(dm.Conexao().isOpen()) << c.nome;
    }
}

TEST_F(SessionTest, PreviousYearOnDemandWithItsWarning)
{
    {
        // Scoped so this session and its connections are gone before the previous year's file is
        // removed below. ConexaoAnt opens ARQ2023 on its first call and returns the same pointer
        // afterwards.
        Tdm dm = novoTdm();
        dm.abrir();
        db::Connection *ant = dm.ConexaoAnt();
        ASSERT_NE(ant, nullptr);
        EXPECT_EQ(ant->scalar(QStringLiteral("SELECT MEXER FROM CADCLI")).toString(), QStringLiteral("2023"));
        EXPECT_EQ(dm.ConexaoAnt(), ant) << "opened once, kept";
    }

    // With ARQ2023 removed, opening still succeeds, but ConexaoAnt yields nullptr and one Warning
    // box appears. Its title "Atençao" has no tilde and is matched exactly.
    ASSERT_TRUE(QFile::remove(pasta + QStringLiteral("ARQ2023/ORVA2023.FDB")));
    Tdm semAnterior = novoTdm();
    semAnterior.abrir();
    EXPECT_EQ(semAnterior.ConexaoAnt(), nullptr);
    ASSERT_EQ(prompter.mensagens.size(), 1u);
    EXPECT_EQ(prompter.mensagens[0].titulo, QStringLiteral("Atençao"));
    EXPECT_EQ(prompter.mensagens[0].texto,
              QStringLiteral("Não foi encontrada a Base de Dados do ano Anterior ! Alguns relatórios ficarão "
                             "incompletos sem essas informações!"));
    EXPECT_EQ(prompter.mensagens[0].icone, Icon::Warning);
}

TEST_F(SessionTest, PcaspIsOpenedPerUseAndMissingEndsTheProgram)
{
    // comConexaoPCASP opens TCE_PCASP.FDB only for the call and closes it afterwards, which is why
    // the file can then be removed. When the file is missing the callback never runs, one box
    // names TCE_PCASP.FDB and the full path, and SessionEnded is thrown.
    Tdm dm = novoTdm();
    dm.abrir();
    QString uf;
    dm.comConexaoPCASP([&](db::Connection &c) {
        uf = c.scalar(QStringLiteral("SELECT UF FROM ESTADOS_PCASP WHERE UF = ?"), {QStringLiteral("PE")}).toString();
    });
    EXPECT_EQ(uf, QStringLiteral("PE"));
    // Closed after use: the file can be removed (embedded Firebird would hold it otherwise).
    ASSERT_TRUE(QFile::remove(pasta + QStringLiteral("TCE_PCASP.FDB")));
    bool chamou = false;
    EXPECT_THROW(dm.comConexaoPCASP([&](db::Connection &) { chamou = true; }), SessionEnded);
    EXPECT_FALSE(chamou);
    ASSERT_EQ(prompter.mensagens.size(), 1u);
    EXPECT_EQ(prompter.mensagens[0].texto,
              QStringLiteral("Base de Dados do sistema não encontrada TCE_PCASP.FDB!!! O Sistema será finalizado.\r\r"
                             "o arquivo não existe (") +
                  pasta + QStringLiteral("TCE_PCASP.FDB)"));
}

// The year's database that can't be opened: the system's message, then why and where.
TEST_F(SessionTest, TheMessageAtStartSaysWhyAndWhere)
{
    // The first 64 KiB of a valid database serve as a truncated copy. Each case replaces the
    // year's file or leaves none. The cause after "\r\r" tells a missing file apart from an empty,
    // text or truncated one, and those three all read as incomplete or damaged.
    const QString base = pasta + QStringLiteral("ARQ2024/ORVA2024.FDB");
    QFile original(base);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray inicio = original.read(64 * 1024);
    original.close();
    struct Caso {
        const char *nome;
        std::optional<QByteArray> conteudo; // none: no file
        QString causa;
    } casos[] = {
        {"sem arquivo", std::nullopt, QStringLiteral("o arquivo não existe")},
        {"vazio", QByteArray(), QStringLiteral("o arquivo está incompleto ou danificado")},
        {"texto", QByteArray("isto não é um banco de dados\n"), QStringLiteral("o arquivo está incompleto ou danificado")},
        {"truncado", inicio, QStringLiteral("o arquivo está incompleto ou danificado")},
    };
    for (const Caso &c : casos) {
        prompter.mensagens.clear();
        QFile::remove(base);
        if (c.conteudo) {
            QFile f(base);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(*c.conteudo);
        }
        Tdm dm = novoTdm();
        EXPECT_THROW(dm.abrir(), SessionEnded) << c.nome;
        ASSERT_EQ(prompter.mensagens.size(), 1u) << c.nome;
        EXPECT_EQ(prompter.mensagens[0].texto,
                  baseNaoEncontrada + QStringLiteral("\r\r") + c.causa + QStringLiteral(" (") + base + QLatin1Char(')'))
            << c.nome;
    }
}

// A second program on the installation is told at once that the database is in use: never
// "not found" alone, never a wait without end. The first program is this test binary again,
// holding the database open until its standard input closes.
TEST_F(SessionTest, ADatabaseInUseByAnotherProgramIsSaidAtOnce)
{
    // The first program is this binary, found through /proc/self/exe, with TCEPE_TESTE_SEGURA_BASE
    // set. Both processes are given the same FIREBIRD_LOCK folder, the one the session picks for
    // this installation.
    QProcess primeiro;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TCEPE_TESTE_SEGURA_BASE"), pasta + QStringLiteral("ARQ2024/ORVA2024.FDB"));
    // The lock folder the program would use for this installation (an earlier test's is gone).
    const QString travas = pasta + QStringLiteral("ARQ2024/.firebird-lock");
    ASSERT_TRUE(QDir().mkpath(travas));
    env.insert(QStringLiteral("FIREBIRD_LOCK"), travas);
    primeiro.setProcessEnvironment(env);
    primeiro.start(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")), {});
    // Waits with no time limit for the start and for the "aberta" line; if the line is wrong, the
    // child's stderr is printed.
    ASSERT_TRUE(primeiro.waitForStarted(-1));
    ASSERT_TRUE(primeiro.waitForReadyRead(-1));
    ASSERT_EQ(primeiro.readLine().trimmed(), QByteArray("aberta")) << primeiro.readAllStandardError().toStdString();

    Tdm dm = novoTdm();
    // The session must fail at once with the in-use cause and the path, not with the plain
    // not-found text.
    EXPECT_THROW(dm.abrir(), SessionEnded);
    ASSERT_EQ(prompter.mensagens.size(), 1u);
    EXPECT_EQ(prompter.mensagens[0].texto,
              baseNaoEncontrada +
                  QStringLiteral("\r\ro banco de dados está em uso por outro programa; feche-o e tente novamente (") +
                  pasta + QStringLiteral("ARQ2024/ORVA2024.FDB)"));

    // Closing the child's stdin ends its wait. After it exits with code 0 the database is free and
    // a new session opens it.
    primeiro.closeWriteChannel();
    ASSERT_TRUE(primeiro.waitForFinished(-1));
    EXPECT_EQ(primeiro.exitCode(), 0);
    prompter.mensagens.clear();
    Tdm depois = novoTdm();
    EXPECT_NO_THROW(depois.abrir()) << "free again once the first program is gone";
}

TEST(Session, EachInstallationHasItsOwnLockFolder)
{
    // FIREBIRD_LOCK is process-wide, so its value is saved, unset for the test and restored at the
    // end. A "servidor:" path returns empty and sets nothing. A local folder that does not exist
    // returns empty and is not created. An existing folder gets .firebird-lock made inside it,
    // exported and returned. Once the variable is set, a later call returns empty and leaves it
    // unchanged.
    QTemporaryDir dir;
    const QByteArray antes = qgetenv("FIREBIRD_LOCK");
    qunsetenv("FIREBIRD_LOCK");
    EXPECT_EQ(preparaTravasFirebird(QStringLiteral("servidor:/dados/")), QString()) << "a server keeps its own";
    EXPECT_TRUE(qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"));
    EXPECT_EQ(preparaTravasFirebird(dir.path() + QStringLiteral("/ARQ\\")), QString()) << "a folder that is not there";
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/ARQ\\"))) << "is not created";
    EXPECT_TRUE(qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"));
    const QString pasta = preparaTravasFirebird(dir.path() + QLatin1Char('/'));
    EXPECT_EQ(pasta, dir.filePath(QStringLiteral(".firebird-lock")));
    EXPECT_TRUE(QFileInfo(pasta).isDir());
    EXPECT_EQ(qEnvironmentVariable("FIREBIRD_LOCK"), pasta);
    EXPECT_EQ(preparaTravasFirebird(dir.path() + QStringLiteral("/outra/")), QString()) << "one set explicitly is kept";
    if (antes.isNull())
        qunsetenv("FIREBIRD_LOCK");
    else
        qputenv("FIREBIRD_LOCK", antes);
}

// An empty environment gives the built-in default user and password; ISC_USER and ISC_PASSWORD
// each replace their own default.
TEST(ConnectionSettings, HostDefaultsUnlessTheEnvironmentSaysOtherwise)
{
    QProcessEnvironment vazio;
    const auto padrao = connectionSettingsFromEnvironment(vazio);
    EXPECT_EQ(padrao.user, QStringLiteral("FSCORVA8"));
    EXPECT_EQ(padrao.password, QStringLiteral("tulk"));
    QProcessEnvironment env;
    env.insert(QStringLiteral("ISC_USER"), QStringLiteral("CONTADOR"));
    env.insert(QStringLiteral("ISC_PASSWORD"), QStringLiteral("segredo"));
    const auto s = connectionSettingsFromEnvironment(env);
    EXPECT_EQ(s.user, QStringLiteral("CONTADOR"));
    EXPECT_EQ(s.password, QStringLiteral("segredo"));
}

} // namespace
