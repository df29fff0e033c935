// The extra-budget, cash and payment annexes and the cover letter in the registry of reports
// (tcepe-cli report anexo-iv ... oficio): each parses its parameters once, computes over one
// read-only snapshot, and serves its PDF and its spreadsheet from that computation.
#include "AnexoIV.h"
#include "AnexoVII.h"
#include "AnexoXII.h"
#include "AnexoXIII.h"
#include "AnexoXIV.h"
#include "AnexoXV.h"
#include "AnexoXVII.h"
#include "MenuAnexos.h"
#include "Oficio.h"

#include "reports/engine/Registry.h"

#include "core/Session.h"

#include <limits>

namespace tcepe::reports {

namespace {

// Both the parser and the computation call this, so the year is checked once at parse time and
// again at compute time. A year below 1900 is refused, and the message quotes sessao.exercicio(),
// not the parsed year.
ClienteExtra clienteValido(Tdm &sessao)
{
    ClienteExtra c = clienteExtra(sessao.cliente());
    if (c.dados.ano < 1900)
        throw InvalidOption(QStringLiteral("O Exercício (%1) não é Válido!").arg(sessao.exercicio()).toStdString());
    return c;
}

// A month report refuses a typed period, with the menu's words.
ParametrosExtra parametros(ReportRequest &pedido, bool soMes)
{
    // The client is validated before any option, so an invalid year is reported even when the
    // options are also wrong.
    const ClienteExtra c = clienteValido(pedido.session());
    // Only month-only reports require --month; for the others, periodoDoPedido decides between a
    // month and --from/--to.
    if (soMes && !pedido.has(opcao::kMes))
        throw InvalidOption(kExigeMes.toStdString());
    ParametrosExtra p;
    p.periodo = periodoDoPedido(pedido, c.dados.ano);
    // The entity must be at least 1; the optional result is stored as returned, so no entity is
    // chosen here when the option is absent.
    p.entidade = inteiroDoPedido(pedido, opcao::kEntidade, 1, std::numeric_limits<int>::max());
    // The date is fixed at parse time and carried into Entrada, so the spreadsheet and the PDF
    // print the same day.
    p.hoje = QDate::currentDate();
    return p;
}

// kOpcaoMes and kOpcaoSoMes differ only in their help text; the one chosen depends on soMes in
// registra.
const ReportOption kOpcaoMes{opcao::kMes, QStringLiteral("MM"), QStringLiteral("mês de referência, 01 a 12 (ou --from e --to)")};
const ReportOption kOpcaoSoMes{opcao::kMes, QStringLiteral("MM"), QStringLiteral("mês de referência, 01 a 12 (obrigatório)")};
const ReportOption kOpcaoInicio{opcao::kInicio, QStringLiteral("DD/MM/AAAA"), QStringLiteral("início do período")};
const ReportOption kOpcaoFim{opcao::kFim, QStringLiteral("DD/MM/AAAA"), QStringLiteral("fim do período")};
const ReportOption kOpcaoEntidade{opcao::kEntidade, QStringLiteral("N"), QStringLiteral("somente a entidade contábil N (padrão: todas)")};

// What every annex here computes from: its result, its frame and CADCLI.
template <class A>
struct Entrada {
    // The computed annex, moved in from calcula's result.
    A anexo;
    // Built from the client data, the period and the crest of the layout folder.
    Moldura moldura;
    ClienteExtra cliente;
    // Copied from ParametrosExtra::hoje, not read again at compute time.
    QDate hoje;
};

// Registers an annex: `calcula(tx, p)` → A, `moldura(dados, periodo, brasao)`, then the table and
// the page from the entry.
template <class A>
bool registra(const QString &nome, const QString &descricao, const QString &janela, bool soMes, std::vector<ReportOption> extras,
              std::function<A(db::Transaction &, const ParametrosExtra &)> calcula,
              std::function<Moldura(const DadosCliente &, const Periodo &, const QImage &)> moldura,
              std::function<Tabela(const Entrada<A> &)> tabela, std::function<Report(const Entrada<A> &)> pagina,
              std::function<void(ReportRequest &, ParametrosExtra &)> mais = {})
{
    // For example, anexo-xvii (soMes false) gets month, from, to, entity and then --processar;
    // anexo-xiv (soMes true) gets month and entity only.
    std::vector<ReportOption> opcoes = soMes ? std::vector<ReportOption>{kOpcaoSoMes} : std::vector<ReportOption>{kOpcaoMes, kOpcaoInicio, kOpcaoFim};
    opcoes.push_back(kOpcaoEntidade);
    opcoes.insert(opcoes.end(), extras.begin(), extras.end());
    return registraRelatorio(RelatorioCalculado<ParametrosExtra, Entrada<A>>{
        nome, descricao, opcoes,
        [soMes, mais](ReportRequest &pedido) {
            // The base parse runs first, so mais can only add to an already validated p;
            // anexo-xvii uses it to set variante.
            ParametrosExtra p = parametros(pedido, soMes);
            if (mais)
                mais(pedido, p);
            return p;
        },
        [janela, calcula, moldura](ReportRequest &pedido, const ParametrosExtra &p) -> std::optional<Entrada<A>> {
            Tdm &sessao = pedido.session();
            // The client is re-read and re-validated here instead of being carried over from the
            // parser.
            const ClienteExtra cliente = clienteValido(sessao);
            const QString pasta = pastaLayouts(sessao);
            avisaLayoutLegado(pasta, janela, pedido.prompter());
            db::Transaction tx(sessao.Conexao(), db::TransactionOptions::snapshotReadOnly());
            // Braced initialisation evaluates left to right, so calcula runs in the snapshot
            // before the frame and the crest are built.
            return Entrada<A>{calcula(tx, p), moldura(cliente.dados, p.periodo, brasaoDaPasta(pasta)), cliente, p.hoje};
        },
        [tabela](const Entrada<A> &e) { return std::vector<Tabela>{tabela(e)}; }, pagina});
}

// The table and page lambdas take the same arguments, so both outputs come from one Entrada. IV,
// VII and XV pass only cliente.dados; XII, XIII, XIV and XVII pass the whole client and hoje.
const bool anexoIV = registra<AnexoIV>(
    QStringLiteral("anexo-iv"), QStringLiteral("ANEXO TC-04: Balancete Extra-Orçamentário"), kJanelaAnexoIV, false, {}, calculaAnexoIV,
    molduraAnexoIV, [](const auto &e) { return tabelaAnexoIV(e.anexo, e.moldura, e.cliente.dados); },
    [](const auto &e) { return relatorioAnexoIV(e.anexo, e.moldura, e.cliente.dados); });

const bool anexoVII = registra<AnexoVII>(
    QStringLiteral("anexo-vii"), QStringLiteral("ANEXO TC-07: Razão de Banco/Caixa"), kJanelaAnexoVII, false, {}, calculaAnexoVII,
    molduraAnexoVII, [](const auto &e) { return tabelaAnexoVII(e.anexo, e.moldura, e.cliente.dados); },
    [](const auto &e) { return relatorioAnexoVII(e.anexo, e.moldura, e.cliente.dados); });

const bool anexoXII = registra<AnexoXII>(
    QStringLiteral("anexo-xii"), QStringLiteral("ANEXO TC-12: Relação dos Pagamentos Efetuados no Mês (por empenho)"), kJanelaAnexoXII,
    false, {}, calculaAnexoXII, molduraAnexoXII, [](const auto &e) { return tabelaAnexoXII(e.anexo, e.moldura, e.cliente, e.hoje); },
    [](const auto &e) { return relatorioAnexoXII(e.anexo, e.moldura, e.cliente, e.hoje); });

const bool anexoXIII = registra<AnexoXIII>(
    QStringLiteral("anexo-xiii"), QStringLiteral("ANEXO TC-13: Relação dos Pagamentos Efetuados no Mês (por ordem de pagamento)"),
    kJanelaAnexoXIII, false, {}, calculaAnexoXIII, molduraAnexoXIII,
    [](const auto &e) { return tabelaAnexoXIII(e.anexo, e.moldura, e.cliente, e.hoje); },
    [](const auto &e) { return relatorioAnexoXIII(e.anexo, e.moldura, e.cliente, e.hoje); });

// anexo-xiv and anexo-xv are the month-only reports here (soMes true), so they refuse --from/--to
// without a month.
const bool anexoXIV = registra<AnexoXIV>(
    QStringLiteral("anexo-xiv"), QStringLiteral("ANEXO TC-14: Quadro Demonstrativo da Despesa com Pessoal"), kJanelaAnexoXIV, true, {},
    calculaAnexoXIV, molduraAnexoXIV, [](const auto &e) { return tabelaAnexoXIV(e.anexo, e.moldura, e.cliente, e.hoje); },
    [](const auto &e) { return relatorioAnexoXIV(e.anexo, e.moldura, e.cliente, e.hoje); });

const bool anexoXV = registra<AnexoXV>(
    QStringLiteral("anexo-xv"), QStringLiteral("ANEXO TC-15: Quadro de Detalhamento por Conta Bancária e Termo de Conferência de Saldo"),
    kJanelaAnexoXV, true, {}, calculaAnexoXV, molduraAnexoXV,
    [](const auto &e) { return tabelaAnexoXV(e.anexo, e.moldura, e.cliente.dados); },
    [](const auto &e) { return relatorioAnexoXV(e.anexo, e.moldura, e.cliente.dados); });

const QString kOpcaoProcessar = QStringLiteral("--processar");

// An absent --processar gives 1 (registration and write-off); values outside 0 to 1 are refused by
// inteiroDoPedido.
const bool anexoXVII = registra<AnexoXVII>(
    QStringLiteral("anexo-xvii"), QStringLiteral("ANEXO TC-17: Relação Analítica de Receita Extra-Orçamentária"), kJanelaAnexoXVII, false,
    {{kOpcaoProcessar, QStringLiteral("0|1"), QStringLiteral("0 Só Inscrição, 1 Inscrição e Baixa (padrão)")}}, calculaAnexoXVII,
    molduraAnexoXVII, [](const auto &e) { return tabelaAnexoXVII(e.anexo, e.moldura, e.cliente, e.hoje); },
    [](const auto &e) { return relatorioAnexoXVII(e.anexo, e.moldura, e.cliente, e.hoje); },
    [](ReportRequest &pedido, ParametrosExtra &p) { p.variante = inteiroDoPedido(pedido, kOpcaoProcessar, 0, 1).value_or(1); });

// ---------------------------------------------------------------- the cover letter

struct EntradaOficio {
    // The parsed letter parameters, passed unchanged to relatorioOficio.
    ParametrosOficio p;
    ClienteExtra cliente;
    // The crest from the layout folder, read at compute time.
    QImage brasao;
};

const QString kOpcaoNumero = QStringLiteral("--numero");
const QString kOpcaoData = QStringLiteral("--data");
const QString kOpcaoDestinatario = QStringLiteral("--destinatario");
const QString kOpcaoTimbrado = QStringLiteral("--timbrado");

// The cover letter is registered directly, not through registra: it has no entity option and opens
// no database transaction.
const bool oficio = registraRelatorio(RelatorioCalculado<ParametrosOficio, EntradaOficio>{
    QStringLiteral("oficio"),
    QStringLiteral("ANEXO TC-18: Ofício de Encaminhamento"),
    {{opcao::kMes, QStringLiteral("MM"), QStringLiteral("mês de referência, 01 a 12")},
     {kOpcaoNumero, QStringLiteral("TEXTO"), QStringLiteral("Nº do Ofício")},
     {kOpcaoData, QStringLiteral("DD/MM/AAAA"), QStringLiteral("data do ofício (padrão: hoje)")},
     {kOpcaoDestinatario, QStringLiteral("TEXTO"), QStringLiteral("destinatário, linhas separadas por \"|\" (padrão: o inspetor regional)")},
     {kOpcaoTimbrado, QString(), QStringLiteral("imprimir em papel timbrado (sem o cabeçalho)")}},
    [](ReportRequest &pedido) {
        // The result is discarded; the call only refuses an invalid year before any option is
        // parsed.
        clienteValido(pedido.session());
        ParametrosOficio p;
        // The month is optional; an absent --month gives 0.
        p.mes = inteiroDoPedido(pedido, opcao::kMes, 1, 12).value_or(0);
        p.numero = pedido.option(kOpcaoNumero);
        // Defaults to today; a given --data replaces it, and one that does not parse throws with
        // both the typed text and the option name.
        p.data = QDate::currentDate();
        if (pedido.has(kOpcaoData)) {
            const auto d = dataDigitada(pedido.option(kOpcaoData));
            if (!d)
                throw InvalidOption(QStringLiteral("'%1' não é uma data válida (%2).").arg(pedido.option(kOpcaoData), kOpcaoData).toStdString());
            p.data = *d;
        }
        // For example, --destinatario "A|B" gives two lines, A and B; without the option,
        // destinatarioPadrao supplies them.
        p.destinatario = pedido.has(kOpcaoDestinatario) ? pedido.option(kOpcaoDestinatario).split(QLatin1Char('|')) : destinatarioPadrao();
        // --timbrado takes no value; its presence alone sets papelTimbrado.
        p.papelTimbrado = pedido.has(kOpcaoTimbrado);
        return p;
    },
    [](ReportRequest &pedido, const ParametrosOficio &p) -> std::optional<EntradaOficio> {
        Tdm &sessao = pedido.session();
        const QString pasta = pastaLayouts(sessao);
        avisaLayoutLegado(pasta, kJanelaOficio, pedido.prompter());
        // The client is validated a second time here; the entry holds only the parameters, the
        // client and the crest.
        return EntradaOficio{p, clienteValido(sessao), brasaoDaPasta(pasta)};
    },
    [](const EntradaOficio &e) { return tabelasDoRelatorio(relatorioOficio(e.p, e.cliente, e.cliente.dados.ano, e.brasao)); },
    [](const EntradaOficio &e) { return relatorioOficio(e.p, e.cliente, e.cliente.dados.ano, e.brasao); }});

} // namespace

} // namespace tcepe::reports
