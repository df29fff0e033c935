// Fitting columns to their contents, once per pass of the event loop.
#include "AjusteColunas.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QTimer>

#include <algorithm>

namespace tcepe::ui {

AjusteColunas::AjusteColunas(QAbstractItemView *vista, QHeaderView *cabecalho)
    : QObject(vista), vista_(vista), cabecalho_(cabecalho)
{
    cabecalho_->setStretchLastSection(true);
    QAbstractItemModel *modelo = vista_->model();
    connect(modelo, &QAbstractItemModel::rowsInserted, this, &AjusteColunas::agenda);
    connect(modelo, &QAbstractItemModel::modelReset, this, &AjusteColunas::agenda);
    connect(modelo, &QAbstractItemModel::dataChanged, this, &AjusteColunas::agenda);
    // Only a drag of the column's edge is the user's: the program's own resizes (the fit, a
    // layout file, the stretch of the last column) leave the column to the fit.
    connect(cabecalho_, &QHeaderView::sectionResized, this, [this](int coluna) {
        if (!ajustando_ && (QApplication::mouseButtons() & Qt::LeftButton) && cabecalho_->underMouse())
            manuais_.insert(coluna);
    });
}

void AjusteColunas::agenda()
{
    if (agendado_)
        return;
    agendado_ = true;
    QTimer::singleShot(0, this, [this] {
        agendado_ = false;
        ajusta();
    });
}

void AjusteColunas::ajusta()
{
    ajustando_ = true;
    const int limite = std::max(80, vista_->viewport()->width() / 2);
    const int ultima = cabecalho_->logicalIndex(cabecalho_->count() - 1);
    for (int c = 0; c < cabecalho_->count(); ++c) {
        if (c == ultima || manuais_.contains(c) || cabecalho_->isSectionHidden(c))
            continue;
        const int conteudo = std::max(vista_->sizeHintForColumn(c), cabecalho_->sectionSizeHint(c));
        cabecalho_->resizeSection(c, std::min(conteudo, limite));
    }
    ajustando_ = false;
}

} // namespace tcepe::ui
