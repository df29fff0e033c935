// The engine's state choices, keys, caching and look-ups over the counting fake.
#include "FakePCASPData.h"

#include "pcasp/TPCASP.h"

#include <gtest/gtest.h>

#include <optional>

using namespace tcepe;
using namespace tcepe::pcasp;
using tcepe::testing::FakePCASPData;

namespace {

// The three flag texts of a state's row, in the order revenue, expenditure, chart. The cases use
// "S", "N" and "".
struct Flags {
    const char *receita, *despesa, *plano;
};

// One state choice case: the client state and exercise, the optional row flags, then the expected
// revenue, expenditure and chart states and whether the standard chart is used.
struct CasoEstado {
    const char *nome;
    const char *estado;
    const char *exercicio;
    std::optional<Flags> flags; // empty: no ESTADOS_PCASP row
    const char *ufReceita, *ufDespesa, *ufPlano;
    bool planoPadrao;
};

// Traced from the rows: an "S" flag sends that choice to SP and "N" or "" keeps the state's own.
// Each flag decides alone (PE2015). Before 2014, PE's chart is SP even with "N", and RR, PI and PB
// in 2013 answer SP for all three, with flags or with no row. In every row UtilizaPlanoPadrao is
// true exactly when the chart state is SP.
const CasoEstado casosEstado[] = {
    {"PE2013OwnFlagsStandardChart", "PE", "2013", Flags{"N", "N", "N"}, "PE", "PE", "SP", true},
    {"PE2013StandardFlags", "PE", "2013", Flags{"S", "S", "N"}, "SP", "SP", "SP", true},
    {"PE2014FollowsOwnFlags", "PE", "2014", Flags{"N", "N", "N"}, "PE", "PE", "PE", false},
    {"PE2014FollowsStandardFlags", "PE", "2014", Flags{"S", "S", "S"}, "SP", "SP", "SP", true},
    {"PE2015EachFlagOnItsOwn", "PE", "2015", Flags{"N", "S", "N"}, "PE", "SP", "PE", false},
    {"RR2013AllStandard", "RR", "2013", Flags{"N", "N", "N"}, "SP", "SP", "SP", true},
    {"PI2013AllStandard", "PI", "2013", Flags{"N", "N", "N"}, "SP", "SP", "SP", true},
    {"PB2013AllStandard", "PB", "2013", Flags{"N", "N", "N"}, "SP", "SP", "SP", true},
    {"PB2014OwnFlags", "PB", "2014", Flags{"N", "N", "N"}, "PB", "PB", "PB", false},
    {"AL2013HasNoException", "AL", "2013", Flags{"N", "N", "N"}, "AL", "AL", "AL", false},
    {"EmptyFlagMeansOwnRules", "MG", "2015", Flags{"", "", ""}, "MG", "MG", "MG", false},
    {"NoRowPE2014", "PE", "2014", std::nullopt, "PE", "PE", "PE", false},
    {"NoRowMG2016", "MG", "2016", std::nullopt, "MG", "MG", "MG", false},
    {"NoRowRR2013StillStandard", "RR", "2013", std::nullopt, "SP", "SP", "SP", true},
    {"SPOwnRowIsStandard", "SP", "2015", Flags{"S", "S", "S"}, "SP", "SP", "SP", true},
};

// gtest prints a parameter through this overload, so failure output shows the case name rather
// than the struct's bytes.
void PrintTo(const CasoEstado &c, std::ostream *os)
{
    *os << c.nome;
}

class EscolhaEstado : public ::testing::TestWithParam<CasoEstado> {};

TEST_P(EscolhaEstado, RevenueExpenditureAndChart)
{
    const CasoEstado &c = GetParam();
    // The fake records each call as a statement and its bound values, and counts queries. It is
    // shared so the test can read it after the engine has used it.
    auto dados = std::make_shared<FakePCASPData>();
    // The row is added only when flags are given. Its fourth field, the first year, is fixed to
    // "2014" in this test.
    if (c.flags)
        dados->estados[QString::fromLatin1(c.estado)] = {QString::fromLatin1(c.flags->receita),
                                                         QString::fromLatin1(c.flags->despesa),
                                                         QString::fromLatin1(c.flags->plano), QStringLiteral("2014")};
    TPCASP pcasp(QString::fromLatin1(c.estado), QString::fromLatin1(c.exercicio), dados);
    EXPECT_EQ(pcasp.UFReceita(), QString::fromLatin1(c.ufReceita));
    EXPECT_EQ(pcasp.UFDespesa(), QString::fromLatin1(c.ufDespesa));
    EXPECT_EQ(pcasp.UFPlano(), QString::fromLatin1(c.ufPlano));
    EXPECT_EQ(pcasp.UtilizaPlanoPadrao(), c.planoPadrao);
    // The state's row is asked for by the state itself, as a bound value.
    ASSERT_EQ(dados->chamadas.size(), 2u);
    // Exactly two calls happen at construction, and the second must be the state-rules statement.
    // The first call is not checked here.
    EXPECT_EQ(dados->chamadas[1].first, consultas::kEstadoRegras);
    // The state code is passed as the only bound value, not spliced into the statement text.
    EXPECT_EQ(dados->chamadas[1].second, db::Params{QString::fromLatin1(c.estado)});
}

// The generator names each instance after nome. gtest needs these names unique and made of
// letters, digits and underscores, which the table keeps.
INSTANTIATE_TEST_SUITE_P(Casos, EscolhaEstado, ::testing::ValuesIn(casosEstado),
                         [](const ::testing::TestParamInfo<CasoEstado> &caso) { return std::string(caso.param.nome); });

// Expenditure keys: the parts run together, then the sub-item or the client state's default.
struct CasoChave {
    // State, code as typed, and the key expected as the first bound value.
    const char *estado, *codigo, *chave;
};

TEST(PcaspChaves, ExpenditureKeyIsBoundWithTheExpenditureStateAndYear)
{
    const CasoChave casos[] = {
        {"PE", "3.3.90.30", "33903000"},
        {"PE", "3.3.90.30.01", "3390300100"},
        {"PE", "3.3.90.30.01.05", "3390300105"},
        {"PE", "3 3 90 30", "33903000"},
        {"PE", "3.3.90.30.01.05.07", "339030010507"},
        {"AL", "3.3.90.30.01", "3390300100000000"},
        {"AL", "3.3.90.30", "33903000000000"},
        {"MT", "3.3.90.30.01", "339030010000"},
        {"RO", "4.4.90.52", "449052000000"},
    };
    for (const CasoChave &c : casos) {
        SCOPED_TRACE(std::string(c.estado) + " " + c.codigo);
        auto dados = std::make_shared<FakePCASPData>();
        // The expenditure rules are the standard's, the default sub-item stays the client's.
        dados->estados[QString::fromLatin1(c.estado)] = {QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("N"), {}};
        TPCASP pcasp(QString::fromLatin1(c.estado), QStringLiteral("2015"), dados);
        // The result is ignored; only the call recorded by the fake is checked.
        pcasp.RegrasDespesa(QString::fromLatin1(c.codigo));
        // ASSERT so that a different last statement stops the case before its bound values are
        // compared.
        ASSERT_EQ(dados->chamadas.back().first, consultas::kRegrasDespesa);
        EXPECT_EQ(dados->chamadas.back().second,
                  (db::Params{QString::fromLatin1(c.chave), QStringLiteral("SP"), QStringLiteral("2015")}));
    }
}

// The digits of the code are cut to the state's revenue key length: PE 8, MT 10, RO 14, AL 16. RO
// "1.1.1.2.04.10.01.02.03.04" has 16 digits and keeps 14, giving "11120410010203". A shorter code
// such as "1.1.1" stays "111" and is not padded. With no state row, the client state and year are
// bound.
TEST(PcaspChaves, RevenueKeyIsTheDotFreeCodeCutToTheStateLength)
{
    const CasoChave casos[] = {
        {"PE", "1.1.1.2.04.10", "11120410"},
        {"PE", "1.1.1.2.04.10.01.02", "11120410"},
        {"PE", "1.1.1", "111"},
        {"RO", "1.1.1.2.04.10.01.02.03.04", "11120410010203"},
        {"RO", "1.1.1.2.04.10", "11120410"},
        {"AL", "1.1.1.2.04.10.01.02.03.04", "1112041001020304"},
        {"MT", "1.1.1.2.04.10.01.02", "1112041001"},
    };
    for (const CasoChave &c : casos) {
        SCOPED_TRACE(std::string(c.estado) + " " + c.codigo);
        auto dados = std::make_shared<FakePCASPData>();
        TPCASP pcasp(QString::fromLatin1(c.estado), QStringLiteral("2016"), dados);
        pcasp.RegrasReceita(QString::fromLatin1(c.codigo));
        ASSERT_EQ(dados->chamadas.back().first, consultas::kRegrasReceita);
        EXPECT_EQ(dados->chamadas.back().second,
                  (db::Params{QString::fromLatin1(c.chave), QString::fromLatin1(c.estado), QStringLiteral("2016")}));
    }
}

TEST(PcaspRegras, RulesComeFromTheRowWithTheAccountMarkerReplaced)
{
    auto dados = std::make_shared<FakePCASPData>();
    dados->estados[QStringLiteral("PE")] = {QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N"), {}};
    // A fake expenditure row: key, state, year, debit filter, credit filter, debit account, credit
    // account. The marker appears twice in the debit filter, so every occurrence must be replaced,
    // not only the first.
    dados->despesa.push_back({"33903000", "PE", "2015", "(/*CONTA*/ LIKE '62211%') OR /*CONTA*/ = '1'",
                              "(/*CONTA*/ LIKE '6221301%')", "331110000", "213110100"});
    dados->receita.push_back({"11120410", "PE", "2015", "/*CONTA*/ LIKE '4%'", "/*CONTA*/ LIKE '1%'", "411210100",
                              "112110100"});
    TPCASP pcasp(QStringLiteral("PE"), QStringLiteral("2015"), dados);

    const TPCASPDespesaResult d = pcasp.RegrasDespesa(QStringLiteral("3.3.90.30"));
    EXPECT_EQ(d.FiltroDebito, QStringLiteral("(BALCO LIKE '62211%') OR BALCO = '1'"));
    EXPECT_EQ(d.FiltroCredito, QStringLiteral("(BALCO LIKE '6221301%')"));
    EXPECT_EQ(d.ContaDebito, QStringLiteral("331110000"));
    EXPECT_EQ(d.ContaCredito, QStringLiteral("213110100"));

    // "1.1.1.2.04.10" gives "11120410", which is within PE's 8 digits and matches the revenue row.
    const TPCASPReceitaResult r = pcasp.RegrasReceita(QStringLiteral("1.1.1.2.04.10"));
    EXPECT_EQ(r.FiltroPatrimV, QStringLiteral("BALCO LIKE '4%'"));
    EXPECT_EQ(r.FiltroPatrimC, QStringLiteral("BALCO LIKE '1%'"));
    EXPECT_EQ(r.ContaPatrimV, QStringLiteral("411210100"));
    EXPECT_EQ(r.ContaPatrimC, QStringLiteral("112110100"));

    // Another year has no rows: every field is empty, no error.
    TPCASP outroAno(QStringLiteral("PE"), QStringLiteral("2016"), dados);
    // No row matches 2016; the result comes back with empty fields and no exception is thrown.
    const TPCASPDespesaResult vazia = outroAno.RegrasDespesa(QStringLiteral("3.3.90.30"));
    EXPECT_TRUE(vazia.FiltroDebito.isEmpty() && vazia.FiltroCredito.isEmpty() && vazia.ContaDebito.isEmpty() &&
                vazia.ContaCredito.isEmpty());
    const TPCASPReceitaResult vaziaR = outroAno.RegrasReceita(QStringLiteral("1.1.1.2.04.10"));
    EXPECT_TRUE(vaziaR.FiltroPatrimV.isEmpty() && vaziaR.ContaPatrimC.isEmpty());
}

// The client's PCASP flag, the state row's first year, then the expected UtilizaPcasp, whether the
// first-year lookup runs once, and the expected UtilizaPcaspEstendido.
struct CasoUtiliza {
    const char *nome;
    const char *estado, *exercicio, *pcaspCliente;
    std::optional<const char *> exercInicial; // empty: no row
    bool utiliza, consultaInicial, estendido;
};

TEST(PcaspUtiliza, AnswerIsLookedUpOnceAndKept)
{
    // Traced from the rows: PA with the client flag "S" answers true without a lookup, but PE with
    // "S" still looks up. An exercise before the first year answers false (PE 2013 with 2014, PA
    // 2014 with 2016). No row or an empty first year answers true. Only PR from its first year is
    // extended here.
    const CasoUtiliza casos[] = {
        {"PA2014PcaspOnNeedsNoQuery", "PA", "2014", "S", "2016", true, false, true},
        {"PA2014PcaspOffAsksTheFirstYear", "PA", "2014", "N", "2016", false, true, false},
        {"PE2014FromItsFirstYear", "PE", "2014", "S", "2014", true, true, false},
        {"PE2013BeforeItsFirstYear", "PE", "2013", "S", "2014", false, true, false},
        {"NoRowComesBeforeAnyYear", "PE", "2013", "S", std::nullopt, true, true, false},
        {"EmptyFirstYearComesBeforeAnyYear", "MG", "2013", "S", "", true, true, false},
        {"PR2015Extended", "PR", "2015", "N", "2015", true, true, true},
        {"PR2014BeforeItsFirstYearIsNotExtended", "PR", "2014", "N", "2015", false, true, false},
    };
    for (const CasoUtiliza &c : casos) {
        SCOPED_TRACE(c.nome);
        auto dados = std::make_shared<FakePCASPData>();
        dados->pcaspCliente = QString::fromLatin1(c.pcaspCliente);
        if (c.exercInicial)
            dados->estados[QString::fromLatin1(c.estado)] = {{}, {}, {}, QString::fromLatin1(*c.exercInicial)};
        TPCASP pcasp(QString::fromLatin1(c.estado), QString::fromLatin1(c.exercicio), dados);
        // Counted from after construction, so only lookups made by UtilizaPcasp are measured.
        const int antes = dados->consultasPCASP;
        EXPECT_EQ(pcasp.UtilizaPcasp(), c.utiliza);
        EXPECT_EQ(dados->consultasPCASP - antes, c.consultaInicial ? 1 : 0);
        // The second call and the extended query must add no lookup; the count is checked again
        // below.
        EXPECT_EQ(pcasp.UtilizaPcasp(), c.utiliza);
        EXPECT_EQ(pcasp.UtilizaPcaspEstendido(), c.estendido);
        EXPECT_EQ(dados->consultasPCASP - antes, c.consultaInicial ? 1 : 0);
    }
}

TEST(PcaspConstantes, LevelsAndSubItemLengthsPerState)
{
    const struct {
        const char *estado;
        int niveis, subdesdobro;
    } casos[] = {
        {"AC", 8, 2}, {"AL", 11, 8}, {"AM", 7, 2}, {"MS", 7, 2}, {"MT", 8, 4},  {"PA", 8, 4},  {"PE", 7, 2},
        {"PR", 9, 4}, {"RJ", 7, 2},  {"RO", 10, 6}, {"RR", 7, 2}, {"RS", 10, 6}, {"SP", 7, 2}, {"TO", 11, 8},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.estado);
        // A fresh fake with no rows; these values come from the constant table, not the database.
        TPCASP pcasp(QString::fromLatin1(c.estado), QStringLiteral("2015"), std::make_shared<FakePCASPData>());
        EXPECT_EQ(pcasp.QuantidadeNiveis(), c.niveis);
        // The length is asked for the named state. It matches that state's default sub-item in the
        // table below, for example AL "00000000" with 8.
        EXPECT_EQ(pcasp.TamanhoSubdesdobro(QString::fromLatin1(c.estado)), c.subdesdobro);
        EXPECT_FALSE(pcasp.EstadoDesconhecido());
    }
    // The list holds kQuantidadeUF codes in alphabetical order, from AC to TO.
    EXPECT_EQ(ListaUF().size(), kQuantidadeUF);
    EXPECT_EQ(ListaUF().front(), QStringLiteral("AC"));
    EXPECT_EQ(ListaUF().back(), QStringLiteral("TO"));
}

// The whole constant table, typed from the state list: code order, default sub-item, revenue
// key length and levels.
TEST(PcaspConstantes, TableOfThe27States)
{
    const struct {
        const char *uf, *subdesdobro;
        int codre, niveis;
    } tabela[] = {
        {"AC", "00", 8, 8},        {"AL", "00000000", 16, 11}, {"AM", "00", 8, 7},      {"AP", "00", 8, 7},
        {"BA", "00", 8, 7},        {"CE", "00", 8, 7},         {"DF", "00", 8, 7},      {"ES", "00", 8, 7},
        {"GO", "00", 8, 7},        {"MA", "00", 8, 7},         {"MG", "00", 8, 7},      {"MS", "00", 8, 7},
        {"MT", "0000", 10, 8},     {"PA", "0000", 10, 8},      {"PB", "00", 8, 7},      {"PE", "00", 8, 7},
        {"PI", "00", 8, 7},        {"PR", "0000", 12, 9},      {"RJ", "00", 8, 7},      {"RN", "00", 8, 7},
        {"RO", "000000", 14, 10},  {"RR", "00", 8, 7},         {"RS", "000000", 14, 10}, {"SC", "00", 8, 7},
        {"SE", "00", 8, 7},        {"SP", "00", 8, 7},         {"TO", "00000000", 16, 11},
    };
    // Checked first so the index loop below stays within the table.
    ASSERT_EQ(std::size(tabela), size_t(kQuantidadeUF));
    for (int i = 0; i < kQuantidadeUF; ++i) {
        const auto &e = tabela[i];
        SCOPED_TRACE(e.uf);
        EXPECT_EQ(ListaUF().at(i), QString::fromLatin1(e.uf));
        // indiceUF gives an optional index. It must exist and equal the code's position in
        // ListaUF.
        const auto uf = indiceUF(QString::fromLatin1(e.uf));
        ASSERT_TRUE(uf.has_value());
        EXPECT_EQ(int(*uf), i);
        // STREQ compares the texts, not the pointers. The codre values are the revenue key lengths
        // traced in the key test (PE 8, MT 10, RO 14, AL 16).
        EXPECT_STREQ(constantesUF(uf).subdesdobroPadrao, e.subdesdobro);
        EXPECT_EQ(constantesUF(uf).tamanhoCodre, e.codre);
        EXPECT_EQ(constantesUF(uf).quantidadeNiveis, e.niveis);
    }
}

// A client state outside the 27 reads no table out of range: national values, told once.
TEST(PcaspEstadoDesconhecido, NationalValuesAndOneNotice)
{
    // Empty, unknown, lower-case and three-letter codes are all unknown, so matching is exact and
    // case-sensitive.
    for (const QString &estado : QStringList{QString(), QStringLiteral("XX"), QStringLiteral("pe"), QStringLiteral("PER")}) {
        SCOPED_TRACE(estado.toStdString());
        auto dados = std::make_shared<FakePCASPData>();
        QStringList avisos;
        // The fourth constructor argument receives notices; it must be called exactly once, with
        // the code as given.
        TPCASP pcasp(estado, QStringLiteral("2015"), dados, [&](const QString &e) { avisos << e; });
        EXPECT_EQ(avisos, QStringList{estado});
        EXPECT_TRUE(pcasp.EstadoDesconhecido());
        // 7 levels and a 2-digit sub-item, the same values SP and PE have in the table.
        EXPECT_EQ(pcasp.QuantidadeNiveis(), 7);
        EXPECT_EQ(pcasp.TamanhoSubdesdobro(estado), 2);
        pcasp.RegrasDespesa(QStringLiteral("3.3.90.30"));
        // The key is "339030" plus the 2-digit default "00".
        EXPECT_EQ(dados->chamadas.back().second.at(0), db::Value(QStringLiteral("33903000")));
        pcasp.RegrasReceita(QStringLiteral("1.1.1.2.04.10.01"));
        // The digits "1112041001" are cut to 8.
        EXPECT_EQ(dados->chamadas.back().second.at(0), db::Value(QStringLiteral("11120410")));
        // Its chart is its own (no row), which takes the default layout.
        ASSERT_TRUE(pcasp.ContaCorrente(3, QStringLiteral("A")).has_value());
        // Kind 3 in mode "A" gives UG BALCO ISF, the default layout's answer for any kind.
        EXPECT_EQ(std::get<QStringList>(*pcasp.ContaCorrente(3, QStringLiteral("A"))),
                  (QStringList{"UG", "BALCO", "ISF"}));
        // The layout and key calls above add no second notice.
        EXPECT_EQ(avisos.size(), 1);
    }
    QStringList avisos;
    TPCASP conhecido(QStringLiteral("PE"), QStringLiteral("2015"), std::make_shared<FakePCASPData>(),
                     [&](const QString &e) { avisos << e; });
    // A known state gives no notice.
    EXPECT_TRUE(avisos.isEmpty());
    // The notice text quotes the code.
    EXPECT_TRUE(mensagemEstadoDesconhecido(QStringLiteral("XX")).contains(QStringLiteral("\"XX\"")));
}

// The counterpart is the row after the debit row in a stated order (group, debit side first,
// account), whatever order the rows arrive in.
TEST(PcaspContrapartida, NextRowInGroupOrderWhateverTheArrivalOrder)
{
    // Each row holds group, account, side, year and state. In PE 2014, group 1 pairs 211110100 D
    // with 213110100 C, group 2 pairs 212110100 D with 218910100 C, and group 3 has only
    // 229999999. The 2015 PE rows and the SP rows are present so that choosing the wrong year or
    // state shows.
    const std::vector<FakePCASPData::Grupo> grupos = {
        {2, "218910100", "C", "2014", "PE"}, {1, "213110100", "C", "2014", "PE"}, {1, "211110100", "D", "2014", "PE"},
        {2, "212110100", "D", "2014", "PE"}, {3, "229999999", "D", "2014", "PE"}, {0, "211110100", "D", "2015", "PE"},
        {0, "299999999", "C", "2015", "PE"}, {1, "211110100", "D", "2014", "SP"}, {1, "288888888", "C", "2014", "SP"},
    };
    // The last row of a group has no counterpart: 213110100 does not take group 2's first row. A
    // lone row (229999999) and an unknown account also give "".
    const struct {
        const char *conta, *contrapartida;
    } casos[] = {
        {"211110100", "213110100"}, {"212110100", "218910100"}, {"213110100", ""},
        {"229999999", ""},          {"200000000", ""},
    };
    // The same answers are required with the rows reversed, so the engine must sort, not rely on
    // arrival order.
    for (bool invertida : {false, true}) {
        auto dados = std::make_shared<FakePCASPData>();
        dados->estados[QStringLiteral("PE")] = {QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N"), {}};
        dados->grupos = grupos;
        if (invertida)
            std::reverse(dados->grupos.begin(), dados->grupos.end());
        TPCASP pcasp(QStringLiteral("PE"), QStringLiteral("2015"), dados);
        for (const auto &c : casos) {
            SCOPED_TRACE(std::string(c.conta) + (invertida ? " invertida" : ""));
            EXPECT_EQ(pcasp.ContaContrapartida(QString::fromLatin1(c.conta)), QString::fromLatin1(c.contrapartida));
            // For exercise 2015 the lookup binds the year 2014 and PE. The 2015 rows are never
            // selected.
            EXPECT_EQ(dados->chamadas.back().second, (db::Params{QStringLiteral("2014"), QStringLiteral("PE")}));
        }
    }
    // Before 2014 PE's chart is the standard's: the SP rows of the previous year answer.
    auto dados = std::make_shared<FakePCASPData>();
    dados->grupos = grupos;
    // The 2014 rows are moved to 2012. PE 2013 then binds 2012 and SP, and SP's group 1 gives
    // 211110100 D followed by 288888888 C.
    for (auto &g : dados->grupos)
        g.ano = g.ano == QLatin1String("2014") ? QStringLiteral("2012") : g.ano;
    TPCASP pe2013(QStringLiteral("PE"), QStringLiteral("2013"), dados);
    EXPECT_EQ(pe2013.ContaContrapartida(QStringLiteral("211110100")), QStringLiteral("288888888"));
}

TEST(PcaspArquivoAuxiliar, LookedUpByUpperCaseNameBytesKept)
{
    auto dados = std::make_shared<FakePCASPData>();
    // The length is passed explicitly because the literal holds a NUL byte. NUL, 0xff and CR LF
    // must come back unchanged.
    const QByteArray bytes("A\x00\xff\r\nB", 6);
    dados->arquivos[QStringLiteral("LAYOUT_46.TXT")] = bytes;
    TPCASP pcasp(QStringLiteral("PE"), QStringLiteral("2015"), dados);
    // The lower-case name must be looked up as LAYOUT_46.TXT, as the bound value below shows.
    EXPECT_EQ(pcasp.ArquivoAuxiliar(QStringLiteral("layout_46.txt")), std::optional<QByteArray>(bytes));
    EXPECT_EQ(dados->chamadas.back().second, db::Params{QStringLiteral("LAYOUT_46.TXT")});
    // An unknown name gives no value rather than an empty array.
    EXPECT_EQ(pcasp.ArquivoAuxiliar(QStringLiteral("outro.txt")), std::nullopt);
}

// The state flags are read once, at construction; the choices, constants and layouts never
// read again; UtilizaPcasp reads once on first demand.
TEST(PcaspDesempenho, FlagsAreReadOnceAndLayoutsNeverTouchTheDatabase)
{
    auto dados = std::make_shared<FakePCASPData>();
    dados->estados[QStringLiteral("PE")] = {QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N"),
                                            QStringLiteral("2014")};
    TPCASP pcasp(QStringLiteral("PE"), QStringLiteral("2015"), dados);
    // Construction costs one system query and one PCASP query.
    EXPECT_EQ(dados->consultasSistema, 1);
    EXPECT_EQ(dados->consultasPCASP, 1);
    int respostas = 0;
    for (int vez = 0; vez < 3; ++vez) {
        EXPECT_EQ(pcasp.UFReceita(), QStringLiteral("PE"));
        EXPECT_EQ(pcasp.UFDespesa(), QStringLiteral("PE"));
        EXPECT_EQ(pcasp.UFPlano(), QStringLiteral("PE"));
        EXPECT_FALSE(pcasp.UtilizaPlanoPadrao());
        EXPECT_EQ(pcasp.QuantidadeNiveis(), 7);
        // Asked for AL while the client is PE: the length follows the argument, 8.
        EXPECT_EQ(pcasp.TamanhoSubdesdobro(QStringLiteral("AL")), 8);
        for (int tipo = 0; tipo <= 40; ++tipo)
            for (const char *modo : {"A", "S", "G", "TCES", "TCEG"})
                respostas += pcasp.ContaCorrente(tipo, QString::fromLatin1(modo)).has_value() ? 1 : 0;
    }
    // The loop tries kinds 0 to 40 and five modes. Only 8 kinds × 3 modes answer per round, and
    // TCES and TCEG give nothing for PE.
    EXPECT_EQ(respostas, 3 * 8 * 3); // kinds 0 to 7 in A, S and G
    EXPECT_EQ(dados->consultasSistema, 1);
    EXPECT_EQ(dados->consultasPCASP, 1);
    // The first call raises the PCASP count from 1 to 2; the second reuses the kept answer.
    EXPECT_TRUE(pcasp.UtilizaPcasp());
    EXPECT_TRUE(pcasp.UtilizaPcasp());
    EXPECT_EQ(dados->consultasPCASP, 2);
    EXPECT_EQ(dados->consultasSistema, 1);
}

TEST(PcaspTCatec, TextFormsOfTheParts)
{
    // The parts are split on dots: categoria is the first part, elemento the fourth. With only
    // four parts, desdobro stays empty and texto gives the input back.
    const TCatec c = TCatec::deTexto(QStringLiteral("3.3.90.30"));
    EXPECT_EQ(c.categoria, QStringLiteral("3"));
    EXPECT_EQ(c.elemento, QStringLiteral("30"));
    EXPECT_TRUE(c.desdobro.isEmpty());
    EXPECT_EQ(c.texto(), QStringLiteral("3.3.90.30"));
    // Parts after the fifth are joined without a dot, so "05" and "07" become "0507".
    EXPECT_EQ(TCatec::deTexto(QStringLiteral("3.3.90.30.01.05.07")).texto(), QStringLiteral("3.3.90.30.01.0507"));
    // TO's 8-zero default follows "339030", giving 14 digits.
    EXPECT_EQ(c.ToString(TPCASPUF::ufTO), QStringLiteral("33903000000000"));
}

} // namespace
