// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

struct RowWrite;

// How the screens show the columns the change history records: a setting by its full name as the
// user finds it (page › frame › caption for a field; the list, its row and the column's title for
// a list row), and a value as the control shows it (check boxes "Sim"/"Não", the caption of a
// choice, a code with its description, numbers with their decimals). Built once from the
// screens' data tables.
class HistoryFields
{
public:
    // Where a value's description comes from: the row as read (before) or as written (after).
    enum class Side { Before, After };

    // The key column of a table the history knows and its company's column; empty when it has none.
    struct Table
    {
        QString key;
        QString company;
    };
    static Table table(const QString &table);

    // A setting the history may record, as the history view's field filter offers it.
    struct Setting
    {
        QString table;  // upper case, schema included
        QString column; // upper case
        QString group;  // the page it is on (or the list's screen)
        QString name;   // full name; a list's column without the row
    };
    // Every setting, grouped by page in the screen's order.
    static const std::vector<Setting> &settings();

    // The full name of a column of a table (a list's column without its row).
    static QString caption(const QString &table, const QString &column);
    // The full name of a column `write` changed: a list's column with the row it belongs to.
    static QString name(const RowWrite &write, const QString &column);
    // A value of a column `write` changed; the written row's fields give number formats and
    // descriptions.
    static QString text(const RowWrite &write, const QString &column, const QVariant &value, Side side);
    // A value as the history keeps it: numbers without separators, dates as "yyyy-mm-dd hh:mm:ss".
    static QString stored(const QVariant &value);

    // Between the parts of a full name.
    static QString separator() { return QStringLiteral(" › "); }

    HistoryFields() = delete;
};
