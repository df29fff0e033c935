// Small hand-built databases for the revenue annexes: the host schema, CADCLI of 2024 with its
// signatories, the revenue classification names, and helpers to add revenue items, receipts and
// forecast lines; amounts in failure messages as the report prints them.
#pragma once

#include "reports/engine/Formato.h"

#include "support/TempDatabase.h"

#include "core/Decimal.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>

#include <optional>

namespace tcepe::testing::receita {

inline void criaBase(TempDatabase &b)
{
    // Loads the host schema first, so that every table used by the inserts below and by the
    // helpers item and recebe already exists.
    b.runFile(QStringLiteral("host/schema.sql"));
    // Adds one CADCLI row for exercise 2024 with the signatories' names and roles, the budget law
    // number, and RECTAB names for codes at several levels (groups, property taxes, deductions),
    // so each level of a report can find its title.
    b.run(QStringLiteral(
        "INSERT INTO CADCLI (MEXER, CLNT1, EMPRESA, PREN, PRE, TESN, TES, CONN, CON) VALUES ('2024', "
        "'PREFEITURA MUNICIPAL DE TESTE', 1, 'ANA PREFEITA', 'PREFEITA', 'BRUNO TESOUREIRO', 'TESOUREIRO', "
        "'CARLA CONTADORA', 'CONTADORA CRC-PE 1234');"
        "INSERT INTO PARAMORC (LEI) VALUES ('123/2023');"
        "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1000.00.00.00', 'RECEITAS CORRENTES');"
        "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1100.00.00.00', 'RECEITA TRIBUTÁRIA');"
        "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1112.00.00.00', 'IMPOSTOS SOBRE O PATRIMÔNIO');"
        "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1112.01.00.00', 'IPTU');"
        "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1112.02.00.00', 'ITBI');"
        "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1300.00.00.00', 'RECEITA PATRIMONIAL');"
        "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1700.00.00.00', 'TRANSFERÊNCIAS CORRENTES');"
        "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('9000.00.00.00', 'DEDUÇÕES DA RECEITA');"
        "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('9100.00.00.00', 'DEDUÇÕES DA RECEITA CORRENTE');"));
}

// A budget revenue item (extra: an extra-budget one); a null code as an empty text.
inline void item(TempDatabase &b, int ficha, const QString &codre, const QString &grupo, const QString &codigo, const char *totor,
                 bool extra = false)
{
    // Values are bound by position. An empty code, group or link code becomes db::Value(), a null,
    // so a test can create an item with no classification or no link. The extra flag is stored as
    // 'S' or 'N'. The amount is passed as text and cast to NUMERIC(15,2) in SQL, so the decimal
    // string such as "1000.00" reaches the column without a floating-point step.
    b.connection().execute(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, VINGRUPO, VINCODIGO, TOTOR) "
                                          "VALUES (?, 1, ?, ?, ?, ?, CAST(? AS NUMERIC(15,2)))"),
                           {ficha, codre.isEmpty() ? db::Value() : db::Value(codre), extra ? QStringLiteral("S") : QStringLiteral("N"),
                            grupo.isEmpty() ? db::Value() : db::Value(grupo), codigo.isEmpty() ? db::Value() : db::Value(codigo),
                            QString::fromLatin1(totor)});
}

// Records one receipt of revenue item `ficha`. The key is chosen by the caller, the date is ISO
// text cast to DATE and the amount is text cast to NUMERIC(15,2), as in item.
inline void recebe(TempDatabase &b, int pkrec, int ficha, const char *data, const char *valor)
{
    b.connection().execute(QStringLiteral("INSERT INTO RECEIT (PKREC, FICHA, DTLAN, VAREC) VALUES (?, ?, CAST(? AS DATE), "
                                          "CAST(? AS NUMERIC(15,2)))"),
                           {pkrec, ficha, QString::fromLatin1(data), QString::fromLatin1(valor)});
}

// "1.234,56"; none: "".
inline QString r$(const std::optional<Decimal> &v)
{
    // An empty optional gives an empty text, so a cell or printed value that shows nothing can be
    // compared directly.
    return v ? reports::formataValor(*v) : QString();
}

// Runs the pdftotext tool whose path is the TCEPE_PDFTOTEXT macro, with -layout and "-" as output
// so the text comes on standard output. The wait has no timeout.
inline QString textoDoPdf(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral(TCEPE_PDFTOTEXT), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // A failed wait or a non-zero exit only adds a non-fatal failure. The output read so far is
    // still returned, so the caller's own checks still run and show what is missing.
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        ADD_FAILURE() << "pdftotext falhou";
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace tcepe::testing::receita
