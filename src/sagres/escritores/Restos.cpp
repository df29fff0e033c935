// Writers of the carried-over commitment files (restos a pagar): their registration at the
// start of the year (24), annulments (25), payments (26), payment items (27), withholdings
// (28), payment annulments (35), liquidations (43) and liquidation annulments (44). A
// commitment is carried over when its budget item is booked on an account beginning 3211.
// Each writer runs a fixed number of queries: what the host looked up per row (the
// authoriser, the annulled commitment, the payment of a withholding, its type) is joined,
// grouped in the query or read once.
#include "sagres/escritores/Comum.h"
#include "sagres/escritores/DerivacoesEmpenho.h"
#include "sagres/FuncoesTCE.h"
#include "sagres/LogErros.h"
#include "sagres/TabelasTCE.h"

#include <QHash>

#include <optional>

namespace tcepe::sagres::escritores {

namespace {

const QString kRestos = QStringLiteral(" AND (%1.BALCO LIKE '3211%') ");

QString deRestos(const QString &alias)
{
    return kRestos.arg(alias);
}

QString numeroEmpenho(const db::Row &l, const EstadoExecucao &e, const char *coluna = "NEMPG")
{
    return FormataNEMPG(texto(l[coluna]), e.TipoNEMPG);
}

// ---- 24. RestosInscritos.txt --------------------------------------------------------------

const QString kTipoInscritos = QStringLiteral("RESTOS INSCRITOS");
const QString kSolucaoEmpenhoMenu = QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA > \"EMPENHOS\"");
const QString kSolucaoHistorico =
    QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA > \"EMPENHOS\", ALTERE E CORRIJA O HISTORICO DE DESPESA");
const QString kSolucaoOrdenador = QStringLiteral(
    "INFORME NESSE MÓDULO NO MENU \"CADASTROS AUXILIARES\"> \"CADASTRO DE ORDENADORES DE DESPESA");

// The authoriser of a unit on a date: the CPF of the one whose period started last, and
// whether another one covers the date too.
struct Ordenador {
    QString cpf;
    bool outros = false;
};

// The first DESPES row of each commitment number in each previous-year unit (the lowest key):
// its history stands for the carried-over commitment. The unit may be missing: compared as ''.
// "+ 0" keeps the engine from walking an index once per row and lets it hash the groups once.
const QString kPrimeiraLinhaNaUnidade = QStringLiteral(
    " JOIN (SELECT NEMPG, COALESCE(CODLO_ANT, '') AS CODLO_ANT, MIN(PKEMP) AS PKEMP FROM DESPES "
    "GROUP BY NEMPG, COALESCE(CODLO_ANT, '')) P ON P.NEMPG = D.NEMPG + 0 AND P.CODLO_ANT = COALESCE(D.CODLO_ANT, '') "
    "JOIN DESPES H ON H.PKEMP = P.PKEMP ");

struct SubElementoRestos {
    QString escrito;
    bool valido = true;
};

class RestosInscritos : public EscritorDoPeriodo {
public:
    using EscritorDoPeriodo::EscritorDoPeriodo;
    int numero() const override { return 24; }

    // The commitments still payable at the first day of the year, by their previous-year
    // classification (CFPRO_ANT "ff.sss.pppp.aaaa", CATEC_ANT "c.g.mm.ee.dd").
    Consulta consulta() const override
    {
        QString sql = QStringLiteral(
            "SELECT D.CODLO_ANT AS UNIDADE, B.EMPRESA, "
            "COALESCE(SUBSTRING(D.CFPRO_ANT FROM 1 FOR 2), '') AS FUNCAO, "
            "COALESCE(SUBSTRING(D.CFPRO_ANT FROM 4 FOR 3), '') AS SUBFUNCAO, "
            "COALESCE(SUBSTRING(D.CFPRO_ANT FROM 8 FOR 4), '') AS PROGRAMA, "
            "COALESCE(SUBSTRING(D.CFPRO_ANT FROM 13 FOR 4), '') AS PROJATIV, E.PROJATIV AS PROJATIV_VALID, "
            "COALESCE(SUBSTRING(D.CATEC_ANT FROM 1 FOR 1), '') AS CATEGORIA, "
            "COALESCE(SUBSTRING(D.CATEC_ANT FROM 3 FOR 1), '') AS GRUPO, "
            "COALESCE(SUBSTRING(D.CATEC_ANT FROM 5 FOR 2), '') AS MODALIDADE, "
            "COALESCE(SUBSTRING(D.CATEC_ANT FROM 8 FOR 2), '') AS ELEMENTO, "
            "COALESCE(SUBSTRING(D.CATEC_ANT FROM 11 FOR 2), '') AS DESDOBRO, "
            "D.LICIT, COALESCE(D.PROCLIC, '') AS NUMLIC, D.NEMPG, D.TPEM, D.DATAE, F.INSMF, F.CODIF, "
            "B.VINGRUPO || B.VINCODIGO AS VINCODIGO_TCE, "
            "CASE WHEN E.TIPO = '1' THEN '1' WHEN E.TIPO = '2' THEN '2' WHEN E.TIPO IN ('3', '4') THEN '9' END "
            "AS TIPO_ACAO, H.PRODU, "
            "SUM(D.VADEM) AS VADEM, SUM(A.PROCESSADO) AS PROCESSADO, SUM(A.NPROCESSADO) AS NPROCESSADO "
            "FROM CALCULA_APAGAR(?) A JOIN DESDIS B ON B.FICHA = A.FICHA JOIN DESPES D ON D.PKEMP = A.PKEMP "
            "JOIN DESFOR F ON F.CODIF = A.CODIF "
            "JOIN VINCODIGO V ON V.VINGRUPO = B.VINGRUPO AND V.VINCODIGO = B.VINCODIGO "
            "LEFT JOIN TABPROJATIV E ON E.PROJATIV = SUBSTRING(D.CFPRO_ANT FROM 13 FOR 4) ") +
            kPrimeiraLinhaNaUnidade + QStringLiteral("WHERE A.VADEM > 0 ") + deRestos(QStringLiteral("B")) +
            filtro().para(QStringLiteral("B")) +
            QStringLiteral("GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22 "
                           "ORDER BY 1, 15, 17, 2, 19");
        return {sql, {inicio()}};
    }

    // Only January registers the carried-over commitments; the other months write the file
    // empty, as written ("1"), not as nothing found.
    QString statusSemLinhas() const override
    {
        return estado_.janeiro() ? QStringLiteral("3") : QStringLiteral("1");
    }

    // The authorisers of the first day and the sub-element list are read once.
    db::Rows linhas(ContextoEscrita &contexto) override
    {
        if (!estado_.janeiro())
            return {};
        db::Rows r = Escritor::linhas(contexto);
        if (r.empty())
            return r;
        const db::Rows ordenadores = contexto.leitura.query(
            QStringLiteral("SELECT Z.UNIDADE, X.CPF FROM TCEPI_ORDENADOR Z "
                           "JOIN TCEPI_AGENTEPOLITICO X ON X.CODIGO = Z.CODIGO_AG "
                           "WHERE Z.DTINI <= ? AND Z.DTFIM >= ? ORDER BY Z.UNIDADE, Z.DTINI, Z.CODIGO"),
            {inicio(), inicio()});
        for (const db::Row &o : ordenadores) {
            auto it = ordenadores_.find(texto(o["UNIDADE"]));
            if (it == ordenadores_.end()) {
                ordenadores_.insert(texto(o["UNIDADE"]), {texto(o["CPF"]), false});
            } else {
                // Ordered by start: the later one stands.
                it->cpf = texto(o["CPF"]);
                it->outros = true;
            }
        }
        if (contexto.tabelas) {
            subElementos_.emplace(contexto.tabelas->pasta());
            subElementos_->carrega(ListaTCE::SubElementoDespesa);
        }
        return r;
    }

    bool valida(const db::Row &l, ContextoEscrita &contexto, Validacao &v) override
    {
        const QString unid = texto(l["UNIDADE"]).trimmed();
        const QString nempg = texto(l["NEMPG"]);
        const QString id = QStringLiteral("EMPENHO: ") + VAZIO(nempg) + QStringLiteral("  - ENTIDADE: ") + texto(l["EMPRESA"]);
        const bool unidade99 = unid.startsWith(QLatin1String("99"));

        if (unid.isEmpty() || unidade99)
            v.ESCREVE_ERRO(kTipoInscritos,
                           QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA > \"EMPENHOS\", ALTERE E CORRIJA A UNIDADE "
                                          "ORÇAMENTÁRIA"),
                           QStringLiteral("EMPENHO/ENTIDADE - UNIDADE ORÇAMENTÁRIA INVÁLIDA"), id);

        if (!unidade99) {
            if (estado_.ano > 2010 && !despesaDePessoal(classificacao(l)) && SoNumeros(texto(l["INSMF"])).isEmpty())
                v.ESCREVE_ERRO(kTipoInscritos, QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES"),
                               QStringLiteral("CPF/CNPJ CREDOR INVALIDO"), texto(l["CODIF"]));

            const Ordenador o = ordenador(l);
            if (SoNumeros(o.cpf).isEmpty())
                v.ESCREVE_ERRO(kTipoInscritos, kSolucaoOrdenador, QStringLiteral("UNIDADE ORÇ. SEM ORDENADOR DE DESPESA"),
                               texto(l["UNIDADE"]));
            else if (o.outros)
                // Two authorisers on the first day: the later one is written and the
                // commitment named, so the register can be mended.
                v.ESCREVE_ERRO(kTipoInscritos, kSolucaoOrdenador,
                               QStringLiteral("UNIDADE ORÇ. COM MAIS DE UM ORDENADOR DE DESPESA"), id);

            if (vazio(texto(l["FUNCAO"])) || vazio(texto(l["SUBFUNCAO"])) || vazio(texto(l["PROGRAMA"])) ||
                vazio(texto(l["PROJATIV"])))
                v.ESCREVE_ERRO(kTipoInscritos, kSolucaoEmpenhoMenu,
                               QStringLiteral("EMPENHO - FUNCAO, SUB, PROG,PROJATIV IVALIDO"), id);

            if (l["PROJATIV_VALID"].isNull()) {
                const QString projativ = texto(l["PROJATIV"]);
                v.ESCREVE_ERRO(kTipoInscritos, kSolucaoEmpenhoMenu,
                               projativ.isEmpty()
                                   ? QStringLiteral("EMPENHO - PROJETO ATIVIDADE NAO PODE SER VAZIO")
                                   : QStringLiteral("EMPENHO - PROJETO ATIVIDADE INVALIDO(") + projativ + u')',
                               id);
            }
        }

        if (contexto.tabelas && !vazio(texto(l["ELEMENTO"])) && !contexto.tabelas->elementoValido(texto(l["ELEMENTO"])))
            v.ESCREVE_ERRO(kTipoInscritos,
                           QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA > \"EMPENHOS\", ALTERE E CORRIJA O "
                                          "ELEMENTO DE DESPESA"),
                           QStringLiteral("ELEMENTO DE DESPESA INVÁLIDO"), id);

        const QString hist = historico(l["PRODU"], QString()).trimmed();
        if (hist.isEmpty())
            v.ESCREVE_ERRO(kTipoInscritos, kSolucaoHistorico, QStringLiteral("HISTÓRICO É DE PREENCHIMENTO OBRIGATÓRIO"), id);
        if (hist.size() < 50)
            v.ESCREVE_ERRO(kTipoInscritos, kSolucaoHistorico, QStringLiteral("HISTÓRIO MENOR QUE 50 CARACTERES"), id);

        const SubElementoRestos s = subElemento(l);
        if (!s.valido)
            v.ESCREVE_ERRO(kTipoInscritos, QStringLiteral("INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS"),
                           QStringLiteral("SUBELEMENTO INFORMADO NO EMPENHO - [") + texto(l["ELEMENTO"]) +
                               QStringLiteral(" (") + subInformado(l) + QStringLiteral(") ] NÃO É VÁLIDO"),
                           nempg);
        return true;
    }

    QList<Campo> campos(const db::Row &l) const override
    {
        const QString modalidade = modalidadeLicitacao(texto(l["LICIT"]), ArquivoEmpenho::RestosInscritos);
        const QString licitacao = modalidade == u"9" || modalidade == u"6"
                                      ? QString()
                                      : FormataNumero(numeroLicitacao(texto(l["NUMLIC"])), 9);
        const QString cpf = SoNumeros(ordenador(l).cpf);
        const QString tipoAcao = texto(l["TIPO_ACAO"]);
        return {Campo(ano(l["DATAE"])),
                Campo::pronto(unidade(l["UNIDADE"])),
                Campo(l["FUNCAO"]),
                Campo(l["SUBFUNCAO"]),
                Campo(l["PROGRAMA"]),
                Campo(l["PROJATIV"]),
                Campo(tipoAcao.isEmpty() ? QStringLiteral("0") : tipoAcao),
                Campo(l["CATEGORIA"]),
                Campo(l["GRUPO"]),
                Campo(l["MODALIDADE"]),
                Campo(l["ELEMENTO"]),
                Campo(subElemento(l).escrito),
                Campo(FormataNumero(modalidade, 2)),
                Campo(numeroEmpenho(l, estado_)),
                Campo(tipoEmpenho(texto(l["TPEM"]), ArquivoEmpenho::RestosInscritos)),
                Campo(l["DATAE"]),
                Campo(l["VADEM"].decimalOr()),
                Campo::pronto(historico(l["PRODU"], QString())),
                Campo(credor(l)),
                Campo(l["VINCODIGO_TCE"]),
                Campo(l["PROCESSADO"].decimalOr()),
                Campo(l["NPROCESSADO"].decimalOr()),
                Campo::pronto(cpf.isEmpty() ? QString() : FormataNumero(cpf, 11)),
                Campo::pronto(licitacao),
                Campo(l["ELEMENTO"])};
    }

private:
    Ordenador ordenador(const db::Row &l) const { return ordenadores_.value(texto(l["UNIDADE"])); }

    // The bidding number: as file 14's process, except that a number without a slash is
    // zero-filled even when empty.
    static QString numeroLicitacao(const QString &numlic)
    {
        return numlic.isEmpty() ? PreencheZeros(numlic, 9) : processoLicitatorio(numlic);
    }

    // Computed for every row, whatever its unit.
    QString credor(const db::Row &l) const
    {
        if (despesaDePessoal(classificacao(l)))
            return QString(14, u'0');
        const QString insmf = texto(l["INSMF"]);
        if (!vazio(insmf))
            return FormataNumero(LimpaTexto(insmf), 14);
        if (estado_.ano <= 2010)
            return QStringLiteral("99999999999999");
        return FormataNumero(LimpaTexto(texto(l["CODIF"])), 14);
    }

    static QString subInformado(const db::Row &l)
    {
        const QString desdobro = texto(l["DESDOBRO"]);
        return desdobro.isEmpty() ? QStringLiteral("999") : QStringLiteral("0") + desdobro;
    }

    // "0" + DESDOBRO, or "999" without one. With the court's list: the pair (element,
    // sub-element), compared as numbers, must be in it; else (element, 999) gives "999"; else
    // the sub-element is not valid and is written as informed. An element or sub-element that
    // is not a number can be in no list: "999", not valid, and the run goes on.
    SubElementoRestos subElemento(const db::Row &l) const
    {
        SubElementoRestos s{subInformado(l), true};
        bool subNumero = false;
        const int sub = s.escrito.trimmed().toInt(&subNumero);
        bool elementoNumero = false;
        texto(l["ELEMENTO"]).trimmed().toInt(&elementoNumero);
        const bool comLista = subElementos_ && subElementos_->carregada(ListaTCE::SubElementoDespesa);
        if (!subNumero || (comLista && !elementoNumero))
            return {QStringLiteral("999"), false};
        if (!comLista)
            return s;
        const SubElemento achado =
            subElementos_->subElemento(texto(l["ELEMENTO"]), QStringLiteral("%1").arg(sub, 3, 10, QLatin1Char('0')));
        if (!achado.valido)
            s.valido = false;
        else if (achado.escrito == u"999")
            s.escrito = QStringLiteral("999");
        return s;
    }

    QHash<QString, Ordenador> ordenadores_;   // by unit, covering the first day
    std::optional<TabelasTCE> subElementos_; // the court's sub-elements, read with the rows
};

// ---- 25. EstornoRestos.txt ----------------------------------------------------------------

// The annulments of the month; the cancelled commitment (its number and date) is joined.
class EstornoRestos : public EscritorDoPeriodo {
public:
    using EscritorDoPeriodo::EscritorDoPeriodo;
    int numero() const override { return 25; }

    Consulta consulta() const override
    {
        QString sql = QStringLiteral("SELECT DISTINCT A.CODLO_ANT AS UNIDADE, X.NEMPG AS NUMEST, X.DATAE, X.DTLIQ, "
                                     "A.NEMPG, A.DATAE AS DATAEST, (A.VADEM * -1) AS VALOR, A.PRODU, "
                                     "A.DTLIQ AS DTLIQEST "
                                     "FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA "
                                     "LEFT JOIN DESPES X ON X.PKEMP = A.PKEMPA "
                                     "WHERE A.VADEM < 0 AND A.DATAE >= ? AND A.DATAE <= ? ") +
                      filtro().para(QStringLiteral("B")) + deRestos(QStringLiteral("B")) +
                      QStringLiteral("ORDER BY 1, 5, 6, 2, 7");
        return {sql, {inicio(), fim()}};
    }

    QList<Campo> campos(const db::Row &l) const override
    {
        return {Campo(ano(l["DATAE"])),
                Campo::pronto(unidade(l["UNIDADE"])),
                Campo(numeroEmpenho(l, estado_, "NUMEST")),
                Campo(numeroEmpenho(l, estado_)),
                Campo(l["DATAEST"]),
                Campo(l["VALOR"].decimalOr()),
                Campo::pronto(LimpaTexto(historico(l["PRODU"], QStringLiteral("NAO INFORMADO")).left(120)))};
    }
};

// ---- 26. PagamentosRestos.txt and 27. ItemPagamentosRestos.txt ----------------------------

// Allocations that are withholdings, not payments: their "cheque" is the word DESCONTO. A
// payment without a cheque number (cash) is not one of them.
const QString kNaoDesconto = QStringLiteral(" AND COALESCE(A.CHEQN, '') <> 'DESCONTO' ");

// The month's payments of carried-over commitments, in two parts: from bank accounts (any
// account not of the cash, 3111, or without a chart account) and from the cash.
QString pagamentosRestos(const QString &colunas, const QString &colunasCaixa, const QString &juncao,
                         const FiltroEmpresa &f)
{
    const QString corpo = QStringLiteral(" FROM RATEIO_PAGAMENTO A JOIN DESPES B ON B.PKEMP = A.PKEMP "
                                         "JOIN DESDIS C ON C.FICHA = B.FICHA JOIN DESCON D ON A.CONTA = D.CONTA ") +
                          juncao + QStringLiteral("WHERE A.DTLAN >= ? AND A.DTLAN <= ? ") + f.para(QStringLiteral("C")) +
                          deRestos(QStringLiteral("C")) + QStringLiteral("AND A.VALOR > 0 ") + kNaoDesconto;
    return QStringLiteral("SELECT DISTINCT ") + colunas + corpo +
           QStringLiteral("AND (D.BALCO NOT LIKE '3111%' OR D.BALCO IS NULL) UNION ALL SELECT DISTINCT ") + colunasCaixa +
           corpo + QStringLiteral("AND D.BALCO LIKE '3111%' ");
}

const QString kSolucaoUnidade = QStringLiteral("INFORME NO MÓDULO CONTAS \"DESPESA\"> \"EMPENHO\"> CAMPO \"LOCAL\"");
const QString kErroUnidade = QStringLiteral("UNINADE NÃO INFORMADA NO CADASTRO DO EMPENHO");
const QString kSolucaoVinculo = QStringLiteral(
    "INFORME NESSE MÓDULO NO MENU \"RELACIONAMENTO DAS TABELAS\"> \"RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO\"");
const QString kErroVinculo = QStringLiteral("RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO NÃO PREENCHIDOS");

class PagamentosRestos : public EscritorDoPeriodo {
public:
    using EscritorDoPeriodo::EscritorDoPeriodo;
    int numero() const override { return 26; }

    Consulta consulta() const override
    {
        const QString colunas = QStringLiteral("B.CODLO_ANT AS UNIDADE, A.NEMPG, A.ID, B.DATAE, A.DTLAN");
        const QString sql = pagamentosRestos(colunas, colunas, QString(), filtro()) + QStringLiteral("ORDER BY 2, 1, 3");
        return {sql, {inicio(), fim(), inicio(), fim()}};
    }

    bool valida(const db::Row &l, ContextoEscrita &, Validacao &v) override
    {
        if (SoNumeros(texto(l["UNIDADE"])).isEmpty())
            v.ESCREVE_ERRO(QStringLiteral("PAGAMENTOSRESTOS"), kSolucaoUnidade, kErroUnidade,
                           QStringLiteral("EMPENHO: ") + texto(l["NEMPG"]));
        return true;
    }

    QList<Campo> campos(const db::Row &l) const override
    {
        return {Campo(ano(l["DATAE"])), Campo::pronto(unidade(l["UNIDADE"])), Campo(numeroEmpenho(l, estado_)),
                Campo(l["ID"]), Campo(l["DTLAN"])};
    }
};

class ItemPagamentosRestos : public EscritorDoPeriodo {
public:
    using EscritorDoPeriodo::EscritorDoPeriodo;
    int numero() const override { return 27; }

    // Items are numbered within unit, commitment and payment, in a stated order (date,
    // account, cheque, amount), so no two lines share a key whatever order the engine reads.
    // The run sets a missing CLASSPI to '1' after its snapshot: read as the run leaves it.
    Consulta consulta() const override
    {
        const QString comum = QStringLiteral("B.CODLO_ANT AS UNIDADE, A.PKEMP, A.NEMPG, A.ID, A.DTLAN, A.VALOR, ");
        const QString meio = QStringLiteral(", D.BALCO, A.CHEQN, B.DATAE, ");
        const QString banco = comum + QStringLiteral("A.CONTA") + meio +
                              QStringLiteral("COALESCE(D.CLASSPI, '1') AS CLASSPI, V.VINCODIGO_TCE");
        const QString caixa = comum + QStringLiteral("CAST('000000000000' AS VARCHAR(20))") + meio +
                              QStringLiteral("CAST('1' AS VARCHAR(2)), V.VINCODIGO_TCE");
        const QString sql =
            QStringLiteral("SELECT X.*, ROW_NUMBER() OVER (PARTITION BY X.UNIDADE, X.NEMPG, X.ID "
                           "ORDER BY X.DTLAN, X.CONTA, X.CHEQN, X.VALOR) AS SEQUENCIA FROM (") +
            pagamentosRestos(banco, caixa,
                             QStringLiteral("JOIN VINCODIGO V ON V.VINGRUPO = B.VINGRUPO AND V.VINCODIGO = B.VINCODIGO "),
                             filtro()) +
            QStringLiteral(") X ORDER BY X.UNIDADE, X.NEMPG, X.ID, SEQUENCIA");
        return {sql, {inicio(), fim(), inicio(), fim()}};
    }

    // File 28 names, for each commitment, the first payment written here.
    db::Rows linhas(ContextoEscrita &contexto) override
    {
        db::Rows r = Escritor::linhas(contexto);
        contexto.primeiroPagamentoRestos.clear();
        for (const db::Row &l : r) {
            const qint64 pkemp = l["PKEMP"].intOr();
            const qint64 id = l["ID"].intOr();
            auto it = contexto.primeiroPagamentoRestos.find(pkemp);
            if (it == contexto.primeiroPagamentoRestos.end())
                contexto.primeiroPagamentoRestos.insert(pkemp, id);
            else if (id < *it)
                *it = id;
        }
        return r;
    }

    bool valida(const db::Row &l, ContextoEscrita &, Validacao &v) override
    {
        const QString tipo = QStringLiteral("PAGAMENTOS RESTOS");
        const QString id = QStringLiteral("EMPENHO: ") + texto(l["NEMPG"]);
        if (SoNumeros(texto(l["VINCODIGO_TCE"])).isEmpty())
            v.ESCREVE_ERRO(tipo, kSolucaoVinculo, kErroVinculo, id);
        if (SoNumeros(texto(l["UNIDADE"])).isEmpty())
            v.ESCREVE_ERRO(tipo, kSolucaoUnidade, kErroUnidade, id);
        return true;
    }

    QList<Campo> campos(const db::Row &l) const override
    {
        const QString conta =
            texto(l["BALCO"]).trimmed() == u"311101" ? QString(12, u'0') : FormataNumero(texto(l["CONTA"]).trimmed(), 12);
        return {Campo(ano(l["DATAE"])),
                Campo::pronto(unidade(l["UNIDADE"])),
                Campo(numeroEmpenho(l, estado_)),
                Campo(l["ID"]),
                Campo(l["VALOR"].decimalOr()),
                Campo::pronto(conta),
                Campo(l["CHEQN"]),
                Campo(l["VINCODIGO_TCE"]),
                Campo(texto(l["CLASSPI"])),
                Campo(l["SEQUENCIA"])};
    }
};

// ---- 28. RetencaoRestos.txt ---------------------------------------------------------------

// The month's withholdings on carried-over commitments, by commitment and withholding type
// (as file 20 groups them); the payment is the first that file 27 wrote for the commitment.
class RetencaoRestos : public EscritorDoPeriodo {
public:
    using EscritorDoPeriodo::EscritorDoPeriodo;
    int numero() const override { return 28; }

    Consulta consulta() const override
    {
        QString sql =
            QStringLiteral("SELECT B.CODLO_ANT AS UNIDADE, B.NEMPG, A.PKEMP, B.DATAE, "
                           "CASE WHEN SUBSTRING(D.CODRE FROM 1 FOR 7) = '1113.05' THEN '1' "
                           "WHEN SUBSTRING(D.CODRE FROM 1 FOR 7) = '1112.04' THEN '2' ELSE '5' END AS TIPO, "
                           "SUM(A.VAREC) AS VAREC "
                           "FROM RECEIT A JOIN DESPES B ON B.PKEMP = A.PKEMP LEFT JOIN DESDIS C ON C.FICHA = B.FICHA "
                           "LEFT JOIN RECDIS D ON D.FICHA = A.FICHA "
                           "WHERE A.DTLAN >= ? AND A.DTLAN <= ? ") +
            filtro().para(QStringLiteral("C")) + deRestos(QStringLiteral("C")) +
            QStringLiteral("GROUP BY 1, 2, 3, 4, 5 HAVING SUM(A.VAREC) <> 0 ORDER BY 1, 2, 3, 5");
        return {sql, {inicio(), fim()}};
    }

    db::Rows linhas(ContextoEscrita &contexto) override
    {
        pagamentos_ = contexto.primeiroPagamentoRestos;
        return Escritor::linhas(contexto);
    }

    QList<Campo> campos(const db::Row &l) const override
    {
        const Decimal valor = l["VAREC"].decimalOr();
        const auto pagamento = pagamentos_.constFind(l["PKEMP"].intOr());
        return {Campo(ano(l["DATAE"])),
                Campo::pronto(unidade(l["UNIDADE"])),
                Campo(numeroEmpenho(l, estado_)),
                Campo::pronto(pagamento == pagamentos_.cend() ? QString(7, u'0')
                                                              : FormataNumero(QString::number(*pagamento), 7)),
                Campo(valor),
                Campo(FormataNumero(texto(l["TIPO"]), 2)),
                Campo(valor < Decimal() ? QStringLiteral("2") : QStringLiteral("1"))};
    }

private:
    QHash<qint64, qint64> pagamentos_;
};

// ---- 35. PagamentoRestoEstorno.txt --------------------------------------------------------

// The month's payment annulments, each with the payment it cancels: the first (lowest ID)
// payment of the parcel the annulment refers to, grouped once and joined. "+ 0" on both sides:
// the engine would otherwise push the key into the grouping and walk the payments' commitment
// index once per annulment; without an index it hashes the groups once.
class PagamentoRestoEstorno : public EscritorDoPeriodo {
public:
    using EscritorDoPeriodo::EscritorDoPeriodo;
    int numero() const override { return 35; }

    Consulta consulta() const override
    {
        QString sql =
            QStringLiteral("SELECT DISTINCT P.ID, A.NEMPG, (A.VALOR * -1) AS VALOR, A.DTLAN, B.DATAE, "
                           "COALESCE(B.CODLO_ANT, C.CODLO) AS UNIDADE, G.VINCODIGO_TCE "
                           "FROM RATEIO_PAGAMENTO A JOIN DESPES B ON B.PKEMP = A.PKEMP "
                           "JOIN DESFOR D ON D.CODIF = B.CODIF JOIN DESDIS C ON C.FICHA = B.FICHA "
                           "JOIN DESCON E ON E.CONTA = A.CONTA "
                           "JOIN DESSUB S ON S.PKEMP = A.PKEMP AND S.NUMSUB = A.NUMSUB "
                           "JOIN VINCODIGO G ON G.VINGRUPO = B.VINGRUPO AND G.VINCODIGO = B.VINCODIGO "
                           "LEFT JOIN (SELECT PKEMP, NUMSUB, MIN(ID) AS ID FROM RATEIO_PAGAMENTO WHERE VALOR > 0 "
                           "AND COALESCE(CHEQN, '') <> 'DESCONTO' "
                           "GROUP BY PKEMP, NUMSUB) P ON P.PKEMP + 0 = S.PKEMP + 0 AND P.NUMSUB = S.NUMSUBA + 0 "
                           "WHERE A.DTLAN >= ? AND A.DTLAN <= ? AND A.VALOR < 0 ") +
            deRestos(QStringLiteral("C")) + filtro().para(QStringLiteral("C")) +
            QStringLiteral("ORDER BY 6, 2, 4, 1, 3");
        return {sql, {inicio(), fim()}};
    }

    bool valida(const db::Row &l, ContextoEscrita &, Validacao &v) override
    {
        if (SoNumeros(texto(l["VINCODIGO_TCE"])).isEmpty())
            v.ESCREVE_ERRO(QStringLiteral("ESTORNO PAGAMENTOS RESTOS"), kSolucaoVinculo, kErroVinculo,
                           QStringLiteral("EMPENHO: ") + texto(l["NEMPG"]));
        return true;
    }

    QList<Campo> campos(const db::Row &l) const override
    {
        return {Campo(ano(l["DATAE"])), Campo::pronto(unidade(l["UNIDADE"])), Campo(numeroEmpenho(l, estado_)),
                Campo(l["ID"]), Campo(l["DTLAN"]), Campo(l["VALOR"].decimalOr())};
    }
};

// ---- 43. LiquidacaoRestos.txt and 44. LiquidacaoRestosEstorno.txt -------------------------

class LiquidacaoRestos : public EscritorDoPeriodo {
public:
    using EscritorDoPeriodo::EscritorDoPeriodo;
    int numero() const override { return 43; }

    Consulta consulta() const override
    {
        QString sql =
            QStringLiteral("SELECT EXTRACT(YEAR FROM P.DATAE) AS ANOEMPENHO, P.CODLO_ANT AS UNIDADE, P.NEMPG, A.NUMSUB, "
                           "A.DATAE, A.PRODU, B.VINGRUPO || B.VINCODIGO AS VINCODIGO_TCE, SUM(A.VADEM) AS VALOR "
                           "FROM VIEWLIQ A JOIN DESPES P ON P.PKEMP = A.PKEMP JOIN DESDIS B ON B.FICHA = P.FICHA "
                           "JOIN DESFOR C ON C.CODIF = P.CODIF "
                           "JOIN VINCODIGO V ON V.VINGRUPO = B.VINGRUPO AND V.VINCODIGO = B.VINCODIGO "
                           "WHERE A.DATAE >= ? AND A.DATAE <= ? AND A.VADEM > 0 ") +
            deRestos(QStringLiteral("B")) + filtro().para(QStringLiteral("B")) +
            QStringLiteral("GROUP BY 1, 2, 3, 4, 5, 6, 7 ORDER BY 2, 3, 4, 5, 1, 7, 6");
        return {sql, {inicio(), fim()}};
    }

    QList<Campo> campos(const db::Row &l) const override
    {
        return {Campo(texto(l["ANOEMPENHO"])),
                Campo::pronto(unidade(l["UNIDADE"])),
                Campo(numeroEmpenho(l, estado_)),
                Campo(l["NUMSUB"]),
                Campo(l["DATAE"]),
                Campo(l["VALOR"].decimalOr()),
                Campo(l["VINCODIGO_TCE"]),
                Campo::pronto(historico(l["PRODU"], QStringLiteral("NADA INFORMADO")))};
    }
};

class LiquidacaoRestosEstorno : public EscritorDoPeriodo {
public:
    using EscritorDoPeriodo::EscritorDoPeriodo;
    int numero() const override { return 44; }

    Consulta consulta() const override
    {
        // Only the annulment rows of VIEWLIQ are read: a second VIEWLIQ joined on the annulled
        // parcel would bring no column and could only count an annulment twice.
        QString sql =
            QStringLiteral("SELECT D.CODLO_ANT AS UNIDADE, D.DATAE AS DTEMP, D.NEMPG, A.NUMSUB, A.DATAE AS DTLIQ, "
                           "SUM(A.VADEM * -1) AS VALOR "
                           "FROM VIEWLIQ A JOIN DESPES D ON D.PKEMP = A.PKEMP JOIN DESDIS B ON B.FICHA = D.FICHA "
                           "JOIN DESFOR C ON C.CODIF = D.CODIF "
                           "WHERE A.DATAE >= ? AND A.DATAE <= ? AND A.VADEM < 0 ") +
            deRestos(QStringLiteral("B")) + filtro().para(QStringLiteral("B")) +
            QStringLiteral("GROUP BY 1, 2, 3, 4, 5 ORDER BY 1, 3, 4, 5, 2");
        return {sql, {inicio(), fim()}};
    }

    QList<Campo> campos(const db::Row &l) const override
    {
        return {Campo(ano(l["DTEMP"])), Campo::pronto(unidade(l["UNIDADE"])), Campo(numeroEmpenho(l, estado_)),
                Campo(l["NUMSUB"]), Campo(l["DTLIQ"]), Campo(l["VALOR"].decimalOr())};
    }
};

[[maybe_unused]] const bool registrados =
    registraEscritor(24, fabrica<RestosInscritos>()) && registraEscritor(25, fabrica<EstornoRestos>()) &&
    registraEscritor(26, fabrica<PagamentosRestos>()) && registraEscritor(27, fabrica<ItemPagamentosRestos>()) &&
    registraEscritor(28, fabrica<RetencaoRestos>()) && registraEscritor(35, fabrica<PagamentoRestoEstorno>()) &&
    registraEscritor(43, fabrica<LiquidacaoRestos>()) && registraEscritor(44, fabrica<LiquidacaoRestosEstorno>());

} // namespace

} // namespace tcepe::sagres::escritores
