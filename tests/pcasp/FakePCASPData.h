// A data access with the reference tables in memory: it answers the engine's own queries (and
// fails the test on any other), filtering its rows by the bound values, and counts every call.
// Rows of GRUPO come back in the order they were added, so a test can hand them over unsorted.
#pragma once

#include "pcasp/Consultas.h"
#include "pcasp/IPCASP.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tcepe::testing {

// Each override counts its call and records the SQL with its parameters before matching the text
// exactly against the engine's query constants, so a test can check both how often each database
// was queried and with what bound values.
class FakePCASPData : public pcasp::IPCASPDataAccess {
public:
    struct Estado {
        QString receita, despesa, plano, exercInicial;
    };
    struct Regra {
        QString chave, uf, ano, filtroDebito, filtroCredito, contaVariacao, contaCompeten;
    };
    struct Grupo {
        int grupo;
        QString conta, dc, ano, uf;
    };

    // A nullopt makes ConsultaSistema return no rows at all; a value yields one row whose PCASP
    // column holds it.
    std::optional<QString> pcaspCliente = QStringLiteral("S");
    // Keyed by the state bound as the first parameter; a state missing here gives no row for
    // either state query.
    std::map<QString, Estado> estados;
    // Regra serves both tables: for receita, filtroDebito and filtroCredito come back as
    // FILTRO_VARIACAO and FILTRO_COMPETEN.
    std::vector<Regra> despesa, receita;
    // Matched only on year and state, with no sorting, so a test's unsorted rows reach the engine
    // as given.
    std::vector<Grupo> grupos;
    std::map<QString, QByteArray> arquivos;

    int consultasPCASP = 0;
    int consultasSistema = 0;
    // One entry per call to either query, in call order.
    std::vector<std::pair<QString, db::Params>> chamadas;

    db::Rows ConsultaSistema(const QString &sql, const db::Params &params) override
    {
        ++consultasSistema;
        chamadas.emplace_back(sql, params);
        // Any other system query fails the test but still returns an empty result, so the engine
        // under test keeps running.
        if (sql != pcasp::consultas::kPcaspCliente) {
            ADD_FAILURE() << "consulta inesperada ao sistema: " << sql.toStdString();
            return {};
        }
        if (!pcaspCliente)
            return {};
        return {linha({"PCASP"}, {*pcaspCliente})};
    }

    db::Rows ConsultaPCASP(const QString &sql, const db::Params &params) override
    {
        ++consultasPCASP;
        chamadas.emplace_back(sql, params);
        namespace c = pcasp::consultas;
        db::Rows r;
        // Parameters are compared by position and as strings, so a year bound as a number still
        // matches the text "2024".
        const auto p = [&](size_t i) { return params.at(i).toString(); };
        if (sql == c::kEstadoRegras || sql == c::kEstadoExercicioInicial) {
            const auto e = estados.find(p(0));
            if (e == estados.end())
                return r;
            if (sql == c::kEstadoRegras)
                r.push_back(linha({"UTILIZA_RECEITA_PADRAO", "UTILIZA_DESPESA_PADRAO", "UTILIZA_PLANO_PADRAO"},
                                  {e->second.receita, e->second.despesa, e->second.plano}));
            else
                r.push_back(linha({"EXERC_INICIAL"}, {e->second.exercInicial}));
        } else if (sql == c::kRegrasDespesa || sql == c::kRegrasReceita) {
            const bool ehDespesa = sql == c::kRegrasDespesa;
            // Key, state and year must all match; every matching rule is returned, not just the
            // first.
            for (const Regra &g : ehDespesa ? despesa : receita)
                if (g.chave == p(0) && g.uf == p(1) && g.ano == p(2))
                    r.push_back(ehDespesa ? linha({"EMPENHO_DEBITO", "EMPENHO_CREDITO", "CONTA_VARIACAO", "CONTA_COMPETEN"},
                                                  {g.filtroDebito, g.filtroCredito, g.contaVariacao, g.contaCompeten})
                                          : linha({"FILTRO_VARIACAO", "FILTRO_COMPETEN", "CONTA_VARIACAO", "CONTA_COMPETEN"},
                                                  {g.filtroDebito, g.filtroCredito, g.contaVariacao, g.contaCompeten}));
        } else if (sql == c::kContrapartida) {
            for (const Grupo &g : grupos)
                if (g.ano == p(0) && g.uf == p(1))
                    r.push_back(linha({"GRUPO", "CONTA", "D_C"}, {g.grupo, g.conta, g.dc}));
        } else if (sql == c::kArquivoAuxiliar) {
            const auto a = arquivos.find(p(0));
            if (a != arquivos.end())
                r.push_back(linha({"CODIGO", "DADOS"}, {1, QString::fromLatin1(a->second)}));
        } else {
            ADD_FAILURE() << "consulta inesperada à base PCASP: " << sql.toStdString();
        }
        return r;
    }

    static db::Row linha(const QStringList &colunas, std::vector<db::Value> valores)
    {
        return db::Row(std::make_shared<const db::Columns>(colunas), std::move(valores));
    }
};

} // namespace tcepe::testing
