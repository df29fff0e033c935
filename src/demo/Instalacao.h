// Builds a sample installation of the host product in a folder: ORVA.INI pointing at the
// folder's own databases, the year's and the previous year's databases filled with one
// municipality's consistent accounting, TCE_PCASP.FDB and the court's code lists in the
// shared-tables folder, and the report-template folder.
#pragma once

#include "core/db/Database.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace tcepe::demo {

struct OpcoesInstalacao {
    QString pasta;
    int ano = 2024;
    bool substituir = false; // --force: rebuild over an existing installation
    int escala = 1;          // --scale: 1 a small town, 50 a large city
    bool falhas = false;     // --faults: add the known data problems
    // --servidor: the Firebird server that serves the databases ("host" or "host/port"); empty:
    // the embedded engine opens the files.
    QString servidor;
    // --caminho-servidor: the installation folder as the server sees it; empty: the same path
    // (a server on this machine, or a folder shared under the same name).
    QString caminhoServidor;
    // User and password of the check that the server opens every database.
    db::ConnectionSettings conexao;
};

class InstalacaoError : public std::runtime_error {
public:
    explicit InstalacaoError(const QString &m) : std::runtime_error(m.toStdString()), mensagem(m) {}
    QString mensagem;
};

// Where the stand-in schemas are: TCEPE_DB_DIR when set, else the source tree's db/.
QString pastaEsquemas();

// The same arguments always give the same rows.
constexpr int escalaMaxima = 100;

// Creates the installation; `registro` receives one line per thing made (files, row counts,
// the problems added). Throws InstalacaoError with a message for the user (bad year or scale,
// a folder that already holds an installation or can't be written) and leaves nothing half
// made: everything is built in a temporary folder beside `pasta` and moved in at the end.
// With a server, ORVA.INI names it with the server-side folders, the shared tables go to
// TABDEF/, and ORVA.INI is written only after the server has opened every database; when it
// can't, the databases go again (a folder made here is removed, a folder that was there gets
// its earlier files back).
void criarInstalacao(const OpcoesInstalacao &opcoes, const std::function<void(const QString &)> &registro);

// Messages of the options' checks, shared with the command line.
QString mensagemAnoInvalido(const QString &ano);
QString mensagemEscalaInvalida(const QString &escala);
QString mensagemServidorInvalido(const QString &servidor);

} // namespace tcepe::demo
