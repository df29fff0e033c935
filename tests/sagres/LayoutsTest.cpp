// The record layouts against the record tables: each file's name and record length typed here
// by hand from its table, fields that run on from column 1 without gaps, the frame at both ends,
// and unique numbers and names.
#include "sagres/Layout.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace tcepe::sagres;

namespace {

// One hand-typed row from a record table, checked against what layouts() builds.
struct Esperado {
    int number;
    const char *fileName;
    int length; // 0: written empty, no record
};

// Lengths computed by hand from the record tables (sum of the widths).
const Esperado kTabelas[] = {
    {1, "Orcamento.txt", 67},
    {2, "UnidadeOrcamentaria.txt", 78},
    {3, "Programas.txt", 236},
    {4, "Acao.txt", 89},
    {5, "Dotacao.txt", 108},
    {6, "ElencoContas.txt", 472},
    {7, "CadastroContas.txt", 120},
    {8, "RelacionamentoReceitaOrcamentaria.txt", 134},
    {11, "PrevisaoReceita.txt", 49},
    {12, "AtualizacaoOrcamentaria.txt", 88},
    {13, "NormaAtualizacao.txt", 43},
    {14, "Empenhos.txt", 643},
    {15, "EmpenhoEstorno.txt", 214},
    {16, "EmpenhoReforco.txt", 214},
    {17, "Liquidacao.txt", 608},
    {18, "Pagamentos.txt", 48},
    {19, "ItemPagamento.txt", 120},
    {20, "Retencao.txt", 59},
    {21, "ReceitaOrcamentaria.txt", 52},
    {22, "ReceitaExtra.txt", 63},
    {23, "DespesaExtra.txt", 63},
    {24, "RestosInscritos.txt", 686},
    {25, "EstornoRestos.txt", 188},
    {26, "PagamentosRestos.txt", 51},
    {27, "ItemPagamentosRestos.txt", 123},
    {28, "RetencaoRestos.txt", 62},
    {29, "ConciliacaoBancaria.txt", 220},
    {30, "SaldoInicial.txt", 41},
    {31, "SaldoMensal.txt", 41},
    {32, "Fornecedores.txt", 169},
    {33, "PagamentoEstorno.txt", 214},
    {34, "LiquidacaoEstorno.txt", 214},
    {35, "PagamentoRestoEstorno.txt", 217},
    {36, "AgentePolitico.txt", 217},
    {37, "Ordenador.txt", 42},
    {38, "Gestor.txt", 42},
    {39, "TecnicoResponsavel.txt", 521},
    {40, "TransferenciaRecebida.txt", 47},
    {41, "TransferenciaConcedida.txt", 47},
    {42, "RelacionamentoFonteRecurso.txt", 100},
    {43, "LiquidacaoRestos.txt", 583},
    {44, "LiquidacaoRestosEstorno.txt", 217},
    {45, "SaldosContasContabeis.txt", 130},
    {46, "SaldosContasCorrentes.txt", 160},
    {47, "RemuneracaoAgentesEletivos.txt", 0},
    {48, "ContribuicaoPrevidenciaria.txt", 0},
    {49, "DividaFundadaOperacaoCredito.txt", 139},
    {50, "DividaFundadaOutraOperacaoCredito.txt", 171},
};

} // namespace

// Counts the layouts first, so a layout missing from the table fails here instead of going
// unchecked.
TEST(Layouts, EveryFileHasTheNameAndRecordLengthOfItsTable)
{
    ASSERT_EQ(layouts().size(), qsizetype(std::size(kTabelas)));
    for (const Esperado &e : kTabelas) {
        SCOPED_TRACE(e.number);
        // Looks each file up by its number. The ASSERT stops this row before the null pointer is
        // dereferenced.
        const FileLayout *l = layoutByNumber(e.number);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->fileName.toStdString(), e.fileName);
        EXPECT_EQ(l->recordLength(), e.length);
        // Every title starts with the file number and ". ", so 5 starts as "5. ".
        EXPECT_TRUE(l->title.startsWith(QString::number(e.number) + QStringLiteral(". "))) << l->title.toStdString();
    }
    // The status label's text, accents included.
    EXPECT_EQ(layoutByNumber(5)->title, QStringLiteral("5. DOTAÇÃO"));
    // Files 9 and 10 do not exist (10 is a step inside file 32).
    EXPECT_EQ(layoutByNumber(9), nullptr);
    EXPECT_EQ(layoutByNumber(10), nullptr);
}

// proxima is the column where the next field must begin. The first field starts at 1; a six-wide
// field at 1 moves it to 7. Any gap or overlap fails.
TEST(Layouts, FieldsRunOnFromColumnOneAndFitTheirWidths)
{
    for (const FileLayout &l : layouts()) {
        int proxima = 1;
        for (const FieldLayout &f : l.fields) {
            SCOPED_TRACE(l.fileName.toStdString() + " / " + f.name.toStdString());
            EXPECT_FALSE(f.name.isEmpty());
            EXPECT_EQ(f.position, proxima);
            EXPECT_GT(f.width, 0);
            proxima = f.position + f.width;
            switch (f.kind) {
            case FieldKind::Constant:
                EXPECT_FALSE(f.constant.isEmpty());
                EXPECT_LE(f.constant.size(), f.width);
                break;
            case FieldKind::Year:
            case FieldKind::Date:
                // Year fields are 4 wide and date fields 8 wide, the width of FormataData's
                // DDMMYYYY.
                EXPECT_EQ(f.width, f.kind == FieldKind::Year ? 4 : 8);
                break;
            case FieldKind::Amount:
            case FieldKind::SignedAmount:
                // Amounts are 16 wide with 2 decimals, the width FormataValor fills, comma
                // included.
                EXPECT_EQ(f.width, 16);
                EXPECT_EQ(f.decimals, 2);
                break;
            case FieldKind::Enumeration:
                EXPECT_FALSE(f.allowed.isEmpty());
                // Each allowed value of an enumeration must fit the field, or it could not be
                // written without cutting.
                for (const QString &a : f.allowed)
                    EXPECT_LE(a.size(), f.width) << a.toStdString();
                break;
            default:
                break;
            }
        }
    }
}

TEST(Layouts, EveryRecordOpensAndClosesWithTheFrame)
{
    for (const FileLayout &l : layouts()) {
        SCOPED_TRACE(l.fileName.toStdString());
        // Files 47 and 48 are written empty, so they have no fields and no frame.
        if (l.number == 47 || l.number == 48) {
            EXPECT_TRUE(l.fields.isEmpty());
            continue;
        }
        // At least three fields: the opening frame, one field of data and the closing constant.
        // The ASSERT keeps first() and last() from reading an empty list.
        ASSERT_GE(l.fields.size(), 3);
        const FieldLayout &primeiro = l.fields.first();
        EXPECT_EQ(primeiro.kind, FieldKind::Constant);
        EXPECT_EQ(primeiro.constant, QStringLiteral("000000"));
        EXPECT_EQ(primeiro.width, 6);
        const FieldLayout &ultimo = l.fields.last();
        EXPECT_EQ(ultimo.kind, FieldKind::Constant);
        // The appropriation record ends with 38 zeros instead of the frame.
        const QString fim = l.number == 5 ? QString(38, u'0') : QStringLiteral("000000");
        EXPECT_EQ(ultimo.constant, fim);
        EXPECT_EQ(ultimo.width, fim.size());
    }
}

TEST(Layouts, NumbersAndNamesAreUniqueAndFoundWithoutCase)
{
    QSet<int> numeros;
    QSet<QString> nomes;
    int anterior = 0;
    for (const FileLayout &l : layouts()) {
        EXPECT_TRUE(!numeros.contains(l.number)) << l.number;
        EXPECT_TRUE(!nomes.contains(l.fileName.toLower())) << l.fileName.toStdString();
        // Strictly rising numbers also imply that no number repeats.
        EXPECT_GT(l.number, anterior) << "layouts() is ordered by number";
        numeros.insert(l.number);
        nomes.insert(l.fileName.toLower());
        anterior = l.number;
        // The lookup ignores case and returns the very entry held in layouts(), not a copy, so the
        // pointers compare equal.
        EXPECT_EQ(layoutByFileName(l.fileName.toUpper()), &l);
        // Only the budget file is written without a line end.
        EXPECT_EQ(l.lineEnd, l.number == 1 ? LineEnd::None : LineEnd::CrLf) << l.number;
    }
    // Only the exact bare name matches: a near name or a name with a prefix in front is not found.
    EXPECT_EQ(layoutByFileName(QStringLiteral("Dotacoes.txt")), nullptr);
    EXPECT_EQ(layoutByFileName(QStringLiteral("000123052024Dotacao.txt")), nullptr);
}
