// Annex VII: three queries whatever the number of rows (the opening balances by account, the
// period's movements, the payment orders' commitments), the running balance and the groups in
// memory.
#include "AnexoVII.h"

#include "reports/engine/Formato.h"

#include <map>

namespace tcepe::reports {

namespace {

// The order's commitments: "NEMPG/NUMSUB" lines and the document lines.
struct TextosOrdem {
    QStringList empSub;
    QStringList docum;
};

} // namespace

// Only accounts with at least one movement in the period get a group, because groups open from the
// movement rows. The pre-period balances in `anteriores` only supply their opening amount.
AnexoVII calculaAnexoVII(db::Transaction &tx, const ParametrosExtra &p)
{
    const FiltroEntidadeExtra entidade{p.entidade};
    // `filtro` is the entity's SQL fragment on DC.EMPRESA. `entidade.bind` must add its parameters
    // at the point where that fragment sits in the statement text.
    const QString filtro = entidade.sql(QStringLiteral("DC.EMPRESA"));

    std::map<QString, Decimal> anteriores;
    {
        db::Params ps{p.periodo.inicio};
        // The start date goes first because the fragment follows `O.DTLAN < ?` in the text.
        entidade.bind(ps);
        for (const db::Row &r : tx.query(QStringLiteral("SELECT O.CONTA, CAST(SUM(O.CREDI - O.DEBIT) AS NUMERIC(14,2)) FROM ORDCAI O "
                                                        "INNER JOIN DESCON DC ON DC.CONTA = O.CONTA WHERE O.DTLAN < ?%1 GROUP BY O.CONTA")
                                             .arg(filtro),
                                         ps))
            anteriores[r[0].toString()] = r[1].decimalOr();
    }

    // The three kinds of movement; a movement of two kinds appears once (UNION).
    const QString colunas = QStringLiteral("O.CONTA, %1 AS ORDPG, DC.RECUR, DC.BANCO, B.NOME AS BANCONOME, O.REG, O.DTLAN, O.NOME, "
                                           "%2 AS FORNECEDOR, O.DEBIT, O.CREDI ");
    const QString base = QStringLiteral("FROM ORDCAI O INNER JOIN DESCON DC ON DC.CONTA = O.CONTA LEFT JOIN BANCOS B ON B.BANCO = DC.BANCO ");
    // Both ends are inclusive, and the entity fragment is appended. Each branch therefore needs
    // start, end, then the filter's parameters.
    const QString periodo = QStringLiteral("O.DTLAN >= ? AND O.DTLAN <= ?") + filtro;
    // The first branch is payment-order cheques, carrying ORDPG and the supplier's name, or O.NOME
    // when there is no supplier. The second is credit orders and the third is transfers, both with
    // ORDPG 0. ORDER BY 1, 6, 4 sorts by account, then REG, then BANCO. The day groups below
    // follow that order.
    const QString sql =
        QStringLiteral("SELECT ") + colunas.arg(QStringLiteral("OP.ORDPG"), QStringLiteral("COALESCE(F.NOME, O.NOME)")) + base +
        QStringLiteral("INNER JOIN CHEQORD CQ ON CQ.CHEQORD = O.CHEQORD INNER JOIN ORDPAG OP ON OP.ORDPG = CQ.ORDPG "
                       "LEFT JOIN DESFOR F ON F.CODIF = OP.CODIF WHERE ") +
        periodo + QStringLiteral(" UNION SELECT ") + colunas.arg(QStringLiteral("0"), QStringLiteral("O.NOME")) + base +
        QStringLiteral("INNER JOIN ORDCRE OC ON OC.ORDCRE = O.ORDCRE WHERE ") + periodo + QStringLiteral(" UNION SELECT ") +
        colunas.arg(QStringLiteral("0"), QStringLiteral("O.NOME")) + base + QStringLiteral("WHERE O.NTRANSF IS NOT NULL AND ") + periodo +
        QStringLiteral(" ORDER BY 1, 6, 4");
    db::Params ps;
    // There is one start/end/filter set per UNION branch, in branch order. The placeholders count
    // three times.
    for (int i = 0; i < 3; ++i) {
        ps.emplace_back(p.periodo.inicio);
        ps.emplace_back(p.periodo.fim);
        entidade.bind(ps);
    }
    const db::Rows movimentos = tx.query(sql, ps);

    // The payment orders' commitments over the report's own period (a typed period included).
    std::map<qint64, TextosOrdem> ordens;
    // Commitments are keyed by payment order. They read only the report's start and end, not the
    // entity filter.
    for (const db::Row &r : tx.query(QStringLiteral("SELECT VW.ORDPG, DP.NEMPG, VW.NUMSUB, DP.DOCUM FROM VIEWVAPAG_ORDPG(?, ?) VW "
                                                    "INNER JOIN DESPES DP ON DP.PKEMP = VW.PKEMP "
                                                    "ORDER BY VW.ORDPG, DP.NEMPG, VW.NUMSUB"),
                                     {p.periodo.inicio, p.periodo.fim})) {
        // `operator[]` creates the order's entry on its first row.
        TextosOrdem &t = ordens[r[0].intOr()];
        // For example, NEMPG "123" and NUMSUB "2" give "123/2".
        t.empSub << QStringLiteral("%1/%2").arg(r[1].toString().trimmed(), r[2].toString().trimmed());
        const QString docum = r[3].toString().trimmed();
        if (!docum.isEmpty() && !t.docum.contains(docum))
            t.docum << docum;
    }

    AnexoVII a;
    Decimal saldo;
    // `saldo` carries the running balance across rows. It is reset to the opening balance each
    // time a new account starts.
    for (const db::Row &r : movimentos) {
        const QString conta = r[0].toString();
        // A new account opens whenever the account differs from the previous row's. The ORDER BY
        // on column 1 keeps each account's rows together.
        if (a.contas.empty() || a.contas.back().conta != conta) {
            ContaAnexoVII c;
            c.conta = conta;
            c.recur = r[2].toString().trimmed();
            c.banco = r[3].toString().trimmed();
            c.bancoNome = r[4].toString().trimmed();
            const auto it = anteriores.find(conta);
            c.saldoAnterior = it == anteriores.end() ? Decimal{} : it->second;
            saldo = c.saldoAnterior;
            a.contas.push_back(std::move(c));
        }
        ContaAnexoVII &c = a.contas.back();
        // A missing date becomes a null QDate. Consecutive rows without a date share one day
        // group.
        const QDate data = r[6].toDate().value_or(QDate());
        // A day group opens whenever the date differs from the previous row's date within the
        // account.
        if (c.dias.empty() || c.dias.back().data != data)
            c.dias.push_back({data, {}, {}});
        DiaAnexoVII &dia = c.dias.back();
        MovimentoAnexoVII m;
        m.ordpg = r[1].intOr();
        m.reg = r[5].intOr();
        m.nome = r[7].toString().trimmed();
        m.fornecedor = r[8].toString().trimmed();
        m.debit = r[9].decimalOr();
        m.credi = r[10].decimalOr();
        // Credits raise the balance and debits lower it. For example, 1000.00 with debit 250.00
        // and credit 0 gives 750.00. Each step is rounded to two places.
        saldo = (saldo + (m.credi - m.debit).rounded(2)).rounded(2);
        m.saldo = saldo;
        // Only rows from the cheque branch carry ORDPG > 0. Credit orders and transfers never
        // receive commitment texts.
        if (m.ordpg > 0)
            if (const auto it = ordens.find(m.ordpg); it != ordens.end()) {
                m.empSub = it->second.empSub.join(QLatin1Char('\n'));
                m.docum = it->second.docum.join(QLatin1Char('\n'));
            }
        // These totals add the raw amounts without rounding, unlike the running balance.
        c.debitos += m.debit;
        c.creditos += m.credi;
        // This is overwritten on each row, so it ends as the balance after the account's last row,
        // as does the day's.
        c.saldoAtual = saldo;
        dia.saldo = saldo;
        dia.movimentos.push_back(std::move(m));
    }
    return a;
}

Moldura molduraAnexoVII(const DadosCliente &cliente, const Periodo &periodo, const QImage &brasao)
{
    return {cliente.nome, QStringLiteral("RAZÃO DE BANCO/CAIXA"), QStringLiteral("ANEXO TC-07"), periodo.linha(FormaPeriodo::Datas),
            brasao};
}

// Each account gives a header row, then per day a date row, its movements and a "Saldo Atual" row,
// then a summary row. Every row is grouped under the account.
Tabela tabelaAnexoVII(const AnexoVII &a, const Moldura &moldura, const DadosCliente &cliente)
{
    Tabela t;
    t.nome = QStringLiteral("Anexo VII");
    t.cabecalho = cabecalhoComoLinhas(moldura);
    t.colunas = {{QStringLiteral("REG"), QStringLiteral("Número"), TipoColuna::Texto, false},
                 {QStringLiteral("NOME"), QStringLiteral("Histórico"), TipoColuna::Texto, false},
                 {QStringLiteral("DOCUM"), QStringLiteral("Documento"), TipoColuna::Texto, false},
                 {QStringLiteral("EMPSUB"), QStringLiteral("Emp/Sub"), TipoColuna::Texto, false},
                 {QStringLiteral("FORNECEDOR"), QStringLiteral("Contrapartida"), TipoColuna::Texto, false},
                 {QStringLiteral("VALOR"), QStringLiteral("Valor"), TipoColuna::Texto, false}};
    const auto linha = [&](const QString &grupo, bool destaque, std::vector<db::Value> celulas) {
        LinhaTabela l;
        l.grupo = grupo;
        l.destaque = destaque;
        l.celulas = std::move(celulas);
        t.linhas.push_back(std::move(l));
    };
    for (const ContaAnexoVII &c : a.contas) {
        // `simplified()` collapses the spaces left by empty bank, resource or name parts.
        linha(c.conta, true,
              {QStringLiteral("Conta: %1").arg(c.conta), QStringLiteral("%1 %2 %3").arg(c.banco, c.recur, c.bancoNome).simplified(), {},
               {}, QStringLiteral("Saldo Anterior:"), valorComSinal(c.saldoAnterior)});
        for (const DiaAnexoVII &d : c.dias) {
            linha(c.conta, true, {formataData(d.data), {}, {}, {}, {}, {}});
            for (const MovimentoAnexoVII &m : d.movimentos) {
                // A zero debit shows the credit with "+". Otherwise the debit shows with "-", so a
                // row with both amounts shows only the debit. For example, debit 0 and credit 50
                // give formataValor(50) followed by "+".
                const QString valor = m.debit.isZero() ? formataValor(m.credi) + QStringLiteral("+") : formataValor(m.debit) + QStringLiteral("-");
                linha(c.conta, false, {QString::number(m.reg), m.nome, m.docum, m.empSub, m.fornecedor, valor});
            }
            linha(c.conta, true, {{}, {}, {}, {}, QStringLiteral("Saldo Atual:"), valorComSinal(d.saldo)});
        }
        linha(c.conta, true, {QStringLiteral("Resumo:"), QStringLiteral("Saldo Anterior = %1").arg(formataValor(c.saldoAnterior)),
                              QStringLiteral("Débitos = %1").arg(formataValor(c.debitos)),
                              QStringLiteral("Créditos = %1").arg(formataValor(c.creditos)), {},
                              QStringLiteral("Saldo Atual = %1").arg(formataValor(c.saldoAtual))});
    }
    t.rodape = assinaturasComoLinhas(cliente);
    return t;
}

Report relatorioAnexoVII(const AnexoVII &a, const Moldura &moldura, const DadosCliente &cliente)
{
    LayoutTabela layout;
    layout.pagina.paper = Paper::Letter;
    layout.pagina.margins = {8, 8, 8, 8};
    // Six widths, one per column of the table in order.
    layout.larguras = {20, 62, 22, 22, 44, 29.9};
    layout.cabecalho = cabecalhoTribunal(moldura);
    layout.resumo.elements = {blocoAssinaturas(cliente, 12)};
    Tabela t = tabelaAnexoVII(a, moldura, cliente);
    Report r = relatorioDaTabela(t, layout);
    // Wrapping and alignment are set on the built section, after `relatorioDaTabela` has made it
    // from the table.
    Section &s = r.sections.front();
    for (const char *k : {"NOME", "DOCUM", "EMPSUB", "FORNECEDOR"})
        if (Column *c = s.column(QString::fromLatin1(k)))
            c->wrap = true;
    // VALOR holds formatted text with its sign suffix, and is aligned right here.
    if (Column *c = s.column(QStringLiteral("VALOR")))
        c->align = Align::Right;
    // This text is shown when the period has no movements and so no rows.
    s.emptyText = kSemMovimento;
    r.name = QStringLiteral("Anexo VII - Razão de Banco/Caixa");
    return r;
}

} // namespace tcepe::reports
