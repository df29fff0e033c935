// SAGRES field routines: how every field of a remittance record is cut, padded, cleaned and
// formatted, and the one Windows-1252 encoder of remittance text. Pure functions, no state;
// none fails on empty input. Amounts are exact (Decimal) and always use a decimal comma.
#pragma once

#include "core/Decimal.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <optional>

namespace tcepe::sagres {

// The first `largura` characters of `texto`, padded with blanks on the right up to `largura`.
QString CompletaEspacos(int largura, const QString &texto);
// The first `largura` characters, padded with "0" on the left / on the right.
QString ZerosEsquerda(const QString &texto, int largura);
QString ZerosDireita(const QString &texto, int largura);
// Padded with "0" on the left up to `n`; a longer text is returned whole.
QString PreencheZeros(const QString &texto, int n);

// Every "." removed, LimpaTexto, trimmed, every blank removed, PreencheZeros to `n`.
// A minus sign goes with LimpaTexto; a decimal comma stays.
QString FormataNumero(const QString &texto, int n);
QString FormataValor(const QString &texto, int n);
// As FormataNumero, but a text holding "-" anywhere gives "-" + the cleaned digits padded to n - 1.
QString FormataNumeroSinal(const QString &texto, int n);
QString FormataValorSinal(const QString &texto, int n);

QString RetiraQuebras(const QString &texto);
QString SoNumeros(const QString &texto);
// Accented letters (á â ã à ä å é ê è ë í î ì ï ó ô õ ò ö ú û ù ü ç ñ ý ÿ and their capitals,
// Ý) become plain ones; every other character stays.
QString RetiraAcentos(const QString &texto);
// Cleaned free text: ' " \ / and CR become blanks; - ` ´ – _ are removed; pairs of blanks become
// one, twice (a run of n blanks ends as ceil(ceil(n/2)/2)); • removed; accents removed; every
// letter in upper case whose upper-case form Windows-1252 has (a → A, š → Š, æ → Æ; µ and ß
// stay); leading and trailing blanks and control characters trimmed. A line feed inside
// the text stays (records are protected from it by the line assembler).
QString LimpaTexto(const QString &texto);

// False for the zero date (no date: a null QDate, or 30/12/1899, the host's day zero);
// otherwise true when it is a valid calendar date.
bool DataValida(const QDate &data);
bool DataValida(const std::optional<QDate> &data);
// ddmmyyyy; the zero date is written "30121899", as the host writes day zero.
QString FormataData(const QDate &data);
QString FormataData(const std::optional<QDate> &data);

// Fixed-point text with exactly `decimais` decimals (rounded half away from zero), a decimal
// comma, "-" for negatives, no thousands separator. A value that rounds to zero has no sign.
QString ValorTexto(int decimais, const Decimal &valor);
// The amount at exactly `decimais` decimals, a half-way value going away from zero.
Decimal Arredonda(int decimais, const Decimal &valor);
// Days of the month (12 rolls to January of the next year). Throws std::invalid_argument for a
// month outside 1 to 12.
int UltimoDiaMes(int mes, int ano);

// Debit/credit indicator: "1" for a negative amount, "0" for a positive one; for zero, "1" when
// the nature (trimmed) is "C", "0" for any other given nature; with no nature, by the first
// character of the account: 1 3 5 7 give "0", 2 4 6 8 give "1", anything else "".
QString IndicadorNatureza(const QString &natureza, const QString &conta, const Decimal &valor);
// The digits of every character but the last, then the last in upper case; "" when the last
// character is blank (or the text is empty).
QString FormataConta(const QString &conta);
// The commitment number as the court expects it, by the host's format `TipoNEMPG` ("D", "M",
// other): up to 5 characters or another format unchanged; "D": 6 unchanged, 7 with a "0" as
// 4th character drops it and leads with "0", 8 or more keeps characters 1-4 and 6-8;
// "M": 6 characters lead with "0".
QString FormataNEMPG(const QString &numero, const QString &formato);
// ZerosEsquerda of the first four digits to 5, then the sixth digit or "0" when there is none.
QString FormataAgencia(const QString &agencia);

// Remittance text is Windows-1252, one byte per character. A character with no Windows-1252
// form (C1 controls, characters outside the code page, a surrogate pair counted as one
// character) becomes this substitute, so it never changes a field's width.
inline constexpr char16_t kSubstitutoWindows1252 = u'?';
// The text with every character that has no Windows-1252 form replaced by the substitute.
QString ParaWindows1252(const QString &texto);
// The bytes of the text in Windows-1252: exactly one byte per UTF-16 unit of `texto`
// (units with no form become the substitute).
QByteArray CodificaWindows1252(const QString &texto);

} // namespace tcepe::sagres
