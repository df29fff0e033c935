/*
 * Writes the COP 4.320 file for one entity and period. gera checks the dates and the entity, then
 * opens one read-only snapshot transaction and an ArquivoSeguro, and Execucao runs the fourteen
 * sections of secoesCOP in order, each body querying its rows and appending LinhaCOP records of a
 * fixed width. Per-allocation movement sums and journal totals are read once and cached inside
 * Execucao for the sections that share them. The status list and both progress bars follow each
 * section, and the file is confirmed only after every section has been written.
 */
#include "cop/GeradorCOP.h"

#include "cop/CampoCOP.h"
#include "core/ArquivoSeguro.h"
#include "sagres/FuncoesTCE.h"

#include <functional>
#include <unordered_map>

namespace tcepe::cop {

namespace {

using db::Row;
using db::Value;
using db::Rows;
using db::textoAparado;

QString txt(const Row &r, const char *coluna)
{
    return db::texto(r[coluna]);
}

Decimal val(const Row &r, const char *coluna)
{
    return r[coluna].decimalOr();
}

// TABEMPRESA.TIPO → the layout's kind of entity.
QString tipoEntidade(const QString &tipo)
{
    // Exact match on the trimmed code, e.g. "4" gives "2"; any code not listed, empty included,
    // gives a blank so the one-character field keeps its place.
    static const std::pair<const char *, const char *> mapa[] = {{"1", "1"}, {"4", "2"}, {"6", "3"},
                                                                  {"5", "4"}, {"2", "5"}, {"8", "6"}};
    for (const auto &[de, para] : mapa)
        if (tipo == QLatin1String(de))
            return QString::fromLatin1(para);
    return QStringLiteral(" ");
}

// TABPROJATIV.TIPO → the action kind.
QString tipoAcao(const QString &tipo)
{
    if (tipo == QLatin1String("1") || tipo == QLatin1String("2"))
        return tipo;
    if (tipo == QLatin1String("3") || tipo == QLatin1String("4"))
        return QStringLiteral("0");
    return QStringLiteral(" ");
}

// The expenditure kind of an allocation: "1" with an initial allocation, "3" for an
// extraordinary credit, "2" for none or a special credit.
QString tipoDespesa(const Decimal &dotac, const QString &credito)
{
    // The order of tests decides overlaps: any positive allocation is "1" whatever its credit, and
    // "EX" is tested before the zero check, so a negative one with "EX" is "3"; a negative one
    // with any other credit, or a zero one with a credit besides "" and "ES", gets a blank.
    if (dotac > Decimal())
        return QStringLiteral("1");
    if (credito == QLatin1String("EX"))
        return QStringLiteral("3");
    if (dotac.isZero() && (credito.isEmpty() || credito == QLatin1String("ES")))
        return QStringLiteral("2");
    return QStringLiteral(" ");
}

// One row per entity code; with none, identificacao writes no record.
const QString kSqlEntidade = QStringLiteral("SELECT NOME, CGC, TIPO FROM TABEMPRESA WHERE EMPRESA = ?");

// One row per revenue allocation (the procedure returns one per FICHA); RECTAB on the
// allocation's own code.
const QString kSqlReceitas = QStringLiteral(
    "SELECT R.FICHA, SUBSTRING(N.N6 FROM 1 FOR 10) AS CODRE, T.NOMRE, R.FONGRUPO, "
    "       SUM(N.ORCADA_INICIAL) AS PREVISAO, SUM(N.MES) AS ARRECADADO "
    "  FROM RECEITA_NIVEL(?, ?) N "
    " INNER JOIN RECDIS R ON R.FICHA = N.FICHA "
    " INNER JOIN RECTAB T ON T.CODRE = R.CODRE "
    " WHERE N.N6 IS NOT NULL AND N.N6 <> '' AND R.EMPRESA = ? "
    " GROUP BY R.FICHA, SUBSTRING(N.N6 FROM 1 FOR 10), T.NOMRE, R.FONGRUPO "
    " ORDER BY R.FICHA");

// The allocations of the entity with what the D records read from their registers.
const QString kSqlDespesas = QStringLiteral(
    "SELECT D.FICHA, D.ORGAO, D.ORGAO || D.UNIDADE AS UNIDADE, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, "
    "       D.PROJATIV, D.ACAO, D.CATEC, D.FONGRUPO, D.DOTAC, D.CREDITO, C.NOME, P.TIPO AS TIPO_PROJ "
    "  FROM DESDIS D "
    " INNER JOIN TABCATEC C ON C.CATEGORIA IS NOT DISTINCT FROM D.CATEGORIA "
    "       AND C.GRUPO IS NOT DISTINCT FROM D.GRUPO AND C.MODALIDADE IS NOT DISTINCT FROM D.MODALIDADE "
    "       AND C.ELEMENTO IS NOT DISTINCT FROM D.ELEMENTO AND C.DESDOBRO IS NOT DISTINCT FROM D.DESDOBRO "
    " INNER JOIN TABPROJATIV P ON P.PROJATIV = D.PROJATIV "
    " WHERE D.EMPRESA = ? AND D.EXTRA = 'N' "
    " ORDER BY D.FICHA");

// The period's movements of every allocation, positive and negative apart, one grouped pass
// per table: 1 supplements/reductions, 2 commitments/annulments, 3 liquidations/reversals,
// 4 payments/reversals, 5 withholdings/reversals. Read once for D and U. Joined to the
// allocations in the program: as derived tables beside DESDIS the engine runs each grouping
// again for every allocation.
const QString kSqlMovimentos = QStringLiteral(
    "SELECT 1 AS QUAL, A.FICHA, SUM(IIF(A.VALOR >= 0, A.VALOR, 0)) AS POSITIVO, "
    "       SUM(IIF(A.VALOR < 0, A.VALOR, 0)) AS NEGATIVO "
    "  FROM DESALD A WHERE A.DTLAN BETWEEN ? AND ? GROUP BY A.FICHA "
    "UNION ALL "
    "SELECT 2, E.FICHA, SUM(IIF(E.VADEM >= 0, E.VADEM, 0)), SUM(IIF(E.VADEM < 0, E.VADEM, 0)) "
    "  FROM DESPES E WHERE E.DATAE BETWEEN ? AND ? GROUP BY E.FICHA "
    "UNION ALL "
    "SELECT 3, E.FICHA, SUM(IIF(L.VADEM >= 0, L.VADEM, 0)), SUM(IIF(L.VADEM < 0, L.VADEM, 0)) "
    "  FROM VIEWLIQ L INNER JOIN DESPES E ON E.PKEMP = L.PKEMP "
    " WHERE L.DATAE BETWEEN ? AND ? GROUP BY E.FICHA "
    "UNION ALL "
    "SELECT 4, E.FICHA, SUM(IIF(R.VALOR >= 0, R.VALOR, 0)), SUM(IIF(R.VALOR < 0, R.VALOR, 0)) "
    "  FROM RATEIO_PAGAMENTO R INNER JOIN DESPES E ON E.PKEMP = R.PKEMP "
    " WHERE R.DTLAN BETWEEN ? AND ? GROUP BY E.FICHA "
    "UNION ALL "
    "SELECT 5, E.FICHA, SUM(IIF(S.VADEM >= 0, S.VADEM, 0)), SUM(IIF(S.VADEM < 0, S.VADEM, 0)) "
    "  FROM DESSUB S INNER JOIN DESPES E ON E.PKEMP = S.PKEMP "
    " WHERE S.DATAE BETWEEN ? AND ? GROUP BY E.FICHA");

// The entity's ordinary allocations in the order of the U groups, with the kind of each one's
// application link: "R" ordinary, "U" and "O" linked.
const QString kSqlRecursos = QStringLiteral(
    "SELECT D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, D.CATEC, D.FICHA, V.TIPO "
    "  FROM DESDIS D "
    "  LEFT JOIN VINCODIGO V ON V.VINGRUPO = D.VINGRUPO AND V.VINCODIGO = D.VINCODIGO "
    " WHERE D.EMPRESA = ? AND D.EXTRA = 'N' "
    " ORDER BY D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, D.CATEC, D.FICHA");

// The chart's accounts created in the period: analytic ones once as "A" and once as "S"
// (UNION removes the repeated synthetic ones).
const QString kSqlNivelSistema = QStringLiteral(
    "CAST(CASE SUBSTRING(BALCO FROM 1 FOR 1) WHEN '1' THEN 'O' WHEN '2' THEN 'F' WHEN '3' THEN 'P' "
    "WHEN '4' THEN 'C' ELSE ' ' END AS CHAR(1)) AS SISTEMA");
// This and kSqlNivelSistema become the fourth and fifth columns of every branch of sqlPlanoContas,
// so its ORDER BY 1, 4 sorts each BALCO's "A" row before its "S" row.
const QString kSqlNivel = QStringLiteral(
    "CAST(IIF(SUBSTRING(BALCO FROM 5 FOR 2) = '00', 'S', 'A') AS CHAR(1)) AS NIVEL");
// The first two branches take the same three parameters each (entity, start, end), six in all; the
// January branch adds none, so planoContas passes six either way.
QString sqlPlanoContas(bool janeiro)
{
    QString sql = QStringLiteral("SELECT BALCO, TITCO, D_C, %1, %2 FROM CONPLA_ORVA "
                                 " WHERE EMPRESA = ? AND BALCO IS NOT NULL AND DT_INSERIR BETWEEN ? AND ? "
                                 "UNION "
                                 "SELECT BALCO, TITCO, D_C, CAST('S' AS CHAR(1)), %2 FROM CONPLA_ORVA "
                                 " WHERE EMPRESA = ? AND BALCO IS NOT NULL AND DT_INSERIR BETWEEN ? AND ? ")
                      .arg(kSqlNivel, kSqlNivelSistema);
    // These rows come from CONPLA with no entity or date filter; UNION also drops any that repeat
    // a CONPLA_ORVA row.
    if (janeiro)
        sql += QStringLiteral("UNION SELECT BALCO, TITCO, D_C, %1, %2 FROM CONPLA WHERE RIGHT(BALCO, 2) = '00' ")
                   .arg(kSqlNivel, kSqlNivelSistema);
    return sql + QStringLiteral("ORDER BY 1, 4");
}

// Summed per account and title over the period; C, T and M all write from this one result.
const QString kSqlDiario = QStringLiteral(
    "SELECT BALCO, TITCO, EMPRESA, SUM(DEBIT) AS DEBIT, SUM(CREDI) AS CREDI FROM CONDIA "
    " WHERE EMPRESA = ? AND BALCO IS NOT NULL AND DATAE BETWEEN ? AND ? "
    " GROUP BY BALCO, TITCO, EMPRESA ORDER BY BALCO, TITCO");

// A null PODER counts as empty and so is kept; only a PODER starting with "9" is left out.
const QString kSqlUnidades = QStringLiteral(
    "SELECT U.ORGAO, O.NOME AS NOME_ORGAO, U.ORGAO || U.UNIDADE AS UNIDADE, U.NOME AS NOME_UNIDADE "
    "  FROM TABUNIDADE U INNER JOIN TABORGAO O ON O.PODER = U.PODER AND O.ORGAO = U.ORGAO "
    " WHERE COALESCE(U.PODER, '') NOT STARTING WITH '9' "
    " ORDER BY U.ORGAO, U.UNIDADE, U.CODLO");
const QString kSqlAcoes = QStringLiteral("SELECT PROJATIV, NOME, TIPO, INDICADOR FROM TABPROJATIV ORDER BY PROJATIV");
const QString kSqlProgramas = QStringLiteral("SELECT PROGRAMA, NOME, OBJETIVO FROM TABPROGRAMA ORDER BY PROGRAMA");
const QString kSqlFontes = QStringLiteral("SELECT FONGRUPO, FONGRUPODESC FROM FONGRUPO ORDER BY FONGRUPO");

// Summed over every ordinary revenue allocation with no entity or date filter; it is the E
// record's yearly forecast.
const QString kSqlTotor = QStringLiteral("SELECT SUM(TOTOR) FROM RECDIS WHERE EXTRA = 'N'");
// An aggregate without GROUP BY gives a single row, so excesso reads the twelve monthly forecasts
// from the front row.
const QString kSqlPrevisaoMensal = QStringLiteral(
    "SELECT SUM(VJANEIRO) AS M1, SUM(VFEVEREIRO) AS M2, SUM(VMARCO) AS M3, SUM(VABRIL) AS M4, "
    "       SUM(VMAIO) AS M5, SUM(VJUNHO) AS M6, SUM(VJULHO) AS M7, SUM(VAGOSTO) AS M8, "
    "       SUM(VSETEMBRO) AS M9, SUM(VOUTUBRO) AS M10, SUM(VNOVEMBRO) AS M11, SUM(VDEZEMBRO) AS M12 "
    "  FROM PREREC");
// A month with no RECEIT rows in the range gets no row here; excesso then writes 0 for it.
const QString kSqlArrecadadoMensal = QStringLiteral(
    "SELECT EXTRACT(MONTH FROM DTLAN) AS MES, SUM(VAREC) AS VALOR FROM RECEIT "
    " WHERE DTLAN BETWEEN ? AND ? GROUP BY 1");

// Payments on allocations whose BALCO starts with "3211", summed per month of payment.
const QString kSqlRestos = QStringLiteral(
    "SELECT EXTRACT(MONTH FROM R.DTLAN) AS MES, SUM(R.VALOR) AS VALOR "
    "  FROM RATEIO_PAGAMENTO R "
    " INNER JOIN DESPES E ON E.PKEMP = R.PKEMP "
    " INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
    " WHERE D.BALCO STARTING WITH '3211' AND R.DTLAN BETWEEN ? AND ? "
    " GROUP BY 1 ORDER BY 1");

// The run: one snapshot, one file, the status list and the bars.
class Execucao {
public:
    // Every reference must outlive the run. mm_ is the end month with two digits (March gives
    // "03") and aaaa_ the end year; the records' month and year fields use these.
    Execucao(db::Transaction &tx, const EscolhasCOP &e, ListaStatusCOP &status, Progress &progresso,
             ArquivoSeguro &arquivo)
        : tx_(tx), e_(e), status_(status), progresso_(progresso), arquivo_(arquivo),
          mm_(QStringLiteral("%1").arg(e.periodo.fim.month(), 2, 10, QLatin1Char('0'))),
          aaaa_(QString::number(e.periodo.fim.year()))
    {
    }

    void roda()
    {
        const auto &secoes = secoesCOP();
        using Corpo = int (Execucao::*)();
        // corpos[i] writes section secoesCOP()[i]: both hold fourteen entries in file order, so a
        // section added or moved must change both together.
        const Corpo corpos[] = {&Execucao::identificacao, &Execucao::receitas,  &Execucao::despesas,
                                &Execucao::recursos,      &Execucao::planoContas, &Execucao::contabeis,
                                &Execucao::balancete,     &Execucao::unidades,  &Execucao::acoes,
                                &Execucao::programas,     &Execucao::fontes,    &Execucao::excesso,
                                &Execucao::movimentacao,  &Execucao::restos};
        status_.limpar();
        progresso_.setOverall(0, int(secoes.size()));
        for (size_t i = 0; i < secoes.size(); ++i) {
            status_.inicia(nomeStatusCOP(secoes[i]));
            progresso_.setLabel(QString::fromUtf8(secoes[i].nome));
            progresso_.setStep(0, 1);
            int registros = 0;
            try {
                // Each body returns how many records it wrote, which the status list shows for the
                // section.
                registros = (this->*corpos[i])();
            } catch (const ErroCOP &erro) {
                // Only ErroCOP gains the section's name, e.g. "Ao gerar "D - Registro de
                // Despesas": ..."; other exceptions pass unchanged.
                throw ErroCOP(QStringLiteral("Ao gerar \"%1\": %2").arg(nomeStatusCOP(secoes[i]), erro.mensagem));
            }
            status_.conclui(registros);
            progresso_.setOverall(int(i) + 1, int(secoes.size()));
        }
        progresso_.setLabel({});
    }

private:
    // Start and end, for queries whose only parameters are those two dates.
    db::Params periodo() const { return {e_.periodo.inicio, e_.periodo.fim}; }

    // bytes throws before anything is written when the fields miss the declared width.
    void escreve(const LinhaCOP &linha, int largura) { arquivo_.escreve(linha.bytes(largura)); }

    // One record per row (or none when `monta` skips it), the bar following the rows.
    int grava(const Rows &linhas, int largura, const std::function<std::optional<LinhaCOP>(const Row &)> &monta)
    {
        int n = 0;
        const int total = int(linhas.size());
        for (int i = 0; i < total; ++i) {
            if (std::optional<LinhaCOP> l = monta(linhas[size_t(i)])) {
                escreve(*l, largura);
                ++n;
            }
            // The bar moves every 256 rows and at the last: 600 rows give steps 256, 512 and 600.
            // No rows means no step, leaving roda's 0 of 1.
            if ((i & 255) == 255 || i + 1 == total)
                progresso_.setStep(i + 1, total);
        }
        // Records written, which can be fewer than rows.
        return n;
    }

    int identificacao()
    {
        // The year field comes from the first CADCLI row's MEXER, not from the period.
        const QString ano = textoAparado(tx_.scalar(QStringLiteral("SELECT FIRST 1 MEXER FROM CADCLI")));
        const Rows r = tx_.query(kSqlEntidade, {e_.empresa});
        // 113 = 1 type + 4 year + 2 start month + 2 end month + 80 name + 18 CGC digits + 1 kind +
        // 5.
        return grava(r, 113, [&](const Row &x) {
            LinhaCOP l(u' ');
            l.texto(4, ano)
                .texto(2, QStringLiteral("%1").arg(e_.periodo.inicio.month(), 2, 10, QLatin1Char('0')))
                .texto(2, mm_)
                .texto(80, txt(x, "NOME"))
                .digitos(18, txt(x, "CGC"))
                .texto(1, tipoEntidade(textoAparado(x["TIPO"])))
                .constante(QStringLiteral("00000"));
            return l;
        });
    }

    int receitas()
    {
        // Parameters follow the placeholders: the period's two dates for RECEITA_NIVEL, then the
        // entity. 160 = 1 + 5 + 10 + 80 + 2 + two amounts of 18 + 1 + 15 + 5 + 5.
        return grava(tx_.query(kSqlReceitas, {e_.periodo.inicio, e_.periodo.fim, e_.empresa}), 160, [&](const Row &x) {
            LinhaCOP l(u'R');
            l.texto(5, txt(x, "FICHA"))
                .digitos(10, txt(x, "CODRE"))
                .limpo(80, txt(x, "NOMRE"))
                .texto(2, mm_)
                .valor(val(x, "PREVISAO"))
                .valor(val(x, "ARRECADADO"))
                .constante(QStringLiteral("1"))
                .brancos(15)
                .constante(QStringLiteral("00000"))
                .texto(5, txt(x, "FONGRUPO"));
            return l;
        });
    }

    // The movements of one allocation: [kind 1..5][0 positive, 1 negative].
    struct Movimentos {
        // Row 0 is unused so QUAL from the query indexes kinds 1 to 5 directly; total gives a
        // kind's net sum, the negative part being already below zero.
        Decimal valor[6][2];
        Decimal total(int qual) const { return valor[qual][0] + valor[qual][1]; }
    };

    const std::unordered_map<qint64, Movimentos> &movimentos()
    {
        // Queried on the first call from D or U and kept for the rest of the run.
        if (!movimentos_) {
            db::Params p;
            // Each of the five UNION branches takes the period's two dates, ten parameters in that
            // order.
            for (int i = 0; i < 5; ++i)
                p.insert(p.end(), {e_.periodo.inicio, e_.periodo.fim});
            movimentos_.emplace();
            for (const Row &x : tx_.query(kSqlMovimentos, p)) {
                const auto qual = x["QUAL"].intOr();
                // Rows of an unknown kind or with no allocation are skipped, so they change no
                // sum.
                if (qual < 1 || qual > 5 || x["FICHA"].isNull())
                    continue;
                // operator[] creates the allocation's entry, with default Decimals, on its first
                // row.
                Movimentos &m = (*movimentos_)[x["FICHA"].intOr()];
                m.valor[qual][0] += val(x, "POSITIVO");
                m.valor[qual][1] += val(x, "NEGATIVO");
            }
        }
        return *movimentos_;
    }

    const Movimentos &movimentosDa(const Value &ficha)
    {
        // Shared empty result, default Decimals, for an allocation with no movement in the period
        // or a null FICHA.
        static const Movimentos nenhum;
        const auto &todos = movimentos();
        const auto it = ficha.isNull() ? todos.end() : todos.find(ficha.intOr());
        return it == todos.end() ? nenhum : it->second;
    }

    int despesas()
    {
        // January here is the end month: then every allocation is written, otherwise only one with
        // a non-zero positive or negative sum in some kind.
        const bool janeiro = e_.periodo.fim.month() == 1;
        const Rows dotacoes = tx_.query(kSqlDespesas, {e_.empresa});
        // 431 = 142 up to the month, 14 amounts of 18 (dotation, ten movements, three zero fields)
        // and 37 of constants, CATEC digits and blanks.
        return grava(dotacoes, 431, [&](const Row &x) -> std::optional<LinhaCOP> {
            const Movimentos &m = movimentosDa(x["FICHA"]);
            bool movimento = false;
            for (int qual = 1; qual <= 5; ++qual)
                movimento = movimento || !m.valor[qual][0].isZero() || !m.valor[qual][1].isZero();
            if (!janeiro && !movimento)
                return std::nullopt;
            const Decimal dotac = val(x, "DOTAC");
            LinhaCOP l(u'D');
            l.texto(5, txt(x, "FICHA"))
                .texto(5, txt(x, "ORGAO"))
                .texto(5, txt(x, "UNIDADE"))
                .texto(5, txt(x, "FUNCAO"))
                .texto(5, txt(x, "SUBFUNCAO"))
                .texto(5, txt(x, "PROGRAMA"))
                .texto(1, tipoAcao(textoAparado(x["TIPO_PROJ"])))
                .texto(6, txt(x, "PROJATIV"))
                .texto(6, txt(x, "ACAO"))
                .digitos(10, txt(x, "CATEC"))
                .texto(5, txt(x, "FONGRUPO"))
                .texto(1, tipoDespesa(dotac, textoAparado(x["CREDITO"])))
                .limpo(80, txt(x, "NOME"))
                .texto(2, mm_)
                .valor(dotac)
                .valor(m.valor[1][0])  // supplemented
                .valor(m.valor[1][1])  // reduced
                .valor(m.valor[2][0])  // committed
                .valor(m.valor[2][1])  // cancelled
                .zeros()
                .valor(m.valor[3][0])  // liquidated
                .valor(m.valor[3][1])  // liquidation reversed
                .valor(m.valor[4][0])  // paid
                .valor(m.valor[4][1])  // payment reversed
                .valor(m.valor[5][0])  // withheld
                .valor(m.valor[5][1])  // withholding reversed
                .constante(QStringLiteral("1"))
                .digitos(15, txt(x, "CATEC"))
                .zeros()
                .constante(QStringLiteral("00000"))
                .zeros()
                .constante(QStringLiteral("N"))
                .brancos(15);
            return l;
        });
    }

    // One record per group of function, subfunction, programme and classification (the rows
    // come in that order), unless its six totals are all zero.
    int recursos()
    {
        // Groups are runs of consecutive rows with equal keys, so they rely on the query's ORDER
        // BY; rows of one key lying apart would give two records.
        const Rows dotacoes = tx_.query(kSqlRecursos, {e_.empresa});
        int n = 0;
        const int total = int(dotacoes.size());
        static const char *const chave[] = {"FUNCAO", "SUBFUNCAO", "PROGRAMA", "CATEC"};
        const auto mesmoGrupo = [](const Row &a, const Row &b) {
            for (const char *c : chave)
                if (!(a[c] == b[c]))
                    return false;
            return true;
        };
        for (int i = 0; i < total;) {
            const Row &primeira = dotacoes[size_t(i)];
            // Pairs by kind: 0/1 committed, 2/3 liquidated, 4/5 paid, ordinary first; a "U"
            // allocation's liquidations go to somas[3].
            Decimal somas[6]; // committed, liquidated, paid: ordinary then linked
            for (; i < total && mesmoGrupo(primeira, dotacoes[size_t(i)]); ++i) {
                const Row &x = dotacoes[size_t(i)];
                const QString tipo = textoAparado(x["TIPO"]);
                // A link kind other than "R", "U" or "O", or none from the LEFT JOIN, leaves the
                // row out of every sum while it still belongs to the group.
                const int lado = tipo == QLatin1String("R") ? 0
                                 : (tipo == QLatin1String("U") || tipo == QLatin1String("O")) ? 1
                                                                                               : -1;
                if (lado < 0)
                    continue;
                const Movimentos &m = movimentosDa(x["FICHA"]);
                // Net totals, positive plus negative, of kinds 2, 3 and 4; supplements and
                // withholdings take no part.
                somas[0 + lado] += m.total(2);
                somas[2 + lado] += m.total(3);
                somas[4 + lado] += m.total(4);
            }
            // The bar moves once per group, to the rows consumed so far.
            progresso_.setStep(i, total);
            bool movimento = false;
            for (const Decimal &s : somas)
                movimento = movimento || !s.isZero();
            if (!movimento)
                continue;
            LinhaCOP l(u'U');
            l.texto(5, txt(primeira, "FUNCAO")).texto(5, txt(primeira, "SUBFUNCAO")).texto(5, txt(primeira, "PROGRAMA")).texto(2, mm_);
            for (const Decimal &s : somas)
                l.valor(s);
            l.digitos(15, txt(primeira, "CATEC"));
            // 141 = 1 + 5 + 5 + 5 + 2 + six amounts of 18 + 15.
            escreve(l, 141);
            ++n;
        }
        return n;
    }

    int planoContas()
    {
        const db::Params um{e_.empresa, e_.periodo.inicio, e_.periodo.fim};
        db::Params p = um;
        // The same three values twice, for the two CONPLA_ORVA branches.
        p.insert(p.end(), um.begin(), um.end());
        // January is tested on the start month here, unlike despesas, which tests the end month.
        // 110 = 1 + 10 + 80 + 1 + 1 + 1 + 15 + 1.
        return grava(tx_.query(sqlPlanoContas(e_.periodo.inicio.month() == 1), p), 110, [&](const Row &x) {
            LinhaCOP l(u'B');
            l.texto(10, txt(x, "BALCO"))
                .limpo(80, txt(x, "TITCO"))
                .texto(1, txt(x, "D_C"))
                .texto(1, txt(x, "NIVEL"))
                .constante(QStringLiteral("1"))
                .brancos(15)
                .texto(1, txt(x, "SISTEMA"));
            return l;
        });
    }

    // The journal totals, read once for C, T and M.
    const Rows &diario()
    {
        if (!diario_)
            diario_ = tx_.query(kSqlDiario, {e_.empresa, e_.periodo.inicio, e_.periodo.fim});
        return *diario_;
    }

    // EMPRESA is the row's own, always the run's entity given the query's filter.
    QString nivel(const Row &x) { return NivelConta(txt(x, "BALCO"), x["EMPRESA"].intOr()); }

    int contabeis()
    {
        // 426 in all; the one-character level is padded to 10, and BALCO is cut to 6 characters
        // here and in T but kept to 10 in M.
        return grava(diario(), 426, [&](const Row &x) {
            LinhaCOP l(u'C');
            l.texto(6, txt(x, "BALCO"))
                .texto(10, nivel(x))
                .limpo(80, txt(x, "TITCO"))
                .texto(2, mm_)
                .zeros()
                .valor(val(x, "DEBIT"))
                .valor(val(x, "CREDI"))
                .constante(QStringLiteral("1"))
                .brancos(15)
                .zeros()
                .brancos(5)
                .brancos(10)
                .zeros(5)
                .brancos(3)
                .constante(QStringLiteral("Re"))
                .brancos(3)
                .brancos(3)
                .brancos(16)
                .zeros(2)
                .brancos(5)
                .zeros(2)
                .constante(QStringLiteral("Ou"))
                .brancos(20)
                .brancos(8);
            return l;
        });
    }

    int balancete()
    {
        // 203 = 1 + 6 + 10 + 80 + 2 + three amounts of 18 + 1 + 15 + 18 + 6 + 10.
        return grava(diario(), 203, [&](const Row &x) {
            LinhaCOP l(u'T');
            l.texto(6, txt(x, "BALCO"))
                .texto(10, nivel(x))
                .limpo(80, txt(x, "TITCO"))
                .texto(2, mm_)
                .zeros()
                .valor(val(x, "DEBIT"))
                .valor(val(x, "CREDI"))
                .constante(QStringLiteral("1"))
                .brancos(15)
                .zeros()
                .brancos(6)
                .brancos(10);
            return l;
        });
    }

    int movimentacao()
    {
        // 268 = 112 of account, level, title, year and month, 66 of blanks and "Ou", then five
        // amounts of 18 with debits and credits between zero fields.
        return grava(diario(), 268, [&](const Row &x) {
            LinhaCOP l(u'M');
            l.texto(10, txt(x, "BALCO"))
                .texto(15, nivel(x))
                .limpo(80, txt(x, "TITCO"))
                .texto(4, aaaa_)
                .texto(2, mm_)
                .brancos(10)
                .brancos(10)
                .brancos(16)
                .constante(QStringLiteral("Ou"))
                .brancos(20)
                .brancos(8)
                .zeros()
                .valor(val(x, "DEBIT"))
                .valor(val(x, "CREDI"))
                .zeros(2);
            return l;
        });
    }

    int unidades()
    {
        // 171 = 1 + 5 + 80 + 5 + 80; UNIDADE is ORGAO || UNIDADE, cut to five characters.
        return grava(tx_.query(kSqlUnidades), 171, [&](const Row &x) {
            LinhaCOP l(u'1');
            l.texto(5, txt(x, "ORGAO"))
                .limpo(80, txt(x, "NOME_ORGAO"))
                .texto(5, txt(x, "UNIDADE"))
                .limpo(80, txt(x, "NOME_UNIDADE"));
            return l;
        });
    }

    int acoes()
    {
        // 494 = 1 + 1 + 6 + 80 + 6 + 80 + 320; the type uses the same mapping as the D records.
        return grava(tx_.query(kSqlAcoes), 494, [&](const Row &x) {
            LinhaCOP l(u'2');
            l.texto(1, tipoAcao(textoAparado(x["TIPO"])))
                .texto(6, txt(x, "PROJATIV"))
                .limpo(80, txt(x, "NOME"))
                .brancos(6)
                .brancos(80)
                .limpo(320, txt(x, "INDICADOR"));
            return l;
        });
    }

    int programas()
    {
        // 406 = 1 + 5 + 80 + 320.
        return grava(tx_.query(kSqlProgramas), 406, [&](const Row &x) {
            LinhaCOP l(u'3');
            l.texto(5, txt(x, "PROGRAMA")).limpo(80, txt(x, "NOME")).limpo(320, txt(x, "OBJETIVO"));
            return l;
        });
    }

    int fontes()
    {
        // 101 = 1 + 5 + 80 + 15.
        return grava(tx_.query(kSqlFontes), 101, [&](const Row &x) {
            LinhaCOP l(u'4');
            l.texto(5, txt(x, "FONGRUPO")).limpo(80, txt(x, "FONGRUPODESC")).brancos(15);
            return l;
        });
    }

    // One record: the year's forecast and, per month, its forecast less what was collected in
    // it up to the period's end (0 for a month with no revenue).
    int excesso()
    {
        const Decimal totor = tx_.scalar(kSqlTotor).decimalOr();
        const Rows previsao = tx_.query(kSqlPrevisaoMensal);
        // Collections run from 1 January of the end year to the period's end, whatever the
        // period's start.
        const QDate inicioAno(e_.periodo.fim.year(), 1, 1);
        // Indexed by month, 0 unused; an empty optional marks a month without a row, apart from
        // one whose sum is zero.
        std::optional<Decimal> arrecadado[13];
        for (const Row &x : tx_.query(kSqlArrecadadoMensal, {inicioAno, e_.periodo.fim})) {
            const auto mes = x["MES"].intOr();
            if (mes >= 1 && mes <= 12)
                arrecadado[mes] = val(x, "VALOR");
        }
        LinhaCOP l(u'E');
        l.texto(4, aaaa_).valor(totor);
        for (int m = 1; m <= 12; ++m) {
            // E.g. March forecast 1000 and collected 400 give 600; a March with no row, or any
            // month after the period, gives 0 whatever its forecast.
            const Decimal prevista =
                previsao.empty() ? Decimal() : previsao.front()[QStringLiteral("M%1").arg(m)].decimalOr();
            l.valor(arrecadado[m] ? prevista - *arrecadado[m] : Decimal());
        }
        // 239 = 1 + 4 + 13 amounts of 18.
        escreve(l, 239);
        // One record, so the bar goes straight to full.
        progresso_.setStep(1, 1);
        return 1;
    }

    int restos()
    {
        // 21 = 1 type + 2 month + one amount of 18.
        return grava(tx_.query(kSqlRestos, periodo()), 21, [&](const Row &x) {
            LinhaCOP l(u'O');
            l.texto(2, sagres::FormataNumero(txt(x, "MES"), 2)).valor(val(x, "VALOR"));
            return l;
        });
    }

    db::Transaction &tx_;
    const EscolhasCOP &e_;
    ListaStatusCOP &status_;
    Progress &progresso_;
    ArquivoSeguro &arquivo_;
    const QString mm_;
    const QString aaaa_;
    // Filled on first use by diario and movimentos and reused for the rest of the run.
    std::optional<Rows> diario_;
    std::optional<std::unordered_map<qint64, Movimentos>> movimentos_;
};

} // namespace

const std::array<SecaoCOP, 14> &secoesCOP()
{
    // The order here is the file's order and matches corpos in roda; tipo is each record's first
    // character, blank for the identification.
    static const std::array<SecaoCOP, 14> secoes{{
        {' ', "Identificação da Entidade"},
        {'R', "Registro de Receitas"},
        {'D', "Registro de Despesas"},
        {'U', "Despesas - Total por Recurso Ordinário/Vinculado"},
        {'B', "Registro de Plano de Contas"},
        {'C', "Registro Contábeis"},
        {'T', "Registro de Contas Contábeis (TC01 Balancete do Razão)"},
        {'1', "Registro Orgão/Unidade"},
        {'2', "Registro Projetos/Atividades/Operações"},
        {'3', "Registro SubPrograma"},
        {'4', "Registro Fonte de Recursos"},
        {'E', "Registro Excesso de Arrecadação"},
        {'M', "Registro Movimentação Contábil"},
        {'O', "Registro de Baixa de Empenhos de Restos a Pagar"},
    }};
    return secoes;
}

QString nomeStatusCOP(const SecaoCOP &secao)
{
    const QString nome = QString::fromUtf8(secao.nome);
    // E.g. {'D', "Registro de Despesas"} gives "D - Registro de Despesas"; the blank type gives
    // the name alone.
    return secao.tipo == ' ' ? nome : QString(QLatin1Char(secao.tipo)) + QStringLiteral(" - ") + nome;
}

std::optional<QString> nomeEntidade(db::Connection &conexao, int empresa)
{
    const Rows r = conexao.query(QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = ?"), {empresa});
    // No row gives an empty optional; gera uses that to reject an unknown entity.
    if (r.empty())
        return std::nullopt;
    return db::texto(r.front()[0]);
}

QString mensagemEntidadeInexistente(int empresa)
{
    return QStringLiteral("A entidade %1 não está cadastrada (TABEMPRESA).").arg(empresa);
}

void GeradorCOP::gera(const EscolhasCOP &escolhas)
{
    // Invalid or reversed dates stop the run with periodoDeDatas's message, taken as its QString
    // alternative.
    if (!escolhas.periodo.inicio.isValid() || !escolhas.periodo.fim.isValid() ||
        escolhas.periodo.inicio > escolhas.periodo.fim)
        throw ErroCOP(std::get<QString>(periodoDeDatas(escolhas.periodo.inicio, escolhas.periodo.fim)));
    // Checked before the transaction and ArquivoSeguro exist, so an unknown entity never reaches
    // the file.
    if (!nomeEntidade(conexao_, escolhas.empresa))
        throw ErroCOP(mensagemEntidadeInexistente(escolhas.empresa));
    // One read-only snapshot: all fourteen sections see the same data, whatever other sessions
    // commit meanwhile.
    db::Transaction tx(conexao_, db::TransactionOptions::snapshotReadOnly());
    ArquivoSeguro arquivo(escolhas.caminho);
    Execucao(tx, escolhas, status_, progresso_, arquivo).roda();
    // Reached only when roda returns; an exception skips both confirma and commit.
    arquivo.confirma();
    tx.commit();
}

} // namespace tcepe::cop
