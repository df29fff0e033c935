// The court code-list picker: the kind's list loaded (the built-in copy written where no file
// is), filtered in memory by the search fields.
#include "relationships/ui/TFLista.h"

#include "core/ui/MessageBoxPrompter.h"
#include "relationships/ListasCodigos.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace tcepe::relationships::ui {

namespace {
const QString kDeducao = QStringLiteral("15");
}

// pasta_ must end with its separator, because carregaLista appends the file name to it. prompter_
// is kept by reference and must outlive the dialog.
TFLista::TFLista(QString pasta, Prompter &prompter, QWidget *parent)
    : QDialog(parent), pasta_(std::move(pasta)), prompter_(prompter)
{
    setObjectName(QStringLiteral("FLista"));
    setWindowTitle(QStringLiteral("LISTA"));
    resize(640, 460);

    titulo_ = new QLabel;
    titulo_->setObjectName(QStringLiteral("pnlTitulo"));
    QFont negrito = titulo_->font();
    negrito.setBold(true);
    titulo_->setFont(negrito);

    edCodigo_ = new QLineEdit;
    edCodigo_->setObjectName(QStringLiteral("edCodigo"));
    edDescricao_ = new QLineEdit;
    edDescricao_->setObjectName(QStringLiteral("edDescricao"));
    btnPesquisa_ = new QPushButton(QStringLiteral("Pesquisa"));
    btnPesquisa_->setObjectName(QStringLiteral("btnPesquisa"));
    // No button is auto-default, so Enter reaches the event filter. The filter searches when Enter
    // is pressed in an edit and confirms when it is pressed in the grid.
    btnPesquisa_->setAutoDefault(false);
    auto *lblCodigo = new QLabel(QStringLiteral("Código:"));
    lblCodigo->setBuddy(edCodigo_);
    auto *lblDescricao = new QLabel(QStringLiteral("Descrição:"));
    lblDescricao->setBuddy(edDescricao_);
    auto *busca = new QHBoxLayout;
    busca->addWidget(lblCodigo);
    busca->addWidget(edCodigo_);
    busca->addWidget(lblDescricao);
    busca->addWidget(edDescricao_, 1);
    busca->addWidget(btnPesquisa_);

    modelo_ = new ModeloTabela(this);
    grade_ = new QTableView;
    grade_->setObjectName(QStringLiteral("DBGrid1"));
    grade_->setModel(modelo_);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->verticalHeader()->hide();
    grade_->horizontalHeader()->setStretchLastSection(true);
    // The painter keeps a reference to this dialog to ask which rows are synthetic, and has the
    // dialog as its parent.
    grade_->setItemDelegate(new PintorLista(*this));
    grade_->setAccessibleName(QStringLiteral("Lista"));

    status_ = new QLabel;
    status_->setObjectName(QStringLiteral("StatusBar1"));

    btnOK_ = new QPushButton(QStringLiteral("&OK"));
    btnOK_->setObjectName(QStringLiteral("btnOK"));
    btnOK_->setAutoDefault(false);
    btnVoltar_ = new QPushButton(QStringLiteral("&Voltar"));
    btnVoltar_->setObjectName(QStringLiteral("btnVoltar"));
    btnVoltar_->setAutoDefault(false);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnOK_);
    botoes->addWidget(btnVoltar_);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titulo_);
    layout->addLayout(busca);
    layout->addWidget(grade_, 1);
    layout->addLayout(botoes);
    layout->addWidget(status_);

    connect(btnPesquisa_, &QPushButton::clicked, this, [this] { tcepe::ui::guardado(this, [this] { pesquisa(); }); });
    // The code edit searches on each keystroke; the description edit searches only on Enter or the
    // button.
    connect(edCodigo_, &QLineEdit::textEdited, this, [this] { tcepe::ui::guardado(this, [this] { pesquisa(); }); });
    connect(btnOK_, &QPushButton::clicked, this, &TFLista::confirma);
    // "&Voltar" and Esc always cancel, whatever row is current.
    connect(btnVoltar_, &QPushButton::clicked, this, &QDialog::reject);
    connect(grade_, &QTableView::doubleClicked, this, &TFLista::confirma);
    edCodigo_->installEventFilter(this);
    edDescricao_->installEventFilter(this);
    grade_->installEventFilter(this);
}

// Clearing pesquisado_ makes the next search reload the list for the new kind. For deductions the
// code is preset to "9" and locked, which filtraLista treats as showing all rows.
void TFLista::setTipo(const QString &tipo)
{
    tipo_ = tipo;
    pesquisado_ = false;
    // The deduction list: only the court's deduction codes, which start with "9".
    const bool deducao = tipo == kDeducao;
    if (deducao)
        edCodigo_->setText(QStringLiteral("9"));
    edCodigo_->setEnabled(!deducao);
}

void TFLista::pesquisa()
{
    // Loaded once per picker: a missing deduction list is told once, not at every keystroke.
    if (!pesquisado_) {
        // This may leave lista_ empty, for example when kind "15" has no file; the grid then shows
        // no rows, and later searches do not retry the load.
        lista_ = carregaLista(pasta_, tipo_, prompter_);
        pesquisado_ = true;
    }
    QStringList colunas{QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")};
    // TIPO is carried only when the loaded file has it; the built-in lists have just CODIGO and
    // DESCRICAO.
    if (lista_ && lista_->fieldIndex(QStringLiteral("TIPO")) >= 0)
        colunas << QStringLiteral("TIPO");
    auto nomes = std::make_shared<const db::Columns>(colunas);
    db::Rows linhas;
    if (lista_) {
        for (int i : filtraLista(*lista_, edCodigo_->text(), edDescricao_->text())) {
            std::vector<db::Value> v;
            for (const QString &c : colunas)
                v.emplace_back(lista_->text(i, c));
            linhas.emplace_back(nomes, std::move(v));
        }
    }
    modelo_->carregar(colunas, linhas);
    modelo_->setTitulo(QStringLiteral("CODIGO"), QStringLiteral(" Código"));
    modelo_->setTitulo(QStringLiteral("DESCRICAO"), QStringLiteral(" Descrição"));
    // TIPO is hidden but kept in the model, where linhaSintetica reads it.
    if (colunas.size() > 2)
        grade_->setColumnHidden(2, true);
    grade_->setColumnWidth(0, 120);
    // The first row is selected so that OK or Enter has a current row to confirm.
    if (modelo_->rowCount() > 0)
        grade_->selectRow(0);
}

// Returns nothing when no row is current, for example after a search that matched nothing.
std::optional<QString> TFLista::codigoEscolhido() const
{
    const QModelIndex i = grade_->currentIndex();
    if (!i.isValid() || i.row() >= modelo_->rowCount())
        return std::nullopt;
    return modelo_->valor(i.row(), QStringLiteral("CODIGO")).toString();
}

bool TFLista::linhaSintetica(int linha) const
{
    // True only in a deduction list whose data has TIPO, for an in-range row whose TIPO is exactly
    // "S".
    return tipo_ == kDeducao && modelo_->coluna(QStringLiteral("TIPO")) >= 0 && linha >= 0
           && linha < modelo_->rowCount() && modelo_->valor(linha, QStringLiteral("TIPO")).toString() == u"S";
}

void TFLista::confirma()
{
    // Only choosing a synthetic account is refused; an empty list closes without a result.
    if (modelo_->rowCount() == 0) {
        reject();
        return;
    }
    // A synthetic row keeps the dialog open after the message, so the user can choose another row.
    if (linhaSintetica(grade_->currentIndex().row())) {
        prompter_.information(QStringLiteral("TCE-PE"), QStringLiteral("Conta Sintética não pode ser Relacionada!"));
        return;
    }
    accept();
}

void TFLista::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // On the first show with no search run yet, the list is loaded and filtered. Focus then goes
    // to the grid, so Enter confirms.
    if (!pesquisado_)
        tcepe::ui::guardado(this, [this] { pesquisa(); });
    grade_->setFocus();
}

bool TFLista::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
        if (objeto == grade_ && enter) {
            confirma();
            return true;
        }
        if (objeto == edCodigo_ || objeto == edDescricao_) {
            if (enter) {
                tcepe::ui::guardado(this, [this] { pesquisa(); });
                return true;
            }
            // The Down arrow moves from either edit into the grid; every other key goes on to
            // QDialog.
            if (tecla == Qt::Key_Down) {
                grade_->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

int exibeListaModal(TFLista &lista)
{
    // Returns exec's result: accepted after confirma, rejected after Voltar, Esc or an empty list.
    return lista.exec();
}

PintorLista::PintorLista(const TFLista &lista)
    : PintorGrade(tcepe::ui::corWindows(0xC5DADA), tcepe::ui::corWindows(0xF7F9F9), tcepe::ui::corWindows(0x6CB6FF),
                  const_cast<TFLista *>(&lista)),
      lista_(lista)
{
}

QColor PintorLista::fundo(const QModelIndex &index, bool destacado) const
{
    // An unselected synthetic row gets its own colour instead of the stripe. When selected, it
    // keeps the usual highlight and is marked by blue text.
    if (!destacado && lista_.linhaSintetica(index.row()))
        return tcepe::ui::corWindows(0xA7A653);
    return PintorGrade::fundo(index, destacado);
}

QColor PintorLista::texto(const QModelIndex &index, bool destacado) const
{
    // Every other cell is drawn with black text, selected or not.
    return destacado && lista_.linhaSintetica(index.row()) ? QColor(Qt::blue) : QColor(Qt::black);
}

} // namespace tcepe::relationships::ui
