// The export status list `lstStatus`: one line per file with its state icon, line count, date,
// size and path; a double click opens the file in the text editor chosen in ORVA.INI
// (VUZUD_2014 / BLOCO_NOTAS), started as program + argument, never through a shell.
#pragma once

#include "core/Prompter.h"
#include "core/config/Configuracao.h"
#include "sagres/ListaStatus.h"

#include <QIcon>
#include <QStringList>
#include <QTreeView>

#include <functional>

namespace tcepe::sagres::ui {

// The icon of a status code ("0" incorrect data, "1" written, "2" being written, "3" nothing found).
QIcon iconeStatus(const QString &codigo);

// Starts a program with its arguments; true when it started.
using Lancador = std::function<bool(const QString &programa, const QStringList &argumentos)>;
// QProcess::startDetached(programa, argumentos).
Lancador lancadorPadrao();

// Opens `arquivo` in the configured editor. A blank path or a file that no longer exists does
// nothing. No editor configured, an editor that does not exist or does not start: a message
// saying so (title "Atenção"). True when the editor started.
bool abreNoEditor(const config::Configuracao &configuracao, Prompter &prompter, const QString &arquivo,
                  const Lancador &lancar = lancadorPadrao());

class TListaStatus : public QTreeView {
    Q_OBJECT
public:
    TListaStatus(ListaStatus &modelo, const config::Configuracao &configuracao, Prompter &prompter,
                 QWidget *parent = nullptr);

    ListaStatus &modelo() const { return modelo_; }
    void setLancador(Lancador lancar) { lancar_ = std::move(lancar); }

public slots:
    // Double click on a line: its fourth detail (the full path) in the editor.
    void abreArquivo(int linha);

private:
    void linhaNova(int linha);
    ListaStatus &modelo_;
    const config::Configuracao &configuracao_;
    Prompter &prompter_;
    Lancador lancar_;
};

} // namespace tcepe::sagres::ui
