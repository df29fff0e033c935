// The court code-list picker `TFLista` ("LISTA"): a title panel and a status line set by the
// caller, search fields "Código:" and "Descrição:" with "Pesquisa", a read-only grid " Código",
// " Descrição", "&OK" and "&Voltar" (Esc). The caller sets the list kind: "01" funding sources,
// "03" extra-budget expenditure, "08" extra-budget revenue, "15" deduction revenue (code field
// fixed at "9", synthetic accounts painted and refused by "&OK").
#pragma once

#include "core/DataPacket.h"
#include "core/ModeloTabela.h"
#include "core/Prompter.h"
#include "core/ui/PintorGrade.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <functional>
#include <optional>

namespace tcepe::relationships::ui {

class TFLista : public QDialog {
    Q_OBJECT
public:
    // `pasta`: the court reference folder (CaminhoSistema "TD"), ending with its separator.
    TFLista(QString pasta, Prompter &prompter, QWidget *parent = nullptr);

    void setTipo(const QString &tipo);
    const QString &tipo() const { return tipo_; }
    void setTitulo(const QString &titulo) { titulo_->setText(titulo); }
    void setStatus(const QString &status) { status_->setText(status); }

    // Loads the kind's list and filters it by the search fields. Throws DataPacketError.
    void pesquisa();
    // CODIGO of the current row; none when the list is empty.
    std::optional<QString> codigoEscolhido() const;
    // The current row is a synthetic account (kind "15").
    bool linhaSintetica(int linha) const;

    ModeloTabela *modelo() const { return modelo_; }
    QTableView *grade() const { return grade_; }
    QLineEdit *edCodigo() const { return edCodigo_; }
    QLineEdit *edDescricao() const { return edDescricao_; }
    QPushButton *btnPesquisa() const { return btnPesquisa_; }
    QPushButton *btnOK() const { return btnOK_; }
    QPushButton *btnVoltar() const { return btnVoltar_; }
    QLabel *titulo() const { return titulo_; }
    QLabel *status() const { return status_; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void confirma();

    QString pasta_;
    Prompter &prompter_;
    QString tipo_;
    bool pesquisado_ = false;
    std::optional<DataPacket> lista_;
    ModeloTabela *modelo_;
    QTableView *grade_;
    QLineEdit *edCodigo_;
    QLineEdit *edDescricao_;
    QPushButton *btnPesquisa_;
    QPushButton *btnOK_;
    QPushButton *btnVoltar_;
    QLabel *titulo_;
    QLabel *status_;
};

// How a window shows its picker: modal by default; tests drive the picker instead.
using ExibeLista = std::function<int(TFLista &)>;
int exibeListaModal(TFLista &lista);

// The picker's painter: striped rows, highlight $6CB6FF; in kind "15" synthetic rows $A7A653
// with black text, and blue text when selected or focused.
class PintorLista : public tcepe::ui::PintorGrade {
    Q_OBJECT
public:
    explicit PintorLista(const TFLista &lista);
    QColor fundo(const QModelIndex &index, bool destacado) const override;
    QColor texto(const QModelIndex &index, bool destacado) const override;

private:
    const TFLista &lista_;
};

} // namespace tcepe::relationships::ui
