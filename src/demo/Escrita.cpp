// The rows of one exercise. Every money movement writes its bank line (ORDCAI) and its journal
// lines from the same amounts, so the bank statements, the journal and the monthly balances
// agree by construction. Keys are given explicitly, in date order.
#include "Escrita.h"

#include "demo/Carga.h"
#include "demo/CasosReceita.h"
#include "demo/Diario.h"
#include "demo/Documentos.h"
#include "demo/Listas.h"
#include "demo/Responsaveis.h"

#include "core/Decimal.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace tcepe::demo {

// Takes the first ten characters of the code; for "1112.50.01.01" that is "1112.50.01".
QString origemReceita(const QString &codre)
{
    return codre.left(10);
}

// Every cash-side journal row uses this dimension: current-year group "1", the account's source,
// the full bank domicile and the financial indicator F.
Dimensao dimensaoConta(const ContaBancaria &k)
{
    Dimensao d;
    d.vingrupo = vinculoGrupo(QStringLiteral("1"));
    d.vincodigo = vinculoCodigo(k.fonte);
    d.banco = k.banco;
    d.agencia = k.agenciaNumero;
    d.dvAgencia = k.agenciaDigito;
    d.conta = k.contaNumero;
    d.dvConta = k.contaDigito;
    d.isf = QStringLiteral("F");
    return d;
}

namespace {

QString u8(const char *s)
{
    return QString::fromUtf8(s);
}

db::Value txt(const QString &s)
{
    return s.isEmpty() ? db::Value() : db::Value(s);
}

db::Value dinheiro(Centavos c)
{
    return Decimal::fromCentavos(c);
}

// An invalid date, such as an unpaid parcel's, is written as NULL.
db::Value dia(const QDate &d)
{
    return d.isValid() ? db::Value(d) : db::Value();
}

// The patrimonial account debited when an expenditure of this nature is liquidated.
QString contaVariacao(const QString &natureza, int divida)
{
    const QString e = natureza.mid(7, 2);
    if (e == u8("01") || e == u8("03"))
        return u8("321110100");
    if (e == u8("04") || e == u8("11"))
        return u8("311110100");
    if (e == u8("13"))
        return u8("312110100");
    if (e == u8("14"))
        return u8("332100000");
    if (e == u8("21"))
        return u8("341110100");
    if (e == u8("30"))
        return u8("331110000");
    if (e == u8("36"))
        return u8("332200000");
    if (e == u8("39") || e == u8("40"))
        return u8("332300000");
    if (e == u8("43"))
        return u8("352410100");
    if (e == u8("51"))
        return u8("123210100");
    if (e == u8("52"))
        return u8("123110100");
    if (e == u8("71"))
        return divida == 2 ? u8("227210100") : u8("222110100");
    return u8("399910100");
}

// Elements 01, 03, 04 and 11 go to 211110100, all others to 213110100. Liquidation credits this
// account and payment debits it, so both must reach the same choice through this function.
QString contaPassivo(const QString &natureza)
{
    const QString e = natureza.mid(7, 2);
    return (e == u8("01") || e == u8("03") || e == u8("04") || e == u8("11")) ? u8("211110100") : u8("213110100");
}

// Selects the account by the code's first four characters; any prefix not listed goes to
// 452110100.
QString contaReceita(const QString &codre)
{
    const QString p = codre.left(4);
    if (p == u8("1112"))
        return u8("411210100");
    if (p == u8("1113"))
        return u8("411310100");
    if (p == u8("1121"))
        return u8("412110100");
    if (p == u8("1210") || p == u8("7210"))
        return u8("421110100");
    if (p == u8("1325"))
        return u8("443110100");
    if (p == u8("1722") || p == u8("2471"))
        return u8("452210100");
    if (p == u8("1724"))
        return u8("452410100");
    return u8("452110100");
}

// One dated step of the year. Its two indices are read by eventos according to tipo: a plan list
// index, and for movements and parcels their index within the commitment. The enum order breaks
// ties on equal dates.
struct Evento {
    enum Tipo { Decreto, Empenho, Movimento, Estorno, Parcela, Pagamento, Arrecadacao, Transferencia, Pendencia };
    QDate data;
    Tipo tipo;
    int a, b;
};

class Escritor {
public:
    // carga_ is declared before diario_, so it is built first; Diario registers its table in it.
    // The three per-account vectors are sized to the number of bank accounts.
    Escritor(const QString &base, const Cadastro &cad, const Plano &p)
        : cad_(cad), p_(p), carga_(base), diario_(carga_, p.ano), ano_(p.ano), rng_(std::uint64_t(p.ano), "conciliacao"),
          saldo_(cad.contas.size(), 0), debitos_(cad.contas.size(), 0), creditos_(cad.contas.size(), 0)
    {
    }

    // The order matters. Bank-account rows (contas) need the totals left by the events,
    // saldosPatrimoniais needs the closing that fimDeAno runs, and the row count is taken before
    // concluir.
    Fechamento executar()
    {
        cadastros();
        orcamento();
        historicoRestos();
        abertura();
        eventos();
        fimDeAno();
        contas();
        Fechamento f;
        f.saldos = diario_.saldosPatrimoniais();
        f.saldoFinalContas = saldo_;
        f.linhas = carga_.contagem();
        carga_.concluir();
        return f;
    }

private:
    // The column list is given as one comma-separated string.
    Carga::Tabela &tab(const char *nome, const char *colunas)
    {
        return carga_.tabela(u8(nome), u8(colunas).split(u',', Qt::SkipEmptyParts));
    }

    // ---------------------------------------------------------------- dimensions

    Dimensao dimFicha(const FichaDespesa &f) const
    {
        // An allocation without an action, such as an extra-budget one, leaves function,
        // subfunction and programme empty.
        Dimensao d;
        d.codlo = f.codlo;
        d.vingrupo = vinculoGrupo(u8("1"));
        d.vincodigo = vinculoCodigo(f.fonte);
        if (!f.projativ.isEmpty()) {
            const AcaoCat &a = acao(f.projativ);
            d.funcao = a.funcao;
            d.subfuncao = a.subfuncao;
            d.programa = a.programa;
            d.projativ = f.projativ;
        }
        d.catec = f.natureza;
        return d;
    }

    // Commitment's columns: its appropriation's, or for a carried-over one, the old structure.
    Dimensao dimEmpenho(const Empenho &e) const
    {
        // The old classification is read by fixed positions: characters 0–1 are the function, 3–5
        // the subfunction, 7–10 the programme and 12–15 the action. anoDoc is the year the
        // commitment was made.
        if (!e.restos)
            return dimFicha(p_.fichas[size_t(e.ficha)]);
        Dimensao d;
        d.codlo = e.codloAnt;
        d.vingrupo = vinculoGrupo(u8("1"));
        d.vincodigo = vinculoCodigo(e.fonteAnt);
        d.funcao = e.cfproAnt.mid(0, 2);
        d.subfuncao = e.cfproAnt.mid(3, 3);
        d.programa = e.cfproAnt.mid(7, 4);
        d.projativ = e.cfproAnt.mid(12, 4);
        d.catec = e.catecAnt.left(9);
        d.anoDoc = QString::number(e.data.year());
        return d;
    }

    // The supplier's CPF/CNPJ is stored as digits only.
    Dimensao comFornecedor(Dimensao d, const Empenho &e) const
    {
        d.forn = soDigitos(cad_.fornecedores[size_t(e.codif)].insmf);
        return d;
    }

    Dimensao dimReceita(const FichaReceita &r) const
    {
        Dimensao d;
        // The revenue column is the digits of the origin, so "1112.50.01" gives "11125001".
        d.codre = soDigitos(origemReceita(r.codre));
        d.vingrupo = vinculoGrupo(u8("1"));
        d.vincodigo = vinculoCodigo(r.fonte);
        return d;
    }

    Dimensao dimConta(int i) const { return dimensaoConta(cad_.contas[size_t(i)]); }

    const QString &contaContabil(int conta) const { return cad_.contas[size_t(conta)].balcoTce; }

    // The funded debt a commitment pays off (0 for none).
    int divida(const Empenho &e) const { return e.linha >= 0 ? linhasDespesa()[size_t(e.linha)].divida : 0; }

    // A carried-over commitment uses the first nine characters of its old nature; a current one
    // uses its allocation's nature.
    QString naturezaEmpenho(const Empenho &e) const
    {
        return e.restos ? e.catecAnt.left(9) : p_.fichas[size_t(e.ficha)].natureza;
    }

    // ---------------------------------------------------------------- bank lines

    void ordcai(int conta, const QDate &data, Centavos valor, const QString &nome, db::Value cheqord, db::Value ordcre,
                db::Value ntransf, const QDate &conciliado)
    {
        // A positive amount is money in and goes to CREDI; a negative one is money out and goes to
        // DEBIT. saldo_ adds the signed amount, while debitos_ and creditos_ add its magnitude.
        auto &t = tab("ORDCAI", "REG,CONTA,DTLAN,DEBIT,CREDI,NOME,CHEQORD,ORDCRE,NTRANSF,DTCONC");
        t.inserir({++reg_, cad_.contas[size_t(conta)].conta, data, dinheiro(valor < 0 ? -valor : 0),
                   dinheiro(valor > 0 ? valor : 0), nome.left(150), cheqord, ordcre, ntransf, dia(conciliado)});
        saldo_[size_t(conta)] += valor;
        (valor < 0 ? debitos_ : creditos_)[size_t(conta)] += valor < 0 ? -valor : valor;
    }

    // The day a movement shows on the bank statement: cheques take a few days to clear.
    QDate conciliacao(int conta, const QDate &data, bool cheque)
    {
        // Cash accounts clear on the day. Cheques clear after inteiro(1, 8) days. Other movements
        // clear the same day with chance 0.85, otherwise the next day. A weekend result moves to
        // Monday, so a Friday cheque drawn 1 day clears on Monday.
        if (cad_.contas[size_t(conta)].caixa)
            return data;
        QDate d = data.addDays(cheque ? rng_.inteiro(1, 8) : (rng_.chance(0.85) ? 0 : 1));
        while (d.dayOfWeek() > 5)
            d = d.addDays(1);
        // Firebird's dates end with the year 9999.
        return std::min(d, QDate(9999, 12, 31));
    }

    // ---------------------------------------------------------------- registers

    void cadastros()
    {
        // cnpj[0] is empty so that entity numbers 1 to 3 index the array directly.
        const EntidadeCat &pref = entidade(1);
        tab("CADCLI", "MEXER,CLNT1,ENDERE,CGC,EST,CID,EMPRESA,FORMATO_EMP,PREN,PRE,TESN,TES,CONN,CON,PCASP")
            .inserir({QString::number(ano_), pref.nome, cad_.enderecoPrefeitura, cad_.cnpjPrefeitura, ufSede(),
                      cidadeSede(), 1, u8("P"), cad_.prefeito, u8("PREFEITO"), cad_.tesoureiro,
                      u8("SECRETÁRIO DE FINANÇAS"), cad_.contador, u8("CONTADOR CRC-PE ") + cad_.tecnicoCrc,
                      u8("S")});
        const QString cnpj[] = {{}, cad_.cnpjPrefeitura, cad_.cnpjCamara, cad_.cnpjFundo};
        for (const EntidadeCat &e : entidades())
            tab("TABEMPRESA", "EMPRESA,NOME,TIPO,CODAUDESP,CGC").inserir({e.empresa, e.nome, e.tipo, e.codaudesp, cnpj[e.empresa]});

        const QDate inicio(ano_, 1, 1);
        tab("TABPODER", "PODER,NOME").inserir({u8("01"), u8("PODER LEGISLATIVO")});
        tab("TABPODER", "PODER,NOME").inserir({u8("02"), u8("PODER EXECUTIVO")});
        std::set<QString> orgaos;
        for (const UnidadeCat &u : unidades()) {
            // Writes one TABORGAO row per power and organ pair, named after the first unit seen,
            // except organ 05, which has a fixed name.
            if (orgaos.insert(u.poder + u.orgao).second)
                tab("TABORGAO", "PODER,ORGAO,NOME").inserir({u.poder, u.orgao, u.orgao == u8("05") ? u8("SECRETARIA DE EDUCAÇÃO") : u.nome});
            tab("TABUNIDADE", "CODLO,NOME,PODER,ORGAO,UNIDADE,CODAUDESP,DT_INSERIR")
                .inserir({u.codlo, u.nome, u.poder, u.orgao, u.unidade, entidade(u.empresa).codaudesp, inicio});
        }
        // Units created during the year are dated from their creation rather than 1 January.
        for (const NovidadeCriada &n : p_.novidades) {
            const UnidadeCat &u = novidades()[size_t(n.indice)].unidade;
            tab("TABUNIDADE", "CODLO,NOME,PODER,ORGAO,UNIDADE,CODAUDESP,DT_INSERIR")
                .inserir({u.codlo, u.nome, u.poder, u.orgao, u.unidade, entidade(u.empresa).codaudesp, n.data});
        }
        const std::pair<const char *, const char *> funcoes[] = {
            {"01", "LEGISLATIVA"}, {"04", "ADMINISTRAÇÃO"}, {"08", "ASSISTÊNCIA SOCIAL"}, {"09", "PREVIDÊNCIA SOCIAL"},
            {"10", "SAÚDE"},       {"12", "EDUCAÇÃO"},      {"13", "CULTURA"},            {"15", "URBANISMO"},
            {"16", "HABITAÇÃO"},   {"18", "GESTÃO AMBIENTAL"}, {"20", "AGRICULTURA"}, {"28", "ENCARGOS ESPECIAIS"}};
        for (const auto &[c, n] : funcoes)
            tab("TABFUNCAO", "FUNCAO,NOME").inserir({u8(c), u8(n)});
        const std::pair<const char *, const char *> subfuncoes[] = {
            {"031", "AÇÃO LEGISLATIVA"}, {"122", "ADMINISTRAÇÃO GERAL"}, {"123", "ADMINISTRAÇÃO FINANCEIRA"},
            {"244", "ASSISTÊNCIA COMUNITÁRIA"}, {"272", "PREVIDÊNCIA DO REGIME ESTATUTÁRIO"},
            {"301", "ATENÇÃO BÁSICA"}, {"302", "ASSISTÊNCIA HOSPITALAR E AMBULATORIAL"},
            {"303", "SUPORTE PROFILÁTICO E TERAPÊUTICO"}, {"306", "ALIMENTAÇÃO E NUTRIÇÃO"},
            {"361", "ENSINO FUNDAMENTAL"}, {"365", "EDUCAÇÃO INFANTIL"}, {"392", "DIFUSÃO CULTURAL"},
            {"451", "INFRA-ESTRUTURA URBANA"}, {"452", "SERVIÇOS URBANOS"}, {"482", "HABITAÇÃO URBANA"},
            {"541", "PRESERVAÇÃO E CONSERVAÇÃO AMBIENTAL"}, {"606", "EXTENSÃO RURAL"},
            {"843", "SERVIÇO DA DÍVIDA INTERNA"}};
        for (const auto &[c, n] : subfuncoes)
            tab("TABSUBFUNCAO", "SUBFUNCAO,NOME").inserir({u8(c), u8(n)});
        const std::pair<const char *, const char *> grupos[] = {
            {"1", "PESSOAL E ENCARGOS SOCIAIS"}, {"2", "JUROS E ENCARGOS DA DÍVIDA"}, {"3", "OUTRAS DESPESAS CORRENTES"},
            {"4", "INVESTIMENTOS"}, {"5", "INVERSÕES FINANCEIRAS"}, {"6", "AMORTIZAÇÃO DA DÍVIDA"}};
        for (const auto &[c, n] : grupos)
            tab("TABGRUPO", "GRUPO,NOME").inserir({u8(c), u8(n)});

        // The registers of the budget law date from 1 January; those of a programme set up during
        // the year from the day it was set up.
        auto programa = [&](const ProgramaCat &pr, const QDate &data) {
            tab("TABPROGRAMA", "PROGRAMA,NOME,OBJETIVO,DT_INSERIR").inserir({pr.programa, pr.nome, pr.objetivo, data});
            tab("PPATABPROGRAMAS", "PROGRAMA,OBJETIVOS").inserir({pr.programa, pr.objetivo});
        };
        auto acaoRegistro = [&](const AcaoCat &a, const QDate &data) {
            tab("TABPROJATIV", "PROJATIV,NOME,TIPO,INDICADOR,DT_INSERIR")
                .inserir({a.projativ, a.nome, a.tipo, u8("PERCENTUAL DE EXECUÇÃO DAS METAS FÍSICAS PREVISTAS"), data});
        };
        auto fonteRegistro = [&](const FonteCat &f, const QDate &data) {
            tab("VINCODIGO", "VINGRUPO,VINCODIGO,VINCODIGONOME,VINCODIGO_TCE,DT_INSERIR,TIPO,CLASSE")
                .inserir({vinculoGrupo(f.grupo), vinculoCodigo(f.codigo), f.nome, f.tce, data,
                          f.codigo == u8("00") ? u8("R") : u8("U"), u8("A")});
        };
        for (const ProgramaCat &pr : programas())
            programa(pr, inicio);
        for (const AcaoCat &a : acoes())
            acaoRegistro(a, inicio);
        for (const FonteCat &f : fontes()) {
            if (f.codigo == u8("00"))
                tab("VINGRUPO", "VINGRUPO,VINGRUPONOME")
                    .inserir({vinculoGrupo(f.grupo), f.grupo == u8("1") ? u8("RECURSOS DO EXERCÍCIO CORRENTE")
                                                          : u8("RECURSOS DE EXERCÍCIOS ANTERIORES")});
            fonteRegistro(f, inicio);
        }
        for (const NovidadeCriada &n : p_.novidades) {
            const NovidadeCat &nc = novidades()[size_t(n.indice)];
            programa(nc.programa, n.data);
            acaoRegistro(nc.acao, n.data);
            fonteRegistro(nc.fonte, n.data);
        }

        for (const Fornecedor &f : cad_.fornecedores)
            tab("DESFOR", "CODIF,INSMF,NOME,ENDER,NUMERO,BAIRRO,CEP,TELEF,CEPCI,UF,CODTIP,AUDESP_NUMERO")
                .inserir({f.codif, txt(f.insmf), f.nome, f.endereco.logradouro, f.endereco.numero, f.endereco.bairro,
                          f.endereco.cep, f.endereco.telefone, f.endereco.cidade, f.endereco.uf, f.codtip,
                          txt(soDigitos(f.insmf))});

        tab("BANCOS", "BANCO,NOME,SIGLA").inserir({u8("001"), u8("BANCO DO BRASIL S.A."), u8("BB")});
        tab("BANCOS", "BANCO,NOME,SIGLA").inserir({u8("104"), u8("CAIXA ECONÔMICA FEDERAL"), u8("CEF")});
        const std::pair<const char *, const char *> plano[] = {
            {"311101", "CAIXA"}, {"311201", "BANCOS CONTA MOVIMENTO"}, {"312101", "BANCOS CONTA VINCULADA"},
            {"313101", "APLICAÇÕES FINANCEIRAS"}, {"218810", "CONSIGNAÇÕES"},
            {"321101", "RESTOS A PAGAR PROCESSADOS"}, {"321102", "RESTOS A PAGAR NÃO PROCESSADOS"}};
        for (const auto &[b, t] : plano)
            tab("CONPLA", "BALCO,TITCO,D_C").inserir({u8(b), u8(t), b[0] == '3' && b[1] == '1' ? u8("D") : u8("C")});

        contasContabeisTce();

        // Start of the term: the year minus (year − 1) mod 4. For 2023 that is 2023 − 2 = 2021.
        const int termo = ano_ - ((ano_ - 1) % 4);
        for (int i : p_.agentes) {
            const Agente &a = cad_.agentes[size_t(i)];
            const QDate data = i == 21 ? QDate(ano_, 7, 1) : QDate(termo, 1, 1);
            tab("TCEPI_AGENTEPOLITICO", "CODIGO,CPF,RG,ORGAO,NOME,MUNICIPIO,UF,EMAIL,TIPO,DATA")
                .inserir({i + 1, a.cpf, a.rg, a.orgao, a.nome, cidadeSede(), ufSede(), a.email, a.tipo, data});
        }
        int codigo = 0;
        for (const PeriodoAgente &o : p_.ordenadores)
            tab("TCEPI_ORDENADOR", "CODIGO,CODIGO_AG,UNIDADE,DTINI,DTFIM").inserir({++codigo, o.agente + 1, o.unidade, o.inicio, o.fim});
        codigo = 0;
        for (const PeriodoAgente &g : p_.gestores)
            tab("TCEPI_GESTOR", "CODIGO,CODIGO_AG,UNIDADE,DTINI,DTFIM").inserir({++codigo, g.agente + 1, g.unidade, g.inicio, g.fim});
        // Receives the last code used for TCEPI_GESTOR.
        escreverResponsaveis(carga_, cad_, ano_, codigo);

        for (const Obra &o : p_.obras)
            tab("CADOBRA", "SEQUENCIAL,NUMERO,ANO").inserir({o.sequencial, o.numero, QString::number(ano_)});
        for (const Divida &d : p_.dividas)
            tab("SAGRES_DIVIDA", "SEQUENCIAL,EMPRESA,ANO,TIPO,SUBTIPO,LEI,DTLEI,CONTRATO,CREDOR,VLR_SALDO,VLR_INSCRICAO,VLR_BAIXA")
                .inserir({d.sequencial, d.empresa, QString::number(ano_), d.tipo, d.subtipo, d.lei, d.dtlei, d.contrato,
                          d.credor, dinheiro(d.saldoAnterior + d.inscricao - d.baixa), dinheiro(d.inscricao),
                          dinheiro(d.baixa)});
    }

    // c.corrente indexes especificacoes, and index 0 is an empty text that txt writes as NULL.
    void contasContabeisTce()
    {
        static const char *especificacoes[] = {
            "", "(1) INDICADOR DE SUPERÁVIT FINANCEIRO", "(2) FUNÇÃO, SUBFUNÇÃO, NATUREZA DA DESPESA E FONTE",
            "(3) NATUREZA DA RECEITA E FONTE", "(4) ANO, FUNÇÃO, SUBFUNÇÃO, NATUREZA DA DESPESA E FONTE",
            "(5) FUNÇÃO, SUBFUNÇÃO, NATUREZA DA DESPESA, FONTE E ANO", "(6) DOMICÍLIO BANCÁRIO"};
        // Classes 5 and 6 get group O, 7 and 8 get C, and any other class gets P.
        auto grupo = [](const QString &b) {
            return (b[0] == u'5' || b[0] == u'6') ? u8("O") : (b[0] == u'7' || b[0] == u'8') ? u8("C") : u8("P");
        };
        auto &t = tab("CONPLA_TCE", "BALCO,TITCO,D_C,TIPO,FUNCAO,GRUPO,ESCRITURACAO,ESPECIFIC,IDENTIFICADOR_SUP_FINAN");
        std::map<QString, QString> sinteticas; // account → nature of its first analytic child
        for (const ContaContabilCat &c : contasContabeis()) {
            t.inserir({c.balco, c.titulo, c.dc, u8("A"), u8("REGISTRA OS VALORES DE ") + c.titulo, grupo(c.balco), u8("S"),
                       txt(u8(especificacoes[c.corrente])), txt(c.isf)});
            // Parents are the prefixes of length 1, 2, 3, 4, 5 and 7 padded to nine characters
            // with zeros. For "621100000", "6" gives "600000000", and prefix 4 gives the code
            // itself, which is skipped. emplace keeps the nature of the first child seen.
            for (int n : {1, 2, 3, 4, 5, 7}) {
                const QString pai = c.balco.left(n).leftJustified(9, u'0');
                if (pai != c.balco)
                    sinteticas.emplace(pai, c.dc);
            }
        }
        // A parent that is itself in the chart is not written twice. Every other parent must have
        // a title, or the run stops.
        for (const auto &[balco, dc] : sinteticas) {
            bool analitica = false;
            for (const ContaContabilCat &c : contasContabeis())
                analitica = analitica || c.balco == balco;
            if (analitica)
                continue;
            QString titulo = tituloSintetica(balco);
            if (titulo.isEmpty())
                throw std::logic_error(("conta sintética sem título: " + balco).toStdString());
            t.inserir({balco, titulo, dc, u8("S"), u8("AGRUPA AS CONTAS DE ") + titulo, grupo(balco), u8("N"), db::Value(),
                       db::Value()});
        }
    }

    void orcamento()
    {
        // Law numbers come from the year. For 2024, base is 1100 + 24 × 3 = 1172, so the LDO is
        // 1172, the budget law 1173 and the PPA 1174.
        const int base = 1100 + (ano_ % 100) * 3;
        tab("PPA_CADASTRO", "LEI,DTAPROV,TIPO_LANC,MODULO").inserir({QString::number(base + 2), QDate(ano_ - 1, 12, 14), u8("NV"), u8("PPA")});
        tab("PPA_CADASTRO", "LEI,DTAPROV,TIPO_LANC,MODULO").inserir({QString::number(base), QDate(ano_ - 1, 7, 10), u8("NV"), u8("LDO")});
        tab("PARAMORC", "LEI,DTLEI").inserir({QString::number(base + 1), QDate(ano_ - 1, 12, 18)});

        std::set<std::pair<QString, QString>> catecs;
        std::set<std::pair<QString, QString>> desorc;
        for (const FichaDespesa &f : p_.fichas) {
            const UnidadeCat &u = unidade(f.codlo);
            db::Value funcao, subfuncao, programa, projativ, cf, catec, categoria, grupo, modalidade, elemento;
            // Extra-budget allocations leave programme and nature columns NULL, have no DOTAC and
            // are not added to TABCATEC or DESORC.
            if (!f.extra) {
                const AcaoCat &a = acao(f.projativ);
                funcao = a.funcao;
                subfuncao = a.subfuncao;
                programa = a.programa;
                projativ = f.projativ;
                cf = cfpro(f);
                catec = f.natureza;
                categoria = f.natureza.mid(0, 1);
                grupo = f.natureza.mid(2, 1);
                modalidade = f.natureza.mid(4, 2);
                elemento = f.natureza.mid(7, 2);
                catecs.insert({f.natureza, QString()});
                desorc.insert({f.projativ, f.codlo});
            }
            // An allocation on a line marked special, or one created during the year, gets CREDITO
            // "ES".
            const bool especial = (f.linha >= 0 && linhasDespesa()[size_t(f.linha)].especial) || f.criacao.isValid();
            tab("DESDIS", "FICHA,EMPRESA,CODLO,PODER,ORGAO,UNIDADE,FUNCAO,SUBFUNCAO,PROGRAMA,PROJATIV,CFPRO,CATEC,"
                          "CATEGORIA,GRUPO,MODALIDADE,ELEMENTO,VINGRUPO,VINCODIGO,DOTAC,CREDITO,EXTRA,BALCO,BALCO_TCE,"
                          "COD_TCE,EXP_TCE,RPROC,FICHA_EXTRA,TIPO,DT_INSERIR")
                .inserir({f.ficha, f.empresa, f.codlo, u.poder, u.orgao, u.unidade, funcao, subfuncao, programa, projativ,
                          cf, catec, categoria, grupo, modalidade, elemento, vinculoGrupo(u8("1")), vinculoCodigo(f.fonte),
                          f.extra ? db::Value() : dinheiro(f.dotac), especial ? db::Value(u8("ES")) : db::Value(),
                          f.extra ? u8("S") : u8("N"), txt(f.balco), txt(f.balcoTce), txt(f.codTce),
                          f.extra ? db::Value(u8("S")) : db::Value(), txt(f.rproc),
                          f.fichaExtra ? db::Value(f.fichaExtra) : db::Value(), txt(f.tipo),
                          f.criacao.isValid() ? f.criacao : QDate(ano_, 1, 1)});
        }
        // TABCATEC gets each allocation nature alone and each commitment nature with its
        // sub-element. The set drops repeats.
        for (const Empenho &e : p_.empenhos)
            if (!e.extra)
                catecs.insert({naturezaEmpenho(e), e.desdobro});
        for (const auto &[nat, desd] : catecs) {
            const QString elemento = nat.mid(7, 2);
            // Uses the sub-element's name when there is one, otherwise the element's name.
            const QString nomeSub = desd.isEmpty() ? QString() : nomeSubelemento(elemento, desd);
            tab("TABCATEC", "CATEC,NOME,CATEGORIA,GRUPO,MODALIDADE,ELEMENTO,DESDOBRO")
                .inserir({desd.isEmpty() ? nat : nat + u'.' + desd, nomeSub.isEmpty() ? nomeElemento(elemento) : nomeSub,
                          nat.mid(0, 1), nat.mid(2, 1), nat.mid(4, 2), elemento, txt(desd)});
        }
        for (const auto &[projativ, codlo] : desorc)
            tab("DESORC", "PROJATIV,CODLO").inserir({projativ, codlo});

        for (const ExtraRegistro &x : p_.extras)
            tab("EXTRA", "EXTRA,EMPRESA,BALCO_TCE").inserir({x.extra, x.empresa, x.balcoTce});

        // Revenue classification: every nature and level, and the consignments' own codes.
        for (const NaturezaReceitaCat &n : naturezasReceita())
            tab("RECTAB", "CODRE,NOMRE,CODRE_ORIGEM,VALIDO").inserir({n.codre, n.nome, origemReceita(n.codre), u8("S")});
        tab("RECTAB", "CODRE,NOMRE,CODRE_ORIGEM,VALIDO").inserir({u8("0001.01.00.00"), u8("CONSIGNAÇÕES - PREVIDÊNCIA PRÓPRIA"), db::Value(), u8("N")});
        tab("RECTAB", "CODRE,NOMRE,CODRE_ORIGEM,VALIDO").inserir({u8("0001.02.00.00"), u8("CONSIGNAÇÕES - EMPRÉSTIMOS"), db::Value(), u8("N")});

        std::map<QString, Centavos> previsao;
        for (const FichaReceita &r : p_.receitas) {
            tab("RECDIS", "FICHA,EMPRESA,CODRE,EXTRA,EXP_TCE,VINGRUPO,VINCODIGO,BALCO,BALCO_TCE,COD_TCE,FICHA_EXTRA,TIPO,"
                          "TOTOR,TOTAT,DT_INSERIR")
                .inserir({r.ficha, r.empresa, r.codre, r.extra ? u8("S") : u8("N"), r.extra ? db::Value(u8("S")) : db::Value(),
                          vinculoGrupo(u8("1")), vinculoCodigo(r.fonte), txt(r.balco), txt(r.balcoTce), txt(r.codTce),
                          r.fichaExtra ? db::Value(r.fichaExtra) : db::Value(), txt(r.tipo),
                          r.extra ? db::Value() : dinheiro(r.totor), r.totat >= 0 ? dinheiro(r.totat) : db::Value(),
                          QDate(ano_, 1, 1)});
            // For "1112.50.01.01" the cuts give "1000.00.00.00", "1100.00.00.00", "1110.00.00.00",
            // "1112.00.00.00", "1112.50.00.00", "1112.50.01.00" and the leaf. Each receives the
            // forecast once.
            if (!r.extra && r.totor != 0) {
                // The forecast of each level: '1000.00.00.00', '1700.00.00.00' ... the leaf.
                // A code whose lower levels are zeros is one line for several cuts: counted once.
                const QString m = u8("0000.00.00.00");
                std::set<QString> niveis;
                for (int corte : {1, 2, 3, 4, 7, 10, 13})
                    niveis.insert(r.codre.left(corte) + m.mid(corte));
                for (const QString &n : niveis)
                    previsao[n] += r.totor;
            }
        }
        for (const Deducao &d : p_.deducoes)
            tab("RECORC_DEDUCOES", "FICHA,CODRE_REF,CODRE,COD_TCE,VALOR").inserir({d.ficha, d.codreRef, d.codre, d.codTce, dinheiro(d.valor)});
        for (const auto &[codre, total] : previsao) {
            std::vector<db::Value> v{codre, dinheiro(total)};
            // Eleven equal integer shares, with the remainder in December. A total of 1000
            // centavos gives 83 for January to November and 87 for December.
            const Centavos mes = total / 12;
            for (int m = 1; m <= 12; ++m)
                v.push_back(dinheiro(m == 12 ? total - mes * 11 : mes));
            tab("PREREC", "CODRE,TOTAL,VJANEIRO,VFEVEREIRO,VMARCO,VABRIL,VMAIO,VJUNHO,VJULHO,VAGOSTO,VSETEMBRO,"
                          "VOUTUBRO,VNOVEMBRO,VDEZEMBRO")
                .inserir(v);
        }
    }

    // ---------------------------------------------------------------- commitments

    void despes(const Empenho &e, int pkemp, int pkempa, int nempg, const QDate &data, Centavos valor, bool reforco,
                const QString &historico, int subem)
    {
        // Shared by a commitment and its movements. Only the original (pkempa 0) carries the first
        // parcel's due date and document, plus DTLIQ when it is liquidated as a whole.
        // Extra-budget commitments leave the nature columns NULL.
        const FichaDespesa &f = p_.fichas[size_t(e.ficha)];
        const QString nat = e.extra ? QString() : naturezaEmpenho(e);
        const bool classificado = !nat.isEmpty();
        QDate venc, liquidacao;
        QString doc;
        if (!e.parcelas.empty() && pkempa == 0) {
            venc = e.parcelas.front().dataLiq;
            doc = e.parcelas.front().doc;
            if (e.liquidacaoUnica)
                liquidacao = venc;
        }
        tab("DESPES", "PKEMP,PKEMPA,NEMPG,FICHA,CODIF,DATAE,VADEM,TPEM,REFORCO,LICIT,PROCLIC,PRODU,CATEGORIA,GRUPO,"
                      "MODALIDADE,ELEMENTO,DESDOBRO,VINGRUPO,VINCODIGO,CODOBRA,CODLO_ANT,CFPRO_ANT,CATEC_ANT,CATEC,"
                      "SUBEM,DOCUM,VENCI,PROC,CONTRATO,DTLIQ")
            .inserir({pkemp, pkempa ? db::Value(pkempa) : db::Value(), nempg, f.ficha, e.codif, data, dinheiro(valor),
                      e.tpem, reforco ? db::Value(u8("S")) : db::Value(), txt(e.licit), txt(e.proclic), historico,
                      classificado ? db::Value(nat.mid(0, 1)) : db::Value(), classificado ? db::Value(nat.mid(2, 1)) : db::Value(),
                      classificado ? db::Value(nat.mid(4, 2)) : db::Value(), classificado ? db::Value(nat.mid(7, 2)) : db::Value(),
                      txt(e.desdobro), vinculoGrupo(u8("1")), vinculoCodigo(e.restos ? e.fonteAnt : f.fonte), e.codobra ? db::Value(e.codobra) : db::Value(),
                      txt(e.codloAnt), txt(e.cfproAnt), txt(e.catecAnt),
                      classificado ? db::Value(nat + u'.' + e.desdobro) : db::Value(), subem, txt(doc), dia(venc),
                      txt(e.proc), txt(e.contrato), dia(liquidacao)});
    }

    // A positive movement is a reinforcement. A negative one reads as a cancellation for
    // carried-over commitments, as an annulment of the unused balance for kinds ES, RD and GL, and
    // as a quantity reduction otherwise.
    QString historicoMovimento(const Empenho &e, const Movimento &m) const
    {
        if (m.valor > 0)
            return QStringLiteral("REFORÇO DO EMPENHO Nº %1 PARA ATENDER AO ADITIVO DE VALOR DO CONTRATO ORIGINAL").arg(e.nempg);
        if (e.restos)
            return QStringLiteral("CANCELAMENTO DE RESTOS A PAGAR NÃO PROCESSADOS DO EMPENHO Nº %1/%2 POR NÃO EXECUÇÃO DO OBJETO")
                .arg(e.nempg)
                .arg(e.data.year());
        if (e.tpem == u8("ES") || e.tpem == u8("RD") || e.tpem == u8("GL"))
            return QStringLiteral("ANULAÇÃO DO SALDO NÃO UTILIZADO DO EMPENHO Nº %1, CONFORME APURAÇÃO DA DESPESA REALIZADA").arg(e.nempg);
        return QStringLiteral("ANULAÇÃO DO EMPENHO Nº %1 POR REDUÇÃO DO QUANTITATIVO SOLICITADO PELA UNIDADE REQUISITANTE").arg(e.nempg);
    }

    // A commitment liquidated as a whole keeps its liquidation in DESPES.DTLIQ: its parcel
    // carries only the payment.
    void dessub(const Empenho &e, const Parcela &pc)
    {
        // For a commitment liquidated as a whole, DATAE and VADEM stay NULL here, because
        // DESPES.DTLIQ holds the liquidation.
        const bool liquida = !e.liquidacaoUnica && pc.liq != 0;
        tab("DESSUB", "PKEMP,NUMSUB,NUMSUBA,DOC,DATAE,VADEM,DTPAG,VAPAG")
            .inserir({e.pkemp, pc.numsub, pc.numsuba ? db::Value(pc.numsuba) : db::Value(), txt(pc.doc),
                      e.liquidacaoUnica ? db::Value() : dia(pc.dataLiq), liquida ? dinheiro(pc.liq) : db::Value(),
                      dia(pc.dataPag), pc.pag != 0 ? dinheiro(pc.pag) : db::Value()});
    }

    // Writes only the part of each carried-over commitment dated before the exercise. Its
    // current-year movements and parcels come through eventos.
    void historicoRestos()
    {
        for (const Empenho &e : p_.empenhos) {
            if (!e.restos)
                continue;
            despes(e, e.pkemp, 0, e.nempg, e.data, e.valor, false, e.historico, int(e.parcelas.size()));
            for (const Movimento &m : e.movimentos)
                if (m.data.year() < ano_)
                    despes(e, m.pkemp, e.pkemp, m.nempg, m.data, m.valor, m.valor > 0, historicoMovimento(e, m), 0);
            for (const Parcela &pc : e.parcelas)
                if (pc.dataLiq.isValid() && pc.dataLiq.year() < ano_)
                    dessub(e, pc);
        }
    }

    // ---------------------------------------------------------------- opening

    void abertura()
    {
        // Each nonzero opening bank balance becomes a bank line, cleared the same day, and is
        // counted in the account totals.
        const QDate inicio(ano_, 1, 1);
        for (size_t i = 0; i < cad_.contas.size(); ++i) {
            const Centavos v = p_.saldoInicialContas[i];
            if (v != 0)
                ordcai(int(i), inicio, v, u8("SALDO DO EXERCÍCIO ANTERIOR"), {}, {}, {}, inicio);
        }
        // Each entity's opening sides are balanced by 237110100 with the opposite sign. A sum of
        // +5000 becomes a credit of 5000, so the opening nets to zero.
        std::map<int, Centavos> soma;
        for (const auto &[chave, valor] : p_.abertura) {
            const auto &[ug, balco, d] = chave;
            diario_.lado(ug, inicio, ie::abertura, balco, d, valor);
            soma[ug] += valor;
        }
        Dimensao patrimonio;
        patrimonio.isf = u8("P");
        for (const auto &[ug, valor] : soma)
            diario_.lado(ug, inicio, ie::abertura, u8("237110100"), patrimonio, -valor);

        for (const FichaReceita &r : p_.receitas)
            if (!r.extra && r.totor != 0)
                diario_.partida(r.empresa, inicio, ie::abertura, u8("521110100"), dimReceita(r), u8("621100000"), dimReceita(r), r.totor);
        for (const FichaDespesa &f : p_.fichas)
            if (!f.extra && f.dotac != 0)
                diario_.partida(f.empresa, inicio, ie::abertura, u8("522110100"), dimFicha(f), u8("622110100"), dimFicha(f), f.dotac);
        for (const Empenho &e : p_.empenhos) {
            if (!e.restos)
                continue;
            // The situation is taken on 31 December of the previous year, under the previous
            // entity. The unliquidated part goes to 531/631 and the liquidated but unpaid part to
            // 532/632.
            const Situacao s = situacao(e, inicio.addDays(-1));
            const Dimensao d = dimEmpenho(e);
            diario_.partida(e.empresaAnt, inicio, ie::abertura, u8("531100000"), d, u8("631100000"), d, s.empenhado - s.liquidado);
            diario_.partida(e.empresaAnt, inicio, ie::abertura, u8("532100000"), d, u8("632100000"), d, s.liquidado - s.pago);
        }
    }

    // ---------------------------------------------------------------- the year's events

    void eventos()
    {
        // Everything dated in the exercise is collected and then replayed in date order.
        std::vector<Evento> ev;
        std::map<QString, std::vector<int>> alteracoes;
        for (int i = 0; i < int(p_.alteracoes.size()); ++i)
            alteracoes[p_.alteracoes[size_t(i)].decreto].push_back(i);
        for (int i = 0; i < int(p_.decretos.size()); ++i)
            ev.push_back({p_.decretos[size_t(i)].data, Evento::Decreto, i, 0});
        for (int i = 0; i < int(p_.empenhos.size()); ++i) {
            const Empenho &e = p_.empenhos[size_t(i)];
            if (!e.restos)
                ev.push_back({e.data, Evento::Empenho, i, 0});
            for (int k = 0; k < int(e.movimentos.size()); ++k)
                if (e.movimentos[size_t(k)].data.year() == ano_)
                    ev.push_back({e.movimentos[size_t(k)].data, Evento::Movimento, i, k});
            for (int k = 0; k < int(e.parcelas.size()); ++k) {
                const Parcela &pc = e.parcelas[size_t(k)];
                // Only steps dated within the exercise become events. A positive payment is a
                // payment, a negative one is a reversal, and zero is neither.
                if (pc.dataLiq.isValid() && pc.dataLiq.year() == ano_)
                    ev.push_back({pc.dataLiq, Evento::Parcela, i, k});
                if (pc.pag > 0 && pc.dataPag.year() == ano_)
                    ev.push_back({pc.dataPag, Evento::Pagamento, i, k});
                if (pc.pag < 0 && pc.dataPag.year() == ano_)
                    ev.push_back({pc.dataPag, Evento::Estorno, i, k});
            }
        }
        for (int i = 0; i < int(p_.arrecadacoes.size()); ++i)
            ev.push_back({p_.arrecadacoes[size_t(i)].data, Evento::Arrecadacao, i, 0});
        for (int i = 0; i < int(p_.transferencias.size()); ++i)
            ev.push_back({p_.transferencias[size_t(i)].data, Evento::Transferencia, i, 0});
        for (int i = 0; i < int(p_.pendencias.size()); ++i)
            ev.push_back({p_.pendencias[size_t(i)].data, Evento::Pendencia, i, 0});
        // Sorts by date, then by kind. The sort is stable, so steps with the same date and kind
        // keep plan order.
        std::stable_sort(ev.begin(), ev.end(), [](const Evento &x, const Evento &y) {
            if (x.data != y.data)
                return x.data < y.data;
            return x.tipo < y.tipo;
        });
        for (const Evento &e : ev) {
            switch (e.tipo) {
            case Evento::Decreto:
                // Alterations are grouped by their decree field and looked up by the decree's
                // number; a decree with none gets an empty list.
                decreto(e.a, alteracoes[p_.decretos[size_t(e.a)].numero]);
                break;
            case Evento::Empenho:
                empenho(p_.empenhos[size_t(e.a)]);
                break;
            case Evento::Movimento:
                movimento(p_.empenhos[size_t(e.a)], p_.empenhos[size_t(e.a)].movimentos[size_t(e.b)]);
                break;
            case Evento::Parcela:
                liquidacao(p_.empenhos[size_t(e.a)], p_.empenhos[size_t(e.a)].parcelas[size_t(e.b)]);
                break;
            case Evento::Pagamento:
                pagamento(p_.empenhos[size_t(e.a)], p_.empenhos[size_t(e.a)].parcelas[size_t(e.b)]);
                break;
            case Evento::Estorno:
                estornoPagamento(p_.empenhos[size_t(e.a)], p_.empenhos[size_t(e.a)].parcelas[size_t(e.b)]);
                break;
            case Evento::Arrecadacao:
                arrecadacao(p_.arrecadacoes[size_t(e.a)]);
                break;
            case Evento::Transferencia:
                transferencia(p_.transferencias[size_t(e.a)]);
                break;
            case Evento::Pendencia:
                pendencia(p_.pendencias[size_t(e.a)]);
                break;
            }
        }
    }

    // A positive alteration debits 522120100 and credits 622110100. A reduction debits 622110100
    // and credits 522190100 with the amount made positive.
    void decreto(int i, const std::vector<int> &alteracoes)
    {
        const Decreto &d = p_.decretos[size_t(i)];
        tab("CADDECRETO", "DECRETO,LEI,DTLAN").inserir({d.numero, d.lei, d.data});
        for (int k : alteracoes) {
            const Alteracao &a = p_.alteracoes[size_t(k)];
            const FichaDespesa &f = p_.fichas[size_t(a.ficha)];
            tab("DESALD", "FICHA,DECRETO,IE,VALOR,DTLAN").inserir({f.ficha, a.decreto, a.ie, dinheiro(a.valor), a.data});
            const Dimensao dim = dimFicha(f);
            if (a.valor > 0)
                diario_.partida(f.empresa, a.data, ie::credito, u8("522120100"), dim, u8("622110100"), dim, a.valor);
            else
                diario_.partida(f.empresa, a.data, ie::credito, u8("622110100"), dim, u8("522190100"), dim, -a.valor);
        }
    }

    bool orcamentario(const Empenho &e) const { return !e.restos && !e.extra; }

    // DESPES is always written, but only commitments that are neither carried over nor
    // extra-budget reach the journal here.
    void empenho(const Empenho &e)
    {
        despes(e, e.pkemp, 0, e.nempg, e.data, e.valor, false, e.historico, int(e.parcelas.size()));
        if (!orcamentario(e))
            return;
        const Dimensao d = dimEmpenho(e);
        diario_.partida(e.empresa, e.data, ie::empenho, u8("622110100"), d, u8("622130100"), d, e.valor);
        diario_.partida(e.empresa, e.data, ie::empenho, u8("522920101"), d, u8("622920101"), d, e.valor);
    }

    void movimento(const Empenho &e, const Movimento &m)
    {
        despes(e, m.pkemp, e.pkemp, m.nempg, m.data, m.valor, m.valor > 0, historicoMovimento(e, m), 0);
        const Dimensao d = dimEmpenho(e);
        // A negative cancellation of −300 becomes 300, debiting 631100000 and crediting 631900000
        // under the previous entity.
        if (e.restos) {
            diario_.partida(e.empresaAnt, m.data, ie::restos, u8("631100000"), d, u8("631900000"), d, -m.valor);
            return;
        }
        if (!orcamentario(e))
            return;
        diario_.partida(e.empresa, m.data, ie::empenho, u8("622110100"), d, u8("622130100"), d, m.valor);
        diario_.partida(e.empresa, m.data, ie::empenho, u8("522920101"), d, u8("622920101"), d, m.valor);
    }

    // Carried-over liquidations credit 213110100 under the previous entity. Current ones write
    // three pairs, crediting the liability chosen by contaPassivo.
    void liquidacao(const Empenho &e, const Parcela &pc)
    {
        dessub(e, pc);
        if (e.extra)
            return;
        const Dimensao d = dimEmpenho(e);
        const Dimensao df = comFornecedor(d, e);
        const QString nat = naturezaEmpenho(e);
        const int ug = e.restos ? e.empresaAnt : e.empresa;
        if (e.restos) {
            diario_.partida(ug, pc.dataLiq, ie::restos, u8("631100000"), d, u8("631300000"), d, pc.liq);
            diario_.partida(ug, pc.dataLiq, ie::restos, contaVariacao(nat, divida(e)), df, u8("213110100"), df, pc.liq);
            return;
        }
        diario_.partida(ug, pc.dataLiq, ie::liquidacao, u8("622130100"), d, u8("622130300"), d, pc.liq);
        diario_.partida(ug, pc.dataLiq, ie::liquidacao, u8("622920101"), d, u8("622920103"), d, pc.liq);
        diario_.partida(ug, pc.dataLiq, ie::liquidacao, contaVariacao(nat, divida(e)), df, contaPassivo(nat), df, pc.liq);
    }

    // One CHEQORD id per order and bank account, reused by its later parcels and reversals. The
    // counter is shared with the withholding rows.
    int cheque(int ordem, int conta, const QString &numero)
    {
        auto &id = cheques_[{ordem, conta}];
        if (id == 0) {
            id = ++cheqord_;
            tab("CHEQORD", "CHEQORD,ORDPG,CONTA,CHEQN").inserir({id, p_.ordens[size_t(ordem)].ordpg, cad_.contas[size_t(conta)].conta, numero});
        }
        return id;
    }

    // Journal of a payment (negative: its annulment) of a commitment.
    void diarioPagamento(const Empenho &e, const Parcela &pc, const QDate &data, Centavos valor)
    {
        const Dimensao d = dimEmpenho(e);
        const Dimensao df = comFornecedor(d, e);
        const QString banco = contaContabil(pc.conta);
        if (e.extra) {
            const FichaDespesa &f = p_.fichas[size_t(e.ficha)];
            Dimensao di;
            di.isf = u8("F");
            diario_.partida(e.empresa, data, ie::extra, f.balcoTce, di, banco, dimConta(pc.conta), valor);
            return;
        }
        if (e.restos) {
            const int ug = e.empresaAnt;
            // A carried-over parcel liquidated before the exercise moves 632100000 to 632200000;
            // one liquidated this year moves 631300000 to 631400000.
            if (pc.dataLiq.year() < ano_)
                diario_.partida(ug, data, ie::restos, u8("632100000"), d, u8("632200000"), d, valor);
            else
                diario_.partida(ug, data, ie::restos, u8("631300000"), d, u8("631400000"), d, valor);
            diario_.partida(ug, data, ie::restos, u8("213110100"), df, banco, dimConta(pc.conta), valor);
            return;
        }
        const QString nat = naturezaEmpenho(e);
        diario_.partida(e.empresa, data, ie::pagamento, u8("622130300"), d, u8("622130400"), d, valor);
        diario_.partida(e.empresa, data, ie::pagamento, u8("622920103"), d, u8("622920104"), d, valor);
        diario_.partida(e.empresa, data, ie::pagamento, contaPassivo(nat), df, banco, dimConta(pc.conta), valor);
    }

    void pagamento(const Empenho &e, const Parcela &pc)
    {
        const OrdemPagamento &o = p_.ordens[size_t(pc.ordem)];
        // ORDPAG is written once per order, however many parcels it pays.
        if (ordensGravadas_.insert(pc.ordem).second)
            tab("ORDPAG", "ORDPG,ORDPGSEQ,EMPRESA,COMP,DTPAG,CODIF,PRODU")
                .inserir({o.ordpg, o.seq, o.empresa, u8("S"), o.data, o.codif,
                          QStringLiteral("PAGAMENTO DO EMPENHO Nº %1 - ").arg(e.nempg) + e.historico.left(200)});
        tab("SUBORD", "PKEMP,NUMSUB,ORDPG").inserir({e.pkemp, pc.numsub, o.ordpg});
        const int ch = cheque(pc.ordem, pc.conta, pc.cheque);
        // With a payment of 1000 and withholdings of 100 and 50, the main line has VALOR 850 and
        // DESCO 150, followed by DESCONTO lines of 100 and 50.
        Centavos retido = 0;
        for (const Retencao &r : pc.retencoes)
            retido += r.valor;
        const QString conta = cad_.contas[size_t(pc.conta)].conta;
        auto &rateio = tab("RATEIO_PAGAMENTO", "ID,ORDPG,PKEMP,NEMPG,NUMSUB,CONTA,CHEQN,ITEM,VALOR,DESCO,ANULA,DTLAN,EMPRESA");
        rateio.inserir({++rateio_, o.ordpg, e.pkemp, e.nempg, pc.numsub, conta, pc.cheque, pc.item,
                        dinheiro(pc.pag - retido), dinheiro(retido), dinheiro(0), pc.dataPag, o.empresa});
        for (const Retencao &r : pc.retencoes)
            rateio.inserir({++rateio_, o.ordpg, e.pkemp, e.nempg, pc.numsub, conta, u8("DESCONTO"), pc.item, dinheiro(r.valor),
                            dinheiro(0), dinheiro(0), pc.dataPag, o.empresa});
        // A payment is money out, hence −pc.pag.
        ordcai(pc.conta, pc.dataPag, -pc.pag,
               QStringLiteral("OP %1 - EMPENHO %2 - ").arg(o.seq).arg(e.nempg) + cad_.fornecedores[size_t(e.codif)].nome,
               ch, {}, {}, conciliacao(pc.conta, pc.dataPag, true));
        diarioPagamento(e, pc, pc.dataPag, pc.pag);
    }

    // pc.pag is negative here, so the bank line is money back in, ANULA is positive, and
    // diarioPagamento's negative amount swaps the payment's sides. It clears the same day.
    void estornoPagamento(const Empenho &e, const Parcela &pc)
    {
        const OrdemPagamento &o = p_.ordens[size_t(pc.ordem)];
        const int ch = cheque(pc.ordem, pc.conta, pc.cheque);
        tab("RATEIO_PAGAMENTO", "ID,ORDPG,PKEMP,NEMPG,NUMSUB,CONTA,CHEQN,ITEM,VALOR,DESCO,ANULA,DTLAN,EMPRESA")
            .inserir({++rateio_, o.ordpg, e.pkemp, e.nempg, pc.numsub, cad_.contas[size_t(pc.conta)].conta, pc.cheque,
                      pc.item, dinheiro(pc.pag), dinheiro(0), dinheiro(-pc.pag), pc.dataPag, o.empresa});
        ordcai(pc.conta, pc.dataPag, -pc.pag, QStringLiteral("ESTORNO DA OP %1 - EMPENHO %2").arg(o.seq).arg(e.nempg), ch, {},
               {}, pc.dataPag);
        diarioPagamento(e, pc, pc.dataPag, pc.pag);
    }

    // ---------------------------------------------------------------- revenue and cash

    void arrecadacao(const Arrecadacao &a)
    {
        // A receipt withheld from a commitment parcel shares one DESCONTO cheque per order; the
        // last parcel matching numsub decides. Other receipts get a new ORDCRE.
        int ordcre = 0;
        int desconto = 0;
        const Empenho *origem = a.empenho >= 0 ? &p_.empenhos[size_t(a.empenho)] : nullptr;
        if (origem) {
            for (const Parcela &pc : origem->parcelas)
                if (pc.numsub == a.numsub) {
                    auto &id = descontos_[pc.ordem];
                    if (id == 0) {
                        id = ++cheqord_;
                        tab("CHEQORD", "CHEQORD,ORDPG,CONTA,CHEQN")
                            .inserir({id, p_.ordens[size_t(pc.ordem)].ordpg, cad_.contas[size_t(pc.conta)].conta, u8("DESCONTO")});
                    }
                    desconto = id;
                }
        } else {
            ordcre = ++ordcre_;
            tab("ORDCRE", "ORDCRE").inserir({ordcre});
        }
        for (const LinhaArrecadacao &l : a.linhas) {
            const FichaReceita &r = p_.receitas[size_t(l.receita)];
            const ContaBancaria &k = cad_.contas[size_t(l.conta)];
            tab("RECEIT", "PKREC,FICHA,VAREC,DTLAN,FICHADEDUZ,PKEMP,NUMSUB,DTREC,NLANC,HISTO,CONTA")
                .inserir({++pkrec_, r.ficha, dinheiro(l.valor), a.data,
                          l.deduz >= 0 ? db::Value(p_.receitas[size_t(l.deduz)].ficha) : db::Value(),
                          origem ? db::Value(origem->pkemp) : db::Value(), origem ? db::Value(a.numsub) : db::Value(), a.data,
                          a.nlanc, a.historico, k.conta});
            if (origem)
                tab("DESCSUB", "PKEMP,NUMSUB,FICHA,COMP,VALOR").inserir({origem->pkemp, a.numsub, r.ficha, u8("S"), dinheiro(l.valor)});
            ordcai(l.conta, a.data, l.valor, a.historico, desconto ? db::Value(desconto) : db::Value(),
                   ordcre ? db::Value(ordcre) : db::Value(), {}, origem ? a.data : conciliacao(l.conta, a.data, false));

            const Dimensao banco = dimConta(l.conta);
            // Extra-budget receipts debit the bank and credit the extra account. For a deduction
            // of −200, the amount is made positive: 621300000 is debited 200 against 621100000,
            // and 352210100 is debited 200 against the bank. The deduction's revenue column
            // replaces the first digit with 9.
            if (r.extra) {
                Dimensao di;
                di.isf = u8("F");
                diario_.partida(r.empresa, a.data, ie::extra, k.balcoTce, banco, r.balcoTce, di, l.valor);
            } else if (l.deduz >= 0) {
                const FichaReceita &deduzida = p_.receitas[size_t(l.deduz)];
                Dimensao dd = dimReceita(deduzida);
                dd.codre = u8("9") + soDigitos(origemReceita(deduzida.codre)).mid(1);
                diario_.partida(r.empresa, a.data, ie::deducao, u8("621300000"), dd, u8("621100000"), dimReceita(deduzida), -l.valor);
                diario_.partida(r.empresa, a.data, ie::deducao, u8("352210100"), dimReceita(deduzida), k.balcoTce, banco, -l.valor);
            } else {
                const Dimensao dr = dimReceita(r);
                diario_.partida(r.empresa, a.data, ie::receita, u8("621100000"), dr, u8("621200000"), dr, l.valor);
                diario_.partida(r.empresa, a.data, ie::receita, k.balcoTce, banco, contaReceita(r.codre), dr, l.valor);
            }
        }
    }

    // Between entities, each journal meets its own bank line: the origin debits 351110100 against
    // its bank, and the destination credits 451110100 against its bank. Both bank lines clear on
    // the day.
    void transferencia(const Transferencia &t)
    {
        const ContaBancaria &o = cad_.contas[size_t(t.contaOrigem)];
        const ContaBancaria &d = cad_.contas[size_t(t.contaDestino)];
        if (t.entreEntidades) {
            tab("TRANSFENTIDADE", "ENTIDADEORIGEM,ENTIDADEDESTINO,CONTAORIGEM,CONTADESTINO,VALOR,DTLAN")
                .inserir({o.empresa, d.empresa, o.conta, d.conta, dinheiro(t.valor), t.data});
            const QString nome = d.empresa == 2   ? QStringLiteral("REPASSE DO DUODÉCIMO À CÂMARA MUNICIPAL")
                                 : o.empresa == 2 ? QStringLiteral("DEVOLUÇÃO DE SALDO DO DUODÉCIMO À PREFEITURA")
                                                  : QStringLiteral("APORTE AO REGIME PRÓPRIO DE PREVIDÊNCIA");
            ordcai(t.contaOrigem, t.data, -t.valor, nome, {}, {}, t.numero, t.data);
            ordcai(t.contaDestino, t.data, t.valor, nome, {}, {}, t.numero, t.data);
            diario_.partida(o.empresa, t.data, ie::transferencia, u8("351110100"), Dimensao(), o.balcoTce,
                            dimConta(t.contaOrigem), t.valor);
            diario_.partida(d.empresa, t.data, ie::transferencia, d.balcoTce, dimConta(t.contaDestino), u8("451110100"),
                            Dimensao(), t.valor);
            return;
        }
        const QString nome = QStringLiteral("DEPÓSITO DO NUMERÁRIO ARRECADADO NO CAIXA");
        ordcai(t.contaOrigem, t.data, -t.valor, nome, {}, {}, t.numero, t.data);
        ordcai(t.contaDestino, t.data, t.valor, nome, {}, {}, t.numero, t.data);
        diario_.partida(o.empresa, t.data, ie::transferencia, d.balcoTce, dimConta(t.contaDestino), o.balcoTce,
                        dimConta(t.contaOrigem), t.valor);
    }

    // Writes only a reconciliation item, with no bank line and no journal entry.
    void pendencia(const PendenciaBanco &pb)
    {
        tab("CONCILIA_PENDENCIA", "REG,CONTA,DTLAN,NOME,DEBIT,CREDI,DTBAIXA")
            .inserir({++pendencia_, cad_.contas[size_t(pb.conta)].conta, pb.data, pb.nome, dinheiro(0), dinheiro(pb.credito),
                      dia(pb.baixa)});
    }

    // ---------------------------------------------------------------- year end

    void fimDeAno()
    {
        // Current commitments are inscribed with the exercise as document year. This must run
        // before encerrar so that IE 32 reaches month 13 of the balances.
        const QDate fim(ano_, 12, 31);
        for (const Empenho &e : p_.empenhos) {
            if (!orcamentario(e))
                continue;
            const Situacao s = situacao(e, fim);
            Dimensao d = dimEmpenho(e);
            d.anoDoc = QString::number(ano_);
            diario_.partida(e.empresa, fim, ie::inscricao, u8("531700000"), d, u8("631700000"), d, s.empenhado - s.liquidado);
            diario_.partida(e.empresa, fim, ie::inscricao, u8("532700000"), d, u8("632700000"), d, s.liquidado - s.pago);
        }
        diario_.encerrar();
    }

    void contas()
    {
        // DEBIT is money out. CREDI is money in minus the opening balance, which abertura counted
        // as a bank line: an opening of 5000 plus receipts of 2000 gives creditos_ 7000 and CREDI
        // 2000.
        for (size_t i = 0; i < cad_.contas.size(); ++i) {
            const ContaBancaria &k = cad_.contas[i];
            tab("DESCON", "CONTA,BANCO,AGENCIA,CONTAC,RECUR,BALCO,BALCO_TCE,CLASSPI,EMPRESA,VINGRUPO,VINCODIGO,TIPO,DTLAN,"
                          "SALDOINICIAL,DEBIT,CREDI,SALDO,DT_INSERIR")
                .inserir({k.conta, txt(k.banco), txt(k.agencia), txt(k.contac), k.recur, k.balco, k.balcoTce, k.classpi,
                          k.empresa, vinculoGrupo(u8("1")), vinculoCodigo(k.fonte), k.tipo, QDate(2000, 1, 3), dinheiro(p_.saldoInicialContas[i]),
                          dinheiro(debitos_[i]), dinheiro(creditos_[i] - p_.saldoInicialContas[i]), dinheiro(saldo_[i]),
                          QDate(ano_, 1, 1)});
        }
        // Accounts opened during the year have zero totals and are dated from their opening.
        for (const ContaBancaria &k : p_.contasNovas)
            tab("DESCON", "CONTA,BANCO,AGENCIA,CONTAC,RECUR,BALCO,BALCO_TCE,CLASSPI,EMPRESA,VINGRUPO,VINCODIGO,TIPO,DTLAN,"
                          "SALDOINICIAL,DEBIT,CREDI,SALDO,DT_INSERIR")
                .inserir({k.conta, k.banco, k.agencia, k.contac, k.recur, k.balco, k.balcoTce, k.classpi, k.empresa,
                          vinculoGrupo(u8("1")), vinculoCodigo(k.fonte), k.tipo, k.abertura, dinheiro(0), dinheiro(0),
                          dinheiro(0), dinheiro(0), k.abertura});
    }

    // The plan is held by reference, so it must outlive the writer.
    const Cadastro &cad_;
    const Plano &p_;
    Carga carga_;
    Diario diario_;
    int ano_;
    Aleatorio rng_;
    std::vector<Centavos> saldo_, debitos_, creditos_;
    int reg_ = 0, pkrec_ = 0, ordcre_ = 0, cheqord_ = 0, rateio_ = 0, pendencia_ = 0;
    // Maps each order and account to its CHEQORD id; descontos_ maps each order to its withholding
    // id.
    std::map<std::pair<int, int>, int> cheques_;
    std::map<int, int> descontos_;
    std::set<int> ordensGravadas_;
};

} // namespace

// Writes the plan returned by comCasosDeReceita, not the one passed in; it stays alive until
// executar returns.
Fechamento escreverExercicio(const QString &base, const Cadastro &cad, const Plano &plano)
{
    const Plano completo = comCasosDeReceita(cad, plano);
    Escritor e(base, cad, completo);
    return e.executar();
}

} // namespace tcepe::demo
