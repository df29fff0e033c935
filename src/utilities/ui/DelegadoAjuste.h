// The painter and editors of the adjustment grids: striped rows, an empty reference cell in
// $8080FF, the reference column edited with a drop-down of the year's references (no free
// text) and a date column edited as dd/mm/yyyy; and the grids' "&Salvar" and "&Voltar".
#pragma once

#include "core/ui/PintorGrade.h"

#include <QStringList>

class QAbstractButton;
class QDialog;
class QWidget;

namespace tcepe {
class ModeloTabela;
class Tdm;
} // namespace tcepe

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

// "&Salvar": posts an edit still open in the grid (by moving the focus to the button), applies
// every pending change in one transaction and says "Informações Salvas Com Sucesso!" only when
// none was rejected (each rejected row has shown the database's message).
void salvaAjuste(Tdm &dm, ModeloTabela &modelo, QWidget &grade, QAbstractButton &salvar);
// "&Voltar": discards what was not saved and closes the window.
void voltaAjuste(ModeloTabela &modelo, QDialog &janela);

} // namespace tcepe::utilities::ui
