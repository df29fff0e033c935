// Each problem picks its row by a fixed order over the (deterministic) sample, changes it with
// bound values only, and says in Portuguese what it did and every place the export shows it:
// the reference, the file and the error text of LOG_ERROS.XML, the check that runs before the
// files, or the file's check by `tcepe-cli check`. A file this version does not write yet is
// named as such (tests/demo holds each line to what an export of the sample shows).
#include "Falhas.h"

#include "demo/Catalogo.h"
#include "demo/Documentos.h"

#include <QDate>

#include <algorithm>
#include <stdexcept>

namespace tcepe::demo {

namespace {

// Builds a QString from UTF-8 bytes, so the accented Portuguese in the SQL, in the bound values
// and in the messages keeps its letters.
QString u8(const char *s)
{
    return QString::fromUtf8(s);
}

// Gives the two-digit month of a date as the reference it falls in: any date in March gives
// "referência 03". The value must hold a date, because the result of toDate() is dereferenced
// without a check.
QString referencia(const db::Value &data)
{
    return QStringLiteral("referência %1").arg(data.toDate()->month(), 2, 10, QLatin1Char('0'));
}

// Runs the query and returns its first row. An empty result throws logic_error with the SQL text,
// so a sample that lacks a row for some problem stops the whole run before commit, rather than
// silently skipping that problem.
db::Row primeira(db::Transaction &tx, const QString &sql, const db::Params &params = {})
{
    const db::Rows rows = tx.query(sql, params);
    if (rows.empty())
        throw std::logic_error(("amostra sem linha para o problema: " + sql).toStdString());
    return rows.front();
}

} // namespace

// Applies every problem inside one transaction, in a fixed order, and returns one Portuguese
// description per problem in that same order. Later picks depend on earlier ones, because they
// exclude codes already changed. If any lookup finds nothing, the exception leaves before commit.
QStringList aplicarFalhas(db::Connection &conexao, int ano)
{
    QStringList feitos;
    db::Transaction tx(conexao);

    // Commitments of the city hall, in date order, from March on.
    const QString empenhos = u8("SELECT D.PKEMP, D.NEMPG, D.DATAE, D.CATEGORIA, D.GRUPO, D.MODALIDADE FROM DESPES D INNER JOIN DESDIS F ON F.FICHA = D.FICHA "
                                "WHERE D.PKEMPA IS NULL AND D.TPEM = 'OR' AND F.EXTRA = 'N' AND F.EMPRESA = 1 "
                                "AND D.DATAE >= ? ORDER BY D.DATAE, D.PKEMP ROWS 1 TO 2");
    // ROWS 1 TO 2 keeps the two earliest ordinary city-hall commitments from 1 March on, with ties
    // broken by PKEMP. The first gets the bad element and the second the short history, so the two
    // errors never fall on the same commitment.
    const db::Rows marco = tx.query(empenhos, {QDate(ano, 3, 1)});
    if (marco.size() < 2)
        throw std::logic_error("amostra sem empenhos em março");
    tx.execute(u8("UPDATE DESPES SET ELEMENTO = ? WHERE PKEMP = ?"), {u8("69"), marco[0]["PKEMP"]});
    const QString classificacao = marco[0]["CATEGORIA"].toString() + u'.' + marco[0]["GRUPO"].toString() + u'.'
                                  + marco[0]["MODALIDADE"].toString() + QStringLiteral(".69");
    feitos << QStringLiteral("Empenho nº %1 da Prefeitura: elemento de despesa 69, que não existe na tabela do TCE "
                             "(%2, arquivo 14. EMPENHOS: \"ELEMENTO DE DESPESA INVÁLIDO\" e, sem subelemento 999 "
                             "para o elemento, \"SUBELEMENTO INFORMADO NO EMPENHO - [%3 (999) ] NÃO É VÁLIDO\").")
                  .arg(marco[0]["NEMPG"].toString(), referencia(marco[0]["DATAE"]), classificacao);
    // The new history has 22 characters, under the 50 the commitment file demands.
    tx.execute(u8("UPDATE DESPES SET PRODU = ? WHERE PKEMP = ?"), {u8("MATERIAL DE EXPEDIENTE"), marco[1]["PKEMP"]});
    feitos << QStringLiteral("Empenho nº %1 da Prefeitura: histórico com menos de 50 caracteres (%2, arquivo 14. "
                             "EMPENHOS: \"HISTÓRIO MENOR QUE 50 CARACTERES\").")
                  .arg(marco[1]["NEMPG"].toString(), referencia(marco[1]["DATAE"]));

    // Suppliers of the city hall's January commitments: the supplier file checks every supplier
    // of the commitments up to the end of the reference, so they show in every reference.
    const QString deJaneiro = u8("EXISTS (SELECT 1 FROM DESPES D INNER JOIN DESDIS X ON X.FICHA = D.FICHA "
                                 "WHERE D.CODIF = F.CODIF AND X.EMPRESA = 1 AND X.EXTRA = 'N' AND D.VADEM <> 0 "
                                 "AND D.DATAE <= ?)");
    // Bound to the "D.DATAE <= ?" of deJaneiro, so only suppliers with a non-zero city-hall
    // commitment dated up to 31 January qualify.
    const QDate fimJaneiro(ano, 1, 31);
    const QString emTodas = u8("em toda referência, arquivo 32. FORNECEDORES: ");
    // A person supplier (CODTIP '01'), lowest code first. The next person problem excludes this
    // code and orders the other way, so the two CPF problems land on different suppliers.
    const db::Row pessoa = primeira(tx, u8("SELECT FIRST 1 F.CODIF, F.NOME, F.INSMF FROM DESFOR F WHERE F.CODTIP = '01' AND ")
                                            + deJaneiro + u8(" ORDER BY F.CODIF"),
                                    {fimJaneiro});
    // soDigitos leaves only the digits. The CPF must yield at least 11 of them, because index 10
    // is read and written.
    QString digitos = soDigitos(pessoa["INSMF"].toString());
    // Raises the last digit, which is a CPF check digit, by one modulo 10, so a final 9 becomes 0.
    // The number keeps its length and format but fails the check-digit test.
    digitos[10] = QChar(u'0' + (digitos[10].digitValue() + 1) % 10);
    // Both columns are changed, the punctuated INSMF and the digits-only AUDESP_NUMERO, so the
    // altered CPF appears whichever of the two a reader takes.
    tx.execute(u8("UPDATE DESFOR SET INSMF = ?, AUDESP_NUMERO = ? WHERE CODIF = ?"),
               {formataCpf(digitos), digitos, pessoa["CODIF"]});
    feitos << QStringLiteral("Fornecedor %1 (código %2): CPF %3 com dígito verificador errado (%4\"CPF/CNPJ DO FORNECEDOR "
                             "INVALIDO\").")
                  .arg(pessoa["NOME"].toString(), pessoa["CODIF"].toString(), formataCpf(digitos), emTodas);

    // A company supplier that has at least one ordinary commitment, highest code first. The
    // duplicate-company pick below excludes this code, so the copy it makes does not also lack a
    // city.
    const db::Row semCidade = primeira(tx, u8("SELECT FIRST 1 F.CODIF, F.NOME FROM DESFOR F WHERE F.CODTIP = '02' "
                                              "AND EXISTS (SELECT 1 FROM DESPES D WHERE D.CODIF = F.CODIF AND D.TPEM = 'OR') AND ")
                                               + deJaneiro + u8(" ORDER BY F.CODIF DESC"),
                                       {fimJaneiro});
    // Sets the city to an empty string rather than NULL.
    tx.execute(u8("UPDATE DESFOR SET CEPCI = ? WHERE CODIF = ?"), {u8(""), semCidade["CODIF"]});
    feitos << QStringLiteral("Fornecedor %1 (código %2) sem cidade (%3\"CIDADE DO FORNECEDOR INVALIDO\").")
                  .arg(semCidade["NOME"].toString(), semCidade["CODIF"].toString(), emTodas);

    // A CPF typed with its 11 digits only: shorter than the 14 of a punctuated CPF.
    const db::Row semPontos = primeira(tx, u8("SELECT FIRST 1 F.CODIF, F.NOME, F.INSMF FROM DESFOR F WHERE F.CODTIP = '01' "
                                              "AND F.CODIF <> ? AND ")
                                               + deJaneiro + u8(" ORDER BY F.CODIF DESC"),
                                       {pessoa["CODIF"], fimJaneiro});
    // Digits only: 11 characters where the stored, punctuated form has 14.
    const QString onze = soDigitos(semPontos["INSMF"].toString());
    tx.execute(u8("UPDATE DESFOR SET INSMF = ? WHERE CODIF = ?"), {onze, semPontos["CODIF"]});
    feitos << QStringLiteral("Fornecedor %1 (código %2): CPF %3 digitado sem pontuação (%4\"CPF/CNPJ DO FORNECEDOR "
                             "INVALIDO\").")
                  .arg(semPontos["NOME"].toString(), semPontos["CODIF"].toString(), onze, emTodas);

    // A company registered a second time under a new code: the supplier file checks the whole
    // register for documents carried twice.
    const db::Row empresa = primeira(tx, u8("SELECT FIRST 1 F.* FROM DESFOR F WHERE F.CODTIP = '02' AND F.CODIF <> ? "
                                            "AND CHAR_LENGTH(F.INSMF) = 18 ORDER BY F.CODIF"),
                                     {semCidade["CODIF"]});
    // Takes the next free supplier code. For example, a largest CODIF of 57 gives 58. When the
    // table is empty MAX is NULL, and intOr(1) yields 1.
    const auto novoCodif = tx.scalar(u8("SELECT MAX(CODIF) + 1 FROM DESFOR")).intOr(1);
    // INSERT ... SELECT copies every listed column of the chosen company, so the new row differs
    // only in CODIF. An INSMF of length 18 selects a punctuated CNPJ, and the query excludes the
    // company that lost its city.
    tx.execute(u8("INSERT INTO DESFOR (CODIF, INSMF, NOME, ENDER, NUMERO, BAIRRO, CEP, TELEF, CEPCI, UF, CODTIP, "
                  "AUDESP_NUMERO) SELECT ?, INSMF, NOME, ENDER, NUMERO, BAIRRO, CEP, TELEF, CEPCI, UF, CODTIP, "
                  "AUDESP_NUMERO FROM DESFOR WHERE CODIF = ?"),
               {novoCodif, empresa["CODIF"]});
    feitos << QStringLiteral("Fornecedor %1 (código %2) cadastrado outra vez com o código %3 e o mesmo CNPJ %4 (em toda "
                             "referência, arquivo 32. FORNECEDORES: \"FORNECEDOR EM DUPLICIDADE\").")
                  .arg(empresa["NOME"].toString(), empresa["CODIF"].toString(), QString::number(novoCodif),
                       empresa["INSMF"].toString());

    // The budget unit keeps its code and loses only its name.
    tx.execute(u8("UPDATE TABUNIDADE SET NOME = NULL WHERE CODLO = ?"), {u8("09001")});
    feitos << u8("Unidade orçamentária 09001 sem nome (referência 01, arquivo 2. UNIDADE ORCAMENTARIA: "
                 "\"DENOMINACAO DA UNIDADE ORCAMENTARIA INVALIDO\").");

    // The group "1" and the code "30" pass through vinculoGrupo and vinculoCodigo before they are
    // compared, as contaDaFonte also does, instead of matching the short forms directly.
    tx.execute(u8("UPDATE VINCODIGO SET VINCODIGO_TCE = NULL WHERE VINGRUPO = ? AND VINCODIGO = ?"), {vinculoGrupo(u8("1")), vinculoCodigo(u8("30"))});
    feitos << u8("Fonte de recurso 1 30 (CONVÊNIOS COM O ESTADO) sem o código do TCE (referência 01, arquivo 42. "
                 "RELACIONAMENTO DAS FONTES DE RECURSO: \"RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO NÃO PREENCHIDO OU "
                 "INVÁLIDO\", com o código em branco).");

    // A funding source created in May, with a name too short for the court.
    const db::Row fonteMaio = primeira(tx, u8("SELECT FIRST 1 VINGRUPO, VINCODIGO, VINCODIGONOME FROM VINCODIGO "
                                              "WHERE DT_INSERIR >= ? AND DT_INSERIR <= ? ORDER BY VINGRUPO, VINCODIGO"),
                                       {QDate(ano, 5, 1), QDate(ano, 5, 31)});
    // The source is the first one, by group and code, whose DT_INSERIR falls in May. Its name
    // becomes four characters long, one short of the five required.
    tx.execute(u8("UPDATE VINCODIGO SET VINCODIGONOME = ? WHERE VINGRUPO = ? AND VINCODIGO = ?"),
               {u8("FNDE"), fonteMaio["VINGRUPO"], fonteMaio["VINCODIGO"]});
    // Only the last character of the group and the last two of the code are printed, the short
    // form the message uses, as in "1 30" above.
    feitos << QStringLiteral("Fonte de recurso %1 %2 (%3), criada em maio, com o nome FNDE, de menos de 5 caracteres "
                             "(referência 05 e referência 01, que envia todas as fontes; arquivo 42. RELACIONAMENTO DAS "
                             "FONTES DE RECURSO: \"NOME DADO AO VINCULO É MUITO CURTO, DEVE TER DE 5 A 80 CARACTERES\").")
                  .arg(fonteMaio["VINGRUPO"].toString().right(1), fonteMaio["VINCODIGO"].toString().right(2),
                       fonteMaio["VINCODIGONOME"].toString());

    tx.execute(u8("UPDATE TABPROGRAMA SET NOME = NULL WHERE PROGRAMA = ?"), {u8("0060")});
    feitos << u8("Programa 0060 sem nome (referência 01, arquivo 3. PROGRAMAS: \"DENOMINACAO DO PROGRAMA INVALIDO\").");

    // The lowest budget sheet of unit 10001 that is not extra-budget.
    const db::Row ficha = primeira(tx, u8("SELECT FIRST 1 FICHA FROM DESDIS WHERE EXTRA = 'N' AND CODLO = ? ORDER BY FICHA"),
                                   {u8("10001")});
    tx.execute(u8("UPDATE DESDIS SET FUNCAO = ? WHERE FICHA = ?"), {u8("30"), ficha["FICHA"]});
    feitos << QStringLiteral("Dotação da ficha %1 com a função 30, fora da tabela interna 05 do TCE-PE (referência 01, "
                             "arquivo 5. DOTAÇÃO: \"CODIGO DA FUNÇÃO INVÁLIDO-CONFORME TABELA INTERNA 05 DO TCE-PE\", "
                             "que o log registra com SEQ 6).")
                  .arg(ficha["FICHA"].toString());

    // The first extra-budget sheet of the city hall with RPROC empty.
    const db::Row extra = primeira(tx, u8("SELECT FIRST 1 FICHA FROM DESDIS WHERE EXTRA = 'S' AND RPROC IS NULL "
                                          "AND EMPRESA = 1 ORDER BY FICHA"));
    tx.execute(u8("UPDATE DESDIS SET COD_TCE = ? WHERE FICHA = ?"), {u8("20000099"), extra["FICHA"]});
    // The consignments withheld in a month are passed on in the next: no payment in January.
    feitos << QStringLiteral("Despesa extraorçamentária da ficha %1 com o código TCE 20000099, que não existe na lista "
                             "do TCE (referência 02 e as seguintes, com o repasse das consignações do mês anterior, "
                             "arquivo 23. DESPESAEXTRA: \"CÓDIGO TCE INVÁLIDO\").")
                  .arg(extra["FICHA"].toString());

    // Returns the city hall's bank account with the lowest CONTA for a given source code. The
    // lambda captures tx by reference, and each call throws through primeira when no account has
    // that source.
    auto contaDaFonte = [&](const char *fonte) {
        return primeira(tx, u8("SELECT FIRST 1 * FROM DESCON WHERE EMPRESA = 1 AND VINCODIGO = ? ORDER BY CONTA"), {vinculoCodigo(u8(fonte))});
    };
    // Sources 21, 22 and 29 are each asked for in turn, so the title, classification and duplicate
    // problems fall on separate accounts, as long as the sample gives each source its own account.
    const db::Row titulo = contaDaFonte("21");
    tx.execute(u8("UPDATE DESCON SET RECUR = ? WHERE CONTA = ?"), {u8("SE"), titulo["CONTA"]});
    feitos << QStringLiteral("Conta bancária %1 com título de menos de 5 caracteres (referência 01, arquivo 7. "
                             "CADASTRO DE CONTA BANCÁRIA: \"TITULO DA CONTA INVALIDO\").")
                  .arg(titulo["CONTA"].toString());
    const db::Row classe = contaDaFonte("22");
    tx.execute(u8("UPDATE DESCON SET CLASSPI = ? WHERE CONTA = ?"), {u8("9"), classe["CONTA"]});
    feitos << QStringLiteral("Conta bancária %1 com a classificação PE 9, fora de 1 a 6 (referência 01, arquivo 7. "
                             "CADASTRO DE CONTA BANCÁRIA: \"CLASSIF. PE INVÁLIDA\", que tcepe-cli check também recusa: "
                             "\"classification\" com valor fora dos permitidos (1, 2, 3, 4, 5, 6): \"9\"; e, em toda "
                             "referência com pagamentos por ela, o arquivo 19. ITENS DOS PAGAMENTOS, que tcepe-cli check "
                             "recusa: \"account classification\" com valor fora dos permitidos (1, 2, 3, 4, 5, 6): \"9\"; e os "
                             "arquivos de saldos das contas bancárias, 29. CONCILIACAOBANCARIA, 30. SALDOINICIAL e 31. "
                             "SALDOMENSAL, que tcepe-cli check recusa: \"classification\" com valor fora dos permitidos "
                             "(1, 2, 3, 4, 5, 6): \"9\").")
                  .arg(classe["CONTA"].toString());

    // An old registration of an account: its number differs only by a dot.
    const db::Row original = contaDaFonte("29");
    // The number must have at least two characters; the copy puts a dot after the second one, so
    // "12345-6" becomes "12.345-6".
    const QString numero = original["CONTA"].toString();
    const QString duplicada = numero.left(2) + u'.' + numero.mid(2);
    // Copies the bank data of the original account but zeroes the opening balance, the debits, the
    // credits and the balance, and appends " (CADASTRO ANTIGO)" to the title. The old registration
    // therefore carries no money of its own.
    tx.execute(u8("INSERT INTO DESCON (CONTA, BANCO, AGENCIA, CONTAC, RECUR, BALCO, BALCO_TCE, CLASSPI, EMPRESA, "
                  "VINGRUPO, VINCODIGO, TIPO, DTLAN, SALDOINICIAL, DEBIT, CREDI, SALDO, DT_INSERIR) "
                  "SELECT ?, BANCO, AGENCIA, CONTAC, RECUR || ' (CADASTRO ANTIGO)', BALCO, BALCO_TCE, CLASSPI, EMPRESA, "
                  "VINGRUPO, VINCODIGO, TIPO, DTLAN, 0, 0, 0, 0, DT_INSERIR FROM DESCON WHERE CONTA = ?"),
               {duplicada, numero});
    feitos << QStringLiteral("Conta bancária %1 cadastrada de novo como %2: contas em duplicidade (verificação antes "
                             "da exportação, em toda referência: \"Foram encontrado contas bancárias em duplicidade\", "
                             "o relatório das duas contas e a pergunta \"Deseja interromper a exportação dos Arquivos ?\"; "
                             "e, na referência 01, o arquivo 7. CADASTRO DE CONTA BANCÁRIA com as duas contas sob o mesmo "
                             "número).")
                  .arg(numero, duplicada);

    // An account opened in March whose number has 14 characters, more than the court's 12.
    const db::Row movimento = primeira(tx, u8("SELECT FIRST 1 CONTA FROM DESCON WHERE EMPRESA = 1 AND BALCO_TCE = ? "
                                              "ORDER BY CONTA"),
                                       {u8("111110200")});
    // Fifteen characters with the dash. The quoted court text counts only the 14 digits, which is
    // why it shows 12345678901234.
    const QString longa = u8("1234567890123-4");
    // Used as both the launch date and the insertion date, so the account first appears in
    // reference 03.
    const QDate abertura(ano, 3, 15);
    // The bank, agency, ledger accounts, classification and source are copied from the lowest
    // city-hall account with BALCO_TCE 111110200. The number, the current-account text and the
    // title are new, and every balance starts at zero.
    tx.execute(u8("INSERT INTO DESCON (CONTA, BANCO, AGENCIA, CONTAC, RECUR, BALCO, BALCO_TCE, CLASSPI, EMPRESA, "
                  "VINGRUPO, VINCODIGO, TIPO, DTLAN, SALDOINICIAL, DEBIT, CREDI, SALDO, DT_INSERIR) "
                  "SELECT ?, BANCO, AGENCIA, ?, ?, BALCO, BALCO_TCE, CLASSPI, EMPRESA, VINGRUPO, VINCODIGO, TIPO, ?, "
                  "0, 0, 0, 0, ? FROM DESCON WHERE CONTA = ?"),
               {longa, u8("C/C ") + longa, u8("PREFEITURA CONTA DE NÚMERO LONGO"), abertura, abertura, movimento["CONTA"]});
    feitos << QStringLiteral("Conta bancária %1, aberta em %2, com número de 14 caracteres, mais que os 12 do TCE "
                             "(referência 03, e a referência 01, que envia todas as contas; arquivo 7. CADASTRO DE "
                             "CONTA BANCÁRIA: \"NÚMERO DA CONTA INVALIDO 12345678901234(MAIOR QUE 12 CARACTERES), "
                             "CONSIDERAR NÚMEROS!\").")
                  .arg(longa, abertura.toString(QStringLiteral("dd/MM/yyyy")));

    // A chart account registered with a short code: no level or superior account.
    tx.execute(u8("INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, FUNCAO, GRUPO, ESCRITURACAO) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {u8("1111"), u8("CAIXA E EQUIVALENTES DE CAIXA EM MOEDA NACIONAL (CÓDIGO ABREVIADO)"), u8("D"), u8("S"),
                u8("AGRUPA AS CONTAS DE CAIXA E EQUIVALENTES DE CAIXA EM MOEDA NACIONAL"), u8("P"), u8("N")});
    // The row inserted just above uses the four-digit code 1111, so the file can derive neither a
    // level nor a superior account for it.
    feitos << u8("Conta contábil 1111 do plano do TCE cadastrada com menos de 9 dígitos (referência 01, arquivo 6. "
                 "ELENCO CONTA CONTABIL: \"CONTA CONTÁBIL COM MENOS DE 9 DÍGITOS, NÍVEL E CONTA SUPERIOR NÃO "
                 "IDENTIFICADOS\").");

    // A political agent of TIPO '3', lowest code first. Only the e-mail is cleared.
    const db::Row agente = primeira(tx, u8("SELECT FIRST 1 CODIGO, NOME FROM TCEPI_AGENTEPOLITICO WHERE TIPO = '3' "
                                           "ORDER BY CODIGO"));
    tx.execute(u8("UPDATE TCEPI_AGENTEPOLITICO SET EMAIL = NULL WHERE CODIGO = ?"), {agente["CODIGO"]});
    feitos << QStringLiteral("Agente político %1 sem e-mail (referência 01, arquivo 36. AGENTE POLITICO: \"EMAIL NO "
                             "CADASTRO INVALIDA\").")
                  .arg(agente["NOME"].toString());

    // One payment of a parcel split over two cheques of the same order.
    const db::Row pago = primeira(
        tx, u8("SELECT FIRST 1 R.* FROM RATEIO_PAGAMENTO R INNER JOIN DESPES D ON D.PKEMP = R.PKEMP "
               "WHERE R.CHEQN <> 'DESCONTO' AND R.VALOR > 1000 AND R.DESCO = 0 AND R.EMPRESA = 1 AND R.DTLAN >= ? "
               "AND D.VADEM > 0 ORDER BY R.DTLAN, R.ID"),
        {QDate(ano, 5, 1)});
    // The payment chosen is the first one from 1 May, by date and then ID, worth more than 1000,
    // with no discount and backed by a commitment of positive value.
    const Decimal valor = pago["VALOR"].decimalOr();
    // Integer division in centavos rounds the first half down, and the second cheque gets the
    // rest. For example, 1000.01 splits into 500.00 and 500.01, and the parcel's total is
    // unchanged.
    const Decimal metade = Decimal::fromCentavos(valor.centavos() / 2);
    const auto novoId = tx.scalar(u8("SELECT MAX(ID) + 1 FROM RATEIO_PAGAMENTO")).intOr(1);
    // The second cheque is the account's next one: six digits, like every cheque of the book.
    qlonglong ultimo = 0;
    // Finds the highest cheque number the account has used. The 'DESCONTO' rows are excluded, and
    // a non-numeric string converts to 0, so it cannot raise the maximum. For example, a largest
    // cheque of 100123 makes the second cheque 100124.
    for (const db::Row &r : tx.query(u8("SELECT DISTINCT CHEQN FROM RATEIO_PAGAMENTO WHERE CONTA = ? AND CHEQN <> 'DESCONTO'"),
                                     {pago["CONTA"]}))
        ultimo = std::max(ultimo, r[0].toString().toLongLong());
    const QString segundo = QString::number(ultimo + 1);
    // Halves the original row before the second row is inserted, so the two rows sum to the old
    // value.
    tx.execute(u8("UPDATE RATEIO_PAGAMENTO SET VALOR = ? WHERE ID = ?"), {metade, pago["ID"]});
    // The new row repeats the order, commitment, parcel, account, item, date and company of the
    // original, with no discount or annulment. The only differences are its ID, its cheque number
    // and its value.
    tx.execute(u8("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NEMPG, NUMSUB, CONTA, CHEQN, ITEM, VALOR, DESCO, ANULA, "
                  "DTLAN, EMPRESA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?)"),
               {novoId, pago["ORDPG"], pago["PKEMP"], pago["NEMPG"], pago["NUMSUB"], pago["CONTA"],
                segundo, pago["ITEM"], valor - metade, pago["DTLAN"], pago["EMPRESA"]});
    feitos << QStringLiteral("Ordem de pagamento %1: a parcela %2 do empenho nº %3 paga com dois cheques, %4 e %5 "
                             "(verificação antes da exportação da %6: \"Reveja os pagamentos efetuado com vários cheque "
                             "ou várias contas numa mesma ordem de pagamento\", o relatório da ordem e a pergunta "
                             "\"Deseja interromper a exportação dos Arquivos ?\"; no arquivo 19. ITENS DOS PAGAMENTOS "
                             "a parcela tem um item por cheque).")
                  .arg(pago["ORDPG"].toString(), pago["NUMSUB"].toString(), pago["NEMPG"].toString(),
                       pago["CHEQN"].toString(), segundo, referencia(pago["DTLAN"]));

    // Carried-over commitments of the city hall, registered in January (file 24): a unit of
    // theirs without any commitment on 1 January (file 14 would otherwise find two authorisers
    // for it) gets a second authoriser for that day alone; a commitment of another unit loses
    // its history (the unit's check would otherwise come first in the log).
    const QDate primeiroDia(ano, 1, 1);
    // City-hall commitments carried over from an earlier year (sheet ledger 3211...) whose
    // previous unit does not start with 99, dated before the bound date. The text ends in a space
    // so that callers can append "AND ..." or wrap it as a derived table; its single placeholder
    // always comes first among the bound values.
    const QString restos = u8("SELECT D.PKEMP, D.NEMPG, D.CODLO_ANT FROM DESPES D INNER JOIN DESDIS F ON F.FICHA = D.FICHA "
                              "WHERE D.PKEMPA IS NULL AND F.BALCO LIKE '3211%' AND F.EMPRESA = 1 AND D.CODLO_ANT IS NOT NULL "
                              "AND D.CODLO_ANT NOT LIKE '99%' AND D.DATAE < ? ");
    // Wraps restos and keeps the first row, by PKEMP, whose unit has no commitment of any kind
    // dated 1 January. Both bound values are 1 January: the first goes to restos and the second to
    // the NOT EXISTS.
    const QString unidade =
        primeira(tx, QStringLiteral("SELECT FIRST 1 * FROM (") + restos +
                         u8(") R WHERE NOT EXISTS (SELECT 1 FROM DESPES X INNER JOIN DESDIS Y ON Y.FICHA = X.FICHA "
                            "WHERE Y.CODLO = R.CODLO_ANT AND X.DATAE = ?) ORDER BY R.PKEMP"),
                 {primeiroDia, primeiroDia})["CODLO_ANT"]
            .toString();
    // The authoriser already in force for that unit on 1 January. The lookup throws if the unit
    // has none.
    const db::Row ordenador = primeira(tx, u8("SELECT FIRST 1 O.CODIGO_AG FROM TCEPI_ORDENADOR O WHERE O.UNIDADE = ? "
                                              "AND O.DTINI <= ? AND O.DTFIM >= ? ORDER BY O.CODIGO"),
                                       {unidade, primeiroDia, primeiroDia});
    // Any other agent, lowest code first, so the two authorisers of that day are different people.
    const db::Row outroAgente = primeira(tx, u8("SELECT FIRST 1 CODIGO FROM TCEPI_AGENTEPOLITICO WHERE CODIGO <> ? "
                                                "ORDER BY CODIGO"),
                                         {ordenador["CODIGO_AG"]});
    // DTINI and DTFIM are both 1 January, so the second authoriser overlaps the first only on that
    // day and no later reference sees two.
    tx.execute(u8("INSERT INTO TCEPI_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) VALUES (0, ?, ?, ?, ?)"),
               {outroAgente["CODIGO"], unidade, primeiroDia, primeiroDia});
    feitos << QStringLiteral("Unidade orçamentária %1 com dois ordenadores de despesa em 1º de janeiro (referência 01, "
                             "arquivo 24. RESTOSINSCRITOS: \"UNIDADE ORÇ. COM MAIS DE UM ORDENADOR DE DESPESA\" em cada "
                             "empenho de restos a pagar da unidade; vale o que começou por último).")
                  .arg(unidade);
    // A carried-over commitment of a different unit, so its missing history does not mix with the
    // two-authoriser errors. The bound values keep restos's date first and the excluded unit
    // second.
    const db::Row semHistorico =
        primeira(tx, restos + u8("AND D.CODLO_ANT <> ? ORDER BY D.PKEMP"), {primeiroDia, unidade});
    tx.execute(u8("UPDATE DESPES SET PRODU = NULL WHERE PKEMP = ?"), {semHistorico["PKEMP"]});
    feitos << QStringLiteral("Empenho nº %1 de restos a pagar da Prefeitura sem histórico (referência 01, arquivo 24. "
                             "RESTOSINSCRITOS: \"HISTÓRICO É DE PREENCHIMENTO OBRIGATÓRIO\").")
                  .arg(semHistorico["NEMPG"].toString());

    // Reached only when every problem was applied; any earlier throw leaves all the changes
    // uncommitted.
    tx.commit();
    return feitos;
}

} // namespace tcepe::demo
