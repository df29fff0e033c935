// The corrections window and its look-up offscreen: the pages and groups, the guards of
// "Executar", a correction and a code not found with their messages, the look-up copying its row
// into the code field, a link code in two groups resolved by choosing the group, an error that
// changes nothing, and the look-up's search, sorting and column sizing.
#include "BaseUtilitarios.h"

#include "utilities/ui/TfrmAcerto.h"
#include "utilities/ui/TfrmCosulta.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

using namespace tcepe::utilities;
using namespace tcepe::utilities::ui;

namespace {

// Adds two allocations, the link code 500 in both groups 01 and 02, and three actions, one of them
// ("abc1") in lower case. It builds the corrections window with its look-up replaced by a scripted
// answer.
class JanelaAcerto : public tcepe::testing::BaseUtilitarios {
protected:
    QStringList carga() const override
    {
        return {QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, EXTRA, DT_INSERIR) VALUES (120, 1, '33903000', 'N', '2024-01-01')"),
                QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, EXTRA, DT_INSERIR) VALUES (121, 1, '33903900', 'N', '2024-01-01')"),
                QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, DT_INSERIR) VALUES ('01', '500', 'FUNDEB A', '2024-01-01')"),
                QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, DT_INSERIR) VALUES ('02', '500', 'FUNDEB B', '2024-01-01')"),
                QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, DT_INSERIR) VALUES ('01', '001', 'PROPRIOS', '2024-01-01')"),
                QStringLiteral("INSERT INTO TABPROJATIV (PROJATIV, NOME, DT_INSERIR) VALUES ('2001', 'MANUTENCAO DA ESCOLA', '2024-01-01')"),
                QStringLiteral("INSERT INTO TABPROJATIV (PROJATIV, NOME, DT_INSERIR) VALUES ('1001', 'CONSTRUCAO', '2024-01-01')"),
                QStringLiteral("INSERT INTO TABPROJATIV (PROJATIV, NOME, DT_INSERIR) VALUES ('abc1', 'MINUSCULA', '2024-01-01')")};
    }
    void SetUp() override
    {
        BaseUtilitarios::SetUp();
        janela_ = std::make_unique<TfrmAcerto>(*dm_);
        // Instead of running the look-up as a modal dialog, the hook shows it and records its
        // title. It then returns responde_'s answer, or Rejected when none is set, which acts as
        // the user pressing "&Voltar".
        janela_->setAbreConsulta([this](TfrmCosulta &c) {
            c.show();
            consultas_.push_back(c.windowTitle());
            return responde_ ? responde_(c) : int(QDialog::Rejected);
        });
        janela_->show();
    }
    void TearDown() override
    {
        // The window is destroyed before the base drops dm_, because the window was built on *dm_.
        janela_.reset();
        BaseUtilitarios::TearDown();
    }
    // Reads a date column. A NULL result gives an invalid QDate, which fails any comparison with a
    // real date.
    QDate data(const QString &sql) { return conexao().scalar(sql).toDate().value_or(QDate()); }
    // Chooses the reference and the code of a group and presses "Executar".
    void executa(GrupoAcerto g, const QString &referencia, const QString &codigo)
    {
        TfrmAcerto::Grupo &x = janela_->grupo(g);
        // findText returns -1 for a reference the list does not have, which leaves the combo with
        // nothing selected.
        x.referencia->setCurrentIndex(x.referencia->findText(referencia));
        x.codigo->setText(codigo);
        x.executar->click();
    }

    std::unique_ptr<TfrmAcerto> janela_;
    std::function<int(TfrmCosulta &)> responde_;
    QStringList consultas_;
};

// Each of the six groups has a non-editable list of twelve references. Index 2 is 03.2024, and
// each group sits on its own page of the three tabs.
TEST_F(JanelaAcerto, PagesGroupsAndTheirReferences)
{
    EXPECT_EQ(janela_->windowTitle(), QStringLiteral("Acerta Informações Gerais para Importação"));
    ASSERT_EQ(janela_->paginas->count(), 3);
    EXPECT_EQ(janela_->paginas->tabText(0), QStringLiteral("   ORÇAMENTO   "));
    EXPECT_EQ(janela_->paginas->tabText(1), QStringLiteral("   VINCULOS   "));
    EXPECT_EQ(janela_->paginas->tabText(2), QStringLiteral("   RECEITAS   "));
    const struct {
        GrupoAcerto grupo;
        int pagina;
        const char *titulo;
    } casos[] = {{GrupoAcerto::Acao, 0, " Acerto de Cadastro de Ação (Orçamento)"},
                 {GrupoAcerto::Unidade, 0, " Acerto de Cadastro de Unidades Orçamentárias (Orçamento)"},
                 {GrupoAcerto::Programa, 0, " Acerto de Cadastro de Programas (Orçamento) "},
                 {GrupoAcerto::Dotacao, 0, " Acerto de Dotação (Orçamento)"},
                 {GrupoAcerto::Vinculo, 1, " Acerto de Vinculos de Aplicação (Fonte de Recurso)"},
                 {GrupoAcerto::Receita, 2, " Acerto Relacionamento da Receita "}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.titulo);
        TfrmAcerto::Grupo &x = janela_->grupo(c.grupo);
        EXPECT_EQ(x.caixa->title(), QString::fromUtf8(c.titulo));
        EXPECT_TRUE(janela_->paginas->widget(c.pagina)->isAncestorOf(x.caixa));
        ASSERT_EQ(x.referencia->count(), 12);
        EXPECT_EQ(x.referencia->itemText(2), QStringLiteral("03.2024"));
        EXPECT_FALSE(x.referencia->isEditable());
        EXPECT_EQ(x.executar->text(), QStringLiteral("Executar"));
    }
}

// The first click leaves the reference unset and the next leaves the code empty, so neither does
// anything but warn. Allocation 120 is then moved to 03.2024. Codes 999 and 99 are not found, and
// "7x" for revenue fails with its code in the message.
TEST_F(JanelaAcerto, GuardsCorrectionNotFoundAndError)
{
    janela_->grupo(GrupoAcerto::Dotacao).codigo->setText(QStringLiteral("120"));
    janela_->grupo(GrupoAcerto::Dotacao).executar->click();
    executa(GrupoAcerto::Acao, QStringLiteral("03.2024"), QString());
    executa(GrupoAcerto::Dotacao, QStringLiteral("03.2024"), QStringLiteral("120"));
    executa(GrupoAcerto::Dotacao, QStringLiteral("03.2024"), QStringLiteral("999"));
    executa(GrupoAcerto::Unidade, QStringLiteral("03.2024"), QStringLiteral("99"));
    executa(GrupoAcerto::Receita, QStringLiteral("03.2024"), QStringLiteral("7x"));
    ASSERT_EQ(prompter_.mensagens.size(), 6u);
    for (const auto &m : prompter_.mensagens)
        EXPECT_EQ(m.titulo, QStringLiteral("ATENÇÃO"));
    EXPECT_EQ(prompter_.mensagens[0].texto, QStringLiteral("Selecione um Referência Antes de Executar ..."));
    EXPECT_EQ(prompter_.mensagens[1].texto, QStringLiteral("Digite uma Ação Antes de Executar ..."));
    EXPECT_EQ(prompter_.mensagens[2].texto, QStringLiteral("Operação Efetuada Com Sucesso!"));
    EXPECT_EQ(prompter_.mensagens[3].texto, QStringLiteral("Ficha Não Encontrada, Verifique a Existencia dessa Ficha"));
    EXPECT_EQ(prompter_.mensagens[4].texto, QStringLiteral("Ação Não Encontrada, Verifique a Existencia dessa Conta"));
    EXPECT_TRUE(prompter_.mensagens[5].texto.startsWith(QStringLiteral("Ocorreram Alguns Erros, Operação Cancelada\r\r")));
    EXPECT_TRUE(prompter_.mensagens[5].texto.contains(QStringLiteral("7x")));
    // Choosing 03.2024 sets DT_INSERIR to the first day of that month. Allocation 121, never
    // named, keeps its January date.
    EXPECT_EQ(data(QStringLiteral("SELECT DT_INSERIR FROM DESDIS WHERE FICHA = 120")), QDate(2024, 3, 1));
    EXPECT_EQ(data(QStringLiteral("SELECT DT_INSERIR FROM DESDIS WHERE FICHA = 121")), QDate(2024, 1, 1));
}

// Code 500 exists in two groups, so "Executar" opens the look-up with both rows. Picking group 02
// in 05.2024 moves only that row to 1 May.
TEST_F(JanelaAcerto, ALinkCodeInTwoGroupsAsksForTheGroup)
{
    // The look-up lists the two groups; the user picks the second.
    responde_ = [](TfrmCosulta &c) {
        EXPECT_EQ(c.modelo->rowCount(), 2);
        const int linha = c.modelo->procura(QStringLiteral("GRUPO"), QStringLiteral("02"));
        c.grade->setCurrentIndex(c.modelo->index(linha, 0));
        return int(QDialog::Accepted);
    };
    executa(GrupoAcerto::Vinculo, QStringLiteral("05.2024"), QStringLiteral("500"));
    ASSERT_EQ(consultas_.size(), 1);
    EXPECT_TRUE(consultas_[0].startsWith(QStringLiteral("Consulta - VINCULO")));
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Operação Efetuada Com Sucesso!")});
    EXPECT_EQ(data(QStringLiteral("SELECT DT_INSERIR FROM VINCODIGO WHERE VINGRUPO = '02' AND VINCODIGO = '500'")), QDate(2024, 5, 1));
    EXPECT_EQ(data(QStringLiteral("SELECT DT_INSERIR FROM VINCODIGO WHERE VINGRUPO = '01' AND VINCODIGO = '500'")), QDate(2024, 1, 1));

    // Giving up the choice changes nothing and says nothing.
    responde_ = nullptr;
    // vingrupo keeps the group chosen last time and would skip the question. Clearing it makes the
    // look-up open again, and rejecting it leaves group 01 and the messages unchanged.
    janela_->grupo(GrupoAcerto::Vinculo).vingrupo.clear();
    executa(GrupoAcerto::Vinculo, QStringLiteral("06.2024"), QStringLiteral("500"));
    EXPECT_EQ(textos().size(), 1);
    EXPECT_EQ(data(QStringLiteral("SELECT DT_INSERIR FROM VINCODIGO WHERE VINGRUPO = '01' AND VINCODIGO = '500'")), QDate(2024, 1, 1));
}

TEST_F(JanelaAcerto, TheLookUpCopiesTheChosenRowsCode)
{
    responde_ = [](TfrmCosulta &c) {
        EXPECT_EQ(c.modelo->rowCount(), 3); // the whole base query, shown once
        // Column 1 is current, yet the field receives PROJATIV: the whole chosen row is used, not
        // the cell under the cursor.
        c.grade->setCurrentIndex(c.modelo->index(c.modelo->procura(QStringLiteral("PROJATIV"), QStringLiteral("2001")), 1));
        return int(QDialog::Accepted);
    };
    janela_->grupo(GrupoAcerto::Acao).consulta->click();
    EXPECT_EQ(consultas_, QStringList{QStringLiteral("Consulta - PROJATIV")});
    EXPECT_EQ(janela_->grupo(GrupoAcerto::Acao).codigo->text(), QStringLiteral("2001"));

    // A link chosen in the look-up carries its group: "Executar" asks nothing more.
    responde_ = [](TfrmCosulta &c) {
        c.grade->setCurrentIndex(c.modelo->index(c.modelo->procura(QStringLiteral("DESCRICAO"), QStringLiteral("FUNDEB A")), 0));
        return int(QDialog::Accepted);
    };
    janela_->grupo(GrupoAcerto::Vinculo).consulta->click();
    EXPECT_EQ(janela_->grupo(GrupoAcerto::Vinculo).codigo->text(), QStringLiteral("500"));
    // The look-up also stores the row's group, so "Executar" updates group 01 without asking
    // again. The count of look-ups stays at 2.
    EXPECT_EQ(janela_->grupo(GrupoAcerto::Vinculo).vingrupo, QStringLiteral("01"));
    // Index 6 is 07.2024, so group 01's row moves to 1 July and group 02's keeps 1 January.
    janela_->grupo(GrupoAcerto::Vinculo).referencia->setCurrentIndex(6);
    janela_->grupo(GrupoAcerto::Vinculo).executar->click();
    EXPECT_EQ(consultas_.size(), 2);
    EXPECT_EQ(data(QStringLiteral("SELECT DT_INSERIR FROM VINCODIGO WHERE VINGRUPO = '01' AND VINCODIGO = '500'")), QDate(2024, 7, 1));
    EXPECT_EQ(data(QStringLiteral("SELECT DT_INSERIR FROM VINCODIGO WHERE VINGRUPO = '02' AND VINCODIGO = '500'")), QDate(2024, 1, 1));

    // "&Voltar" of the look-up leaves the field as it was.
    responde_ = nullptr;
    // With no answer the look-up is rejected, and the code field keeps 2001 from the first choice.
    janela_->grupo(GrupoAcerto::Acao).consulta->click();
    EXPECT_EQ(janela_->grupo(GrupoAcerto::Acao).codigo->text(), QStringLiteral("2001"));
}

TEST_F(JanelaAcerto, TheLookUpSearchesSortsAndSizesItsColumns)
{
    const ConsultaAcerto &c = definicaoAcerto(GrupoAcerto::Acao).consulta;
    TfrmCosulta consulta(conexao());
    consulta.setFiltro(c.filtro);
    consulta.setCampo(c.campo);
    consulta.resize(900, 400);
    consulta.show();
    EXPECT_EQ(consulta.modelo->rowCount(), 3);
    consulta.edPesquisa->setText(QStringLiteral("abc"));
    consulta.btnPesquisar->click();
    // Searching "abc" leaves only the lower-case action. Clearing the text and pressing Enter
    // brings back all three rows.
    ASSERT_EQ(consulta.modelo->rowCount(), 1);
    EXPECT_EQ(consulta.modelo->valor(0, QStringLiteral("PROJATIV")).toString(), QStringLiteral("abc1"));
    consulta.edPesquisa->clear();
    emit consulta.edPesquisa->returnPressed();
    ASSERT_EQ(consulta.modelo->rowCount(), 3);

    // A title click sorts by that column, a second reverses it.
    emit consulta.grade->horizontalHeader()->sectionClicked(0);
    // The sort is by text, where digits come before lower-case letters. Ascending gives 1001,
    // 2001, abc1, and the second click reverses it, so abc1 comes first.
    EXPECT_EQ(consulta.modelo->valor(0, 0).toString(), QStringLiteral("1001"));
    emit consulta.grade->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(consulta.modelo->valor(0, 0).toString(), QStringLiteral("abc1"));

    // The header sizes the columns: each fits its contents and together they fill the grid.
    QCoreApplication::processEvents();
    QHeaderView *h = consulta.grade->horizontalHeader();
    EXPECT_EQ(h->sectionResizeMode(0), QHeaderView::ResizeToContents);
    EXPECT_TRUE(h->stretchLastSection());
    EXPECT_GE(h->sectionSize(1), consulta.grade->fontMetrics().horizontalAdvance(QStringLiteral("MANUTENCAO DA ESCOLA")));
    // The last section stretches, so the header's total length equals the visible width of the
    // grid.
    EXPECT_EQ(h->length(), consulta.grade->viewport()->width());

    // A double click acts as "&OK".
    emit consulta.grade->doubleClicked(consulta.modelo->index(1, 0));
    // A double click on row 1 closes the dialog as accepted, as "&OK" would.
    EXPECT_EQ(consulta.result(), QDialog::Accepted);
}

} // namespace
