// SPDX-License-Identifier: MIT
#pragma once

#include <QTreeWidget>

// The settings of the detail screen to choose from, page by page: a row per setting or list with
// a box, a bold row per page whose box marks all its settings that may be chosen and sums theirs
// up. A row that cannot be chosen keeps no box and takes no part.
class SettingsTree : public QTreeWidget
{
    Q_OBJECT
public:
    SettingsTree(const QStringList &headers, QWidget *parent);

    // A row under its page: `name` is the setting's column or the list's query.
    QTreeWidgetItem *add(const QString &path, const QStringList &texts, const QString &name, bool list, bool choosable);
    // After the rows: a page with nothing to choose loses its box; everything is shown open.
    void finish();

    // The row of a setting (by its column) or of a list (by its query), or null.
    QTreeWidgetItem *itemFor(const QString &name) const;
    bool anyChecked() const;
    // The names of the rows checked: the settings', or the lists'.
    QStringList checked(bool lists) const;

Q_SIGNALS:
    void checksChanged();

private:
    QTreeWidgetItem *page(const QString &path);
    void followCheck(QTreeWidgetItem *item);
};
