// Month and entity drop-downs with their numbers as item data.
#include "Combos.h"

#include "core/Funcoes.h"


namespace tcepe::ui {

namespace {
// Item data of the separator line; -1 differs from the empty item's 0 and from months 1 to 13, so
// mes() can recognise it and report 0.
constexpr int separador = -1;
}

ComboMes::ComboMes(const Opcoes &opcoes, QWidget *parent) : QComboBox(parent)
{
    if (opcoes.itemVazio)
        addItem(QString(), 0);
    for (int m = 1; m <= 12; ++m)
        addItem(textoReferencia(m), m);
    if (opcoes.finalAnual) {
        addItem(QStringLiteral("========================="), separador);
        addItem(textoReferencia(13), 13);
    }
    if (!opcoes.aviso.isEmpty())
        setPlaceholderText(opcoes.aviso);
    // With the empty item present it is chosen at start; otherwise index -1 leaves nothing chosen,
    // so the prompt shows and mes() gives 0.
    setCurrentIndex(opcoes.itemVazio ? 0 : -1);
}

int ComboMes::mes() const
{
    // Without a current item the answer is 0; otherwise it is the item data, e.g. "13 - Final
    // Anual" gives 13.
    const int m = currentIndex() < 0 ? 0 : currentData().toInt();
    return m == separador ? 0 : m;
}

bool ComboMes::separadorEscolhido() const
{
    return currentIndex() >= 0 && currentData().toInt() == separador;
}

bool ComboMes::setMes(int mes)
{
    const int i = findData(mes);
    // findData(-1) would find the separator line, so -1 is refused here to keep the separator from
    // being chosen in code.
    if (i < 0 || mes == separador)
        return false;
    setCurrentIndex(i);
    return true;
}

ComboEntidade::ComboEntidade(QWidget *parent) : QComboBox(parent) {}

void ComboEntidade::carregar(db::Connection &conexao, bool consolidado)
{
    const db::Rows linhas = conexao.query(QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA"));
    clear();
    if (consolidado)
        addItem(QStringLiteral("00 - CONSOLIDADO"), 0);
    for (const db::Row &r : linhas) {
        const int n = int(r[QStringLiteral("EMPRESA")].intOr());
        // Entity 7 named "ABC" becomes "07 - ABC" with data 7; numbers of three or more digits are
        // not cut.
        addItem(QStringLiteral("%1 - %2").arg(n, 2, 10, QLatin1Char('0')).arg(r[QStringLiteral("NOME")].toString()), n);
    }
    // The first item is chosen ("00 - CONSOLIDADO" when asked for); with no rows and no
    // consolidated item, nothing is.
    setCurrentIndex(count() > 0 ? 0 : -1);
}

std::optional<int> ComboEntidade::empresa() const
{
    // Entity 0 (the consolidated item) is a real choice and is told apart from no choice by the
    // empty optional.
    if (currentIndex() < 0)
        return std::nullopt;
    return currentData().toInt();
}

bool ComboEntidade::setEmpresa(int empresa)
{
    const int i = findData(empresa);
    if (i < 0)
        return false;
    setCurrentIndex(i);
    return true;
}

} // namespace tcepe::ui
