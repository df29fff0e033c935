// The host's folder rules over ORVA.INI, section "ORVA". Where the host writes a literal "\"
// after a configured path, the path's own separator is used instead, so one set of rules
// serves Windows and Linux installations; Windows-style paths give the host's exact text.
#include "core/config/Configuracao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>
#include <utility>

namespace tcepe::config {

namespace {

const QString kOrvaIni = QStringLiteral("ORVA.INI");
const QString kSecaoOrva = QStringLiteral("ORVA");
// Marker that ends the installation root inside configured paths; the TABDEF folders and the
// tables folder without a server are both cut at it.
const QString kOrva8 = QStringLiteral("ORVA_8");

bool endsWithSeparator(const QString &path)
{
    return path.endsWith(u'/') || path.endsWith(u'\\');
}

// Empty becomes "./" and a folder already ending in "/" or "\" is kept. A path with only
// backslashes gets "\" (e.g. "C:\ORVA" gives "C:\ORVA\"). Anything else gets "/" (e.g. "/opt/orva"
// gives "/opt/orva/").
QString withTrailingSeparator(const QString &folder)
{
    if (folder.isEmpty())
        return QStringLiteral("./");
    if (endsWithSeparator(folder))
        return folder;
    const bool windowsStyle = folder.contains(u'\\') && !folder.contains(u'/');
    return folder + (windowsStyle ? u'\\' : u'/');
}

// The separator that stands for the host's literal "\" after `path`.
QString separatorOf(const QString &path)
{
    // A path with no separator at all, or with both kinds, gets "\"; only a pure slash path such
    // as "/srv/dados/" gets "/".
    return path.contains(u'/') && !path.contains(u'\\') ? QStringLiteral("/")
                                                        : QStringLiteral("\\");
}

QString appendSeparator(const QString &path, const QString &separator)
{
    // Adds the separator only when it is not already last, so "C:\ORVA_8\" is never doubled.
    return path.endsWith(separator) ? path : path + separator;
}

// The part of `path` up to and including the first "ORVA_8" (found without case, written in
// upper case); the whole path when it has none.
QString upToOrva8(const QString &path)
{
    // e.g. "C:\orva_8\dados\" gives "C:\ORVA_8" with no separator after it; callers add one with
    // appendSeparator.
    const qsizetype at = path.indexOf(kOrva8, 0, Qt::CaseInsensitive);
    return at < 0 ? path : path.left(at) + kOrva8;
}

// e.g. "2024" gives "2023"; an empty or non-numeric year throws instead of yielding a folder name
// like "ARQ-1".
QString previousYear(const QString &ano)
{
    bool ok = false;
    const int year = ano.toInt(&ok);
    if (!ok)
        throw ConfigError(QStringLiteral("'%1' não é um valor inteiro válido").arg(ano));
    return QString::number(year - 1);
}

void createFolder(const QString &folder)
{
    // An existing folder is left alone; otherwise mkpath creates every missing parent too.
    if (QFileInfo(folder).isDir())
        return;
    if (!QDir().mkpath(folder))
        throw ConfigError(QStringLiteral("Não é possível criar o diretório: ") + folder);
}

} // namespace

Configuracao::Configuracao(QString programFolder, QProcessEnvironment env)
    : programFolder_(withTrailingSeparator(programFolder)), env_(std::move(env))
{
}

QString Configuracao::PastaIni(const QString &fileName) const
{
    QString perUser;
    const QString appData = env_.value(QStringLiteral("APPDATA"));
    if (!appData.trimmed().isEmpty()) {
        const QString s = appData.contains(u'/') ? QStringLiteral("/") : QStringLiteral("\\");
        perUser = appData + s + QStringLiteral("Corvane") + s + kOrva8 + s;
    }

    // The switch is read from the program folder's ORVA.INI, not from the user's copy, and a
    // missing key counts as "N".
    const IniFile programIni(programFolder_ + kOrvaIni);
    const QString terminalServices =
        programIni.read(kSecaoOrva, QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("N"));
    // Without APPDATA there is no per-user folder to keep a copy in.
    if (terminalServices.trimmed() != u"S" || perUser.isEmpty())
        return programFolder_;

    // The copy is made only when the user has none, so an existing copy is never refreshed. A
    // missing source or a failed copy falls back to the program folder.
    if (findFileIgnoringCase(perUser, fileName).isEmpty()) {
        const QString source = findFileIgnoringCase(programFolder_, fileName);
        if (source.isEmpty() || !QDir().mkpath(perUser)
            || !QFile::copy(source, QDir(perUser).filePath(fileName)))
            return programFolder_;
    }
    // Checked again after copying, so the user's folder is returned only when the file is really
    // there.
    return findFileIgnoringCase(perUser, fileName).isEmpty() ? programFolder_ : perUser;
}

QString Configuracao::CaminhoSistema(const QString &code) const
{
    // Each `key` call below re-opens ORVA.INI, found through PastaIni, so under Terminal Services
    // the user's copy is the one read.
    const IniFile ini = orvaIni();
    const auto key = [&ini](const char *name, const QString &defaultValue = {}) {
        return ini.read(kSecaoOrva, QString::fromLatin1(name), defaultValue);
    };

    const QString ano = key("ano");
    const QString servidor = key("Servidor");
    QString servidorTabdef = key("ServidorTABDEF");
    if (servidorTabdef.isEmpty())
        servidorTabdef = servidor;
    // Only the exact text "LINUX" gives "/"; any other value, including "linux", gives "\".
    const QString sep =
        key("SO_Servidor", QStringLiteral("WINDOWS")) == u"LINUX" ? QStringLiteral("/")
                                                                   : QStringLiteral("\\");
    const QString base = key("Caminho_Base_Dados");
    QString baseTabdef = key("Caminho_Base_Dados_TABDEF");
    if (baseTabdef.isEmpty())
        baseTabdef = upToOrva8(base);
    const QString diretorio = key("Diretorio_Servidor");
    QString diretorioTabdef = key("Diretorio_Servidor_TABDEF");
    if (diretorioTabdef.trimmed().isEmpty())
        diretorioTabdef = diretorio;
    const bool comServidor = !servidor.isEmpty();

    // `base` and `diretorio` are joined to "ARQ" as they stand and are expected to end with their
    // separator. Base "C:\ORVA_8\" and ano "2024" give "C:\ORVA_8\ARQ2024\". With Servidor "SRV"
    // and SO_Servidor "LINUX", base "/dados/" gives "SRV:/dados/ARQ2024/".
    const auto baseSemServidor = [&](const QString &year) {
        return base + QStringLiteral("ARQ") + year + separatorOf(base);
    };
    const auto baseComServidor = [&](const QString &year) {
        return servidor + u':' + base + QStringLiteral("ARQ") + year + sep;
    };
    const auto dadosComServidor = [&](const QString &year) {
        return diretorio + QStringLiteral("ARQ") + year + separatorOf(diretorio);
    };
    const auto tabelasSemServidor = [&] {
        return appendSeparator(upToOrva8(base), separatorOf(base));
    };

    if (code == u"B")
        return comServidor ? baseComServidor(ano) : baseSemServidor(ano);
    if (code == u"BA")
        return comServidor ? baseComServidor(previousYear(ano))
                           : baseSemServidor(previousYear(ano));
    if (code == u"D")
        return comServidor ? dadosComServidor(ano) : baseSemServidor(ano);
    if (code == u"DA")
        return comServidor ? dadosComServidor(previousYear(ano))
                           : baseSemServidor(previousYear(ano));
    if (code == u"TB") {
        if (!comServidor)
            return tabelasSemServidor();
        // e.g. Servidor "SRV", base "C:\ORVA_8\DADOS\", no TABDEF keys and a Windows server give
        // "SRV:C:\ORVA_8\TABDEF\".
        return servidorTabdef + u':' + appendSeparator(baseTabdef, sep) + QStringLiteral("TABDEF")
            + sep;
    }
    if (code == u"TD") {
        // Without a server "TD" is "TB" in all, so it is not created either.
        if (!comServidor)
            return tabelasSemServidor();
        const QString s = separatorOf(diretorioTabdef);
        const QString folder =
            appendSeparator(upToOrva8(diretorioTabdef), s) + QStringLiteral("TABDEF") + s;
        createFolder(folder);
        return folder;
    }
    if (code == u"RTM") {
        // RTM sits beside the ARQ folders: under Diretorio_Servidor with a server, under
        // Caminho_Base_Dados without one.
        const QString root = comServidor ? diretorio : base;
        const QString folder = root + QStringLiteral("RTM") + separatorOf(root);
        createFolder(folder);
        return folder;
    }
    throw std::invalid_argument("CaminhoSistema: unknown folder code " + code.toStdString());
}

IniFile Configuracao::orvaIni() const
{
    // Goes through PastaIni, so the Terminal Services rule and its one-time copy apply to every
    // reader of ORVA.INI.
    return IniFile(QDir(PastaIni(kOrvaIni)).filePath(kOrvaIni));
}

QString Configuracao::ano() const
{
    return orvaIni().read(kSecaoOrva, QStringLiteral("ano"));
}

IniFile Configuracao::tcepeParam() const
{
    // Resolved again at each call, so the folder follows Servidor and ano as ORVA.INI holds them
    // at that moment.
    const QDir dados(CaminhoSistema(QStringLiteral("D")));
    return IniFile(dados.filePath(QStringLiteral("TCEPEPARAM.INI")));
}

QString resolveProgramFolder(const QString &homeOption, const QProcessEnvironment &env,
                             const QString &executableFolder)
{
    // A blank option is skipped just like a missing one, so `--home " "` falls through to
    // TCEPE_HOME.
    if (!homeOption.trimmed().isEmpty())
        return withTrailingSeparator(homeOption);
    const QString home = env.value(QStringLiteral("TCEPE_HOME"));
    if (!home.trimmed().isEmpty())
        return withTrailingSeparator(home);
    return withTrailingSeparator(executableFolder);
}

} // namespace tcepe::config
