// SPDX-License-Identifier: MIT
#include "RateKeyFilter.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>

#include <algorithm>

namespace {

bool clipboardAccepted()
{
    return RateKeyFilter::accepts(QGuiApplication::clipboard()->text());
}

} // namespace

void RateKeyFilter::install(QLineEdit *edit)
{
    edit->installEventFilter(this);
}

bool RateKeyFilter::accepts(const QKeyEvent &key)
{
    return accepts(key.text());
}

bool RateKeyFilter::accepts(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || c == u',' || !c.isPrint();
    });
}

bool RateKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        // Some platforms give the paste shortcut its letter as text: judge what it pastes instead.
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Paste) ? !clipboardAccepted() : !accepts(*key))
            return true;
        break;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (drop->mimeData() && !accepts(drop->mimeData()->text())) {
            drop->ignore();
            return true;
        }
        break;
    }
    case QEvent::ContextMenu:
        if (!clipboardAccepted()) {
            showContextMenu(static_cast<QLineEdit *>(watched), static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// The edit's own menu, shown as the edit shows it, with its paste disabled while the clipboard
// holds text the filter refuses.
void RateKeyFilter::showContextMenu(QLineEdit *edit, const QPoint &globalPos)
{
    QMenu *menu = edit->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (QAction *paste = pasteAction(menu))
        paste->setEnabled(false);
    menu->popup(globalPos);
}

QAction *RateKeyFilter::pasteAction(const QMenu *menu)
{
    // Newer Qt names the menu's actions; before that the paste is known by its own caption,
    // looked up in the same translation the edit uses.
    const QString caption = QCoreApplication::translate("QLineEdit", "&Paste");
    const auto actions = menu->actions();
    for (QAction *action : actions) {
        if (action->objectName() == u"edit-paste" || action->text().section(u'\t', 0, 0) == caption)
            return action;
    }
    return nullptr;
}
