// The picture of January's reminder ("Não Esqueça de Relacionar a Conta Caixa no Sagres"): the
// bank and cash accounts of an installation (DESCON) with their court accounts (BALCO_TCE), the
// cash account (111110100) first and highlighted. The program draws it from the sample
// installation (scripts/figura-conta-caixa.sh) and ships it as SAGRES_CONTA_CAIXA.PNG.
#pragma once

#include "core/db/Database.h"

#include <QImage>
#include <QTableWidget>
#include <QWidget>

namespace tcepe::sagres::ui {

class TFrmQuadroContaCaixa : public QWidget {
    Q_OBJECT
public:
    explicit TFrmQuadroContaCaixa(db::Connection &conexao, QWidget *parent = nullptr);

    QTableWidget *grade() const { return grade_; }
    // The rows of cash accounts (court account 111110100...).
    QList<int> linhasCaixa() const { return linhasCaixa_; }
    // The window as the picture shows it.
    QImage figura();

private:
    QTableWidget *grade_;
    QList<int> linhasCaixa_;
};

} // namespace tcepe::sagres::ui
