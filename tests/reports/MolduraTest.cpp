// The court's frame: the heading with each form of period line and the signature block from
// CADCLI read back from a PDF, the emblem of the layouts folder, and the legacy layout notice.
#include "reports/engine/Moldura.h"
#include "reports/engine/Painter.h"
#include "reports/engine/Parametros.h"

#include "support/RecordingPrompter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {

using namespace tcepe::reports;

// -layout keeps the text in its position on the page, and "-" sends it to standard output. A crash
// or non-zero exit records a failure but still returns whatever output was read.
QString textoDoPdf(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral(TCEPE_PDFTOTEXT), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        ADD_FAILURE() << "pdftotext falhou";
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Builds a CADCLI row by column name. MEXER holds the year, and the entity name carries a trailing
// space that dadosDoCliente is expected to trim, as the checks below confirm.
DadosCliente cliente()
{
    const auto colunas = std::make_shared<tcepe::db::Columns>(QStringList{
        QStringLiteral("MEXER"), QStringLiteral("CLNT1"), QStringLiteral("PREN"), QStringLiteral("PRE"), QStringLiteral("TESN"),
        QStringLiteral("TES"), QStringLiteral("CONN"), QStringLiteral("CON")});
    const tcepe::db::Row cadcli(colunas, {QStringLiteral("2024"), QStringLiteral("CÂMARA MUNICIPAL DE TESTE "), QStringLiteral("JOÃO"),
                                          QStringLiteral("PRESIDENTE"), QStringLiteral("MARIA"), QStringLiteral("TESOUREIRA"),
                                          QStringLiteral("JOSÉ"), QStringLiteral("CONTADOR")});
    return dadosDoCliente(cadcli);
}

TEST(MolduraTribunal, HeadingWithEachPeriodLineAndSignaturesReadBack)
{
    const DadosCliente c = cliente();
    EXPECT_EQ(c.ano, 2024);
    EXPECT_EQ(c.nome, QStringLiteral("CÂMARA MUNICIPAL DE TESTE"));
    const struct {
        const char *caso;
        QString linha;
        const char *esperado;
    } casos[] = {
        {"mês", periodoDoMes(3, 2024).linha(FormaPeriodo::Mes), "Março/2024"},
        {"janeiro a partir do dia 2", periodoDoMes(1, 2024).linha(FormaPeriodo::Datas), "02/01/2024 até 31/01/2024"},
        {"bimestre", periodoDoMes(6, 2024).linha(FormaPeriodo::Bimestre), "3º Bimestre de 2024"},
    };
    // Each case overwrites the same moldura.pdf, which is read back before the next iteration.
    QTemporaryDir dir;
    for (const auto &k : casos) {
        SCOPED_TRACE(k.caso);
        // A fresh report per case so that only the current period line can satisfy the check.
        Report r;
        r.name = QStringLiteral("Moldura");
        r.pageHeader = cabecalhoTribunal({c.nome, QStringLiteral("BALANCETE DA RECEITA"), QStringLiteral("ANEXO TC-02"), k.linha, {}});
        r.summary.elements = {blocoAssinaturas(c, 5)};
        const QString pdf = dir.filePath(QStringLiteral("moldura.pdf"));
        savePdf(buildPageModel(r), pdf);
        const QString t = textoDoPdf(pdf);
        // The row of underscores is the printed signature line above each name.
        for (const char *e : {"ESTADO DE PERNAMBUCO", "TRIBUNAL DE CONTAS", "CÂMARA MUNICIPAL DE TESTE", "BALANCETE DA RECEITA",
                              "ANEXO TC-02", "Página 1 de 1", "JOÃO", "PRESIDENTE", "MARIA", "TESOUREIRA", "JOSÉ", "CONTADOR",
                              "__________________________________", k.esperado})
            EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();
        // Left the head of the entity, then the treasurer, then the accountant.
        EXPECT_LT(t.indexOf(QStringLiteral("JOÃO")), t.indexOf(QStringLiteral("MARIA")));
        EXPECT_LT(t.indexOf(QStringLiteral("MARIA")), t.indexOf(QStringLiteral("JOSÉ")));
    }
}

// brasaoDaPasta falls back to the default drawing for an empty folder, an empty path, and a file
// that cannot be decoded as an image. Only a readable image named kArquivoBrasao replaces it.
TEST(MolduraTribunal, EmblemOfTheLayoutsFolderOrTheShippedDrawing)
{
    QTemporaryDir dir;
    const QImage padrao = brasaoPadrao();
    ASSERT_FALSE(padrao.isNull());
    EXPECT_EQ(brasaoDaPasta(dir.path()), padrao);
    EXPECT_EQ(brasaoDaPasta(QString()), padrao);

    // A file with the emblem's name but text content, which must not be taken as the emblem.
    QFile ilegivel(QDir(dir.path()).filePath(kArquivoBrasao));
    ASSERT_TRUE(ilegivel.open(QIODevice::WriteOnly));
    ilegivel.write("não é uma imagem");
    ilegivel.close();
    EXPECT_EQ(brasaoDaPasta(dir.path()), padrao);

    QImage vermelho(30, 20, QImage::Format_RGB32);
    vermelho.fill(Qt::red);
    // The same file is overwritten with a real 30x20 red PNG, so the check can tell the loaded
    // image from the default one.
    ASSERT_TRUE(vermelho.save(ilegivel.fileName(), "PNG"));
    const QImage lido = brasaoDaPasta(dir.path());
    EXPECT_EQ(lido.size(), QSize(30, 20));
    EXPECT_EQ(lido.pixelColor(5, 5), QColor(Qt::red));
}

// nomeLayoutLegado drops a leading "T" and keeps the rest's case. avisaLayoutLegado returns false
// while the file is absent and true on the first call once it exists. A second call for the same
// form returns false and adds no message, so exactly one message is recorded.
TEST(MolduraTribunal, LegacyLayoutIsReportedOnceAndOnlyWhenPresent)
{
    QTemporaryDir dir;
    tcepe::testing::RecordingPrompter p;
    EXPECT_EQ(nomeLayoutLegado(QStringLiteral("TFrmAnexo_II")), QStringLiteral("VUZUD_FrmAnexo_II.RTM"));
    EXPECT_EQ(nomeLayoutLegado(QStringLiteral("frmAnexo_XIV")), QStringLiteral("VUZUD_frmAnexo_XIV.RTM"));
    EXPECT_FALSE(avisaLayoutLegado(dir.path(), QStringLiteral("TFrmTesteMoldura"), p));
    QFile f(QDir(dir.path()).filePath(QStringLiteral("VUZUD_FrmTesteMoldura.RTM")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(avisaLayoutLegado(dir.path(), QStringLiteral("TFrmTesteMoldura"), p));
    EXPECT_FALSE(avisaLayoutLegado(dir.path(), QStringLiteral("TFrmTesteMoldura"), p));
    ASSERT_EQ(p.mensagens.size(), 1u);
    EXPECT_EQ(p.mensagens[0].titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(p.mensagens[0].texto, QStringLiteral("VUZUD_FrmTesteMoldura.RTM: layout personalizado ignorado"));
}

TEST(MolduraTribunal, ATableTextLongerThanItsColumnBreaksAndNothingOverlaps)
{
    Tabela t;
    t.colunas = {{QStringLiteral("CONTA"), QStringLiteral("Código")},
                 {QStringLiteral("NOME"), QStringLiteral("Especificação")},
                 {QStringLiteral("VALOR"), QStringLiteral("Valor"), TipoColuna::Valor}};
    const QString longo = QStringLiteral("   APOSENTADORIAS DO RPPS, RESERVA REMUNERADA E REFORMAS DOS MILITARES");
    // fromCentavos takes an integer count of centavos, so 30460039 is 304.600,39.
    t.linhas = {{{QStringLiteral("3.1.90.01"), longo, tcepe::Decimal::fromCentavos(30460039)}, {}, false},
                {{QStringLiteral("3.1.90.03"), QStringLiteral("PENSÕES"), tcepe::Decimal::fromCentavos(9379206)}, {}, false}};
    LayoutTabela layout;
    layout.larguras = {22, 40, 25};
    const PageModel m = buildPageModel(relatorioDaTabela(t, layout));
    ASSERT_EQ(m.pages.size(), 1u);

    // Every word of the long name is printed, and no two texts share a stretch of the page.
    std::vector<const Item *> textos;
    QString nome;
    // Only non-blank Text items are collected. Pieces of the long name are found by containment,
    // and the length limit keeps short texts from other cells that happen to occur inside the name
    // out of the reassembly.
    for (const Item &it : m.pages[0].items)
        if (it.kind == Item::Kind::Text && !it.text.trimmed().isEmpty()) {
            textos.push_back(&it);
            if (longo.contains(it.text.trimmed()) && it.text.trimmed().size() > 3)
                nome += it.text.trimmed() + QLatin1Char(' ');
        }
    // simplified() removes the name's three leading spaces and the gaps left where lines were
    // joined.
    EXPECT_EQ(nome.simplified(), longo.simplified());
    // Each text's inked stretch, measured as the layout measures it (1200 dpi).
    QImage dispositivo(1, 1, QImage::Format_ARGB32);
    dispositivo.setDotsPerMeterX(qRound(1200 / 0.0254));
    dispositivo.setDotsPerMeterY(qRound(1200 / 0.0254));
    // Advance and height are in 1200 dpi device pixels, converted to millimetres by 25.4/1200, so
    // a 1200-pixel advance is 25.4 mm. Right-aligned text is measured back from the rect's right
    // edge, all other text from its left edge.
    const auto caixa = [&dispositivo](const Item &it) {
        const QFontMetricsF fm(qtFont(it.font), &dispositivo);
        const double largura = fm.horizontalAdvance(it.text) * 25.4 / 1200;
        const double x = it.align == Align::Right ? it.rect.right() - largura : it.rect.left();
        return QRectF(x, it.rect.top(), largura, fm.height() * 25.4 / 1200);
    };
    // Checks every pair once. The first box is shrunk by 0.1 on each side, so texts that only
    // touch are not reported as overlapping.
    for (size_t i = 0; i < textos.size(); ++i)
        for (size_t j = i + 1; j < textos.size(); ++j)
            EXPECT_FALSE(caixa(*textos[i]).adjusted(0.1, 0.1, -0.1, -0.1).intersects(caixa(*textos[j])))
                << textos[i]->text.toStdString() << " / " << textos[j]->text.toStdString();
}

} // namespace
