// The extra-budget and deduction relationship window `TFM9` ("Relacionamento das Tabelas"):
// one of its pages "FICHA DE RECEITA", "FICHA DE DESPESA" or "RECEITA DE DEDUÇÃO" is shown,
// with the entity filter, the court code of each item ("PLANO TCE [F2]", typed or picked from
// `TFLista`), the export mark "TCE" with "Marcar Todos" / "Desmarcar Todos", and "&Salvar".
// Opening saves at once when some extra-budget item lacks a code.
#pragma once

#include "core/DataPacket.h"
#include "core/ModeloTabela.h"
#include "core/Prompter.h"
#include "core/db/Database.h"
#include "core/ui/Combos.h"
#include "relationships/Relacionamentos.h"
#include "relationships/ui/TFLista.h"

#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include <array>
#include <optional>

namespace tcepe::relationships::ui {

class TFM9 : public QDialog {
    Q_OBJECT
public:
    // `pasta`: the court reference folder (CaminhoSistema "TD"), ending with its separator.
    TFM9(db::Connection &conexao, Prompter &prompter, QString pasta, PaginaTFM9 pagina, QWidget *parent = nullptr);

    // The show step: entities, caption, court list, the list, and the save when some item
    // lacks a code (also done when the window is shown).
    void abrir();
    // "Filtrar".
    void filtrar();
    // F2 on the current row.
    void relaciona();
    // "Marcar Todos" (true) / "Desmarcar Todos" (false): pending, not saved.
    void marcaTodos(bool marcar);
    // The context menu's items: mark, back to the first row, save.
    void marcaTodosESalva(bool marcar);
    // "&Salvar": false when the database rejected a change (its message shown, changes kept).
    bool salvar();
    // The row's court code is missing, the court list's file is missing, or the code is not in it.
    bool emAviso(int linha) const;

    void setExibeLista(ExibeLista exibe) { exibeLista_ = std::move(exibe); }

    const QString &pasta() const { return pasta_; }
    PaginaTFM9 pagina() const { return pagina_; }
    ModeloTabela *modelo() const { return paginas_[size_t(pagina_)].modelo; }
    QTableView *grade() const { return paginas_[size_t(pagina_)].grade; }
    QLabel *descricaoTCE() const { return paginas_[size_t(pagina_)].descricao; }
    QMenu *menuMarcar() const { return paginas_[size_t(pagina_)].menu; }
    QTabWidget *paginas() const { return abas_; }
    QLabel *titulo() const { return titulo_; }
    tcepe::ui::ComboEntidade *cbEntidade() const { return cbEntidade_; }
    QPushButton *btnFiltrar() const { return btnFiltrar_; }
    QPushButton *btnMarcar() const { return paginas_[size_t(pagina_)].marcar; }
    QPushButton *btnDesmarcar() const { return paginas_[size_t(pagina_)].desmarcar; }
    QPushButton *btnSalvar() const { return btnSalvar_; }
    QPushButton *btnVoltar() const { return btnVoltar_; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    struct Pagina {
        QWidget *widget = nullptr;
        ModeloTabela *modelo = nullptr;
        QTableView *grade = nullptr;
        QLabel *descricao = nullptr;
        QPushButton *marcar = nullptr;
        QPushButton *desmarcar = nullptr;
        QMenu *menu = nullptr;
    };
    Pagina criaPagina(PaginaTFM9 p);
    void abreLista();
    void carregaListaTCE();
    void salvaSeFaltaCodigo();
    void arrumaColunas();
    void atualizaDescricao();

    db::Connection &conexao_;
    Prompter &prompter_;
    QString pasta_;
    PaginaTFM9 pagina_;
    bool aberto_ = false;
    std::optional<int> filtro_;
    bool abertura_ = true;
    std::optional<DataPacket> lista_;
    ExibeLista exibeLista_ = exibeListaModal;
    QLabel *titulo_;
    tcepe::ui::ComboEntidade *cbEntidade_;
    QPushButton *btnFiltrar_;
    QTabWidget *abas_;
    std::array<Pagina, 3> paginas_;
    QPushButton *btnSalvar_;
    QPushButton *btnVoltar_;
};

// The opener's texts of a page: the title panel and the window caption when shown.
QString tituloPagina(PaginaTFM9 pagina);
QString legendaPagina(PaginaTFM9 pagina);

} // namespace tcepe::relationships::ui
