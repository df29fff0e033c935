// In-memory tables saved as client-dataset XML data packets: a DATAPACKET root with METADATA
// (one FIELD per column: attrname, fieldtype, WIDTH) and ROWDATA (one ROW per row, each column
// an attribute; a missing attribute is NULL). The court's code lists and the export error log
// travel in this format.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <vector>

namespace tcepe {

class DataPacketError : public std::runtime_error {
public:
    explicit DataPacketError(const QString &m) : std::runtime_error(m.toStdString()), mensagem(m) {}
    QString mensagem;
};

struct PacketField {
    QString name;
    QString type = QStringLiteral("string"); // string, i4, r8, fixed, date, dateTime, boolean, bin.hex
    int width = 256;                          // string and fixed
    int decimals = 0;                         // fixed
    QString subtype;                          // "Text" for a memo (bin.hex)
};

class DataPacket {
public:
    using Row = std::vector<std::optional<QString>>;

    DataPacket() = default;
    explicit DataPacket(QList<PacketField> fields) : fields_(std::move(fields)) {}
    // All columns text of width 256, as the court's lists are.
    static DataPacket textColumns(const QStringList &names);

    const QList<PacketField> &fields() const { return fields_; }
    // Compared without case; -1 when absent.
    int fieldIndex(const QString &name) const;
    int rowCount() const { return int(rows_.size()); }
    bool isEmpty() const { return rows_.empty(); }

    // Appends a row; values in field order, missing ones NULL. Returns its index.
    int append(const QStringList &values = {});
    void remove(int row) { rows_.erase(rows_.begin() + row); }
    void clear() { rows_.clear(); }

    std::optional<QString> value(int row, const QString &field) const;
    // The value, "" for NULL.
    QString text(int row, const QString &field) const { return value(row, field).value_or(QString()); }
    void setValue(int row, const QString &field, const std::optional<QString> &value);

    // The first row whose fields equal `values` exactly (no trimming, case counts); -1 if none.
    int find(const QStringList &fieldNames, const QStringList &values) const;

    QByteArray toXml() const;
    static DataPacket fromXml(const QByteArray &xml, const QString &origin = {});
    // Throws DataPacketError when the file can't be read or is not a data packet.
    static DataPacket load(const QString &path);
    // NULL when the file does not exist; errors as load().
    static std::optional<DataPacket> loadIfExists(const QString &path);
    // Written to a temporary name beside the file and renamed when whole (ArquivoSeguro). Throws
    // DataPacketError naming the file and the cause (a full disk ...); the old file then stays.
    void save(const QString &path) const;

private:
    int requireField(const QString &name) const;
    QList<PacketField> fields_;
    std::vector<Row> rows_;
};

} // namespace tcepe
