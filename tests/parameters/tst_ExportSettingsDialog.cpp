// SPDX-License-Identifier: MIT
// "Exportar configurações" on the demo database: the companies the user may see are offered with
// the current one ticked, the package holds the companies ticked, and the list screen's button
// opens the dialog.
#include "core/KorvaException.h"
#include "parameters/ExportSettingsDialog.h"
#include "parameters/SettingsPackage.h"
#include "parameters/U_ParametrosTransportadora.h"
#include "standin/DemoSession.h"
#include "widgets/ExceptionGuard.h"
#include "widgets/MessageService.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

// Runs the export dialog against a fresh demo database for each test row, both alone and opened
// from the list screen. The responder and exception handler installed once at the start turn
// messages and errors into string lists, which the tests compare after each action. Each setup
// replaces the database file, opens a session on it as DEMO and empties both lists, so no row sees
// what another left. The dialog is judged by its company list, by the package read back from disk
// and by the message it reports.
class tst_ExportSettingsDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void offersTheCompaniesTheUserMaySee_data();
    void offersTheCompaniesTheUserMaySee();
    void writesTheCompaniesTicked();
    void listScreenButtonOpensTheDialog();

private:
    QList<double> offered(ExportSettingsDialog &dialog) const;

    // Lasts as long as the test object, unlike the database file, which is replaced before each
    // row.
    QTemporaryDir m_dir;
    std::unique_ptr<DemoFile> m_file;
    // Declared after the file, so it is also destroyed before it, the same order that cleanup
    // keeps.
    std::unique_ptr<DemoSession> m_session;
    QStringList m_messages;
    QStringList m_errors;
};

void tst_ExportSettingsDialog::initTestCase()
{
    // Answers Ok at once, so a message cannot hold the test waiting for a user; the text is kept
    // for comparison.
    MessageService::setResponder([this](MessageService::Kind, const QString &text, MessageService::Buttons) {
        m_messages << text;
        return MessageService::Ok;
    });
    // Collects the errors handed to the guard, so a test can show their text when it fails.
    ExceptionGuard::setHandler([this](QObject *, const std::exception &e) {
        // KorvaException carries its text as a QString; other exceptions only offer what(), read
        // here as UTF-8.
        const auto *k = dynamic_cast<const KorvaException *>(&e);
        m_errors << (k ? k->message() : QString::fromUtf8(e.what()));
    });
}

void tst_ExportSettingsDialog::init()
{
    m_file = std::make_unique<DemoFile>();
    // Built after the file, because it opens the path that the new DemoFile supplies.
    m_session = std::make_unique<DemoSession>(m_file->path(), QStringLiteral("DEMO"));
    m_messages.clear();
    m_errors.clear();
}

void tst_ExportSettingsDialog::cleanup()
{
    // Ends the session before the next init() replaces the file it was opened on.
    m_session.reset();
}

// Reads the codes in row order from each item's user data, so a comparison checks the order as
// well as the content, and an index in the result is also a row of the list.
QList<double> tst_ExportSettingsDialog::offered(ExportSettingsDialog &dialog) const
{
    QList<double> codes;
    for (int i = 0; i < dialog.lstEmpresas->count(); ++i)
        codes << dialog.lstEmpresas->item(i)->data(Qt::UserRole).toDouble();
    return codes;
}

void tst_ExportSettingsDialog::offersTheCompaniesTheUserMaySee_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QList<double>>("companies");
    // 5 and 6 have no transport parameters; FILIAL may access 1 and 2 only.
    QTest::newRow("every company") << "DEMO" << QList<double>{1, 2, 3, 4};
    QTest::newRow("a branch's user") << "FILIAL" << QList<double>{1, 2};
}

void tst_ExportSettingsDialog::offersTheCompaniesTheUserMaySee()
{
    QFETCH(QString, user);
    QFETCH(QList<double>, companies);
    // Set before the dialog is built, so that its list is filled for this user.
    m_session->setUser(user);
    // Company 2 is open to both users, so the same tick is expected in both rows: DEMO gets four
    // companies and FILIAL two, yet companies() returns only 2.
    ExportSettingsDialog dialog(nullptr, {2});
    QCOMPARE(offered(dialog), companies);
    QCOMPARE(dialog.companies(), QList<double>{2});
    // Nothing to write until a file is named.
    QVERIFY(!dialog.B_Exportar->isEnabled());
}

void tst_ExportSettingsDialog::writesTheCompaniesTicked()
{
    ExportSettingsDialog dialog(nullptr, {1});
    // Turns a code into a row: DEMO is offered 1, 2, 3, 4, so code 3 is row 2. With company 1
    // ticked by the constructor, two are now selected.
    dialog.lstEmpresas->item(offered(dialog).indexOf(3))->setCheckState(Qt::Checked);
    const QString file = m_dir.filePath(QStringLiteral("exportado.json"));
    // Naming a file is what enables the button, so this must come before the click.
    dialog.edtArquivo->setText(file);
    QVERIFY(dialog.B_Exportar->isEnabled());
    QTest::mouseClick(dialog.B_Exportar, Qt::LeftButton);
    // Checked before the package is read, so a failed export shows its own error and not a missing
    // file.
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const SettingsPackage package = SettingsPackage::read(file);
    QCOMPARE(package.companies.size(), size_t(2));
    // Companies are expected in the order of the list, 1 and then 3, with the unticked 2 and 4
    // left out.
    QCOMPARE(package.companies[0].code, 1.0);
    QCOMPARE(package.companies[1].code, 3.0);
    QCOMPARE(package.exportedBy, QStringLiteral("DEMO"));
    QVERIFY(package.companies[0].setting(QStringLiteral("CTE_ALIQUOTA_INSS")));
    QCOMPARE(m_messages, QStringList{QStringLiteral("Configurações de 2 empresa(s) exportadas para %1.").arg(file)});
}

void tst_ExportSettingsDialog::listScreenButtonOpensTheDialog()
{
    TF_ParametrosTransportadora list;
    list.show();
    list.MainTable.first();
    // Remembers the list's current company, which the dialog must offer ticked when it opens.
    const double current = list.MainTable.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat();
    bool seen = false;
    // Queued before the click because click() returns only once the dialog has closed; the timer
    // fires inside the dialog's own event loop, inspects it and rejects it.
    QTimer::singleShot(0, &list, [&] {
        auto *dialog = list.findChild<ExportSettingsDialog *>(QStringLiteral("F_ExportaConfiguracoes"));
        QVERIFY(dialog && dialog->isVisible());
        seen = true;
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Exportar configurações"));
        QCOMPARE(dialog->companies(), QList<double>{current});
        dialog->reject();
    });
    QCOMPARE(list.B_ExportaConfiguracoes->text(), QStringLiteral("E&xportar configurações…"));
    list.B_ExportaConfiguracoes->click();
    // A check that fails inside the lambda leaves only the lambda, and a timer that never fired
    // would check nothing; this catches both.
    QVERIFY(seen);
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
}

QTEST_MAIN(tst_ExportSettingsDialog)
#include "tst_ExportSettingsDialog.moc"
