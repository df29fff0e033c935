// Table III, "TABELA 3 - PROCESSO LICITATÓRIO": the bidding processes the user types, kept in the
// data folder's "TCEPELICITPROCESSO.XML" (a client-dataset data packet), and their printout.
#pragma once

#include "TabelasRegionais.h"

#include "core/DataPacket.h"

#include <QString>

#include <vector>

namespace tcepe::reports {

inline const QString kArquivoProcessos = QStringLiteral("TCEPELICITPROCESSO.XML");

struct ProcessoLicitatorio {
    QString processo, modalidade, participantes, vencedora;
    Decimal inicial, aditivos;
};

// The empty file's fields: PROCESSO, MODALIDADE (text 256), PARTICIPANTES, VENCEDORA (memos),
// INICIAL, ADITIVOS (amounts).
DataPacket pacoteProcessosVazio();
// The processes of the file, ordered by PROCESSO; a missing file is created empty first.
// Throws DataPacketError.
std::vector<ProcessoLicitatorio> carregaProcessos(const QString &arquivo);
// Writes the whole list (ArquivoSeguro). Throws DataPacketError.
void gravaProcessos(const QString &arquivo, const std::vector<ProcessoLicitatorio> &processos);

Tabela tabelaTabelaIII(const std::vector<ProcessoLicitatorio> &processos);
Report relatorioTabelaIII(const std::vector<ProcessoLicitatorio> &processos, const Moldura &moldura);

} // namespace tcepe::reports
