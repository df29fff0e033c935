/*
 * Adapts the session to IPCASPDataAccess. Reference queries run inside the session's
 * comConexaoPCASP callback, and host queries run on the session's connection, which is held by
 * reference. criaPCASP builds the engine from the client's state and exercise.
 */
#include "pcasp/TPCASPDataORVA.h"

#include "core/Session.h"
#include "pcasp/TPCASP.h"

namespace tcepe::pcasp {

// Captures dm by reference, so the session must outlive this object.
TPCASPDataORVA::TPCASPDataORVA(Tdm &dm)
    : TPCASPDataORVA([&dm](const std::function<void(db::Connection &)> &work) { dm.comConexaoPCASP(work); },
                     dm.Conexao())
{
}

TPCASPDataORVA::TPCASPDataORVA(ComConexaoPCASP comConexaoPCASP, db::Connection &sistema)
    : comConexaoPCASP_(std::move(comConexaoPCASP)), sistema_(sistema)
{
}

db::Rows TPCASPDataORVA::ConsultaPCASP(const QString &sql, const db::Params &params)
{
    db::Rows linhas;
    // If the callback never runs the work, the result is an empty set of rows.
    comConexaoPCASP_([&](db::Connection &c) { linhas = c.query(sql, params); });
    return linhas;
}

db::Rows TPCASPDataORVA::ConsultaSistema(const QString &sql, const db::Params &params)
{
    return sistema_.query(sql, params);
}

std::shared_ptr<IPCASP> criaPCASP(Tdm &dm, const std::function<void(const QString &)> &avisoEstado)
{
    // A client row without EST gives an empty state, which counts as unknown.
    const QString estado = dm.cliente().has(QStringLiteral("EST")) ? db::textoAparado(dm.cliente()["EST"]) : QString();
    const auto avisaNaSessao = [&dm](const QString &e) {
        dm.prompter().warning(QStringLiteral("TCE-PE"), mensagemEstadoDesconhecido(e));
    };
    // The caller's callback takes precedence. Without one, the warning goes through the session's
    // Prompter.
    return std::make_shared<TPCASP>(estado, dm.exercicio(), std::make_shared<TPCASPDataORVA>(dm),
                                    avisoEstado ? avisoEstado : std::function<void(const QString &)>(avisaNaSessao));
}

} // namespace tcepe::pcasp
