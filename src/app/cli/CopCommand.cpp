// tcepe-cli cop: the COP 4.320 layout file of one entity for a month of the financial year or
// for a period given by two dates. The file is written whole under a temporary name and then
// renamed; an existing file is replaced only with --force. Exit codes: 0 written, 3 a choice
// refused (entity, period, existing file), 4 failure (database, file system).
#include "Command.h"
#include "SessaoComando.h"
#include "OpcoesComando.h"
#include "PrompterLinhaComando.h"
#include "Sinais.h"

#include "cop/CampoCOP.h"
#include "cop/GeradorCOP.h"
#include "cop/PeriodoCOP.h"
#include "core/ArquivoSeguro.h"
#include "core/Session.h"
#include "core/config/Configuracao.h"

#include <QFileInfo>

namespace tcepe::cli {

namespace {

const QString kUso = QStringLiteral("cop --entity N (--month MM | --de DD/MM/AAAA --ate DD/MM/AAAA) --out ARQUIVO [--force]");
const QString kTitulo = QStringLiteral("Atenção");

// Raw option values as typed; each is validated below in turn: entity, output file, dates or
// month, then whether the file already exists.
struct OpcoesCop {
    QString entidade;
    QString mes;
    QString de;
    QString ate;
    QString saida;
    bool force = false;
};

int geraCop(Contexto &ctx)
{
    OpcoesCop o;
    // leOpcoesComando fills the strings and the flag; when it returns a value, that value is
    // returned unchanged as the exit code.
    if (const auto fim = leOpcoesComando(ctx.args, kUso,
                                         {{{QStringLiteral("--entity")}, &o.entidade},
                                          {{QStringLiteral("--month")}, &o.mes},
                                          {{QStringLiteral("--de")}, &o.de},
                                          {{QStringLiteral("--ate")}, &o.ate},
                                          {{QStringLiteral("--out")}, &o.saida}},
                                         {{QStringLiteral("--force"), &o.force}}))
        return *fim;

    // Every refusal up to the existing-file test returns before the session is opened, so a bad
    // argument never reaches the database.
    if (o.entidade.trimmed().isEmpty())
        return recusa(cop::kMsgEscolhaEntidade);
    const std::optional<int> empresa = cop::leEntidade(o.entidade);
    if (!empresa)
        return recusa(QStringLiteral("Entidade inválida: \"%1\" (informe o número da entidade).").arg(o.entidade));
    if (o.saida.trimmed().isEmpty())
        return recusa(QStringLiteral("Informe o arquivo a gerar (--out ARQUIVO)."));

    // Dates, when both are given, win over the month, as in the window.
    std::optional<cop::Periodo> periodoDatas;
    // Giving only one date is refused rather than mixed with the month; once both dates are valid,
    // --month is not read at all, even if it is invalid.
    if (!o.de.isEmpty() || !o.ate.isEmpty()) {
        if (o.de.isEmpty() || o.ate.isEmpty())
            return recusa(QStringLiteral("Informe as duas datas do período (--de e --ate)."));
        const auto de = cop::leData(o.de);
        const auto ate = cop::leData(o.ate);
        if (!de || !ate)
            return recusa(QStringLiteral("Data inválida: \"%1\" (use dd/mm/aaaa).").arg(!de ? o.de : o.ate));
        // periodoDeDatas yields either the period or the message explaining why the two dates form
        // no period, and that message is passed on as a refusal.
        const auto p = cop::periodoDeDatas(*de, *ate);
        if (const QString *erro = std::get_if<QString>(&p))
            return recusa(*erro);
        periodoDatas = std::get<cop::Periodo>(p);
    }
    std::optional<int> mes;
    if (!periodoDatas) {
        mes = mesDaOpcao(o.mes);
        if (!mes)
            return recusa(cop::kMsgEscolhaMes);
    }

    // Made absolute so that the existence test, the file generated and the path shown at the end
    // all name the same file.
    const QString caminho = QFileInfo(o.saida).absoluteFilePath();
    if (QFileInfo::exists(caminho) && !o.force)
        return recusa(QStringLiteral("O arquivo %1 já existe. Use --force para substituí-lo.").arg(caminho));

    instalaSinais(Interrupcao::Operacao);
    SessaoComando sessao(ctx.home, ctx.respostas);
    auto &[cfg, prompter, dm] = sessao;

    cop::EscolhasCOP escolhas;
    escolhas.empresa = *empresa;
    escolhas.caminho = caminho;
    if (periodoDatas) {
        escolhas.periodo = *periodoDatas;
    } else {
        // The month is placed in the financial year read from the database; toInt gives 0 for a
        // non-number, and an empty result from periodoDoMes is reported as a year that is not a
        // year.
        const auto p = cop::periodoDoMes(dm.exercicio().trimmed().toInt(), *mes);
        if (!p)
            return recusa(QStringLiteral("O exercício \"%1\" de CADCLI não é um ano.").arg(dm.exercicio()));
        escolhas.periodo = *p;
    }

    cop::ListaStatusCOP status;
    SemProgresso progresso;
    // ErroCOP ends as a refusal (exit 3) and ErroGravacao as a failure (exit 4); any other
    // exception leaves this function for the caller.
    try {
        cop::GeradorCOP(dm.Conexao(), status, progresso).gera(escolhas);
    } catch (const cop::ErroCOP &e) {
        return recusa(e.mensagem);
    } catch (const ErroGravacao &e) {
        mensagem(kTitulo, e.mensagem());
        return Falha;
    }
    // One line per status entry: its record count when the generator set one, for example "X: 1
    // registro", otherwise the legend of its status code.
    for (int i = 0; i < status.quantidade(); ++i) {
        const auto &l = status.linha(i);
        escreve(l.linhas ? QStringLiteral("%1: %2 %3").arg(l.nome).arg(*l.linhas).arg(*l.linhas == 1 ? QStringLiteral("registro") : QStringLiteral("registros"))
                         : QStringLiteral("%1: %2").arg(l.nome, cop::legendaStatusCOP(l.codigo)));
    }
    // The "\r" separates the text from the path; a prompter printing through CliPrompter::linha
    // turns it into a line break.
    prompter.information(kTitulo, QStringLiteral("Arquivo Gerado Com Sucesso!\r") + caminho);
    return Sucesso;
}

// Registered from a static initialiser; the same kUso string is the usage shown for this command.
const bool registrado = registrar({QStringLiteral("cop"), kUso,
                                   QStringLiteral("gera o arquivo do layout COP 4.320 de uma entidade e de um mês ou período"),
                                   geraCop});

} // namespace
} // namespace tcepe::cli
