// The checker on what one file alone can't show: a year inside records that differs from the
// file name's, the files a remittance lacks, and, over the year's folders, the keys a file
// refers to that no remittance sent. Lines typed from the record tables.
#include "sagres/Checker.h"

#include "support/ExecutaCli.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <set>

using namespace tcepe::sagres;

namespace {

const QByteArray kCrLf("\r\n");

void grava(const QString &caminho, const QByteArray &conteudo)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << caminho.toStdString();
    f.write(conteudo);
}

// 13. NormaAtualizacao.txt (43).
QByteArray norma(const QByteArray &ano)
{
    return "000000" + ano + "001232024" "000452023" "29022024" "1" "000000";
}

// 20. Retencao.txt (59).
QByteArray retencao(const QByteArray &ano)
{
    return "000000" + ano + "0000000101" "0000123" "0000001" "-000000001234,50" "01" "2" "000000";
}

// 25. EstornoRestos.txt (188): the year is the carried-over commitment's own.
QByteArray estornoRestos(const QByteArray &ano)
{
    return "000000" + ano + "0000000101" "0000000045" "0000007" "15032024" "0000000000100,00"
           + QByteArray("ESTORNO PARCIAL").leftJustified(120, ' ') + "0" "000000";
}

// 2. UnidadeOrcamentaria.txt (78).
QByteArray unidade(const QByteArray &codigo)
{
    return "000000" + codigo + QByteArray("SECRETARIA DE SAUDE").leftJustified(50, ' ') + "000123" "000000";
}

// 3. Programas.txt (236).
QByteArray programa(const QByteArray &codigo)
{
    return "000000" + codigo + QByteArray("SAUDE PARA TODOS").leftJustified(70, ' ')
           + QByteArray("ATENDER A POPULACAO").leftJustified(150, ' ') + "000000";
}

// 4. Acao.txt (89).
QByteArray acao(const QByteArray &codigo)
{
    return "000000" + codigo + QByteArray("MANUTENCAO DA SECRETARIA").leftJustified(70, ' ') + "2" "000000";
}

// 5. Dotacao.txt (108): unit, function, subfunction, program, action, action type, source,
// reserved, category, group, modality, element, amount, 38 zeros.
QByteArray dotacao(const QByteArray &unidadeOrc, const QByteArray &prog, const QByteArray &acaoOrc)
{
    return "000000" "2024" + unidadeOrc + "10" "301" + prog + acaoOrc + "2" "001000" "000000" "3" "3" "90" "30"
           "0000000010000,00" + QByteArray(38, '0');
}

std::string todas(const QList<Violation> &l)
{
    std::string s;
    for (const Violation &v : l)
        s += v.file.toStdString() + ":" + std::to_string(v.line) + " " + v.field.toStdString() + " \""
             + v.value.toStdString() + "\": " + v.problem.toStdString() + "\n";
    return s;
}

} // namespace

// The exercise year of a record against the file name's; the carried-over commitment files
// hold the commitment's year and are not compared.
TEST(CheckerRemessas, AYearInsideRecordsThatDiffersFromThePrefixIsReported)
{
    const struct {
        const char *arquivo;
        QByteArray conteudo;
        int linha; // 0: no violation
        const char *campo;
    } casos[] = {
        {"NormaAtualizacao.txt", norma("2024") + kCrLf + norma("2023") + kCrLf, 2, "exercise year"},
        {"Retencao.txt", retencao("2025") + kCrLf, 1, "exercise year"},
        {"Retencao.txt", retencao("2024") + kCrLf, 0, ""},
        {"EstornoRestos.txt", estornoRestos("2021") + kCrLf, 0, ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.arquivo) + " " + c.conteudo.left(10).toStdString());
        QTemporaryDir dir;
        const QString nome = QStringLiteral("000123052024") + QLatin1String(c.arquivo);
        grava(dir.filePath(nome), c.conteudo);
        const CheckReport r = checkFolder(dir.path());
        if (c.linha == 0) {
            EXPECT_TRUE(r.passed()) << todas(r.violations);
            continue;
        }
        ASSERT_EQ(r.violations.size(), 1) << todas(r.violations);
        const Violation &v = r.violations.first();
        EXPECT_EQ(v.file, nome);
        EXPECT_EQ(v.line, c.linha);
        EXPECT_EQ(v.field, QLatin1String(c.campo));
        EXPECT_EQ(v.position, 7);
        EXPECT_EQ(v.problem, QStringLiteral("Ano diferente do ano do prefixo do arquivo (2024)"));
    }
}

// The files of each remittance of a folder that it lacks, by its reference: told for a single
// folder without failing it, failing when the year's folders are checked together.
TEST(CheckerRemessas, TheFilesARemittanceLacksAreReportedByReference)
{
    QTemporaryDir maio, final;
    grava(maio.filePath(QStringLiteral("000123052024NormaAtualizacao.txt")), norma("2024") + kCrLf);
    grava(maio.filePath(QStringLiteral("000123052024Retencao.txt")), retencao("2024") + kCrLf);
    grava(final.filePath(QStringLiteral("000123132024SaldosContasContabeis.txt")), {});

    const struct {
        QString pasta, prefixo;
        QStringList presentes;
        int esperados;
    } casos[] = {
        {maio.path(), QStringLiteral("000123052024"), {QStringLiteral("NormaAtualizacao.txt"), QStringLiteral("Retencao.txt")}, 44},
        {final.path(), QStringLiteral("000123132024"), {QStringLiteral("SaldosContasContabeis.txt")}, 6},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.prefixo.toStdString());
        const CheckReport r = checkFolder(c.pasta);
        EXPECT_TRUE(r.passed()) << todas(r.violations);
        std::set<QString> ausentes;
        for (const Violation &m : r.missing) {
            ausentes.insert(m.file);
            EXPECT_TRUE(m.problem.startsWith(QStringLiteral("Arquivo ausente: a remessa ") + c.prefixo))
                << m.problem.toStdString();
            EXPECT_TRUE(m.problem.contains(QStringLiteral(" tem %1 arquivos").arg(c.esperados))) << m.problem.toStdString();
        }
        EXPECT_EQ(ausentes.size(), size_t(c.esperados - c.presentes.size()));
        for (const QString &p : c.presentes)
            EXPECT_FALSE(ausentes.count(c.prefixo + p)) << p.toStdString();
    }
    // Some that must be there, named as the run names them.
    const CheckReport r13 = checkFolder(final.path());
    std::set<QString> ausentes13;
    for (const Violation &m : r13.missing)
        ausentes13.insert(m.file);
    EXPECT_EQ(ausentes13, (std::set<QString>{QStringLiteral("000123132024SaldosContasCorrentes.txt"),
                                             QStringLiteral("000123132024RemuneracaoAgentesEletivos.txt"),
                                             QStringLiteral("000123132024ContribuicaoPrevidenciaria.txt"),
                                             QStringLiteral("000123132024DividaFundadaOperacaoCredito.txt"),
                                             QStringLiteral("000123132024DividaFundadaOutraOperacaoCredito.txt")}));
    const CheckReport r05 = checkFolder(maio.path());
    std::set<QString> ausentes05;
    for (const Violation &m : r05.missing)
        ausentes05.insert(m.file);
    for (const char *n : {"Orcamento.txt", "Empenhos.txt", "Fornecedores.txt", "LiquidacaoRestosEstorno.txt",
                          "SaldosContasCorrentes.txt"})
        EXPECT_TRUE(ausentes05.count(QStringLiteral("000123052024") + QLatin1String(n))) << n;
    for (const char *n : {"RemuneracaoAgentesEletivos.txt", "DividaFundadaOperacaoCredito.txt"})
        EXPECT_FALSE(ausentes05.count(QStringLiteral("000123052024") + QLatin1String(n))) << n << " is of reference 13";

    const RemittancesReport ano = checkRemittances({maio.path(), final.path()});
    EXPECT_FALSE(ano.passed());
    EXPECT_EQ(ano.missing.size(), r05.missing.size() + r13.missing.size());
}

// An allocation refers to a unit, a programme and an action that some remittance of the same
// unit and year sent; a key sent only by another unit's remittance, or by none, is reported at
// the line that refers to it, over all the folders given.
TEST(CheckerRemessas, AKeyNoRemittanceOfTheYearSentIsReportedWhereItIsReferredTo)
{
    QTemporaryDir janeiro, fevereiro, outraUnidade;
    grava(janeiro.filePath(QStringLiteral("000123012024UnidadeOrcamentaria.txt")), unidade("0000000101") + kCrLf);
    grava(janeiro.filePath(QStringLiteral("000123012024Programas.txt")), programa("0001") + kCrLf);
    grava(janeiro.filePath(QStringLiteral("000123012024Acao.txt")), acao("002001") + kCrLf);
    grava(fevereiro.filePath(QStringLiteral("000123022024Acao.txt")), acao("002002") + kCrLf);
    grava(fevereiro.filePath(QStringLiteral("000123022024Dotacao.txt")),
          dotacao("0000000101", "0001", "002001") + kCrLf + dotacao("0000000102", "0002", "002002") + kCrLf);
    // The unit and the programme of line 2, sent for another jurisdictional unit.
    grava(outraUnidade.filePath(QStringLiteral("000999012024UnidadeOrcamentaria.txt")), unidade("0000000102") + kCrLf);
    grava(outraUnidade.filePath(QStringLiteral("000999012024Programas.txt")), programa("0002") + kCrLf);

    const QStringList pastas{janeiro.path(), fevereiro.path(), outraUnidade.path()};
    const RemittancesReport r = checkRemittances(pastas);
    for (const CheckReport &p : r.folders)
        EXPECT_TRUE(p.passed()) << todas(p.violations);
    std::set<std::tuple<QString, int, QString>> achadas;
    for (const Violation &v : r.references) {
        achadas.insert({v.file, v.line, v.value});
        EXPECT_TRUE(v.problem.startsWith(QStringLiteral("Chave não enviada em nenhuma remessa do ano: ")))
            << v.problem.toStdString();
    }
    const QString dot = QStringLiteral("000123022024Dotacao.txt");
    EXPECT_EQ(achadas, (std::set<std::tuple<QString, int, QString>>{
                           {dot, 2, QStringLiteral("budget unit 0000000102")},
                           {dot, 2, QStringLiteral("program 0002")},
                       }))
        << todas(r.references);
    EXPECT_FALSE(r.passed());

    // One folder alone compares no keys: its allocations may refer to January's registers.
    EXPECT_TRUE(checkRemittances({fevereiro.path()}).references.isEmpty());

    // The command line names the file, the line and the key, and fails.
    const tcepe::testing::SaidaCli s =
        tcepe::testing::executaCli(QStringList{QStringLiteral("check")} + pastas);
    EXPECT_EQ(s.codigo, 1) << s.out.toStdString();
    EXPECT_TRUE(s.out.contains(dot + QStringLiteral(", linha 2, campos \"budget unit\": Chave não enviada em nenhuma "
                                                     "remessa do ano: unidade orçamentária que não consta de nenhum "
                                                     "arquivo UnidadeOrcamentaria.txt: \"budget unit 0000000102\"")))
        << s.out.toStdString();
}

// Every field a key is read from is a field of its file's layout, of the same width on both
// sides: a name mistyped would only show on the day a file has such a line.
TEST(CheckerRemessas, EveryKeyIsReadFromFieldsOfItsLayouts)
{
    auto larguras = [](int numero, const QStringList &campos) {
        const FileLayout *l = layoutByNumber(numero);
        std::vector<int> w;
        if (!l) {
            ADD_FAILURE() << "no layout " << numero;
            return w;
        }
        for (const QString &c : campos) {
            const auto f = std::find_if(l->fields.cbegin(), l->fields.cend(), [&](const FieldLayout &x) { return x.name == c; });
            if (f == l->fields.cend())
                ADD_FAILURE() << "no field \"" << c.toStdString() << "\" in " << l->fileName.toStdString();
            else
                w.push_back(f->width);
        }
        return w;
    };
    ASSERT_FALSE(keyReferences().isEmpty());
    for (const KeyReference &k : keyReferences()) {
        SCOPED_TRACE(k.key.toStdString() + " " + std::to_string(k.fromFile) + " -> " + std::to_string(k.toFile));
        EXPECT_EQ(larguras(k.fromFile, k.fromFields), larguras(k.toFile, k.toFields));
    }
}
