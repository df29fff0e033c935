// Line-level INI reading and writing over the raw bytes of the file. Only the names and
// values looked at are decoded from Windows-1252; untouched lines are copied byte for byte,
// so a write never re-encodes what it did not change.
#include "core/config/IniFile.h"

#include "core/ArquivoSeguro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tcepe::config {

namespace {

constexpr const char *kCodecName = "windows-1252";

// Windows-1252 bytes 0x80..0x9F; the undefined ones map to the C1 control of the same
// number, as Qt's own converter does. Used only where Qt was built without that converter.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString decode(QByteArrayView bytes)
{
    QStringDecoder decoder(kCodecName);
    if (decoder.isValid())
        return decoder.decode(bytes);
    QString text;
    text.reserve(bytes.size());
    for (char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        text.append(code >= 0x80 && code <= 0x9F ? QChar(kHighControls[code - 0x80])
                                                 : QChar(code));
    }
    return text;
}

// Empty optional when some character has no Windows-1252 byte.
std::optional<QByteArray> encode(const QString &text)
{
    QStringEncoder encoder(kCodecName, QStringConverter::Flag::Stateless);
    if (encoder.isValid()) {
        QByteArray bytes = encoder.encode(text);
        if (encoder.hasError())
            return std::nullopt;
        return bytes;
    }
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar ch : text) {
        const char16_t code = ch.unicode();
        if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
            bytes.append(static_cast<char>(code));
            continue;
        }
        qsizetype index = 0;
        while (index < qsizetype(kHighControls.size()) && kHighControls[index] != code)
            ++index;
        if (index == qsizetype(kHighControls.size()))
            return std::nullopt;
        bytes.append(static_cast<char>(0x80 + index));
    }
    return bytes;
}

// The blanks that the profile functions trim around names and values.
bool isBlank(char byte)
{
    return byte == ' ' || byte == '\t' || byte == '\v' || byte == '\f' || byte == '\r';
}

QByteArrayView trimmed(QByteArrayView bytes)
{
    while (!bytes.isEmpty() && isBlank(bytes.front()))
        bytes = bytes.sliced(1);
    while (!bytes.isEmpty() && isBlank(bytes.back()))
        bytes.chop(1);
    return bytes;
}

struct Line {
    enum class Kind { Other, Section, Key };

    qsizetype begin = 0;      // first byte
    qsizetype end = 0;        // end of the text, before the line end
    qsizetype next = 0;       // first byte of the next line
    Kind kind = Kind::Other;
    QString name;             // section or key name, trimmed
    qsizetype valueBegin = 0; // key lines: first byte of the value, after "=" and blanks
};

std::vector<Line> parse(const QByteArray &bytes)
{
    std::vector<Line> lines;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        Line line;
        line.begin = pos;
        const qsizetype newline = bytes.indexOf('\n', pos);
        line.next = newline < 0 ? bytes.size() : newline + 1;
        line.end = newline < 0 ? bytes.size() : newline;
        if (line.end > line.begin && bytes.at(line.end - 1) == '\r')
            --line.end;
        pos = line.next;

        const QByteArrayView text = QByteArrayView(bytes).sliced(line.begin, line.end - line.begin);
        const QByteArrayView content = trimmed(text);
        if (content.startsWith('[')) {
            qsizetype close = content.indexOf(']');
            if (close < 0)
                close = content.size();
            line.kind = Line::Kind::Section;
            line.name = decode(trimmed(content.sliced(1, close - 1)));
        } else if (!content.isEmpty() && content.front() != ';') {
            const qsizetype equals = text.indexOf('=');
            const QByteArrayView name = equals < 0 ? QByteArrayView() : trimmed(text.first(equals));
            if (!name.isEmpty()) {
                line.kind = Line::Kind::Key;
                line.name = decode(name);
                qsizetype value = line.begin + equals + 1;
                while (value < line.end && isBlank(bytes.at(value)))
                    ++value;
                line.valueBegin = value;
            }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Where a key is, or would go, in the parsed file. Like the profile functions, only the first
// section of a name is looked at.
struct Place {
    std::optional<std::size_t> section; // header line
    std::optional<std::size_t> key;     // the key's line in that section
    std::size_t lastOfSection = 0;      // its last key line, or the header when it has none
};

Place locate(const std::vector<Line> &lines, const QString &section, const QString &key)
{
    Place place;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line &line = lines[i];
        if (!place.section) {
            if (line.kind == Line::Kind::Section && sameName(line.name, section)) {
                place.section = i;
                place.lastOfSection = i;
            }
            continue;
        }
        if (line.kind == Line::Kind::Section)
            break;
        if (line.kind == Line::Kind::Key) {
            place.lastOfSection = i;
            if (!place.key && sameName(line.name, key))
                place.key = i;
        }
    }
    return place;
}

// The file's own line end, from its first line; CR LF for a file without one.
QByteArray lineEndOf(const QByteArray &bytes)
{
    const qsizetype newline = bytes.indexOf('\n');
    if (newline > 0 && bytes.at(newline - 1) == '\r')
        return QByteArrayLiteral("\r\n");
    if (newline >= 0)
        return QByteArrayLiteral("\n");
    return QByteArrayLiteral("\r\n");
}

QString unquoted(QString value)
{
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
        && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

bool hasLineBreak(const QString &text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

} // namespace

QString findFileIgnoringCase(const QString &folder, const QString &fileName)
{
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    if (QFileInfo(dir, fileName).isFile())
        return dir.filePath(fileName);
    const QStringList entries =
        dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &entry : entries) {
        if (sameName(entry, fileName))
            return dir.filePath(entry);
    }
    return {};
}

IniFile::IniFile(QString path) : path_(std::move(path)) {}

QString IniFile::resolvedPath() const
{
    const QFileInfo info(path_);
    if (info.exists())
        return path_;
    const QString found = findFileIgnoringCase(info.path(), info.fileName());
    return found.isEmpty() ? path_ : found;
}

bool IniFile::exists() const
{
    return QFileInfo(resolvedPath()).isFile();
}

QString IniFile::read(const QString &section, const QString &key,
                      const QString &defaultValue) const
{
    QFile file(resolvedPath());
    if (!file.open(QIODevice::ReadOnly))
        return defaultValue;
    const QByteArray bytes = file.readAll();
    const std::vector<Line> lines = parse(bytes);
    const Place place = locate(lines, section, key);
    if (!place.key)
        return defaultValue;
    const Line &line = lines[*place.key];
    const QByteArrayView value =
        trimmed(QByteArrayView(bytes).sliced(line.valueBegin, line.end - line.valueBegin));
    return unquoted(decode(value));
}

void IniFile::write(const QString &section, const QString &key, const QString &value) const
{
    if (section.isEmpty() || hasLineBreak(section) || section.contains(u']'))
        throw std::invalid_argument("IniFile::write: invalid section name");
    if (key.trimmed().isEmpty() || hasLineBreak(key) || key.contains(u'=')
        || key.trimmed().startsWith(u';'))
        throw std::invalid_argument("IniFile::write: invalid key name");

    const QString target = resolvedPath();
    const std::optional<QByteArray> encodedValue =
        hasLineBreak(value) ? std::nullopt : encode(value);
    if (!encodedValue)
        throw ConfigError(QStringLiteral("Valor inválido para a chave %1 do arquivo: %2")
                              .arg(key, target));

    QByteArray bytes;
    QFile current(target);
    if (current.exists()) {
        if (!current.open(QIODevice::ReadOnly))
            throw ConfigError(QStringLiteral("Não foi possível ler o arquivo: ") + target);
        bytes = current.readAll();
        current.close();
    }

    const std::vector<Line> lines = parse(bytes);
    const Place place = locate(lines, section, key);
    const QByteArray lineEnd = lineEndOf(bytes);
    QByteArray result;
    if (place.key) {
        // Only the value's bytes change; the key keeps its spelling and its blanks.
        const Line &line = lines[*place.key];
        result = bytes.first(line.valueBegin) + *encodedValue + bytes.sliced(line.end);
    } else {
        const std::optional<QByteArray> keyLine = encode(key + u'=');
        const std::optional<QByteArray> header = encode(u'[' + section + u']');
        if (!keyLine || !header)
            throw std::invalid_argument("IniFile::write: name outside Windows-1252");
        if (place.section) {
            const Line &last = lines[place.lastOfSection];
            result = bytes.first(last.next);
            if (last.next == last.end) // the last line of the file had no line end
                result += lineEnd;
            result += *keyLine + *encodedValue + lineEnd + bytes.sliced(last.next);
        } else {
            result = bytes;
            if (!result.isEmpty() && !result.endsWith('\n'))
                result += lineEnd;
            result += *header + lineEnd + *keyLine + *encodedValue + lineEnd;
        }
    }

    // A full disk leaves the old file whole: the host must never lose its keys.
    try {
        gravaArquivoSeguro(target, result);
    } catch (const ErroGravacao &e) {
        throw ConfigError(e.mensagem());
    }
}

} // namespace tcepe::config
