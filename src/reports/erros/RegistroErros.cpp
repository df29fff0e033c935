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

// The typed parameters: the reference of the header and the log to read.
struct ParametrosErros {
    int mes = 0;
    QString log; // empty: the log of the program's folder
};

ParametrosErros parametrosErros(ReportRequest &request)
{
    ParametrosErros p;
    p.mes = QDate::currentDate().month();
    if (request.has(kMes)) {
        try {
            p.mes = *inteiroDoPedido(request, kMes, 1, 13);
        } catch (const InvalidOption &) {
            throw InvalidOption(
                QStringLiteral("Mês de referência inválido: %1 (de 01 a 13)").arg(request.option(kMes)).toStdString());
        }
    }
    if (request.has(kLog))
        p.log = request.option(kLog);
    return p;
}

struct Erros {
    CabecalhoErros cabecalho;
    Tabela tabela;
};

std::optional<Erros> calculaErros(ReportRequest &request, const ParametrosErros &p)
{
    Tdm &sessao = request.session();
    const QString arquivo = p.log.isEmpty() ? sagres::LogErros::caminhoPadrao(sessao.configuracao()) : p.log;
    if (!QFileInfo(arquivo).isFile()) {
        request.prompter().information(QStringLiteral("TCE-PE"),
                                       QStringLiteral("Log de erros não encontrado: %1").arg(arquivo));
        return std::nullopt;
    }
    Erros e;
    e.cabecalho = cabecalhoErros(sessao.cliente(), textoReferencia(p.mes));
    e.tabela = tabelaErros(e.cabecalho, lerLogErros(arquivo));
    return e;
}

const bool registrado = registraRelatorio(RelatorioCalculado<ParametrosErros, Erros>{
    kNomeRelatorioErros,
    QStringLiteral("relatório de erros da última exportação SAGRES (LOG_ERROS.XML da pasta do programa)"),
    {{kMes, QStringLiteral("MM"), QStringLiteral("mês de referência do cabeçalho, 01 a 13 (padrão: o mês atual)")},
     {kLog, QStringLiteral("ARQUIVO"), QStringLiteral("outro LOG_ERROS.XML em vez do da pasta do programa")}},
    parametrosErros,
    calculaErros,
    [](const Erros &e) { return std::vector<Tabela>{e.tabela}; },
    [](const Erros &e) { return relatorioErros(e.cabecalho, e.tabela); }});

} // namespace

} // namespace tcepe::reports
