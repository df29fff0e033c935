// tcepe-cli report: builds any registered report and writes it to PDF or to a spreadsheet
// (.xlsx), without a display.
// The session is opened only when the report asks for it, so reports that need no database
// run without --home.
#include "Command.h"
#include "Sinais.h"

#include "core/Session.h"
#include "core/config/Configuracao.h"
#include "reports/engine/Painter.h"
#include "reports/engine/Planilha.h"
#include "reports/engine/Registry.h"

#include <QCoreApplication>
#include <QProcessEnvironment>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace tcepe::cli {

namespace {

// Also the registered usage, once the "Uso: tcepe-cli " prefix is cut off at registration.
const QString kUso = QStringLiteral("Uso: tcepe-cli report NOME --home PASTA [opções do relatório] --pdf ARQUIVO.pdf | --xlsx ARQUIVO.xlsx");

// Gives a report its options, the prompter and a session that is only opened when the report first
// asks for it.
class PedidoCli : public reports::ReportRequest {
public:
    PedidoCli(QString home, const Respostas &respostas) : home_(std::move(home)), prompter_(respostas) {}

    Tdm &session() override
    {
        // Built once and kept; later calls return the same Tdm.
        if (!sessao_) {
            const auto env = QProcessEnvironment::systemEnvironment();
            config::Configuracao cfg(config::resolveProgramFolder(home_, env, QCoreApplication::applicationDirPath()), env);
            sessao_.emplace(cfg, prompter_, connectionSettingsFromEnvironment(env));
            // The SinaisAdiados object lives exactly across abrir and is destroyed right after it
            // returns or throws.
            SinaisAdiados adiados;
            sessao_->abrir();
        }
        return *sessao_;
    }
    Prompter &prompter() override { return prompter_; }

private:
    QString home_;
    PrompterLinhaComando prompter_;
    std::optional<Tdm> sessao_;
};

void ajuda()
{
    // Each option is listed with its value placeholder, padded to 20 characters; an option without
    // a value trims to its bare name.
    QString texto = kUso + QStringLiteral("\n\nRelatórios:\n");
    for (const reports::RegisteredReport &r : reports::registeredReports()) {
        texto += QStringLiteral("  %1\n      %2\n").arg(r.name, r.description);
        for (const reports::ReportOption &o : r.options)
            texto += QStringLiteral("      %1  %2\n")
                         .arg((o.name + QLatin1Char(' ') + o.value).trimmed().leftJustified(20), o.description);
    }
    std::fputs(texto.toUtf8().constData(), stdout);
}

int relatorio(Contexto &ctx)
{
    const QStringList &args = ctx.args;
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
        ajuda();
        // No words at all prints the help but exits Interrompido, as no report was chosen; an
        // explicit --help exits Sucesso.
        return args.isEmpty() ? Interrompido : Sucesso;
    }
    const reports::RegisteredReport *escolhido = reports::findReport(args.first());
    if (!escolhido) {
        mensagem(QStringLiteral("TCE-PE"), QStringLiteral("Relatório desconhecido: %1 (veja report --help)").arg(args.first()));
        return Interrompido;
    }
    PedidoCli pedido(ctx.home, ctx.respostas);
    QString pdf, xlsx;
    // Words after the report's name: --pdf and --xlsx may come anywhere; every other word must be
    // an option of the chosen report.
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("--pdf") || a == QLatin1String("--xlsx")) {
            if (i + 1 >= args.size()) {
                mensagem(QStringLiteral("TCE-PE"), kUso);
                return Interrompido;
            }
            (a == QLatin1String("--pdf") ? pdf : xlsx) = args[++i];
            continue;
        }
        const auto opcao = std::find_if(escolhido->options.begin(), escolhido->options.end(),
                                        [&](const reports::ReportOption &o) { return o.name == a; });
        // An option with a value placeholder needs the next word; as the last word it is refused
        // like an unknown option.
        if (opcao == escolhido->options.end() || (!opcao->value.isEmpty() && i + 1 >= args.size())) {
            mensagem(QStringLiteral("TCE-PE"), QStringLiteral("Opção desconhecida: ") + a);
            return Interrompido;
        }
        // A flag option is stored with a null string, a valued one with the next word, which is
        // then skipped.
        pedido.options.insert(a, opcao->value.isEmpty() ? QString() : args[++i]);
    }
    // Exactly one output is required: neither or both is refused with the usage.
    if (pdf.isEmpty() == xlsx.isEmpty()) {
        mensagem(QStringLiteral("TCE-PE"), kUso);
        return Interrompido;
    }

    // The spreadsheet path builds tables instead of pages; a null result means the report declined
    // and has already said why.
    if (!xlsx.isEmpty()) {
        std::optional<std::vector<reports::Tabela>> tabelas;
        try {
            tabelas = reports::buildTables(*escolhido, pedido);
            if (!tabelas)
                return Interrompido; // nothing to write; the report has said why
            reports::salvaPlanilha(*tabelas, xlsx);
        } catch (const reports::InvalidOption &e) {
            mensagem(QStringLiteral("TCE-PE"), QString::fromUtf8(e.what()));
            return Interrompido;
        } catch (const reports::ErroPlanilha &e) {
            mensagem(QStringLiteral("TCE-PE"), QString::fromUtf8(e.what()));
            return Falha;
        }
        escreve(QStringLiteral("Planilha gravada em %1.").arg(xlsx));
        return Sucesso;
    }

    std::optional<reports::Report> report;
    try {
        report = escolhido->build(pedido);
    } catch (const reports::InvalidOption &e) {
        mensagem(QStringLiteral("TCE-PE"), QString::fromUtf8(e.what()));
        return Interrompido;
    }
    if (!report)
        return Interrompido; // nothing to print; the report has said why
    const reports::PageModel modelo = reports::buildPageModel(*report);
    // Errors from building or saving the PDF are not caught here and leave the function.
    reports::savePdf(modelo, pdf);
    // The count comes from the page model: 1 page prints "1 página", 3 print "3 páginas".
    const auto paginas = modelo.pages.size();
    escreve(QStringLiteral("Relatório gravado em %1 (%2 %3).")
                .arg(pdf)
                .arg(paginas)
                .arg(paginas == 1 ? QStringLiteral("página") : QStringLiteral("páginas")));
    return Sucesso;
}

// mid drops the "Uso: tcepe-cli " prefix, so the usage is shared with the help text without
// repeating it.
const bool registrado = registrar({QStringLiteral("report"), kUso.mid(QStringLiteral("Uso: tcepe-cli ").size()),
                                   QStringLiteral("gera um relatório em PDF ou planilha; report --help lista os relatórios"),
                                   relatorio});

} // namespace
} // namespace tcepe::cli
