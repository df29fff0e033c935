// A minimal installation (2024 and its previous year 2023) with the few receipts and commitments
// each LC 101 line rule needs, one row per rule, for the tests of this folder.
#pragma once

#include "support/InstalacaoMinima.h"

#include "core/Decimal.h"
#include "core/db/Database.h"

#include <QDate>

#include <QDir>
#include <QString>

namespace tcepe::testing {

// The year appears twice in the path: for ano 2024 this gives "ARQ2024/ORVA2024.FDB" under pasta.
// The same function also gives the path of the 2023 database that the missing-previous-year test
// deletes.
inline QString baseLC101(const QString &pasta, int ano)
{
    return QDir(pasta).filePath(QStringLiteral("ARQ%1/ORVA%1.FDB").arg(ano));
}

// Revenue items and commitments shared by both years: links of each class and kind, items of
// the executive and of the council's power "01".
inline void cadastrosLC101(db::Connection &c)
{
    // These are three links: group "001"/"001" of class X, "002"/"001" of class A and "002"/"002"
    // of class L. Each RECDIS row below points at one of them through VINGRUPO/VINCODIGO, or at
    // none.
    c.execute(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, CLASSE, TIPO) VALUES ('001', '001', 'X', 'R')"));
    c.execute(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, CLASSE, TIPO) VALUES ('002', '001', 'A', 'A')"));
    c.execute(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, CLASSE, TIPO) VALUES ('002', '002', 'L', 'R')"));
    // A null pointer in tipo, vg or vc is stored as db::Value(), a SQL null, and not as an empty
    // string.
    const struct {
        int ficha, empresa;
        const char *codre, *tipo, *vg, *vc;
    } recdis[] = {
        {1, 1, "1112.01.00", nullptr, "001", "001"},   // direct administration
        {2, 1, "1721.00.00", nullptr, "002", "001"},   // autarchy
        {3, 1, "1724.01.00", "FU", nullptr, nullptr},  // FUNDEF
        {4, 1, "9724.01.00", nullptr, nullptr, nullptr}, // its deduction (negative amounts)
        {5, 1, "1210.29.07.01", nullptr, nullptr, nullptr}, // insured persons' contribution
        {6, 1, "1710.99.00", "TI", nullptr, nullptr},  // intra-government transfer
        {7, 2, "1112.02.00", nullptr, "001", "001"},   // the council's own revenue item
        {8, 1, "1113.00.00", nullptr, "002", "002"},   // class L: left out of the direct line
    };
    // Every revenue item is written with EXTRA 'N'.
    for (const auto &r : recdis)
        c.execute(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TIPO, VINGRUPO, VINCODIGO, EXTRA) VALUES (?, ?, ?, ?, ?, ?, 'N')"),
                  {r.ficha, r.empresa, QString::fromLatin1(r.codre), r.tipo ? db::Value(r.tipo) : db::Value(),
                   r.vg ? db::Value(r.vg) : db::Value(), r.vc ? db::Value(r.vc) : db::Value()});
    // These are the commitment items. Ficha 11 belongs to entity 2 with power "01", and the others
    // belong to entity 1 with power "02". Fichas 12 and 13 carry the kinds "PR" and "ID".
    const struct {
        int ficha, empresa;
        const char *poder, *tipo;
    } desdis[] = {{10, 1, "02", nullptr}, {11, 2, "01", nullptr}, {12, 1, "02", "PR"}, {13, 1, "02", "ID"}};
    for (const auto &d : desdis)
        c.execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, TIPO, EXTRA) VALUES (?, ?, ?, ?, 'N')"),
                  {d.ficha, d.empresa, QString::fromLatin1(d.poder), d.tipo ? db::Value(d.tipo) : db::Value()});
}

// The counter is static, so receita and empenho share it across both years and across every
// installation built in the same process. Keys start at 1 and only grow, so PKREC and PKEMP never
// repeat within a table.
inline int proximaChave()
{
    static int n = 0;
    return ++n;
}

// valor must be text that Decimal::parse accepts, because its result is dereferenced. A leading
// minus, as in "-300", gives a negative amount.
inline void receita(db::Connection &c, int ficha, const QDate &data, const char *valor)
{
    c.execute(QStringLiteral("INSERT INTO RECEIT (PKREC, FICHA, VAREC, DTLAN) VALUES (?, ?, ?, ?)"),
              {proximaChave(), ficha, *Decimal::parse(QString::fromLatin1(valor)), data});
}

// tipo, elemento and produ are optional, and when left out they become null columns. produ is read
// as UTF-8 so that accented descriptions survive, while catec and valor are read as Latin-1.
inline void empenho(db::Connection &c, int ficha, const QDate &data, const char *catec, const char *valor,
                    const char *tipo = nullptr, const char *elemento = nullptr, const char *produ = nullptr)
{
    c.execute(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, DATAE, CATEC, VADEM, TIPO, ELEMENTO, PRODU) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
              {proximaChave(), ficha, data, QString::fromLatin1(catec), *Decimal::parse(QString::fromLatin1(valor)),
               tipo ? db::Value(tipo) : db::Value(), elemento ? db::Value(elemento) : db::Value(),
               produ ? db::Value(QString::fromUtf8(produ)) : db::Value()});
}

// The installation in `pasta`, CADCLI.CLNT1 set to `entidade` and CID to "SÃO BENTO".
inline void criaInstalacaoLC101(const QString &pasta, const QString &entidade = QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"))
{
    // This runs before the loop, which then opens and fills each year's database found at
    // baseLC101.
    criaInstalacaoMinima(pasta);
    for (int ano : {2023, 2024}) {
        db::Connection c = db::Connection::open(baseLC101(pasta, ano));
        // Both years get the same items, so a ficha number names the same item in 2023 and in
        // 2024.
        cadastrosLC101(c);
        // The UPDATE has no WHERE, so it sets every CADCLI row.
        c.execute(QStringLiteral("UPDATE CADCLI SET CLNT1 = ?, CID = ?, PREN = 'ANA', PRE = 'PREFEITA', CONN = 'CARLA', "
                                 "CON = 'CONTADORA', TESN = 'BRUNO', TES = 'CONTROLADOR'"),
                  {entidade, QStringLiteral("SÃO BENTO")});
        // On FUNDEF, February nets 500 against a -300 deduction and January 200 against -300. The
        // tests read these two months as 300 and 200.
        if (ano == 2024) {
            receita(c, 1, QDate(2024, 2, 10), "1000");
            receita(c, 2, QDate(2024, 2, 10), "200");
            receita(c, 3, QDate(2024, 2, 10), "500");
            receita(c, 4, QDate(2024, 2, 10), "-300");
            receita(c, 3, QDate(2024, 1, 10), "200");
            receita(c, 4, QDate(2024, 1, 10), "-300");
            receita(c, 5, QDate(2024, 2, 10), "50");
            receita(c, 6, QDate(2024, 2, 10), "70");
            receita(c, 7, QDate(2024, 2, 10), "9000");
            receita(c, 8, QDate(2024, 2, 10), "33");
            receita(c, 5, QDate(2024, 1, 15), "80");
            empenho(c, 10, QDate(2024, 2, 5), "3.1.90.11.01", "1000");
            empenho(c, 11, QDate(2024, 2, 5), "3.1.90.11.01", "500"); // the council's own item
            // These two commitments share ficha, date, nature and element 47. They differ only in
            // amount and description.
            empenho(c, 10, QDate(2024, 3, 5), "3.3.90.47.00", "30", nullptr, "47", "Recolhimento do Pasep de março");
            empenho(c, 10, QDate(2024, 3, 5), "3.3.90.47.00", "999", nullptr, "47", "Outro tributo");
            empenho(c, 12, QDate(2024, 1, 5), "3.1.90.01.00", "200");
            empenho(c, 13, QDate(2024, 1, 5), "3.1.90.94.00", "40");
            empenho(c, 10, QDate(2024, 1, 5), "3.1.90.91.00", "60", "PE");
            empenho(c, 10, QDate(2024, 1, 5), "3.3.90.39.00", "5000"); // not personnel
        } else {
            // All of 2023 is on ficha 1. With the first-bimester window of 2024, December falls in
            // column 2, November in 3, March in 11 and February in 12.
            receita(c, 1, QDate(2023, 12, 10), "400");
            receita(c, 1, QDate(2023, 11, 10), "10");
            receita(c, 1, QDate(2023, 3, 10), "7");
            receita(c, 1, QDate(2023, 2, 10), "5");
            empenho(c, 10, QDate(2023, 12, 5), "3.1.90.11.01", "700");
            empenho(c, 10, QDate(2023, 2, 5), "3.1.90.11.01", "11"); // before the window of February 2024
        }
        // Each year's connection is closed before the next year's database is opened.
        c.close();
    }
}

} // namespace tcepe::testing
