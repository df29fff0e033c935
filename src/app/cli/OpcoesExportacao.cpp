/*
 * Turns the words after export into OpcoesExportacao, supplies the usage and help texts, and maps
 * parsed options onto the export window's choices. leOpcoesExportacao stops at the first bad word
 * and returns a message for the user instead of options. escolhasDaLinhaComando then takes the
 * parsed options and fills the initial-file and chart choices from the month's defaults where no
 * flag was given. Answers to questions are gathered into Respostas, which the prompter consults
 * during the run.
 */
#include "OpcoesExportacao.h"

#include <QDate>

namespace tcepe::cli {

namespace {

// Compared as given; the caller lowercases first, so "YES" or "Não" are accepted and any other
// word gives no answer.
std::optional<bool> simOuNao(const QString &texto)
{
    if (texto == u"yes" || texto == u"sim")
        return true;
    if (texto == u"no" || texto == u"nao" || texto == u"não")
        return false;
    return std::nullopt;
}

} // namespace

QString usoExportacao()
{
    return QStringLiteral("export --month MM --entity N --folder PASTA [--unit U] [--initial | --no-initial] "
                          "[--elenco | --no-elenco] [--only-entity] [--yes | --no] [--answer N=yes|no ...]");
}

QString ajudaExportacao()
{
    return QStringLiteral("Uso: tcepe-cli [--home PASTA] ") + usoExportacao() +
           QStringLiteral("\n\n"
                          "Gera os arquivos do SAGRES de um mês, uma entidade e uma pasta.\n\n"
                          "  --month MM          mês de referência: 01 a 12, ou 13 (Final Anual)\n"
                          "  --entity N          entidade contábil (número em TABEMPRESA)\n"
                          "  --folder PASTA      pasta da remessa, terminada pelo separador\n"
                          "  --unit U            unidade gestora; sem ela, o código SAGRES da entidade\n"
                          "  --initial           exporta os arquivos iniciais (01. ORÇAMENTO, 24. RESTOS INSCRITOS,\n"
                          "                      29. SALDO INICIAL)\n"
                          "  --no-initial        grava os arquivos iniciais vazios\n"
                          "                      sem nenhuma das duas: exportados em janeiro, vazios nos outros meses\n"
                          "  --elenco            exporta o Elenco Contábil\n"
                          "  --no-elenco         grava o Elenco Contábil vazio\n"
                          "                      sem nenhuma das duas: exportado em janeiro, vazio nos outros meses\n"
                          "  --only-entity       somente os dados da entidade escolhida (prefeitura)\n"
                          "  --yes, --no         resposta a toda pergunta\n"
                          "  --answer N=yes|no   resposta à pergunta da etapa N (vale mais que --yes e --no)\n"
                          "\n"
                          "Uma pergunta sem resposta é mostrada com a etapa e interrompe a exportação.\n"
                          "Códigos de saída: 0 sucesso; 1 arquivos gerados com erros; 2 nada exportado;\n"
                          "3 interrompido por uma verificação ou resposta; 4 falha (banco de dados, arquivos);\n"
                          "130 e 143 interrompido por Ctrl+C ou SIGTERM.\n");
}

std::variant<OpcoesExportacao, QString> leOpcoesExportacao(const QStringList &args)
{
    OpcoesExportacao o;
    const QString uso = QStringLiteral("Uso: tcepe-cli ") + usoExportacao();
    // Help is searched among all words before parsing, so --help wins even when another word would
    // be refused.
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        o.ajuda = true;
        return o;
    }
    bool temMes = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        // These five take the next word as their value; repeating one keeps the last value, except
        // --answer, which records one step per occurrence.
        if (a == u"--month" || a == u"--entity" || a == u"--folder" || a == u"--unit" || a == u"--answer") {
            if (i + 1 >= args.size())
                return a + QStringLiteral(" exige um valor.\n") + uso;
            const QString v = args[++i];
            if (a == u"--month") {
                // Only two-character values reach numeroDigitado, so "3" is refused where "03" may
                // pass; the range then admits 13, the annual closing month.
                const std::optional<int> mes = v.size() == 2 ? sagres::numeroDigitado(v) : std::nullopt;
                if (!mes || *mes < 1 || *mes > 13)
                    return QStringLiteral("Mês de referência inválido: %1 (use 01 a 13).").arg(v);
                o.referencia = *mes;
                temMes = true;
            } else if (a == u"--entity") {
                o.empresa = v;
            } else if (a == u"--folder") {
                o.pasta = v;
            } else if (a == u"--unit") {
                o.unidade = v;
            } else {
                // igual > 0 needs at least one character before '=', so "=yes" is refused; "2=Sim"
                // splits into "2" and "sim".
                const qsizetype igual = v.indexOf(u'=');
                const std::optional<int> etapa = igual > 0 ? sagres::numeroDigitado(v.left(igual)) : std::nullopt;
                const std::optional<bool> resposta = igual > 0 ? simOuNao(v.mid(igual + 1).toLower()) : std::nullopt;
                if (!etapa || !resposta)
                    return QStringLiteral("Resposta inválida: %1 (use --answer N=yes ou N=no).").arg(v);
                // A second --answer for the same step overwrites the first.
                o.respostas.porEtapa[*etapa] = *resposta;
            }
        } else if (a == u"--initial" || a == u"--no-initial") {
            // --initial and --no-initial write the same optional, so the later one wins; --elenco
            // and --yes pairs behave alike.
            o.inicial = a == u"--initial";
        } else if (a == u"--elenco" || a == u"--no-elenco") {
            o.elenco = a == u"--elenco";
        } else if (a == u"--only-entity") {
            o.somenteEntidade = true;
        } else if (a == u"--yes" || a == u"--no") {
            // The general answer; a --answer for a step takes precedence over it through
            // Respostas::para whatever the order of the words.
            o.respostas.geral = a == u"--yes";
        } else {
            return QStringLiteral("Opção desconhecida: ") + a + QLatin1Char('\n') + uso;
        }
    }
    // Entity and folder are only checked for being non-empty here; whether the entity exists is
    // not checked.
    if (!temMes || o.empresa.isEmpty() || o.pasta.isEmpty())
        return QStringLiteral("--month, --entity e --folder são obrigatórios.\n") + uso;
    return o;
}

sagres::EscolhasExportacao escolhasDaLinhaComando(const OpcoesExportacao &opcoes)
{
    // The month box's options do not depend on the year.
    const sagres::PeriodoReferencia mes = sagres::periodoDaReferencia(opcoes.referencia, QDate::currentDate().year());
    sagres::EscolhasExportacao e;
    e.referencia = opcoes.referencia;
    e.empresa = opcoes.empresa;
    e.pasta = opcoes.pasta;
    // An empty unit stands for none given; executaExportacao fills it in when opcoes.unidade is
    // absent.
    e.unidade = opcoes.unidade.value_or(QString());
    // chINICIAL means not exporting the initial files, so --initial gives false and --no-initial
    // gives true; with neither, the month's default stands.
    e.chINICIAL = opcoes.inicial ? !*opcoes.inicial : mes.chINICIAL;
    // Unlike chINICIAL, the chart flag maps directly: --elenco gives chElenco true.
    e.chElenco = opcoes.elenco.value_or(mes.chElenco);
    e.rzChEmpresa = opcoes.somenteEntidade;
    return e;
}

} // namespace tcepe::cli
