// The desktop's Prompter: message boxes with the system's titles, texts and icons.
#pragma once

#include "core/Prompter.h"

#include <functional>

class QWidget;

namespace tcepe::ui {

class MessageBoxPrompter : public Prompter {
public:
    explicit MessageBoxPrompter(QWidget *parent = nullptr) : parent_(parent) {}
    void setParent(QWidget *parent) { parent_ = parent; }
    void message(const QString &title, const QString &text, Icon icon) override;
    bool question(const QString &title, const QString &text) override;
    int choice(const QString &title, const QString &text, const QStringList &buttons, Icon icon) override;

private:
    QWidget *parent_;
};

// The system writes "\r" for a line break inside a message.
QString textoDaMensagem(const QString &text);

// Runs a user action; anything it throws is shown instead of escaping into the event loop.
void guardado(QWidget *parent, const std::function<void()> &action);

} // namespace tcepe::ui
