// The export error report without a database: print order of the log's records, the header's
// texts, the log file read back, the laid-out pages (groups kept together, an ID box never parted
// from its ERRO and SOLUCAO) and the PDF read back with pdftotext.
#include <gtest/gtest.h>

#include "reports/engine/PageModel.h"
#include "reports/engine/Painter.h"
#include "reports/erros/RelatorioErros.h"

#include "core/DataPacket.h"

#include <QFile>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

using namespace tcepe;
using namespace tcepe::reports;

namespace {

// The heading that the PDF, every laid-out page and the preview's window title are all checked
// against.
const QString kTitulo = QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SAGRES");

// The long SOLUCAO of the sample log (LOG_ERROS.XML beside this test): longer than the 250
// characters that the grid shows, so its end is only in the report.
const QString kSolucaoLonga = QStringLiteral(
    "INFORME O NÚMERO E A DATA DA LEI DO ORÇAMENTO NO MODULO CONTAS, MENU CADASTROS AUXILIARES, ITEM LEIS E "
    "DECRETOS, E CONFIRA NA MESMA JANELA A DATA DE PUBLICAÇÃO DA LEI NO DIÁRIO OFICIAL DO MUNICÍPIO, POIS O SAGRES "
    "RECUSA O ARQUIVO DO ORÇAMENTO SEM ELA; DEPOIS GERE NOVAMENTE TODOS OS ARQUIVOS DO MÊS DE REFERÊNCIA ESCOLHIDO "
    "E CONFIRA O LOG ATÉ O FIM DA LISTA");

// The one header used by the PDF, paging and preview tests; its reference text is the one
// textoReferencia gives for month 2, so the PDF test can look for "Referência: 02 - Fevereiro".
CabecalhoErros cabecalho()
{
    return {QStringLiteral("2024"), QStringLiteral("PREFEITURA MUNICIPAL DE VERTENTES"),
            QStringLiteral("PRAÇA DA MATRIZ, 10 - CENTRO"), QStringLiteral("10.090.458/0001-95"),
            QStringLiteral("02 - Fevereiro")};
}

// Builds one record where only TIPO, ID and the texts vary, so a test's outcome depends only on
// them; an empty solucao becomes "CORRIJA " plus the error text, e.g. erro(A, "1", "e1") gets
// "CORRIJA e1", a short one-line solution.
ErroExportacao erro(const QString &tipo, const QString &id, const QString &texto, const QString &solucao = {})
{
    ErroExportacao e;
    // Every record built here has the same seq, so the ordering tests cannot be met by sorting on
    // it.
    e.seq = 3;
    e.status = QStringLiteral("E");
    e.tipo = tipo;
    e.id = id;
    e.erro = texto;
    e.solucao = solucao.isEmpty() ? QStringLiteral("CORRIJA ") + texto : solucao;
    return e;
}

// The text of a PDF, its lines kept as laid out.
QString textoDoPdf(const QString &pdf)
{
    QProcess p;
    // With -layout, text printed side by side stays on one output line, which the PDF test's
    // patterns with \s+ between "Tipo:" and "ID:" rely on; "-" sends the text to standard output.
    p.start(QStringLiteral(TCEPE_PDFTOTEXT), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Waits with no time limit; on failure the test is marked failed, but whatever output there is
    // still gets returned, so the later checks print it too.
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        ADD_FAILURE() << "pdftotext (poppler-utils, instalado por scripts/install-deps.sh) falhou: " << TCEPE_PDFTOTEXT
                      << " " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Lays out the report once, reports its page count when asked, and saves it as erros.pdf in the
// given directory, overwriting any earlier one, before reading it back as text.
QString pdfDoRelatorio(const Report &r, const QTemporaryDir &dir, int *paginas = nullptr)
{
    const QString pdf = dir.filePath(QStringLiteral("erros.pdf"));
    const PageModel m = buildPageModel(r);
    if (paginas)
        *paginas = int(m.pages.size());
    savePdf(m, pdf);
    return textoDoPdf(pdf);
}

// toText split into pages: element k holds the lines of page k + 1.
std::vector<QStringList> paginas(const PageModel &m)
{
    std::vector<QStringList> out;
    // Each "--- Página " line opens a new element and is itself dropped, as is anything before the
    // first one; e.g. "--- Página 1", "a", "--- Página 2", "b" gives {{"a"}, {"b"}}.
    for (const QString &linha : toText(m).split(QLatin1Char('\n'))) {
        if (linha.startsWith(QStringLiteral("--- Página ")))
            out.emplace_back();
        else if (!out.empty())
            out.back() << linha;
    }
    return out;
}

// The page (1, 2 ...) holding a line that matches; 0 when none does.
int paginaDe(const std::vector<QStringList> &p, const QRegularExpression &re)
{
    // Pages are searched in order, so a line matching on pages 2 and 3 gives 2.
    for (size_t k = 0; k < p.size(); ++k)
        for (const QString &l : p[k])
            if (re.match(l).hasMatch())
                return int(k) + 1;
    return 0;
}

// Reduces records to their ERRO texts so each case compares as a plain list of strings.
QStringList errosNaOrdem(const std::vector<ErroExportacao> &erros)
{
    QStringList out;
    for (const ErroExportacao &e : erros)
        out << e.erro;
    return out;
}

TEST(ErrosOrdem, TipoGroupsInTheOrderOfTheirFirstRecordAndIdGroupsInside)
{
    // A sorts before B, so the case where B comes first shows groups follow first appearance, not
    // the alphabet.
    const QString A = QStringLiteral("DOTAÇÃO"), B = QStringLiteral("ORÇAMENTO");
    const struct {
        const char *caso;
        std::vector<ErroExportacao> log;
        QStringList esperado;
    } casos[] = {
        {"log vazio", {}, {}},
        {"já agrupado", {erro(A, "1", "e1"), erro(A, "2", "e2"), erro(B, "1", "e3")}, {"e1", "e2", "e3"}},
        {"TIPO intercalado", {erro(A, "1", "e1"), erro(B, "1", "e2"), erro(A, "2", "e3"), erro(B, "2", "e4")},
         {"e1", "e3", "e2", "e4"}},
        {"o primeiro TIPO não é o menor", {erro(B, "1", "e1"), erro(A, "1", "e2"), erro(B, "2", "e3")},
         {"e1", "e3", "e2"}},
        {"TIPO sem caixa e sem brancos finais",
         {erro(QStringLiteral("Dotação"), "1", "e1"), erro(B, "1", "e2"), erro(QStringLiteral("DOTAÇÃO   "), "2", "e3")},
         {"e1", "e3", "e2"}},
        {"ID repetido no mesmo TIPO", {erro(A, "x", "e1"), erro(A, "y", "e2"), erro(A, "X ", "e3")}, {"e1", "e3", "e2"}},
        {"mesmo ID em TIPOs diferentes", {erro(A, "x", "e1"), erro(B, "x", "e2"), erro(A, "y", "e3")},
         {"e1", "e3", "e2"}},
    };
    // Expected orders: TIPO groups follow their first record (interleaved A, B, A, B gives e1, e3,
    // e2, e4); TIPO and ID match ignoring case and trailing blanks ("Dotação" with "DOTAÇÃO   ",
    // "x" with "X "); records in one group keep log order; the same ID under two TIPOs stays in
    // two groups.
    for (const auto &c : casos)
        EXPECT_EQ(errosNaOrdem(ordenarErros(c.log)), c.esperado) << c.caso;
}

TEST(ErrosCabecalho, ReferenceAsTheMonthBoxShowsIt)
{
    const struct {
        int mes;
        const char *texto;
    } casos[] = {{1, "01 - Janeiro"},   {2, "02 - Fevereiro"}, {3, "03 - Março"}, {9, "09 - Setembro"},
                 {12, "12 - Dezembro"}, {13, "13 - Final Anual"}, {0, ""},     {14, ""}, {-1, ""}};
    // Months 1 to 12 give a two-digit number and the month's name, 13 gives "Final Anual", and
    // anything outside 1..13 (0, 14, -1) gives an empty text.
    for (const auto &c : casos)
        EXPECT_EQ(textoReferencia(c.mes), QString::fromUtf8(c.texto)) << c.mes;
}

TEST(ErrosCabecalho, TakenFromTheClientRecord)
{
    // A row built by hand with named columns, so cabecalhoErros is tested without a database; EST
    // is in the row, but no header field is compared with it.
    auto colunas = std::make_shared<const db::Columns>(QStringList{
        QStringLiteral("MEXER"), QStringLiteral("CLNT1"), QStringLiteral("ENDERE"), QStringLiteral("CGC"),
        QStringLiteral("EST")});
    const db::Row cadcli(colunas, {db::Value(QStringLiteral("2025")), db::Value(QStringLiteral("CÂMARA MUNICIPAL  ")),
                                   db::Value(), db::Value(QStringLiteral("10.090.458/0001-95")),
                                   db::Value(QStringLiteral("PE"))});
    // The reference arrives as ready text and is kept as given; the client's trailing blanks are
    // trimmed and a NULL address becomes an empty string.
    const CabecalhoErros c = cabecalhoErros(cadcli, QStringLiteral("13 - Final Anual"));
    EXPECT_EQ(c.exercicio, QStringLiteral("2025"));
    EXPECT_EQ(c.cliente, QStringLiteral("CÂMARA MUNICIPAL"));
    EXPECT_EQ(c.endereco, QString()); // NULL prints nothing
    EXPECT_EQ(c.cgc, QStringLiteral("10.090.458/0001-95"));
    EXPECT_EQ(c.referencia, QStringLiteral("13 - Final Anual"));
}

TEST(ErrosArquivo, TheLogSavedByTheExportReadsBackWhole)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("LOG_ERROS.XML"));
    sagres::LogErros log(arquivo);
    // iniciar comes before any ESCREVE_ERRO; a log that only has iniciar run on it is read back
    // empty in the empty-log test.
    log.iniciar();
    // Longer than kLarguraCorrigir and holding a CR LF, quotes, an ampersand and angle brackets,
    // characters that XML markup reserves; reading it back equal shows nothing was cut or altered.
    const QString longa = kSolucaoLonga + QStringLiteral("\r\nSEGUNDA LINHA COM \"ASPAS\" & <SINAIS>");
    // Keeps the text actually past the width, so the round trip always covers the long case.
    ASSERT_GT(longa.size(), sagres::LogErros::kLarguraCorrigir);
    // The third argument is the SOLUCAO, as the later check of lidos[0].solucao against longa
    // shows.
    log.ESCREVE_ERRO(1, QStringLiteral("ORÇAMENTO"), longa, QStringLiteral("LEI DO ORÇAMENTO NÃO INFORMADA"),
                     QStringLiteral("LEI: VÁZIO"));
    log.ESCREVE_ERRO(14, QStringLiteral("EMPENHOS"), QStringLiteral("INFORME O CREDOR"), QStringLiteral("CREDOR INVÁLIDO"),
                     QStringLiteral("EMPENHO: 123"));
    // The file on disk is only complete after salvar; lerLogErros below reads that file.
    log.salvar();

    const std::vector<ErroExportacao> lidos = lerLogErros(arquivo);
    // errosDoLog gives the same records from memory, so comparing field by field ties the file's
    // contents to what was written.
    const std::vector<ErroExportacao> naMemoria = errosDoLog(log);
    ASSERT_EQ(lidos.size(), 2u);
    ASSERT_EQ(naMemoria.size(), 2u);
    for (size_t k = 0; k < lidos.size(); ++k) {
        EXPECT_EQ(lidos[k].seq, naMemoria[k].seq);
        EXPECT_EQ(lidos[k].status, QStringLiteral("E"));
        EXPECT_EQ(lidos[k].tipo, naMemoria[k].tipo);
        EXPECT_EQ(lidos[k].id, naMemoria[k].id);
        EXPECT_EQ(lidos[k].erro, naMemoria[k].erro);
        EXPECT_EQ(lidos[k].solucao, naMemoria[k].solucao);
    }
    // Sequence numbers keep the values written (1 and 14) and are not renumbered on reading.
    EXPECT_EQ(lidos[0].seq, 1);
    EXPECT_EQ(lidos[0].solucao, longa);
    EXPECT_EQ(lidos[1].seq, 14);
}

TEST(ErrosArquivo, WhatIsNotALogOfTheExportIsAnError)
{
    QTemporaryDir dir;
    // Writes raw bytes under the given name in the temporary directory and returns the full path.
    const auto grava = [&](const char *nome, const QByteArray &conteudo) {
        const QString caminho = dir.filePath(QString::fromLatin1(nome));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return caminho;
    };
    // Three ways to fail: a missing file, XML cut off mid-element, and a well-formed packet whose
    // fields lack SOLUCAO; each must throw DataPacketError whose message matches its pattern.
    const struct {
        QString arquivo;
        QRegularExpression mensagem;
    } casos[] = {
        {dir.filePath(QStringLiteral("nao_existe.xml")), QRegularExpression(QStringLiteral("^Não foi possível ler o arquivo"))},
        {grava("quebrado.xml", "<DATAPACKET><ROWDATA><ROW"), QRegularExpression(QStringLiteral("^Arquivo XML inválido"))},
        {grava("sem_solucao.xml",
               "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"SEQ\" fieldtype=\"i4\"/>"
               "<FIELD attrname=\"STATUS\" fieldtype=\"string\" WIDTH=\"1\"/><FIELD attrname=\"TIPO\" fieldtype=\"string\" WIDTH=\"60\"/>"
               "<FIELD attrname=\"ID\" fieldtype=\"string\" WIDTH=\"60\"/><FIELD attrname=\"ERRO\" fieldtype=\"string\" WIDTH=\"256\"/>"
               "</FIELDS></METADATA><ROWDATA/></DATAPACKET>"),
         QRegularExpression(QStringLiteral("não é um log de erros da exportação: falta o campo SOLUCAO\\.$"))},
    };
    for (const auto &c : casos) {
        try {
            lerLogErros(c.arquivo);
            // Reached only when lerLogErros returned without throwing.
            ADD_FAILURE() << "leu " << c.arquivo.toStdString();
        } catch (const DataPacketError &e) {
            EXPECT_TRUE(c.mensagem.match(e.mensagem).hasMatch()) << e.mensagem.toStdString();
        }
    }
}

TEST(ErrosPdf, TitleHeaderTipoGroupsAndTheWholeSolucao)
{
    // TCEPE_LOG_EXEMPLO is the sample log of three records; the second one's SOLUCAO is
    // kSolucaoLonga.
    const std::vector<ErroExportacao> erros = lerLogErros(QStringLiteral(TCEPE_LOG_EXEMPLO));
    ASSERT_EQ(erros.size(), 3u);
    ASSERT_EQ(erros[1].solucao, kSolucaoLonga);
    QTemporaryDir dir;
    int n = 0;
    const QString texto = pdfDoRelatorio(relatorioErros(cabecalho(), erros), dir, &n);
    // All three records and the header fit on a single page.
    EXPECT_EQ(n, 1);
    const std::string t = texto.toStdString();

    for (const QString &s : {kTitulo, QStringLiteral("Exercício: 2024"), QStringLiteral("PREFEITURA MUNICIPAL DE VERTENTES"),
                             QStringLiteral("PRAÇA DA MATRIZ, 10 - CENTRO"), QStringLiteral("10.090.458/0001-95"),
                             QStringLiteral("Referência: 02 - Fevereiro"), QStringLiteral("Página 1 de 1")})
        EXPECT_TRUE(texto.contains(s)) << s.toStdString() << "\n" << t;

    // Each record under its box of TIPO and ID.
    for (const char *re : {"Tipo:\\s+DOTAÇÃO\\s+ID:\\s+CATEC: 31900400\\s+- UNIDADE: 02001",
                           "Tipo:\\s+DOTAÇÃO\\s+ID:\\s+CATEC: 33903000\\s+- UNIDADE: 02001",
                           "Tipo:\\s+ORÇAMENTO\\s+ID:\\s+LEI: VÁZIO", "Erro:\\s+ELEMENTO DE DESPESA INVÁLIDO",
                           "Solução:\\s+INFORME NO MODULO CONTAS, DESPESA, MANUTENÇÃO DAS FICHAS"})
        EXPECT_TRUE(texto.contains(QRegularExpression(QString::fromUtf8(re)))) << re << "\n" << t;

    // The TIPO group gathers the two DOTAÇÃO records that the log has apart.
    const auto primeiro = texto.indexOf(QStringLiteral("ELEMENTO DE DESPESA INVÁLIDO"));
    const auto segundo = texto.indexOf(QStringLiteral("FONTE DE RECURSO NÃO RELACIONADA"));
    const auto terceiro = texto.indexOf(QStringLiteral("LEI DO ORÇAMENTO NÃO INFORMADA"));
    // A missing text gives -1, which fails the first condition or breaks the chain of "less than",
    // so one check covers both presence and order.
    EXPECT_TRUE(primeiro >= 0 && primeiro < segundo && segundo < terceiro) << t;

    // The whole SOLUCAO, wrapped over several lines: joined again, nothing is missing.
    EXPECT_TRUE(texto.simplified().contains(QStringLiteral("Solução: ") + kSolucaoLonga)) << t;
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    // Finds the line where the long solution starts, beside its label.
    const auto inicio = std::find_if(linhas.begin(), linhas.end(), [](const QString &l) {
        return l.contains(QStringLiteral("Solução:")) && l.contains(QStringLiteral("INFORME O NÚMERO"));
    });
    ASSERT_NE(inicio, linhas.end()) << t;
    // If the solution's last words were on its first line, the text was never wrapped.
    EXPECT_FALSE(inicio->contains(QStringLiteral("FIM DA LISTA"))) << "não quebrou a linha\n" << t;
}

TEST(ErrosPdf, AnEmptyLogPrintsTheHeaderOnABlankPage)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("LOG_ERROS.XML"));
    sagres::LogErros log(arquivo);
    log.iniciar(); // the empty log that a run saves at its start
    // Reading the file back, not just building an empty vector, also covers the file an empty run
    // leaves.
    const std::vector<ErroExportacao> erros = lerLogErros(arquivo);
    EXPECT_TRUE(erros.empty());

    int n = 0;
    const QString texto = pdfDoRelatorio(relatorioErros(cabecalho(), erros), dir, &n);
    EXPECT_EQ(n, 1);
    const std::string t = texto.toStdString();
    for (const QString &s : {kTitulo, QStringLiteral("Referência: 02 - Fevereiro"), QStringLiteral("Página 1 de 1")})
        EXPECT_TRUE(texto.contains(s)) << s.toStdString() << "\n" << t;
    // No record labels appear, and neither does kSemMovimento.
    for (const QString &s : {QStringLiteral("Tipo:"), QStringLiteral("Erro:"), QStringLiteral("Solução:"), kSemMovimento})
        EXPECT_FALSE(texto.contains(s)) << s.toStdString() << "\n" << t;
}

TEST(ErrosPaginas, AnIdBoxStaysOnThePageOfItsErroAndSolucao)
{
    // Solutions of one to eight lines, enough records for several pages.
    std::vector<ErroExportacao> erros;
    // Each solution gets (k % 8) * 14 extra words, from none (k = 8) to 98 (k = 7), between INICIO
    // and TERMINO markers that show its first and last lines.
    for (int k = 1; k <= 60; ++k) {
        QString solucao = QStringLiteral("INICIO %1").arg(k, 3, 10, QLatin1Char('0'));
        for (int w = 0; w < (k % 8) * 14; ++w)
            solucao += QStringLiteral(" PALAVRA");
        solucao += QStringLiteral(" TERMINO %1").arg(k, 3, 10, QLatin1Char('0'));
        // Every third record (k = 3, 6, …) is EMPENHOS, so the two TIPOs alternate in the log and
        // the ordering regroups them before layout.
        erros.push_back(erro(k % 3 ? QStringLiteral("DOTAÇÃO") : QStringLiteral("EMPENHOS"),
                             QStringLiteral("CHAVE %1").arg(k, 3, 10, QLatin1Char('0')),
                             QStringLiteral("ERRO %1").arg(k, 3, 10, QLatin1Char('0')), solucao));
    }
    const PageModel m = buildPageModel(relatorioErros(cabecalho(), erros));
    // More than two pages, so at least one page lies between the first and the last.
    ASSERT_GT(m.pages.size(), 2u);
    const std::vector<QStringList> p = paginas(m);
    const int total = int(p.size());
    for (int k = 0; k < total; ++k) {
        const QString pagina = p[size_t(k)].join(QLatin1Char('\n'));
        EXPECT_TRUE(pagina.contains(kTitulo)) << "página " << k + 1;
        // Each page repeats the title and numbers itself against the final count, e.g. "Página 2
        // de 4".
        EXPECT_TRUE(pagina.contains(QStringLiteral("Página %1 de %2").arg(k + 1).arg(total))) << "página " << k + 1;
    }
    for (int k = 1; k <= 60; ++k) {
        const QString n = QStringLiteral("%1").arg(k, 3, 10, QLatin1Char('0'));
        // In toText the ID box shows as "ID: | CHAVE 001" at the end of a line; numbers are padded
        // to three digits, so 001 never matches 010.
        const int caixa = paginaDe(p, QRegularExpression(QStringLiteral("ID: \\| CHAVE %1$").arg(n)));
        EXPECT_GT(caixa, 0) << n.toStdString();
        EXPECT_EQ(paginaDe(p, QRegularExpression(QStringLiteral("ERRO %1$").arg(n))), caixa) << n.toStdString();
        // INICIO may be followed by more words on its line or end it; ERRO and TERMINO always end
        // theirs.
        EXPECT_EQ(paginaDe(p, QRegularExpression(QStringLiteral("INICIO %1( |$)").arg(n))), caixa) << n.toStdString();
        EXPECT_EQ(paginaDe(p, QRegularExpression(QStringLiteral("TERMINO %1$").arg(n))), caixa) << n.toStdString();
    }
}

TEST(ErrosPaginas, ATipoGroupThatFitsOnAPageIsNotSplit)
{
    // Builds quantos DOTAÇÃO records A001, A002 …, each with a one-line default solution.
    const auto tipoA = [](int quantos) {
        std::vector<ErroExportacao> v;
        for (int k = 1; k <= quantos; ++k)
            v.push_back(erro(QStringLiteral("DOTAÇÃO"), QStringLiteral("A%1").arg(k, 3, 10, QLatin1Char('0')),
                             QStringLiteral("ERRO A%1").arg(k, 3, 10, QLatin1Char('0'))));
        return v;
    };
    // The most records of one TIPO that one page holds.
    int cabem = 1;
    // Grows while one more record still fits on one page, so it stops at the largest count that
    // fits; e.g. if 20 fit and 21 do not, cabem ends at 20.
    while (buildPageModel(relatorioErros(cabecalho(), tipoA(cabem + 1))).pages.size() == 1)
        ++cabem;
    // Needs room for several records, so that cabem - 1 still leaves a real group on page 1.
    ASSERT_GT(cabem, 3);

    // One record fewer leaves room for one more at the bottom of page 1; the next TIPO has
    // three, so it starts on page 2 whole.
    std::vector<ErroExportacao> erros = tipoA(cabem - 1);
    // Three EMPENHOS records, one of which would still fit at the bottom of page 1.
    for (int k = 1; k <= 3; ++k)
        erros.push_back(erro(QStringLiteral("EMPENHOS"), QStringLiteral("B%1").arg(k), QStringLiteral("ERRO B%1").arg(k)));
    const std::vector<QStringList> p = paginas(buildPageModel(relatorioErros(cabecalho(), erros)));
    // Exactly two pages: the DOTAÇÃO group on the first, the whole EMPENHOS group on the second.
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(paginaDe(p, QRegularExpression(QStringLiteral("ERRO A%1$").arg(cabem - 1, 3, 10, QLatin1Char('0')))), 1);
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(paginaDe(p, QRegularExpression(QStringLiteral("ERRO B%1$").arg(k))), 2) << k;
}

TEST(ErrosPreview, TheDesktopPreviewIsAnA4PortraitOfTheReport)
{
    QTemporaryDir dir;
    sagres::LogErros log(dir.filePath(QStringLiteral("LOG_ERROS.XML")));
    log.iniciar();
    log.ESCREVE_ERRO(1, QStringLiteral("ORÇAMENTO"), QStringLiteral("INFORME A LEI"), QStringLiteral("LEI NÃO INFORMADA"),
                     QStringLiteral("LEI: VÁZIO"));
    // The preview is built straight from the log in memory, not from a saved file.
    const std::unique_ptr<QPrintPreviewDialog> d = previewErros(cabecalho(), log);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), kTitulo);
    // The dialog opens maximized on an A4 portrait page.
    EXPECT_TRUE(d->windowState() & Qt::WindowMaximized);
    const QPageLayout layout = d->printer()->pageLayout();
    EXPECT_EQ(layout.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(layout.orientation(), QPageLayout::Portrait);
}

} // namespace
