// The two sending-reference adjustment windows offscreen on a minimal installation: the lists and
// their filters, "Alterar Todas" over the listed rows only, a save that changes exactly those rows,
// a changed supplier key, a save the database rejects (its message shown, nothing saved, the
// changes kept pending) and "&Voltar" that discards.
#include "BaseUtilitarios.h"

#include "utilities/ui/TfrmAcertaFornecedorPI.h"
#include "utilities/ui/TfrmContaCorrentePI.h"

#include "core/TratadorErros.h"
#include "core/ui/Combos.h"
#include "core/ui/PintorGrade.h"
#include "utilities/ui/DelegadoAjuste.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <map>

using namespace tcepe::utilities::ui;

namespace {

// The three suppliers are chosen for the cases below. Two are named ANA and one BETA; two are in
// 01.2024 and one in 02.2024.
class JanelaFornecedores : public tcepe::testing::BaseUtilitarios {
protected:
    QStringList carga() const override
    {
        return {QStringLiteral("INSERT INTO SAGRES_FORNECEDOR (CPFCNPJ, REF, NOME, CIDADE) VALUES ('11111111111', '01.2024', 'ANA SILVA', 'RECIFE')"),
                QStringLiteral("INSERT INTO SAGRES_FORNECEDOR (CPFCNPJ, REF, NOME, CIDADE) VALUES ('22222222000199', '01.2024', 'BETA LTDA', 'OLINDA')"),
                QStringLiteral("INSERT INTO SAGRES_FORNECEDOR (CPFCNPJ, REF, NOME, CIDADE) VALUES ('33333333333', '02.2024', 'ANA COSTA', 'CABO')")};
    }
    // The base's SetUp runs first because the window is built on *dm_.
    void SetUp() override
    {
        BaseUtilitarios::SetUp();
        janela_ = std::make_unique<TfrmAcertaFornecedorPI>(*dm_);
        janela_->show();
    }
    // The window is built on *dm_, so it is destroyed before the base tears down.
    void TearDown() override
    {
        janela_.reset();
        BaseUtilitarios::TearDown();
    }
    // SAGRES_FORNECEDOR as CPFCNPJ → REF.
    std::map<QString, QString> tabela()
    {
        std::map<QString, QString> r;
        for (const tcepe::db::Row &l : conexao().query(QStringLiteral("SELECT CPFCNPJ, REF FROM SAGRES_FORNECEDOR")))
            r[l[0].toString()] = l[1].toString();
        return r;
    }
    // Reads the CPFCNPJ of each model row in display order, so the checks are against what the
    // list currently shows.
    QStringList listados() const
    {
        QStringList r;
        for (int i = 0; i < janela_->modelo->rowCount(); ++i)
            r << janela_->modelo->valor(i, QStringLiteral("CPFCNPJ")).toString();
        return r;
    }
    std::unique_ptr<TfrmAcertaFornecedorPI> janela_;
};

TEST_F(JanelaFornecedores, TheListItsTextsAndItsFilters)
{
    // The texts are compared character for character, double space included.
    EXPECT_EQ(janela_->windowTitle(), QStringLiteral("Acerta de Forncedores para o  SAGRES"));
    EXPECT_EQ(janela_->lbDica->text(), QStringLiteral("Altere a Coluna Data de Acordo com a Refêrencia que\nDeseja que o Fornecedor seja Exportada para o SAGRES."));
    ASSERT_EQ(janela_->cbReferencia->count(), 12);
    EXPECT_EQ(janela_->cbReferencia->itemText(0), QStringLiteral("01.2024"));
    // Nothing is chosen at first. The Alterar Todas test relies on this to get its "Referência
    // Inválida!" warning.
    EXPECT_EQ(janela_->cbReferencia->currentIndex(), -1);
    // Ordered by REF, NOME.
    EXPECT_EQ(listados(), (QStringList{QStringLiteral("11111111111"), QStringLiteral("22222222000199"), QStringLiteral("33333333333")}));
    // The column is found by name through modelo->coluna, so the checks do not depend on column
    // positions.
    const auto flags = [this](const char *coluna) {
        return janela_->modelo->flags(janela_->modelo->index(0, janela_->modelo->coluna(QString::fromLatin1(coluna))));
    };
    EXPECT_TRUE(flags("REF") & Qt::ItemIsEditable);
    EXPECT_TRUE(flags("NOME") & Qt::ItemIsEditable);
    EXPECT_FALSE(flags("CIDADE") & Qt::ItemIsEditable);

    // The cases run in order on the same window, and the last one clears both filters. The name
    // filter is case-sensitive ("ana" finds nothing), and "%" finds nothing because no name
    // contains a percent sign. Filling both fields narrows the list to rows that match both.
    const struct {
        const char *nome;
        const char *cpf;
        QStringList esperados;
    } casos[] = {{"ANA", "", {"11111111111", "33333333333"}},
                 {"ana", "", {}}, // case as typed
                 {"", "2222", {"22222222000199"}},
                 {"ANA", "3333", {"33333333333"}},
                 {"%", "", {}},
                 {"", "", {"11111111111", "22222222000199", "33333333333"}}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.nome) + "/" + c.cpf);
        janela_->edNome->setText(QString::fromUtf8(c.nome));
        janela_->edCPFCNPJ->setText(QString::fromUtf8(c.cpf));
        janela_->btnFiltrar->click();
        EXPECT_EQ(listados(), c.esperados);
    }
    // Enter in a filter field filters too.
    janela_->edNome->setText(QStringLiteral("BETA"));
    janela_->edCPFCNPJ->clear();
    // Emitting returnPressed stands in for pressing Enter in the name field.
    emit janela_->edNome->returnPressed();
    EXPECT_EQ(listados(), QStringList{QStringLiteral("22222222000199")});
    // Filtering must not show any message. On failure, the recorded texts are printed joined by
    // '|'.
    EXPECT_TRUE(prompter_.mensagens.empty()) << textos().join(QLatin1Char('|')).toStdString();
}

// The first click, with no reference chosen, must only warn and leave nothing pending. After
// filtering by ANA and choosing 03.2024, only the two ANA rows change. BETA keeps 01.2024 even
// after the save.
TEST_F(JanelaFornecedores, AlterarTodasAfterAFilterSavesOnlyTheListedRows)
{
    janela_->btnAlterarTodas->click();
    ASSERT_EQ(prompter_.mensagens.size(), 1u);
    EXPECT_EQ(prompter_.mensagens[0].titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(prompter_.mensagens[0].texto, QStringLiteral("Referência Inválida!"));
    EXPECT_EQ(prompter_.mensagens[0].icone, tcepe::Icon::Warning);
    EXPECT_FALSE(janela_->modelo->temAlteracoes());

    janela_->edNome->setText(QStringLiteral("ANA"));
    janela_->btnFiltrar->click();
    janela_->cbReferencia->setCurrentText(QStringLiteral("03.2024"));
    janela_->btnAlterarTodas->click();
    // Not saved yet.
    EXPECT_EQ(tabela().at(QStringLiteral("11111111111")), QStringLiteral("01.2024"));
    janela_->btnSalvar->click();
    EXPECT_EQ(textos().last(), QStringLiteral("Informações Salvas Com Sucesso!"));
    EXPECT_EQ(tabela(), (std::map<QString, QString>{{QStringLiteral("11111111111"), QStringLiteral("03.2024")},
                                                    {QStringLiteral("22222222000199"), QStringLiteral("01.2024")},
                                                    {QStringLiteral("33333333333"), QStringLiteral("03.2024")}}));
}

// Rows are ordered by REF then NOME, so row 1 is BETA LTDA in 01.2024. Its REF cell is column 0 of
// that row.
TEST_F(JanelaFornecedores, TheReferenceCellIsChosenFromTheYearsList)
{
    auto *delegado = qobject_cast<DelegadoAjuste *>(janela_->grade->itemDelegate());
    ASSERT_NE(delegado, nullptr);
    const QModelIndex ref = janela_->modelo->index(1, 0);
    QStyleOptionViewItem opcao;
    // The editor is made outside any editing session, so the unique_ptr owns it and deletes it.
    std::unique_ptr<QWidget> editor(delegado->createEditor(janela_->grade->viewport(), opcao, ref));
    auto *combo = qobject_cast<QComboBox *>(editor.get());
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->isEditable());
    ASSERT_EQ(combo->count(), 12);
    delegado->setEditorData(combo, ref);
    EXPECT_EQ(combo->currentText(), QStringLiteral("01.2024"));
    // Index 10 in the list that starts at 01.2024 is 11.2024, which setModelData writes into REF.
    combo->setCurrentIndex(10);
    delegado->setModelData(combo, janela_->modelo, ref);
    EXPECT_EQ(janela_->modelo->valor(1, QStringLiteral("REF")).toString(), QStringLiteral("11.2024"));

    // Striped rows; an empty reference in $8080FF; the highlight $6CB6FF.
    using tcepe::ui::corWindows;
    EXPECT_EQ(delegado->fundo(janela_->modelo->index(0, 1), false), corWindows(0xC5DADA));
    EXPECT_EQ(delegado->fundo(janela_->modelo->index(1, 1), false), corWindows(0xF7F9F9));
    EXPECT_EQ(delegado->fundo(janela_->modelo->index(1, 1), true), corWindows(0x6CB6FF));
    // Clearing row 2's REF marks only that cell. Column 1 of the same row keeps the even-row
    // stripe 0xC5DADA, like row 0.
    janela_->modelo->setValor(2, QStringLiteral("REF"), QString());
    EXPECT_EQ(delegado->fundo(janela_->modelo->index(2, 0), false), corWindows(0x8080FF));
    EXPECT_EQ(delegado->fundo(janela_->modelo->index(2, 1), false), corWindows(0xC5DADA));
}

// The save finds row 0 by its old key 11111111111. Afterwards the table still has three rows, the
// old key is gone, and the new key keeps the name ANA SILVA, so the row was updated rather than
// added.
TEST_F(JanelaFornecedores, AChangedKeyUpdatesTheRowFoundByItsOldKey)
{
    auto *m = janela_->modelo;
    m->setValor(0, QStringLiteral("CPFCNPJ"), QStringLiteral("44444444444"));
    m->setValor(0, QStringLiteral("REF"), QStringLiteral("05.2024"));
    janela_->btnSalvar->click();
    EXPECT_EQ(textos().last(), QStringLiteral("Informações Salvas Com Sucesso!"));
    EXPECT_EQ(tabela(), (std::map<QString, QString>{{QStringLiteral("44444444444"), QStringLiteral("05.2024")},
                                                    {QStringLiteral("22222222000199"), QStringLiteral("01.2024")},
                                                    {QStringLiteral("33333333333"), QStringLiteral("02.2024")}}));
    EXPECT_EQ(conexao().scalar(QStringLiteral("SELECT NOME FROM SAGRES_FORNECEDOR WHERE CPFCNPJ = '44444444444'")).toString(),
              QStringLiteral("ANA SILVA"));
}

TEST_F(JanelaFornecedores, ARejectedSaveShowsTheDatabasesMessageAndSavesNothing)
{
    // The handler is built on prompter_, so the error raised by the rejected save reaches the
    // recorded messages.
    tcepe::TratadorErros tratador(prompter_);
    tratador.instalar();
    const auto antes = tabela();
    auto *m = janela_->modelo;
    m->setValor(2, QStringLiteral("REF"), QStringLiteral("04.2024"));
    // The first row takes the second's key: the primary key refuses it.
    m->setValor(0, QStringLiteral("CPFCNPJ"), QStringLiteral("22222222000199"));
    janela_->btnSalvar->click();
    // Row 2's new reference is valid, yet the table must equal its earlier state, so the save is
    // all or nothing.
    EXPECT_EQ(tabela(), antes);
    EXPECT_FALSE(textos().contains(QStringLiteral("Informações Salvas Com Sucesso!")));
    ASSERT_FALSE(prompter_.mensagens.empty());
    // Either the constraint's name or the word "violation" is accepted in the message shown.
    EXPECT_TRUE(textos().join(QLatin1Char('\n')).contains(QStringLiteral("PK_SAGRES_FORNECEDOR"), Qt::CaseInsensitive)
                || textos().join(QLatin1Char('\n')).contains(QStringLiteral("violation"), Qt::CaseInsensitive))
        << textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(m->temAlteracoes());
    EXPECT_EQ(m->valor(2, QStringLiteral("REF")).toString(), QStringLiteral("04.2024"));
}

// Alterar Todas leaves changes pending. Voltar must hide the window, return Rejected and leave the
// table as it was.
TEST_F(JanelaFornecedores, VoltarDiscardsEveryPendingChange)
{
    janela_->cbReferencia->setCurrentText(QStringLiteral("06.2024"));
    janela_->btnAlterarTodas->click();
    const auto antes = tabela();
    janela_->btnVoltar->click();
    EXPECT_FALSE(janela_->isVisible());
    EXPECT_EQ(tabela(), antes);
    EXPECT_EQ(janela_->result(), QDialog::Rejected);
}

// Account C1 has no date. C1 and C3 belong to entity 1 and C2 to entity 2. They are inserted as
// C3, C1, C2, so the list's C1, C2, C3 order does not come from insertion.
class JanelaContas : public tcepe::testing::BaseUtilitarios {
protected:
    QStringList carga() const override
    {
        return {QStringLiteral("INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO, EMPRESA, DT_INSERIR) VALUES ('C3', '001', '1234', 'FPM', '111', 1, '2024-01-01')"),
                QStringLiteral("INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO, EMPRESA, DT_INSERIR) VALUES ('C1', '104', '0001', 'FUNDEB', '112', 1, NULL)"),
                QStringLiteral("INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO, EMPRESA, DT_INSERIR) VALUES ('C2', '237', '0002', 'CAMARA', '113', 2, '2024-01-01')")};
    }
    void SetUp() override
    {
        BaseUtilitarios::SetUp();
        janela_ = std::make_unique<TfrmContaCorrentePI>(*dm_);
        janela_->show();
    }
    void TearDown() override
    {
        janela_.reset();
        BaseUtilitarios::TearDown();
    }
    // A NULL DT_INSERIR reads as a null QDate, as C1's does here.
    std::map<QString, QDate> tabela()
    {
        std::map<QString, QDate> r;
        for (const tcepe::db::Row &l : conexao().query(QStringLiteral("SELECT CONTA, DT_INSERIR FROM DESCON")))
            r[l[0].toString()] = l[1].toDate().value_or(QDate());
        return r;
    }
    QStringList listadas() const
    {
        QStringList r;
        for (int i = 0; i < janela_->modelo->rowCount(); ++i)
            r << janela_->modelo->valor(i, QStringLiteral("CONTA")).toString();
        return r;
    }
    std::unique_ptr<TfrmContaCorrentePI> janela_;
};

TEST_F(JanelaContas, TheEntityDropDownTheColumnsAndAplicar)
{
    EXPECT_EQ(janela_->windowTitle(), QStringLiteral("Acerta Conta Corrente para Exportar para o  SAGRES"));
    // The first item is the consolidated view, followed by the entities. It starts selected, which
    // is why all three accounts are listed.
    ASSERT_EQ(janela_->cbEntidade->count(), 4);
    EXPECT_EQ(janela_->cbEntidade->itemText(0), QStringLiteral("00 - CONSOLIDADO"));
    EXPECT_EQ(janela_->cbEntidade->itemText(1), QStringLiteral("01 - PREFEITURA MUNICIPAL DE SÃO BENTO DO ARARIPE"));
    EXPECT_EQ(janela_->cbEntidade->currentIndex(), 0);
    QStringList titulos;
    for (int c = 0; c < janela_->modelo->columnCount(); ++c)
        titulos << janela_->modelo->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{"DATA", "CONTA", "BC", "AG", "TITULO", "PLANO", "EP", "ENTIDADE"}));
    EXPECT_EQ(listadas(), (QStringList{"C1", "C2", "C3"}));
    // Only column 0, the date, is editable; the loop checks that every other column is read-only.
    EXPECT_TRUE(janela_->modelo->flags(janela_->modelo->index(0, 0)) & Qt::ItemIsEditable);
    for (int c = 1; c < janela_->modelo->columnCount(); ++c)
        EXPECT_FALSE(janela_->modelo->flags(janela_->modelo->index(0, c)) & Qt::ItemIsEditable) << c;

    const struct {
        int indice;
        QStringList esperadas;
    } casos[] = {{1, {"C1", "C3"}}, {2, {"C2"}}, {3, {}}, {0, {"C1", "C2", "C3"}}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.indice);
        janela_->cbEntidade->setCurrentIndex(c.indice);
        janela_->btnAplicar->click();
        EXPECT_EQ(listadas(), c.esperadas);
    }
    // With no entity selected, Aplicar must show the "ATENÇÃO" message and nothing else.
    janela_->cbEntidade->setCurrentIndex(-1);
    janela_->btnAplicar->click();
    ASSERT_EQ(prompter_.mensagens.size(), 1u);
    EXPECT_EQ(prompter_.mensagens[0].titulo, QStringLiteral("ATENÇÃO"));
    EXPECT_EQ(prompter_.mensagens[0].texto, QStringLiteral("Selecione uma Entidade ..."));
}

TEST_F(JanelaContas, TheDateCellTakesATypedDateAndAnEmptyOneIsMarked)
{
    auto *delegado = qobject_cast<DelegadoAjuste *>(janela_->grade->itemDelegate());
    ASSERT_NE(delegado, nullptr);
    // C1 has no date yet.
    EXPECT_EQ(delegado->fundo(janela_->modelo->index(0, 0), false), tcepe::ui::corWindows(0x8080FF));
    const QModelIndex data = janela_->modelo->index(0, 0);
    QStyleOptionViewItem opcao;
    std::unique_ptr<QWidget> editor(delegado->createEditor(janela_->grade->viewport(), opcao, data));
    auto *campo = qobject_cast<QLineEdit *>(editor.get());
    ASSERT_NE(campo, nullptr);
    const struct {
        const char *digitado;
        QDate esperada;
    } casos[] = {{"15/03/2024", QDate(2024, 3, 15)}, {"31/04/2024", QDate(2024, 3, 15)}, {"01/12/2024", QDate(2024, 12, 1)}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado);
        campo->setText(QString::fromLatin1(c.digitado));
        delegado->setModelData(campo, janela_->modelo, data);
        EXPECT_EQ(janela_->modelo->valor(0, QStringLiteral("DT_INSERIR")).toDate().value_or(QDate()), c.esperada);
    }
    // setEditorData writes the stored date back as dd/MM/yyyy.
    delegado->setEditorData(campo, data);
    EXPECT_EQ(campo->text(), QStringLiteral("01/12/2024"));
}

TEST_F(JanelaContas, AlterarTodasWithADateSavesOnlyTheListedAccounts)
{
    // 31/02/2024 is not a date, so Alterar Todas must warn and leave nothing pending.
    janela_->edData->setText(QStringLiteral("31/02/2024"));
    janela_->btnAlterarTodas->click();
    ASSERT_EQ(prompter_.mensagens.size(), 1u);
    EXPECT_EQ(prompter_.mensagens[0].texto, QStringLiteral("Data Inválida!"));
    EXPECT_FALSE(janela_->modelo->temAlteracoes());

    // Index 1 limits the list to entity 1, so only C1 and C3 get 01/05/2024. C2 keeps 2024-01-01.
    janela_->cbEntidade->setCurrentIndex(1);
    janela_->btnAplicar->click();
    janela_->edData->setText(QStringLiteral("01/05/2024"));
    janela_->btnAlterarTodas->click();
    janela_->btnSalvar->click();
    EXPECT_EQ(textos().last(), QStringLiteral("Informações Salvas Com Sucesso!"));
    EXPECT_EQ(tabela(), (std::map<QString, QDate>{{QStringLiteral("C1"), QDate(2024, 5, 1)},
                                                  {QStringLiteral("C2"), QDate(2024, 1, 1)},
                                                  {QStringLiteral("C3"), QDate(2024, 5, 1)}}));
}

TEST_F(JanelaContas, ARejectedSaveKeepsEveryChangePendingAndShowsWhy)
{
    tcepe::TratadorErros tratador(prompter_);
    tratador.instalar();
    janela_->edData->setText(QStringLiteral("01/06/2024"));
    janela_->btnAlterarTodas->click();
    // Another program removes an account meanwhile: its update finds no row.
    conexao().execute(QStringLiteral("DELETE FROM DESCON WHERE CONTA = 'C2'"));
    const auto antes = tabela();
    janela_->btnSalvar->click();
    EXPECT_EQ(tabela(), antes);
    EXPECT_FALSE(textos().contains(QStringLiteral("Informações Salvas Com Sucesso!")));
    EXPECT_FALSE(prompter_.mensagens.empty());
    EXPECT_TRUE(janela_->modelo->temAlteracoes());
}

} // namespace
