// SPDX-License-Identifier: MIT
#pragma once

#include "widgets/MessageService.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class DBEdit;
class Field;
class Params;
class Query;
class QToolButton;

// A code field: a data edit bound to a code column, a search button beside it and a description
// column of the same dataset. Leaving the edit checks the code against the table it points
// into and fills the description, or tells the user and gives the focus back; the button (or F3
// in the edit) lets the user pick the code from the lookup search dialog. Fields differ only by
// their Check and Search; a check that goes beyond one lookup adds a `special` step.
class CodeField : public QObject
{
    Q_OBJECT
public:
    // After a failed check's message: Refocus gives the focus back to the edit and lets the
    // operation that left it go on; Stop also ends that operation silently (a pending save, the
    // search that ran the check).
    enum class Reaction { Refocus, Stop };
    // Where the search puts the chosen value: into a column, or into the edit as if typed.
    enum class Writes { Column, Text };
    // Which code the check looks at: the edit's text or the column's value.
    enum class Runs { OnText, OnField };

    struct Check
    {
        // The lookup: `column` (or columns) of `table` whose `key` equals the code's column,
        // with an optional extra condition (trusted text of the program; %1 in it stands for
        // what `argument` returns).
        QString table, column, key, condition;
        Runs runs = Runs::OnText;
        bool emptyClears = false;  // an empty code clears the description
        bool editingOnly = false;  // checks only while the edit's dataset is in insert or edit state
        bool startsEdit = false;   // leaving the edit puts its dataset into edit first
        QString description;       // the description column, of the edit's dataset
        QString message;           // when the code is not found
        Reaction reaction = Reaction::Refocus;
        MessageService::Kind icon = MessageService::Kind::Warning;
        bool keepsDescription = false; // a failed check leaves the description as it was
        bool erasesCode = false;       // a failed check also empties the code
        // Columns that an empty code and a failed check clear besides the description (the id
        // behind the code, the rates that follow it).
        QStringList alsoClears;
    };

    struct Search
    {
        QString sql; // the list's statement; %1 in it stands for what `argument` returns
        int resultField = 1, defaultField = 2, defaultOperator = 3;
        Writes writes = Writes::Column;
        QString column;           // Writes::Column: the column written (the edit's own when empty)
        bool asInteger = false;   // the chosen value written as a whole number
        bool ifEnabled = false;   // nothing while the button is disabled; the focus moves first
        bool focusFirst = false;  // the focus moves to the edit before the list opens
        bool f3 = true;           // F3 in the edit presses the button
        bool refocuses = true;    // the focus returns to the edit before the chosen code is checked
    };

    // Installs itself as the edit's exit handler and the button's click handler. The edit and
    // the button belong to the same screen as the code field, and live as long.
    CodeField(DBEdit *edit, QToolButton *button, Check check, Search search, QObject *parent = nullptr);

    // A check beyond the lookup: runs instead of it for a code that is not empty, and may use
    // lookup(), lookupRecord() and refuse().
    std::function<void(CodeField &field, const QString &code)> special;
    // Runs for an empty code, after the columns it clears were cleared.
    std::function<void(CodeField &field)> whenEmpty;
    // What %1 in the check's condition and the search's statement stands for (the company).
    std::function<QString()> argument;

    DBEdit *edit() const { return m_edit; }
    QToolButton *button() const { return m_button; }
    const Check &check() const { return m_check; }
    const Search &search() const { return m_search; }
    // The edit's dataset and one of its columns.
    Query *dataSet() const;
    Field &field(const QString &name) const;
    bool editing() const;

    // The code's column as the key of the lookups; Null when it cannot be a code.
    QVariant key() const;
    // The check's lookup of the code's column: its value, Null when there is no such row.
    QVariant lookup() const;
    // The same lookup of several columns (the check's column list); none when there is no row.
    std::unique_ptr<Params> lookupRecord() const;

    // The exit handler: the check.
    void exit();
    // The button's handler: the search.
    void click();

    // A failed check: the message (none when empty: the check already showed its own), the
    // description and the other columns cleared (unless the check keeps them), the focus back
    // to the edit when it can take it; Stop then aborts silently.
    void refuse(const QString &message, MessageService::Kind icon, Reaction reaction);
    // With the check's own message, icon and reaction.
    void refuse() { refuse(m_check.message, m_check.icon, m_check.reaction); }
    // Gives the focus back to the edit when it can take it.
    void refocus() const;
    // Puts the edit's dataset into edit unless it is inserting or editing.
    void startEdit() const;
    // Writes a column of the edit's dataset; a value that is already there is not written again,
    // so checking the code of a row that is only being looked at changes nothing.
    void set(const QString &column, const QVariant &value) const;

private:
    QString code() const;
    QString withArgument(const QString &text) const;

    DBEdit *m_edit;
    QToolButton *m_button;
    Check m_check;
    Search m_search;
};
