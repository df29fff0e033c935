// The list of a report menu window: one row per report, "ANEXOS" and "DEMONSTRATIVO" columns; a
// click on a row runs its report.
#pragma once

#include <QHeaderView>
#include <QList>
#include <QStringList>
#include <QTreeWidget>

namespace tcepe::ui {

// `linhas`: the annex and the statement of each row, in the menu's order.
inline QTreeWidget *listaRelatorios(QWidget *pai, const QString &nome, const QList<QStringList> &linhas)
{
    auto *lista = new QTreeWidget(pai);
    lista->setObjectName(nome);
    lista->setAccessibleName(QStringLiteral("Relatórios"));
    lista->setRootIsDecorated(false);
    lista->setHeaderLabels({QStringLiteral("ANEXOS"), QStringLiteral("DEMONSTRATIVO")});
    lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (const QStringList &l : linhas)
        new QTreeWidgetItem(lista, l);
    lista->header()->resizeSection(0, 160);
    return lista;
}

} // namespace tcepe::ui
