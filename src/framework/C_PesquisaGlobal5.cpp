// SPDX-License-Identifier: MIT
#include "C_PesquisaGlobal5.h"
#include "core/Abort.h"
#include "widgets/DBGrid.h"
#include "widgets/ExceptionGuard.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

// Specialises the shared field search dialog by filling in its hooks. Open passes the request to
// the base class, panelPrepared adapts the search panel to the style and records whether it is in
// use, and FormShow relies on that record to place the focus. After each opening of the query
// ROWID columns are hidden, and after a search the number of rows found decides what happens next.
TF_PesquisaGlobal5 *F_PesquisaGlobal5 = nullptr;

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *parent)
    : FieldSearchDialog({QSize(540, 438), true, "&Localizar", "Localizar1", "Localizar", true},
                        {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo")},
                        parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    ExceptionGuard::connect(Word_Search, &QLineEdit::textChanged, this, [this](const QString &) { Word_SearchChange(); });
    Query.afterOpen = [this](::Query &) { QueryAfterOpen(); };
}

QVariant TF_PesquisaGlobal5::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString &OrderField)
{
    return openList(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField);
}

void TF_PesquisaGlobal5::panelPrepared(pgStyle Style)
{
    const bool words = Style == pgWordSearch;
    B_Localiza->setVisible(words);
    if (words) {
        // Chosen before the removal, so DefaultField counts a ROWID column too.
        for (int i = ComboBox1->count() - 1; i >= 0; --i) {
            // Compared in upper case, so "rowid" matches as well; only the last such entry is
            // removed.
            if (ComboBox1->itemText(i).toUpper() == QLatin1String("ROWID")) {
                ComboBox1->removeItem(i);
                break;
            }
        }
    }
    m_searchPanelInUse = words;
}

void TF_PesquisaGlobal5::FormShow()
{
    if (m_searchPanelInUse) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

void TF_PesquisaGlobal5::Word_SearchChange()
{
    // An empty word disables the button, though spaces alone count as text.
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void TF_PesquisaGlobal5::QueryAfterOpen()
{
    const QVector<DBGridColumn> &columns = DBGrid1->columns();
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).fieldName.toUpper() == QLatin1String("ROWID"))
            DBGrid1->setColumnVisible(i, false);
    }
}

void TF_PesquisaGlobal5::searched()
{
    int rows = 0;
    for (Query.first(); !Query.eof(); Query.next()) {
        // Counting stops at the second row, which is enough to know the choice is the user's, so a
        // long result is not read through.
        if (++rows == 2) {
            Query.first();
            throw Abort();
        }
    }
    // Goes through the button, so the row is confirmed just as by a user's click; with no rows the
    // dialog simply stays open.
    if (rows == 1)
        B_OK->click();
}
