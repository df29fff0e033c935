// The menu's link filter (funding-source link group and code): the look-ups on leaving its
// edits, the list of the link picker, and the messages when nothing begins with what was typed.
// The typed text reaches SQL only as a bound LIKE pattern, its own wildcards escaped.
#pragma once

#include "core/db/Database.h"

#include <QString>

#include <vector>

namespace tcepe::reports {

struct Vinculo {
    QString grupo;
    QString codigo;
    QString nomeGrupo;
    QString nomeCodigo;
};

// "texto%" with "%", "_" and "\" of the text escaped (for LIKE ... ESCAPE '\').
QString prefixoLike(const QString &texto);

// Groups whose code begins with `texto`.
std::vector<Vinculo> gruposIniciandoCom(db::Connection &c, const QString &texto);
// Links whose group begins with `grupo` and code with `codigo`.
std::vector<Vinculo> vinculosIniciandoCom(db::Connection &c, const QString &grupo, const QString &codigo);
// Every link with its group's name, by group and code (the picker's list).
std::vector<Vinculo> todosVinculos(db::Connection &c);

QString mensagemSemGrupo(const QString &texto);
QString mensagemSemVinculo(const QString &grupo, const QString &codigo);

} // namespace tcepe::reports
