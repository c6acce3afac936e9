// SPDX-License-Identifier: MIT
#pragma once

#include "LookupDialog.h"

class QComboBox;
class QRadioButton;

// pgSingle shows the list only; pgWordSearch also the search panel.
enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

// The lookup dialogs that wrap the caller's SELECT and write their own filter and sort lines
// between the "/* Clausula WHERE */" and "/* Clausula ORDER BY */" markers: the user picks a
// column, an operator and the case handling, and types the word.
class FieldSearchDialog : public LookupDialog
{
    Q_OBJECT
public:
    QComboBox *ComboBox1; // column
    QComboBox *ComboBox2; // operator
    QRadioButton *RadioMaiuscula;
    QRadioButton *RadioMinuscula;
    QRadioButton *RadioIdentico;
    QAction *Localizar1;

    // The comparison that follows the column in the WHERE line. The trimmed value is always one
    // string literal, its quotes doubled; for the three LIKE operators the % and _ typed in it are
    // wildcards.
    static QString Predicado(const QString &operador, const QString &valor);

    // Replaces the filter line by the panel's comparison and reopens the list.
    void search() override;
    // Sorts ascending by the clicked column; the filter stays.
    void DBGrid1TitleClick(int column) override;

protected:
    // The operator list starts with the three LIKE operators in the given order, then "=", "<",
    // "<=", ">", ">=" and "<>".
    FieldSearchDialog(const Design &design, const QStringList &likeOperators, QWidget *parent);

    // Open: the list over the caller's SQL, the panel per style, then the modal dialog; the value of
    // column ResultField (1-based) of the row chosen, or Null.
    QVariant openList(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                      const QString &OrderField);
    // After the panel is set for a call, before the dialog shows.
    virtual void panelPrepared(pgStyle) {}
    // After a search opened the list.
    virtual void searched() {}
};
