// SPDX-License-Identifier: MIT
#pragma once

#include "db/Query.h"
#include "parameters/U_ParametroTransportadoraDetalhe.h"
#include "widgets/MessageService.h"

#include <QApplication>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>

// Helpers of the tests that work on the parameters detail screen the way a user reaches it.
namespace DetailShown {

// Puts the parameters list on `company`'s row; false when the list has none.
inline bool goToCompany(Query &rows, int company)
{
    for (rows.first(); !rows.eof(); rows.next()) {
        if (rows.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger() == company)
            return true;
    }
    return false;
}

// Runs `inside` while the detail screen that `opener` opens is shown, then leaves it without
// saving, also when the test failed half-way: `answer`, what the test's message script answers,
// says No to the question whether to save, and a screen still open is rejected.
inline void run(TF_ParametroTransportadoraDetalhe *detail, QToolButton *opener, int &answer,
                const std::function<void()> &inside)
{
    bool ran = false;
    QTimer::singleShot(0, detail, [&] {
        ran = true;
        QApplication::setActiveWindow(detail);
        inside();
        answer = MessageService::No;
        if (detail->isVisible())
            detail->B_Sair->click();
        if (detail->isVisible())
            detail->done(QDialog::Rejected);
    });
    opener->click();
    QVERIFY(ran);
}

} // namespace DetailShown
