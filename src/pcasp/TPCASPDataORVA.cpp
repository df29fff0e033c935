#include "pcasp/TPCASPDataORVA.h"

#include "core/Session.h"
#include "pcasp/TPCASP.h"

namespace tcepe::pcasp {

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
    comConexaoPCASP_([&](db::Connection &c) { linhas = c.query(sql, params); });
    return linhas;
}

db::Rows TPCASPDataORVA::ConsultaSistema(const QString &sql, const db::Params &params)
{
    return sistema_.query(sql, params);
}

std::shared_ptr<IPCASP> criaPCASP(Tdm &dm, const std::function<void(const QString &)> &avisoEstado)
{
    return std::make_shared<TPCASP>(db::textoAparado(dm.cliente()["EST"]), dm.exercicio(),
                                    std::make_shared<TPCASPDataORVA>(dm), avisoEstado);
}

} // namespace tcepe::pcasp
