// What the extra-budget, cash and payment annexes (IV, VII, XII to XV, XVII and the Ofício)
// share: their typed parameters, the optional entity restriction of their queries, the entity's
// city and the closing place-and-date line, and amounts printed with a trailing sign.
#pragma once

#include "reports/engine/Moldura.h"
#include "reports/engine/Parametros.h"

#include "core/Decimal.h"
#include "core/db/Database.h"

#include <QDate>
#include <QString>

#include <map>
#include <optional>

namespace tcepe::reports {

struct ParametrosExtra {
    Periodo periodo;
    std::optional<int> entidade; // none: every entity
    QDate hoje;                  // the date of the closing line ("Recife, 31 de Maio de 2024")
    int variante = 0;            // Annex XVII: 0 "Só Inscrição", 1 "Inscrição e Baixa"
};

// " AND <coluna> = ?" with its bound value, or nothing.
struct FiltroEntidadeExtra {
    std::optional<int> empresa;
    QString sql(const QString &coluna) const;
    void bind(db::Params &p) const;
};

// CADCLI as these annexes print it: the frame's data and the city (CID).
struct ClienteExtra {
    DadosCliente dados;
    QString cidade;
};
ClienteExtra clienteExtra(const db::Row &cadcli);
// The accountant (CONN/CON) and the head of the entity (PREN/PRE).
std::vector<Signature> contadorEPrefeito(const DadosCliente &c);

// The first cheque (the lowest CHEQORD) of each payment order: its account and number. One scan
// of the cheques, joined in memory: CHEQORD has no index on ORDPG, so a search per row would
// read the whole table once for each payment.
struct PrimeiroCheque {
    QString conta;
    QString cheqn;
};
std::map<qint64, PrimeiroCheque> primeirosCheques(db::Transaction &tx);

// "1.234,56+" and "50,00-": the magnitude followed by its sign; zero takes "+".
QString valorComSinal(const Decimal &v);
// "Recife, 31 de Maio de 2024" (the city left out when blank).
QString localEData(const QString &cidade, const QDate &data);
// The closing lines of the payment lists: place and date on the right, two signatures below.
Band fechoCidadeAssinaturas(const ClienteExtra &c, const QDate &hoje);

} // namespace tcepe::reports
