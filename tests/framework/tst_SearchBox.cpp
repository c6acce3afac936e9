// SPDX-License-Identifier: MIT
// The search field on its own, in a window with the screens' Enter rule and an Esc command:
// the keys belong to the list of matches while it is open, and to the window once it is closed.
#include "framework/EnterKeyRule.h"
#include "framework/SearchBox.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <QtTest>

// QtTest runs init before and cleanup after every test function and data row, so each starts from
// a new window with an untouched field. The tests send keys and clicks to the widgets, then
// compare what the user would see (rows, visibility, focus) with two recorders: m_chosen takes the
// ids the box signals, m_escapes counts the Esc presses that got through to the window's action.
class tst_SearchBox : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void keysChooseFromTheList_data();
    void keysChooseFromTheList();
    void escClosesTheListThenTheWindow();
    void clickChoosesAndTheEmptyLineDoesNot();

private:
    QStringList shown() const;

    // Owns the widgets; the raw pointers below are its children and dangle from cleanup until the
    // next init.
    std::unique_ptr<QDialog> m_window;
    SearchBox *m_box = nullptr;
    QLineEdit *m_next = nullptr;
    QLabel *m_label = nullptr;
    // Ids in the order they were signalled; comparing the whole list also catches a choice
    // signalled twice.
    QList<int> m_chosen;
    int m_escapes = 0;
};

void tst_SearchBox::init()
{
    m_window = std::make_unique<QDialog>();
    m_window->resize(700, 400);
    auto *layout = new QVBoxLayout(m_window.get());
    m_box = new SearchBox(m_window.get());
    m_box->setObjectName(QStringLiteral("busca"));
    m_next = new QLineEdit(m_window.get());
    layout->addWidget(m_box);
    layout->addWidget(m_next);
    // A label takes no focus when clicked, so a click on it leaves the focus in the field.
    m_label = new QLabel(QStringLiteral("Frutas"), m_window.get());
    layout->addWidget(m_label);
    layout->addStretch(1);
    new EnterKeyRule(m_window.get(), EnterKeyRule::Memo::NewLine);
    auto *escape = new QAction(m_window.get());
    escape->setShortcut(Qt::Key_Escape);
    m_window->addAction(escape);
    // The test object outlives the window, so both recorders must be emptied here or a row would
    // see the previous one's results.
    m_escapes = 0;
    connect(escape, &QAction::triggered, this, [this] { ++m_escapes; });
    const QStringList fruits{QStringLiteral("Abacate"), QStringLiteral("Abacaxi"), QStringLiteral("Banana"),
                             QStringLiteral("Acerola")};
    m_box->setNothingFound(QStringLiteral("Nenhuma fruta"));
    // The fruits are captured by value because the finder is called after init has returned.
    m_box->setFinder([fruits](const QString &text) {
        QVector<SearchBox::Match> matches;
        for (int i = 0; i < fruits.size(); ++i) {
            // Ids are 10 plus the index: Abacate 10, Abacaxi 11, Banana 12, Acerola 13. Typing "a"
            // skips Banana, so Acerola is row 2 with id 13, and a row number taken for an id would
            // show.
            if (fruits[i].startsWith(text.trimmed(), Qt::CaseInsensitive))
                matches.push_back({fruits[i], 10 + i});
        }
        return matches;
    });
    m_chosen.clear();
    connect(m_box, &SearchBox::chosen, this, [this](int id) { m_chosen << id; });
    m_window->show();
    // QApplication::focusWidget() answers only for the active window, so it is activated before
    // the field gets the focus.
    QApplication::setActiveWindow(m_window.get());
    m_box->setFocus();
}

void tst_SearchBox::cleanup()
{
    m_window.reset();
}

QStringList tst_SearchBox::shown() const
{
    QStringList texts;
    for (int i = 0; i < m_box->matchList()->count(); ++i)
        texts << m_box->matchList()->item(i)->text();
    return texts;
}

void tst_SearchBox::keysChooseFromTheList_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<int>("chosen");

    QTest::newRow("first match") << "aba" << QList<int>{} << QStringList{"Abacate", "Abacaxi"} << 10;
    QTest::newRow("down") << "a" << QList<int>{Qt::Key_Down} << QStringList{"Abacate", "Abacaxi", "Acerola"} << 11;
    // From row 0 the keys go to 1, 2 and stay at 2, giving 13; a list that wrapped round would
    // give 10.
    QTest::newRow("down stops at the last") << "a" << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}
                                            << QStringList{"Abacate", "Abacaxi", "Acerola"} << 13;
    QTest::newRow("down and up") << "a" << QList<int>{Qt::Key_Down, Qt::Key_Up} << QStringList{"Abacate", "Abacaxi", "Acerola"}
                                 << 10;
}

void tst_SearchBox::keysChooseFromTheList()
{
    QFETCH(QString, typed);
    QFETCH(QList<int>, keys);
    QFETCH(QStringList, listed);
    QFETCH(int, chosen);
    QTest::keyClicks(m_box, typed);
    QVERIFY(m_box->matchList()->isVisible());
    QCOMPARE(shown(), listed);
    // Drawn inside the window, under the field.
    QCOMPARE(m_box->matchList()->parentWidget(), m_window.get());
    // Both geometries are relative to the window, their common parent, so they compare without
    // mapping.
    QVERIFY(m_box->matchList()->geometry().top() >= m_box->geometry().bottom());
    // Keys go to the field, which keeps the focus and has to move the list's current row itself.
    for (int key : keys)
        QTest::keyClick(m_box, Qt::Key(key));
    QTest::keyClick(m_box, Qt::Key_Return);
    QCOMPARE(m_chosen, QList<int>{chosen});
    QVERIFY(!m_box->matchList()->isVisible());
    QCOMPARE(QApplication::focusWidget(), m_box); // the Enter rule left the field alone
}

void tst_SearchBox::escClosesTheListThenTheWindow()
{
    QTest::keyClicks(m_box, QStringLiteral("ban"));
    QVERIFY(m_box->matchList()->isVisible());
    QTest::keyClick(m_box, Qt::Key_Escape);
    QVERIFY(!m_box->matchList()->isVisible());
    // The first Esc was used up by the list; only the second, with the list closed, may reach the
    // window's shortcut.
    QCOMPARE(m_escapes, 0);
    QTest::keyClick(m_box, Qt::Key_Escape);
    QCOMPARE(m_escapes, 1);
    // Down opens the list again on what is typed; a click elsewhere closes it, and so does
    // leaving the field.
    QTest::keyClick(m_box, Qt::Key_Down);
    QVERIFY(m_box->matchList()->isVisible());
    // The focus stays in the field, so this closing comes from the click itself; the setFocus
    // below tests the other way.
    QTest::mouseClick(m_label, Qt::LeftButton);
    QVERIFY(!m_box->matchList()->isVisible());
    QCOMPARE(QApplication::focusWidget(), m_box);
    QTest::keyClick(m_box, Qt::Key_Down);
    QVERIFY(m_box->matchList()->isVisible());
    m_next->setFocus();
    QVERIFY(!m_box->matchList()->isVisible());
    QVERIFY(m_chosen.isEmpty());
}

void tst_SearchBox::clickChoosesAndTheEmptyLineDoesNot()
{
    QTest::keyClicks(m_box, QStringLiteral("kiwi"));
    QCOMPARE(shown(), QStringList{QStringLiteral("Nenhuma fruta")});
    QListWidget *list = m_box->matchList();
    // Item rectangles are in viewport coordinates, and the viewport is what receives the list's
    // mouse events.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QTest::keyClick(m_box, Qt::Key_Return);
    QVERIFY(m_chosen.isEmpty());
    QCOMPARE(QApplication::focusWidget(), m_box);

    // Without this the next key would make "kiwia", which matches nothing.
    m_box->clear();
    QVERIFY(!list->isVisible());
    QTest::keyClicks(m_box, QStringLiteral("a"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    QCOMPARE(m_chosen, QList<int>{13});
    QCOMPARE(QApplication::focusWidget(), m_box); // the list never takes the focus
}

QTEST_MAIN(tst_SearchBox)
#include "tst_SearchBox.moc"
