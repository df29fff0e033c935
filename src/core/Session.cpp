/*
 * Reads the database credentials from the environment, builds the paths of the year's, the
 * previous year's and the PCASP databases from the configuration's folder codes, and opens them.
 * Every open is preceded by `motivoBaseInacessivel`, which probes with a throw-away connection and
 * turns the engine's error into the user's words through `causaDaAbertura`. A missing year or
 * PCASP database shows an error through the Prompter and throws SessionEnded. `abrir` must run
 * before `Conexao` or `cliente` are used, and it sets the lock folder before its probe and open.
 * `ConexaoAnt` keeps its connection once opened, while the PCASP connection lives for one call
 * only.
 */
#include "Session.h"

#include <QDir>
#include <QFile>

namespace tcepe {

namespace {
// The title of both fatal messages and of the reconnection-free errors shown from this file.
const QString tituloErroBase = QStringLiteral("Erro na Base de Dados");
}

db::ConnectionSettings connectionSettingsFromEnvironment(const QProcessEnvironment &env)
{
    db::ConnectionSettings s;
    // A blank or whitespace-only ISC_USER keeps the default user, but ISC_PASSWORD is taken
    // whenever it is present, so an empty value still replaces the default password.
    const QString user = env.value(QStringLiteral("ISC_USER")).trimmed();
    if (!user.isEmpty())
        s.user = user;
    if (env.contains(QStringLiteral("ISC_PASSWORD")))
        s.password = env.value(QStringLiteral("ISC_PASSWORD"));
    return s;
}

Tdm::Tdm(config::Configuracao configuracao, Prompter &prompter, db::ConnectionSettings settings)
    : configuracao_(std::move(configuracao)), prompter_(prompter), settings_(std::move(settings))
{
}

QString Tdm::nomeBase() const
{
    // No separator is added between the folder and the file name; with year "2024" the name ends
    // in "ORVA2024.FDB".
    return configuracao_.CaminhoSistema(QStringLiteral("B")) + QStringLiteral("ORVA") + configuracao_.ano()
           + QStringLiteral(".FDB");
}

QString Tdm::nomeBaseAnterior() const
{
    // The previous year is computed numerically: "2024" gives "ORVA2023.FDB", and a year that is
    // not a number gives toInt 0 and "ORVA-1.FDB".
    return configuracao_.CaminhoSistema(QStringLiteral("BA")) + QStringLiteral("ORVA")
           + QString::number(configuracao_.ano().toInt() - 1) + QStringLiteral(".FDB");
}

QString Tdm::nomeBasePCASP() const
{
    return configuracao_.CaminhoSistema(QStringLiteral("TB")) + QStringLiteral("TCE_PCASP.FDB");
}

QString causaDaAbertura(const db::DatabaseError &erro)
{
    // All engine lines are joined so that each test scans the whole error, case-insensitively; the
    // first test that matches decides, so a lock message that also says "I/O error during
    // \"read\"" is reported as in use, not as damaged.
    const QString linhas = erro.lines().join(QLatin1Char('\n'));
    const auto tem = [&](const char *t) { return linhas.contains(QLatin1String(t), Qt::CaseInsensitive); };
    if (tem("No such file or directory") || tem("file not found"))
        return QStringLiteral("o arquivo não existe");
    if (tem("Permission denied") || tem("Access is denied"))
        return QStringLiteral("sem permissão para abrir o arquivo");
    // The engine locks the file of a database it serves: another program has it open.
    if (tem("lock") && (tem("I/O error") || tem("another engine") || tem("in use")))
        return QStringLiteral("o banco de dados está em uso por outro programa; feche-o e tente novamente");
    if (erro.gdsCode() == 335544323 /* isc_bad_db_format */ || tem("is not a valid database"))
        return QStringLiteral("o arquivo não é um banco de dados Firebird");
    if (tem("unexpected end of file") || tem("short read") || tem("database file appears corrupt") ||
        tem("I/O error during \"read\""))
        return QStringLiteral("o arquivo está incompleto ou danificado");
    // Fallback when no cause is recognised: the engine's first line, or the operation's name when
    // the error carried no lines.
    return erro.lines().isEmpty() ? erro.operation() : erro.lines().first();
}

QString preparaTravasFirebird(const QString &pastaBase)
{
    if (!qEnvironmentVariableIsEmpty("FIREBIRD_LOCK") || pastaBase.isEmpty())
        return {};
    // "servidor:caminho" (and not "C:\\..."): the server keeps its own locks.
    const qsizetype doisPontos = pastaBase.indexOf(QLatin1Char(':'));
    // A colon past index 1 marks a server path: "C:\\ARQ" (colon at 1) goes on, "srv:/dados"
    // (colon at 3) returns empty.
    if (doisPontos > 1)
        return {};
    // A data folder that is not there (an installation misconfigured, a relative "ARQ\\") gets
    // no lock folder: creating it would leave folders wherever the program was started; the
    // open that follows says what is missing.
    if (!QDir(pastaBase).exists())
        return {};
    const QString pasta = QDir(pastaBase).filePath(QStringLiteral(".firebird-lock"));
    // If the folder can't be created, the environment is left untouched and the engine keeps its
    // default lock place.
    if (!QDir().mkpath(pasta))
        return {};
    // The variable is set in this process's environment, in the local file-name encoding, so the
    // embedded engine sees it when it later attaches.
    qputenv("FIREBIRD_LOCK", QFile::encodeName(pasta));
    return pasta;
}

QString Tdm::motivoBaseInacessivel(const QString &fileName, const QString &code) const
{
    QString c = code;
    // Every "D" becomes "B", so "D" maps to "B", "DA" to "BA" and "TD" to "TB": the same folders
    // `nomeBase`, `nomeBaseAnterior` and `nomeBasePCASP` use.
    c.replace(QLatin1Char('D'), QLatin1Char('B'));
    const QString caminho = configuracao_.CaminhoSistema(c) + fileName;
    try {
        // Success is an open followed by a close, giving an empty reason; any DatabaseError or
        // std::exception becomes the reason text followed by the path in parentheses.
        db::Connection probe = db::Connection::open(caminho, settings_);
        probe.close();
        return {};
    } catch (const db::DatabaseError &e) {
        return causaDaAbertura(e) + QStringLiteral(" (") + caminho + QLatin1Char(')');
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what()) + QStringLiteral(" (") + caminho + QLatin1Char(')');
    }
}

bool Tdm::BaseExiste(const QString &fileName, const QString &code) const
{
    return motivoBaseInacessivel(fileName, code).isEmpty();
}

void Tdm::abrir()
{
    const QString ano = configuracao_.ano();
    preparaTravasFirebird(configuracao_.CaminhoSistema(QStringLiteral("B")));
    const QString motivo = motivoBaseInacessivel(QStringLiteral("ORVA") + ano + QStringLiteral(".FDB"), QStringLiteral("D"));
    if (!motivo.isEmpty()) {
        // The system's words first; then what the engine said and where.
        prompter_.error(tituloErroBase,
                        QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado.\r\r") +
                            motivo);
        throw SessionEnded(QStringLiteral("Base de dados do ano não encontrada"));
    }
    // After the probe succeeds the file is opened again for the session; an error here propagates
    // to the caller instead of being turned into a message.
    conexao_ = db::Connection::open(nomeBase(), settings_);
    const db::Rows rows = conexao_.query(QStringLiteral("SELECT * FROM CADCLI"));
    // An empty CADCLI leaves `cliente_` as an empty row, and `exercicio` then returns an empty
    // string.
    if (!rows.empty())
        cliente_ = rows.front();
}

void Tdm::reconectar()
{
    // If the new open throws, `conexao_` stays the closed connection.
    conexao_.close();
    conexao_ = db::Connection::open(nomeBase(), settings_);
}

QString Tdm::exercicio() const
{
    return cliente_.has(QStringLiteral("MEXER")) ? cliente_[QStringLiteral("MEXER")].toString() : QString();
}

db::Connection *Tdm::ConexaoAnt()
{
    // Nothing is cached when the database is missing, so each later call probes again and shows
    // the warning again.
    if (conexaoAnt_.isOpen())
        return &conexaoAnt_;
    const QString anterior = QString::number(configuracao_.ano().toInt() - 1);
    if (!BaseExiste(QStringLiteral("ORVA") + anterior + QStringLiteral(".FDB"), QStringLiteral("DA"))) {
        prompter_.warning(QStringLiteral("Atençao"),
                          QStringLiteral("Não foi encontrada a Base de Dados do ano Anterior ! Alguns relatórios "
                                         "ficarão incompletos sem essas informações!"));
        return nullptr;
    }
    conexaoAnt_ = db::Connection::open(nomeBaseAnterior(), settings_);
    return &conexaoAnt_;
}

void Tdm::comConexaoPCASP(const std::function<void(db::Connection &)> &work)
{
    const QString arquivo = QStringLiteral("TCE_PCASP.FDB");
    // "TD" maps to the "TB" folder, the one `nomeBasePCASP` uses.
    const QString motivo = motivoBaseInacessivel(arquivo, QStringLiteral("TD"));
    if (!motivo.isEmpty()) {
        prompter_.error(tituloErroBase, QStringLiteral("Base de Dados do sistema não encontrada ") + arquivo
                                            + QStringLiteral("!!! O Sistema será finalizado.\r\r") + motivo);
        throw SessionEnded(QStringLiteral("TCE_PCASP.FDB não encontrada"));
    }
    db::Connection pcasp = db::Connection::open(nomeBasePCASP(), settings_);
    work(pcasp);
    pcasp.close();
}

} // namespace tcepe
