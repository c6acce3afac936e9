// SPDX-License-Identifier: MIT
#pragma once

#include <QDate>
#include <QPrintPreviewDialog>

class QAction;
class Report;

// The report's modal preview: maximized, the whole page in view, captioned with the report's
// title, with the toolkit's print and page commands and a "Salvar" command that writes the
// report to a PDF file.
class ReportPreview : public QPrintPreviewDialog
{
    Q_OBJECT
public:
    ReportPreview(Report &report, QWidget *parent = nullptr);

    Report &report() const { return m_report; }
    QAction *saveAction() const { return m_save; }
    // The name a saved file is offered: the report's title and the day ("Relação X 2026-12-18.pdf"),
    // without the characters a file name cannot hold.
    static QString defaultFileName(const QString &title, const QDate &day);

private:
    void save();

    Report &m_report;
    QAction *m_save;
};
