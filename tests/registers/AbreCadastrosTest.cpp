// The register windows opened from the main window's buttons over the backdrop: the managers
// check before the managers window (only the rows without a unit go), and the main window's
// buttons and menu entries off while a register edits.
#include "FixtureCadastros.h"
#include "core/ui/ExibeModalComFundo.h"
#include "core/ui/TFrmPrincipalPE2016.h"
#include "registers/ui/AbreCadastros.h"
#include "registers/ui/CampoData.h"
#include "registers/ui/JanelaPeriodo.h"
#include "registers/ui/TFrmAgPolitico.h"
#include "registers/ui/TFrmTecnicoResponsavel.h"
#include "support/InstalacaoMinima.h"

#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>

using namespace tcepe;
using namespace tcepe::testing;

namespace {

// Builds a real main window over a throwaway installation and clicks its register buttons,
// catching each register window through naProximaModal while the click is still running. SetUp
// writes the installation into the temporary directory, opens the data module on it, installs the
// error handler, builds the main window for user MARIA and then hands the window and the data
// module to defineJanelasCadastro. Every message the code under test raises lands in the one
// RecordingPrompter, which the tests read to check both content and order. TearDown destroys the
// window before the data module it was built on.
class AbreCadastrosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion here returns from SetUp, and the test body is then skipped rather
        // than run on a missing directory.
        ASSERT_TRUE(dir.isValid());
        criaInstalacaoMinima(dir.path());
        // An empty QProcessEnvironment keeps the variables of the machine running the tests out of
        // the configuration, which is read from the temporary directory alone.
        dm = std::make_unique<Tdm>(config::Configuracao(dir.path(), QProcessEnvironment()), prompter);
        dm->abrir();
        // Installed before the main window is constructed, so it is already in place for anything
        // the construction reports.
        tratador.instalar();
        principal = std::make_unique<ui::TFrmPrincipalPE2016>(*dm, QStringLiteral("MARIA"));
        registers::ui::defineJanelasCadastro(*principal, *dm);
        principal->show();
    }
    void TearDown() override
    {
        // Window first: it holds a reference to *dm, so the data module must outlive it.
        principal.reset();
        dm.reset();
    }

    QTemporaryDir dir;
    RecordingPrompter prompter;
    // Declared after prompter so that, by member initialisation order, it receives an already
    // constructed prompter.
    TratadorErros tratador{prompter};
    std::unique_ptr<Tdm> dm;
    std::unique_ptr<ui::TFrmPrincipalPE2016> principal;
};

TEST_F(AbreCadastrosTest, EachButtonOpensItsRegisterOverTheBackdrop)
{
    const struct {
        const char *botao, *classe, *legenda;
    } casos[] = {
        {"spAgentes", "tcepe::registers::ui::TFrmAgPolitico", "Cadastro de Agente Político"},
        {"spUnidadeOrc", "tcepe::registers::ui::TFrmAgPoliticoGestorUnidade", "Cadastro de Gestores por Unidade Orçamentária "},
        {"spOrdenadores", "tcepe::registers::ui::TFrmAgPoliticoOrdenador", "Cadastro de Ordenador de Despesa"},
        {"SpeedButton1", "tcepe::registers::ui::TFrmTecnicoResponsavel", "Cadastro do Técnico Responsável pelo Envio"},
    };
    // Each case opens and closes one register; the callback is queued again for every button
    // because naProximaModal fires only once.
    for (const auto &c : casos) {
        QString classe, legenda;
        int niveis = -1;
        naProximaModal([&](QWidget *w) {
            classe = QString::fromUtf8(w->metaObject()->className());
            legenda = w->windowTitle();
            // Read while the register is still open, so it counts the backdrop levels in use under
            // it: exactly one per open register.
            niveis = ui::niveisFundoEmUso();
            // Rejecting ends the modal loop, which is what lets click() return and the next case
            // run.
            qobject_cast<QDialog *>(w)->reject();
        });
        QToolButton *b = principal->botao(QString::fromUtf8(c.botao));
        ASSERT_TRUE(b->isEnabled()) << c.botao;
        b->click();
        EXPECT_EQ(classe, QString::fromUtf8(c.classe)) << c.botao;
        EXPECT_EQ(legenda, QString::fromUtf8(c.legenda)) << c.botao;
        EXPECT_EQ(niveis, 1) << c.botao;
    }
    // Back to zero after four opens and closes, so each closed register released its level.
    EXPECT_EQ(ui::niveisFundoEmUso(), 0);
}

TEST_F(AbreCadastrosTest, ManagersCheckDeletesOnlyTheRowsWithoutAUnitThenOpensTheWindow)
{
    db::Connection &c = dm->Conexao();
    c.execute(QStringLiteral("INSERT INTO TCEPI_AGENTEPOLITICO (CODIGO, NOME) VALUES (1, 'MARIA')"));
    // Rows 1 and 2 have no unit (NULL and an empty string); only row 3, with 0201, should survive
    // the check.
    c.execute(QStringLiteral("INSERT INTO TCEPI_GESTOR (CODIGO, CODIGO_AG, UNIDADE) VALUES (1, 1, NULL)"));
    c.execute(QStringLiteral("INSERT INTO TCEPI_GESTOR (CODIGO, CODIGO_AG, UNIDADE) VALUES (2, 1, '')"));
    c.execute(QStringLiteral("INSERT INTO TCEPI_GESTOR (CODIGO, CODIGO_AG, UNIDADE) VALUES (3, 1, '0201')"));
    std::size_t avisosAntes = 0;
    QStringList listados;
    naProximaModal([&](QWidget *w) {
        // Captured inside the callback, so it counts the messages shown before the window
        // appeared, not after it closed.
        avisosAntes = prompter.mensagens.size();
        auto *janela = qobject_cast<registers::ui::JanelaPeriodo *>(w);
        ASSERT_NE(janela, nullptr);
        listados = codigos(janela->lista());
        janela->reject();
    });
    principal->botao(QStringLiteral("spUnidadeOrc"))->click();
    ASSERT_EQ(avisosAntes, 1u) << "the message comes before the window";
    EXPECT_TRUE(prompter.mensagens[0].texto.startsWith(QStringLiteral("Foi Necessário mudar a Estrutura do Arquivo de Gestores")));
    EXPECT_EQ(listados, QStringList{QStringLiteral("3")});
    // LIST joins the remaining codes into one string: "3" means rows 1 and 2 were deleted and row
    // 3 was kept.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT LIST(CODIGO) FROM TCEPI_GESTOR")).toString(), QStringLiteral("3"));

    prompter.mensagens.clear();
    naProximaModal([](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); });
    // The check runs again on this second click, but with no unitless rows left it deletes nothing
    // and must say nothing.
    principal->botao(QStringLiteral("spUnidadeOrc"))->click();
    EXPECT_TRUE(prompter.mensagens.empty()) << "rows that all have a unit: no message";
}

TEST_F(AbreCadastrosTest, MainWindowsButtonsAndMenusAreOffWhileARegisterEdits)
{
    QToolButton *relacionamentos = principal->botao(QStringLiteral("spTabelasSAGRES"));
    QAction *notas = nullptr;
    for (QAction *a : principal->popUtil()->actions())
        if (a->objectName() == QLatin1String("ColetordoSAGRES1"))
            notas = a;
    ASSERT_NE(notas, nullptr);
    // Each flag starts at the opposite of its expected value, so if the callback never runs every
    // expectation fails.
    bool ligadosEditando = true, ligadosConsultando = false, gerarDepois = true, calendarioEditando = false;
    naProximaModal([&](QWidget *w) {
        auto *janela = qobject_cast<registers::ui::TFrmAgPolitico *>(w);
        ASSERT_NE(janela, nullptr);
        // Insert puts the register into edit mode, which is when the main window's controls must
        // go off.
        janela->btnInserir()->click();
        // One toolbar button and one menu entry of popUtil are sampled; either still on fails the
        // test.
        ligadosEditando = relacionamentos->isEnabled() || notas->isEnabled();
        // The window's own menus (the date field's calendar) are not the main window's.
        calendarioEditando = janela->edData()->findChild<QMenu *>()->actions().front()->isEnabled();
        // Cancel returns to browse mode, which should give the main window its controls back while
        // the register stays open.
        janela->btnCancelar()->click();
        ligadosConsultando = relacionamentos->isEnabled() && notas->isEnabled();
        gerarDepois = principal->botao(QStringLiteral("spGerar"))->isEnabled();
        janela->reject();
    });
    principal->botao(QStringLiteral("spAgentes"))->click();
    EXPECT_FALSE(ligadosEditando);
    EXPECT_TRUE(calendarioEditando);
    EXPECT_TRUE(ligadosConsultando);
    EXPECT_FALSE(gerarDepois) << "a button that was off stays off";
    EXPECT_TRUE(relacionamentos->isEnabled());

    // Esc while editing: the edit is cancelled and the main window gets its buttons back.
    naProximaModal([&](QWidget *w) {
        auto *janela = qobject_cast<registers::ui::TFrmAgPolitico *>(w);
        ASSERT_NE(janela, nullptr);
        janela->btnInserir()->click();
        janela->edNome()->setText(QStringLiteral("NAO GRAVADO"));
        // No reject here: the click below returns only because Esc both cancels the edit and
        // closes the window.
        QTest::keyClick(janela, Qt::Key_Escape);
    });
    principal->botao(QStringLiteral("spAgentes"))->click();
    EXPECT_TRUE(relacionamentos->isEnabled());
    EXPECT_TRUE(notas->isEnabled());
    // Zero rows: the name typed before Esc was never written.
    EXPECT_EQ(dm->Conexao().scalar(QStringLiteral("SELECT COUNT(*) FROM TCEPI_AGENTEPOLITICO")).intOr(-1), 0);
}

} // namespace
