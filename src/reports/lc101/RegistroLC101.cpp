// The LC 101 reports in the registry (tcepe-cli report rcl / despesa-pessoal, and the menu):
// parameters parsed once into their types, the run with its work files, then the PDF or the
// spreadsheet.
#include "DespesaPessoal.h"
#include "ReceitaCorrenteLiquida.h"

#include "reports/engine/Parametros.h"
#include "reports/engine/Registry.h"

#include "core/Session.h"

#include <limits>

namespace tcepe::reports {

namespace {

// The exercise year is not a request option: it comes from the session's client record through
// clienteDoExercicio, and both parameter parsers put it in p.ano.
int exercicioDoPedido(ReportRequest &pedido)
{
    return clienteDoExercicio(pedido.session()).ano;
}

// Gives the trimmed text of column c, or an empty string when the row has no such column, so a
// client record without CID yields an empty municipality.
QString campo(const db::Row &r, const char *c)
{
    return r.has(QString::fromLatin1(c)) ? r[c].toString().trimmed() : QString();
}

// The entity filter is optional. An absent option gives nullopt, meaning every entity, and a given
// one is read with the bounds 1 to the largest int.
std::optional<int> entidadeDoPedido(ReportRequest &pedido)
{
    return inteiroDoPedido(pedido, opcao::kEntidade, 1, std::numeric_limits<int>::max());
}

// ---------------------------------------------------------------- net current revenue

struct EntradaRCL {
    // The computed figures. The frame in moldura is built from them, so rcl must be filled before
    // moldura.
    RCL rcl;
    Moldura moldura;
    DadosCliente cliente;
    // Only the PDF renderer reads the municipality; the table renderer does not.
    QString municipio;
};

// The bimester is required: without it InvalidOption is thrown with the menu's message. Its bounds
// 1 to 6 are the bimesters of a year.
ParametrosRCL parametrosRCL(ReportRequest &pedido)
{
    ParametrosRCL p;
    p.ano = exercicioDoPedido(pedido);
    const std::optional<int> b = inteiroDoPedido(pedido, opcao::kBimestre, 1, 6);
    if (!b)
        throw InvalidOption(QStringLiteral("Especifique o Bimestre!").toStdString());
    p.bimestre = *b;
    p.entidade = entidadeDoPedido(pedido);
    return p;
}

// The layout folder is read once and serves both the legacy-layout warning and the coat of arms.
// Every path that does not throw returns an entry, never nullopt.
std::optional<EntradaRCL> calculaEntradaRCL(ReportRequest &pedido, const ParametrosRCL &p)
{
    Tdm &sessao = pedido.session();
    const QString pasta = pastaLayouts(sessao);
    avisaLayoutLegado(pasta, kJanelaRCL, pedido.prompter());
    EntradaRCL e;
    e.cliente = dadosDoCliente(sessao.cliente());
    e.municipio = campo(sessao.cliente(), "CID");
    e.rcl = executaRCL(sessao, pedido.prompter(), p);
    // Needs both e.cliente and e.rcl, so it has to stay after executaRCL.
    e.moldura = molduraRCL(e.cliente, e.rcl, brasaoDaPasta(pasta));
    return e;
}

// The bool exists only so that registration runs while this file's static objects are initialised.
// The arguments are, in order: the registered name, the title, the options with placeholder and
// help text, the parse step, the compute step, and two renderers that read the same entry.
const bool rclRegistrado = registraRelatorio(RelatorioCalculado<ParametrosRCL, EntradaRCL>{
    QStringLiteral("rcl"),
    QStringLiteral("LC 101 - ANEXO I: RCL - Receita Corrente Líquida (Modelo 3)"),
    {{opcao::kBimestre, QStringLiteral("B"), QStringLiteral("bimestre de referência, 1 a 6")},
     {opcao::kEntidade, QStringLiteral("N"), QStringLiteral("somente a entidade contábil N (padrão: todas)")}},
    parametrosRCL,
    calculaEntradaRCL,
    [](const EntradaRCL &e) { return std::vector<Tabela>{tabelaRCL(e.rcl, e.moldura, e.cliente)}; },
    [](const EntradaRCL &e) { return relatorioRCL(e.rcl, e.moldura, e.cliente, e.municipio); }});

// ---------------------------------------------------------------- personnel expense

struct EntradaDespesaPessoal {
    // The signatures are fetched from the client record and passed to both renderers.
    DespesaPessoal despesa;
    Moldura moldura;
    std::vector<Signature> assinaturas;
};

// The month is required and bounded 1 to 12. A missing month throws InvalidOption, just as a
// missing bimester does for the RCL.
ParametrosDespesaPessoal parametrosDespesaPessoal(ReportRequest &pedido)
{
    ParametrosDespesaPessoal p;
    p.ano = exercicioDoPedido(pedido);
    const std::optional<int> m = inteiroDoPedido(pedido, opcao::kMes, 1, 12);
    if (!m)
        throw InvalidOption(QStringLiteral("Especifique o Mês!").toStdString());
    p.mes = *m;
    p.entidade = entidadeDoPedido(pedido);
    return p;
}

// Same shape as calculaEntradaRCL. The client data is built inline for the frame only, because
// neither renderer needs it again.
std::optional<EntradaDespesaPessoal> calculaEntradaDespesaPessoal(ReportRequest &pedido, const ParametrosDespesaPessoal &p)
{
    Tdm &sessao = pedido.session();
    const QString pasta = pastaLayouts(sessao);
    avisaLayoutLegado(pasta, kJanelaDespesaPessoal, pedido.prompter());
    EntradaDespesaPessoal e;
    e.despesa = executaDespesaPessoal(sessao, pedido.prompter(), p);
    e.moldura = molduraDespesaPessoal(dadosDoCliente(sessao.cliente()), e.despesa, brasaoDaPasta(pasta));
    e.assinaturas = assinaturasDespesaPessoal(sessao.cliente());
    return e;
}

// Registered as "despesa-pessoal". The help shows MM, and the menu sends the month zero-padded,
// for example "03".
const bool despesaPessoalRegistrada = registraRelatorio(RelatorioCalculado<ParametrosDespesaPessoal, EntradaDespesaPessoal>{
    QStringLiteral("despesa-pessoal"),
    QStringLiteral("LC 101 - ANEXO II: DTP - Despesa Total com Pessoal (Anexo I - Modelo 10 - RGF)"),
    {{opcao::kMes, QStringLiteral("MM"), QStringLiteral("mês de referência, 01 a 12")},
     {opcao::kEntidade, QStringLiteral("N"), QStringLiteral("somente a entidade contábil N (padrão: todas)")}},
    parametrosDespesaPessoal,
    calculaEntradaDespesaPessoal,
    [](const EntradaDespesaPessoal &e) { return std::vector<Tabela>{tabelaDespesaPessoal(e.despesa, e.moldura, e.assinaturas)}; },
    [](const EntradaDespesaPessoal &e) { return relatorioDespesaPessoal(e.despesa, e.moldura, e.assinaturas); }});

} // namespace

} // namespace tcepe::reports
