// The smallest installation (year 2024, no server) with the COP fixture in its year's database,
// for the window and the command line.
#pragma once

#include "BaseCOP.h"

#include "core/config/Configuracao.h"
#include "support/InstalacaoMinima.h"

#include <QProcessEnvironment>

namespace tcepe::testing {

class InstalacaoCOP {
public:
    InstalacaoCOP()
    {
        criaInstalacaoMinima(pasta_.path());
        carregaFixtureCOP(base());
    }
    QString raiz() const { return QDir(pasta_.path()).absolutePath() + QLatin1Char('/'); }
    QString base() const { return raiz() + QStringLiteral("ARQ2024/ORVA2024.FDB"); }
    QString iniCOP() const { return raiz() + QStringLiteral("ARQ2024/COP4320.INI"); }
    config::Configuracao configuracao() const
    {
        QProcessEnvironment env;
        return config::Configuracao(raiz(), env);
    }

private:
    QTemporaryDir pasta_;
};

// The whole March file of entity 1, checked in.
inline QByteArray esperadoMarco()
{
    return leArquivo(QStringLiteral(TCEPE_COP_DIR "/esperado/Lei4320_marco.txt"));
}

} // namespace tcepe::testing
