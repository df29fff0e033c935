// The grids' table model over the data layer's rows: a read-only list, or an editable record
// set whose changes stay cached in memory until `aplicar` writes them in one transaction.
// A change the database rejects is reported through `TrataErroBanco` and the whole apply is
// rolled back; the cache then keeps every change (a rejected deletion is cancelled instead).
#pragma once

#include "core/db/Database.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

Q_DECLARE_METATYPE(tcepe::db::Value)

namespace tcepe {

class ModeloTabela : public QAbstractTableModel {
    Q_OBJECT
public:
    // The raw value of a cell (a db::Value in the QVariant); grids sort on it and show the
    // formatted text.
    static constexpr int PapelValor = Qt::UserRole + 1;

    explicit ModeloTabela(QObject *parent = nullptr);

    // Runs the query and holds its rows (a result without rows still has its columns).
    // Pending changes are discarded.
    void abrir(db::Connection &conexao, const QString &sql, const db::Params &params = {});
    // Rows already read (in-memory lists).
    void carregar(const QStringList &colunas, const db::Rows &linhas);
    void fechar();
    bool aberto() const { return aberto_; }

    int coluna(const QString &nome) const; // -1 when absent
    QString nomeColuna(int coluna) const;
    // Column title shown in the grid (the column name by default).
    void setTitulo(const QString &coluna, const QString &titulo);

    // Throws ErroDataset "Field 'X' not found" for an unknown column.
    const db::Value &valor(int linha, const QString &coluna) const;
    const db::Value &valor(int linha, int coluna) const;
    db::Row registro(int linha) const;
    // First row whose column holds the value; -1 when none.
    int procura(const QString &coluna, const db::Value &valor) const;

    // Sorting by a column on its raw values (stable); -1 before any sort.
    void sort(int coluna, Qt::SortOrder ordem = Qt::AscendingOrder) override;
    int colunaOrdem() const { return colunaOrdem_; }
    Qt::SortOrder ordem() const { return ordem_; }
    // The column the query itself ordered the rows by, if any.
    void setOrdenadaPor(const QString &coluna) { ordenadaPor_ = coluna; }
    const QString &ordenadaPor() const { return ordenadaPor_; }

    // Makes the model editable: where changes go (program constants), the key columns that
    // locate a row, and the columns that are shown but never written (joins, decoded texts).
    void setAtualizacao(const QString &tabela, const QStringList &chaves, const QStringList &somenteLeitura = {});
    bool editavel() const { return !tabela_.isEmpty(); }
    // Values a new row starts with (CODIGO 0: the database assigns the real key).
    void setValoresNovos(std::vector<std::pair<QString, db::Value>> valores) { valoresNovos_ = std::move(valores); }

    void setValor(int linha, const QString &coluna, const db::Value &valor);
    // Appends a new row; its index.
    int inserir();
    void excluir(int linha);
    bool temAlteracoes() const;
    // Back to the rows as read (the cancel of a register window).
    void descartar();

    // Writes the cached changes in one transaction, in the order they were made. Each rejected
    // row goes to `rejeitar` (by default `TrataErroBanco`); with any rejection the transaction
    // is rolled back, rejected deletions are cancelled and every other change stays cached as
    // typed. After a commit, inserted rows carry the keys the database assigned. The number of
    // rejected rows.
    int aplicar(db::Connection &conexao, const std::function<void(const QString &)> &rejeitar = {});

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // The text a grid shows for a value (pt-BR numbers and dates).
    static QString texto(const db::Value &valor);

private:
    enum class Estado { Original, Inserido, Alterado };
    struct Registro {
        std::vector<db::Value> valores;
        std::vector<db::Value> originais; // as read; empty for a new row
        Estado estado = Estado::Original;
        quint64 ordem = 0;                // when it was first changed
    };
    struct Excluido {
        Registro registro;
        int posicao;
    };

    int indiceColuna(const QString &nome) const;
    void marcaAlterado(Registro &r);
    db::Value converte(int coluna, const QVariant &v) const;

    std::shared_ptr<const db::Columns> colunas_;
    QStringList titulos_;
    std::vector<Registro> linhas_;
    std::vector<Excluido> excluidos_;
    bool aberto_ = false;
    quint64 contador_ = 0;
    int colunaOrdem_ = -1;
    Qt::SortOrder ordem_ = Qt::AscendingOrder;
    QString ordenadaPor_;
    QString tabela_;
    QStringList chaves_;
    QStringList somenteLeitura_;
    std::vector<std::pair<QString, db::Value>> valoresNovos_;
};

} // namespace tcepe
