// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class Query;
class QWidget;

// The name a screen gives a field of a query: the text of the check box or option group bound
// to it, or the label beside its control (with the title of the frame around it), or the title
// of a grid column showing it; else the field's own name.
class FieldCaption
{
public:
    static QString of(const QWidget *screen, const Query &query, const QString &fieldName);
};
