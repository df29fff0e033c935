// The sample installation a benchmark measures: the one TCEPE_BENCH_AMOSTRA names (never created
// there), or a new one at scale TCEPE_BENCH_ESCALA (default 50) in `temporaria`, made untimed.
#pragma once

#include "demo/Instalacao.h"

#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>
#include <stdexcept>

// Throws std::runtime_error when the named folder has no ORVA.INI or no temporary folder can be
// made. A new installation lives inside the caller's optional, so it lasts only as long as that
// optional.
inline QString amostraDoBenchmark(std::optional<QTemporaryDir> &temporaria)
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Trimmed, so a variable holding only spaces counts as unset and a new installation is made.
    const QString existente = env.value(QStringLiteral("TCEPE_BENCH_AMOSTRA")).trimmed();
    if (!existente.isEmpty()) {
        if (!QFileInfo(existente + QStringLiteral("/ORVA.INI")).exists())
            throw std::runtime_error("TCEPE_BENCH_AMOSTRA holds no installation: " + existente.toStdString());
        return existente;
    }
    bool ok = false;
    // A missing or non-numeric value, such as "" or "abc", leaves ok false and falls back to 50. A
    // parsed "0" or negative number is passed on as it is.
    int escala = env.value(QStringLiteral("TCEPE_BENCH_ESCALA")).toInt(&ok);
    if (!ok)
        escala = 50;
    temporaria.emplace();
    if (!temporaria->isValid())
        throw std::runtime_error("no temporary folder for the installation");
    tcepe::demo::OpcoesInstalacao op;
    op.pasta = temporaria->filePath(QStringLiteral("amostra"));
    op.escala = escala;
    std::fprintf(stderr, "creating the sample installation at scale %d in %s\n", escala, qPrintable(op.pasta));
    // Progress lines from the creation are discarded.
    tcepe::demo::criarInstalacao(op, [](const QString &) {});
    return op.pasta;
}
