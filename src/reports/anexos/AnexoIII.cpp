// Annex III: the forecast lines and their targets, the collection of levels 1 and 2 from one call
// of RECEITA_NIVEL over the bimester, and the summary's targets and receipts each from one
// statement (receipts summed per day and bucketed into bimesters in memory).
#include "AnexoIII.h"

#include "AnexosReceita.h"

#include "reports/engine/Formato.h"

#include <array>
#include <map>
#include <stdexcept>

namespace tcepe::reports {

namespace {

// Per-code accumulator: mes sums the collection in the period, atual the collection up to its end.
struct Arrecadado {
    Decimal mes, atual;
};

// Each bimester's two monthly targets, nulls as zero.
QStringList metasDosBimestres()
{
    // Twelve monthly target columns. The pair at indices 2k and 2k+1 makes bimester k+1, e.g. k=0
    // gives VJANEIRO + VFEVEREIRO. COALESCE keeps one null month from turning the whole bimester
    // null.
    static const char *const meses[] = {"VJANEIRO", "VFEVEREIRO", "VMARCO",    "VABRIL",  "VMAIO",     "VJUNHO",
                                        "VJULHO",   "VAGOSTO",    "VSETEMBRO", "VOUTUBRO", "VNOVEMBRO", "VDEZEMBRO"};
    QStringList m;
    for (int k = 0; k < 6; ++k)
        m << QStringLiteral("COALESCE(%1, 0) + COALESCE(%2, 0)").arg(QLatin1String(meses[2 * k]), QLatin1String(meses[2 * k + 1]));
    return m;
}

bool primeiroNivel(const QString &codre)
{
    return codre.mid(1) == QLatin1String("000.00.00.00");
}

} // namespace

AnexoIII calculaAnexoIII(db::Transaction &tx, const ParametrosAnexoIII &p)
{
    AnexoIII a;
    a.bimestre = p.periodo.bimestre();
    // The period must map to a bimester from 1 to 6; any other period is rejected before any query
    // runs.
    if (a.bimestre < 1 || a.bimestre > 6)
        throw std::invalid_argument("Anexo III sem bimestre");
    // One-based bimester index. It picks which target column becomes metaBim and bounds the
    // summary loop.
    const size_t b = size_t(a.bimestre);

    // The collection of the bimester at levels 1 and 2; a code of both is taken at level 1.
    std::map<QString, Arrecadado> porCodigo;
    {
        // Separate maps per level, keyed by the code found at that level, so a code's sums at
        // level 1 are never mixed with its sums at level 2.
        std::map<QString, Arrecadado> nivel1, nivel2;
        for (const ItemReceitaNivel &i : itensReceitaNivel(tx, p.periodo.inicio, p.periodo.fim, std::nullopt)) {
            // The structured binding copies each pair, but the copy holds a pointer, so the writes
            // still reach nivel1 or nivel2.
            for (auto [nivel, mapa] : {std::pair{0, &nivel1}, std::pair{1, &nivel2}}) {
                const QString &codigo = i.nivel[size_t(nivel)];
                if (codigo.isEmpty())
                    continue;
                // operator[] inserts a zeroed entry the first time a code appears, so the first
                // item simply adds to zero.
                Arrecadado &s = (*mapa)[codigo];
                s.mes += i.mes;
                s.atual += i.atual;
            }
        }
        // Level 2 is moved in first and level 1 assigned over it afterwards. Reversing this order
        // would let the level-2 sums win for a code present at both levels.
        porCodigo = std::move(nivel2);
        for (auto &[codigo, s] : nivel1)
            porCodigo[codigo] = s;
    }

    // One row per forecast line that has a RECTAB name, ordered by code. Columns 0 to 2 are code,
    // name and yearly total; columns 3 to 8 are the six bimester targets.
    for (const db::Row &r : tx.query(QStringLiteral("SELECT PREREC.CODRE, RECTAB.NOMRE, PREREC.TOTAL, %1 "
                                                    "FROM PREREC INNER JOIN RECTAB ON RECTAB.CODRE = PREREC.CODRE "
                                                    "ORDER BY PREREC.CODRE")
                                         .arg(metasDosBimestres().join(QStringLiteral(", "))))) {
        LinhaAnexoIII l;
        // Codes are trimmed before both the first-level test and the lookup in porCodigo.
        l.codre = r[0].toString().trimmed();
        l.nomre = r[1].toString().trimmed();
        l.semValores = primeiroNivel(l.codre);
        l.previsto = r[2].decimalOr();
        // Column 2+k holds bimester k. With b = 2, metaBim is column 4 (March plus April), while
        // metaAno adds all six bimesters, not only those up to b.
        for (size_t k = 1; k <= 6; ++k) {
            const Decimal meta = r[int(2 + k)].decimalOr();
            l.metaAno += meta;
            if (k == b)
                l.metaBim = meta;
        }
        // A code with no collection leaves arrecBim and arrecAno empty. They print as blank cells
        // and count as zero in the totals below.
        if (const auto it = porCodigo.find(l.codre); it != porCodigo.end()) {
            l.arrecBim = it->second.mes;
            l.arrecAno = it->second.atual;
        }
        // First-level lines print without values and stay out of every total, so the totals add
        // only the lines beneath them.
        if (!l.semValores) {
            a.previsto += l.previsto;
            a.metaBim += l.metaBim;
            a.arrecBim += l.arrecBim.value_or(Decimal{});
            // The differences are totalled line by line from each line's own difBim and difAno.
            a.difBim += l.difBim();
            a.metaAno += l.metaAno;
            a.arrecAno += l.arrecAno.value_or(Decimal{});
            a.difAno += l.difAno();
        }
        a.linhas.push_back(std::move(l));
    }

    // The summary: every forecast line's targets, and the budget receipts of each bimester.
    std::array<Decimal, 6> metas{};
    {
        QStringList somas;
        for (const QString &m : metasDosBimestres())
            somas << QStringLiteral("SUM(%1)").arg(m);
        // One aggregate row over the whole PREREC table, without the RECTAB join used above. If no
        // row comes back, the targets stay at their zero initialisation.
        const db::Rows r = tx.query(QStringLiteral("SELECT %1 FROM PREREC").arg(somas.join(QStringLiteral(", "))));
        for (size_t k = 0; k < 6 && !r.empty(); ++k)
            metas[k] = r.front()[int(k)].decimalOr();
    }
    std::vector<Periodo> bimestres;
    // Bimesters 1 through the current one of the same year. The query's range runs from the start
    // of the first to the end of the last.
    for (int k = 1; k <= a.bimestre; ++k)
        bimestres.push_back(periodoDoBimestre(k, p.periodo.ano));
    std::array<Decimal, 6> arrecadado{};
    // Only budget receipts (EXTRA = 'N'), summed per day. Each day's sum is then added to
    // whichever bimester contains that date.
    for (const db::Row &r : tx.query(QStringLiteral("SELECT RECEIT.DTLAN, SUM(RECEIT.VAREC) FROM RECEIT "
                                                    "INNER JOIN RECDIS ON RECDIS.FICHA = RECEIT.FICHA "
                                                    "WHERE RECDIS.EXTRA = 'N' AND RECEIT.DTLAN >= ? AND RECEIT.DTLAN <= ? "
                                                    "GROUP BY RECEIT.DTLAN"),
                                     {bimestres.front().inicio, bimestres.back().fim})) {
        const QDate dia = r[0].toDate().value_or(QDate());
        for (size_t k = 0; k < bimestres.size(); ++k)
            if (dia >= bimestres[k].inicio && dia <= bimestres[k].fim)
                arrecadado[k] += r[1].decimalOr();
    }
    // Running sum of each bimester's difference; e.g. differences of -100 and then +40 give
    // accumulated values of -100 and -60.
    Decimal acumulada;
    // The summary stops at the requested bimester, so later bimesters never appear even though
    // their targets were read.
    for (size_t k = 0; k < b; ++k) {
        ResumoAnexoIII s;
        s.bimestre = int(k + 1);
        s.meta = metas[k];
        s.arrecadado = arrecadado[k];
        acumulada += s.diferenca();
        s.acumulada = acumulada;
        a.resumoMeta += s.meta;
        a.resumoArrecadado += s.arrecadado;
        a.resumoDiferenca += s.diferenca();
        a.resumo.push_back(s);
    }
    return a;
}

Moldura molduraAnexoIII(const DadosCliente &cliente, const Periodo &periodo, const QImage &brasao)
{
    return {cliente.nome, QStringLiteral("BALANCETE DE METAS DE ARRECADAÇÃO"), QStringLiteral("ANEXO TC-03"),
            periodo.linha(FormaPeriodo::Bimestre), brasao};
}

namespace {

const QString kTotal = QStringLiteral("Total ..................");
const QString kTotalResumo = QStringLiteral("Total .....");

QString periodoDoResumo(int bimestre)
{
    return QStringLiteral("%1º Bimestre").arg(bimestre);
}

db::Value valorOpcional(const std::optional<Decimal> &v)
{
    return v ? db::Value(*v) : db::Value();
}

} // namespace

std::vector<Tabela> tabelasAnexoIII(const AnexoIII &a, const Moldura &moldura, const DadosCliente &cliente)
{
    Tabela t;
    t.nome = QStringLiteral("Anexo III");
    t.cabecalho = cabecalhoComoLinhas(moldura);
    t.colunas = {{QStringLiteral("CODRE"), QStringLiteral("Código"), TipoColuna::Texto, false},
                 {QStringLiteral("NOMRE"), QStringLiteral("Descrição da Receita"), TipoColuna::Texto, false},
                 {QStringLiteral("PREVISTO"), QStringLiteral("Valor Previsto"), TipoColuna::Valor, true},
                 {QStringLiteral("METABIM"), QStringLiteral("Meta Bimestre"), TipoColuna::Valor, true},
                 {QStringLiteral("ARRECBIM"), QStringLiteral("Arrec. Bimestre"), TipoColuna::Valor, true},
                 {QStringLiteral("DIFBIM"), QStringLiteral("Dif. Bimestre"), TipoColuna::Valor, true},
                 {QStringLiteral("METAANO"), QStringLiteral("Meta no Ano"), TipoColuna::Valor, true},
                 {QStringLiteral("ARRECANO"), QStringLiteral("Arrec. no Ano"), TipoColuna::Valor, true},
                 {QStringLiteral("DIFANO"), QStringLiteral("Dif. no Ano"), TipoColuna::Valor, true}};
    for (const LinhaAnexoIII &l : a.linhas) {
        LinhaTabela r;
        r.destaque = l.semValores;
        if (l.semValores)
            r.celulas = {l.codre, l.nomre, {}, {}, {}, {}, {}, {}, {}};
        else
            r.celulas = {l.codre, l.nomre, l.previsto, l.metaBim, valorOpcional(l.arrecBim), l.difBim(), l.metaAno,
                         valorOpcional(l.arrecAno), l.difAno()};
        t.linhas.push_back(std::move(r));
    }
    LinhaTabela total;
    total.destaque = true;
    total.celulas = {kTotal, {}, a.previsto, a.metaBim, a.arrecBim, a.difBim, a.metaAno, a.arrecAno, a.difAno};
    t.totais.push_back(std::move(total));

    Tabela s;
    s.nome = QStringLiteral("Resumo");
    // Same frame lines as the main table, with a "Resumo" line added below them.
    s.cabecalho = cabecalhoComoLinhas(moldura) << QStringLiteral("Resumo");
    s.colunas = {{QStringLiteral("BIMESTRE"), QStringLiteral("Período"), TipoColuna::Texto, false},
                 {QStringLiteral("META"), QStringLiteral("Meta"), TipoColuna::Valor, false},
                 {QStringLiteral("ARRECADADO"), QStringLiteral("Arrecadado"), TipoColuna::Valor, false},
                 {QStringLiteral("DIFERENCA"), QStringLiteral("Diferença do Período"), TipoColuna::Valor, false},
                 {QStringLiteral("ACUMULADA"), QStringLiteral("Diferença Acumulada"), TipoColuna::Valor, false}};
    for (const ResumoAnexoIII &r : a.resumo) {
        LinhaTabela l;
        l.celulas = {periodoDoResumo(r.bimestre), r.meta, r.arrecadado, r.diferenca(), r.acumulada};
        s.linhas.push_back(std::move(l));
    }
    LinhaTabela totalResumo;
    totalResumo.destaque = true;
    // The accumulated column repeats the summed difference, which equals the last running value of
    // acumulada.
    totalResumo.celulas = {kTotalResumo, a.resumoMeta, a.resumoArrecadado, a.resumoDiferenca, a.resumoDiferenca};
    s.totais.push_back(std::move(totalResumo));
    // The signatures go only under the summary, the last table.
    s.rodape = assinaturasComoLinhas(cliente);
    return {t, s};
}

Report relatorioAnexoIII(const AnexoIII &a, const Moldura &moldura, const DadosCliente &cliente)
{
    // Both tables are built once. The main section reuses t's column titles and total cells, so
    // the printed totals match the table's.
    const std::vector<Tabela> tabelas = tabelasAnexoIII(a, moldura, cliente);
    const Tabela &t = tabelas[0];
    const Tabela &s = tabelas[1];
    Report r;
    r.name = QStringLiteral("Anexo III - Balancete de Metas de Arrecadação");
    r.page.orientation = Orientation::Landscape;
    r.pageHeader = cabecalhoTribunal(moldura);
    const Font fonte{7};
    const Font negrito{7, true};

    // Two lines per forecast line: the year's three amounts under the bimester's.
    constexpr double wCodigo = 32, wNome = 125, w = 30;
    // X of the bimester target column: 32 + 125 + 30 = 187. The year's amounts start here on the
    // second line, so METAANO sits under METABIM.
    constexpr double xMeta = wCodigo + wNome + w;
    Section linhas;
    linhas.font = fonte;
    linhas.headingFont = negrito;
    linhas.columns = {Column::text(QStringLiteral("CODRE"), {QStringLiteral("Código")}, wCodigo),
                      Column::text(QStringLiteral("NOMRE"), {QStringLiteral("Descrição da Receita")}, wNome)};
    for (const char *chave : {"PREVISTO", "METABIM", "ARRECBIM", "DIFBIM", "METAANO", "ARRECANO", "DIFANO"}) {
        const QString k = QString::fromLatin1(chave);
        // Each heading is taken from the table's column with the same key, so the titles are
        // defined only once.
        Column c = Column::money(k, {t.colunas[size_t(t.coluna(k))].titulo}, w, true, false);
        if (k == QLatin1String("METAANO") || k == QLatin1String("ARRECANO") || k == QLatin1String("DIFANO")) {
            c.line = 1;
            if (k == QLatin1String("METAANO"))
                c.x = xMeta;
        }
        linhas.columns.push_back(std::move(c));
    }
    linhas.rows = registrosDaTabela(t);
    // The totals are the table's; the footer places them under their columns, on two lines.
    const auto totalEm = [&](const QString &chave, double x, int linha) {
        // Looks up the total cell by column key, so the footer follows the table's column order
        // rather than fixed indices.
        const db::Value &v = t.totais.front().celulas[size_t(t.coluna(chave))];
        return Element::label({x, 0.6, w - 1, 0}, formata(v, Formato::valor()), negrito, Align::Right).onLine(linha);
    };
    linhas.footer.elements = {Element::hline(0),
                              Element::label({0, 0.6, wCodigo + wNome, 0}, kTotal, negrito),
                              totalEm(QStringLiteral("PREVISTO"), wCodigo + wNome, 0),
                              totalEm(QStringLiteral("METABIM"), xMeta, 0),
                              totalEm(QStringLiteral("ARRECBIM"), xMeta + w, 0),
                              totalEm(QStringLiteral("DIFBIM"), xMeta + 2 * w, 0),
                              totalEm(QStringLiteral("METAANO"), xMeta, 1),
                              totalEm(QStringLiteral("ARRECANO"), xMeta + w, 1),
                              totalEm(QStringLiteral("DIFANO"), xMeta + 2 * w, 1)};
    r.sections.push_back(std::move(linhas));

    // The summary by bimester.
    Section resumo;
    resumo.font = fonte;
    resumo.headingFont = negrito;
    resumo.header.elements = {Element::label({0, 4, kFullWidth, 0}, QStringLiteral("Resumo"), Font{9, true})};
    resumo.columns = {Column::text(QStringLiteral("BIMESTRE"), {QStringLiteral("Período")}, 40),
                      Column::money(QStringLiteral("META"), {QStringLiteral("Meta")}, w, false, false),
                      Column::money(QStringLiteral("ARRECADADO"), {QStringLiteral("Arrecadado")}, w, false, false),
                      Column::money(QStringLiteral("DIFERENCA"), {QStringLiteral("Diferença "), QStringLiteral("do Período")}, w, false, false),
                      Column::money(QStringLiteral("ACUMULADA"), {QStringLiteral("Diferença "), QStringLiteral("Acumulada")}, w, false, false)};
    resumo.rows = registrosDaTabela(s);
    // The rule spans the summary's five columns: 40 + 4 × 30 = 160.
    resumo.footer.elements = {Element::hline(0, 0, 40 + 4 * w), Element::label({0, 0.6, 40, 0}, kTotalResumo, negrito)};
    // Column 0 holds the label, so amounts start at i = 1; x = 40 + (i-1)·w places META at 40 and
    // ACUMULADA at 130.
    for (size_t i = 1; i < s.colunas.size(); ++i)
        resumo.footer.elements.push_back(Element::label({40 + double(i - 1) * w, 0.6, w - 1, 0},
                                                        formata(s.totais.front().celulas[i], Formato::valor()), negrito,
                                                        Align::Right));
    r.sections.push_back(std::move(resumo));

    r.summary.elements = {blocoAssinaturas(cliente, 12)};
    return r;
}

} // namespace tcepe::reports
