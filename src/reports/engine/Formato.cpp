// pt-BR formats built by hand rather than through QLocale, so the text never depends on the
// machine's locale or on the Qt version's locale data.
#include "Formato.h"

#include <QStringList>

#include <array>

namespace tcepe::reports {

namespace {

// Absolute value as an unsigned number. The negation is done in unsigned arithmetic, which wraps,
// so even the most negative int64 gives 2^63, a value that negating the signed input could not
// hold.
std::uint64_t magnitude(std::int64_t v)
{
    return v < 0 ? std::uint64_t(0) - std::uint64_t(v) : std::uint64_t(v);
}

// Dots are inserted every three digits, counting from the right. The loop walks right to left, so
// an insertion never shifts the places still to come. For "1234567" (size 7) dots go in at 4 and
// then at 1, giving "1.234.567". Three digits or fewer get no dot.
QString agrupaMilhar(std::uint64_t inteiro, bool milhar)
{
    QString digitos = QString::number(inteiro);
    if (milhar)
        for (qsizetype i = digitos.size() - 3; i > 0; i -= 3)
            digitos.insert(i, QLatin1Char('.'));
    return digitos;
}

// A value that is not negative comes back unchanged. A negative one gets its minus either in front
// or trailing, as in "50,00-".
QString comSinal(const QString &texto, bool negativo, bool sinalDepois)
{
    if (!negativo)
        return texto;
    return sinalDepois ? texto + QLatin1Char('-') : QLatin1Char('-') + texto;
}

const std::array<const char *, 20> kUnidades = {
    "",     "um",   "dois",  "três",     "quatro",   "cinco",    "seis",      "sete",     "oito",    "nove",
    "dez",  "onze", "doze",  "treze",    "quatorze", "quinze",   "dezesseis", "dezessete", "dezoito", "dezenove"};
const std::array<const char *, 10> kDezenas = {"",         "",         "vinte",    "trinta",  "quarenta",
                                               "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
const std::array<const char *, 10> kCentenas = {"",           "cento",      "duzentos",  "trezentos",
                                                "quatrocentos", "quinhentos", "seiscentos", "setecentos",
                                                "oitocentos",   "novecentos"};
// Short scale, as Brazil counts: 10^6 milhão, 10^9 bilhão ...
const std::array<std::pair<const char *, const char *>, 7> kEscalas = {{{"", ""},
                                                                        {"mil", "mil"},
                                                                        {"milhão", "milhões"},
                                                                        {"bilhão", "bilhões"},
                                                                        {"trilhão", "trilhões"},
                                                                        {"quatrilhão", "quatrilhões"},
                                                                        {"quintilhão", "quintilhões"}}};

// Words for 0 to 999, with the parts joined by " e ": 345 gives "trezentos e quarenta e cinco". A
// bare 100 is "cem", but 101 uses the centena "cento", giving "cento e um". Numbers 10 to 19 come
// whole from kUnidades. Zero gives an empty string.
QString ate999(int n)
{
    if (n == 100)
        return QStringLiteral("cem");
    QStringList partes;
    if (n >= 100)
        partes << QString::fromUtf8(kCentenas[size_t(n / 100)]);
    const int resto = n % 100;
    if (resto >= 20) {
        partes << QString::fromUtf8(kDezenas[size_t(resto / 10)]);
        if (resto % 10)
            partes << QString::fromUtf8(kUnidades[size_t(resto % 10)]);
    } else if (resto > 0) {
        partes << QString::fromUtf8(kUnidades[size_t(resto)]);
    }
    return partes.join(QStringLiteral(" e "));
}

// A whole number in words. Groups of thousands are joined by a blank, except that the last
// group takes "e" when it is below one hundred or a round hundred ("mil e cem",
// "mil duzentos e trinta e quatro", "um milhão e quinhentos mil").
QString inteiroPorExtenso(std::uint64_t n)
{
    // The number is split into groups of three digits, lowest first. Seven groups reach 10^21,
    // which is above the uint64 maximum (about 1.8×10^19), so no digits are left over.
    std::array<int, kEscalas.size()> grupos{};
    for (size_t i = 0; i < grupos.size() && n > 0; ++i, n /= 1000)
        grupos[i] = int(n % 1000);
    // ultimo is the lowest non-zero group. Printing runs from the highest group down, so this
    // group is the one printed last, and the " e " rule applies to it.
    size_t ultimo = grupos.size();
    for (size_t i = 0; i < grupos.size(); ++i)
        if (grupos[i]) {
            ultimo = i;
            break;
        }
    QString texto;
    // The countdown form `i-- > 0` visits the indices from 6 down to 0 without an unsigned wrap.
    for (size_t i = grupos.size(); i-- > 0;) {
        const int g = grupos[i];
        if (!g)
            continue;
        QString palavras;
        // The thousands group drops "um", so 1000 gives "mil" and 2000 gives "dois mil". Higher
        // scales take the singular name only when the group is exactly 1, as in "um milhão" versus
        // "dois milhões".
        if (i == 0)
            palavras = ate999(g);
        else if (i == 1)
            palavras = g == 1 ? QStringLiteral("mil") : ate999(g) + QStringLiteral(" mil");
        else
            palavras = ate999(g) + QLatin1Char(' ') + QString::fromUtf8(g == 1 ? kEscalas[i].first : kEscalas[i].second);
        // Example: 1100 splits into groups [100, 1]. "mil" is printed first. Then 100 is ultimo
        // and a round hundred, so it joins with " e ", giving "mil e cem". For 1234 the last group
        // is 234, so it joins with a blank: "mil duzentos e trinta e quatro".
        if (!texto.isEmpty())
            texto += (i == ultimo && (g < 100 || g % 100 == 0)) ? QStringLiteral(" e ") : QStringLiteral(" ");
        texto += palavras;
    }
    return texto;
}

} // namespace

QString formataValor(const Decimal &valor, const Formato &f)
{
    // A negative number of decimals is treated as zero decimals.
    const int casas = f.casas < 0 ? 0 : f.casas;
    // After rounding, raw() is read below as the amount in units of 10^-casas. The zero test also
    // runs after rounding, so with two casas 0.004 prints blank when brancoSeZero is set.
    const Decimal r = valor.rounded(casas).withScale(casas);
    if (r.isZero() && f.brancoSeZero)
        return {};
    std::uint64_t divisor = 1;
    for (int i = 0; i < casas; ++i)
        divisor *= 10;
    const std::uint64_t mag = magnitude(r.raw());
    // Example with casas 2: raw -123456 gives mag 123456. The integer part 1234 becomes "1.234".
    // The fraction 56 is padded to the number of casas, so 5 would become "05". The text is
    // "1.234,56", then "-1.234,56" or "1.234,56-".
    QString texto = agrupaMilhar(mag / divisor, f.milhar);
    if (casas > 0)
        texto += QLatin1Char(',') + QString::number(mag % divisor).rightJustified(casas, QLatin1Char('0'));
    // The sign is taken from the rounded value, not from the input.
    return comSinal(texto, r.isNegative(), f.sinalDepois);
}

QString formataInteiro(std::int64_t valor, bool milhar)
{
    // Integers always put the minus in front; only amounts can have a trailing sign.
    return comSinal(agrupaMilhar(magnitude(valor), milhar), valor < 0, false);
}

QString formataData(const QDate &data)
{
    // The pattern uses only numeric fields, so the machine's locale does not change the result.
    return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString nomeDoMes(int mes)
{
    static const std::array<const char *, 12> nomes = {"Janeiro", "Fevereiro", "Março",    "Abril",
                                                       "Maio",    "Junho",     "Julho",    "Agosto",
                                                       "Setembro", "Outubro",  "Novembro", "Dezembro"};
    return mes >= 1 && mes <= 12 ? QString::fromUtf8(nomes[size_t(mes - 1)]) : QString();
}

QString dataPorExtenso(const QDate &data)
{
    if (!data.isValid())
        return {};
    // The day is not zero-padded ("1 de Março de 2024"), and the month name comes from the fixed
    // table in nomeDoMes.
    return QStringLiteral("%1 de %2 de %3").arg(data.day()).arg(nomeDoMes(data.month())).arg(data.year());
}

QString valorPorExtenso(const Decimal &valor)
{
    // The sign is dropped, so a negative amount is spelled like its magnitude. Example: 1234.56
    // gives 123456 centavos, which is 1234 reais and 56 centavos.
    const std::uint64_t centavos = magnitude(valor.centavos());
    const std::uint64_t reais = centavos / 100;
    const std::uint64_t resto = centavos % 100;
    if (reais == 0 && resto == 0)
        return QStringLiteral("zero reais");
    QString texto;
    if (reais > 0) {
        texto = inteiroPorExtenso(reais);
        // "um milhão de reais": a round million or more takes "de" before the currency.
        if (reais >= 1000000 && reais % 1000000 == 0)
            texto += QStringLiteral(" de");
        texto += reais == 1 ? QStringLiteral(" real") : QStringLiteral(" reais");
    }
    // With no reais, only the centavos part is written, as in "cinquenta e seis centavos", without
    // a leading "zero reais".
    if (resto > 0) {
        if (!texto.isEmpty())
            texto += QStringLiteral(" e ");
        texto += inteiroPorExtenso(resto) + (resto == 1 ? QStringLiteral(" centavo") : QStringLiteral(" centavos"));
    }
    return texto;
}

QString formata(const db::Value &valor, const Formato &f)
{
    if (valor.isNull())
        return {};
    const auto &v = valor.storage();
    switch (f.tipo) {
    case Formato::Tipo::Valor:
        // If the value will not convert to the type the format asks for, the switch breaks and the
        // value prints as its own text.
        if (auto d = valor.toDecimal())
            return formataValor(*d, f);
        break;
    case Formato::Tipo::Inteiro:
        if (auto n = valor.toInt())
            return (*n == 0 && f.brancoSeZero) ? QString() : formataInteiro(*n, f.milhar);
        break;
    case Formato::Tipo::Data:
        if (auto d = valor.toDate())
            return formataData(*d);
        break;
    case Formato::Tipo::DataExtenso:
        if (auto d = valor.toDate())
            return dataPorExtenso(*d);
        break;
    case Formato::Tipo::Automatico:
        // Automatico chooses by the alternative the value actually stores. A double goes through
        // toDecimal and then uses f's decimals and options. An integer always prints without a
        // thousands separator, whatever f.milhar says.
        if (std::holds_alternative<Decimal>(v) || std::holds_alternative<double>(v))
            return formataValor(*valor.toDecimal(), f);
        if (auto n = std::get_if<std::int64_t>(&v))
            return (*n == 0 && f.brancoSeZero) ? QString() : formataInteiro(*n, false);
        if (std::holds_alternative<QDate>(v))
            return formataData(*valor.toDate());
        if (auto dt = std::get_if<QDateTime>(&v))
            return dt->toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        break;
    }
    // A value the format does not apply to prints as its own text.
    return valor.toString();
}

QString paginaDe(int pagina, int total)
{
    return QStringLiteral("Página %1 de %2").arg(pagina).arg(total);
}

} // namespace tcepe::reports
