// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>

class ControlLock;
class DBGrid;
class FormToolBar;
class FormTranslation;
class Query;
class QAction;
class QMenu;
class QToolButton;

// What the lock of a user without the update right changed on one component, to undo it.
struct TSavedObject
{
    QPointer<QObject> SavedObject;
    QString SavedClass;
    bool Enabled = false;
    bool ReadOnly = false;
    std::function<void()> OnShow; // entry 0: the screen's show handler
};

// The base of every detail screen: a modal window editing one row of a query owned by someone
// else (a list screen's main query). Saves inside a database transaction through the query's
// cached updates, asks before closing with unsaved changes, and locks its commands for a user
// without the update right.
class TF_DetailGrid5 : public QDialog
{
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget *parent = nullptr);
    ~TF_DetailGrid5() override;

    QWidget *workArea() const { return m_workArea; }
    // The white bar the commands sit on; a screen adds its own commands after the base's.
    FormToolBar &toolBar() { return *m_toolBar; }

    QToolButton *B_Novo, *B_Grava, *B_Sair;
    QMenu *PopupMenu1, *PopupMenu2;
    QAction *Novo1, *Grava1, *Sair1, *Adiciona1, *Modifica1, *Exclui1;
    FormTranslation *translation;

    Query *MainTable = nullptr;
    QWidget *FirstTabField = nullptr;
    // Runs inside the transaction after the cached updates were applied, before the commit.
    std::function<void(bool Exclusao)> OnCommit;
    std::function<void()> OnCancel;
    // The screen's show handler; the lock takes it away until the next new row.
    std::function<void()> OnShow;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    bool SaveObjectsNow = false;
    std::array<TSavedObject, 513> SavedObjects;
    int SavedObjectsCount = 0;
    // Shown on an existing row to a user without the update right: nothing on it may change.
    bool locked() const { return m_locked; }

    void NovoRegistro(Query &MTable);
    void AlteraRegistro(Query &MTable);
    // Answers are those of the message boxes: 6 is Yes.
    void ExcluiRegistro(Query &MTable, bool Pergunta, int Retorno);
    void ConsultaRegistro(Query &MTable);

    void Novo();
    void Altera();
    // A screen that saves more than MainTable with it replaces this, keeping one transaction.
    virtual void Grava();
    void Cancela();
    // Runs the focused data edit's exit handler as if the focus had left it.
    void ExecutaOnExit();
    void CliqueTitulo(DBGrid *grid, int column);

    virtual void FormShow();
    virtual void FormActivate();
    // The closing question; false keeps the screen open.
    virtual bool FormClose();
    // What the closing question asks about, and what its No drops: MainTable's pending change,
    // and whatever else a screen saves with it.
    virtual bool hasUnsavedChanges();
    virtual void discardChanges();
    virtual void B_NovoClick();
    virtual void B_GravaClick();
    virtual void B_SairClick();

public Q_SLOTS:
    // Esc and the window's close box both go through the closing question.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool mayClose();

    void readRights();
    // Gives every component the last lock recorded its state back.
    void undoLock();
    void writeInTransaction(bool exclusao, const std::function<void()> &change, const std::function<void()> &recover);
    void showModal();
    void cancelEditing();

    std::unique_ptr<FormToolBar> m_toolBar;
    QWidget *m_workArea;
    ControlLock *m_controlLock;
    bool m_closing = false;
    bool m_locked = false;
};
