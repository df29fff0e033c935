// The link picker: every link under its group in a tree, groups in bold on a dark background;
// "Ok" (or a double click, or Enter) returns the chosen link.
#pragma once

#include "reports/anexos/FiltroVinculo.h"

#include <QDialog>

#include <optional>
#include <vector>

class QTreeWidget;
class QPushButton;

namespace tcepe::reports::ui {

class TFrmPesquisaVinculo : public QDialog {
    Q_OBJECT
public:
    TFrmPesquisaVinculo(std::vector<Vinculo> vinculos, QWidget *parent = nullptr);

    // The link of the selected node (a group node stands for its first link).
    std::optional<Vinculo> escolhido() const;

    QTreeWidget *arvore;
    QPushButton *btnOk;

private:
    std::vector<Vinculo> vinculos_;
};

} // namespace tcepe::reports::ui
