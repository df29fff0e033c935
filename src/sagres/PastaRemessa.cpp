// The working folder of a run and the move of its files into the remittance folder.
#include "sagres/PastaRemessa.h"

#include "core/ArquivoSeguro.h"
#include "sagres/Layout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#ifndef Q_OS_WIN
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tcepe::sagres {

namespace {

const QString kInicio = QStringLiteral(".tcepe-");

// A working folder "<.tcepe-><prefix>-<pid>" whose program is gone.
bool abandonada(const QString &nome, const QString &prefixo)
{
    const QString inicio = kInicio + prefixo + QLatin1Char('-');
    if (!nome.startsWith(inicio))
        return false;
    bool ok = false;
    const qint64 pid = nome.mid(inicio.size()).toLongLong(&ok);
    if (!ok || pid <= 0)
        return false;
#ifndef Q_OS_WIN
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
#else
    return pid != QCoreApplication::applicationPid();
#endif
}

void sincronizaPasta(const QString &pasta)
{
#ifndef Q_OS_WIN
    // The renames reach the disk with the folder's own entry.
    const int fd = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    (void)pasta;
#endif
}

} // namespace

PastaRemessa::PastaRemessa(const QString &diretorio, const QString &prefixo) : diretorio_(diretorio), prefixo_(prefixo)
{
    QDir pasta(diretorio_);
    const QStringList antigas =
        pasta.entryList({kInicio + prefixo_ + QStringLiteral("-*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &nome : antigas)
        if (abandonada(nome, prefixo_))
            QDir(pasta.filePath(nome)).removeRecursively();

    const QString nome = kInicio + prefixo_ + QLatin1Char('-') + QString::number(QCoreApplication::applicationPid());
    trabalho_ = pasta.filePath(nome);
    QDir(trabalho_).removeRecursively(); // a folder of this very process from an earlier run
    if (!pasta.mkdir(nome))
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
    const QDir trabalho(trabalho_);
    const QDir destino(diretorio_);
    for (const QString &nome : nomesDoPrefixo(prefixo_)) {
        const QString novo = trabalho.filePath(nome);
        const QString final = destino.filePath(nome);
        if (QFileInfo::exists(novo)) {
#ifndef Q_OS_WIN
            // rename(2) replaces an earlier run's file in one step.
            if (::rename(QFile::encodeName(novo).constData(), QFile::encodeName(final).constData()) != 0)
                throw ErroGravacao(final, causaDoErro(errno));
#else
            if (QFileInfo::exists(final) && !QFile::remove(final))
                throw ErroGravacao(final, QStringLiteral("o arquivo anterior não pôde ser substituído"));
            if (!QFile::rename(novo, final))
                throw ErroGravacao(final, QStringLiteral("o arquivo não pôde ser movido para a pasta da remessa"));
#endif
        } else if (QFileInfo::exists(final) && !QFile::remove(final)) {
            // A file of an earlier run that this run did not write can't stay beside this run's.
            throw ErroGravacao(final, QStringLiteral("o arquivo de uma remessa anterior não pôde ser removido"));
        }
    }
    sincronizaPasta(diretorio_);
    instalada_ = true;
}

} // namespace tcepe::sagres
