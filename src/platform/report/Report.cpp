// SPDX-License-Identifier: MIT
#include "Report.h"
#include "ReportContext.h"
#include "ReportPreview.h"
#include "core/Clock.h"
#include "core/KorvaException.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace {

// Lays a report out in 1/96 inch units and hands its pages to a sink, which supplies a painter
// scaled to its device and says after each page whether to go on. run() holds the layout that
// printing, PDF export and page pictures share; they differ only in the sink they pass. It opens
// the data, keeps one row read ahead, and fills pages until no row waits or the sink stops it.
void toUnits(QPainter &painter, const QPaintDevice &device)
{
    painter.scale(device.logicalDpiX() / ReportPageSetup::unitsPerInch,
                  device.logicalDpiY() / ReportPageSetup::unitsPerInch);
}

// Pages of a printer or a PDF file: one painter for all pages, begun with the first page, so
// a report that prints no page leaves no blank one behind.
class DeviceSink : public Report::PageSink
{
public:
    DeviceSink(QPagedPaintDevice &device, QString name) : m_device(device), m_name(std::move(name)) {}

    QPainter &beginPage(int pageNumber) override
    {
        if (!m_painter.isActive()) {
            if (!m_painter.begin(&m_device))
                throw KorvaException(QStringLiteral("Não foi possível imprimir em \"%1\".").arg(m_name));
        } else if (pageNumber > 1) {
            // begin() has already opened the first page, so only later ones ask for a new page.
            m_device.newPage();
        }
        // The painter stays active across pages, so without the reset the scales would multiply:
        // at 600 dpi, 6.25 on page one and about 39 on page two.
        m_painter.resetTransform();
        toUnits(m_painter, m_device);
        m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
        return m_painter;
    }
    bool endPage(int) override { return true; }
    // At 600 dpi this is 0.16: a 10 point font is set to 1.6 points, and the painter's scale of
    // 6.25 brings it back to 10.
    double fontScale() const override { return ReportPageSetup::unitsPerInch / m_device.logicalDpiY(); }

private:
    QPagedPaintDevice &m_device;
    QString m_name;
    QPainter m_painter;
};

// One page as a picture of the sheet; the pages before it are drawn over and over on the same
// picture, since laying them out is what reaches the page's first row.
class ImageSink : public Report::PageSink
{
public:
    ImageSink(const ReportPageSetup &setup, double dotsPerInch, int wanted) : m_setup(setup), m_wanted(wanted)
    {
        const double scale = dotsPerInch / ReportPageSetup::unitsPerInch;
        const QSizeF sheet = setup.paperSize() * scale;
        m_image = QImage(qRound(sheet.width()), qRound(sheet.height()), QImage::Format_RGB32);
        // toUnits() and fontScale() read the resolution back from the image, so it must carry the
        // requested one: 96 dpi is stored as 3780 dots per meter.
        m_image.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
        m_image.setDotsPerMeterY(qRound(dotsPerInch / 0.0254));
    }

    QPainter &beginPage(int) override
    {
        m_image.fill(Qt::white);
        m_painter.begin(&m_image);
        m_painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        toUnits(m_painter, m_image);
        // The picture covers the whole sheet, while bands are placed from the corner of the
        // printable area.
        m_painter.translate(m_setup.printableOrigin());
        return m_painter;
    }
    bool endPage(int pageNumber) override
    {
        m_painter.end();
        // Stays false when the report ends before the wanted page, and image() then returns a null
        // picture.
        m_reached = pageNumber == m_wanted;
        return !m_reached;
    }
    double fontScale() const override { return ReportPageSetup::unitsPerInch / m_image.logicalDpiY(); }

    QImage image() const { return m_reached ? m_image : QImage(); }

private:
    const ReportPageSetup &m_setup;
    int m_wanted;
    bool m_reached = false;
    QImage m_image;
    QPainter m_painter;
};

// Ends the data's pass however printing ends.
struct Pass
{
    explicit Pass(ReportData *data) : data(data)
    {
        if (data)
            data->open();
    }
    ~Pass()
    {
        if (data)
            data->close();
    }
    // A report without data counts as one without rows.
    bool next() { return data && data->next(); }
    ReportData *data;
};

} // namespace

Report::Report()
{
    m_font = QFont(QStringLiteral("Arial"), 10);
}

Report::~Report() = default;

ReportBand &Report::band(ReportBand::Kind kind, const QString &name)
{
    if (ReportBand *b = findBand(kind))
        return *b;
    m_bands.push_back(std::make_unique<ReportBand>(kind, name));
    return *m_bands.back();
}

ReportBand *Report::findBand(ReportBand::Kind kind) const
{
    for (const auto &b : m_bands) {
        if (b->kind() == kind)
            return b.get();
    }
    return nullptr;
}

int Report::run(PageSink &sink)
{
    if (beforePrint)
        beforePrint(*this);
    ReportContext context;
    context.font = m_font;
    context.fontScale = sink.fontScale();
    context.printedAt = Clock::now();
    context.data = m_data.get();
    Pass pass(m_data.get());
    // From here on hasRow means that a row has been read and still waits to be printed.
    bool hasRow = pass.next();
    if (!hasRow && !m_printIfEmpty)
        return 0;

    // Bands are looked up after beforePrint, so it can still add, enable or disable them; enabling
    // or disabling one later in the run has no effect.
    auto enabled = [this](ReportBand::Kind kind) {
        ReportBand *b = findBand(kind);
        return b && b->isEnabled() ? b : nullptr;
    };
    ReportBand *header = enabled(ReportBand::Kind::PageHeader);
    ReportBand *columns = enabled(ReportBand::Kind::ColumnHeader);
    ReportBand *detail = enabled(ReportBand::Kind::Detail);
    ReportBand *footer = enabled(ReportBand::Kind::PageFooter);
    const QSizeF area = m_pageSetup.printableSize();
    const qreal bottom = area.height() - (footer ? footer->height() : 0);

    int page = 0;
    bool more = true;
    while (more) {
        context.pageNumber = ++page;
        QPainter &painter = sink.beginPage(page);
        // Prints a band at `top` unless `fits` refuses its height; returns the height taken.
        auto print = [&](ReportBand *band, qreal top, const std::function<bool(qreal)> &fits = {}) -> qreal {
            if (band->beforePrint)
                band->beforePrint(*band);
            const qreal height = band->printHeight(painter, area.width(), context);
            // A refused band has painted nothing, but its beforePrint has run and runs again when
            // the same row is tried on the next page.
            if (fits && !fits(height))
                return -1;
            painter.save();
            band->paint(painter, QRectF(0, top, area.width(), height), context);
            painter.restore();
            return height;
        };
        qreal y = 0;
        if (header && (page > 1 || m_firstPageHeader))
            y += print(header, y);
        if (columns)
            y += print(columns, y);
        // A row taller than a whole page still prints, cut at the footer, rather than never.
        for (int rows = 0; hasRow; ++rows) {
            if (detail) {
                // With an area 1046 high, a footer of 20 and rows of 20 starting at 0, bottom is
                // 1026: 51 rows fit, and the next would end at 1040. Leaving the loop before
                // next() keeps that row for the following page.
                const qreal taken = print(detail, y, [&](qreal h) { return rows == 0 || y + h <= bottom; });
                if (taken < 0)
                    break;
                y += taken;
            }
            hasRow = pass.next();
        }
        if (footer && (hasRow || m_lastPageFooter))
            print(footer, bottom);
        // endPage() comes first so that the last page is ended too, even though no row is left.
        more = sink.endPage(page) && hasRow;
    }
    return page;
}

int Report::print(QPrinter &printer)
{
    printer.setPageLayout(m_pageSetup.pageLayout());
    printer.setDocName(m_title);
    DeviceSink sink(printer, printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName());
    return run(sink);
}

int Report::exportPdf(const QString &fileName)
{
    QPdfWriter writer(fileName);
    writer.setPageLayout(m_pageSetup.pageLayout());
    writer.setTitle(m_title);
    DeviceSink sink(writer, fileName);
    return run(sink);
}

QImage Report::renderPage(int pageNumber, double dotsPerInch)
{
    ImageSink sink(m_pageSetup, dotsPerInch, pageNumber);
    run(sink);
    return sink.image();
}

void Report::preview(QWidget *parent)
{
    ReportPreview dialog(*this, parent);
    dialog.exec();
}
