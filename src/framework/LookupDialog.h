// SPDX-License-Identifier: MIT
#pragma once

#include "db/DataSource.h"
#include "db/Query.h"

#include <QDialog>
#include <QHash>
#include <memory>

class DBGrid;
class FormToolBar;
class QAction;
class QFrame;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

// What the lookup search dialogs share: a modal list over one query on "Data_Base" in a read-only
// grid, a search panel with the word to look for, "&OK" and "&Cancela" on the tool bar, the
// popup menus and their keys. A key goes first to the popup menu of the focused control, then to
// those of its parents up to the form, and only then to the control itself.
class LookupDialog : public QDialog
{
    Q_OBJECT
public:
    ~LookupDialog() override;

    ::Query Query;
    DataSource DataSource1;
    DBGrid *DBGrid1;
    QFrame *Panel1;
    QLineEdit *Word_Search;
    QToolButton *B_OK;
    QToolButton *B_Cancela;
    // On the tool bar of the dialogs that search from there, else null.
    QToolButton *B_Localiza = nullptr;
    // In the search panel of the dialogs that search from there, else null.
    QPushButton *B_Pesquisa = nullptr;
    QMenu *PopupMenu1;
    QAction *Pesquisar1;
    QAction *OK1;
    QAction *Cancela1;
    QMenu *PopupMenu2;

    // Runs the search with what the panel holds (the search button, F3).
    virtual void search() = 0;
    void B_OKClick();
    void B_CancelaClick();
    void DBGrid1DblClick();
    virtual void DBGrid1TitleClick(int column) = 0;

protected:
    // What differs between the dialogs' forms.
    struct Design
    {
        QSize clientSize;
        bool searchFromToolBar;      // B_Localiza on the tool bar, else B_Pesquisa in the panel
        const char *pesquisarCaption; // of Pesquisar1
        const char *wordItemName;    // the one entry of PopupMenu2 (Enter)
        const char *wordItemCaption;
        bool wordMenuOnEdit;         // PopupMenu2 belongs to Word_Search, else to Panel1
    };
    LookupDialog(const Design &design, QWidget *parent);

    // The entry of PopupMenu2: search, then move to the list unless the search closed the dialog.
    QAction *wordSearchItem() const { return m_wordSearchItem; }
    // Column `column` (1-based) of the current row; Null when the list is closed or empty.
    QVariant currentValue(int column) const;
    virtual void FormShow() {}

    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void searchFromWord();
    void setMenu(QWidget *owner, QMenu *menu);

    std::unique_ptr<FormToolBar> m_toolBar;
    QAction *m_wordSearchItem;
    QHash<QWidget *, QMenu *> m_menus;
};
