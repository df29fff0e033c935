// The annex menu's dialog rows (Annex I's variant, Annex XVII, the Ofício, the bank statement):
// each dialog registers itself under its window's name from its own source, so the menu opens
// it without knowing it. The direct rows need no window: the menu runs their registered report.
#pragma once

#include "reports/engine/PageModel.h"
#include "reports/engine/Parametros.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class QVBoxLayout;

namespace tcepe {
class Tdm;
}

namespace tcepe::reports::ui {

// How a report reaches the screen; tests replace it to look at the pages.
using MostraRelatorio = std::function<void(PageModel, QWidget *)>;

// What the menu hands a dialog: its period (the month in `mes`, or the typed dates) and the
// link filter's group and code (blank when not given).
struct ContextoAnexo {
    Periodo periodo;
    QString grupoVinculo;
    QString codigoVinculo;
};

using FabricaDialogoAnexo =
    std::function<std::unique_ptr<QDialog>(Tdm &, const ContextoAnexo &, MostraRelatorio, QWidget *parent)>;

// Called from a static initialiser in the dialog's source; `janela` is the menu row's window name.
bool registraDialogoAnexo(const QString &janela, FabricaDialogoAnexo fabrica);
// Nothing when no dialog has that name.
const FabricaDialogoAnexo *dialogoAnexo(const QString &janela);

// Registers a dialog built from the menu's whole context: D(Tdm &, ContextoAnexo, MostraRelatorio, QWidget *).
template <class D>
bool registraDialogoAnexo(const QString &janela)
{
    return registraDialogoAnexo(janela, [](Tdm &dm, const ContextoAnexo &c, MostraRelatorio mostra, QWidget *parent) -> std::unique_ptr<QDialog> {
        return std::make_unique<D>(dm, c, std::move(mostra), parent);
    });
}

// The top of an annex dialog: its object name, the caption "TCE-PE" and the bold title line.
// Returns the dialog's column, for the rest of it.
QVBoxLayout *colunaDialogoAnexo(QDialog &dialogo, const QString &nome, const QString &titulo);

} // namespace tcepe::reports::ui
