// The pension fund's journal. Its chart keeps the balance-sheet accounts in class 3 (odd groups
// debit-natured, even groups credit-natured, 391101 the net worth) and the variations in class
// 4 (odd groups the decreasing, debit-natured ones; even groups the increasing ones). The
// accounts stay clear of every code the other reports sum from CONDIA (the cash codes 25...,
// the payables 313 and 321..324, the extra-budget allocations' accounts), so only the fund's
// own statements and its entity's chart export see them.
#include "demo/CasosFunPrev.h"

#include "core/Decimal.h"
#include "demo/Aleatorio.h"

#include <QDate>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace tcepe::demo {

namespace {

using Centavos = std::int64_t;

const char *const kBancos = "311201";
const char *const kInvestimentos = "331101";
const char *const kContratosAtivo = "351101";
const char *const kCredores = "325101";
const char *const kProvisao = "341101";
const char *const kContratosPassivo = "361101";
const char *const kPatrimonio = "391101";
const char *const kPessoal = "411101";
const char *const kOutrasCorrentes = "411102";
const char *const kCapital = "411201";
const char *const kConstituicaoProvisao = "431101";
const char *const kContribuicoes = "422101";
const char *const kPatrimonial = "422102";
const char *const kOutrasReceitas = "422109";
const char *const kValorizacao = "442101";

// The journal accounts and their chart parents (levels of 2, 3 and 4 characters), with the
// side of their nature.
const char *const kPlano[][3] = {
    {"310000", "ATIVO FINANCEIRO", "D"},
    {"311000", "DISPONÍVEL", "D"},
    {"311200", "BANCOS CONTA MOVIMENTO", "D"},
    {"311201", "BANCOS CONTA MOVIMENTO", "D"},
    {"320000", "PASSIVO FINANCEIRO", "C"},
    {"325000", "OBRIGAÇÕES A PAGAR", "C"},
    {"325100", "CREDORES DO REGIME PRÓPRIO", "C"},
    {"325101", "BENEFÍCIOS E FORNECEDORES A PAGAR", "C"},
    {"330000", "ATIVO PERMANENTE", "D"},
    {"331000", "INVESTIMENTOS", "D"},
    {"331100", "INVESTIMENTOS DO REGIME PRÓPRIO", "D"},
    {"331101", "APLICAÇÕES DOS RECURSOS DO REGIME PRÓPRIO", "D"},
    {"340000", "PASSIVO PERMANENTE", "C"},
    {"341000", "PROVISÕES", "C"},
    {"341100", "PROVISÕES MATEMÁTICAS PREVIDENCIÁRIAS", "C"},
    {"341101", "PROVISÃO PARA BENEFÍCIOS CONCEDIDOS E A CONCEDER", "C"},
    {"350000", "ATIVO COMPENSADO", "D"},
    {"351000", "COMPENSAÇÕES ATIVAS", "D"},
    {"351100", "CONTRATOS", "D"},
    {"351101", "CONTRATOS DE SERVIÇOS A EXECUTAR", "D"},
    {"360000", "PASSIVO COMPENSADO", "C"},
    {"361000", "COMPENSAÇÕES PASSIVAS", "C"},
    {"361100", "CONTRATOS", "C"},
    {"361101", "EXECUÇÃO DE CONTRATOS DE SERVIÇOS", "C"},
    {"390000", "SALDO PATRIMONIAL", "C"},
    {"391000", "PATRIMÔNIO", "C"},
    {"391100", "PATRIMÔNIO DO REGIME PRÓPRIO", "C"},
    {"391101", "PATRIMÔNIO DO REGIME PRÓPRIO", "C"},
    {"410000", "VARIAÇÕES DIMINUTIVAS - EXECUÇÃO ORÇAMENTÁRIA", "D"},
    {"411000", "DESPESA ORÇAMENTÁRIA", "D"},
    {"411100", "DESPESAS CORRENTES", "D"},
    {"411101", "PESSOAL E ENCARGOS SOCIAIS", "D"},
    {"411102", "OUTRAS DESPESAS CORRENTES", "D"},
    {"411200", "DESPESAS DE CAPITAL", "D"},
    {"411201", "INVESTIMENTOS E INVERSÕES", "D"},
    {"420000", "VARIAÇÕES AUMENTATIVAS - EXECUÇÃO ORÇAMENTÁRIA", "C"},
    {"422000", "RECEITA ORÇAMENTÁRIA", "C"},
    {"422100", "RECEITAS CORRENTES", "C"},
    {"422101", "RECEITA DE CONTRIBUIÇÕES", "C"},
    {"422102", "RECEITA PATRIMONIAL", "C"},
    {"422109", "OUTRAS RECEITAS CORRENTES", "C"},
    {"430000", "VARIAÇÕES DIMINUTIVAS INDEPENDENTES DA EXECUÇÃO", "D"},
    {"431000", "PROVISÕES", "D"},
    {"431100", "PROVISÕES MATEMÁTICAS", "D"},
    {"431101", "CONSTITUIÇÃO DE PROVISÕES MATEMÁTICAS", "D"},
    {"440000", "VARIAÇÕES AUMENTATIVAS INDEPENDENTES DA EXECUÇÃO", "C"},
    {"442000", "GANHOS COM INVESTIMENTOS", "C"},
    {"442100", "VALORIZAÇÃO DE ATIVOS", "C"},
    {"442101", "VALORIZAÇÃO DOS INVESTIMENTOS DO REGIME PRÓPRIO", "C"},
};

QString titulo(const QString &balco)
{
    for (const auto &c : kPlano)
        if (balco == QLatin1String(c[0]))
            return QString::fromUtf8(c[1]);
    return {};
}

bool folha(const char *balco)
{
    return QLatin1String(balco).right(2) != QLatin1String("00");
}

struct Lancamento {
    QDate data;
    QString debito, credito;
    Centavos valor;
    int ie;
};

// The last weekday of the month.
QDate ultimoDiaUtil(int ano, int mes)
{
    QDate d(ano, mes, QDate(ano, mes, 1).daysInMonth());
    while (d.dayOfWeek() > 5)
        d = d.addDays(-1);
    return d;
}

Centavos parte(Centavos valor, double fator)
{
    return Centavos(double(valor) * fator);
}

} // namespace

void escreverDiarioFunPrev(db::Connection &c, std::uint64_t semente)
{
    const int ano = c.scalar(QStringLiteral("SELECT FIRST 1 MEXER FROM CADCLI")).toString().trimmed().toInt();
    const db::Value fundo = c.scalar(QStringLiteral("SELECT MIN(EMPRESA) FROM DESDIS WHERE TIPO = 'PR'"));
    if (fundo.isNull())
        return;
    const int empresa = int(fundo.intOr());
    const QDate inicio(ano, 1, 1);
    Aleatorio rng(semente, QStringLiteral("funprev-%1").arg(ano).toLatin1().constData());

    db::Transaction tx(c);
    std::vector<Lancamento> l;
    // Receipts of the fund's budget revenue items, per day and origin: cash in, revenue.
    std::map<int, Centavos> receitaMes, contribuicaoMes;
    for (const db::Row &r : tx.query(QStringLiteral("SELECT R.DTLAN, SUBSTRING(D.CODRE FROM 2 FOR 1), SUM(R.VAREC) "
                                                   "FROM RECEIT R JOIN RECDIS D ON D.FICHA = R.FICHA "
                                                   "WHERE D.TIPO = 'PR' AND COALESCE(D.EXTRA, 'N') <> 'S' "
                                                   "GROUP BY 1, 2 ORDER BY 1, 2"))) {
        const QDate dia = *r[0].toDate();
        const QString origem = r[1].toString();
        const Centavos v = r[2].decimalOr().centavos();
        const char *conta = origem == u"2" ? kContribuicoes : origem == u"3" ? kPatrimonial : kOutrasReceitas;
        l.push_back({dia, QString::fromLatin1(kBancos), QString::fromLatin1(conta), v, 2});
        receitaMes[dia.month()] += v;
        if (origem == u"2")
            contribuicaoMes[dia.month()] += v;
    }
    // The exercise's commitments of the fund's allocations (annulments negative), per day and
    // category: expenditure, owed.
    for (const db::Row &r : tx.query(QStringLiteral("SELECT E.DATAE, SUBSTRING(I.CATEC FROM 1 FOR 3), SUM(E.VADEM) "
                                                   "FROM DESPES E JOIN DESDIS I ON I.FICHA = E.FICHA "
                                                   "WHERE I.TIPO = 'PR' AND COALESCE(I.EXTRA, 'N') <> 'S' AND E.DATAE >= ? "
                                                   "AND E.VADEM <> 0 GROUP BY 1, 2 ORDER BY 1, 2"),
                                    {inicio})) {
        const QString grupo = r[1].toString();
        const char *conta = grupo == u"3.1" ? kPessoal : grupo.startsWith(u'3') ? kOutrasCorrentes : kCapital;
        l.push_back({*r[0].toDate(), QString::fromLatin1(conta), QString::fromLatin1(kCredores), r[2].decimalOr().centavos(), 3});
    }
    // Their payments: owed settled, cash out.
    std::map<int, Centavos> pagoMes;
    for (const db::Row &r : tx.query(QStringLiteral("SELECT P.DTPAG, SUM(P.VAPAG) FROM VIEWPAG_EMP P "
                                                   "JOIN DESPES E ON E.PKEMP = P.PKEMP JOIN DESDIS I ON I.FICHA = P.FICHA "
                                                   "WHERE I.TIPO = 'PR' AND COALESCE(I.EXTRA, 'N') <> 'S' AND E.DATAE >= ? "
                                                   "GROUP BY 1 ORDER BY 1"),
                                    {inicio})) {
        const QDate dia = *r[0].toDate();
        const Centavos v = r[1].decimalOr().centavos();
        l.push_back({dia, QString::fromLatin1(kCredores), QString::fromLatin1(kBancos), v, 4});
        pagoMes[dia.month()] += v;
    }

    Centavos anual = 0;
    for (const auto &[mes, v] : receitaMes)
        anual += v;
    // The opening: cash and investments against the actuarial provision, the difference to the
    // net worth (a fund short of its provision shows an uncovered liability).
    const Centavos caixa = parte(anual / 12, rng.real(2.0, 4.0));
    Centavos investido = parte(anual, rng.real(3.0, 6.0));
    const Centavos provisao = parte(caixa + investido, rng.real(1.05, 1.35));
    l.push_back({inicio, QString::fromLatin1(kBancos), QString::fromLatin1(kPatrimonio), caixa, 1});
    l.push_back({inicio, QString::fromLatin1(kInvestimentos), QString::fromLatin1(kPatrimonio), investido, 1});
    l.push_back({inicio, QString::fromLatin1(kPatrimonio), QString::fromLatin1(kProvisao), provisao, 1});

    for (int mes = 1; mes <= 12; ++mes) {
        const QDate fim = ultimoDiaUtil(ano, mes);
        // Most of what the month leaves in the bank goes to the investments; the investments gain
        // (now and then lose) a little; the provision grows with the contributions.
        const Centavos aplicado = parte(std::max<Centavos>(0, receitaMes[mes] - pagoMes[mes]), rng.real(0.5, 0.9));
        l.push_back({fim, QString::fromLatin1(kInvestimentos), QString::fromLatin1(kBancos), aplicado, 5});
        investido += aplicado;
        const double rendimento = rng.chance(0.15) ? -rng.real(0.001, 0.004) : rng.real(0.003, 0.009);
        const Centavos ganho = parte(investido, rendimento);
        l.push_back({fim, QString::fromLatin1(kInvestimentos), QString::fromLatin1(kValorizacao), ganho, 5});
        investido += ganho;
        l.push_back({fim, QString::fromLatin1(kConstituicaoProvisao), QString::fromLatin1(kProvisao),
                     parte(contribuicaoMes[mes], rng.real(0.2, 0.45)), 5});
    }
    // Contracts of the consultancy (February) and of the actuarial study (May), registered
    // under the compensated accounts and written off when done (November).
    const Centavos consultoria = parte(anual, rng.real(0.02, 0.04));
    const Centavos atuarial = parte(anual, rng.real(0.005, 0.015));
    l.push_back({QDate(ano, 2, 10), QString::fromLatin1(kContratosAtivo), QString::fromLatin1(kContratosPassivo), consultoria, 5});
    l.push_back({QDate(ano, 5, 15), QString::fromLatin1(kContratosAtivo), QString::fromLatin1(kContratosPassivo), atuarial, 5});
    l.push_back({QDate(ano, 11, 28), QString::fromLatin1(kContratosPassivo), QString::fromLatin1(kContratosAtivo), consultoria, 5});

    // Each entry one debit and one credit row; a negative amount (an annulment, a loss) swaps
    // the sides.
    db::Statement insere(tx, QStringLiteral("INSERT INTO CONDIA (BALCO, TITCO, EMPRESA, DATAE, DEBIT, CREDI, IE) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?)"));
    const Decimal zero = Decimal::fromCentavos(0);
    for (const Lancamento &e : l) {
        if (e.valor == 0)
            continue;
        const bool inverte = e.valor < 0;
        const QString &debito = inverte ? e.credito : e.debito;
        const QString &credito = inverte ? e.debito : e.credito;
        const Decimal valor = Decimal::fromCentavos(inverte ? -e.valor : e.valor);
        insere.execute({debito, titulo(debito), empresa, e.data, valor, zero, e.ie});
        insere.execute({credito, titulo(credito), empresa, e.data, zero, valor, e.ie});
    }

    // The chart: the accounts the sample's chart lacks, and the fund's own accounts.
    std::set<QString> existentes;
    for (const db::Row &r : tx.query(QStringLiteral("SELECT BALCO FROM CONPLA")))
        existentes.insert(r[0].toString().trimmed());
    for (const auto &k : kPlano) {
        const QString balco = QString::fromLatin1(k[0]);
        if (!existentes.count(balco))
            tx.execute(QStringLiteral("INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES (?, ?, ?)"),
                       {balco, QString::fromUtf8(k[1]), QString::fromLatin1(k[2])});
        if (folha(k[0]))
            tx.execute(QStringLiteral("INSERT INTO CONPLA_ORVA (BALCO, TITCO, D_C, EMPRESA, DT_INSERIR) VALUES (?, ?, ?, ?, ?)"),
                       {balco, QString::fromUtf8(k[1]), QString::fromLatin1(k[2]), empresa, inicio});
    }
    tx.commit();
}

void escreverDiarioFunPrevDoArquivo(const QString &arquivo, std::uint64_t semente)
{
    db::Connection c = db::Connection::open(arquivo);
    escreverDiarioFunPrev(c, semente);
    c.close();
}

} // namespace tcepe::demo
