// SPDX-License-Identifier: MIT
#include "UpdateSql.h"
#include "Connection.h"
#include "Database.h"
#include "DatabaseError.h"
#include "ModifyStatement.h"
#include "ChangeRecorder.h"
#include "RowStatement.h"
#include "Query.h"
#include "RowChangedError.h"
#include "TransactionGuard.h"
#include "sql/SqlTokenizer.h"
#include "sql/SqlTranslator.h"

#include <QDateTime>
#include <optional>

namespace {

bool onlyComments(const QString &sql)
{
    const SqlTokens tokens = SqlTokenizer::tokenize(sql);
    return std::all_of(tokens.begin(), tokens.end(), [](const SqlToken &t) { return t.isTrivia(); });
}

// The row's values for the parameters of one statement: ":NAME" the current value of field
// NAME, ":OLD_NAME" its value as read.
QVector<QVariant> rowValues(const QStringList &params, Query &query, int row, bool deletedRow)
{
    QVector<QVariant> values;
    values.reserve(params.size());
    for (const QString &name : params) {
        const bool old = name.startsWith(u"OLD_");
        Field *field = query.findField(old ? name.mid(4) : name);
        if (!field && old)
            field = query.findField(name);
        if (!field)
            values << QVariant();
        else if (old && field->fieldName().compare(name, Qt::CaseInsensitive) != 0)
            values << query.oldValue(row, field->index(), deletedRow);
        else
            values << (deletedRow ? query.deletedValue(row, field->index()) : query.value(row, field->index()));
    }
    return values;
}

// Runs each statement of the translation with the row's values.
void runParts(const TranslatedStatement &translated, Connection &connection, const QString &sql, Query &query, int row,
              bool deletedRow)
{
    for (const TranslatedPart &part : translated.parts) {
        qint64 changed = 0;
        try {
            changed = connection.execute(part, rowValues(part.params, query, row, deletedRow))->rowsAffected();
        } catch (const DatabaseError &e) {
            throw DatabaseError(e.message(), sql, e.code());
        }
        // Rows are found by their key as read: no row means another user changed or removed it.
        if (translated.parts.size() == 1 && changed != 1)
            throw DatabaseError(QStringLiteral("Falha ao gravar: o registro foi alterado ou excluído por outro usuário "
                                               "(%1 registros afetados)")
                                    .arg(changed),
                                sql);
    }
}

bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// Two values of one column, each as the engine or the user gave it, stand for the same value.
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    if (isNumber(a) || isNumber(b)) {
        bool okA = false, okB = false;
        const double x = a.toDouble(&okA), y = b.toDouble(&okB);
        if (okA && okB)
            return x == y;
    }
    if (a.typeId() == QMetaType::QDateTime || b.typeId() == QMetaType::QDateTime) {
        const auto asDate = [](const QVariant &v) {
            return v.typeId() == QMetaType::QDateTime ? v.toDateTime()
                                                      : QDateTime::fromString(v.toString(), Qt::ISODate);
        };
        return asDate(a) == asDate(b);
    }
    return a.toString() == b.toString();
}

// The stored value is still the one read: equal to it as read, or as the modify statement
// stores it ("NVL(:X, 0)" writes 0 for an empty X). A field read through an expression
// ("nvl(p.x, 0)") cannot tell an empty column from the default it shows, so an empty stored
// value counts as the one read there.
bool storedAsRead(const Field &field, const QVariant &read, const QVariant &readAsStored, const QVariant &stored)
{
    return sameValue(read, stored) || sameValue(readAsStored, stored) || (field.computed() && stored.isNull());
}

// Runs a query of one row with the row's values; false, with `into` empty or holding more, when it
// does not return exactly one row.
bool readOneRow(Connection &connection, const QString &select, Query &query, int row, bool deletedRow, const QString &sql,
                RowStore &into, QStringList *names = nullptr)
{
    const auto translated = connection.translator().translate(select);
    try {
        const TranslatedPart &part = translated->parts.front();
        const auto cursor = connection.execute(part, rowValues(part.params, query, row, deletedRow));
        QVector<FieldType> types;
        for (int c = 0; c < cursor->columnCount(); ++c) {
            types << cursor->columnType(c);
            if (names)
                *names << cursor->columnName(c).toUpper();
        }
        into.reset(types);
        return cursor->fetch(into) && !cursor->fetch(into);
    } catch (const DatabaseError &e) {
        throw DatabaseError(e.message(), sql, e.code());
    }
}

// Reads the row the modify statement is about to write, inside the save's transaction, and
// compares each column it writes with the value as read. Throws RowChangedError, before
// anything is written, when another user changed one. No row (deleted meanwhile) or several
// leave the statement to report as before. With `withWritten`, `current` also holds what the
// statement is about to store where that is an expression.
void checkCurrentValues(const ModifyStatement &shape, Connection &connection, Query &query, int row, const QString &sql,
                        RowStore &current, bool withWritten)
{
    if (!readOneRow(connection, shape.currentValuesSql(connection.locksRows(), withWritten), query, row, false, sql, current))
        return;
    QVector<RowChangedError::Change> changes;
    const QStringList &columns = shape.columns();
    for (int c = 0; c < columns.size(); ++c) {
        const Field *field = query.findField(columns.at(c));
        if (!field)
            continue;
        const QVariant read = query.oldValue(row, field->index());
        const int asStored = shape.storedAsReadAt(c);
        const QVariant stored = current.value(0, c);
        if (storedAsRead(*field, read, asStored < 0 ? read : current.value(0, asStored), stored))
            continue;
        const QVariant mine = query.value(row, field->index());
        const bool mineChanged = !sameValue(mine, read);
        if (mineChanged && sameValue(mine, stored))
            continue; // both users made the same change
        changes.push_back({field->index(), columns.at(c), read, stored, mine, mineChanged});
    }
    if (!changes.isEmpty())
        throw RowChangedError(query, std::move(changes), sql, shape.table(), row);
}

// What a modify statement changes: the columns read by checkCurrentValues (withWritten) whose
// stored value differs from what the statement stores.
QVector<ColumnChange> modifiedColumns(const ModifyStatement &shape, const Query &query, int row, const RowStore &current)
{
    QVector<ColumnChange> changes;
    if (current.rowCount() != 1)
        return changes;
    const QStringList &columns = shape.columns();
    for (int c = 0; c < columns.size(); ++c) {
        const QVariant before = current.value(0, c);
        QVariant after;
        if (const int written = shape.writtenAt(c); written >= 0)
            after = current.value(0, written);
        else if (const Field *field = query.findField(columns.at(c)))
            after = query.value(row, field->index());
        if (!sameValue(before, after))
            changes.push_back({columns.at(c), before, after});
    }
    return changes;
}

// The table a write statement names, for the write gate; empty for one it cannot read (a block).
QString tableWritten(UpdateSql::Kind kind, const QString &sql)
{
    if (kind == UpdateSql::Kind::Modify) {
        const auto shape = ModifyStatement::of(sql);
        return shape ? shape->table() : QString();
    }
    const auto shape = RowStatement::of(sql);
    return shape ? shape->table() : QString();
}

bool isEmpty(const QVariant &value)
{
    return value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

// What an insert stores: its parameters as given and its expressions evaluated, the empty ones left out.
QVector<ColumnChange> insertedColumns(const RowStatement &shape, Connection &connection, Query &query, int row,
                                      const QString &sql)
{
    RowStore expressions;
    const QString select = shape.expressionValuesSql();
    if (!select.isEmpty())
        readOneRow(connection, select, query, row, false, sql, expressions);
    QVector<ColumnChange> changes;
    int expression = 0;
    for (int c = 0; c < shape.columns().size(); ++c) {
        const QString plain = shape.plainParameter(c);
        const QVariant after = plain.isEmpty() ? expressions.value(0, expression++) : rowValues({plain}, query, row, false).front();
        if (!isEmpty(after))
            changes.push_back({shape.columns().at(c), QVariant(), after});
    }
    return changes;
}

// What a delete removes: the stored row's filled columns, read before it goes.
QVector<ColumnChange> deletedColumns(const RowStatement &shape, Connection &connection, Query &query, int row,
                                     const QString &sql)
{
    RowStore stored;
    QStringList names;
    QVector<ColumnChange> changes;
    if (!readOneRow(connection, shape.storedRowsSql(connection.locksRows()), query, row, true, sql, stored, &names))
        return changes;
    for (int c = 0; c < names.size(); ++c) {
        const QVariant before = stored.value(0, c);
        if (!isEmpty(before))
            changes.push_back({names.at(c), before, QVariant()});
    }
    return changes;
}

} // namespace

void UpdateSql::setSql(Kind kind, const QStringList &lines)
{
    Statement &statement = m_statements[int(kind)];
    statement.lines = lines;
    statement.text = lines.join(u'\n');
    statement.writes = !onlyComments(statement.text);
}

void UpdateSql::apply(Kind kind, Query &query, int row, bool deletedRow) const
{
    const Statement &statement = m_statements[int(kind)];
    if (!statement.writes)
        return;
    const QString &sql = statement.text;
    Connection &connection = query.database().connection();
    // Refused before anything is read, locked or written.
    if (WriteGate *const gate = connection.writeGate())
        gate->check(connection, kind, tableWritten(kind, sql));
    const auto translated = connection.translator().translate(sql);
    const auto shape = kind == Kind::Modify ? ModifyStatement::of(sql) : nullptr;
    ChangeRecorder *const recorder = connection.changeRecorder();
    const auto rowShape = recorder && kind != Kind::Modify ? RowStatement::of(sql) : nullptr;
    const auto write = [&] { connection.runAtomically(translated->block, [&] { runParts(*translated, connection, sql, query, row, deletedRow); }); };
    if (!shape && !rowShape) {
        write();
        return;
    }
    // The check and the write hold the row between them, and what is recorded of the write goes
    // with it: inside the caller's transaction, or one of their own.
    std::optional<TransactionGuard> own;
    if (!connection.inTransaction())
        own.emplace(query.database());
    QVector<ColumnChange> changes;
    if (shape)
        checkCurrentValues(*shape, connection, query, row, sql, m_currentRow, bool(recorder));
    else if (kind == Kind::Insert)
        changes = insertedColumns(*rowShape, connection, query, row, sql);
    else
        changes = deletedColumns(*rowShape, connection, query, row, sql);
    write();
    if (shape && recorder)
        changes = modifiedColumns(*shape, query, row, m_currentRow);
    if (!changes.isEmpty()) {
        const QString table = shape ? shape->table() : rowShape->table();
        recorder->record(connection, RowWrite{kind, table, query, row, deletedRow, std::move(changes)});
    }
    if (own)
        own->commit();
}
