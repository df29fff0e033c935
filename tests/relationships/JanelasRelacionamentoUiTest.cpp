// The relationship windows offscreen over a real database: the entity codes, the funding
// sources with the F2 picker, the extra-budget and deduction pages, and the values the
// export's own queries then read.
#include "BaseRelacionamentos.h"

#include "core/TratadorErros.h"
#include "relationships/ListasCodigos.h"
#include "relationships/ui/PintorRelacionamento.h"
#include "relationships/ui/TFLista.h"
#include "relationships/ui/TFM9.h"
#include "relationships/ui/TFSagreEntidade.h"
#include "relationships/ui/TFrmRelacionarFonte.h"
#include "sagres/ExportacaoArquivos.h"
#include "sagres/ExportacaoEstado.h"
#include "sagres/Verificacoes.h"

#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>

namespace tcepe::testing {
namespace {

using relationships::PaginaTFM9;
using relationships::ui::PintorRelacionamento;
using relationships::ui::TFLista;
using relationships::ui::TFM9;
using relationships::ui::TFrmRelacionarFonte;
using relationships::ui::TFSagreEntidade;

class JanelasTest : public BaseRelacionamentos {
protected:
    // The error handler is built with the same prompter the windows get and installed before any
    // test body runs. Errors the windows raise and their own messages therefore land in one list
    // that the tests can count.
    JanelasTest() : tratador(prompter) { tratador.instalar(); }

    // The folder path with a trailing slash, the form the pickers and windows take. List files are
    // then named by plain appending, as in pasta() + "VUZUD_FONTE_RECURSO_2015.XML".
    QString pasta() const { return listas.path() + QLatin1Char('/'); }

    // Only the texts of the recorded messages, in the order they were shown, so a whole run of
    // messages can be compared as one vector.
    std::vector<QString> textos() const
    {
        std::vector<QString> r;
        for (const Mensagem &m : prompter.mensagens)
            r.push_back(m.texto);
        return r;
    }

    // A picker driven as the user would: the code typed, the first row it lists chosen with
    // the button given.
    static relationships::ui::ExibeLista escolhe(QString codigo, bool ok = true)
    {
        // Code and button are captured by value, so the function stays valid after escolhe
        // returns. It shows the picker, types, clicks and hands back the dialog result that click
        // left.
        return [codigo, ok](TFLista &l) {
            l.show();
            // An empty code leaves the code field as the picker opened it.
            if (!codigo.isEmpty()) {
                // The field is cleared first because keyClicks appends to the text. The picker
                // also filters on each key, so leftover text would narrow the rows to other codes.
                l.edCodigo()->clear();
                QTest::keyClicks(l.edCodigo(), codigo);
            }
            (ok ? l.btnOK() : l.btnVoltar())->click();
            return l.result();
        };
    }

    // The rows of a writer's query for January 2024, entity 1 (the export's own text).
    db::Rows consultaDaExportacao(int arquivo)
    {
        // The run state the export would have for January 2024 of entity 1 is built here, and the
        // registered writer is asked for its query. The rows are then read through the export's
        // own SQL and parameters, not through a copy of them here.
        sagres::EstadoExecucao e;
        e.ANO = QStringLiteral("2024");
        e.ano = 2024;
        // The period comes from month 1 of 2024 through the export's own helper.
        e.periodo = sagres::periodoDaReferencia(1, 2024);
        e.empresa = 1;
        // The filter holds entity 1 alone, matching empresa, so the writer's query sees one
        // entity.
        e.filtro.empresas = {1};
        const sagres::FabricaEscritor *fabrica = sagres::escritorRegistrado(arquivo);
        // An unregistered file number fails the test but returns no rows instead of aborting, so
        // the caller's own expectations still report.
        if (!fabrica) {
            ADD_FAILURE() << "no writer for file " << arquivo;
            return {};
        }
        // The writer made by the factory serves only to give its query; sql and parametros then
        // run against the test database.
        const sagres::Consulta c = (*fabrica)(e)->consulta();
        return db.connection().query(c.sql, c.parametros);
    }

    // The pickers read and write their code lists in this temporary folder. It is removed with the
    // fixture, so each test starts with no list file.
    QTemporaryDir listas;
    // Declared after listas, so it is constructed after it. It stays alive for the whole test, so
    // the installation lasts while the windows run.
    TratadorErros tratador;
};

// ---- TFSagreEntidade -----------------------------------------------------------------------

TEST_F(JanelasTest, EntityWindowShowsEveryEntityAndWarnsOfAMissingCode)
{
    // The window is built over the test database and shown before its grid and model are
    // inspected.
    TFSagreEntidade janela(db.connection(), prompter);
    janela.show();
    ModeloTabela *m = janela.modelo();
    // All four entities of the base data are listed: 1, 2, 3 (which has no code) and 100.
    ASSERT_EQ(m->rowCount(), 4);
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Relacionamento das Entidades Contábeis (ORVA - SAGRES)"));
    QStringList visiveis;
    // Columns are walked in visual order through the header's logical indices, skipping hidden
    // ones. The check therefore follows what the user sees, not the model's column order.
    const QHeaderView *h = janela.grade()->horizontalHeader();
    for (int v = 0; v < h->count(); ++v)
        if (!janela.grade()->isColumnHidden(h->logicalIndex(v)))
            visiveis << m->headerData(h->logicalIndex(v), Qt::Horizontal).toString();
    EXPECT_EQ(visiveis, (QStringList{QStringLiteral("Empresa"), QStringLiteral("Descrição da Unidade"),
                                     QStringLiteral("Código SAGRES")}));
    // After opening, the first row is current.
    EXPECT_EQ(janela.grade()->currentIndex().row(), 0);

    // static_cast does no check, so this holds only while the window installs a
    // PintorRelacionamento as the grid's delegate.
    auto *pintor = static_cast<PintorRelacionamento *>(janela.grade()->itemDelegate());
    const int codigo = m->coluna(QStringLiteral("CODAUDESP"));
    const int nome = m->coluna(QStringLiteral("NOME"));
    // Entity 3 is found by its number, not its row, because it is the entity without a code.
    const int semCodigo = m->procura(QStringLiteral("EMPRESA"), 3);
    // A code cell without a value gets the warning colour when not selected and plain red when
    // selected.
    EXPECT_EQ(pintor->fundo(m->index(semCodigo, codigo), false), PintorRelacionamento::corAviso());
    EXPECT_EQ(pintor->fundo(m->index(semCodigo, codigo), true), QColor(Qt::red));
    // The zebra colour follows the record number, row index plus one. The row of entity 3 is
    // record 3, odd, so it gets the same colour as row 0, which is record 1; row 1 is record 2,
    // even, and gets the other colour.
    EXPECT_EQ(pintor->fundo(m->index(semCodigo, nome), false), tcepe::ui::corWindows(0xC5DADA)); // record 3: odd
    EXPECT_EQ(pintor->fundo(m->index(0, codigo), false), tcepe::ui::corWindows(0xC5DADA));
    EXPECT_EQ(pintor->fundo(m->index(1, codigo), false), tcepe::ui::corWindows(0xF7F9F9));
    // A selected code cell that has a code gets the highlight colour instead of the zebra colour.
    EXPECT_EQ(pintor->fundo(m->index(0, codigo), true), PintorRelacionamento::corDestaque());
    // In a row, only the code column can be edited; the name is read only.
    EXPECT_FALSE(m->flags(m->index(0, nome)) & Qt::ItemIsEditable);
    EXPECT_TRUE(m->flags(m->index(0, codigo)) & Qt::ItemIsEditable);
}

TEST_F(JanelasTest, EntityCodeSavedWithOkAndByLeavingTheRowIsWhatTheExportReads)
{
    TFSagreEntidade janela(db.connection(), prompter);
    janela.show();
    ModeloTabela *m = janela.modelo();
    const int codigo = m->coluna(QStringLiteral("CODAUDESP"));
    // Entity 100: its number is read from the row, never from the first characters of a text.
    const int cem = m->procura(QStringLiteral("EMPRESA"), 100);
    // The row is made current before the edit, as a user's typing would leave it.
    janela.grade()->setCurrentIndex(m->index(cem, codigo));
    // setData only records the edit in the model; the table changes only after OK or when the row
    // is left.
    ASSERT_TRUE(m->setData(m->index(cem, codigo), 1200));
    janela.btnOK()->click();
    // OK saves the pending code, and the export's own entity query reads the new value back.
    EXPECT_EQ(sagres::consultaEntidade(db.connection(), 100)->codaudesp, 1200);
    // Entity 100 keeps its TRAVADIARIO of 2024-05-31 from the base data after its code changes.
    EXPECT_EQ(coluna(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 100")),
              db::Value(QDate(2024, 5, 31)));

    // Leaving an edited row saves it.
    const int tres = m->procura(QStringLiteral("EMPRESA"), 3);
    janela.grade()->setCurrentIndex(m->index(tres, codigo));
    ASSERT_TRUE(m->setData(m->index(tres, codigo), 1103));
    // Right after setData the table still holds no code for entity 3: nothing is written while the
    // edited row stays current.
    EXPECT_EQ(sagres::consultaEntidade(db.connection(), 3)->codaudesp, std::nullopt);
    // Moving the current index to another row is what writes row 3.
    janela.grade()->setCurrentIndex(m->index(0, codigo));
    EXPECT_EQ(sagres::consultaEntidade(db.connection(), 3)->codaudesp, 1103);
    // The save does not move the cursor back; it stays on the row the user went to.
    EXPECT_EQ(janela.grade()->currentIndex().row(), 0);
    // Neither save shows a message.
    EXPECT_TRUE(prompter.mensagens.empty());
}

TEST_F(JanelasTest, EntityCodeRefusedByTheDatabaseIsToldAndKeptTyped)
{
    // A database exception and a BEFORE UPDATE trigger make any update that sets CODAUDESP to 666
    // fail on the server, whichever statement the window uses to write it.
    db.connection().execute(QStringLiteral("CREATE EXCEPTION E_CODIGO_RECUSADO 'codigo recusado'"));
    db.connection().execute(QStringLiteral(
        "CREATE TRIGGER TABEMPRESA_RECUSA FOR TABEMPRESA BEFORE UPDATE AS BEGIN "
        "IF (NEW.CODAUDESP = 666) THEN EXCEPTION E_CODIGO_RECUSADO; END"));
    TFSagreEntidade janela(db.connection(), prompter);
    janela.show();
    ModeloTabela *m = janela.modelo();
    const int codigo = m->coluna(QStringLiteral("CODAUDESP"));
    janela.grade()->setCurrentIndex(m->index(0, codigo));
    ASSERT_TRUE(m->setData(m->index(0, codigo), 666));
    // The failure is caught and shown as exactly one message, not raised out of the click.
    janela.btnOK()->click();
    ASSERT_EQ(prompter.mensagens.size(), 1u);
    // The message begins with the window's own text and a carriage return, then carries the
    // database's exception text.
    EXPECT_TRUE(prompter.mensagens[0].texto.startsWith(QStringLiteral("Não Foi Possivel Salvar o Relacionamento:\r")));
    EXPECT_TRUE(prompter.mensagens[0].texto.contains(QStringLiteral("codigo recusado")));
    // The refused 666 stays typed in the model, so the user can correct it and save again.
    EXPECT_EQ(m->valor(0, codigo), db::Value(666));
    // Entity 1 keeps its code 1101 and both lock dates from the base data, so the refused save
    // changed nothing in the row.
    EXPECT_EQ(coluna(QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 1")), db::Value(1101));
    EXPECT_EQ(coluna(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1")), db::Value(QDate(2024, 3, 31)));
    EXPECT_EQ(coluna(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1")),
              db::Value(QDate(2024, 1, 31)));
}

// ---- TFLista -------------------------------------------------------------------------------

TEST_F(JanelasTest, PickerSearchesAsTheCodeIsTypedAndOnEnterInTheDescription)
{
    // Type "01" makes the picker load the funding-source list from the temporary folder, which
    // starts empty.
    TFLista lista(pasta(), prompter);
    lista.setTipo(QStringLiteral("01"));
    lista.setTitulo(QStringLiteral("01 - Relação de Vinculos de Aplicação"));
    lista.show();
    // The window title is "LISTA", not the text given to setTitulo.
    EXPECT_EQ(lista.windowTitle(), QStringLiteral("LISTA"));
    // All 23 rows of the built-in list are listed before any filter.
    EXPECT_EQ(lista.modelo()->rowCount(), 23);
    EXPECT_EQ(lista.modelo()->headerData(1, Qt::Horizontal).toString(), QStringLiteral(" Descrição"));
    // The code field filters by prefix on each key typed.
    QTest::keyClicks(lista.edCodigo(), QStringLiteral("2"));
    EXPECT_EQ(lista.modelo()->rowCount(), 10); // 20 to 29
    lista.edDescricao()->setText(QString::fromUtf16(u"saúde"));
    EXPECT_EQ(lista.modelo()->rowCount(), 10); // not until Enter
    // Enter applies both fields together, code prefix "2" and description "saúde". Of the ten rows
    // from 20 to 29, only 27 and 29 stay.
    QTest::keyClick(lista.edDescricao(), Qt::Key_Return);
    ASSERT_EQ(lista.modelo()->rowCount(), 2);
    EXPECT_EQ(lista.modelo()->valor(0, QStringLiteral("CODIGO")), db::Value(QStringLiteral("27")));
    EXPECT_EQ(lista.modelo()->valor(1, QStringLiteral("CODIGO")), db::Value(QStringLiteral("29")));
    // A double click on a row acts as "&OK".
    const QModelIndex vinteNove = lista.modelo()->index(1, 1);
    lista.grade()->setCurrentIndex(vinteNove);
    const QPoint ponto = lista.grade()->visualRect(vinteNove).center();
    // The press selects the row as a real click would. The double click then closes the picker as
    // accepted, with that row's code chosen.
    QTest::mousePress(lista.grade()->viewport(), Qt::LeftButton, {}, ponto);
    QTest::mouseDClick(lista.grade()->viewport(), Qt::LeftButton, {}, ponto);
    EXPECT_EQ(lista.result(), QDialog::Accepted);
    EXPECT_EQ(lista.codigoEscolhido(), QStringLiteral("29"));
    // Neither the search nor the choice shows a message.
    EXPECT_TRUE(prompter.mensagens.empty());
}

// ---- TFrmRelacionarFonte -------------------------------------------------------------------

class FonteTest : public JanelasTest {
protected:
    // The links' codes as stored, by group and code.
    std::map<QString, QString> codigos()
    {
        // The key is group and code joined in SQL, so link "002 006" becomes "002006". A null
        // court code is written as "<null>", so a cleared code and an empty text differ when maps
        // are compared.
        std::map<QString, QString> r;
        for (const db::Row &l : db.connection().query(
                 QStringLiteral("SELECT VINGRUPO || VINCODIGO, VINCODIGO_TCE FROM VINCODIGO")))
            r[l[0].toString()] = l[1].isNull() ? QStringLiteral("<null>") : l[1].toString();
        return r;
    }
    int linha(TFrmRelacionarFonte &j, const char *codigo)
    {
        // The window's CODIGO column shows group and code with a space between them, as "002 006",
        // unlike the keys of codigos().
        return j.modelo()->procura(QStringLiteral("CODIGO"), QString::fromLatin1(codigo));
    }
};

TEST_F(FonteTest, F2PickThenSalvarWritesOnlyThatLinksCourtCode)
{
    const auto antes = codigos();
    TFrmRelacionarFonte janela(db.connection(), prompter, pasta());
    // Every F2 in this window runs the picker with "22" typed and OK pressed.
    janela.setExibeLista(escolhe(QStringLiteral("22")));
    janela.show();
    ModeloTabela *m = janela.modelo();
    // Link 002 006 has no court code in the base data.
    const int semCodigo = linha(janela, "002 006");
    ASSERT_GE(semCodigo, 0);
    janela.grade()->setCurrentIndex(m->index(semCodigo, 0));
    // F2 on the grid runs the picker and puts the chosen code into the current row's
    // VINCODIGO_TCE, in the model only.
    QTest::keyClick(janela.grade(), Qt::Key_F2);
    EXPECT_EQ(m->valor(semCodigo, QStringLiteral("VINCODIGO_TCE")), db::Value(QStringLiteral("22")));
    EXPECT_EQ(codigos(), antes); // still pending
    // The picker wrote the built-in list; the line shows the court's description.
    EXPECT_TRUE(QFile::exists(pasta() + QStringLiteral("VUZUD_FONTE_RECURSO_2015.XML")));
    // The description line is indented by 17 spaces before the court's text of the code.
    EXPECT_EQ(janela.descricaoTCE()->text(),
              QString(17, QLatin1Char(' ')) + QStringLiteral("Recursos do Programa Dinheiro Direto na Escola – PDDE"));

    // Salvar writes the pending code. Since only 002006 changed, every other key must keep the
    // value it had before the window opened.
    janela.btnSalvar()->click();
    auto esperado = antes;
    esperado[QStringLiteral("002006")] = QStringLiteral("22");
    EXPECT_EQ(codigos(), esperado);
    EXPECT_EQ(textos(), std::vector<QString>{QStringLiteral("Alteração Salva Com Sucesso!")});

    // The funding-source file of the export reads it.
    bool achou = false;
    // File 42 is read through the export's own query, and its rows are scanned for link 002006.
    for (const db::Row &l : consultaDaExportacao(42))
        if (l[QStringLiteral("CODIGO")].toString() == u"002006") {
            // achou makes the test fail if no row matched, instead of passing with an empty loop.
            achou = true;
            EXPECT_EQ(l[QStringLiteral("VINCODIGO_TCE")].toString(), QStringLiteral("22"));
        }
    EXPECT_TRUE(achou);
}

TEST_F(FonteTest, VoltarAfterSeveralPicksWritesNothing)
{
    const auto antes = codigos();
    TFrmRelacionarFonte janela(db.connection(), prompter, pasta());
    // The picker types "3" and presses OK, so each pick takes the first code starting with 3,
    // which is 30.
    janela.setExibeLista(escolhe(QStringLiteral("3")));
    janela.show();
    // Three links with different codes before, all set to 30 in the model only.
    for (const char *c : {"001 100", "002 001", "002 006"}) {
        janela.grade()->setCurrentIndex(janela.modelo()->index(linha(janela, c), 0));
        QTest::keyClick(janela.grade(), Qt::Key_F2);
        EXPECT_EQ(janela.modelo()->valor(linha(janela, c), QStringLiteral("VINCODIGO_TCE")),
                  db::Value(QStringLiteral("30")));
    }
    // A picker left with "&Voltar" changes nothing.
    janela.setExibeLista(escolhe(QStringLiteral("9"), false));
    // The picker is now replaced by one that presses Voltar, and F2 is tried on 002 004.
    janela.grade()->setCurrentIndex(janela.modelo()->index(linha(janela, "002 004"), 0));
    QTest::keyClick(janela.grade(), Qt::Key_F2);
    // 002 004 keeps its stored code 5, so a rejected picker leaves the cell untouched.
    EXPECT_EQ(janela.modelo()->valor(linha(janela, "002 004"), QStringLiteral("VINCODIGO_TCE")),
              db::Value(QStringLiteral("5")));
    // Voltar closes the window as rejected and drops the three pending picks; the table equals
    // what was read before the window opened.
    janela.btnVoltar()->click();
    EXPECT_EQ(janela.result(), QDialog::Rejected);
    EXPECT_EQ(codigos(), antes);
    EXPECT_TRUE(prompter.mensagens.empty());
}

TEST_F(FonteTest, CodesAreLookedUpByTheirDigitsForTheLineAndTheWarning)
{
    // The funding-source list is written to the folder first, so the window can look codes up when
    // it opens.
    ASSERT_TRUE(relationships::carregaLista(pasta(), QStringLiteral("01"), prompter));
    TFrmRelacionarFonte janela(db.connection(), prompter, pasta());
    janela.show();
    struct Caso {
        const char *link;
        const char *descricao; // nullptr: not in the court list
    };
    // Each link gets both checks: the description line and the warning, which are driven by the
    // same look-up.
    const Caso casos[] = {{"002 005", "Recursos do FUNDEB - Magistério"}, // "0.5" is "05"
                          {"002 004", nullptr},                             // "5" is not "05"
                          {"002 001", "Recursos Transferidos pelo SUS"},
                          {"002 006", nullptr}};                            // no code
    // As above, the static_cast relies on the window's delegate being a PintorRelacionamento.
    auto *pintor = static_cast<PintorRelacionamento *>(janela.grade()->itemDelegate());
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.link);
        const int l = linha(janela, c.link);
        // Making a cell of the row current updates the description line; when the code is not
        // found, the line is empty.
        janela.grade()->setCurrentIndex(janela.modelo()->index(l, 1));
        EXPECT_EQ(janela.descricaoTCE()->text(),
                  c.descricao ? QString(17, QLatin1Char(' ')) + QString::fromUtf8(c.descricao) : QString());
        // emAviso and the first column's warning colour agree with whether the code was found.
        EXPECT_EQ(janela.emAviso(l), c.descricao == nullptr);
        EXPECT_EQ(pintor->fundo(janela.modelo()->index(l, 0), false) == PintorRelacionamento::corAviso(),
                  c.descricao == nullptr);
    }
}

TEST_F(FonteTest, ARejectedSaveIsToldAndKeepsThePendingCodes)
{
    // The trigger refuses only the second of two pending updates, which shows whether the first
    // one is kept alone.
    db.connection().execute(QStringLiteral("CREATE EXCEPTION E_FONTE_RECUSADA 'fonte recusada'"));
    db.connection().execute(QStringLiteral("CREATE TRIGGER VINCODIGO_RECUSA FOR VINCODIGO BEFORE UPDATE AS BEGIN "
                                           "IF (NEW.VINCODIGO_TCE = '66') THEN EXCEPTION E_FONTE_RECUSADA; END"));
    const auto antes = codigos();
    TFrmRelacionarFonte janela(db.connection(), prompter, pasta());
    janela.show();
    ModeloTabela *m = janela.modelo();
    // setValor edits the model directly, with no picker.
    m->setValor(linha(janela, "002 001"), QStringLiteral("VINCODIGO_TCE"), QStringLiteral("18"));
    m->setValor(linha(janela, "002 006"), QStringLiteral("VINCODIGO_TCE"), QStringLiteral("66"));
    janela.btnSalvar()->click();
    ASSERT_EQ(prompter.mensagens.size(), 1u);
    EXPECT_TRUE(prompter.mensagens[0].texto.contains(QStringLiteral("fonte recusada")));
    // Neither 002001 nor 002006 changed: the two pending codes are written together or not at all.
    EXPECT_EQ(codigos(), antes);
    // The pending edits are still in the model after the refusal.
    EXPECT_TRUE(m->temAlteracoes());

    // With the refused code replaced, one more Salvar writes both links, including 002001's 18,
    // which was still pending.
    m->setValor(linha(janela, "002 006"), QStringLiteral("VINCODIGO_TCE"), QStringLiteral("13"));
    janela.btnSalvar()->click();
    EXPECT_EQ(prompter.mensagens.back().texto, QStringLiteral("Alteração Salva Com Sucesso!"));
    EXPECT_EQ(codigos()[QStringLiteral("002001")], QStringLiteral("18"));
    EXPECT_EQ(codigos()[QStringLiteral("002006")], QStringLiteral("13"));
}

} // namespace
} // namespace tcepe::testing
