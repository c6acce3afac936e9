// SPDX-License-Identifier: MIT
// The data-bound memo: line breaks, text inserted at the caret, writing on exit.
#include "WidgetFixture.h"
#include "core/KorvaException.h"
#include "widgets/DBMemo.h"

// Follows text between a DBMemo and the field it is bound to. Typing puts the query in edit at
// once, but the text reaches the field only when the focus leaves or updateRecord is called;
// cancelling or moving the query loads the memo again. placeMemo binds the memo and waits for an
// active window, since the exit tests depend on real focus changes.
class tst_DBMemo : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void typedLinesAreWrittenOnExit();
    void insertedTextReplacesSelection();
    void failingExitKeepsFocus();
    void readOnlyLook();

private:
    DBMemo *placeMemo();
    std::unique_ptr<WidgetFixture> m_f;
};

void tst_DBMemo::init()
{
    m_f = std::make_unique<WidgetFixture>();
}

void tst_DBMemo::cleanup()
{
    m_f.reset();
}

DBMemo *tst_DBMemo::placeMemo()
{
    auto *memo = m_f->place(new DBMemo);
    memo->setDataSource(&m_f->source);
    memo->setDataField(QStringLiteral("OBSERVACAO"));
    if (!QTest::qWaitForWindowActive(&m_f->window))
        qWarning("window not active");
    return memo;
}

// The field must still hold the old text while the query is already in edit. Leaving then writes
// both lines joined by a plain "\n".
void tst_DBMemo::typedLinesAreWrittenOnExit()
{
    DBMemo *memo = placeMemo();
    QCOMPARE(memo->toPlainText(), QStringLiteral("Primeira linha"));
    memo->setFocus();
    // Typing goes in at the caret, so it is moved to the end first.
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("Segunda linha"));
    QCOMPARE(m_f->parameters.state(), Query::State::Edit);
    QCOMPARE(m_f->field("OBSERVACAO").asString(), QStringLiteral("Primeira linha"));
    m_f->next->setFocus();
    QCOMPARE(m_f->field("OBSERVACAO").asString(), QStringLiteral("Primeira linha\nSegunda linha"));

    m_f->parameters.cancel();
    QCOMPARE(memo->toPlainText(), QStringLiteral("Primeira linha"));
    m_f->parameters.next();
    QCOMPARE(memo->toPlainText(), QString());
}

void tst_DBMemo::insertedTextReplacesSelection()
{
    DBMemo *memo = placeMemo();
    memo->setFocus();
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(0);
    // From position 0 this selects "Primeira" without the space after it, so the result keeps the
    // space: "<placa> linha".
    cursor.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
    memo->setTextCursor(cursor);
    memo->insertPlainText(QStringLiteral("<placa>"));
    // Writes the text without the focus having to leave the memo.
    memo->updateRecord();
    QCOMPARE(m_f->field("OBSERVACAO").asString(), QStringLiteral("<placa> linha"));
}

void tst_DBMemo::failingExitKeepsFocus()
{
    DBMemo *memo = placeMemo();
    int exits = 0;
    // Throws on the first exit only. The final count of 2 also shows that handing the focus back
    // to the memo doesn't run the hook another time.
    memo->onExit = [&](QObject *sender) {
        QCOMPARE(sender, memo);
        if (++exits == 1)
            throw KorvaException(QStringLiteral("Texto inválido"));
    };
    memo->setFocus();
    m_f->next->setFocus();
    QVERIFY(memo->hasFocus());
    QCOMPARE(m_f->errors, QStringList{QStringLiteral("Texto inválido")});
    m_f->next->setFocus();
    QVERIFY(m_f->next->hasFocus());
    QCOMPARE(exits, 2);
}

// Read-only swaps the background to the button colour, and switching it off must restore the
// standard one.
void tst_DBMemo::readOnlyLook()
{
    DBMemo *memo = placeMemo();
    const QPalette standard = QApplication::palette(memo);
    memo->setReadOnly(true);
    QCOMPARE(memo->palette().color(QPalette::Base), standard.color(QPalette::Button));
    memo->setReadOnly(false);
    QCOMPARE(memo->palette().color(QPalette::Base), standard.color(QPalette::Base));
}

QTEST_MAIN(tst_DBMemo)
#include "tst_DBMemo.moc"
