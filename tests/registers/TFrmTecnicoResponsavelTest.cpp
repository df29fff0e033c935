// The technical officer register, offscreen: its mandatory fields in their order, the box
// "Desativar esse Responsável" (null until touched, then "N" / "S"), the delete's question, the
// search and the CPF's check.
#include "FixtureCadastros.h"
#include "registers/ui/TFrmTecnicoResponsavel.h"

using namespace tcepe;
using namespace tcepe::registers::ui;
using namespace tcepe::testing;

namespace {

// Each test gets a fresh officer window over the fixture's connection and prompter. The form's
// fields are reached by their column names through edicao.
class TFrmTecnicoResponsavelTest : public FixtureCadastros {
protected:
    void SetUp() override
    {
        FixtureCadastros::SetUp();
        janela = std::make_unique<TFrmTecnicoResponsavel>(conn(), prompter);
    }
    // Returns the form's edit for a column name such as "CPF" or "CEP".
    QLineEdit *ed(const char *coluna) const { return janela->edicao(QString::fromUtf8(coluna)); }
    // Fills the required fields with a CPF the window accepts on Enter and leaves the deactivation
    // box untouched.
    void preenche(const QString &nome)
    {
        ed("CPF")->setText(QStringLiteral("33344455508"));
        ed("NOME")->setText(nome);
        ed("EMAIL")->setText(QStringLiteral("c@c.com"));
        ed("MUNICIPIO")->setText(QStringLiteral("PETROLINA"));
        ed("ESTADO")->setText(QStringLiteral("PE"));
        escolhe(janela->cbTipo(), QStringLiteral("1"));
    }
    // Reads ATIVO for the officer with this name. It tells a missing row and a null column apart
    // from stored text, so all three states of the box can be checked.
    QString ativo(const QString &nome)
    {
        const db::Rows r = conn().query(QStringLiteral("SELECT ATIVO FROM TCEPI_RESPOSANVEL WHERE NOME = ?"), {nome});
        return r.empty() ? QStringLiteral("<sem linha>") : (r.front()[0].isNull() ? QStringLiteral("<null>") : r.front()[0].toString());
    }
    std::unique_ptr<TFrmTecnicoResponsavel> janela;
};

TEST_F(TFrmTecnicoResponsavelTest, MandatoryFieldsInTheirOrder)
{
    janela->show();
    janela->btnInserir()->click();
    const std::vector<std::pair<std::function<void()>, const char *>> passos = {
        {[] {}, "Campo \"CPF do Agente\" de Preenchimento Obrigatório"},
        {[&] { ed("CPF")->setText(QStringLiteral("12345678900")); }, "Campo \"Nome do Responsável\" de Preenchimento Obrigatório"},
        {[&] { ed("NOME")->setText(QStringLiteral("ANA")); }, "Campo \"e-mail\" de Preenchimento Obrigatório"},
        {[&] { ed("EMAIL")->setText(QStringLiteral("a@a")); }, "Campo \"Cidade\" de Preenchimento Obrigatório"},
        {[&] { ed("MUNICIPIO")->setText(QStringLiteral("RECIFE")); }, "Campo \"UF\" de Preenchimento Obrigatório"},
        {[&] { ed("ESTADO")->setText(QStringLiteral("PE")); }, "Campo \"Tipo do Responsável\" de Preenchimento Obrigatório"},
    };
    // Each pass fills one more field and expects one message naming the next. The CPF message
    // names "Agente" in this register too, and the table stays empty throughout.
    for (const auto &[preencher, mensagem] : passos) {
        preencher();
        janela->btnOk()->click();
        EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(mensagem)});
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TCEPI_RESPOSANVEL")), 0);
    }
    // Kind "2" completes the form. 12345678900 was never checked, because setText sends no Enter.
    escolhe(janela->cbTipo(), QStringLiteral("2"));
    janela->btnOk()->click();
    EXPECT_TRUE(mensagens().isEmpty()) << "an invalid CPF is saved";
    EXPECT_EQ(coluna(QStringLiteral("SELECT CPF || ':' || TIPO FROM TCEPI_RESPOSANVEL")),
              QStringList{QStringLiteral("12345678900:2")});
    // The list shows kind "2" as text instead of the code stored in TIPO.
    EXPECT_EQ(janela->lista()->valor(0, QStringLiteral("TIPO")).toString(), QStringLiteral("TÉCNICO DE CONTABILIDADE"));
}

TEST_F(TFrmTecnicoResponsavelTest, DeactivationBoxIsNullUntilTouched)
{
    janela->show();
    janela->btnInserir()->click();
    preenche(QStringLiteral("NUNCA TOCADO"));
    janela->btnOk()->click();
    // Without a click on the box, an insert leaves ATIVO null.
    EXPECT_EQ(ativo(QStringLiteral("NUNCA TOCADO")), QStringLiteral("<null>"));

    janela->btnInserir()->click();
    preenche(QStringLiteral("DESATIVADO"));
    // One click on the box while inserting stores "N".
    janela->chAtivo()->click();
    janela->btnOk()->click();
    EXPECT_EQ(ativo(QStringLiteral("DESATIVADO")), QStringLiteral("N"));

    janela->btnAlterar()->click();
    // Loading the row for a change shows the stored "N" as a checked box. A second click unchecks
    // it and the save stores "S".
    EXPECT_TRUE(janela->chAtivo()->isChecked());
    janela->chAtivo()->click();
    janela->btnOk()->click();
    EXPECT_EQ(ativo(QStringLiteral("DESATIVADO")), QStringLiteral("S"));

    // A change that leaves the box alone keeps what was stored.
    janela->btnAlterar()->click();
    // Changing only the CEP leaves ATIVO as stored.
    ed("CEP")->setText(QStringLiteral("56300000"));
    janela->btnOk()->click();
    EXPECT_EQ(ativo(QStringLiteral("DESATIVADO")), QStringLiteral("S"));
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(TFrmTecnicoResponsavelTest, DeleteAsksFirstAndSearchFindsByCodeAndName)
{
    // The doubled quote in the SQL stores a single apostrophe: JOANA D'ARC.
    conn().execute(QStringLiteral("INSERT INTO TCEPI_RESPOSANVEL (CODIGO, NOME, TIPO) VALUES (1, 'JOANA D''ARC', '1')"));
    conn().execute(QStringLiteral("INSERT INTO TCEPI_RESPOSANVEL (CODIGO, NOME, TIPO) VALUES (2, 'PEDRO', '2')"));
    janela->show();
    // No search kind is chosen before this search, so the window starts out searching by name;
    // "d'a" finds only code 1.
    janela->edPesquisa()->setText(QStringLiteral("d'a"));
    janela->btnPesquisar()->click();
    EXPECT_EQ(codigos(janela->lista()), QStringList{QStringLiteral("1")});
    janela->rbCodigo()->setChecked(true);
    janela->edPesquisa()->setText(QStringLiteral("2"));
    janela->btnPesquisar()->click();
    EXPECT_EQ(codigos(janela->lista()), QStringList{QStringLiteral("2")});

    // The search lists a row but loads nothing into the form. In that state this window shows only
    // its question, worded for an agent, and both rows remain.
    janela->btnExcluir()->click();
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Deseja Realmente Excluir o Agente Político?")})
        << "with nothing loaded only the question";
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TCEPI_RESPOSANVEL")), 2);
    // After the code search the list holds only code 2, so row 0 loads PEDRO.
    emit janela->grade()->doubleClicked(janela->lista()->index(0, 0));
    EXPECT_EQ(ed("NOME")->text(), QStringLiteral("PEDRO"));
    // No answer is scripted for this question, and the test expects PEDRO to be gone.
    janela->btnExcluir()->click();
    EXPECT_EQ(coluna(QStringLiteral("SELECT NOME FROM TCEPI_RESPOSANVEL")), QStringList{QStringLiteral("JOANA D'ARC")});
}

TEST_F(TFrmTecnicoResponsavelTest, InsertFocusesTheCpfWhichIsCheckedOnEnter)
{
    janela->show();
    QApplication::setActiveWindow(janela.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    janela->btnInserir()->click();
    EXPECT_TRUE(ed("CPF")->hasFocus());
    ed("CPF")->setText(QStringLiteral("12345678900"));
    // 12345678900 fails the check on Return: one message, and focus stays on the CPF.
    QTest::keyClick(ed("CPF"), Qt::Key_Return);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("CPF do Agente Político Inválido!")});
    EXPECT_TRUE(ed("CPF")->hasFocus());
    ed("CPF")->setText(QStringLiteral("33344455508"));
    QTest::keyClick(ed("CPF"), Qt::Key_Return);
    // A valid CPF on Return moves focus to the CRC field.
    EXPECT_TRUE(ed("CRC")->hasFocus());
}

} // namespace
