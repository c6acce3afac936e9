// SPDX-License-Identifier: MIT
#include "ListingScreenshots.h"
#include "report/Report.h"
#include "report/ReportPreview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTimer>
#include <cstdio>

// Relies on a zero-delay timer armed before each click: click() blocks while the modal preview
// runs, so the queued callback fires inside that loop, renders page one and rejects the preview,
// which lets click() return and the next window take its turn.
int saveListingScreenshots(const QString &folder, int firstNumber)
{
    int saved = 0;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        auto *print = w->isVisible() ? w->findChild<QAbstractButton *>(QStringLiteral("B_Print")) : nullptr;
        if (!print || !print->isEnabled())
            continue;
        // The preview is modal: the page is saved from inside its event loop. The guard drops
        // the look when the command opened no preview.
        QObject guard;
        QTimer::singleShot(0, &guard, [&] {
            auto *preview = qobject_cast<ReportPreview *>(QApplication::activeModalWidget());
            if (!preview)
                return;
            QString name = w->windowTitle() + QStringLiteral("-Listagem");
            name.replace(QRegularExpression(QStringLiteral("[^\\w-]+"), QRegularExpression::UseUnicodePropertiesOption),
                         QStringLiteral("_"));
            // Numbers follow the pages saved, not the windows visited: with firstNumber 12 the
            // first file starts with 12, and after a failed save the next window gets that same
            // number again.
            const QString file = QDir(folder).filePath(
                QStringLiteral("%1-%2.png").arg(firstNumber + saved, 2, 10, QLatin1Char('0')).arg(name));
            if (preview->report().renderPage(1, 110).save(file)) {
                std::printf("%s\n", qPrintable(file));
                ++saved;
            } else {
                std::fprintf(stderr, "could not save %s\n", qPrintable(file));
            }
            preview->reject();
        });
        print->click();
    }
    return saved;
}
