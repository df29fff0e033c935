// IniFile against real files: reads as the Windows profile functions do, and writes that
// change one line and keep every other byte (CR LF, comments, Windows-1252 accents).
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/ArquivoSeguro.h"
#include "core/config/IniFile.h"
#include "TestFiles.h"
#include "../core/FullDisk.h"

namespace tcepe::config {
namespace {

using test::readBytes;
using test::writeBytes;
using tcepe::test::FullDiskKind;
using tcepe::test::FullFolder;

// A host-like ORVA.INI: CR LF, comments, a stray line before any section, blanks around
// names and values, quotes, Windows-1252 accents and bytes that Windows-1252 leaves undefined.
const QByteArray kOrvaIni = "; Configura\xE7\xE3o do ORVA \x81\x8D\r\n"
                            "Solto=antes de qualquer se\xE7\xE3o\r\n"
                            "[ORVA]\r\n"
                            "Ano=2015\r\n"
                            "Servidor =   SRV01  \r\n"
                            "\tDLL=\r\n"
                            "Caminho_Base_Dados=\"C:\\Arquivos de Programas\\ORVA_8\\\"\r\n"
                            ";Diretorio_Servidor=\\\\ANTIGO\\ORVA_8\\\r\n"
                            "\r\n"
                            "[ vuzud_2014 ]\r\n"
                            "BLOCO_NOTAS=C:\\windows\\notepad.exe\r\n"
                            "Munic\xEDpio=S\xE3o Jos\xE9 do Egito\r\n"
                            "\r\n"
                            "[OUTRO_MODULO]\r\n"
                            "ano=1900\r\n";

// Each test gets its own empty temporary folder, and the folder and everything written in it are
// removed with the fixture, so no test sees another test's ORVA.INI.
class IniFileTest : public ::testing::Test {
protected:
    // If the temporary folder could not be made, every path() would point nowhere, so the test
    // stops before writing anything.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // Defaults to the host's file name; the case-matching and file-creation tests pass other
    // spellings and names.
    QString path(const QString &name = QStringLiteral("ORVA.INI")) const
    {
        return dir_.filePath(name);
    }

    QTemporaryDir dir_;
};

// Each row reads one key with a default. Section and key names match without case. Blanks around
// names and values are dropped, and surrounding quotes are removed. Commented lines, keys of other
// sections and the line before any section are never found. A key that is present with an empty
// value gives "" and not the default.
TEST_F(IniFileTest, ReadsLikeTheProfileFunctions)
{
    ASSERT_TRUE(writeBytes(path(), kOrvaIni));
    // Built after the file is written here, but ReadsTheFileAgainAtEveryUse shows the order does
    // not matter.
    const IniFile ini(path());

    // The default is "-" in most rows, so a key that is not found can't be mistaken for a real
    // value.
    struct Case {
        const char *section;
        const char *key;
        const char *defaultValue;
        const char *expected;
    };
    // The file holds "Munic\xEDpio" in Windows-1252, and the row asks for "MUNICÍPIO" typed in
    // UTF-8. A match needs the bytes decoded as Windows-1252 and the accented letter compared
    // without case.
    const std::vector<Case> cases = {
        {"ORVA", "Ano", "-", "2015"},
        {"orva", "ANO", "-", "2015"},
        {"ORVA", "Servidor", "-", "SRV01"},
        {"ORVA", "dll", "gds32.DLL", ""}, // present but empty: not the default
        {"ORVA", "Caminho_Base_Dados", "-", R"(C:\Arquivos de Programas\ORVA_8\)"},
        {"ORVA", "Diretorio_Servidor", "-", "-"}, // commented out
        {"ORVA", "BLOCO_NOTAS", "-", "-"},        // belongs to another section
        {"ORVA", "Solto", "-", "-"},              // before any section
        {"VUZUD_2014", "bloco_notas", "-", R"(C:\windows\notepad.exe)"},
        {"vuzud_2014", "MUNICÍPIO", "-", "São José do Egito"},
        {"OUTRO_MODULO", "Ano", "-", "1900"},
        {"SEM_SECAO", "Ano", "padrão", "padrão"},
    };
    for (const Case &c : cases) {
        // The loop reports every failure at the same line, so the trace names the section and key
        // of the failing row.
        SCOPED_TRACE(std::string(c.section) + " / " + c.key);
        // The rows are UTF-8 source text, so they are converted with fromUtf8 before being
        // compared with what IniFile decoded.
        EXPECT_EQ(ini.read(QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                           QString::fromUtf8(c.defaultValue)),
                  QString::fromUtf8(c.expected));
    }
}

// No file at the path: exists() is false, and every read gives its default, which is an empty
// QString when none is passed.
TEST_F(IniFileTest, MissingFileReadsAsDefaults)
{
    const IniFile ini(path());
    EXPECT_FALSE(ini.exists());
    EXPECT_EQ(ini.read("ORVA", "ano", "2007"), QString("2007"));
    EXPECT_EQ(ini.read("ORVA", "ano"), QString());
}

TEST_F(IniFileTest, ReadsTheFileAgainAtEveryUse)
{
    // The IniFile is made before the file exists. Each read below sees the bytes on disk at that
    // moment: 2015, then 2016, then the default once the file is removed.
    const IniFile ini(path());
    ASSERT_TRUE(writeBytes(path(), "[ORVA]\r\nano=2015\r\n"));
    EXPECT_EQ(ini.read("ORVA", "ano"), QString("2015"));
    ASSERT_TRUE(writeBytes(path(), "[ORVA]\r\nano=2016\r\n"));
    EXPECT_EQ(ini.read("ORVA", "ano"), QString("2016"));
    ASSERT_TRUE(QFile::remove(path()));
    EXPECT_EQ(ini.read("ORVA", "ano", "vazio"), QString("vazio"));
}

// findFileIgnoringCase returns the path spelled as it is on disk, whether or not the folder ends
// in "/". With no match it returns an empty string.
TEST_F(IniFileTest, FileNameIsMatchedWithoutCase)
{
    const QString onDisk = path("orva.ini");
    ASSERT_TRUE(writeBytes(onDisk, "[ORVA]\r\nano=2015\r\n"));

    EXPECT_EQ(findFileIgnoringCase(dir_.path(), "ORVA.INI"), onDisk);
    EXPECT_EQ(findFileIgnoringCase(dir_.path() + "/", "Orva.Ini"), onDisk);
    EXPECT_EQ(findFileIgnoringCase(dir_.path(), "TCEPEPARAM.INI"), QString());

    // Opened by the upper-case name, IniFile reads and rewrites the lower-case file. The listing
    // at the end shows that no second file with the asked-for spelling appears.
    const IniFile ini(path("ORVA.INI"));
    EXPECT_TRUE(ini.exists());
    EXPECT_EQ(ini.read("ORVA", "ano"), QString("2015"));
    ini.write("ORVA", "ano", "2016");
    EXPECT_EQ(readBytes(onDisk), QByteArray("[ORVA]\r\nano=2016\r\n"));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"orva.ini"});
}

TEST_F(IniFileTest, WriteChangesOneLineAndKeepsEveryOtherByte)
{
    struct Case {
        const char *name;
        QByteArray before;
        const char *section;
        const char *key;
        const char *value;
        QByteArray after;
    };
    // Worked rows: "K" changes only the first "k=1". A key found without case keeps its spelling
    // and the blanks before "=", and loses the old trailing blanks. A new key goes right after the
    // last key of its section, so "DLL" comes before "; fim" and the blank line. A key with the
    // same name in another section is left alone. The line ending added is the file's own (LF or
    // CR LF), and CR LF when the file is empty. A last line without a line end gets one before the
    // new line.
    const std::vector<Case> cases = {
        {"existing key in a host file", kOrvaIni, "ORVA", "ano", "2016",
         QByteArray(kOrvaIni).replace("Ano=2015", "Ano=2016")},
        {"key found without case keeps its spelling and blanks",
         "[orva]\r\nServidor =   SRV01  \r\nDLL=x\r\n", "ORVA", "SERVIDOR", "SRV02",
         "[orva]\r\nServidor =   SRV02\r\nDLL=x\r\n"},
        {"quoted value replaced whole", "[A]\r\nk=\"C:\\a b\\\"\r\n", "A", "k", "C:\\c\\",
         "[A]\r\nk=C:\\c\\\r\n"},
        {"empty value", "[A]\r\nk=1\r\n", "A", "k", "", "[A]\r\nk=\r\n"},
        {"first of two equal keys", "[A]\r\nk=1\r\nk=2\r\n", "A", "K", "9",
         "[A]\r\nk=9\r\nk=2\r\n"},
        {"value in Windows-1252", "[VUZUD_2014]\r\nCAMINHO=C:\\temp\r\n", "VUZUD_2014",
         "CAMINHO", "C:\\Exportação", "[VUZUD_2014]\r\nCAMINHO=C:\\Exporta\xE7\xE3o\r\n"},
        {"new key after the last key of its section, LF file",
         "[ORVA]\nano=2015\n; fim\n\n[VUZUD_2014]\nBLOCO_NOTAS=x\n", "orva", "DLL",
         "fbclient.dll",
         "[ORVA]\nano=2015\nDLL=fbclient.dll\n; fim\n\n[VUZUD_2014]\nBLOCO_NOTAS=x\n"},
        {"new key not taken from another section's key", "[B]\r\nk=1\r\n[A]\r\nj=2\r\n", "A",
         "k", "3", "[B]\r\nk=1\r\n[A]\r\nj=2\r\nk=3\r\n"},
        {"new key in a section without keys", "[A]\r\n\r\n[B]\r\nk=1\r\n", "a", "x", "1",
         "[A]\r\nx=1\r\n\r\n[B]\r\nk=1\r\n"},
        {"new key after a last line without line end", "[ORVA]\r\nano=2015", "ORVA", "DLL",
         "a", "[ORVA]\r\nano=2015\r\nDLL=a\r\n"},
        {"new section at the end", kOrvaIni, "TCEPE", "PNLERRO", "35",
         kOrvaIni + "[TCEPE]\r\nPNLERRO=35\r\n"},
        {"new section after a last line without line end, LF file", "[ORVA]\nano=2015",
         "VUZUD_2014", "CAMINHO", "x", "[ORVA]\nano=2015\n[VUZUD_2014]\nCAMINHO=x\n"},
        {"empty file", "", "VUZUD_2014", "UNIDADE", "123", "[VUZUD_2014]\r\nUNIDADE=123\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from its own bytes, because the previous row's write changed the same
        // file.
        ASSERT_TRUE(writeBytes(path(), c.before));
        const IniFile ini(path());
        const QString value = QString::fromUtf8(c.value);
        ini.write(c.section, c.key, value);
        EXPECT_EQ(readBytes(path()), c.after);
        // Reading back through the same IniFile proves that write and read agree on section, key
        // and encoding. The "-" default would show a key that was lost.
        EXPECT_EQ(ini.read(c.section, c.key, "-"), value);
    }
}

TEST_F(IniFileTest, WriteCreatesAMissingFileWithCrLf)
{
    const IniFile ini(path("TCEPEPARAM.INI"));
    ASSERT_FALSE(ini.exists());
    // The value has accents, so the new file must hold them as single Windows-1252 bytes, with CR
    // LF because there is no file to copy line ends from.
    ini.write("VUZUD_2014", "CAMINHO", "C:\\Exportação");
    EXPECT_TRUE(ini.exists());
    EXPECT_EQ(readBytes(path("TCEPEPARAM.INI")),
              QByteArray("[VUZUD_2014]\r\nCAMINHO=C:\\Exporta\xE7\xE3o\r\n"));
    // Hidden is included so that a leftover temporary file with a dot name would also be listed.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"TCEPEPARAM.INI"});
}

TEST_F(IniFileTest, WriteRefusesValuesTheFileCannotHoldAndLeavesItUntouched)
{
    const QByteArray before = "[VUZUD_2014]\r\nCAMINHO=C:\\temp\r\n";
    // The first two values hold CR LF or LF and would add lines to the file; the first would even
    // add a second CAMINHO line. The third holds characters that Windows-1252 cannot encode.
    const std::vector<const char *> values = {"C:\\a\r\nCAMINHO=C:\\b", "linha\nnova",
                                              "C:\\导出"};
    for (const char *value : values) {
        SCOPED_TRACE(value);
        ASSERT_TRUE(writeBytes(path(), before));
        // Each one throws ConfigError, and the comparison below checks that not one byte of the
        // file changed.
        EXPECT_THROW(IniFile(path()).write("VUZUD_2014", "CAMINHO", QString::fromUtf8(value)),
                     ConfigError);
        EXPECT_EQ(readBytes(path()), before);
    }
}

TEST_F(IniFileTest, WriteIntoAMissingFolderFailsWithAMessage)
{
    const QString target = dir_.filePath("nao_existe/ORVA.INI");
    try {
        // The folder "nao_existe" is never created, so the write must fail with the exact message
        // that names the target path.
        IniFile(target).write("ORVA", "ano", "2015");
        // Reached only if write returned without throwing.
        FAIL() << "no error";
    } catch (const ConfigError &error) {
        EXPECT_EQ(error.message(), "Não foi possível gravar o arquivo " + target + ": pasta inexistente");
    }
}

// A full program folder must never lose the host's keys: the write fails with the file and the
// cause, and the old file stays byte for byte, with no temporary file beside it.
class IniFileFullDisk : public ::testing::TestWithParam<FullDiskKind> {};

TEST_P(IniFileFullDisk, WriteFailsAndKeepsTheFileWhole)
{
    // FullFolder makes a folder of the given kind inside base. When that kind can't be set up on
    // this machine, unavailable() holds the reason and the test is skipped.
    QTemporaryDir base;
    FullFolder folder(GetParam(), base.path());
    if (!folder.unavailable().isEmpty())
        GTEST_SKIP() << folder.unavailable().toStdString();
    const QString target = folder.filePath(QStringLiteral("ORVA.INI"));
    ASSERT_TRUE(writeBytes(target, kOrvaIni));
    // Larger than the file-size limit, so the new file can't be written whole.
    const QString value(int(FullFolder::kLimit) * 2, u'X');
    // Stays empty unless write throws ConfigError, which the assertion below turns into a failure.
    std::optional<QString> message;
    folder.whileFull([&] {
        try {
            IniFile(target).write("VUZUD_2014", "BLOCO_NOTAS", value);
        } catch (const ConfigError &error) {
            message = error.message();
        }
    });
    ASSERT_TRUE(message) << "the write reported success on a full disk";
    // The message names the target and the cause that causaDoErro gives for the errno this kind of
    // full folder produces.
    EXPECT_EQ(*message, "Não foi possível gravar o arquivo " + target + ": "
                            + tcepe::causaDoErro(folder.expectedErrno()));
    EXPECT_EQ(readBytes(target), kOrvaIni);
    // Only ORVA.INI is left in the folder: no temporary file from the failed write remains beside
    // it.
    EXPECT_EQ(folder.entries(), QStringList{QStringLiteral("ORVA.INI")});
}

// Runs the test once for each kind of full folder. FullDiskKindName gives each instance a readable
// name.
INSTANTIATE_TEST_SUITE_P(IniFile, IniFileFullDisk,
                         ::testing::Values(FullDiskKind::FileSizeLimit, FullDiskKind::FullTmpfs),
                         tcepe::test::FullDiskKindName());

} // namespace
} // namespace tcepe::config
