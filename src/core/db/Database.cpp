/*
 * Wraps the Firebird OO API in connection, transaction, statement and cursor objects that trade Qt
 * values. Connection::open and create attach with a parameter buffer from dpbFor. A Transaction
 * starts on that attachment with a buffer from tpbFor. A Statement prepares its text into a shared
 * StatementCore, which binds Params into an input message (the typed one described once, or one
 * built from the values for a single run) and decodes output messages into Rows through readValue.
 * A Cursor holds the core and an open result set, so rows are fetched one at a time. Engine
 * failures go through guarded or guardedSql into raise(), which throws DatabaseError. A flag
 * shared by a transaction and its statements is checked before each run.
 */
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

// Character-set ids as the metadata reports them through getCharSet. decodeText picks a decoder
// from them, and bound text slots declare charsetUtf8.
constexpr unsigned charsetUtf8 = 4;
constexpr unsigned charsetNone = 0;
constexpr unsigned charsetOctets = 1;

// One master interface for the whole process, fetched on first use. The function-local static
// makes that fetch happen once, even when first calls race.
IMaster *master()
{
    static IMaster *m = fb_get_master_interface();
    return m;
}

// A status for calls of the OO API, released when the scope ends.
struct ScopedStatus : ThrowStatusWrapper {
    // The status comes from the master, and ThrowStatusWrapper makes any failing call throw
    // FbException carrying it. Copying is deleted because the destructor disposes of the single
    // status.
    ScopedStatus() : ThrowStatusWrapper(master()->getStatus()) {}
    ScopedStatus(const ScopedStatus &) = delete;
    ScopedStatus &operator=(const ScopedStatus &) = delete;
    ~ScopedStatus() { dispose(); }
};

// Converts the engine's status vector into our error. The only place that reads one.
[[noreturn]] void raise(const QString &operation, IStatus *status)
{
    // When the vector starts with isc_arg_gds, the next entry is the engine's error code;
    // otherwise gdsCode stays 0. isc_sqlcode maps the whole vector to an SQL code.
    const ISC_STATUS *vector = status->getErrors();
    long gdsCode = 0;
    if (vector[0] == isc_arg_gds)
        gdsCode = long(vector[1]);
    const int sqlCode = int(isc_sqlcode(vector));
    QStringList lines;
    char buffer[1024];
    const ISC_STATUS *p = vector;
    // fb_interpret advances p through the vector and returns the length of each message it writes,
    // so the loop gathers one line per message until it returns 0.
    while (fb_interpret(buffer, sizeof buffer, &p) > 0)
        lines << QString::fromUtf8(buffer);
    throw DatabaseError(operation, gdsCode, sqlCode, lines);
}

// Runs a call of the OO API, turning FbException into DatabaseError.
template <typename F> auto guarded(const QString &operation, F &&f)
{
    // The return type is deduced from f. The catch branch never returns, because raise is
    // [[noreturn]], so a caller gets f's value or a DatabaseError. Callers pass lambdas returning
    // 0 only to give the template a type.
    try {
        return f();
    } catch (const FbException &e) {
        raise(operation, e.getStatus());
    }
}

// Runs a call of the OO API on a statement's text: the text of the operation is made only when
// the call fails (a statement may run a million times).
template <typename F> auto guardedSql(const QString &sql, F &&f);

// Builds the operation text for errors: whitespace collapsed, cut to 200 characters with "..."
// appended, behind a fixed prefix. A 500-character statement gives the prefix, its first 200
// characters and "...".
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
    // Columns with any other declared character set fall through and are read as UTF-8, the
    // character set dpbFor asks for on the connection.
    if (charset == charsetNone || charset == charsetOctets) {
        // Raw bytes: the host's data is Windows-1252.
        QStringDecoder dec("windows-1252");
        return dec(QByteArrayView(data, qsizetype(length)));
    }
    return QString::fromUtf8(data, qsizetype(length));
}

// Same as guarded, but describe(sql) runs only inside the catch, so a successful run does no
// string work.
template <typename F> auto guardedSql(const QString &sql, F &&f)
{
    try {
        return f();
    } catch (const FbException &e) {
        raise(describe(sql), e.getStatus());
    }
}

// Ends an interface of the OO API (free, close, detach, rollback); when the engine refuses, the
// interface is only released, since this runs in destructors, which must not throw.
template <typename T, typename End> void endQuietly(T *object, End &&end)
{
    // A fresh status keeps the caller's status untouched. A successful ending call releases the
    // interface itself, so release() runs only when the engine refuses. Either way the pointer
    // must not be used afterwards, which is why callers null it.
    ScopedStatus st;
    try {
        end(object, st);
    } catch (const FbException &) {
        object->release();
    }
}

// Deleter for Ref. It drops one reference through release() instead of deleting, and it ignores
// null so an empty Ref can be destroyed.
struct Releaser {
    template <typename T> void operator()(T *p) const
    {
        if (p)
            p->release();
    }
};
// Owning pointer for reference-counted engine interfaces. After an ending call that already
// released the object, callers call release() on the Ref itself to give up ownership without a
// second release.
template <typename T> using Ref = std::unique_ptr<T, Releaser>;

// Any builder failure throws through st. The builder is disposed by the local deleter, and the
// result is copied out of its buffer before that happens, so the returned bytes outlive it. User
// and password are sent as UTF-8.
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
    // Only Connection::create passes a character set. The database's default character set and
    // dialect 3 are sent then; open passes an empty string, so neither is sent.
    if (!createCharset.isEmpty()) {
        dpb->insertString(&st, isc_dpb_set_db_charset, createCharset.toUtf8().constData());
        dpb->insertInt(&st, isc_dpb_sql_dialect, 3);
    }
    // forcedWrites is optional: when unset, the database's own setting stays; when set, 1 or 0 is
    // sent. A pageBuffers value of 0 or below sends nothing.
    if (settings.forcedWrites)
        dpb->insertInt(&st, isc_dpb_force_write, *settings.forcedWrites ? 1 : 0);
    if (settings.pageBuffers > 0)
        dpb->insertInt(&st, isc_dpb_num_buffers, settings.pageBuffers);
    return QByteArray(reinterpret_cast<const char *>(dpb->getBuffer(&st)), int(dpb->getBufferLength(&st)));
}

// What reading one output column needs, taken from the metadata once per statement.
struct ColumnInfo {
    // type has the nullable bit cleared. offset and nullOffset are positions in the output message
    // buffer. A negative scale counts digits after the point, as readValue uses it.
    unsigned type, subType, length, charset, offset, nullOffset;
    int scale;
};

// One entry per output column, in metadata order, so info[i] matches the i-th value of a Row.
// Masking with ~1u clears the low bit the engine sets on nullable types, so readValue's switch
// matches the bare SQL_* constants.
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
    // The null indicator is a short at nullOffset, and any nonzero value means NULL, giving an
    // empty Value. memcpy reads it without assuming alignment.
    short isNull;
    std::memcpy(&isNull, buffer + col.nullOffset, sizeof isNull);
    if (isNull)
        return {};
    const unsigned char *p = buffer + col.offset;
    const unsigned type = col.type;
    const int scale = col.scale;
    IUtil *util = master()->getUtilInterface();
    // Integers with a negative scale become a Decimal with that many fractional digits: raw 12345
    // at scale -2 gives Decimal::fromScaled(12345, 2). Any other scale returns the raw integer.
    auto number = [scale](std::int64_t raw) -> Value {
        if (scale < 0)
            return Decimal::fromScaled(raw, -scale);
        return raw;
    };
    switch (type) {
    // length is the declared byte length, so the whole padded field is decoded before trailing
    // spaces are cut. CHAR(5) holding 'ab' arrives as "ab   " and returns "ab". Trailing spaces
    // that were part of the value are cut too.
    case SQL_TEXT: {
        QString s = decodeText(reinterpret_cast<const char *>(p), col.length, col.charset);
        // CHAR columns arrive padded; the padding is not data.
        qsizetype n = s.size();
        while (n > 0 && s[n - 1] == QLatin1Char(' '))
            --n;
        s.truncate(n);
        return s;
    }
    // The first two bytes hold the actual byte length, and the text follows them.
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
    // FLOAT is widened, so every floating value leaves as double.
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
    // The engine counts fractions in ten-thousandths of a second, so dividing by 10 gives
    // milliseconds: f = 12345 becomes 1234 ms. encodeTimestamp and buildInput multiply by 10 for
    // the reverse.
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
    // A boolean is one byte, and any nonzero byte reads as true.
    case SQL_BOOLEAN:
        return *p != 0;
    // The message holds only the blob id; the contents are read in 32 KiB pieces. RESULT_SEGMENT
    // means a segment was longer than the chunk and only part of it arrived. Both results append
    // got bytes, and any other result ends the loop.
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
        // Subtype 1 is text and is decoded with the column's character set. Any other subtype
        // becomes a QString with one character per byte.
        if (col.subType == 1)
            return decodeText(bytes.constData(), unsigned(bytes.size()), col.charset);
        return QString::fromLatin1(bytes);
    }
    // An untyped NULL column always reads as an empty Value.
    case SQL_NULL:
        return {};
    // Any other type throws, with both codes 0 and the raw type number in the message.
    default:
        throw DatabaseError(QStringLiteral("ler coluna"), 0, 0,
                            {QStringLiteral("Tipo de coluna não suportado: %1").arg(type)});
    }
}

// Dates and timestamps as the engine stores them, for both ways of binding.
ISC_DATE encodeDate(const QDate &d)
{
    return master()->getUtilInterface()->encodeDate(unsigned(d.year()), unsigned(d.month()), unsigned(d.day()));
}

// Milliseconds become the engine's ten-thousandths by multiplying by 10: 250 ms is stored as 2500,
// the inverse of readValue's division.
ISC_TIMESTAMP encodeTimestamp(const QDateTime &dt)
{
    ISC_TIMESTAMP ts;
    const QTime t = dt.time();
    ts.timestamp_date = encodeDate(dt.date());
    ts.timestamp_time = master()->getUtilInterface()->encodeTime(unsigned(t.hour()), unsigned(t.minute()),
                                                                 unsigned(t.second()), unsigned(t.msec() * 10));
    return ts;
}

// An input message built from the values given, with the types of those values; the engine
// converts them to the parameters' own types.
struct InputMessage {
    // meta describes the layout of buffer, and both must stay alive until the engine call that
    // uses them returns, so they travel together.
    Ref<IMessageMetadata> meta;
    std::vector<unsigned char> buffer;
};

// Two passes. The first redescribes each parameter with its value's type on a metadata builder.
// The second writes each value at the offset the final metadata gives. A count mismatch throws
// before any value is read. Zero parameters return an empty message, which bind() turns into null
// pointers.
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

    // The UTF-8 bytes of string values, made in the first pass because their length sizes the
    // VARYING slot, and reused in the second pass to write them.
    std::vector<QByteArray> texts(count);
    Ref<IMetadataBuilder> builder(declared->getBuilder(&st));
    for (unsigned i = 0; i < count; ++i) {
        const Value &v = params[i];
        const unsigned declaredType = declared->getType(&st, i) & ~1u;
        const auto &s = v.storage();
        // A null value keeps the declared type, and the second pass sets only its indicator to -1.
        if (v.isNull()) {
            continue; // keep the declared type; only the null flag is set
        } else if (auto pi = std::get_if<std::int64_t>(&s)) {
            (void)pi;
            // Adding 1 sets the nullable bit, so the engine honours the null indicator written for
            // every slot.
            builder->setType(&st, i, SQL_INT64 + 1);
            builder->setLength(&st, i, sizeof(std::int64_t));
            builder->setScale(&st, i, 0);
        } else if (auto pd = std::get_if<Decimal>(&s)) {
            // The scale is negated for the engine: a Decimal of scale 2 is sent as INT64 with
            // scale -2, holding its raw integer, and the engine converts it to the parameter's own
            // type.
            builder->setType(&st, i, SQL_INT64 + 1);
            builder->setLength(&st, i, sizeof(std::int64_t));
            builder->setScale(&st, i, -pd->scale());
        } else if (std::holds_alternative<double>(s)) {
            builder->setType(&st, i, SQL_DOUBLE + 1);
            builder->setLength(&st, i, sizeof(double));
            builder->setScale(&st, i, 0);
        } else if (auto ps = std::get_if<QString>(&s)) {
            texts[i] = ps->toUtf8();
            // A string for a BLOB parameter is sent as a text blob whose id fills the slot. Any
            // other string is sent as UTF-8 VARYING sized to its exact byte length, at least 1 so
            // an empty string still gets a slot.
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
    // The built metadata fixes the message length and every offset, so the buffer is allocated and
    // zeroed only now.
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
            // The type is read back from the final metadata, which matches the first pass's choice
            // of blob or VARYING for this string.
            if ((meta->getType(&st, i) & ~1u) == SQL_BLOB) {
                ISC_QUAD id;
                // The blob is created in the statement's transaction and written in 32768-byte
                // segments: 70000 bytes go as 32768, 32768 and 4464. An empty string writes no
                // segment, and the new id fills the slot.
                Ref<IBlob> blob(att->createBlob(&st, tra, &id, 0, nullptr));
                for (qsizetype at = 0; at < bytes.size(); at += 32768) {
                    const qsizetype n = std::min<qsizetype>(32768, bytes.size() - at);
                    blob->putSegment(&st, unsigned(n), bytes.constData() + at);
                }
                blob->close(&st);
                (void)blob.release();
                std::memcpy(p, &id, sizeof id);
            } else {
                // A two-byte length prefix, then the bytes. The slot was sized to this exact
                // length in the first pass.
                const unsigned short len = static_cast<unsigned short>(bytes.size());
                std::memcpy(p, &len, sizeof len);
                std::memcpy(p + 2, bytes.constData(), size_t(bytes.size()));
            }
        } else if (auto pdate = std::get_if<QDate>(&s)) {
            const ISC_DATE d = encodeDate(*pdate);
            std::memcpy(p, &d, sizeof d);
        } else if (auto pts = std::get_if<QDateTime>(&s)) {
            const ISC_TIMESTAMP ts = encodeTimestamp(*pts);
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

// The input message of a prepared statement, described once from the parameters' declared
// types. A value fits its slot when it can be written there without the engine's help; a
// statement run with a value that doesn't fit is bound by buildInput() for that run.
struct TypedInput {
    struct Slot {
        unsigned type = 0; // SQL_INT64, SQL_DOUBLE, SQL_VARYING, SQL_TYPE_DATE, SQL_TIMESTAMP; 0: none
        unsigned length = 0, offset = 0, nullOffset = 0;
        int scale = 0;
    };
    // The metadata and buffer are made once per statement. bindTyped overwrites the buffer in
    // place, so one run must finish before the next bind.
    Ref<IMessageMetadata> meta;
    std::vector<Slot> fields; // `slots` is Qt's keyword
    std::vector<unsigned char> buffer;
    bool usable = false; // every declared type has a slot
};

// Maps each declared type to one slot type. SHORT, LONG and INT64 become INT64 keeping the
// declared scale; FLOAT and DOUBLE become DOUBLE; CHAR and VARCHAR become UTF-8 VARYING with the
// declared length; DATE and TIMESTAMP stay as they are. Any other type returns an unusable
// TypedInput at once, and so does a statement with no parameters.
TypedInput describeTypedInput(ThrowStatusWrapper &st, IStatement *stmt)
{
    TypedInput in;
    Ref<IMessageMetadata> declared(stmt->getInputMetadata(&st));
    const unsigned n = declared->getCount(&st);
    if (n == 0)
        return in;
    Ref<IMetadataBuilder> b(declared->getBuilder(&st));
    for (unsigned i = 0; i < n; ++i) {
        switch (declared->getType(&st, i) & ~1u) {
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64:
            b->setType(&st, i, SQL_INT64 + 1);
            b->setLength(&st, i, sizeof(std::int64_t));
            b->setScale(&st, i, declared->getScale(&st, i));
            break;
        case SQL_FLOAT:
        case SQL_DOUBLE:
            b->setType(&st, i, SQL_DOUBLE + 1);
            b->setLength(&st, i, sizeof(double));
            b->setScale(&st, i, 0);
            break;
        case SQL_TEXT:
        case SQL_VARYING:
            b->setType(&st, i, SQL_VARYING + 1);
            b->setCharSet(&st, i, charsetUtf8);
            // The declared length is kept, but never 0, so every VARYING slot has room for at
            // least one byte.
            b->setLength(&st, i, std::max(declared->getLength(&st, i), 1u));
            break;
        case SQL_TYPE_DATE:
            b->setType(&st, i, SQL_TYPE_DATE + 1);
            b->setLength(&st, i, sizeof(ISC_DATE));
            break;
        case SQL_TIMESTAMP:
            b->setType(&st, i, SQL_TIMESTAMP + 1);
            b->setLength(&st, i, sizeof(ISC_TIMESTAMP));
            break;
        default:
            return in; // blobs, times, booleans: bound from their values at each run
        }
    }
    in.meta.reset(b->getMetadata(&st));
    // Offsets and lengths are read back from the final metadata, and the single buffer is
    // allocated zeroed.
    in.buffer.assign(in.meta->getMessageLength(&st), 0);
    for (unsigned i = 0; i < n; ++i)
        in.fields.push_back({in.meta->getType(&st, i) & ~1u, in.meta->getLength(&st, i), in.meta->getOffset(&st, i),
                            in.meta->getNullOffset(&st, i), in.meta->getScale(&st, i)});
    // Reached only after every parameter got a slot.
    in.usable = true;
    return in;
}

// Writes the values into the typed message; false when one doesn't fit its slot.
bool bindTyped(TypedInput &in, const Params &params)
{
    // Refusing on a count mismatch leaves the case to buildInput, which raises the count error.
    if (!in.usable || params.size() != in.fields.size())
        return false;
    unsigned char *buf = in.buffer.data();
    for (size_t i = 0; i < params.size(); ++i) {
        const TypedInput::Slot &slot = in.fields[i];
        const Value &v = params[i];
        // The indicator is written for every slot on every call, because the buffer is reused and
        // an earlier run's flag would otherwise remain.
        const short null = v.isNull() ? -1 : 0;
        std::memcpy(buf + slot.nullOffset, &null, sizeof null);
        if (v.isNull())
            continue;
        unsigned char *p = buf + slot.offset;
        const auto &s = v.storage();
        switch (slot.type) {
        case SQL_INT64: {
            // The slot's scale negated: a NUMERIC(9,2) slot with scale -2 gives 2. Integers go
            // only into slots of scale 0. A Decimal goes only when its scale matches: scale 2 fits
            // here, scale 3 returns false.
            const int scale = -slot.scale;
            std::int64_t raw = 0;
            if (auto pi = std::get_if<std::int64_t>(&s)) {
                if (scale > 0)
                    return false; // an integer into a NUMERIC: let the engine scale it
                raw = *pi;
            } else if (auto pd = std::get_if<Decimal>(&s)) {
                if (pd->scale() != scale)
                    return false; // rescaling (and its rounding) is the engine's
                raw = pd->raw();
            } else {
                return false;
            }
            std::memcpy(p, &raw, sizeof raw);
            break;
        }
        case SQL_DOUBLE: {
            // Only a double fits; an integer for a DOUBLE parameter falls back to buildInput.
            const auto pf = std::get_if<double>(&s);
            if (!pf)
                return false;
            std::memcpy(p, pf, sizeof *pf);
            break;
        }
        case SQL_VARYING: {
            const auto ps = std::get_if<QString>(&s);
            if (!ps)
                return false;
            // Text longer in UTF-8 bytes than the declared length falls back. Otherwise the length
            // prefix is written and then the bytes.
            const QByteArray bytes = ps->toUtf8();
            if (unsigned(bytes.size()) > slot.length)
                return false; // too long: the engine says so in its own words
            const unsigned short len = static_cast<unsigned short>(bytes.size());
            std::memcpy(p, &len, sizeof len);
            std::memcpy(p + 2, bytes.constData(), size_t(bytes.size()));
            break;
        }
        case SQL_TYPE_DATE: {
            const auto pd = std::get_if<QDate>(&s);
            if (!pd)
                return false;
            const ISC_DATE d = encodeDate(*pd);
            std::memcpy(p, &d, sizeof d);
            break;
        }
        case SQL_TIMESTAMP: {
            const auto pts = std::get_if<QDateTime>(&s);
            if (!pts)
                return false;
            const ISC_TIMESTAMP ts = encodeTimestamp(*pts);
            std::memcpy(p, &ts, sizeof ts);
            break;
        }
        default:
            return false;
        }
    }
    return true;
}

// Uses the same builder and copy pattern as dpbFor. Access is read or write. Snapshot maps to
// concurrency; any other isolation maps to read committed with record versions. wait adds a lock
// timeout only when it is positive; otherwise nowait is sent. no_auto_undo is sent only when
// autoUndo is off.
QByteArray tpbFor(ThrowStatusWrapper &st, const TransactionOptions &o)
{
    IUtil *util = master()->getUtilInterface();
    struct Disposer {
        void operator()(IXpbBuilder *p) const { p->dispose(); }
    };
    std::unique_ptr<IXpbBuilder, Disposer> tpb(util->getXpbBuilder(&st, IXpbBuilder::TPB, nullptr, 0));
    tpb->insertTag(&st, o.readOnly ? isc_tpb_read : isc_tpb_write);
    if (o.isolation == Isolation::Snapshot) {
        tpb->insertTag(&st, isc_tpb_concurrency);
    } else {
        tpb->insertTag(&st, isc_tpb_read_committed);
        tpb->insertTag(&st, isc_tpb_rec_version);
    }
    if (o.wait) {
        tpb->insertTag(&st, isc_tpb_wait);
        if (o.lockTimeout > 0)
            tpb->insertInt(&st, isc_tpb_lock_timeout, o.lockTimeout);
    } else {
        tpb->insertTag(&st, isc_tpb_nowait);
    }
    if (!o.autoUndo)
        tpb->insertTag(&st, isc_tpb_no_auto_undo);
    return QByteArray(reinterpret_cast<const char *>(tpb->getBuffer(&st)), int(tpb->getBufferLength(&st)));
}

// Names are the output aliases, one per column in order, decoded as UTF-8. The list is shared and
// immutable, so every Row and cursor of a statement points at one copy.
std::shared_ptr<const Columns> columnsOf(ThrowStatusWrapper &st, IMessageMetadata *meta)
{
    QStringList names;
    const unsigned n = meta->getCount(&st);
    for (unsigned i = 0; i < n; ++i)
        names << QString::fromUtf8(meta->getAlias(&st, i));
    return std::make_shared<const Columns>(names);
}

} // namespace

// A linear, case-insensitive search. The first match wins, so with a duplicated alias the earliest
// column is returned. Returns -1 when the name is absent.
int Columns::indexOf(const QString &name) const
{
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const Value &Row::operator[](const QString &name) const
{
    // A Row without columns behaves like an unknown name and throws, so the index used below is
    // always a valid position.
    const int i = columns_ ? columns_->indexOf(name) : -1;
    if (i < 0)
        throw DatabaseError(QStringLiteral("ler coluna"), 0, 0,
                            {QStringLiteral("Field '%1' not found").arg(name)});
    return values_[size_t(i)];
}

// ---------------------------------------------------------------------------------------------

struct Connection::Impl {
    QString database;
    // Null while closed. Transaction and Statement read the attachment and the observers from here
    // through a raw pointer.
    IAttachment *att = nullptr;
    Connection::PlanObserver planObserver;
    Connection::RunObserver runObserver;

    // Dropping the Connection ends its attachment through the same quiet path as close().
    ~Impl() { detach(); }
    void detach()
    {
        // Returning early makes detach idempotent, so close() followed by the destructor ends the
        // attachment once.
        if (!att)
            return;
        endQuietly(att, [](IAttachment *a, ScopedStatus &st) { a->detach(&st); });
        // Nulled whether or not the engine accepted the detach, because the interface is gone
        // either way.
        att = nullptr;
    }
};

struct Transaction::Impl {
    // A raw pointer into the Connection's Impl. Moving the Connection keeps the Impl at the same
    // address, but the Impl must outlive the transaction.
    Connection::Impl *conn = nullptr;
    // Null once committed or rolled back, which is what isActive reports.
    ITransaction *tra = nullptr;
    // Shared with the statements prepared in it: false once the transaction has ended, so a
    // statement never hands the engine a released handle.
    std::shared_ptr<bool> viva = std::make_shared<bool>(true);
};

// One prepared statement, shared by the Statement that made it and the cursors it opened.
struct StatementCore {
    const Connection::RunObserver *runObserver = nullptr; // the connection's, when set
    // Raw handles taken from the transaction. They are used only while transacaoViva holds true,
    // which verificaTransacao checks before each run.
    IAttachment *att = nullptr;
    ITransaction *tra = nullptr;
    std::shared_ptr<bool> transacaoViva;
    QString sql;
    // Owned by this core and freed in the destructor.
    IStatement *stmt = nullptr;
    unsigned type = 0;
    // Layout of the output message; its message length sizes every fetch buffer.
    Ref<IMessageMetadata> outMeta;
    std::vector<ColumnInfo> info;
    std::shared_ptr<const Columns> columns;
    TypedInput input;
    // The declared parameter count, which lets bind() skip binding for statements without
    // parameters.
    int parameters = 0;

    // All preparation runs inside one guardedSql, so any failure raises with the statement text.
    // SQL_DIALECT_V6 prepares in dialect 3, and PREPARE_PREFETCH_METADATA brings the metadata with
    // the prepare.
    StatementCore(IAttachment *a, ITransaction *t, std::shared_ptr<bool> viva, const QString &text)
        : att(a), tra(t), transacaoViva(std::move(viva)), sql(text)
    {
        ScopedStatus st;
        guardedSql(sql, [&] {
            stmt = att->prepare(&st, tra, 0, sql.toUtf8().constData(), SQL_DIALECT_V6,
                                      IStatement::PREPARE_PREFETCH_METADATA);
            type = stmt->getType(&st);
            outMeta.reset(stmt->getOutputMetadata(&st));
            info = describeColumns(st, outMeta.get());
            columns = columnsOf(st, outMeta.get());
            Ref<IMessageMetadata> declared(stmt->getInputMetadata(&st));
            parameters = int(declared->getCount(&st));
            input = describeTypedInput(st, stmt);
            return 0;
        });
    }
    StatementCore(const StatementCore &) = delete;
    StatementCore &operator=(const StatementCore &) = delete;
    ~StatementCore()
    {
        if (stmt)
            endQuietly(stmt, [](IStatement *s, ScopedStatus &st) { s->free(&st); });
    }

    // Both plain selects and selects for update are run through a cursor. Every other type,
    // including EXECUTE PROCEDURE, runs through execute.
    bool isSelect() const { return type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd; }

    // Throws before any engine call once the owning transaction has ended, so stale att and tra
    // handles are never used.
    void verificaTransacao() const
    {
        if (!transacaoViva || !*transacaoViva)
            throw DatabaseError(describe(sql), 0, 0, {QStringLiteral("A transação não está ativa.")});
    }

    // The input message for one run: the typed one when every value fits, else one described
    // from the values (kept alive in `fallback` for the run).
    std::pair<IMessageMetadata *, unsigned char *> bind(ThrowStatusWrapper &st, const Params &params,
                                                        InputMessage &fallback)
    {
        // The run observer sees only selects, with the text and values, before binding.
        if (runObserver && *runObserver && isSelect())
            (*runObserver)(sql, params);
        // No values and no declared parameters: null metadata and buffer tell the engine there is
        // no input. Values given to a statement without parameters fall through to buildInput,
        // which raises the count error.
        if (params.empty() && parameters == 0)
            return {nullptr, nullptr};
        // The typed path is tried first. When it refuses, the message is rebuilt from the values
        // into the caller's fallback, which lives through the engine call.
        if (bindTyped(input, params))
            return {input.meta.get(), input.buffer.data()};
        fallback = buildInput(st, att, tra, stmt, params);
        return {fallback.meta.get(), fallback.buffer.empty() ? nullptr : fallback.buffer.data()};
    }

    // One Value per output column, in order. Blobs are read through the same attachment and
    // transaction.
    Row readRow(ThrowStatusWrapper &st, const unsigned char *buffer) const
    {
        std::vector<Value> values;
        values.reserve(info.size());
        for (const ColumnInfo &col : info)
            values.push_back(readValue(st, att, tra, col, buffer));
        return Row(columns, std::move(values));
    }
};

struct Cursor::Impl {
    // Sharing the core keeps the prepared statement alive after the Statement that opened the
    // cursor is gone.
    std::shared_ptr<StatementCore> core;
    // Null before opening and after next() reached the end.
    IResultSet *rs = nullptr;
    // Sized once to the output message and reused for every fetch; readRow copies values out
    // before the next fetch overwrites it.
    std::vector<unsigned char> outBuffer;

    ~Impl()
    {
        if (rs)
            endQuietly(rs, [](IResultSet *r, ScopedStatus &st) { r->close(&st); });
    }
};

struct Statement::Impl {
    std::shared_ptr<StatementCore> core;
};

// A moved-from Connection has a null d_, which isOpen and close check for.
Connection::Connection() : d_(std::make_unique<Impl>()) {}
Connection::Connection(Connection &&) noexcept = default;
Connection &Connection::operator=(Connection &&) noexcept = default;
Connection::~Connection() = default;

// On failure a DatabaseError naming the database is thrown, and no Connection is returned. The
// dispatcher is released when its Ref leaves the lambda; the attachment stays in the Impl.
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

// Forced writes default to off when the caller did not choose, and an empty charset becomes NONE.
// Settings without forcedWrites and charset "" send force_write 0 and default character set NONE.
Connection Connection::create(const QString &database, const ConnectionSettings &settings, const QString &charset)
{
    Connection c;
    c.d_->database = database;
    ScopedStatus st;
    const QString op = QStringLiteral("criar ") + database;
    guarded(op, [&] {
        ConnectionSettings made = settings;
        if (!made.forcedWrites)
            made.forcedWrites = false;
        const QByteArray dpb = dpbFor(st, made, charset.isEmpty() ? QStringLiteral("NONE") : charset);
        Ref<IProvider> prov(master()->getDispatcher());
        c.d_->att = prov->createDatabase(&st, database.toUtf8().constData(), unsigned(dpb.size()),
                                         reinterpret_cast<const unsigned char *>(dpb.constData()));
        return 0;
    });
    return c;
}

// False for a moved-from or closed Connection.
bool Connection::isOpen() const
{
    return d_ && d_->att;
}

// Afterwards isOpen is false, and new Transactions are refused.
void Connection::close()
{
    if (d_)
        d_->detach();
}

// d_ is not checked here, so this must not be called on a moved-from Connection.
const QString &Connection::database() const
{
    return d_->database;
}

void Connection::setPlanObserver(PlanObserver observer)
{
    // The plan observer is read only when each Statement is constructed, so it affects statements
    // prepared after this call.
    d_->planObserver = std::move(observer);
}

void Connection::setRunObserver(RunObserver observer)
{
    // Statements prepared while an observer was set keep a pointer to this member, so replacing it
    // changes what they call. Statements prepared while it was empty never call one.
    d_->runObserver = std::move(observer);
}

// Each shortcut runs in its own transaction with default options. Commit happens only after
// success; on an exception, the Transaction destructor rolls back.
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

Transaction::Transaction(Connection &connection, const TransactionOptions &options) : d_(std::make_unique<Impl>())
{
    // A closed connection is refused before any engine call.
    if (!connection.isOpen())
        throw DatabaseError(QStringLiteral("iniciar transação"), 0, 0,
                            {QStringLiteral("A conexão com o banco de dados não está aberta.")});
    d_->conn = connection.d_.get();
    ScopedStatus st;
    // tra is set only when the start succeeds, so after a failure the destructor finds nothing to
    // roll back.
    guarded(QStringLiteral("iniciar transação"), [&] {
        const QByteArray tpb = tpbFor(st, options);
        d_->tra = d_->conn->att->startTransaction(&st, unsigned(tpb.size()),
                                                  reinterpret_cast<const unsigned char *>(tpb.constData()));
        return 0;
    });
}

// Statements are marked dead first, then a still-active transaction is rolled back quietly. A
// committed or rolled-back transaction already has a null tra.
Transaction::~Transaction()
{
    if (d_)
        *d_->viva = false;
    if (d_ && d_->tra) {
        endQuietly(d_->tra, [](ITransaction *t, ScopedStatus &st) { t->rollback(&st); });
        d_->tra = nullptr;
    }
}

bool Transaction::isActive() const
{
    return d_->tra != nullptr;
}

// When commit fails, tra and the flag stay as they were, so the transaction remains active and can
// still be rolled back. Both are cleared only after success.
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
    *d_->viva = false;
}

// Does nothing when inactive. The flag is cleared before the engine call, so statements stop even
// if rollback fails. On failure the interface is released and cleared before rethrowing, so the
// transaction is inactive either way.
void Transaction::rollback()
{
    if (!d_->tra)
        return;
    *d_->viva = false;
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
    // The Statement is destroyed on return, but its core lives on inside the Cursor.
    Statement statement(*this, sql);
    return statement.cursor(params); // the cursor keeps the prepared statement alive
}

Rows Transaction::query(const QString &sql, const Params &params)
{
    // Each of these calls prepares the text again; a Statement prepares once for repeated runs.
    Statement statement(*this, sql);
    return statement.query(params);
}

long Transaction::execute(const QString &sql, const Params &params)
{
    Statement statement(*this, sql);
    return statement.execute(params);
}

Value Transaction::scalar(const QString &sql, const Params &params)
{
    Statement statement(*this, sql);
    return statement.scalar(params);
}

// ---------------------------------------------------------------------------------------------

Statement::Statement(Transaction &transaction, const QString &sql) : d_(std::make_unique<Impl>())
{
    // An inactive transaction is refused before preparing.
    if (!transaction.d_->tra)
        throw DatabaseError(describe(sql), 0, 0, {QStringLiteral("A transação não está ativa.")});
    d_->core = std::make_shared<StatementCore>(transaction.d_->conn->att, transaction.d_->tra, transaction.d_->viva, sql);
    // The plan observer gets the detailed plan right after preparing. A failure in plan()
    // propagates out of this constructor.
    if (const Connection::PlanObserver &observer = transaction.d_->conn->planObserver)
        observer(sql, plan(true));
    // Stores a pointer to the connection's member, valid while that Connection's Impl lives.
    if (transaction.d_->conn->runObserver)
        d_->core->runObserver = &transaction.d_->conn->runObserver;
}

Statement::Statement(Statement &&) noexcept = default;
Statement &Statement::operator=(Statement &&) noexcept = default;
Statement::~Statement() = default;

int Statement::parameterCount() const
{
    return d_->core->parameters;
}

// detailed is passed to the engine unchanged. A null plan gives an empty string; otherwise the
// text is trimmed.
QString Statement::plan(bool detailed) const
{
    StatementCore &c = *d_->core;
    ScopedStatus st;
    QString texto;
    guardedSql(c.sql, [&] {
        const char *p = c.stmt->getPlan(&st, detailed);
        texto = p ? QString::fromUtf8(p).trimmed() : QString();
        return 0;
    });
    return texto;
}

const QString &Statement::sql() const
{
    return d_->core->sql;
}

// A select fetches every row into memory. Any other statement executes once, and it yields a row
// only when it has output columns. A zero-length output message passes nullptr as the output
// buffer.
Rows Statement::query(const Params &params)
{
    StatementCore &c = *d_->core;
    c.verificaTransacao();
    ScopedStatus st;
    Rows rows;
    guardedSql(c.sql, [&] {
        InputMessage fallback;
        const auto [inMeta, inBuffer] = c.bind(st, params, fallback);
        std::vector<unsigned char> buffer(c.outMeta->getMessageLength(&st), 0);
        if (c.isSelect()) {
            Ref<IResultSet> rs(c.stmt->openCursor(&st, c.tra, inMeta, inBuffer, c.outMeta.get(), 0));
            while (rs->fetchNext(&st, buffer.data()) == IStatus::RESULT_OK)
                rows.push_back(c.readRow(st, buffer.data()));
            rs->close(&st);
            (void)rs.release();
        } else {
            // EXECUTE PROCEDURE with outputs gives one row without a cursor.
            c.stmt->execute(&st, c.tra, inMeta, inBuffer, c.outMeta.get(), buffer.empty() ? nullptr : buffer.data());
            if (!c.info.empty())
                rows.push_back(c.readRow(st, buffer.data()));
        }
        return 0;
    });
    return rows;
}

// For a select, rows are counted without being decoded. Any other statement reports the engine's
// affected-record count.
long Statement::execute(const Params &params)
{
    StatementCore &c = *d_->core;
    c.verificaTransacao();
    ScopedStatus st;
    long affected = 0;
    guardedSql(c.sql, [&] {
        InputMessage fallback;
        const auto [inMeta, inBuffer] = c.bind(st, params, fallback);
        std::vector<unsigned char> buffer(c.outMeta->getMessageLength(&st), 0);
        if (c.isSelect()) {
            Ref<IResultSet> rs(c.stmt->openCursor(&st, c.tra, inMeta, inBuffer, c.outMeta.get(), 0));
            while (rs->fetchNext(&st, buffer.data()) == IStatus::RESULT_OK)
                ++affected;
            rs->close(&st);
            (void)rs.release();
        } else {
            c.stmt->execute(&st, c.tra, inMeta, inBuffer, c.outMeta.get(), buffer.empty() ? nullptr : buffer.data());
            affected = long(c.stmt->getAffectedRecords(&st));
        }
        return 0;
    });
    return affected;
}

// Goes through query(), so every row is fetched. Returns the first column of the first row, or an
// empty Value when there is none.
Value Statement::scalar(const Params &params)
{
    Rows rows = query(params);
    if (rows.empty() || rows.front().size() == 0)
        return {};
    return rows.front()[0];
}

Cursor Statement::cursor(const Params &params)
{
    StatementCore &c = *d_->core;
    c.verificaTransacao();
    // Only statements that return rows may open a cursor; anything else throws before binding.
    if (!c.isSelect())
        throw DatabaseError(describe(c.sql), 0, 0, {QStringLiteral("A instrução não devolve linhas.")});
    auto impl = std::make_unique<Cursor::Impl>();
    impl->core = d_->core;
    ScopedStatus st;
    // If opening fails, impl is destroyed with a null rs, so nothing is closed.
    guardedSql(c.sql, [&] {
        InputMessage fallback;
        const auto [inMeta, inBuffer] = c.bind(st, params, fallback);
        impl->outBuffer.assign(c.outMeta->getMessageLength(&st), 0);
        impl->rs = c.stmt->openCursor(&st, c.tra, inMeta, inBuffer, c.outMeta.get(), 0);
        return 0;
    });
    return Cursor(std::move(impl));
}

// ---------------------------------------------------------------------------------------------

Cursor::Cursor(std::unique_ptr<Impl> d) : d_(std::move(d)) {}
Cursor::Cursor(Cursor &&) noexcept = default;
Cursor &Cursor::operator=(Cursor &&) noexcept = default;
Cursor::~Cursor() = default;

// The same shared list the rows carry.
const Columns &Cursor::columns() const
{
    return *d_->core->columns;
}

bool Cursor::next()
{
    // A moved-from or finished cursor answers false without checking the transaction.
    if (!d_ || !d_->rs)
        return false;
    d_->core->verificaTransacao();
    ScopedStatus st;
    bool more = false;
    guardedSql(d_->core->sql, [&] {
        if (d_->rs->fetchNext(&st, d_->outBuffer.data()) != IStatus::RESULT_OK) {
            // The end is remembered: the engine refuses a fetch after it.
            d_->rs->close(&st);
            // Nulling after close(), which released the result set, keeps the destructor from
            // ending it a second time.
            d_->rs = nullptr;
            return 0;
        }
        more = true;
        // row_ is replaced only when a row arrived, so after the end it still holds the last row.
        row_ = d_->core->readRow(st, d_->outBuffer.data());
        return 0;
    });
    return more;
}

// True for the four engine codes named in gds. Errors built in this file without an engine code
// carry 0 and give false.
bool isLockConflict(const DatabaseError &error)
{
    switch (error.gdsCode()) {
    case gds::deadlock:
    case gds::lockConflict:
    case gds::updateConflict:
    case gds::lockTimeout:
        return true;
    default:
        return false;
    }
}

} // namespace tcepe::db
