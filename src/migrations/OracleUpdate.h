// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// A statement of a step that changes rows the module keeps rather than adding an object:
// UPDATE SCHEMA.TABLE SET ... WHERE condition, in Oracle's dialect, run through the session's
// translator. The condition picks exactly the rows still to change, so a step may ask whether
// any is left before running it, and running it again changes nothing.
class OracleUpdate
{
public:
    // Throws SqlTranslationError for any other statement, one without a WHERE or one whose SET
    // reads a subquery (its WHERE would not be told apart from the statement's).
    explicit OracleUpdate(const QString &statement);

    // Whether a statement is an update, to be read by this class rather than as a definition.
    static bool isUpdate(const QString &statement);

    const QString &statement() const { return m_statement; }
    // The table, upper case: "KORVA_VEN.HISTORICO_PARAMETROS".
    const QString &table() const { return m_table; }
    // The rows still to change, as a query that returns one row when there is any.
    QString pendingQuery() const;
    // What is still to do, as a person reads it.
    QString description() const;

private:
    QString m_statement;
    QString m_table;
    QString m_condition;
};
