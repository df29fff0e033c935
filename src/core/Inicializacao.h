// What the main window does with the database when it is shown, and the rules behind its
// caption and buttons, kept apart from widgets so each runs in tests without a display.
#pragma once

#include "core/Prompter.h"
#include "core/db/Database.h"

#include <QString>

namespace tcepe {

struct DadosPrincipal {
    bool EntidadeTipo2 = false; // the host's own entity is of TIPO "2"
    QString exercicio;          // CADCLI.MEXER
    QString cliente;            // CADCLI.CLNT1
};

// The first row of CADCLI joined to its entity.
DadosPrincipal lerDadosPrincipal(db::Connection &conexao);

// The show-time migrations: blank authoriser units become NULL; the court codes of DESDIS and
// of RECDIS move from BALCO_TCE to COD_TCE once, each table judged on its own. Each runs in its
// own transaction, so a failure leaves that table as it was.
void executarMigracoes(db::Connection &conexao);

// Before the managers window: managers kept without a budget unit come from the old register
// layout; the user is told and those rows are deleted (rows with a unit stay).
void verificaCadastroGestores(db::Connection &conexao, Prompter &prompter);

// "8.21.14.18".
QString textoVersao();

// The main window's caption, from the files beside the program.
QString legendaPrincipal(const QString &pastaPrograma);

// Starts the host's supplier-merging tool beside the program, without waiting and without a
// shell; the system's two messages when it is missing or fails to start.
void acertaCadastrosDuplicados(const QString &pastaPrograma, Prompter &prompter);

} // namespace tcepe
