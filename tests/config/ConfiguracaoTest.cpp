// Configuracao on real temporary installations: PastaIni with and without the Terminal
// Services per-user copy, CaminhoSistema for every folder code with and without a server,
// and the program folder chosen at start-up.
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "core/config/Configuracao.h"
#include "TestFiles.h"

namespace tcepe::config {
namespace {

using test::readBytes;
using test::writeBytes;

// Writes INI files into a throwaway installation and checks what Configuracao reads from them and
// which folders it creates. InstallationTest makes a temporary root holding the program folder and
// a working folder, which it makes current so relative paths made by the code under test land in
// the root. TearDown puts the old working folder back. iniBytes encodes lines, writeOrvaIni
// expands {tmp} and writes through it, and configuracao builds a fresh Configuracao over the
// program folder with a chosen environment. Table tests then cover PastaIni, every CaminhoSistema
// code with its error rules, and resolveProgramFolder.
QByteArray iniBytes(const QStringList &lines)
{
    return (lines.join("\r\n") + "\r\n").toLatin1();
}

// A temporary installation: the program's folder and a working folder. Windows-style folder
// texts are plain relative names on this system, so anything created from them lands in the
// working folder, inside the temporary tree.
class InstallationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        programFolder_ = root_.path() + "/programa/";
        ASSERT_TRUE(QDir().mkpath(programFolder_));
        ASSERT_TRUE(QDir().mkpath(root_.path() + "/cwd"));
        // Saved before switching so TearDown can restore it; otherwise later tests would start in
        // a folder removed with the root.
        previousFolder_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(root_.path() + "/cwd"));
    }

    void TearDown() override { QDir::setCurrent(previousFolder_); }

    // `{tmp}` in a text stands for the temporary root.
    QString local(QString text) const { return text.replace("{tmp}", root_.path()); }

    // Lines are expanded before encoding, so a {tmp} in any value becomes the real root. The name
    // parameter lets a test write the file in another case.
    void writeOrvaIni(const QStringList &lines, const QString &name = "ORVA.INI")
    {
        QStringList expanded;
        for (const QString &line : lines)
            expanded << local(line);
        ASSERT_TRUE(writeBytes(programFolder_ + name, iniBytes(expanded)));
    }

    // A default QProcessEnvironment is empty, so without an argument the configuration sees no
    // APPDATA at all.
    Configuracao configuracao(const QProcessEnvironment &env = QProcessEnvironment()) const
    {
        return Configuracao(programFolder_, env);
    }

    // Removed when the fixture is destroyed, taking every written file and created folder with it.
    QTemporaryDir root_;
    QString programFolder_;
    QString previousFolder_;
};

// ---- PastaIni ----

class PastaIniTest : public InstallationTest {
protected:
    void SetUp() override
    {
        InstallationTest::SetUp();
        appData_ = root_.path() + "/AppData/Roaming";
        ASSERT_TRUE(QDir().mkpath(appData_));
        // Expected per-user folder: APPDATA plus two fixed segments, with a trailing slash as
        // PastaIni returns it.
        perUser_ = appData_ + "/Corvane/ORVA_8/";
    }

    QProcessEnvironment withAppData(const QString &value) const
    {
        QProcessEnvironment env;
        env.insert("APPDATA", value);
        return env;
    }

    QString appData_;
    QString perUser_;
};

TEST_F(PastaIniTest, TerminalServicesCopiesOrvaIniOnceAndReadsTheCopyAfterwards)
{
    writeOrvaIni({"[ORVA]", "TERMINAL_SERVICES=S", "ano=2015"});
    const QByteArray original = readBytes(programFolder_ + "ORVA.INI");
    // The first Configuracao built with TERMINAL_SERVICES=S copies the file byte for byte into the
    // per-user folder.
    const Configuracao config = configuracao(withAppData(appData_));

    EXPECT_EQ(config.PastaIni(), perUser_);
    EXPECT_EQ(readBytes(perUser_ + "ORVA.INI"), original);
    EXPECT_EQ(config.ano(), QString("2015"));

    // The program-folder file is rewritten, but the same object keeps reading the per-user copy,
    // which is not refreshed, so ano stays 2015.
    writeOrvaIni({"[ORVA]", "TERMINAL_SERVICES=S", "ano=2016"});
    EXPECT_EQ(config.PastaIni(), perUser_);
    EXPECT_EQ(config.ano(), QString("2015"));
    EXPECT_EQ(readBytes(perUser_ + "ORVA.INI"), original);
}

TEST_F(PastaIniTest, ExistingUserCopyIsKeptWhateverTheCaseOfItsName)
{
    writeOrvaIni({"[ORVA]", "TERMINAL_SERVICES=S", "ano=2015"});
    ASSERT_TRUE(QDir().mkpath(perUser_));
    const QByteArray userCopy = iniBytes({"[ORVA]", "TERMINAL_SERVICES=S", "ano=2020"});
    // The existing copy is lower-case. It must win (ano 2020, not 2015), keep its bytes, and get
    // no second copy beside it in another case.
    ASSERT_TRUE(writeBytes(perUser_ + "orva.ini", userCopy));

    const Configuracao config = configuracao(withAppData(appData_));
    EXPECT_EQ(config.PastaIni(), perUser_);
    EXPECT_EQ(config.ano(), QString("2020"));
    EXPECT_EQ(QDir(perUser_).entryList(QDir::Files), QStringList{"orva.ini"});
    EXPECT_EQ(readBytes(perUser_ + "orva.ini"), userCopy);
}

TEST_F(PastaIniTest, ProgramFolderWhenThereIsNoPerUserCopyToUse)
{
    struct Case {
        const char *name;
        std::optional<QString> terminalServices; // the whole line; none: key absent
        std::optional<QString> appData;          // none: variable not set
        bool corvaneBlocked = false;             // a file where the per-user folder goes
    };
    // Each case breaks one condition the per-user copy needs. These are a lower-case s with
    // blanks, N, a missing key, a blank or unset APPDATA, and a file blocking the folder. Every
    // case falls back to the program folder.
    const std::vector<Case> cases = {
        {"lower case with blanks", "TERMINAL_SERVICES= s ", "{appdata}"},
        {"N", "TERMINAL_SERVICES=N", "{appdata}"},
        {"key absent", std::nullopt, "{appdata}"},
        {"APPDATA blank", "TERMINAL_SERVICES=S", "   "},
        {"APPDATA not set", "TERMINAL_SERVICES=S", std::nullopt},
        {"per-user folder can't be created", "TERMINAL_SERVICES=S", "{appdata}", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList lines{"[ORVA]", "ano=2015"};
        if (c.terminalServices)
            lines << *c.terminalServices;
        writeOrvaIni(lines);
        const QString corvane = appData_ + "/Corvane";
        if (c.corvaneBlocked) {
            // A plain file where the first per-user segment goes makes creating the per-user
            // folder fail.
            ASSERT_TRUE(writeBytes(corvane, "arquivo"));
        }
        QProcessEnvironment env;
        if (c.appData)
            env.insert("APPDATA", QString(*c.appData).replace("{appdata}", appData_));

        const Configuracao config = configuracao(env);
        EXPECT_EQ(config.PastaIni(), programFolder_);
        EXPECT_EQ(config.ano(), QString("2015"));
        // No case may leave that folder behind; the blocking file is removed so the next case
        // starts clean.
        EXPECT_FALSE(QFileInfo(corvane).isDir());
        QFile::remove(corvane);
    }
}

TEST_F(PastaIniTest, BackslashAppDataGivesABackslashPerUserFolder)
{
    writeOrvaIni({"[ORVA]", "TERMINAL_SERVICES=S", "ano=2015"});
    const Configuracao config =
        configuracao(withAppData(R"(C:\Users\ana\AppData\Roaming)"));
    // The backslash in APPDATA is reused for the two added segments and the trailing separator.
    EXPECT_EQ(config.PastaIni(), QString(R"(C:\Users\ana\AppData\Roaming\Corvane\ORVA_8\)"));
    EXPECT_EQ(config.ano(), QString("2015"));
}

// ---- CaminhoSistema ----

const QStringList kWindowsServer = {
    "[ORVA]",
    "Ano=2015",
    "SERVIDOR=SRV01",
    R"(Caminho_Base_Dados=C:\Corvane\ORVA_8\Dados\)",
    R"(Diretorio_Servidor=\\SRV01\Corvane\ORVA_8\Dados\)",
};

// TABDEF keys name their own server and folders. D:\Tabelas has no trailing backslash, and TB adds
// one before TABDEF. In the TD folder the lower-case segment comes back upper-case and what
// follows it becomes TABDEF.
const QStringList kWindowsServerTabdef = {
    "[ORVA]",
    "ano=2015",
    "Servidor=SRV01",
    "ServidorTABDEF=SRVTAB",
    R"(Caminho_Base_Dados=C:\Corvane\ORVA_8\Dados\)",
    R"(Caminho_Base_Dados_TABDEF=D:\Tabelas)",
    R"(Diretorio_Servidor=\\SRV01\Corvane\ORVA_8\Dados\)",
    R"(Diretorio_Servidor_TABDEF=\\SRVTAB\Publico\orva_8\Extra\)",
};

// Blank TABDEF server and folder values fall back to Servidor and Diretorio_Servidor for TD.
// Caminho_Base_Dados_TABDEF still gives TB with SRV01.
const QStringList kWindowsServerBlankTabdef = {
    "[ORVA]",
    "ano=2015",
    "Servidor=SRV01",
    "ServidorTABDEF=",
    R"(Caminho_Base_Dados=C:\Corvane\ORVA_8\Dados\)",
    R"(Caminho_Base_Dados_TABDEF=D:\Tabelas\)",
    R"(Diretorio_Servidor=\\SRV01\Corvane\ORVA_8\Dados\)",
    "Diretorio_Servidor_TABDEF=   ",
};

// No segment to cut at: TB and TD add TABDEF to the whole folder, and C:\Contab gets its missing
// backslash first.
const QStringList kWindowsServerWithoutOrva8 = {
    "[ORVA]",
    "ano=2015",
    "Servidor=SRV01",
    R"(Caminho_Base_Dados=C:\Contab)",
    R"(Diretorio_Servidor=\\SRV01\Contab\)",
};

// No Servidor key, so the local rules apply. The lower-case key name is still read and
// Diretorio_Servidor is ignored. D equals B, and TB and TD stop at the segment with no TABDEF.
const QStringList kWindowsLocal = {
    "[ORVA]",
    "ano=2015",
    R"(caminho_base_dados=C:\Corvane\ORVA_8\Dados\)",
    R"(Diretorio_Servidor=\\OUTRO\Nao\Usado\)",
};

const QStringList kWindowsLocalWithoutOrva8 = {
    "[ORVA]",
    "ano=2015",
    R"(Caminho_Base_Dados=C:\Contab\)",
};

// SO_Servidor=LINUX gives the added parts slashes. Diretorio_Servidor uses {tmp} so the TD and RTM
// folders the call creates stay in the root.
const QStringList kLinuxServer = {
    "[ORVA]",
    "ano=2015",
    "Servidor=srvlinux",
    "SO_Servidor=LINUX",
    "Caminho_Base_Dados=/opt/corvane/orva_8/dados/",
    "Diretorio_Servidor={tmp}/montagem/ORVA_8/dados/",
};

// Lower-case linux is not taken as Linux here: the expected texts add backslashes after slash
// paths.
const QStringList kLinuxServerLowerCaseSo = {
    "[ORVA]",
    "ano=2015",
    "Servidor=srvlinux",
    "SO_Servidor=linux",
    "Caminho_Base_Dados=/opt/corvane/orva_8/dados/",
};

// No server: B, DA and RTM extend Caminho_Base_Dados, and TB cuts it after the segment. It sits in
// {tmp} because RTM creates its folder.
const QStringList kLinuxLocal = {
    "[ORVA]",
    "ano=2015",
    "Caminho_Base_Dados={tmp}/dados/ORVA_8/base/",
};

// One CaminhoSistema expectation; expected may hold {tmp}, expanded through local before
// comparing.
struct CaminhoCase {
    const char *name;
    const QStringList *ini; // null: no ORVA.INI
    const char *code;
    const char *expected;
    bool created = false; // the call creates the folder
};

// gtest prints a failing parameter through PrintTo, so the report shows the case name instead of
// the struct's raw bytes.
void PrintTo(const CaminhoCase &c, std::ostream *out)
{
    *out << c.name;
}

class CaminhoSistemaTest : public InstallationTest,
                           public ::testing::WithParamInterface<CaminhoCase> {};

TEST_P(CaminhoSistemaTest, GivesTheHostFolder)
{
    const CaminhoCase &c = GetParam();
    if (c.ini)
        writeOrvaIni(*c.ini);
    const QString expected = local(QString::fromUtf8(c.expected));
    // The folder must not exist first, so isDir afterwards shows whether CaminhoSistema itself
    // created it.
    ASSERT_FALSE(QFileInfo::exists(expected));

    EXPECT_EQ(configuracao().CaminhoSistema(c.code), expected);
    EXPECT_EQ(QFileInfo(expected).isDir(), c.created);
}

const CaminhoCase kCaminhoCases[] = {
    {"WindowsServer_B", &kWindowsServer, "B", R"(SRV01:C:\Corvane\ORVA_8\Dados\ARQ2015\)"},
    {"WindowsServer_BA", &kWindowsServer, "BA", R"(SRV01:C:\Corvane\ORVA_8\Dados\ARQ2014\)"},
    {"WindowsServer_D", &kWindowsServer, "D", R"(\\SRV01\Corvane\ORVA_8\Dados\ARQ2015\)"},
    {"WindowsServer_DA", &kWindowsServer, "DA", R"(\\SRV01\Corvane\ORVA_8\Dados\ARQ2014\)"},
    {"WindowsServer_TB", &kWindowsServer, "TB", R"(SRV01:C:\Corvane\ORVA_8\TABDEF\)"},
    {"WindowsServer_TD", &kWindowsServer, "TD", R"(\\SRV01\Corvane\ORVA_8\TABDEF\)", true},
    {"WindowsServer_RTM", &kWindowsServer, "RTM", R"(\\SRV01\Corvane\ORVA_8\Dados\RTM\)", true},
    {"WindowsServerTabdef_TB", &kWindowsServerTabdef, "TB", R"(SRVTAB:D:\Tabelas\TABDEF\)"},
    {"WindowsServerTabdef_TD", &kWindowsServerTabdef, "TD", R"(\\SRVTAB\Publico\ORVA_8\TABDEF\)",
     true},
    {"WindowsServerBlankTabdef_TB", &kWindowsServerBlankTabdef, "TB",
     R"(SRV01:D:\Tabelas\TABDEF\)"},
    {"WindowsServerBlankTabdef_TD", &kWindowsServerBlankTabdef, "TD",
     R"(\\SRV01\Corvane\ORVA_8\TABDEF\)", true},
    {"WindowsServerWithoutOrva8_TB", &kWindowsServerWithoutOrva8, "TB",
     R"(SRV01:C:\Contab\TABDEF\)"},
    {"WindowsServerWithoutOrva8_TD", &kWindowsServerWithoutOrva8, "TD",
     R"(\\SRV01\Contab\TABDEF\)", true},
    {"WindowsLocal_B", &kWindowsLocal, "B", R"(C:\Corvane\ORVA_8\Dados\ARQ2015\)"},
    {"WindowsLocal_BA", &kWindowsLocal, "BA", R"(C:\Corvane\ORVA_8\Dados\ARQ2014\)"},
    {"WindowsLocal_D", &kWindowsLocal, "D", R"(C:\Corvane\ORVA_8\Dados\ARQ2015\)"},
    {"WindowsLocal_DA", &kWindowsLocal, "DA", R"(C:\Corvane\ORVA_8\Dados\ARQ2014\)"},
    {"WindowsLocal_TB", &kWindowsLocal, "TB", R"(C:\Corvane\ORVA_8\)"},
    {"WindowsLocal_TD", &kWindowsLocal, "TD", R"(C:\Corvane\ORVA_8\)"},
    {"WindowsLocal_RTM", &kWindowsLocal, "RTM", R"(C:\Corvane\ORVA_8\Dados\RTM\)", true},
    {"WindowsLocalWithoutOrva8_TB", &kWindowsLocalWithoutOrva8, "TB", R"(C:\Contab\)"},
    {"WindowsLocalWithoutOrva8_TD", &kWindowsLocalWithoutOrva8, "TD", R"(C:\Contab\)"},
    {"LinuxServer_B", &kLinuxServer, "B", "srvlinux:/opt/corvane/orva_8/dados/ARQ2015/"},
    {"LinuxServer_BA", &kLinuxServer, "BA", "srvlinux:/opt/corvane/orva_8/dados/ARQ2014/"},
    {"LinuxServer_D", &kLinuxServer, "D", "{tmp}/montagem/ORVA_8/dados/ARQ2015/"},
    {"LinuxServer_DA", &kLinuxServer, "DA", "{tmp}/montagem/ORVA_8/dados/ARQ2014/"},
    {"LinuxServer_TB", &kLinuxServer, "TB", "srvlinux:/opt/corvane/ORVA_8/TABDEF/"},
    {"LinuxServer_TD", &kLinuxServer, "TD", "{tmp}/montagem/ORVA_8/TABDEF/", true},
    {"LinuxServer_RTM", &kLinuxServer, "RTM", "{tmp}/montagem/ORVA_8/dados/RTM/", true},
    {"LinuxServerLowerCaseSo_B", &kLinuxServerLowerCaseSo, "B",
     R"(srvlinux:/opt/corvane/orva_8/dados/ARQ2015\)"},
    {"LinuxServerLowerCaseSo_TB", &kLinuxServerLowerCaseSo, "TB",
     R"(srvlinux:/opt/corvane/ORVA_8\TABDEF\)"},
    {"LinuxLocal_B", &kLinuxLocal, "B", "{tmp}/dados/ORVA_8/base/ARQ2015/"},
    {"LinuxLocal_DA", &kLinuxLocal, "DA", "{tmp}/dados/ORVA_8/base/ARQ2014/"},
    {"LinuxLocal_TB", &kLinuxLocal, "TB", "{tmp}/dados/ORVA_8/"},
    {"LinuxLocal_RTM", &kLinuxLocal, "RTM", "{tmp}/dados/ORVA_8/base/RTM/", true},
    {"NoOrvaIni_B", nullptr, "B", R"(ARQ\)"},
};

// Each case name becomes its gtest name, so names must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Codes, CaminhoSistemaTest, ::testing::ValuesIn(kCaminhoCases),
                         [](const ::testing::TestParamInfo<CaminhoCase> &testCase) {
                             return std::string(testCase.param.name);
                         });

class CaminhoSistemaRulesTest : public InstallationTest {};

TEST_F(CaminhoSistemaRulesTest, ReadsOrvaIniAgainAtEveryCall)
{
    writeOrvaIni(kWindowsLocal);
    const Configuracao config = configuracao();
    EXPECT_EQ(config.CaminhoSistema("B"), QString(R"(C:\Corvane\ORVA_8\Dados\ARQ2015\)"));
    QStringList nextYear = kWindowsLocal;
    // Index 1 is the ano line of kWindowsLocal, so only the year changes between the two reads of
    // the same object.
    nextYear.replace(1, "ano=2016");
    writeOrvaIni(nextYear);
    EXPECT_EQ(config.CaminhoSistema("B"), QString(R"(C:\Corvane\ORVA_8\Dados\ARQ2016\)"));
    EXPECT_EQ(config.ano(), QString("2016"));
}

TEST_F(CaminhoSistemaRulesTest, FindsOrvaIniWrittenInLowerCase)
{
    writeOrvaIni(kWindowsLocal, "orva.ini");
    EXPECT_EQ(configuracao().CaminhoSistema("D"),
              QString(R"(C:\Corvane\ORVA_8\Dados\ARQ2015\)"));
}

TEST_F(CaminhoSistemaRulesTest, FolderThatCantBeCreatedIsAnError)
{
    // A file named bloqueado sits on each case's folder path, so creating the folder must fail.
    ASSERT_TRUE(writeBytes(root_.path() + "/bloqueado", "um arquivo, não uma pasta"));
    struct Case {
        const char *name;
        QStringList ini;
        const char *code;
        const char *folder;
    };
    // The TD case has no Diretorio_Servidor, yet the TABDEF folder alone decides:
    // {tmp}/bloqueado/ORVA_8/x is cut after its segment and becomes
    // {tmp}/bloqueado/ORVA_8/TABDEF/.
    const std::vector<Case> cases = {
        {"RTM with a server",
         {"[ORVA]", "Servidor=SRV01", "Diretorio_Servidor={tmp}/bloqueado/"},
         "RTM",
         "{tmp}/bloqueado/RTM/"},
        {"RTM without a server",
         {"[ORVA]", "Caminho_Base_Dados={tmp}/bloqueado/"},
         "RTM",
         "{tmp}/bloqueado/RTM/"},
        {"TD",
         {"[ORVA]", "Servidor=SRV01", "Diretorio_Servidor_TABDEF={tmp}/bloqueado/ORVA_8/x"},
         "TD",
         "{tmp}/bloqueado/ORVA_8/TABDEF/"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeOrvaIni(c.ini);
        try {
            configuracao().CaminhoSistema(c.code);
            ADD_FAILURE() << "no error";
        } catch (const ConfigError &error) {
            // The message carries the full wanted folder with {tmp} expanded, not the blocking
            // file.
            EXPECT_EQ(error.message(),
                      "Não é possível criar o diretório: " + local(c.folder));
        }
    }
}

TEST_F(CaminhoSistemaRulesTest, PreviousYearNeedsANumericYear)
{
    writeOrvaIni({"[ORVA]", R"(Caminho_Base_Dados=C:\Corvane\ORVA_8\)"});
    const Configuracao config = configuracao();
    // Without an ano key the year is empty, so B gives ARQ\. BA and DA throw ConfigError, since no
    // previous year can be computed.
    EXPECT_EQ(config.CaminhoSistema("B"), QString(R"(C:\Corvane\ORVA_8\ARQ\)"));
    EXPECT_THROW(config.CaminhoSistema("BA"), ConfigError);
    EXPECT_THROW(config.CaminhoSistema("DA"), ConfigError);
}

TEST_F(CaminhoSistemaRulesTest, UnknownCodeIsRefused)
{
    writeOrvaIni(kWindowsLocal);
    // Codes are case-sensitive: lower-case b is refused like X, with std::invalid_argument rather
    // than ConfigError.
    EXPECT_THROW(configuracao().CaminhoSistema("b"), std::invalid_argument);
    EXPECT_THROW(configuracao().CaminhoSistema("X"), std::invalid_argument);
}

TEST_F(CaminhoSistemaRulesTest, TcepeParamIsInTheYearDataFolder)
{
    writeOrvaIni(kLinuxLocal);
    const QString dados = local("{tmp}/dados/ORVA_8/base/ARQ2015/");
    ASSERT_TRUE(QDir().mkpath(dados));
    // tcepeparam.ini is read from the year's B folder (ARQ2015 here), which must already exist.
    ASSERT_TRUE(writeBytes(dados + "tcepeparam.ini", "[VUZUD_2014]\r\nCAMINHO=/exportacao\r\n"));

    const IniFile param = configuracao().tcepeParam();
    EXPECT_EQ(param.read("VUZUD_2014", "CAMINHO"), QString("/exportacao"));
    // The write reaches the file at once: the key is appended to its section and CRLF line ends
    // are kept.
    param.write("VUZUD_2014", "UNIDADE", "123");
    EXPECT_EQ(readBytes(dados + "tcepeparam.ini"),
              QByteArray("[VUZUD_2014]\r\nCAMINHO=/exportacao\r\nUNIDADE=123\r\n"));
}

// ---- Program folder ----

TEST(ResolveProgramFolderTest, HomeOptionThenTcepeHomeThenExecutableFolder)
{
    struct Case {
        const char *home;
        std::optional<QString> tcepeHome; // none: not set
        const char *executable;
        const char *expected;
    };
    // Precedence is a non-blank home option, then a non-blank TCEPE_HOME, then the executable's
    // folder; blank texts count as absent. Each result here ends in one separator: a backslash for
    // a backslash path (C:\Corvane\ORVA_8 gets \) and a slash otherwise.
    const std::vector<Case> cases = {
        {"/opt/tcepe", "/srv/outro", "/usr/bin", "/opt/tcepe/"},
        {"/opt/tcepe/", std::nullopt, "/usr/bin", "/opt/tcepe/"},
        {R"(C:\Corvane\ORVA_8)", std::nullopt, "C:/Programas", R"(C:\Corvane\ORVA_8\)"},
        {"", "/srv/tcepe", "/usr/bin", "/srv/tcepe/"},
        {"  ", "/srv/tcepe/", "/usr/bin", "/srv/tcepe/"},
        {"", "   ", "/usr/bin", "/usr/bin/"},
        {"", std::nullopt, "/usr/bin/", "/usr/bin/"},
        {"", std::nullopt, "C:/Corvane/ORVA_8", "C:/Corvane/ORVA_8/"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.home) + " | " + c.executable);
        QProcessEnvironment env;
        if (c.tcepeHome)
            env.insert("TCEPE_HOME", *c.tcepeHome);
        EXPECT_EQ(resolveProgramFolder(c.home, env, c.executable), QString(c.expected));
    }
}

} // namespace
} // namespace tcepe::config
