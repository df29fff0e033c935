// The COP 4.320 run: one text file for one entity and one period, its fourteen sections in
// their fixed order (identification, R, D, U, B, C, T, 1, 2, 3, 4, E, M, O). Every section is
// a fixed number of queries whatever the data size, all read from one snapshot; the journal
// totals are read once and serve C, T and M. The file is written under a temporary name and
// renamed over the chosen path only when whole.
#pragma once

#include "cop/ListaStatusCOP.h"
#include "cop/PeriodoCOP.h"
#include "core/Prompter.h"
#include "core/db/Database.h"

#include <QString>

#include <array>

namespace tcepe::cop {

struct SecaoCOP {
    char tipo;    // ' ' for the identification
    const char *nome;
};
// The sections in the order of the file.
const std::array<SecaoCOP, 14> &secoesCOP();
// The status line's name: "R - Registro de Receitas"; the identification's is its name alone.
QString nomeStatusCOP(const SecaoCOP &secao);

struct EscolhasCOP {
    int empresa = 0;
    Periodo periodo;
    QString caminho;
};

// The entity's name in TABEMPRESA; none when the entity does not exist.
std::optional<QString> nomeEntidade(db::Connection &conexao, int empresa);
// "A entidade N não está cadastrada (TABEMPRESA)."
QString mensagemEntidadeInexistente(int empresa);

class GeradorCOP {
public:
    GeradorCOP(db::Connection &conexao, ListaStatusCOP &status, Progress &progresso)
        : conexao_(conexao), status_(status), progresso_(progresso) {}

    // Checks the entity (ErroCOP when it does not exist) and writes the whole file. Throws
    // ErroCOP, db::DatabaseError, ErroGravacao; on any of them the chosen path is untouched.
    void gera(const EscolhasCOP &escolhas);

private:
    db::Connection &conexao_;
    ListaStatusCOP &status_;
    Progress &progresso_;
};

} // namespace tcepe::cop
