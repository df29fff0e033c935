// The page model on synthetic rows: page breaks, groups and their sums, keep-together, new page
// per group, a row taller than a page, running totals, headings, and what cannot be laid out.
#include <gtest/gtest.h>

#include "reports/engine/PageModel.h"

#include <QRegularExpression>

#include <set>

using tcepe::Decimal;
using namespace tcepe::reports;

namespace {

// Font{8, true} shared by the fixture's page-header label and by every group header and footer
// element, so they all render alike.
const Font kNegrito{8, true};

// Builds one row of the four fields the fixture reads. The amount is in centavos, so 100 prints as
// "1,00". An empty descricao falls back to "Descrição N"; the wrap tests pass their own long text
// instead.
Record linha(const QString &grupo, int item, std::int64_t centavos, const QString &descricao = {})
{
    // The ITEM text "Item N" is what the helpers below match exactly, so each test can find a row
    // by it.
    return Record{{QStringLiteral("GRUPO"), grupo},
                  {QStringLiteral("ITEM"), QStringLiteral("Item %1").arg(item)},
                  {QStringLiteral("DESCRICAO"), descricao.isEmpty() ? QStringLiteral("Descrição %1").arg(item) : descricao},
                  {QStringLiteral("VALOR"), Decimal::fromCentavos(centavos)}};
}

// A4 portrait, a page header, "Página N de M" in the page footer, three columns (the
// description wraps, the amount is summed), a total of the section.
Report relatorio(std::vector<Record> linhas)
{
    Report r;
    r.name = QStringLiteral("Teste");
    // The label sits at the top of the page header, with a rule at 5 inside a band 6 high. The
    // tests expect "CABEÇALHO" as the first text line of every page.
    r.pageHeader.elements = {Element::label({0, 0, 100, 0}, QStringLiteral("CABEÇALHO"), kNegrito), Element::hline(5)};
    r.pageHeader.height = 6;
    // The page-number element renders as "Página N de M", which the tests expect as the last line
    // of each page. M is the final page count, so that text depends on the whole layout.
    r.pageFooter.elements = {Element::hline(0.5), Element::pageNumber({0, 1, kFullWidth, 0})};
    // The title is expected only on the first page, as its second line, below the page header.
    r.title.elements = {Element::label({0, 0, kFullWidth, 0}, QStringLiteral("RELATÓRIO DE TESTE"), Font{12, true},
                                       Align::Center)};
    Section s;
    s.columns = {Column::text(QStringLiteral("ITEM"), {QStringLiteral("Item")}, 25),
                 Column::text(QStringLiteral("DESCRICAO"), {QStringLiteral("Descrição")}, 100),
                 Column::money(QStringLiteral("VALOR"), {QStringLiteral("Valor")}, 30)};
    // Index 1 is the DESCRICAO column by its place in the list above; reordering the columns moves
    // the wrap to another column.
    s.columns[1].wrap = true;
    // With sums on, the section footer prints the VALOR total beside its label, giving text such
    // as "TOTAL GERAL | 150,00" for 150 rows of 1,00.
    s.footer.sums = true;
    s.footer.elements = {Element::label({25, 0.4, 100, 0}, QStringLiteral("TOTAL GERAL"), kNegrito)};
    s.rows = std::move(linhas);
    r.sections.push_back(std::move(s));
    return r;
}

// Builds a group on field campo. Its header reads e.g. "GRUPO A (3 linhas)", where the count is
// the rows of that group, already known when the header is laid out. Its footer sums the money
// column, e.g. "Total A | 0,60".
Group grupo(const QString &campo)
{
    Group g;
    g.field = campo;
    g.header.elements = {Element::computed({0, 0.5, 150, 0},
                                           [campo](const Context &c) {
                                               return QStringLiteral("%1 %2 (%3 linhas)")
                                                   .arg(campo, c.value(campo).toString())
                                                   .arg(c.count());
                                           },
                                           kNegrito)};
    g.footer.sums = true;
    g.footer.elements = {Element::computed(
        {25, 0.4, 100, 0}, [campo](const Context &c) { return QStringLiteral("Total %1").arg(c.value(campo).toString()); },
        kNegrito)};
    return g;
}

// Pages of the model as lists of text rows (toText, cut at its page marks).
std::vector<QStringList> paginas(const PageModel &m)
{
    // Expects toText to begin with a page mark: out.back() on a still empty vector would be
    // undefined behaviour.
    std::vector<QStringList> out;
    // SkipEmptyParts drops blank lines, so indices such as ps[1][2] in the tests count only lines
    // with text.
    for (const QString &l : toText(m).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (l.startsWith(QStringLiteral("--- Página ")))
            out.emplace_back();
        else
            out.back() << l;
    }
    return out;
}

// Index of the first page with a text item exactly `texto`; -1 when none.
int paginaCom(const PageModel &m, const QString &texto)
{
    // Scans pages in order and returns the first hit. The match is exact, so "Item 1" does not
    // match "Item 10" or "Item 150".
    for (size_t p = 0; p < m.pages.size(); ++p)
        for (const Item &it : m.pages[p].items)
            if (it.kind == Item::Kind::Text && it.text == texto)
                return int(p);
    return -1;
}

// Unlike paginaCom, this matches substrings on one page, so "Item 1" would also catch "Item 10".
// The returned pointers point into m and are valid only while m lives.
std::vector<const Item *> textos(const PageModel &m, int pagina, const QString &contendo)
{
    std::vector<const Item *> out;
    for (const Item &it : m.pages[size_t(pagina)].items)
        if (it.kind == Item::Kind::Text && it.text.contains(contendo))
            out.push_back(&it);
    return out;
}

// Text items exactly `texto`, on every page.
int vezes(const PageModel &m, const QString &texto)
{
    // Counts across all pages. The bool adds as 0 or 1, so a row dropped or duplicated at a page
    // break shows as a count other than 1.
    int n = 0;
    for (const Page &p : m.pages)
        for (const Item &it : p.items)
            n += it.kind == Item::Kind::Text && it.text == texto;
    return n;
}

// The first exact match on one page, or nullptr when that page lacks it; one test uses the nullptr
// to stop at the last row of a page.
const Item *exato(const PageModel &m, int pagina, const QString &texto)
{
    for (const Item &it : m.pages[size_t(pagina)].items)
        if (it.kind == Item::Kind::Text && it.text == texto)
            return &it;
    return nullptr;
}

double fundoDoCorpo(const PageModel &m)
{
    // The lowest y any body item may reach: page height minus the bottom margin, in the same units
    // as Item::rect.
    return m.setup.size().height() - m.setup.margins.bottom;
}

TEST(PageModel, RowsFlowOntoPagesWithHeadingsAndPageMarksOnEach)
{
    std::vector<Record> linhas;
    // 150 rows of 1,00 each, enough to need at least three pages.
    for (int i = 1; i <= 150; ++i)
        linhas.push_back(linha(QStringLiteral("A"), i, 100));
    const PageModel m = buildPageModel(relatorio(linhas));
    const int total = int(m.pages.size());
    ASSERT_GE(total, 3);

    // Every row appears exactly once in the whole model: none lost and none repeated where a page
    // breaks.
    for (int i = 1; i <= 150; ++i)
        EXPECT_EQ(vezes(m, QStringLiteral("Item %1").arg(i)), 1) << "Item " << i;
    const auto ps = paginas(m);
    for (int p = 0; p < total; ++p) {
        EXPECT_EQ(ps[size_t(p)].first(), QStringLiteral("CABEÇALHO"));
        // The column headings line is repeated on every page, not only the first.
        EXPECT_TRUE(ps[size_t(p)].contains(QStringLiteral("Item | Descrição | Valor"))) << p;
        EXPECT_EQ(ps[size_t(p)].last(), QStringLiteral("Página %1 de %2").arg(p + 1).arg(total));
        for (const Item &it : m.pages[size_t(p)].items) {
            // Ordinary rows are never clipped, and each item ends above the body bottom. The 1e-6
            // absorbs floating-point error in the summed heights.
            EXPECT_FALSE(it.clip.has_value());
            EXPECT_LE(it.rect.bottom(), fundoDoCorpo(m) + 1e-6) << it.text.toStdString();
        }
    }
    EXPECT_EQ(ps.front()[1], QStringLiteral("RELATÓRIO DE TESTE"));
    EXPECT_EQ(paginaCom(m, QStringLiteral("RELATÓRIO DE TESTE")), 0);
    // The grand total lands on the last page: 150 × 1,00 = 150,00.
    EXPECT_TRUE(ps.back().contains(QStringLiteral("TOTAL GERAL | 150,00")));
}

TEST(PageModel, WrappedTextGrowsItsRowAndARowNeverSplitsAcrossPages)
{
    std::vector<Record> linhas;
    for (int i = 1; i <= 60; ++i) {
        QStringList palavras;
        // Forty distinct words per description, tagged "r{i}w{k}", so every wrapped line can be
        // traced back to its row.
        for (int w = 1; w <= 40; ++w)
            palavras << QStringLiteral("r%1w%2").arg(i).arg(w);
        linhas.push_back(linha(QStringLiteral("A"), i, 100, palavras.join(QLatin1Char(' '))));
    }
    const PageModel m = buildPageModel(relatorio(linhas));
    ASSERT_GE(m.pages.size(), 2u);
    for (int i = 1; i <= 60; ++i) {
        // Matches any line of row i's description. Row 1's pattern "r1w" cannot match a word of
        // row 11, because those begin "r11w".
        const QRegularExpression daLinha(QStringLiteral("\\br%1w").arg(i));
        std::set<int> onde;
        std::vector<const Item *> partes;
        for (size_t p = 0; p < m.pages.size(); ++p)
            for (const Item &it : m.pages[p].items)
                if (it.kind == Item::Kind::Text && daLinha.match(it.text).hasMatch()) {
                    onde.insert(int(p));
                    partes.push_back(&it);
                }
        // If the lines of one row span two pages, the row was split, which the layout must never
        // do.
        ASSERT_EQ(onde.size(), 1u) << "linha " << i << " dividida entre páginas";
        // Forty words in a column 100 wide must wrap to three lines or more; fewer means wrapping
        // did not take place.
        ASSERT_GE(partes.size(), 3u) << "a descrição da linha " << i << " não quebrou";
        const int p = *onde.begin();
        const Item *item = exato(m, p, QStringLiteral("Item %1").arg(i));
        ASSERT_NE(item, nullptr);
        // The first description line starts level with the row's ITEM cell, within 0.01.
        EXPECT_NEAR(partes.front()->rect.top(), item->rect.top(), 0.01);
        // Each further line sits strictly below the one before it.
        for (size_t k = 1; k < partes.size(); ++k)
            EXPECT_GT(partes[k]->rect.top(), partes[k - 1]->rect.top());
        // The next row, when on the same page, starts below the last line of this one.
        if (const Item *seguinte = exato(m, p, QStringLiteral("Item %1").arg(i + 1))) {
            EXPECT_GE(seguinte->rect.top(), partes.back()->rect.bottom() - 1e-6);
        }
    }
}

TEST(PageModel, GroupsCarryExactSumsAndHeadersKnowTheirGroup)
{
    std::vector<Record> linhas = {
        linha(QStringLiteral("A"), 1, 10), linha(QStringLiteral("A"), 2, 20), linha(QStringLiteral("A"), 3, 0),
        // Near 2^53 centavos: a sum through double loses the last centavo.
        linha(QStringLiteral("B"), 4, 9007199254740993LL), linha(QStringLiteral("B"), 5, 1),
    };
    // Row 3 gets a Decimal parsed from text instead of centavos; it must print as 0,30 and add
    // exactly: 0,10 + 0,20 + 0,30 = 0,60.
    linhas[2].set(QStringLiteral("VALOR"), *Decimal::parse(QStringLiteral("0.3")));
    Report r = relatorio(linhas);
    r.sections[0].groups = {grupo(QStringLiteral("GRUPO"))};
    // The summary sees the whole report: count() gives all 5 rows, and reportSum gives the same
    // total as the section footer.
    r.summary.elements = {Element::computed({0, 2, 100, 0}, [](const Context &c) {
        return QStringLiteral("Relatório: %1 linhas, %2").arg(c.count()).arg(formataValor(c.reportSum(QStringLiteral("VALOR"))));
    })};
    const auto ps = paginas(buildPageModel(r));
    ASSERT_EQ(ps.size(), 1u);
    // Group B: 9007199254740993 + 1 = 9007199254740994 centavos, printed 90.071.992.547.409,94.
    // Adding group A's 60 centavos gives 90.071.992.547.410,54, so any rounding would change the
    // last digit.
    const QStringList esperado = {
        QStringLiteral("CABEÇALHO"),
        QStringLiteral("RELATÓRIO DE TESTE"),
        QStringLiteral("Item | Descrição | Valor"),
        QStringLiteral("GRUPO A (3 linhas)"),
        QStringLiteral("Item 1 | Descrição 1 | 0,10"),
        QStringLiteral("Item 2 | Descrição 2 | 0,20"),
        QStringLiteral("Item 3 | Descrição 3 | 0,30"),
        QStringLiteral("Total A | 0,60"),
        QStringLiteral("GRUPO B (2 linhas)"),
        QStringLiteral("Item 4 | Descrição 4 | 90.071.992.547.409,93"),
        QStringLiteral("Item 5 | Descrição 5 | 0,01"),
        QStringLiteral("Total B | 90.071.992.547.409,94"),
        QStringLiteral("TOTAL GERAL | 90.071.992.547.410,54"),
        QStringLiteral("Relatório: 5 linhas, 90.071.992.547.410,54"),
        QStringLiteral("Página 1 de 1"),
    };
    EXPECT_EQ(ps[0], esperado);
}

TEST(PageModel, NestedGroupsCloseInnerFirstAndRunningTotalsRestartWithTheirGroup)
{
    std::vector<Record> linhas;
    const char *chaves[][2] = {{"1", "a"}, {"1", "a"}, {"1", "b"}, {"2", "a"}};
    int i = 0;
    for (const auto &k : chaves) {
        ++i;
        // VALOR is 100·i centavos (1,00 to 4,00). With PAGO fixed at 0,50, SALDO comes out 0,50,
        // 1,50, 2,50, 3,50.
        Record rec = linha(QString::fromLatin1(k[0]), i, 100 * i);
        rec.set(QStringLiteral("SUB"), QString::fromLatin1(k[1]));
        rec.set(QStringLiteral("PAGO"), Decimal::fromCentavos(50));
        linhas.push_back(rec);
    }
    Report r = relatorio(linhas);
    Section &s = r.sections[0];
    // Hiding DESCRICAO removes it from both the headings and the rows, as the expected "Item |
    // Valor | ..." line shows.
    s.columns[1].visible = false;
    Column saldo = Column::money(QStringLiteral("SALDO"), {QStringLiteral("Saldo")}, 25);
    // A computed column is evaluated per row from that row's other fields; the running totals
    // below read its result by name.
    saldo.compute = [](const Context &c) {
        return tcepe::db::Value(c.value(QStringLiteral("VALOR")).decimalOr() - c.value(QStringLiteral("PAGO")).decimalOr());
    };
    Column noGrupo = Column::money(QStringLiteral("ACUM_GRUPO"), {QStringLiteral("No grupo")}, 25, false, false);
    noGrupo.runningTotalOf = QStringLiteral("SALDO");
    // Level 0 is the outer group (GRUPO). The total restarts only when GRUPO changes: Item 3 shows
    // 0,50+1,50+2,50 = 4,50 despite the SUB change, while Item 4 under GRUPO 2 restarts at 3,50.
    noGrupo.runningResetLevel = 0;
    Column geral = Column::money(QStringLiteral("ACUM_GERAL"), {QStringLiteral("Geral")}, 25, false, false);
    // With no reset level this total runs across the whole section, ending at 0,50+1,50+2,50+3,50
    // = 8,00.
    geral.runningTotalOf = QStringLiteral("SALDO");
    s.columns.push_back(saldo);
    s.columns.push_back(noGrupo);
    s.columns.push_back(geral);
    // Outer group first. When SUB changes inside GRUPO 1, only "Total a" closes. At a GRUPO change
    // the inner footer closes before the outer one, and SUB a opens afresh under GRUPO 2.
    s.groups = {grupo(QStringLiteral("GRUPO")), grupo(QStringLiteral("SUB"))};

    const auto ps = paginas(buildPageModel(r));
    ASSERT_EQ(ps.size(), 1u);
    // The footers show sums only for Valor and Saldo: "Total a | 3,00 | 2,00" is 1,00+2,00 and
    // 0,50+1,50.
    const QStringList esperado = {
        QStringLiteral("CABEÇALHO"),
        QStringLiteral("RELATÓRIO DE TESTE"),
        QStringLiteral("Item | Valor | Saldo | No grupo | Geral"),
        QStringLiteral("GRUPO 1 (3 linhas)"),
        QStringLiteral("SUB a (2 linhas)"),
        QStringLiteral("Item 1 | 1,00 | 0,50 | 0,50 | 0,50"),
        QStringLiteral("Item 2 | 2,00 | 1,50 | 2,00 | 2,00"),
        QStringLiteral("Total a | 3,00 | 2,00"),
        QStringLiteral("SUB b (1 linhas)"),
        QStringLiteral("Item 3 | 3,00 | 2,50 | 4,50 | 4,50"),
        QStringLiteral("Total b | 3,00 | 2,50"),
        QStringLiteral("Total 1 | 6,00 | 4,50"),
        QStringLiteral("GRUPO 2 (1 linhas)"),
        QStringLiteral("SUB a (1 linhas)"),
        QStringLiteral("Item 4 | 4,00 | 3,50 | 3,50 | 8,00"),
        QStringLiteral("Total a | 4,00 | 3,50"),
        QStringLiteral("Total 2 | 4,00 | 3,50"),
        QStringLiteral("TOTAL GERAL | 10,00 | 8,00"),
        QStringLiteral("Página 1 de 1"),
    };
    EXPECT_EQ(ps[0], esperado);
}

// How many rows of the fixture fit on its first page.
int linhasNaPrimeiraPagina()
{
    std::vector<Record> linhas;
    for (int i = 1; i <= 200; ++i)
        linhas.push_back(linha(QStringLiteral("A"), i, 100));
    Report r = relatorio(linhas);
    r.sections[0].groups = {grupo(QStringLiteral("GRUPO"))};
    // Lays out 200 grouped rows and counts those landing on page 0. The keep-together test then
    // works from this measured capacity, not from fixed band heights.
    const PageModel m = buildPageModel(r);
    int n = 0;
    for (int i = 1; i <= 200; ++i)
        n += paginaCom(m, QStringLiteral("Item %1").arg(i)) == 0;
    return n;
}

TEST(PageModel, KeepTogetherMovesAGroupThatFitsOnAPageToTheNext)
{
    const int cabem = linhasNaPrimeiraPagina();
    ASSERT_GT(cabem, 10);
    std::vector<Record> linhas;
    // A fills the first page to six rows short of capacity. The eight B rows plus B's header and
    // footer then cannot all fit after A.
    for (int i = 1; i <= cabem - 6; ++i)
        linhas.push_back(linha(QStringLiteral("A"), i, 100));
    for (int i = 1; i <= 8; ++i)
        linhas.push_back(linha(QStringLiteral("B"), 100 + i, 100));
    // The same input is laid out twice; only keepTogether differs, so any change in where B starts
    // comes from that flag.
    for (const bool junto : {false, true}) {
        Report r = relatorio(linhas);
        r.sections[0].groups = {grupo(QStringLiteral("GRUPO"))};
        r.sections[0].groups[0].keepTogether = junto;
        const PageModel m = buildPageModel(r);
        // Both runs need exactly two pages. Moving B whole must not add a page.
        ASSERT_EQ(m.pages.size(), 2u);
        const int cabecalho = paginaCom(m, QStringLiteral("GRUPO B (8 linhas)"));
        const int primeira = paginaCom(m, QStringLiteral("Item 101"));
        const int ultima = paginaCom(m, QStringLiteral("Item 108"));
        const int total = paginaCom(m, QStringLiteral("Total B"));
        if (junto) {
            EXPECT_EQ(cabecalho, 1);
            EXPECT_EQ(primeira, 1);
        } else {
            EXPECT_EQ(cabecalho, 0); // the control: without keep-together the group splits
            EXPECT_EQ(primeira, 0);
        }
        EXPECT_EQ(ultima, 1);
        EXPECT_EQ(total, 1);
        // Group A and its footer stay on the first page in both runs.
        EXPECT_EQ(paginaCom(m, QStringLiteral("Total A")), 0);
    }
}

TEST(PageModel, AGroupHeaderNeverEndsAPageWithoutItsFirstRow)
{
    // Bands of fixed height on a 277 mm body: group A takes 260 mm, leaving room for the header
    // of group B (10 mm) but not for the header and its first row (20 mm).
    Report r;
    Section s;
    // Without headings, only the fixed-height bands take space, so the arithmetic in the comment
    // above holds exactly.
    s.headings = false;
    s.columns = {Column::text(QStringLiteral("ITEM"), {}, 30)};
    // With detail height 10: 25 rows × 10 plus A's header of 10 give the 260 of the comment above.
    s.detail.height = 10;
    Group g;
    g.field = QStringLiteral("GRUPO");
    g.header.height = 10;
    g.header.elements = {Element::field({0, 0, 50, 0}, QStringLiteral("GRUPO"))};
    s.groups = {g};
    for (int i = 1; i <= 25; ++i)
        s.rows.push_back(linha(QStringLiteral("A"), i, 100));
    s.rows.push_back(linha(QStringLiteral("B"), 101, 100));
    r.sections.push_back(s);
    const PageModel m = buildPageModel(r);
    ASSERT_EQ(m.pages.size(), 2u);
    EXPECT_EQ(paginaCom(m, QStringLiteral("Item 25")), 0);
    // The Field element prints the group value itself, so "B" is group B's header; it must move to
    // page 1 together with its first row.
    EXPECT_EQ(paginaCom(m, QStringLiteral("B")), 1);
    EXPECT_EQ(paginaCom(m, QStringLiteral("Item 101")), 1);
}

TEST(PageModel, NewPagePerGroupAndRepeatedGroupHeaders)
{
    std::vector<Record> linhas;
    for (int i = 1; i <= 2; ++i)
        linhas.push_back(linha(QStringLiteral("A"), i, 100));
    for (int i = 1; i <= 200; ++i)
        linhas.push_back(linha(QStringLiteral("B"), 100 + i, 100));
    linhas.push_back(linha(QStringLiteral("C"), 999, 100));
    Report r = relatorio(linhas);
    Group g = grupo(QStringLiteral("GRUPO"));
    // newPage starts each group after the first on a fresh page; repeatHeader prints the group
    // header again on every page the group continues onto.
    g.newPage = true;
    g.repeatHeader = true;
    r.sections[0].groups = {g};
    const PageModel m = buildPageModel(r);
    const auto ps = paginas(m);
    ASSERT_GE(ps.size(), 4u);
    // The first group stays under the title; each further group opens a page.
    EXPECT_EQ(paginaCom(m, QStringLiteral("GRUPO A (2 linhas)")), 0);
    EXPECT_EQ(paginaCom(m, QStringLiteral("GRUPO B (200 linhas)")), 1);
    // Index 0 is the page header and index 1 the headings line, so index 2 means the group header
    // is the first body line of the page.
    EXPECT_EQ(ps[1][2], QStringLiteral("GRUPO B (200 linhas)"));
    const int c = paginaCom(m, QStringLiteral("GRUPO C (1 linhas)"));
    EXPECT_EQ(c, int(ps.size()) - 1);
    EXPECT_EQ(ps[size_t(c)][2], QStringLiteral("GRUPO C (1 linhas)"));
    // Group B continues on the pages between, each headed by its header again.
    for (int p = 2; p < c; ++p) {
        EXPECT_EQ(ps[size_t(p)][1], QStringLiteral("Item | Descrição | Valor")) << p;
        EXPECT_EQ(ps[size_t(p)][2], QStringLiteral("GRUPO B (200 linhas)")) << p;
    }
    // B closes on the page just before C's page, since C must open a page of its own.
    EXPECT_EQ(paginaCom(m, QStringLiteral("Total B")), c - 1);

    // An inner group that starts each page takes its outer group's header along.
    std::vector<Record> aninhadas;
    for (const auto &[chave, sub] : {std::pair{"1", "a"}, std::pair{"1", "b"}, std::pair{"2", "a"}}) {
        Record rec = linha(QString::fromLatin1(chave), int(aninhadas.size()) + 1, 100);
        rec.set(QStringLiteral("SUB"), QString::fromLatin1(sub));
        aninhadas.push_back(rec);
    }
    Report n = relatorio(aninhadas);
    Group interno = grupo(QStringLiteral("SUB"));
    // Only the inner group forces new pages. A change of SUB within GRUPO 1 gives page 1; the
    // change to GRUPO 2 (with SUB a) gives page 2.
    interno.newPage = true;
    n.sections[0].groups = {grupo(QStringLiteral("GRUPO")), interno};
    const PageModel mn = buildPageModel(n);
    ASSERT_EQ(mn.pages.size(), 3u);
    EXPECT_EQ(paginaCom(mn, QStringLiteral("GRUPO 1 (2 linhas)")), 0);
    EXPECT_EQ(paginaCom(mn, QStringLiteral("SUB b (1 linhas)")), 1);
    // GRUPO 2's header goes to page 2 along with SUB a, not left at the foot of page 1.
    EXPECT_EQ(paginaCom(mn, QStringLiteral("GRUPO 2 (1 linhas)")), 2);
    EXPECT_EQ(paginaCom(mn, QStringLiteral("Item 3")), 2);
}

TEST(PageModel, ARowTallerThanAPageGetsAPageOfItsOwnCutAtTheBottom)
{
    QStringList enorme;
    // Three thousand words, far more than one page body can hold in a column 100 wide.
    for (int w = 1; w <= 3000; ++w)
        enorme << QStringLiteral("palavra%1").arg(w);
    std::vector<Record> linhas = {linha(QStringLiteral("A"), 1, 100),
                                  linha(QStringLiteral("A"), 2, 200, enorme.join(QLatin1Char(' '))),
                                  linha(QStringLiteral("A"), 3, 300)};
    const PageModel m = buildPageModel(relatorio(linhas));
    // Row 2 takes page 1 alone, between rows 1 and 3, so there are three pages in all.
    ASSERT_EQ(m.pages.size(), 3u);
    EXPECT_EQ(paginaCom(m, QStringLiteral("Item 1")), 0);
    EXPECT_EQ(paginaCom(m, QStringLiteral("Item 2")), 1);
    // The exact search fails because "palavra1" shares its wrapped line with further words; the
    // next check finds that line by substring.
    EXPECT_EQ(paginaCom(m, QStringLiteral("palavra1")), -1); // "palavra1 palavra2 ..." is one line
    EXPECT_FALSE(textos(m, 1, QStringLiteral("palavra1 ")).empty());
    EXPECT_EQ(paginaCom(m, QStringLiteral("Item 3")), 2);
    // The text is cut at the foot of page 1, not carried over: the last word appears nowhere, and
    // page 2 holds no part of it.
    EXPECT_TRUE(textos(m, 1, QStringLiteral("palavra3000")).empty()); // cut, not carried over
    EXPECT_TRUE(textos(m, 2, QStringLiteral("palavra")).empty());
    for (const Item &it : m.pages[1].items) {
        EXPECT_LT(it.rect.top(), fundoDoCorpo(m));
        if (it.text.startsWith(QStringLiteral("palavra"))) {
            // Lines of the oversized row carry a clip rectangle. The clip ends below the line's
            // top, so part of each line shows, and above the body bottom, so the page footer stays
            // clear.
            ASSERT_TRUE(it.clip.has_value());
            EXPECT_LT(it.rect.top(), it.clip->bottom());
            EXPECT_LT(it.clip->bottom(), fundoDoCorpo(m)); // above the page footer
        }
    }
    EXPECT_EQ(paginas(m).back().last(), QStringLiteral("Página 3 de 3"));
    // The grand total still counts the cut row: 1,00 + 2,00 + 3,00 = 6,00.
    EXPECT_TRUE(paginas(m).back().contains(QStringLiteral("TOTAL GERAL | 6,00")));
}

TEST(PageModel, PageBandsShowPageSumsAndWhatIsCarriedOver)
{
    std::vector<Record> linhas;
    for (int i = 1; i <= 150; ++i)
        linhas.push_back(linha(QStringLiteral("A"), i, 100));
    Report r = relatorio(linhas);
    // A page-footer element on every page. pageSum and count() cover only that page's rows;
    // carriedSum covers all earlier pages.
    r.pageFooter.elements.push_back(Element::computed({0, 5, kFullWidth, 0}, [](const Context &c) {
        return QStringLiteral("Na página %1 (%2 linhas), transportado %3")
            .arg(formataValor(c.pageSum(QStringLiteral("VALOR"))))
            .arg(c.count())
            .arg(formataValor(c.carriedSum(QStringLiteral("VALOR"))));
    }));
    const PageModel m = buildPageModel(r);
    int antes = 0;
    for (size_t p = 0; p < m.pages.size(); ++p) {
        int nestaPagina = 0;
        for (int i = 1; i <= 150; ++i)
            nestaPagina += paginaCom(m, QStringLiteral("Item %1").arg(i)) == int(p);
        // Each row is 1,00, so a page of N rows reads "N,00 (N linhas)", and the amount carried is
        // the rows counted before it. For example, page 0 always shows "transportado 0,00".
        const QString esperado = QStringLiteral("Na página %1,00 (%1 linhas), transportado %2,00").arg(nestaPagina).arg(antes);
        EXPECT_EQ(textos(m, int(p), QStringLiteral("Na página")).size(), 1u);
        EXPECT_EQ(textos(m, int(p), esperado).size(), 1u) << esperado.toStdString();
        antes += nestaPagina;
    }
    // Every row is counted on exactly one page, so the pages together hold all 150.
    EXPECT_EQ(antes, 150);
}

TEST(PageModel, HeadingsOfSeveralLinesCaptionsAndHiddenColumns)
{
    Report r;
    Section s;
    Column numero = Column::text(QStringLiteral("NEMPG"), {QStringLiteral("No.")}, 20);
    Column data = Column::text(QStringLiteral("DATAE"), {QStringLiteral("Data")}, 25);
    Column oculta = Column::text(QStringLiteral("OCULTA"), {QStringLiteral("Oculta")}, 20);
    Column valor = Column::money(QStringLiteral("VADEM"), {QStringLiteral("Valor"), QStringLiteral("do"), QStringLiteral("Empenho")}, 30);
    s.columns = {numero, data, oculta, valor};
    // A caption spans columns NEMPG through DATAE and draws a rule under its text.
    s.captions = {{.text = QStringLiteral("E M P E N H O"), .from = QStringLiteral("NEMPG"), .to = QStringLiteral("DATAE"), .rule = true}};
    s.rows = {Record{{QStringLiteral("NEMPG"), 7},
                     {QStringLiteral("DATAE"), QDate(2024, 3, 5)},
                     {QStringLiteral("OCULTA"), QStringLiteral("segredo")},
                     {QStringLiteral("VADEM"), Decimal::fromCentavos(150000)}}};
    // The hidden column shows neither its heading nor its value, but still takes its 20 of width.
    s.hide(QStringLiteral("OCULTA"));
    r.sections.push_back(s);
    const PageModel m = buildPageModel(r);
    EXPECT_EQ(paginaCom(m, QStringLiteral("Oculta")), -1);
    EXPECT_EQ(paginaCom(m, QStringLiteral("segredo")), -1);

    const auto item = [&](const QString &t) {
        const auto v = textos(m, 0, t);
        EXPECT_EQ(v.size(), 1u) << t.toStdString();
        return v.empty() ? QRectF() : v.front()->rect;
    };
    const double esquerda = m.setup.margins.left;
    const QRectF legenda = item(QStringLiteral("E M P E N H O"));
    EXPECT_DOUBLE_EQ(legenda.left(), esquerda);
    // The caption spans both named columns: 20 + 25 = 45.
    EXPECT_DOUBLE_EQ(legenda.width(), 45);
    EXPECT_LT(legenda.bottom(), item(QStringLiteral("No.")).top() + 1e-6);
    // One-line headings sit on the last line of the three-line one.
    EXPECT_DOUBLE_EQ(item(QStringLiteral("No.")).top(), item(QStringLiteral("Empenho")).top());
    EXPECT_DOUBLE_EQ(item(QStringLiteral("Data")).top(), item(QStringLiteral("Empenho")).top());
    EXPECT_LT(item(QStringLiteral("Valor")).top(), item(QStringLiteral("do")).top());
    // The hidden column keeps its place.
    EXPECT_DOUBLE_EQ(item(QStringLiteral("1.500,00")).left(), esquerda + 65.5);
    // The second column begins at 20, plus the same 0.5 inset.
    EXPECT_DOUBLE_EQ(item(QStringLiteral("05/03/2024")).left(), esquerda + 20.5);
    bool regua = false;
    for (const Item &it : m.pages[0].items)
        regua = regua || (it.kind == Item::Kind::Line && qFuzzyCompare(it.rect.left(), esquerda + 0.5) &&
                          qFuzzyCompare(it.rect.right(), esquerda + 44.5));
    EXPECT_TRUE(regua);
}

TEST(PageModel, RowsOfTwoLinesStackTheirLinesUnderTheirOwnHeadings)
{
    Report r;
    Section s;
    Column meta = Column::money(QStringLiteral("META"), {QStringLiteral("Meta Bimestre")}, 30);
    Column ano = Column::money(QStringLiteral("ANO"), {QStringLiteral("Meta no Ano")}, 30);
    ano.line = 1;
    ano.x = 0;
    s.columns = {meta, ano};
    s.rows = {Record{{QStringLiteral("META"), Decimal::fromCentavos(100)}, {QStringLiteral("ANO"), Decimal::fromCentavos(600)}}};
    r.sections.push_back(s);
    const PageModel m = buildPageModel(r);
    const auto rect = [&](const QString &t) { return textos(m, 0, t).at(0)->rect; };
    // The two headings stack and the two values stack below them, in the same order, and the
    // values share the same left edge.
    EXPECT_LT(rect(QStringLiteral("Meta Bimestre")).bottom(), rect(QStringLiteral("Meta no Ano")).top() + 1e-6);
    EXPECT_LT(rect(QStringLiteral("Meta no Ano")).bottom(), rect(QStringLiteral("1,00")).top() + 1e-6);
    EXPECT_LT(rect(QStringLiteral("1,00")).bottom(), rect(QStringLiteral("6,00")).top() + 1e-6);
    EXPECT_DOUBLE_EQ(rect(QStringLiteral("1,00")).left(), rect(QStringLiteral("6,00")).left());
}

TEST(PageModel, NoRowsPrintsTheEmptyTextAndShadingFollowsTheCallback)
{
    Report vazio = relatorio({});
    // With no rows, the section prints its empty text. The tests expect its footer to still show a
    // sum of 0,00.
    vazio.sections[0].emptyText = kSemMovimento;
    const auto ps = paginas(buildPageModel(vazio));
    ASSERT_EQ(ps.size(), 1u);
    EXPECT_TRUE(ps[0].contains(kSemMovimento));
    EXPECT_TRUE(ps[0].contains(QStringLiteral("TOTAL GERAL | 0,00")));
    EXPECT_EQ(ps[0].last(), QStringLiteral("Página 1 de 1"));

    std::vector<Record> linhas;
    for (int i = 1; i <= 5; ++i)
        linhas.push_back(linha(QStringLiteral("A"), i, 100));
    Report zebra = relatorio(linhas);
    // The callback runs per row. The test finds two shaded boxes among five rows, at rows 2 and 4,
    // so rowNumber() counts from 1; QColor() gives no shaded box.
    zebra.sections[0].rowFill = [](const Context &c) { return c.rowNumber() % 2 == 0 ? QColor(205, 205, 205) : QColor(); };
    const PageModel m = buildPageModel(zebra);
    std::vector<double> sombras;
    for (const Item &it : m.pages[0].items)
        if (it.kind == Item::Kind::Box && it.fill == QColor(205, 205, 205))
            sombras.push_back(it.rect.top());
    ASSERT_EQ(sombras.size(), 2u);
    // Each shaded box lines up with its row's text, within 1.0.
    EXPECT_NEAR(sombras[0], textos(m, 0, QStringLiteral("Item 2")).at(0)->rect.top(), 1.0);
    EXPECT_NEAR(sombras[1], textos(m, 0, QStringLiteral("Item 4")).at(0)->rect.top(), 1.0);
}

TEST(PageModel, SignatureBlockSharesTheWidthAmongTheNames)
{
    Report r;
    r.page.orientation = Orientation::Landscape;
    r.page.paper = Paper::Letter;
    r.page.margins = {6.35, 6.35, 6.35, 6.35};
    r.summary.elements = {Element::signatureBlock(10, {{QStringLiteral("Ana"), QStringLiteral("Prefeita")},
                                                       {QStringLiteral("Bruno"), QStringLiteral("Tesoureiro")},
                                                       {QStringLiteral("Carla"), QStringLiteral("Contadora")}})};
    const PageModel m = buildPageModel(r);
    // Letter in landscape is 279.4 wide.
    EXPECT_NEAR(m.setup.size().width(), 279.4, 1e-9);
    // (279.4 − 2 × 6.35) / 3 = 266.7 / 3 = 88.9 per signature.
    const double terco = (279.4 - 2 * 6.35) / 3;
    const char *nomes[][2] = {{"Ana", "Prefeita"}, {"Bruno", "Tesoureiro"}, {"Carla", "Contadora"}};
    for (int i = 0; i < 3; ++i) {
        const QRectF nome = textos(m, 0, QString::fromLatin1(nomes[i][0])).at(0)->rect;
        const QRectF cargo = textos(m, 0, QString::fromLatin1(nomes[i][1])).at(0)->rect;
        // Signature i starts at 6.35 + i × 88.9: 6.35, 95.25 and 184.15.
        EXPECT_NEAR(nome.left(), 6.35 + i * terco, 1e-9);
        EXPECT_NEAR(nome.width(), terco, 1e-9);
        EXPECT_GT(cargo.top(), nome.top());
    }
    // Each of the three names has its own text item containing the underscores of a signature
    // line.
    EXPECT_EQ(textos(m, 0, QStringLiteral("______")).size(), 3u);
    // A height of 0 with no names is refused when the element is built, before any layout.
    EXPECT_THROW(Element::signatureBlock(0, {}), std::invalid_argument);
}

TEST(PageModel, RejectsWhatCannotBeLaidOut)
{
    // Each builder starts from a valid one-row report and makes one change, so the throw below
    // comes from that change alone.
    const auto comCincoGrupos = [] {
        Report r = relatorio({linha(QStringLiteral("A"), 1, 100)});
        for (int i = 0; i < 5; ++i)
            r.sections[0].groups.push_back(grupo(QStringLiteral("GRUPO")));
        return r;
    };
    const auto legendaSemColuna = [] {
        Report r = relatorio({linha(QStringLiteral("A"), 1, 100)});
        // The caption ends at NADA, which names no column.
        r.sections[0].captions = {{.text = QStringLiteral("X"), .from = QStringLiteral("ITEM"), .to = QStringLiteral("NADA")}};
        return r;
    };
    const auto somaDeTexto = [] {
        Report r = relatorio({linha(QStringLiteral("A"), 1, 100)});
        r.sections[0].rows[0].set(QStringLiteral("VALOR"), QStringLiteral("dez"));
        return r;
    };
    const auto somaDeDouble = [] {
        Report r = relatorio({linha(QStringLiteral("A"), 1, 100)});
        // A plain double in the summed money column is refused, as is text in the builder above.
        r.sections[0].rows[0].set(QStringLiteral("VALOR"), 0.1);
        return r;
    };
    const auto campoInexistente = [] {
        Report r = relatorio({linha(QStringLiteral("A"), 1, 100)});
        // The column NADA names a field that the row does not hold.
        r.sections[0].columns.push_back(Column::text(QStringLiteral("NADA"), {}, 10));
        return r;
    };
    const auto margensDemais = [] {
        Report r = relatorio({});
        // These page margins are refused even though the report has no rows to lay out.
        r.page.margins = {110, 10, 110, 10};
        return r;
    };
    // The lambdas have distinct types, so each is wrapped in std::function to give the initializer
    // list a single element type.
    for (const auto &montar : {std::function<Report()>(comCincoGrupos), std::function<Report()>(legendaSemColuna),
                               std::function<Report()>(somaDeTexto), std::function<Report()>(somaDeDouble),
                               std::function<Report()>(campoInexistente), std::function<Report()>(margensDemais)})
        EXPECT_THROW(buildPageModel(montar()), std::invalid_argument);
}

} // namespace
