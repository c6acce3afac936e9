// SPDX-License-Identifier: MIT
// Bringing a control into view: the pages around it selected from the outermost in (so a page
// change that resets its inner pages does not undo the choice), the focus, and a frame drawn
// around it for a moment, one at a time.
#include "framework/ControlSpotlight.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>

class tst_ControlSpotlight : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void showsSwitchesPagesAndFocuses_data();
    void showsSwitchesPagesAndFocuses();
    void oneFrameAtATimeForAMoment();

private:
    std::unique_ptr<QWidget> m_window;
    QTabWidget *m_outer = nullptr;
    QTabWidget *m_inner = nullptr;
};

void tst_ControlSpotlight::init()
{
    // Outer pages "A" (an edit) and "B" (inner pages "B1", "B2" with an edit, a disabled edit and
    // a frame of choices); selecting an outer page selects its first inner page, as screens do.
    m_window = std::make_unique<QWidget>();
    m_window->resize(500, 400);
    auto *layout = new QVBoxLayout(m_window.get());
    auto *outside = new QLineEdit(m_window.get()); // where the user asked for the control
    outside->setObjectName(QStringLiteral("outside"));
    layout->addWidget(outside);
    m_outer = new QTabWidget;
    layout->addWidget(m_outer);
    auto *a = new QWidget;
    (new QVBoxLayout(a))->addWidget(new QLineEdit(QStringLiteral("a"), a));
    a->findChild<QLineEdit *>()->setObjectName(QStringLiteral("editA"));
    m_outer->addTab(a, QStringLiteral("A"));
    auto *b = new QWidget;
    m_inner = new QTabWidget(b);
    (new QVBoxLayout(b))->addWidget(m_inner);
    m_outer->addTab(b, QStringLiteral("B"));
    m_inner->addTab(new QWidget, QStringLiteral("B1"));
    auto *b2 = new QWidget;
    auto *rows = new QVBoxLayout(b2);
    rows->addStretch(1);
    auto *edit = new QLineEdit(b2);
    edit->setObjectName(QStringLiteral("editB2"));
    rows->addWidget(edit);
    auto *locked = new QLineEdit(b2);
    locked->setObjectName(QStringLiteral("lockedB2"));
    locked->setEnabled(false);
    rows->addWidget(locked);
    auto *choices = new QGroupBox(QStringLiteral("Escolha"), b2);
    choices->setObjectName(QStringLiteral("choicesB2"));
    auto *options = new QVBoxLayout(choices);
    options->addWidget(new QRadioButton(QStringLiteral("um"), choices));
    options->addWidget(new QRadioButton(QStringLiteral("dois"), choices));
    rows->addWidget(choices);
    m_inner->addTab(b2, QStringLiteral("B2"));
    QObject::connect(m_outer, &QTabWidget::currentChanged, m_inner, [this] { m_inner->setCurrentIndex(0); });
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void tst_ControlSpotlight::cleanup()
{
    m_window.reset();
}

void tst_ControlSpotlight::showsSwitchesPagesAndFocuses_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("pages");
    QTest::addColumn<QString>("focused");

    QTest::newRow("inner page") << "editB2" << "B/B2" << "editB2";
    QTest::newRow("outer page") << "editA" << "A/B1" << "editA";
    QTest::newRow("frame of choices: its first choice") << "choicesB2" << "B/B2" << "um";
    QTest::newRow("disabled: shown, focus stays") << "lockedB2" << "B/B2" << "outside";
}

void tst_ControlSpotlight::showsSwitchesPagesAndFocuses()
{
    QFETCH(QString, control);
    QFETCH(QString, pages);
    QFETCH(QString, focused);
    m_window->findChild<QWidget *>(QStringLiteral("outside"))->setFocus();
    QWidget *target = m_window->findChild<QWidget *>(control);
    ControlSpotlight::show(target);
    QCOMPARE(m_outer->tabText(m_outer->currentIndex()) + u'/' + m_inner->tabText(m_inner->currentIndex()), pages);
    QVERIFY(target->isVisible());
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    QCOMPARE(focus->objectName().isEmpty() ? qobject_cast<QAbstractButton *>(focus)->text() : focus->objectName(), focused);
    ControlSpotlight *spot = ControlSpotlight::current();
    QVERIFY(spot && spot->isVisible());
    QCOMPARE(spot->parentWidget(), m_window.get());
    // Around the control, as laid out on a page shown for the first time.
    const QRect area(target->mapTo(m_window.get(), QPoint(0, 0)), target->size());
    QVERIFY2(spot->geometry().contains(area), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height())));
    QVERIFY(spot->testAttribute(Qt::WA_TransparentForMouseEvents));
}

void tst_ControlSpotlight::oneFrameAtATimeForAMoment()
{
    ControlSpotlight::show(m_window->findChild<QWidget *>(QStringLiteral("editA")), 100);
    QPointer<ControlSpotlight> first = ControlSpotlight::current();
    ControlSpotlight::show(m_window->findChild<QWidget *>(QStringLiteral("editB2")), 100);
    QVERIFY(!first);
    QCOMPARE(m_window->findChildren<ControlSpotlight *>().size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!ControlSpotlight::current(), 2000);
    QVERIFY(m_window->findChildren<ControlSpotlight *>().isEmpty());
}

QTEST_MAIN(tst_ControlSpotlight)
#include "tst_ControlSpotlight.moc"
