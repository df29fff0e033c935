// The sample installation's whole year, written by `tcepe-cli export` one process per run: the
// city hall's months 01 to 12 and reference 13, the council's months 01 to 12. Every file of
// every run passes `tcepe-cli check`, the year's folders together refer to no key that no
// remittance sent, a second run of a month writes the same bytes, and a remittance with one
// sent key removed is caught at every line that refers to it.
#include "sagres/Checker.h"
#include "sagres/ExportacaoArquivos.h"

#include "support/AmostraCompartilhada.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <set>

namespace {

using namespace tcepe::sagres;
using tcepe::testing::SaidaCli;
using tcepe::testing::executaCli;

QByteArray conteudo(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

SaidaCli exporta(const QString &home, int entidade, const QString &mes, const QString &destino)
{
    EXPECT_TRUE(QDir().mkpath(destino));
    return executaCli({QStringLiteral("--home"), home, QStringLiteral("export"), QStringLiteral("--month"), mes,
                       QStringLiteral("--entity"), QString::number(entidade), QStringLiteral("--folder"),
                       destino + QLatin1Char('/'), QStringLiteral("--yes")});
}

// The violations, one a line, to read when the check fails.
std::string relato(const RemittancesReport &r)
{
    std::string s;
    auto linha = [&](const Violation &v) {
        s += v.file.toStdString() + ":" + std::to_string(v.line) + " " + v.field.toStdString() + " \""
             + v.value.toStdString() + "\": " + v.problem.toStdString() + "\n";
    };
    for (const CheckReport &p : r.folders)
        for (const Violation &v : p.violations)
            linha(v);
    for (const Violation &v : r.missing)
        linha(v);
    for (const Violation &v : r.references)
        linha(v);
    return s;
}

// A field of a record by its name in the file's layout.
QString campo(const FileLayout &l, const QByteArray &registro, const char *nome)
{
    for (const FieldLayout &f : l.fields)
        if (f.name == QString::fromUtf8(nome))
            return decodeWindows1252(registro.mid(f.position - 1, f.width)).trimmed();
    ADD_FAILURE() << "no field " << nome << " in " << l.fileName.toStdString();
    return {};
}

QList<QByteArray> registros(const QString &arquivo)
{
    QList<QByteArray> l = conteudo(arquivo).split('\n');
    for (QByteArray &r : l)
        if (r.endsWith('\r'))
            r.chop(1);
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

// The files of a file number in the year's folders, by month.
QStringList arquivosDoAno(const QStringList &pastas, int numero)
{
    QStringList l;
    for (const QString &p : pastas)
        for (const QString &n : QDir(p).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
            const RemittanceName rn = parseRemittanceName(n);
            if (rn.layout && rn.layout->number == numero)
                l << p + QLatin1Char('/') + n;
        }
    return l;
}

class AnoDaAmostra : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        home_ = new QString(tcepe::testing::amostraCompartilhada());
        pasta_ = new QTemporaryDir;
    }
    static void TearDownTestSuite()
    {
        delete pasta_;
        delete home_;
    }
    static QString *home_;
    static QTemporaryDir *pasta_;
};
QString *AnoDaAmostra::home_ = nullptr;
QTemporaryDir *AnoDaAmostra::pasta_ = nullptr;

TEST_F(AnoDaAmostra, EveryRunOfTheYearPassesTheCheckAndASecondRunWritesTheSameBytes)
{
    ASSERT_FALSE(home_->isEmpty());
    struct Entidade {
        int numero;
        int ultima; // the last reference: 13 only for the city hall
    };
    QStringList prefeitura, todas;
    for (const Entidade e : {Entidade{1, 13}, Entidade{2, 12}}) {
        for (int m = 1; m <= e.ultima; ++m) {
            const QString mes = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
            SCOPED_TRACE(QStringLiteral("entidade %1, referência %2").arg(e.numero).arg(mes).toStdString());
            const QString destino = pasta_->filePath(QStringLiteral("E%1/%2").arg(e.numero).arg(mes));
            const SaidaCli s = exporta(*home_, e.numero, mes, destino);
            ASSERT_EQ(s.codigo, 0) << (s.out + s.err).toStdString();
            // The status list printed by the run has a line for every file of the reference.
            const QString prefixo = QStringLiteral("00%1%2%3").arg(1100 + e.numero).arg(mes, QStringLiteral("2024"));
            for (const int numero : sequenciaDeArquivos(m))
                EXPECT_TRUE(s.out.contains(u'\n' + prefixo + layoutByNumber(numero)->fileName + QStringLiteral(" | ")))
                    << numero << "\n" << s.out.toStdString();
            todas << destino;
            if (e.numero == 1)
                prefeitura << destino;
        }
        // A second run of a month and of reference 13 writes the same bytes. Right after the
        // city hall's year: the suppliers already sent are kept in one table for every entity,
        // and the council's January starts it over.
        if (e.numero != 1)
            continue;
        for (const char *mes : {"03", "13"}) {
            SCOPED_TRACE(mes);
            const QString primeira = pasta_->filePath(QStringLiteral("E1/") + QLatin1String(mes));
            const QString segunda = pasta_->filePath(QStringLiteral("outra/") + QLatin1String(mes));
            const SaidaCli s = exporta(*home_, 1, QLatin1String(mes), segunda);
            ASSERT_EQ(s.codigo, 0) << (s.out + s.err).toStdString();
            const QStringList nomes = QDir(primeira).entryList(QDir::Files, QDir::Name);
            EXPECT_EQ(QDir(segunda).entryList(QDir::Files, QDir::Name), nomes);
            for (const QString &n : nomes)
                EXPECT_EQ(conteudo(segunda + QLatin1Char('/') + n), conteudo(primeira + QLatin1Char('/') + n))
                    << n.toStdString();
        }
    }

    // Each folder alone, then the year's folders together: the missing files and the keys.
    const SaidaCli check = executaCli(QStringList{QStringLiteral("check")} + todas);
    EXPECT_EQ(check.codigo, 0) << check.out.toStdString();
    const RemittancesReport r = checkRemittances(todas);
    EXPECT_TRUE(r.passed()) << relato(r);
    ASSERT_EQ(r.folders.size(), 25);
    for (const CheckReport &p : r.folders) {
        EXPECT_TRUE(p.missing.isEmpty()) << p.folder.toStdString();
        EXPECT_EQ(p.files.size(), p.folder.endsWith(QStringLiteral("/13")) ? 6 : 44) << p.folder.toStdString();
    }
    // The year's files have keys to compare: allocations, commitments and their movements.
    for (const int numero : {2, 5, 7, 14, 17, 18, 19, 32}) {
        qsizetype linhas = 0;
        for (const QString &a : arquivosDoAno(prefeitura, numero))
            linhas += registros(a).size();
        EXPECT_GT(linhas, 0) << "file " << numero;
    }

    // One sent key removed from a copy of the city hall's year: every line that refers to it,
    // and nothing else, is reported.
    struct Referente {
        int arquivo;
        std::vector<const char *> campos;
    };
    struct Caso {
        const char *chave;
        int enviadoEm;
        std::vector<const char *> campos;
        std::vector<Referente> referentes;
    };
    const std::vector<const char *> empenho{"budget unit", "commitment number"};
    const Caso casos[] = {
        {"empenho",
         14,
         empenho,
         {{15, {"budget unit", "number of the annulled or reinforced commitment"}},
          {16, {"budget unit", "number of the annulled or reinforced commitment"}},
          {17, empenho},
          {18, empenho},
          {19, empenho},
          {20, empenho},
          {33, empenho},
          {34, empenho}}},
        {"fornecedor", 32, {"CPF/CNPJ"}, {{14, {"creditor's CPF or CNPJ"}}}},
        {"conta bancária", 7, {"account number"}, {{19, {"bank account"}}, {27, {"conta bancária"}}}},
        {"unidade orçamentária", 2, {"budget unit"}, {{5, {"budget unit"}}}},
        {"ação", 4, {"action"}, {{5, {"action"}}}},
        {"programa", 3, {"program"}, {{5, {"program"}}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.chave);
        QTemporaryDir copia;
        QStringList pastas;
        for (const QString &p : std::as_const(prefeitura)) {
            const QString destino = copia.filePath(QFileInfo(p).fileName());
            ASSERT_TRUE(QDir().mkpath(destino));
            for (const QString &n : QDir(p).entryList(QDir::Files))
                ASSERT_TRUE(QFile::copy(p + QLatin1Char('/') + n, destino + QLatin1Char('/') + n));
            pastas << destino;
        }
        auto chaveDe = [](const FileLayout &l, const QByteArray &reg, const std::vector<const char *> &campos) {
            QStringList partes;
            for (const char *nome : campos)
                partes << campo(l, reg, nome);
            return partes.join(u'|');
        };
        // Where each key is sent, and the lines that refer to it.
        std::map<QString, std::vector<std::pair<QString, int>>> enviadas; // key -> (file, line)
        std::map<QString, std::set<std::pair<QString, int>>> referidas;
        for (const QString &a : arquivosDoAno(pastas, c.enviadoEm)) {
            const QList<QByteArray> rs = registros(a);
            for (int i = 0; i < rs.size(); ++i)
                enviadas[chaveDe(*layoutByNumber(c.enviadoEm), rs[i], c.campos)].push_back({a, i});
        }
        for (const Referente &ref : c.referentes)
            for (const QString &a : arquivosDoAno(pastas, ref.arquivo)) {
                const QList<QByteArray> rs = registros(a);
                for (int i = 0; i < rs.size(); ++i)
                    referidas[chaveDe(*layoutByNumber(ref.arquivo), rs[i], ref.campos)].insert(
                        {QFileInfo(a).fileName(), i + 1});
            }
        // A key sent once and referred to.
        QString escolhida;
        for (const auto &[chave, onde] : enviadas)
            if (onde.size() == 1 && referidas.count(chave)) {
                escolhida = chave;
                break;
            }
        ASSERT_FALSE(escolhida.isEmpty()) << "no key of this kind sent once and referred to in the sample";
        const auto [arquivo, linha] = enviadas[escolhida].front();
        QList<QByteArray> rs = registros(arquivo);
        rs.removeAt(linha);
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QByteArray &reg : std::as_const(rs))
            f.write(reg + "\r\n");
        f.close();

        const RemittancesReport removida = checkRemittances(pastas);
        std::set<std::pair<QString, int>> achadas;
        for (const Violation &v : removida.references) {
            achadas.insert({v.file, v.line});
            EXPECT_TRUE(v.problem.contains(QString::fromUtf8(c.chave))) << v.problem.toStdString();
        }
        EXPECT_EQ(achadas, referidas[escolhida]) << escolhida.toStdString() << "\n" << relato(removida);
        EXPECT_TRUE(removida.missing.isEmpty());
    }
}

} // namespace
