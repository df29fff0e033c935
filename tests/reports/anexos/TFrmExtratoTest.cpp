// The bank statement's window on a minimal installation, offscreen: opened by the menu's name
// with its dates, labelled inputs, the account/bank choice, missing dates refused, the statement
// previewed with and without a new page per account, the account lookup opened for an unknown
// account (search, choice, remembered), the bank question and the bank list.
#include "reports/anexos/ui/TFrmExtrato.h"
#include "reports/anexos/ui/TFrmExtratoPesquisas.h"

#include "support/InstalacaoMinima.h"
#include "support/RecordingPrompter.h"

#include "core/ModeloTabela.h"
#include "core/Session.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>

namespace {

using namespace tcepe::reports;

// Seeds banks 001 and 104 and accounts 100 (bank 001) and 300 (bank 104), each with one March
// movement. The dialog is opened through the factory registered under "TFrmextrato" with a March
// context, and generated reports are captured.
class JanelaExtrato : public ::testing::Test {
protected:
    void SetUp() override
    {
        tcepe::testing::criaInstalacaoMinima(pasta_.path());
        {
            tcepe::db::Connection c = tcepe::db::Connection::open(pasta_.filePath(QStringLiteral("ARQ2024/ORVA2024.FDB")));
            for (const char *s : {
                     "INSERT INTO BANCOS (BANCO, NOME) VALUES ('001', 'BANCO DO BRASIL')",
                     "INSERT INTO BANCOS (BANCO, NOME) VALUES ('104', 'CAIXA ECONOMICA')",
                     "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, BALCO, RECUR, TIPO) VALUES ('100', '001', '1234', '311201', 'PROPRIOS', 'FO')",
                     "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, BALCO, RECUR, TIPO) VALUES ('300', '104', '0999', '311201', 'CONVENIO', 'EF')",
                     "INSERT INTO ORDCAI (REG, CONTA, DTLAN, DEBIT, CREDI, NOME) VALUES (1, '100', '2024-03-05', 0, 500, 'RECEITA')",
                     "INSERT INTO ORDCAI (REG, CONTA, DTLAN, DEBIT, CREDI, NOME) VALUES (2, '300', '2024-03-06', 20, 0, 'TARIFA')"})
                c.execute(QString::fromLatin1(s));
            c.close();
        }
        dm_ = std::make_unique<tcepe::Tdm>(tcepe::config::Configuracao(pasta_.path(), QProcessEnvironment()), prompter_);
        dm_->abrir();
        // The dialog is found by the menu's name; a missing factory stops SetUp.
        const ui::FabricaDialogoAnexo *fabrica = ui::dialogoAnexo(QStringLiteral("TFrmextrato"));
        ASSERT_NE(fabrica, nullptr);
        ui::ContextoAnexo contexto;
        contexto.periodo = periodoDoMes(3, 2024);
        // The factory's dialog is owned as a QDialog and reached through a cast to its concrete
        // class.
        dialogo_ = (*fabrica)(*dm_, contexto, [this](PageModel m, QWidget *) { paginas_.push_back(std::move(m)); }, nullptr);
        janela_ = qobject_cast<ui::TFrmextrato *>(dialogo_.get());
        ASSERT_NE(janela_, nullptr);
        janela_->show();
    }
    void TearDown() override
    {
        // The dialog goes before the session it uses.
        dialogo_.reset();
        dm_.reset();
    }

    QTemporaryDir pasta_;
    tcepe::testing::RecordingPrompter prompter_;
    std::unique_ptr<tcepe::Tdm> dm_;
    std::unique_ptr<QDialog> dialogo_;
    ui::TFrmextrato *janela_ = nullptr;
    std::vector<PageModel> paginas_;
};

TEST_F(JanelaExtrato, OpensWithTheMenuDatesAndLabelledInputs)
{
    // The dates come from the context's period. The defaults are account mode and the "Cheque"
    // order.
    EXPECT_EQ(janela_->DataInicial->text(), QStringLiteral("01/03/2024"));
    EXPECT_EQ(janela_->DataFinal->text(), QStringLiteral("31/03/2024"));
    EXPECT_TRUE(janela_->checkconta->isChecked());
    EXPECT_EQ(janela_->chordem->currentText(), QStringLiteral("Cheque"));
    // Every edit and the order have a label whose buddy they are.
    QStringList rotulados;
    for (QLabel *l : janela_->findChildren<QLabel *>())
        if (l->buddy())
            rotulados << l->buddy()->objectName();
    for (const char *nome : {"DataInicial", "DataFinal", "chordem", "editconta", "editbanco"})
        EXPECT_TRUE(rotulados.contains(QString::fromLatin1(nome))) << nome;
    EXPECT_EQ(janela_->BitBtn1->text(), QStringLiteral("&Imprimir"));
    EXPECT_EQ(janela_->btnCancelar->text(), QStringLiteral("Fechar"));

    // The account/bank choice enables one edit and its lookup.
    EXPECT_TRUE(janela_->editconta->isEnabled());
    EXPECT_FALSE(janela_->editbanco->isEnabled());
    janela_->checkbanco->setChecked(true);
    EXPECT_FALSE(janela_->editconta->isEnabled());
    EXPECT_FALSE(janela_->btnconsulta->isEnabled());
    EXPECT_TRUE(janela_->editbanco->isEnabled());
    EXPECT_TRUE(janela_->btnconsultabancos->isEnabled());
}

TEST_F(JanelaExtrato, MissingDatesAndAnEmptyPeriodAreTold)
{
    // Both an empty start and the bare mask "  /  /    " count as no start date. June has no
    // movement, so the period is refused as empty.
    const struct {
        const char *inicio;
        const char *fim;
        const char *mensagem;
    } casos[] = {{"", "31/03/2024", "Entre com a data inicial"},
                 {"  /  /    ", "31/03/2024", "Entre com a data inicial"},
                 {"01/03/2024", "", "Entre com a data final"},
                 {"01/06/2024", "30/06/2024", "Não existe movimentação no periodo especificado!"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensagem);
        // Cleared so each case must produce exactly one message.
        prompter_.mensagens.clear();
        janela_->DataInicial->setText(QString::fromLatin1(c.inicio));
        janela_->DataFinal->setText(QString::fromLatin1(c.fim));
        janela_->BitBtn1->click();
        ASSERT_EQ(prompter_.mensagens.size(), 1u);
        EXPECT_EQ(prompter_.mensagens[0].texto, QString::fromUtf8(c.mensagem));
    }
    EXPECT_TRUE(paginas_.empty());
}

TEST_F(JanelaExtrato, PrintsEveryAccountOnePageOrOnePerAccount)
{
    // The first run puts both accounts on one page. With chpage set, the second run gives each
    // account its own page: 2 pages.
    janela_->BitBtn1->click();
    janela_->chpage->setChecked(true);
    janela_->BitBtn1->click();
    ASSERT_EQ(paginas_.size(), 2u) << (prompter_.mensagens.empty() ? std::string() : prompter_.mensagens[0].texto.toStdString());
    EXPECT_EQ(paginas_[0].pages.size(), 1u);
    EXPECT_EQ(paginas_[1].pages.size(), 2u);
    const QString t = toText(paginas_[0]);
    for (const char *s : {"EXTRATO DE CONTAS CORRENTES", "Periodo de 01/03/2024 ate 31/03/2024", "Conta: 100", "Conta: 300",
                          "Saldo Atual . . .", "Total Geral . ."})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();

    // One bank only: the account typed is ignored.
    janela_->editconta->setText(QStringLiteral("100"));
    janela_->checkbanco->setChecked(true);
    janela_->editbanco->setText(QStringLiteral("104"));
    janela_->BitBtn1->click();
    ASSERT_EQ(paginas_.size(), 3u);
    const QString banco = toText(paginas_[2]);
    EXPECT_TRUE(banco.contains(QStringLiteral("Conta: 300")));
    EXPECT_FALSE(banco.contains(QStringLiteral("Conta: 100")));
}

TEST_F(JanelaExtrato, AnUnknownAccountOpensTheLookupWhichSearchesAndRemembers)
{
    int abertas = 0;
    QStringList encontradas;
    // The hook replaces running the lookup modally. It receives the dialog, and its return value
    // tells whether a choice was accepted.
    janela_->setAbrePesquisa([&](QDialog &d) {
        ++abertas;
        auto *p = qobject_cast<ui::TFrmpesqconta *>(&d);
        EXPECT_NE(p, nullptr);
        if (!p)
            return false;
        p->show(); // lists every account, on the remembered one
        // No filter yet: both accounts are listed.
        EXPECT_EQ(p->modelo->rowCount(), 2);
        if (abertas == 2) {
            EXPECT_EQ(p->contaAtual(), QStringLiteral("300"));
        }
        // Searching the resource for "conv" leaves only account 300 (CONVENIO); row 0 is then
        // chosen and confirmed.
        p->edRecurso->setText(QStringLiteral("conv"));
        p->btnProcurar->click();
        encontradas.clear();
        for (int i = 0; i < p->modelo->rowCount(); ++i)
            encontradas << p->modelo->valor(i, QStringLiteral("CONTA")).toString();
        p->grade->selectRow(0);
        p->btnOk->click();
        return p->result() == QDialog::Accepted;
    });
    janela_->editconta->setText(QStringLiteral("100"));
    emit janela_->editconta->editingFinished();
    EXPECT_EQ(abertas, 0); // a known account opens nothing

    // A code matching no account opens the lookup. The chosen 300 replaces the text and is
    // remembered across dialogs.
    janela_->editconta->setText(QStringLiteral("999' OR '1'='1"));
    emit janela_->editconta->editingFinished();
    EXPECT_EQ(abertas, 1);
    EXPECT_EQ(encontradas, QStringList{QStringLiteral("300")});
    EXPECT_EQ(janela_->editconta->text(), QStringLiteral("300"));
    EXPECT_EQ(ui::TFrmpesqconta::lembrada(), QStringLiteral("300"));

    janela_->btnconsulta->click(); // positioned on the remembered account
    EXPECT_EQ(abertas, 2);
}

TEST_F(JanelaExtrato, AnUnknownBankAsksAndTheBankListFillsTheEdit)
{
    janela_->checkbanco->setChecked(true);
    int listas = 0;
    janela_->setAbrePesquisa([&](QDialog &d) {
        ++listas;
        auto *b = qobject_cast<ui::TFRMBancos *>(&d);
        EXPECT_NE(b, nullptr);
        if (!b)
            return false;
        b->show();
        // Both banks are listed. Row 1 is 104, and returning true counts as accepted without
        // pressing OK.
        EXPECT_EQ(b->modelo->rowCount(), 2);
        b->grade->selectRow(1);
        return true;
    });
    // The queued answer "no" to the register question keeps the bank list closed.
    prompter_.respostas = {false};
    janela_->editbanco->setText(QStringLiteral("777"));
    emit janela_->editbanco->editingFinished();
    ASSERT_EQ(prompter_.mensagens.size(), 1u);
    EXPECT_EQ(prompter_.mensagens[0].titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(prompter_.mensagens[0].texto, QStringLiteral("Banco não cadastrado! Deseja cadastrar?"));
    EXPECT_EQ(listas, 0);

    // Answering yes opens the list, and the chosen bank fills the edit.
    prompter_.respostas = {true};
    emit janela_->editbanco->editingFinished();
    EXPECT_EQ(listas, 1);
    EXPECT_EQ(janela_->editbanco->text(), QStringLiteral("104"));

    // Cancelling the list empties the edit.
    janela_->setAbrePesquisa([](QDialog &) { return false; });
    janela_->btnconsultabancos->click();
    EXPECT_EQ(janela_->editbanco->text(), QString());
}

} // namespace
