// The busy cursor ("Aguarde !!!") of a window while a report or a file is computed.
#pragma once

#include <QApplication>

namespace tcepe::ui {

// The wait cursor for the scope's life; restaura() gives the cursor back early (before a message).
class CursorEspera {
public:
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { restaura(); }
    CursorEspera(const CursorEspera &) = delete;
    CursorEspera &operator=(const CursorEspera &) = delete;
    void restaura()
    {
        if (ativo_)
            QApplication::restoreOverrideCursor();
        ativo_ = false;
    }

private:
    bool ativo_ = true;
};

} // namespace tcepe::ui
