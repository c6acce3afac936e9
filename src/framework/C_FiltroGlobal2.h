// SPDX-License-Identifier: MIT
#pragma once

#include "FilterDialog.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"

#include <QDialog>
#include <QVariantList>
#include <array>
#include <memory>

class FilterRowPanel;
class FormToolBar;
class QLabel;
class QScrollBar;
class QToolButton;

// The filter builder of the list screens: the user puts together criteria (connector, column,
// operator, values) and, on OK, the list's main query is rewritten with them after the WHERE
// marker, tried with an always-false condition, and reopened. Values reach the statement only
// as literals of their column's type.
class TF_FiltroGlobal2 : public QDialog, public FilterDialog
{
    Q_OBJECT
public:
    static constexpr int visibleRows = 8;

    explicit TF_FiltroGlobal2(QWidget *owner = nullptr);
    ~TF_FiltroGlobal2() override;

    QToolButton *B_OK1;
    QToolButton *B_Cancela1;
    QLabel *Label1; // "Critério de Seleção"
    QToolButton *DBNavigator1Insert;
    QToolButton *DBNavigator1Delete;
    // The control grid: one panel per visible criteria row, and its scroll bar.
    std::array<FilterRowPanel *, visibleRows> panels{};
    QScrollBar *ScrollBar1;

    // The criteria table; rows are added, changed and removed in memory only.
    Query Q_Criterio;
    UpdateSql Upd_Criterio;
    DataSource DS_Criterio;
    Query QryTeste;

    QString CampoDefault;
    QVariantList ParametersValues;

    // The twelve operators, sorted, as the operator lists offer them.
    static QStringList operators();

    Query &criteria() override { return Q_Criterio; }
    // Shows the builder for a list's main query and, when the user confirms criteria the database
    // accepts, rewrites and reopens it; OK() tells whether it did.
    void Filtro(Query &MTable) override;
    bool OK() const override { return m_ok; }

    void B_OK1Click();
    void B_Cancela1Click() { reject(); }
    // New rows: "E", "IGUAL" and the list's first column.
    void Q_CriterioAfterInsert(Query &query);
    // Choosing "NULO" empties both values, any operator but "ENTRE" the second.
    void DBComboBox2Change(const QString &operador);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void insertRow();
    void deleteRow();
    void refresh();
    void panelEntered(FilterRowPanel *panel);
    void panelEdited(FilterRowPanel *panel, int column, const QString &value);
    // The WHERE lines of the criteria; throws when a row cannot become SQL.
    QStringList criteriaLines(const Query &MTable);
    QString criterionLine(const Query &MTable, int row);
    // Opens the statement as it will run, asking for no rows; false on any error.
    bool accepts(const QStringList &lines);
    void giveParameters(Query &query) const;

    std::unique_ptr<FormToolBar> m_toolBar;
    int m_top = 0;
    bool m_ok = false;
};
