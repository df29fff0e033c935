// The court spreadsheet's window offscreen: the period rules and their message, the save dialog
// asked only when there are events, the offer to open the file, the empty period.
#include "reports/planilhas/PlanilhaTribunal.h"
#include "reports/planilhas/ui/TFrmPlanilhaExecel.h"

#include "LeituraPlanilha.h"
#include "support/RecordingPrompter.h"
#include "support/TempDatabase.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

namespace {

using namespace tcepe::reports;
using namespace tcepe::reports::ui;
using tcepe::testing::RecordingPrompter;
using tcepe::testing::TempDatabase;

// Holds everything one window test needs: a database, a temporary folder and a prompter that
// records messages and gives the prepared answers. The two stubbed services count save dialogs and
// record opened paths.
struct Janela {
    TempDatabase banco;
    QTemporaryDir pasta;
    RecordingPrompter prompter;
    int dialogos = 0;
    QStringList abertos;
    std::unique_ptr<TFrmPlanilhaExecel> janela;

    Janela()
    {
        // The schema is loaded before the inserts. CADCLI's MEXER '2024' is what mexer() returns.
        // The single payment of 400,00 with 25,00 discounted gives the net 375 checked later.
        banco.runFile(QStringLiteral("host/schema.sql"));
        banco.run(QStringLiteral(
            "INSERT INTO CADCLI (MEXER, CLNT1, EMPRESA) VALUES ('2024', 'PREFEITURA', 1);"
            "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA MUNICIPAL');"
            "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO) VALUES (10, 1, 'N', '0201');"
            "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, TPEM) VALUES (1, 5, 10, '2024-03-04', 1000, 'OR');"
            "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, VALOR, DESCO, DTLAN) VALUES (1, 9, 1, 0, 400, 25, '2024-03-20');"));
        ServicosPlanilha s;
        // Each call counts as one save dialog and answers the folder's file, so tests can prove
        // that no dialog is shown for an empty or missing period.
        s.salvaArquivo = [this](QWidget *) -> std::optional<QString> {
            ++dialogos;
            return arquivo();
        };
        s.abreArquivo = [this](const QString &a) { abertos << a; };
        janela = std::make_unique<TFrmPlanilhaExecel>(banco.connection(), std::move(s), &prompter);
        // The window must be shown, or isVisible would be false for every child anyway and the
        // lblAguarde check would prove nothing.
        janela->show();
    }
    QString arquivo() const { return pasta.filePath(QStringLiteral("tribunal.xlsx")); }
    // The last message shown, or an empty string when none was.
    QString ultima() const { return prompter.mensagens.empty() ? QString() : prompter.mensagens.back().texto; }
};

TEST(TFrmPlanilhaExecel, ControlsAsTheUserSeesThem)
{
    Janela j;
    EXPECT_EQ(j.janela->windowTitle(), "TCE-PE");
    EXPECT_EQ(j.janela->mexer(), 2024);
    EXPECT_EQ(j.janela->BitPlanilha()->text(), "Criar Panilha .xls");
    EXPECT_EQ(j.janela->BitFechar()->text(), "Fechar");
    EXPECT_EQ(j.janela->chPagamentos()->text(), "Gerar Somente os Pagamentos");
    EXPECT_EQ(j.janela->chRestos()->text(), "Mostrar os Empenhos de Restos à Pagar");
    EXPECT_EQ(j.janela->cbMesRef()->count(), 12);
    EXPECT_FALSE(j.janela->lblAguarde()->isVisible());
    // Each input control needs a non-empty accessible name, reported by object name on failure.
    for (QWidget *w : std::initializer_list<QWidget *>{j.janela->cbMesRef(), j.janela->evDataIni(), j.janela->evDataFim(),
                                                       j.janela->edEmpresa()})
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
}

TEST(TFrmPlanilhaExecel, WithoutMonthOrPeriodNothingIsBuilt)
{
    Janela j;
    // Only a start date is typed and no month is chosen, so the period message appears before any
    // dialog.
    j.janela->evDataIni()->setText(QStringLiteral("01/03/2024")); // one date alone is no period
    j.janela->BitPlanilhaClick();
    EXPECT_EQ(j.ultima(), kMsgSemPeriodoPlanilha);
    EXPECT_EQ(j.dialogos, 0);
    EXPECT_FALSE(QFile::exists(j.arquivo()));
}

TEST(TFrmPlanilhaExecel, MonthWritesTheFileAndOffersToOpenIt)
{
    // Runs once answering yes to the offer to open the file and once answering no. Only the yes
    // run calls abreArquivo, with the written path.
    for (const bool abre : {true, false}) {
        SCOPED_TRACE(abre);
        Janela j;
        j.prompter.respostas = {abre};
        j.janela->cbMesRef()->setMes(3);
        j.janela->BitPlanilhaClick();
        EXPECT_EQ(j.dialogos, 1);
        ASSERT_TRUE(QFile::exists(j.arquivo()));
        EXPECT_TRUE(j.ultima().startsWith(QStringLiteral("Fim da Exportação!")));
        EXPECT_EQ(j.abertos, abre ? QStringList{j.arquivo()} : QStringList{});
        const auto c = tcepe::testing::celulasXlsx(j.arquivo());
        EXPECT_EQ(c.value("A2").valor, "ENTIDADE: PREFEITURA MUNICIPAL");
        EXPECT_EQ(c.value("A3").valor, "5");
        // The build button is enabled again after the export.
        EXPECT_TRUE(j.janela->BitPlanilha()->isEnabled());
    }
}

TEST(TFrmPlanilhaExecel, PeriodWinsOverMonthAndChoicesApply)
{
    Janela j;
    j.prompter.respostas = {false};
    // January has no event here, so a sheet with March's lines proves the typed period replaced
    // the month.
    j.janela->cbMesRef()->setMes(1);
    j.janela->evDataIni()->setText(QStringLiteral("01/03/2024"));
    j.janela->evDataFim()->setText(QStringLiteral("31/03/2024"));
    j.janela->chPagamentos()->setChecked(true);
    j.janela->BitPlanilhaClick();
    const auto c = tcepe::testing::celulasXlsx(j.arquivo());
    // With only payments chosen, row 3 is the 25,00 discount and row 4 the 400,00 payment with a
    // net 400 − 25 = 375. No commitment line follows.
    EXPECT_EQ(c.value("AB3").valor, "25"); // the discount line first
    EXPECT_EQ(c.value("V4").valor, "400"); // then the payment
    EXPECT_EQ(c.value("AC4").valor, "375");
    EXPECT_FALSE(c.contains("A5"));
}

TEST(TFrmPlanilhaExecel, EmptyPeriodAsksNoFile)
{
    Janela j;
    // July has no event, so a message is shown and no save dialog is ever opened.
    j.janela->cbMesRef()->setMes(7);
    j.janela->BitPlanilhaClick();
    EXPECT_EQ(j.ultima(), kMsgSemDadosPlanilha);
    EXPECT_EQ(j.dialogos, 0);
    EXPECT_FALSE(QFile::exists(j.arquivo()));
}

} // namespace
