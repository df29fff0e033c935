// Extra-budget registrations and settlements of the sample's journal, from the receipts,
// payments and withheld discounts the sample already holds. The accounts (2188..., 321..., 323...) are outside every
// code the financial trial balance reads, so its sums are unchanged.
#include "CasosAnexosExtra.h"

#include <QDate>

namespace tcepe::demo {

void escreverDiarioExtraOrcamentario(db::Connection &c)
{
    const int ano = c.scalar(QStringLiteral("SELECT FIRST 1 MEXER FROM CADCLI")).toString().trimmed().toInt();
    const QDate inicio(ano, 1, 1);
    // One title per account, whichever side writes it, so each account is one row of the annexes.
    const QString titulo = QStringLiteral(
        "CASE WHEN %1 STARTING WITH '2188' THEN 'CONSIGNAÇÕES' WHEN %1 STARTING WITH '3211' THEN 'RETENÇÕES NA FONTE' "
        "WHEN %1 STARTING WITH '3237' THEN 'DEPÓSITOS DE DIVERSAS ORIGENS' ELSE 'OUTRAS OBRIGAÇÕES EXTRA-ORÇAMENTÁRIAS' END");
    db::Transaction tx(c);
    const QString insere = QStringLiteral("INSERT INTO CONDIA (BALCO, TITCO, EMPRESA, DATAE, DEBIT, CREDI, IE) ");
    // A negative amount (a reversal) goes to the other side.
    tx.execute(insere + QStringLiteral("SELECT D.BALCO, %1, D.EMPRESA, R.DTLAN, "
                                       "CASE WHEN R.VAREC < 0 THEN -R.VAREC ELSE 0 END, CASE WHEN R.VAREC > 0 THEN R.VAREC ELSE 0 END, 6 "
                                       "FROM RECEIT R JOIN RECDIS D ON D.FICHA = R.FICHA "
                                       "WHERE D.EXTRA = 'S' AND D.BALCO IS NOT NULL AND R.VAREC <> 0")
                            .arg(titulo.arg(QStringLiteral("D.BALCO"))));
    // Payments of the exercise's own commitments under extra-budget allocations (the earlier
    // years' are carried-over commitments, not extra-budget settlements).
    tx.execute(insere + QStringLiteral("SELECT I.BALCO, %1, I.EMPRESA, P.DTPAG, "
                                       "CASE WHEN P.VAPAG > 0 THEN P.VAPAG ELSE 0 END, CASE WHEN P.VAPAG < 0 THEN -P.VAPAG ELSE 0 END, 6 "
                                       "FROM VIEWPAG_EMP P JOIN DESPES E ON E.PKEMP = P.PKEMP JOIN DESDIS I ON I.FICHA = P.FICHA "
                                       "WHERE I.EXTRA = 'S' AND I.BALCO IS NOT NULL AND E.DATAE >= ?")
                            .arg(titulo.arg(QStringLiteral("I.BALCO"))),
               {inicio});
    // The discounts withheld on payments (income tax, social security) are registered as
    // withholdings owed to their holders, on the payment's day.
    tx.execute(insere + QStringLiteral("SELECT '321101', %1, R.EMPRESA, R.DTLAN, 0, SUM(R.DESCO), 6 FROM RATEIO_PAGAMENTO R "
                                       "WHERE R.DESCO > 0 GROUP BY R.EMPRESA, R.DTLAN")
                            .arg(titulo.arg(QStringLiteral("'321101'"))));
    tx.commit();
}

void escreverDiarioExtraOrcamentarioDoArquivo(const QString &arquivo)
{
    db::Connection c = db::Connection::open(arquivo);
    escreverDiarioExtraOrcamentario(c);
    c.close();
}

} // namespace tcepe::demo
