// The query shapes that keep a run fast: every statement a whole export run prepares on the
// sample (its checks and its writers) is asked for its plan, and none may walk an index of a
// large host table once per row of another stream. Nothing else would notice such a plan but
// the benchmark: "F.FICHA = A.FICHA" written without its "+ 0" took minutes at scale 50.
#include "core/Session.h"
#include "demo/Instalacao.h"
#include "sagres/Exportacao.h"
#include "support/ExportacaoSemJanela.h"
#include "support/TravasFirebird.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <map>

namespace {

using namespace tcepe;
using namespace tcepe::sagres;

// The host's tables that grow with the municipality's movement.
const QStringList kGrandes{QStringLiteral("DESPES"),   QStringLiteral("DESSUB"),           QStringLiteral("DESCSUB"),
                           QStringLiteral("RECEIT"),   QStringLiteral("RATEIO_PAGAMENTO"), QStringLiteral("ORDCAI"),
                           QStringLiteral("CONDIA_TCE")};

int recuo(const QString &linha)
{
    int n = 0;
    while (n < linha.size() && linha[n] == u' ')
        ++n;
    return n;
}

// The end (exclusive) of the subtree of line i: the next line at its depth or above.
int fimDoRamo(const QStringList &linhas, int i)
{
    const int nivel = recuo(linhas[i]);
    int j = i + 1;
    while (j < linhas.size() && recuo(linhas[j]) > nivel)
        ++j;
    return j;
}

// The large tables a branch of the plan reads, and the index range scans it walks on them.
struct Leituras {
    QStringList tabelas;
    QStringList faixas; // "TABLE: -> Index ... Range Scan"
};

Leituras leiturasDoRamo(const QStringList &linhas, int inicio, int fim)
{
    Leituras r;
    for (int t = inicio; t < fim; ++t) {
        const qsizetype aspas = linhas[t].indexOf(QLatin1String("Table \""));
        if (aspas < 0)
            continue;
        const QString tabela = linhas[t].mid(aspas + 7).section(u'"', 0, 0);
        if (!kGrandes.contains(tabela))
            continue;
        r.tabelas << tabela;
        for (int k = t + 1; k < fimDoRamo(linhas, t); ++k)
            if (linhas[k].contains(QLatin1String("Range Scan")))
                r.faixas << tabela + QStringLiteral(": ") + linhas[k].trimmed();
    }
    return r;
}

// The per-row index walks of a detailed plan: inside a nested loop join, a large table walked
// through an index range for each row of an earlier stream that reads a large table too. (A
// commitment file reads DESPES by its appropriation's key for each DESDIS row: each
// commitment once. RECEIT walked by FICHA for each DESCSUB row reads the year's entries again
// and again.)
QStringList caminhadasPorLinha(const QString &plano)
{
    const QStringList linhas = plano.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList achadas;
    for (int i = 0; i < linhas.size(); ++i) {
        if (!linhas[i].contains(QLatin1String("Nested Loop Join")))
            continue;
        const int fim = fimDoRamo(linhas, i);
        const int nivelFilho = recuo(linhas[i]) + 4;
        bool antesGrande = false;
        for (int f = i + 1; f < fim; f = fimDoRamo(linhas, f)) {
            if (recuo(linhas[f]) != nivelFilho)
                continue;
            const Leituras ramo = leiturasDoRamo(linhas, f, fimDoRamo(linhas, f));
            if (antesGrande)
                achadas << ramo.faixas;
            antesGrande = antesGrande || !ramo.tabelas.isEmpty();
        }
    }
    achadas.removeDuplicates();
    return achadas;
}

TEST(PlanosTest, TheRuleSeesAWalkInTheInnerStreamOnly)
{
    const QString ruim = QStringLiteral("Select Expression\n"
                                        "    -> Nested Loop Join (inner)\n"
                                        "        -> Table \"DESCSUB\" as \"S\" Full Scan\n"
                                        "        -> Filter\n"
                                        "            -> Table \"RECEIT\" as \"A\" Access By ID\n"
                                        "                -> Bitmap\n"
                                        "                    -> Index \"FK_RECEIT_RECDIS\" Range Scan (full match)\n");
    EXPECT_EQ(caminhadasPorLinha(ruim),
              QStringList{QStringLiteral("RECEIT: -> Index \"FK_RECEIT_RECDIS\" Range Scan (full match)")});
    const QString primeiroRamo = QStringLiteral("Select Expression\n"
                                                "    -> Nested Loop Join (inner)\n"
                                                "        -> Table \"RATEIO_PAGAMENTO\" as \"R\" Access By ID\n"
                                                "            -> Bitmap\n"
                                                "                -> Index \"IDX_RATEIO_PAGAMENTO_DTLAN\" Range Scan\n"
                                                "        -> Table \"DESPES\" as \"P\" Access By ID\n"
                                                "            -> Bitmap\n"
                                                "                -> Index \"PK_DESPES\" Unique Scan\n");
    EXPECT_TRUE(caminhadasPorLinha(primeiroRamo).isEmpty()) << "the month's range, walked once; a key per row";
    const QString porChaveDaDotacao = QStringLiteral("Select Expression\n"
                                                     "    -> Nested Loop Join (inner)\n"
                                                     "        -> Table \"DESDIS\" as \"B\" Full Scan\n"
                                                     "        -> Table \"DESPES\" as \"A\" Access By ID\n"
                                                     "            -> Bitmap\n"
                                                     "                -> Index \"FK_DESPES_DESDIS\" Range Scan\n");
    EXPECT_TRUE(caminhadasPorLinha(porChaveDaDotacao).isEmpty()) << "each commitment read once, by its appropriation";
}

using tcepe::testing::PrompterSim;

TEST(PlanosTest, NoStatementOfARunWalksALargeTablePerRow)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    demo::OpcoesInstalacao opcoes;
    opcoes.pasta = pasta.filePath(QStringLiteral("amostra"));
    demo::criarInstalacao(opcoes, [](const QString &) {});

    const config::Configuracao configuracao(opcoes.pasta, QProcessEnvironment());
    PrompterSim prompter;
    Tdm dm(configuracao, prompter);
    dm.abrir();
    std::map<QString, QString> planos; // every statement once, with its plan
    dm.Conexao().setPlanObserver([&](const QString &sql, const QString &plano) { planos.emplace(sql, plano); });

    for (const int mes : {1, 5}) {
        SCOPED_TRACE(mes);
        const ResultadoExportacao r =
            tcepe::testing::exportaSemJanela(dm.Conexao(), configuracao, mes, pasta.filePath(QStringLiteral("saida%1").arg(mes)),
                                             LogErros::caminhoPadrao(configuracao));
        ASSERT_EQ(r.fim, FimExportacao::Sucesso);
    }
    EXPECT_GT(planos.size(), 30u) << "the checks' and the writers' statements were seen";
    for (const auto &[sql, plano] : planos) {
        const QStringList caminhadas = caminhadasPorLinha(plano);
        EXPECT_TRUE(caminhadas.isEmpty()) << caminhadas.join(QLatin1Char('\n')).toStdString() << "\nin\n"
                                          << sql.toStdString() << "\n" << plano.toStdString();
    }
}

} // namespace
