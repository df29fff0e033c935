// CPF and CNPJ check digits.
#include "DigitosVerificadores.h"

#include <vector>

namespace tcepe {

namespace {

// The digits of a document typed with only its own punctuation; empty otherwise.
QString digitosDoDocumento(const QString &texto, const QString &pontuacao)
{
    QString d;
    for (const QChar c : texto) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            d += c;
        else if (!pontuacao.contains(c))
            return QString();
    }
    return d;
}

// A run of one repeated digit passes the arithmetic but is no document.
bool digitosRepetidos(const QString &d)
{
    return d.count(d[0]) == d.size();
}

// The check digit after the digits the weights cover (modulus 11; the CPF and CNPJ rules differ
// only in how the remainder becomes the digit).
int digito(const QString &d, const std::vector<int> &pesos, bool cpf)
{
    int soma = 0;
    for (size_t i = 0; i < pesos.size(); ++i)
        soma += d[qsizetype(i)].digitValue() * pesos[i];
    if (cpf) {
        const int r = soma * 10 % 11;
        return r == 10 ? 0 : r;
    }
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

} // namespace

bool cpfValido(const QString &texto)
{
    const QString d = digitosDoDocumento(texto, QStringLiteral(".-"));
    if (d.size() != 11 || digitosRepetidos(d))
        return false;
    return digito(d, {10, 9, 8, 7, 6, 5, 4, 3, 2}, true) == d[9].digitValue()
           && digito(d, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}, true) == d[10].digitValue();
}

bool cnpjValido(const QString &texto)
{
    const QString d = digitosDoDocumento(texto, QStringLiteral("./-"));
    if (d.size() != 14 || digitosRepetidos(d))
        return false;
    return digito(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}, false) == d[12].digitValue()
           && digito(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}, false) == d[13].digitValue();
}

} // namespace tcepe
