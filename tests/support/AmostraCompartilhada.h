// The sample installation (`tcepe-cli demo create`) built once per test binary, for the tests
// that only read it or export from it: building one is the slow part. With `falhas`, the
// installation with its known problems (--faults). Removed when the binary ends.
#pragma once

#include "support/ExecutaCli.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

namespace tcepe::testing {

// The installation's folder; empty (with a test failure) when it could not be built.
inline QString amostraCompartilhada(bool falhas = false)
{
    static std::unique_ptr<QTemporaryDir> pasta;
    static QString prontas[2];
    QString &pronta = prontas[falhas ? 1 : 0];
    if (!pronta.isEmpty())
        return pronta;
    if (!pasta)
        pasta = std::make_unique<QTemporaryDir>();
    const QString destino = pasta->filePath(falhas ? QStringLiteral("falhas") : QStringLiteral("amostra"));
    QStringList args{QStringLiteral("demo"), QStringLiteral("create"), destino};
    if (falhas)
        args << QStringLiteral("--faults");
    const SaidaCli s = executaCli(args);
    if (s.codigo != 0) {
        ADD_FAILURE() << "tcepe-cli demo create falhou (" << s.codigo << "): " << s.err.toStdString();
        return {};
    }
    pronta = destino;
    return pronta;
}

} // namespace tcepe::testing
