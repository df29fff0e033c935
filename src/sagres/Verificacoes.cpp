// Queries of the run's checks and the data of the lists they print. Every value is bound; the
// entity filter is SQL text made only of validated integers.
#include "sagres/Verificacoes.h"

#include "sagres/FuncoesTCE.h"

#include <QHash>

#include <algorithm>
#include <memory>

namespace tcepe::sagres {

namespace {

using db::textoAparado;

// A short read-only transaction for a caller outside a run.
template <typename F> auto emLeitura(db::Connection &conexao, F &&f)
{
    // Each call opens its own snapshot and commits it once f has returned; the result is returned
    // only after the commit.
    db::Transaction leitura(conexao, db::TransactionOptions::snapshotReadOnly());
    auto r = f(leitura);
    leitura.commit();
    return r;
}

// Column order printed by textoLista for each list type. The names must match the query aliases; a
// name missing from a row prints as a blank.
QStringList colunasLista(TipoLista tipo)
{
    switch (tipo) {
    case TipoLista::Problemas:
        return {QStringLiteral("EMPRESA"), QStringLiteral("TIPO"), QStringLiteral("CHAVE"), QStringLiteral("VALOR"),
                QStringLiteral("ERRO"), QStringLiteral("SOLUCAO")};
    case TipoLista::Cheques:
        return {QStringLiteral("EMPRESA"), QStringLiteral("ORDPG"), QStringLiteral("EXTRACT"), QStringLiteral("NEMPG"),
                QStringLiteral("NUMSUB"), QStringLiteral("COUNT")};
    case TipoLista::RestosExercicio:
        return {QStringLiteral("EMPRESA"), QStringLiteral("NEMPG"), QStringLiteral("DATAE"), QStringLiteral("VADEM"),
                QStringLiteral("ANO_RESTO")};
    case TipoLista::ContasDuplicadas:
        return {QStringLiteral("SAGRES"), QStringLiteral("EMPRESA"), QStringLiteral("BANCO"), QStringLiteral("AGENCIA"),
                QStringLiteral("CONTA"), QStringLiteral("CONTAC"), QStringLiteral("RECUR")};
    }
    return {};
}

// Dates print as dd/MM/yyyy, Decimals go through formataTotal, and anything else prints as trimmed
// text.
QString textoCampo(const db::Value &v)
{
    if (const auto d = std::get_if<QDate>(&v.storage()))
        return d->toString(QStringLiteral("dd/MM/yyyy"));
    if (const auto d = std::get_if<Decimal>(&v.storage()))
        return formataTotal(*d);
    return v.toString().trimmed();
}

} // namespace

std::optional<DadosEntidade> consultaEntidade(db::Transaction &leitura, int empresa)
{
    const db::Rows r = leitura.query(
        QStringLiteral("SELECT EMPRESA, NOME, CODAUDESP, TIPO FROM TABEMPRESA WHERE EMPRESA = ?"), {empresa});
    if (r.empty())
        return std::nullopt;
    DadosEntidade e;
    e.empresa = int(r[0][QStringLiteral("EMPRESA")].intOr());
    e.nome = r[0][QStringLiteral("NOME")].toString();
    // A null or zero CODAUDESP leaves codaudesp unset, so the caller can tell an entity without a
    // unit.
    if (const auto c = r[0][QStringLiteral("CODAUDESP")].toInt(); c && *c != 0)
        e.codaudesp = int(*c);
    e.tipo = textoAparado(r[0][QStringLiteral("TIPO")]);
    return e;
}

std::optional<FiltroEmpresa> filtroDaEntidade(db::Transaction &leitura, int empresa, int unidade, bool somenteEntidade)
{
    // An entity with no row, or with a blank TIPO, gives nullopt, so the caller can tell an
    // unknown entity from one with no data.
    const QString tipo = textoAparado(leitura.scalar(QStringLiteral("SELECT TIPO FROM TABEMPRESA WHERE EMPRESA = ?"), {empresa}));
    if (tipo.isEmpty())
        return std::nullopt;
    FiltroEmpresa f;
    // Only entities of type "1" or "8" expand to every entity sharing the given unit, unless
    // somenteEntidade asks for the entity alone. The entity itself is then included only if its
    // CODAUDESP equals that unit.
    if ((tipo != u"1" && tipo != u"8") || somenteEntidade) {
        f.empresas = {empresa};
        return f;
    }
    for (const db::Row &r : leitura.query(QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP = ? ORDER BY 1"),
                                          {unidade}))
        f.empresas << int(r[0].intOr());
    // Set only on the expanded filter; the single-entity filter leaves this flag as it was
    // initialised.
    f.incluiSemEmpresa = true;
    return f;
}

QString tituloLista(TipoLista tipo)
{
    switch (tipo) {
    case TipoLista::Problemas: return QStringLiteral("RELAÇÃO DE PROBLEMAS ENCONTRADOS");
    case TipoLista::Cheques: return QStringLiteral("Relação de Ordens de Pagamentos com mais de um CHEQUE cadastrado");
    case TipoLista::RestosExercicio:
        return QStringLiteral("RELAÇÃO DE RESTOS A PAGAR COM DATA DE EMPENHO IGUAL A DATA DO EXERCÍCIO");
    case TipoLista::ContasDuplicadas: return QStringLiteral("RELAÇÃO DE CONTAS BANCÁRIAS DUPLICADAS PARA ENVIO DO SAGRES");
    }
    return {};
}

CabecalhoLista cabecalhoLista(db::Transaction &leitura)
{
    CabecalhoLista c;
    // Only the first row of CADCLI is used; an empty table gives a header with every field blank.
    const db::Rows r = leitura.query(QStringLiteral("SELECT MEXER, CLNT1, ENDERE, CGC FROM CADCLI"));
    if (r.empty())
        return c;
    c.exercicio = textoAparado(r[0][QStringLiteral("MEXER")]);
    c.cliente = textoAparado(r[0][QStringLiteral("CLNT1")]);
    c.endereco = textoAparado(r[0][QStringLiteral("ENDERE")]);
    c.cnpj = textoAparado(r[0][QStringLiteral("CGC")]);
    return c;
}

// Lays out a title line, a header line and one line per row, joined by " | " and separated by line
// feeds.
QString textoLista(const ListaVerificacao &lista)
{
    QStringList linhas{tituloLista(lista.tipo)};
    const QStringList colunas = colunasLista(lista.tipo);
    linhas << colunas.join(QStringLiteral(" | "));
    for (const db::Row &r : lista.linhas) {
        QStringList campos;
        for (const QString &c : colunas)
            campos << (r.has(c) ? textoCampo(r[c]) : QString());
        linhas << campos.join(QStringLiteral(" | "));
    }
    return linhas.join(QLatin1Char('\n'));
}

db::Rows problemasUnidadesRestos(db::Transaction &leitura, int ano)
{
    // The first day of the year is passed to CALCULA_APAGAR. The query keeps commitments whose
    // previous unit code no longer exists in TABUNIDADE, with aliases named after the Problemas
    // columns.
    return leitura.query(
        QStringLiteral(
            "SELECT DISTINCT  D.EMPRESA,  CAST('EMPENHO' AS VARCHAR(60)) AS \"TIPO\",  CAST(P.NEMPG AS VARCHAR(30)) AS "
            "\"CHAVE\",  CAST(P.CODLO_ANT AS VARCHAR(30)) AS \"VALOR\",  CAST('CÓDIGO DA UNIDADE ORÇAMENTÁRIA INEXISTENTE "
            "NO EXERCÍCIO ATUAL' AS VARCHAR(250)) AS \"ERRO\",  CAST('ALTERE O EMPENHO DE RESTOS A PAGAR INFORMANDO UMA "
            "UNIDADE EXISTENTE' AS VARCHAR(250)) AS \"SOLUCAO\" FROM CALCULA_APAGAR(?) C INNER JOIN DESDIS D ON D.FICHA = "
            "C.FICHA INNER JOIN DESPES P ON P.PKEMP = C.PKEMP WHERE P.CODLO_ANT NOT IN(SELECT T.CODLO FROM TABUNIDADE T) "
            "ORDER BY 1, 2, 3"),
        {QDate(ano, 1, 1)});
}

db::Rows chequesPorOrdem(db::Transaction &leitura, const PeriodoReferencia &periodo, const FiltroEmpresa &filtro)
{
    // The joins keep only allocations of known commitments, suppliers, appropriations, accounts
    // and funding sources, as the host's own list does; they add no column.
    return leitura.query(
        QStringLiteral("SELECT D.CODLO, R.ORDPG, R.EMPRESA, P.NEMPG, R.NUMSUB, EXTRACT(YEAR FROM P.DATAE) AS \"EXTRACT\", "
                       "COUNT(*) AS \"COUNT\" FROM RATEIO_PAGAMENTO R "
                       "INNER JOIN DESPES P ON P.PKEMP = R.PKEMP "
                       "INNER JOIN DESFOR F ON F.CODIF = P.CODIF "
                       "INNER JOIN DESDIS D ON D.FICHA = P.FICHA "
                       "INNER JOIN DESCON C ON C.CONTA = R.CONTA "
                       "INNER JOIN VINCODIGO V ON V.VINGRUPO = D.VINGRUPO AND V.VINCODIGO = D.VINCODIGO "
                       "WHERE R.DTLAN >= ? AND R.DTLAN <= ? ") +
            filtro.para(QStringLiteral("R")) +
            QStringLiteral("AND P.VADEM > 0 AND R.CHEQN <> 'DESCONTO' "
                           "GROUP BY D.CODLO, R.ORDPG, R.EMPRESA, P.NEMPG, R.NUMSUB, EXTRACT(YEAR FROM P.DATAE) "
                           "HAVING COUNT(*) > 1 ORDER BY 3, 2, 4, 5"),
        {periodo.inicio, periodo.DtFim});
}

db::Rows restosDoExercicio(db::Transaction &leitura, int ano)
{
    // Commitments dated within the given year whose BALCO starts with 3211 and whose value is
    // positive, by entity and commitment number.
    return leitura.query(
        QStringLiteral("SELECT D.EMPRESA, P.NEMPG, P.DATAE, P.VADEM, EXTRACT(YEAR FROM P.DATAE) AS ANO_RESTO "
                       "FROM DESPES P INNER JOIN DESDIS D ON D.FICHA = P.FICHA "
                       "WHERE D.BALCO LIKE '3211%' AND EXTRACT(YEAR FROM P.DATAE) = ? AND P.VADEM > 0 "
                       "ORDER BY D.EMPRESA, P.NEMPG"),
        {ano});
}

db::Rows contasDuplicadas(db::Transaction &leitura, const FiltroEmpresa &filtro)
{
    const db::Rows contas = leitura.query(
        QStringLiteral("SELECT  DESCON.CONTA, DESCON.BANCO, DESCON.AGENCIA, DESCON.RECUR,  DESCON.BALCO_TCE, "
                       "DESCON.EMPRESA, DESCON.CONTAC, DESCON.CLASSPI,  TABEMPRESA.CODAUDESP FROM DESCON INNER JOIN "
                       "TABEMPRESA ON TABEMPRESA.EMPRESA = DESCON.EMPRESA WHERE DESCON.BALCO_TCE NOT LIKE '111110100%' ") +
        filtro.FILTRO_EMPRESA() + QStringLiteral("ORDER BY DESCON.EMPRESA, DESCON.CONTA"));
    QHash<QString, int> vezes;
    QList<QString> chaves;
    for (const db::Row &r : contas) {
        // Accounts are compared by their normalised number: FormataConta, then FormataNumero to
        // twelve digits. Accounts written differently in different entities can therefore share a
        // key.
        const QString chave = FormataNumero(FormataConta(r[QStringLiteral("CONTA")].toString()), 12);
        chaves << chave;
        ++vezes[chave];
    }
    struct Duplicada {
        QString chave;
        const db::Row *conta;
    };
    std::vector<Duplicada> duplicadas;
    // With keys K1, K2, K1, the count gives K1 two and K2 one, so the first and third rows are
    // kept.
    for (size_t i = 0; i < contas.size(); ++i)
        if (vezes.value(chaves[qsizetype(i)]) > 1)
            duplicadas.push_back({chaves[qsizetype(i)], &contas[i]});
    // The stable sort brings equal keys together while keeping the query's entity and account
    // order within each key.
    std::stable_sort(duplicadas.begin(), duplicadas.end(),
                     [](const Duplicada &a, const Duplicada &b) { return a.chave < b.chave; });

    // All result rows share one column set. Its order differs from colunasLista, but textoLista
    // looks columns up by name.
    const auto colunas = std::make_shared<const db::Columns>(
        QStringList{QStringLiteral("EMPRESA"), QStringLiteral("BANCO"), QStringLiteral("AGENCIA"), QStringLiteral("CONTA"),
                    QStringLiteral("CONTAC"), QStringLiteral("RECUR"), QStringLiteral("SAGRES")});
    db::Rows linhas;
    for (const Duplicada &d : duplicadas) {
        // The pointer refers into contas, which stays alive until every row has been copied here.
        const db::Row &r = *d.conta;
        linhas.emplace_back(colunas, std::vector<db::Value>{r[QStringLiteral("EMPRESA")], r[QStringLiteral("BANCO")],
                                                             r[QStringLiteral("AGENCIA")], r[QStringLiteral("CONTA")],
                                                             r[QStringLiteral("CONTAC")], r[QStringLiteral("RECUR")],
                                                             d.chave});
    }
    return linhas;
}

// Each Connection overload opens its own transaction, so successive calls do not share a snapshot.
std::optional<DadosEntidade> consultaEntidade(db::Connection &conexao, int empresa)
{
    return emLeitura(conexao, [&](db::Transaction &t) { return consultaEntidade(t, empresa); });
}

std::optional<FiltroEmpresa> filtroDaEntidade(db::Connection &conexao, int empresa, int unidade, bool somenteEntidade)
{
    return emLeitura(conexao, [&](db::Transaction &t) { return filtroDaEntidade(t, empresa, unidade, somenteEntidade); });
}

CabecalhoLista cabecalhoLista(db::Connection &conexao)
{
    return emLeitura(conexao, [&](db::Transaction &t) { return cabecalhoLista(t); });
}

db::Rows problemasUnidadesRestos(db::Connection &conexao, int ano)
{
    return emLeitura(conexao, [&](db::Transaction &t) { return problemasUnidadesRestos(t, ano); });
}

db::Rows chequesPorOrdem(db::Connection &conexao, const PeriodoReferencia &periodo, const FiltroEmpresa &filtro)
{
    return emLeitura(conexao, [&](db::Transaction &t) { return chequesPorOrdem(t, periodo, filtro); });
}

db::Rows restosDoExercicio(db::Connection &conexao, int ano)
{
    return emLeitura(conexao, [&](db::Transaction &t) { return restosDoExercicio(t, ano); });
}

db::Rows contasDuplicadas(db::Connection &conexao, const FiltroEmpresa &filtro)
{
    return emLeitura(conexao, [&](db::Transaction &t) { return contasDuplicadas(t, filtro); });
}

void verificaUnidadeOrcamentaria(db::Connection &conexao, int ano, Prompter &prompter, ImpressoraListas &impressora)
{
    ListaVerificacao lista;
    lista.tipo = TipoLista::Problemas;
    lista.linhas = problemasUnidadesRestos(conexao, ano);
    if (lista.linhas.empty()) {
        prompter.information(QStringLiteral("Atenção"),
                             QStringLiteral("Nenhuma Inconsistência Referente as Unidades Orçamentárias Encontrada!"));
        return;
    }
    // The header is read only when there are problems to print, in a transaction separate from the
    // query's.
    lista.cabecalho = cabecalhoLista(conexao);
    impressora.imprime(lista);
}

QString formataTotal(const Decimal &valor)
{
    // The value is rounded to cents before formatting. Example: -1234567.89 gives -123456789 cents
    // and integer part 1234567; dots are inserted at positions 4 and then 1, giving
    // "-1.234.567,89".
    const Decimal v = Arredonda(2, valor);
    const std::int64_t centavos = v.centavos();
    const bool negativo = centavos < 0;
    // Computing -(c+1)+1 in unsigned arithmetic gives the magnitude without negating the smallest
    // int64 value directly.
    const std::uint64_t abs = negativo ? std::uint64_t(-(centavos + 1)) + 1 : std::uint64_t(centavos);
    QString inteiro = QString::number(abs / 100);
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3)
        inteiro.insert(i, QLatin1Char('.'));
    // The sign is written separately from the integer part, so -5 cents prints as "-0,05" rather
    // than losing its sign in a zero integer part.
    return (negativo ? QStringLiteral("-") : QString()) + inteiro + QLatin1Char(',') +
           QStringLiteral("%1").arg(abs % 100, 2, 10, QLatin1Char('0'));
}

} // namespace tcepe::sagres
