// The entity picker `TFrmPesquisaEmpresa` ("Pesquisa de Empresas"): every entity of TABEMPRESA
// with its number, name and court code ("SAGRES"), read when the picker is shown. "&Ok" (also a
// double click) closes with OK, "&Voltar" (Esc) with cancel; the caller reads the chosen row.
#pragma once

#include "core/ModeloTabela.h"
#include "core/db/Database.h"

#include <QDialog>
#include <QPushButton>
#include <QTableView>

#include <optional>
#include <utility>

namespace tcepe::relationships::ui {

class TFrmPesquisaEmpresa : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPesquisaEmpresa(db::Connection &conexao, QWidget *parent = nullptr);

    // Reads the entities (also done when the picker is shown). Throws DatabaseError.
    void abrir();
    // EMPRESA, NOME and CODAUDESP of the current row; none when the list is empty or closed.
    std::optional<db::Row> escolhida() const;

    ModeloTabela *modelo() const { return modelo_; }
    QTableView *grade() const { return grade_; }
    QPushButton *btnOk() const { return btnOk_; }
    QPushButton *btnVoltar() const { return btnVoltar_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    db::Connection &conexao_;
    ModeloTabela *modelo_;
    QTableView *grade_;
    QPushButton *btnOk_;
    QPushButton *btnVoltar_;
};

// The look-up shown modal over the backdrop: the chosen entity's number and name; none when it
// was closed without a choice.
std::optional<std::pair<int, QString>> escolheEmpresa(db::Connection &conexao, QWidget *pai);

} // namespace tcepe::relationships::ui
