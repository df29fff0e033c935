// The sample installation's remittance of a month and of January, written by `tcepe-cli export`,
// passes `tcepe-cli check`: every line of every file at its length, frame and field kinds.
#include "sagres/Checker.h"
#include "sagres/Escritor.h"
#include "sagres/ExportacaoArquivos.h"

#include "support/AmostraCompartilhada.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

using namespace tcepe::sagres;

TEST(AmostraTest, SampleFilesPassTheChecker)
{
    const QString home = tcepe::testing::amostraCompartilhada();
    ASSERT_FALSE(home.isEmpty());
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // Every file of the month that has a writer: a new writer is expected without editing here.
    QStringList arquivos;
    for (const int numero : sequenciaDeArquivos(5))
        if (escritorRegistrado(numero))
            arquivos << layoutDoArquivo(numero).fileName;
    ASSERT_GE(arquivos.size(), 16);
    // A month of the sample has commitments, liquidations, payments and retentions.
    const char *const comLinhasEmMaio[] = {"Empenhos.txt", "Liquidacao.txt", "Pagamentos.txt", "ItemPagamento.txt",
                                           "Retencao.txt"};
    for (const char *mes : {"05", "01"}) {
        SCOPED_TRACE(mes);
        const QString destino = pasta.filePath(QStringLiteral("saida") + QLatin1String(mes));
        ASSERT_TRUE(QDir().mkpath(destino));
        const tcepe::testing::SaidaCli exportacao = tcepe::testing::executaCli(
            {QStringLiteral("--home"), home, QStringLiteral("export"), QStringLiteral("--month"), QLatin1String(mes),
             QStringLiteral("--entity"), QStringLiteral("1"), QStringLiteral("--folder"), destino + QLatin1Char('/'),
             QStringLiteral("--yes")});
        EXPECT_EQ(exportacao.codigo, 0) << exportacao.err.toStdString();

        const tcepe::testing::SaidaCli check = tcepe::testing::executaCli({QStringLiteral("check"), destino});
        EXPECT_EQ(check.codigo, 0) << check.out.toStdString();

        // The checker's own account of each file, for the names and the line counts.
        const CheckReport r = checkFolder(destino);
        const QString prefixo = QStringLiteral("001101%1%2").arg(QLatin1String(mes), QStringLiteral("2024"));
        QMap<QString, int> linhas;
        for (const FileSummary &s : r.files)
            linhas[s.fileName] = s.lines;
        for (const QString &arquivo : arquivos)
            EXPECT_TRUE(linhas.contains(prefixo + arquivo)) << arquivo.toStdString();
        if (qstrcmp(mes, "05") == 0) {
            for (const char *arquivo : comLinhasEmMaio)
                EXPECT_GT(linhas.value(prefixo + QLatin1String(arquivo)), 0) << arquivo;
        } else {
            EXPECT_GT(linhas.value(prefixo + QStringLiteral("Dotacao.txt")), 0) << "January writes the registers";
        }
        for (const Violation &v : r.violations)
            ADD_FAILURE() << v.file.toStdString() << ":" << v.line << " " << v.field.toStdString() << " "
                          << v.problem.toStdString();
    }
}

} // namespace
