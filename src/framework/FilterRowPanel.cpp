// SPDX-License-Identifier: MIT
#include "FilterRowPanel.h"
#include "db/Query.h"
#include "widgets/FieldDataLink.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyle>

namespace {

// Shows one row of the criteria table in three lists and two edits, and reports what the user does
// there without writing to the table itself. showRow fills the controls and sets the locks; user
// changes leave as edited with their column, and focus or clicks as entered. The signals connected
// are ones Qt sends for user input only, so filling a row does not report an edit.
void showText(QComboBox *list, const QString &text)
{
    const QSignalBlocker quiet(list);
    // A text not in the list gives index -1, which empties the list instead of leaving the
    // previous row's choice.
    list->setCurrentIndex(list->findText(text));
}

void showText(QLineEdit *edit, const QString &text)
{
    // Setting the same text again would send the cursor to the end while the user is typing.
    if (edit->text() != text)
        edit->setText(text);
}

void lock(QLineEdit *edit, bool locked)
{
    // Read-only rather than disabled, so a locked edit still takes focus and clicks and the row
    // can be entered through it.
    edit->setReadOnly(locked);
    FieldDataLink::paintLocked(edit, locked);
    edit->setCursor(locked ? Qt::ForbiddenCursor : Qt::IBeamCursor);
}

} // namespace

FilterRowPanel::FilterRowPanel(QWidget *parent, const QStringList &operators) : QFrame(parent)
{
    setObjectName(QStringLiteral("FilterRowPanel"));
    setFrameShape(QFrame::StyledPanel);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(4);
    auto list = [this, layout](const char *name, int width, const QStringList &items) {
        auto *c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->addItems(items);
        c->setFixedWidth(width);
        layout->addWidget(c);
        return c;
    };
    auto edit = [this, layout](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(40);
        layout->addWidget(e, 1);
        return e;
    };
    DBComboBox1 = list("DBComboBox1", 44, {QStringLiteral("E"), QStringLiteral("OU")});
    DBComboBox3 = list("DBComboBox3", 168, {});
    DBComboBox2 = list("DBComboBox2", 104, operators);
    DBEdit1 = edit("DBEdit1");
    DBEdit2 = edit("DBEdit2");

    const std::pair<QComboBox *, Column> lists[] = {{DBComboBox1, CONECTOR}, {DBComboBox3, CAMPO}, {DBComboBox2, OPERADOR}};
    for (auto [c, column] : lists)
        connect(c, &QComboBox::textActivated, this, [this, column](const QString &text) { Q_EMIT edited(this, column, text); });
    for (auto [e, column] : {std::pair{DBEdit1, VALOR1}, {DBEdit2, VALOR2}})
        connect(e, &QLineEdit::textEdited, this, [this, column](const QString &text) { Q_EMIT edited(this, column, text); });
    for (QWidget *w : std::initializer_list<QWidget *>{DBComboBox1, DBComboBox3, DBComboBox2, DBEdit1, DBEdit2})
        w->installEventFilter(this);
    setCurrent(false);
}

void FilterRowPanel::setFieldNames(const QStringList &names)
{
    // Refilling loses the row's choice, as Qt selects the first name added; showRow has to run
    // afterwards to bring it back.
    const QSignalBlocker quiet(DBComboBox3);
    DBComboBox3->clear();
    DBComboBox3->addItems(names);
}

void FilterRowPanel::showRow(Query &criteria, int row)
{
    const bool exists = criteria.isActive() && row >= 0 && row < criteria.fetchedCount();
    m_row = exists ? row : -1;
    // Direct children only: the lists have inner widgets of their own, such as the popup, which
    // must not be shown from here.
    for (QWidget *w : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        w->setVisible(exists);
    if (!exists)
        return;
    // The values as typed (they are trimmed only when written into SQL), the lists' words without
    // the padding of a table that pads them.
    auto text = [&](Column c) { return criteria.value(row, c).toString(); };
    showText(DBComboBox1, text(CONECTOR).trimmed());
    showText(DBComboBox3, text(CAMPO).trimmed());
    showText(DBComboBox2, text(OPERADOR).trimmed());
    showText(DBEdit1, text(VALOR1));
    showText(DBEdit2, text(VALOR2));
    lockValues(text(OPERADOR).trimmed());
}

void FilterRowPanel::setCurrent(bool current)
{
    setProperty("current", current);
    // A style sheet rule that depends on a property is not applied again when the property
    // changes; polishing anew does that.
    style()->unpolish(this);
    style()->polish(this);
}

// NULO locks both values, ENTRE frees both, and any other operator, an empty one included, frees
// just the first.
void FilterRowPanel::lockValues(const QString &operador)
{
    lock(DBEdit1, operador == QLatin1String("NULO"));
    lock(DBEdit2, operador != QLatin1String("ENTRE"));
}

bool FilterRowPanel::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress)
        Q_EMIT entered(this);
    // The event goes on to the control, which still takes the focus or the click.
    return false;
}
