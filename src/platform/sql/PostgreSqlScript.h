// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

// The stand-in's schema and demo scripts, written once for SQLite in Oracle's types, as
// PostgreSQL text: "SCHEMA.TABLE" names become tables of real schemas, Oracle's types their
// PostgreSQL kin (NUMBER numeric, VARCHAR2 varchar, DATE timestamp(0), CLOB text, BLOB bytea),
// X'..' literals bytea, and the BRAZILIAN order the database's own (every database of the module
// is made with the ICU pt-BR collation), so that an index in that order serves the queries'
// ORDER BY, which name no collation. Rewritten from tokens, so strings and comments stay as written.
class PostgreSqlScript
{
public:
    PostgreSqlScript() = delete;
    static QString fromSqlite(const QString &script);
    // The comment that marks a column declared VARCHAR2(n CHAR) or NVARCHAR2(n): its length counts
    // characters, not the bytes of its UTF-8.
    static QString characterSemantics();
    // The statements of a script, split at the semicolons outside strings and comments.
    static QStringList statements(const QString &script);
};
