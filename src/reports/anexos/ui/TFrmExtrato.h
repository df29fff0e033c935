// The bank statement's window ("Extrato Bancário"): the period, the order of the entries, one
// account or the accounts of one bank (each with its lookup, F1 in its edit), the new page per
// account, the cash accounts and deduction entries left out; "&Imprimir" previews the statement.
#pragma once

#include "reports/anexos/Extrato.h"
#include "reports/anexos/ui/DialogosAnexos.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tcepe {
class Tdm;
}

namespace tcepe::reports::ui {

class TFrmextrato : public QDialog {
    Q_OBJECT
public:
    // `inicio`/`fim`: the menu's two dates (invalid: the edits stay empty).
    TFrmextrato(Tdm &dm, const QDate &inicio, const QDate &fim, MostraRelatorio mostra, QWidget *parent = nullptr);

    // How the lookups are shown (exec by default); tests drive them instead.
    void setAbrePesquisa(std::function<bool(QDialog &)> abre) { abrePesquisa_ = std::move(abre); }
    // The choices as the statement's parameters (dates as typed, invalid when not a date).
    ParametrosExtrato parametros() const;

    void BitBtn1Click();
    void editcontaExit();
    void btnconsultaClick();
    void editbancoExit();
    void btnconsultabancosClick();

    QLineEdit *DataInicial, *DataFinal;
    QComboBox *chordem;
    QRadioButton *checkconta, *checkbanco;
    QLineEdit *editconta, *editbanco;
    QPushButton *btnconsulta, *btnconsultabancos;
    QCheckBox *chpage, *CHCAIXA, *checkdesconto;
    QPushButton *BitBtn1, *btnCancelar;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void escolheTipo();

    Tdm &dm_;
    MostraRelatorio mostra_;
    std::function<bool(QDialog &)> abrePesquisa_;
    QList<QWidget *> campos_; // the keyboard's order
    bool pesquisando_ = false; // a lookup is open: leaving an edit for it checks nothing
};

} // namespace tcepe::reports::ui
