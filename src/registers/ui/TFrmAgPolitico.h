// The political agents register `TFrmAgPolitico` ("Cadastro de Agente Político"): the record
// form on " Cadastro ", the list with its search on " Visualizar ".
#pragma once

#include "registers/ui/JanelaCadastro.h"

#include <QTabWidget>

namespace tcepe::registers::ui {

class TFrmAgPolitico : public JanelaCadastro {
    Q_OBJECT
public:
    TFrmAgPolitico(db::Connection &conexao, Prompter &prompter, QWidget *parent = nullptr);

    QTabWidget *paginas() const { return paginas_; }
    CampoData *edData() const { return edData_; }
    QLineEdit *edCPF() const { return edCPF_; }
    QLineEdit *edRG() const { return edRG_; }
    QLineEdit *edOrgao() const { return edOrgao_; }
    QLineEdit *edNome() const { return edNome_; }
    QLineEdit *edMunicipio() const { return edMunicipio_; }
    QLineEdit *edUF() const { return edUF_; }
    QLineEdit *edEmail() const { return edEmail_; }
    QComboBox *cbTipo() const { return cbTipo_; }
    QLineEdit *edCodigo() const { return edCodigo_; }

protected:
    void excluir() override;
    void linhaAberta() override;
    void registroMostrado() override;

private:
    QTabWidget *paginas_;
    CampoData *edData_;
    QLineEdit *edCPF_, *edRG_, *edOrgao_, *edNome_, *edMunicipio_, *edUF_, *edEmail_, *edCodigo_;
    QComboBox *cbTipo_;
};

// Lays out the list page shared by the agents and officer windows: the search row, the grid,
// the hint and the count panel.
QWidget *paginaLista(JanelaCadastro *janela);
// The row of buttons of a register: "&Inserir" ... "&Cancelar", the navigation, "&Voltar".
QLayout *linhaBotoes(JanelaCadastro *janela, const QList<QWidget *> &extras = {});

} // namespace tcepe::registers::ui
