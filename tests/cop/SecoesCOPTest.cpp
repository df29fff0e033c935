// Every record kind on the hand-built fixture, each expected line typed from its record table;
// the entity and period filters, January's extra records, one query per section whatever the
// data size, and the whole file of March compared byte for byte.
#include "BaseCOP.h"

#include "cop/CampoCOP.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

using namespace tcepe;
using namespace tcepe::testing;

namespace {

// A zero amount field: the sign and 17 zeros.
const QByteArray Z = "+00000000000000000";

// Worked: "+123450" keeps "+" and fills the digits to 17: "+00000000000123450".
QByteArray v(const char *sinalEDigitos) // "+123450" → sign and 17 zero-filled digits
{
    const QByteArray s(sinalEDigitos);
    return s.left(1) + s.mid(1).rightJustified(17, '0');
}

class SecoesCOP : public ::testing::Test {
protected:
    BaseCOP base;
};

TEST_F(SecoesCOP, IdentificacaoComNomeAcentuadoEmUmByte)
{
    const auto linhas = registros(base.geraMes(3));
    ASSERT_FALSE(linhas.isEmpty());
    // The first 9 bytes are " 2024", start month "03" and end month "03". Then come the name in 80
    // bytes, an 18-byte field, "1" and "00000", for 113 in all.
    const QByteArray esperado = " 2024" "03" "03" + campo("PREFEITURA MUNICIPAL DE SÃO BENTO DO ARARIPE", 80) +
                                campo("11222333000181", 18) + "1" + "00000";
    EXPECT_EQ(linhas.first(), esperado);
    EXPECT_EQ(linhas.first().size(), 113);
    // "PREFEITURA MUNICIPAL DE S" is 25 characters, so Ã is byte 9 + 25, and "O " follows it right
    // away, with no second byte.
    EXPECT_EQ(uchar(linhas.first().at(9 + 25)), 0xC3); // "Ã" of SÃO, one byte
    EXPECT_EQ(linhas.first().mid(9 + 26, 2), "O ");
}

TEST_F(SecoesCOP, IdentificacaoPorPeriodoUsaOsMesesDasDuasDatasEOTipoDaEntidade)
{
    const auto linhas = registros(base.gera(QDate(2024, 2, 10), QDate(2024, 3, 31), 2));
    ASSERT_FALSE(linhas.isEmpty());
    // Entity 2 has a blank 18-byte field and type "5" where entity 1 has a number and "1".
    EXPECT_EQ(linhas.first(), " 2024" "02" "03" + campo("CÂMARA MUNICIPAL DE SÃO BENTO DO ARARIPE", 80) + brancos(18) +
                                  "5" + "00000");
}

TEST_F(SecoesCOP, ReceitasDaEntidadeNoPeriodo)
{
    const auto r = doTipo(registros(base.geraMes(3)), 'R');
    ASSERT_EQ(r.size(), 1);
    // Layout: type, 5, 10, an 80-byte name, month, two amounts, "1", 15 blanks, "00000" and
    // "00100", for 160 bytes.
    EXPECT_EQ(r[0], "R" + campo("10", 5) + campo("11120431", 10) + campo("RECEITA DE SERVICOS", 80) + "03" +
                        v("+123450") + v("+12345") + "1" + brancos(15) + "00000" + "00100");
    EXPECT_EQ(r[0].size(), 160);
}

TEST_F(SecoesCOP, DespesasComAsDezSomasDoPeriodoSoDasDotacoesComMovimento)
{
    const auto d = doTipo(registros(base.geraMes(3)), 'D');
    // Only allocations with movement in March are written, so the lines come out as 100 and then
    // 104.
    ASSERT_EQ(d.size(), 2); // 101 has no movement in March; 102, 103 and 105 never come
    EXPECT_EQ(d[0], "D" + campo("100", 5) + campo("02", 5) + campo("0201", 5) + campo("04", 5) + campo("122", 5) +
                        campo("0001", 5) + "2" + campo("2001", 6) + campo("0001", 6) + campo("339030", 10) + "00100" +
                        "1" + campo("MATERIAL DE CONSUMO", 80) + "03" + v("+500000") + v("+100000") + v("-20000") +
                        v("+80000") + v("-5000") + Z + v("+80000") + Z + v("+30000") + v("-1001") + v("+10") + Z +
                        "1" + campo("339030", 15) + Z + "00000" + Z + "N" + brancos(15));
    EXPECT_EQ(d[0].size(), 431);
    EXPECT_EQ(d[1], "D" + campo("104", 5) + campo("02", 5) + campo("0201", 5) + campo("10", 5) + campo("301", 5) +
                        campo("0002", 5) + "0" + campo("1001", 6) + brancos(6) + campo("339030", 10) + "00200" + "1" +
                        campo("MATERIAL DE CONSUMO", 80) + "03" + v("+10000") + Z + Z + v("+4000") + Z + Z + Z + Z +
                        Z + Z + Z + Z + "1" + campo("339030", 15) + Z + "00000" + Z + "N" + brancos(15));
}

TEST_F(SecoesCOP, JaneiroEscreveTodaDotacaoOrdinariaMesmoSemMovimento)
{
    // In January allocation 101 appears too, with no movement, under month "01", and all twelve
    // amounts are zero.
    const auto d = doTipo(registros(base.geraMes(1)), 'D');
    ASSERT_EQ(d.size(), 3);
    EXPECT_EQ(d[0].mid(1, 5), "100  ");
    // Byte 160 is the start of the seventh amount field: 1 + 5*6 + 1 + 6 + 6 + 10 + 5 + 1 + 80 + 2
    // + 18*6.
    EXPECT_EQ(d[0].mid(160, 18), v("+99900")); // January's supplement
    // 101: no allocation, a special credit: kind "2", every amount zero.
    EXPECT_EQ(d[1], "D" + campo("101", 5) + campo("02", 5) + campo("0201", 5) + campo("04", 5) + campo("122", 5) +
                        campo("0001", 5) + "2" + campo("2001", 6) + brancos(6) + campo("339030", 10) + "00100" + "2" +
                        campo("MATERIAL DE CONSUMO", 80) + "01" + Z + Z + Z + Z + Z + Z + Z + Z + Z + Z + Z + Z + "1" +
                        campo("339030", 15) + Z + "00000" + Z + "N" + brancos(15));
    EXPECT_EQ(d[2].mid(1, 5), "104  ");
}

TEST_F(SecoesCOP, RecursosOrdinariosEVinculadosPorGrupo)
{
    // One line per function, subfunction and program group, with ordinary and bound amounts in
    // separate fields.
    const auto u = doTipo(registros(base.geraMes(3)), 'U');
    ASSERT_EQ(u.size(), 2);
    EXPECT_EQ(u[0], "U" + campo("04", 5) + campo("122", 5) + campo("0001", 5) + "03" + v("+75000") + Z + v("+80000") +
                        Z + v("+28999") + Z + campo("339030", 15));
    EXPECT_EQ(u[1], "U" + campo("10", 5) + campo("301", 5) + campo("0002", 5) + "03" + Z + v("+4000") + Z + Z + Z + Z +
                        campo("339030", 15));
    EXPECT_EQ(u[0].size(), 141);
}

TEST_F(SecoesCOP, PlanoDeContasComAnaliticaDuasVezes)
{
    // The analytic account 1111100000 comes out twice, once marked "A" and once "S".
    const auto b = doTipo(registros(base.geraMes(3)), 'B');
    const QList<QByteArray> esperado{
        "B" + campo("1110000000", 10) + campo("ATIVO CIRCULANTE", 80) + "D" + "S" + "1" + brancos(15) + "O",
        "B" + campo("1111100000", 10) + campo("CAIXA E EQUIVALENTES", 80) + "D" + "A" + "1" + brancos(15) + "O",
        "B" + campo("1111100000", 10) + campo("CAIXA E EQUIVALENTES", 80) + "D" + "S" + "1" + brancos(15) + "O",
    };
    EXPECT_EQ(b, esperado);
    EXPECT_EQ(b[0].size(), 110);
}

TEST_F(SecoesCOP, JaneiroUneAsSinteticasDoPlanoGeral)
{
    // January adds the synthetic accounts of the general chart. Its analytic accounts are still
    // not written.
    const auto b = doTipo(registros(base.geraMes(1)), 'B');
    const QList<QByteArray> esperado{
        "B" + campo("1000000000", 10) + campo("ATIVO", 80) + "D" + "S" + "1" + brancos(15) + "O",
        "B" + campo("2110000000", 10) + campo("PASSIVO CIRCULANTE", 80) + "C" + "S" + "1" + brancos(15) + "F",
    };
    EXPECT_EQ(b, esperado); // 4111100001 of the general chart is analytic: never
}

TEST_F(SecoesCOP, TotaisDoDiarioEmContabeisBalanceteEMovimentacao)
{
    const auto linhas = registros(base.geraMes(3));
    const auto c = doTipo(linhas, 'C');
    ASSERT_EQ(c.size(), 2);
    // Amount fields and blank or constant fields alternate; the line must add up to 426 bytes.
    EXPECT_EQ(c[0], "C" + campo("111110", 6) + campo("6", 10) + campo("CAIXA E EQUIVALENTES", 80) + "03" + Z +
                        v("+123451") + v("+10") + "1" + brancos(15) + Z + brancos(5) + brancos(10) + Z + Z + Z + Z + Z +
                        brancos(3) + "Re" + brancos(3) + brancos(3) + brancos(16) + Z + Z + brancos(5) + Z + Z + "Ou" +
                        brancos(20) + brancos(8));
    EXPECT_EQ(c[0].size(), 426);
    EXPECT_EQ(c[1].mid(1, 16), campo("211000", 6) + campo("3", 10));

    const auto t = doTipo(linhas, 'T');
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t[1], "T" + campo("211000", 6) + campo("3", 10) + campo("PASSIVO CIRCULANTE", 80) + "03" + Z + Z +
                        v("+50000") + "1" + brancos(15) + Z + brancos(6) + brancos(10));
    EXPECT_EQ(t[1].size(), 203);

    const auto m = doTipo(linhas, 'M');
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[0], "M" + campo("1111100000", 10) + campo("6", 15) + campo("CAIXA E EQUIVALENTES", 80) + "2024" + "03" +
                        brancos(10) + brancos(10) + brancos(16) + "Ou" + brancos(20) + brancos(8) + Z + v("+123451") +
                        v("+10") + Z + Z);
    EXPECT_EQ(m[0].size(), 268);
}

TEST_F(SecoesCOP, CadastrosIgnoramEntidadeEPeriodo)
{
    // The registry records are the same for entities 1 and 2 and for July, where no movement
    // exists.
    for (int empresa : {1, 2}) {
        const auto linhas = registros(base.gera(QDate(2024, 7, 1), QDate(2024, 7, 31), empresa));
        EXPECT_EQ(doTipo(linhas, '1'),
                  QList<QByteArray>{"1" + campo("02", 5) + campo("SECRETARIA DE ADMINISTRACAO", 80) + campo("0201", 5) +
                                    campo("GABINETE DO SECRETARIO", 80)});
        const auto acoes = doTipo(linhas, '2');
        ASSERT_EQ(acoes.size(), 2);
        EXPECT_EQ(acoes[0], "2" "0" + campo("1001", 6) + campo("CONSTRUCAO DE ESCOLA", 80) + brancos(6) + brancos(80) +
                                brancos(320));
        EXPECT_EQ(acoes[1], "2" "2" + campo("2001", 6) + campo("MANUTENCAO DA SECRETARIA", 80) + brancos(6) +
                                brancos(80) + campo("INDICE DE ATENDIMENTO", 320));
        EXPECT_EQ(acoes[1].size(), 494);
        EXPECT_EQ(doTipo(linhas, '3'), QList<QByteArray>{"3" + campo("0001", 5) + campo("GESTAO ADMINISTRATIVA", 80) +
                                                         campo("MANTER A MAQUINA PUBLICA", 320)});
        EXPECT_EQ(doTipo(linhas, '4'),
                  QList<QByteArray>{"4" + campo("00100", 5) + campo("RECURSOS ORDINARIOS", 80) + brancos(15)});
    }
}

TEST_F(SecoesCOP, ExcessoDeArrecadacaoAteOFimDoPeriodo)
{
    const auto e = doTipo(registros(base.geraMes(3)), 'E');
    // Forecast of every entity's ordinary revenue; January has no revenue (0), February
    // 100,00 - 50,00, March 100,00 - 123,45; April's revenue is after the period (0).
    ASSERT_EQ(e.size(), 1);
    // The amounts are in cents: February 10000 - 5000 = +5000, March 10000 - 12345 = -2345.
    EXPECT_EQ(e[0], "E" "2024" + v("+223450") + Z + v("+5000") + v("-2345") + Z + Z + Z + Z + Z + Z + Z + Z + Z);
    EXPECT_EQ(e[0].size(), 239);
}

TEST_F(SecoesCOP, BaixaDeRestosPorMes)
{
    // From February to March one O record per month, each with its month and amount.
    const auto o = doTipo(registros(base.gera(QDate(2024, 2, 1), QDate(2024, 3, 31))), 'O');
    EXPECT_EQ(o, (QList<QByteArray>{"O" "02" + v("+100"), "O" "03" + v("+7005")}));
}

TEST_F(SecoesCOP, SecoesNaOrdemComStatusDeCadaUma)
{
    cop::ListaStatusCOP status;
    // The fixed clock makes every status line's date 2 April 2024, whatever day the test runs.
    status.setRelogio([] { return QDate(2024, 4, 2); });
    const auto linhas = registros(base.gera(QDate(2024, 3, 1), QDate(2024, 3, 31), 1, &status));
    QByteArray ordem;
    // Runs of the same record type collapse to one character, so ordem is the order of the
    // sections.
    for (const QByteArray &l : linhas)
        if (!ordem.endsWith(l[0]))
            ordem += l[0];
    EXPECT_EQ(ordem, QByteArray(" RDUBCT1234EMO"));

    const struct {
        const char *nome;
        const char *codigo;
        int linhas;
    } esperado[] = {
        {"Identificação da Entidade", "1", 1},
        {"R - Registro de Receitas", "1", 1},
        {"D - Registro de Despesas", "1", 2},
        {"U - Despesas - Total por Recurso Ordinário/Vinculado", "1", 2},
        {"B - Registro de Plano de Contas", "1", 3},
        {"C - Registro Contábeis", "1", 2},
        {"T - Registro de Contas Contábeis (TC01 Balancete do Razão)", "1", 2},
        {"1 - Registro Orgão/Unidade", "1", 1},
        {"2 - Registro Projetos/Atividades/Operações", "1", 2},
        {"3 - Registro SubPrograma", "1", 1},
        {"4 - Registro Fonte de Recursos", "1", 1},
        {"E - Registro Excesso de Arrecadação", "1", 1},
        {"M - Registro Movimentação Contábil", "1", 2},
        {"O - Registro de Baixa de Empenhos de Restos a Pagar", "1", 1},
    };
    ASSERT_EQ(status.quantidade(), 14);
    for (int i = 0; i < 14; ++i) {
        const auto &l = status.linha(i);
        EXPECT_EQ(l.nome, QString::fromUtf8(esperado[i].nome));
        EXPECT_EQ(l.codigo, QString::fromLatin1(esperado[i].codigo)) << esperado[i].nome;
        EXPECT_EQ(l.linhas, esperado[i].linhas) << esperado[i].nome;
        EXPECT_EQ(l.data, QDate(2024, 4, 2));
        EXPECT_EQ(l.erros, 0);
    }
}

// With FONGRUPO empty, section 4 writes no line. Its status line, the eleventh, gets code "3",
// zero lines and the "Nenhuma Informação Encontrada" tooltip, and the later sections E and O are
// still written.
TEST_F(SecoesCOP, SecaoSemDadosFicaNenhumaInformacaoEAsOutrasSeguem)
{
    base.conexao().execute(QStringLiteral("DELETE FROM FONGRUPO"));
    cop::ListaStatusCOP status;
    const auto linhas = registros(base.gera(QDate(2024, 3, 1), QDate(2024, 3, 31), 1, &status));
    EXPECT_TRUE(doTipo(linhas, '4').isEmpty());
    EXPECT_EQ(status.linha(10).codigo, QStringLiteral("3"));
    EXPECT_FALSE(status.linha(10).linhas);
    EXPECT_EQ(status.data(status.index(10, 0), Qt::ToolTipRole).toString(), QStringLiteral("Nenhuma Informação Encontrada"));
    EXPECT_EQ(doTipo(linhas, 'E').size(), 1);
    EXPECT_EQ(doTipo(linhas, 'O').size(), 1);
}

// The entity is checked before any output: the error names TABEMPRESA, and the output file is
// never created.
TEST_F(SecoesCOP, EntidadeInexistenteNaoGeraArquivo)
{
    try {
        base.geraMes(3, 77);
        FAIL() << "a entidade 77 não existe";
    } catch (const cop::ErroCOP &e) {
        EXPECT_EQ(e.mensagem, QStringLiteral("A entidade 77 não está cadastrada (TABEMPRESA)."));
    }
    EXPECT_FALSE(QFile::exists(base.caminho(QStringLiteral("Lei4320.txt"))));
}

// The SELECTs each section runs, by the table named first after FROM.
std::map<QString, int> consultas(BaseCOP &base)
{
    // Counts each SQL run by the first table after FROM, and the total under "*". Text with no
    // FROM is counted under an empty name.
    std::map<QString, int> vezes;
    base.conexao().setRunObserver([&vezes](const QString &sql, const db::Params &) {
        static const QRegularExpression from(QStringLiteral("\\bFROM\\s+([A-Z_]+)"));
        ++vezes[from.match(sql).captured(1)];
        ++vezes[QStringLiteral("*")];
    });
    base.geraMes(3);
    // The observer is removed so that queries after this run are not counted into a map that is
    // out of scope.
    base.conexao().setRunObserver({});
    return vezes;
}

TEST_F(SecoesCOP, NumeroFixoDeConsultasQualquerQueSejaOVolume)
{
    // The March counts on the fixture alone, compared below with the counts after the tables grow.
    const std::map<QString, int> antes = consultas(base);
    EXPECT_EQ(antes.at(QStringLiteral("CONDIA")), 1); // one journal read serves C, T and M
    EXPECT_EQ(antes.at(QStringLiteral("DESALD")), 1); // one read of the movements serves D and U
    // Ten times the rows of every table a section reads.
    for (int i = 0; i < 40; ++i) {
        // Each pass adds one row to every table a section reads, with keys kept distinct by i.
        const int ficha = 1000 + i;
        base.conexao().execute(
            QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, "
                           "CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VINGRUPO, VINCODIGO, DOTAC, EXTRA) "
                           "VALUES (?, 1, '02', '01', '04', ?, '0001', '2001', '3.3.90.30', '3', '3', '90', '30', '1', '001', 1, 'N')"),
            {ficha, QString::number(i)});
        base.conexao().execute(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (?, ?, '2024-03-03', 1)"),
                               {ficha, ficha});
        base.conexao().execute(QStringLiteral("INSERT INTO CONDIA (BALCO, TITCO, EMPRESA, DATAE, DEBIT, CREDI) "
                                              "VALUES (?, 'X', 1, '2024-03-09', 1, 0)"),
                               {QStringLiteral("19%1").arg(i, 8, 10, QLatin1Char('0'))});
        base.conexao().execute(QStringLiteral("INSERT INTO CONPLA_ORVA (BALCO, TITCO, D_C, EMPRESA, DT_INSERIR) "
                                              "VALUES (?, 'X', 'D', 1, '2024-03-09')"),
                               {QStringLiteral("18%1").arg(i, 8, 10, QLatin1Char('0'))});
        base.conexao().execute(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TOTOR) VALUES (?, 1, '1112.04.31', 'N', 1)"),
                               {ficha});
        base.conexao().execute(QStringLiteral("INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES (?, 'X')"),
                               {QStringLiteral("9%1").arg(i, 4, 10, QLatin1Char('0'))});
    }
    const std::map<QString, int> depois = consultas(base);
    // The same tables are queried the same number of times, so no section runs a query per row.
    EXPECT_EQ(depois, antes);
}

// The whole file of March, checked in beside the fixture. To write it again after a reviewed
// change: COP_ATUALIZA_ESPERADO=1 test_cop --gtest_filter='*ArquivoInteiro*'
TEST_F(SecoesCOP, ArquivoInteiroDeMarcoByteAByte)
{
    const QByteArray gerado = base.geraMes(3);
    const QString esperado = QStringLiteral(TCEPE_COP_DIR "/esperado/Lei4320_marco.txt");
    // With the variable set, the generated file is written as the new expected file before the
    // comparison, so the test then passes against what it just wrote.
    if (qEnvironmentVariableIsSet("COP_ATUALIZA_ESPERADO")) {
        QDir().mkpath(QFileInfo(esperado).path());
        QFile f(esperado);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(gerado);
    }
    ASSERT_TRUE(QFile::exists(esperado))
        << "falta " << esperado.toStdString()
        << "; gere com COP_ATUALIZA_ESPERADO=1 test_cop --gtest_filter='*ArquivoInteiro*' e revise";
    EXPECT_EQ(gerado, leArquivo(esperado));
    // The file ends with CR LF, and since the CR LF count equals the LF count, every LF has a CR
    // before it.
    EXPECT_TRUE(gerado.endsWith("\r\n"));
    EXPECT_EQ(gerado.count("\r\n"), gerado.count('\n'));
}

} // namespace
