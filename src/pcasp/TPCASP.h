// The PCASP engine `TPCASP`: the state choices of the client's state and exercise (revenue,
// expenditure and chart of accounts, fixed at construction from two reads), the rule look-ups
// through `IPCASPDataAccess`, and the current-account layouts (data, no database).
#pragma once

#include "pcasp/Estados.h"
#include "pcasp/IPCASP.h"

#include <functional>
#include <memory>

namespace tcepe::pcasp {

// What the session shows, once, when the client's state is none of the 27.
QString mensagemEstadoDesconhecido(const QString &estado);

class TPCASP : public IPCASP {
public:
    // Reads CADCLI.PCASP and the state's ESTADOS_PCASP row, nothing else. When `estado` is none
    // of the 27, the national values stand in for the state's constants and `avisoEstado` is
    // called once, here, with the state as given.
    TPCASP(const QString &estado, const QString &exercicio, std::shared_ptr<IPCASPDataAccess> dataAccess,
           const std::function<void(const QString &estado)> &avisoEstado = {});

    TPCASPDespesaResult RegrasDespesa(const QString &catec) override;
    TPCASPReceitaResult RegrasReceita(const QString &codre) override;
    bool UtilizaPcasp() override;
    bool UtilizaPcaspEstendido() override;
    bool UtilizaPlanoPadrao() const override { return FUtilizaPlanoPadrao; }
    QString UFReceita() const override { return F_UF_RECEITA; }
    QString UFDespesa() const override { return F_UF_DESPESA; }
    QString UFPlano() const override { return F_UF_PLANO; }
    int QuantidadeNiveis() const override;
    int TamanhoSubdesdobro(const QString &uf) const override;
    QString ContaContrapartida(const QString &conta) override;
    std::optional<ContaCorrenteResult> ContaCorrente(int tipo, const QString &modo) const override;
    std::optional<QByteArray> ArquivoAuxiliar(const QString &nome) override;

    // The client's state is none of the 27 (blank or unknown): national values are in use.
    bool EstadoDesconhecido() const { return !FUF.has_value(); }

private:
    std::shared_ptr<IPCASPDataAccess> FDataAccess;
    bool FPCASPAtivo = false;
    QString FExercicio;
    QString FEstado;
    std::optional<TPCASPUF> FUF;
    bool FUtilizaPcasp = false;
    bool FUtilizaPlanoPadrao = false;
    bool FCunsultaUtilizaPcasp = true;
    QString F_UF_RECEITA;
    QString F_UF_DESPESA;
    QString F_UF_PLANO;
};

} // namespace tcepe::pcasp
