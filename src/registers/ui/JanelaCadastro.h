// The record, list, search and navigation behaviour of the register windows, written once:
// the list grid (striped, sorted by a title click), the record of one row kept in a cached
// model and written in one transaction by "&Ok", "&Inserir" / "&Alterar" / "&Cancelar", the
// delete of the loaded row, the four navigation buttons, the browse / edit switch and Enter /
// Up / Down between the fields. Each window lays the widgets out and names its fields.
#pragma once

#include "core/ModeloTabela.h"
#include "core/Prompter.h"
#include "core/ui/FuncoesJanela.h"
#include "core/ui/NavegacaoCampos.h"
#include "registers/Cadastros.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tcepe::registers::ui {

class CampoData;

// One field of the record form and its column. `obrigatorio`: the message when it is empty on
// "&Ok" (none: optional).
struct CampoCadastro {
    QString coluna;
    QWidget *widget = nullptr;
    QString obrigatorio;
    std::function<db::Value()> ler;
    std::function<void(const db::Value &)> mostrar;
};

// Empty text is no value; blanks around the text are kept as typed.
CampoCadastro campoTexto(const QString &coluna, QLineEdit *edit, const QString &obrigatorio = {});
CampoCadastro campoData(const QString &coluna, CampoData *edit, const QString &obrigatorio = {});
// A drop-down whose items carry the stored code; no item chosen is no value.
CampoCadastro campoOpcoes(const QString &coluna, QComboBox *combo, const Opcoes &opcoes,
                          const QString &obrigatorio = {});
// A box that stores `marcado` / `desmarcado` once the user touches it; untouched it keeps the
// value read (null for a new row).
CampoCadastro campoMarca(const QString &coluna, QCheckBox *caixa, const QString &marcado, const QString &desmarcado);

class JanelaCadastro : public QDialog {
    Q_OBJECT
public:
    JanelaCadastro(db::Connection &conexao, Prompter &prompter, SqlCadastro sql, QWidget *parent = nullptr);

    ModeloTabela *lista() const { return lista_; }
    ModeloTabela *registro() const { return registro_; }
    QTableView *grade() const { return grade_; }
    QPushButton *btnInserir() const { return btnInserir_; }
    QPushButton *btnAlterar() const { return btnAlterar_; }
    QPushButton *btnExcluir() const { return btnExcluir_; }
    QPushButton *btnOk() const { return btnOk_; }
    QPushButton *btnCancelar() const { return btnCancelar_; }
    QPushButton *btnVoltar() const { return btnVoltar_; }
    QPushButton *botaoNavegacao(int i) const { return navegacao_[i]; } // first, prior, next, last
    QLabel *contagem() const { return contagem_; }
    QLineEdit *edPesquisa() const { return edPesquisa_; }
    QRadioButton *rbCodigo() const { return rbCodigo_; }
    QRadioButton *rbDescricao() const { return rbDescricao_; }
    QPushButton *btnPesquisar() const { return btnPesquisar_; }

    bool editando() const { return estado_ != Estado::Consulta; }
    // A record is loaded (a double click on the list, navigation, a save).
    bool carregado() const { return carregado_; }
    // CODIGO of the loaded record.
    db::Value codigoCarregado() const;

    // The list with its design query (done when the window is shown).
    void abrirLista();
    // Loads the row with that key into the record.
    void carregar(const db::Value &codigo);

protected:
    enum class Estado { Consulta, Inserindo, Alterando };

    // Called by the window once its widgets are laid out: the fields in tab order, the
    // window's extra edit-only buttons, and the fields Enter / Up / Down walk through (all the
    // fields when empty).
    void concluir(std::vector<CampoCadastro> campos, QList<QWidget *> soEdicao = {},
                  QList<QWidget *> percurso = {});
    // The search box of the list ("&Código" / "&Descrição", "Pesquisar") and the count panel.
    void criaPesquisa();
    void criaContagem();

    // The field that "&Inserir" and "&Alterar" focus.
    virtual QWidget *primeiroCampo() const;
    // Checks before "&Ok" saves; false stops the save (its message already shown).
    virtual bool podeGravar();
    // After the record is shown or cleared.
    virtual void registroMostrado() {}
    // After a double click on the list loaded a row (the agents window turns to its form).
    virtual void linhaAberta() {}

    // "&Excluir": the window asks what it asks, then deletes the loaded row with this.
    // True when the database removed it.
    bool excluirCarregado();
    // Saves the record: the form into the cached row, then one transaction.
    bool gravar();
    void cancelar();
    void inserir();
    void alterar();
    virtual void excluir() = 0;
    void pesquisar();
    void navegar(int passo); // -2 first, -1 prior, 1 next, 2 last
    void abrirLinhaDaLista(int linha);

    void mostraRegistro();
    void modoConsulta();
    void modoEdicao();
    void aviso(const QString &texto);
    CampoCadastro *campo(const QString &coluna);

    // Closing while editing (Esc, the close box) cancels the edit first, so the main window
    // gets its buttons and menus back.
    void done(int resultado) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    db::Connection &conexao_;
    Prompter &prompter_;
    SqlCadastro sql_;
    ModeloTabela *lista_;
    ModeloTabela *registro_;
    QTableView *grade_;
    QPushButton *btnInserir_, *btnAlterar_, *btnExcluir_, *btnOk_, *btnCancelar_, *btnVoltar_;
    QPushButton *navegacao_[4] = {};
    QLabel *contagem_ = nullptr;
    QLineEdit *edPesquisa_ = nullptr;
    QRadioButton *rbCodigo_ = nullptr;
    QRadioButton *rbDescricao_ = nullptr;
    QPushButton *btnPesquisar_ = nullptr;
    std::vector<CampoCadastro> campos_;
    tcepe::ui::PapeisControles papeis_;
    tcepe::ui::NavegacaoCampos *navegacaoCampos_ = nullptr;
    Estado estado_ = Estado::Consulta;
    bool carregado_ = false;
    bool aberta_ = false;
};

} // namespace tcepe::registers::ui
