// The data layer over Firebird's client library: connections (embedded for a plain path,
// server:path otherwise), scoped transactions (read committed, record version, wait on locks),
// statements with bound parameters only, rows read by column name or position.
// Text travels as UTF-8 on the wire, so a WIN1252 database reads and writes as QString.
#pragma once

#include "core/db/DatabaseError.h"
#include "core/db/Value.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>
#include <vector>

namespace tcepe::db {

using Params = std::vector<Value>;

// The database user and password are settings; the defaults are the host's.
struct ConnectionSettings {
    QString user = QStringLiteral("FSCORVA8");
    QString password = QStringLiteral("tulk");
};

// Column names of a result, shared by all its rows. Names compare without case.
class Columns {
public:
    explicit Columns(QStringList names) : names_(std::move(names)) {}
    int size() const { return int(names_.size()); }
    const QString &name(int i) const { return names_[i]; }
    const QStringList &names() const { return names_; }
    // -1 when absent.
    int indexOf(const QString &name) const;

private:
    QStringList names_;
};

class Row {
public:
    Row() = default;
    Row(std::shared_ptr<const Columns> columns, std::vector<Value> values)
        : columns_(std::move(columns)), values_(std::move(values)) {}

    int size() const { return int(values_.size()); }
    const Value &operator[](int i) const { return values_.at(size_t(i)); }
    // Throws DatabaseError "Field 'X' not found" for an unknown column.
    const Value &operator[](const QString &name) const;
    const Value &operator[](const char *name) const { return (*this)[QString::fromUtf8(name)]; }
    bool has(const QString &name) const { return columns_ && columns_->indexOf(name) >= 0; }
    const Columns &columns() const { return *columns_; }
    const std::vector<Value> &values() const { return values_; }

private:
    std::shared_ptr<const Columns> columns_;
    std::vector<Value> values_;
};

using Rows = std::vector<Row>;

class Transaction;

// A forward-only cursor over a SELECT, for results too large to hold at once.
class Cursor {
public:
    Cursor(Cursor &&) noexcept;
    Cursor &operator=(Cursor &&) noexcept;
    ~Cursor();
    bool next();
    const Row &row() const { return row_; }
    const Columns &columns() const;

private:
    friend class Transaction;
    struct Impl;
    explicit Cursor(std::unique_ptr<Impl> d);
    std::unique_ptr<Impl> d_;
    Row row_;
};

class Connection {
public:
    Connection();
    Connection(Connection &&) noexcept;
    Connection &operator=(Connection &&) noexcept;
    ~Connection();

    // Opens "path" (embedded) or "server:path". Throws DatabaseError.
    static Connection open(const QString &database, const ConnectionSettings &settings = {});
    // Creates a new database file with the given default character set and opens it.
    static Connection create(const QString &database, const ConnectionSettings &settings = {},
                             const QString &charset = QStringLiteral("WIN1252"));

    bool isOpen() const;
    void close();
    const QString &database() const;

    // "With automatic commit": each call runs in its own short transaction.
    Rows query(const QString &sql, const Params &params = {});
    // Number of rows changed.
    long execute(const QString &sql, const Params &params = {});
    // First column of the first row; a null Value when there is no row.
    Value scalar(const QString &sql, const Params &params = {});

private:
    friend class Transaction;
    friend class Cursor;
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// A transaction is a scope: destroyed before commit() it rolls back.
class Transaction {
public:
    explicit Transaction(Connection &connection);
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    ~Transaction();

    void commit();
    void rollback();
    bool isActive() const;

    Rows query(const QString &sql, const Params &params = {});
    Cursor cursor(const QString &sql, const Params &params = {});
    long execute(const QString &sql, const Params &params = {});
    Value scalar(const QString &sql, const Params &params = {});

private:
    friend class Cursor;
    struct Impl;
    std::unique_ptr<Impl> d_;
};

} // namespace tcepe::db
