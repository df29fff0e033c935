// The hand-built data of the extra-budget, cash and payment annexes' tests (March 2024 unless
// stated): extra-budget journal accounts, bank accounts with movements of each kind, payment
// orders with cheques, commitments paid in parcels and personnel allocations. Every row is there
// for a rule named beside it.
#pragma once

#include "reports/anexos/AnexosExtra.h"
#include "support/TempDatabase.h"

#include <QProcess>
#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

namespace tcepe::testing {

inline QString cadcliAnexosExtra()
{
    return QStringLiteral(
        "INSERT INTO CADCLI (MEXER, CLNT1, CID, EMPRESA, PREN, PRE, TESN, TES, CONN, CON) VALUES ('2024', "
        "'PREFEITURA MUNICIPAL DE TESTE', 'Recife', 1, 'ANA PREFEITA', 'PREFEITA', 'BRUNO TESOUREIRO', 'TESOUREIRO', "
        "'CARLA CONTADORA', 'CONTADORA CRC-PE 1234');");
}

inline QString dadosAnexosExtra()
{
    return QStringLiteral(
        // Annex IV: the journal accounts of extra-budget allocations (2188101, 2188102); 2111 is a
        // budget allocation's and stays out.
        "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO) VALUES (50, 1, 'S', '2188101');"
        "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO) VALUES (51, 1, 'S', '2188102');"
        "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO) VALUES (52, 1, 'N', '2111');"
        "INSERT INTO CONDIA (BALCO, TITCO, EMPRESA, DATAE, DEBIT, CREDI, IE) VALUES ('2188101', 'CONSIGNACOES INSS', 1, '2024-02-10', 100, 500, 2);"
        "INSERT INTO CONDIA (BALCO, TITCO, EMPRESA, DATAE, DEBIT, CREDI, IE) VALUES ('2188101', 'CONSIGNACOES INSS', 1, '2024-03-05', 0, 300, 2);"
        "INSERT INTO CONDIA (BALCO, TITCO, EMPRESA, DATAE, DEBIT, CREDI, IE) VALUES ('2188101', 'CONSIGNACOES INSS', 1, '2024-03-20', 50, 0, 2);"
        "INSERT INTO CONDIA (BALCO, TITCO, EMPRESA, DATAE, DEBIT, CREDI, IE) VALUES ('2188101', 'CONSIGNACOES INSS', 1, '2024-04-02', 0, 999, 2);"
        "INSERT INTO CONDIA (BALCO, TITCO, EMPRESA, DATAE, DEBIT, CREDI, IE) VALUES ('2188101', 'CONSIGNACOES INSS', 2, '2024-03-05', 0, 7, 2);"
        "INSERT INTO CONDIA (BALCO, TITCO, EMPRESA, DATAE, DEBIT, CREDI, IE) VALUES ('2188102', 'DEPOSITOS DIVERSOS', 1, '2024-03-10', 80, 0, 2);"
        "INSERT INTO CONDIA (BALCO, TITCO, EMPRESA, DATAE, DEBIT, CREDI, IE) VALUES ('2111', 'PESSOAL A PAGAR', 1, '2024-03-10', 0, 1000, 2);"
        // Annex XVII: groups 313 and 321 (one without entity); 411 stays out.
        "INSERT INTO CONDIA (BALCO, TITCO, EMPRESA, DATAE, DEBIT, CREDI, IE) VALUES ('313101', 'RETENCAO ISS', 1, '2024-02-01', 50, 200, 2);"
        "INSERT INTO CONDIA (BALCO, TITCO, EMPRESA, DATAE, DEBIT, CREDI, IE) VALUES ('313101', 'RETENCAO ISS', 1, '2024-03-10', 0, 120, 2);"
        "INSERT INTO CONDIA (BALCO, TITCO, EMPRESA, DATAE, DEBIT, CREDI, IE) VALUES ('313101', 'RETENCAO ISS', 1, '2024-03-15', 30, 0, 2);"
        "INSERT INTO CONDIA (BALCO, TITCO, EMPRESA, DATAE, DEBIT, CREDI, IE) VALUES ('321001', 'OUTROS DEPOSITOS', NULL, '2024-03-02', 0, 10, 2);"
        "INSERT INTO CONDIA (BALCO, TITCO, EMPRESA, DATAE, DEBIT, CREDI, IE) VALUES ('411', 'OUTRA', 1, '2024-03-02', 0, 55, 2);"
        // Banks and accounts; account 9 has no bank (the Termo counts it, Annex XV's rows do not).
        "INSERT INTO BANCOS (BANCO, NOME, SIGLA) VALUES ('001', 'BANCO DO BRASIL', 'BB');"
        "INSERT INTO BANCOS (BANCO, NOME, SIGLA) VALUES ('104', 'CAIXA ECONOMICA', 'CEF');"
        "INSERT INTO DESCON (CONTA, BANCO, RECUR, EMPRESA) VALUES ('1', '001', 'FPM', 1);"
        "INSERT INTO DESCON (CONTA, BANCO, RECUR, EMPRESA) VALUES ('2', '001', 'FUNDEB', 1);"
        "INSERT INTO DESCON (CONTA, BANCO, RECUR, EMPRESA) VALUES ('3', '104', 'PROPRIO', 1);"
        "INSERT INTO DESCON (CONTA, BANCO, RECUR, EMPRESA) VALUES ('9', NULL, 'CAIXA', 1);"
        "INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'PAPELARIA ALFA');"
        "INSERT INTO DESFOR (CODIF, NOME) VALUES (2, 'SERVIDORES MUNICIPAIS');"
        "INSERT INTO ORDPAG (ORDPG, EMPRESA, CODIF, PRODU) VALUES (7001, 1, 1, 'MATERIAL DE EXPEDIENTE');"
        "INSERT INTO ORDPAG (ORDPG, EMPRESA, CODIF, PRODU) VALUES (7002, 1, 2, 'FOLHA DE MARCO');"
        "INSERT INTO ORDPAG (ORDPG, EMPRESA, CODIF, PRODU) VALUES (7003, 1, 2, 'FOLHA DE JANEIRO');"
        // Order 7001 has two cheques: the first (lowest) one's account and number are printed.
        "INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA, CHEQN) VALUES (1, 7001, '1', '000123');"
        "INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA, CHEQN) VALUES (2, 7001, '2', '000999');"
        "INSERT INTO ORDCRE (ORDCRE) VALUES (1);"
        // Cash and bank movements: before March, a cheque, a credit order, a transfer between two
        // accounts, a movement of no kind (balances only), a negative account, after March.
        "INSERT INTO ORDCAI (REG, CONTA, DTLAN, DEBIT, CREDI, NOME) VALUES (1, '1', '2024-01-01', 0, 1000, 'SALDO INICIAL');"
        "INSERT INTO ORDCAI (REG, CONTA, DTLAN, DEBIT, CREDI, NOME) VALUES (2, '2', '2024-02-15', 0, 300, 'DEPOSITO');"
        "INSERT INTO ORDCAI (REG, CONTA, DTLAN, DEBIT, CREDI, NOME, CHEQORD) VALUES (10, '1', '2024-03-05', 50, 0, 'PAGTO OP 7001', 1);"
        "INSERT INTO ORDCAI (REG, CONTA, DTLAN, DEBIT, CREDI, NOME, ORDCRE) VALUES (11, '1', '2024-03-05', 0, 200, 'RECEITA FPM', 1);"
        "INSERT INTO ORDCAI (REG, CONTA, DTLAN, DEBIT, CREDI, NOME, NTRANSF) VALUES (12, '1', '2024-03-08', 30, 0, 'TRANSF P/ FUNDEB', 5);"
        "INSERT INTO ORDCAI (REG, CONTA, DTLAN, DEBIT, CREDI, NOME, NTRANSF) VALUES (13, '2', '2024-03-08', 0, 30, 'TRANSF DO FPM', 5);"
        "INSERT INTO ORDCAI (REG, CONTA, DTLAN, DEBIT, CREDI, NOME) VALUES (14, '1', '2024-03-09', 0, 999, 'SEM TIPO');"
        "INSERT INTO ORDCAI (REG, CONTA, DTLAN, DEBIT, CREDI, NOME) VALUES (15, '3', '2024-03-31', 2000, 0, 'TARIFAS');"
        "INSERT INTO ORDCAI (REG, CONTA, DTLAN, DEBIT, CREDI, NOME) VALUES (16, '9', '2024-03-10', 0, 40, 'CAIXA');"
        "INSERT INTO ORDCAI (REG, CONTA, DTLAN, DEBIT, CREDI, NOME, ORDCRE) VALUES (17, '1', '2024-04-02', 0, 5, 'ABRIL', 1);"
        // Allocations: 60 other expenditure; 61 and 62 personnel of two organs; organ 003 has none.
        "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CATEC, PROJATIV, PODER, ORGAO) VALUES (60, 1, 'N', '3.3.90.30', '2001', '02', '001');"
        "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CATEC, PROJATIV, PODER, ORGAO) VALUES (61, 1, 'N', '3.1.90.11', '2002', '02', '002');"
        "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CATEC, PROJATIV, PODER, ORGAO) VALUES (62, 1, 'N', '3.1.90.13', '2003', '02', '001');"
        "INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('02', '001', 'SECRETARIA DE ADMINISTRACAO');"
        "INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('02', '002', 'SECRETARIA DE SAUDE');"
        "INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('02', '003', 'SECRETARIA SEM PESSOAL');"
        // Commitments: 15 (material, paid by order 7001), 16 (January payroll, paid in January),
        // 17 (March payroll, paid in two parcels on one day), 18 (February, paid in March), 19 (April).
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM, VAPAG, DTPAG, DOCUM, VENCI, PROC) "
        "VALUES (1, 15, 60, 1, '2024-03-01', 100, 0, 50, '2024-03-05', 'NF 55', '2024-03-04', 'P-1');"
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM, VAPAG, DTPAG, DOCUM, VENCI, PROC) "
        "VALUES (2, 16, 61, 2, '2024-01-10', 1000, 0, 1000, '2024-01-31', 'FOLHA JAN', '2024-01-31', 'P-2');"
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM, DOCUM, VENCI, PROC) "
        "VALUES (3, 17, 61, 2, '2024-03-05', 1200, 2, 'FOLHA MAR', '2024-03-05', 'P-3');"
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM, VAPAG, DTPAG) VALUES (4, 18, 62, 2, '2024-02-05', 300, 0, 300, '2024-03-20');"
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM) VALUES (5, 19, 61, 2, '2024-04-05', 999, 0);"
        "INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (3, 1, '2024-03-05', 600);"
        "INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (3, 2, '2024-03-05', 400);"
        // The payment allocations behind VIEWVAPAG_ORDPG.
        "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, VALOR, DTLAN, EMPRESA) VALUES (1, 7001, 1, 0, 50, '2024-03-05', 1);"
        "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, VALOR, DTLAN, EMPRESA) VALUES (2, 7002, 3, 1, 600, '2024-03-05', 1);"
        "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, VALOR, DTLAN, EMPRESA) VALUES (3, 7002, 3, 2, 400, '2024-03-05', 1);"
        "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, VALOR, DTLAN, EMPRESA) VALUES (4, 7003, 2, 0, 1000, '2024-01-31', 1);");
}

// One database for a test suite: the host schema, CADCLI and the data above.
struct BaseAnexosExtra {
    TempDatabase banco;
    BaseAnexosExtra()
    {
        banco.runFile(QStringLiteral("host/schema.sql"));
        banco.run(cadcliAnexosExtra());
        banco.run(dadosAnexosExtra());
    }
    // `calcula(tx, p)` over a read-only snapshot.
    template <class F>
    auto calcula(F funcao, const reports::ParametrosExtra &p)
    {
        db::Transaction tx(banco.connection(), db::TransactionOptions::snapshotReadOnly());
        return funcao(tx, p);
    }
    reports::ClienteExtra cliente()
    {
        db::Transaction tx(banco.connection(), db::TransactionOptions::snapshotReadOnly());
        return reports::clienteExtra(tx.query(QStringLiteral("SELECT * FROM CADCLI")).front());
    }
};

inline reports::ParametrosExtra parametrosExtra(const reports::Periodo &periodo, std::optional<int> entidade = std::nullopt, int variante = 0)
{
    return {periodo, entidade, QDate(2024, 4, 2), variante};
}

inline QString textoDoPdfExtra(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral(TCEPE_PDFTOTEXT), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        ADD_FAILURE() << "pdftotext falhou";
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A suite sharing one hand-built installation, made before its first test and removed after its
// last: `class MinhaSuite : public SuiteAnexosExtra {};`.
class SuiteAnexosExtra : public ::testing::Test {
protected:
    static void SetUpTestSuite() { base_ = new BaseAnexosExtra; }
    static void TearDownTestSuite()
    {
        delete base_;
        base_ = nullptr;
    }
    static inline BaseAnexosExtra *base_ = nullptr;
};

} // namespace tcepe::testing
