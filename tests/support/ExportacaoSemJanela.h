// What a whole export run needs around it when nobody watches (the plan guard, the benchmark):
// every question answered as `tcepe-cli export --yes` answers it, and lists shown to nobody.
#pragma once

#include "core/Prompter.h"
#include "core/config/Configuracao.h"
#include "sagres/Exportacao.h"
#include "sagres/Verificacoes.h"

#include <QDir>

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

// The sample city hall's (entity 1, unit 1101) export of `mes` into `pasta`, unattended, with
// the options the month box sets.
inline sagres::ResultadoExportacao exportaSemJanela(db::Connection &conexao, const config::Configuracao &configuracao,
                                                    int mes, const QString &pasta, const QString &logErros)
{
    QDir().mkpath(pasta);
    PrompterSim prompter;
    SemProgresso progresso;
    sagres::ListaStatus status;
    sagres::LogErros log(logErros);
    ImpressoraMuda impressora;
    sagres::ObservadorExportacao observador;
    sagres::Exportacao exportacao({conexao, configuracao, prompter, progresso, log, status, impressora, observador});
    sagres::EscolhasExportacao e;
    e.referencia = mes;
    e.empresa = QStringLiteral("1");
    e.unidade = QStringLiteral("1101");
    e.pasta = pasta + QLatin1Char('/');
    e.chINICIAL = mes != 1;
    e.chElenco = mes == 1;
    return exportacao.executa(e);
}

} // namespace tcepe::testing
