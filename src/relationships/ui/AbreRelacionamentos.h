// The relationship windows as the main window's "Relacionamentos SAGRES" entries open them,
// wired to the session's connection, prompter and court reference folder (CaminhoSistema "TD").
#pragma once

#include "relationships/Relacionamentos.h"

#include <QDialog>

#include <memory>

namespace tcepe {
class Tdm;
}

namespace tcepe::relationships::ui {

std::unique_ptr<QDialog> criaRelacionamentoEntidades(Tdm &dm);
std::unique_ptr<QDialog> criaRelacionamentoFontes(Tdm &dm);
std::unique_ptr<QDialog> criaRelacionamentoTabelas(Tdm &dm, PaginaTFM9 pagina);

} // namespace tcepe::relationships::ui
