// The political agents register, offscreen: insert, change and delete through the buttons, the
// mandatory fields in order, the search by code and by name, navigation after a search, the
// CPF's check on Enter / Down / Up, and a rejected save or delete.
#include "FixtureCadastros.h"
#include "registers/ui/CampoData.h"
#include "registers/ui/TFrmAgPolitico.h"

using namespace tcepe;
using namespace tcepe::registers::ui;
using namespace tcepe::testing;

namespace {

// Each test gets a fresh agents window over the fixture's connection and recording prompter. The
// window stays hidden until the test calls show().
class TFrmAgPoliticoTest : public FixtureCadastros {
protected:
    void SetUp() override
    {
        // The fixture's own SetUp runs before conn() and prompter are handed to the window.
        FixtureCadastros::SetUp();
        janela = std::make_unique<TFrmAgPolitico>(conn(), prompter);
    }

    // Fills every field the save requires, using a default CPF that the window's check accepts.
    // setText sends no key events, so the CPF check on Enter never runs through this helper.
    void preenche(const QString &nome, const QString &cpf = QStringLiteral("529.982.247-25"))
    {
        janela->edData()->setData(QDate(2024, 1, 15));
        janela->edCPF()->setText(cpf);
        janela->edRG()->setText(QStringLiteral("1234567"));
        janela->edOrgao()->setText(QStringLiteral("SDS PE"));
        janela->edNome()->setText(nome);
        janela->edMunicipio()->setText(QStringLiteral("PETROLINA"));
        janela->edUF()->setText(QStringLiteral("PE"));
        janela->edEmail()->setText(QStringLiteral("a@b.c"));
        // escolhe selects the combo entry whose data is kind "1".
        escolhe(janela->cbTipo(), QStringLiteral("1"));
    }

    // Agents 1 to 6, names with accents and quotes among them.
    void seisAgentes()
    {
        const char *nomes[] = {"ANA D'ÁVILA", "BRUNO", "CARLOS D'ÁVILA", "DIANA", "EDU O'HARA", "FABIO"};
        // The rows go straight into the table with codes 1 to 6 and kinds "1" to "6", without the
        // window. The window's list must pick them up when it is shown.
        for (int i = 0; i < 6; ++i)
            conn().execute(QStringLiteral("INSERT INTO TCEPI_AGENTEPOLITICO (CODIGO, NOME, TIPO) VALUES (?, ?, ?)"),
                           {i + 1, QString::fromUtf8(nomes[i]), QString::number(i + 1)});
    }

    std::unique_ptr<TFrmAgPolitico> janela;
};

TEST_F(TFrmAgPoliticoTest, InsertChangeAndDeleteThroughTheButtons)
{
    janela->show();
    // The counter reflects the rows in the list; an empty table shows 0.
    EXPECT_EQ(janela->contagem()->text(), QStringLiteral(".: 0 Registros encontrados."));
    EXPECT_FALSE(janela->btnOk()->isEnabled());
    EXPECT_FALSE(janela->edNome()->isEnabled()) << "browse mode";

    janela->btnInserir()->click();
    EXPECT_TRUE(janela->btnOk()->isEnabled());
    EXPECT_FALSE(janela->btnInserir()->isEnabled());
    EXPECT_TRUE(janela->edNome()->isEnabled());
    // The code field stays disabled while inserting because the database supplies the key on save.
    EXPECT_FALSE(janela->edCodigo()->isEnabled()) << "the code is never typed";
    preenche(QStringLiteral("MARIA"));
    janela->btnOk()->click();
    EXPECT_TRUE(mensagens().isEmpty());
    const QStringList gravados = coluna(QStringLiteral("SELECT CODIGO FROM TCEPI_AGENTEPOLITICO"));
    ASSERT_EQ(gravados.size(), 1);
    // A code of 0 would mean the row was saved without the database's key.
    EXPECT_NE(gravados[0], QStringLiteral("0")) << "the database gives the key";
    EXPECT_EQ(janela->edCodigo()->text(), gravados[0]) << "the window reads the new number back";
    EXPECT_EQ(janela->contagem()->text(), QStringLiteral(".: 1 Registros encontrados."));
    EXPECT_FALSE(janela->btnOk()->isEnabled()) << "back to browse mode";
    const db::Row r = conn().query(QStringLiteral("SELECT * FROM TCEPI_AGENTEPOLITICO")).front();
    EXPECT_EQ(r["CPF"].toString(), QStringLiteral("529.982.247-25"));
    EXPECT_EQ(r["TIPO"].toString(), QStringLiteral("1"));
    EXPECT_EQ(r["DATA"].toDate(), QDate(2024, 1, 15));

    janela->btnAlterar()->click();
    janela->edNome()->setText(QStringLiteral("MARIA DAS DORES"));
    janela->btnOk()->click();
    EXPECT_EQ(coluna(QStringLiteral("SELECT CODIGO || ':' || NOME FROM TCEPI_AGENTEPOLITICO")),
              QStringList{gravados[0] + QStringLiteral(":MARIA DAS DORES")})
        << "a change keeps the key";

    // The single scripted answer, No, is spent on the first question. The next click gets no
    // scripted answer, and the test expects the row to be gone after it.
    prompter.respostas = {false};
    janela->btnExcluir()->click();
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Deseja Realmente Excluir o Agente Político?")});
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TCEPI_AGENTEPOLITICO")), 1) << "No keeps the agent";
    janela->btnExcluir()->click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TCEPI_AGENTEPOLITICO")), 0);
    EXPECT_EQ(janela->contagem()->text(), QStringLiteral(".: 0 Registros encontrados."));
    // Drains the second delete's question so that the next check sees only the message for a
    // delete with nothing loaded.
    mensagens();
    janela->btnExcluir()->click();
    // After the delete nothing is loaded, so a third click shows only this explanation of how to
    // select a row, with no question first. The message uses \r as its line break.
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Nenhum Agente Político foi selecionado!!!\rPara selecionar dê um "
                                                      "duplo click no Agente Político que deseja excluir!!!")});
}

TEST_F(TFrmAgPoliticoTest, CancelDiscardsTheNewRow)
{
    janela->show();
    janela->btnInserir()->click();
    preenche(QStringLiteral("NINGUEM"));
    janela->btnCancelar()->click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TCEPI_AGENTEPOLITICO")), 0);
    EXPECT_TRUE(janela->edNome()->text().isEmpty());
    // carregado() is false because no row is bound to the form after the cancel.
    EXPECT_FALSE(janela->carregado());
    EXPECT_TRUE(janela->btnInserir()->isEnabled());
}

TEST_F(TFrmAgPoliticoTest, MandatoryFieldsInOrder)
{
    janela->show();
    janela->btnInserir()->click();
    // Each step fills the field the previous message named; the invalid CPF is saved all the same.
    const std::vector<std::pair<std::function<void()>, const char *>> passos = {
        {[] {}, "Campo \"Data de Cadastro\" de Preenchimento Obrigatório"},
        {[&] { janela->edData()->setData(QDate(2024, 2, 1)); }, "Campo \"CPF do Agente\" de Preenchimento Obrigatório"},
        {[&] { janela->edCPF()->setText(QStringLiteral("123")); }, "Campo \"RG do Agente\" de Preenchimento Obrigatório"},
        {[&] { janela->edRG()->setText(QStringLiteral("1")); }, "Campo \"Orgão Expedidor\" de Preenchimento Obrigatório"},
        {[&] { janela->edOrgao()->setText(QStringLiteral("SDS")); }, "Campo \"Nome do Agente\" de Preenchimento Obrigatório"},
        {[&] { janela->edNome()->setText(QStringLiteral("   ")); }, "Campo \"Nome do Agente\" de Preenchimento Obrigatório"},
        {[&] { janela->edNome()->setText(QStringLiteral("JOSE")); }, "Campo \"Cidade\" de Preenchimento Obrigatório"},
        {[&] { janela->edMunicipio()->setText(QStringLiteral("RECIFE")); }, "Campo \"UF\" de Preenchimento Obrigatório"},
        {[&] { janela->edUF()->setText(QStringLiteral("PE")); }, "Campo \"e-mail\" de Preenchimento Obrigatório"},
        {[&] { janela->edEmail()->setText(QStringLiteral("j@r.pe")); },
         "Campo \"Tipo de Agente Político\" de Preenchimento Obrigatório"},
    };
    // Each pass fills one more field, clicks OK and expects exactly one message naming the next
    // empty field. The window must still be editing and the table still empty. A name of three
    // spaces counts as empty, so the name message repeats until JOSE is typed.
    for (const auto &[preencher, mensagem] : passos) {
        preencher();
        janela->btnOk()->click();
        EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(mensagem)});
        EXPECT_TRUE(janela->editando()) << mensagem;
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TCEPI_AGENTEPOLITICO")), 0) << mensagem;
    }
    // Kind "6" fills the last field, and the save goes through with the CPF "123" exactly as
    // typed.
    escolhe(janela->cbTipo(), QStringLiteral("6"));
    janela->btnOk()->click();
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_EQ(coluna(QStringLiteral("SELECT CPF FROM TCEPI_AGENTEPOLITICO")), QStringList{QStringLiteral("123")});
    // Row 0 is the only row in the list; its TIPO column has no text for kind 6.
    EXPECT_EQ(janela->lista()->valor(0, QStringLiteral("TIPO")).toString(), QString())
        << "kind 6 has no text in the register's list";
}

TEST_F(TFrmAgPoliticoTest, SearchByCodeAndByNameBindsWhatIsTyped)
{
    seisAgentes();
    janela->show();
    // show() loads all six rows when no search has been typed.
    EXPECT_EQ(janela->lista()->rowCount(), 6);
    const struct {
        bool porCodigo;
        const char *texto;
        QStringList esperados;
    } casos[] = {
        {false, "d'ávila", {"1", "3"}},
        {false, "D'ÁVILA", {"1", "3"}},
        {false, "'", {"1", "3", "5"}},
        {false, "o'h", {"5"}},
        {false, "%", {}},
        {false, "", {"1", "2", "3", "4", "5", "6"}},
        {true, "3", {"3"}},
        {true, " 4 ", {"4"}},
        {true, "99", {}},
    };
    // A name search ignores case across accented capitals, so d'ávila finds 1 and 3. An apostrophe
    // alone matches the three names that hold one. % finds nothing because no name contains it,
    // and empty text lists all six. A code search trims spaces, so " 4 " finds code 4.
    for (const auto &c : casos) {
        (c.porCodigo ? janela->rbCodigo() : janela->rbDescricao())->setChecked(true);
        janela->edPesquisa()->setText(QString::fromUtf8(c.texto));
        janela->btnPesquisar()->click();
        EXPECT_EQ(codigos(janela->lista()), c.esperados) << c.texto;
        // None of these inputs draws a message, not even the searches that find nothing.
        EXPECT_TRUE(mensagens().isEmpty()) << c.texto;
    }
    // A code search accepts digits only: the box says so and the list stays as it was.
    for (const char *texto : {"1 OR 1=1", "2'", "abc", "99999999999"}) {
        janela->rbCodigo()->setChecked(true);
        janela->edPesquisa()->setText(QString::fromUtf8(texto));
        janela->btnPesquisar()->click();
        const QStringList m = mensagens();
        ASSERT_EQ(m.size(), 1) << texto;
        // Only the fragment of the message is checked. Even 99999999999, all digits but eleven of
        // them, draws it.
        EXPECT_TRUE(m[0].contains(QStringLiteral("não é um número"))) << m[0].toStdString();
        // The "99" case already left the list empty before this loop, so an empty list here is the
        // list left as it was.
        EXPECT_EQ(codigos(janela->lista()), QStringList{}) << texto;
    }
}

TEST_F(TFrmAgPoliticoTest, NavigationInsideASearchAndBackToTheWholeList)
{
    seisAgentes();
    janela->show();
    janela->rbDescricao()->setChecked(true);
    janela->edPesquisa()->setText(QStringLiteral("D'ÁVILA"));
    janela->btnPesquisar()->click();
    ASSERT_EQ(codigos(janela->lista()), (QStringList{"1", "3"}));
    // Emitting the grid's doubleClicked signal stands in for a user's double click on the first
    // row of the search result, code 1.
    emit janela->grade()->doubleClicked(janela->lista()->index(0, 0));
    EXPECT_EQ(janela->paginas()->currentIndex(), 0) << "a double click turns to the form";
    EXPECT_EQ(janela->edNome()->text(), QStringLiteral("ANA D'ÁVILA"));

    const struct {
        int botao; // first, prior, next, last
        const char *codigo;
    } passos[] = {{2, "3"}, {2, "3"}, {1, "1"}, {1, "1"}, {3, "6"}, {1, "5"}, {0, "1"}, {2, "2"}};
    // Next goes from 1 to 3 and then stays at 3, the end of the search result. Prior returns to 1
    // and stays there. Last jumps to 6, so from then on the buttons move over the whole list:
    // prior gives 5, first gives 1 and next gives 2.
    for (const auto &p : passos) {
        janela->botaoNavegacao(p.botao)->click();
        EXPECT_EQ(janela->edCodigo()->text(), QString::fromUtf8(p.codigo)) << "button " << p.botao;
    }
    EXPECT_TRUE(mensagens().isEmpty());
    // Moving between rows only loads them; it never puts the window into edit mode.
    EXPECT_FALSE(janela->editando());
}

TEST_F(TFrmAgPoliticoTest, CpfIsCheckedOnEnterDownAndUpOnly)
{
    janela->show();
    // The focus checks need an active window, so the test activates the window and waits before
    // sending keys.
    QApplication::setActiveWindow(janela.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    janela->btnInserir()->click();
    janela->edCPF()->setFocus();
    // All eleven digits are equal, which the window rejects as a CPF.
    janela->edCPF()->setText(QStringLiteral("111.111.111-11"));
    // Each of Return, Down and Up runs the check. Each key draws the message once and leaves focus
    // on the CPF field.
    for (const Qt::Key tecla : {Qt::Key_Return, Qt::Key_Down, Qt::Key_Up}) {
        QTest::keyClick(janela->edCPF(), tecla);
        EXPECT_TRUE(janela->edCPF()->hasFocus()) << tecla;
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral("CPF do Agente Político Inválido!")}) << tecla;
    }
    // Spaces around a valid CPF do not fail the check, and Return then moves focus to the RG
    // field.
    janela->edCPF()->setText(QStringLiteral(" 529.982.247-25 "));
    QTest::keyClick(janela->edCPF(), Qt::Key_Return);
    EXPECT_TRUE(janela->edRG()->hasFocus());
    // Up walks backwards through the fields: from RG to CPF, and then, with the CPF valid, from
    // CPF to the date.
    QTest::keyClick(janela->edRG(), Qt::Key_Up);
    EXPECT_TRUE(janela->edCPF()->hasFocus());
    QTest::keyClick(janela->edCPF(), Qt::Key_Up);
    EXPECT_TRUE(janela->edData()->hasFocus());
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(TFrmAgPoliticoTest, RejectedSaveAndDeleteReachTheUserAndChangeNothing)
{
    // Code 7 is inserted before any refusal is set up, so the row already exists.
    conn().execute(QStringLiteral("INSERT INTO TCEPI_AGENTEPOLITICO (CODIGO, NOME) VALUES (7, 'PROTEGIDO')"));
    // The test then expects the database to refuse the insert of RECUSADO and the delete of
    // PROTEGIDO.
    recusa(QStringLiteral("TCEPI_AGENTEPOLITICO"), QStringLiteral("NOME"), QStringLiteral("RECUSADO"));
    recusa(QStringLiteral("TCEPI_AGENTEPOLITICO"), QStringLiteral("NOME"), QStringLiteral("PROTEGIDO"));
    janela->show();
    janela->btnInserir()->click();
    preenche(QStringLiteral("RECUSADO"));
    janela->btnOk()->click();
    QStringList m = mensagens();
    ASSERT_EQ(m.size(), 1);
    // A refused save comes as one message that opens with "Ocorreram Problemas..." and a \r,
    // followed by the database's own text.
    EXPECT_TRUE(m[0].startsWith(QStringLiteral("Ocorreram Problemas...\r"))) << m[0].toStdString();
    EXPECT_TRUE(m[0].contains(QStringLiteral("recusado pelo teste"))) << m[0].toStdString();
    // Still only row 7.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TCEPI_AGENTEPOLITICO")), 1);
    EXPECT_TRUE(janela->editando()) << "what was typed stays, to be corrected or cancelled";
    EXPECT_EQ(janela->edNome()->text(), QStringLiteral("RECUSADO"));

    // Correcting the name and pressing OK again saves from the same edit.
    janela->edNome()->setText(QStringLiteral("ACEITO"));
    janela->btnOk()->click();
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_EQ(coluna(QStringLiteral("SELECT NOME FROM TCEPI_AGENTEPOLITICO ORDER BY NOME")),
              (QStringList{QStringLiteral("ACEITO"), QStringLiteral("PROTEGIDO")}))
        << "one new row, the corrected one";

    // procura returns the list row whose CODIGO is 7; the check treats a negative result as not
    // found.
    const int protegido = janela->lista()->procura(QStringLiteral("CODIGO"), db::Value(7));
    ASSERT_GE(protegido, 0);
    emit janela->grade()->doubleClicked(janela->lista()->index(protegido, 0));
    // No answer is scripted, and the test expects the question to be followed by the delete
    // attempt and its refusal.
    janela->btnExcluir()->click();
    m = mensagens();
    ASSERT_EQ(m.size(), 2) << "the question, then the database's refusal";
    EXPECT_TRUE(m[1].contains(QStringLiteral("recusado pelo teste"))) << m[1].toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TCEPI_AGENTEPOLITICO WHERE CODIGO = 7")), 1);
    // After the refusal the form keeps the row loaded, and the list still holds code 7.
    EXPECT_TRUE(janela->carregado()) << "the refused row stays loaded, said so";
    EXPECT_EQ(janela->edNome()->text(), QStringLiteral("PROTEGIDO"));
    EXPECT_GE(janela->lista()->procura(QStringLiteral("CODIGO"), db::Value(7)), 0);
}

} // namespace
