// A server that goes away in the middle of a run: the test stops its own private server (the
// others' stays up) when the run starts a file after the suppliers' file has stored its
// suppliers. The run ends with a message that names the file and the lost server; the
// remittance folder holds no file of the run; the host keeps only what the run commits before
// its files (the bank accounts' CLASSPI).
#include "ServidorDeTeste.h"

#include "core/Erros.h"
#include "core/config/Configuracao.h"
#include "sagres/Layout.h"
#include "support/ExportacaoSemJanela.h"
#include "support/TravasFirebird.h"

namespace {

using namespace tcepe::testing;

// What the run stores in the host only once every file is whole, and the journal lock.
QStringList guardadoNoHost(tcepe::db::Connection &c)
{
    QStringList r;
    for (const char *sql :
         {"SELECT COUNT(*) FROM SAGRES_FORNECEDOR",
          "SELECT COUNT(*) || ':' || COALESCE(SUM(SALDO_FINAL), 0) FROM VUZUD_SALDO_CC",
          "SELECT COALESCE(CAST(TRAVADIARIO AS VARCHAR(20)), '-') FROM TABEMPRESA WHERE EMPRESA = 1"})
        r << c.scalar(QString::fromLatin1(sql)).toString();
    return r;
}

TEST_F(ServidorTest, AServerThatGoesAwayEndsTheRunWithItsMessageAndNoFile)
{
    ServidorProprio proprio(dir.filePath(QStringLiteral("servidor-proprio")));
    const QString erroInicio = proprio.inicia();
    ASSERT_TRUE(erroInicio.isEmpty()) << erroInicio.toStdString();
    qputenv("ISC_PASSWORD", proprio.dados.senha.toUtf8());
    const QString pasta = amostraNoServidor(proprio.dados, QStringLiteral("cai"));
    ASSERT_FALSE(pasta.isEmpty());
    const tcepe::config::Configuracao cfg(pasta);
    tcepe::db::Connection sessao = tcepe::db::Connection::open(base(proprio.dados, pasta), credenciais(proprio.dados));
    const QStringList antes = guardadoNoHost(sessao);

    const tcepe::sagres::FileLayout *saldos = tcepe::sagres::layoutByNumber(45);
    ASSERT_NE(saldos, nullptr);
    AoIniciarArquivo progresso;
    progresso.em(saldos->title, [&] { proprio.para(); });

    const QString remessa = dir.filePath(QStringLiteral("remessa"));
    QDir().mkpath(remessa);
    PrompterSimRegistra prompter;
    tcepe::sagres::ListaStatus status;
    tcepe::sagres::LogErros log(dir.filePath(QStringLiteral("LOG_ERROS.XML")));
    ImpressoraMuda impressora;
    tcepe::sagres::ObservadorExportacao observador;
    std::exception_ptr erro;
    {
        tcepe::sagres::Exportacao exportacao{{sessao, cfg, prompter, progresso, log, status, impressora, observador, 2}};
        try {
            const tcepe::sagres::ResultadoExportacao r = exportacao.executa(escolhas(5, remessa));
            ADD_FAILURE() << "the run ended as " << int(r.fim) << " without its server: " << prompter.todos();
        } catch (...) {
            erro = std::current_exception();
        }
    }
    EXPECT_FALSE(progresso.pendentes()) << "the server was stopped while the files were written";
    ASSERT_TRUE(erro);
    const std::optional<tcepe::ErroDescrito> descrito = tcepe::descreveErro(erro);
    ASSERT_TRUE(descrito);
    const tcepe::MensagemErro m = tcepe::classificaErro(*descrito);
    // The file being written, then the host's text for a connection that stopped answering.
    EXPECT_EQ(m.texto, QStringLiteral("ao gerar SaldosContasContabeis.txt: Erro Lendo dados da Conexão. Contate o "
                                      "Adminstrador da Rede"));
    for (const QString &texto : prompter.textos)
        EXPECT_FALSE(texto.contains(QStringLiteral("Sucesso"))) << texto.toStdString();

    // No file of the run under its name, and no working folder left.
    EXPECT_EQ(QDir(remessa).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());

    // The host as the run found it: the database file opened by this process's engine.
    sessao = tcepe::db::Connection();
    tcepe::db::Connection arquivo = tcepe::db::Connection::open(pasta + QStringLiteral("/ARQ2024/ORVA2024.FDB"),
                                                                credenciais(proprio.dados));
    EXPECT_EQ(guardadoNoHost(arquivo), antes);
}

} // namespace
