// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QVector>

class QPushButton;
class QTableWidget;

// Shown when a save found fields that this user and another user both changed: who the other
// user was and when they saved (when the records tell), each field with its value as read, the
// other user's and this user's. The user keeps the other user's values
// or overwrites them; closing it (Esc) saves nothing and keeps the edits on screen.
class RowConflictDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Choice { Cancel, KeepOther, Overwrite };
    struct Conflict
    {
        QString caption, read, other, mine;
    };

    // `otherSave`: "FILIAL, 18/12/2026 07:30", or empty when unknown.
    RowConflictDialog(const QVector<Conflict> &conflicts, const QString &otherSave, QWidget *parent = nullptr);

    Choice choice() const { return m_choice; }

    QTableWidget *table;
    QPushButton *keepOther, *overwrite, *cancel;

private:
    Choice m_choice = Choice::Cancel;
};
