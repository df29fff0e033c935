// Made-up names for the sample: people from common first names and surnames, firms from a
// trade word and an invented brand, addresses in invented streets, districts and towns.
// A generator never hands out the same name twice.
#pragma once

#include "demo/Aleatorio.h"

#include <QString>

#include <set>

namespace tcepe::demo {

struct Endereco {
    QString logradouro, numero, bairro, cep, cidade, uf, telefone;
};

class GeradorNomes {
public:
    explicit GeradorNomes(Aleatorio &rng) : rng_(rng) {}
    QString pessoa();
    // A firm of the trade `ramo` ("COMERCIAL DE COMBUSTÍVEIS"), with its legal suffix.
    QString empresa(const QString &ramo);
    // A non-profit association of the given purpose ("ASSOCIAÇÃO ... DE APOIO AO IDOSO").
    QString associacao(const QString &finalidade);
    Endereco endereco(bool daCidade);
    QString email(const QString &nome, const QString &dominio);

private:
    Aleatorio &rng_;
    std::set<QString> usados_;
};

// The sample municipality's own town and state.
QString cidadeSede();
QString ufSede();

} // namespace tcepe::demo
