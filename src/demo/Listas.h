// The court's code lists of the sample, saved as client-dataset data packets in the
// shared-tables folder: expenditure elements and sub-elements, funding sources, extra-budget
// expenditure and revenue codes, budget revenue codes.
#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace tcepe::demo {

struct CodigoLista {
    QString codigo, descricao;
};

// National expenditure elements ("01" ... "99").
const std::vector<CodigoLista> &elementosDespesa();
// Sub-element name of an element and two-digit breakdown ("30", "16"); empty when unknown.
QString nomeSubelemento(const QString &elemento, const QString &desdobro);
QString nomeElemento(const QString &elemento);

// The court's funding sources and extra-budget codes, as the program's built-in lists.
const std::vector<CodigoLista> &fontesRecurso();
const std::vector<CodigoLista> &despesasExtra();
const std::vector<CodigoLista> &receitasExtra();

struct CodigoReceita {
    QString codigo, descricao;
    bool sintetica = false;
};

// Writes the six files into `pasta`; returns (file name, rows) of each.
std::vector<std::pair<QString, int>> gravarListas(const QString &pasta, const std::vector<CodigoReceita> &receitasOrcamentarias);

} // namespace tcepe::demo
