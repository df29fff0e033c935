// The export error report in three steps: the header (CADCLI and the reference), the rows of the
// log put in print order, and the banded description that the report layer lays out and paints.
#include "RelatorioErros.h"

#include "reports/engine/Preview.h"

#include "core/DataPacket.h"
#include "core/Funcoes.h"

#include <QHash>
#include <QPrintPreviewDialog>

#include <algorithm>

namespace tcepe::reports {

namespace {

// The one title used for the table's name, the report's name and the centred line of the page
// header.
const QString kTitulo = QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SAGRES");
const QStringList kCampos = {QStringLiteral("SEQ"), QStringLiteral("STATUS"), QStringLiteral("TIPO"),
                             QStringLiteral("ID"), QStringLiteral("ERRO"), QStringLiteral("SOLUCAO")};

const Font kNegrito{8, true};
const QColor kFundoCaixa(232, 232, 232);

// Body width of A4 portrait with the default 10 mm margins: 190 mm.
constexpr double kColunaTexto = 17;   // where ERRO and SOLUCAO start
// The ERRO and SOLUCAO fields start at 17 mm and are 172 mm wide, so they end at 189 mm.
constexpr double kLarguraTexto = 172; // up to 1 mm short of the right margin
// The "ID:" label sits at 98 mm and its value starts 6 mm further on. That value is 85 mm wide, so
// it also ends at 189 mm, while the TIPO value (from 10 mm, 86 mm wide) stops at 96 mm, clear of
// the label.
constexpr double kColunaId = 98;

// TIPO and ID as the log merges them: without case and without trailing blanks (the host's
// fixed-width fields pad them).
QString chave(const QString &texto)
{
    // Only trailing blanks are cut and leading ones are kept, then the text is case-folded:
    // "Empenho   " and "EMPENHO" give the same key.
    qsizetype n = texto.size();
    while (n > 0 && texto[n - 1] == u' ')
        --n;
    return texto.left(n).toCaseFolded();
}

Band cabecalhoDaPagina(const CabecalhoErros &c)
{
    Band b;
    b.elements = {
        Element::label({0, 0, 130, 0}, c.cliente, Font{10, true}),
        Element::label({130, 0, kFullWidth, 0}, QStringLiteral("Exercício: ") + c.exercicio, {}, Align::Right),
        Element::label({0, 5, 130, 0}, c.endereco),
        Element::pageNumber({130, 5, kFullWidth, 0}),
        Element::label({0, 9, 130, 0}, c.cgc),
        Element::label({130, 9, kFullWidth, 0}, QStringLiteral("Referência: ") + c.referencia, {}, Align::Right),
        Element::label({0, 14, kFullWidth, 0}, kTitulo, Font{12, true}, Align::Center),
        Element::hline(20.5, 0, kFullWidth, 0.4),
    };
    // The band is 22 mm high, so the 0.4 mm rule at 20.5 mm fits inside it. The three left texts
    // end at 130 mm, where the right-aligned exercise, page number and reference begin.
    b.height = 22;
    return b;
}

// "Tipo:" TIPO and "ID:" ID inside a box that grows with them.
Group grupoId()
{
    Group g;
    // Rows whose IDs differ only in case or trailing blanks share one box.
    g.key = [](const Record &r) { return chave(r[QStringLiteral("ID")].toString()); };
    // A whole ID box moves to the next page rather than splitting, if it fits on one page.
    g.keepTogether = true;
    g.header.elements = {
        Element::box({0, 1.5, kFullWidth, 0}, kFundoCaixa).stretched(),
        Element::label({1, 2.2, 9, 0}, QStringLiteral("Tipo:"), kNegrito),
        Element::field({10, 2.2, kColunaId - 12, 0}, QStringLiteral("TIPO")).wrapped(),
        Element::label({kColunaId, 2.2, 6, 0}, QStringLiteral("ID:"), kNegrito),
        Element::field({kColunaId + 6, 2.2, 190 - kColunaId - 7, 0}, QStringLiteral("ID")).wrapped(),
        // The box's inner margin under the texts.
        Element::box({0, 0, 0, 0.8}, {}, false).onLine(1),
    };
    return g;
}

} // namespace

CabecalhoErros cabecalhoErros(const db::Row &cadcli, const QString &referencia)
{
    // Each CADCLI field is read as text and trimmed, because the record's fixed-width fields can
    // carry blanks.
    const auto campo = [&](const char *nome) { return cadcli[nome].toString().trimmed(); };
    return {campo("MEXER"), campo("CLNT1"), campo("ENDERE"), campo("CGC"), referencia};
}

QString textoReferencia(int mes)
{
    return tcepe::textoReferencia(mes);
}

std::vector<ErroExportacao> errosDoLog(const sagres::LogErros &log)
{
    std::vector<ErroExportacao> erros;
    erros.reserve(size_t(log.quantidade()));
    for (int i = 0; i < log.quantidade(); ++i)
        erros.push_back(log.erro(i));
    return erros;
}

std::vector<ErroExportacao> lerLogErros(const QString &arquivo)
{
    const DataPacket p = DataPacket::load(arquivo);
    // Every one of the six fields must be present before any row is read, and the error names the
    // first one missing. Field values are kept as read, untrimmed, except SEQ.
    for (const QString &campo : kCampos)
        if (p.fieldIndex(campo) < 0)
            throw DataPacketError(QStringLiteral("O arquivo %1 não é um log de erros da exportação: falta o campo %2.")
                                      .arg(arquivo, campo));
    std::vector<ErroExportacao> erros;
    for (int i = 0; i < p.rowCount(); ++i) {
        ErroExportacao e;
        // SEQ is trimmed and converted to an integer, and text that is not a number becomes 0.
        e.seq = p.text(i, QStringLiteral("SEQ")).trimmed().toInt();
        e.status = p.text(i, QStringLiteral("STATUS"));
        e.tipo = p.text(i, QStringLiteral("TIPO"));
        e.id = p.text(i, QStringLiteral("ID"));
        e.erro = p.text(i, QStringLiteral("ERRO"));
        e.solucao = p.text(i, QStringLiteral("SOLUCAO"));
        erros.push_back(std::move(e));
    }
    return erros;
}

std::vector<ErroExportacao> ordenarErros(std::vector<ErroExportacao> erros)
{
    // Rank of each record's TIPO and (TIPO, ID) by first appearance; a stable sort on the ranks
    // keeps the log's order inside a group.
    QHash<QString, int> tipos;
    QHash<QString, int> ids;
    std::vector<std::pair<int, int>> ordem;
    ordem.reserve(erros.size());
    for (const ErroExportacao &e : erros) {
        const QString tipo = chave(e.tipo);
        // The ID key includes the TIPO key, so the same ID under two different TIPOs counts as two
        // groups. The NUL separator keeps keys like "a"+"bc" and "ab"+"c" apart.
        const QString id = tipo + QChar(0) + chave(e.id);
        const int t = int(tipos.size());
        const int i = int(ids.size());
        // A key seen before keeps its rank, and a new key gets the next rank (the map's current
        // size). For TIPOs A, B, A the ranks are 0, 1, 0, so the second A sorts before B.
        ordem.emplace_back(tipos.value(tipo, t), ids.value(id, i));
        tipos.insert(tipo, ordem.back().first);
        ids.insert(id, ordem.back().second);
    }
    std::vector<size_t> indices(erros.size());
    for (size_t k = 0; k < indices.size(); ++k)
        indices[k] = k;
    std::stable_sort(indices.begin(), indices.end(), [&](size_t a, size_t b) { return ordem[a] < ordem[b]; });
    std::vector<ErroExportacao> ordenados;
    ordenados.reserve(erros.size());
    for (size_t k : indices)
        ordenados.push_back(std::move(erros[k]));
    return ordenados;
}

Tabela tabelaErros(const CabecalhoErros &cabecalho, const std::vector<ErroExportacao> &erros)
{
    Tabela t;
    t.nome = kTitulo;
    t.cabecalho = {cabecalho.cliente, cabecalho.endereco, cabecalho.cgc, QStringLiteral("Exercício: ") + cabecalho.exercicio,
                   QStringLiteral("Referência: ") + cabecalho.referencia, kTitulo};
    for (const QString &campo : kCampos)
        t.colunas.push_back({campo, campo, campo == u"SEQ" ? TipoColuna::Inteiro : TipoColuna::Texto, false});
    // The rows are put in grouping order here, because the banded layout expects rows already
    // sorted by their groups.
    for (const ErroExportacao &e : ordenarErros(erros)) {
        LinhaTabela l;
        l.grupo = e.tipo;
        l.celulas = {e.seq, e.status, e.tipo, e.id, e.erro, e.solucao};
        t.linhas.push_back(std::move(l));
    }
    return t;
}

Report relatorioErros(const CabecalhoErros &cabecalho, const std::vector<ErroExportacao> &erros)
{
    return relatorioErros(cabecalho, tabelaErros(cabecalho, erros));
}

Report relatorioErros(const CabecalhoErros &cabecalho, const Tabela &tabela)
{
    Report r;
    r.name = kTitulo;
    r.page.paper = Paper::A4;
    r.page.orientation = Orientation::Portrait;
    r.pageHeader = cabecalhoDaPagina(cabecalho);
    r.pageFooter.elements = {Element::hline(1.5, 0, kFullWidth, 0.4)};
    r.pageFooter.height = 2;

    Section s;
    // No column headings are printed: the detail band draws its own labelled fields.
    s.headings = false;
    Group tipo;
    tipo.key = [](const Record &rec) { return chave(rec[QStringLiteral("TIPO")].toString()); };
    tipo.keepTogether = true;
    tipo.footer.height = 2; // a gap before the next TIPO
    // TIPO is the outer group and the ID box the inner one, both keyed the same way `ordenarErros`
    // ranks them. The TIPO group keeps together and has only a 2 mm gap as its footer.
    s.groups = {tipo, grupoId()};
    s.detail.elements = {
        Element::label({1, 0.8, kColunaTexto - 2, 0}, QStringLiteral("Erro:"), kNegrito),
        Element::field({kColunaTexto, 0.8, kLarguraTexto, 0}, QStringLiteral("ERRO")).wrapped(),
        Element::label({1, 0.5, kColunaTexto - 2, 0}, QStringLiteral("Solução:"), kNegrito).onLine(1),
        Element::field({kColunaTexto, 0.5, kLarguraTexto, 0}, QStringLiteral("SOLUCAO")).wrapped().onLine(1),
    };
    // Rows reach the layout only through the table's cells. This overload does not sort them, so a
    // table that did not come from `tabelaErros` must already be in group order.
    s.rows = registrosDaTabela(tabela);
    r.sections.push_back(std::move(s));
    return r;
}

Report relatorioErros(const CabecalhoErros &cabecalho, const sagres::LogErros &log)
{
    return relatorioErros(cabecalho, errosDoLog(log));
}

std::unique_ptr<QPrintPreviewDialog> previewErros(const CabecalhoErros &cabecalho, const sagres::LogErros &log,
                                                  QWidget *parent)
{
    // The whole chain runs here: log to rows, sorted table, banded report, page model and preview.
    // The caller owns the dialog it returns.
    return createPreview(buildPageModel(relatorioErros(cabecalho, log)), parent);
}

} // namespace tcepe::reports
