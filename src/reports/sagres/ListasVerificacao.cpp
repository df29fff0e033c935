// The four lists of the export's checks as banded reports: a common heading from the client
// record (problem, carried-over and bank-account lists), the cheque list with its own title and
// footer, groups and shading as each list asks.
#include "ListasVerificacao.h"

#include "reports/engine/Preview.h"

#include <QPrintPreviewDialog>

#include <algorithm>

namespace tcepe::reports {

namespace {

// The bold label font of the problem list's key header and detail, and of the account list's group
// header.
const Font kNegrito{8, true};
// The fill of the stretched box that frames each key header in the problem list.
const QColor kCaixa(216, 216, 216);
// The shade that rowFill gives every second row of the carried-over list.
const QColor kFaixa(205, 205, 205);

// Exercise, client, address and CNPJ, the page mark, and the list's title.
Band cabecalhoComum(const sagres::CabecalhoLista &c, const QString &titulo)
{
    // The band holds three lines of client data with the exercise and page mark on the right from
    // 140. The centred title sits at 14 and the rule at 20.5. A height of 22 keeps the rule inside
    // the band with a small gap before the first row.
    Band b;
    b.elements = {
        Element::label({0, 0, 140, 0}, c.cliente, Font{10, true}),
        Element::label({140, 0, kFullWidth, 0}, QStringLiteral("Exercício: ") + c.exercicio, {}, Align::Right),
        Element::label({0, 5, 140, 0}, c.endereco),
        Element::pageNumber({140, 5, kFullWidth, 0}),
        Element::label({0, 9, 140, 0}, QStringLiteral("CNPJ: ") + c.cnpj),
        Element::label({0, 14, kFullWidth, 0}, titulo, Font{11, true}, Align::Center),
        Element::hline(20.5, 0, kFullWidth, 0.4),
    };
    b.height = 22;
    return b;
}

// The columns of each list's table: key and title.
std::vector<std::pair<const char *, const char *>> camposDaLista(sagres::TipoLista tipo)
{
    // The order here is the column order of the table that tabelaLista builds. Each key must match
    // a column name of the query's rows. In the problem list the VALOR key is titled "CAMPO", like
    // the "CAMPO:" label of its group header.
    switch (tipo) {
    case sagres::TipoLista::Problemas:
        return {{"TIPO", "Tipo"}, {"CHAVE", "ID"}, {"VALOR", "CAMPO"}, {"ERRO", "Erro"}, {"SOLUCAO", "Solução"}};
    case sagres::TipoLista::Cheques:
        return {{"EMPRESA", "Entidade"}, {"ORDPG", "Ordem Pag."}, {"EXTRACT", "Ano"}, {"NEMPG", "Empenho"},
                {"NUMSUB", "Parcela"}, {"COUNT", "Qtd. de Cheques"}};
    case sagres::TipoLista::RestosExercicio:
        return {{"EMPRESA", "Entidade"}, {"NEMPG", "Empenho"}, {"DATAE", "Data do Emp."}, {"VADEM", "Valor Emp."},
                {"ANO_RESTO", "Ano do Restos"}};
    case sagres::TipoLista::ContasDuplicadas:
        return {{"SAGRES", "Conta Bancária SAGRES"}, {"EMPRESA", "Ent."}, {"BANCO", "Banco"}, {"AGENCIA", "Agência"},
                {"CONTA", "Conta"}, {"CONTAC", "Conta Completa"}, {"RECUR", "Descrição"}};
    }
    // A value outside the four cases gives no columns, so tabelaLista builds rows with no cells.
    return {};
}

// A column's type from its values, as the query returned them.
TipoColuna tipoDosValores(const db::Rows &linhas, const QString &chave)
{
    // The first non-null value decides the type. For example, values null then an int64 give
    // Inteiro. A column that is null in every row, or a list with no rows, is typed as text.
    for (const db::Row &l : linhas) {
        const db::Value &v = l[chave];
        if (v.isNull())
            continue;
        if (std::holds_alternative<Decimal>(v.storage()) || std::holds_alternative<double>(v.storage()))
            return TipoColuna::Valor;
        if (std::holds_alternative<std::int64_t>(v.storage()))
            return TipoColuna::Inteiro;
        if (std::holds_alternative<QDate>(v.storage()))
            return TipoColuna::Data;
        // Any other storage, such as a string, is typed as text.
        return TipoColuna::Texto;
    }
    return TipoColuna::Texto;
}

// The rows are grouped by TIPO and then by CHAVE, so they must come sorted by that pair, as
// tabelaLista sorts them. Otherwise one key would print under several boxes.
Report problemas(const sagres::CabecalhoLista &cabecalho, const Tabela &tabela)
{
    Report r;
    r.name = tabela.nome;
    r.pageHeader = cabecalhoComum(cabecalho, r.name);

    Section s;
    // There are no column headings, because each row prints as labelled Erro and Solução lines
    // rather than as columns.
    s.headings = false;
    Group tipo;
    tipo.field = QStringLiteral("TIPO");
    // The TIPO group has no elements of its own. Its footer height only leaves a gap after the
    // last key of each type.
    tipo.footer.height = 2;
    Group chave;
    chave.field = QStringLiteral("CHAVE");
    // The key's header box is kept on the same page as its error rows.
    chave.keepTogether = true;
    chave.header.elements = {
        Element::box({0, 1.5, kFullWidth, 0}, kCaixa).stretched(),
        Element::label({1, 2.2, 9, 0}, QStringLiteral("Tipo:"), kNegrito),
        Element::field({10, 2.2, 60, 0}, QStringLiteral("TIPO")),
        Element::label({72, 2.2, 6, 0}, QStringLiteral("ID:"), kNegrito),
        Element::field({78, 2.2, 50, 0}, QStringLiteral("CHAVE")),
        Element::label({130, 2.2, 12, 0}, QStringLiteral("CAMPO:"), kNegrito),
        Element::field({142, 2.2, 47, 0}, QStringLiteral("VALOR")),
        Element::box({0, 0, 0, 0.8}, {}, false).onLine(1),
    };
    s.groups = {tipo, chave};
    // Erro prints on the row's first line and Solução on its second. Both wrap within 172, so long
    // texts make the row taller.
    s.detail.elements = {
        Element::label({1, 0.8, 15, 0}, QStringLiteral("Erro:"), kNegrito),
        Element::field({17, 0.8, 172, 0}, QStringLiteral("ERRO")).wrapped(),
        Element::label({1, 0.5, 15, 0}, QStringLiteral("Solução:"), kNegrito).onLine(1),
        Element::field({17, 0.5, 172, 0}, QStringLiteral("SOLUCAO")).wrapped().onLine(1),
    };
    // The rows come from the computed table, so they keep the TIPO/CHAVE order that tabelaLista
    // gave them.
    s.rows = registrosDaTabela(tabela);
    r.sections.push_back(std::move(s));
    return r;
}

// The client header is ignored here. This list has only its own centred title, a page mark and a
// fixed footer line.
Report cheques(const sagres::CabecalhoLista &, const Tabela &tabela)
{
    Report r;
    r.name = tabela.nome;
    r.pageHeader.elements = {Element::label({0, 0, kFullWidth, 0}, r.name, Font{11, true}, Align::Center),
                             Element::pageNumber({140, 6, kFullWidth, 0}), Element::hline(10.5, 0, kFullWidth, 0.4)};
    r.pageHeader.height = 12;
    r.pageFooter.elements = {
        Element::hline(1, 0, kFullWidth, 0.4),
        Element::label({0, 2, kFullWidth, 0}, QStringLiteral("Inconsistencias para Exportação de Arquivos para o SAGRES"))};
    r.pageFooter.height = 6;

    Section s;
    // All six columns are right-aligned text. Their widths add up to 165 (25+30+20+30+25+35).
    s.columns = {Column::text(QStringLiteral("EMPRESA"), {QStringLiteral("Entidade")}, 25, Align::Right),
                 Column::text(QStringLiteral("ORDPG"), {QStringLiteral("Ordem Pag.")}, 30, Align::Right),
                 Column::text(QStringLiteral("EXTRACT"), {QStringLiteral("Ano")}, 20, Align::Right),
                 Column::text(QStringLiteral("NEMPG"), {QStringLiteral("Empenho")}, 30, Align::Right),
                 Column::text(QStringLiteral("NUMSUB"), {QStringLiteral("Parcela")}, 25, Align::Right),
                 Column::text(QStringLiteral("COUNT"), {QStringLiteral("Qtd. de Cheques")}, 35, Align::Right)};
    s.rows = registrosDaTabela(tabela);
    r.sections.push_back(std::move(s));
    return r;
}

Report restos(const sagres::CabecalhoLista &cabecalho, const Tabela &tabela)
{
    Report r;
    r.name = tabela.nome;
    r.pageHeader = cabecalhoComum(cabecalho, r.name);

    Section s;
    Column data = Column::text(QStringLiteral("DATAE"), {QStringLiteral("Data do Emp.")}, 30, Align::Center);
    // The DATAE column is formatted as a date instead of the raw value, and it is centred.
    data.format = Formato::data();
    s.columns = {Column::text(QStringLiteral("EMPRESA"), {QStringLiteral("Entidade")}, 25, Align::Right),
                 Column::text(QStringLiteral("NEMPG"), {QStringLiteral("Empenho")}, 35, Align::Right),
                 data,
                 Column::money(QStringLiteral("VADEM"), {QStringLiteral("Valor Emp.")}, 40, false, false),
                 Column::text(QStringLiteral("ANO_RESTO"), {QStringLiteral("Ano do Restos")}, 30, Align::Right)};
    // Every second row shaded, starting with the second.
    s.rowFill = [](const Context &c) { return c.rowNumber() % 2 == 0 ? kFaixa : QColor(); };
    s.rows = registrosDaTabela(tabela);
    r.sections.push_back(std::move(s));
    return r;
}

// The rows are grouped by the SAGRES account, one group per duplicated account. Its rows show the
// entity accounts that collide on it.
Report contas(const sagres::CabecalhoLista &cabecalho, const Tabela &tabela)
{
    Report r;
    r.name = tabela.nome;
    r.pageHeader = cabecalhoComum(cabecalho, r.name);

    Section s;
    s.columns = {Column::text(QStringLiteral("EMPRESA"), {QStringLiteral("Ent.")}, 10, Align::Center),
                 Column::text(QStringLiteral("BANCO"), {QStringLiteral("Banco")}, 12),
                 Column::text(QStringLiteral("AGENCIA"), {QStringLiteral("Agência")}, 18),
                 Column::text(QStringLiteral("CONTA"), {QStringLiteral("Conta")}, 25),
                 Column::text(QStringLiteral("CONTAC"), {QStringLiteral("Conta Completa")}, 50),
                 Column::text(QStringLiteral("RECUR"), {QStringLiteral("Descrição")}, 75)};
    // Only the widest column, Descrição at 75, wraps. The other columns keep one line.
    s.columns.back().wrap = true;
    Group chave;
    chave.field = QStringLiteral("SAGRES");
    chave.keepTogether = true;
    // The group header is computed for each group from the SAGRES value of the row being printed.
    chave.header.elements = {Element::computed(
        {0, 1.5, kFullWidth, 0},
        [](const Context &c) { return QStringLiteral("Conta Bancária SAGRES: ") + c.value(QStringLiteral("SAGRES")).toString(); },
        kNegrito)};
    chave.header.height = 6;
    s.groups = {chave};
    s.rows = registrosDaTabela(tabela);
    r.sections.push_back(std::move(s));

    // These paragraphs go into the summary, so they print once after the last group.
    const QStringList fecho{
        QStringLiteral("As contas relacionadas anteriormente causam duplicidade no sistema SAGRES, então, é de extrema "
                       "importância eliminar essa duplicidade, para tanto será necessário alterar uma ou mais contas para "
                       "que assim possam ficar diferentes."),
        QStringLiteral("Após alterar as informações com objetivo de diferenciar as contas, deve-se:"),
        QStringLiteral("-Fazer um rateio de pagamento;"), QStringLiteral("-Refazer os lançamentos do Diário/Razão"),
        QStringLiteral("-Gerar novamente os arquivos para o SAGRES.")};
    // The first paragraph starts 6 below the table, the second 2 below it, and the three steps 1
    // apart. onLine(i) puts each on its own line.
    for (int i = 0; i < fecho.size(); ++i)
        r.summary.elements.push_back(
            Element::label({0, i == 0 ? 6.0 : (i == 1 ? 2.0 : 1.0), kFullWidth, 0}, fecho[i]).wrapped().onLine(i));
    return r;
}

} // namespace

// Every row gets one cell per column, in the order of camposDaLista. A key missing from a row is
// read through the row's own lookup.
Tabela tabelaLista(const sagres::ListaVerificacao &lista)
{
    Tabela t;
    t.nome = sagres::tituloLista(lista.tipo);
    const sagres::CabecalhoLista &c = lista.cabecalho;
    // The header lines carry the same "CNPJ: " and "Exercício: " labels that cabecalhoComum
    // prints.
    t.cabecalho = {c.cliente, c.endereco, QStringLiteral("CNPJ: ") + c.cnpj, QStringLiteral("Exercício: ") + c.exercicio, t.nome};
    const auto campos = camposDaLista(lista.tipo);
    for (const auto &[chave, titulo] : campos)
        t.colunas.push_back({QString::fromLatin1(chave), QString::fromUtf8(titulo), tipoDosValores(lista.linhas, QString::fromLatin1(chave)), false});
    // This is a copy, so sorting it leaves the list's rows in query order.
    db::Rows linhas = lista.linhas;
    if (lista.tipo == sagres::TipoLista::Problemas) {
        // The same key of two entities prints under one box.
        std::stable_sort(linhas.begin(), linhas.end(), [](const db::Row &a, const db::Row &b) {
            const auto k = [](const db::Row &x) {
                return std::make_pair(x[QStringLiteral("TIPO")].toString(), x[QStringLiteral("CHAVE")].toString());
            };
            return k(a) < k(b);
        });
    }
    // The group column is TIPO for problems, SAGRES for duplicate accounts, and none for the other
    // two lists. With none, rows get no group.
    const QString grupo = lista.tipo == sagres::TipoLista::Problemas          ? QStringLiteral("TIPO")
                          : lista.tipo == sagres::TipoLista::ContasDuplicadas ? QStringLiteral("SAGRES")
                                                                              : QString();
    for (const db::Row &r : linhas) {
        LinhaTabela l;
        for (const ColunaTabela &col : t.colunas)
            l.celulas.push_back(r[col.chave]);
        if (!grupo.isEmpty())
            l.grupo = r[grupo].toString();
        t.linhas.push_back(std::move(l));
    }
    return t;
}

// The banded layout is chosen by list type. An out-of-range type falls back to the problem layout.
Report relatorioLista(sagres::TipoLista tipo, const sagres::CabecalhoLista &cabecalho, const Tabela &tabela)
{
    switch (tipo) {
    case sagres::TipoLista::Problemas: return problemas(cabecalho, tabela);
    case sagres::TipoLista::Cheques: return cheques(cabecalho, tabela);
    case sagres::TipoLista::RestosExercicio: return restos(cabecalho, tabela);
    case sagres::TipoLista::ContasDuplicadas: return contas(cabecalho, tabela);
    }
    return problemas(cabecalho, tabela);
}

Report relatorioLista(const sagres::ListaVerificacao &lista)
{
    // The same computed table that the registry exposes feeds the report, so both show the rows in
    // the same order.
    return relatorioLista(lista.tipo, lista.cabecalho, tabelaLista(lista));
}

std::unique_ptr<QPrintPreviewDialog> previewLista(const sagres::ListaVerificacao &lista, QWidget *parent)
{
    // The report is laid out into pages first. The preview then shows that page model.
    return createPreview(buildPageModel(relatorioLista(lista)), parent);
}

// These names are the keys under which RegistroListas.cpp registers each list. They are also what
// tcepe-cli report accepts.
QString nomeRelatorioLista(sagres::TipoLista tipo)
{
    switch (tipo) {
    case sagres::TipoLista::Problemas: return QStringLiteral("sagres-problemas");
    case sagres::TipoLista::Cheques: return QStringLiteral("sagres-cheques");
    case sagres::TipoLista::RestosExercicio: return QStringLiteral("sagres-restos-exercicio");
    case sagres::TipoLista::ContasDuplicadas: return QStringLiteral("sagres-contas-duplicadas");
    }
    // An out-of-range type has an empty name.
    return {};
}

} // namespace tcepe::reports
