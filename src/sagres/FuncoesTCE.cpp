// SAGRES field routines and the Windows-1252 encoder of remittance text. Widths are counted in
// characters; the finished line is encoded once.
#include "sagres/FuncoesTCE.h"

#include <stdexcept>

namespace tcepe::sagres {

namespace {

bool ehBranco(QChar c)
{
    // Every code unit up to U+0020 counts as blank, so tabs, line feeds and NUL are trimmed like
    // spaces.
    return c.unicode() <= 0x20;
}

// Delphi's Trim: blanks and control characters at both ends.
QString apara(const QString &s)
{
    qsizetype ini = 0;
    qsizetype fim = s.size();
    while (ini < fim && ehBranco(s[ini]))
        ++ini;
    // The bound fim > ini stops this scan where the first one ended, so an all-blank text gives an
    // empty string.
    while (fim > ini && ehBranco(s[fim - 1]))
        --fim;
    return s.mid(ini, fim - ini);
}

QString semPontos(const QString &s)
{
    QString r = s;
    r.remove(u'.');
    return r;
}

// LimpaTexto, trimmed, without any blank: the common core of FormataNumero and its kin.
QString digitosLimpos(const QString &s)
{
    // Every blank left after trimming is removed too, so " 1 234 " gives "1234".
    QString r = apara(LimpaTexto(s));
    r.remove(u' ');
    return r;
}

char16_t maiusculaAscii(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - (u'a' - u'A')) : c;
}

// The Windows-1252 byte of a UTF-16 unit, or 0 when it has none (0 itself maps to 0 first).
unsigned char byteWindows1252(char16_t c)
{
    // ASCII and the 0xA0 to 0xFF range map to the same byte; other units go through the table
    // below, and any unit not listed gives 0.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<unsigned char>(c);
    switch (c) {
    case 0x20AC: return 0x80;
    case 0x201A: return 0x82;
    case 0x0192: return 0x83;
    case 0x201E: return 0x84;
    case 0x2026: return 0x85;
    case 0x2020: return 0x86;
    case 0x2021: return 0x87;
    case 0x02C6: return 0x88;
    case 0x2030: return 0x89;
    case 0x0160: return 0x8A;
    case 0x2039: return 0x8B;
    case 0x0152: return 0x8C;
    case 0x017D: return 0x8E;
    case 0x2018: return 0x91;
    case 0x2019: return 0x92;
    case 0x201C: return 0x93;
    case 0x201D: return 0x94;
    case 0x2022: return 0x95;
    case 0x2013: return 0x96;
    case 0x2014: return 0x97;
    case 0x02DC: return 0x98;
    case 0x2122: return 0x99;
    case 0x0161: return 0x9A;
    case 0x203A: return 0x9B;
    case 0x0153: return 0x9C;
    case 0x017E: return 0x9E;
    case 0x0178: return 0x9F;
    default: return 0;
    }
}

bool temFormaWindows1252(char16_t c)
{
    // NUL is tested apart because byteWindows1252 returns 0 both for NUL and for a unit with no
    // form.
    return c == 0 || byteWindows1252(c) != 0;
}

// A Windows-1252 letter in upper case when that code page has its upper-case form (š → Š,
// œ → Œ, æ → Æ, a → A); µ, ß, ƒ and the letters without case stay.
char16_t maiusculaWindows1252(char16_t c)
{
    // ASCII letters use the plain ASCII rule, so Unicode case mapping never touches them.
    if (c < 0x80)
        return maiusculaAscii(c);
    if (!temFormaWindows1252(c))
        return c;
    // The Unicode capital may fall outside the code page; µ's capital is Greek Μ, so µ keeps its
    // form.
    const char32_t maiuscula = QChar::toUpper(char32_t(c));
    return maiuscula <= 0xFFFF && temFormaWindows1252(char16_t(maiuscula)) ? char16_t(maiuscula) : c;
}

} // namespace

QString CompletaEspacos(int largura, const QString &texto)
{
    // A zero or negative width gives an empty text before any cutting or padding happens.
    if (largura <= 0)
        return QString();
    // Cuts first, then pads: width 5 turns "ABCDEFG" into "ABCDE" and "AB" into "AB" followed by
    // three blanks.
    return texto.left(largura).leftJustified(largura, u' ');
}

QString ZerosEsquerda(const QString &texto, int largura)
{
    if (largura <= 0)
        return QString();
    // ZerosEsquerda("123", 5) gives "00123"; a longer text keeps its first characters, so
    // "1234567" gives "12345".
    return texto.left(largura).rightJustified(largura, u'0');
}

QString ZerosDireita(const QString &texto, int largura)
{
    if (largura <= 0)
        return QString();
    return texto.left(largura).leftJustified(largura, u'0');
}

QString PreencheZeros(const QString &texto, int n)
{
    // Unlike ZerosEsquerda nothing is cut, so "1234567" padded to 5 comes back whole.
    return texto.size() >= n ? texto : texto.rightJustified(n, u'0');
}

QString FormataNumero(const QString &texto, int n)
{
    // Dots go before LimpaTexto: "1.234,56" becomes "1234,56", and n = 10 gives "0001234,56".
    return PreencheZeros(digitosLimpos(semPontos(texto)), n);
}

QString FormataValor(const QString &texto, int n)
{
    return FormataNumero(texto, n);
}

QString FormataNumeroSinal(const QString &texto, int n)
{
    const QString s = semPontos(texto);
    // A minus anywhere counts; "-1.234" with n = 6 gives "-" followed by "1234" padded to 5, that
    // is "-01234".
    if (!s.contains(u'-'))
        return FormataNumero(s, n);
    return QStringLiteral("-") + PreencheZeros(digitosLimpos(s), n - 1);
}

QString FormataValorSinal(const QString &texto, int n)
{
    return FormataNumeroSinal(texto, n);
}

QString RetiraQuebras(const QString &texto)
{
    QString r = texto;
    r.remove(u'\r');
    r.remove(u'\n');
    return r;
}

QString SoNumeros(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9')
            r += c;
    return r;
}

QString RetiraAcentos(const QString &texto)
{
    static const QString de = QStringLiteral("áâãàäåÁÂÃÀÄÅéêèëÉÊÈËíîìïÍÎÌÏóôõòöÓÔÕÒÖúûùüÚÛÙÜçÇñÑýÿÝ");
    static const QString para = QStringLiteral("aaaaaaAAAAAAeeeeEEEEiiiiIIIIoooooOOOOOuuuuUUUUcCnNyyY");
    QString r = texto;
    for (QChar &c : r) {
        // Each character is looked up in de and replaced by the one at the same index in para, so
        // both strings must keep the same length and order.
        const qsizetype i = de.indexOf(c);
        if (i >= 0)
            c = para[i];
    }
    return r;
}

QString LimpaTexto(const QString &texto)
{
    QString s = texto;
    // These become blanks before blanks are collapsed, so "A/B" gives "A B".
    for (char16_t c : {u'\'', u'"', u'\\', u'/', u'\r'})
        s.replace(QChar(c), QChar(u' '));
    // These are removed, not blanked, so "12-34" gives "1234".
    for (char16_t c : {u'-', u'`', u'\u00B4', u'\u2013', u'_'})
        s.remove(QChar(c));
    // Non-overlapping, left to right, twice: the host's own rule, not a full collapse.
    for (int vez = 0; vez < 2; ++vez)
        s.replace(QStringLiteral("  "), QStringLiteral(" "));
    // The bullet goes after the collapse, so the blanks around it stay: "A • B" ends as "A" and
    // "B" with two blanks between them.
    s.remove(QChar(u'\u2022'));
    s = RetiraAcentos(s);
    // Upper-casing follows RetiraAcentos, so the letters it sees are already unaccented.
    for (QChar &c : s)
        c = QChar(maiusculaWindows1252(c.unicode()));
    return apara(s);
}

bool DataValida(const QDate &data)
{
    // A null or invalid date fails isValid; the host's day zero is refused on top of that.
    return data.isValid() && data != QDate(1899, 12, 30);
}

bool DataValida(const std::optional<QDate> &data)
{
    return data && DataValida(*data);
}

QString FormataData(const QDate &data)
{
    // The host's day zero is 30/12/1899: a missing date prints as that day.
    const QDate d = data.isValid() ? data : QDate(1899, 12, 30);
    return d.toString(QStringLiteral("ddMMyyyy"));
}

QString FormataData(const std::optional<QDate> &data)
{
    // nullopt becomes a null QDate, which the other overload prints as "30121899".
    return FormataData(data.value_or(QDate()));
}

QString ValorTexto(int decimais, const Decimal &valor)
{
    if (decimais < 0)
        decimais = 0;
    // withScale sets the exact number of decimals, then the decimal point of its text becomes a
    // comma: 1234.5 at 2 decimals gives "1234,50".
    QString t = valor.withScale(decimais).toString();
    t.replace(u'.', u',');
    return t;
}

Decimal Arredonda(int decimais, const Decimal &valor)
{
    return valor.withScale(decimais < 0 ? 0 : decimais);
}

int UltimoDiaMes(int mes, int ano)
{
    if (mes < 1 || mes > 12)
        throw std::invalid_argument("UltimoDiaMes: month outside 1 to 12");
    // QDate counts leap years, so February 2024 gives 29.
    return QDate(ano, mes, 1).daysInMonth();
}

QString IndicadorNatureza(const QString &natureza, const QString &conta, const Decimal &valor)
{
    // The sign decides first; only a zero amount looks at the nature or the account.
    if (valor.isNegative())
        return QStringLiteral("1");
    if (!valor.isZero())
        return QStringLiteral("0");
    const QString n = natureza.trimmed();
    if (!n.isEmpty())
        return n == u"C" ? QStringLiteral("1") : QStringLiteral("0");
    if (conta.isEmpty())
        return QString();
    // Only the account's first character decides: "31..." gives "0", "21..." gives "1", "9..."
    // gives "".
    switch (conta[0].unicode()) {
    case u'1':
    case u'3':
    case u'5':
    case u'7':
        return QStringLiteral("0");
    case u'2':
    case u'4':
    case u'6':
    case u'8':
        return QStringLiteral("1");
    default:
        return QString();
    }
}

QString FormataConta(const QString &conta)
{
    // A trailing blank means there is no check character, so the whole account becomes empty.
    if (conta.isEmpty() || conta.back() == u' ')
        return QString();
    // "1.2.3-x" gives "123X": the digits of all but the last character, then the last one in upper
    // case.
    return SoNumeros(conta.left(conta.size() - 1)) + QChar(maiusculaAscii(conta.back().unicode()));
}

QString FormataNEMPG(const QString &numero, const QString &formato)
{
    const QString f = formato.trimmed();
    const qsizetype n = numero.size();
    // Numbers of up to 5 characters, and every format other than D or M, pass unchanged.
    if (n <= 5 || (f != u"D" && f != u"M"))
        return numero;
    if (f == u"D") {
        if (n == 6)
            return numero;
        if (n == 7)
            return numero[3] == u'0' ? QStringLiteral("0") + numero.left(3) + numero.mid(4, 3) : numero;
        // "20230015" gives "2023" + "015" = "2023015"; anything after the eighth character is
        // dropped.
        return numero.left(4) + numero.mid(5, 3);
    }
    return n == 6 ? QStringLiteral("0") + numero : numero;
}

QString FormataAgencia(const QString &agencia)
{
    const QString d = SoNumeros(agencia);
    // The fifth digit is skipped: "12345" gives "01234" followed by "0", and "123456" gives
    // "012346".
    return ZerosEsquerda(d.left(4), 5) + (d.size() >= 6 ? QString(d[5]) : QStringLiteral("0"));
}

QString ParaWindows1252(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        // A surrogate pair is one character and gets one substitute; a lone surrogate fails
        // temFormaWindows1252 and is replaced too.
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) {
            ++i; // one character outside the code page, one substitute
            r += QChar(kSubstitutoWindows1252);
        } else {
            r += temFormaWindows1252(c.unicode()) ? c : QChar(kSubstitutoWindows1252);
        }
    }
    return r;
}

QByteArray CodificaWindows1252(const QString &texto)
{
    // Exactly one byte per UTF-16 unit, so a surrogate pair left in the text would give two
    // substitutes here; ParaWindows1252 first turns the pair into one.
    QByteArray r(texto.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        r[i] = temFormaWindows1252(c) ? char(byteWindows1252(c)) : char(kSubstitutoWindows1252);
    }
    return r;
}

} // namespace tcepe::sagres
