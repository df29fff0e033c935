// The SAGRES export run on a small host database: every stopping check with its exact message,
// the questions answered both ways, January's reset of the reference of sending, the journal
// lock that never moves back, cancelling between two files, and a second run that writes the
// same files. Writers are registered by the tests, as later writers register themselves.
#include "sagres/Exportacao.h"

#include "sagres/ExportacaoArquivos.h"
#include "sagres/FuncoesTCE.h"
#include "core/Erros.h"
#include "core/FullDisk.h"
#include "support/TempDatabase.h"

#include "BaseExportacao.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <optional>

// Readable texts in failure messages.
[[maybe_unused]] static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace tcepe::sagres;
using tcepe::Icon;
using tcepe::testing::TempDatabase;

namespace {

// One dialog as the run showed it. etapa is the step last announced through the observer when the
// dialog appeared, and botoes is filled only for choices.
struct Mensagem {
    enum class Tipo { Aviso, Pergunta, Escolha };
    Tipo tipo;
    int etapa;
    QString titulo;
    QString texto;
    Icon icone;
    QStringList botoes;
};

// Records every message with the step that showed it and answers by step; a question that the
// test did not expect fails it.
class PrompterRoteiro : public tcepe::Prompter, public ObservadorExportacao {
public:
    // Every dialog in the order shown. Tests clear it between runs when they look at the last
    // message.
    std::vector<Mensagem> mensagens;
    // Answers to questions, keyed by the step that asks. A missing key fails the test.
    std::map<int, bool> respostas;
    // Button index returned for a choice at a step. The tests use -1 to act as a dialog closed
    // without a button.
    std::map<int, int> escolhas;
    // Every step announced, in order. It is never cleared, so etapaAtual always gives the latest
    // step, including across runs.
    std::vector<int> etapas;
    QList<int> semEscritor;
    int figuras = 0;
    int iniciosEscrita = 0;
    // Called on every processaEventos, which lets a test set the cancel flag when a chosen step is
    // reached.
    std::function<void()> aoProcessarEventos;

    void message(const QString &title, const QString &text, Icon icon) override
    {
        mensagens.push_back({Mensagem::Tipo::Aviso, etapaAtual(), title, text, icon, {}});
    }
    // Looks up the answer by the current step. With no answer set, the question is reported as a
    // test failure and answered false.
    bool question(const QString &title, const QString &text) override
    {
        mensagens.push_back({Mensagem::Tipo::Pergunta, etapaAtual(), title, text, Icon::Question, {}});
        const auto r = respostas.find(etapaAtual());
        if (r == respostas.end()) {
            ADD_FAILURE() << "unexpected question at step " << etapaAtual() << ": " << text.toStdString();
            return false;
        }
        return r->second;
    }
    // An unexpected choice is a failure and returns 0, which is the first button ("&Vou efetuar!"
    // in the payment order dialogs).
    int choice(const QString &title, const QString &text, const QStringList &buttons, Icon icon) override
    {
        mensagens.push_back({Mensagem::Tipo::Escolha, etapaAtual(), title, text, icon, buttons});
        const auto r = escolhas.find(etapaAtual());
        if (r == escolhas.end()) {
            ADD_FAILURE() << "unexpected choice at step " << etapaAtual();
            return 0;
        }
        return r->second;
    }

    void etapa(int numero) override { etapas.push_back(numero); }
    void processaEventos() override
    {
        if (aoProcessarEventos)
            aoProcessarEventos();
    }
    void inicioEscrita() override { ++iniciosEscrita; }
    void arquivoSemEscritor(int numero) override { semEscritor << numero; }
    void mostraFiguraContaCaixa() override { ++figuras; }

    // Returns 0 before any step has been announced.
    int etapaAtual() const { return etapas.empty() ? 0 : etapas.back(); }
    // Finds the first message with exactly this text. The pointer goes into mensagens, so it is
    // only valid until the vector grows or is cleared.
    const Mensagem *procura(const QString &texto) const
    {
        for (const Mensagem &m : mensagens)
            if (m.texto == texto)
                return &m;
        return nullptr;
    }
    QStringList textos() const
    {
        QStringList t;
        for (const Mensagem &m : mensagens)
            t << m.texto;
        return t;
    }
};

// Keeps the labels and the overall bar positions in order. cancelRequested returns whatever a test
// or writer last put in cancelar, so it stays set until a test resets it.
class ProgressoGravado : public tcepe::Progress {
public:
    bool cancelar = false;
    QStringList rotulos;
    std::vector<std::pair<int, int>> geral;
    void setLabel(const QString &text) override { rotulos << text; }
    void setStep(int, int) override {}
    void setOverall(int position, int maximum) override { geral.emplace_back(position, maximum); }
    bool cancelRequested() const override { return cancelar; }
};

// Keeps a copy of each list printed. The hook runs after the copy is stored.
class ImpressoraGravada : public ImpressoraListas {
public:
    std::vector<ListaVerificacao> listas;
    std::function<void()> aoImprimir;
    void imprime(const ListaVerificacao &lista) override
    {
        listas.push_back(lista);
        if (aoImprimir)
            aoImprimir();
    }
};

// File 2 over the entities of the run: shows the entity filter in the file and reports an
// entity named "COM ERRO" as a data problem.
class EscritorEntidades : public Escritor {
public:
    using Escritor::Escritor;
    int numero() const override { return 2; }
    Consulta consulta() const override
    {
        // The entity filter text starts with " AND" and ends with a space, as the main run test
        // shows. "WHERE 1 = 1" gives it a condition to follow, and its trailing space keeps ORDER
        // BY apart.
        return {QStringLiteral("SELECT EMPRESA, NOME, CODAUDESP FROM TABEMPRESA WHERE 1 = 1") +
                    estado_.filtro.para(QStringLiteral("TABEMPRESA")) + QStringLiteral("ORDER BY EMPRESA"),
                {}};
    }
    // Returns true in every case. The error recorded in v is what turns a run into ComErros with
    // one log entry.
    bool valida(const tcepe::db::Row &linha, ContextoEscrita &, Validacao &v) override
    {
        if (linha["NOME"].toString() == u"COM ERRO")
            v.ESCREVE_ERRO(QStringLiteral("UNIDADE"), QStringLiteral("CORRIJA O NOME"), QStringLiteral("NOME INVÁLIDO"),
                           QStringLiteral("EMPRESA: ") + linha["EMPRESA"].toString());
        return true;
    }
    QList<Campo> campos(const tcepe::db::Row &linha) const override
    {
        return {linha["EMPRESA"], linha["NOME"], linha["CODAUDESP"]};
    }
};

// File 2 during which the user clicks "Cancelar".
class EscritorQueCancela : public EscritorEntidades {
public:
    EscritorQueCancela(const EstadoExecucao &e, ProgressoGravado &p) : EscritorEntidades(e), p_(p) {}
    // Setting cancelar while file 2's rows are still being written shows that the request takes
    // effect only after the current file is whole.
    QList<Campo> campos(const tcepe::db::Row &linha) const override
    {
        p_.cancelar = true;
        return EscritorEntidades::campos(linha);
    }

private:
    ProgressoGravado &p_;
};

// File 3 with nothing to write.
class EscritorVazio : public Escritor {
public:
    using Escritor::Escritor;
    int numero() const override { return 3; }
    Consulta consulta() const override
    {
        // "WHERE 1 = 0" yields no rows, so file 3 is written empty.
        return {QStringLiteral("SELECT PROGRAMA, NOME FROM TABPROGRAMA WHERE 1 = 0"), {}};
    }
    QList<Campo> campos(const tcepe::db::Row &) const override { return {}; }
};

// Registers an empty factory for each number from 1 to 50, and the run reports these numbers as
// having no writer. With 44 files in May's sequence and writers only for 2 and 3, a run reports
// 42.
std::vector<std::unique_ptr<RegistroTemporario>> semOutrosEscritores()
{
    std::vector<std::unique_ptr<RegistroTemporario>> r;
    for (int n = 1; n <= 50; ++n)
        r.push_back(std::make_unique<RegistroTemporario>(n, FabricaEscritor()));
    return r;
}

// The base rows plus one expense allocation dated 2015-05-03. The January test reads this
// DT_INSERIR back to see that other months leave it unchanged.
const QString kBase = tcepe::testing::kBaseExportacao + QStringLiteral(
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, VINGRUPO, VINCODIGO, DT_INSERIR) VALUES (1, 1, '0101', "
    "'N', '3319', '01', '001', '2015-05-03');\n");

class ExportacaoTest : public ::testing::Test {
public:
    void SetUp() override
    {
        // Loads the schema first and then the base rows, which depend on its tables.
        db.runFile(QStringLiteral("host/schema.sql"));
        db.run(kBase);
        // Keeps a trailing '/' because file names are appended to this path directly, as in
        // listaTCE and in the %PROGRAMA% messages.
        programa = dirPrograma.path() + QLatin1Char('/');
        QFile ini(programa + QStringLiteral("ORVA.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // Writes the settings file with CRLF line ends: year 2015 and the database folder.
        ini.write(QStringLiteral("[ORVA]\r\nano=2015\r\nCaminho_Base_Dados=%1\r\n").arg(programa).toUtf8());
        ini.close();
        ASSERT_TRUE(QDir(programa).mkpath(QStringLiteral("ARQ2015")));
        // Both court lists must exist in the program folder. Removing the funding-source one stops
        // the run at step 10.
        listaTCE(QStringLiteral("VUZUD_ELEMENTODESP_2015.XML"));
        listaTCE(QStringLiteral("VUZUD_FONTE_RECURSO_2015.XML"));

        // May of 2015 for entity 1 and unit 123, with the export folder ending in '/'. A folder
        // without its final separator stops the run at step 8.
        escolhas.referencia = 5;
        escolhas.empresa = QStringLiteral("1");
        escolhas.unidade = QStringLiteral("123");
        escolhas.pasta = dirExportacao.path() + QLatin1Char('/');
        escolhas.chINICIAL = true;
        escolhas.chElenco = false;
    }

    void listaTCE(const QString &nome)
    {
        // Each list holds one code/description row, saved under the given name.
        tcepe::DataPacket p = tcepe::DataPacket::textColumns({QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")});
        p.append({QStringLiteral("30"), QStringLiteral("MATERIAL")});
        p.save(programa + nome);
    }

    ResultadoExportacao executa() { return exportacao.executa(escolhas); }
    // The prefix is the unit padded to six digits, then the month in two digits and the year in
    // four: unit 123 in May 2015 gives "000123" "05" "2015".
    QString arquivo(const QString &nome) const { return escolhas.pasta + QStringLiteral("000123052015") + nome; }
    QByteArray conteudo(const QString &caminho) const
    {
        QFile f(caminho);
        // Gives "<ausente>" when the file cannot be opened, so a missing file can never equal an
        // expected empty QByteArray.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
    }
    QStringList arquivosExportados() const { return QDir(dirExportacao.path()).entryList(QDir::Files); }
    tcepe::db::Value valor(const QString &sql) { return db.connection().scalar(sql); }

    // Members are built in declaration order. configuracao needs dirPrograma, and exportacao needs
    // every member before it, so moving any of them below exportacao would hand it unbuilt
    // objects.
    TempDatabase db;
    QTemporaryDir dirPrograma;
    QTemporaryDir dirExportacao;
    QString programa;
    tcepe::config::Configuracao configuracao{dirPrograma.path(), QProcessEnvironment()};
    PrompterRoteiro prompter;
    ProgressoGravado progresso;
    ImpressoraGravada impressora;
    ListaStatus status;
    // The log file sits in the program folder. The stopping cases check that it does not exist
    // until writing starts.
    LogErros log{dirPrograma.filePath(QStringLiteral("LOG_ERROS.XML"))};
    // prompter is passed twice: once for the dialogs and once as the observer of steps, events and
    // writing.
    Exportacao exportacao{{db.connection(), configuracao, prompter, progresso, log, status, impressora, prompter}};
    EscolhasExportacao escolhas;
    // Writers built later are set aside: these tests see only the two writers below.
    std::vector<std::unique_ptr<RegistroTemporario>> outros = semOutrosEscritores();
    // Declared after outros, so for files 2 and 3 these writers are the ones in effect, instead of
    // the empty factories.
    RegistroTemporario entidades{2, [](const EstadoExecucao &e) { return std::make_unique<EscritorEntidades>(e); }};
    RegistroTemporario vazio{3, [](const EstadoExecucao &e) { return std::make_unique<EscritorVazio>(e); }};
};

const QString kSucesso = QStringLiteral("Arquivos Gerados Com Sucesso!");
const QString kTipoNaoDefinido =
    QStringLiteral("Tipo da Entidade Não Definido!\rEntre no módulo contas, no menu \"Cadastro Auxiliares\" - "
                   "\"14-Entidades Contábeis\" - \"TIPO DE ENTIDADE\"");

// A check that ends the run: its step, its message as the user reads it, and nothing written.
struct CasoParada {
    const char *nome;
    std::function<void(ExportacaoTest &)> prepara;
    int etapa;
    QString titulo;
    QString texto;
    Icon icone;
    CampoExportacao foco = CampoExportacao::Nenhum;
};

class ParadaTest : public ExportacaoTest, public ::testing::WithParamInterface<CasoParada> {};

TEST_P(ParadaTest, EndsTheRunWithItsMessageAndWritesNothing)
{
    const CasoParada &caso = GetParam();
    // Changes the choices or the database before the run; each parameter gets a fresh fixture.
    caso.prepara(*this);
    const ResultadoExportacao r = executa();

    EXPECT_EQ(r.fim, FimExportacao::Interrompida);
    EXPECT_EQ(r.etapa, caso.etapa);
    EXPECT_EQ(r.foco, caso.foco);
    ASSERT_FALSE(prompter.mensagens.empty());
    const Mensagem &ultima = prompter.mensagens.back();
    QString esperado = caso.texto;
    // The temporary program folder differs on every run, so the expected text carries a marker
    // that is replaced here.
    esperado.replace(QStringLiteral("%PROGRAMA%"), programa); // the program folder of the case
    EXPECT_EQ(ultima.texto, esperado);
    EXPECT_EQ(ultima.titulo, caso.titulo);
    EXPECT_EQ(ultima.icone, caso.icone);
    EXPECT_EQ(ultima.etapa, caso.etapa);
    // No writing started, which the run shows by never calling inicioEscrita.
    EXPECT_EQ(prompter.iniciosEscrita, 0) << "stopped before the log and the list are reset";
    EXPECT_TRUE(arquivosExportados().isEmpty());
    // No status line, no log file and no exported file: the check came before any of them.
    EXPECT_EQ(status.quantidade(), 0);
    EXPECT_FALSE(QFile::exists(log.arquivo()));
    ASSERT_FALSE(progresso.geral.empty());
    // After a stop, the overall bar is back at position 0 and the label is empty.
    EXPECT_EQ(progresso.geral.back().first, 0) << "the bars go back to rest";
    EXPECT_EQ(progresso.rotulos.back(), QString());
}

void sql(ExportacaoTest &t, const char *texto)
{
    t.db.run(QString::fromUtf8(texto));
}

const QString kUnidadeInvalida = QStringLiteral(
    "Unidade Gestora Inválida! Informe o código SAGRES da unidade (somente números, até 6 dígitos).");
const QString kAtencao = QStringLiteral("Atenção");
const QString kInterrompido = QStringLiteral("Lançamento interrompido!!!");

// The cases follow the order of the run's steps, from 2 to 25, and each is named for gtest by its
// nome. Steps 3, 7, 10, 12, 13, 14, 20, 21, 22 and 25 name no field to focus. The year checks read
// CADCLI.MEXER and show its value in the message. A missing May trial balance in CONPLA_TCE_MES
// stops at 25 with an error icon.
INSTANTIATE_TEST_SUITE_P(
    Verificacoes, ParadaTest,
    ::testing::Values(
        CasoParada{"NoMonth", [](ExportacaoTest &f) { f.escolhas.referencia = 0; }, 2, kAtencao,
                   QStringLiteral("Escolha o Mês de Referência !"), Icon::Warning, CampoExportacao::Mes},
        CasoParada{"YearNotFourDigits", [](ExportacaoTest &f) { sql(f, "UPDATE CADCLI SET MEXER = '15';"); }, 3, kAtencao,
                   QStringLiteral("O Exercício (15) não é Válido!"), Icon::Warning},
        CasoParada{"YearWithALetter", [](ExportacaoTest &f) { sql(f, "UPDATE CADCLI SET MEXER = '20A5';"); }, 3,
                   kAtencao, QStringLiteral("O Exercício (20A5) não é Válido!"), Icon::Warning},
        CasoParada{"NoEntity", [](ExportacaoTest &f) { f.escolhas.empresa = QStringLiteral("  "); }, 4, kAtencao,
                   QStringLiteral("Entidade Contábil, Não Pode Ficar Vázio!"), Icon::Warning, CampoExportacao::Empresa},
        CasoParada{"SeparatorLine",
                   [](ExportacaoTest &f) {
                       // With no month, step 2 normally stops the run. With the separator line
                       // chosen, step 2 lets it through and step 5 stops it with its own message.
                       f.escolhas.referencia = 0;
                       f.escolhas.separador = true;
                   },
                   5, kAtencao, QStringLiteral("Selecione uma Referência Válida!"), Icon::Warning, CampoExportacao::Mes},
        CasoParada{"EntityNotANumber", [](ExportacaoTest &f) { f.escolhas.empresa = QStringLiteral("1 OR 1=1"); }, 5,
                   kAtencao, QStringLiteral("Entidade Contábil Inválida! Informe o número da entidade."), Icon::Warning,
                   CampoExportacao::Empresa},
        CasoParada{"UnitNotANumber", [](ExportacaoTest &f) { f.escolhas.unidade = QStringLiteral("123'; --"); }, 5,
                   kAtencao, kUnidadeInvalida, Icon::Warning, CampoExportacao::Unidade},
        CasoParada{"UnitEmpty", [](ExportacaoTest &f) { f.escolhas.unidade.clear(); }, 5, kAtencao, kUnidadeInvalida,
                   Icon::Warning, CampoExportacao::Unidade},
        // The court's codes have six digits; a longer one would change the file names' width.
        CasoParada{"UnitLongerThanSixDigits", [](ExportacaoTest &f) { f.escolhas.unidade = QStringLiteral("0000123"); },
                   5, kAtencao, kUnidadeInvalida, Icon::Warning, CampoExportacao::Unidade},
        // Another entity's unit would write that unit's files and lock this entity's journal.
        CasoParada{"UnitOfAnotherEntity", [](ExportacaoTest &f) { f.escolhas.unidade = QStringLiteral("456"); }, 5,
                   kAtencao,
                   QStringLiteral("A Unidade Gestora informada (456) não é a da Entidade Contábil 1 - PREFEITURA (Unidade "
                                  "Gestora 123)!\rInforme a unidade da entidade ou escolha a entidade dessa unidade."),
                   Icon::Warning, CampoExportacao::Unidade},
        CasoParada{"EntityMissing", [](ExportacaoTest &f) { f.escolhas.empresa = QStringLiteral("99"); }, 5, kAtencao,
                   QStringLiteral("Entidade Contábil 99 não encontrada! Escolha uma entidade cadastrada."),
                   Icon::Warning, CampoExportacao::Empresa},
        CasoParada{"AnnualClosingOfAnotherEntityType",
                   [](ExportacaoTest &f) {
                       // Reference 13 for entity 2, which is not a city hall, stops at step 6 and
                       // focuses the entity field.
                       f.escolhas.referencia = 13;
                       f.escolhas.empresa = QStringLiteral("2");
                       f.escolhas.unidade = QStringLiteral("456");
                   },
                   6, kAtencao,
                   QStringLiteral("A competência 13 (Final Anual) deverá ser enviada apenas pelas prefeituras e os dados "
                                  "deverão consolidar todos os poderes!"),
                   Icon::Warning, CampoExportacao::Empresa},
        CasoParada{"AnnualClosingWithoutClosingEntries", [](ExportacaoTest &f) { f.escolhas.referencia = 13; }, 7, kAtencao,
                   QStringLiteral("Efetue a Finalização do Diário antes de efetuar o envio da Referência 13 (Final Anual)!"),
                   Icon::Information},
        CasoParada{"FolderWithoutItsFinalSeparator",
                   [](ExportacaoTest &f) { f.escolhas.pasta = f.dirExportacao.path(); }, 8, kAtencao,
                   QStringLiteral("Caminho Onde Serão Salvos o Arquivos Não Existe ou Está Inacessível!"), Icon::Warning,
                   CampoExportacao::Pasta},
        CasoParada{"FolderMissing",
                   [](ExportacaoTest &f) { f.escolhas.pasta = f.dirExportacao.filePath(QStringLiteral("nao-existe/")); },
                   8, kAtencao, QStringLiteral("Caminho Onde Serão Salvos o Arquivos Não Existe ou Está Inacessível!"),
                   Icon::Warning, CampoExportacao::Pasta},
        CasoParada{"FundingSourceListMissing",
                   [](ExportacaoTest &f) { QFile::remove(f.programa + QStringLiteral("VUZUD_FONTE_RECURSO_2015.XML")); },
                   10, QStringLiteral("ATENÇÃO"),
                   QStringLiteral("Arquivo XML não encontrado, faça o Download do Módulo:\r\rArquivos Auxiliares "
                                  "(Tabdef)\r\rInstale a Atualização \r\rArquivo não encontrado: ") +
                       QStringLiteral("%PROGRAMA%VUZUD_FONTE_RECURSO_2015.XML"),
                   Icon::Warning},
        CasoParada{"NoPoliticalAgent", [](ExportacaoTest &f) { sql(f, "DELETE FROM TCEPI_AGENTEPOLITICO;"); }, 12,
                   kInterrompido,
                   QStringLiteral("Não foi Encontrado Nenhum Agente Político Cadastro, Cadastre-os antes de Continuar!\r"
                                  "Acesse o Menu \"Cadastros Auxiliares\" > \"Cadastro de Agentes Políticos\""),
                   Icon::Warning},
        CasoParada{"NoAuthoriser", [](ExportacaoTest &f) { sql(f, "DELETE FROM TCEPI_ORDENADOR;"); }, 12, kInterrompido,
                   QStringLiteral("Não foi Encontrado Nenhum Ordenador de Despesa Cadastro, Cadastre-os antes de "
                                  "Continuar!\rAcesse o Menu \"Cadastros Auxiliares\" > \"Cadastro de Ordenadores de "
                                  "Despesas\""),
                   Icon::Warning},
        CasoParada{"NoManager", [](ExportacaoTest &f) { sql(f, "DELETE FROM TCEPI_GESTOR;"); }, 12, kInterrompido,
                   QStringLiteral("Não foi Encontrado Nenhum Gestor Cadastro, Cadastre-os antes de Continuar!\rAcesse o "
                                  "Menu \"Cadastros Auxiliares\" > \"Cadastro de Gestores\""),
                   Icon::Warning},
        CasoParada{"RevenueTableOutdated", [](ExportacaoTest &f) { sql(f, "UPDATE RECTAB SET CODRE_ORIGEM = '1721.01';"); },
                   12, kInterrompido,
                   QStringLiteral("A tabela da Receita Está DESATUALIZADA!, Para Corrigir Acesse:\"\rNo Módulo Contas o "
                                  "Menu \"Cadastros Auxiliares\" > \"Tabela da Receita\" >> Clique em \"ATUALIZAR "
                                  "RECEITA\""),
                   Icon::Warning},
        CasoParada{"PaymentOrderWithoutAllocationIWillDoIt",
                   [](ExportacaoTest &f) {
                       // The order has ORDPG 20 and ORDPGSEQ 7, and no allocation row. The
                       // "already done" message names 7, so the number shown comes from ORDPGSEQ.
                       sql(f, "INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG) VALUES (20, 7, 1, 'S', "
                              "'2015-05-05');");
                       // Button 0, "&Vou efetuar!", ends the run with the guidance text. The
                       // closed-dialog test shows that -1 goes on.
                       f.prompter.escolhas[13] = 0;
                   },
                   13, QStringLiteral("DIARIO TCE"),
                   QStringLiteral("Foram encontrados alguns pagamentos sem especificação do empenho!\rEntre no módulo "
                                  "contas, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - \"6-Efetuar Rateio dos "
                                  "cheques p/ empenhos\"!"),
                   Icon::Information},
        CasoParada{"PaymentOrderWithoutAllocationAlreadyDone",
                   [](ExportacaoTest &f) {
                       sql(f, "INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG) VALUES (20, 7, 1, 'S', "
                              "'2015-05-05');");
                       // Button 1, "&Já efetuei!", also ends the run, with a warning naming the
                       // order and the entity.
                       f.prompter.escolhas[13] = 1;
                   },
                   13, kAtencao,
                   QStringLiteral("Se o Rateio já foi efetuado. Então verifique um possível problema com a ORDEM DE "
                                  "PAGAMENTO N.7 ENTIDADE:1!"),
                   Icon::Warning},
        CasoParada{"AllocationDiffersFromPaymentsIWillDoIt",
                   [](ExportacaoTest &f) {
                       // Commitment 88 has 30 allocated by payment order 10, but its subcommitment
                       // shows 20 paid, so step 14 finds a mismatch.
                       sql(f, "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, SUBEM) VALUES (4, 88, 1, "
                              "'2015-05-02', 30, 1);\n"
                              "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NEMPG, NUMSUB, ITEM, VALOR, DTLAN, EMPRESA) "
                              "VALUES (1, 10, 4, 88, 1, 1, 30, '2015-05-10', 1);\n"
                              "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, DTPAG, VAPAG) VALUES (4, 1, '2015-05-02', "
                              "30, '2015-05-10', 20);");
                       // Button 0 ends the run with the guidance text. The "already done" test
                       // shows that button 1 goes on.
                       f.prompter.escolhas[14] = 0;
                   },
                   14, QStringLiteral("DIARIO TCE"),
                   QStringLiteral("Foram encontrados alguns Empenhos com problemas no rateio de pagamento!\rEntre no "
                                  "módulo contas, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - \"6-Efetuar "
                                  "Rateio dos cheques p/ empenhos\"!"),
                   Icon::Information},
        CasoParada{"EntityTypeBlank",
                   [](ExportacaoTest &f) { sql(f, "UPDATE TABEMPRESA SET TIPO = ' ' WHERE EMPRESA = 1;"); }, 15,
                   kInterrompido, kTipoNaoDefinido, Icon::Warning, CampoExportacao::Empresa},
        // An entity without a court code takes the unit typed, which no entity carries.
        CasoParada{"NoEntityOfTheUnit",
                   [](ExportacaoTest &f) {
                       // With no court code on entity 1, step 5 does not reject unit 999 as
                       // another entity's unit, so the run reaches step 15.
                       sql(f, "UPDATE TABEMPRESA SET CODAUDESP = NULL WHERE EMPRESA = 1;");
                       f.escolhas.unidade = QStringLiteral("999");
                   },
                   15,
                   kAtencao, QStringLiteral("Nenhuma Entidade Contábil Relacionada com a Unidade Gestora 999!"),
                   Icon::Warning, CampoExportacao::Unidade},
        CasoParada{"EntityWithoutCourtCode",
                   [](ExportacaoTest &f) {
                       // Entity 4 has court code 0, which step 20 treats as not related to SAGRES.
                       sql(f, "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (4, 'CONSORCIO', '2', 0);");
                   },
                   20, kAtencao,
                   QStringLiteral("Existem Entidades sem o Relacionamento com os Códigos do SAGRES \rPara Corrigir Acesse "
                                  "o Menu \"Relacionamento das Tabelas\" item \"Relacionamento das Entidades Contábeis "
                                  "(ORVA - SAGRES)\""),
                   Icon::Warning},
        CasoParada{"AuthoriserOfTheMonthWithoutUnit",
                   [](ExportacaoTest &f) {
                       // An authoriser whose period covers May but has no unit stops the run at
                       // step 21.
                       sql(f, "INSERT INTO TCEPI_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) VALUES (2, 1, NULL, "
                              "'2015-05-01', '2015-12-31');");
                   },
                   21, kAtencao,
                   QStringLiteral("Existem Ordenadores e ou Gestores Com Preenchimento Incorreto!\ras colunas \"COD\" e "
                                  "\"UNIDADE\" devem ficar preenchidas, verifique\rPara Corrigir Acesse o Menu \"Cadastros "
                                  "Auxiliares\" itens:\r     \"Cadastro de Ordenadores de Despesas (por Unidade "
                                  "Orçamentária)\"\r     \"Cadastro de Gestores (por Unidade Orçamentária)\""),
                   Icon::Warning},
        CasoParada{"TwoAuthorisersForAUnit",
                   [](ExportacaoTest &f) {
                       // A second authoriser for unit 0101 whose period covers May, with a
                       // commitment on 2015-05-20 in allocation 1 (unit 0101). Step 22 lists the
                       // unit as "[0101]".
                       sql(f, "INSERT INTO TCEPI_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) VALUES (2, 1, "
                              "'0101', '2015-04-01', '2015-06-30');\n"
                              "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, SUBEM) VALUES (5, 90, 1, "
                              "'2015-05-20', 10, 0);");
                   },
                   22, kAtencao,
                   QStringLiteral("Existem mais de um Ordenador de Despesa para a(s) Unidade(s) listadas abaixo:\r\n\r\n"
                                  "[0101] \r\n\r\nCorrija nesse módulo em \"Cadastro\" >\"Ordenadores por Unidade "
                                  "Orçamentária\"\r\n\r\nOperação será cancelada!"),
                   Icon::Warning},
        CasoParada{"NoMonthlyTrialBalance",
                   [](ExportacaoTest &f) { sql(f, "DELETE FROM CONPLA_TCE_MES WHERE MES = '05';"); }, 25, kAtencao,
                   QStringLiteral("Não foi encontrado o Balancete Mensal para a(s) entidade(s): \r(1)\r\rRecalcule os "
                                  "Balancetes no Diário antes de Gerar o Arquivos para o SAGRES"),
                   Icon::Error}),
    [](const ::testing::TestParamInfo<CasoParada> &p) { return std::string(p.param.nome); });

// A question of the run: its step, its text, and what Yes and No do.
struct CasoPergunta {
    // dados is SQL run once before both answers. lista, when set, is the list that must be printed
    // before the question.
    const char *nome;
    const char *dados;
    int etapa;
    QString pergunta;
    // When false, No ends the run and Yes goes on.
    bool simInterrompe; // Yes ends the run (otherwise No does)
    std::optional<TipoLista> lista;
};

class PerguntaTest : public ExportacaoTest, public ::testing::WithParamInterface<CasoPergunta> {};

TEST_P(PerguntaTest, OneAnswerEndsTheRunAndTheOtherGoesOn)
{
    const CasoPergunta &caso = GetParam();
    // The data goes in once, so the second run sees the same problem as the first.
    db.run(QString::fromUtf8(caso.dados));
    for (const bool sim : {true, false}) {
        SCOPED_TRACE(sim ? "Yes" : "No");
        // Only the messages and the printed lists are reset. Status, steps and files carry over
        // from the Yes run to the No run.
        prompter.mensagens.clear();
        impressora.listas.clear();
        // Only this step's question is answered. Any other question in the run fails the test.
        prompter.respostas[caso.etapa] = sim;
        const ResultadoExportacao r = executa();

        // Takes the first question recorded in this run, which should be the case's own question.
        const auto pergunta = std::find_if(prompter.mensagens.begin(), prompter.mensagens.end(),
                                           [](const Mensagem &m) { return m.tipo == Mensagem::Tipo::Pergunta; });
        ASSERT_NE(pergunta, prompter.mensagens.end());
        EXPECT_EQ(pergunta->texto, caso.pergunta);
        EXPECT_EQ(pergunta->etapa, caso.etapa);
        // The answer that ends the run must leave the question as the last message, with nothing
        // shown after it.
        if (sim == caso.simInterrompe) {
            EXPECT_EQ(r.fim, FimExportacao::Interrompida);
            EXPECT_EQ(r.etapa, caso.etapa);
            EXPECT_EQ(prompter.mensagens.back().texto, caso.pergunta) << "nothing follows the answer that ends the run";
        } else {
            EXPECT_EQ(r.fim, FimExportacao::Sucesso) << prompter.textos().join(QStringLiteral("\n---\n")).toStdString();
            // Going on must reach the end and write file 2.
            EXPECT_TRUE(QFile::exists(arquivo(QStringLiteral("UnidadeOrcamentaria.txt"))));
        }
        if (caso.lista) {
            // The list is printed on both answers, once per run, since the lists are cleared
            // before each one.
            ASSERT_EQ(impressora.listas.size(), 1u) << "the list is printed before the question";
            EXPECT_EQ(impressora.listas[0].tipo, *caso.lista);
            EXPECT_FALSE(impressora.listas[0].linhas.empty());
            EXPECT_EQ(impressora.listas[0].cabecalho.cliente, QStringLiteral("PREFEITURA DE TESTE"));
        }
    }
}

// Steps 11, 17, 23 and 26 stop on Yes and print their list. Steps 18 and 19 ask whether to go on,
// so No stops. The cheque case has two cheques, 123 and 124, on one order and installment.
INSTANTIATE_TEST_SUITE_P(
    Verificacoes, PerguntaTest,
    ::testing::Values(
        CasoPergunta{"CarriedOverWithUnknownUnit",
                     "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODLO_ANT, SUBEM) VALUES (1, 77, 1, "
                     "'2014-10-10', 100, '9999', 0);",
                     11,
                     QStringLiteral("Foi Encontrado Problemas nos Códigos de Unidades Orçamentárias!, Deseja Interromper "
                                    "a Exportação?"),
                     true, TipoLista::Problemas},
        CasoPergunta{"OrderPaidWithTwoCheques",
                     "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('01', '001', 'PROPRIOS');\n"
                     "INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'FORNECEDOR');\n"
                     "INSERT INTO DESCON (CONTA, EMPRESA) VALUES ('C1', 1);\n"
                     "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM) VALUES (2, 5, 1, 1, "
                     "'2015-05-02', 50, 1);\n"
                     "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, DTPAG, VAPAG) VALUES (2, 1, '2015-05-02', 50, "
                     "'2015-05-10', 50);\n"
                     "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NEMPG, NUMSUB, CONTA, CHEQN, ITEM, VALOR, DTLAN, "
                     "EMPRESA) VALUES (1, 10, 2, 5, 1, 'C1', '123', 1, 25, '2015-05-10', 1);\n"
                     "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NEMPG, NUMSUB, CONTA, CHEQN, ITEM, VALOR, DTLAN, "
                     "EMPRESA) VALUES (2, 10, 2, 5, 1, 'C1', '124', 1, 25, '2015-05-10', 1);",
                     17, QStringLiteral("Deseja interromper a exportação dos Arquivos ?"), true, TipoLista::Cheques},
        CasoPergunta{"NoRoutineEntries", "DELETE FROM CONDIA_TCE WHERE IE <= 4;", 18,
                     QStringLiteral("Não Encontrados os lançamentos iniciais/mensais do Diário,\r\né Importante efetuar os "
                                    "lançamentos iniciais/mensais antes de gerar os Arquivos!\r\n\r\nMesmo assim Deseja "
                                    "Continuar ?"),
                     false, std::nullopt},
        CasoPergunta{"JournalBehindTheMonth", "UPDATE CONDIA_TCE SET DATAE = '2015-04-30' WHERE IE = 5;", 19,
                     QStringLiteral("A data final informada para geração dos arquivos é maior que a ultima data encontrada "
                                    "nos\rlançamentos do Diário [ORVA], esses arquivos só poderão ser gerados no período "
                                    "informado após\refetuar os lançamentos de rotina para o mesmo período!\r\n\r\nMesmo "
                                    "assim Deseja Continuar ?"),
                     false, std::nullopt},
        CasoPergunta{"CarriedOverDatedInTheExercise",
                     "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (2, 1, '0101', 'N', '321101');\n"
                     "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, SUBEM) VALUES (3, 12, 2, '2015-03-01', 10, 0);",
                     23,
                     QStringLiteral("Foi Encontrado Problemas nos Restos à Pagar!, Deseja Interromper a Exportação?"), true,
                     TipoLista::RestosExercicio},
        CasoPergunta{"DuplicateBankAccounts",
                     "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, BALCO_TCE, EMPRESA) VALUES ('12-3', '001', '1234', "
                     "'111110200', 1);\n"
                     "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, BALCO_TCE, EMPRESA) VALUES ('123', '104', '0001', "
                     "'111110200', 3);",
                     26, QStringLiteral("Deseja interromper a exportação dos Arquivos ?"), true, TipoLista::ContasDuplicadas}),
    [](const ::testing::TestParamInfo<CasoPergunta> &p) { return std::string(p.param.nome); });

// January starts on the 2nd in DtIni but on the 1st in inicio, and the SQL date text follows
// inicio. Its chINICIAL and chElenco flags are the reverse of February's. February 2016 ends on
// the 29th. Reference 13 is 31 December alone, and 14 is rejected with invalid_argument.
TEST_F(ExportacaoTest, PeriodTableWithJanuarysTwoStarts)
{
    const PeriodoReferencia jan = periodoDaReferencia(1, 2015);
    EXPECT_EQ(jan.DtIni, QDate(2015, 1, 2));
    EXPECT_EQ(jan.inicio, QDate(2015, 1, 1));
    EXPECT_EQ(jan.sDtIni, QStringLiteral("'01.01.2015'"));
    EXPECT_EQ(jan.sDtFim, QStringLiteral("'31.01.2015'"));
    EXPECT_FALSE(jan.chINICIAL);
    EXPECT_TRUE(jan.chElenco);

    const PeriodoReferencia fev = periodoDaReferencia(2, 2016);
    EXPECT_EQ(fev.DtIni, QDate(2016, 2, 1));
    EXPECT_EQ(fev.DtFim, QDate(2016, 2, 29));
    EXPECT_EQ(fev.sDtFim, QStringLiteral("'29.02.2016'"));
    EXPECT_TRUE(fev.chINICIAL);
    EXPECT_FALSE(fev.chElenco);

    const PeriodoReferencia anual = periodoDaReferencia(13, 2015);
    EXPECT_EQ(anual.DtIni, QDate(2015, 12, 31));
    EXPECT_EQ(anual.DtFim, QDate(2015, 12, 31));
    EXPECT_EQ(anual.sDtIni, QStringLiteral("'31.12.2015'"));
    EXPECT_TRUE(anual.chINICIAL);

    EXPECT_THROW(periodoDaReferencia(14, 2015), std::invalid_argument);
    EXPECT_EQ(textoDaReferencia(3), QStringLiteral("03 - Março"));
    EXPECT_EQ(textoDaReferencia(13), QStringLiteral("13 - Final Anual"));
}

TEST(ExportacaoSequencia, FilesOfEachReference)
{
    // A month's sequence has 44 numbers from 1 to 46, skipping 9 and 10. Reference 13 has only 45
    // to 50.
    const QList<int> mensal = sequenciaDeArquivos(5);
    EXPECT_EQ(mensal.size(), 44);
    EXPECT_EQ(mensal.mid(0, 9), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 11}))
        << "9 and 10 are not files; 11 follows 8";
    EXPECT_EQ(mensal.last(), 46);
    EXPECT_EQ(sequenciaDeArquivos(13), (QList<int>{45, 46, 47, 48, 49, 50}));
    // The overall bar's maximum for reference 12 is 41, the same maximum May's bar shows at the
    // end of a run. For reference 13 it is 2.
    EXPECT_EQ(maximoProgressoGeral(12), 41);
    EXPECT_EQ(maximoProgressoGeral(13), 2);
}

TEST(ExportacaoDigitos, OnlyDigitsReachSql)
{
    const struct {
        const char *texto;
        std::optional<int> numero;
    } casos[] = {{"12", 12},           {" 0123 ", 123},   {"", std::nullopt},        {"1 OR 1=1", std::nullopt},
                 {"-1", std::nullopt}, {"1.5", std::nullopt}, {"99999999999", std::nullopt}, {"2147483647", 2147483647}};
    for (const auto &c : casos)
        EXPECT_EQ(numeroDigitado(QString::fromUtf8(c.texto)), c.numero) << c.texto;
}

TEST_F(ExportacaoTest, WritesTheFilesWithTheEntityFilterAndLocksTheJournal)
{
    // The main successful run: the prefix, the filter, the two files, the status and the log, the
    // remembered folder and unit, and the journal lock at May's end.
    const ResultadoExportacao r = executa();

    ASSERT_EQ(r.fim, FimExportacao::Sucesso) << prompter.textos().join(QStringLiteral("\n---\n")).toStdString();
    ASSERT_TRUE(r.estado);
    EXPECT_EQ(r.estado->PREFIXO, QStringLiteral("000123052015"));
    // Entity 1 is the city hall of unit 123. The filter takes the entities of the unit, 1 and 3,
    // plus rows with no entity.
    EXPECT_EQ(r.estado->FILTRO_EMPRESA(), QStringLiteral(" AND (TABEMPRESA.EMPRESA IN (1,3) OR TABEMPRESA.EMPRESA IS NULL) "))
        << "a city hall exports every entity of its unit";
    EXPECT_EQ(r.estado->TipoNEMPG, QStringLiteral("P"));
    // Entities 1 and 3 share unit 123.
    EXPECT_EQ(conteudo(arquivo(QStringLiteral("UnidadeOrcamentaria.txt"))),
              QByteArray("000000" "0000000001" "PREFEITURA                                        " "000123" "000000"
                         "\r\n"
                         "000000" "0000000003" "FUNDO                                             " "000123" "000000"
                         "\r\n"));
    // Each file line is fixed width: six zeros, the entity in ten digits, the name padded with
    // spaces, the unit in six digits, six zeros and CRLF. File 3 had no rows, yet its file exists.
    EXPECT_EQ(conteudo(arquivo(QStringLiteral("Programas.txt"))), QByteArray()) << "an empty file is still written";

    // One status line per file written, in file order. Code "1" marks a file written without
    // errors.
    ASSERT_EQ(status.quantidade(), 2);
    EXPECT_EQ(status.linha(0).codigo, QStringLiteral("1"));
    EXPECT_EQ(status.linha(1).codigo, QStringLiteral("3"));
    // 44 files in May's sequence, minus files 2 and 3, leaves 42 without a writer. The observer
    // heard of the same numbers in the same order.
    EXPECT_EQ(r.semEscritor.size(), 42) << "every other file of the sequence has no writer yet";
    EXPECT_EQ(prompter.semEscritor, r.semEscritor);
    EXPECT_FALSE(r.semEscritor.contains(2));

    // The error log is created when writing starts, even with no errors, and inicioEscrita is
    // called exactly once.
    EXPECT_TRUE(QFile::exists(log.arquivo())) << "LOG_ERROS.XML recreated at the start of writing";
    EXPECT_EQ(prompter.iniciosEscrita, 1);
    EXPECT_EQ(progresso.geral.back(), (std::pair<int, int>{0, 41})) << "the bars back to rest at the end";

    // Step 9: the folder and unit remembered.
    const tcepe::config::IniFile parametros = configuracao.tcepeParam();
    // The folder and the unit are stored in the parameter file under the section and keys read
    // here.
    EXPECT_EQ(parametros.read(QStringLiteral("VUZUD_2014"), QStringLiteral("CAMINHO")), escolhas.pasta);
    EXPECT_EQ(parametros.read(QStringLiteral("VUZUD_2014"), QStringLiteral("UNIDADE")), QStringLiteral("123"));

    // The last two messages are the success message and the lock message. The lock date is the
    // last day of the reference month, 31/05/2015.
    const QStringList fim = prompter.textos().mid(prompter.textos().size() - 2);
    EXPECT_EQ(fim, (QStringList{kSucesso, QStringLiteral("Trava Diário adiciona com sucesso! Data('31/05/2015').")}));
    EXPECT_EQ(prompter.procura(kSucesso)->titulo, QStringLiteral("Resultado..."));
    EXPECT_EQ(valor(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1")).toDate(), QDate(2015, 5, 31));
    // Entity 3 was exported too, but only the chosen entity 1 gets a lock.
    EXPECT_TRUE(valor(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 3")).isNull())
        << "only the chosen entity's journal";
    EXPECT_EQ(r.travaDiario, QDate(2015, 5, 31));
}

TEST_F(ExportacaoTest, AnEntityOfAnotherTypeExportsOnlyItselfWhateverTheBoxSays)
{
    // Entity 2 is not a city hall, so its filter holds only itself, with no branch for rows
    // without an entity, whatever rzChEmpresa says.
    escolhas.empresa = QStringLiteral("2");
    escolhas.unidade = QStringLiteral("456");
    escolhas.rzChEmpresa = false;
    const ResultadoExportacao r = executa();
    ASSERT_EQ(r.fim, FimExportacao::Sucesso);
    EXPECT_EQ(r.estado->FILTRO_EMPRESA(), QStringLiteral(" AND (TABEMPRESA.EMPRESA IN (2)) "));
    EXPECT_EQ(r.estado->FILTRO_EMPRESA_IN(), QStringLiteral("(2)"));
    // para puts the given table alias before EMPRESA, so "D" gives " AND (D.EMPRESA IN (2)) ".
    EXPECT_EQ(r.estado->filtro.para(QStringLiteral("D")), QStringLiteral(" AND (D.EMPRESA IN (2)) "));

    escolhas.empresa = QStringLiteral("1");
    escolhas.unidade = QStringLiteral("123");
    // For the city hall, rzChEmpresa narrows the filter to entity 1 and drops entity 3 and the
    // rows without an entity.
    escolhas.rzChEmpresa = true;
    const ResultadoExportacao s = executa();
    ASSERT_EQ(s.fim, FimExportacao::Sucesso);
    EXPECT_EQ(s.estado->FILTRO_EMPRESA(), QStringLiteral(" AND (TABEMPRESA.EMPRESA IN (1)) "))
        << "\"Exportar Somente Dados da Prefeitura\"";
}

TEST_F(ExportacaoTest, DataErrorsEndWithTheErrorMessageAndNoLock)
{
    // Entity 3, written second in file 2, is named "COM ERRO", so the writer records one error.
    db.run(QStringLiteral("UPDATE TABEMPRESA SET NOME = 'COM ERRO' WHERE EMPRESA = 3;"));
    const ResultadoExportacao r = executa();
    EXPECT_EQ(r.fim, FimExportacao::ComErros);
    const Mensagem &ultima = prompter.mensagens.back();
    EXPECT_EQ(ultima.texto, QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"));
    EXPECT_EQ(ultima.titulo, QStringLiteral("Resultado..."));
    EXPECT_EQ(ultima.icone, Icon::Warning);
    EXPECT_EQ(log.quantidade(), 1);
    // The first status line, file 2's, shows code "0" because one of its rows had an error, and no
    // lock is set.
    EXPECT_EQ(status.linha(0).codigo, QStringLiteral("0"));
    EXPECT_TRUE(valor(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1")).isNull());
}

TEST_F(ExportacaoTest, NothingFoundSaysSoAndLocksNothing)
{
    // While this registration lives, file 2 uses the empty writer in place of the fixture's. With
    // both files empty, the run reports NadaExportado, titled "Resultado" without the dots.
    RegistroTemporario semLinhas{2, [](const EstadoExecucao &e) { return std::make_unique<EscritorVazio>(e); }};
    const ResultadoExportacao r = executa();
    EXPECT_EQ(r.fim, FimExportacao::NadaExportado);
    const Mensagem &ultima = prompter.mensagens.back();
    EXPECT_EQ(ultima.texto, QStringLiteral("Nenhum Arquivo para Ser Exportado!"));
    EXPECT_EQ(ultima.titulo, QStringLiteral("Resultado"));
    EXPECT_EQ(ultima.icone, Icon::Warning);
    EXPECT_TRUE(valor(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1")).isNull());
}

TEST_F(ExportacaoTest, JournalLockIsNeverMovedBack)
{
    // Lock before the run, lock after it, and whether the lock message is shown. An equal date is
    // still written and announced, and a later one stays, with the success message last.
    const struct {
        const char *antes;
        QDate depois;
        bool mensagem;
    } casos[] = {{"NULL", QDate(2015, 5, 31), true},
                 {"'2015-04-30'", QDate(2015, 5, 31), true},
                 {"'2015-05-31'", QDate(2015, 5, 31), true},
                 {"'2015-06-30'", QDate(2015, 6, 30), false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.antes);
        // Each case sets the lock before its run, so the cases do not depend on one another.
        db.run(QStringLiteral("UPDATE TABEMPRESA SET TRAVADIARIO = %1 WHERE EMPRESA = 1;").arg(QLatin1String(c.antes)));
        prompter.mensagens.clear();
        const ResultadoExportacao r = executa();
        ASSERT_EQ(r.fim, FimExportacao::Sucesso);
        EXPECT_EQ(valor(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1")).toDate(), c.depois);
        const QString trava = QStringLiteral("Trava Diário adiciona com sucesso! Data('31/05/2015').");
        EXPECT_EQ(prompter.mensagens.back().texto, c.mensagem ? trava : kSucesso);
        // travaDiario is set only when the run wrote the lock.
        EXPECT_EQ(r.travaDiario.has_value(), c.mensagem);
    }
}

TEST_F(ExportacaoTest, AllocationDifferenceAlreadyDoneWarnsAndGoesOn)
{
    // Commitment 88: 30 allocated against 20 paid gives step 14's mismatch. The same 30 is missing
    // from the journal, which brings the expense total warning.
    db.run(QStringLiteral(
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, SUBEM) VALUES (4, 88, 1, '2015-05-02', 30, 1);\n"
        "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NEMPG, NUMSUB, ITEM, VALOR, DTLAN, EMPRESA) VALUES (1, 10, 4, 88, 1, "
        "1, 30, '2015-05-10', 1);\n"
        "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, DTPAG, VAPAG) VALUES (4, 1, '2015-05-02', 30, '2015-05-10', "
        "20);"));
    // "Já efetuei!" goes on with a warning naming the commitment. At step 14 the number shown is
    // NEMPG 88.
    prompter.escolhas[14] = 1;
    const ResultadoExportacao r = executa();
    EXPECT_EQ(r.fim, FimExportacao::Sucesso);
    const Mensagem *aviso =
        prompter.procura(QStringLiteral("Se o Rateio já foi efetuado. Então verifique um possível problema com o empenho "
                                        "N. 88!"));
    ASSERT_NE(aviso, nullptr);
    EXPECT_EQ(aviso->icone, Icon::Warning);
    // The commitment's 30,00 are also missing from the journal: the total warning, and the run goes on.
    const Mensagem *despesa = prompter.procura(
        QStringLiteral("Despesas orçamentárias (OR,GL,ES,AD) lançadas no periodo não estão atualizadas no diário Razão. "
                       "\rEfetue novamente no diário razão os lançamentos de rotina do periodo!\r\r-------------TOTAL "
                       "ORÇAMENTÁRIO DE DESPESAS EMPENHADAS-----------\rMÓDULO CONTAS           = 30,00\rMÓDULO "
                       "DIÁRIO-PCASP = 0,00\r-----------------------------------------------------------------"));
    ASSERT_NE(despesa, nullptr);
    // The expense total warning comes at step 24 and does not end the run.
    EXPECT_EQ(despesa->etapa, 24);

    // The same dialog closed without a button goes on too.
    prompter.mensagens.clear();
    // -1, a dialog closed without a button, also goes on.
    prompter.escolhas[14] = -1;
    EXPECT_EQ(executa().fim, FimExportacao::Sucesso);
}

TEST_F(ExportacaoTest, PaymentOrderDialogClosedGoesOn)
{
    db.run(QStringLiteral(
        "INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG) VALUES (20, 7, 1, 'S', '2015-05-05');"));
    // The order dialog closed without a button lets the run go on.
    prompter.escolhas[13] = -1;
    const ResultadoExportacao r = executa();
    EXPECT_EQ(r.fim, FimExportacao::Sucesso);
    // With no other problem in the base, the payment order choice is the first dialog of the run.
    const Mensagem &dialogo = prompter.mensagens.front();
    EXPECT_EQ(dialogo.tipo, Mensagem::Tipo::Escolha);
    EXPECT_EQ(dialogo.botoes, (QStringList{QStringLiteral("&Vou efetuar!"), QStringLiteral("&Já efetuei!")}));
}

TEST_F(ExportacaoTest, RevenueTotalAgainstTheJournalWarnsWithBrazilianFormat)
{
    // Revenue of 1234567.5 in May against a credit of 1000 in the journal. The warning prints both
    // with "." for thousands and "," for cents: 1.234.567,50 and 1.000,00.
    db.run(QStringLiteral(
        "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (1, 1, '1112', 'N');\n"
        "INSERT INTO RECEIT (PKREC, FICHA, VAREC, DTLAN) VALUES (1, 1, 1234567.5, '2015-05-04');\n"
        "INSERT INTO CONDIA_TCE (SEQ_SAGRES, UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (10, 1, '621200', '2015-05-04', 5, "
        "0, 1000);\n"));
    EXPECT_EQ(executa().fim, FimExportacao::Sucesso);
    const Mensagem *receita = prompter.procura(
        QStringLiteral("Receitas orçamentárias lançadas no periodo não estão atualizadas no diário Razão.\rEfetue "
                       "novamente no diário razão os lançamentos de rotina do periodo! \r\r----------------TOTAL "
                       "ORÇAMENTÁRIO DE RECEITAS---------------\rMÓDULO CONTAS           = 1.234.567,50\rMÓDULO "
                       "DIÁRIO-PCASP = 1.000,00\r-------------------------------------------------------------"));
    ASSERT_NE(receita, nullptr);
    EXPECT_EQ(receita->titulo, kAtencao);
}

TEST_F(ExportacaoTest, JanuaryResetsTheReferenceOfSendingAndShowsTheCashAccountPicture)
{
    // Dates before and in January, and a NULL, in the five tables whose insertion date January
    // resets.
    db.run(QStringLiteral(
        "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, DT_INSERIR) VALUES (1, 1, '1112', 'N', '2014-07-01');\n"
        "INSERT INTO DESCON (CONTA, EMPRESA, DT_INSERIR) VALUES ('C1', 1, NULL);\n"
        "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, DT_INSERIR) VALUES ('01', '001', '2015-03-01');\n"
        "INSERT INTO CONPLA_ORVA (BALCO, EMPRESA, DT_INSERIR) VALUES ('111', 1, '2015-02-01');\n"));
    const char *tabelas[] = {"DESDIS", "RECDIS", "DESCON", "VINCODIGO", "CONPLA_ORVA"};

    // Another month leaves them as they are.
    ASSERT_EQ(executa().fim, FimExportacao::Sucesso);
    EXPECT_EQ(valor(QStringLiteral("SELECT DT_INSERIR FROM DESDIS")).toDate(), QDate(2015, 5, 3));
    EXPECT_TRUE(valor(QStringLiteral("SELECT DT_INSERIR FROM DESCON")).isNull());
    EXPECT_EQ(prompter.figuras, 0);

    // January with its own flags, as periodoDaReferencia(1) gives them.
    escolhas.referencia = 1;
    escolhas.chINICIAL = false;
    escolhas.chElenco = true;
    prompter.mensagens.clear();
    const ResultadoExportacao r = executa();
    ASSERT_EQ(r.fim, FimExportacao::Sucesso) << prompter.textos().join(QStringLiteral("\n---\n")).toStdString();
    // MIN, MAX and COUNT joined into one string: "2015-01-01 2015-01-01 1" means the single row of
    // each table, the NULL included, now has 1 January.
    for (const char *t : tabelas)
        EXPECT_EQ(valor(QStringLiteral("SELECT MIN(DT_INSERIR) || ' ' || MAX(DT_INSERIR) || ' ' || COUNT(*) FROM %1")
                            .arg(QLatin1String(t)))
                      .toString(),
                  QStringLiteral("2015-01-01 2015-01-01 1"))
            << t;
    EXPECT_EQ(r.estado->PREFIXO, QStringLiteral("000123012015"));
    EXPECT_EQ(r.estado->periodo.DtIni, QDate(2015, 1, 2));
    // January does not filter by insertion date.
    EXPECT_FALSE(r.estado->filtraInsercao());
    // May's lock from the first run stays, because January's end is earlier and a lock is never
    // moved back.
    EXPECT_EQ(valor(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1")).toDate(), QDate(2015, 5, 31))
        << "May's lock stays: January never moves it back";
    // The last message is the reminder about the cash account, and the picture is shown once after
    // it.
    const Mensagem &instrucoes = prompter.mensagens.back();
    EXPECT_EQ(instrucoes.titulo, QStringLiteral("Instruções"));
    EXPECT_EQ(instrucoes.texto,
              QStringLiteral("Não Esqueça de Relacionar a Conta Caixa no Sagres \r\ncomo Mostra a Figura a Seguir!"));
    EXPECT_EQ(prompter.figuras, 1) << "the picture after the message";
}

TEST_F(ExportacaoTest, AnnualClosingWritesOnlyItsFiles)
{
    // Closing entries on 31 December with IE 33 and 4, and a trial balance for month '13', let the
    // annual reference pass steps 7 and 25.
    db.run(QStringLiteral(
        "INSERT INTO CONDIA_TCE (SEQ_SAGRES, UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (20, 1, '111', '2015-12-31', 33, 0, "
        "0);\n"
        "INSERT INTO CONDIA_TCE (SEQ_SAGRES, UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (21, 1, '111', '2015-12-31', 4, 0, "
        "0);\n"
        "INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, SALDO_FINAL) VALUES ('13', 1, '111', 0);\n"));
    escolhas.referencia = 13;
    const ResultadoExportacao r = executa();
    EXPECT_EQ(r.fim, FimExportacao::NadaExportado) << prompter.textos().join(QStringLiteral("\n---\n")).toStdString();
    // Every file of reference 13, 45 to 50, has no writer, so nothing is written and the run ends
    // with NadaExportado.
    EXPECT_EQ(r.semEscritor, (QList<int>{45, 46, 47, 48, 49, 50}));
    EXPECT_EQ(r.estado->PREFIXO, QStringLiteral("000123132015"));
    EXPECT_TRUE(arquivosExportados().isEmpty()) << "files 2 and 3 are not files of reference 13";
}

TEST_F(ExportacaoTest, CancelBetweenTwoFilesCompletesTheCurrentOneAndWritesNoMore)
{
    // "Cancelar" clicked while file 2 is written: honoured when file 2 is whole.
    RegistroTemporario cancela{2, [this](const EstadoExecucao &e) { return std::make_unique<EscritorQueCancela>(e, progresso); }};
    const ResultadoExportacao r = executa();

    // The cancel message is titled "Gerando Arquivo" with an error icon.
    EXPECT_EQ(r.fim, FimExportacao::Cancelada);
    const Mensagem &ultima = prompter.mensagens.back();
    EXPECT_EQ(ultima.texto, QStringLiteral("Operação Cancelada pelo Usuário!"));
    EXPECT_EQ(ultima.titulo, QStringLiteral("Gerando Arquivo"));
    EXPECT_EQ(ultima.icone, Icon::Error);
    // File 2 is finished and has its status line. File 3 never starts.
    ASSERT_EQ(status.quantidade(), 1) << "file 3 is not written";
    EXPECT_EQ(status.linha(0).codigo, QStringLiteral("1")) << "file 2 is whole and has its status";
    // Although file 2 was whole, nothing of it reaches the folder, and the journal is not locked.
    EXPECT_TRUE(arquivosExportados().isEmpty())
        << "a cancelled run leaves the folder as it was: part of a set never replaces one";
    EXPECT_TRUE(valor(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1")).isNull());
}

TEST_F(ExportacaoTest, CancelWhileTheRunPreparesStopsBeforeAnyFile)
{
    // The cancel flag goes up at step 32, while the run prepares and before any file, so the
    // message is the short one titled "Atenção".
    prompter.aoProcessarEventos = [this] {
        if (prompter.etapaAtual() == 32)
            progresso.cancelar = true;
    };
    const ResultadoExportacao r = executa();
    EXPECT_EQ(r.fim, FimExportacao::Cancelada);
    EXPECT_EQ(prompter.mensagens.back().texto, QStringLiteral("Operação Cancelada!!"));
    EXPECT_EQ(prompter.mensagens.back().titulo, kAtencao);
    EXPECT_TRUE(arquivosExportados().isEmpty());
}

TEST_F(ExportacaoTest, CancelDuringTheChecksStopsBeforeTheNextCheck)
{
    // The flag goes up during step 18's event processing. Step 18 was announced, but its check
    // does not run and no later step is announced.
    prompter.aoProcessarEventos = [this] {
        if (prompter.etapaAtual() == 18)
            progresso.cancelar = true;
    };
    const ResultadoExportacao r = executa();
    EXPECT_EQ(r.fim, FimExportacao::Cancelada);
    EXPECT_EQ(r.etapa, 18);
    EXPECT_EQ(prompter.etapas.back(), 18) << "check 18 and later never ran";
    EXPECT_EQ(prompter.mensagens.back().texto, QStringLiteral("Operação Cancelada!!"));
    EXPECT_EQ(prompter.mensagens.back().titulo, kAtencao);
    EXPECT_TRUE(progresso.rotulos.contains(QStringLiteral("Verificando os lançamentos de rotina do diário...")));
    ASSERT_GE(progresso.geral.size(), 2u);
    // The second overall value, (1, 24), shows that during a month's checks the bar counts to 24.
    // At the end it is back at 0.
    EXPECT_EQ(progresso.geral[1], (std::pair<int, int>{1, 24})) << "the run's bar counts the checks of a month";
    EXPECT_EQ(progresso.geral.back().first, 0) << "and is back at rest";
    EXPECT_TRUE(arquivosExportados().isEmpty());
}

TEST_F(ExportacaoTest, SecondRunWithTheSameChoicesWritesTheSameFiles)
{
    // A second run with the same choices writes the same bytes and the same file names.
    ASSERT_EQ(executa().fim, FimExportacao::Sucesso);
    const QByteArray primeiro = conteudo(arquivo(QStringLiteral("UnidadeOrcamentaria.txt")));
    const QStringList arquivos = arquivosExportados();

    prompter.mensagens.clear();
    ASSERT_EQ(executa().fim, FimExportacao::Sucesso);
    EXPECT_EQ(conteudo(arquivo(QStringLiteral("UnidadeOrcamentaria.txt"))), primeiro);
    EXPECT_EQ(arquivosExportados(), arquivos);
    // The status list is emptied at the start of each run, so it holds 2 lines and not 4.
    EXPECT_EQ(status.quantidade(), 2) << "the status list starts again";
}

TEST_F(ExportacaoTest, BlankTypeStopsInsteadOfKeepingTheLastRunsFilter)
{
    ASSERT_EQ(executa().fim, FimExportacao::Sucesso);
    const QByteArray antes = conteudo(arquivo(QStringLiteral("UnidadeOrcamentaria.txt")));

    // Entity 3 with a NULL type stops the run at step 15, instead of reusing the filter of the run
    // before.
    db.run(QStringLiteral("UPDATE TABEMPRESA SET TIPO = NULL WHERE EMPRESA = 3;"));
    escolhas.empresa = QStringLiteral("3");
    prompter.mensagens.clear();
    const ResultadoExportacao r = executa();
    EXPECT_EQ(r.fim, FimExportacao::Interrompida);
    EXPECT_EQ(r.etapa, 15);
    EXPECT_EQ(prompter.mensagens.back().texto, kTipoNaoDefinido);
    // The files of the first run stay as they were, since no writing started.
    EXPECT_EQ(conteudo(arquivo(QStringLiteral("UnidadeOrcamentaria.txt"))), antes) << "nothing rewritten";
}

TEST_F(ExportacaoTest, VerificationButtonListsOrSaysThereIsNothing)
{
    tcepe::db::Connection &c = db.connection();
    // The check behind the button, for exercise 2015. With no problem it prints nothing and shows
    // one message.
    verificaUnidadeOrcamentaria(c, 2015, prompter, impressora);
    EXPECT_TRUE(impressora.listas.empty()) << "no preview when there is nothing";
    ASSERT_EQ(prompter.mensagens.size(), 1u);
    EXPECT_EQ(prompter.mensagens[0].texto,
              QStringLiteral("Nenhuma Inconsistência Referente as Unidades Orçamentárias Encontrada!"));

    // Commitment 77 from 2014 has unit 9999, which is unknown. Commitment 78 from 2014 has the
    // known unit 0101, and 79 is dated 2015. Only 77 is listed.
    db.run(QStringLiteral(
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODLO_ANT, SUBEM) VALUES (1, 77, 1, '2014-10-10', 100, "
        "'9999', 0);\n"
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODLO_ANT, SUBEM) VALUES (2, 78, 1, '2014-11-10', 100, "
        "'0101', 0);\n"
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODLO_ANT, SUBEM) VALUES (3, 79, 1, '2015-02-10', 100, "
        "'9999', 0);\n"));
    verificaUnidadeOrcamentaria(c, 2015, prompter, impressora);
    ASSERT_EQ(impressora.listas.size(), 1u);
    const ListaVerificacao &lista = impressora.listas[0];
    ASSERT_EQ(lista.linhas.size(), 1u) << "a known unit, or a commitment of this year, is no problem";
    EXPECT_EQ(lista.linhas[0]["CHAVE"].toString(), QStringLiteral("77"));
    EXPECT_EQ(lista.linhas[0]["VALOR"].toString(), QStringLiteral("9999"));
    EXPECT_EQ(lista.linhas[0]["ERRO"].toString(),
              QStringLiteral("CÓDIGO DA UNIDADE ORÇAMENTÁRIA INEXISTENTE NO EXERCÍCIO ATUAL"));
    // The list carries the heading of the run, with exercise 2015 and the entity's CNPJ.
    EXPECT_EQ(lista.cabecalho.exercicio, QStringLiteral("2015"));
    EXPECT_EQ(lista.cabecalho.cnpj, QStringLiteral("12.345.678/0001-90"));
}

TEST_F(ExportacaoTest, DuplicateAccountsListEveryAccountOfARepeatedKey)
{
    // '12-3' of entity 1 and '123' of entity 3 share the key 000000000123, as the result shows,
    // and so form the one duplicate group. '1.23' is on ledger 111110100, '1-23' belongs to entity
    // 2, outside the filter, and '55-X' has no pair.
    db.run(QStringLiteral(
        "INSERT INTO DESCON (CONTA, BANCO, BALCO_TCE, EMPRESA, RECUR) VALUES ('12-3', '001', '111110200', 1, 'MOVIMENTO');\n"
        "INSERT INTO DESCON (CONTA, BANCO, BALCO_TCE, EMPRESA, RECUR) VALUES ('123', '104', '111110200', 3, 'FUNDO');\n"
        "INSERT INTO DESCON (CONTA, BANCO, BALCO_TCE, EMPRESA, RECUR) VALUES ('55-X', '001', '111110200', 1, 'OUTRA');\n"
        "INSERT INTO DESCON (CONTA, BANCO, BALCO_TCE, EMPRESA, RECUR) VALUES ('1.23', '001', '111110100', 1, 'CAIXA');\n"
        "INSERT INTO DESCON (CONTA, BANCO, BALCO_TCE, EMPRESA, RECUR) VALUES ('1-23', '001', '111110200', 2, 'CAMARA');\n"));
    // The filter as a city hall's run builds it: entities 1 and 3, plus accounts without an
    // entity.
    FiltroEmpresa filtro;
    filtro.empresas = {1, 3};
    filtro.incluiSemEmpresa = true;
    const tcepe::db::Rows r = contasDuplicadas(db.connection(), filtro);
    ASSERT_EQ(r.size(), 2u) << "the cash account and another unit's entity are left out";
    EXPECT_EQ(r[0]["SAGRES"].toString(), QStringLiteral("000000000123"));
    EXPECT_EQ(r[0]["CONTA"].toString(), QStringLiteral("12-3"));
    EXPECT_EQ(r[1]["CONTA"].toString(), QStringLiteral("123"));
    // Negative cents keep their sign: -5 gives "-0,05", and 100000 centavos gives "1.000,00".
    EXPECT_EQ(formataTotal(tcepe::Decimal::fromCentavos(-5)), QStringLiteral("-0,05"));
    EXPECT_EQ(formataTotal(tcepe::Decimal::fromCentavos(100000)), QStringLiteral("1.000,00"));
}

// ---- Reliability of a run: one snapshot, whole sets of files, bounded waits -----------------

// Files 2 and 3 over the budget units; file 2's hook runs before its rows are read.
class EscritorUnidades : public Escritor {
public:
    // The hook, when given, runs each time the rows are read.
    EscritorUnidades(const EstadoExecucao &e, int numero, std::function<void()> antes = {})
        : Escritor(e), numero_(numero), antes_(std::move(antes)) {}
    int numero() const override { return numero_; }
    Consulta consulta() const override { return {QStringLiteral("SELECT CODLO, NOME FROM TABUNIDADE ORDER BY 1"), {}}; }
    // The hook runs before the rows are read, so a change it makes falls after the run has started
    // and before file 2's rows.
    tcepe::db::Rows linhas(ContextoEscrita &contexto) override
    {
        if (antes_)
            antes_();
        return Escritor::linhas(contexto);
    }
    QList<Campo> campos(const tcepe::db::Row &l) const override
    {
        // File 2 writes "0" as its third field and file 3 writes "OBJETIVO", so the two files
        // differ in content while reading the same table.
        if (numero_ == 2)
            return {l["CODLO"], l["NOME"], QStringLiteral("0")};
        return {l["CODLO"], l["NOME"], QStringLiteral("OBJETIVO")};
    }

private:
    int numero_;
    std::function<void()> antes_;
};

// Another user posts while the run writes: the run's files still describe one moment.
TEST_F(ExportacaoTest, EveryFileOfARunReadsTheSameSnapshot)
{
    // A second connection to the same database file acts as another user.
    tcepe::db::Connection outroUsuario = tcepe::db::Connection::open(db.path());
    RegistroTemporario dois{2, [&](const EstadoExecucao &e) {
                                return std::make_unique<EscritorUnidades>(e, 2, [&] {
                                    // Inserted and committed during file 2. The table had one row
                                    // before.
                                    outroUsuario.execute(QStringLiteral(
                                        "INSERT INTO TABUNIDADE (CODLO, NOME) VALUES ('0202', 'OBRAS')"));
                                });
                            }};
    RegistroTemporario tres{3, [](const EstadoExecucao &e) { return std::make_unique<EscritorUnidades>(e, 3); }};
    const ResultadoExportacao r = executa();
    ASSERT_EQ(r.fim, FimExportacao::Sucesso) << prompter.textos().join(QStringLiteral("\n---\n")).toStdString();
    // The other user's row was saved, yet each file has one CRLF, so it holds only the row that
    // existed before.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TABUNIDADE")).intOr(), 2) << "the other user's row is saved";
    EXPECT_EQ(conteudo(arquivo(QStringLiteral("UnidadeOrcamentaria.txt"))).count("\r\n"), 1);
    EXPECT_EQ(conteudo(arquivo(QStringLiteral("Programas.txt"))).count("\r\n"), 1)
        << "file 3 is read in the run's snapshot, taken before the other user's row";
}

// The remittance folder holds one run's files: a run that ends well replaces the earlier set
// whole (what it did not write goes); a failed or cancelled one leaves it as it was.
TEST_F(ExportacaoTest, TheFolderHoldsTheFilesOfOneRunOnly)
{
    // ficam lists the names expected, by name order, after the prefix.
    struct Caso {
        const char *nome;
        bool falha;
        QStringList ficam; // files of the prefix in the folder afterwards
    };
    struct Quebra : EscritorVazio {
        using EscritorVazio::EscritorVazio;
        // File 3 fails while reading its rows, after file 2 was written.
        tcepe::db::Rows linhas(ContextoEscrita &) override { throw std::runtime_error("falha no arquivo 3"); }
    };
    const QString unidade = QStringLiteral("UnidadeOrcamentaria.txt");
    const QString programas = QStringLiteral("Programas.txt");
    const QString empenhos = QStringLiteral("Empenhos.txt");
    // Each case starts from a folder holding three earlier files. A successful run leaves only its
    // own two, so Empenhos.txt goes. A failure or a cancel leaves all three.
    const Caso casos[] = {
        {"sucesso", false, {programas, unidade}},
        {"falha no meio", true, {empenhos, programas, unidade}},
        {"cancelada no arquivo 2", false, {empenhos, programas, unidade}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Rebuilds the folder each time, so every case starts from the same earlier set.
        QDir(dirExportacao.path()).removeRecursively();
        QDir().mkpath(dirExportacao.path());
        for (const QString &nome : {unidade, programas, empenhos}) {
            QFile f(arquivo(nome));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("remessa anterior\r\n");
        }
        // The cancel case leaves the flag set, so the next case would stop at once without this
        // reset.
        progresso.cancelar = false;
        // The replacement writer lives only for this pass of the loop, so the next case gets the
        // fixture's writers back.
        std::optional<RegistroTemporario> troca;
        if (QLatin1String(c.nome) == QLatin1String("falha no meio"))
            troca.emplace(3, [](const EstadoExecucao &e) { return std::make_unique<Quebra>(e); });
        else if (QLatin1String(c.nome) == QLatin1String("cancelada no arquivo 2"))
            troca.emplace(2, [this](const EstadoExecucao &e) { return std::make_unique<EscritorQueCancela>(e, progresso); });
        if (c.falha) {
            // A failing writer surfaces as ErroComContexto. The three earlier files keep their
            // exact content.
            EXPECT_THROW(executa(), tcepe::ErroComContexto);
            for (const QString &nome : {unidade, programas, empenhos})
                EXPECT_EQ(conteudo(arquivo(nome)), QByteArray("remessa anterior\r\n")) << nome.toStdString();
        } else {
            const bool cancelada = executa().fim == FimExportacao::Cancelada;
            // The new file replaces the old one only when the run was not cancelled.
            EXPECT_EQ(conteudo(arquivo(unidade)) == QByteArray("remessa anterior\r\n"), cancelada);
        }
        QStringList esperados;
        for (const QString &nome : c.ficam)
            esperados << QStringLiteral("000123052015") + nome;
        // Hidden entries and folders are listed too, so a working folder left behind would show up
        // here.
        EXPECT_EQ(QDir(dirExportacao.path()).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                                                       QDir::Name),
                  esperados)
            << "no working folder is left either";
    }
}

// A full disk: the run stops naming the file and the cause, the earlier set stays whole, and the
// journal is not locked.
TEST_F(ExportacaoTest, AFullDiskStopsTheRunAndChangesNothingItWouldNotHave)
{
    // A full temporary filesystem inside the export folder. Where one cannot be made,
    // unavailable() gives the reason and the test is skipped.
    tcepe::test::FullFolder disco(tcepe::test::FullDiskKind::FullTmpfs, dirExportacao.path());
    if (!disco.unavailable().isEmpty())
        GTEST_SKIP() << disco.unavailable().toStdString();
    escolhas.pasta = disco.path() + QLatin1Char('/');
    // A file of the earlier set, written before the disk is filled.
    const QString anterior = disco.filePath(QStringLiteral("000123052015UnidadeOrcamentaria.txt"));
    {
        QFile f(anterior);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("remessa anterior\r\n");
    }
    QString mensagem;
    // The run happens while the disk is full and must throw. Its message must say "disco cheio".
    disco.whileFull([&] {
        try {
            executa();
            ADD_FAILURE() << "the run said nothing of the full disk";
        } catch (const std::exception &e) {
            mensagem = QString::fromUtf8(e.what());
        }
    });
    EXPECT_TRUE(mensagem.contains(QStringLiteral("disco cheio"))) << mensagem.toStdString();
    EXPECT_EQ(conteudo(anterior), QByteArray("remessa anterior\r\n"));
    // Only the earlier file remains, unchanged, so no partial file or working folder is left.
    EXPECT_EQ(disco.entries(), QStringList{QStringLiteral("000123052015UnidadeOrcamentaria.txt")});
    EXPECT_TRUE(valor(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1")).isNull())
        << "the journal is locked only after a run that wrote its files";
}

// Another user holds a row the run must change: the wait ends with a message naming the row,
// and nothing hangs.
TEST_F(ExportacaoTest, ARowHeldByAnotherUserEndsTheWaitWithItsMessage)
{
    // bloqueio is the update that the other user holds open. texto is the message part that names
    // the row.
    struct Caso {
        const char *nome;
        int referencia;
        const char *bloqueio;
        QString texto;
        bool arquivos; // the files were written before the wait
    } casos[] = {
        {"trava do diário", 5, "UPDATE TABEMPRESA SET NOME = NOME WHERE EMPRESA = 1",
         QStringLiteral("a trava do diário (TRAVADIARIO) da entidade 1 em TABEMPRESA está sendo alterado em outro "
                        "programa ou estação, e a espera passou de 1 segundos.\rOs arquivos foram gerados, mas o diário "
                        "não foi travado."),
         true},
        {"janeiro", 1, "UPDATE DESDIS SET DT_INSERIR = DT_INSERIR WHERE FICHA = 1",
         QStringLiteral("a data de inserção (DT_INSERIR) de DESDIS, RECDIS, DESCON, VINCODIGO e CONPLA_ORVA está sendo "
                        "alterado em outro programa ou estação, e a espera passou de 1 segundos.\rNada foi alterado e "
                        "nenhum arquivo foi gerado."),
         false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QDir(dirExportacao.path()).removeRecursively();
        QDir().mkpath(dirExportacao.path());
        escolhas.referencia = c.referencia;
        // The January case meets step 19's question, since the journal goes on past January. Yes
        // lets it reach the held row.
        prompter.respostas[19] = true; // January's journal ends before May's routine entries
        tcepe::db::Connection outroUsuario = tcepe::db::Connection::open(db.path());
        // The other user's update stays open until the rollback, holding its row for the whole
        // run.
        tcepe::db::Transaction segura(outroUsuario);
        segura.execute(QString::fromLatin1(c.bloqueio));
        // A run with the extra argument 1. Both messages report the wait as 1 segundos.
        Exportacao curta{{db.connection(), configuracao, prompter, progresso, log, status, impressora, prompter, 1}};
        try {
            curta.executa(escolhas);
            ADD_FAILURE() << "no wait ended";
        } catch (const ErroRegistroEmUso &e) {
            EXPECT_EQ(e.mensagem, QStringLiteral("Registro em uso por outro usuário: ") + c.texto +
                                      QStringLiteral("\rTente novamente quando o outro usuário concluir."));
        }
        // Releases the row before the checks, so the next case starts without it.
        segura.rollback();
        // Files exist only when the wait came at the lock, after writing. January's wait comes
        // before any file.
        EXPECT_EQ(!QDir(dirExportacao.path()).entryList(QDir::Files).isEmpty(), c.arquivos);
        // Neither case locks the journal.
        EXPECT_TRUE(valor(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1")).isNull());
    }
}

// A folder typed the host's way, with "\" at the end, on a system whose separator is "/".
TEST_F(ExportacaoTest, AFolderEndingWithABackslashGetsItsFilesInside)
{
    // A folder ending in "\". On this system the files must still land inside it.
    escolhas.pasta = dirExportacao.path() + QLatin1Char('\\');
    const ResultadoExportacao r = executa();
    ASSERT_EQ(r.fim, FimExportacao::Sucesso) << prompter.textos().join(QStringLiteral("\n---\n")).toStdString();
    EXPECT_EQ(arquivosExportados(), (QStringList{QStringLiteral("000123052015Programas.txt"),
                                                 QStringLiteral("000123052015UnidadeOrcamentaria.txt")}));
    // Looks beside the folder for names holding the prefix, which would appear if "\" were kept as
    // part of the file names.
    const QStringList vizinhos = QFileInfo(dirExportacao.path()).dir().entryList({QStringLiteral("*000123052015*")});
    EXPECT_TRUE(vizinhos.isEmpty()) << vizinhos.join(u' ').toStdString();
    ASSERT_EQ(status.quantidade(), 2);
    // The status path joins the folder and the file name with "/".
    EXPECT_EQ(status.linha(0).caminho, dirExportacao.path() + QStringLiteral("/000123052015UnidadeOrcamentaria.txt"));
}

} // namespace
