// SPDX-License-Identifier: MIT
#pragma once

#include "ReportBand.h"
#include "ReportData.h"
#include "ReportPageSetup.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QWidget;

// A banded report: page setup, one band of each kind, the rows it prints and how it prints
// them. Pages are laid out as the rows are read, one page after the other, so the first page
// is out before the last row is read and memory does not grow with the number of rows.
class Report
{
public:
    Report();
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    const ReportPageSetup &pageSetup() const { return m_pageSetup; }
    void setPageSetup(const ReportPageSetup &setup) { m_pageSetup = setup; }
    void setOrientation(QPageLayout::Orientation orientation) { m_pageSetup.orientation = orientation; }
    // Every band is as wide as the printable area: 718 units on A4 portrait, 1046 on landscape.
    qreal bandWidth() const { return m_pageSetup.printableSize().width(); }

    // The band of a kind, made on first use.
    ReportBand &band(ReportBand::Kind kind, const QString &name = {});
    ReportBand *findBand(ReportBand::Kind kind) const;

    const QFont &font() const { return m_font; }
    void setFont(const QFont &font) { m_font = font; }
    // The preview's caption and the title of an exported file.
    const QString &title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    // Without rows the report still prints one page with its header and footer.
    bool printIfEmpty() const { return m_printIfEmpty; }
    void setPrintIfEmpty(bool on) { m_printIfEmpty = on; }
    // Whether the page header prints on the first page and the page footer on the last.
    bool firstPageHeader() const { return m_firstPageHeader; }
    void setFirstPageHeader(bool on) { m_firstPageHeader = on; }
    bool lastPageFooter() const { return m_lastPageFooter; }
    void setLastPageFooter(bool on) { m_lastPageFooter = on; }

    ReportData *data() const { return m_data.get(); }
    void setData(std::unique_ptr<ReportData> data) { m_data = std::move(data); }

    // Runs each time the report starts printing, before its first band.
    std::function<void(Report &)> beforePrint;

    // Each returns the number of pages printed. A device that cannot be written to throws.
    int print(QPrinter &printer);
    int exportPdf(const QString &fileName);
    // One page (from 1) as a picture of the whole sheet at the given resolution; printing
    // stops after it. A page past the last gives a null image.
    QImage renderPage(int pageNumber, double dotsPerInch = 96);
    // The modal print preview, from which the user prints or saves.
    void preview(QWidget *parent = nullptr);

    // Where pages go while the report prints.
    class PageSink
    {
    public:
        virtual ~PageSink() = default;
        // The painter for the page, in report units, its origin at the printable area's corner.
        virtual QPainter &beginPage(int pageNumber) = 0;
        // False stops printing after this page.
        virtual bool endPage(int pageNumber) = 0;
        // 96 / the device's dots per inch: see ReportContext.
        virtual double fontScale() const = 0;
    };
    int run(PageSink &sink);

private:
    ReportPageSetup m_pageSetup;
    std::vector<std::unique_ptr<ReportBand>> m_bands;
    QFont m_font;
    QString m_title;
    bool m_printIfEmpty = true;
    bool m_firstPageHeader = true;
    bool m_lastPageFooter = true;
    std::unique_ptr<ReportData> m_data;
};
