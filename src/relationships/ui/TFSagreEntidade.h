// The entity relationship window `TFSagreEntidade` ("Relacionamento das Entidades Contábeis
// (ORVA - SAGRES)"): every entity with its court code ("Código SAGRES"), the only column the
// user types. A row is saved when it is left or with "&OK"; the lock dates are cleared and
// restored around the change in the same transaction. "&Voltar" (Esc) closes.
#pragma once

#include "core/ModeloTabela.h"
#include "core/Prompter.h"
#include "core/db/Database.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace tcepe::relationships::ui {

class TFSagreEntidade : public QDialog {
    Q_OBJECT
public:
    TFSagreEntidade(db::Connection &conexao, Prompter &prompter, QWidget *parent = nullptr);

    // Reads the entities and goes to the first (also done when the window is shown).
    void abrir();
    // Saves the row's code when it was changed. False when the save failed (the message was
    // shown and the typed code stays in the grid).
    bool salvaLinha(int linha);

    ModeloTabela *modelo() const { return modelo_; }
    QTableView *grade() const { return grade_; }
    QPushButton *btnOK() const { return btnOK_; }
    QPushButton *btnVoltar() const { return btnVoltar_; }
    QLabel *titulo() const { return titulo_; }
    QLabel *informacao() const { return informacao_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void linhaAtualMudou(const QModelIndex &atual, const QModelIndex &anterior);

    db::Connection &conexao_;
    Prompter &prompter_;
    ModeloTabela *modelo_;
    QTableView *grade_;
    QPushButton *btnOK_;
    QPushButton *btnVoltar_;
    QLabel *titulo_;
    QLabel *informacao_;
    std::vector<db::Value> lidos_; // CODAUDESP of each row as read
    bool salvando_ = false;
};

} // namespace tcepe::relationships::ui
