// The export window offscreen: its controls and captions, FormShow with the month's options,
// the entity entry and search with their messages, a run from "Gerar Arquivos" whose bars move
// and whose "Cancelar" is heard between two files, a second run in the same window, "Imprimir
// Erros" after data errors, the verification button, and the folder window's buttons.
#include "sagres/ui/TfrmGeraArquivoTXT.h"

#include "core/db/SqlScript.h"
#include "core/Session.h"
#include "core/ui/AplicacaoTCEPE.h"
#include "core/ui/TFrmPrincipalPE2016.h"
#include "sagres/ExportacaoArquivos.h"
#include "sagres/ui/TFrmHelp.h"
#include "sagres/ui/TFrmQuadroContaCaixa.h"
#include "support/AmostraCompartilhada.h"
#include "sagres/ui/TfrmOpenDiretorio.h"
#include "support/RecordingPrompter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Readable texts in failure messages.
[[maybe_unused]] static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

#include "BaseExportacao.h"

using namespace tcepe::sagres;
using namespace tcepe::sagres::ui;
using tcepe::testing::RecordingPrompter;

namespace {

// SQL run into every fresh database after the schema; the entities and the later expectations come
// from it.
const QString kBase = tcepe::testing::kBaseExportacao;

// File 2 over the entities of the run; a hook runs while its rows are read.
class EscritorEntidades : public Escritor {
public:
    // durante is called each time file 2 reads its rows, which lets a test click or press keys in
    // the middle of a run; comErro makes every row log a data error.
    EscritorEntidades(const EstadoExecucao &estado, std::function<void()> durante, bool comErro)
        : Escritor(estado), durante_(std::move(durante)), comErro_(comErro) {}
    int numero() const override { return 2; }
    // WHERE 1 = 1 gives the run's TABEMPRESA filter a clause to join onto, so the same query
    // serves with or without a filter.
    Consulta consulta() const override
    {
        return {QStringLiteral("SELECT EMPRESA, NOME, CODAUDESP FROM TABEMPRESA WHERE 1 = 1") +
                    estado_.filtro.para(QStringLiteral("TABEMPRESA")) + QStringLiteral("ORDER BY EMPRESA"),
                {}};
    }
    tcepe::db::Rows linhas(ContextoEscrita &contexto) override
    {
        // The hook runs before the rows are fetched, while the run is already under way.
        if (durante_)
            durante_();
        return Escritor::linhas(contexto);
    }
    bool valida(const tcepe::db::Row &linha, ContextoEscrita &, Validacao &v) override
    {
        // Each row logs one error carrying its EMPRESA, yet valida still returns true, so the row
        // is written anyway and the run can end ComErros rather than failing.
        if (comErro_)
            v.ESCREVE_ERRO(QStringLiteral("UNIDADE"), QStringLiteral("SOLUÇÃO"), QStringLiteral("ERRO"),
                           linha["EMPRESA"].toString());
        return true;
    }
    QList<Campo> campos(const tcepe::db::Row &linha) const override
    {
        return {linha["EMPRESA"], linha["NOME"], linha["CODAUDESP"]};
    }

private:
    std::function<void()> durante_;
    bool comErro_;
};

// File 3 with no fields; it gives the run a second file, so a cancel heard after file 2 can be
// seen to stop file 3 from starting.
class ProgramasVazio : public Escritor {
public:
    using Escritor::Escritor;
    int numero() const override { return 3; }
    Consulta consulta() const override
    {
        return {QStringLiteral("SELECT PROGRAMA, NOME FROM TABPROGRAMA"), {}};
    }
    QList<Campo> campos(const tcepe::db::Row &) const override { return {}; }
};

class JanelaExportacaoTest : public ::testing::Test {
protected:
    // Builds a program folder with an ARQ2015 database (schema plus base script), an ORVA.INI for
    // 2015, the two lists the export load needs, and saved export settings.
    void SetUp() override
    {
        programa = dirPrograma.path() + QLatin1Char('/');
        ASSERT_TRUE(QDir(programa).mkpath(QStringLiteral("ARQ2015")));
        conexao = tcepe::db::Connection::create(programa + QStringLiteral("ARQ2015/ORVA2015.FDB"));
        tcepe::db::runScriptFile(conexao, QStringLiteral(TCEPE_DB_DIR "/host/schema.sql"));
        tcepe::db::runScript(conexao, kBase, QStringLiteral("teste"));
        QFile ini(programa + QStringLiteral("ORVA.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[ORVA]\r\nano=2015\r\nCaminho_Base_Dados=%1\r\n").arg(programa).toUtf8());
        ini.close();
        // Without these two lists carregaTabelasDaExportacao would return false and every run
        // would stop on the missing-file prompt.
        for (const char *nome : {"VUZUD_ELEMENTODESP_2015.XML", "VUZUD_FONTE_RECURSO_2015.XML"}) {
            tcepe::DataPacket p = tcepe::DataPacket::textColumns({QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")});
            p.append({QStringLiteral("30"), QStringLiteral("MATERIAL")});
            p.save(programa + QString::fromLatin1(nome));
        }
        pasta = dirExportacao.path() + QLatin1Char('/');
        // The export folder and unit 123 are saved under section VUZUD_2014, from where FormShow
        // fills edCaminho and edUnidade.
        configuracao.tcepeParam().write(QStringLiteral("VUZUD_2014"), QStringLiteral("CAMINHO"), pasta);
        configuracao.tcepeParam().write(QStringLiteral("VUZUD_2014"), QStringLiteral("UNIDADE"), QStringLiteral("123"));

        // A fixed day of 20 May 2015 fixes the default month and the names of the output files,
        // which start with 000123052015 and so hold unit 123, month 05 and year 2015.
        servicos.hoje = [] { return QDate(2015, 5, 20); };
        // Counts searches and returns whatever the test put in escolhaPesquisa; an empty optional
        // acts as a cancelled search.
        servicos.pesquisaEmpresa = [this](QWidget *) -> std::optional<DadosEntidade> {
            ++pesquisas;
            return escolhaPesquisa;
        };
        // Printing and the cash-account picture are only recorded, so no window opens during a
        // test.
        servicos.imprimeLista = [this](QWidget *, const ListaVerificacao &l) { listas.push_back(l); };
        servicos.mostraFiguraContaCaixa = [this](QWidget *) { ++figuras; };
    }

    // The window is made and shown on first use, so a test can change servicos (for example hoje)
    // before FormShow reads them.
    TfrmGeraArquivoTXT &janela()
    {
        if (!janela_) {
            janela_ = std::make_unique<TfrmGeraArquivoTXT>(conexao, configuracao, servicos, &prompter);
            janela_->show();
        }
        return *janela_;
    }
    QStringList textos() const
    {
        QStringList t;
        for (const auto &m : prompter.mensagens)
            t << m.texto;
        return t;
    }
    // Reads an output file by the part of its name after the prefix; a missing file reads as
    // "<ausente>", so a comparison fails instead of matching an empty file.
    QByteArray conteudo(const QString &nome) const
    {
        QFile f(pasta + QStringLiteral("000123052015") + nome);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
    }
    // Types the code and then calls edEmpresaExit, as leaving the field would.
    void entidade(const QString &texto)
    {
        janela().edEmpresa()->setText(texto);
        janela().edEmpresaExit();
    }

    QTemporaryDir dirPrograma;
    QTemporaryDir dirExportacao;
    QString programa;
    QString pasta;
    tcepe::db::Connection conexao;
    tcepe::config::Configuracao configuracao{dirPrograma.path(), QProcessEnvironment()};
    RecordingPrompter prompter;
    ServicosExportacao servicos;
    std::optional<DadosEntidade> escolhaPesquisa;
    int pesquisas = 0;
    int figuras = 0;
    std::vector<ListaVerificacao> listas;
    // Declared after the services, prompter and connection it is given, so it is destroyed before
    // them.
    std::unique_ptr<TfrmGeraArquivoTXT> janela_;
    // Writers built later are set aside: each test registers the ones it shows.
    std::vector<std::unique_ptr<RegistroTemporario>> outros = [] {
        // Registers an empty FabricaEscritor for every file number from 1 to 50; the tests expect
        // the RegistroTemporario each one makes later for 2 or 3 to be the one used.
        std::vector<std::unique_ptr<RegistroTemporario>> r;
        for (int n = 1; n <= 50; ++n)
            r.push_back(std::make_unique<RegistroTemporario>(n, FabricaEscritor()));
        return r;
    }();
};

// The reminder shown after every search, and whenever a typed code finds no entity.
const QString kObrigados = QStringLiteral(
    "Ficam obrigados ao envio de remessa de dados e informações individualizados:\r\r    Prefeituras;\r    Câmaras "
    "municipais;\r    Entidades vinculadas ao regime próprio de previdência social – RPPS,\r\rAs outras entidades devem "
    "usar o mesmo Código SAGRES da Prefeitura");
// Shown for an entity whose CODAUDESP is NULL.
const QString kSemCodigo = QStringLiteral(
    "Antes de Gerar os Arquivos Certifique-se que os Relacionamentos da \"Unidade Gestora\"\rEstão Corretos e de Acordo "
    "Com os Códigos do S A G R E S!\r\rPara isso Utilize o Menu:\r   > Relacionamento das Tabelas\r   >> Relacionamento "
    "das Entidades Contábeis (ORVA - SAGRES)");
// Shown for an entity whose TIPO is blank, under the title "Lançamento interrompido!!!".
const QString kTipo = QStringLiteral(
    "Tipo da Entidade Não Definido!\rEntre no módulo contas, no menu \"Cadastro Auxiliares\" - \"14-Entidades "
    "Contábeis\" - \"TIPO DE ENTIDADE\"");

TEST_F(JanelaExportacaoTest, EveryControlWithItsCaptionAndHint)
{
    TfrmGeraArquivoTXT &j = janela();
    const struct {
        const char *nome;
        QString texto;
    } botoes[] = {{"chINICIAL", QStringLiteral("Não Exportar Arquivos Iniciais")},
                  {"chElenco", QStringLiteral("Exportar Elenco Contábil")},
                  {"rzChEmpresa", QStringLiteral("Exportar Somente Dados da Prefeitura")},
                  {"BitVerificacao", QStringLiteral("Verificar Unidade Orçamentária")},
                  {"btnGeraArq", QStringLiteral("Gerar Arquivos")},
                  {"BitParar", QStringLiteral("Cancelar")},
                  {"btnVisualizar", QStringLiteral("Imprimir Erros")}};
    // Each button is looked up by object name, so a rename breaks this check as well as the
    // caption.
    for (const auto &b : botoes) {
        const auto *w = j.findChild<QAbstractButton *>(QString::fromLatin1(b.nome));
        ASSERT_NE(w, nullptr) << b.nome;
        EXPECT_EQ(w->text(), b.texto) << b.nome;
    }
    // The tooltip names the initial files that chINICIAL leaves out.
    EXPECT_EQ(j.chINICIAL()->toolTip(), QStringLiteral("01. ORÇAMENTO\n24. RESTOS INSCRITOS\n29. SALDO INICIAL"));
    QStringList grupos;
    for (const QGroupBox *g : j.findChildren<QGroupBox *>())
        grupos << g->title();
    for (const char *titulo : {" Selecione a Entidade Contábil: ", " Unidade Gestora: ", " Salvo Arquivos em: "})
        EXPECT_TRUE(grupos.contains(QString::fromUtf8(titulo))) << titulo;
    EXPECT_EQ(j.lblVersao()->text(), QStringLiteral("Sagres 2016\n Versão 1.6"));

    QStringList meses;
    // Fourteen items: the twelve months, a separator at index 12, then month 13 at index 13.
    for (int i = 0; i < j.cboMesSAGRES()->count(); ++i)
        meses << j.cboMesSAGRES()->itemText(i);
    EXPECT_EQ(meses.size(), 14);
    EXPECT_EQ(meses[2], QStringLiteral("03 - Março"));
    EXPECT_EQ(meses[12], QStringLiteral("========================="));
    EXPECT_EQ(meses[13], QStringLiteral("13 - Final Anual"));
    EXPECT_EQ(j.cboMesSAGRES()->placeholderText(), QStringLiteral(" <Escolha o Mês>"));

    // The help pane and "Imprimir Erros" start hidden, and the city-hall option waits for an
    // entity.
    EXPECT_TRUE(j.spHelp()->isHidden());
    EXPECT_TRUE(j.btnVisualizar()->isHidden());
    EXPECT_TRUE(j.rzChEmpresa()->isHidden()) << "shown only for a city hall";
    EXPECT_NE(j.painel(), nullptr);
}

TEST_F(JanelaExportacaoTest, FormShowReadsYearFolderUnitAndAppliesTheCurrentMonth)
{
    // Set before janela() so FormShow sees January.
    servicos.hoje = [] { return QDate(2015, 1, 15); };
    TfrmGeraArquivoTXT &j = janela();
    EXPECT_EQ(j.lblTitulo()->text(), QStringLiteral("S A G R E S  -  2015"));
    EXPECT_EQ(j.edCaminho()->text(), pasta);
    EXPECT_EQ(j.edUnidade()->text(), QStringLiteral("123"));
    EXPECT_EQ(j.cboMesSAGRES()->mes(), 1);
    EXPECT_FALSE(j.chINICIAL()->isChecked()) << "January sends the initial files";
    EXPECT_TRUE(j.chElenco()->isChecked());
    // 100 percent means the error pane is closed.
    EXPECT_EQ(j.painel()->percentual(), 100) << "error pane closed";

    // Any month after January checks chINICIAL and clears chElenco; month 13 does the same.
    j.cboMesSAGRES()->setMes(3);
    EXPECT_TRUE(j.chINICIAL()->isChecked());
    EXPECT_FALSE(j.chElenco()->isChecked());
    j.chElenco()->setChecked(true);
    // Picking the separator changes no option: chElenco keeps the state set by hand, and escolhas
    // reports separador.
    j.cboMesSAGRES()->setCurrentIndex(12); // the separator line does nothing
    EXPECT_TRUE(j.chElenco()->isChecked());
    EXPECT_TRUE(j.escolhas().separador);
    j.cboMesSAGRES()->setMes(13);
    EXPECT_TRUE(j.chINICIAL()->isChecked());
    EXPECT_FALSE(j.chElenco()->isChecked());
}

TEST_F(JanelaExportacaoTest, EntityEntryFillsNameUnitAndTheCityHallOption)
{
    // Entity 4 has a type but no CODAUDESP; entity 5 has a code but a blank type.
    tcepe::db::runScript(conexao, QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (4, 'SEM CODIGO', '2', NULL);\n"
                                           "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (5, 'SEM TIPO', ' ', 789);\n"),
                         QStringLiteral("teste"));
    TfrmGeraArquivoTXT &j = janela();

    // Entity 2 from the base fills name CAMARA and unit 456; it is not the city hall, so the
    // option stays hidden and no message is shown.
    entidade(QStringLiteral("2"));
    EXPECT_EQ(j.lblNome()->text(), QStringLiteral("CAMARA"));
    EXPECT_EQ(j.edUnidade()->text(), QStringLiteral("456"));
    EXPECT_TRUE(j.rzChEmpresa()->isHidden());
    EXPECT_TRUE(prompter.mensagens.empty());

    entidade(QStringLiteral("1"));
    EXPECT_FALSE(j.rzChEmpresa()->isHidden());
    EXPECT_EQ(j.edUnidade()->text(), QStringLiteral("123"));

    // No CODAUDESP: a warning is shown and the unit box keeps 123, left there by entity 1.
    entidade(QStringLiteral("4"));
    ASSERT_EQ(prompter.mensagens.size(), 1u);
    EXPECT_EQ(prompter.mensagens[0].texto, kSemCodigo);
    EXPECT_EQ(j.edUnidade()->text(), QStringLiteral("123")) << "the unit box keeps what it had";

    prompter.mensagens.clear();
    entidade(QStringLiteral("5"));
    ASSERT_EQ(prompter.mensagens.size(), 1u);
    EXPECT_EQ(prompter.mensagens[0].texto, kTipo);
    EXPECT_EQ(prompter.mensagens[0].titulo, QStringLiteral("Lançamento interrompido!!!"));
    EXPECT_EQ(prompter.mensagens[0].icone, tcepe::Icon::Warning);

    // An unknown code and a text with quotes both find no row: the search opens once and only the
    // reminder is shown, with no database error.
    for (const char *desconhecida : {"99", "1' OR '1'='1"}) {
        prompter.mensagens.clear();
        const int antes = pesquisas;
        entidade(QString::fromUtf8(desconhecida));
        EXPECT_EQ(pesquisas, antes + 1) << desconhecida << ": no row opens the search";
        EXPECT_EQ(textos(), QStringList{kObrigados});
    }

    // An empty code clears the name.
    entidade(QString());
    EXPECT_EQ(j.lblNome()->text(), QString());
}

TEST_F(JanelaExportacaoTest, EntitySearchFillsTheBoxesAndAlwaysRemindsWhoSends)
{
    TfrmGeraArquivoTXT &j = janela();
    // The search picks entity 2; the boxes take its code, name and unit 456, and the reminder
    // follows.
    escolhaPesquisa = DadosEntidade{2, QStringLiteral("CAMARA"), 456, QStringLiteral("2")};
    j.btnEntidade()->click();
    EXPECT_EQ(j.edEmpresa()->text(), QStringLiteral("2"));
    EXPECT_EQ(j.lblNome()->text(), QStringLiteral("CAMARA"));
    EXPECT_EQ(j.edUnidade()->text(), QStringLiteral("456"));
    ASSERT_EQ(prompter.mensagens.size(), 1u);
    EXPECT_EQ(prompter.mensagens[0].texto, kObrigados);
    EXPECT_EQ(prompter.mensagens[0].titulo, QStringLiteral("TCE-PE"));
    EXPECT_EQ(j.focusWidget(), j.edEmpresa());

    prompter.mensagens.clear();
    // A cancelled search leaves the boxes as they are but still shows the reminder.
    escolhaPesquisa.reset();
    j.btnEntidade()->click();
    EXPECT_EQ(j.edEmpresa()->text(), QStringLiteral("2")) << "cancelled: nothing changes";
    EXPECT_EQ(textos(), QStringList{kObrigados});

    prompter.mensagens.clear();
    // A chosen entity with an empty type gets the type warning before the reminder.
    escolhaPesquisa = DadosEntidade{5, QStringLiteral("SEM TIPO"), 789, QString()};
    j.btnEntidade()->click();
    EXPECT_EQ(textos(), (QStringList{kTipo, kObrigados}));
}

TEST_F(JanelaExportacaoTest, RunMovesTheBarsAndHearsCancelBetweenTwoFiles)
{
    TfrmGeraArquivoTXT &j = janela();
    j.edEmpresa()->setText(QStringLiteral("1"));
    QList<int> geral;
    // Records every value the run's bar takes, since the bar is back at 0 when the run ends.
    QObject::connect(j.GTodos(), &QProgressBar::valueChanged, [&geral](int v) { geral << v; });
    bool fechou = true;
    // While file 2 is read the user clicks "Cancelar" and tries to close the window: the click
    // is queued, so only a run that lets the interface work hears it.
    RegistroTemporario dois{2, [&](const EstadoExecucao &e) {
                                return std::make_unique<EscritorEntidades>(
                                    e,
                                    [&] {
                                        // Queued, the click reaches BitParar only when the run
                                        // lets events through; close() during the run must be
                                        // refused.
                                        QMetaObject::invokeMethod(j.BitParar(), "click", Qt::QueuedConnection);
                                        fechou = j.close();
                                        EXPECT_FALSE(j.btnGeraArq()->isEnabled()) << "disabled while writing";
                                    },
                                    false);
                            }};
    // File 3 lets the cancel be seen falling between two files.
    RegistroTemporario tres{3, [](const EstadoExecucao &e) { return std::make_unique<ProgramasVazio>(e); }};
    j.btnGeraArq()->click();

    EXPECT_FALSE(fechou) << "the window stays while its run goes on";
    ASSERT_TRUE(j.ultimaExecucao());
    EXPECT_EQ(j.ultimaExecucao()->fim, FimExportacao::Cancelada);
    ASSERT_FALSE(prompter.mensagens.empty());
    EXPECT_EQ(prompter.mensagens.back().texto, QStringLiteral("Operação Cancelada pelo Usuário!"));
    EXPECT_EQ(j.status().quantidade(), 1) << "file 2 completed, file 3 never started";
    EXPECT_EQ(j.status().linha(0).codigo, QStringLiteral("1"));
    // File 2 was whole when the click was heard; a cancelled run leaves the folder as it was.
    EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("000123052015UnidadeOrcamentaria.txt")));
    // Neither file appears in the folder.
    EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("000123052015Programas.txt")));
    // The bar reached 1 and 2 during the run, which means it moved once per file.
    EXPECT_TRUE(geral.contains(1) && geral.contains(2)) << "the run's bar moved once per file";
    EXPECT_EQ(j.GTodos()->value(), 0) << "and is back at rest";
    EXPECT_EQ(j.GParte()->value(), 0);
    EXPECT_EQ(j.lblStatus()->text(), QString());
    EXPECT_TRUE(j.btnGeraArq()->isEnabled());
    // The files without a writer in this test are not shown as such anywhere in the window.
    for (const QLabel *l : j.findChildren<QLabel *>())
        EXPECT_FALSE(l->text().contains(QStringLiteral("gerad"), Qt::CaseInsensitive)
                     && l->text().contains(QStringLiteral("não"), Qt::CaseInsensitive))
            << l->objectName().toStdString() << ": " << l->text().toStdString();
    EXPECT_TRUE(j.isVisible());
}

TEST_F(JanelaExportacaoTest, EscInTheFieldsAndButtonsNeverEndsTheProgram)
{
    // A real main window with its data module open; the export window is placed in it as a child,
    // so an Esc that escaped the child would reach the main window.
    tcepe::Tdm dm(configuracao, prompter);
    dm.abrir();
    tcepe::ui::TFrmPrincipalPE2016 principal(dm, QStringLiteral("MARIA"));
    principal.show();
    auto *j = new TfrmGeraArquivoTXT(conexao, configuracao, servicos, &prompter);
    principal.abrirJanelaFilha(j);
    QApplication::processEvents();
    for (QWidget *campo : std::initializer_list<QWidget *>{j->edEmpresa(), j->edCaminho(), j->edUnidade(),
                                                           j->cboMesSAGRES(), j->btnGeraArq(), j->BitVerificacao()}) {
        campo->setFocus();
        // Esc in each field or button must close neither window.
        QTest::keyClick(campo, Qt::Key_Escape);
        EXPECT_TRUE(principal.isVisible()) << campo->objectName().toStdString();
        EXPECT_TRUE(j->isVisible()) << campo->objectName().toStdString();
    }
    EXPECT_FALSE(j->pararPedido()) << "Esc outside a run cancels nothing";
    EXPECT_TRUE(prompter.mensagens.empty());
}

TEST_F(JanelaExportacaoTest, ExportWindowShowsTheProgramsIcon)
{
    // Application-wide setup comes before the window is opened, so the icon compared is the one it
    // sets.
    tcepe::ui::configuraAplicacao();
    tcepe::Tdm dm(configuracao, prompter);
    dm.abrir();
    tcepe::ui::TFrmPrincipalPE2016 principal(dm, QStringLiteral("MARIA"));
    principal.show();
    principal.abrirJanelaFilha(new TfrmGeraArquivoTXT(conexao, configuracao, servicos, &prompter));
    QMdiSubWindow *sub = principal.area()->currentSubWindow();
    ASSERT_NE(sub, nullptr);
    // Compared as 16x16 images, because icons cannot be compared directly.
    EXPECT_EQ(sub->windowIcon().pixmap(16, 16).toImage(), tcepe::ui::iconePrograma().pixmap(16, 16).toImage());
}

TEST_F(JanelaExportacaoTest, AtTheAccountantsScreenTheGridShowsItsErrorsAndClosingTheProgramKeepsTheLayout)
{
    tcepe::Tdm dm(configuracao, prompter);
    dm.abrir();
    tcepe::ui::TFrmPrincipalPE2016 principal(dm, QStringLiteral("MARIA"));
    principal.resize(1366, 740); // 1366x768 less the window manager's title bar
    principal.show();
    auto *j = new TfrmGeraArquivoTXT(conexao, configuracao, servicos, &prompter);
    principal.abrirJanelaFilha(j);
    QApplication::processEvents();
    j->edEmpresa()->setText(QStringLiteral("1"));
    RegistroTemporario dois{2, [](const EstadoExecucao &e) { return std::make_unique<EscritorEntidades>(e, nullptr, true); }};
    j->btnGeraArq()->click();
    ASSERT_EQ(j->ultimaExecucao()->fim, FimExportacao::ComErros);
    QApplication::processEvents();
    QTableView *grade = j->painel()->DBGridLog();
    // Visible rows are the viewport height divided by the first row's height: a 180-pixel viewport
    // with 30-pixel rows shows 6.
    const int linhas = grade->viewport()->height() / grade->rowHeight(0);
    EXPECT_GE(linhas, 6) << "the error pane at its default share shows the errors, not two rows";

    // The program closes with the export window open: the splitter and the grid layout are kept.
    j->painel()->setPercentual(55);
    ASSERT_TRUE(principal.close());
    EXPECT_EQ(configuracao.tcepeParam().read(QStringLiteral("VUZUD_2014"), QStringLiteral("PNLERRO")), QStringLiteral("55"));
    EXPECT_TRUE(QFile::exists(j->painel()->arquivoLayout()));
}

TEST_F(JanelaExportacaoTest, EscDuringTheRunIsCancelar)
{
    TfrmGeraArquivoTXT &j = janela();
    j.edEmpresa()->setText(QStringLiteral("1"));
    RegistroTemporario dois{2, [&](const EstadoExecucao &e) {
                                return std::make_unique<EscritorEntidades>(
                                    e,
                                    [&] {
                                        // Esc in an entry field during the run acts as "Cancelar".
                                        j.edEmpresa()->setFocus();
                                        QTest::keyClick(j.edEmpresa(), Qt::Key_Escape);
                                    },
                                    false);
                            }};
    RegistroTemporario tres{3, [](const EstadoExecucao &e) { return std::make_unique<ProgramasVazio>(e); }};
    j.btnGeraArq()->click();
    ASSERT_TRUE(j.ultimaExecucao());
    EXPECT_EQ(j.ultimaExecucao()->fim, FimExportacao::Cancelada);
    ASSERT_FALSE(prompter.mensagens.empty());
    EXPECT_EQ(prompter.mensagens.back().texto, QStringLiteral("Operação Cancelada pelo Usuário!"));
    EXPECT_EQ(j.status().quantidade(), 1) << "file 2 completed, file 3 never started";
    EXPECT_TRUE(j.isVisible());

    // The next run is not cancelled by the Esc of the last one.
    prompter.mensagens.clear();
    // A writer for file 2 with no hook; the second run ends Sucesso only if the stop asked for in
    // the first run was cleared.
    RegistroTemporario doisSemEsc{2, [](const EstadoExecucao &e) { return std::make_unique<EscritorEntidades>(e, nullptr, false); }};
    j.btnGeraArq()->click();
    EXPECT_EQ(j.ultimaExecucao()->fim, FimExportacao::Sucesso) << textos().join(QStringLiteral("\n")).toStdString();
}

TEST_F(JanelaExportacaoTest, ChecksShowWhatTheyDoAndCancelStopsBetweenTwoChecks)
{
    // Check 11 finds a carried-over commitment of a unit that no longer exists and prints it;
    // while its list is shown the user cancels (the button, then Esc in another round).
    tcepe::db::runScript(conexao,
                         QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (1, 1, '0101', 'N');\n"
                                        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODLO_ANT, SUBEM) VALUES "
                                        "(1, 77, 1, '2014-10-10', 100, '9999', 0);\n"),
                         QStringLiteral("teste"));
    // Two rounds: one cancels with a queued click on BitParar, the other with Esc in edCaminho.
    for (const bool porEsc : {false, true}) {
        SCOPED_TRACE(porEsc ? "Esc" : "Cancelar");
        prompter.mensagens.clear();
        prompter.respostas = {false}; // "Deseja Interromper a Exportação?" No: the checks go on
        listas.clear();
        QString rotulo;
        int geral = -1;
        // When check 11 prints its list, the label and the run's bar are read at that moment, and
        // then the stop is asked for.
        servicos.imprimeLista = [&, porEsc](QWidget *, const ListaVerificacao &l) {
            TfrmGeraArquivoTXT &j = *janela_;
            listas.push_back(l);
            rotulo = j.lblStatus()->text();
            geral = j.GTodos()->value();
            if (porEsc)
                QTest::keyClick(j.edCaminho(), Qt::Key_Escape);
            else
                QMetaObject::invokeMethod(j.BitParar(), "click", Qt::QueuedConnection);
        };
        // A new window for each round, so janela_ in the hook is the window that is running.
        janela_.reset();
        TfrmGeraArquivoTXT &k = janela();
        k.edEmpresa()->setText(QStringLiteral("1"));
        k.btnGeraArq()->click();
        ASSERT_EQ(listas.size(), 1u);
        EXPECT_EQ(rotulo, QStringLiteral("Verificando as unidades orçamentárias dos restos a pagar..."));
        EXPECT_GT(geral, 0) << "the run's bar moves during the checks";
        ASSERT_TRUE(k.ultimaExecucao());
        EXPECT_EQ(k.ultimaExecucao()->fim, FimExportacao::Cancelada);
        // Step 12, the check after 11, never began.
        EXPECT_EQ(k.ultimaExecucao()->etapa, 12) << "heard before the next check";
        ASSERT_FALSE(prompter.mensagens.empty());
        // A cancel heard during the checks has its own text and title, unlike the one heard
        // between files.
        EXPECT_EQ(prompter.mensagens.back().texto, QStringLiteral("Operação Cancelada!!"));
        EXPECT_EQ(prompter.mensagens.back().titulo, QStringLiteral("Atenção"));
        EXPECT_EQ(k.status().quantidade(), 0) << "nothing written";
        EXPECT_EQ(k.lblStatus()->text(), QString());
        EXPECT_EQ(k.GTodos()->value(), 0);
        EXPECT_TRUE(k.btnGeraArq()->isEnabled());
    }
}

TEST_F(JanelaExportacaoTest, SecondRunInTheSameWindowWritesTheSameFiles)
{
    TfrmGeraArquivoTXT &j = janela();
    j.edEmpresa()->setText(QStringLiteral("1"));
    RegistroTemporario dois{2, [](const EstadoExecucao &e) { return std::make_unique<EscritorEntidades>(e, nullptr, false); }};
    j.btnGeraArq()->click();
    ASSERT_EQ(j.ultimaExecucao()->fim, FimExportacao::Sucesso) << textos().join(QStringLiteral("\n---\n")).toStdString();
    const QByteArray primeiro = conteudo(QStringLiteral("UnidadeOrcamentaria.txt"));
    // Two CRLF line ends, one for each entity row the filter lets through (1 and 3).
    EXPECT_EQ(primeiro.count("\r\n"), 2);
    EXPECT_TRUE(j.btnVisualizar()->isHidden());

    j.btnGeraArq()->click();
    ASSERT_EQ(j.ultimaExecucao()->fim, FimExportacao::Sucesso);
    // The second run writes the same bytes, and the status holds only its one file.
    EXPECT_EQ(conteudo(QStringLiteral("UnidadeOrcamentaria.txt")), primeiro);
    EXPECT_EQ(j.status().quantidade(), 1);
    // For entity 1 the filter takes entities 1 and 3, and rows with no entity.
    EXPECT_EQ(j.ultimaExecucao()->estado->FILTRO_EMPRESA(),
              QStringLiteral(" AND (TABEMPRESA.EMPRESA IN (1,3) OR TABEMPRESA.EMPRESA IS NULL) "));
}

TEST_F(JanelaExportacaoTest, DataErrorsShowImprimirErros)
{
    TfrmGeraArquivoTXT &j = janela();
    j.edEmpresa()->setText(QStringLiteral("1"));
    RegistroTemporario dois{2, [](const EstadoExecucao &e) { return std::make_unique<EscritorEntidades>(e, nullptr, true); }};
    j.btnGeraArq()->click();
    ASSERT_EQ(j.ultimaExecucao()->fim, FimExportacao::ComErros);
    EXPECT_FALSE(j.btnVisualizar()->isHidden());
    // imprimeErros is not set here, so the button is shown but cannot be pressed.
    EXPECT_FALSE(j.btnVisualizar()->isEnabled()) << "no error report wired: the button says so by being disabled";
    EXPECT_LT(j.painel()->percentual(), 100) << "the error pane opened at the first error";
}

TEST_F(JanelaExportacaoTest, ImprimirErrosPrintsTheLastRunsLog)
{
    int impressos = -1;
    int referencia = 0;
    // Records how many errors the log holds and the number passed with it.
    servicos.imprimeErros = [&](QWidget *, const LogErros &log, int ref) {
        impressos = log.quantidade();
        referencia = ref;
    };
    TfrmGeraArquivoTXT &j = janela();
    j.edEmpresa()->setText(QStringLiteral("1"));
    RegistroTemporario dois{2, [](const EstadoExecucao &e) { return std::make_unique<EscritorEntidades>(e, nullptr, true); }};
    j.btnGeraArq()->click();
    ASSERT_TRUE(j.btnVisualizar()->isEnabled());
    j.btnVisualizar()->click();
    // Two errors, one for each entity row.
    EXPECT_EQ(impressos, 2);
    EXPECT_EQ(referencia, 5);
}

TEST_F(JanelaExportacaoTest, StoppingCheckPutsTheFocusOnItsBox)
{
    TfrmGeraArquivoTXT &j = janela();
    // With no entity the run does not start: a message is shown and the focus goes to the entity
    // box.
    j.btnGeraArq()->click();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Entidade Contábil, Não Pode Ficar Vázio!")});
    EXPECT_EQ(j.focusWidget(), j.edEmpresa());
    EXPECT_TRUE(j.btnGeraArq()->isEnabled());

    prompter.mensagens.clear();
    j.edEmpresa()->setText(QStringLiteral("1"));
    // A folder that does not exist stops the run with its own message, and the focus goes to
    // edCaminho.
    j.edCaminho()->setText(pasta + QStringLiteral("nao-existe/"));
    j.btnGeraArq()->click();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Caminho Onde Serão Salvos o Arquivos Não Existe ou Está Inacessível!")});
    EXPECT_EQ(j.focusWidget(), j.edCaminho());
}

TEST_F(JanelaExportacaoTest, JanuaryEndsWithTheCashAccountPicture)
{
    // January checks no initial-file option, and no writer produces a file, so nothing is
    // exported; the cash-account reminder and its picture follow.
    servicos.hoje = [] { return QDate(2015, 1, 10); };
    TfrmGeraArquivoTXT &j = janela();
    j.edEmpresa()->setText(QStringLiteral("1"));
    j.btnGeraArq()->click();
    EXPECT_EQ(j.ultimaExecucao()->fim, FimExportacao::NadaExportado);
    EXPECT_EQ(textos().mid(textos().size() - 2),
              (QStringList{QStringLiteral("Nenhum Arquivo para Ser Exportado!"),
                           QStringLiteral("Não Esqueça de Relacionar a Conta Caixa no Sagres \r\ncomo Mostra a Figura a Seguir!")}));
    EXPECT_EQ(figuras, 1);
}

TEST_F(JanelaExportacaoTest, VerificationButtonPrintsTheProblemList)
{
    TfrmGeraArquivoTXT &j = janela();
    // With no inconsistent row there is only a message, and no list is printed.
    j.BitVerificacao()->click();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Nenhuma Inconsistência Referente as Unidades Orçamentárias Encontrada!")});
    EXPECT_TRUE(listas.empty());

    // A carried-over commitment whose CODLO_ANT, 9999, matches no unit.
    tcepe::db::runScript(conexao,
                         QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (1, 1, '0101', 'N');\n"
                                        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODLO_ANT, SUBEM) VALUES "
                                        "(1, 77, 1, '2014-10-10', 100, '9999', 0);\n"),
                         QStringLiteral("teste"));
    j.BitVerificacao()->click();
    ASSERT_EQ(listas.size(), 1u);
    EXPECT_EQ(listas[0].tipo, TipoLista::Problemas);
    EXPECT_EQ(listas[0].cabecalho.cliente, QStringLiteral("PREFEITURA DE TESTE"));
}

TEST_F(JanelaExportacaoTest, HelpPictureWindowNamesAMissingPicture)
{
    // A path that does not exist leaves a text naming the picture instead of an image.
    TFrmHelp ajuda(programa + QStringLiteral("NAO_EXISTE.PNG"));
    EXPECT_EQ(ajuda.windowTitle(), QStringLiteral("HELP"));
    EXPECT_TRUE(ajuda.figura()->text().startsWith(QStringLiteral("Figura não encontrada: ")));
}

TEST_F(JanelaExportacaoTest, JanuarysPictureIsShippedAndAPictureOfTheFolderWins)
{
    // No picture in the program's folder: the one the program ships.
    {
        // With no PNG in the program folder, arquivoFiguraContaCaixa gives the shipped picture, at
        // least 600 pixels wide.
        TFrmHelp ajuda(arquivoFiguraContaCaixa(programa));
        ASSERT_FALSE(ajuda.figura()->pixmap().isNull()) << ajuda.figura()->text().toStdString();
        EXPECT_GE(ajuda.figura()->pixmap().width(), 600) << "the picture, not a placeholder";
        EXPECT_FALSE(ajuda.figura()->text().contains(QStringLiteral("não encontrada")));
    }
    // A 40x30 picture saved in the program folder is used instead of the shipped one.
    QImage propria(40, 30, QImage::Format_RGB32);
    propria.fill(Qt::red);
    ASSERT_TRUE(propria.save(programa + QStringLiteral("SAGRES_CONTA_CAIXA.PNG")));
    TFrmHelp ajuda(arquivoFiguraContaCaixa(programa));
    EXPECT_EQ(ajuda.figura()->pixmap().size(), QSize(40, 30));
}

TEST(QuadroContaCaixa, TheCashAccountComesFirstAndHighlighted)
{
    // Needs the shared sample databases; the test fails here when they are absent.
    const QString amostra = tcepe::testing::amostraCompartilhada();
    ASSERT_FALSE(amostra.isEmpty());
    tcepe::db::Connection conexao = tcepe::db::Connection::open(amostra + QStringLiteral("/ARQ2024/ORVA2024.FDB"));
    TFrmQuadroContaCaixa quadro(conexao);
    // Only row 0 is a cash row, and it is coloured kCorSelecionada while the bank row below it is
    // not.
    ASSERT_EQ(quadro.linhasCaixa(), QList<int>{0});
    EXPECT_EQ(quadro.grade()->item(0, 5)->text(), QStringLiteral("111110100"));
    EXPECT_EQ(quadro.grade()->item(0, 1)->text(), QStringLiteral("CAIXA DA TESOURARIA MUNICIPAL"));
    EXPECT_EQ(quadro.grade()->item(0, 0)->background().color(), kCorSelecionada);
    EXPECT_GT(quadro.grade()->rowCount(), 1) << "the bank accounts beside it";
    EXPECT_NE(quadro.grade()->item(1, 0)->background().color(), kCorSelecionada);
}

// Makes the shipped picture: scripts/figura-conta-caixa.sh runs it with TCEPE_FIGURA_SAIDA.
TEST(QuadroContaCaixa, DISABLED_GeraAFigura)
{
    // The PNG goes to the path in TCEPE_FIGURA_SAIDA.
    const QString saida = qEnvironmentVariable("TCEPE_FIGURA_SAIDA");
    ASSERT_FALSE(saida.isEmpty()) << "TCEPE_FIGURA_SAIDA=arquivo.png";
    const QString amostra = tcepe::testing::amostraCompartilhada();
    ASSERT_FALSE(amostra.isEmpty());
    tcepe::db::Connection conexao = tcepe::db::Connection::open(amostra + QStringLiteral("/ARQ2024/ORVA2024.FDB"));
    TFrmQuadroContaCaixa quadro(conexao);
    quadro.show();
    // The window is shown before figura renders it.
    ASSERT_TRUE(quadro.figura().save(saida, "PNG"));
}

class PastaTest : public ::testing::Test {
protected:
    // The canonical path keeps comparisons from failing when the temporary folder's path goes
    // through a link.
    void SetUp() override { raiz = QDir(dir.path()).canonicalPath(); }
    // The form the window gives: native separators and a trailing separator.
    QString comSeparador(const QString &p) const { return QDir::toNativeSeparators(p) + QDir::separator(); }
    QTemporaryDir dir;
    QString raiz;
    RecordingPrompter prompter;
};

TEST_F(PastaTest, SelectsAnExistingFolderWithItsSeparator)
{
    ASSERT_TRUE(QDir(raiz).mkdir(QStringLiteral("remessa")));
    // A path with a trailing '/' is shown in the same form as one without.
    TfrmOpenDiretorio janela(prompter, raiz + QStringLiteral("/remessa/"));
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Selecione o Diretório"));
    EXPECT_EQ(janela.status()->text(), comSeparador(raiz + QStringLiteral("/remessa")));
    janela.btnSelecionar()->click();
    EXPECT_EQ(janela.result(), QDialog::Accepted);
    EXPECT_EQ(janela.pastaEscolhida(), comSeparador(raiz + QStringLiteral("/remessa")));

    // "Sair" rejects the dialog and leaves no folder chosen.
    TfrmOpenDiretorio sair(prompter, raiz);
    sair.btnSair()->click();
    EXPECT_EQ(sair.result(), QDialog::Rejected);
    EXPECT_TRUE(sair.pastaEscolhida().isEmpty());

    // The disk root is refused with the invalid-path message.
    TfrmOpenDiretorio raizDoDisco(prompter, QStringLiteral("/"));
    raizDoDisco.btnSelecionar()->click();
    EXPECT_NE(raizDoDisco.result(), QDialog::Accepted) << "the root is no export folder";
    EXPECT_EQ(prompter.mensagens.back().texto, QStringLiteral("Diretório Selecionado Não Existe ou Caminho Inválido!"));
}

TEST_F(PastaTest, NewFolderUnderTheSelectedOne)
{
    TfrmOpenDiretorio janela(prompter, raiz);
    QString nome = QStringLiteral("Nova Pasta");
    // Replaces the name prompt, so the test supplies the typed name.
    janela.setPedeNome([&nome](QWidget *) { return std::optional<QString>(nome); });
    janela.btnNovaPasta()->click();
    EXPECT_TRUE(QFileInfo(raiz + QStringLiteral("/Nova Pasta")).isDir());
    EXPECT_EQ(janela.pastaSelecionada(), comSeparador(raiz + QStringLiteral("/Nova Pasta")));
    EXPECT_TRUE(prompter.mensagens.empty());

    // The same name again is refused as already existing.
    janela.seleciona(raiz);
    janela.btnNovaPasta()->click();
    ASSERT_EQ(prompter.mensagens.size(), 1u);
    EXPECT_EQ(prompter.mensagens[0].texto, QStringLiteral("Diretório Já Existe!"));

    // A name that climbs out of the selected folder is refused, and nothing is made beside raiz.
    nome = QStringLiteral("../fora");
    janela.btnNovaPasta()->click();
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(raiz).dir().filePath(QStringLiteral("fora"))))
        << "a typed name never leaves the selected folder";
    EXPECT_EQ(prompter.mensagens.back().texto, QStringLiteral("Diretório Selecionado Não Existe ou Caminho Inválido!"));
}

TEST_F(PastaTest, DeleteRemovesOnlyAnEmptyFolder)
{
    ASSERT_TRUE(QDir(raiz).mkpath(QStringLiteral("vazia")));
    ASSERT_TRUE(QDir(raiz).mkpath(QStringLiteral("cheia")));
    QFile arquivo(raiz + QStringLiteral("/cheia/000123052015Empenhos.txt"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("000000\r\n");
    arquivo.close();

    // An empty folder is deleted without a message.
    TfrmOpenDiretorio janela(prompter, raiz + QStringLiteral("/vazia"));
    janela.btnDeletarPasta()->click();
    EXPECT_FALSE(QFileInfo::exists(raiz + QStringLiteral("/vazia")));
    EXPECT_TRUE(prompter.mensagens.empty());

    // A folder holding a file is kept, and the user is told.
    janela.seleciona(raiz + QStringLiteral("/cheia"));
    janela.btnDeletarPasta()->click();
    EXPECT_TRUE(QFile::exists(arquivo.fileName())) << "a folder with files is never removed";
    EXPECT_EQ(prompter.mensagens.back().texto, QStringLiteral("Não foi Possível Deletar o Diretório Selecionado!"));

    // With no folder given, deleting shows the invalid-path message.
    TfrmOpenDiretorio nada(prompter);
    nada.btnDeletarPasta()->click();
    EXPECT_EQ(prompter.mensagens.back().texto, QStringLiteral("Diretório Selecionado Não Existe ou Caminho Inválido!"));
}

} // namespace
