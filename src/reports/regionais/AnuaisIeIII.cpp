// ANUAIS I and III: the events of CALCULA_SITUACAO at the end date, with what each line needs
// loaded once per report (grouped) and joined in memory.
#include "AnuaisIeIII.h"

#include <QHash>
#include <QStringList>

#include <map>
#include <set>

namespace tcepe::reports {

namespace {

const char *condicaoAnuaisI(TipoAnuaisI t)
{
    switch (t) {
    case TipoAnuaisI::Orcamentarios: return "I.EXTRA = 'N'";
    case TipoAnuaisI::Extra: return "I.EXTRA = 'S' AND I.BALCO NOT LIKE '3211%'";
    case TipoAnuaisI::Restos: return "I.EXTRA = 'S' AND I.BALCO LIKE '3211%'";
    case TipoAnuaisI::Todos: break;
    }
    return "1 = 1";
}

// An absent date becomes a null cell instead of an invalid date.
db::Value dataOuNulo(const std::optional<QDate> &d)
{
    return d ? db::Value(*d) : db::Value();
}

// " X " around a value that is not blank (the original kept the cell as text this way).
QString entreBrancos(const QString &s)
{
    // Pads a value that is not blank with one space on each side, after trimming. Example: "  X"
    // becomes " X ", while a value of only spaces becomes an empty string.
    return s.trimmed().isEmpty() ? QString() : QLatin1Char(' ') + s.trimmed() + QLatin1Char(' ');
}

} // namespace

// Formats by length alone. Example: "12345678901" becomes "123.456.789-01" and "12345678000190"
// becomes "12.345.678/0001-90". Any other length, including text that is already formatted, gives
// an empty string.
QString formataCpfCnpj(const QString &s)
{
    if (s.size() == 11)
        return s.mid(0, 3) + QLatin1Char('.') + s.mid(3, 3) + QLatin1Char('.') + s.mid(6, 3) + QLatin1Char('-') + s.mid(9, 2);
    if (s.size() == 14)
        return s.mid(0, 2) + QLatin1Char('.') + s.mid(2, 3) + QLatin1Char('.') + s.mid(5, 3) + QLatin1Char('/') + s.mid(8, 4) +
               QLatin1Char('-') + s.mid(12, 2);
    return {};
}

// Builds a LIKE pattern in which each space matches any single character and the trailing '%'
// allows any suffix. Example: "3 1" becomes "3_1%".
QString padraoCategoria(const QString &mascara)
{
    QString r = mascara;
    r.replace(QLatin1Char(' '), QLatin1Char('_'));
    return r + QLatin1Char('%');
}

std::vector<LinhaAnuaisI> calculaAnuaisI(db::Transaction &tx, const ParametrosAnuaisI &p)
{
    // condicao and filtro go into two of the queries below, so the category's ? always follows the
    // date parameters that come before the condition in each SQL text.
    QString condicao = QString::fromLatin1(condicaoAnuaisI(p.tipo));
    db::Params filtro;
    if (!p.categoria.trimmed().isEmpty()) {
        condicao += QStringLiteral(" AND COALESCE(D.CATEC, D.CATEC_ANT) LIKE ?");
        filtro.emplace_back(padraoCategoria(p.categoria));
    }
    struct Detalhe {
        QString tpem, insmf, nome, poder, orgao, funcao, subfuncao, programa, projativ, elemento, desdobro, vingrupo,
            vincodigo, produ, numlic, contrato;
    };
    // Details are indexed by PKEMP and limited to commitments dated up to the end date that pass
    // the condition. An event whose PKEMP is missing here gets a default Detalhe, which leaves
    // every text field empty.
    QHash<qint64, Detalhe> detalhes;
    {
        // The parameter order follows the placeholders: the end date for DATAE <= ?, then the
        // category pattern when the condition has one.
        db::Params ps{p.periodo.fim};
        ps.insert(ps.end(), filtro.begin(), filtro.end());
        for (const db::Row &l :
             tx.query(QStringLiteral("SELECT D.PKEMP, D.TPEM, F.INSMF, F.NOME, I.PODER, I.ORGAO, I.FUNCAO, I.SUBFUNCAO, "
                                     "I.PROGRAMA, I.PROJATIV, D.ELEMENTO, D.DESDOBRO, D.VINGRUPO, D.VINCODIGO, "
                                     "CAST(SUBSTRING(D.PRODU FROM 1 FOR 255) AS VARCHAR(255)) AS PRODU, D.PROCLIC AS NUMLIC, "
                                     "D.CONTRATO FROM DESPES D INNER JOIN DESDIS I ON I.FICHA = D.FICHA "
                                     "LEFT JOIN DESFOR F ON F.CODIF = D.CODIF WHERE D.DATAE <= ? AND %1")
                          .arg(condicao),
                      ps)) {
            const auto t = [&](const char *c) { return db::texto(l[c]); };
            detalhes.insert(l["PKEMP"].intOr(), {t("TPEM"), t("INSMF"), t("NOME"), t("PODER"), t("ORGAO"), t("FUNCAO"),
                                                 t("SUBFUNCAO"), t("PROGRAMA"), t("PROJATIV"), t("ELEMENTO"), t("DESDOBRO"),
                                                 t("VINGRUPO"), t("VINCODIGO"), t("PRODU"), t("NUMLIC"), t("CONTRATO")});
        }
    }
    // A commitment's first payment share (lowest ID) and its bank account.
    struct Banco {
        QString cheque, banco, agencia, conta, contac;
    };
    QHash<qint64, Banco> bancos;
    // Rows are sorted by P.ID within each PKEMP, so the contains check keeps the lowest-ID share.
    // A commitment with no payment share ends up with empty cheque and bank fields.
    for (const db::Row &l : tx.query(QStringLiteral(
             "SELECT P.PKEMP, P.CHEQN, C.BANCO, C.AGENCIA, P.CONTA, C.CONTAC FROM RATEIO_PAGAMENTO P "
             "LEFT JOIN DESCON C ON C.CONTA = P.CONTA ORDER BY P.PKEMP, P.ID"))) {
        const qint64 pkemp = l["PKEMP"].intOr();
        if (!bancos.contains(pkemp))
            bancos.insert(pkemp, {db::texto(l["CHEQN"]), db::texto(l["BANCO"]), db::texto(l["AGENCIA"]), db::texto(l["CONTA"]),
                                  db::texto(l["CONTAC"])});
    }

    // The parameters are the end date, the start date, then the category pattern when present,
    // passed in that order to the event query.
    db::Params ps{p.periodo.fim, p.periodo.inicio};
    ps.insert(ps.end(), filtro.begin(), filtro.end());
    std::vector<LinhaAnuaisI> r;
    for (const db::Row &l : tx.query(
             sqlEventosDosEmpenhos(condicao),
             ps)) {
        LinhaAnuaisI a;
        LinhaAnexoExtra &e = a.evento;
        e.nempg = int(l["NEMPG"].intOr());
        e.numsub = int(l["NUMSUB"].intOr());
        e.v = l["V"].decimalOr();
        e.l = l["L"].decimalOr();
        e.p = l["P"].decimalOr();
        const auto data = l["DATAE"].toDate();
        // All three amounts share one DATAE, and each date column is filled only when its own
        // amount is not zero. Example: a row with V 0, L 500.00 and P 0 gets only a liquidation
        // date.
        e.emissao = e.v.isZero() ? std::nullopt : data;
        e.liquidacao = e.l.isZero() ? std::nullopt : data;
        e.pagamento = e.p.isZero() ? std::nullopt : data;
        const qint64 pkemp = l["PKEMP"].intOr();
        const Detalhe d = detalhes.value(pkemp);
        e.tpem = d.tpem;
        // Only 11- or 14-character numbers are formatted; any other length leaves the cell empty.
        e.insmf = formataCpfCnpj(d.insmf);
        e.nome = d.nome;
        e.poder = d.poder;
        e.orgao = d.orgao;
        e.funcao = d.funcao;
        e.subfuncao = d.subfuncao;
        e.programa = d.programa;
        e.projativ = d.projativ;
        e.elemento = d.elemento;
        e.desdobro = d.desdobro;
        // FONTE shows only VINGRUPO; VINCODIGO goes to its own column, which has an empty header.
        e.fonte = d.vingrupo;
        e.historico = d.produ;
        a.licitacao = entreBrancos(d.numlic);
        a.contrato = entreBrancos(d.contrato);
        a.vincodigo = d.vincodigo;
        const Banco b = bancos.value(pkemp);
        a.cheque = b.cheque;
        a.banco = b.banco;
        a.agencia = b.agencia;
        a.conta = b.conta;
        a.contaCompleta = b.contac;
        r.push_back(std::move(a));
    }
    return r;
}

Tabela tabelaAnuaisI(const std::vector<LinhaAnuaisI> &linhas)
{
    using T = TipoColuna;
    Tabela t;
    t.nome = QStringLiteral("ANUAIS");
    // Cells are placed by position, so the 29 columns and the 29 cells built below must stay in
    // step. The headers differ from the fields: PODER is shown as ORGAO and ORGAO as UNIDADE.
    t.colunas = {{"NEMPG", "EMPENHO", T::Inteiro},      {"NUMSUB", "SUB", T::Inteiro},      {"TPEM", "TIPO", T::Texto},
                 {"EMISSAO", "EMISSAO", T::Data},       {"LIQUIDACAO", "LIQUIDACAO", T::Data}, {"PAGTO", "PAGTO", T::Data},
                 {"INSMF", "CNPJ/CPF", T::Texto},       {"NOME", "NOME", T::Texto},         {"PODER", "ORGAO", T::Texto},
                 {"ORGAO", "UNIDADE", T::Texto},        {"FUNCAO", "FUNCAO", T::Texto},     {"SUBFUNCAO", "SUBFUNCAO", T::Texto},
                 {"PROGRAMA", "PROGRAMA", T::Texto},    {"PROJATIV", "PROJETO", T::Texto},  {"ELEMENTO", "ELEMENTO", T::Texto},
                 {"DESDOBRO", "SUBELEMENTO", T::Texto}, {"VINGRUPO", "FONTE", T::Texto},    {"VINCODIGO", "", T::Texto},
                 {"V", "EMPENHADO", T::Valor},          {"L", "LIQUIDADO", T::Valor},       {"P", "PAGO", T::Valor},
                 {"NUMLIC", "LICITACAO", T::Texto},     {"CONTRATO", "CONTRATO", T::Texto}, {"CHEQN", "CHEQUE", T::Texto},
                 {"BANCO", "BANCO", T::Texto},          {"AGENCIA", "AGENCIA", T::Texto},   {"CONTA", "CONTA", T::Texto},
                 {"CONTAC", "CONTA_COMPLETO", T::Texto}, {"PRODU", "HISTORICO", T::Texto}};
    for (const LinhaAnuaisI &a : linhas) {
        const LinhaAnexoExtra &e = a.evento;
        LinhaTabela r;
        r.celulas = {e.nempg,       e.numsub,      e.tpem,        dataOuNulo(e.emissao), dataOuNulo(e.liquidacao),
                     dataOuNulo(e.pagamento), e.insmf, e.nome,    e.poder,     e.orgao,
                     e.funcao,      e.subfuncao,   e.programa,    e.projativ,  e.elemento,
                     e.desdobro,    e.fonte,       a.vincodigo,   e.v,        e.l,
                     e.p,           a.licitacao,   a.contrato,    a.cheque,    a.banco,
                     a.agencia,     a.conta,       a.contaCompleta, e.historico};
        t.linhas.push_back(std::move(r));
    }
    return t;
}

// Traces: any lanc with tpem "OR" gives "O"; "LIQUIDACAO" with "GL" gives "S"; "EMPENHO" with "GL"
// gives "G", with "ES" gives "E", and with any other tpem returns that tpem unchanged.
QString tipoEmpenhoAnuaisIII(const QString &lanc, const QString &tpem)
{
    if (lanc != QLatin1String("EMPENHO") && tpem != QLatin1String("OR"))
        return QStringLiteral("S");
    if (tpem == QLatin1String("OR"))
        return QStringLiteral("O");
    if (tpem == QLatin1String("GL"))
        return QStringLiteral("G");
    if (tpem == QLatin1String("ES"))
        return QStringLiteral("E");
    return tpem;
}

std::vector<LinhaAnuaisIII> calculaAnuaisIII(db::Transaction &tx, const ParametrosAnuais &p)
{
    // Withholdings per commitment and sub-number, by the kind their revenue item is flagged with.
    struct Retencoes {
        Decimal irrf, issqn, inss, rpps, outros, compensadas;
    };
    std::map<std::pair<qint64, qint64>, Retencoes> retencoes;
    // Sums by commitment and sub-number. A value whose item has several flags set is counted under
    // each of them. OUTROS takes only values with no flag, and a null flag counts as 'N'. The
    // compensated sum is taken whatever the kind.
    for (const db::Row &l : tx.query(QStringLiteral(
             "SELECT S.PKEMP, S.NUMSUB, "
             "SUM(IIF(R.IRRF = 'S', S.VALOR, 0)), SUM(IIF(R.ISSQN = 'S', S.VALOR, 0)), "
             "SUM(IIF(R.INSS = 'S', S.VALOR, 0)), SUM(IIF(R.PREV = 'S', S.VALOR, 0)), "
             "SUM(IIF(COALESCE(R.IRRF, 'N') <> 'S' AND COALESCE(R.ISSQN, 'N') <> 'S' AND COALESCE(R.INSS, 'N') <> 'S' "
             "AND COALESCE(R.PREV, 'N') <> 'S', S.VALOR, 0)), SUM(IIF(S.COMP = 'S', S.VALOR, 0)) "
             "FROM DESCSUB S LEFT JOIN RECDIS R ON R.FICHA = S.FICHA GROUP BY S.PKEMP, S.NUMSUB")))
        retencoes[{l[0].intOr(), l[1].intOr()}] = {l[2].decimalOr(), l[3].decimalOr(), l[4].decimalOr(),
                                                   l[5].decimalOr(), l[6].decimalOr(), l[7].decimalOr()};
    // Histories: a commitment's first liquidation; the payment order of its first payment link.
    QHash<qint64, QString> histLiquidacao, histPagamento;
    // Only liquidations up to the end date are read. Rows are sorted by date then sub-number, so
    // the contains check keeps each commitment's earliest history.
    for (const db::Row &l : tx.query(QStringLiteral("SELECT PKEMP, CAST(SUBSTRING(PRODU FROM 1 FOR 255) AS VARCHAR(255)) "
                                                    "FROM VIEWLIQ WHERE DATAE <= ? ORDER BY PKEMP, DATAE, NUMSUB"),
                                     {p.fim}))
        if (!histLiquidacao.contains(l[0].intOr()))
            histLiquidacao.insert(l[0].intOr(), db::texto(l[1]));
    // No date filter here: the history comes from the lowest ORDPG linked to the commitment.
    for (const db::Row &l : tx.query(QStringLiteral("SELECT S.PKEMP, CAST(SUBSTRING(O.PRODU FROM 1 FOR 255) AS VARCHAR(255)) "
                                                    "FROM SUBORD S INNER JOIN ORDPAG O ON O.ORDPG = S.ORDPG "
                                                    "ORDER BY S.PKEMP, S.ORDPG")))
        if (!histPagamento.contains(l[0].intOr()))
            histPagamento.insert(l[0].intOr(), db::texto(l[1]));

    // CALCULA_SITUACAO is called with the end date, and the start date bounds the commitment's own
    // date. COALESCE keeps lines whose TPEM is null while excluding 'EX'.
    const db::Rows rows = tx.query(
        QStringLiteral("SELECT A.PKEMP, A.NEMPG, A.NUMSUB, A.LANC, A.TPEM, A.DATAE, A.VADEM, A.VALIQ, A.VAPAG, "
                       "F.NOME, F.INSMF, F.ENDER, F.NUMERO, F.BAIRRO, F.COMPL, F.CEP, F.CEPCI, F.UF, "
                       "CAST(SUBSTRING(D.PRODU FROM 1 FOR 255) AS VARCHAR(255)) AS PRODU, I.CODLO, I.CFPRO, I.CATEC, I.EMPRESA "
                       "FROM CALCULA_SITUACAO(?) A LEFT JOIN DESFOR F ON F.CODIF = A.CODIF "
                       "LEFT JOIN DESPES D ON D.PKEMP = A.PKEMP LEFT JOIN DESDIS I ON I.FICHA = A.FICHA "
                       "WHERE D.DATAE >= ? AND COALESCE(A.TPEM, '') <> 'EX' "
                       "ORDER BY I.EMPRESA, A.NEMPG, A.FICHA, A.NUMSUB, A.TPEM, A.CODIF, A.DATAE, A.PKEMP"),
        {p.fim, p.inicio});
    std::vector<LinhaAnuaisIII> r;
    r.reserve(rows.size());
    // Insertion order follows the sort of the query, so the withholdings go to the first payment
    // line of each key met in that order.
    std::set<std::pair<qint64, qint64>> comRetencao; // the first payment line of each commitment and sub-number
    for (const db::Row &l : rows) {
        const auto t = [&](const char *c) { return db::texto(l[c]); };
        LinhaAnuaisIII a;
        const qint64 pkemp = l["PKEMP"].intOr();
        a.nempg = int(l["NEMPG"].intOr());
        a.numsub = int(l["NUMSUB"].intOr());
        a.lanc = t("LANC").trimmed();
        a.data = l["DATAE"].toDate();
        a.tipo = tipoEmpenhoAnuaisIII(a.lanc, t("TPEM").trimmed());
        a.fornecedor = t("NOME");
        a.insmf = t("INSMF");
        QStringList endereco;
        // Every part is joined, blank or not, so empty fields leave runs such as ", , " in the
        // address.
        for (const char *c : {"ENDER", "NUMERO", "BAIRRO", "COMPL", "CEP", "CEPCI", "UF"})
            endereco << t(c);
        a.endereco = endereco.join(QStringLiteral(", "));
        // The history depends on the event: a liquidation shows its commitment's first liquidation
        // text, a payment its first payment order's text, and any other line the commitment's own
        // PRODU.
        if (a.lanc == QLatin1String("LIQUIDACAO"))
            a.historico = histLiquidacao.value(pkemp);
        else if (a.lanc == QLatin1String("PAGAMENTO"))
            a.historico = histPagamento.value(pkemp);
        else
            a.historico = t("PRODU");
        a.codlo = t("CODLO");
        a.funcional = t("CFPRO");
        a.catec = t("CATEC");
        // VADEM fills either the commitment or the annulment amount depending on lanc, while VALIQ
        // is copied on every line.
        if (a.lanc == QLatin1String("EMPENHO"))
            a.empenho = l["VADEM"].decimalOr();
        if (a.lanc == QLatin1String("ANULAÇÃO"))
            a.anulado = l["VADEM"].decimalOr();
        a.liquidado = l["VALIQ"].decimalOr();
        if (a.lanc == QLatin1String("PAGAMENTO")) {
            a.pago = l["VAPAG"].decimalOr();
            const std::pair<qint64, qint64> chave{pkemp, a.numsub};
            Decimal compensadas;
            // Example: the first payment line of a key, with pago 1000.00 and compensated
            // withholdings of 150.00, gets liquidoPago 850.00 plus the withholding amounts. A
            // later payment line of 400.00 for the same key gets no withholdings and liquidoPago
            // 400.00.
            if (const auto it = retencoes.find(chave); it != retencoes.end() && comRetencao.insert(chave).second) {
                a.irrf = it->second.irrf;
                a.issqn = it->second.issqn;
                a.inss = it->second.inss;
                a.rpps = it->second.rpps;
                a.outros = it->second.outros;
                compensadas = it->second.compensadas;
            }
            // Lines that are not payments leave liquidoPago unset; the table then writes a zero
            // Decimal for them.
            a.liquidoPago = a.pago - compensadas;
        }
        if (const auto e = l["EMPRESA"].toInt())
            a.entidade = int(*e);
        r.push_back(std::move(a));
    }
    return r;
}

Tabela tabelaAnuaisIII(const std::vector<LinhaAnuaisIII> &linhas)
{
    using T = TipoColuna;
    Tabela t;
    t.nome = QStringLiteral("ANUAIS III");
    t.colunas = {{"NEMPG", "EMPENHO", T::Inteiro},
                 {"NUMSUB", "SUBEMPENHO", T::Inteiro},
                 {"DT_EMPENHO", "DATA_EMPENHO", T::Data},
                 {"DT_LIQUIDACAO", "DATA_LIQUIDACAO", T::Data},
                 {"DT_PAGTO", "DATA_PAGTO", T::Data},
                 {"DT_ANULADO", "DATA_ANULADO", T::Data},
                 {"TIPO", "TIPO_EMPENHO", T::Texto},
                 {"NOME", "FORNECEDOR_NOME", T::Texto},
                 {"INSMF", "CNPJ/CPF", T::Texto},
                 {"ENDERECO", "FORNECEDOR_ENDERECO", T::Texto},
                 {"HISTORICO", "HISTORICO", T::Texto},
                 {"CODLO", "CODIGO_LOCAL", T::Texto},
                 {"CFPRO", "FUNCIONAL_PROGRAMATICA", T::Texto},
                 {"CATEC", "CATEGORIA_ECONOMICA", T::Texto},
                 {"VADEM", "VALOR_EMPENHO", T::Valor},
                 {"VALIQ", "VALOR_LIQUIDADO", T::Valor},
                 {"VAPAG", "VALOR_PAGTO", T::Valor},
                 {"ANULADO", "VALOR_ANULADO", T::Valor},
                 {"IRRF", "IRRF", T::Valor},
                 {"ISSQN", "ISSQN", T::Valor},
                 {"INSS", "INSS", T::Valor},
                 {"RPPS", "RPPS", T::Valor},
                 {"OUTROS", "OUTROS", T::Valor},
                 {"LIQPAGO", "VALOR_LIQ_PAGO", T::Valor},
                 {"EMPRESA", "ENTIDADE", T::Inteiro}};
    for (const LinhaAnuaisIII &a : linhas) {
        // Puts the event's date only in the date column that matches its lanc. Example: a
        // "LIQUIDACAO" line fills DATA_LIQUIDACAO and leaves the other three null.
        const auto quando = [&](const char *lanc) { return a.lanc == QLatin1String(lanc) ? dataOuNulo(a.data) : db::Value(); };
        LinhaTabela r;
        // There are 25 cells, in the order of the 25 columns above.
        r.celulas = {a.nempg,      a.numsub,     quando("EMPENHO"), quando("LIQUIDACAO"), quando("PAGAMENTO"),
                     quando("ANULAÇÃO"), a.tipo, a.fornecedor,     a.insmf,              a.endereco,
                     a.historico,  a.codlo,      a.funcional,      a.catec,              a.empenho,
                     a.liquidado,  a.pago,       a.anulado,        a.irrf,               a.issqn,
                     a.inss,       a.rpps,       a.outros,         a.liquidoPago ? db::Value(*a.liquidoPago) : db::Value(Decimal{}),
                     a.entidade ? db::Value(*a.entidade) : db::Value()};
        t.linhas.push_back(std::move(r));
    }
    return t;
}

} // namespace tcepe::reports
