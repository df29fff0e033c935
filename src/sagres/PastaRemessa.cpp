// The working folder of a run and the move of its files into the remittance folder.
#include "sagres/PastaRemessa.h"

#include "core/ArquivoSeguro.h"
#include "core/Interrupcoes.h"
#include "sagres/Layout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <utility>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <csignal>
#endif

namespace tcepe::sagres {

namespace {

const QString kInicio = QStringLiteral(".tcepe-");
const QString kAnteriores = QStringLiteral("anteriores");

// The machine's name as a folder name allows it: a remittance folder may be shared by stations.
QString estacao()
{
    QString nome = QSysInfo::machineHostName();
    for (QChar &c : nome)
        if (!c.isLetterOrNumber())
            c = u'_';
    return nome.isEmpty() ? QStringLiteral("local") : nome;
}

bool processoVivo(qint64 pid)
{
#ifdef Q_OS_WIN
    HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    if (!h)
        return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD codigo = 0;
    const bool vivo = GetExitCodeProcess(h, &codigo) && codigo == STILL_ACTIVE;
    CloseHandle(h);
    return vivo;
#else
    return ::kill(pid_t(pid), 0) == 0 || errno != ESRCH;
#endif
}

// A working folder "<.tcepe-><prefix>-<station>-<pid>" of this station whose program is gone.
bool abandonada(const QString &nome, const QString &prefixo)
{
    const QString inicio = kInicio + prefixo + QLatin1Char('-') + estacao() + QLatin1Char('-');
    if (!nome.startsWith(inicio))
        return false;
    bool ok = false;
    const qint64 pid = nome.mid(inicio.size()).toLongLong(&ok);
    return ok && pid > 0 && pid != QCoreApplication::applicationPid() && !processoVivo(pid);
}

// Ctrl+C and SIGTERM wait while the set is moved: the command line ends at once on them.
class SinaisAdiados {
public:
#ifndef Q_OS_WIN
    SinaisAdiados() { pthread_sigmask(SIG_BLOCK, &bloqueados_, &anterior_); }
    ~SinaisAdiados() { pthread_sigmask(SIG_SETMASK, &anterior_, nullptr); }
#else
    SinaisAdiados() = default;
#endif
    SinaisAdiados(const SinaisAdiados &) = delete;
    SinaisAdiados &operator=(const SinaisAdiados &) = delete;

private:
#ifndef Q_OS_WIN
    const sigset_t bloqueados_ = sinaisDeInterrupcao();
    sigset_t anterior_;
#endif
};

} // namespace

PastaRemessa::PastaRemessa(const QString &diretorio, const QString &prefixo) : diretorio_(diretorio), prefixo_(prefixo)
{
    QDir pasta(diretorio_);
    const QStringList antigas =
        pasta.entryList({kInicio + prefixo_ + QStringLiteral("-*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &nome : antigas)
        if (abandonada(nome, prefixo_))
            QDir(pasta.filePath(nome)).removeRecursively();

    const QString nome = kInicio + prefixo_ + QLatin1Char('-') + estacao() + QLatin1Char('-') +
                         QString::number(QCoreApplication::applicationPid());
    trabalho_ = pasta.filePath(nome);
    QDir(trabalho_).removeRecursively(); // this very process's, from an earlier run
    if (!pasta.mkpath(nome + QLatin1Char('/') + kAnteriores))
        throw ErroGravacao(trabalho_, QStringLiteral("não foi possível criar a pasta de trabalho da remessa"));
}

PastaRemessa::~PastaRemessa()
{
    QDir(trabalho_).removeRecursively();
}

QStringList PastaRemessa::nomesDoPrefixo(const QString &prefixo)
{
    QStringList nomes;
    for (const FileLayout &l : layouts())
        nomes << prefixo + l.fileName;
    return nomes;
}

void PastaRemessa::instala()
{
    const SinaisAdiados sinais;
    const QDir trabalho(trabalho_);
    const QDir anteriores(trabalho.filePath(kAnteriores));
    const QDir destino(diretorio_);
    // Each move done, as (from, to), so a failure can undo them in reverse.
    std::vector<std::pair<QString, QString>> feitos;
    const auto desfaz = [&] {
        for (auto it = feitos.rbegin(); it != feitos.rend(); ++it) {
            try {
                substituiArquivo(it->second, it->first);
            } catch (const ErroGravacao &) {
                // Nothing better can be done: the error being thrown names the first failure.
            }
        }
    };
    try {
        const QStringList nomes = nomesDoPrefixo(prefixo_);
        for (const QString &nome : nomes) {
            if (QFileInfo::exists(destino.filePath(nome))) {
                substituiArquivo(destino.filePath(nome), anteriores.filePath(nome));
                feitos.emplace_back(destino.filePath(nome), anteriores.filePath(nome));
            }
        }
        for (const QString &nome : nomes) {
            if (QFileInfo::exists(trabalho.filePath(nome))) {
                substituiArquivo(trabalho.filePath(nome), destino.filePath(nome));
                feitos.emplace_back(trabalho.filePath(nome), destino.filePath(nome));
            }
        }
        sincronizaPastaDe(diretorio_, diretorio_);
    } catch (const ErroGravacao &) {
        desfaz();
        throw;
    }
}

} // namespace tcepe::sagres
