// Several users on one installation served by the Firebird server. While a run writes its
// files, another user posts a payment and a third holds the entity's row the run updates last:
// the run's files are those of its snapshot (the payment in none of them), its wait for the row
// ends with its message, and the payment is kept. The desktop's session and a register save run
// together with `tcepe-cli export` on the same installation.
#include "ServidorDeTeste.h"

#include "core/Session.h"
#include "core/config/Configuracao.h"
#include "registers/ui/TFrmTecnicoResponsavel.h"
#include "sagres/Layout.h"
#include "support/AmostraCompartilhada.h"
#include "support/ExportacaoSemJanela.h"
#include "support/RecordingPrompter.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace {

using namespace tcepe::testing;
using tcepe::sagres::layoutByNumber;

QString tituloDoArquivo(int numero)
{
    const tcepe::sagres::FileLayout *l = layoutByNumber(numero);
    return l ? l->title : QString();
}

// The run takes its snapshot when it starts. Between its payments file (18) and the payment
// items (19) another user posts a payment of May and a third user updates the entity's row: a
// run that read anything after its start would add the payment to its items' values but not
// list it among its payments.
TEST_F(ServidorTest, WhileARunWritesAnotherUserPostsAPaymentAndAnotherHoldsTheEntity)
{
    const QString amostra = amostraCompartilhada();
    ASSERT_FALSE(amostra.isEmpty());
    const QMap<QString, QByteArray> embarcado = maioEmbarcado(amostra);
    ASSERT_GT(embarcado.size(), 20);

    const QString pasta = amostraNoServidor();
    ASSERT_FALSE(pasta.isEmpty());
    const tcepe::config::Configuracao cfg(pasta);
    tcepe::db::Connection sessao = tcepe::db::Connection::open(base(pasta), credenciais(servidor));
    tcepe::db::Connection caixa = tcepe::db::Connection::open(base(pasta), credenciais(servidor));
    tcepe::db::Connection contador = tcepe::db::Connection::open(base(pasta), credenciais(servidor));

    // A payment of May the run lists (an allocation of an order to a bank account), posted
    // again on the last day of May for the same commitment parcel, as an order of its own.
    const tcepe::db::Value modelo = caixa.scalar(
        QStringLiteral("SELECT FIRST 1 R.ID FROM RATEIO_PAGAMENTO R JOIN DESPES B ON B.PKEMP = R.PKEMP "
                       "JOIN DESDIS C ON C.FICHA = B.FICHA WHERE R.DTLAN >= ? AND R.DTLAN < ? AND R.VALOR > 0 "
                       "AND C.EXTRA = 'N' AND C.EMPRESA = 1 AND COALESCE(R.CHEQN, '') <> 'DESCONTO' "
                       "AND R.ITEM <> 99999 AND NOT EXISTS (SELECT 1 FROM RATEIO_PAGAMENTO X WHERE "
                       "X.PKEMP = R.PKEMP AND X.NUMSUB = R.NUMSUB AND X.DTLAN = ?) ORDER BY R.ID"),
        {QDate(2024, 5, 1), QDate(2024, 5, 31), QDate(2024, 5, 31)});
    ASSERT_FALSE(modelo.isNull()) << "the sample has payments in May";
    const QString pagamentos = QStringLiteral("SELECT COUNT(*) FROM RATEIO_PAGAMENTO");
    const std::int64_t antes = caixa.scalar(pagamentos).intOr();

    AoIniciarArquivo progresso;
    std::unique_ptr<tcepe::db::Transaction> segura;
    progresso.em(tituloDoArquivo(19), [&] {
        tcepe::db::Transaction lancamento(caixa);
        lancamento.execute(QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NEMPG, NUMSUB, CONTA, CHEQN, "
                                          "ITEM, VALOR, DESCO, ANULA, DTLAN, EMPRESA) SELECT (SELECT MAX(ID) + 1 FROM "
                                          "RATEIO_PAGAMENTO), (SELECT MAX(ORDPG) FROM ORDPAG) + (SELECT MAX(ORDPG) FROM "
                                          "RATEIO_PAGAMENTO) + 1, PKEMP, NEMPG, NUMSUB, CONTA, CHEQN, ITEM, VALOR, "
                                          "DESCO, ANULA, ?, EMPRESA FROM RATEIO_PAGAMENTO WHERE ID = ?"),
                           {QDate(2024, 5, 31), modelo});
        lancamento.commit();
        segura = std::make_unique<tcepe::db::Transaction>(contador);
        segura->execute(QStringLiteral("UPDATE TABEMPRESA SET NOME = NOME WHERE EMPRESA = 1"));
    });

    const QString remessa = dir.filePath(QStringLiteral("durante"));
    QDir().mkpath(remessa);
    PrompterSimRegistra prompter;
    tcepe::sagres::ListaStatus status;
    tcepe::sagres::LogErros log(dir.filePath(QStringLiteral("LOG_ERROS.XML")));
    ImpressoraMuda impressora;
    tcepe::sagres::ObservadorExportacao observador;
    tcepe::sagres::Exportacao exportacao{{sessao, cfg, prompter, progresso, log, status, impressora, observador, 2}};
    try {
        exportacao.executa(escolhas(5, remessa));
        ADD_FAILURE() << "the wait for the entity's row did not end the run: " << prompter.todos();
    } catch (const tcepe::sagres::ErroRegistroEmUso &erro) {
        EXPECT_EQ(erro.mensagem,
                  QStringLiteral("Registro em uso por outro usuário: a trava do diário (TRAVADIARIO) da entidade 1 em "
                                 "TABEMPRESA está sendo alterado em outro programa ou estação, e a espera passou de 2 "
                                 "segundos.\rOs arquivos foram gerados, mas o diário não foi travado.\rTente novamente "
                                 "quando o outro usuário concluir."));
    }
    EXPECT_FALSE(progresso.pendentes()) << "the other users came in while the files were written";
    ASSERT_TRUE(segura);
    segura->rollback();

    // The run's files are the first run's of the same sample: the payment is in none of them.
    const QMap<QString, QByteArray> durante = arquivosDaRemessa(remessa);
    EXPECT_EQ(diferencas(durante, embarcado).join(QStringLiteral(", ")).toStdString(), "");
    // Nothing is lost: the payment is there, and the next run lists it with its item.
    EXPECT_EQ(contador.scalar(pagamentos).intOr(), antes + 1);
    EXPECT_TRUE(sessao.scalar(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1")).isNull());

    const QString depois = dir.filePath(QStringLiteral("depois"));
    QDir().mkpath(depois);
    tcepe::sagres::ListaStatus status2;
    tcepe::SemProgresso semProgresso;
    tcepe::sagres::Exportacao seguinte{{sessao, cfg, prompter, semProgresso, log, status2, impressora, observador, 2}};
    const tcepe::sagres::ResultadoExportacao r = seguinte.executa(escolhas(5, depois));
    EXPECT_NE(r.fim, tcepe::sagres::FimExportacao::Interrompida) << prompter.todos();
    const QMap<QString, QByteArray> proxima = arquivosDaRemessa(depois);
    // The payment is a line of its own in Pagamentos.txt (a new date); its item adds to the
    // item of the same parcel and account in ItemPagamento.txt, which has no date.
    const QString prefixo = QStringLiteral("001101052024");
    const QList<QByteArray> pagos = durante.value(prefixo + QStringLiteral("Pagamentos.txt")).split('\n');
    const QList<QByteArray> pagosDepois = proxima.value(prefixo + QStringLiteral("Pagamentos.txt")).split('\n');
    ASSERT_GT(pagos.size(), 2);
    EXPECT_EQ(pagosDepois.size(), pagos.size() + 1);
    for (const QByteArray &l : pagos)
        EXPECT_TRUE(pagosDepois.contains(l)) << l.toStdString();
    const QList<QByteArray> itens = durante.value(prefixo + QStringLiteral("ItemPagamento.txt")).split('\n');
    const QList<QByteArray> itensDepois = proxima.value(prefixo + QStringLiteral("ItemPagamento.txt")).split('\n');
    ASSERT_GT(itens.size(), 2);
    EXPECT_EQ(itensDepois.size(), itens.size());
    qsizetype mudados = 0;
    for (const QByteArray &l : itens)
        mudados += itensDepois.contains(l) ? 0 : 1;
    EXPECT_EQ(mudados, 1);
}

// The desktop's session (`Tdm`) and its register window stay open on the installation while
// `tcepe-cli export` runs as a process; once the command line has written its first file a
// technical officer is saved through the window, then the user lets go of the entity the
// command line waits for. Both succeed; the row is kept and the files are those of the command
// line's snapshot.
TEST_F(ServidorTest, TheDesktopAndTheCommandLineWorkTogetherOnOneInstallation)
{
    const QString amostra = amostraCompartilhada();
    ASSERT_FALSE(amostra.isEmpty());
    const QMap<QString, QByteArray> embarcado = maioEmbarcado(amostra);
    ASSERT_GT(embarcado.size(), 20);

    const QString pasta = amostraNoServidor();
    ASSERT_FALSE(pasta.isEmpty());
    RecordingPrompter prompter;
    tcepe::Tdm dm(tcepe::config::Configuracao(pasta), prompter, credenciais(servidor));
    dm.abrir();
    tcepe::registers::ui::TFrmTecnicoResponsavel janela(dm.Conexao(), prompter);
    janela.show();
    // The desktop's user has the entity open for a change: the command line, which locks the
    // journal in that row last, can't end before the user lets go, so the save below happens
    // while it runs.
    auto entidade = std::make_unique<tcepe::db::Transaction>(dm.Conexao());
    entidade->execute(QStringLiteral("UPDATE TABEMPRESA SET NOME = NOME WHERE EMPRESA = 1"));

    const QString remessa = dir.filePath(QStringLiteral("remessa"));
    QProcess cli;
    cli.setProcessEnvironment(ambiente(servidor));
    cli.start(programaCli(), argsExportacao(pasta, remessa));
    ASSERT_TRUE(cli.waitForStarted(-1)) << cli.errorString().toStdString();
    QByteArray saida;
    while (!saida.contains("Arquivo | Status") && cli.state() != QProcess::NotRunning) {
        cli.waitForReadyRead(-1);
        saida += cli.readAllStandardOutput();
    }

    janela.btnInserir()->click();
    const std::pair<const char *, const char *> campos[] = {
        {"CPF", "52998224725"}, {"NOME", "TECNICO DO SERVIDOR"}, {"EMAIL", "t@s.pe"},
        {"MUNICIPIO", "RECIFE"}, {"ESTADO", "PE"}};
    for (const auto &[coluna, valor] : campos)
        janela.edicao(QString::fromLatin1(coluna))->setText(QString::fromLatin1(valor));
    janela.cbTipo()->setCurrentIndex(janela.cbTipo()->findData(QStringLiteral("1")));
    janela.btnOk()->click();
    for (const Mensagem &m : prompter.mensagens)
        ADD_FAILURE() << "the window said: " << m.texto.toStdString();
    EXPECT_NE(cli.state(), QProcess::NotRunning) << "the command line ended while the entity was held";
    entidade->rollback(); // the user gives the change up

    cli.waitForFinished(-1);
    saida += cli.readAllStandardOutput();
    EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString() << saida.toStdString();

    EXPECT_EQ(diferencas(arquivosDaRemessa(remessa), embarcado).join(QStringLiteral(", ")).toStdString(), "");
    tcepe::db::Connection outra = tcepe::db::Connection::open(base(pasta), credenciais(servidor));
    EXPECT_EQ(outra.scalar(QStringLiteral("SELECT COUNT(*) FROM TCEPI_RESPOSANVEL WHERE CPF = ? AND NOME = ?"),
                           {QStringLiteral("52998224725"), QStringLiteral("TECNICO DO SERVIDOR")})
                  .intOr(),
              1);
    EXPECT_EQ(outra.scalar(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1")).toDate(),
              QDate(2024, 5, 31));
    // The desktop's session goes on: it sees what the command line stored.
    EXPECT_GT(dm.Conexao().scalar(QStringLiteral("SELECT COUNT(*) FROM SAGRES_FORNECEDOR")).intOr(), 0);
}

} // namespace
