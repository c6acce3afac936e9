// SPDX-License-Identifier: MIT
#pragma once

#include "FieldType.h"

#include <QVariant>
#include <QVector>
#include <deque>
#include <vector>

// The rows of a dataset, kept compactly: numbers inline and texts as UTF-8 in one growing
// buffer, turned into QVariant only when read. Rows written by the program are kept as QVariant.
// Cells and texts live in blocks that never move: a growing result is not copied again and
// again, and freed blocks are reused by the next result without new pages. Each row also has
// what the program did to it since it was read, which moves with the row.
class RowStore
{
public:
    enum class Status { Unmodified, Modified, Inserted, Deleted };
    struct RowState
    {
        QVector<QVariant> original; // values as read; empty while unmodified
        Status status = Status::Unmodified;
    };

    void reset(QVector<FieldType> types);
    void clear();

    int rowCount() const { return m_columns ? int(m_cells.size() / size_t(m_columns)) : 0; }
    int columnCount() const { return m_columns; }
    FieldType type(int column) const { return m_types.at(column); }
    void setType(int column, FieldType type) { m_types[column] = type; }

    // Appending a fetched row, one column after the other.
    void addNull() { m_cells.push_back({Cell::Null, 0, {0}}); }
    void addNumber(double value)
    {
        Cell c{Cell::Number, 0, {0}};
        c.number = value;
        m_cells.push_back(c);
    }
    void addText(const char *utf8, int bytes)
    {
        if (m_bytes.empty() || m_bytes.back().capacity() - m_bytes.back().size() < size_t(bytes))
            addTextBlock(size_t(bytes));
        std::vector<char> &block = m_bytes.back();
        Cell c{Cell::Text, quint32(bytes), {0}};
        c.offset = (quint64(m_bytes.size() - 1) << 32) | quint64(block.size());
        block.insert(block.end(), utf8, utf8 + bytes);
        m_cells.push_back(c);
    }
    void addBlob(const void *data, int bytes);
    void addVariant(const QVariant &value);

    QVariant value(int row, int column) const;
    QVector<QVariant> row(int row) const;
    // Rewrites a row's values in the slots of the values it was last written with, so a row
    // saved again and again takes no more memory.
    void setRow(int row, const QVector<QVariant> &values);
    void insertRow(int at, const QVector<QVariant> &values, RowState rowState);
    void insertRow(int at, const QVector<QVariant> &values) { insertRow(at, values, RowState()); }
    void removeRow(int at);

    const RowState &state(int row) const
    {
        static const RowState unmodified;
        return size_t(row) < m_states.size() ? m_states[size_t(row)] : unmodified;
    }
    // The state of a row about to change (the only call that gives a row a state of its own).
    RowState &stateToChange(int row)
    {
        if (size_t(row) >= m_states.size())
            m_states.resize(size_t(row) + 1);
        return m_states[size_t(row)];
    }
    // Every row becomes unmodified.
    void clearStates() { m_states.clear(); }

private:
    struct Cell
    {
        enum Tag : quint8 { Null, Number, Text, Blob, Variant };
        Tag tag;
        quint32 bytes;
        union {
            double number;
            quint64 offset; // into m_bytes, or index into m_variants
        };
    };

    Cell variantCell(const QVariant &value);
    void addTextBlock(size_t atLeast);
    const char *bytesAt(quint64 offset) const { return m_bytes[offset >> 32].data() + (offset & 0xffffffffu); }

    static constexpr size_t textBlock = 64 * 1024;

    int m_columns = 0;
    QVector<FieldType> m_types;
    std::deque<Cell> m_cells;
    std::vector<std::vector<char>> m_bytes; // blocks; a text never spans two
    std::vector<QVariant> m_variants;
    // Rows past the last one here are unmodified: fetched rows take no state.
    std::deque<RowState> m_states;
};
