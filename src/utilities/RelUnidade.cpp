// The units report: the unit's court code, the two branches of commitments (carried-over and of
// the year) united without repeats, the computed table and its pages.
#include "utilities/RelUnidade.h"

#include "reports/engine/Moldura.h"

#include <QColor>

namespace tcepe::utilities {

namespace {

// The columns of a report row, as both branches select them. The manager is joined on the whole
// unit code: TCEPI_GESTOR.UNIDADE holds a whole TABUNIDADE.CODLO.
const QString kColunas = QStringLiteral(
    "SELECT D.EMPRESA AS ENTIDADE, P.NEMPG AS EMPENHO, "
    "SUBSTRING(COALESCE(P.CODLO_ANT, '') FROM 1 FOR 2) AS PODER, "
    "SUBSTRING(P.CODLO_ANT FROM 2 FOR 5) AS UNI_ORC, "
    "COALESCE(E.CODAUDESP, 0) AS SAGRES, "
    "SUBSTRING(U.NOME FROM 1 FOR 60) AS NOME, "
    "SUBSTRING(A.CPF FROM 1 FOR 15) AS CPF ");
// The manager's agent is joined to both branches with left joins, so a unit without a manager or
// agent still gives its rows, with a null CPF.
const QString kGestor = QStringLiteral("LEFT JOIN TCEPI_GESTOR G ON G.UNIDADE = P.CODLO_ANT "
                                       "LEFT JOIN TCEPI_AGENTEPOLITICO A ON A.CODIGO = G.CODIGO_AG ");

// The first branch takes the carried-over commitments: CALCULA_APAGAR rows with VADEM > 0 on an
// allocation whose BALCO starts with 3211. The second takes the unit's commitments straight from
// DESPES, and its E.EMPRESA IS NOT NULL makes the entity join required. UNION drops a row that
// both branches return. ORDER BY 1, 2, 7 sorts by entity, commitment, CPF. A null CODAUDESP counts
// as 0: with the unit's code 5 such an entity is listed, with 0 it is not.
const QString kConsulta =
    kColunas +
    QStringLiteral("FROM CALCULA_APAGAR(?) R "
                   "JOIN DESDIS D ON D.FICHA = R.FICHA AND D.BALCO LIKE '3211%' "
                   "JOIN DESPES P ON P.PKEMP = R.PKEMP "
                   "LEFT JOIN TABUNIDADE U ON U.CODLO = P.CODLO_ANT "
                   "LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA ") +
    kGestor +
    QStringLiteral("WHERE R.VADEM > 0 AND COALESCE(P.CODLO_ANT, '') = ? AND COALESCE(E.CODAUDESP, 0) <> ? "
                   "UNION ") +
    kColunas +
    QStringLiteral("FROM DESPES P "
                   "JOIN TABUNIDADE U ON U.CODLO = P.CODLO_ANT "
                   "LEFT JOIN DESDIS D ON D.FICHA = P.FICHA "
                   "LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA ") +
    kGestor +
    QStringLiteral("WHERE E.EMPRESA IS NOT NULL AND P.CODLO_ANT = ? AND COALESCE(E.CODAUDESP, 0) <> ? "
                   "ORDER BY 1, 2, 7");

} // namespace

std::optional<int> codigoTribunalDaUnidade(db::Transaction &tx, const QString &codigo)
{
    // FIRST 1 with the ORDER BY picks the lowest entity, then the lowest allocation. With
    // allocations (entity 3, ficha 10) and (entity 2, ficha 40), entity 2's code is used. A null
    // CODAUDESP gives 0, which is still a found code.
    const db::Rows r = tx.query(QStringLiteral("SELECT FIRST 1 COALESCE(E.CODAUDESP, 0) AS SAGRES FROM TABUNIDADE U "
                                               "JOIN DESDIS D ON D.CODLO = U.CODLO "
                                               "JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
                                               "WHERE U.CODLO = ? ORDER BY D.EMPRESA, D.FICHA"),
                                {codigo.trimmed()});
    // No allocation joined to an entity means no court code, which differs from a code of 0.
    if (r.empty())
        return std::nullopt;
    return int(r.front()[0].intOr());
}

// The unit's own court code is passed in and excluded in both branches of kConsulta.
std::vector<LinhaRelUnidade> calculaLinhasRelUnidade(db::Transaction &tx, const QString &codigo, int codigoTribunal,
                                                     int ano)
{
    const QString c = codigo.trimmed();
    std::vector<LinhaRelUnidade> linhas;
    // The parameters follow the five ? of kConsulta in order: the 1 January date for
    // CALCULA_APAGAR, then the code and court code for each branch.
    for (const db::Row &r : tx.query(kConsulta, {QDate(ano, 1, 1), c, codigoTribunal, c, codigoTribunal})) {
        LinhaRelUnidade l;
        // Entity and commitment stay db::Value, so the table receives them as the query returned
        // them.
        l.entidade = r["ENTIDADE"];
        l.empenho = r["EMPENHO"];
        l.poder = db::texto(r["PODER"]);
        l.uniOrc = db::texto(r["UNI_ORC"]);
        l.sagres = int(r["SAGRES"].intOr());
        l.nome = db::texto(r["NOME"]);
        l.cpf = db::texto(r["CPF"]);
        linhas.push_back(std::move(l));
    }
    return linhas;
}

// The court code is looked up first because the lines query needs it to exclude the unit's own
// entities.
std::optional<RelUnidade> calculaRelUnidade(db::Transaction &tx, const QString &codigo, int ano)
{
    const std::optional<int> tribunal = codigoTribunalDaUnidade(tx, codigo);
    if (!tribunal)
        return std::nullopt;
    // The code is stored trimmed, and that trimmed code is what the table's subtitle shows.
    return RelUnidade{codigo.trimmed(), *tribunal, calculaLinhasRelUnidade(tx, codigo, *tribunal, ano)};
}

QString mensagemSemEntidade(const QString &codigo)
{
    // The code is inserted exactly as passed; it is not trimmed.
    return QStringLiteral("Nenhuma Entidade Localizada para o Código ( ") + codigo + QStringLiteral(" )");
}

reports::Tabela tabelaRelUnidade(const RelUnidade &rel)
{
    using reports::TipoColuna;
    reports::Tabela t;
    t.nome = QStringLiteral("Unidades");
    t.cabecalho = {kTituloRelUnidade,
                   QStringLiteral("Unidade Orçamentária %1 (SAGRES %2)").arg(rel.codigo).arg(rel.codigoTribunal)};
    // The column keys are the query's aliases, and their order must match the cell order filled
    // below.
    t.colunas = {{QStringLiteral("ENTIDADE"), QStringLiteral("Entidadae"), TipoColuna::Inteiro, false},
                 {QStringLiteral("EMPENHO"), QStringLiteral("Empenho"), TipoColuna::Inteiro, false},
                 {QStringLiteral("PODER"), QStringLiteral("Poder"), TipoColuna::Texto, false},
                 {QStringLiteral("UNI_ORC"), QStringLiteral("Unidade Orc."), TipoColuna::Texto, false},
                 {QStringLiteral("SAGRES"), QStringLiteral("SAGRES"), TipoColuna::Inteiro, false},
                 {QStringLiteral("NOME"), QStringLiteral("Descrição"), TipoColuna::Texto, false},
                 {QStringLiteral("CPF"), QStringLiteral("CPF Agente"), TipoColuna::Texto, false}};
    for (const LinhaRelUnidade &l : rel.linhas) {
        reports::LinhaTabela linha;
        // The cells follow the order of t.colunas one for one.
        linha.celulas = {l.entidade, l.empenho, l.poder, l.uniOrc, l.sagres, l.nome, l.cpf};
        t.linhas.push_back(std::move(linha));
    }
    return t;
}

reports::Report relatorioRelUnidade(const RelUnidade &rel)
{
    using namespace reports;
    LayoutTabela layout;
    layout.pagina.paper = Paper::Letter;
    layout.pagina.orientation = Orientation::Landscape;
    layout.pagina.margins = {6.35, 6.35, 6.35, 6.35};
    const double corpo = layout.pagina.bodyWidth();
    // The fixed widths add up to 20 + 22 + 16 + 24 + 20 + 45 = 147. The name column gets the rest
    // of the body, so a body of 266.7 leaves it 119.7.
    layout.larguras = {20, 22, 16, 24, 20, 0, 45};
    layout.larguras[5] = corpo - (20 + 22 + 16 + 24 + 20 + 45);
    layout.fonte = Font{8};
    layout.cabecalho.height = 9;
    // The title fills all but the last 40 units of the body, and the page number takes those 40.
    layout.cabecalho.elements = {Element::label(QRectF(0, 0, corpo - 40, 0), kTituloRelUnidade, Font{12}),
                                 Element::pageNumber(QRectF(corpo - 40, 1, 40, 0), Font{8})};
    // The report is built from the computed table, and the lines that follow adjust the section it
    // produced.
    Report r = relatorioDaTabela(tabelaRelUnidade(rel), layout);
    r.name = kTituloRelUnidade;
    Section &s = r.sections.front();
    s.headingFont = Font{8};
    // The first five columns centred, the name and the CPF left-aligned.
    for (size_t i = 0; i < s.columns.size(); ++i) {
        // Indexes 0 to 4 are the entity, commitment, power, budget unit and SAGRES columns.
        s.columns[i].align = i < 5 ? Align::Center : Align::Left;
        s.columns[i].headingAlign = s.columns[i].align;
    }
    // Every other detail line shaded light grey, from the second on.
    s.rowFill = [](const Context &c) { return c.rowNumber() % 2 == 0 ? QColor(0xDB, 0xDB, 0xDB) : QColor(); };
    return r;
}

} // namespace tcepe::utilities
