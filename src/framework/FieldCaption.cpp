// SPDX-License-Identifier: MIT
#include "FieldCaption.h"
#include "DBNumEdit.h"
#include "DBRadioGroup.h"
#include "db/Query.h"
#include "widgets/DBCheckBox.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/DBMemo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace {

QString plain(QString caption)
{
    caption.remove(u'&');
    caption = caption.trimmed();
    if (caption.endsWith(u':'))
        caption.chop(1);
    return caption.trimmed();
}

template<class Control>
bool boundTo(QWidget *widget, const Query &query, const QString &fieldName)
{
    const auto *control = qobject_cast<Control *>(widget);
    return control && control->dataSource() && control->dataSource()->dataSet() == &query
        && control->dataField().compare(fieldName, Qt::CaseInsensitive) == 0;
}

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
        QLayoutItem *left = column > 0 ? grid->itemAtPosition(row, column - 1) : nullptr;
        return left ? qobject_cast<QLabel *>(left->widget()) : nullptr;
    }
    return nullptr;
}

QString controlCaption(QWidget *control)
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
    return title.isEmpty() ? text : QStringLiteral("%1 (%2)").arg(text, title);
}

} // namespace

QString FieldCaption::of(const QWidget *screen, const Query &query, const QString &fieldName)
{
    for (QWidget *w : screen->findChildren<QWidget *>()) {
        if (boundTo<DBEdit>(w, query, fieldName) || boundTo<DBCheckBox>(w, query, fieldName)
            || boundTo<DBMemo>(w, query, fieldName) || boundTo<DBLookupComboBox>(w, query, fieldName)
            || boundTo<DBNumEdit>(w, query, fieldName) || boundTo<DBRadioGroup>(w, query, fieldName)) {
            if (const QString caption = controlCaption(w); !caption.isEmpty())
                return caption;
        }
    }
    for (const DBGrid *grid : screen->findChildren<DBGrid *>()) {
        if (!grid->dataSource() || grid->dataSource()->dataSet() != &query)
            continue;
        for (const DBGridColumn &column : grid->columns()) {
            if (column.fieldName.compare(fieldName, Qt::CaseInsensitive) == 0 && !column.title.isEmpty())
                return plain(column.title);
        }
    }
    return fieldName;
}
