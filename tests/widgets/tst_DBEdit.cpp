// SPDX-License-Identifier: MIT
// The data-bound edit: what it shows, auto-edit, writing on exit, the exit handler.
#include "WidgetFixture.h"
#include "core/Abort.h"
#include "core/KorvaException.h"
#include "widgets/DBEdit.h"

#include <QGridLayout>
#include <QLabel>

// Follows text between a DBEdit and its field: the field's value is shown, typing puts the query
// in Edit state, and the text reaches the field when the edit loses focus or updateRecord() is
// called. On leaving, the text is written first and onExit runs after it; a refused text or an
// exception from the handler brings the focus back. Each test binds an edit to the fixture's
// parameters query and leaves it with Tab for the plain edit placed after it. Messages that reach
// the application-wide handler are compared through the fixture's error list.
class tst_DBEdit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void showsFormattedUnfocusedAndPlainFocused();
    void typingEditsAndLeavingWrites();
    void followsRowsAndCancel();
    void exitHandlerDecidesFocus_data();
    void exitHandlerDecidesFocus();
    void refusedTextKeepsFocus();
    void numbersWithSeparators_data();
    void numbersWithSeparators();
    void readOnlyFieldIgnoresTyping();
    void readOnlyLook();
    void exitHandlerTakenOutForAMoment();
    void passwordMask();

private:
    DBEdit *placeEdit(const char *field);
    std::unique_ptr<WidgetFixture> m_f;
};

// Runs before each test function and each data row, so every case starts on the first row with its
// original values.
void tst_DBEdit::init()
{
    m_f = std::make_unique<WidgetFixture>();
}

// The old fixture must go before the next is built, since its destructor clears the shared
// exception handler.
void tst_DBEdit::cleanup()
{
    m_f.reset();
}

// Focus changes are delivered only in an active window, hence the wait. A timeout just warns, and
// the test goes on to its own focus checks.
DBEdit *tst_DBEdit::placeEdit(const char *field)
{
    auto *edit = m_f->place(new DBEdit);
    edit->setDataSource(&m_f->source);
    edit->setDataField(QString::fromLatin1(field));
    if (!QTest::qWaitForWindowActive(&m_f->window))
        qWarning("window not active");
    return edit;
}

void tst_DBEdit::showsFormattedUnfocusedAndPlainFocused()
{
    m_f->field("VALOR").setDisplayFormat(QStringLiteral(",0.00"));
    // The lower-case name must still find the VALOR field. Unfocused, 1234.5 is shown through the
    // display format as 1.234,50; focused, it is the bare 1234,5, ready for typing.
    DBEdit *edit = placeEdit("valor");
    QCOMPARE(edit->text(), QStringLiteral("1.234,50"));
    edit->setFocus();
    QCOMPARE(edit->text(), QStringLiteral("1234,5"));
    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(m_f->next->hasFocus());
    QCOMPARE(edit->text(), QStringLiteral("1.234,50"));
    // Entering and leaving without typing must not start an edit.
    QCOMPARE(m_f->parameters.state(), Query::State::Browse);
}

void tst_DBEdit::typingEditsAndLeavingWrites()
{
    DBEdit *edit = placeEdit("NOME");
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("Delta Fretes"));
    QCOMPARE(m_f->parameters.state(), Query::State::Edit);
    QCOMPARE(edit->text(), QStringLiteral("Delta Fretes"));
    // The query is already in Edit state, but the field keeps its old value until the edit is
    // left.
    QCOMPARE(m_f->field("NOME").asString(), QStringLiteral("Transportes Alfa"));

    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(m_f->field("NOME").asString(), QStringLiteral("Delta Fretes"));
    // Leaving writes to the field without posting the row, so the change can still be cancelled.
    QCOMPARE(m_f->parameters.state(), Query::State::Edit);

    // An emptied number stores NULL.
    edit->setDataField(QStringLiteral("VALOR"));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(m_f->field("VALOR").isNull());
    QVERIFY(m_f->errors.isEmpty());
}

void tst_DBEdit::followsRowsAndCancel()
{
    DBEdit *edit = placeEdit("NOME");
    m_f->parameters.next();
    QCOMPARE(edit->text(), QStringLiteral("Beta Logística"));

    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("Outro Nome"));
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(m_f->field("NOME").asString(), QStringLiteral("Outro Nome"));
    // Undoes text that was already written to the field but not posted; the edit goes back to the
    // row's stored name.
    m_f->parameters.cancel();
    QCOMPARE(edit->text(), QStringLiteral("Beta Logística"));

    // A change of the field by the program shows at once.
    m_f->parameters.edit();
    m_f->field("NOME").setValue(QStringLiteral("Definido pela tela"));
    QCOMPARE(edit->text(), QStringLiteral("Definido pela tela"));
    m_f->parameters.post();
    m_f->parameters.next();
    QCOMPARE(edit->text(), QStringLiteral("Gama Cargas"));
    // With no open row left, the edit shows an empty text rather than the last name.
    m_f->parameters.close();
    QCOMPARE(edit->text(), QString());
}

// The outcome tells the handler what to do: 0 returns, 1 throws a KorvaException, 2 throws Abort.
// Both exceptions keep the focus, but only the first leaves a message.
void tst_DBEdit::exitHandlerDecidesFocus_data()
{
    QTest::addColumn<int>("outcome");
    QTest::addColumn<bool>("keepsFocus");
    QTest::addColumn<QStringList>("errors");
    QTest::newRow("passes") << 0 << false << QStringList();
    QTest::newRow("warns") << 1 << true << QStringList{QStringLiteral("Código não localizado")};
    QTest::newRow("silent abort") << 2 << true << QStringList();
}

void tst_DBEdit::exitHandlerDecidesFocus()
{
    QFETCH(int, outcome);
    QFETCH(bool, keepsFocus);
    QFETCH(QStringList, errors);
    DBEdit *edit = placeEdit("NOME");
    QObject *sender = nullptr;
    QString valueSeen;
    // Notes the sender and the field's value at the moment of the call, which shows that the text
    // was written before the handler ran.
    edit->onExit = [&](QObject *s) {
        sender = s;
        valueSeen = m_f->field("NOME").asString();
        if (outcome == 1)
            throw KorvaException(QStringLiteral("Código não localizado"));
        if (outcome == 2)
            throw Abort();
    };
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("XYZ"));
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(sender, edit);
    QCOMPARE(valueSeen, QStringLiteral("XYZ"));
    QCOMPARE(edit->hasFocus(), keepsFocus);
    QCOMPARE(m_f->next->hasFocus(), !keepsFocus);
    QCOMPARE(m_f->errors, errors);

    // Leaving again runs the handler again; the edit that was handed the focus for a moment
    // got no exit of its own.
    sender = nullptr;
    m_f->next->setFocus();
    // When the handler passed, the focus was already on the next edit, so setFocus() changes
    // nothing and sender stays null. In the other two cases the edit still had the focus and is
    // left a second time.
    QCOMPARE(sender, keepsFocus ? edit : nullptr);
}

void tst_DBEdit::refusedTextKeepsFocus()
{
    DBEdit *edit = placeEdit("VALOR");
    bool exited = false;
    // Tells whether the handler ran: a refused text must stop the exit before it gets that far.
    edit->onExit = [&](QObject *) { exited = true; };
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("doze"));
    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(edit->hasFocus());
    QVERIFY(!exited);
    // The refused text stays for the user to correct, while the field keeps 1234.5.
    QCOMPARE(edit->text(), QStringLiteral("doze"));
    QCOMPARE(m_f->field("VALOR").asFloat(), 1234.5);
    QCOMPARE(m_f->errors.size(), 1);
    // This edit has no label beside it, so the message names the column.
    QVERIFY2(m_f->errors.first().contains(QLatin1String("VALOR")), qPrintable(m_f->errors.first()));

    // Corrected, it is written and the exit runs.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("12,75"));
    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(exited);
    QCOMPARE(m_f->field("VALOR").value(), QVariant(12.75));
}

// A full stop counts as a thousands separator only before groups of three digits: 1.500 is 1500,
// while 1.5 and 1.50.0 are refused rather than read as some other number. The refused rows expect
// 1234.5, the value the first row starts with.
void tst_DBEdit::numbersWithSeparators_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("written"); // the value as it was when the text is refused
    QTest::addColumn<QString>("error");

    const QString refused = QStringLiteral("'%1' não é um valor válido para o campo Valor do frete");
    QTest::newRow("plain") << "15" << QVariant(15.0) << "";
    QTest::newRow("thousands") << "1.500" << QVariant(1500.0) << "";
    QTest::newRow("thousands and decimals") << "12.345,67" << QVariant(12345.67) << "";
    QTest::newRow("full stop inside a group") << "1.5" << QVariant(1234.5) << refused.arg("1.5");
    QTest::newRow("short groups") << "1.50.0" << QVariant(1234.5) << refused.arg("1.50.0");
    // Of the 10000 digits, the message quotes the first 60 and an ellipsis.
    QTest::newRow("too large, quoted short")
        << QString(10000, u'9') << QVariant(1234.5) << refused.arg(QString(60, u'9') + QStringLiteral("…"));
}

void tst_DBEdit::numbersWithSeparators()
{
    QFETCH(QString, typed);
    QFETCH(QVariant, written);
    QFETCH(QString, error);

    // The caption the user sees beside the edit names the field, not its column.
    auto *panel = new QWidget;
    auto *grid = new QGridLayout(panel);
    auto *edit = new DBEdit;
    grid->addWidget(new QLabel(QStringLiteral("Valor do frete:")), 0, 0);
    grid->addWidget(edit, 0, 1);
    edit->setDataSource(&m_f->source);
    edit->setDataField(QStringLiteral("VALOR"));
    m_f->place(panel);
    QVERIFY(QTest::qWaitForWindowActive(&m_f->window));
    edit->setFocus();
    // Puts in the whole text at once instead of key by key. setText() does not emit textEdited, so
    // the signal is sent by hand to make the change count as typing.
    edit->setText(typed);
    Q_EMIT edit->textEdited(typed);
    QTest::keyClick(edit, Qt::Key_Tab);

    QCOMPARE(m_f->field("VALOR").value(), written);
    QCOMPARE(m_f->errors, error.isEmpty() ? QStringList() : QStringList{error});
    // The focus stays exactly when an error is expected, and the text then stays as typed.
    QCOMPARE(edit->hasFocus(), !error.isEmpty());
    if (!error.isEmpty())
        QCOMPARE(edit->text(), typed);
}

void tst_DBEdit::readOnlyFieldIgnoresTyping()
{
    // The edit itself is not set read-only here; the field's own flag must be enough to ignore the
    // keys, keep the query in Browse and let the focus leave without an error.
    m_f->field("NOME").setReadOnly(true);
    DBEdit *edit = placeEdit("NOME");
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("abc"));
    QCOMPARE(edit->text(), QStringLiteral("Transportes Alfa"));
    QCOMPARE(m_f->parameters.state(), Query::State::Browse);
    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(m_f->errors.isEmpty());
}

void tst_DBEdit::readOnlyLook()
{
    DBEdit *edit = placeEdit("NOME");
    // The application's palette for this kind of widget, not the edit's own, so it still holds the
    // normal colours after the edit changes.
    const QPalette standard = QApplication::palette(edit);
    edit->setReadOnly(true);
    QCOMPARE(edit->palette().color(QPalette::Base), standard.color(QPalette::Button));
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("abc"));
    QCOMPARE(m_f->parameters.state(), Query::State::Browse);
    edit->setReadOnly(false);
    QCOMPARE(edit->palette().color(QPalette::Base), standard.color(QPalette::Base));
}

// The framework's way of leaving the focused edit before a save: take the handler out, move
// the focus away (the text is written), then call the handler with the edit as sender.
void tst_DBEdit::exitHandlerTakenOutForAMoment()
{
    DBEdit *edit = placeEdit("NOME");
    int calls = 0;
    // A failed QCOMPARE returns from the lambda only, before the count, so the later check of
    // calls fails too.
    edit->onExit = [&](QObject *sender) {
        QCOMPARE(sender, edit);
        ++calls;
    };
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("Novo"));

    // Leaves onExit empty, so the focus loss that follows writes the text without calling
    // anything.
    auto handler = std::exchange(edit->onExit, {});
    QApplication::focusWidget()->clearFocus();
    QCOMPARE(calls, 0);
    QCOMPARE(m_f->field("NOME").asString(), QStringLiteral("Novo"));
    handler(edit);
    edit->onExit = handler;
    edit->setFocus();
    // One call, the direct one: putting the handler back and returning the focus adds none.
    QCOMPARE(calls, 1);

    // updateRecord writes without moving the focus.
    QTest::keyClicks(edit, QStringLiteral(" Nome"));
    // The handler is in place again, but with the focus unmoved only the text is written.
    edit->updateRecord();
    QCOMPARE(m_f->field("NOME").asString(), QStringLiteral("Novo Nome"));
    QVERIFY(edit->hasFocus());
}

void tst_DBEdit::passwordMask()
{
    DBEdit *edit = placeEdit("SENHA");
    edit->setPasswordChar(u'*');
    QCOMPARE(edit->echoMode(), QLineEdit::Password);
    // The stored word has seven letters, so seven mask characters are shown; text() still returns
    // the word itself.
    QCOMPARE(edit->displayText(), QStringLiteral("*******"));
    QCOMPARE(edit->text(), QStringLiteral("segredo"));
}

QTEST_MAIN(tst_DBEdit)
#include "tst_DBEdit.moc"
