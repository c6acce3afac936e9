// SPDX-License-Identifier: MIT
#pragma once

#include "framework/C_DetailGrid5.h"

class DataSource;
class DBEdit;
class DBLookupComboBox;
class DBNumEdit;
class Field;
class QGridLayout;
class QToolButton;

// A row dialog of one of the detail screen's lists: a detail screen with "&Grava" and "&Sair"
// whose controls edit the current row of the list's query, laid out as captioned rows. The
// checks that the list's query runs before posting a row live here, beside the exit checks of
// the same fields.
class SubRecordDialog : public TF_DetailGrid5
{
    Q_OBJECT
public:
    // `rows` is the list's data source on the detail screen.
    SubRecordDialog(DataSource *rows, const QString &name, const QString &caption);

    // The checks of a row about to be posted; a failure aborts the post. None by default.
    virtual void verificaLinha(Query &row);

protected:
    struct CodeRow
    {
        DBEdit *edit;
        QToolButton *button;
        DBEdit *description;
    };
    // A code edit with its search button and, beside it, the read-only description column.
    CodeRow addCodeRow(const QString &caption, const char *edit, const QString &column, const char *button,
                       const QString &description, bool upperCase);
    // A read-only text of a column.
    DBEdit *addText(const QString &caption, const char *name, const QString &column);
    // A number edit of a column.
    DBNumEdit *addNumber(const QString &caption, const char *name, const QString &column, int decimals);
    // A drop-down list of a column over the rows of `list`: `key` is stored, `shown` shown.
    DBLookupComboBox *addChoice(const QString &caption, const char *name, const QString &column, DataSource *list,
                                const QString &key, const QString &shown);

    // A failed check of the row: the message, unless the focus is in `field` (whose own exit
    // check has just told the user); `clears` emptied; the post aborted.
    [[noreturn]] static void recusa(const QWidget *field, const QString &message, Field *clears = nullptr);

private:
    DataSource *m_rows;
    QGridLayout *m_grid;
    int m_rowsAdded = 0;

    // A caption in the first column and the control named `name` beside it; the first control
    // that takes the focus is the one focused when the dialog shows.
    void addRow(const QString &caption, QWidget *control, const char *name);
};
