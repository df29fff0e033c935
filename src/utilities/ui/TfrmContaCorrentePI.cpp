// The bank accounts' adjustment window: the entity drop-down, the grid with its date column,
// "Alterar Todas" over the listed accounts, save and back.
#include "utilities/ui/TfrmContaCorrentePI.h"

#include "utilities/AjusteEnvio.h"
#include "utilities/ui/DelegadoAjuste.h"

#include "core/Session.h"
#include "core/ui/Combos.h"
#include "core/ui/MessageBoxPrompter.h"

#include <QApplication>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tcepe::utilities::ui {

namespace {
const QString kAtencao = QStringLiteral("Atenção");
}

// Used only as the caption of the invalid-date warning in AlterarTodas; Aplicar passes its own
// upper-case caption instead.
TfrmContaCorrentePI::TfrmContaCorrentePI(Tdm &dm, QWidget *parent) : QDialog(parent), dm_(dm)
{
    setObjectName(QStringLiteral("frmContaCorrentePI"));
    setWindowTitle(QStringLiteral("Acerta Conta Corrente para Exportar para o  SAGRES"));
    resize(1000, 600);

    lbTitulo = new QLabel(QStringLiteral("   Relação de Contas Corrente"));
    lbTitulo->setObjectName(QStringLiteral("lbTitulo"));
    QFont negrito = lbTitulo->font();
    negrito.setBold(true);
    lbTitulo->setFont(negrito);

    auto *rotuloEntidade = new QLabel(QStringLiteral(" Selecione a Entidade "));
    cbEntidade = new tcepe::ui::ComboEntidade;
    cbEntidade->setObjectName(QStringLiteral("cbEntidade"));
    rotuloEntidade->setBuddy(cbEntidade);
    btnAplicar = new QPushButton(QStringLiteral("Aplicar"));
    btnAplicar->setObjectName(QStringLiteral("btnAplicar"));
    // With auto-default off on every button, pressing Enter while typing in the date field or
    // editing a cell does not click a button by accident.
    btnAplicar->setAutoDefault(false);

    modelo = new ModeloTabela(this);
    grade = new QTableView;
    grade->setObjectName(QStringLiteral("DBGrid1"));
    grade->setAccessibleName(QStringLiteral("Contas correntes e suas datas de envio"));
    grade->setModel(modelo);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing starts on a double click, F2 or any key typed over a cell, so a date can be
    // overwritten in place without opening the editor first.
    grade->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                           | QAbstractItemView::AnyKeyPressed);
    grade->verticalHeader()->hide();
    grade->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grade->horizontalHeader()->setStretchLastSection(true);
    // Each cell of the grid is drawn and edited through DelegadoAjuste, built here with 0 and an
    // empty list.
    grade->setItemDelegate(new DelegadoAjuste(0, {}, grade));

    auto *rotuloData = new QLabel(QStringLiteral("Selecione a Referência que Deseja Importar no SAGRES"));
    edData = new QLineEdit;
    edData->setObjectName(QStringLiteral("edData"));
    // The mask only fixes the shape of the text; an incomplete or impossible date still reaches
    // AlterarTodas and is rejected there by parsing.
    edData->setInputMask(QStringLiteral("99/99/9999;_"));
    rotuloData->setBuddy(edData);
    btnAlterarTodas = new QPushButton(QStringLiteral("Alterar Todas"));
    btnAlterarTodas->setObjectName(QStringLiteral("btnAlterarTodas"));
    btnAlterarTodas->setAutoDefault(false);
    lbDica = new QLabel(tcepe::ui::textoDaMensagem(
        QStringLiteral("Altere a Coluna Data de Acordo com a Refêrencia que\rDeseja que Conta seja Exportada para o SAGRES.")));
    lbDica->setObjectName(QStringLiteral("lbDica"));

    btnSalvar = new QPushButton(QStringLiteral("&Salvar"));
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnSalvar->setAutoDefault(false);
    btnVoltar = new QPushButton(QStringLiteral("&Voltar"));
    btnVoltar->setObjectName(QStringLiteral("btnVoltar"));
    btnVoltar->setAutoDefault(false);

    auto *entidade = new QHBoxLayout;
    entidade->addWidget(rotuloEntidade);
    entidade->addWidget(cbEntidade, 1);
    entidade->addWidget(btnAplicar);
    auto *linhaData = new QHBoxLayout;
    linhaData->addWidget(rotuloData);
    linhaData->addWidget(edData);
    linhaData->addWidget(btnAlterarTodas);
    linhaData->addWidget(lbDica, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnVoltar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbTitulo);
    layout->addLayout(entidade);
    layout->addWidget(grade, 1);
    layout->addLayout(linhaData);
    layout->addLayout(botoes);

    // All four buttons are wired the same way, each click calling its handler through
    // conectaGuardado rather than a plain connect.
    tcepe::ui::conectaGuardado(btnAplicar, &QPushButton::clicked, this, [this] { Aplicar(); });
    tcepe::ui::conectaGuardado(btnAlterarTodas, &QPushButton::clicked, this, [this] { AlterarTodas(); });
    tcepe::ui::conectaGuardado(btnSalvar, &QPushButton::clicked, this, [this] { Salvar(); });
    tcepe::ui::conectaGuardado(btnVoltar, &QPushButton::clicked, this, [this] { Voltar(); });
}

// With no entity the query is built unrestricted; the model is opened on the session's connection
// and ordered by CONTA, and only then is preparaContas run on the loaded rows.
void TfrmContaCorrentePI::abre(std::optional<int> empresa)
{
    const ConsultaLista c = consultaContas(empresa);
    modelo->abrir(dm_.Conexao(), c.sql, c.params);
    modelo->setOrdenadaPor(QStringLiteral("CONTA"));
    preparaContas(*modelo);
}

void TfrmContaCorrentePI::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The entity list and the accounts are loaded on the first show only; showing the dialog again
    // keeps the grid and any unsaved edits as they were.
    if (mostrada_)
        return;
    mostrada_ = true;
    tcepe::ui::guardado(this, [this] {
        // The combo is filled from the database, its first entry is selected, and the accounts are
        // opened for all entities.
        cbEntidade->carregar(dm_.Conexao(), true);
        cbEntidade->setCurrentIndex(0);
        abre(std::nullopt);
    });
}

void TfrmContaCorrentePI::Aplicar()
{
    const std::optional<int> empresa = cbEntidade->empresa();
    // An empty entity leaves the grid as it was and puts the focus back on the combo.
    if (!empresa) {
        dm_.prompter().information(QStringLiteral("ATENÇÃO"), QStringLiteral("Selecione uma Entidade ..."));
        cbEntidade->setFocus();
        return;
    }
    abre(empresa);
}

void TfrmContaCorrentePI::AlterarTodas()
{
    // The text must parse as day/month/year: "15/05/2024" gives a valid date, while "31/02/2024"
    // or a partly typed mask does not and only warns.
    const QDate dia = QDate::fromString(edData->text(), QStringLiteral("dd/MM/yyyy"));
    if (!dia.isValid()) {
        dm_.prompter().warning(kAtencao, QStringLiteral("Data Inválida!"));
        edData->setFocus();
        return;
    }
    // When the model is not open, a valid date is accepted but nothing is changed; otherwise
    // DT_INSERIR of every listed account gets the date.
    if (modelo->aberto())
        alteraTodas(*modelo, QStringLiteral("DT_INSERIR"), dia);
}

void TfrmContaCorrentePI::Salvar()
{
    // Saving goes through salvaAjuste with the session, the model, the grid and the save button.
    salvaAjuste(dm_, *modelo, *grade, *btnSalvar);
}

void TfrmContaCorrentePI::Voltar()
{
    // Going back goes through voltaAjuste with the model and this dialog.
    voltaAjuste(*modelo, *this);
}

} // namespace tcepe::utilities::ui
