// The managers and authorisers registers, offscreen: typed codes and pickers, "&Ok"'s guards, the
// all-units action over the three sources of units (new row or changed row, with and without an
// end date, and a failure half-way), "&Excluir" and "&Excluir Todos".
#include "FixtureCadastros.h"
#include "registers/Unidades.h"
#include "registers/ui/CampoData.h"
#include "registers/ui/JanelaPeriodo.h"
#include "registers/ui/Pesquisas.h"

#include <QFocusEvent>

using namespace tcepe;
using namespace tcepe::registers;
using namespace tcepe::registers::ui;
using namespace tcepe::testing;

namespace tcepe::registers {
// Readable parameters in the tests' names and failures.
[[maybe_unused]] static void PrintTo(Periodo p, std::ostream *os)
{
    *os << (p == Periodo::Gestor ? "Gestor" : "Ordenador");
}
} // namespace tcepe::registers

namespace {

// Units of the three sources: 0201 by an ordinary allocation, 0202 by a commitment's
// previous-structure code, 0103 by a commitment carried over from 2023 still to pay; 9901 of
// branch 99 by an allocation; 0299 by nothing.
const char *const kUnidades = R"(
INSERT INTO TCEPI_AGENTEPOLITICO (CODIGO, CPF, NOME, TIPO) VALUES (1, '111.444.777-35', 'MARIA', '1');
INSERT INTO TCEPI_AGENTEPOLITICO (CODIGO, CPF, NOME, TIPO) VALUES (2, '529.982.247-25', 'JOSE', '6');
INSERT INTO TABUNIDADE (CODLO, NOME, PODER) VALUES ('0201', 'SECRETARIA DE SAUDE', '02');
INSERT INTO TABUNIDADE (CODLO, NOME, PODER) VALUES ('0202', 'SECRETARIA DE EDUCACAO', '02');
INSERT INTO TABUNIDADE (CODLO, NOME, PODER) VALUES ('0103', 'GABINETE DO PREFEITO', '01');
INSERT INTO TABUNIDADE (CODLO, NOME, PODER) VALUES ('9901', 'CAMARA', '99');
INSERT INTO TABUNIDADE (CODLO, NOME, PODER) VALUES ('0299', 'SEM DOTACAO', '02');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (1, 1, '0201', 'N', '33903000');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (2, 1, '0299', 'S', '33903000');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (3, 1, '0201', 'N', '32110000');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (4, 1, '9901', 'N', '33903000');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CODLO_ANT) VALUES (10, 2, '2024-03-01', 50, '0202');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CODLO_ANT) VALUES (20, 3, '2023-06-01', 100, '0103');
)";

// Runs each test twice, once per Periodo, against TFrmAgPoliticoGestorUnidade or
// TFrmAgPoliticoOrdenador, both driven through the JanelaPeriodo interface, with the table name
// and expected texts chosen from the same parameter. SetUp loads the fixture's schema and entity,
// then kUnidades' agents, units, allocations and commitments, and only then builds the window on
// the fixture's connection and prompter. Helpers type into a field and send it a Tab focus-out so
// its lookup runs, insert periods straight into the table, open a listed row by double-click, and
// read the whole table back as agent:unit:start:end strings. PesquisasTest reuses the same rows to
// check the two pickers and unidadesDoExercicio on their own.
class JanelaPeriodoTest : public FixtureCadastros, public ::testing::WithParamInterface<Periodo> {
protected:
    void SetUp() override
    {
        // The base SetUp must run first: kUnidades needs its schema and the CADCLI row for the
        // year.
        FixtureCadastros::SetUp();
        db.run(QString::fromUtf8(kUnidades));
        if (GetParam() == Periodo::Gestor)
            janela = std::make_unique<TFrmAgPoliticoGestorUnidade>(conn(), prompter);
        else
            janela = std::make_unique<TFrmAgPoliticoOrdenador>(conn(), prompter);
        // Every SQL helper below builds its statements on this name, so one test body covers both
        // tables.
        tabela = GetParam() == Periodo::Gestor ? QStringLiteral("TCEPI_GESTOR") : QStringLiteral("TCEPI_ORDENADOR");
        // Picks the managers' or the authorisers' text in texto.
        gestor = GetParam() == Periodo::Gestor;
    }

    // Leaving a field as Tab would.
    static void sai(QWidget *campo)
    {
        // sendEvent delivers synchronously, so whatever the field does on leaving has finished
        // when sai returns, with no real focus change and no active window needed.
        QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(campo, &saida);
    }

    void digita(QLineEdit *campo, const QString &texto)
    {
        campo->setText(texto);
        sai(campo);
    }

    // Every period: "agent:unit:start:end" in unit order.
    QStringList periodos()
    {
        // COALESCE turns NULL into "-" and a DATE cast to VARCHAR(10) reads YYYY-MM-DD, so a
        // period with no end shows as, say, "2:0299:2023-01-01:-".
        return coluna(QStringLiteral("SELECT CODIGO_AG || ':' || COALESCE(UNIDADE, '-') || ':' || "
                                     "COALESCE(CAST(DTINI AS VARCHAR(10)), '-') || ':' || "
                                     "COALESCE(CAST(DTFIM AS VARCHAR(10)), '-') FROM ")
                      + tabela + QStringLiteral(" ORDER BY UNIDADE, CODIGO"));
    }

    void periodo(int codigo, int agente, const QString &unidade)
    {
        // Every inserted period starts on 2023-01-01 with no end date, so periodo(50, 2, "0299")
        // later reads back as "2:0299:2023-01-01:-".
        conn().execute(QStringLiteral("INSERT INTO ") + tabela
                           + QStringLiteral(" (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (?, ?, ?, '2023-01-01')"),
                       {codigo, agente, unidade});
    }

    void abre(int codigo)
    {
        // procura gives the row's index in the list, or a negative value when absent.
        const int linha = janela->lista()->procura(QStringLiteral("CODIGO"), db::Value(codigo));
        // An ASSERT inside a helper returns from the helper only; the calling test carries on
        // after the failure.
        ASSERT_GE(linha, 0);
        // Emitting the grid's doubleClicked signal loads the row just as a user's double-click
        // would.
        emit janela->grade()->doubleClicked(janela->lista()->index(linha, 0));
    }

    QString texto(const char *gestorTexto, const char *ordenadorTexto) const
    {
        return QString::fromUtf8(gestor ? gestorTexto : ordenadorTexto);
    }

    std::unique_ptr<JanelaPeriodo> janela;
    QString tabela;
    bool gestor = true;
};

TEST_P(JanelaPeriodoTest, TypedCodesFillTheRecordAndOkSavesIt)
{
    janela->show();
    janela->btnInserir()->click();
    digita(janela->edAgente(), QStringLiteral("1"));
    EXPECT_EQ(janela->edCPF()->text(), QStringLiteral("111.444.777-35"));
    EXPECT_EQ(janela->edNome()->text(), QStringLiteral("MARIA"));
    // The first unit, in code order, whose code starts with the text; branch 99 never.
    const struct {
        const char *digitado, *unidade, *nome;
    } unidades[] = {{"020", "0201", "SECRETARIA DE SAUDE"}, {"99", "", ""}, {"7", "", ""}, {"0202", "0202", "SECRETARIA DE EDUCACAO"}};
    for (const auto &u : unidades) {
        digita(janela->edUnidade(), QString::fromUtf8(u.digitado));
        EXPECT_EQ(janela->edUnidade()->text(), QString::fromUtf8(u.unidade)) << u.digitado;
        EXPECT_EQ(janela->edNomeUnidade()->text(), QString::fromUtf8(u.nome)) << u.digitado;
        // An empty expected unit means the lookup failed and exactly one not-found message was
        // shown.
        EXPECT_EQ(mensagens(), *u.unidade ? QStringList{} : QStringList{QStringLiteral("Unidade Orçamentária não Encontrada!")})
            << u.digitado;
    }
    // Agent 9 does not exist: the message is shown and the agent's code and name are cleared.
    digita(janela->edAgente(), QStringLiteral("9"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Código do Agente Político não Encontrada!")});
    EXPECT_TRUE(janela->edAgente()->text().isEmpty());
    EXPECT_TRUE(janela->edNome()->text().isEmpty());
    digita(janela->edAgente(), QStringLiteral("2"));
    janela->edInicio()->setData(QDate(2024, 2, 1));
    janela->btnOk()->click();
    EXPECT_TRUE(mensagens().isEmpty());
    // The unit still holds 0202 from the last typed code and the agent is 2; no end date, hence
    // "-".
    EXPECT_EQ(periodos(), QStringList{QStringLiteral("2:0202:2024-02-01:-")});
    ASSERT_EQ(janela->lista()->rowCount(), 1);
    EXPECT_EQ(janela->lista()->valor(0, QStringLiteral("NOME")).toString(), QStringLiteral("JOSE"));
    EXPECT_EQ(janela->lista()->valor(0, QStringLiteral("NOME_UNIDADE")).toString(), QStringLiteral("SECRETARIA DE EDUCACAO"));
    // codigoCarregado keeps the generated key of the row just inserted.
    EXPECT_NE(janela->codigoCarregado().intOr(0), 0) << "the new key is read back";

    // A change keeps the row's key; the end date may be given later.
    const std::int64_t chave = janela->codigoCarregado().intOr(0);
    // Change mode edits the loaded row in place, so the key seen after saving must be the same.
    janela->btnAlterar()->click();
    janela->edFim()->setData(QDate(2024, 6, 30));
    janela->btnOk()->click();
    EXPECT_EQ(periodos(), QStringList{QStringLiteral("2:0202:2024-02-01:2024-06-30")});
    EXPECT_EQ(janela->codigoCarregado().intOr(0), chave);

    // "&Excluir" deletes the loaded row without a question.
    janela->btnExcluir()->click();
    EXPECT_TRUE(mensagens().isEmpty());
    // The row is gone from the table as well as from the list.
    EXPECT_TRUE(periodos().isEmpty());
    EXPECT_EQ(janela->lista()->rowCount(), 0);
}

TEST_P(JanelaPeriodoTest, EnterMovesOnAndLooksTheTypedCodeUp)
{
    janela->show();
    // Focus and key clicks need an active window; waiting for it keeps the hasFocus checks from
    // racing the window system.
    QApplication::setActiveWindow(janela.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    janela->btnInserir()->click();
    // Insert places the cursor in the agent field.
    EXPECT_TRUE(janela->edAgente()->hasFocus());
    QTest::keyClicks(janela->edAgente(), QStringLiteral("1x"));
    // The field drops the "x", leaving only the digit.
    EXPECT_EQ(janela->edAgente()->text(), QStringLiteral("1")) << "the agent code takes digits only";
    // Return moves to the next field and runs the agent lookup, as the name shows.
    QTest::keyClick(janela->edAgente(), Qt::Key_Return);
    EXPECT_TRUE(janela->edUnidade()->hasFocus());
    EXPECT_EQ(janela->edNome()->text(), QStringLiteral("MARIA"));
    QTest::keyClicks(janela->edUnidade(), QStringLiteral("0103"));
    // Down moves forward like Return and looks the unit up; 0103 is found through the commitment
    // carried over from 2023.
    QTest::keyClick(janela->edUnidade(), Qt::Key_Down);
    EXPECT_TRUE(janela->edInicio()->hasFocus());
    EXPECT_EQ(janela->edNomeUnidade()->text(), QStringLiteral("GABINETE DO PREFEITO"));
    // Up moves back to the previous field.
    QTest::keyClick(janela->edInicio(), Qt::Key_Up);
    EXPECT_TRUE(janela->edUnidade()->hasFocus());
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_P(JanelaPeriodoTest, OkRequiresTheAgentTheUnitAndTheStartDate)
{
    janela->show();
    janela->btnInserir()->click();
    // Steps are cumulative: each one fills one more field, and Ok must then complain about the
    // first field still missing.
    const std::vector<std::pair<std::function<void()>, QString>> passos = {
        {[] {}, QStringLiteral("Selecione um Agente Político Antes de Continuar!, Operação Cancelada.")},
        {[&] { digita(janela->edAgente(), QStringLiteral("1")); },
         QStringLiteral("Selecione uma Unidade Orçamentária Antes de Continuar!, Operação Cancelada.")},
        {[&] { digita(janela->edUnidade(), QStringLiteral("0201")); },
         QStringLiteral("Data Inicial não pode Ser Vázia!, Operação Cancelada.")},
        // An agent code typed and never looked up must still exist.
        {[&] {
             // The start date is set before the agent text so this step's only problem is the
             // agent.
             janela->edInicio()->setData(QDate(2024, 1, 1));
             // setText without leaving the field: no lookup runs, so Ok itself must check that
             // agent 77 exists.
             janela->edAgente()->setText(QStringLiteral("77"));
         },
         QStringLiteral("Código do Agente Político não Encontrada!")},
    };
    for (const auto &[preencher, mensagem] : passos) {
        preencher();
        janela->btnOk()->click();
        EXPECT_EQ(mensagens(), QStringList{mensagem});
        // Every refusal leaves the window editing, so the next step continues the same record.
        EXPECT_TRUE(janela->editando());
    }
    EXPECT_TRUE(periodos().isEmpty()) << "no period without an agent, a unit or a start is saved";
}

TEST_P(JanelaPeriodoTest, AllUnitsFromANewRecordWithAndWithoutAnEndDate)
{
    // The same record is built twice, once leaving the end date empty and once setting it.
    for (const bool comFim : {false, true}) {
        SCOPED_TRACE(comFim ? "with an end date" : "without an end date");
        // Emptied so the second round does not see the first round's four rows.
        conn().execute(QStringLiteral("DELETE FROM ") + tabela);
        janela->show();
        janela->btnInserir()->click();
        digita(janela->edAgente(), QStringLiteral("1"));
        janela->edInicio()->setData(QDate(2024, 1, 1));
        // nullopt empties the date field, so no end date is written.
        janela->edFim()->setData(comFim ? std::optional<QDate>(QDate(2024, 12, 31)) : std::nullopt);
        janela->btnTodasUnidades()->click();
        const QString fim = comFim ? QStringLiteral("2024-12-31") : QStringLiteral("-");
        // No unit was typed: the action takes every unit of the year, 9901 of branch 99 included
        // although the typed lookup never finds it, and leaves out 0299.
        EXPECT_EQ(periodos(), (QStringList{"1:0103:2024-01-01:" + fim, "1:0201:2024-01-01:" + fim,
                                           "1:0202:2024-01-01:" + fim, "1:9901:2024-01-01:" + fim}));
        EXPECT_EQ(mensagens(),
                  (QStringList{texto("Deseja Cadastrar o Mesmo Gestor para Todas a Unidades Orçamentárias?",
                                     "Deseja Cadastrar o Mesmo Ordenador de Despesa para Todas a Unidades Orçamentárias?"),
                               texto("Gestores Cadastrados Com Sucesso!", "Ordenadores de Despesa Cadastrados Com Sucesso!")}));
        EXPECT_FALSE(janela->editando());
        EXPECT_EQ(janela->lista()->rowCount(), 4);
        // 0103 is first in code order, so the record on screen ends up showing it.
        EXPECT_EQ(janela->edUnidade()->text(), QStringLiteral("0103")) << "the record on screen took the first unit";
        // No row keyed 0: every inserted row received its own generated key.
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ") + tabela + QStringLiteral(" WHERE CODIGO = 0")), 0);
    }
}

TEST_P(JanelaPeriodoTest, AllUnitsFromAChangeKeepsTheRowsKey)
{
    // Row 50 starts with 0299, a unit the all-units action never lists.
    periodo(50, 2, QStringLiteral("0299"));
    janela->show();
    // Loading an existing row makes the action update that row instead of inserting it.
    abre(50);
    janela->btnAlterar()->click();
    digita(janela->edAgente(), QStringLiteral("1"));
    janela->edInicio()->setData(QDate(2024, 3, 1));
    janela->btnTodasUnidades()->click();
    // Row 50 is updated to the first unit; the other three units get new rows.
    EXPECT_EQ(coluna(QStringLiteral("SELECT UNIDADE FROM ") + tabela + QStringLiteral(" WHERE CODIGO = 50")),
              QStringList{QStringLiteral("0103")})
        << "the changed row keeps its key and takes the first unit";
    EXPECT_EQ(periodos(), (QStringList{"1:0103:2024-03-01:-", "1:0201:2024-03-01:-", "1:0202:2024-03-01:-",
                                       "1:9901:2024-03-01:-"}));
    EXPECT_EQ(janela->codigoCarregado().intOr(0), 50);
}

TEST_P(JanelaPeriodoTest, AllUnitsGuardsAndRefusal)
{
    janela->show();
    janela->btnInserir()->click();
    // The guards run in order: agent first, then start date; the unit is never required here.
    janela->btnTodasUnidades()->click();
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Selecione um Agente Político Antes de Continuar!, Operação Cancelada.")});
    digita(janela->edAgente(), QStringLiteral("1"));
    janela->btnTodasUnidades()->click();
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Data Inicial não pode Ser Vázia!, Operação Cancelada.")});
    janela->edInicio()->setData(QDate(2024, 1, 1));
    // Answers the confirmation question with no.
    prompter.respostas = {false};
    janela->btnTodasUnidades()->click();
    // Only the question was shown: no rows and no success message.
    EXPECT_EQ(mensagens().size(), 1) << "the question only";
    EXPECT_TRUE(periodos().isEmpty());
    EXPECT_TRUE(janela->editando());
}

TEST_P(JanelaPeriodoTest, AllUnitsFailingHalfWaySavesNothing)
{
    periodo(50, 2, QStringLiteral("0299"));
    // 0202 is third of the four units in order (0103, 0201, 0202, 9901), so two rows are written
    // before the trigger refuses.
    recusa(tabela, QStringLiteral("UNIDADE"), QStringLiteral("0202"));
    janela->show();
    janela->btnInserir()->click();
    digita(janela->edAgente(), QStringLiteral("1"));
    janela->edInicio()->setData(QDate(2024, 1, 1));
    janela->btnTodasUnidades()->click();
    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 2) << "the question and the refusal, no success";
    EXPECT_TRUE(m[1].contains(QStringLiteral("recusado pelo teste"))) << m[1].toStdString();
    // Only the preset row remains, so the two rows written before the refusal were rolled back
    // with it.
    EXPECT_EQ(periodos(), QStringList{QStringLiteral("2:0299:2023-01-01:-")}) << "the table as it was";
    EXPECT_TRUE(janela->editando());
    EXPECT_EQ(janela->registro()->rowCount(), 1) << "the added rows are dropped";

    // Without the refused unit the same record is saved alone by "&Ok".
    digita(janela->edUnidade(), QStringLiteral("0201"));
    janela->btnOk()->click();
    EXPECT_TRUE(mensagens().isEmpty());
    // Only the one row is saved, next to the preset row.
    EXPECT_EQ(periodos(), (QStringList{"1:0201:2024-01-01:-", "2:0299:2023-01-01:-"}));
}

TEST_P(JanelaPeriodoTest, ExcluirTodosAsksThenEmptiesTheRegister)
{
    periodo(50, 2, QStringLiteral("0299"));
    periodo(51, 1, QStringLiteral("0201"));
    janela->show();
    // Loading a row leaves the window browsing, with a record loaded that carregado can later show
    // gone.
    abre(51);
    EXPECT_TRUE(janela->btnExcluirTodos()->isEnabled()) << "a browse-mode button";
    // No: nothing deleted and only the question shown.
    prompter.respostas = {false};
    janela->btnExcluirTodos()->click();
    EXPECT_EQ(mensagens(), QStringList{texto("Deseja Realmente Excluir Toda a Lista de Gestores?",
                                             "Deseja Realmente Excluir Toda a Lista de Ordenadores?")});
    EXPECT_EQ(periodos().size(), 2);

    // Refuses deleting row 50 alone; row 51 surviving too is what shows the deletion is one
    // statement.
    recusa(tabela, QStringLiteral("UNIDADE"), QStringLiteral("0299"));
    janela->btnExcluirTodos()->click();
    QStringList m = mensagens();
    ASSERT_EQ(m.size(), 2) << "the question and the refusal, no success";
    EXPECT_TRUE(m[1].contains(QStringLiteral("recusado pelo teste")));
    EXPECT_EQ(periodos().size(), 2) << "one statement: nothing deleted";

    // Moves row 50 off the refused unit, so the next attempt can delete both rows.
    conn().execute(QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET UNIDADE = '0202' WHERE CODIGO = 50"));
    janela->btnExcluirTodos()->click();
    m = mensagens();
    // The success message comes last, after the question.
    EXPECT_EQ(m.last(), QStringLiteral("Operação Realizada com Sucesso!"));
    EXPECT_TRUE(periodos().isEmpty());
    EXPECT_EQ(janela->lista()->rowCount(), 0);
    // The loaded record is dropped along with the rows.
    EXPECT_FALSE(janela->carregado());
}

TEST_P(JanelaPeriodoTest, PickersFillTheRecordOrClearIt)
{
    janela->show();
    janela->btnInserir()->click();
    naProximaModal([](QWidget *w) {
        auto *p = qobject_cast<TFrmPesqAgentePublico *>(w);
        ASSERT_NE(p, nullptr);
        // As AgentPickerOptions shows, option 2 with "os" lists only agent 2.
        p->setOpcao(2);
        p->edPesquisa()->setText(QStringLiteral("os"));
        p->pesquisar();
        p->btnOK()->click();
    });
    janela->btnPesqAgente()->click();
    EXPECT_EQ(janela->edAgente()->text(), QStringLiteral("2"));
    EXPECT_EQ(janela->edNome()->text(), QStringLiteral("JOSE"));

    naProximaModal([](QWidget *w) {
        auto *p = qobject_cast<TFrmPesqUnidadeOrc *>(w);
        ASSERT_NE(p, nullptr);
        p->setOpcao(0);
        p->edPesquisa()->setText(QStringLiteral("02"));
        p->pesquisar();
        // Option 0 with "02" lists 0201 and 0202; after this navigation button the selected row is
        // 0202, as the checks below expect.
        p->botaoNavegacao(3)->click();
        p->btnOK()->click();
    });
    janela->btnPesqUnidade()->click();
    EXPECT_EQ(janela->edUnidade()->text(), QStringLiteral("0202"));
    EXPECT_EQ(janela->edNomeUnidade()->text(), QStringLiteral("SECRETARIA DE EDUCACAO"));

    // Cancelling the picker is meant to clear what it fills.
    naProximaModal([](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); });
    janela->btnPesqAgente()->click();
    EXPECT_TRUE(janela->edAgente()->text().isEmpty()) << "a cancelled picker clears the agent";
    EXPECT_TRUE(janela->edCPF()->text().isEmpty());
    EXPECT_EQ(janela->edUnidade()->text(), QStringLiteral("0202")) << "and leaves the unit";
    EXPECT_TRUE(mensagens().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Periodos, JanelaPeriodoTest, ::testing::Values(Periodo::Gestor, Periodo::Ordenador),
                         [](const auto &caso) {
                             // Gives the instances readable names ending in Gestores and
                             // Ordenadores instead of parameter indexes.
                             return caso.param == Periodo::Gestor ? std::string("Gestores") : std::string("Ordenadores");
                         });

// The pickers' searches, each option, on the same units and agents.
class PesquisasTest : public FixtureCadastros {
protected:
    void SetUp() override
    {
        FixtureCadastros::SetUp();
        db.run(QString::fromUtf8(kUnidades));
    }
};

TEST_F(PesquisasTest, UnitPickerOptions)
{
    // Built without a prompter; a rejected search still reaches the fixture's prompter through the
    // installed error handler, as the agent test's last case shows.
    TFrmPesqUnidadeOrc p(conn());
    const struct {
        int opcao;
        const char *texto;
        QStringList unidades;
    } casos[] = {
        {1, "", {"0103", "0201", "0202", "9901"}},
        {0, "02", {"0201", "0202"}},
        {0, "0'2", {}},
        {1, "secretaria", {"0201", "0202"}},
        {1, "saude", {}},
        {2, "saude", {"0201"}},
        {2, "secretaria;educ", {"0202"}},
    };
    for (const auto &c : casos) {
        p.setOpcao(c.opcao);
        p.edPesquisa()->setText(QString::fromUtf8(c.texto));
        p.pesquisar();
        EXPECT_EQ(codigos(p.modelo(), QStringLiteral("CODLO")), c.unidades) << c.opcao << " " << c.texto;
    }
    // Column 0 is kept in the model but hidden from the grid.
    EXPECT_TRUE(p.grade()->isColumnHidden(0));
    EXPECT_EQ(p.modelo()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("UNIDADE"));
    EXPECT_EQ(p.modelo()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("DESCRIÇÃO DA UNIDADE"));
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(PesquisasTest, AgentPickerOptions)
{
    TFrmPesqAgentePublico p(conn());
    const struct {
        int opcao;
        const char *texto;
        QStringList agentes;
    } casos[] = {
        {1, "", {"1", "2"}}, {0, "2", {"2"}}, {1, "ma", {"1"}}, {1, "os", {}}, {2, "os", {"2"}},
    };
    for (const auto &c : casos) {
        p.setOpcao(c.opcao);
        p.edPesquisa()->setText(QString::fromUtf8(c.texto));
        p.pesquisar();
        EXPECT_EQ(codigos(p.modelo()), c.agentes) << c.opcao << " " << c.texto;
    }
    p.setOpcao(1);
    p.edPesquisa()->clear();
    p.pesquisar();
    // Row 1 of the full list is agent 2, whose TIPO is '6' in kUnidades.
    EXPECT_EQ(p.modelo()->valor(1, QStringLiteral("TIPO")).toString(), QStringLiteral("OUTROS"))
        << "the picker names kind 6";
    EXPECT_EQ(p.modelo()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("COD"));
    EXPECT_TRUE(mensagens().isEmpty());
    p.setOpcao(0);
    // Under option 0 the text must be a number; anything else is refused with one message instead
    // of a list.
    p.edPesquisa()->setText(QStringLiteral("1 OR 1=1"));
    p.pesquisar();
    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].contains(QStringLiteral("não é um número"))) << m[0].toStdString();
}

TEST_F(PesquisasTest, AllUnitsReadsEachUnitOnce)
{
    // 0202 also under branch 02 of TABUNIDADE by an allocation: listed twice by the union, one unit.
    db.run(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (5, 1, '0202', 'N');"));
    conn().execute(QStringLiteral("UPDATE TABUNIDADE SET PODER = '03' WHERE CODLO = '0202'"));
    QStringList unidades;
    for (const Unidade &u : unidadesDoExercicio(conn()))
        unidades << u.codigo;
    // 0202 appears once, and the units come back in code order.
    EXPECT_EQ(unidades, (QStringList{"0103", "0201", "0202", "9901"}));
}

} // namespace
