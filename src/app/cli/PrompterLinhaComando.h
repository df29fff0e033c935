// The command line's one Prompter, for every command: each message printed as "[title] text" on
// standard error ("\r" breaks the line). A question is answered by the answer given for its
// step (--answer N=yes|no), else by the general answer (--yes / --no); with neither, the
// question is printed with how to answer it and the command stops (PerguntaSemResposta, exit 3).
#pragma once

#include "core/Prompter.h"

#include <QTextStream>

#include <map>
#include <optional>

namespace tcepe::cli {

struct Respostas {
    std::optional<bool> geral;    // --yes / --no
    std::map<int, bool> porEtapa; // --answer N=yes|no

    // The answer for a question asked at step `etapa` (0 outside the export's steps).
    std::optional<bool> para(int etapa) const;
};

// A question that no flag answered: it was printed with how to answer it; the command stops.
struct PerguntaSemResposta {
    int etapa;
};

class PrompterLinhaComando : public Prompter {
public:
    // Prints on standard error.
    explicit PrompterLinhaComando(Respostas respostas = {});
    // Prints on `erros` (tests).
    PrompterLinhaComando(Respostas respostas, QTextStream &erros);

    void setRespostas(Respostas respostas) { respostas_ = std::move(respostas); }
    // The export's step now running: its questions are answered by --answer of that step.
    void setEtapa(int etapa) { etapa_ = etapa; }

    void message(const QString &title, const QString &text, Icon icon) override;
    bool question(const QString &title, const QString &text) override;
    // Yes and no stand for a known pair of buttons: the payment-allocation dialog's "&Já efetuei!"
    // (yes) and "&Vou efetuar!" (no). Other buttons are not answered by the flags.
    int choice(const QString &title, const QString &text, const QStringList &buttons, Icon icon) override;

    static QString linha(const QString &title, const QString &text);

private:
    [[noreturn]] void semResposta();
    void escreve(const QString &texto);

    QTextStream stderr_;
    QTextStream &erros_;
    Respostas respostas_;
    int etapa_ = 0;
};

} // namespace tcepe::cli
