// The checked, atomic write on a really full disk: whatever fails, the final name holds either
// the old file byte for byte or nothing, no temporary file is left, and the error names the
// file and the cause in Portuguese.
#include "core/ArquivoSeguro.h"
#include "core/FullDisk.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <optional>

#include <sys/stat.h>

using tcepe::ArquivoSeguro;
using tcepe::causaDoErro;
using tcepe::ErroGravacao;
using tcepe::gravaArquivoSeguro;
using tcepe::test::FullDiskKind;
using tcepe::test::FullFolder;

namespace {

// Returns a marker instead of failing, so a missing or unreadable file simply compares unequal to
// the expected bytes.
QByteArray le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArrayLiteral("<ilegível>");
}

// ASSERT in a void helper returns only from this helper: the calling test goes on after a failed
// write, although the failure is recorded.
void grava(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << caminho.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Hidden and system entries are listed as well, so a dot-named temporary file left behind still
// shows; the list is sorted by name.
QStringList arquivosDe(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// A remittance-like content: numbered lines, so a cut shows.
QByteArray conteudo(int linhas)
{
    QByteArray c;
    for (int i = 0; i < linhas; ++i)
        c += QByteArray::number(i).rightJustified(8, '0') + QByteArray(90, 'A') + "\r\n";
    return c;
}

struct CasoCheio {
    const char *descricao;
    FullDiskKind disco;
    bool jaExiste;   // an older file under the final name
    int linhas;      // 100 bytes each: 100 stay in the write buffer, 2000 overflow it
    bool umaChamada; // gravaArquivoSeguro instead of line by line
};

std::ostream &operator<<(std::ostream &os, const CasoCheio &c)
{
    return os << c.descricao;
}

// Runs the full-disk test once for each CasoCheio listed in the instantiation below.
class DiscoCheio : public ::testing::TestWithParam<CasoCheio> {};

} // namespace

TEST_P(DiscoCheio, FailsNamingTheFileAndLeavesTheOldOneWhole)
{
    const CasoCheio &c = GetParam();
    QTemporaryDir base;
    // Builds a folder of the requested full-disk kind; when this machine cannot provide one,
    // unavailable() explains why and the case is skipped.
    FullFolder pasta(c.disco, base.path());
    if (!pasta.unavailable().isEmpty())
        GTEST_SKIP() << pasta.unavailable().toStdString();
    const QString final = pasta.filePath(QStringLiteral("000123052024Empenhos.txt"));
    const QByteArray antigo = conteudo(3);
    // The old file is 3 lines, 300 bytes, and must survive the failed write unchanged.
    if (c.jaExiste)
        grava(final, antigo);
    const QByteArray novo = conteudo(c.linhas);

    // The error is captured, not rethrown, so the checks below run after whileFull has returned.
    std::optional<ErroGravacao> erro;
    pasta.whileFull([&] {
        try {
            if (c.umaChamada) {
                gravaArquivoSeguro(final, novo);
            } else {
                ArquivoSeguro arquivo(final);
                // One 100-byte line per call: 2000 lines make 200000 bytes, more than the write
                // buffer holds, while 100 lines stay buffered until confirma.
                for (qsizetype i = 0; i < novo.size(); i += 100)
                    arquivo.escreve(novo.mid(i, 100));
                // Reached only if no write has thrown yet; tamanho counts every byte accepted so
                // far.
                EXPECT_EQ(arquivo.tamanho(), novo.size());
                arquivo.confirma();
            }
        } catch (const ErroGravacao &e) {
            erro = e;
        }
    });

    ASSERT_TRUE(erro) << "the write reported success on a full disk";
    // The expected cause comes from the errno this folder kind produces, so a size limit and a
    // full tmpfs each check their own text.
    const QString causa = causaDoErro(pasta.expectedErrno());
    EXPECT_EQ(erro->caminho(), final);
    EXPECT_EQ(erro->causa(), causa);
    EXPECT_EQ(erro->mensagem(), QStringLiteral("Não foi possível gravar o arquivo ") + final + QStringLiteral(": ") + causa);
    EXPECT_EQ(QString::fromUtf8(erro->what()), erro->mensagem());
    // With an old file, only the final name may remain, holding the old bytes; without one, the
    // folder must end up empty.
    if (c.jaExiste) {
        EXPECT_EQ(pasta.entries(), QStringList{QFileInfo(final).fileName()}) << "no temporary file left";
        EXPECT_EQ(le(final), antigo) << "the old file must stay byte for byte";
    } else {
        EXPECT_EQ(pasta.entries(), QStringList()) << "neither a half file nor a temporary one";
    }
}

// Seven cases cover both full-disk kinds, a new or existing file, buffered or overflowing content,
// and line by line against a single call.
INSTANTIATE_TEST_SUITE_P(
    ArquivoSeguro, DiscoCheio,
    ::testing::Values(
        CasoCheio{"limit, new file, line by line past the buffer", FullDiskKind::FileSizeLimit, false, 2000, false},
        CasoCheio{"limit, old file, line by line past the buffer", FullDiskKind::FileSizeLimit, true, 2000, false},
        CasoCheio{"limit, old file, lines held in the buffer until confirma", FullDiskKind::FileSizeLimit, true, 100,
                  false},
        CasoCheio{"limit, old file, in one call", FullDiskKind::FileSizeLimit, true, 2000, true},
        CasoCheio{"tmpfs, new file, line by line past the buffer", FullDiskKind::FullTmpfs, false, 2000, false},
        CasoCheio{"tmpfs, old file, lines held in the buffer until confirma", FullDiskKind::FullTmpfs, true, 100,
                  false},
        CasoCheio{"tmpfs, old file, in one call", FullDiskKind::FullTmpfs, true, 100, true}));

TEST(ArquivoSeguro, AfterAFailedWriteEveryCallFailsTheSameWay)
{
    QTemporaryDir base;
    FullFolder pasta(FullDiskKind::FileSizeLimit, base.path());
    const QString final = pasta.filePath(QStringLiteral("LOG_ERROS.XML"));
    pasta.whileFull([&] {
        ArquivoSeguro arquivo(final);
        // The first failure is sticky: later writes throw too, and confirma reports the first
        // cause, EFBIG, instead of publishing a partial file.
        EXPECT_THROW(arquivo.escreve(conteudo(2000)), ErroGravacao);
        // A caller that ignores the first error still cannot confirm a half file.
        EXPECT_THROW(arquivo.escreve(QByteArrayLiteral("mais")), ErroGravacao);
        try {
            arquivo.confirma();
            ADD_FAILURE() << "confirma() accepted a file whose write failed";
        } catch (const ErroGravacao &e) {
            EXPECT_EQ(e.causa(), causaDoErro(EFBIG));
        }
    });
    // Once the writer is destroyed, its temporary file is gone as well.
    EXPECT_EQ(pasta.entries(), QStringList());
}

TEST(ArquivoSeguro, ReplacesTheOldFileOnlyWhenConfirmed)
{
    QTemporaryDir dir;
    const QString final = dir.filePath(QStringLiteral("ORVA.INI"));
    grava(final, "[ORVA]\r\nano=2015\r\n");
    // Permissions 0640 are set on the old file so the test can check that the replacement keeps
    // them.
    ASSERT_EQ(::chmod(QFile::encodeName(final).constData(), 0640), 0);
    {
        ArquivoSeguro arquivo(final);
        arquivo.escreve("[ORVA]\r\n");
        arquivo.escreve("ano=2016\r\n");
        // 8 bytes for "[ORVA]\r\n" plus 10 for "ano=2016\r\n" give 18.
        EXPECT_EQ(arquivo.tamanho(), 18);
        EXPECT_EQ(arquivo.caminhoFinal(), final);
        // The temporary file sits in the same folder as the final name.
        EXPECT_EQ(arquivosDe(dir.path()).size(), 2) << "the temporary file sits beside the final name";
        EXPECT_EQ(le(final), QByteArray("[ORVA]\r\nano=2015\r\n")) << "nothing reaches the final name before confirma";
        arquivo.confirma();
    }
    EXPECT_EQ(le(final), QByteArray("[ORVA]\r\nano=2016\r\n"));
    EXPECT_EQ(arquivosDe(dir.path()), QStringList{QStringLiteral("ORVA.INI")});
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(final).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u) << "the new file keeps the old one's permissions";

    // Abandoned (an exception, a cancelled run): the temporary file goes, the old file stays.
    {
        // Destroying the writer without confirma discards its 200000 bytes and leaves the
        // confirmed content.
        ArquivoSeguro arquivo(final);
        arquivo.escreve(conteudo(2000));
    }
    EXPECT_EQ(le(final), QByteArray("[ORVA]\r\nano=2016\r\n"));
    {
        // A new name that is never confirmed leaves no file at all.
        ArquivoSeguro arquivo(dir.filePath(QStringLiteral("novo.txt")));
        arquivo.escreve("x");
    }
    EXPECT_EQ(arquivosDe(dir.path()), QStringList{QStringLiteral("ORVA.INI")});
}

TEST(ArquivoSeguro, TwoWritersOfOneNameDoNotShareTheirTemporaryFile)
{
    QTemporaryDir dir;
    const QString final = dir.filePath(QStringLiteral("Dotacao.txt"));
    // Each writer gets its own temporary file, so both confirms succeed; the one that confirms
    // last replaces the file whole, and no temporary file remains.
    ArquivoSeguro primeiro(final);
    ArquivoSeguro segundo(final);
    primeiro.escreve("primeiro");
    segundo.escreve("segundo");
    segundo.confirma();
    primeiro.confirma();
    EXPECT_EQ(le(final), QByteArray("primeiro")) << "the last confirmed writer wins whole";
    EXPECT_EQ(arquivosDe(dir.path()), QStringList{QStringLiteral("Dotacao.txt")});
}

TEST(ArquivoSeguro, WritesThroughASymbolicLinkToItsTarget)
{
    QTemporaryDir dir;
    const QString alvo = dir.filePath(QStringLiteral("real.ini"));
    const QString link = dir.filePath(QStringLiteral("ORVA.INI"));
    grava(alvo, "velho");
    ASSERT_TRUE(QFile::link(alvo, link));
    // The target's content is replaced through the link, and the link itself is not turned into a
    // plain file.
    gravaArquivoSeguro(link, "novo");
    EXPECT_TRUE(QFileInfo(link).isSymbolicLink()) << "the link stays a link";
    EXPECT_EQ(le(alvo), QByteArray("novo"));
}

TEST(ArquivoSeguro, AMissingFolderFailsAtOnce)
{
    QTemporaryDir dir;
    const QString semPasta = dir.filePath(QStringLiteral("nao/existe/ORVA.INI"));
    try {
        // The constructor throws at once, before any write, and the cause is the one given for
        // ENOENT.
        ArquivoSeguro arquivo(semPasta);
        FAIL() << "no error";
    } catch (const ErroGravacao &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Não foi possível gravar o arquivo ") + semPasta
                                    + QStringLiteral(": pasta inexistente"));
    }
}

TEST(ArquivoSeguro, CausesReadInPortuguese)
{
    struct Caso {
        int errnum;
        QString causa;
    };
    // EACCES and EPERM share a cause. An errno not listed falls back to its number plus the
    // system's local-8-bit strerror text, as EMFILE shows.
    const Caso casos[] = {
        {ENOSPC, QStringLiteral("disco cheio (não há espaço livre)")},
        {EDQUOT, QStringLiteral("cota de disco esgotada")},
        {EFBIG, QStringLiteral("arquivo maior que o limite permitido")},
        {EACCES, QStringLiteral("sem permissão")},
        {EPERM, QStringLiteral("sem permissão")},
        {EROFS, QStringLiteral("sistema de arquivos somente leitura")},
        {EIO, QStringLiteral("erro de entrada e saída")},
        {ENOENT, QStringLiteral("pasta inexistente")},
        {EMFILE, QStringLiteral("erro %1 (%2)").arg(EMFILE).arg(QString::fromLocal8Bit(std::strerror(EMFILE)))},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(causaDoErro(c.errnum).toStdString(), c.causa.toStdString()) << c.errnum;
}
