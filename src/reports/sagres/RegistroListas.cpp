// The lists of the export's checks in the registry of reports, so that tcepe-cli report renders
// them without a run: the same queries, on the session's database, for the options given.
#include "ListasVerificacao.h"

#include "reports/engine/Parametros.h"
#include "reports/engine/Registry.h"

#include "core/Session.h"

#include <limits>

namespace tcepe::reports {

namespace {

const QString kMes = QStringLiteral("--month");
const QString kEntidade = QStringLiteral("--entity");
const QString kUnidade = QStringLiteral("--unit");
const QString kSomente = QStringLiteral("--only-entity");

// The option, required: absent reads as empty, which is refused as any other bad value.
int numero(const ReportRequest &request, const QString &opcao, int minimo, int maximo)
{
    if (!request.has(opcao))
        throw InvalidOption(QStringLiteral("Valor inválido para %1: ").arg(opcao).toStdString());
    return *inteiroDoPedido(request, opcao, minimo, maximo);
}

int anoDaSessao(Tdm &sessao)
{
    const std::optional<int> ano = sagres::numeroDigitado(sessao.exercicio());
    if (!ano)
        throw InvalidOption(QStringLiteral("O Exercício (%1) não é Válido!").arg(sessao.exercicio()).toStdString());
    return *ano;
}

// The entities of the run for --entity, --unit (the entity's court code by default) and --only-entity.
sagres::FiltroEmpresa filtro(ReportRequest &request)
{
    const int empresa = numero(request, kEntidade, 0, std::numeric_limits<int>::max());
    std::optional<int> unidade;
    if (request.has(kUnidade))
        unidade = numero(request, kUnidade, 0, std::numeric_limits<int>::max());
    db::Connection &c = request.session().Conexao();
    if (!unidade) {
        const std::optional<sagres::DadosEntidade> e = sagres::consultaEntidade(c, empresa);
        if (e)
            unidade = e->codaudesp;
    }
    const std::optional<sagres::FiltroEmpresa> f = sagres::filtroDaEntidade(c, empresa, unidade.value_or(0), request.has(kSomente));
    if (!f || f->empresas.isEmpty())
        throw InvalidOption(QStringLiteral("Entidade sem tipo ou unidade gestora sem entidades: %1").arg(empresa).toStdString());
    return *f;
}

std::optional<Report> lista(ReportRequest &request, sagres::ListaVerificacao l, const QString &vazia)
{
    if (l.linhas.empty()) {
        request.prompter().information(QStringLiteral("Atenção"), vazia);
        return std::nullopt;
    }
    l.cabecalho = sagres::cabecalhoLista(request.session().Conexao());
    return relatorioLista(l);
}

std::optional<Report> problemas(ReportRequest &request)
{
    Tdm &sessao = request.session();
    sagres::ListaVerificacao l;
    l.tipo = sagres::TipoLista::Problemas;
    l.linhas = sagres::problemasUnidadesRestos(sessao.Conexao(), anoDaSessao(sessao));
    return lista(request, std::move(l), QStringLiteral("Nenhuma Inconsistência Referente as Unidades Orçamentárias Encontrada!"));
}

std::optional<Report> cheques(ReportRequest &request)
{
    const int mes = numero(request, kMes, 1, 13);
    Tdm &sessao = request.session();
    sagres::ListaVerificacao l;
    l.tipo = sagres::TipoLista::Cheques;
    l.linhas = sagres::chequesPorOrdem(sessao.Conexao(), sagres::periodoDaReferencia(mes, anoDaSessao(sessao)), filtro(request));
    return lista(request, std::move(l), QStringLiteral("Nenhuma ordem de pagamento com mais de um cheque no período."));
}

std::optional<Report> restos(ReportRequest &request)
{
    Tdm &sessao = request.session();
    sagres::ListaVerificacao l;
    l.tipo = sagres::TipoLista::RestosExercicio;
    l.linhas = sagres::restosDoExercicio(sessao.Conexao(), anoDaSessao(sessao));
    return lista(request, std::move(l), QStringLiteral("Nenhum resto a pagar com data de empenho no exercício."));
}

std::optional<Report> contas(ReportRequest &request)
{
    sagres::ListaVerificacao l;
    l.tipo = sagres::TipoLista::ContasDuplicadas;
    l.linhas = sagres::contasDuplicadas(request.session().Conexao(), filtro(request));
    return lista(request, std::move(l), QStringLiteral("Nenhuma conta bancária em duplicidade."));
}

const ReportOption kOpcaoEntidade{kEntidade, QStringLiteral("N"), QStringLiteral("número da entidade contábil")};
const ReportOption kOpcaoUnidade{kUnidade, QStringLiteral("U"),
                                 QStringLiteral("código SAGRES da unidade gestora (padrão: o da entidade)")};
const ReportOption kOpcaoSomente{kSomente, {}, QStringLiteral("somente os dados da entidade escolhida")};

const bool registrados =
    registerReport({nomeRelatorioLista(sagres::TipoLista::Problemas),
                    QStringLiteral("SAGRES: restos a pagar com unidade orçamentária inexistente no exercício"),
                    {},
                    problemas}) &&
    registerReport({nomeRelatorioLista(sagres::TipoLista::Cheques),
                    QStringLiteral("SAGRES: ordens de pagamento com mais de um cheque no mês"),
                    {{kMes, QStringLiteral("MM"), QStringLiteral("mês de referência, 01 a 13")}, kOpcaoEntidade,
                     kOpcaoUnidade, kOpcaoSomente},
                    cheques}) &&
    registerReport({nomeRelatorioLista(sagres::TipoLista::RestosExercicio),
                    QStringLiteral("SAGRES: restos a pagar com data de empenho no exercício"),
                    {},
                    restos}) &&
    registerReport({nomeRelatorioLista(sagres::TipoLista::ContasDuplicadas),
                    QStringLiteral("SAGRES: contas bancárias em duplicidade para o SAGRES"),
                    {kOpcaoEntidade, kOpcaoUnidade, kOpcaoSomente},
                    contas});

} // namespace

} // namespace tcepe::reports
