/*
 * Holds a table of named columns and rows of optional text values, and reads and writes it as a
 * DATAPACKET XML document with a METADATA/FIELDS part and a ROWDATA part. Each row is a vector
 * sized to the field list. An empty optional is a missing value: toXml leaves its attribute out
 * and fromXml leaves it empty, so a missing value and an empty string stay distinct through a save
 * and load. Field names match without regard to case. Loading accepts older undeclared
 * Windows-1252 files, and saving goes through gravaArquivoSeguro, with its ErroGravacao turned
 * into DataPacketError.
 */
#include "DataPacket.h"

#include "core/ArquivoSeguro.h"

#include <QFile>
#include <QStringDecoder>
#include <QXmlStreamReader>

namespace tcepe {

namespace {

// Characters outside ASCII are written as character references, so the file reads the same
// whatever encoding the reader assumes.
void appendEscaped(QByteArray &out, const QString &s)
{
    // A high surrogate followed by another unit is combined with it into one code point, and the
    // extra unit is skipped. U+1F600, stored as two UTF-16 units, becomes "&#128512;".
    for (auto it = s.cbegin(); it != s.cend(); ++it) {
        const char32_t c = it->isHighSurrogate() && (it + 1) != s.cend()
                               ? QChar::surrogateToUcs4(*it, *(it + 1))
                               : char32_t(it->unicode());
        if (c > 0xFFFF)
            ++it;
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        // CR, LF and tab are written as references because XML attribute-value normalization would
        // otherwise turn them into spaces when the file is read back.
        case '\r': out += "&#13;"; break;
        case '\n': out += "&#10;"; break;
        case '\t': out += "&#9;"; break;
        default:
            // Control characters and anything past '~' become decimal references; "é" (U+00E9)
            // becomes "&#233;".
            if (c < 0x20 || c > 0x7E)
                out += "&#" + QByteArray::number(uint(c)) + ';';
            else
                out += char(c);
        }
    }
}

} // namespace

// Only the name is set; every other attribute keeps PacketField's defaults.
DataPacket DataPacket::textColumns(const QStringList &names)
{
    QList<PacketField> f;
    for (const QString &n : names) {
        PacketField field;
        field.name = n;
        f.append(field);
    }
    return DataPacket(f);
}

// The search is linear with a case-insensitive match, and the first matching field wins; it
// returns -1 when none matches.
int DataPacket::fieldIndex(const QString &name) const
{
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int DataPacket::requireField(const QString &name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw DataPacketError(QStringLiteral("Field '%1' not found").arg(name));
    return i;
}

// Values past the field count are dropped, and missing ones stay empty optionals, not empty
// strings. With three fields, {"a"} gives the row {a, none, none}.
int DataPacket::append(const QStringList &values)
{
    Row r(size_t(fields_.size()));
    for (int i = 0; i < values.size() && i < fields_.size(); ++i)
        r[size_t(i)] = values[i];
    rows_.push_back(std::move(r));
    return int(rows_.size()) - 1;
}

std::optional<QString> DataPacket::value(int row, const QString &field) const
{
    // A bad row index throws std::out_of_range from at(), and an unknown field name throws
    // DataPacketError.
    return rows_.at(size_t(row))[size_t(requireField(field))];
}

void DataPacket::setValue(int row, const QString &field, const std::optional<QString> &v)
{
    rows_.at(size_t(row))[size_t(requireField(field))] = v;
}

// A missing value compares as an empty string, and so does a missing entry in values, since
// QStringList::value returns an empty string past the end. Unknown field names throw before any
// row is scanned. The first matching row is returned, or -1.
int DataPacket::find(const QStringList &fieldNames, const QStringList &values) const
{
    std::vector<size_t> idx;
    for (const QString &f : fieldNames)
        idx.push_back(size_t(requireField(f)));
    for (size_t r = 0; r < rows_.size(); ++r) {
        bool all = true;
        for (size_t k = 0; k < idx.size() && all; ++k)
            all = rows_[r][idx[k]].value_or(QString()) == values.value(int(k));
        if (all)
            return int(r);
    }
    return -1;
}

QByteArray DataPacket::toXml() const
{
    QByteArray out = "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
    for (const PacketField &f : fields_) {
        out += "<FIELD attrname=\"";
        appendEscaped(out, f.name);
        out += "\" fieldtype=\"";
        appendEscaped(out, f.type);
        out += '"';
        // DECIMALS is written only for "fixed" fields, and WIDTH for "string" and "fixed" fields.
        if (f.type == QLatin1String("fixed"))
            out += " DECIMALS=\"" + QByteArray::number(f.decimals) + '"';
        if (f.type == QLatin1String("string") || f.type == QLatin1String("fixed"))
            out += " WIDTH=\"" + QByteArray::number(f.width) + '"';
        if (!f.subtype.isEmpty()) {
            out += " SUBTYPE=\"";
            appendEscaped(out, f.subtype);
            out += '"';
        }
        out += "/>";
    }
    out += "</FIELDS><PARAMS/></METADATA><ROWDATA>";
    for (const Row &r : rows_) {
        out += "<ROW";
        for (int i = 0; i < fields_.size(); ++i) {
            // A missing value leaves its attribute out entirely, so fromXml reads it back as a
            // missing value rather than as "".
            if (!r[size_t(i)])
                continue;
            out += ' ';
            appendEscaped(out, fields_[i].name);
            out += "=\"";
            appendEscaped(out, *r[size_t(i)]);
            out += '"';
        }
        out += "/>";
    }
    out += "</ROWDATA></DATAPACKET>";
    return out;
}

namespace {

// Older packets hold raw Windows-1252 bytes without declaring an encoding; XML readers take
// such a file for UTF-8 and fail on the first accent.
bool declaresEncoding(const QByteArray &xml)
{
    const qsizetype end = xml.indexOf("?>");
    // Only the XML declaration is searched, up to its first "?>"; the word "encoding" in the body
    // does not count.
    return xml.startsWith("<?xml") && end > 0 && xml.left(end).contains("encoding");
}

bool isValidUtf8(const QByteArray &bytes)
{
    QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder is lazy: the text must be produced for errors to be seen.
    const QString text = dec.decode(bytes);
    return !dec.hasError();
}

} // namespace

DataPacket DataPacket::fromXml(const QByteArray &xml, const QString &origin)
{
    const QString where = origin.isEmpty() ? QString() : QStringLiteral(" (") + origin + QLatin1Char(')');
    QXmlStreamReader rd;
    // A declared encoding, or bytes that are valid UTF-8, go to the reader unchanged. Otherwise
    // the bytes are decoded as Windows-1252, so a lone 0xE9 byte reads as "é".
    if (!declaresEncoding(xml) && !isValidUtf8(xml)) {
        QStringDecoder cp1252("windows-1252");
        QString text = cp1252(xml);
        rd.addData(text);
    } else {
        rd.addData(xml);
    }
    DataPacket p;
    bool sawRoot = false;
    // Elements other than DATAPACKET, FIELD and ROW are skipped, as are all tokens that are not
    // start elements.
    while (!rd.atEnd()) {
        if (rd.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = rd.name();
        const auto attrs = rd.attributes();
        if (name == QLatin1String("DATAPACKET")) {
            sawRoot = true;
        } else if (name == QLatin1String("FIELD")) {
            PacketField f;
            f.name = attrs.value(QLatin1String("attrname")).toString();
            f.type = attrs.value(QLatin1String("fieldtype")).toString();
            f.width = attrs.value(QLatin1String("WIDTH")).toInt();
            f.decimals = attrs.value(QLatin1String("DECIMALS")).toInt();
            f.subtype = attrs.value(QLatin1String("SUBTYPE")).toString();
            p.fields_.append(f);
        } else if (name == QLatin1String("ROW")) {
            Row r(size_t(p.fields_.size()));
            for (const QXmlStreamAttribute &a : attrs) {
                const int i = p.fieldIndex(a.name().toString());
                // Attributes naming no known field are dropped.
                if (i >= 0)
                    r[size_t(i)] = a.value().toString();
            }
            p.rows_.push_back(std::move(r));
        }
    }
    // An empty or non-packet document that still parses cleanly fails here through sawRoot.
    if (rd.hasError() || !sawRoot)
        // Which file and where, in the user's words; the parser's own text stays for support.
        throw DataPacketError(
            rd.hasError() ? QStringLiteral("Arquivo XML inválido%1: conteúdo danificado na linha %2, coluna %3 (%4)")
                                .arg(where)
                                .arg(rd.lineNumber())
                                .arg(rd.columnNumber())
                                .arg(rd.errorString())
                          : QStringLiteral("Arquivo XML inválido%1: não é um pacote de dados (falta DATAPACKET)").arg(where));
    return p;
}

DataPacket DataPacket::load(const QString &path)
{
    QFile f(path);
    // A file that can't be opened fails here, before any parsing, with its path in the message.
    if (!f.open(QIODevice::ReadOnly))
        throw DataPacketError(QStringLiteral("Não foi possível ler o arquivo: ") + path);
    return fromXml(f.readAll(), path);
}

std::optional<DataPacket> DataPacket::loadIfExists(const QString &path)
{
    // Only a missing file gives no packet. An existing file that can't be read or parsed still
    // throws.
    if (!QFile::exists(path))
        return std::nullopt;
    return load(path);
}

void DataPacket::save(const QString &path) const
{
    // The XML is written whole or not at all, and a failed write leaves any earlier file at path
    // as it was.
    try {
        gravaArquivoSeguro(path, toXml());
    } catch (const ErroGravacao &e) {
        throw DataPacketError(e.mensagem());
    }
}

} // namespace tcepe
