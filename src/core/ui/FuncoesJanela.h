// Shared window routines: the browse / edit switch of a register window (each window declares
// the roles of its special controls), sorting a grid by its clicked title, and the condition
// of the ticked lines of a check list.
#pragma once

#include "core/Funcoes.h"

#include <QList>
#include <QWidget>

class QListWidget;
class QTableView;

namespace tcepe::ui {

// Controls whose part in the mode switch differs from their kind's. Fields (edits, date and
// number boxes, memos, combo boxes, check boxes) are live in edit mode; buttons in browse mode.
struct PapeisControles {
    QList<QWidget *> soEdicao;   // work only in edit mode ("&Ok", "&Cancelar", folder buttons)
    QList<QWidget *> soConsulta; // work only in browse mode (search boxes and choices)
    QList<QWidget *> nunca;      // never enabled
    QList<QWidget *> livres;     // left as they are by both modes
};

// Light grey behind a field that can't be edited.
inline const QColor corSomenteLeitura{232, 232, 232};

// Browse mode: fields read-only and grey, buttons live. When the window is a child of the main
// window (in its area, or a modal window it owns), the main window's menus come back.
void ModoConsulta(QWidget *janela, const PapeisControles &papeis = {});
// Edit mode: fields editable in the window colour, buttons off except the edit-only ones; the
// main window's menus and buttons are off while a child window edits.
void ModoEdicao(QWidget *janela, const PapeisControles &papeis = {});

// A click on a column title: the first click sorts ascending (descending when the query was
// already ordered by that column), the next click on the same title reverses the order; the
// first row becomes current. Nothing happens on an empty or closed list.
void OrdenaGrade(QTableView *grade, int coluna);

// `FiltroMarcados` over the ticked lines of a check list, in order.
CondicaoSql FiltroMarcados(const QListWidget &lista, const QString &coluna);

} // namespace tcepe::ui
