// The cover letter: its lines as printed (the month named in the body), the heading only off
// letterhead paper, and an invalid date refused.
#include "reports/anexos/Oficio.h"
#include "reports/engine/PageModel.h"
#include "reports/engine/Registry.h"

#include <gtest/gtest.h>

namespace {

using namespace tcepe::reports;

// Client with three signers and a city, used when the letter is rendered as a report.
ClienteExtra cliente()
{
    ClienteExtra c;
    c.dados.nome = QStringLiteral("PREFEITURA MUNICIPAL DE TESTE");
    c.dados.ano = 2024;
    c.dados.assinaturas = {{QStringLiteral("ANA PREFEITA"), QStringLiteral("PREFEITA")},
                           {QStringLiteral("BRUNO TESOUREIRO"), QStringLiteral("TESOUREIRO")},
                           {QStringLiteral("CARLA CONTADORA"), QStringLiteral("CONTADORA")}};
    c.cidade = QStringLiteral("Recife");
    return c;
}

// A letter about March, numbered 012/2024 and dated 10 April 2024, differing only in the
// letterhead flag.
ParametrosOficio oficio(bool timbrado)
{
    ParametrosOficio p;
    p.mes = 3;
    p.numero = QStringLiteral("012/2024");
    p.data = QDate(2024, 4, 10);
    p.destinatario = {QStringLiteral("Ao Ilmo. Sr."), QStringLiteral("JOSE INSPETOR")};
    p.papelTimbrado = timbrado;
    return p;
}

TEST(Oficio, LinesAsPrinted)
{
    // The date line uses the city and the date's month (Abril), while the body names p.mes
    // (Março). Entries 4 and 6 are not checked.
    const QStringList l = textoOficio(oficio(false), QStringLiteral("Recife"));
    ASSERT_EQ(l.size(), 8);
    EXPECT_EQ(l[0], QStringLiteral("Recife, 10 de Abril de 2024"));
    EXPECT_EQ(l[1], QStringLiteral("Ofício GP Nº 012/2024"));
    EXPECT_EQ(l[2], QStringLiteral("Ao Ilmo. Sr.\nJOSE INSPETOR"));
    EXPECT_EQ(l[3], QStringLiteral("ASSUNTO: Encaminha Relatórios,"));
    EXPECT_EQ(l[5], QStringLiteral("          Em atenção a resolução TC nº 04/93, estamos encaminhando os Relatórios da Gestão "
                                   "Orçamentária e Financeira referentes ao mês de Março do ano em curso."));
    EXPECT_EQ(l[7], QStringLiteral("Atenciosamente,"));
}

TEST(Oficio, HeadingOnlyOffLetterheadPaper)
{
    // Both versions carry the number, recipient and first signer; the third signer never appears
    // on the letter.
    const QString comCabecalho = toText(buildPageModel(relatorioOficio(oficio(false), cliente(), 2024, {})));
    const QString timbrado = toText(buildPageModel(relatorioOficio(oficio(true), cliente(), 2024, {})));
    for (const QString &t : {comCabecalho, timbrado}) {
        EXPECT_TRUE(t.contains(QStringLiteral("Ofício GP Nº 012/2024"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("JOSE INSPETOR"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("ANA PREFEITA"))) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("CARLA CONTADORA"))) << t.toStdString();
    }
    // On letterhead paper the whole heading is dropped: state, court, annex code and the
    // month/year line.
    for (const char *cabecalho : {"ESTADO DE PERNAMBUCO", "TRIBUNAL DE CONTAS", "ANEXO TC-18", "Março/2024"}) {
        EXPECT_TRUE(comCabecalho.contains(QString::fromUtf8(cabecalho))) << cabecalho;
        EXPECT_FALSE(timbrado.contains(QString::fromUtf8(cabecalho))) << cabecalho;
    }
    ParametrosOficio invalida = oficio(false);
    invalida.data = QDate();
    // A null date is refused with InvalidOption when the report is built.
    EXPECT_THROW(relatorioOficio(invalida, cliente(), 2024, {}), InvalidOption);
}

} // namespace
