// Writers of the expenditure execution files: commitments (14), their annulments (15) and
// reinforcements (16), liquidations (17), payments (18), payment items (19), retentions (20),
// payment annulments (33) and liquidation annulments (34). Budget items only (DESDIS.EXTRA = 'N'),
// the run's entities and the reference period. Each writer runs a fixed number of queries: what
// the host looked up per row (the annulled commitment's number, the authoriser's CPF, the
// client record) is joined into the file's query or read once.
#include "sagres/escritores/Comum.h"
#include "sagres/escritores/DerivacoesEmpenho.h"
#include "sagres/FuncoesTCE.h"
#include "sagres/TabelasTCE.h"

#include <stdexcept>

namespace tcepe::sagres::escritores {

namespace {

// The first DESPES row of each commitment number and budget item (the lowest key): its
// history stands for the whole commitment. Joined as H on the query's row A, which belongs to
// its own group, so an inner join keeps every row. The host need not index NEMPG: "+ 0" keeps
// the engine from walking the FICHA index once per row and lets it hash the grouped rows once.
const QString kPrimeiraLinha = QStringLiteral(
    " JOIN (SELECT NEMPG, FICHA, MIN(PKEMP) AS PKEMP FROM DESPES GROUP BY NEMPG, FICHA) F "
    "ON F.NEMPG = A.NEMPG AND F.FICHA = A.FICHA + 0 JOIN DESPES H ON H.PKEMP = F.PKEMP ");

// Items of the budget proper that are not carried-over commitments.
QString semRestos(const QString &alias)
{
    return QStringLiteral(" AND (%1.BALCO NOT LIKE '3211%' OR %1.BALCO IS NULL) ").arg(alias);
}

// The start of the records of files 17 to 20 after the frame: exercise year, unit, commitment
// and parcel.
QList<Campo> inicioRegistro(const db::Row &l, const EstadoExecucao &e)
{
    return {e.ANO, Campo::pronto(unidade(l["UNIDADE"])), Campo(FormataNEMPG(texto(l["NEMPG"]), e.TipoNEMPG)),
            Campo(l["NUMSUB"])};
}

// ---- 14. Empenhos.txt ---------------------------------------------------------------------

const QString kSolucaoEmpenhos = QStringLiteral("INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS");

class Empenhos : public EscritorDoPeriodo {
public:
    using EscritorDoPeriodo::EscritorDoPeriodo;
    int numero() const override { return 14; }

    Consulta consulta() const override
    {
        // The authoriser is a subquery, not a join: two authorisers on one date (which the run
        // refuses before writing) fail the query instead of writing the commitment twice.
        QString sql = QStringLiteral(
            "SELECT B.CODLO AS UNIDADE, B.FUNCAO, B.SUBFUNCAO, B.PROGRAMA, B.PROJATIV, A.CATEGORIA, A.GRUPO, "
            "A.MODALIDADE, A.ELEMENTO, A.DESDOBRO, B.ELEMENTO AS ELEMENTO_DOTACAO, A.LICIT, "
            "COALESCE(A.PROCLIC, '') AS NUMLIC, A.NEMPG, A.TPEM, A.DATAE, A.VADEM, C.INSMF, C.CODIF, "
            "A.VINGRUPO || A.VINCODIGO AS VINCODIGO_TCE, "
            "CASE WHEN E.TIPO = '1' THEN '1' WHEN E.TIPO = '2' THEN '2' WHEN E.TIPO IN ('3', '4') THEN '9' END "
            "AS TIPO_ACAO, H.PRODU, "
            "(SELECT G.CPF FROM TCEPI_ORDENADOR O JOIN TCEPI_AGENTEPOLITICO G ON G.CODIGO = O.CODIGO_AG "
            "WHERE O.UNIDADE = B.CODLO AND O.DTINI <= A.DATAE AND O.DTFIM >= A.DATAE) AS AG_CPF "
            "FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA JOIN DESFOR C ON C.CODIF = A.CODIF "
            "JOIN VINCODIGO V ON V.VINGRUPO = A.VINGRUPO AND V.VINCODIGO = A.VINCODIGO "
            "JOIN TABPROJATIV E ON E.PROJATIV = B.PROJATIV LEFT JOIN CADOBRA W ON W.SEQUENCIAL = A.CODOBRA ") +
            kPrimeiraLinha +
            QStringLiteral("WHERE A.VADEM > 0 AND (A.REFORCO IS NULL OR A.REFORCO = '') AND A.DATAE >= ? AND "
                           "A.DATAE <= ? AND B.EXTRA = 'N' ") +
            filtro().para(QStringLiteral("B")) + QStringLiteral(" ORDER BY A.NEMPG, A.PKEMP");
        return {sql, {inicio(), fim()}};
    }

    db::Rows linhas(ContextoEscrita &contexto) override
    {
        db::Rows r = Escritor::linhas(contexto);
        // The sub-element list is read only when there are commitments, and only if its file
        // is there.
        if (!r.empty() && contexto.tabelas) {
            subElementos_.emplace(contexto.tabelas->pasta());
            subElementos_->carrega(ListaTCE::SubElementoDespesa);
        }
        return r;
    }

    bool valida(const db::Row &l, ContextoEscrita &contexto, Validacao &v) override
    {
        const QString tipo = QStringLiteral("EMPENHOS");
        const QString nempg = VAZIO(texto(l["NEMPG"]));
        if (contexto.tabelas && !contexto.tabelas->elementoValido(texto(l["ELEMENTO"])))
            v.ESCREVE_ERRO(tipo, QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA > \"EMPENHOS\", ALTERE E CORRIJA O "
                                                "ELEMENTO DE DESPESA"),
                           QStringLiteral("ELEMENTO DE DESPESA INVÁLIDO"), QStringLiteral("EMPENHO: ") + nempg);

        if (!despesaDePessoal(classificacao(l)) && LimpaTexto(texto(l["INSMF"])).isEmpty() && estado_.ANO.toInt() > 2010)
            v.ESCREVE_ERRO(tipo, QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES"),
                           QStringLiteral("CPF/CNPJ DO CREDOR INVALIDO"), VAZIO(texto(l["CODIF"])));

        if (SoNumeros(texto(l["AG_CPF"])).isEmpty())
            v.ESCREVE_ERRO(tipo,
                           QStringLiteral("INFORME NESSE MÓDULO NO MENU \"CADASTROS AUXILIARES\"> \"CADASTRO DE ORDENADORES "
                                          "DE DESPESA\""),
                           QStringLiteral("UNIDADE ORÇ. SEM ORDENADOR DE DESPESA"), VAZIO(texto(l["UNIDADE"])));

        if (historico(l["PRODU"], QStringLiteral("NADA INFORMADO")).size() < 50)
            v.ESCREVE_ERRO(tipo, kSolucaoEmpenhos, QStringLiteral("HISTÓRIO MENOR QUE 50 CARACTERES"), nempg);

        if (!subElemento(l).valido)
            v.ESCREVE_ERRO(tipo, kSolucaoEmpenhos,
                           QStringLiteral("SUBELEMENTO INFORMADO NO EMPENHO - [") + classificacao(l) +
                               QStringLiteral(" (999) ] NÃO É VÁLIDO"),
                           nempg);
        return true;
    }

    QList<Campo> campos(const db::Row &l) const override
    {
        QString elementoDotacao = texto(l["ELEMENTO_DOTACAO"]).trimmed();
        if (elementoDotacao.isEmpty() || elementoDotacao == u"00")
            elementoDotacao = QStringLiteral("99");
        const QString modalidade = modalidadeLicitacao(texto(l["LICIT"]));
        const QString processo =
            modalidade == u"9" ? QString() : FormataNumero(processoLicitatorio(texto(l["NUMLIC"])), 9);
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
                Campo(elementoDotacao),
                Campo(subElemento(l).escrito),
                Campo(FormataNumero(modalidade, 2)),
                Campo(FormataNEMPG(texto(l["NEMPG"]), estado_.TipoNEMPG)),
                Campo(tipoEmpenho(texto(l["TPEM"]))),
                Campo(l["DATAE"]),
                Campo(l["VADEM"].decimalOr()),
                Campo::pronto(historico(l["PRODU"], QStringLiteral("NADA INFORMADO"))),
                Campo(documentoCredor(l, estado_)),
                Campo::pronto(processo),
                Campo::pronto(texto(l["VINCODIGO_TCE"])),
                Campo(SoNumeros(texto(l["AG_CPF"]))),
                Campo(l["ELEMENTO"])};
    }

private:
    // The run's ANO is CADCLI.MEXER read at the start of the run: the client record is not
    // read again per commitment.
    static QString documentoCredor(const db::Row &l, const EstadoExecucao &e)
    {
        if (despesaDePessoal(classificacao(l)))
            return QString(14, u'0');
        const QString insmf = texto(l["INSMF"]);
        if (!LimpaTexto(insmf).isEmpty())
            return FormataNumero(SoNumeros(insmf), 14);
        if (e.ano <= 2010)
            return QStringLiteral("99999999999999");
        return FormataNumero(SoNumeros(texto(l["CODIF"])), 14);
    }

    // "0" + DESDOBRO when the court's list has it for the element, else "999". An element that
    // is not a number can have no sub-element in the list: "999", reported as not valid, and
    // the run goes on.
    SubElemento subElemento(const db::Row &l) const
    {
        const QString desdobro = texto(l["DESDOBRO"]);
        SubElemento s;
        if (desdobro.isEmpty()) {
            s.escrito = QStringLiteral("999");
            return s;
        }
        const QString sub = FormataNumero(QStringLiteral("0") + desdobro, 3);
        if (!subElementos_) {
            s.escrito = sub;
            return s;
        }
        try {
            return subElementos_->subElemento(texto(l["ELEMENTO"]), sub);
        } catch (const std::invalid_argument &) {
            s.escrito = QStringLiteral("999");
            s.verificado = true;
            s.valido = false;
            return s;
        }
    }

    std::optional<TabelasTCE> subElementos_; // the court's sub-elements, read with the rows
};

// ---- 15. EmpenhoEstorno.txt and 16. EmpenhoReforco.txt -----------------------------------

// The movements of a commitment in the period, grouped per entry; the annulled or reinforced
// commitment's number is joined (X) rather than read per row.
class MovimentoEmpenho : public EscritorDoPeriodo {
public:
    MovimentoEmpenho(const EstadoExecucao &e, bool estorno) : EscritorDoPeriodo(e), estorno_(estorno) {}
    int numero() const override { return estorno_ ? 15 : 16; }

    Consulta consulta() const override
    {
        QString sql = QStringLiteral("SELECT B.CODLO AS UNIDADE, A.NEMPG, A.DATAE, A.PKEMPA, A.FICHA, H.PRODU, "
                                     "X.NEMPG AS NUMEST, ") +
                      QLatin1String(estorno_ ? "-SUM(A.VADEM)" : "SUM(A.VADEM)") +
                      QStringLiteral(" AS VADEM FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA "
                                     "JOIN DESFOR C ON C.CODIF = A.CODIF LEFT JOIN DESPES X ON X.PKEMP = A.PKEMPA ") +
                      kPrimeiraLinha + QStringLiteral("WHERE A.DATAE >= ? AND A.DATAE <= ? AND B.EXTRA = 'N' ") +
                      filtro().para(QStringLiteral("B")) +
                      QLatin1String(estorno_ ? " AND A.VADEM < 0 " : " AND A.VADEM > 0 AND A.REFORCO = 'S' ") +
                      QStringLiteral("GROUP BY B.CODLO, A.NEMPG, A.DATAE, A.PKEMPA, A.FICHA, H.PRODU, X.NEMPG "
                                     "ORDER BY 1, 2, 3, 4, 5");
        return {sql, {inicio(), fim()}};
    }

    QList<Campo> campos(const db::Row &l) const override
    {
        return {estado_.ANO,
                Campo::pronto(unidade(l["UNIDADE"])),
                Campo(FormataNEMPG(texto(l["NUMEST"]), estado_.TipoNEMPG)),
                Campo(FormataNEMPG(texto(l["NEMPG"]), estado_.TipoNEMPG)),
                Campo(l["DATAE"]),
                Campo(l["VADEM"].decimalOr()),
                Campo::pronto(LimpaTexto(historico(l["PRODU"], QStringLiteral("NAO INFORMADO"))).left(150))};
    }

private:
    bool estorno_;
};

class EmpenhoEstorno : public MovimentoEmpenho {
public:
    explicit EmpenhoEstorno(const EstadoExecucao &e) : MovimentoEmpenho(e, true) {}
};

class EmpenhoReforco : public MovimentoEmpenho {
public:
    explicit EmpenhoReforco(const EstadoExecucao &e) : MovimentoEmpenho(e, false) {}
};

// ---- 17. Liquidacao.txt -------------------------------------------------------------------

class Liquidacao : public EscritorDoPeriodo {
public:
    using EscritorDoPeriodo::EscritorDoPeriodo;
    int numero() const override { return 17; }

    Consulta consulta() const override
    {
        QString sql =
            QStringLiteral("SELECT B.CODLO AS UNIDADE, P.NEMPG, A.NUMSUB, A.DATAE, A.PRODU, "
                           "B.VINGRUPO || B.VINCODIGO AS VINCODIGO_TCE, SUM(A.VADEM) AS VADEM "
                           "FROM VIEWLIQ A JOIN DESPES P ON P.PKEMP = A.PKEMP JOIN DESDIS B ON B.FICHA = P.FICHA "
                           "JOIN DESFOR F ON F.CODIF = P.CODIF "
                           "JOIN VINCODIGO V ON V.VINGRUPO = B.VINGRUPO AND V.VINCODIGO = B.VINCODIGO "
                           "WHERE A.DATAE >= ? AND A.DATAE <= ? AND A.VADEM > 0 AND B.EXTRA = 'N' ") +
            semRestos(QStringLiteral("B")) + filtro().para(QStringLiteral("B")) +
            QStringLiteral("GROUP BY B.CODLO, P.NEMPG, A.NUMSUB, A.DATAE, A.PRODU, B.VINGRUPO || B.VINCODIGO "
                           "ORDER BY 1, 2, 3, 4, 5, 6");
        return {sql, {inicio(), fim()}};
    }

    QList<Campo> campos(const db::Row &l) const override
    {
        return inicioRegistro(l, estado_) + QList<Campo>{
                Campo(l["DATAE"]),
                Campo(l["VADEM"].decimalOr()),
                Campo::pronto(historico(l["PRODU"], QStringLiteral("NADA INFORMADO"))),
                Campo::pronto(texto(l["VINCODIGO_TCE"]))};
    }
};

// ---- 18. Pagamentos.txt -------------------------------------------------------------------

// The discounts of commitments' parcels (DESCSUB, COMP = 'S') that a revenue entry A settles.
// DESCSUB has no key: DISTINCT, so a discount entered twice never counts an entry twice. The
// host need not index RECEIT by commitment: "+ 0" keeps the engine from walking RECEIT's FICHA
// index once per discount and lets it hash the month's entries once.
const QString kDescontoDaParcela = QStringLiteral(
    " JOIN (SELECT DISTINCT PKEMP, NUMSUB, FICHA FROM DESCSUB WHERE COMP = 'S') S "
    "ON S.PKEMP = A.PKEMP AND S.NUMSUB = A.NUMSUB AND S.FICHA = A.FICHA + 0 ");

class Pagamentos : public EscritorDoPeriodo {
public:
    using EscritorDoPeriodo::EscritorDoPeriodo;
    int numero() const override { return 18; }

    Consulta consulta() const override
    {
        // Payments allocated to bank accounts, and payments settled by a revenue entry.
        const QString f = filtro().para(QStringLiteral("C"));
        QString sql =
            QStringLiteral("SELECT CAST(SUBSTRING(T.CODLO FROM 1 FOR 8) AS VARCHAR(8)) AS UNIDADE, "
                           "CAST(A.NEMPG AS INTEGER) AS NEMPG, CAST(A.NUMSUB AS INTEGER) AS NUMSUB, "
                           "CAST(A.DTLAN AS DATE) AS DTLAN "
                           "FROM RATEIO_PAGAMENTO A JOIN DESPES B ON B.PKEMP = A.PKEMP JOIN DESDIS C ON C.FICHA = B.FICHA "
                           "LEFT JOIN TABUNIDADE T ON T.CODLO = C.CODLO "
                           "WHERE A.DTLAN >= ? AND A.DTLAN <= ? AND A.VALOR > 0 AND C.EXTRA = 'N' ") +
            f +
            QStringLiteral(" UNION "
                           "SELECT CAST(SUBSTRING(T.CODLO FROM 1 FOR 8) AS VARCHAR(8)), CAST(B.NEMPG AS INTEGER), "
                           "CAST(COALESCE(A.NUMSUB, 1) AS INTEGER), CAST(A.DTLAN AS DATE) "
                           "FROM RECEIT A") + kDescontoDaParcela +
            QStringLiteral("JOIN DESPES B ON B.PKEMP = A.PKEMP JOIN DESFOR E ON E.CODIF = B.CODIF "
                           "JOIN DESDIS C ON C.FICHA = B.FICHA JOIN RECDIS D ON D.FICHA = A.FICHA "
                           "LEFT JOIN TABUNIDADE T ON T.CODLO = C.CODLO "
                           "WHERE A.VAREC < 0 AND A.DTLAN >= ? AND A.DTLAN <= ? AND C.EXTRA = 'N' ") +
            f + QStringLiteral(" ORDER BY 1, 4, 2, 3");
        return {sql, {inicio(), fim(), inicio(), fim()}};
    }

    QList<Campo> campos(const db::Row &l) const override
    {
        return inicioRegistro(l, estado_) + QList<Campo>{Campo(l["DTLAN"])};
    }
};

// ---- 19. ItemPagamento.txt ----------------------------------------------------------------

// Payment allocations that are not discounts. A payment without a cheque number (cash) is an
// item too: a NULL CHEQN is not 'DESCONTO'.
const QString kNaoDesconto = QStringLiteral(" AND COALESCE(A.CHEQN, '') <> 'DESCONTO' ");

class ItemPagamento : public EscritorDoPeriodo {
public:
    using EscritorDoPeriodo::EscritorDoPeriodo;
    int numero() const override { return 19; }

    Consulta consulta() const override
    {
        // The run sets a missing CLASSPI to '1' after its snapshot is taken: read it as the run
        // leaves it.
        QString sql =
            QStringLiteral("SELECT C.CODLO AS UNIDADE, A.NEMPG, A.NUMSUB, A.CONTA, A.CHEQN, E.BANCO, E.AGENCIA, "
                           "B.VINGRUPO || B.VINCODIGO AS VINCODIGO_TCE, COALESCE(E.CLASSPI, '1') AS CLASSPI, A.ITEM, "
                           "E.BALCO, SUM(A.VALOR) AS VALOR "
                           "FROM RATEIO_PAGAMENTO A JOIN DESPES B ON B.PKEMP = A.PKEMP "
                           "JOIN DESFOR D ON D.CODIF = B.CODIF JOIN DESDIS C ON C.FICHA = B.FICHA "
                           "JOIN DESCON E ON E.CONTA = A.CONTA "
                           "JOIN VINCODIGO V ON V.VINGRUPO = B.VINGRUPO AND V.VINCODIGO = B.VINCODIGO "
                           "WHERE A.DTLAN >= ? AND A.DTLAN <= ? AND A.VALOR > 0 AND C.EXTRA = 'N' ") +
            kNaoDesconto + semRestos(QStringLiteral("C")) + filtro().para(QStringLiteral("C")) +
            QStringLiteral("GROUP BY C.CODLO, A.NEMPG, A.NUMSUB, A.CONTA, A.CHEQN, E.BANCO, E.AGENCIA, "
                           "B.VINGRUPO || B.VINCODIGO, COALESCE(E.CLASSPI, '1'), A.ITEM, E.BALCO "
                           "ORDER BY 1, 2, 3, 10, 4, 5, 6, 7, 8, 9, 11");
        return {sql, {inicio(), fim()}};
    }

    QList<Campo> campos(const db::Row &l) const override
    {
        const QString conta =
            texto(l["BALCO"]).trimmed() == u"311101" ? QString(12, u'0') : FormataNumero(texto(l["CONTA"]).trimmed(), 12);
        return inicioRegistro(l, estado_) + QList<Campo>{
                Campo(l["VALOR"].decimalOr()),
                Campo(conta),
                Campo(l["CHEQN"]),
                Campo(l["VINCODIGO_TCE"]),
                Campo(texto(l["CLASSPI"])),
                Campo(l["ITEM"])};
    }
};

// ---- 20. Retencao.txt ---------------------------------------------------------------------

class Retencao : public EscritorDoPeriodo {
public:
    using EscritorDoPeriodo::EscritorDoPeriodo;
    int numero() const override { return 20; }

    Consulta consulta() const override
    {
        QString sql =
            QStringLiteral("SELECT T.CODLO AS UNIDADE, B.NEMPG, COALESCE(A.NUMSUB, 1) AS NUMSUB, "
                           "CASE WHEN SUBSTRING(D.CODRE FROM 1 FOR 7) = '1113.05' THEN '1' "
                           "WHEN SUBSTRING(D.CODRE FROM 1 FOR 7) = '1112.04' THEN '2' ELSE '5' END AS TIPO, "
                           "SUM(A.VAREC) AS VAREC "
                           "FROM RECEIT A") + kDescontoDaParcela +
            QStringLiteral("JOIN DESPES B ON B.PKEMP = A.PKEMP JOIN DESFOR E ON E.CODIF = B.CODIF "
                           "JOIN DESDIS C ON C.FICHA = B.FICHA JOIN RECDIS D ON D.FICHA = A.FICHA "
                           "LEFT JOIN TABUNIDADE T ON T.CODLO = C.CODLO "
                           "WHERE A.DTLAN >= ? AND A.DTLAN <= ? AND C.EXTRA = 'N' ") +
            filtro().para(QStringLiteral("C")) +
            QStringLiteral("GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4");
        return {sql, {inicio(), fim()}};
    }

    QList<Campo> campos(const db::Row &l) const override
    {
        const Decimal valor = l["VAREC"].decimalOr();
        const QString tipoLancamento = valor > Decimal() ? QStringLiteral("1")
                                       : valor < Decimal() ? QStringLiteral("2")
                                                           : QStringLiteral("0");
        return inicioRegistro(l, estado_) + QList<Campo>{
                Campo(valor),
                Campo(FormataNumero(texto(l["TIPO"]), 2)),
                Campo(tipoLancamento)};
    }
};

// ---- 33. PagamentoEstorno.txt and 34. LiquidacaoEstorno.txt -------------------------------

// One record for both: the commitment's year, not the exercise's.
QList<Campo> camposAnulacao(const db::Row &l, const EstadoExecucao &e, const db::Value &data)
{
    return {Campo(ano(l["DTEMP"])),
            Campo::pronto(unidade(l["UNIDADE"])),
            Campo(FormataNEMPG(texto(l["NEMPG"]), e.TipoNEMPG)),
            Campo(l["NUMSUB"]),
            Campo(data),
            Campo(l["VALOR"].decimalOr())};
}

class PagamentoEstorno : public EscritorDoPeriodo {
public:
    using EscritorDoPeriodo::EscritorDoPeriodo;
    int numero() const override { return 33; }

    Consulta consulta() const override
    {
        QString sql =
            QStringLiteral("SELECT B.DATAE AS DTEMP, C.CODLO AS UNIDADE, A.NEMPG, A.NUMSUB, A.DTLAN, "
                           "-SUM(A.VALOR) AS VALOR "
                           "FROM RATEIO_PAGAMENTO A JOIN DESPES B ON B.PKEMP = A.PKEMP "
                           "JOIN DESFOR D ON D.CODIF = B.CODIF JOIN DESDIS C ON C.FICHA = B.FICHA "
                           "JOIN DESCON E ON E.CONTA = A.CONTA "
                           "JOIN VINCODIGO V ON V.VINGRUPO = B.VINGRUPO AND V.VINCODIGO = B.VINCODIGO "
                           "WHERE A.DTLAN >= ? AND A.DTLAN <= ? AND A.VALOR < 0 AND C.EXTRA = 'N' ") +
            kNaoDesconto + semRestos(QStringLiteral("C")) + filtro().para(QStringLiteral("C")) +
            QStringLiteral("GROUP BY B.DATAE, C.CODLO, A.NEMPG, A.NUMSUB, A.DTLAN ORDER BY 2, 3, 4, 5, 1");
        return {sql, {inicio(), fim()}};
    }

    QList<Campo> campos(const db::Row &l) const override
    {
        return camposAnulacao(l, estado_, l["DTLAN"]);
    }
};

class LiquidacaoEstorno : public EscritorDoPeriodo {
public:
    using EscritorDoPeriodo::EscritorDoPeriodo;
    int numero() const override { return 34; }

    Consulta consulta() const override
    {
        // Only the annulment rows of VIEWLIQ are read: a second VIEWLIQ joined on the annulled
        // parcel would bring no column and could only count an annulment twice.
        QString sql =
            QStringLiteral("SELECT B.CODLO AS UNIDADE, D.DATAE AS DTEMP, D.NEMPG, A.NUMSUB, A.DATAE AS DTLIQ, "
                           "SUM(-A.VADEM) AS VALOR "
                           "FROM VIEWLIQ A JOIN DESPES D ON D.PKEMP = A.PKEMP JOIN DESDIS B ON B.FICHA = D.FICHA "
                           "JOIN DESFOR C ON C.CODIF = D.CODIF "
                           "WHERE A.DATAE >= ? AND A.DATAE <= ? AND A.VADEM < 0 AND B.EXTRA = 'N' ") +
            semRestos(QStringLiteral("B")) + filtro().para(QStringLiteral("B")) +
            QStringLiteral("GROUP BY B.CODLO, D.DATAE, D.NEMPG, A.NUMSUB, A.DATAE ORDER BY 1, 3, 4, 5, 2");
        return {sql, {inicio(), fim()}};
    }

    QList<Campo> campos(const db::Row &l) const override
    {
        return camposAnulacao(l, estado_, l["DTLIQ"]);
    }
};

[[maybe_unused]] const bool registrados =
    registraEscritor(14, fabrica<Empenhos>()) && registraEscritor(15, fabrica<EmpenhoEstorno>()) &&
    registraEscritor(16, fabrica<EmpenhoReforco>()) && registraEscritor(17, fabrica<Liquidacao>()) &&
    registraEscritor(18, fabrica<Pagamentos>()) && registraEscritor(19, fabrica<ItemPagamento>()) &&
    registraEscritor(20, fabrica<Retencao>()) && registraEscritor(33, fabrica<PagamentoEstorno>()) &&
    registraEscritor(34, fabrica<LiquidacaoEstorno>());

} // namespace

} // namespace tcepe::sagres::escritores
