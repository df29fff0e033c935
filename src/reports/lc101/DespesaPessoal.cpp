// The personnel expense: one grouped query of commitments and one of receipts per database,
// each line's filter applied in memory (the host's LIKE patterns, with SQL's NULL rules), the
// executive leaving out the items of power "01", then the totals in their fixed order.
#include "DespesaPessoal.h"

#include "reports/engine/Formato.h"

#include "core/Session.h"

#include <QFile>

#include <algorithm>
#include <functional>

namespace tcepe::reports {

namespace {

// SQL LIKE: "%" any run of characters, "_" one character.
bool casaLike(QStringView s, QStringView p)
{
    // This is a recursive matcher. An empty pattern matches only an empty string.
    if (p.isEmpty())
        return s.isEmpty();
    if (p[0] == QLatin1Char('%')) {
        // '%' tries every suffix, including the empty one (i == s.size()), so a trailing '%'
        // matches any rest. Example: "3.1.90.11.00" against "3.1.__.11%": "3.1." matches, "_" and
        // "_" take "9" and "0", ".11" matches, and '%' takes ".00".
        for (qsizetype i = 0; i <= s.size(); ++i)
            if (casaLike(s.mid(i), p.mid(1)))
                return true;
        return false;
    }
    if (s.isEmpty())
        return false;
    // The comparison is exact and case-sensitive, unlike the PASEP test, which the SQL
    // upper-cases.
    if (p[0] != QLatin1Char('_') && p[0] != s[0])
        return false;
    return casaLike(s.mid(1), p.mid(1));
}

// One grouped row of commitments.
struct Empenho {
    int mes = 0;
    // Each of these is nullopt when its column is NULL; the others have trailing blanks removed by
    // codigoHost. tipo is H.TIPO, tipoFicha is D.TIPO and poder is D.PODER.
    std::optional<QString> catec, tipo, elemento, tipoFicha, poder;
    bool pasep = false; // the history's first 250 characters mention PASEP (any case)
    Decimal valor;

    // Returns false for a NULL CATEC, just as SQL LIKE on NULL is never true; ficha treats a NULL
    // D.TIPO the same way.
    bool like(const char *padrao) const { return catec && casaLike(*catec, QString::fromLatin1(padrao)); }
    bool ficha(const char *t) const { return tipoFicha && *tipoFicha == QLatin1String(t); }
};

// One grouped receipt row, with codre from RECDIS.CODRE and tipo from RECDIS.TIPO.
struct Recebimento {
    int mes = 0;
    QString codre;
    std::optional<QString> tipo;
    Decimal valor;
};

const std::map<QString, std::function<bool(const Empenho &)>> &filtrosDespesa()
{
    // Keyed by line id and read in key order. A row can feed several lines: a "3.1.90.01..."
    // commitment whose D.TIPO is "PR" counts in 00050, 00150 and 00190.
    static const std::map<QString, std::function<bool(const Empenho &)>> f = {
        {QStringLiteral("00020"), [](const Empenho &e) { return e.like("3.1.__.11%"); }},
        {QStringLiteral("00030"), [](const Empenho &e) { return e.like("3.1.__.34%"); }},
        {QStringLiteral("00040"), [](const Empenho &e) { return e.like("3.1.__.13%"); }},
        {QStringLiteral("00050"), [](const Empenho &e) { return e.like("3.1.__.01%"); }},
        {QStringLiteral("00060"), [](const Empenho &e) { return e.like("3.1.__.03%"); }},
        {QStringLiteral("00070"), [](const Empenho &e) { return e.like("3.1.__.09%"); }},
        {QStringLiteral("00080"), [](const Empenho &e) { return e.like("3.1.__.91%") && e.tipo && *e.tipo == QLatin1String("PE"); }},
        {QStringLiteral("00090"),
         [](const Empenho &e) {
             // NOT (91 AND TIPO = 'PE') is unknown, so false, for a 91 commitment without TIPO.
             const bool naoSentenca = !e.like("3.1.__.91%") || (e.tipo && *e.tipo != QLatin1String("PE"));
             const bool outra = e.like("3.1.__.%") && !e.like("3.1.__.11%") && !e.like("3.1.__.34%") && !e.like("3.1.__.13%") &&
                                !e.like("3.1.__.01%") && !e.like("3.1.__.03%") && !e.like("3.1.__.09%") && naoSentenca;
             bool ok = false;
             // The element text is trimmed and read as a number, so "47" and " 47" both qualify.
             // Text that is not a number fails.
             const bool elemento47 = e.elemento && e.elemento->trimmed().toInt(&ok) == 47 && ok;
             // The query sets pasep only when ELEMENTO = '47', so the element check here repeats
             // that condition.
             return outra || (e.pasep && elemento47);
         }},
        {QStringLiteral("00120"), [](const Empenho &e) { return e.like("3.1.__.94%") && e.ficha("ID"); }},
        {QStringLiteral("00130"), [](const Empenho &e) { return e.like("3.1.__.94%") && e.ficha("DV"); }},
        {QStringLiteral("00140"), [](const Empenho &e) { return e.like("3.1.__.91%") && e.ficha("DJ"); }},
        {QStringLiteral("00150"), [](const Empenho &e) { return (e.like("3.1.__.01%") || e.like("3.1.__.03%")) && e.ficha("PR"); }},
        {QStringLiteral("00190"), [](const Empenho &e) { return e.like("3.1.__.01%") && e.ficha("PR"); }},
        {QStringLiteral("00200"), [](const Empenho &e) { return e.like("3.1.__.03%") && e.ficha("PR"); }},
        {QStringLiteral("00210"), [](const Empenho &e) { return e.like("3.1.__.05%") && e.ficha("PR"); }},
    };
    return f;
}

bool contribuicao(const Recebimento &r)
{
    // A receipt counts as a contribution when its code starts with 1210.29.07 whatever its TIPO. A
    // code starting with 12 also counts when TIPO is CS, CP or CI; a NULL TIPO fails that second
    // branch.
    return r.codre.startsWith(QLatin1String("1210.29.07")) ||
           (r.codre.startsWith(QLatin1String("12")) && r.tipo &&
            (*r.tipo == QLatin1String("CS") || *r.tipo == QLatin1String("CP") || *r.tipo == QLatin1String("CI")));
}

// Sums by (line id, month 1..12) of one database.
std::map<std::pair<QString, int>, Decimal> somas(db::Transaction &tx, const std::optional<int> &entidade, bool legislativo)
{
    // Amounts are keyed by (line id, month), so one database fills months 1..12 of each line.
    std::map<std::pair<QString, int>, Decimal> s;
    db::Params ps;
    QString fd, fr;
    // Both queries share `ps`, which holds the entity only when one is given. The receipts query
    // has no WHERE of its own, so its filter brings one.
    if (entidade) {
        fd = QStringLiteral(" AND D.EMPRESA = ?");
        fr = QStringLiteral(" WHERE F.EMPRESA = ?");
        ps.emplace_back(*entidade);
    }
    // Grouping on all seven columns gives one Empenho per distinct combination, with the sum
    // already cast to two decimals.
    const db::Rows despesas = tx.query(
        // Only what a line can take: personnel classifications, and element 47 (whose history,
        // read only there, may mention PASEP). ELEMENTO is VARCHAR(2): '47' is the one text that
        // equals the number 47 the host compares it with.
        QStringLiteral("SELECT EXTRACT(MONTH FROM H.DATAE), H.CATEC, H.TIPO, H.ELEMENTO, D.TIPO, D.PODER, "
                       "IIF(H.ELEMENTO = '47' AND UPPER(CAST(SUBSTRING(H.PRODU FROM 1 FOR 250) AS VARCHAR(250))) "
                       "LIKE '%PASEP%', 1, 0), CAST(SUM(H.VADEM) AS NUMERIC(18,2)) "
                       "FROM DESPES H JOIN DESDIS D ON D.FICHA = H.FICHA "
                       "WHERE (H.CATEC LIKE '3.1.%' OR H.ELEMENTO = '47')%1 GROUP BY 1, 2, 3, 4, 5, 6, 7")
            .arg(fd),
        ps);
    for (const db::Row &r : despesas) {
        const Empenho e{int(r[0].intOr()), codigoHost(r[1]), codigoHost(r[2]), codigoHost(r[3]), codigoHost(r[4]), codigoHost(r[5]), r[6].intOr() == 1,
                        r[7].decimalOr()};
        // Rows whose month is outside 1..12 are skipped, so they reach no line.
        if (e.mes < 1 || e.mes > 12)
            continue;
        // The executive leaves out the items of the legislature's power "01" (NULL: left out too).
        if (!legislativo && !(e.poder && *e.poder != QLatin1String("01")))
            continue;
        // The amount is added to every line whose filter accepts the row, not just the first.
        for (const auto &[id, f] : filtrosDespesa())
            if (f(e))
                s[{id, e.mes}] += e.valor;
    }
    const db::Rows receitas = tx.query(
        QStringLiteral("SELECT EXTRACT(MONTH FROM R.DTLAN), F.CODRE, F.TIPO, CAST(SUM(R.VAREC) AS NUMERIC(18,2)) "
                       "FROM RECEIT R JOIN RECDIS F ON F.FICHA = R.FICHA%1 GROUP BY 1, 2, 3")
            .arg(fr),
        ps);
    for (const db::Row &r : receitas) {
        const Recebimento x{int(r[0].intOr()), r[1].toString(), codigoHost(r[2]), r[3].decimalOr()};
        // Only contributions reach a line, and that line is always 00240.
        if (x.mes >= 1 && x.mes <= 12 && contribuicao(x))
            s[{QStringLiteral("00240"), x.mes}] += x.valor;
    }
    return s;
}

LinhaDespesaPessoal *achaLinha(std::vector<LinhaDespesaPessoal> &ls, const QString &id)
{
    // Linear search; gives nullptr for an id that is not among the lines.
    const auto it = std::find_if(ls.begin(), ls.end(), [&](const LinhaDespesaPessoal &l) { return l.id == id; });
    return it == ls.end() ? nullptr : &*it;
}

// The lines whose amounts print: value lines and the computed totals; the other title lines
// print blank.
bool temValor(const LinhaDespesaPessoal &l)
{
    static const QStringList totais = {QStringLiteral("00100"), QStringLiteral("00160"), QStringLiteral("00170"),
                                       QStringLiteral("00044"), QStringLiteral("00250")};
    // Lines marked "VA" and "VC" always print amounts; "TI" lines print amounts only for the five
    // computed totals.
    return l.titulo != QLatin1String("TI") || totais.contains(l.id);
}

QString campoCliente(const db::Row &cadcli, const char *campo)
{
    // A field that is missing from the client record gives an empty string instead of failing.
    return cadcli.has(QString::fromLatin1(campo)) ? cadcli[campo].toString() : QString();
}

QString doisDigitos(int n)
{
    // Pads to two digits with zeros, so 4 becomes "04".
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

Decimal LinhaDespesaPessoal::totalJanela(int mes) const
{
    Decimal s;
    // Adds the twelve window columns of the reference month, the same columns tabelaJanela prints.
    for (int j = 0; j < 12; ++j)
        s += janela(mes, j);
    return s;
}

std::vector<LinhaDespesaPessoal> linhasDespesaPessoal()
{
    const QString outras = QStringLiteral(
        "((H.CATEC LIKE '3.1.__.%' AND H.CATEC NOT LIKE '3.1.__.11%' AND  H.CATEC NOT LIKE '3.1.__.34%' AND H.CATEC NOT LIKE "
        "'3.1.__.13%' AND H.CATEC NOT LIKE '3.1.__.01%' AND H.CATEC NOT LIKE '3.1.__.03%' AND H.CATEC NOT LIKE '3.1.__.09%' AND "
        "NOT (H.CATEC LIKE '3.1.__.91%' AND  H.TIPO='PE')) OR (UPPER(CAST(SUBSTRING(PRODU FROM 1 FOR 250) AS VARCHAR(250))) "
        "LIKE '%PASEP%' AND H.ELEMENTO=47))");
    const struct {
        const char *id, *nome, *titulo;
        int seq;
        QString filtro;
    } l[] = {
        {"00010", "DESPESAS COM PESSOAL", "TI", 1, QStringLiteral("H.CATEC LIKE '3.1.%' AND H.CATEC LIKE '3.3.90.00'")},
        {"00020", "  Despesas com Pessoal Ativo", "VA", 2, QStringLiteral("H.CATEC LIKE '3.1.__.11%'")},
        {"00030", "  Mão de Obra Terceirizada", "VA", 3, QStringLiteral("H.CATEC LIKE '3.1.__.34%'")},
        {"00040", "  Encargos Sociais", "VA", 4, QStringLiteral("H.CATEC LIKE '3.1.__.13%'")},
        {"00050", "  Inativos", "VA", 5, QStringLiteral("H.CATEC LIKE '3.1.__.01%'")},
        {"00060", "  Pensionistas", "VA", 6, QStringLiteral("H.CATEC LIKE '3.1.__.03%'")},
        {"00070", "  Salário Família", "VA", 7, QStringLiteral("H.CATEC LIKE '3.1.__.09%'")},
        {"00080", "  Setenças Judiciais do Período", "VA", 8, QStringLiteral("H.CATEC LIKE '3.1.__.91%' AND H.TIPO='PE' ")},
        {"00090", "  Outras Despesas com Pessoal", "VA", 9, outras},
        {"00100", " SubTotal", "TI", 10, {}},
        {"00110", "(-) DEDUÇÕES", "TI", 11, {}},
        {"00120", "  Indenização por Demissão", "VA", 12, QStringLiteral("H.CATEC LIKE '3.1.__.94%' AND DESDIS.TIPO='ID'")},
        {"00130", "  Incentivos a Demissão Voluntária", "VA", 13, QStringLiteral("H.CATEC LIKE '3.1.__.94%' AND DESDIS.TIPO='DV'")},
        {"00140", "  Decisão Judicial de Compet. Anterior", "VA", 14, QStringLiteral("H.CATEC LIKE '3.1.__.91%' AND DESDIS.TIPO='DJ'")},
        {"00150", "  Inativos (Custeio Recursos Espec.)", "VA", 15,
         QStringLiteral("(H.CATEC LIKE '3.1.__.01%' OR H.CATEC LIKE '3.1.__.03%' ) AND DESDIS.TIPO='PR'")},
        {"00160", " SubTotal", "TI", 16, {}},
        {"00170", "TOTAL", "TI", 20, {}},
        {"00180", "DESPESAS C/ PESSOAL INAT. E PENSIONISTA", "TI", 30, {}},
        {"00190", "  Despesas com Pessoal Inativo", "VA", 31, QStringLiteral("H.CATEC LIKE '3.1.__.01%' AND DESDIS.TIPO='PR'")},
        {"00200", "  Despesas com Pensionistas", "VA", 32, QStringLiteral("H.CATEC LIKE '3.1.__.03%' AND DESDIS.TIPO='PR'")},
        {"00210", "  Outros benefícios e Desp. com Inativos", "VA", 33, QStringLiteral("H.CATEC LIKE '3.1.__.05%' AND DESDIS.TIPO='PR'")},
        {"00044", " SubTotal", "TI", 34, {}},
        {"00230", "(-) DEDUÇÕES", "TI", 35, {}},
        {"00240", "  Contribuições de Segurados", "VC", 36,
         QStringLiteral("AND (CODRE LIKE '1210.29.07%' OR (CODRE LIKE '12%' AND (TIPO='CS' OR TIPO='CP' OR TIPO='CI')))")},
        {"00250", "TOTAL DAS DESPESAS LÍQUIDAS", "TI", 37, {}},
    };
    std::vector<LinhaDespesaPessoal> out;
    for (const auto &x : l) {
        LinhaDespesaPessoal d;
        // The fields are read as UTF-8 because the names contain accented text.
        d.id = QString::fromUtf8(x.id);
        d.nome = QString::fromUtf8(x.nome);
        d.titulo = QString::fromUtf8(x.titulo);
        d.seq = x.seq;
        d.filtro = x.filtro;
        out.push_back(std::move(d));
    }
    return out;
}

bool ehLegislativo(const QString &nomeEntidade)
{
    // Only the first three letters count, upper-cased: "Câmara" gives "CÂM" and "Camara" gives
    // "CAM". Anything else is the executive.
    const QString inicio = nomeEntidade.left(3).toUpper();
    return inicio == QStringLiteral("CAM") || inicio == QStringLiteral("CÂM");
}

QString linhaPeriodoDespesaPessoal(bool legislativo, int mes, int ano)
{
    // This is the twelve-month window ending at `mes`. For mes 4 it runs from month 5 of ano-1 to
    // month 4 of ano. For mes 12 it runs from month 1 to month 12 of the same year.
    const int primeiro = mes % 12 + 1;
    const int anoPrimeiro = mes == 12 ? ano : ano - 1;
    return (legislativo ? QStringLiteral("PODER LEGISLATIVO MUNICIPAL - ") : QStringLiteral("PODER EXECUTIVO MUNICIPAL - ")) +
           QStringLiteral("%1/%2 a %3/%4").arg(nomeDoMes(primeiro)).arg(anoPrimeiro).arg(nomeDoMes(mes)).arg(ano);
}

const LinhaDespesaPessoal *DespesaPessoal::linha(const QString &id) const
{
    // Linear search; gives nullptr when no line has the id.
    const auto it = std::find_if(linhas.begin(), linhas.end(), [&](const LinhaDespesaPessoal &l) { return l.id == id; });
    return it == linhas.end() ? nullptr : &*it;
}

DespesaPessoal calculaDespesaPessoal(db::Transaction &atual, db::Transaction *anterior, const ParametrosDespesaPessoal &p,
                                     const QString &nomeEntidade)
{
    DespesaPessoal d;
    d.ano = p.ano;
    d.mes = p.mes;
    d.legislativo = ehLegislativo(nomeEntidade);
    d.periodo = linhaPeriodoDespesaPessoal(d.legislativo, p.mes, p.ano);
    d.linhas = linhasDespesaPessoal();
    // Without a previous-year database, columns 0..11 stay zero.
    d.semAnoAnterior = anterior == nullptr;
    // Month m of a database goes to index deslocamento + m - 1. The previous year fills 0..11 and
    // the exercise fills 12..23, so March of the exercise lands in valor[14].
    const auto aplica = [&](const std::map<std::pair<QString, int>, Decimal> &s, int deslocamento) {
        for (const auto &[chave, valor] : s)
            if (LinhaDespesaPessoal *l = achaLinha(d.linhas, chave.first))
                l->valor[size_t(deslocamento + chave.second - 1)] += valor;
    };
    if (anterior)
        aplica(somas(*anterior, p.entidade, d.legislativo), 0);
    aplica(somas(atual, p.entidade, d.legislativo), 12);
    // Only non-title lines whose SEQ lies in [de, ate] are added, for column i.
    const auto soma = [&](int de, int ate, int i) {
        Decimal s;
        for (const LinhaDespesaPessoal &l : d.linhas)
            if (l.seq >= de && l.seq <= ate && l.titulo != QLatin1String("TI"))
                s += l.valor[size_t(i)];
        return s;
    };
    // The order matters: 00170 reads 00100 and 00160, which were just set, and 00250 reads 00044.
    // For example, a subtotal of 100 with deductions of 20 gives a TOTAL of 80.
    for (int i = 0; i < 24; ++i) {
        achaLinha(d.linhas, QStringLiteral("00100"))->valor[size_t(i)] = soma(2, 9, i);
        achaLinha(d.linhas, QStringLiteral("00160"))->valor[size_t(i)] = soma(12, 15, i);
        achaLinha(d.linhas, QStringLiteral("00170"))->valor[size_t(i)] =
            achaLinha(d.linhas, QStringLiteral("00100"))->valor[size_t(i)] - achaLinha(d.linhas, QStringLiteral("00160"))->valor[size_t(i)];
        achaLinha(d.linhas, QStringLiteral("00044"))->valor[size_t(i)] = soma(31, 33, i);
        achaLinha(d.linhas, QStringLiteral("00250"))->valor[size_t(i)] =
            achaLinha(d.linhas, QStringLiteral("00044"))->valor[size_t(i)] - achaLinha(d.linhas, QStringLiteral("00240"))->valor[size_t(i)];
    }
    return d;
}

DataPacket pacoteDespesaPessoal(const std::vector<LinhaDespesaPessoal> &linhas, bool comValores)
{
    // ID, NOME and TITULO are text, SEQ is i4, then VALOR1..VALOR24, TOTAL and FILTRO follow. This
    // layout must match what linhasDoPacoteDespesaPessoal reads.
    QList<PacketField> f = {campoTexto(QStringLiteral("ID"), 5), campoTexto(QStringLiteral("NOME"), 55),
                            campoTexto(QStringLiteral("TITULO"), 2)};
    PacketField seq;
    seq.name = QStringLiteral("SEQ");
    seq.type = QStringLiteral("i4");
    f << seq;
    for (int i = 1; i <= 24; ++i)
        f << campoMoeda(QStringLiteral("VALOR%1").arg(i));
    f << campoMoeda(QStringLiteral("TOTAL")) << campoTexto(QStringLiteral("FILTRO"), 400);
    DataPacket p(f);
    for (const LinhaDespesaPessoal &l : linhas) {
        // append fills the first four fields; the amounts and the filter are set by name after it.
        const int r = p.append({l.id, l.nome, l.titulo, QString::number(l.seq)});
        // Without comValores every amount stays blank. Title lines other than the totals stay
        // blank even with it.
        if (comValores && temValor(l))
            for (int i = 0; i < 24; ++i)
                p.setValue(r, QStringLiteral("VALOR%1").arg(i + 1), l.valor[size_t(i)].toString());
        if (!l.filtro.isEmpty())
            p.setValue(r, QStringLiteral("FILTRO"), l.filtro);
    }
    return p;
}

// The reverse of pacoteDespesaPessoal: blank amounts read as 0 and a non-numeric SEQ gives 0. An
// amount that does not parse makes moedaDoPacote throw.
std::vector<LinhaDespesaPessoal> linhasDoPacoteDespesaPessoal(const DataPacket &p)
{
    std::vector<LinhaDespesaPessoal> out;
    for (int r = 0; r < p.rowCount(); ++r) {
        LinhaDespesaPessoal l;
        l.id = p.text(r, QStringLiteral("ID"));
        l.nome = p.text(r, QStringLiteral("NOME"));
        l.titulo = p.text(r, QStringLiteral("TITULO"));
        l.seq = p.text(r, QStringLiteral("SEQ")).toInt();
        l.filtro = p.text(r, QStringLiteral("FILTRO"));
        for (int i = 0; i < 24; ++i)
            l.valor[size_t(i)] = moedaDoPacote(p, r, QStringLiteral("VALOR%1").arg(i + 1));
        out.push_back(std::move(l));
    }
    return out;
}

QString arquivoLinhasDespesaPessoal(const QString &pastaDados)
{
    // pastaDados is joined directly to the name, so it must end with a separator.
    return pastaDados + QStringLiteral("LC101_ANX10.XML");
}

QString arquivoTrabalhoDespesaPessoal(const QString &pastaDados)
{
    return pastaDados + QStringLiteral("LC101_ANX10C.XML");
}

QString arquivoResultadoDespesaPessoal(const QString &pastaDados, int mes)
{
    // For mes 4 the name is LC101_DP04.XML.
    return pastaDados + QStringLiteral("LC101_DP") + doisDigitos(mes) + QStringLiteral(".XML");
}

DespesaPessoal executaDespesaPessoal(Tdm &sessao, Prompter &prompter, const ParametrosDespesaPessoal &p)
{
    const QString pasta = sessao.configuracao().CaminhoSistema(QStringLiteral("D"));
    // The line file is rebuilt at every run, whatever form the old one had.
    pacoteDespesaPessoal(linhasDespesaPessoal(), false).save(arquivoLinhasDespesaPessoal(pasta));
    // The entity's name comes from CLNT1, falling back to CLNT2. ehLegislativo later reads it to
    // choose the power.
    const QString clnt1 = campoCliente(sessao.cliente(), "CLNT1").trimmed();
    const QString nome = clnt1.isEmpty() ? campoCliente(sessao.cliente(), "CLNT2").trimmed() : clnt1;
    DespesaPessoal d;
    {
        db::Transaction tx(sessao.Conexao(), db::TransactionOptions::snapshotReadOnly());
        // December's window lies in the exercise alone: the previous year is then not needed.
        std::optional<BaseAnteriorLC101> anterior;
        // For December the previous-year database is not needed, so a missing one is not reported.
        // The enclosing block ensures it closes before any file is written.
        anterior.emplace(sessao, p.mes < 12 ? &prompter : nullptr);
        // transacao() is null when the database is missing, which calculaDespesaPessoal treats as
        // having no previous year.
        d = calculaDespesaPessoal(tx, anterior->transacao(), p, nome);
    } // the previous year's database closes here
    d.municipio = campoCliente(sessao.cliente(), "CID").trimmed();
    const QString trabalho = arquivoTrabalhoDespesaPessoal(pasta);
    const DataPacket comValores = pacoteDespesaPessoal(d.linhas, true);
    // The work file is written and then removed. A result file stays only for months 4, 8 and 12.
    comValores.save(trabalho);
    if (p.mes == 4 || p.mes == 8 || p.mes == 12)
        comValores.save(arquivoResultadoDespesaPessoal(pasta, p.mes));
    QFile::remove(trabalho);
    return d;
}

Moldura molduraDespesaPessoal(const DadosCliente &cliente, const DespesaPessoal &d, const QImage &brasao)
{
    return {cliente.nome, QStringLiteral("DEMONSTRATIVO DAS DESPESAS COM PESSOAL E PREVIDENCIÁRIAS"),
            QStringLiteral("Anexo I - Modelo 10 - RGF"), d.periodo, brasao};
}

std::vector<Signature> assinaturasDespesaPessoal(const db::Row &cadcli)
{
    // Each field is trimmed. An empty field takes the default title when one is given; the name
    // fields have no default and may print empty.
    const auto campo = [&](const char *c, const char *padrao) {
        const QString v = (cadcli.has(QString::fromLatin1(c)) ? cadcli[c] : db::Value()).toString().trimmed();
        return v.isEmpty() && padrao ? QString::fromUtf8(padrao) : v;
    };
    return {{campo("PREN", nullptr), campo("PRE", "Prefeito Municipal")},
            {campo("CONN", nullptr), campo("CON", "Contabilista")},
            {campo("TESN", nullptr), campo("TES", "Responsável pelo Controle Interno")}};
}

namespace {

QString chaveJanela(int j)
{
    return QStringLiteral("C%1").arg(j);
}

// The lines of SEQ in [de, ate] with the window's columns [j0, j1], and "Totais" when asked.
Tabela tabelaJanela(const DespesaPessoal &d, int de, int ate, int j0, int j1, bool totais)
{
    Tabela t;
    t.colunas.push_back({QStringLiteral("NOME"), QStringLiteral("Descrição"), TipoColuna::Texto, false});
    for (int j = j0; j <= j1; ++j) {
        // Column 11 is the reference month ("Mes"). Column j before it is "(11-j)º mes", so column
        // 0 is "11º mes". The part after '|' is that column's month and year.
        const QString ordem = j == 11 ? QStringLiteral("Mes") : QStringLiteral("%1º mes").arg(11 - j);
        t.colunas.push_back({chaveJanela(j), QStringLiteral("%1|%2/%3").arg(ordem, nomeDoMes(d.mesDaColuna(j))).arg(d.anoDaColuna(j)),
                             TipoColuna::Valor, false});
    }
    if (totais)
        t.colunas.push_back({QStringLiteral("TOTAIS"), QStringLiteral("Totais"), TipoColuna::Valor, false});
    for (const LinhaDespesaPessoal &l : d.linhas) {
        if (l.seq < de || l.seq > ate)
            continue;
        LinhaTabela x;
        x.destaque = l.titulo == QLatin1String("TI");
        x.celulas.emplace_back(l.nome);
        const bool valor = temValor(l);
        // Lines without amounts still get empty cells so that every row has the same number of
        // columns.
        for (int j = j0; j <= j1; ++j) {
            if (valor)
                x.celulas.emplace_back(l.janela(d.mes, j));
            else
                x.celulas.emplace_back();
        }
        if (totais) {
            if (valor)
                x.celulas.emplace_back(l.totalJanela(d.mes));
            else
                x.celulas.emplace_back();
        }
        t.linhas.push_back(std::move(x));
    }
    return t;
}

} // namespace

Tabela tabelaDespesaPessoal(const DespesaPessoal &d, const Moldura &moldura, const std::vector<Signature> &assinaturas)
{
    // All lines, all twelve months and the totals go on one table. '|' becomes a space because
    // this table prints one-line headings.
    Tabela t = tabelaJanela(d, 0, 999, 0, 11, true);
    for (ColunaTabela &c : t.colunas)
        c.titulo.replace(QLatin1Char('|'), QLatin1Char(' '));
    t.nome = QStringLiteral("Despesa com Pessoal");
    t.cabecalho = cabecalhoComoLinhas(moldura);
    t.cabecalho << QStringLiteral("MUNICIPIO: ") + d.municipio;
    for (const Signature &s : assinaturas)
        t.rodape << QStringLiteral("%1 - %2").arg(s.name, s.title);
    return t;
}

Report relatorioDespesaPessoal(const DespesaPessoal &d, const Moldura &moldura, const std::vector<Signature> &assinaturas)
{
    LayoutTabela layout;
    layout.pagina.paper = Paper::Letter;
    layout.pagina.margins = {8, 8, 8, 8};
    layout.cabecalho = cabecalhoTribunal(moldura);
    const Font normal{7};
    Report rep;
    const struct {
        int de, ate, j0, j1;
        bool totais;
        const char *base; // the legal basis over the block; none: the same page continues
    } blocos[] = {
        {0, 29, 0, 5, false,
         "( Artigo 22 ; Artigo  59, § 1º, Incisos II e IV e § 2º da Lei Complementar 101/00; §§ 1º e 2º do Artigo 2º da Lei "
         "Federal nº 9717/98)"},
        {0, 29, 6, 11, true, nullptr},
        {30, 999, 0, 5, false, "( Artigos 22 e  59, Inciso II e IV, da Lei Complementar 101/00 )"},
        {30, 999, 6, 11, true, nullptr},
    };
    bool primeiro = true;
    for (const auto &b : blocos) {
        LayoutTabela l = layout;
        // The widths are 62 for the description and 19 per month (62 + 6 × 19 = 176), plus 20 for
        // the totals (196).
        l.larguras = {62};
        for (int j = b.j0; j <= b.j1; ++j)
            l.larguras.push_back(19);
        if (b.totais)
            l.larguras.push_back(20);
        Report parte = comTitulosEmDuasLinhas(relatorioDaTabela(tabelaJanela(d, b.de, b.ate, b.j0, b.j1, b.totais), l));
        // The first block becomes the report. Its title band holds the legal basis and the
        // municipality, 13 high.
        if (primeiro) {
            rep = std::move(parte);
            rep.name = QStringLiteral("Anexo I - Modelo 10 - %1").arg(d.periodo);
            rep.title.elements = {Element::label({0, 0, kFullWidth, 0}, QString::fromUtf8(b.base), normal).wrapped(),
                                  Element::label({0, 8, kFullWidth, 0}, QStringLiteral("MUNICIPIO: ") + d.municipio, normal)};
            rep.title.height = 13;
            primeiro = false;
            continue;
        }
        // Later blocks add their sections to the first report, each with a header 4 high.
        for (Section &s : parte.sections) {
            s.header.height = 4;
            // Only the third block has a basis. Its constant group key "2" breaks once, which
            // starts the retired staff's page.
            if (b.base) {
                s.header.elements = {Element::label({0, 0, kFullWidth, 0}, QString::fromUtf8(b.base), normal).wrapped()};
                // The retired staff's block is the second page.
                Group pagina;
                pagina.key = [](const Record &) { return QStringLiteral("2"); };
                pagina.newPage = true;
                s.groups.push_back(std::move(pagina));
            }
            rep.sections.push_back(std::move(s));
        }
    }
    // The signatures print once, in the summary after all four blocks.
    rep.summary.elements = {Element::signatureBlock(12, assinaturas, Font{7})};
    return rep;
}

} // namespace tcepe::reports
