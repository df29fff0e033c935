// The spreadsheet renderer: computed tables written as a real .xlsx (libxlsxwriter), one sheet per
// table, amounts and integers as numeric cells with pt-BR display formats, dates as dates.
// The file is written beside its name and renamed when whole.
#pragma once

#include "Tabela.h"

#include <QString>

#include <memory>
#include <stdexcept>
#include <vector>

namespace tcepe::reports {

struct ErroPlanilha : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void salvaPlanilha(const std::vector<Tabela> &tabelas, const QString &arquivo);

// One sheet written row by row, for listings too long to hold: the heading row (bold, each column
// at its `largura`) first, then each row as it comes, typed as salvaPlanilha types them; memory
// stays flat whatever the number of rows. Nothing reaches `arquivo` until confirma(), which puts
// the whole file in place at once (ArquivoSeguro); destroyed before that, no file is left.
class PlanilhaEmFluxo {
public:
    // Throws ErroPlanilha.
    PlanilhaEmFluxo(const QString &arquivo, const QString &folha, std::vector<ColunaTabela> colunas);
    ~PlanilhaEmFluxo();
    PlanilhaEmFluxo(const PlanilhaEmFluxo &) = delete;
    PlanilhaEmFluxo &operator=(const PlanilhaEmFluxo &) = delete;

    void linha(const LinhaTabela &linha);
    qint64 linhas() const { return linhas_; } // rows written under the heading
    // Throws ErroPlanilha (the sheet) or ErroGravacao (the file).
    void confirma();

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
    qint64 linhas_ = 0;
};

} // namespace tcepe::reports
