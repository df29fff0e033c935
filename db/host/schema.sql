/*
  Stand-in for the host accounting database ORVA<year>.FDB.

  Only the objects this module reads or writes are here, with the types the module relies on.
  The database is created with DEFAULT CHARACTER SET WIN1252 by whoever creates it; this
  script holds no CREATE DATABASE, CONNECT or COMMIT and can be run statement by statement.

  Naming rules kept on purpose (several module queries leave columns unqualified in joins):
  - RECDIS has no DTLAN, VAREC, MES, ATUAL, ORCADA_*, N1..N7 or NOME1..NOME7;
  - RECEIT has no CODRE, TIPO or EXTRA; PREREC has no NOMRE; RECTAB has no TOTAL or V<month>;
  - DESDIS has no PRODU; ORDPAG has no ID; PPATABPROGRAMAS has no DT_INSERIR;
  - DESORC holds only PROJATIV and CODLO; ORDCRE holds only its key.
  Entity columns named EMPRESA are integer entity numbers (the entity filter compares them).

  Execution conventions the views and procedures assume (fixtures must follow them):
  - a commitment is a DESPES row with PKEMPA null; its annulments (negative VADEM) and
    reinforcements (positive VADEM) are DESPES rows whose PKEMPA is the commitment's PKEMP;
  - a commitment liquidated as a whole has DESPES.DTLIQ set; otherwise its liquidations are
    DESSUB parcels (DATAE, VADEM; negative VADEM with NUMSUBA = annulment of that parcel);
  - payments are DESPES.DTPAG/VAPAG for commitments without parcels (SUBEM = 0) and
    DESSUB.DTPAG/VAPAG for parcels (negative VAPAG = payment annulment);
  - events that belong to the commitment as a whole carry NUMSUB 0;
  - ORDCAI balances are SUM(CREDI - DEBIT): CREDI brings money in, DEBIT takes it out, and the
    opening balance of the year is an ORDCAI entry like any other.
*/

/* ---------------------------------------------------------------- client and entities */

CREATE TABLE CADCLI (
    MEXER        CHAR(4),
    CLNT1        VARCHAR(100),
    CLNT2        VARCHAR(100),
    ENDERE       VARCHAR(100),
    CGC          VARCHAR(18),
    EST          CHAR(2),
    CID          VARCHAR(80),
    EMPRESA      INTEGER,
    FORMATO_EMP  VARCHAR(1),
    PREN         VARCHAR(60),
    PRE          VARCHAR(60),
    TESN         VARCHAR(60),
    TES          VARCHAR(60),
    CONN         VARCHAR(60),
    CON          VARCHAR(60),
    PCASP        CHAR(1),
    BLOQBANCO    CHAR(1),
    BLOQNOME     VARCHAR(60),
    BLOQMSG      VARCHAR(200)
);

CREATE TABLE CONFIG_ORVA (
    MODULO     VARCHAR(30) NOT NULL,
    PARAMETRO  VARCHAR(60) NOT NULL,
    VALOR      VARCHAR(100),
    CONSTRAINT PK_CONFIG_ORVA PRIMARY KEY (MODULO, PARAMETRO)
);

-- TIPO is text but some queries compare it with numbers: keep it numeric text.
CREATE TABLE TABEMPRESA (
    EMPRESA      INTEGER NOT NULL,
    NOME         VARCHAR(80),
    TIPO         VARCHAR(2),
    CODAUDESP    INTEGER,
    TRAVADIARIO  DATE,
    TRAVA        DATE,
    CGC          VARCHAR(18),
    CONSTRAINT PK_TABEMPRESA PRIMARY KEY (EMPRESA)
);

/* ---------------------------------------------------------------- budget structure */

CREATE TABLE TABUNIDADE (
    CODLO       VARCHAR(10) NOT NULL,
    NOME        VARCHAR(100),
    PODER       VARCHAR(2),
    ORGAO       VARCHAR(3),
    UNIDADE     VARCHAR(3),
    CODAUDESP   INTEGER,
    CODTCE      VARCHAR(10),
    DT_INSERIR  DATE,
    CONSTRAINT PK_TABUNIDADE PRIMARY KEY (CODLO)
);

CREATE TABLE TABORGAO (
    PODER  VARCHAR(2) NOT NULL,
    ORGAO  VARCHAR(3) NOT NULL,
    NOME   VARCHAR(100),
    CONSTRAINT PK_TABORGAO PRIMARY KEY (PODER, ORGAO)
);

CREATE TABLE TABPODER (
    PODER  VARCHAR(2) NOT NULL,
    NOME   VARCHAR(100),
    CONSTRAINT PK_TABPODER PRIMARY KEY (PODER)
);

CREATE TABLE TABFUNCAO (
    FUNCAO  VARCHAR(2) NOT NULL,
    NOME    VARCHAR(100),
    CONSTRAINT PK_TABFUNCAO PRIMARY KEY (FUNCAO)
);

CREATE TABLE TABSUBFUNCAO (
    SUBFUNCAO  VARCHAR(3) NOT NULL,
    NOME       VARCHAR(100),
    CONSTRAINT PK_TABSUBFUNCAO PRIMARY KEY (SUBFUNCAO)
);

-- GRUPO is compared both with numbers and with quoted text: keep it a digit.
CREATE TABLE TABGRUPO (
    GRUPO  CHAR(1) NOT NULL,
    NOME   VARCHAR(100),
    CONSTRAINT PK_TABGRUPO PRIMARY KEY (GRUPO)
);

-- The host's expense classifications (the PCASP database has another TABCATEC).
CREATE TABLE TABCATEC (
    CATEC       VARCHAR(20) NOT NULL,
    NOME        VARCHAR(150),
    CATEGORIA   CHAR(1),
    GRUPO       CHAR(1),
    MODALIDADE  VARCHAR(2),
    ELEMENTO    VARCHAR(2),
    DESDOBRO    VARCHAR(2),
    CONSTRAINT PK_TABCATEC PRIMARY KEY (CATEC)
);

CREATE TABLE TABPROGRAMA (
    PROGRAMA    VARCHAR(4) NOT NULL,
    NOME        VARCHAR(150),
    OBJETIVO    VARCHAR(1000),
    DT_INSERIR  DATE,
    CONSTRAINT PK_TABPROGRAMA PRIMARY KEY (PROGRAMA)
);

CREATE TABLE PPATABPROGRAMAS (
    PROGRAMA   VARCHAR(4) NOT NULL,
    OBJETIVOS  VARCHAR(1000),
    CONSTRAINT PK_PPATABPROGRAMAS PRIMARY KEY (PROGRAMA)
);

CREATE TABLE TABPROJATIV (
    PROJATIV    VARCHAR(6) NOT NULL,
    NOME        VARCHAR(150),
    TIPO        CHAR(1),
    INDICADOR   VARCHAR(1000),
    DT_INSERIR  DATE,
    CONSTRAINT PK_TABPROJATIV PRIMARY KEY (PROJATIV)
);

CREATE TABLE TABACAO (
    ACAO      VARCHAR(6) NOT NULL,
    PROJATIV  VARCHAR(6) NOT NULL,
    NOME      VARCHAR(150),
    CONSTRAINT PK_TABACAO PRIMARY KEY (PROJATIV, ACAO)
);

-- Join partner only; rows may repeat.
CREATE TABLE DESORC (
    PROJATIV  VARCHAR(6),
    CODLO     VARCHAR(10)
);

CREATE TABLE PPA_CADASTRO (
    LEI        VARCHAR(20),
    DTAPROV    DATE,
    TIPO_LANC  VARCHAR(2),
    MODULO     VARCHAR(10)
);

-- Exactly one row: reports use it as the row source of unions and cross joins.
CREATE TABLE PARAMORC (
    LEI    VARCHAR(20),
    DTLEI  DATE
);

CREATE TABLE CADDECRETO (
    DECRETO  VARCHAR(20) NOT NULL,
    LEI      VARCHAR(20),
    DTLAN    DATE,
    CONSTRAINT PK_CADDECRETO PRIMARY KEY (DECRETO)
);

CREATE TABLE DESALD (
    FICHA    INTEGER,
    DECRETO  VARCHAR(20),
    IE       SMALLINT,
    VALOR    NUMERIC(15,2),
    DTLAN    DATE
);

CREATE TABLE CADOBRA (
    SEQUENCIAL  INTEGER NOT NULL,
    NUMERO      VARCHAR(20),
    ANO         VARCHAR(4),
    CONSTRAINT PK_CADOBRA PRIMARY KEY (SEQUENCIAL)
);

CREATE TABLE FONGRUPO (
    FONGRUPO      VARCHAR(5) NOT NULL,
    FONGRUPODESC  VARCHAR(80),
    CONSTRAINT PK_FONGRUPO PRIMARY KEY (FONGRUPO)
);

CREATE TABLE VINGRUPO (
    VINGRUPO      VARCHAR(3) NOT NULL,
    VINGRUPONOME  VARCHAR(60),
    CONSTRAINT PK_VINGRUPO PRIMARY KEY (VINGRUPO)
);

CREATE TABLE VINCODIGO (
    VINGRUPO       VARCHAR(3) NOT NULL,
    VINCODIGO      VARCHAR(3) NOT NULL,
    VINCODIGONOME  VARCHAR(40),
    VINCODIGO_TCE  VARCHAR(4),
    DT_INSERIR     DATE,
    TIPO           CHAR(1),
    CLASSE         CHAR(1),
    CONSTRAINT PK_VINCODIGO PRIMARY KEY (VINGRUPO, VINCODIGO)
);

/* ---------------------------------------------------------------- expenditure */

CREATE TABLE DESDIS (
    FICHA        INTEGER NOT NULL,
    EMPRESA      INTEGER,
    CODLO        VARCHAR(10),
    PODER        VARCHAR(2),
    ORGAO        VARCHAR(3),
    UNIDADE      VARCHAR(3),
    FUNCAO       VARCHAR(2),
    SUBFUNCAO    VARCHAR(3),
    PROGRAMA     VARCHAR(4),
    PROJATIV     VARCHAR(6),
    ACAO         VARCHAR(6),
    CFPRO        VARCHAR(30),
    CATEC        VARCHAR(20),
    CATEGORIA    CHAR(1),
    GRUPO        CHAR(1),
    MODALIDADE   VARCHAR(2),
    ELEMENTO     VARCHAR(2),
    DESDOBRO     VARCHAR(2),
    VINGRUPO     VARCHAR(3),
    VINCODIGO    VARCHAR(3),
    FONGRUPO     VARCHAR(5),
    DOTAC        NUMERIC(15,2),
    CREDITO      VARCHAR(2),
    EXTRA        CHAR(1),
    BALCO        VARCHAR(10),
    BALCO_TCE    VARCHAR(18),
    COD_TCE      VARCHAR(18),
    EXP_TCE      CHAR(1),
    RPROC        CHAR(1),
    FICHA_EXTRA  INTEGER,
    TIPO         VARCHAR(2),
    DT_INSERIR   DATE,
    CONSTRAINT PK_DESDIS PRIMARY KEY (FICHA)
);

-- PRODU stays VARCHAR: module queries group by it and take DISTINCT over it.
CREATE TABLE DESPES (
    PKEMP       INTEGER NOT NULL,
    PKEMPA      INTEGER,
    NEMPG       INTEGER,
    FICHA       INTEGER,
    CODIF       INTEGER,
    DATAE       DATE,
    VADEM       NUMERIC(15,2),
    TPEM        VARCHAR(2),
    REFORCO     CHAR(1),
    LICIT       VARCHAR(60),
    PROCLIC     VARCHAR(20),
    PRODU       VARCHAR(1000),
    CATEGORIA   CHAR(1),
    GRUPO       CHAR(1),
    MODALIDADE  VARCHAR(2),
    ELEMENTO    VARCHAR(2),
    DESDOBRO    VARCHAR(2),
    VINGRUPO    VARCHAR(3),
    VINCODIGO   VARCHAR(3),
    CODOBRA     INTEGER,
    CODLO_ANT   VARCHAR(10),
    CFPRO_ANT   VARCHAR(30),
    CATEC_ANT   VARCHAR(20),
    CATEC       VARCHAR(20),
    TIPO        VARCHAR(2),
    DTLIQ       DATE,
    VAPAG       NUMERIC(15,2),
    DTPAG       DATE,
    SUBEM       SMALLINT,
    DOCUM       VARCHAR(20),
    VENCI       DATE,
    PROC        VARCHAR(20),
    CONTRATO    VARCHAR(20),
    CONSTRAINT PK_DESPES PRIMARY KEY (PKEMP)
);

-- PRODU: history of the liquidation parcel (VIEWLIQ falls back to the commitment's).
CREATE TABLE DESSUB (
    PKEMP    INTEGER NOT NULL,
    NUMSUB   INTEGER NOT NULL,
    NUMSUBA  INTEGER,
    DOC      VARCHAR(20),
    DATAE    DATE,
    VADEM    NUMERIC(15,2),
    DTPAG    DATE,
    VAPAG    NUMERIC(15,2),
    PRODU    VARCHAR(1000),
    CONSTRAINT PK_DESSUB PRIMARY KEY (PKEMP, NUMSUB)
);

CREATE TABLE DESCSUB (
    PKEMP   INTEGER,
    NUMSUB  INTEGER,
    FICHA   INTEGER,
    COMP    CHAR(1),
    VALOR   NUMERIC(15,2)
);

-- CODIF 0 is the payroll's internal supplier: no generator here.
CREATE TABLE DESFOR (
    CODIF          INTEGER NOT NULL,
    INSMF          VARCHAR(18),
    NOME           VARCHAR(80),
    ENDER          VARCHAR(120),
    NUMERO         VARCHAR(10),
    COMPL          VARCHAR(60),
    BAIRRO         VARCHAR(80),
    CEP            VARCHAR(20),
    TELEF          VARCHAR(20),
    CEPCI          VARCHAR(80),
    UF             CHAR(2),
    CODTIP         VARCHAR(2),
    AUDESP_NUMERO  VARCHAR(14),
    CONSTRAINT PK_DESFOR PRIMARY KEY (CODIF)
);

CREATE TABLE EXTRA (
    EXTRA      INTEGER NOT NULL,
    EMPRESA    INTEGER NOT NULL,
    BALCO_TCE  VARCHAR(20),
    CONSTRAINT PK_EXTRA PRIMARY KEY (EXTRA, EMPRESA)
);

-- CHEQN may hold the word 'DESCONTO' for withheld amounts.
CREATE TABLE RATEIO_PAGAMENTO (
    ID       INTEGER NOT NULL,
    ORDPG    INTEGER,
    PKEMP    INTEGER,
    NEMPG    INTEGER,
    NUMSUB   INTEGER,
    CONTA    VARCHAR(20),
    CHEQN    VARCHAR(10),
    ITEM     INTEGER,
    VALOR    NUMERIC(15,2),
    DESCO    NUMERIC(15,2),
    ANULA    NUMERIC(15,2),
    DTLAN    DATE,
    EMPRESA  INTEGER,
    CONSTRAINT PK_RATEIO_PAGAMENTO PRIMARY KEY (ID)
);

CREATE TABLE ORDPAG (
    ORDPG     INTEGER NOT NULL,
    ORDPGSEQ  INTEGER,
    EMPRESA   INTEGER,
    COMP      CHAR(1),
    DTPAG     DATE,
    CODIF     INTEGER,
    PRODU     VARCHAR(1000),
    CONSTRAINT PK_ORDPAG PRIMARY KEY (ORDPG)
);

CREATE TABLE SUBORD (
    PKEMP   INTEGER,
    NUMSUB  INTEGER,
    ORDPG   INTEGER
);

CREATE TABLE CHEQORD (
    CHEQORD  INTEGER NOT NULL,
    ORDPG    INTEGER,
    CONTA    VARCHAR(20),
    CHEQN    VARCHAR(10),
    CONSTRAINT PK_CHEQORD PRIMARY KEY (CHEQORD)
);

CREATE TABLE ORDCRE (
    ORDCRE  INTEGER NOT NULL,
    CONSTRAINT PK_ORDCRE PRIMARY KEY (ORDCRE)
);

/* ---------------------------------------------------------------- revenue */

-- TOTAT: updated forecast of the item; null means no re-estimate (TOTOR holds).
CREATE TABLE RECDIS (
    FICHA        INTEGER NOT NULL,
    EMPRESA      INTEGER,
    CODRE        VARCHAR(20),
    EXTRA        CHAR(1),
    EXP_TCE      CHAR(1),
    VINGRUPO     VARCHAR(3),
    VINCODIGO    VARCHAR(3),
    FONINDUSO    VARCHAR(2),
    FONGRUPO     VARCHAR(5),
    FONCODIGO    VARCHAR(3),
    BALCO        VARCHAR(10),
    BALCO_TCE    VARCHAR(18),
    COD_TCE      VARCHAR(18),
    FICHA_EXTRA  INTEGER,
    TIPO         VARCHAR(2),
    TOTOR        NUMERIC(15,2),
    TOTAT        NUMERIC(15,2),
    DT_INSERIR   DATE,
    PREV         CHAR(1),
    INSS         CHAR(1),
    ISSQN        CHAR(1),
    IRRF         CHAR(1),
    CONSTRAINT PK_RECDIS PRIMARY KEY (FICHA)
);

-- PKREC is the stand-in's own key; NLANC is shared by an entry and its annulment.
CREATE TABLE RECEIT (
    PKREC       INTEGER NOT NULL,
    FICHA       INTEGER,
    VAREC       NUMERIC(15,2),
    DTLAN       DATE,
    FICHADEDUZ  INTEGER,
    PKEMP       INTEGER,
    NUMSUB      INTEGER,
    DTREC       DATE,
    NLANC       INTEGER,
    HISTO       VARCHAR(255),
    CONTA       VARCHAR(20),
    CONSTRAINT PK_RECEIT PRIMARY KEY (PKREC)
);

CREATE TABLE RECTAB (
    CODRE         VARCHAR(20) NOT NULL,
    NOMRE         VARCHAR(100),
    CODRE_ORIGEM  VARCHAR(25),
    VALIDO        CHAR(1),
    CONSTRAINT PK_RECTAB PRIMARY KEY (CODRE)
);

CREATE TABLE RECORC_DEDUCOES (
    FICHA      INTEGER NOT NULL,
    CODRE_REF  VARCHAR(25) NOT NULL,
    CODRE      VARCHAR(20),
    COD_TCE    VARCHAR(25),
    VALOR      NUMERIC(15,2),
    CONSTRAINT PK_RECORC_DEDUCOES PRIMARY KEY (FICHA, CODRE_REF)
);

CREATE TABLE PREREC (
    CODRE       VARCHAR(20) NOT NULL,
    TOTAL       NUMERIC(15,2),
    VJANEIRO    NUMERIC(15,2),
    VFEVEREIRO  NUMERIC(15,2),
    VMARCO      NUMERIC(15,2),
    VABRIL      NUMERIC(15,2),
    VMAIO       NUMERIC(15,2),
    VJUNHO      NUMERIC(15,2),
    VJULHO      NUMERIC(15,2),
    VAGOSTO     NUMERIC(15,2),
    VSETEMBRO   NUMERIC(15,2),
    VOUTUBRO    NUMERIC(15,2),
    VNOVEMBRO   NUMERIC(15,2),
    VDEZEMBRO   NUMERIC(15,2),
    CONSTRAINT PK_PREREC PRIMARY KEY (CODRE)
);

/* ---------------------------------------------------------------- cash, banks, transfers */

-- BALCO '3111%' marks cash accounts; BALCO_TCE '111110100%' likewise for the court chart.
CREATE TABLE DESCON (
    CONTA         VARCHAR(20) NOT NULL,
    BANCO         VARCHAR(3),
    AGENCIA       VARCHAR(6),
    CONTAC        VARCHAR(30),
    RECUR         VARCHAR(60),
    BALCO         VARCHAR(10),
    BALCO_TCE     VARCHAR(20),
    CLASSPI       VARCHAR(2),
    EMPRESA       INTEGER,
    VINGRUPO      VARCHAR(3),
    VINCODIGO     VARCHAR(3),
    TIPO          VARCHAR(2),
    DTLAN         DATE,
    SALDOINICIAL  NUMERIC(15,2),
    DEBIT         NUMERIC(15,2),
    CREDI         NUMERIC(15,2),
    SALDO         NUMERIC(15,2),
    DT_INSERIR    DATE,
    CONSTRAINT PK_DESCON PRIMARY KEY (CONTA)
);

CREATE TABLE DESCON_DETALHE (
    CONTA      VARCHAR(20),
    BALCO_TCE  VARCHAR(20),
    CONSTRAINT UNQ1_DESCON_DETALHE UNIQUE (CONTA, BALCO_TCE)
);

-- DTCONC: date the movement showed on the bank statement; null = not reconciled yet.
CREATE TABLE ORDCAI (
    REG      INTEGER NOT NULL,
    CONTA    VARCHAR(20),
    DTLAN    DATE,
    DEBIT    NUMERIC(15,2),
    CREDI    NUMERIC(15,2),
    NOME     VARCHAR(150),
    CHEQORD  INTEGER,
    ORDCRE   INTEGER,
    NTRANSF  INTEGER,
    DTCONC   DATE,
    CONSTRAINT PK_ORDCAI PRIMARY KEY (REG)
);

-- Bank statement lines not yet booked in ORDCAI (reconciliation items of the bank side);
-- DTBAIXA: date the line was booked; null = still pending.
CREATE TABLE CONCILIA_PENDENCIA (
    REG      INTEGER NOT NULL,
    CONTA    VARCHAR(20),
    DTLAN    DATE,
    NOME     VARCHAR(150),
    CHEQN    VARCHAR(10),
    DEBIT    NUMERIC(15,2),
    CREDI    NUMERIC(15,2),
    DTBAIXA  DATE,
    CONSTRAINT PK_CONCILIA_PENDENCIA PRIMARY KEY (REG)
);

CREATE TABLE BANCOS (
    BANCO     VARCHAR(3) NOT NULL,
    NOME      VARCHAR(50),
    SIGLA     VARCHAR(10),
    DTINIC    DATE,
    CONVENIO  VARCHAR(20),
    CONSTRAINT PK_BANCOS PRIMARY KEY (BANCO)
);

CREATE TABLE TRANSFENTIDADE (
    ENTIDADEORIGEM   INTEGER,
    ENTIDADEDESTINO  INTEGER,
    CONTAORIGEM      VARCHAR(20),
    CONTADESTINO     VARCHAR(20),
    VALOR            NUMERIC(15,2),
    DTLAN            DATE
);

/* ---------------------------------------------------------------- journals and charts */

CREATE TABLE CONDIA (
    BALCO    VARCHAR(10),
    TITCO    VARCHAR(100),
    EMPRESA  INTEGER,
    DATAE    DATE,
    DEBIT    NUMERIC(15,2),
    CREDI    NUMERIC(15,2),
    IE       SMALLINT
);

CREATE TABLE CONPLA (
    BALCO  VARCHAR(10) NOT NULL,
    TITCO  VARCHAR(100),
    D_C    CHAR(1),
    CONSTRAINT PK_CONPLA PRIMARY KEY (BALCO)
);

CREATE TABLE CONPLA_ORVA (
    BALCO       VARCHAR(10),
    TITCO       VARCHAR(100),
    D_C         CHAR(1),
    EMPRESA     INTEGER,
    DT_INSERIR  DATE
);

-- Named among the tables of the COP export, never queried by column: kept minimal.
CREATE TABLE CONPLA_FUNCAO (
    BALCO   VARCHAR(10),
    FUNCAO  VARCHAR(2)
);

/*
  Court-ready journal. The first block is what the PE layouts and the checks use; the
  second block serves the current-account layouts of the other states.
*/
CREATE TABLE CONDIA_TCE (
    SEQ_SAGRES         INTEGER NOT NULL,
    UG                 INTEGER,
    BALCO              VARCHAR(20),
    DATAE              DATE,
    IE                 SMALLINT,
    DEBIT              NUMERIC(15,2),
    CREDI              NUMERIC(15,2),
    CODLO              VARCHAR(10),
    VINGRUPO           VARCHAR(3),
    VINCODIGO          VARCHAR(3),
    FORN_IDENT         VARCHAR(14),
    ISF                CHAR(1),
    CDFUNCAO           VARCHAR(2),
    CDSUBFUNCAO        VARCHAR(3),
    CDCATEC            VARCHAR(20),
    CODRE              VARCHAR(20),
    ANO_DOC            VARCHAR(4),
    BANCO              VARCHAR(3),
    AGENCIA            VARCHAR(6),
    DVAGENCIA          CHAR(1),
    CONTA_XML          VARCHAR(15),
    DVCONTA_XML        CHAR(1),

    FONGRUPO           INTEGER,
    FONCODIGO          VARCHAR(2),
    FONRO              VARCHAR(30),
    FONINDUSO          VARCHAR(30),
    FORN_TIPO          CHAR(1),
    MES                CHAR(2),
    UO                 VARCHAR(30),
    UE                 VARCHAR(30),
    CDPROGRAMA         VARCHAR(4),
    CDPROJATIV         VARCHAR(6),
    CDACAO             VARCHAR(4),
    CDORGAO            VARCHAR(30),
    DATA_XML           DATE,
    DTREF              DATE,
    NUMEROATO          VARCHAR(30),
    TIPOATO            VARCHAR(30),
    NDOC               VARCHAR(30),
    NDOC_TIPO          VARCHAR(30),
    TPEM_NDOC          VARCHAR(30),
    LICIT              VARCHAR(30),
    NUMLIC             VARCHAR(30),
    NUMLIQ             VARCHAR(30),
    REGIMEDESPESA      VARCHAR(30),
    GRUPO_DES          VARCHAR(30),
    AD_PERIODO         VARCHAR(30),
    ANO_CONV           VARCHAR(30),
    NUMCONV            VARCHAR(30),
    CONVENIO_ADIT      VARCHAR(30),
    CONVENIO_ADIT_ANO  VARCHAR(30),
    ANO_CONTRATO       VARCHAR(30),
    NUMCONTRATO        VARCHAR(30),
    CONTRATO           VARCHAR(30),
    CONTRATO_TIPO      VARCHAR(30),
    CONTRATO_ADIT      VARCHAR(30),
    CONTRATO_ADIT_ANO  VARCHAR(30),
    PROCESSO           VARCHAR(30),
    ORGAORECEBEDOR     VARCHAR(30),
    ORGAOCONCESSOR     VARCHAR(30),
    CODCONTRIBUICAO    VARCHAR(30),
    CONTA              VARCHAR(30),
    CONTA_TIPO         VARCHAR(30),
    CODIF              VARCHAR(30),
    FICHA_DES          INTEGER,
    EXERC_COMPET       VARCHAR(30),
    SUBDESDOBRO        VARCHAR(30),
    DECRETO            VARCHAR(30),
    DECRETO_TIPOALT    VARCHAR(30),
    GRUPO_PAT          VARCHAR(30),
    CHAPA_PAT          VARCHAR(30),
    DOC_FIN            VARCHAR(30),
    DOC_FIN_TIPO       VARCHAR(30),
    ORDPGSEQ           VARCHAR(30),
    OBRA_NUMERO        VARCHAR(30),
    OBRA_ANO           VARCHAR(30),
    CODDIVIDA_FUNDADA  VARCHAR(30),
    EVTCE              VARCHAR(30),
    HISTOTCE           VARCHAR(30),
    VINCODIGO_TCE      VARCHAR(30),
    CONSTRAINT PK_CONDIA_TCE PRIMARY KEY (SEQ_SAGRES)
);

-- ESPECIFIC starts with "(k)" for an account with a current account of kind k.
CREATE TABLE CONPLA_TCE (
    BALCO                    VARCHAR(20) NOT NULL,
    TITCO                    VARCHAR(200),
    D_C                      CHAR(1),
    TIPO                     CHAR(1),
    FUNCAO                   VARCHAR(1000),
    GRUPO                    CHAR(1),
    ESCRITURACAO             CHAR(1),
    ESPECIFIC                VARCHAR(100),
    IDENTIFICADOR_SUP_FINAN  CHAR(1),
    CONSTRAINT PK_CONPLA_TCE PRIMARY KEY (BALCO)
);

CREATE TABLE CONPLA_TCE_MES (
    MES            CHAR(2) NOT NULL,
    UG             INTEGER NOT NULL,
    BALCO          VARCHAR(20) NOT NULL,
    SALDO_INICIAL  NUMERIC(15,2),
    CREDI          NUMERIC(15,2),
    DEBIT          NUMERIC(15,2),
    SALDO_FINAL    NUMERIC(15,2),
    CONSTRAINT PK_CONPLA_TCE_MES PRIMARY KEY (UG, MES, BALCO)
);

/* ---------------------------------------------------------------- tables this module owns */

-- CODIGO arrives as 0 from the registers; the triggers below assign it.
CREATE TABLE TCEPI_AGENTEPOLITICO (
    CODIGO     INTEGER NOT NULL,
    CPF        VARCHAR(15),
    RG         VARCHAR(10),
    ORGAO      VARCHAR(10),
    NOME       VARCHAR(60),
    MUNICIPIO  VARCHAR(60),
    UF         CHAR(2),
    EMAIL      VARCHAR(50),
    TIPO       CHAR(1),
    DATA       DATE,
    CONSTRAINT PK_TCEPI_AGENTEPOLITICO PRIMARY KEY (CODIGO)
);

-- No foreign key to the agents: an agent may be deleted while periods still name it.
CREATE TABLE TCEPI_GESTOR (
    CODIGO     INTEGER NOT NULL,
    CODIGO_AG  INTEGER,
    UNIDADE    VARCHAR(10),
    DTINI      DATE,
    DTFIM      DATE,
    CONSTRAINT PK_TCEPI_GESTOR PRIMARY KEY (CODIGO)
);

CREATE TABLE TCEPI_ORDENADOR (
    CODIGO     INTEGER NOT NULL,
    CODIGO_AG  INTEGER,
    UNIDADE    VARCHAR(10),
    DTINI      DATE,
    DTFIM      DATE,
    CONSTRAINT PK_TCEPI_ORDENADOR PRIMARY KEY (CODIGO)
);

CREATE TABLE TCEPI_RESPOSANVEL (
    CODIGO       INTEGER NOT NULL,
    CPF          VARCHAR(11),
    CRC          VARCHAR(10),
    NOME         VARCHAR(60),
    TIPO         CHAR(1),
    RAZAO        VARCHAR(70),
    CNPJ         VARCHAR(14),
    DDDFONE      VARCHAR(2),
    FONE         VARCHAR(8),
    CELULAR      VARCHAR(8),
    EMAIL        VARCHAR(50),
    ENDERECO     VARCHAR(50),
    NUMERO       VARCHAR(4),
    COMPLEMENTO  VARCHAR(50),
    BAIRRO       VARCHAR(30),
    MUNICIPIO    VARCHAR(60),
    ESTADO       CHAR(2),
    CEP          VARCHAR(8),
    ATIVO        CHAR(1),
    CONSTRAINT PK_TCEPI_RESPOSANVEL PRIMARY KEY (CODIGO)
);

-- A supplier is sent once: a second insert of the same CPF/CNPJ must fail.
CREATE TABLE SAGRES_FORNECEDOR (
    CPFCNPJ   VARCHAR(20) NOT NULL,
    REF       VARCHAR(10) NOT NULL,
    NOME      VARCHAR(80),
    ENDERECO  VARCHAR(120),
    NUMERO    VARCHAR(10),
    BAIRRO    VARCHAR(80),
    CEP       VARCHAR(20),
    FONE      VARCHAR(20),
    TIPO      VARCHAR(10),
    UF        VARCHAR(2),
    CIDADE    VARCHAR(80),
    CONSTRAINT PK_SAGRES_FORNECEDOR PRIMARY KEY (CPFCNPJ)
);

-- ANO has the type of CADCLI.MEXER, with which it is compared.
CREATE TABLE SAGRES_DIVIDA (
    SEQUENCIAL     INTEGER NOT NULL,
    EMPRESA        INTEGER,
    ANO            CHAR(4),
    TIPO           CHAR(1),
    SUBTIPO        VARCHAR(10),
    LEI            VARCHAR(30),
    DTLEI          DATE,
    CONTRATO       VARCHAR(30),
    CREDOR         VARCHAR(120),
    VLR_SALDO      NUMERIC(15,2),
    VLR_INSCRICAO  NUMERIC(15,2),
    VLR_BAIXA      NUMERIC(15,2),
    CONSTRAINT PK_SAGRES_DIVIDA PRIMARY KEY (SEQUENCIAL)
);

-- EMPRESA here holds the court unit code, not an entity number. No key: the writer
-- deletes a period and inserts it again.
CREATE TABLE VUZUD_SALDO_CC (
    EMPRESA           INTEGER,
    EXERCICIO         CHAR(4),
    MES               CHAR(2),
    BALCO             VARCHAR(20),
    CONTACORRENTE     VARCHAR(100),
    SALDO_INICIAL     NUMERIC(18,2),
    SALDO_INICIAL_DC  CHAR(1),
    DEBITO            NUMERIC(18,2),
    CREDITO           NUMERIC(18,2),
    SALDO_FINAL       NUMERIC(18,2),
    SALDO_FINAL_DC    CHAR(1),
    DEBITO_ENCER      NUMERIC(18,2),
    CREDITO_ENCER     NUMERIC(18,2)
);

CREATE INDEX IDX_VUZUD_SALDO_CC_PERIODO ON VUZUD_SALDO_CC (EMPRESA, EXERCICIO, MES);

/* ---------------------------------------------------------------- indexes for the views and procedures */

CREATE INDEX IDX_DESPES_PKEMPA ON DESPES (PKEMPA);
CREATE INDEX IDX_DESPES_FICHA ON DESPES (FICHA);
CREATE INDEX IDX_RECEIT_FICHA ON RECEIT (FICHA);
CREATE INDEX IDX_ORDCAI_CONTA ON ORDCAI (CONTA, DTLAN);
CREATE INDEX IDX_RATEIO_PAGAMENTO_PKEMP ON RATEIO_PAGAMENTO (PKEMP);
CREATE INDEX IDX_RATEIO_PAGAMENTO_DTLAN ON RATEIO_PAGAMENTO (DTLAN);
-- The payment order's allocations (the export's check of orders without allocation).
CREATE INDEX IDX_RATEIO_PAGAMENTO_ORDPG ON RATEIO_PAGAMENTO (ORDPG);

/* ---------------------------------------------------------------- generators and key triggers */

CREATE SEQUENCE GEN_TCEPI_AGENTEPOLITICO;
CREATE SEQUENCE GEN_TCEPI_GESTOR;
CREATE SEQUENCE GEN_TCEPI_ORDENADOR;
CREATE SEQUENCE GEN_TCEPI_RESPOSANVEL;

-- Keys the host assigns itself; fixtures may give them explicitly instead.
CREATE SEQUENCE GEN_DESPES;
CREATE SEQUENCE GEN_RATEIO_PAGAMENTO;
CREATE SEQUENCE GEN_ORDPAG;
CREATE SEQUENCE GEN_CADOBRA;
CREATE SEQUENCE GEN_SAGRES_DIVIDA;
CREATE SEQUENCE GEN_CONDIA_TCE;
CREATE SEQUENCE GEN_CHEQORD;
CREATE SEQUENCE GEN_ORDCRE;
CREATE SEQUENCE GEN_ORDCAI;
CREATE SEQUENCE GEN_RECEIT;
CREATE SEQUENCE GEN_CONCILIA_PENDENCIA;

SET TERM ^ ;

/*
  Keys inserted as 0 or null take the next generator value, skipping values already used by
  rows that were given explicit keys (fixtures, imports).

  The registers post new rows with CODIGO 0 and read the real key back. An update that
  writes 0 (the all-units action started from a change) keeps the row's existing key, so
  the row is not renumbered under the user's feet.
*/
CREATE TRIGGER TCEPI_AGENTEPOLITICO_BI FOR TCEPI_AGENTEPOLITICO
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
    BEGIN
        NEW.CODIGO = NEXT VALUE FOR GEN_TCEPI_AGENTEPOLITICO;
        WHILE (EXISTS (SELECT 1 FROM TCEPI_AGENTEPOLITICO X WHERE X.CODIGO = NEW.CODIGO)) DO
            NEW.CODIGO = NEXT VALUE FOR GEN_TCEPI_AGENTEPOLITICO;
    END
END^

CREATE TRIGGER TCEPI_AGENTEPOLITICO_BU FOR TCEPI_AGENTEPOLITICO
ACTIVE BEFORE UPDATE POSITION 0
AS
BEGIN
    IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
        NEW.CODIGO = OLD.CODIGO;
END^

CREATE TRIGGER TCEPI_GESTOR_BI FOR TCEPI_GESTOR
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
    BEGIN
        NEW.CODIGO = NEXT VALUE FOR GEN_TCEPI_GESTOR;
        WHILE (EXISTS (SELECT 1 FROM TCEPI_GESTOR X WHERE X.CODIGO = NEW.CODIGO)) DO
            NEW.CODIGO = NEXT VALUE FOR GEN_TCEPI_GESTOR;
    END
END^

CREATE TRIGGER TCEPI_GESTOR_BU FOR TCEPI_GESTOR
ACTIVE BEFORE UPDATE POSITION 0
AS
BEGIN
    IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
        NEW.CODIGO = OLD.CODIGO;
END^

CREATE TRIGGER TCEPI_ORDENADOR_BI FOR TCEPI_ORDENADOR
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
    BEGIN
        NEW.CODIGO = NEXT VALUE FOR GEN_TCEPI_ORDENADOR;
        WHILE (EXISTS (SELECT 1 FROM TCEPI_ORDENADOR X WHERE X.CODIGO = NEW.CODIGO)) DO
            NEW.CODIGO = NEXT VALUE FOR GEN_TCEPI_ORDENADOR;
    END
END^

CREATE TRIGGER TCEPI_ORDENADOR_BU FOR TCEPI_ORDENADOR
ACTIVE BEFORE UPDATE POSITION 0
AS
BEGIN
    IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
        NEW.CODIGO = OLD.CODIGO;
END^

CREATE TRIGGER TCEPI_RESPOSANVEL_BI FOR TCEPI_RESPOSANVEL
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
    BEGIN
        NEW.CODIGO = NEXT VALUE FOR GEN_TCEPI_RESPOSANVEL;
        WHILE (EXISTS (SELECT 1 FROM TCEPI_RESPOSANVEL X WHERE X.CODIGO = NEW.CODIGO)) DO
            NEW.CODIGO = NEXT VALUE FOR GEN_TCEPI_RESPOSANVEL;
    END
END^

CREATE TRIGGER TCEPI_RESPOSANVEL_BU FOR TCEPI_RESPOSANVEL
ACTIVE BEFORE UPDATE POSITION 0
AS
BEGIN
    IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
        NEW.CODIGO = OLD.CODIGO;
END^

CREATE TRIGGER DESPES_BI FOR DESPES
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.PKEMP IS NULL OR NEW.PKEMP = 0) THEN
    BEGIN
        NEW.PKEMP = NEXT VALUE FOR GEN_DESPES;
        WHILE (EXISTS (SELECT 1 FROM DESPES X WHERE X.PKEMP = NEW.PKEMP)) DO
            NEW.PKEMP = NEXT VALUE FOR GEN_DESPES;
    END
END^

CREATE TRIGGER RATEIO_PAGAMENTO_BI FOR RATEIO_PAGAMENTO
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.ID IS NULL OR NEW.ID = 0) THEN
    BEGIN
        NEW.ID = NEXT VALUE FOR GEN_RATEIO_PAGAMENTO;
        WHILE (EXISTS (SELECT 1 FROM RATEIO_PAGAMENTO X WHERE X.ID = NEW.ID)) DO
            NEW.ID = NEXT VALUE FOR GEN_RATEIO_PAGAMENTO;
    END
END^

CREATE TRIGGER ORDPAG_BI FOR ORDPAG
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.ORDPG IS NULL OR NEW.ORDPG = 0) THEN
    BEGIN
        NEW.ORDPG = NEXT VALUE FOR GEN_ORDPAG;
        WHILE (EXISTS (SELECT 1 FROM ORDPAG X WHERE X.ORDPG = NEW.ORDPG)) DO
            NEW.ORDPG = NEXT VALUE FOR GEN_ORDPAG;
    END
END^

CREATE TRIGGER CADOBRA_BI FOR CADOBRA
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.SEQUENCIAL IS NULL OR NEW.SEQUENCIAL = 0) THEN
    BEGIN
        NEW.SEQUENCIAL = NEXT VALUE FOR GEN_CADOBRA;
        WHILE (EXISTS (SELECT 1 FROM CADOBRA X WHERE X.SEQUENCIAL = NEW.SEQUENCIAL)) DO
            NEW.SEQUENCIAL = NEXT VALUE FOR GEN_CADOBRA;
    END
END^

CREATE TRIGGER SAGRES_DIVIDA_BI FOR SAGRES_DIVIDA
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.SEQUENCIAL IS NULL OR NEW.SEQUENCIAL = 0) THEN
    BEGIN
        NEW.SEQUENCIAL = NEXT VALUE FOR GEN_SAGRES_DIVIDA;
        WHILE (EXISTS (SELECT 1 FROM SAGRES_DIVIDA X WHERE X.SEQUENCIAL = NEW.SEQUENCIAL)) DO
            NEW.SEQUENCIAL = NEXT VALUE FOR GEN_SAGRES_DIVIDA;
    END
END^

CREATE TRIGGER CONDIA_TCE_BI FOR CONDIA_TCE
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.SEQ_SAGRES IS NULL OR NEW.SEQ_SAGRES = 0) THEN
    BEGIN
        NEW.SEQ_SAGRES = NEXT VALUE FOR GEN_CONDIA_TCE;
        WHILE (EXISTS (SELECT 1 FROM CONDIA_TCE X WHERE X.SEQ_SAGRES = NEW.SEQ_SAGRES)) DO
            NEW.SEQ_SAGRES = NEXT VALUE FOR GEN_CONDIA_TCE;
    END
END^

CREATE TRIGGER CHEQORD_BI FOR CHEQORD
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.CHEQORD IS NULL OR NEW.CHEQORD = 0) THEN
    BEGIN
        NEW.CHEQORD = NEXT VALUE FOR GEN_CHEQORD;
        WHILE (EXISTS (SELECT 1 FROM CHEQORD X WHERE X.CHEQORD = NEW.CHEQORD)) DO
            NEW.CHEQORD = NEXT VALUE FOR GEN_CHEQORD;
    END
END^

CREATE TRIGGER ORDCRE_BI FOR ORDCRE
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.ORDCRE IS NULL OR NEW.ORDCRE = 0) THEN
    BEGIN
        NEW.ORDCRE = NEXT VALUE FOR GEN_ORDCRE;
        WHILE (EXISTS (SELECT 1 FROM ORDCRE X WHERE X.ORDCRE = NEW.ORDCRE)) DO
            NEW.ORDCRE = NEXT VALUE FOR GEN_ORDCRE;
    END
END^

CREATE TRIGGER ORDCAI_BI FOR ORDCAI
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.REG IS NULL OR NEW.REG = 0) THEN
    BEGIN
        NEW.REG = NEXT VALUE FOR GEN_ORDCAI;
        WHILE (EXISTS (SELECT 1 FROM ORDCAI X WHERE X.REG = NEW.REG)) DO
            NEW.REG = NEXT VALUE FOR GEN_ORDCAI;
    END
END^

CREATE TRIGGER RECEIT_BI FOR RECEIT
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.PKREC IS NULL OR NEW.PKREC = 0) THEN
    BEGIN
        NEW.PKREC = NEXT VALUE FOR GEN_RECEIT;
        WHILE (EXISTS (SELECT 1 FROM RECEIT X WHERE X.PKREC = NEW.PKREC)) DO
            NEW.PKREC = NEXT VALUE FOR GEN_RECEIT;
    END
END^

CREATE TRIGGER CONCILIA_PENDENCIA_BI FOR CONCILIA_PENDENCIA
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.REG IS NULL OR NEW.REG = 0) THEN
    BEGIN
        NEW.REG = NEXT VALUE FOR GEN_CONCILIA_PENDENCIA;
        WHILE (EXISTS (SELECT 1 FROM CONCILIA_PENDENCIA X WHERE X.REG = NEW.REG)) DO
            NEW.REG = NEXT VALUE FOR GEN_CONCILIA_PENDENCIA;
    END
END^

SET TERM ; ^

/* ---------------------------------------------------------------- views */

/*
  Liquidations and their annulments. A commitment liquidated as a whole (DTLIQ set) gives one
  row, NUMSUB 0, for its net amount at that date; any other commitment is liquidated by its
  parcels.
*/
CREATE VIEW VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, PRODU) AS
SELECT S.PKEMP, S.NUMSUB, S.NUMSUBA, S.DATAE, S.VADEM, COALESCE(S.PRODU, D.PRODU)
  FROM DESSUB S
 INNER JOIN DESPES D ON D.PKEMP = S.PKEMP
 WHERE D.DTLIQ IS NULL
   AND S.DATAE IS NOT NULL
   AND COALESCE(S.VADEM, 0) <> 0
UNION ALL
SELECT D.PKEMP, 0, CAST(NULL AS INTEGER), D.DTLIQ,
       COALESCE(D.VADEM, 0) + COALESCE((SELECT SUM(M.VADEM) FROM DESPES M
                                         WHERE M.PKEMPA = D.PKEMP AND M.DATAE <= D.DTLIQ), 0),
       D.PRODU
  FROM DESPES D
 WHERE D.PKEMPA IS NULL
   AND D.DTLIQ IS NOT NULL;

/*
  Payments per commitment and parcel (helper of VIEWVAPAG and of the procedures): the
  commitment's own payment when it has no parcels, plus every parcel payment. Negative
  amounts are payment annulments.
*/
CREATE VIEW VIEWPAG_EMP (PKEMP, NUMSUB, FICHA, DTPAG, VAPAG) AS
SELECT COALESCE(D.PKEMPA, D.PKEMP), 0, D.FICHA, D.DTPAG, D.VAPAG
  FROM DESPES D
 WHERE COALESCE(D.SUBEM, 0) = 0
   AND D.DTPAG IS NOT NULL
   AND COALESCE(D.VAPAG, 0) <> 0
UNION ALL
SELECT S.PKEMP, S.NUMSUB, D.FICHA, S.DTPAG, S.VAPAG
  FROM DESSUB S
 INNER JOIN DESPES D ON D.PKEMP = S.PKEMP
 WHERE S.DTPAG IS NOT NULL
   AND COALESCE(S.VAPAG, 0) <> 0;

-- Payments per appropriation item.
CREATE VIEW VIEWVAPAG (FICHA, DTPAG, VAPAG) AS
SELECT P.FICHA, P.DTPAG, P.VAPAG
  FROM VIEWPAG_EMP P;

/* ---------------------------------------------------------------- selectable procedures */

SET TERM ^ ;

/*
  Amount still payable per commitment at DATA (inclusive): committed net of annulments minus
  paid. PROCESSADO is the liquidated part not yet paid, NPROCESSADO the part not yet
  liquidated; VADEM = PROCESSADO + NPROCESSADO. Rows with nothing payable are left out.
*/
CREATE PROCEDURE CALCULA_APAGAR (DATA DATE)
RETURNS (
    PKEMP        INTEGER,
    FICHA        INTEGER,
    CODIF        INTEGER,
    VADEM        NUMERIC(15,2),
    PROCESSADO   NUMERIC(15,2),
    NPROCESSADO  NUMERIC(15,2))
AS
DECLARE VARIABLE EMPENHADO NUMERIC(15,2);
DECLARE VARIABLE LIQUIDADO NUMERIC(15,2);
DECLARE VARIABLE PAGO NUMERIC(15,2);
BEGIN
    /* VIEWLIQ and VIEWPAG_EMP of one commitment, read by its keys: through the views the
       engine would scan every commitment once per commitment. */
    FOR SELECT E.PKEMP, E.FICHA, E.CODIF,
               COALESCE(E.VADEM, 0)
                 + COALESCE((SELECT SUM(M.VADEM) FROM DESPES M
                              WHERE M.PKEMPA = E.PKEMP AND M.DATAE <= :DATA), 0),
               CASE
                 WHEN E.DTLIQ IS NULL THEN
                   COALESCE((SELECT SUM(S.VADEM) FROM DESSUB S
                              WHERE S.PKEMP = E.PKEMP AND S.DATAE <= :DATA), 0)
                 WHEN E.DTLIQ <= :DATA THEN
                   COALESCE(E.VADEM, 0)
                     + COALESCE((SELECT SUM(M.VADEM) FROM DESPES M
                                  WHERE M.PKEMPA = E.PKEMP AND M.DATAE <= E.DTLIQ), 0)
                 ELSE 0
               END,
               CASE WHEN COALESCE(E.SUBEM, 0) = 0 AND E.DTPAG <= :DATA THEN COALESCE(E.VAPAG, 0) ELSE 0 END
                 + COALESCE((SELECT SUM(M.VAPAG) FROM DESPES M
                              WHERE M.PKEMPA = E.PKEMP AND COALESCE(M.SUBEM, 0) = 0
                                AND M.DTPAG <= :DATA), 0)
                 + COALESCE((SELECT SUM(S.VAPAG) FROM DESSUB S
                              WHERE S.PKEMP = E.PKEMP AND S.DTPAG <= :DATA), 0)
          FROM DESPES E
         WHERE E.PKEMPA IS NULL
           AND E.DATAE <= :DATA
         ORDER BY E.PKEMP
          INTO :PKEMP, :FICHA, :CODIF, :EMPENHADO, :LIQUIDADO, :PAGO
    DO
    BEGIN
        VADEM = EMPENHADO - PAGO;
        PROCESSADO = LIQUIDADO - PAGO;
        NPROCESSADO = EMPENHADO - LIQUIDADO;
        IF (VADEM <> 0) THEN
            SUSPEND;
    END
END^

/*
  One row per event of each commitment up to DATA: the commitment and its reinforcements
  ('EMPENHO', NUMSUB 0), its annulments (the annulment kind, negative VADEM), its liquidations
  ('LIQUIDACAO', VALIQ) and its payments ('PAGAMENTO', VAPAG). ELEMENTO is the full dotted
  nature, so callers can test its category with LIKE '3%'.
*/
CREATE PROCEDURE CALCULA_SITUACAO (DATA DATE)
RETURNS (
    PKEMP     INTEGER,
    NUMSUB    INTEGER,
    FICHA     INTEGER,
    NEMPG     INTEGER,
    CODIF     INTEGER,
    ELEMENTO  VARCHAR(20),
    TPEM      VARCHAR(2),
    LANC      VARCHAR(20),
    DATAE     DATE,
    VADEM     NUMERIC(15,2),
    VALIQ     NUMERIC(15,2),
    VAPAG     NUMERIC(15,2))
AS
DECLARE VARIABLE VALOR NUMERIC(15,2);
BEGIN
    FOR SELECT E.PKEMP, E.FICHA, E.NEMPG, E.CODIF,
               COALESCE(E.CATEC, E.CATEC_ANT, I.CATEC), E.TPEM, E.DATAE, COALESCE(E.VADEM, 0)
          FROM DESPES E
          LEFT JOIN DESDIS I ON I.FICHA = E.FICHA
         WHERE E.PKEMPA IS NULL
           AND E.DATAE <= :DATA
         ORDER BY E.PKEMP
          INTO :PKEMP, :FICHA, :NEMPG, :CODIF, :ELEMENTO, :TPEM, :DATAE, :VALOR
    DO
    BEGIN
        NUMSUB = 0;
        LANC = 'EMPENHO';
        VADEM = VALOR;
        VALIQ = 0;
        VAPAG = 0;
        SUSPEND;

        FOR SELECT M.DATAE, COALESCE(M.VADEM, 0)
              FROM DESPES M
             WHERE M.PKEMPA = :PKEMP
               AND M.DATAE <= :DATA
             ORDER BY M.DATAE, M.PKEMP
              INTO :DATAE, :VALOR
        DO
        BEGIN
            NUMSUB = 0;
            IF (VALOR < 0) THEN
                LANC = 'ANULAÇÃO';
            ELSE
                LANC = 'EMPENHO';
            VADEM = VALOR;
            VALIQ = 0;
            VAPAG = 0;
            SUSPEND;
        END

        FOR SELECT L.NUMSUB, L.DATAE, L.VADEM
              FROM VIEWLIQ L
             WHERE L.PKEMP = :PKEMP
               AND L.DATAE <= :DATA
             ORDER BY L.DATAE, L.NUMSUB
              INTO :NUMSUB, :DATAE, :VALOR
        DO
        BEGIN
            LANC = 'LIQUIDACAO';
            VADEM = 0;
            VALIQ = VALOR;
            VAPAG = 0;
            SUSPEND;
        END

        -- The rows of VIEWPAG_EMP for this commitment, read by keys an index serves (the
        -- view's COALESCE(PKEMPA, PKEMP) would scan DESPES once per commitment).
        FOR SELECT P.NUMSUB, P.DTPAG, P.VAPAG
              FROM (SELECT 0 AS NUMSUB, D.DTPAG, D.VAPAG
                      FROM DESPES D
                     WHERE D.PKEMP = :PKEMP AND D.PKEMPA IS NULL
                       AND COALESCE(D.SUBEM, 0) = 0 AND D.DTPAG IS NOT NULL AND COALESCE(D.VAPAG, 0) <> 0
                    UNION ALL
                    SELECT 0, D.DTPAG, D.VAPAG
                      FROM DESPES D
                     WHERE D.PKEMPA = :PKEMP
                       AND COALESCE(D.SUBEM, 0) = 0 AND D.DTPAG IS NOT NULL AND COALESCE(D.VAPAG, 0) <> 0
                    UNION ALL
                    SELECT S.NUMSUB, S.DTPAG, S.VAPAG
                      FROM DESSUB S
                     WHERE S.PKEMP = :PKEMP
                       AND S.DTPAG IS NOT NULL AND COALESCE(S.VAPAG, 0) <> 0) P
             WHERE P.DTPAG <= :DATA
             ORDER BY P.DTPAG, P.NUMSUB
              INTO :NUMSUB, :DATAE, :VALOR
        DO
        BEGIN
            LANC = 'PAGAMENTO';
            VADEM = 0;
            VALIQ = 0;
            VAPAG = VALOR;
            SUSPEND;
        END
    END
END^

/*
  Per commitment, within the exercise of DATA (1 January to DATA): payments (VAPAG),
  payment annulments (VAPAGANULA, negative) and commitment annulments as a positive amount
  (VADEMANULA). Commitments with none of the three are left out.
*/
CREATE PROCEDURE CALCULA_SITUACAO_COM_ANULACAO (DATA DATE)
RETURNS (
    PKEMP       INTEGER,
    FICHA       INTEGER,
    CODIF       INTEGER,
    VAPAG       NUMERIC(15,2),
    VAPAGANULA  NUMERIC(15,2),
    VADEMANULA  NUMERIC(15,2))
AS
DECLARE VARIABLE INICIO DATE;
BEGIN
    INICIO = DATEADD(-EXTRACT(YEARDAY FROM DATA) DAY TO DATA);
    /* The payments of VIEWPAG_EMP for one commitment, read by keys an index serves (the
       view's COALESCE(PKEMPA, PKEMP) would scan DESPES once per commitment): its own payment
       when it has no parcels, its reinforcements' and its parcels'. */
    FOR SELECT E.PKEMP, E.FICHA, E.CODIF,
               CASE WHEN COALESCE(E.SUBEM, 0) = 0 AND E.VAPAG > 0
                         AND E.DTPAG >= :INICIO AND E.DTPAG <= :DATA THEN E.VAPAG ELSE 0 END
                 + COALESCE((SELECT SUM(M.VAPAG) FROM DESPES M
                              WHERE M.PKEMPA = E.PKEMP AND COALESCE(M.SUBEM, 0) = 0 AND M.VAPAG > 0
                                AND M.DTPAG >= :INICIO AND M.DTPAG <= :DATA), 0)
                 + COALESCE((SELECT SUM(S.VAPAG) FROM DESSUB S
                              WHERE S.PKEMP = E.PKEMP AND S.VAPAG > 0
                                AND S.DTPAG >= :INICIO AND S.DTPAG <= :DATA), 0),
               CASE WHEN COALESCE(E.SUBEM, 0) = 0 AND E.VAPAG < 0
                         AND E.DTPAG >= :INICIO AND E.DTPAG <= :DATA THEN E.VAPAG ELSE 0 END
                 + COALESCE((SELECT SUM(M.VAPAG) FROM DESPES M
                              WHERE M.PKEMPA = E.PKEMP AND COALESCE(M.SUBEM, 0) = 0 AND M.VAPAG < 0
                                AND M.DTPAG >= :INICIO AND M.DTPAG <= :DATA), 0)
                 + COALESCE((SELECT SUM(S.VAPAG) FROM DESSUB S
                              WHERE S.PKEMP = E.PKEMP AND S.VAPAG < 0
                                AND S.DTPAG >= :INICIO AND S.DTPAG <= :DATA), 0),
               -COALESCE((SELECT SUM(M.VADEM) FROM DESPES M
                           WHERE M.PKEMPA = E.PKEMP AND M.VADEM < 0
                             AND M.DATAE >= :INICIO AND M.DATAE <= :DATA), 0)
          FROM DESPES E
         WHERE E.PKEMPA IS NULL
           AND E.DATAE <= :DATA
         ORDER BY E.PKEMP
          INTO :PKEMP, :FICHA, :CODIF, :VAPAG, :VAPAGANULA, :VADEMANULA
    DO
    BEGIN
        IF (VAPAG <> 0 OR VAPAGANULA <> 0 OR VADEMANULA <> 0) THEN
            SUSPEND;
    END
END^

/*
  Bank reconciliation at DATA, per account:
    GRUPO 0  the book balance at DATA (SALDO), one line per account;
    GRUPO 1  book outflows (DEBIT, e.g. cheques issued) not yet on the bank statement;
    GRUPO 2  book inflows (CREDI, deposits) not yet on the bank statement;
    GRUPO 3  bank debits not yet booked (CONCILIA_PENDENCIA.DEBIT);
    GRUPO 4  bank credits not yet booked (CONCILIA_PENDENCIA.CREDI).
  An item is pending at DATA when it is dated up to DATA and was not settled by then.
  SALDO carries the account's book balance on every line.
*/
CREATE PROCEDURE CONCILIA (DATA DATE)
RETURNS (
    CONTA  VARCHAR(20),
    GRUPO  SMALLINT,
    NOME   VARCHAR(150),
    DTLAN  DATE,
    CHEQN  VARCHAR(10),
    CREDI  NUMERIC(15,2),
    DEBIT  NUMERIC(15,2),
    SALDO  NUMERIC(15,2))
AS
DECLARE VARIABLE V_DEBIT NUMERIC(15,2);
DECLARE VARIABLE V_CREDI NUMERIC(15,2);
BEGIN
    FOR SELECT C.CONTA
          FROM DESCON C
         WHERE C.DTLAN IS NULL OR C.DTLAN <= :DATA
         ORDER BY C.CONTA
          INTO :CONTA
    DO
    BEGIN
        SELECT COALESCE(SUM(COALESCE(O.CREDI, 0) - COALESCE(O.DEBIT, 0)), 0)
          FROM ORDCAI O
         WHERE O.CONTA = :CONTA AND O.DTLAN <= :DATA
          INTO :SALDO;

        GRUPO = 0;
        NOME = 'SALDO CONTABIL';
        DTLAN = DATA;
        CHEQN = NULL;
        CREDI = 0;
        DEBIT = 0;
        SUSPEND;

        FOR SELECT O.NOME, O.DTLAN, Q.CHEQN, COALESCE(O.DEBIT, 0), COALESCE(O.CREDI, 0)
              FROM ORDCAI O
              LEFT JOIN CHEQORD Q ON Q.CHEQORD = O.CHEQORD
             WHERE O.CONTA = :CONTA
               AND O.DTLAN <= :DATA
               AND (O.DTCONC IS NULL OR O.DTCONC > :DATA)
             ORDER BY O.DTLAN, O.REG
              INTO :NOME, :DTLAN, :CHEQN, :V_DEBIT, :V_CREDI
        DO
        BEGIN
            IF (V_DEBIT <> 0) THEN
            BEGIN
                GRUPO = 1;
                DEBIT = V_DEBIT;
                CREDI = 0;
                SUSPEND;
            END
            IF (V_CREDI <> 0) THEN
            BEGIN
                GRUPO = 2;
                DEBIT = 0;
                CREDI = V_CREDI;
                SUSPEND;
            END
        END

        FOR SELECT P.NOME, P.DTLAN, P.CHEQN, COALESCE(P.DEBIT, 0), COALESCE(P.CREDI, 0)
              FROM CONCILIA_PENDENCIA P
             WHERE P.CONTA = :CONTA
               AND P.DTLAN <= :DATA
               AND (P.DTBAIXA IS NULL OR P.DTBAIXA > :DATA)
             ORDER BY P.DTLAN, P.REG
              INTO :NOME, :DTLAN, :CHEQN, :V_DEBIT, :V_CREDI
        DO
        BEGIN
            IF (V_DEBIT <> 0) THEN
            BEGIN
                GRUPO = 3;
                DEBIT = V_DEBIT;
                CREDI = 0;
                SUSPEND;
            END
            IF (V_CREDI <> 0) THEN
            BEGIN
                GRUPO = 4;
                DEBIT = 0;
                CREDI = V_CREDI;
                SUSPEND;
            END
        END
    END
END^

/*
  One row per budget revenue item (RECDIS.EXTRA other than 'S'). Codes are dotted
  'dddd.dd.dd.dd'; level k keeps the code up to its k-th part and zeroes the rest:
  N1 '1000.00.00.00', N2 '1100.00.00.00', N3 '1110.00.00.00', N4 '1113.00.00.00',
  N5 '1113.05.00.00', N6 '1113.05.01.00', N7 the whole code. NOMEk is the RECTAB name of Nk.
  ORCADA_INICIAL is the item's TOTOR, ORCADA_ATUAL its TOTAT (TOTOR without a re-estimate);
  MES is collected from DTINI to DTFIM, ATUAL from 1 January of DTFIM's year to DTFIM.
*/
CREATE PROCEDURE RECEITA_NIVEL (DTINI DATE, DTFIM DATE)
RETURNS (
    FICHA           INTEGER,
    N1              VARCHAR(20),
    N2              VARCHAR(20),
    N3              VARCHAR(20),
    N4              VARCHAR(20),
    N5              VARCHAR(20),
    N6              VARCHAR(20),
    N7              VARCHAR(20),
    NOME1           VARCHAR(100),
    NOME2           VARCHAR(100),
    NOME3           VARCHAR(100),
    NOME4           VARCHAR(100),
    NOME5           VARCHAR(100),
    NOME6           VARCHAR(100),
    NOME7           VARCHAR(100),
    ORCADA_INICIAL  NUMERIC(15,2),
    ORCADA_ATUAL    NUMERIC(15,2),
    MES             NUMERIC(15,2),
    ATUAL           NUMERIC(15,2))
AS
DECLARE VARIABLE CODRE VARCHAR(20);
DECLARE VARIABLE MASCARA VARCHAR(13) = '0000.00.00.00';
DECLARE VARIABLE INICIO_ANO DATE;
BEGIN
    INICIO_ANO = DATEADD(-EXTRACT(YEARDAY FROM DTFIM) DAY TO DTFIM);
    FOR SELECT R.FICHA, TRIM(R.CODRE), COALESCE(R.TOTOR, 0), COALESCE(R.TOTAT, R.TOTOR, 0),
               COALESCE((SELECT SUM(A.VAREC) FROM RECEIT A
                          WHERE A.FICHA = R.FICHA AND A.DTLAN >= :DTINI AND A.DTLAN <= :DTFIM), 0),
               COALESCE((SELECT SUM(A.VAREC) FROM RECEIT A
                          WHERE A.FICHA = R.FICHA AND A.DTLAN >= :INICIO_ANO AND A.DTLAN <= :DTFIM), 0)
          FROM RECDIS R
         WHERE COALESCE(R.EXTRA, 'N') <> 'S'
         ORDER BY R.FICHA
          INTO :FICHA, :CODRE, :ORCADA_INICIAL, :ORCADA_ATUAL, :MES, :ATUAL
    DO
    BEGIN
        IF (CODRE IS NULL OR CODRE = '') THEN
        BEGIN
            N1 = NULL; N2 = NULL; N3 = NULL; N4 = NULL; N5 = NULL; N6 = NULL; N7 = NULL;
        END
        ELSE
        BEGIN
            N1 = SUBSTRING(CODRE FROM 1 FOR 1) || SUBSTRING(MASCARA FROM 2);
            N2 = SUBSTRING(CODRE FROM 1 FOR 2) || SUBSTRING(MASCARA FROM 3);
            N3 = SUBSTRING(CODRE FROM 1 FOR 3) || SUBSTRING(MASCARA FROM 4);
            N4 = SUBSTRING(CODRE FROM 1 FOR 4) || SUBSTRING(MASCARA FROM 5);
            N5 = SUBSTRING(CODRE FROM 1 FOR 7) || SUBSTRING(MASCARA FROM 8);
            N6 = SUBSTRING(CODRE FROM 1 FOR 10) || SUBSTRING(MASCARA FROM 11);
            N7 = CODRE;
        END
        NOME1 = (SELECT T.NOMRE FROM RECTAB T WHERE T.CODRE = :N1);
        NOME2 = (SELECT T.NOMRE FROM RECTAB T WHERE T.CODRE = :N2);
        NOME3 = (SELECT T.NOMRE FROM RECTAB T WHERE T.CODRE = :N3);
        NOME4 = (SELECT T.NOMRE FROM RECTAB T WHERE T.CODRE = :N4);
        NOME5 = (SELECT T.NOMRE FROM RECTAB T WHERE T.CODRE = :N5);
        NOME6 = (SELECT T.NOMRE FROM RECTAB T WHERE T.CODRE = :N6);
        NOME7 = (SELECT T.NOMRE FROM RECTAB T WHERE T.CODRE = :N7);
        SUSPEND;
    END
END^

/*
  Statement of bank and cash accounts. CONTA_SEL and BANCO_SEL are LIKE patterns ('%' = all);
  TIPO_SEL is always 'A' (analytic statement) and is not otherwise used. Within an account the
  entries of the period run by date, then by cheque number (ORDEM 'C') or by amount
  (ORDEM 'V'). DESCONTO 'D' leaves out deduction entries (cheque 'DESCONTO'); they still
  count in the balances. SALDOA is the balance before DTINI; SALDO the running balance after
  each entry. The account's agency is not returned: the caller joins DESCON for it.
*/
CREATE PROCEDURE EXTRATO (
    CONTA_SEL  VARCHAR(20),
    BANCO_SEL  VARCHAR(3),
    DTINI      DATE,
    DTFIM      DATE,
    TIPO_SEL   CHAR(1),
    ORDEM      CHAR(1),
    DESCONTO   CHAR(1))
RETURNS (
    NLANC      INTEGER,
    CONTA      VARCHAR(20),
    CHEQN      VARCHAR(10),
    DATA       DATE,
    HISTO      VARCHAR(50),
    DEBIT      NUMERIC(15,2),
    CREDIT     NUMERIC(15,2),
    SALDO      NUMERIC(15,2),
    ORDPG      INTEGER,
    ORDCRE     INTEGER,
    NTRANSF    INTEGER,
    BANCO      VARCHAR(3),
    BANCONOME  VARCHAR(50),
    BALCO      VARCHAR(10),
    RECUR      VARCHAR(60),
    TIPO       VARCHAR(2),
    TITCO      VARCHAR(50),
    SALDOA     NUMERIC(15,2))
AS
BEGIN
    FOR SELECT C.CONTA, C.BANCO, B.NOME, C.BALCO, C.RECUR, C.TIPO,
               (SELECT FIRST 1 SUBSTRING(P.TITCO FROM 1 FOR 50) FROM CONPLA P WHERE P.BALCO = C.BALCO)
          FROM DESCON C
          LEFT JOIN BANCOS B ON B.BANCO = C.BANCO
         WHERE C.CONTA LIKE COALESCE(:CONTA_SEL, '%')
           AND COALESCE(C.BANCO, '') LIKE COALESCE(:BANCO_SEL, '%')
         ORDER BY C.CONTA
          INTO :CONTA, :BANCO, :BANCONOME, :BALCO, :RECUR, :TIPO, :TITCO
    DO
    BEGIN
        SELECT COALESCE(SUM(COALESCE(O.CREDI, 0) - COALESCE(O.DEBIT, 0)), 0)
          FROM ORDCAI O
         WHERE O.CONTA = :CONTA AND O.DTLAN < :DTINI
          INTO :SALDOA;
        SALDO = SALDOA;

        FOR SELECT O.REG, Q.CHEQN, O.DTLAN, SUBSTRING(O.NOME FROM 1 FOR 50),
                   COALESCE(O.DEBIT, 0), COALESCE(O.CREDI, 0), Q.ORDPG, O.ORDCRE, O.NTRANSF
              FROM ORDCAI O
              LEFT JOIN CHEQORD Q ON Q.CHEQORD = O.CHEQORD
             WHERE O.CONTA = :CONTA
               AND O.DTLAN >= :DTINI
               AND O.DTLAN <= :DTFIM
             ORDER BY O.DTLAN,
                      CASE WHEN :ORDEM = 'V' THEN COALESCE(O.DEBIT, 0) + COALESCE(O.CREDI, 0) ELSE 0 END,
                      CASE WHEN :ORDEM = 'V' THEN '' ELSE COALESCE(Q.CHEQN, '') END,
                      O.REG
              INTO :NLANC, :CHEQN, :DATA, :HISTO, :DEBIT, :CREDIT, :ORDPG, :ORDCRE, :NTRANSF
        DO
        BEGIN
            SALDO = SALDO + CREDIT - DEBIT;
            IF (COALESCE(DESCONTO, '') <> 'D' OR UPPER(COALESCE(CHEQN, '')) <> 'DESCONTO') THEN
                SUSPEND;
        END
    END
END^

/*
  Payments of the period per payment order, commitment and parcel, from the payment
  allocations (RATEIO_PAGAMENTO); the allocations of one parcel on one day are summed.
*/
CREATE PROCEDURE VIEWVAPAG_ORDPG (DTINI DATE, DTFIM DATE)
RETURNS (
    ORDPG   INTEGER,
    PKEMP   INTEGER,
    NUMSUB  INTEGER,
    NEMPG   INTEGER,
    FICHA   INTEGER,
    CODIF   INTEGER,
    DTPAG   DATE,
    VAPAG   NUMERIC(15,2))
AS
BEGIN
    FOR SELECT R.ORDPG, R.PKEMP, R.NUMSUB, D.NEMPG, D.FICHA, D.CODIF, R.DTLAN, SUM(R.VALOR)
          FROM RATEIO_PAGAMENTO R
         INNER JOIN DESPES D ON D.PKEMP = R.PKEMP
         WHERE R.DTLAN >= :DTINI
           AND R.DTLAN <= :DTFIM
         GROUP BY R.ORDPG, R.PKEMP, R.NUMSUB, D.NEMPG, D.FICHA, D.CODIF, R.DTLAN
        HAVING SUM(R.VALOR) <> 0
         ORDER BY R.DTLAN, R.ORDPG, R.PKEMP, R.NUMSUB
          INTO :ORDPG, :PKEMP, :NUMSUB, :NEMPG, :FICHA, :CODIF, :DTPAG, :VAPAG
    DO
        SUSPEND;
END^

SET TERM ; ^

/* ---------------------------------------------------------------- foreign keys */

-- Only the parent-child links every host row satisfies; look-up codes (units, suppliers,
-- links, agents) stay free because the module reports rows whose codes do not match.
ALTER TABLE DESPES ADD CONSTRAINT FK_DESPES_DESDIS FOREIGN KEY (FICHA) REFERENCES DESDIS (FICHA);
ALTER TABLE DESPES ADD CONSTRAINT FK_DESPES_PKEMPA FOREIGN KEY (PKEMPA) REFERENCES DESPES (PKEMP);
ALTER TABLE DESSUB ADD CONSTRAINT FK_DESSUB_DESPES FOREIGN KEY (PKEMP) REFERENCES DESPES (PKEMP);
ALTER TABLE DESALD ADD CONSTRAINT FK_DESALD_DESDIS FOREIGN KEY (FICHA) REFERENCES DESDIS (FICHA);
ALTER TABLE RATEIO_PAGAMENTO ADD CONSTRAINT FK_RATEIO_PAGAMENTO_DESPES FOREIGN KEY (PKEMP) REFERENCES DESPES (PKEMP);
ALTER TABLE RECEIT ADD CONSTRAINT FK_RECEIT_RECDIS FOREIGN KEY (FICHA) REFERENCES RECDIS (FICHA);
ALTER TABLE RECORC_DEDUCOES ADD CONSTRAINT FK_RECORC_DEDUCOES_RECDIS FOREIGN KEY (FICHA) REFERENCES RECDIS (FICHA);
