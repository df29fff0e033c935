// The window kit, offscreen: the browse / edit switch by declared roles (and the main window's
// menus while a child edits), title-click sorting, the striped grid painter, the code picker,
// Enter / Up / Down between fields, the month and entity drop-downs and the waiting window.
#include "core/TratadorErros.h"
#include "core/ui/Combos.h"
#include "core/ui/FuncoesJanela.h"
#include "core/ui/NavegacaoCampos.h"
#include "core/ui/PesquisaCodigo.h"
#include "core/ui/PintorGrade.h"
#include "core/ui/TFrmAguarde.h"
#include "support/RecordingPrompter.h"
#include "support/TempDatabase.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

// Readable QStrings in failure messages.
[[maybe_unused]] static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace tcepe;
using namespace tcepe::ui;
using tcepe::testing::RecordingPrompter;

namespace {

// Reads the widget's Base palette colour, which the mode tests compare with corSomenteLeitura to
// tell a field painted read-only from one with its normal background.
QColor base(QWidget *w)
{
    return w->palette().color(QPalette::Base);
}

// A register window in miniature.
struct Cadastro : QWidget {
    QLineEdit *nome = new QLineEdit(this);
    QDateEdit *data = new QDateEdit(this);
    QComboBox *tipo = new QComboBox(this);
    QComboBox *busca = new QComboBox(this);
    QComboBox *livre = new QComboBox(this);
    QCheckBox *ativo = new QCheckBox(this);
    QPushButton *inserir = new QPushButton(QStringLiteral("&Inserir"), this);
    QPushButton *ok = new QPushButton(QStringLiteral("&Ok"), this);
    QPushButton *excluirTodos = new QPushButton(QStringLiteral("Excluir todos"), this);
    QTableView *grade = new QTableView(this);
    // The four lists give the roles the mode switch reads: ok is enabled only while editing, busca
    // only while browsing, excluirTodos never, and livre is left as the caller set it. The test
    // below checks each of them.
    PapeisControles papeis{{ok}, {busca}, {excluirTodos}, {livre}};
};

// livre is disabled before browsing and enabled before editing, so its state after each switch
// shows the mode left it alone. Controls with no role follow the mode, inserir is the reverse of
// ok, and the grid stays enabled throughout.
TEST(ModoJanela, BrowseAndEditByDeclaredRoles)
{
    Cadastro c;
    c.livre->setEnabled(false);
    ModoConsulta(&c, c.papeis);
    // In browse mode the plain fields are disabled and painted with the read-only colour; the date
    // edit is also made read-only.
    for (QWidget *campo : {static_cast<QWidget *>(c.nome), static_cast<QWidget *>(c.data), static_cast<QWidget *>(c.tipo)}) {
        EXPECT_FALSE(campo->isEnabled());
        EXPECT_EQ(base(campo), corSomenteLeitura);
    }
    EXPECT_TRUE(c.data->isReadOnly());
    EXPECT_FALSE(c.ativo->isEnabled());
    EXPECT_TRUE(c.busca->isEnabled()) << "browse-only";
    EXPECT_TRUE(c.inserir->isEnabled());
    EXPECT_FALSE(c.ok->isEnabled()) << "edit-only";
    EXPECT_FALSE(c.excluirTodos->isEnabled());
    EXPECT_FALSE(c.livre->isEnabled()) << "left alone";
    EXPECT_TRUE(c.grade->isEnabled());

    c.livre->setEnabled(true);
    ModoEdicao(&c, c.papeis);
    for (QWidget *campo : {static_cast<QWidget *>(c.nome), static_cast<QWidget *>(c.data), static_cast<QWidget *>(c.tipo)}) {
        EXPECT_TRUE(campo->isEnabled());
        // Editing restores the application's default Base colour for that widget type rather than
        // keeping the read-only one.
        EXPECT_EQ(base(campo), QApplication::palette(campo).color(QPalette::Base));
    }
    EXPECT_FALSE(c.data->isReadOnly());
    EXPECT_TRUE(c.ativo->isEnabled());
    EXPECT_FALSE(c.busca->isEnabled());
    // A browse-only control is both disabled and painted read-only while editing.
    EXPECT_EQ(base(c.busca), corSomenteLeitura);
    EXPECT_FALSE(c.inserir->isEnabled());
    EXPECT_TRUE(c.ok->isEnabled());
    EXPECT_FALSE(c.excluirTodos->isEnabled()) << "never";
    EXPECT_TRUE(c.livre->isEnabled()) << "left alone";
    EXPECT_TRUE(c.grade->isEnabled());
}

// The child sits in an MDI area inside the main window. Editing disables the main window's menu
// actions and tool buttons. Browsing turns back on only what editing turned off, so an action that
// was already disabled stays disabled.
TEST(ModoJanela, ChildWindowEditingTurnsTheMainWindowsMenusOffAndBack)
{
    QMainWindow principal;
    auto *area = new QMdiArea;
    principal.setCentralWidget(area);
    QMenu *menu = principal.menuBar()->addMenu(QStringLiteral("Menu"));
    QAction *ativa = menu->addAction(QStringLiteral("ativa"));
    QAction *inativa = menu->addAction(QStringLiteral("ainda não existe"));
    inativa->setEnabled(false);
    // A tool button placed directly on the main window, outside the MDI area, is switched along
    // with the menu actions.
    auto *botao = new QToolButton(&principal);
    auto *filha = new Cadastro;
    area->addSubWindow(filha);

    ModoEdicao(filha, filha->papeis);
    EXPECT_FALSE(ativa->isEnabled());
    EXPECT_FALSE(botao->isEnabled());
    EXPECT_TRUE(filha->ok->isEnabled());
    ModoConsulta(filha, filha->papeis);
    EXPECT_TRUE(ativa->isEnabled());
    EXPECT_TRUE(botao->isEnabled());
    EXPECT_FALSE(inativa->isEnabled()) << "what was off before stays off";
}

// Three rows whose code order (CARLA, ANA, BRUNO) differs from their name order, so each sort
// shows up in the row order.
class GradeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::Rows linhas;
        auto colunas = std::make_shared<const db::Columns>(QStringList{QStringLiteral("CODIGO"), QStringLiteral("NOME")});
        const char *nomes[] = {"CARLA", "ANA", "BRUNO"};
        for (int i = 0; i < 3; ++i)
            linhas.emplace_back(colunas, std::vector<db::Value>{i + 1, QString::fromUtf8(nomes[i])});
        modelo.carregar(colunas->names(), linhas);
        grade.setModel(&modelo);
    }
    // The grid shows modelo directly, so the names read here are in the order OrdenaGrade left in
    // the model itself.
    QStringList nomes() const
    {
        QStringList out;
        for (int i = 0; i < modelo.rowCount(); ++i)
            out << modelo.valor(i, 1).toString();
        return out;
    }
    ModeloTabela modelo;
    QTableView grade;
};

// The first click on a column sorts ascending and a second click on the same column reverses it. A
// click on another column starts ascending again: by code that is CARLA, ANA, BRUNO.
TEST_F(GradeTest, TitleClicksToggleTheOrder)
{
    grade.setCurrentIndex(modelo.index(2, 1));
    OrdenaGrade(&grade, 1);
    EXPECT_EQ(nomes(), (QStringList{"ANA", "BRUNO", "CARLA"}));
    // Row 2 was current before sorting; afterwards row 0 is.
    EXPECT_EQ(grade.currentIndex().row(), 0) << "the first row becomes current";
    OrdenaGrade(&grade, 1);
    EXPECT_EQ(nomes(), (QStringList{"CARLA", "BRUNO", "ANA"}));
    OrdenaGrade(&grade, 0);
    EXPECT_EQ(nomes(), (QStringList{"CARLA", "ANA", "BRUNO"})) << "another title: ascending";
}

// Once the model is marked as already ordered by CODIGO, the first click on that column goes
// straight to descending: codes 3, 2, 1 give BRUNO, ANA, CARLA.
TEST_F(GradeTest, FirstClickOnTheQuerysOwnOrderReverses)
{
    modelo.setOrdenadaPor(QStringLiteral("CODIGO"));
    OrdenaGrade(&grade, 0);
    EXPECT_EQ(nomes(), (QStringList{"BRUNO", "ANA", "CARLA"}));
}

// Neither a model with no columns nor one with a column and no rows gets a sort column;
// colunaOrdem stays -1.
TEST_F(GradeTest, EmptyOrClosedListIsLeftAlone)
{
    ModeloTabela vazio;
    grade.setModel(&vazio);
    OrdenaGrade(&grade, 0);
    EXPECT_EQ(vazio.colunaOrdem(), -1);
    vazio.carregar({QStringLiteral("A")}, {});
    OrdenaGrade(&grade, 0);
    EXPECT_EQ(vazio.colunaOrdem(), -1);
}

TEST_F(GradeTest, PainterStripesRowsAndHighlightsTheSelection)
{
    // The number is read with its low byte as red: 0xC5DADA gives red 0xDA, green 0xDA, blue 0xC5.
    EXPECT_EQ(corWindows(0xC5DADA), QColor(0xDA, 0xDA, 0xC5));
    grade.setItemDelegate(PintorGrade::cadastro(&grade));
    grade.setSelectionBehavior(QAbstractItemView::SelectRows);
    grade.resize(400, 200);
    grade.show();
    grade.selectRow(2);
    grade.clearFocus();
    const QImage imagem = grade.viewport()->grab().toImage();
    auto cor = [&](int linha) {
        const QRect r = grade.visualRect(modelo.index(linha, 1));
        // Samples a pixel 3 px inside the right edge of the name cell, at mid-height.
        return QColor(imagem.pixel(r.right() - 3, r.center().y()));
    };
    // Row 0 holds record 1, counted from one, so it gets the odd-row colour. Row 1 gets the
    // even-row colour, and the selection colour replaces the stripe on row 2.
    EXPECT_EQ(cor(0), corWindows(0xC5DADA)) << "record 1 is odd";
    EXPECT_EQ(cor(1), corWindows(0xF7F9F9));
    EXPECT_EQ(cor(2), corWindows(0x6CB6FF)) << "selected";
}

// With nothing ticked the condition is empty. Ticking items 3 and then 1 gives the values in list
// order, FO before EF, not in the order they were ticked.
TEST(FiltroMarcadosLista, TickedLinesInOrder)
{
    QListWidget lista;
    for (const char *t : {"FM", "FO", "EI", "EF"}) {
        auto *item = new QListWidgetItem(QString::fromUtf8(t), &lista);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    EXPECT_TRUE(FiltroMarcados(lista, QStringLiteral("TIPO")).vazia());
    lista.item(3)->setCheckState(Qt::Checked);
    lista.item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(FiltroMarcados(lista, QStringLiteral("TIPO")).valores, (db::Params{QStringLiteral("FO"), QStringLiteral("EF")}));
}

// A picker over a small table: option 0 searches by code, 1 by the start of the name.
class PesquisaAgente : public PesquisaCodigo {
public:
    // The final 1 picks the option in use when the picker opens. The first test below types "mar"
    // without choosing an option and gets the names that start with it.
    PesquisaAgente(db::Connection &c)
        : PesquisaCodigo(c, QStringLiteral("Pesquisa de Agentes Políticos"),
                         {QStringLiteral("&1- Código"), QStringLiteral("&2- Começa com")}, 1)
    {
    }

protected:
    // Text that is empty or only blanks lists the whole table. Option 0 matches the trimmed text
    // as a bound parameter against CODIGO; any other option takes both its SQL and its values from
    // FiltroTexto on NOME.
    Consulta consulta(int opcao, const QString &texto) const override
    {
        Consulta c{QStringLiteral("SELECT CODIGO, NOME FROM AGENTE"), {}, QStringLiteral("CODIGO")};
        if (!texto.trimmed().isEmpty()) {
            if (opcao == 0) {
                c.sql += QStringLiteral(" WHERE CODIGO = ?");
                c.params.push_back(texto.trimmed());
            } else {
                const CondicaoSql f = FiltroTexto(QStringLiteral("NOME"), texto);
                c.sql += QStringLiteral(" WHERE") + f.sql;
                c.params = f.valores;
            }
        }
        c.sql += QStringLiteral(" ORDER BY CODIGO");
        return c;
    }
};

// Two of the three agents start with MAR. The error handler is installed so that a failing query
// ends up in prompter.mensagens.
class PesquisaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        base.run(QStringLiteral("CREATE TABLE AGENTE (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40));"
                                "INSERT INTO AGENTE VALUES (1, 'MARIA');"
                                "INSERT INTO AGENTE VALUES (2, 'MARCOS');"
                                "INSERT INTO AGENTE VALUES (3, 'JOSÉ');"));
        tratador.instalar();
    }
    tcepe::testing::TempDatabase base;
    RecordingPrompter prompter;
    // Declared after prompter because it holds that prompter and members are built in declaration
    // order.
    TratadorErros tratador{prompter};
};

// Enter in the search field runs the search, and the status counts records from one. The
// navigation button moves from the first of two rows to the second. Enter on the grid then accepts
// with that row, MARCOS, which is second in code order.
TEST_F(PesquisaTest, EnterSearchesNavigatesAndChooses)
{
    PesquisaAgente p(base.connection());
    p.show();
    EXPECT_EQ(p.modelo()->rowCount(), 0) << "opens with an empty grid";
    p.edPesquisa()->setText(QStringLiteral("mar"));
    QTest::keyClick(p.edPesquisa(), Qt::Key_Return);
    ASSERT_EQ(p.modelo()->rowCount(), 2);
    EXPECT_EQ(p.status()->text(), QStringLiteral(" Registro 1 de 2"));
    p.botaoNavegacao(3)->click();
    EXPECT_EQ(p.status()->text(), QStringLiteral(" Registro 2 de 2"));
    QTest::keyClick(p.grade(), Qt::Key_Return);
    EXPECT_EQ(p.result(), QDialog::Accepted);
    ASSERT_TRUE(p.linhaEscolhida());
    EXPECT_EQ((*p.linhaEscolhida())[QStringLiteral("NOME")].toString(), QStringLiteral("MARCOS"));
}

// A failed search keeps the rows already shown. Clicking the name title then sorts them, putting
// JOSÉ before the two MAR names. Voltar rejects the dialog.
TEST_F(PesquisaTest, EmptyTextListsAllAndAFailedSearchIsShown)
{
    PesquisaAgente p(base.connection());
    p.pesquisar();
    EXPECT_EQ(p.modelo()->rowCount(), 3);
    p.setOpcao(0);
    p.edPesquisa()->setText(QStringLiteral("abc"));
    p.btnPesquisar()->click();
    ASSERT_EQ(prompter.mensagens.size(), 1u) << "a code that is not a number: the query fails and is reported";
    EXPECT_EQ(p.modelo()->rowCount(), 3) << "the list stays";
    emit p.grade()->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(p.modelo()->valor(0, 1).toString(), QStringLiteral("JOSÉ"));
    p.btnVoltar()->click();
    EXPECT_EQ(p.result(), QDialog::Rejected);
}

// Return, Enter and Down move to the next field in the given list, and Up moves to the previous
// one. A check attached to a field runs before Down leaves it, and a false result keeps the focus
// there. Past the last field, the window's tab order takes over.
TEST(NavegacaoCampos, EnterDownAndUpMoveBetweenFields)
{
    RecordingPrompter prompter;
    TratadorErros tratador(prompter);
    tratador.instalar();
    QWidget janela;
    auto *a = new QLineEdit(&janela);
    auto *cpf = new QLineEdit(&janela);
    auto *c = new QLineEdit(&janela);
    auto *depois = new QPushButton(QStringLiteral("&Ok"), &janela);
    auto *layout = new QVBoxLayout(&janela);
    for (QWidget *w : {static_cast<QWidget *>(a), static_cast<QWidget *>(cpf), static_cast<QWidget *>(c),
                       static_cast<QWidget *>(depois)})
        layout->addWidget(w);
    auto *nav = new NavegacaoCampos({a, cpf, c}, &janela);
    bool cpfValido = false;
    nav->setVerificacao(cpf, [&] {
        if (!cpfValido)
            prompter.information(QStringLiteral("TCE-PE"), QStringLiteral("CPF do Agente Político Inválido!"));
        return cpfValido;
    });
    janela.show();
    // Keyboard focus is given only inside the active window, so the hasFocus checks below depend
    // on this wait.
    QApplication::setActiveWindow(&janela);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    int enters = 0;
    // Counts how many Return presses reach the field's own returnPressed signal.
    QObject::connect(a, &QLineEdit::returnPressed, [&] { ++enters; });

    a->setFocus();
    QTest::keyClick(a, Qt::Key_Return);
    EXPECT_TRUE(cpf->hasFocus());
    EXPECT_EQ(enters, 0) << "the Enter key press is swallowed";
    QTest::keyClick(cpf, Qt::Key_Down);
    EXPECT_TRUE(cpf->hasFocus()) << "an invalid CPF keeps the focus";
    ASSERT_EQ(prompter.mensagens.size(), 1u);
    cpfValido = true;
    QTest::keyClick(cpf, Qt::Key_Down);
    EXPECT_TRUE(c->hasFocus());
    // Up leaves c for cpf with no check in the way, because c has none attached.
    QTest::keyClick(c, Qt::Key_Up);
    EXPECT_TRUE(cpf->hasFocus());
    c->setFocus();
    // The keypad Enter moves on like Return does.
    QTest::keyClick(c, Qt::Key_Enter);
    EXPECT_TRUE(depois->hasFocus()) << "past the last field the tab order goes on";
}

// With these options the list has the twelve months, a separator at index 12 and the annual item
// 13 at index 13. Both the separator and the initial state report month 0.
TEST(Combos, MonthItemsAndData)
{
    ComboMes meses({false, true, QStringLiteral(" <Escolha o Mês>")});
    ASSERT_EQ(meses.count(), 14);
    EXPECT_EQ(meses.itemText(0), QStringLiteral("01 - Janeiro"));
    EXPECT_EQ(meses.itemText(2), QStringLiteral("03 - Março"));
    EXPECT_EQ(meses.itemText(12), QStringLiteral("========================="));
    EXPECT_EQ(meses.itemText(13), QStringLiteral("13 - Final Anual"));
    EXPECT_EQ(meses.mes(), 0) << "nothing chosen at first";
    meses.setCurrentIndex(12);
    EXPECT_EQ(meses.mes(), 0);
    EXPECT_TRUE(meses.separadorEscolhido());
    EXPECT_TRUE(meses.setMes(13));
    EXPECT_EQ(meses.currentText(), QStringLiteral("13 - Final Anual"));
    EXPECT_EQ(meses.mes(), 13);

    // The leading blank item moves every month up by one index, so index 5 is month 5. There is no
    // item 13 to select.
    ComboMes comVazio({true, false, {}});
    ASSERT_EQ(comVazio.count(), 13);
    EXPECT_EQ(comVazio.itemText(0), QString());
    EXPECT_EQ(comVazio.mes(), 0);
    EXPECT_FALSE(comVazio.setMes(13));
    comVazio.setCurrentIndex(5);
    EXPECT_EQ(comVazio.mes(), 5);
}

// With true, a consolidated entry 00 comes first. Rows follow the entity number (1 before 12) and
// the number is zero-padded to two digits. empresa() comes from the item data, so a name that
// begins with digits cannot change it. An absent number returns false.
TEST(Combos, EntityNumberIsItemData)
{
    tcepe::testing::TempDatabase base;
    base.run(QStringLiteral("CREATE TABLE TABEMPRESA (EMPRESA INTEGER NOT NULL, NOME VARCHAR(80));"
                            "INSERT INTO TABEMPRESA VALUES (12, '3 - FUNDO 7');"
                            "INSERT INTO TABEMPRESA VALUES (1, 'PREFEITURA');"));
    ComboEntidade c;
    c.carregar(base.connection(), true);
    ASSERT_EQ(c.count(), 3);
    EXPECT_EQ(c.itemText(0), QStringLiteral("00 - CONSOLIDADO"));
    EXPECT_EQ(c.itemText(1), QStringLiteral("01 - PREFEITURA"));
    EXPECT_EQ(c.itemText(2), QStringLiteral("12 - 3 - FUNDO 7"));
    EXPECT_EQ(c.empresa().value_or(-1), 0);
    c.setCurrentIndex(2);
    EXPECT_EQ(c.empresa().value_or(-1), 12) << "never parsed back from the text";
    EXPECT_TRUE(c.setEmpresa(1));
    EXPECT_EQ(c.currentIndex(), 1);
    EXPECT_FALSE(c.setEmpresa(99));
}

// The waiting window is frameless and captioned Aguarde.... Its progress bar stays hidden until
// setUsaBarra(true) is called.
TEST(TFrmAguarde, CaptionAndOptionalBar)
{
    TFrmAguarde aguarde;
    aguarde.exibir();
    EXPECT_TRUE(aguarde.isVisible());
    EXPECT_TRUE(aguarde.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(aguarde.legenda()->text(), QStringLiteral("Aguarde..."));
    EXPECT_FALSE(aguarde.barra()->isVisible()) << "only when the caller asks for it";
    aguarde.setUsaBarra(true);
    EXPECT_TRUE(aguarde.barra()->isVisible());
}

} // namespace
