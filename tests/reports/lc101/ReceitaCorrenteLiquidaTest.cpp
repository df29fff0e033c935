// The net current revenue on a minimal installation of two exercises: the window of months of
// each bimester, every line rule with the previous year's receipts and the typed amounts of both
// years' line files, the FUNDEF cap, the totals, the entity of type "2", the line files kept and
// restored, the result file read back, a binary line file and a missing previous year told once,
// and a number of statements that does not grow with the rows.
#include "reports/lc101/ReceitaCorrenteLiquida.h"

#include "InstalacaoLC101.h"
#include "support/RecordingPrompter.h"

#include "core/Session.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace tcepe {
void PrintTo(const Decimal &d, std::ostream *os)
{
    *os << d.toString().toStdString();
}
} // namespace tcepe

namespace {

using namespace tcepe::reports;
using tcepe::DataPacket;
using tcepe::Decimal;

Decimal r$(const char *t)
{
    return *Decimal::parse(QString::fromLatin1(t));
}

class RCLTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        tcepe::testing::criaInstalacaoLC101(pasta_.path());
        abre();
        dados_ = dm_->configuracao().CaminhoSistema(QStringLiteral("D"));
    }
    void abre()
    {
        dm_ = std::make_unique<tcepe::Tdm>(tcepe::config::Configuracao(pasta_.path(), QProcessEnvironment()), prompter_);
        dm_->abrir();
    }
    // Typed amounts: February of the autarchies this year, December of the direct administration
    // the year before; this year's autarchy line renamed, to be restored.
    void digitados()
    {
        DataPacket a = pacoteAnexo3Vazio();
        int i = a.append();
        a.setValue(i, QStringLiteral("RECEITA"), QStringLiteral("0300.00.00"));
        a.setValue(i, QStringLiteral("NOME"), QStringLiteral("alterado"));
        a.setValue(i, QStringLiteral("FEVEREIRO"), QStringLiteral("100"));
        a.save(arquivoAnexo3(dados_, 2024));
        DataPacket b = pacoteAnexo3Vazio();
        i = b.append();
        b.setValue(i, QStringLiteral("RECEITA"), QStringLiteral("0100.00.00"));
        b.setValue(i, QStringLiteral("DEZEMBRO"), QStringLiteral("25.5"));
        b.save(arquivoAnexo3(dados_, 2023));
    }
    Decimal em(const RCL &r, const char *id, int k)
    {
        const LinhaRCL *l = r.linha(QString::fromLatin1(id));
        EXPECT_NE(l, nullptr) << id;
        return l ? l->mes[size_t(k)] : Decimal{};
    }

    QTemporaryDir pasta_;
    tcepe::testing::RecordingPrompter prompter_;
    std::unique_ptr<tcepe::Tdm> dm_;
    QString dados_;
};

TEST_F(RCLTeste, WindowOfMonthsEndsWithTheBimesterAcrossBothExercises)
{
    const struct {
        int bimestre;
        std::array<int, 14> meses;
        int colunasDoAno; // columns of the current exercise
    } casos[] = {
        {1, {2, 1, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 2},
        {3, {6, 5, 4, 3, 2, 1, 12, 11, 10, 9, 8, 7, 6, 5}, 6},
        {6, {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 12, 11}, 12},
    };
    for (const auto &c : casos) {
        const RCL r = executaRCL(*dm_, prompter_, {2024, c.bimestre, {}});
        EXPECT_EQ(r.mesDaColuna, c.meses) << c.bimestre;
        for (int k = 0; k < 14; ++k)
            EXPECT_EQ(r.anoDaColuna[size_t(k)], k < c.colunasDoAno ? 2024 : 2023) << c.bimestre << " " << k;
    }
}

TEST_F(RCLTeste, LinesFromBothDatabasesPlusTypedAmountsWithFundefCapAndTotals)
{
    digitados();
    const RCL r = executaRCL(*dm_, prompter_, {2024, 1, {}});
    EXPECT_TRUE(prompter_.mensagens.empty());
    EXPECT_FALSE(r.semAnoAnterior);
    // Direct administration: both entities' items of links not of class A or L; the previous
    // year's December with its typed amount.
    EXPECT_EQ(em(r, "00010", 0), r$("10000"));
    EXPECT_EQ(em(r, "00010", 2), r$("425.5"));
    EXPECT_EQ(em(r, "00010", 3), r$("10"));
    EXPECT_EQ(em(r, "00010", 11), r$("7"));
    EXPECT_EQ(em(r, "00010", 12), r$("5"));
    EXPECT_EQ(em(r, "00030", 0), r$("300")); // 200 received + 100 typed
    EXPECT_EQ(em(r, "00020", 0), r$("300"));
    EXPECT_EQ(em(r, "00060", 0), r$("10300"));
    // FUNDEF 500 with deductions -300 shows 300; 200 with -300 shows 200.
    EXPECT_EQ(em(r, "00110", 0), r$("300"));
    EXPECT_EQ(em(r, "00110", 1), r$("200"));
    EXPECT_EQ(em(r, "00090", 0), r$("50"));
    EXPECT_EQ(em(r, "00090", 1), r$("80"));
    EXPECT_EQ(em(r, "00080", 0), r$("70"));
    EXPECT_EQ(em(r, "00140", 0), r$("420"));
    EXPECT_EQ(em(r, "00300", 0), r$("9880"));
    EXPECT_EQ(em(r, "00300", 1), r$("-280"));
    const LinhaRCL *direta = r.linha(QStringLiteral("00010"));
    ASSERT_NE(direta, nullptr);
    EXPECT_EQ(direta->total(), r$("10442.5"));           // March 2023 .. February 2024
    EXPECT_EQ(direta->bimestreAnterior(), r$("447.5")); // January 2023 .. December 2023
}

TEST_F(RCLTeste, EntityFilterAndEntityOfTypeTwoReadingTypedAmountsOnly)
{
    digitados();
    const RCL um = executaRCL(*dm_, prompter_, {2024, 1, 1});
    EXPECT_EQ(em(um, "00010", 0), r$("1000"));
    EXPECT_FALSE(um.somenteDigitados);
    // The council (TABEMPRESA.TIPO "2"): typed amounts only; the previous year is not read.
    const RCL dois = executaRCL(*dm_, prompter_, {2024, 1, 2});
    EXPECT_TRUE(dois.somenteDigitados);
    EXPECT_TRUE(dois.semAnoAnterior);
    EXPECT_EQ(em(dois, "00010", 0), Decimal{});
    EXPECT_EQ(em(dois, "00030", 0), r$("100"));
    EXPECT_EQ(em(dois, "00010", 2), r$("25.5"));
    EXPECT_TRUE(prompter_.mensagens.empty());
}

TEST_F(RCLTeste, LineFilesKeepTypedAmountsRestoreStandardLinesAndResultReadsBack)
{
    digitados();
    const RCL r = executaRCL(*dm_, prompter_, {2024, 2, {}});
    for (int ano : {2024, 2023}) {
        const DataPacket p = DataPacket::load(arquivoAnexo3(dados_, ano));
        EXPECT_EQ(p.rowCount(), 15) << ano;
        const int i = p.find({QStringLiteral("RECEITA")}, {QStringLiteral("0300.00.00")});
        ASSERT_GE(i, 0);
        EXPECT_EQ(p.text(i, QStringLiteral("NOME")), QStringLiteral("  Autarquias"));
    }
    const DataPacket atual = DataPacket::load(arquivoAnexo3(dados_, 2024));
    const int i = atual.find({QStringLiteral("RECEITA")}, {QStringLiteral("0300.00.00")});
    EXPECT_EQ(*Decimal::parse(atual.text(i, QStringLiteral("FEVEREIRO"))), r$("100"));
    // The result of bimester 2 under its name, every column read back.
    EXPECT_FALSE(QFile::exists(arquivoResultadoRCL(dados_, 1)));
    const DataPacket res = DataPacket::load(arquivoResultadoRCL(dados_, 2));
    ASSERT_EQ(res.rowCount(), int(r.linhas.size()));
    for (int l = 0; l < res.rowCount(); ++l) {
        EXPECT_EQ(res.text(l, QStringLiteral("ID")), r.linhas[size_t(l)].id);
        for (int k = 0; k < 14; ++k) {
            const QString mes = k == 0 ? QStringLiteral("MES") : QStringLiteral("MES%1").arg(k);
            EXPECT_EQ(*Decimal::parse(res.text(l, mes)), r.linhas[size_t(l)].mes[size_t(k)]) << l << " " << k;
        }
    }
    EXPECT_EQ(res.text(0, QStringLiteral("M")), QStringLiteral("Abril"));
    EXPECT_EQ(res.text(0, QStringLiteral("M2")), QStringLiteral("Fevereiro"));
    EXPECT_EQ(res.text(0, QStringLiteral("M4")), QStringLiteral("Dezembro"));
}

TEST_F(RCLTeste, BinaryLineFileIsNamedOnceAndLeftAsItIs)
{
    digitados();
    const QString binario = arquivoAnexo3(dados_, 2023);
    const QByteArray bytes("\x96\x19\xe0\xbd\x01\x00\x00\x00\x00\x00RECEITA\x00\x01", 20);
    {
        QFile f(binario);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    const RCL r = executaRCL(*dm_, prompter_, {2024, 1, {}});
    ASSERT_EQ(prompter_.mensagens.size(), 1u);
    EXPECT_TRUE(prompter_.mensagens[0].texto.contains(binario)) << prompter_.mensagens[0].texto.toStdString();
    EXPECT_TRUE(prompter_.mensagens[0].texto.contains(QStringLiteral("formato XML"))) << prompter_.mensagens[0].texto.toStdString();
    QFile f(binario);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
    // The run went on: the previous year's database without that year's typed amounts.
    EXPECT_EQ(em(r, "00010", 2), r$("400"));
    EXPECT_EQ(em(r, "00030", 0), r$("300"));
}

TEST_F(RCLTeste, MissingPreviousYearIsToldOnceAndLeavesTypedAmounts)
{
    digitados();
    dm_.reset();
    ASSERT_TRUE(QFile::remove(tcepe::testing::baseLC101(pasta_.path(), 2023)));
    abre();
    const RCL r = executaRCL(*dm_, prompter_, {2024, 1, {}});
    ASSERT_EQ(prompter_.mensagens.size(), 1u);
    EXPECT_TRUE(prompter_.mensagens[0].texto.contains(QStringLiteral("Base de Dados do ano Anterior")));
    EXPECT_TRUE(r.semAnoAnterior);
    EXPECT_EQ(em(r, "00010", 2), r$("25.5"));
    EXPECT_EQ(em(r, "00010", 3), Decimal{});
    EXPECT_EQ(em(r, "00010", 0), r$("10000"));
}

TEST_F(RCLTeste, StatementsDoNotGrowWithTheRows)
{
    int selects = 0;
    dm_->Conexao().setRunObserver([&](const QString &, const tcepe::db::Params &) { ++selects; });
    executaRCL(*dm_, prompter_, {2024, 1, {}});
    const int antes = selects;
    for (int i = 0; i < 20; ++i)
        tcepe::testing::receita(dm_->Conexao(), 1 + i % 8, QDate(2024, 1 + i % 12, 3), "1.25");
    selects = 0;
    executaRCL(*dm_, prompter_, {2024, 1, {}});
    EXPECT_EQ(selects, antes);
    EXPECT_LE(selects, 3);
}

} // namespace
