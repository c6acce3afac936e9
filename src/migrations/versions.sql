-- SPDX-License-Identifier: MIT
-- Tabela de versões do módulo
-- The steps of steps/ a database has had, one row per step: its number, what it adds and when.
CREATE TABLE KORVA_VEN.VERSAO_MODULO_TRANSPORTES (
    VERSAO     NUMBER(6)      NOT NULL,
    DESCRICAO  VARCHAR2(200)  NOT NULL,
    DATA_HORA  DATE           NOT NULL,
    CONSTRAINT PK_VERSAO_MODULO_TRANSPORTES PRIMARY KEY (VERSAO)
);
GRANT SELECT ON KORVA_VEN.VERSAO_MODULO_TRANSPORTES TO KORVA_USER;
