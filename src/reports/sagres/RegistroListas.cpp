// The lists of the export's checks in the registry of reports, so that tcepe-cli report renders
// them without a run: the same queries, on the session's database, for the options given.
#include "ListasVerificacao.h"

#include "reports/engine/Parametros.h"
#include "reports/engine/Registry.h"

#include "core/Session.h"

#include <limits>

namespace tcepe::reports {

namespace {

// These option names are shared by the parameter readers and the registered option descriptions.
const QString kMes = QStringLiteral("--month");
const QString kEntidade = QStringLiteral("--entity");
const QString kUnidade = QStringLiteral("--unit");
// --only-entity is a flag: parametrosEntidade tests whether it is present and reads no value.
const QString kSomente = QStringLiteral("--only-entity");

// The option, required: absent reads as empty, which is refused as any other bad value.
int numero(const ReportRequest &request, const QString &opcao, int minimo, int maximo)
{
    // An absent option throws before any parsing. A present option is checked against the [minimo,
    // maximo] range by inteiroDoPedido.
    if (!request.has(opcao))
        throw InvalidOption(QStringLiteral("Valor inválido para %1: ").arg(opcao).toStdString());
    return *inteiroDoPedido(request, opcao, minimo, maximo);
}

int anoDaSessao(Tdm &sessao)
{
    // The session's exercise text must read as a number. Otherwise no year-based query runs and
    // the request fails with InvalidOption.
    const std::optional<int> ano = sagres::numeroDigitado(sessao.exercicio());
    if (!ano)
        throw InvalidOption(QStringLiteral("O Exercício (%1) não é Válido!").arg(sessao.exercicio()).toStdString());
    return *ano;
}

// The typed parameters of the lists: each list reads those its options give.
struct ParametrosLista {
    int mes = 0;
    int empresa = 0;
    // Without --unit, filtro looks up the entity and uses its court code.
    std::optional<int> unidade; // none: the entity's court code
    bool somente = false;
};

ParametrosLista parametrosMes(ReportRequest &request)
{
    ParametrosLista p;
    // The month must lie in 1 to 13.
    p.mes = numero(request, kMes, 1, 13);
    return p;
}

// The default argument lets the cheque list chain its readers, passing the month result in. The
// contas list starts from an empty set.
ParametrosLista parametrosEntidade(ReportRequest &request, ParametrosLista p = {})
{
    p.empresa = numero(request, kEntidade, 0, std::numeric_limits<int>::max());
    if (request.has(kUnidade))
        p.unidade = numero(request, kUnidade, 0, std::numeric_limits<int>::max());
    p.somente = request.has(kSomente);
    return p;
}

// The entities of the run for the entity, its unit (the entity's court code by default) and
// "only the entity".
sagres::FiltroEmpresa filtro(ReportRequest &request, const ParametrosLista &p)
{
    // If the entity is not found either, unit 0 is passed to filtroDaEntidade.
    std::optional<int> unidade = p.unidade;
    db::Connection &c = request.session().Conexao();
    if (!unidade) {
        const std::optional<sagres::DadosEntidade> e = sagres::consultaEntidade(c, p.empresa);
        if (e)
            unidade = e->codaudesp;
    }
    const std::optional<sagres::FiltroEmpresa> f = sagres::filtroDaEntidade(c, p.empresa, unidade.value_or(0), p.somente);
    // A missing filter, or one with no entities, stops the report instead of running a query that
    // would cover nothing.
    if (!f || f->empresas.isEmpty())
        throw InvalidOption(QStringLiteral("Entidade sem tipo ou unidade gestora sem entidades: %1").arg(p.empresa).toStdString());
    return *f;
}

std::optional<sagres::ListaVerificacao> lista(ReportRequest &request, sagres::ListaVerificacao l, const QString &vazia)
{
    // An empty list shows an information message and produces no report. The client header is only
    // queried when there are rows.
    if (l.linhas.empty()) {
        request.prompter().information(QStringLiteral("Atenção"), vazia);
        return std::nullopt;
    }
    l.cabecalho = sagres::cabecalhoLista(request.session().Conexao());
    return l;
}

// This list takes no options; it depends only on the session's exercise year.
std::optional<sagres::ListaVerificacao> problemas(ReportRequest &request, const ParametrosLista &)
{
    Tdm &sessao = request.session();
    sagres::ListaVerificacao l;
    l.tipo = sagres::TipoLista::Problemas;
    l.linhas = sagres::problemasUnidadesRestos(sessao.Conexao(), anoDaSessao(sessao));
    return lista(request, std::move(l), QStringLiteral("Nenhuma Inconsistência Referente as Unidades Orçamentárias Encontrada!"));
}

std::optional<sagres::ListaVerificacao> cheques(ReportRequest &request, const ParametrosLista &p)
{
    Tdm &sessao = request.session();
    sagres::ListaVerificacao l;
    l.tipo = sagres::TipoLista::Cheques;
    // The period is derived from --month and the session's year, and the entities from the entity
    // options.
    l.linhas = sagres::chequesPorOrdem(sessao.Conexao(), sagres::periodoDaReferencia(p.mes, anoDaSessao(sessao)), filtro(request, p));
    return lista(request, std::move(l), QStringLiteral("Nenhuma ordem de pagamento com mais de um cheque no período."));
}

std::optional<sagres::ListaVerificacao> restos(ReportRequest &request, const ParametrosLista &)
{
    Tdm &sessao = request.session();
    sagres::ListaVerificacao l;
    l.tipo = sagres::TipoLista::RestosExercicio;
    l.linhas = sagres::restosDoExercicio(sessao.Conexao(), anoDaSessao(sessao));
    return lista(request, std::move(l), QStringLiteral("Nenhum resto a pagar com data de empenho no exercício."));
}

std::optional<sagres::ListaVerificacao> contas(ReportRequest &request, const ParametrosLista &p)
{
    sagres::ListaVerificacao l;
    l.tipo = sagres::TipoLista::ContasDuplicadas;
    l.linhas = sagres::contasDuplicadas(request.session().Conexao(), filtro(request, p));
    return lista(request, std::move(l), QStringLiteral("Nenhuma conta bancária em duplicidade."));
}

// Option descriptions shared by the cheque and duplicate-account lists.
const ReportOption kOpcaoEntidade{kEntidade, QStringLiteral("N"), QStringLiteral("número da entidade contábil")};
const ReportOption kOpcaoUnidade{kUnidade, QStringLiteral("U"),
                                 QStringLiteral("código SAGRES da unidade gestora (padrão: o da entidade)")};
const ReportOption kOpcaoSomente{kSomente, {}, QStringLiteral("somente os dados da entidade escolhida")};

using Lista = RelatorioCalculado<ParametrosLista, sagres::ListaVerificacao>;

// Each list is bundled with its options, its parameter reader and its calculator. Its table and
// its report are both derived from the same computed list.
Lista registroLista(sagres::TipoLista tipo, QString descricao, std::vector<ReportOption> opcoes,
                    std::function<ParametrosLista(ReportRequest &)> parametros,
                    std::function<std::optional<sagres::ListaVerificacao>(ReportRequest &, const ParametrosLista &)> calcula)
{
    return {nomeRelatorioLista(tipo),
            std::move(descricao),
            std::move(opcoes),
            std::move(parametros),
            std::move(calcula),
            [](const sagres::ListaVerificacao &l) { return std::vector<Tabela>{tabelaLista(l)}; },
            [](const sagres::ListaVerificacao &l) { return relatorioLista(l); }};
}

const auto semParametros = [](ReportRequest &) { return ParametrosLista{}; };

// Registration runs during static initialisation of this file. The && chain stops at the first
// registraRelatorio that returns false, and later lists are then not registered.
const bool registrados =
    registraRelatorio(registroLista(sagres::TipoLista::Problemas,
                                    QStringLiteral("SAGRES: restos a pagar com unidade orçamentária inexistente no exercício"), {},
                                    semParametros, problemas)) &&
    registraRelatorio(registroLista(sagres::TipoLista::Cheques, QStringLiteral("SAGRES: ordens de pagamento com mais de um cheque no mês"),
                                    {{kMes, QStringLiteral("MM"), QStringLiteral("mês de referência, 01 a 13")}, kOpcaoEntidade,
                                     kOpcaoUnidade, kOpcaoSomente},
                                    [](ReportRequest &r) { return parametrosEntidade(r, parametrosMes(r)); }, cheques)) &&
    registraRelatorio(registroLista(sagres::TipoLista::RestosExercicio,
                                    QStringLiteral("SAGRES: restos a pagar com data de empenho no exercício"), {}, semParametros,
                                    restos)) &&
    registraRelatorio(registroLista(sagres::TipoLista::ContasDuplicadas,
                                    QStringLiteral("SAGRES: contas bancárias em duplicidade para o SAGRES"),
                                    {kOpcaoEntidade, kOpcaoUnidade, kOpcaoSomente},
                                    [](ReportRequest &r) { return parametrosEntidade(r); }, contas));

} // namespace

} // namespace tcepe::reports
