// The COP window offscreen: its controls and captions, the settings read when shown and
// written by a run, the guards with their messages and focus, a reversed period, the dates
// winning over the month, the run with its status list and message, and the overwrite question.
#include "InstalacaoCOP.h"

#include "cop/ui/AbreCOP.h"
#include "cop/ui/TfrmCOP.h"
#include "core/Session.h"
#include "core/ui/TFrmPrincipalPE2016.h"
#include "core/config/IniFile.h"
#include "support/RecordingPrompter.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

// Google Test finds this overload by argument-dependent lookup, so a failed QString comparison
// prints the quoted text instead of raw bytes.
[[maybe_unused]] static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace tcepe;
using namespace tcepe::testing;
using tcepe::cop::ui::TfrmCOP;

namespace {

// Each test gets a fresh installation, its configuration, an open database connection and a
// prompter that records every message and hands out queued answers; nothing carries over between
// tests.
class JanelaCOP : public ::testing::Test {
protected:
    // cfg can be built from inst in the initialiser list only because inst is declared before cfg;
    // reordering the members would read an unconstructed installation.
    JanelaCOP() : cfg(inst.configuracao())
    {
        conexao = db::Connection::open(inst.base());
    }
    // The window keeps a pointer to the fixture's prompter, which outlives the window because the
    // test body destroys its local unique_ptr first. The window is shown here because the settings
    // are read when it is shown.
    std::unique_ptr<TfrmCOP> abre(cop::ui::ServicosCOP servicos = {})
    {
        auto j = std::make_unique<TfrmCOP>(conexao, cfg, std::move(servicos), &prompter);
        j->show();
        return j;
    }
    // The output sits under the installation root and uses the same fixed file name that the
    // folder caption announces.
    QString saida() const { return inst.raiz() + QStringLiteral("Lei4320.txt"); }
    // Fills the minimum the guards accept: entity 1, month 3 (March) and the output path.
    void preencheMarco(TfrmCOP &j)
    {
        j.edEmpresa()->setText(QStringLiteral("1"));
        j.cboMes()->setMes(3);
        j.edArquivo()->setText(saida());
    }

    InstalacaoCOP inst;
    config::Configuracao cfg;
    db::Connection conexao;
    RecordingPrompter prompter;
};

TEST_F(JanelaCOP, ControlesELegendas)
{
    auto j = abre();
    EXPECT_EQ(j->windowTitle(), QStringLiteral("LAYOUT COP - 4.320"));
    // findChildren returns the group boxes in creation order, so the expected list also fixes
    // their layout order.
    QStringList grupos;
    for (const QGroupBox *g : j->findChildren<QGroupBox *>())
        grupos << g->title();
    EXPECT_EQ(grupos, (QStringList{QStringLiteral(" Por Referência "), QStringLiteral(" Por Período "),
                                   QStringLiteral(" Entidade Contábil: "),
                                   QStringLiteral(" Salvar Arquivo em:  ( Nome do Arquivo = Lei4320.txt )")}));
    EXPECT_EQ(j->cboMes()->placeholderText(), QStringLiteral(" <Escolha o Mês>"));
    // The 12 items are the months with a 1-based value, so item 2 is month 3; mes() gives 0 while
    // only the placeholder shows.
    EXPECT_EQ(j->cboMes()->count(), 12);
    EXPECT_EQ(j->cboMes()->itemText(2), QStringLiteral("03 - Março"));
    EXPECT_EQ(j->cboMes()->mes(), 0);
    EXPECT_EQ(j->btnGerar()->text(), QStringLiteral("Gerar Arquivos"));
    QStringList colunas;
    for (int c = 0; c < j->lstStatus()->model()->columnCount(); ++c)
        colunas << j->lstStatus()->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(colunas, (QStringList{QStringLiteral("Arquivo Gerado"), QStringLiteral("Linhas"), QStringLiteral("Data"),
                                    QStringLiteral("Erros")}));
    QStringList textos;
    for (const QLabel *l : j->findChildren<QLabel *>())
        textos << l->text();
    for (const char *legenda : {"Dados incorretos no arquivo", "Gerado com Sucesso", "Nenhuma Informação Encontrada",
                                "Sendo Preenchido", "até"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(legenda))) << legenda;
    // The progress maximum of 14 matches the 14 status rows that a run fills.
    EXPECT_EQ(j->GTodos()->maximum(), 14);
    EXPECT_EQ(j->exercicio(), 2024);
    // Every input needs an accessible name; the object name in the failure message says which one
    // lacks it.
    for (QWidget *w : std::initializer_list<QWidget *>{j->edEmpresa(), j->edDataIni(), j->edDataFim(), j->edArquivo(),
                                                       j->cboMes()})
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
}

TEST_F(JanelaCOP, MostrarLeAEntidadeEOCaminhoDoCOP4320Ini)
{
    // The INI is written with CRLF lines and a single non-UTF-8 byte in NOME, which must come back
    // as Â in the label.
    QFile ini(inst.iniCOP());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[COP]\r\nEMPRESA=2\r\nNOME=C\xC2MARA\r\nREFERENCIA=05 - Maio\r\nCAMINHO=/tmp/x/Lei4320.txt\r\n");
    ini.close();
    auto j = abre();
    EXPECT_EQ(j->edEmpresa()->text(), QStringLiteral("2"));
    EXPECT_EQ(j->lblNome()->text(), QStringLiteral("CÂMARA"));
    EXPECT_EQ(j->edArquivo()->text(), QStringLiteral("/tmp/x/Lei4320.txt"));
    EXPECT_EQ(j->cboMes()->mes(), 0); // the month is not restored
}

// The guards run in a fixed order (entity, month or period, entity format, registered entity), and
// each one stops the run with a message and moves focus.
TEST_F(JanelaCOP, GuardasComMensagemEFoco)
{
    auto j = abre();
    // With every field empty, only the first guard speaks: one message, and focus on the entity.
    j->btnGerar()->click();
    ASSERT_EQ(prompter.mensagens.size(), 1u);
    EXPECT_EQ(prompter.mensagens[0].titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(prompter.mensagens[0].texto, QStringLiteral("Escolha uma Entidade Antes de Continuar!"));
    EXPECT_EQ(j->focusWidget(), j->edEmpresa());

    // Once the entity and the path are filled, the month-or-period guard is next.
    j->edEmpresa()->setText(QStringLiteral("1"));
    j->edArquivo()->setText(saida());
    j->btnGerar()->click();
    ASSERT_EQ(prompter.mensagens.size(), 2u);
    EXPECT_EQ(prompter.mensagens[1].texto, QStringLiteral("Escolha o Mês de Referência ou Informe um Período !"));
    EXPECT_EQ(j->focusWidget(), j->cboMes());

    // Text that is not a number is refused before any lookup, and the message quotes it.
    j->edEmpresa()->setText(QStringLiteral("1 OR 1=1"));
    j->cboMes()->setMes(3);
    j->btnGerar()->click();
    EXPECT_EQ(prompter.mensagens.back().texto, QStringLiteral("Entidade inválida: \"1 OR 1=1\" (informe o número da entidade)."));

    // A number that is well formed but absent from TABEMPRESA is refused by name.
    j->edEmpresa()->setText(QStringLiteral("77"));
    j->btnGerar()->click();
    EXPECT_EQ(prompter.mensagens.back().texto, QStringLiteral("A entidade 77 não está cadastrada (TABEMPRESA)."));
    // No guard writes the output file or the INI; only a completed run does that.
    EXPECT_FALSE(QFile::exists(saida()));
    EXPECT_FALSE(QFile::exists(inst.iniCOP()));
}

TEST_F(JanelaCOP, PeriodoInvertidoEhRecusado)
{
    auto j = abre();
    preencheMarco(*j);
    // The digits are typed into the date fields, and the message shows them as dd/mm/yyyy, so the
    // fields format what is typed.
    QTest::keyClicks(j->edDataIni(), QStringLiteral("31032024"));
    QTest::keyClicks(j->edDataFim(), QStringLiteral("01032024"));
    j->btnGerar()->click();
    ASSERT_EQ(prompter.mensagens.size(), 1u);
    EXPECT_EQ(prompter.mensagens[0].texto,
              QStringLiteral("O período informado está invertido: a data inicial (31/03/2024) é posterior à data final (01/03/2024)."));
    // Focus goes to the start date, and neither the file nor the status list is touched.
    EXPECT_EQ(j->focusWidget(), j->edDataIni());
    EXPECT_FALSE(QFile::exists(saida()));
    EXPECT_EQ(j->status().quantidade(), 0);
}

TEST_F(JanelaCOP, GerarEscreveOArquivoOStatusEOIni)
{
    auto j = abre();
    preencheMarco(*j);
    j->btnGerar()->click();
    ASSERT_EQ(prompter.mensagens.size(), 1u);
    EXPECT_EQ(prompter.mensagens[0].titulo, QStringLiteral("Atenção"));
    // The success text and the path are joined by a bare \r, with no \n.
    EXPECT_EQ(prompter.mensagens[0].texto, QStringLiteral("Arquivo Gerado Com Sucesso!\r") + saida());
    EXPECT_EQ(leArquivo(saida()), esperadoMarco());
    // One status row per generated record type, 14 in all. Row 2 is the expense record, with 2
    // lines in column 1 and 0 errors in column 3.
    ASSERT_EQ(j->status().quantidade(), 14);
    EXPECT_EQ(j->lstStatus()->model()->rowCount(), 14);
    EXPECT_EQ(j->lstStatus()->model()->index(2, 0).data().toString(), QStringLiteral("D - Registro de Despesas"));
    EXPECT_EQ(j->lstStatus()->model()->index(2, 1).data().toString(), QStringLiteral("2"));
    EXPECT_EQ(j->lstStatus()->model()->index(2, 3).data().toString(), QStringLiteral("0"));
    // After the run the progress bar is reset, the status label is cleared and the button is
    // enabled again.
    EXPECT_EQ(j->GTodos()->value(), 0);
    EXPECT_TRUE(j->lblStatus()->text().isEmpty());
    EXPECT_TRUE(j->btnGerar()->isEnabled());
    // A run saves the entity, its registered name, the month caption and the path to the INI;
    // showing the window later restores all of them except the month.
    const config::IniFile ini(inst.iniCOP());
    EXPECT_EQ(ini.read(QStringLiteral("COP"), QStringLiteral("EMPRESA")), QStringLiteral("1"));
    EXPECT_EQ(ini.read(QStringLiteral("COP"), QStringLiteral("NOME")),
              QStringLiteral("PREFEITURA MUNICIPAL DE SÃO BENTO DO ARARIPE"));
    EXPECT_EQ(ini.read(QStringLiteral("COP"), QStringLiteral("REFERENCIA")), QStringLiteral("03 - Março"));
    EXPECT_EQ(ini.read(QStringLiteral("COP"), QStringLiteral("CAMINHO")), saida());
}

TEST_F(JanelaCOP, DatasVencemOMes)
{
    auto j = abre();
    preencheMarco(*j);
    // Month 1 is chosen, but the period from February to March is typed; the file's header must
    // carry 2024, 02 and 03, so the dates win.
    j->cboMes()->setMes(1);
    QTest::keyClicks(j->edDataIni(), QStringLiteral("01022024"));
    QTest::keyClicks(j->edDataFim(), QStringLiteral("31032024"));
    j->btnGerar()->click();
    EXPECT_TRUE(leArquivo(saida()).startsWith(" 2024" "02" "03"));
}

TEST_F(JanelaCOP, SobrescreverPerguntaAntes)
{
    {
        // The QFile closes at the end of this block, before the window opens, so the old content
        // is fully on disk.
        QFile f(saida());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ANTERIOR\r\n");
    }
    auto j = abre();
    preencheMarco(*j);
    // Answering no leaves the old bytes in place, adds no status rows, and shows only the
    // question, with the Question icon.
    prompter.respostas = {false};
    j->btnGerar()->click();
    ASSERT_EQ(prompter.mensagens.size(), 1u);
    EXPECT_EQ(prompter.mensagens[0].icone, Icon::Question);
    EXPECT_EQ(prompter.mensagens[0].texto, QStringLiteral("O arquivo %1 já existe.\rDeseja substituí-lo?").arg(saida()));
    EXPECT_EQ(leArquivo(saida()), QByteArray("ANTERIOR\r\n"));
    EXPECT_EQ(j->status().quantidade(), 0);

    // Answering yes replaces the file; back() is the success message that follows the question.
    prompter.respostas = {true};
    j->btnGerar()->click();
    EXPECT_EQ(prompter.mensagens.back().texto, QStringLiteral("Arquivo Gerado Com Sucesso!\r") + saida());
    EXPECT_EQ(leArquivo(saida()), esperadoMarco());
}

TEST_F(JanelaCOP, PesquisaEArquivoPelosServicos)
{
    cop::ui::ServicosCOP s;
    // The injected services take the place of the search and save dialogs, so the buttons can be
    // clicked without any dialog opening.
    s.pesquisaEmpresa = [](QWidget *) { return std::make_optional(std::make_pair(2, QStringLiteral("CÂMARA"))); };
    s.salvaArquivo = [this](QWidget *, const QString &) { return std::make_optional(saida()); };
    auto j = abre(std::move(s));
    j->btnEmpresa()->click();
    EXPECT_EQ(j->edEmpresa()->text(), QStringLiteral("2"));
    EXPECT_EQ(j->lblNome()->text(), QStringLiteral("CÂMARA"));
    j->btnArquivo()->click();
    EXPECT_EQ(j->edArquivo()->text(), saida());
    // Typing an entity and leaving the field looks its name up in the database; entity 3 gives the
    // pension fund's name.
    j->edEmpresa()->setText(QStringLiteral("3"));
    j->edEmpresaExit();
    EXPECT_EQ(j->lblNome()->text(), QStringLiteral("FUNDO DE PREVIDÊNCIA DE SÃO BENTO DO ARARIPE"));
}

} // namespace

namespace {

// The pop-up entry of the main window opens the window with the session's services, as a
// maximised child; Esc in its fields (left to the main window, which knows it is a child's)
// never ends the program.
TEST_F(JanelaCOP, EntradaDoMenuAbreAJanelaFilhaEEscNaoFechaOPrograma)
{
    // The data module is opened with the fixture's configuration and prompter before the main
    // window uses it.
    Tdm dm(cfg, prompter);
    dm.abrir();
    tcepe::ui::TFrmPrincipalPE2016 principal(dm, QStringLiteral("MARIA"));
    // The factory is registered under the same object name that the menu action carries; the test
    // finds the action by that name.
    principal.defineJanelaFilha(QStringLiteral("LAYOUTCOP43201"), [&dm] { return cop::ui::criaJanelaCOP(dm); });
    principal.show();
    QAction *entrada = nullptr;
    for (QAction *a : principal.popAnexos()->actions())
        if (a->objectName() == QLatin1String("LAYOUTCOP43201"))
            entrada = a;
    ASSERT_NE(entrada, nullptr);
    EXPECT_EQ(entrada->text(), QStringLiteral("LAYOUT COP [ 4.320 ]"));
    ASSERT_TRUE(entrada->isEnabled());
    entrada->trigger();
    // Lets the triggered action's queued work run, so the child window exists before
    // currentSubWindow() is read.
    QApplication::processEvents();
    QMdiSubWindow *sub = principal.area()->currentSubWindow();
    ASSERT_NE(sub, nullptr);
    auto *j = qobject_cast<TfrmCOP *>(sub->widget());
    ASSERT_NE(j, nullptr);
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_EQ(j->windowTitle(), QStringLiteral("LAYOUT COP - 4.320"));
    EXPECT_TRUE(j->btnEmpresa()->isEnabled());
    EXPECT_TRUE(j->btnArquivo()->isEnabled());
    // Esc is sent to each field in turn; both windows must stay visible, and no prompt may appear.
    for (QWidget *campo : std::initializer_list<QWidget *>{j->edEmpresa(), j->edArquivo(), j->edDataIni(), j->cboMes(),
                                                           j->btnGerar()}) {
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_Escape);
        EXPECT_TRUE(principal.isVisible()) << campo->objectName().toStdString();
        EXPECT_TRUE(j->isVisible()) << campo->objectName().toStdString();
    }
    EXPECT_TRUE(prompter.mensagens.empty());
}

} // namespace
