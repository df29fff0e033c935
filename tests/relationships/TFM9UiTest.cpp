// The extra-budget and deduction relationship window offscreen over a real database: the
// opening save, the entity filter, relating and marking, what a save writes and what the
// export's queries then read, and the deduction picker's synthetic accounts.
#include "BaseRelacionamentos.h"

#include "core/TratadorErros.h"
#include "relationships/ListasCodigos.h"
#include "relationships/ui/PintorRelacionamento.h"
#include "relationships/ui/TFLista.h"
#include "relationships/ui/TFM9.h"
#include "sagres/ExportacaoArquivos.h"
#include "sagres/ExportacaoEstado.h"

#include <QAction>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>

namespace tcepe::testing {
namespace {

using relationships::PaginaTFM9;
using relationships::ui::PintorRelacionamento;
using relationships::ui::TFLista;
using relationships::ui::TFM9;

// The message shown after each successful save of this window, including the save run on opening.
const QString kSucesso = QStringLiteral("Informações Salvas Com Sucesso!");

// Same fixture pattern as the windows' tests: a temporary list folder, and an error handler
// installed over the recording prompter before any window is built.
class TFM9Test : public BaseRelacionamentos {
protected:
    TFM9Test() : tratador(prompter) { tratador.instalar(); }

    // After the base data, one January 2024 receipt for item 501 is added, so the extra-budget
    // revenue writer has a row to export.
    void SetUp() override
    {
        BaseRelacionamentos::SetUp();
        // Receipts and payments of January for the export's extra-budget files.
        db.run(QStringLiteral("INSERT INTO RECEIT (PKREC, FICHA, VAREC, DTLAN) VALUES (1, 501, 100.00, '2024-01-10');"));
    }

    QString pasta() const { return listas.path() + QLatin1Char('/'); }

    std::vector<QString> textos() const
    {
        std::vector<QString> r;
        for (const Mensagem &m : prompter.mensagens)
            r.push_back(m.texto);
        return r;
    }

    // FICHA of each model row, in display order.
    std::vector<QString> fichas(TFM9 &j) const
    {
        std::vector<QString> r;
        for (int l = 0; l < j.modelo()->rowCount(); ++l)
            r.push_back(j.modelo()->valor(l, QStringLiteral("FICHA")).toString());
        return r;
    }

    // FICHA -> COD_TCE|EXP_TCE as stored.
    std::map<QString, QString> gravados(const QString &tabela)
    {
        // Keyed by FICHA, with COD_TCE and EXP_TCE joined by '|'. A null code reads as empty text,
        // so "|S" is a marked item without a code.
        std::map<QString, QString> r;
        for (const db::Row &l : db.connection().query(QStringLiteral("SELECT FICHA, COD_TCE, EXP_TCE FROM ") + tabela))
            r[l[0].toString()] = l[1].toString() + u'|' + l[2].toString();
        return r;
    }

    // Keyed by FICHA and CODRE_REF, since one FICHA holds several references. A null code is
    // written "<null>".
    std::map<QString, QString> deducoes()
    {
        std::map<QString, QString> r;
        for (const db::Row &l :
             db.connection().query(QStringLiteral("SELECT FICHA, CODRE_REF, COD_TCE FROM RECORC_DEDUCOES")))
            r[l[0].toString() + u'/' + l[1].toString()] = l[2].isNull() ? QStringLiteral("<null>") : l[2].toString();
        return r;
    }

    // Row of the model for a FICHA, found by value rather than position.
    int linha(TFM9 &j, int ficha) { return j.modelo()->procura(QStringLiteral("FICHA"), ficha); }

    // Unlike the funding-source helper, this one always presses OK.
    static relationships::ui::ExibeLista escolhe(QString codigo)
    {
        return [codigo](TFLista &l) {
            l.show();
            // Types only when the code field is enabled: the deduction picker keeps its fixed "9"
            // in a disabled field, and typing would change nothing.
            if (l.edCodigo()->isEnabled()) {
                l.edCodigo()->clear();
                QTest::keyClicks(l.edCodigo(), codigo);
            }
            l.btnOK()->click();
            return l.result();
        };
    }

    // Same construction of the January 2024 entity 1 run state as in the windows' tests.
    db::Rows consultaDaExportacao(int arquivo)
    {
        sagres::EstadoExecucao e;
        e.ANO = QStringLiteral("2024");
        e.ano = 2024;
        e.periodo = sagres::periodoDaReferencia(1, 2024);
        e.empresa = 1;
        e.filtro.empresas = {1};
        const sagres::FabricaEscritor *fabrica = sagres::escritorRegistrado(arquivo);
        if (!fabrica) {
            ADD_FAILURE() << "no writer for file " << arquivo;
            return {};
        }
        const sagres::Consulta c = (*fabrica)(e)->consulta();
        return db.connection().query(c.sql, c.parametros);
    }

    QTemporaryDir listas;
    TratadorErros tratador;
};

TEST_F(TFM9Test, EachPageShowsItselfWithItsCaptionTitleAndColumns)
{
    struct Caso {
        PaginaTFM9 pagina;
        const char16_t *aba, *legenda, *titulo;
        QStringList colunas;
        bool marcacao;
    };
    // marcacao tells whether the page has a mark button; the deduction page has none.
    const Caso casos[] = {
        {PaginaTFM9::Receita, u"FICHA DE RECEITA", u"Relacionamento da Receita Extra Orçamentária",
         u"   Relacionamento da Receita Extra",
         {"TCE", "PLANO TCE [F2]", "CONTA", "FICHA", "NOME RECEITA", "COD RECEITA"}, true},
        {PaginaTFM9::Despesa, u"FICHA DE DESPESA", u"Relacionamento da Despesa Extra Orçamentária",
         u"   Relacionamento da Despesa Extra", {"TCE", "PLANO TCE [F2]", "CONTA", "FICHA", "NOME", "COD DESPESA"}, true},
        {PaginaTFM9::Deducao, u"RECEITA DE DEDUÇÃO", u"Relacionamento das Receitas de Dedução",
         u"   Relacionamento das Receitas de Deduções",
         {"PLANO TCE [F2]", QString::fromUtf16(u"REFERÊNCIA"), "FICHA", "NOME RECEITA"}, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QString::fromUtf16(c.aba).toStdString());
        // Before show the window has a generic title; showing it sets the page's caption, title
        // label and tab.
        TFM9 janela(db.connection(), prompter, pasta(), c.pagina);
        EXPECT_EQ(janela.windowTitle(), QStringLiteral("Relacionamento das Tabelas"));
        janela.show();
        EXPECT_EQ(janela.windowTitle(), QString::fromUtf16(c.legenda));
        EXPECT_EQ(janela.titulo()->text(), QString::fromUtf16(c.titulo));
        int visiveis = 0;
        // Of the tabs, only the chosen page's is visible.
        for (int i = 0; i < janela.paginas()->count(); ++i)
            if (janela.paginas()->isTabVisible(i)) {
                ++visiveis;
                EXPECT_EQ(janela.paginas()->tabText(i), QString::fromUtf16(c.aba));
            }
        EXPECT_EQ(visiveis, 1);
        QStringList titulos;
        const QHeaderView *h = janela.grade()->horizontalHeader();
        for (int v = 0; v < h->count(); ++v)
            if (!janela.grade()->isColumnHidden(h->logicalIndex(v)))
                titulos << janela.modelo()->headerData(h->logicalIndex(v), Qt::Horizontal).toString();
        EXPECT_EQ(titulos, c.colunas);
        EXPECT_EQ(janela.btnMarcar() != nullptr, c.marcacao);
        ASSERT_GE(janela.cbEntidade()->count(), 1);
        // The entity box lists the consolidated entry first.
        EXPECT_EQ(janela.cbEntidade()->itemText(0), QStringLiteral("00 - CONSOLIDADO"));
    }
}

TEST_F(TFM9Test, OpeningWithAnItemWithoutCodeSavesAtOnceAndFiltrarShowsTheHiddenItems)
{
    TFM9 janela(db.connection(), prompter, pasta(), PaginaTFM9::Receita);
    janela.show();
    // 502 has no code: the save step runs at once, with nothing pending.
    EXPECT_EQ(textos(), std::vector<QString>{kSucesso});
    // 503 is not listed yet, since the opening list leaves out an item without its own court
    // account.
    EXPECT_EQ(fichas(janela), (std::vector<QString>{QStringLiteral("501"), QStringLiteral("502")}));
    // 502's BALCOEMP comes from its account mapping even though the item had no code when the
    // window opened.
    EXPECT_EQ(janela.modelo()->valor(linha(janela, 502), QStringLiteral("BALCOEMP")),
              db::Value(QStringLiteral("45112010000")));

    // "00 - CONSOLIDADO": every entity, and the item without its own account is listed now.
    janela.btnFiltrar()->click();
    EXPECT_EQ(fichas(janela), (std::vector<QString>{QStringLiteral("501"), QStringLiteral("503"), QStringLiteral("502")}));
    // The entity is the item's number, also for an entity numbered 100.
    ASSERT_TRUE(janela.cbEntidade()->setEmpresa(2));
    janela.btnFiltrar()->click();
    EXPECT_EQ(fichas(janela), std::vector<QString>{QStringLiteral("503")});
    ASSERT_TRUE(janela.cbEntidade()->setEmpresa(100));
    // The entry for entity 100 starts with its full number.
    EXPECT_TRUE(janela.cbEntidade()->currentText().startsWith(QStringLiteral("100 - ")));
    janela.btnFiltrar()->click();
    // Entity 100 has no revenue items, so the list is empty.
    EXPECT_TRUE(fichas(janela).empty());

    // With no entry chosen, Filtrar asks for an entity and leaves the grid empty.
    janela.cbEntidade()->setCurrentIndex(-1);
    prompter.mensagens.clear();
    janela.btnFiltrar()->click();
    EXPECT_EQ(textos(), std::vector<QString>{QStringLiteral("Selecione uma Entidade ...")});
    EXPECT_TRUE(fichas(janela).empty());
}

TEST_F(TFM9Test, ExpenditureListedWithoutOpeningSaveWhenEveryItemHasACode)
{
    // Every expenditure item gets a code first, so on opening there is nothing to save and no
    // message.
    db.connection().execute(QStringLiteral("UPDATE DESDIS SET COD_TCE = '20000056' WHERE COD_TCE IS NULL"));
    TFM9 janela(db.connection(), prompter, pasta(), PaginaTFM9::Despesa);
    janela.show();
    EXPECT_TRUE(prompter.mensagens.empty());
    // The order follows the list query, not FICHA: 604 comes before 603.
    EXPECT_EQ(fichas(janela), (std::vector<QString>{QStringLiteral("601"), QStringLiteral("602"), QStringLiteral("604"),
                                                    QStringLiteral("603")}));
}

TEST_F(TFM9Test, ASaveWritesOnlyTheChangedCodesAndMarksWhichTheExportThenReads)
{
    const auto receitas = gravados(QStringLiteral("RECDIS"));
    TFM9 janela(db.connection(), prompter, pasta(), PaginaTFM9::Receita);
    // The picker types "1000005" and takes the first code listed with that prefix.
    janela.setExibeLista(escolhe(QStringLiteral("1000005")));
    janela.show();
    // The opening save ran because 502 has no code; its message is cleared so that only later ones
    // are counted.
    prompter.mensagens.clear();
    ModeloTabela *m = janela.modelo();

    // F2 on 501: the picker writes the built-in list and its first code starting with 1000005.
    janela.grade()->setCurrentIndex(m->index(linha(janela, 501), m->coluna(QStringLiteral("COD_TCE"))));
    // F2 on 501's code cell runs the picker, which writes the built-in list because the folder is
    // empty.
    QTest::keyClick(janela.grade(), Qt::Key_F2);
    EXPECT_EQ(m->valor(linha(janela, 501), QStringLiteral("COD_TCE")), db::Value(QStringLiteral("10000051")));
    EXPECT_TRUE(QFile::exists(pasta() + QStringLiteral("VUZUD_RECEITAEXT_2015.XML")));
    EXPECT_EQ(janela.descricaoTCE()->text(),
              QString(17, QLatin1Char(' ')) + QStringLiteral("10000051  Serviços da Dívida a Pagar"));
    // The mark of 502 toggled as a click on its box does.
    const QModelIndex marca = m->index(linha(janela, 502), m->coluna(QStringLiteral("EXP_TCE")));
    janela.grade()->scrollTo(marca);
    // A click on the centre of the mark cell flips it to S, as a click on its box does.
    QTest::mouseClick(janela.grade()->viewport(), Qt::LeftButton, {}, janela.grade()->visualRect(marca).center());
    EXPECT_EQ(m->valor(marca.row(), QStringLiteral("EXP_TCE")), db::Value(QStringLiteral("S")));
    EXPECT_EQ(gravados(QStringLiteral("RECDIS")), receitas); // pending

    janela.btnSalvar()->click();
    EXPECT_EQ(textos(), std::vector<QString>{kSucesso});
    auto esperado = receitas;
    // 501 gets the new code with mark S, and 502 gets S from the click while still without a code.
    esperado[QStringLiteral("501")] = QStringLiteral("10000051|S");
    esperado[QStringLiteral("502")] = QStringLiteral("|S");
    EXPECT_EQ(gravados(QStringLiteral("RECDIS")), esperado);

    // The extra-budget revenue file reads the new code.
    const db::Rows exportadas = consultaDaExportacao(22);
    ASSERT_EQ(exportadas.size(), 1u);
    EXPECT_EQ(exportadas[0][QStringLiteral("COD_TCE")].toString(), QStringLiteral("10000051"));
    // Unmarked from the context menu: saved at once, and the export leaves the item out.
    janela.menuMarcar()->actions().at(1)->trigger();
    // The second action of the mark menu unmarks 501 and writes it without Salvar, and the export
    // then leaves the N item out.
    EXPECT_EQ(gravados(QStringLiteral("RECDIS"))[QStringLiteral("501")], QStringLiteral("10000051|N"));
    EXPECT_TRUE(consultaDaExportacao(22).empty());
}

TEST_F(TFM9Test, MarcarTodosThenVoltarLeavesTheMarksInTheDatabase)
{
    const auto despesas = gravados(QStringLiteral("DESDIS"));
    {
        TFM9 janela(db.connection(), prompter, pasta(), PaginaTFM9::Despesa);
        janela.show();
        // Marcar sets S on every listed row, in the model only.
        janela.btnMarcar()->click();
        for (int l = 0; l < janela.modelo()->rowCount(); ++l)
            EXPECT_EQ(janela.modelo()->valor(l, QStringLiteral("EXP_TCE")), db::Value(QStringLiteral("S")));
        janela.btnVoltar()->click();
        EXPECT_EQ(janela.result(), QDialog::Rejected);
    }
    // Voltar drops the marks; the table equals its state before.
    EXPECT_EQ(gravados(QStringLiteral("DESDIS")), despesas);

    TFM9 janela(db.connection(), prompter, pasta(), PaginaTFM9::Despesa);
    janela.show();
    // The first menu action marks every row and writes the marks at once, then puts the cursor on
    // the first row.
    janela.menuMarcar()->actions().at(0)->trigger();
    EXPECT_EQ(janela.grade()->currentIndex().row(), 0);
    auto esperado = despesas;
    // Each listed item keeps its code and gets S; section takes the text before '|'.
    for (const char *f : {"601", "602", "603", "604"})
        esperado[QLatin1String(f)] = esperado[QLatin1String(f)].section(u'|', 0, 0) + QStringLiteral("|S");
    EXPECT_EQ(gravados(QStringLiteral("DESDIS")), esperado);
}

TEST_F(TFM9Test, ADeductionSaveIsKeyedByFichaAndReference)
{
    const auto antes = deducoes();
    TFM9 janela(db.connection(), prompter, pasta(), PaginaTFM9::Deducao);
    janela.show();
    EXPECT_TRUE(prompter.mensagens.empty());
    ModeloTabela *m = janela.modelo();
    // Three deduction rows, as in the list query: FICHA 504 twice and 506 once.
    ASSERT_EQ(m->rowCount(), 3);
    int alvo = -1;
    // The row is matched on both FICHA and CODRE_REF, since FICHA 504 appears with two references.
    for (int l = 0; l < m->rowCount(); ++l)
        if (m->valor(l, QStringLiteral("FICHA")) == db::Value(504)
            && m->valor(l, QStringLiteral("CODRE_REF")) == db::Value(QStringLiteral("9510.01")))
            alvo = l;
    ASSERT_GE(alvo, 0);
    // Typed into the "PLANO TCE [F2]" cell.
    ASSERT_TRUE(m->setData(m->index(alvo, m->coluna(QStringLiteral("COD_TCE"))), QStringLiteral("95101")));
    // Only the row with FICHA 504 and reference 9510.01 changes. 504's other reference and 506
    // keep their codes, so the save is keyed by both columns.
    janela.btnSalvar()->click();
    EXPECT_EQ(textos(), std::vector<QString>{kSucesso});
    auto esperado = antes;
    esperado[QStringLiteral("504/9510.01")] = QStringLiteral("95101");
    EXPECT_EQ(deducoes(), esperado);

    // Filtrar on the deduction page keeps the page's own title.
    janela.btnFiltrar()->click();
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Relacionamento das Receitas de Deduções"));
}

TEST_F(TFM9Test, ARejectedSaveIsToldKeepsTheChangesAndCanBeSavedAgain)
{
    db.connection().execute(QStringLiteral("CREATE EXCEPTION E_ITEM_RECUSADO 'item recusado'"));
    // The trigger refuses code '66' on any update of RECDIS.
    db.connection().execute(QStringLiteral("CREATE TRIGGER RECDIS_RECUSA FOR RECDIS BEFORE UPDATE AS BEGIN "
                                           "IF (NEW.COD_TCE = '66') THEN EXCEPTION E_ITEM_RECUSADO; END"));
    const auto antes = gravados(QStringLiteral("RECDIS"));
    TFM9 janela(db.connection(), prompter, pasta(), PaginaTFM9::Receita);
    janela.show();
    prompter.mensagens.clear();
    ModeloTabela *m = janela.modelo();
    // One valid edit and one refused edit; the save must keep both or neither.
    m->setValor(linha(janela, 502), QStringLiteral("COD_TCE"), QStringLiteral("10000057"));
    m->setValor(linha(janela, 501), QStringLiteral("COD_TCE"), QStringLiteral("66"));
    janela.btnSalvar()->click();
    ASSERT_EQ(prompter.mensagens.size(), 1u);
    EXPECT_TRUE(prompter.mensagens[0].texto.contains(QStringLiteral("item recusado")));
    // The table is unchanged, including the valid code 10000057 of 502.
    EXPECT_EQ(gravados(QStringLiteral("RECDIS")), antes);
    EXPECT_TRUE(m->temAlteracoes());

    // Once 66 is replaced, one more save writes both pending codes. 502 keeps mark N and 501 keeps
    // S.
    m->setValor(linha(janela, 501), QStringLiteral("COD_TCE"), QStringLiteral("10000056"));
    janela.btnSalvar()->click();
    EXPECT_EQ(prompter.mensagens.back().texto, kSucesso);
    EXPECT_EQ(gravados(QStringLiteral("RECDIS"))[QStringLiteral("502")], QStringLiteral("10000057|N"));
    EXPECT_EQ(gravados(QStringLiteral("RECDIS"))[QStringLiteral("501")], QStringLiteral("10000056|S"));
}

TEST_F(TFM9Test, CodeCellsWarnWithoutTheListOrForAnUnknownCode)
{
    {
        // The window opens while no list file is in the folder.
        TFM9 janela(db.connection(), prompter, pasta(), PaginaTFM9::Despesa);
        janela.show();
        ModeloTabela *m = janela.modelo();
        auto *pintor = static_cast<PintorRelacionamento *>(janela.grade()->itemDelegate());
        // Without the reference file every code is in warning and no description is shown.
        ASSERT_GT(m->rowCount(), 0);
        // Every code cell is in warning, whether it has a code or not.
        for (int l = 0; l < m->rowCount(); ++l)
            EXPECT_EQ(pintor->fundo(m->index(l, m->coluna(QStringLiteral("COD_TCE"))), false),
                      PintorRelacionamento::corAviso());
        EXPECT_TRUE(janela.descricaoTCE()->text().isEmpty());
    }

    // The expenditure list "03" is written to the folder, so the next window can look codes up.
    ASSERT_TRUE(relationships::carregaLista(pasta(), QStringLiteral("03"), prompter));
    TFM9 janela(db.connection(), prompter, pasta(), PaginaTFM9::Despesa);
    janela.show();
    janela.btnFiltrar()->click(); // every entity
    ModeloTabela *m = janela.modelo();
    auto *pintor = static_cast<PintorRelacionamento *>(janela.grade()->itemDelegate());
    const int codigo = m->coluna(QStringLiteral("COD_TCE"));
    const int l601 = linha(janela, 601), l604 = linha(janela, 604), l602 = linha(janela, 602);
    // 601 has a known code, so it keeps the zebra colour by record number. Row 0 would be record
    // 1, odd, and get the first colour; row 1 would be record 2 and get the other.
    EXPECT_EQ(pintor->fundo(m->index(l601, codigo), false), (l601 + 1) % 2 ? tcepe::ui::corWindows(0xC5DADA)
                                                                              : tcepe::ui::corWindows(0xF7F9F9));
    EXPECT_EQ(pintor->fundo(m->index(l602, codigo), false), PintorRelacionamento::corAviso()); // no code
    EXPECT_EQ(pintor->fundo(m->index(l601, codigo), true), PintorRelacionamento::corDestaque());
    // 20000075 has the list's prefix, but the list skips 75, so the cell warns.
    m->setValor(l604, QStringLiteral("COD_TCE"), QStringLiteral("20000075")); // skipped by the list
    EXPECT_EQ(pintor->fundo(m->index(l604, codigo), false), PintorRelacionamento::corAviso());
    // When the row's code is not found, a selected cell of another column in the row is red too.
    EXPECT_EQ(pintor->fundo(m->index(l604, m->coluna(QStringLiteral("FICHA"))), true), QColor(Qt::red));
    // Making 601's code cell current shows the code, two spaces, then its text, after the 17-space
    // indent.
    janela.grade()->setCurrentIndex(m->index(l601, codigo));
    EXPECT_EQ(janela.descricaoTCE()->text(), QString(17, QLatin1Char(' ')) + QString::fromUtf16(u"20000053  Consignações – ISS"));
}

// ---- The deduction picker ------------------------------------------------------------------

class ListaDeducaoTest : public TFM9Test {
protected:
    // A three-row deduction list is saved under the file name the deduction picker reads. TIPO "S"
    // is on the row the test treats as synthetic.
    void SetUp() override
    {
        TFM9Test::SetUp();
        DataPacket l = DataPacket::textColumns(
            {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("TIPO")});
        l.append({QStringLiteral("95100000"), QStringLiteral("DEDUÇÕES DA RECEITA"), QStringLiteral("S")});
        l.append({QStringLiteral("95101000"), QStringLiteral("DEDUÇÃO PARA O FUNDEB"), QStringLiteral("N")});
        l.append({QStringLiteral("17240000"), QStringLiteral("TRANSFERÊNCIA FUNDEB"), QStringLiteral("N")});
        l.save(pasta() + QStringLiteral("VUZUD_RECEITAORC_2014.XML"));
    }
};

TEST_F(ListaDeducaoTest, OnlyOkOnASyntheticAccountIsRefused)
{
    TFLista lista(pasta(), prompter);
    // Type "15" fixes the code field to "9" and disables it.
    lista.setTipo(QStringLiteral("15"));
    lista.show();
    EXPECT_EQ(lista.edCodigo()->text(), QStringLiteral("9"));
    EXPECT_FALSE(lista.edCodigo()->isEnabled());
    ASSERT_EQ(lista.modelo()->rowCount(), 3); // "9" alone lists everything
    lista.edDescricao()->setText(QStringLiteral("fundeb"));
    // The search button applies the description filter.
    lista.btnPesquisa()->click();
    ASSERT_EQ(lista.modelo()->rowCount(), 1);
    // With only one row listed, the chosen code is that row's.
    EXPECT_EQ(lista.codigoEscolhido(), QStringLiteral("95101000"));
    lista.edDescricao()->clear();
    lista.btnPesquisa()->click();

    // The synthetic row is painted, and "&OK" on it is refused; the picker stays open.
    relationships::ui::PintorLista pintor(lista);
    // PintorLista paints by row: the synthetic row has its own background and blue selected text,
    // and the row after it has the zebra colour.
    EXPECT_EQ(pintor.fundo(lista.modelo()->index(0, 0), false), tcepe::ui::corWindows(0xA7A653));
    EXPECT_EQ(pintor.texto(lista.modelo()->index(0, 0), true), QColor(Qt::blue));
    EXPECT_EQ(pintor.fundo(lista.modelo()->index(1, 0), false), tcepe::ui::corWindows(0xF7F9F9));
    lista.grade()->selectRow(0);
    // OK on the synthetic row shows a message and keeps the picker open, not accepted.
    lista.btnOK()->click();
    EXPECT_TRUE(lista.isVisible());
    EXPECT_EQ(textos(), std::vector<QString>{QStringLiteral("Conta Sintética não pode ser Relacionada!")});
    // Enter in the grid acts as "&OK".
    QTest::keyClick(lista.grade(), Qt::Key_Return);
    // Enter on the same row is refused the same way.
    EXPECT_TRUE(lista.isVisible());
    // The second refusal adds a second message.
    EXPECT_EQ(prompter.mensagens.size(), 2u);

    // "&Voltar" and Esc always cancel, on a synthetic row too.
    lista.btnVoltar()->click();
    // Voltar hides the picker as rejected, with no message.
    EXPECT_FALSE(lista.isVisible());
    EXPECT_EQ(lista.result(), QDialog::Rejected);
    lista.show();
    lista.grade()->selectRow(0);
    // Esc also rejects, even with the synthetic row selected.
    QTest::keyClick(&lista, Qt::Key_Escape);
    EXPECT_FALSE(lista.isVisible());
    EXPECT_EQ(lista.result(), QDialog::Rejected);
    // Cancelling adds no message.
    EXPECT_EQ(prompter.mensagens.size(), 2u);

    lista.show();
    // The analytic row 95101000 is accepted.
    lista.grade()->selectRow(1);
    lista.btnOK()->click();
    EXPECT_EQ(lista.result(), QDialog::Accepted);
    EXPECT_EQ(lista.codigoEscolhido(), QStringLiteral("95101000"));
}

TEST_F(ListaDeducaoTest, F2OnADeductionRelatesTheChosenAnalyticCode)
{
    TFM9 janela(db.connection(), prompter, pasta(), PaginaTFM9::Deducao);
    // The hook selects the second row, 95101000, the analytic account of the fixed "9" list.
    janela.setExibeLista([](TFLista &l) {
        l.show();
        l.grade()->selectRow(1);
        l.btnOK()->click();
        return l.result();
    });
    janela.show();
    ModeloTabela *m = janela.modelo();
    // F2 acts on the current cell, so row 0's code cell is made current first.
    janela.grade()->setCurrentIndex(m->index(0, m->coluna(QStringLiteral("COD_TCE"))));
    QTest::keyClick(janela.grade(), Qt::Key_F2);
    // Row 0 gets the chosen code in the model.
    EXPECT_EQ(m->valor(0, QStringLiteral("COD_TCE")), db::Value(QStringLiteral("95101000")));
    EXPECT_EQ(janela.descricaoTCE()->text(),
              QString(17, QLatin1Char(' ')) + QStringLiteral("95101000  DEDUÇÃO PARA O FUNDEB"));
}

TEST_F(TFM9Test, AMissingDeductionListIsToldByThePickerWhichOffersNothing)
{
    TFM9 janela(db.connection(), prompter, pasta(), PaginaTFM9::Deducao);
    // It starts true, so the check below shows the hook ran and saw an empty list.
    bool aceito = true;
    janela.setExibeLista([&aceito](TFLista &l) {
        l.show();
        // The picker is shown even without its list, and it lists no row.
        aceito = l.modelo()->rowCount() > 0;
        l.btnOK()->click();
        return l.result();
    });
    janela.show();
    // The code before F2, to compare after the picker closes.
    const QString antes = janela.modelo()->valor(0, QStringLiteral("COD_TCE")).toString();
    // F2 with no deduction list in the folder: the picker tells the user once, and OK on its empty
    // list changes nothing.
    QTest::keyClick(janela.grade(), Qt::Key_F2);
    EXPECT_FALSE(aceito);
    // Exactly one message: on opening there was nothing to save, and the picker warned once.
    ASSERT_EQ(prompter.mensagens.size(), 1u);
    EXPECT_EQ(prompter.mensagens[0].titulo, QStringLiteral("ATENÇÃO"));
    EXPECT_EQ(janela.modelo()->valor(0, QStringLiteral("COD_TCE")).toString(), antes);
    // No pending change is left in the model.
    EXPECT_FALSE(janela.modelo()->temAlteracoes());
}

} // namespace
} // namespace tcepe::testing
