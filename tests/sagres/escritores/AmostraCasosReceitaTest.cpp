// The sample's revenue and transfer cases reach the files as the accountant would see them:
// March of the city hall sends the deduction nature 95 (collected as negative amounts) with
// type "1", and March of the council receives the twelfth (type "5") and its partial reversal
// (a negative transfer, type "4").
#include "support/AmostraCompartilhada.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The lines of one file of an export of March by `tcepe-cli export`.
QStringList linhasDeMarco(const QString &home, const QString &pasta, int entidade, const QString &arquivo)
{
    const QString destino = pasta + QStringLiteral("/entidade%1/").arg(entidade);
    if (!QDir().exists(destino)) {
        EXPECT_TRUE(QDir().mkpath(destino));
        const tcepe::testing::SaidaCli s = tcepe::testing::executaCli(
            {QStringLiteral("--home"), home, QStringLiteral("export"), QStringLiteral("--month"), QStringLiteral("03"),
             QStringLiteral("--entity"), QString::number(entidade), QStringLiteral("--folder"), destino,
             QStringLiteral("--yes")});
        EXPECT_EQ(s.codigo, 0) << s.err.toStdString();
    }
    const QString unidade = entidade == 2 ? QStringLiteral("001102") : QStringLiteral("001101");
    QFile f(destino + unidade + QStringLiteral("032024") + arquivo);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    return QString::fromLatin1(f.readAll()).remove(QLatin1Char('\r')).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TEST(AmostraCasosReceita, DeductionNatureAndNegativeTransferReachTheirFiles)
{
    const QString home = tcepe::testing::amostraCompartilhada();
    ASSERT_FALSE(home.isEmpty());
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());

    // File 21: natureza at 7 (11), tipo at 18, valor at 19 (16). The two March restitutions
    // (487,30 and 125,00) make one line of 612,30, type "1" although collected negative.
    QStringList natureza95;
    for (const QString &l : linhasDeMarco(home, pasta.path(), 1, QStringLiteral("ReceitaOrcamentaria.txt")))
        if (l.mid(6, 2) == QLatin1String("95"))
            natureza95 << l;
    ASSERT_EQ(natureza95.size(), 1);
    EXPECT_EQ(natureza95[0].mid(6, 11), QStringLiteral("95211202000"));
    EXPECT_EQ(natureza95[0].mid(17, 1), QStringLiteral("1"));
    EXPECT_EQ(natureza95[0].mid(18, 16), QStringLiteral("0000000000612,30"));

    // File 40 of the council: beneficiary at 7 (6), granting unit at 13 (6), tipo at 19,
    // valor at 20 (16). Both come from the city hall (001101), which is not a council.
    QMap<QString, QString> porTipo;
    for (const QString &l : linhasDeMarco(home, pasta.path(), 2, QStringLiteral("TransferenciaRecebida.txt"))) {
        EXPECT_EQ(l.mid(6, 6), QStringLiteral("001102"));
        EXPECT_EQ(l.mid(12, 6), QStringLiteral("001101"));
        porTipo[l.mid(18, 1)] = l.mid(19, 16);
    }
    EXPECT_EQ(porTipo.keys(), (QStringList{QStringLiteral("4"), QStringLiteral("5")}));
    EXPECT_EQ(porTipo.value(QStringLiteral("4")), QStringLiteral("0000000001500,00"));
}

} // namespace
