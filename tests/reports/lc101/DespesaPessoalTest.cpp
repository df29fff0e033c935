// The personnel expense report: the legislature test (full Unicode upper case), the period line
// (December's window in the exercise alone), every line rule on a minimal installation of two
// exercises (the executive without the council's items of power "01", the legislature with
// them, PASEP of element 47, sentences of the period, deductions, retired staff net of
// contributions), the totals, the twelve-month window, and the line, work and result files.
#include "reports/lc101/DespesaPessoal.h"

#include "InstalacaoLC101.h"
#include "support/RecordingPrompter.h"

#include "core/Session.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace tcepe::reports;
using tcepe::DataPacket;
using tcepe::Decimal;

Decimal r$(const char *t)
{
    return *Decimal::parse(QString::fromLatin1(t));
}

TEST(DespesaPessoalRegras, LegislatureRecognisedWithFullUnicodeUpperCase)
{
    const struct {
        const char *nome;
        bool legislativo;
    } casos[] = {
        {"CAMARA MUNICIPAL DE TESTE", true}, {"Câmara Municipal de Teste", true}, {"câmara municipal", true},
        {"CÂMARA", true}, {"Camaragibe Prefeitura", true}, {"PREFEITURA MUNICIPAL", false}, {"", false}, {"CA", false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ehLegislativo(QString::fromUtf8(c.nome)), c.legislativo) << c.nome;
}

TEST(DespesaPessoalRegras, PeriodLineStartsWithTheWindowsFirstMonthAndItsYear)
{
    const struct {
        bool legislativo;
        int mes, ano;
        const char *linha;
    } casos[] = {
        {false, 3, 2016, "PODER EXECUTIVO MUNICIPAL - Abril/2015 a Março/2016"},
        {true, 1, 2024, "PODER LEGISLATIVO MUNICIPAL - Fevereiro/2023 a Janeiro/2024"},
        {false, 11, 2024, "PODER EXECUTIVO MUNICIPAL - Dezembro/2023 a Novembro/2024"},
        {false, 12, 2024, "PODER EXECUTIVO MUNICIPAL - Janeiro/2024 a Dezembro/2024"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(linhaPeriodoDespesaPessoal(c.legislativo, c.mes, c.ano), QString::fromUtf8(c.linha)) << c.mes;
}

class DespesaPessoalTeste : public ::testing::Test {
protected:
    void abre(const QString &entidade)
    {
        tcepe::testing::criaInstalacaoLC101(pasta_.path(), entidade);
        dm_ = std::make_unique<tcepe::Tdm>(tcepe::config::Configuracao(pasta_.path(), QProcessEnvironment()), prompter_);
        dm_->abrir();
        dados_ = dm_->configuracao().CaminhoSistema(QStringLiteral("D"));
    }
    static Decimal v(const DespesaPessoal &d, const char *id, int valor) // valor: VALOR1..VALOR24
    {
        const LinhaDespesaPessoal *l = d.linha(QString::fromLatin1(id));
        EXPECT_NE(l, nullptr) << id;
        return l ? l->valor[size_t(valor - 1)] : Decimal{};
    }

    QTemporaryDir pasta_;
    tcepe::testing::RecordingPrompter prompter_;
    std::unique_ptr<tcepe::Tdm> dm_;
    QString dados_;
};

TEST_F(DespesaPessoalTeste, ExecutiveLinesTotalsAndWindowAcrossBothExercises)
{
    abre(QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"));
    const DespesaPessoal d = executaDespesaPessoal(*dm_, prompter_, {2024, 2, {}});
    EXPECT_TRUE(prompter_.mensagens.empty());
    EXPECT_FALSE(d.legislativo);
    EXPECT_EQ(d.periodo, QStringLiteral("PODER EXECUTIVO MUNICIPAL - Março/2023 a Fevereiro/2024"));
    EXPECT_EQ(d.municipio, QStringLiteral("SÃO BENTO"));
    // Active staff: the executive's item only (the council's power "01" left out); December 2023
    // from the previous year's database.
    EXPECT_EQ(v(d, "00020", 14), r$("1000"));
    EXPECT_EQ(v(d, "00020", 12), r$("700"));
    EXPECT_EQ(v(d, "00020", 2), r$("11"));
    // PASEP of element 47 counts as other personnel expense; another tax of element 47 does not.
    EXPECT_EQ(v(d, "00090", 15), r$("30"));
    // January: dismissal (94) is other expense and a deduction; a sentence of the period (91, PE)
    // is its own line; retired staff paid by the fund (PR) are expense, deduction and retired.
    EXPECT_EQ(v(d, "00090", 13), r$("40"));
    EXPECT_EQ(v(d, "00080", 13), r$("60"));
    EXPECT_EQ(v(d, "00050", 13), r$("200"));
    EXPECT_EQ(v(d, "00120", 13), r$("40"));
    EXPECT_EQ(v(d, "00150", 13), r$("200"));
    EXPECT_EQ(v(d, "00190", 13), r$("200"));
    EXPECT_EQ(v(d, "00240", 13), r$("80"));
    EXPECT_EQ(v(d, "00100", 13), r$("300"));
    EXPECT_EQ(v(d, "00160", 13), r$("240"));
    EXPECT_EQ(v(d, "00170", 13), r$("60"));
    EXPECT_EQ(v(d, "00044", 13), r$("200"));
    EXPECT_EQ(v(d, "00250", 13), r$("120"));
    // The window of February: March 2023 .. February 2024 (February 2023 left out).
    const LinhaDespesaPessoal *ativo = d.linha(QStringLiteral("00020"));
    ASSERT_NE(ativo, nullptr);
    EXPECT_EQ(ativo->janela(d.mes, 0), Decimal{});
    EXPECT_EQ(ativo->janela(d.mes, 9), r$("700"));
    EXPECT_EQ(ativo->janela(d.mes, 11), r$("1000"));
    EXPECT_EQ(ativo->totalJanela(d.mes), r$("1700"));
    EXPECT_EQ(d.mesDaColuna(0), 3);
    EXPECT_EQ(d.anoDaColuna(0), 2023);
    EXPECT_EQ(d.mesDaColuna(11), 2);
    EXPECT_EQ(d.anoDaColuna(11), 2024);
}

TEST_F(DespesaPessoalTeste, CouncilNamedWithSmallLettersCountsItsOwnItems)
{
    abre(QStringLiteral("Câmara Municipal de Teste"));
    const DespesaPessoal d = executaDespesaPessoal(*dm_, prompter_, {2024, 2, {}});
    EXPECT_TRUE(d.legislativo);
    EXPECT_TRUE(d.periodo.startsWith(QStringLiteral("PODER LEGISLATIVO MUNICIPAL - ")));
    EXPECT_EQ(v(d, "00020", 14), r$("1500"));
    // Only the council's own entity.
    const DespesaPessoal so = executaDespesaPessoal(*dm_, prompter_, {2024, 2, 2});
    EXPECT_EQ(v(so, "00020", 14), r$("500"));
    EXPECT_EQ(v(so, "00020", 12), Decimal{});
}

TEST_F(DespesaPessoalTeste, ResultFileForApril_August_DecemberOnlyAndWorkFileRemoved)
{
    abre(QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"));
    for (int mes : {5, 8, 12}) {
        const DespesaPessoal d = executaDespesaPessoal(*dm_, prompter_, {2024, mes, {}});
        const bool guarda = mes != 5;
        EXPECT_EQ(QFile::exists(arquivoResultadoDespesaPessoal(dados_, mes)), guarda) << mes;
        EXPECT_FALSE(QFile::exists(arquivoTrabalhoDespesaPessoal(dados_))) << mes;
        const DataPacket linhas = DataPacket::load(arquivoLinhasDespesaPessoal(dados_));
        EXPECT_EQ(linhas.rowCount(), 25);
        EXPECT_TRUE(linhas.text(0, QStringLiteral("VALOR13")).isEmpty());
        if (!guarda)
            continue;
        // The result read back holds every amount of the run.
        const std::vector<LinhaDespesaPessoal> lidas =
            linhasDoPacoteDespesaPessoal(DataPacket::load(arquivoResultadoDespesaPessoal(dados_, mes)));
        ASSERT_EQ(lidas.size(), d.linhas.size());
        for (size_t i = 0; i < lidas.size(); ++i) {
            EXPECT_EQ(lidas[i].id, d.linhas[i].id);
            EXPECT_EQ(lidas[i].seq, d.linhas[i].seq);
            EXPECT_EQ(lidas[i].nome, d.linhas[i].nome);
            EXPECT_EQ(lidas[i].filtro, d.linhas[i].filtro);
            for (size_t k = 0; k < 24; ++k)
                EXPECT_EQ(lidas[i].valor[k], d.linhas[i].valor[k]) << i << " " << k;
        }
    }
    EXPECT_TRUE(prompter_.mensagens.empty());
}

TEST_F(DespesaPessoalTeste, MissingPreviousYearToldOnceExceptForDecember)
{
    abre(QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"));
    dm_.reset();
    ASSERT_TRUE(QFile::remove(tcepe::testing::baseLC101(pasta_.path(), 2023)));
    dm_ = std::make_unique<tcepe::Tdm>(tcepe::config::Configuracao(pasta_.path(), QProcessEnvironment()), prompter_);
    dm_->abrir();
    const DespesaPessoal d = executaDespesaPessoal(*dm_, prompter_, {2024, 2, {}});
    ASSERT_EQ(prompter_.mensagens.size(), 1u);
    EXPECT_TRUE(prompter_.mensagens[0].texto.contains(QStringLiteral("Base de Dados do ano Anterior")));
    EXPECT_EQ(v(d, "00020", 12), Decimal{});
    EXPECT_EQ(v(d, "00020", 14), r$("1000"));
    executaDespesaPessoal(*dm_, prompter_, {2024, 12, {}});
    EXPECT_EQ(prompter_.mensagens.size(), 1u);
}

TEST_F(DespesaPessoalTeste, StatementsDoNotGrowWithTheRows)
{
    abre(QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"));
    int selects = 0;
    dm_->Conexao().setRunObserver([&](const QString &, const tcepe::db::Params &) { ++selects; });
    executaDespesaPessoal(*dm_, prompter_, {2024, 5, {}});
    const int antes = selects;
    for (int i = 0; i < 20; ++i)
        tcepe::testing::empenho(dm_->Conexao(), 10 + i % 4, QDate(2024, 1 + i % 12, 3), "3.1.90.11.01", "1.25");
    selects = 0;
    executaDespesaPessoal(*dm_, prompter_, {2024, 5, {}});
    EXPECT_EQ(selects, antes);
    EXPECT_LE(selects, 2);
}

} // namespace
