// The computed table's text renderer and the bridge from a report described by bands alone.
#include "Tabela.h"

#include "Formato.h"

namespace tcepe::reports {

namespace {

// A single shared NULL that lives for the whole program, because `celula` returns a reference and
// must have something to return for a missing cell.
const db::Value kNulo;

// The cell's text depends on the column's type and not on the value it holds: Valor keeps the
// column's blank-if-zero choice, Inteiro and Data use their fixed formats, and Texto falls through
// to the value's plain string.
QString textoCelula(const db::Value &v, const ColunaTabela &c)
{
    switch (c.tipo) {
    case TipoColuna::Valor:
        return formata(v, Formato::valor(c.brancoSeZero));
    case TipoColuna::Inteiro:
        return formata(v, Formato::inteiro());
    case TipoColuna::Data:
        return formata(v, Formato::data());
    case TipoColuna::Texto:
        break;
    }
    return v.toString();
}

// The loop runs over the table's columns, not the row's cells, so a short row prints NULL (blank)
// for each missing cell and extra cells are ignored.
QString linhaComoTexto(const Tabela &t, const LinhaTabela &l)
{
    QStringList partes;
    for (size_t i = 0; i < t.colunas.size(); ++i)
        partes << textoCelula(i < l.celulas.size() ? l.celulas[i] : kNulo, t.colunas[i]);
    return partes.join(QStringLiteral(" | "));
}

// An explicit format decides the type. Under Automatico the first non-NULL value in the rows
// decides it: for rows NULL and then an int64 12, the column is Inteiro. When every value is NULL,
// or there are no rows, the type is Texto.
TipoColuna tipoDaColuna(const Column &c, const std::vector<Record> &linhas)
{
    switch (c.format.tipo) {
    case Formato::Tipo::Valor:
        return TipoColuna::Valor;
    case Formato::Tipo::Inteiro:
        return TipoColuna::Inteiro;
    case Formato::Tipo::Data:
    case Formato::Tipo::DataExtenso:
        return TipoColuna::Data;
    case Formato::Tipo::Automatico:
        break;
    }
    for (const Record &r : linhas) {
        const db::Value &v = r[c.key];
        if (v.isNull())
            continue;
        // Both Decimal and double count as amounts, so a floating value still gets the money
        // format.
        if (std::holds_alternative<Decimal>(v.storage()) || std::holds_alternative<double>(v.storage()))
            return TipoColuna::Valor;
        if (std::holds_alternative<std::int64_t>(v.storage()))
            return TipoColuna::Inteiro;
        if (std::holds_alternative<QDate>(v.storage()))
            return TipoColuna::Data;
        return TipoColuna::Texto;
    }
    return TipoColuna::Texto;
}

} // namespace

// The lookup scans the columns in order and ignores case, so with duplicate keys the first column
// wins.
int Tabela::coluna(const QString &chave) const
{
    for (size_t i = 0; i < colunas.size(); ++i)
        if (colunas[i].chave.compare(chave, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

const db::Value &Tabela::celula(size_t linha, const QString &chave) const
{
    const int c = coluna(chave);
    if (c < 0 || linha >= linhas.size() || size_t(c) >= linhas[linha].celulas.size())
        return kNulo;
    return linhas[linha].celulas[size_t(c)];
}

// Cell i goes under column i's key, up to the shorter of the two lists. A row with fewer cells
// simply lacks the remaining fields, and those fields read as NULL through Record.
std::vector<Record> registrosDaTabela(const Tabela &tabela)
{
    std::vector<Record> registros;
    registros.reserve(tabela.linhas.size());
    for (const LinhaTabela &l : tabela.linhas) {
        Record r;
        for (size_t i = 0; i < tabela.colunas.size() && i < l.celulas.size(); ++i)
            r.set(tabela.colunas[i].chave, l.celulas[i]);
        registros.push_back(std::move(r));
    }
    return registros;
}

// The output order is the header lines, one line of column titles, the rows, the total lines and
// then the footer lines, each followed by a newline.
QString tabelaComoTexto(const Tabela &tabela)
{
    QString texto;
    for (const QString &l : tabela.cabecalho)
        texto += l + QLatin1Char('\n');
    QStringList titulos;
    for (const ColunaTabela &c : tabela.colunas)
        titulos << c.titulo;
    texto += titulos.join(QStringLiteral(" | ")) + QLatin1Char('\n');
    for (const LinhaTabela &l : tabela.linhas)
        texto += linhaComoTexto(tabela, l) + QLatin1Char('\n');
    for (const LinhaTabela &l : tabela.totais)
        texto += linhaComoTexto(tabela, l) + QLatin1Char('\n');
    for (const QString &l : tabela.rodape)
        texto += l + QLatin1Char('\n');
    return texto;
}

std::vector<Tabela> tabelasDoRelatorio(const Report &relatorio)
{
    std::vector<Tabela> tabelas;
    int n = 0;
    for (const Section &s : relatorio.sections) {
        ++n;
        Tabela t;
        // Only a report with one section uses its bare name. Otherwise each table is numbered from
        // 1, for example "Name (2)" for the second section.
        t.nome = relatorio.sections.size() == 1 ? relatorio.name : QStringLiteral("%1 (%2)").arg(relatorio.name).arg(n);
        t.cabecalho << relatorio.name;
        std::vector<const Column *> colunas;
        for (const Column &c : s.columns) {
            // Only plain columns that carry their own field in the row are kept. Their multi-line
            // headings are joined by spaces, so {"Valor", "Pago"} becomes "Valor Pago".
            if (!c.visible || c.compute || !c.runningTotalOf.isEmpty() || c.key.isEmpty())
                continue;
            colunas.push_back(&c);
            t.colunas.push_back({c.key, c.heading.join(QLatin1Char(' ')), tipoDaColuna(c, s.rows), c.format.brancoSeZero});
        }
        LinhaTabela total;
        bool temTotal = false;
        // Holds one running sum per kept column, at the same index as `colunas`. Only the summed
        // columns add to their slot.
        std::vector<Decimal> somas(colunas.size());
        for (const Record &r : s.rows) {
            LinhaTabela l;
            for (size_t i = 0; i < colunas.size(); ++i) {
                const db::Value &v = r[colunas[i]->key];
                l.celulas.push_back(v);
                if (colunas[i]->sum)
                    somas[i] += v.decimalOr();
            }
            if (!s.groups.empty()) {
                const Group &g = s.groups.front();
                // Only the outermost group labels the row, using its computed key when it has one
                // and otherwise the field's value as text.
                l.grupo = g.key ? g.key(r) : r[g.field].toString();
            }
            t.linhas.push_back(std::move(l));
        }
        for (size_t i = 0; i < colunas.size(); ++i) {
            temTotal = temTotal || colunas[i]->sum;
            if (colunas[i]->sum)
                total.celulas.emplace_back(somas[i]);
            else
                total.celulas.emplace_back();
        }
        // A total line is added only when a kept column is summed and the section has rows. For
        // columns CONTA (not summed) and VALOR (summed) with values 10.00 and 5.50, the line reads
        // "TOTAL" and 15.50, and the other cells are NULL.
        if (temTotal && !t.linhas.empty()) {
            total.destaque = true;
            if (!colunas.empty() && !colunas.front()->sum)
                total.celulas.front() = db::Value(QStringLiteral("TOTAL"));
            t.totais.push_back(std::move(total));
        }
        tabelas.push_back(std::move(t));
    }
    return tabelas;
}

} // namespace tcepe::reports
