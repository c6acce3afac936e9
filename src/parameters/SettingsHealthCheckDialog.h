// SPDX-License-Identifier: MIT
#pragma once

#include "SettingsHealthCheck.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"

#include <QDialog>
#include <functional>

class DBGrid;
class FormTranslation;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Verificar configurações": runs SettingsHealthCheck over every company with a progress that can
// be cancelled, and shows what it found in a grid (company, setting, problem, severity) that
// sorts by a column's title, filters by text and severity, prints through the listing, and opens
// a company's detail screen on the setting with a double click.
class SettingsHealthCheckDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SettingsHealthCheckDialog(QWidget *parent);
    ~SettingsHealthCheckDialog() override;

    DBGrid *grdProblemas;
    QLineEdit *edtFiltro;
    QComboBox *cmbGravidade;
    QLabel *lblSituacao;
    QPushButton *B_Imprimir, *B_Fechar;
    FormTranslation *translation;

    // Checks every company; false when the user cancelled (what was found so far is shown).
    bool verifica();
    const std::vector<SettingsHealthCheck::Problem> &problemas() const { return m_problems; }
    // The problems the grid shows, in its order.
    std::vector<const SettingsHealthCheck::Problem *> mostrados() const { return m_shown; }
    // Sorts by a column of the grid; the same column again reverses the order.
    void ordena(int column);
    void imprime();
    // A double click: the company's detail screen on the setting (company, setting index).
    std::function<void(double, int)> abreConfiguracao;
    // A severity in the user's language.
    QString gravidade(SettingsHealthCheck::Severity severity) const;

private:
    void fill();
    QString text(const char *key) const;
    QString textOf(const SettingsHealthCheck::Problem &p, int column) const;

    std::vector<SettingsHealthCheck::Problem> m_problems;
    std::vector<const SettingsHealthCheck::Problem *> m_shown;
    int m_sortColumn = -1;
    bool m_descending = false;
    int m_checked = 0;
    Query m_rows;
    DataSource m_source;
    UpdateSql m_update;
};
