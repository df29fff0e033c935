/*
 * Implements the PCASP engine. The constructor makes two reads: the client's PCASP flag from the
 * host database and the state's rule row from the reference database. From these it fixes which
 * state's rules apply to revenue, expenditure and the chart. The rule look-ups then query the
 * reference database with those choices and the exercise. UtilizaPcasp runs its query on the first
 * call only and keeps the answer. Current-account layouts come from layoutContaCorrente without a
 * query. A missing row gives empty text rather than an error.
 */
#include "pcasp/TPCASP.h"

#include "pcasp/Consultas.h"
#include "pcasp/LayoutsContaCorrente.h"

#include <algorithm>

namespace tcepe::pcasp {

namespace {

// Reads the named column of the first row, trimmed, or gives an empty string when there are no
// rows, so every look-up below turns a missing rule into empty text.
QString texto(const db::Rows &linhas, const char *coluna)
{
    return linhas.empty() ? QString() : db::textoAparado(linhas.front()[coluna]);
}

// The filters name the account column by a marker.
QString comConta(QString filtro)
{
    return filtro.replace(QStringLiteral("/*CONTA*/"), QStringLiteral("BALCO"));
}

// An exact, case-sensitive match against each listed abbreviation.
bool umDe(const QString &uf, std::initializer_list<const char *> estados)
{
    return std::any_of(estados.begin(), estados.end(), [&](const char *e) { return uf == QLatin1String(e); });
}

} // namespace

QString mensagemEstadoDesconhecido(const QString &estado)
{
    return QStringLiteral("O estado do cliente (CADCLI.EST = \"%1\") não é um dos 27 estados do PCASP: "
                          "serão usados os valores nacionais (subdesdobro \"00\", natureza da receita com 8 "
                          "dígitos, plano com 7 níveis).")
        .arg(estado);
}

TPCASP::TPCASP(const QString &estado, const QString &exercicio, std::shared_ptr<IPCASPDataAccess> dataAccess,
               const std::function<void(const QString &)> &avisoEstado)
    : FDataAccess(std::move(dataAccess)), FExercicio(exercicio), FEstado(estado), FUF(indiceUF(estado))
{
    // The warning goes out only when the state is unknown and a callback was given, and only here,
    // once per engine.
    if (!FUF && avisoEstado)
        avisoEstado(estado);

    // True only when the trimmed flag is exactly "S". No row gives false.
    FPCASPAtivo = texto(FDataAccess->ConsultaSistema(consultas::kPcaspCliente, {}), "PCASP") == QLatin1String("S");

    // A flag "S" selects the standard (SP) rules; anything else, a missing row too, the state's own.
    const db::Rows estados = FDataAccess->ConsultaPCASP(consultas::kEstadoRegras, {estado});
    // A non-numeric exercise gives 0, which counts as before 2014 for the overrides below.
    const int ano = exercicio.toInt();
    const auto escolha = [&](const char *flag) {
        return texto(estados, flag) == QLatin1String("S") ? QStringLiteral("SP") : estado;
    };
    // RR, PI and PB kept the standard rules until 2013; PE kept the standard chart.
    const bool padraoAte2013 = ano < 2014 && umDe(estado, {"RR", "PI", "PB"});
    // For example, PI in 2013 gets "SP" for revenue and expenditure whatever its row says. In 2014
    // it follows UTILIZA_RECEITA_PADRAO.
    F_UF_RECEITA = padraoAte2013 ? QStringLiteral("SP") : escolha("UTILIZA_RECEITA_PADRAO");
    F_UF_DESPESA = padraoAte2013 ? QStringLiteral("SP") : escolha("UTILIZA_DESPESA_PADRAO");
    // PE joins the three states only for the chart. After 2013, or for any other state, only the
    // row's flag decides.
    FUtilizaPlanoPadrao = (ano < 2014 && umDe(estado, {"RR", "PI", "PB", "PE"})) ||
                          texto(estados, "UTILIZA_PLANO_PADRAO") == QLatin1String("S");
    // F_UF_PLANO also selects the rows for ContaContrapartida and the layouts for ContaCorrente.
    F_UF_PLANO = FUtilizaPlanoPadrao ? QStringLiteral("SP") : estado;
}

bool TPCASP::UtilizaPcasp()
{
    if (FCunsultaUtilizaPcasp) {
        // PA in 2014 with the client's flag on skips the first-exercise query.
        if (FExercicio == QLatin1String("2014") && FEstado == QLatin1String("PA") && FPCASPAtivo) {
            FUtilizaPcasp = true;
        } else {
            // Compared as text; an empty or missing first exercise comes before any year.
            const QString inicial =
                texto(FDataAccess->ConsultaPCASP(consultas::kEstadoExercicioInicial, {FEstado}), "EXERC_INICIAL");
            // A text comparison gives the right order for four-digit years, for example "2013" <=
            // "2014".
            FUtilizaPcasp = QString::compare(inicial, FExercicio) <= 0;
        }
        // Cleared after the first answer, so later calls return FUtilizaPcasp without a query.
        FCunsultaUtilizaPcasp = false;
    }
    return FUtilizaPcasp;
}

bool TPCASP::UtilizaPcaspEstendido()
{
    // The extended chart needs both PCASP in use and one of these seven states.
    return UtilizaPcasp() && umDe(FEstado, {"PR", "TO", "RO", "MT", "AL", "RS", "PA"});
}

int TPCASP::QuantidadeNiveis() const
{
    return constantesUF(FUF).quantidadeNiveis;
}

int TPCASP::TamanhoSubdesdobro(const QString &uf) const
{
    // Uses the state passed in, not the client's, and gives the length of that state's default
    // sub-item text.
    return int(qstrlen(constantesUF(indiceUF(uf)).subdesdobroPadrao));
}

TPCASPDespesaResult TPCASP::RegrasDespesa(const QString &catec)
{
    // The default sub-item is the client's own state's, whichever state's rules apply.
    const QString chave = TCatec::deTexto(catec).ToString(FUF);
    // Only the first row returned is used. The rule state is F_UF_DESPESA, which may be "SP"
    // rather than the client's state.
    const db::Rows linhas = FDataAccess->ConsultaPCASP(consultas::kRegrasDespesa, {chave, F_UF_DESPESA, FExercicio});
    TPCASPDespesaResult r;
    r.FiltroDebito = comConta(texto(linhas, "EMPENHO_DEBITO"));
    r.FiltroCredito = comConta(texto(linhas, "EMPENHO_CREDITO"));
    r.ContaDebito = texto(linhas, "CONTA_VARIACAO");
    r.ContaCredito = texto(linhas, "CONTA_COMPETEN");
    return r;
}

TPCASPReceitaResult TPCASP::RegrasReceita(const QString &codre)
{
    // The revenue code is formatted by the client's own state, and looked up under F_UF_RECEITA.
    const QString chave = TCodre{codre}.ToString(FUF);
    const db::Rows linhas = FDataAccess->ConsultaPCASP(consultas::kRegrasReceita, {chave, F_UF_RECEITA, FExercicio});
    TPCASPReceitaResult r;
    r.FiltroPatrimV = comConta(texto(linhas, "FILTRO_VARIACAO"));
    r.FiltroPatrimC = comConta(texto(linhas, "FILTRO_COMPETEN"));
    r.ContaPatrimV = texto(linhas, "CONTA_VARIACAO");
    r.ContaPatrimC = texto(linhas, "CONTA_COMPETEN");
    return r;
}

QString TPCASP::ContaContrapartida(const QString &conta)
{
    bool ok = false;
    const int ano = FExercicio.toInt(&ok);
    // A non-numeric exercise answers empty without a query.
    if (!ok)
        return {};
    // Reads the previous year's pairs for the chart's state.
    db::Rows linhas = FDataAccess->ConsultaPCASP(consultas::kContrapartida, {QString::number(ano - 1), F_UF_PLANO});
    // "The next row" in a stated order, whatever order the rows arrive in: by group number, the
    // debit side first within a group, then by account.
    struct Chave {
        std::int64_t grupo;
        int lado;
        QString conta;
        bool operator<(const Chave &o) const
        {
            return std::tie(grupo, lado, conta) < std::tie(o.grupo, o.lado, o.conta);
        }
    };
    const auto chave = [](const db::Row &r) {
        // A missing or null GRUPO sorts as 0. Lado is 0 for "D" and 1 otherwise, so debits come
        // first within a group.
        return Chave{r["GRUPO"].intOr(0), db::textoAparado(r["D_C"]) == QLatin1String("D") ? 0 : 1,
                     db::textoAparado(r["CONTA"])};
    };
    // Stable sort, so rows with equal keys keep the order they arrived in.
    std::stable_sort(linhas.begin(), linhas.end(),
                     [&](const db::Row &a, const db::Row &b) { return chave(a) < chave(b); });
    const auto achada = std::find_if(linhas.begin(), linhas.end(),
                                     [&](const db::Row &r) { return db::textoAparado(r["CONTA"]) == conta; });
    // An account that is absent, or found on the credit side, has no counterpart.
    if (achada == linhas.end() || db::textoAparado((*achada)["D_C"]) != QLatin1String("D"))
        return {};
    const auto seguinte = std::next(achada);
    // For sorted rows (1,D,A) and (1,C,B), account A gives B. The next row may belong to the next
    // group, and the last row gives empty text.
    return seguinte == linhas.end() ? QString() : db::textoAparado((*seguinte)["CONTA"]);
}

std::optional<ContaCorrenteResult> TPCASP::ContaCorrente(int tipo, const QString &modo) const
{
    // A non-numeric exercise reaches the layouts as year 0.
    return layoutContaCorrente(F_UF_PLANO, FExercicio.toInt(), tipo, modo);
}

std::optional<QByteArray> TPCASP::ArquivoAuxiliar(const QString &nome)
{
    // The name is upper-cased before it is bound.
    const db::Rows linhas = FDataAccess->ConsultaPCASP(consultas::kArquivoAuxiliar, {nome.toUpper()});
    // No row, or a NULL blob, gives an empty optional. An empty non-null blob gives an empty
    // array.
    if (linhas.empty() || linhas.front()["DADOS"].isNull())
        return std::nullopt;
    // A binary blob arrives as Latin-1 text, one character per byte.
    return linhas.front()["DADOS"].toString().toLatin1();
}

} // namespace tcepe::pcasp
