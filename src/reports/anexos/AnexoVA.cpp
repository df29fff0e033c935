// The carried-over commitment lists: one query per list over the host's procedure joined to the
// items, commitments, creditors, entities, links and functions (every value bound), with the
// earliest liquidation of each listed commitment, then the row rules, the order and the subtotals
// in memory.
#include "AnexoVA.h"

#include "reports/engine/Formato.h"

#include <QHash>

#include <algorithm>
#include <memory>

namespace tcepe::reports {

namespace {

// Field key under which registro stores "10 - Saúde"-style names; the function group's header and
// footer read it back through the layout context.
const QString kNomeFuncao = QStringLiteral("NOME_FUNCAO");

// The joins shared by the three lists; the classification is the one kept from the year of issue
// when there is one. The subfunction register is a left join: V-A needs it for functions other
// than health only, VI not at all.
const QString kJuncoes = QStringLiteral(
    "JOIN DESDIS I ON I.FICHA = A.FICHA "
    "JOIN DESPES P ON P.PKEMP = A.PKEMP "
    "JOIN DESFOR R ON R.CODIF = A.CODIF "
    "JOIN TABEMPRESA E ON E.EMPRESA = I.EMPRESA "
    "JOIN VINCODIGO V ON V.VINGRUPO = I.VINGRUPO AND V.VINCODIGO = I.VINCODIGO "
    "JOIN TABFUNCAO F ON F.FUNCAO = SUBSTRING(COALESCE(P.CFPRO_ANT, I.CFPRO) FROM 1 FOR 2) "
    "LEFT JOIN TABSUBFUNCAO S ON S.SUBFUNCAO = SUBSTRING(COALESCE(P.CFPRO_ANT, I.CFPRO) FROM 4 FOR 3) ");

// Shared select list of the list queries; the procedure's own amount columns follow it in each
// query. FUNCIONAL uses the same COALESCE as the function and subfunction joins, so the printed
// classification and the grouping agree.
const QString kColunas = QStringLiteral(
    "A.PKEMP, P.NEMPG, P.DATAE, COALESCE(P.CFPRO_ANT, I.CFPRO) AS FUNCIONAL, I.TIPO AS TIPO_ITEM, I.RPROC, "
    "E.NOME AS ENTIDADE, E.TIPO AS TIPO_ENTIDADE, V.TIPO AS TIPO_VINCULO, V.VINCODIGO_TCE, F.FUNCAO, "
    "F.NOME AS NOME_FUNCAO, S.SUBFUNCAO AS SUBFUNCAO_CADASTRADA, R.NOME AS CREDOR, "
    // Looked up for the listed commitments only: grouping the whole view fetched every
    // commitment of the year (about 95.000 at scale 50) to print a few thousand.
    "(SELECT MIN(L.DATAE) FROM VIEWLIQ L WHERE L.PKEMP = A.PKEMP) AS LIQUIDACAO");

// Keeps a null column apart from an empty one. A null link type is then not "vinculado", and a
// null funding code becomes "99" in nomeFonteTce.
std::optional<QString> textoOpcional(const db::Value &v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toString().trimmed();
}

// The amount columns of each list, as printed.
struct ColunaValor {
    // Latin-1 key under which registro stores the amount and the layout finds its column.
    const char *chave;
    // Printed heading; converted with fromUtf8 because the literals carry accented letters.
    const char *titulo;
};
// VI prints paid and cancelled amounts, each split into processed and non-processed, so four
// columns. V-A and V-B print two, which leaves the third stored value (VADEM) without a column.
std::vector<ColunaValor> colunasValor(AnexoRestos a)
{
    if (a == AnexoRestos::VI)
        return {{"PAGOPROCESSADO", "Processado"},
                {"PAGONAOPROCESSADO", "Não Processado"},
                {"ANULAPROCESSADO", "Processado"},
                {"ANULANAOPROCESSADO", "Não Processado"}};
    return {{"PROCESSADO", "Processado"}, {"NPROCESSADO", "Não Processado"}};
}

// Resizes acc to n first, so an empty vector that map::operator[] just created becomes n zeros.
// Only the first n amounts are added: for V-A with values {10, 5, 15} and n = 2, the subtotal
// gains 10 and 5, and VADEM is never totalled.
void soma(std::vector<Decimal> &acc, const std::vector<Decimal> &v, size_t n)
{
    acc.resize(n);
    for (size_t i = 0; i < n && i < v.size(); ++i)
        acc[i] += v[i];
}

} // namespace

// Unknown codes yield an empty QString through QHash::value's default. A missing code is looked up
// as "99", giving "Outras Fontes".
QString nomeFonteTce(const std::optional<QString> &codigo)
{
    static const QHash<QString, QString> nomes = {
        {QStringLiteral("05"), QStringLiteral("Recursos do FUNDEB - Magistério")},
        {QStringLiteral("06"), QStringLiteral("Recursos do FUNDEB - Outras Despesas")},
        {QStringLiteral("09"), QStringLiteral("Recursos Transferidos pelo SUS")},
        {QStringLiteral("12"), QStringLiteral("Recursos de Contribuições para o RPPS (Patronal, servidores e comp. financeira)")},
        {QStringLiteral("13"), QStringLiteral("Recursos Ordinários – (Não vinculados)")},
        {QStringLiteral("16"), QStringLiteral("Recursos Transferidos pelo FNAS")},
        {QStringLiteral("17"), QStringLiteral("Impostos e Transferências Educação - MDE")},
        {QStringLiteral("18"), QStringLiteral("Impostos e Transferências Saúde")},
        {QStringLiteral("19"), QStringLiteral("Transferências da CIDE")},
        {QStringLiteral("20"), QStringLiteral("Alienação de Bens")},
        {QStringLiteral("21"), QStringLiteral("Recursos do Salário-Educação")},
        {QStringLiteral("22"), QStringLiteral("Recursos do Programa Dinheiro Direto na Escola – PDDE")},
        {QStringLiteral("23"), QStringLiteral("Recursos do Programa Nacional de Alimentação Escolar – PNAE")},
        {QStringLiteral("24"), QStringLiteral("Recursos do Programa Nacional de Apoio ao Transporte Escolar – PNATE")},
        {QStringLiteral("25"), QStringLiteral("Outras Transferências do FNDE")},
        {QStringLiteral("26"), QStringLiteral("Transferências de Convênios – Educação")},
        {QStringLiteral("27"), QStringLiteral("Transferências de Convênios – Saúde")},
        {QStringLiteral("28"), QStringLiteral("Transferências de Outros Convênios")},
        {QStringLiteral("29"), QStringLiteral("Recursos de Serviços de Saúde")},
        {QStringLiteral("30"), QStringLiteral("Operações de Crédito – Educação")},
        {QStringLiteral("31"), QStringLiteral("Operações de Crédito – Saúde")},
        {QStringLiteral("32"), QStringLiteral("Outras Operações de Crédito")},
        {QStringLiteral("99"), QStringLiteral("Outras Fontes")},
    };
    return nomes.value(codigo ? *codigo : QStringLiteral("99"));
}

// A link is "vinculado" only when its TIPO is present and not "R". Health (ordem 1) gets the
// entity's name in the heading, e.g. entity "FMS" with link "R" gives {1, "FMS - Recursos
// próprios"}. For the other functions, items FO and FM with a vinculado link give 2 and 3,
// unlinked gives 1, and anything else gives 4.
std::pair<int, QString> tipoDeRecurso(int ordem, const QString &tipoItem, const std::optional<QString> &tipoVinculo,
                                      const QString &entidade)
{
    const bool vinculado = tipoVinculo && *tipoVinculo != QLatin1String("R");
    if (ordem == 1)
        return vinculado ? std::pair{2, entidade + QStringLiteral(" - Recursos vinculados (SUS, Convênios, etc.)")}
                         : std::pair{1, entidade + QStringLiteral(" - Recursos próprios")};
    if (tipoItem == QLatin1String("FO") && vinculado)
        return {2, QStringLiteral("Fundeb 40%")};
    if (tipoItem == QLatin1String("FM") && vinculado)
        return {3, QStringLiteral("Fundeb 60%")};
    if (!vinculado)
        return {1, QStringLiteral("Recursos Próprios")};
    return {4, QStringLiteral("Outros Recursos Vinculados (Sário, Educação, PNATE, etc.)")};
}

// Runs one query, then keeps every rule in memory. It filters rows by subfunction, merges rows per
// PKEMP, drops VI commitments with nothing moved, sorts, and finally builds the total and the two
// subtotal maps. The renderers rely on those maps holding one entry per (function) and per
// (function, entity, resource) of the lines.
RestosAPagar calculaRestos(db::Transaction &tx, AnexoRestos anexo, const QDate &dataFim)
{
    RestosAPagar r;
    r.anexo = anexo;
    r.dataFim = dataFim;
    // The number of printed amounts: 4 for VI, 2 otherwise. The total and every subtotal are sized
    // by it.
    const size_t nValores = colunasValor(anexo).size();

    QString sql;
    // dataFim is the procedure's only parameter; V-B appends one more for the entity filter.
    db::Params params{dataFim};
    if (anexo == AnexoRestos::VI) {
        // VI reads the procedure that also reports cancellations, restricted to items whose BALCO
        // starts with 3211. The %2 joins end with a space, so the WHERE clause follows them
        // directly.
        sql = QStringLiteral("SELECT %1, A.VAPAG, A.VAPAGANULA, A.VADEMANULA FROM CALCULA_SITUACAO_COM_ANULACAO(?) A %2"
                             "WHERE I.BALCO LIKE '3211%'")
                  .arg(kColunas, kJuncoes);
    } else {
        // V-A and V-B read CALCULA_APAGAR and keep only items with EXTRA = 'N'.
        sql = QStringLiteral("SELECT %1, A.PROCESSADO, A.NPROCESSADO, A.VADEM FROM CALCULA_APAGAR(?) A %2"
                             "WHERE I.EXTRA = 'N'")
                  .arg(kColunas, kJuncoes);
        if (anexo == AnexoRestos::VB) {
            // V-B narrows the list to entities of TIPO "8".
            sql += QStringLiteral(" AND E.TIPO = ?");
            params.push_back(QStringLiteral("8"));
        }
    }
    const db::Rows linhas = tx.query(sql, params);

    // One row per commitment, its amounts summed (the procedures may give several).
    std::map<qint64, EmpenhoRestos> porEmpenho;
    for (const db::Row &l : linhas) {
        const QString funcao = l["FUNCAO"].toString().trimmed();
        // Health "10" → 1, education "12" → 2, any other function → 3. This value leads the sort
        // key and picks the rule in tipoDeRecurso.
        const int ordem = funcao == QLatin1String("10") ? 1 : (funcao == QLatin1String("12") ? 2 : 3);
        const bool subfuncaoCadastrada = !l["SUBFUNCAO_CADASTRADA"].isNull();
        // V-A keeps health rows even when the subfunction is not registered, but needs a
        // registered one for every other function. V-B always needs it. VI never filters here.
        if ((anexo == AnexoRestos::VA && ordem != 1 && !subfuncaoCadastrada) || (anexo == AnexoRestos::VB && !subfuncaoCadastrada))
            continue;
        const qint64 pkemp = l["PKEMP"].intOr();
        // The first row of a commitment fills its descriptive fields; later rows with the same
        // PKEMP only add their amounts.
        auto [it, novo] = porEmpenho.try_emplace(pkemp);
        EmpenhoRestos &e = it->second;
        if (novo) {
            e.ordem = ordem;
            // Entities of TIPO "4" sort ahead of the others within a function.
            e.ordemFundo = l["TIPO_ENTIDADE"].toString().trimmed() == QLatin1String("4") ? 1 : 2;
            e.funcao = funcao;
            e.nomeFuncao = funcao + QStringLiteral(" - ") + l["NOME_FUNCAO"].toString().trimmed();
            e.entidade = l["ENTIDADE"].toString().trimmed();
            std::tie(e.ordemRecurso, e.tipoRecurso) =
                tipoDeRecurso(ordem, l["TIPO_ITEM"].toString().trimmed(), textoOpcional(l["TIPO_VINCULO"]), e.entidade);
            e.nomeFonte = nomeFonteTce(textoOpcional(l["VINCODIGO_TCE"]));
            e.pkemp = pkemp;
            e.nempg = l["NEMPG"].toInt();
            e.emissao = l["DATAE"].toDate();
            e.liquidacao = l["LIQUIDACAO"].toDate();
            e.funcional = l["FUNCIONAL"].toString().trimmed();
            e.credor = l["CREDOR"].toString().trimmed();
            // VI holds four sums. The others hold three, the third being VADEM.
            e.valores.assign(anexo == AnexoRestos::VI ? 4 : 3, Decimal{});
        }
        if (anexo == AnexoRestos::VI) {
            // RPROC "S" counts as processed, and null or "N" as non-processed. A row with any
            // other RPROC adds nothing.
            const bool processado = l["RPROC"].toString().trimmed() == QLatin1String("S");
            const bool naoProcessado = l["RPROC"].isNull() || l["RPROC"].toString().trimmed() == QLatin1String("N");
            // The amount paid adds VAPAGANULA to VAPAG. Both fall into the same processed or
            // non-processed column.
            const Decimal pago = l["VAPAG"].decimalOr() + l["VAPAGANULA"].decimalOr();
            const Decimal anulado = l["VADEMANULA"].decimalOr();
            if (processado) {
                e.valores[0] += pago;
                e.valores[2] += anulado;
            } else if (naoProcessado) {
                e.valores[1] += pago;
                e.valores[3] += anulado;
            }
        } else {
            e.valores[0] += l["PROCESSADO"].decimalOr();
            e.valores[1] += l["NPROCESSADO"].decimalOr();
            e.valores[2] += l["VADEM"].decimalOr();
        }
    }

    // Moving out of the map is fine because porEmpenho is not read again. Its PKEMP order is
    // replaced by the sort below.
    for (auto &[pkemp, e] : porEmpenho) {
        if (anexo == AnexoRestos::VI) {
            if (std::all_of(e.valores.begin(), e.valores.end(), [](const Decimal &d) { return d.isZero(); }))
                continue; // neither paid nor cancelled up to the month's end
            // The two cancelled sums change sign for printing; a summed 150 becomes -150, and the
            // totals below add the signed values.
            e.valores[2] = -e.valores[2];
            e.valores[3] = -e.valores[3];
        }
        r.linhas.push_back(std::move(e));
    }
    // V-B is one flat list, so its group fields are constants and only emission date, number and
    // PKEMP order it. For V-A and VI the key follows the nesting function, fund, entity, resource
    // and source. A missing date or number enters the key as a null QDate or 0, and PKEMP breaks
    // every remaining tie.
    const auto chave = [anexo](const EmpenhoRestos &e) {
        if (anexo == AnexoRestos::VB)
            return std::tuple(0, QString(), 0, QString(), 0, QString(), QString(), e.emissao.value_or(QDate()), e.nempg.value_or(0), e.pkemp);
        return std::tuple(e.ordem, e.funcao, e.ordemFundo, e.entidade, e.ordemRecurso, e.tipoRecurso, e.nomeFonte,
                          e.emissao.value_or(QDate()), e.nempg.value_or(0), e.pkemp);
    };
    std::sort(r.linhas.begin(), r.linhas.end(), [&](const EmpenhoRestos &a, const EmpenhoRestos &b) { return chave(a) < chave(b); });

    // The total starts at nValores zeros, so an empty list still yields a total line of zeros.
    r.total.assign(nValores, Decimal{});
    for (const EmpenhoRestos &e : r.linhas) {
        soma(r.total, e.valores, nValores);
        // operator[] creates each subtotal entry on its first commitment, so every key later read
        // with at() in tabelaRestos exists.
        soma(r.porFuncao[e.funcao], e.valores, nValores);
        soma(r.porRecurso[{e.funcao, e.entidade, e.tipoRecurso}], e.valores, nValores);
    }
    return r;
}

// Any value other than VB and VI leaves the switch and gets the V-A name.
QString janelaRestos(AnexoRestos a)
{
    switch (a) {
    case AnexoRestos::VB:
        return QStringLiteral("TFrmAnexo_TC5B");
    case AnexoRestos::VI:
        return QStringLiteral("TFrmAnexo_TC6");
    case AnexoRestos::VA:
        break;
    }
    return QStringLiteral("TFrmAnexo_TC5A");
}

QString nomeRelatorioRestos(AnexoRestos a)
{
    switch (a) {
    case AnexoRestos::VB:
        return QStringLiteral("anexo-v-b");
    case AnexoRestos::VI:
        return QStringLiteral("anexo-tc6");
    case AnexoRestos::VA:
        break;
    }
    return QStringLiteral("anexo-v-a");
}

namespace {

// One heading line for V-A and two for V-B and VI; molduraRestos joins them with '\n'.
QStringList titulosRestos(AnexoRestos a)
{
    switch (a) {
    case AnexoRestos::VB:
        return {QStringLiteral("RELAÇÃO CONSOLIDADA DE RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS"),
                QStringLiteral("DO REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL, INSCRITOS NO EXERCÍCIO")};
    case AnexoRestos::VI:
        return {QStringLiteral("RELAÇÃO CONSOLIDADA DE RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS, INSCRITOS EM EXERCÍCIO ANTERIORES"),
                QStringLiteral("CUJO PAGAMENTO OU CANCELAMENTO TENHA OCORRIDO NO EXERCÍCIO")};
    case AnexoRestos::VA:
        break;
    }
    return {QStringLiteral("RELAÇÃO CONSOLIDADA DE RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS, INSCRITOS NO EXERCÍCIO")};
}

QStringList linhasDoTotal(AnexoRestos a)
{
    switch (a) {
    case AnexoRestos::VB:
        return {QStringLiteral("TOTAL DOS RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS DO RPPS")};
    case AnexoRestos::VI:
        return {QStringLiteral("TOTAL DOS RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS DE EXERCÍCIOS ANTERIORES"),
                QStringLiteral("PAGOS OU CANCELADOS NO EXERCÍCIO")};
    case AnexoRestos::VA:
        break;
    }
    return {QStringLiteral("TOTAL DOS RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS")};
}

QString rotuloAnexo(AnexoRestos a)
{
    switch (a) {
    case AnexoRestos::VB:
        return QStringLiteral("ANEXO TC - V-B");
    case AnexoRestos::VI:
        return QStringLiteral("ANEXO TC - VI");
    case AnexoRestos::VA:
        break;
    }
    return QStringLiteral("ANEXO TC - V-A");
}

// The printed columns: key, heading lines, width (mm), type.
struct ColunaRestos {
    QString chave;
    QStringList titulo;
    double largura;
    TipoColuna tipo;
};

// Widths in mm fill the printable width exactly. V-A: 60+14+17+21+40+75 = 227, plus 2 × 25 = 277
// for A4 landscape with 10 mm side margins. VI: 193 + 4 × 21 = 277. V-B: 150 + 2 × 20 = 190 for
// portrait.
std::vector<ColunaRestos> colunasRestos(AnexoRestos a)
{
    const QStringList classificacao{QStringLiteral("Classificação"), QStringLiteral("funcional"), QStringLiteral("programática")};
    std::vector<ColunaRestos> c;
    if (a == AnexoRestos::VB) {
        c = {{QStringLiteral("NEMPG"), {QStringLiteral("NEOP")}, 16, TipoColuna::Inteiro},
             {QStringLiteral("DATAE"), {QStringLiteral("Data emissão")}, 18, TipoColuna::Data},
             {QStringLiteral("DATALIQ"), {QStringLiteral("Data liquidação")}, 21, TipoColuna::Data},
             {QStringLiteral("FUNCIONAL"), classificacao, 36, TipoColuna::Texto},
             {QStringLiteral("CREDOR"), {QStringLiteral("Credor")}, 59, TipoColuna::Texto}};
    } else {
        const bool vi = a == AnexoRestos::VI;
        c = {{QStringLiteral("NOME_FONTE_TCE"), {QStringLiteral("FUNÇÃO")}, vi ? 50.0 : 60.0, TipoColuna::Texto},
             {QStringLiteral("NEMPG"), {QStringLiteral("NEOP")}, 14, TipoColuna::Inteiro},
             {QStringLiteral("DATAE"), {QStringLiteral("Data emissão")}, 17, TipoColuna::Data},
             {QStringLiteral("DATALIQ"), {QStringLiteral("Data liquidação")}, 21, TipoColuna::Data},
             {QStringLiteral("FUNCIONAL"), classificacao, vi ? 34.0 : 40.0, TipoColuna::Texto},
             {QStringLiteral("CREDOR"), {QStringLiteral("Credor")}, vi ? 57.0 : 75.0, TipoColuna::Texto}};
    }
    // Width of each amount column: 20 mm for V-B, 21 for VI, 25 for V-A.
    const double largura = a == AnexoRestos::VB ? 20 : (a == AnexoRestos::VI ? 21 : 25);
    for (const ColunaValor &v : colunasValor(a))
        c.push_back({QString::fromLatin1(v.chave), {QString::fromUtf8(v.titulo)}, largura, TipoColuna::Valor});
    return c;
}

// A group's subtotal; none while a band is measured without its rows.
template <class M>
std::vector<Decimal> subtotalDe(const M &mapa, const typename M::key_type &chave)
{
    const auto it = mapa.find(chave);
    return it == mapa.end() ? std::vector<Decimal>{} : it->second;
}

// Keys FUNCAO, NOME and TIPO_RECUR feed the group keys and the subtotal lookups in
// relatorioRestos. Absent optionals become null values, and the amounts are stored under the
// colunasValor keys, so VADEM is never stored.
Record registro(const EmpenhoRestos &e, AnexoRestos a)
{
    Record r;
    r.set(QStringLiteral("FUNCAO"), e.funcao);
    r.set(kNomeFuncao, e.nomeFuncao);
    r.set(QStringLiteral("NOME"), e.entidade);
    r.set(QStringLiteral("TIPO_RECUR"), e.tipoRecurso);
    r.set(QStringLiteral("NOME_FONTE_TCE"), e.nomeFonte);
    r.set(QStringLiteral("NEMPG"), e.nempg ? db::Value(*e.nempg) : db::Value());
    r.set(QStringLiteral("DATAE"), e.emissao ? db::Value(*e.emissao) : db::Value());
    r.set(QStringLiteral("DATALIQ"), e.liquidacao ? db::Value(*e.liquidacao) : db::Value());
    r.set(QStringLiteral("FUNCIONAL"), e.funcional);
    r.set(QStringLiteral("CREDOR"), e.credor);
    const auto cols = colunasValor(a);
    for (size_t i = 0; i < cols.size(); ++i)
        r.set(QString::fromLatin1(cols[i].chave), e.valores[i]);
    return r;
}

} // namespace

// The title lines go in as one '\n'-joined string; relatorioRestos splits them again to print them
// across the page.
Moldura molduraRestos(AnexoRestos a, const DadosCliente &cliente, const Periodo &periodo, const QImage &brasao)
{
    return {cliente.nome, titulosRestos(a).join(QLatin1Char('\n')), rotuloAnexo(a), periodo.linha(FormaPeriodo::Mes), brasao};
}

// Builds the same content as a flat table: heading rows before each new function, entity and
// resource, then a subtotal after each resource and each function. V-B gets only the commitment
// rows. The grand total goes into totais, followed by the footer lines.
Tabela tabelaRestos(const RestosAPagar &r, const Moldura &moldura, const FechoRestos &fecho)
{
    Tabela t;
    // Drops the first ten characters ("ANEXO TC -") of the label and prefixes "Anexo ".
    t.nome = rotuloAnexo(r.anexo).mid(10).prepend(QStringLiteral("Anexo "));
    t.cabecalho = cabecalhoComoLinhas(moldura);
    const std::vector<ColunaRestos> cols = colunasRestos(r.anexo);
    for (const ColunaRestos &c : cols)
        t.colunas.push_back({c.chave, c.titulo.join(QLatin1Char(' ')), c.tipo, c.tipo == TipoColuna::Valor});
    const size_t nValores = r.total.size();
    // Amount columns come last, so for V-A (8 columns, 2 amounts) they start at index 6. For V-B
    // (7 columns) they start at 5.
    const size_t primeiroValor = cols.size() - nValores;

    // Highlighted row with the text in the first cell and every other cell null.
    const auto titulo = [&](const QString &texto) {
        LinhaTabela l;
        l.celulas.assign(cols.size(), db::Value());
        l.celulas[0] = texto;
        l.destaque = true;
        t.linhas.push_back(std::move(l));
    };
    // Reads nValores entries from v. Every vector passed in was sized by soma or assign to
    // nValores.
    const auto subtotal = [&](const QString &texto, const std::vector<Decimal> &v) {
        LinhaTabela l;
        l.celulas.assign(cols.size(), db::Value());
        l.celulas[0] = texto;
        for (size_t i = 0; i < nValores; ++i)
            l.celulas[primeiroValor + i] = v[i];
        l.destaque = true;
        return l;
    };

    const bool grupos = r.anexo != AnexoRestos::VB;
    for (size_t i = 0; i < r.linhas.size(); ++i) {
        const EmpenhoRestos &e = r.linhas[i];
        const EmpenhoRestos *antes = i > 0 ? &r.linhas[i - 1] : nullptr;
        const EmpenhoRestos *depois = i + 1 < r.linhas.size() ? &r.linhas[i + 1] : nullptr;
        // A new function forces a new entity, and a new entity a new resource, so the headings
        // appear top-down.
        const bool novaFuncao = !antes || antes->funcao != e.funcao;
        const bool novaEntidade = novaFuncao || antes->entidade != e.entidade;
        const bool novoRecurso = novaEntidade || antes->tipoRecurso != e.tipoRecurso;
        if (grupos) {
            if (novaFuncao)
                titulo(e.nomeFuncao);
            if (novaEntidade)
                titulo(e.entidade);
            if (novoRecurso)
                titulo(e.tipoRecurso);
        }
        const Record rec = registro(e, r.anexo);
        LinhaTabela l;
        for (const ColunaRestos &c : cols)
            l.celulas.push_back(rec[c.chave]);
        // The row is tagged with its function in V-A and VI; V-B rows get an empty tag.
        l.grupo = grupos ? e.funcao : QString();
        t.linhas.push_back(std::move(l));
        if (!grupos)
            continue;
        const bool fimFuncao = !depois || depois->funcao != e.funcao;
        // The resource subtotal closes before the function subtotal when both end on the same
        // commitment.
        const bool fimRecurso = fimFuncao || depois->entidade != e.entidade || depois->tipoRecurso != e.tipoRecurso;
        if (fimRecurso)
            t.linhas.push_back(subtotal(QStringLiteral("Subtotal do ") + e.tipoRecurso, r.porRecurso.at({e.funcao, e.entidade, e.tipoRecurso})));
        if (fimFuncao)
            t.linhas.push_back(subtotal(QStringLiteral("Subtotal da Função ") + e.nomeFuncao, r.porFuncao.at(e.funcao)));
    }
    t.totais.push_back(subtotal(linhasDoTotal(r.anexo).join(QLatin1Char(' ')), r.total));
    t.rodape << fecho.cidade + QStringLiteral(", ") + dataPorExtenso(fecho.data);
    const auto &a = fecho.cliente.assinaturas;
    // Only the first and third signatures of the client are printed, each when present.
    for (size_t i : {size_t(0), size_t(2)})
        if (i < a.size())
            t.rodape << QStringLiteral("%1 - %2").arg(a[i].name, a[i].title);
    return t;
}

Report relatorioRestos(const RestosAPagar &restos, const Moldura &moldura, const FechoRestos &fecho)
{
    // The layout's callbacks run while the pages are laid out, after this call: they keep a copy.
    const auto copia = std::make_shared<const RestosAPagar>(restos);
    // Every callback below captures copia, not r or restos, so it stays valid after this function
    // returns.
    const RestosAPagar &r = *copia;
    const bool grupos = r.anexo != AnexoRestos::VB;
    Report rep;
    rep.name = rotuloAnexo(r.anexo);
    rep.page.paper = Paper::A4;
    // V-A and VI print landscape; the widths in colunasRestos are sized for it.
    rep.page.orientation = grupos ? Orientation::Landscape : Orientation::Portrait;
    rep.page.margins = {10, 8, 10, 8};

    // The court's heading with the title across the page (it is longer than the heading's box).
    Moldura semTitulo = moldura;
    semTitulo.titulo.clear();
    // The court's heading is built without its title; the lines below then span the full width.
    rep.pageHeader = cabecalhoTribunal(semTitulo);
    const QStringList titulos = moldura.titulo.split(QLatin1Char('\n'));
    // Title lines start 23 mm down and step 4.5 mm. Two lines end at y = 32, so the header is 33
    // mm tall.
    double y = 23;
    for (const QString &linha : titulos) {
        rep.pageHeader.elements.push_back(Element::label({0, y, kFullWidth, 0}, linha, Font{9, true}, Align::Center));
        y += 4.5;
    }
    rep.pageHeader.height = y + 1;

    const std::vector<ColunaRestos> cols = colunasRestos(r.anexo);
    const size_t nValores = r.total.size();
    const size_t primeiroValor = cols.size() - nValores;
    Section s;
    s.font = Font{7};
    s.headingFont = Font{7, true};
    std::vector<double> xs;
    double x = 0;
    for (const ColunaRestos &c : cols) {
        // Amount columns use the money column; whole numbers are text aligned right, other text
        // aligned left.
        Column col = c.tipo == TipoColuna::Valor ? Column::money(c.chave, c.titulo, c.largura, true, false)
                                                 : Column::text(c.chave, c.titulo, c.largura,
                                                                c.tipo == TipoColuna::Inteiro ? Align::Right : Align::Left);
        if (c.tipo == TipoColuna::Data)
            col.format = Formato::data();
        if (c.tipo == TipoColuna::Inteiro)
            col.format = Formato::inteiro();
        // Only the creditor and the funding-source name may wrap onto more lines.
        col.wrap = c.chave == QLatin1String("CREDOR") || c.chave == QLatin1String("NOME_FONTE_TCE");
        // xs[i] is the running left edge of column i, used to place the subtotal amounts under
        // their columns.
        xs.push_back(x);
        x += c.largura;
        s.columns.push_back(std::move(col));
    }
    const QString primeiro = cols[primeiroValor].chave;
    // VI spans one caption over the two paid columns and another over the two cancelled ones. V-A
    // and V-B span "VALORES" over all their amounts.
    if (r.anexo == AnexoRestos::VI) {
        s.captions = {{QStringLiteral("Valor pago R$"), cols[primeiroValor].chave, cols[primeiroValor + 1].chave, 0, true},
                      {QStringLiteral("Valor cancelado R$"), cols[primeiroValor + 2].chave, cols[primeiroValor + 3].chave, 0, true}};
    } else {
        s.captions = {{QStringLiteral("VALORES"), primeiro, cols.back().chave, 0, true}};
    }
    for (const EmpenhoRestos &e : r.linhas)
        s.rows.push_back(registro(e, r.anexo));

    // Amounts of a subtotal under their columns, taken from the computed list.
    const Font negrito{7, true};
    // Each amount is a computed element, 0.5 mm narrower than its column and right-aligned. The
    // lambda keeps de and the index by value because it is evaluated at layout time. A vector
    // shorter than the index prints an empty text.
    const auto valoresEm = [&](double yy, std::function<std::vector<Decimal>(const Context &)> de) {
        std::vector<Element> el;
        for (size_t i = 0; i < nValores; ++i) {
            const size_t c = primeiroValor + i;
            el.push_back(Element::computed({xs[c], yy, cols[c].largura - 0.5, 0},
                                           [de, i](const Context &ctx) {
                                               const std::vector<Decimal> v = de(ctx);
                                               return i < v.size() ? formataValor(v[i]) : QString();
                                           },
                                           negrito, Align::Right));
        }
        return el;
    };

    if (grupos) {
        // Section headings are off; the function group repeats them on each page instead.
        s.headings = false;
        Group funcao;
        funcao.field = QStringLiteral("FUNCAO");
        // Each function starts a new page, as the header states.
        funcao.newPage = true;
        funcao.headings = true;
        funcao.repeatHeader = true;
        funcao.header.elements = {Element::field({0, 0.5, kFullWidth, 0}, kNomeFuncao, {}, Font{8, true})};
        funcao.footer.elements = {Element::hline(0),
                                  Element::computed({0, 0.6, xs[primeiroValor] - 1, 0},
                                                    [](const Context &c) {
                                                        return QStringLiteral("Subtotal da Função ") + c.value(kNomeFuncao).toString();
                                                    },
                                                    negrito)};
        // The function subtotal is looked up by the FUNCAO of the current context.
        for (Element &e : valoresEm(0.6, [copia](const Context &c) { return subtotalDe(copia->porFuncao, c.value(QStringLiteral("FUNCAO")).toString()); }))
            funcao.footer.elements.push_back(std::move(e));
        funcao.footer.height = 6;

        Group entidade;
        // The key includes FUNCAO, so an entity under two functions forms two separate groups.
        entidade.key = [](const Record &rec) { return rec[QStringLiteral("FUNCAO")].toString() + QLatin1Char('|') + rec[QStringLiteral("NOME")].toString(); };
        entidade.header.elements = {Element::field({2, 0.5, kFullWidth, 0}, QStringLiteral("NOME"), {}, negrito)};

        Group recurso;
        // Keyed the same way as porRecurso, so the footer finds its subtotal by the same three
        // values.
        recurso.key = [](const Record &rec) {
            return rec[QStringLiteral("FUNCAO")].toString() + QLatin1Char('|') + rec[QStringLiteral("NOME")].toString() +
                   QLatin1Char('|') + rec[QStringLiteral("TIPO_RECUR")].toString();
        };
        // A resource group is kept together on one page where the layout can.
        recurso.keepTogether = true;
        recurso.header.elements = {Element::field({4, 0.5, kFullWidth, 0}, QStringLiteral("TIPO_RECUR"), {}, negrito)};
        recurso.footer.elements = {Element::computed({4, 0.6, xs[primeiroValor] - 5, 0},
                                                     [](const Context &c) {
                                                         return QStringLiteral("Subtotal do ") + c.value(QStringLiteral("TIPO_RECUR")).toString();
                                                     },
                                                     negrito)};
        for (Element &e : valoresEm(0.6, [copia](const Context &c) {
                 return subtotalDe(copia->porRecurso, {c.value(QStringLiteral("FUNCAO")).toString(), c.value(QStringLiteral("NOME")).toString(),
                                         c.value(QStringLiteral("TIPO_RECUR")).toString()});
             }))
            recurso.footer.elements.push_back(std::move(e));
        // Nesting order: function outside, then entity, then resource. The headers are indented 0,
        // 2 and 4 mm.
        s.groups = {std::move(funcao), std::move(entidade), std::move(recurso)};
    }
    rep.sections.push_back(std::move(s));

    // Closing block: the grand totals, the city and the date, two signatures.
    double yy = 1;
    // Layout of the closing block. One total line leaves yy = 1 + 4 + 6 = 11, so the signatures
    // are placed at 25 mm. VI's two lines give yy = 15 and signatures at 29 mm.
    rep.summary.elements.push_back(Element::hline(0));
    const QStringList total = linhasDoTotal(r.anexo);
    for (int i = 0; i < total.size(); ++i)
        rep.summary.elements.push_back(Element::label({0, yy + 4.0 * i, xs[primeiroValor] - 1, 0}, total[i], negrito));
    // The grand total amounts share the first label line's height.
    for (Element &e : valoresEm(yy, [copia](const Context &) { return copia->total; }))
        rep.summary.elements.push_back(std::move(e));
    yy += 4.0 * total.size() + 6;
    rep.summary.elements.push_back(
        Element::label({0, yy, kFullWidth, 0}, fecho.cidade + QStringLiteral(", ") + dataPorExtenso(fecho.data), Font{8}));
    std::vector<Signature> assinaturas;
    // Only the first and third signatures, as in tabelaRestos. No block is added when the client
    // has neither.
    for (size_t i : {size_t(0), size_t(2)})
        if (i < fecho.cliente.assinaturas.size())
            assinaturas.push_back(fecho.cliente.assinaturas[i]);
    if (!assinaturas.empty())
        rep.summary.elements.push_back(Element::signatureBlock(yy + 14, assinaturas, Font{7}));
    return rep;
}

} // namespace tcepe::reports
