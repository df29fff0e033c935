// The writers' fixture: a throwaway database with the host schema and the hand-built rows of
// tests/fixtures, the court's lists, a log and a status list, and one writer run at a time for a
// month of 2024, entity 1 (court unit 1101).
#pragma once

#include "sagres/Escritor.h"
#include "sagres/ExportacaoArquivos.h"
#include "sagres/ExportacaoEstado.h"
#include "sagres/TabelasTCE.h"

#include "core/DataPacket.h"
#include "demo/Listas.h"
#include "support/TempDatabase.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

// Readable texts in failure messages.
[[maybe_unused]] static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
[[maybe_unused]] static void PrintTo(const QByteArray &b, std::ostream *os)
{
    *os << '"' << b.toStdString() << '"';
}

namespace tcepe::testing {

// The text of a file of tests/fixtures.
inline QString textoDaFixture(const QString &nome)
{
    QFile f(QStringLiteral(TCEPE_TESTS_DIR "/fixtures/") + nome);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("fixture not found: " + nome.toStdString());
    return QString::fromUtf8(f.readAll());
}

// The court's lists of the fixture: the sample's, with a small sub-element list in which
// element 52 has no "999" row.
inline void gravaListasDaFixture(const QString &pasta)
{
    demo::gravarListas(pasta, {});
    DataPacket sub = DataPacket::textColumns({QStringLiteral("ELEMENTO"), QStringLiteral("SUB"), QStringLiteral("DESCRICAO")});
    const char *const linhas[][3] = {{"30", "001", "COMBUSTIVEIS"}, {"30", "999", "OUTROS"}, {"39", "999", "OUTROS"},
                                     {"11", "001", "VENCIMENTOS"},  {"11", "999", "OUTROS"}, {"52", "033", "EQUIPAMENTOS"}};
    for (const auto &l : linhas)
        sub.append({QLatin1String(l[0]), QLatin1String(l[1]), QLatin1String(l[2])});
    sub.save(pasta + QStringLiteral("/VUZUD_SUBELEMDESP_2015.XML"));
}


// How a test writes one file. By default as a writer's own test needs: the snapshot on the
// fixture's connection and no stores in the host. With `gravaNoBanco` the writer may store its
// rows (SAGRES_FORNECEDOR, VUZUD_SALDO_CC) within `esperaBloqueio`, committed afterwards as the
// run does once every file is written, unless `confirma` is false.
struct ComoEscrever {
    db::Connection *conexao = nullptr;
    bool gravaNoBanco = false;
    int esperaBloqueio = db::kDefaultLockTimeout;
    bool confirma = true;
};

// One written file: its final status, its bytes and whether the run would count it as
// exported data (ARQUIVOEXPORTAR).
struct Resultado {
    QString status;
    QByteArray conteudo;
    bool exportouAlgo = false;
    QList<QByteArray> linhas() const
    {
        QList<QByteArray> l = conteudo.split('\n');
        if (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        for (QByteArray &x : l)
            if (x.endsWith('\r'))
                x.chop(1);
        return l;
    }
};

// A text field of an expected line: the text, then blanks to the width.
inline QByteArray t(const char *texto, int largura)
{
    return QByteArray(texto).leftJustified(largura, ' ');
}

// One expected line of one file of a run: files by number.
struct Linha {
    int arquivo;
    int linha;
    QByteArray esperada;
};

inline void comparaLinhas(std::map<int, Resultado> &arquivos, const std::vector<Linha> &casos)
{
    for (const Linha &c : casos) {
        SCOPED_TRACE(QStringLiteral("file %1 line %2").arg(c.arquivo).arg(c.linha).toStdString());
        const QList<QByteArray> linhas = arquivos[c.arquivo].linhas();
        ASSERT_GT(linhas.size(), c.linha);
        EXPECT_EQ(linhas[c.linha], c.esperada);
    }
}

// Every line of one file, each of the record's length and ended by CR LF.
inline void comparaLinhas(const Resultado &r, const std::vector<QByteArray> &esperadas, int comprimento)
{
    const QList<QByteArray> linhas = r.linhas();
    ASSERT_EQ(linhas.size(), qsizetype(esperadas.size())) << r.conteudo.toStdString();
    for (size_t i = 0; i < esperadas.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(linhas[qsizetype(i)], esperadas[i]);
        EXPECT_EQ(linhas[qsizetype(i)].size(), comprimento);
    }
    EXPECT_EQ(r.conteudo.count("\r\n"), qsizetype(esperadas.size()));
}

struct ErroEsperado {
    int seq;
    QString tipo, erro, id;
};

class FixtureEscritores : public ::testing::Test {
protected:
    explicit FixtureEscritores(QStringList scripts) : scripts_(std::move(scripts)) {}

    void SetUp() override
    {
        ASSERT_TRUE(saida.isValid());
        db.runFile(QStringLiteral("host/schema.sql"));
        for (const QString &s : scripts_)
            db.run(textoDaFixture(s));
        gravaListasDaFixture(listas.path());
        tabelas = std::make_unique<sagres::TabelasTCE>(listas.path() + QLatin1Char('/'));
        ASSERT_TRUE(tabelas->carrega(sagres::ListaTCE::ElementoDespesa));
        log = std::make_unique<sagres::LogErros>(saida.filePath(QStringLiteral("LOG_ERROS.XML")));
        log->iniciar();
        status.limpar(saida.path() + QLatin1Char('/'));
    }

    sagres::EstadoExecucao estadoDoMes(int referencia)
    {
        sagres::EstadoExecucao e;
        e.ANO = QStringLiteral("2024");
        e.ano = 2024;
        e.periodo = sagres::periodoDaReferencia(referencia, 2024);
        e.chINICIAL = e.periodo.chINICIAL;
        e.pasta = saida.path() + QLatin1Char('/');
        e.PREFIXO = sagres::prefixoDosArquivos(QStringLiteral("1101"), referencia, e.ANO);
        e.empresa = 1;
        e.unidade = QStringLiteral("1101");
        e.codigoUnidade = 1101;
        e.filtro.empresas = {1};
        return e;
    }

    Resultado escreve(int numero, const sagres::EstadoExecucao &e, const ComoEscrever &como = {})
    {
        const sagres::FabricaEscritor *fabrica = sagres::escritorRegistrado(numero);
        if (!fabrica) {
            ADD_FAILURE() << "no writer registered for file " << numero;
            return {};
        }
        db::Connection &conexao = como.conexao ? *como.conexao : db.connection();
        db::Transaction leitura(conexao, db::TransactionOptions::snapshotReadOnly());
        sagres::ContextoEscrita contexto(leitura, progresso, *log, status);
        contexto.tabelas = tabelas.get();
        contexto.pastaTrabalho = saida.path();
        contexto.basePCASP = basePCASP;
        if (como.gravaNoBanco) {
            contexto.conexao = &conexao;
            contexto.esperaBloqueio = como.esperaBloqueio;
        }
        const std::unique_ptr<sagres::Escritor> escritor = (*fabrica)(e);
        Resultado r;
        r.status = sagres::escreveArquivo(e, contexto, *escritor);
        r.exportouAlgo = contexto.ARQUIVOEXPORTAR;
        if (como.confirma)
            contexto.confirmaGravacoes();
        QFile f(e.caminhoFinal(e.PREFIXO + escritor->layout().fileName));
        if (f.open(QIODevice::ReadOnly))
            r.conteudo = f.readAll();
        return r;
    }

    std::vector<ErroEsperado> errosDoLog() const
    {
        std::vector<ErroEsperado> r;
        for (int i = 0; i < log->quantidade(); ++i) {
            const auto &e = log->erro(i);
            r.push_back({e.seq, e.tipo, e.erro, e.id});
        }
        return r;
    }

    void comparaErros(const std::vector<ErroEsperado> &esperados) const
    {
        const std::vector<ErroEsperado> achados = errosDoLog();
        ASSERT_EQ(achados.size(), esperados.size());
        for (size_t i = 0; i < esperados.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(achados[i].seq, esperados[i].seq);
            EXPECT_EQ(achados[i].tipo, esperados[i].tipo);
            EXPECT_EQ(achados[i].erro, esperados[i].erro);
            EXPECT_EQ(achados[i].id, esperados[i].id);
        }
    }

    QStringList scripts_;
    QTemporaryDir saida, listas;
    TempDatabase db;
    SemProgresso progresso;
    std::unique_ptr<sagres::TabelasTCE> tabelas;
    std::unique_ptr<sagres::LogErros> log;
    sagres::ListaStatus status;
    // The PCASP reference database the writers are given (file 46's layouts); none by default.
    QString basePCASP;
};

} // namespace tcepe::testing
