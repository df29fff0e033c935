// The suppliers' sending-reference adjustment: the rows of SAGRES_FORNECEDOR with their REF,
// filtered by name and CPF/CNPJ, edited in the grid or all at once ("Alterar Todas") and saved
// in one transaction. A save the database rejects shows why and keeps every change pending.
#pragma once

#include "core/ModeloTabela.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace tcepe {
class Tdm;
}

namespace tcepe::utilities::ui {

class TfrmAcertaFornecedorPI : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAcertaFornecedorPI(Tdm &dm, QWidget *parent = nullptr);

    void Filtrar();
    void AlterarTodas();
    void Salvar();
    void Voltar();

    QLabel *lbTitulo;
    QLineEdit *edNome;
    QLineEdit *edCPFCNPJ;
    QPushButton *btnFiltrar;
    QTableView *grade;
    ModeloTabela *modelo;
    QComboBox *cbReferencia;
    QPushButton *btnAlterarTodas;
    QLabel *lbDica;
    QPushButton *btnSalvar;
    QPushButton *btnVoltar;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void abre(const QString &sql, const db::Params &params);

    Tdm &dm_;
    bool mostrada_ = false;
};

} // namespace tcepe::utilities::ui
