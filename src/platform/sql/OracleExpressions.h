// SPDX-License-Identifier: MIT
#pragma once

#include "SqlCatalog.h"
#include "SqlNode.h"

#include <QHash>
#include <QSet>
#include <functional>

// Oracle's operators on values whose meaning the engine does not share. Arithmetic (+ - * /)
// and || become calls of application functions that apply Oracle's rules at run time
// (ORA_ADD, ORA_SUB, ORA_MUL, ORA_DIV: NUMBER division, date ± days, date − date, text that is
// not a number raising ORA-01722; ORA_CONCAT); comparisons convert their operands as Oracle does
// by type: text against a NUMBER becomes a number, text against a DATE a date read with the
// session's date format, two text literals compare blank-padded, and where a column's type is
// not known the comparison runs through ORA_CMP, which converts by the values themselves.
// The engine only needs these functions under the same names.
// An engine whose own operators already keep Oracle's meaning (through overloads of its own)
// takes only the conversions by column type: arithmetic stays as written, and a bind or a value
// of unknown type is left to the engine, which types it by what it is compared with.
class OracleExpressions
{
public:
    // Where the tables of the statement come from: alias (or table name) → table.
    using Tables = QMultiHash<QString, QString>;
    using Refuse = std::function<void(const QString &)>;

    OracleExpressions(const SqlCatalog *catalog, Tables tables, Refuse refuse, bool operatorCalls = true);

    // The tables (and their aliases) a statement reads or writes.
    static Tables tablesOf(const SqlSeq &seq);

    // Rewrites one level of a statement; groups are rewritten by the caller's own descent.
    void rewrite(SqlSeq &seq) const;
    // The ORDER BY of one level; `outerJoined` when the statement has outer joins (a NOT NULL
    // column may then be NULL).
    void orderBy(SqlSeq &seq, bool outerJoined) const;

private:
    struct Expr;
    enum class Kind { Other, TextLiteral, NumberLiteral, Bind, Column, Null };
    struct Operand
    {
        SqlSeq nodes;
        Kind kind = Kind::Other;
        SqlCatalog::Type type = SqlCatalog::Type::Unknown;
        bool notNull = false;
        SqlCatalog::Column declared; // of a column
    };

    size_t operandEnd(const SqlSeq &seq, size_t i) const;
    size_t chainEnd(const SqlSeq &seq, size_t i) const;
    SqlSeq chain(const SqlSeq &seq, size_t from, size_t to, bool *changed = nullptr) const;
    SqlSeq numbersInArithmetic(const SqlSeq &seq, size_t from, size_t to, bool *changed) const;
    Operand operand(SqlSeq nodes) const;
    SqlCatalog::Column column(const SqlSeq &nodes) const;
    SqlSeq comparison(Operand left, const QString &op, Operand right) const;
    void insertValues(SqlSeq &seq) const;
    void inList(const Operand &x, SqlSeq &kids) const;
    void nvlArguments(SqlSeq &seq) const;
    SqlSeq assignment(Operand column, Operand value) const;
    void convertFor(Operand &text, const Operand &other) const;
    bool isConvertedBind(const Operand &o) const;

    const SqlCatalog *m_catalog;
    Tables m_tables;
    Refuse m_refuse;
    bool m_operatorCalls;
};
