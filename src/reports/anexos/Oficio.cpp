// The cover letter: its text as lines (tested as text) and one band that prints them.
#include "Oficio.h"

#include "reports/engine/Formato.h"
#include "reports/engine/Registry.h"

namespace tcepe::reports {

// This is the four-line addressee block that the dialog starts with. The user can edit it line by
// line.
QStringList destinatarioPadrao()
{
    return {QStringLiteral("Ao Ilmo. Sr."), QStringLiteral("Inspetor Regional do Tribunal de Contas do Estado de Pernambuco"),
            QStringLiteral("Inspetoria Regional"), QStringLiteral("Nesta")};
}

// Returns eight entries, and `relatorioOficio` reads them by index. The addressee block is a
// single entry, joined with newlines.
QStringList textoOficio(const ParametrosOficio &p, const QString &cidade)
{
    return {localEData(cidade, p.data),
            QStringLiteral("Ofício GP Nº ") + p.numero,
            p.destinatario.join(QLatin1Char('\n')),
            QStringLiteral("ASSUNTO: Encaminha Relatórios,"),
            QStringLiteral("          Senhor Inspetor"),
            QStringLiteral("          Em atenção a resolução TC nº 04/93, estamos encaminhando os Relatórios da Gestão Orçamentária e "
                           "Financeira referentes ao mês de ") +
                nomeDoMes(p.mes) + QStringLiteral(" do ano em curso."),
            QStringLiteral("          Sem mais para o momento, aproveito a oportunidade para renovar votos de estima e elevada admiração, "
                           "colocando-nos a disposição para quaisquer esclarecimentos que se façam necessários."),
            QStringLiteral("Atenciosamente,")};
}

Report relatorioOficio(const ParametrosOficio &p, const ClienteExtra &cliente, int ano, const QImage &brasao)
{
    // An invalid date is refused before any part of the report is built.
    if (!p.data.isValid())
        throw InvalidOption(QStringLiteral("A data do Ofício não é uma data válida.").toStdString());
    Report r;
    r.name = QStringLiteral("Ofício de Encaminhamento");
    r.page.paper = Paper::Letter;
    r.page.margins = {20, 12, 20, 12};
    // On letterhead paper there is no page header at all. Otherwise the period reads "month/year"
    // only for months 1 to 12, and is empty for any other value.
    if (!p.papelTimbrado) {
        const QString periodo = p.mes >= 1 && p.mes <= 12 ? QStringLiteral("%1/%2").arg(nomeDoMes(p.mes)).arg(ano) : QString();
        r.pageHeader = cabecalhoTribunal({cliente.dados.nome, QString(), QStringLiteral("ANEXO TC-18"), periodo, brasao});
    }
    const QStringList linhas = textoOficio(p, cliente.cidade);
    const Font f{11};
    // The whole letter is one title band. Each element goes on the next line index `n`, so the
    // order of the pushes is the print order.
    Band &b = r.title;
    const double w = r.page.bodyWidth();
    int n = 0;
    b.elements.push_back(Element::label({0, 8, kFullWidth, 0}, linhas[0], f, Align::Right).onLine(n++));
    b.elements.push_back(Element::label({0, 8, w, 0}, linhas[1], Font{11, true}).onLine(n++));
    // The addressee is printed from `p.destinatario` one wrapped label per line, so `linhas[2]`,
    // the joined block, is not used here.
    for (const QString &d : p.destinatario)
        b.elements.push_back(Element::label({0, 1, w, 0}, d, f).wrapped().onLine(n++));
    b.elements.push_back(Element::label({0, 8, w, 0}, linhas[3], Font{11, true}).onLine(n++));
    b.elements.push_back(Element::label({0, 8, w, 0}, linhas[4], f).onLine(n++));
    b.elements.push_back(Element::label({0, 6, w, 0}, linhas[5], f).wrapped().onLine(n++));
    b.elements.push_back(Element::label({0, 4, w, 0}, linhas[6], f).wrapped().onLine(n++));
    b.elements.push_back(Element::label({0, 8, w, 0}, linhas[7], f).onLine(n++));
    // Only the first signature of the entity is printed. With no signatures, the block is built
    // from an empty list.
    std::vector<Signature> prefeito;
    if (!cliente.dados.assinaturas.empty())
        prefeito.push_back(cliente.dados.assinaturas[0]);
    b.elements.push_back(Element::signatureBlock(20, prefeito, Font{10}).onLine(n++));
    return r;
}

} // namespace tcepe::reports
