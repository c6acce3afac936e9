// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>

class QComboBox;
class QLineEdit;
class Query;

// One panel of the filter builder's control grid: the connector, field and operator lists and
// the two value edits of one criteria row. It shows the row it is given and reports what the
// user changes; the builder writes it into the criteria table.
class FilterRowPanel : public QFrame
{
    Q_OBJECT
public:
    // The criteria table's columns, in its order.
    enum Column { CONECTOR, CAMPO, OPERADOR, VALOR1, VALOR2 };

    FilterRowPanel(QWidget *parent, const QStringList &operators);

    QComboBox *DBComboBox1; // connector
    QComboBox *DBComboBox3; // field
    QComboBox *DBComboBox2; // operator
    QLineEdit *DBEdit1;     // first value
    QLineEdit *DBEdit2;     // second value, "ENTRE" only

    void setFieldNames(const QStringList &names);
    // Shows row `row` of `criteria`, or an empty panel when the table has no such row.
    void showRow(Query &criteria, int row);
    int row() const { return m_row; }
    void setCurrent(bool current);

Q_SIGNALS:
    // The user moved into the panel (focus or click).
    void entered(FilterRowPanel *panel);
    // The user chose or typed a new value of one column.
    void edited(FilterRowPanel *panel, int column, const QString &value);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The first value is locked for "NULO", the second for any operator but "ENTRE".
    void lockValues(const QString &operador);

    int m_row = -1;
};
