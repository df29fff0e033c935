// The suppliers' adjustment window: filters, the grid with its reference drop-down, "Alterar
// Todas" over the listed rows, save and back.
#include "utilities/ui/TfrmAcertaFornecedorPI.h"

#include "utilities/AjusteEnvio.h"
#include "utilities/Referencias.h"
#include "utilities/ui/DelegadoAjuste.h"

#include "core/Session.h"
#include "core/ui/MessageBoxPrompter.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tcepe::utilities::ui {

namespace {
// The title of this window's warnings.
const QString kAtencao = QStringLiteral("Atenção");
}

// The constructor only builds and wires the widgets. The first query runs on the first show.
TfrmAcertaFornecedorPI::TfrmAcertaFornecedorPI(Tdm &dm, QWidget *parent) : QDialog(parent), dm_(dm)
{
    setObjectName(QStringLiteral("frmAcertaFornecedorPI"));
    setWindowTitle(QStringLiteral("Acerta de Forncedores para o  SAGRES"));
    resize(900, 600);

    lbTitulo = new QLabel(QStringLiteral("Relação de Fornecedores e suas Referências de Envio para o SAGRES"));
    lbTitulo->setObjectName(QStringLiteral("lbTitulo"));
    QFont negrito = lbTitulo->font();
    negrito.setBold(true);
    lbTitulo->setFont(negrito);

    auto *rotuloNome = new QLabel(QStringLiteral(" Nome do Fornecedor "));
    edNome = new QLineEdit;
    edNome->setObjectName(QStringLiteral("edNome"));
    rotuloNome->setBuddy(edNome);
    auto *rotuloCPF = new QLabel(QStringLiteral(" CPF/CNPJ (só os números) "));
    edCPFCNPJ = new QLineEdit;
    edCPFCNPJ->setObjectName(QStringLiteral("edCPFCNPJ"));
    rotuloCPF->setBuddy(edCPFCNPJ);
    btnFiltrar = new QPushButton(QStringLiteral("Filtrar"));
    btnFiltrar->setObjectName(QStringLiteral("btnFiltrar"));
    // With autoDefault off, Enter in the filter fields does not press a button; it reaches Filtrar
    // through returnPressed.
    btnFiltrar->setAutoDefault(false);

    modelo = new ModeloTabela(this);
    grade = new QTableView;
    grade->setObjectName(QStringLiteral("DBGrid1"));
    grade->setAccessibleName(QStringLiteral("Fornecedores e suas referências"));
    grade->setModel(modelo);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    // Any key starts an edit, so typing on a cell opens the reference editor directly.
    grade->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                           | QAbstractItemView::AnyKeyPressed);
    grade->verticalHeader()->hide();
    grade->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grade->horizontalHeader()->setStretchLastSection(true);
    // The year's references are read once and feed both the grid's drop-down and cbReferencia, so
    // both offer the same list.
    const QStringList referencias = referenciasDoAno(dm_.exercicio());
    // Column 0 is the one the delegate treats as the reference column. The delegate is parented to
    // the grid, so it lives as long as the grid.
    grade->setItemDelegate(new DelegadoAjuste(0, referencias, grade));

    auto *rotuloRef = new QLabel(QStringLiteral("Selecione a Referência que Deseja Importar no SAGRES"));
    cbReferencia = new QComboBox;
    cbReferencia->setObjectName(QStringLiteral("cbReferencia"));
    cbReferencia->addItems(referencias);
    // Nothing is preselected, so "Alterar Todas" warns until a reference is chosen.
    cbReferencia->setCurrentIndex(-1);
    rotuloRef->setBuddy(cbReferencia);
    btnAlterarTodas = new QPushButton(QStringLiteral("Alterar Todas"));
    btnAlterarTodas->setObjectName(QStringLiteral("btnAlterarTodas"));
    btnAlterarTodas->setAutoDefault(false);
    lbDica = new QLabel(tcepe::ui::textoDaMensagem(
        QStringLiteral("Altere a Coluna Data de Acordo com a Refêrencia que\rDeseja que o Fornecedor seja Exportada para o SAGRES.")));
    lbDica->setObjectName(QStringLiteral("lbDica"));

    btnSalvar = new QPushButton(QStringLiteral("&Salvar"));
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnSalvar->setAutoDefault(false);
    btnVoltar = new QPushButton(QStringLiteral("&Voltar"));
    btnVoltar->setObjectName(QStringLiteral("btnVoltar"));
    btnVoltar->setAutoDefault(false);

    auto *filtros = new QGridLayout;
    filtros->addWidget(rotuloNome, 0, 0);
    filtros->addWidget(rotuloCPF, 0, 1);
    filtros->addWidget(edNome, 1, 0);
    filtros->addWidget(edCPFCNPJ, 1, 1);
    filtros->addWidget(btnFiltrar, 1, 2);
    // The name field gets three parts of the width and the CPF/CNPJ field one part.
    filtros->setColumnStretch(0, 3);
    filtros->setColumnStretch(1, 1);
    auto *referencia = new QHBoxLayout;
    referencia->addWidget(rotuloRef);
    referencia->addWidget(cbReferencia);
    referencia->addWidget(btnAlterarTodas);
    referencia->addWidget(lbDica, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnVoltar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbTitulo);
    layout->addLayout(filtros);
    layout->addWidget(grade, 1);
    layout->addLayout(referencia);
    layout->addLayout(botoes);

    // Filtrar is reached from the button and from Enter in either filter field.
    tcepe::ui::conectaGuardado(btnFiltrar, &QPushButton::clicked, this, [this] { Filtrar(); });
    tcepe::ui::conectaGuardado(edNome, &QLineEdit::returnPressed, this, [this] { Filtrar(); });
    tcepe::ui::conectaGuardado(edCPFCNPJ, &QLineEdit::returnPressed, this, [this] { Filtrar(); });
    tcepe::ui::conectaGuardado(btnAlterarTodas, &QPushButton::clicked, this, [this] { AlterarTodas(); });
    tcepe::ui::conectaGuardado(btnSalvar, &QPushButton::clicked, this, [this] { Salvar(); });
    tcepe::ui::conectaGuardado(btnVoltar, &QPushButton::clicked, this, [this] { Voltar(); });
}

// Each call reopens the model with the given query, sorts it by REF and prepares it with
// preparaFornecedores.
void TfrmAcertaFornecedorPI::abre(const QString &sql, const db::Params &params)
{
    modelo->abrir(dm_.Conexao(), sql, params);
    modelo->setOrdenadaPor(QStringLiteral("REF"));
    preparaFornecedores(*modelo);
}

void TfrmAcertaFornecedorPI::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The rows load only on the first show; later shows keep the rows already loaded.
    if (mostrada_)
        return;
    mostrada_ = true;
    tcepe::ui::guardado(this, [this] {
        const ConsultaLista c = consultaFornecedores();
        abre(c.sql, c.params);
    });
}

void TfrmAcertaFornecedorPI::Filtrar()
{
    // The typed name and CPF/CNPJ are passed as typed, and the query is built from them.
    const ConsultaLista c = consultaFornecedoresFiltrados(edNome->text(), edCPFCNPJ->text());
    abre(c.sql, c.params);
}

void TfrmAcertaFornecedorPI::AlterarTodas()
{
    // With no item selected, currentText is empty, and so is a blank-only choice after trimming.
    const QString referencia = cbReferencia->currentText().trimmed();
    if (referencia.isEmpty()) {
        dm_.prompter().warning(kAtencao, QStringLiteral("Referência Inválida!"));
        cbReferencia->setFocus();
        return;
    }
    // The REF column of the rows in the model is set to the reference. The changes stay pending
    // until "&Salvar".
    if (modelo->aberto())
        alteraTodas(*modelo, QStringLiteral("REF"), referencia);
}

void TfrmAcertaFornecedorPI::Salvar()
{
    // The shared save first posts any edit still open in the grid, then applies the pending
    // changes.
    salvaAjuste(dm_, *modelo, *grade, *btnSalvar);
}

void TfrmAcertaFornecedorPI::Voltar()
{
    // The shared back discards unsaved changes and then closes the dialog.
    voltaAjuste(*modelo, *this);
}

} // namespace tcepe::utilities::ui
