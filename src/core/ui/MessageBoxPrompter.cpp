#include "MessageBoxPrompter.h"

#include "core/db/DatabaseError.h"

#include <QMessageBox>
#include <QPushButton>

namespace tcepe::ui {

namespace {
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
    return box.exec() == QMessageBox::Yes;
}

int MessageBoxPrompter::choice(const QString &title, const QString &text, const QStringList &buttons, Icon icon)
{
    QMessageBox box(boxIcon(icon), title, textoDaMensagem(text), QMessageBox::NoButton, parent_);
    QList<QAbstractButton *> added;
    for (const QString &b : buttons)
        added << box.addButton(b, QMessageBox::AcceptRole);
    box.exec();
    return int(added.indexOf(box.clickedButton()));
}

void guardado(QWidget *parent, const std::function<void()> &action)
{
    try {
        action();
    } catch (const Cancelled &) {
        // the user's own cancellation is never reported
    } catch (const db::DatabaseError &e) {
        QMessageBox::critical(parent, QStringLiteral("Erro"),
                              textoDaMensagem(QStringLiteral("O seguinte erro ocorreu...\rErro:")) + e.message());
    } catch (const std::exception &e) {
        QMessageBox::critical(parent, QStringLiteral("Erro"),
                              textoDaMensagem(QStringLiteral("O seguinte erro ocorreu...\rErro:")) + QString::fromUtf8(e.what()));
    }
}

} // namespace tcepe::ui
