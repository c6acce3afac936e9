// SPDX-License-Identifier: MIT
#pragma once

#include "report/Report.h"

class ReportImage;
class ReportLabel;
class ReportShape;
class ReportSysData;

// The standard page frame of the ERP's printed reports: A4 portrait with 10 mm margins, Arial
// 10, a page header with the company logo and the report's title, and a page footer with the
// date and time of printing and the page number. Prints even without rows; the preview opens
// maximized with the whole page in view and saves as PDF.
class TF_Relatorio_Default5
{
public:
    TF_Relatorio_Default5();
    virtual ~TF_Relatorio_Default5();
    TF_Relatorio_Default5(const TF_Relatorio_Default5 &) = delete;
    TF_Relatorio_Default5 &operator=(const TF_Relatorio_Default5 &) = delete;

    Report QuickRep;
    ReportBand *QRBand2;
    ReportImage *QRImage1;
    ReportLabel *QRLabel1;
    ReportShape *QRShape2;
    ReportBand *QRBand4;
    ReportShape *ShapeRodape;
    ReportLabel *QRLabel4;
    ReportLabel *QRLabel5;
    ReportSysData *QRSysData1;
    ReportLabel *QRLabel6;
    ReportSysData *QRSysData2;

    // The banner at the left of the footer of the ERP's printed reports.
    static QString bannerText() { return QStringLiteral("Korva ERP"); }

    void QuickRepBeforePrint(Report &Sender);
    void QRBand2BeforePrint(ReportBand &Sender);

private:
    void carregaLogotipo();
};
