// The month and entity drop-downs shared by the export, report and relationship windows. The
// month and the entity number are item data, never read back from the item's text.
#pragma once

#include "core/db/Database.h"

#include <QComboBox>

#include <optional>

namespace tcepe::ui {

// "01 - Janeiro" ... "12 - Dezembro", optionally after an empty item and followed by the
// separator line and "13 - Final Anual".
class ComboMes : public QComboBox {
    Q_OBJECT
public:
    struct Opcoes {
        bool itemVazio = false;   // first item "" (no month)
        bool finalAnual = false;  // "=========================" and "13 - Final Anual"
        QString aviso;            // prompt shown while nothing is chosen (" <Escolha o Mês>")
    };
    explicit ComboMes(QWidget *parent = nullptr) : ComboMes(Opcoes{}, parent) {}
    explicit ComboMes(const Opcoes &opcoes, QWidget *parent = nullptr);

    // 1 to 13; 0 when no month is chosen or the separator line is.
    int mes() const;
    bool separadorEscolhido() const;
    // Chooses the month's item; false when the list has none.
    bool setMes(int mes);
};

// One item per entity of TABEMPRESA: the number as two digits, " - " and the name; optionally
// "00 - CONSOLIDADO" first (entity 0).
class ComboEntidade : public QComboBox {
    Q_OBJECT
public:
    explicit ComboEntidade(QWidget *parent = nullptr);

    void carregar(db::Connection &conexao, bool consolidado = false);
    // The chosen entity number; empty when nothing is chosen.
    std::optional<int> empresa() const;
    bool setEmpresa(int empresa);
};

} // namespace tcepe::ui
