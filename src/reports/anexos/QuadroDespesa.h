// The computed table shared by the expenditure annexes (V, VI, IX, X, XI, XVI): detail lines,
// group titles and group totals in print order, the general total, all computed before anything
// is painted; and its two renderers (the banded pages, a row printed on one to three lines, and
// the spreadsheet's flat table).
#pragma once

#include "reports/engine/Moldura.h"
#include "reports/engine/Parametros.h"
#include "reports/engine/Report.h"
#include "reports/engine/Tabela.h"

#include "core/Decimal.h"
#include "core/db/Value.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace tcepe::reports {

struct LinhaQuadro {
    enum class Tipo { Titulo, Detalhe, Total };
    Tipo tipo = Tipo::Detalhe;
    QString titulo; // a title's or a total's text, printed at the left
    QHash<QString, db::Value> campos; // by column key (and the keys of the groups)

    Decimal valor(const QString &chave) const { return campos.value(chave).decimalOr(); }
    QString texto(const QString &chave) const { return campos.value(chave).toString().trimmed(); }
};

struct ColunaQuadro {
    QString chave;
    QStringList titulo; // heading lines
    TipoColuna tipo = TipoColuna::Valor;
    double largura = 20; // mm
    int linha = 0;       // the line of the row it prints on
    double x = -1;       // mm from the left; -1: after the previous column of its line
    bool soma = true;    // amounts: summed in the group totals and the general total
};

// A level of grouping, outermost first: its key, its title line and its total line.
struct NivelQuadro {
    std::function<QString(const LinhaQuadro &)> chave;
    std::function<QString(const LinhaQuadro &)> titulo; // none: no title line
    std::function<QString(const LinhaQuadro &)> total;  // none: no total line
};

// How the summary ends.
enum class FechoQuadro {
    TresAssinaturas,   // PREN/PRE, TESN/TES, CONN/CON
    CidadeDuasAssinaturas // the city and today's long date, then CONN/CON and PREN/PRE
};

struct QuadroDespesa {
    Moldura moldura;
    std::vector<ColunaQuadro> colunas;
    std::vector<LinhaQuadro> linhas; // titles, details and group totals in print order
    LinhaQuadro totalGeral;          // Tipo::Total
    bool comTotalGeral = true;
    QString vazio;                   // printed when there is no line (e.g. kSemMovimento)
    DadosCliente cliente;
    FechoQuadro fecho = FechoQuadro::TresAssinaturas;
    QString cidade; // CADCLI.CID
    QDate hoje;

    std::vector<const LinhaQuadro *> detalhes() const;
    // The first detail whose `chave` is `valor`; nullptr when none.
    const LinhaQuadro *detalhe(const QString &chave, const QString &valor) const;
    QStringList somadas() const; // the keys of the summed columns
};

// The details with the titles and totals of their groups (details sorted by the levels' keys).
std::vector<LinhaQuadro> agrupa(const std::vector<LinhaQuadro> &detalhes, const std::vector<NivelQuadro> &niveis,
                                const QStringList &somadas);
// A total line of `linhas`' details.
LinhaQuadro totalDe(const std::vector<LinhaQuadro> &linhas, const QStringList &somadas, const QString &titulo);

// What an expenditure annex computes from, besides its snapshot.
struct ContextoDespesa {
    Periodo periodo; // its month (Annex IX: its end date)
    DadosCliente cliente;
    QString cidade; // CADCLI.CID
    QDate hoje;
    QImage brasao;
};

// The page layout beyond the columns.
struct LayoutQuadro {
    PageSetup pagina;
    std::vector<Caption> titulos; // captions over groups of columns
    double larguraTitulo = 60;    // the width of a total line's text
    Font fonte{7};
};

Tabela tabelaDoQuadro(const QuadroDespesa &q);
Report relatorioDoQuadro(const QuadroDespesa &q, const LayoutQuadro &layout);

} // namespace tcepe::reports
