// COP4320.INI in the year's data folder, section COP: the entity, its name, the month's text
// and the output path of the last run, written on every run and read when the window is shown.
#pragma once

#include "core/config/Configuracao.h"

#include <QString>

namespace tcepe::cop {

struct IniCOP {
    QString empresa;
    QString nome;
    QString referencia;
    QString caminho;
};

QString caminhoIniCOP(const config::Configuracao &configuracao);
IniCOP leIniCOP(const config::Configuracao &configuracao);
// Throws config::ConfigError when the file can't be written.
void gravaIniCOP(const config::Configuracao &configuracao, const IniCOP &valores);

} // namespace tcepe::cop
