// Writers of the registers the other files refer to: the court's chart of accounts with its
// hierarchy (6), the entity's bank accounts (7), the revenue items with their court codes (8)
// and the initial revenue forecast (11). One query each; the period reaches SQL as bound dates
// and the entities as the run's validated numbers; amounts are read as exact decimals.
#include "sagres/escritores/Comum.h"
#include "sagres/FuncoesTCE.h"

namespace tcepe::sagres::escritores {

namespace {

// The court code of a revenue item as files 8 and 11 write it: its digits, zero-filled on the
// right to 11.
Campo naturezaReceita(const db::Value &codre)
{
    return Campo::pronto(ZerosDireita(SoNumeros(texto(codre)), 11));
}

// A deduction's code: "9" followed by characters 2 to 13 of the deducted nature (D.CODRE).
const QString kCodigoDeducao = QStringLiteral("'9' || SUBSTRING(D.CODRE FROM 2 FOR 12)");

// ---- 6. ElencoContas.txt ------------------------------------------------------------------

// Where an account stands in the chart: its superior account (digits, before the zero-fill)
// and its level.
struct Hierarquia {
    QString superior;
    int nivel = 0;
};

// From the nine digits of a PCASP account (X.X.X.X.X.XX.XX): the first rule that matches gives
// the superior and the level; a zero in the last digit the level names moves it one level up.
Hierarquia hierarquia(const QString &d)
{
    const auto zeros = [&d](int de) { return d.mid(de - 1, 10 - de) == QString(10 - de, u'0'); };
    Hierarquia h;
    if (d.mid(7, 2) != u"00")
        h = {d.left(7), 7};
    else if (zeros(2))
        h = {QString(), 1};
    else if (zeros(3))
        h = {d.left(1), 2};
    else if (zeros(4))
        h = {d.left(2), 3};
    else if (zeros(5))
        h = {d.left(3), 4};
    else if (zeros(6))
        h = {d.left(4), 5};
    else
        h = {d.left(5), 6};

    // Digit at a position counted from 1; position 0 is the first digit too.
    const auto digito = [&d](int posicao) { return d[qMax(posicao, 1) - 1]; };
    const int l = h.nivel;
    if (l <= 6 && digito(l - 1) == u'0')
        h.nivel = l - 1;
    if (l == 6 && digito(4) == u'0')
        h.nivel = 5;
    if (l == 7 && digito(5) == u'0')
        h.nivel = 6;
    return h;
}

QString digitosDaConta(const db::Value &balco)
{
    return SoNumeros(RetiraQuebras(LimpaTexto(texto(balco))));
}

class ElencoContas : public EscritorDoPeriodo {
public:
    using EscritorDoPeriodo::EscritorDoPeriodo;
    int numero() const override { return 6; }
    bool ignorado() const override { return !estado_.chElenco; }

    Consulta consulta() const override
    {
        // The whole chart, whatever the entity or the period.
        return {QStringLiteral(
                    "SELECT BALCO, TITCO, FUNCAO, ESPECIFIC, "
                    "CASE WHEN D_C = 'D' THEN '0' WHEN D_C = 'C' THEN '1' ELSE '2' END AS NATUREZA, "
                    "CASE WHEN TIPO = 'A' THEN 'S' ELSE 'N' END AS ESCRITURACAO, "
                    "CASE WHEN GRUPO = 'O' THEN '1' WHEN GRUPO = 'C' THEN '4' ELSE '3' END AS SISTEMA "
                    "FROM CONPLA_TCE ORDER BY BALCO"),
                {}};
    }

    // An account with fewer than nine digits has no level or superior account: the host
    // stopped on it with a message box; here it is logged and left out, and the file goes on.
    bool valida(const db::Row &l, ContextoEscrita &, Validacao &v) override
    {
        if (digitosDaConta(l["BALCO"]).size() >= 9)
            return true;
        v.ESCREVE_ERRO(QStringLiteral("ELENCO CONTA CONTABIL"),
                       QStringLiteral("INFORME NO MODULO CONTAS, PLANO DE CONTAS DO TCE, O CÓDIGO DA CONTA COM 9 DÍGITOS"),
                       QStringLiteral("CONTA CONTÁBIL COM MENOS DE 9 DÍGITOS, NÍVEL E CONTA SUPERIOR NÃO IDENTIFICADOS"),
                       QStringLiteral("CONTA: ") + VAZIO(texto(l["BALCO"])));
        return false;
    }

    QList<Campo> campos(const db::Row &l) const override
    {
        const QString d = digitosDaConta(l["BALCO"]);
        const Hierarquia h = hierarquia(d);
        QString descricao = LimpaTexto(RetiraQuebras(texto(l["FUNCAO"]))).left(200);
        if (descricao.isEmpty())
            descricao = QStringLiteral("SEM DESCRIÇÃO INFORMADA");
        const QString especific = texto(l["ESPECIFIC"]);
        const Campo funcao = Campo::pronto(RetiraQuebras(LimpaTexto(descricao)));
        return {estado_.ANO,
                Campo::pronto(ZerosDireita(d, 20)),
                Campo::pronto(RetiraQuebras(LimpaTexto(texto(l["TITCO"])))),
                Campo::pronto(d.left(8)),
                funcao,
                Campo(l["NATUREZA"]),
                funcao,
                Campo(l["ESCRITURACAO"]),
                Campo(l["SISTEMA"]),
                Campo::pronto(d.left(1)),
                Campo::pronto(ZerosDireita(h.superior, 20)),
                Campo(QString::number(h.nivel)),
                Campo(vazio(especific) ? QStringLiteral("99") : especific.mid(1, 1))};
    }
};

// ---- 7. CadastroContas.txt ----------------------------------------------------------------

const QString kTipoConta = QStringLiteral("CADASTRO DE CONTA BANCARIA");
const QString kSolucaoConta = QStringLiteral("INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO");

// The account number as the court reads it (the run's duplicate check uses the same key).
QString numeroDaConta(const db::Value &conta)
{
    return FormataNumero(FormataConta(texto(conta)), 12);
}

class CadastroContas : public EscritorDoPeriodo {
public:
    using EscritorDoPeriodo::EscritorDoPeriodo;
    int numero() const override { return 7; }

    Consulta consulta() const override
    {
        // The cash accounts are not bank accounts. An account without its court ledger account
        // is left out too (NOT LIKE on a NULL), as the run's duplicate check leaves it. The run
        // sets a missing CLASSPI to '1' after its snapshot: read as the run leaves it.
        db::Params p;
        QString sql = QStringLiteral(
            "SELECT DESCON.CONTA, DESCON.BANCO, DESCON.AGENCIA, DESCON.RECUR, DESCON.BALCO_TCE, DESCON.EMPRESA, "
            "DESCON.CONTAC, COALESCE(DESCON.CLASSPI, '1') AS CLASSPI, TABEMPRESA.CODAUDESP "
            "FROM DESCON INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESCON.EMPRESA "
            "WHERE DESCON.BALCO_TCE NOT LIKE '111110100%' ");
        sql += filtroInsercao(QStringLiteral("DESCON.DT_INSERIR"), p);
        sql += filtro().para(QStringLiteral("DESCON"));
        sql += QStringLiteral(" ORDER BY DESCON.CONTA");
        return {sql, p};
    }

    bool valida(const db::Row &l, ContextoEscrita &, Validacao &v) override
    {
        const QString conta = VAZIO(texto(l["CONTA"]));
        const auto erro = [&v](const QString &problema, const QString &id) {
            v.ESCREVE_ERRO(kTipoConta, kSolucaoConta, problema, id);
        };

        const QString banco = SoNumeros(texto(l["BANCO"]));
        if (!banco.isEmpty() && banco.toLongLong() == 0)
            erro(QStringLiteral("NUMERO DO BANCO INVALIDO"), conta);

        const QString formatada = FormataConta(texto(l["CONTA"]));
        const QString idEntidade = conta + QStringLiteral(" ENTIDADE = ") + texto(l["EMPRESA"]);
        if (formatada.size() < 2)
            erro(QStringLiteral("NÚMERO DA CONTA INVALIDO ") + formatada +
                     QStringLiteral("(MENOR QUE 3 CARACTERES), CONSIDERAR NÚMEROS!"),
                 idEntidade);
        // The host wrote a longer number whole and shifted the rest of the line; the record
        // keeps its width (the number cut to 12) and the account is reported.
        if (numeroDaConta(l["CONTA"]).size() > 12)
            erro(QStringLiteral("NÚMERO DA CONTA INVALIDO ") + formatada +
                     QStringLiteral("(MAIOR QUE 12 CARACTERES), CONSIDERAR NÚMEROS!"),
                 idEntidade);

        if (vazio(texto(l["AGENCIA"])))
            erro(QStringLiteral("NUMERO DA AGENCIA INVALIDO"), conta);
        // An empty title and a short one read the same.
        if (texto(l["RECUR"]).trimmed().size() < 5)
            erro(QStringLiteral("TITULO DA CONTA INVALIDO"), conta);
        const QString classpi = texto(l["CLASSPI"]).trimmed();
        const bool classificada = classpi.size() == 1 && classpi[0] >= u'1' && classpi[0] <= u'6';
        if (!classpi.isEmpty() && !classificada)
            erro(QStringLiteral("CLASSIF. PE INVÁLIDA"), conta);
        if (classpi.isEmpty())
            erro(QStringLiteral("CLASSIF. PE NÃO INFORMADA"), conta);
        return true;
    }

    QList<Campo> campos(const db::Row &l) const override
    {
        return {Campo::pronto(numeroDaConta(l["CONTA"])),
                Campo::pronto(ZerosEsquerda(texto(l["BANCO"]), 3)),
                Campo::pronto(ZerosEsquerda(FormataAgencia(texto(l["AGENCIA"])).trimmed(), 6)),
                Campo(l["RECUR"]),
                Campo::pronto(ZerosDireita(texto(l["BALCO_TCE"]), 20)),
                Campo::pronto(texto(l["CLASSPI"])),
                Campo(l["CODAUDESP"])};
    }
};

// ---- 8. RelacionamentoReceitaOrcamentaria.txt ---------------------------------------------

class RelacionamentoReceitaOrcamentaria : public EscritorDoPeriodo {
public:
    using EscritorDoPeriodo::EscritorDoPeriodo;
    int numero() const override { return 8; }

    Consulta consulta() const override
    {
        // No entity filter: the revenue table is the municipality's.
        db::Params p;
        if (estado_.chINICIAL) {
            QString sql = QStringLiteral(
                "SELECT R.CODRE, T.NOMRE, SUBSTRING(T.CODRE_ORIGEM FROM 1 FOR 10) AS CODRE_ORIGEM "
                "FROM RECDIS R INNER JOIN RECTAB T ON T.CODRE = R.CODRE WHERE 1 = 1 ");
            sql += filtroInsercao(QStringLiteral("R.DT_INSERIR"), p);
            sql += QStringLiteral(" ORDER BY 1, 2, 3");
            return {sql, p};
        }
        return {QStringLiteral("SELECT CODRE, NOMRE, SUBSTRING(CODRE_ORIGEM FROM 1 FOR 10) AS CODRE_ORIGEM FROM RECTAB "
                               "WHERE VALIDO = 'S' AND CODRE NOT LIKE '9%' "
                               "UNION "
                               "SELECT ") + kCodigoDeducao + QStringLiteral(", T.NOMRE, D.COD_TCE "
                               "FROM RECORC_DEDUCOES D INNER JOIN RECDIS R ON R.FICHA = D.FICHA "
                               "INNER JOIN RECTAB T ON T.CODRE = D.CODRE "
                               "WHERE R.EXTRA = 'N' AND T.VALIDO = 'S' AND SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510' "
                               "ORDER BY 1, 2, 3"),
                p};
    }

    // The file describes the table, not the month: its rows alone don't make the run one that
    // exported something.
    db::Rows linhas(ContextoEscrita &contexto) override
    {
        exportavaAntes_ = contexto.ARQUIVOEXPORTAR;
        return Escritor::linhas(contexto);
    }

    void termina(ContextoEscrita &contexto, Validacao &) override { contexto.ARQUIVOEXPORTAR = exportavaAntes_; }

    // The court's 7332.99.00 is not related.
    bool valida(const db::Row &l, ContextoEscrita &, Validacao &) override
    {
        return SoNumeros(texto(l["CODRE_ORIGEM"])) != u"73329900";
    }

    QList<Campo> campos(const db::Row &l) const override
    {
        QString nome = texto(l["NOMRE"]);
        if (LimpaTexto(nome).size() <= 4)
            nome += QStringLiteral(".......");
        return {naturezaReceita(l["CODRE"]), Campo(nome), Campo(l["CODRE_ORIGEM"])};
    }

private:
    bool exportavaAntes_ = false;
};

// ---- 11. PrevisaoReceita.txt --------------------------------------------------------------

class PrevisaoReceita : public EscritorDoPeriodo {
public:
    using EscritorDoPeriodo::EscritorDoPeriodo;
    int numero() const override { return 11; }
    bool ignorado() const override { return estado_.chINICIAL; }

    Consulta consulta() const override
    {
        // The forecast per court code and unit; in January also the deductions' forecast.
        const QString entidades = filtro().para(QStringLiteral("E"));
        db::Params p{inicio(), fim()};
        QString sql = QStringLiteral(
            "SELECT SUBSTRING(A.N7 FROM 1 FOR 13) AS CODRE, E.CODAUDESP, SUM(A.ORCADA_INICIAL) AS TOTOR "
            "FROM RECEITA_NIVEL(?, ?) A INNER JOIN RECDIS R ON R.FICHA = A.FICHA "
            "INNER JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA "
            "WHERE A.N7 IS NOT NULL AND A.N7 <> '' ") + entidades + QStringLiteral(
            " AND A.ORCADA_INICIAL <> 0 AND R.CODRE NOT LIKE '9510%' "
            "GROUP BY 1, 2 ");
        if (estado_.janeiro())
            sql += QStringLiteral(
                "UNION "
                "SELECT ") + kCodigoDeducao + QStringLiteral(", E.CODAUDESP, SUM(D.VALOR) "
                "FROM RECORC_DEDUCOES D INNER JOIN RECDIS R ON R.FICHA = D.FICHA "
                "INNER JOIN RECTAB T ON T.CODRE = D.CODRE INNER JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA "
                "WHERE R.EXTRA = 'N' AND T.VALIDO = 'S' AND SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510' ") +
                entidades + QStringLiteral(" GROUP BY 1, 2 ");
        sql += QStringLiteral("ORDER BY 1, 2");
        return {sql, p};
    }

    QList<Campo> campos(const db::Row &l) const override
    {
        return {estado_.ANO, naturezaReceita(l["CODRE"]), Campo(l["TOTOR"].decimalOr()), Campo(l["CODAUDESP"])};
    }
};

[[maybe_unused]] const bool registrados =
    registraEscritor(6, fabrica<ElencoContas>()) && registraEscritor(7, fabrica<CadastroContas>()) &&
    registraEscritor(8, fabrica<RelacionamentoReceitaOrcamentaria>()) &&
    registraEscritor(11, fabrica<PrevisaoReceita>());

} // namespace

} // namespace tcepe::sagres::escritores
