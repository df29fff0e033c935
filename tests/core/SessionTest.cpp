#include "core/Session.h"
#include "support/InstalacaoMinima.h"
#include "support/RecordingPrompter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace tcepe;
using tcepe::testing::RecordingPrompter;

namespace {

const QString baseNaoEncontrada = QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado.");

class SessionTest : public ::testing::Test {
protected:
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
        pasta = dir.path() + QStringLiteral("/");
        for (const QString &rel : {QStringLiteral("ARQ2024/ORVA2024.FDB"), QStringLiteral("ARQ2023/ORVA2023.FDB"),
                                   QStringLiteral("TCE_PCASP.FDB")}) {
            QDir().mkpath(QFileInfo(pasta + rel).path());
            ASSERT_TRUE(QFile::copy(modelo->filePath(rel), pasta + rel));
        }
        escreveIni(QStringLiteral("[ORVA]\r\nano=2024\r\nCaminho_Base_Dados=%1\r\n").arg(pasta).toUtf8());
    }
    void escreveIni(const QByteArray &conteudo)
    {
        QFile f(pasta + QStringLiteral("ORVA.INI"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
    }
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
    EXPECT_EQ(dm.nomeBase(), pasta + QStringLiteral("ARQ2024\\ORVA2024.FDB").replace(QLatin1Char('\\'), QLatin1Char('/')));
    EXPECT_TRUE(prompter.mensagens.empty());
}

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
        EXPECT_EQ(prompter.mensagens[0].texto, baseNaoEncontrada) << c.nome;
        EXPECT_EQ(prompter.mensagens[0].icone, Icon::Error) << c.nome;
        EXPECT_FALSE(dm.Conexao().isOpen()) << c.nome;
    }
}

TEST_F(SessionTest, PreviousYearOnDemandWithItsWarning)
{
    {
        Tdm dm = novoTdm();
        dm.abrir();
        db::Connection *ant = dm.ConexaoAnt();
        ASSERT_NE(ant, nullptr);
        EXPECT_EQ(ant->scalar(QStringLiteral("SELECT MEXER FROM CADCLI")).toString(), QStringLiteral("2023"));
        EXPECT_EQ(dm.ConexaoAnt(), ant) << "opened once, kept";
    }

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
              QStringLiteral("Base de Dados do sistema não encontrada TCE_PCASP.FDB!!! O Sistema será finalizado."));
}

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
