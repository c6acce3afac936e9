// SPDX-License-Identifier: MIT
#include "SearchBox.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>

namespace {
// Runs the finder whenever the text changes and shows its matches in a list laid over the window.
// refresh() fills, places and shows that list, the keys move its current row, and choose() hides
// it and emits the id of the match. The list is created by the first refresh() as a child of the
// window the field is in at that moment, so the field should be in its final window, with its
// object name set, before it gets any text. Until then m_list is null.
constexpr int shownRows = 12;
constexpr int listWidth = 560;
} // namespace

SearchBox::SearchBox(QWidget *parent) : QLineEdit(parent)
{
    setClearButtonEnabled(true);
    // textChanged also fires for setText() and the clear button, so text set by code searches too.
    connect(this, &QLineEdit::textChanged, this, &SearchBox::refresh);
}

bool SearchBox::listShown() const
{
    return m_list && m_list->isVisible();
}

void SearchBox::refresh(const QString &text)
{
    // Blank text never reaches the finder, but other text is handed over untrimmed.
    const QVector<Match> matches = m_finder && !text.trimmed().isEmpty() ? m_finder(text) : QVector<Match>{};
    if (!m_list) {
        // A child of the window, not a window of its own: the focus stays here while typing.
        m_list = new QListWidget(window());
        m_list->setObjectName(objectName() + QStringLiteral("Lista"));
        // If a click could give the list the focus, focusOutEvent() would hide it before
        // itemClicked arrived.
        m_list->setFocusPolicy(Qt::NoFocus);
        m_list->setUniformItemSizes(true);
        m_list->setStyleSheet(QStringLiteral("QListWidget { border: 1px solid palette(shadow); background: white; }"
                                              "QListWidget::item { padding: 2px 4px; }"));
        connect(m_list, &QListWidget::itemClicked, this, &SearchBox::choose);
        window()->installEventFilter(this);
        qApp->installEventFilter(this); // a click elsewhere closes the list, focus or not
        m_list->hide();
    }
    m_list->clear();
    for (const Match &m : matches) {
        auto *item = new QListWidgetItem(m.text, m_list);
        // The id travels with the row. The "nothing found" row carries none, and choose() ignores
        // it for that reason.
        item->setData(Qt::UserRole, m.id);
        item->setToolTip(m.text);
    }
    if (matches.isEmpty() && !text.trimmed().isEmpty())
        (new QListWidgetItem(m_nothingFound, m_list))->setFlags(Qt::NoItemFlags);
    if (m_list->count() == 0) {
        m_list->hide();
        return;
    }
    // The first match is made current so that Enter takes it at once; without matches there is no
    // current item, and choose() gets null.
    m_list->setCurrentRow(matches.isEmpty() ? -1 : 0);
    place();
    m_list->show();
    m_list->raise();
}

// Under the field, as wide as a path needs, kept inside the window.
void SearchBox::place()
{
    QWidget *host = window();
    // Leaving 8 pixels of the window's width free also keeps the lower limit of the clamp below
    // from exceeding the upper one.
    const int width = std::min(std::max(listWidth, this->width()), host->width() - 8);
    const int rows = std::min(m_list->count(), shownRows);
    // One row's height stands for all because the item sizes are uniform. It needs a row 0, which
    // refresh() ensures by returning early on an empty list.
    const int height = rows * m_list->sizeHintForRow(0) + 2 * m_list->frameWidth();
    QPoint at = mapTo(host, QPoint(0, this->height()));
    // Lines up the right edges, then keeps 4 pixels from the window's sides. A field 200 wide at x
    // 600 in a window 1000 wide gets a list 560 wide at x 240, ending at 800 like the field.
    at.setX(std::clamp(at.x() + this->width() - width, 4, host->width() - width - 4));
    m_list->setGeometry(QRect(at, QSize(width, height)));
}

void SearchBox::choose(QListWidgetItem *item)
{
    if (!item || !item->data(Qt::UserRole).isValid())
        return;
    // Copied before the signal, since a slot that changes the text rebuilds the list and deletes
    // the item.
    const int id = item->data(Qt::UserRole).toInt();
    m_list->hide();
    Q_EMIT chosen(id);
}

bool SearchBox::event(QEvent *event)
{
    // While the list is open, Esc and Enter belong to it, not to the window's shortcuts.
    if (event->type() == QEvent::ShortcutOverride && listShown()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Accepting the override makes Qt deliver the key as an ordinary press, which
            // keyPressEvent() then handles.
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void SearchBox::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
        if (!listShown() && !text().trimmed().isEmpty())
            refresh(text());
        if (listShown()) {
            const int step = event->key() == Qt::Key_Down ? 1 : event->key() == Qt::Key_Up ? -1
                           : event->key() == Qt::Key_PageDown ? shownRows : -shownRows;
            // The clamp stops at the ends instead of wrapping: Page Down from row 5 of 10 aims at
            // 17 and lands on 9.
            m_list->setCurrentRow(std::clamp(m_list->currentRow() + step, 0, m_list->count() - 1));
        }
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (listShown())
            choose(m_list->currentItem());
        else if (!text().trimmed().isEmpty())
            refresh(text());
        return;
    case Qt::Key_Escape:
        if (listShown()) {
            m_list->hide();
            return;
        }
        break;
    default:
        break;
    }
    QLineEdit::keyPressEvent(event);
}

void SearchBox::focusOutEvent(QFocusEvent *event)
{
    if (m_list)
        m_list->hide();
    QLineEdit::focusOutEvent(event);
}

bool SearchBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window() && event->type() == QEvent::Resize && listShown())
        place();
    if (event->type() == QEvent::MouseButtonPress && listShown()) {
        auto *clicked = qobject_cast<QWidget *>(watched);
        // Presses on the list's viewport or scroll bar come from its descendants and must leave it
        // open, or the row could not be clicked.
        if (clicked && clicked != this && clicked != m_list && !m_list->isAncestorOf(clicked))
            m_list->hide();
    }
    return QLineEdit::eventFilter(watched, event);
}
