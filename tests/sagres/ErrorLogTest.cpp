// The export error log: problems merged by TIPO and ID without regard to case, VAZIO, the
// grid's columns, and LOG_ERROS.XML written as a data packet in the program's folder whatever
// the current folder is.
#include "sagres/LogErros.h"

#include "core/ArquivoSeguro.h"
#include "core/FullDisk.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

// Readable texts in failure messages.
[[maybe_unused]] static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace tcepe::sagres;
using tcepe::DataPacket;

namespace {

// Drives LogErros, the export's error log, through ESCREVE_ERRO, its item-model view and its
// data-packet file. ESCREVE_ERRO returns true only for a new key, TIPO and ID compared without
// case, with trailing blanks dropped and the ID cut to 60 characters, and keeps the first record
// of each key. iniciar empties the entries, forgets the keys and writes an empty packet at once,
// while salvar, fechar and the destructor write what was added. A folder that cannot be written,
// or a full disk, makes these throw DataPacketError and leaves the last saved file as it was.
const QString kTipo = QStringLiteral("DOTAÇÃO");
// Two blanks before the dash: the key is compared as written, apart from case and trailing blanks.
const QString kId = QStringLiteral("CATEC: 3.3.90.30  - UNIDADE: 02.001");

} // namespace

TEST(ErrorLog, SameTipoAndIdIsOneProblemWhateverTheCase)
{
    QTemporaryDir dir;
    // A log over a path in a temporary folder; the checks below look at its entries and its model.
    LogErros log(dir.filePath(QStringLiteral("LOG_ERROS.XML")));
    // Warning mode reports model inconsistencies, such as rows added without the matching signals,
    // as Qt warnings instead of aborting the test.
    QAbstractItemModelTester tester(&log, QAbstractItemModelTester::FailureReportingMode::Warning);
    EXPECT_FALSE(log.errosEncontrados());

    EXPECT_TRUE(log.ESCREVE_ERRO(5, kTipo, QStringLiteral("SOLUÇÃO 1"), QStringLiteral("ELEMENTO DE DESPESA INVÁLIDO"), kId));
    EXPECT_TRUE(log.errosEncontrados());
    // Later reports of the same problem, in other cases and from other files, are ignored.
    EXPECT_FALSE(log.ESCREVE_ERRO(12, QStringLiteral("dotação"), QStringLiteral("OUTRA"), QStringLiteral("OUTRO"), kId));
    EXPECT_FALSE(log.ESCREVE_ERRO(14, kTipo, QStringLiteral("OUTRA"), QStringLiteral("OUTRO"), kId.toLower()));
    EXPECT_FALSE(log.ESCREVE_ERRO(14, kTipo + QStringLiteral("  "), QString(), QString(), kId)) << "trailing blanks";
    // Three later calls on one key leave one entry.
    ASSERT_EQ(log.quantidade(), 1);
    EXPECT_EQ(log.erro(0).seq, 5) << "the first writer's record stays";
    EXPECT_EQ(log.erro(0).erro, QStringLiteral("ELEMENTO DE DESPESA INVÁLIDO"));
    EXPECT_EQ(log.erro(0).solucao, QStringLiteral("SOLUÇÃO 1"));
    // Each new entry gets status E.
    EXPECT_EQ(log.erro(0).status, QStringLiteral("E"));

    // Another ID, or another TIPO, is another problem.
    EXPECT_TRUE(log.ESCREVE_ERRO(5, kTipo, QString(), QString(), QStringLiteral("VÁZIO")));
    EXPECT_TRUE(log.ESCREVE_ERRO(5, QStringLiteral("PPA/LDO"), QString(), QString(), kId));
    EXPECT_EQ(log.quantidade(), 3);
    // The model's rowCount follows quantidade.
    EXPECT_EQ(log.rowCount(), 3);
}

TEST(ErrorLog, IdsLongerThanTheirFieldAreCutBeforeComparing)
{
    QTemporaryDir dir;
    LogErros log(dir.filePath(QStringLiteral("LOG_ERROS.XML")));
    // 60 X characters fill the stored ID, so the suffixes A and B are cut off and the second call
    // finds the first key.
    const QString base(60, u'X');
    EXPECT_TRUE(log.ESCREVE_ERRO(1, kTipo, QString(), QString(), base + QStringLiteral("A")));
    EXPECT_FALSE(log.ESCREVE_ERRO(1, kTipo, QString(), QString(), base + QStringLiteral("B")))
        << "the stored ID holds 60 characters";
    EXPECT_EQ(log.erro(0).id.size(), 60);
}

TEST(ErrorLog, VazioMarksMissingKeys)
{
    // Empty text, blanks, and a tab with a blank all give VÁZIO; any other text, 0 included, comes
    // back as it was.
    EXPECT_EQ(VAZIO(QString()), QStringLiteral("VÁZIO"));
    EXPECT_EQ(VAZIO(QStringLiteral("   ")), QStringLiteral("VÁZIO"));
    EXPECT_EQ(VAZIO(QStringLiteral("\t ")), QStringLiteral("VÁZIO"));
    EXPECT_EQ(VAZIO(QStringLiteral(" 02.001 ")), QStringLiteral(" 02.001 ")) << "the text itself, untrimmed";
    EXPECT_EQ(VAZIO(QStringLiteral("0")), QStringLiteral("0"));
}

TEST(ErrorLog, GridShowsTheFirst250CharactersOfTheSolution)
{
    QTemporaryDir dir;
    LogErros log(dir.filePath(QStringLiteral("LOG_ERROS.XML")));
    // 253 characters: the CORRIGIR column shows the first 250, while erro(0).solucao keeps all of
    // them.
    const QString longa = QString(250, u'S') + QStringLiteral("FIM");
    log.ESCREVE_ERRO(7, kTipo, longa, QStringLiteral("ERRO"), kId);
    const QStringList titulos{QStringLiteral("SEQ"), QStringLiteral("TIPO"), QStringLiteral("CHAVE"), QStringLiteral("ERRO"),
                              QStringLiteral("SOLUÇÃO")};
    // Five columns in grid order; the headers are the grid's, CHAVE for ID and SOLUÇÃO for
    // SOLUCAO, not the file's field names.
    ASSERT_EQ(log.columnCount(), titulos.size());
    for (int c = 0; c < titulos.size(); ++c)
        EXPECT_EQ(log.headerData(c, Qt::Horizontal).toString(), titulos[c]);
    EXPECT_EQ(log.index(0, int(LogErros::Coluna::SEQ)).data().toInt(), 7);
    EXPECT_EQ(log.index(0, int(LogErros::Coluna::ID)).data().toString(), kId);
    EXPECT_EQ(log.index(0, int(LogErros::Coluna::CORRIGIR)).data().toString(), QString(250, u'S'));
    EXPECT_EQ(log.erro(0).solucao, longa) << "the log keeps the whole solution for the report";
}

TEST(ErrorLog, FileIsADataPacketInTheProgramFolderWhateverTheCurrentFolder)
{
    QTemporaryDir programa;
    QTemporaryDir outra;
    const QString antes = QDir::currentPath();
    const tcepe::config::Configuracao cfg(programa.path());
    // caminhoPadrao builds the path from the configuration's program folder, not from
    // QDir::currentPath.
    const QString caminho = LogErros::caminhoPadrao(cfg);
    EXPECT_EQ(caminho, QDir(programa.path()).filePath(QStringLiteral("LOG_ERROS.XML")));
    {
        QFile velho(caminho);
        ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
        // Bytes left by an earlier run, which iniciar must replace with an empty packet.
        velho.write("resto de outra execução");
    }
    // With the current folder elsewhere, only the absolute path can decide where the file goes.
    ASSERT_TRUE(QDir::setCurrent(outra.path()));
    {
        LogErros log(caminho);
        log.iniciar();
        // The new, empty log is on disk at once.
        const DataPacket vazio = DataPacket::load(caminho);
        EXPECT_EQ(vazio.rowCount(), 0);
        QStringList campos;
        for (const auto &f : vazio.fields())
            campos << f.name;
        // Six fields in file order, STATUS among them and SOLUCAO without accents, while the grid
        // shows five columns.
        EXPECT_EQ(campos, (QStringList{QStringLiteral("SEQ"), QStringLiteral("STATUS"), QStringLiteral("TIPO"),
                                       QStringLiteral("ID"), QStringLiteral("ERRO"), QStringLiteral("SOLUCAO")}));

        // Quotes, ampersand and angle brackets must come back from the packet unchanged.
        log.ESCREVE_ERRO(14, kTipo, QStringLiteral("INFORME \"A\" & <B>"), QStringLiteral("ERRO"), kId);
        log.fechar();
        const DataPacket salvo = DataPacket::load(caminho);
        ASSERT_EQ(salvo.rowCount(), 1);
        EXPECT_EQ(salvo.text(0, QStringLiteral("SEQ")), QStringLiteral("14"));
        EXPECT_EQ(salvo.text(0, QStringLiteral("STATUS")), QStringLiteral("E"));
        EXPECT_EQ(salvo.text(0, QStringLiteral("SOLUCAO")), QStringLiteral("INFORME \"A\" & <B>"));

        // Added after fechar and never saved explicitly, so only the destructor at the end of the
        // block can bring the file to the 2 rows checked below.
        log.ESCREVE_ERRO(15, QStringLiteral("OUTRO"), QString(), QString(), kId);
    } // closing the log (the window destroyed) saves what was added since
    EXPECT_EQ(DataPacket::load(caminho).rowCount(), 2);
    EXPECT_FALSE(QFile::exists(QDir(outra.path()).filePath(QStringLiteral("LOG_ERROS.XML"))))
        << "nothing written relative to the current folder";
    // Restored before the temporary folders are removed.
    QDir::setCurrent(antes);

    // A new run empties the log and the file.
    LogErros novo(caminho);
    // Added before iniciar: iniciar drops this entry too and rewrites the file empty.
    novo.ESCREVE_ERRO(1, kTipo, QString(), QString(), kId);
    novo.iniciar();
    EXPECT_EQ(novo.quantidade(), 0);
    EXPECT_FALSE(novo.errosEncontrados());
    EXPECT_EQ(DataPacket::load(caminho).rowCount(), 0);
}

TEST(ErrorLog, AFolderThatCantBeWrittenIsReported)
{
    QTemporaryDir dir;
    LogErros log(dir.filePath(QStringLiteral("nao/existe/LOG_ERROS.XML")));
    // iniciar throws when the parent folders do not exist, instead of reporting a log as written.
    EXPECT_THROW(log.iniciar(), tcepe::DataPacketError);
}

TEST(ErrorLog, TheKeyIsTipoAndIdWithoutCaseAndTrailingBlanks)
{
    struct Caso {
        const char *descricao;
        QString tipo, id;
        bool novo;
    };
    // Each against the first record (kTipo, kId).
    const Caso casos[] = {
        {"ID in lower case", kTipo, kId.toLower(), false},
        {"TIPO with accents in lower case", QStringLiteral("dotação"), kId, false},
        {"ID with trailing blanks", kTipo, kId + QStringLiteral("   "), false},
        {"both in other cases and with trailing blanks", QStringLiteral("Dotação "), kId.toLower() + u' ', false},
        {"the same ID under another TIPO", QStringLiteral("ORÇAMENTO"), kId, true},
        {"the same TIPO with another ID", kTipo, QStringLiteral("CATEC: 3.3.90.39  - UNIDADE: 02.001"), true},
        {"a leading blank counts", kTipo, u' ' + kId, true},
        {"a trailing tab is not a blank", kTipo, kId + u'\t', true},
        {"ß is not SS (one character folds to one)", QStringLiteral("STRASSE"), kId, true},
        {"... and is itself in either case", QStringLiteral("straße"), kId, false},
        {"TIPO and ID are not run together", kTipo + QStringLiteral("CATEC:"), QStringLiteral(" 3.3.90.30  - UNIDADE: 02.001"), true},
    };
    QTemporaryDir dir;
    LogErros log(dir.filePath(QStringLiteral("LOG_ERROS.XML")));
    ASSERT_TRUE(log.ESCREVE_ERRO(1, kTipo, QString(), QString(), kId));
    // A second seed for the ß rows: straße folds to it, STRASSE does not.
    ASSERT_TRUE(log.ESCREVE_ERRO(1, QStringLiteral("Straße"), QString(), QString(), kId));
    int esperados = 2;
    for (const Caso &c : casos) {
        EXPECT_EQ(log.ESCREVE_ERRO(2, c.tipo, QString(), QString(), c.id), c.novo) << c.descricao;
        esperados += c.novo ? 1 : 0;
    }
    EXPECT_EQ(log.quantidade(), esperados);

    // A new run forgets the keys of the last one.
    log.iniciar();
    // After iniciar both seeds are gone, so kTipo and kId are new once more and the lower-case
    // TIPO is a repeat of it.
    EXPECT_TRUE(log.ESCREVE_ERRO(3, kTipo, QString(), QString(), kId));
    EXPECT_FALSE(log.ESCREVE_ERRO(3, kTipo.toLower(), QString(), QString(), kId));
    EXPECT_EQ(log.quantidade(), 1);
}

// A full program folder: saving the log fails with the file and the cause, and the last saved
// LOG_ERROS.XML stays byte for byte, with no temporary file beside it.
class ErrorLogFullDisk : public ::testing::TestWithParam<tcepe::test::FullDiskKind> {};

TEST_P(ErrorLogFullDisk, SavingFailsAndKeepsTheOldFile)
{
    QTemporaryDir base;
    // Makes a folder that fills up in the way GetParam names; the test is skipped where that
    // cannot be set up.
    tcepe::test::FullFolder pasta(GetParam(), base.path());
    if (!pasta.unavailable().isEmpty())
        GTEST_SKIP() << pasta.unavailable().toStdString();
    const QString caminho = pasta.filePath(QStringLiteral("LOG_ERROS.XML"));
    LogErros log(caminho);
    log.iniciar();
    log.ESCREVE_ERRO(5, kTipo, QStringLiteral("INFORME NO MODULO CONTAS"), QStringLiteral("ELEMENTO INVÁLIDO"), kId);
    // Saved while room remains; these bytes are the reference after the failed save.
    log.salvar();
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray antes = arquivo.readAll();
    arquivo.close();
    // More than the file-size limit of the test.
    for (int i = 0; i < 100; ++i)
        log.ESCREVE_ERRO(6, kTipo, QString(200, u'S'), QStringLiteral("ERRO"), QStringLiteral("ID %1").arg(i));

    // The expected message: fixed text, the full path and the cause for the errno this kind of
    // full folder produces.
    const QString causa = tcepe::causaDoErro(pasta.expectedErrno());
    const QString mensagem = QStringLiteral("Não foi possível gravar o arquivo ") + caminho + QStringLiteral(": ") + causa;
    std::optional<QString> erroSalvar;
    std::optional<QString> erroIniciar;
    // The exception is caught inside the callback, so the checks below run after whileFull
    // returns.
    pasta.whileFull([&] {
        try {
            log.salvar();
        } catch (const tcepe::DataPacketError &e) {
            erroSalvar = e.mensagem;
        }
    });
    ASSERT_TRUE(erroSalvar) << "the save reported success on a full disk";
    EXPECT_EQ(*erroSalvar, mensagem);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.readAll(), antes) << "the last saved log must stay whole";
    arquivo.close();
    EXPECT_EQ(pasta.entries(), QStringList{QStringLiteral("LOG_ERROS.XML")});

    // A new run that can't write even the empty log (on a full tmpfs, deleting the old log
    // frees the room for it): the old log is deleted, as every run starts, and the failure is
    // reported, not taken for a written log.
    if (GetParam() == tcepe::test::FullDiskKind::FileSizeLimit) {
        // Only with the file-size limit: iniciar removes the old log, then fails on the empty one,
        // and the folder ends with no entries.
        pasta.whileFull(
            [&] {
                try {
                    log.iniciar();
                } catch (const tcepe::DataPacketError &e) {
                    erroIniciar = e.mensagem;
                }
            },
            64);
        ASSERT_TRUE(erroIniciar) << "the empty log was taken for written on a full disk";
        EXPECT_EQ(*erroIniciar, mensagem);
        EXPECT_EQ(pasta.entries(), QStringList());
    }
}

// Runs once per way of filling the disk, each instance named by FullDiskKindName.
INSTANTIATE_TEST_SUITE_P(ErrorLog, ErrorLogFullDisk,
                         ::testing::Values(tcepe::test::FullDiskKind::FileSizeLimit,
                                           tcepe::test::FullDiskKind::FullTmpfs),
                         tcepe::test::FullDiskKindName());
