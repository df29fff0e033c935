// CPF and CNPJ check digits (modulo 11, weights 10..2 / 11..2 for CPF and 5..2,9..2 / 6..2,9..2
// for CNPJ) and the generator of unused numbers.
#include "Documentos.h"

namespace tcepe::demo {

namespace {

// Sums each digit times its weight and takes the remainder modulo 11. A remainder of 0 or 1 gives
// 0; any other gives 11 minus the remainder, so a remainder of 4 gives 7. The caller must pass
// exactly as many digits as the weight table has entries.
int digitoVerificador(const QString &base, const int *pesos)
{
    int soma = 0;
    for (qsizetype i = 0; i < base.size(); ++i)
        soma += base[i].digitValue() * pesos[i];
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

const int pesosCpf1[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
const int pesosCpf2[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
const int pesosCnpj1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
const int pesosCnpj2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};

// The second check digit is computed over the nine digits plus the first check digit, hence the
// ten weights of pesosCpf2.
QString completaCpf(const QString &nove)
{
    QString s = nove;
    s += QChar(u'0' + digitoVerificador(s, pesosCpf1));
    s += QChar(u'0' + digitoVerificador(s, pesosCpf2));
    return s;
}

QString completaCnpj(const QString &doze)
{
    QString s = doze;
    s += QChar(u'0' + digitoVerificador(s, pesosCnpj1));
    s += QChar(u'0' + digitoVerificador(s, pesosCnpj2));
    return s;
}

// Numbers made of one repeated digit are rejected by both validators and by cpf().
bool todosIguais(const QString &d)
{
    for (const QChar c : d)
        if (c != d[0])
            return false;
    return true;
}

} // namespace

QString soDigitos(const QString &texto)
{
    QString out;
    for (const QChar c : texto)
        if (c.isDigit())
            out += c;
    return out;
}

bool cpfValido(const QString &cpf)
{
    const QString d = soDigitos(cpf);
    if (d.size() != 11 || todosIguais(d))
        return false;
    // Recomputes both check digits from the first nine digits and compares the whole string.
    return completaCpf(d.left(9)) == d;
}

bool cnpjValido(const QString &cnpj)
{
    const QString d = soDigitos(cnpj);
    if (d.size() != 14 || todosIguais(d))
        return false;
    return completaCnpj(d.left(12)) == d;
}

QString formataCpf(const QString &d)
{
    return d.mid(0, 3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9, 2);
}

QString formataCnpj(const QString &d)
{
    return d.mid(0, 2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.mid(12, 2);
}

// Draws again whenever the number is all one digit or already in usados_. The set holds digits
// only, shared with cnpj().
QString GeradorDocumentos::cpf()
{
    for (;;) {
        QString base;
        for (int i = 0; i < 9; ++i)
            base += QChar(u'0' + int(rng_.inteiro(0, 9)));
        const QString d = completaCpf(base);
        if (todosIguais(d) || !usados_.insert(d).second)
            continue;
        return formataCpf(d);
    }
}

QString GeradorDocumentos::cnpj()
{
    for (;;) {
        QString base;
        // The root's first digit is 1–9 and the branch is fixed at 0001. The base therefore always
        // mixes digits, so no all-equal check is needed.
        for (int i = 0; i < 8; ++i)
            base += QChar(u'0' + int(rng_.inteiro(i == 0 ? 1 : 0, 9)));
        base += QStringLiteral("0001");
        const QString d = completaCnpj(base);
        if (!usados_.insert(d).second)
            continue;
        return formataCnpj(d);
    }
}

// Calls cpf(), so the valid number is recorded in usados_. The last digit is raised by one modulo
// 10 (9 becomes 0), which always differs from the correct digit, so cpfValido rejects the result.
// The altered number is not recorded.
QString GeradorDocumentos::cpfInvalido()
{
    const QString bom = soDigitos(cpf());
    QString d = bom;
    d[10] = QChar(u'0' + (d[10].digitValue() + 1) % 10);
    return formataCpf(d);
}

} // namespace tcepe::demo
