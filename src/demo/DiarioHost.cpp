// The host journal: one entry per receipt, commitment, payment and bank line, under the host's
// financial-statement codes: 22... budget revenue by origin, 2111nn expenditure committed by
// function, 231 carried-over commitments paid, 243/233 extra-budget in and out, 244/234 money
// passed between entities (received and granted), 251... cash.
// Amounts keep their sign by side: a negative amount goes to the other side.
#include "DiarioHost.h"

#include <QDate>
#include <QString>

namespace tcepe::demo {

namespace {

const char *const kContas[][3] = {
    {"221101", "RECEITA TRIBUTÁRIA", "C"},       {"221102", "RECEITA DE CONTRIBUIÇÕES", "C"},
    {"221103", "RECEITA PATRIMONIAL", "C"},      {"221104", "RECEITA AGROPECUÁRIA", "C"},
    {"221105", "RECEITA INDUSTRIAL", "C"},       {"221106", "RECEITA DE SERVIÇOS", "C"},
    {"221107", "TRANSFERÊNCIAS CORRENTES", "C"}, {"221109", "OUTRAS RECEITAS CORRENTES", "C"},
    {"2212", "RECEITA DE CAPITAL", "C"},         {"221900", "DEDUÇÕES DA RECEITA BRUTA", "D"},
    {"231001", "RESTOS A PAGAR PAGOS", "D"},     {"233001", "DEPÓSITOS - SAÍDAS", "D"},
    {"243001", "DEPÓSITOS - ENTRADAS", "C"},     {"234001", "OUTRAS OPERAÇÕES - SAÍDAS", "D"},
    {"244001", "OUTRAS OPERAÇÕES - ENTRADAS", "C"}, {"251101", "CAIXA", "D"},
    {"251102", "BANCOS CONTA MOVIMENTO", "D"},   {"251105", "VINCULADO EM C/C BANCÁRIAS", "D"},
};

} // namespace

void escreverDiarioHost(db::Connection &c)
{
    const int ano = c.scalar(QStringLiteral("SELECT FIRST 1 MEXER FROM CADCLI")).toString().trimmed().toInt();
    const QDate inicio(ano, 1, 1), segundoDia(ano, 1, 2);
    db::Transaction tx(c);
    const QString insere = QStringLiteral("INSERT INTO CONDIA (BALCO, TITCO, EMPRESA, DATAE, DEBIT, CREDI, IE) ");
    const QString debito = QStringLiteral("CASE WHEN %1 > 0 THEN %1 ELSE 0 END, CASE WHEN %1 < 0 THEN -%1 ELSE 0 END");
    const QString credito = QStringLiteral("CASE WHEN %1 < 0 THEN -%1 ELSE 0 END, CASE WHEN %1 > 0 THEN %1 ELSE 0 END");
    // Budget revenue by category and origin (deductions, category 9, reduce it).
    tx.execute(insere + QStringLiteral(
                            "SELECT CASE WHEN D.CODRE STARTING WITH '1' OR D.CODRE STARTING WITH '7' "
                            "THEN '22110' || SUBSTRING(D.CODRE FROM 2 FOR 1) "
                            "WHEN D.CODRE STARTING WITH '2' OR D.CODRE STARTING WITH '8' THEN '2212' || SUBSTRING(D.CODRE FROM 2 FOR 1) "
                            "ELSE '221900' END, 'RECEITA ORÇAMENTÁRIA', D.EMPRESA, R.DTLAN, %1, 2 "
                            "FROM RECEIT R JOIN RECDIS D ON D.FICHA = R.FICHA WHERE COALESCE(D.EXTRA, 'N') <> 'S'")
                            .arg(credito.arg(QStringLiteral("R.VAREC"))));
    tx.execute(insere + QStringLiteral("SELECT '243001', 'RECEITA EXTRA-ORÇAMENTÁRIA', D.EMPRESA, R.DTLAN, %1, 6 "
                                       "FROM RECEIT R JOIN RECDIS D ON D.FICHA = R.FICHA WHERE D.EXTRA = 'S'")
                            .arg(credito.arg(QStringLiteral("R.VAREC"))));
    // Expenditure as committed in the exercise, by function; annulments are negative commitments.
    tx.execute(insere + QStringLiteral("SELECT '2111' || LPAD(TRIM(I.FUNCAO), 2, '0'), 'DESPESA ORÇAMENTÁRIA', I.EMPRESA, E.DATAE, %1, 3 "
                                       "FROM DESPES E JOIN DESDIS I ON I.FICHA = E.FICHA "
                                       "WHERE COALESCE(I.EXTRA, 'N') <> 'S' AND E.DATAE >= ? AND E.VADEM <> 0")
                            .arg(debito.arg(QStringLiteral("E.VADEM"))),
               {inicio});
    // Payments of carried-over commitments (told by the commitment's year: the host keeps them
    // under extra-budget allocations), and the other extra-budget payments.
    tx.execute(insere + QStringLiteral("SELECT '231001', 'RESTOS A PAGAR PAGOS', I.EMPRESA, P.DTPAG, %1, 9 "
                                       "FROM VIEWPAG_EMP P JOIN DESPES E ON E.PKEMP = P.PKEMP JOIN DESDIS I ON I.FICHA = P.FICHA "
                                       "WHERE E.DATAE < ?")
                            .arg(debito.arg(QStringLiteral("P.VAPAG"))),
               {inicio});
    tx.execute(insere + QStringLiteral("SELECT '233001', 'DESPESA EXTRA-ORÇAMENTÁRIA', I.EMPRESA, P.DTPAG, %1, 6 "
                                       "FROM VIEWPAG_EMP P JOIN DESPES E ON E.PKEMP = P.PKEMP JOIN DESDIS I ON I.FICHA = P.FICHA "
                                       "WHERE I.EXTRA = 'S' AND E.DATAE >= ?")
                            .arg(debito.arg(QStringLiteral("P.VAPAG"))),
               {inicio});
    // Money passed between entities (the twelfths, the pension fund's contribution): granted by
    // one, received by the other, so each entity's own journal meets its bank lines. A reversal
    // (negative) goes to the other side.
    tx.execute(insere + QStringLiteral("SELECT '234001', 'TRANSFERÊNCIA CONCEDIDA', T.ENTIDADEORIGEM, T.DTLAN, %1, 6 "
                                       "FROM TRANSFENTIDADE T")
                            .arg(debito.arg(QStringLiteral("T.VALOR"))));
    tx.execute(insere + QStringLiteral("SELECT '244001', 'TRANSFERÊNCIA RECEBIDA', T.ENTIDADEDESTINO, T.DTLAN, %1, 6 "
                                       "FROM TRANSFENTIDADE T")
                            .arg(credito.arg(QStringLiteral("T.VALOR"))));
    // Cash and banks from the bank lines: money in (CREDI of ORDCAI) is a debit of the asset.
    tx.execute(insere + QStringLiteral("SELECT CASE WHEN K.BALCO STARTING WITH '3111' THEN '251101' "
                                       "WHEN K.BALCO STARTING WITH '3121' THEN '251105' ELSE '251102' END, "
                                       "'DISPONÍVEL', K.EMPRESA, O.DTLAN, COALESCE(O.CREDI, 0), COALESCE(O.DEBIT, 0), "
                                       "CASE WHEN O.DTLAN < ? THEN 1 ELSE 2 END "
                                       "FROM ORDCAI O JOIN DESCON K ON K.CONTA = O.CONTA"),
               {segundoDia});
    for (const int empresa : [&] {
             std::vector<int> e;
             for (const db::Row &r : tx.query(QStringLiteral("SELECT DISTINCT EMPRESA FROM CONDIA WHERE EMPRESA IS NOT NULL")))
                 e.push_back(int(r[0].intOr()));
             return e;
         }()) {
        for (const auto &k : kContas)
            tx.execute(QStringLiteral("INSERT INTO CONPLA_ORVA (BALCO, TITCO, D_C, EMPRESA, DT_INSERIR) VALUES (?, ?, ?, ?, ?)"),
                       {QString::fromUtf8(k[0]), QString::fromUtf8(k[1]), QString::fromUtf8(k[2]), empresa, inicio});
    }
    tx.commit();
}

void escreverDiarioHostDoArquivo(const QString &arquivo)
{
    db::Connection c = db::Connection::open(arquivo);
    escreverDiarioHost(c);
    c.close();
}

} // namespace tcepe::demo
