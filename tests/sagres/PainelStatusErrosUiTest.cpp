// The status list, the error grid and the splitter between them, offscreen, on what the user
// sees: columns and widths, icons and legend, row colours, the error pane opening at the first
// error (PNLERRO), the layouts kept on close, and a double click opening the file in the editor.
#include "sagres/ui/TPainelStatusErros.h"

#include "core/config/Configuracao.h"
#include "support/RecordingPrompter.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTreeView>

// Readable texts in failure messages.
[[maybe_unused]] static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace tcepe::sagres;
using namespace tcepe::sagres::ui;

namespace {

// Builds a throwaway install: a program folder holding ORVA.INI, an export folder, and a base
// folder with ARQ2015, next to the INI's ano=2015. It keeps the status list, the error log and a
// recording prompter that the panels under test share.
class PainelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        programa = dir.path() + QStringLiteral("/programa/");
        exportacao = dir.path() + QStringLiteral("/exportacao/");
        ASSERT_TRUE(QDir().mkpath(programa));
        ASSERT_TRUE(QDir().mkpath(exportacao));
        // Creates the base path that the INI's Caminho_Base_Dados names, before Configuracao reads
        // it.
        ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/base/ARQ2015")));
        QFile ini(programa + QStringLiteral("ORVA.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[ORVA]\r\nano=2015\r\nCaminho_Base_Dados=" + dir.path().toUtf8() + "/base/\r\n");
        ini.close();
        // Passes an empty process environment, so settings come only from the files written here.
        cfg = std::make_unique<tcepe::config::Configuracao>(programa, QProcessEnvironment());
        // Points the status list at the export folder and starts it empty.
        status.limpar(exportacao);
    }

    // Shows the panel at a fixed size and waits until it is exposed, because column widths,
    // stretching and pixel grabs all depend on real geometry. EXPECT is used instead of ASSERT
    // because this function returns a value.
    std::unique_ptr<TPainelStatusErros> painel()
    {
        auto p = std::make_unique<TPainelStatusErros>(status, log, *cfg, prompter, nullptr, QStringLiteral("tcepe.exe"));
        p->resize(900, 600);
        p->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(p.get()));
        return p;
    }

    QString escreveArquivo(const QString &nome, const QByteArray &conteudo)
    {
        QFile f(exportacao + nome);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        f.close();
        // Moves the file's line to state 2, the "being written" state, and then to state 1, the
        // "Gerado com Sucesso" state, as a finished export would.
        status.ESCREVE_ESTATUS(nome, QStringLiteral("2"));
        status.ESCREVE_ESTATUS(nome, QStringLiteral("1"));
        return exportacao + nome;
    }

    // PNLERRO is kept in the tcepe parameters under VUZUD_2014; the editor's path is kept in
    // ORVA.INI.
    void pnlErro(const QString &valor) { cfg->tcepeParam().write(QStringLiteral("VUZUD_2014"), QStringLiteral("PNLERRO"), valor); }
    void editor(const QString &caminho)
    {
        cfg->orvaIni().write(QStringLiteral("VUZUD_2014"), QStringLiteral("BLOCO_NOTAS"), caminho);
    }

    QTemporaryDir dir;
    QString programa;
    QString exportacao;
    std::unique_ptr<tcepe::config::Configuracao> cfg;
    tcepe::testing::RecordingPrompter prompter;
    ListaStatus status;
    // Built from dir, so dir must be declared above it: members are initialised in declaration
    // order.
    LogErros log{dir.filePath(QStringLiteral("LOG_ERROS.XML"))};
};

// Grabs the rendered viewport and samples the background three pixels in from the cell's right
// edge, at mid height, away from where its text starts.
QColor corNaCelula(QTableView *grade, int linha, int coluna)
{
    const QRect r = grade->visualRect(grade->model()->index(linha, coluna));
    const QImage imagem = grade->viewport()->grab().toImage();
    return imagem.pixelColor(r.right() - 3, r.center().y());
}

} // namespace

// Column widths 0 to 3 are fixed and column 4 takes what is left. The legend labels lblLegenda0 to
// lblLegenda3 name states 0 to 3, in the order of iconeStatus.
TEST_F(PainelTest, StatusListColumnsIconsAndLegend)
{
    auto p = painel();
    QTreeView *lista = p->lstStatus();
    EXPECT_EQ(lista->objectName(), QStringLiteral("lstStatus"));
    const int larguras[] = {330, 75, 90, 95};
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(lista->header()->sectionSize(c), larguras[c]) << "coluna " << c;
    EXPECT_GE(lista->header()->sectionSize(4), 200) << "the last column stretched to the edge";
    EXPECT_EQ(lista->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Arquivo Gerado em..."));
    EXPECT_EQ(lista->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(lista->editTriggers(), QAbstractItemView::NoEditTriggers);

    const QStringList legendas{QStringLiteral("Dados incorretos no arquivo"), QStringLiteral("Gerado com Sucesso"),
                               QStringLiteral("Sendo Preenchido"), QStringLiteral("Nenhuma Informação Encontrada")};
    QList<QRgb> cores;
    for (int c = 0; c < 4; ++c) {
        auto *rotulo = p->findChild<QLabel *>(QStringLiteral("lblLegenda") + QString::number(c));
        ASSERT_NE(rotulo, nullptr);
        EXPECT_EQ(rotulo->text(), legendas[c]);
        EXPECT_TRUE(rotulo->isVisible());
        // Uses the centre pixel of each state's icon as its fingerprint.
        cores << iconeStatus(QString::number(c)).pixmap(16, 16).toImage().pixel(8, 8);
    }
    // Four distinct centre colours mean no two states share an icon.
    EXPECT_EQ(QSet<QRgb>(cores.begin(), cores.end()).size(), 4) << "one icon per state";
    EXPECT_EQ(p->titulo()->text(), QStringLiteral("Loq de Erros - Arquivos Exportados"));

    // Adding a status makes a new row appear in the model at once, without the panel being
    // refreshed.
    status.ESCREVE_ESTATUS(QStringLiteral("000123052015Empenhos.txt"), QStringLiteral("2"));
    const QModelIndex i = lista->model()->index(0, 0);
    EXPECT_EQ(i.data().toString(), QStringLiteral("000123052015Empenhos.txt"));
    const QIcon icone = i.data(Qt::DecorationRole).value<QIcon>();
    ASSERT_FALSE(icone.isNull());
    EXPECT_EQ(icone.pixmap(16, 16).toImage().pixel(8, 8), cores[2]) << "the icon of \"being written\"";
    EXPECT_TRUE(lista->visualRect(i).isValid()) << "scrolled to the new line";
}

// Checks the column titles and widths, the SEQ alignment, and the plain and highlighted row
// colours.
TEST_F(PainelTest, ErrorGridColumnsAndColours)
{
    auto p = painel();
    QTableView *grade = p->DBGridLog();
    // Reports any break in the model's rules as warnings while rows are added below, instead of
    // aborting the test.
    QAbstractItemModelTester tester(grade->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    EXPECT_EQ(grade->objectName(), QStringLiteral("DBGridLog"));
    const int larguras[] = {23, 133, 116, 221, 340};
    const QStringList titulos{QStringLiteral("SEQ"), QStringLiteral("TIPO"), QStringLiteral("CHAVE"), QStringLiteral("ERRO"),
                              QStringLiteral("SOLUÇÃO")};
    for (int c = 0; c < 5; ++c) {
        if (c < 4)
            EXPECT_EQ(grade->horizontalHeader()->sectionSize(c), larguras[c]) << "coluna " << c;
        else
            EXPECT_GE(grade->horizontalHeader()->sectionSize(c), larguras[c]) << "the last column stretched";
        EXPECT_EQ(grade->model()->headerData(c, Qt::Horizontal).toString(), titulos[c]);
    }
    for (int n = 0; n < 3; ++n)
        log.ESCREVE_ERRO(5, QStringLiteral("DOTAÇÃO"), QStringLiteral("SOLUÇÃO"), QStringLiteral("ERRO"),
                         QStringLiteral("ID ") + QString::number(n));
    EXPECT_EQ(grade->model()->index(0, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter)) << "SEQ centred";

    // Clears the current cell and the selection, so the plain row colours are what gets painted.
    grade->selectionModel()->clearCurrentIndex();
    grade->clearSelection();
    // The first row takes the odd colour and the second the even one, with the count starting at
    // one.
    EXPECT_EQ(corNaCelula(grade, 0, 1), kCorLinhaImpar);
    EXPECT_EQ(corNaCelula(grade, 1, 1), kCorLinhaPar);
    EXPECT_EQ(corNaCelula(grade, 2, 4), kCorLinhaImpar);

    // Making a cell current colours that cell alone, not its whole row.
    grade->setCurrentIndex(grade->model()->index(1, 3));
    EXPECT_EQ(corNaCelula(grade, 1, 3), kCorSelecionada);
    EXPECT_EQ(corNaCelula(grade, 1, 1), kCorLinhaPar) << "only the current cell is highlighted";
}

// Valid PNLERRO values are used as given. Absent, 0, 99, 100 and non-numeric values fall back to
// 40 percent.
TEST_F(PainelTest, ErrorPaneOpensAtTheFirstErrorByPnlErro)
{
    const struct {
        const char *pnlErro; // nullptr: absent
        int percentual;
    } casos[] = {{nullptr, 40}, {"30", 30}, {"99", 40}, {"100", 40}, {"0", 40}, {"abc", 40}, {"85", 85}};
    // The absent case runs first, because each value written to PNLERRO stays in the config for
    // the cases that follow.
    for (const auto &c : casos) {
        if (c.pnlErro)
            pnlErro(QString::fromLatin1(c.pnlErro));
        // Restarts the log, so that each new panel starts with no errors and its pane closed.
        log.iniciar();
        auto p = painel();
        EXPECT_EQ(p->percentual(), 100) << "closed when the window opens";
        EXPECT_EQ(p->splitter()->sizes().value(1), 0) << "grid hidden";
        log.ESCREVE_ERRO(1, QStringLiteral("T"), QString(), QString(), QStringLiteral("I"));
        EXPECT_NEAR(p->percentual(), c.percentual, 1) << "PNLERRO " << (c.pnlErro ? c.pnlErro : "ausente");
        EXPECT_GT(p->splitter()->sizes().value(1), 0);

        // Closing sets the share back to 100, so the next first error can open the pane again.
        p->fechaPainelErros(); // a new run closes it again
        EXPECT_EQ(p->percentual(), 100);
    }
}

TEST_F(PainelTest, ClosingKeepsTheSplitterAndTheGridLayout)
{
    // The layout file's name is built from the program's name without its folder or .exe,
    // upper-cased, and joined to the folder whether or not the folder ends in a slash.
    EXPECT_EQ(arquivoLayoutGrade(QStringLiteral("/orva"), QStringLiteral("C:/ORVA/tcepe.exe")),
              QStringLiteral("/orva/TCEPE_DBGridLog.GRD"));
    EXPECT_EQ(arquivoLayoutGrade(QStringLiteral("/orva/"), QStringLiteral("/usr/bin/tcepe")),
              QStringLiteral("/orva/TCEPE_DBGridLog.GRD"));
    {
        // Runs inside its own block so that this panel is destroyed, after fecha saved its state,
        // before the second panel reads it.
        auto p = painel();
        EXPECT_EQ(p->arquivoLayout(), programa + QStringLiteral("TCEPE_DBGridLog.GRD"));
        // abre with no layout file yet keeps the widths set in the panel's constructor.
        p->abre(); // no layout file yet: the Part's widths stay
        EXPECT_EQ(p->DBGridLog()->horizontalHeader()->sectionSize(1), 133);
        QHeaderView *h = p->DBGridLog()->horizontalHeader();
        h->resizeSection(1, 150);
        h->moveSection(h->visualIndex(3), 0); // ERRO first
        p->setPercentual(55);
        p->fecha();
    }
    // fecha stored the splitter share as PNLERRO.
    EXPECT_EQ(cfg->tcepeParam().read(QStringLiteral("VUZUD_2014"), QStringLiteral("PNLERRO")).toInt(), 55);
    ASSERT_TRUE(QFile::exists(programa + QStringLiteral("TCEPE_DBGridLog.GRD")));

    // A new panel restores the saved widths and column order from the GRD file.
    auto p = painel();
    p->abre();
    QHeaderView *h = p->DBGridLog()->horizontalHeader();
    EXPECT_EQ(h->sectionSize(1), 150);
    EXPECT_EQ(h->logicalIndex(0), 3) << "ERRO first";
    EXPECT_EQ(h->logicalIndex(1), 0);
    EXPECT_GE(h->sectionSize(4), 340) << "the last column stretched";
    // Only the saved share is ignored on opening: the error pane always starts closed.
    EXPECT_EQ(p->percentual(), 100) << "the pane opens closed whatever was saved";
}

TEST_F(PainelTest, ColumnsFitTheirContentsAndTheLastOneReachesTheEdge)
{
    auto p = painel();
    const QString chave = QStringLiteral("EMPENHO Nº 1234/2024 - FORNECEDOR 98765");
    const QString erro = QStringLiteral("CPF/CNPJ DO CREDOR INVÁLIDO OU NÃO INFORMADO");
    const QString solucao = QStringLiteral("INFORME O CPF OU CNPJ DO CREDOR NO CADASTRO DE FORNECEDORES DO MÓDULO CONTAS "
                                           "E GERE OS ARQUIVOS NOVAMENTE");
    for (int n = 0; n < 3; ++n)
        log.ESCREVE_ERRO(14, QStringLiteral("EMPENHO"), solucao, erro, chave);
    escreveArquivo(QStringLiteral("000123052015Empenhos.txt"), "000000\r\n");
    // The fit runs once per pass of the event loop, so this single pass must run before the widths
    // are read.
    QApplication::processEvents(); // the fit runs once per pass of the event loop

    QTableView *grade = p->DBGridLog();
    QHeaderView *h = grade->horizontalHeader();
    const QFontMetrics fm(grade->font());
    EXPECT_GE(h->sectionSize(2), fm.horizontalAdvance(chave)) << "CHAVE whole";
    EXPECT_GE(h->sectionSize(3), fm.horizontalAdvance(erro)) << "ERRO whole";
    // Column widths follow their content but are capped at half the viewport, so one long error
    // cannot push the others off the screen.
    EXPECT_LE(h->sectionSize(3), grade->viewport()->width() / 2) << "no column wider than half the grid";
    EXPECT_GE(h->sectionViewportPosition(4) + h->sectionSize(4), grade->viewport()->width() - 1)
        << "SOLUÇÃO stretched to the right edge: no empty band";
    EXPECT_EQ(grade->model()->index(0, 4).data(Qt::ToolTipRole).toString(), solucao) << "the whole text in the tooltip";

    QTreeView *lista = p->lstStatus();
    QHeaderView *hl = lista->header();
    const QModelIndex caminho = lista->model()->index(0, 4);
    EXPECT_FALSE(caminho.data().toString().isEmpty());
    EXPECT_EQ(caminho.data(Qt::ToolTipRole).toString(), caminho.data().toString());
    EXPECT_GE(hl->sectionViewportPosition(4) + hl->sectionSize(4), lista->viewport()->width() - 1)
        << "\"Arquivo Gerado em...\" stretched to the right edge";
    const QString nome = lista->model()->index(0, 0).data().toString();
    EXPECT_GE(hl->sectionSize(0), fm.horizontalAdvance(nome)) << "the file name whole";
    // Column 0 of the status list is fitted to the file name, so it ends up narrower than its
    // fixed 330.
    EXPECT_LT(hl->sectionSize(0), 330) << "fitted, not the fixed width";
}

TEST_F(PainelTest, DoubleClickGivesTheFileToTheEditorAsOneArgument)
{
    const QString programaEditor = dir.path() + QStringLiteral("/notepad.exe");
    // An empty file at that path is enough to pass the check that the editor exists.
    QFile(programaEditor).open(QIODevice::WriteOnly);
    editor(programaEditor);
    // The name holds quotes, a semicolon and a command substitution. The path must still reach the
    // launcher as a single argument, untouched.
    const QString nome = QStringLiteral("000123 \"05\"; rm -rf $(x) Empenhos.txt");
    const QString caminho = escreveArquivo(nome, "a\r\n");

    auto p = painel();
    QStringList chamadas;
    p->lstStatus()->setLancador([&](const QString &prog, const QStringList &args) {
        chamadas << prog << args;
        return true;
    });
    QTreeView *lista = p->lstStatus();
    const QRect r = lista->visualRect(lista->model()->index(0, 0));
    // As the platform delivers it: a click, then a second press that is a double click.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, r.center());
    // The first click selects the row; the double click opens the file, and the launcher records
    // the call instead of starting a program.
    QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(chamadas, (QStringList{programaEditor, caminho}));
    // A successful launch shows no message.
    EXPECT_TRUE(prompter.mensagens.empty());
}

// Walks through the launch failures in turn: no editor set, an editor path that does not exist,
// and an editor that exists but will not start. Each one shows a message of its own.
TEST_F(PainelTest, EditorMissingOrNotStartingIsSaid)
{
    const QString caminho = escreveArquivo(QStringLiteral("P_Empenhos.txt"), "a\r\n");
    status.ESCREVE_ESTATUS(QStringLiteral("P_Nada.txt"), QStringLiteral("2"));
    status.ESCREVE_ESTATUS(QStringLiteral("P_Nada.txt"), QStringLiteral("3"));
    int chamadas = 0;
    bool inicia = true;
    const Lancador lancar = [&](const QString &, const QStringList &) {
        ++chamadas;
        return inicia;
    };
    const QString menu = QStringLiteral("\"Caminho do Editor de Texto (Bloco de Notas)\".");

    // With no BLOCO_NOTAS set, the message tells the user where to set it. The launcher is not
    // called.
    EXPECT_FALSE(abreNoEditor(*cfg, prompter, caminho, lancar));
    ASSERT_EQ(prompter.mensagens.size(), 1u);
    EXPECT_EQ(prompter.mensagens[0].titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(prompter.mensagens[0].texto,
              QStringLiteral("Nenhum Editor de Texto Configurado para Visualizar os Arquivos!\rInforme o Aplicativo no Menu ")
                  + menu);

    const QString inexistente = dir.path() + QStringLiteral("/nao/existe/notepad.exe");
    editor(inexistente);
    EXPECT_FALSE(abreNoEditor(*cfg, prompter, caminho, lancar));
    ASSERT_EQ(prompter.mensagens.size(), 2u);
    EXPECT_EQ(prompter.mensagens[1].texto, QStringLiteral("Não Foi Possível Abrir o Editor de Texto:\r") + inexistente
                                               + QStringLiteral("\r\rVerifique o Aplicativo Informado no Menu ") + menu);
    // A missing editor file is detected before any launch is tried, so the launcher has still not
    // been called.
    EXPECT_EQ(chamadas, 0);

    const QString existente = dir.path() + QStringLiteral("/editor");
    QFile(existente).open(QIODevice::WriteOnly);
    editor(existente);
    inicia = false;
    // The editor exists but the launcher reports failure. That costs one call and adds a third
    // message.
    EXPECT_FALSE(abreNoEditor(*cfg, prompter, caminho, lancar));
    EXPECT_EQ(chamadas, 1);
    ASSERT_EQ(prompter.mensagens.size(), 3u);
    EXPECT_TRUE(prompter.mensagens[2].texto.startsWith(QStringLiteral("Não Foi Possível Abrir o Editor de Texto:\r") + existente));

    // A line without a written file, or a file gone since: nothing happens.
    inicia = true;
    auto p = painel();
    p->lstStatus()->setLancador(lancar);
    // Row 1 is P_Nada, which is in state 3 and has no file, so opening it does nothing.
    p->lstStatus()->abreArquivo(1);
    QFile::remove(caminho);
    // Row 0's file has just been removed, so opening it also does nothing: the call count and the
    // message count stay the same.
    p->lstStatus()->abreArquivo(0);
    EXPECT_EQ(chamadas, 1);
    EXPECT_EQ(prompter.mensagens.size(), 3u);
}

// Starts a real process, with no launcher injected, to check that the path reaches the program as
// one argument.
TEST_F(PainelTest, RealEditorIsStartedWithoutAShell)
{
    // An "editor" that records the argument it was given.
    const QString registro = dir.path() + QStringLiteral("/recebido.txt");
    const QString script = dir.path() + QStringLiteral("/editor.sh");
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The script writes to a temporary name and then moves it into place, so the polling loop
        // never reads a half-written file.
        f.write("#!/bin/sh\nprintf '%s' \"$1\" > \"" + registro.toUtf8() + ".tmp\" && mv \"" + registro.toUtf8()
                + ".tmp\" \"" + registro.toUtf8() + "\"\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    editor(script);
    const QString caminho = escreveArquivo(QStringLiteral("P $(touch x) `id` ; Empenhos.txt"), "a\r\n");

    // abreNoEditor does not wait for the editor to finish, hence the polling below.
    EXPECT_TRUE(abreNoEditor(*cfg, prompter, caminho));
    const QDeadlineTimer prazo(30000);
    // Polls every 20 ms for up to 30 seconds.
    while (!QFile::exists(registro) && !prazo.hasExpired())
        QThread::msleep(20);
    QFile recebido(registro);
    ASSERT_TRUE(recebido.open(QIODevice::ReadOnly)) << "the editor never ran";
    EXPECT_EQ(QString::fromUtf8(recebido.readAll()), caminho);
    // The command substitution in the file name would have created x in the current directory if a
    // shell had interpreted it.
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("x")))) << "nothing in the name was run";
}
