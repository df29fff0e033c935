// The export run of the command line: the desktop's run (sagres::Exportacao) with the command
// line's prompter, the check lists printed as text on standard output, and the status list
// printed there line by line as each file is done, so an interrupted or failed run still shows
// the files it finished.
#pragma once

#include "OpcoesExportacao.h"
#include "PrompterLinhaComando.h"

#include "core/config/Configuracao.h"
#include "core/db/Database.h"

#include <QTextStream>

namespace tcepe::cli {

// Runs the export for the options on an open session; returns the exit code (0 success, 1 data
// errors, 2 nothing exported, 3 stopped by a check or an unanswered question). Database and file
// failures propagate after the status lines of the files done so far are printed (the caller
// reports them, exit code 4).
int executaExportacao(const OpcoesExportacao &opcoes, db::Connection &conexao, const config::Configuracao &configuracao,
                      PrompterLinhaComando &prompter, QTextStream &saida);

} // namespace tcepe::cli
