// SPDX-License-Identifier: MIT
#include "FieldCaption.h"
#include "DBNumEdit.h"
#include "DBRadioGroup.h"
#include "db/Query.h"
#include "widgets/ControlCaption.h"
#include "widgets/DBCheckBox.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/DBMemo.h"

namespace {

// Looks up a field's caption in two passes over the screen's children, first the controls bound to
// the field, then the grid columns, and falls back to the field name. boundTo does the test for
// one control type: the control must be of that type, have a data source on this very query and
// name the field, ignoring case.
template<class Control>
bool boundTo(QWidget *widget, const Query &query, const QString &fieldName)
{
    const auto *control = qobject_cast<Control *>(widget);
    return control && control->dataSource() && control->dataSource()->dataSet() == &query
        && control->dataField().compare(fieldName, Qt::CaseInsensitive) == 0;
}

} // namespace

QString FieldCaption::of(const QWidget *screen, const Query &query, const QString &fieldName)
{
    for (QWidget *w : screen->findChildren<QWidget *>()) {
        if (boundTo<DBEdit>(w, query, fieldName) || boundTo<DBCheckBox>(w, query, fieldName)
            || boundTo<DBMemo>(w, query, fieldName) || boundTo<DBLookupComboBox>(w, query, fieldName)
            || boundTo<DBNumEdit>(w, query, fieldName) || boundTo<DBRadioGroup>(w, query, fieldName)) {
            // A control without a caption does not end the search: another control or a grid
            // column may still name the field.
            if (const QString caption = ControlCaption::of(w); !caption.isEmpty())
                return caption;
        }
    }
    for (const DBGrid *grid : screen->findChildren<DBGrid *>()) {
        // Compared by address, so a field of the same name in another query's grid is not taken.
        if (!grid->dataSource() || grid->dataSource()->dataSet() != &query)
            continue;
        for (const DBGridColumn &column : grid->columns()) {
            if (column.fieldName.compare(fieldName, Qt::CaseInsensitive) == 0 && !column.title.isEmpty())
                return ControlCaption::plain(column.title);
        }
    }
    return fieldName;
}
