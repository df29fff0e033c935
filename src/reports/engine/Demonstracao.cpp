// The demonstration report: synthetic rows through every common band (page header and footer,
// title, a group with its total, a running total, the grand total, signatures). It needs no
// database unless asked for the client's name, so tcepe-cli's report command and its session on
// demand can be checked end to end before the real reports exist.
#include "Parametros.h"
#include "Registry.h"

#include "core/Session.h"

namespace tcepe::reports {

namespace {

constexpr int kLinhasPadrao = 6;
constexpr int kLinhasPorGrupo = 4;

std::optional<Report> demonstracao(ReportRequest &request)
{
    int linhas = kLinhasPadrao;
    try {
        linhas = inteiroDoPedido(request, QStringLiteral("--linhas"), 0, 100000).value_or(kLinhasPadrao);
    } catch (const InvalidOption &) {
        throw InvalidOption(QStringLiteral("Número de linhas inválido: %1")
                                .arg(request.option(QStringLiteral("--linhas")))
                                .toStdString());
    }

    Report r;
    r.name = QStringLiteral("Relatório de demonstração");
    const Font negrito{8, true};
    const QString cliente = request.has(QStringLiteral("--cliente"))
                                ? request.session().cliente()[QStringLiteral("CLNT1")].toString()
                                : QStringLiteral("TCE-PE");
    r.pageHeader.elements = {Element::label({0, 0, 150, 0}, cliente, negrito),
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
                 Column::money(QStringLiteral("VALOR"), {QStringLiteral("Valor"), QStringLiteral("(R$)")}, 35),
                 Column::money(QStringLiteral("ACUMULADO"), {QStringLiteral("Acumulado"), QStringLiteral("(R$)")}, 35,
                               false, false)};
    s.columns[1].wrap = true;
    s.columns[3].runningTotalOf = QStringLiteral("VALOR");
    s.emptyText = kSemMovimento;

    Group g;
    g.field = QStringLiteral("GRUPO");
    g.header.elements = {Element::box({0, 1, kFullWidth, 5}, QColor(216, 216, 216)),
                         Element::field({1, 1.5, 100, 0}, QStringLiteral("GRUPO"), {}, negrito)};
    g.header.height = 7;
    g.footer.sums = true;
    g.footer.elements = {Element::label({15, 0.4, 95, 0}, QStringLiteral("Total do Grupo"), negrito)};
    s.groups = {g};
    s.footer.sums = true;
    s.footer.elements = {Element::hline(0), Element::label({15, 0.4, 95, 0}, QStringLiteral("TOTAL GERAL"), negrito)};

    for (int i = 1; i <= linhas; ++i)
        s.rows.push_back(Record{{QStringLiteral("GRUPO"), QStringLiteral("Grupo %1").arg((i - 1) / kLinhasPorGrupo + 1)},
                                {QStringLiteral("ITEM"), i},
                                {QStringLiteral("DESCRICAO"), QStringLiteral("Lançamento de demonstração número %1").arg(i)},
                                {QStringLiteral("VALOR"), Decimal::fromCentavos(12345LL * i)}});
    r.sections.push_back(std::move(s));

    r.summary.elements = {Element::signatureBlock(
        15, {{QStringLiteral("Fulano de Tal"), QStringLiteral("Prefeito")}, {QStringLiteral("Beltrano"), QStringLiteral("Contador")}})};
    return r;
}

const bool registrado = registerReport(
    {QStringLiteral("demonstracao"), QStringLiteral("relatório de demonstração com linhas sintéticas; só lê a base com --cliente"),
     {{QStringLiteral("--linhas"), QStringLiteral("N"), QStringLiteral("quantas linhas (padrão 6)")},
      {QStringLiteral("--cliente"), {}, QStringLiteral("o nome do cliente (CADCLI.CLNT1) no cabeçalho, lido da base do exercício")}},
     demonstracao});

} // namespace

} // namespace tcepe::reports
