// Journal entries are written one side per row with the amount in DEBIT or CREDI. Opening
// entries (IE 1, 1 January) make month 01's initial balance; IE 32 is month 13's movement and
// IE 33/34 month 14's, as the balance files expect.
#include "Diario.h"

#include "core/Decimal.h"

#include <stdexcept>

namespace tcepe::demo {

namespace {

// Blank texts become a null value, so empty current-account columns are written as NULL and not as
// empty strings.
db::Value texto(const QString &s)
{
    return s.isEmpty() ? db::Value() : db::Value(s);
}

// Amounts stay whole centavos everywhere in the journal; conversion to the decimal money type
// happens only when a row is written.
db::Value dinheiro(Centavos c)
{
    return Decimal::fromCentavos(c);
}

// Chooses the month bucket in mes_. Opening entries go to 0, IE 32 goes to 13, IE 33 and above go
// to 14, and anything else goes to its calendar month. For example, a payment (IE 5) on 15 March
// lands in 3, but the IE 34 closing dated 31 December lands in 14, not 12. The abertura test comes
// first, and 32 is tested before the >= 33 range.
int mesDoLancamento(int ie, const QDate &data)
{
    if (ie == ie::abertura)
        return 0;
    if (ie == ie::inscricao)
        return 13;
    if (ie >= ie::encerramentoOrcamentario)
        return 14;
    return data.month();
}

} // namespace

// The value list built in gravar must follow these 25 columns position by position. Any column
// added here needs its value at the same place there.
Diario::Diario(Carga &carga, int ano)
    : carga_(carga),
      condia_(carga.tabela(QStringLiteral("CONDIA_TCE"),
                           {QStringLiteral("SEQ_SAGRES"), QStringLiteral("UG"), QStringLiteral("BALCO"),
                            QStringLiteral("DATAE"), QStringLiteral("IE"), QStringLiteral("DEBIT"),
                            QStringLiteral("CREDI"), QStringLiteral("CODLO"), QStringLiteral("VINGRUPO"),
                            QStringLiteral("VINCODIGO"), QStringLiteral("FORN_IDENT"), QStringLiteral("ISF"),
                            QStringLiteral("CDFUNCAO"), QStringLiteral("CDSUBFUNCAO"), QStringLiteral("CDCATEC"),
                            QStringLiteral("CODRE"), QStringLiteral("ANO_DOC"), QStringLiteral("BANCO"),
                            QStringLiteral("AGENCIA"), QStringLiteral("DVAGENCIA"), QStringLiteral("CONTA_XML"),
                            QStringLiteral("DVCONTA_XML"), QStringLiteral("MES"), QStringLiteral("CDPROGRAMA"),
                            QStringLiteral("CDPROJATIV")})),
      ano_(ano), contas_(contasContabeis())
{
    // indice_ maps each account code to its position in contas_. If a code repeats, the later
    // position wins.
    for (int i = 0; i < int(contas_.size()); ++i)
        indice_[contas_[size_t(i)].balco] = i;
}

// Throws on any code outside the chart, so a misspelled account stops the run instead of writing a
// row for an unknown account.
int Diario::indiceConta(const QString &balco) const
{
    const auto it = indice_.find(balco);
    if (it == indice_.end())
        throw std::logic_error(("conta contábil fora do plano: " + balco).toStdString());
    return it->second;
}

// Interns a Dimensao so that equal column sets share one small index, which saldo_ and mes_ use as
// a key. All 17 fields are joined with the 0x1f separator, so ("1","23") and ("12","3") give
// different keys. A field of Dimensao left out of this key would merge dimensions that differ only
// in it.
int Diario::dimensao(const Dimensao &d)
{
    const QChar s(0x1f);
    const QString chave = d.codlo + s + d.vingrupo + s + d.vincodigo + s + d.forn + s + d.isf + s + d.funcao + s +
                          d.subfuncao + s + d.catec + s + d.codre + s + d.anoDoc + s + d.banco + s + d.agencia + s +
                          d.dvAgencia + s + d.conta + s + d.dvConta + s + d.programa + s + d.projativ;
    const auto it = dimIndice_.constFind(chave);
    if (it != dimIndice_.cend())
        return it.value();
    // Indices are dense and given in first-seen order, so dims_[i] is always the dimension of
    // index i.
    const int i = int(dims_.size());
    dims_.push_back(d);
    dimIndice_.insert(chave, i);
    return i;
}

// Every journal row goes through here. Each call inserts one CONDIA_TCE row with the next
// SEQ_SAGRES, then updates both running totals, so partida, lado and encerrar all see the same
// balances.
void Diario::gravar(int ug, const QDate &data, int tipo, int conta, int dim, Centavos debito, Centavos credito)
{
    const Dimensao &d = dims_[size_t(dim)];
    const ContaContabilCat &c = contas_[size_t(conta)];
    // Assets and liabilities carry their financial/permanent indicator; others none.
    const QString isf = !d.isf.isEmpty() ? d.isf : c.isf;
    // MES is the zero-padded calendar month of the date, for example "12" for a closing row, even
    // though mes_ files IE 32–34 under 13 or 14.
    condia_.inserir({++seq_, ug, c.balco, data, tipo, dinheiro(debito), dinheiro(credito), texto(d.codlo),
                     texto(d.vingrupo), texto(d.vincodigo), texto(d.forn), texto(isf), texto(d.funcao),
                     texto(d.subfuncao), texto(d.catec), texto(d.codre), texto(d.anoDoc), texto(d.banco),
                     texto(d.agencia), texto(d.dvAgencia), texto(d.conta), texto(d.dvConta),
                     QStringLiteral("%1").arg(data.month(), 2, 10, QLatin1Char('0')), texto(d.programa),
                     texto(d.projativ)});
    // saldo_ holds debit minus credit per entity, account and dimension. encerrar and
    // saldosPatrimoniais read it.
    saldo_[{ug, conta, dim}] += debito - credito;
    auto &m = mes_[{ug, conta, mesDoLancamento(tipo, data)}];
    m.first += debito;
    m.second += credito;
}

// A zero amount writes nothing. A negative one recurses with the accounts and the dimensions
// swapped. For example, partida(debit A, credit B, -500) writes debit B 500 and credit A 500, so
// stored amounts are never negative.
void Diario::partida(int ug, const QDate &data, int tipo, const QString &debito, const Dimensao &dd,
                     const QString &credito, const Dimensao &dc, Centavos valor)
{
    if (valor == 0)
        return;
    if (valor < 0) {
        partida(ug, data, tipo, credito, dc, debito, dd, -valor);
        return;
    }
    // The debit row is written before the credit row, with the same entity, date and kind.
    gravar(ug, data, tipo, indiceConta(debito), dimensao(dd), valor, 0);
    gravar(ug, data, tipo, indiceConta(credito), dimensao(dc), 0, valor);
}

// The sign picks the side: 300 writes debit 300, and -300 writes credit 300.
void Diario::lado(int ug, const QDate &data, int tipo, const QString &conta, const Dimensao &d, Centavos valor)
{
    if (valor == 0)
        return;
    gravar(ug, data, tipo, indiceConta(conta), dimensao(d), valor > 0 ? valor : 0, valor < 0 ? -valor : 0);
}

void Diario::encerrar()
{
    const QDate fim(ano_, 12, 31);
    // Copy first: closing entries change the balances being walked.
    const auto saldos = saldo_;
    std::map<int, Centavos> resultado;
    for (const auto &[chave, valor] : saldos) {
        const auto [ug, conta, dim] = chave;
        // The account class is the first character of its code.
        const QChar classe = contas_[size_t(conta)].balco[0];
        if (valor == 0)
            continue;
        // Each nonzero budget or result balance is written on its opposite side for its own
        // dimension, which brings it to zero. A balance of +700 gets a credit of 700, and -700
        // gets a debit of 700.
        if (classe == u'5' || classe == u'6') {
            gravar(ug, fim, ie::encerramentoOrcamentario, conta, dim, valor < 0 ? -valor : 0, valor > 0 ? valor : 0);
        } else if (classe == u'3' || classe == u'4') {
            gravar(ug, fim, ie::encerramentoResultado, conta, dim, valor < 0 ? -valor : 0, valor > 0 ? valor : 0);
            // Only classes 3 and 4 feed the result, and the sum keeps the debit-positive sign.
            resultado[ug] += valor;
        }
    }
    Dimensao patrimonial;
    patrimonial.isf = QStringLiteral("P");
    // The net result of each entity goes to 237210100, on the side opposite to the closing rows. A
    // result of +1200 was closed with credits of 1200, so 237210100 takes a debit of 1200. These
    // rows pass through gravar, so they also land in month 14.
    for (const auto &[ug, valor] : resultado)
        if (valor != 0)
            gravar(ug, fim, ie::encerramentoResultado, indiceConta(QStringLiteral("237210100")), dimensao(patrimonial),
                   valor > 0 ? valor : 0, valor < 0 ? -valor : 0);

    // Monthly balances: month 00 holds the opening entries, 13 and 14 the year end.
    std::map<std::pair<int, int>, Centavos> corrente; // ug, account
    // Regroups mes_ by entity and account so that each account's months can be walked in order.
    std::map<std::pair<int, int>, std::map<int, std::pair<Centavos, Centavos>>> porConta;
    for (const auto &[chave, m] : mes_) {
        const auto [ug, conta, mes] = chave;
        porConta[{ug, conta}][mes] = m;
    }
    auto &tabela = carga_.tabela(QStringLiteral("CONPLA_TCE_MES"),
                                 {QStringLiteral("MES"), QStringLiteral("UG"), QStringLiteral("BALCO"),
                                  QStringLiteral("SALDO_INICIAL"), QStringLiteral("CREDI"), QStringLiteral("DEBIT"),
                                  QStringLiteral("SALDO_FINAL")});
    for (const auto &[chave, meses] : porConta) {
        const auto [ug, conta] = chave;
        // Month 0 is never a row of its own: its net (opening debits minus credits) becomes month
        // 01's initial balance.
        Centavos saldo = 0;
        if (const auto it = meses.find(0); it != meses.end())
            saldo = it->second.first - it->second.second;
        // Each month starts from the previous month's final balance. With an opening of 1000, and
        // month 1 debits of 200 and credits of 50, the final is 1150, which becomes month 2's
        // initial balance. Values follow the table's column order, with CREDI before DEBIT. A
        // month with no balance and no movement is skipped.
        for (int mes = 1; mes <= 14; ++mes) {
            Centavos debito = 0, credito = 0;
            if (const auto it = meses.find(mes); it != meses.end()) {
                debito = it->second.first;
                credito = it->second.second;
            }
            const Centavos final = saldo + debito - credito;
            if (saldo != 0 || debito != 0 || credito != 0)
                tabela.inserir({QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')), ug, contas_[size_t(conta)].balco,
                                dinheiro(saldo), dinheiro(credito), dinheiro(debito), dinheiro(final)});
            saldo = final;
        }
    }
}

// Keeps only nonzero balances of classes 1 and 2. Called after encerrar, these balances include
// the closing rows, and they are keyed by account code and the interned Dimensao itself.
SaldosPatrimoniais Diario::saldosPatrimoniais() const
{
    SaldosPatrimoniais out;
    for (const auto &[chave, valor] : saldo_) {
        const auto [ug, conta, dim] = chave;
        const QString &balco = contas_[size_t(conta)].balco;
        if (valor != 0 && (balco[0] == u'1' || balco[0] == u'2'))
            out[{ug, balco, dims_[size_t(dim)]}] += valor;
    }
    return out;
}

} // namespace tcepe::demo
