// The engine's queries: constant texts, every value a bound parameter (state, key, year, name).
#pragma once

#include <QString>

namespace tcepe::pcasp::consultas {

// Host database.
inline const QString kPcaspCliente = QStringLiteral("SELECT PCASP FROM CADCLI");

// Reference database. UF and ANO are text columns there.
inline const QString kEstadoRegras = QStringLiteral(
    "SELECT UTILIZA_RECEITA_PADRAO, UTILIZA_DESPESA_PADRAO, UTILIZA_PLANO_PADRAO FROM ESTADOS_PCASP WHERE UF = ?");
inline const QString kEstadoExercicioInicial = QStringLiteral("SELECT EXERC_INICIAL FROM ESTADOS_PCASP WHERE UF = ?");
inline const QString kRegrasDespesa = QStringLiteral(
    "SELECT EMPENHO_DEBITO, EMPENHO_CREDITO, CONTA_VARIACAO, CONTA_COMPETEN FROM TABCATEC "
    "WHERE CATEC = ? AND UF = ? AND ANO = ?");
inline const QString kRegrasReceita = QStringLiteral(
    "SELECT FILTRO_VARIACAO, FILTRO_COMPETEN, CONTA_VARIACAO, CONTA_COMPETEN FROM TABRECEITA "
    "WHERE CODRE = ? AND UF = ? AND ANO = ?");
// The year-end event whose groups pair a debit account with its counterpart. The engine orders
// the rows itself (see ContaContrapartida); the ORDER BY only saves it work.
inline const QString kContrapartida = QStringLiteral(
    "SELECT GRUPO, CONTA, D_C FROM GRUPO WHERE EVENTO = '8.13-22' AND CONTA LIKE '2%' AND ANO = ? AND UF = ? "
    "ORDER BY GRUPO, D_C DESC, CONTA");
inline const QString kArquivoAuxiliar = QStringLiteral("SELECT CODIGO, DADOS FROM ARQ_AUX WHERE NOMEARQ = ?");

} // namespace tcepe::pcasp::consultas
