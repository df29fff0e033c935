// The LC 101 report menu: the reference month (personnel expense), the bimester 1..6 (net
// current revenue, which is defined per bimester) and the list of the two reports with their
// check marks; a click runs the chosen report by its registered name and previews it.
#pragma once

#include "reports/engine/PageModel.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QTreeWidget;

namespace tcepe {
class Tdm;
}

namespace tcepe::reports::ui {

class TfrmPE_LC101 : public QWidget {
    Q_OBJECT
public:
    // How a report reaches the screen; tests replace it to look at the pages.
    using Mostra = std::function<void(PageModel, QWidget *)>;

    explicit TfrmPE_LC101(Tdm &dm, QWidget *parent = nullptr);
    void setMostraRelatorio(Mostra mostra) { mostra_ = std::move(mostra); }

    QComboBox *cbMesRef;
    QComboBox *cbBimestre;
    QTreeWidget *ListView2;

    void ListView2Click(int linha);
    // Row 0's report runs per bimester, row 1's per month.
    static const QString &relatorioDaLinha(int linha);

private:
    Tdm &dm_;
    Mostra mostra_;
};

} // namespace tcepe::reports::ui
