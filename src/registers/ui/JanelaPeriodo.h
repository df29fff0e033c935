// The twin period registers: managers `TFrmAgPoliticoGestorUnidade` and expense authorisers
// `TFrmAgPoliticoOrdenador` per budget unit. The agent and the unit are typed by code (looked up
// on leaving the field) or chosen in their pickers; the all-units action gives the agent one
// period per budget unit of the year; "&Excluir Todos" empties the register.
#pragma once

#include "registers/ui/JanelaCadastro.h"

namespace tcepe::registers::ui {

class JanelaPeriodo : public JanelaCadastro {
    Q_OBJECT
public:
    JanelaPeriodo(db::Connection &conexao, Prompter &prompter, Periodo periodo, QWidget *parent = nullptr);

    Periodo periodo() const { return periodo_; }
    QLineEdit *edAgente() const { return edAgente_; }
    QLineEdit *edCPF() const { return edCPF_; }
    QLineEdit *edNome() const { return edNome_; }
    QLineEdit *edUnidade() const { return edUnidade_; }
    QLineEdit *edNomeUnidade() const { return edNomeUnidade_; }
    CampoData *edInicio() const { return edInicio_; }
    CampoData *edFim() const { return edFim_; }
    QPushButton *btnPesqAgente() const { return btnPesqAgente_; }
    QPushButton *btnPesqUnidade() const { return btnPesqUnidade_; }
    QPushButton *btnTodasUnidades() const { return btnTodas_; }
    QPushButton *btnExcluirTodos() const { return btnExcluirTodos_; }

protected:
    bool podeGravar() override;
    void excluir() override;
    void registroMostrado() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // The typed codes, looked up when the user leaves their field.
    void procuraAgenteDigitado();
    void procuraUnidadeDigitada();
    void pesquisaAgente();
    void pesquisaUnidade();
    void todasUnidades();
    void excluirTodos();
    // The agent typed exists; its message otherwise.
    bool agenteExiste();

    Periodo periodo_;
    QLineEdit *edAgente_, *edCPF_, *edNome_, *edUnidade_, *edNomeUnidade_;
    CampoData *edInicio_, *edFim_;
    QPushButton *btnPesqAgente_, *btnPesqUnidade_, *btnTodas_, *btnExcluirTodos_;
};

class TFrmAgPoliticoGestorUnidade : public JanelaPeriodo {
    Q_OBJECT
public:
    TFrmAgPoliticoGestorUnidade(db::Connection &conexao, Prompter &prompter, QWidget *parent = nullptr)
        : JanelaPeriodo(conexao, prompter, Periodo::Gestor, parent)
    {
    }
};

class TFrmAgPoliticoOrdenador : public JanelaPeriodo {
    Q_OBJECT
public:
    TFrmAgPoliticoOrdenador(db::Connection &conexao, Prompter &prompter, QWidget *parent = nullptr)
        : JanelaPeriodo(conexao, prompter, Periodo::Ordenador, parent)
    {
    }
};

} // namespace tcepe::registers::ui
