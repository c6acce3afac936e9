// SPDX-License-Identifier: MIT
#include "ControlCaption.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace {

// Finds the words that name a control on screen by walking its parent's layout. of takes a
// button's or group box's own text; for other controls labelBeside locates the grid cell holding
// the control, with holds looking into nested layouts, and reads the label to its left. plain
// strips each caption found.
bool holds(QLayoutItem *item, const QWidget *widget)
{
    if (item->widget() == widget)
        return true;
    if (QLayout *inner = item->layout()) {
        for (int i = 0; i < inner->count(); ++i) {
            if (holds(inner->itemAt(i), widget))
                return true;
        }
    }
    return false;
}

// The label in the cell left of the one that holds the control, in the innermost grid.
QLabel *labelBeside(QLayout *layout, const QWidget *control)
{
    // Nested layouts go first, so the innermost grid with a label wins; an inner row without one
    // leaves the search to the grid around it.
    for (int i = 0; i < layout->count(); ++i) {
        if (QLayout *inner = layout->itemAt(i)->layout()) {
            if (QLabel *label = labelBeside(inner, control))
                return label;
        }
    }
    auto *grid = qobject_cast<QGridLayout *>(layout);
    if (!grid)
        return nullptr;
    for (int i = 0; i < grid->count(); ++i) {
        if (!holds(grid->itemAt(i), control))
            continue;
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(i, &row, &column, &rows, &columns);
        // Column 0 has no left neighbour, and an empty cell gives null as well.
        QLayoutItem *left = column > 0 ? grid->itemAtPosition(row, column - 1) : nullptr;
        return left ? qobject_cast<QLabel *>(left->widget()) : nullptr;
    }
    return nullptr;
}

} // namespace

QString ControlCaption::plain(QString caption)
{
    caption.remove(u'&');
    caption = caption.trimmed();
    // "&Nome :" is now "Nome :"; cutting the colon leaves "Nome ", which is why it is trimmed
    // again.
    if (caption.endsWith(u':'))
        caption.chop(1);
    return caption.trimmed();
}

QString ControlCaption::of(QWidget *control)
{
    if (auto *check = qobject_cast<QAbstractButton *>(control))
        return plain(check->text());
    if (auto *group = qobject_cast<QGroupBox *>(control))
        return plain(group->title());
    QWidget *parent = control->parentWidget();
    const QLabel *label = parent && parent->layout() ? labelBeside(parent->layout(), control) : nullptr;
    const QString text = label ? plain(label->text()) : QString();
    const auto *frame = qobject_cast<QGroupBox *>(parent);
    const QString title = frame ? plain(frame->title()) : QString();
    if (text.isEmpty())
        return title;
    // A label "Data:" in a frame "Entrega" gives "Data (Entrega)".
    return title.isEmpty() ? text : QStringLiteral("%1 (%2)").arg(text, title);
}
