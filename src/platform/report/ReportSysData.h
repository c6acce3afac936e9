// SPDX-License-Identifier: MIT
#pragma once

#include "ReportText.h"

// Data the report itself supplies: when it was printed (date and time, or the date alone), the
// number of the page.
class ReportSysData : public ReportText
{
public:
    enum class Kind { DateTime, Date, PageNumber };

    ReportSysData(QString name, Kind kind) : ReportText(std::move(name)), m_kind(kind) {}

    Kind kind() const { return m_kind; }
    QString text(const ReportContext &context) const override;

private:
    Kind m_kind;
};
