-- SPDX-License-Identifier: MIT
-- Histórico de alterações dos parâmetros de transportes
-- Change history of the transport parameters: one row per column a save changed, written in the
-- save's transaction. Rows are only ever added; the parameters row they describe may be gone,
-- so there is no foreign key. CODIGO_EMPRESA is the company whose settings changed (for shared
-- rows such as tax table bands, the company whose screen changed them); CHAVE is the key of the
-- row in TABELA. The values are kept as stored (VALOR_*) and as the screen showed them (TEXTO_*).
-- One write of one row takes one key from the sequence; ORDEM numbers its columns.
CREATE TABLE KORVA_VEN.HISTORICO_PARAMETROS (
    ID_HISTORICO_PARAMETROS  NUMBER          NOT NULL,
    ORDEM                    NUMBER(4)       NOT NULL,
    CODIGO_EMPRESA           NUMBER,
    TABELA                   VARCHAR2(61)    NOT NULL,
    CHAVE                    VARCHAR2(100),
    CAMPO                    VARCHAR2(30)    NOT NULL,
    DESCRICAO_CAMPO          VARCHAR2(200)   NOT NULL,
    VALOR_ANTERIOR           VARCHAR2(4000),
    VALOR_NOVO               VARCHAR2(4000),
    TEXTO_ANTERIOR           VARCHAR2(4000),
    TEXTO_NOVO               VARCHAR2(4000),
    USUARIO                  VARCHAR2(30)    NOT NULL,
    DATA_HORA                DATE            NOT NULL,
    ACAO                     VARCHAR2(100)   NOT NULL,
    CONSTRAINT PK_HISTORICO_PARAMETROS PRIMARY KEY (ID_HISTORICO_PARAMETROS, ORDEM)
);
-- A company's entries newest first, read a page at a time.
CREATE INDEX KORVA_VEN.IX_HISTORICO_PARAMETROS_EMP
    ON KORVA_VEN.HISTORICO_PARAMETROS (CODIGO_EMPRESA, ID_HISTORICO_PARAMETROS, ORDEM);
CREATE SEQUENCE KORVA_VEN.SQ_HISTORICO_PARAMETROS;
-- The module's role reads the history and adds to it; nothing changes or removes an entry.
GRANT SELECT, INSERT ON KORVA_VEN.HISTORICO_PARAMETROS TO KORVA_USER;
GRANT SELECT ON KORVA_VEN.SQ_HISTORICO_PARAMETROS TO KORVA_USER;
