// SPDX-License-Identifier: MIT
#include "SettingsTree.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTreeWidgetItemIterator>

namespace {

// What a row stands for: a setting's column or a list's query.
constexpr int NameRole = Qt::UserRole;
// True for a list's row, false for a setting's. Page rows set neither role and so read as false
// with an empty name.
constexpr int ListRole = Qt::UserRole + 1;

// Tests the flag, not the check state: add() and finish() withhold it from rows and pages that
// take no part.
bool choosable(const QTreeWidgetItem *row)
{
    return bool(row->flags() & Qt::ItemIsUserCheckable);
}

} // namespace

SettingsTree::SettingsTree(const QStringList &headers, QWidget *parent) : QTreeWidget(parent)
{
    setHeaderLabels(headers);
    header()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < headers.size(); ++column)
        header()->resizeSection(column, 190);
    // Otherwise the last column would stretch as well and share the spare width with the first.
    header()->setStretchLastSection(false);
    setUniformRowHeights(true);
    // itemChanged reports every change of an item. followCheck() silences the tree while it
    // adjusts other boxes, so one click ends in one checksChanged().
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item) {
        followCheck(item);
        Q_EMIT checksChanged();
    });
}

// Finds the page by its text in the first column, or creates it. The path is therefore the page's
// identity, and pages appear in the order their first rows are added.
QTreeWidgetItem *SettingsTree::page(const QString &path)
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (topLevelItem(i)->text(0) == path)
            return topLevelItem(i);
    }
    auto *item = new QTreeWidgetItem(this, {path});
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
    QFont bold = item->font(0);
    bold.setBold(true);
    item->setFont(0, bold);
    return item;
}

QTreeWidgetItem *SettingsTree::add(const QString &path, const QStringList &texts, const QString &name, bool list,
                                   bool canChoose)
{
    // Each text, role and box set below, and a page created on the way, would otherwise emit
    // itemChanged and run followCheck() on a half-built row.
    const QSignalBlocker quiet(this);
    auto *row = new QTreeWidgetItem(page(path), texts);
    row->setData(0, NameRole, name);
    row->setData(0, ListRole, list);
    for (int column = 0; column < texts.size(); ++column)
        row->setToolTip(column, texts.at(column));
    if (canChoose) {
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        row->setCheckState(0, Qt::Unchecked);
    } else {
        // No check state is set either, so the row is drawn greyed and without a box.
        row->setFlags(Qt::NoItemFlags);
    }
    return row;
}

void SettingsTree::finish()
{
    const QSignalBlocker quiet(this);
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = topLevelItem(i);
        bool any = false;
        for (int j = 0; j < item->childCount(); ++j)
            any = any || choosable(item->child(j));
        // Taking the flag away only stops the user from changing the box. It is drawn while the
        // item holds a check state, so that is cleared too.
        if (!any) {
            item->setFlags(Qt::ItemIsEnabled);
            item->setData(0, Qt::CheckStateRole, QVariant());
        }
    }
    expandAll();
}

// Settings and lists share one search and the first match in tree order wins. An empty name would
// match a page row, which has no name. The cast is there because the iterator takes a non-const
// tree.
QTreeWidgetItem *SettingsTree::itemFor(const QString &name) const
{
    for (QTreeWidgetItemIterator it(const_cast<SettingsTree *>(this)); *it; ++it) {
        if ((*it)->data(0, NameRole).toString() == name)
            return *it;
    }
    return nullptr;
}

bool SettingsTree::anyChecked() const
{
    for (QTreeWidgetItemIterator it(const_cast<SettingsTree *>(this)); *it; ++it) {
        // Page rows have children and are passed over, so a page's own box does not count as a
        // choice.
        if ((*it)->childCount() == 0 && (*it)->checkState(0) == Qt::Checked)
            return true;
    }
    return false;
}

QStringList SettingsTree::checked(bool lists) const
{
    QStringList names;
    for (QTreeWidgetItemIterator it(const_cast<SettingsTree *>(this)); *it; ++it) {
        const QTreeWidgetItem *row = *it;
        // A row without a box has no check state, which reads as unchecked, so it is never
        // returned.
        if (row->childCount() == 0 && row->checkState(0) == Qt::Checked && row->data(0, ListRole).toBool() == lists)
            names << row->data(0, NameRole).toString();
    }
    return names;
}

// A page's box marks all its settings that may be chosen; its own state sums theirs up.
void SettingsTree::followCheck(QTreeWidgetItem *item)
{
    // The states set below would emit itemChanged and call this method again for each row.
    const QSignalBlocker quiet(this);
    if (item->childCount() > 0) {
        for (int i = 0; i < item->childCount(); ++i) {
            // Rows without a box are stepped over; setting a state on them would give them one.
            if (choosable(item->child(i)))
                item->child(i)->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Checked : Qt::Unchecked);
        }
        if (item->checkState(0) == Qt::PartiallyChecked)
            item->setCheckState(0, Qt::Checked);
        return;
    }
    QTreeWidgetItem *parent = item->parent();
    if (!parent || !choosable(parent))
        return;
    int checkedRows = 0, rows = 0;
    for (int i = 0; i < parent->childCount(); ++i) {
        if (choosable(parent->child(i))) {
            ++rows;
            checkedRows += parent->child(i)->checkState(0) == Qt::Checked;
        }
    }
    // Only rows with a box count. With five rows of which one has none, four checked give Checked,
    // one to three PartiallyChecked, and zero Unchecked.
    parent->setCheckState(0, checkedRows == 0 ? Qt::Unchecked : checkedRows == rows ? Qt::Checked : Qt::PartiallyChecked);
}
