// Reports written to PDF and read back with pdftotext: by the library, and by tcepe-cli report
// without a display (and its spreadsheet, read back with unzip).
#include <gtest/gtest.h>

#include "LeituraXlsx.h"
#include "reports/engine/Painter.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

using tcepe::Decimal;
using namespace tcepe::reports;

namespace {

// The text of a PDF, its lines kept as laid out.
QString textoDoPdf(const QString &pdf)
{
    QProcess p;
    // -layout keeps each printed line together, so a label and its amount stay on one text line
    // for the \s+ patterns. "-" sends the text to standard output instead of a file.
    p.start(QStringLiteral(TCEPE_PDFTOTEXT), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // waitForFinished(-1) waits with no timeout. A failure is only recorded, and whatever was read
    // is still returned, so the caller's checks fail with the text shown.
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        ADD_FAILURE() << "pdftotext (poppler-utils, instalado por scripts/install-deps.sh) falhou: " << TCEPE_PDFTOTEXT
                      << " " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// One section grouped by TIPO: two DOTAÇÃO rows, then one ORÇAMENTO row, each group contiguous so
// each closes with its own footer. Three rows fit on a single A4 page.
Report comGrupos()
{
    Report r;
    r.name = QStringLiteral("Erros");
    // The page number sits to the right of the exercise label; its text is matched below as
    // "Página 1 de 1".
    r.pageHeader.elements = {Element::label({0, 0, 120, 0}, QStringLiteral("Exercício: 2024")),
                             Element::pageNumber({120, 0, kFullWidth, 0})};
    r.title.elements = {Element::label({0, 0, kFullWidth, 0}, QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SAGRES"),
                                       Font{12, true}, Align::Center)};
    Section s;
    s.columns = {Column::text(QStringLiteral("ERRO"), {QStringLiteral("Erro")}, 120),
                 Column::money(QStringLiteral("VALOR"), {QStringLiteral("Valor")}, 40)};
    Group g;
    g.field = QStringLiteral("TIPO");
    // A grey box the full width of the band, under the group's TIPO value in bold.
    g.header.elements = {Element::box({0, 0, kFullWidth, 5}, QColor(216, 216, 216)),
                         Element::field({1, 0.5, 100, 0}, QStringLiteral("TIPO"), {}, Font{8, true})};
    // With sums on, the footer prints the group's sum of the money column. Beside it, the computed
    // label reads the current TIPO, for example "Total de DOTAÇÃO".
    g.footer.sums = true;
    g.footer.elements = {Element::computed({0, 0.4, 100, 0},
                                           [](const Context &c) { return QStringLiteral("Total de ") + c.text(QStringLiteral("TIPO")); })};
    s.groups = {g};
    // Amounts are whole centavos: 123456 is 1.234,56, 100 is 1,00 and 5000 is 50,00.
    for (const auto &[tipo, erro, centavos] : {std::tuple{"DOTAÇÃO", "ELEMENTO DE DESPESA INVÁLIDO", 123456},
                                               std::tuple{"DOTAÇÃO", "UNIDADE INEXISTENTE", 100},
                                               std::tuple{"ORÇAMENTO", "LEI NÃO INFORMADA", 5000}})
        s.rows.push_back(Record{{QStringLiteral("TIPO"), QString::fromUtf8(tipo)},
                                {QStringLiteral("ERRO"), QString::fromUtf8(erro)},
                                {QStringLiteral("VALOR"), Decimal::fromCentavos(centavos)}});
    r.sections.push_back(std::move(s));
    return r;
}

TEST(Pdf, ReadBackShowsTheTitleAGroupTotalAndThePageMark)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("erros.pdf"));
    const PageModel m = buildPageModel(comGrupos());
    // The test relies on a single page: the page mark is checked as "Página 1 de 1".
    ASSERT_EQ(m.pages.size(), 1u);
    savePdf(m, pdf);
    const QString texto = textoDoPdf(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SAGRES"))) << texto.toStdString();
    // The DOTAÇÃO total is 123456 + 100 = 123556 centavos, printed with Brazilian separators as
    // 1.235,56.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Total de DOTAÇÃO\\s+1\\.235,56")))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Total de ORÇAMENTO\\s+50,00")))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("ELEMENTO DE DESPESA INVÁLIDO\\s+1\\.234,56"))));
    EXPECT_TRUE(texto.contains(QStringLiteral("Página 1 de 1"))) << texto.toStdString();
    // The page is A4: 595 by 842 points.
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The raw bytes are read as Latin-1 only to search the PDF's text syntax. The optional ".0"
    // groups accept the page box written either as integers or as decimals.
    EXPECT_TRUE(QString::fromLatin1(f.readAll()).contains(
        QRegularExpression(QStringLiteral("/MediaBox \\[0 0 595(\\.0+)? 842(\\.0+)?\\]"))));
}

TEST(Pdf, AFileThatCannotBeWrittenIsAMessage)
{
    const PageModel m = buildPageModel(comGrupos());
    try {
        // The folder does not exist, so the save cannot open the file. It must throw
        // std::runtime_error with exactly this message.
        savePdf(m, QStringLiteral("/nao/existe/erros.pdf"));
        FAIL() << "gravou onde não podia";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "Não foi possível gravar o arquivo /nao/existe/erros.pdf.");
    }
}

// Exit code and both output streams of one tcepe-cli run, each decoded as UTF-8.
struct Saida {
    int codigo;
    QString out, err;
};

// tcepe-cli with no display and no platform chosen: it must pick the offscreen one itself.
Saida cli(const QStringList &args)
{
    // Starts from the whole environment and removes only the platform choice and both display
    // variables. PATH and the rest still reach the child.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *v : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(v));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TCEPE_CLI), args);
    // Waits with no timeout; the exit code and outputs are read only after the process ends.
    p.waitForFinished(-1);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

TEST(CliReport, HelpListsTheRegisteredReportsAndTheirOptions)
{
    // "report --help" must succeed and list the demonstration report together with its own
    // --linhas option.
    const Saida s = cli({QStringLiteral("report"), QStringLiteral("--help")});
    EXPECT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_TRUE(s.out.contains(QStringLiteral("demonstracao"))) << s.out.toStdString();
    EXPECT_TRUE(s.out.contains(QStringLiteral("--linhas N"))) << s.out.toStdString();
    // The general help names the report command with its NOME argument.
    const Saida geral = cli({QStringLiteral("--help")});
    EXPECT_TRUE(geral.out.contains(QStringLiteral("report NOME"))) << geral.out.toStdString();
}

TEST(CliReport, WritesThePdfWithoutADisplay)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("demo.pdf"));
    const Saida s = cli({QStringLiteral("report"), QStringLiteral("demonstracao"), QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    // With the default rows, the report fits on one page and the message uses the singular
    // "página".
    EXPECT_EQ(s.out.trimmed(), QStringLiteral("Relatório gravado em %1 (1 página).").arg(pdf));
    const QString texto = textoDoPdf(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("RELATÓRIO DE DEMONSTRAÇÃO"))) << texto.toStdString();
    // Rows 1 to 4 (123,45 each times the row number) make the first group.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Total do Grupo\\s+1\\.234,50")))) << texto.toStdString();
    // 2.592,45 is 123,45 × 21, the sum of rows 1 to 6.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("TOTAL GERAL\\s+2\\.592,45")))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Página 1 de 1"))) << texto.toStdString();

    // Writes over the same file. With 200 rows there is more than one page, so the message
    // switches to the plural "(N páginas)".
    const Saida muitas = cli({QStringLiteral("report"), QStringLiteral("demonstracao"), QStringLiteral("--linhas"),
                              QStringLiteral("200"), QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(muitas.codigo, 0) << muitas.err.toStdString();
    const QRegularExpressionMatch paginas =
        QRegularExpression(QStringLiteral("\\((\\d+) páginas\\)")).match(muitas.out);
    ASSERT_TRUE(paginas.hasMatch()) << muitas.out.toStdString();
    const QString n = paginas.captured(1);
    EXPECT_GT(n.toInt(), 1);
    // The last page carries "Página N de N" with the same count the message gave, so the total
    // printed on the pages matches the file.
    EXPECT_TRUE(textoDoPdf(pdf).contains(QStringLiteral("Página %1 de %1").arg(n)));
}

TEST(CliReport, WritesASpreadsheetOfAReportLaidOutByBands)
{
    // The demonstration has no computed table of its own: its sheet is its section's plain
    // columns, rows and the sum of its summed column.
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("demo.xlsx"));
    const Saida s = cli({QStringLiteral("report"), QStringLiteral("demonstracao"), QStringLiteral("--xlsx"), xlsx});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    // A spreadsheet run prints its own message and no page count.
    EXPECT_EQ(s.out.trimmed(), QStringLiteral("Planilha gravada em %1.").arg(xlsx));
    const auto c = tcepe::testing::celulasXlsx(xlsx);
    EXPECT_EQ(c.value(QStringLiteral("A1")).valor, QStringLiteral("Relatório de demonstração"));
    EXPECT_EQ(c.value(QStringLiteral("A3")).valor, QStringLiteral("Item"));
    // The money column's heading reads "Valor (R$)", with its heading lines joined by a space.
    EXPECT_EQ(c.value(QStringLiteral("C3")).valor, QStringLiteral("Valor (R$)"));
    // The item number of the first row is a numeric cell; the cell next to it holds text.
    ASSERT_TRUE(c.value(QStringLiteral("A4")).numero);
    EXPECT_EQ(c.value(QStringLiteral("A4")).valor, QStringLiteral("1"));
    EXPECT_FALSE(c.value(QStringLiteral("B4")).numero);
    ASSERT_TRUE(c.value(QStringLiteral("C9")).numero);
    // Rows begin in sheet row 4, so row 6 lands in row 9: 6 × 123,45 = 740,70.
    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("C9")).valor.toDouble(), 740.70); // row 6
    EXPECT_FALSE(c.contains(QStringLiteral("D4")));                          // the running total is the layout's
    // The sum comes directly after the last row, in row 10.
    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("C10")).valor.toDouble(), 2592.45);
}

TEST(CliReport, OpensTheSessionOnlyWhenTheReportAsksForIt)
{
    QTemporaryDir dir;
    // An empty folder used as home: there is no database in it.
    const QString vazia = dir.filePath(QStringLiteral("vazia"));
    ASSERT_TRUE(QDir().mkpath(vazia));
    const QString pdf = dir.filePath(QStringLiteral("demo.pdf"));
    // Without --cliente the demonstration never asks for the session, so the empty home does not
    // matter and the run succeeds.
    const Saida semBase = cli({QStringLiteral("--home"), vazia, QStringLiteral("report"), QStringLiteral("demonstracao"),
                               QStringLiteral("--pdf"), pdf});
    EXPECT_EQ(semBase.codigo, 0) << semBase.err.toStdString();
    // --cliente makes the report ask for the session. With the empty home it must stop with exit
    // code 4 and the database message on standard error. Here --home comes after the report's
    // name.
    const Saida pedeBase = cli({QStringLiteral("report"), QStringLiteral("demonstracao"), QStringLiteral("--cliente"),
                                QStringLiteral("--home"), vazia, QStringLiteral("--pdf"), pdf});
    EXPECT_EQ(pedeBase.codigo, 4);
    EXPECT_TRUE(pedeBase.err.startsWith(QStringLiteral("[Erro na Base de Dados] Base de Dados do sistema não encontrada !!! "
                                                       "O Sistema será finalizado.\n\no arquivo não existe (")))
        << pedeBase.err.toStdString();

    const QString instalacao = dir.filePath(QStringLiteral("instalacao"));
    // "demo create" makes an installation with a database. "info" then prints its client, which
    // the report must put in the PDF.
    ASSERT_EQ(cli({QStringLiteral("demo"), QStringLiteral("create"), instalacao}).codigo, 0);
    const Saida info = cli({QStringLiteral("--home"), instalacao, QStringLiteral("info")});
    const QRegularExpressionMatch cliente = QRegularExpression(QStringLiteral("Cliente: (.+)")).match(info.out);
    ASSERT_TRUE(cliente.hasMatch()) << info.out.toStdString() << info.err.toStdString();
    const Saida comBase = cli({QStringLiteral("--home"), instalacao, QStringLiteral("report"), QStringLiteral("demonstracao"),
                               QStringLiteral("--cliente"), QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(comBase.codigo, 0) << comBase.err.toStdString();
    // The captured name is trimmed before searching, so trailing spaces from the info line cannot
    // make the search miss.
    EXPECT_TRUE(textoDoPdf(pdf).contains(cliente.captured(1).trimmed())) << cliente.captured(1).toStdString();
}

// Each case must exit with code 3 and print exactly its message on standard error. The cases are
// an unknown report, a missing output, an output without a file, both outputs, an option the
// report does not know (the month option is --month), and a non-numeric --linhas.
TEST(CliReport, MistakesOnTheCommandLineStopWithAMessage)
{
    const struct {
        QStringList args;
        const char *mensagem;
    } casos[] = {
        {{QStringLiteral("report"), QStringLiteral("nada"), QStringLiteral("--pdf"), QStringLiteral("x.pdf")},
         "[TCE-PE] Relatório desconhecido: nada (veja report --help)"},
        {{QStringLiteral("report"), QStringLiteral("demonstracao")},
         "[TCE-PE] Uso: tcepe-cli report NOME --home PASTA [opções do relatório] --pdf ARQUIVO.pdf | --xlsx ARQUIVO.xlsx"},
        {{QStringLiteral("report"), QStringLiteral("demonstracao"), QStringLiteral("--pdf")},
         "[TCE-PE] Uso: tcepe-cli report NOME --home PASTA [opções do relatório] --pdf ARQUIVO.pdf | --xlsx ARQUIVO.xlsx"},
        {{QStringLiteral("report"), QStringLiteral("demonstracao"), QStringLiteral("--pdf"), QStringLiteral("x.pdf"),
          QStringLiteral("--xlsx"), QStringLiteral("x.xlsx")},
         "[TCE-PE] Uso: tcepe-cli report NOME --home PASTA [opções do relatório] --pdf ARQUIVO.pdf | --xlsx ARQUIVO.xlsx"},
        {{QStringLiteral("report"), QStringLiteral("demonstracao"), QStringLiteral("--mes"), QStringLiteral("3"),
          QStringLiteral("--pdf"), QStringLiteral("x.pdf")},
         "[TCE-PE] Opção desconhecida: --mes"},
        {{QStringLiteral("report"), QStringLiteral("demonstracao"), QStringLiteral("--linhas"), QStringLiteral("muitas"),
          QStringLiteral("--pdf"), QStringLiteral("x.pdf")},
         "[TCE-PE] Número de linhas inválido: muitas"},
    };
    for (const auto &c : casos) {
        const Saida s = cli(c.args);
        // The message is streamed with the check so a failing exit code shows which case it came
        // from.
        EXPECT_EQ(s.codigo, 3) << c.mensagem;
        EXPECT_EQ(s.err.trimmed(), QString::fromUtf8(c.mensagem));
    }
}

} // namespace
