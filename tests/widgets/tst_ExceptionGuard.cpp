// SPDX-License-Identifier: MIT
// Handlers triggered by the user: silent aborts, the installed handler, a failing handler.
#include "core/Abort.h"
#include "core/KorvaException.h"
#include "widgets/ExceptionGuard.h"
#include "widgets/MessageService.h"

#include <QPushButton>
#include <QtTest>

// Checks what becomes of an exception thrown inside ExceptionGuard::run or a guarded signal
// handler. An Abort vanishes, another exception goes to the installed handler, and a message box
// takes over when there is no handler or the handler itself throws. init records both outlets in
// two lists, so a test can tell which one was used.
class tst_ExceptionGuard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void abortIsSilent();
    void errorsReachTheHandler();
    void withoutHandlerAMessageBoxShows();
    void failingHandlerStillShowsTheError();
    void guardedSignalsKeepExceptionsInside();

private:
    QStringList m_messages;
    QStringList m_handled;
};

void tst_ExceptionGuard::init()
{
    m_messages.clear();
    m_handled.clear();
    // Answers in place of a real box, which would wait for a user and block the test.
    MessageService::setResponder([this](MessageService::Kind, const QString &text, MessageService::Buttons) {
        m_messages << text;
        return int(MessageService::Ok);
    });
    ExceptionGuard::setHandler([this](QObject *, const std::exception &e) { m_handled << QString::fromUtf8(e.what()); });
}

void tst_ExceptionGuard::cleanup()
{
    // Both lambdas capture this and are held outside the object, so they are taken out after each
    // test.
    ExceptionGuard::setHandler({});
    MessageService::setResponder({});
}

void tst_ExceptionGuard::abortIsSilent()
{
    // run returns false when the function was cut short and true when it finished, so a caller can
    // notice even a silent abort.
    QVERIFY(!ExceptionGuard::run(nullptr, [] { throw Abort(); }));
    QVERIFY(m_handled.isEmpty() && m_messages.isEmpty());
    QVERIFY(ExceptionGuard::run(nullptr, [] {}));
}

void tst_ExceptionGuard::errorsReachTheHandler()
{
    QVERIFY(!ExceptionGuard::run(nullptr, [] { throw KorvaException(QStringLiteral("Código inválido")); }));
    QCOMPARE(m_handled, QStringList{"Código inválido"});
}

void tst_ExceptionGuard::withoutHandlerAMessageBoxShows()
{
    ExceptionGuard::setHandler({});
    // A standard exception and not a KorvaException, so the guard has to cope with other types
    // too.
    ExceptionGuard::run(nullptr, [] { throw std::runtime_error("falhou"); });
    QCOMPARE(m_messages, QStringList{"falhou"});
}

// One message must carry both texts, so that the failure of the handler doesn't hide the error
// that came first.
void tst_ExceptionGuard::failingHandlerStillShowsTheError()
{
    ExceptionGuard::setHandler([](QObject *, const std::exception &) { throw KorvaException(QStringLiteral("sem conexão")); });
    ExceptionGuard::run(nullptr, [] { throw KorvaException(QStringLiteral("erro original")); });
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(m_messages.first().contains(QLatin1String("erro original")));
    QVERIFY(m_messages.first().contains(QStringLiteral("sem conexão")));
}

// Qt doesn't support exceptions that leave a slot, so the guard must catch them before they reach
// click(). The second click shows that the connection still works after a failure.
void tst_ExceptionGuard::guardedSignalsKeepExceptionsInside()
{
    QPushButton button;
    int runs = 0;
    ExceptionGuard::connect(&button, &QPushButton::clicked, &button, [&](bool) {
        ++runs;
        throw KorvaException(QStringLiteral("no clique"));
    });
    button.click();
    button.click();
    QCOMPARE(runs, 2);
    QCOMPARE(m_handled, (QStringList{"no clique", "no clique"}));
}

QTEST_MAIN(tst_ExceptionGuard)
#include "tst_ExceptionGuard.moc"
