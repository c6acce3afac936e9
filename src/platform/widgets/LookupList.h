// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

class DataSource;

// The choices of a lookup: every row of a list query as its key and the text shown for it.
class LookupList
{
public:
    struct Item
    {
        QVariant key;
        QString text;
    };

    // Reads the whole list (fetching the rest of it); empty while the query is closed or lacks
    // one of the fields.
    static QVector<Item> read(DataSource *source, const QString &keyField, const QString &listField);
    // Keys compare by their text, so a number key matches whatever type the other side holds,
    // and a null key matches a row whose key is null ("Nenhum").
    static bool sameKey(const QVariant &a, const QVariant &b);
    static int indexOf(const QVector<Item> &items, const QVariant &key);
};
