// The line assembler: one remittance record built from its file's layout and one value per
// field, each field formatted by the routine its kind calls for and finished by
// CompletaEspacos, so a line can only come out at the layout's length (or not at all).
#pragma once

#include "core/Decimal.h"
#include "core/db/Value.h"
#include "sagres/Layout.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>
#include <variant>

namespace tcepe::sagres {

// A layout that can't give lines of its length, or values that don't fit it: a fault of the
// program, not of the user's data. The message names the file and the field.
class ErroLayout : public std::logic_error {
public:
    explicit ErroLayout(const QString &m) : std::logic_error(m.toStdString()), mensagem(m) {}
    QString mensagem;
};

// The value of one field. By kind: Constant takes nothing (or its own constant); Year, Digits,
// CleanText, RawText and Enumeration take text (integers allowed); Amount and SignedAmount take
// a Decimal (an empty value is zero; money never arrives as a double); Date takes a date (an
// empty value is the zero date). `pronto` is text already formatted by the file's own rule
// (ZerosEsquerda of a unit, FormataNEMPG ...): only CompletaEspacos is applied to it.
class Campo {
public:
    Campo() = default;
    Campo(const QString &texto) : v_(texto) {}
    Campo(const char *texto) : v_(QString::fromUtf8(texto)) {}
    Campo(int inteiro) : v_(QString::number(inteiro)) {}
    Campo(long inteiro) : v_(QString::number(inteiro)) {}
    Campo(long long inteiro) : v_(QString::number(inteiro)) {}
    Campo(const Decimal &valor) : v_(valor) {}
    Campo(const QDate &data) : v_(data) {}
    template <typename T> Campo(const std::optional<T> &v)
    {
        if (v)
            *this = Campo(*v);
    }
    // A value read from the database: NULL is empty, NUMERIC a Decimal, DATE a date.
    Campo(const db::Value &valor);

    static Campo pronto(const QString &texto)
    {
        Campo c(texto);
        c.pronto_ = true;
        return c;
    }

    bool vazio() const { return std::holds_alternative<std::monostate>(v_); }
    bool ehPronto() const { return pronto_; }
    const std::variant<std::monostate, QString, Decimal, QDate> &valor() const { return v_; }

private:
    std::variant<std::monostate, QString, Decimal, QDate> v_;
    bool pronto_ = false;
};

// Throws ErroLayout unless the fields run from position 1 without gap or overlap, every width
// is positive, and no constant is wider than its field (a shorter one is padded with blanks).
// A layout without fields (a file always written empty) passes; no line can be built from it.
void verificaLayout(const FileLayout &layout);

// The record's characters, exactly layout.recordLength() of them. Each field: its kind's
// routine (Digits: FormataNumero, or SoNumeros left-aligned where the layout pads with blanks;
// Amount: ValorTexto then FormataValor; SignedAmount: ValorTexto then FormataValorSinal; Date:
// FormataData, or "00000000" for a missing date where the layout allows the zero date;
// CleanText: LimpaTexto; Constant: its constant; Year, RawText, Enumeration: as given),
// characters with no Windows-1252 form replaced, CompletaEspacos to its width, and any control
// character left inside (a line feed kept by LimpaTexto) turned into a blank, so a record is
// one line. Throws ErroLayout for an inconsistent layout, a count of values other than one per
// field, a constant field given another value, or a value of the wrong kind.
QString montaRegistro(const FileLayout &layout, const QList<Campo> &campos);

// The record encoded in Windows-1252, followed by CR LF unless the file has no line ends.
QByteArray linhaDoArquivo(const FileLayout &layout, const QList<Campo> &campos);

// One value per field that is not a Constant, in order, completed with an empty value for each
// constant (the frame, fixed zeros), which the assembler writes itself. Throws ErroLayout for
// a count of values other than the computed fields'.
QList<Campo> comConstantes(const FileLayout &layout, const QList<Campo> &calculados);
// linhaDoArquivo() of the computed values: what a writer hands over for each record.
QByteArray linhaDosCalculados(const FileLayout &layout, const QList<Campo> &calculados);

} // namespace tcepe::sagres
