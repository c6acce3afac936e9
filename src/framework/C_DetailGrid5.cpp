// SPDX-License-Identifier: MIT
#include "C_DetailGrid5.h"
#include "ConcurrentSave.h"
#include "ControlLock.h"
#include "DBNumEdit.h"
#include "DBRadioGroup.h"
#include "EnterKeyRule.h"
#include "FormToolBar.h"
#include "FrameworkStyle.h"
#include "GridSort.h"
#include "UserRights.h"
#include "WriteRights.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/TransactionGuard.h"
#include "i18n/FormTranslation.h"
#include "session/U_Datamodule_Library.h"
#include "session/U_KORVA.h"
#include "widgets/DBCheckBox.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/DBMemo.h"
#include "widgets/ExceptionGuard.h"
#include "widgets/MessageService.h"

#include <QCloseEvent>
#include <QMenu>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

namespace {

// Runs a modal screen that edits one row of a Query. NovoRegistro, AlteraRegistro and
// ConsultaRegistro set MainTable, prepare the screen, block in showModal and tidy up afterwards;
// ExcluiRegistro works without showing it. Saves and deletes meet in writeInTransaction, and
// closing by the window or by reject() is decided in FormClose. For a user without the update
// right, AlteraRegistro requests a lock through SaveObjectsNow, FormActivate carries it out once
// the screen shows, and undoLock gives each component its recorded state back before a later free
// showing.
QAction *menuItem(QWidget *form, QMenu *menu, const QString &name, const QString &caption, const QKeySequence &shortcut)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(name);
    a->setShortcut(shortcut);
    form->addAction(a);
    return a;
}

// The class names the lock records a data control under: read-only ones get their former
// read-only state back, the others their enabled state.
const char *dataControlClass(const QObject *c)
{
    // A description shown beside a code (an edit never focused) changes nothing and keeps its look.
    if (const auto *edit = qobject_cast<const DBEdit *>(c); edit && edit->focusPolicy() == Qt::NoFocus)
        return nullptr;
    // Number edits go under the same name as plain edits, since undoLock restores both through the
    // readOnly property.
    if (qobject_cast<const DBEdit *>(c) || qobject_cast<const DBNumEdit *>(c))
        return "TDBEdit";
    if (qobject_cast<const DBMemo *>(c))
        return "TDBMemo";
    if (qobject_cast<const DBLookupComboBox *>(c))
        return "TDBLookupComboBox";
    if (qobject_cast<const DBCheckBox *>(c))
        return "TDBCheckBox";
    if (qobject_cast<const DBRadioGroup *>(c))
        return "TDBRadioGroup";
    // Null keeps the object out of the lock: FormActivate passes over it.
    return nullptr;
}

} // namespace

TF_DetailGrid5::TF_DetailGrid5(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("F_DetailGrid5"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolBar = std::make_unique<FormToolBar>(this, 37);
    FormToolBar &bar = *m_toolBar;
    B_Novo = bar.addButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"), QStringLiteral("Gravar e inserir um registro"),
                           QStringLiteral("novo"));
    B_Grava = bar.addButton(QStringLiteral("B_Grava"), QStringLiteral("&Grava"), QStringLiteral("Gravar e fechar a tela"),
                            QStringLiteral("grava"));
    bar.addSeparator();
    B_Sair = bar.addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"),
                           QStringLiteral("sair"));
    bar.addStretch();
    m_workArea = new QWidget(this);
    m_workArea->setObjectName(QStringLiteral("workArea"));
    layout->addWidget(m_workArea, 1);
    m_controlLock = new ControlLock(this);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Registered on the form as well as in the menu, so that the shortcut works while the menu is
    // closed.
    Novo1 = menuItem(this, PopupMenu1, QStringLiteral("Novo1"), QStringLiteral("&Novo"), Qt::Key_Insert);
    Grava1 = menuItem(this, PopupMenu1, QStringLiteral("Grava1"), QStringLiteral("&Grava"), QKeySequence(Qt::CTRL | Qt::Key_S));
    PopupMenu1->addSeparator();
    Sair1 = menuItem(this, PopupMenu1, QStringLiteral("Sair1"), QStringLiteral("&Sair"), Qt::Key_Escape);
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    // Unlike the items above, these are not added to the form: Insert already belongs to Novo1
    // there, and two actions with one key on the same widget would be ambiguous to Qt.
    Adiciona1 = PopupMenu2->addAction(QStringLiteral("&Adiciona"));
    Adiciona1->setObjectName(QStringLiteral("Adiciona1"));
    Adiciona1->setShortcut(Qt::Key_Insert);
    Modifica1 = PopupMenu2->addAction(QStringLiteral("&Modifica"));
    Modifica1->setObjectName(QStringLiteral("Modifica1"));
    Modifica1->setShortcut(Qt::Key_Return);
    Exclui1 = PopupMenu2->addAction(QStringLiteral("&Exclui"));
    Exclui1->setObjectName(QStringLiteral("Exclui1"));
    Exclui1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    for (auto [item, button] : {std::pair{Novo1, B_Novo}, {Grava1, B_Grava}, {Sair1, B_Sair}}) {
        // A locked (disabled) command stays unreachable by its shortcut too.
        connect(item, &QAction::triggered, button, [button] {
            if (button->isEnabled())
                button->click();
        });
    }
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, PopupMenu1, [this](const QPoint &at) { PopupMenu1->popup(mapToGlobal(at)); });
    ExceptionGuard::connect(B_Novo, &QToolButton::clicked, this, [this](bool) { B_NovoClick(); });
    ExceptionGuard::connect(B_Grava, &QToolButton::clicked, this, [this](bool) { B_GravaClick(); });
    ExceptionGuard::connect(B_Sair, &QToolButton::clicked, this, [this](bool) { B_SairClick(); });

    // Built once the buttons and menu items have their object names, because the captions are
    // keyed by them. The texts run Portuguese, Spanish, English.
    translation = new FormTranslation(this, DataModule_Library ? &DataModule_Library->siLangDispatcher_Main : nullptr);
    translation->addCaption(QStringLiteral("B_Novo"), {"&Novo", "&Nuevo", "&New"});
    translation->addCaption(QStringLiteral("Novo1"), {"&Novo", "&Nuevo", "&New"});
    translation->addCaption(QStringLiteral("B_Sair"), {"&Sair", "&Salir", "E&xit"});
    translation->addCaption(QStringLiteral("Sair1"), {"&Sair", "&Salir", "E&xit"});
    translation->addCaption(QStringLiteral("Adiciona1"), {"&Adiciona", "&Añade", "&Adds"});
    translation->addCaption(QStringLiteral("Exclui1"), {"&Exclui", "&Borra", "&Delete"});
    translation->addString(QStringLiteral("IDS_0"), {"Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?"});
    translation->addString(QStringLiteral("IDS_1"),
                           {"Dados alterados. Deseja gravar o registro?", "Desea gravar el registro?", "Do you save record?"});
    translation->apply();

    new EnterKeyRule(this, EnterKeyRule::Memo::NewLine);
    FrameworkStyle::apply(this);
    // The second term repeats the 37 given to FormToolBar, for a fixed height of 384; change both
    // together.
    setFixedSize(525, 347 + 37);
    // FormCreate: hooks that do nothing until a concrete screen replaces them.
    OnCommit = [](bool) {};
    OnCancel = [] {};
    // This hook can be empty, unlike the two above: FormActivate clears it while the screen is
    // locked, so callers test it first.
    OnShow = [this] { FormShow(); };
}

// Defaulted here, where FormToolBar is a complete type, as the unique_ptr needs to delete it.
TF_DetailGrid5::~TF_DetailGrid5() = default;

void TF_DetailGrid5::readRights()
{
    const UserRights rights = UserRights::read();
    NO_Insert = rights.NO_Insert;
    NO_Update = rights.NO_Update;
    NO_Delete = rights.NO_Delete;
}

void TF_DetailGrid5::showModal()
{
    exec();
}

// Runs after the dialog has closed. A row already posted is in neither state and is left alone;
// one still being inserted or edited is dropped.
void TF_DetailGrid5::cancelEditing()
{
    if (MainTable && (MainTable->state() == Query::State::Insert || MainTable->state() == Query::State::Edit))
        MainTable->cancel();
}

void TF_DetailGrid5::NovoRegistro(Query &MTable)
{
    MainTable = &MTable;
    readRights();
    // Frees what an earlier locked showing left held and brings OnShow back; with SaveObjectsNow
    // false, FormActivate then returns at once and the new row can be filled in.
    undoLock();
    SaveObjectsNow = false;
    m_locked = false;
    Novo();
    showModal();
    cancelEditing();
}

// Slot 0 carries only the OnShow hook, the slots after it one component each. The count returns to
// zero at the end, so a second call does nothing.
void TF_DetailGrid5::undoLock()
{
    for (int i = 0; i < SavedObjectsCount; ++i) {
        TSavedObject &saved = SavedObjects[size_t(i)];
        if (i == 0) {
            OnShow = saved.OnShow;
            continue;
        }
        if (!saved.SavedObject)
            continue;
        // The hold goes first, so that the state written below lands on a control no longer
        // locked.
        if (auto *control = qobject_cast<QWidget *>(saved.SavedObject.data()))
            m_controlLock->release(control);
        // The casts rest on the recorded name alone, which FormActivate writes right after a
        // qobject_cast to the matching type. A new name has to be added in both places; one not
        // listed here gets its enabled state back.
        if (saved.SavedClass == u"TDBGrid")
            static_cast<DBGrid *>(saved.SavedObject.data())->setReadOnly(saved.ReadOnly);
        else if (saved.SavedClass == u"TDBLookupComboBox")
            static_cast<DBLookupComboBox *>(saved.SavedObject.data())->setReadOnly(saved.ReadOnly);
        else if (saved.SavedClass == u"TDBEdit" || saved.SavedClass == u"TDBMemo")
            saved.SavedObject->setProperty("readOnly", saved.ReadOnly);
        else
            saved.SavedObject->setProperty("enabled", saved.Enabled);
    }
    SavedObjectsCount = 0;
}

void TF_DetailGrid5::AlteraRegistro(Query &MTable)
{
    MainTable = &MTable;
    readRights();
    // Empty when the last showing was locked. The copy in slot 0 lets the hook run once more in
    // showEvent, before FormActivate clears it again.
    if (!OnShow)
        OnShow = SavedObjects[0].OnShow;
    // A user who may change the row finds it free, also after another user's locked showing.
    if (!NO_Update)
        undoLock();
    // A request only: the components are recorded and held when FormActivate runs, after OnShow
    // has had its chance to set them up.
    SaveObjectsNow = NO_Update;
    m_locked = NO_Update;
    Altera();
    showModal();
    cancelEditing();
}

void TF_DetailGrid5::ConsultaRegistro(Query &MTable)
{
    MainTable = &MTable;
    // Buttons and actions share no class with an enabled setter, so the Qt property serves both.
    // The former values are kept because a command may already be disabled, and then has to stay
    // so afterwards.
    QObject *const commands[] = {B_Grava, B_Novo, Grava1, Novo1};
    bool enabled[4];
    for (int i = 0; i < 4; ++i) {
        enabled[i] = commands[i]->property("enabled").toBool();
        commands[i]->setProperty("enabled", false);
    }
    showModal();
    for (int i = 0; i < 4; ++i)
        commands[i]->setProperty("enabled", enabled[i]);
}

// With Pergunta the answer replaces Retorno; without it the caller's Retorno decides, and anything
// but MessageService::Yes deletes nothing.
void TF_DetailGrid5::ExcluiRegistro(Query &MTable, bool Pergunta, int Retorno)
{
    if (Pergunta)
        Retorno = MessageService::show(MessageService::Kind::Confirmation, translation->text(QStringLiteral("IDS_0")),
                                       MessageService::YesNo);
    if (Retorno != MessageService::Yes)
        return;
    MainTable = &MTable;
    // A failed delete brings the row back, and the list back onto it.
    const int row = MainTable->recNo();
    writeInTransaction(true, [this] { MainTable->deleteRecord(); }, [this, row] {
        Cancela();
        MainTable->setRecNo(row);
    });
}

void TF_DetailGrid5::Novo()
{
    MainTable->insert();
}

void TF_DetailGrid5::Altera()
{
    MainTable->edit();
}

// The state is read before post() changes it. The second test covers a retry: a new row that was
// posted but failed to apply is back in Edit through Altera, yet its update status is still
// Inserted.
void TF_DetailGrid5::Grava()
{
    // A new row's save writes the row and what completes it: all of it is the insert.
    const WriteRights::NewRow newRow(MainTable->state() == Query::State::Insert
                                     || MainTable->updateStatus() == Query::UpdateStatus::Inserted);
    writeInTransaction(false, [this] { MainTable->post(); }, [this] { Altera(); });
}

// Applies MainTable's cached change inside a transaction, runs the commit hook and commits; on
// failure rolls back, lets the screen recover and re-raises. A transaction the caller opened is
// the caller's to commit or roll back: the screen only works inside it. A row another user
// changed meanwhile is merged and saved again.
void TF_DetailGrid5::writeInTransaction(bool exclusao, const std::function<void()> &change,
                                        const std::function<void()> &recover)
{
    // The transaction is opened inside the lambda, so that each repeated attempt starts with its
    // own.
    ConcurrentSave::run(this, [&] {
        Database &db = MainTable->database();
        std::optional<TransactionGuard> own;
        if (!db.inTransaction())
            own.emplace(db);
        try {
            change();
            MainTable->applyUpdates();
            // Called before the commit, so that what the hook writes stands or falls with the row;
            // an exception from it takes the failure path too.
            OnCommit(exclusao);
            if (own && db.inTransaction()) // the hook may have ended it
                own->commit();
        } catch (...) {
            // Ended before recover(), which may put the row back into edit or move the cursor and
            // should not do so inside the failed transaction.
            own.reset(); // rolls our own transaction back
            recover();
            throw;
        }
        // Reached only after the database work succeeded. A throw skips it and leaves the cached
        // change for recover() to keep or cancel.
        MainTable->commitUpdates();
    });
}

void TF_DetailGrid5::Cancela()
{
    MainTable->cancelUpdates();
}

// Runs the focused field's exit work before a save or a close check, since a shortcut that clicks
// a button does not move the focus.
void TF_DetailGrid5::ExecutaOnExit()
{
    QWidget *noted = focusWidget();
    auto *edit = qobject_cast<DBEdit *>(noted);
    // Taken off the edit so that clearFocus() cannot fire it as well. It is called once by hand
    // below, where an exception reaches the caller and stops the save.
    auto handler = edit ? std::exchange(edit->onExit, {}) : decltype(DBEdit::onExit)();
    auto restore = [&] {
        if (edit)
            edit->onExit = handler;
        // The handler may have hidden or disabled the field, so focus returns only where it can
        // still be taken.
        if (noted && noted->isVisible() && noted->isEnabled() && noted->focusPolicy() != Qt::NoFocus)
            noted->setFocus();
    };
    try {
        if (noted)
            noted->clearFocus();
        if (handler)
            handler(noted);
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void TF_DetailGrid5::CliqueTitulo(DBGrid *grid, int column)
{
    GridSort::byColumn(grid, column);
}

void TF_DetailGrid5::FormShow()
{
    if (FirstTabField && FirstTabField->isVisible() && FirstTabField->isEnabled())
        FirstTabField->setFocus();
}

void TF_DetailGrid5::FormActivate()
{
    // Most showings need no lock; the flag is set only by AlteraRegistro for a user without the
    // update right.
    if (!SaveObjectsNow)
        return;
    // A lock still in force from an earlier showing is undone first, so that what is recorded
    // is each component's own state, not the locked one.
    undoLock();
    SavedObjects[0] = TSavedObject{nullptr, {}, false, false, OnShow};
    OnShow = nullptr;
    SavedObjectsCount = 1;
    for (QObject *c : findChildren<QObject *>()) {
        if (SavedObjectsCount >= int(SavedObjects.size()))
            break;
        // The slot is claimed only by the increment at the end of the loop, so a component
        // matching no branch leaves it to the next one.
        TSavedObject &entry = SavedObjects[size_t(SavedObjectsCount)];
        auto *w = qobject_cast<QWidget *>(c);
        // B_Sair here and Sair1 below stay out, so that a locked screen can still be closed.
        if (auto *b = qobject_cast<QToolButton *>(c); b && b != B_Sair) {
            entry = {b, QStringLiteral("TSpeedButton"), b->isEnabled(), false, {}};
        } else if (auto *a = qobject_cast<QAction *>(c); a && a != Sair1 && !a->isSeparator()) {
            entry = {a, QStringLiteral("TMenuItem"), a->isEnabled(), false, {}};
            // Disabled directly, because the control lock holds widgets and an action is none.
            a->setEnabled(false);
        } else if (auto *g = qobject_cast<DBGrid *>(c)) {
            entry = {g, QStringLiteral("TDBGrid"), false, g->isReadOnly(), {}};
        } else if (const char *dataClass = dataControlClass(c)) {
            // Every data control the user could change.
            entry = {w, QString::fromLatin1(dataClass), w->isEnabled(), w->property("readOnly").toBool(), {}};
            // Read through the getter that pairs with the setReadOnly() undoLock uses for lists.
            if (auto *list = qobject_cast<DBLookupComboBox *>(c))
                entry.ReadOnly = list->isReadOnly();
        } else {
            continue;
        }
        // Held, so that no enabling rule or HabilitaControles frees it while the lock lasts.
        if (w)
            m_controlLock->hold(w);
        ++SavedObjectsCount;
    }
    // The request is used up, so a later showing locks only if AlteraRegistro asks again.
    SaveObjectsNow = false;
}

// Returns whether the screen may close. Without a table or without the update right there is
// nothing to ask about.
bool TF_DetailGrid5::FormClose()
{
    if (!MainTable || NO_Update)
        return true;
    // Lets the field being left finish its work first, so that the check below sees the row as it
    // will be saved.
    if (MainTable->state() == Query::State::Insert || MainTable->state() == Query::State::Edit)
        ExecutaOnExit();
    if (!hasUnsavedChanges())
        return true;
    switch (MessageService::show(MessageService::Kind::Confirmation, translation->text(QStringLiteral("IDS_1")),
                                 MessageService::YesNoCancel)) {
    case MessageService::Yes:
        // A save that fails is reported by the guard and keeps the screen open.
        return ExceptionGuard::run(this, [this] { Grava(); });
    case MessageService::No:
        discardChanges();
        return true;
    // Cancel, like any other answer, returns to the screen with the row untouched.
    default:
        return false;
    }
}

bool TF_DetailGrid5::hasUnsavedChanges()
{
    // Pending updates are rows already posted to the cache but not applied; RegistroAlterado
    // covers the current row. Without cached updates the answer is no.
    return MainTable->cachedUpdates() && (MainTable->updatesPending() || RegistroAlterado(MainTable));
}

void TF_DetailGrid5::discardChanges()
{
    Cancela();
}

void TF_DetailGrid5::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The window system sends these, for example when a minimized window is restored; the hook and
    // the lock belong to a showing by the program.
    if (event->spontaneous())
        return;
    ExceptionGuard::run(this, [this] {
        // Has to come before FormActivate, which empties the hook when it locks the screen.
        if (OnShow)
            OnShow();
        FormActivate();
    });
}

bool TF_DetailGrid5::mayClose()
{
    // Starts as false, so an exception in FormClose keeps the screen open.
    bool close = false;
    ExceptionGuard::run(this, [&] { close = FormClose(); });
    return close;
}

void TF_DetailGrid5::closeEvent(QCloseEvent *event)
{
    if (!mayClose()) {
        event->ignore();
        return;
    }
    m_closing = true; // the base closes through reject(), already asked
    QDialog::closeEvent(event);
    m_closing = false;
}

void TF_DetailGrid5::reject()
{
    // Calls that do not come through closeEvent get their question here. QDialog::done() passes by
    // both and closes without asking.
    if (m_closing || mayClose())
        QDialog::reject();
}

void TF_DetailGrid5::B_NovoClick()
{
    // A throw from the exit work or the save ends the click, so no new row is started over an
    // unsaved one. Afterwards OnShow prepares the screen as on a first showing.
    ExecutaOnExit();
    Grava();
    Novo();
    if (OnShow)
        OnShow();
}

void TF_DetailGrid5::B_GravaClick()
{
    // A failure in either step skips close(), and the user stays on the row.
    ExecutaOnExit();
    Grava();
    close();
}

void TF_DetailGrid5::B_SairClick()
{
    close();
}
