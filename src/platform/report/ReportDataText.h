// SPDX-License-Identifier: MIT
#pragma once

#include "ReportContext.h"
#include "ReportData.h"
#include "ReportText.h"

// A field of the current row of the report's data.
class ReportDataText : public ReportText
{
public:
    ReportDataText(QString name, QString fieldName) : ReportText(std::move(name)), m_fieldName(std::move(fieldName)) {}

    const QString &fieldName() const { return m_fieldName; }
    QString text(const ReportContext &context) const override
    {
        return context.data ? context.data->text(m_fieldName) : QString();
    }

private:
    QString m_fieldName;
};
