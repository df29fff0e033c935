// Writers of the revenue, extra-budget and transfer files: budget revenue (21), extra-budget
// revenue (22) and expenditure (23), transfers received (40) and granted (41), and the funding
// sources (42). Each runs one query; the court's list that file 23 checks is read once. Dates,
// the court unit and every other value are bound; the entity filter holds only the run's
// validated entity numbers.
#include "sagres/escritores/Comum.h"
#include "sagres/FuncoesTCE.h"
#include "sagres/TabelasTCE.h"

#include <optional>

namespace tcepe::sagres::escritores {

namespace {

// The court unit (a Digits field: FormataNumero 6).
Campo unidadeTce(const db::Row &l)
{
    return Campo(l["CODAUDESP"]);
}

// ---- 21. ReceitaOrcamentaria.txt ----------------------------------------------------------

class ReceitaOrcamentaria : public EscritorDoPeriodo {
public:
    using EscritorDoPeriodo::EscritorDoPeriodo;
    int numero() const override { return 21; }

    Consulta consulta() const override
    {
        // The revenue collected in the month by nature at level 7, then the deductions whose
        // reference nature is 9510, reported under the deducted nature with a leading 9. The
        // funding source written is the item's own link, not the court code of the link.
        const QString f = filtro().para(QStringLiteral("E"));
        const QString sql =
            QStringLiteral("SELECT A.N7 AS CODRE, E.CODAUDESP, (R.VINGRUPO || R.VINCODIGO) AS VINCODIGO_TCE, "
                           "SUM(A.MES) AS VAREC FROM RECEITA_NIVEL(?, ?) A "
                           "INNER JOIN RECDIS R ON R.FICHA = A.FICHA "
                           "INNER JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA "
                           "INNER JOIN VINCODIGO V ON V.VINGRUPO = R.VINGRUPO AND V.VINCODIGO = R.VINCODIGO "
                           "WHERE (R.EXTRA = 'N') AND (A.MES <> 0) AND (SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9510') "
                           "AND (NOT A.N7 IS NULL) ") +
            f +
            QStringLiteral("GROUP BY A.N7, E.CODAUDESP, (R.VINGRUPO || R.VINCODIGO) "
                           "UNION "
                           "SELECT CAST('9' || SUBSTRING(D.CODRE FROM 2 FOR 12) AS VARCHAR(15)), E.CODAUDESP, "
                           "(R.VINGRUPO || R.VINCODIGO), SUM(A.VAREC) FROM RECEIT A "
                           "INNER JOIN RECORC_DEDUCOES D ON D.FICHA = A.FICHADEDUZ "
                           "INNER JOIN RECDIS R ON R.FICHA = D.FICHA "
                           "INNER JOIN RECTAB T ON T.CODRE = D.CODRE "
                           "INNER JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA "
                           "INNER JOIN VINCODIGO V ON V.VINGRUPO = R.VINGRUPO AND V.VINCODIGO = R.VINCODIGO "
                           "WHERE (R.EXTRA = 'N') AND (SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510') "
                           "AND (T.VALIDO = 'S') AND (A.DTLAN >= ? AND A.DTLAN <= ?) ") +
            f +
            QStringLiteral("GROUP BY CAST('9' || SUBSTRING(D.CODRE FROM 2 FOR 12) AS VARCHAR(15)), E.CODAUDESP, "
                           "(R.VINGRUPO || R.VINCODIGO) "
                           "ORDER BY 1, 2, 3, 4");
        return {sql, {inicio(), fim(), inicio(), fim()}};
    }

    QList<Campo> campos(const db::Row &l) const override
    {
        const QString codre = texto(l["CODRE"]);
        const Decimal valor = l["VAREC"].decimalOr();
        // Deductions (95, 97) are sent as collected revenue whatever their sign.
        const bool deducao = codre.startsWith(QLatin1String("97")) || codre.startsWith(QLatin1String("95"));
        const QString tipo = deducao || valor > Decimal() ? QStringLiteral("1") : QStringLiteral("2");
        return {Campo::pronto(ZerosDireita(SoNumeros(codre), 11)), Campo(tipo), Campo(valor), unidadeTce(l),
                Campo::pronto(texto(l["VINCODIGO_TCE"]))};
    }
};

// ---- 22. ReceitaExtra.txt and 23. DespesaExtra.txt ----------------------------------------

// The sign of an extra-budget amount goes to the type field; the amount is written without it.
QString tipoExtra(const Decimal &valor)
{
    return valor > Decimal() ? QStringLiteral("1") : QStringLiteral("2");
}

class ReceitaExtra : public EscritorDoPeriodo {
public:
    using EscritorDoPeriodo::EscritorDoPeriodo;
    int numero() const override { return 22; }

    Consulta consulta() const override
    {
        // The register's court account before the item's; 3237 accounts and items without any
        // are the court's 451120100.
        const QString sql =
            QStringLiteral("SELECT DISTINCT CASE WHEN SUBSTRING(B.BALCO FROM 1 FOR 4) = '3237' THEN '451120100' "
                           "ELSE COALESCE(X.BALCO_TCE, B.BALCO_TCE, '451120100') END AS BALCO_TCE, "
                           "B.COD_TCE, E.CODAUDESP, SUM(A.VAREC) AS VAREC FROM RECEIT A "
                           "INNER JOIN RECDIS B ON B.FICHA = A.FICHA "
                           "INNER JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA "
                           "INNER JOIN EXTRA X ON X.EXTRA = B.FICHA_EXTRA AND X.EMPRESA = B.EMPRESA "
                           "WHERE (B.EXTRA = 'S') AND (B.EXP_TCE = 'S') AND (A.DTLAN >= ? AND A.DTLAN <= ?) ") +
            filtro().para(QStringLiteral("B")) +
            QStringLiteral(" GROUP BY 1, 2, 3 HAVING SUM(A.VAREC) <> 0 ORDER BY 1, 2, 3");
        return {sql, {inicio(), fim()}};
    }

    QList<Campo> campos(const db::Row &l) const override
    {
        const Decimal valor = l["VAREC"].decimalOr();
        const Decimal escrito = Arredonda(2, valor) < Decimal() ? -valor : valor;
        return {Campo::pronto(ZerosDireita(texto(l["BALCO_TCE"]), 20)), Campo(tipoExtra(valor)), Campo(escrito),
                unidadeTce(l), Campo(l["COD_TCE"])};
    }
};

class DespesaExtra : public EscritorDoPeriodo {
public:
    using EscritorDoPeriodo::EscritorDoPeriodo;
    int numero() const override { return 23; }

    Consulta consulta() const override
    {
        // The item's court account before the register's; 3237 accounts are the court's
        // 351120100, carried-over payments (3211) its 531200000 (not processed) or 532200000
        // (processed).
        const QString sql =
            QStringLiteral("SELECT DISTINCT CASE WHEN SUBSTRING(B.BALCO FROM 1 FOR 4) = '3237' THEN '351120100' "
                           "WHEN (SUBSTRING(B.BALCO FROM 1 FOR 4) = '3211') AND (B.RPROC = 'N') THEN '531200000' "
                           "WHEN (SUBSTRING(B.BALCO FROM 1 FOR 4) = '3211') AND (B.RPROC = 'S') THEN '532200000' "
                           "ELSE COALESCE(B.BALCO_TCE, X.BALCO_TCE, '351120100') END AS BALCO_TCE, "
                           "B.COD_TCE, E.CODAUDESP, SUM(A.VAPAG) AS VAPAG "
                           "FROM VIEWVAPAG A "
                           "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                           "INNER JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA "
                           "INNER JOIN EXTRA X ON X.EXTRA = B.FICHA_EXTRA AND X.EMPRESA = B.EMPRESA "
                           "WHERE (B.EXTRA = 'S') AND (B.EXP_TCE = 'S') AND (A.DTPAG >= ? AND A.DTPAG <= ?) ") +
            filtro().para(QStringLiteral("B")) +
            QStringLiteral(" GROUP BY 1, 2, 3 HAVING SUM(A.VAPAG) <> 0 ORDER BY 1, 2, 3");
        return {sql, {inicio(), fim()}};
    }

    db::Rows linhas(ContextoEscrita &contexto) override
    {
        db::Rows r = Escritor::linhas(contexto);
        // The court's extra-budget expenditure codes, read once and only when there are
        // payments. Without the list's file there is nothing to check against: the codes are
        // written unchecked.
        if (!r.empty() && contexto.tabelas) {
            codigos_.emplace(contexto.tabelas->pasta());
            codigos_->carrega(ListaTCE::DespesaExtra);
        }
        return r;
    }

    // Logged under this file's own SEQ, 23; the record is written in every case.
    bool valida(const db::Row &l, ContextoEscrita &, Validacao &v) override
    {
        const QString codigo = texto(l["COD_TCE"]);
        if (codigos_ && !codigos_->despesaExtraValida(codigo))
            v.ESCREVE_ERRO(QStringLiteral("DESPESA EXTRA"),
                           QStringLiteral("INFORME NO MODULO [TCE PE] MENU \"Relacionamentos SAGRES\" > \"Relacionamento "
                                          "das Despesas Extra\", ALTERE E CORRIJA O CÓDIGO TCE"),
                           QStringLiteral("CÓDIGO TCE INVÁLIDO"), QStringLiteral("CÓDIGO TCE: ") + codigo);
        return true;
    }

    QList<Campo> campos(const db::Row &l) const override
    {
        const Decimal valor = l["VAPAG"].decimalOr();
        return {Campo::pronto(ZerosDireita(texto(l["BALCO_TCE"]), 20)), Campo(tipoExtra(valor)), Campo(valor),
                unidadeTce(l), Campo::pronto(texto(l["COD_TCE"]))};
    }

private:
    std::optional<TabelasTCE> codigos_; // the court's extra-budget expenditure codes
};

// ---- 40. TransferenciaRecebida.txt and 41. TransferenciaConcedida.txt ---------------------

// The transfers between entities of different court units in the month, seen from the run's
// unit: as the receiving side (40) or the granting side (41). The unit selects the rows; the
// entity filter is not applied. The other side's council (TIPO "2", compared as the text the
// host keeps) makes the type "1"; otherwise a negative amount is "4" and any other "5". The
// funding source is that of the run's side's bank account.
class Transferencia : public EscritorDoPeriodo {
public:
    Transferencia(const EstadoExecucao &e, bool recebida) : EscritorDoPeriodo(e), recebida_(recebida) {}
    int numero() const override { return recebida_ ? 40 : 41; }

    Consulta consulta() const override
    {
        // O grants, D receives; the run's unit is one side, the other side's type gives "1".
        const QString sql =
            QStringLiteral("SELECT O.CODAUDESP AS ENT_TRANSF, D.CODAUDESP AS ENT_BENEF, "
                           "CASE WHEN %1.TIPO = '2' THEN '1' WHEN T.VALOR < 0 THEN '4' ELSE '5' END AS TIPO, "
                           "(C.VINGRUPO || C.VINCODIGO) AS VINCODIGO_TCE, SUM(T.VALOR) AS VALOR "
                           "FROM TRANSFENTIDADE T "
                           "INNER JOIN TABEMPRESA O ON O.EMPRESA = T.ENTIDADEORIGEM "
                           "INNER JOIN TABEMPRESA D ON D.EMPRESA = T.ENTIDADEDESTINO "
                           "INNER JOIN DESCON C ON C.CONTA = T.%2 "
                           "LEFT JOIN VINCODIGO V ON V.VINGRUPO = C.VINGRUPO AND V.VINCODIGO = C.VINCODIGO "
                           "WHERE (%3.CODAUDESP = ?) AND (T.DTLAN >= ? AND T.DTLAN <= ?) "
                           "AND (D.CODAUDESP <> O.CODAUDESP) "
                           "GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4")
                .arg(recebida_ ? QStringLiteral("O") : QStringLiteral("D"),
                     recebida_ ? QStringLiteral("CONTADESTINO") : QStringLiteral("CONTAORIGEM"),
                     recebida_ ? QStringLiteral("D") : QStringLiteral("O"));
        return {sql, {estado_.codigoUnidade, inicio(), fim()}};
    }

    QList<Campo> campos(const db::Row &l) const override
    {
        // File 40 writes the receiving entity first, file 41 the granting one: the run's side
        // comes first in both.
        const Campo benef(l["ENT_BENEF"]), transf(l["ENT_TRANSF"]);
        return {recebida_ ? benef : transf, recebida_ ? transf : benef, Campo(texto(l["TIPO"])),
                Campo(l["VALOR"].decimalOr()), Campo(l["VINCODIGO_TCE"])};
    }

private:
    bool recebida_;
};

class TransferenciaRecebida : public Transferencia {
public:
    explicit TransferenciaRecebida(const EstadoExecucao &e) : Transferencia(e, true) {}
};

class TransferenciaConcedida : public Transferencia {
public:
    explicit TransferenciaConcedida(const EstadoExecucao &e) : Transferencia(e, false) {}
};

// ---- 42. RelacionamentoFonteRecurso.txt ---------------------------------------------------

// Every funding source in January, only those created in the month otherwise. The run counts
// as having exported data only when this file has a line, as for every other file.
class RelacionamentoFonteRecurso : public EscritorDoPeriodo {
public:
    using EscritorDoPeriodo::EscritorDoPeriodo;
    int numero() const override { return 42; }

    Consulta consulta() const override
    {
        db::Params p;
        QString sql = QStringLiteral("SELECT (V.VINGRUPO || V.VINCODIGO) AS CODIGO, V.VINCODIGONOME, V.VINCODIGO_TCE "
                                     "FROM VINCODIGO V WHERE 1 = 1 ");
        sql += filtroInsercao(QStringLiteral("V.DT_INSERIR"), p);
        sql += QStringLiteral(" ORDER BY 1");
        return {sql, p};
    }

    bool valida(const db::Row &l, ContextoEscrita &contexto, Validacao &v) override
    {
        const QString tipo = QStringLiteral("RELACIONAMENTO DAS FONTES DE RECURSO");
        const QString tce = texto(l["VINCODIGO_TCE"]);
        if (SoNumeros(tce).isEmpty() || (contexto.tabelas && !contexto.tabelas->fonteRecursoValida(tce)))
            v.ESCREVE_ERRO(tipo,
                           QStringLiteral("INFORME NESSE MÓDULO NO MENU \"RELACIONAMENTO DAS TABELAS\"> "
                                          "\"RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO\""),
                           QStringLiteral("RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO NÃO PREENCHIDO OU INVÁLIDO"),
                           QStringLiteral("RELACIONAMENTO: ") + VAZIO(tce));
        const QString nome = LimpaTexto(texto(l["VINCODIGONOME"]));
        if (nome.size() < 5)
            v.ESCREVE_ERRO(tipo,
                           QStringLiteral("INFORME NO MÓDULO CONTAS NO MENU \"CADASTROS AUXILIARES\"> \"6- "
                                          "VINCULOS(CÓDIGO DE APLICAÇÃO)\""),
                           QStringLiteral("NOME DADO AO VINCULO É MUITO CURTO, DEVE TER DE 5 A 80 CARACTERES"),
                           QStringLiteral("DESCRIÇÃO: ") + VAZIO(nome));
        return true;
    }

    QList<Campo> campos(const db::Row &l) const override
    {
        return {Campo(l["CODIGO"]), Campo(l["VINCODIGONOME"]), Campo::pronto(texto(l["VINCODIGO_TCE"]))};
    }
};

[[maybe_unused]] const bool registrados =
    registraEscritor(21, fabrica<ReceitaOrcamentaria>()) && registraEscritor(22, fabrica<ReceitaExtra>()) &&
    registraEscritor(23, fabrica<DespesaExtra>()) && registraEscritor(40, fabrica<TransferenciaRecebida>()) &&
    registraEscritor(41, fabrica<TransferenciaConcedida>()) &&
    registraEscritor(42, fabrica<RelacionamentoFonteRecurso>());

} // namespace

} // namespace tcepe::sagres::escritores
