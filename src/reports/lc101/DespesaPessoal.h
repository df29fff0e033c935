// The personnel expense report ("Anexo I - Modelo 10 - RGF", "DEMONSTRATIVO DAS DESPESAS COM
// PESSOAL E PREVIDENCIÁRIAS"): for the twelve months ending with a reference month, committed
// personnel expenditure by line (the year's and the previous year's databases), deductions,
// totals, retired staff and pensioners net of contributions. calculaDespesaPessoal is the
// computed table; executaDespesaPessoal also writes the line, work and result files.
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
#include <optional>
#include <vector>

namespace tcepe::reports {

struct ParametrosDespesaPessoal {
    int ano = 0; // the exercise
    int mes = 0; // 1..12, the reference month
    std::optional<int> entidade; // only that entity's items; none: all
};

struct LinhaDespesaPessoal {
    QString id, nome, titulo, filtro; // titulo: "TI", "VA" expenditure, "VC" contribution
    int seq = 0;
    std::array<Decimal, 24> valor{}; // VALOR1..VALOR12 the previous year, VALOR13..VALOR24 this year
    // The twelve-month window ending with `mes`: VALOR(mes + 1) ... VALOR(mes + 12).
    Decimal janela(int mes, int j) const { return valor[size_t(mes + j)]; }
    Decimal totalJanela(int mes) const;
};

// The 25 lines in print order (SEQ), with their captions and filters; amounts zero.
std::vector<LinhaDespesaPessoal> linhasDespesaPessoal();

// The legislature: the first three characters of the name, upper-cased in full Unicode, are
// "CAM" or "CÂM" ("Câmara" as well as "CAMARA").
bool ehLegislativo(const QString &nomeEntidade);
// "PODER LEGISLATIVO MUNICIPAL - " or "PODER EXECUTIVO MUNICIPAL - ", the window's first month
// with its own year, " a ", the reference month with the exercise: "Abril/2015 a Março/2016";
// for December the window is January to December of the exercise.
QString linhaPeriodoDespesaPessoal(bool legislativo, int mes, int ano);

struct DespesaPessoal {
    int ano = 0;
    int mes = 0;
    bool legislativo = false;
    bool semAnoAnterior = false;
    QString periodo;   // the period line
    QString municipio; // CADCLI.CID
    std::vector<LinhaDespesaPessoal> linhas; // in SEQ order
    const LinhaDespesaPessoal *linha(const QString &id) const;
    // The window's column j (0 oldest ... 11 the reference month): month and year.
    int mesDaColuna(int j) const { return (mes + j) % 12 + 1; }
    int anoDaColuna(int j) const { return mes + j < 12 ? ano - 1 : ano; }
};

// `nomeEntidade`: CADCLI.CLNT1, or CLNT2 when CLNT1 is blank. `anterior`: the previous year's
// snapshot or nothing. A fixed number of grouped queries per database.
DespesaPessoal calculaDespesaPessoal(db::Transaction &atual, db::Transaction *anterior, const ParametrosDespesaPessoal &p,
                                     const QString &nomeEntidade);

// The line file's fields (ID, NOME, TITULO, SEQ, VALOR1..VALOR24, TOTAL, FILTRO) and the lines;
// with the amounts when `comValores`.
DataPacket pacoteDespesaPessoal(const std::vector<LinhaDespesaPessoal> &linhas, bool comValores);
std::vector<LinhaDespesaPessoal> linhasDoPacoteDespesaPessoal(const DataPacket &p);

QString arquivoLinhasDespesaPessoal(const QString &pastaDados);   // "LC101_ANX10.XML"
QString arquivoTrabalhoDespesaPessoal(const QString &pastaDados); // "LC101_ANX10C.XML"
QString arquivoResultadoDespesaPessoal(const QString &pastaDados, int mes); // "LC101_DP" + MM + ".XML"

inline const QString kJanelaDespesaPessoal = QStringLiteral("TImpAnexo10");

// The whole run: the line file rebuilt, the amounts computed with the previous year's database
// opened for the run and closed, the work file written, kept as the result for April, August
// and December, then removed.
DespesaPessoal executaDespesaPessoal(Tdm &sessao, Prompter &prompter, const ParametrosDespesaPessoal &p);

Moldura molduraDespesaPessoal(const DadosCliente &cliente, const DespesaPessoal &d, const QImage &brasao);
// Signatures: PREN over PRE ("Prefeito Municipal"), CONN over CON ("Contabilista"), TESN over
// TES ("Responsável pelo Controle Interno").
std::vector<Signature> assinaturasDespesaPessoal(const db::Row &cadcli);
Tabela tabelaDespesaPessoal(const DespesaPessoal &d, const Moldura &moldura, const std::vector<Signature> &assinaturas);
Report relatorioDespesaPessoal(const DespesaPessoal &d, const Moldura &moldura, const std::vector<Signature> &assinaturas);

} // namespace tcepe::reports
