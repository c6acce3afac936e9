// SPDX-License-Identifier: MIT
#pragma once

#include "ReportText.h"

// A fixed text.
class ReportLabel : public ReportText
{
public:
    ReportLabel(QString name, QString caption) : ReportText(std::move(name)), m_caption(std::move(caption)) {}

    const QString &caption() const { return m_caption; }
    void setCaption(const QString &caption) { m_caption = caption; }
    // Ignores the context, so the caption is the same on every row and page until setCaption()
    // changes it, for instance from a band's beforePrint.
    QString text(const ReportContext &) const override { return m_caption; }

private:
    QString m_caption;
};
