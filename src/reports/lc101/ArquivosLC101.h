// The LC 101 reports' files in the data folder, kept as client-dataset XML data packets: the
// per-year line tables of typed amounts ("LC101_Anexo3_<ano>.xml"), the personnel line and work
// files and the results other modules of the suite read. A file of one of these names that is
// not a data packet (the binary form) is named to the user once and left untouched; the report
// goes on without it. Also the previous year's database, opened for one run and closed after.
#pragma once

#include "reports/engine/Report.h"

#include "core/DataPacket.h"
#include "core/Decimal.h"
#include "core/db/Database.h"

#include <QString>

#include <array>
#include <map>
#include <memory>
#include <optional>

namespace tcepe {
class Prompter;
class Tdm;
} // namespace tcepe

namespace tcepe::reports {

// The money fields of the packets (a client dataset's currency).
PacketField campoMoeda(const QString &nome);
PacketField campoTexto(const QString &nome, int largura);
// A packet's amount: exact, rounded to currency (four decimals); NULL or blank read as 0.
Decimal moedaDoPacote(const DataPacket &p, int linha, const QString &campo);

// Loads a packet, or tells the user once that the file can't be read by this program (the
// binary form, a damaged file, a missing field of `camposExigidos`) and gives nothing.
// Nothing and no message when the file does not exist.
std::optional<DataPacket> lePacoteLC101(const QString &caminho, const QStringList &camposExigidos, Prompter &prompter,
                                        bool *recusado = nullptr);
// The user's message for a file of these names that is not a readable data packet.
QString mensagemArquivoIlegivel(const QString &caminho, const QString &causa);

// The previous year's database for one run: opened when its file exists ("DA" folder), read in
// one read-only snapshot, closed when this object goes. When missing the user is told once.
class BaseAnteriorLC101 {
public:
    // `aviso`: where the missing database is told; none: it is not told.
    BaseAnteriorLC101(Tdm &sessao, Prompter *aviso);
    ~BaseAnteriorLC101();
    BaseAnteriorLC101(const BaseAnteriorLC101 &) = delete;
    BaseAnteriorLC101 &operator=(const BaseAnteriorLC101 &) = delete;
    // Nothing when the database is missing.
    db::Transaction *transacao() { return tx_.get(); }

private:
    db::Connection conexao_;
    std::unique_ptr<db::Transaction> tx_;
};

// A host code as SQL compares it (trailing blanks do not count); NULL stays apart.
std::optional<QString> codigoHost(const db::Value &v);

// Column headings written "first line|second line" in the tables print on two lines.
Report comTitulosEmDuasLinhas(Report r);

inline const QString kTituloAvisoLC101 = QStringLiteral("Atenção");

} // namespace tcepe::reports
