// CPF and CNPJ of the sample: made-up numbers with check digits by the published Brazilian
// rules, written with their usual punctuation, plus the checks the tests use on them.
#pragma once

#include "demo/Aleatorio.h"

#include <QString>

#include <set>

namespace tcepe::demo {

// The digits of a text ("123.456.789-09" gives "12345678909").
QString soDigitos(const QString &texto);

// Check digits by the published rules; punctuation is ignored, the digit count must be exact.
bool cpfValido(const QString &cpf);
bool cnpjValido(const QString &cnpj);

// Punctuated forms: "000.000.000-00" and "00.000.000/0000-00".
QString formataCpf(const QString &digitos);
QString formataCnpj(const QString &digitos);

// New numbers, never repeated within one generator's `usados` (digits).
class GeradorDocumentos {
public:
    explicit GeradorDocumentos(Aleatorio &rng) : rng_(rng) {}
    QString cpf();  // punctuated
    QString cnpj(); // punctuated, branch 0001
    // A CPF with a wrong last digit, for the sample's known faults.
    QString cpfInvalido();

private:
    Aleatorio &rng_;
    std::set<QString> usados_;
};

} // namespace tcepe::demo
