// The export error log: problems merged by TIPO and ID without regard to case, VAZIO, the
// grid's columns, and LOG_ERROS.XML written as a data packet in the program's folder whatever
// the current folder is.
#include "sagres/LogErros.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Readable texts in failure messages.
[[maybe_unused]] static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace tcepe::sagres;
using tcepe::DataPacket;

namespace {

const QString kTipo = QStringLiteral("DOTAÇÃO");
const QString kId = QStringLiteral("CATEC: 3.3.90.30  - UNIDADE: 02.001");

} // namespace

TEST(ErrorLog, SameTipoAndIdIsOneProblemWhateverTheCase)
{
    QTemporaryDir dir;
    LogErros log(dir.filePath(QStringLiteral("LOG_ERROS.XML")));
    QAbstractItemModelTester tester(&log, QAbstractItemModelTester::FailureReportingMode::Warning);
    EXPECT_FALSE(log.errosEncontrados());

    EXPECT_TRUE(log.ESCREVE_ERRO(5, kTipo, QStringLiteral("SOLUÇÃO 1"), QStringLiteral("ELEMENTO DE DESPESA INVÁLIDO"), kId));
    EXPECT_TRUE(log.errosEncontrados());
    // Later reports of the same problem, in other cases and from other files, are ignored.
    EXPECT_FALSE(log.ESCREVE_ERRO(12, QStringLiteral("dotação"), QStringLiteral("OUTRA"), QStringLiteral("OUTRO"), kId));
    EXPECT_FALSE(log.ESCREVE_ERRO(14, kTipo, QStringLiteral("OUTRA"), QStringLiteral("OUTRO"), kId.toLower()));
    EXPECT_FALSE(log.ESCREVE_ERRO(14, kTipo + QStringLiteral("  "), QString(), QString(), kId)) << "trailing blanks";
    ASSERT_EQ(log.quantidade(), 1);
    EXPECT_EQ(log.erro(0).seq, 5) << "the first writer's record stays";
    EXPECT_EQ(log.erro(0).erro, QStringLiteral("ELEMENTO DE DESPESA INVÁLIDO"));
    EXPECT_EQ(log.erro(0).solucao, QStringLiteral("SOLUÇÃO 1"));
    EXPECT_EQ(log.erro(0).status, QStringLiteral("E"));

    // Another ID, or another TIPO, is another problem.
    EXPECT_TRUE(log.ESCREVE_ERRO(5, kTipo, QString(), QString(), QStringLiteral("VÁZIO")));
    EXPECT_TRUE(log.ESCREVE_ERRO(5, QStringLiteral("PPA/LDO"), QString(), QString(), kId));
    EXPECT_EQ(log.quantidade(), 3);
    EXPECT_EQ(log.rowCount(), 3);
}

TEST(ErrorLog, IdsLongerThanTheirFieldAreCutBeforeComparing)
{
    QTemporaryDir dir;
    LogErros log(dir.filePath(QStringLiteral("LOG_ERROS.XML")));
    const QString base(60, u'X');
    EXPECT_TRUE(log.ESCREVE_ERRO(1, kTipo, QString(), QString(), base + QStringLiteral("A")));
    EXPECT_FALSE(log.ESCREVE_ERRO(1, kTipo, QString(), QString(), base + QStringLiteral("B")))
        << "the stored ID holds 60 characters";
    EXPECT_EQ(log.erro(0).id.size(), 60);
}

TEST(ErrorLog, VazioMarksMissingKeys)
{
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
    const QString longa = QString(250, u'S') + QStringLiteral("FIM");
    log.ESCREVE_ERRO(7, kTipo, longa, QStringLiteral("ERRO"), kId);
    const QStringList titulos{QStringLiteral("SEQ"), QStringLiteral("TIPO"), QStringLiteral("CHAVE"), QStringLiteral("ERRO"),
                              QStringLiteral("SOLUÇÃO")};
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
    const QString caminho = LogErros::caminhoPadrao(cfg);
    EXPECT_EQ(caminho, QDir(programa.path()).filePath(QStringLiteral("LOG_ERROS.XML")));
    {
        QFile velho(caminho);
        ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
        velho.write("resto de outra execução");
    }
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
        EXPECT_EQ(campos, (QStringList{QStringLiteral("SEQ"), QStringLiteral("STATUS"), QStringLiteral("TIPO"),
                                       QStringLiteral("ID"), QStringLiteral("ERRO"), QStringLiteral("SOLUCAO")}));

        log.ESCREVE_ERRO(14, kTipo, QStringLiteral("INFORME \"A\" & <B>"), QStringLiteral("ERRO"), kId);
        log.fechar();
        const DataPacket salvo = DataPacket::load(caminho);
        ASSERT_EQ(salvo.rowCount(), 1);
        EXPECT_EQ(salvo.text(0, QStringLiteral("SEQ")), QStringLiteral("14"));
        EXPECT_EQ(salvo.text(0, QStringLiteral("STATUS")), QStringLiteral("E"));
        EXPECT_EQ(salvo.text(0, QStringLiteral("SOLUCAO")), QStringLiteral("INFORME \"A\" & <B>"));

        log.ESCREVE_ERRO(15, QStringLiteral("OUTRO"), QString(), QString(), kId);
    } // closing the log (the window destroyed) saves what was added since
    EXPECT_EQ(DataPacket::load(caminho).rowCount(), 2);
    EXPECT_FALSE(QFile::exists(QDir(outra.path()).filePath(QStringLiteral("LOG_ERROS.XML"))))
        << "nothing written relative to the current folder";
    QDir::setCurrent(antes);

    // A new run empties the log and the file.
    LogErros novo(caminho);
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
    EXPECT_THROW(log.iniciar(), tcepe::DataPacketError);
}
