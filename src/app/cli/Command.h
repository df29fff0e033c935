// The commands of tcepe-cli. Each command lives in its own source under src/app/cli, named
// <Nome>Command.cpp, and registers itself, so adding one never touches the dispatcher.
#pragma once

#include "PrompterLinhaComando.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace tcepe::cli {

// Exit codes shared by every command.
enum Saida { Sucesso = 0, ComErros = 1, NadaExportado = 2, Interrompido = 3, Falha = 4 };

struct Contexto {
    QString home;     // --home, empty when not given
    QStringList args; // what follows the command's name
    Respostas respostas; // --yes / --no given before the command's name
};

struct Comando {
    QString nome;
    QString uso;    // one line: "demo create PASTA [--year AAAA] [--force]"
    QString resumo; // what it does, in a few words
    std::function<int(Contexto &)> executar;
};

// Called from a static initialiser in each command's source.
bool registrar(Comando comando);
const std::vector<Comando> &comandos();

// Prints a line on standard output / a "[title] text" message on standard error.
void escreve(const QString &linha);
void mensagem(const QString &titulo, const QString &texto);

} // namespace tcepe::cli
