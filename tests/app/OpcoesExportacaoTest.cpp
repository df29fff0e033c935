// The command line's pieces without a process: `export`'s option parser (every usage error
// with its message), the window choices the flags stand for, and the one prompter's rule
// (the answer of the question's step, else the general one, else the run stops).
#include "app/cli/OpcoesExportacao.h"
#include "app/cli/PrompterLinhaComando.h"

#include <gtest/gtest.h>

#include <QTextStream>

using namespace tcepe::cli;

namespace {

// Each test calls a parser, a converter or the prompter directly, with no process, and checks the
// value it returns. leOpcoesExportacao returns a variant holding either the parsed
// OpcoesExportacao or an error text. escolhasDaLinhaComando turns parsed options into
// EscolhasExportacao. PrompterLinhaComando answers from a Respostas value and writes each question
// and answer to a QTextStream over a string, so the exact text can be compared. Errors about
// option names end with kUso, while value errors (month, answer) carry no usage text.
const QString kUso = QStringLiteral("Uso: tcepe-cli ") + usoExportacao();

// The three options a valid parse needs; the month text can vary so each month case has everything
// else valid.
QStringList obrigatorias(const QString &mes = QStringLiteral("05"))
{
    return {QStringLiteral("--month"), mes, QStringLiteral("--entity"), QStringLiteral("1"), QStringLiteral("--folder"),
            QStringLiteral("/tmp/remessa/")};
}

TEST(OpcoesExportacao, UsageErrorsSayWhatIsWrong)
{
    // A name with no value is reported as such even when other required options are missing
    // (--month alone). The --month value here differs from mesDaOpcao: one-digit 5 is refused
    // though 05 parses, and 13 is a valid month. An --answer needs a number, '=' and a yes or no
    // word.
    const struct {
        QStringList args;
        QString erro;
    } casos[] = {
        {{}, QStringLiteral("--month, --entity e --folder são obrigatórios.\n") + kUso},
        {{QStringLiteral("--month"), QStringLiteral("05"), QStringLiteral("--entity"), QStringLiteral("1")},
         QStringLiteral("--month, --entity e --folder são obrigatórios.\n") + kUso},
        {{QStringLiteral("--entity"), QStringLiteral("1"), QStringLiteral("--folder"), QStringLiteral("/tmp/")},
         QStringLiteral("--month, --entity e --folder são obrigatórios.\n") + kUso},
        {obrigatorias() + QStringList{QStringLiteral("--unit")}, QStringLiteral("--unit exige um valor.\n") + kUso},
        {{QStringLiteral("--month")}, QStringLiteral("--month exige um valor.\n") + kUso},
        {obrigatorias(QStringLiteral("5")), QStringLiteral("Mês de referência inválido: 5 (use 01 a 13).")},
        {obrigatorias(QStringLiteral("00")), QStringLiteral("Mês de referência inválido: 00 (use 01 a 13).")},
        {obrigatorias(QStringLiteral("14")), QStringLiteral("Mês de referência inválido: 14 (use 01 a 13).")},
        {obrigatorias(QStringLiteral("ma")), QStringLiteral("Mês de referência inválido: ma (use 01 a 13).")},
        {obrigatorias() + QStringList{QStringLiteral("--answer"), QStringLiteral("17=talvez")},
         QStringLiteral("Resposta inválida: 17=talvez (use --answer N=yes ou N=no).")},
        {obrigatorias() + QStringList{QStringLiteral("--answer"), QStringLiteral("yes")},
         QStringLiteral("Resposta inválida: yes (use --answer N=yes ou N=no).")},
        {obrigatorias() + QStringList{QStringLiteral("--answer"), QStringLiteral("=yes")},
         QStringLiteral("Resposta inválida: =yes (use --answer N=yes ou N=no).")},
        {obrigatorias() + QStringList{QStringLiteral("--answer"), QStringLiteral("x7=no")},
         QStringLiteral("Resposta inválida: x7=no (use --answer N=yes ou N=no).")},
        {obrigatorias() + QStringList{QStringLiteral("--mes")}, QStringLiteral("Opção desconhecida: --mes\n") + kUso},
        {obrigatorias() + QStringList{QStringLiteral("extra")}, QStringLiteral("Opção desconhecida: extra\n") + kUso},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const auto lidas = leOpcoesExportacao(c.args);
        // Stops this case before std::get could throw bad_variant_access on a successful parse.
        ASSERT_TRUE(std::holds_alternative<QString>(lidas));
        EXPECT_EQ(std::get<QString>(lidas).toStdString(), c.erro.toStdString());
    }
}

TEST(OpcoesExportacao, OptionsAreReadWhateverTheirOrder)
{
    // Every option once in scrambled order and --answer twice. The answers collect by step number
    // (17 no, 26 yes, with SIM read as yes), and --yes sets only the general answer.
    const auto lidas = leOpcoesExportacao({QStringLiteral("--answer"), QStringLiteral("17=no"), QStringLiteral("--folder"),
                                           QStringLiteral("/r/"), QStringLiteral("--yes"), QStringLiteral("--entity"),
                                           QStringLiteral("2"), QStringLiteral("--unit"), QStringLiteral("1102"),
                                           QStringLiteral("--month"), QStringLiteral("13"), QStringLiteral("--answer"),
                                           QStringLiteral("26=SIM"), QStringLiteral("--only-entity")});
    // The streamed message is built only when the assertion fails, so std::get<QString> runs only
    // when the variant holds the error.
    ASSERT_TRUE(std::holds_alternative<OpcoesExportacao>(lidas)) << std::get<QString>(lidas).toStdString();
    const OpcoesExportacao &o = std::get<OpcoesExportacao>(lidas);
    EXPECT_FALSE(o.ajuda);
    EXPECT_EQ(o.referencia, 13);
    EXPECT_EQ(o.empresa, QStringLiteral("2"));
    EXPECT_EQ(o.pasta, QStringLiteral("/r/"));
    EXPECT_EQ(o.unidade, QStringLiteral("1102"));
    EXPECT_TRUE(o.somenteEntidade);
    EXPECT_EQ(o.respostas.geral, true);
    EXPECT_EQ(o.respostas.porEtapa, (std::map<int, bool>{{17, false}, {26, true}}));

    // --help wins over everything else, also over a missing or wrong option.
    for (const QStringList &args : {QStringList{QStringLiteral("--help")},
                                    QStringList{QStringLiteral("--month"), QStringLiteral("99"), QStringLiteral("-h")}}) {
        // In the second list month 99 is out of range and --entity and --folder are missing, yet
        // the result is options with ajuda set, not an error.
        const auto ajuda = leOpcoesExportacao(args);
        ASSERT_TRUE(std::holds_alternative<OpcoesExportacao>(ajuda)) << args.join(u' ').toStdString();
        EXPECT_TRUE(std::get<OpcoesExportacao>(ajuda).ajuda);
    }
    // Unlike kUso in the errors, the help text puts the global [--home PASTA] option before the
    // export usage.
    EXPECT_TRUE(ajudaExportacao().startsWith(QStringLiteral("Uso: tcepe-cli [--home PASTA] ") + usoExportacao()));
}

// --initial exports the initial files, so "Não Exportar Arquivos Iniciais" is off; without a flag
// the month box decides (exported in January only), and so for the chart of accounts.
TEST(OpcoesExportacao, FlagsSetTheWindowsCheckBoxes)
{
    // With no flag, month 01 gives chINICIAL false and chElenco true, and 05 or 13 give the
    // reverse. Each flag changes only its own box: --elenco on 05 leaves chINICIAL true. With
    // --no-initial followed by --initial, the box ends off.
    const struct {
        const char *mes;
        QStringList flags;
        bool chINICIAL;
        bool chElenco;
    } casos[] = {
        {"01", {}, false, true},
        {"05", {}, true, false},
        {"13", {}, true, false},
        {"05", {QStringLiteral("--initial")}, false, false},
        {"01", {QStringLiteral("--no-initial")}, true, true},
        {"05", {QStringLiteral("--no-initial"), QStringLiteral("--initial")}, false, false},
        {"05", {QStringLiteral("--elenco")}, true, true},
        {"01", {QStringLiteral("--no-elenco")}, false, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.mes) + " " + c.flags.join(u' ').toStdString());
        const auto lidas = leOpcoesExportacao(obrigatorias(QLatin1String(c.mes)) + c.flags);
        ASSERT_TRUE(std::holds_alternative<OpcoesExportacao>(lidas));
        // Whatever the flags, the month, company and folder pass through unchanged, rzChEmpresa
        // stays false and the unit stays empty without --unit.
        const tcepe::sagres::EscolhasExportacao e = escolhasDaLinhaComando(std::get<OpcoesExportacao>(lidas));
        EXPECT_EQ(e.referencia, QString::fromLatin1(c.mes).toInt());
        EXPECT_EQ(e.chINICIAL, c.chINICIAL);
        EXPECT_EQ(e.chElenco, c.chElenco);
        EXPECT_FALSE(e.rzChEmpresa);
        EXPECT_EQ(e.empresa, QStringLiteral("1"));
        EXPECT_EQ(e.pasta, QStringLiteral("/tmp/remessa/"));
        EXPECT_TRUE(e.unidade.isEmpty());
    }
}

// The same rule for a question and for the payment-allocation choice.
TEST(PrompterLinhaComando, TheStepsAnswerElseTheGeneralOneElseTheRunStops)
{
    const QString pergunta = QStringLiteral("Deseja interromper a exportação dos Arquivos ?");
    const QStringList botoes{QStringLiteral("&Vou efetuar!"), QStringLiteral("&Já efetuei!")};
    // The prompter is set to step 17 in every case, so an answer keyed to 26 never applies. A step
    // answer beats the general one. With neither, the call throws PerguntaSemResposta after
    // printing the question and a hint that names step 17.
    const struct {
        const char *nome;
        Respostas respostas;
        std::optional<bool> esperada; // none: the run stops
    } casos[] = {
        {"nothing given", {}, std::nullopt},
        {"general yes", {true, {}}, true},
        {"general no", {false, {}}, false},
        {"the step's answer", {std::nullopt, {{17, true}}}, true},
        {"the step's answer over the general one", {true, {{17, false}}}, false},
        {"another step's answer only", {std::nullopt, {{26, true}}}, std::nullopt},
        {"another step's answer, then the general one", {false, {{26, true}}}, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        QString texto;
        QTextStream erros(&texto);
        // The prompter writes the question and its answer to this stream, so texto holds exactly
        // what a terminal would show.
        PrompterLinhaComando p(c.respostas, erros);
        p.setEtapa(17);
        const QString semResposta = QStringLiteral("[Atenção] ") + pergunta +
                                    QStringLiteral("\nPergunta da etapa 17 sem resposta: use --yes, --no ou --answer 17=yes|no.\n");
        // Both entry points are checked. choice runs in a try block so the exception's etapa can
        // be read. texto is cleared in between so each call must print the hint itself.
        if (!c.esperada) {
            EXPECT_THROW(p.question(QStringLiteral("Atenção"), pergunta), PerguntaSemResposta);
            EXPECT_EQ(texto.toStdString(), semResposta.toStdString());
            texto.clear();
            try {
                p.choice(QStringLiteral("Atenção"), pergunta, botoes, tcepe::Icon::Information);
                ADD_FAILURE() << "the choice was answered";
            } catch (const PerguntaSemResposta &e) {
                EXPECT_EQ(e.etapa, 17);
            }
            EXPECT_EQ(texto.toStdString(), semResposta.toStdString());
            continue;
        }
        EXPECT_EQ(p.question(QStringLiteral("Atenção"), pergunta), *c.esperada);
        EXPECT_EQ(texto.toStdString(),
                  (QStringLiteral("[Atenção] ") + pergunta + (*c.esperada ? QStringLiteral("\n> Sim\n") : QStringLiteral("\n> Não\n")))
                      .toStdString());
        texto.clear();
        // In choice the yes/no answer picks a button: yes gives index 1 (Já efetuei!) and no gives
        // index 0 (Vou efetuar!). The echo drops the & marks, and the \r in the message prints as
        // a newline.
        EXPECT_EQ(p.choice(QStringLiteral("DIARIO TCE"), QStringLiteral("Rateio\rcheques"), botoes, tcepe::Icon::Information),
                  *c.esperada ? 1 : 0);
        EXPECT_EQ(texto.toStdString(), (QStringLiteral("[DIARIO TCE] Rateio\ncheques\n> ") +
                                        (*c.esperada ? QStringLiteral("Já efetuei!\n") : QStringLiteral("Vou efetuar!\n")))
                                           .toStdString());
    }
}

TEST(PrompterLinhaComando, MessagesOutsideTheExportAndUnknownButtons)
{
    QString texto;
    QTextStream erros(&texto);
    PrompterLinhaComando p({}, erros);
    p.warning(QStringLiteral("Atenção"), QStringLiteral("linha 1\r\nlinha 2\rlinha 3"));
    // Both the \r\n pair and the lone \r print as one newline each.
    EXPECT_EQ(texto, QStringLiteral("[Atenção] linha 1\nlinha 2\nlinha 3\n"));

    // Outside the export's steps only the general answer counts.
    texto.clear();
    // No setEtapa was called, so the hint offers only --yes or --no, and the empty Respostas has
    // no general answer.
    EXPECT_THROW(p.question(QStringLiteral("TCE-PE"), QStringLiteral("Continuar?")), PerguntaSemResposta);
    EXPECT_EQ(texto, QStringLiteral("[TCE-PE] Continuar?\nPergunta sem resposta: use --yes ou --no.\n"));

    // Buttons that are not a known yes/no pair are never guessed.
    PrompterLinhaComando sim({true, {}}, erros);
    texto.clear();
    // Even with a general yes, two buttons outside the pairs it knows make choice throw, and the
    // hint lists the labels without their & marks.
    EXPECT_THROW(sim.choice(QStringLiteral("TCE-PE"), QStringLiteral("Qual?"),
                            {QStringLiteral("&Um"), QStringLiteral("&Dois")}, tcepe::Icon::Question),
                 PerguntaSemResposta);
    EXPECT_EQ(texto, QStringLiteral("[TCE-PE] Qual?\nPergunta sem resposta: a linha de comando não escolhe entre Um, Dois.\n"));
}

} // namespace
