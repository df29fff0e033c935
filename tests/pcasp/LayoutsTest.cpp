// The current-account layouts of every state: kinds, modes, exercise splits, the derived "S" and
// "G" texts and the hand-written ones; and every column a layout names is a CONDIA_TCE column of
// the host schema.
#include "pcasp/LayoutsContaCorrente.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include <optional>
#include <set>

using namespace tcepe::pcasp;

namespace {

// The ISF column as it appears inside texts: COALESCE takes the journal's own ISF and falls back
// to the chart's IDENTIFICADOR_SUP_FINAN when that is null. The "S" texts add " AS ISF " after it,
// and the "G" texts use it bare.
const QString ISF = QStringLiteral("COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)");

// Builds an expected column list by splitting on single spaces, so "UG BALCO ISF" becomes {"UG",
// "BALCO", "ISF"}. Qt's default split keeps empty parts, so a doubled space would expect an empty
// column name.
std::optional<ContaCorrenteResult> A(const char *colunas)
{
    return ContaCorrenteResult(QString::fromLatin1(colunas).split(QLatin1Char(' ')));
}
// Builds an expected text answer. The comparison is exact, so trailing spaces in these literals
// are part of what is checked.
std::optional<ContaCorrenteResult> T(const QString &texto)
{
    return ContaCorrenteResult(texto);
}
// The expected answer when the layout has nothing for the case: the state does not know the kind,
// the mode or the exercise.
const std::optional<ContaCorrenteResult> NADA;

// One row of the case table: state, exercise, kind and mode as passed to layoutContaCorrente, then
// the exact answer expected.
struct Caso {
    const char *uf;
    int ano, tipo;
    const char *modo;
    std::optional<ContaCorrenteResult> esperado;
};

// Renders an answer for failure messages. No answer gives (nada), a list gives its columns
// space-joined in brackets, and a text is quoted. For example, A("UG BALCO ISF") prints as [UG
// BALCO ISF].
std::string descreve(const std::optional<ContaCorrenteResult> &r)
{
    if (!r)
        return "(nada)";
    if (auto l = std::get_if<QStringList>(&*r))
        return "[" + l->join(QLatin1Char(' ')).toStdString() + "]";
    return "\"" + std::get<QString>(*r).toStdString() + "\"";
}

TEST(PcaspLayouts, TableOfCases)
{
    // Thirteen columns shared by the kind-8 lists of SP and BA; the cases append DATA_XML, and in
    // later exercises also NUMEROATO TIPOATO.
    const QString sp7 =
        QStringLiteral("UG BALCO CDCATEC CODLO UO UE CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV FONGRUPO VINGRUPO VINCODIGO");
    // The leading space lets "UG BALCO" + orcMT join with exactly one space before CODLO.
    const QString orcMT = QStringLiteral(" CODLO CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV CDCATEC SUBDESDOBRO");
    // Modes are matched as given. "a" and the empty mode get nothing for PE, a negative kind gets
    // nothing, and "TCES" is answered only by states whose table has it (MG here, not PE or SC).
    const Caso casos[] = {
        // PE: kinds 0 to 7, the funding source split on 2015.
        {"PE", 2014, 7, "G", T("VINCODIGO.VINCODIGO_TCE ")},
        {"PE", 2015, 7, "G", T("(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO) ")},
        {"PE", 2015, 7, "A", A("UG BALCO VINGRUPO VINCODIGO")},
        {"PE", 2015, 8, "A", NADA},
        {"PE", 2015, 8, "S", NADA},
        {"PE", 2015, 8, "G", NADA},
        {"PE", 2015, -1, "A", NADA},
        {"PE", 2015, 2, "TCES", NADA},
        {"PE", 2015, 2, "", NADA},
        {"PE", 2015, 2, "a", NADA},
        {"PE", 2015, 0, "S", T("CONDIA_TCE.UG,CONDIA_TCE.BALCO," + ISF + " AS ISF ")},
        {"PE", 2015, 1, "S", T("CONDIA_TCE.UG,CONDIA_TCE.BALCO, " + ISF + " AS ISF ")},
        {"PE", 2015, 2, "A", A("UG BALCO CDFUNCAO CDSUBFUNCAO CDCATEC VINGRUPO VINCODIGO")},
        {"PE", 2015, 2, "S",
         T("CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CDFUNCAO,CONDIA_TCE.CDSUBFUNCAO,CONDIA_TCE.CDCATEC,"
           "CONDIA_TCE.VINGRUPO,CONDIA_TCE.VINCODIGO ")},
        {"PE", 2013, 4, "A", A("UG BALCO ANO_DOC CDFUNCAO CDSUBFUNCAO CDCATEC VINGRUPO VINCODIGO")},
        {"PE", 2016, 6, "S",
         T("CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.BANCO,CONDIA_TCE.AGENCIA,CONDIA_TCE.DVAGENCIA,"
           "CONDIA_TCE.CONTA_XML,CONDIA_TCE.DVCONTA_XML," + ISF + " AS ISF ")},
        {"PE", 2014, 2, "G",
         T("REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for 9)||"
           "VINCODIGO.VINCODIGO_TCE),'.','') ")},
        {"PE", 2015, 3, "G",
         T("REPLACE((RIGHT(CONDIA_TCE.CODRE||'000',11)||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)), '.', '')")},
        // SP: "A" and "S" only; kind 8 splits on 2014.
        {"SP", 2015, 1, "G", NADA},
        {"SP", 2015, 1, "A", A("UG BALCO FONGRUPO VINGRUPO VINCODIGO")},
        {"SP", 2015, 1, "S",
         T("CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.FONGRUPO,CONDIA_TCE.VINGRUPO,CONDIA_TCE.VINCODIGO ")},
        {"SP", 2015, 0, "S", T("CONDIA_TCE.UG,CONDIA_TCE.BALCO," + ISF + " AS ISF ")},
        {"SP", 2013, 8, "A", A(qPrintable(sp7 + " DATA_XML"))},
        {"SP", 2014, 8, "A", A(qPrintable(sp7 + " DATA_XML NUMEROATO TIPOATO"))},
        {"SP", 2015, 13, "A", A("UG BALCO")},
        {"SP", 2015, 29, "A", A("UG BALCO CODLO UO UE DATA_XML ANO_DOC NDOC")},
        {"SP", 2015, 34, "A",
         A("UG BALCO FONGRUPO VINGRUPO VINCODIGO ORGAOCONCESSOR ORGAORECEBEDOR MES ANO_DOC CODCONTRIBUICAO")},
        {"SP", 2015, 36, "A", NADA},
        // A state without a table of its own, or none at all: the default, for any kind.
        {"SC", 2015, 42, "S", T("CONDIA_TCE.UG,CONDIA_TCE.BALCO, " + ISF + " AS ISF ")},
        {"SC", 2015, 0, "G", T("CONDIA_TCE.UG||CONDIA_TCE.BALCO||" + ISF)},
        {"RS", 2012, 7, "A", A("UG BALCO ISF")},
        {"", 2015, 3, "A", A("UG BALCO ISF")},
        {"SC", 2015, 3, "TCES", NADA},
        // RO: more kinds from 2017.
        {"RO", 2016, 9, "A", NADA},
        {"RO", 2017, 9, "A", A("UG BALCO FONGRUPO FONCODIGO FONRO VINGRUPO VINCODIGO ISF")},
        {"RO", 2016, 1, "A", A("UG BALCO FONGRUPO FONCODIGO FONRO VINGRUPO VINCODIGO ISF")},
        {"RO", 2017, 1, "A", A("UG BALCO ISF")},
        {"RO", 2017, 9, "G", NADA},
        // MT: the exercise 2015 alone has kinds 0 to 27 and layouts of its own.
        {"MT", 2015, 30, "A", NADA},
        {"MT", 2016, 30,
         "A", A(qPrintable("UG BALCO" + orcMT + " FONINDUSO FONGRUPO FONCODIGO FONRO NUMEROATO DECRETO DECRETO_TIPOALT"))},
        {"MT", 2015, 10, "A", A("UG BALCO FONINDUSO FONGRUPO FONCODIGO FONRO GRUPO_DES MES EXERC_COMPET")},
        {"MT", 2014, 10, "A", A(qPrintable("UG BALCO" + orcMT + " FONINDUSO FONGRUPO FONCODIGO FONRO DECRETO_TIPOALT"))},
        {"MT", 2015, 12, "A", A("UG BALCO NDOC ANO_DOC FORN_TIPO FORN_IDENT")},
        {"MT", 2015, 19, "A", A("UG BALCO CODLO NDOC ANO_DOC")},
        {"MT", 2015, 27, "A", A("UG BALCO FORN_TIPO FORN_IDENT FONINDUSO FONGRUPO FONCODIGO FONRO")},
        // BA: two tables, kind 8 splitting inside the first.
        {"BA", 2015, 0, "A", A("UG BALCO ISF")},
        {"BA", 2016, 0, "A", NADA},
        {"BA", 2013, 8, "A", A(qPrintable(sp7 + " DATA_XML"))},
        {"BA", 2015, 8, "A", A(qPrintable(sp7 + " DATA_XML NUMEROATO TIPOATO"))},
        {"BA", 2016, 8, "A", A("UG BALCO CODLO UO UE NDOC ANO_DOC")},
        {"BA", 2015, 26, "A", NADA},
        {"BA", 2015, 12, "A", NADA},
        {"BA", 2015, 99, "A", A("UG BALCO FICHA_DES")},
        {"BA", 2017, 17, "A", A("UG BALCO CODRE FONGRUPO VINGRUPO VINCODIGO")},
        {"BA", 2016, 12, "A", NADA},
        // PB: "G" is one code expression.
        {"PB", 2015, 0, "G", T("'Sem conta corrente'")},
        {"PB", 2016, 4, "G", T("REPLACE(CONDIA_TCE.CODRE,'.','') ")},
        {"PB", 2017, 4, "G",
         T("REPLACE(LEFT(CONDIA_TCE.CODRE,8),'.','')||VINCODIGO.VINCODIGO_TCE||VINCODIGO.VINCODIGO_TCE")},
        {"PB", 2017, 4, "S", T("CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODRE, VINCODIGO.VINCODIGO_TCE")},
        {"PB", 2015, 3, "G", T("COALESCE(VINCODIGO.VINCODIGO_TCE, '00')")},
        {"PB", 2015, 9, "G", T("COALESCE(RIGHT('00000'||CONDIA_TCE.CODLO,5),'XXXXX')||CONDIA_TCE.NDOC||CONDIA_TCE.ANO_DOC ")},
        {"PB", 2015, 11, "A", NADA},
        // AC: "S" is a positional GROUP BY, "G" the caller's further columns; kind 0 nothing.
        {"AC", 2015, 0, "A", NADA},
        {"AC", 2015, 0, "S", NADA},
        {"AC", 2015, 1, "S", T("GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 ")},
        {"AC", 2015, 6, "S", T("GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14 ")},
        {"AC", 2015, 1, "G", T("CONDIA_TCE.ISF, CONDIA_TCE.FONRO")},
        {"AC", 2015, 9, "A", A("UG BALCO CODLO CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV CDCATEC")},
        // PA: kind 16 nothing, kind 7 names FORN_IDENT three times.
        {"PA", 2015, 16, "A", NADA},
        {"PA", 2015, 7, "A", A("UG BALCO FORN_TIPO FORN_IDENT FORN_IDENT FORN_IDENT")},
        {"PA", 2015, 1, "G", NADA},
        // PR: kind 0 written by hand; kind 2 has no "G".
        {"PR", 2015, 0, "S",
         T("CONDIA_TCE.UG,CONDIA_TCE.BALCO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO, " + ISF + " AS ISF ")},
        {"PR", 2015, 0, "G", T("CONDIA_TCE.UG,CONDIA_TCE.BALCO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO, " + ISF)},
        {"PR", 2015, 2, "G", NADA},
        {"PR", 2015, 3, "G",
         T("CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.FORN_TIPO,CONDIA_TCE.FORN_IDENT,CONDIA_TCE.VINGRUPO,"
           "CONDIA_TCE.VINCODIGO," + ISF)},
        // MG: its funding-source casts; the court forms of kind 11 name the unit's court code.
        {"MG", 2015, 12, "S",
         T("CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODRE,CAST(COALESCE(CONDIA_TCE.FONGRUPO,1) AS INTEGER) AS "
           "FONGRUPO,CAST(COALESCE(CONDIA_TCE.FONCODIGO,'00') AS VARCHAR(2)) AS FONCODIGO ")},
        {"MG", 2015, 12, "G",
         T("CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODRE,CAST(COALESCE(CONDIA_TCE.FONGRUPO,1) AS INTEGER),"
           "CAST(COALESCE(CONDIA_TCE.FONCODIGO,'00') AS VARCHAR(2))")},
        {"MG", 2015, 12, "TCEG",
         T("CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODRE,CAST(COALESCE(CONDIA_TCE.FONGRUPO,1) AS INTEGER),"
           "CAST(COALESCE(CONDIA_TCE.FONCODIGO,'00') AS VARCHAR(2))")},
        {"MG", 2015, 11, "TCEG",
         T("CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CDCATEC,TABUNIDADE.CODTCE,CONDIA_TCE.CDFUNCAO,"
           "CONDIA_TCE.CDSUBFUNCAO,CONDIA_TCE.CDPROGRAMA,CONDIA_TCE.CDPROJATIV,CONDIA_TCE.CDACAO,"
           "CAST(COALESCE(CONDIA_TCE.FONGRUPO,1) AS INTEGER),CAST(COALESCE(CONDIA_TCE.FONCODIGO,'00') AS VARCHAR(2))")},
        {"MG", 2015, 15, "S", T("CONDIA_TCE.UG,CONDIA_TCE.BALCO," + ISF + " AS ISF,CONDIA_TCE.IE ")},
        {"MG", 2015, 0, "G", NADA},
        {"MG", 2015, 0, "TCES", NADA},
        {"MG", 2015, 22, "A", NADA},
        // PI and RR: group defaulting to 0; PI adds the settlement number from 2016.
        {"PI", 2015, 1, "S",
         T("CONDIA_TCE.UG,CONDIA_TCE.BALCO,CAST(COALESCE(CONDIA_TCE.FONGRUPO,0) AS INTEGER) AS FONGRUPO," + ISF +
           " AS ISF ")},
        {"PI", 2015, 0, "G", NADA},
        {"PI", 2015, 11, "S",
         T("CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODLO,CONDIA_TCE.UO,CONDIA_TCE.DATA_XML,CONDIA_TCE.ANO_DOC,"
           "CONDIA_TCE.NDOC ")},
        {"PI", 2016, 11, "G",
         T("CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODLO,CONDIA_TCE.UO,CONDIA_TCE.DATA_XML,CONDIA_TCE.ANO_DOC,"
           "CONDIA_TCE.NDOC,CONDIA_TCE.NUMLIQ")},
        {"PI", 2015, 11, "A", A("UG BALCO CODLO UO DATA_XML ANO_DOC NDOC NUMLIQ")},
        {"RR", 2015, 11, "G",
         T("CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODLO,CONDIA_TCE.UO,CONDIA_TCE.DATA_XML,CONDIA_TCE.ANO_DOC,"
           "CONDIA_TCE.NDOC,CONDIA_TCE.NUMLIQ")},
        {"PI", 2016, 15, "A", A("UG BALCO CODLO UO DATA_XML ANO_DOC NDOC NDOC_TIPO NUMLIQ")},
        {"PI", 2015, 15, "A", A("UG BALCO CODLO UO DATA_XML ANO_DOC NDOC NUMLIQ")},
        {"RR", 2016, 16, "A", A("UG BALCO CODLO UO DATA_XML ANO_DOC NDOC NUMLIQ")},
        {"RR", 2015, 2, "A", A("UG BALCO BANCO AGENCIA DVAGENCIA CONTA_XML DVCONTA_XML CONTA_TIPO ISF")},
        {"PI", 2015, 20, "A", A("UG BALCO ISF ANO_DOC")},
        {"RR", 2015, 20, "A", A("UG BALCO ISF")},
        {"RR", 2015, 22, "A", NADA},
        // AM: kind 0 without "G"; the supplier kinds select the supplier's name.
        {"AM", 2015, 0, "G", NADA},
        {"AM", 2015, 6, "S",
         T("CONDIA_TCE.UG,CONDIA_TCE.FORN_IDENT,CONDIA_TCE.FORN_TIPO,DESFOR.NOME AS DESFOR_NOME,CONDIA_TCE.CODIF ")},
        {"AM", 2015, 6, "G", T("CONDIA_TCE.UG,CONDIA_TCE.FORN_IDENT,CONDIA_TCE.FORN_TIPO,DESFOR.NOME,CONDIA_TCE.CODIF")},
        {"AM", 2015, 6, "A", A("UG BALCO CODLO FORN_TIPO FORN_IDENT CODIF")},
        {"AM", 2015, 31, "G", T("CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODRE,RECTAB.NOMRE")},
        {"AM", 2015, 34, "A", NADA},
    };
    // Each case calls the layout directly with the four values as written, with no engine or
    // database between.
    for (const Caso &c : casos) {
        // Labels every failure with state, exercise, kind and mode, since the table has over a
        // hundred rows.
        SCOPED_TRACE(std::string(c.uf) + " " + std::to_string(c.ano) + " tipo " + std::to_string(c.tipo) + " modo " +
                     c.modo);
        const auto r = layoutContaCorrente(QString::fromLatin1(c.uf), c.ano, c.tipo, QString::fromLatin1(c.modo));
        // Comparing the optionals checks presence, which variant alternative (list or text) and
        // the exact content together. A text expected where a list comes back fails even if the
        // words match.
        EXPECT_EQ(r, c.esperado) << "obtido " << descreve(r) << "\nesperado " << descreve(c.esperado);
    }
}

// The kinds each state answers in mode "A", per exercise.
TEST(PcaspLayouts, KindsOfEveryState)
{
    // Probes kinds 0 to 120 in mode "A" and keeps those with an answer, in ascending order. This
    // list is what each state "knows" for that exercise.
    const auto tipos = [](const char *uf, int ano) {
        std::vector<int> v;
        for (int t = 0; t <= 120; ++t)
            if (layoutContaCorrente(QString::fromLatin1(uf), ano, t, QStringLiteral("A")))
                v.push_back(t);
        return v;
    };
    // Inclusive range: de(0, 7) gives the eight kinds 0 to 7.
    const auto de = [](int a, int b) {
        std::vector<int> v;
        for (int i = a; i <= b; ++i)
            v.push_back(i);
        return v;
    };
    // Appends then sorts, so the result can be compared with the ascending output of tipos. For
    // example, mais(de(11, 21), {0, 24}) gives 0, 11 to 21, 24. Duplicates would be kept and make
    // the comparison fail.
    const auto mais = [](std::vector<int> a, std::initializer_list<int> b) {
        a.insert(a.end(), b);
        std::sort(a.begin(), a.end());
        return a;
    };
    EXPECT_EQ(tipos("PE", 2015), de(0, 7));
    EXPECT_EQ(tipos("SP", 2015), de(0, 35));
    EXPECT_EQ(tipos("AM", 2015), de(0, 33));
    EXPECT_EQ(tipos("MG", 2015), mais(de(11, 21), {0, 24}));
    EXPECT_EQ(tipos("RO", 2016), de(0, 4));
    // From 2017 RO adds 6, 9, 10, 11 and 13 to the kinds 0 to 4 it already had in 2016.
    EXPECT_EQ(tipos("RO", 2017), mais(de(0, 4), {6, 9, 10, 11, 13}));
    EXPECT_EQ(tipos("MT", 2015), de(0, 27));
    EXPECT_EQ(tipos("MT", 2016), de(0, 34));
    EXPECT_EQ(tipos("PA", 2015), mais(de(0, 15), {17, 18}));
    EXPECT_EQ(tipos("PB", 2015), de(0, 10));
    EXPECT_EQ(tipos("AC", 2015), de(1, 9));
    EXPECT_EQ(tipos("PI", 2015), de(0, 21));
    EXPECT_EQ(tipos("RR", 2015), de(0, 21));
    // BA 2015 answers 0 to 8, 19 to 25, 27 to 35 and 99. Kind 26 is absent, matching the NADA row
    // in the case table.
    EXPECT_EQ(tipos("BA", 2015), mais(mais(de(0, 8), {99}), {19, 20, 21, 22, 23, 24, 25, 27, 28, 29, 30, 31, 32, 33, 34, 35}));
    EXPECT_EQ(tipos("BA", 2016), mais(de(1, 11), {14, 17, 18, 99}));
    // PR answers only these six kinds, not a range.
    EXPECT_EQ(tipos("PR", 2015), (std::vector<int>{0, 2, 3, 9, 14, 15}));
    // GO has no table of its own, so the default answers every probed kind.
    EXPECT_EQ(tipos("GO", 2015), de(0, 120));
}

// Reads the host schema file and returns the column names of CREATE TABLE CONDIA_TCE, taken from
// the header up to the first ");" after it.
std::set<QString> colunasCondia()
{
    QFile f(QStringLiteral(TCEPE_DB_DIR "/host/schema.sql"));
    // EXPECT rather than ASSERT, because gtest's ASSERT cannot be used in a function that returns
    // a value. An unreadable file leaves too few names, and the caller's size check stops the
    // test.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QString sql = QString::fromUtf8(f.readAll());
    const qsizetype inicio = sql.indexOf(QStringLiteral("CREATE TABLE CONDIA_TCE ("));
    const qsizetype fim = sql.indexOf(QStringLiteral(");"), inicio);
    std::set<QString> nomes;
    // MultilineOption makes ^ match at each line start. A line counts as a column when it is
    // indented, then has an upper-case name of letters, digits or underscores, then whitespace and
    // an upper-case letter that begins the type.
    static const QRegularExpression coluna(QStringLiteral("^\\s+([A-Z_0-9]+)\\s+[A-Z]"),
                                           QRegularExpression::MultilineOption);
    // Only the table's own text is searched, so columns of other tables in the schema are not
    // collected.
    auto it = coluna.globalMatch(sql.mid(inicio, fim - inicio));
    while (it.hasNext())
        nomes.insert(it.next().captured(1));
    return nomes;
}

// Every column a layout names, in "A" or inside a text, is a column of the journal.
TEST(PcaspLayouts, EveryColumnNamedIsAJournalColumn)
{
    const std::set<QString> condia = colunasCondia();
    // More than 50 names must be found, so a misread schema fails here once instead of at every
    // lookup.
    ASSERT_GT(condia.size(), 50u);
    // Only references qualified with CONDIA_TCE are checked inside texts. Columns of joined
    // tables, such as VINCODIGO.VINCODIGO_TCE or DESFOR.NOME, are not looked up.
    static const QRegularExpression referencia(QStringLiteral("CONDIA_TCE\\.([A-Z_0-9]+)"));
    int respostas = 0;
    const QStringList estados{"AM", "MG", "RO", "MT", "PA", "PB", "AC", "PI", "RR", "PE", "SP", "BA", "PR", "GO"};
    const QStringList modos{"A", "S", "G", "TCES", "TCEG"};
    // 14 states × 5 exercises × 101 kinds × 5 modes, so 35,350 calls, most of them answering
    // nothing.
    for (const QString &uf : estados)
        for (int ano : {2013, 2014, 2015, 2016, 2017})
            for (int tipo = 0; tipo <= 100; ++tipo)
                for (const QString &modo : modos) {
                    // Calls that answer nothing are skipped and not counted.
                    const auto r = layoutContaCorrente(uf, ano, tipo, modo);
                    if (!r)
                        continue;
                    ++respostas;
                    SCOPED_TRACE((uf + QLatin1Char(' ') + QString::number(ano) + QStringLiteral(" tipo ") +
                                  QString::number(tipo) + QLatin1Char(' ') + modo)
                                     .toStdString());
                    // A list answer must have at least one column, and each name must be a journal
                    // column as written, without table prefix.
                    if (auto l = std::get_if<QStringList>(&*r)) {
                        EXPECT_FALSE(l->isEmpty());
                        for (const QString &c : *l)
                            EXPECT_TRUE(condia.count(c)) << c.toStdString();
                    } else {
                        // A text answer must be non-blank after trimming. Each CONDIA_TCE.X inside
                        // it is checked against the journal's columns.
                        const QString &t = std::get<QString>(*r);
                        EXPECT_FALSE(t.trimmed().isEmpty());
                        auto it = referencia.globalMatch(t);
                        while (it.hasNext()) {
                            const QString c = it.next().captured(1);
                            EXPECT_TRUE(condia.count(c)) << c.toStdString();
                        }
                        // A kind with a text has its columns too.
                        EXPECT_TRUE(layoutContaCorrente(uf, ano, tipo, QStringLiteral("A")).has_value());
                    }
                }
    // More than 1000 answers are required, so a table that stopped answering most kinds fails even
    // though every check above passed.
    EXPECT_GT(respostas, 1000);
}

} // namespace
