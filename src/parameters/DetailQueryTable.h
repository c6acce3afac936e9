// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>
#include <vector>

// The detail screen's own queries as data: the fixed and company lists behind its drop-down
// lists, the tax tables of page "Terceiros", the authorisation lists and the sub-record lists,
// each with the grid that shows it (frame, columns, titles, bands) and the buttons beside it.
class DetailQueryTable
{
public:
    struct Column
    {
        const char *field;
        const char *title;
        int width = 0;
        bool check = false;   // a check box column storing 1 and 0
        int band = -1;        // index into the list's bands
        bool visible = true;
        // A drop-down over one of the screen's lists: its data source, key and shown field.
        const char *lookupSource = nullptr;
        const char *lookupKey = nullptr;
        const char *lookupField = nullptr;
        bool editable = false; // the user may change it in the grid
    };

    enum class Role { Add, Change, Remove, Open };

    struct Button
    {
        const char *name;
        Role role;
        const char *hint;
    };

    struct List
    {
        const char *query;
        const char *dataSource;
        QStringList sql;
        const char *param = nullptr; // the query's one parameter, a number
        // The grid: its frame on a page and its name; no frame for a query without a grid.
        const char *frame = nullptr;
        const char *grid = nullptr;
        std::vector<Column> columns = {};
        std::vector<const char *> bands = {};
        std::vector<Button> buttons = {};
    };

    static const std::vector<List> &lists();
    // The list of the query named, or null.
    static const List *find(const QString &query);
    // The list of a query that must have one; a name without is refused naming it.
    static const List &named(const QString &query);

    DetailQueryTable() = delete;
};
