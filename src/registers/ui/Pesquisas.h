// The pickers of the period registers: political agents (`TFrmPesqAgentePublico`) and the
// year's budget units (`TFrmPesqUnidadeOrc`). The caller reads the current row when the result
// is OK: CODIGO, CPF, NOME of an agent; CODLO, NOME of a unit.
#pragma once

#include "core/ui/PesquisaCodigo.h"

namespace tcepe::registers::ui {

class TFrmPesqAgentePublico : public tcepe::ui::PesquisaCodigo {
    Q_OBJECT
public:
    explicit TFrmPesqAgentePublico(db::Connection &conexao, QWidget *parent = nullptr);

protected:
    Consulta consulta(int opcao, const QString &texto) const override;
    void aposPesquisa() override;
};

class TFrmPesqUnidadeOrc : public tcepe::ui::PesquisaCodigo {
    Q_OBJECT
public:
    explicit TFrmPesqUnidadeOrc(db::Connection &conexao, QWidget *parent = nullptr);

protected:
    Consulta consulta(int opcao, const QString &texto) const override;
    void aposPesquisa() override;
    void showEvent(QShowEvent *event) override;

private:
    db::Connection &conexao_;
};

} // namespace tcepe::registers::ui
