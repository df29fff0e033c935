/*
  Stand-in for the PCASP reference database TCE_PCASP.FDB (created with
  DEFAULT CHARACTER SET WIN1252 by whoever creates it).

  The engine reads these tables with quoted text literals for UF and ANO, so both are text.
  The filter columns hold SQL conditions in which a marker, the word CONTA between comment
  delimiters, stands for the account column; the engine replaces it by BALCO before use.
*/

-- One row per state. A flag 'S' selects the standard (SP) rules; anything else the state's
-- own. EXERC_INICIAL is the first PCASP exercise, compared as text with the year.
CREATE TABLE ESTADOS_PCASP (
    UF                      CHAR(2) NOT NULL,
    UTILIZA_RECEITA_PADRAO  CHAR(1),
    UTILIZA_DESPESA_PADRAO  CHAR(1),
    UTILIZA_PLANO_PADRAO    CHAR(1),
    EXERC_INICIAL           CHAR(4),
    CONSTRAINT PK_ESTADOS_PCASP PRIMARY KEY (UF)
);

-- Expenditure rules per nature. CATEC is the key form: the digits of category, group,
-- modality, element and breakdown run together, followed by the sub-item (or the state's
-- default sub-item), e.g. 33903000 for 3.3.90.30 in PE.
CREATE TABLE TABCATEC (
    CATEC            VARCHAR(20) NOT NULL,
    UF               CHAR(2) NOT NULL,
    ANO              CHAR(4) NOT NULL,
    EMPENHO_DEBITO   VARCHAR(2000),
    EMPENHO_CREDITO  VARCHAR(2000),
    CONTA_VARIACAO   VARCHAR(20),
    CONTA_COMPETEN   VARCHAR(20),
    CONSTRAINT PK_TABCATEC PRIMARY KEY (CATEC, UF, ANO)
);

-- Revenue rules per nature. CODRE is the dot-free code cut to the state's key length
-- (8 digits for PE and SP), e.g. 11120410 for 1.1.1.2.04.10.
CREATE TABLE TABRECEITA (
    CODRE            VARCHAR(20) NOT NULL,
    UF               CHAR(2) NOT NULL,
    ANO              CHAR(4) NOT NULL,
    FILTRO_VARIACAO  VARCHAR(2000),
    FILTRO_COMPETEN  VARCHAR(2000),
    CONTA_VARIACAO   VARCHAR(20),
    CONTA_COMPETEN   VARCHAR(20),
    CONSTRAINT PK_TABRECEITA PRIMARY KEY (CODRE, UF, ANO)
);

-- Accounting events by group. The engine reads the rows of one event, state and year in
-- GRUPO order and takes the row after a debit row as its counterpart, so GRUPO is unique
-- within an event, state and year to keep that order deterministic.
CREATE TABLE GRUPO (
    EVENTO  VARCHAR(20) NOT NULL,
    GRUPO   INTEGER NOT NULL,
    CONTA   VARCHAR(20),
    D_C     CHAR(1),
    ANO     CHAR(4) NOT NULL,
    UF      CHAR(2) NOT NULL,
    CONSTRAINT PK_GRUPO PRIMARY KEY (EVENTO, UF, ANO, GRUPO)
);

-- Auxiliary files shipped with the reference data, looked up by upper-case name.
CREATE TABLE ARQ_AUX (
    CODIGO   INTEGER NOT NULL,
    NOMEARQ  VARCHAR(100) NOT NULL,
    DADOS    BLOB SUB_TYPE 0,
    CONSTRAINT PK_ARQ_AUX PRIMARY KEY (CODIGO),
    CONSTRAINT UNQ1_ARQ_AUX UNIQUE (NOMEARQ)
);
