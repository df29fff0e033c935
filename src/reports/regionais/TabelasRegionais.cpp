// Tables I and II and the monthly list: one query for the rows and, where a row needs more, one
// grouped query for all of them, joined in memory. Current expenditure is the commitment's nature
// (its own, its former one, else its item's) beginning with "3", as CALCULA_SITUACAO's ELEMENTO.
#include "TabelasRegionais.h"

#include <QHash>
#include <QStringList>

#include <map>

namespace tcepe::reports {

namespace {

// Current expenditure test. It uses the commitment's own nature, else its former one, else its
// item's, and each query below checks whether the result starts with "3".
const QString kNatureza = QStringLiteral("COALESCE(D.CATEC, D.CATEC_ANT, I.CATEC)");

// Builds the WHERE clause that the detail query and the events query of the monthly list share.
// Restos are extra-budget items whose BALCO starts with "3211", and Extra covers all other
// extra-budget items.
const char *condicaoDoTipo(TipoEmpenhos t)
{
    switch (t) {
    case TipoEmpenhos::Orcamentarios: return "I.EXTRA = 'N'";
    case TipoEmpenhos::Extra: return "I.EXTRA = 'S' AND I.BALCO NOT LIKE '3211%'";
    case TipoEmpenhos::Restos: return "I.EXTRA = 'S' AND I.BALCO LIKE '3211%'";
    }
    // Reached only for a value outside the enum, which falls back to the budget condition.
    return "I.EXTRA = 'N'";
}

// Hides the date of a grouped event whose amount is zero. For example, a row with V = 0, L = 150
// and P = 0 shows only its liquidation date.
std::optional<QDate> seNaoZero(const Decimal &v, const std::optional<QDate> &d)
{
    return v.isZero() ? std::nullopt : d;
}

db::Value dataOuNulo(const std::optional<QDate> &d)
{
    return d ? db::Value(*d) : db::Value();
}

} // namespace

QString enderecoCompleto(const QString &ender, const QString &compl_, const QString &cidade, const QString &uf,
                         const QString &cep)
{
    // Each non-blank part is trimmed and appended with its separator. For example, ("Rua A", "",
    // "Cidade", "UF", "50000-000") gives "Rua A - Cidade/UF - 50000-000". A blank city with a UF
    // gives "Rua A/UF".
    QString r = ender.trimmed();
    if (!compl_.trimmed().isEmpty())
        r += QStringLiteral(" - ") + compl_.trimmed();
    if (!cidade.trimmed().isEmpty())
        r += QStringLiteral(" - ") + cidade.trimmed();
    if (!uf.trimmed().isEmpty())
        r += QLatin1Char('/') + uf.trimmed();
    if (!cep.trimmed().isEmpty())
        r += QStringLiteral(" - ") + cep.trimmed();
    return r;
}

QString licitacaoDeOrigem(const QString &licit, const QString &numero)
{
    // Only an exact "DISPENSA" after trimming becomes "não há". Anything else is "<modality>
    // <number>", for example "CONVITE 12".
    if (licit.trimmed() == QLatin1String("DISPENSA"))
        return QStringLiteral("não há");
    return licit.trimmed() + QLatin1Char(' ') + numero.trimmed();
}

std::vector<LinhaTabelaI> calculaTabelaI(db::Transaction &tx, const ParametrosRegional &p)
{
    // DISTINCT over supplier, address and bid fields. A supplier appears once for each distinct
    // bid or address among its commitments up to the reference date. The LEFT JOINs keep
    // commitments without a supplier, which show an empty name.
    const db::Rows rows = tx.query(
        QStringLiteral("SELECT DISTINCT F.NOME, F.ENDER, F.COMPL, F.CEPCI, F.UF, F.CEP, F.INSMF, D.LICIT, D.PROCLIC AS NUMLIC "
                       "FROM DESPES D LEFT JOIN DESFOR F ON F.CODIF = D.CODIF LEFT JOIN DESDIS I ON I.FICHA = D.FICHA "
                       "WHERE D.DATAE <= ? AND %1 LIKE '3%' "
                       "ORDER BY F.NOME, F.INSMF, D.LICIT, D.PROCLIC, F.ENDER, F.COMPL, F.CEPCI, F.UF, F.CEP")
            .arg(kNatureza),
        {p.referencia()});
    std::vector<LinhaTabelaI> r;
    r.reserve(rows.size());
    for (const db::Row &l : rows)
        r.push_back({db::texto(l["NOME"]),
                     enderecoCompleto(db::texto(l["ENDER"]), db::texto(l["COMPL"]), db::texto(l["CEPCI"]), db::texto(l["UF"]),
                                      db::texto(l["CEP"])),
                     db::texto(l["INSMF"]), licitacaoDeOrigem(db::texto(l["LICIT"]), db::texto(l["NUMLIC"]))});
    return r;
}

std::vector<LinhaTabelaII> calculaTabelaII(db::Transaction &tx, const ParametrosRegional &p)
{
    // Each supplier's commitment numbers, once for all suppliers.
    std::map<qint64, QStringList> listas;
    // Commitment numbers are grouped by supplier in one query. A null CODIF is stored under -1,
    // which is also the fallback used for the summary rows below, so the two stay matched.
    for (const db::Row &l : tx.query(QStringLiteral("SELECT DISTINCT D.CODIF, D.NEMPG FROM DESPES D "
                                                    "LEFT JOIN DESDIS I ON I.FICHA = D.FICHA "
                                                    "WHERE D.DATAE <= ? AND %1 LIKE '3%' AND D.NEMPG IS NOT NULL "
                                                    "ORDER BY 1, 2")
                                         .arg(kNatureza),
                                     {p.referencia()}))
        listas[l[0].intOr(-1)] << QString::number(l[1].intOr());

    // The amounts are balances, not totals. EMPENHADO is committed but not yet liquidated, and
    // LIQUIDADO is liquidated but not yet paid. For example, VADEM 1000, VALIQ 600 and VAPAG 400
    // give 400, 200 and 400.
    const db::Rows rows = tx.query(QStringLiteral(
                                       "SELECT A.CODIF, F.NOME, SUM(A.VADEM) - SUM(A.VALIQ) AS EMPENHADO, "
                                       "SUM(A.VALIQ) - SUM(A.VAPAG) AS LIQUIDADO, SUM(A.VAPAG) AS PAGO "
                                       "FROM CALCULA_SITUACAO(?) A LEFT JOIN DESFOR F ON F.CODIF = A.CODIF "
                                       "WHERE A.ELEMENTO LIKE '3%' GROUP BY A.CODIF, F.NOME ORDER BY F.NOME, A.CODIF"),
                                   {p.referencia()});
    std::vector<LinhaTabelaII> r;
    r.reserve(rows.size());
    for (const db::Row &l : rows) {
        LinhaTabelaII t;
        t.codif = int(l["CODIF"].intOr(-1));
        t.nome = db::texto(l["NOME"]);
        // A supplier with no numbered commitment keeps an empty list.
        if (const auto it = listas.find(l["CODIF"].intOr(-1)); it != listas.end())
            t.lista = it->second.join(QStringLiteral(", "));
        t.empenhado = l["EMPENHADO"].decimalOr();
        t.liquidado = l["LIQUIDADO"].decimalOr();
        t.pago = l["PAGO"].decimalOr();
        r.push_back(std::move(t));
    }
    return r;
}

QDate ParametrosAnexoExtra::inicio() const
{
    // For January the period starts on the 2nd, and for every other month on the 1st. For example,
    // mes 3 starts on day 1 of month 3.
    return QDate(mes.ano, mes.mes, mes.mes == 1 ? 2 : 1);
}

QString sqlEventosDosEmpenhos(const QString &condicao)
{
    // Events come from CALCULA_SITUACAO at the reference date, limited to dates from the period
    // start onward. They are grouped per commitment, sub-number and date, so several events of one
    // day add up into one line.
    return QStringLiteral("SELECT A.PKEMP, D.NEMPG, A.NUMSUB, A.DATAE, SUM(A.VADEM) AS V, SUM(A.VALIQ) AS L, "
                          "SUM(A.VAPAG) AS P FROM CALCULA_SITUACAO(?) A INNER JOIN DESPES D ON D.PKEMP = A.PKEMP "
                          "INNER JOIN DESDIS I ON I.FICHA = D.FICHA WHERE A.DATAE >= ? AND %1 "
                          "GROUP BY A.PKEMP, D.NEMPG, A.NUMSUB, A.DATAE ORDER BY D.NEMPG, A.PKEMP, A.DATAE, A.NUMSUB")
        .arg(condicao);
}

AnexoExtra calculaAnexoExtra(db::Transaction &tx, const ParametrosAnexoExtra &p)
{
    const QString condicao = QString::fromLatin1(condicaoDoTipo(p.tipo));
    struct Detalhe {
        QString tpem, insmf, nome, poder, orgao, funcao, subfuncao, programa, projativ, elemento, desdobro, fonte, historico;
    };
    // Per-commitment descriptive fields, read once and looked up by PKEMP for each event line.
    QHash<qint64, Detalhe> detalhes;
    for (const db::Row &l :
         tx.query(QStringLiteral("SELECT D.PKEMP, D.TPEM, F.INSMF, F.NOME, I.PODER, I.ORGAO, I.FUNCAO, I.SUBFUNCAO, "
                                 "I.PROGRAMA, I.PROJATIV, D.ELEMENTO, D.DESDOBRO, D.VINGRUPO, D.VINCODIGO, D.PRODU "
                                 "FROM DESPES D INNER JOIN DESDIS I ON I.FICHA = D.FICHA "
                                 "LEFT JOIN DESFOR F ON F.CODIF = D.CODIF WHERE D.DATAE <= ? AND %1")
                      .arg(condicao),
                  {p.mes.referencia()})) {
        const auto t = [&](const char *c) { return db::texto(l[c]); };
        // FONTE is VINGRUPO and VINCODIGO joined by a space, and the history comes from PRODU.
        detalhes.insert(l["PKEMP"].intOr(),
                        {t("TPEM"), t("INSMF"), t("NOME"), t("PODER"), t("ORGAO"), t("FUNCAO"), t("SUBFUNCAO"), t("PROGRAMA"),
                         t("PROJATIV"), t("ELEMENTO"), t("DESDOBRO"), t("VINGRUPO") + QLatin1Char(' ') + t("VINCODIGO"),
                         t("PRODU")});
    }
    AnexoExtra a;
    for (const db::Row &l : tx.query(
             sqlEventosDosEmpenhos(condicao),
             {p.mes.referencia(), p.inicio()})) {
        LinhaAnexoExtra r;
        r.nempg = int(l["NEMPG"].intOr());
        r.numsub = int(l["NUMSUB"].intOr());
        r.v = l["V"].decimalOr();
        r.l = l["L"].decimalOr();
        r.p = l["P"].decimalOr();
        const auto data = l["DATAE"].toDate();
        r.emissao = seNaoZero(r.v, data);
        r.liquidacao = seNaoZero(r.l, data);
        r.pagamento = seNaoZero(r.p, data);
        // An event whose PKEMP has no detail gets a default-constructed Detalhe, so its
        // descriptive cells are empty.
        const Detalhe d = detalhes.value(l["PKEMP"].intOr());
        r.tpem = d.tpem;
        r.insmf = d.insmf;
        r.nome = d.nome;
        r.poder = d.poder;
        r.orgao = d.orgao;
        r.funcao = d.funcao;
        r.subfuncao = d.subfuncao;
        r.programa = d.programa;
        r.projativ = d.projativ;
        r.elemento = d.elemento;
        r.desdobro = d.desdobro;
        r.fonte = d.fonte;
        r.historico = d.historico;
        // The totals add up every line, including those whose amount is zero.
        a.totalV += r.v;
        a.totalL += r.l;
        a.totalP += r.p;
        a.linhas.push_back(std::move(r));
    }
    return a;
}

Tabela tabelaTabelaI(const std::vector<LinhaTabelaI> &linhas)
{
    Tabela t;
    t.nome = QStringLiteral("TABELA I");
    t.colunas = {{"NOME", "Razão Social", TipoColuna::Texto, false, 45},
                 {"ENDERECO", "Endereço Completo", TipoColuna::Texto, false, 60},
                 {"INSMF", "CNPJ / CGC / CPF", TipoColuna::Texto, false, 20},
                 {"LICITACAO", "Nº do Processo Licitatório de Origem", TipoColuna::Texto, false, 30}};
    for (const LinhaTabelaI &l : linhas) {
        LinhaTabela r;
        r.celulas = {l.nome, l.endereco, l.insmf, l.licitacao};
        t.linhas.push_back(std::move(r));
    }
    return t;
}

Tabela tabelaTabelaII(const std::vector<LinhaTabelaII> &linhas)
{
    Tabela t;
    t.nome = QStringLiteral("TABELA II");
    t.colunas = {{"NOME", "Razão Social", TipoColuna::Texto, false, 45},
                 {"LISTA", "Listagem com o Número dos Empenhos", TipoColuna::Texto, false, 45},
                 {"EMPENHADO", "Valor Total Empenhado", TipoColuna::Valor, false, 18},
                 {"LIQUIDADO", "Valor Total Liquidado", TipoColuna::Valor, false, 18},
                 {"PAGO", "Valor Total Pago", TipoColuna::Valor, false, 18}};
    for (const LinhaTabelaII &l : linhas) {
        LinhaTabela r;
        r.celulas = {l.nome, l.lista, l.empenhado, l.liquidado, l.pago};
        t.linhas.push_back(std::move(r));
    }
    return t;
}

Tabela tabelaAnexoExtra(const AnexoExtra &a)
{
    using T = TipoColuna;
    Tabela t;
    t.nome = QStringLiteral("ANEXO EXTRA");
    t.colunas = {{"NEMPG", "EMP", T::Inteiro, false, 8},        {"NUMSUB", "SUB", T::Inteiro, false, 5},
                 {"TPEM", "TIPO", T::Texto, false, 5},          {"EMISSAO", "EMISSÃO", T::Data, false, 11},
                 {"LIQUIDACAO", "LIQUIDAÇÃO", T::Data, false, 11}, {"PAGTO", "PAGTO", T::Data, false, 11},
                 {"INSMF", "CPF/CNPJ", T::Texto, false, 18},    {"NOME", "NOME", T::Texto, false, 35},
                 {"PODER", "ÓRG", T::Texto, false, 5},          {"ORGAO", "UNID", T::Texto, false, 5},
                 {"FUNCAO", "FUNÇ", T::Texto, false, 5},        {"SUBFUNCAO", "SUB", T::Texto, false, 5},
                 {"PROGRAMA", "PROG.", T::Texto, false, 6},     {"PROJATIV", "PROJ.", T::Texto, false, 7},
                 {"ELEMENTO", "ELEM", T::Texto, false, 5},      {"DESDOBRO", "DESD", T::Texto, false, 5},
                 {"FONTE", "FONTE", T::Texto, false, 8},        {"V", "EMPENHADO", T::Valor, true, 14},
                 {"L", "LIQUIDADO", T::Valor, true, 14},        {"P", "PAGO", T::Valor, true, 14},
                 {"PRODU", "HISTÓRICO", T::Texto, false, 60}};
    for (const LinhaAnexoExtra &l : a.linhas) {
        LinhaTabela r;
        // The cells follow the 21 columns above, in order. A missing date is written as a null
        // value rather than a date.
        r.celulas = {l.nempg,        l.numsub,      l.tpem,      dataOuNulo(l.emissao), dataOuNulo(l.liquidacao),
                     dataOuNulo(l.pagamento), l.insmf, l.nome,  l.poder,     l.orgao,
                     l.funcao,       l.subfuncao,   l.programa,  l.projativ,  l.elemento,
                     l.desdobro,     l.fonte,       l.v,         l.l,         l.p,
                     l.historico};
        t.linhas.push_back(std::move(r));
    }
    LinhaTabela total;
    total.destaque = true;
    // Sized to all columns so that only the label and the three amount cells are filled.
    total.celulas.resize(t.colunas.size());
    // The indices point into the column list: 7 is NOME, and 17, 18 and 19 are V, L and P. They
    // must change if the columns are reordered.
    total.celulas[7] = QStringLiteral("Total Empenhado / Liquidado / Pago:");
    total.celulas[17] = a.totalV;
    total.celulas[18] = a.totalL;
    total.celulas[19] = a.totalP;
    t.totais.push_back(std::move(total));
    return t;
}

Moldura molduraRegional(const DadosCliente &cliente, const QString &titulo, const QString &anexo, const QString &periodo)
{
    Moldura m;
    m.entidade = cliente.nome;
    m.titulo = titulo;
    m.anexo = anexo;
    m.periodo = periodo;
    m.brasao = brasaoPadrao();
    return m;
}

Report relatorioTabelaI(const std::vector<LinhaTabelaI> &linhas, const Moldura &moldura)
{
    LayoutTabela layout;
    layout.pagina.paper = Paper::Letter;
    layout.pagina.orientation = Orientation::Landscape;
    layout.pagina.margins = {8, 8, 8, 8};
    // One width per column of tabelaTabelaI.
    layout.larguras = {80, 100, 35, 48};
    layout.cabecalho = cabecalhoTribunal(moldura);
    Report r = relatorioDaTabela(tabelaTabelaI(linhas), layout);
    r.name = QStringLiteral("Tabela I - Informações Gerais");
    return r;
}

Report relatorioTabelaII(const std::vector<LinhaTabelaII> &linhas, const Moldura &moldura)
{
    LayoutTabela layout;
    layout.pagina.paper = Paper::Letter;
    // The only monthly table printed in the default orientation, with five widths for its five
    // columns.
    layout.pagina.margins = {6, 8, 6, 8};
    layout.larguras = {58, 64, 27, 27, 27};
    layout.cabecalho = cabecalhoTribunal(moldura);
    Report r = relatorioDaTabela(tabelaTabelaII(linhas), layout);
    r.name = QStringLiteral("Tabela II - Relatório de Empenhos");
    return r;
}

Report relatorioAnexoExtra(const AnexoExtra &a, const Moldura &moldura, const DadosCliente &cliente)
{
    LayoutTabela layout;
    layout.pagina.orientation = Orientation::Landscape;
    layout.pagina.margins = {5, 6, 5, 6};
    // There are 21 widths, one per column of tabelaAnexoExtra in the same order, so both lists
    // must change together.
    layout.larguras = {10, 6, 6, 14, 14, 14, 22, 45, 6, 6, 6, 6, 8, 9, 6, 6, 10, 18, 18, 18, 30};
    layout.fonte = Font(5.5);
    layout.cabecalho = cabecalhoTribunal(moldura);
    // The signature block is placed in the report summary, after all the rows and the totals.
    layout.resumo.elements = {blocoAssinaturas(cliente, 12)};
    Report r = relatorioDaTabela(tabelaAnexoExtra(a), layout);
    r.name = QStringLiteral("Relação de Empenhos - Liquidações - Pagamentos");
    return r;
}

} // namespace tcepe::reports
