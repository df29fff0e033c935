// pt-BR formats of the printed statements: amounts "1.234,56" (blank for zero where asked,
// "50,00-" where the sign trails), dates "31/12/2024" and "31 de Dezembro de 2024", month names,
// amounts in words ("mil duzentos e trinta e quatro reais e cinquenta e seis centavos").
// Whatever the machine's locale, the result is the same.
#pragma once

#include "core/Decimal.h"
#include "core/db/Value.h"

#include <QDate>
#include <QString>

#include <cstdint>

namespace tcepe::reports {

// How a value prints in a cell, a field or a total.
struct Formato {
    enum class Tipo {
        Automatico, // by the value: Decimal as Valor, integer plain, date as Data, text as is
        Valor,      // "#,0.00;-#,0.00"
        Inteiro,
        Data,       // "dd/mm/yyyy"
        DataExtenso // "31 de Dezembro de 2024"
    };
    Tipo tipo = Tipo::Automatico;
    int casas = 2;             // decimals of an amount
    bool brancoSeZero = false; // an amount or integer that prints as zero prints blank
    bool sinalDepois = false;  // "50,00-" instead of "-50,00"
    bool milhar = true;        // thousands separator of amounts; integers use it only when asked

    static Formato valor(bool brancoSeZero = false)
    {
        Formato f;
        f.tipo = Tipo::Valor;
        f.brancoSeZero = brancoSeZero;
        return f;
    }
    static Formato inteiro(bool milhar = false)
    {
        Formato f;
        f.tipo = Tipo::Inteiro;
        f.milhar = milhar;
        return f;
    }
    static Formato data()
    {
        Formato f;
        f.tipo = Tipo::Data;
        return f;
    }
};

// Rounded half away from zero to f.casas; a value that rounds to zero never shows a minus.
QString formataValor(const Decimal &valor, const Formato &f = Formato::valor());
QString formataInteiro(std::int64_t valor, bool milhar = false);
// "31/12/2024"; an invalid date gives "".
QString formataData(const QDate &data);
// 1 → "Janeiro" ... 12 → "Dezembro"; anything else "".
QString nomeDoMes(int mes);
// "31 de Dezembro de 2024", "1 de Março de 2024"; an invalid date gives "".
QString dataPorExtenso(const QDate &data);
// The magnitude in words, in reais and centavos rounded to the centavo:
// "um real e um centavo", "um milhão de reais", "cinquenta e seis centavos", "zero reais".
QString valorPorExtenso(const Decimal &valor);
// Any value by a format; NULL prints blank.
QString formata(const db::Value &valor, const Formato &f = {});

// The page mark of the page headers and footers: "Página 1 de 1".
QString paginaDe(int pagina, int total);

// The text that stands for a report without rows, where the layout asks for it.
inline const QString kSemMovimento = QStringLiteral("Sem Movimento no Período");

} // namespace tcepe::reports
