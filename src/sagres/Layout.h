// Machine-readable record layouts of the SAGRES remittance files: for each file its number,
// name, title and line end, and for each field its position, width and kind. Writers build
// their lines through a layout, and the checker re-reads files against it.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tcepe::sagres {

enum class LineEnd {
    CrLf, // every record ends with carriage return and line feed
    None, // the budget file: its single record has no line end
};

enum class FieldKind {
    Constant,     // frame constant ("000000", the 38 zeros of Dotacao.txt): `constant` holds it
    Year,         // the exercise year, 4 digits
    Digits,       // a code of digits, zero-filled on the left (FormataNumero, ZerosEsquerda)
    Amount,       // FormataValor: zero-filled, decimal comma, no sign
    SignedAmount, // FormataValorSinal: as Amount, with a leading "-" when negative
    Date,         // ddmmyyyy; `zeroDateAllowed` when the file writes "00000000" for no date
    CleanText,    // LimpaTexto then CompletaEspacos: upper case, no accents or removed characters
    RawText,      // CompletaEspacos only (codes kept as the host has them)
    Enumeration,  // one of `allowed`
};

struct FieldLayout {
    QString name;        // the record table's field name
    int position = 0;    // first column, counted from 1
    int width = 0;
    FieldKind kind = FieldKind::RawText;
    QString constant;    // Constant
    QStringList allowed; // Enumeration
    bool zeroDateAllowed = false;
    int decimals = 2;    // Amount, SignedAmount
    // Digits written left-aligned: digits, then blanks up to the width, or all blanks
    // (`SoNumeros` without zero-fill, or a code the record leaves blank).
    bool blankPadded = false;
};

struct FileLayout {
    int number = 0;   // 1 to 50
    QString fileName; // "Dotacao.txt"
    QString title;    // "5. DOTAÇÃO"
    LineEnd lineEnd = LineEnd::CrLf;
    QList<FieldLayout> fields;

    // Sum of the widths; positions run from 1 without gaps.
    int recordLength() const
    {
        int n = 0;
        for (const FieldLayout &f : fields)
            n += f.width;
        return n;
    }
};

// Every remittance file's layout, by number.
const QList<FileLayout> &layouts();
const FileLayout *layoutByNumber(int number);
// The file name compared without case ("DOTACAO.TXT" finds "Dotacao.txt").
const FileLayout *layoutByFileName(const QString &fileName);

} // namespace tcepe::sagres
