// The court's code lists of the pickers: the built-in lists written only where no file is,
// read back as data packets; the look-up by digits; the picker's filter.
#include "BaseRelacionamentos.h"

#include "relationships/ListasCodigos.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tcepe::testing {
namespace {

using relationships::carregaLista;

// The fixture has only a temporary folder and a recording prompter, with no database, since the
// list functions here work on files alone.
class ListasCodigosTest : public ::testing::Test {
protected:
    // Folder path with a trailing slash, to which the list file names are appended.
    QString pasta() const { return dir.path() + QLatin1Char('/'); }
    QTemporaryDir dir;
    RecordingPrompter prompter;
};

TEST_F(ListasCodigosTest, BuiltInListsAreWrittenWhenMissingAndReadBackWhole)
{
    struct Caso {
        const char *tipo;
        const char *arquivo;
        int linhas;
        const char *codigo;
        const char16_t *descricao; // of `codigo`, read back from the file
    };
    // The two "03" rows use the same file. The first call writes it; the second finds it present
    // and must read back the same 26 rows.
    const Caso casos[] = {
        {"01", "VUZUD_FONTE_RECURSO_2015.XML", 23, "22", u"Recursos do Programa Dinheiro Direto na Escola – PDDE"},
        {"08", "VUZUD_RECEITAEXT_2015.XML", 26, "10000067", u"Consignações – INSS (Educação – demais)"},
        {"03", "VUZUD_DESPESAEXT_2015.XML", 26, "20000070", u"Consignações - Previdência Própria (Saúde)"},
        {"03", "VUZUD_DESPESAEXT_2015.XML", 26, "20000051", u"Serviços da Dívida a Pagar"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        // carregaLista writes the built-in list into the folder when no file is there, then
        // returns it. An empty result means no list.
        const auto lista = carregaLista(pasta(), QLatin1String(c.tipo), prompter);
        ASSERT_TRUE(lista);
        // The file is loaded on its own, apart from the returned list, so the written file itself
        // is checked to hold every row.
        const DataPacket lido = DataPacket::load(pasta() + QLatin1String(c.arquivo));
        EXPECT_EQ(lido.rowCount(), c.linhas);
        EXPECT_EQ(lista->rowCount(), c.linhas);
        const int i = lido.find({QStringLiteral("CODIGO")}, {QLatin1String(c.codigo)});
        ASSERT_GE(i, 0);
        EXPECT_EQ(lido.text(i, QStringLiteral("DESCRICAO")), QString::fromUtf16(c.descricao));
        // Row count minus one must not exceed the type's insertion limit. For "01" with 23 rows,
        // limiteInsercao("01") must be at least 22.
        EXPECT_LE(lido.rowCount() - 1, relationships::limiteInsercao(QLatin1String(c.tipo)));
    }
    EXPECT_TRUE(prompter.mensagens.empty());
}

TEST_F(ListasCodigosTest, TheExtraBudgetListsSkip58_59And75)
{
    for (const char *tipo : {"08", "03"}) {
        const auto lista = carregaLista(pasta(), QLatin1String(tipo), prompter);
        ASSERT_TRUE(lista);
        QStringList finais;
        // Only the last two digits are compared, so both lists are checked for the same run 51 to
        // 79 without 58, 59 and 75: 29 − 3 = 26 codes, the count above.
        for (int i = 0; i < lista->rowCount(); ++i)
            finais << lista->text(i, QStringLiteral("CODIGO")).right(2);
        QStringList esperados;
        for (int n = 51; n <= 79; ++n)
            if (n != 58 && n != 59 && n != 75)
                esperados << QString::number(n);
        EXPECT_EQ(finais, esperados) << tipo;
        // The two lists differ in their prefix: the first code is 10000051 for "08" and 20000051
        // for "03".
        EXPECT_EQ(lista->text(0, QStringLiteral("CODIGO")), QLatin1String(tipo) == QLatin1String("08")
                                                                 ? QStringLiteral("10000051")
                                                                 : QStringLiteral("20000051"));
    }
}

TEST_F(ListasCodigosTest, AnExistingFileIsReadAndNeverReplaced)
{
    // A one-row list saved under a lower-case name. carregaLista must find it despite the case and
    // read it instead of writing its 23 built-in rows.
    DataPacket propria = DataPacket::textColumns({QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")});
    propria.append({QStringLiteral("5"), QStringLiteral("FONTE DO MUNICIPIO")});
    // The host's shared tables may spell the name in another case.
    const QString arquivo = pasta() + QStringLiteral("vuzud_fonte_recurso_2015.xml");
    // The bytes read just after saving are compared after the call, to show the file was not
    // rewritten.
    propria.save(arquivo);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray antes = f.readAll();
    f.close();

    const auto lista = carregaLista(pasta(), QStringLiteral("01"), prompter);
    ASSERT_TRUE(lista);
    EXPECT_EQ(lista->rowCount(), 1);
    EXPECT_EQ(lista->text(0, QStringLiteral("CODIGO")), QStringLiteral("5"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
    // Only one file is in the folder, so no upper-case copy was written beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST_F(ListasCodigosTest, AMissingDeductionListIsToldAndOffersNothing)
{
    // Type "15" has no built-in list. With no file in the folder, the call returns nothing and
    // tells the user once.
    EXPECT_FALSE(carregaLista(pasta(), QStringLiteral("15"), prompter));
    ASSERT_EQ(prompter.mensagens.size(), 1u);
    EXPECT_EQ(prompter.mensagens[0].titulo, QStringLiteral("ATENÇÃO"));
    EXPECT_EQ(prompter.mensagens[0].texto,
              QStringLiteral("Arquivo XML não encontrado, faça o Download do Módulo:\r\rArquivos Auxiliares (Tabdef)"
                             "\r\rInstale a Atualização "));
    EXPECT_EQ(prompter.mensagens[0].icone, Icon::Information);
    // Nothing is written to the folder.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(ListasCodigosTest, CodesAreLookedUpByTheirDigits)
{
    const auto fontes = carregaLista(pasta(), QStringLiteral("01"), prompter);
    ASSERT_TRUE(fontes);
    struct Caso {
        const char *codigo;
        const char *achado; // nullptr: not found
    };
    // Only digits count: "0.5" and " 1-3 " reduce to 05 and 13. "5" and "050" have other digits
    // than 05, and an empty or non-digit code finds nothing.
    const Caso casos[] = {{"05", "05"}, {"0.5", "05"}, {" 1-3 ", "13"}, {"5", nullptr},
                          {"", nullptr}, {"ab", nullptr}, {"050", nullptr}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        const int i = relationships::procuraPorDigitos(*fontes, QLatin1String(c.codigo));
        if (!c.achado)
            EXPECT_EQ(i, -1);
        else
            EXPECT_EQ(fontes->text(i, QStringLiteral("CODIGO")), QLatin1String(c.achado));
    }
}

TEST_F(ListasCodigosTest, ThePickersFilterByCodeAndDescription)
{
    DataPacket lista = DataPacket::textColumns({QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")});
    lista.append({QStringLiteral("9510"), QStringLiteral("Dedução FUNDEB")});
    lista.append({QStringLiteral("9520"), QStringLiteral("Dedução de saúde")});
    lista.append({QStringLiteral("1720"), QStringLiteral("Transferência SAÚDE")});
    lista.append({QStringLiteral("95"), QStringLiteral("Outras")});
    struct Caso {
        const char *codigo;
        const char16_t *descricao;
        std::vector<int> linhas;
    };
    // The code filters by prefix and the description by a case-insensitive substring, both applied
    // at once; an empty or blank field does not filter. For example, "95" keeps 9510, 9520 and 95
    // but not 1720.
    const Caso casos[] = {
        {"", u"", {0, 1, 2, 3}},
        {"9", u"", {0, 1, 2, 3}},     // "9" alone lists every row
        {"95", u"", {0, 1, 3}},
        {"952", u"  ", {1}},          // a blank description does not filter
        {"", u"saúde", {1, 2}},
        {"9", u"saúde", {1}},         // the deduction picker's fixed "9" with a description
        {"", u"dedução f", {0}},
        {"17", u"fundeb", {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        // filtraLista returns the indices of the matching rows in list order.
        EXPECT_EQ(relationships::filtraLista(lista, QLatin1String(c.codigo), QString::fromUtf16(c.descricao)), c.linhas);
    }
}

} // namespace
} // namespace tcepe::testing
