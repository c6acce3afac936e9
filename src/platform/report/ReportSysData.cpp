// SPDX-License-Identifier: MIT
#include "ReportSysData.h"
#include "ReportContext.h"

// Formats the print time or page number of the context it is given, so one element can show a new
// number on each page.
QString ReportSysData::text(const ReportContext &context) const
{
    switch (m_kind) {
    case Kind::DateTime: return context.printedAt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case Kind::Date: return context.printedAt.toString(QStringLiteral("dd/MM/yyyy"));
    case Kind::PageNumber: return QString::number(context.pageNumber);
    }
    return {};
}
