// Each problem picks its row by a fixed order over the (deterministic) sample, changes it with
// bound values only, and says in Portuguese what it did and where the export will show it.
#include "Falhas.h"

#include "demo/Catalogo.h"
#include "demo/Documentos.h"

#include <QDate>

#include <stdexcept>

namespace tcepe::demo {

namespace {

QString u8(const char *s)
{
    return QString::fromUtf8(s);
}

db::Row primeira(db::Transaction &tx, const QString &sql, const db::Params &params = {})
{
    const db::Rows rows = tx.query(sql, params);
    if (rows.empty())
        throw std::logic_error(("amostra sem linha para o problema: " + sql).toStdString());
    return rows.front();
}

} // namespace

QStringList aplicarFalhas(db::Connection &conexao, int ano)
{
    QStringList feitos;
    db::Transaction tx(conexao);

    // Commitments of the city hall, in date order, from March on.
    const QString empenhos = u8("SELECT D.PKEMP, D.NEMPG FROM DESPES D INNER JOIN DESDIS F ON F.FICHA = D.FICHA "
                                "WHERE D.PKEMPA IS NULL AND D.TPEM = 'OR' AND F.EXTRA = 'N' AND F.EMPRESA = 1 "
                                "AND D.DATAE >= ? ORDER BY D.DATAE, D.PKEMP ROWS 1 TO 2");
    const db::Rows marco = tx.query(empenhos, {QDate(ano, 3, 1)});
    if (marco.size() < 2)
        throw std::logic_error("amostra sem empenhos em março");
    tx.execute(u8("UPDATE DESPES SET ELEMENTO = ? WHERE PKEMP = ?"), {u8("69"), marco[0]["PKEMP"]});
    feitos << QStringLiteral("Empenho nº %1 da Prefeitura: elemento de despesa 69, que não existe na tabela do TCE "
                             "(arquivo 14. EMPENHOS).")
                  .arg(marco[0]["NEMPG"].toString());
    tx.execute(u8("UPDATE DESPES SET PRODU = ? WHERE PKEMP = ?"), {u8("MATERIAL DE EXPEDIENTE"), marco[1]["PKEMP"]});
    feitos << QStringLiteral("Empenho nº %1 da Prefeitura: histórico com menos de 50 caracteres (arquivo 14. EMPENHOS).")
                  .arg(marco[1]["NEMPG"].toString());

    const db::Row pessoa = primeira(tx, u8("SELECT FIRST 1 F.CODIF, F.NOME, F.INSMF FROM DESFOR F WHERE F.CODTIP = '01' "
                                           "AND EXISTS (SELECT 1 FROM DESPES D WHERE D.CODIF = F.CODIF) ORDER BY F.CODIF"));
    QString digitos = soDigitos(pessoa["INSMF"].toString());
    digitos[10] = QChar(u'0' + (digitos[10].digitValue() + 1) % 10);
    tx.execute(u8("UPDATE DESFOR SET INSMF = ?, AUDESP_NUMERO = ? WHERE CODIF = ?"),
               {formataCpf(digitos), digitos, pessoa["CODIF"]});
    feitos << QStringLiteral("Fornecedor %1 (código %2): CPF %3 com dígito verificador errado (arquivo 32. FORNECEDORES).")
                  .arg(pessoa["NOME"].toString(), pessoa["CODIF"].toString(), formataCpf(digitos));

    const db::Row semCidade = primeira(tx, u8("SELECT FIRST 1 F.CODIF, F.NOME FROM DESFOR F WHERE F.CODTIP = '02' "
                                              "AND EXISTS (SELECT 1 FROM DESPES D WHERE D.CODIF = F.CODIF AND D.TPEM = 'OR') "
                                              "ORDER BY F.CODIF DESC"));
    tx.execute(u8("UPDATE DESFOR SET CEPCI = ? WHERE CODIF = ?"), {u8(""), semCidade["CODIF"]});
    feitos << QStringLiteral("Fornecedor %1 (código %2) sem cidade (arquivo 32. FORNECEDORES).")
                  .arg(semCidade["NOME"].toString(), semCidade["CODIF"].toString());

    tx.execute(u8("UPDATE TABUNIDADE SET NOME = NULL WHERE CODLO = ?"), {u8("09001")});
    feitos << u8("Unidade orçamentária 09001 sem nome (arquivo 2. UNIDADE ORCAMENTARIA).");

    tx.execute(u8("UPDATE VINCODIGO SET VINCODIGO_TCE = NULL WHERE VINGRUPO = ? AND VINCODIGO = ?"), {vinculoGrupo(u8("1")), vinculoCodigo(u8("30"))});
    feitos << u8("Fonte de recurso 1 30 (CONVÊNIOS COM O ESTADO) sem o código do TCE "
                 "(arquivo 42. RELACIONAMENTO DAS FONTES DE RECURSO).");

    tx.execute(u8("UPDATE TABPROGRAMA SET NOME = NULL WHERE PROGRAMA = ?"), {u8("0060")});
    feitos << u8("Programa 0060 sem nome (arquivo 3. PROGRAMAS).");

    const db::Row ficha = primeira(tx, u8("SELECT FIRST 1 FICHA FROM DESDIS WHERE EXTRA = 'N' AND CODLO = ? ORDER BY FICHA"),
                                   {u8("10001")});
    tx.execute(u8("UPDATE DESDIS SET FUNCAO = ? WHERE FICHA = ?"), {u8("30"), ficha["FICHA"]});
    feitos << QStringLiteral("Dotação da ficha %1 com a função 30, fora da tabela interna 05 do TCE-PE (arquivo 5. DOTAÇÃO).")
                  .arg(ficha["FICHA"].toString());

    const db::Row extra = primeira(tx, u8("SELECT FIRST 1 FICHA FROM DESDIS WHERE EXTRA = 'S' AND RPROC IS NULL "
                                          "AND EMPRESA = 1 ORDER BY FICHA"));
    tx.execute(u8("UPDATE DESDIS SET COD_TCE = ? WHERE FICHA = ?"), {u8("20000099"), extra["FICHA"]});
    feitos << QStringLiteral("Despesa extraorçamentária da ficha %1 com o código TCE 20000099, que não existe na lista "
                             "do TCE (arquivo 23. DESPESAEXTRA).")
                  .arg(extra["FICHA"].toString());

    auto contaDaFonte = [&](const char *fonte) {
        return primeira(tx, u8("SELECT FIRST 1 * FROM DESCON WHERE EMPRESA = 1 AND VINCODIGO = ? ORDER BY CONTA"), {vinculoCodigo(u8(fonte))});
    };
    const db::Row titulo = contaDaFonte("21");
    tx.execute(u8("UPDATE DESCON SET RECUR = ? WHERE CONTA = ?"), {u8("SE"), titulo["CONTA"]});
    feitos << QStringLiteral("Conta bancária %1 com título de menos de 5 caracteres (arquivo 7. CADASTRO DE CONTA BANCÁRIA).")
                  .arg(titulo["CONTA"].toString());
    const db::Row classe = contaDaFonte("22");
    tx.execute(u8("UPDATE DESCON SET CLASSPI = ? WHERE CONTA = ?"), {u8("9"), classe["CONTA"]});
    feitos << QStringLiteral("Conta bancária %1 com a classificação PE 9, fora de 1 a 6 "
                             "(arquivo 7. CADASTRO DE CONTA BANCÁRIA).")
                  .arg(classe["CONTA"].toString());

    // An old registration of an account: its number differs only by a dot.
    const db::Row original = contaDaFonte("29");
    const QString numero = original["CONTA"].toString();
    const QString duplicada = numero.left(2) + u'.' + numero.mid(2);
    tx.execute(u8("INSERT INTO DESCON (CONTA, BANCO, AGENCIA, CONTAC, RECUR, BALCO, BALCO_TCE, CLASSPI, EMPRESA, "
                  "VINGRUPO, VINCODIGO, TIPO, DTLAN, SALDOINICIAL, DEBIT, CREDI, SALDO, DT_INSERIR) "
                  "SELECT ?, BANCO, AGENCIA, CONTAC, RECUR || ' (CADASTRO ANTIGO)', BALCO, BALCO_TCE, CLASSPI, EMPRESA, "
                  "VINGRUPO, VINCODIGO, TIPO, DTLAN, 0, 0, 0, 0, DT_INSERIR FROM DESCON WHERE CONTA = ?"),
               {duplicada, numero});
    feitos << QStringLiteral("Conta bancária %1 cadastrada de novo como %2: contas em duplicidade "
                             "(verificação antes da exportação).")
                  .arg(numero, duplicada);

    const db::Row agente = primeira(tx, u8("SELECT FIRST 1 CODIGO, NOME FROM TCEPI_AGENTEPOLITICO WHERE TIPO = '3' "
                                           "ORDER BY CODIGO"));
    tx.execute(u8("UPDATE TCEPI_AGENTEPOLITICO SET EMAIL = NULL WHERE CODIGO = ?"), {agente["CODIGO"]});
    feitos << QStringLiteral("Agente político %1 sem e-mail (arquivo 36. AGENTE POLITICO, em janeiro).")
                  .arg(agente["NOME"].toString());

    // One payment of a parcel split over two cheques of the same order.
    const db::Row pago = primeira(
        tx, u8("SELECT FIRST 1 R.* FROM RATEIO_PAGAMENTO R INNER JOIN DESPES D ON D.PKEMP = R.PKEMP "
               "WHERE R.CHEQN <> 'DESCONTO' AND R.VALOR > 1000 AND R.DESCO = 0 AND R.EMPRESA = 1 AND R.DTLAN >= ? "
               "AND D.VADEM > 0 ORDER BY R.DTLAN, R.ID"),
        {QDate(ano, 5, 1)});
    const Decimal valor = pago["VALOR"].decimalOr();
    const Decimal metade = Decimal::fromCentavos(valor.centavos() / 2);
    const auto novoId = tx.scalar(u8("SELECT MAX(ID) + 1 FROM RATEIO_PAGAMENTO")).intOr(1);
    tx.execute(u8("UPDATE RATEIO_PAGAMENTO SET VALOR = ? WHERE ID = ?"), {metade, pago["ID"]});
    tx.execute(u8("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NEMPG, NUMSUB, CONTA, CHEQN, ITEM, VALOR, DESCO, ANULA, "
                  "DTLAN, EMPRESA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?)"),
               {novoId, pago["ORDPG"], pago["PKEMP"], pago["NEMPG"], pago["NUMSUB"], pago["CONTA"],
                pago["CHEQN"].toString() + u8("1"), pago["ITEM"], valor - metade, pago["DTLAN"], pago["EMPRESA"]});
    feitos << QStringLiteral("Ordem de pagamento %1: a parcela %2 do empenho nº %3 paga com dois cheques "
                             "(verificação antes da exportação).")
                  .arg(pago["ORDPG"].toString(), pago["NUMSUB"].toString(), pago["NEMPG"].toString());

    tx.commit();
    return feitos;
}

} // namespace tcepe::demo
