// The regional reports in the registry (tcepe-cli report anuais-ii ...): a period of the exercise
// (the whole exercise by default), one read-only snapshot, then the PDF or the spreadsheet.
#include "AnuaisII.h"
#include "AnuaisIeIII.h"
#include "TabelaIII.h"
#include "TabelasRegionais.h"

#include "reports/engine/Parametros.h"
#include "reports/engine/Registry.h"

#include "core/Session.h"

namespace tcepe::reports {

namespace {

// The ANUAIS II figures plus the frame (entity, title, annex, period, coat of arms) that
// relatorioAnuaisII prints around them.
struct EntradaAnuaisII {
    AnuaisII anuais;
    Moldura moldura;
};

// --from and --to, each defaulting to the exercise's first and last day.
ParametrosAnuais parametrosAnuais(ReportRequest &pedido)
{
    // The exercise's year sets the default period, from 1 January to 31 December of that year.
    const DadosCliente cliente = clienteDoExercicio(pedido.session());
    ParametrosAnuais p{QDate(cliente.ano, 1, 1), QDate(cliente.ano, 12, 31)};
    // An absent option keeps the default. A present option that dataDigitada cannot read is
    // rejected with the given message rather than ignored.
    const auto data = [&](const QString &opcao, QDate &destino, const QString &mensagem) {
        if (!pedido.has(opcao))
            return;
        const auto d = dataDigitada(pedido.option(opcao));
        if (!d)
            throw InvalidOption(mensagem.toStdString());
        destino = *d;
    };
    data(opcao::kInicio, p.inicio, QStringLiteral("Data Inicial Inválida!"));
    data(opcao::kFim, p.fim, QStringLiteral("Data Final Inválida!"));
    // Equal dates are allowed (a one-day period). Only an inverted range is refused.
    if (p.inicio > p.fim)
        throw InvalidOption("A Data Inicial não deve ser posterior a Data Final");
    return p;
}

std::optional<EntradaAnuaisII> calculaAnuaisIIDoPedido(ReportRequest &pedido, const ParametrosAnuais &p)
{
    Tdm &sessao = pedido.session();
    const DadosCliente cliente = dadosDoCliente(sessao.cliente());
    // All of ANUAIS II is computed inside this one read-only snapshot, so its figures come from a
    // single moment.
    db::Transaction tx(sessao.Conexao(), db::TransactionOptions::snapshotReadOnly());
    EntradaAnuaisII e{calculaAnuaisII(tx, p), {}};
    e.moldura.entidade = cliente.nome;
    e.moldura.titulo = QStringLiteral("RELAÇÃO DA RECEITA");
    e.moldura.anexo = QStringLiteral("ANUAIS II");
    // The period is printed as "dd/MM/yyyy até dd/MM/yyyy", built from the parsed dates, not from
    // the text as typed.
    e.moldura.periodo =
        QStringLiteral("%1 até %2").arg(p.inicio.toString(QStringLiteral("dd/MM/yyyy")), p.fim.toString(QStringLiteral("dd/MM/yyyy")));
    e.moldura.brasao = brasaoPadrao();
    return e;
}

// Shared by anuais-ii and anuais-iii as a whole, and by anuais-i through its two elements.
const std::vector<ReportOption> kOpcoesAnuais = {
    {opcao::kInicio, QStringLiteral("DD/MM/AAAA"), QStringLiteral("início do período (padrão: 01/01 do exercício)")},
    {opcao::kFim, QStringLiteral("DD/MM/AAAA"), QStringLiteral("fim do período (padrão: 31/12 do exercício)")}};

// The registration runs during static initialisation of this translation unit. The bool exists
// only to hold the result so that the call is made.
const bool registradoII = registraRelatorio(RelatorioCalculado<ParametrosAnuais, EntradaAnuaisII>{
    QStringLiteral("anuais-ii"),
    QStringLiteral("ANUAIS II: Relação da Receita (planilha anual)"),
    kOpcoesAnuais,
    parametrosAnuais,
    calculaAnuaisIIDoPedido,
    [](const EntradaAnuaisII &e) { return std::vector<Tabela>{tabelaAnuaisII(e.anuais)}; },
    [](const EntradaAnuaisII &e) { return relatorioAnuaisII(e.anuais, e.moldura); }});

// Data only, with no frame. Neither the anuais-i nor the anuais-iii report below sets a header.
template <class C>
struct EntradaAnual {
    C dados;
};

// C must be given explicitly because it appears only in the return type. P and F are deduced from
// the arguments.
template <class C, class P, class F>
std::optional<EntradaAnual<C>> calculaAnual(ReportRequest &pedido, const P &p, F calcula)
{
    // Each call opens its own read-only snapshot and passes it to calcula, so the whole report
    // reads one consistent state.
    db::Transaction tx(pedido.session().Conexao(), db::TransactionOptions::snapshotReadOnly());
    return EntradaAnual<C>{calcula(tx, p)};
}

using EntradaAnuaisI = EntradaAnual<std::vector<LinhaAnuaisI>>;
const bool registradoI = registraRelatorio(RelatorioCalculado<ParametrosAnuaisI, EntradaAnuaisI>{
    QStringLiteral("anuais-i"),
    QStringLiteral("ANUAIS: Empenhos/Liquidações/Pagamentos (planilha anual)"),
    {kOpcoesAnuais[0], kOpcoesAnuais[1],
     {opcao::kVariante, QStringLiteral("0|1|2|3"),
      QStringLiteral("0 Orçamentários, 1 Extra-Orçamentários, 2 Restos a Pagar, 3 Todos (padrão)")},
     {QStringLiteral("--categoria"), QStringLiteral("9.9.99.99.99"),
      QStringLiteral("somente a categoria econômica (posições em branco valem qualquer caractere)")}},
    [](ReportRequest &pedido) {
        ParametrosAnuaisI p;
        p.periodo = parametrosAnuais(pedido);
        p.tipo = TipoAnuaisI(inteiroDoPedido(pedido, opcao::kVariante, 0, 3).value_or(3));
        // Kept as typed. padraoCategoria turns it into the LIKE pattern.
        p.categoria = pedido.option(QStringLiteral("--categoria"));
        return p;
    },
    [](ReportRequest &pedido, const ParametrosAnuaisI &p) {
        return calculaAnual<std::vector<LinhaAnuaisI>>(pedido, p, calculaAnuaisI);
    },
    [](const EntradaAnuaisI &e) { return std::vector<Tabela>{tabelaAnuaisI(e.dados)}; },
    [](const EntradaAnuaisI &e) {
        // Landscape with a 4.5-point font and no court header. The margins are set here, not taken
        // from a shared default.
        LayoutTabela layout;
        layout.pagina.orientation = Orientation::Landscape;
        layout.pagina.margins = {4, 6, 4, 6};
        layout.fonte = Font(4.5);
        Report r = relatorioDaTabela(tabelaAnuaisI(e.dados), layout);
        r.name = QStringLiteral("ANUAIS - Empenhos/Liquidações/Pagamentos");
        return r;
    }});

using EntradaAnuaisIII = EntradaAnual<std::vector<LinhaAnuaisIII>>;
// Same period options and same bare landscape layout as anuais-i, but with no variant or category.
const bool registradoIII = registraRelatorio(RelatorioCalculado<ParametrosAnuais, EntradaAnuaisIII>{
    QStringLiteral("anuais-iii"),
    QStringLiteral("ANUAIS III: Relação da Despesa (planilha anual, retenções por tipo)"),
    kOpcoesAnuais,
    parametrosAnuais,
    [](ReportRequest &pedido, const ParametrosAnuais &p) {
        return calculaAnual<std::vector<LinhaAnuaisIII>>(pedido, p, calculaAnuaisIII);
    },
    [](const EntradaAnuaisIII &e) { return std::vector<Tabela>{tabelaAnuaisIII(e.dados)}; },
    [](const EntradaAnuaisIII &e) {
        LayoutTabela layout;
        layout.pagina.orientation = Orientation::Landscape;
        layout.pagina.margins = {4, 6, 4, 6};
        layout.fonte = Font(4.5);
        Report r = relatorioDaTabela(tabelaAnuaisIII(e.dados), layout);
        r.name = QStringLiteral("ANUAIS III - Relação da Despesa");
        return r;
    }});

// ---------------------------------------------------------------- the tables of a month

const QString kMeses[] = {QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
                          QStringLiteral("Abril"),   QStringLiteral("Maio"),      QStringLiteral("Junho"),
                          QStringLiteral("Julho"),   QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
                          QStringLiteral("Outubro"), QStringLiteral("Novembro"),  QStringLiteral("Dezembro")};

// --month MM is required: "Escolha o Mês de Referência !" otherwise.
ParametrosRegional parametrosDoMes(ReportRequest &pedido)
{
    // Only the year is taken from the client's exercise. The month must come from the request.
    const DadosCliente cliente = clienteDoExercicio(pedido.session());
    // A month outside 1..12, or no month at all, ends up in the error below.
    const std::optional<int> mes = inteiroDoPedido(pedido, opcao::kMes, 1, 12);
    if (!mes)
        throw InvalidOption("Escolha o Mês de Referência !");
    return {*mes, cliente.ano};
}

// cliente is kept beside the frame because relatorioAnexoExtra needs it for the signature block.
template <class C>
struct EntradaRegional {
    C dados;
    Moldura moldura;
    DadosCliente cliente;
};

template <class P, class C, class F>
std::optional<EntradaRegional<C>> calculaRegional(ReportRequest &pedido, const P &p, const QString &titulo, const QString &anexo,
                                                  const QString &periodo, F calcula, const QString &janela)
{
    // A legacy layout "VUZUD_<window>.RTM" in the layouts folder is reported once, never applied.
    avisaLayoutLegado(pastaLayouts(pedido.session()), janela, pedido.prompter());
    // The legacy-layout warning above is given before any database work.
    Tdm &sessao = pedido.session();
    const DadosCliente cliente = dadosDoCliente(sessao.cliente());
    db::Transaction tx(sessao.Conexao(), db::TransactionOptions::snapshotReadOnly());
    // The frame is built from the same client data that the whole entry carries.
    return EntradaRegional<C>{calcula(tx, p), molduraRegional(cliente, titulo, anexo, periodo), cliente};
}

// The only option of the monthly tables.
const std::vector<ReportOption> kOpcaoMes = {{opcao::kMes, QStringLiteral("MM"), QStringLiteral("mês de referência, 01 a 12")}};

using EntradaTabelaI = EntradaRegional<std::vector<LinhaTabelaI>>;
const bool registradoTabelaI = registraRelatorio(RelatorioCalculado<ParametrosRegional, EntradaTabelaI>{
    QStringLiteral("tabela-i"),
    QStringLiteral("TABELA I: Informações Gerais (fornecedores e processo licitatório)"),
    kOpcaoMes,
    parametrosDoMes,
    [](ReportRequest &pedido, const ParametrosRegional &p) {
        // P and C are spelled out so that the function name passed as F can be deduced as a
        // function pointer.
        return calculaRegional<ParametrosRegional, std::vector<LinhaTabelaI>>(
            pedido, p, QStringLiteral("TABELA 1 - INFORMAÇÕES GERAIS"), QStringLiteral("TABELA I"), p.periodo(), calculaTabelaI,
            QStringLiteral("TTabela_I"));
    },
    [](const EntradaTabelaI &e) { return std::vector<Tabela>{tabelaTabelaI(e.dados)}; },
    [](const EntradaTabelaI &e) { return relatorioTabelaI(e.dados, e.moldura); }});

using EntradaTabelaII = EntradaRegional<std::vector<LinhaTabelaII>>;
const bool registradoTabelaII = registraRelatorio(RelatorioCalculado<ParametrosRegional, EntradaTabelaII>{
    QStringLiteral("tabela-ii"),
    QStringLiteral("TABELA II: Relatório de Empenhos (por fornecedor)"),
    kOpcaoMes,
    parametrosDoMes,
    [](ReportRequest &pedido, const ParametrosRegional &p) {
        return calculaRegional<ParametrosRegional, std::vector<LinhaTabelaII>>(
            pedido, p, QStringLiteral("TABELA 2 - RELATÓRIO DE EMPENHOS"), QStringLiteral("TABELA II"), p.periodo(),
            calculaTabelaII, QStringLiteral("TTabela_II"));
    },
    [](const EntradaTabelaII &e) { return std::vector<Tabela>{tabelaTabelaII(e.dados)}; },
    [](const EntradaTabelaII &e) { return relatorioTabelaII(e.dados, e.moldura); }});

using EntradaTabelaIII = EntradaRegional<std::vector<ProcessoLicitatorio>>;
// Reads no database. Its rows come from the process file, which carregaProcessos creates empty if
// it is missing.
const bool registradoTabelaIII = registraRelatorio(RelatorioCalculado<ParametrosRegional, EntradaTabelaIII>{
    QStringLiteral("tabela-iii"),
    QStringLiteral("TABELA III: Processo Licitatório (processos digitados em TCEPELICITPROCESSO.XML)"),
    kOpcaoMes,
    parametrosDoMes,
    [](ReportRequest &pedido, const ParametrosRegional &p) -> std::optional<EntradaTabelaIII> {
        Tdm &sessao = pedido.session();
        const DadosCliente cliente = dadosDoCliente(sessao.cliente());
        // The file sits in the system folder that CaminhoSistema returns for "D".
        const QString arquivo = sessao.configuracao().CaminhoSistema(QStringLiteral("D")) + kArquivoProcessos;
        return EntradaTabelaIII{carregaProcessos(arquivo),
                                molduraRegional(cliente, QStringLiteral("TABELA 3 - PROCESSO LICITATÓRIO"),
                                                QStringLiteral("TABELA III"), p.periodo()),
                                cliente};
    },
    [](const EntradaTabelaIII &e) { return std::vector<Tabela>{tabelaTabelaIII(e.dados)}; },
    [](const EntradaTabelaIII &e) { return relatorioTabelaIII(e.dados, e.moldura); }});

using EntradaExtra = EntradaRegional<AnexoExtra>;
const bool registradoExtra = registraRelatorio(RelatorioCalculado<ParametrosAnexoExtra, EntradaExtra>{
    QStringLiteral("anexo-extra"),
    QStringLiteral("ANEXO: Relação de Empenhos - Liquidações - Pagamentos do mês"),
    {kOpcaoMes[0],
     {opcao::kVariante, QStringLiteral("0|1|2"), QStringLiteral("0 Orçamentários (padrão), 1 Extra-Orçamentários, 2 Restos a Pagar")}},
    [](ReportRequest &pedido) {
        ParametrosAnexoExtra p;
        p.mes = parametrosDoMes(pedido);
        // Here the variant is accepted only in 0..2, and the default is 0 (Orçamentários), unlike
        // anuais-i.
        p.tipo = TipoEmpenhos(inteiroDoPedido(pedido, opcao::kVariante, 0, 2).value_or(0));
        return p;
    },
    [](ReportRequest &pedido, const ParametrosAnexoExtra &p) {
        // Zero-padded month number and its name. For example, mes 3 gives "MES REFERENTE: 03 -
        // Março". The index mes - 1 stays in range because parametrosDoMes accepts only 1..12.
        const QString referente = QStringLiteral("MES REFERENTE: %1 - %2").arg(p.mes.mes, 2, 10, QLatin1Char('0')).arg(kMeses[p.mes.mes - 1]);
        return calculaRegional<ParametrosAnexoExtra, AnexoExtra>(pedido, p,
                                                                 QStringLiteral("RELAÇÃO DE EMPENHOS - LIQUIDAÇÕES - PAGAMENTOS"),
                                                                 QStringLiteral("ANEXO EXTRA"), referente, calculaAnexoExtra,
                                                                 QStringLiteral("TFRMANEXO_EXTRA"));
    },
    [](const EntradaExtra &e) { return std::vector<Tabela>{tabelaAnexoExtra(e.dados)}; },
    [](const EntradaExtra &e) { return relatorioAnexoExtra(e.dados, e.moldura, e.cliente); }});

} // namespace

} // namespace tcepe::reports
