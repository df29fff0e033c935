// The main window, created offscreen on a sample installation and checked on what the user sees.
#include "core/ui/ExibeModalComFundo.h"
#include "core/ui/TFrmPrincipalPE2016.h"
#include "core/ui/TfrmCaminhoNotas.h"
#include "support/InstalacaoMinima.h"
#include "support/RecordingPrompter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace tcepe;
using tcepe::testing::RecordingPrompter;

namespace {

class MainWindowTest : public ::testing::Test {
protected:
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
        // The data module gets an empty QProcessEnvironment rather than the test's own
        // environment, so its configuration is built from the shared directory alone.
        dm = std::make_unique<Tdm>(config::Configuracao(dir->path(), QProcessEnvironment()), prompter);
        dm->abrir();
        // The name passed here is the user that the status bar later shows in panel 2.
        janela = std::make_unique<ui::TFrmPrincipalPE2016>(*dm, QStringLiteral("MARIA"));
    }
    // The pointer is static because gtest's suite-level hooks are static and run once for all
    // tests in the suite.
    static QTemporaryDir *dir;
    RecordingPrompter prompter;
    // Members are destroyed in reverse order of declaration, so the window goes before the data
    // module it was built on, and the data module before the prompter it reports to.
    std::unique_ptr<Tdm> dm;
    std::unique_ptr<ui::TFrmPrincipalPE2016> janela;
};

QTemporaryDir *MainWindowTest::dir = nullptr;

// processEvents alone does not run DeferredDelete events, so widgets closed with deleteLater are
// really deleted only by the second call; after it, the tests' QPointers to closed windows read
// null.
void flush()
{
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Separators become "-" so that a whole menu, with its separators, can be compared in one
// EXPECT_EQ.
QStringList entradas(QMenu *menu)
{
    QStringList out;
    for (QAction *a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

// Captions are compared exactly, padding spaces included, so " Gerar Arquivos          " with its
// trailing blanks must match as written.
TEST_F(MainWindowTest, ButtonsCaptionsAndHints)
{
    // Here only spTabelasSAGRES, spXML, spAnexo, spSair and BitHelp are enabled; spGerar turns
    // enabled once a child window is handed in (see
    // ChildWindowsHandedInEnableTheirButtonAndEntry).
    struct Case {
        const char *nome, *legenda, *dica;
        bool habilitado;
    } cases[] = {
        {"spGerar", " Gerar Arquivos          ", "Gerar Arquivos para o SAGRES", false},
        {"spTabelasSAGRES", "Relacionamentos SAGRES", "", true},
        {"spAgentes", "Agentes Políticos", "", false},
        {"spUnidadeOrc", "Gestores por Unidade", "", false},
        {"spOrdenadores", "Ordenadores por Unidade", "", false},
        {"SpeedButton1", "Técnico Resp. Envio", "", false},
        {"spXML", " Utilitários SAGRES", "", true},
        {"spAnexo", " Relatórios                  ", "Impressão dos Anexos", true},
        {"spSair", "Sair", "", true},
        {"BitHelp", "Arquivo de Help", "", true},
    };
    for (const auto &c : cases) {
        QToolButton *b = janela->botao(QString::fromUtf8(c.nome));
        // ASSERT ends the test at the first missing button, so the lines below never dereference
        // null.
        ASSERT_NE(b, nullptr) << c.nome;
        EXPECT_EQ(b->text(), QString::fromUtf8(c.legenda)) << c.nome;
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(c.dica)) << c.nome;
        EXPECT_EQ(b->isEnabled(), c.habilitado) << c.nome;
    }
    // BitHelp is enabled yet hidden; both states are checked.
    EXPECT_TRUE(janela->botao(QStringLiteral("BitHelp"))->isHidden());
    // Each group caption only has to appear on some QLabel child; its position is not checked.
    for (const char *g : {"S A G R E S", "Relacionamentos", "Cadastros", "Utilitários", "Outros"}) {
        bool achou = false;
        for (QLabel *l : janela->findChildren<QLabel *>())
            achou = achou || l->text() == QString::fromUtf8(g);
        EXPECT_TRUE(achou) << g;
    }
}

TEST_F(MainWindowTest, PopupMenusWithTheirSeparators)
{
    EXPECT_EQ(entradas(janela->popRelacionameto()),
              (QStringList{QStringLiteral("Entidades ORVA para Unidade Jurisdicionada do Sagres"), QStringLiteral("-"),
                           QStringLiteral("Relacionamento dos Vinculos de Aplicação"), QStringLiteral("-"),
                           QStringLiteral("Relacionamento das Receitas de Dedução"),
                           QStringLiteral("Relacionamento das Receitas Extra"),
                           QStringLiteral("Relacionamento das Despesas Extra")}));
    EXPECT_EQ(entradas(janela->popUtil()),
              (QStringList{QStringLiteral("Acertar Referência de Envio do Fornecedor"), QStringLiteral("-"),
                           QStringLiteral("Acertar Referência de Envio das Contas Correntes"), QStringLiteral("-"),
                           QStringLiteral("Acerta Cadastros Duplicador  (Fornecedores)"), QStringLiteral("-"),
                           QStringLiteral("Acertar Informações Gerais para Exportação"), QStringLiteral("-"),
                           QStringLiteral("Relatório para Localizar Unidades Orçamentárias com Entidades Diferentes"),
                           QStringLiteral("-"), QStringLiteral("Caminho do Editor de Texto (Bloco de Notas)")}));
    EXPECT_EQ(entradas(janela->popAnexos()),
              (QStringList{QStringLiteral("Imprimir Relatórios [Anexos]"), QStringLiteral("Imprimir Relatórios [Regionais]"),
                           QStringLiteral("-"), QStringLiteral("Impressão de Relatórios da LC 101"), QStringLiteral("-"),
                           QStringLiteral("Gerar Planilha Excel para Tribunal de Contas"), QStringLiteral("-"),
                           QStringLiteral("LAYOUT COP [ 4.320 ]")}));
    // Only the entries whose windows exist are enabled.
    QStringList habilitadas;
    // The enabled entries are gathered over the three menus in this order, so the expected list
    // below is also order-sensitive.
    for (QMenu *m : {janela->popRelacionameto(), janela->popUtil(), janela->popAnexos()})
        for (QAction *a : m->actions())
            if (!a->isSeparator() && a->isEnabled())
                habilitadas << a->objectName();
    EXPECT_EQ(habilitadas, (QStringList{QStringLiteral("AcertaCadastrosDuplicadorFornecedores1"),
                                        QStringLiteral("ColetordoSAGRES1")}));
}

TEST_F(MainWindowTest, StatusPanelsAndCaption)
{
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Tribunal de Contas do Estado de Pernambuco"));
    // Panels 2 and 3 are already filled before show().
    EXPECT_EQ(janela->painel(2)->text(), QStringLiteral("MARIA"));
    EXPECT_EQ(janela->painel(3)->text(), QStringLiteral("Versão : ") + textoVersao());
    // Panels 0 and 1 are checked only after show(), when the year and the client of the sample
    // installation are expected in them.
    janela->show();
    EXPECT_EQ(janela->painel(0)->text(), QStringLiteral("2024"));
    EXPECT_EQ(janela->painel(1)->text(), QStringLiteral("PREFEITURA MUNICIPAL DE SÃO BENTO DO ARARIPE"));
    // Widths in pixels for panels 0 to 4, each centred.
    const int larguras[5] = {70, 300, 130, 130, 200};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(janela->painel(i)->width(), larguras[i]) << i;
        EXPECT_EQ(janela->painel(i)->alignment(), Qt::AlignCenter) << i;
    }
    EXPECT_FALSE(janela->EntidadeTipo2());

    // A client name longer than its panel shows its start and elides its end.
    const QString longo = QStringLiteral("PREFEITURA MUNICIPAL DE SÃO BENTO DO ARARIPE E DOS MUNICÍPIOS VIZINHOS DO SERTÃO");
    // text() and toolTip() keep the full name; only textoVisivel() is cut, ending in the ellipsis
    // character.
    janela->painel(1)->setText(longo);
    const QString visivel = janela->painel(1)->textoVisivel();
    EXPECT_TRUE(visivel.startsWith(QStringLiteral("PREFEITURA MUNICIPAL"))) << visivel.toStdString();
    EXPECT_TRUE(visivel.endsWith(QChar(0x2026))) << visivel.toStdString();
    EXPECT_EQ(janela->painel(1)->toolTip(), longo);
    EXPECT_EQ(janela->painel(1)->text(), longo);
}

TEST_F(MainWindowTest, SairIsTheSizeOfItsCaption)
{
    // A wide window leaves the strip room to stretch Sair, if the layout allowed it.
    janela->resize(1366, 768);
    janela->show();
    QToolButton *sair = janela->botao(QStringLiteral("spSair"));
    // sizeHint is the width the caption needs, so a wider button would also catch clicks on empty
    // strip space.
    EXPECT_LE(sair->width(), sair->sizeHint().width()) << "a click beside it on the strip closes nothing";
}

TEST_F(MainWindowTest, OneChildAtATimeAndSairClosesTheChildFirst)
{
    janela->show();
    // A QPointer turns null when its widget is deleted, which is how the test sees that a child
    // was really destroyed.
    QPointer<QWidget> primeira = new QWidget;
    janela->abrirJanelaFilha(primeira);
    // The previous child is deleted later, so each step needs a flush before it is checked.
    flush();
    QPointer<QWidget> segunda = new QWidget;
    janela->abrirJanelaFilha(segunda);
    flush();
    EXPECT_TRUE(primeira.isNull()) << "opening a child closes the previous one";
    ASSERT_FALSE(segunda.isNull());
    EXPECT_TRUE(janela->area()->currentSubWindow()->isMaximized());

    // Sair is two-staged: with a child open it closes only the child; the second click then hides
    // the main window.
    janela->spSairClick();
    flush();
    EXPECT_TRUE(segunda.isNull());
    EXPECT_TRUE(janela->isVisible()) << "the first Sair closes only the child";
    janela->spSairClick();
    // No flush is needed here, since hiding takes effect at once.
    EXPECT_FALSE(janela->isVisible());
}

TEST_F(MainWindowTest, EscapeClosesTheMainWindow)
{
    janela->show();
    QTest::keyClick(janela.get(), Qt::Key_Escape);
    EXPECT_FALSE(janela->isVisible());
}

// A child window that may refuse to close (as the export window does while its run goes on).
class Filha : public QWidget {
public:
    // When set, closeEvent ignores the event, which is how the child refuses to close.
    bool recusa = false;
    // Counts only the closes that were accepted.
    int fechamentos = 0;
    // A focusable field owned by the child, so a key can be sent from inside it.
    QLineEdit *campo = new QLineEdit(this);

protected:
    void closeEvent(QCloseEvent *e) override
    {
        // e->ignore() tells Qt the close was refused; returning early leaves fechamentos
        // unchanged.
        if (recusa) {
            e->ignore();
            return;
        }
        ++fechamentos;
        QWidget::closeEvent(e);
    }
};

TEST_F(MainWindowTest, EscapeInAChildWindowLeavesTheProgramOpen)
{
    janela->show();
    auto *filha = new Filha;
    janela->abrirJanelaFilha(filha);
    flush();
    // Focus puts the field first in line for the key event.
    filha->campo->setFocus();
    // The field ignores Esc, so the key travels up to the frame: it is still the child's.
    QTest::keyClick(filha->campo, Qt::Key_Escape);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(filha->fechamentos, 0);
}

TEST_F(MainWindowTest, ClosingTheProgramClosesTheChildFirstUnlessItRefuses)
{
    janela->show();
    QPointer<Filha> filha = new Filha;
    janela->abrirJanelaFilha(filha);
    flush();
    // Refusal is switched on only after the child is open, so opening it is not affected.
    filha->recusa = true;
    // QWidget::close() returns false when the close was refused, so the program stays up.
    EXPECT_FALSE(janela->close()) << "a child that refuses keeps the program open";
    EXPECT_TRUE(janela->isVisible());
    ASSERT_FALSE(filha.isNull());
    EXPECT_TRUE(filha->isVisible());

    filha->recusa = false;
    EXPECT_TRUE(janela->close());
    EXPECT_FALSE(janela->isVisible());
    // Without a flush, the deleteLater has not run yet, so the child can still be inspected.
    ASSERT_FALSE(filha.isNull()) << "deleted later";
    EXPECT_EQ(filha->fechamentos, 1) << "the child closed as by its own close box";
}

TEST_F(MainWindowTest, TextEditorPathIsSavedInOrvaIni)
{
    // The window reads and writes through the configuration of the data module and reports through
    // the same prompter.
    ui::TfrmCaminhoNotas notas(dm->configuracao(), prompter);
    notas.show();
    EXPECT_EQ(notas.windowTitle(), QStringLiteral("Selecione o Aplicativo de Edição de Texto para Visualizar os Arquivos"));
    EXPECT_EQ(notas.btnSalvar()->text(), QStringLiteral("&Salvar"));
    notas.edCaminho()->setText(QStringLiteral("/usr/bin/mousepad"));
    notas.btnSalvar()->click();
    // The path is written under section "vuzud_2014", key "bloco_notas", of the orva ini file.
    EXPECT_EQ(dm->configuracao().orvaIni().read(QStringLiteral("vuzud_2014"), QStringLiteral("bloco_notas")),
              QStringLiteral("/usr/bin/mousepad"));
    ASSERT_EQ(prompter.mensagens.size(), 1u);
    EXPECT_EQ(prompter.mensagens[0].texto, QStringLiteral("Parâmetro Salvo Com Sucesso!"));

    // A second window on the same configuration shows the saved path, so the value is read from
    // the file when shown.
    ui::TfrmCaminhoNotas outra(dm->configuracao(), prompter);
    outra.show();
    EXPECT_EQ(outra.edCaminho()->text(), QStringLiteral("/usr/bin/mousepad")) << "read back at show";
}

} // namespace

namespace {

TEST_F(MainWindowTest, ChildWindowsHandedInEnableTheirButtonAndEntry)
{
    janela->show();
    int criadas = 0;
    // The name is a button's objectName; the factory runs each time that button or entry opens the
    // child, and criadas counts the calls.
    janela->defineJanelaFilha(QStringLiteral("spGerar"), [&] {
        ++criadas;
        return new QWidget;
    });
    // Entries are named by their action's objectName, here ANEXOS1 in the annexes menu.
    janela->defineJanelaFilha(QStringLiteral("ANEXOS1"), [&] {
        ++criadas;
        return new QWidget;
    });
    QToolButton *gerar = janela->botao(QStringLiteral("spGerar"));
    // The button was disabled in the fixture; handing in its window turns it on.
    ASSERT_TRUE(gerar->isEnabled());
    gerar->click();
    flush();
    EXPECT_EQ(criadas, 1);
    EXPECT_EQ(janela->area()->subWindowList().size(), 1);
    for (QAction *a : janela->popAnexos()->actions())
        if (a->objectName() == QLatin1String("ANEXOS1")) {
            EXPECT_TRUE(a->isEnabled());
            a->trigger();
        }
    flush();
    EXPECT_EQ(criadas, 2);
    // Opening the entry made a second child but closed the first, so the area still holds one
    // sub-window.
    EXPECT_EQ(janela->area()->subWindowList().size(), 1) << "one child at a time";
    // A name matching no button or entry throws std::invalid_argument.
    EXPECT_THROW(janela->defineJanelaFilha(QStringLiteral("naoExiste"), [] { return new QWidget; }),
                 std::invalid_argument);
}

TEST_F(MainWindowTest, ModalWindowHandedInOpensOverTheBackdropAndIsDestroyedAfter)
{
    janela->show();
    QPointer<QDialog> mostrada;
    int niveisDuranteExibicao = -1;
    janela->defineJanelaModal(QStringLiteral("spAgentes"), [&] {
        // The factory hands over ownership through unique_ptr; the dialog is parented to the main
        // window.
        auto d = std::make_unique<QDialog>(janela.get());
        mostrada = d.get();
        // A zero-delay timer fires only once the modal loop is running, so niveisFundoEmUso() is
        // read while the dialog is on screen; accept() then ends that loop.
        QTimer::singleShot(0, d.get(), [&, dialogo = d.get()] {
            niveisDuranteExibicao = ui::niveisFundoEmUso();
            dialogo->accept();
        });
        return d;
    });
    QToolButton *agentes = janela->botao(QStringLiteral("spAgentes"));
    ASSERT_TRUE(agentes->isEnabled());
    agentes->click();
    flush();
    EXPECT_EQ(niveisDuranteExibicao, 1) << "shown over one backdrop";
    EXPECT_TRUE(mostrada.isNull()) << "destroyed once closed";
    EXPECT_EQ(ui::niveisFundoEmUso(), 0);
    // The modal window is not an MDI child: the area stays empty.
    EXPECT_EQ(janela->area()->subWindowList().size(), 0) << "not a child window";
}

} // namespace
