// The error report in the registry of reports, as "erros": the log LOG_ERROS.XML of the program's
// folder (or the file given), the header from the session's client record and the reference
// given (the current month by default, as the export window opens on it).
#include "RelatorioErros.h"

#include "reports/engine/Parametros.h"
#include "reports/engine/Registry.h"

#include "core/Session.h"

#include <QDate>
#include <QFileInfo>

namespace tcepe::reports {

namespace {

const QString kMes = QStringLiteral("--month");
const QString kLog = QStringLiteral("--log");

int mesPedido(const ReportRequest &request)
{
    if (!request.has(kMes))
        return QDate::currentDate().month();
    try {
        return *inteiroDoPedido(request, kMes, 1, 13);
    } catch (const InvalidOption &) {
        throw InvalidOption(
            QStringLiteral("Mês de referência inválido: %1 (de 01 a 13)").arg(request.option(kMes)).toStdString());
    }
}

std::optional<Report> erros(ReportRequest &request)
{
    const int mes = mesPedido(request); // before the session: a wrong option needs no database
    Tdm &sessao = request.session();
    const QString arquivo =
        request.has(kLog) ? request.option(kLog) : sagres::LogErros::caminhoPadrao(sessao.configuracao());
    if (!QFileInfo(arquivo).isFile()) {
        request.prompter().information(QStringLiteral("TCE-PE"),
                                       QStringLiteral("Log de erros não encontrado: %1").arg(arquivo));
        return std::nullopt;
    }
    return relatorioErros(cabecalhoErros(sessao.cliente(), textoReferencia(mes)), lerLogErros(arquivo));
}

const bool registrado = registerReport(
    {kNomeRelatorioErros,
     QStringLiteral("relatório de erros da última exportação SAGRES (LOG_ERROS.XML da pasta do programa)"),
     {{kMes, QStringLiteral("MM"), QStringLiteral("mês de referência do cabeçalho, 01 a 13 (padrão: o mês atual)")},
      {kLog, QStringLiteral("ARQUIVO"), QStringLiteral("outro LOG_ERROS.XML em vez do da pasta do programa")}},
     erros});

} // namespace

} // namespace tcepe::reports
