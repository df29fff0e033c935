// The court's code lists behind the code-list picker `TFLista`, by list kind: "01" funding
// sources, "03" extra-budget expenditure, "08" extra-budget revenue, "15" deduction revenue.
// Kinds "01", "03" and "08" have built-in copies, written to the reference folder only when the
// file is missing (an existing file is never replaced). Codes are looked up by their digits.
#pragma once

#include "core/DataPacket.h"
#include "core/Prompter.h"

#include <QString>

#include <optional>
#include <vector>

namespace tcepe::relationships {

struct CodigoTCE {
    QString codigo;
    QString descricao;
};

// The built-in list of a kind ("01", "03", "08"); empty for any other kind.
const std::vector<CodigoTCE> &listaInterna(const QString &tipo);
// The reference file of a kind: "VUZUD_FONTE_RECURSO_2015.XML" ...; empty for an unknown kind.
QString arquivoDaLista(const QString &tipo);
// An insertion into a kind's list is refused when it already holds more rows than this.
int limiteInsercao(const QString &tipo);

// The list of a kind as the picker loads it from `pasta` (the reference folder, ending with its
// separator). Kinds "01", "03", "08": the file when it exists, else the built-in list, saved
// under the file's name and returned. Kind "15": the file, or the message "Arquivo XML não
// encontrado ..." and nothing. Throws DataPacketError for a file that can't be read or written.
std::optional<DataPacket> carregaLista(const QString &pasta, const QString &tipo, Prompter &prompter);

// The file of a kind when it exists (the windows' description look-ups); nothing otherwise.
std::optional<DataPacket> listaDoArquivo(const QString &pasta, const QString &tipo);

// The row whose CODIGO equals the digits of `codigo` (every non-digit removed); -1 when none or
// when the code has no digits.
int procuraPorDigitos(const DataPacket &lista, const QString &codigo);

// The picker's filter: rows in list order. A code that is not empty and not exactly "9" with a
// blank description: CODIGO starts with the code. A description: the upper-cased DESCRICAO
// contains it upper-cased, and CODIGO starts with the code when one is given. Otherwise all.
std::vector<int> filtraLista(const DataPacket &lista, const QString &codigo, const QString &descricao);

} // namespace tcepe::relationships
