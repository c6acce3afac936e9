// SPDX-License-Identifier: MIT
#include "NumEdit.h"

#include "core/FormatFloat.h"
#include "core/NumberText.h"
#include "db/FieldValueError.h"
#include "widgets/ControlCaption.h"
#include "widgets/ExceptionGuard.h"
#include "widgets/ExitRefusals.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>

#include <utility>

namespace {

constexpr QChar backspaceCharacter(0x08);
constexpr QChar ctrlA(0x01);
constexpr QChar ctrlC(0x03);
constexpr QChar ctrlV(0x16);
constexpr QChar ctrlX(0x18);

// QLineEdit's inner margins around its text line; painting uses them so that the text does
// not move when the focus comes or goes.
constexpr int lineHorizontalMargin = 2;

// The character a key press types, as the key filter sees it: Backspace, the control
// character of Ctrl+letter, or one printable character. Null for keys that type nothing
// (navigation, Delete, Enter, Esc, Tab, function keys, Alt shortcuts): the edit and the form
// handle those as usual.
QChar typedCharacter(const QKeyEvent &event)
{
    if (event.key() == Qt::Key_Backspace)
        return backspaceCharacter;
    const auto modifiers = event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (modifiers == Qt::ControlModifier)
        return event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z ? QChar(event.key() - Qt::Key_A + 1)
                                                                    : QChar();
    const QString text = event.text();
    // AltGr arrives as Ctrl+Alt on some platforms.
    if ((modifiers != Qt::NoModifier && modifiers != (Qt::ControlModifier | Qt::AltModifier))
        || text.isEmpty() || !text.at(0).isPrint())
        return {};
    // Several characters in one event (composed input) cannot be filtered one by one.
    return text.size() == 1 ? text.at(0) : QChar(QChar::ReplacementCharacter);
}

bool isTransient(Qt::FocusReason reason)
{
    // Switching windows and opening popup menus take the focus away and give it back
    // without leaving the control.
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

} // namespace

TNumEdit::TNumEdit(QWidget *parent)
    : QLineEdit(parent)
{
    QLineEdit::setAlignment(Qt::AlignRight);
}

void TNumEdit::setAlignment(Qt::Alignment alignment)
{
    QLineEdit::setAlignment(alignment & Qt::AlignHorizontal_Mask);
    if (hasFocus())
        selectAll();
}

void TNumEdit::setDecimals(quint8 decimals)
{
    const double current = value();
    m_decimals = decimals;
    setValue(current);
}

void TNumEdit::setShowSeparator(bool show)
{
    m_showSeparator = show;
    update();
}

std::optional<double> TNumEdit::number() const
{
    // Like the key filter, the reading takes no account of blanks, letters or a sign after the
    // start that a paste may have left; the digits and separators must then make a number.
    const FormatSettings &settings = FormatSettings::global();
    const QString current = text();
    QString kept;
    bool hasSeparator = false;
    for (const QChar c : current) {
        if ((c >= u'0' && c <= u'9') || c == settings.thousandSeparator) {
            kept += c;
        } else if (c == settings.decimalSeparator && !hasSeparator) {
            kept += c;
            hasSeparator = true;
        }
    }
    if (!kept.contains(QRegularExpression(QStringLiteral("[0-9]"))))
        return 0.0;
    const std::optional<double> number = NumberText::value(kept);
    if (!number)
        return std::nullopt;
    return *number != 0 && current.startsWith(u'-') ? -*number : *number;
}

double TNumEdit::value() const
{
    return number().value_or(0);
}

void TNumEdit::setValue(double value)
{
    setText(formatted(value, false));
    if (hasFocus())
        selectAll();
    update();
}

QString TNumEdit::paintedText() const
{
    return formatted(value(), m_showSeparator);
}

QString TNumEdit::formatted(double value, bool thousands) const
{
    QString format = thousands ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (m_decimals > 0)
        format += u'.' + QString(m_decimals, u'0');
    return formatFloat(format, value);
}

bool TNumEdit::isInRange() const
{
    if (m_minValue == 0 && m_maxValue == 0)
        return true;
    const double current = value();
    return m_minValue <= current && current <= m_maxValue;
}

void TNumEdit::focusInEvent(QFocusEvent *event)
{
    const bool entering = !m_entered || !isTransient(event->reason());
    if (entering) {
        m_entered = true;
        // A text that is no number stays as it is, for the user to mend.
        if (number())
            setText(formatted(value(), false));
    }
    QLineEdit::focusInEvent(event);
    if (entering) {
        selectAll();
        m_selectOnPress = event->reason() == Qt::MouseFocusReason;
    }
}

void TNumEdit::focusOutEvent(QFocusEvent *event)
{
    m_selectOnPress = false;
    const bool leaving = m_entered && !isTransient(event->reason());
    if (leaving)
        m_entered = false;
    // A control being hidden or disabled gives the focus up without a check or an exit.
    const bool userExit = leaving && isVisible() && isEnabled();
    if (userExit && !number()) {
        setFocus(Qt::OtherFocusReason);
        ExceptionGuard::run(this, [this] { throw FieldValueError(text(), ControlCaption::of(this)); });
        selectAll();
        return;
    }
    if (userExit && !isInRange()) {
        refuseExit();
        return;
    }
    QLineEdit::focusOutEvent(event);
    update();
    // A failed exit handler (it said why) keeps the focus here, as the range check does, so
    // that a command waiting for this exit does not go on.
    if (userExit && onExit && !ExceptionGuard::run(this, [this] { onExit(this); })) {
        ExitRefusals::note();
        setFocus(Qt::OtherFocusReason);
        selectAll();
    }
}

void TNumEdit::refuseExit()
{
    ExitRefusals::note();
    // The focus comes back before the handler runs, so the control it was going to never
    // enters (and never runs its own exit) while a message is shown.
    setFocus(Qt::OtherFocusReason);
    if (onOutOfRange)
        ExceptionGuard::run(this, [this] { onOutOfRange(this); });
    else
        reject();
    selectAll();
}

void TNumEdit::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    // The click that brought the focus selects the whole number.
    if (std::exchange(m_selectOnPress, false))
        selectAll();
}

void TNumEdit::reject()
{
    QApplication::beep();
    Q_EMIT inputRejected();
}

int TNumEdit::caretPosition() const
{
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void TNumEdit::replaceText(const QString &text, int caret)
{
    setText(text);
    setCursorPosition(caret);
}

void TNumEdit::toggleSign()
{
    const double current = value();
    const int caret = caretPosition();
    // The caret keeps its place among the digits.
    if (current > 0)
        replaceText(u'-' + text(), caret + 1);
    else if (current < 0)
        replaceText(text().mid(1), qMax(0, caret - 1));
}

void TNumEdit::keyPressEvent(QKeyEvent *event)
{
    const QChar pressed = typedCharacter(*event);
    if (pressed.isNull() || isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Select all is no character: it passes to the edit, so that a minus typed next replaces
    // the whole number and makes it negative.
    if (pressed == ctrlA) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    const QChar separator = FormatSettings::global().decimalSeparator;
    const QChar typed = pressed == u'.' || pressed == u',' ? separator : pressed;
    const bool isMinus = typed == u'-';
    const bool isSeparator = typed == separator;
    const bool isBackspace = typed == backspaceCharacter;
    if (!(typed >= u'0' && typed <= u'9') && !isMinus && !isSeparator && !isBackspace && typed != ctrlC
        && typed != ctrlV && typed != ctrlX) {
        reject();
        return;
    }
    // Nothing may precede the minus sign.
    if (!isMinus && !hasSelectedText() && cursorPosition() == 0 && value() < 0) {
        reject();
        return;
    }
    if (isSeparator && m_decimals == 0) {
        reject();
        return;
    }
    const bool wholeSelected = selectionLength() == text().size();
    if (isMinus && !wholeSelected) {
        toggleSign();
        return;
    }
    if (isSeparator && !wholeSelected) {
        const qsizetype point = text().indexOf(separator);
        if (point >= 0) {
            setCursorPosition(int(point) + 1);
            return;
        }
        const int caret = caretPosition();
        if (text().size() - caret > m_decimals)
            replaceText(text().left(caret + m_decimals), caret);
    }
    // With a full set of decimals after the caret, a new character takes the place of the
    // last one; at the end there is no room left.
    const qsizetype point = text().indexOf(separator);
    const int caret = cursorPosition();
    if (point >= 0 && !hasSelectedText() && caret > point && text().size() - point - 1 >= m_decimals) {
        if (caret < text().size()) {
            replaceText(text().chopped(1), caret);
        } else if (!isBackspace) {
            reject();
            return;
        }
    }
    if (typed == pressed) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent substitute(event->type(), event->key(), event->modifiers(), QString(typed), event->isAutoRepeat(),
                         event->count());
    QLineEdit::keyPressEvent(&substitute);
}

void TNumEdit::inputMethodEvent(QInputMethodEvent *event)
{
    // Text composed by an input method goes through the key filter one character at a time.
    const QString committed = event->commitString();
    for (const QChar c : committed) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        keyPressEvent(&key);
    }
    event->accept();
}

void TNumEdit::paintEvent(QPaintEvent *event)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    // The same panel and text line as QLineEdit paints, with the formatted number as text.
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect contents =
        style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    painter.setClipRect(contents);

    const QString number = paintedText();
    const QFontMetrics metrics = fontMetrics();
    const int height = qMax(metrics.boundingRect(number).height(), metrics.height());
    const int top = contents.y() + (contents.height() - height + 1) / 2;
    const int left = contents.x() + lineHorizontalMargin;
    const int lineWidth = contents.width() - 2 * lineHorizontalMargin;
    // One pixel is kept for the caret, as the edit does.
    const int widthUsed = metrics.horizontalAdvance(number) + 1;
    int x = left;
    if (widthUsed <= lineWidth) {
        switch (QStyle::visualAlignment(layoutDirection(), alignment()) & ~(Qt::AlignAbsolute | Qt::AlignVertical_Mask)) {
        case Qt::AlignRight:
            x = left + lineWidth - widthUsed - 1;
            break;
        case Qt::AlignHCenter:
            x = left + (lineWidth - widthUsed) / 2;
            break;
        default:
            break;
        }
    }
    // The palette's text colour of the current group: grey while disabled.
    painter.setPen(palette().text().color());
    painter.drawText(QPoint(x, top + metrics.ascent()), number);
}
