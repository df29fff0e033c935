// Planning of one exercise: the registers shared by both databases, then the year's events
// line by line from the catalogue, then the numbering (commitments, orders, cheques), the
// budget that covers what was committed, and the carry-over into the next exercise.
#include "Plano.h"

#include "demo/Documentos.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>
#include <stdexcept>

namespace tcepe::demo {

namespace {

QString u8(const char *s)
{
    return QString::fromUtf8(s);
}

Centavos reais(double r)
{
    // Converts reais to centavos, rounded to the nearest: reais(17000) is 1,700,000 centavos.
    return Centavos(std::llround(r * 100.0));
}

Centavos centenas(double centavos)
{
    // Takes centavos and rounds up to a whole hundred reais (10,000 centavos): 1,234,567 becomes
    // 1,240,000. An exact multiple stays as it is.
    return Centavos(std::ceil(centavos / 10000.0)) * 10000;
}

// Weekends move forward; a date past 31 December moves back to the year's last working day.
QDate util(QDate d)
{
    // dayOfWeek is 6 or 7 on a weekend. A Saturday 31 December first runs to Monday 2 January,
    // leaves the year, and is pulled back to Friday 29 December, so the result always stays in d's
    // year.
    const int ano = d.year();
    while (d.dayOfWeek() > 5)
        d = d.addDays(1);
    if (d.year() != ano) {
        d = QDate(ano, 12, 31);
        while (d.dayOfWeek() > 5)
            d = d.addDays(-1);
    }
    return d;
}

// Like util, but a date that runs into the next year stays there (a payment made in January).
QDate utilLivre(QDate d)
{
    // cortarAno and restosAPagar later decide what happens to a date that crossed 31 December.
    while (d.dayOfWeek() > 5)
        d = d.addDays(1);
    return d;
}

QDate utilAntes(QDate d)
{
    // Weekends move back to the Friday before, which can be in the previous month: a Sunday 1
    // March gives Friday 28 February in a leap year and 27 otherwise.
    while (d.dayOfWeek() > 5)
        d = d.addDays(-1);
    return d;
}

QDate diaDoMes(int ano, int mes, int dia)
{
    // Clamps the day to the month's length, so callers can ask for the 30th of every month: in
    // February it gives the 28th, or the 29th in a leap year.
    return QDate(ano, mes, std::min(dia, QDate(ano, mes, 1).daysInMonth()));
}

QStringList partes(const QString &lista)
{
    // "30,16" gives two codes; empty pieces, as after a trailing comma, are dropped.
    return lista.split(u',', Qt::SkipEmptyParts);
}

// Split `total` in `n` parts that add up exactly, each around total/n times a factor.
std::vector<Centavos> dividir(Centavos total, int n, Aleatorio &rng, double variacao)
{
    // Each weight is 1 plus a draw within ±variacao, or exactly 1 when variacao is 0. The first
    // n-1 parts are rounded one by one and the last takes whatever is left, so the parts always
    // add up to total. With 1,000 in three and no variation this gives 333, 333 and 334: the
    // rounding error of every part lands on the last.
    std::vector<double> pesos(static_cast<size_t>(n));
    for (auto &p : pesos)
        p = variacao > 0 ? 1.0 + rng.real(-variacao, variacao) : 1.0;
    const double soma = std::accumulate(pesos.begin(), pesos.end(), 0.0);
    std::vector<Centavos> out(static_cast<size_t>(n));
    Centavos usado = 0;
    for (int i = 0; i < n - 1; ++i) {
        out[size_t(i)] = Centavos(std::llround(double(total) * pesos[size_t(i)] / soma));
        usado += out[size_t(i)];
    }
    out[size_t(n - 1)] = total - usado;
    return out;
}

Centavos percentual(Centavos v, double p)
{
    // Rounds to the nearest centavo: 10,000 at 0.025 gives 250.
    return Centavos(std::llround(double(v) * p));
}

// The state of the planning of one exercise.
struct Contexto {
    // The register is only read, and the plan p is filled by every step of planejar. The counters
    // below run across all steps, so the numbers they hand out depend on the order in which
    // planejar calls those steps.
    const Cadastro &cad;
    Plano &p;
    std::uint64_t semente;
    int ano, escala;
    double crescimento; // the previous exercise is a little smaller

    // Maps (entity, source) to indexes into cad.contas, in register order. The cash and the
    // investment account are left out, so the first entry is the default paying account.
    std::map<std::pair<int, QString>, std::vector<int>> contasFonte;
    // Indexes into cad.contas of the accounts found by role; each stays -1 until one is found.
    int caixa = -1, bb00 = -1, cef00 = -1, camara = -1, fundo = -1, aplicacao = -1;
    std::map<QString, int> receitaPor; // "empresa|codre|fonte"
    // Map an entity to an index into p.receitas (the ...Receita maps) or into p.fichas (the
    // ...Despesa maps). criarConsignacoes fills them for entities 1 and 2 only, so at() on entity
    // 3 throws.
    std::map<int, int> rppsReceita, emprestimoReceita, rppsDespesa, emprestimoDespesa; // per entity
    // Indexes into p.receitas of the revenue items that criarReceitas looks up by code.
    int irrf = -1, iss = -1, rendimentoPrefeitura = -1, rendimentoFundo = -1, contribServidor = -1,
        contribPatronal = -1;
    std::map<QString, int> restosFicha; // "empresa|rproc|fonte"
    // proximoExtra is indexed by entity 1 to 3, with slot 0 unused; each entity numbers its extra
    // items from 1.
    int proximaFicha = 1, proximaReceita = 1, proximoExtra[4] = {0, 1, 1, 1};
    std::map<QString, int> processos; // "empresa|modalidade" → last number
    // Contracts and works count from 1 across all entities. documento pre-increments, so the first
    // document is "1001".
    int proximoContrato = 1, proximoDocumento = 1000, proximaObra = 1;

    // The non-main exercise is planned at 0.94 of every annual amount.
    Contexto(const Cadastro &c, Plano &pl, std::uint64_t s, int a, int e)
        : cad(c), p(pl), semente(s), ano(a), escala(e), crescimento(pl.principal ? 1.0 : 0.94)
    {
        // The cash test comes first, so the cash never enters contasFonte even though it has an
        // entity and a source. The role tests below are independent of that chain, so one account
        // can be both in contasFonte and named by bb00, cef00, camara or fundo.
        for (int i = 0; i < int(cad.contas.size()); ++i) {
            const ContaBancaria &k = cad.contas[size_t(i)];
            if (k.caixa)
                caixa = i;
            else if (k.papel == u8("APLICACAO"))
                aplicacao = i;
            else
                contasFonte[{k.empresa, k.fonte}].push_back(i);
            if (k.empresa == 1 && k.fonte == u8("00") && k.papel == u8("BB"))
                bb00 = i;
            if (k.empresa == 1 && k.fonte == u8("00") && k.papel == u8("CEF"))
                cef00 = i;
            if (k.empresa == 2 && k.papel == u8("BB"))
                camara = i;
            if (k.empresa == 3 && k.papel == u8("BB"))
                fundo = i;
        }
    }

    Aleatorio fluxo(const QString &nome) const
    {
        // Each call builds a fresh generator from the seed and the label "nome|ano". A topic
        // therefore gets its draws only from that pair, whatever other topics drew before it, and
        // a different year gives a different label.
        const QByteArray n = (nome + u'|' + QString::number(ano)).toUtf8();
        return Aleatorio(semente, n.constData());
    }

    int contaPagadora(int empresa, const QString &fonteCodigo, Aleatorio &rng) const
    {
        const auto it = contasFonte.find({empresa, fonteCodigo});
        // An entity and source with no registered account is a planning error, not a case to skip.
        if (it == contasFonte.end())
            throw std::logic_error("sem conta bancária para a fonte");
        // With two or more accounts, the second is used a quarter of the time. For the city hall's
        // source "00" this is the CEF account, which gerarCadastro registers after the BB one.
        if (it->second.size() > 1 && rng.chance(0.25))
            return it->second[1];
        return it->second[0];
    }

    // The process number as users type it: with the year ("007/2024"), with two digits of it
    // ("008/24") or without it ("009").
    QString processo(int empresa, const QString &modalidade)
    {
        // There is one counter per entity and key. Callers pass the first four letters of the
        // modality, so CONCORRÊNCIA and CONCURSO share the "CONC" counter.
        const int n = ++processos[QString::number(empresa) + u'|' + modalidade];
        const QString numero = QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
        switch (n % 3) {
        case 1:
            return numero + u'/' + QString::number(ano);
        case 2:
            return numero + u'/' + QStringLiteral("%1").arg(ano % 100, 2, 10, QLatin1Char('0'));
        default:
            return numero;
        }
    }

    // Shared by every liquidation, annulment and payment of the plan, so document numbers never
    // repeat within an exercise.
    QString documento() { return QString::number(++proximoDocumento); }
};

// -------------------------------------------------------------------------------------------
// Appropriations and revenue items

void criarFichas(Contexto &c)
{
    // Creates one item per catalogue line, in catalogue order, before any other item. An item's
    // index in p.fichas therefore equals its line index, which Gerador relies on when it sets
    // ficha to the line number.
    const auto &linhas = linhasDespesa();
    for (int i = 0; i < int(linhas.size()); ++i) {
        const LinhaDespesaCat &l = linhas[size_t(i)];
        FichaDespesa f;
        f.ficha = c.proximaFicha++;
        f.empresa = l.empresa;
        f.codlo = l.codlo;
        f.projativ = l.projativ;
        f.natureza = l.natureza;
        f.fonte = l.fonte;
        f.linha = i;
        // Only entity 3's items get a tipo here.
        if (l.empresa == 3)
            f.tipo = u8("PR");
        c.p.fichas.push_back(f);
    }
}

// Consignments withheld from payrolls: one register, one revenue and one expenditure item each.
void criarConsignacoes(Contexto &c)
{
    // For the city hall (1) and the council (2), each kind gets an extra number shared by a
    // revenue item and an expenditure item. Their TCE codes are 10,000,000 and 20,000,000 plus the
    // kind's code: 73 gives "10000073" and "20000073".
    struct Tipo {
        const char *nome, *codre, *balcoTce;
        int codTceCamara, codTceDemais;
        bool rpps;
    };
    const Tipo tipos[] = {
        {"CONSIGNAÇÕES - PREVIDÊNCIA PRÓPRIA", "0001.01.00.00", "218810102", 73, 74, true},
        {"CONSIGNAÇÕES - EMPRÉSTIMOS", "0001.02.00.00", "218810199", 77, 77, false},
    };
    for (int empresa : {1, 2}) {
        for (const Tipo &t : tipos) {
            // The same per-entity counter later numbers the carry-over items of fichaRestos, so
            // those continue this sequence.
            const int extra = c.proximoExtra[empresa]++;
            c.p.extras.push_back({extra, empresa, u8(t.balcoTce)});
            const int codigo = empresa == 2 ? t.codTceCamara : t.codTceDemais;
            FichaReceita r;
            r.ficha = c.proximaReceita++;
            r.empresa = empresa;
            r.codre = u8(t.codre);
            r.fonte = u8("00");
            r.extra = true;
            r.codTce = QString::number(10000000 + codigo);
            r.balco = u8("218810");
            r.balcoTce = u8(t.balcoTce);
            r.fichaExtra = extra;
            (t.rpps ? c.rppsReceita : c.emprestimoReceita)[empresa] = int(c.p.receitas.size());
            // Its index was recorded in the pension or loan map just before this push, so that
            // entry names this item; folha withholds on it and gerarConsignacoes tells the two
            // kinds apart by it.
            c.p.receitas.push_back(r);

            FichaDespesa f;
            f.ficha = c.proximaFicha++;
            f.empresa = empresa;
            f.codlo = empresa == 2 ? u8("01001") : u8("04001");
            f.fonte = u8("00");
            f.extra = true;
            f.balco = u8("218810");
            f.balcoTce = u8(t.balcoTce);
            f.codTce = QString::number(20000000 + codigo);
            f.fichaExtra = extra;
            (t.rpps ? c.rppsDespesa : c.emprestimoDespesa)[empresa] = int(c.p.fichas.size());
            c.p.fichas.push_back(f);
        }
    }
}

int fichaRestos(Contexto &c, int empresa, const QString &rproc, const QString &fonteCodigo)
{
    // Carry-over items are made on demand, one per entity, processed flag ("S" or "N") and source.
    // Later calls with the same key return the same index.
    const QString chave = QString::number(empresa) + u'|' + rproc + u'|' + fonteCodigo;
    const auto it = c.restosFicha.find(chave);
    if (it != c.restosFicha.end())
        return it->second;
    // TCE code: 63 for the council, 60 to 62 for some sources of the other entities, 64 otherwise.
    // Entity 1 with source "18" gives 61, so codTce is "20000061".
    int codigo = 64;
    if (empresa == 2)
        codigo = 63;
    else if (fonteCodigo == u8("02") || fonteCodigo == u8("14"))
        codigo = 60;
    else if (fonteCodigo == u8("18") || fonteCodigo == u8("19"))
        codigo = 61;
    else if (fonteCodigo == u8("01") || fonteCodigo == u8("21") || fonteCodigo == u8("22"))
        codigo = 62;
    const int extra = c.proximoExtra[empresa]++;
    // Processed ("S") and unprocessed carry-overs go to different accounts and balco codes.
    const QString conta = rproc == u8("S") ? u8("532200000") : u8("531200000");
    c.p.extras.push_back({extra, empresa, conta});
    FichaDespesa f;
    f.ficha = c.proximaFicha++;
    f.empresa = empresa;
    // Unit by entity: 01001 for the council, 20001 for entity 3, 04001 otherwise.
    f.codlo = empresa == 2 ? u8("01001") : empresa == 3 ? u8("20001") : u8("04001");
    f.fonte = fonteCodigo;
    f.extra = true;
    f.balco = rproc == u8("S") ? u8("321101") : u8("321102");
    f.balcoTce = conta;
    f.rproc = rproc;
    f.codTce = QString::number(20000000 + codigo);
    f.fichaExtra = extra;
    const int idx = int(c.p.fichas.size());
    c.p.fichas.push_back(f);
    c.restosFicha[chave] = idx;
    return idx;
}

void criarReceitas(Contexto &c)
{
    const auto &linhas = linhasReceita();
    for (int i = 0; i < int(linhas.size()); ++i) {
        const LinhaReceitaCat &l = linhas[size_t(i)];
        // For each revenue line there is one item per "source:percent" piece. The forecast is
        // annual × percent/100 × scale × growth × a draw in 0.94–1.06, rounded up to a hundred
        // reais. With 1,000,000.00 annual, "00:60" and scale 1 in the main exercise, that is about
        // 600,000.00: 612,345.67 becomes 612,400.00.
        Aleatorio rng = c.fluxo(u8("previsao-") + QString::number(i));
        for (const QString &parte : partes(l.fontes)) {
            const QStringList fp = parte.split(u':');
            FichaReceita r;
            r.ficha = c.proximaReceita++;
            r.empresa = l.empresa;
            r.codre = l.codre;
            r.fonte = fp[0];
            r.tipo = l.tipo;
            r.linha = i;
            const double parcela = l.anual * fp[1].toDouble() / 100.0 * c.escala * c.crescimento;
            // A single-rhythm line whose source list starts with "30" gets no forecast.
            r.totor = l.ritmo == Ritmo::Unico && l.fontes.startsWith(u8("30")) ? 0 : centenas(reais(parcela * rng.real(0.94, 1.06)));
            // Key "entity|code|source" → index in p.receitas; achar, gerarArrecadacao and the
            // deductions all look items up this way.
            c.receitaPor[QString::number(l.empresa) + u'|' + l.codre + u'|' + fp[0]] = int(c.p.receitas.size());
            c.p.receitas.push_back(r);
        }
    }
    // at() throws when the catalogue lacks one of these items, so the revenue catalogue must
    // contain each of them.
    auto achar = [&](int empresa, const char *codre, const char *fonteCodigo) {
        return c.receitaPor.at(QString::number(empresa) + u'|' + u8(codre) + u'|' + u8(fonteCodigo));
    };
    c.irrf = achar(1, "1112.04.31.00", "00");
    c.iss = achar(1, "1113.05.01.00", "00");
    c.rendimentoPrefeitura = achar(1, "1325.00.00.00", "00");
    c.rendimentoFundo = achar(3, "1325.01.00.00", "03");
    c.contribServidor = achar(3, "1210.29.01.00", "03");
    c.contribPatronal = achar(3, "7210.29.01.00", "03");

    // The item that receives the FUNDEB deductions, and one deduction per education share.
    FichaReceita ded;
    // The deduction item belongs to entity 1, source "01", and is keyed like the others so
    // gerarArrecadacao can find it.
    ded.ficha = c.proximaReceita++;
    ded.empresa = 1;
    ded.codre = u8("9510.00.00.00");
    ded.fonte = u8("01");
    c.receitaPor[u8("1|9510.00.00.00|01")] = int(c.p.receitas.size());
    c.p.receitas.push_back(ded);
    for (const LinhaReceitaCat &l : linhas) {
        if (!l.deducaoFundeb)
            continue;
        // A line marked for the deduction must have a source "01" piece, or at() throws.
        const int idx = c.receitaPor.at(QString::number(l.empresa) + u'|' + l.codre + u8("|01"));
        const FichaReceita &r = c.p.receitas[size_t(idx)];
        Deducao d;
        d.ficha = r.ficha;
        d.codreRef = u8("9510.00.00.00");
        d.codre = l.codre;
        // The TCE code is "9" followed by seven characters of soDigitos(codre), from its second
        // on. The source "01" forecast is the education share, so 4/5 of it is the FUNDEB part:
        // 25,000.00 gives 20,000.00, with integer division dropping any fraction of a centavo.
        d.codTce = u8("9") + soDigitos(l.codre).mid(1, 7);
        // The education share is 25% of the gross; 20% of the gross goes to the FUNDEB.
        d.valor = r.totor * 4 / 5;
        c.p.deducoes.push_back(d);
    }
}

// -------------------------------------------------------------------------------------------
// Commitments

struct Gerador {
    // One Gerador per expenditure line, with its own stream "despesa-<line>".
    Contexto &c;
    int linha;
    const LinhaDespesaCat &l;
    int ficha; // index into p.fichas
    Aleatorio rng;

    // ficha is the line index; this holds because criarFichas created the items in catalogue order
    // before anything else.
    Gerador(Contexto &ctx, int i)
        : c(ctx), linha(i), l(linhasDespesa()[size_t(i)]), ficha(i), rng(ctx.fluxo(u8("despesa-") + QString::number(i)))
    {
    }

    // The year's amount for the line in centavos, scaled and reduced by the growth factor outside
    // the main exercise.
    Centavos anual() const { return reais(l.anual * c.escala * c.crescimento); }

    QString desdobro(int k = -1)
    {
        const QStringList d = partes(l.desdobros);
        // With k, takes the k-th breakdown clamped to the last: for "30,16" k=1 gives "16", and a
        // one-entry list gives its only entry for any k. Without k, a random one is drawn.
        if (k >= 0)
            return d[std::min<qsizetype>(k, d.size() - 1)];
        return d[rng.inteiro(0, d.size() - 1)];
    }

    int fornecedor()
    {
        // at() throws when no supplier of the line's trade exists, so every trade the catalogue
        // uses must be registered in gerarCadastro.
        const auto &pool = c.cad.porRamo.at(l.ramo);
        return c.cad.fornecedores[size_t(pool[size_t(rng.inteiro(0, std::int64_t(pool.size()) - 1))])].codif;
    }

    Empenho novo(QDate data, Centavos valor, const QString &tpem)
    {
        Empenho e;
        e.empresa = l.empresa;
        e.ficha = ficha;
        e.linha = linha;
        e.data = data;
        e.valor = valor;
        e.tpem = tpem;
        // The administrative process number is random and may repeat.
        e.proc = QStringLiteral("%1/%2").arg(rng.inteiro(100, 9999)).arg(c.ano);
        return e;
    }

    Parcela parcela(Empenho &e, QDate liq, Centavos valor)
    {
        Parcela p;
        // numsub counts the parcels already in e, so each parcel must be pushed before the next is
        // made, or two would share a number. Every call also uses up a document number.
        p.numsub = int(e.parcelas.size()) + 1;
        p.dataLiq = liq;
        p.liq = valor;
        p.doc = c.documento();
        return p;
    }

    void pagar(Parcela &p, QDate data, int conta)
    {
        p.dataPag = data;
        // Payment is always of the whole liquidation; partial payments come from changing pag
        // afterwards.
        p.pag = p.liq;
        p.conta = conta;
    }

    bool noAno(const QDate &d) const { return d.isValid() && d.year() == c.ano; }

    // Drops what would happen after 31 December: it stays payable and is carried over.
    void cortarAno(Empenho &e)
    {
        // Parcels liquidated after 31 December are dropped. Those paid after it keep their
        // liquidation but lose payment and withholdings, and later movements are dropped too. Kept
        // parcels keep their numbers, so the numbering can have gaps.
        std::vector<Parcela> ficam;
        for (Parcela p : e.parcelas) {
            if (!noAno(p.dataLiq))
                continue;
            if (p.dataPag.isValid() && !noAno(p.dataPag)) {
                p.dataPag = QDate();
                p.pag = 0;
                p.retencoes.clear();
            }
            ficam.push_back(p);
        }
        e.parcelas = ficam;
        std::vector<Movimento> movs;
        for (const Movimento &m : e.movimentos)
            if (noAno(m.data))
                movs.push_back(m);
        e.movimentos = movs;
    }

    void reter(Parcela &p, int receita, double taxa)
    {
        // The withholding is taken on the paid amount and skipped when it rounds to zero.
        const Centavos v = percentual(p.pag, taxa);
        if (v > 0)
            p.retencoes.push_back({receita, v});
    }

    void licitacao(Empenho &e, Centavos valor)
    {
        // Per diems and subsidies have no bidding. Services by individuals are inexigibility when
        // the line's breakdowns are exactly "45", and dispensation otherwise.
        if (l.padrao == Padrao::Diaria || l.padrao == Padrao::Subvencao) {
            e.licit = u8("NÃO SE APLICA");
            return;
        }
        if (l.padrao == Padrao::ServicoPF) {
            e.licit = l.desdobros == u8("45") ? u8("INEXIGIBILIDADE DE LICITAÇÃO") : u8("DISPENSA DE LICITAÇÃO");
            e.proclic = c.processo(e.empresa, e.licit.left(4));
            return;
        }
        // Below 17,000.00 reais, 70% are dispensed. The rest, and all larger ones, are split 80%
        // pregão, 12% tomada de preços and 8% convite.
        if (valor < reais(17000) && rng.chance(0.7)) {
            e.licit = u8("DISPENSA DE LICITAÇÃO");
        } else {
            const double u = rng.real();
            e.licit = u < 0.8 ? u8("PREGÃO ELETRÔNICO") : u < 0.92 ? u8("TOMADA DE PREÇOS") : u8("CONVITE");
        }
        // The process counter key is the first four letters of the modality.
        e.proclic = c.processo(e.empresa, e.licit.left(4));
    }

    void folha(bool temporario, bool beneficio)
    {
        // Thirteen parts with ±2% spread; December takes parts 12 and 13, so the year's total
        // stays exact. Each month is committed 1.5% above the payroll, and the excess is annulled
        // on the liquidation day: 100,000.00 is committed as 101,500.00 with a movement of
        // −1,500.00.
        const std::vector<Centavos> meses = dividir(anual(), 13, rng, 0.02);
        for (int m = 1; m <= 12; ++m) {
            const Centavos valor = m == 12 ? meses[11] + meses[12] : meses[size_t(m - 1)];
            Empenho e = novo(util(QDate(c.ano, m, 2)), percentual(valor, 1.015), u8("ES"));
            e.codif = 0;
            e.licit = u8("NÃO SE APLICA");
            // December's commitment uses the second breakdown, clamped to the last if there is
            // only one.
            e.desdobro = desdobro(m == 12 ? 1 : 0);
            e.historico = l.objeto + QStringLiteral(", REFERENTE À COMPETÊNCIA %1/%2").arg(m, 2, 10, QLatin1Char('0')).arg(c.ano);
            // Liquidated on the 25th and paid on the 29th (the last day in February), both pulled
            // back from weekends. December is paid on the 30th, so nothing crosses the year.
            const QDate liq = utilAntes(diaDoMes(c.ano, m, 25));
            Parcela p = parcela(e, liq, valor);
            const QDate pag = utilAntes(m == 12 ? QDate(c.ano, 12, 30) : diaDoMes(c.ano, m, 29));
            pagar(p, pag, c.contaPagadora(l.empresa, l.fonte, rng));
            // For the city hall and the council, permanent staff have 11% withheld for the pension
            // scheme and 2.5% for loans. The city hall also withholds income tax, at 3% for
            // temporary staff and 4.5% for the rest; benefits withhold nothing.
            if (!beneficio && !temporario && l.empresa != 3) {
                reter(p, c.rppsReceita.at(l.empresa), 0.11);
                reter(p, c.emprestimoReceita.at(l.empresa), 0.025);
            }
            if (!beneficio && l.empresa == 1)
                reter(p, c.irrf, temporario ? 0.03 : 0.045);
            e.parcelas.push_back(p);
            // A movement is made only when the 1.5% excess is at least one centavo after rounding.
            if (e.valor > valor)
                e.movimentos.push_back({0, 0, liq, valor - e.valor});
            c.p.empenhos.push_back(e);
        }
    }

    void patronal()
    {
        // Follows the payroll's schedule but commits 1% above, pays the pension fund, withholds
        // nothing, and pays on the 10th of the next month (December's on the 30th).
        const std::vector<Centavos> meses = dividir(anual(), 13, rng, 0.02);
        for (int m = 1; m <= 12; ++m) {
            const Centavos valor = m == 12 ? meses[11] + meses[12] : meses[size_t(m - 1)];
            Empenho e = novo(util(QDate(c.ano, m, 2)), percentual(valor, 1.01), u8("ES"));
            e.codif = c.cad.codifFundo;
            e.licit = u8("NÃO SE APLICA");
            e.desdobro = desdobro(0);
            e.historico = l.objeto + QStringLiteral(", REFERENTE À COMPETÊNCIA %1/%2").arg(m, 2, 10, QLatin1Char('0')).arg(c.ano);
            const QDate liq = utilAntes(diaDoMes(c.ano, m, 25));
            Parcela p = parcela(e, liq, valor);
            const QDate pag = m == 12 ? utilAntes(QDate(c.ano, 12, 30)) : util(QDate(c.ano, m + 1, 10));
            pagar(p, pag, c.contaPagadora(l.empresa, l.fonte, rng));
            e.parcelas.push_back(p);
            if (e.valor > valor)
                e.movimentos.push_back({0, 0, liq, valor - e.valor});
            c.p.empenhos.push_back(e);
        }
    }

    // A contract committed globally in January and liquidated month by month.
    void contrato()
    {
        // Committed in the first days of January at 6% above the year's total, rounded up to a
        // hundred reais, then liquidated in twelve parts with ±8% spread between the 24th and
        // 28th.
        const Centavos total = anual();
        Empenho e = novo(util(QDate(c.ano, 1, int(rng.inteiro(3, 10)))), centenas(double(total) * 1.06), u8("GL"));
        e.codif = fornecedor();
        e.desdobro = desdobro(0);
        e.contrato = QStringLiteral("%1/%2").arg(c.proximoContrato++, 3, 10, QLatin1Char('0')).arg(c.ano);
        const bool monopolio = l.ramo == u8("ENERGIA") || l.ramo == u8("AGUA") || l.ramo == u8("TELEFONIA");
        e.licit = monopolio ? u8("INEXIGIBILIDADE DE LICITAÇÃO") : u8("PREGÃO ELETRÔNICO");
        e.proclic = c.processo(e.empresa, e.licit.left(4));
        e.historico = l.objeto + QStringLiteral(", CONFORME CONTRATO Nº ") + e.contrato;
        const std::vector<Centavos> meses = dividir(total, 12, rng, 0.08);
        Centavos liquidado = 0;
        QDate ultima;
        for (int m = 1; m <= 12; ++m) {
            const QDate liq = utilAntes(diaDoMes(c.ano, m, int(rng.inteiro(24, 28))));
            Parcela p = parcela(e, liq, meses[size_t(m - 1)]);
            // Payment comes 4 to 12 days after liquidation and can fall in January; cortarAno then
            // leaves it unpaid.
            pagar(p, utilLivre(liq.addDays(rng.inteiro(4, 12))), c.contaPagadora(l.empresa, l.fonte, rng));
            // Energy, water and telephony are inexigibility and have no ISS withheld; other
            // contracts have 5% withheld.
            if (!monopolio)
                reter(p, c.iss, 0.05);
            liquidado += p.liq;
            ultima = liq;
            e.parcelas.push_back(p);
        }
        // The unused balance is annulled no earlier than the last liquidation. liquidado − e.valor
        // is negative, so afterwards committed equals what was liquidated over the twelve months.
        const QDate anula = std::max(ultima, utilAntes(QDate(c.ano, 12, 28)));
        e.movimentos.push_back({0, 0, anula, liquidado - e.valor});
        cortarAno(e);
        c.p.empenhos.push_back(e);
    }

    // Principal or interest of a funded debt: global commitment, twelve equal payments.
    void divida(Centavos total)
    {
        // Committed on 5 January, or the next working day, for the exact amount given. saldoDivida
        // makes that amount a multiple of 12 centavos, so the twelve parts with no spread are
        // equal.
        Empenho e = novo(util(QDate(c.ano, 1, 5)), total, u8("GL"));
        e.codif = fornecedor();
        e.desdobro = desdobro(0);
        e.licit = u8("NÃO SE APLICA");
        // These contract numbers match those of the debt register in gerarDividas.
        e.contrato = l.divida == 1 ? u8("0512.345-67") : u8("PARC-2019/001");
        e.historico = l.objeto + QStringLiteral(", CONTRATO Nº ") + e.contrato;
        const std::vector<Centavos> meses = dividir(total, 12, rng, 0.0);
        for (int m = 1; m <= 12; ++m) {
            // Liquidated and paid on the same day, the 20th pulled back from weekends, with no
            // withholdings.
            const QDate d = utilAntes(diaDoMes(c.ano, m, 20));
            Parcela p = parcela(e, d, meses[size_t(m - 1)]);
            pagar(p, d, c.contaPagadora(l.empresa, l.fonte, rng));
            e.parcelas.push_back(p);
        }
        c.p.empenhos.push_back(e);
    }

    void ordinarios()
    {
        // n = quantity × scale, at least 1. Each commitment gets a share of the year's amount in
        // proportion to its fatorAssimetrico draw, with a floor of 50.00 reais. The floor can add
        // to the total and the cut to whole centavos can take from it, so the sum may differ
        // slightly from the year's amount.
        const int n = std::max(1, l.quantidade * c.escala);
        std::vector<double> fatores(static_cast<size_t>(n));
        for (auto &f : fatores)
            f = rng.fatorAssimetrico();
        const double soma = std::accumulate(fatores.begin(), fatores.end(), 0.0);
        const Centavos total = anual();
        for (int k = 0; k < n; ++k) {
            const Centavos valor = std::max<Centavos>(reais(50), Centavos(double(total) * fatores[size_t(k)] / soma));
            // Dates run from 8 January over 0–340 days, and util keeps them inside the year.
            const QDate data = util(QDate(c.ano, 1, 8).addDays(rng.inteiro(0, 340)));
            ordinario(data, valor);
        }
    }

    void ordinario(QDate data, Centavos valor)
    {
        Empenho e = novo(data, valor, u8("OR"));
        e.codif = fornecedor();
        e.desdobro = desdobro();
        licitacao(e, valor);
        e.historico = l.objeto;
        if (!e.proclic.isEmpty() && !e.licit.startsWith(u8("NÃO")))
            e.historico += QStringLiteral(", CONFORME ") + e.licit + QStringLiteral(" Nº ") + e.proclic;
        else
            e.historico += QStringLiteral(", CONFORME SOLICITAÇÃO DA UNIDADE REQUISITANTE");

        // Part of the commitment annulled before delivery, or all of it.
        Centavos liquidar = valor;
        // One draw decides the commitment's course. Below 0.01 it is annulled in full 3–20 days
        // later and never liquidated. From 0.01 to 0.05 it is cut by 10–40%, except for per diems.
        // From 0.05 to 0.07 services only get a 10–25% reinforcement. A commitment in a band that
        // does not apply to its pattern stays unchanged.
        const double sorte = rng.real();
        if (sorte < 0.01) {
            e.movimentos.push_back({0, 0, util(data.addDays(rng.inteiro(3, 20))), -valor});
            cortarAno(e);
            c.p.empenhos.push_back(e);
            return;
        }
        // Per diems are liquidated on the commitment day and others 5–30 days later. The
        // liquidation moves 5 more days when the value changed first, so it follows the movement.
        QDate primeira = data.addDays(l.padrao == Padrao::Diaria ? 0 : rng.inteiro(5, 30));
        if (sorte < 0.05 && l.padrao != Padrao::Diaria) {
            const Centavos anulado = percentual(valor, rng.real(0.1, 0.4));
            e.movimentos.push_back({0, 0, util(data.addDays(rng.inteiro(1, 4))), -anulado});
            liquidar -= anulado;
            primeira = primeira.addDays(5);
        } else if (sorte < 0.07 && l.padrao == Padrao::Servico) {
            const Centavos reforco = percentual(valor, rng.real(0.1, 0.25));
            e.movimentos.push_back({0, 0, util(data.addDays(rng.inteiro(1, 4))), reforco});
            liquidar += reforco;
            primeira = primeira.addDays(5);
        }
        primeira = util(primeira);

        // Purchases get two deliveries 15% of the time, and subsidies always. The first delivery
        // takes 35–65%, and the second comes 120 days later for subsidies or 20–45 days later for
        // purchases, possibly in the next year.
        const bool duas = (l.padrao == Padrao::Compra && rng.chance(0.15)) || l.padrao == Padrao::Subvencao;
        std::vector<std::pair<QDate, Centavos>> entregas;
        if (duas) {
            const Centavos a = percentual(liquidar, rng.real(0.35, 0.65));
            const QDate segunda = utilLivre(primeira.addDays(l.padrao == Padrao::Subvencao ? 120 : rng.inteiro(20, 45)));
            entregas = {{primeira, a}, {segunda, liquidar - a}};
        } else {
            entregas = {{primeira, liquidar}};
        }
        // Two deliveries of ordinary resources on the same day: one order, two accounts.
        const bool duasContas = duas && l.empresa == 1 && l.fonte == u8("00") && rng.chance(0.3);
        // duasContas needs two deliveries, so entregas[1] exists; the second delivery moves onto
        // the first's date.
        if (duasContas)
            entregas[1].first = entregas[0].first;

        for (size_t k = 0; k < entregas.size(); ++k) {
            const auto [liq, v] = entregas[k];
            Parcela p = parcela(e, liq, v);
            // Per diems are paid 0–2 days after liquidation and others 3–25 days after, either
            // possibly in January.
            const QDate pag = l.padrao == Padrao::Diaria ? utilLivre(liq.addDays(rng.inteiro(0, 2)))
                                                          : utilLivre(liq.addDays(rng.inteiro(3, 25)));
            int conta = c.contaPagadora(l.empresa, l.fonte, rng);
            if (l.padrao == Padrao::Diaria && l.empresa == 1 && l.fonte == u8("00") && rng.chance(0.15))
                conta = c.caixa;
            pagar(p, pag, conta);
            // The second part copies the first's payment date and uses whichever ordinary account
            // the first did not use. ordem -2 tells numerar to put it on the first's payment order
            // as its next item.
            if (duasContas && k == 1) {
                p.dataPag = e.parcelas[0].dataPag;
                p.conta = e.parcelas[0].conta == c.bb00 ? c.cef00 : c.bb00;
                p.ordem = -2;
            }
            retencoes(p);
            e.parcelas.push_back(p);
        }

        // Corrections: a liquidation annulled in part, or a payment returned and redone.
        const double correcao = rng.real();
        // Only single-parcel commitments are corrected: 2% get part of the liquidation annulled,
        // and another 1%, other than per diems, get the payment returned and redone.
        if (e.parcelas.size() == 1 && correcao < 0.02) {
            Parcela &p1 = e.parcelas[0];
            const Centavos anulado = percentual(p1.liq, rng.real(0.1, 0.5));
            // The annulment is a negative parcel that points back by numsuba. The original's
            // payment drops by the same amount, its withholdings are recomputed on the new value,
            // and the payment moves after the annulment unless it was already later.
            Parcela a = parcela(e, utilLivre(p1.dataLiq.addDays(rng.inteiro(1, 3))), -anulado);
            a.numsuba = p1.numsub;
            p1.pag -= anulado;
            p1.retencoes.clear();
            retencoes(p1);
            if (p1.dataPag <= a.dataLiq)
                p1.dataPag = utilLivre(a.dataLiq.addDays(2));
            e.parcelas.push_back(a);
        } else if (e.parcelas.size() == 1 && correcao < 0.03 && l.padrao != Padrao::Diaria) {
            const Parcela p1 = e.parcelas[0];
            // Only a payment without withholdings is returned. A negative parcel undoes
            // liquidation and payment on the same day and account; then a new parcel is liquidated
            // 3–8 days later and paid 1–3 days after that, from an account drawn again.
            if (p1.retencoes.empty()) {
                const QDate volta = utilLivre(p1.dataPag.addDays(rng.inteiro(1, 4)));
                Parcela a = parcela(e, volta, -p1.liq);
                a.numsuba = p1.numsub;
                a.dataPag = volta;
                a.pag = -p1.pag;
                a.conta = p1.conta;
                e.parcelas.push_back(a);
                Parcela r = parcela(e, utilLivre(volta.addDays(rng.inteiro(3, 8))), p1.liq);
                pagar(r, utilLivre(r.dataLiq.addDays(rng.inteiro(1, 3))), c.contaPagadora(l.empresa, l.fonte, rng));
                e.parcelas.push_back(r);
            }
        }
        cortarAno(e);
        c.p.empenhos.push_back(e);
    }

    void retencoes(Parcela &p)
    {
        // City hall services have 5% ISS half the time. City hall services by individuals have 5%
        // ISS above 1,000.00 and 7.5% income tax above 2,500.00 paid. Other patterns withhold
        // nothing here.
        switch (l.padrao) {
        case Padrao::Servico:
            if (l.empresa == 1 && rng.chance(0.5))
                reter(p, c.iss, 0.05);
            break;
        case Padrao::ServicoPF:
            if (l.empresa == 1 && p.pag > reais(1000))
                reter(p, c.iss, 0.05);
            if (l.empresa == 1 && p.pag > reais(2500))
                reter(p, c.irrf, 0.075);
            break;
        default:
            break;
        }
    }

    // Works: measurements every month, a reinforcement on some, ISS on every payment.
    void obras()
    {
        // n works, their amounts split from the year's total with ±30% spread. A work above
        // 1,500,000.00 reais goes to concorrência and the others to tomada de preços, each with
        // its own process and contract number.
        const int n = std::max(1, l.quantidade * c.escala);
        const std::vector<Centavos> valores = dividir(anual(), n, rng, 0.3);
        for (int k = 0; k < n; ++k) {
            // Committed between 1 February and mid-August.
            const QDate data = util(QDate(c.ano, 2, 1).addDays(rng.inteiro(0, 190)));
            Empenho e = novo(data, valores[size_t(k)], u8("OR"));
            e.codif = fornecedor();
            e.desdobro = desdobro();
            e.licit = valores[size_t(k)] > reais(1500000) ? u8("CONCORRÊNCIA") : u8("TOMADA DE PREÇOS");
            e.proclic = c.processo(e.empresa, e.licit.left(4));
            e.contrato = QStringLiteral("%1/%2").arg(c.proximoContrato++, 3, 10, QLatin1Char('0')).arg(c.ano);
            // proximaObra was already incremented, so subtracting 1 repeats the sequence just
            // assigned: the third work is labelled "OB-003/" and the year.
            Obra o{c.proximaObra++, QStringLiteral("OB-%1/%2").arg(c.proximaObra - 1, 3, 10, QLatin1Char('0')).arg(c.ano)};
            c.p.obras.push_back(o);
            e.codobra = o.sequencial;
            e.historico = l.objeto + QStringLiteral(", CONFORME CONTRATO Nº ") + e.contrato + QStringLiteral(" (") +
                          e.licit + QStringLiteral(" Nº ") + e.proclic + u')';
            Centavos total = e.valor;
            int medicoes = int(rng.inteiro(3, 6));
            // 30% of works get a 10–25% amendment and one more measurement, and the total to
            // measure includes it.
            if (rng.chance(0.3)) {
                // An amendment signed before the first measurement.
                const Centavos reforco = percentual(total, rng.real(0.1, 0.25));
                e.movimentos.push_back({0, 0, util(data.addDays(rng.inteiro(5, 20))), reforco});
                total += reforco;
                ++medicoes;
            }
            const std::vector<Centavos> partesObra = dividir(total, medicoes, rng, 0.25);
            // The split over two accounts depends only on the source, and it always uses the city
            // hall's BB and CEF accounts.
            const bool duasContas = l.fonte == u8("00");
            for (int mdc = 0; mdc < medicoes; ++mdc) {
                // Measurement k falls about 30×(k+1) days after the commitment, so the last ones
                // can land in the next year; cortarAno drops those and leaves late payments
                // unpaid.
                const QDate liq = utilLivre(data.addDays(30 * (mdc + 1) + rng.inteiro(0, 5)));
                const QDate pag = utilLivre(liq.addDays(rng.inteiro(7, 20)));
                // 60% is paid from BB and the rest from CEF, both with 3% ISS. The second parcel
                // joins the first's payment order through ordem -2.
                if (mdc == 0 && duasContas) {
                    // The first measurement paid from the two ordinary accounts in one order.
                    const Centavos a = percentual(partesObra[0], 0.6);
                    Parcela p1 = parcela(e, liq, a);
                    pagar(p1, pag, c.bb00);
                    reter(p1, c.iss, 0.03);
                    e.parcelas.push_back(p1);
                    Parcela p2 = parcela(e, liq, partesObra[0] - a);
                    pagar(p2, pag, c.cef00);
                    p2.ordem = -2;
                    reter(p2, c.iss, 0.03);
                    e.parcelas.push_back(p2);
                    continue;
                }
                Parcela p = parcela(e, liq, partesObra[size_t(mdc)]);
                pagar(p, pag, c.contaPagadora(l.empresa, l.fonte, rng));
                // Later measurements have ISS withheld only for the city hall.
                if (l.empresa == 1)
                    reter(p, c.iss, 0.03);
                e.parcelas.push_back(p);
            }
            cortarAno(e);
            c.p.empenhos.push_back(e);
        }
    }
};

// Debt balance at the start of `ano`: a twelfth (a tenth for the instalment plan) is paid off
// each year since 2000, so consecutive exercises always agree.
struct SaldoDivida {
    Centavos inicio = 0, amortizacao = 0, juros = 0;
};

SaldoDivida saldoDivida(int divida, int ano, int escala)
{
    // Debt 1 starts from 69,000,000.00 reais and any other debt from 34,000,000.00, times scale.
    // Each year from 2000 to ano−1 pays off a twelfth or a tenth of what is left.
    const double base = divida == 1 ? 69000000.0 : 34000000.0;
    const int prazo = divida == 1 ? 12 : 10;
    // The yearly amortisation is a multiple of 12 centavos, so the months split it evenly.
    auto amortizacao = [&](Centavos saldo) { return saldo / prazo / 12 * 12; };
    Centavos s = reais(base * escala);
    // Integer division: 6,900,000,000 centavos /12 is 575,000,000, /12 is 47,916,666, ×12 is
    // 574,999,992, which twelve months split exactly. The balance shrinks by a fraction of itself,
    // so it never reaches zero.
    for (int a = 2000; a < ano; ++a)
        s -= amortizacao(s);
    SaldoDivida out;
    out.inicio = s;
    out.amortizacao = amortizacao(s);
    // Interest is 2.8% of the opening balance, also cut to a multiple of 12 centavos; debt 2 pays
    // none.
    out.juros = divida == 1 ? percentual(s, 0.028) / 12 * 12 : 0;
    return out;
}

void gerarDespesas(Contexto &c)
{
    const auto &linhas = linhasDespesa();
    // Lines are processed in catalogue order, and each appends its commitments in generation
    // order, not date order; numerar sorts them later. Patterns without a case here, such as
    // purchases, services, per diems and subsidies, go through ordinarios.
    for (int i = 0; i < int(linhas.size()); ++i) {
        Gerador g(c, i);
        switch (g.l.padrao) {
        case Padrao::Folha:
            g.folha(false, false);
            break;
        case Padrao::FolhaTemp:
            g.folha(true, false);
            break;
        case Padrao::Beneficio:
            g.folha(false, true);
            break;
        case Padrao::Patronal:
            g.patronal();
            break;
        case Padrao::Contrato:
            g.contrato();
            break;
        case Padrao::Divida:
            // Debt lines get the amortisation or interest of the same saldoDivida result that
            // gerarDividas records.
            g.divida(saldoDivida(g.l.divida, c.ano, c.escala).amortizacao);
            break;
        case Padrao::Juros:
            g.divida(saldoDivida(g.l.divida, c.ano, c.escala).juros);
            break;
        case Padrao::Obra:
            g.obras();
            break;
        default:
            g.ordinarios();
            break;
        }
    }
}

// Consignments withheld in a month are paid on the 10th of the next (December's on the 30th).
void gerarConsignacoes(Contexto &c)
{
    // Sums the withholdings on extra revenue items paid within the year, per entity, scheme
    // (pension or loans) and month of payment. Each sum becomes one extra commitment, liquidated
    // and paid in full on one day.
    std::map<std::tuple<int, bool, int>, Centavos> retido; // entity, own scheme, month
    for (const Empenho &e : c.p.empenhos)
        for (const Parcela &p : e.parcelas)
            for (const Retencao &r : p.retencoes) {
                const FichaReceita &f = c.p.receitas[size_t(r.fichaReceita)];
                if (!f.extra || !p.dataPag.isValid() || p.dataPag.year() != c.ano)
                    continue;
                // A withholding counts as pension when its item is the entity's pension item; any
                // other extra item counts as loans.
                const bool rpps = r.fichaReceita == c.rppsReceita.at(f.empresa);
                retido[{f.empresa, rpps, p.dataPag.month()}] += r.valor;
            }
    for (const auto &[chave, valor] : retido) {
        const auto [empresa, rpps, mes] = chave;
        // Month m's withholdings are passed on on the 10th of month m+1, or the next working day.
        // December's go on the 30th or the Friday before, so all fall in the year.
        const QDate data = mes == 12 ? utilAntes(QDate(c.ano, 12, 30)) : util(QDate(c.ano, mes + 1, 10));
        Empenho e;
        e.empresa = empresa;
        e.ficha = rpps ? c.rppsDespesa.at(empresa) : c.emprestimoDespesa.at(empresa);
        e.extra = true;
        e.data = data;
        e.valor = valor;
        e.tpem = u8("EX");
        e.licit = u8("NÃO SE APLICA");
        const auto &pool = c.cad.porRamo.at(u8("COOPERATIVA"));
        // The pension share goes to the fund and the loans to the first cooperative supplier; at()
        // throws if there is none.
        e.codif = rpps ? c.cad.codifFundo : c.cad.fornecedores[size_t(pool[0])].codif;
        e.historico = (rpps ? QStringLiteral("REPASSE DAS CONTRIBUIÇÕES DOS SERVIDORES AO REGIME PRÓPRIO DE PREVIDÊNCIA")
                            : QStringLiteral("REPASSE DOS EMPRÉSTIMOS CONSIGNADOS DESCONTADOS EM FOLHA"))
                      + QStringLiteral(", COMPETÊNCIA %1/%2").arg(mes, 2, 10, QLatin1Char('0')).arg(c.ano);
        Parcela p;
        p.numsub = 1;
        p.dataLiq = data;
        p.liq = valor;
        p.dataPag = data;
        p.pag = valor;
        p.doc = c.documento();
        // Paid from the council's BB account for entity 2 and from the city hall's ordinary BB
        // account otherwise.
        p.conta = empresa == 2 ? c.camara : c.bb00;
        e.parcelas.push_back(p);
        c.p.empenhos.push_back(e);
    }
}

// -------------------------------------------------------------------------------------------
// Carried-over commitments

// What the carried-over files tell apart and a plain carry-over never produces, on the city
// hall's first commitments that fit, paid in January or May: a parcel paid in two parts (the
// second from the cash), withholdings on the payment, a payment returned and paid again, a
// liquidation annulled in part. The exercise's plan only; its own stream of choices.
void variarRestos(Contexto &c)
{
    if (!c.p.principal)
        return;
    // Runs only for the main exercise, so the previous exercise's plan stays untouched.
    Aleatorio rng = c.fluxo(u8("variedade-restos"));
    // Caps, applied in order: the first two qualifying commitments get a split payment, the next
    // three an ISS withholding, the next one a return and repayment, the next one a partial
    // annulment. Later ones are left alone.
    int partes = 0, retidos = 0, devolvidos = 0, anulados = 0;
    for (Empenho &e : c.p.empenhos) {
        if (!e.restos || e.empresaAnt != 1 || e.parcelas.empty())
            continue;
        // Only the last parcel is considered. It must be a positive original payment of at least
        // 100.00 reais, liquidated and paid in the year, paid in January or May, with no
        // withholdings.
        Parcela &p = e.parcelas.back();
        const int mes = p.dataPag.month();
        if (p.numsuba != 0 || p.pag <= 0 || p.pag < reais(100) || !p.dataPag.isValid() || p.dataPag.year() != c.ano ||
            !p.dataLiq.isValid() || p.dataLiq.year() != c.ano || (mes != 1 && mes != 5) || !p.retencoes.empty())
            continue;
        const int proximo = int(e.parcelas.size()) + 1;
        if (partes < 2) {
            ++partes;
            Parcela q = p;
            q.numsub = proximo;
            q.doc = c.documento();
            // The copy takes half the liquidation (integer division) and is paid from the cash on
            // the same day, while the original keeps the rest: 1,001 centavos split into 500 and
            // 501.
            q.liq = p.liq / 2;
            q.pag = q.liq;
            q.conta = c.caixa;
            p.liq -= q.liq;
            p.pag = p.liq;
            e.parcelas.push_back(q);
        } else if (retidos < 3) {
            ++retidos;
            // 5% of the payment; gerarArrecadacao then books it as ISS revenue on the payment day.
            p.retencoes.push_back({c.iss, percentual(p.pag, 0.05)});
        } else if (devolvidos < 1) {
            ++devolvidos;
            // The return undoes the whole parcel on its account 1–3 days later. A new parcel
            // redoes it 2–5 days after the return and is paid 1–3 days after that.
            const QDate volta = utilLivre(p.dataPag.addDays(rng.inteiro(1, 3)));
            Parcela a;
            a.numsub = proximo;
            a.numsuba = p.numsub;
            a.dataLiq = volta;
            a.liq = -p.liq;
            a.doc = c.documento();
            a.dataPag = volta;
            a.pag = -p.pag;
            a.conta = p.conta;
            Parcela r;
            r.numsub = proximo + 1;
            r.dataLiq = utilLivre(volta.addDays(rng.inteiro(2, 5)));
            r.liq = p.liq;
            r.doc = c.documento();
            r.dataPag = utilLivre(r.dataLiq.addDays(rng.inteiro(1, 3)));
            r.pag = p.pag;
            r.conta = p.conta;
            e.parcelas.push_back(a);
            e.parcelas.push_back(r);
        } else if (anulados < 1) {
            ++anulados;
            Parcela a;
            a.numsub = proximo;
            a.numsuba = p.numsub;
            a.dataLiq = utilLivre(p.dataLiq.addDays(1));
            // 20% of the liquidation is annulled on the next working day. The payment shrinks by
            // the same amount and moves after the annulment when needed.
            a.liq = -percentual(p.liq, 0.2);
            a.doc = c.documento();
            p.pag += a.liq;
            if (p.dataPag <= a.dataLiq)
                p.dataPag = utilLivre(a.dataLiq.addDays(2));
            e.parcelas.push_back(a);
        }
    }
}

void programarRestos(Contexto &c, const std::vector<Empenho> &entrada)
{
    Aleatorio rng = c.fluxo(u8("restos"));
    const QDate inicio(c.ano, 1, 1);
    for (Empenho e : entrada) {
        // The situation at 31 December of the previous year: rpnp is committed but not liquidated,
        // rpp is liquidated but not paid.
        const Situacao s = situacao(e, inicio.addDays(-1));
        const Centavos rpnp = s.empenhado - s.liquidado;
        const Centavos rpp = s.liquidado - s.pago;
        e.restos = true;
        // A commitment with any unliquidated balance goes to the unprocessed ("N") item, otherwise
        // to the processed ("S") one, both for its previous entity and source.
        e.ficha = fichaRestos(c, e.empresaAnt, rpnp > 0 ? u8("N") : u8("S"), e.fonteAnt);
        // Processed: the liquidated parcels not yet paid are paid in the first months, each by
        // what is left of its liquidation after annulments.
        if (rpp > 0) {
            for (Parcela &p : e.parcelas) {
                // Each unpaid positive parcel is paid 90% of the time, between 5 January and late
                // April, from an account of its previous entity and source. The amount is the
                // liquidation net of this parcel's annulments, and a parcel annulled in full stays
                // unpaid.
                if (p.liq <= 0 || p.pag != 0 || rng.chance(0.1))
                    continue;
                Centavos liquido = p.liq;
                for (const Parcela &a : e.parcelas)
                    if (a.numsuba == p.numsub && a.liq < 0)
                        liquido += a.liq;
                if (liquido <= 0)
                    continue;
                p.dataPag = util(QDate(c.ano, 1, 5).addDays(rng.inteiro(0, 110)));
                p.pag = liquido;
                p.conta = c.contaPagadora(e.empresaAnt, e.fonteAnt, rng);
            }
        }
        // Not processed: liquidated and paid, cancelled, or left for later.
        if (rpnp > 0) {
            // 70% of unprocessed balances are liquidated and paid in full as one new parcel. 15%
            // are cancelled by a negative movement between February and late November, and 15%
            // stay open.
            const double u = rng.real();
            if (u < 0.7) {
                Parcela p;
                p.numsub = int(e.parcelas.size()) + 1;
                p.dataLiq = util(QDate(c.ano, 1, 10).addDays(rng.inteiro(0, 170)));
                p.liq = rpnp;
                p.doc = c.documento();
                p.dataPag = utilLivre(p.dataLiq.addDays(rng.inteiro(5, 20)));
                p.pag = rpnp;
                p.conta = c.contaPagadora(e.empresaAnt, e.fonteAnt, rng);
                e.parcelas.push_back(p);
            } else if (u < 0.85) {
                e.movimentos.push_back({0, 0, util(QDate(c.ano, 2, 1).addDays(rng.inteiro(0, 300))), -rpnp});
            }
        }
        // These are appended before gerarDespesas runs, so the carry-overs fill the first slots of
        // p.empenhos, as numerar expects.
        c.p.empenhos.push_back(e);
    }
    variarRestos(c);
}

// -------------------------------------------------------------------------------------------
// What the files tell apart and the regular lines never produce: commitments dated 1 January
// and liquidated as a whole (DTLIQ), advances (AD) and their estimated kin (RD), the rarer
// bidding modalities and an empty one, and breakdowns outside the court's list (written as the
// sub-element "999"). Only planned commitments change and none leaves its month, so the
// numbering of the later months stays as it was.

void variarEmpenhos(Contexto &c)
{
    Aleatorio rng = c.fluxo(u8("variedade"));
    const auto &linhas = linhasDespesa();
    std::vector<std::vector<int>> compras(13);
    std::set<int> obras;
    for (int i = 0; i < int(c.p.empenhos.size()); ++i) {
        Empenho &e = c.p.empenhos[size_t(i)];
        // Only this exercise's catalogue commitments change; carry-overs, extras and commitments
        // without a line are skipped.
        if (e.restos || e.extra || e.linha < 0)
            continue;
        switch (linhasDespesa()[size_t(e.linha)].padrao) {
        case Padrao::Patronal:
            // January's employer contribution: committed on the first day of the year, liquidated
            // as a whole on the 25th and paid in February.
            if (e.data.month() == 1 && e.parcelas.size() == 1 && e.parcelas[0].retencoes.empty()) {
                // Applied only to a single parcel without withholdings. Parcel number 0 goes
                // together with the liquidacaoUnica flag.
                e.data = QDate(c.ano, 1, 1);
                e.liquidacaoUnica = true;
                e.parcelas[0].numsub = 0;
            }
            break;
        case Padrao::Diaria:
            // 30% of per diems become AD.
            if (rng.chance(0.3))
                e.tpem = u8("AD");
            break;
        case Padrao::Beneficio:
            // Benefit commitments of even months become RD.
            if (e.data.month() % 2 == 0)
                e.tpem = u8("RD");
            break;
        case Padrao::Juros:
            // Every interest commitment gets an empty modality.
            e.licit.clear();
            break;
        case Padrao::Obra:
            // The first works of each line went to a full tender, whatever their amount.
            if (obras.insert(e.linha).second) {
                // insert().second is true only for the first commitment of a line in p.empenhos
                // order. The new number comes from the shared "CONC" counter, and the historico is
                // rebuilt to show it.
                e.licit = u8("CONCORRÊNCIA");
                e.proclic = c.processo(e.empresa, e.licit.left(4));
                e.historico = linhas[size_t(e.linha)].objeto + QStringLiteral(", CONFORME CONTRATO Nº ") + e.contrato +
                              QStringLiteral(" (") + e.licit + QStringLiteral(" Nº ") + e.proclic + u')';
            }
            break;
        case Padrao::Compra:
            // Purchases with a process number are listed by month of commitment.
            if (e.tpem == u8("OR") && !e.proclic.isEmpty())
                compras[size_t(e.data.month())].push_back(i);
            break;
        default:
            break;
        }
    }
    for (int m = 1; m <= 12; ++m) {
        const std::vector<int> &v = compras[size_t(m)];
        // A month with fewer than two candidates gets neither change.
        if (v.size() < 2)
            continue;
        const auto a = size_t(rng.inteiro(0, std::int64_t(v.size()) - 1));
        // b is drawn over one fewer slot and shifted past a, so it is never a: with three
        // candidates and a = 1, b ends up 0 or 2.
        auto b = size_t(rng.inteiro(0, std::int64_t(v.size()) - 2));
        if (b >= a)
            ++b;
        Empenho &x = c.p.empenhos[size_t(v[a])];
        // Odd months get CONCURSO and even months LEILÃO.
        x.licit = m % 2 ? u8("CONCURSO") : u8("LEILÃO");
        x.proclic = c.processo(x.empresa, x.licit.left(4));
        x.historico = linhas[size_t(x.linha)].objeto + QStringLiteral(", CONFORME ") + x.licit + QStringLiteral(" Nº ") + x.proclic;
        // "OUTROS" is no breakdown of the court's list for any element.
        c.p.empenhos[size_t(v[b])].desdobro = u8("99");
    }
}

// -------------------------------------------------------------------------------------------
// Numbering: commitments (PKEMP, NEMPG), payment orders and cheques

void numerar(Contexto &c, int quantosRestos)
{
    Plano &p = c.p;
    struct Linha {
        QDate data;
        int ordem; // 0 commitment, 1 movement
        int empenho, movimento;
    };
    // pk is one sequence over commitments and movements of all entities.
    int pk = 1;
    // Carried-over rows first, with the numbers they had.
    for (int i = 0; i < quantosRestos; ++i) {
        // planejar appends the carry-overs first, so they fill the first quantosRestos slots. They
        // and their earlier-year movements take the lowest numbers, in stored order, and keep
        // their nempg.
        Empenho &e = p.empenhos[size_t(i)];
        e.pkemp = pk++;
        for (Movimento &m : e.movimentos)
            if (m.data.year() < c.ano)
                m.pkemp = pk++;
    }
    std::vector<Linha> linhas;
    for (int i = 0; i < int(p.empenhos.size()); ++i) {
        const Empenho &e = p.empenhos[size_t(i)];
        // The rows are this exercise's commitments (carry-overs excluded) and every movement dated
        // in the year, movements on carry-overs included.
        if (!e.restos)
            linhas.push_back({e.data, 0, i, -1});
        for (int k = 0; k < int(e.movimentos.size()); ++k)
            if (e.movimentos[size_t(k)].data.year() == c.ano)
                linhas.push_back({e.movimentos[size_t(k)].data, 1, i, k});
    }
    // Rows sort by date, and on the same day a commitment comes before a movement. The stable sort
    // keeps generation order among equal rows.
    std::stable_sort(linhas.begin(), linhas.end(), [](const Linha &a, const Linha &b) {
        if (a.data != b.data)
            return a.data < b.data;
        return a.ordem < b.ordem;
    });
    std::map<int, int> nempg;
    for (const Linha &l : linhas) {
        Empenho &e = p.empenhos[size_t(l.empenho)];
        // nempg counts commitments and movements together per entity. If the city hall's first
        // commitment and an annulment fall on the same first day, they get 1 and 2.
        const int n = ++nempg[e.empresa];
        if (l.movimento < 0) {
            e.pkemp = pk++;
            e.nempg = n;
        } else {
            e.movimentos[size_t(l.movimento)].pkemp = pk++;
            e.movimentos[size_t(l.movimento)].nempg = n;
        }
    }

    // Payment orders: one per payment, two parcels paid together share one.
    struct Pagamento {
        QDate data;
        int empenho, parcela;
    };
    // One row per positive payment dated in the year; negative returns are handled at the end.
    std::vector<Pagamento> pagamentos;
    for (int i = 0; i < int(p.empenhos.size()); ++i) {
        const Empenho &e = p.empenhos[size_t(i)];
        for (int k = 0; k < int(e.parcelas.size()); ++k) {
            const Parcela &pc = e.parcelas[size_t(k)];
            if (pc.pag > 0 && pc.dataPag.year() == c.ano)
                pagamentos.push_back({pc.dataPag, i, k});
        }
    }
    // The sort is stable, so same-day payments keep their order in p.empenhos and within each
    // commitment. A parcel marked -2 thus comes right after the one before it.
    std::stable_sort(pagamentos.begin(), pagamentos.end(),
                     [](const Pagamento &a, const Pagamento &b) { return a.data < b.data; });
    std::map<int, int> seq;
    std::map<int, int> cheques;
    Aleatorio rng = c.fluxo(u8("cheques"));
    for (const Pagamento &pg : pagamentos) {
        Empenho &e = p.empenhos[size_t(pg.empenho)];
        Parcela &pc = e.parcelas[size_t(pg.parcela)];
        // A -2 parcel joins the previous parcel's order as its next item instead of opening one.
        // pc.ordem holds a 0-based index into p.ordens, while ordpg is 1-based.
        if (pc.ordem == -2 && pg.parcela > 0) {
            const Parcela &antes = e.parcelas[size_t(pg.parcela - 1)];
            pc.ordem = antes.ordem;
            pc.item = antes.item + 1;
        } else {
            OrdemPagamento o;
            o.ordpg = int(p.ordens.size()) + 1;
            // seq numbers orders within each entity, while ordpg runs across all entities.
            o.seq = ++seq[e.empresa];
            o.empresa = e.empresa;
            o.codif = e.codif;
            o.data = pc.dataPag;
            pc.ordem = int(p.ordens.size());
            pc.item = 1;
            p.ordens.push_back(o);
        }
        // Each account, the cash included, numbers its cheques from a random start between 850,000
        // and 870,000: a start of 860,000 gives "860001" first.
        auto &ch = cheques[pc.conta];
        if (ch == 0)
            ch = int(rng.inteiro(850000, 870000));
        pc.cheque = QString::number(++ch);
    }
    // A returned payment points at the order and cheque of the payment it returns.
    for (Empenho &e : p.empenhos)
        for (Parcela &pc : e.parcelas)
            if (pc.pag < 0)
                for (const Parcela &orig : e.parcelas)
                    if (orig.numsub == pc.numsuba) {
                        // A negative payment (a return) takes the order, cheque, item and account
                        // of the parcel it points at by numsuba, all set in the loop above.
                        pc.ordem = orig.ordem;
                        pc.cheque = orig.cheque;
                        pc.item = orig.item;
                        pc.conta = orig.conta;
                    }
}

// -------------------------------------------------------------------------------------------
// Revenue

// Each month one ISS withholding of the city hall is returned a few days later in the same
// month (that parcel's withholdings of the month sum to zero), and another early in the next
// month (a negative month). The return repeats the entry's number and leaves the same account.
void estornarRetencoes(Contexto &c, size_t primeira)
{
    Plano &p = c.p;
    Aleatorio rng = c.fluxo(u8("estorno-retencao"));
    std::vector<std::vector<size_t>> porMes(13);
    // Candidates are the entries from primeira on, the withholding entries. Each must belong to
    // the city hall, be tied to a commitment, be dated in the year and have an ISS line off the
    // cash; they are grouped by month.
    for (size_t k = primeira; k < p.arrecadacoes.size(); ++k) {
        const Arrecadacao &a = p.arrecadacoes[k];
        if (a.empresa != 1 || a.empenho < 0 || a.data.year() != c.ano)
            continue;
        for (const LinhaArrecadacao &l : a.linhas)
            if (l.receita == c.iss && l.conta != c.caixa) {
                porMes[size_t(a.data.month())].push_back(k);
                break;
            }
    }
    std::vector<Arrecadacao> estornos;
    // A reversal copies the entry with the same nlanc, marks it estorno and keeps only its ISS
    // lines with the sign flipped. Reversals are collected apart and appended once all months are
    // done.
    auto estornar = [&](size_t k, const QDate &data) {
        Arrecadacao e = p.arrecadacoes[k];
        e.estorno = true;
        e.data = data;
        e.historico = QStringLiteral("ESTORNO DE RETENÇÃO DE ISS INDEVIDA SOBRE O PAGAMENTO DO EMPENHO");
        std::vector<LinhaArrecadacao> linhas;
        for (LinhaArrecadacao l : e.linhas)
            if (l.receita == c.iss) {
                l.valor = -l.valor;
                linhas.push_back(l);
            }
        e.linhas = linhas;
        estornos.push_back(e);
    };
    for (int m = 1; m <= 12; ++m) {
        std::vector<size_t> mesmoMes, outros;
        for (size_t k : porMes[size_t(m)]) {
            // An entry whose date plus 3 days (moved off weekends) stays in its month can be
            // reversed within the month; the others only in the next month.
            const QDate volta = util(p.arrecadacoes[k].data.addDays(3));
            (volta.month() == m ? mesmoMes : outros).push_back(k);
        }
        // One same-month entry is reversed 3 days later and removed before the pools merge, so no
        // entry is reversed twice.
        if (!mesmoMes.empty()) {
            const size_t i = size_t(rng.inteiro(0, std::int64_t(mesmoMes.size()) - 1));
            estornar(mesmoMes[i], util(p.arrecadacoes[mesmoMes[i]].data.addDays(3)));
            mesmoMes.erase(mesmoMes.begin() + std::ptrdiff_t(i));
        }
        outros.insert(outros.end(), mesmoMes.begin(), mesmoMes.end());
        // Another entry of the month is reversed on the 3rd of the next month. December has no
        // next month in the year and gets none.
        if (m < 12 && !outros.empty())
            estornar(outros[size_t(rng.inteiro(0, std::int64_t(outros.size()) - 1))], util(QDate(c.ano, m + 1, 3)));
    }
    p.arrecadacoes.insert(p.arrecadacoes.end(), estornos.begin(), estornos.end());
}

void gerarArrecadacao(Contexto &c)
{
    Plano &p = c.p;
    int nlanc = 0;
    // Maps a line's account role to the receiving account. Any other role takes the first account
    // of the entity and source, and at() throws if there is none.
    auto contaDe = [&](int empresa, const QString &fonteCodigo, const QString &papel) {
        if (papel == u8("CAIXA"))
            return c.caixa;
        if (papel == u8("CEF") && empresa == 1 && fonteCodigo == u8("00"))
            return c.cef00;
        if (papel == u8("APLICACAO"))
            return c.aplicacao;
        return c.contasFonte.at({empresa, fonteCodigo})[0];
    };
    const auto &linhas = linhasReceita();
    for (int i = 0; i < int(linhas.size()); ++i) {
        const LinhaReceitaCat &l = linhas[size_t(i)];
        // Derivada lines produce no entries of their own.
        if (l.ritmo == Ritmo::Derivada)
            continue;
        Aleatorio rng = c.fluxo(u8("receita-") + QString::number(i));
        std::vector<QDate> datas;
        switch (l.ritmo) {
        case Ritmo::Decendial:
            // Ten-day rhythm: the 10th, 20th and 30th of each month (the 28th or 29th in
            // February), pulled back from weekends, 36 dates in all.
            for (int m = 1; m <= 12; ++m)
                for (int d : {10, 20, 30})
                    datas.push_back(utilAntes(diaDoMes(c.ano, m, d)));
            break;
        case Ritmo::Semanal:
            // Weekly: every Tuesday (dayOfWeek 2) from 2 January.
            for (QDate d = QDate(c.ano, 1, 2); d.year() == c.ano; d = d.addDays(1))
                if (d.dayOfWeek() == 2)
                    datas.push_back(d);
            break;
        case Ritmo::Mensal: {
            // Monthly: one day between the 8th and 22nd, drawn once for the line and used every
            // month.
            const int dia = int(rng.inteiro(8, 22));
            for (int m = 1; m <= 12; ++m)
                datas.push_back(util(diaDoMes(c.ano, m, dia)));
            break;
        }
        case Ritmo::Diario: {
            // Daily: 40 dates per scale unit, at least 12, anywhere from 2 January.
            const int n = std::max(12, 40 * c.escala);
            for (int k = 0; k < n; ++k)
                datas.push_back(util(QDate(c.ano, 1, 2).addDays(rng.inteiro(0, 360))));
            break;
        }
        case Ritmo::Sazonal: {
            const int n = std::max(12, 30 * c.escala);
            for (int k = 0; k < n; ++k) {
                // Seasonal: 70% of entries fall between 1 March and the end of June, the rest
                // anywhere in the year.
                const QDate d = rng.chance(0.7) ? QDate(c.ano, 3, 1).addDays(rng.inteiro(0, 120))
                                                : QDate(c.ano, 1, 2).addDays(rng.inteiro(0, 360));
                datas.push_back(util(d));
            }
            break;
        }
        case Ritmo::Unico:
            // Single: 15 March, June and September.
            for (int m : {3, 6, 9})
                datas.push_back(util(QDate(c.ano, m, 15)));
            break;
        case Ritmo::Derivada:
            break;
        }
        // Sorted so that within a line the entry numbers (nlanc) follow the dates.
        std::sort(datas.begin(), datas.end());
        // Unlike the forecast, the collected total has no random factor; it is split with ±35%
        // spread.
        const Centavos total = reais(l.anual * c.escala * c.crescimento);
        const std::vector<Centavos> valores = dividir(total, int(datas.size()), rng, 0.35);
        const QStringList fontesLinha = partes(l.fontes);
        for (size_t k = 0; k < datas.size(); ++k) {
            Arrecadacao a;
            a.data = datas[k];
            a.empresa = l.empresa;
            a.nlanc = ++nlanc;
            a.historico = QStringLiteral("RECEITA ARRECADADA - ") + l.codre;
            std::vector<double> cotas;
            for (const QString &fp : fontesLinha)
                cotas.push_back(fp.split(u':')[1].toDouble() / 100.0);
            Centavos resto = valores[k];
            int receitaEducacao = -1;
            for (int f = 0; f < int(fontesLinha.size()); ++f) {
                const QString fonteCodigo = fontesLinha[f].split(u':')[0];
                // Each source takes its percentage of the entry and the last takes the remainder,
                // so the lines add up exactly to the entry.
                const Centavos v = f + 1 == int(fontesLinha.size()) ? resto : percentual(valores[k], cotas[size_t(f)]);
                resto -= v;
                const int receita = c.receitaPor.at(QString::number(l.empresa) + u'|' + l.codre + u'|' + fonteCodigo);
                a.linhas.push_back({receita, v, -1, contaDe(l.empresa, fonteCodigo, l.conta)});
                if (fonteCodigo == u8("01"))
                    receitaEducacao = receita;
            }
            // The FUNDEB deduction is a negative line of 20% of the whole entry, pointing at the
            // source "01" revenue. An entry of 10,000.00 with "01:25" has a 2,500.00 line on
            // source 01 and −2,000.00 on the deduction.
            if (l.deducaoFundeb && receitaEducacao >= 0) {
                const int ded = c.receitaPor.at(u8("1|9510.00.00.00|01"));
                a.linhas.push_back({ded, -percentual(valores[k], 0.20), receitaEducacao,
                                    contaDe(l.empresa, u8("01"), l.conta)});
            }
            p.arrecadacoes.push_back(a);
            // A few property-tax payments are refunded some days later.
            if (l.ritmo == Ritmo::Sazonal && rng.chance(0.03)) {
                // Only for seasonal lines, 3% of entries: the copy has every line negated,
                // deduction included, keeps the same nlanc, and is dated 5–30 days later.
                Arrecadacao e = a;
                e.estorno = true;
                e.data = util(a.data.addDays(rng.inteiro(5, 30)));
                e.historico = QStringLiteral("ESTORNO DE RECEITA ARRECADADA INDEVIDAMENTE - ") + l.codre;
                for (auto &ln : e.linhas)
                    ln.valor = -ln.valor;
                p.arrecadacoes.push_back(e);
            }
        }
    }

    // Withholdings become revenue on the day of the payment they came from.
    const size_t primeiraRetencao = p.arrecadacoes.size();
    // Only positive payments in the year with withholdings. Each becomes one entry dated on the
    // payment, on the paying account, pointing back to its commitment and parcel number.
    for (int i = 0; i < int(p.empenhos.size()); ++i) {
        const Empenho &e = p.empenhos[size_t(i)];
        for (const Parcela &pc : e.parcelas) {
            if (pc.retencoes.empty() || pc.pag <= 0 || !pc.dataPag.isValid() || pc.dataPag.year() != c.ano)
                continue;
            Arrecadacao a;
            a.data = pc.dataPag;
            a.empresa = e.empresa;
            a.nlanc = ++nlanc;
            a.historico = QStringLiteral("RETENÇÃO SOBRE O PAGAMENTO DO EMPENHO");
            a.empenho = i;
            a.numsub = pc.numsub;
            for (const Retencao &r : pc.retencoes)
                a.linhas.push_back({r.fichaReceita, r.valor, -1, pc.conta});
            p.arrecadacoes.push_back(a);
        }
    }
    estornarRetencoes(c, primeiraRetencao);

    // The pension fund receives the employer contributions and the servants' consignments.
    for (const Empenho &e : p.empenhos) {
        // Employer contributions, and extra commitments paid to the fund, become fund revenue
        // (entity 3) on the fund's account on the day they are paid.
        const bool patronal = e.linha >= 0 && linhasDespesa()[size_t(e.linha)].padrao == Padrao::Patronal;
        const bool consignacao = e.extra && e.codif == c.cad.codifFundo;
        if (!patronal && !consignacao)
            continue;
        for (const Parcela &pc : e.parcelas) {
            if (pc.pag <= 0 || pc.dataPag.year() != c.ano)
                continue;
            Arrecadacao a;
            a.data = pc.dataPag;
            a.empresa = 3;
            a.nlanc = ++nlanc;
            a.historico = patronal ? QStringLiteral("CONTRIBUIÇÃO PATRONAL RECEBIDA DO ENTE")
                                   : QStringLiteral("CONTRIBUIÇÃO DOS SERVIDORES REPASSADA PELO ENTE");
            a.linhas.push_back({patronal ? c.contribPatronal : c.contribServidor, pc.pag, -1, c.fundo});
            p.arrecadacoes.push_back(a);
        }
    }

    // Interest credited by the bank on the last day of the month, booked a few days later
    // (December's on the 31st itself, so nothing is left for the next exercise).
    Aleatorio rng = c.fluxo(u8("rendimentos"));
    // Over the year the city hall's BB account earns 150,000.00 and the fund's investment account
    // 600,000.00, times scale and growth, split in twelve with ±20% spread. One stream serves both
    // accounts in turn.
    for (const auto &[conta, receita, anual] :
         {std::tuple{c.bb00, c.rendimentoPrefeitura, 150000.0}, std::tuple{c.aplicacao, c.rendimentoFundo, 600000.0}}) {
        const std::vector<Centavos> meses = dividir(reais(anual * c.escala * c.crescimento), 12, rng, 0.2);
        for (int m = 1; m <= 12; ++m) {
            PendenciaBanco pb;
            pb.conta = conta;
            // The bank credits on the month's last day, and a pending item records the credit
            // until the entry is booked 2–5 days into the next month, or on the same day in
            // December.
            pb.data = QDate(c.ano, m, QDate(c.ano, m, 1).daysInMonth());
            pb.baixa = m == 12 ? pb.data : util(QDate(c.ano, m + 1, 2).addDays(rng.inteiro(0, 3)));
            pb.credito = meses[size_t(m - 1)];
            pb.nome = QStringLiteral("CRÉDITO DE RENDIMENTO DE APLICAÇÃO FINANCEIRA");
            p.pendencias.push_back(pb);
            Arrecadacao a;
            a.data = pb.baixa;
            a.empresa = c.p.receitas[size_t(receita)].empresa;
            a.nlanc = ++nlanc;
            a.historico = QStringLiteral("RENDIMENTO DE APLICAÇÃO FINANCEIRA REF. %1/%2").arg(m, 2, 10, QLatin1Char('0')).arg(c.ano);
            a.linhas.push_back({receita, pb.credito, -1, conta});
            p.arrecadacoes.push_back(a);
        }
    }
}

// -------------------------------------------------------------------------------------------
// Transfers: the council's monthly share, its December return, cash deposits

void gerarTransferencias(Contexto &c)
{
    Plano &p = c.p;
    Centavos camara = 0;
    // The council's twelfths cover its ordinary commitments at their initial values, with
    // movements ignored, plus 5%, rounded up to a hundred reais. They are split into twelve equal
    // parts paid on the 5th from the city hall's BB account.
    for (const Empenho &e : p.empenhos)
        if (e.empresa == 2 && !e.extra)
            camara += e.valor;
    const Centavos anual = centenas(double(camara) * 1.05);
    Aleatorio rngDuodecimo = c.fluxo(u8("duodecimo"));
    const std::vector<Centavos> meses = dividir(anual, 12, rngDuodecimo, 0.0);
    int numero = 0;
    for (int m = 1; m <= 12; ++m)
        p.transferencias.push_back({util(QDate(c.ano, m, 5)), c.bb00, c.camara, meses[size_t(m - 1)], true, ++numero});
    // On the last working day up to 29 December the council returns 2% of the annual amount.
    p.transferencias.push_back({utilAntes(QDate(c.ano, 12, 29)), c.camara, c.bb00, percentual(anual, 0.02), true, ++numero});

    // Cash collected at the treasury is deposited every Friday.
    std::map<QDate, Centavos> caixa;
    // The net cash flow of each day: cash revenue lines added, cash payments subtracted, with
    // returns adding back.
    for (const Arrecadacao &a : p.arrecadacoes)
        for (const auto &l : a.linhas)
            if (l.conta == c.caixa)
                caixa[a.data] += l.valor;
    for (const Empenho &e : p.empenhos)
        for (const Parcela &pc : e.parcelas)
            if (pc.conta == c.caixa && pc.pag != 0 && pc.dataPag.year() == c.ano)
                caixa[pc.dataPag] -= pc.pag;
    Centavos saldo = 0;
    // The reserve is 2,000.00 reais per scale unit. On any Friday with more than twice that in the
    // cash, everything above the reserve goes to the CEF account. At scale 1, 5,300.00 deposits
    // 3,300.00 and 3,900.00 deposits nothing.
    const Centavos reserva = reais(2000.0 * c.escala);
    auto it = caixa.begin();
    for (QDate d(c.ano, 1, 1); d.year() == c.ano; d = d.addDays(1)) {
        while (it != caixa.end() && it->first <= d) {
            saldo += it->second;
            ++it;
        }
        if (d.dayOfWeek() == 5 && saldo > reserva * 2) {
            const Centavos v = saldo - reserva;
            p.transferencias.push_back({d, c.caixa, c.cef00, v, false, ++numero});
            saldo -= v;
        }
    }
}

// -------------------------------------------------------------------------------------------
// Budget: initial appropriations that cover what is committed, and the decrees that fill gaps

void gerarOrcamento(Contexto &c)
{
    Plano &p = c.p;
    Aleatorio rng = c.fluxo(u8("orcamento"));
    struct Passo {
        QDate data;
        Centavos valor;
    };
    std::vector<std::vector<Passo>> linhaTempo(p.fichas.size());
    // Each item's timeline holds this exercise's commitments and their movements; carry-overs and
    // extras have no appropriation.
    for (const Empenho &e : p.empenhos) {
        if (e.restos || e.extra)
            continue;
        linhaTempo[size_t(e.ficha)].push_back({e.data, e.valor});
        for (const Movimento &m : e.movimentos)
            linhaTempo[size_t(e.ficha)].push_back({m.data, m.valor});
    }
    struct Falta {
        int ficha;
        QDate data;
        Centavos valor;
    };
    std::vector<Falta> faltas;
    std::vector<Centavos> folga(p.fichas.size(), 0);
    for (size_t f = 0; f < p.fichas.size(); ++f) {
        FichaDespesa &ficha = p.fichas[f];
        if (ficha.extra)
            continue;
        auto &passos = linhaTempo[f];
        std::stable_sort(passos.begin(), passos.end(), [](const Passo &a, const Passo &b) { return a.data < b.data; });
        Centavos acumulado = 0, pico = 0, janeiro = 0;
        // pico is the most ever held committed on the item, and janeiro the most reached within
        // January.
        for (const Passo &ps : passos) {
            acumulado += ps.valor;
            pico = std::max(pico, acumulado);
            if (ps.data.month() == 1)
                janeiro = std::max(janeiro, acumulado);
        }
        const bool especial = linhasDespesa()[size_t(ficha.linha)].especial;
        // The appropriation is the peak times 0.85–1.25, rounded up to hundreds, and never below
        // January's peak, so January never runs short. A line marked especial starts at zero and
        // gets all its credit through changes.
        Centavos dotacao = especial ? 0 : centenas(double(pico) * rng.real(0.85, 1.25));
        if (!especial)
            dotacao = std::max(dotacao, centenas(double(janeiro)));
        ficha.dotac = dotacao;
        // An item that covers its peak records its spare credit for the reductions below.
        if (dotacao >= pico) {
            folga[f] = dotacao - pico;
            continue;
        }
        acumulado = 0;
        for (const Passo &ps : passos) {
            acumulado += ps.valor;
            // A shortfall is dated when the running total first passes the appropriation and is
            // worth the peak minus the appropriation, rounded up: a 100,000.00 peak with 90,000.00
            // gives 10,000.00 on that day.
            if (acumulado > dotacao) {
                faltas.push_back({int(f), ps.data, centenas(double(pico - dotacao))});
                break;
            }
        }
    }
    std::stable_sort(faltas.begin(), faltas.end(), [](const Falta &a, const Falta &b) { return a.data < b.data; });
    // The law number is 1100 + 3 × the two-digit year + 1, so a year ending in 24 gives 1173.
    const QString lei = QString::number(1100 + (c.ano % 100) * 3 + 1);
    std::map<QDate, QString> decretoDoDia;
    // One decree per day, numbered in creation order; numerarDecretos renumbers them later.
    auto decreto = [&](const QDate &d) {
        auto it = decretoDoDia.find(d);
        if (it != decretoDoDia.end())
            return it->second;
        const QString numero = QStringLiteral("%1").arg(int(p.decretos.size()) + 1, 3, 10, QLatin1Char('0'));
        p.decretos.push_back({numero, lei, d});
        decretoDoDia[d] = numero;
        return numero;
    };
    static const std::set<QString> transferidas = {u8("14"), u8("18"), u8("19"), u8("21"), u8("22"), u8("29"), u8("30")};
    for (const Falta &ft : faltas) {
        const FichaDespesa &ficha = p.fichas[size_t(ft.ficha)];
        const QString numero = decreto(ft.data);
        // An item on one of these sources gets the whole gap at once as credit from excess revenue
        // (IE 2).
        if (transferidas.count(ficha.fonte)) {
            // Revenue above the forecast (transfers) pays for the extra credit.
            p.alteracoes.push_back({ft.ficha, numero, 2, ft.valor, ft.data});
            continue;
        }
        // Annulled from appropriations that will not use all their credit.
        Centavos falta = ft.valor;
        std::vector<Alteracao> reducoes;
        // Otherwise other items of the same entity give their spare credit in item order, in whole
        // hundreds of reais, until the gap closes. The addition (IE 1) is the part covered, and
        // whatever is left comes as IE 3.
        for (size_t f = 0; f < p.fichas.size() && falta > 0; ++f) {
            if (p.fichas[f].empresa != ficha.empresa || int(f) == ft.ficha)
                continue;
            const Centavos v = std::min(falta, folga[f] / 10000 * 10000);
            if (v <= 0)
                continue;
            folga[f] -= v;
            falta -= v;
            reducoes.push_back({int(f), numero, 1, -v, ft.data});
        }
        if (ft.valor - falta > 0)
            p.alteracoes.push_back({ft.ficha, numero, 1, ft.valor - falta, ft.data});
        p.alteracoes.insert(p.alteracoes.end(), reducoes.begin(), reducoes.end());
        // What no appropriation can give comes from last year's surplus.
        if (falta > 0)
            p.alteracoes.push_back({ft.ficha, numero, 3, falta, ft.data});
    }

    // Revenue re-estimated for the sources whose excess opened credits.
    std::map<QString, bool> reestimar;
    // For sources that opened credit from excess revenue, each non-extra item whose collection
    // passed its forecast is re-estimated (totat) to what was collected, rounded up.
    for (const Alteracao &a : p.alteracoes)
        if (a.ie == 2)
            reestimar[p.fichas[size_t(a.ficha)].fonte] = true;
    std::vector<Centavos> arrecadado(p.receitas.size(), 0);
    for (const Arrecadacao &a : p.arrecadacoes)
        for (const auto &l : a.linhas)
            arrecadado[size_t(l.receita)] += l.valor;
    for (size_t r = 0; r < p.receitas.size(); ++r) {
        FichaReceita &fr = p.receitas[r];
        if (!fr.extra && reestimar.count(fr.fonte) && arrecadado[r] > fr.totor)
            fr.totat = centenas(double(arrecadado[r]));
    }
}

// The decree of a day: the one already signed that day, or a new one.
QString decretoDoDia(Plano &p, const QDate &data)
{
    // A linear search over the decrees; the law number follows the same formula as in
    // gerarOrcamento.
    for (const Decreto &d : p.decretos)
        if (d.data == data)
            return d.numero;
    const QString numero = QStringLiteral("%1").arg(int(p.decretos.size()) + 1, 3, 10, QLatin1Char('0'));
    p.decretos.push_back({numero, QString::number(1100 + (p.ano % 100) * 3 + 1), data});
    return numero;
}

// The day of a month's budget decree: the month's first decree when there is one (so a month
// keeps its number of decrees), else the first working day from the 12th.
QDate diaDoDecreto(const Plano &p, int mes)
{
    QDate dia;
    // Keeps the earliest decree of the month.
    for (const Decreto &d : p.decretos)
        if (d.data.month() == mes && (!dia.isValid() || d.data < dia))
            dia = d.data;
    return dia.isValid() ? dia : util(QDate(p.ano, mes, 12));
}

// The programmes set up during the main exercise: each month's unit, programme, action and
// funding source are registered on the day of the decree that opens their appropriation by a
// special credit, of a kind (IE) that changes from month to month; a bank account is opened for
// the source the same day.
void criarNovidades(Contexto &c)
{
    if (!c.p.principal)
        return;
    // The kind cycles by catalogue position, so the eighth new programme is back at IE 1.
    static const int ies[] = {1, 2, 3, 4, 5, 8, 9};
    const auto &lista = novidades();
    for (int i = 0; i < int(lista.size()); ++i) {
        const NovidadeCat &n = lista[size_t(i)];
        // Runs after gerarOrcamento, so the decree day can be one of its decrees.
        const QDate data = diaDoDecreto(c.p, n.mes);
        FichaDespesa f;
        f.ficha = c.proximaFicha++;
        f.empresa = n.unidade.empresa;
        f.codlo = n.unidade.codlo;
        f.projativ = n.acao.projativ;
        f.natureza = n.natureza;
        f.fonte = n.fonte.codigo;
        f.criacao = data;
        const int ficha = int(c.p.fichas.size());
        c.p.fichas.push_back(f);
        // The credit is (12,000 + 3,000 × month) reais × scale, rounded up to hundreds: month 5 at
        // scale 1 gives 27,000.00.
        const Centavos credito = centenas(double(reais(12000.0 + 3000.0 * n.mes)) * c.escala);
        c.p.alteracoes.push_back({ficha, decretoDoDia(c.p, data), ies[size_t(i) % std::size(ies)], credito, data});
        c.p.novidades.push_back({i, data, ficha});

        ContaBancaria k;
        k.empresa = f.empresa;
        k.fonte = n.fonte.codigo;
        k.papel = u8("VINCULADA");
        k.recur = n.fonte.nome.left(60);
        // Odd months use bank 104 and even months bank 001.
        k.banco = n.mes % 2 ? u8("104") : u8("001");
        k.agenciaNumero = n.mes % 2 ? u8("2154") : u8("3311");
        k.agenciaDigito = n.mes % 2 ? u8("0") : u8("7");
        k.agencia = k.agenciaNumero + u'-' + k.agenciaDigito;
        // Six digits, so no number of the older five-digit accounts can match it.
        k.contaNumero = QStringLiteral("%1%2").arg(c.ano % 100, 2, 10, QLatin1Char('0')).arg(n.mes * 100 + 1, 4, 10, QLatin1Char('0'));
        // For a year ending in 24 and month 3, the number is "240301" with check digit 1.
        k.contaDigito = QString::number((n.mes * 7) % 10);
        k.conta = k.contaNumero + u'-' + k.contaDigito;
        k.contac = QStringLiteral("AG %1 C/C %2").arg(k.agencia, k.conta);
        k.balco = u8("312101");
        k.balcoTce = u8("111110600");
        k.classpi = u8("2");
        k.tipo = u8("FO");
        k.abertura = data;
        // New accounts go to p.contasNovas, not to cad.contas.
        c.p.contasNovas.push_back(k);
    }
}

// Budget changes of every kind (IE) the remittance tells apart, on appropriations of the budget
// law: in each of seven months one item gives part of its spare credit to another under the same
// kind (a reduction and an addition), never more than it will not use.
void variarAlteracoes(Contexto &c)
{
    Plano &p = c.p;
    std::vector<Centavos> credito(p.fichas.size(), 0), usado(p.fichas.size(), 0);
    for (size_t f = 0; f < p.fichas.size(); ++f)
        credito[f] = p.fichas[f].dotac;
    // The credit is the appropriation plus every change made so far.
    for (const Alteracao &a : p.alteracoes)
        credito[size_t(a.ficha)] += a.valor;
    // The most an item ever holds committed: its peak, as the budget was made for it.
    std::vector<std::vector<std::pair<QDate, Centavos>>> passos(p.fichas.size());
    // Built from the same timeline as in gerarOrcamento.
    for (const Empenho &e : p.empenhos) {
        if (e.restos || e.extra)
            continue;
        passos[size_t(e.ficha)].push_back({e.data, e.valor});
        for (const Movimento &m : e.movimentos)
            passos[size_t(e.ficha)].push_back({m.data, m.valor});
    }
    for (size_t f = 0; f < p.fichas.size(); ++f) {
        std::stable_sort(passos[f].begin(), passos[f].end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        Centavos acumulado = 0;
        for (const auto &[d, v] : passos[f])
            usado[f] = std::max(usado[f], acumulado += v);
    }
    std::vector<int> doadoras, recebedoras;
    for (int f = 0; f < int(p.fichas.size()); ++f) {
        const FichaDespesa &x = p.fichas[size_t(f)];
        // Only city hall items from the budget law with an appropriation take part. Donors have at
        // least 2,000.00 × scale of spare credit, and all others are receivers.
        if (x.extra || x.empresa != 1 || x.dotac <= 0 || x.criacao.isValid())
            continue;
        (credito[size_t(f)] - usado[size_t(f)] >= reais(2000.0 * c.escala) ? doadoras : recebedoras).push_back(f);
    }
    // The largest spare comes first; the k-th donor gives to receiver k modulo the number of
    // receivers.
    std::stable_sort(doadoras.begin(), doadoras.end(), [&](int a, int b) {
        return credito[size_t(a)] - usado[size_t(a)] > credito[size_t(b)] - usado[size_t(b)];
    });
    static const int ies[] = {1, 2, 3, 4, 5, 8, 9};
    static const int meses[] = {1, 3, 4, 6, 8, 10, 12};
    for (size_t k = 0; k < std::size(ies); ++k) {
        // Stops early when there are fewer donors than kinds.
        if (k >= doadoras.size() || recebedoras.empty())
            break;
        const int de = doadoras[k];
        const int para = recebedoras[k % recebedoras.size()];
        const Centavos folga = credito[size_t(de)] - usado[size_t(de)];
        // Half the spare in whole hundreds, capped at (1,500 + 500k) × scale reais rounded up. At
        // k=2 and scale 1 the cap is 2,500.00, so a donor with 3,000.00 spare gives 1,500.00.
        const Centavos valor = std::min(folga / 2 / 10000 * 10000, centenas(double(reais(1500.0 + 500.0 * double(k))) * c.escala));
        const QDate data = diaDoDecreto(p, meses[k]);
        // When diaDoDecreto picked an existing decree's day, this returns that decree.
        const QString numero = decretoDoDia(p, data);
        p.alteracoes.push_back({de, numero, ies[k], -valor, data});
        p.alteracoes.push_back({para, numero, ies[k], valor, data});
        credito[size_t(de)] -= valor;
    }
}

// Decrees are numbered in the order they were signed.
void numerarDecretos(Plano &p)
{
    // Decrees are sorted by date (stable for same-day ones) and renumbered 001, 002 and so on.
    std::stable_sort(p.decretos.begin(), p.decretos.end(), [](const Decreto &a, const Decreto &b) { return a.data < b.data; });
    std::map<QString, QString> novo;
    for (size_t i = 0; i < p.decretos.size(); ++i) {
        const QString numero = QStringLiteral("%1").arg(int(i) + 1, 3, 10, QLatin1Char('0'));
        novo[p.decretos[i].numero] = numero;
        p.decretos[i].numero = numero;
    }
    // Old numbers were unique, each being the decree count plus one when created, so every change
    // finds its new number.
    for (Alteracao &a : p.alteracoes)
        a.decreto = novo.at(a.decreto);
}

// -------------------------------------------------------------------------------------------
// Managers and expense authorisers

void gerarResponsaveis(Contexto &c)
{
    // Unit → agent index (see gerarCadastro for the order of the agents).
    const std::vector<std::pair<const char *, int>> titulares = {
        {"01001", 3}, {"02001", 0}, {"03001", 12}, {"04001", 13}, {"05001", 14}, {"05002", 14}, {"06001", 15},
        {"07001", 16}, {"08001", 17}, {"09001", 18}, {"10001", 19}, {"20001", 20}, {"28001", 0},
    };
    const QDate inicio(c.ano, 1, 1), fim(c.ano, 12, 31);
    // Agents 0 to 20 take part in every plan, and 21 only in the main one.
    for (int i = 0; i <= 20; ++i)
        c.p.agentes.push_back(i);
    if (c.p.principal)
        c.p.agentes.push_back(21);
    for (const auto &[codlo, agente] : titulares) {
        // Agent 15's units get two periods split at 30 June, both as authoriser and as manager.
        if (c.p.principal && agente == 15) {
            // The health secretary is replaced at mid-year.
            c.p.ordenadores.push_back({15, u8(codlo), inicio, QDate(c.ano, 6, 30)});
            c.p.ordenadores.push_back({21, u8(codlo), QDate(c.ano, 7, 1), fim});
            c.p.gestores.push_back({15, u8(codlo), inicio, QDate(c.ano, 6, 30)});
            c.p.gestores.push_back({21, u8(codlo), QDate(c.ano, 7, 1), fim});
            continue;
        }
        c.p.ordenadores.push_back({agente, u8(codlo), inicio, fim});
        c.p.gestores.push_back({agente, u8(codlo), inicio, fim});
    }
    // A unit set up during the year answers to the secretary of its body from its first day.
    for (const NovidadeCriada &n : c.p.novidades) {
        const UnidadeCat &u = novidades()[size_t(n.indice)].unidade;
        for (const auto &[codlo, agente] : titulares)
            if (QString::fromUtf8(codlo).left(2) == u.orgao) {
                std::vector<PeriodoAgente> periodos{{agente, u.codlo, n.data, fim}};
                if (agente == 15 && c.p.principal) // the health secretary leaves on 30 June
                    periodos = n.data.month() <= 6 ? std::vector<PeriodoAgente>{{15, u.codlo, n.data, QDate(c.ano, 6, 30)},
                                                                                 {21, u.codlo, QDate(c.ano, 7, 1), fim}}
                                                   : std::vector<PeriodoAgente>{{21, u.codlo, n.data, fim}};
                c.p.ordenadores.insert(c.p.ordenadores.end(), periodos.begin(), periodos.end());
                c.p.gestores.insert(c.p.gestores.end(), periodos.begin(), periodos.end());
                break;
            }
    }
}

void gerarDividas(Contexto &c)
{
    // The same saldoDivida as in divida(), so the recorded balance and write-off match the year's
    // amortisation payments.
    const SaldoDivida d1 = saldoDivida(1, c.ano, c.escala);
    const SaldoDivida d2 = saldoDivida(2, c.ano, c.escala);
    Divida a;
    a.sequencial = 1;
    a.empresa = 1;
    a.tipo = u8("1");
    a.subtipo = u8("INTERNA");
    a.lei = u8("LEI MUNICIPAL Nº 1.032/2019");
    a.dtlei = QDate(2019, 4, 12);
    a.contrato = u8("0512.345-67");
    a.credor = u8("AGÊNCIA DE FOMENTO DO NORDESTE S.A.");
    a.contaContabil = u8("222110100");
    a.saldoAnterior = d1.inicio;
    a.baixa = d1.amortizacao;
    c.p.dividas.push_back(a);
    Divida b;
    b.sequencial = 2;
    b.empresa = 1;
    b.tipo = u8("3");
    b.subtipo = u8("OUTRAS");
    b.lei = u8("LEI MUNICIPAL Nº 1.027/2019");
    b.dtlei = QDate(2019, 2, 20);
    b.contrato = u8("PARC-2019/001");
    b.credor = u8("COMPANHIA ENERGÉTICA DO SERTÃO S.A.");
    b.contaContabil = u8("227210100");
    b.saldoAnterior = d2.inicio;
    b.baixa = d2.amortizacao;
    c.p.dividas.push_back(b);
}

} // namespace

// =============================================================================================

Situacao situacao(const Empenho &e, const QDate &ate)
{
    // Sums everything dated up to and including ate: the commitment and its movements, with
    // annulments counting negative, plus valid liquidations and payments. Annulment parcels and
    // returns count with their negative values.
    Situacao s;
    if (e.data <= ate)
        s.empenhado += e.valor;
    for (const Movimento &m : e.movimentos)
        if (m.data <= ate)
            s.empenhado += m.valor;
    for (const Parcela &p : e.parcelas) {
        if (p.dataLiq.isValid() && p.dataLiq <= ate)
            s.liquidado += p.liq;
        if (p.dataPag.isValid() && p.dataPag <= ate)
            s.pago += p.pag;
    }
    return s;
}

QString cfpro(const FichaDespesa &f)
{
    // Joins function, subfunction, programme and action of the item's action with dots, plus
    // ".0000".
    const AcaoCat &a = acao(f.projativ);
    return a.funcao + u'.' + a.subfuncao + u'.' + a.programa + u'.' + a.projativ + QStringLiteral(".0000");
}

Cadastro gerarCadastro(std::uint64_t semente, int escala)
{
    Cadastro cad;
    // Separate streams for documents, names and accounts.
    Aleatorio rngDoc(semente, "documentos");
    Aleatorio rngNome(semente, "nomes");
    Aleatorio rngConta(semente, "contas");
    GeradorDocumentos docs(rngDoc);
    // One name generator serves the whole register, so every generated name is distinct across
    // suppliers, agents and the technical officer.
    GeradorNomes nomes(rngNome);

    cad.cnpjPrefeitura = docs.cnpj();
    cad.cnpjCamara = docs.cnpj();
    cad.cnpjFundo = docs.cnpj();
    cad.enderecoPrefeitura = u8("RUA DA MATRIZ, 100 - CENTRO");

    auto novoFornecedor = [&](const QString &nome, const QString &insmf, const QString &ramo, bool pessoa, bool daCidade) {
        Fornecedor f;
        // codif is the index the supplier is about to take, so fornecedores[codif].codif == codif.
        // CODIF 0 is the payroll, pushed directly below and listed under no trade.
        f.codif = int(cad.fornecedores.size());
        f.nome = nome;
        f.insmf = insmf;
        f.ramo = ramo;
        f.pessoa = pessoa;
        f.codtip = pessoa ? u8("01") : u8("02");
        f.endereco = nomes.endereco(daCidade);
        cad.porRamo[ramo].push_back(int(cad.fornecedores.size()));
        cad.fornecedores.push_back(f);
        return f.codif;
    };

    // CODIF 0: the payroll's internal supplier.
    Fornecedor folha;
    folha.codif = 0;
    folha.nome = u8("FOLHA DE PAGAMENTO");
    folha.codtip = u8("03");
    folha.endereco = nomes.endereco(true);
    folha.endereco.logradouro = u8("RUA DA MATRIZ");
    folha.endereco.numero = u8("100");
    folha.endereco.bairro = u8("CENTRO");
    cad.fornecedores.push_back(folha);

    // The three entities get CODIF 1, 2 and 3.
    cad.codifPrefeitura = novoFornecedor(entidade(1).nome, cad.cnpjPrefeitura, u8("ENTIDADE"), false, true);
    cad.codifCamara = novoFornecedor(entidade(2).nome, cad.cnpjCamara, u8("ENTIDADE"), false, true);
    cad.codifFundo = novoFornecedor(entidade(3).nome, cad.cnpjFundo, u8("ENTIDADE"), false, true);

    struct Ramo {
        const char *codigo, *palavra;
        int base, porEscala;
    };
    const Ramo ramos[] = {
        {"EXPEDIENTE", "PAPELARIA E DISTRIBUIDORA", 5, 2},    {"ALIMENTOS", "COMERCIAL DE ALIMENTOS", 4, 2},
        {"FARMACIA", "DISTRIBUIDORA DE MEDICAMENTOS", 4, 2}, {"HOSPITALAR", "EQUIPAMENTOS HOSPITALARES", 3, 1},
        {"CONSTRUCAO", "MATERIAL DE CONSTRUÇÃO", 4, 2},       {"INFORMATICA", "INFORMÁTICA E MÓVEIS", 4, 1},
        {"SERVICOS", "SERVIÇOS E MANUTENÇÃO", 6, 3},          {"CONSULTORIA", "CONSULTORIA E ASSESSORIA", 3, 1},
        {"SAUDE", "CLÍNICA E LABORATÓRIO", 4, 2},             {"TRANSPORTE", "TRANSPORTES E TURISMO", 2, 1},
        {"LOCACAO", "LOCADORA DE VEÍCULOS E MÁQUINAS", 3, 1},  {"EVENTOS", "PRODUÇÕES E EVENTOS", 3, 1},
        {"ENGENHARIA", "CONSTRUTORA", 4, 2},                  {"SISTEMAS", "SISTEMAS DE GESTÃO PÚBLICA", 1, 0},
        {"TELEFONIA", "TELECOMUNICAÇÕES", 1, 0},
    };
    for (const Ramo &r : ramos) {
        // Each trade gets base + porEscala × (scale − 1) firms, so services at scale 3 get 12;
        // about 30% of them are local.
        const int n = r.base + r.porEscala * (escala - 1);
        for (int i = 0; i < n; ++i)
            novoFornecedor(nomes.empresa(u8(r.palavra)), docs.cnpj(), u8(r.codigo), false, rngConta.chance(0.3));
    }
    novoFornecedor(u8("COMPANHIA ENERGÉTICA DO SERTÃO S.A."), docs.cnpj(), u8("ENERGIA"), false, false);
    novoFornecedor(u8("COMPANHIA DE SANEAMENTO DO ARARIPE"), docs.cnpj(), u8("AGUA"), false, false);
    novoFornecedor(u8("AGÊNCIA DE FOMENTO DO NORDESTE S.A."), docs.cnpj(), u8("FINANCEIRA"), false, false);
    novoFornecedor(u8("COOPERATIVA DE CRÉDITO DOS SERVIDORES DO ARARIPE"), docs.cnpj(), u8("COOPERATIVA"), false, true);
    const char *finalidades[] = {"DE APOIO AO IDOSO", "DE PAIS E AMIGOS DOS EXCEPCIONAIS", "DOS AGRICULTORES FAMILIARES",
                                 "BENEFICENTE DE PROTEÇÃO À INFÂNCIA", "DE MORADORES DO DISTRITO RURAL"};
    // 2 + (scale+1)/2 associations, 3 at scale 1; the purposes repeat after five.
    for (int i = 0; i < 2 + (escala + 1) / 2; ++i)
        novoFornecedor(nomes.associacao(u8(finalidades[i % 5])), docs.cnpj(), u8("ASSOCIACAO"), false, true);
    // 15 + 10 × (scale − 1) individual suppliers and 20 + 12 × (scale − 1) servants.
    for (int i = 0; i < 15 + 10 * (escala - 1); ++i)
        novoFornecedor(nomes.pessoa(), docs.cpf(), u8("PF"), true, rngConta.chance(0.6));
    for (int i = 0; i < 20 + 12 * (escala - 1); ++i)
        novoFornecedor(nomes.pessoa(), docs.cpf(), u8("SERVIDOR"), true, true);

    // Political agents: 0 mayor, 1 deputy, 2..10 councillors (3 presides), 11 unused slot kept
    // for stable indexes, 12..19 secretaries, 20 fund president, 21 the health secretary who
    // takes over at mid-year.
    auto agente = [&](const QString &tipo) {
        Agente a;
        a.nome = nomes.pessoa();
        a.cpf = docs.cpf();
        a.rg = QString::number(rngDoc.inteiro(1000000, 9999999));
        a.orgao = u8("SDS/PE");
        a.tipo = tipo;
        a.email = nomes.email(a.nome, u8("saobentodoararipe.pe.gov.br"));
        cad.agentes.push_back(a);
    };
    // Agent types by index: 0 is "1", 1 is "2", 2 to 11 are "3" except index 3 ("4"), 12 to 19 are
    // "5", 20 is "6", and 21 is "5".
    agente(u8("1"));
    agente(u8("2"));
    for (int i = 0; i < 9; ++i)
        agente(i == 1 ? u8("4") : u8("3"));
    agente(u8("3"));
    for (int i = 0; i < 8; ++i)
        agente(u8("5"));
    agente(u8("6"));
    agente(u8("5"));
    cad.prefeito = cad.agentes[0].nome;
    cad.tesoureiro = nomes.pessoa();

    // The technical officer and the accounting firm that sends the remittance.
    cad.tecnico.nome = nomes.pessoa();
    cad.tecnico.cpf = docs.cpf();
    cad.tecnico.email = nomes.email(cad.tecnico.nome, u8("contabilidadepublica.com.br"));
    cad.tecnico.tipo = u8("1");
    cad.contador = cad.tecnico.nome;
    // CRC between 1,000 and 29,999, zero-padded to six digits.
    cad.tecnicoCrc = QStringLiteral("%1").arg(rngDoc.inteiro(1000, 29999), 6, 10, QLatin1Char('0'));
    {
        // Each pessoa() call reserves a name, so the partners' surnames come from names no one
        // else in the register receives.
        const QStringList socios = nomes.pessoa().split(u' ');
        cad.tecnicoRazao = socios.last() + QStringLiteral(" & ") + nomes.pessoa().split(u' ').last()
                           + QStringLiteral(" CONTABILIDADE PÚBLICA LTDA");
    }
    cad.tecnicoCnpj = soDigitos(docs.cnpj());
    cad.tecnicoFone = QStringLiteral("388%1").arg(rngDoc.inteiro(10000, 99999));
    cad.tecnicoCelular = QStringLiteral("99%1").arg(rngDoc.inteiro(100000, 999999));
    cad.tecnicoEndereco = nomes.endereco(false);

    // Bank and cash accounts.
    std::set<QString> numeros;
    auto conta = [&](int empresa, const QString &fonteCodigo, const QString &papel, const QString &recur) {
        ContaBancaria k;
        k.empresa = empresa;
        k.fonte = fonteCodigo;
        k.papel = papel;
        k.recur = recur;
        if (papel == u8("CAIXA")) {
            k.caixa = true;
            k.conta = u8("0001");
            k.balco = u8("311101");
            k.balcoTce = u8("111110100");
            k.classpi = u8("1");
            k.tipo = u8("FM");
        } else {
            // Roles CEF and APLICACAO and source "30" use bank 104; the rest use 001.
            const bool cef = papel == u8("CEF") || papel == u8("APLICACAO") || fonteCodigo == u8("30");
            k.banco = cef ? u8("104") : u8("001");
            k.agenciaNumero = cef ? u8("2154") : u8("3311");
            k.agenciaDigito = cef ? u8("0") : u8("7");
            k.agencia = k.agenciaNumero + u'-' + k.agenciaDigito;
            QString numero;
            // Five-digit numbers are drawn again until unused.
            do {
                numero = QString::number(rngConta.inteiro(10000, 99999));
            } while (!numeros.insert(numero).second);
            k.contaNumero = numero;
            k.contaDigito = QString::number(rngConta.inteiro(0, 9));
            k.conta = numero + u'-' + k.contaDigito;
            k.contac = QStringLiteral("AG %1 C/C %2").arg(k.agencia, k.conta);
            // Sources 00 and 03 get movement accounts; the investment account and the linked
            // sources get their own codes.
            const bool movimento = fonteCodigo == u8("00") || fonteCodigo == u8("03");
            if (papel == u8("APLICACAO")) {
                k.balco = u8("313101");
                k.balcoTce = u8("114110100");
                k.classpi = u8("3");
                k.tipo = u8("FO");
            } else if (movimento) {
                k.balco = u8("311201");
                k.balcoTce = u8("111110200");
                k.classpi = u8("1");
                k.tipo = u8("FM");
            } else {
                k.balco = u8("312101");
                k.balcoTce = u8("111110600");
                k.classpi = u8("2");
                k.tipo = u8("FO");
            }
        }
        cad.contas.push_back(k);
    };
    // Order of registration matters: for entity 1, source 00, BB comes before CEF in contasFonte,
    // which makes BB the default payer.
    conta(1, u8("00"), u8("CAIXA"), u8("CAIXA DA TESOURARIA MUNICIPAL"));
    conta(1, u8("00"), u8("BB"), u8("PREFEITURA - MOVIMENTO FPM E ICMS"));
    conta(1, u8("00"), u8("CEF"), u8("PREFEITURA - ARRECADAÇÃO DE TRIBUTOS"));
    conta(1, u8("01"), u8("VINCULADA"), u8("MANUTENÇÃO E DESENVOLVIMENTO DO ENSINO"));
    conta(1, u8("02"), u8("VINCULADA"), u8("AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE"));
    conta(1, u8("14"), u8("VINCULADA"), u8("FUNDO MUNICIPAL DE SAÚDE - SUS"));
    conta(1, u8("18"), u8("VINCULADA"), u8("FUNDEB - REMUNERAÇÃO DO MAGISTÉRIO"));
    conta(1, u8("19"), u8("VINCULADA"), u8("FUNDEB - OUTRAS DESPESAS"));
    conta(1, u8("21"), u8("VINCULADA"), u8("SALÁRIO-EDUCAÇÃO"));
    conta(1, u8("22"), u8("VINCULADA"), u8("PROGRAMA NACIONAL DE ALIMENTAÇÃO ESCOLAR"));
    conta(1, u8("29"), u8("VINCULADA"), u8("FUNDO MUNICIPAL DE ASSISTÊNCIA SOCIAL"));
    conta(1, u8("30"), u8("VINCULADA"), u8("CONVÊNIO ESTADUAL - OBRAS EM ESCOLAS"));
    conta(2, u8("00"), u8("BB"), u8("CÂMARA MUNICIPAL - MOVIMENTO"));
    conta(3, u8("03"), u8("BB"), u8("FUNDO DE PREVIDÊNCIA - MOVIMENTO"));
    conta(3, u8("03"), u8("APLICACAO"), u8("FUNDO DE PREVIDÊNCIA - APLICAÇÃO FINANCEIRA"));
    return cad;
}

std::vector<Empenho> restosIniciais(const Cadastro &cad, std::uint64_t semente, int ano, int escala)
{
    Aleatorio rng(semente, "restos-iniciais");
    std::vector<Empenho> out;
    const auto &linhas = linhasDespesa();
    std::vector<int> candidatas;
    for (int i = 0; i < int(linhas.size()); ++i) {
        const Padrao pd = linhas[size_t(i)].padrao;
        if (pd == Padrao::Compra || pd == Padrao::Servico || pd == Padrao::Equipamento)
            candidatas.push_back(i);
    }
    const int anterior = ano - 1;
    std::map<int, int> nempg;
    // 8 × scale + 2 carry-overs, each on a purchase, service or equipment line.
    const int quantos = 8 * escala + 2;
    for (int k = 0; k < quantos; ++k) {
        const int i = candidatas[size_t(rng.inteiro(0, std::int64_t(candidatas.size()) - 1))];
        const LinhaDespesaCat &l = linhas[size_t(i)];
        Empenho e;
        e.restos = true;
        e.empresaAnt = l.empresa;
        e.empresa = l.empresa;
        e.linha = i;
        // Committed from 1 October over 0–75 days of the previous year, moved off weekends.
        e.data = util(QDate(anterior, 10, 1).addDays(rng.inteiro(0, 75)));
        // The value is annual ÷ quantity × a factor, not multiplied by scale.
        e.valor = reais(l.anual / std::max(1, l.quantidade) * rng.fatorAssimetrico());
        // Per entity, nempg grows by 5 to 40 each time, leaving gaps.
        e.nempg = nempg[l.empresa] += int(rng.inteiro(5, 40));
        e.tpem = u8("OR");
        const QStringList d = partes(l.desdobros);
        e.desdobro = d[rng.inteiro(0, d.size() - 1)];
        const auto &pool = cad.porRamo.at(l.ramo);
        e.codif = cad.fornecedores[size_t(pool[size_t(rng.inteiro(0, std::int64_t(pool.size()) - 1))])].codif;
        e.licit = u8("PREGÃO ELETRÔNICO");
        e.proclic = QStringLiteral("%1/%2").arg(rng.inteiro(1, 60), 3, 10, QLatin1Char('0')).arg(anterior);
        e.historico = l.objeto + QStringLiteral(", CONFORME PREGÃO ELETRÔNICO Nº ") + e.proclic;
        // A temporary item built only to feed cfpro.
        FichaDespesa f;
        f.codlo = l.codlo;
        f.projativ = l.projativ;
        e.codloAnt = l.codlo;
        e.cfproAnt = cfpro(f);
        e.catecAnt = l.natureza + u'.' + e.desdobro;
        e.fonteAnt = l.fonte;
        // Half are liquidated in full, no later than the last working day up to 28 December; none
        // are paid.
        if (rng.chance(0.5)) {
            Parcela p;
            p.numsub = 1;
            p.dataLiq = std::min(util(e.data.addDays(rng.inteiro(10, 25))), utilAntes(QDate(anterior, 12, 28)));
            p.liq = e.valor;
            p.doc = QString::number(rng.inteiro(100, 9999));
            e.parcelas.push_back(p);
        }
        out.push_back(e);
    }
    return out;
}

Plano planejar(const Cadastro &cad, std::uint64_t semente, int ano, int escala, bool principal,
               const std::vector<Empenho> &restos)
{
    Plano p;
    p.ano = ano;
    p.escala = escala;
    p.principal = principal;
    Contexto c(cad, p, semente, ano, escala);
    // criarFichas must come first so item indexes equal line indexes. Consignment and revenue
    // items come before expenses, whose withholdings need their indexes.
    criarFichas(c);
    criarConsignacoes(c);
    criarReceitas(c);
    // Carry-overs go before gerarDespesas so they fill the first quantosRestos slots that numerar
    // expects.
    programarRestos(c, restos);
    const int quantosRestos = int(p.empenhos.size());
    gerarDespesas(c);
    // Consignments need every expense withholding, and variarEmpenhos must finish before numerar
    // sorts by date.
    gerarConsignacoes(c);
    variarEmpenhos(c);
    numerar(c, quantosRestos);
    // Collection follows all commitments, since it books their withholdings. Transfers read the
    // cash collected, the budget re-estimates from collection, and new programmes use the budget's
    // decree days. Decrees are renumbered only after the last one, and managers after the new
    // units.
    gerarArrecadacao(c);
    gerarTransferencias(c);
    gerarOrcamento(c);
    criarNovidades(c);
    variarAlteracoes(c);
    numerarDecretos(p);
    gerarResponsaveis(c);
    gerarDividas(c);
    return p;
}

std::vector<Empenho> restosAPagar(const Plano &plano)
{
    const QDate fim(plano.ano, 12, 31);
    std::vector<Empenho> out;
    for (const Empenho &e : plano.empenhos) {
        if (e.extra)
            continue;
        const Situacao s = situacao(e, fim);
        // Kept when committed minus paid at 31 December is not zero.
        if (s.empenhado - s.pago == 0)
            continue;
        Empenho r = e;
        // Commitments born in this exercise take their previous classification from their item;
        // carry-overs keep theirs.
        if (!e.restos) {
            const FichaDespesa &f = plano.fichas[size_t(e.ficha)];
            r.codloAnt = f.codlo;
            r.cfproAnt = cfpro(f);
            r.catecAnt = f.natureza + u'.' + e.desdobro;
            r.fonteAnt = f.fonte;
            r.empresaAnt = f.empresa;
        }
        r.restos = true;
        std::vector<Parcela> parcelas;
        for (Parcela p : r.parcelas) {
            // Parcels liquidated after 31 December are dropped, and those paid after it become
            // unpaid.
            if (!p.dataLiq.isValid() || p.dataLiq > fim)
                continue;
            if (p.dataPag.isValid() && p.dataPag > fim) {
                p.dataPag = QDate();
                p.pag = 0;
                p.retencoes.clear();
            }
            // Every kept parcel loses its withholdings and its order, so the next exercise's
            // numerar gives it a new one.
            p.retencoes.clear();
            p.ordem = -1;
            parcelas.push_back(p);
        }
        r.parcelas = parcelas;
        out.push_back(r);
    }
    return out;
}

std::vector<FluxoConta> fluxoContas(const Cadastro &cad, const Plano &p)
{
    std::vector<std::map<QDate, Centavos>> dia(cad.contas.size());
    // Per account, the net amount of each day: payments subtracted, returns added back, collection
    // lines added, transfers moved from origin to destination.
    for (const Empenho &e : p.empenhos)
        for (const Parcela &pc : e.parcelas)
            if (pc.pag != 0 && pc.dataPag.isValid() && pc.dataPag.year() == p.ano)
                dia[size_t(pc.conta)][pc.dataPag] -= pc.pag;
    for (const Arrecadacao &a : p.arrecadacoes)
        for (const auto &l : a.linhas)
            dia[size_t(l.conta)][a.data] += l.valor;
    for (const Transferencia &t : p.transferencias) {
        dia[size_t(t.contaOrigem)][t.data] -= t.valor;
        dia[size_t(t.contaDestino)][t.data] += t.valor;
    }
    std::vector<FluxoConta> out(cad.contas.size());
    // The running balance starts at zero. minimo is the lower of its starting value and every
    // end-of-day balance, and saidas adds only days whose net is negative: +500 then −800 gives a
    // balance of −300, minimo at most −300, and saidas 800.
    for (size_t i = 0; i < dia.size(); ++i) {
        Centavos saldo = 0;
        for (const auto &[d, v] : dia[i]) {
            saldo += v;
            out[i].minimo = std::min(out[i].minimo, saldo);
            if (v < 0)
                out[i].saidas -= v;
        }
        out[i].liquido = saldo;
    }
    return out;
}

} // namespace tcepe::demo
