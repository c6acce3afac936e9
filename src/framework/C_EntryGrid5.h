// SPDX-License-Identifier: MIT
#pragma once

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"

#include <QDialog>
#include <memory>

class DBGrid;
class FilterDialog;
class FormToolBar;
class FormTranslation;
class QAction;
class QMenu;
class QToolButton;

// The base of every list screen: the rows of one main query in a grid that the concrete screen
// adds, a tool bar and popup menu to create, change, delete, find, filter and print rows, the
// user's rights, the filter memory and sorting by column title.
class TF_EntryGrid5 : public QDialog
{
    Q_OBJECT
public:
    explicit TF_EntryGrid5(QWidget *parent = nullptr);
    ~TF_EntryGrid5() override;

    // Where the concrete screen puts its grid.
    QWidget *workArea() const { return m_workArea; }
    // The white bar the commands sit on; a screen adds its own commands after the base's.
    FormToolBar &toolBar() { return *m_toolBar; }

    QToolButton *B_Novo, *B_Altera, *B_Exclui, *B_Localiza, *B_Pesquisa_Principal, *B_Filtro, *B_Print, *B_Sair;
    QMenu *PopupMenu1;
    QAction *Novo1, *Altera1, *Exclui1, *Filtro1, *Imprime1, *Sair1;
    FormTranslation *translation;

    Query MainTable;
    DataSource DS_MainTable;
    UpdateSql UPD_MainTable;
    Query Q_Criterio_Filtro2;
    UpdateSql Upd_Criterio;

    FilterDialog *F_FiltroGlobal2 = nullptr;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // The grid the print command lists; else one of the two views.
    DBGrid *Grid = nullptr;
    DBGrid *cxGridTV = nullptr;
    DBGrid *cxGridBandTV = nullptr;

    virtual void FormShow();
    virtual void FormClose();
    virtual void B_NovoClick() {}
    virtual void B_AlteraClick() {}
    virtual void B_ExcluiClick() {}
    virtual void B_PrintClick();
    virtual void B_LocalizaClick();
    // Shows the filter builder; a filter in force is marked in the title bar and said under the
    // listing's title.
    void B_FiltroClick();
    // The filter in force as its criteria read ("CAMPO IGUAL 1 E ..."); empty without one.
    const QString &filterText() const { return m_filter; }
    void B_SairClick() { close(); }
    // Recomputes which commands the rows and the rights allow.
    void Ativa_Desativa_Botoes();
    // Sorts by the clicked title, always ascending, with the title's sort indicator.
    void CliqueTitulo(DBGrid *grid, int column);
    // Sorts a view by its focused column, reversing the order of an ascending column.
    void CliqueTituloCxGrid(DBGrid *pGrid, int column);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // A list screen closes with "Sair" (Alt+F4), not with Esc.
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The window title without the filter's mark.
    QString plainTitle() const;
    void showFilterState();

    std::unique_ptr<FormToolBar> m_toolBar;
    QWidget *m_workArea;
    QString m_filter;
    QString m_filterMark; // appended to the window title while a filter is in force
};
