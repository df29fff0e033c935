// The data layer over Firebird's client library: connections (embedded for a plain path,
// server:path otherwise), scoped transactions with their options (read committed or snapshot,
// read-only, bounded lock waits), statements prepared once with bound parameters only, rows read
// by column name or position.
// Text travels as UTF-8 on the wire, so a WIN1252 database reads and writes as QString.
#pragma once

#include "core/db/DatabaseError.h"
#include "core/db/Value.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace tcepe::db {

using Params = std::vector<Value>;

// The database user and password are settings; the defaults are the host's.
struct ConnectionSettings {
    QString user = QStringLiteral("FSCORVA8");
    QString password = QStringLiteral("tulk");
    // Sets the database file's forced-writes flag on attach (it stays with the file); none
    // leaves it as it is. Databases made by create() start with it off.
    std::optional<bool> forcedWrites;
    // Page buffers of this attachment; 0 keeps the engine's default.
    int pageBuffers = 0;
};

// How long a transaction waits for a row another transaction holds, by default: long enough
// for a colleague's save to finish, short enough that nobody waits without knowing why.
constexpr int kDefaultLockTimeout = 30;

enum class Isolation {
    ReadCommitted, // each statement sees what is committed when it runs (record version)
    Snapshot,      // every statement sees the database as it was when the transaction started
};

struct TransactionOptions {
    Isolation isolation = Isolation::ReadCommitted;
    bool readOnly = false;
    bool wait = true;                       // false: a lock conflict fails at once
    int lockTimeout = kDefaultLockTimeout;  // seconds a wait may last; 0: without end
    bool autoUndo = true;                   // false for bulk loads that are thrown away whole

    // One consistent view for a whole run: read-only, never waits.
    static TransactionOptions snapshotReadOnly()
    {
        TransactionOptions o;
        o.isolation = Isolation::Snapshot;
        o.readOnly = true;
        return o;
    }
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
class Statement;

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
    friend class Statement;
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
    // Creates a new database file with the given default character set and opens it. Forced
    // writes start off (a new file is thrown away whole when its making fails); set
    // `settings.forcedWrites` to choose.
    static Connection create(const QString &database, const ConnectionSettings &settings = {},
                             const QString &charset = QStringLiteral("WIN1252"));

    bool isOpen() const;
    void close();
    const QString &database() const;

    // Called with the text and the detailed plan of every statement this connection prepares
    // from now on (tests that guard the query shapes); none by default, which costs nothing.
    using PlanObserver = std::function<void(const QString &sql, const QString &plan)>;
    void setPlanObserver(PlanObserver observer);
    // Called with the text and the values of every run of a SELECT on this connection from now
    // on (the benchmark replays them as a bare fetch); none by default, which costs nothing.
    using RunObserver = std::function<void(const QString &sql, const Params &params)>;
    void setRunObserver(RunObserver observer);

    // "With automatic commit": each call runs in its own short transaction.
    Rows query(const QString &sql, const Params &params = {});
    // Number of rows changed.
    long execute(const QString &sql, const Params &params = {});
    // First column of the first row; a null Value when there is no row.
    Value scalar(const QString &sql, const Params &params = {});

private:
    friend class Transaction;
    friend class Cursor;
    friend class Statement;
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// A transaction is a scope: destroyed before commit() it rolls back.
class Transaction {
public:
    explicit Transaction(Connection &connection, const TransactionOptions &options = {});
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
    friend class Statement;
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// A statement prepared once and executed many times in one transaction. Parameters are bound
// by their declared types (the input message is described once); a value of another kind is
// still bound, described from the value itself, and the engine converts it.
class Statement {
public:
    Statement(Transaction &transaction, const QString &sql);
    Statement(Statement &&) noexcept;
    Statement &operator=(Statement &&) noexcept;
    ~Statement();

    int parameterCount() const;
    // The engine's access plan; `detailed` is the tree of Firebird 3 ("Nested Loop Join",
    // "Index ... Range Scan"), otherwise the legacy "PLAN ..." text.
    QString plan(bool detailed = true) const;
    Rows query(const Params &params = {});
    // Rows changed by INSERT, UPDATE or DELETE (rows fetched for a SELECT).
    long execute(const Params &params = {});
    Value scalar(const Params &params = {});
    // A forward-only cursor; the statement must outlive it and not run again while it is open.
    Cursor cursor(const Params &params = {});
    const QString &sql() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// True when a database error is another user's lock (a lock conflict, a deadlock or a lock
// wait that ran out).
bool isLockConflict(const DatabaseError &error);

} // namespace tcepe::db
