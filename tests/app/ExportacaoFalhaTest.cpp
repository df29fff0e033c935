// The command line's export run when the run fails in the middle (a database error while a file
// is written): the status lines of the files done so far and of the file being written are on
// standard output before the error goes up to be reported (exit code 4).
#include "app/cli/Command.h"
#include "app/cli/Errors.h"
#include "app/cli/ExportacaoLinhaComando.h"

#include "core/Erros.h"
#include "core/Session.h"
#include "core/db/DatabaseError.h"
#include "sagres/ExportacaoArquivos.h"
#include "support/AmostraCompartilhada.h"

#include <gtest/gtest.h>

#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <memory>

using namespace tcepe::sagres;

namespace {

// File 2 whose query the database rejects.
class EscritorQuebrado : public Escritor {
public:
    using Escritor::Escritor;
    int numero() const override { return 2; }
    Consulta consulta() const override { return {QStringLiteral("SELECT CODLO FROM TABELA_QUE_NAO_EXISTE"), {}}; }
    QList<Campo> campos(const tcepe::db::Row &) const override { return {}; }
};

TEST(ExportacaoLinhaComando, AFailedRunStillPrintsTheFilesItWasDoing)
{
    const QString home = tcepe::testing::amostraCompartilhada();
    ASSERT_FALSE(home.isEmpty());
    // Only file 2 has a writer here: file 1 is skipped without a line, file 2 fails.
    std::vector<std::unique_ptr<RegistroTemporario>> outros;
    for (const int n : sequenciaDeArquivos(5))
        outros.push_back(std::make_unique<RegistroTemporario>(n, FabricaEscritor()));
    RegistroTemporario quebrado{2, [](const EstadoExecucao &e) { return std::make_unique<EscritorQuebrado>(e); }};

    const auto env = QProcessEnvironment::systemEnvironment();
    tcepe::config::Configuracao cfg(home, env);
    QString saidaTexto, errosTexto;
    QTextStream saida(&saidaTexto), erros(&errosTexto);
    tcepe::cli::PrompterLinhaComando prompter({}, erros);
    tcepe::Tdm dm(cfg, prompter, tcepe::connectionSettingsFromEnvironment(env));
    dm.abrir();

    QTemporaryDir remessa;
    const auto lidas = tcepe::cli::leOpcoesExportacao({QStringLiteral("--month"), QStringLiteral("05"),
                                                      QStringLiteral("--entity"), QStringLiteral("1"),
                                                      QStringLiteral("--folder"), remessa.path() + QLatin1Char('/'),
                                                      QStringLiteral("--yes")});
    ASSERT_TRUE(std::holds_alternative<tcepe::cli::OpcoesExportacao>(lidas));
    std::exception_ptr falha;
    try {
        tcepe::cli::executaExportacao(std::get<tcepe::cli::OpcoesExportacao>(lidas), dm.Conexao(), cfg, prompter, saida);
        ADD_FAILURE() << "the run did not fail\n" << saidaTexto.toStdString() << errosTexto.toStdString();
    } catch (const tcepe::ErroComContexto &e) {
        EXPECT_EQ(e.contexto(), QStringLiteral("ao gerar UnidadeOrcamentaria.txt"));
        falha = std::current_exception();
    }
    EXPECT_EQ(saidaTexto.toStdString(),
              "Arquivo | Status | Linhas | Tamanho\n"
              "001101052024UnidadeOrcamentaria.txt | 2 Sendo Preenchido | - | -\n");
    EXPECT_FALSE(errosTexto.contains(QStringLiteral("[Resultado"))) << errosTexto.toStdString();
    ASSERT_TRUE(falha);
    EXPECT_EQ(tcepe::cli::reportarErro(falha), tcepe::cli::Falha);
}

} // namespace
