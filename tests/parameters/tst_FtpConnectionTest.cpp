// SPDX-License-Identifier: MIT
// "Testar Conexão" against a real vsftpd of the test's own: the three field checks, saving
// before the test, the host and port rules, success in both TLS modes with the authority named
// by the deployment settings, failures with the server's answer, and cancelling.
#include "core/KorvaException.h"
#include "db/Query.h"
#include "parameters/FtpConnectionTest.h"
#include "support/ScratchDatabase.h"
#include "support/VsftpdServer.h"
#include "widgets/MessageService.h"

#include <QApplication>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTcpServer>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>
#include <sys/stat.h>

using Tls = VsftpdServer::Tls;
// Tests the FTP connection check through a small screen of three line edits, with callbacks
// standing for saving and reading the settings. Each row starts with new edits, a new
// FtpConnectionTest and a settings file of its own, named by an environment variable. Most tests
// go through run(), which logs the order of save and read, while a responder records each message
// instead of showing it. Field checks stop before the save, port rules apply after the read, and
// connections go to a local server process. Problems with the save or the authority file surface
// as exceptions, not as messages. The enum is registered here so that it can be a data column.
Q_DECLARE_METATYPE(Tls)

class tst_FtpConnectionTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void fieldChecks_data();
    void fieldChecks();
    void portRules_data();
    void portRules();
    void readsTheIntegrationColumns();
    void connects_data();
    void connects();
    void failureShowsTheReason_data();
    void failureShowsTheReason();
    void missingPortStopsAfterSaving();
    void failedSaveStopsTheTest();
    void unreadableCaFileIsAnError();
    void caFileMustBeARegularFile_data();
    void caFileMustBeARegularFile();
    void cancelEndsTheWait();

private:
    // One recorded message; the buttons are kept because they differ between a failure and a
    // cancelled test.
    struct Message
    {
        MessageService::Kind kind;
        QString text;
        MessageService::Buttons buttons;
    };
    // Points the deployment settings at a file naming this CA file (none: the system's store).
    void useCaFile(const QString &caFile);
    void run(const FtpIntegrationSettings &settings);
    // The error of a test of a local server that the deployment's CA file stops; empty when none.
    QString caFileRefusal();

    QList<Message> m_messages;
    // Holds "save" and "read" in the order the callbacks ran; empty means that the check stopped
    // before saving.
    QStringList m_calls;
    // Must stay alive while a test runs, since KORVA_SETTINGS names a file inside it; assigning a
    // new folder removes the old one.
    std::unique_ptr<QTemporaryDir> m_settingsDir;
    std::unique_ptr<QWidget> m_screen;
    // The three edits belong to m_screen, so these pointers are valid only from init() until
    // cleanup() destroys the screen.
    QLineEdit *m_address = nullptr;
    QLineEdit *m_user = nullptr;
    QLineEdit *m_password = nullptr;
    std::unique_ptr<FtpConnectionTest> m_test;
};

void tst_FtpConnectionTest::init()
{
    m_messages.clear();
    m_calls.clear();
    // Records the message and gives the default answer for its buttons, so nothing waits for a
    // user.
    MessageService::setResponder([this](MessageService::Kind kind, const QString &text, MessageService::Buttons buttons) {
        m_messages.append({kind, text, buttons});
        return MessageService::defaultAnswer(buttons);
    });
    m_screen = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(m_screen.get());
    // Loops over the addresses of the members so that each pointer can be assigned; the order is
    // also the layout order and the index used by the "focused" column.
    for (QLineEdit **edit : {&m_address, &m_user, &m_password}) {
        *edit = new QLineEdit(m_screen.get());
        layout->addWidget(*edit);
    }
    // Filled in so that the three field checks pass; only fieldChecks() overwrites these texts.
    m_address->setText(QStringLiteral("ftp://localhost"));
    m_user->setText(VsftpdServer::userName());
    m_password->setText(VsftpdServer::password());
    m_test = std::make_unique<FtpConnectionTest>(m_screen.get());
    // Keeps a stuck step short; cancelEndsTheWait() raises it again for its own purpose.
    m_test->FTP.setStepTimeout(5000);
    // Starts each test with an empty settings file, so an authority file named by an earlier test
    // has no effect.
    useCaFile(QString());
}

void tst_FtpConnectionTest::cleanup()
{
    // Goes first because it was built on the screen that is destroyed next.
    m_test.reset();
    m_screen.reset();
    // The responder captures this object, so it is removed once the test is over.
    MessageService::setResponder({});
    qunsetenv("KORVA_SETTINGS");
    // Runs after each row, so a busy cursor left behind on any path, including failure and cancel,
    // is noticed.
    QVERIFY(!QApplication::overrideCursor());
}

void tst_FtpConnectionTest::useCaFile(const QString &caFile)
{
    m_settingsDir = std::make_unique<QTemporaryDir>();
    const QString path = m_settingsDir->filePath(QStringLiteral("korva.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Named relative to the settings file, as a deployment would keep it beside it.
    if (!caFile.isEmpty()) {
        // The result of the copy is not checked: with a source that does not exist, the settings
        // still name autoridades.pem but no such file is there, which the tests of a bad authority
        // file rely on.
        QFile::copy(caFile, m_settingsDir->filePath(QStringLiteral("autoridades.pem")));
        file.write("[ftp]\nca_file=autoridades.pem\n");
    }
    // Closed so that the text is on disk before the settings are read.
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    qputenv("KORVA_SETTINGS", path.toUtf8());
}

// Runs the whole check with the three edits. Saving only logs a call, and reading logs one and
// returns the given settings, so the values tested for the connection come from the argument and
// not from the edits.
void tst_FtpConnectionTest::run(const FtpIntegrationSettings &settings)
{
    m_test->execute({m_address, m_user, m_password}, [this] { m_calls << QStringLiteral("save"); },
                    [this, settings] {
                        m_calls << QStringLiteral("read");
                        return settings;
                    });
}

void tst_FtpConnectionTest::fieldChecks_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    // Index into address, user, password: the edit that must receive the focus.
    QTest::addColumn<int>("focused");
    QTest::addColumn<QString>("message");
    const QString address = QStringLiteral("Favor informar o Endereço FTP para realizar o teste de conexão.");
    const QString user = QStringLiteral("Favor informar o Usuário FTP para realizar o teste de conexão.");
    const QString password = QStringLiteral("Favor informar a Senha FTP para realizar o teste de conexão.");
    // With several fields empty, only the first is reported: address before user, user before
    // password.
    QTest::newRow("all empty: the address first") << "" << "" << "" << 0 << address;
    QTest::newRow("blank address") << "   " << "u" << "p" << 0 << address;
    QTest::newRow("empty user") << "ftp.example.com" << "" << "" << 1 << user;
    QTest::newRow("blank user") << "ftp.example.com" << " " << "p" << 1 << user;
    QTest::newRow("blank password") << "ftp.example.com" << "u" << "  " << 2 << password;
}

void tst_FtpConnectionTest::fieldChecks()
{
    QFETCH(QString, address);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(int, focused);
    QFETCH(QString, message);
    m_screen->show();
    // A widget can hold the keyboard focus only in an active window, so the focus check below
    // depends on this.
    QVERIFY(QTest::qWaitForWindowActive(m_screen.get()));
    const QList<QLineEdit *> edits{m_address, m_user, m_password};
    // Showing the window may already have focused an edit; clearing it means the focus found later
    // was set by the check.
    for (QLineEdit *edit : edits)
        edit->clearFocus();
    m_address->setText(address);
    m_user->setText(user);
    m_password->setText(password);

    // Empty settings will do, because the edits are examined before anything is read.
    run({});
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].kind, MessageService::Kind::Information);
    QCOMPARE(m_messages[0].text, message);
    // Retries, since the focus change may need the event loop to run.
    QTRY_VERIFY(edits[focused]->hasFocus());
    // Neither callback ran: a missing field must not cause the row to be saved.
    QVERIFY(m_calls.isEmpty());
}

void tst_FtpConnectionTest::portRules_data()
{
    QTest::addColumn<QString>("address");
    // True takes the port from the address, false takes the stored one; the stored port is then
    // used even when the address names another.
    QTest::addColumn<bool>("defaultPort");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("expected"); // 0: "Favor informar a Porta Padrão"; -1: refused
    QTest::newRow(":2121 in the address") << "ftp://ftp.example.com:2121" << true << "" << "ftp.example.com" << 2121;
    QTest::newRow("capital prefix, no port") << "FTP://ftp.example.com" << true << "" << "ftp.example.com" << 21;
    // The address still loses its ":2121" when the stored port wins: the host is ftp.example.com
    // and the port 990.
    QTest::newRow("stored port replaces :2121") << "ftp://ftp.example.com:2121" << false << "990" << "ftp.example.com" << 990;
    QTest::newRow("stored port, no port in the address") << "FTP://ftp.example.com" << false << "990" << "ftp.example.com" << 990;
    QTest::newRow("every prefix removed") << "Ftp://ftp://ftp.example.com" << true << "" << "ftp.example.com" << 21;
    QTest::newRow("colon without a port") << "ftp.example.com:" << true << "" << "ftp.example.com" << 21;
    // Zero counts as no port and becomes 21, both here and in the stored column; an empty stored
    // port does not, and gives no target at all.
    QTest::newRow("port 0 in the address") << "ftp.example.com:0" << true << "" << "ftp.example.com" << 21;
    QTest::newRow("stored port 0") << "ftp.example.com" << false << "0" << "ftp.example.com" << 21;
    QTest::newRow("stored port empty") << "ftp.example.com" << false << "" << "" << 0;
    // A blank stored port is not replaced by the 2121 in the address: the user is asked for one
    // instead.
    QTest::newRow("stored port blank") << "ftp.example.com:2121" << false << "  " << "" << 0;
    QTest::newRow("abc in the address") << "ftp.example.com:abc" << true << "" << "" << -1;
    QTest::newRow("stored abc") << "ftp.example.com" << false << "abc" << "" << -1;
    QTest::newRow("99999 in the address") << "ftp.example.com:99999" << true << "" << "" << -1;
    QTest::newRow("stored 99999") << "ftp.example.com" << false << "99999" << "" << -1;
    QTest::newRow("negative") << "ftp.example.com:-21" << true << "" << "" << -1;
    // What follows the colon is taken whole, so "21/entrada" is refused as a number and not cut at
    // the slash.
    QTest::newRow("path after the port") << "ftp://ftp.example.com:21/entrada" << true << "" << "" << -1;
}

void tst_FtpConnectionTest::portRules()
{
    QFETCH(QString, address);
    QFETCH(bool, defaultPort);
    QFETCH(QString, port);
    QFETCH(QString, host);
    QFETCH(int, expected);
    FtpIntegrationSettings settings;
    settings.address = address;
    settings.defaultPort = defaultPort;
    settings.port = port;
    if (expected < 0) {
        // Checks the exception type; the call is repeated below because the macro does not hand
        // over the exception whose text is wanted.
        QVERIFY_THROWS_EXCEPTION(KorvaException, FtpConnectionTest::target(settings));
        try {
            FtpConnectionTest::target(settings);
        } catch (const KorvaException &e) {
            // Fixes the text on both sides of the quoted value, which differs from row to row.
            QVERIFY2(e.message().startsWith(QStringLiteral("A porta FTP \"")) && e.message().endsWith(QStringLiteral("\" não é um número de 1 a 65535.")),
                     qPrintable(e.message()));
        }
        return;
    }
    const std::optional<FtpTarget> target = FtpConnectionTest::target(settings);
    // Zero expects an empty result, the case in which the user is asked for a port; other values
    // reaching this line expect a target.
    QCOMPARE(target.has_value(), expected != 0);
    if (target) {
        QCOMPARE(target->host, host);
        QCOMPARE(int(target->port), expected);
    }
}

void tst_FtpConnectionTest::readsTheIntegrationColumns()
{
    // Declared before the query, so it is destroyed after it.
    ScratchDatabase db;
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    // Selects constants under the column names that read() looks up, so no table is needed. The
    // port is a number here and is expected back as the text "990".
    q.setSql(QStringLiteral("SELECT 'ftp://ftp.example.com' ENDERECO_FTP_INTEGRACAO, 'integra' USUARIO_FTP_INTEGRACAO, "
                            "'segredo' SENHA_FTP_INTEGRACAO, 990 PORTA_PADRAO_FTP_INTEGRACAO, 'TI' ENCRIPTACAO_FTP_INTEGRACAO FROM DUAL"));
    q.open();
    // The second argument is the choice of default port, which does not come from the query.
    const FtpIntegrationSettings settings = FtpIntegrationSettings::read(q, false);
    QCOMPARE(settings.address, QStringLiteral("ftp://ftp.example.com"));
    QCOMPARE(settings.userName, QStringLiteral("integra"));
    QCOMPARE(settings.password, QStringLiteral("segredo"));
    QCOMPARE(settings.port, QStringLiteral("990"));
    QCOMPARE(settings.encryption, QStringLiteral("TI"));
    QVERIFY(!settings.defaultPort);
}

void tst_FtpConnectionTest::connects_data()
{
    QTest::addColumn<Tls>("tls");
    QTest::addColumn<QString>("encryption");
    QTest::addColumn<bool>("portInAddress");
    QTest::newRow("TI, port in the address") << Tls::Implicit << "TI" << true;
    QTest::newRow("TE, stored port") << Tls::Explicit << "TE" << false;
    // An empty encryption must work against a server in explicit mode, the same as "TE".
    QTest::newRow("no encryption chosen: explicit") << Tls::Explicit << "" << true;
}

void tst_FtpConnectionTest::connects()
{
    QFETCH(Tls, tls);
    QFETCH(QString, encryption);
    QFETCH(bool, portInAddress);
    VsftpdServer server(tls);
    // Makes the authority of this server's certificate the one named by the settings; without it
    // the connection is refused, as failureShowsTheReason() shows.
    useCaFile(server.caFile());
    FtpIntegrationSettings settings;
    // The port is given in one place per row: in the address with the default port chosen, or in
    // the stored field with a bare host name. The upper-case prefix must be accepted too.
    settings.address = portInAddress ? QStringLiteral("FTP://localhost:%1").arg(server.port()) : QStringLiteral("localhost");
    settings.defaultPort = portInAddress;
    settings.port = QString::number(server.port());
    settings.userName = VsftpdServer::userName();
    settings.password = VsftpdServer::password();
    settings.encryption = encryption;

    run(settings);
    // Saving comes first, so the settings read for the test are the ones just stored.
    QCOMPARE(m_calls, (QStringList{QStringLiteral("save"), QStringLiteral("read")}));
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].kind, MessageService::Kind::Information);
    QCOMPARE(m_messages[0].text, QStringLiteral("Teste de Conexão realizado com sucesso!."));
    QVERIFY(!m_test->FTP.isConnected());
    // The server writes its log in its own time, so this retries. Finding QUIT shows that the
    // session was ended by command and not just dropped.
    QTRY_VERIFY(server.log().contains(QStringLiteral("\"QUIT\"")));
}

void tst_FtpConnectionTest::failureShowsTheReason_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<QString>("reason");
    // The server's own answer must reach the user, code included.
    QTest::newRow("wrong password") << "Errada-321" << true << "530 Login incorrect.";
    // Same server and correct password, but no authority named. The row ends at the colon because
    // only the start of the message is compared.
    QTest::newRow("untrusted certificate") << VsftpdServer::password() << false
                                           << "O certificado do servidor FTP não é válido e a conexão foi recusada: ";
}

void tst_FtpConnectionTest::failureShowsTheReason()
{
    QFETCH(QString, password);
    QFETCH(bool, trusted);
    QFETCH(QString, reason);
    VsftpdServer server(Tls::Explicit);
    // An empty path writes settings without an authority file.
    useCaFile(trusted ? server.caFile() : QString());
    FtpIntegrationSettings settings;
    settings.address = QStringLiteral("ftp://localhost:%1").arg(server.port());
    settings.userName = VsftpdServer::userName();
    settings.password = password;
    settings.encryption = QStringLiteral("TE");

    run(settings);
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].kind, MessageService::Kind::Error);
    // A failed test offers only No, whereas a cancelled one offers only OK.
    QCOMPARE(m_messages[0].buttons, MessageService::NoOnly);
    QVERIFY2(m_messages[0].text.startsWith(QStringLiteral("Teste de Conexão realizado com erro!.\n") + reason), qPrintable(m_messages[0].text));
    // The message quotes the server, so this makes sure the password is not shown along with it.
    QVERIFY(!m_messages[0].text.contains(password));
}

void tst_FtpConnectionTest::missingPortStopsAfterSaving()
{
    FtpIntegrationSettings settings;
    settings.address = QStringLiteral("ftp://localhost:2121");
    // With a stored port chosen and none filled in, target() returns nothing; the 2121 in the
    // address does not count.
    settings.defaultPort = false;
    run(settings);
    // The port is looked at only after the read, so the row has already been saved when the user
    // is asked for it.
    QCOMPARE(m_calls, (QStringList{QStringLiteral("save"), QStringLiteral("read")}));
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].kind, MessageService::Kind::Information);
    QCOMPARE(m_messages[0].text, QStringLiteral("Favor informar a Porta Padrão"));
}

void tst_FtpConnectionTest::failedSaveStopsTheTest()
{
    bool read = false;
    // An exception from the save callback passes through execute() to the caller. The read
    // callback must not run after it, or the test would use settings that were not stored.
    QVERIFY_THROWS_EXCEPTION(KorvaException,
                             m_test->execute({m_address, m_user, m_password},
                                             [] { throw KorvaException(QStringLiteral("falha ao gravar")); },
                                             [&read] {
                                                 read = true;
                                                 return FtpIntegrationSettings();
                                             }));
    QVERIFY(!read);
    QVERIFY(m_messages.isEmpty());
}

void tst_FtpConnectionTest::unreadableCaFileIsAnError()
{
    useCaFile(QStringLiteral("/nonexistent/ca.pem"));
    // The path in the error is the full one: the relative name in the settings is resolved against
    // the folder of the settings file.
    QCOMPARE(caFileRefusal(), QStringLiteral("O arquivo de autoridades certificadoras %1, indicado na configuração, não contém "
                                             "nenhum certificado legível.")
                                  .arg(m_settingsDir->filePath(QStringLiteral("autoridades.pem"))));
    // The refusal is thrown to the caller and not also shown as a message.
    QVERIFY(m_messages.isEmpty());
}

// Needs no server, because the authority file is examined before connecting. When run() returns
// normally the result is empty, which makes the callers' comparisons fail.
QString tst_FtpConnectionTest::caFileRefusal()
{
    FtpIntegrationSettings settings;
    settings.address = QStringLiteral("ftp://localhost");
    try {
        run(settings);
    } catch (const KorvaException &e) {
        return e.message();
    }
    return {};
}

void tst_FtpConnectionTest::caFileMustBeARegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("said");
    QTest::newRow("FIFO") << "fifo" << "é um FIFO, não um arquivo comum";
    QTest::newRow("folder") << "folder" << "é uma pasta, não um arquivo comum";
    QTest::newRow("endless device") << "device" << "é um dispositivo, não um arquivo comum";
}

// Told at once, before any connection: a FIFO would otherwise wait for a writer, a device
// never end.
void tst_FtpConnectionTest::caFileMustBeARegularFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, said);
    // The copy fails on purpose: the settings then name autoridades.pem while the name itself
    // stays free for the FIFO, folder or link made below.
    useCaFile(QStringLiteral("/nonexistent/ca.pem"));
    const QString named = m_settingsDir->filePath(QStringLiteral("autoridades.pem"));
    // A link to /dev/zero stands for a device, so the check has to look at what the link leads to
    // and not at the link.
    if (kind == u"fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(named).constData(), 0600), 0);
    else if (kind == u"folder")
        QVERIFY(QDir().mkpath(named));
    else
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), named));
    const QString refusal = caFileRefusal();
    // The error must give both the path and the kind of thing found there, so the user knows which
    // setting to correct.
    QVERIFY2(refusal.contains(named) && refusal.contains(said), qPrintable(refusal));
    QVERIFY(m_messages.isEmpty());
}

void tst_FtpConnectionTest::cancelEndsTheWait()
{
    // A server that accepts and never answers: only the user can end the wait in time.
    QTcpServer silent;
    // Given no port, listen() lets the system pick a free one, which serverPort() returns for the
    // address below.
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    // Twice the 30000 allowed below, so a step that merely timed out could not pass for a
    // cancelled one.
    m_test->FTP.setStepTimeout(60000);
    FtpIntegrationSettings settings;
    settings.address = QStringLiteral("127.0.0.1:%1").arg(silent.serverPort());
    settings.userName = VsftpdServer::userName();
    settings.password = VsftpdServer::password();

    bool busyCursor = false;
    bool modal = false;
    // Set before run(), which blocks until the test ends; the timer fires in the event loop that
    // runs during the wait, when the progress dialog is the active modal widget.
    QTimer::singleShot(300, this, [&] {
        auto *progress = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
        QVERIFY(progress);
        // Copied into variables because the dialog and the cursor are gone once run() returns.
        modal = progress->isVisible();
        busyCursor = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
        QPushButton *cancel = progress->findChild<QPushButton *>();
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), QStringLiteral("Cancelar"));
        // Clicks the button as a user would, which ends the wait.
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    QElapsedTimer clock;
    clock.start();
    run(settings);
    QVERIFY(clock.elapsed() < 30000);
    QVERIFY(modal);
    QVERIFY(busyCursor);
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].kind, MessageService::Kind::Error);
    // Compared whole: a cancelled test has no server reason after the first sentence, unlike a
    // failed one.
    QCOMPARE(m_messages[0].text, QStringLiteral("Teste de Conexão realizado com erro!."));
    QCOMPARE(m_messages[0].buttons, MessageService::OkOnly);
    // The progress dialog must not stay open and block the screen after the cancel.
    QVERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(tst_FtpConnectionTest)
#include "tst_FtpConnectionTest.moc"
