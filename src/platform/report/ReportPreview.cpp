// SPDX-License-Identifier: MIT
#include "ReportPreview.h"
#include "Report.h"
#include "widgets/ExceptionGuard.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPrinter>
#include <QRegularExpression>
#include <QStyle>
#include <QToolBar>

// Shows a report in the toolkit's preview dialog by printing it again whenever the dialog asks for
// its pages, and adds a save command to the dialog's toolbar. Saving does not reuse the previewed
// pages: it runs the report once more into a PDF file. The report is held by reference and must
// outlive the dialog.
ReportPreview::ReportPreview(Report &report, QWidget *parent) : QPrintPreviewDialog(parent), m_report(report)
{
    setWindowTitle(report.title());
    setWindowState(windowState() | Qt::WindowMaximized);
    // The preview asks for the pages when it opens, when the printer changes and to print them;
    // an error on the way reaches the error dialog, not Qt's event loop.
    ExceptionGuard::connect(this, &QPrintPreviewDialog::paintRequested, this,
                            [this](QPrinter *printer) { m_report.print(*printer); });
    m_save = new QAction(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Salvar"), this);
    m_save->setObjectName(QStringLiteral("saveAction"));
    m_save->setToolTip(QStringLiteral("Salvar o relatório em arquivo"));
    ExceptionGuard::connect(m_save, &QAction::triggered, this, [this](bool) { save(); });
    if (auto *bar = findChild<QToolBar *>())
        bar->addAction(m_save);
}

QString ReportPreview::defaultFileName(const QString &title, const QDate &day)
{
    static const QRegularExpression forbidden(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]+"));
    // Each run of forbidden characters becomes a space and repeated spaces collapse: "Vendas:
    // 01/02" becomes "Vendas 01 02".
    QString name = QString(title).replace(forbidden, QStringLiteral(" ")).simplified();
    if (name.isEmpty())
        name = QStringLiteral("Relatorio");
    return name + u' ' + day.toString(Qt::ISODate) + QStringLiteral(".pdf");
}

void ReportPreview::save()
{
    const QString pdf = QStringLiteral("Arquivo PDF (*.pdf)");
    QString fileName = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar"), defaultFileName(m_report.title(), QDate::currentDate()), pdf);
    // The name is empty when the user cancels.
    if (fileName.isEmpty())
        return;
    // "lista.v2" becomes "lista.v2.pdf", while "lista.PDF" stays as it is.
    if (QFileInfo(fileName).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) != 0)
        fileName += QStringLiteral(".pdf");
    m_report.exportPdf(fileName);
}
