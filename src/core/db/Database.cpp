#include "Database.h"

#include <QByteArray>
#include <QFileInfo>
#include <QStringDecoder>

#include <firebird/Interface.h>
#include <ibase.h>

#include <cstring>

using namespace Firebird;

namespace tcepe::db {

namespace {

constexpr unsigned charsetUtf8 = 4;
constexpr unsigned charsetNone = 0;
constexpr unsigned charsetOctets = 1;

IMaster *master()
{
    static IMaster *m = fb_get_master_interface();
    return m;
}

// A status for calls of the OO API, released when the scope ends.
struct ScopedStatus : ThrowStatusWrapper {
    ScopedStatus() : ThrowStatusWrapper(master()->getStatus()) {}
    ScopedStatus(const ScopedStatus &) = delete;
    ScopedStatus &operator=(const ScopedStatus &) = delete;
    ~ScopedStatus() { dispose(); }
};

// Converts the engine's status vector into our error. The only place that reads one.
[[noreturn]] void raise(const QString &operation, IStatus *status)
{
    const ISC_STATUS *vector = status->getErrors();
    long gdsCode = 0;
    if (vector[0] == isc_arg_gds)
        gdsCode = long(vector[1]);
    const int sqlCode = int(isc_sqlcode(vector));
    QStringList lines;
    char buffer[1024];
    const ISC_STATUS *p = vector;
    while (fb_interpret(buffer, sizeof buffer, &p) > 0)
        lines << QString::fromUtf8(buffer);
    throw DatabaseError(operation, gdsCode, sqlCode, lines);
}

// Runs a call of the OO API, turning FbException into DatabaseError.
template <typename F> auto guarded(const QString &operation, F &&f)
{
    try {
        return f();
    } catch (const FbException &e) {
        raise(operation, e.getStatus());
    }
}

QString describe(const QString &sql)
{
    QString s = sql.simplified();
    if (s.size() > 200)
        s = s.left(200) + QStringLiteral("...");
    return QStringLiteral("executar: ") + s;
}

QString decodeText(const char *data, unsigned length, unsigned charset)
{
    if (charset == charsetUtf8)
        return QString::fromUtf8(data, qsizetype(length));
    if (charset == charsetNone || charset == charsetOctets) {
        // Raw bytes: the host's data is Windows-1252.
        QStringDecoder dec("windows-1252");
        return dec(QByteArrayView(data, qsizetype(length)));
    }
    return QString::fromUtf8(data, qsizetype(length));
}

struct Releaser {
    template <typename T> void operator()(T *p) const
    {
        if (p)
            p->release();
    }
};
template <typename T> using Ref = std::unique_ptr<T, Releaser>;

QByteArray dpbFor(ThrowStatusWrapper &st, const ConnectionSettings &settings, const QString &createCharset)
{
    IUtil *util = master()->getUtilInterface();
    struct Disposer {
        void operator()(IXpbBuilder *p) const { p->dispose(); }
    };
    std::unique_ptr<IXpbBuilder, Disposer> dpb(util->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0));
    dpb->insertString(&st, isc_dpb_user_name, settings.user.toUtf8().constData());
    dpb->insertString(&st, isc_dpb_password, settings.password.toUtf8().constData());
    dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
    // A server that does not answer must not hang the program at start.
    dpb->insertInt(&st, isc_dpb_connect_timeout, 15);
    if (!createCharset.isEmpty()) {
        dpb->insertString(&st, isc_dpb_set_db_charset, createCharset.toUtf8().constData());
        dpb->insertInt(&st, isc_dpb_sql_dialect, 3);
    }
    return QByteArray(reinterpret_cast<const char *>(dpb->getBuffer(&st)), int(dpb->getBufferLength(&st)));
}

// What reading one output column needs, taken from the metadata once per statement.
struct ColumnInfo {
    unsigned type, subType, length, charset, offset, nullOffset;
    int scale;
};

std::vector<ColumnInfo> describeColumns(ThrowStatusWrapper &st, IMessageMetadata *meta)
{
    std::vector<ColumnInfo> out;
    const unsigned n = meta->getCount(&st);
    out.reserve(n);
    for (unsigned i = 0; i < n; ++i)
        out.push_back({meta->getType(&st, i) & ~1u, unsigned(meta->getSubType(&st, i)), meta->getLength(&st, i),
                       meta->getCharSet(&st, i), meta->getOffset(&st, i), meta->getNullOffset(&st, i),
                       meta->getScale(&st, i)});
    return out;
}

// Reads one column of an output message into a Value.
Value readValue(ThrowStatusWrapper &st, IAttachment *att, ITransaction *tra, const ColumnInfo &col,
                const unsigned char *buffer)
{
    short isNull;
    std::memcpy(&isNull, buffer + col.nullOffset, sizeof isNull);
    if (isNull)
        return {};
    const unsigned char *p = buffer + col.offset;
    const unsigned type = col.type;
    const int scale = col.scale;
    IUtil *util = master()->getUtilInterface();
    auto number = [scale](std::int64_t raw) -> Value {
        if (scale < 0)
            return Decimal::fromScaled(raw, -scale);
        return raw;
    };
    switch (type) {
    case SQL_TEXT: {
        QString s = decodeText(reinterpret_cast<const char *>(p), col.length, col.charset);
        // CHAR columns arrive padded; the padding is not data.
        qsizetype n = s.size();
        while (n > 0 && s[n - 1] == QLatin1Char(' '))
            --n;
        s.truncate(n);
        return s;
    }
    case SQL_VARYING: {
        unsigned short len;
        std::memcpy(&len, p, sizeof len);
        return decodeText(reinterpret_cast<const char *>(p + 2), len, col.charset);
    }
    case SQL_SHORT: {
        std::int16_t v;
        std::memcpy(&v, p, sizeof v);
        return number(v);
    }
    case SQL_LONG: {
        std::int32_t v;
        std::memcpy(&v, p, sizeof v);
        return number(v);
    }
    case SQL_INT64: {
        std::int64_t v;
        std::memcpy(&v, p, sizeof v);
        return number(v);
    }
    case SQL_FLOAT: {
        float v;
        std::memcpy(&v, p, sizeof v);
        return double(v);
    }
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
        double v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    case SQL_TYPE_DATE: {
        ISC_DATE d;
        std::memcpy(&d, p, sizeof d);
        unsigned y, m, dd;
        util->decodeDate(d, &y, &m, &dd);
        return QDate(int(y), int(m), int(dd));
    }
    case SQL_TYPE_TIME: {
        ISC_TIME t;
        std::memcpy(&t, p, sizeof t);
        unsigned h, mi, s, f;
        util->decodeTime(t, &h, &mi, &s, &f);
        return QTime(int(h), int(mi), int(s), int(f / 10));
    }
    case SQL_TIMESTAMP: {
        ISC_TIMESTAMP ts;
        std::memcpy(&ts, p, sizeof ts);
        unsigned y, m, dd, h, mi, s, f;
        util->decodeDate(ts.timestamp_date, &y, &m, &dd);
        util->decodeTime(ts.timestamp_time, &h, &mi, &s, &f);
        return QDateTime(QDate(int(y), int(m), int(dd)), QTime(int(h), int(mi), int(s), int(f / 10)));
    }
    case SQL_BOOLEAN:
        return *p != 0;
    case SQL_BLOB: {
        ISC_QUAD id;
        std::memcpy(&id, p, sizeof id);
        Ref<IBlob> blob(att->openBlob(&st, tra, &id, 0, nullptr));
        QByteArray bytes;
        char chunk[32768];
        for (;;) {
            unsigned got = 0;
            const int rc = blob->getSegment(&st, sizeof chunk, chunk, &got);
            if (rc == IStatus::RESULT_OK || rc == IStatus::RESULT_SEGMENT)
                bytes.append(chunk, int(got));
            else
                break;
        }
        blob->close(&st);
        (void)blob.release(); // close() released it
        if (col.subType == 1)
            return decodeText(bytes.constData(), unsigned(bytes.size()), col.charset);
        return QString::fromLatin1(bytes);
    }
    case SQL_NULL:
        return {};
    default:
        throw DatabaseError(QStringLiteral("ler coluna"), 0, 0,
                            {QStringLiteral("Tipo de coluna não suportado: %1").arg(type)});
    }
}

// An input message built from the values given, with the types of those values; the engine
// converts them to the parameters' own types.
struct InputMessage {
    Ref<IMessageMetadata> meta;
    std::vector<unsigned char> buffer;
};

InputMessage buildInput(ThrowStatusWrapper &st, IAttachment *att, ITransaction *tra, IStatement *stmt,
                        const Params &params)
{
    InputMessage msg;
    Ref<IMessageMetadata> declared(stmt->getInputMetadata(&st));
    const unsigned count = declared->getCount(&st);
    if (count != params.size())
        throw DatabaseError(QStringLiteral("associar parâmetros"), 0, 0,
                            {QStringLiteral("A instrução espera %1 parâmetro(s) e recebeu %2.")
                                 .arg(count)
                                 .arg(params.size())});
    if (count == 0)
        return msg;

    std::vector<QByteArray> texts(count);
    Ref<IMetadataBuilder> builder(declared->getBuilder(&st));
    for (unsigned i = 0; i < count; ++i) {
        const Value &v = params[i];
        const unsigned declaredType = declared->getType(&st, i) & ~1u;
        const auto &s = v.storage();
        if (v.isNull()) {
            continue; // keep the declared type; only the null flag is set
        } else if (auto pi = std::get_if<std::int64_t>(&s)) {
            (void)pi;
            builder->setType(&st, i, SQL_INT64 + 1);
            builder->setLength(&st, i, sizeof(std::int64_t));
            builder->setScale(&st, i, 0);
        } else if (auto pd = std::get_if<Decimal>(&s)) {
            builder->setType(&st, i, SQL_INT64 + 1);
            builder->setLength(&st, i, sizeof(std::int64_t));
            builder->setScale(&st, i, -pd->scale());
        } else if (std::holds_alternative<double>(s)) {
            builder->setType(&st, i, SQL_DOUBLE + 1);
            builder->setLength(&st, i, sizeof(double));
            builder->setScale(&st, i, 0);
        } else if (auto ps = std::get_if<QString>(&s)) {
            texts[i] = ps->toUtf8();
            if (declaredType == SQL_BLOB) {
                builder->setType(&st, i, SQL_BLOB + 1);
                builder->setSubType(&st, i, 1);
                builder->setLength(&st, i, sizeof(ISC_QUAD));
            } else {
                builder->setType(&st, i, SQL_VARYING + 1);
                builder->setCharSet(&st, i, charsetUtf8);
                builder->setLength(&st, i, unsigned(std::max<qsizetype>(texts[i].size(), 1)));
            }
            builder->setScale(&st, i, 0);
        } else if (std::holds_alternative<QDate>(s)) {
            builder->setType(&st, i, SQL_TYPE_DATE + 1);
            builder->setLength(&st, i, sizeof(ISC_DATE));
            builder->setScale(&st, i, 0);
        } else if (std::holds_alternative<QDateTime>(s)) {
            builder->setType(&st, i, SQL_TIMESTAMP + 1);
            builder->setLength(&st, i, sizeof(ISC_TIMESTAMP));
            builder->setScale(&st, i, 0);
        } else if (std::holds_alternative<QTime>(s)) {
            builder->setType(&st, i, SQL_TYPE_TIME + 1);
            builder->setLength(&st, i, sizeof(ISC_TIME));
            builder->setScale(&st, i, 0);
        } else if (std::holds_alternative<bool>(s)) {
            builder->setType(&st, i, SQL_BOOLEAN + 1);
            builder->setLength(&st, i, 1);
            builder->setScale(&st, i, 0);
        }
    }
    msg.meta.reset(builder->getMetadata(&st));
    IMessageMetadata *meta = msg.meta.get();
    msg.buffer.assign(meta->getMessageLength(&st), 0);
    IUtil *util = master()->getUtilInterface();
    for (unsigned i = 0; i < count; ++i) {
        const Value &v = params[i];
        unsigned char *p = msg.buffer.data() + meta->getOffset(&st, i);
        short *null = reinterpret_cast<short *>(msg.buffer.data() + meta->getNullOffset(&st, i));
        *null = v.isNull() ? -1 : 0;
        if (v.isNull())
            continue;
        const auto &s = v.storage();
        if (auto pi = std::get_if<std::int64_t>(&s)) {
            std::memcpy(p, pi, sizeof *pi);
        } else if (auto pd = std::get_if<Decimal>(&s)) {
            const std::int64_t raw = pd->raw();
            std::memcpy(p, &raw, sizeof raw);
        } else if (auto pf = std::get_if<double>(&s)) {
            std::memcpy(p, pf, sizeof *pf);
        } else if (std::holds_alternative<QString>(s)) {
            const QByteArray &bytes = texts[i];
            if ((meta->getType(&st, i) & ~1u) == SQL_BLOB) {
                ISC_QUAD id;
                Ref<IBlob> blob(att->createBlob(&st, tra, &id, 0, nullptr));
                for (qsizetype at = 0; at < bytes.size(); at += 32768) {
                    const qsizetype n = std::min<qsizetype>(32768, bytes.size() - at);
                    blob->putSegment(&st, unsigned(n), bytes.constData() + at);
                }
                blob->close(&st);
                (void)blob.release();
                std::memcpy(p, &id, sizeof id);
            } else {
                const unsigned short len = static_cast<unsigned short>(bytes.size());
                std::memcpy(p, &len, sizeof len);
                std::memcpy(p + 2, bytes.constData(), size_t(bytes.size()));
            }
        } else if (auto pdate = std::get_if<QDate>(&s)) {
            const ISC_DATE d = util->encodeDate(unsigned(pdate->year()), unsigned(pdate->month()),
                                                unsigned(pdate->day()));
            std::memcpy(p, &d, sizeof d);
        } else if (auto pts = std::get_if<QDateTime>(&s)) {
            ISC_TIMESTAMP ts;
            const QDate d = pts->date();
            const QTime t = pts->time();
            ts.timestamp_date = util->encodeDate(unsigned(d.year()), unsigned(d.month()), unsigned(d.day()));
            ts.timestamp_time = util->encodeTime(unsigned(t.hour()), unsigned(t.minute()), unsigned(t.second()),
                                                 unsigned(t.msec() * 10));
            std::memcpy(p, &ts, sizeof ts);
        } else if (auto pt = std::get_if<QTime>(&s)) {
            const ISC_TIME t = util->encodeTime(unsigned(pt->hour()), unsigned(pt->minute()),
                                                unsigned(pt->second()), unsigned(pt->msec() * 10));
            std::memcpy(p, &t, sizeof t);
        } else if (auto pb = std::get_if<bool>(&s)) {
            *p = *pb ? 1 : 0;
        }
    }
    return msg;
}

std::shared_ptr<const Columns> columnsOf(ThrowStatusWrapper &st, IMessageMetadata *meta)
{
    QStringList names;
    const unsigned n = meta->getCount(&st);
    for (unsigned i = 0; i < n; ++i)
        names << QString::fromUtf8(meta->getAlias(&st, i));
    return std::make_shared<const Columns>(names);
}

} // namespace

int Columns::indexOf(const QString &name) const
{
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const Value &Row::operator[](const QString &name) const
{
    const int i = columns_ ? columns_->indexOf(name) : -1;
    if (i < 0)
        throw DatabaseError(QStringLiteral("ler coluna"), 0, 0,
                            {QStringLiteral("Field '%1' not found").arg(name)});
    return values_[size_t(i)];
}

// ---------------------------------------------------------------------------------------------

struct Connection::Impl {
    QString database;
    IAttachment *att = nullptr;

    ~Impl() { detach(); }
    void detach()
    {
        if (!att)
            return;
        ScopedStatus st;
        try {
            att->detach(&st);
        } catch (const FbException &) {
            att->release();
        }
        att = nullptr;
    }
};

struct Transaction::Impl {
    Connection::Impl *conn = nullptr;
    ITransaction *tra = nullptr;
};

struct Cursor::Impl {
    Connection::Impl *conn = nullptr;
    ITransaction *tra = nullptr;
    QString sql;
    IStatement *stmt = nullptr;
    IResultSet *rs = nullptr;
    Ref<IMessageMetadata> outMeta;
    std::vector<ColumnInfo> info;
    std::vector<unsigned char> outBuffer;
    std::shared_ptr<const Columns> columns;

    ~Impl()
    {
        ScopedStatus st;
        if (rs) {
            try {
                rs->close(&st);
            } catch (const FbException &) {
                rs->release();
            }
        }
        if (stmt) {
            try {
                stmt->free(&st);
            } catch (const FbException &) {
                stmt->release();
            }
        }
    }
};

Connection::Connection() : d_(std::make_unique<Impl>()) {}
Connection::Connection(Connection &&) noexcept = default;
Connection &Connection::operator=(Connection &&) noexcept = default;
Connection::~Connection() = default;

Connection Connection::open(const QString &database, const ConnectionSettings &settings)
{
    Connection c;
    c.d_->database = database;
    ScopedStatus st;
    const QString op = QStringLiteral("conectar a ") + database;
    guarded(op, [&] {
        const QByteArray dpb = dpbFor(st, settings, {});
        Ref<IProvider> prov(master()->getDispatcher());
        c.d_->att = prov->attachDatabase(&st, database.toUtf8().constData(), unsigned(dpb.size()),
                                         reinterpret_cast<const unsigned char *>(dpb.constData()));
        return 0;
    });
    return c;
}

Connection Connection::create(const QString &database, const ConnectionSettings &settings, const QString &charset)
{
    Connection c;
    c.d_->database = database;
    ScopedStatus st;
    const QString op = QStringLiteral("criar ") + database;
    guarded(op, [&] {
        const QByteArray dpb = dpbFor(st, settings, charset.isEmpty() ? QStringLiteral("NONE") : charset);
        Ref<IProvider> prov(master()->getDispatcher());
        c.d_->att = prov->createDatabase(&st, database.toUtf8().constData(), unsigned(dpb.size()),
                                         reinterpret_cast<const unsigned char *>(dpb.constData()));
        return 0;
    });
    return c;
}

bool Connection::isOpen() const
{
    return d_ && d_->att;
}

void Connection::close()
{
    if (d_)
        d_->detach();
}

const QString &Connection::database() const
{
    return d_->database;
}

Rows Connection::query(const QString &sql, const Params &params)
{
    Transaction tx(*this);
    Rows rows = tx.query(sql, params);
    tx.commit();
    return rows;
}

long Connection::execute(const QString &sql, const Params &params)
{
    Transaction tx(*this);
    const long n = tx.execute(sql, params);
    tx.commit();
    return n;
}

Value Connection::scalar(const QString &sql, const Params &params)
{
    Transaction tx(*this);
    Value v = tx.scalar(sql, params);
    tx.commit();
    return v;
}

// ---------------------------------------------------------------------------------------------

Transaction::Transaction(Connection &connection) : d_(std::make_unique<Impl>())
{
    if (!connection.isOpen())
        throw DatabaseError(QStringLiteral("iniciar transação"), 0, 0,
                            {QStringLiteral("A conexão com o banco de dados não está aberta.")});
    d_->conn = connection.d_.get();
    static const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                        isc_tpb_rec_version, isc_tpb_wait};
    ScopedStatus st;
    guarded(QStringLiteral("iniciar transação"), [&] {
        d_->tra = d_->conn->att->startTransaction(&st, sizeof tpb, tpb);
        return 0;
    });
}

Transaction::~Transaction()
{
    if (d_ && d_->tra) {
        ScopedStatus st;
        try {
            d_->tra->rollback(&st);
        } catch (const FbException &) {
            d_->tra->release();
        }
        d_->tra = nullptr;
    }
}

bool Transaction::isActive() const
{
    return d_->tra != nullptr;
}

void Transaction::commit()
{
    if (!d_->tra)
        throw DatabaseError(QStringLiteral("confirmar transação"), 0, 0,
                            {QStringLiteral("A transação não está ativa.")});
    ScopedStatus st;
    guarded(QStringLiteral("confirmar transação"), [&] {
        d_->tra->commit(&st);
        return 0;
    });
    d_->tra = nullptr;
}

void Transaction::rollback()
{
    if (!d_->tra)
        return;
    ScopedStatus st;
    try {
        guarded(QStringLiteral("desfazer transação"), [&] {
            d_->tra->rollback(&st);
            return 0;
        });
    } catch (...) {
        d_->tra->release();
        d_->tra = nullptr;
        throw;
    }
    d_->tra = nullptr;
}

Cursor Transaction::cursor(const QString &sql, const Params &params)
{
    if (!d_->tra)
        throw DatabaseError(describe(sql), 0, 0, {QStringLiteral("A transação não está ativa.")});
    auto impl = std::make_unique<Cursor::Impl>();
    impl->conn = d_->conn;
    impl->tra = d_->tra;
    impl->sql = sql;
    ScopedStatus st;
    guarded(describe(sql), [&] {
        IAttachment *att = d_->conn->att;
        impl->stmt = att->prepare(&st, d_->tra, 0, sql.toUtf8().constData(), SQL_DIALECT_V6,
                                  IStatement::PREPARE_PREFETCH_METADATA);
        InputMessage in = buildInput(st, att, d_->tra, impl->stmt, params);
        impl->outMeta.reset(impl->stmt->getOutputMetadata(&st));
        impl->columns = columnsOf(st, impl->outMeta.get());
        impl->info = describeColumns(st, impl->outMeta.get());
        impl->outBuffer.assign(impl->outMeta->getMessageLength(&st), 0);
        const unsigned type = impl->stmt->getType(&st);
        if (type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd) {
            impl->rs = impl->stmt->openCursor(&st, d_->tra, in.meta.get(),
                                              in.buffer.empty() ? nullptr : in.buffer.data(),
                                              impl->outMeta.get(), 0);
        } else {
            throw DatabaseError(describe(sql), 0, 0,
                                {QStringLiteral("A instrução não devolve linhas.")});
        }
        return 0;
    });
    return Cursor(std::move(impl));
}

Rows Transaction::query(const QString &sql, const Params &params)
{
    if (!d_->tra)
        throw DatabaseError(describe(sql), 0, 0, {QStringLiteral("A transação não está ativa.")});
    // EXECUTE PROCEDURE with outputs gives one row without a cursor.
    ScopedStatus st;
    Rows rows;
    guarded(describe(sql), [&] {
        IAttachment *att = d_->conn->att;
        Ref<IStatement> stmt(att->prepare(&st, d_->tra, 0, sql.toUtf8().constData(), SQL_DIALECT_V6,
                                          IStatement::PREPARE_PREFETCH_METADATA));
        InputMessage in = buildInput(st, att, d_->tra, stmt.get(), params);
        Ref<IMessageMetadata> out(stmt->getOutputMetadata(&st));
        auto columns = columnsOf(st, out.get());
        std::vector<unsigned char> buffer(out->getMessageLength(&st), 0);
        const std::vector<ColumnInfo> info = describeColumns(st, out.get());
        const size_t n = info.size();
        auto readRow = [&] {
            std::vector<Value> values;
            values.reserve(n);
            for (const ColumnInfo &col : info)
                values.push_back(readValue(st, att, d_->tra, col, buffer.data()));
            rows.emplace_back(columns, std::move(values));
        };
        const unsigned type = stmt->getType(&st);
        if (type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd) {
            Ref<IResultSet> rs(stmt->openCursor(&st, d_->tra, in.meta.get(),
                                                in.buffer.empty() ? nullptr : in.buffer.data(), out.get(), 0));
            while (rs->fetchNext(&st, buffer.data()) == IStatus::RESULT_OK)
                readRow();
            rs->close(&st);
            (void)rs.release();
        } else {
            stmt->execute(&st, d_->tra, in.meta.get(), in.buffer.empty() ? nullptr : in.buffer.data(),
                          out.get(), buffer.empty() ? nullptr : buffer.data());
            if (n > 0)
                readRow();
        }
        stmt->free(&st);
        (void)stmt.release();
        return 0;
    });
    return rows;
}

long Transaction::execute(const QString &sql, const Params &params)
{
    if (!d_->tra)
        throw DatabaseError(describe(sql), 0, 0, {QStringLiteral("A transação não está ativa.")});
    ScopedStatus st;
    long affected = 0;
    guarded(describe(sql), [&] {
        IAttachment *att = d_->conn->att;
        Ref<IStatement> stmt(att->prepare(&st, d_->tra, 0, sql.toUtf8().constData(), SQL_DIALECT_V6, 0));
        InputMessage in = buildInput(st, att, d_->tra, stmt.get(), params);
        const unsigned type = stmt->getType(&st);
        if (type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd) {
            Ref<IMessageMetadata> out(stmt->getOutputMetadata(&st));
            std::vector<unsigned char> buffer(out->getMessageLength(&st), 0);
            Ref<IResultSet> rs(stmt->openCursor(&st, d_->tra, in.meta.get(),
                                                in.buffer.empty() ? nullptr : in.buffer.data(), out.get(), 0));
            while (rs->fetchNext(&st, buffer.data()) == IStatus::RESULT_OK)
                ++affected;
            rs->close(&st);
            (void)rs.release();
        } else {
            Ref<IMessageMetadata> out(stmt->getOutputMetadata(&st));
            std::vector<unsigned char> buffer(out->getMessageLength(&st), 0);
            stmt->execute(&st, d_->tra, in.meta.get(), in.buffer.empty() ? nullptr : in.buffer.data(),
                          out.get(), buffer.empty() ? nullptr : buffer.data());
            affected = long(stmt->getAffectedRecords(&st));
        }
        stmt->free(&st);
        (void)stmt.release();
        return 0;
    });
    return affected;
}

Value Transaction::scalar(const QString &sql, const Params &params)
{
    Rows rows = query(sql, params);
    if (rows.empty() || rows.front().size() == 0)
        return {};
    return rows.front()[0];
}

// ---------------------------------------------------------------------------------------------

Cursor::Cursor(std::unique_ptr<Impl> d) : d_(std::move(d)) {}
Cursor::Cursor(Cursor &&) noexcept = default;
Cursor &Cursor::operator=(Cursor &&) noexcept = default;
Cursor::~Cursor() = default;

const Columns &Cursor::columns() const
{
    return *d_->columns;
}

bool Cursor::next()
{
    if (!d_ || !d_->rs)
        return false;
    ScopedStatus st;
    bool more = false;
    guarded(describe(d_->sql), [&] {
        if (d_->rs->fetchNext(&st, d_->outBuffer.data()) != IStatus::RESULT_OK)
            return 0;
        more = true;
        std::vector<Value> values;
        values.reserve(d_->info.size());
        for (const ColumnInfo &col : d_->info)
            values.push_back(readValue(st, d_->conn->att, d_->tra, col, d_->outBuffer.data()));
        row_ = Row(d_->columns, std::move(values));
        return 0;
    });
    return more;
}

} // namespace tcepe::db
