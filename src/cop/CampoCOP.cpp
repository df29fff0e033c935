/*
 * Turns values into the fixed-width fields of COP records: signed centavo amounts, account levels
 * read from zero runs in BALCO, and LinhaCOP, which appends padded fields to one QString and
 * checks its length against the declared width before encoding it with CR LF.
 */
#include "cop/CampoCOP.h"

#include "sagres/FuncoesTCE.h"

namespace tcepe::cop {

QString FormataValorCOP(const Decimal &valor)
{
    const std::int64_t centavos = valor.centavos();
    // The sign is dropped so only digits are counted: -12.34 is centavos -1234, digits "1234",
    // then "-00000000000001234".
    const QString digitos = QString::number(centavos < 0 ? -centavos : centavos);
    if (digitos.size() > 17)
        throw ErroCOP(QStringLiteral("O valor %1 não cabe nos 17 dígitos do campo de valor.")
                          .arg(valor.rounded(2).toString()));
    return (centavos < 0 ? QStringLiteral("-") : QStringLiteral("+")) + digitos.rightJustified(17, u'0');
}

QString NivelConta(const QString &balco, qint64 empresa)
{
    const auto zeros = [&balco](int de, int ate) { // characters de..ate (1-based) all "0"
        if (balco.size() < ate)
            return false;
        for (int i = de - 1; i < ate; ++i)
            if (balco[i] != u'0')
                return false;
        return true;
    };
    QString nivel = empresa == 0 ? QStringLiteral("5") : QStringLiteral("6");
    // Wider zero runs are tested later and override: "3110000000" passes the 5-6 and 4-6 tests and
    // ends at "3"; a BALCO under six characters fails all four and keeps "5" or "6".
    if (zeros(5, 6))
        nivel = QStringLiteral("4");
    if (zeros(4, 6))
        nivel = QStringLiteral("3");
    if (zeros(3, 6))
        nivel = QStringLiteral("2");
    if (zeros(2, 6))
        nivel = QStringLiteral("1");
    return nivel;
}

LinhaCOP &LinhaCOP::texto(int largura, const QString &valor)
{
    QString v = sagres::CompletaEspacos(largura, valor);
    // Line breaks are replaced after padding, so the field keeps its width.
    for (QChar &c : v)
        if (c == u'\r' || c == u'\n')
            c = u' ';
    texto_ += v;
    return *this;
}

LinhaCOP &LinhaCOP::limpo(int largura, const QString &valor)
{
    return texto(largura, sagres::LimpaTexto(valor));
}

LinhaCOP &LinhaCOP::digitos(int largura, const QString &valor)
{
    return texto(largura, sagres::SoNumeros(valor));
}

LinhaCOP &LinhaCOP::valor(const Decimal &v)
{
    texto_ += FormataValorCOP(v);
    return *this;
}

LinhaCOP &LinhaCOP::zeros(int campos)
{
    for (int i = 0; i < campos; ++i)
        valor(Decimal());
    return *this;
}

LinhaCOP &LinhaCOP::constante(const QString &valor)
{
    texto_ += valor;
    return *this;
}

QByteArray LinhaCOP::bytes(int larguraDeclarada) const
{
    // The message names the record by its first character, the type given to the constructor.
    if (texto_.size() != larguraDeclarada)
        throw std::logic_error(QStringLiteral("registro \"%1\" com %2 caracteres em vez de %3")
                                   .arg(texto_.left(1))
                                   .arg(texto_.size())
                                   .arg(larguraDeclarada)
                                   .toStdString());
    return sagres::CodificaWindows1252(texto_) + "\r\n";
}

} // namespace tcepe::cop
