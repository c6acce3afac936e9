// SPDX-License-Identifier: MIT
#pragma once

#include <QChar>
#include <QString>

// Process-wide conversion settings between values and text (Brazilian by default).
struct FormatSettings
{
    QChar decimalSeparator = QLatin1Char(',');
    QChar thousandSeparator = QLatin1Char('.');
    QString shortDateFormat = QStringLiteral("dd/mm/yyyy");

    static FormatSettings &global();
};
