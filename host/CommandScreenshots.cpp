// SPDX-License-Identifier: MIT
#include "CommandScreenshots.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QRegularExpression>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <functional>

namespace {

// Once the dialog `name` is the modal window in front (a progress may come first), prepares it,
// saves it and closes it.
void whenShown(const QString &name, const std::function<void(QDialog &)> &prepare, const QString &file, int &saved)
{
    // The timer has no parent and deletes itself once it has met its dialog. The lambda runs after
    // this function has returned, so it copies its arguments, except `saved`: the caller's counter
    // must still exist when the timer fires.
    auto *poll = new QTimer;
    poll->setInterval(50);
    QObject::connect(poll, &QTimer::timeout, poll, [=, &saved] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != name)
            return;
        // Stopped before anything else, because prepare() and processEvents() can run events, and
        // another tick would then enter this lambda again for the same dialog.
        poll->stop();
        poll->deleteLater();
        prepare(*dialog);
        // Lets pending updates from prepare() take effect before the picture is taken.
        QApplication::processEvents();
        if (dialog->grab().save(file)) {
            std::printf("%s\n", qPrintable(file));
            ++saved;
        } else {
            std::fprintf(stderr, "could not save %s\n", qPrintable(file));
        }
        // Closes the dialog even when saving failed, so that the run can go on to the next
        // command.
        dialog->reject();
    });
    poll->start();
}

// The first page of settings and every company marked, and what would change in each.
void preview(QDialog &dialog)
{
    if (auto *settings = dialog.findChild<QTreeWidget *>(QStringLiteral("trvConfiguracoes"));
        settings && settings->topLevelItemCount() > 0)
        settings->topLevelItem(0)->setCheckState(0, Qt::Checked);
    // click() also emits clicked(), which setChecked() would not. It toggles, so it marks the
    // companies only if the box starts unmarked.
    if (auto *all = dialog.findChild<QCheckBox *>(QStringLiteral("chkTodas")))
        all->click();
    // Comes last, since the preview is to reflect the marks made above.
    if (auto *previa = dialog.findChild<QAbstractButton *>(QStringLiteral("B_Previa")); previa && previa->isEnabled())
        previa->click();
}

} // namespace

int saveCommandScreenshots(const QString &folder, int firstNumber)
{
    struct Command
    {
        const char *button, *dialog;
        std::function<void(QDialog &)> prepare;
    };
    const Command commands[] = {
        {"B_AplicaEmpresas", "F_AplicarVariasEmpresas", preview},
        {"B_VerificaConfiguracoes", "F_VerificarConfiguracoes", [](QDialog &) {}},
    };
    int saved = 0;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        if (!w->isVisible())
            continue;
        for (const Command &c : commands) {
            auto *button = w->findChild<QAbstractButton *>(QString::fromLatin1(c.button));
            if (!button || !button->isEnabled())
                continue;
            // Makes the button's text fit for a file name: the shortcut mark goes and each run of
            // other characters becomes one "_". Unicode properties keep accented letters, so
            // "&Verificar configurações" gives "Verificar_configurações".
            QString name = button->text().remove(u'&');
            name.replace(QRegularExpression(QStringLiteral("[^\\w-]+"), QRegularExpression::UseUnicodePropertiesOption),
                         QStringLiteral("_"));
            // The number grows only with saved pictures: with firstNumber 7 and one saved, the
            // next file starts with "08-". A failed save leaves no gap.
            const QString file =
                QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(firstNumber + saved, 2, 10, QLatin1Char('0')).arg(name));
            // The timer must be running before the click: a modal dialog may hold click() in its
            // own event loop until it closes, and the timer works from inside that loop.
            whenShown(QString::fromLatin1(c.dialog), c.prepare, file, saved);
            button->click();
        }
    }
    return saved;
}
