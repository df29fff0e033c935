// The generic look-up: the search, the striped grid sorted by title clicks, and the columns sized
// by the header.
#include "utilities/ui/TfrmCosulta.h"

#include "utilities/Acerto.h"

#include "core/ui/FuncoesJanela.h"
#include "core/ui/MessageBoxPrompter.h"
#include "core/ui/PintorGrade.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tcepe::utilities::ui {

// The connection is kept by reference, so it must outlive the dialog.
TfrmCosulta::TfrmCosulta(db::Connection &conexao, QWidget *parent) : QDialog(parent), conexao_(conexao)
{
    setObjectName(QStringLiteral("frmCosulta"));
    resize(720, 420);

    auto *rotulo = new QLabel(QStringLiteral("Pesquisa:"));
    edPesquisa = new QLineEdit;
    edPesquisa->setObjectName(QStringLiteral("edPesquisa"));
    rotulo->setBuddy(edPesquisa);
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"));
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    // Enter in the search field is connected to Pesquisar directly, so the button needs no default
    // role.
    btnPesquisar->setAutoDefault(false);

    modelo = new ModeloTabela(this);
    grade = new QTableView;
    grade->setObjectName(QStringLiteral("DBGrid1"));
    grade->setModel(modelo);
    grade->setAccessibleName(QStringLiteral("Resultado da consulta"));
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid is read-only and selects whole rows, one at a time.
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setItemDelegate(tcepe::ui::PintorGrade::cadastro(grade));
    grade->verticalHeader()->hide();
    // The header sizes the columns: each fits its contents, the last one fills the rest.
    grade->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grade->horizontalHeader()->setStretchLastSection(true);

    btnOK = new QPushButton(QStringLiteral("&OK"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setAutoDefault(false);
    btnVoltar = new QPushButton(QStringLiteral("&Voltar"));
    btnVoltar->setObjectName(QStringLiteral("btnVoltar"));
    btnVoltar->setAutoDefault(false);

    auto *pesquisa = new QHBoxLayout;
    pesquisa->addWidget(rotulo);
    pesquisa->addWidget(edPesquisa, 1);
    pesquisa->addWidget(btnPesquisar);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnOK);
    botoes->addWidget(btnVoltar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(pesquisa);
    layout->addWidget(grade, 1);
    layout->addLayout(botoes);

    connect(btnPesquisar, &QPushButton::clicked, this, [this] { Pesquisar(); });
    connect(edPesquisa, &QLineEdit::returnPressed, this, [this] { Pesquisar(); });
    // OK and a double click both accept; the caller then reads the chosen row with linhaEscolhida,
    // while Voltar rejects.
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
    connect(grade, &QTableView::doubleClicked, this, &QDialog::accept);
    // A click on a column title sorts the grid by that column through OrdenaGrade, run inside
    // guardado.
    connect(grade->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { tcepe::ui::guardado(this, [this, coluna] { tcepe::ui::OrdenaGrade(grade, coluna); }); });
}

void TfrmCosulta::setFiltro(const QString &filtro, const db::Params &params)
{
    // The filter and its values are only stored here and take effect at the next Pesquisar, so
    // they must be set before the dialog is first shown.
    filtro_ = filtro;
    params_ = params;
}

void TfrmCosulta::Pesquisar()
{
    // The flag is set before the query runs, so a search that fails on the first show is not
    // repeated on a later show.
    pesquisou_ = true;
    tcepe::ui::guardado(this, [this] {
        // montaConsulta joins the base filter and its values with campo_ and the typed text into
        // one query with its bound values.
        const ConsultaMontada c = montaConsulta(filtro_, params_, campo_, edPesquisa->text());
        modelo->abrir(conexao_, c.sql, c.params);
        // The first row becomes current, so OK or Enter without a click picks it.
        if (modelo->rowCount() > 0)
            grade->setCurrentIndex(modelo->index(0, 0));
    });
}

std::optional<db::Row> TfrmCosulta::linhaEscolhida() const
{
    if (!modelo->aberto() || modelo->rowCount() == 0)
        return std::nullopt;
    // With no current index the first row is returned, so a non-empty list always yields a row.
    const int linha = grade->currentIndex().isValid() ? grade->currentIndex().row() : 0;
    return modelo->registro(linha);
}

void TfrmCosulta::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The first show runs the search unless the caller already did, so an explicit Pesquisar
    // before exec is not repeated.
    if (!pesquisou_)
        Pesquisar();
}

} // namespace tcepe::utilities::ui
