// The court's code lists: loaded from the shared-tables folder as data packets, missing files
// as the export run treats them, and each list's exact look-up rule.
#include "sagres/TabelasTCE.h"

#include "core/config/Configuracao.h"
#include "support/RecordingPrompter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Readable texts in failure messages.
[[maybe_unused]] static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace tcepe::sagres;
using tcepe::DataPacket;

namespace {

// Each test gets a fresh temporary folder that stands as the shared-tables folder, plus a prompter
// that records messages instead of showing them, so the missing-file prompts can be checked word
// for word.
class TabelasTCETest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without a valid temporary folder every file would be written to a bad path, so the test
        // stops here.
        ASSERT_TRUE(dir.isValid());
        // The trailing '/' lets the helpers and the expected messages join file names straight
        // onto pasta.
        pasta = dir.path() + QLatin1Char('/');
    }
    // Builds a packet of text columns, appends the rows in the order given and saves it in pasta;
    // an empty nome takes the list's own file name from nomeArquivo, and a given name tests other
    // spellings of it.
    void lista(ListaTCE qual, const QStringList &colunas, const QList<QStringList> &linhas, QString nome = {})
    {
        DataPacket p = DataPacket::textColumns(colunas);
        for (const QStringList &l : linhas)
            p.append(l);
        p.save(pasta + (nome.isEmpty() ? nomeArquivo(qual) : nome));
    }
    // Writes the two lists carregaTabelasDaExportacao needs: elements 30 and 39, and one funding
    // source, 0101, kept with its leading zero so the look-ups can be seen comparing it as text.
    void listasDaExportacao()
    {
        lista(ListaTCE::ElementoDespesa, {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")},
              {{QStringLiteral("30"), QStringLiteral("MATERIAL DE CONSUMO")}, {QStringLiteral("39"), QStringLiteral("OUTROS")}});
        lista(ListaTCE::FonteRecurso, {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")},
              {{QStringLiteral("0101"), QStringLiteral("RECURSOS ORDINÁRIOS")}});
    }

    QTemporaryDir dir;
    QString pasta;
    tcepe::testing::RecordingPrompter prompter;
};

} // namespace

// A damaged list is not a missing one: the message says which file and where it breaks.
TEST_F(TabelasTCETest, ADamagedListSaysWhichFileAndWhere)
{
    // Both lists are first written whole; the funding-source file is then overwritten with XML cut
    // off inside its third line, so that file alone is damaged.
    listasDaExportacao();
    QFile f(pasta + QStringLiteral("VUZUD_FONTE_RECURSO_2015.XML"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<?xml version=\"1.0\"?>\n<DATAPACKET Version=\"2.0\">\n<METADATA><FIELDS><FIELD attrname=\"CODIGO\"");
    f.close();
    // The damaged file must raise DataPacketError instead of making the load return false the way
    // a missing file does.
    TabelasTCE t(pasta);
    try {
        t.carregaTabelasDaExportacao(prompter);
        ADD_FAILURE() << "a damaged list was taken";
    } catch (const tcepe::DataPacketError &e) {
        // Only the start of the message is compared, up to "coluna ", because the column number
        // depends on where the parser gives up.
        EXPECT_TRUE(e.mensagem.startsWith(QStringLiteral("Arquivo XML inválido (") + pasta +
                                          QStringLiteral("VUZUD_FONTE_RECURSO_2015.XML): conteúdo danificado na linha 3, "
                                                         "coluna ")))
            << e.mensagem.toStdString();
    }
    // The run must not also show the missing-file prompt for the damaged list.
    EXPECT_TRUE(prompter.mensagens.empty()) << "not the missing-file message";
}

TEST_F(TabelasTCETest, ExportRunNeedsTheElementAndFundingSourceLists)
{
    // Common start of the missing-file prompt; each recorded text adds "Arquivo não encontrado: "
    // and the full path of the file that was absent.
    const QString mensagem = QStringLiteral(
        "Arquivo XML não encontrado, faça o Download do Módulo:\r\rArquivos Auxiliares (Tabdef)\r\rInstale a Atualização ");
    {
        // In an empty folder the load returns false.
        TabelasTCE t(pasta);
        EXPECT_FALSE(t.carregaTabelasDaExportacao(prompter));
    }
    // An element list with columns but no rows counts as present, so only the funding-source list
    // is still missing.
    lista(ListaTCE::ElementoDespesa, {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")}, {});
    {
        TabelasTCE t(pasta);
        EXPECT_FALSE(t.carregaTabelasDaExportacao(prompter)) << "only the funding sources missing";
    }
    // Over the two failed loads exactly two prompts are recorded, the element file named first and
    // the funding-source file second.
    ASSERT_EQ(prompter.mensagens.size(), 2u);
    const QString arquivos[] = {QStringLiteral("VUZUD_ELEMENTODESP_2015.XML"), QStringLiteral("VUZUD_FONTE_RECURSO_2015.XML")};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(prompter.mensagens[i].titulo, QStringLiteral("ATENÇÃO"));
        EXPECT_EQ(prompter.mensagens[i].texto,
                  mensagem + QStringLiteral("\r\rArquivo não encontrado: ") + pasta + arquivos[i])
            << "the missing list is named";
    }
    // Cleared so that the full load below is seen to add no message of its own.
    prompter.mensagens.clear();
    listasDaExportacao();
    TabelasTCE t(pasta);
    EXPECT_TRUE(t.carregaTabelasDaExportacao(prompter));
    EXPECT_TRUE(prompter.mensagens.empty());
    EXPECT_TRUE(t.carregada(ListaTCE::ElementoDespesa));
    EXPECT_TRUE(t.carregada(ListaTCE::FonteRecurso));
    // The export load touches only the two lists it needs.
    EXPECT_FALSE(t.carregada(ListaTCE::SubElementoDespesa)) << "loaded by the writers that need it";
}

TEST_F(TabelasTCETest, ElementCheck)
{
    listasDaExportacao();
    TabelasTCE t(pasta);
    ASSERT_TRUE(t.carregaTabelasDaExportacao(prompter));
    // elementoValido trims spaces and then needs an exact match, so "030" and "3" fail against 30.
    // An element of "00", or one that is empty or all spaces, is accepted although the list has no
    // such code.
    const struct {
        const char *elemento;
        bool valido;
    } casos[] = {{"30", true}, {" 30 ", true}, {"39", true}, {"31", false}, {"030", false},
                 {"3", false}, {"00", true}, {" 00", true}, {"", true}, {"   ", true}};
    for (const auto &c : casos)
        EXPECT_EQ(t.elementoValido(QString::fromLatin1(c.elemento)), c.valido) << "'" << c.elemento << "'";
}

TEST_F(TabelasTCETest, SubElementFallsBackTo999)
{
    // Keyed by element and sub: element 30 has a 999 row and 39 has none, and element 7 is stored
    // without a leading zero.
    lista(ListaTCE::SubElementoDespesa, {QStringLiteral("ELEMENTO"), QStringLiteral("SUB"), QStringLiteral("DESCRICAO")},
          {{QStringLiteral("30"), QStringLiteral("001"), QStringLiteral("COMBUSTÍVEIS")},
           {QStringLiteral("30"), QStringLiteral("999"), QStringLiteral("OUTROS")},
           {QStringLiteral("7"), QStringLiteral("001"), QStringLiteral("X")},
           {QStringLiteral("39"), QStringLiteral("001"), QStringLiteral("SERVIÇOS")}});
    TabelasTCE t(pasta);
    {
        // Before carrega the sub is returned as given, with verificado false.
        const SubElemento s = t.subElemento(QStringLiteral("30"), QStringLiteral("001"));
        EXPECT_EQ(s.escrito, QStringLiteral("001")) << "not loaded yet: written unchecked";
        EXPECT_FALSE(s.verificado);
    }
    ASSERT_TRUE(t.carrega(ListaTCE::SubElementoDespesa));
    // Traces: 30/005 has no row, so escrito falls back to 999, which is valid because 30/999
    // exists. 39/005 also falls back to 999 but is invalid, since 39 has no 999 row. "07" finds
    // the row stored as "7", and " 30" finds 30. Sub "1" is not "001", so it falls back as well.
    // Element 31 has no rows at all.
    const struct {
        const char *elemento, *sub, *escrito;
        bool valido;
    } casos[] = {
        {"30", "001", "001", true},  {"30", "005", "999", true},  {"39", "005", "999", false},
        {"39", "001", "001", true},  {"07", "001", "001", true},  {" 30", "001", "001", true},
        {"30", "1", "999", true},    {"31", "001", "999", false},
    };
    for (const auto &c : casos) {
        const SubElemento s = t.subElemento(QString::fromLatin1(c.elemento), QString::fromLatin1(c.sub));
        EXPECT_TRUE(s.verificado);
        EXPECT_EQ(s.escrito, QString::fromLatin1(c.escrito)) << c.elemento << "/" << c.sub;
        EXPECT_EQ(s.valido, c.valido) << c.elemento << "/" << c.sub;
    }
    // An element that cannot be read as a number throws std::invalid_argument rather than coming
    // back as invalid.
    EXPECT_THROW(t.subElemento(QStringLiteral("3A"), QStringLiteral("001")), std::invalid_argument);
}

TEST_F(TabelasTCETest, FundingSourceTrimmedAndExtraBudgetByDigits)
{
    listasDaExportacao();
    lista(ListaTCE::DespesaExtra, {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")},
          {{QStringLiteral("112"), QStringLiteral("CONSIGNAÇÕES")}});
    TabelasTCE t(pasta);
    // With no list loaded there is nothing to compare against, so any extra-budget code passes.
    EXPECT_TRUE(t.despesaExtraValida(QStringLiteral("999"))) << "no list loaded: nothing to check against";
    ASSERT_TRUE(t.carregaTabelasDaExportacao(prompter));
    ASSERT_TRUE(t.carrega(ListaTCE::DespesaExtra));

    // Funding sources are trimmed but compared as text: "101" does not match "0101", and an empty
    // code fails, unlike an empty element.
    EXPECT_TRUE(t.fonteRecursoValida(QStringLiteral("0101 ")));
    EXPECT_TRUE(t.fonteRecursoValida(QStringLiteral(" 0101")));
    EXPECT_FALSE(t.fonteRecursoValida(QStringLiteral("101"))) << "leading zeros count";
    EXPECT_FALSE(t.fonteRecursoValida(QString()));

    // Extra-budget codes are compared by their digits only, so "1.1.2" matches 112 while "1.1.3"
    // (113) does not.
    EXPECT_TRUE(t.despesaExtraValida(QStringLiteral("1.1.2")));
    EXPECT_TRUE(t.despesaExtraValida(QStringLiteral("112")));
    EXPECT_FALSE(t.despesaExtraValida(QStringLiteral("1.1.3")));

    // contem on a list that was never loaded returns false, whereas despesaExtraValida accepts the
    // code.
    EXPECT_TRUE(t.contem(ListaTCE::DespesaExtra, QStringLiteral("112")));
    EXPECT_FALSE(t.contem(ListaTCE::ReceitaExtra, QStringLiteral("112"))) << "a picker's list not loaded offers nothing";
}

TEST_F(TabelasTCETest, FileNamesMatchWithoutCaseAndBrokenFilesAreNamed)
{
    // The file is saved under a lower-case name, yet carrega still finds it.
    lista(ListaTCE::ReceitaOrcamentaria, {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("TIPO")},
          {{QStringLiteral("1.1.1.2"), QStringLiteral("IMPOSTOS"), QStringLiteral("S")}},
          QStringLiteral("vuzud_receitaorc_2014.xml"));
    TabelasTCE t(pasta);
    ASSERT_TRUE(t.carrega(ListaTCE::ReceitaOrcamentaria));
    // tabela gives the loaded packet, so columns beyond the key, such as TIPO, can be read by row
    // and column name.
    EXPECT_EQ(t.tabela(ListaTCE::ReceitaOrcamentaria)->text(0, QStringLiteral("TIPO")), QStringLiteral("S"));

    {
        // An unclosed ROW makes the XML malformed; the inner scope closes the file before the load
        // reads it.
        QFile f(pasta + nomeArquivo(ListaTCE::ReceitaExtra));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<DATAPACKET><ROWDATA><ROW CODIGO=\"1\"></ROWDATA>");
    }
    try {
        t.carrega(ListaTCE::ReceitaExtra);
        ADD_FAILURE() << "a malformed list must not load";
    } catch (const tcepe::DataPacketError &e) {
        // The error message names the file that broke.
        EXPECT_TRUE(e.mensagem.contains(nomeArquivo(ListaTCE::ReceitaExtra))) << e.mensagem.toStdString();
    }
    // A failed load leaves the list unloaded.
    EXPECT_FALSE(t.carregada(ListaTCE::ReceitaExtra));

    // The key column is CODIGO; a DespesaExtra file that has COD instead throws.
    lista(ListaTCE::DespesaExtra, {QStringLiteral("COD"), QStringLiteral("DESCRICAO")}, {});
    EXPECT_THROW(t.carrega(ListaTCE::DespesaExtra), tcepe::DataPacketError) << "a list without its key column";
}

TEST_F(TabelasTCETest, FolderComesFromTheInstallation)
{
    // Without a server the shared tables are the part of Caminho_Base_Dados up to ORVA_8.
    const QString base = pasta + QStringLiteral("ORVA_8/DADOS/");
    // The INI's base path is pasta/ORVA_8/DADOS/, so the expected shared-tables folder is
    // pasta/ORVA_8/.
    ASSERT_TRUE(QDir().mkpath(base));
    QFile ini(pasta + QStringLiteral("ORVA.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[ORVA]\r\nano=2015\r\nCaminho_Base_Dados=" + base.toUtf8() + "\r\n");
    ini.close();
    // The default QProcessEnvironment is empty, so the folder comes only from the ORVA.INI written
    // above.
    const tcepe::config::Configuracao cfg(pasta, QProcessEnvironment());
    const QString td = cfg.CaminhoSistema(QStringLiteral("TD"));
    EXPECT_EQ(td, pasta + QStringLiteral("ORVA_8/"));

    DataPacket p = DataPacket::textColumns({QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")});
    p.append({QStringLiteral("30"), QStringLiteral("MATERIAL")});
    p.save(td + nomeArquivo(ListaTCE::ElementoDespesa));
    // The list is loaded from the folder Configuracao gave, and it proves to be the list saved
    // there: 31 is absent from it.
    TabelasTCE t(td);
    ASSERT_TRUE(t.carrega(ListaTCE::ElementoDespesa));
    EXPECT_FALSE(t.elementoValido(QStringLiteral("31")));
}
