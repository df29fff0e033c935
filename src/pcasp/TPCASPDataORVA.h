// The engine's data access on the session: the reference database TCE_PCASP.FDB opened for each
// query and closed after it (as the session's `comConexaoPCASP` does), the host database on the
// session's connection. Every query runs with its values bound.
#pragma once

#include "pcasp/IPCASP.h"

#include <functional>
#include <memory>

namespace tcepe {
class Tdm;
}

namespace tcepe::pcasp {

class TPCASPDataORVA : public IPCASPDataAccess {
public:
    // Runs its argument on a connection to the reference database opened for that use.
    using ComConexaoPCASP = std::function<void(const std::function<void(db::Connection &)> &)>;

    explicit TPCASPDataORVA(Tdm &dm);
    TPCASPDataORVA(ComConexaoPCASP comConexaoPCASP, db::Connection &sistema);

    db::Rows ConsultaPCASP(const QString &sql, const db::Params &params) override;
    db::Rows ConsultaSistema(const QString &sql, const db::Params &params) override;

private:
    ComConexaoPCASP comConexaoPCASP_;
    db::Connection &sistema_;
};

// The session's engine: the client's state and year (CADCLI.EST, CADCLI.MEXER) over the
// session's data access. A state none of the 27 is told once through `avisoEstado`; without
// one, as a warning through the session's Prompter.
std::shared_ptr<IPCASP> criaPCASP(Tdm &dm, const std::function<void(const QString &estado)> &avisoEstado = {});

} // namespace tcepe::pcasp
