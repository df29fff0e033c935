// The base of the code pickers (agents, budget units, entities, court code lists): search
// options, a search text and "&Pesquisar", a read-only striped grid sorted by title clicks,
// "&OK" / "&Voltar", four navigation buttons and " Registro n de m". A picker says which query
// a search runs; the caller reads the chosen row when the result is OK.
#pragma once

#include "core/ModeloTabela.h"
#include "core/db/Database.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <optional>

namespace tcepe::ui {

class PesquisaCodigo : public QDialog {
    Q_OBJECT
public:
    // `opcoes`: captions of the search options (none hides the search box); `padrao` the one
    // chosen at opening.
    PesquisaCodigo(db::Connection &conexao, const QString &titulo, const QStringList &opcoes, int padrao,
                   QWidget *parent = nullptr);

    // Runs the picker's query for the chosen option and the typed text; errors go to the
    // application-wide handler.
    void pesquisar();

    int opcao() const;
    void setOpcao(int opcao);
    // The current row; empty when the list is empty or closed.
    std::optional<db::Row> linhaEscolhida() const;

    ModeloTabela *modelo() const { return modelo_; }
    QTableView *grade() const { return grade_; }
    QLineEdit *edPesquisa() const { return edPesquisa_; }
    QPushButton *btnPesquisar() const { return btnPesquisar_; }
    QPushButton *btnOK() const { return btnOK_; }
    QPushButton *btnVoltar() const { return btnVoltar_; }
    QLabel *status() const { return status_; }
    QPushButton *botaoNavegacao(int i) const { return navegacao_[i]; } // first, prior, next, last

protected:
    struct Consulta {
        QString sql;
        db::Params params;
        QString ordenadaPor; // the column the query orders by
    };
    // The query of a search: `opcao` is the index of the chosen option, `texto` as typed.
    virtual Consulta consulta(int opcao, const QString &texto) const = 0;
    // After each search (titles of the columns, widths).
    virtual void aposPesquisa() {}

    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void atualizaStatus();
    void navega(int passo);

    db::Connection &conexao_;
    ModeloTabela *modelo_;
    QTableView *grade_;
    QGroupBox *grupoOpcoes_;
    QList<QRadioButton *> opcoes_;
    QLineEdit *edPesquisa_;
    QPushButton *btnPesquisar_;
    QPushButton *btnOK_;
    QPushButton *btnVoltar_;
    QPushButton *navegacao_[4] = {};
    QLabel *status_;
};

} // namespace tcepe::ui
