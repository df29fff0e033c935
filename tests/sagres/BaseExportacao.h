// The host rows every export-run test starts from: the client, three entities of two units,
// a budget unit with its authoriser and manager, the revenue table and a journal with the
// monthly balances of January and May 2015.
#pragma once

#include <QString>

namespace tcepe::testing {

inline const QString kBaseExportacao = QStringLiteral(
    "INSERT INTO CADCLI (MEXER, CLNT1, ENDERE, CGC, EST) VALUES ('2015', 'PREFEITURA DE TESTE', 'RUA A, 1', "
    "'12.345.678/0001-90', 'PE');\n"
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, 'PREFEITURA', '1', 123);\n"
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (2, 'CAMARA', '2', 456);\n"
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (3, 'FUNDO', '8', 123);\n"
    "INSERT INTO TABUNIDADE (CODLO, NOME) VALUES ('0101', 'GABINETE');\n"
    "INSERT INTO TCEPI_AGENTEPOLITICO (CODIGO, NOME) VALUES (1, 'FULANO');\n"
    "INSERT INTO TCEPI_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) VALUES (1, 1, '0101', '2015-01-01', "
    "'2015-12-31');\n"
    "INSERT INTO TCEPI_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) VALUES (1, 1, '0101', '2015-01-01', "
    "'2015-12-31');\n"
    "INSERT INTO RECTAB (CODRE, NOMRE, CODRE_ORIGEM, VALIDO) VALUES ('1', 'RECEITA', '1721.33.1.1', 'S');\n"
    "INSERT INTO CONDIA_TCE (SEQ_SAGRES, UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (1, 1, '111', '2015-01-02', 1, 0, 0);\n"
    "INSERT INTO CONDIA_TCE (SEQ_SAGRES, UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (2, 1, '111', '2015-05-10', 2, 0, 0);\n"
    "INSERT INTO CONDIA_TCE (SEQ_SAGRES, UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (3, 1, '111', '2015-05-31', 5, 0, 0);\n"
    "INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, SALDO_FINAL) VALUES ('01', 1, '111', 0);\n"
    "INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, SALDO_FINAL) VALUES ('05', 1, '111', 0);\n");

} // namespace tcepe::testing
