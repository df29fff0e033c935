// Cases of the revenue, extra-budget and transfer files added to the main exercise: keys and
// numbers continue the plan's own, so the rows written stay unique and the journal follows
// from the ordinary writing of each event.
#include "demo/CasosReceita.h"

#include <QString>

#include <algorithm>
#include <stdexcept>
#include <tuple>

namespace tcepe::demo {

namespace {

int contaDe(const Cadastro &cad, int empresa, const char *papel, const char *fonte)
{
    for (int i = 0; i < int(cad.contas.size()); ++i) {
        const ContaBancaria &k = cad.contas[size_t(i)];
        if (k.empresa == empresa && k.papel == QLatin1String(papel) && (!fonte || k.fonte == QLatin1String(fonte)))
            return i;
    }
    throw std::logic_error("amostra sem a conta bancária dos casos de receita");
}

// The day itself or the next weekday: banks move nothing at weekends.
QDate diaUtil(QDate d)
{
    while (d.dayOfWeek() > 5)
        d = d.addDays(1);
    return d;
}

} // namespace

Plano comCasosDeReceita(const Cadastro &cad, const Plano &plano)
{
    Plano p = plano;
    if (!p.principal)
        return p;

    int ficha = 0, receita = 0, extra = 0, pkemp = 0, nempg = 0, seq = 0, nlanc = 0, transf = 0, doc = 0, cheque = 0;
    const int bb00 = contaDe(cad, 1, "BB", "00");
    for (const FichaDespesa &f : p.fichas)
        ficha = std::max(ficha, f.ficha);
    for (const FichaReceita &r : p.receitas)
        receita = std::max(receita, r.ficha);
    for (const ExtraRegistro &x : p.extras)
        if (x.empresa == 1)
            extra = std::max(extra, x.extra);
    for (const Empenho &e : p.empenhos) {
        pkemp = std::max(pkemp, e.pkemp);
        nempg = std::max(nempg, e.nempg);
        for (const Movimento &m : e.movimentos) {
            pkemp = std::max(pkemp, m.pkemp);
            nempg = std::max(nempg, m.nempg);
        }
        for (const Parcela &pc : e.parcelas) {
            doc = std::max(doc, pc.doc.toInt());
            if (pc.conta == bb00)
                cheque = std::max(cheque, pc.cheque.toInt());
        }
    }
    for (const OrdemPagamento &o : p.ordens)
        if (o.empresa == 1)
            seq = std::max(seq, o.seq);
    for (const Arrecadacao &a : p.arrecadacoes)
        nlanc = std::max(nlanc, a.nlanc);
    for (const Transferencia &t : p.transferencias)
        transf = std::max(transf, t.numero);

    // Guarantee deposits (court code 79, "Cauções") of the city hall, kept by the host under a
    // 3237 chart account: the court reads them as 451120100 (received) and 351120100 (given
    // back), whatever the register says.
    const int registro = extra + 1;
    p.extras.push_back({registro, 1, QStringLiteral("218810199")});
    FichaReceita r;
    r.ficha = receita + 1;
    r.empresa = 1;
    r.codre = QStringLiteral("0001.02.00.00");
    r.fonte = QStringLiteral("00");
    r.extra = true;
    r.codTce = QStringLiteral("10000079");
    r.balco = QStringLiteral("323701");
    r.balcoTce = QStringLiteral("218810199");
    r.fichaExtra = registro;
    const int indiceReceita = int(p.receitas.size());
    p.receitas.push_back(r);
    FichaDespesa f;
    f.ficha = ficha + 1;
    f.empresa = 1;
    f.codlo = QStringLiteral("04001");
    f.fonte = QStringLiteral("00");
    f.extra = true;
    f.balco = QStringLiteral("323701");
    f.balcoTce = QStringLiteral("218810199");
    f.codTce = QStringLiteral("20000079");
    f.fichaExtra = registro;
    const int indiceFicha = int(p.fichas.size());
    p.fichas.push_back(f);

    const Centavos caucao = 250000;
    Arrecadacao a;
    a.data = QDate(p.ano, 3, 12);
    a.empresa = 1;
    a.historico = QStringLiteral("CAUÇÃO EM DINHEIRO PARA GARANTIA DO CONTRATO DE PAVIMENTAÇÃO");
    a.linhas.push_back({indiceReceita, caucao, -1, bb00});
    a.nlanc = nlanc + 1;
    p.arrecadacoes.push_back(a);

    // Given back when the contract ends, by cheque, through an extra-budget commitment.
    const auto &construtoras = cad.porRamo.at(QStringLiteral("ENGENHARIA"));
    Empenho e;
    e.pkemp = pkemp + 1;
    e.nempg = nempg + 1;
    e.empresa = 1;
    e.ficha = indiceFicha;
    e.codif = cad.fornecedores[size_t(construtoras.front())].codif;
    e.data = QDate(p.ano, 6, 14);
    e.valor = caucao;
    e.tpem = QStringLiteral("EX");
    e.licit = QStringLiteral("NÃO SE APLICA");
    e.extra = true;
    e.historico = QStringLiteral("DEVOLUÇÃO DA CAUÇÃO EM DINHEIRO DO CONTRATO DE PAVIMENTAÇÃO, CONCLUÍDO E RECEBIDO");
    OrdemPagamento o;
    o.ordpg = int(p.ordens.size()) + 1;
    o.seq = seq + 1;
    o.empresa = 1;
    o.codif = e.codif;
    o.data = e.data;
    Parcela pc;
    pc.numsub = 1;
    pc.dataLiq = e.data;
    pc.liq = caucao;
    pc.dataPag = e.data;
    pc.pag = caucao;
    pc.doc = QString::number(doc + 1);
    pc.conta = bb00;
    pc.ordem = int(p.ordens.size());
    pc.item = 1;
    pc.cheque = QString::number(cheque + 1);
    p.ordens.push_back(o);
    e.parcelas.push_back(pc);
    p.empenhos.push_back(e);

    // The city hall's contribution to its pension fund: both in court unit 1101, so neither
    // transfer file sends it.
    p.transferencias.push_back({QDate(p.ano, 4, 15), bb00, contaDe(cad, 3, "BB", nullptr), 1500000, true, transf + 1});

    // A deduction nature of its own (95, not the FUNDEB item 9510): property tax paid twice and
    // given back, collected as negative amounts in March and September. Not forecast.
    const int cef00 = contaDe(cad, 1, "CEF", "00");
    FichaReceita restituicao;
    restituicao.ficha = receita + 2;
    restituicao.empresa = 1;
    restituicao.codre = QStringLiteral("9521.12.02.00");
    restituicao.fonte = QStringLiteral("00");
    const int indiceRestituicao = int(p.receitas.size());
    p.receitas.push_back(restituicao);
    int lancamento = nlanc + 1;
    for (const auto &[mes, dia, valor] : {std::tuple{3, 18, Centavos(-48730)}, std::tuple{3, 26, Centavos(-12500)},
                                          std::tuple{9, 10, Centavos(-31244)}}) {
        Arrecadacao d;
        d.data = diaUtil(QDate(p.ano, mes, dia));
        d.empresa = 1;
        d.historico = QStringLiteral("RESTITUIÇÃO DE IPTU PAGO EM DUPLICIDADE");
        d.linhas.push_back({indiceRestituicao, valor, -1, cef00});
        d.nlanc = ++lancamento;
        p.arrecadacoes.push_back(d);
    }

    // March's twelfth to the council went over by R$ 1.500,00 and is partly reversed two days
    // later: a negative transfer, the council's type "4" beside the ordinary "5".
    for (const Transferencia &t : plano.transferencias)
        if (t.entreEntidades && t.data.month() == 3 && cad.contas[size_t(t.contaDestino)].empresa == 2) {
            p.transferencias.push_back({diaUtil(t.data.addDays(2)), t.contaOrigem, t.contaDestino, -150000, true, transf + 2});
            break;
        }
    return p;
}

} // namespace tcepe::demo
