// Fields and records of the COP 4.320 layout file: the amount field, the account level of a
// journal account, and the line assembler that pads and cuts every field by characters, checks
// the record's declared width and encodes the finished line to Windows-1252 once.
#pragma once

#include "core/Decimal.h"

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace tcepe::cop {

// A problem that ends the COP run; the message is the user's, in Portuguese.
class ErroCOP : public std::runtime_error {
public:
    explicit ErroCOP(const QString &m) : std::runtime_error(m.toStdString()), mensagem(m) {}
    QString mensagem;
};

// 18 characters: "+" (zero and positive) or "-", then the amount in centavos (two implied
// decimals) zero-filled to 17 digits. Exact: 1234.5 → +00000000000123450. Throws ErroCOP when
// the centavos need more than 17 digits.
QString FormataValorCOP(const Decimal &valor);

// The level of a journal account from the characters of BALCO: "6" ("5" for entity 0), then
// characters 5-6 "00" → "4", 4-6 "000" → "3", 3-6 "0000" → "2", 2-6 "00000" → "1"; the last
// test that holds wins.
QString NivelConta(const QString &balco, qint64 empresa);

// One record: fields appended left to right, then bytes() with the declared width.
class LinhaCOP {
public:
    explicit LinhaCOP(QChar tipo) { texto_ += tipo; }

    // Cut or blank-padded on the right; a line break inside becomes a blank, so a value can
    // never split a record.
    LinhaCOP &texto(int largura, const QString &valor);
    // LimpaTexto first.
    LinhaCOP &limpo(int largura, const QString &valor);
    // SoNumeros first.
    LinhaCOP &digitos(int largura, const QString &valor);
    LinhaCOP &valor(const Decimal &v);
    LinhaCOP &zeros(int campos = 1);
    LinhaCOP &brancos(int largura) { return texto(largura, {}); }
    // A constant written as it is ("1", "Re", "00000").
    LinhaCOP &constante(const QString &valor);

    int largura() const { return int(texto_.size()); }
    const QString &texto() const { return texto_; }
    // The Windows-1252 bytes and CR LF. Throws std::logic_error when the fields do not add up
    // to `larguraDeclarada` (a layout mistake, never a data problem).
    QByteArray bytes(int larguraDeclarada) const;

private:
    QString texto_;
};

} // namespace tcepe::cop
