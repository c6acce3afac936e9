-- SPDX-License-Identifier: MIT
-- Tables of the server routines themselves.

-- Passwords of the database roles a session may enable with DBMS_SESSION.SET_ROLE, kept as
-- SHA-256 of the salt followed by the password (both hexadecimal); never the password itself.
CREATE TABLE "KORVA.PAPEL" (
    PAPEL         VARCHAR2(30) NOT NULL,
    SALT          VARCHAR2(32) NOT NULL,
    SENHA_SHA256  VARCHAR2(64) NOT NULL,
    CONSTRAINT PK_PAPEL PRIMARY KEY (PAPEL),
    CONSTRAINT CK_PAPEL_MAIUSCULO CHECK (PAPEL = UPPER(PAPEL))
);
