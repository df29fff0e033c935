// Striped rows with the court-code warning.
#include "relationships/ui/PintorRelacionamento.h"

namespace tcepe::relationships::ui {

PintorRelacionamento::PintorRelacionamento(int colunaCodigo, std::function<bool(int)> emAviso, QObject *parent)
    : PintorGrade(tcepe::ui::corWindows(0xC5DADA), tcepe::ui::corWindows(0xF7F9F9), corDestaque(), parent),
      colunaCodigo_(colunaCodigo), emAviso_(std::move(emAviso))
{
}

QColor PintorRelacionamento::fundo(const QModelIndex &index, bool destacado) const
{
    // The warning applies to the whole row; with no emAviso, no row warns.
    const bool aviso = emAviso_ && emAviso_(index.row());
    // Selection is tested first: a warned row shows red instead of the highlight. Unselected, only
    // the code column of a warned row gets the warning colour, and every other cell keeps its
    // stripe.
    if (destacado)
        return aviso ? QColor(Qt::red) : corDestaque();
    if (aviso && index.column() == colunaCodigo_)
        return corAviso();
    return PintorGrade::fundo(index, false);
}

} // namespace tcepe::relationships::ui
