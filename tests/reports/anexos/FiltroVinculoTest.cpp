// The link filter's look-ups on a small table of links: prefixes, the typed wildcards taken
// literally (the text is a bound pattern, escaped), the picker's list and the messages.
#include "reports/anexos/FiltroVinculo.h"

#include "support/TempDatabase.h"

#include <gtest/gtest.h>

namespace {

using namespace tcepe::reports;

// Group 1_0 holds an underscore so the typed wildcards can be told apart from literal text.
TEST(FiltroVinculo, PrefixesAreBoundAndTheirWildcardsLiteral)
{
    tcepe::testing::TempDatabase b;
    b.runFile(QStringLiteral("host/schema.sql"));
    b.run(QStringLiteral("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('001', 'RECURSOS ORDINÁRIOS');"
                         "INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('002', 'SAÚDE');"
                         "INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('1_0', 'CÓDIGO COM SUBLINHADO');"
                         "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '100', 'LIVRES');"
                         "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '101', 'FPM');"
                         "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('002', '100', 'SUS');"));
    auto &c = b.connection();

    // "" lists every group. "%" and "_" match nothing, since no code begins with those characters,
    // though as wildcards they would match all; "1_" matches only 1_0.
    const struct {
        const char *texto;
        std::vector<QString> grupos;
    } casos[] = {
        {"00", {"001", "002"}}, {"002", {"002"}}, {"", {"001", "002", "1_0"}}, {"%", {}}, {"1_", {"1_0"}}, {"_", {}},
        {"' OR 1=1 --", {}},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.texto);
        std::vector<QString> grupos;
        for (const Vinculo &v : gruposIniciandoCom(c, QString::fromUtf8(k.texto)))
            grupos.push_back(v.grupo);
        EXPECT_EQ(grupos, k.grupos);
    }

    // Group 001 with code prefix 10 gives 100 and 101; the second carries its code name and its
    // group's name.
    const std::vector<Vinculo> fpm = vinculosIniciandoCom(c, QStringLiteral("001"), QStringLiteral("10"));
    ASSERT_EQ(fpm.size(), 2u);
    EXPECT_EQ(fpm[1].codigo, QStringLiteral("101"));
    EXPECT_EQ(fpm[1].nomeCodigo, QStringLiteral("FPM"));
    EXPECT_EQ(fpm[1].nomeGrupo, QStringLiteral("RECURSOS ORDINÁRIOS"));
    // The group is literal too, so "00%" matches no group.
    EXPECT_TRUE(vinculosIniciandoCom(c, QStringLiteral("00%"), QStringLiteral("1")).empty());

    // Only the three codes are listed, by group then code, so 1_0, which has no code, is absent
    // and 002/100 comes last.
    const std::vector<Vinculo> todos = todosVinculos(c);
    ASSERT_EQ(todos.size(), 3u);
    EXPECT_EQ(todos[2].grupo, QStringLiteral("002"));
    EXPECT_EQ(todos[2].nomeGrupo, QStringLiteral("SAÚDE"));

    // Both messages embed the typed text verbatim.
    EXPECT_EQ(mensagemSemGrupo(QStringLiteral("9")), QStringLiteral("Não existem vinculos iniciando com 9"));
    EXPECT_EQ(mensagemSemVinculo(QStringLiteral("001"), QStringLiteral("9")),
              QStringLiteral("Não existem vinculos iniciando com grupo \"001\" and subgrupo iniciando com \"9\""));
}

} // namespace
