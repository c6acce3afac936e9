// SPDX-License-Identifier: MIT
// The message boxes: titles and buttons in the session's language, the default button, and the
// responder that stands in for the boxes.
#include "i18n/LanguageDispatcher.h"
#include "widgets/MessageService.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// Opens real message boxes, checks their title, captions and returned answer per language, then
// checks that a responder takes the place of an error dialog. Each data row goes through
// followsTheLanguage into showAndAccept, where a timer reads and answers the box while the show
// call is still blocking. The dispatcher and responder are set through static calls and outlive a
// single test, so cleanup has to reset them between rows and tests.
class tst_MessageService : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void followsTheLanguage_data();
    void followsTheLanguage();
    void responderStandsInForTheErrorDialog();

private:
    // Shows the box and answers it with its default button; returns what the box looked like.
    int showAndAccept(MessageService::Kind kind, MessageService::Buttons buttons, QString &title, QStringList &captions,
                      QString &defaultCaption);
};

void tst_MessageService::cleanup()
{
    // Qt Test runs this after each data row too. The dispatcher is a local of the test and is
    // already destroyed here, so a pointer left in place would dangle; the responder likewise
    // captures locals by reference.
    MessageService::setLanguageDispatcher(nullptr);
    MessageService::setResponder({});
}

int tst_MessageService::showAndAccept(MessageService::Kind kind, MessageService::Buttons buttons, QString &title,
                                      QStringList &captions, QString &defaultCaption)
{
    QTimer poll;
    poll.setInterval(5);
    // The show call below blocks until the box is answered, so the box can only be inspected from
    // its own event loop. Ticks that find no active message box do nothing and the timer tries
    // again 5 ms later.
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Stopped before the key press so that no later tick appends the captions a second time.
        poll.stop();
        title = box->windowTitle();
        for (QAbstractButton *b : box->buttons())
            captions << b->text();
        defaultCaption = box->defaultButton()->text();
        // Return presses the default button, so the value returned by show also proves which
        // button was the default.
        QTest::keyClick(box, Qt::Key_Return);
    });
    poll.start();
    return MessageService::show(kind, QStringLiteral("Texto"), buttons);
}

void tst_MessageService::followsTheLanguage_data()
{
    using K = MessageService::Kind;
    QTest::addColumn<int>("language"); // 0: no dispatcher
    QTest::addColumn<int>("kindValue");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<int>("answer");
    QTest::newRow("portuguese question") << 1 << int(K::Confirmation) << int(MessageService::YesNoCancel) << "Confirmação"
                                         << QStringList{"&Sim", "&Não", "Cancelar"} << int(MessageService::Yes);
    QTest::newRow("spanish question") << 2 << int(K::Confirmation) << int(MessageService::YesNo) << "Confirmación"
                                      << QStringList{"&Sí", "&No"} << int(MessageService::Yes);
    QTest::newRow("english question") << 3 << int(K::Confirmation) << int(MessageService::YesNoCancel) << "Confirmation"
                                      << QStringList{"&Yes", "&No", "Cancel"} << int(MessageService::Yes);
    QTest::newRow("english error") << 3 << int(K::Error) << int(MessageService::OkOnly) << "Error" << QStringList{"OK"}
                                   << int(MessageService::Ok);
    QTest::newRow("spanish warning") << 2 << int(K::Warning) << int(MessageService::OkCancel) << "Aviso"
                                     << QStringList{"OK", "Cancelar"} << int(MessageService::Ok);
    QTest::newRow("english information") << 3 << int(K::Information) << int(MessageService::OkOnly) << "Information"
                                         << QStringList{"OK"} << int(MessageService::Ok);
    // Language 0 skips setLanguageDispatcher, so this row relies on cleanup having cleared the
    // dispatcher of the row before.
    QTest::newRow("no session: portuguese") << 0 << int(K::Error) << int(MessageService::OkOnly) << "Erro" << QStringList{"OK"}
                                            << int(MessageService::Ok);
}

void tst_MessageService::followsTheLanguage()
{
    QFETCH(int, language);
    QFETCH(int, kindValue);
    const auto kind = MessageService::Kind(kindValue);
    QFETCH(int, buttons);
    QFETCH(QString, title);
    QFETCH(QStringList, captions);
    QFETCH(int, answer);
    LanguageDispatcher dispatcher;
    if (language) {
        dispatcher.setActiveLanguage(language);
        MessageService::setLanguageDispatcher(&dispatcher);
    }
    QString shownTitle, defaultCaption;
    QStringList shownCaptions;
    const auto set = MessageService::Buttons(buttons);
    // Must come first: the call fills shownTitle, shownCaptions and defaultCaption, which the
    // later checks read.
    QCOMPARE(showAndAccept(kind, set, shownTitle, shownCaptions, defaultCaption), answer);
    QCOMPARE(shownTitle, title);
    QCOMPARE(MessageService::title(kind), title);
    // Both lists are sorted, so the check covers which captions appear but not their order.
    shownCaptions.sort();
    captions.sort();
    QCOMPARE(shownCaptions, captions);
    QCOMPARE(MessageService::defaultAnswer(set), answer);
    QVERIFY(!defaultCaption.isEmpty());
}

void tst_MessageService::responderStandsInForTheErrorDialog()
{
    QDialog dialog;
    bool shown = false;
    // Queued before showDialog: if the dialog did open, its event loop would fire this, record it
    // as visible and close it, so the test would fail instead of hanging.
    QTimer::singleShot(0, &dialog, [&] {
        shown = dialog.isVisible();
        dialog.accept();
    });
    QStringList answered;
    MessageService::setResponder([&](MessageService::Kind kind, const QString &text, MessageService::Buttons buttons) {
        answered << QStringLiteral("%1:%2:%3").arg(int(kind)).arg(text).arg(int(buttons));
        return int(MessageService::Ok);
    });
    MessageService::showDialog(dialog, MessageService::Kind::Error, QStringLiteral("Falhou"));
    // One entry means the responder was asked exactly once, with Error as 2, the text unchanged
    // and a button value of 0.
    QCOMPARE(answered, QStringList{QStringLiteral("2:Falhou:0")});
    // Fires the first timer now, while the dialog is hidden; left pending, it would run inside the
    // second dialog's loop.
    QCoreApplication::processEvents();
    QVERIFY(!shown);

    // Without a responder the dialog itself is shown and waited for.
    MessageService::setResponder({});
    // This time accept is what ends the dialog's loop and lets showDialog return.
    QTimer::singleShot(0, &dialog, [&] {
        shown = dialog.isVisible();
        dialog.accept();
    });
    MessageService::showDialog(dialog, MessageService::Kind::Error, QStringLiteral("Falhou"));
    QVERIFY(shown);
}

QTEST_MAIN(tst_MessageService)
#include "tst_MessageService.moc"
