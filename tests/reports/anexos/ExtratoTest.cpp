// The bank statement on a small hand-built database: the procedure's arguments from the window's
// choices (table of cases), the accounts chosen, the running balance, "Saldo Atual" and the
// totals, the cash accounts and deduction entries left out, the order column, the lookups'
// bound searches, the pages read back with and without a new page per account, and the CLI.
#include "reports/anexos/Extrato.h"
#include "reports/engine/Formato.h"
#include "reports/engine/PageModel.h"
#include "reports/engine/Painter.h"

#include "support/ExecutaCli.h"
#include "support/InstalacaoMinima.h"
#include "support/TempDatabase.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using namespace tcepe::reports;
using tcepe::testing::TempDatabase;

// Runs pdftotext with -layout and "-" as output, so the text arrives on stdout with columns kept
// apart by spaces and pages separated by form feeds, which the page count and the \s+ patterns
// rely on. A start failure or non-zero exit only adds a failure; whatever was read, possibly
// nothing, is still returned.
QString textoDoPdfExtrato(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral(TCEPE_PDFTOTEXT), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        ADD_FAILURE() << "pdftotext falhou";
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Accounts: 100 and 150 of bank 001, 200 a cash account (3111...) of bank 001, 300 of bank 104.
const char *const kMovimento =
    "INSERT INTO CADCLI (MEXER, CLNT1, EMPRESA) VALUES ('2024', 'PREFEITURA MUNICIPAL DE TESTE', 1);"
    "INSERT INTO BANCOS (BANCO, NOME) VALUES ('001', 'BANCO DO BRASIL');"
    "INSERT INTO BANCOS (BANCO, NOME) VALUES ('104', 'CAIXA ECONOMICA');"
    "INSERT INTO CONPLA (BALCO, TITCO) VALUES ('311201', 'BANCOS CONTA MOVIMENTO');"
    "INSERT INTO CONPLA (BALCO, TITCO) VALUES ('311101', 'CAIXA');"
    "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, BALCO, RECUR, TIPO, VINGRUPO, VINCODIGO) VALUES ('100', '001', '1234-5', '311201', 'RECURSOS PROPRIOS', 'FO', '001', '010');"
    "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, BALCO, RECUR, TIPO, VINGRUPO, VINCODIGO) VALUES ('150', '001', '1234-5', '311201', 'FUNDEB 60', 'FM', '0A2', '020');"
    "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, BALCO, RECUR, TIPO) VALUES ('200', '001', '0001', '311101', 'TESOURARIA', 'EI');"
    "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, BALCO, RECUR, TIPO) VALUES ('300', '104', '0999', '311201', 'CONVENIO SAUDE', 'EF');"
    "INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA, CHEQN) VALUES (1, 77, '100', '000123');"
    "INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA, CHEQN) VALUES (2, 77, '100', 'DESCONTO');"
    // Account 100: 1.000,00 before March, then a receipt, a payment, its deduction and a transfer.
    "INSERT INTO ORDCAI (REG, CONTA, DTLAN, DEBIT, CREDI, NOME) VALUES (1, '100', '2024-02-10', 0, 1000, 'SALDO');"
    "INSERT INTO ORDCAI (REG, CONTA, DTLAN, DEBIT, CREDI, NOME, ORDCRE) VALUES (2, '100', '2024-03-05', 0, 500, 'RECEITA', 12);"
    "INSERT INTO ORDCAI (REG, CONTA, DTLAN, DEBIT, CREDI, NOME, CHEQORD) VALUES (3, '100', '2024-03-10', 300, 0, 'PAGAMENTO', 1);"
    "INSERT INTO ORDCAI (REG, CONTA, DTLAN, DEBIT, CREDI, NOME, CHEQORD) VALUES (4, '100', '2024-03-10', 0, 30, 'RETENCAO', 2);"
    "INSERT INTO ORDCAI (REG, CONTA, DTLAN, DEBIT, CREDI, NOME, NTRANSF) VALUES (5, '100', '2024-03-20', 100, 0, 'TRANSFERENCIA', 5);"
    "INSERT INTO ORDCAI (REG, CONTA, DTLAN, DEBIT, CREDI, NOME) VALUES (6, '100', '2024-04-02', 999, 0, 'DEPOIS');"
    "INSERT INTO ORDCAI (REG, CONTA, DTLAN, DEBIT, CREDI, NOME) VALUES (7, '200', '2024-03-11', 0, 40, 'CAIXA');"
    "INSERT INTO ORDCAI (REG, CONTA, DTLAN, DEBIT, CREDI, NOME) VALUES (8, '300', '2024-03-12', 0, 60, 'CONVENIO');";

// One TempDatabase for the whole suite, built before its first test; tests only read it through
// snapshot read-only transactions, so their order does not matter.
class ExtratoBase : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The schema must run before kMovimento, whose inserts need its tables.
        banco_ = new TempDatabase;
        banco_->runFile(QStringLiteral("host/schema.sql"));
        banco_->run(QString::fromUtf8(kMovimento));
    }
    static void TearDownTestSuite()
    {
        delete banco_;
        banco_ = nullptr;
    }
    // March 2024 with every other choice left at its default, which selects every account with an
    // entry in the period.
    static ParametrosExtrato marco()
    {
        ParametrosExtrato p;
        p.inicio = QDate(2024, 3, 1);
        p.fim = QDate(2024, 3, 31);
        return p;
    }
    // Each call opens its own snapshot read-only transaction, which ends when the result is
    // returned.
    static Extrato calcula(const ParametrosExtrato &p)
    {
        tcepe::db::Transaction tx(banco_->connection(), tcepe::db::TransactionOptions::snapshotReadOnly());
        return calculaExtrato(tx, p);
    }
    static TempDatabase *banco_;
};
TempDatabase *ExtratoBase::banco_ = nullptr;

// The account numbers in the order calculaExtrato gives them.
QStringList contas(const Extrato &e)
{
    QStringList l;
    for (const ContaExtrato &c : e.contas)
        l << c.conta;
    return l;
}

// The account is trimmed (" 100 " gives "100") and a blank one becomes "%"; when the bank is
// chosen the account becomes "%" whatever was typed. The bank argument is the typed bank only when
// porBanco is set and the bank is not empty, otherwise "%", so the first case's "001" is ignored.
TEST(ExtratoArgumentos, AccountAndBankArgumentsFollowTheChoice)
{
    const struct {
        const char *caso;
        bool porBanco;
        const char *conta;
        const char *banco;
        const char *argConta;
        const char *argBanco;
    } casos[] = {
        {"one account", false, " 100 ", "001", "100", "%"},
        {"account chosen, edit blank: every account", false, "  ", "", "%", "%"},
        {"bank chosen: the account is ignored", true, "100", "001", "%", "001"},
        {"bank chosen, edit empty", true, "100", "", "%", "%"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        ParametrosExtrato p;
        p.porBanco = c.porBanco;
        p.conta = QString::fromLatin1(c.conta);
        p.banco = QString::fromLatin1(c.banco);
        EXPECT_EQ(p.argumentoConta(), QString::fromLatin1(c.argConta));
        EXPECT_EQ(p.argumentoBanco(), QString::fromLatin1(c.argBanco));
    }
}

// Bank 001 with account 300 typed yields 100 and 200: the account is ignored and 150 has no entry.
// semCaixa drops 200, whose BALCO is 311101, the cash code.
TEST_F(ExtratoBase, AccountsChosenByTheChoices)
{
    const auto com = [](auto muda) {
        ParametrosExtrato p = marco();
        muda(p);
        return contas(calcula(p));
    };
    EXPECT_EQ(com([](ParametrosExtrato &) {}), (QStringList{"100", "200", "300"})); // 150 has no entry
    EXPECT_EQ(com([](ParametrosExtrato &p) { p.conta = QStringLiteral("300"); }), QStringList{"300"});
    EXPECT_EQ(com([](ParametrosExtrato &p) {
                  p.porBanco = true;
                  p.banco = QStringLiteral("001");
                  p.conta = QStringLiteral("300");
              }),
              (QStringList{"100", "200"}));
    // The cash account is left out even when typed.
    EXPECT_EQ(com([](ParametrosExtrato &p) { p.semCaixa = true; }), (QStringList{"100", "300"}));
    EXPECT_EQ(com([](ParametrosExtrato &p) {
                  p.semCaixa = true;
                  p.conta = QStringLiteral("200");
              }),
              QStringList{});
    // A quote in the typed account is a value, never SQL.
    EXPECT_EQ(com([](ParametrosExtrato &p) { p.conta = QStringLiteral("1' OR '1'='1"); }), QStringList{});
}

// Account 100 traced: the February credit gives a previous balance of 1.000,00; March adds 500
// (1.500), takes 300 (1.200), adds the 30 deduction (1.230) and takes the 100 transfer (1.130);
// the April entry is outside the period. Debits 300+100=400, credits 500+30=530, and
// 1000+530-400=1.130. The order column is OC from ORDCRE, OP from the cheque's ORDPG, TR from
// NTRANSF, each padded to five digits; the cheque column is CHEQN.
TEST_F(ExtratoBase, RunningBalanceTotalsAndSaldoAtual)
{
    ParametrosExtrato p = marco();
    p.conta = QStringLiteral("100");
    const Extrato e = calcula(p);
    ASSERT_EQ(e.contas.size(), 1u);
    const ContaExtrato &c = e.contas[0];
    EXPECT_EQ(c.banco, QStringLiteral("001"));
    EXPECT_EQ(c.bancoNome, QStringLiteral("BANCO DO BRASIL"));
    EXPECT_EQ(c.agencia, QStringLiteral("1234-5"));
    EXPECT_EQ(c.titulo, QStringLiteral("BANCOS CONTA MOVIMENTO"));
    EXPECT_EQ(formataValor(c.saldoAnterior), QStringLiteral("1.000,00"));
    const struct {
        qint64 nlanc;
        const char *ordem;
        const char *cheque;
        const char *saldo;
    } esperado[] = {{2, "OC 00012", "", "1.500,00"},
                    {3, "OP 00077", "000123", "1.200,00"},
                    {4, "OP 00077", "DESCONTO", "1.230,00"},
                    {5, "TR 00005", "", "1.130,00"}};
    ASSERT_EQ(c.lancamentos.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(c.lancamentos[i].nlanc, esperado[i].nlanc);
        EXPECT_EQ(c.lancamentos[i].ordem, QString::fromLatin1(esperado[i].ordem));
        EXPECT_EQ(c.lancamentos[i].cheque, QString::fromLatin1(esperado[i].cheque));
        EXPECT_EQ(formataValor(c.lancamentos[i].saldo), QString::fromLatin1(esperado[i].saldo));
    }
    EXPECT_EQ(formataValor(c.debito), QStringLiteral("400,00"));
    EXPECT_EQ(formataValor(c.credito), QStringLiteral("530,00"));
    EXPECT_EQ(formataValor(c.saldoAtual), QStringLiteral("1.130,00"));

    // Without the deduction entries: the entry is hidden, the balance still counts it.
    p.semDescontos = true;
    const Extrato s = calcula(p);
    ASSERT_EQ(s.contas.at(0).lancamentos.size(), 3u);
    EXPECT_EQ(formataValor(s.contas[0].credito), QStringLiteral("500,00"));
    EXPECT_EQ(formataValor(s.contas[0].saldoAtual), QStringLiteral("1.130,00"));

    // The grand totals over every account.
    const Extrato todas = calcula(marco());
    EXPECT_EQ(formataValor(todas.debito), QStringLiteral("400,00"));
    EXPECT_EQ(formataValor(todas.credito), QStringLiteral("630,00"));
}

// One PDF path is overwritten on each pass. With a new page per account the three accounts of
// March give three pages, otherwise all fit on one; SkipEmptyParts drops the empty piece after the
// last form feed.
TEST_F(ExtratoBase, PagesWithAndWithoutANewPagePerAccount)
{
    const DadosCliente cliente = dadosDoCliente(banco_->connection().query(QStringLiteral("SELECT * FROM CADCLI")).front());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("extrato.pdf"));
    for (const bool novaPagina : {false, true}) {
        SCOPED_TRACE(novaPagina);
        ParametrosExtrato p = marco();
        p.novaPagina = novaPagina;
        const Extrato e = calcula(p);
        savePdf(buildPageModel(relatorioExtrato(e, molduraExtrato(cliente, p, brasaoPadrao()))), pdf);
        const QString t = textoDoPdfExtrato(pdf);
        EXPECT_EQ(t.split(QLatin1Char('\f'), Qt::SkipEmptyParts).size(), novaPagina ? 3 : 1);
        for (const char *s : {"ESTADO DE PERNAMBUCO", "TRIBUNAL DE CONTAS", "PREFEITURA MUNICIPAL DE TESTE", "EXTRATO DE CONTAS CORRENTES",
                              "Periodo de 01/03/2024 ate 31/03/2024", "Banco: 001 BANCO DO BRASIL", "Agência: 1234-5",
                              "Conta: 100 - BANCOS CONTA MOVIMENTO", "NLanc", "Histórico", "OC 00012", "TR 00005"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
        // The dots of the leaders are escaped, and \s+ takes whatever spacing the layout puts
        // between label and value.
        EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Saldo Anterior \\. \\. \\.\\s+1\\.000,00")))) << t.toStdString();
        EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Total \\. \\.\\s+400,00\\s+530,00"))));
        EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Saldo Atual \\. \\. \\.\\s+1\\.130,00"))));
        EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Total Geral \\. \\.\\s+400,00\\s+630,00"))));
    }
}

// Each search must carry its values as parameters, so its SQL text may hold no quote; the query
// runs with those parameters and each CONTA is trimmed before comparing.
TEST_F(ExtratoBase, AccountSearchesAreBound)
{
    const auto busca = [](const FiltroContas &f) {
        const ConsultaSql c = consultaContas(f);
        EXPECT_FALSE(c.sql.contains(QLatin1Char('\''))) << c.sql.toStdString(); // values are parameters
        QStringList l;
        for (const tcepe::db::Row &r : banco_->connection().query(c.sql, c.params))
            l << r["CONTA"].toString().trimmed();
        return l;
    };
    // Sets one field chosen by index: 0 account, 1 resource, 2 bank, 3 accounting code, 4 none
    // (only the kinds), 5 link group, 6 link code.
    const auto f = [](int campo, const QString &texto, QStringList tipos = {}) {
        FiltroContas r;
        QString *campos[] = {&r.conta, &r.recurso, &r.banco, &r.balco, nullptr, &r.grupoVinculo, &r.codigoVinculo};
        if (campos[campo])
            *campos[campo] = texto;
        r.tipos = std::move(tipos);
        return r;
    };
    // With nothing typed the order is by resource name: CONVENIO SAUDE, FUNDEB 60, RECURSOS
    // PROPRIOS, TESOURARIA. "1;5" needs both parts, so 100 fails on the 5. Kinds FO and EF give
    // 100 and 300, again by resource. "0 2" matches group 0A2. "01" matches 100's link code 010,
    // not 150's 020.
    const struct {
        const char *caso;
        FiltroContas filtro;
        QStringList esperado;
    } casos[] = {
        {"nothing typed: every account, by resource", FiltroContas{}, {"300", "150", "100", "200"}},
        {"account begins with 1 and contains 5", f(0, QStringLiteral("1;5")), {"150"}},
        {"resource in any case", f(1, QStringLiteral("fundeb")), {"150"}},
        {"bank", f(2, QStringLiteral("104")), {"300"}},
        {"accounting code begins with", f(3, QStringLiteral("3111")), {"200"}},
        {"kinds joined by OR", f(4, {}, {QStringLiteral("FO"), QStringLiteral("EF")}), {"300", "100"}},
        {"a blank in the group is any one character", f(5, QStringLiteral("0 2")), {"150"}},
        {"link code", f(6, QStringLiteral("01")), {"100"}},
        {"a quote is a value", f(0, QStringLiteral("1' OR '1'='1")), {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(busca(c.filtro), c.esperado);
    }
    // Both checks look up the exact value, so the quoted text names no account.
    EXPECT_TRUE(contaExiste(banco_->connection(), QStringLiteral("100")));
    EXPECT_FALSE(contaExiste(banco_->connection(), QStringLiteral("100' OR 'A'='A")));
    EXPECT_TRUE(bancoExiste(banco_->connection(), QStringLiteral("104")));
    EXPECT_FALSE(bancoExiste(banco_->connection(), QStringLiteral("999")));
}

// The minimal installation already has its CADCLI row, so every statement of kMovimento but that
// insert is run one at a time, split on ';', which works because no value holds one.
TEST(CliExtrato, PrintsTheMonthAndRefusesMissingDatesAndEmptyPeriods)
{
    QTemporaryDir pasta;
    tcepe::testing::criaInstalacaoMinima(pasta.path());
    {
        tcepe::db::Connection c = tcepe::db::Connection::open(pasta.filePath(QStringLiteral("ARQ2024/ORVA2024.FDB")));
        for (const QString &s : QString::fromUtf8(kMovimento).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!s.contains(QLatin1String("CADCLI")))
                c.execute(s);
        c.close();
    }
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("extrato.xlsx"));
    const auto cli = [&](const QStringList &args) {
        return tcepe::testing::executaCli(QStringList{QStringLiteral("--home"), pasta.path(), QStringLiteral("report"), QStringLiteral("extrato")} + args);
    };
    // The month of account 100 written to XLSX must exit with 0.
    const auto ok = cli({QStringLiteral("--from"), QStringLiteral("01/03/2024"), QStringLiteral("--to"), QStringLiteral("31/03/2024"),
                         QStringLiteral("--conta"), QStringLiteral("100"), QStringLiteral("--xlsx"), xlsx});
    EXPECT_EQ(ok.codigo, 0) << ok.err.toStdString();
    // A missing start or end date must give its message on either stream; June has no movement and
    // must give the empty-period message.
    const auto semInicio = cli({QStringLiteral("--to"), QStringLiteral("31/03/2024"), QStringLiteral("--xlsx"), xlsx});
    EXPECT_NE(semInicio.codigo, 0);
    EXPECT_TRUE((semInicio.err + semInicio.out).contains(kEntreDataInicial)) << semInicio.err.toStdString();
    const auto semFim = cli({QStringLiteral("--from"), QStringLiteral("01/03/2024"), QStringLiteral("--xlsx"), xlsx});
    EXPECT_TRUE((semFim.err + semFim.out).contains(kEntreDataFinal));
    const auto vazio = cli({QStringLiteral("--from"), QStringLiteral("01/06/2024"), QStringLiteral("--to"), QStringLiteral("30/06/2024"),
                            QStringLiteral("--xlsx"), xlsx});
    EXPECT_TRUE((vazio.err + vazio.out).contains(kSemMovimentoExtrato)) << vazio.out.toStdString();
}

} // namespace
