// The words of a command that makes one file for a month or a period (cop, planilha-tribunal):
// --help, flags, options that take the next word, the refusal and the reference month.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tcepe::cli {

struct OpcaoComValor {
    QStringList nomes; // "--from", "--de": the same option under either name
    QString *valor;
};
struct OpcaoMarca {
    QString nome;
    bool *ligada;
};

// Reads the words in order into the options' values and flags. The command ends here, with the
// code returned, on --help or -h (the line "Uso: tcepe-cli [--home PASTA] <uso>", Sucesso) and on
// a word that is no option or an option without its value ("Opção inválida: ...", Interrompido).
std::optional<int> leOpcoesComando(const QStringList &args, const QString &uso, const std::vector<OpcaoComValor> &valores,
                                   const std::vector<OpcaoMarca> &marcas = {});

// "[Atenção] texto" on standard error; returns Interrompido (a choice refused).
int recusa(const QString &texto);

// --month: 1 to 12 in one or two digits ("3", "03"); nothing for anything else.
std::optional<int> mesDaOpcao(const QString &mes);

} // namespace tcepe::cli
