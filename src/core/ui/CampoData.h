// A masked date edit (dd/mm/aaaa) of the period windows, and whether anything was typed in it.
#pragma once

#include <QLineEdit>
#include <QString>

namespace tcepe::ui {

inline QLineEdit *campoData(const QString &nome, const QString &acessivel)
{
    auto *e = new QLineEdit;
    e->setObjectName(nome);
    e->setAccessibleName(acessivel);
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    e->setMaximumWidth(110);
    return e;
}

// Nothing typed in a masked date field but its separators.
inline bool dataVazia(const QLineEdit *e)
{
    for (QChar c : e->text())
        if (c.isDigit())
            return false;
    return true;
}

} // namespace tcepe::ui
