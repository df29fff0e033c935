// The CPF and CNPJ check digits as one table of typed documents.
#include "core/DigitosVerificadores.h"

#include <gtest/gtest.h>

using namespace tcepe;

TEST(DigitosVerificadores, CpfAndCnpjTable)
{
    struct Caso {
        const char *documento;
        bool cpf;   // false: CNPJ
        bool valido;
    } casos[] = {
        {"529.982.247-25", true, true},
        {"52998224725", true, true},
        {"111.444.777-35", true, true},
        {"100.000.001-08", true, true},  // first check digit from a remainder of 10
        {"529.982.247-24", true, false}, // second check digit wrong
        {"529.982.247-15", true, false}, // first check digit wrong
        {"111.111.111-11", true, false}, // one digit repeated
        {"000.000.000-00", true, false},
        {"5299822472", true, false},     // ten digits
        {"529982247250", true, false},   // twelve digits
        {"529 982 247 25", true, false}, // blanks are not a CPF's punctuation
        {"529.982.247/25", true, false}, // nor is the slash
        {"", true, false},
        {"ABC.DEF.GHI-JK", true, false},
        {"11.222.333/0001-81", false, true},
        {"11222333000181", false, true},
        {"11.222.333/0005-05", false, true}, // check digits from remainders below 2
        {"45.997.418/0001-53", false, true},
        {"11.222.333/0001-82", false, false},
        {"11.222.333/0001-18", false, false},
        {"00.000.000/0000-00", false, false},
        {"1122233300018", false, false},    // thirteen digits
        {"11 222 333 0001 81", false, false},
        {"529.982.247-25", false, false},   // a CPF is no CNPJ
        {"11222333000181", true, false},    // nor the other way round
    };
    for (const Caso &c : casos) {
        const QString d = QString::fromUtf8(c.documento);
        EXPECT_EQ(c.cpf ? cpfValido(d) : cnpjValido(d), c.valido) << (c.cpf ? "CPF " : "CNPJ ") << c.documento;
    }
}
