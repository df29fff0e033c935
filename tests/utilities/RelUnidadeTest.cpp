// The units report on a small fixture: the rows of another entity listed, the entity with the
// unit's own court code left out, an entity without a court code compared as 0, a carried-over
// commitment of the previous year, a unit with no manager and one with two, the manager joined on
// the whole unit code; then the pages (landscape Letter, "Página N de M", striped rows), the PDF
// read back, the window and tcepe-cli report unidades-entidades-diferentes end to end.
#include "BaseUtilitarios.h"

#include "utilities/RelUnidade.h"
#include "utilities/ui/TfrmRelUnidade.h"

#include "reports/engine/Painter.h"

#include "support/ExecutaCli.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

using namespace tcepe::utilities;

namespace {

// Runs the pdftotext tool named by TCEPE_PDFTOTEXT on the file and returns what it prints, decoded
// as UTF-8, so the tests can search the PDF for words.
QString pdfComoTexto(const QString &pdf)
{
    QProcess texto;
    // "-layout" keeps each row's cells on one line in page order, and the final "-" sends the text
    // to standard output instead of to a file.
    texto.start(QStringLiteral(TCEPE_PDFTOTEXT), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // -1 waits with no time limit, so the output is read only after the tool has finished.
    texto.waitForFinished(-1);
    return QString::fromUtf8(texto.readAllStandardOutput());
}

// Entities of the minimal installation: 1 and 3 under court code 1101, 2 under 1102; 4 has none.
const QStringList kCarga = {
    QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (4, 'FUNDO SEM CODIGO', '8', NULL)"),
    QStringLiteral("INSERT INTO TABUNIDADE (CODLO, NOME) VALUES ('0201001', 'SECRETARIA DE SAUDE')"),
    QStringLiteral("INSERT INTO TABUNIDADE (CODLO, NOME) VALUES ('201001', 'UNIDADE DE CODIGO PARECIDO')"),
    QStringLiteral("INSERT INTO TABUNIDADE (CODLO, NOME) VALUES ('0301001', 'SECRETARIA DE OBRAS')"),
    // Allocations of the health unit: entity 1 first, so its code 1101 is the unit's.
    QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, BALCO) VALUES (10, 1, '0201001', '333903')"),
    QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, BALCO) VALUES (11, 2, '0201001', '333903')"),
    QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, BALCO) VALUES (12, 3, '0201001', '333903')"),
    QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, BALCO) VALUES (13, 4, '0201001', '333903')"),
    QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, BALCO) VALUES (15, NULL, '0201001', '321101')"),
    QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, BALCO) VALUES (20, 2, '201001', '333903')"),
    QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, BALCO) VALUES (30, 1, '0301001', '333903')"),
    QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, BALCO) VALUES (31, 2, '0301001', '333903')"),
    QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODLO_ANT, DATAE, VADEM) VALUES (1, 101, 10, '0201001', '2024-02-01', 10)"),
    QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODLO_ANT, DATAE, VADEM) VALUES (2, 102, 11, '0201001', '2024-02-01', 10)"),
    QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODLO_ANT, DATAE, VADEM) VALUES (3, 103, 12, '0201001', '2024-02-01', 10)"),
    QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODLO_ANT, DATAE, VADEM) VALUES (4, 104, 13, '0201001', '2024-02-01', 10)"),
    QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODLO_ANT, DATAE, VADEM) VALUES (5, 105, 20, '201001', '2024-02-01', 10)"),
    QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODLO_ANT, DATAE, VADEM) VALUES (6, 106, 31, '0301001', '2024-02-01', 10)"),
    // Carried over from the previous year, still to pay on 1 January, its allocation without an entity.
    QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODLO_ANT, DATAE, VADEM) VALUES (7, 7, 15, '0201001', '2023-11-01', 500)"),
    QStringLiteral("INSERT INTO TCEPI_AGENTEPOLITICO (CODIGO, CPF, NOME) VALUES (1, '11122233344', 'GESTORA UM')"),
    QStringLiteral("INSERT INTO TCEPI_AGENTEPOLITICO (CODIGO, CPF, NOME) VALUES (2, '55566677788', 'GESTOR DOIS')"),
    QStringLiteral("INSERT INTO TCEPI_AGENTEPOLITICO (CODIGO, CPF, NOME) VALUES (3, '99988877766', 'GESTOR DE PARTE DO CODIGO')"),
    QStringLiteral("INSERT INTO TCEPI_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (1, 1, '0201001', '2024-01-01')"),
    QStringLiteral("INSERT INTO TCEPI_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (2, 2, '0201001', '2024-07-01')"),
    // Characters 2 to 6 of the health unit's code: not its manager.
    QStringLiteral("INSERT INTO TCEPI_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (3, 3, '20100', '2024-01-01')"),
};

// Loads kCarga through the base SetUp, so the entities, allocations, commitments and managers
// exist in every test. Each test computes reports inside its own read-only snapshot.
class RelatorioUnidade : public tcepe::testing::BaseUtilitarios {
protected:
    QStringList carga() const override { return kCarga; }
    // Computes the report for exercise 2024 in a snapshot transaction, which ends when the
    // function returns. An empty optional means no entity was found for the code, as the 9999 and
    // 20100 cases show.
    std::optional<RelUnidade> calcula(const QString &codigo)
    {
        tcepe::db::Transaction tx(conexao(), tcepe::db::TransactionOptions::snapshotReadOnly());
        return calculaRelUnidade(tx, codigo, 2024);
    }
};

// For 0201001, entity 1's allocation comes first, so the unit's court code is 1101. Entities 1 and
// 3 share that code and are left out. Entity 2 (1102) is listed, and entity 4 is listed with its
// missing code as 0. Commitment 7 is also listed, with an empty entity and 0. Each commitment
// appears once per manager, so the two managers double every row.
TEST_F(RelatorioUnidade, TheComputedTableOfEachUnit)
{
    const struct {
        const char *codigo;
        int tribunal;
        const char *linhas;
    } casos[] = {
        {"0201001", 1101,
         " | 7 | 02 | 20100 | 0 | SECRETARIA DE SAUDE | 11122233344\n"
         " | 7 | 02 | 20100 | 0 | SECRETARIA DE SAUDE | 55566677788\n"
         "2 | 102 | 02 | 20100 | 1102 | SECRETARIA DE SAUDE | 11122233344\n"
         "2 | 102 | 02 | 20100 | 1102 | SECRETARIA DE SAUDE | 55566677788\n"
         "4 | 104 | 02 | 20100 | 0 | SECRETARIA DE SAUDE | 11122233344\n"
         "4 | 104 | 02 | 20100 | 0 | SECRETARIA DE SAUDE | 55566677788\n"},
        {" 0301001 ", 1101, "2 | 106 | 03 | 30100 | 1102 | SECRETARIA DE OBRAS | \n"},
        {"201001", 1102, ""},
    };
    // " 0301001 " is trimmed to its unit. Entity 1 gives the unit 1101, entity 2's commitment 106
    // shows 1102, and the last cell is empty because no manager is set. For "201001", its only
    // commitment belongs to entity 2, which is the unit's own 1102, so the result is present but
    // the table is empty.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        const std::optional<RelUnidade> rel = calcula(QString::fromUtf8(c.codigo));
        ASSERT_TRUE(rel);
        // codigoTribunal is the court code that decides which entities are left out. It is 1101 or
        // 1102 in these cases, never the 0 given to entities with no code.
        EXPECT_EQ(rel->codigoTribunal, c.tribunal);
        QString linhas;
        // Joins each row's cells with " | " so the whole table compares as one string. A NULL cell
        // becomes an empty string, which is why commitment 7's row starts with " | 7".
        for (const tcepe::reports::LinhaTabela &l : tabelaRelUnidade(*rel).linhas) {
            QStringList celulas;
            for (const tcepe::db::Value &v : l.celulas)
                celulas << v.toString();
            linhas += celulas.join(QStringLiteral(" | ")) + QLatin1Char('\n');
        }
        EXPECT_EQ(linhas, QString::fromUtf8(c.linhas));
    }
    // No allocation uses 9999, so no entity is found and there is no report.
    EXPECT_FALSE(calcula(QStringLiteral("9999")));
    // "20100" is only a manager's unit, and no allocation uses it, so it finds nothing. The
    // look-up matches the whole code, not a part of it.
    EXPECT_FALSE(calcula(QStringLiteral("20100")));
}

TEST_F(RelatorioUnidade, PagesAndThePdfReadBack)
{
    const std::optional<RelUnidade> rel = calcula(QStringLiteral("0201001"));
    ASSERT_TRUE(rel);
    // The page model is built from the report definition, and its setup and items are checked
    // before anything is drawn to a file.
    const tcepe::reports::PageModel modelo = tcepe::reports::buildPageModel(relatorioRelUnidade(*rel));
    EXPECT_EQ(modelo.setup.paper, tcepe::reports::Paper::Letter);
    EXPECT_EQ(modelo.setup.orientation, tcepe::reports::Orientation::Landscape);
    EXPECT_DOUBLE_EQ(modelo.setup.margins.left, 6.35);
    ASSERT_EQ(modelo.pages.size(), 1u);
    // Rows 2, 4 and 6 shaded light grey.
    int sombreadas = 0;
    for (const tcepe::reports::Item &i : modelo.pages[0].items)
        if (i.kind == tcepe::reports::Item::Kind::Box && i.fill == QColor(0xDB, 0xDB, 0xDB))
            ++sombreadas;
    // Six data rows, and every second one gets a light grey box: rows 2, 4 and 6, so 3 boxes.
    EXPECT_EQ(sombreadas, 3);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("unidade.pdf"));
    tcepe::reports::savePdf(modelo, pdf);
    // The checks read the title, the page counter, the column headers, a unit name, the second
    // manager's CPF and entity 2's court code back from the PDF as text.
    const QString t = pdfComoTexto(pdf);
    for (const char *esperado : {"Empenhos Com Unidade Orçamentária Diferente no Exercício Atual", "Página 1 de 1", "Entidadae",
                                 "Unidade Orc.", "CPF Agente", "SECRETARIA DE SAUDE", "55566677788", "1102"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    // The manager of '20100' must not appear, because managers are joined on the unit's whole
    // code.
    EXPECT_FALSE(t.contains(QStringLiteral("99988877766")));
}

// The preview is replaced by a capture, so each report shown becomes text in paginas. No preview
// window is opened.
TEST_F(RelatorioUnidade, TheWindowGuardsAndPreviews)
{
    tcepe::utilities::ui::TfrmRelUnidade janela(*dm_);
    std::vector<QString> paginas;
    janela.setMostraRelatorio([&paginas](tcepe::reports::PageModel m, QWidget *) { paginas.push_back(toText(m)); });
    janela.show();
    // The first click, with an empty field, only asks for the code. The second, with 9999, only
    // says no entity was found. The prompter records both messages, in order.
    janela.btnImprimir->click();
    janela.edUnidade->setText(QStringLiteral("9999"));
    janela.btnImprimir->click();
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("Informe o Código da Unidade Orçamentária Conforme SAGRES!"),
                                     QStringLiteral("Nenhuma Entidade Localizada para o Código ( 9999 )")}));
    EXPECT_TRUE(paginas.empty());
    janela.edUnidade->setText(QStringLiteral("0301001"));
    janela.btnImprimir->click();
    ASSERT_EQ(paginas.size(), 1u);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("SECRETARIA DE OBRAS"))) << paginas[0].toStdString();
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Página 1 de 1")));
}

// Runs the tcepe-cli program as a child process against the same installation folder, with the
// rows of kCarga loaded.
class CliRelatorioUnidade : public tcepe::testing::BaseUtilitarios {
protected:
    QStringList carga() const override { return kCarga; }
    void SetUp() override
    {
        BaseUtilitarios::SetUp();
        // The rows are loaded through the session first. Then the session is dropped, so the child
        // process opens the database on its own.
        dm_.reset(); // the program opens the database itself
    }
    tcepe::testing::SaidaCli cli(const QStringList &args)
    {
        // The program takes the lock folder of its own installation, not the one this process set.
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.remove(QStringLiteral("FIREBIRD_LOCK"));
        // Every call points --home at the test's installation and selects the
        // unidades-entidades-diferentes report. The test's own arguments follow.
        return tcepe::testing::executaCli(QStringList{QStringLiteral("--home"), pasta_.path(), QStringLiteral("report"),
                                                      QStringLiteral("unidades-entidades-diferentes")} +
                                              args,
                                          ambiente);
    }
};

// One run writes a PDF and another writes a spreadsheet, and each reports where it wrote. Then
// unknown, blank and missing unit codes must fail with their message and write no file.
TEST_F(CliRelatorioUnidade, WritesThePdfOrSaysWhyNot)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("u.pdf"));
    const tcepe::testing::SaidaCli s = cli({QStringLiteral("--unit"), QStringLiteral("0201001"), QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_EQ(s.out.trimmed(), QStringLiteral("Relatório gravado em %1 (1 página).").arg(pdf));
    const QString t = pdfComoTexto(pdf);
    EXPECT_TRUE(t.contains(QStringLiteral("Empenhos Com Unidade Orçamentária Diferente no Exercício Atual"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("11122233344"))) << t.toStdString();

    const QString xlsx = dir.filePath(QStringLiteral("u.xlsx"));
    const tcepe::testing::SaidaCli planilha = cli({QStringLiteral("--unit"), QStringLiteral("0201001"), QStringLiteral("--xlsx"), xlsx});
    ASSERT_EQ(planilha.codigo, 0) << planilha.err.toStdString();
    EXPECT_EQ(planilha.out.trimmed(), QStringLiteral("Planilha gravada em %1.").arg(xlsx));
    EXPECT_GT(QFileInfo(xlsx).size(), 0);

    const struct {
        QStringList args;
        const char *mensagem;
    } casos[] = {{{QStringLiteral("--unit"), QStringLiteral("9999")}, "Nenhuma Entidade Localizada para o Código ( 9999 )"},
                 {{QStringLiteral("--unit"), QStringLiteral(" ")}, "Informe o Código da Unidade Orçamentária Conforme SAGRES!"},
                 {{}, "Informe o Código da Unidade Orçamentária Conforme SAGRES!"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensagem);
        const QString outro = dir.filePath(QStringLiteral("nada.pdf"));
        const tcepe::testing::SaidaCli r = cli(c.args + QStringList{QStringLiteral("--pdf"), outro});
        EXPECT_NE(r.codigo, 0);
        EXPECT_TRUE((r.out + r.err).contains(QString::fromUtf8(c.mensagem))) << (r.out + r.err).toStdString();
        // A failed run must leave no file behind, not even an empty one.
        EXPECT_FALSE(QFile::exists(outro));
    }

    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("FIREBIRD_LOCK"));
    // The help text is asked for without --home, and it must list the report and its --unit
    // option.
    const tcepe::testing::SaidaCli ajuda = tcepe::testing::executaCli({QStringLiteral("report"), QStringLiteral("--help")}, ambiente);
    EXPECT_TRUE(ajuda.out.contains(QStringLiteral("unidades-entidades-diferentes"))) << ajuda.out.toStdString();
    EXPECT_TRUE(ajuda.out.contains(QStringLiteral("--unit CODIGO")));
}

} // namespace
