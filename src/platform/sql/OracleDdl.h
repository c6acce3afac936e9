// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

// A statement that adds one object of the module's own to an ERP database, written in Oracle's
// dialect: CREATE TABLE, CREATE [UNIQUE] INDEX, CREATE SEQUENCE or GRANT privileges ON object TO
// role, each naming its objects as SCHEMA.NAME. Tells what the statement adds, so that a step
// that runs it can first ask whether it is there, and gives its text for each engine. Rewritten
// from tokens, so strings, comments and quoted names stay as written.
class OracleDdl
{
public:
    enum class Kind { Table, Index, Sequence, Grant };

    // Throws SqlTranslationError for any other statement.
    explicit OracleDdl(const QString &statement);

    Kind kind() const { return m_kind; }
    // What the statement creates or grants on, upper case: "KORVA_VEN.HISTORICO_PARAMETROS".
    QString object() const { return m_object; }
    // A grant's privileges, upper case, and the role they go to.
    QStringList privileges() const { return m_privileges; }
    QString grantee() const { return m_grantee; }
    // The object as a person reads it: "tabela KORVA_VEN.HISTORICO_PARAMETROS".
    QString description() const;

    // The statements for SQLite, whose tables are named "SCHEMA.NAME" and whose sequences are
    // rows of ORA_SEQUENCE; a grant is nothing there (the file's permissions are the boundary).
    QStringList sqlite() const;
    // The statements for PostgreSQL; `onSequence`: a grant's object is a sequence.
    QStringList postgreSql(bool onSequence) const;

private:
    QString m_statement;
    Kind m_kind = Kind::Table;
    QString m_object;
    QStringList m_privileges;
    QString m_grantee;
};
