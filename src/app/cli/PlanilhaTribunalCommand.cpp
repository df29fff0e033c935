// tcepe-cli planilha-tribunal: the court's spreadsheet of expenditure events for a month of the
// financial year or a period, for one entity or all, written as .xlsx. Exit codes: 0 written,
// 2 no event in the period, 3 a choice refused, 4 failure (database, file system).
#include "Command.h"
#include "SessaoComando.h"
#include "OpcoesComando.h"
#include "PrompterLinhaComando.h"
#include "Sinais.h"

#include "core/ArquivoSeguro.h"
#include "core/Session.h"
#include "core/config/Configuracao.h"
#include "core/db/DatabaseError.h"
#include "reports/engine/Parametros.h"
#include "reports/engine/Planilha.h"
#include "reports/planilhas/PlanilhaTribunal.h"

#include <QFileInfo>

namespace tcepe::cli {

namespace {

// The parentheses mark month and date pair as alternatives; the code accepts both and lets the
// dates win.
const QString kUso = QStringLiteral("planilha-tribunal [--entity N] (--month MM | --from DD/MM/AAAA --to DD/MM/AAAA) "
                                    "[--somente-pagamentos] [--restos] --xlsx ARQUIVO");
const QString kTitulo = QStringLiteral("Atenção");

int planilhaTribunal(Contexto &ctx)
{
    QString entidade, mes, de, ate, saida;
    reports::ParametrosPlanilhaTribunal p;
    // --from/--de and --to/--ate are aliases, and the two flags write straight into the
    // parameters. A returned code means help was shown or a word refused, and it is passed on
    // unchanged.
    if (const auto fim = leOpcoesComando(ctx.args, kUso,
                                         {{{QStringLiteral("--entity")}, &entidade},
                                          {{QStringLiteral("--month")}, &mes},
                                          {{QStringLiteral("--from"), QStringLiteral("--de")}, &de},
                                          {{QStringLiteral("--to"), QStringLiteral("--ate")}, &ate},
                                          {{QStringLiteral("--xlsx")}, &saida}},
                                         {{QStringLiteral("--somente-pagamentos"), &p.somentePagamentos},
                                          {QStringLiteral("--restos"), &p.restos}}))
        return *fim;
    if (saida.trimmed().isEmpty())
        return recusa(QStringLiteral("Informe o arquivo a gerar (--xlsx ARQUIVO)."));
    // A blank entity leaves p.entidade at its default; otherwise a non-negative integer is
    // required, so "-1" or "abc" is refused.
    if (!entidade.trimmed().isEmpty()) {
        bool ok = false;
        const int n = entidade.trimmed().toInt(&ok);
        if (!ok || n < 0)
            return recusa(QStringLiteral("Entidade inválida: \"%1\" (informe o número da entidade).").arg(entidade));
        p.entidade = n;
    }
    // Two dates, when given, win over the month, as in the window.
    std::optional<QDate> inicio, fim;
    // Either date switches to the period form; both must then parse, and the message quotes the
    // first that failed.
    if (!de.isEmpty() || !ate.isEmpty()) {
        inicio = reports::dataDigitada(de);
        fim = reports::dataDigitada(ate);
        if (!inicio || !fim)
            return recusa(QStringLiteral("Data inválida: \"%1\" (use dd/mm/aaaa).").arg(!inicio ? de : ate));
    }
    std::optional<int> m;
    // The month is checked before the session is opened, so bad options end the command without
    // touching the database.
    if (!inicio) {
        m = mesDaOpcao(mes);
        if (!m)
            return recusa(reports::kMsgSemPeriodoPlanilha);
    }

    instalaSinais(Interrupcao::Operacao);
    SessaoComando sessao(ctx.home, ctx.respostas);
    auto &[cfg, prompter, dm] = sessao;
    if (inicio) {
        p.inicio = *inicio;
        p.fim = *fim;
    } else {
        bool ok = false;
        // Only the month form needs the financial year, read from the session's exercício; a value
        // that is not a number or is below 1900 is refused before any period is computed.
        const int ano = dm.exercicio().trimmed().toInt(&ok);
        if (!ok || ano < 1900)
            return recusa(QStringLiteral("O exercício \"%1\" de CADCLI não é um ano.").arg(dm.exercicio()));
        const auto doMes = reports::periodoPlanilhaDoMes(*m, ano);
        p.inicio = doMes.inicio;
        p.fim = doMes.fim;
    }

    // Made absolute so the success line shows the full path whatever the working directory.
    const QString caminho = QFileInfo(saida).absoluteFilePath();
    std::optional<reports::ResultadoPlanilhaTribunal> r;
    try {
        // The events are read inside a read-only snapshot transaction, so every row comes from one
        // consistent view; the transaction ends with the try block, before the result is reported.
        db::Transaction tx(dm.Conexao(), db::TransactionOptions::snapshotReadOnly());
        r = reports::geraPlanilhaTribunal(tx, p, caminho);
    } catch (const reports::ErroPlanilha &e) {
        mensagem(kTitulo, QString::fromUtf8(e.what()));
        return Falha;
    } catch (const ErroGravacao &e) {
        mensagem(kTitulo, e.mensagem());
        return Falha;
    }
    // No result means no event in the period: an information line is printed on standard error and
    // the code is NadaExportado.
    if (!r) {
        prompter.information(kTitulo, reports::kMsgSemDadosPlanilha);
        return NadaExportado;
    }
    // Each count picks its singular or plural: 1 event prints "1 linha", 5 print "5 linhas".
    escreve(QStringLiteral("Planilha gravada em %1 (%2 %3, %4 %5).")
                .arg(caminho)
                .arg(r->eventos)
                .arg(r->eventos == 1 ? QStringLiteral("linha") : QStringLiteral("linhas"))
                .arg(r->entidades)
                .arg(r->entidades == 1 ? QStringLiteral("entidade") : QStringLiteral("entidades")));
    return Sucesso;
}

const bool registrado = registrar({QStringLiteral("planilha-tribunal"), kUso,
                                   QStringLiteral("gera a planilha de empenhos, liquidações e pagamentos para o Tribunal de Contas (.xlsx)"),
                                   planilhaTribunal});

} // namespace
} // namespace tcepe::cli
