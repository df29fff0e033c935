// The painter and editors of the adjustment grids: striped rows, an empty reference cell in
// $8080FF, the reference column edited with a drop-down of the year's references (no free
// text) and a date column edited as dd/mm/yyyy.
#pragma once

#include "core/ui/PintorGrade.h"

#include <QStringList>

namespace tcepe::utilities::ui {

class DelegadoAjuste : public tcepe::ui::PintorGrade {
    Q_OBJECT
public:
    // `coluna`: the model column of the reference; `referencias` the drop-down's items (none: a date).
    DelegadoAjuste(int coluna, QStringList referencias, QObject *parent);

    QColor fundo(const QModelIndex &index, bool destacado) const override;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    int coluna_;
    QStringList referencias_;
};

} // namespace tcepe::utilities::ui
