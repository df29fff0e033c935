/*
 * Chooses the current-account layout for a state, an exercise and an account kind, in one of five
 * modes. Mode "A" gives the CONDIA_TCE column names, "S" a select text, "G" a grouping text, and
 * "TCES"/"TCEG" the court-form variants. Each state's rows are written as Linha. tabela() joins
 * them once, in a fixed order with the default row last, and compiles them into Compilada lists.
 * layoutContaCorrente takes the first row that matches state, exercise and kind, so row order
 * decides which layout wins. Texts not written by hand are built token by token through item and
 * lista.
 */
#include "pcasp/LayoutsContaCorrente.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace tcepe::pcasp {

namespace {

// Default last exercise of a row. Every exercise up to 9999 passes the upper-bound test in
// layoutContaCorrente.
constexpr int kSempre = 9999;

// One row of a state's table. The first row that holds the state, the exercise and the kind
// answers; a row without modes answers nothing (it hides later rows for its exercises).
struct Linha {
    // The state lists use designated initializers and set only the fields they need. An omitted
    // field means every exercise from 0 to kSempre, every kind, and no modes. A row with no modes
    // still matches, which is how MT's 2015 rows hide its general rows.
    QString ufs = {};        // blank-separated states; "*" is the default layout
    int de = 0;              // first exercise (as a number)
    int ate = kSempre;       // last exercise
    std::vector<int> tipos = {}; // empty: every kind
    QString colunas = {};    // mode "A", blank-separated CONDIA_TCE columns
    QString modos = {};      // blank-separated modes that answer
    // Tokens starting with "@", plus ISF, VINCODIGO_TCE and some per-state FONGRUPO/FONCODIGO
    // cases, become expressions in item(). Any other token becomes a CONDIA_TCE column. When itens
    // is empty, tabela() uses the colunas list instead.
    QString itens = {};      // items of "S"/"G" when they are not the "A" columns
    QString itensTCE = {};   // items of "TCES"/"TCEG" when they are not those of "S"/"G"
    // A hand-written s or g is returned as it stands for mode "S" or "G". It never affects "A",
    // "TCES" or "TCEG".
    QString s = {};          // texts written by hand; empty: derived from the items
    QString g = {};
};

// Every integer from primeiro to ultimo inclusive, for rows that cover a run of kinds: de(20, 25)
// gives 20, 21, 22, 23, 24, 25. The count goes through size_t, so ultimo must not be below
// primeiro - 1.
std::vector<int> de(int primeiro, int ultimo)
{
    std::vector<int> v(size_t(ultimo - primeiro + 1));
    std::iota(v.begin(), v.end(), primeiro);
    return v;
}

QStringList palavras(const QString &texto)
{
    // Runs of blanks are skipped. An empty text gives an empty list, which is why an omitted modos
    // matches no mode.
    return texto.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// AC's "S": a positional grouping clause over the caller's n columns.
QString agrupaPosicoes(int n)
{
    QStringList numeros;
    for (int i = 1; i <= n; ++i)
        numeros << QString::number(i);
    // agrupaPosicoes(3) gives "GROUP BY 1, 2, 3 ". The trailing blank lets further text be
    // appended. n is the number of leading select positions the clause groups by.
    return QStringLiteral("GROUP BY ") + numeros.join(QStringLiteral(", ")) + QLatin1Char(' ');
}

// The indicator as PE codes it: financial "1", permanent "2", anything else "99".
const QString kCodigoISF = QStringLiteral(
    "CASE   WHEN coalesce(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'F' THEN '1'   "
    "WHEN coalesce(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'P' THEN '2' ELSE '99' END");

// PB's unit: right-padded to 5, "XXXXX" when absent.
const QString kUnidadePB = QStringLiteral("COALESCE(LEFT(CONDIA_TCE.CODLO||'00000',5),'XXXXX')");

// The thirteen columns of the standard's kind 7. They also serve as the prefix of longer layouts
// in linhasSP, linhasSPSomente and linhasPR, and as BA's kind 4 from 2016.
const QString kSP7 = QStringLiteral(
    "UG BALCO CDCATEC CODLO UO UE CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV FONGRUPO VINGRUPO VINCODIGO");
// The eight columns of the standard's kind 33. Kind 34 extends them with ANO_DOC and
// CODCONTRIBUICAO.
const QString kSP33 = QStringLiteral("UG BALCO FONGRUPO VINGRUPO VINCODIGO ORGAOCONCESSOR ORGAORECEBEDOR MES");

// PE has rows for kinds 0 to 7 only, so any other PE kind answers nothing. Each PE "G" is a
// hand-written concatenated key with dots removed. Only kind 1 also has a hand-written "S"; the
// others derive "S" from their columns.
std::vector<Linha> linhasPE()
{
    // No PE row lists "TCES" or "TCEG", so those modes give an empty optional for PE.
    const QString AS = QStringLiteral("A S G");
    const int ate2014 = 2014, de2015 = 2015;
    // Kinds 2 to 5 and 7 come in pairs split between 2014 and 2015, with the same columns in both
    // halves. Up to 2014 the link part of the key is VINCODIGO.VINCODIGO_TCE; from 2015 it is the
    // entry's own VINGRUPO||VINCODIGO. Kind 6 pads the bank to 3 characters, the agency to 5, the
    // account to 11 and each check digit to 1, then appends kCodigoISF. For example, bank "1" and
    // agency "234" become "001" and "00234".
    return {
        {.ufs = "PE", .tipos = {0}, .colunas = "UG BALCO ISF", .modos = AS,
         .g = "CONDIA_TCE.UG||CONDIA_TCE.BALCO||" + kCodigoISF + "  AS ISF "},
        {.ufs = "PE", .tipos = {1}, .colunas = "UG BALCO ISF", .modos = AS,
         .s = "CONDIA_TCE.UG,CONDIA_TCE.BALCO, " + kIndicadorISF + " AS ISF ", .g = kCodigoISF},
        {.ufs = "PE", .ate = ate2014, .tipos = {2}, .colunas = "UG BALCO CDFUNCAO CDSUBFUNCAO CDCATEC VINGRUPO VINCODIGO",
         .modos = AS,
         .g = "REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for 9)||"
              "VINCODIGO.VINCODIGO_TCE),'.','') "},
        {.ufs = "PE", .de = de2015, .tipos = {2}, .colunas = "UG BALCO CDFUNCAO CDSUBFUNCAO CDCATEC VINGRUPO VINCODIGO",
         .modos = AS,
         .g = "REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for 9)||"
              "(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)),'.','') "},
        {.ufs = "PE", .ate = ate2014, .tipos = {3}, .colunas = "UG BALCO CODRE VINGRUPO VINCODIGO", .modos = AS,
         .g = "REPLACE((RIGHT(CONDIA_TCE.CODRE||'000',11)|| VINCODIGO.VINCODIGO_TCE), '.', '')"},
        {.ufs = "PE", .de = de2015, .tipos = {3}, .colunas = "UG BALCO CODRE VINGRUPO VINCODIGO", .modos = AS,
         .g = "REPLACE((RIGHT(CONDIA_TCE.CODRE||'000',11)||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)), '.', '')"},
        {.ufs = "PE", .ate = ate2014, .tipos = {4}, .colunas = "UG BALCO ANO_DOC CDFUNCAO CDSUBFUNCAO CDCATEC VINGRUPO VINCODIGO",
         .modos = AS,
         .g = "REPLACE((CONDIA_TCE.ANO_DOC||CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 "
              "for 9)||VINCODIGO.VINCODIGO_TCE),'.','') "},
        {.ufs = "PE", .de = de2015, .tipos = {4}, .colunas = "UG BALCO ANO_DOC CDFUNCAO CDSUBFUNCAO CDCATEC VINGRUPO VINCODIGO",
         .modos = AS,
         .g = "REPLACE((CONDIA_TCE.ANO_DOC||CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 "
              "for 9)||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)),'.','') "},
        {.ufs = "PE", .ate = ate2014, .tipos = {5}, .colunas = "UG BALCO ANO_DOC CDFUNCAO CDSUBFUNCAO CDCATEC VINGRUPO VINCODIGO",
         .modos = AS,
         .g = "REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for 9)||"
              "VINCODIGO.VINCODIGO_TCE||CONDIA_TCE.ANO_DOC),'.','') "},
        {.ufs = "PE", .de = de2015, .tipos = {5}, .colunas = "UG BALCO ANO_DOC CDFUNCAO CDSUBFUNCAO CDCATEC VINGRUPO VINCODIGO",
         .modos = AS,
         .g = "REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for 9)||"
              "(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)||CONDIA_TCE.ANO_DOC),'.','') "},
        {.ufs = "PE", .tipos = {6}, .colunas = "UG BALCO BANCO AGENCIA DVAGENCIA CONTA_XML DVCONTA_XML ISF", .modos = AS,
         .g = "REPLACE(( RIGHT(('000'||CONDIA_TCE.BANCO),3)    || RIGHT(('000000'||CONDIA_TCE.AGENCIA),5) || "
              "RIGHT(('0'||CONDIA_TCE.DVAGENCIA),1) ||  RIGHT(('00000000000'||CONDIA_TCE.CONTA_XML),11) || "
              "RIGHT(('0'||CONDIA_TCE.DVCONTA_XML),1) || " + kCodigoISF + "),'.','') "},
        {.ufs = "PE", .ate = ate2014, .tipos = {7}, .colunas = "UG BALCO VINGRUPO VINCODIGO", .modos = AS,
         .g = "VINCODIGO.VINCODIGO_TCE "},
        {.ufs = "PE", .de = de2015, .tipos = {7}, .colunas = "UG BALCO VINGRUPO VINCODIGO", .modos = AS,
         .g = "(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO) "},
    };
}

// The standard chart; BA up to 2015 is the same table less a few kinds, plus its kind 99.
std::vector<Linha> linhasSP(const QString &ufs)
{
    // The standard lists only "A" and "S", so "G" answers nothing for these rows. "S" is always
    // the derived select list of the columns.
    const QString AS = QStringLiteral("A S");
    // ufs is a parameter so linhasBA can reuse these rows under "BA". Kind 8 is split between 2013
    // and 2014, and the later layout adds NUMEROATO and TIPOATO. Kind 27 shares kind 7's row.
    // Kinds 9 to 18 and 26 are not here; SP gets them from linhasSPSomente.
    return {
        {.ufs = ufs, .tipos = {0}, .colunas = "UG BALCO ISF", .modos = AS},
        {.ufs = ufs, .tipos = {1}, .colunas = "UG BALCO FONGRUPO VINGRUPO VINCODIGO", .modos = AS},
        {.ufs = ufs, .tipos = {2}, .colunas = "UG BALCO BANCO AGENCIA DVAGENCIA CONTA_XML DVCONTA_XML", .modos = AS},
        {.ufs = ufs, .tipos = {3}, .colunas = "UG BALCO FORN_TIPO FORN_IDENT", .modos = AS},
        {.ufs = ufs, .tipos = {4}, .colunas = "UG BALCO CODRE", .modos = AS},
        {.ufs = ufs, .tipos = {5}, .colunas = "UG BALCO CODRE FONGRUPO VINGRUPO VINCODIGO", .modos = AS},
        {.ufs = ufs, .tipos = {6}, .colunas = "UG BALCO CODRE FONGRUPO VINGRUPO VINCODIGO MES", .modos = AS},
        {.ufs = ufs, .tipos = {7, 27}, .colunas = kSP7, .modos = AS},
        {.ufs = ufs, .ate = 2013, .tipos = {8}, .colunas = kSP7 + " DATA_XML", .modos = AS},
        {.ufs = ufs, .de = 2014, .tipos = {8}, .colunas = kSP7 + " DATA_XML NUMEROATO TIPOATO", .modos = AS},
        {.ufs = ufs, .tipos = {19}, .colunas = "UG BALCO CODLO UO UE DATA_XML ANO_DOC NDOC FORN_TIPO FORN_IDENT AD_PERIODO",
         .modos = AS},
        {.ufs = ufs, .tipos = {20, 21}, .colunas = "UG BALCO CODLO UO UE DATA_XML ANO_DOC NDOC FORN_TIPO FORN_IDENT",
         .modos = AS},
        {.ufs = ufs, .tipos = {22, 23, 24}, .colunas = "UG BALCO ANO_CONV NUMCONV DATA_XML FORN_TIPO FORN_IDENT",
         .modos = AS},
        {.ufs = ufs, .tipos = {25}, .colunas = "UG BALCO ANO_CONTRATO NUMCONTRATO FORN_TIPO FORN_IDENT", .modos = AS},
        {.ufs = ufs, .tipos = {28}, .colunas = "UG BALCO CODLO UO UE NDOC ANO_DOC", .modos = AS},
        {.ufs = ufs, .tipos = {29}, .colunas = "UG BALCO CODLO UO UE DATA_XML ANO_DOC NDOC", .modos = AS},
        {.ufs = ufs, .tipos = {30}, .colunas = "UG BALCO ORGAORECEBEDOR", .modos = AS},
        {.ufs = ufs, .tipos = {31},
         .colunas = "UG BALCO CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV FONGRUPO VINGRUPO VINCODIGO", .modos = AS},
        {.ufs = ufs, .tipos = {32}, .colunas = "UG BALCO ORGAOCONCESSOR", .modos = AS},
        {.ufs = ufs, .tipos = {33}, .colunas = kSP33, .modos = AS},
        {.ufs = ufs, .tipos = {34}, .colunas = kSP33 + " ANO_DOC CODCONTRIBUICAO", .modos = AS},
        {.ufs = ufs, .tipos = {35},
         .colunas = "UG BALCO FONGRUPO VINGRUPO VINCODIGO ANO_CONTRATO NUMCONTRATO FORN_TIPO FORN_IDENT DATA_XML",
         .modos = AS},
    };
}

// Kinds that SP has and BA does not. tabela() appends them right after linhasSP("SP"), and the two
// sets of kinds do not overlap.
std::vector<Linha> linhasSPSomente()
{
    const QString AS = QStringLiteral("A S");
    return {
        {.ufs = "SP",
         .tipos = {9},
         .colunas = kSP7 + " DATA_XML ANO_DOC NDOC TPEM_NDOC LICIT NUMLIC REGIMEDESPESA FORN_TIPO FORN_IDENT",
         .modos = AS},
        {.ufs = "SP", .tipos = {10, 11, 15, 16, 17}, .colunas = "UG BALCO CODLO UO UE DATA_XML ANO_DOC NDOC", .modos = AS},
        {.ufs = "SP", .tipos = {12}, .colunas = "UG BALCO FONGRUPO VINGRUPO VINCODIGO GRUPO_DES MES", .modos = AS},
        {.ufs = "SP", .tipos = {13}, .colunas = "UG BALCO", .modos = AS},
        {.ufs = "SP", .tipos = {14}, .colunas = "UG BALCO UO UE DATA_XML ANO_DOC NDOC", .modos = AS},
        {.ufs = "SP", .tipos = {18}, .colunas = "UG BALCO CODRE FONGRUPO VINGRUPO DATA_XML", .modos = AS},
        {.ufs = "SP", .tipos = {26}, .colunas = kSP7 + " PROCESSO DATA_XML", .modos = AS},
    };
}

std::vector<Linha> linhasBA()
{
    const QString AS = QStringLiteral("A S");
    std::vector<Linha> v;
    // Up to 2015: the standard's rows (SP kinds 9 to 18 and 26 are not BA's), and kind 99.
    for (Linha l : linhasSP(QStringLiteral("BA"))) {
        // std::min caps each copied row at 2015. A row that already ends earlier, such as kind 8's
        // layout up to 2013, keeps its own end. From 2016 none of the copies match, so only the
        // rows added below answer.
        l.ate = std::min(l.ate, 2015);
        v.push_back(l);
    }
    // Kind 99 exists only in BA. It is written once per period, here up to 2015 and again from
    // 2016, with the same columns.
    v.push_back({.ufs = "BA", .ate = 2015, .tipos = {99}, .colunas = "UG BALCO FICHA_DES", .modos = AS});
    const int d = 2016;
    // From 2016 BA renumbers its kinds. Standard column sets reappear under other kinds: kind 4
    // takes kSP7, and kinds 6 and 7 take the supplier pair. BA has no kind 0 row from 2016, so
    // kind 0 answers nothing from that year.
    v.insert(v.end(), {
        {.ufs = "BA", .de = d, .tipos = {1}, .colunas = "UG BALCO ISF", .modos = AS},
        {.ufs = "BA", .de = d, .tipos = {2}, .colunas = "UG BALCO BANCO AGENCIA DVAGENCIA CONTA_XML DVCONTA_XML", .modos = AS},
        {.ufs = "BA", .de = d, .tipos = {3}, .colunas = "UG BALCO FONGRUPO VINGRUPO VINCODIGO", .modos = AS},
        {.ufs = "BA", .de = d, .tipos = {4}, .colunas = kSP7, .modos = AS},
        {.ufs = "BA", .de = d, .tipos = {5, 17, 18}, .colunas = "UG BALCO CODRE FONGRUPO VINGRUPO VINCODIGO", .modos = AS},
        {.ufs = "BA", .de = d, .tipos = {6, 7}, .colunas = "UG BALCO FORN_TIPO FORN_IDENT", .modos = AS},
        {.ufs = "BA", .de = d, .tipos = {8}, .colunas = "UG BALCO CODLO UO UE NDOC ANO_DOC", .modos = AS},
        {.ufs = "BA", .de = d, .tipos = {9}, .colunas = "UG BALCO FONGRUPO ISF", .modos = AS},
        {.ufs = "BA", .de = d, .tipos = {10, 11}, .colunas = "UG BALCO FONGRUPO", .modos = AS},
        {.ufs = "BA", .de = d, .tipos = {14}, .colunas = "UG BALCO CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV EXERC_COMPET",
         .modos = AS},
        {.ufs = "BA", .de = d, .tipos = {99}, .colunas = "UG BALCO FICHA_DES", .modos = AS},
    });
    // The year ranges of the two periods do not overlap, so their relative order never changes a
    // result.
    return v;
}

// AM rows answer "A", "S" and "G", except kind 0, which has no "G". Where itens is given, the
// derived "S" and "G" add a name from a joined table (DESFOR.NOME or RECTAB.NOMRE), while "A"
// still answers the bare columns.
std::vector<Linha> linhasAM()
{
    const QString ASG = QStringLiteral("A S G");
    // Shared by kinds 20 to 25 through de(20, 25).
    const QString convenio = QStringLiteral("UG BALCO ANO_CONV NUMCONV FORN_TIPO FORN_IDENT");
    // Items can drop and reorder columns. In kind 6, BALCO and CODLO are "A" columns but absent
    // from the items, and FORN_IDENT comes before FORN_TIPO. The derived lists follow the items.
    return {
        {.ufs = "AM", .tipos = {0}, .colunas = "UG BALCO CODLO ISF", .modos = "A S"},
        {.ufs = "AM", .tipos = {1}, .colunas = "UG CODLO FONCODIGO", .modos = ASG},
        {.ufs = "AM", .tipos = {2}, .colunas = "FONCODIGO BANCO AGENCIA CONTA", .modos = ASG},
        {.ufs = "AM", .tipos = {3}, .colunas = "BANCO AGENCIA CONTA", .modos = ASG},
        {.ufs = "AM", .tipos = {4}, .colunas = "CODLO CDCATEC", .modos = ASG},
        {.ufs = "AM", .tipos = {5}, .colunas = "CODRE", .modos = ASG},
        // The supplier kinds select the supplier's name beside its identifier.
        {.ufs = "AM", .tipos = {6}, .colunas = "UG BALCO CODLO FORN_TIPO FORN_IDENT CODIF", .modos = ASG,
         .itens = "UG FORN_IDENT FORN_TIPO @DESFOR_NOME CODIF"},
        {.ufs = "AM", .tipos = {7}, .colunas = "UG BALCO CODLO FORN_TIPO FORN_IDENT CODIF NUMLIC LICIT", .modos = ASG,
         .itens = "UG BALCO CODLO FORN_TIPO FORN_IDENT @DESFOR_NOME CODIF NUMLIC LICIT"},
        {.ufs = "AM", .tipos = {8, 9}, .colunas = "UG BALCO CODLO FORN_TIPO FORN_IDENT CODIF DATA_XML", .modos = ASG,
         .itens = "UG BALCO CODLO FORN_TIPO FORN_IDENT @DESFOR_NOME CODIF DATA_XML"},
        {.ufs = "AM", .tipos = {10, 11, 16, 18}, .colunas = "UG BALCO FORN_TIPO FORN_IDENT CODIF", .modos = ASG,
         .itens = "UG BALCO FORN_TIPO FORN_IDENT @DESFOR_NOME CODIF"},
        {.ufs = "AM", .tipos = {12, 28}, .colunas = "UG BALCO FORN_TIPO FORN_IDENT CODLO NDOC", .modos = ASG,
         .itens = "UG BALCO FORN_TIPO FORN_IDENT @DESFOR_NOME CODLO NDOC"},
        {.ufs = "AM", .tipos = {13},
         .colunas = "UG BALCO CONTRATO ANO_CONTRATO CONTRATO_TIPO CONTRATO_ADIT CONTRATO_ADIT_ANO CODIF", .modos = ASG},
        {.ufs = "AM", .tipos = {14},
         .colunas = "UG BALCO CONTRATO ANO_CONTRATO CONTRATO_TIPO CONTRATO_ADIT CONTRATO_ADIT_ANO", .modos = ASG},
        {.ufs = "AM", .tipos = {15, 30, 31, 32}, .colunas = "UG BALCO CODRE", .modos = ASG,
         .itens = "UG BALCO CODRE @RECTAB_NOME"},
        {.ufs = "AM", .tipos = {17}, .colunas = "UG BALCO CODLO FORN_TIPO FORN_IDENT CODIF FONCODIGO", .modos = ASG,
         .itens = "UG BALCO CODLO FORN_TIPO FORN_IDENT @DESFOR_NOME CODIF FONCODIGO"},
        {.ufs = "AM", .tipos = {19},
         .colunas = "UG BALCO CODLO FONCODIGO CDFUNCAO CDSUBFUNCAO CDCATEC ANO_DOC NDOC", .modos = ASG,
         .itens = "UG BALCO CODLO FONCODIGO CDFUNCAO CDSUBFUNCAO CDCATEC ANO_DOC NDOC @CATEC_GRUPO @TIPO_RECURSO"},
        {.ufs = "AM", .tipos = de(20, 25), .colunas = convenio, .modos = ASG,
         .itens = "UG BALCO ANO_CONV NUMCONV FORN_TIPO FORN_IDENT @DESFOR_NOME"},
        {.ufs = "AM", .tipos = {26, 27, 29}, .colunas = "UG BALCO FORN_TIPO FORN_IDENT", .modos = ASG,
         .itens = "UG BALCO FORN_TIPO FORN_IDENT @DESFOR_NOME"},
        {.ufs = "AM", .tipos = {33}, .colunas = "UG BALCO CODLO CDPROGRAMA CDPROJATIV CDACAO", .modos = ASG},
    };
}

// MG is the only state that lists "TCES" and "TCEG". They read itensTCE, which falls back to itens
// and then to the columns, so for most MG kinds the court forms equal the derived "S" and "G".
std::vector<Linha> linhasMG()
{
    const QString todos = QStringLiteral("A S G TCES TCEG");
    // Eleven columns shared by kind 11, and used as the prefix of kinds 14 and 20.
    const QString k11 = QStringLiteral(
        "UG BALCO CDCATEC CODLO CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV CDACAO FONGRUPO FONCODIGO");
    // Kind 11's court forms put @CODTCE where CODLO stands. Kind 14 wraps CDACAO in a default of
    // '0000', and kind 15 adds IE to the lists. MG's FONGRUPO and FONCODIGO tokens always get
    // item()'s MG casts. Kind 0 lists no "G".
    return {
        {.ufs = "MG", .tipos = {0}, .colunas = "UG BALCO ISF", .modos = "A S"},
        // The court forms name the unit by its court code.
        {.ufs = "MG", .tipos = {11}, .colunas = k11, .modos = todos,
         .itensTCE = "UG BALCO CDCATEC @CODTCE CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV CDACAO FONGRUPO FONCODIGO"},
        {.ufs = "MG", .tipos = {12}, .colunas = "UG BALCO CODRE FONGRUPO FONCODIGO", .modos = todos},
        {.ufs = "MG", .tipos = {13}, .colunas = "UG BALCO CDPROGRAMA CDPROJATIV CDACAO", .modos = todos},
        {.ufs = "MG", .tipos = {14}, .colunas = k11 + " NDOC ANO_DOC", .modos = todos,
         .itens = "UG BALCO CDCATEC CODLO CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV @CDACAO FONGRUPO FONCODIGO NDOC ANO_DOC"},
        {.ufs = "MG", .tipos = {15}, .colunas = "UG BALCO ISF", .modos = todos, .itens = "UG BALCO ISF IE"},
        {.ufs = "MG", .tipos = {16}, .colunas = "UG BALCO ISF FONGRUPO FONCODIGO", .modos = todos},
        {.ufs = "MG", .tipos = {17}, .colunas = "UG BALCO ISF FONGRUPO FONCODIGO CONTA", .modos = todos},
        {.ufs = "MG", .tipos = {18}, .colunas = "UG BALCO FONGRUPO FONCODIGO", .modos = todos},
        {.ufs = "MG", .tipos = {19}, .colunas = "UG BALCO FORN_IDENT FORN_TIPO", .modos = todos},
        {.ufs = "MG", .tipos = {20}, .colunas = k11 + " FORN_IDENT FORN_TIPO NDOC ANO_DOC", .modos = todos},
        {.ufs = "MG", .tipos = {21}, .colunas = "UG BALCO FONGRUPO FONCODIGO FORN_IDENT FORN_TIPO", .modos = todos},
        {.ufs = "MG", .tipos = {24}, .colunas = "UG BALCO", .modos = todos},
    };
}

// RO changes its layouts between 2016 and 2017, and every row answers only "A" and "S". From 2017
// kinds 0 and 1 share the short layout, and the source-and-link set moves from kind 1 to kinds 3,
// 9, 10, 11 and 13. Kind 5 has no RO row in either period, and from 2017 neither has kind 1 up to
// 2016's kind 4 meaning.
std::vector<Linha> linhasRO()
{
    const QString AS = QStringLiteral("A S");
    // Column sets reused by kinds in both periods.
    const QString fonte = QStringLiteral("UG BALCO FONGRUPO FONCODIGO FONRO VINGRUPO VINCODIGO ISF");
    const QString banco = QStringLiteral("UG BALCO BANCO AGENCIA DVAGENCIA CONTA_XML DVCONTA_XML ISF");
    return {
        {.ufs = "RO", .ate = 2016, .tipos = {0}, .colunas = "UG BALCO ISF", .modos = AS},
        {.ufs = "RO", .ate = 2016, .tipos = {1}, .colunas = fonte, .modos = AS},
        {.ufs = "RO", .ate = 2016, .tipos = {2}, .colunas = banco, .modos = AS},
        {.ufs = "RO", .ate = 2016, .tipos = {3}, .colunas = "UG BALCO FORN_TIPO FORN_IDENT ISF", .modos = AS},
        {.ufs = "RO", .ate = 2016, .tipos = {4}, .colunas = "UG BALCO CODRE ISF", .modos = AS},
        {.ufs = "RO", .de = 2017, .tipos = {0, 1}, .colunas = "UG BALCO ISF", .modos = AS},
        {.ufs = "RO", .de = 2017, .tipos = {2}, .colunas = banco, .modos = AS},
        {.ufs = "RO", .de = 2017, .tipos = {3, 9, 10, 11, 13}, .colunas = fonte, .modos = AS},
        {.ufs = "RO", .de = 2017, .tipos = {4}, .colunas = "UG BALCO CODRE ISF", .modos = AS},
        {.ufs = "RO", .de = 2017, .tipos = {6}, .colunas = "UG BALCO FORN_TIPO FORN_IDENT ISF", .modos = AS},
    };
}

std::vector<Linha> linhasMT()
{
    const QString AS = QStringLiteral("A S");
    // F and orc begin with a blank so they can be appended directly after another column list, as
    // in "UG BALCO" + F.
    const QString F = QStringLiteral(" FONINDUSO FONGRUPO FONCODIGO FONRO");
    const QString orc = QStringLiteral(" CODLO CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV CDCATEC SUBDESDOBRO");
    // The 2015 rows come before the general MT rows, so they override them for that year. In 2015,
    // kinds 28 to 34 match a row with no modes and answer nothing, including kind 31, which the
    // general kind 11 row would otherwise cover. Kinds 10, 11, 12, 14, 24 and 25 get their own
    // 2015 layouts, and every other kind falls through to the general rows.
    return {
        // The exercise 2015 has kinds 0 to 27 only, and a few layouts of its own.
        {.ufs = "MT", .de = 2015, .ate = 2015, .tipos = de(28, 34), .colunas = {}, .modos = {}},
        {.ufs = "MT", .de = 2015, .ate = 2015, .tipos = {10}, .colunas = "UG BALCO" + F + " GRUPO_DES MES EXERC_COMPET",
         .modos = AS},
        {.ufs = "MT", .de = 2015, .ate = 2015, .tipos = {11}, .colunas = "UG BALCO" + orc, .modos = AS},
        {.ufs = "MT", .de = 2015, .ate = 2015, .tipos = {12}, .colunas = "UG BALCO NDOC ANO_DOC FORN_TIPO FORN_IDENT",
         .modos = AS},
        {.ufs = "MT", .de = 2015, .ate = 2015, .tipos = {14}, .colunas = "UG BALCO CODRE" + F, .modos = AS},
        {.ufs = "MT", .de = 2015, .ate = 2015, .tipos = {24, 25},
         .colunas = "UG BALCO NDOC ANO_DOC" + orc + " FORN_TIPO FORN_IDENT", .modos = AS},
        {.ufs = "MT", .tipos = {0}, .colunas = "UG BALCO ISF", .modos = AS},
        {.ufs = "MT", .tipos = {1}, .colunas = "UG BALCO BANCO AGENCIA CONTA_XML CONTA_TIPO", .modos = AS},
        {.ufs = "MT", .tipos = {2}, .colunas = "UG BALCO BANCO AGENCIA CONTA_XML CONTA_TIPO" + F, .modos = AS},
        {.ufs = "MT", .tipos = {3}, .colunas = "UG BALCO FORN_TIPO FORN_IDENT", .modos = AS},
        {.ufs = "MT", .tipos = {4}, .colunas = "UG BALCO FORN_TIPO FORN_IDENT" + F, .modos = AS},
        {.ufs = "MT", .tipos = {5}, .colunas = "UG BALCO FORN_TIPO FORN_IDENT MES EXERC_COMPET", .modos = AS},
        {.ufs = "MT", .tipos = {6}, .colunas = "UG BALCO" + F + " ORGAORECEBEDOR ORGAOCONCESSOR", .modos = AS},
        {.ufs = "MT", .tipos = {7}, .colunas = "UG BALCO" + F + " GRUPO_DES MES EXERC_COMPET", .modos = AS},
        {.ufs = "MT", .tipos = {8}, .colunas = "UG BALCO" + F, .modos = AS},
        {.ufs = "MT", .tipos = {9}, .colunas = "UG BALCO" + F + " GRUPO_DES", .modos = AS},
        {.ufs = "MT", .tipos = {10}, .colunas = "UG BALCO" + orc + F + " DECRETO_TIPOALT", .modos = AS},
        {.ufs = "MT", .tipos = {11, 31}, .colunas = "UG BALCO" + orc + F, .modos = AS},
        {.ufs = "MT", .tipos = {12, 19}, .colunas = "UG BALCO CODLO NDOC ANO_DOC", .modos = AS},
        {.ufs = "MT", .tipos = {13}, .colunas = "UG BALCO CODRE", .modos = AS},
        {.ufs = "MT", .tipos = {14}, .colunas = "UG BALCO CODRE" + F + " MES", .modos = AS},
        {.ufs = "MT", .tipos = {15, 21}, .colunas = "UG BALCO GRUPO_PAT CHAPA_PAT", .modos = AS},
        {.ufs = "MT", .tipos = {16},
         .colunas = "UG BALCO NUMCONTRATO ANO_CONTRATO CONTRATO_TIPO CONTRATO_ADIT CONTRATO_ADIT_ANO", .modos = AS},
        {.ufs = "MT", .tipos = {17}, .colunas = "UG BALCO NUMCONV ANO_CONV CONVENIO_ADIT CONVENIO_ADIT_ANO", .modos = AS},
        {.ufs = "MT", .tipos = {18}, .colunas = "UG BALCO DOC_FIN DOC_FIN_TIPO ORDPGSEQ", .modos = AS},
        {.ufs = "MT", .tipos = {20}, .colunas = "UG BALCO CODLO NDOC ANO_DOC EXERC_COMPET MES", .modos = AS},
        {.ufs = "MT", .tipos = {22}, .colunas = "UG BALCO CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV EXERC_COMPET",
         .modos = AS},
        {.ufs = "MT", .tipos = {23}, .colunas = "UG BALCO OBRA_NUMERO OBRA_ANO", .modos = AS},
        {.ufs = "MT", .tipos = {24},
         .colunas = "UG BALCO NDOC ANO_DOC" + orc + " FONINDUSO FONGRUPO FONCODIGO FORN_TIPO FORN_IDENT", .modos = AS},
        {.ufs = "MT", .tipos = {25}, .colunas = "UG BALCO NDOC ANO_DOC" + orc + F + " FORN_TIPO FORN_IDENT", .modos = AS},
        {.ufs = "MT", .tipos = {26, 34}, .colunas = "UG BALCO MES EXERC_COMPET" + orc + " FORN_TIPO FORN_IDENT" + F,
         .modos = AS},
        {.ufs = "MT", .tipos = {27}, .colunas = "UG BALCO FORN_TIPO FORN_IDENT" + F, .modos = AS},
        {.ufs = "MT", .tipos = {28}, .colunas = "UG BALCO CODDIVIDA_FUNDADA PROCESSO", .modos = AS},
        {.ufs = "MT", .tipos = {29}, .colunas = "UG BALCO CODDIVIDA_FUNDADA", .modos = AS},
        {.ufs = "MT", .tipos = {30}, .colunas = "UG BALCO" + orc + F + " NUMEROATO DECRETO DECRETO_TIPOALT", .modos = AS},
        {.ufs = "MT", .tipos = {32}, .colunas = "UG BALCO" + orc + F + " NDOC ANO_DOC FORN_TIPO FORN_IDENT", .modos = AS},
        {.ufs = "MT", .tipos = {33}, .colunas = "UG BALCO NDOC ANO_DOC", .modos = AS},
    };
}

// PA rows answer "A" and "S". Most of them end with H, the court event and history columns.
std::vector<Linha> linhasPA()
{
    const QString AS = QStringLiteral("A S");
    // Like F and orc, H begins with a blank so it appends after another column list.
    const QString H = QStringLiteral(" EVTCE HISTOTCE");
    const QString F = QStringLiteral(" FONINDUSO FONGRUPO FONCODIGO");
    const QString orc = QStringLiteral(" CODLO CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV CDCATEC SUBDESDOBRO");
    return {
        {.ufs = "PA", .tipos = {0, 12}, .colunas = "UG BALCO" + H, .modos = AS},
        {.ufs = "PA", .tipos = {1, 15, 17, 18}, .colunas = "UG BALCO ISF" + H, .modos = AS},
        {.ufs = "PA", .tipos = {2}, .colunas = "UG BALCO BANCO AGENCIA CONTA_XML" + H, .modos = AS},
        {.ufs = "PA", .tipos = {3}, .colunas = "UG BALCO BANCO AGENCIA CONTA_XML" + F + H, .modos = AS},
        {.ufs = "PA", .tipos = {4}, .colunas = "UG BALCO" + orc + F + H, .modos = AS},
        {.ufs = "PA", .tipos = {5}, .colunas = "UG BALCO CODRE" + F + H, .modos = AS},
        {.ufs = "PA", .tipos = {6}, .colunas = "UG BALCO FORN_TIPO FORN_IDENT", .modos = AS},
        {.ufs = "PA", .tipos = {7}, .colunas = "UG BALCO FORN_TIPO FORN_IDENT FORN_IDENT FORN_IDENT", .modos = AS},
        {.ufs = "PA", .tipos = {8},
         .colunas = "UG BALCO CDCATEC CODLO UO UE CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV" + F +
                    " DATA_XML ANO_DOC NDOC TPEM_NDOC LICIT NUMLIC REGIMEDESPESA FORN_TIPO FORN_IDENT" + H,
         .modos = AS},
        {.ufs = "PA", .tipos = {9}, .colunas = "UG BALCO" + F + " ISF" + H, .modos = AS},
        {.ufs = "PA", .tipos = {10, 11}, .colunas = "UG BALCO" + F + H, .modos = AS},
        {.ufs = "PA", .tipos = {13}, .colunas = "UG BALCO MES EXERC_COMPET" + orc + F + H, .modos = AS},
        {.ufs = "PA", .tipos = {14}, .colunas = "UG BALCO CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV EXERC_COMPET" + H,
         .modos = AS},
    };
}

// PB rows answer all three modes. Most give both "S" and "G" by hand. Kind 6 derives "S" from k6,
// where VINCODIGO_TCE becomes VINCODIGO.VINCODIGO_TCE in item(). Kind 8 derives "S" from its
// items, which add ANO_DOC to the columns.
std::vector<Linha> linhasPB()
{
    const QString ASG = QStringLiteral("A S G");
    const QString k6 = QStringLiteral("UG BALCO CODLO CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV CDCATEC VINCODIGO_TCE");
    // kUnidadePB followed by function, subfunction, programme and project, each left-padded by
    // RIGHT over a zero prefix to 2, 3, 4 and 4 characters. For example, function "4" becomes "04"
    // and subfunction "12" becomes "012".
    const QString k6Orcamento = kUnidadePB + QStringLiteral(
        "||RIGHT('00'||CONDIA_TCE.CDFUNCAO,2)||RIGHT('000'||CONDIA_TCE.CDSUBFUNCAO,3)"
        "||RIGHT('0000'||CONDIA_TCE.CDPROGRAMA,4)||RIGHT('0000'||CONDIA_TCE.CDPROJATIV,4)");
    // k5S serves both year halves of kind 5, and k4S both halves of kind 4, so only their "G"
    // differs between periods.
    const QString k5S = QStringLiteral("CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CONTA,") + kIndicadorISF + " AS ISF ";
    const QString k4S = QStringLiteral("CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODRE, VINCODIGO.VINCODIGO_TCE");
    // Kinds 4, 5 and 6 are split between 2016 and 2017 and keep their columns. From 2017, kind 5's
    // key takes bank, agency (dash removed, padded to 6) and account from DESCON. It then appends
    // one digit chosen from DESCON_DETALHE.BALCO_TCE, '1' for any code not listed, followed by
    // kIndicadorISF.
    return {
        // Every entry of such an account groups under one code.
        {.ufs = "PB", .tipos = {0}, .colunas = "UG BALCO", .modos = ASG, .s = "CONDIA_TCE.UG,CONDIA_TCE.BALCO ",
         .g = "'Sem conta corrente'"},
        {.ufs = "PB", .tipos = {1}, .colunas = "UG BALCO ISF", .modos = ASG,
         .s = "CONDIA_TCE.UG,CONDIA_TCE.BALCO, " + kIndicadorISF + " AS ISF ", .g = kIndicadorISF},
        {.ufs = "PB", .tipos = {2}, .colunas = "UG BALCO CODLO NDOC ANO_DOC", .modos = ASG,
         .s = "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODLO, CONDIA_TCE.NDOC ",
         .g = kUnidadePB + "||RIGHT('0000000'||CONDIA_TCE.ANO_DOC,7)"},
        {.ufs = "PB", .tipos = {3}, .colunas = "UG BALCO VINGRUPO VINCODIGO", .modos = ASG,
         .s = "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO ",
         .g = "COALESCE(VINCODIGO.VINCODIGO_TCE, '00')"},
        {.ufs = "PB", .ate = 2016, .tipos = {4}, .colunas = "UG BALCO CODRE VINCODIGO_TCE", .modos = ASG, .s = k4S,
         .g = "REPLACE(CONDIA_TCE.CODRE,'.','') "},
        {.ufs = "PB", .de = 2017, .tipos = {4}, .colunas = "UG BALCO CODRE VINCODIGO_TCE", .modos = ASG, .s = k4S,
         .g = "REPLACE(LEFT(CONDIA_TCE.CODRE,8),'.','')||VINCODIGO.VINCODIGO_TCE||VINCODIGO.VINCODIGO_TCE"},
        {.ufs = "PB", .ate = 2016, .tipos = {5}, .colunas = "UG BALCO CONTA ISF", .modos = ASG, .s = k5S,
         .g = "RIGHT('0000000000000'||CONDIA_TCE.CONTA,13)||" + kIndicadorISF},
        // From 2017 the bank account comes from the account register and its court account.
        {.ufs = "PB", .de = 2017, .tipos = {5}, .colunas = "UG BALCO CONTA ISF", .modos = ASG, .s = k5S,
         .g = "DESCON.BANCO||RIGHT('000000'||REPLACE(DESCON.AGENCIA,'-',''),6)||RIGHT('0000000000000'||DESCON.CONTA,13)"
              "||CASE DESCON_DETALHE.BALCO_TCE WHEN '111115000' THEN '2' WHEN '111115001' THEN '3' "
              "WHEN '111115002' THEN '4' WHEN '111115003' THEN '5' WHEN '111115004' THEN '6' "
              "WHEN '111115099' THEN '7' ELSE '1' END||" + kIndicadorISF},
        {.ufs = "PB", .ate = 2016, .tipos = {6}, .colunas = k6, .modos = ASG,
         .g = "REPLACE(" + k6Orcamento + "||CONDIA_TCE.CDCATEC,'.','')"},
        {.ufs = "PB", .de = 2017, .tipos = {6}, .colunas = k6, .modos = ASG,
         .g = "REPLACE(" + k6Orcamento + "||SUBSTRING(CONDIA_TCE.CDCATEC FROM 1 FOR 9),'.','')||VINCODIGO.VINCODIGO_TCE"},
        {.ufs = "PB", .tipos = {7}, .colunas = "UG BALCO FORN_IDENT ISF", .modos = ASG,
         .s = "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.FORN_IDENT," + kIndicadorISF + " AS ISF ",
         .g = "RIGHT('00000000000000'||COALESCE(CONDIA_TCE.FORN_IDENT,''),14)||" + kIndicadorISF},
        {.ufs = "PB", .tipos = {8}, .colunas = "UG BALCO CODLO NDOC NUMLIQ ISF", .modos = ASG,
         .itens = "UG BALCO CODLO ANO_DOC NDOC NUMLIQ ISF",
         .g = "CONDIA_TCE.ANO_DOC||" + kUnidadePB + "||RIGHT('0000000'||CONDIA_TCE.NDOC,7)"
              "||RIGHT('0000000'||CONDIA_TCE.NUMLIQ,7)||" + kIndicadorISF},
        {.ufs = "PB", .tipos = {9}, .colunas = "UG BALCO CODLO NDOC ANO_DOC", .modos = ASG,
         .s = "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODLO,CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC ",
         .g = "COALESCE(RIGHT('00000'||CONDIA_TCE.CODLO,5),'XXXXX')||CONDIA_TCE.NDOC||CONDIA_TCE.ANO_DOC "},
        {.ufs = "PB", .tipos = {10}, .colunas = "UG BALCO CDPROGRAMA CDPROJATIV EXERC_COMPET", .modos = ASG,
         .s = "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CDPROGRAMA,CONDIA_TCE.CDPROJATIV, CONDIA_TCE.EXERC_COMPET",
         .g = "CONDIA_TCE.EXERC_COMPET||CONDIA_TCE.CDPROGRAMA||CONDIA_TCE.CDPROJATIV "},
    };
}

// In AC "S" is a positional GROUP BY over the caller's columns and "G" the further columns the
// caller selects and groups.
std::vector<Linha> linhasAC()
{
    const QString ASG = QStringLiteral("A S G");
    const QString orc = QStringLiteral("UG BALCO CODLO CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV CDCATEC");
    // Budget columns shared by the "G" of kinds 3 and 4, which add their own further columns.
    const QString k3 = QStringLiteral(
        "CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, "
        "CONDIA_TCE.CDCATEC, CONDIA_TCE.FONRO");
    // AC has no kind 0 row, so kind 0 answers nothing in AC. The number passed to agrupaPosicoes
    // differs per kind, from 14 to 25. The derived "S" is never used in AC, because every row
    // writes s by hand.
    return {
        {.ufs = "AC", .tipos = {1}, .colunas = "UG BALCO ISF", .modos = ASG, .s = agrupaPosicoes(15),
         .g = "CONDIA_TCE.ISF, CONDIA_TCE.FONRO"},
        {.ufs = "AC", .tipos = {2}, .colunas = "UG BALCO CODLO NDOC ANO_DOC", .modos = ASG, .s = agrupaPosicoes(15),
         .g = "CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FORN_TIPO"},
        {.ufs = "AC", .tipos = {3}, .colunas = orc, .modos = ASG, .s = agrupaPosicoes(21),
         .g = k3 + ", CONDIA_TCE.CDORGAO, TABUNIDADE.CODAUDESP"},
        {.ufs = "AC", .tipos = {4}, .colunas = orc, .modos = ASG, .s = agrupaPosicoes(25),
         .g = k3 + ", TABUNIDADE.CODAUDESP, CONDIA_TCE.CDORGAO, CONDIA_TCE.ANO_DOC, CONDIA_TCE.TPEM_NDOC, "
                   "CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FORN_TIPO"},
        {.ufs = "AC", .tipos = {5}, .colunas = orc, .modos = ASG, .s = agrupaPosicoes(19),
         .g = "CONDIA_TCE.BANCO, CONDIA_TCE.AGENCIA, CONDIA_TCE.CONTA, CONDIA_TCE.CONTA_TIPO, CONDIA_TCE.DOC_FIN, "
              "CONDIA_TCE.DOC_FIN_TIPO"},
        {.ufs = "AC", .tipos = {6}, .colunas = orc, .modos = ASG, .s = agrupaPosicoes(14), .g = "CONDIA_TCE.FONRO"},
        {.ufs = "AC", .tipos = {7}, .colunas = orc, .modos = ASG, .s = agrupaPosicoes(19),
         .g = "CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDCATEC, CONDIA_TCE.FONRO, "
              "CONDIA_TCE.ANO_DOC, CONDIA_TCE.TPEM_NDOC"},
        {.ufs = "AC", .tipos = {8}, .colunas = orc, .modos = ASG, .s = agrupaPosicoes(17),
         .g = "CONDIA_TCE.CONTRATO, CONDIA_TCE.ANO_CONTRATO, CONDIA_TCE.ANO_DOC, CONDIA_TCE.TPEM_NDOC"},
        {.ufs = "AC", .tipos = {9}, .colunas = orc, .modos = ASG, .s = agrupaPosicoes(15),
         .g = "CONDIA_TCE.CONTRATO, CONDIA_TCE.ANO_CONTRATO"},
    };
}

// Rows with ufs "PI RR" become two codes in palavras and serve both states. Where PI and RR
// differ, each state has its own row.
std::vector<Linha> linhasPIRR()
{
    const QString AS = QStringLiteral("A S");
    const QString ASG = QStringLiteral("A S G");
    const QString ambos = QStringLiteral("PI RR");
    // RR uses this for kind 15 and PI for kind 16 up to 2015.
    const QString pagamento = QStringLiteral(
        "UG BALCO CODLO UO NDOC ANO_DOC DATA_XML BANCO AGENCIA DVAGENCIA CONTA_XML DVCONTA_XML CONTA_TIPO ORDPGSEQ");
    // Used by kind 11 in both states, by PI's kind 15 up to 2015 and by RR's kind 16.
    const QString liquidacao = QStringLiteral("UG BALCO CODLO UO DATA_XML ANO_DOC NDOC NUMLIQ");
    const QString k12 = QStringLiteral(
        "UG BALCO CODLO UO NDOC ANO_DOC ORDPGSEQ FONGRUPO VINGRUPO VINCODIGO DATA_XML BANCO AGENCIA DVAGENCIA "
        "CONTA_XML DVCONTA_XML CONTA_TIPO");
    // Kind 11 depends on order. PI up to 2015 meets its own row first, without NUMLIQ in the
    // items. From 2016 PI skips that row by year and takes the shared row, as RR always does. Kind
    // 0 answers only "A" and "S". PI's kind 2 items replace CONTA_TIPO with @CONTA_TIPO_PI, so the
    // derived lists apply item()'s choice.
    return {
        {.ufs = ambos, .tipos = {0}, .colunas = "UG BALCO", .modos = AS},
        {.ufs = ambos, .tipos = {1}, .colunas = "UG BALCO FONGRUPO ISF", .modos = ASG},
        // PI chooses the account type: "0" for cash, else the entry's, "1" when it has none.
        {.ufs = "PI", .tipos = {2}, .colunas = "UG BALCO BANCO AGENCIA DVAGENCIA CONTA_XML DVCONTA_XML CONTA_TIPO ISF FONGRUPO",
         .modos = ASG,
         .itens = "UG BALCO BANCO AGENCIA DVAGENCIA CONTA_XML DVCONTA_XML @CONTA_TIPO_PI ISF FONGRUPO"},
        {.ufs = "RR", .tipos = {2}, .colunas = "UG BALCO BANCO AGENCIA DVAGENCIA CONTA_XML DVCONTA_XML CONTA_TIPO ISF",
         .modos = ASG},
        {.ufs = ambos, .tipos = {3}, .colunas = "UG BALCO FORN_TIPO FORN_IDENT ISF", .modos = ASG},
        {.ufs = ambos, .tipos = {4}, .colunas = "UG BALCO CODRE FONGRUPO ISF", .modos = ASG},
        {.ufs = ambos, .tipos = {5, 6}, .colunas = "UG BALCO CODRE FONGRUPO", .modos = ASG},
        {.ufs = ambos, .tipos = {7},
         .colunas = "UG BALCO CDCATEC CODLO UO CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV FONGRUPO", .modos = ASG},
        {.ufs = ambos, .tipos = {8},
         .colunas = "UG BALCO NUMEROATO CDCATEC CODLO UO CDFUNCAO CDSUBFUNCAO CDPROGRAMA CDPROJATIV FONGRUPO DECRETO_TIPOALT",
         .modos = ASG},
        {.ufs = ambos, .tipos = {9}, .colunas = "UG BALCO CODLO UO NDOC ANO_DOC", .modos = ASG},
        {.ufs = ambos, .tipos = {10, 14}, .colunas = "UG BALCO CODLO UO DATA_XML ANO_DOC NDOC", .modos = ASG},
        // PI selects and groups the settlement number only from 2016.
        {.ufs = "PI", .ate = 2015, .tipos = {11}, .colunas = liquidacao, .modos = ASG,
         .itens = "UG BALCO CODLO UO DATA_XML ANO_DOC NDOC"},
        {.ufs = ambos, .tipos = {11}, .colunas = liquidacao, .modos = ASG},
        {.ufs = "PI", .tipos = {12}, .colunas = k12 + " FORN_IDENT", .modos = ASG},
        {.ufs = "RR", .tipos = {12}, .colunas = k12, .modos = ASG},
        {.ufs = ambos, .tipos = {13}, .colunas = "UG BALCO CODLO UO DTREF ANO_DOC NDOC", .modos = ASG},
        {.ufs = "PI", .ate = 2015, .tipos = {15}, .colunas = liquidacao, .modos = ASG},
        {.ufs = "PI", .de = 2016, .tipos = {15}, .colunas = "UG BALCO CODLO UO DATA_XML ANO_DOC NDOC NDOC_TIPO NUMLIQ",
         .modos = ASG},
        {.ufs = "RR", .tipos = {15}, .colunas = pagamento, .modos = ASG},
        {.ufs = "PI", .ate = 2015, .tipos = {16}, .colunas = pagamento, .modos = ASG},
        {.ufs = "PI", .de = 2016, .tipos = {16},
         .colunas = "UG BALCO CODLO UO NDOC NDOC_TIPO ANO_DOC DATA_XML BANCO AGENCIA DVAGENCIA CONTA_XML DVCONTA_XML "
                    "CONTA_TIPO ORDPGSEQ",
         .modos = ASG},
        {.ufs = "RR", .tipos = {16}, .colunas = liquidacao, .modos = ASG},
        {.ufs = "PI", .tipos = {17}, .colunas = "UG BALCO CODLO UO DATA_XML DATAE ANO_DOC NDOC FORN_TIPO FORN_IDENT",
         .modos = ASG},
        {.ufs = "RR", .tipos = {17}, .colunas = "UG BALCO CODLO UO DATA_XML ANO_DOC NDOC FORN_TIPO FORN_IDENT",
         .modos = ASG},
        {.ufs = ambos, .tipos = {18}, .colunas = "UG BALCO ORGAORECEBEDOR", .modos = ASG},
        {.ufs = ambos, .tipos = {19}, .colunas = "UG BALCO ORGAOCONCESSOR", .modos = ASG},
        {.ufs = "PI", .tipos = {20}, .colunas = "UG BALCO ISF ANO_DOC", .modos = ASG},
        {.ufs = "RR", .tipos = {20}, .colunas = "UG BALCO ISF", .modos = ASG},
        {.ufs = ambos, .tipos = {21}, .colunas = "UG BALCO ISF", .modos = ASG},
    };
}

std::vector<Linha> linhasPR()
{
    const QString AS = QStringLiteral("A S");
    // Kind 0's "S" is this list with an alias added and its "G" the same list without it, so the
    // select and the grouping name the same expressions.
    const QString comFonte = QStringLiteral("CONDIA_TCE.UG,CONDIA_TCE.BALCO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO, ") +
                             kIndicadorISF;
    // PR has rows for kinds 0, 2, 3, 9, 14 and 15 only, and any other kind answers nothing. Only
    // kinds 0 and 3 list "G"; kind 3's is derived from its columns.
    return {
        {.ufs = "PR", .tipos = {0}, .colunas = "UG BALCO ISF", .modos = "A S G", .s = comFonte + " AS ISF ", .g = comFonte},
        {.ufs = "PR", .tipos = {2},
         .colunas = "UG BALCO BANCO AGENCIA CONTA DVAGENCIA CONTA_XML DVCONTA_XML FONGRUPO VINGRUPO VINCODIGO", .modos = AS},
        {.ufs = "PR", .tipos = {3}, .colunas = "UG BALCO FORN_TIPO FORN_IDENT VINGRUPO VINCODIGO ISF", .modos = "A S G"},
        {.ufs = "PR", .tipos = {9},
         .colunas = kSP7 + " DATA_XML ANO_DOC NDOC TPEM_NDOC LICIT NUMLIC REGIMEDESPESA FORN_TIPO FORN_IDENT", .modos = AS},
        {.ufs = "PR", .tipos = {14}, .colunas = "UG BALCO UO UE DATA_XML ANO_DOC NDOC", .modos = AS},
        {.ufs = "PR", .tipos = {15}, .colunas = "UG BALCO CODLO UO UE DATA_XML ANO_DOC NDOC", .modos = AS},
    };
}

// Every other state: one layout for every kind.
Linha linhaPadrao()
{
    // With ufs "*" and empty tipos, this row matches every exercise and kind for a state looked up
    // as "*". It answers "A", "S" and "G" with hand-written texts.
    return {.ufs = "*", .colunas = "UG BALCO ISF", .modos = "A S G",
            .s = "CONDIA_TCE.UG,CONDIA_TCE.BALCO, " + kIndicadorISF + " AS ISF ",
            .g = "CONDIA_TCE.UG||CONDIA_TCE.BALCO||" + kIndicadorISF};
}

// A Linha with its blank-separated texts split into lists and itens/itensTCE already resolved to
// their fallbacks. Built once, so that a lookup only compares.
struct Compilada {
    QStringList ufs;
    int de, ate;
    std::vector<int> tipos;
    QStringList colunas, modos, itens, itensTCE;
    QString s, g;
};

const std::vector<Compilada> &tabela()
{
    // A function-local static, so the table is built on the first call only and later calls reuse
    // it. C++ runs such an initialization once even when threads call concurrently.
    static const std::vector<Compilada> t = [] {
        std::vector<Linha> linhas;
        // Concatenation order is the search order. Each state's rows keep their written order, and
        // the states' blocks never share a code.
        for (auto parte : {linhasPE(), linhasSP(QStringLiteral("SP")), linhasSPSomente(), linhasBA(), linhasAM(),
                           linhasMG(), linhasRO(), linhasMT(), linhasPA(), linhasPB(), linhasAC(), linhasPIRR(),
                           linhasPR()})
            linhas.insert(linhas.end(), parte.begin(), parte.end());
        // Last, so that no state with its own table could reach it even if "*" were listed there.
        linhas.push_back(linhaPadrao());
        std::vector<Compilada> c;
        for (const Linha &l : linhas) {
            const QStringList colunas = palavras(l.colunas);
            // Fallbacks chain: items default to the columns, and court items default to the items.
            // MG kind 12 sets neither, so all five of its modes read its columns.
            const QStringList itens = l.itens.isEmpty() ? colunas : palavras(l.itens);
            c.push_back({palavras(l.ufs), l.de, l.ate, l.tipos, colunas, palavras(l.modos), itens,
                         l.itensTCE.isEmpty() ? itens : palavras(l.itensTCE), l.s, l.g});
        }
        return c;
    }();
    return t;
}

// The states with tables of their own; any other takes the default layout.
bool temTabelaPropria(const QString &uf)
{
    static const QStringList proprias{
        QStringLiteral("AM"), QStringLiteral("MG"), QStringLiteral("RO"), QStringLiteral("MT"), QStringLiteral("PA"),
        QStringLiteral("PB"), QStringLiteral("AC"), QStringLiteral("PI"), QStringLiteral("RR"), QStringLiteral("PE"),
        QStringLiteral("SP"), QStringLiteral("BA"), QStringLiteral("PR")};
    // Every state with rows in tabela() must be listed here. An unlisted state is looked up as "*"
    // and its own rows are never read. A listed state never reaches the default row.
    return proprias.contains(uf);
}

// The two forms of one token. A GROUP BY must repeat the expression, because an alias defined in
// the SELECT list cannot be grouped by.
struct Item {
    QString selecao; // for a SELECT list, with its alias where it is an expression
    QString grupo;   // the same without the alias, for a GROUP BY
};

Item expressao(const QString &texto, const QString &apelido)
{
    // For example, expressao("DESFOR.NOME", "DESFOR_NOME") gives the selection "DESFOR.NOME AS
    // DESFOR_NOME" and the group "DESFOR.NOME".
    return {texto + QStringLiteral(" AS ") + apelido, texto};
}

// The state-free tokens are tested first, then the per-state cases. A token that matches none
// becomes CONDIA_TCE.<token> with no alias, so its result column keeps the token's name.
Item item(const QString &uf, const QString &token)
{
    if (token == QLatin1String("ISF"))
        return expressao(kIndicadorISF, QStringLiteral("ISF"));
    // These are columns of joined tables selected without an alias; the result column takes the
    // name after the table prefix.
    if (token == QLatin1String("VINCODIGO_TCE"))
        return {QStringLiteral("VINCODIGO.VINCODIGO_TCE"), QStringLiteral("VINCODIGO.VINCODIGO_TCE")};
    if (token == QLatin1String("@CODTCE"))
        return {QStringLiteral("TABUNIDADE.CODTCE"), QStringLiteral("TABUNIDADE.CODTCE")};
    if (token == QLatin1String("@DESFOR_NOME"))
        return expressao(QStringLiteral("DESFOR.NOME"), QStringLiteral("DESFOR_NOME"));
    if (token == QLatin1String("@RECTAB_NOME"))
        return expressao(QStringLiteral("RECTAB.NOMRE"), QStringLiteral("RECTAB_NOME"));
    if (token == QLatin1String("@CATEC_GRUPO"))
        return expressao(QStringLiteral("SUBSTRING(CONDIA_TCE.CDCATEC FROM 3 FOR 1)"), QStringLiteral("CATEC_GRUPO"));
    // FICHA_DES from 8000 to 8999 gives '2'. Any other value, NULL included, fails the test and
    // gives '1'.
    if (token == QLatin1String("@TIPO_RECURSO"))
        return expressao(QStringLiteral("CASE WHEN FICHA_DES >= 8000 AND FICHA_DES < 9000 THEN '2' ELSE '1' END"),
                         QStringLiteral("TIPO_RECURSO"));
    if (token == QLatin1String("@CDACAO"))
        return expressao(QStringLiteral("COALESCE(CONDIA_TCE.CDACAO, '0000')"), QStringLiteral("CDACAO"));
    // Gives '0' when the first nine characters of BALCO equal the listed code. Otherwise it gives
    // the entry's CONTA_TIPO trimmed, or '1' when that is NULL or blank. The alias CONTA_TIPO
    // keeps the column name the other states select.
    if (token == QLatin1String("@CONTA_TIPO_PI"))
        return expressao(QStringLiteral("CASE WHEN SUBSTRING(CONDIA_TCE.BALCO FROM 1 FOR 9) = '111110100' THEN '0' "
                                        "ELSE COALESCE(NULLIF(TRIM(CONDIA_TCE.CONTA_TIPO), ''), '1') END"),
                         QStringLiteral("CONTA_TIPO"));
    // MG replaces a NULL FONGRUPO with 1 and PI/RR replace it with 0, and both cast it to an
    // integer. MG also gives a NULL FONCODIGO the value '00' as two characters. Every other state
    // takes these columns as they stand.
    if (uf == QLatin1String("MG") && token == QLatin1String("FONGRUPO"))
        return expressao(QStringLiteral("CAST(COALESCE(CONDIA_TCE.FONGRUPO,1) AS INTEGER)"), QStringLiteral("FONGRUPO"));
    if (uf == QLatin1String("MG") && token == QLatin1String("FONCODIGO"))
        return expressao(QStringLiteral("CAST(COALESCE(CONDIA_TCE.FONCODIGO,'00') AS VARCHAR(2))"),
                         QStringLiteral("FONCODIGO"));
    if ((uf == QLatin1String("PI") || uf == QLatin1String("RR")) && token == QLatin1String("FONGRUPO"))
        return expressao(QStringLiteral("CAST(COALESCE(CONDIA_TCE.FONGRUPO,0) AS INTEGER)"), QStringLiteral("FONGRUPO"));
    const QString coluna = QStringLiteral("CONDIA_TCE.") + token;
    return {coluna, coluna};
}

QString lista(const QString &uf, const QStringList &itens, bool comApelidos)
{
    QStringList partes;
    for (const QString &t : itens) {
        const Item i = item(uf, t);
        // For AM kind 6 items "UG FORN_IDENT FORN_TIPO @DESFOR_NOME CODIF", the select form is
        // "CONDIA_TCE.UG,CONDIA_TCE.FORN_IDENT,CONDIA_TCE.FORN_TIPO,DESFOR.NOME AS
        // DESFOR_NOME,CONDIA_TCE.CODIF ". The group form is the same with "DESFOR.NOME" and no
        // trailing blank.
        partes << (comApelidos ? i.selecao : i.grupo);
    }
    // The SELECT form ends in a blank, as the hand-written ones do, so it splices before FROM.
    return comApelidos ? partes.join(QLatin1Char(',')) + QLatin1Char(' ') : partes.join(QLatin1Char(','));
}

} // namespace

std::optional<ContaCorrenteResult> layoutContaCorrente(const QString &ufPlano, int exercicio, int tipo,
                                                       const QString &modo)
{
    // An unknown or empty ufPlano, or one in lower case, is not in the list and is looked up as
    // "*", so it gets the default row. A state with its own table never falls back, so a kind
    // missing from its table answers nothing: PE kind 8, for instance.
    const QString uf = temTabelaPropria(ufPlano) ? ufPlano : QStringLiteral("*");
    for (const Compilada &l : tabela()) {
        if (!l.ufs.contains(uf) || exercicio < l.de || exercicio > l.ate)
            continue;
        // Empty tipos matches any kind. Only the default row leaves it empty.
        if (!l.tipos.empty() && std::find(l.tipos.begin(), l.tipos.end(), tipo) == l.tipos.end())
            continue;
        // A matching row that lacks the mode ends the search instead of being skipped. Later rows
        // for the same state and kind, such as MT's general rows in 2015, are then never
        // consulted.
        if (!l.modos.contains(modo))
            return std::nullopt;
        if (modo == QLatin1String("A"))
            return ContaCorrenteResult(l.colunas);
        if (modo == QLatin1String("S"))
            return ContaCorrenteResult(l.s.isEmpty() ? lista(uf, l.itens, true) : l.s);
        if (modo == QLatin1String("G"))
            return ContaCorrenteResult(l.g.isEmpty() ? lista(uf, l.itens, false) : l.g);
        if (modo == QLatin1String("TCES"))
            return ContaCorrenteResult(lista(uf, l.itensTCE, true));
        if (modo == QLatin1String("TCEG"))
            return ContaCorrenteResult(lista(uf, l.itensTCE, false));
        // Reached only for a mode a row lists beyond these five. The rows list only "A", "S", "G",
        // "TCES" and "TCEG".
        return std::nullopt;
    }
    // No row matched the state, exercise and kind. A negative exercise lands here too, since every
    // row starts at 0 or later.
    return std::nullopt;
}

} // namespace tcepe::pcasp
