// The relationship grids' painter: rows striped $C5DADA / $F7F9F9, the court-code cell in the
// warning colour $8080FF when the row's code is missing or unknown, and the selected or focused
// cell $6CB6FF, or red when the row's code is in warning.
#pragma once

#include "core/ui/PintorGrade.h"

#include <functional>

namespace tcepe::relationships::ui {

class PintorRelacionamento : public tcepe::ui::PintorGrade {
    Q_OBJECT
public:
    // `emAviso`: the row's court code is missing or not in the court list. `colunaCodigo`: the
    // model column of the court code.
    PintorRelacionamento(int colunaCodigo, std::function<bool(int linha)> emAviso, QObject *parent);

    void setColunaCodigo(int coluna) { colunaCodigo_ = coluna; }
    QColor fundo(const QModelIndex &index, bool destacado) const override;

    static QColor corAviso() { return tcepe::ui::corWindows(0x8080FF); }
    static QColor corDestaque() { return tcepe::ui::corWindows(0x6CB6FF); }

private:
    int colunaCodigo_;
    std::function<bool(int)> emAviso_;
};

} // namespace tcepe::relationships::ui
