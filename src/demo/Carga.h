// Bulk loading of the sample databases: INSERT statements prepared once per table and executed
// row after row inside one long snapshot transaction without an undo log, on the data layer.
// Only the sample installation uses it.
#pragma once

#include "core/db/Value.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

namespace tcepe::demo {

class Carga {
public:
    // One prepared INSERT INTO tabela (colunas) VALUES (?, ...).
    class Tabela {
    public:
        struct Impl;
        explicit Tabela(std::unique_ptr<Impl> d);
        Tabela(const Tabela &) = delete;
        Tabela &operator=(const Tabela &) = delete;
        ~Tabela();

        // Values in the order of the columns: text, integers, exact decimals, dates or null.
        void inserir(std::initializer_list<db::Value> valores) { inserir(valores.begin(), valores.size()); }
        void inserir(const std::vector<db::Value> &valores) { inserir(valores.data(), valores.size()); }
        long linhas() const { return linhas_; }

    private:
        friend class Carga;
        void inserir(const db::Value *valores, size_t n);
        std::unique_ptr<Impl> d_;
        long linhas_ = 0;
    };

    // Opens the (embedded) database and starts the transaction. Throws db::DatabaseError.
    explicit Carga(const QString &database);
    Carga(const Carga &) = delete;
    Carga &operator=(const Carga &) = delete;
    // Without concluir() the rows not yet confirmed are rolled back.
    ~Carga();

    // The statement of a table, prepared on first use; later calls must name the same columns.
    Tabela &tabela(const QString &nome, const QStringList &colunas);
    // Commits what was loaded so far and goes on in a new transaction.
    void confirmar();
    // Commits and closes the database.
    void concluir();

    // Rows inserted per table so far.
    std::map<QString, long> contagem() const;

    // Sets a closed database's forced-writes flag (off while it is being built, on when done).
    static void escritaSincrona(const QString &database, bool ligada);

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

} // namespace tcepe::demo
