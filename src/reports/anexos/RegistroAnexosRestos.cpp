// The carried-over commitment lists, the pension-fund statements and the bank statement in the
// registry of reports (tcepe-cli report anexo-v-a ...): parameters parsed once, one read-only
// snapshot for the computation, then the PDF or the spreadsheet.
#include "AnexoVA.h"
#include "Extrato.h"
#include "FunPrev.h"

#include "reports/engine/Registry.h"

#include "core/Prompter.h"
#include "core/Session.h"

namespace tcepe::reports {

namespace {

// The text used by mesDoPedido when --month is missing.
const QString kMensagemExigeMes = QStringLiteral("É Necessário Escolher o Mês de Referência para Esse Relatório!");

// ---------------------------------------------------------------- V-A, V-B, VI

struct EntradaRestos {
    // The carried-over list computed up to the period's end date.
    RestosAPagar restos;
    Moldura moldura;
    // City, compute date and client for the closing block, shared by the table and the page.
    FechoRestos fecho;
};

// Month reports of the menu: a month is required, a typed period is refused.
Periodo mesDoPedido(ReportRequest &pedido)
{
    // The client's year is read before the month check, so it is needed even when the request is
    // then refused.
    const DadosCliente cliente = clienteDoExercicio(pedido.session());
    if (!pedido.has(opcao::kMes))
        throw InvalidOption(kMensagemExigeMes.toStdString());
    return periodoDoPedido(pedido, cliente.ano);
}

// anexo selects the layout window, the computation, the frame and, in registraRestos, the report
// name, so V-A, V-B and VI share this one path.
std::optional<EntradaRestos> calculaEntradaRestos(AnexoRestos anexo, ReportRequest &pedido, const Periodo &p)
{
    Tdm &sessao = pedido.session();
    const DadosCliente cliente = dadosDoCliente(sessao.cliente());
    const QString pasta = pastaLayouts(sessao);
    avisaLayoutLegado(pasta, janelaRestos(anexo), pedido.prompter());
    // Without a CID field the city is empty.
    const QString cidade = sessao.cliente().has(QStringLiteral("CID")) ? sessao.cliente()["CID"].toString().trimmed() : QString();
    db::Transaction tx(sessao.Conexao(), db::TransactionOptions::snapshotReadOnly());
    // calculaRestos receives only p.fim, so the list depends on the period's end date; the frame
    // gets the whole period. The date in the closing block is taken at compute time.
    return EntradaRestos{calculaRestos(tx, anexo, p.fim), molduraRestos(anexo, cliente, p, brasaoDaPasta(pasta)),
                         FechoRestos{cidade, QDate::currentDate(), cliente}};
}

// Periodo itself is the parameter type; the single option is the mandatory month.
bool registraRestos(AnexoRestos anexo, const QString &descricao)
{
    return registraRelatorio(RelatorioCalculado<Periodo, EntradaRestos>{
        nomeRelatorioRestos(anexo),
        descricao,
        {{opcao::kMes, QStringLiteral("MM"), QStringLiteral("mês de referência, 01 a 12 (obrigatório)")}},
        mesDoPedido,
        [anexo](ReportRequest &pedido, const Periodo &p) { return calculaEntradaRestos(anexo, pedido, p); },
        [](const EntradaRestos &e) { return std::vector<Tabela>{tabelaRestos(e.restos, e.moldura, e.fecho)}; },
        [](const EntradaRestos &e) { return relatorioRestos(e.restos, e.moldura, e.fecho); }});
}

// Three registrations differ only in the AnexoRestos value and the description.
const bool registradoVA =
    registraRestos(AnexoRestos::VA, QStringLiteral("ANEXO TC - V-A: Restos a Pagar Processado e não Processado"));
const bool registradoVB =
    registraRestos(AnexoRestos::VB, QStringLiteral("ANEXO TC - V-B: Restos a Pagar Processado e não Processados do RPPS"));
const bool registradoVI =
    registraRestos(AnexoRestos::VI, QStringLiteral("ANEXO TC - VI: Restos a Pagar Processados e não Processados Anteriores"));

// ---------------------------------------------------------------- bank statement

namespace opcaoExtrato {
const QString kConta = QStringLiteral("--conta");
const QString kBanco = QStringLiteral("--banco");
const QString kOrdem = QStringLiteral("--ordem");
// kSemCaixa, kSemDescontos and kNovaPagina are flags: presence alone sets them, and their help
// entries have no value placeholder.
const QString kSemCaixa = QStringLiteral("--sem-caixa");
const QString kSemDescontos = QStringLiteral("--sem-descontos");
const QString kNovaPagina = QStringLiteral("--nova-pagina");
} // namespace opcaoExtrato

// Built only when calculaExtrato finds at least one account.
struct EntradaExtrato {
    Extrato extrato;
    Moldura moldura;
};

ParametrosExtrato parametrosExtrato(ReportRequest &pedido)
{
    ParametrosExtrato p;
    // Reads and trims the option, then throws the given message if it is not a date.
    const auto data = [&](const QString &opcao, const QString &mensagem) {
        const std::optional<QDate> d = dataDigitada(pedido.option(opcao).trimmed());
        if (!d)
            throw InvalidOption(mensagem.toStdString());
        return *d;
    };
    // Both dates are mandatory. The start is checked first, so when both are wrong only the start
    // message is shown.
    p.inicio = data(opcao::kInicio, kEntreDataInicial);
    p.fim = data(opcao::kFim, kEntreDataFinal);
    // --banco sets porBanco, but the account is still read below and still subject to the length
    // check.
    if (pedido.has(opcaoExtrato::kBanco)) {
        p.porBanco = true;
        p.banco = pedido.option(opcaoExtrato::kBanco);
    }
    // The account's length is measured after trimming but stored untrimmed; the bank is measured
    // as given.
    p.conta = pedido.option(opcaoExtrato::kConta);
    // The host's procedure takes an account of up to 20 characters and a bank of up to 3.
    if (p.conta.trimmed().size() > 20)
        throw InvalidOption(QStringLiteral("Conta inválida: %1").arg(p.conta).toStdString());
    if (p.banco.size() > 3)
        throw InvalidOption(QStringLiteral("Banco inválido: %1").arg(p.banco).toStdString());
    // Defaults to C and is case-insensitive: "v" becomes "V" and sets porValor; any other letter
    // is refused.
    const QString ordem = pedido.option(opcaoExtrato::kOrdem, QStringLiteral("C")).trimmed().toUpper();
    if (ordem != QLatin1String("C") && ordem != QLatin1String("V"))
        throw InvalidOption(QStringLiteral("A ordem deve ser C (Cheque) ou V (Valor).").toStdString());
    p.porValor = ordem == QLatin1String("V");
    p.semCaixa = pedido.has(opcaoExtrato::kSemCaixa);
    p.semDescontos = pedido.has(opcaoExtrato::kSemDescontos);
    p.novaPagina = pedido.has(opcaoExtrato::kNovaPagina);
    return p;
}

// Unlike the other reports in this file, no legacy-layout warning is given; the folder is used
// only for the crest.
std::optional<EntradaExtrato> calculaEntradaExtrato(ReportRequest &pedido, const ParametrosExtrato &p)
{
    Tdm &sessao = pedido.session();
    const DadosCliente cliente = dadosDoCliente(sessao.cliente());
    const QString pasta = pastaLayouts(sessao);
    db::Transaction tx(sessao.Conexao(), db::TransactionOptions::snapshotReadOnly());
    Extrato e = calculaExtrato(tx, p);
    // With no account in the result, the user is told there is no movement and no entry is
    // returned instead of an empty statement.
    if (e.contas.empty()) {
        pedido.prompter().information(QStringLiteral("TCE-PE"), kSemMovimentoExtrato);
        return std::nullopt;
    }
    return EntradaExtrato{std::move(e), molduraExtrato(cliente, p, brasaoDaPasta(pasta))};
}

// Neither date has a default here; parametrosExtrato refuses a request without both.
const bool registradoExtrato = registraRelatorio(RelatorioCalculado<ParametrosExtrato, EntradaExtrato>{
    QStringLiteral("extrato"),
    QStringLiteral("Extrato Bancário: Extrato de Conta Corrente"),
    {{opcao::kInicio, QStringLiteral("DD/MM/AAAA"), QStringLiteral("início do período (obrigatório)")},
     {opcao::kFim, QStringLiteral("DD/MM/AAAA"), QStringLiteral("fim do período (obrigatório)")},
     {opcaoExtrato::kConta, QStringLiteral("CONTA"), QStringLiteral("somente esta conta (padrão: todas)")},
     {opcaoExtrato::kBanco, QStringLiteral("BANCO"), QStringLiteral("todas as contas deste banco (a conta é ignorada)")},
     {opcaoExtrato::kOrdem, QStringLiteral("C|V"), QStringLiteral("ordem dos lançamentos: C cheque (padrão), V valor")},
     {opcaoExtrato::kSemCaixa, {}, QStringLiteral("Não Mostrar Tesouraria/Caixa")},
     {opcaoExtrato::kSemDescontos, {}, QStringLiteral("Não Mostrar Lançamentos de Descontos (Conta caixa)")},
     {opcaoExtrato::kNovaPagina, {}, QStringLiteral("Mudar de Pagina na mudança de conta")}},
    parametrosExtrato,
    calculaEntradaExtrato,
    [](const EntradaExtrato &e) { return std::vector<Tabela>{tabelaExtrato(e.extrato, e.moldura)}; },
    [](const EntradaExtrato &e) { return relatorioExtrato(e.extrato, e.moldura); }});

// ---------------------------------------------------------------- pension-fund statements

template <class F>
struct EntradaFunPrev {
    // The fund statement returned by calcula for the period.
    F fundo;
    Moldura moldura;
    DadosCliente cliente;
};

// Unlike mesOuPeriodo, this does not check --bimestre itself; everything is left to
// periodoDoPedido.
Periodo periodoFunPrev(ReportRequest &pedido)
{
    return periodoDoPedido(pedido, clienteDoExercicio(pedido.session()).ano);
}

// Takes plain function pointers, so F is given explicitly at each call, and the lambdas capture
// only pointers.
template <class F>
bool registraFunPrev(const QString &nome, const QString &descricao, const QString &janela,
                     F (*calcula)(db::Transaction &, const Periodo &),
                     Moldura (*moldura)(const DadosCliente &, const Periodo &, const QImage &),
                     Tabela (*tabela)(const F &, const Moldura &, const DadosCliente &),
                     Report (*pagina)(const F &, const Moldura &, const DadosCliente &))
{
    using E = EntradaFunPrev<F>;
    return registraRelatorio(RelatorioCalculado<Periodo, E>{
        nome,
        descricao,
        {{opcao::kMes, QStringLiteral("MM"), QStringLiteral("mês de referência, 01 a 12 (ou --from e --to)")},
         {opcao::kInicio, QStringLiteral("DD/MM/AAAA"), QStringLiteral("início do período")},
         {opcao::kFim, QStringLiteral("DD/MM/AAAA"), QStringLiteral("fim do período")}},
        periodoFunPrev,
        [janela, calcula, moldura](ReportRequest &pedido, const Periodo &p) -> std::optional<E> {
            Tdm &sessao = pedido.session();
            const DadosCliente cliente = dadosDoCliente(sessao.cliente());
            const QString pasta = pastaLayouts(sessao);
            avisaLayoutLegado(pasta, janela, pedido.prompter());
            db::Transaction tx(sessao.Conexao(), db::TransactionOptions::snapshotReadOnly());
            // calcula receives the whole period, unlike the carried-over lists, which use only its
            // end date.
            return E{calcula(tx, p), moldura(cliente, p, brasaoDaPasta(pasta)), cliente};
        },
        [tabela](const E &e) { return std::vector<Tabela>{tabela(e.fundo, e.moldura, e.cliente)}; },
        [pagina](const E &e) { return pagina(e.fundo, e.moldura, e.cliente); }});
}

// The window names are passed as literals here rather than as kJanela constants.
const bool registradoFunPrevI = registraFunPrev<FunPrevI>(
    QStringLiteral("funprev-i"), QStringLiteral("Fundo Previdência: Execução Orçamentária"), QStringLiteral("TFrmFunPrev_I"),
    calculaFunPrevI, molduraFunPrevI, tabelaFunPrevI, relatorioFunPrevI);
const bool registradoFunPrevII = registraFunPrev<FunPrevII>(
    QStringLiteral("funprev-ii"), QStringLiteral("Fundo Previdência: Acompanhamento Contábil"), QStringLiteral("TFrmFunPrev_II"),
    calculaFunPrevII, molduraFunPrevII, tabelaFunPrevII, relatorioFunPrevII);

} // namespace

} // namespace tcepe::reports
