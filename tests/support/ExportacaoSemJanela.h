// What a whole export run needs around it when nobody watches (the plan guard, the benchmark):
// every question answered as `tcepe-cli export --yes` answers it, and lists shown to nobody.
#pragma once

#include "core/Prompter.h"
#include "sagres/Verificacoes.h"

namespace tcepe::testing {

class PrompterSim : public Prompter {
public:
    void message(const QString &, const QString &, Icon) override {}
    bool question(const QString &, const QString &) override { return true; }
    // The payment-allocation dialog: "&Já efetuei!".
    int choice(const QString &, const QString &, const QStringList &, Icon) override { return 1; }
};

class ImpressoraMuda : public sagres::ImpressoraListas {
public:
    void imprime(const sagres::ListaVerificacao &) override {}
};

} // namespace tcepe::testing
