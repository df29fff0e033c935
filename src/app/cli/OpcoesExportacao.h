// The options of `tcepe-cli export`, read without a session: the parser, the usage and help
// texts, and the export window's choices they stand for.
#pragma once

#include "PrompterLinhaComando.h"

#include "sagres/ExportacaoEstado.h"

#include <QStringList>

#include <optional>
#include <variant>

namespace tcepe::cli {

struct OpcoesExportacao {
    bool ajuda = false; // --help: the usage, nothing else
    int referencia = 0; // --month 01 to 13
    QString empresa;    // --entity
    QString pasta;      // --folder, as typed
    std::optional<QString> unidade;
    std::optional<bool> inicial;  // --initial / --no-initial: export the initial files or write them empty
    std::optional<bool> elenco;   // --elenco / --no-elenco: chElenco
    bool somenteEntidade = false; // --only-entity: rzChEmpresa
    Respostas respostas;          // --yes / --no, --answer N=yes|no
};

// The command's usage line (after "tcepe-cli ").
QString usoExportacao();
// `export --help`: the usage line and what each option does.
QString ajudaExportacao();

// The options after "export" (--home is the program's). A text for the user when they can't
// be used.
std::variant<OpcoesExportacao, QString> leOpcoesExportacao(const QStringList &args);

// The window's choices for the options: the month box's defaults (in January the initial files
// and the chart of accounts are exported, in other months not), changed by the flags as the check
// boxes would be. `chINICIAL` ("Não Exportar Arquivos Iniciais") is the opposite of --initial.
// The unit is the one given, empty when none was.
sagres::EscolhasExportacao escolhasDaLinhaComando(const OpcoesExportacao &opcoes);

} // namespace tcepe::cli
