// A supplier moved to a later reference by the adjustment is written again by the supplier file
// of that reference: January's run records JOSE DA SILVA under 01.2024, so February's file leaves
// him out; moved to 02.2024 (filtered list, "Alterar Todas", saved), February's file sends him.
#include "utilities/AjusteEnvio.h"

#include "sagres/escritores/FixtureEscritores.h"

#include "core/ModeloTabela.h"

using namespace tcepe::testing;

namespace {

class FornecedorReenviado : public FixtureEscritores {
protected:
    FornecedorReenviado()
        : FixtureEscritores({QStringLiteral("planejamento.sql"), QStringLiteral("despesa.sql"), QStringLiteral("remessa.sql"),
                             QStringLiteral("fornecedores.sql")})
    {
    }
    // The supplier file of a month as a run writes it, its store committed.
    QList<QByteArray> fornecedores(int mes)
    {
        const tcepe::sagres::EstadoExecucao e = estadoDoMes(mes);
        tcepe::db::Transaction leitura(db.connection(), tcepe::db::TransactionOptions::snapshotReadOnly());
        tcepe::sagres::ContextoEscrita contexto(leitura, progresso, *log, status);
        contexto.tabelas = tabelas.get();
        contexto.pastaTrabalho = saida.path();
        contexto.conexao = &db.connection();
        const std::unique_ptr<tcepe::sagres::Escritor> escritor = (*tcepe::sagres::escritorRegistrado(32))(e);
        tcepe::sagres::escreveArquivo(e, contexto, *escritor);
        contexto.confirmaGravacoes();
        leitura.commit();
        Resultado r;
        QFile f(e.caminhoFinal(e.PREFIXO + escritor->layout().fileName));
        if (f.open(QIODevice::ReadOnly))
            r.conteudo = f.readAll();
        return r.linhas();
    }
    static bool temJose(const QList<QByteArray> &linhas)
    {
        for (const QByteArray &l : linhas)
            if (l.contains("00012345678909JOSE DA SILVA"))
                return true;
        return false;
    }
};

TEST_F(FornecedorReenviado, MovedToALaterReferenceIsSentAgain)
{
    EXPECT_TRUE(temJose(fornecedores(1)));
    log->iniciar();

    tcepe::ModeloTabela modelo;
    const tcepe::utilities::ConsultaLista c =
        tcepe::utilities::consultaFornecedoresFiltrados(QStringLiteral("JOSE DA SILVA"), QString());
    modelo.abrir(db.connection(), c.sql, c.params);
    tcepe::utilities::preparaFornecedores(modelo);
    ASSERT_EQ(modelo.rowCount(), 1);
    tcepe::utilities::alteraTodas(modelo, QStringLiteral("REF"), QStringLiteral("02.2024"));
    ASSERT_EQ(modelo.aplicar(db.connection(), [](const QString &m) { ADD_FAILURE() << m.toStdString(); }), 0);

    const QList<QByteArray> fevereiro = fornecedores(2);
    EXPECT_TRUE(temJose(fevereiro));
    EXPECT_EQ(fevereiro.size(), 5); // the four new suppliers of February and him
    EXPECT_EQ(db.connection().scalar(QStringLiteral("SELECT REF FROM SAGRES_FORNECEDOR WHERE CPFCNPJ = '12345678909'")).toString(),
              QStringLiteral("02.2024"));
}

} // namespace
