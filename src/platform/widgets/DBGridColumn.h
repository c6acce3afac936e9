// SPDX-License-Identifier: MIT
#pragma once

#include "db/DataSource.h"
#include "db/Query.h"

#include <QPointer>
#include <QString>
#include <QStringList>


// One column of a DBGrid, as the screen defines it.
struct DBGridColumn
{
    QString fieldName;
    // Empty: the field name.
    QString title;
    // Pixels; 0 keeps the grid's default.
    int width = 0;
    // Empty: numbers to the right, everything else to the left.
    Qt::Alignment alignment;
    Qt::Alignment titleAlignment = Qt::AlignLeft;
    bool readOnly = false;
    bool visible = true;

    // A check-box column: checked while the field's text is valueChecked.
    bool checkBox = false;
    QString valueChecked = QStringLiteral("1");
    QString valueUnchecked = QStringLiteral("0");

    // A drop-down column, either over fixed items (stored as they read) or over a list query
    // whose lookupKeyField is stored and whose lookupListField is shown.
    QStringList pickList;
    QPointer<DataSource> lookupSource;
    QString lookupKeyField;
    QString lookupListField;

    // Index into the grid's band titles; -1 when the grid has no bands.
    int band = -1;

    bool isDropDown() const { return !pickList.isEmpty() || lookupSource; }
};
