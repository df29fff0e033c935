// The expenditure annexes' computed table and renderers; see QuadroDespesa.h.
#include "QuadroDespesa.h"

#include "reports/engine/Formato.h"

namespace tcepe::reports {

namespace {

// These keys carry a record's line type and left-hand text next to the column keys. They let the
// detail band and the row fill tell titles, details and totals apart.
const QString kTipo = QStringLiteral("_TIPO");
const QString kTitulo = QStringLiteral("_TITULO");

void acumula(QHash<QString, Decimal> &somas, const LinhaQuadro &l, const QStringList &somadas)
{
    for (const QString &k : somadas)
        somas[k] += l.valor(k);
}

// The total holds only the summed keys. A key with nothing accumulated gets a default-constructed
// `Decimal` from `QHash::value`.
LinhaQuadro linhaTotal(const QHash<QString, Decimal> &somas, const QStringList &somadas, const QString &titulo)
{
    LinhaQuadro t;
    t.tipo = LinhaQuadro::Tipo::Total;
    t.titulo = titulo;
    for (const QString &k : somadas)
        t.campos.insert(k, somas.value(k));
    return t;
}

QString fechoCidade(const QuadroDespesa &q)
{
    return QStringLiteral("%1, %2").arg(q.cidade, dataPorExtenso(q.hoje));
}

// Two signatures are returned only when there are exactly three. The order is the third, then the
// first; any other count gives an empty list.
std::vector<Signature> duasAssinaturas(const DadosCliente &c)
{
    // CONN/CON then PREN/PRE.
    std::vector<Signature> s;
    if (c.assinaturas.size() == 3)
        s = {c.assinaturas[2], c.assinaturas[0]};
    return s;
}

} // namespace

// The pointers point into `linhas`, so they are valid only while `linhas` is not changed or
// reallocated.
std::vector<const LinhaQuadro *> QuadroDespesa::detalhes() const
{
    std::vector<const LinhaQuadro *> d;
    for (const LinhaQuadro &l : linhas)
        if (l.tipo == LinhaQuadro::Tipo::Detalhe)
            d.push_back(&l);
    return d;
}

// Compares the trimmed text, so surrounding spaces in the stored value don't prevent a match.
const LinhaQuadro *QuadroDespesa::detalhe(const QString &chave, const QString &valor) const
{
    for (const LinhaQuadro *l : detalhes())
        if (l->texto(chave) == valor)
            return l;
    return nullptr;
}

// Only amount columns marked `soma` are summed; text, date and integer columns never are.
QStringList QuadroDespesa::somadas() const
{
    QStringList s;
    for (const ColunaQuadro &c : colunas)
        if (c.soma && c.tipo == TipoColuna::Valor)
            s << c.chave;
    return s;
}

// Only details are added. Titles and any group totals already in `linhas` are skipped, so no
// amount is counted twice.
LinhaQuadro totalDe(const std::vector<LinhaQuadro> &linhas, const QStringList &somadas, const QString &titulo)
{
    QHash<QString, Decimal> somas;
    for (const LinhaQuadro &l : linhas)
        if (l.tipo == LinhaQuadro::Tipo::Detalhe)
            acumula(somas, l, somadas);
    return linhaTotal(somas, somadas, titulo);
}

// For each detail, finds the outermost level whose key changed (every level on the first detail).
// It closes the totals from the innermost level out to that one, opens titles from that level
// inward, then adds the detail to every level's sums. Example with levels A and B and details
// (a1,b1), (a1,b2), (a2,b1): the output is title a1, title b1, d1, total b1, title b2, d2, total
// b2, total a1, title a2, title b1, d3, then at the end total b1, total a2.
std::vector<LinhaQuadro> agrupa(const std::vector<LinhaQuadro> &detalhes, const std::vector<NivelQuadro> &niveis,
                                const QStringList &somadas)
{
    std::vector<LinhaQuadro> out;
    const size_t n = niveis.size();
    std::vector<QString> chaves(n);
    std::vector<QHash<QString, Decimal>> somas(n);
    // The last detail of each open group supplies the text of that group's total. The pointer is
    // into `detalhes`, which outlives the loop.
    std::vector<const LinhaQuadro *> ultimo(n, nullptr);
    const auto fecha = [&](size_t desde) {
        // Levels are closed innermost first, so inner totals print above outer ones. A level
        // without a total function is still cleared.
        for (size_t i = n; i-- > desde;) {
            if (ultimo[i] && niveis[i].total)
                out.push_back(linhaTotal(somas[i], somadas, niveis[i].total(*ultimo[i])));
            somas[i].clear();
            ultimo[i] = nullptr;
        }
    };
    bool primeiro = true;
    for (const LinhaQuadro &d : detalhes) {
        // Staying at `n` means no key changed: the detail simply joins the open groups.
        size_t muda = n;
        for (size_t i = 0; i < n; ++i) {
            if (primeiro || niveis[i].chave(d) != chaves[i]) {
                muda = i;
                break;
            }
        }
        if (!primeiro && muda < n)
            fecha(muda);
        for (size_t i = muda; i < n; ++i) {
            chaves[i] = niveis[i].chave(d);
            if (niveis[i].titulo) {
                LinhaQuadro t;
                t.tipo = LinhaQuadro::Tipo::Titulo;
                t.titulo = niveis[i].titulo(d);
                out.push_back(std::move(t));
            }
        }
        primeiro = false;
        for (size_t i = 0; i < n; ++i) {
            acumula(somas[i], d, somadas);
            ultimo[i] = &d;
        }
        out.push_back(d);
    }
    // Closes every level at the end. With no details nothing is open, so the result is empty.
    fecha(0);
    return out;
}

// Builds a flat table with a leading, unheaded title column, followed by the columns in order.
// Multi-line headings are joined into one line, and only amount columns are flagged as values.
Tabela tabelaDoQuadro(const QuadroDespesa &q)
{
    Tabela t;
    t.nome = q.moldura.anexo;
    t.cabecalho = cabecalhoComoLinhas(q.moldura);
    t.colunas.push_back({kTitulo, QString(), TipoColuna::Texto, false});
    for (const ColunaQuadro &c : q.colunas)
        t.colunas.push_back({c.chave, c.titulo.join(QLatin1Char(' ')).simplified(), c.tipo, c.tipo == TipoColuna::Valor});
    const auto linha = [&](const LinhaQuadro &l) {
        LinhaTabela r;
        r.destaque = l.tipo != LinhaQuadro::Tipo::Detalhe;
        // A multi-line title becomes one cell, with " - " between its lines.
        r.celulas.push_back(l.titulo.isEmpty() ? db::Value() : db::Value(QString(l.titulo).replace(QLatin1Char('\n'), QLatin1String(" - "))));
        for (const ColunaQuadro &c : q.colunas)
            r.celulas.push_back(l.campos.value(c.chave));
        return r;
    };
    for (const LinhaQuadro &l : q.linhas)
        t.linhas.push_back(linha(l));
    // With no lines and an empty-text message, the footer gets the message and no general total.
    // With no lines and no message, a total row is still added when `comTotalGeral` is set.
    if (q.linhas.empty() && !q.vazio.isEmpty())
        t.rodape << q.vazio;
    else if (q.comTotalGeral)
        t.totais.push_back(linha(q.totalGeral));
    if (q.fecho == FechoQuadro::CidadeDuasAssinaturas) {
        t.rodape << fechoCidade(q);
        DadosCliente duas = q.cliente;
        duas.assinaturas = duasAssinaturas(q.cliente);
        t.rodape << assinaturasComoLinhas(duas);
    } else {
        t.rodape << assinaturasComoLinhas(q.cliente);
    }
    return t;
}

Report relatorioDoQuadro(const QuadroDespesa &q, const LayoutQuadro &layout)
{
    Report r;
    r.name = q.moldura.anexo + QStringLiteral(" - ") + q.moldura.titulo;
    r.page = layout.pagina;
    r.pageHeader = cabecalhoTribunal(q.moldura);

    Section s;
    s.font = layout.fonte;
    s.headingFont = Font{layout.fonte.size, true};
    s.captions = layout.titulos;
    s.emptyText = q.vazio;
    for (const ColunaQuadro &c : q.colunas) {
        Column col;
        switch (c.tipo) {
        case TipoColuna::Valor:
            col = Column::money(c.chave, c.titulo, c.largura, true, false);
            break;
        case TipoColuna::Data:
            col = Column::text(c.chave, c.titulo, c.largura);
            col.format = Formato::data();
            break;
        case TipoColuna::Inteiro:
            col = Column::text(c.chave, c.titulo, c.largura, Align::Right);
            col.format = Formato::inteiro();
            break;
        case TipoColuna::Texto:
            col = Column::text(c.chave, c.titulo, c.largura);
            break;
        }
        col.line = c.linha;
        if (c.x >= 0)
            col.x = c.x;
        s.columns.push_back(std::move(col));
    }
    const auto registro = [&](const LinhaQuadro &l) {
        Record rec;
        // Every column is set blank first, so title and total records have all the keys their
        // columns read.
        for (const ColunaQuadro &c : q.colunas)
            rec.set(c.chave, db::Value()); // titles and totals leave some columns blank
        for (auto it = l.campos.begin(); it != l.campos.end(); ++it)
            rec.set(it.key(), it.value());
        // The type is stored as an int. The `tipo` lambda below falls back to 1, which is
        // `Detalhe`'s position in the enum.
        rec.set(kTipo, int(l.tipo));
        rec.set(kTitulo, l.titulo);
        return rec;
    };
    for (const LinhaQuadro &l : q.linhas)
        s.rows.push_back(registro(l));
    // In the printed report the general total appears only when there are lines, unlike the
    // spreadsheet.
    if (!q.linhas.empty() && q.comTotalGeral)
        s.rows.push_back(registro(q.totalGeral));
    const auto tipo = [](const Context &c) { return int(c.value(kTipo).intOr(1)); };
    const Font negrito{layout.fonte.size, true};
    // A title prints its text at full width. A total's text is limited to `larguraTitulo`, so the
    // amount columns beside it stay visible.
    s.detail.elements = {
        Element::computed({0, 0, kFullWidth, 0}, [](const Context &c) { return c.value(kTitulo).toString(); }, negrito)
            .when([tipo](const Context &c) { return tipo(c) == int(LinhaQuadro::Tipo::Titulo); }),
        Element::computed({0, 0, layout.larguraTitulo, 0}, [](const Context &c) { return c.value(kTitulo).toString(); }, negrito)
            .when([tipo](const Context &c) { return tipo(c) == int(LinhaQuadro::Tipo::Total); }),
    };
    // Titles and totals are shaded gray; details get no fill.
    s.rowFill = [tipo](const Context &c) {
        return tipo(c) == int(LinhaQuadro::Tipo::Detalhe) ? QColor() : QColor(230, 230, 230);
    };
    r.sections.push_back(std::move(s));

    // The city closing puts the centred place and long date above the two signatures. Otherwise
    // the summary is the entity's usual signature block.
    if (q.fecho == FechoQuadro::CidadeDuasAssinaturas) {
        r.summary.elements = {Element::label({0, 4, kFullWidth, 0}, fechoCidade(q), Font{8}, Align::Center),
                              Element::signatureBlock(14, duasAssinaturas(q.cliente), Font{7})};
    } else {
        r.summary.elements = {blocoAssinaturas(q.cliente, 10)};
    }
    return r;
}

} // namespace tcepe::reports
