/*
 * Tests the DataPacket text table: building one from named text columns, saving it to and loading
 * it from an XML file, parsing XML bytes directly, and exact-match lookup by key columns. Round
 * trips check that NULL and empty text stay apart, that markup characters, quotes and line breaks
 * survive, and that the written file keeps a fixed header and FIELD form with no byte below 0x20.
 * Hand-written packets fed to fromXml check that extra attributes are tolerated, that declared and
 * undeclared encodings both decode, and that malformed input throws DataPacketError.
 */
#include "core/DataPacket.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using tcepe::DataPacket;
using tcepe::DataPacketError;

TEST(DataPacket, SavesAndLoadsTextNullsAndMarkup)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("VUZUD_FONTE_RECURSO_2015.XML"));
    DataPacket p = DataPacket::textColumns({QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")});
    // Row 0 mixes characters XML must escape, both kinds of quote, accents and a CR LF line break.
    // Row 1 gives fewer values than there are columns. Row 2 gives a default QString for CODIGO
    // and an empty literal for DESCRICAO.
    p.append({QStringLiteral("0101"), QStringLiteral("RECURSOS ORDINÁRIOS <\"livres\"> & 'já'\r\nsegunda linha")});
    p.append({QStringLiteral("0202")}); // DESCRICAO stays NULL
    p.append({QString(), QStringLiteral("")});
    p.save(path);

    const DataPacket back = DataPacket::load(path);
    ASSERT_EQ(back.fields().size(), 2);
    EXPECT_EQ(back.fields()[0].name, QStringLiteral("CODIGO"));
    // textColumns gives every column width 256, which the FIELD line checked below also shows.
    EXPECT_EQ(back.fields()[0].width, 256);
    ASSERT_EQ(back.rowCount(), 3);
    // The lower-case name finds the DESCRICAO column, so name lookup here ignores case.
    EXPECT_EQ(back.text(0, QStringLiteral("descricao")), p.text(0, QStringLiteral("DESCRICAO")));
    // value yields an optional, and a NULL cell reads back as no value at all.
    EXPECT_FALSE(back.value(1, QStringLiteral("DESCRICAO")).has_value()) << "NULL must stay NULL";
    EXPECT_EQ(back.value(2, QStringLiteral("DESCRICAO")), QString()) << "an empty text is not NULL";

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray raw = f.readAll();
    EXPECT_TRUE(raw.startsWith("<?xml version=\"1.0\" standalone=\"yes\"?>"));
    EXPECT_TRUE(raw.contains("<FIELD attrname=\"CODIGO\" fieldtype=\"string\" WIDTH=\"256\"/>"));
    // Each byte is read as unsigned so that high bytes are not negative. Every byte must be at
    // least 0x20, so the CR LF of row 0 must have been written escaped.
    for (char c : raw)
        EXPECT_GE(static_cast<unsigned char>(c), 0x20) << "no raw control or non-ASCII byte";
}

// find takes key column names and values of equal count and returns the matching row index or -1.
// Values compare as exact strings, with no numeric or trimmed comparison.
TEST(DataPacket, FindIsExact)
{
    DataPacket p = DataPacket::textColumns({QStringLiteral("ELEMENTO"), QStringLiteral("SUB")});
    p.append({QStringLiteral("30"), QStringLiteral("001")});
    p.append({QStringLiteral("30"), QStringLiteral("999")});
    const QStringList key{QStringLiteral("ELEMENTO"), QStringLiteral("SUB")};
    EXPECT_EQ(p.find(key, {QStringLiteral("30"), QStringLiteral("999")}), 1);
    EXPECT_EQ(p.find(key, {QStringLiteral("30"), QStringLiteral("1")}), -1) << "leading zeros count";
    EXPECT_EQ(p.find(key, {QStringLiteral("30 "), QStringLiteral("001")}), -1) << "blanks count";
    // A key column that does not exist throws instead of returning -1.
    EXPECT_THROW(p.find({QStringLiteral("NADA")}, {QString()}), DataPacketError);
}

TEST(DataPacket, ReadsPacketsWrittenByOthersAndRejectsBrokenOnes)
{
    // This packet is in another writer's form: UTF-8 is declared, there is a PARAMS element and a
    // RowState attribute, the first row has an attribute DESCONHECIDO that names no field, and the
    // second row has only one attribute.
    const QByteArray outro = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                             "<FIELD attrname=\"CODIGO\" fieldtype=\"string\" WIDTH=\"256\"/>"
                             "<FIELD attrname=\"TIPO\" fieldtype=\"string\" WIDTH=\"256\"/></FIELDS><PARAMS/></METADATA>"
                             "<ROWDATA><ROW RowState=\"4\" CODIGO=\"1.1.1.2\" TIPO=\"S\" DESCONHECIDO=\"x\"/>"
                             "<ROW CODIGO=\"Receita pr\xc3\xb3pria\"/></ROWDATA></DATAPACKET>";
    const DataPacket p = DataPacket::fromXml(outro);
    ASSERT_EQ(p.rowCount(), 2);
    EXPECT_EQ(p.text(0, QStringLiteral("TIPO")), QStringLiteral("S"));
    // The multibyte sequence is decoded as the declared UTF-8.
    EXPECT_EQ(p.text(1, QStringLiteral("CODIGO")), QStringLiteral("Receita própria"));

    // An empty input, a ROW left unclosed and a root other than DATAPACKET must each throw.
    for (const char *ruim : {"", "<DATAPACKET><ROWDATA><ROW A=\"1\"></ROWDATA>", "<OUTRO/>"})
        EXPECT_THROW(DataPacket::fromXml(QByteArray(ruim)), DataPacketError) << ruim;

    QTemporaryDir dir;
    // loadIfExists answers a missing file with no value, while load throws for the same path.
    EXPECT_FALSE(DataPacket::loadIfExists(dir.filePath(QStringLiteral("NAO.XML"))).has_value());
    EXPECT_THROW(DataPacket::load(dir.filePath(QStringLiteral("NAO.XML"))), DataPacketError);
}

TEST(DataPacket, ReadsRawWindows1252WithoutDeclaration)
{
    // The declaration names no encoding, and each accented letter is stored as a single high byte
    // rather than a UTF-8 sequence. The reader must still produce the accented text asserted
    // below.
    const QByteArray antigo = "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                              "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" WIDTH=\"256\"/></FIELDS></METADATA>"
                              "<ROWDATA><ROW DESCRICAO=\"MANUTEN\xc7\xc3O\"/></ROWDATA></DATAPACKET>";
    const DataPacket p = DataPacket::fromXml(antigo);
    ASSERT_EQ(p.rowCount(), 1);
    EXPECT_EQ(p.text(0, QStringLiteral("DESCRICAO")), QStringLiteral("MANUTENÇÃO"));
}
