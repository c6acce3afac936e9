// SPDX-License-Identifier: MIT
#pragma once

#include "LookupDialog.h"

#include <QVector>

class QLabel;
class QRadioButton;

// The oldest lookup search dialog: the caller writes the whole query into Query itself. With
// WordSearch the query compares an upper-cased column with LIKE against the parameter
// :WordSearch, which the dialog binds from the word and the match mode; the % and _ the user
// types are wildcards.
class TF_PesquisaGlobal : public LookupDialog
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget *parent = nullptr);

    // 1-based column of the value Open returns.
    int ResultField = 1;
    // Show the search panel.
    bool WordSearch = false;
    QLabel *Label1;
    QRadioButton *RadioButton1; // "Conteúdo"
    QRadioButton *RadioButton2; // "Iniciado por"
    QRadioButton *RadioButton3; // "Finalizado por"
    QAction *Pesquisar2;

    // The value of column ResultField of the row the user confirmed, or Null. A confirmed row
    // also becomes what GetResults reads.
    QVariant Open();
    // Column `index` (1-based) of the last confirmed row.
    QVariant GetResults(int index) const;

    // Sets :WordSearch from the word and reopens the query.
    void search() override;
    void DBGrid1TitleClick(int column) override;

    // Sorts a grid's query by the clicked column, ascending, or descending when it was already
    // sorted ascending by it. When the sorted query cannot open, "Erro no filtro!" is shown, the
    // previous statement comes back and the operation stops silently.
    static void sortByTitle(DBGrid *grid, int column);

protected:
    void FormShow() override;

private:
    void setWordParam();

    QVector<QVariant> Results;
};

extern TF_PesquisaGlobal *F_PesquisaGlobal;
