// The export error report ("Imprimir Erros"): the problems of the last SAGRES run, grouped by
// TIPO and by ID, each ERRO with its whole SOLUCAO, under a header taken from the client record
// CADCLI and the chosen reference. The desktop previews it; tcepe-cli renders it as "erros".
#pragma once

#include "reports/engine/Report.h"
#include "reports/engine/Tabela.h"
#include "sagres/LogErros.h"

#include "core/db/Database.h"

#include <QString>

#include <memory>
#include <vector>

class QPrintPreviewDialog;
class QWidget;

namespace tcepe::reports {

// What the page header shows besides the title and the page mark.
struct CabecalhoErros {
    QString exercicio;  // CADCLI.MEXER
    QString cliente;    // CADCLI.CLNT1
    QString endereco;   // CADCLI.ENDERE
    QString cgc;        // CADCLI.CGC, as the host keeps it
    QString referencia; // as the month box shows it: "02 - Fevereiro", "13 - Final Anual"
};

// The header from the client record (Tdm::cliente()) and the month box's text.
CabecalhoErros cabecalhoErros(const db::Row &cadcli, const QString &referencia);

// The month box's text of a reference: "01 - Janeiro" ... "12 - Dezembro", "13 - Final Anual";
// empty for anything else.
QString textoReferencia(int mes);

using ErroExportacao = sagres::LogErros::Erro;

// The records of the log, in the log's order.
std::vector<ErroExportacao> errosDoLog(const sagres::LogErros &log);
// The records of a LOG_ERROS.XML data packet, in file order. Throws DataPacketError when the
// file can't be read, is not a data packet or lacks a field of the error record.
std::vector<ErroExportacao> lerLogErros(const QString &arquivo);

// The report's rows in print order: TIPO groups in the order of their first record, and inside
// each the ID groups in the order of their first record. TIPO and ID compare as the log merges
// them (without case and trailing blanks); the order within a group is the log's.
std::vector<ErroExportacao> ordenarErros(std::vector<ErroExportacao> erros);

// The computed table: one row per record in print order (SEQ, STATUS, TIPO, ID, ERRO, SOLUCAO),
// its group the TIPO, the header as the lines above it.
Tabela tabelaErros(const CabecalhoErros &cabecalho, const std::vector<ErroExportacao> &erros);

// The report (A4 portrait, millimetres) of the computed table. An empty log gives the header on
// a blank page.
Report relatorioErros(const CabecalhoErros &cabecalho, const Tabela &tabela);
Report relatorioErros(const CabecalhoErros &cabecalho, const std::vector<ErroExportacao> &erros);
Report relatorioErros(const CabecalhoErros &cabecalho, const sagres::LogErros &log);

// The desktop's preview of the report (maximised, at 100 %), ready to exec. Needs a QApplication.
std::unique_ptr<QPrintPreviewDialog> previewErros(const CabecalhoErros &cabecalho, const sagres::LogErros &log,
                                                  QWidget *parent = nullptr);

// The report's name in the registry: tcepe-cli report erros.
inline const QString kNomeRelatorioErros = QStringLiteral("erros");

} // namespace tcepe::reports
