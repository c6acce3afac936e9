// SPDX-License-Identifier: MIT
#include "PageScreenshots.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>

namespace {

class Tour
{
public:
    Tour(const QString &folder, int number) : m_folder(folder), m_number(number) {}

    int saved() const { return m_saved; }

    // Each page of `tabs`; a page holding page controls of its own is saved once per inner page.
    void visit(QWidget *window, QTabWidget *tabs, const QStringList &path)
    {
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            const QStringList here = path + QStringList{tabs->tabText(i)};
            const QList<QTabWidget *> inner = innerPageControls(tabs->widget(i));
            if (inner.isEmpty())
                save(window, here);
            for (QTabWidget *nested : inner)
                visit(window, nested, here);
        }
    }

    void save(QWidget *window, const QStringList &path)
    {
        QApplication::processEvents(); // lay out the page just selected
        QString name = (QStringList{window->windowTitle()} + path).join(u'-');
        name.replace(QRegularExpression(QStringLiteral("[^\\w-]+"), QRegularExpression::UseUnicodePropertiesOption),
                     QStringLiteral("_"));
        const QString file = QDir(m_folder).filePath(QStringLiteral("%1-%2.png").arg(m_number++, 2, 10, QLatin1Char('0')).arg(name));
        if (!window->grab().save(file)) {
            std::fprintf(stderr, "could not save %s\n", qPrintable(file));
            return;
        }
        std::printf("%s\n", qPrintable(file));
        ++m_saved;
    }

    // The screen's search field with the matches of `words` listed, then the setting chosen.
    void find(QWidget *window, const QString &words)
    {
        auto *box = window->findChild<QLineEdit *>(QStringLiteral("edtLocalizaConfiguracao"));
        if (!box)
            return;
        box->setFocus();
        box->setText(words);
        save(window, {QStringLiteral("Localizar")});
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        save(window, {QStringLiteral("Localizar"), QStringLiteral("escolhida")});
        box->clear();
    }

    // The page controls on `page` that are not inside another page control of that page.
    static QList<QTabWidget *> innerPageControls(QWidget *page)
    {
        QList<QTabWidget *> out;
        for (QTabWidget *tabs : page->findChildren<QTabWidget *>()) {
            QWidget *up = tabs->parentWidget();
            while (up != page && !qobject_cast<QTabWidget *>(up))
                up = up->parentWidget();
            if (up == page)
                out << tabs;
        }
        return out;
    }

private:
    QString m_folder;
    int m_number;
    int m_saved = 0;
};

// Commands of a detail screen that open a dialog of their own.
const char *const dialogCommands[] = {"B_CopiaEmpresa", "B_ImportaConfiguracoes", "B_ExportaConfiguracoes", "B_Historico"};

// Opens the dialog of `command` and saves it, with the first entry of each list not chosen yet
// chosen, so that the picture shows what the dialog is for.
void lookAtDialog(Tour &tour, QWidget *detail, QAbstractButton *command)
{
    // The dialog may read its rows (and let events run) before it shows: wait for it. The timer
    // goes with the command when it opened nothing.
    QTimer wait;
    wait.setInterval(10);
    QObject::connect(&wait, &QTimer::timeout, &wait, [&tour, &wait, detail] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog || dialog == detail || !dialog->isVisible())
            return;
        wait.stop();
        for (QComboBox *list : dialog->findChildren<QComboBox *>()) {
            if (list->currentIndex() < 0 && list->count() > 0) {
                list->setCurrentIndex(0);
                Q_EMIT list->activated(0);
            }
        }
        tour.save(dialog, {});
        dialog->close();
    });
    wait.start();
    command->click();
}

} // namespace

int savePageScreenshots(const QString &folder, int firstNumber)
{
    Tour tour(folder, firstNumber);
    bool stuck = false;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        auto *change = w->isVisible() ? w->findChild<QAbstractButton *>(QStringLiteral("B_Altera")) : nullptr;
        if (!change || !change->isEnabled())
            continue;
        // The detail screen is modal: it is looked at from inside its own event loop. The guard
        // drops the look when the command opened nothing.
        QObject guard;
        QTimer::singleShot(0, &guard, [&tour, &stuck] {
            QWidget *detail = QApplication::activeModalWidget();
            if (!detail)
                return;
            const QList<QTabWidget *> pages = Tour::innerPageControls(detail);
            if (pages.isEmpty())
                tour.save(detail, {});
            for (QTabWidget *tabs : pages)
                tour.visit(detail, tabs, {});
            for (const char *name : dialogCommands) {
                auto *command = detail->findChild<QAbstractButton *>(QString::fromLatin1(name));
                if (command && command->isEnabled())
                    lookAtDialog(tour, detail, command);
            }
            tour.find(detail, QStringLiteral("aliquota inss"));
            detail->close();
            // The screen refused to close (a save that failed, on a database it cannot write):
            // nobody is there to answer it, so the run ends as a failure instead of waiting.
            if (auto *dialog = qobject_cast<QDialog *>(detail); dialog && dialog->isVisible()) {
                std::fprintf(stderr, "%s\n", qPrintable(QStringLiteral("A tela \"%1\" não pôde ser fechada.").arg(dialog->windowTitle())));
                stuck = true;
                dialog->done(QDialog::Rejected);
            }
        });
        change->click();
    }
    return stuck ? 0 : tour.saved();
}
