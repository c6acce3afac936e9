// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

struct RowWrite;

// How the screens show the columns the change history records: a column's caption as its control
// or grid shows it, and a value as the control shows it (check boxes "Sim"/"Não", the caption of
// a choice, a code with its description). Built once from the screens' data tables.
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

    static QString caption(const QString &table, const QString &column);
    // Every caption the history may record, sorted, each once.
    static QStringList captions();
    // A value of a column `write` changed; the written row's fields give number formats and
    // descriptions.
    static QString text(const RowWrite &write, const QString &column, const QVariant &value, Side side);
    // A value as the history keeps it: numbers without separators, dates as "yyyy-mm-dd hh:mm:ss".
    static QString stored(const QVariant &value);

    HistoryFields() = delete;
};
