// Small shared routines of every window that need no widget: SQL conditions from what the
// user typed or ticked (placeholders plus the values to bind, never quoted text), text helpers,
// starting an external program without a shell, and opening a topic of the help file.
#pragma once

#include "core/Prompter.h"
#include "core/db/Database.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace tcepe {

// An SQL condition with "?" placeholders and the values to bind to them, in order.
struct CondicaoSql {
    QString sql;
    db::Params valores;
    bool vazia() const { return sql.isEmpty(); }
};

// The search text split at ";": the first part "starts with", every later part "contains",
// all joined by AND and compared in upper case. A typed "%" or "_" is literal; a quote is
// plain text. `coluna` is a program constant (a column name, optionally qualified).
CondicaoSql FiltroTexto(const QString &coluna, const QString &texto);

// "(col = ? or col = ? ...)" for every ticked line; an empty line is "col IS NULL". Nothing
// ticked gives an empty condition.
CondicaoSql FiltroMarcados(const QString &coluna, const QStringList &marcados);

// Digits of `texto`, zero-filled on the left to exactly `largura` (1 to 255) characters;
// longer results keep their last `largura` characters.
QString NumeroComZeros(const QString &texto, int largura);
// Empty or only blanks.
bool TextoEmBranco(const QString &texto);
QString RetiraPontos(const QString &texto);
QString TrocaEspacos(const QString &texto);

// "Janeiro" ... "Dezembro" for 1 to 12; empty otherwise.
QString nomeMes(int mes);
// The reference as the month boxes and reports show it: "01 - Janeiro" ... "12 - Dezembro",
// "13 - Final Anual"; empty outside 1 to 13.
QString textoReferencia(int referencia);

// Starts `programa` with `argumentos`, without a shell and without waiting. True when the
// process started.
bool ExecutaPrograma(const QString &programa, const QStringList &argumentos = {}, const QString &pasta = {});

// Where to find a program by name, and how to start one; replaceable in tests.
using LocalizadorPrograma = std::function<QString(const QString &nome)>;
using IniciadorPrograma = std::function<bool(const QString &programa, const QStringList &argumentos)>;

// Opens `topico` ("::/IDH_Topic30.htm") of ORVA9.chm in the program's folder with the
// system's help viewer. Tells the user when the file or a viewer is missing.
void AbreAjuda(const QString &topico, const QString &pastaPrograma, Prompter &prompter,
               const LocalizadorPrograma &localizar = {}, const IniciadorPrograma &iniciar = {});

} // namespace tcepe
