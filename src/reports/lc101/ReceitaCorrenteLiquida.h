// The net current revenue report ("RECEITA CORRENTE LÍQUIDA", Modelo 3): fourteen months ending
// with the last month of a bimester, each line the revenue of the year's or the previous year's
// database plus the typed amounts of that year's line file "LC101_Anexo3_<ano>.xml", the FUNDEF
// line capped by its deductions, then the totals. calculaRCL is the computed table; executaRCL
// prepares the line files, computes, and saves the result "LC101_RCL<n>.XML".
#pragma once

#include "ArquivosLC101.h"

#include "reports/engine/Moldura.h"
#include "reports/engine/Report.h"
#include "reports/engine/Tabela.h"

#include "core/DataPacket.h"
#include "core/Decimal.h"
#include "core/db/Database.h"

#include <QString>

#include <array>
#include <map>
#include <optional>
#include <vector>

namespace tcepe::reports {

struct ParametrosRCL {
    int ano = 0;      // the exercise (CADCLI.MEXER)
    int bimestre = 0; // 1..6
    std::optional<int> entidade; // only that entity's revenue items (and its type); none: all
};

// A standard line of the line files.
struct LinhaPadraoRCL {
    QString id, receita, nome, titulo, tipo, filtro;
};
const std::vector<LinhaPadraoRCL> &linhasPadraoRCL();

// The line file of one exercise: "LC101_Anexo3_" + ano + ".xml" in the data folder.
QString arquivoAnexo3(const QString &pastaDados, int ano);
// An empty line file: its fields, no rows.
DataPacket pacoteAnexo3Vazio();
// Each standard line located by RECEITA and its texts restored (or appended); amounts untouched.
void atualizaLinhasPadraoRCL(DataPacket &p);

// Typed amounts of one year's line file, by RECEITA, January..December.
using DigitadosRCL = std::map<QString, std::array<Decimal, 12>>;
DigitadosRCL digitadosDoPacote(const DataPacket &p);

struct LinhaRCL {
    QString receita, nome, titulo, id, tipo, filtro;
    std::array<Decimal, 14> mes{}; // column k: MES (k = 0), MES1 ... MES13
    Decimal total() const;          // MES + ... + MES11
    Decimal bimestreAnterior() const; // MES2 + ... + MES13
};

struct RCL {
    int ano = 0;
    int bimestre = 0;
    bool somenteDigitados = false; // entity of type "2"
    bool semAnoAnterior = false;   // the previous year's database was not read
    std::array<int, 14> mesDaColuna{}; // 1..12
    std::array<int, 14> anoDaColuna{};
    std::vector<LinhaRCL> linhas; // in the current year's file order
    const LinhaRCL *linha(const QString &id) const;
};

// The column k's month name as the report heads it ("Marco" without cedilla).
QString nomeMesRCL(int mes);

// `linhas`: the lines of the current year's file in its order (its texts), or the standard ones.
// `anterior`: the previous year's snapshot, or nothing. Amounts are read with grouped queries: a
// fixed number whatever the rows.
RCL calculaRCL(db::Transaction &atual, db::Transaction *anterior, const ParametrosRCL &p,
               const std::vector<LinhaPadraoRCL> &linhas, const DigitadosRCL &digitadosAtual,
               const DigitadosRCL &digitadosAnterior);

// The working table as a packet (RECEITA, NOME, TIPO, M/MES ... M13/MES13, TITULO, ID, FILTRO).
DataPacket pacoteRCL(const RCL &r);
// "LC101_RCL" + bimester + ".XML".
QString arquivoResultadoRCL(const QString &pastaDados, int bimestre);

inline const QString kJanelaRCL = QStringLiteral("TImpAnexo3");

// The whole run: line files of both years prepared (an unreadable one named once and left as it
// is), the previous year's database opened for the run and closed, the result saved.
RCL executaRCL(Tdm &sessao, Prompter &prompter, const ParametrosRCL &p);

Moldura molduraRCL(const DadosCliente &cliente, const RCL &r, const QImage &brasao);
Tabela tabelaRCL(const RCL &r, const Moldura &moldura, const DadosCliente &cliente);
Report relatorioRCL(const RCL &r, const Moldura &moldura, const DadosCliente &cliente, const QString &municipio);

} // namespace tcepe::reports
