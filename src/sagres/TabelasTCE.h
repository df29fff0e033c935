// The court's code lists (elements, sub-elements, funding sources, extra-budget expenditure and
// revenue, budget revenue), read as data packets from the shared-tables folder (CaminhoSistema
// "TD") and searched with their exact look-up rules while the remittance is checked and written.
#pragma once

#include "core/DataPacket.h"
#include "core/Prompter.h"

#include <QString>

#include <array>
#include <optional>

namespace tcepe::sagres {

enum class ListaTCE {
    ElementoDespesa,    // VUZUD_ELEMENTODESP_2015.XML: CODIGO, DESCRICAO
    SubElementoDespesa, // VUZUD_SUBELEMDESP_2015.XML: ELEMENTO, SUB, DESCRICAO
    FonteRecurso,       // VUZUD_FONTE_RECURSO_2015.XML: CODIGO, DESCRICAO
    DespesaExtra,       // VUZUD_DESPESAEXT_2015.XML: CODIGO, DESCRICAO
    ReceitaExtra,       // VUZUD_RECEITAEXT_2015.XML: CODIGO, DESCRICAO
    ReceitaOrcamentaria // VUZUD_RECEITAORC_2014.XML: CODIGO, DESCRICAO, TIPO ("S" synthetic)
};

// The file name of a list, as the host's shared tables name it.
QString nomeArquivo(ListaTCE lista);

// The sub-element to write and how the look-up went.
struct SubElemento {
    QString escrito;          // the sub-element given, or "999"
    bool verificado = false;  // false: the sub-element list is not loaded, written unchecked
    bool valido = true;       // false: neither (element, sub) nor (element, "999") is in the list
};

class TabelasTCE {
public:
    // `pasta`: the shared-tables folder (CaminhoSistema("TD")), ending with its separator.
    explicit TabelasTCE(QString pasta);

    const QString &pasta() const { return pasta_; }

    // Reads the list's file into memory, replacing what was loaded. False (and the list
    // unloaded) when the file does not exist; a file that exists but can't be read as a data
    // packet throws DataPacketError naming the file. The file name is matched without case.
    bool carrega(ListaTCE lista);
    bool carregada(ListaTCE lista) const { return tabela(lista).has_value(); }
    const std::optional<DataPacket> &tabela(ListaTCE lista) const { return tabelas_[size_t(lista)]; }

    // The export run's load of the element and funding-source lists. When either file is
    // missing the run's message ("Arquivo XML não encontrado ...", title "ATENÇÃO") is shown and
    // the result is false: the run stops.
    bool carregaTabelasDaExportacao(Prompter &prompter);

    // Element check of files 5, 12, 14 and 24: an element that after trimming is empty or "00"
    // is not checked (true); any other must be a CODIGO of the element list, exactly. True when
    // the list is not loaded (nothing to check against).
    bool elementoValido(const QString &elemento) const;

    // Sub-element look-up of file 14: the key is the element as an integer and `sub` as given
    // (the writer brings it to three digits). Found: `sub`; else (element, "999") is tried and
    // "999" is written whether or not it is found. The list not loaded: `sub`, unchecked.
    // Throws std::invalid_argument when the element is not an integer.
    SubElemento subElemento(const QString &elemento, const QString &sub) const;

    // The court funding-source code, trimmed, is a CODIGO of its list. True when not loaded.
    bool fonteRecursoValida(const QString &codigo) const;
    // The digits of the court extra-budget code are a CODIGO of its list. True when not loaded.
    bool despesaExtraValida(const QString &codigo) const;
    // The code as given is a CODIGO of the list (the pickers' lists). False when not loaded.
    bool contem(ListaTCE lista, const QString &codigo) const;

private:
    QString pasta_;
    std::array<std::optional<DataPacket>, 6> tabelas_;
};

// The run's message when a required list is missing, and its title.
QString mensagemXmlNaoEncontrado();
QString tituloXmlNaoEncontrado();

} // namespace tcepe::sagres
