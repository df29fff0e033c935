// The bank accounts' sending-reference adjustment: the accounts of DESCON with their entity,
// restricted to one entity or all ("00 - CONSOLIDADO"), DT_INSERIR edited in the grid or for
// every listed account at once ("Alterar Todas" with a date), saved in one transaction.
#pragma once

#include "core/ModeloTabela.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace tcepe {
class Tdm;
}
namespace tcepe::ui {
class ComboEntidade;
}

namespace tcepe::utilities::ui {

class TfrmContaCorrentePI : public QDialog {
    Q_OBJECT
public:
    explicit TfrmContaCorrentePI(Tdm &dm, QWidget *parent = nullptr);

    void Aplicar();
    void AlterarTodas();
    void Salvar();
    void Voltar();

    QLabel *lbTitulo;
    tcepe::ui::ComboEntidade *cbEntidade;
    QPushButton *btnAplicar;
    QTableView *grade;
    ModeloTabela *modelo;
    QLineEdit *edData;
    QPushButton *btnAlterarTodas;
    QLabel *lbDica;
    QPushButton *btnSalvar;
    QPushButton *btnVoltar;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void abre(std::optional<int> empresa);

    Tdm &dm_;
    bool mostrada_ = false;
};

} // namespace tcepe::utilities::ui
