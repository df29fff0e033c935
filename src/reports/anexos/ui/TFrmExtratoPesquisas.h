// The bank statement's two lookups: the account lookup `TFrmpesqconta` ("Pesquisa de contas":
// search fields, kinds, link group and code, a striped grid of DESCON; the last account confirmed
// is remembered for the run) and the bank list `TFRMBancos` ("Cadastro de Bancos").
#pragma once

#include "reports/anexos/Extrato.h"

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace tcepe {
class ModeloTabela;
class Prompter;
} // namespace tcepe

namespace tcepe::reports::ui {

class TFrmpesqconta : public QDialog {
    Q_OBJECT
public:
    TFrmpesqconta(db::Connection &conexao, Prompter &prompter, QWidget *parent = nullptr);

    // How the link lookup is shown (exec by default); tests drive it instead.
    void setAbrePesquisa(std::function<bool(QDialog &)> abre) { abrePesquisa_ = std::move(abre); }
    // Runs the search of the fields ("&Procurar").
    void procurar();
    FiltroContas filtro() const;
    // The account of the current row; empty when the list is empty.
    QString contaAtual() const;
    // The last account confirmed with "&Ok" in this run.
    static QString lembrada();

    QLineEdit *edConta, *edRecurso, *edBanco, *edBalco, *edVingrupo, *edVinCodigo;
    QCheckBox *chTipo[4];
    QLabel *LGRUPO, *LCODIGO;
    QPushButton *btnconsultaPre, *btnOk, *btnVoltar, *btnProcurar;
    QTableView *grade;
    ModeloTabela *modelo;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void ok();
    void edVingrupoExit();
    void edVinCodigoExit();
    void btnconsultaPreClick();

    db::Connection &conexao_;
    Prompter &prompter_;
    std::function<bool(QDialog &)> abrePesquisa_;
    bool aberta_ = false;
};

class TFRMBancos : public QDialog {
    Q_OBJECT
public:
    explicit TFRMBancos(db::Connection &conexao, QWidget *parent = nullptr);

    // Reads the banks again (done at each show).
    void abre();
    // The bank of the current row; empty when the list is empty.
    QString bancoAtual() const;

    QTableView *grade;
    ModeloTabela *modelo;
    QPushButton *btnOk, *btnCancelar;

protected:
    void showEvent(QShowEvent *e) override;

private:
    db::Connection &conexao_;
};

} // namespace tcepe::reports::ui
