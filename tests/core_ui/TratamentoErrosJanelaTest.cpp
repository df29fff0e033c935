// Error reporting in the desktop: the guard around user actions, the backstop of event
// delivery, the main window's help button and text-editor window, and the end of the program
// after a deadlock (run in a child process, since it ends the application's loops).
#include "core/Session.h"
#include "core/TratadorErros.h"
#include "core/ui/AplicacaoTCEPE.h"
#include "core/ui/ExibeModalComFundo.h"
#include "core/ui/MessageBoxPrompter.h"
#include "core/ui/TFrmPrincipalPE2016.h"
#include "core/ui/TfrmCaminhoNotas.h"
#include "support/RecordingPrompter.h"
#include "support/TempDatabase.h"

#include "support/InstalacaoMinima.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

// Readable QStrings in failure messages.
[[maybe_unused]] static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace tcepe;
using tcepe::testing::RecordingPrompter;

namespace {

// Compared exactly, character for character, with the text the handler shows.
const QString chavePrimaria = QStringLiteral("Chave Primária já existente. Regitro não pode ser duplicado");

// Builds the database error that the handler reports with chavePrimaria under the title "Atenção".
db::DatabaseError chaveDuplicada()
{
    return db::DatabaseError(QStringLiteral("executar"), 335544665, -803,
                             {QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint \"PK_X\" on table \"X\"")});
}

TEST(Guardado, ActionErrorsGoToTheInstalledHandler)
{
    RecordingPrompter prompter;
    TratadorErros tratador(prompter);
    tratador.instalar();
    QWidget janela;
    // guardado runs the action and passes whatever it throws to the installed handler.
    ui::guardado(&janela, [] { throw chaveDuplicada(); });
    ASSERT_EQ(prompter.mensagens.size(), 1u);
    EXPECT_EQ(prompter.mensagens[0].titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(prompter.mensagens[0].texto, chavePrimaria);
    // A Cancelled exception produces no message.
    ui::guardado(&janela, [] { throw Cancelled{}; });
    EXPECT_EQ(prompter.mensagens.size(), 1u) << "the user's cancellation is quiet";
    bool rodou = false;
    ui::guardado(&janela, [&] { rodou = true; });
    EXPECT_TRUE(rodou);
}

TEST(Guardado, WithoutAnInstalledHandlerTheBoxShowsOverTheWindow)
{
    // The test needs no handler installed, so that guardado falls back to a QMessageBox.
    ASSERT_EQ(TratadorErros::instalado(), nullptr);
    QWidget janela;
    QString texto, titulo;
    // The timer fires inside the message box's modal loop, reads the box, and accepts it so that
    // guardado can return.
    QTimer::singleShot(0, [&] {
        if (auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            texto = caixa->text();
            titulo = caixa->windowTitle();
            caixa->accept();
        }
    });
    ui::guardado(&janela, [] { throw chaveDuplicada(); });
    EXPECT_EQ(texto, chavePrimaria);
    EXPECT_EQ(titulo, QStringLiteral("Atenção"));
}

TEST(Guardado, EventDeliveryBackstop)
{
    RecordingPrompter prompter;
    TratadorErros tratador(prompter);
    tratador.instalar();
    // When the call throws, entregaGuardada reports the error and returns false; otherwise it
    // returns the call's own result.
    EXPECT_FALSE(ui::entregaGuardada([]() -> bool { throw std::runtime_error("escapou do evento"); }));
    ASSERT_EQ(prompter.mensagens.size(), 1u);
    EXPECT_EQ(prompter.mensagens[0].texto, QStringLiteral("O seguinte erro ocorreu...\rErro:escapou do evento"));
    EXPECT_TRUE(ui::entregaGuardada([] { return true; }));
    EXPECT_EQ(prompter.mensagens.size(), 1u);
}

// The main window on a minimal installation shared by the suite: the tests only read it.
class PrincipalTest : public ::testing::Test {
protected:
    // The installation is built once for the suite; each test builds its own data module and
    // window on it.
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        tcepe::testing::criaInstalacaoMinima(dir->path());
    }
    static void TearDownTestSuite()
    {
        delete dir;
        dir = nullptr;
    }
    void SetUp() override
    {
        dm = std::make_unique<Tdm>(config::Configuracao(dir->path(), QProcessEnvironment()), prompter);
        dm->abrir();
        janela = std::make_unique<ui::TFrmPrincipalPE2016>(*dm, QStringLiteral("MARIA"));
    }
    static QTemporaryDir *dir;
    RecordingPrompter prompter;
    std::unique_ptr<Tdm> dm;
    std::unique_ptr<ui::TFrmPrincipalPE2016> janela;
};

QTemporaryDir *PrincipalTest::dir = nullptr;

// The minimal installation has no help file, so the click reports that instead of opening it.
TEST_F(PrincipalTest, HelpButtonWithoutTheHelpFile)
{
    janela->BitHelpClick();
    ASSERT_EQ(prompter.mensagens.size(), 1u);
    EXPECT_EQ(prompter.mensagens[0].titulo, QStringLiteral("Arquivo de Ajuda"));
    EXPECT_EQ(prompter.mensagens[0].texto,
              QStringLiteral("O Arquivo de Ajuda do ORVA 8.0 (ORVA9.chm), \r\nNão foi Encontrado, Faça uma Atualização do "
                             "Item \"Arquivo de Ajuda do ORVA 8.0\"."));
}

TEST_F(PrincipalTest, TextEditorWindowOpensOverTheBackdrop)
{
    bool abriu = false;
    int niveis = 0;
    // The timer fires inside the modal loop of the editor window; it records the backdrop count
    // and rejects the window so that the click returns.
    QTimer::singleShot(300, [&] {
        if (auto *notas = qobject_cast<ui::TfrmCaminhoNotas *>(QApplication::activeModalWidget())) {
            abriu = true;
            niveis = ui::niveisFundoEmUso();
            notas->reject();
        }
    });
    // The click blocks until the modal window closes, so the checks below see the timer's results.
    janela->ColetordoSAGRES1Click();
    EXPECT_TRUE(abriu);
    EXPECT_EQ(niveis, 1);
    EXPECT_EQ(ui::niveisFundoEmUso(), 0);
}

// A modal window that runs `aoMostrar` once it is on screen.
class JanelaComAcao : public QDialog {
public:
    std::function<void()> aoMostrar;

protected:
    // The base handler runs first; the zero-delay timer then runs aoMostrar after the show, inside
    // the dialog's loop, wrapped in guardado.
    void showEvent(QShowEvent *e) override
    {
        QDialog::showEvent(e);
        QTimer::singleShot(0, this, [this] { ui::guardado(this, aoMostrar); });
    }
};

// In the child process: a register window applying its changes meets a deadlock.
void deadlockNaJanela()
{
    tcepe::testing::TempDatabase base;
    base.run(QStringLiteral("CREATE TABLE T (ID INTEGER);"));
    RecordingPrompter prompter;
    TratadorErros tratador(prompter);
    tratador.instalar();
    // When the handler ends the program, encerraPrograma(1) is called, which ends the loops with
    // code 1.
    tratador.setEncerramento([] { ui::encerraPrograma(1); });

    JanelaComAcao registro;
    bool outraJanelaVoltou = false;
    registro.aoMostrar = [&] {
        {
            // The transaction is scoped to this block; the later COUNT of 0 shows the insert was
            // rolled back.
            db::Transaction tx(base.connection());
            tx.execute(QStringLiteral("INSERT INTO T VALUES (1)"));
            // The deadlock text makes the handler end the program from inside the modal window.
            TrataErroBanco(QStringLiteral("deadlock\nupdate conflicts with concurrent update"));
        }
        QDialog outra;
        outra.exec(); // returns at once: the program is ending
        outraJanelaVoltou = true;
    };
    // The window is opened from the event loop once QApplication::exec has started.
    QTimer::singleShot(0, [&] { ui::guardado(nullptr, [&] { ui::ExibeModalComFundo(registro); }); });
    const int codigo = QApplication::exec();
    EXPECT_EQ(codigo, 1);
    EXPECT_TRUE(outraJanelaVoltou);
    ASSERT_EQ(prompter.mensagens.size(), 1u);
    EXPECT_TRUE(prompter.mensagens[0].texto.startsWith(QStringLiteral("Ocorreram Problemas e o sistema será finalizado!")));
    EXPECT_EQ(base.connection().scalar(QStringLiteral("SELECT COUNT(*) FROM T")).intOr(-1), 0) << "rolled back";
    base.connection().close();
    EXPECT_FALSE(base.connection().isOpen());
}

TEST(EncerramentoPrograma, DeadlockEndsEveryLoopAfterRollingBack)
{
    // In the child process, the variable is set and the scenario runs directly; the parent only
    // launches the child and checks it.
    if (qEnvironmentVariableIsSet("TCEPE_TESTE_DEADLOCK")) {
        deadlockNaJanela();
        return;
    }
    QProcess filho;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TCEPE_TESTE_DEADLOCK"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    filho.setProcessEnvironment(env);
    filho.setProcessChannelMode(QProcess::MergedChannels);
    // The same test binary is re-run, filtered to this one test, on the offscreen platform so that
    // no display is needed.
    filho.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=EncerramentoPrograma.DeadlockEndsEveryLoopAfterRollingBack")});
    // -1 means no timeout: a child that never ends keeps the test waiting.
    ASSERT_TRUE(filho.waitForFinished(-1)) << "the program did not end";
    const QString saida = QString::fromUtf8(filho.readAll());
    EXPECT_EQ(filho.exitStatus(), QProcess::NormalExit) << saida.toStdString();
    // Exit code 0 is gtest's verdict on the child run; the code 1 from QApplication::exec was
    // checked inside the child.
    EXPECT_EQ(filho.exitCode(), 0) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("[  PASSED  ] 1 test"))) << saida.toStdString();
}

} // namespace
