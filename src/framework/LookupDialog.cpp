// SPDX-License-Identifier: MIT
#include "LookupDialog.h"
#include "FormToolBar.h"
#include "FrameworkStyle.h"
#include "widgets/DBGrid.h"
#include "widgets/ExceptionGuard.h"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The keypad's Enter is the same key as Return for the menus.
QKeySequence pressed(const QKeyEvent *key)
{
    // The keypad modifier must go too, or the result would still differ from a plain Return. Ctrl,
    // Shift and Alt stay, so Ctrl+Enter does not count as Enter.
    if (key->key() == Qt::Key_Enter)
        return QKeySequence(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key_Return));
    return QKeySequence(key->keyCombination());
}

} // namespace

// Builds the form in the order its parts depend on each other: the layout before the tool bar that
// inserts itself into it, the controls before the menus attached to them, and the application-wide
// key filter after all of these. `design` decides where the search button goes, and the button not
// chosen stays null.
LookupDialog::LookupDialog(const Design &design, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Pesquisa "));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolBar = std::make_unique<FormToolBar>(this, 37);
    B_OK = m_toolBar->addButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), {}, QStringLiteral("grava"));
    B_Cancela = m_toolBar->addButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), {}, QStringLiteral("sair"));
    if (design.searchFromToolBar) {
        m_toolBar->addSeparator();
        B_Localiza = m_toolBar->addButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                                          QStringLiteral("Localiza um registro"), QStringLiteral("localiza"));
        // Starts disabled, but F3 does not depend on it: Pesquisar1 calls search() directly.
        B_Localiza->setEnabled(false);
    }
    m_toolBar->addStretch();

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    layout->addWidget(Panel1);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    if (!design.searchFromToolBar) {
        B_Pesquisa = new QPushButton(QStringLiteral("&Pesquisar"), Panel1);
        B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
        // As an auto-default button it could be clicked by Enter, a key that here belongs to the
        // popup menus.
        B_Pesquisa->setAutoDefault(false);
    }

    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    // The last column (as a rule the description) takes the width the others leave.
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(DBGrid1, 1);
    Query.setDatabaseName(QStringLiteral("Data_Base"));
    DataSource1.setDataSet(&Query);
    DBGrid1->setDataSource(&DataSource1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = PopupMenu1->addAction(QString::fromUtf8(design.pesquisarCaption));
    Pesquisar1->setObjectName(QStringLiteral("Pesquisar1"));
    Pesquisar1->setShortcut(Qt::Key_F3);
    PopupMenu1->addSeparator();
    OK1 = PopupMenu1->addAction(QStringLiteral("OK"));
    OK1->setObjectName(QStringLiteral("OK1"));
    // PopupMenu2 uses Return as well; eventFilter settles which one runs by the focused control.
    OK1->setShortcut(Qt::Key_Return);
    Cancela1 = PopupMenu1->addAction(QStringLiteral("Cancela"));
    Cancela1->setObjectName(QStringLiteral("Cancela1"));
    Cancela1->setShortcut(Qt::Key_Escape);
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    m_wordSearchItem = PopupMenu2->addAction(QString::fromUtf8(design.wordItemCaption));
    m_wordSearchItem->setObjectName(QString::fromLatin1(design.wordItemName));
    m_wordSearchItem->setShortcut(Qt::Key_Return);
    setMenu(this, PopupMenu1);
    setMenu(DBGrid1, PopupMenu1);
    setMenu(design.wordMenuOnEdit ? static_cast<QWidget *>(Word_Search) : Panel1, PopupMenu2);

    ExceptionGuard::connect(B_OK, &QToolButton::clicked, this, [this](bool) { B_OKClick(); });
    ExceptionGuard::connect(B_Cancela, &QToolButton::clicked, this, [this](bool) { B_CancelaClick(); });
    if (B_Localiza)
        ExceptionGuard::connect(B_Localiza, &QToolButton::clicked, this, [this](bool) { search(); });
    if (B_Pesquisa)
        ExceptionGuard::connect(B_Pesquisa, &QPushButton::clicked, this, [this](bool) { search(); });
    ExceptionGuard::connect(Pesquisar1, &QAction::triggered, this, [this](bool) { search(); });
    // Going through the button's click means that a disabled button blocks its menu entry too, and
    // that the handler runs under the button's guard.
    connect(OK1, &QAction::triggered, B_OK, &QToolButton::click);
    connect(Cancela1, &QAction::triggered, B_Cancela, &QToolButton::click);
    ExceptionGuard::connect(m_wordSearchItem, &QAction::triggered, this, [this](bool) { searchFromWord(); });
    ExceptionGuard::connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &) { DBGrid1DblClick(); });
    ExceptionGuard::connect(DBGrid1, &DBGrid::titleClicked, this, [this](int column) { DBGrid1TitleClick(column); });

    // Installed on the application because a key press reaches the focused child first; a filter
    // on the dialog alone would see only the keys its children let through.
    qApp->installEventFilter(this);
    FrameworkStyle::apply(this);
    resize(design.clientSize);
}

LookupDialog::~LookupDialog()
{
    // Closes the query while DataSource1 and the grid still exist: members are destroyed after
    // this body, and child widgets after them.
    Query.close();
}

// Registers the menu for both ways in: m_menus serves the keys in eventFilter, the signal serves
// the mouse. Call it once per owner, since a second call would replace the menu for the keys but
// leave the first one connected to the mouse.
void LookupDialog::setMenu(QWidget *owner, QMenu *menu)
{
    m_menus.insert(owner, menu);
    owner->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(owner, &QWidget::customContextMenuRequested, menu,
            [owner, menu](const QPoint &at) { menu->popup(owner->mapToGlobal(at)); });
}

void LookupDialog::B_OKClick()
{
    done(QDialog::Accepted);
}

void LookupDialog::B_CancelaClick()
{
    reject();
}

void LookupDialog::DBGrid1DblClick()
{
    // Like OK1, this uses the button, so a double click does nothing while B_OK is disabled.
    B_OK->click();
}

void LookupDialog::searchFromWord()
{
    search();
    if (isVisible())
        DBGrid1->setFocus();
}

QVariant LookupDialog::currentValue(int column) const
{
    if (!Query.isActive() || Query.isEmpty())
        return {};
    // Fields count from 0, so column 1 reads field 0.
    return Query.field(column - 1).value();
}

void LookupDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored, and must not run FormShow again.
    if (!event->spontaneous())
        ExceptionGuard::run(this, [this] { FormShow(); });
}

bool LookupDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *target = qobject_cast<QWidget *>(watched);
    // The filter sees the keys of the whole application. Those of other windows, an open popup
    // menu included, pass untouched.
    if (!target || target->window() != this)
        return false;
    const QKeySequence key = pressed(static_cast<QKeyEvent *>(event));
    // Climbs from the focused control and stops after the dialog, so a parent window's widgets are
    // never looked up. With PopupMenu2 on Word_Search, Enter there starts the search, while in the
    // grid it finds OK1. F3 in Word_Search matches nothing in PopupMenu2, so the climb goes on to
    // the dialog's PopupMenu1 and runs Pesquisar1.
    for (QWidget *w = target; w; w = w == this ? nullptr : w->parentWidget()) {
        const QMenu *menu = m_menus.value(w);
        if (!menu)
            continue;
        for (QAction *item : menu->actions()) {
            // A disabled item does not use up the key: the climb continues, and a parent's menu
            // may still answer it.
            if (item->isEnabled() && !item->isSeparator() && item->shortcut() == key) {
                item->trigger();
                // Consumes the key, so neither the control nor QDialog's own handling of Enter and
                // Escape acts on it a second time.
                return true;
            }
        }
    }
    return false;
}
