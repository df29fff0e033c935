// The sample installation served by a Firebird server: the private server that the test command
// starts (scripts/servidor-firebird-teste.sh, a CTest fixture) answers at TCEPE_SERVIDOR_TESTE.
// `demo create --servidor`, a month's export with its writes to the host, and a report all go
// through it; two users at once: another connection's lock ends the run's bounded wait with its
// message. Without the server these tests fail: they never skip.
#include "core/config/Configuracao.h"
#include "core/db/Database.h"
#include "sagres/Exportacao.h"
#include "support/AmostraCompartilhada.h"
#include "support/ExecutaCli.h"
#include "support/ExportacaoSemJanela.h"
#include "ServidorDeTeste.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

namespace {

using namespace tcepe::testing;

// The same month exported from the same sample through the server and embedded: the same files,
// byte for byte; the run's writes (suppliers sent, the journal lock) land in the database the
// server serves; a report reads it too.
TEST_F(ServidorTest, TheSampleOnTheServerExportsAndReportsAsEmbedded)
{
    const QString pasta = amostraNoServidor();
    ASSERT_FALSE(pasta.isEmpty());
    const tcepe::config::Configuracao cfg(pasta);
    EXPECT_EQ(cfg.CaminhoSistema(QStringLiteral("B")), servidor.endereco + QLatin1Char(':') + pasta + QStringLiteral("/ARQ2024/"));
    EXPECT_EQ(cfg.CaminhoSistema(QStringLiteral("TB")), servidor.endereco + QLatin1Char(':') + pasta + QStringLiteral("/TABDEF/"));
    EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("/TABDEF/VUZUD_FONTE_RECURSO_2015.XML")));

    tcepe::db::Connection c = tcepe::db::Connection::open(base(pasta), credenciais(servidor));
    const QString fornecedores = QStringLiteral("SELECT COUNT(*) FROM SAGRES_FORNECEDOR");
    ASSERT_EQ(c.scalar(fornecedores).intOr(), 0) << "the sample starts without suppliers sent";
    c.close();

    const QString remessaServidor = dir.filePath(QStringLiteral("remessa-servidor"));
    const SaidaCli viaServidor = executaCli(argsExportacao(pasta, remessaServidor), ambiente(servidor));
    ASSERT_EQ(viaServidor.codigo, 0) << viaServidor.err.toStdString() << viaServidor.out.toStdString();

    // Without the password the server refuses the session, and says so.
    QProcessEnvironment semSenha = ambiente(servidor);
    semSenha.insert(QStringLiteral("ISC_PASSWORD"), QStringLiteral("errada"));
    const SaidaCli recusada = executaCli(argsExportacao(pasta, dir.filePath(QStringLiteral("recusada"))), semSenha);
    EXPECT_NE(recusada.codigo, 0);
    EXPECT_TRUE(recusada.err.contains(QStringLiteral("Base de Dados do sistema não encontrada"))) << recusada.err.toStdString();

    const QString embarcada = tcepe::testing::amostraCompartilhada();
    ASSERT_FALSE(embarcada.isEmpty());
    const QString remessaEmbarcada = dir.filePath(QStringLiteral("remessa-embarcada"));
    const SaidaCli semServidor = executaCli(argsExportacao(embarcada, remessaEmbarcada));
    ASSERT_EQ(semServidor.codigo, 0) << semServidor.err.toStdString();

    const QStringList arquivos = QDir(remessaEmbarcada).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    EXPECT_GT(arquivos.size(), 20);
    EXPECT_EQ(QDir(remessaServidor).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name), arquivos);
    for (const QString &nome : arquivos) {
        QFile a(QDir(remessaServidor).filePath(nome)), b(QDir(remessaEmbarcada).filePath(nome));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << nome.toStdString();
        EXPECT_TRUE(a.readAll() == b.readAll()) << nome.toStdString() << " differs between server and embedded";
    }

    c = tcepe::db::Connection::open(base(pasta), credenciais(servidor));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1")).toDate(), QDate(2024, 5, 31));
    EXPECT_GT(c.scalar(fornecedores).intOr(), 0) << "the suppliers sent are kept in the host";
    c.close();

    const QString pdf = dir.filePath(QStringLiteral("anexo-i.pdf"));
    const SaidaCli relatorio = executaCli({QStringLiteral("--home"), pasta, QStringLiteral("report"), QStringLiteral("anexo-i"),
                                           QStringLiteral("--month"), QStringLiteral("05"), QStringLiteral("--pdf"), pdf},
                                          ambiente(servidor));
    EXPECT_EQ(relatorio.codigo, 0) << relatorio.err.toStdString();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5) == "%PDF-");
}

// A server that can't open the databases (here: the wrong password) leaves no ORVA.INI and no
// folder, and the message names the server, the database and what to check.
TEST_F(ServidorTest, ASampleTheServerCannotOpenIsNotAnInstallation)
{
    QProcessEnvironment env = ambiente(servidor);
    env.insert(QStringLiteral("ISC_PASSWORD"), QStringLiteral("errada"));
    const QString pasta = dir.filePath(QStringLiteral("recusada"));
    const SaidaCli s = executaCli({QStringLiteral("demo"), QStringLiteral("create"), pasta, QStringLiteral("--servidor"),
                                   servidor.endereco},
                                  env);
    EXPECT_NE(s.codigo, 0);
    const QString esperado = QStringLiteral("O servidor Firebird %1 não abriu o banco de dados %2/ARQ2023/ORVA2023.FDB: ")
                                 .arg(servidor.endereco, pasta);
    EXPECT_TRUE(s.err.contains(esperado)) << s.err.toStdString();
    EXPECT_TRUE(s.err.contains(QStringLiteral("O ORVA.INI não foi gravado."))) << s.err.toStdString();
    EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("/ORVA.INI")));
    EXPECT_FALSE(QFileInfo::exists(pasta)) << "the databases of a refused sample stay behind";

    const SaidaCli invalido = executaCli({QStringLiteral("demo"), QStringLiteral("create"), dir.filePath(QStringLiteral("x")),
                                          QStringLiteral("--servidor"), QStringLiteral("host:/caminho")},
                                         env);
    EXPECT_NE(invalido.codigo, 0);
    EXPECT_TRUE(invalido.err.contains(QStringLiteral("Servidor inválido: host:/caminho."))) << invalido.err.toStdString();
}

// Two users on the server: another connection holds a row the run must change; the run's wait is
// bounded and ends with the message that names the row; once the other user lets go the same
// run goes through and locks the journal.
TEST_F(ServidorTest, AnotherUsersLockOnTheServerEndsTheWaitWithItsMessage)
{
    const QString pasta = amostraNoServidor();
    ASSERT_FALSE(pasta.isEmpty());
    const tcepe::config::Configuracao cfg(pasta);
    struct Caso {
        const char *nome;
        int referencia;
        const char *bloqueio;
        QString texto;
        bool arquivos; // the files were written before the wait
    } casos[] = {
        {"janeiro", 1, "UPDATE DESDIS SET DT_INSERIR = DT_INSERIR WHERE FICHA = (SELECT MIN(FICHA) FROM DESDIS)",
         QStringLiteral("a data de inserção (DT_INSERIR) de DESDIS, RECDIS, DESCON, VINCODIGO e CONPLA_ORVA está sendo "
                        "alterado em outro programa ou estação, e a espera passou de 2 segundos.\rNada foi alterado e "
                        "nenhum arquivo foi gerado."),
         false},
        {"trava do diário", 5, "UPDATE TABEMPRESA SET NOME = NOME WHERE EMPRESA = 1",
         QStringLiteral("a trava do diário (TRAVADIARIO) da entidade 1 em TABEMPRESA está sendo alterado em outro "
                        "programa ou estação, e a espera passou de 2 segundos.\rOs arquivos foram gerados, mas o diário "
                        "não foi travado."),
         true},
    };
    tcepe::db::Connection sessao = tcepe::db::Connection::open(base(pasta), credenciais(servidor));
    tcepe::db::Connection outroUsuario = tcepe::db::Connection::open(base(pasta), credenciais(servidor));
    PrompterSimRegistra prompter;
    tcepe::SemProgresso progresso;
    tcepe::testing::ImpressoraMuda impressora;
    tcepe::sagres::ObservadorExportacao observador;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString remessa = dir.filePath(QString::fromLatin1(c.nome));
        QDir().mkpath(remessa);
        tcepe::sagres::ListaStatus status;
        tcepe::sagres::LogErros log(dir.filePath(QStringLiteral("LOG_ERROS.XML")));
        tcepe::sagres::Exportacao curta{
            {sessao, cfg, prompter, progresso, log, status, impressora, observador, 2}};

        auto segura = std::make_unique<tcepe::db::Transaction>(outroUsuario);
        segura->execute(QString::fromLatin1(c.bloqueio));
        try {
            curta.executa(escolhas(c.referencia, remessa));
            ADD_FAILURE() << "no wait ended: " << prompter.todos();
        } catch (const tcepe::sagres::ErroRegistroEmUso &erro) {
            EXPECT_EQ(erro.mensagem, QStringLiteral("Registro em uso por outro usuário: ") + c.texto +
                                         QStringLiteral("\rTente novamente quando o outro usuário concluir."));
        }
        EXPECT_EQ(!QDir(remessa).entryList(QDir::Files).isEmpty(), c.arquivos);
        EXPECT_TRUE(sessao.scalar(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1")).isNull());
        segura->rollback();
        segura.reset();
    }

    // The other user let go: the May run goes through on the same session.
    const QString remessa = dir.filePath(QStringLiteral("depois"));
    QDir().mkpath(remessa);
    tcepe::sagres::ListaStatus status;
    tcepe::sagres::LogErros log(dir.filePath(QStringLiteral("LOG_ERROS.XML")));
    tcepe::sagres::Exportacao livre{{sessao, cfg, prompter, progresso, log, status, impressora, observador, 2}};
    const tcepe::sagres::ResultadoExportacao r = livre.executa(escolhas(5, remessa));
    EXPECT_EQ(r.fim, tcepe::sagres::FimExportacao::Sucesso) << prompter.todos();
    EXPECT_EQ(outroUsuario.scalar(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1")).toDate(),
              QDate(2024, 5, 31));
}

} // namespace

namespace {

// A server on Windows: ORVA.INI names the databases as that server sees them
// (`--caminho-servidor D:\ORVA\`). A Linux server opens such a name only as an alias: this
// test's own server gets, in its databases.conf, the Windows names of the sample's databases,
// as a Windows server would have those files. Without them the server refuses, and says which
// database; with them the sample is made, its ORVA.INI says WINDOWS and the month exports.
TEST_F(ServidorTest, ASampleOnAWindowsServerNamesItsDatabasesAsThatServerSeesThem)
{
    ServidorProprio windows(dir.filePath(QStringLiteral("servidor-windows")));
    const QString erroInicio = windows.inicia();
    ASSERT_TRUE(erroInicio.isEmpty()) << erroInicio.toStdString();
    const QString caminho = QStringLiteral("D:\\ORVA\\");
    const auto cria = [&](const QString &pasta) {
        return executaCli({QStringLiteral("demo"), QStringLiteral("create"), pasta, QStringLiteral("--servidor"),
                           windows.dados.endereco, QStringLiteral("--caminho-servidor"), caminho},
                          ambiente(windows.dados));
    };

    // Refused, nothing stays: a folder made by the command goes; a folder that was there keeps
    // only what it had.
    for (const bool existia : {false, true}) {
        SCOPED_TRACE(existia ? "the folder was there" : "a new folder");
        const QString recusada = dir.filePath(existia ? QStringLiteral("existia") : QStringLiteral("nova"));
        const QString anterior = recusada + QStringLiteral("/ARQ2024/ORVA2024.FDB");
        if (existia) {
            QDir().mkpath(recusada + QStringLiteral("/ARQ2024"));
            QFile f(anterior);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("a base anterior");
        }
        const SaidaCli semAlias = cria(recusada);
        EXPECT_NE(semAlias.codigo, 0);
        EXPECT_TRUE(semAlias.err.contains(QStringLiteral("O servidor Firebird %1 não abriu o banco de dados "
                                                         "D:\\ORVA\\ARQ2023\\ORVA2023.FDB: ")
                                              .arg(windows.dados.endereco)))
            << semAlias.err.toStdString();
        EXPECT_TRUE(semAlias.err.contains(QStringLiteral("O ORVA.INI não foi gravado."))) << semAlias.err.toStdString();
        if (!existia) {
            EXPECT_FALSE(QFileInfo::exists(recusada));
            continue;
        }
        QStringList ficou;
        QDirIterator it(recusada, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            ficou << QDir(recusada).relativeFilePath(it.next());
        EXPECT_EQ(ficou, QStringList{QStringLiteral("ARQ2024/ORVA2024.FDB")});
        QFile f(anterior);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("a base anterior"));
    }

    const QString pasta = dir.filePath(QStringLiteral("windows"));
    QFile aliases(windows.pasta() + QStringLiteral("/raiz/databases.conf"));
    ASSERT_TRUE(aliases.open(QIODevice::WriteOnly | QIODevice::Append));
    for (const char *base : {"ARQ2023/ORVA2023.FDB", "ARQ2024/ORVA2024.FDB", "TABDEF/TCE_PCASP.FDB"}) {
        const QString relativo = QString::fromLatin1(base);
        aliases.write((caminho + QString(relativo).replace(QLatin1Char('/'), QLatin1Char('\\')) + QStringLiteral(" = ") +
                       pasta + QLatin1Char('/') + relativo + QLatin1Char('\n'))
                          .toUtf8());
    }
    aliases.close();
    const SaidaCli feita = cria(pasta);
    ASSERT_EQ(feita.codigo, 0) << feita.err.toStdString() << feita.out.toStdString();

    QFile ini(pasta + QStringLiteral("/ORVA.INI"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray texto = ini.readAll();
    for (const QByteArray &linha : {QByteArray("Servidor=") + windows.dados.endereco.toLatin1(),
                                    QByteArray("SO_Servidor=WINDOWS"), QByteArray("Caminho_Base_Dados=D:\\ORVA\\"),
                                    QByteArray("Diretorio_Servidor=") + QFile::encodeName(pasta) + '/'})
        EXPECT_TRUE(texto.contains("\r\n" + linha + "\r\n")) << linha.toStdString() << " in\n" << texto.toStdString();
    const tcepe::config::Configuracao cfg(pasta);
    EXPECT_EQ(cfg.CaminhoSistema(QStringLiteral("B")), windows.dados.endereco + QStringLiteral(":D:\\ORVA\\ARQ2024\\"));
    EXPECT_EQ(cfg.CaminhoSistema(QStringLiteral("TB")), windows.dados.endereco + QStringLiteral(":D:\\ORVA\\TABDEF\\"));

    const QString remessa = dir.filePath(QStringLiteral("remessa-windows"));
    const SaidaCli exportacao = executaCli(argsExportacao(pasta, remessa), ambiente(windows.dados));
    EXPECT_EQ(exportacao.codigo, 0) << exportacao.err.toStdString() << exportacao.out.toStdString();
    EXPECT_GT(arquivosDaRemessa(remessa).size(), 20);
    tcepe::db::Connection c = tcepe::db::Connection::open(windows.dados.endereco + QStringLiteral(":D:\\ORVA\\ARQ2024\\ORVA2024.FDB"),
                                                          credenciais(windows.dados));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1")).toDate(), QDate(2024, 5, 31));
}

} // namespace
