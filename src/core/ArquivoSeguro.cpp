// Checked, atomic file writing. QSaveFile is not used: its commit() can report success after
// the last flush failed on a full disk. Here every write(), the fsync() and the close() are
// checked before the rename, so a short file never reaches the final name.
#include "core/ArquivoSeguro.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX // std::min below, not the macro
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tcepe {

namespace {

// Bytes gathered before a write to disk.
constexpr qsizetype kBuffer = 64 * 1024;

// Unique per process and attempt; beside the final name, so the rename stays on one file system.
QString nomeTemporario(const QString &destino)
{
    // The counter is static and atomic, so concurrent writers in one process, and retries after a
    // name clash, get distinct suffixes: "a.txt" in process 4321 gives "a.txt.tmp4321.0", then
    // "a.txt.tmp4321.1".
    static std::atomic<unsigned> contador{0};
    return destino + QStringLiteral(".tmp") + QString::number(QCoreApplication::applicationPid()) + u'.'
           + QString::number(contador.fetch_add(1));
}

// A symbolic link keeps pointing at the file it named: the rename replaces its target.
QString destinoDe(const QString &caminho)
{
    const QFileInfo info(caminho);
    // When the link's target can't be read, the path itself is used, and the rename then replaces
    // the link with a regular file.
    if (info.isSymbolicLink()) {
        const QString alvo = info.symLinkTarget();
        if (!alvo.isEmpty())
            return alvo;
    }
    return caminho;
}

#ifdef Q_OS_WIN
// Common Windows codes are mapped onto errno values so both platforms show the user the same
// Portuguese cause; any other code keeps its number and the system's text.
QString causaWindows(DWORD codigo)
{
    switch (codigo) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return causaDoErro(ENOSPC);
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return causaDoErro(EACCES);
    case ERROR_WRITE_PROTECT:
        return causaDoErro(EROFS);
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND:
        return causaDoErro(ENOENT);
    default:
        return QStringLiteral("erro %1 (%2)").arg(codigo).arg(qt_error_string(int(codigo)));
    }
}

std::wstring nativo(const QString &caminho)
{
    return QDir::toNativeSeparators(caminho).toStdWString();
}
#else
QByteArray nativo(const QString &caminho)
{
    return QFile::encodeName(caminho);
}

// After the rename the folder entry itself must reach the disk (sincronizaPastaDe).
void sincronizaPasta(const QString &arquivo, const QString &caminhoFinal);
#endif

} // namespace

// The full message is built once here, and mensagem() only reads it back from what().
ErroGravacao::ErroGravacao(QString caminho, QString causa)
    : std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, causa).toStdString()),
      caminho_(std::move(caminho)), causa_(std::move(causa))
{
}

QString ErroGravacao::mensagem() const
{
    return QString::fromStdString(what());
}

QString causaDoErro(int errnum)
{
    switch (errnum) {
    case ENOSPC: return QStringLiteral("disco cheio (não há espaço livre)");
#ifdef EDQUOT
    case EDQUOT: return QStringLiteral("cota de disco esgotada");
#endif
    case EFBIG: return QStringLiteral("arquivo maior que o limite permitido");
    case EACCES:
    case EPERM: return QStringLiteral("sem permissão");
    case EROFS: return QStringLiteral("sistema de arquivos somente leitura");
    case EIO: return QStringLiteral("erro de entrada e saída");
    case ENOENT: return QStringLiteral("pasta inexistente");
    default:
        return QStringLiteral("erro %1 (%2)").arg(errnum).arg(QString::fromLocal8Bit(std::strerror(errnum)));
    }
}

#ifdef Q_OS_WIN

// CREATE_NEW fails with ERROR_FILE_EXISTS when the name is taken, and the loop then tries the next
// counter value. It throws after 100 clashes or on any other error. Share mode 0 keeps other
// processes from opening the temporary file while it is written.
ArquivoSeguro::ArquivoSeguro(QString caminhoFinal) : caminhoFinal_(std::move(caminhoFinal))
{
    destino_ = destinoDe(caminhoFinal_);
    for (int tentativa = 0;; ++tentativa) {
        temporario_ = nomeTemporario(destino_);
        HANDLE h = ::CreateFileW(nativo(temporario_).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            handle_ = h;
            return;
        }
        const DWORD erro = ::GetLastError();
        if (erro != ERROR_FILE_EXISTS || tentativa >= 100)
            throw ErroGravacao(caminhoFinal_, causaWindows(erro));
    }
}

void ArquivoSeguro::gravaTudo(const char *dados, qint64 tamanho)
{
    while (tamanho > 0) {
        DWORD gravados = 0;
        // WriteFile takes a DWORD count, so each call is capped at 1 GiB (1 << 30), and a 3 GiB
        // buffer takes at least three calls.
        const DWORD parte = DWORD(std::min<qint64>(tamanho, 1 << 30));
        if (!::WriteFile(handle_, dados, parte, &gravados, nullptr))
            falha(causaWindows(::GetLastError()));
        // A successful call that writes nothing would make the loop spin forever, so it is
        // reported as an I/O error.
        if (gravados == 0)
            falha(causaDoErro(EIO));
        dados += gravados;
        tamanho -= gravados;
    }
}

// This is noexcept because the destructor and falha call it, so failures of CloseHandle or
// DeleteFileW are ignored here.
void ArquivoSeguro::descarta() noexcept
{
    if (handle_) {
        ::CloseHandle(handle_);
        handle_ = nullptr;
    }
    if (!temporario_.isEmpty())
        ::DeleteFileW(nativo(temporario_).c_str());
}

void ArquivoSeguro::confirma()
{
    if (!causaFalha_.isEmpty())
        throw ErroGravacao(caminhoFinal_, causaFalha_);
    if (confirmado_)
        return;
    descarrega();
    if (!::FlushFileBuffers(handle_))
        falha(causaWindows(::GetLastError()));
    // handle_ is cleared before CloseHandle so that, if a later step calls falha, descarta does
    // not close the same handle a second time.
    HANDLE h = handle_;
    handle_ = nullptr;
    if (!::CloseHandle(h))
        falha(causaWindows(::GetLastError()));
    // Replaces the old file in one step and returns only when the move reached the disk.
    if (!::MoveFileExW(nativo(temporario_).c_str(), nativo(destino_).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        falha(causaWindows(::GetLastError()));
    confirmado_ = true;
}

#else

ArquivoSeguro::ArquivoSeguro(QString caminhoFinal) : caminhoFinal_(std::move(caminhoFinal))
{
    destino_ = destinoDe(caminhoFinal_);
    struct stat antigo {};
    // Permissions are copied only from an existing regular file. A missing destination or a folder
    // leaves the new file with 0666 masked by the process umask.
    const bool temAntigo = ::stat(nativo(destino_).constData(), &antigo) == 0 && S_ISREG(antigo.st_mode);
    for (int tentativa = 0;; ++tentativa) {
        temporario_ = nomeTemporario(destino_);
        fd_ = ::open(nativo(temporario_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0)
            break;
        const int erro = errno;
        // EINTR retries the same name at once. EEXIST means another file holds this name, and the
        // next counter value is tried, up to 100 times.
        if (erro == EINTR || (erro == EEXIST && tentativa < 100))
            continue;
        // The name was never created by this object, so it is cleared and cannot be unlinked
        // later.
        temporario_.clear();
        throw ErroGravacao(caminhoFinal_, causaDoErro(erro));
    }
    // The new file keeps the old one's permissions (an INI the host shares stays readable to it).
    if (temAntigo)
        ::fchmod(fd_, antigo.st_mode & 07777);
}

void ArquivoSeguro::gravaTudo(const char *dados, qint64 tamanho)
{
    while (tamanho > 0) {
        // write() may take fewer bytes than asked. The loop advances by what was written, so a
        // 100-byte request that writes 60 continues with the remaining 40.
        const ssize_t gravados = ::write(fd_, dados, size_t(std::min<qint64>(tamanho, 1 << 30)));
        if (gravados < 0) {
            if (errno == EINTR)
                continue;
            falha(causaDoErro(errno));
        }
        if (gravados == 0)
            falha(causaDoErro(EIO));
        dados += gravados;
        tamanho -= gravados;
    }
}

void ArquivoSeguro::descarta() noexcept
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporario_.isEmpty())
        ::unlink(nativo(temporario_).constData());
}

// The steps run in order: buffered bytes out, fsync, close, rename. Each must succeed before the
// next, so the final name only ever sees a complete, synced file.
void ArquivoSeguro::confirma()
{
    if (!causaFalha_.isEmpty())
        throw ErroGravacao(caminhoFinal_, causaFalha_);
    if (confirmado_)
        return;
    descarrega();
    while (::fsync(fd_) != 0) {
        if (errno != EINTR)
            falha(causaDoErro(errno));
    }
    const int fd = fd_;
    // fd_ is set to -1 before close so that falha's descarta never closes the descriptor twice.
    fd_ = -1;
    // On Linux the descriptor is released even when close() reports EINTR.
    if (::close(fd) != 0 && errno != EINTR)
        falha(causaDoErro(errno));
    if (::rename(nativo(temporario_).constData(), nativo(destino_).constData()) != 0)
        falha(causaDoErro(errno));
    // confirmado_ is set before the folder sync. If the sync throws, the destructor then removes
    // nothing, and a later confirma returns at once.
    confirmado_ = true;
    sincronizaPasta(destino_, caminhoFinal_);
}

#endif

ArquivoSeguro::~ArquivoSeguro()
{
    if (!confirmado_)
        descarta();
}

// tamanho_ counts bytes as they are accepted. A chunk of 64 KiB or more arriving while the buffer
// is empty goes straight to disk without being copied. For example, 10 KiB and then 60 KiB fill
// the buffer to 70 KiB, which is then written out.
void ArquivoSeguro::escreve(const QByteArray &bytes)
{
    if (!causaFalha_.isEmpty())
        throw ErroGravacao(caminhoFinal_, causaFalha_);
    if (confirmado_)
        throw std::logic_error("ArquivoSeguro::escreve after confirma");
    tamanho_ += bytes.size();
    if (buffer_.isEmpty() && bytes.size() >= kBuffer) {
        gravaTudo(bytes.constData(), bytes.size());
        return;
    }
    buffer_ += bytes;
    if (buffer_.size() >= kBuffer)
        descarrega();
}

void ArquivoSeguro::descarrega()
{
    if (buffer_.isEmpty())
        return;
    gravaTudo(buffer_.constData(), buffer_.size());
    buffer_.clear();
}

// The cause is kept so that every later escreve or confirma throws the same error. The buffer is
// dropped and the temporary file removed before throwing.
void ArquivoSeguro::falha(const QString &causa)
{
    causaFalha_ = causa;
    buffer_.clear();
    descarta();
    throw ErroGravacao(caminhoFinal_, causa);
}

void sincronizaPastaDe(const QString &pasta, const QString &oQue)
{
#ifdef Q_OS_WIN
    (void)pasta;
    (void)oQue;
#else
    // A folder that can't be opened for this is not the files' failure.
    const int fd = ::open(nativo(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    int resultado = 0;
    // errno is saved before close, which may overwrite it. EINVAL and ENOTSUP are what fsync
    // reports where a folder can't be synced, and both are taken as nothing more to do.
    while ((resultado = ::fsync(fd)) != 0 && errno == EINTR) {
    }
    const int erro = errno;
    ::close(fd);
    if (resultado != 0 && erro != EINVAL && erro != ENOTSUP)
        throw ErroGravacao(oQue, causaDoErro(erro));
#endif
}

// Uses the same replace-and-write-through flags as confirma, so the move is complete on disk when
// the call returns.
void substituiArquivo(const QString &origem, const QString &destino)
{
#ifdef Q_OS_WIN
    if (!MoveFileExW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(origem).utf16()),
                     reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(destino).utf16()),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        throw ErroGravacao(destino, causaWindows(GetLastError()));
#else
    if (::rename(nativo(origem).constData(), nativo(destino).constData()) != 0)
        throw ErroGravacao(destino, causaDoErro(errno));
#endif
}

#ifndef Q_OS_WIN
namespace {
void sincronizaPasta(const QString &arquivo, const QString &caminhoFinal)
{
    // destino_ is passed in, so for a symbolic link it is the target's folder that gets synced.
    sincronizaPastaDe(QFileInfo(arquivo).absolutePath(), caminhoFinal);
}
} // namespace
#endif

// If escreve or confirma throws, the destructor of arquivo removes the temporary file and the old
// file at caminho stays as it was.
void gravaArquivoSeguro(const QString &caminho, const QByteArray &conteudo)
{
    ArquivoSeguro arquivo(caminho);
    arquivo.escreve(conteudo);
    arquivo.confirma();
}

} // namespace tcepe
