// Contents of the court's code lists for the sample. Elements follow the national
// classification of expenditure; sub-elements are the sample's own breakdowns plus "999"
// (others) for every element; sources and extra-budget codes are the program's built-in lists.
#include "Listas.h"

#include "core/DataPacket.h"

#include <QDir>

#include <map>

namespace tcepe::demo {

namespace {

// Turns a brace list of UTF-8 literal pairs into code/description entries, keeping the given
// order. That order later becomes the row order of the written lists. Every static list below is
// built through it once, on first use.
std::vector<CodigoLista> tabela(std::initializer_list<std::pair<const char *, const char *>> itens)
{
    std::vector<CodigoLista> v;
    for (const auto &[c, d] : itens)
        v.push_back({QString::fromUtf8(c), QString::fromUtf8(d)});
    return v;
}

// Breakdowns (desdobros) the sample uses, per element.
const std::map<QString, std::vector<CodigoLista>> &subelementos()
{
    // Built once, on the first call. Keys are the two-digit element codes exactly as they appear
    // in elementosDespesa ("01", not "1"). The breakdown codes are two digits here; gravarListas
    // widens them to three. An element with no entry still gets the "999" row when the list is
    // written.
    static const std::map<QString, std::vector<CodigoLista>> m = {
        {"01", tabela({{"01", "PROVENTOS DE APOSENTADORIA"}, {"02", "ADICIONAL POR TEMPO DE SERVIÇO - INATIVOS"}})},
        {"03", tabela({{"01", "PENSÕES POR MORTE"}})},
        {"04", tabela({{"01", "SALÁRIO DE CONTRATO TEMPORÁRIO"}, {"02", "GRATIFICAÇÃO NATALINA - CONTRATO TEMPORÁRIO"}})},
        {"11", tabela({{"01", "VENCIMENTOS E SALÁRIOS"}, {"04", "ADICIONAL NOTURNO"}, {"31", "GRATIFICAÇÃO NATALINA"},
                       {"43", "SUBSÍDIOS"}})},
        {"13", tabela({{"02", "CONTRIBUIÇÕES PREVIDENCIÁRIAS - RPPS"}, {"03", "CONTRIBUIÇÕES PREVIDENCIÁRIAS - INSS"}})},
        {"14", tabela({{"14", "DIÁRIAS NO PAÍS"}})},
        {"21", tabela({{"01", "JUROS SOBRE A DÍVIDA POR CONTRATO INTERNA"}})},
        {"30", tabela({{"01", "COMBUSTÍVEIS E LUBRIFICANTES AUTOMOTIVOS"}, {"07", "GÊNEROS DE ALIMENTAÇÃO"},
                       {"09", "MATERIAL FARMACOLÓGICO"}, {"10", "MATERIAL ODONTOLÓGICO"}, {"16", "MATERIAL DE EXPEDIENTE"},
                       {"17", "MATERIAL DE PROCESSAMENTO DE DADOS"}, {"22", "MATERIAL DE LIMPEZA E PRODUTOS DE HIGIENIZAÇÃO"},
                       {"24", "MATERIAL PARA MANUTENÇÃO DE BENS IMÓVEIS"}, {"26", "MATERIAL ELÉTRICO E ELETRÔNICO"},
                       {"36", "MATERIAL HOSPITALAR"}})},
        {"36", tabela({{"06", "SERVIÇOS TÉCNICOS PROFISSIONAIS"}, {"15", "LOCAÇÃO DE IMÓVEIS"},
                       {"35", "SERVIÇOS DE APOIO ADMINISTRATIVO, TÉCNICO E OPERACIONAL"}, {"45", "CACHÊS ARTÍSTICOS"}})},
        {"39", tabela({{"05", "SERVIÇOS TÉCNICOS PROFISSIONAIS"}, {"14", "LOCAÇÃO DE BENS MÓVEIS E INTANGÍVEIS"},
                       {"16", "MANUTENÇÃO E CONSERVAÇÃO DE BENS IMÓVEIS"},
                       {"17", "MANUTENÇÃO E CONSERVAÇÃO DE MÁQUINAS E EQUIPAMENTOS"}, {"23", "FESTIVIDADES E HOMENAGENS"},
                       {"43", "SERVIÇOS DE ENERGIA ELÉTRICA"}, {"44", "SERVIÇOS DE ÁGUA E ESGOTO"},
                       {"58", "SERVIÇOS DE TELECOMUNICAÇÕES"}, {"63", "SERVIÇOS GRÁFICOS E EDITORIAIS"},
                       {"69", "SERVIÇOS DE TRANSPORTE DE ESTUDANTES"}})},
        {"40", tabela({{"06", "LOCAÇÃO DE SOFTWARES"}, {"21", "SERVIÇOS DE SUPORTE TÉCNICO"}})},
        {"43", tabela({{"01", "SUBVENÇÕES SOCIAIS A ENTIDADES SEM FINS LUCRATIVOS"}})},
        {"51", tabela({{"91", "OBRAS EM ANDAMENTO"}, {"92", "INSTALAÇÕES"}})},
        {"52", tabela({{"33", "EQUIPAMENTOS PARA ÁUDIO, VÍDEO E FOTO"}, {"35", "EQUIPAMENTOS DE PROCESSAMENTO DE DADOS"},
                       {"36", "MÁQUINAS, INSTALAÇÕES E UTENSÍLIOS DE ESCRITÓRIO"}, {"42", "MOBILIÁRIO EM GERAL"}})},
        {"71", tabela({{"01", "PRINCIPAL DA DÍVIDA CONTRATUAL INTERNA"}})},
        {"92", tabela({{"01", "DESPESAS DE EXERCÍCIOS ANTERIORES"}})},
        {"93", tabela({{"01", "INDENIZAÇÕES"}, {"02", "RESTITUIÇÕES"}})},
    };
    // Callers hold a reference to this static map, so the iterators taken in separate calls
    // compare correctly against each other's end().
    return m;
}

} // namespace

// The national expenditure elements, in ascending code order, which is also the row order of
// VUZUD_ELEMENTODESP_2015.XML. Codes are two-digit strings, and numbers the classification leaves
// out (02, 09, 44, 50, 60, 68, 69, and others) simply have no entry.
const std::vector<CodigoLista> &elementosDespesa()
{
    static const auto v = tabela({
        {"01", "APOSENTADORIAS DO RPPS, RESERVA REMUNERADA E REFORMAS DOS MILITARES"},
        {"03", "PENSÕES DO RPPS E DO MILITAR"},
        {"04", "CONTRATAÇÃO POR TEMPO DETERMINADO"},
        {"05", "OUTROS BENEFÍCIOS PREVIDENCIÁRIOS DO SERVIDOR OU DO MILITAR"},
        {"06", "BENEFÍCIO MENSAL AO DEFICIENTE E AO IDOSO"},
        {"07", "CONTRIBUIÇÃO A ENTIDADES FECHADAS DE PREVIDÊNCIA"},
        {"08", "OUTROS BENEFÍCIOS ASSISTENCIAIS DO SERVIDOR E DO MILITAR"},
        {"10", "SEGURO DESEMPREGO E ABONO SALARIAL"},
        {"11", "VENCIMENTOS E VANTAGENS FIXAS - PESSOAL CIVIL"},
        {"12", "VENCIMENTOS E VANTAGENS FIXAS - PESSOAL MILITAR"},
        {"13", "OBRIGAÇÕES PATRONAIS"},
        {"14", "DIÁRIAS - CIVIL"},
        {"15", "DIÁRIAS - MILITAR"},
        {"16", "OUTRAS DESPESAS VARIÁVEIS - PESSOAL CIVIL"},
        {"17", "OUTRAS DESPESAS VARIÁVEIS - PESSOAL MILITAR"},
        {"18", "AUXÍLIO FINANCEIRO A ESTUDANTES"},
        {"19", "AUXÍLIO-FARDAMENTO"},
        {"20", "AUXÍLIO FINANCEIRO A PESQUISADORES"},
        {"21", "JUROS SOBRE A DÍVIDA POR CONTRATO"},
        {"22", "OUTROS ENCARGOS SOBRE A DÍVIDA POR CONTRATO"},
        {"23", "JUROS, DESÁGIOS E DESCONTOS DA DÍVIDA MOBILIÁRIA"},
        {"24", "OUTROS ENCARGOS SOBRE A DÍVIDA MOBILIÁRIA"},
        {"25", "ENCARGOS SOBRE OPERAÇÕES DE CRÉDITO POR ANTECIPAÇÃO DA RECEITA"},
        {"26", "OBRIGAÇÕES DECORRENTES DE POLÍTICA MONETÁRIA"},
        {"27", "ENCARGOS PELA HONRA DE AVAIS, GARANTIAS, SEGUROS E SIMILARES"},
        {"28", "REMUNERAÇÃO DE COTAS DE FUNDOS AUTÁRQUICOS"},
        {"29", "DISTRIBUIÇÃO DE RESULTADO DE EMPRESAS ESTATAIS DEPENDENTES"},
        {"30", "MATERIAL DE CONSUMO"},
        {"31", "PREMIAÇÕES CULTURAIS, ARTÍSTICAS, CIENTÍFICAS, DESPORTIVAS E OUTRAS"},
        {"32", "MATERIAL, BEM OU SERVIÇO PARA DISTRIBUIÇÃO GRATUITA"},
        {"33", "PASSAGENS E DESPESAS COM LOCOMOÇÃO"},
        {"34", "OUTRAS DESPESAS DE PESSOAL DECORRENTES DE CONTRATOS DE TERCEIRIZAÇÃO"},
        {"35", "SERVIÇOS DE CONSULTORIA"},
        {"36", "OUTROS SERVIÇOS DE TERCEIROS - PESSOA FÍSICA"},
        {"37", "LOCAÇÃO DE MÃO-DE-OBRA"},
        {"38", "ARRENDAMENTO MERCANTIL"},
        {"39", "OUTROS SERVIÇOS DE TERCEIROS - PESSOA JURÍDICA"},
        {"40", "SERVIÇOS DE TECNOLOGIA DA INFORMAÇÃO E COMUNICAÇÃO - PESSOA JURÍDICA"},
        {"41", "CONTRIBUIÇÕES"},
        {"42", "AUXÍLIOS"},
        {"43", "SUBVENÇÕES SOCIAIS"},
        {"45", "SUBVENÇÕES ECONÔMICAS"},
        {"46", "AUXÍLIO-ALIMENTAÇÃO"},
        {"47", "OBRIGAÇÕES TRIBUTÁRIAS E CONTRIBUTIVAS"},
        {"48", "OUTROS AUXÍLIOS FINANCEIROS A PESSOAS FÍSICAS"},
        {"49", "AUXÍLIO-TRANSPORTE"},
        {"51", "OBRAS E INSTALAÇÕES"},
        {"52", "EQUIPAMENTOS E MATERIAL PERMANENTE"},
        {"53", "APOSENTADORIAS DO RGPS - ÁREA RURAL"},
        {"54", "APOSENTADORIAS DO RGPS - ÁREA URBANA"},
        {"55", "PENSÕES DO RGPS - ÁREA RURAL"},
        {"56", "PENSÕES DO RGPS - ÁREA URBANA"},
        {"57", "OUTROS BENEFÍCIOS DO RGPS - ÁREA RURAL"},
        {"58", "OUTROS BENEFÍCIOS DO RGPS - ÁREA URBANA"},
        {"59", "PENSÕES ESPECIAIS"},
        {"61", "AQUISIÇÃO DE IMÓVEIS"},
        {"62", "AQUISIÇÃO DE PRODUTOS PARA REVENDA"},
        {"63", "AQUISIÇÃO DE TÍTULOS DE CRÉDITO"},
        {"64", "AQUISIÇÃO DE TÍTULOS REPRESENTATIVOS DE CAPITAL JÁ INTEGRALIZADO"},
        {"65", "CONSTITUIÇÃO OU AUMENTO DE CAPITAL DE EMPRESAS"},
        {"66", "CONCESSÃO DE EMPRÉSTIMOS E FINANCIAMENTOS"},
        {"67", "DEPÓSITOS COMPULSÓRIOS"},
        {"70", "RATEIO PELA PARTICIPAÇÃO EM CONSÓRCIO PÚBLICO"},
        {"71", "PRINCIPAL DA DÍVIDA CONTRATUAL RESGATADO"},
        {"72", "PRINCIPAL DA DÍVIDA MOBILIÁRIA RESGATADO"},
        {"73", "CORREÇÃO MONETÁRIA OU CAMBIAL DA DÍVIDA CONTRATUAL RESGATADA"},
        {"74", "CORREÇÃO MONETÁRIA OU CAMBIAL DA DÍVIDA MOBILIÁRIA RESGATADA"},
        {"75", "CORREÇÃO MONETÁRIA DA DÍVIDA DE OPERAÇÕES DE CRÉDITO POR ANTECIPAÇÃO DA RECEITA"},
        {"76", "PRINCIPAL CORRIGIDO DA DÍVIDA MOBILIÁRIA REFINANCIADO"},
        {"77", "PRINCIPAL CORRIGIDO DA DÍVIDA CONTRATUAL REFINANCIADO"},
        {"81", "DISTRIBUIÇÃO CONSTITUCIONAL OU LEGAL DE RECEITAS"},
        {"82", "APORTE DE RECURSOS PELO PARCEIRO PÚBLICO EM FAVOR DO PARCEIRO PRIVADO"},
        {"83", "DESPESAS DECORRENTES DE CONTRATO DE PARCERIA PÚBLICO-PRIVADA"},
        {"84", "DESPESAS DECORRENTES DA PARTICIPAÇÃO EM FUNDOS, ORGANISMOS OU ENTIDADES ASSEMELHADAS"},
        {"86", "COMPENSAÇÃO A REGIMES DE PREVIDÊNCIA"},
        {"91", "SENTENÇAS JUDICIAIS"},
        {"92", "DESPESAS DE EXERCÍCIOS ANTERIORES"},
        {"93", "INDENIZAÇÕES E RESTITUIÇÕES"},
        {"94", "INDENIZAÇÕES E RESTITUIÇÕES TRABALHISTAS"},
        {"95", "INDENIZAÇÃO PELA EXECUÇÃO DE TRABALHOS DE CAMPO"},
        {"96", "RESSARCIMENTO DE DESPESAS DE PESSOAL REQUISITADO"},
        {"97", "APORTE PARA COBERTURA DO DÉFICIT ATUARIAL DO RPPS"},
        {"98", "COMPENSAÇÕES AO REGIME GERAL DE PREVIDÊNCIA SOCIAL"},
        {"99", "A CLASSIFICAR"},
    });
    return v;
}

// A linear search on the exact string, so "1" finds nothing where "01" finds the retirement
// element. An unknown code gives an empty QString, not an error.
QString nomeElemento(const QString &elemento)
{
    for (const auto &e : elementosDespesa())
        if (e.codigo == elemento)
            return e.descricao;
    return {};
}

// Looks the element up in the sample's breakdowns, then the breakdown within it. Both codes are
// two-digit strings ("30", "07"). The "999" catch-all and the three-digit forms exist only in the
// written XML, so asking for "999" or "007" here gives an empty QString.
QString nomeSubelemento(const QString &elemento, const QString &desdobro)
{
    const auto it = subelementos().find(elemento);
    // The element has no breakdown table of its own, so no breakdown can be named.
    if (it == subelementos().end())
        return {};
    for (const auto &s : it->second)
        if (s.codigo == desdobro)
            return s.descricao;
    return {};
}

// Resource sources as two-digit codes, the same two columns as the elements. The list is built
// once and written unchanged to VUZUD_FONTE_RECURSO_2015.XML.
const std::vector<CodigoLista> &fontesRecurso()
{
    static const auto v = tabela({
        {"05", "Recursos do FUNDEB - Magistério"},
        {"06", "Recursos do FUNDEB - Outras Despesas"},
        {"09", "Recursos Transferidos pelo SUS"},
        {"12", "Recursos de Contribuições para o RPPS (Patronal, servidores e comp.financeira)"},
        {"13", "Recursos Ordinários - (Não vinculados)"},
        {"16", "Recursos Transferidos pelo FNAS"},
        {"17", "Impostos e Transferências Educação - MDE"},
        {"18", "Impostos e Transferências Saúde"},
        {"19", "Transferências da CIDE"},
        {"20", "Alienação de Bens"},
        {"21", "Recursos do Salário-Educação"},
        {"22", "Recursos do Programa Dinheiro Direto na Escola – PDDE"},
        {"23", "Recursos do Programa Nacional de Alimentação Escolar – PNAE"},
        {"24", "Recursos do Programa Nacional de Apoio ao Transporte Escolar – PNATE"},
        {"25", "Outras Transferências do FNDE"},
        {"26", "Transferências de Convênios – Educação"},
        {"27", "Transferências de Convênios – Saúde"},
        {"28", "Transferências de Outros Convênios"},
        {"29", "Recursos de Serviços de Saúde"},
        {"30", "Operações de Crédito – Educação"},
        {"31", "Operações de Crédito – Saúde"},
        {"32", "Outras Operações de Crédito"},
        {"99", "Outras Fontes"},
    });
    return v;
}

namespace {

// The two built-in extra-budget lists share their rows: codes end 51..79 without 58, 59, 75.
struct LinhaExtra {
    // Last two digits of the code in both lists. The revenue code is 10000000 + final and the
    // expenditure code is 20000000 + final, so 51 gives "10000051" and "20000051".
    int final;
    const char *receita;
    const char *despesa; // null: same text as the revenue list
};

// Both lists walk this array in order, so they always have the same count and the same sequence of
// endings. Changing a row changes both lists at once.
const LinhaExtra linhasExtra[] = {
    {51, "Serviços da Dívida a Pagar", nullptr},
    {52, "Débitos de Tesouraria", nullptr},
    {53, "Consignações – ISS", nullptr},
    {54, "Consignações – IR", nullptr},
    {55, "Consignações – Outras", nullptr},
    {56, "Depósitos", nullptr},
    {57, "Outras Operações", nullptr},
    {60, "Restos a Pagar – Saúde", "Restos a Pagar - Saúde"},
    {61, "Restos a Pagar – Educação (FUNDEB)", "Restos a Pagar - Educação (FUNDEB)"},
    {62, "Restos a Pagar – Educação (Demais)", "Restos a Pagar - Educação (Demais)"},
    {63, "Restos a Pagar – Câmara Municipal", "Restos a Pagar - Câmara Municipal"},
    {64, "Restos a Pagar – Demais", "Restos a Pagar - Demais"},
    {65, "Consignações – INSS (Saúde)", "Consignações - INSS (Saúde)"},
    {66, "Consignações – INSS (FUNDEB 60%)", "Consignações - INSS (FUNDEB 60%)"},
    {67, "Consignações – INSS (Educação – demais)", "Consignações - INSS (Educação - demais)"},
    {68, "Consignações – INSS (Câmara)", "Consignações - INSS (Câmara)"},
    {69, "Consignações – INSS (Demais)", "Consignações - INSS (Demais)"},
    {70, "Consignações Previdenciárias – Saúde", "Consignações - Previdência Própria (Saúde)"},
    {71, "Consignações – Previdência Própria (FUNDEB 60%)", "Consignações - Previdência Própria (FUNDEB 60%)"},
    {72, "Consignações – Previdência Própria (Educação – demais)", "Consignações - Previdência Própria (Educação - demais)"},
    {73, "Consignações – Previdência Própria (Câmara)", "Consignações - Previdência Própria (Câmara)"},
    {74, "Consignações – Previdência Própria (Demais)", "Consignações - Previdência Própria (Demais)"},
    {76, "Outras transferências", nullptr},
    {77, "Consignações Empréstimos", nullptr},
    {78, "Consignações Pensões Alimentícias", nullptr},
    {79, "Cauções", nullptr},
};

} // namespace

// Built once by an immediately invoked lambda. Where despesa is null, the revenue text is reused.
// Row 60, for instance, becomes "20000060" with the hyphenated "Restos a Pagar - Saúde", while row
// 51 reuses "Serviços da Dívida a Pagar".
const std::vector<CodigoLista> &despesasExtra()
{
    static const auto v = [] {
        std::vector<CodigoLista> out;
        for (const auto &l : linhasExtra)
            out.push_back({QString::number(20000000 + l.final), QString::fromUtf8(l.despesa ? l.despesa : l.receita)});
        return out;
    }();
    return v;
}

// Same walk as despesasExtra, with the 10000000 prefix, and always the revenue text, including its
// en dashes.
const std::vector<CodigoLista> &receitasExtra()
{
    static const auto v = [] {
        std::vector<CodigoLista> out;
        for (const auto &l : linhasExtra)
            out.push_back({QString::number(10000000 + l.final), QString::fromUtf8(l.receita)});
        return out;
    }();
    return v;
}

// Writes the six lists into `pasta` and returns each file's name and row count, in writing order.
// The caller adds each name to the files it moves and prints each count in the summary. The year
// in each file name is fixed and does not follow the exercise being built.
std::vector<std::pair<QString, int>> gravarListas(const QString &pasta, const std::vector<CodigoReceita> &receitas)
{
    std::vector<std::pair<QString, int>> feitos;
    const QDir dir(pasta);
    // Captures `feitos` and `dir` by reference. Each save records its name and the packet's row
    // count, so the returned counts are the rows actually appended.
    auto gravar = [&](const QString &nome, const DataPacket &p) {
        p.save(dir.filePath(nome));
        feitos.emplace_back(nome, p.rowCount());
    };
    // The two-column layout shared by elements, sources and both extra-budget lists.
    auto simples = [](const std::vector<CodigoLista> &itens) {
        DataPacket p = DataPacket::textColumns({QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")});
        for (const auto &i : itens)
            p.append({i.codigo, i.descricao});
        return p;
    };

    gravar(QStringLiteral("VUZUD_ELEMENTODESP_2015.XML"), simples(elementosDespesa()));

    // One row per sample breakdown, plus one catch-all per element. Its row count is therefore the
    // breakdown total plus the element count.
    DataPacket sub = DataPacket::textColumns({QStringLiteral("ELEMENTO"), QStringLiteral("SUB"), QStringLiteral("DESCRICAO")});
    for (const auto &e : elementosDespesa()) {
        // The writers look the element up as an integer and the breakdown as three digits.
        const QString elemento = QString::number(e.codigo.toInt());
        const auto it = subelementos().find(e.codigo);
        if (it != subelementos().end())
            for (const auto &s : it->second)
                sub.append({elemento, QStringLiteral("0") + s.codigo, s.descricao});
        // Added for every element, including those that also have sample breakdowns. Any
        // expenditure in the sample can then find at least one breakdown.
        sub.append({elemento, QStringLiteral("999"), QStringLiteral("OUTROS - ") + e.descricao});
    }
    gravar(QStringLiteral("VUZUD_SUBELEMDESP_2015.XML"), sub);

    gravar(QStringLiteral("VUZUD_FONTE_RECURSO_2015.XML"), simples(fontesRecurso()));
    gravar(QStringLiteral("VUZUD_DESPESAEXT_2015.XML"), simples(despesasExtra()));
    gravar(QStringLiteral("VUZUD_RECEITAEXT_2015.XML"), simples(receitasExtra()));

    // Revenue codes arrive already built by the caller, with the dots removed. TIPO is "S" for a
    // synthetic code, one with another nature beneath it, and "A" otherwise. Rows keep the
    // caller's order.
    DataPacket orc = DataPacket::textColumns({QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("TIPO")});
    for (const auto &r : receitas)
        orc.append({r.codigo, r.descricao, r.sintetica ? QStringLiteral("S") : QStringLiteral("A")});
    gravar(QStringLiteral("VUZUD_RECEITAORC_2014.XML"), orc);
    // The six pairs, in writing order: elements, breakdowns, sources, extra-budget expenditure,
    // extra-budget revenue and budget revenue.
    return feitos;
}

} // namespace tcepe::demo
