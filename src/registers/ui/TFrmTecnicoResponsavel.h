// The technical officer register `TFrmTecnicoResponsavel` ("Cadastro do Técnico Responsável
// pelo Envio"): the agents window's pattern with the officer's fields and the box
// "Desativar esse Responsável" (ATIVO "N" ticked, "S" unticked, null until touched).
#pragma once

#include "registers/ui/JanelaCadastro.h"

#include <QHash>
#include <QTabWidget>

namespace tcepe::registers::ui {

class TFrmTecnicoResponsavel : public JanelaCadastro {
    Q_OBJECT
public:
    TFrmTecnicoResponsavel(db::Connection &conexao, Prompter &prompter, QWidget *parent = nullptr);

    QTabWidget *paginas() const { return paginas_; }
    // The form's edit of a column ("CPF", "NOME" ...).
    QLineEdit *edicao(const QString &coluna) const;
    QComboBox *cbTipo() const { return cbTipo_; }
    QCheckBox *chAtivo() const { return chAtivo_; }
    QLineEdit *edCodigo() const { return edCodigo_; }

protected:
    void excluir() override;
    void linhaAberta() override;
    void registroMostrado() override;

private:
    QTabWidget *paginas_;
    QHash<QString, QLineEdit *> edicoes_;
    QComboBox *cbTipo_;
    QCheckBox *chAtivo_;
    QLineEdit *edCodigo_;
};

} // namespace tcepe::registers::ui
