// SPDX-License-Identifier: MIT
#pragma once

#include "FieldSearchDialog.h"

// The lookup search dialog the screens open: the caller's SELECT with an optional initial sort,
// ROWID columns kept out of sight, and a search that finds exactly one row chooses it at once.
class TF_PesquisaGlobal5 : public FieldSearchDialog
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget *parent = nullptr);

    // The value of column ResultField (1-based) of the row the user confirmed; Null when the user
    // cancelled, closed the window or confirmed an empty list. A database error while opening
    // the list goes to the caller and the dialog is not shown.
    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString &OrderField);

    void Word_SearchChange();
    void QueryAfterOpen();

protected:
    void FormShow() override;
    void panelPrepared(pgStyle Style) override;
    // One row: confirmed. Two or more: back on the first and a silent stop, so whoever started
    // the search goes no further.
    void searched() override;

private:
    bool m_searchPanelInUse = false;
};

extern TF_PesquisaGlobal5 *F_PesquisaGlobal5;
