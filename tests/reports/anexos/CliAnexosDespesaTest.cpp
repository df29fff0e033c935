// tcepe-cli report anexo-v ... anexo-xvi on a minimal installation with a few allocations: the
// period kinds each annex takes and refuses, the spreadsheet and the PDF of one month, and the
// annex menu running Annex X from its row.
#include "LeituraXlsx.h"
#include "support/ExecutaCli.h"
#include "support/InstalacaoMinima.h"
#include "support/RecordingPrompter.h"

#include "reports/anexos/ui/TfrmPE_ANEXOS.h"

#include "core/Session.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

using tcepe::testing::SaidaCli;

void dadosDespesa(const QString &pasta)
{
    tcepe::db::Connection c = tcepe::db::Connection::open(QDir(pasta).filePath(QStringLiteral("ARQ2024/ORVA2024.FDB")));
    // The statements hold accented names, so each literal is read as UTF-8 and run separately.
    for (const char *sql : {
             "INSERT INTO TABPODER (PODER, NOME) VALUES ('02', 'PODER EXECUTIVO')",
             "INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('02', '001', 'SECRETARIA DE OBRAS')",
             "INSERT INTO TABUNIDADE (CODLO, NOME) VALUES ('02001', 'SECRETARIA DE OBRAS')",
             "INSERT INTO TABCATEC (CATEC, NOME) VALUES ('4.4.90.51', 'OBRAS E INSTALAÇÕES')",
             "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, PODER, ORGAO, CFPRO, CATEC, DOTAC, EXTRA) "
             "VALUES (1, 1, '02001', '02', '001', '15.451.0001.1001.0000', '4.4.90.51', 5000, 'N')",
             "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (1, '77/2024', 2, 1234.56, '2024-03-08')",
             "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, TPEM, DATAE, VADEM, SUBEM) VALUES (1, 1, 1, 'OR', '2024-03-09', 2000, 0)",
         })
        c.execute(QString::fromUtf8(sql));
    c.close();
}

// The suite shares one installation, built once with dadosDespesa. The tests only read it through
// the CLI.
class CliAnexosDespesa : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        pasta_ = new QTemporaryDir;
        tcepe::testing::criaInstalacaoMinima(pasta_->path());
        dadosDespesa(pasta_->path());
    }
    static void TearDownTestSuite()
    {
        delete pasta_;
        pasta_ = nullptr;
    }
    static SaidaCli cli(const QString &anexo, const QStringList &args)
    {
        // Every run points --home at the shared installation, and the annex is the report name
        // after "report".
        return tcepe::testing::executaCli(QStringList{QStringLiteral("--home"), pasta_->path(), QStringLiteral("report"), anexo} + args);
    }
    static QTemporaryDir *pasta_;
};
QTemporaryDir *CliAnexosDespesa::pasta_ = nullptr;

TEST_F(CliAnexosDespesa, ThePeriodKindsEachAnnexTakes)
{
    // The message expected when a month annex runs without --month.
    const QString exigeMes = QStringLiteral("[TCE-PE] É Necessário Escolher o Mês de Referência para Esse Relatório!");
    const QStringList mes{QStringLiteral("--month"), QStringLiteral("03")};
    const QStringList periodo{QStringLiteral("--from"), QStringLiteral("01/03/2024"), QStringLiteral("--to"), QStringLiteral("15/03/2024")};
    const QStringList bimestre{QStringLiteral("--bimestre"), QStringLiteral("2")};
    // The month annexes do not know the period options at all.
    const QString semPeriodo = QStringLiteral("[TCE-PE] Opção desconhecida: --from");
    const QString semBimestre = QStringLiteral("[TCE-PE] Opção desconhecida: --bimestre");
    // Each case names the annex, its arguments and the expected error. An empty error means the
    // PDF must be written.
    const struct {
        const char *anexo;
        QStringList args;
        QString erro; // empty: accepted
    } casos[] = {
        {"anexo-v", mes, {}},
        {"anexo-v", periodo, semPeriodo},
        {"anexo-v", bimestre, semBimestre},
        {"anexo-v", {}, exigeMes},
        {"anexo-vi", mes, {}},
        {"anexo-vi", periodo, semPeriodo},
        {"anexo-x", mes, {}},
        {"anexo-x", periodo, semPeriodo},
        {"anexo-xi", mes, {}},
        {"anexo-xi", mes + periodo, semPeriodo},
        {"anexo-xi", {}, exigeMes},
        {"anexo-xvi", mes, {}},
        {"anexo-xvi", {QStringLiteral("--month"), QStringLiteral("13")}, QStringLiteral("[TCE-PE] Valor inválido para --month: 13")},
        {"anexo-xvi", periodo, semPeriodo},
        {"anexo-ix", mes, {}},
        {"anexo-ix", periodo, {}},
        {"anexo-ix", bimestre, semBimestre},
        {"anexo-ix", mes + periodo, QStringLiteral("[TCE-PE] Escolha o mês (--month) ou o período (--from e --to), não os dois.")},
        {"anexo-ix", {}, QStringLiteral("[TCE-PE] Especifique um Periodo ou Escolha o Mês de Referência!")},
    };
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("x.pdf"));
    for (const auto &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.anexo), c.args.join(QLatin1Char(' '))).toStdString());
        // The PDF is removed before each case, so the exists checks reflect only this run.
        QFile::remove(pdf);
        const SaidaCli s = cli(QLatin1String(c.anexo), c.args + QStringList{QStringLiteral("--pdf"), pdf});
        if (c.erro.isEmpty()) {
            EXPECT_EQ(s.codigo, 0) << s.err.toStdString();
            EXPECT_TRUE(QFile::exists(pdf));
        } else {
            // A refused run exits with code 3 and prints only its message on standard error.
            EXPECT_EQ(s.codigo, 3);
            EXPECT_EQ(s.err.trimmed().toStdString(), c.erro.toStdString());
            EXPECT_FALSE(QFile::exists(pdf));
        }
    }
    // Help runs without --home. Each annex must be listed on its own line, indented by two spaces,
    // and --month must be described as required and not combined with --from/--to.
    const SaidaCli ajuda = tcepe::testing::executaCli({QStringLiteral("report"), QStringLiteral("--help")});
    for (const char *nome : {"anexo-v", "anexo-vi", "anexo-ix", "anexo-x", "anexo-xi", "anexo-xvi"})
        EXPECT_TRUE(ajuda.out.contains(QStringLiteral("  %1\n").arg(QLatin1String(nome)))) << nome << ajuda.out.toStdString();
    EXPECT_TRUE(ajuda.out.contains(QStringLiteral("mês de referência, 01 a 12 (obrigatório; sem --from/--to)")));
}

TEST_F(CliAnexosDespesa, SpreadsheetAndPdfOfTheMonth)
{
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("xvi.xlsx"));
    // For March, row 9 of Annex XVI holds the alteration: decree 77/2024 in D9, "Excesso" in F9
    // and the amount 1234.56 as a number in G9.
    const SaidaCli s = cli(QStringLiteral("anexo-xvi"), {QStringLiteral("--month"), QStringLiteral("3"), QStringLiteral("--xlsx"), xlsx});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    const auto c = tcepe::testing::celulasXlsx(xlsx);
    EXPECT_EQ(c.value(QStringLiteral("A4")).valor, QStringLiteral("QUADRO DE DETALHAMENTO DE CRÉDITOS ADICIONAIS"));
    EXPECT_EQ(c.value(QStringLiteral("A6")).valor, QStringLiteral("Março/2024"));
    EXPECT_EQ(c.value(QStringLiteral("D9")).valor, QStringLiteral("77/2024"));
    EXPECT_EQ(c.value(QStringLiteral("F9")).valor, QStringLiteral("Excesso"));
    ASSERT_TRUE(c.value(QStringLiteral("G9")).numero);
    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("G9")).valor.toDouble(), 1234.56);

    const QString pdf = dir.filePath(QStringLiteral("v.pdf"));
    const SaidaCli p = cli(QStringLiteral("anexo-v"), {QStringLiteral("--month"), QStringLiteral("3"), QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(p.codigo, 0) << p.err.toStdString();
    QProcess texto;
    texto.start(QStringLiteral(TCEPE_PDFTOTEXT), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    texto.waitForFinished(-1);
    const QString t = QString::fromUtf8(texto.readAllStandardOutput());
    EXPECT_TRUE(t.contains(QStringLiteral("Março/2024"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("4\\.4\\.90\\.51\\s+OBRAS E INSTALAÇÕES\\s+6\\.234,56\\s+2\\.000,00\\s+2\\.000,00\\s+4\\.234,56"))))
        << t.toStdString();
}

// Builds its own installation and a Tdm with a RecordingPrompter, so any message the window raises
// is recorded instead of shown.
TEST(MenuAnexosDespesa, AnnexXRunsFromItsRowWithTheMonth)
{
    QTemporaryDir pasta;
    tcepe::testing::criaInstalacaoMinima(pasta.path());
    dadosDespesa(pasta.path());
    tcepe::testing::RecordingPrompter prompter;
    tcepe::Tdm dm(tcepe::config::Configuracao(pasta.path(), QProcessEnvironment()), prompter);
    dm.abrir();
    auto *janela = new tcepe::reports::ui::TfrmPE_ANEXOS(dm);
    // Closing must not delete the window, because the test deletes it itself at the end.
    janela->setAttribute(Qt::WA_DeleteOnClose, false);
    std::vector<QString> paginas;
    // Each report the window would display is turned into text and collected, with no preview
    // opened.
    janela->setMostraRelatorio([&](tcepe::reports::PageModel m, QWidget *) { paginas.push_back(tcepe::reports::toText(m)); });
    janela->show();
    // Index 3 of the month box must select March, as the "Março/2024" check below confirms.
    janela->cbMesRef->setCurrentIndex(3);
    // Row 9 of the list is the one for Annex X.
    janela->ListView1Click(9); // "ANEXO X"
    // Exactly one page is expected. If none comes, the first prompter message is printed, since it
    // is what the window said instead.
    ASSERT_EQ(paginas.size(), 1u) << (prompter.mensagens.empty() ? std::string() : prompter.mensagens[0].texto.toStdString());
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("SUPLEMENTAÇÕES E REDUÇÕES ORÇAMENTÁRIAS"))) << paginas[0].toStdString();
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Março/2024"))) << paginas[0].toStdString();
    // The 1234.56 alteration of ficha 1 must appear on the page.
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("1.234,56"))) << paginas[0].toStdString();
    // After the run, row 9 must carry an icon.
    EXPECT_FALSE(janela->ListView1->topLevelItem(9)->icon(0).isNull());
    delete janela;
}

} // namespace
