// SPDX-License-Identifier: MIT
#include "core/Abort.h"
#include "framework/NumEdit.h"
#include "core/FormatSettings.h"
#include "support/MessageScript.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QGridLayout>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A shown, active window holding the control above a plain edit that takes the focus away.
struct Form
{
    // The layout makes both edits children of this window, so they are deleted together with it
    // and the raw pointers below need no delete.
    QWidget window;
    TNumEdit *edit = new TNumEdit;
    QLineEdit *other = new QLineEdit;

    // Ends with the focus on the plain edit, so every test starts with the number edit unfocused
    // and a later setFocus() on it is a real entry. The window has to be shown and active first,
    // because hasFocus() is true only inside the active window.
    Form()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.show();
        activate();
        other->setFocus();
    }

    // Another control below the others, shown at once.
    template<class Widget>
    Widget *add(Widget *widget)
    {
        window.layout()->addWidget(widget);
        widget->show();
        return widget;
    }

    // Activation arrives from the window system some time after the request, hence the wait. Tests
    // call this again to bring the form back after another window was active.
    void activate()
    {
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
};

// Records key clicks instead of sending them, so that a data row can carry keyboard input;
// keyFilter() replays them with simulate().
QTestEventList typed(const QString &text)
{
    QTestEventList events;
    events.addKeyClicks(text);
    return events;
}

// Records one click for each key in the given order, every one with the same modifiers.
QTestEventList pressed(std::initializer_list<Qt::Key> keys, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTestEventList events;
    for (const Qt::Key key : keys)
        events.addKeyClick(key, modifiers);
    return events;
}

// Ctrl+A, then `text`.
QTestEventList selectAllThenTyped(const QString &text)
{
    QTestEventList events;
    events.addKeyClick(Qt::Key_A, Qt::ControlModifier);
    events.addKeyClicks(text);
    return events;
}

// Counts the calls of a notify hook and checks that it names the control.
struct HookCount
{
    // Tests compare this with the exact number expected, so a hook that runs twice fails as surely
    // as one that never runs.
    int calls = 0;
    // The closure points at this very object, so the count appears only here and not in a copy of
    // the struct. The counter has to be alive whenever the control calls the hook.
    TNumEdit::Notify hook(TNumEdit *expected)
    {
        return [this, expected](TNumEdit *sender) {
            // A failed comparison returns from the closure before the count goes up, so a wrong
            // sender also shows up as a missing call in the test.
            QCOMPARE(sender, expected);
            ++calls;
        };
    }
};

} // namespace

// Qt Test runs the slots in declaration order, initTestCase() first. A slot whose name ends in
// _data fills the table for the slot of the same name without the suffix, which then runs once for
// each row.
class tst_NumEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void defaults();
    void formats_data();
    void formats();
    void paintsLikeAnEditShowingTheFormattedNumber_data();
    void paintsLikeAnEditShowingTheFormattedNumber();
    void parsing_data();
    void parsing();
    void textThatIsNoNumberKeepsTheFocus_data();
    void textThatIsNoNumberKeepsTheFocus();
    void keyFilter_data();
    void keyFilter();
    void clipboardKeysPass();
    void inputMethodTextIsFiltered();
    void readOnlyTextStays();
    void focusBySelectsAll();
    void firstClickSelectsAll();
    void rangeCheckOnLeaving_data();
    void rangeCheckOnLeaving();
    void outOfRangeWithoutHandlerBeeps();
    void failedExitHandlerKeepsTheFocus();
    void refusedExitLeavesTheNextControlAlone();
    void switchingWindowsIsNotLeaving();
    void hiddenControlGivesTheFocusUp();
    void settersRewriteTheText();
};

// The expected texts in all the tables are written with a decimal comma and a full stop between
// thousands. The separators are checked here rather than set, so a different setup fails at this
// point and not in dozens of rows.
void tst_NumEdit::initTestCase()
{
    QCOMPARE(FormatSettings::global().decimalSeparator, QLatin1Char(','));
    QCOMPARE(FormatSettings::global().thousandSeparator, QLatin1Char('.'));
}

// Both bounds start at 0, which stands for no range check at all; rangeCheckOnLeaving_data() has
// the rows for that.
void tst_NumEdit::defaults()
{
    TNumEdit edit;
    QCOMPARE(edit.alignment(), Qt::AlignRight);
    QCOMPARE(edit.decimals(), 2);
    QVERIFY(edit.showSeparator());
    QCOMPARE(edit.value(), 0.0);
    QCOMPARE(edit.maxValue(), 0.0);
    QCOMPARE(edit.minValue(), 0.0);
    QCOMPARE(edit.paintedText(), QStringLiteral("0,00"));
}

// The text column is what text() returns with or without the focus, while painted is what the
// control shows without the focus. The two differ only in the thousands separators.
void tst_NumEdit::formats_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("showSeparator");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("painted");

    QTest::newRow("thousands only when painted") << 2 << true << 1234.5 << "1234,50" << "1.234,50";
    QTest::newRow("no separator") << 2 << false << 1234.5 << "1234,50" << "1234,50";
    QTest::newRow("no decimals") << 0 << true << 1234567.0 << "1234567" << "1.234.567";
    // The fourth decimal rounds the third one up, away from zero: 7,8915 becomes 7,892. The minus
    // sign takes no part in the grouping of the digits.
    QTest::newRow("negative, rounded") << 3 << true << -1234567.8915 << "-1234567,892" << "-1.234.567,892";
    QTest::newRow("zero") << 2 << true << 0.0 << "0,00" << "0,00";
    // At two decimals -0.001 is zero, and the sign has to go with the lost digits, or the control
    // would show -0,00.
    QTest::newRow("rounds to zero without a sign") << 2 << true << -0.001 << "0,00" << "0,00";
}

// Checks the text three times: before the focus arrives, while the control has it, and after it
// has left. Entering and leaving must not change a text that is already formatted.
void tst_NumEdit::formats()
{
    QFETCH(int, decimals);
    QFETCH(bool, showSeparator);
    QFETCH(double, value);
    QFETCH(QString, text);
    QFETCH(QString, painted);

    Form form;
    form.edit->setDecimals(quint8(decimals));
    form.edit->setShowSeparator(showSeparator);
    form.edit->setValue(value);
    QCOMPARE(form.edit->text(), text);
    QCOMPARE(form.edit->paintedText(), painted);

    form.edit->setFocus();
    QCOMPARE(form.edit->text(), text);
    // Entering the control selects everything, so the first key typed replaces the old number.
    QCOMPARE(form.edit->selectedText(), text);

    form.other->setFocus();
    QCOMPARE(form.edit->paintedText(), painted);
}

void tst_NumEdit::paintsLikeAnEditShowingTheFormattedNumber_data()
{
    QTest::addColumn<Qt::Alignment>("alignment");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("right") << Qt::Alignment(Qt::AlignRight) << true;
    QTest::newRow("left") << Qt::Alignment(Qt::AlignLeft) << true;
    QTest::newRow("centre") << Qt::Alignment(Qt::AlignHCenter) << true;
    QTest::newRow("right, disabled") << Qt::Alignment(Qt::AlignRight) << false;
}

// Compares the control pixel by pixel with a plain QLineEdit that holds the already formatted
// text. Both need the same size, alignment and enabled state, since any of these would change the
// image.
void tst_NumEdit::paintsLikeAnEditShowingTheFormattedNumber()
{
    QFETCH(Qt::Alignment, alignment);
    QFETCH(bool, enabled);

    Form form;
    auto *plain = form.add(new QLineEdit(QStringLiteral("1.234,50")));
    form.edit->setValue(1234.5);
    // The cast gives both list entries one type, without which the braced list could not be
    // deduced.
    for (QLineEdit *edit : {static_cast<QLineEdit *>(form.edit), plain}) {
        edit->setAlignment(alignment);
        edit->setEnabled(enabled);
    }
    // Lets the layout place the edit that was added after the window was shown; images of
    // different sizes could never be equal.
    QCoreApplication::processEvents();
    QCOMPARE(form.edit->size(), plain->size());

    const QImage painted = form.edit->grab().toImage();
    QCOMPARE(painted, plain->grab().toImage());
    // With the focus the edit paints its own text, which has no thousands separator.
    form.edit->setEnabled(true);
    // A disabled widget cannot take the focus, which is why the control is enabled again just
    // before this for the disabled row.
    form.edit->setFocus();
    QVERIFY(form.edit->grab().toImage() != painted);
}

// The focused column is the text after the control is entered. A text that parses is rewritten
// from its value, and one that does not parse stays as it was and counts as 0.
void tst_NumEdit::parsing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("focused");

    QTest::newRow("thousands and decimals") << "1.234,56" << 1234.56 << "1234,56";
    QTest::newRow("only a minus") << "-" << 0.0 << "0,00";
    QTest::newRow("empty") << "" << 0.0 << "0,00";
    QTest::newRow("negative") << "-12,5" << -12.5 << "-12,50";
    QTest::newRow("minus zero") << "-0,00" << 0.0 << "0,00";
    // The first comma is the decimal separator and the second is dropped while its digits stay:
    // 1,2,3 reads as 1,23.
    QTest::newRow("later separators dropped") << "1,2,3" << 1.23 << "1,23";
    QTest::newRow("blanks and letters dropped") << "1 2a3" << 123.0 << "123,00";
    QTest::newRow("minus only counts in front") << "5-" << 5.0 << "5,00";
    // The minus has to be the very first character. Here a blank stands before it, so both are
    // dropped and 5 remains.
    QTest::newRow("blank before the minus") << " -5" << 5.0 << "5,00";
    // Three digits follow the full stop, so it separates thousands and the value is 12500, not
    // 12.5.
    QTest::newRow("thousands separator between groups of three") << "12.500" << 12500.0 << "12500,00";
    // A misplaced thousands separator is no number; the text stays for the user to mend.
    QTest::newRow("full stop inside a group") << "12.5" << 0.0 << "12.5";
    QTest::newRow("full stops in short groups") << "1.50.0" << 0.0 << "1.50.0";
    QTest::newRow("separator only") << "," << 0.0 << "0,00";
    QTest::newRow("separator last") << "12," << 12.0 << "12,00";
}

// The value is read before the control gets the focus, so parsing may not depend on the rewriting
// that happens on entry.
void tst_NumEdit::parsing()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(QString, focused);

    Form form;
    form.edit->setText(text);
    QCOMPARE(form.edit->value(), value);
    form.edit->setFocus();
    QCOMPARE(form.edit->text(), focused);
}

void tst_NumEdit::textThatIsNoNumberKeepsTheFocus_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message"); // empty: the control is left

    // The full stop stands before a group of three, so this is the number 1500 and the control may
    // be left.
    QTest::newRow("thousands") << "1.500" << "";
    QTest::newRow("full stop inside a group") << "1.5" << "'1.5' não é um valor válido para o campo Alíquota";
    QTest::newRow("short groups") << "1.50.0" << "'1.50.0' não é um valor válido para o campo Alíquota";
    // The text is 10002 characters long, but the message quotes only its first 60, the "1." and 58
    // fives, followed by an ellipsis.
    QTest::newRow("long text quoted short")
        << QStringLiteral("1.") + QString(10000, u'5') << QStringLiteral("'1.%1…' não é um valor válido para o campo Alíquota").arg(QString(58, u'5'));
}

// Builds its own window instead of using Form, because the message names the field. The label
// "&Alíquota:" in the same grid row appears there as Alíquota, without the mnemonic sign and the
// colon.
void tst_NumEdit::textThatIsNoNumberKeepsTheFocus()
{
    QFETCH(QString, text);
    QFETCH(QString, message);

    QStringList errors;
    MessageScript::catchErrors(errors);
    QWidget window;
    auto *grid = new QGridLayout(&window);
    auto *edit = new TNumEdit;
    auto *other = new QLineEdit;
    grid->addWidget(new QLabel(QStringLiteral("&Alíquota:")), 0, 0);
    grid->addWidget(edit, 0, 1);
    grid->addWidget(other, 1, 1);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    HookCount exits;
    edit->onExit = exits.hook(edit);
    edit->setFocus();
    edit->setText(text);

    other->setFocus();
    // Reset ahead of the comparisons, since a failing QCOMPARE leaves the function at once and
    // would skip it, and the handler would then stay in place for later tests.
    ExceptionGuard::setHandler({});
    QCOMPARE(edit->hasFocus(), !message.isEmpty());
    // The exit hook runs only when the control is really left, so a text that is no number must
    // not reach it.
    QCOMPARE(exits.calls, message.isEmpty() ? 1 : 0);
    QCOMPARE(errors, message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty())
        QCOMPARE(edit->text(), text);
}

// Each row gives the decimals, the starting text and the caret or selection, then the keys. After
// them come the expected text and caret and the number of inputRejected signals, which tells a
// refused key from one that is accepted without effect.
void tst_NumEdit::keyFilter_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength"); // 0: the caret stands at selectionStart
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("rejected");

    QTest::newRow("full stop types the separator") << 2 << "12" << 2 << 0 << typed(".") << "12," << 3 << 0;
    QTest::newRow("comma types the separator") << 2 << "12" << 2 << 0 << typed(",") << "12," << 3 << 0;
    QTest::newRow("number typed over the selection")
        << 2 << "0,00" << 0 << 4 << typed("1234.56") << "1234,56" << 7 << 0;
    // The selection is replaced by 1234,56 and only the closing 7 would be a third decimal, hence
    // one refusal.
    QTest::newRow("third decimal refused") << 2 << "0,00" << 0 << 4 << typed("1234.567") << "1234,56" << 7 << 1;
    // Each of the three keys is refused by itself, the blank included, so three signals are
    // counted.
    QTest::newRow("letters and blanks refused") << 2 << "12" << 2 << 0 << typed("a b") << "12" << 2 << 3;
    QTest::newRow("no decimals refuse the separator") << 0 << "12" << 2 << 0 << typed(".,") << "12" << 2 << 2;
    // The sign goes in front wherever the caret stands. The caret moves from 2 to 3 and so stays
    // between the same characters.
    QTest::newRow("minus makes a positive value negative")
        << 2 << "12,00" << 2 << 0 << typed("-") << "-12,00" << 3 << 0;
    QTest::newRow("minus twice restores the sign") << 2 << "12,00" << 2 << 0 << typed("--") << "12,00" << 2 << 0;
    // Zero has no sign to change, yet the key counts as handled and not as refused.
    QTest::newRow("minus on zero changes nothing") << 2 << "0,00" << 1 << 0 << typed("-") << "0,00" << 1 << 0;
    QTest::newRow("minus at the start of a negative value")
        << 2 << "-12,00" << 0 << 0 << typed("-") << "12,00" << 0 << 0;
    // The selection runs from 1 to 3. The caret ends at its start, moved on by one for the new
    // sign: 1 + 1 = 2.
    QTest::newRow("minus with part selected keeps the caret by the digits")
        << 2 << "12,00" << 1 << 2 << typed("-") << "-12,00" << 2 << 0;
    // With the whole text selected the minus starts a new number instead of changing the sign of
    // the old one.
    QTest::newRow("minus replaces the whole text") << 2 << "12,00" << 0 << 5 << typed("-5") << "-5" << 2 << 0;
    // Nothing may be typed in front of the sign, so the digit and the separator are both refused.
    QTest::newRow("nothing before the minus") << 2 << "-12,00" << 0 << 0 << typed("5,") << "-12,00" << 0 << 2;
    QTest::newRow("no backspace before the minus")
        << 2 << "-12,00" << 0 << 0 << pressed({Qt::Key_Backspace}) << "-12,00" << 0 << 1;
    // A text holds one separator at most. Typing another moves the caret behind the one at index
    // 2, to 3, and leaves the text alone.
    QTest::newRow("separator jumps after the existing one")
        << 2 << "12,00" << 1 << 0 << typed(".") << "12,00" << 3 << 0;
    // Behind the caret stand 2345, of which two digits fit as decimals. The 45 is cut and 1,23
    // remains.
    QTest::newRow("separator cuts the digits beyond the decimals")
        << 2 << "12345" << 1 << 0 << typed(",") << "1,23" << 2 << 0;
    QTest::newRow("separator before exactly the decimals") << 2 << "123" << 1 << 0 << typed(",") << "1,23" << 2 << 0;
    QTest::newRow("separator replaces the whole text") << 2 << "12,00" << 0 << 5 << typed(",") << "," << 1 << 0;
    // Both decimals are in use, so the last one makes room: 12,50 becomes 12,5, then the 7 goes in
    // at index 3 and gives 12,75.
    QTest::newRow("digit inside full decimals replaces the last")
        << 2 << "12,50" << 3 << 0 << typed("7") << "12,75" << 4 << 0;
    // Behind the last decimal there is no later digit to give up, so the key is refused.
    QTest::newRow("digit after full decimals refused") << 2 << "12,50" << 5 << 0 << typed("7") << "12,50" << 5 << 1;
    QTest::newRow("backspace after full decimals")
        << 2 << "12,50" << 5 << 0 << pressed({Qt::Key_Backspace}) << "12,5" << 4 << 0;
    // Two steps in one key: the last decimal goes first, 12,50 to 12,5, and then the backspace
    // deletes the 5 before the caret.
    QTest::newRow("backspace inside full decimals drops the last, then deletes")
        << 2 << "12,50" << 4 << 0 << pressed({Qt::Key_Backspace}) << "12," << 3 << 0;
    QTest::newRow("digit before the separator") << 2 << "12,50" << 1 << 0 << typed("3") << "132,50" << 2 << 0;
    QTest::newRow("digit into short decimals") << 2 << "12,5" << 4 << 0 << typed("7") << "12,57" << 5 << 0;
    // The clipboard holds a 9, put there by keyFilter(). Pasted text follows the same rule as a
    // typed digit: the final 0 makes room and 12,95 results.
    QTest::newRow("paste inside full decimals replaces the last")
        << 2 << "12,50" << 3 << 0 << pressed({Qt::Key_V}, Qt::ControlModifier) << "12,95" << 4 << 0;
    QTest::newRow("paste after full decimals refused")
        << 2 << "12,50" << 5 << 0 << pressed({Qt::Key_V}, Qt::ControlModifier) << "12,50" << 5 << 1;
    QTest::newRow("paste") << 2 << "12" << 2 << 0 << pressed({Qt::Key_V}, Qt::ControlModifier) << "129" << 3 << 0;
    // Ctrl+Z and Ctrl+B are swallowed and each counts as a refusal, unlike the clipboard keys and
    // Ctrl+A.
    QTest::newRow("other control keys refused")
        << 2 << "12" << 1 << 0 << pressed({Qt::Key_Z, Qt::Key_B}, Qt::ControlModifier) << "12" << 1 << 2;
    QTest::newRow("select all, then a negative number") << 2 << "5,00" << 4 << 0
                                                        << selectAllThenTyped("-18")
                                                        << "-18" << 3 << 0;
    QTest::newRow("select all, then a negative number with decimals")
        << 2 << "0,00" << 1 << 0 << selectAllThenTyped("-18,5") << "-18,5" << 5 << 0;
    // Left moves the caret from 5 to 4, Delete removes the final 0, Home goes to 0 and Return
    // changes nothing. None of them is counted as refused.
    QTest::newRow("keys that type nothing pass")
        << 2 << "12,50" << 5 << 0 << pressed({Qt::Key_Left, Qt::Key_Delete, Qt::Key_Home, Qt::Key_Return})
        << "12,5" << 0 << 0;
}

// The control is entered before the text is set, because entering rewrites the text and selects
// it: "12" would turn into "12,00". The caret or selection then comes last, since setting a text
// moves it.
void tst_NumEdit::keyFilter()
{
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(QTestEventList, keys);
    QFETCH(QString, expected);
    QFETCH(int, caret);
    QFETCH(int, rejected);

    QGuiApplication::clipboard()->setText(QStringLiteral("9"));
    Form form;
    form.edit->setDecimals(quint8(decimals));
    form.edit->setFocus();
    form.edit->setText(text);
    if (selectionLength > 0)
        form.edit->setSelection(selectionStart, selectionLength);
    else
        form.edit->setCursorPosition(selectionStart);
    // Created after the setup, so that it counts only what the replayed keys cause.
    QSignalSpy refusals(form.edit, &QLineEdit::inputRejected);

    keys.simulate(form.edit);
    QCOMPARE(form.edit->text(), expected);
    QCOMPARE(form.edit->cursorPosition(), caret);
    QCOMPARE(refusals.count(), rejected);
}

// Relies on the selection made on entry: copy and cut take the whole text without selecting it
// first. The cut leaves the control empty, so the paste has to bring back the complete number.
void tst_NumEdit::clipboardKeysPass()
{
    Form form;
    form.edit->setValue(12.5);
    form.edit->setFocus();
    QSignalSpy refusals(form.edit, &QLineEdit::inputRejected);

    QTest::keyClick(form.edit, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("12,50"));
    QTest::keyClick(form.edit, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(form.edit->text(), QString());
    QTest::keyClick(form.edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form.edit->text(), QStringLiteral("12,50"));
    QCOMPARE(refusals.count(), 0);
}

// Text from an input method comes as one event and not as keys, yet the same rules apply. The
// selected 0,00 is replaced, the full stop becomes a comma and the x is dropped, with one refusal
// for the whole event.
void tst_NumEdit::inputMethodTextIsFiltered()
{
    Form form;
    form.edit->setFocus();
    QSignalSpy refusals(form.edit, &QLineEdit::inputRejected);

    QInputMethodEvent event;
    event.setCommitString(QStringLiteral("12.5x"));
    QApplication::sendEvent(form.edit, &event);
    QCOMPARE(form.edit->text(), QStringLiteral("12,5"));
    QCOMPARE(refusals.count(), 1);
}

// The three keys take different ways through the filter: sign change, digit and separator. None
// may alter a read-only text, while setValue() still does.
void tst_NumEdit::readOnlyTextStays()
{
    Form form;
    form.edit->setReadOnly(true);
    form.edit->setValue(12);
    form.edit->setFocus();
    form.edit->setCursorPosition(2);

    QTest::keyClicks(form.edit, QStringLiteral("-5,"));
    QCOMPARE(form.edit->text(), QStringLiteral("12,00"));
}

// The text is set unformatted on purpose: going back with Shift+Tab must both rewrite 1.234,5 to
// 1234,50 and select the result.
void tst_NumEdit::focusBySelectsAll()
{
    Form form;
    form.edit->setText(QStringLiteral("1.234,5"));

    QTest::keyClick(form.other, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(form.edit->hasFocus());
    QCOMPARE(form.edit->text(), QStringLiteral("1234,50"));
    QCOMPARE(form.edit->selectedText(), QStringLiteral("1234,50"));
}

void tst_NumEdit::firstClickSelectsAll()
{
    Form form;
    form.edit->setValue(1234.5);
    // The middle of the control, where a click would normally just put the caret and leave nothing
    // selected.
    const QPoint inside(form.edit->width() / 2, form.edit->height() / 2);

    QTest::mouseClick(form.edit, Qt::LeftButton, Qt::NoModifier, inside);
    QVERIFY(form.edit->hasFocus());
    QCOMPARE(form.edit->selectedText(), QStringLiteral("1234,50"));

    // Once focused, a click places the caret as usual.
    QTest::mouseClick(form.edit, Qt::LeftButton, Qt::NoModifier, inside);
    QVERIFY(!form.edit->hasSelectedText());
}

// The check is off only while both bounds are 0. As soon as one of them is not, both apply, and
// the bounds themselves are allowed values.
void tst_NumEdit::rangeCheckOnLeaving_data()
{
    QTest::addColumn<double>("minValue");
    QTest::addColumn<double>("maxValue");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("passes");

    QTest::newRow("no bounds, negative") << 0.0 << 0.0 << -1e9 << true;
    QTest::newRow("no bounds, large") << 0.0 << 0.0 << 1e12 << true;
    QTest::newRow("below the minimum") << 1.0 << 10.0 << 0.0 << false;
    QTest::newRow("at the minimum") << 1.0 << 10.0 << 1.0 << true;
    QTest::newRow("at the maximum") << 1.0 << 10.0 << 10.0 << true;
    QTest::newRow("above the maximum") << 1.0 << 10.0 << 10.01 << false;
    // With the bounds 0 and 10 the range is closed at both ends, so -1 is refused although no
    // minimum was chosen.
    QTest::newRow("a maximum alone keeps 0 as the minimum") << 0.0 << 10.0 << -1.0 << false;
}

// Leaves by the Tab key and compares everything that depends on the outcome: focus, both hooks and
// editingFinished. A refused exit must hold back onExit and editingFinished alike.
void tst_NumEdit::rangeCheckOnLeaving()
{
    QFETCH(double, minValue);
    QFETCH(double, maxValue);
    QFETCH(double, value);
    QFETCH(bool, passes);

    Form form;
    HookCount outOfRange;
    HookCount exits;
    form.edit->onOutOfRange = outOfRange.hook(form.edit);
    form.edit->onExit = exits.hook(form.edit);
    form.edit->setMinValue(minValue);
    form.edit->setMaxValue(maxValue);
    form.edit->setValue(value);
    form.edit->setFocus();
    // Drops the selection made on entry, so the selected text found after a refusal proves that
    // the control selected it anew.
    form.edit->setCursorPosition(0);
    QSignalSpy refusals(form.edit, &QLineEdit::inputRejected);
    QSignalSpy finished(form.edit, &QLineEdit::editingFinished);

    QTest::keyClick(form.edit, Qt::Key_Tab);
    QCOMPARE(form.other->hasFocus(), passes);
    QCOMPARE(form.edit->hasFocus(), !passes);
    QCOMPARE(outOfRange.calls, passes ? 0 : 1);
    QCOMPARE(exits.calls, passes ? 1 : 0);
    QCOMPARE(finished.count(), passes ? 1 : 0);
    // With a handler set, the handler alone reports the problem, so no inputRejected is expected;
    // outOfRangeWithoutHandlerBeeps() covers the other case.
    QCOMPARE(refusals.count(), 0);
    if (passes)
        return;
    QCOMPARE(form.edit->selectedText(), form.edit->text());

    // A refusal must not lock the control. 5 lies within the bounds of every refused row, so the
    // next Tab leaves, runs the exit hook once and does not call the range hook again.
    form.edit->setValue(5);
    QTest::keyClick(form.edit, Qt::Key_Tab);
    QVERIFY(form.other->hasFocus());
    QCOMPARE(outOfRange.calls, 1);
    QCOMPARE(exits.calls, 1);
}

// The initial value 0 lies below the minimum of 1. The focus is moved by code and not by a key,
// and has to come back all the same, with inputRejected as the only report.
void tst_NumEdit::outOfRangeWithoutHandlerBeeps()
{
    Form form;
    form.edit->setMinValue(1);
    form.edit->setMaxValue(10);
    form.edit->setFocus();
    QSignalSpy refusals(form.edit, &QLineEdit::inputRejected);

    form.other->setFocus();
    QVERIFY(form.edit->hasFocus());
    QCOMPARE(form.edit->selectedText(), QStringLiteral("0,00"));
    QCOMPARE(refusals.count(), 1);
}

void tst_NumEdit::refusedExitLeavesTheNextControlAlone()
{
    Form form;
    auto *next = form.add(new TNumEdit);
    HookCount nextOutOfRange;
    HookCount nextExits;
    // The second control also holds 0, outside its own bounds. Had it really been entered, losing
    // the focus again would run its range check and show up in the counters.
    for (TNumEdit *edit : {form.edit, next}) {
        edit->setMinValue(1);
        edit->setMaxValue(10);
    }
    // The handler shows a message, as screens do; closing it activates the form again.
    form.edit->onOutOfRange = [&form](TNumEdit *) {
        QDialog message;
        // Set up before exec(), which blocks: the timer fires once the dialog's own event loop
        // runs and closes the dialog.
        QTimer::singleShot(0, &message, &QDialog::accept);
        message.exec();
        form.activate();
    };
    next->onOutOfRange = nextOutOfRange.hook(next);
    next->onExit = nextExits.hook(next);
    form.edit->setFocus();

    next->setFocus();
    QVERIFY(form.edit->hasFocus());
    QCOMPARE(nextOutOfRange.calls, 0);
    QCOMPARE(nextExits.calls, 0);
}

// The 5 typed over the selected 0,00 lies below the minimum of 10, so a real exit would call the
// range hook. Losing the focus to another window must call neither hook.
void tst_NumEdit::switchingWindowsIsNotLeaving()
{
    Form form;
    HookCount outOfRange;
    HookCount exits;
    form.edit->onOutOfRange = outOfRange.hook(form.edit);
    form.edit->onExit = exits.hook(form.edit);
    form.edit->setMinValue(10);
    form.edit->setMaxValue(20);
    form.edit->setFocus();
    QTest::keyClicks(form.edit, QStringLiteral("5"));

    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    QVERIFY(!form.edit->hasFocus());
    // Without the focus the control paints the formatted number, although text() keeps the 5 as
    // typed.
    QCOMPARE(form.edit->paintedText(), QStringLiteral("5,00"));

    form.activate();
    QVERIFY(form.edit->hasFocus());
    // Coming back is no new entry: the text is not rewritten to 5,00 and the caret stays behind
    // the 5, with nothing selected.
    QCOMPARE(form.edit->text(), QStringLiteral("5"));
    QCOMPARE(form.edit->cursorPosition(), 1);
    QCOMPARE(outOfRange.calls, 0);
    QCOMPARE(exits.calls, 0);
}

// The value 0 is outside 1 to 10, which would normally hold the focus. A hidden control cannot
// keep it, so it passes to the other edit without a check or a hook.
void tst_NumEdit::hiddenControlGivesTheFocusUp()
{
    Form form;
    HookCount outOfRange;
    HookCount exits;
    form.edit->onOutOfRange = outOfRange.hook(form.edit);
    form.edit->onExit = exits.hook(form.edit);
    form.edit->setMinValue(1);
    form.edit->setMaxValue(10);
    form.edit->setFocus();

    form.edit->hide();
    QVERIFY(form.other->hasFocus());
    QCOMPARE(outOfRange.calls, 0);
    QCOMPARE(exits.calls, 0);
}

// Fewer decimals round the number and do not cut it: 1234,568, then 1234,6, then 1235. Every
// setter used here takes effect on the text at once, with or without the focus.
void tst_NumEdit::settersRewriteTheText()
{
    Form form;
    form.edit->setDecimals(3);
    form.edit->setValue(1234.5678);
    QCOMPARE(form.edit->text(), QStringLiteral("1234,568"));
    form.edit->setDecimals(1);
    QCOMPARE(form.edit->text(), QStringLiteral("1234,6"));
    form.edit->setDecimals(0);
    QCOMPARE(form.edit->text(), QStringLiteral("1235"));
    form.edit->setShowSeparator(false);
    QCOMPARE(form.edit->paintedText(), QStringLiteral("1235"));

    form.edit->setFocus();
    // Clears the selection, so that the selected text checked below must come from the setter
    // called in between.
    form.edit->setCursorPosition(1);
    form.edit->setValue(-7);
    QCOMPARE(form.edit->selectedText(), QStringLiteral("-7"));
    form.edit->setCursorPosition(1);
    // Only the horizontal part of the alignment is kept; the AlignTop given here is gone when it
    // is read back.
    form.edit->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QCOMPARE(form.edit->alignment(), Qt::AlignLeft);
    QCOMPARE(form.edit->selectedText(), QStringLiteral("-7"));
}

// An exit handler that refuses (it told the user why) keeps the focus as the range check does, so
// that a command waiting for the exit does not go on; the next control never enters.
void tst_NumEdit::failedExitHandlerKeepsTheFocus()
{
    Form form;
    int exits = 0;
    form.edit->onExit = [&exits](TNumEdit *) {
        ++exits;
        throw Abort();
    };
    form.edit->setFocus();
    QTest::keyClicks(form.edit, QStringLiteral("42"));

    // The click returns normally although the hook throws, so the Abort is caught before it can
    // reach the test.
    QTest::keyClick(form.edit, Qt::Key_Tab);
    // Giving the focus back must not run the exit hook a second time.
    QCOMPARE(exits, 1);
    QVERIFY(form.edit->hasFocus());
    QVERIFY(!form.other->hasFocus());
    QCOMPARE(form.edit->value(), 42.0);
    QCOMPARE(form.edit->selectedText(), form.edit->text());
}

QTEST_MAIN(tst_NumEdit)
#include "tst_NumEdit.moc"
