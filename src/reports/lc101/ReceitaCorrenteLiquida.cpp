// The net current revenue: one grouped query per database (month, revenue code, item type, link
// class and kind) classified in memory by each line's condition, the typed amounts of the year's
// line file added, the FUNDEF cap, then the totals in their fixed order.
#include "ReceitaCorrenteLiquida.h"

#include "reports/engine/Formato.h"

#include "core/Prompter.h"
#include "core/Session.h"

#include <algorithm>
#include <functional>

namespace tcepe::reports {

namespace {

// The line file's twelve month amount fields, January to December, so index m is month m + 1;
// "MARCO" has no cedilla, and the same list names the fields read, the empty file's fields and the
// typed amounts.
const QStringList kMesesCampo = {QStringLiteral("JANEIRO"), QStringLiteral("FEVEREIRO"), QStringLiteral("MARCO"),
                                 QStringLiteral("ABRIL"),   QStringLiteral("MAIO"),      QStringLiteral("JUNHO"),
                                 QStringLiteral("JULHO"),   QStringLiteral("AGOSTO"),    QStringLiteral("SETEMBRO"),
                                 QStringLiteral("OUTUBRO"), QStringLiteral("NOVEMBRO"),  QStringLiteral("DEZEMBRO")};

// Amount field of column k as LinhaRCL::mes indexes it: 0 gives "MES", 13 gives "MES13".
QString chaveColuna(int k)
{
    return k == 0 ? QStringLiteral("MES") : QStringLiteral("MES%1").arg(k);
}
// Month-name field paired with amount column k in pacoteRCL: "M", then "M1" ... "M13".
QString chaveTitulo(int k)
{
    return k == 0 ? QStringLiteral("M") : QStringLiteral("M%1").arg(k);
}

// One grouped row of receipts: what the lines' conditions look at.
struct Receita {
    // From EXTRACT(MONTH), expected 1..12; somas skips any other value, so it can index its
    // 13-slot arrays directly.
    int mes = 0;
    QString codre;
    std::optional<QString> tipo, classe, tipoVinculo; // NULL compares false, as in SQL
    Decimal valor;
};

// True only when the value is present and equal to `t`; a receipt with no link row has no classe
// or tipoVinculo, so every test against them fails.
bool igual(const std::optional<QString> &v, const char *t)
{
    return v && *v == QLatin1String(t);
}

// Each value line's condition over a receipt (the host's codes, as the report has always read them).
const std::map<QString, std::function<bool(const Receita &)>> &condicoes()
{
    // Built once. The conditions are not exclusive: a receipt is added to every line whose test
    // holds. A "1724" receipt of type "FU" with link class "X" counts in both 00010 and 00110.
    static const std::map<QString, std::function<bool(const Receita &)>> c = {
        {QStringLiteral("00010"),
         [](const Receita &r) {
             return r.codre.startsWith(QLatin1Char('1')) && r.classe && *r.classe != QLatin1String("A") &&
                    *r.classe != QLatin1String("L");
         }},
        {QStringLiteral("00030"),
         [](const Receita &r) { return r.codre.startsWith(QLatin1Char('1')) && igual(r.classe, "A") && igual(r.tipoVinculo, "A"); }},
        {QStringLiteral("00040"),
         [](const Receita &r) { return r.codre.startsWith(QLatin1Char('1')) && igual(r.classe, "A") && igual(r.tipoVinculo, "F"); }},
        {QStringLiteral("00050"),
         [](const Receita &r) { return r.codre.startsWith(QLatin1Char('1')) && igual(r.classe, "A") && igual(r.tipoVinculo, "E"); }},
        {QStringLiteral("00080"), [](const Receita &r) { return r.codre.startsWith(QLatin1String("171")) && igual(r.tipo, "TI"); }},
        {QStringLiteral("00090"),
         [](const Receita &r) {
             // Compared on the code's first ten characters: "1210.29.07.01" gives "1210.29.07",
             // which is listed.
             static const QStringList rpps = {QStringLiteral("1210.29.07"), QStringLiteral("1210.29.08"),
                                              QStringLiteral("1210.29.09"), QStringLiteral("1210.29.10"),
                                              QStringLiteral("1210.29.11"), QStringLiteral("1210.29.12")};
             // Either a listed contribution code, or any "12" code whose item type is "CS".
             return rpps.contains(r.codre.left(10)) || (r.codre.startsWith(QLatin1String("12")) && igual(r.tipo, "CS"));
         }},
        {QStringLiteral("00100"),
         [](const Receita &r) {
             return r.codre.startsWith(QLatin1String("1210.46")) || (r.codre.startsWith(QLatin1String("12")) && igual(r.tipo, "CF"));
         }},
        {QStringLiteral("00110"), [](const Receita &r) { return r.codre.startsWith(QLatin1String("1724")) && igual(r.tipo, "FU"); }},
        {QStringLiteral("00120"), [](const Receita &r) { return igual(r.tipo, "RP"); }},
        {QStringLiteral("00130"), [](const Receita &r) { return igual(r.tipo, "OD"); }},
    };
    return c;
}

// The receipts of one database grouped by month and by what the conditions read.
std::vector<Receita> receitas(db::Transaction &tx, const std::optional<int> &entidade)
{
    // The entity filter and its parameter are added together; without an entity the sums cover
    // every entity's items.
    db::Params ps;
    QString filtro;
    if (entidade) {
        filtro = QStringLiteral(" WHERE F.EMPRESA = ?");
        ps.emplace_back(*entidade);
    }
    // The link is a LEFT JOIN: the lines that need it test its class, which is NULL without one,
    // so they behave as the inner join they stand for; the other lines take every receipt.
    const db::Rows rows = tx.query(
        QStringLiteral("SELECT EXTRACT(MONTH FROM R.DTLAN), F.CODRE, F.TIPO, V.CLASSE, V.TIPO, "
                       "CAST(SUM(R.VAREC) AS NUMERIC(18,2)) FROM RECEIT R "
                       "JOIN RECDIS F ON F.FICHA = R.FICHA "
                       "LEFT JOIN VINCODIGO V ON V.VINGRUPO = F.VINGRUPO AND V.VINCODIGO = F.VINCODIGO%1 "
                       "GROUP BY 1, 2, 3, 4, 5")
            .arg(filtro),
        ps);
    // At most one receipt per row, so the reserve avoids regrowth.
    std::vector<Receita> out;
    out.reserve(rows.size());
    for (const db::Row &r : rows) {
        // A row with no month cannot be placed in any column and is dropped.
        if (r[0].isNull())
            continue;
        // Column order matters: r[2] is F.TIPO (tipo), r[3] V.CLASSE (classe), r[4] V.TIPO
        // (tipoVinculo).
        out.push_back({int(r[0].intOr()), r[1].toString(), codigoHost(r[2]), codigoHost(r[3]), codigoHost(r[4]), r[5].decimalOr()});
    }
    return out;
}

// Sums by (line id, month) and the FUNDEF receipts and deductions by month.
struct SomasRCL {
    // A missing (id, month) key reads as zero in calculaRCL.
    std::map<std::pair<QString, int>, Decimal> porLinha;
    // Indexed by month 1..12 directly; slot 0 stays unused.
    std::array<Decimal, 13> fundef{}, deducoes{};
};

// Each receipt is tested against every line condition, then separately added to the month's FUNDEF
// and deduction totals.
SomasRCL somas(const std::vector<Receita> &rs)
{
    SomasRCL s;
    for (const Receita &r : rs) {
        // Keeps the month within the arrays' 1..12 range.
        if (r.mes < 1 || r.mes > 12)
            continue;
        for (const auto &[id, cond] : condicoes())
            if (cond(r))
                s.porLinha[{id, r.mes}] += r.valor;
        if (r.codre.startsWith(QLatin1String("1724")))
            s.fundef[size_t(r.mes)] += r.valor;
        // Deductions are the codes starting "97" or "95"; calculaRCL negates their sum before
        // comparing.
        if (r.codre.startsWith(QLatin1String("97")) || r.codre.startsWith(QLatin1String("95")))
            s.deducoes[size_t(r.mes)] += r.valor;
    }
    return s;
}

// With an entity, its own TABEMPRESA type; without one, the type of the entity on the first CADCLI
// row.
bool entidadeTipo2(db::Transaction &tx, const std::optional<int> &entidade)
{
    const db::Value tipo =
        entidade ? tx.scalar(QStringLiteral("SELECT TIPO FROM TABEMPRESA WHERE EMPRESA = ?"), {*entidade})
                 : tx.scalar(QStringLiteral("SELECT FIRST 1 T.TIPO FROM CADCLI C JOIN TABEMPRESA T ON T.EMPRESA = C.EMPRESA"));
    // A missing type becomes an empty string, so only a value that trims to "2" counts.
    return codigoHost(tipo).value_or(QString()).trimmed() == QLatin1String("2");
}

// The range sum of the line files: from the line whose ID is `de`, forward while the ID lies
// between the bounds (text comparison).
Decimal somaFaixa(const std::vector<LinhaRCL> &ls, const QString &de, const QString &ate, int k)
{
    // Starts at the first line whose ID is exactly `de`; if none, the result is zero.
    Decimal s;
    auto it = std::find_if(ls.begin(), ls.end(), [&](const LinhaRCL &l) { return l.id == de; });
    // Stops at the first ID outside the bounds, so it depends on file order. With the standard
    // order, from "00010" to "00020" it sums 00010 and 00020 and stops at "00030".
    for (; it != ls.end() && it->id >= de && it->id <= ate; ++it)
        s += it->mes[size_t(k)];
    return s.rounded(4);
}

// Writes every line carrying that ID, so duplicate rows all get the value; an absent ID changes
// nothing.
void atribui(std::vector<LinhaRCL> &ls, const QString &id, int k, const Decimal &v)
{
    for (LinhaRCL &l : ls)
        if (l.id == id)
            l.mes[size_t(k)] = v;
}

// First line with that ID, or null; callers treat null as zero.
const LinhaRCL *achaLinha(const std::vector<LinhaRCL> &ls, const QString &id)
{
    const auto it = std::find_if(ls.begin(), ls.end(), [&](const LinhaRCL &l) { return l.id == id; });
    return it == ls.end() ? nullptr : &*it;
}

} // namespace

// Fifteen standard lines: ID, RECEITA, NOME, TITULO, TIPO, FILTRO. calculaRCL never reads FILTRO;
// its totals come from fixed ID ranges. 00070 is a "TI" line that no sum writes, so its amounts
// stay zero.
const std::vector<LinhaPadraoRCL> &linhasPadraoRCL()
{
    static const std::vector<LinhaPadraoRCL> l = {
        {QStringLiteral("00010"), QStringLiteral("0100.00.00"), QStringLiteral("ADMINISTRACAO DIRETA"), QStringLiteral("VA"), {}, {}},
        {QStringLiteral("00020"), QStringLiteral("0200.00.00"), QStringLiteral("ADMINISTRACAO INDIRETA"), QStringLiteral("TI"), {},
         QStringLiteral("+00030+00040+00050")},
        {QStringLiteral("00030"), QStringLiteral("0300.00.00"), QStringLiteral("  Autarquias"), QStringLiteral("VA"), {}, {}},
        {QStringLiteral("00040"), QStringLiteral("0400.00.00"), QStringLiteral("  Fundações Públicas"), QStringLiteral("VA"), {}, {}},
        {QStringLiteral("00050"), QStringLiteral("0500.00.00"), QStringLiteral("  Empresas Públicas Dependentes"), QStringLiteral("VA"),
         {}, {}},
        {QStringLiteral("00060"), QStringLiteral("0600.00.00"), QStringLiteral("  SubTotal"), QStringLiteral("TI"), {},
         QStringLiteral("+00010+00030+00040+00050")},
        {QStringLiteral("00070"), QStringLiteral("0700.00.00"), QStringLiteral("(-) DEDUÇÕES"), QStringLiteral("TI"), {}, {}},
        {QStringLiteral("00080"), QStringLiteral("1710.00.00"), QStringLiteral("  Receita Transf Intrag Adm Dir/Ind e Fund"),
         QStringLiteral("VA"), QStringLiteral("TI"), {}},
        {QStringLiteral("00090"), QStringLiteral("1210.29.00"), QStringLiteral("  Contrib Serv Reg Propr Previdência"),
         QStringLiteral("VA"), {}, {}},
        {QStringLiteral("00100"), QStringLiteral("1210.46.00"), QStringLiteral("  Compensação Financ entre Reg Previdência"),
         QStringLiteral("VA"), {}, {}},
        {QStringLiteral("00110"), QStringLiteral("1724.00.00"), QStringLiteral("  FUNDEF"), QStringLiteral("VA"), QStringLiteral("FU"), {}},
        {QStringLiteral("00120"), QStringLiteral("1900.00.00"), QStringLiteral("  Anulação de Restos a Pagar"), QStringLiteral("VA"),
         QStringLiteral("RP"), {}},
        {QStringLiteral("00130"), QStringLiteral("2000.00.00"), QStringLiteral("  Outras"), QStringLiteral("VA"), QStringLiteral("OD"), {}},
        {QStringLiteral("00140"), QStringLiteral("2100.00.00"), QStringLiteral("  SubTotal"), QStringLiteral("TI"), {},
         QStringLiteral("+00080+00090+00100+00110+00120+00130")},
        {QStringLiteral("00300"), QStringLiteral("3000.00.00"), QStringLiteral("RECEITA CORRENTE LÍQUIDA"), QStringLiteral("TI"), {},
         QStringLiteral("00060+00140-")},
    };
    return l;
}

// Joined without a separator, so `pastaDados` must end with one; ano 2016 gives
// "LC101_Anexo3_2016.xml".
QString arquivoAnexo3(const QString &pastaDados, int ano)
{
    return pastaDados + QStringLiteral("LC101_Anexo3_%1.xml").arg(ano);
}

// Field widths here limit the texts that atualizaLinhasPadraoRCL writes back: NOME 45, FILTRO 150.
DataPacket pacoteAnexo3Vazio()
{
    QList<PacketField> f = {campoTexto(QStringLiteral("RECEITA"), 10), campoTexto(QStringLiteral("NOME"), 45),
                            campoTexto(QStringLiteral("TIPO"), 2)};
    for (const QString &m : kMesesCampo)
        f << campoMoeda(m);
    f << campoTexto(QStringLiteral("TITULO"), 2) << campoTexto(QStringLiteral("ID"), 5) << campoTexto(QStringLiteral("FILTRO"), 150);
    return DataPacket(f);
}

// Matching by RECEITA keeps typed month amounts while the texts are reset. Missing lines go at the
// end, so a file's order can differ from the standard one. Rows outside the standard set are left
// alone.
void atualizaLinhasPadraoRCL(DataPacket &p)
{
    for (const LinhaPadraoRCL &l : linhasPadraoRCL()) {
        // A negative index means no row has this RECEITA.
        int i = p.find({QStringLiteral("RECEITA")}, {l.receita});
        if (i < 0) {
            i = p.append();
            p.setValue(i, QStringLiteral("RECEITA"), l.receita);
        }
        p.setValue(i, QStringLiteral("NOME"), l.nome);
        p.setValue(i, QStringLiteral("TIPO"), l.tipo);
        p.setValue(i, QStringLiteral("TITULO"), l.titulo);
        p.setValue(i, QStringLiteral("ID"), l.id);
        p.setValue(i, QStringLiteral("FILTRO"), l.filtro);
    }
}

// Rows sharing a RECEITA are added together month by month. operator[] starts each new code at
// zero.
DigitadosRCL digitadosDoPacote(const DataPacket &p)
{
    DigitadosRCL d;
    for (int i = 0; i < p.rowCount(); ++i) {
        // Each month is rounded to four places after adding.
        std::array<Decimal, 12> &v = d[p.text(i, QStringLiteral("RECEITA"))];
        for (int m = 0; m < 12; ++m)
            v[size_t(m)] = (v[size_t(m)] + moedaDoPacote(p, i, kMesesCampo[m])).rounded(4);
    }
    return d;
}

// Columns 0..11: the twelve months ending with the reference month.
Decimal LinhaRCL::total() const
{
    Decimal s;
    for (int k = 0; k <= 11; ++k)
        s += mes[size_t(k)];
    return s;
}

// Columns 2..13: the twelve months ending two months earlier, the previous bimester's last month.
Decimal LinhaRCL::bimestreAnterior() const
{
    Decimal s;
    for (int k = 2; k <= 13; ++k)
        s += mes[size_t(k)];
    return s;
}

const LinhaRCL *RCL::linha(const QString &id) const
{
    return achaLinha(linhas, id);
}

// Outside 1..12 the name is empty.
QString nomeMesRCL(int mes)
{
    static const QStringList n = {QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Marco"),
                                  QStringLiteral("Abril"),   QStringLiteral("Maio"),      QStringLiteral("Junho"),
                                  QStringLiteral("Julho"),   QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
                                  QStringLiteral("Outubro"), QStringLiteral("Novembro"),  QStringLiteral("Dezembro")};
    return mes >= 1 && mes <= 12 ? n[mes - 1] : QString();
}

RCL calculaRCL(db::Transaction &atual, db::Transaction *anterior, const ParametrosRCL &p,
               const std::vector<LinhaPadraoRCL> &linhas, const DigitadosRCL &digitadosAtual,
               const DigitadosRCL &digitadosAnterior)
{
    RCL r;
    r.ano = p.ano;
    r.bimestre = p.bimestre;
    // Last month of the bimester: bimester 3 gives M = 6.
    const int M = 2 * p.bimestre;
    // With M = 6, columns 0..5 are June..January of `ano`, column 6 is December of the previous
    // year and column 13 is May. With M = 12, column 12 is the previous December.
    for (int k = 0; k < 14; ++k) {
        const bool corrente = k < M;
        r.mesDaColuna[size_t(k)] = corrente ? M - k : M - k + 12;
        r.anoDaColuna[size_t(k)] = corrente ? p.ano : p.ano - 1;
    }
    // Lines keep the caller's order, and that order is what somaFaixa walks; amounts start at
    // zero.
    for (const LinhaPadraoRCL &l : linhas) {
        LinhaRCL x;
        x.receita = l.receita;
        x.nome = l.nome;
        x.titulo = l.titulo;
        x.id = l.id;
        x.tipo = l.tipo;
        x.filtro = l.filtro;
        r.linhas.push_back(std::move(x));
    }
    r.somenteDigitados = entidadeTipo2(atual, p.entidade);
    // The current year's query runs for every entity: the FUNDEF cap reads it even for type "2".
    const SomasRCL sAtual = somas(receitas(atual, p.entidade));
    // The previous year is read only when a transaction was given and the entity is not type "2".
    const bool leAnterior = anterior && !r.somenteDigitados;
    r.semAnoAnterior = !leAnterior;
    // Empty sums make every previous-year lookup zero.
    const SomasRCL sAnterior = leAnterior ? somas(receitas(*anterior, p.entidade)) : SomasRCL{};

    for (int k = 0; k < 14; ++k) {
        const bool corrente = k < M;
        const int mes = r.mesDaColuna[size_t(k)];
        const SomasRCL &s = corrente ? sAtual : sAnterior;
        // Current columns use database sums unless the entity is type "2"; previous-year columns
        // use them only when that year was read.
        const bool dasBases = corrente ? !r.somenteDigitados : leAnterior;
        const DigitadosRCL &dig = corrente ? digitadosAtual : digitadosAnterior;
        for (LinhaRCL &l : r.linhas) {
            // Only "VA" lines take database and typed amounts; "TI" lines are filled by the fixed
            // sums below.
            if (l.titulo != QLatin1String("VA"))
                continue;
            Decimal v;
            if (dasBases) {
                const auto it = s.porLinha.find({l.id, mes});
                if (it != s.porLinha.end())
                    v = it->second;
            }
            // Typed amounts are added even when the databases are skipped; the month indexes
            // January..December.
            const auto d = dig.find(l.receita);
            if (d != dig.end())
                v += d->second[size_t(mes - 1)];
            l.mes[size_t(k)] = v.rounded(4);
        }
        // FUNDEF: the receipts capped by their deductions (negative amounts) in the month.
        if (corrente || leAnterior) {
            const Decimal F = s.fundef[size_t(mes)];
            const Decimal menosD = -s.deducoes[size_t(mes)];
            // Only when FUNDEF is positive is 00110 replaced, dropping its summed and typed value.
            // It becomes the smaller of the receipts and the negated deductions: F = 100 with
            // deductions -80 gives 80; with -120 it gives 100.
            if (F > Decimal{})
                atribui(r.linhas, QStringLiteral("00110"), k, F > menosD ? menosD : F);
        }
        // Order matters: 00020 is filled before 00060, whose range 00010..00020 includes it. Both
        // run after the "VA" lines of the column.
        atribui(r.linhas, QStringLiteral("00020"), k, somaFaixa(r.linhas, QStringLiteral("00030"), QStringLiteral("00050"), k));
        atribui(r.linhas, QStringLiteral("00060"), k, somaFaixa(r.linhas, QStringLiteral("00010"), QStringLiteral("00020"), k));
        atribui(r.linhas, QStringLiteral("00140"), k, somaFaixa(r.linhas, QStringLiteral("00080"), QStringLiteral("00130"), k));
        // 00300 = 00060 - 00140; an absent line counts as zero.
        const LinhaRCL *a = achaLinha(r.linhas, QStringLiteral("00060"));
        const LinhaRCL *b = achaLinha(r.linhas, QStringLiteral("00140"));
        atribui(r.linhas, QStringLiteral("00300"), k,
                (a ? a->mes[size_t(k)] : Decimal{}) - (b ? b->mes[size_t(k)] : Decimal{}));
    }
    return r;
}

// Each column has a month-name field and an amount field. Amounts are stored as their decimal
// text.
DataPacket pacoteRCL(const RCL &r)
{
    QList<PacketField> f = {campoTexto(QStringLiteral("RECEITA"), 10), campoTexto(QStringLiteral("NOME"), 45),
                            campoTexto(QStringLiteral("TIPO"), 2)};
    for (int k = 0; k < 14; ++k)
        f << campoTexto(chaveTitulo(k), 12) << campoMoeda(chaveColuna(k));
    f << campoTexto(QStringLiteral("TITULO"), 2) << campoTexto(QStringLiteral("ID"), 5) << campoTexto(QStringLiteral("FILTRO"), 150);
    DataPacket p(f);
    for (const LinhaRCL &l : r.linhas) {
        const int i = p.append();
        p.setValue(i, QStringLiteral("RECEITA"), l.receita);
        p.setValue(i, QStringLiteral("NOME"), l.nome);
        p.setValue(i, QStringLiteral("TIPO"), l.tipo);
        for (int k = 0; k < 14; ++k) {
            p.setValue(i, chaveTitulo(k), nomeMesRCL(r.mesDaColuna[size_t(k)]));
            p.setValue(i, chaveColuna(k), l.mes[size_t(k)].toString());
        }
        p.setValue(i, QStringLiteral("TITULO"), l.titulo);
        p.setValue(i, QStringLiteral("ID"), l.id);
        p.setValue(i, QStringLiteral("FILTRO"), l.filtro);
    }
    return p;
}

// Bimester 2 gives "LC101_RCL2.XML" in the data folder.
QString arquivoResultadoRCL(const QString &pastaDados, int bimestre)
{
    return pastaDados + QStringLiteral("LC101_RCL%1.XML").arg(bimestre);
}

RCL executaRCL(Tdm &sessao, Prompter &prompter, const ParametrosRCL &p)
{
    // The data folder from the system path keyed "D".
    const QString pasta = sessao.configuracao().CaminhoSistema(QStringLiteral("D"));
    // Fields lePacoteLC101 is given: RECEITA and the twelve months.
    QStringList campos = {QStringLiteral("RECEITA")};
    campos += kMesesCampo;
    std::optional<DataPacket> pacotes[2];
    // i = 0 is the exercise, i = 1 the previous year.
    for (int i = 0; i < 2; ++i) {
        const QString caminho = arquivoAnexo3(pasta, p.ano - i);
        bool recusado = false;
        std::optional<DataPacket> pk = lePacoteLC101(caminho, campos, prompter, &recusado);
        if (recusado)
            continue; // named to the user; left as it is, the typed amounts of that year count as 0
        // A missing file starts empty; with the standard lines added and saved, each accepted
        // year's file exists after the run.
        if (!pk)
            pk = pacoteAnexo3Vazio();
        atualizaLinhasPadraoRCL(*pk);
        pk->save(caminho);
        pacotes[i] = std::move(pk);
    }
    std::vector<LinhaPadraoRCL> linhas;
    // The current file's rows in their order, non-standard ones included; if that file was
    // refused, the standard lines.
    if (pacotes[0]) {
        const DataPacket &a = *pacotes[0];
        for (int i = 0; i < a.rowCount(); ++i)
            linhas.push_back({a.text(i, QStringLiteral("ID")), a.text(i, QStringLiteral("RECEITA")), a.text(i, QStringLiteral("NOME")),
                              a.text(i, QStringLiteral("TITULO")), a.text(i, QStringLiteral("TIPO")), a.text(i, QStringLiteral("FILTRO"))});
    } else {
        linhas = linhasPadraoRCL();
    }
    // A refused year has no typed amounts.
    const DigitadosRCL dAtual = pacotes[0] ? digitadosDoPacote(*pacotes[0]) : DigitadosRCL{};
    const DigitadosRCL dAnterior = pacotes[1] ? digitadosDoPacote(*pacotes[1]) : DigitadosRCL{};

    RCL r;
    {
        // The entity type and every amount come from one read-only snapshot.
        db::Transaction tx(sessao.Conexao(), db::TransactionOptions::snapshotReadOnly());
        // Type "2" reads only typed amounts: the previous year's database is then not opened.
        const bool tipo2 = entidadeTipo2(tx, p.entidade);
        std::optional<BaseAnteriorLC101> anterior;
        if (!tipo2)
            anterior.emplace(sessao, &prompter);
        // Without the previous year's database, calculaRCL gets null and sets semAnoAnterior.
        r = calculaRCL(tx, anterior ? anterior->transacao() : nullptr, p, linhas, dAtual, dAnterior);
    } // the previous year's database closes here
    // Written after the scope ends, so the previous year's database is already closed.
    pacoteRCL(r).save(arquivoResultadoRCL(pasta, p.bimestre));
    return r;
}

Moldura molduraRCL(const DadosCliente &cliente, const RCL &r, const QImage &brasao)
{
    // The period line reads, for example, "3º BIMESTRE DE 2016".
    return {cliente.nome, QStringLiteral("RECEITA CORRENTE LÍQUIDA"), QStringLiteral("- Modelo 3 -"),
            QStringLiteral("%1º BIMESTRE DE %2").arg(r.bimestre).arg(r.ano), brasao};
}

namespace {

QString tituloColuna(const RCL &r, int k)
{
    // Month name and year of column k, such as "Junho/2016".
    return QStringLiteral("%1/%2").arg(nomeMesRCL(r.mesDaColuna[size_t(k)])).arg(r.anoDaColuna[size_t(k)]);
}

// The lines with the chosen columns (k from 13 down to 0), then Total and Bim Anterior when asked.
Tabela tabelaColunas(const RCL &r, int de, int ate, bool totais, bool mesRef)
{
    Tabela t;
    t.colunas.push_back({QStringLiteral("NOME"), QStringLiteral("Receitas Correntes"), TipoColuna::Texto, false});
    // Columns run from `de` down to `ate`, oldest month on the left. The "|" in column 0's title
    // splits it over two heading lines.
    for (int k = de; k >= ate; --k)
        t.colunas.push_back({chaveColuna(k), k == 0 && mesRef ? QString(tituloColuna(r, k) + QStringLiteral("|Mes ref.")) : tituloColuna(r, k),
                             TipoColuna::Valor, false});
    if (totais) {
        t.colunas.push_back({QStringLiteral("TOTAL"), QStringLiteral("Total"), TipoColuna::Valor, false});
        t.colunas.push_back({QStringLiteral("BIMANTERIOR"), QStringLiteral("Apuracao|Bim Anterior"), TipoColuna::Valor, false});
    }
    for (const LinhaRCL &l : r.linhas) {
        LinhaTabela x;
        // "TI" lines, the headings and sums, are highlighted.
        x.destaque = l.titulo == QLatin1String("TI");
        x.celulas.emplace_back(l.nome);
        for (int k = de; k >= ate; --k)
            x.celulas.emplace_back(l.mes[size_t(k)]);
        if (totais) {
            x.celulas.emplace_back(l.total());
            x.celulas.emplace_back(l.bimestreAnterior());
        }
        t.linhas.push_back(std::move(x));
    }
    return t;
}

} // namespace

Tabela tabelaRCL(const RCL &r, const Moldura &moldura, const DadosCliente &)
{
    // All fourteen columns plus Total and the previous bimester's total.
    Tabela t = tabelaColunas(r, 13, 0, true, true);
    for (ColunaTabela &c : t.colunas)
        c.titulo.replace(QLatin1Char('|'), QLatin1Char(' '));
    t.nome = QStringLiteral("RCL");
    t.cabecalho = cabecalhoComoLinhas(moldura);
    t.cabecalho << QStringLiteral("Artigo 2º, Incisos IV e 53, Inciso I  da LC. 101/00")
                << QStringLiteral("ADMINISTRAÇÃO DIRETA, INDIRETA E FUNDACIONAL");
    return t;
}

Report relatorioRCL(const RCL &r, const Moldura &moldura, const DadosCliente &, const QString &municipio)
{
    LayoutTabela layout;
    layout.pagina.paper = Paper::Letter;
    layout.pagina.margins = {8, 8, 8, 8};
    layout.cabecalho = cabecalhoTribunal(moldura);
    // The main band: the seven oldest months of the twelve (MES11 ... MES5).
    layout.larguras = {62};
    for (int i = 0; i < 7; ++i)
        layout.larguras.push_back(19);
    // Columns 12 and 13 are never printed; they only feed bimestreAnterior.
    Report rep = comTitulosEmDuasLinhas(relatorioDaTabela(tabelaColunas(r, 11, 5, false, false), layout));
    rep.name = QStringLiteral("RCL - Receita Corrente Líquida - %1º Bimestre de %2").arg(r.bimestre).arg(r.ano);
    const Font normal{8};
    rep.title.elements = {Element::label({0, 0, kFullWidth, 0}, QStringLiteral("Artigo 2º, Incisos IV e 53, Inciso I  da LC. 101/00"), normal),
                          Element::label({0, 4, kFullWidth, 0}, QStringLiteral("ADMINISTRAÇÃO DIRETA, INDIRETA E FUNDACIONAL"), normal),
                          Element::label({0, 8, kFullWidth, 0}, QStringLiteral("MUNICIPIO: ") + municipio, normal)};
    rep.title.height = 14;
    // The second block: MES4 ... MES1, the reference month, Total and the previous bimester's.
    LayoutTabela segunda = layout;
    segunda.larguras = {62};
    for (int i = 0; i < 8; ++i)
        segunda.larguras.push_back(16.5);
    Report b = comTitulosEmDuasLinhas(relatorioDaTabela(tabelaColunas(r, 4, 0, true, true), segunda));
    // Only the second block's sections are kept, each header 6 high; its own title and other parts
    // are dropped.
    for (Section &s : b.sections) {
        s.header.height = 6;
        rep.sections.push_back(std::move(s));
    }
    return rep;
}

} // namespace tcepe::reports
