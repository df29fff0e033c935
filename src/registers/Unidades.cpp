// The year's budget units, the code look-ups and the all-units action.
#include "Unidades.h"

#include "core/Erros.h"

#include <QSet>

namespace tcepe::registers {

// Takes MEXER from the first CADCLI row. No row, non-numeric text, zero or a negative year throws
// ErroDataset.
int anoExercicio(db::Connection &conexao)
{
    const db::Rows r = conexao.query(QStringLiteral("SELECT MEXER FROM CADCLI"));
    bool ok = false;
    const int ano = r.empty() ? 0 : r.front()[QStringLiteral("MEXER")].toString().trimmed().toInt(&ok);
    if (!ok || ano <= 0)
        throw ErroDataset(QStringLiteral("O exercício (CADCLI.MEXER) não está informado: as Unidades Orçamentárias "
                                         "do ano não podem ser lidas."));
    return ano;
}

// Unions three sources of units: units with ordinary allocations (EXTRA 'N'), units named by an
// expenditure's CODLO_ANT, and units of expenditures on account 3211% with a positive VADEM from
// CALCULA_APAGAR as of 1 January of the year. Each part's values are appended as that part is
// built, so the parameters follow the placeholders from left to right.
Consulta consultaUnidades(int ano, std::optional<BuscaUnidade> busca, const QString &texto, bool todasUnidades)
{
    Consulta c;
    // The same condition on each part, on that part's own code column.
    auto condicao = [&](const QString &codigo) -> QString {
        // With no search mode or a blank text, a part gets no condition and no values.
        if (!busca || texto.trimmed().isEmpty())
            return {};
        if (*busca == BuscaUnidade::Codigo) {
            // A prefix match: "02" finds "0201" and "0203".
            c.params.emplace_back(texto.trimmed());
            return QStringLiteral(" AND ") + codigo + QStringLiteral(" STARTING WITH ?");
        }
        const CondicaoSql nome =
            FiltroTexto(QStringLiteral("T.NOME"), *busca == BuscaUnidade::Contem ? QLatin1Char(';') + texto : texto);
        c.params.insert(c.params.end(), nome.valores.begin(), nome.valores.end());
        // The name test always reads T.NOME, since every part joins TABUNIDADE as T.
        return QStringLiteral(" AND") + nome.sql;
    };
    QString sql = QStringLiteral("SELECT DISTINCT T.PODER, T.CODLO, T.NOME FROM TABUNIDADE T "
                                 "JOIN DESDIS D ON D.CODLO = T.CODLO JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
                                 "WHERE D.EXTRA = 'N' AND T.CODLO IS NOT NULL AND T.CODLO <> ''")
                  + condicao(QStringLiteral("T.CODLO"));
    // Here PODER is taken as the first two characters of the previous unit code.
    sql += QStringLiteral(" UNION SELECT SUBSTRING(P.CODLO_ANT FROM 1 FOR 2), P.CODLO_ANT, T.NOME FROM DESPES P "
                          "JOIN TABUNIDADE T ON T.CODLO = P.CODLO_ANT LEFT JOIN DESDIS D ON D.FICHA = P.FICHA "
                          "LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
                          "WHERE P.CODLO_ANT IS NOT NULL AND P.CODLO_ANT <> ''")
           + condicao(QStringLiteral("P.CODLO_ANT"));
    // CALCULA_APAGAR's date parameter comes before the condition's values.
    c.params.emplace_back(QDate(ano, 1, 1));
    // With todasUnidades the inner join drops units missing from TABUNIDADE. Otherwise they stay,
    // with a NULL name.
    sql += QStringLiteral(" UNION SELECT SUBSTRING(P.CODLO_ANT FROM 1 FOR 2), P.CODLO_ANT, T.NOME FROM CALCULA_APAGAR(?) C "
                          "JOIN DESDIS D ON D.FICHA = C.FICHA JOIN DESPES P ON P.PKEMP = C.PKEMP ")
           + (todasUnidades ? QStringLiteral("JOIN") : QStringLiteral("LEFT JOIN"))
           + QStringLiteral(" TABUNIDADE T ON T.CODLO = P.CODLO_ANT "
                            "WHERE D.BALCO LIKE '3211%' AND C.VADEM > 0 AND P.CODLO_ANT IS NOT NULL AND P.CODLO_ANT <> ''")
           + condicao(QStringLiteral("P.CODLO_ANT"));
    // UNION removes only identical rows, so one code can appear under two PODER values.
    c.sql = sql + QStringLiteral(" ORDER BY 1, 2");
    c.ordenadaPor = QStringLiteral("PODER");
    return c;
}

std::vector<Unidade> unidadesDoExercicio(db::Connection &conexao)
{
    // Every unit of the year, with no search, through the inner join.
    const Consulta c = consultaUnidades(anoExercicio(conexao), std::nullopt, {}, true);
    std::vector<Unidade> unidades;
    QSet<QString> vistas;
    for (const db::Row &r : conexao.query(c.sql, c.params)) {
        // Keeps the first row of each code in PODER order and skips the rest. A code listed under
        // "01" and "02" keeps its "01" name.
        const QString codigo = r[1].toString();
        if (vistas.contains(codigo))
            continue;
        vistas.insert(codigo);
        unidades.push_back({codigo, r[2].toString()});
    }
    return unidades;
}

std::optional<db::Row> agentePorCodigo(db::Connection &conexao, const QString &texto)
{
    qint64 codigo = 0;
    try {
        // Text that is not a valid code means no agent, rather than an error.
        codigo = codigoDigitado(texto, QStringLiteral("Agente Político"));
    } catch (const ErroConversao &) {
        return std::nullopt;
    }
    const db::Rows r = conexao.query(
        QStringLiteral("SELECT CODIGO, CPF, NOME FROM TCEPI_AGENTEPOLITICO WHERE CODIGO = ?"), {codigo});
    if (r.empty())
        return std::nullopt;
    return r.front();
}

std::optional<Unidade> unidadePorCodigo(db::Connection &conexao, const QString &texto)
{
    // Takes the lowest code starting with the text, leaving out PODER '99'. "02" gives the first
    // unit whose code starts with "02".
    const db::Rows r = conexao.query(QStringLiteral("SELECT FIRST 1 DISTINCT CODLO, NOME FROM TABUNIDADE "
                                                    "WHERE PODER <> '99' AND CODLO STARTING WITH ? ORDER BY CODLO"),
                                     {texto.trimmed()});
    if (r.empty())
        return std::nullopt;
    return Unidade{r.front()[0].toString(), r.front()[1].toString()};
}

bool cadastraTodasUnidades(db::Connection &conexao, ModeloTabela &registro, int linha,
                           const std::vector<Unidade> &unidades, const db::Value &agente, const db::Value &inicio,
                           const db::Value &fim)
{
    // With no units there is nothing to save, and the model is left untouched.
    if (unidades.empty())
        return true;
    auto preenche = [&](int l, const Unidade &u) {
        registro.setValor(l, QStringLiteral("CODIGO_AG"), agente);
        registro.setValor(l, QStringLiteral("UNIDADE"), u.codigo);
        registro.setValor(l, QStringLiteral("NOME_UNIDADE"), u.nome);
        registro.setValor(l, QStringLiteral("DTINI"), inicio);
        registro.setValor(l, QStringLiteral("DTFIM"), fim);
    };
    // The record on screen keeps its key: only a new row is written with CODIGO 0.
    preenche(linha, unidades.front());
    std::vector<int> novas;
    // Each further unit gets an inserted row, so three units give the row on screen plus two new
    // rows.
    for (size_t i = 1; i < unidades.size(); ++i) {
        const int l = registro.inserir();
        novas.push_back(l);
        preenche(l, unidades[i]);
    }
    // aplicar returning 0 counts as saved.
    if (registro.aplicar(conexao) == 0)
        return true;
    // Nothing was saved: the added rows go, the record on screen stays as it was typed.
    for (auto it = novas.rbegin(); it != novas.rend(); ++it)
        registro.excluir(*it);
    return false;
}

} // namespace tcepe::registers
