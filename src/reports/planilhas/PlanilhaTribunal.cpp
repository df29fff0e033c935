// The court's spreadsheet: five parts of one query joined with UNION ALL (two equal events are two
// lines; a UNION would fold them into one), ordered by entity, commitment number, sub-number, kind
// and the event's own key, so the order is the same on every run. Entity lines break on the
// entity's number (two entities may share a name).
#include "PlanilhaTribunal.h"

#include "reports/engine/Planilha.h"

#include <QStringList>

namespace tcepe::reports {

namespace {

// One part of the union: what differs from the others. Every other column is common.
struct Parte {
    // The part's number. It is emitted as the ORDEM column, sorts fourth, and
    // consultaPlanilhaTribunal keeps only parts 3 and 4 when only payments are asked for.
    int ordem;
    const char *origem;   // FROM ... (the commitment always as D)
    const char *dataCol;  // the event's date, filtered by the period
    const char *condicao; // the part's own condition
    // The SUB column expression. It is the literal "0" for commitments and annulments, which have
    // no sub-number.
    const char *sub;
    const char *datas[4]; // DATAE, DATALIQ, DATAPAG, DATAANULA
    // Payment order and bank account are real only in the payment parts; the other parts give a
    // typed NULL text.
    const char *ordPag;
    const char *conta;
    const char *valores[6]; // VEMP, VLIQ, VPAG, VANU, VOUTROS, VLIQUIDO
    const char *chave;      // the event's own key, last in the order
};

// Typed NULLs and zeros, so every part of the UNION ALL yields the same column type in each
// position.
constexpr const char *kNulo = "CAST(NULL AS DATE)";
constexpr const char *kZero = "CAST(0 AS NUMERIC(18,2))";
constexpr const char *kSemTexto = "CAST(NULL AS VARCHAR(20))";

// Part 1 is commitments (positive VADEM). Part 2 is liquidations. Part 3 is payment discounts,
// which go to VOUTROS. Part 4 is payments, where NULLs count as 0: VALOR 100, ANULA NULL and DESCO
// 12.50 give VLIQUIDO 87.50. Part 5 is annulments, where a negative VADEM is kept as it is in
// VANU. A payment row with both DESCO and VALOR above zero yields two lines.
const Parte kPartes[] = {
    {1, "DESPES D", "D.DATAE", "D.VADEM > 0", "0", {"D.DATAE", kNulo, kNulo, kNulo}, kSemTexto, kSemTexto,
     {"CAST(D.VADEM AS NUMERIC(18,2))", kZero, kZero, kZero, kZero, kZero}, "D.PKEMP"},
    {2, "VIEWLIQ L JOIN DESPES D ON D.PKEMP = L.PKEMP", "L.DATAE", "L.VADEM > 0", "L.NUMSUB",
     {kNulo, "L.DATAE", kNulo, kNulo}, kSemTexto, kSemTexto,
     {kZero, "CAST(L.VADEM AS NUMERIC(18,2))", kZero, kZero, kZero, kZero}, "D.PKEMP"},
    {3, "RATEIO_PAGAMENTO P JOIN DESPES D ON D.PKEMP = P.PKEMP", "P.DTLAN", "P.DESCO > 0", "P.NUMSUB",
     {kNulo, kNulo, "P.DTLAN", kNulo}, "CAST(P.ORDPG AS VARCHAR(20))", "CAST(P.CONTA AS VARCHAR(20))",
     {kZero, kZero, kZero, kZero, "CAST(P.DESCO AS NUMERIC(18,2))", kZero}, "P.ID"},
    {4, "RATEIO_PAGAMENTO P JOIN DESPES D ON D.PKEMP = P.PKEMP", "P.DTLAN", "P.VALOR > 0", "P.NUMSUB",
     {kNulo, kNulo, "P.DTLAN", kNulo}, "CAST(P.ORDPG AS VARCHAR(20))", "CAST(P.CONTA AS VARCHAR(20))",
     {kZero, kZero, "CAST(P.VALOR AS NUMERIC(18,2))", kZero, kZero,
      "CAST(COALESCE(P.VALOR, 0) - COALESCE(P.ANULA, 0) - COALESCE(P.DESCO, 0) AS NUMERIC(18,2))"},
     "P.ID"},
    {5, "DESPES D", "D.DATAE", "D.VADEM < 0", "0", {kNulo, kNulo, kNulo, "D.DATAE"}, kSemTexto, kSemTexto,
     {kZero, kZero, kZero, "CAST(D.VADEM AS NUMERIC(18,2))", kZero, kZero}, "D.PKEMP"},
};

// Only fixed fragments from kPartes are pasted into the text, while dates and entity are bound as
// parameters. Each single-argument arg() call replaces the lowest-numbered marker left, so the
// call order decides which of %1 to %8 each value fills.
QString sqlDaParte(const Parte &p, const ParametrosPlanilhaTribunal &par)
{
    const auto l = [](const char *s) { return QString::fromLatin1(s); };
    QString sql = QStringLiteral(
                      "SELECT B.EMPRESA, D.NEMPG, %1 AS SUB, %2 AS ORDEM, %3 AS DATAE, %4 AS DATALIQ, %5 AS DATAPAG, "
                      "%6 AS DATAANULA, "
                      "CASE D.TPEM WHEN 'ES' THEN 'E' WHEN 'GL' THEN 'G' WHEN 'OR' THEN 'O' WHEN 'AN' THEN 'A' "
                      "ELSE IIF(B.EXTRA = 'S', 'R', '') END AS TIPO, "
                      "F.NOME, F.INSMF, F.ENDER, F.NUMERO, F.BAIRRO, F.CEPCI, F.UF, "
                      "CAST(SUBSTRING(D.PRODU FROM 1 FOR 200) AS VARCHAR(200)) AS PRODU, "
                      // The commitment's former classification, when it has one, wins over the allocation's.
                      "COALESCE(NULLIF(TRIM(D.CODLO_ANT), ''), B.CODLO) AS CODLO, B.FUNCAO, B.SUBFUNCAO, "
                      "COALESCE(NULLIF(TRIM(D.CFPRO_ANT), ''), B.CFPRO) AS FUNCIONAL, "
                      "COALESCE(NULLIF(TRIM(D.CATEC_ANT), ''), B.CATEC) AS CATEC, "
                      "E.NOME AS ENTIDADE, D.PROCLIC, %7 AS ORD_PAG, %8 AS CONTA_BANCARIA, ")
                      .arg(l(p.sub))
                      .arg(p.ordem)
                      .arg(l(p.datas[0]), l(p.datas[1]), l(p.datas[2]), l(p.datas[3]), l(p.ordPag), l(p.conta));
    sql += QStringLiteral("%1 AS VEMP, %2 AS VLIQ, %3 AS VPAG, %4 AS VANU, %5 AS VOUTROS, %6 AS VLIQUIDO, %7 AS CHAVE ")
               .arg(l(p.valores[0]), l(p.valores[1]), l(p.valores[2]), l(p.valores[3]), l(p.valores[4]), l(p.valores[5]),
                    l(p.chave));
    // The period is inclusive at both ends, and %2 fills both comparisons, so each part takes
    // exactly two date parameters, start then end.
    sql += QStringLiteral("FROM %1 JOIN DESDIS B ON B.FICHA = D.FICHA LEFT JOIN DESFOR F ON F.CODIF = D.CODIF "
                          "LEFT JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA "
                          "WHERE %2 >= ? AND %2 <= ? AND %3 ")
               .arg(l(p.origem), l(p.dataCol), l(p.condicao));
    // Without restos only budget entries (EXTRA 'N') are taken. With it, extra-budget entries
    // whose BALCO starts with 3211 are added. Every fragment ends in a space, which the UNION ALL
    // join relies on.
    sql += par.restos ? QStringLiteral("AND ((B.EXTRA = 'N') OR ((B.EXTRA = 'S') AND (B.BALCO LIKE '3211%'))) ")
                      : QStringLiteral("AND (B.EXTRA = 'N') ");
    // The entity placeholder comes after the two dates, which is the order in which
    // consultaPlanilhaTribunal pushes the parameters.
    if (par.entidade)
        sql += QStringLiteral("AND (B.EMPRESA = ?) ");
    return sql;
}

// Line breaks are removed, not turned into spaces: "a\r\nb" becomes "ab".
QString semQuebras(QString texto)
{
    texto.remove(u'\r');
    texto.remove(u'\n');
    return texto;
}

// The classification cells are text, so a code "0201" keeps its leading zero.
db::Value textoOuNulo(const QString &s)
{
    // Empty text becomes a null cell rather than an empty string.
    return s.isEmpty() ? db::Value() : db::Value(s);
}

} // namespace

// Runs from the 1st to the day before the next month's 1st. For month 2 of a leap year that is the
// 29th.
ParametrosPlanilhaTribunal periodoPlanilhaDoMes(int mes, int ano)
{
    ParametrosPlanilhaTribunal p;
    p.inicio = QDate(ano, mes, 1);
    p.fim = p.inicio.addMonths(1).addDays(-1);
    return p;
}

// Built once. The order must match the cells of linhaPlanilhaTribunal one to one.
const std::vector<ColunaTabela> &colunasPlanilhaTribunal()
{
    using T = TipoColuna;
    static const std::vector<ColunaTabela> c = {
        {"NEMPG", "EMPENHO", T::Inteiro, false, 10},
        {"SUB", "SUB", T::Inteiro, false, 8},
        {"DATAE", "DATA EMPENHO", T::Data, false, 18},
        {"DATALIQ", "DATA LIQUIDAÇÃO", T::Data, false, 18},
        {"DATAPAG", "DATA PAGAMENTO", T::Data, false, 18},
        {"DATAANULA", "DATA ANULAÇÃO", T::Data, false, 18},
        {"TIPO", "TIPO", T::Texto, false, 5},
        {"NOME", "NOME/RAZÃO SOCIAL DO CREDOR", T::Texto, false, 52},
        {"INSMF", "CPF/CNPJ DO CREDOR", T::Texto, false, 20},
        {"ENDER", "ENDEREÇO", T::Texto, false, 26},
        {"NUMERO", "NUMERO", T::Texto, false, 9},
        {"BAIRRO", "BAIRRO", T::Texto, false, 20},
        {"CEPCI", "CIDADE", T::Texto, false, 30},
        {"UF", "UF", T::Texto, false, 3},
        {"PRODU", "HISTÓRICO", T::Texto, false, 70},
        {"CODLO", "CLAS. INSTITUCIONAL", T::Texto, false, 20},
        {"FUNCIONAL_SUB", "CLAS. FUNCIONAL", T::Texto, false, 20},
        {"FUNCIONAL", "CLAS. PROGRAMÁTICA", T::Texto, false, 20},
        {"CATEC", "NATUREZA DA DESPESA", T::Texto, false, 21},
        {"VEMP", "VALOR DO EMPENHO", T::Valor, false, 20},
        {"VLIQ", "VALOR LIQUIDAÇÃO", T::Valor, false, 20},
        {"VPAG", "VALOR BRUTO PAGO", T::Valor, false, 20},
        {"VANU", "VALOR ANULADO", T::Valor, false, 20},
        {"VIR", "IR NA FONTE", T::Valor, false, 15},
        {"VISS", "ISS NA FONTE", T::Valor, false, 15},
        {"VINSS", "INSS NA FONTE", T::Valor, false, 15},
        {"VRPPS", "RPPS NA FONTE", T::Valor, false, 15},
        {"VOUTROS", "OUTROS DESCONTOS NA FONTE", T::Valor, false, 30},
        {"VLIQUIDO", "VALOR LIQUÍDO PAGO", T::Valor, false, 20},
        {"PROCLIC", "LICITAÇÃO", T::Texto, false, 15},
        {"ORD_PAG", "Nº PAGAMENTO", T::Texto, false, 15},
        {"CONTA_BANCARIA", "CONTA BANCÁRIA", T::Texto, false, 30},
    };
    return c;
}

// Each kept part carries its own placeholders, so the parameters repeat per part. All five parts
// with an entity give 15 parameters: start, end and entity, five times. The positions sorted on
// are EMPRESA, NEMPG, SUB and ORDEM.
std::pair<QString, db::Params> consultaPlanilhaTribunal(const ParametrosPlanilhaTribunal &p)
{
    QStringList partes;
    db::Params params;
    for (const Parte &parte : kPartes) {
        if (p.somentePagamentos && parte.ordem != 3 && parte.ordem != 4)
            continue;
        partes << sqlDaParte(parte, p);
        params.emplace_back(p.inicio);
        params.emplace_back(p.fim);
        if (p.entidade)
            params.emplace_back(*p.entidade);
    }
    // 33 is CHAVE: the event's own key, so equal events keep one order.
    return {partes.join(QStringLiteral("UNION ALL ")) + QStringLiteral("ORDER BY 1, 2, 3, 4, 33"), params};
}

LinhaTabela linhaPlanilhaTribunal(const db::Row &e)
{
    const auto t = [&](const char *c) { return db::texto(e[c]); };
    const auto v = [&](const char *c) { return db::Value(e[c].decimalOr()); };
    // The four withheld-tax columns (IR, ISS, INSS, RPPS) are always written as zero, because the
    // query selects no such values.
    const db::Value zero(Decimal{});
    LinhaTabela l;
    // The classification cells use db::Value directly, so an empty code stays empty text rather
    // than null. The functional cell joins FUNCAO and SUBFUNCAO with a dot, for example "04.122".
    l.celulas = {e["NEMPG"],
                 e["SUB"],
                 e["DATAE"],
                 e["DATALIQ"],
                 e["DATAPAG"],
                 e["DATAANULA"],
                 textoOuNulo(t("TIPO")),
                 textoOuNulo(t("NOME")),
                 textoOuNulo(t("INSMF")),
                 textoOuNulo(t("ENDER")),
                 textoOuNulo(t("NUMERO")),
                 textoOuNulo(t("BAIRRO")),
                 textoOuNulo(t("CEPCI")),
                 textoOuNulo(t("UF")),
                 textoOuNulo(semQuebras(t("PRODU"))),
                 db::Value(t("CODLO")),
                 db::Value(t("FUNCAO") + QLatin1Char('.') + t("SUBFUNCAO")),
                 db::Value(t("FUNCIONAL")),
                 db::Value(t("CATEC")),
                 v("VEMP"),
                 v("VLIQ"),
                 v("VPAG"),
                 v("VANU"),
                 zero,
                 zero,
                 zero,
                 zero,
                 v("VOUTROS"),
                 v("VLIQUIDO"),
                 textoOuNulo(t("PROCLIC")),
                 textoOuNulo(t("ORD_PAG")),
                 textoOuNulo(t("CONTA_BANCARIA"))};
    return l;
}

std::optional<ResultadoPlanilhaTribunal> geraPlanilhaTribunal(db::Transaction &tx, const ParametrosPlanilhaTribunal &p,
                                                              const QString &arquivo,
                                                              const std::function<void(qint64)> &progresso)
{
    // Wraps the fixed file name in a chooser that always returns it.
    return geraPlanilhaTribunal(tx, p, [&arquivo]() -> std::optional<QString> { return arquivo; }, progresso);
}

// The query runs and the first row is fetched before the file is asked for, so an empty period
// gives nullopt with no dialog. A cancelled or empty choice gives a result with an empty arquivo
// and nothing written.
std::optional<ResultadoPlanilhaTribunal> geraPlanilhaTribunal(db::Transaction &tx, const ParametrosPlanilhaTribunal &p,
                                                              const std::function<std::optional<QString>()> &escolheArquivo,
                                                              const std::function<void(qint64)> &progresso)
{
    const auto [sql, params] = consultaPlanilhaTribunal(p);
    db::Cursor cursor = tx.cursor(sql, params);
    if (!cursor.next())
        return std::nullopt;
    ResultadoPlanilhaTribunal r;
    const std::optional<QString> arquivo = escolheArquivo();
    if (!arquivo || arquivo->isEmpty())
        return r;
    r.arquivo = *arquivo;
    PlanilhaEmFluxo planilha(*arquivo, QStringLiteral("Planilha"), colunasPlanilhaTribunal());
    std::optional<qint64> empresaAnterior;
    do {
        const db::Row &e = cursor.row();
        // A NULL entity number reads as -1, so such rows form their own block.
        const qint64 empresa = e["EMPRESA"].intOr(-1);
        // The first row always gets a header. Because the rows are sorted by EMPRESA first, each
        // entity is one contiguous block and entidades counts distinct entities.
        if (!empresaAnterior || *empresaAnterior != empresa) {
            LinhaTabela entidade;
            entidade.celulas = {db::Value(QStringLiteral("ENTIDADE: ") + db::texto(e["ENTIDADE"]))};
            entidade.destaque = true;
            planilha.linha(entidade);
            empresaAnterior = empresa;
            ++r.entidades;
        }
        planilha.linha(linhaPlanilhaTribunal(e));
        ++r.eventos;
        // Progress fires every 500 events and once more after the loop: 1234 events report 500,
        // 1000 and then 1234.
        if (progresso && r.eventos % 500 == 0)
            progresso(r.eventos);
    } while (cursor.next());
    // The sheet is confirmed only after the last row has been written.
    planilha.confirma();
    if (progresso)
        progresso(r.eventos);
    return r;
}

} // namespace tcepe::reports
