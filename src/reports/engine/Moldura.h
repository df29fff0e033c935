// The court's frame shared by the annexes: the page heading (emblem, "ESTADO DE PERNAMBUCO",
// "TRIBUNAL DE CONTAS", entity, title, annex label, period line, page), the signature block from
// CADCLI, the emblem image of the layouts folder and the notice for a legacy layout file.
#pragma once

#include "Report.h"
#include "Tabela.h"

#include "core/db/Database.h"

#include <QImage>
#include <QString>

#include <vector>

namespace tcepe {
class Prompter;
class Tdm;
} // namespace tcepe

namespace tcepe::reports {

// What the annexes read of CADCLI.
struct DadosCliente {
    QString nome; // CLNT1
    int ano = 0;  // MEXER
    // Left PREN/PRE, middle TESN/TES, right CONN/CON.
    std::vector<Signature> assinaturas;
};
DadosCliente dadosDoCliente(const db::Row &cadcli);
// The session's CADCLI for a report of its exercise: InvalidOption "O Exercício (...) não é
// Válido!" when MEXER is not a year.
DadosCliente clienteDoExercicio(Tdm &sessao);

struct Moldura {
    QString entidade;
    QString titulo;  // "BALANCETE FINANCEIRO"
    QString anexo;   // "ANEXO TC-01"
    QString periodo; // the period line
    QImage brasao;
};

// The emblem file that replaces the drawing shipped with the program.
inline const QString kArquivoBrasao = QStringLiteral("BRASAO.PNG");
// The coat-of-arms drawing shipped with the program.
QImage brasaoPadrao();
// The session's layouts folder (CaminhoSistema "RTM"), or empty when it has none: then the
// built-in layout and the shipped emblem.
QString pastaLayouts(Tdm &sessao);
// The emblem of the layouts folder when it holds a readable kArquivoBrasao, else brasaoPadrao().
QImage brasaoDaPasta(const QString &pastaLayouts);

// "VUZUD_" + the window's name without its leading T + ".RTM".
QString nomeLayoutLegado(const QString &janela);
// A legacy layout file of that name in the folder cannot be read by this program: the built-in
// layout is used and the user is told once per program run ("... layout personalizado ignorado").
// True when the notice was given now.
bool avisaLayoutLegado(const QString &pastaLayouts, const QString &janela, Prompter &prompter);

// The page heading band of the frame.
Band cabecalhoTribunal(const Moldura &moldura);
// The three signatures, at y in the band.
Element blocoAssinaturas(const DadosCliente &cliente, double y);
// The frame's lines for a spreadsheet or text: above the table and below it.
QStringList cabecalhoComoLinhas(const Moldura &moldura);
QStringList assinaturasComoLinhas(const DadosCliente &cliente);

// A table laid out by the banded layer: one column per table column with these widths (mm), the
// rows as they are, the total lines under their columns, captions over groups of columns.
struct LayoutTabela {
    PageSetup pagina;
    std::vector<double> larguras; // one per column; none: the body's width shared out
    std::vector<Caption> titulos;
    QStringList colunasSemTitulo; // columns whose heading is left blank
    Font fonte{7};
    Band cabecalho;  // the page heading
    Band resumo;     // after the totals (signatures)
};
Report relatorioDaTabela(const Tabela &tabela, const LayoutTabela &layout);

} // namespace tcepe::reports
