// The desktop's Prompter: message boxes with the system's titles, texts and icons; and the
// guard that every user action of every window runs under.
#pragma once

#include "core/Prompter.h"

#include <QObject>
#include <QWidget>

#include <functional>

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

// Runs a user action; anything it throws goes to the application-wide handler (a box chosen
// by the error's kind and code) instead of escaping into the event loop. Without an installed
// handler the box is shown over `parent`.
void guardado(QWidget *parent, const std::function<void()> &action);

// Connects a signal to a slot that runs guarded.
template <typename Emissor, typename Sinal, typename Acao>
QMetaObject::Connection conectaGuardado(Emissor *emissor, Sinal sinal, QWidget *receptor, Acao acao)
{
    return QObject::connect(emissor, sinal, receptor, [receptor, acao](auto &&...) { guardado(receptor, acao); });
}

} // namespace tcepe::ui
