// Message boxes with the system's texts ("\r" breaks a line), and the guard that sends what a
// user action throws to the application-wide handler.
#include "MessageBoxPrompter.h"

#include "core/TratadorErros.h"

#include <QMessageBox>
#include <QPushButton>

namespace tcepe::ui {

namespace {
// Any Prompter icon without a match here, including None, shows no icon.
QMessageBox::Icon boxIcon(Icon icon)
{
    switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Error: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}
} // namespace

QString textoDaMensagem(const QString &text)
{
    QString t = text;
    // "\r\n" is replaced first so that the pair gives one line break and not two: "A\r\nB\rC"
    // becomes "A\nB\nC".
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

void MessageBoxPrompter::message(const QString &title, const QString &text, Icon icon)
{
    QMessageBox box(boxIcon(icon), title, textoDaMensagem(text), QMessageBox::Ok, parent_);
    box.exec();
}

bool MessageBoxPrompter::question(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Question, title, textoDaMensagem(text), QMessageBox::Yes | QMessageBox::No, parent_);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
    // Any way of closing other than "&Sim" counts as no.
    return box.exec() == QMessageBox::Yes;
}

int MessageBoxPrompter::choice(const QString &title, const QString &text, const QStringList &buttons, Icon icon)
{
    QMessageBox box(boxIcon(icon), title, textoDaMensagem(text), QMessageBox::NoButton, parent_);
    QList<QAbstractButton *> added;
    for (const QString &b : buttons)
        added << box.addButton(b, QMessageBox::AcceptRole);
    box.exec();
    // Closing the box without one of the listed buttons gives -1.
    return int(added.indexOf(box.clickedButton()));
}

void guardado(QWidget *parent, const std::function<void()> &action)
{
    // catch (...) takes any thrown type, not only std::exception.
    try {
        action();
    } catch (...) {
        // The installed handler wins; without one, a handler is built for this error alone, over
        // message boxes parented to `parent`.
        if (TratadorErros *t = TratadorErros::instalado()) {
            t->tratar(std::current_exception());
        } else {
            MessageBoxPrompter caixas(parent);
            TratadorErros local(caixas);
            local.tratar(std::current_exception());
        }
    }
}

} // namespace tcepe::ui
