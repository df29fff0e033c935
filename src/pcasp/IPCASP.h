// The PCASP engine's interfaces: `IPCASP` (the state- and year-dependent rules of the public
// chart of accounts and the current-account layouts) and `IPCASPDataAccess` (its only way to a
// database). Results are plain values; "nothing found" is an empty text, "no layout" an empty
// optional, never a text a caller could splice into SQL by mistake.
#pragma once

#include "core/db/Database.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace tcepe::pcasp {

// Expenditure rules of one nature; empty texts when the reference has no row.
struct TPCASPDespesaResult {
    QString FiltroCredito;
    QString FiltroDebito;
    QString ContaCredito;
    QString ContaDebito;
};

// Revenue rules of one nature; empty texts when the reference has no row.
struct TPCASPReceitaResult {
    QString ContaPatrimV;
    QString FiltroPatrimV;
    QString ContaPatrimC;
    QString FiltroPatrimC;
};

// Mode "A" answers the column names; the other modes answer one SQL text.
using ContaCorrenteResult = std::variant<QStringList, QString>;

// Every query the engine runs goes through here, with its values as bound parameters.
class IPCASPDataAccess {
public:
    virtual ~IPCASPDataAccess() = default;
    // A SELECT on the PCASP reference database TCE_PCASP.FDB.
    virtual db::Rows ConsultaPCASP(const QString &sql, const db::Params &params) = 0;
    // A SELECT on the host database.
    virtual db::Rows ConsultaSistema(const QString &sql, const db::Params &params) = 0;
};

class IPCASP {
public:
    virtual ~IPCASP() = default;

    virtual TPCASPDespesaResult RegrasDespesa(const QString &catec) = 0;
    virtual TPCASPReceitaResult RegrasReceita(const QString &codre) = 0;
    // Looked up once, then remembered.
    virtual bool UtilizaPcasp() = 0;
    virtual bool UtilizaPcaspEstendido() = 0;
    virtual bool UtilizaPlanoPadrao() const = 0;
    virtual QString UFReceita() const = 0;
    virtual QString UFDespesa() const = 0;
    virtual QString UFPlano() const = 0;
    virtual int QuantidadeNiveis() const = 0;
    virtual int TamanhoSubdesdobro(const QString &uf) const = 0;
    // Empty when the account has no counterpart.
    virtual QString ContaContrapartida(const QString &conta) = 0;
    // Empty optional: the applicable layout has nothing for this kind and mode. Never reads a
    // database.
    virtual std::optional<ContaCorrenteResult> ContaCorrente(int tipo, const QString &modo) const = 0;
    // The contents of a named auxiliary file; empty optional when there is none.
    virtual std::optional<QByteArray> ArquivoAuxiliar(const QString &nome) = 0;
};

} // namespace tcepe::pcasp
