// SPDX-License-Identifier: MIT
#pragma once

#include "db/DataSource.h"
#include "db/Query.h"
#include "framework/C_DetailGrid5.h"

#include <QHash>

class DBEdit;
class DBLookupComboBox;
class QTabWidget;

// "Detalhes de Transportes": one company's transport settings, on the list screen's datasets.
// Its controls are bound to DS_MainTable: a company list while the row is new, and the row's
// edited columns grouped by the pages of the parameters screen.
class TF_ParametroTransportadoraDetalhe : public TF_DetailGrid5
{
    Q_OBJECT
public:
    explicit TF_ParametroTransportadoraDetalhe(QWidget *owner);

    DBLookupComboBox *DBLookupComboBox1;
    QTabWidget *pgcParametros;
    Query Q_Empresa;
    DataSource DS_Empresa;

    // The edit bound to a column of the row, if the screen has one.
    DBEdit *editFor(const QString &column) const { return m_edits.value(column.toUpper()); }

    void FormShow() override;
    void B_NovoClick() override;
    // The company chosen in the list becomes the new row's company.
    void DBLookupComboBox1CloseUp();

private:
    QHash<QString, DBEdit *> m_edits;
};
