// The entity picker: a read-only list of the entities, ordered by number.
#include "relationships/ui/TFrmPesquisaEmpresa.h"

#include "core/ui/ExibeModalComFundo.h"
#include "core/ui/MessageBoxPrompter.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace tcepe::relationships::ui {

TFrmPesquisaEmpresa::TFrmPesquisaEmpresa(db::Connection &conexao, QWidget *parent)
    : QDialog(parent), conexao_(conexao)
{
    setObjectName(QStringLiteral("FrmPesquisaEmpresa"));
    setWindowTitle(QStringLiteral("Pesquisa de Empresas"));
    resize(560, 380);

    modelo_ = new ModeloTabela(this);
    grade_ = new QTableView;
    grade_->setObjectName(QStringLiteral("DBGrid1"));
    grade_->setModel(modelo_);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The list is only for choosing, so no trigger lets a cell open an editor.
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->verticalHeader()->hide();
    grade_->horizontalHeader()->setStretchLastSection(false);

    btnOk_ = new QPushButton(QStringLiteral("&Ok"));
    btnOk_->setObjectName(QStringLiteral("btnOk"));
    btnOk_->setDefault(true);
    btnVoltar_ = new QPushButton(QStringLiteral("&Voltar"));
    btnVoltar_->setObjectName(QStringLiteral("btnVoltar"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnOk_);
    botoes->addWidget(btnVoltar_);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grade_, 1);
    layout->addLayout(botoes);

    // A double click and "&Ok" both accept. The caller then reads the current row through
    // escolhida, so accepting with no current row still yields none.
    connect(btnOk_, &QPushButton::clicked, this, &QDialog::accept);
    // Esc rejects a dialog: "&Voltar" does the same.
    connect(btnVoltar_, &QPushButton::clicked, this, &QDialog::reject);
    connect(grade_, &QTableView::doubleClicked, this, &QDialog::accept);
}

void TFrmPesquisaEmpresa::abrir()
{
    // The columns come in the order EMPRESA, NOME, CODAUDESP, and the widths set below address
    // them by that order as 0, 1 and 2.
    modelo_->abrir(conexao_, QStringLiteral("SELECT EMPRESA, NOME, CODAUDESP FROM TABEMPRESA ORDER BY EMPRESA"));
    modelo_->setOrdenadaPor(QStringLiteral("EMPRESA"));
    modelo_->setTitulo(QStringLiteral("CODAUDESP"), QStringLiteral("SAGRES"));
    grade_->setColumnWidth(0, 70);
    grade_->setColumnWidth(1, 360);
    grade_->setColumnWidth(2, 80);
    // Selecting row 0 gives the grid a current index, so "&Ok" pressed at once returns the first
    // entity. On an empty list nothing is selected and escolhida gives none.
    if (modelo_->rowCount() > 0)
        grade_->selectRow(0);
}

std::optional<db::Row> TFrmPesquisaEmpresa::escolhida() const
{
    const QModelIndex i = grade_->currentIndex();
    if (!modelo_->aberto() || !i.isValid())
        return std::nullopt;
    return modelo_->registro(i.row());
}

void TFrmPesquisaEmpresa::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The list is read only on the first show. A later show keeps the rows already read and the
    // current row.
    if (!modelo_->aberto())
        tcepe::ui::guardado(this, [this] { abrir(); });
}

std::optional<std::pair<int, QString>> escolheEmpresa(db::Connection &conexao, QWidget *pai)
{
    // The window lives on the stack, so its chosen row has to be read after the modal call returns
    // and before this function ends.
    TFrmPesquisaEmpresa janela(conexao, pai);
    if (tcepe::ui::ExibeModalComFundo(janela) != QDialog::Accepted)
        return std::nullopt;
    const std::optional<db::Row> r = janela.escolhida();
    if (!r)
        return std::nullopt;
    // The number is narrowed to int and the name goes through db::texto. CODAUDESP is read by the
    // picker but not returned.
    return std::make_pair(int((*r)[QStringLiteral("EMPRESA")].intOr()), db::texto((*r)[QStringLiteral("NOME")]));
}

} // namespace tcepe::relationships::ui
