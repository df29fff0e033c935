// The generic look-up of the corrections: a search field with "Pesquisar", a read-only grid of
// whole rows showing the query's columns, "&OK" and "&Voltar". The caller sets the caption, the
// base query (`filtro`, with its bound values) and the search condition's prefix (`campo`); the
// search text is a bound, escaped pattern. Columns size themselves through the header's resize
// modes: each fits its contents, the last takes the rest of the width.
#pragma once

#include "core/ModeloTabela.h"
#include "core/db/Database.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QPushButton;
class QTableView;

namespace tcepe::utilities::ui {

class TfrmCosulta : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCosulta(db::Connection &conexao, QWidget *parent = nullptr);

    void setFiltro(const QString &filtro, const db::Params &params = {});
    void setCampo(const QString &campo) { campo_ = campo; }

    // "Pesquisar" (and once when the window is shown): the base query, with the condition when
    // the search field is not empty. Errors go to the application-wide handler.
    void Pesquisar();
    // The current row; empty when the list is empty.
    std::optional<db::Row> linhaEscolhida() const;

    QLineEdit *edPesquisa;
    QPushButton *btnPesquisar;
    QTableView *grade;
    QPushButton *btnOK;
    QPushButton *btnVoltar;
    ModeloTabela *modelo;

protected:
    void showEvent(QShowEvent *event) override;

private:
    db::Connection &conexao_;
    QString filtro_;
    db::Params params_;
    QString campo_;
    bool pesquisou_ = false;
};

} // namespace tcepe::utilities::ui
