// SPDX-License-Identifier: MIT
#pragma once

#include "ApplyToCompanies.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

class DBGrid;
class FormTranslation;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class SettingsTree;

// "Aplicar a várias empresas": the user chooses settings and lists of one company (the copy
// dialog's page tree), the companies to write them into (those he may access that have
// parameters; a search and "Marcar todas"), sees per company what would change, and applies them
// company by company with a progress that can be cancelled after the company being written. The
// result table (applied / refused and why / unchanged) prints or goes to PDF through the listing.
class ApplyToCompaniesDialog : public QDialog
{
    Q_OBJECT
public:
    ApplyToCompaniesDialog(double source, QWidget *parent);
    ~ApplyToCompaniesDialog() override;

    SettingsTree *trvConfiguracoes;
    QLineEdit *edtLocalizaEmpresa;
    QCheckBox *chkTodas;
    QListWidget *lstEmpresas;
    QTreeWidget *trvPrevia;
    DBGrid *grdResultado;
    QLabel *lblSituacao;
    QPushButton *B_Previa, *B_Aplicar, *B_Imprimir, *B_Fechar;
    FormTranslation *translation;

    // The companies offered, in the list's order.
    QList<double> empresas() const;
    void marcaEmpresa(double company, bool checked);
    // The companies checked (hidden by the search or not), in the list's order.
    QList<double> empresasMarcadas() const;

    // "Pré-visualizar": what would change in each company checked.
    void previa();
    // "Aplicar": writes, company by company.
    void aplica();
    // "Imprimir": the result table's listing.
    void imprime();
    const std::vector<ApplyToCompanies::Result> &resultados() const { return m_results; }

private:
    void fillSettings();
    void fillCompanies();
    void filterCompanies(const QString &text);
    void checkAll(bool checked);
    void updateButtons();
    ApplyToCompanies::Choice choice() const;
    // Runs `step` for each company checked under a progress that can be cancelled; the
    // companies not reached get `cancelled`.
    void forEachCompany(const QString &doing, const std::function<ApplyToCompanies::Result(double)> &step);
    void showResults();
    // A text of the dialog in the user's language.
    QString text(const char *key) const;
    QString outcome(ApplyToCompanies::Outcome outcome) const;
    QString detailOf(const ApplyToCompanies::Result &r) const;

    std::unique_ptr<ApplyToCompanies> m_apply;
    std::vector<ApplyToCompanies::Result> m_results;
    QStackedWidget *m_bottom;
    Query m_resultRows;
    DataSource m_resultSource;
    UpdateSql m_resultUpdate;
};
