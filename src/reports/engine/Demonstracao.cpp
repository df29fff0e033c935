// The demonstration report: synthetic rows through every common band (page header and footer,
// title, a group with its total, a running total, the grand total, signatures). It needs no
// database unless asked for the client's name, so tcepe-cli's report command and its session on
// demand can be checked end to end before the real reports exist. It is built as every report
// is: typed parameters, a computed table (with the group totals, the running total and the
// grand total), and the banded layout that only places them.
#include "Formato.h"
#include "Parametros.h"
#include "Registry.h"

#include "core/Session.h"

namespace tcepe::reports {

namespace {

constexpr int kLinhasPadrao = 6;
constexpr int kLinhasPorGrupo = 4;

struct ParametrosDemonstracao {
    int linhas = kLinhasPadrao;
    bool cliente = false; // the client's name in the heading, read from the exercise's database
};

ParametrosDemonstracao parametrosDemonstracao(ReportRequest &request)
{
    ParametrosDemonstracao p;
    try {
        p.linhas = inteiroDoPedido(request, QStringLiteral("--linhas"), 0, 100000).value_or(kLinhasPadrao);
    } catch (const InvalidOption &) {
        throw InvalidOption(QStringLiteral("Número de linhas inválido: %1")
                                .arg(request.option(QStringLiteral("--linhas")))
                                .toStdString());
    }
    p.cliente = request.has(QStringLiteral("--cliente"));
    return p;
}

struct Demonstracao {
    QString cliente;
    Tabela tabela;                        // the rows and the grand total
    QHash<QString, Decimal> totalDoGrupo; // by the rows' group
    std::vector<Decimal> acumulado;       // the running total, row by row (printed only)
};

const QString kNome = QStringLiteral("Relatório de demonstração");

// The computed table: pure, from the parameters alone.
Demonstracao calculaDemonstracao(const ParametrosDemonstracao &p, const QString &cliente)
{
    Demonstracao d;
    d.cliente = cliente;
    Tabela &t = d.tabela;
    t.nome = kNome;
    t.cabecalho << kNome;
    t.colunas = {{QStringLiteral("ITEM"), QStringLiteral("Item"), TipoColuna::Inteiro, false},
                 {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), TipoColuna::Texto, false},
                 {QStringLiteral("VALOR"), QStringLiteral("Valor (R$)"), TipoColuna::Valor, false}};
    Decimal total;
    for (int i = 1; i <= p.linhas; ++i) {
        const Decimal valor = Decimal::fromCentavos(12345LL * i);
        LinhaTabela l;
        l.grupo = QStringLiteral("Grupo %1").arg((i - 1) / kLinhasPorGrupo + 1);
        l.celulas = {i, QStringLiteral("Lançamento de demonstração número %1").arg(i), valor};
        total += valor;
        d.totalDoGrupo[l.grupo] += valor;
        d.acumulado.push_back(total);
        t.linhas.push_back(std::move(l));
    }
    if (!t.linhas.empty()) {
        LinhaTabela l;
        l.destaque = true;
        l.celulas = {QStringLiteral("TOTAL"), {}, total};
        t.totais.push_back(std::move(l));
    }
    return d;
}

// The banded layout: every amount comes from the computed table.
Report paginaDemonstracao(const Demonstracao &d)
{
    Report r;
    r.name = kNome;
    const Font negrito{8, true};
    r.pageHeader.elements = {Element::label({0, 0, 150, 0}, d.cliente, negrito),
                             Element::pageNumber({150, 0, kFullWidth, 0}), Element::hline(5)};
    r.pageHeader.height = 7;
    r.pageFooter.elements = {Element::hline(1),
                             Element::label({0, 2, kFullWidth, 0}, QStringLiteral("Demonstração da camada de relatórios"))};
    r.title.elements = {Element::label({0, 0, kFullWidth, 0}, QStringLiteral("RELATÓRIO DE DEMONSTRAÇÃO"), Font{12, true},
                                       Align::Center)};
    r.title.height = 9;

    Section s;
    s.columns = {Column::text(QStringLiteral("ITEM"), {QStringLiteral("Item")}, 15, Align::Right),
                 Column::text(QStringLiteral("DESCRICAO"), {QStringLiteral("Descrição")}, 95),
                 Column::money(QStringLiteral("VALOR"), {QStringLiteral("Valor"), QStringLiteral("(R$)")}, 35, false, false),
                 Column::money(QStringLiteral("ACUMULADO"), {QStringLiteral("Acumulado"), QStringLiteral("(R$)")}, 35,
                               false, false)};
    s.columns[1].wrap = true;
    s.emptyText = kSemMovimento;

    // A total of the table under the amount column, placed as a cell of that column.
    const double xValor = 15 + 95, largura = 35, recuo = 0.5;
    const auto sob = [&](std::function<QString(const Context &)> texto) {
        return Element::computed({xValor + recuo, 0, largura - 2 * recuo, 0}, std::move(texto), negrito, Align::Right)
            .padded(s.padding);
    };
    Group g;
    g.field = QStringLiteral("GRUPO");
    g.header.elements = {Element::box({0, 1, kFullWidth, 5}, QColor(216, 216, 216)),
                         Element::field({1, 1.5, 100, 0}, QStringLiteral("GRUPO"), {}, negrito)};
    g.header.height = 7;
    const QHash<QString, Decimal> grupos = d.totalDoGrupo;
    g.footer.elements = {Element::label({15, 0.4, 95, 0}, QStringLiteral("Total do Grupo"), negrito),
                         sob([grupos](const Context &c) {
                             return formata(db::Value(grupos.value(c.value(QStringLiteral("GRUPO")).toString())), Formato::valor());
                         })};
    s.groups = {g};
    const db::Value total = d.tabela.totais.empty() ? db::Value(Decimal{}) : d.tabela.totais.front().celulas.back();
    s.footer.elements = {Element::hline(0), Element::label({15, 0.4, 95, 0}, QStringLiteral("TOTAL GERAL"), negrito),
                         sob([total](const Context &) { return formata(total, Formato::valor()); })};

    s.rows = registrosDaTabela(d.tabela);
    for (size_t i = 0; i < s.rows.size(); ++i) {
        s.rows[i].set(QStringLiteral("GRUPO"), d.tabela.linhas[i].grupo);
        s.rows[i].set(QStringLiteral("ACUMULADO"), d.acumulado[i]);
    }
    r.sections.push_back(std::move(s));

    r.summary.elements = {Element::signatureBlock(
        15, {{QStringLiteral("Fulano de Tal"), QStringLiteral("Prefeito")}, {QStringLiteral("Beltrano"), QStringLiteral("Contador")}})};
    return r;
}

const bool registrado = registraRelatorio(RelatorioCalculado<ParametrosDemonstracao, Demonstracao>{
    QStringLiteral("demonstracao"),
    QStringLiteral("relatório de demonstração com linhas sintéticas; só lê a base com --cliente"),
    {{QStringLiteral("--linhas"), QStringLiteral("N"), QStringLiteral("quantas linhas (padrão 6)")},
     {QStringLiteral("--cliente"), {}, QStringLiteral("o nome do cliente (CADCLI.CLNT1) no cabeçalho, lido da base do exercício")}},
    parametrosDemonstracao,
    [](ReportRequest &request, const ParametrosDemonstracao &p) -> std::optional<Demonstracao> {
        const QString cliente =
            p.cliente ? request.session().cliente()[QStringLiteral("CLNT1")].toString() : QStringLiteral("TCE-PE");
        return calculaDemonstracao(p, cliente);
    },
    [](const Demonstracao &d) { return std::vector<Tabela>{d.tabela}; },
    paginaDemonstracao});

} // namespace

} // namespace tcepe::reports
