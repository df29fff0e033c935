// The funding-source relationship window `TFrmRelacionarFonte` ("Relacionamento dos Vinculos
// de Aplicação com a Tabelas do SAGRES"): every application link with its court code
// (" SAGRES "), typed or picked with F2 from the court's list (`TFLista` kind "01"). Changes stay
// pending until "&Salvar"; "&Voltar" (Esc) discards them.
#pragma once

#include "core/DataPacket.h"
#include "core/ModeloTabela.h"
#include "core/Prompter.h"
#include "core/db/Database.h"
#include "relationships/ui/TFLista.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include <optional>

namespace tcepe::relationships::ui {

class TFrmRelacionarFonte : public QDialog {
    Q_OBJECT
public:
    // `pasta`: the court reference folder (CaminhoSistema "TD"), ending with its separator.
    TFrmRelacionarFonte(db::Connection &conexao, Prompter &prompter, QString pasta, QWidget *parent = nullptr);

    // Reads the links and, when the reference file exists, the court list.
    void abrir();
    // F2: the picker over the current link; its choice goes into the link, still unsaved.
    void relaciona();
    // "&Salvar": writes every pending change in one transaction. False when the database
    // rejected a change (its message shown, the changes kept).
    bool salvar();
    // The court description line of the current link.
    void atualizaDescricao();
    // The link's code is missing, or not in the court list when the file exists.
    bool emAviso(int linha) const;

    void setExibeLista(ExibeLista exibe) { exibeLista_ = std::move(exibe); }

    const QString &pasta() const { return pasta_; }
    ModeloTabela *modelo() const { return modelo_; }
    QTableView *grade() const { return grade_; }
    QPushButton *btnSalvar() const { return btnSalvar_; }
    QPushButton *btnVoltar() const { return btnVoltar_; }
    QLabel *descricaoTCE() const { return descricao_; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void reject() override;

private:
    db::Connection &conexao_;
    Prompter &prompter_;
    QString pasta_;
    std::optional<DataPacket> lista_;
    ExibeLista exibeLista_ = exibeListaModal;
    ModeloTabela *modelo_;
    QTableView *grade_;
    QPushButton *btnSalvar_;
    QPushButton *btnVoltar_;
    QLabel *descricao_;
};

} // namespace tcepe::relationships::ui
