// The generic code picker.
#include "PesquisaCodigo.h"

#include "core/ui/FuncoesJanela.h"
#include "core/ui/MessageBoxPrompter.h"
#include "core/ui/PintorGrade.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStatusBar>
#include <QVBoxLayout>

namespace tcepe::ui {

PesquisaCodigo::PesquisaCodigo(db::Connection &conexao, const QString &titulo, const QStringList &opcoes, int padrao,
                               QWidget *parent)
    : QDialog(parent), conexao_(conexao)
{
    setWindowTitle(titulo);
    // The model belongs to the dialog and is reused by every search.
    modelo_ = new ModeloTabela(this);

    grupoOpcoes_ = new QGroupBox(QStringLiteral(" Opções de Pesquisa: "));
    auto *linhaOpcoes = new QHBoxLayout(grupoOpcoes_);
    for (int i = 0; i < opcoes.size(); ++i) {
        auto *r = new QRadioButton(opcoes[i]);
        opcoes_ << r;
        linhaOpcoes->addWidget(r);
        // A click on an option clears any edit mask and focuses the text.
        connect(r, &QRadioButton::clicked, this, [this] {
            edPesquisa_->setInputMask(QString());
            edPesquisa_->setFocus();
        });
    }
    // An out-of-range `padrao` leaves no option checked, and opcao() then gives -1.
    setOpcao(padrao);

    edPesquisa_ = new QLineEdit;
    edPesquisa_->setObjectName(QStringLiteral("edPesquisa"));
    btnPesquisar_ = new QPushButton(QStringLiteral("&Pesquisar"));
    // Auto-default is off on every button, so Enter does not press one; Enter is handled in
    // eventFilter.
    btnPesquisar_->setAutoDefault(false);
    auto *linhaBusca = new QHBoxLayout;
    linhaBusca->addWidget(edPesquisa_, 1);
    linhaBusca->addWidget(btnPesquisar_);
    // A picker without search options lists everything at once (hidden before any parent, so
    // no top-level window flashes).
    if (opcoes.isEmpty()) {
        // Hidden before the layout gives them a parent.
        grupoOpcoes_->hide();
        edPesquisa_->hide();
        btnPesquisar_->hide();
    }

    grade_ = new QTableView;
    grade_->setObjectName(QStringLiteral("grade"));
    grade_->setModel(modelo_);
    grade_->setItemDelegate(PintorGrade::pesquisa(grade_));
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->verticalHeader()->setVisible(false);
    grade_->horizontalHeader()->setStretchLastSection(true);
    // Needed so that Enter on the grid accepts the dialog.
    grade_->installEventFilter(this);

    const char *setas[4] = {"|<", "<", ">", ">|"};
    const char *dicas[4] = {"Primeiro", "Anterior", "Próximo", "Último"};
    auto *linhaBotoes = new QHBoxLayout;
    // Buttons 0 to 3 are wired below to steps -2 (first), -1, 1 and 2 (last).
    for (int i = 0; i < 4; ++i) {
        navegacao_[i] = new QPushButton(QString::fromUtf8(setas[i]));
        navegacao_[i]->setToolTip(QString::fromUtf8(dicas[i]));
        navegacao_[i]->setAutoDefault(false);
        linhaBotoes->addWidget(navegacao_[i]);
    }
    linhaBotoes->addStretch(1);
    btnOK_ = new QPushButton(QStringLiteral("&OK"));
    btnVoltar_ = new QPushButton(QStringLiteral("&Voltar"));
    btnOK_->setAutoDefault(false);
    btnVoltar_->setAutoDefault(false);
    linhaBotoes->addWidget(btnOK_);
    linhaBotoes->addWidget(btnVoltar_);

    status_ = new QLabel;
    auto *barra = new QStatusBar;
    barra->setSizeGripEnabled(false);
    barra->addWidget(status_, 1);

    auto *coluna = new QVBoxLayout(this);
    coluna->addWidget(grupoOpcoes_);
    coluna->addLayout(linhaBusca);
    coluna->addWidget(grade_, 1);
    coluna->addLayout(linhaBotoes);
    coluna->addWidget(barra);

    edPesquisa_->installEventFilter(this);
    connect(btnPesquisar_, &QPushButton::clicked, this, &PesquisaCodigo::pesquisar);
    connect(btnOK_, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnVoltar_, &QPushButton::clicked, this, &QDialog::reject);
    connect(grade_, &QTableView::doubleClicked, this, &QDialog::accept);
    connect(grade_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { guardado(this, [&] { OrdenaGrade(grade_, c); }); });
    connect(navegacao_[0], &QPushButton::clicked, this, [this] { navega(-2); });
    connect(navegacao_[1], &QPushButton::clicked, this, [this] { navega(-1); });
    connect(navegacao_[2], &QPushButton::clicked, this, [this] { navega(1); });
    connect(navegacao_[3], &QPushButton::clicked, this, [this] { navega(2); });
    // The status line is refreshed after a new search, after a sort and after a move of the
    // current row.
    connect(modelo_, &QAbstractItemModel::modelReset, this, &PesquisaCodigo::atualizaStatus);
    connect(modelo_, &QAbstractItemModel::layoutChanged, this, &PesquisaCodigo::atualizaStatus);
    connect(grade_->selectionModel(), &QItemSelectionModel::currentChanged, this, &PesquisaCodigo::atualizaStatus);
}

int PesquisaCodigo::opcao() const
{
    // The first checked option; -1 when there are no options or none is checked.
    for (int i = 0; i < opcoes_.size(); ++i)
        if (opcoes_[i]->isChecked())
            return i;
    return -1;
}

void PesquisaCodigo::setOpcao(int i)
{
    if (i >= 0 && i < opcoes_.size())
        opcoes_[i]->setChecked(true);
}

void PesquisaCodigo::pesquisar()
{
    guardado(this, [this] {
        // consulta turns the chosen option and the typed text into the SQL, its parameters and the
        // column the query orders by.
        const Consulta c = consulta(opcao(), edPesquisa_->text());
        modelo_->abrir(conexao_, c.sql, c.params);
        // Recorded so that the first click on that column's title sorts it descending in
        // OrdenaGrade.
        modelo_->setOrdenadaPor(c.ordenadaPor);
        // aposPesquisa runs after the query opens and before the first row is chosen.
        aposPesquisa();
        if (modelo_->rowCount() > 0)
            grade_->setCurrentIndex(modelo_->index(0, 0));
        grade_->setFocus();
        atualizaStatus();
    });
}

std::optional<db::Row> PesquisaCodigo::linhaEscolhida() const
{
    const QModelIndex atual = grade_->currentIndex();
    // Empty when no search has opened the model, nothing is current, or the row is past the end.
    if (!modelo_->aberto() || !atual.isValid() || atual.row() >= modelo_->rowCount())
        return std::nullopt;
    return modelo_->registro(atual.row());
}

void PesquisaCodigo::atualizaStatus()
{
    const int total = modelo_->rowCount();
    // With a current row 3 of 10 this reads " Registro 3 de 10"; with rows but none current it
    // shows 1; an empty list shows " Registro 0 de 0".
    const int atual = grade_->currentIndex().isValid() ? grade_->currentIndex().row() + 1 : (total > 0 ? 1 : 0);
    status_->setText(QStringLiteral(" Registro %1 de %2").arg(atual).arg(total));
}

void PesquisaCodigo::navega(int passo)
{
    const int total = modelo_->rowCount();
    if (!modelo_->aberto() || total == 0)
        return;
    // Without a current row, the move counts from row 0.
    const int atual = grade_->currentIndex().isValid() ? grade_->currentIndex().row() : 0;
    int alvo = atual;
    switch (passo) {
    case -2: alvo = 0; break;
    case 2: alvo = total - 1; break;
    // Steps are held inside the list: -1 on row 0 stays on 0, and +1 on the last of 10 rows stays
    // on row 9.
    default: alvo = qBound(0, atual + passo, total - 1); break;
    }
    grade_->setCurrentIndex(modelo_->index(alvo, 0));
}

bool PesquisaCodigo::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
        // Enter in the search text runs the search; consuming it keeps the dialog from taking
        // Enter as accept.
        if (enter && objeto == edPesquisa_) {
            pesquisar();
            return true;
        }
        // Enter on the grid accepts the dialog with the current row.
        if (enter && objeto == grade_) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace tcepe::ui
