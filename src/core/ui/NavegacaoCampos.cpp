// Enter / Up / Down between the fields of a register window.
#include "NavegacaoCampos.h"

#include "core/ui/MessageBoxPrompter.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace tcepe::ui {

// The order of `campos` is the order of movement; a field is held as a QPointer, so a destroyed
// one becomes null and is skipped.
NavegacaoCampos::NavegacaoCampos(const QList<QWidget *> &campos, QObject *parent) : QObject(parent)
{
    for (QWidget *c : campos) {
        campos_ << c;
        // The same filter is installed on the field and on its inner edits; campoDe maps an inner
        // edit back to its field.
        c->installEventFilter(this);
        // Editable combo and date boxes type into an inner edit.
        for (QLineEdit *interno : c->findChildren<QLineEdit *>())
            interno->installEventFilter(this);
    }
}

void NavegacaoCampos::setVerificacao(QWidget *campo, std::function<bool()> verifica)
{
    verificacoes_.insert(campo, std::move(verifica));
}

QWidget *NavegacaoCampos::campoDe(QObject *objeto) const
{
    // Walks up from the object that got the key until it meets a listed field, so a key in an
    // inner edit counts for its combo or date box.
    for (QObject *o = objeto; o; o = o->parent())
        for (const QPointer<QWidget> &c : campos_)
            if (c == o)
                return c;
    return nullptr;
}

bool NavegacaoCampos::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return false;
    const auto *tecla = static_cast<QKeyEvent *>(evento);
    // With Ctrl, Alt or Shift held, the key keeps its usual behaviour.
    if (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))
        return false;
    int passo = 0;
    switch (tecla->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down: passo = 1; break;
    case Qt::Key_Up: passo = -1; break;
    default: return false;
    }
    QWidget *campo = campoDe(objeto);
    if (!campo)
        return false;
    // The key is swallowed even when the check keeps the focus; an error thrown by a check goes to
    // the error handler.
    guardado(campo, [&] { move(campo, passo); });
    return true;
}

void NavegacaoCampos::move(QWidget *campo, int passo)
{
    // A null check function counts as passing.
    if (const auto v = verificacoes_.find(campo); v != verificacoes_.end() && v.value() && !v.value()())
        return;
    const int i = int(campos_.indexOf(campo));
    // Steps in the direction of the key, skipping fields that are gone, disabled or hidden: from
    // field 2 going down with field 3 disabled, the focus lands on field 4.
    for (int j = i + passo; j >= 0 && j < campos_.size(); j += passo) {
        QWidget *proximo = campos_[j];
        if (proximo && proximo->isEnabled() && proximo->isVisible()) {
            proximo->setFocus(passo > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
    // Past the last field the window's tab order goes on.
    QWidget *w = passo > 0 ? campo->nextInFocusChain() : campo->previousInFocusChain();
    while (w && w != campo) {
        // Widgets that take no Tab focus are skipped, and so are the field's own children (its
        // inner edit); the loop ends when the chain comes back to the field.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible() && !campo->isAncestorOf(w)) {
            w->setFocus(passo > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
        w = passo > 0 ? w->nextInFocusChain() : w->previousInFocusChain();
    }
}

} // namespace tcepe::ui
