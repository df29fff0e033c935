// The sample municipality, São Bento do Araripe (a made-up town of the Pernambuco backlands):
// its city hall and pension fund share one court unit code, the council has its own. Amounts
// are those of a small town (scale 1); the plan multiplies them.
#include "Catalogo.h"

#include <map>
#include <stdexcept>

namespace tcepe::demo {

namespace {

// Decodes a narrow literal's bytes as UTF-8 into a QString. Every accented name and description in
// the tables passes through it, so the text reads correctly only while the compiler stores this
// file's narrow literals as UTF-8 bytes. Under another execution character set, the same call
// yields wrong characters, not an error.
QString u8(const char *s)
{
    // A new QString is built on every call. The tables pay this once per field, during the first
    // build of each static vector. fonte(), however, calls u8("1") again for every row it
    // compares.
    return QString::fromUtf8(s);
}

} // namespace

// Lists the entities, keyed by the integer in their first field, which entidade() searches. The
// same integers 1, 2 and 3 appear in three other places: as the owner in the last field of each
// unit, as the first field of every expenditure and revenue line, and as the fixed entity 1 that
// the novidades() lambda gives its units. No function in this file reads the string in the third
// field ("1", "2", "8").
const std::vector<EntidadeCat> &entidades()
{
    // This is a function-local static. C++ builds it once on the first call, with initialization
    // synchronized across threads, and keeps it until exit. The returned reference therefore stays
    // valid for the whole run, and each later call is a plain return. Every table below and the
    // map in tituloSintetica() follow the same pattern, which is why achar() can hand out
    // references into them.
    static const std::vector<EntidadeCat> v = {
        {1, u8("PREFEITURA MUNICIPAL DE SÃO BENTO DO ARARIPE"), u8("1"), 1101},
        {2, u8("CÂMARA MUNICIPAL DE SÃO BENTO DO ARARIPE"), u8("2"), 1102},
        {3, u8("FUNDO DE PREVIDÊNCIA DOS SERVIDORES DE SÃO BENTO DO ARARIPE"), u8("8"), 1101},
    };
    return v;
}

// Lists the budget units. The first field is the five-digit code that unidade() matches. The
// fourth and fifth fields repeat that code split into its first two and last three digits ("05002"
// gives "05" and "002"). The third field is "01" only on the council's unit and "02" on the
// others. The last field is the owning entity: 2 for 01001, 3 for the pension fund's 20001, and 1
// for every other unit.
const std::vector<UnidadeCat> &unidades()
{
    // The codes are unique here and absent from novidades(). unidade() checks the novelties first
    // and returns the first match, so a novelty that reused one of these codes would replace this
    // row in every lookup.
    static const std::vector<UnidadeCat> v = {
        {u8("01001"), u8("CÂMARA MUNICIPAL DE VEREADORES"), u8("01"), u8("01"), u8("001"), 2},
        {u8("02001"), u8("GABINETE DO PREFEITO"), u8("02"), u8("02"), u8("001"), 1},
        {u8("03001"), u8("SECRETARIA DE ADMINISTRAÇÃO"), u8("02"), u8("03"), u8("001"), 1},
        {u8("04001"), u8("SECRETARIA DE FINANÇAS"), u8("02"), u8("04"), u8("001"), 1},
        {u8("05001"), u8("SECRETARIA DE EDUCAÇÃO"), u8("02"), u8("05"), u8("001"), 1},
        {u8("05002"), u8("FUNDO DE MANUTENÇÃO E DESENVOLVIMENTO DA EDUCAÇÃO BÁSICA - FUNDEB"), u8("02"), u8("05"),
         u8("002"), 1},
        {u8("06001"), u8("FUNDO MUNICIPAL DE SAÚDE"), u8("02"), u8("06"), u8("001"), 1},
        {u8("07001"), u8("FUNDO MUNICIPAL DE ASSISTÊNCIA SOCIAL"), u8("02"), u8("07"), u8("001"), 1},
        {u8("08001"), u8("SECRETARIA DE OBRAS E INFRAESTRUTURA"), u8("02"), u8("08"), u8("001"), 1},
        {u8("09001"), u8("SECRETARIA DE AGRICULTURA E MEIO AMBIENTE"), u8("02"), u8("09"), u8("001"), 1},
        {u8("10001"), u8("SECRETARIA DE CULTURA, ESPORTES E TURISMO"), u8("02"), u8("10"), u8("001"), 1},
        {u8("20001"), u8("FUNDO DE PREVIDÊNCIA SOCIAL DOS SERVIDORES"), u8("02"), u8("20"), u8("001"), 3},
        {u8("28001"), u8("ENCARGOS GERAIS DO MUNICÍPIO"), u8("02"), u8("28"), u8("001"), 1},
    };
    return v;
}

// Lists the programs: four-digit code, name and objective. Every program code that acoes() names
// is present, including "0099" for the debt action. The programs introduced by novidades()
// ("0012", "0041" and the others) exist only in those rows, so a search of this list alone would
// miss them.
const std::vector<ProgramaCat> &programas()
{
    static const std::vector<ProgramaCat> v = {
        {u8("0001"), u8("PROCESSO LEGISLATIVO"),
         u8("Assegurar o funcionamento do Poder Legislativo na elaboração das leis e na fiscalização do Executivo.")},
        {u8("0002"), u8("GESTÃO ADMINISTRATIVA"),
         u8("Manter a estrutura administrativa do Município com eficiência no atendimento ao cidadão.")},
        {u8("0003"), u8("GESTÃO FINANCEIRA E FISCAL"),
         u8("Ampliar a arrecadação própria e manter o equilíbrio das contas públicas municipais.")},
        {u8("0010"), u8("EDUCAÇÃO BÁSICA DE QUALIDADE"),
         u8("Garantir o acesso e a permanência dos alunos na educação infantil e no ensino fundamental.")},
        {u8("0011"), u8("VALORIZAÇÃO DOS PROFISSIONAIS DA EDUCAÇÃO"),
         u8("Remunerar e qualificar os profissionais do magistério com os recursos do FUNDEB.")},
        {u8("0020"), u8("SAÚDE PARA TODOS"),
         u8("Ampliar a cobertura da atenção básica e garantir o acesso aos serviços de média complexidade.")},
        {u8("0030"), u8("ASSISTÊNCIA SOCIAL E CIDADANIA"),
         u8("Proteger as famílias em situação de vulnerabilidade social por meio da rede socioassistencial.")},
        {u8("0040"), u8("CIDADE MELHOR"),
         u8("Melhorar a infraestrutura urbana com pavimentação, drenagem e manutenção dos serviços urbanos.")},
        {u8("0050"), u8("DESENVOLVIMENTO RURAL SUSTENTÁVEL"),
         u8("Apoiar o pequeno produtor rural com assistência técnica e convivência com o semiárido.")},
        {u8("0060"), u8("CULTURA, ESPORTE E LAZER"),
         u8("Valorizar as manifestações culturais locais e promover a prática esportiva.")},
        {u8("0070"), u8("PREVIDÊNCIA DO SERVIDOR"),
         u8("Assegurar o pagamento dos benefícios previdenciários dos servidores efetivos.")},
        {u8("0099"), u8("OPERAÇÕES ESPECIAIS"), u8("Honrar os compromissos da dívida pública contratual do Município.")},
    };
    return v;
}

// Lists the actions: project/activity code, name, a type digit, program code, function and
// subfunction. The type agrees with the code's first digit: "1" on the "1..." rows and "2" on the
// "2..." rows. The single debt action "0001" carries type "4" and program "0099". The code "0001"
// also names a program, but acao() looks only at action codes.
const std::vector<AcaoCat> &acoes()
{
    // acao() matches on the first field alone and tries novidades() before this list, so codes
    // must stay unique across both. If a novelty carried, say, "2005", acao("2005") would return
    // it from then on, and the maintenance action below could no longer be reached by code.
    static const std::vector<AcaoCat> v = {
        {u8("1001"), u8("PAVIMENTAÇÃO E DRENAGEM DE VIAS URBANAS"), u8("1"), u8("0040"), u8("15"), u8("451")},
        {u8("1002"), u8("CONSTRUÇÃO E REFORMA DE ESCOLAS"), u8("1"), u8("0010"), u8("12"), u8("361")},
        {u8("1003"), u8("CONSTRUÇÃO DE UNIDADE BÁSICA DE SAÚDE"), u8("1"), u8("0020"), u8("10"), u8("301")},
        {u8("1004"), u8("AQUISIÇÃO DE EQUIPAMENTOS E MATERIAL PERMANENTE"), u8("1"), u8("0002"), u8("04"), u8("122")},
        {u8("2001"), u8("MANUTENÇÃO DAS ATIVIDADES DO PODER LEGISLATIVO"), u8("2"), u8("0001"), u8("01"), u8("031")},
        {u8("2002"), u8("MANUTENÇÃO DO GABINETE DO PREFEITO"), u8("2"), u8("0002"), u8("04"), u8("122")},
        {u8("2003"), u8("MANUTENÇÃO DA SECRETARIA DE ADMINISTRAÇÃO"), u8("2"), u8("0002"), u8("04"), u8("122")},
        {u8("2004"), u8("GESTÃO FAZENDÁRIA E ARRECADAÇÃO"), u8("2"), u8("0003"), u8("04"), u8("123")},
        {u8("2005"), u8("MANUTENÇÃO DO ENSINO FUNDAMENTAL"), u8("2"), u8("0010"), u8("12"), u8("361")},
        {u8("2006"), u8("MANUTENÇÃO DA EDUCAÇÃO INFANTIL"), u8("2"), u8("0010"), u8("12"), u8("365")},
        {u8("2007"), u8("REMUNERAÇÃO DOS PROFISSIONAIS DO MAGISTÉRIO - FUNDEB"), u8("2"), u8("0011"), u8("12"), u8("361")},
        {u8("2008"), u8("MANUTENÇÃO DAS AÇÕES DO FUNDEB - OUTRAS DESPESAS"), u8("2"), u8("0011"), u8("12"), u8("361")},
        {u8("2009"), u8("ALIMENTAÇÃO ESCOLAR"), u8("2"), u8("0010"), u8("12"), u8("306")},
        {u8("2010"), u8("TRANSPORTE ESCOLAR"), u8("2"), u8("0010"), u8("12"), u8("361")},
        {u8("2011"), u8("MANUTENÇÃO DA ATENÇÃO BÁSICA"), u8("2"), u8("0020"), u8("10"), u8("301")},
        {u8("2012"), u8("MANUTENÇÃO DA MÉDIA E ALTA COMPLEXIDADE"), u8("2"), u8("0020"), u8("10"), u8("302")},
        {u8("2013"), u8("ASSISTÊNCIA FARMACÊUTICA"), u8("2"), u8("0020"), u8("10"), u8("303")},
        {u8("2014"), u8("MANUTENÇÃO DA PROTEÇÃO SOCIAL BÁSICA"), u8("2"), u8("0030"), u8("08"), u8("244")},
        {u8("2015"), u8("MANUTENÇÃO DOS SERVIÇOS URBANOS"), u8("2"), u8("0040"), u8("15"), u8("452")},
        {u8("2016"), u8("APOIO AO PEQUENO PRODUTOR RURAL"), u8("2"), u8("0050"), u8("20"), u8("606")},
        {u8("2017"), u8("PROMOÇÃO DE EVENTOS CULTURAIS E ESPORTIVOS"), u8("2"), u8("0060"), u8("13"), u8("392")},
        {u8("2018"), u8("GESTÃO DO REGIME PRÓPRIO DE PREVIDÊNCIA"), u8("2"), u8("0070"), u8("09"), u8("122")},
        {u8("2019"), u8("PAGAMENTO DE APOSENTADORIAS E PENSÕES"), u8("2"), u8("0070"), u8("09"), u8("272")},
        {u8("0001"), u8("AMORTIZAÇÃO E ENCARGOS DA DÍVIDA CONTRATUAL"), u8("4"), u8("0099"), u8("28"), u8("843")},
    };
    return v;
}

// Lists the funding sources: group, two-digit code, name and a two-digit court code. The last row,
// in group "2", repeats the code "00" and court code "13" of the first row. In this list fonte()
// accepts only group "1", so with the rows shown fonte("00") returns RECURSOS ORDINÁRIOS of group
// 1 and never the group "2" row.
const std::vector<FonteCat> &fontes()
{
    // linhasDespesa() and the split strings of linhasReceita() use the same eleven source codes
    // (00, 01, 02, 03, 14, 18, 19, 21, 22, 29, 30), each present here in group "1". Removing or
    // renumbering one of these rows makes fonte() throw for that code.
    static const std::vector<FonteCat> v = {
        {u8("1"), u8("00"), u8("RECURSOS ORDINÁRIOS"), u8("13")},
        {u8("1"), u8("01"), u8("IMPOSTOS E TRANSFERÊNCIAS - EDUCAÇÃO"), u8("17")},
        {u8("1"), u8("02"), u8("IMPOSTOS E TRANSFERÊNCIAS - SAÚDE"), u8("18")},
        {u8("1"), u8("03"), u8("REGIME PRÓPRIO DE PREVIDÊNCIA"), u8("12")},
        {u8("1"), u8("14"), u8("TRANSFERÊNCIAS DO SUS"), u8("09")},
        {u8("1"), u8("18"), u8("FUNDEB - REMUNERAÇÃO DO MAGISTÉRIO"), u8("05")},
        {u8("1"), u8("19"), u8("FUNDEB - OUTRAS DESPESAS"), u8("06")},
        {u8("1"), u8("21"), u8("SALÁRIO-EDUCAÇÃO"), u8("21")},
        {u8("1"), u8("22"), u8("ALIMENTAÇÃO ESCOLAR - PNAE"), u8("23")},
        {u8("1"), u8("29"), u8("TRANSFERÊNCIAS DO FNAS"), u8("16")},
        {u8("1"), u8("30"), u8("CONVÊNIOS COM O ESTADO"), u8("28")},
        {u8("2"), u8("00"), u8("ORDINÁRIOS - EXERCÍCIOS ANTERIORES"), u8("13")},
    };
    return v;
}

// Holds eleven novelty rows, one for each month from 2 to 12. Each row bundles a new unit,
// program, action and funding source with an expenditure nature. None of their keys occurs in the
// fixed tables: units such as 05003 and 09002, programs such as 0012, actions 2020–2024 and
// 1005–1010, and source codes 31–41 are all absent there. That is what lets acao(), unidade() and
// fonte() try this list first without hiding a fixed row.
const std::vector<NovidadeCat> &novidades()
{
    // Funding-source names fit VINCODIGONOME (40); their court codes are ones the fixed shape
    // does not use, so each new link is its own.
    auto n = [](int mes, const char *codlo, const char *orgao, const char *unidadeNome, const char *programa,
                const char *programaNome, const char *objetivo, const char *projativ, const char *tipo,
                const char *acaoNome, const char *funcao, const char *subfuncao, const char *fonteCodigo,
                const char *fonteNome, const char *tce, const char *natureza) {
        // The lambda fixes what a row cannot choose. The unit's third field is always "02" and its
        // entity always 1, the source's group is always "1", and the unit's fifth field is cut
        // from the code with mid(2), so "05003" yields "003". The organ argument is taken as
        // given, not derived; in every row it equals the code's first two digits, as in
        // unidades(). A new row must keep the two in step by hand.
        return NovidadeCat{mes,
                           {u8(codlo), u8(unidadeNome), u8("02"), u8(orgao), QString::fromUtf8(codlo).mid(2), 1},
                           {u8(programa), u8(programaNome), u8(objetivo)},
                           {u8(projativ), u8(acaoNome), u8(tipo), u8(programa), u8(funcao), u8(subfuncao)},
                           {u8("1"), u8(fonteCodigo), u8(fonteNome), u8(tce)},
                           u8(natureza)};
    };
    static const std::vector<NovidadeCat> v = {
        n(2, "05003", "05", "COORDENADORIA DE TRANSPORTE ESCOLAR", "0012", "TRANSPORTE ESCOLAR SEGURO",
          "Garantir o transporte seguro dos alunos da zona rural com os recursos do PNATE.", "2020", "2",
          "APOIO AO TRANSPORTE ESCOLAR - PNATE", "12", "361", "31",
          "PNATE - TRANSPORTE ESCOLAR", "24", "3.3.90.39"),
        n(3, "05004", "05", "COORDENADORIA DO PROGRAMA DINHEIRO DIRETO NA ESCOLA", "0013", "ESCOLA AUTÔNOMA",
          "Repassar às unidades executoras das escolas os recursos do PDDE para pequenas despesas.", "2021", "2",
          "GESTÃO DOS RECURSOS DO PDDE NAS ESCOLAS MUNICIPAIS", "12", "361", "32",
          "PDDE - DINHEIRO DIRETO NA ESCOLA", "22", "3.3.90.30"),
        n(4, "06002", "06", "FUNDO MUNICIPAL DE SAÚDE - CONVÊNIOS", "0021", "SAÚDE MAIS PERTO",
          "Ampliar a rede física de atendimento de saúde com recursos de convênios.", "1005", "1",
          "AMPLIAÇÃO DA UNIDADE MISTA DE SAÚDE", "10", "302", "33", "CONVÊNIOS - SAÚDE", "27", "4.4.90.51"),
        n(5, "05005", "05", "COORDENADORIA DE PROGRAMAS DO FNDE", "0014", "BRINCAR E APRENDER",
          "Apoiar a manutenção das creches com os recursos suplementares do FNDE.", "2022", "2",
          "APOIO À EDUCAÇÃO INFANTIL - BRASIL CARINHOSO", "12", "365", "34", "OUTRAS TRANSFERÊNCIAS DO FNDE", "25",
          "3.3.90.30"),
        n(6, "08002", "08", "COORDENADORIA DE MOBILIDADE URBANA", "0041", "MOBILIDADE URBANA",
          "Recuperar e sinalizar as vias com os recursos da CIDE.", "1006", "1",
          "SINALIZAÇÃO E RECUPERAÇÃO DE VIAS URBANAS", "15", "451", "35",
          "TRANSFERÊNCIAS DA CIDE", "19", "4.4.90.51"),
        n(7, "03002", "03", "COORDENADORIA DE PATRIMÔNIO", "0004", "GESTÃO DO PATRIMÔNIO PÚBLICO",
          "Regularizar e alienar os bens inservíveis do Município.", "2023", "2",
          "ALIENAÇÃO E REGULARIZAÇÃO DE BENS MÓVEIS E IMÓVEIS", "04", "122", "36", "ALIENAÇÃO DE BENS", "20",
          "3.3.90.39"),
        n(8, "05006", "05", "COORDENADORIA DE INFRAESTRUTURA ESCOLAR", "0015", "ESCOLA NOVA",
          "Construir espaços esportivos nas escolas com recursos de convênio.", "1007", "1",
          "CONSTRUÇÃO DE QUADRA POLIESPORTIVA ESCOLAR", "12", "361", "37", "CONVÊNIOS - EDUCAÇÃO", "26",
          "4.4.90.51"),
        n(9, "06003", "06", "COORDENADORIA DE ATENÇÃO ESPECIALIZADA", "0022", "SAÚDE ESPECIALIZADA",
          "Equipar o centro de especialidades com recursos de operação de crédito.", "1008", "1",
          "EQUIPAGEM DO CENTRO DE ESPECIALIDADES MÉDICAS", "10", "302", "38", "OPERAÇÕES DE CRÉDITO - SAÚDE", "31",
          "4.4.90.52"),
        n(10, "05007", "05", "COORDENADORIA DE EDUCAÇÃO EM TEMPO INTEGRAL", "0016", "EDUCAÇÃO EM TEMPO INTEGRAL",
          "Ampliar as escolas para o ensino em tempo integral com recursos de operação de crédito.", "1009", "1",
          "AMPLIAÇÃO DE ESCOLAS PARA O TEMPO INTEGRAL", "12", "361", "39", "OPERAÇÕES DE CRÉDITO - EDUCAÇÃO", "30",
          "4.4.90.51"),
        n(11, "08003", "08", "COORDENADORIA DE HABITAÇÃO", "0042", "MORADIA DIGNA",
          "Melhorar as condições de moradia das famílias de baixa renda.", "1010", "1", "MELHORIAS HABITACIONAIS",
          "16", "482", "40", "OUTRAS OPERAÇÕES DE CRÉDITO", "32", "4.4.90.51"),
        n(12, "09002", "09", "COORDENADORIA DE MEIO AMBIENTE", "0051", "SEMIÁRIDO SUSTENTÁVEL",
          "Recuperar nascentes e áreas degradadas do semiárido.", "2024", "2",
          "RECUPERAÇÃO DE NASCENTES E ÁREAS DEGRADADAS", "18", "541", "41", "OUTRAS FONTES", "99", "3.3.90.39"),
    };
    return v;
}

// Lists the expenditure lines: entity, unit, action, expenditure nature, source, a Padrao, an
// amount, a count, a category tag, a comma list of two-digit codes and the commitment text. Four
// rows carry extra trailing fields. Each entity matches its unit's owner in unidades() (2 for
// 01001, 3 for 20001, 1 otherwise). Every unit, action and source named is a fixed-table code,
// never a novelty's.
const std::vector<LinhaDespesaCat> &linhasDespesa()
{
    using P = Padrao;
    // On every Folha, FolhaTemp, Patronal and Beneficio row, the count is 0 and the tag is empty.
    // Every other row has a positive count and a tag, from 1 on the Contrato, Divida and Juros
    // rows up to 180 on the source-14 medicine purchase. Only the school works row sets the
    // trailing bool to true, and it is also the only row on source 30. The debt rows pass false
    // and an integer: 1 on both the principal and the interest of the infrastructure financing,
    // and 2 on the energy instalment plan.
    static const std::vector<LinhaDespesaCat> v = {
        // Council
        {2, u8("01001"), u8("2001"), u8("3.1.90.11"), u8("00"), P::Folha, 1500000, 0, {}, u8("01,43"),
         u8("FOLHA DE PAGAMENTO DOS VEREADORES E SERVIDORES DA CÂMARA MUNICIPAL")},
        {2, u8("01001"), u8("2001"), u8("3.1.91.13"), u8("00"), P::Patronal, 150000, 0, {}, u8("02"),
         u8("CONTRIBUIÇÃO PATRONAL AO REGIME PRÓPRIO DE PREVIDÊNCIA DOS SERVIDORES DA CÂMARA")},
        {2, u8("01001"), u8("2001"), u8("3.3.90.30"), u8("00"), P::Compra, 150000, 30, u8("EXPEDIENTE"), u8("16,22,01"),
         u8("AQUISIÇÃO DE MATERIAL DE CONSUMO PARA A CÂMARA MUNICIPAL")},
        {2, u8("01001"), u8("2001"), u8("3.3.90.39"), u8("00"), P::Servico, 300000, 30, u8("SERVICOS"), u8("05,17,63"),
         u8("CONTRATAÇÃO DE SERVIÇOS PARA A MANUTENÇÃO DAS ATIVIDADES DA CÂMARA MUNICIPAL")},
        {2, u8("01001"), u8("2001"), u8("3.3.90.14"), u8("00"), P::Diaria, 100000, 40, u8("SERVIDOR"), u8("14"),
         u8("DIÁRIAS PARA VIAGEM A SERVIÇO DO PODER LEGISLATIVO")},
        {2, u8("01001"), u8("2001"), u8("4.4.90.52"), u8("00"), P::Equipamento, 50000, 4, u8("INFORMATICA"), u8("35,42"),
         u8("AQUISIÇÃO DE EQUIPAMENTOS E MOBILIÁRIO PARA A CÂMARA MUNICIPAL")},
        // City hall: cabinet
        {1, u8("02001"), u8("2002"), u8("3.1.90.11"), u8("00"), P::Folha, 900000, 0, {}, u8("01,43"),
         u8("FOLHA DE PAGAMENTO DO GABINETE DO PREFEITO")},
        {1, u8("02001"), u8("2002"), u8("3.1.91.13"), u8("00"), P::Patronal, 126000, 0, {}, u8("02"),
         u8("CONTRIBUIÇÃO PATRONAL AO REGIME PRÓPRIO DE PREVIDÊNCIA - GABINETE")},
        {1, u8("02001"), u8("2002"), u8("3.3.90.30"), u8("00"), P::Compra, 120000, 40, u8("EXPEDIENTE"), u8("16,22,01"),
         u8("AQUISIÇÃO DE MATERIAL DE CONSUMO PARA O GABINETE DO PREFEITO")},
        {1, u8("02001"), u8("2002"), u8("3.3.90.39"), u8("00"), P::Servico, 150000, 25, u8("SERVICOS"), u8("05,63"),
         u8("CONTRATAÇÃO DE SERVIÇOS PARA O GABINETE DO PREFEITO")},
        {1, u8("02001"), u8("2002"), u8("3.3.90.14"), u8("00"), P::Diaria, 60000, 50, u8("SERVIDOR"), u8("14"),
         u8("DIÁRIAS PARA VIAGEM A SERVIÇO DO GABINETE DO PREFEITO")},
        // Administration
        {1, u8("03001"), u8("2003"), u8("3.1.90.11"), u8("00"), P::Folha, 2400000, 0, {}, u8("01,04"),
         u8("FOLHA DE PAGAMENTO DA SECRETARIA DE ADMINISTRAÇÃO")},
        {1, u8("03001"), u8("2003"), u8("3.1.90.04"), u8("00"), P::FolhaTemp, 400000, 0, {}, u8("01"),
         u8("FOLHA DE PAGAMENTO DOS CONTRATADOS POR TEMPO DETERMINADO - ADMINISTRAÇÃO")},
        {1, u8("03001"), u8("2003"), u8("3.1.91.13"), u8("00"), P::Patronal, 336000, 0, {}, u8("02"),
         u8("CONTRIBUIÇÃO PATRONAL AO REGIME PRÓPRIO DE PREVIDÊNCIA - ADMINISTRAÇÃO")},
        {1, u8("03001"), u8("2003"), u8("3.3.90.30"), u8("00"), P::Compra, 400000, 120, u8("EXPEDIENTE"),
         u8("01,16,17,22"), u8("AQUISIÇÃO DE MATERIAL DE CONSUMO PARA A SECRETARIA DE ADMINISTRAÇÃO")},
        {1, u8("03001"), u8("2003"), u8("3.3.90.39"), u8("00"), P::Contrato, 900000, 1, u8("ENERGIA"), u8("43"),
         u8("FORNECIMENTO DE ENERGIA ELÉTRICA AOS PRÉDIOS PÚBLICOS MUNICIPAIS DURANTE O EXERCÍCIO")},
        {1, u8("03001"), u8("2003"), u8("3.3.90.39"), u8("00"), P::Contrato, 200000, 1, u8("AGUA"), u8("44"),
         u8("FORNECIMENTO DE ÁGUA E COLETA DE ESGOTO AOS PRÉDIOS PÚBLICOS MUNICIPAIS DURANTE O EXERCÍCIO")},
        {1, u8("03001"), u8("2003"), u8("3.3.90.39"), u8("00"), P::Contrato, 150000, 1, u8("TELEFONIA"), u8("58"),
         u8("SERVIÇOS DE TELEFONIA FIXA E INTERNET PARA AS SECRETARIAS MUNICIPAIS DURANTE O EXERCÍCIO")},
        {1, u8("03001"), u8("2003"), u8("3.3.90.39"), u8("00"), P::Contrato, 800000, 1, u8("LOCACAO"), u8("14"),
         u8("LOCAÇÃO DE VEÍCULOS COM MOTORISTA PARA ATENDER ÀS SECRETARIAS MUNICIPAIS DURANTE O EXERCÍCIO")},
        {1, u8("03001"), u8("2003"), u8("3.3.90.39"), u8("00"), P::Servico, 600000, 90, u8("SERVICOS"),
         u8("05,16,17,63"), u8("CONTRATAÇÃO DE SERVIÇOS PARA A SECRETARIA DE ADMINISTRAÇÃO")},
        {1, u8("03001"), u8("2003"), u8("3.3.90.36"), u8("00"), P::ServicoPF, 300000, 60, u8("PF"), u8("06,15,35"),
         u8("SERVIÇOS PRESTADOS POR PESSOA FÍSICA À SECRETARIA DE ADMINISTRAÇÃO")},
        {1, u8("03001"), u8("2003"), u8("3.3.90.14"), u8("00"), P::Diaria, 40000, 40, u8("SERVIDOR"), u8("14"),
         u8("DIÁRIAS PARA VIAGEM A SERVIÇO DA SECRETARIA DE ADMINISTRAÇÃO")},
        {1, u8("03001"), u8("2003"), u8("3.3.90.92"), u8("00"), P::Compra, 100000, 10, u8("SERVICOS"), u8("01"),
         u8("PAGAMENTO DE DESPESAS DE EXERCÍCIOS ANTERIORES RECONHECIDAS PELA ADMINISTRAÇÃO")},
        {1, u8("03001"), u8("2003"), u8("3.3.90.93"), u8("00"), P::ServicoPF, 50000, 10, u8("PF"), u8("01,02"),
         u8("INDENIZAÇÕES E RESTITUIÇÕES A PESSOAS FÍSICAS")},
        {1, u8("03001"), u8("1004"), u8("4.4.90.52"), u8("00"), P::Equipamento, 400000, 25, u8("INFORMATICA"),
         u8("33,35,36,42"), u8("AQUISIÇÃO DE EQUIPAMENTOS E MATERIAL PERMANENTE PARA AS SECRETARIAS MUNICIPAIS")},
        // Finance
        {1, u8("04001"), u8("2004"), u8("3.1.90.11"), u8("00"), P::Folha, 1000000, 0, {}, u8("01"),
         u8("FOLHA DE PAGAMENTO DA SECRETARIA DE FINANÇAS")},
        {1, u8("04001"), u8("2004"), u8("3.1.91.13"), u8("00"), P::Patronal, 140000, 0, {}, u8("02"),
         u8("CONTRIBUIÇÃO PATRONAL AO REGIME PRÓPRIO DE PREVIDÊNCIA - FINANÇAS")},
        {1, u8("04001"), u8("2004"), u8("3.3.90.30"), u8("00"), P::Compra, 80000, 30, u8("EXPEDIENTE"), u8("16,17"),
         u8("AQUISIÇÃO DE MATERIAL DE CONSUMO PARA A SECRETARIA DE FINANÇAS")},
        {1, u8("04001"), u8("2004"), u8("3.3.90.40"), u8("00"), P::Contrato, 240000, 1, u8("SISTEMAS"), u8("06"),
         u8("LOCAÇÃO DE SISTEMAS INFORMATIZADOS DE GESTÃO CONTÁBIL, TRIBUTÁRIA E DE PESSOAL DURANTE O EXERCÍCIO")},
        {1, u8("04001"), u8("2004"), u8("3.3.90.39"), u8("00"), P::Servico, 300000, 20, u8("CONSULTORIA"), u8("05"),
         u8("SERVIÇOS TÉCNICOS DE ASSESSORIA CONTÁBIL E TRIBUTÁRIA À SECRETARIA DE FINANÇAS")},
        // Education
        {1, u8("05001"), u8("2005"), u8("3.1.90.11"), u8("01"), P::Folha, 1200000, 0, {}, u8("01,31"),
         u8("FOLHA DE PAGAMENTO DOS SERVIDORES DA SECRETARIA DE EDUCAÇÃO")},
        {1, u8("05001"), u8("2005"), u8("3.1.91.13"), u8("01"), P::Patronal, 168000, 0, {}, u8("02"),
         u8("CONTRIBUIÇÃO PATRONAL AO REGIME PRÓPRIO DE PREVIDÊNCIA - EDUCAÇÃO")},
        {1, u8("05001"), u8("2005"), u8("3.3.90.30"), u8("01"), P::Compra, 250000, 60, u8("EXPEDIENTE"), u8("16,22,24"),
         u8("AQUISIÇÃO DE MATERIAL DE CONSUMO PARA AS ESCOLAS DA REDE MUNICIPAL")},
        {1, u8("05001"), u8("2010"), u8("3.3.90.39"), u8("01"), P::Contrato, 400000, 1, u8("TRANSPORTE"), u8("69"),
         u8("SERVIÇOS DE TRANSPORTE ESCOLAR DOS ALUNOS DA ZONA RURAL DURANTE O ANO LETIVO")},
        {1, u8("05001"), u8("2006"), u8("3.3.90.30"), u8("21"), P::Compra, 200000, 30, u8("EXPEDIENTE"), u8("16,22"),
         u8("AQUISIÇÃO DE MATERIAL DIDÁTICO E DE CONSUMO PARA A EDUCAÇÃO INFANTIL")},
        {1, u8("05001"), u8("2006"), u8("3.3.90.39"), u8("21"), P::Servico, 300000, 15, u8("SERVICOS"), u8("16,17"),
         u8("SERVIÇOS DE MANUTENÇÃO DAS CRECHES E ESCOLAS DE EDUCAÇÃO INFANTIL")},
        {1, u8("05001"), u8("2009"), u8("3.3.90.30"), u8("22"), P::Compra, 480000, 60, u8("ALIMENTOS"), u8("07"),
         u8("AQUISIÇÃO DE GÊNEROS ALIMENTÍCIOS PARA A MERENDA ESCOLAR")},
        {1, u8("05001"), u8("1002"), u8("4.4.90.51"), u8("30"), P::Obra, 1900000, 3, u8("ENGENHARIA"), u8("91"),
         u8("OBRAS DE CONSTRUÇÃO E REFORMA DE ESCOLAS MUNICIPAIS COM RECURSOS DE CONVÊNIO ESTADUAL"), true},
        // FUNDEB
        {1, u8("05002"), u8("2007"), u8("3.1.90.11"), u8("18"), P::Folha, 8300000, 0, {}, u8("01,31"),
         u8("FOLHA DE PAGAMENTO DOS PROFISSIONAIS DO MAGISTÉRIO - FUNDEB")},
        {1, u8("05002"), u8("2007"), u8("3.1.91.13"), u8("18"), P::Patronal, 1160000, 0, {}, u8("02"),
         u8("CONTRIBUIÇÃO PATRONAL AO REGIME PRÓPRIO DE PREVIDÊNCIA - MAGISTÉRIO")},
        {1, u8("05002"), u8("2008"), u8("3.1.90.11"), u8("19"), P::Folha, 1600000, 0, {}, u8("01"),
         u8("FOLHA DE PAGAMENTO DOS PROFISSIONAIS DE APOIO DA EDUCAÇÃO - FUNDEB")},
        {1, u8("05002"), u8("2008"), u8("3.1.91.13"), u8("19"), P::Patronal, 220000, 0, {}, u8("02"),
         u8("CONTRIBUIÇÃO PATRONAL AO REGIME PRÓPRIO DE PREVIDÊNCIA - APOIO DA EDUCAÇÃO")},
        {1, u8("05002"), u8("2008"), u8("3.3.90.30"), u8("19"), P::Compra, 600000, 80, u8("EXPEDIENTE"),
         u8("01,16,22,24"), u8("AQUISIÇÃO DE MATERIAL DE CONSUMO PARA AS ESCOLAS COM RECURSOS DO FUNDEB")},
        {1, u8("05002"), u8("2010"), u8("3.3.90.39"), u8("19"), P::Contrato, 1000000, 1, u8("TRANSPORTE"), u8("69"),
         u8("SERVIÇOS DE TRANSPORTE ESCOLAR COM RECURSOS DO FUNDEB DURANTE O ANO LETIVO")},
        {1, u8("05002"), u8("2008"), u8("4.4.90.52"), u8("19"), P::Equipamento, 300000, 15, u8("INFORMATICA"),
         u8("35,42"), u8("AQUISIÇÃO DE EQUIPAMENTOS E MOBILIÁRIO ESCOLAR COM RECURSOS DO FUNDEB")},
        // Health
        {1, u8("06001"), u8("2011"), u8("3.1.90.11"), u8("02"), P::Folha, 3000000, 0, {}, u8("01,04"),
         u8("FOLHA DE PAGAMENTO DOS SERVIDORES DA SAÚDE - RECURSOS PRÓPRIOS")},
        {1, u8("06001"), u8("2011"), u8("3.1.91.13"), u8("02"), P::Patronal, 420000, 0, {}, u8("02"),
         u8("CONTRIBUIÇÃO PATRONAL AO REGIME PRÓPRIO DE PREVIDÊNCIA - SAÚDE")},
        {1, u8("06001"), u8("2011"), u8("3.1.90.11"), u8("14"), P::Folha, 3800000, 0, {}, u8("01,04"),
         u8("FOLHA DE PAGAMENTO DAS EQUIPES DE SAÚDE DA FAMÍLIA - RECURSOS DO SUS")},
        {1, u8("06001"), u8("2011"), u8("3.1.91.13"), u8("14"), P::Patronal, 520000, 0, {}, u8("02"),
         u8("CONTRIBUIÇÃO PATRONAL AO REGIME PRÓPRIO DE PREVIDÊNCIA - EQUIPES DE SAÚDE")},
        {1, u8("06001"), u8("2013"), u8("3.3.90.30"), u8("02"), P::Compra, 900000, 150, u8("FARMACIA"), u8("09,10,36"),
         u8("AQUISIÇÃO DE MEDICAMENTOS E MATERIAL HOSPITALAR PARA A REDE MUNICIPAL DE SAÚDE")},
        {1, u8("06001"), u8("2013"), u8("3.3.90.30"), u8("14"), P::Compra, 1200000, 180, u8("FARMACIA"), u8("09,36"),
         u8("AQUISIÇÃO DE MEDICAMENTOS DA ASSISTÊNCIA FARMACÊUTICA BÁSICA")},
        {1, u8("06001"), u8("2012"), u8("3.3.90.39"), u8("02"), P::Servico, 1000000, 80, u8("SAUDE"), u8("05,17"),
         u8("SERVIÇOS DE EXAMES LABORATORIAIS E DE IMAGEM PARA OS USUÁRIOS DO SUS")},
        {1, u8("06001"), u8("2012"), u8("3.3.90.39"), u8("14"), P::Servico, 1600000, 100, u8("SAUDE"), u8("05,17"),
         u8("SERVIÇOS DE CONSULTAS ESPECIALIZADAS E PROCEDIMENTOS DE MÉDIA COMPLEXIDADE")},
        {1, u8("06001"), u8("2012"), u8("3.3.90.36"), u8("02"), P::ServicoPF, 200000, 40, u8("PF"), u8("06"),
         u8("PLANTÕES MÉDICOS PRESTADOS POR PROFISSIONAIS AUTÔNOMOS NA UNIDADE MISTA")},
        {1, u8("06001"), u8("2011"), u8("3.3.90.14"), u8("02"), P::Diaria, 50000, 40, u8("SERVIDOR"), u8("14"),
         u8("DIÁRIAS PARA VIAGEM A SERVIÇO DA SECRETARIA DE SAÚDE")},
        {1, u8("06001"), u8("2011"), u8("4.4.90.52"), u8("14"), P::Equipamento, 400000, 20, u8("HOSPITALAR"),
         u8("33,36"), u8("AQUISIÇÃO DE EQUIPAMENTOS MÉDICO-HOSPITALARES PARA AS UNIDADES DE SAÚDE")},
        {1, u8("06001"), u8("1003"), u8("4.4.90.51"), u8("14"), P::Obra, 600000, 2, u8("ENGENHARIA"), u8("91"),
         u8("CONSTRUÇÃO DE UNIDADE BÁSICA DE SAÚDE NO DISTRITO RURAL")},
        // Social assistance
        {1, u8("07001"), u8("2014"), u8("3.1.90.11"), u8("29"), P::Folha, 500000, 0, {}, u8("01"),
         u8("FOLHA DE PAGAMENTO DAS EQUIPES DO CENTRO DE REFERÊNCIA DE ASSISTÊNCIA SOCIAL")},
        {1, u8("07001"), u8("2014"), u8("3.3.90.30"), u8("29"), P::Compra, 200000, 40, u8("ALIMENTOS"), u8("07,22"),
         u8("AQUISIÇÃO DE MATERIAL PARA OS GRUPOS DE CONVIVÊNCIA DO CRAS")},
        {1, u8("07001"), u8("2014"), u8("3.3.90.39"), u8("29"), P::Servico, 350000, 30, u8("SERVICOS"), u8("05,23"),
         u8("SERVIÇOS DE APOIO ÀS AÇÕES DA PROTEÇÃO SOCIAL BÁSICA")},
        {1, u8("07001"), u8("2014"), u8("3.3.50.43"), u8("00"), P::Subvencao, 300000, 6, u8("ASSOCIACAO"), u8("01"),
         u8("SUBVENÇÃO SOCIAL A ENTIDADE SEM FINS LUCRATIVOS CONFORME TERMO DE COLABORAÇÃO")},
        // Works
        {1, u8("08001"), u8("2015"), u8("3.1.90.11"), u8("00"), P::Folha, 1800000, 0, {}, u8("01,04"),
         u8("FOLHA DE PAGAMENTO DA SECRETARIA DE OBRAS E INFRAESTRUTURA")},
        {1, u8("08001"), u8("2015"), u8("3.1.90.04"), u8("00"), P::FolhaTemp, 600000, 0, {}, u8("01"),
         u8("FOLHA DE PAGAMENTO DOS CONTRATADOS POR TEMPO DETERMINADO - OBRAS")},
        {1, u8("08001"), u8("2015"), u8("3.1.91.13"), u8("00"), P::Patronal, 252000, 0, {}, u8("02"),
         u8("CONTRIBUIÇÃO PATRONAL AO REGIME PRÓPRIO DE PREVIDÊNCIA - OBRAS")},
        {1, u8("08001"), u8("2015"), u8("3.3.90.30"), u8("00"), P::Compra, 700000, 90, u8("CONSTRUCAO"), u8("01,24,26"),
         u8("AQUISIÇÃO DE MATERIAL DE CONSTRUÇÃO, ELÉTRICO E COMBUSTÍVEL PARA OS SERVIÇOS URBANOS")},
        {1, u8("08001"), u8("2015"), u8("3.3.90.39"), u8("00"), P::Servico, 500000, 40, u8("SERVICOS"), u8("16,17"),
         u8("SERVIÇOS DE MANUTENÇÃO DE VIAS, PRÉDIOS E ILUMINAÇÃO PÚBLICA")},
        {1, u8("08001"), u8("1001"), u8("4.4.90.51"), u8("00"), P::Obra, 2000000, 6, u8("ENGENHARIA"), u8("91,92"),
         u8("OBRAS DE PAVIMENTAÇÃO EM PARALELEPÍPEDO E DRENAGEM DE VIAS URBANAS")},
        // Agriculture
        {1, u8("09001"), u8("2016"), u8("3.1.90.11"), u8("00"), P::Folha, 700000, 0, {}, u8("01"),
         u8("FOLHA DE PAGAMENTO DA SECRETARIA DE AGRICULTURA E MEIO AMBIENTE")},
        {1, u8("09001"), u8("2016"), u8("3.1.91.13"), u8("00"), P::Patronal, 98000, 0, {}, u8("02"),
         u8("CONTRIBUIÇÃO PATRONAL AO REGIME PRÓPRIO DE PREVIDÊNCIA - AGRICULTURA")},
        {1, u8("09001"), u8("2016"), u8("3.3.90.30"), u8("00"), P::Compra, 150000, 30, u8("CONSTRUCAO"), u8("01,24"),
         u8("AQUISIÇÃO DE COMBUSTÍVEL E MATERIAL PARA O APOIO AO PRODUTOR RURAL")},
        {1, u8("09001"), u8("2016"), u8("3.3.90.39"), u8("00"), P::Servico, 200000, 20, u8("LOCACAO"), u8("14,17"),
         u8("LOCAÇÃO DE HORAS DE TRATOR E MÁQUINAS PARA O PREPARO DO SOLO DOS PEQUENOS PRODUTORES")},
        // Culture
        {1, u8("10001"), u8("2017"), u8("3.1.90.11"), u8("00"), P::Folha, 500000, 0, {}, u8("01"),
         u8("FOLHA DE PAGAMENTO DA SECRETARIA DE CULTURA, ESPORTES E TURISMO")},
        {1, u8("10001"), u8("2017"), u8("3.1.91.13"), u8("00"), P::Patronal, 70000, 0, {}, u8("02"),
         u8("CONTRIBUIÇÃO PATRONAL AO REGIME PRÓPRIO DE PREVIDÊNCIA - CULTURA")},
        {1, u8("10001"), u8("2017"), u8("3.3.90.39"), u8("00"), P::Servico, 300000, 20, u8("EVENTOS"), u8("23"),
         u8("SERVIÇOS DE ESTRUTURA, SONORIZAÇÃO E ILUMINAÇÃO PARA OS EVENTOS DO CALENDÁRIO CULTURAL")},
        {1, u8("10001"), u8("2017"), u8("3.3.90.36"), u8("00"), P::ServicoPF, 100000, 20, u8("PF"), u8("45"),
         u8("CACHÊS DE ARTISTAS LOCAIS PARA AS FESTIVIDADES DO CALENDÁRIO CULTURAL DO MUNICÍPIO")},
        // Debt
        {1, u8("28001"), u8("0001"), u8("4.6.90.71"), u8("00"), P::Divida, 720000, 1, u8("FINANCEIRA"), u8("01"),
         u8("AMORTIZAÇÃO DO PRINCIPAL DO CONTRATO DE FINANCIAMENTO PARA INFRAESTRUTURA URBANA"), false, 1},
        {1, u8("28001"), u8("0001"), u8("3.2.90.21"), u8("00"), P::Juros, 240000, 1, u8("FINANCEIRA"), u8("01"),
         u8("JUROS DO CONTRATO DE FINANCIAMENTO PARA INFRAESTRUTURA URBANA"), false, 1},
        {1, u8("28001"), u8("0001"), u8("4.6.90.71"), u8("00"), P::Divida, 360000, 1, u8("ENERGIA"), u8("01"),
         u8("AMORTIZAÇÃO DO PARCELAMENTO DE DÉBITOS DE ENERGIA ELÉTRICA DE EXERCÍCIOS ANTERIORES"), false, 2},
        // Pension fund
        {3, u8("20001"), u8("2019"), u8("3.1.90.01"), u8("03"), P::Beneficio, 4000000, 0, {}, u8("01"),
         u8("FOLHA DE PAGAMENTO DOS APOSENTADOS DO REGIME PRÓPRIO DE PREVIDÊNCIA")},
        {3, u8("20001"), u8("2019"), u8("3.1.90.03"), u8("03"), P::Beneficio, 1200000, 0, {}, u8("01"),
         u8("FOLHA DE PAGAMENTO DOS PENSIONISTAS DO REGIME PRÓPRIO DE PREVIDÊNCIA")},
        {3, u8("20001"), u8("2018"), u8("3.1.90.11"), u8("03"), P::FolhaTemp, 200000, 0, {}, u8("01"),
         u8("FOLHA DE PAGAMENTO DOS SERVIDORES DO FUNDO DE PREVIDÊNCIA")},
        {3, u8("20001"), u8("2018"), u8("3.3.90.39"), u8("03"), P::Servico, 150000, 12, u8("CONSULTORIA"), u8("05"),
         u8("SERVIÇOS DE CONSULTORIA ATUARIAL E DE INVESTIMENTOS DO REGIME PRÓPRIO")},
        {3, u8("20001"), u8("2018"), u8("3.3.90.30"), u8("03"), P::Compra, 30000, 10, u8("EXPEDIENTE"), u8("16"),
         u8("AQUISIÇÃO DE MATERIAL DE EXPEDIENTE PARA O FUNDO DE PREVIDÊNCIA")},
    };
    return v;
}

// Lists the revenue lines: entity, revenue nature, a split string, a Ritmo, an amount, a flag, a
// bank tag and a last field. Only the pension fund's three rows fill that last field, with "PR".
// The split string pairs two-digit source codes with numbers after a colon. In every row those
// numbers add to 100 (60+15+25, 70+30, or a single 100), and each code is a group "1" source of
// fontes().
const std::vector<LinhaReceitaCat> &linhasReceita()
{
    using R = Ritmo;
    // Only the first four rows set the flag. The IPTU, ISS and ITBI rows share the same
    // "00:60,02:15,01:25" split yet leave the flag false, so the split does not imply the flag.
    // Bank tags are "BB", "CEF", "CAIXA" and, on one pension fund row, "APLICACAO". Every nature
    // code named here has a row in naturezasReceita().
    static const std::vector<LinhaReceitaCat> v = {
        {1, u8("1721.01.02.00"), u8("00:60,02:15,01:25"), R::Decendial, 24000000, true, u8("BB"), {}},
        {1, u8("1722.01.01.00"), u8("00:60,02:15,01:25"), R::Semanal, 12000000, true, u8("BB"), {}},
        {1, u8("1722.01.02.00"), u8("00:60,02:15,01:25"), R::Mensal, 800000, true, u8("BB"), {}},
        {1, u8("1721.01.05.00"), u8("00:60,02:15,01:25"), R::Mensal, 50000, true, u8("BB"), {}},
        {1, u8("1112.02.00.00"), u8("00:60,02:15,01:25"), R::Sazonal, 600000, false, u8("CEF"), {}},
        {1, u8("1113.05.01.00"), u8("00:60,02:15,01:25"), R::Diario, 1300000, false, u8("CEF"), {}},
        {1, u8("1112.08.00.00"), u8("00:60,02:15,01:25"), R::Diario, 300000, false, u8("CEF"), {}},
        {1, u8("1112.04.31.00"), u8("00:100"), R::Derivada, 1300000, false, u8("BB"), {}},
        {1, u8("1121.25.00.00"), u8("00:100"), R::Diario, 200000, false, u8("CAIXA"), {}},
        {1, u8("1325.00.00.00"), u8("00:100"), R::Derivada, 150000, false, u8("BB"), {}},
        {1, u8("1724.01.00.00"), u8("18:70,19:30"), R::Semanal, 14000000, false, u8("BB"), {}},
        {1, u8("1721.33.11.00"), u8("14:100"), R::Mensal, 5000000, false, u8("BB"), {}},
        {1, u8("1721.33.20.00"), u8("14:100"), R::Mensal, 3000000, false, u8("BB"), {}},
        {1, u8("1721.34.00.00"), u8("29:100"), R::Mensal, 1200000, false, u8("BB"), {}},
        {1, u8("1721.35.00.00"), u8("21:100"), R::Mensal, 600000, false, u8("BB"), {}},
        {1, u8("1721.36.00.00"), u8("22:100"), R::Mensal, 500000, false, u8("BB"), {}},
        {1, u8("2471.01.00.00"), u8("30:100"), R::Unico, 2000000, false, u8("CEF"), {}},
        {3, u8("1210.29.01.00"), u8("03:100"), R::Derivada, 2900000, false, u8("BB"), u8("PR")},
        {3, u8("7210.29.01.00"), u8("03:100"), R::Derivada, 3600000, false, u8("BB"), u8("PR")},
        {3, u8("1325.01.00.00"), u8("03:100"), R::Derivada, 600000, false, u8("APLICACAO"), u8("PR")},
    };
    // The Ritmo values used are Decendial, Semanal, Mensal, Sazonal, Diario, Derivada and Unico.
    // Unico appears only on "2471.01.00.00", which is the single capital revenue and the single
    // revenue on source 30, the same source as the school works expenditure line.
    return v;
}

// Lists the revenue natures: dotted code and name, in ascending code order. Heading codes ending
// in zero groups, such as "1100.00.00.00", are mixed with the detailed codes the revenue lines
// use. Besides each nature of linhasReceita(), the list holds "9521.12.02.00", which
// comCasosDeReceita() uses for the IPTU restitution. Not every level above a code is present
// (there is no "9521.12.00.00"), so walking up a code can reach a missing parent.
const std::vector<NaturezaReceitaCat> &naturezasReceita()
{
    // The first digit splits the list: 1 for current revenue, 2 for capital, 7 for intra-budget
    // current revenue and 9 for deductions. Among the deductions, "9510.00.00.00" is the
    // fund-formation deduction, and "9520.00.00.00" and "9521.12.02.00" are the restitutions.
    static const std::vector<NaturezaReceitaCat> v = {
        {u8("1000.00.00.00"), u8("RECEITAS CORRENTES")},
        {u8("1100.00.00.00"), u8("IMPOSTOS, TAXAS E CONTRIBUIÇÕES DE MELHORIA")},
        {u8("1110.00.00.00"), u8("IMPOSTOS")},
        {u8("1112.00.00.00"), u8("IMPOSTOS SOBRE O PATRIMÔNIO E A RENDA")},
        {u8("1112.02.00.00"), u8("IMPOSTO SOBRE A PROPRIEDADE PREDIAL E TERRITORIAL URBANA - IPTU")},
        {u8("1112.04.00.00"), u8("IMPOSTO SOBRE A RENDA E PROVENTOS DE QUALQUER NATUREZA")},
        {u8("1112.04.31.00"), u8("IMPOSTO DE RENDA RETIDO NA FONTE SOBRE RENDIMENTOS DO TRABALHO")},
        {u8("1112.08.00.00"), u8("IMPOSTO SOBRE TRANSMISSÃO INTER VIVOS DE BENS IMÓVEIS - ITBI")},
        {u8("1113.00.00.00"), u8("IMPOSTOS SOBRE A PRODUÇÃO E A CIRCULAÇÃO")},
        {u8("1113.05.00.00"), u8("IMPOSTO SOBRE SERVIÇOS DE QUALQUER NATUREZA")},
        {u8("1113.05.01.00"), u8("IMPOSTO SOBRE SERVIÇOS DE QUALQUER NATUREZA - ISS")},
        {u8("1120.00.00.00"), u8("TAXAS")},
        {u8("1121.00.00.00"), u8("TAXAS PELO EXERCÍCIO DO PODER DE POLÍCIA")},
        {u8("1121.25.00.00"), u8("TAXA DE FISCALIZAÇÃO DE LOCALIZAÇÃO E FUNCIONAMENTO")},
        {u8("1200.00.00.00"), u8("RECEITA DE CONTRIBUIÇÕES")},
        {u8("1210.00.00.00"), u8("CONTRIBUIÇÕES SOCIAIS")},
        {u8("1210.29.00.00"), u8("CONTRIBUIÇÕES PARA O REGIME PRÓPRIO DE PREVIDÊNCIA")},
        {u8("1210.29.01.00"), u8("CONTRIBUIÇÃO DO SERVIDOR ATIVO CIVIL PARA O REGIME PRÓPRIO")},
        {u8("1300.00.00.00"), u8("RECEITA PATRIMONIAL")},
        {u8("1320.00.00.00"), u8("VALORES MOBILIÁRIOS")},
        {u8("1325.00.00.00"), u8("REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS")},
        {u8("1325.01.00.00"), u8("REMUNERAÇÃO DOS INVESTIMENTOS DO REGIME PRÓPRIO DE PREVIDÊNCIA")},
        {u8("1700.00.00.00"), u8("TRANSFERÊNCIAS CORRENTES")},
        {u8("1720.00.00.00"), u8("TRANSFERÊNCIAS INTERGOVERNAMENTAIS")},
        {u8("1721.00.00.00"), u8("TRANSFERÊNCIAS DA UNIÃO")},
        {u8("1721.01.00.00"), u8("PARTICIPAÇÃO NA RECEITA DA UNIÃO")},
        {u8("1721.01.02.00"), u8("COTA-PARTE DO FUNDO DE PARTICIPAÇÃO DOS MUNICÍPIOS - FPM")},
        {u8("1721.01.05.00"), u8("COTA-PARTE DO IMPOSTO SOBRE A PROPRIEDADE TERRITORIAL RURAL - ITR")},
        {u8("1721.33.00.00"), u8("TRANSFERÊNCIAS DE RECURSOS DO SISTEMA ÚNICO DE SAÚDE - SUS")},
        {u8("1721.33.11.00"), u8("TRANSFERÊNCIAS DO SUS - ATENÇÃO BÁSICA")},
        {u8("1721.33.20.00"), u8("TRANSFERÊNCIAS DO SUS - MÉDIA E ALTA COMPLEXIDADE")},
        {u8("1721.34.00.00"), u8("TRANSFERÊNCIAS DO FNAS - FNAS")},
        {u8("1721.35.00.00"), u8("TRANSFERÊNCIA DO SALÁRIO-EDUCAÇÃO")},
        {u8("1721.36.00.00"), u8("TRANSFERÊNCIAS DO PROGRAMA NACIONAL DE ALIMENTAÇÃO ESCOLAR - PNAE")},
        {u8("1722.00.00.00"), u8("TRANSFERÊNCIAS DOS ESTADOS")},
        {u8("1722.01.00.00"), u8("PARTICIPAÇÃO NA RECEITA DOS ESTADOS")},
        {u8("1722.01.01.00"), u8("COTA-PARTE DO ICMS")},
        {u8("1722.01.02.00"), u8("COTA-PARTE DO IPVA")},
        {u8("1724.00.00.00"), u8("TRANSFERÊNCIAS MULTIGOVERNAMENTAIS")},
        {u8("1724.01.00.00"), u8("TRANSFERÊNCIAS DE RECURSOS DO FUNDEB")},
        {u8("2000.00.00.00"), u8("RECEITAS DE CAPITAL")},
        {u8("2400.00.00.00"), u8("TRANSFERÊNCIAS DE CAPITAL")},
        {u8("2470.00.00.00"), u8("TRANSFERÊNCIAS DE CONVÊNIOS")},
        {u8("2471.00.00.00"), u8("TRANSFERÊNCIAS DE CONVÊNIOS DOS ESTADOS")},
        {u8("2471.01.00.00"), u8("CONVÊNIO COM O ESTADO PARA OBRAS DE INFRAESTRUTURA ESCOLAR")},
        {u8("7000.00.00.00"), u8("RECEITAS CORRENTES INTRA-ORÇAMENTÁRIAS")},
        {u8("7200.00.00.00"), u8("RECEITA DE CONTRIBUIÇÕES - INTRA-ORÇAMENTÁRIAS")},
        {u8("7210.00.00.00"), u8("CONTRIBUIÇÕES SOCIAIS - INTRA-ORÇAMENTÁRIAS")},
        {u8("7210.29.00.00"), u8("CONTRIBUIÇÕES PARA O REGIME PRÓPRIO - INTRA-ORÇAMENTÁRIAS")},
        {u8("7210.29.01.00"), u8("CONTRIBUIÇÃO PATRONAL DO SERVIDOR ATIVO CIVIL - INTRA-ORÇAMENTÁRIA")},
        {u8("9000.00.00.00"), u8("DEDUÇÕES DA RECEITA")},
        {u8("9500.00.00.00"), u8("DEDUÇÕES DA RECEITA CORRENTE")},
        {u8("9510.00.00.00"), u8("DEDUÇÃO DA RECEITA PARA A FORMAÇÃO DO FUNDEB")},
        {u8("9520.00.00.00"), u8("DEDUÇÕES DA RECEITA CORRENTE PARA RESTITUIÇÕES")},
        {u8("9521.12.02.00"), u8("RESTITUIÇÃO DO IMPOSTO SOBRE A PROPRIEDADE PREDIAL E TERRITORIAL URBANA")},
    };
    return v;
}

// Lists the chart accounts: nine-digit code, name, "D" or "C", an "F" or "P" marker set only on
// classes 1 and 2, and an integer that follows the code's prefix. The integer is 6 on the bank and
// investment accounts, 1 on the other class 1–2 accounts, and 0 on classes 3–4. On classes 5–6 it
// is 3 for 521/621, 2 for 522/622, 4 for 531/631 and 5 for 532/632.
const std::vector<ContaContabilCat> &contasContabeis()
{
    // Codes are in ascending order. The "D"/"C" field mostly follows the group, with two
    // reversals: "522190100" is "C" among the debit 522 accounts, and "621300000" is "D" among the
    // credit 621 accounts. "218810199" is the account that comCasosDeReceita() gives as the court
    // account of its guarantee-deposit records.
    static const std::vector<ContaContabilCat> v = {
        {u8("111110100"), u8("CAIXA"), u8("D"), u8("F"), 1},
        {u8("111110200"), u8("BANCOS CONTA MOVIMENTO"), u8("D"), u8("F"), 6},
        {u8("111110600"), u8("BANCOS CONTA VINCULADA"), u8("D"), u8("F"), 6},
        {u8("114110100"), u8("APLICAÇÕES FINANCEIRAS DO REGIME PRÓPRIO DE PREVIDÊNCIA"), u8("D"), u8("F"), 6},
        {u8("123110100"), u8("BENS MÓVEIS"), u8("D"), u8("P"), 1},
        {u8("123210100"), u8("BENS IMÓVEIS"), u8("D"), u8("P"), 1},
        {u8("211110100"), u8("PESSOAL A PAGAR"), u8("C"), u8("F"), 1},
        {u8("213110100"), u8("FORNECEDORES E CONTAS A PAGAR"), u8("C"), u8("F"), 1},
        {u8("218810102"), u8("CONSIGNAÇÕES - REGIME PRÓPRIO DE PREVIDÊNCIA"), u8("C"), u8("F"), 1},
        {u8("218810199"), u8("CONSIGNAÇÕES - EMPRÉSTIMOS E OUTRAS"), u8("C"), u8("F"), 1},
        {u8("222110100"), u8("EMPRÉSTIMOS A LONGO PRAZO - INTERNO"), u8("C"), u8("P"), 1},
        {u8("227210100"), u8("PARCELAMENTOS DE DÉBITOS A LONGO PRAZO"), u8("C"), u8("P"), 1},
        {u8("237110100"), u8("SUPERÁVITS OU DÉFICITS DE EXERCÍCIOS ANTERIORES"), u8("C"), u8("P"), 1},
        {u8("237210100"), u8("SUPERÁVITS OU DÉFICITS DO EXERCÍCIO"), u8("C"), u8("P"), 1},
        {u8("311110100"), u8("REMUNERAÇÃO A PESSOAL"), u8("D"), {}, 0},
        {u8("312110100"), u8("ENCARGOS PATRONAIS - REGIME PRÓPRIO DE PREVIDÊNCIA"), u8("D"), {}, 0},
        {u8("321110100"), u8("APOSENTADORIAS E PENSÕES DO REGIME PRÓPRIO"), u8("D"), {}, 0},
        {u8("331110000"), u8("CONSUMO DE MATERIAL"), u8("D"), {}, 0},
        {u8("332100000"), u8("DIÁRIAS"), u8("D"), {}, 0},
        {u8("332200000"), u8("SERVIÇOS DE TERCEIROS - PESSOA FÍSICA"), u8("D"), {}, 0},
        {u8("332300000"), u8("SERVIÇOS DE TERCEIROS - PESSOA JURÍDICA"), u8("D"), {}, 0},
        {u8("341110100"), u8("JUROS E ENCARGOS DE EMPRÉSTIMOS"), u8("D"), {}, 0},
        {u8("351110100"), u8("TRANSFERÊNCIAS FINANCEIRAS CONCEDIDAS"), u8("D"), {}, 0},
        {u8("352210100"), u8("DEDUÇÕES DE RECEITAS PARA A FORMAÇÃO DO FUNDEB"), u8("D"), {}, 0},
        {u8("352410100"), u8("TRANSFERÊNCIAS A INSTITUIÇÕES PRIVADAS SEM FINS LUCRATIVOS"), u8("D"), {}, 0},
        {u8("399910100"), u8("OUTRAS VARIAÇÕES PATRIMONIAIS DIMINUTIVAS"), u8("D"), {}, 0},
        {u8("411210100"), u8("IMPOSTOS SOBRE O PATRIMÔNIO E A RENDA"), u8("C"), {}, 0},
        {u8("411310100"), u8("IMPOSTOS SOBRE A PRODUÇÃO E A CIRCULAÇÃO"), u8("C"), {}, 0},
        {u8("412110100"), u8("TAXAS PELO EXERCÍCIO DO PODER DE POLÍCIA"), u8("C"), {}, 0},
        {u8("421110100"), u8("CONTRIBUIÇÕES SOCIAIS - REGIME PRÓPRIO DE PREVIDÊNCIA"), u8("C"), {}, 0},
        {u8("443110100"), u8("REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS E APLICAÇÕES FINANCEIRAS"), u8("C"), {}, 0},
        {u8("451110100"), u8("TRANSFERÊNCIAS FINANCEIRAS RECEBIDAS"), u8("C"), {}, 0},
        {u8("452110100"), u8("TRANSFERÊNCIAS DA UNIÃO"), u8("C"), {}, 0},
        {u8("452210100"), u8("TRANSFERÊNCIAS DOS ESTADOS"), u8("C"), {}, 0},
        {u8("452410100"), u8("TRANSFERÊNCIAS MULTIGOVERNAMENTAIS - FUNDEB"), u8("C"), {}, 0},
        {u8("521110100"), u8("PREVISÃO INICIAL DA RECEITA"), u8("D"), {}, 3},
        {u8("522110100"), u8("DOTAÇÃO INICIAL"), u8("D"), {}, 2},
        {u8("522120100"), u8("CRÉDITOS ADICIONAIS"), u8("D"), {}, 2},
        {u8("522190100"), u8("CANCELAMENTO DE DOTAÇÕES"), u8("C"), {}, 2},
        {u8("522920101"), u8("EMISSÃO DE EMPENHOS"), u8("D"), {}, 2},
        {u8("531100000"), u8("RESTOS A PAGAR NÃO PROCESSADOS INSCRITOS"), u8("D"), {}, 4},
        {u8("531700000"), u8("INSCRIÇÃO DE RESTOS A PAGAR NÃO PROCESSADOS NO EXERCÍCIO"), u8("D"), {}, 4},
        {u8("532100000"), u8("RESTOS A PAGAR PROCESSADOS INSCRITOS"), u8("D"), {}, 5},
        {u8("532700000"), u8("INSCRIÇÃO DE RESTOS A PAGAR PROCESSADOS NO EXERCÍCIO"), u8("D"), {}, 5},
        {u8("621100000"), u8("RECEITA A REALIZAR"), u8("C"), {}, 3},
        {u8("621200000"), u8("RECEITA REALIZADA"), u8("C"), {}, 3},
        {u8("621300000"), u8("DEDUÇÕES DA RECEITA REALIZADA"), u8("D"), {}, 3},
        {u8("622110100"), u8("CRÉDITO DISPONÍVEL"), u8("C"), {}, 2},
        {u8("622130100"), u8("CRÉDITO EMPENHADO A LIQUIDAR"), u8("C"), {}, 2},
        {u8("622130300"), u8("CRÉDITO EMPENHADO LIQUIDADO A PAGAR"), u8("C"), {}, 2},
        {u8("622130400"), u8("CRÉDITO EMPENHADO LIQUIDADO PAGO"), u8("C"), {}, 2},
        {u8("622920101"), u8("EMPENHOS A LIQUIDAR"), u8("C"), {}, 2},
        {u8("622920103"), u8("EMPENHOS LIQUIDADOS A PAGAR"), u8("C"), {}, 2},
        {u8("622920104"), u8("EMPENHOS LIQUIDADOS PAGOS"), u8("C"), {}, 2},
        {u8("631100000"), u8("RESTOS A PAGAR NÃO PROCESSADOS A LIQUIDAR"), u8("C"), {}, 4},
        {u8("631300000"), u8("RESTOS A PAGAR NÃO PROCESSADOS LIQUIDADOS A PAGAR"), u8("C"), {}, 4},
        {u8("631400000"), u8("RESTOS A PAGAR NÃO PROCESSADOS PAGOS"), u8("C"), {}, 4},
        {u8("631700000"), u8("RESTOS A PAGAR NÃO PROCESSADOS INSCRITOS NO EXERCÍCIO"), u8("C"), {}, 4},
        {u8("631900000"), u8("RESTOS A PAGAR NÃO PROCESSADOS CANCELADOS"), u8("C"), {}, 4},
        {u8("632100000"), u8("RESTOS A PAGAR PROCESSADOS A PAGAR"), u8("C"), {}, 5},
        {u8("632200000"), u8("RESTOS A PAGAR PROCESSADOS PAGOS"), u8("C"), {}, 5},
        {u8("632700000"), u8("RESTOS A PAGAR PROCESSADOS INSCRITOS NO EXERCÍCIO"), u8("C"), {}, 5},
    };
    return v;
}

// Returns the title stored for an exact nine-digit code, or a default-constructed QString when the
// code is not a key. Every stored title is non-empty, so an empty result means the code was not
// found. The detailed accounts of contasContabeis() are not keys: "218810100" gives
// "CONSIGNAÇÕES", but "218810199" gives an empty string.
QString tituloSintetica(const QString &balco)
{
    // The keys cover the prefixes of the chart accounts at several depths, but not all of them:
    // "332000000" is a key, while "332100000", which contasContabeis() lists as DIÁRIAS, is not.
    // std::map compares QStrings exactly, with no padding, trimming or prefix matching, so "21881"
    // or " 218810100" finds nothing.
    static const std::map<QString, QString> nomes = {
        {u8("100000000"), u8("ATIVO")},
        {u8("110000000"), u8("ATIVO CIRCULANTE")},
        {u8("111000000"), u8("CAIXA E EQUIVALENTES DE CAIXA")},
        {u8("111100000"), u8("CAIXA E EQUIVALENTES DE CAIXA EM MOEDA NACIONAL")},
        {u8("111110000"), u8("CAIXA E EQUIVALENTES DE CAIXA EM MOEDA NACIONAL - CONSOLIDAÇÃO")},
        {u8("114000000"), u8("INVESTIMENTOS E APLICAÇÕES TEMPORÁRIAS A CURTO PRAZO")},
        {u8("114100000"), u8("TÍTULOS E VALORES MOBILIÁRIOS")},
        {u8("114110000"), u8("TÍTULOS E VALORES MOBILIÁRIOS - CONSOLIDAÇÃO")},
        {u8("120000000"), u8("ATIVO NÃO CIRCULANTE")},
        {u8("123000000"), u8("IMOBILIZADO")},
        {u8("123100000"), u8("BENS MÓVEIS")},
        {u8("123110000"), u8("BENS MÓVEIS - CONSOLIDAÇÃO")},
        {u8("123200000"), u8("BENS IMÓVEIS")},
        {u8("123210000"), u8("BENS IMÓVEIS - CONSOLIDAÇÃO")},
        {u8("200000000"), u8("PASSIVO E PATRIMÔNIO LÍQUIDO")},
        {u8("210000000"), u8("PASSIVO CIRCULANTE")},
        {u8("211000000"), u8("OBRIGAÇÕES TRABALHISTAS, PREVIDENCIÁRIAS E ASSISTENCIAIS A CURTO PRAZO")},
        {u8("211100000"), u8("PESSOAL A PAGAR")},
        {u8("211110000"), u8("PESSOAL A PAGAR - CONSOLIDAÇÃO")},
        {u8("213000000"), u8("FORNECEDORES E CONTAS A PAGAR A CURTO PRAZO")},
        {u8("213100000"), u8("FORNECEDORES E CONTAS A PAGAR NACIONAIS A CURTO PRAZO")},
        {u8("213110000"), u8("FORNECEDORES E CONTAS A PAGAR NACIONAIS - CONSOLIDAÇÃO")},
        {u8("218000000"), u8("DEMAIS OBRIGAÇÕES A CURTO PRAZO")},
        {u8("218800000"), u8("VALORES RESTITUÍVEIS")},
        {u8("218810000"), u8("VALORES RESTITUÍVEIS - CONSOLIDAÇÃO")},
        {u8("218810100"), u8("CONSIGNAÇÕES")},
        {u8("220000000"), u8("PASSIVO NÃO CIRCULANTE")},
        {u8("222000000"), u8("EMPRÉSTIMOS E FINANCIAMENTOS A LONGO PRAZO")},
        {u8("222100000"), u8("EMPRÉSTIMOS A LONGO PRAZO - INTERNO")},
        {u8("222110000"), u8("EMPRÉSTIMOS A LONGO PRAZO - INTERNO - CONSOLIDAÇÃO")},
        {u8("227000000"), u8("PROVISÕES E PARCELAMENTOS A LONGO PRAZO")},
        {u8("227200000"), u8("PARCELAMENTOS A LONGO PRAZO")},
        {u8("227210000"), u8("PARCELAMENTOS A LONGO PRAZO - CONSOLIDAÇÃO")},
        {u8("230000000"), u8("PATRIMÔNIO LÍQUIDO")},
        {u8("237000000"), u8("RESULTADOS ACUMULADOS")},
        {u8("237100000"), u8("SUPERÁVITS OU DÉFICITS ACUMULADOS")},
        {u8("237110000"), u8("SUPERÁVITS OU DÉFICITS ACUMULADOS - CONSOLIDAÇÃO")},
        {u8("237200000"), u8("SUPERÁVITS OU DÉFICITS DO EXERCÍCIO")},
        {u8("237210000"), u8("SUPERÁVITS OU DÉFICITS DO EXERCÍCIO - CONSOLIDAÇÃO")},
        {u8("300000000"), u8("VARIAÇÃO PATRIMONIAL DIMINUTIVA")},
        {u8("310000000"), u8("PESSOAL E ENCARGOS")},
        {u8("311000000"), u8("REMUNERAÇÃO A PESSOAL")},
        {u8("311100000"), u8("REMUNERAÇÃO A PESSOAL ATIVO CIVIL")},
        {u8("311110000"), u8("REMUNERAÇÃO A PESSOAL ATIVO CIVIL - CONSOLIDAÇÃO")},
        {u8("312000000"), u8("ENCARGOS PATRONAIS")},
        {u8("312100000"), u8("ENCARGOS PATRONAIS - RPPS")},
        {u8("312110000"), u8("ENCARGOS PATRONAIS - RPPS - INTRA OFSS")},
        {u8("320000000"), u8("BENEFÍCIOS PREVIDENCIÁRIOS E ASSISTENCIAIS")},
        {u8("321000000"), u8("APOSENTADORIAS E REFORMAS")},
        {u8("321100000"), u8("APOSENTADORIAS - RPPS")},
        {u8("321110000"), u8("APOSENTADORIAS - RPPS - CONSOLIDAÇÃO")},
        {u8("330000000"), u8("USO DE BENS, SERVIÇOS E CONSUMO DE CAPITAL FIXO")},
        {u8("331000000"), u8("USO DE MATERIAL DE CONSUMO")},
        {u8("331100000"), u8("CONSUMO DE MATERIAL")},
        {u8("332000000"), u8("SERVIÇOS")},
        {u8("340000000"), u8("VARIAÇÕES PATRIMONIAIS DIMINUTIVAS FINANCEIRAS")},
        {u8("341000000"), u8("JUROS E ENCARGOS DE EMPRÉSTIMOS E FINANCIAMENTOS OBTIDOS")},
        {u8("341100000"), u8("JUROS E ENCARGOS DA DÍVIDA CONTRATUAL INTERNA")},
        {u8("341110000"), u8("JUROS E ENCARGOS DA DÍVIDA CONTRATUAL INTERNA - CONSOLIDAÇÃO")},
        {u8("350000000"), u8("TRANSFERÊNCIAS E DELEGAÇÕES CONCEDIDAS")},
        {u8("351000000"), u8("TRANSFERÊNCIAS INTRAGOVERNAMENTAIS")},
        {u8("351100000"), u8("TRANSFERÊNCIAS CONCEDIDAS PARA A EXECUÇÃO ORÇAMENTÁRIA")},
        {u8("351110000"), u8("TRANSFERÊNCIAS CONCEDIDAS PARA A EXECUÇÃO ORÇAMENTÁRIA - CONSOLIDAÇÃO")},
        {u8("352000000"), u8("TRANSFERÊNCIAS INTERGOVERNAMENTAIS")},
        {u8("352200000"), u8("DISTRIBUIÇÃO CONSTITUCIONAL OU LEGAL DE RECEITAS")},
        {u8("352210000"), u8("DISTRIBUIÇÃO CONSTITUCIONAL OU LEGAL DE RECEITAS - CONSOLIDAÇÃO")},
        {u8("352400000"), u8("TRANSFERÊNCIAS A INSTITUIÇÕES PRIVADAS")},
        {u8("352410000"), u8("TRANSFERÊNCIAS A INSTITUIÇÕES PRIVADAS - CONSOLIDAÇÃO")},
        {u8("390000000"), u8("OUTRAS VARIAÇÕES PATRIMONIAIS DIMINUTIVAS")},
        {u8("399000000"), u8("DIVERSAS VARIAÇÕES PATRIMONIAIS DIMINUTIVAS")},
        {u8("399900000"), u8("OUTRAS VARIAÇÕES PATRIMONIAIS DIMINUTIVAS")},
        {u8("399910000"), u8("OUTRAS VARIAÇÕES PATRIMONIAIS DIMINUTIVAS - CONSOLIDAÇÃO")},
        {u8("400000000"), u8("VARIAÇÃO PATRIMONIAL AUMENTATIVA")},
        {u8("410000000"), u8("IMPOSTOS, TAXAS E CONTRIBUIÇÕES DE MELHORIA")},
        {u8("411000000"), u8("IMPOSTOS")},
        {u8("411200000"), u8("IMPOSTOS SOBRE PATRIMÔNIO E A RENDA")},
        {u8("411210000"), u8("IMPOSTOS SOBRE PATRIMÔNIO E A RENDA - CONSOLIDAÇÃO")},
        {u8("411300000"), u8("IMPOSTOS SOBRE A PRODUÇÃO E A CIRCULAÇÃO")},
        {u8("411310000"), u8("IMPOSTOS SOBRE A PRODUÇÃO E A CIRCULAÇÃO - CONSOLIDAÇÃO")},
        {u8("412000000"), u8("TAXAS")},
        {u8("412100000"), u8("TAXAS PELO EXERCÍCIO DO PODER DE POLÍCIA")},
        {u8("412110000"), u8("TAXAS PELO EXERCÍCIO DO PODER DE POLÍCIA - CONSOLIDAÇÃO")},
        {u8("420000000"), u8("CONTRIBUIÇÕES")},
        {u8("421000000"), u8("CONTRIBUIÇÕES SOCIAIS")},
        {u8("421100000"), u8("CONTRIBUIÇÕES SOCIAIS - RPPS")},
        {u8("421110000"), u8("CONTRIBUIÇÕES SOCIAIS - RPPS - CONSOLIDAÇÃO")},
        {u8("440000000"), u8("VARIAÇÕES PATRIMONIAIS AUMENTATIVAS FINANCEIRAS")},
        {u8("443000000"), u8("REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS E APLICAÇÕES FINANCEIRAS")},
        {u8("443100000"), u8("REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS")},
        {u8("443110000"), u8("REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS - CONSOLIDAÇÃO")},
        {u8("450000000"), u8("TRANSFERÊNCIAS E DELEGAÇÕES RECEBIDAS")},
        {u8("451000000"), u8("TRANSFERÊNCIAS INTRAGOVERNAMENTAIS")},
        {u8("451100000"), u8("TRANSFERÊNCIAS RECEBIDAS PARA A EXECUÇÃO ORÇAMENTÁRIA")},
        {u8("451110000"), u8("TRANSFERÊNCIAS RECEBIDAS PARA A EXECUÇÃO ORÇAMENTÁRIA - CONSOLIDAÇÃO")},
        {u8("452000000"), u8("TRANSFERÊNCIAS INTERGOVERNAMENTAIS")},
        {u8("452100000"), u8("TRANSFERÊNCIAS DA UNIÃO")},
        {u8("452110000"), u8("TRANSFERÊNCIAS DA UNIÃO - CONSOLIDAÇÃO")},
        {u8("452200000"), u8("TRANSFERÊNCIAS DOS ESTADOS")},
        {u8("452210000"), u8("TRANSFERÊNCIAS DOS ESTADOS - CONSOLIDAÇÃO")},
        {u8("452400000"), u8("TRANSFERÊNCIAS MULTIGOVERNAMENTAIS")},
        {u8("452410000"), u8("TRANSFERÊNCIAS MULTIGOVERNAMENTAIS - CONSOLIDAÇÃO")},
        {u8("500000000"), u8("CONTROLES DA APROVAÇÃO DO PLANEJAMENTO E ORÇAMENTO")},
        {u8("520000000"), u8("ORÇAMENTO APROVADO")},
        {u8("521000000"), u8("PREVISÃO DA RECEITA")},
        {u8("521100000"), u8("PREVISÃO INICIAL DA RECEITA BRUTA")},
        {u8("521110000"), u8("PREVISÃO INICIAL DA RECEITA - CONSOLIDAÇÃO")},
        {u8("522000000"), u8("FIXAÇÃO DA DESPESA")},
        {u8("522100000"), u8("DOTAÇÃO ORÇAMENTÁRIA")},
        {u8("522110000"), u8("DOTAÇÃO INICIAL - CONSOLIDAÇÃO")},
        {u8("522120000"), u8("DOTAÇÃO ADICIONAL POR TIPO DE CRÉDITO")},
        {u8("522190000"), u8("CANCELAMENTO DE DOTAÇÕES")},
        {u8("522900000"), u8("OUTROS CONTROLES DA DESPESA ORÇAMENTÁRIA")},
        {u8("522920000"), u8("EMPENHOS POR EMISSÃO")},
        {u8("522920100"), u8("EMISSÃO DE EMPENHOS")},
        {u8("530000000"), u8("INSCRIÇÃO DE RESTOS A PAGAR")},
        {u8("531000000"), u8("INSCRIÇÃO DE RESTOS A PAGAR NÃO PROCESSADOS")},
        {u8("532000000"), u8("INSCRIÇÃO DE RESTOS A PAGAR PROCESSADOS")},
        {u8("600000000"), u8("CONTROLES DA EXECUÇÃO DO PLANEJAMENTO E ORÇAMENTO")},
        {u8("620000000"), u8("EXECUÇÃO DO ORÇAMENTO")},
        {u8("621000000"), u8("EXECUÇÃO DA RECEITA")},
        {u8("622000000"), u8("EXECUÇÃO DA DESPESA")},
        {u8("622100000"), u8("DISPONIBILIDADES DE CRÉDITO")},
        {u8("622110000"), u8("CRÉDITO DISPONÍVEL - CONSOLIDAÇÃO")},
        {u8("622130000"), u8("CRÉDITO UTILIZADO")},
        {u8("622900000"), u8("OUTROS CONTROLES DA DESPESA ORÇAMENTÁRIA")},
        {u8("622920000"), u8("EMPENHOS POR EMISSÃO")},
        {u8("622920100"), u8("EXECUÇÃO DOS EMPENHOS")},
        {u8("630000000"), u8("EXECUÇÃO DE RESTOS A PAGAR")},
        {u8("631000000"), u8("EXECUÇÃO DE RESTOS A PAGAR NÃO PROCESSADOS")},
        {u8("632000000"), u8("EXECUÇÃO DE RESTOS A PAGAR PROCESSADOS")},
    };
    // Uses find() rather than operator[]: on this const map operator[] would not compile, and on a
    // mutable one it would insert an empty title for every unknown code.
    const auto it = nomes.find(balco);
    // Returning by value hands each caller its own QString, so the static map is never exposed to
    // the caller.
    return it == nomes.end() ? QString() : it->second;
}

namespace {

// Searches linearly and returns a reference to the first element that igual accepts. Over the
// static tables, that reference lives for the whole run. If nothing matches, it throws
// std::logic_error with oque as the message, so an unknown code surfaces as an exception rather
// than a default row.
template <typename T, typename F> const T &achar(const std::vector<T> &v, F &&igual, const char *oque)
{
    // The first match wins, so a duplicate key later in a vector is never returned. Each lookup
    // scans from the start, which stays cheap for tables of a few dozen rows.
    for (const T &x : v)
        if (igual(x))
            return x;
    // oque goes into the exception unchanged, so the messages seen are the Portuguese literals
    // passed by acao(), unidade(), fonte() and entidade().
    throw std::logic_error(oque);
}

} // namespace

// Looks up in two steps: novidades() first, then acoes() through achar(). acao("2020") returns the
// transport novelty's action, acao("2005") returns the fixed elementary-education action, and an
// unknown code such as "9999" throws "ação desconhecida".
const AcaoCat &acao(const QString &projativ)
{
    // The novelty scan is written out rather than done with achar(), because a miss here must fall
    // through to the fixed list instead of throwing.
    for (const NovidadeCat &n : novidades())
        if (n.acao.projativ == projativ)
            return n.acao;
    return achar(acoes(), [&](const AcaoCat &a) { return a.projativ == projativ; }, "ação desconhecida");
}

// Uses the same two-step lookup for units. The lambda in novidades() gives every novelty unit
// entity 1 and third field "02". So unidade("05003") reports entity 1, while unidade("01001")
// reports the council's 2. An unknown code throws "unidade desconhecida".
const UnidadeCat &unidade(const QString &codlo)
{
    for (const NovidadeCat &n : novidades())
        if (n.unidade.codlo == codlo)
            return n.unidade;
    return achar(unidades(), [&](const UnidadeCat &u) { return u.codlo == codlo; }, "unidade desconhecida");
}

// Novelty sources match on code alone, whatever their group, while the fixed list matches only
// group "1" rows. fonte("31") returns the first novelty's source, and fonte("00") returns the
// group "1" ordinary-resources row. fonte("99") throws "fonte desconhecida", because "99" is a
// novelty's court code, not a source code.
const FonteCat &fonte(const QString &codigo)
{
    // The novelty source codes 31–41 never coincide with the fixed codes, so the order of the two
    // scans changes no current result. It would matter only if a novelty reused a fixed code.
    for (const NovidadeCat &n : novidades())
        if (n.fonte.codigo == codigo)
            return n.fonte;
    // u8("1") is rebuilt for each row compared. QString equality compares contents, so the group
    // "2" row with code "00" fails this test and is skipped.
    return achar(fontes(), [&](const FonteCat &f) { return f.grupo == u8("1") && f.codigo == codigo; },
                 "fonte desconhecida");
}

// Searches only the fixed entities, since the novelties add none. entidade(3) returns the pension
// fund, while entidade(0) or entidade(4) throws "entidade desconhecida".
const EntidadeCat &entidade(int empresa)
{
    return achar(entidades(), [&](const EntidadeCat &e) { return e.empresa == empresa; }, "entidade desconhecida");
}

} // namespace tcepe::demo
