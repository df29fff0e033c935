// The six correction groups as data, the correction itself and the look-up's search query.
#include "utilities/Acerto.h"

#include "core/Erros.h"

namespace tcepe::utilities {

namespace {

// A single table built on first use and indexed by GrupoAcerto's value, so its entries must stay
// in the enum's order. Each entry holds the window's texts, the host table, its key column,
// whether the key is numeric, and the look-up.
const std::array<DefinicaoAcerto, 6> &definicoes()
{
    // Only Dotacao and Receita are numeric, so their codes are bound as integers and the rest as
    // text. Each look-up's base query ends with a space and its condition prefix starts with a
    // space, so the two join cleanly. Dotacao's base already has a WHERE, so its prefix starts
    // with AND.
    static const std::array<DefinicaoAcerto, 6> d{{
        {QStringLiteral("Acao"), QStringLiteral(" Acerto de Cadastro de Ação (Orçamento)"), QStringLiteral("Informe a Ação:"),
         QStringLiteral("Digite uma Ação Antes de Executar ..."),
         QStringLiteral("Ação Não Encontrada, Verifique a Existencia dessa Conta"), QStringLiteral("TABPROJATIV"),
         QStringLiteral("PROJATIV"), false,
         {QStringLiteral("Consulta - PROJATIV"),
          QStringLiteral("SELECT DISTINCT TABPROJATIV.PROJATIV, TABPROJATIV.NOME, DT_INSERIR FROM TABPROJATIV "),
          QStringLiteral(" where UPPER(PROJATIV) LIKE "), QStringLiteral("PROJATIV")}},
        // The unit's not-found text is the action's, as the host's users know it.
        {QStringLiteral("Unidade"), QStringLiteral(" Acerto de Cadastro de Unidades Orçamentárias (Orçamento)"),
         QStringLiteral("Informe a Unidade:"), QStringLiteral("Digite uma Unidade Antes de Executar ..."),
         QStringLiteral("Ação Não Encontrada, Verifique a Existencia dessa Conta"), QStringLiteral("TABUNIDADE"),
         QStringLiteral("CODLO"), false,
         {QStringLiteral("Consulta - CODLO"),
          QStringLiteral("SELECT DISTINCT T.CODLO, T.NOME, T.DT_INSERIR FROM TABUNIDADE T "
                         "LEFT JOIN DESORC O ON O.CODLO = T.CODLO "),
          QStringLiteral(" where UPPER(T.CODLO) LIKE "), QStringLiteral("CODLO")}},
        {QStringLiteral("Programa"), QStringLiteral(" Acerto de Cadastro de Programas (Orçamento) "),
         QStringLiteral("Informe o Programa:"), QStringLiteral("Digite um Programa Antes de Executar ..."),
         QStringLiteral("Programa Não Encontrada, Verifique a Existencia dessa Conta"), QStringLiteral("TABPROGRAMA"),
         QStringLiteral("PROGRAMA"), false,
         {QStringLiteral("Consulta - PROGRAMA"),
          QStringLiteral("SELECT DISTINCT A.PROGRAMA, A.NOME, B.OBJETIVOS, DT_INSERIR  FROM TABPROGRAMA A  "
                         "LEFT JOIN PPATABPROGRAMAS B ON B.PROGRAMA = A.PROGRAMA "),
          QStringLiteral(" where UPPER(A.PROGRAMA) LIKE "), QStringLiteral("PROGRAMA")}},
        {QStringLiteral("Dotacao"), QStringLiteral(" Acerto de Dotação (Orçamento)"), QStringLiteral("Informe a Ficha:"),
         QStringLiteral("Digite uma Ficha Antes de Executar ..."),
         QStringLiteral("Ficha Não Encontrada, Verifique a Existencia dessa Ficha"), QStringLiteral("DESDIS"),
         QStringLiteral("FICHA"), true,
         {QStringLiteral("Consulta - CATEC"),
          QStringLiteral("SELECT DISTINCT DESDIS.FICHA, DESDIS.CATEC, DESDIS.DT_INSERIR FROM DESDIS where  (DESDIS.EXTRA = 'N') "),
          QStringLiteral(" AND UPPER(DESDIS.CATEC) LIKE "), QStringLiteral("FICHA")}},
        // The link look-up shows the group too: a code may exist in several groups.
        {QStringLiteral("Vinculo"), QStringLiteral(" Acerto de Vinculos de Aplicação (Fonte de Recurso)"),
         QStringLiteral("Informe o Vinculo:"), QStringLiteral("Digite uma Ficha Antes de Executar ..."),
         QStringLiteral("Vinculo Não Encontrada, Verifique a Existencia dessa Ficha"), QStringLiteral("VINCODIGO"),
         QStringLiteral("VINCODIGO"), false,
         {QStringLiteral("Consulta - VINCULO"),
          QStringLiteral("SELECT V.VINGRUPO AS GRUPO, V.VINCODIGO AS CODIGO, V.VINCODIGONOME AS DESCRICAO, V.DT_INSERIR "
                         "FROM VINCODIGO V "),
          QStringLiteral(" where UPPER(V.VINCODIGONOME) LIKE "), QStringLiteral("CODIGO")}},
        {QStringLiteral("Receita"), QStringLiteral(" Acerto Relacionamento da Receita "), QStringLiteral("Informe a Ficha:"),
         QStringLiteral("Digite uma Ficha Antes de Executar ..."),
         QStringLiteral("Ficha Não Encontrada, Verifique a Existencia dessa Ficha"), QStringLiteral("RECDIS"),
         QStringLiteral("FICHA"), true,
         {QStringLiteral("Consulta - CATEC"),
          QStringLiteral("SELECT DISTINCT RECDIS.FICHA, RECDIS.CODRE, RECDIS.DT_INSERIR FROM RECDIS "),
          QStringLiteral(" where UPPER(RECDIS.CODRE) LIKE "), QStringLiteral("FICHA")}},
    }};
    return d;
}

// An allocation or revenue number: digits only, within INTEGER.
db::Value fichaDigitada(const QString &codigo, const DefinicaoAcerto &d)
{
    // Only ASCII digits pass, so signs, blanks and non-Latin digits (which QChar::isDigit accepts)
    // are refused. For example "0042" gives 42, while "2147483648" is above INTEGER and throws,
    // and so does an empty code.
    bool ok = !codigo.isEmpty();
    for (const QChar c : codigo)
        ok = ok && c.isDigit() && c.unicode() < 128;
    // A digit string too long for 64 bits makes toLongLong fail, which clears ok and leads to the
    // throw.
    const qlonglong n = ok ? codigo.toLongLong(&ok) : 0;
    if (!ok || n > 2147483647LL)
        throw ErroConversao(QStringLiteral("A ficha \"%1\" não é um número válido (%2).").arg(codigo, d.tabela));
    return db::Value(n);
}

} // namespace

const DefinicaoAcerto &definicaoAcerto(GrupoAcerto grupo)
{
    // The index is the enum's value, 0 to 5, read directly as a position in the table.
    return definicoes()[size_t(grupo)];
}

ResultadoAcerto executaAcerto(db::Connection &conexao, const PedidoAcerto &pedido, QStringList *grupos)
{
    const DefinicaoAcerto &d = definicaoAcerto(pedido.grupo);
    const QString codigo = pedido.codigo.trimmed();
    // An invalid date or a non-numeric ficha throws before any transaction is opened.
    if (!pedido.data.isValid())
        throw ErroConversao(QStringLiteral("Referência inválida para %1.").arg(d.tabela));
    const db::Value chave = d.numerico ? fichaDigitada(codigo, d) : db::Value(codigo);

    // The same predicate finds and changes: a text code matches exactly ("001" is not "1"). The
    // cast lets a code longer than the column be compared (it is then simply not found).
    const QString parametro = d.numerico ? QStringLiteral("?") : QStringLiteral("CAST(? AS VARCHAR(250))");
    QString onde = d.chave + QStringLiteral(" = ") + parametro;
    // The parameters follow the placeholders in order: the date for SET, then the key, then the
    // link group when one is given.
    db::Params params{pedido.data, chave};
    db::Transaction tx(conexao);
    if (pedido.grupo == GrupoAcerto::Vinculo) {
        if (pedido.vingrupo.isEmpty()) {
            // With no group given, the code's distinct groups are counted first. Two or more stop
            // the correction before any UPDATE so the user can choose one; zero or one fall
            // through to an UPDATE by code alone, and zero ends as NaoEncontrado.
            const db::Rows achados = tx.query(
                QStringLiteral("SELECT DISTINCT VINGRUPO FROM VINCODIGO WHERE VINCODIGO = ") + parametro
                    + QStringLiteral(" ORDER BY VINGRUPO"), {chave});
            if (achados.size() > 1) {
                // grupos may be null. When it is given, its contents are replaced by the groups in
                // VINGRUPO order.
                if (grupos) {
                    grupos->clear();
                    for (const db::Row &r : achados)
                        *grupos << db::texto(r[0]);
                }
                return ResultadoAcerto::VariosGrupos;
            }
        } else {
            onde += QStringLiteral(" AND VINGRUPO = CAST(? AS VARCHAR(250))");
            params.push_back(pedido.vingrupo);
        }
    }
    // The affected row count is the existence test, and every row holding the code changes. For
    // example, link "12" in group "A" runs UPDATE VINCODIGO SET DT_INSERIR = ? WHERE VINCODIGO =
    // CAST(? AS VARCHAR(250)) AND VINGRUPO = CAST(? AS VARCHAR(250)) with {date, "12", "A"}.
    const long alteradas =
        tx.execute(QStringLiteral("UPDATE ") + d.tabela + QStringLiteral(" SET DT_INSERIR = ? WHERE ") + onde, params);
    if (alteradas == 0)
        return ResultadoAcerto::NaoEncontrado; // rolled back: nothing to keep
    tx.commit();
    return ResultadoAcerto::Alterado;
}

// An empty text returns the base query and its parameters unchanged. Otherwise campo, which
// carries its own "where ... LIKE" text, gets a bound contains-pattern. For example "10%_a"
// becomes "%10\%\_A%", which matches only that literal text.
ConsultaMontada montaConsulta(const QString &filtro, const db::Params &paramsFiltro, const QString &campo,
                              const QString &texto)
{
    ConsultaMontada c{filtro, paramsFiltro};
    if (texto.isEmpty())
        return c;
    QString padrao;
    for (const QChar ch : maiusculasAscii(texto)) {
        // The backslash is escaped too, because it is the ESCAPE character declared below.
        if (ch == QLatin1Char('%') || ch == QLatin1Char('_') || ch == QLatin1Char('\\'))
            padrao += QLatin1Char('\\');
        padrao += ch;
    }
    // Cast: the pattern may be longer than the column it is compared with.
    c.sql += campo + QStringLiteral("CAST(? AS VARCHAR(250)) ESCAPE '\\'");
    c.params.push_back(QLatin1Char('%') + padrao + QLatin1Char('%'));
    return c;
}

} // namespace tcepe::utilities
