// SPDX-License-Identifier: MIT
#include "RowStore.h"

#include <QDateTime>
#include <algorithm>
#include <cstring>

namespace {

// Dates are stored as 'YYYY-MM-DD HH:MM:SS' (the time part optional).
QVariant parseDate(const char *t, int n)
{
    // Gives -1 for a missing or non-digit character. As a month or day that makes the date
    // invalid, so "2024-05" comes back as plain text. The separators are not checked.
    auto num = [&](int at, int len) {
        int v = 0;
        for (int k = at; k < at + len; ++k) {
            if (k >= n || t[k] < '0' || t[k] > '9')
                return -1;
            v = v * 10 + (t[k] - '0');
        }
        return v;
    };
    const QDate date(num(0, 4), num(5, 2), num(8, 2));
    if (!date.isValid())
        return QString::fromUtf8(t, n);
    // A text shorter than 19 characters reads as midnight, even "2024-05-01 10:30".
    const QTime time = n >= 19 ? QTime(num(11, 2), num(14, 2), num(17, 2)) : QTime(0, 0);
    return QDateTime(date, time.isValid() ? time : QTime(0, 0));
}

} // namespace

// The column count is what cuts the flat cell list into rows, so a new set of types also drops the
// cells laid out for the old one.
void RowStore::reset(QVector<FieldType> types)
{
    m_types = std::move(types);
    m_columns = int(m_types.size());
    clear();
}

void RowStore::clear()
{
    m_cells.clear();
    // The first text block stays for the next result: a store filled again and again (the row
    // read before each save) takes no new memory.
    if (!m_bytes.empty()) {
        m_bytes.resize(1);
        m_bytes.front().clear();
    }
    m_variants.clear();
    m_states.clear();
}

void RowStore::addTextBlock(size_t atLeast)
{
    m_bytes.emplace_back();
    // A text longer than a standard block gets a block large enough to hold it whole.
    m_bytes.back().reserve(std::max(textBlock, atLeast));
}

void RowStore::addBlob(const void *data, int bytes)
{
    addText(static_cast<const char *>(data), bytes);
    // The cell was added as Text; the new tag makes value() return the bytes undecoded.
    m_cells.back().tag = Cell::Blob;
}

RowStore::Cell RowStore::variantCell(const QVariant &value)
{
    if (value.isNull())
        return {Cell::Null, 0, {0}};
    Cell c{Cell::Variant, 0, {0}};
    // Taken before the push, the size is the new value's index: 3 when three are stored.
    c.offset = m_variants.size();
    m_variants.push_back(value);
    return c;
}

void RowStore::addVariant(const QVariant &value)
{
    m_cells.push_back(variantCell(value));
}

QVariant RowStore::value(int row, int column) const
{
    // Cells lie row after row: with 4 columns, row 2, column 1 is cell 9. Nothing checks the range
    // here.
    const Cell &c = m_cells[size_t(row) * size_t(m_columns) + size_t(column)];
    switch (c.tag) {
    case Cell::Number:
        return c.number;
    case Cell::Text:
        if (m_types[column] == FieldType::DateTime)
            return parseDate(bytesAt(c.offset), int(c.bytes));
        return QString::fromUtf8(bytesAt(c.offset), qsizetype(c.bytes));
    case Cell::Blob:
        return QByteArray(bytesAt(c.offset), qsizetype(c.bytes));
    case Cell::Variant:
        return m_variants[c.offset];
    default:
        return {};
    }
}

QVector<QVariant> RowStore::row(int row) const
{
    QVector<QVariant> values(m_columns);
    for (int c = 0; c < m_columns; ++c)
        values[c] = value(row, c);
    return values;
}

void RowStore::setRow(int row, const QVector<QVariant> &values)
{
    for (int c = 0; c < m_columns; ++c) {
        Cell &cell = m_cells[size_t(row) * size_t(m_columns) + size_t(c)];
        // A list shorter than the row gives nulls for the remaining columns.
        const QVariant value = values.value(c);
        if (cell.tag == Cell::Variant)
            m_variants[cell.offset] = value.isNull() ? QVariant() : value; // an empty slot reads as null
        else
            cell = variantCell(value);
    }
}

void RowStore::insertRow(int at, const QVector<QVariant> &values, RowState rowState)
{
    // States past the end are implied. With 2 states, inserting an Inserted row at 5 grows the
    // list to 6, leaving rows 2 to 4 unmodified.
    if (size_t(at) < m_states.size())
        m_states.insert(m_states.begin() + at, std::move(rowState));
    else if (rowState.status != Status::Unmodified || !rowState.original.isEmpty())
        stateToChange(at) = std::move(rowState);
    std::vector<Cell> cells;
    cells.reserve(size_t(m_columns));
    for (int c = 0; c < m_columns; ++c)
        cells.push_back(variantCell(values.value(c)));
    m_cells.insert(m_cells.begin() + qsizetype(at) * m_columns, cells.begin(), cells.end());
}

// The row's texts and variants stay stored until clear(), since other cells refer to theirs by
// position.
void RowStore::removeRow(int at)
{
    const auto first = m_cells.begin() + qsizetype(at) * m_columns;
    m_cells.erase(first, first + m_columns);
    if (size_t(at) < m_states.size())
        m_states.erase(m_states.begin() + at);
}
