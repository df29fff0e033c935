// The check digits of the CPF (people) and the CNPJ (firms), by the Receita Federal's modulus-11
// rules. A document may be typed with its own punctuation only ("123.456.789-09",
// "11.222.333/0001-81"); any other character, a wrong length or one digit repeated is invalid.
#pragma once

#include <QString>

namespace tcepe {

bool cpfValido(const QString &texto);
bool cnpjValido(const QString &texto);

} // namespace tcepe
