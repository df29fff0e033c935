// The file is written under a temporary name and renamed when whole: while the run writes and
// after a run that fails, the chosen path holds the earlier file byte for byte.
#include "BaseCOP.h"

#include "core/ArquivoSeguro.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace tcepe;
using namespace tcepe::testing;

namespace {

// Looks at the chosen path whenever a section starts.
class Espia : public Progress {
public:
    // Keeps the output path, so each section start can read what that path holds at that moment.
    Espia(QString caminho) : caminho_(std::move(caminho)) {}
    void setLabel(const QString &text) override
    {
        // Only non-empty labels count as the start of a section. A read of a file that can't be
        // opened gives an empty array.
        if (!text.isEmpty())
            vistos.push_back(leArquivo(caminho_));
    }
    void setStep(int, int) override {}
    void setOverall(int, int) override {}
    bool cancelRequested() const override { return false; }
    std::vector<QByteArray> vistos;

private:
    QString caminho_;
};

// There are fourteen snapshots, one per section, and all of them still show "ANTERIOR\r\n" while
// the run writes. Only at the end does the path hold the new file, which starts with the
// identification record " 2024". The folder then has just the output and the database.
TEST(ArquivoSeguroCOP, OArquivoAnteriorFicaAteOFimESoEntaoEhSubstituido)
{
    BaseCOP base;
    const QString saida = base.caminho(QStringLiteral("Lei4320.txt"));
    {
        QFile f(saida);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ANTERIOR\r\n");
    }
    cop::ListaStatusCOP status;
    Espia espia(saida);
    cop::GeradorCOP(base.conexao(), status, espia).gera({1, {QDate(2024, 3, 1), QDate(2024, 3, 31)}, saida});
    ASSERT_EQ(espia.vistos.size(), 14u);
    for (const QByteArray &visto : espia.vistos)
        EXPECT_EQ(visto, QByteArray("ANTERIOR\r\n"));
    EXPECT_TRUE(leArquivo(saida).startsWith(" 2024"));
    EXPECT_EQ(QDir(base.pasta()).entryList(QDir::Files), (QStringList{QStringLiteral("Lei4320.txt"), QStringLiteral("ORVA2024.FDB")}));
}

TEST(ArquivoSeguroCOP, FalhaNoMeioDaExecucaoDeixaOArquivoAnteriorENenhumTemporario)
{
    BaseCOP base;
    const QString saida = base.caminho(QStringLiteral("Lei4320.txt"));
    {
        QFile f(saida);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ANTERIOR\r\n");
    }
    // Section "4" reads FONGRUPO, after eleven sections were written to the temporary file.
    base.conexao().execute(QStringLiteral("DROP TABLE FONGRUPO"));
    cop::ListaStatusCOP status;
    SemProgresso progresso;
    // The failure comes from the database, not from writing. The run still stops before the
    // rename.
    EXPECT_THROW(cop::GeradorCOP(base.conexao(), status, progresso).gera({1, {QDate(2024, 3, 1), QDate(2024, 3, 31)}, saida}),
                 db::DatabaseError);
    // Eleven sections finished before section "4" failed, and none of that output reached the
    // chosen path.
    EXPECT_EQ(status.quantidade(), 11);
    EXPECT_EQ(leArquivo(saida), QByteArray("ANTERIOR\r\n"));
    EXPECT_EQ(QDir(base.pasta()).entryList(QDir::Files), (QStringList{QStringLiteral("Lei4320.txt"), QStringLiteral("ORVA2024.FDB")}));
}

// The output's folder does not exist, so the run fails with ErroGravacao, and its message must
// contain the full output path.
TEST(ArquivoSeguroCOP, PastaInexistenteEhErroDeGravacaoComOCaminho)
{
    BaseCOP base;
    const QString saida = base.caminho(QStringLiteral("nao/existe/Lei4320.txt"));
    cop::ListaStatusCOP status;
    SemProgresso progresso;
    try {
        cop::GeradorCOP(base.conexao(), status, progresso).gera({1, {QDate(2024, 3, 1), QDate(2024, 3, 31)}, saida});
        FAIL() << "a pasta não existe";
    } catch (const ErroGravacao &e) {
        EXPECT_TRUE(e.mensagem().contains(saida)) << e.mensagem().toStdString();
    }
}

} // namespace
