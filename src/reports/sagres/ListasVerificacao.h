// The lists that the SAGRES export's checks print, as reports of the banded report layer: the
// problem list, the cheque list, the carried-over list and the duplicate bank accounts. The
// desktop previews them; tcepe-cli report renders them by name.
#pragma once

#include "reports/engine/Report.h"
#include "reports/engine/Tabela.h"
#include "sagres/Verificacoes.h"

#include <QString>

#include <memory>

class QPrintPreviewDialog;
class QWidget;

namespace tcepe::reports {

// The computed table of a list: its columns (typed by the values the query returned), its rows in
// print order (the problem list sorted by TIPO and key), the header lines above it.
Tabela tabelaLista(const sagres::ListaVerificacao &lista);

// The list as a report (A4 portrait): the banded layout of its computed table.
Report relatorioLista(sagres::TipoLista tipo, const sagres::CabecalhoLista &cabecalho, const Tabela &tabela);
Report relatorioLista(const sagres::ListaVerificacao &lista);

// The desktop's preview of the list (maximised, at 100 %), ready to exec. Needs a QApplication.
std::unique_ptr<QPrintPreviewDialog> previewLista(const sagres::ListaVerificacao &lista, QWidget *parent = nullptr);

// The list's name in the registry of reports (tcepe-cli report NAME).
QString nomeRelatorioLista(sagres::TipoLista tipo);

} // namespace tcepe::reports
