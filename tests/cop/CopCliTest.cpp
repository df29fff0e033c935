// tcepe-cli cop end to end: the March file of the fixture installation, the overwrite refused
// without --force, the period by dates and a reversed one, bad entities, and the sample
// installation, where every section is written.
#include "InstalacaoCOP.h"

#include "support/AmostraCompartilhada.h"
#include "support/ExecutaCli.h"

#include <gtest/gtest.h>

// Lets gtest print QString values as text in failure messages. It is marked unused because no test
// may need it.
[[maybe_unused]] static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace tcepe;
using namespace tcepe::testing;

namespace {

// Each test gets a fresh installation. cop() runs the command line with that installation as
// --home and "cop" as the command.
class CopCli : public ::testing::Test {
protected:
    SaidaCli cop(const QStringList &opcoes)
    {
        return executaCli(QStringList{QStringLiteral("--home"), inst.raiz(), QStringLiteral("cop")} + opcoes);
    }
    // raiz() already ends in "/", so the file name is appended directly.
    QString saida() const { return inst.raiz() + QStringLiteral("Lei4320.txt"); }
    InstalacaoCOP inst;
};

// Exit code 0, and the file matches the checked-in March file. Standard output lists each section
// with "1 registro" or "N registros". Standard error ends with the success notice and the path.
TEST_F(CopCli, MesGeraOArquivoInteiroEListaAsSecoes)
{
    const SaidaCli s = cop({"--entity", "1", "--month", "03", "--out", saida()});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_EQ(leArquivo(saida()), esperadoMarco());
    EXPECT_TRUE(s.out.contains(QStringLiteral("Identificação da Entidade: 1 registro\n"))) << s.out.toStdString();
    EXPECT_TRUE(s.out.contains(QStringLiteral("D - Registro de Despesas: 2 registros\n")));
    EXPECT_TRUE(s.out.contains(QStringLiteral("O - Registro de Baixa de Empenhos de Restos a Pagar: 1 registro\n")));
    EXPECT_EQ(s.err, QStringLiteral("[Atenção] Arquivo Gerado Com Sucesso!\n%1\n").arg(saida()));
}

// Without --force the command exits with code 3, prints the message and leaves "ANTERIOR\r\n" in
// place. With --force the same run replaces it with the March file.
TEST_F(CopCli, ArquivoExistenteSoComForce)
{
    {
        QFile f(saida());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ANTERIOR\r\n");
    }
    SaidaCli s = cop({"--entity", "1", "--month", "3", "--out", saida()});
    EXPECT_EQ(s.codigo, 3);
    EXPECT_EQ(s.err, QStringLiteral("[Atenção] O arquivo %1 já existe. Use --force para substituí-lo.\n").arg(saida()));
    EXPECT_EQ(leArquivo(saida()), QByteArray("ANTERIOR\r\n"));

    s = cop({"--entity", "1", "--month", "3", "--out", saida(), "--force"});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_EQ(leArquivo(saida()), esperadoMarco());
}

TEST_F(CopCli, PeriodoPorDatas)
{
    const SaidaCli s = cop({"--entity", "2", "--de", "10/02/2024", "--ate", "31/03/2024", "--out", saida()});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    const auto linhas = registros(leArquivo(saida()));
    ASSERT_FALSE(linhas.isEmpty());
    // Dates from February to March put months "02" and "03" in the identification record. The
    // entity's name is written with its accented letter as one byte.
    EXPECT_TRUE(linhas.first().startsWith(" 2024" "02" "03" "C\xC2MARA"));
    const auto r = doTipo(linhas, 'R'); // entity 2's allocation, nothing collected
    ASSERT_EQ(r.size(), 1);
    EXPECT_TRUE(r[0].startsWith("R20   11120432  RECEITA DA CAMARA "));
    // The second amount of R starts at 1 + 5 + 10 + 80 + 2 + 18 = 116 and is zero here.
    EXPECT_EQ(r[0].mid(116, 18), "+00000000000000000");
}

TEST_F(CopCli, EscolhasRecusadasComMensagem)
{
    const struct {
        QStringList opcoes;
        const char *mensagem;
    } casos[] = {
        {{"--entity", "1", "--de", "31/03/2024", "--ate", "01/03/2024"},
         "O período informado está invertido: a data inicial (31/03/2024) é posterior à data final (01/03/2024)."},
        {{"--month", "3"}, "Escolha uma Entidade Antes de Continuar!"},
        {{"--entity", "1"}, "Escolha o Mês de Referência ou Informe um Período !"},
        {{"--entity", "1", "--month", "13"}, "Escolha o Mês de Referência ou Informe um Período !"},
        {{"--entity", "1;DELETE FROM CADCLI", "--month", "3"},
         "Entidade inválida: \"1;DELETE FROM CADCLI\" (informe o número da entidade)."},
        {{"--entity", "77", "--month", "3"}, "A entidade 77 não está cadastrada (TABEMPRESA)."},
        {{"--entity", "1", "--de", "30/02/2024", "--ate", "31/03/2024"}, "Data inválida: \"30/02/2024\" (use dd/mm/aaaa)."},
        {{"--entity", "1", "--de", "01/02/2024"}, "Informe as duas datas do período (--de e --ate)."},
    };
    // Every refused choice exits with code 3 and prints its message after "[Atenção] " on standard
    // error. It never creates the output file.
    for (const auto &c : casos) {
        const SaidaCli s = cop(c.opcoes + QStringList{QStringLiteral("--out"), saida()});
        EXPECT_EQ(s.codigo, 3) << c.mensagem;
        EXPECT_EQ(s.err, QStringLiteral("[Atenção] ") + QString::fromUtf8(c.mensagem) + QLatin1Char('\n'));
        EXPECT_FALSE(QFile::exists(saida())) << c.mensagem;
    }
}

TEST(CopCliAmostra, TodaSecaoEscritaNaInstalacaoDeExemplo)
{
    const QString amostra = amostraCompartilhada();
    ASSERT_FALSE(amostra.isEmpty());
    QProcessEnvironment vazio;
    // The sample's year comes from its own configuration, so the database path and the dates
    // follow it.
    const QString ano = config::Configuracao(amostra, vazio).ano();
    // The sample keeps no funding groups: one is added for section 4.
    {
        db::Connection c = db::Connection::open(amostra + QStringLiteral("/ARQ%1/ORVA%1.FDB").arg(ano));
        // UPDATE OR INSERT leaves one such row however many times the test runs on the shared
        // sample.
        c.execute(QStringLiteral("UPDATE OR INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES ('00100', 'RECURSOS ORDINÁRIOS')"));
        c.close();
    }
    QTemporaryDir pasta;
    const QString saida = pasta.filePath(QStringLiteral("Lei4320.txt"));
    // The whole year: the chart's accounts of the sample are all created on 1 January.
    const SaidaCli s = executaCli({QStringLiteral("--home"), amostra, QStringLiteral("cop"), QStringLiteral("--entity"),
                                   QStringLiteral("1"), QStringLiteral("--de"), QStringLiteral("01/01/") + ano,
                                   QStringLiteral("--ate"), QStringLiteral("31/12/") + ano, QStringLiteral("--out"), saida});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_FALSE(s.out.contains(QStringLiteral("Nenhuma Informação Encontrada"))) << s.out.toStdString();
    const auto linhas = registros(leArquivo(saida));
    // Each of the 14 record types and its fixed line width. A line of any other type, or of
    // another width, fails.
    const std::map<char, int> larguras{{' ', 113}, {'R', 160}, {'D', 431}, {'U', 141}, {'B', 110},
                                       {'C', 426}, {'T', 203}, {'1', 171}, {'2', 494}, {'3', 406},
                                       {'4', 101}, {'E', 239}, {'M', 268}, {'O', 21}};
    std::map<char, int> contagem;
    for (const QByteArray &l : linhas) {
        ASSERT_FALSE(l.isEmpty());
        ASSERT_TRUE(larguras.count(l[0])) << l.left(20).toStdString();
        EXPECT_EQ(l.size(), larguras.at(l[0])) << "registro " << l[0];
        ++contagem[l[0]];
    }
    // Every section must have written at least one line.
    for (const auto &[tipo, largura] : larguras)
        EXPECT_GT(contagem[tipo], 0) << "seção " << tipo << " vazia";
}

} // namespace
