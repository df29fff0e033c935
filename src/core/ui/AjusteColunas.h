// Columns of a grid or list that fit their contents, the last one stretched to the right edge,
// none wider than half the view (the whole text is in the cell's tooltip). The fit runs when rows
// arrive or change, at most once per pass of the event loop; a column the user widens or
// narrows by hand keeps its width from then on.
#pragma once

#include <QObject>
#include <QSet>

class QAbstractItemView;
class QHeaderView;

namespace tcepe::ui {

class AjusteColunas : public QObject {
    Q_OBJECT
public:
    AjusteColunas(QAbstractItemView *vista, QHeaderView *cabecalho);

    // Fits the columns now.
    void ajusta();

private:
    void agenda();

    QAbstractItemView *vista_;
    QHeaderView *cabecalho_;
    QSet<int> manuais_;
    bool ajustando_ = false;
    bool agendado_ = false;
};

} // namespace tcepe::ui
