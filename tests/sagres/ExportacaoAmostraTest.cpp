// The export run end to end on sample installations made by `tcepe-cli demo create`: the clean
// sample's run writing the budget files, questions answered by the flags on the installation
// with its known problems, and a writer registered here writing its file through the command
// line's code.
#include "sagres/ExportacaoArquivos.h"

#include "app/cli/ExportacaoLinhaComando.h"
#include "core/Session.h"
#include "support/AmostraCompartilhada.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

// Readable texts in failure messages.
[[maybe_unused]] static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace tcepe::sagres;
using tcepe::testing::executaCli;
using Execucao = tcepe::testing::SaidaCli;

namespace {

// Runs the export on shared sample installations and checks the exit code, the stdout table, the
// stderr messages, the files written, the saved parameters and the journal lock in the database.
// The fixture gives each test a temporary output folder; exporta runs the command line for entity
// 1 and month 05 over the clean sample or, for the name falhas, the sample with known problems,
// adding any extra flags. The last test builds the database module and a command-line prompter
// itself and calls executaExportacao with its own writer registered as file 2.
class ExportacaoAmostraTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(saida.isValid());
        // Ends with a slash, and is expected back exactly so as CAMINHO in the parameters file.
        destino = saida.path() + QLatin1Char('/');
    }

    // Only the name falhas selects the sample with problems; any other name gives the clean one.
    static QString instalacao(const char *nome) { return tcepe::testing::amostraCompartilhada(qstrcmp(nome, "falhas") == 0); }
    Execucao exporta(const char *nome, const QStringList &extra)
    {
        const QString home = instalacao(nome);
        // Without an installation, a default-constructed result is returned and the command line
        // is not run.
        if (home.isEmpty())
            return {};
        return executaCli(QStringList{QStringLiteral("--home"), home, QStringLiteral("export"), QStringLiteral("--month"),
                                      QStringLiteral("05"), QStringLiteral("--entity"), QStringLiteral("1"),
                                      QStringLiteral("--folder"), destino} +
                          extra);
    }

    QTemporaryDir saida;
    QString destino;
};

// The clean sample's May run: every check passes and the budget writers write their files (the
// initial ones empty), while files without a writer yet are said not to be written.
TEST_F(ExportacaoAmostraTest, TheCleanSampleRunWritesTheBudgetFiles)
{
    const Execucao e = exporta("amostra", {});
    EXPECT_EQ(e.codigo, 0) << e.err.toStdString();
    EXPECT_TRUE(e.err.startsWith(QStringLiteral("[Resultado...] Arquivos Gerados Com"))) << "every check passes:\n"
                                                                                         << e.err.toStdString();
    const QStringList linhas = e.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // 45 non-empty lines, the first of them the header.
    ASSERT_EQ(linhas.size(), 45);
    EXPECT_EQ(linhas[0], QStringLiteral("Arquivo | Status | Linhas | Tamanho"));
    // Not January: the budget file is not sent and no register item was inserted in May.
    EXPECT_EQ(linhas[1], QStringLiteral("001101052024Orcamento.txt | 3 Nenhuma Informação Encontrada | - | -"));
    EXPECT_TRUE(linhas.contains(QStringLiteral("001101052024NormaAtualizacao.txt | 1 Gerado com Sucesso | 1 | 0,04 Kb")))
        << e.out.toStdString();
    const QStringList arquivos = QDir(saida.path()).entryList(QDir::Files);
    // Each budget writer's file must be on disk, those written empty included.
    for (const char *nome : {"Orcamento.txt", "UnidadeOrcamentaria.txt", "Programas.txt", "Acao.txt", "Dotacao.txt",
                             "AtualizacaoOrcamentaria.txt", "NormaAtualizacao.txt"})
        EXPECT_TRUE(arquivos.contains(QStringLiteral("001101052024") + QLatin1String(nome))) << nome;

    // The folder and the entity's unit are remembered, as the window's run does.
    const tcepe::config::IniFile parametros(instalacao("amostra") + QStringLiteral("/ARQ2024/TCEPEPARAM.INI"));
    // Read back from the installation's parameters file after the command-line run.
    EXPECT_EQ(parametros.read(QStringLiteral("VUZUD_2014"), QStringLiteral("CAMINHO")), destino);
    EXPECT_EQ(parametros.read(QStringLiteral("VUZUD_2014"), QStringLiteral("UNIDADE")), QStringLiteral("1101"));
}

TEST_F(ExportacaoAmostraTest, QuestionsAreAnsweredByTheFlags)
{
    // The question that follows the list of payment orders with more than one cheque; its answer
    // decides the rest of each case.
    const QString cheques = QStringLiteral("[Atenção] Deseja interromper a exportação dos Arquivos ?\n");
    const QString comErro =
        QStringLiteral("[Resultado...] Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!");
    // With no flags the step 17 question stops the run with code 3; --yes interrupts with the same
    // code; --no goes on and ends with 1 and data errors; answers for steps 17 and 26 win over
    // --yes, so Sim is never printed; answering 17 alone stops at step 26.
    const struct {
        QStringList flags;
        int codigo;
        QStringList contem;
        QStringList naoContem;
    } casos[] = {
        {{}, 3, {cheques, QStringLiteral("Pergunta da etapa 17 sem resposta")}, {QStringLiteral("[Resultado]")}},
        {{QStringLiteral("--yes")}, 3, {cheques + QStringLiteral("> Sim\n")}, {QStringLiteral("[Resultado]")}},
        // The faults of the supplier file show in every reference (and May logs the extra-budget
        // code and a funding source's name): the run ends with data errors.
        {{QStringLiteral("--no")}, 1, {QStringLiteral("> Não\n"), comErro}, {}},
        {{QStringLiteral("--yes"), QStringLiteral("--answer"), QStringLiteral("17=no"), QStringLiteral("--answer"),
          QStringLiteral("26=no")},
         1,
         {comErro},
         {QStringLiteral("> Sim")}},
        {{QStringLiteral("--answer"), QStringLiteral("17=no")}, 3, {QStringLiteral("Pergunta da etapa 26 sem resposta")}, {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.flags.join(u' ').toStdString());
        const Execucao e = exporta("falhas", c.flags);
        EXPECT_EQ(e.codigo, c.codigo) << e.err.toStdString();
        for (const QString &t : c.contem)
            EXPECT_TRUE(e.err.contains(t)) << t.toStdString() << "\n in:\n" << e.err.toStdString();
        for (const QString &t : c.naoContem)
            EXPECT_FALSE(e.err.contains(t)) << t.toStdString();
        // In every case stdout starts with the list the question refers to.
        EXPECT_TRUE(e.out.startsWith(QStringLiteral("Relação de Ordens de Pagamentos com mais de um CHEQUE cadastrado\n")))
            << "the list is printed before its question";
        EXPECT_TRUE(e.out.contains(QStringLiteral("\n1 | 725 | 2024 | 488 | 1 | 2\n"))) << e.out.toStdString();
    }
}

// File 2 over the entities of the run, as a later writer will plug in by its number.
class EscritorEntidades : public Escritor {
public:
    // comErro_ makes valida log one error per row, keyed by the row's EMPRESA.
    EscritorEntidades(const EstadoExecucao &estado, bool comErro) : Escritor(estado), comErro_(comErro) {}
    // Number 2 ties this writer to UnidadeOrcamentaria.txt, the file the test reads back.
    int numero() const override { return 2; }
    Consulta consulta() const override
    {
        // The run's filter for TABEMPRESA, appended to the query, is what keeps the file to the
        // entity being exported: the expected file holds only the council's row.
        return {QStringLiteral("SELECT EMPRESA, NOME, CODAUDESP FROM TABEMPRESA WHERE 1 = 1") +
                    estado_.filtro.para(QStringLiteral("TABEMPRESA")) + QStringLiteral("ORDER BY EMPRESA"),
                {}};
    }
    bool valida(const tcepe::db::Row &linha, ContextoEscrita &, Validacao &v) override
    {
        if (comErro_)
            v.ESCREVE_ERRO(QStringLiteral("UNIDADE"), QStringLiteral("SOLUÇÃO"), QStringLiteral("ERRO"),
                           linha["EMPRESA"].toString());
        // True even after logging, so the row is still written and only the run's result changes.
        return true;
    }
    QList<Campo> campos(const tcepe::db::Row &linha) const override
    {
        // In layout order, unit, name and court unit, which the expected line shows as 0000000002,
        // the name padded to 50 bytes, and 001102.
        return {linha["EMPRESA"], linha["NOME"], linha["CODAUDESP"]};
    }

private:
    bool comErro_;
};

TEST_F(ExportacaoAmostraTest, ARegisteredWriterWritesItsFileThroughTheCommandLinesRun)
{
    // Writers built later are set aside: only the one below writes.
    std::vector<std::unique_ptr<RegistroTemporario>> outros;
    // Kept until the end of the test, so these registrations cover both passes.
    for (int n = 1; n <= 50; ++n)
        outros.push_back(std::make_unique<RegistroTemporario>(n, FabricaEscritor()));
    for (const bool comErro : {false, true}) {
        SCOPED_TRACE(comErro ? "with a data error" : "clean");
        // Registered for one pass of the loop; the clean pass runs first, so the error pass starts
        // after a lock was set.
        RegistroTemporario escritor{
            2, [comErro](const EstadoExecucao &e) { return std::make_unique<EscritorEntidades>(e, comErro); }};
        const auto env = QProcessEnvironment::systemEnvironment();
        tcepe::config::Configuracao cfg(instalacao("amostra"), env);
        // Prints nothing and answers every question no; it serves only the database module opened
        // below, while the export gets the command-line prompter.
        struct Calado : tcepe::Prompter {
            void message(const QString &, const QString &, tcepe::Icon) override {}
            bool question(const QString &, const QString &) override { return false; }
            int choice(const QString &, const QString &, const QStringList &, tcepe::Icon) override { return -1; }
        } calado;
        tcepe::Tdm dm(cfg, calado, tcepe::connectionSettingsFromEnvironment(env));
        dm.abrir();

        // The council: its own data only, and its own journal lock.
        auto lidas = tcepe::cli::leOpcoesExportacao({QStringLiteral("--month"), QStringLiteral("03"), QStringLiteral("--entity"),
                                         QStringLiteral("2"), QStringLiteral("--folder"), destino});
        // Parsed as the command line would parse them: month 03, entity 2, the fixture's folder.
        ASSERT_TRUE(std::holds_alternative<tcepe::cli::OpcoesExportacao>(lidas));
        QString saidaTexto, errosTexto;
        QTextStream saidaStream(&saidaTexto), errosStream(&errosTexto);
        // No answers given; its messages go to errosTexto.
        tcepe::cli::PrompterLinhaComando prompter({}, errosStream);
        const int codigo = tcepe::cli::executaExportacao(std::get<tcepe::cli::OpcoesExportacao>(lidas), dm.Conexao(), cfg,
                                                         prompter, saidaStream);

        // Prefix 001102032024: the council's unit, then month 03 and year 2024.
        const QString arquivo = destino + QStringLiteral("001102032024UnidadeOrcamentaria.txt");
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The same bytes in both passes: an error logged in valida does not change the file.
        EXPECT_EQ(f.readAll(), QByteArray("000000" "0000000002" "CAMARA MUNICIPAL DE SAO BENTO DO ARARIPE          "
                                          "001102" "000000" "\r\n"));
        const auto travadiario = dm.Conexao().scalar(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 2"));
        if (!comErro) {
            EXPECT_EQ(codigo, 0) << errosTexto.toStdString();
            EXPECT_TRUE(saidaTexto.contains(QStringLiteral("\n001102032024UnidadeOrcamentaria.txt | 1 Gerado com Sucesso | 1 | ")))
                << saidaTexto.toStdString();
            EXPECT_TRUE(errosTexto.endsWith(QStringLiteral(
                "[Resultado...] Arquivos Gerados Com Sucesso!\n[Atenção] Trava Diário adiciona com sucesso! "
                "Data('31/03/2024').\n")))
                << errosTexto.toStdString();
            // The clean run adds the journal lock on the last day of the month exported.
            EXPECT_EQ(travadiario.toDate(), QDate(2024, 3, 31));
        } else {
            EXPECT_EQ(codigo, 1) << errosTexto.toStdString();
            EXPECT_TRUE(saidaTexto.contains(QStringLiteral("UnidadeOrcamentaria.txt | 0 Dados incorretos no arquivo | 1 | ")));
            EXPECT_TRUE(errosTexto.endsWith(
                QStringLiteral("[Resultado...] Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!\n")));
            EXPECT_EQ(travadiario.toDate(), QDate(2024, 3, 31)) << "the lock of the clean run stays";
        }
    }
}

} // namespace
