// The relationship tables' data: the court code of an entity (saved with its lock dates cleared
// and restored in one transaction), the list of application links, and the lists of
// extra-budget revenue and expenditure items and of deductions with their account mapping.
// Every value is bound; the entity filter is a bound number.
#pragma once

#include "core/db/Database.h"

#include <QString>

#include <optional>

namespace tcepe::relationships {

// ---- Entities ------------------------------------------------------------------------------

// The entity's court code as read, so a change made by someone else meanwhile is noticed.
struct CodigoEntidade {
    int empresa = 0;
    QString nome;
    db::Value codigoAnterior; // CODAUDESP as read (may be null)
    db::Value codigoNovo;     // CODAUDESP to write (null clears it)
};

// The entity list of the relationship window (every column of every entity, by number).
QString sqlEntidades();

// Writes CODAUDESP of one entity in one transaction: the lock dates TRAVADIARIO and TRAVA are
// read, cleared, the code is changed where the row still holds the name and code as read, and
// the dates are written back. Any failure rolls the whole back, so the entity stays exactly as
// it was. Throws DatabaseError, or ErroDataset "Record not found or changed by another user".
void gravaCodigoEntidade(db::Connection &conexao, const CodigoEntidade &alteracao);

// ---- Application links ---------------------------------------------------------------------

// Every link by group and code: VINCODIGO_TCE, CODIGO (group, a blank and code), DESCRICAO,
// and the key VINGRUPO, VINCODIGO.
QString sqlVinculos();

// ---- Extra-budget items and deductions -----------------------------------------------------

enum class PaginaTFM9 { Receita, Despesa, Deducao };

struct ConsultaLista {
    QString sql;
    db::Params params;
};

// The list query of a page. `empresa`: the entity of "Filtrar" (none, or a number below 1, for
// all entities). `abertura`: the text used when the window is shown, which leaves out revenue
// items without their own court account and expenditure items without any.
ConsultaLista consultaPagina(PaginaTFM9 pagina, std::optional<int> empresa, bool abertura);

// The list of a page as the window shows it: the query's rows plus BALCOEMP (the court account
// followed by "00"; empty for a blank account), revenue and expenditure ordered by BALCO_TCE.
struct ListaPagina {
    QStringList colunas;
    db::Rows linhas;
};
ListaPagina abreListaPagina(db::Connection &conexao, PaginaTFM9 pagina, std::optional<int> empresa, bool abertura);

// Extra-budget items of all entities without a court code (revenue and expenditure pages).
long itensSemCodigo(db::Connection &conexao, PaginaTFM9 pagina);

// The table and key columns a page's changes are written to, and the columns never written.
struct AtualizacaoPagina {
    QString tabela;
    QStringList chaves;
    QStringList somenteLeitura;
};
AtualizacaoPagina atualizacaoPagina(PaginaTFM9 pagina);

} // namespace tcepe::relationships
