// A small hand-built database for the expenditure annexes, month 3 of 2024: two units, three
// budget allocations (one opened by a special credit) and an extra-budget one; alterations before,
// in and after the month; commitments, an annulment, a reserve ('RD') and a commitment sharing its
// number, parcels; the budget law. The comments give the amounts each rule expects.
#pragma once

#include "reports/anexos/QuadroDespesa.h"

#include "support/TempDatabase.h"

#include "core/Decimal.h"

#include <gtest/gtest.h>

namespace tcepe::testing {

inline Decimal r$(const char *texto)
{
    return *Decimal::parse(QString::fromLatin1(texto));
}

inline void criaBaseDespesa(TempDatabase &b)
{
    b.runFile(QStringLiteral("host/schema.sql"));
    b.run(QStringLiteral(
        "INSERT INTO CADCLI (MEXER, CLNT1, CID, EMPRESA, PREN, PRE, TESN, TES, CONN, CON) VALUES ('2024', "
        "'PREFEITURA MUNICIPAL DE TESTE', 'TESTELÂNDIA', 1, 'ANA PREFEITA', 'PREFEITA', 'BRUNO TESOUREIRO', 'TESOUREIRO', "
        "'CARLA CONTADORA', 'CONTADORA CRC-PE 1234');"
        "INSERT INTO TABPODER (PODER, NOME) VALUES ('02', 'PODER EXECUTIVO');"
        "INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('02', '001', 'SECRETARIA DE SAÚDE');"
        "INSERT INTO TABUNIDADE (CODLO, NOME) VALUES ('02001', 'FUNDO MUNICIPAL DE SAÚDE');"
        "INSERT INTO TABUNIDADE (CODLO, NOME) VALUES ('02002', 'HOSPITAL MUNICIPAL');"
        "INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.3.90.30', 'MATERIAL DE CONSUMO');"
        "INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.3.90.39', 'OUTROS SERVIÇOS DE TERCEIROS');"
        "INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('2001', 'MANUTENÇÃO DO FUNDO');"
        "INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('2002', 'MANUTENÇÃO DO HOSPITAL');"
        "INSERT INTO TABACAO (PROJATIV, ACAO, NOME) VALUES ('2002', '0005', 'COMBATE À DENGUE');"
        "INSERT INTO PARAMORC (LEI, DTLEI) VALUES ('LEI 123', '2023-12-20');"
        // Allocations: 10 and 11 of unit 02001, 12 opened by a special credit (DOTAC 0) in 02002,
        // 13 extra-budget.
        "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, PODER, ORGAO, FUNCAO, PROGRAMA, PROJATIV, ACAO, CFPRO, CATEC, DOTAC, EXTRA) "
        " VALUES (10, 1, '02001', '02', '001', '10', '0001', '2001', '0000', '10.301.0001.2001.0000', '3.3.90.30', 1000, 'N');"
        "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, PODER, ORGAO, FUNCAO, PROGRAMA, PROJATIV, ACAO, CFPRO, CATEC, DOTAC, EXTRA) "
        " VALUES (11, 1, '02001', '02', '001', '10', '0001', '2001', '0000', '10.301.0001.2001.0000', '3.3.90.39', 2000, 'N');"
        "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, PODER, ORGAO, FUNCAO, PROGRAMA, PROJATIV, ACAO, CFPRO, CATEC, DOTAC, EXTRA) "
        " VALUES (12, 1, '02002', '02', '001', '10', '0001', '2002', '0005', '10.302.0001.2002.0005', '3.3.90.39', 0, 'N');"
        "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, PODER, ORGAO, FUNCAO, PROGRAMA, PROJATIV, ACAO, CFPRO, CATEC, DOTAC, EXTRA) "
        " VALUES (13, 1, '02001', '02', '001', '10', '0001', '2001', '0000', '10.301.0001.2001.0000', '3.3.90.30', 500, 'S');"
        // Alterations. Ficha 10: +100 and -50 before March, +200 and -500 in March, +70 in April.
        "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (10, 'D-01', 1, 100, '2024-02-05');"
        "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (10, 'D-01', 1, -50, '2024-02-05');"
        // Stored before the earlier decree of the same month and kind: the latest by date is D-03.
        "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (10, 'D-03', 2, 200, '2024-03-20');"
        "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (12, 'D-02', 2, 300, '2024-03-10');"
        "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (10, 'D-03', 1, -500, '2024-03-20');"
        "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (11, 'D-04', 1, 40, '2024-03-15');"
        "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (10, 'D-05', 3, 70, '2024-04-02');"
        // Commitments of ficha 10: 400 in February liquidated then, 100 paid in March; 250 in March
        // paid in March, not liquidated; an annulment of -300 in March.
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, TPEM, DATAE, VADEM, SUBEM, VAPAG, DTPAG, DTLIQ) "
        " VALUES (1, 1, 10, 'OR', '2024-02-10', 400, 0, 100, '2024-03-05', '2024-02-15');"
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, TPEM, DATAE, VADEM, SUBEM, VAPAG, DTPAG) "
        " VALUES (2, 2, 10, 'OR', '2024-03-10', 250, 0, 250, '2024-03-20');"
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, TPEM, DATAE, VADEM, SUBEM) VALUES (3, 2, 10, 'OR', '2024-03-12', -300, 0);"
        // Ficha 11: a reserve of 700 ('RD', number 5), an ordinary commitment with the same number
        // (left out), and 800 in two parcels: 300 liquidated in March with 100 paid, 500 in April.
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, TPEM, DATAE, VADEM, SUBEM) VALUES (4, 5, 11, 'RD', '2024-03-01', 700, 0);"
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, TPEM, DATAE, VADEM, SUBEM) VALUES (5, 5, 11, 'OR', '2024-03-02', 600, 0);"
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, TPEM, DATAE, VADEM, SUBEM) VALUES (6, 6, 11, 'OR', '2024-03-03', 800, 2);"
        "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, DTPAG, VAPAG) VALUES (6, 1, '2024-03-04', 300, '2024-03-25', 100);"
        "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (6, 2, '2024-04-02', 500);"
        // Extra-budget ficha 13 and the special credit's ficha 12.
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, TPEM, DATAE, VADEM, SUBEM, VAPAG, DTPAG) "
        " VALUES (7, 7, 13, 'OR', '2024-03-01', 999, 0, 999, '2024-03-01');"
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, TPEM, DATAE, VADEM, SUBEM) VALUES (8, 8, 12, 'OR', '2024-03-05', 120, 0);"));
}

// More allocations and commitments of the same shape (fichas 100 + i), for the count of queries.
inline void maisLinhasDespesa(TempDatabase &b, int n)
{
    QString sql;
    for (int i = 0; i < n; ++i) {
        const int f = 100 + i;
        sql += QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, PODER, ORGAO, CFPRO, CATEC, DOTAC, EXTRA) "
                              "VALUES (%1, 1, '02002', '02', '001', '10.302.0001.2002.0000', '3.3.90.%2', 10, 'N');"
                              "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (%1, 'X', %3, 5, '2024-03-0%4');"
                              "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, TPEM, DATAE, VADEM, SUBEM, VAPAG, DTPAG) "
                              "VALUES (%1, %1, %1, 'OR', '2024-03-01', 3, 0, 1, '2024-03-02');")
                   .arg(f)
                   .arg(10 + i)
                   .arg(1 + i % 5)
                   .arg(1 + i % 9);
    }
    b.run(sql);
}

// The context of month `mes` of 2024 (Annex IX takes its end date), today fixed.
inline reports::ContextoDespesa contextoDespesa(TempDatabase &b, const reports::Periodo &periodo)
{
    db::Transaction tx(b.connection(), db::TransactionOptions::snapshotReadOnly());
    const db::Row cadcli = tx.query(QStringLiteral("SELECT * FROM CADCLI")).front();
    tx.commit();
    reports::ContextoDespesa c;
    c.periodo = periodo;
    c.cliente = reports::dadosDoCliente(cadcli);
    c.cidade = cadcli["CID"].toString().trimmed();
    c.hoje = QDate(2024, 4, 10);
    c.brasao = reports::brasaoPadrao();
    return c;
}

template <class F>
reports::QuadroDespesa calculaDespesa(TempDatabase &b, F calcula, int mes)
{
    const reports::ContextoDespesa c = contextoDespesa(b, reports::periodoDoMes(mes, 2024));
    db::Transaction tx(b.connection(), db::TransactionOptions::snapshotReadOnly());
    return calcula(tx, c);
}

// Each (key, expected amount) of a line, amounts named in the failure.
inline void confereValores(const reports::LinhaQuadro *l, std::initializer_list<std::pair<const char *, const char *>> esperados)
{
    ASSERT_NE(l, nullptr);
    for (const auto &[chave, esperado] : esperados) {
        const Decimal v = l->valor(QString::fromLatin1(chave));
        EXPECT_TRUE(v == r$(esperado)) << chave << ": " << v.toString().toStdString() << " (esperado " << esperado << ")";
    }
}

// A line by its kind and title (totals and titles).
inline const reports::LinhaQuadro *linhaDoQuadro(const reports::QuadroDespesa &q, reports::LinhaQuadro::Tipo tipo,
                                                 const QString &titulo, int ocorrencia = 0)
{
    for (const reports::LinhaQuadro &l : q.linhas)
        if (l.tipo == tipo && l.titulo == titulo && ocorrencia-- == 0)
            return &l;
    return nullptr;
}

} // namespace tcepe::testing
