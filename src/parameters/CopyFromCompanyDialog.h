// SPDX-License-Identifier: MIT
#pragma once

#include "CompanySettingsComparison.h"
#include "SettingsTree.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidgetItem;
class TF_ParametroTransportadoraDetalhe;

// "Copiar de outra empresa": the user chooses a company he may access, sees page by page the
// settings whose value differs from the company shown, and chooses those to copy. "Aplicar"
// writes them into the detail screen's row (and has the lists chosen copied when the row is
// saved); nothing reaches the database until the user saves the screen.
class CopyFromCompanyDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CopyFromCompanyDialog(TF_ParametroTransportadoraDetalhe &screen);
    ~CopyFromCompanyDialog() override;

    QComboBox *cmbEmpresaOrigem;
    SettingsTree *trvDiferencas;
    QLabel *lblSituacao;
    QPushButton *B_Aplicar;
    QPushButton *B_Cancelar;

    // The companies offered: those the user may access that have transport parameters, except
    // the one shown. Their codes, in the list's order.
    QList<double> companies() const;
    // Compares with `company` (one of companies()) and lists what differs.
    void escolheEmpresa(double company);
    // The row of a setting (by its column) or of a list (by its query), or null.
    QTreeWidgetItem *itemFor(const QString &name) const;
    const CompanySettingsComparison *comparison() const { return m_comparison.get(); }

    // Writes what is checked into the screen and closes.
    void aplica();

private:
    void fillCompanies();
    void showDifferences();
    void updateApply();

    TF_ParametroTransportadoraDetalhe &m_screen;
    std::unique_ptr<CompanySettingsComparison> m_comparison;
};
