// SPDX-License-Identifier: MIT
#include "LookupList.h"
#include "db/DataSource.h"
#include "db/Query.h"

// Turns the rows of a list query into key and text pairs and finds a key among them. read()
// resolves both fields by name, has the query fetch its remaining rows and copies each row into an
// Item, in row order. indexOf() then scans those items through sameKey(), which compares the text
// forms of both keys. The items are a snapshot: later changes in the query show only after another
// read().
QVector<LookupList::Item> LookupList::read(DataSource *source, const QString &keyField, const QString &listField)
{
    Query *query = source ? source->dataSet() : nullptr;
    if (!query || !query->isActive())
        return {};
    const Field *key = query->findField(keyField);
    const Field *text = query->findField(listField);
    if (!key || !text)
        return {};
    // Must come before fetchedCount(), which sizes the vector and bounds the loop; otherwise only
    // the rows fetched so far would be offered.
    query->fetchAll();
    QVector<Item> items;
    items.reserve(query->fetchedCount());
    // The key keeps its QVariant as the query gave it, while the shown value is already turned
    // into text here.
    for (int row = 0; row < query->fetchedCount(); ++row)
        items.append({query->value(row, key->index()), Field::toText(query->value(row, text->index()))});
    return items;
}

bool LookupList::sameKey(const QVariant &a, const QVariant &b)
{
    return Field::toText(a) == Field::toText(b);
}

int LookupList::indexOf(const QVector<Item> &items, const QVariant &key)
{
    // The first match wins when keys repeat; an empty list falls through to -1.
    for (int i = 0; i < items.size(); ++i) {
        if (sameKey(items[i].key, key))
            return i;
    }
    return -1;
}
