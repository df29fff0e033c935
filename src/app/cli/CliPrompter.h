// The command line's Prompter: every message printed as "[title] text" on standard error;
// questions answered by flags, or the run stops (exit code 3) when no flag answers them.
#pragma once

#include "core/Prompter.h"

#include <QMap>
#include <QTextStream>

namespace tcepe::cli {

// A question that no flag answered: the run stops.
struct SemResposta {
    QString titulo;
    QString texto;
};

class CliPrompter : public Prompter {
public:
    enum class Padrao { Perguntar, Sim, Nao };
    explicit CliPrompter(Padrao padrao = Padrao::Perguntar) : padrao_(padrao) {}
    void message(const QString &title, const QString &text, Icon icon) override;
    bool question(const QString &title, const QString &text) override;
    int choice(const QString &title, const QString &text, const QStringList &buttons, Icon icon) override;

    static QString linha(const QString &title, const QString &text);

private:
    Padrao padrao_;
};

} // namespace tcepe::cli
