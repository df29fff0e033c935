// A Prompter for tests: records every message word for word and answers questions from a
// script (Yes when the script runs out, unless told otherwise).
#pragma once

#include "core/Prompter.h"

#include <deque>
#include <vector>

namespace tcepe::testing {

struct Mensagem {
    QString titulo;
    QString texto;
    Icon icone;
};

class RecordingPrompter : public Prompter {
public:
    std::vector<Mensagem> mensagens;
    std::deque<bool> respostas;

    void message(const QString &title, const QString &text, Icon icon) override
    {
        mensagens.push_back({title, text, icon});
    }
    bool question(const QString &title, const QString &text) override
    {
        mensagens.push_back({title, text, Icon::Question});
        if (respostas.empty())
            return true;
        const bool r = respostas.front();
        respostas.pop_front();
        return r;
    }
    int choice(const QString &title, const QString &text, const QStringList &, Icon icon) override
    {
        mensagens.push_back({title, text, icon});
        return 0;
    }
};

} // namespace tcepe::testing
