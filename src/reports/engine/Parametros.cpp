// The period rules and the parsing of the options that carry a report's parameters.
#include "Parametros.h"

#include "Formato.h"
#include "Registry.h"

namespace tcepe::reports {

namespace {

// Every refusal in this file goes through here, so a message for the user always reaches the
// caller as InvalidOption. Because it is noreturn, callers can go on as if the check passed.
[[noreturn]] void recusa(const QString &mensagem)
{
    throw InvalidOption(mensagem.toStdString());
}

} // namespace

int Periodo::bimestre() const
{
    // An explicit bimester wins; otherwise it comes from the month: mes 3 gives (3 + 1) / 2 = 2
    // and mes 12 gives 13 / 2 = 6, while a typed period (mes 0) gives 0.
    if (bim != 0)
        return bim;
    return mes >= 1 && mes <= 12 ? (mes + 1) / 2 : 0;
}

QString Periodo::linha(FormaPeriodo forma) const
{
    // Mes and Bimestre return their own text; Datas, and any value the switch does not list, fall
    // through to the "start até end" line below.
    switch (forma) {
    case FormaPeriodo::Mes:
        return QStringLiteral("%1/%2").arg(nomeDoMes(mes)).arg(ano);
    case FormaPeriodo::Bimestre:
        return QStringLiteral("%1º Bimestre de %2").arg(bimestre()).arg(ano);
    case FormaPeriodo::Datas:
        break;
    }
    return formataData(inicio) + QStringLiteral(" até ") + formataData(fim);
}

Periodo periodoDoMes(int mes, int ano)
{
    if (mes < 1 || mes > 12)
        recusa(QStringLiteral("Mês de referência inválido: %1 (de 1 a 12).").arg(mes));
    Periodo p;
    p.mes = mes;
    p.ano = ano;
    // January starts on the 2nd because the 1st holds the opening entries; the end is the next
    // month's 1st minus one day, so February 2024 ends on 29/02/2024.
    p.inicio = QDate(ano, mes, mes == 1 ? 2 : 1);
    p.fim = QDate(ano, mes, 1).addMonths(1).addDays(-1);
    return p;
}

Periodo periodoDoBimestre(int bimestre, int ano)
{
    if (bimestre < 1 || bimestre > 6)
        recusa(QStringLiteral("Bimestre inválido: %1 (de 1 a 6).").arg(bimestre));
    Periodo p;
    p.bim = bimestre;
    p.ano = ano;
    // The bimester's first month: bimester 3 gives month 5, so the period runs from 1 May to 1
    // July minus a day, 30 June; bimester 1 starts on 2 January.
    const int primeiro = 2 * bimestre - 1;
    p.inicio = QDate(ano, primeiro, primeiro == 1 ? 2 : 1);
    p.fim = QDate(ano, primeiro, 1).addMonths(2).addDays(-1);
    return p;
}

Periodo periodoDigitado(const QDate &inicio, const QDate &fim, int ano)
{
    if (!inicio.isValid() || !fim.isValid())
        recusa(QStringLiteral("Especifique um Periodo ou Escolha o Mês de Referência!"));
    if (inicio.year() != ano || fim.year() != ano)
        recusa(QStringLiteral("O período deve estar dentro do exercício de %1.").arg(ano));
    Periodo p;
    p.ano = ano;
    // The 1st of January holds the opening entries, never movement of a period.
    p.inicio = inicio < QDate(ano, 1, 2) ? QDate(ano, 1, 2) : inicio;
    p.fim = fim;
    // Only 1 January is moved, so a period typed as 01/01 to 01/01 becomes 02/01 to 01/01 and is
    // refused here.
    if (p.inicio > p.fim)
        recusa(QStringLiteral("Período inválido: a data inicial (%1) é posterior à final (%2).")
                   .arg(formataData(p.inicio), formataData(p.fim)));
    return p;
}

QDate fimDoMesNoExercicio(const QDate &data, int ano)
{
    if (!data.isValid())
        return {};
    // Keeps the month of `data` but takes the year from the exercise: 15/03/2023 with ano 2024
    // gives 31/03/2024; an invalid date gives a null QDate.
    return QDate(ano, data.month(), 1).addMonths(1).addDays(-1);
}

std::optional<QDate> dataDigitada(const QString &texto)
{
    // Surrounding blanks are dropped before parsing; any text that does not parse in this fixed
    // day/month/year pattern yields no date.
    const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        return std::nullopt;
    return d;
}

std::optional<int> inteiroDoPedido(const ReportRequest &pedido, const QString &nome, int minimo, int maximo)
{
    if (!pedido.has(nome))
        return std::nullopt;
    // Digits only: no sign, no blanks inside, at most what an int holds.
    const QString texto = pedido.option(nome).trimmed();
    // At most ten digits keeps the text within qint64, so toLongLong cannot overflow before the
    // range check: "007" gives 7, while "-3", "1 2" and an empty value are refused.
    bool ok = !texto.isEmpty() && texto.size() <= 10;
    for (const QChar c : texto)
        ok = ok && c >= u'0' && c <= u'9';
    // The -1 only marks a text already refused; n stays a qint64 for the comparison, so a value
    // beyond int's range is refused rather than wrapped.
    const qint64 n = ok ? texto.toLongLong() : -1;
    if (!ok || n < minimo || n > maximo)
        recusa(QStringLiteral("Valor inválido para %1: %2").arg(nome, pedido.option(nome)));
    return int(n);
}

Periodo periodoDoPedido(const ReportRequest &pedido, int ano)
{
    // The choices exclude each other: a bimester may not come with a month or dates, a month may
    // not come with dates, and a request with none of them is refused.
    const bool datas = pedido.has(opcao::kInicio) || pedido.has(opcao::kFim);
    if (pedido.has(opcao::kBimestre)) {
        if (datas || pedido.has(opcao::kMes))
            recusa(QStringLiteral("Escolha o bimestre (%1), o mês (%2) ou o período (%3 e %4), só um deles.")
                       .arg(opcao::kBimestre, opcao::kMes, opcao::kInicio, opcao::kFim));
        // The option is present here, so inteiroDoPedido either returns a value or throws, and the
        // dereference always has a value.
        return periodoDoBimestre(*inteiroDoPedido(pedido, opcao::kBimestre, 1, 6), ano);
    }
    if (pedido.has(opcao::kMes)) {
        if (datas)
            recusa(QStringLiteral("Escolha o mês (%1) ou o período (%2 e %3), não os dois.")
                       .arg(opcao::kMes, opcao::kInicio, opcao::kFim));
        return periodoDoMes(*inteiroDoPedido(pedido, opcao::kMes, 1, 12), ano);
    }
    if (!datas)
        recusa(QStringLiteral("Especifique um Periodo ou Escolha o Mês de Referência!"));
    // An absent --from or --to reads as an empty string, which dataDigitada rejects, so giving
    // only one of the two is refused, naming the missing option.
    const auto data = [&](const QString &nome) {
        const std::optional<QDate> d = dataDigitada(pedido.option(nome));
        if (!d)
            recusa(QStringLiteral("Data inválida para %1: \"%2\" (dd/mm/aaaa).").arg(nome, pedido.option(nome)));
        return *d;
    };
    return periodoDigitado(data(opcao::kInicio), data(opcao::kFim), ano);
}

} // namespace tcepe::reports
