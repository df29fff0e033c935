// The entity relationship window: the grid of entities, saving a changed court code through
// the engine's one-transaction save and re-reading the list after it.
#include "relationships/ui/TFSagreEntidade.h"

#include "core/Erros.h"
#include "core/ui/MessageBoxPrompter.h"
#include "relationships/Relacionamentos.h"
#include "relationships/ui/PintorRelacionamento.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QVBoxLayout>

namespace tcepe::relationships::ui {

namespace {

// Turns the caught exception into its message, using the message accessor of each known error type
// and what() for other standard exceptions.
QString textoDoErro(std::exception_ptr e)
{
    try {
        std::rethrow_exception(e);
    } catch (const db::DatabaseError &x) {
        return x.message();
    } catch (const ErroDataset &x) {
        return x.mensagem();
    } catch (const ErroConversao &x) {
        return x.mensagem();
    } catch (const std::exception &x) {
        return QString::fromUtf8(x.what());
    }
}

} // namespace

// Builds the entity grid with only the SAGRES code editable; the list is read on first show, and
// each change of row saves the row left.
TFSagreEntidade::TFSagreEntidade(db::Connection &conexao, Prompter &prompter, QWidget *parent)
    : QDialog(parent), conexao_(conexao), prompter_(prompter)
{
    setObjectName(QStringLiteral("FSagreEntidade"));
    setWindowTitle(QStringLiteral("Relacionamento das Entidades Contábeis (ORVA - SAGRES)"));
    resize(720, 520);

    titulo_ = new QLabel(QStringLiteral("  Relacionamento do Códigos da Entidade com os Códigos SAGRES"));
    titulo_->setObjectName(QStringLiteral("pnlTitulo"));
    QFont negrito = titulo_->font();
    negrito.setBold(true);
    titulo_->setFont(negrito);
    informacao_ = new QLabel(tcepe::ui::textoDaMensagem(QStringLiteral(
        "Ficam obrigados ao envio de remessa de dados e informações individualizados:\r\r    Prefeituras; \r    Câmaras "
        "municipais; \r    Entidades vinculadas ao regime próprio de previdência social – RPPS,\r\rAs outras entidades "
        "devem usar o mesmo Código SAGRES da Prefeitura")));
    informacao_->setObjectName(QStringLiteral("pnlInformacao"));
    informacao_->setWordWrap(true);

    modelo_ = new ModeloTabela(this);
    grade_ = new QTableView;
    grade_->setObjectName(QStringLiteral("DBGrid1"));
    grade_->setModel(modelo_);
    grade_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grade_->verticalHeader()->hide();
    grade_->setAccessibleName(QStringLiteral("Entidades"));
    // Rows whose CODAUDESP is null are painted as warnings; the code column is set in abrir after
    // each load.
    grade_->setItemDelegate(new PintorRelacionamento(
        -1,
        [this](int linha) {
            return modelo_->valor(linha, QStringLiteral("CODAUDESP")).isNull();
        },
        this));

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
    layout->addWidget(informacao_);
    layout->addWidget(grade_, 1);
    layout->addLayout(botoes);

    // Saves only the current row, comparing it with the code read for it at the last load.
    connect(btnOK_, &QPushButton::clicked, this, [this] {
        // The cell being typed was posted when the button took the focus.
        tcepe::ui::guardado(this, [this] { salvaLinha(grade_->currentIndex().row()); });
    });
    connect(btnVoltar_, &QPushButton::clicked, this, &QDialog::reject);
    // The view keeps its selection model while the list is read again.
    connect(grade_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TFSagreEntidade::linhaAtualMudou);
}

// Reads the entities and makes every column except CODAUDESP (compared ignoring case) read-only,
// so only the code is written to TABEMPRESA by EMPRESA.
void TFSagreEntidade::abrir()
{
    modelo_->abrir(conexao_, sqlEntidades());
    QStringList somenteLeitura;
    for (int c = 0; c < modelo_->columnCount(); ++c)
        if (modelo_->nomeColuna(c).compare(QLatin1String("CODAUDESP"), Qt::CaseInsensitive) != 0)
            somenteLeitura << modelo_->nomeColuna(c);
    modelo_->setAtualizacao(QStringLiteral("TABEMPRESA"), {QStringLiteral("EMPRESA")}, somenteLeitura);
    // lidos_ keeps each row's code as read, by row position, so salvaLinha can tell whether the
    // row was changed.
    lidos_.clear();
    for (int l = 0; l < modelo_->rowCount(); ++l)
        lidos_.push_back(modelo_->valor(l, QStringLiteral("CODAUDESP")));
    const int codigo = modelo_->coluna(QStringLiteral("CODAUDESP"));
    for (int c = 0; c < modelo_->columnCount(); ++c) {
        const QString nome = modelo_->nomeColuna(c);
        // Only EMPRESA, NOME and CODAUDESP stay visible, and the code column is moved to the last
        // position.
        grade_->setColumnHidden(c, nome != u"EMPRESA" && nome != u"NOME" && nome != u"CODAUDESP");
    }
    modelo_->setTitulo(QStringLiteral("EMPRESA"), QStringLiteral("Empresa"));
    modelo_->setTitulo(QStringLiteral("NOME"), QStringLiteral("Descrição da Unidade"));
    modelo_->setTitulo(QStringLiteral("CODAUDESP"), QStringLiteral("Código SAGRES"));
    grade_->horizontalHeader()->moveSection(grade_->horizontalHeader()->visualIndex(codigo),
                                            grade_->horizontalHeader()->count() - 1);
    grade_->setColumnWidth(modelo_->coluna(QStringLiteral("EMPRESA")), 70);
    grade_->setColumnWidth(modelo_->coluna(QStringLiteral("NOME")), 460);
    grade_->setColumnWidth(codigo, 110);
    static_cast<PintorRelacionamento *>(grade_->itemDelegate())->setColunaCodigo(codigo);
    if (modelo_->rowCount() > 0)
        grade_->setCurrentIndex(modelo_->index(0, codigo));
}

// Returns true when there is nothing to save: a row out of range, a row with no snapshot, or a
// code equal to the one read.
bool TFSagreEntidade::salvaLinha(int linha)
{
    if (linha < 0 || linha >= modelo_->rowCount() || size_t(linha) >= lidos_.size())
        return true;
    const db::Value novo = modelo_->valor(linha, QStringLiteral("CODAUDESP"));
    if (novo == lidos_[size_t(linha)])
        return true;
    // Carries both the old and the new code so gravaCodigoEntidade can save the change in one
    // transaction.
    CodigoEntidade alteracao;
    alteracao.empresa = int(modelo_->valor(linha, QStringLiteral("EMPRESA")).intOr());
    alteracao.nome = modelo_->valor(linha, QStringLiteral("NOME")).toString();
    alteracao.codigoAnterior = lidos_[size_t(linha)];
    alteracao.codigoNovo = novo;
    try {
        gravaCodigoEntidade(conexao_, alteracao);
    } catch (...) {
        // The transaction was rolled back: the entity is as it was and the typed code stays.
        prompter_.information(QStringLiteral("TCE-PE"), QStringLiteral("Não Foi Possivel Salvar o Relacionamento:\r")
                                                            + textoDoErro(std::current_exception()));
        return false;
    }
    // Re-read the list (never by closing the shared connection), staying on the same cell.
    const QModelIndex atual = grade_->currentIndex();
    // salvando_ makes linhaAtualMudou ignore the row moves caused by the re-read and by restoring
    // the cell, so they do not start another save.
    salvando_ = true;
    abrir();
    if (atual.isValid() && atual.row() < modelo_->rowCount())
        grade_->setCurrentIndex(modelo_->index(atual.row(), atual.column()));
    salvando_ = false;
    return true;
}

void TFSagreEntidade::linhaAtualMudou(const QModelIndex &atual, const QModelIndex &anterior)
{
    // Ignores the first placement, moves inside the same row and moves made during a save.
    if (salvando_ || !anterior.isValid() || anterior.row() == atual.row())
        return;
    // Leaving an edited row posts it, and posting saves it.
    const int destino = atual.row(), coluna = atual.column();
    tcepe::ui::guardado(this, [this, anterior, destino, coluna] {
        // A successful save re-reads the list, which puts the current cell on row 0, so the
        // destination cell is restored; after a failed save the view stays where the user moved
        // it.
        if (salvaLinha(anterior.row()) && destino >= 0 && destino < modelo_->rowCount()) {
            salvando_ = true;
            grade_->setCurrentIndex(modelo_->index(destino, coluna));
            salvando_ = false;
        }
    });
}

// Reads the list on a show when the model reports it is not open; a failed read leaves it closed,
// so the next show tries again.
void TFSagreEntidade::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!modelo_->aberto())
        tcepe::ui::guardado(this, [this] { abrir(); });
}

} // namespace tcepe::relationships::ui
