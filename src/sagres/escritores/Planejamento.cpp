// Writers of the planning and budget files: budget laws (1), budget units (2), programs (3),
// actions (4), initial appropriations (5), budget changes (12) and their decrees (13).
// Each runs a fixed number of queries; the period and entity filters reach SQL as bound
// dates and the run's validated entity numbers.
#include "sagres/escritores/Comum.h"
#include "sagres/FuncoesTCE.h"
#include "sagres/TabelasTCE.h"

#include <optional>
#include <vector>

namespace tcepe::sagres::escritores {

namespace {

// A law or decree number as the court reads it: the number zero-filled to 5 with the year after.
Campo numeroComAno(const QString &numero, const QString &ano)
{
    // Campo::pronto hands the joined text over as it stands, so the year is appended to the
    // five-digit number. For example, law number 12 is written as 00012 followed by the run's year
    // text.
    return Campo::pronto(FormataNumero(numero, 5) + ano);
}

// A problem whose SEQ is not the file's: logged under its own SEQ, then reported to the file's
// checks with the same TIPO and ID, which the log merges away, so the file still ends with "0".
void erroComSeq(Validacao &validacao, int seq, const QString &tipo, const QString &solucao, const QString &erro,
                const QString &id)
{
    // The SEQ-specific entry goes first. The second call repeats tipo, solucao, erro and id
    // unchanged, because the merge described above relies on the same TIPO and ID in both entries.
    validacao.ESCREVE_ERRO(seq, tipo, solucao, erro, id);
    validacao.ESCREVE_ERRO(tipo, solucao, erro, id);
}

// This is the ID given to problems that have no record key to show, such as a missing law or a
// unit without a code.
const QString kVazio = QStringLiteral("VÁZIO");

// The action type of files 4 and 5: projects "1", activities "2", anything else "9".
const QString kTipoAcao =
    QStringLiteral("CASE WHEN A.TIPO = '1' THEN '1' WHEN A.TIPO = '2' THEN '2' ELSE '9' END AS TIPO_ACAO");

// ---- 1. Orcamento.txt --------------------------------------------------------------------

class Orcamento : public EscritorDoPeriodo {
public:
    using EscritorDoPeriodo::EscritorDoPeriodo;
    // This must match the number passed to registraEscritor at the end of the file.
    int numero() const override { return 1; }
    // The budget-law file is skipped whenever the run's chINICIAL flag is set.
    bool ignorado() const override { return estado_.chINICIAL; }

    // Every sub-select takes FIRST 1, so the statement yields at most one row. It yields none when
    // there is no PPA_CADASTRO row with TIPO_LANC 'NV' and MODULO 'PPA'. There are no bound
    // parameters.
    Consulta consulta() const override
    {
        // The PPA row gives its law and date, and its date is also the LOA's; the LDO row and
        // the budget parameters come along in the same statement.
        return {QStringLiteral(
                    "SELECT FIRST 1 P.LEI AS LEI_PPA, P.DTAPROV AS DTVIGENCIA_PPA, "
                    "(SELECT FIRST 1 O.LEI FROM PARAMORC O) AS LEI_ORC, "
                    "(SELECT FIRST 1 L.LEI FROM PPA_CADASTRO L WHERE L.TIPO_LANC = 'NV' AND L.MODULO = 'LDO') "
                    "AS LEI_LDO, "
                    "(SELECT FIRST 1 L.DTAPROV FROM PPA_CADASTRO L WHERE L.TIPO_LANC = 'NV' AND L.MODULO = 'LDO') "
                    "AS DTVIGENCIA_LDO "
                    "FROM PPA_CADASTRO P WHERE P.TIPO_LANC = 'NV' AND P.MODULO = 'PPA'"),
                {}};
    }

    // With no row, valida never runs, so the missing registry is written straight to the log under
    // SEQ 1. The empty list is still returned, and nothing is written for this file.
    db::Rows linhas(ContextoEscrita &contexto) override
    {
        db::Rows r = Escritor::linhas(contexto);
        if (r.empty())
            contexto.log.ESCREVE_ERRO(1, QStringLiteral("PPA/LDO"),
                                    QStringLiteral("INFORME NO MODULO PPA/LDO MENU PROGRAMAS DA LDO, LEI DA LDO"),
                                    QStringLiteral("CADASTRO NÃO ENCONTRADO"), kVazio);
        return r;
    }

    bool valida(const db::Row &l, ContextoEscrita &, Validacao &v) override
    {
        // A date counts as invalid when it is absent or malformed, or when its year is two or more
        // years before the run's year. With ano = N, year N-2 is rejected and year N-1 is
        // accepted.
        const auto dataInvalida = [this](const db::Value &d) {
            const std::optional<QDate> data = d.toDate();
            return !DataValida(data) || data->year() <= estado_.ano - 2;
        };
        // The three date checks and the PPA and LDO law checks share this TIPO. Only the LOA law
        // number is reported under ORÇAMENTO.
        const QString ppa = QStringLiteral("PPA/LDO");
        if (dataInvalida(l["DTVIGENCIA_PPA"]))
            v.ESCREVE_ERRO(ppa, QStringLiteral("INFORME NO MODULO PPA/LDO MENU PROGRAMAS DO PPA, LEI DO PPA"),
                           QStringLiteral("DATA DA APROVAÇÃO DO PPA INVALIDA"), kVazio);
        if (dataInvalida(l["DTVIGENCIA_LDO"]))
            v.ESCREVE_ERRO(ppa, QStringLiteral("INFORME NO MODULO PPA/LDO MENU PROGRAMAS DA LDO, LEI DA LDO"),
                           QStringLiteral("DATA DA APROVAÇÃO DA LDO INVALIDA"), kVazio);
        if (dataInvalida(l["DTVIGENCIA_PPA"])) // the LOA's date is the PPA row's
            v.ESCREVE_ERRO(ppa, QStringLiteral("INFORME NO MODULO PPA/LDO MENU PROGRAMAS DA LDO, LEI DA LOA"),
                           QStringLiteral("DATA DA APROVAÇÃO DA LOA INVALIDA"), kVazio);
        // Each empty law number is reported on its own, so one row can raise up to three law
        // problems on top of the date problems.
        if (vazio(texto(l["LEI_PPA"])))
            v.ESCREVE_ERRO(ppa, QStringLiteral("INFORME NO MODULO PPA/LDO MENU PROGRAMAS DO PPA, LEI DO PPA"),
                           QStringLiteral("NUMERO DA LEI ORCAMENTARIA INVALIDO"), kVazio);
        if (vazio(texto(l["LEI_LDO"])))
            v.ESCREVE_ERRO(ppa, QStringLiteral("INFORME NO MODULO PPA/LDO MENU PROGRAMAS DA LDO, LEI DA LDO"),
                           QStringLiteral("NUMERO DA LEI LDO INVALIDO"), kVazio);
        if (vazio(texto(l["LEI_ORC"])))
            v.ESCREVE_ERRO(QStringLiteral("ORÇAMENTO"),
                           QStringLiteral("INFORME NO MODULO ORÇAMENTO, MENU PARÂMETROS, ITEM ORÇAMENTÁRIO, CAMPO Nº "
                                          "DA LEI"),
                           QStringLiteral("NUMERO DA LEI ORÇAMENTARIA INVALIDO"), kVazio);
        // This returns true on every path, and problems are reported only through v.
        return true;
    }

    // DTVIGENCIA_PPA is written twice: first as the LOA's date next to the LOA law, then as the
    // PPA's date next to the PPA law. All three law numbers take the run's year through
    // numeroComAno.
    QList<Campo> campos(const db::Row &l) const override
    {
        // A missing date is the host's day zero: FormataData writes 30121899.
        return {estado_.ANO,
                Campo(l["DTVIGENCIA_PPA"]),
                numeroComAno(texto(l["LEI_ORC"]), estado_.ANO),
                Campo(l["DTVIGENCIA_LDO"]),
                numeroComAno(texto(l["LEI_LDO"]), estado_.ANO),
                Campo(l["DTVIGENCIA_PPA"]),
                numeroComAno(texto(l["LEI_PPA"]), estado_.ANO)};
    }
};

// ---- 2. UnidadeOrcamentaria.txt -----------------------------------------------------------

class UnidadeOrcamentaria : public EscritorDoPeriodo {
public:
    using EscritorDoPeriodo::EscritorDoPeriodo;
    // This must match the number registered for UnidadeOrcamentaria below.
    int numero() const override { return 2; }

    // UNION merges three sources of unit codes and drops exact duplicates: units of non-extra
    // DESDIS rows, units named in DESPES.CODLO_ANT for a known company, and units of outstanding
    // commitments from CALCULA_APAGAR on 3211% accounts with VADEM above zero. Only the third
    // source can give EXISTE = 0, because its TABUNIDADE join is a LEFT JOIN.
    Consulta consulta() const override
    {
        // EXISTE stands for the look-up of the unit in TABUNIDADE: the unit comes from a join
        // on it, so a unit missing there has no U row.
        db::Params p;
        // The entity filter is built once for alias D and placed in all three branches.
        const QString f = filtro().para(QStringLiteral("D"));
        QString sql = QStringLiteral(
            "SELECT U.CODLO AS UNIDADE, COALESCE(SUBSTRING(U.NOME FROM 1 FOR 60), '') AS NOME, "
            "COALESCE(E.CODAUDESP, 0) AS CODAUDESP, 1 AS EXISTE "
            "FROM TABUNIDADE U JOIN DESDIS D ON D.CODLO = U.CODLO JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
            "WHERE D.EXTRA = 'N' AND U.CODLO IS NOT NULL AND U.CODLO <> '' ");
        sql += f + filtroInsercao(QStringLiteral("U.DT_INSERIR"), p);
        sql += QStringLiteral(
            " UNION "
            "SELECT P.CODLO_ANT, COALESCE(SUBSTRING(U.NOME FROM 1 FOR 60), ''), COALESCE(E.CODAUDESP, 0), 1 "
            "FROM DESPES P JOIN TABUNIDADE U ON U.CODLO = P.CODLO_ANT LEFT JOIN DESDIS D ON D.FICHA = P.FICHA "
            "LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
            "WHERE P.CODLO_ANT IS NOT NULL AND P.CODLO_ANT <> '' AND E.EMPRESA IS NOT NULL ");
        sql += f + filtroInsercao(QStringLiteral("U.DT_INSERIR"), p);
        sql += QStringLiteral(
            " UNION "
            "SELECT P.CODLO_ANT, COALESCE(SUBSTRING(U.NOME FROM 1 FOR 60), ''), COALESCE(E.CODAUDESP, 0), "
            "CASE WHEN U.CODLO IS NULL THEN 0 ELSE 1 END "
            "FROM CALCULA_APAGAR(?) C JOIN DESDIS D ON D.FICHA = C.FICHA JOIN DESPES P ON P.PKEMP = C.PKEMP "
            "LEFT JOIN TABUNIDADE U ON U.CODLO = P.CODLO_ANT LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
            "WHERE D.BALCO LIKE '3211%' AND C.VADEM > 0 AND P.CODLO_ANT IS NOT NULL AND P.CODLO_ANT <> '' ");
        // The placeholders are positional, so the CALCULA_APAGAR date must be pushed after the
        // second branch's insertion parameters and before the third's. Moving this line would bind
        // values to the wrong ?.
        p.emplace_back(inicio());
        sql += f + filtroInsercao(QStringLiteral("U.DT_INSERIR"), p);
        // The rows are ordered by unit code, then name, then CODAUDESP, so a unit found by several
        // branches with different data shows up as adjacent records.
        sql += QStringLiteral(" ORDER BY 1, 2, 3");
        return {sql, p};
    }

    bool valida(const db::Row &l, ContextoEscrita &, Validacao &v) override
    {
        const QString tipo = QStringLiteral("UNIDADE ORCAMENTARIA");
        const QString unidade = texto(l["UNIDADE"]);
        if (vazio(unidade))
            v.ESCREVE_ERRO(tipo, QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA"),
                           QStringLiteral("CODIGO DA UNIDADE ORCAMENTARIA INVALIDO"), kVazio);
        // A null EXISTE reads as 0 through intOr, so a null counts as a missing unit.
        const bool existe = l["EXISTE"].intOr(0) != 0;
        // The name is checked only for units that exist. A missing unit's name is always ''
        // through COALESCE, so checking it would add a second message for the same cause.
        if (!existe)
            v.ESCREVE_ERRO(tipo, QStringLiteral("ALTERE OS EMPENHOS DE RESTOS A PAGAR INFORMANDO UMA UNIDADE EXISTENTE"),
                           QStringLiteral("CÓDIGO DA UNIDADE ORÇAMENTÁRIA INEXISTENTE NO EXERCÍCIO ATUAL"), kVazio);
        else if (vazio(texto(l["NOME"])))
            v.ESCREVE_ERRO(tipo,
                           QStringLiteral("INFORME OU CADASTRE-A NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA "
                                          "DESPESA"),
                           QStringLiteral("DENOMINACAO DA UNIDADE ORCAMENTARIA INVALIDO"),
                           QStringLiteral("(") + VAZIO(unidade) + QStringLiteral(")"));
        return true;
    }

    QList<Campo> campos(const db::Row &l) const override
    {
        // The unit code goes through unidade() and is written ready-made, as in files 5 and 12.
        return {Campo::pronto(unidade(l["UNIDADE"])), Campo(l["NOME"]), Campo(l["CODAUDESP"])};
    }
};

// ---- 3. Programas.txt ---------------------------------------------------------------------

class Programas : public EscritorDoPeriodo {
public:
    using EscritorDoPeriodo::EscritorDoPeriodo;
    int numero() const override { return 3; }

    Consulta consulta() const override
    {
        db::Params p;
        // The LEFT JOIN keeps programs that have no PPA objectives; their null OBJETIVOS is
        // replaced in campos. WHERE 1 = 1 gives the appended insertion filter a clause to join.
        // Programs are not narrowed by the entity filter.
        QString sql = QStringLiteral("SELECT DISTINCT A.PROGRAMA, A.NOME, B.OBJETIVOS FROM TABPROGRAMA A "
                                     "LEFT JOIN PPATABPROGRAMAS B ON B.PROGRAMA = A.PROGRAMA WHERE 1 = 1 ");
        sql += filtroInsercao(QStringLiteral("A.DT_INSERIR"), p);
        sql += QStringLiteral(" ORDER BY 1, 2, 3");
        return {sql, p};
    }

    bool valida(const db::Row &l, ContextoEscrita &, Validacao &v) override
    {
        if (vazio(texto(l["NOME"])))
            v.ESCREVE_ERRO(QStringLiteral("PROGRAMAS"),
                           QStringLiteral("INFORME NO MODULO PPA/LDO MENU CADASTRO, TABELA DE PROGRAMAS"),
                           QStringLiteral("DENOMINACAO DO PROGRAMA INVALIDO"), kVazio);
        return true;
    }

    QList<Campo> campos(const db::Row &l) const override
    {
        // The last column of each text is always a blank.
        QString objetivos = texto(l["OBJETIVOS"]);
        // An empty objective is written as NADA INFORMADO, so the column is never blank.
        if (vazio(objetivos))
            objetivos = QStringLiteral("NADA INFORMADO");
        // Text is cleaned and line breaks are removed before the cut. The 69 and 149 limits
        // therefore count the characters actually written.
        return {Campo(l["PROGRAMA"]), Campo::pronto(RetiraQuebras(LimpaTexto(texto(l["NOME"]))).left(69)),
                Campo::pronto(RetiraQuebras(LimpaTexto(objetivos)).left(149))};
    }
};

// ---- 4. Acao.txt --------------------------------------------------------------------------

class Acao : public EscritorDoPeriodo {
public:
    using EscritorDoPeriodo::EscritorDoPeriodo;
    int numero() const override { return 4; }

    Consulta consulta() const override
    {
        db::Params p;
        // DISTINCT collapses the repeated rows produced when an action joins several DESORC rows.
        // As with programs, only the insertion filter applies here.
        QString sql = QStringLiteral("SELECT DISTINCT A.PROJATIV, A.NOME, ") + kTipoAcao + QStringLiteral(
            " FROM TABPROJATIV A LEFT JOIN DESORC O ON O.PROJATIV = A.PROJATIV WHERE 1 = 1 ");
        sql += filtroInsercao(QStringLiteral("A.DT_INSERIR"), p);
        sql += QStringLiteral(" ORDER BY 1, 2, 3");
        return {sql, p};
    }

    bool valida(const db::Row &l, ContextoEscrita &, Validacao &v) override
    {
        if (vazio(texto(l["NOME"])))
            v.ESCREVE_ERRO(QStringLiteral("ACAO"),
                           QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA, "
                                          "PROJETO"),
                           QStringLiteral("DENOMINACAO DA ACAO INVALIDA"), VAZIO(texto(l["PROJATIV"])));
        return true;
    }

    QList<Campo> campos(const db::Row &l) const override
    {
        // TIPO_ACAO arrives already mapped to 1, 2 or 9 by kTipoAcao.
        return {Campo(l["PROJATIV"]), Campo(l["NOME"]), Campo(l["TIPO_ACAO"])};
    }
};

// ---- Element check of files 5 and 12 ------------------------------------------------------

QString elementoEscrito(const QString &elemento)
{
    // Blank or "00" elements are written as 99, and anything else is written trimmed. For example,
    // " 00 " becomes 99, and "39" stays 39.
    const QString e = elemento.trimmed();
    return e.isEmpty() || e == u"00" ? QStringLiteral("99") : e;
}

// Files 5 and 12 both use this element check, and it reports under whatever SEQ the given
// Validacao carries.
void verificaElemento(const db::Row &l, const ContextoEscrita &contexto, Validacao &v)
{
    const QString elemento = texto(l["ELEMENTO"]);
    // When no court tables are loaded, the check is skipped. The raw element is tested, not the 99
    // substitute that is written to the file.
    if (!contexto.tabelas || contexto.tabelas->elementoValido(elemento))
        return;
    v.ESCREVE_ERRO(QStringLiteral("DOTAÇÃO"), QStringLiteral("INFORME NO MODULO CONTAS, DESPESA, MANUTENÇÃO DAS FICHAS"),
                   QStringLiteral("ELEMENTO DE DESPESA INVÁLIDO"),
                   QStringLiteral("CATEC: ") + texto(l["CATEGORIA"]) + u'.' + texto(l["GRUPO"]) + u'.' +
                       texto(l["MODALIDADE"]) + u'.' + elemento + QStringLiteral("  - UNIDADE: ") + texto(l["UNIDADE"]));
}

// ---- 5. Dotacao.txt -----------------------------------------------------------------------

class Dotacao : public EscritorDoPeriodo {
public:
    using EscritorDoPeriodo::EscritorDoPeriodo;
    int numero() const override { return 5; }

    Consulta consulta() const override
    {
        db::Params p;
        // Appropriations are summed per unit, function, subfunction, program, action, expense
        // class, resource code and action type. The inner joins drop DESDIS rows whose unit,
        // action or resource code is missing from its table.
        QString sql = QStringLiteral(
            "SELECT T.CODLO AS UNIDADE, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, D.PROJATIV, D.CATEGORIA, D.GRUPO, "
            "D.MODALIDADE, D.ELEMENTO, D.VINGRUPO || D.VINCODIGO AS VINCODIGO_TCE, ") + kTipoAcao + QStringLiteral(
            ", SUM(COALESCE(D.DOTAC, 0)) AS VALOR "
            "FROM DESDIS D JOIN TABUNIDADE T ON T.CODLO = D.CODLO JOIN TABPROJATIV A ON A.PROJATIV = D.PROJATIV "
            "JOIN VINCODIGO V ON V.VINGRUPO = D.VINGRUPO AND V.VINCODIGO = D.VINCODIGO "
            "WHERE (NOT D.FUNCAO IS NULL) ");
        // The entity filter comes first, and the extra-budget exclusion follows so that the
        // appended insertion filter sits last.
        sql += filtro().para(QStringLiteral("D"));
        sql += QStringLiteral(" AND D.EXTRA = 'N' ");
        sql += filtroInsercao(QStringLiteral("D.DT_INSERIR"), p);
        // The grouping includes A.TIPO because TIPO_ACAO is derived from it. Without it, the CASE
        // column could not appear in the select.
        sql += QStringLiteral(" GROUP BY T.CODLO, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, D.PROJATIV, D.CATEGORIA, D.GRUPO, "
                              "D.MODALIDADE, D.ELEMENTO, D.VINGRUPO || D.VINCODIGO, A.TIPO "
                              "ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11");
        return {sql, p};
    }

    db::Rows linhas(ContextoEscrita &contexto) override
    {
        // The records are read first. The function check then runs its own statement with the same
        // entity, extra and insertion filters, one row per company and ficha.
        db::Rows r = Escritor::linhas(contexto);
        // The function check's rows, loaded once; reported after the records.
        db::Params p;
        QString sql = QStringLiteral("SELECT DISTINCT D.EMPRESA, D.FICHA, D.FUNCAO, D.DOTAC FROM DESDIS D "
                                     "WHERE (NOT D.FUNCAO IS NULL) ");
        sql += filtro().para(QStringLiteral("D"));
        sql += QStringLiteral(" AND D.EXTRA = 'N' ");
        sql += filtroInsercao(QStringLiteral("D.DT_INSERIR"), p);
        sql += QStringLiteral(" ORDER BY 1, 2, 3, 4");
        // funcoes_ is replaced on each call, so termina always sees the rows of the latest read.
        funcoes_ = contexto.leitura.query(sql, p);
        if (r.empty()) {
            // No record to carry the check: the problems are still logged.
            for (const db::Row &f : funcoes_)
                if (auto erro = erroFuncao(f))
                    contexto.log.ESCREVE_ERRO(6, QStringLiteral("DOTAÇÃO"), solucaoFuncao(), erroTexto(), *erro);
        }
        return r;
    }

    bool valida(const db::Row &l, ContextoEscrita &contexto, Validacao &v) override
    {
        // Only the element is checked per record. Function problems are gathered in termina.
        verificaElemento(l, contexto, v);
        return true;
    }

    void termina(ContextoEscrita &, Validacao &v) override
    {
        // Each bad function is logged under SEQ 6 and reported to this file's checks, in the order
        // the check's query returned them.
        for (const db::Row &f : funcoes_)
            if (auto id = erroFuncao(f))
                erroComSeq(v, 6, QStringLiteral("DOTAÇÃO"), solucaoFuncao(), erroTexto(), *id);
    }

    QList<Campo> campos(const db::Row &l) const override
    {
        // Category and group are written as plain text, while modality and the summed value go
        // through Campo's own formatting.
        return {estado_.ANO,
                Campo::pronto(unidade(l["UNIDADE"])),
                Campo(l["FUNCAO"]),
                Campo(l["SUBFUNCAO"]),
                Campo(l["PROGRAMA"]),
                Campo(l["PROJATIV"]),
                Campo(l["TIPO_ACAO"]),
                Campo(l["VINCODIGO_TCE"]),
                Campo::pronto(texto(l["CATEGORIA"])),
                Campo::pronto(texto(l["GRUPO"])),
                Campo(l["MODALIDADE"]),
                Campo(elementoEscrito(texto(l["ELEMENTO"]))),
                Campo(l["VALOR"].decimalOr())};
    }

private:
    static QString solucaoFuncao() { return QStringLiteral("INFORME NO MODULO CONTAS, DESPESA, MANUTENÇÃO DAS FICHAS"); }
    static QString erroTexto() { return QStringLiteral("CODIGO DA FUNÇÃO INVÁLIDO-CONFORME TABELA INTERNA 05 DO TCE-PE"); }

    // The ID of a function outside the court's table 05 (above 28 and not 99), or of one that
    // is not a number at all: the host ended the run there; here it is logged and the run goes on.
    static std::optional<QString> erroFuncao(const db::Row &f)
    {
        // Blank functions give no problem, and neither do numbers up to 28 or 99. For example,
        // "12" and "99" pass, while "30" and "AB" both return an ID.
        const QString funcao = texto(f["FUNCAO"]).trimmed();
        if (funcao.isEmpty())
            return std::nullopt;
        bool numero = false;
        const int n = funcao.toInt(&numero);
        if (numero && (n <= 28 || n == 99))
            return std::nullopt;
        // The ID names the entity, ficha and function exactly as read, with the entity replaced by
        // VAZIO's text when empty.
        return QStringLiteral("\"ENTIDADE \"") + VAZIO(texto(f["EMPRESA"])) + QStringLiteral(", \"FICHA. \"") +
               texto(f["FICHA"]) + QStringLiteral(", \"FUNCAO. \"") + texto(f["FUNCAO"]);
    }

    // This field is filled in linhas and read in termina, so termina depends on linhas having run
    // first.
    db::Rows funcoes_; // the function check's rows, loaded with the records
};

// ---- 12. AtualizacaoOrcamentaria.txt ------------------------------------------------------

// The change type of a row, from the initial appropriation, the host's kind of change (IE) and
// the sign of the amount; nothing when the three don't give one.
std::optional<QString> tipoAlteracao(const Decimal &dotacao, const QString &ie, const Decimal &valor)
{
    // inicial is true when the row has a nonzero initial appropriation. For example, with IE 1 and
    // value 500, the type is 4 when DOTAC is 1000 and 8 when DOTAC is 0. With IE 1 and value -500,
    // the type is 11. IE 8 or 9 gives 13 for positive amounts and 12 for negative ones.
    const bool inicial = !dotacao.isZero();
    if (ie == u"1")
        return valor > Decimal() ? QString(inicial ? QStringLiteral("4") : QStringLiteral("8")) : QStringLiteral("11");
    if (ie == u"2")
        return inicial ? QStringLiteral("3") : QStringLiteral("9");
    if (ie == u"3")
        return inicial ? QStringLiteral("2") : QStringLiteral("7");
    if (ie == u"4")
        return inicial ? QStringLiteral("1") : QStringLiteral("6");
    if (ie == u"5")
        return QStringLiteral("2");
    // With IE 8 or 9, a zero value falls through to no type. The query's HAVING clause keeps zero
    // sums out of the rows.
    if (ie == u"8" || ie == u"9") {
        if (valor > Decimal())
            return QStringLiteral("13");
        if (valor < Decimal())
            return QStringLiteral("12");
    }
    // Any other IE, including a blank one, has no type.
    return std::nullopt;
}

class AtualizacaoOrcamentaria : public EscritorDoPeriodo {
public:
    using EscritorDoPeriodo::EscritorDoPeriodo;
    int numero() const override { return 12; }
    int seq() const override { return 5; } // its element problems are the appropriation's

    Consulta consulta() const override
    {
        // The two bound dates fill the DTLAN range, in that order. The entity filter appended
        // later adds no placeholder.
        db::Params p{inicio(), fim()};
        // The join to CADDECRETO keeps only changes whose decree is registered. HAVING drops
        // groups whose changes net to zero.
        QString sql = QStringLiteral(
            "SELECT C.CODLO AS UNIDADE, C.FUNCAO, C.SUBFUNCAO, C.PROGRAMA, C.PROJATIV, C.CREDITO, B.DECRETO, B.IE, "
            "C.CATEGORIA, C.GRUPO, C.MODALIDADE, C.ELEMENTO, C.VINGRUPO || C.VINCODIGO AS VINCODIGO_TCE, "
            "A.TIPO AS TIPO_PROJATIV, SUM(COALESCE(B.VALOR, 0)) AS VALOR, SUM(COALESCE(C.DOTAC, 0)) AS DOTAC "
            "FROM DESDIS C JOIN DESALD B ON B.FICHA = C.FICHA JOIN CADDECRETO D ON D.DECRETO = B.DECRETO "
            "JOIN TABPROJATIV A ON A.PROJATIV = C.PROJATIV "
            "JOIN VINCODIGO V ON V.VINGRUPO = C.VINGRUPO AND V.VINCODIGO = C.VINCODIGO "
            "WHERE (B.DTLAN >= ? AND B.DTLAN <= ?) ");
        sql += filtro().para(QStringLiteral("C"));
        sql += QStringLiteral(
            " GROUP BY C.CODLO, C.FUNCAO, C.SUBFUNCAO, C.PROGRAMA, C.PROJATIV, C.CREDITO, B.DECRETO, B.IE, "
            "C.CATEGORIA, C.GRUPO, C.MODALIDADE, C.ELEMENTO, C.VINGRUPO || C.VINCODIGO, A.TIPO "
            "HAVING SUM(COALESCE(B.VALOR, 0)) <> 0 "
            "ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14");
        return {sql, p};
    }

    bool valida(const db::Row &l, ContextoEscrita &contexto, Validacao &v) override
    {
        // Element problems go to this file's SEQ 5. A missing change type needs erroComSeq,
        // because its SEQ of 12 differs from the file's.
        verificaElemento(l, contexto, v);
        // Each row's own type: a row the table gives no type for is logged, never given the
        // type of the row before it.
        if (!tipoAlteracao(l["DOTAC"].decimalOr(), texto(l["IE"]).trimmed(), l["VALOR"].decimalOr()))
            erroComSeq(v, 12, QStringLiteral("ATUALIZACAO ORCAMENTARIA"),
                       QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA, 6-MONUTENCAO DE DOTACAO, O TIPO DA "
                                      "ALTERAÇÃO"),
                       QStringLiteral("TIPO DE ALTERAÇÃO ORÇAMENTÁRIA NÃO IDENTIFICADO"),
                       QStringLiteral("DECRETO: ") + VAZIO(texto(l["DECRETO"])) + QStringLiteral(" - IE: ") +
                           VAZIO(texto(l["IE"])) + QStringLiteral(" - UNIDADE: ") + texto(l["UNIDADE"]));
        return true;
    }

    QList<Campo> campos(const db::Row &l) const override
    {
        // Action types 1 and 2 are kept, 3 and 4 become 9, and anything else becomes 0. This
        // mapping differs from kTipoAcao's 9 for all other types.
        const QString tipo = texto(l["TIPO_PROJATIV"]).trimmed();
        QString tipoAcao = QStringLiteral("0");
        if (tipo == u"1" || tipo == u"2")
            tipoAcao = tipo;
        else if (tipo == u"3" || tipo == u"4")
            tipoAcao = QStringLiteral("9");
        const Decimal valor = l["VALOR"].decimalOr();
        // A row with no change type gets an empty text here, and that row has already been
        // reported in valida. A type such as 4 is written zero-filled to two digits.
        const QString alteracao =
            tipoAlteracao(l["DOTAC"].decimalOr(), texto(l["IE"]).trimmed(), valor).value_or(QString());
        return {estado_.ANO,
                Campo::pronto(unidade(l["UNIDADE"])),
                Campo(l["FUNCAO"]),
                Campo(l["SUBFUNCAO"]),
                Campo(l["PROGRAMA"]),
                Campo(l["PROJATIV"]),
                Campo(tipoAcao),
                Campo(l["VINCODIGO_TCE"]),
                numeroComAno(texto(l["DECRETO"]), estado_.ANO),
                Campo(FormataNumero(alteracao, 2)),
                Campo(l["CATEGORIA"]),
                Campo(l["GRUPO"]),
                Campo(l["MODALIDADE"]),
                Campo(elementoEscrito(texto(l["ELEMENTO"]))),
                Campo(valor)};
    }
};

// ---- 13. NormaAtualizacao.txt -------------------------------------------------------------

class NormaAtualizacao : public EscritorDoPeriodo {
public:
    using EscritorDoPeriodo::EscritorDoPeriodo;
    int numero() const override { return 13; }

    Consulta consulta() const override
    {
        // A decree with no law of its own takes the budget law from PARAMORC, so the law check
        // below fires only when both are empty. The rows are ordered by launch date, then decree.
        return {QStringLiteral("SELECT DECRETO, '1' AS TIPO_DECRETO, "
                               "COALESCE(LEI, (SELECT FIRST 1 PARAMORC.LEI FROM PARAMORC)) AS LEI, DTLAN "
                               "FROM CADDECRETO WHERE (DTLAN >= ? AND DTLAN <= ?) ORDER BY DTLAN, DECRETO"),
                {inicio(), fim()}};
    }

    bool valida(const db::Row &l, ContextoEscrita &, Validacao &v) override
    {
        // The ID is the decree number, or VAZIO's text when the decree is blank.
        if (vazio(texto(l["LEI"])))
            v.ESCREVE_ERRO(QStringLiteral("DECRETOS"),
                           QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA, 6-MONUTENCAO DE DOTACAO, "
                                          "1-SUPLEMENTACAO"),
                           QStringLiteral("NUMERO DA LEI INVALIDO"), VAZIO(texto(l["DECRETO"])));
        return true;
    }

    QList<Campo> campos(const db::Row &l) const override
    {
        // Both the decree and its law take the run's year through numeroComAno, and the launch
        // date follows them.
        return {estado_.ANO, numeroComAno(texto(l["DECRETO"]), estado_.ANO),
                numeroComAno(texto(l["LEI"]), estado_.ANO), Campo(l["DTLAN"])};
    }
};

// Registration runs during static initialisation. The && chain stops at the first registraEscritor
// that returns false, so no later file is registered after a failure. Each number matches its
// class's numero().
[[maybe_unused]] const bool registrados = registraEscritor(1, fabrica<Orcamento>()) &&
                         registraEscritor(2, fabrica<UnidadeOrcamentaria>()) &&
                         registraEscritor(3, fabrica<Programas>()) && registraEscritor(4, fabrica<Acao>()) &&
                         registraEscritor(5, fabrica<Dotacao>()) &&
                         registraEscritor(12, fabrica<AtualizacaoOrcamentaria>()) &&
                         registraEscritor(13, fabrica<NormaAtualizacao>());

} // namespace

} // namespace tcepe::sagres::escritores
