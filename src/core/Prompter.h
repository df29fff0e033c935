// How the engine talks to people in the middle of its work. The desktop shows message boxes,
// the command line prints and answers from its flags, tests script answers and record messages.
// Titles and texts are passed exactly as the system words them; "\r" breaks a line.
#pragma once

#include <QString>
#include <QStringList>

namespace tcepe {

enum class Icon { None, Information, Warning, Error, Question };

class Prompter {
public:
    virtual ~Prompter() = default;
    virtual void message(const QString &title, const QString &text, Icon icon) = 0;
    // Yes/No; true for Yes.
    virtual bool question(const QString &title, const QString &text) = 0;
    // Custom buttons; the index of the button chosen.
    virtual int choice(const QString &title, const QString &text, const QStringList &buttons, Icon icon) = 0;

    void information(const QString &title, const QString &text) { message(title, text, Icon::Information); }
    void warning(const QString &title, const QString &text) { message(title, text, Icon::Warning); }
    void error(const QString &title, const QString &text) { message(title, text, Icon::Error); }
};

// Progress of long work: the current file's label and bar, the run's bar, and the cancel flag
// polled where the work allows cancelling.
class Progress {
public:
    virtual ~Progress() = default;
    virtual void setLabel(const QString &text) = 0;
    virtual void setStep(int position, int maximum) = 0;
    virtual void setOverall(int position, int maximum) = 0;
    virtual bool cancelRequested() const = 0;
};

// Progress with nowhere to show and nobody to press "Cancelar" (command line, tests, benchmarks).
class SemProgresso : public Progress {
public:
    void setLabel(const QString &) override {}
    void setStep(int, int) override {}
    void setOverall(int, int) override {}
    bool cancelRequested() const override { return false; }
};

// The user's cancellation: a quiet exception, caught once where the run started, never reported.
struct Cancelled {};

} // namespace tcepe
