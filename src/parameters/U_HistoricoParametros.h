// SPDX-License-Identifier: MIT
#pragma once

#include "db/DataSource.h"
#include "db/Query.h"
#include "framework/C_Form5.h"

class DBGrid;
class QComboBox;
class QLineEdit;

// "Histórico de Alterações": a company's change history of its transport settings, newest first,
// a page at a time; filtered by field, user and period, printed through the grid listing.
class TF_HistoricoParametros : public TF_Single_Form5
{
    Q_OBJECT
public:
    TF_HistoricoParametros(const QVariant &company, const QString &companyName, QWidget *parent = nullptr);
    ~TF_HistoricoParametros() override;

    // Shows the history modally; a user without the update right on the screen is told and refused.
    static void Abre(const QVariant &company, const QString &companyName, QWidget *parent);

    QToolButton *B_Filtra, *B_Imprime;
    QComboBox *cmbCampo;
    QLineEdit *edtUsuario, *edtDataInicial, *edtDataFinal;
    DBGrid *DBGrid1;
    Query Q_Historico;
    DataSource DS_Historico;

    // Reads the entries again with the filter as typed.
    void B_FiltraClick();
    void B_ImprimeClick();

private:
    void buildFilter();
    // The settings the history may record, by page.
    void fillFields();
    void buildGrid();

    QVariant m_company;
};
