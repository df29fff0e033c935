// Real write failures for the tests of checked writes, made by the kernel and not by a mock:
// a file-size limit (RLIMIT_FSIZE with SIGXFSZ ignored: a write past it fails with EFBIG) or a
// 64 KiB tmpfs filled to its last byte (ENOSPC; mounting needs root, as the CI runner has).
// Linux only.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace tcepe::test {

enum class FullDiskKind {
    FileSizeLimit, // EFBIG
    FullTmpfs,     // ENOSPC
};

inline const char *name(FullDiskKind kind)
{
    return kind == FullDiskKind::FileSizeLimit ? "FileSizeLimit" : "FullTmpfs";
}

// For gtest: the kind by name in messages and in the names of parameterised tests.
inline void PrintTo(FullDiskKind kind, std::ostream *os)
{
    *os << name(kind);
}

struct FullDiskKindName {
    template <class Info>
    std::string operator()(const Info &info) const
    {
        return name(info.param);
    }
};

// While alive, no regular file of this process grows past `bytes`. The old limit and the old
// SIGXFSZ action come back when it dies, also when an exception unwinds.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGXFSZ, &ignore, &previousAction_);
        getrlimit(RLIMIT_FSIZE, &previousLimit_);
        struct rlimit limit = previousLimit_;
        limit.rlim_cur = bytes;
        active_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previousLimit_);
        sigaction(SIGXFSZ, &previousAction_, nullptr);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;
    bool active() const { return active_; }

private:
    struct sigaction previousAction_ {};
    struct rlimit previousLimit_ {};
    bool active_ = false;
};

// A folder whose writes fail, of one kind. Files that a case must find there are written before
// the first whileFull(); within whileFull() every write that grows a file past 4 KiB (limit) or
// by any byte (tmpfs) fails.
class FullFolder {
public:
    static constexpr rlim_t kLimit = 4096;

    FullFolder(FullDiskKind kind, const QString &base) : kind_(kind), path_(QDir(base).filePath(QStringLiteral("disco")))
    {
        QDir().mkpath(path_);
        if (kind_ != FullDiskKind::FullTmpfs)
            return;
        if (::mount("tmpfs", QFile::encodeName(path_).constData(), "tmpfs", 0, "size=64k,mode=0755") != 0)
            unavailable_ = QStringLiteral("a tmpfs can't be mounted here (%1); run as root to test a full disk")
                               .arg(QString::fromLocal8Bit(std::strerror(errno)));
        else
            mounted_ = true;
    }
    ~FullFolder()
    {
        if (mounted_)
            ::umount2(QFile::encodeName(path_).constData(), MNT_DETACH);
    }
    FullFolder(const FullFolder &) = delete;
    FullFolder &operator=(const FullFolder &) = delete;

    const QString &path() const { return path_; }
    QString filePath(const QString &name) const { return QDir(path_).filePath(name); }
    // Non-empty when this kind of full disk can't be made on this machine.
    const QString &unavailable() const { return unavailable_; }
    int expectedErrno() const { return kind_ == FullDiskKind::FileSizeLimit ? EFBIG : ENOSPC; }
    // The files of the folder other than the filler.
    QStringList entries() const
    {
        QStringList all = QDir(path_).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        all.removeAll(QLatin1String(kFiller));
        return all;
    }

    // Runs `write` with the folder full (for the limit kind, files stop at `limit` bytes); what
    // it throws comes through.
    template <class Write>
    void whileFull(Write &&write, rlim_t limit = kLimit)
    {
        if (kind_ == FullDiskKind::FullTmpfs) {
            fill();
            std::forward<Write>(write)();
        } else {
            const FileSizeLimit limited(limit);
            if (!limited.active())
                throw std::runtime_error("setrlimit(RLIMIT_FSIZE) failed");
            std::forward<Write>(write)();
        }
    }

private:
    static constexpr const char *kFiller = "enchimento.bin";

    // Takes every free byte of the tmpfs; a second call finds it full already.
    void fill()
    {
        const int fd = ::open(QFile::encodeName(filePath(QLatin1String(kFiller))).constData(),
                              O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0)
            throw std::runtime_error("the filler can't be created");
        const QByteArray block(4096, 'x');
        int error = 0;
        for (;;) {
            const ssize_t n = ::write(fd, block.constData(), size_t(block.size()));
            if (n < 0) {
                error = errno;
                if (error == EINTR)
                    continue;
                break;
            }
        }
        ::close(fd);
        if (error != ENOSPC)
            throw std::runtime_error("the tmpfs was not filled");
    }

    FullDiskKind kind_;
    QString path_;
    QString unavailable_;
    bool mounted_ = false;
};

} // namespace tcepe::test
