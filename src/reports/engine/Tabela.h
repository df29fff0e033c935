// The computed table of a report: typed columns, rows (each with its group and its level of
// emphasis) and total lines, all computed before anything is painted. Renderers turn it into
// pages (the banded layout), a spreadsheet (Planilha.h) or plain text for tests.
#pragma once

#include "Report.h"

#include "core/db/Value.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace tcepe::reports {

enum class TipoColuna { Texto, Valor, Inteiro, Data };

struct ColunaTabela {
    QString chave;
    QString titulo;
    TipoColuna tipo = TipoColuna::Texto;
    bool brancoSeZero = false; // an amount of zero prints blank (the cell still holds 0)
    double largura = 0;        // the spreadsheet column's width in characters; 0: by its type
};

struct LinhaTabela {
    std::vector<db::Value> celulas; // one per column; NULL prints blank
    QString grupo;                  // the group the row belongs to; empty: none
    bool destaque = false;          // a title or total row, printed bold
};

struct Tabela {
    QString nome;         // the sheet's name
    QStringList cabecalho; // lines above the table in a spreadsheet (title, entity, period)
    std::vector<ColunaTabela> colunas;
    std::vector<LinhaTabela> linhas;
    std::vector<LinhaTabela> totais; // printed after the rows, bold
    QStringList rodape;               // lines after the totals (the signatures)

    int coluna(const QString &chave) const; // -1 when absent
    const db::Value &celula(size_t linha, const QString &chave) const;
};

// The rows as the banded layout reads them: each cell under its column's key (extra fields, such
// as a group's key or a value the layout alone prints, are set on the records afterwards).
std::vector<Record> registrosDaTabela(const Tabela &tabela);

// The table as text, one line per row, cells by their type in pt-BR joined by " | ": for tests.
QString tabelaComoTexto(const Tabela &tabela);

// A table of a report laid out by the banded layer alone: each section's plain columns and rows,
// with the sums of its summed columns as the total line. Calculated and running-total columns are
// left out (they exist only while the pages are laid out).
std::vector<Tabela> tabelasDoRelatorio(const Report &relatorio);

} // namespace tcepe::reports
