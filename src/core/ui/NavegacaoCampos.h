// Keyboard in the data fields of a register: Enter or Down moves to the next field, Up to the
// previous one; the Enter key press itself is swallowed. A field may check its text first
// (the CPF) and keep the focus when the check fails.
#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace tcepe::ui {

class NavegacaoCampos : public QObject {
    Q_OBJECT
public:
    // The fields in their order; the object lives as long as `parent`.
    NavegacaoCampos(const QList<QWidget *> &campos, QObject *parent);

    // Runs before leaving `campo` with the keyboard; false keeps the focus there.
    void setVerificacao(QWidget *campo, std::function<bool()> verifica);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QWidget *campoDe(QObject *objeto) const;
    void move(QWidget *campo, int passo);

    QList<QPointer<QWidget>> campos_;
    QHash<QWidget *, std::function<bool()>> verificacoes_;
};

} // namespace tcepe::ui
