// Table III's file: read and written whole as a data packet; amounts kept as exact decimals in text.
#include "TabelaIII.h"

#include <QFileInfo>

#include <algorithm>

namespace tcepe::reports {

// Six fields in a fixed order. gravaProcessos appends its values in this same order, and
// carregaProcessos reads them back by name.
DataPacket pacoteProcessosVazio()
{
    PacketField processo, modalidade;
    processo.name = QStringLiteral("PROCESSO");
    modalidade.name = QStringLiteral("MODALIDADE");
    PacketField participantes{QStringLiteral("PARTICIPANTES"), QStringLiteral("bin.hex"), 0, 0, QStringLiteral("Text")};
    PacketField vencedora{QStringLiteral("VENCEDORA"), QStringLiteral("bin.hex"), 0, 0, QStringLiteral("Text")};
    // The amounts are declared as money fields, but gravaProcessos stores Decimal::toString() text
    // in them, and carregaProcessos parses that text back.
    PacketField inicial{QStringLiteral("INICIAL"), QStringLiteral("r8"), 0, 0, QStringLiteral("Money")};
    PacketField aditivos{QStringLiteral("ADITIVOS"), QStringLiteral("r8"), 0, 0, QStringLiteral("Money")};
    return DataPacket({processo, modalidade, participantes, vencedora, inicial, aditivos});
}

std::vector<ProcessoLicitatorio> carregaProcessos(const QString &arquivo)
{
    // A missing file is written out empty before returning, so the next load finds it.
    std::optional<DataPacket> p = DataPacket::loadIfExists(arquivo);
    if (!p) {
        pacoteProcessosVazio().save(arquivo);
        return {};
    }
    std::vector<ProcessoLicitatorio> r;
    // An empty or unparseable amount becomes zero. Every amount is rounded to 2 places on load, so
    // a value typed with more places is shown and saved rounded.
    for (int i = 0; i < p->rowCount(); ++i)
        r.push_back({p->text(i, QStringLiteral("PROCESSO")), p->text(i, QStringLiteral("MODALIDADE")),
                     p->text(i, QStringLiteral("PARTICIPANTES")), p->text(i, QStringLiteral("VENCEDORA")),
                     Decimal::parse(p->text(i, QStringLiteral("INICIAL"))).value_or(Decimal{}).rounded(2),
                     Decimal::parse(p->text(i, QStringLiteral("ADITIVOS"))).value_or(Decimal{}).rounded(2)});
    // Stable, so processes with equal numbers keep their order in the file. QString's < compares
    // character by character, so "10" sorts before "9".
    std::stable_sort(r.begin(), r.end(), [](const auto &a, const auto &b) { return a.processo < b.processo; });
    return r;
}

void gravaProcessos(const QString &arquivo, const std::vector<ProcessoLicitatorio> &processos)
{
    // The file is rebuilt from an empty packet, so every process not in the list is dropped from
    // the file.
    DataPacket p = pacoteProcessosVazio();
    for (const ProcessoLicitatorio &x : processos)
        p.append({x.processo, x.modalidade, x.participantes, x.vencedora, x.inicial.toString(), x.aditivos.toString()});
    p.save(arquivo);
}

Tabela tabelaTabelaIII(const std::vector<ProcessoLicitatorio> &processos)
{
    Tabela t;
    t.nome = QStringLiteral("TABELA III");
    // The fourth value is the width used for the spreadsheet column. Print widths come from the
    // layout.
    t.colunas = {{"PROCESSO", "Nº do Processo", TipoColuna::Texto, false, 16},
                 {"MODALIDADE", "Modalidade da Licitação", TipoColuna::Texto, false, 22},
                 {"PARTICIPANTES", "Empresas Participantes", TipoColuna::Texto, false, 40},
                 {"VENCEDORA", "Empresa (s) Vencedora (s)", TipoColuna::Texto, false, 40},
                 {"INICIAL", "Valor do Contrato Inicial", TipoColuna::Valor, false, 18},
                 {"ADITIVOS", "Valor de Termos Aditivos", TipoColuna::Valor, false, 18}};
    for (const ProcessoLicitatorio &x : processos) {
        LinhaTabela r;
        r.celulas = {x.processo, x.modalidade, x.participantes, x.vencedora, x.inicial, x.aditivos};
        t.linhas.push_back(std::move(r));
    }
    return t;
}

Report relatorioTabelaIII(const std::vector<ProcessoLicitatorio> &processos, const Moldura &moldura)
{
    LayoutTabela layout;
    layout.pagina.paper = Paper::Letter;
    layout.pagina.orientation = Orientation::Landscape;
    layout.pagina.margins = {8, 8, 8, 8};
    // One width per column of tabelaTabelaIII, in the same order.
    layout.larguras = {30, 35, 65, 65, 34, 34};
    layout.cabecalho = cabecalhoTribunal(moldura);
    Report r = relatorioDaTabela(tabelaTabelaIII(processos), layout);
    r.name = QStringLiteral("Tabela III - Processo Licitatório");
    return r;
}

} // namespace tcepe::reports
