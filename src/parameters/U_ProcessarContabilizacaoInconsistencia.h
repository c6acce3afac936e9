// SPDX-License-Identifier: MIT
#pragma once

#include "db/DataSource.h"
#include "db/Query.h"
#include "framework/C_Form5.h"
#include "report/Report.h"
#include "session/AccountingInconsistencyReport.h"

class DBGrid;
class QLabel;
class QueryReportData;
class ReportLabel;

// "Inconsistências Contábeis": the accounting inconsistencies this session recorded when an
// operation failed in the online accounting, in a grid the user can print. The error dialog
// creates it, shows it only when there are rows, and releases it.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5, public AccountingInconsistencyReport
{
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget *parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    Query Q_Inconsistencia;
    DataSource DS_Inconsistencia;
    DBGrid *DBGrid1;
    // The grid's footer under the "Empresa" column: the number of rows.
    QLabel *lblTotal;
    QToolButton *B_Imprime;

    // The company and period lines of the printout.
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    Report Relatorio;
    QueryReportData *Q_Relatorio;

    void FormCreate();
    // Prints straight to the system's default printer; without one, opens the preview, which
    // saves the report as PDF.
    void B_ImprimeClick();
    void RelatorioBeforePrint(Report &Sender);

    bool reopen() override;
    void showModal() override;

    // How the module hands the screen to the error dialog.
    static void installFactory();

private:
    void buildGrid();
    void buildReport();
    void placeTotal();

    ReportLabel *m_empresa = nullptr;
    ReportLabel *m_periodo = nullptr;
};
