// SPDX-License-Identifier: MIT
#include "DBGridDelegate.h"
#include "DBGridModel.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
// Draws and edits grid cells by the kind of column they stand in, which the helpers here find
// through the index's model. Check-box cells are painted with a centred box and toggled in
// editorEvent without an editor. Drop-down cells pass through createEditor, setEditorData and
// setModelData with a combo box filled from the model's entries. Other cells, and indexes of
// another kind of model, fall back to QStyledItemDelegate. Changes are handed to the model's
// setData.
const DBGridModel *gridModel(const QModelIndex &index)
{
    return qobject_cast<const DBGridModel *>(index.model());
}

// Null for another kind of model or a column out of range, so both tests below answer false. The
// pointer leads into the model's own list and holds only until the columns are replaced.
const DBGridColumn *columnOf(const QModelIndex &index)
{
    const DBGridModel *model = gridModel(index);
    if (!model || index.column() < 0 || index.column() >= model->columns().size())
        return nullptr;
    return &model->columns()[index.column()];
}

bool isCheckBox(const QModelIndex &index)
{
    const DBGridColumn *column = columnOf(index);
    return column && column->checkBox;
}

bool isDropDown(const QModelIndex &index)
{
    const DBGridColumn *column = columnOf(index);
    return column && column->isDropDown();
}
} // namespace

void DBGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!isCheckBox(index)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const bool checked = cell.checkState == Qt::Checked;
    // Cleared only after the check state was read: with the flag set, the style would draw a
    // second indicator at its usual place beside the text.
    cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    QStyle *style = cell.widget ? cell.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);

    QStyleOptionViewItem box = cell;
    const QSize size(style->pixelMetric(QStyle::PM_IndicatorWidth, &cell, cell.widget),
                     style->pixelMetric(QStyle::PM_IndicatorHeight, &cell, cell.widget));
    // A 16 by 16 box in a cell 100 wide and 20 high starts 42 pixels in and 2 down.
    box.rect = QStyle::alignedRect(cell.direction, Qt::AlignCenter, size, cell.rect);
    box.state = (cell.state & ~(QStyle::State_On | QStyle::State_Off)) | (checked ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, cell.widget);
}

bool DBGridDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                 const QModelIndex &index)
{
    // The model leaves out ItemIsUserCheckable for a read-only grid, column or field, and the base
    // class does not toggle such a box.
    if (!isCheckBox(index) || !(index.flags() & Qt::ItemIsUserCheckable))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    bool toggle = false;
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        toggle = mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint());
        break;
    }
    case QEvent::MouseButtonDblClick:
        // The first click of a double click toggled already; no editor opens.
        return true;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        toggle = key == Qt::Key_Space || key == Qt::Key_Select;
        break;
    }
    default:
        return false;
    }
    if (toggle) {
        const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }
    return toggle;
}

QWidget *DBGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!isDropDown(index))
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto *combo = new QComboBox(parent);
    // The key travels as the entry's user data, so setModelData can return it while the user sees
    // the text.
    for (const LookupList::Item &item : gridModel(index)->dropDownItems(index.column()))
        combo->addItem(item.text, item.key);
    // Picking an entry is the whole edit.
    connect(combo, &QComboBox::activated, this, &DBGridDelegate::commitAndClose);
    return combo;
}

void DBGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *combo = qobject_cast<QComboBox *>(editor);
    if (!combo || !isDropDown(index)) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    combo->setCurrentIndex(LookupList::indexOf(gridModel(index)->dropDownItems(index.column()), index.data(Qt::EditRole)));
}

void DBGridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *combo = qobject_cast<QComboBox *>(editor);
    if (!combo || !isDropDown(index)) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    const QVariant key = combo->currentData();
    // Picking the entry already stored writes nothing, which spares the row an edit and a post.
    if (combo->currentIndex() >= 0 && !LookupList::sameKey(key, index.data(Qt::EditRole)))
        model->setData(index, key, Qt::EditRole);
}

// Runs as a slot of the combo box, which sender() returns. commitData must come first, because the
// view then calls setModelData while the editor still exists; closeEditor lets the view dispose of
// it.
void DBGridDelegate::commitAndClose()
{
    auto *editor = qobject_cast<QWidget *>(sender());
    Q_EMIT commitData(editor);
    Q_EMIT closeEditor(editor);
}
