// Whole files as bytes, for the configuration tests: what is written is exactly what the
// test typed, and what is compared is every byte on disk.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <ostream>

// Readable failure messages: text as UTF-8, bytes with the non-printable ones escaped.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray &bytes, std::ostream *out)
{
    *out << '"';
    for (char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        if (code == '\r')
            *out << "\\r";
        else if (code == '\n')
            *out << "\\n";
        else if (code < 0x20 || code >= 0x7F)
            *out << "\\x" << "0123456789ABCDEF"[code >> 4] << "0123456789ABCDEF"[code & 15];
        else
            *out << byte;
    }
    *out << '"';
}

namespace tcepe::config::test {

inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<unreadable>");
    return file.readAll();
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace tcepe::config::test
