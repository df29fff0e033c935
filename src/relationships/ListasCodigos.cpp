// The court's code lists of the relationship windows: built-in copies, loading by kind, the
// look-up by digits and the picker's filter.
#include "relationships/ListasCodigos.h"

#include "sagres/FuncoesTCE.h"
#include "sagres/TabelasTCE.h"

#include <QFileInfo>

namespace tcepe::relationships {

namespace {

// The kind codes that the picker passes in. listaDoTipo, listaInterna and limiteInsercao each
// compare against these exact strings, so "1" or " 01" matches no kind.
const QString kFontes = QStringLiteral("01");
const QString kDespesaExtra = QStringLiteral("03");
const QString kReceitaExtra = QStringLiteral("08");
const QString kDeducao = QStringLiteral("15");

// Builds the built-in funding-source list, 23 rows in ascending code order. That count is the
// number limiteInsercao gives for kind "01". listaInterna calls this once and keeps the result.
std::vector<CodigoTCE> fontesRecurso()
{
    return {
        {QStringLiteral("05"), QStringLiteral("Recursos do FUNDEB - Magistério")},
        {QStringLiteral("06"), QStringLiteral("Recursos do FUNDEB - Outras Despesas")},
        {QStringLiteral("09"), QStringLiteral("Recursos Transferidos pelo SUS")},
        {QStringLiteral("12"), QStringLiteral("Recursos de Contribuições para o RPPS (Patronal, servidores e comp.financeira)")},
        {QStringLiteral("13"), QStringLiteral("Recursos Ordinários - (Não vinculados)")},
        {QStringLiteral("16"), QStringLiteral("Recursos Transferidos pelo FNAS")},
        {QStringLiteral("17"), QStringLiteral("Impostos e Transferências Educação - MDE")},
        {QStringLiteral("18"), QStringLiteral("Impostos e Transferências Saúde")},
        {QStringLiteral("19"), QStringLiteral("Transferências da CIDE")},
        {QStringLiteral("20"), QStringLiteral("Alienação de Bens")},
        {QStringLiteral("21"), QStringLiteral("Recursos do Salário-Educação")},
        {QStringLiteral("22"), QStringLiteral("Recursos do Programa Dinheiro Direto na Escola – PDDE")},
        {QStringLiteral("23"), QStringLiteral("Recursos do Programa Nacional de Alimentação Escolar – PNAE")},
        {QStringLiteral("24"), QStringLiteral("Recursos do Programa Nacional de Apoio ao Transporte Escolar – PNATE")},
        {QStringLiteral("25"), QStringLiteral("Outras Transferências do FNDE")},
        {QStringLiteral("26"), QStringLiteral("Transferências de Convênios – Educação")},
        {QStringLiteral("27"), QStringLiteral("Transferências de Convênios – Saúde")},
        {QStringLiteral("28"), QStringLiteral("Transferências de Outros Convênios")},
        {QStringLiteral("29"), QStringLiteral("Recursos de Serviços de Saúde")},
        {QStringLiteral("30"), QStringLiteral("Operações de Crédito – Educação")},
        {QStringLiteral("31"), QStringLiteral("Operações de Crédito – Saúde")},
        {QStringLiteral("32"), QStringLiteral("Outras Operações de Crédito")},
        {QStringLiteral("99"), QStringLiteral("Outras Fontes")},
    };
}

// The extra-budget lists pair their rows by the last two digits; the expenditure texts use a
// hyphen where the revenue texts use an en dash, and differ in a few words.
struct ParExtra {
    // The two digits appended to the list's prefix. In kExtras they run from 51 to 79, so every
    // code built from them has the same width.
    int final;
    const char16_t *receita;
    const char16_t *despesa; // nullptr: as the revenue text
};

// 26 pairs in ascending order of final. extras() keeps this order, so both built-in extra-budget
// lists come out sorted by code.
const ParExtra kExtras[] = {
    {51, u"Serviços da Dívida a Pagar", nullptr},
    {52, u"Débitos de Tesouraria", nullptr},
    {53, u"Consignações – ISS", nullptr},
    {54, u"Consignações – IR", nullptr},
    {55, u"Consignações – Outras", nullptr},
    {56, u"Depósitos", nullptr},
    {57, u"Outras Operações", nullptr},
    {60, u"Restos a Pagar – Saúde", u"Restos a Pagar - Saúde"},
    {61, u"Restos a Pagar – Educação (FUNDEB)", u"Restos a Pagar - Educação (FUNDEB)"},
    {62, u"Restos a Pagar – Educação (Demais)", u"Restos a Pagar - Educação (Demais)"},
    {63, u"Restos a Pagar – Câmara Municipal", u"Restos a Pagar - Câmara Municipal"},
    {64, u"Restos a Pagar – Demais", u"Restos a Pagar - Demais"},
    {65, u"Consignações – INSS (Saúde)", u"Consignações - INSS (Saúde)"},
    {66, u"Consignações – INSS (FUNDEB 60%)", u"Consignações - INSS (FUNDEB 60%)"},
    {67, u"Consignações – INSS (Educação – demais)", u"Consignações - INSS (Educação - demais)"},
    {68, u"Consignações – INSS (Câmara)", u"Consignações - INSS (Câmara)"},
    {69, u"Consignações – INSS (Demais)", u"Consignações - INSS (Demais)"},
    {70, u"Consignações Previdenciárias – Saúde", u"Consignações - Previdência Própria (Saúde)"},
    {71, u"Consignações – Previdência Própria (FUNDEB 60%)", u"Consignações - Previdência Própria (FUNDEB 60%)"},
    {72, u"Consignações – Previdência Própria (Educação – demais)",
     u"Consignações - Previdência Própria (Educação - demais)"},
    {73, u"Consignações – Previdência Própria (Câmara)", u"Consignações - Previdência Própria (Câmara)"},
    {74, u"Consignações – Previdência Própria (Demais)", u"Consignações - Previdência Própria (Demais)"},
    {76, u"Outras transferências", nullptr},
    {77, u"Consignações Empréstimos", nullptr},
    {78, u"Consignações Pensões Alimentícias", nullptr},
    {79, u"Cauções", nullptr},
};

// Builds one extra-budget list from kExtras. Each code is the prefix 100000 for revenue or 200000
// for expenditure, followed by final. For example, final 53 gives "10000053" in the revenue list
// and "20000053" in the expenditure list.
std::vector<CodigoTCE> extras(bool receita)
{
    std::vector<CodigoTCE> r;
    for (const ParExtra &p : kExtras) {
        // Revenue always uses its own text. Expenditure uses its own text only where despesa is
        // set; a nullptr falls back to the revenue text, so entry 51 reads the same in both lists.
        const char16_t *texto = receita || !p.despesa ? p.receita : p.despesa;
        r.push_back({QStringLiteral("%1%2").arg(receita ? 100000 : 200000).arg(p.final), QString::fromUtf16(texto)});
    }
    return r;
}

// Maps a kind to the shared table it is stored in; deductions ("15") use the budget-revenue table.
// For any other kind this returns nothing, so arquivoDaLista gives an empty name and
// listaDoArquivo gives nothing.
std::optional<sagres::ListaTCE> listaDoTipo(const QString &tipo)
{
    if (tipo == kFontes)
        return sagres::ListaTCE::FonteRecurso;
    if (tipo == kDespesaExtra)
        return sagres::ListaTCE::DespesaExtra;
    if (tipo == kReceitaExtra)
        return sagres::ListaTCE::ReceitaExtra;
    if (tipo == kDeducao)
        return sagres::ListaTCE::ReceitaOrcamentaria;
    return std::nullopt;
}

} // namespace

// Each list is built on the first call and kept in a function-local static; callers get a
// reference to that shared vector. Kind "15" and any unknown kind get the same empty vector.
const std::vector<CodigoTCE> &listaInterna(const QString &tipo)
{
    static const std::vector<CodigoTCE> fontes = fontesRecurso();
    static const std::vector<CodigoTCE> receitas = extras(true);
    static const std::vector<CodigoTCE> despesas = extras(false);
    static const std::vector<CodigoTCE> nenhuma;
    if (tipo == kFontes)
        return fontes;
    if (tipo == kReceitaExtra)
        return receitas;
    if (tipo == kDespesaExtra)
        return despesas;
    return nenhuma;
}

QString arquivoDaLista(const QString &tipo)
{
    const auto l = listaDoTipo(tipo);
    return l ? sagres::nomeArquivo(*l) : QString();
}

// Fixed row counts per kind. Every kind other than "08", "03" and "01", including "15", gets -1.
int limiteInsercao(const QString &tipo)
{
    if (tipo == kReceitaExtra)
        return 27;
    if (tipo == kDespesaExtra)
        return 25;
    if (tipo == kFontes)
        return 23;
    return -1;
}

// Returns nothing for an unknown kind, or when carrega returns false for the table. Otherwise it
// returns the table that carrega loaded.
std::optional<DataPacket> listaDoArquivo(const QString &pasta, const QString &tipo)
{
    const auto l = listaDoTipo(tipo);
    if (!l)
        return std::nullopt;
    // The shared tables match the file name without case, as the export reads them.
    sagres::TabelasTCE tabelas(pasta);
    if (!tabelas.carrega(*l))
        return std::nullopt;
    return tabelas.tabela(*l);
}

// The file is tried first, so an existing file always wins over the built-in copy. Only when no
// file loads is the built-in list turned into a two-column CODIGO/DESCRICAO packet.
std::optional<DataPacket> carregaLista(const QString &pasta, const QString &tipo, Prompter &prompter)
{
    if (auto lista = listaDoArquivo(pasta, tipo))
        return lista;
    const std::vector<CodigoTCE> &interna = listaInterna(tipo);
    // Kind "15" has no built-in list, so reaching this point means its file did not load: the user
    // gets the "XML not found" message and nothing is returned. Unknown kinds return nothing
    // without a message.
    if (interna.empty()) {
        if (tipo == kDeducao)
            prompter.information(sagres::tituloXmlNaoEncontrado(), sagres::mensagemXmlNaoEncontrado());
        return std::nullopt;
    }
    DataPacket lista = DataPacket::textColumns({QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")});
    for (const CodigoTCE &c : interna)
        lista.append({c.codigo, c.descricao});
    // The file name is appended with no separator, so pasta must already end with one.
    const QString arquivo = pasta + arquivoDaLista(tipo);
    // Written only where no file exists: a file that appeared meanwhile is the host's and stays.
    if (!QFileInfo::exists(arquivo))
        lista.save(arquivo);
    return lista;
}

// Compares digits only. For example, "10.000.053" is searched as "10000053". A code with no digits
// returns -1 before find is called, so find never gets an empty key.
int procuraPorDigitos(const DataPacket &lista, const QString &codigo)
{
    const QString digitos = sagres::SoNumeros(codigo);
    if (digitos.isEmpty())
        return -1;
    return lista.find({QStringLiteral("CODIGO")}, {digitos});
}

std::vector<int> filtraLista(const DataPacket &lista, const QString &codigo, const QString &descricao)
{
    const QString descricaoAparada = descricao.trimmed();
    // A code of exactly "9" (the deduction preset) with a blank description matches no branch
    // below, so every row passes. Any description switches to the description branch, even when a
    // code is also typed.
    const bool porCodigo = !codigo.isEmpty() && codigo != QLatin1String("9") && descricaoAparada.isEmpty();
    const bool porDescricao = !descricaoAparada.isEmpty();
    std::vector<int> r;
    for (int i = 0; i < lista.rowCount(); ++i) {
        const QString c = lista.text(i, QStringLiteral("CODIGO"));
        bool passa = true;
        if (porCodigo)
            passa = c.startsWith(codigo);
        else if (porDescricao)
            passa = lista.text(i, QStringLiteral("DESCRICAO")).toUpper().contains(descricao.toUpper())
                    && (codigo.isEmpty() || c.startsWith(codigo));
        if (passa)
            r.push_back(i);
    }
    return r;
}

} // namespace tcepe::relationships
