// Writers of the balance files: the bank reconciliation items of the month (29), the opening and
// month-end balances of the bank accounts (30, 31), the balances of the accounting accounts (45)
// and of the current accounts (46). A fixed number of queries each, every value bound; amounts
// are read as exact decimals. File 46 builds its current-account codes from the PCASP layouts of
// the client's state, stores what it computed in VUZUD_SALDO_CC and writes its file from it.
#include "sagres/escritores/Comum.h"
#include "sagres/Exportacao.h"
#include "sagres/FuncoesTCE.h"

#include "core/Session.h"
#include "pcasp/LayoutsContaCorrente.h"
#include "pcasp/TPCASP.h"

#include <QHash>
#include <QProcessEnvironment>

#include <map>
#include <memory>
#include <utility>

namespace tcepe::sagres::escritores {

namespace {

// The bank account as files 29 to 31 write it.
QString contaBancaria(const db::Value &conta)
{
    return FormataNumero(texto(conta).trimmed(), 12);
}

const QString kContaCaixa = QStringLiteral("000000000000");

// The run's entity filter on a column other than an entity alias ("A.UG", "CONDIA_TCE.UG"). The
// filter's text holds only the run's validated numbers.
QString filtroNaColuna(const FiltroEmpresa &f, const QString &coluna)
{
    return f.FILTRO_EMPRESA().replace(QStringLiteral("TABEMPRESA.EMPRESA"), coluna);
}

// ---- 29. ConciliacaoBancaria.txt ----------------------------------------------------------

class ConciliacaoBancaria : public EscritorDoPeriodo {
public:
    using EscritorDoPeriodo::EscritorDoPeriodo;
    int numero() const override { return 29; }

    Consulta consulta() const override
    {
        // No DISTINCT: two equal items of one day (two bank fees of the same amount) are two
        // items. The order is total, so equal keys can't swap between runs. The cash accounts
        // (3111...) and zero items are left out; CLASSPI is read as the run leaves it.
        QString sql = QStringLiteral(
            "SELECT A.CONTA, "
            "CASE A.GRUPO WHEN 0 THEN '1' WHEN 1 THEN '2' WHEN 2 THEN '5' WHEN 3 THEN '3' WHEN 4 THEN '4' END AS GRUPO, "
            "A.NOME, A.DTLAN, A.CHEQN, (A.CREDI + A.DEBIT) AS VALOR, B.BALCO, COALESCE(B.CLASSPI, '1') AS CLASSPI "
            "FROM CONCILIA(?) A INNER JOIN DESCON B ON B.CONTA = A.CONTA "
            "WHERE (NOT B.BALCO LIKE '3111%' OR B.BALCO IS NULL) "
            "AND (A.DTLAN >= ? AND A.DTLAN <= ?) "
            "AND (((A.GRUPO > 0) AND (A.GRUPO < 5)) AND (CAST((A.CREDI + A.DEBIT) AS NUMERIC(14,2)) <> 0)) ");
        sql += filtro().para(QStringLiteral("B"));
        sql += QStringLiteral(" ORDER BY A.CONTA, A.DTLAN, A.GRUPO DESC, A.NOME, A.CHEQN, 6");
        return {sql, {fim(), inicio(), fim()}};
    }

    db::Rows linhas(ContextoEscrita &contexto) override
    {
        sequencial_ = 0;
        return Escritor::linhas(contexto);
    }

    QList<Campo> campos(const db::Row &l) const override
    {
        // campos() is called once per written row, in the file's order.
        ++sequencial_;
        QString descricao = LimpaTexto(texto(l["NOME"]));
        if (descricao.isEmpty())
            descricao = QStringLiteral("SEM DESCRICAO");
        const std::optional<QDate> data = l["DTLAN"].toDate();
        const bool cheque = !SoNumeros(texto(l["CHEQN"])).trimmed().isEmpty();
        return {Campo::pronto(contaBancaria(l["CONTA"])),
                Campo(sequencial_),
                Campo(l["GRUPO"]),
                Campo::pronto(descricao),
                Campo(DataValida(data) ? *data : fim()),
                Campo(l["VALOR"].decimalOr()),
                Campo(l["CLASSPI"]),
                Campo(cheque ? QStringLiteral("1") : QStringLiteral("4"))};
    }

private:
    mutable int sequencial_ = 0;
};

// ---- 30. SaldoInicial.txt -----------------------------------------------------------------

class SaldoInicial : public EscritorDoPeriodo {
public:
    using EscritorDoPeriodo::EscritorDoPeriodo;
    int numero() const override { return 30; }
    bool ignorado() const override { return estado_.chINICIAL; }

    Consulta consulta() const override
    {
        // One line per bank account, then the cash accounts (3111...) summed into one line per
        // chart account with account number zero and classification "1".
        const QString entidades = filtro().para(QStringLiteral("A"));
        const QString sql =
            QStringLiteral("SELECT 0 AS PARTE, A.CONTA, A.BALCO, COALESCE(A.CLASSPI, '1') AS CLASSPI, "
                           "SUM(A.SALDOINICIAL) AS SALDOINICIAL FROM DESCON A "
                           "WHERE (NOT A.BALCO LIKE '3111%' OR A.BALCO IS NULL) ") +
            entidades +
            QStringLiteral(" GROUP BY 2, 3, 4 "
                           "UNION ALL "
                           "SELECT 1, CAST('000000000000' AS VARCHAR(20)), A.BALCO, CAST('1' AS VARCHAR(2)), "
                           "SUM(A.SALDOINICIAL) FROM DESCON A WHERE A.BALCO LIKE '3111%' ") +
            entidades + QStringLiteral(" GROUP BY 2, 3, 4 ORDER BY 1, 2, 3");
        return {sql, {}};
    }

    QList<Campo> campos(const db::Row &l) const override
    {
        const bool caixa = l["PARTE"].intOr() == 1;
        return {Campo::pronto(caixa ? kContaCaixa : contaBancaria(l["CONTA"])), Campo(l["SALDOINICIAL"].decimalOr()),
                Campo(l["CLASSPI"])};
    }
};

// ---- 31. SaldoMensal.txt ------------------------------------------------------------------

class SaldoMensal : public EscritorDoPeriodo {
public:
    using EscritorDoPeriodo::EscritorDoPeriodo;
    int numero() const override { return 31; }

    Consulta consulta() const override
    {
        // One query instead of one per account: the movement up to the month's end grouped by
        // account once (M), joined to each account. A bank account's balance counts a missing
        // side as zero; a cash account's is null when a side is missing and then adds nothing
        // to the cash line, which sums the cash accounts (CONTAS counts them).
        const QString entidades = filtro().para(QStringLiteral("A"));
        const QString sql =
            QStringLiteral("WITH M AS (SELECT B.CONTA, SUM(B.CREDI) AS CREDI, SUM(B.DEBIT) AS DEBIT FROM ORDCAI B "
                           "WHERE B.DTLAN <= ? GROUP BY B.CONTA) "
                           "SELECT 0 AS PARTE, A.CONTA, COALESCE(A.CLASSPI, '1') AS CLASSPI, "
                           "COALESCE(M.CREDI, 0) - COALESCE(M.DEBIT, 0) AS VALOR, 1 AS CONTAS "
                           "FROM DESCON A LEFT JOIN M ON M.CONTA = A.CONTA "
                           "WHERE A.BALCO NOT LIKE '3111%' AND A.DTLAN <= ? ") +
            entidades +
            QStringLiteral(" UNION ALL "
                           "SELECT 1, CAST('000000000000' AS VARCHAR(20)), CAST('1' AS VARCHAR(2)), "
                           "COALESCE(SUM(M.CREDI - M.DEBIT), 0), COUNT(*) "
                           "FROM DESCON A LEFT JOIN M ON M.CONTA = A.CONTA WHERE A.BALCO LIKE '3111%' ") +
            entidades + QStringLiteral(" ORDER BY 1, 2");
        return {sql, {fim(), fim()}};
    }

    // The cash line only follows bank accounts, and only when there is a cash account.
    db::Rows linhas(ContextoEscrita &contexto) override
    {
        db::Rows todas = Escritor::linhas(contexto);
        db::Rows r;
        bool bancos = false;
        for (db::Row &l : todas) {
            const bool caixa = l["PARTE"].intOr() == 1;
            if (!caixa)
                bancos = true;
            if (!caixa || (bancos && l["CONTAS"].intOr() > 0))
                r.push_back(std::move(l));
        }
        return r;
    }

    QList<Campo> campos(const db::Row &l) const override
    {
        const Decimal valor = l["VALOR"].decimalOr();
        if (l["PARTE"].intOr() == 1)
            return {Campo::pronto(kContaCaixa), Campo(valor), Campo(QStringLiteral("1"))};
        // A bank account's balance is written without its sign.
        return {Campo::pronto(contaBancaria(l["CONTA"])), Campo(valor.abs()), Campo(l["CLASSPI"])};
    }
};

// ---- 45. SaldosContasContabeis.txt --------------------------------------------------------

// The entity list of the problem's solution: what FILTRO_EMPRESA holds after
// "AND (TABEMPRESA.EMPRESA IN (" up to the next ")".
QString listaDeEntidades(const QString &filtro)
{
    const QString marca = QStringLiteral("AND (TABEMPRESA.EMPRESA IN (");
    const qsizetype i = filtro.indexOf(marca);
    if (i < 0)
        return QString();
    const qsizetype inicio = i + marca.size();
    const qsizetype fecha = filtro.indexOf(u')', inicio);
    return filtro.mid(inicio, fecha < 0 ? -1 : fecha - inicio).trimmed();
}

Decimal quatroDecimais(const Decimal &v)
{
    return v.withScale(4);
}

QString natureza(const db::Row &l, const Decimal &valor)
{
    return IndicadorNatureza(texto(l["D_C"]).trimmed(), texto(l["BALCO"]), quatroDecimais(valor));
}

class SaldosContasContabeis : public EscritorDoPeriodo {
public:
    using EscritorDoPeriodo::EscritorDoPeriodo;
    int numero() const override { return 45; }

    Consulta consulta() const override
    {
        const QString entidades = filtroNaColuna(filtro(), QStringLiteral("A.UG"));
        const auto parte = [&](const QString &mes, const QString &extra) {
            return QStringLiteral("SELECT A.MES, C.CODAUDESP, A.BALCO, SUM(A.SALDO_INICIAL) AS SALDO_INICIAL, "
                                  "SUM(A.CREDI) AS CREDI, SUM(A.DEBIT) AS DEBIT, SUM(A.SALDO_FINAL) AS SALDO_FINAL, "
                                  "B.D_C, B.TITCO FROM CONPLA_TCE_MES A INNER JOIN CONPLA_TCE B ON A.BALCO = B.BALCO "
                                  "INNER JOIN TABEMPRESA C ON C.EMPRESA = A.UG "
                                  "WHERE (A.MES = ") +
                   mes + QStringLiteral(") AND (B.ESCRITURACAO = 'S') ") + extra + entidades +
                   QStringLiteral(" GROUP BY A.MES, C.CODAUDESP, A.BALCO, B.D_C, B.TITCO ");
        };
        if (estado_.referencia() != 13)
            return {parte(QStringLiteral("?"), QString()) + QStringLiteral("ORDER BY A.BALCO, C.CODAUDESP"),
                    {QStringLiteral("%1").arg(estado_.referencia(), 2, 10, QLatin1Char('0'))}};
        // The year end: period 14, and period 13 for an account and court unit without 14.
        return {parte(QStringLiteral("'14'"), QString()) + QStringLiteral("UNION ") +
                    parte(QStringLiteral("'13'"),
                          QStringLiteral("AND (NOT EXISTS (SELECT K.BALCO FROM CONPLA_TCE_MES K "
                                         "INNER JOIN CONPLA_TCE Y ON Y.BALCO = K.BALCO "
                                         "INNER JOIN TABEMPRESA W ON W.EMPRESA = K.UG "
                                         "WHERE K.MES = '14' AND Y.ESCRITURACAO = 'S' AND K.BALCO = A.BALCO "
                                         "AND W.CODAUDESP = C.CODAUDESP)) ")) +
                    QStringLiteral("ORDER BY 3, 2"),
                {}};
    }

    bool valida(const db::Row &l, ContextoEscrita &, Validacao &v) override
    {
        const Decimal calculado =
            l["SALDO_INICIAL"].decimalOr() - l["CREDI"].decimalOr() + l["DEBIT"].decimalOr();
        if (Arredonda(2, l["SALDO_FINAL"].decimalOr()) != Arredonda(2, calculado))
            v.ESCREVE_ERRO(QStringLiteral("SALDOS DAS CONTAS CONTÁBEIS"),
                           QStringLiteral("VERIFIQUE OS SALDOS DESSA CONTA PARA AS ENTIDADES ( ") +
                               listaDeEntidades(estado_.FILTRO_EMPRESA()) + QStringLiteral(" )"),
                           QStringLiteral("SALDO FINAL NÃO CONFERE COM O SALDO INICIAL - CRED + DEBIT"),
                           QStringLiteral("CONTA: ") + texto(l["BALCO"]));
        return true;
    }

    QList<Campo> campos(const db::Row &l) const override
    {
        const Decimal inicial = l["SALDO_INICIAL"].decimalOr();
        const Decimal final_ = l["SALDO_FINAL"].decimalOr();
        return {Campo::pronto(ZerosDireita(texto(l["BALCO"]), 20)),
                Campo(inicial),
                Campo(natureza(l, inicial)),
                Campo(l["DEBIT"].decimalOr()),
                Campo(l["CREDI"].decimalOr()),
                Campo(final_),
                Campo(natureza(l, final_)),
                Campo(Decimal()),
                Campo(Decimal())};
    }
};

// ---- 46. SaldosContasCorrentes.txt --------------------------------------------------------

const QString kTipoCC = QStringLiteral("SALDOS DAS CONTAS CORRENTES");

// The engine's data access during a run: the host through the run's snapshot, the reference
// database opened for each query. Without a reference database (a context outside a run) the
// state has no row there and keeps its own chart.
class DadosDaExportacao : public pcasp::IPCASPDataAccess {
public:
    DadosDaExportacao(db::Transaction &leitura, QString basePCASP) : leitura_(leitura), base_(std::move(basePCASP)) {}

    db::Rows ConsultaPCASP(const QString &sql, const db::Params &params) override
    {
        if (base_.isEmpty())
            return {};
        db::Connection c =
            db::Connection::open(base_, connectionSettingsFromEnvironment(QProcessEnvironment::systemEnvironment()));
        db::Rows r = c.query(sql, params);
        c.close();
        return r;
    }
    db::Rows ConsultaSistema(const QString &sql, const db::Params &params) override
    {
        return leitura_.query(sql, params);
    }

private:
    db::Transaction &leitura_;
    QString base_;
};

// The "G" expressions of the current-account kinds 1 to 7; an empty text where the layout has
// none.
using ExpressoesCC = std::map<int, QString>;

ExpressoesCC expressoesDoMotor(const pcasp::IPCASP &motor)
{
    ExpressoesCC r;
    for (int k = 1; k <= 7; ++k) {
        const std::optional<pcasp::ContaCorrenteResult> g = motor.ContaCorrente(k, QStringLiteral("G"));
        const QString *expressao = g ? std::get_if<QString>(&*g) : nullptr;
        r[k] = expressao ? expressao->trimmed() : QString();
    }
    return r;
}

// One row computed for the file and for VUZUD_SALDO_CC.
const QStringList kColunasCC{QStringLiteral("BALCO"),        QStringLiteral("CONTACORRENTE"),
                             QStringLiteral("SALDO_INICIAL"), QStringLiteral("SALDO_INICIAL_DC"),
                             QStringLiteral("DEBITO"),        QStringLiteral("CREDITO"),
                             QStringLiteral("SALDO_FINAL"),   QStringLiteral("SALDO_FINAL_DC")};

class SaldosContasCorrentes : public EscritorDoPeriodo {
public:
    using EscritorDoPeriodo::EscritorDoPeriodo;
    int numero() const override { return 46; }

    // The movement query. Outside a run (a bench timing the query alone) the client's state is
    // not read: Pernambuco's chart, whose court this module serves, stands in.
    Consulta consulta() const override
    {
        if (expressoes_)
            return consultaCC(*expressoes_, true);
        return consultaCC(expressoesLayoutPE(), true);
    }

    db::Rows linhas(ContextoEscrita &contexto) override
    {
        calculados_.clear();
        const QString uf = db::textoAparado(contexto.leitura.scalar(QStringLiteral("SELECT EST FROM CADCLI")));
        const pcasp::TPCASP motor(uf, estado_.ANO, std::make_shared<DadosDaExportacao>(contexto.leitura, contexto.basePCASP));
        const ExpressoesCC expressoes = expressoesDoMotor(motor);

        // A kind without a layout would be invalid SQL: each is reported and the file skipped.
        bool faltam = false;
        for (const auto &[k, g] : expressoes) {
            if (!g.isEmpty())
                continue;
            faltam = true;
            contexto.log.ESCREVE_ERRO(numero(), kTipoCC,
                                      QStringLiteral("VERIFIQUE O ESTADO DO CLIENTE (CADCLI.EST) E O PLANO DE CONTAS EM USO; "
                                                     "O ARQUIVO NÃO FOI GERADO"),
                                      QStringLiteral("CONTA CORRENTE SEM LEIAUTE NO PLANO DO ESTADO ") + motor.UFPlano(),
                                      QStringLiteral("TIPO: (%1)").arg(k));
        }
        if (faltam)
            return {};
        expressoes_ = expressoes;

        const Consulta saldo = consultaCC(expressoes, false);
        const Consulta movimento = consultaCC(expressoes, true);
        std::map<std::pair<QString, QString>, db::Row> saldos;
        for (db::Row &l : contexto.leitura.query(saldo.sql, saldo.parametros))
            saldos.emplace(std::make_pair(texto(l["BALCO"]), contaCorrente(l)), std::move(l));

        const auto colunas = std::make_shared<const db::Columns>(kColunasCC);
        for (const db::Row &m : contexto.leitura.query(movimento.sql, movimento.parametros)) {
            const QString balco = texto(m["BALCO"]);
            const QString cc = contaCorrente(m);
            const auto achado = saldos.find({balco, cc});
            const Decimal inicial = achado == saldos.end() ? Decimal() : achado->second["SALDO"].decimalOr();
            const QString dc = texto((achado == saldos.end() ? m : achado->second)["D_C"]).trimmed();
            const Decimal debito = m["DEBITO"].decimalOr();
            const Decimal credito = m["CREDITO"].decimalOr();
            const Decimal final_ = debito - credito + inicial;
            calculados_.emplace_back(
                colunas, std::vector<db::Value>{balco, cc, inicial, IndicadorNatureza(dc, balco, quatroDecimais(inicial)),
                                                debito, credito, final_,
                                                IndicadorNatureza(dc, balco, quatroDecimais(final_))});
        }
        // A month without movement still replaces the period's earlier balances (with none).
        if (calculados_.empty()) {
            if (const std::optional<QString> falha = grava(contexto))
                contexto.log.ESCREVE_ERRO(numero(), kTipoCC, solucaoGravacao(*falha), erroGravacao(), idGravacao());
        }
        return calculados_;
    }

    QList<Campo> campos(const db::Row &l) const override
    {
        return {Campo::pronto(ZerosDireita(texto(l["BALCO"]), 20)),
                Campo(l["CONTACORRENTE"]),
                Campo(l["SALDO_INICIAL"].decimalOr()),
                Campo(l["SALDO_INICIAL_DC"]),
                Campo(l["DEBITO"].decimalOr()),
                Campo(l["CREDITO"].decimalOr()),
                Campo(l["SALDO_FINAL"].decimalOr()),
                Campo(l["SALDO_FINAL_DC"]),
                Campo(Decimal()),
                Campo(Decimal())};
    }

    // Every line is written: the period's balances are stored now, all or none.
    void termina(ContextoEscrita &contexto, Validacao &v) override
    {
        if (const std::optional<QString> falha = grava(contexto))
            v.ESCREVE_ERRO(kTipoCC, solucaoGravacao(*falha), erroGravacao(), idGravacao());
    }

private:
    // PE's "G" texts straight from the layout tables (no database).
    ExpressoesCC expressoesLayoutPE() const
    {
        ExpressoesCC r;
        for (int k = 1; k <= 7; ++k) {
            const auto g = pcasp::layoutContaCorrente(QStringLiteral("PE"), estado_.ano, k, QStringLiteral("G"));
            const QString *e = g ? std::get_if<QString>(&*g) : nullptr;
            r[k] = e ? e->trimmed() : QStringLiteral("'99'");
        }
        return r;
    }

    // The code as computed, without the blank a CHAR(2) indicator leaves at its end (kinds 1
    // and 6 of PE).
    static QString contaCorrente(const db::Row &l) { return texto(l["CONTACORRENTE"]).trimmed(); }

    QString mes() const
    {
        return estado_.referencia() == 13 ? QStringLiteral("14")
                                          : QStringLiteral("%1").arg(estado_.referencia(), 2, 10, QLatin1Char('0'));
    }

    // The opening ("saldo") or the period's movement of the accounts of kinds 1 to 7 and of
    // those without a current account. January's movement starts on the 2nd: what is
    // dated the 1st is opening balance. The year end goes by entry kind: below 32 opening, 32
    // and up movement (32 to 34 for accounts without a current account).
    Consulta consultaCC(const ExpressoesCC &expressoes, bool movimento) const
    {
        const bool finalAnual = estado_.referencia() == 13;
        const QDate inicio46 = estado_.janeiro() ? QDate(estado_.ano, 1, 2) : inicio();
        const QString entidades = filtroNaColuna(filtro(), QStringLiteral("CONDIA_TCE.UG"));
        const QString exclusoes = QStringLiteral(
            "AND (CONDIA_TCE.BALCO NOT LIKE '3%' AND CONDIA_TCE.BALCO NOT LIKE '4%' "
            "AND CONDIA_TCE.BALCO NOT LIKE '812319902%') ");
        db::Params p;
        const auto periodo = [&]() -> QString {
            if (finalAnual)
                return movimento ? QStringLiteral("(CONDIA_TCE.IE >= 32) ") : QStringLiteral("(CONDIA_TCE.IE < 32) ");
            if (!movimento) {
                p.emplace_back(inicio46);
                return QStringLiteral("(CONDIA_TCE.DATAE < ?) ");
            }
            p.emplace_back(inicio46);
            p.emplace_back(fim());
            return QStringLiteral("(CONDIA_TCE.DATAE >= ? AND CONDIA_TCE.DATAE <= ?) ");
        };
        const auto ieMovimento = [&](bool semContaCorrente) -> QString {
            if (!movimento)
                return QString();
            if (!finalAnual)
                return QStringLiteral(" AND ((CONDIA_TCE.IE > 1) AND (CONDIA_TCE.IE < 32)) ");
            return semContaCorrente ? QStringLiteral(" AND (CONDIA_TCE.IE <= 34) ") : QString();
        };
        const QString valores = movimento ? QStringLiteral("SUM(COALESCE(CONDIA_TCE.CREDI, 0)) AS CREDITO, "
                                                           "SUM(COALESCE(CONDIA_TCE.DEBIT, 0)) AS DEBITO ")
                                          : QStringLiteral("SUM(COALESCE(CONDIA_TCE.DEBIT, 0)) - "
                                                           "SUM(COALESCE(CONDIA_TCE.CREDI, 0)) AS SALDO ");
        // The unit and the funding source are joined (on their keys) only where a layout reads
        // them: each join costs every journal row of the query.
        const auto usa = [&](const QString &tabela) {
            for (const auto &[k, g] : expressoes)
                if (g.contains(tabela + QLatin1Char('.'), Qt::CaseInsensitive))
                    return true;
            return false;
        };
        QString de = QStringLiteral("FROM CONDIA_TCE INNER JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO ");
        if (usa(QStringLiteral("TABUNIDADE")))
            de += QStringLiteral("LEFT JOIN TABUNIDADE ON TABUNIDADE.CODLO = CONDIA_TCE.CODLO ");
        if (usa(QStringLiteral("VINCODIGO")))
            de += QStringLiteral("LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = CONDIA_TCE.VINGRUPO "
                                 "AND VINCODIGO.VINCODIGO = CONDIA_TCE.VINCODIGO ");
        de += QStringLiteral("WHERE ");

        // One pass over the journal: the kind of each account (its ESPECIFIC) chooses the
        // current-account expression. A branch per kind read the journal eight times per query.
        const QString tipoConta = QStringLiteral("TRIM(SUBSTRING(CONPLA_TCE.ESPECIFIC FROM 1 FOR 4))");
        const QString semContaCorrente = QStringLiteral("(CONPLA_TCE.ESPECIFIC = '' OR CONPLA_TCE.ESPECIFIC IS NULL)");
        QString codigo = QStringLiteral("CASE ");
        QStringList tipos;
        for (const auto &[k, g] : expressoes) {
            codigo += QStringLiteral("WHEN %1 = '(%2)' THEN COALESCE((%3), '99') ").arg(tipoConta).arg(k).arg(g);
            tipos << QStringLiteral("'(%1)'").arg(k);
        }
        codigo += QStringLiteral("ELSE '99' END");
        const QString comConta = QStringLiteral("(%1 IN (%2))").arg(tipoConta, tipos.join(QStringLiteral(", ")));
        const QString sql =
            QStringLiteral("SELECT CONDIA_TCE.BALCO, ") + codigo + QStringLiteral(" AS CONTACORRENTE, CASE WHEN ") +
            semContaCorrente + QStringLiteral(" THEN '(99)' ELSE ") + tipoConta +
            QStringLiteral(" END AS TIPO, CONPLA_TCE.D_C, ") + valores + de + periodo() +
            QStringLiteral("AND (CONPLA_TCE.ESCRITURACAO = 'S') ") + exclusoes + entidades + QStringLiteral(" AND ((") +
            comConta + ieMovimento(false) + QStringLiteral(") OR (") + semContaCorrente + ieMovimento(true) +
            QStringLiteral(")) GROUP BY 1, 2, 3, 4 ORDER BY 1, 2");
        return {sql, p};
    }

    // The period's rows of VUZUD_SALDO_CC replaced by the computed ones in one transaction, which
    // the run commits once every file is written. The reason of a failure (nothing is then
    // stored), or nothing.
    std::optional<QString> grava(ContextoEscrita &contexto) const
    {
        if (!contexto.conexao)
            return std::nullopt;
        const QString mes_ = mes();
        try {
            contexto.gravaNoBanco(
                QStringLiteral("os saldos das contas correntes (VUZUD_SALDO_CC) da unidade %1").arg(estado_.codigoUnidade),
                [&](db::Transaction &tx) {
                    tx.execute(QStringLiteral("DELETE FROM VUZUD_SALDO_CC WHERE EMPRESA = ? AND EXERCICIO = ? AND MES = ?"),
                               {estado_.codigoUnidade, estado_.ANO, mes_});
                    db::Statement insere(tx, QStringLiteral(
                                                 "INSERT INTO VUZUD_SALDO_CC (EMPRESA, EXERCICIO, MES, BALCO, CONTACORRENTE, "
                                                 "SALDO_INICIAL, SALDO_INICIAL_DC, DEBITO, CREDITO, SALDO_FINAL, SALDO_FINAL_DC, "
                                                 "DEBITO_ENCER, CREDITO_ENCER) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)"));
                    for (const db::Row &l : calculados_)
                        insere.execute({estado_.codigoUnidade, estado_.ANO, mes_, l["BALCO"], l["CONTACORRENTE"],
                                        l["SALDO_INICIAL"], l["SALDO_INICIAL_DC"], l["DEBITO"], l["CREDITO"],
                                        l["SALDO_FINAL"], l["SALDO_FINAL_DC"]});
                });
        } catch (const ErroRegistroEmUso &e) {
            return e.mensagem;
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return std::nullopt;
    }

    static QString erroGravacao()
    {
        return QStringLiteral("SALDOS DAS CONTAS CORRENTES NÃO GRAVADOS NO BANCO DE DADOS (VUZUD_SALDO_CC)");
    }
    static QString solucaoGravacao(const QString &motivo)
    {
        return QStringLiteral("GERE OS ARQUIVOS NOVAMENTE; NENHUM SALDO FOI ALTERADO. MOTIVO: ") +
               RetiraQuebras(motivo).simplified();
    }
    QString idGravacao() const
    {
        return QStringLiteral("UNIDADE: %1 MES: %2").arg(estado_.codigoUnidade).arg(mes());
    }

    std::optional<ExpressoesCC> expressoes_;
    db::Rows calculados_;
};

[[maybe_unused]] const bool registrados =
    registraEscritor(29, fabrica<ConciliacaoBancaria>()) && registraEscritor(30, fabrica<SaldoInicial>()) &&
    registraEscritor(31, fabrica<SaldoMensal>()) && registraEscritor(45, fabrica<SaldosContasContabeis>()) &&
    registraEscritor(46, fabrica<SaldosContasCorrentes>());

} // namespace

} // namespace tcepe::sagres::escritores
