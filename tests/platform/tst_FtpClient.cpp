// SPDX-License-Identifier: MIT
// The FTP control client against a real vsftpd of the test's own: login over implicit and
// explicit TLS, the server's answer on a refused login, refused certificates, servers without
// TLS, time limits, cancelling, and credentials that never travel in the clear; and against a
// hostile server process of its own: replies without end, in size or in time.
#include "ftp/FtpClient.h"
#include "support/VsftpdServer.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>
#include <memory>

using Tls = VsftpdServer::Tls;
// Test tables keep their values by metatype, so both enumerations are declared to Qt for addColumn
// and QFETCH.
Q_DECLARE_METATYPE(Tls)
Q_DECLARE_METATYPE(FtpClient::Encryption)

class tst_FtpClient : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void logsIn_data();
    void logsIn();
    void wrongPasswordGivesTheServersAnswer_data();
    void wrongPasswordGivesTheServersAnswer();
    void untrustedCertificateIsRefused_data();
    void untrustedCertificateIsRefused();
    void serverWithoutTlsIsRefused_data();
    void serverWithoutTlsIsRefused();
    void closedPortFails();
    void silentServerTimesOut_data();
    void silentServerTimesOut();
    void lineBreakInACredentialIsRefused();
    void abortCancelsWithoutASignal();
    void hostileServerIsBounded_data();
    void hostileServerIsBounded();
    void longHostIsQuotedShort();

private:
    // How one connection attempt ended. With both members at their defaults, no signal came within
    // the bound, so a test of a refusal has to look at the message as well as at connected.
    struct Outcome
    {
        bool connected = false;
        QString message;
    };
    // Connects and waits for the end, however it ends; the bound is far above the step limits.
    static Outcome run(FtpClient &client);
    // The server must already be running, because its port and its certificate file are read here.
    // A test that needs another host, user or authority sets it after this call, which would
    // otherwise overwrite it.
    static void configure(FtpClient &client, const VsftpdServer &server, FtpClient::Encryption encryption,
                          const QString &password = VsftpdServer::password());
};

tst_FtpClient::Outcome tst_FtpClient::run(FtpClient &client)
{
    // The spies are attached before the attempt starts, so that a signal sent too early is counted
    // and caught by the check below.
    QSignalSpy connected(&client, &FtpClient::connected);
    QSignalSpy failed(&client, &FtpClient::failed);
    client.connectToServer();
    // Never reported from inside the call: the caller connects its handlers afterwards.
    if (connected.count() + failed.count() != 0)
        qFatal("the client reported before connectToServer returned");
    // Twelve steps' worth of time: 60 s for a step limit of 5000 ms, 3.6 s for 300 ms.
    const int bound = client.stepTimeout() * 12;
    QElapsedTimer clock;
    clock.start();
    // qWait runs the event loop, without which the client's sockets and timers would make no
    // progress. Either signal ends the wait.
    while (connected.isEmpty() && failed.isEmpty() && clock.elapsed() < bound)
        QTest::qWait(20);
    Outcome outcome;
    outcome.connected = !connected.isEmpty();
    if (!failed.isEmpty())
        outcome.message = failed.first().first().toString();
    // Only a warning, since this helper returns a value and cannot use the QVERIFY macros; the
    // caller's own checks then fail on the empty outcome.
    if (!outcome.connected && outcome.message.isEmpty())
        qWarning("no outcome within %d ms", bound);
    return outcome;
}

void tst_FtpClient::configure(FtpClient &client, const VsftpdServer &server, FtpClient::Encryption encryption,
                              const QString &password)
{
    client.setHost(QStringLiteral("localhost"));
    client.setPort(server.port());
    client.setUserName(VsftpdServer::userName());
    client.setPassword(password);
    client.setEncryption(encryption);
    // Trusts the authority of this very server. The certificate tests replace this list
    // afterwards.
    client.setCaCertificates(QSslCertificate::fromPath(server.caFile()));
    client.setStepTimeout(5000);
}

void tst_FtpClient::logsIn_data()
{
    QTest::addColumn<Tls>("tls");
    QTest::addColumn<FtpClient::Encryption>("encryption");
    QTest::addColumn<QString>("host");
    QTest::newRow("implicit") << Tls::Implicit << FtpClient::Encryption::Implicit << "localhost";
    QTest::newRow("explicit") << Tls::Explicit << FtpClient::Encryption::Explicit << "localhost";
    // The address form also changes what the HOST command carries, which logsIn checks against the
    // log.
    QTest::newRow("explicit, by address") << Tls::Explicit << FtpClient::Encryption::Explicit << "127.0.0.1";
}

void tst_FtpClient::logsIn()
{
    QFETCH(Tls, tls);
    QFETCH(FtpClient::Encryption, encryption);
    QFETCH(QString, host);
    VsftpdServer server(tls);
    FtpClient client;
    configure(client, server, encryption);
    // Has to follow configure, which sets localhost.
    client.setHost(host);

    const Outcome outcome = run(client);
    QVERIFY2(outcome.connected, qPrintable(outcome.message));
    QVERIFY(client.isConnected());
    QVERIFY(client.replies().contains(QStringLiteral("230 Login successful.")));
    // A login is more than an accepted password: the data channel must be set to private
    // protection and the transfer type to binary as well.
    QVERIFY(client.replies().contains(QStringLiteral("200 PROT now Private.")));
    QVERIFY(client.replies().contains(QStringLiteral("200 Switching to Binary mode.")));

    // Explicit TLS: HOST and AUTH TLS come before the credentials.
    const QString log = server.log();
    const qsizetype user = log.indexOf(QStringLiteral("\"USER anonymous\""));
    // A missing command gives -1 and fails here too; the whole log is printed to show what the
    // server did receive.
    QVERIFY2(user > 0, qPrintable(log));
    if (encryption == FtpClient::Encryption::Explicit) {
        const qsizetype hostCommand = log.indexOf(QStringLiteral("\"HOST ") + host + QLatin1Char('"'));
        const qsizetype auth = log.indexOf(QStringLiteral("\"AUTH TLS\""));
        // The chain also proves that the commands are there: HOST is at 0 or later, AUTH lies
        // behind it, and USER behind both. A missing AUTH TLS would be -1 and break the chain.
        QVERIFY(hostCommand >= 0 && hostCommand < auth && auth < user);
    }
    // With user known to be positive, a missing PBSZ, at -1, fails here as well.
    QVERIFY(log.indexOf(QStringLiteral("\"PBSZ 0\"")) > user);

    client.disconnectFromServer();
    // The client counts as disconnected as soon as the call returns, without waiting for the
    // server.
    QVERIFY(!client.isConnected());
    // The server writes its log in its own time, so the check is repeated until QUIT shows up or
    // the default limit of QTRY_VERIFY runs out.
    QTRY_VERIFY(server.log().contains(QStringLiteral("\"QUIT\"")));
}

void tst_FtpClient::wrongPasswordGivesTheServersAnswer_data()
{
    QTest::addColumn<Tls>("tls");
    QTest::addColumn<FtpClient::Encryption>("encryption");
    QTest::newRow("implicit") << Tls::Implicit << FtpClient::Encryption::Implicit;
    QTest::newRow("explicit") << Tls::Explicit << FtpClient::Encryption::Explicit;
}

void tst_FtpClient::wrongPasswordGivesTheServersAnswer()
{
    QFETCH(Tls, tls);
    QFETCH(FtpClient::Encryption, encryption);
    VsftpdServer server(tls);
    FtpClient client;
    const QString wrong = QStringLiteral("Errada-123");
    configure(client, server, encryption, wrong);

    const Outcome outcome = run(client);
    QVERIFY(!outcome.connected);
    // The user sees the server's reply as it came, code included, with no wording of the client
    // around it.
    QCOMPARE(outcome.message, QStringLiteral("530 Login incorrect."));
    QVERIFY(!client.isConnected());
}

void tst_FtpClient::untrustedCertificateIsRefused_data()
{
    QTest::addColumn<Tls>("tls");
    QTest::addColumn<FtpClient::Encryption>("encryption");
    QTest::addColumn<bool>("systemStore");
    QTest::newRow("implicit, system store") << Tls::Implicit << FtpClient::Encryption::Implicit << true;
    QTest::newRow("explicit, system store") << Tls::Explicit << FtpClient::Encryption::Explicit << true;
    QTest::newRow("explicit, another authority") << Tls::Explicit << FtpClient::Encryption::Explicit << false;
}

void tst_FtpClient::untrustedCertificateIsRefused()
{
    QFETCH(Tls, tls);
    QFETCH(FtpClient::Encryption, encryption);
    QFETCH(bool, systemStore);
    VsftpdServer server(tls);
    FtpClient client;
    configure(client, server, encryption);
    // An empty list stands for the system store, which does not know the authority made for the
    // test; the other case trusts an authority that did not sign this server's certificate.
    client.setCaCertificates(systemStore ? QList<QSslCertificate>() : QSslCertificate::fromPath(server.otherCaFile()));

    const Outcome outcome = run(client);
    QVERIFY(!outcome.connected);
    // Only the beginning is compared, because the reason that follows differs from one failure to
    // the next.
    QVERIFY2(outcome.message.startsWith(QStringLiteral("O certificado do servidor FTP não é válido e a conexão foi recusada: ")),
             qPrintable(outcome.message));
    // The refusal must come before the login: with the opening quote and no closing one, the
    // search finds USER with whatever name follows.
    QVERIFY(!server.log().contains(QStringLiteral("\"USER")));
}

void tst_FtpClient::serverWithoutTlsIsRefused_data()
{
    QTest::addColumn<FtpClient::Encryption>("encryption");
    QTest::addColumn<QString>("message");
    QTest::newRow("implicit") << FtpClient::Encryption::Implicit
                              << "Não foi possível estabelecer a conexão segura (TLS) com o servidor FTP: ";
    // The message ends with the server's own reply on a second line; the 5 accepts whichever
    // permanent refusal code the server gives to AUTH.
    QTest::newRow("explicit") << FtpClient::Encryption::Explicit
                              << "O servidor FTP não oferece conexão segura (TLS); o usuário e a senha não foram enviados.\n5";
}

void tst_FtpClient::serverWithoutTlsIsRefused()
{
    QFETCH(FtpClient::Encryption, encryption);
    QFETCH(QString, message);
    // With implicit encryption the client starts a handshake at once and meets plain text; with
    // explicit encryption it asks for TLS and is refused.
    VsftpdServer server(Tls::None);
    FtpClient client;
    configure(client, server, encryption);

    const Outcome outcome = run(client);
    QVERIFY(!outcome.connected);
    QVERIFY2(outcome.message.startsWith(message), qPrintable(outcome.message));
    const QString log = server.log();
    // Both commands are searched for, so that neither the user name nor the password can have gone
    // out in plain text.
    QVERIFY2(!log.contains(QStringLiteral("\"USER")) && !log.contains(QStringLiteral("\"PASS")), qPrintable(log));
}

void tst_FtpClient::closedPortFails()
{
    quint16 port = 0;
    {
        // Listening without a port number lets the system pick a free one. The probe closes at the
        // end of this block, which leaves a known port with no listener behind it.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    FtpClient client;
    client.setHost(QStringLiteral("127.0.0.1"));
    client.setPort(port);
    client.setStepTimeout(5000);
    const Outcome outcome = run(client);
    QVERIFY(!outcome.connected);
    QVERIFY2(outcome.message.startsWith(QStringLiteral("Não foi possível conectar ao servidor FTP 127.0.0.1, porta %1: ").arg(port)),
             qPrintable(outcome.message));
}

void tst_FtpClient::silentServerTimesOut_data()
{
    QTest::addColumn<FtpClient::Encryption>("encryption");
    QTest::addColumn<QString>("step");
    // The step named in the message is the first one in which the client waits for the server: the
    // handshake for implicit encryption, the plain-text greeting for explicit.
    QTest::newRow("implicit: no handshake") << FtpClient::Encryption::Implicit << "negociação TLS";
    QTest::newRow("explicit: no greeting") << FtpClient::Encryption::Explicit << "saudação do servidor";
}

void tst_FtpClient::silentServerTimesOut()
{
    QFETCH(FtpClient::Encryption, encryption);
    QFETCH(QString, step);
    // Accepts the connection and never says a word.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    FtpClient client;
    client.setHost(QStringLiteral("127.0.0.1"));
    client.setPort(silent.serverPort());
    client.setEncryption(encryption);
    // Short enough for a quick test, and not a whole second, so the message must show a fraction
    // with a decimal comma: 300 ms reads 0,3.
    client.setStepTimeout(300);

    const Outcome outcome = run(client);
    QVERIFY(!outcome.connected);
    QCOMPARE(outcome.message, QStringLiteral("O servidor FTP 127.0.0.1, porta %1, não respondeu em 0,3 segundos (%2).")
                                  .arg(silent.serverPort())
                                  .arg(step));
}

void tst_FtpClient::lineBreakInACredentialIsRefused()
{
    VsftpdServer server(Tls::Explicit);
    FtpClient client;
    configure(client, server, FtpClient::Encryption::Explicit);
    // Sent as it stands, the line break would end the USER command and make SITE HELP a command of
    // its own.
    client.setUserName(QStringLiteral("anonymous\r\nSITE HELP"));

    const Outcome outcome = run(client);
    QVERIFY(!outcome.connected);
    QCOMPARE(outcome.message, QStringLiteral("O endereço, o usuário ou a senha FTP contém uma quebra de linha, que o protocolo FTP não permite."));
    // The text must not reach the server in any form, not even as part of a user name.
    QVERIFY(!server.log().contains(QStringLiteral("SITE")));
}

void tst_FtpClient::abortCancelsWithoutASignal()
{
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    FtpClient client;
    client.setHost(QStringLiteral("127.0.0.1"));
    client.setPort(silent.serverPort());
    // The times interlock: the abort comes at about 50 ms, the step would run out at 200 ms, and
    // the test watches until about 450 ms. A timer left running by abort would thus show up as a
    // failed signal.
    client.setStepTimeout(200);
    QSignalSpy connected(&client, &FtpClient::connected);
    QSignalSpy failed(&client, &FtpClient::failed);
    client.connectToServer();
    QTest::qWait(50);
    client.abort();
    QTest::qWait(400);
    QCOMPARE(connected.count() + failed.count(), 0);
    QVERIFY(!client.isConnected());
}

namespace {

// This process's peak resident memory in KiB, as the kernel counts it.
qint64 peakMemoryKiB()
{
    // This is a Linux file. Where it cannot be opened both readings are 0, the growth is 0, and
    // the memory check has no effect.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // Files under /proc report a size of zero, so the content is read to its end in one go and
    // then split.
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

} // namespace

void tst_FtpClient::hostileServerIsBounded_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("stepTimeout");
    // May contain {port}, which the test replaces once the server has told its port.
    QTest::addColumn<QString>("message");
    // The limits end these long before the step's time runs out.
    QTest::newRow("endless continuation lines")
        << "continuation" << 60000
        << "O servidor FTP enviou uma resposta de várias linhas longa demais (mais de 64 KB), e o teste foi interrompido: "
           "220-xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…";
    // One line is enough to pass this limit, which is smaller than the one for a reply of several
    // lines.
    QTest::newRow("oversize line")
        << "oversize" << 60000
        << "O servidor FTP enviou uma linha de resposta longa demais (mais de 8 KB), e o teste foi interrompido: "
           "220 xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…";
    // Replies of the 1xx kind announce another reply, so the client has to go on waiting; a limit
    // on them ends this flood, not the clock.
    QTest::newRow("endless preliminary replies at once")
        << "flood" << 60000
        << "O servidor FTP enviou respostas preliminares demais (saudação do servidor) sem responder, e o teste foi "
           "interrompido: 120 Aguarde um momento.";
    // A preliminary reply every 100 ms never extends the step's deadline.
    QTest::newRow("endless preliminary replies, slowly")
        << "preliminary" << 1000 << "O servidor FTP 127.0.0.1, porta {port}, não respondeu em 1 segundos (saudação do servidor).";
}

// A server that never finishes its reply stops the test with a clear, short message, holding
// neither the memory nor the time of the process.
void tst_FtpClient::hostileServerIsBounded()
{
    QFETCH(QString, mode);
    QFETCH(int, stepTimeout);
    QFETCH(QString, message);
    QProcess server;
    // The server is a process of its own, so the memory it uses does not count in the peak
    // measured here.
    server.start(QStringLiteral(KORVA_HOSTILE_FTP_PATH), {mode});
    // The server's first output is its port; waiting for it also makes sure that it is listening
    // before the client connects.
    QVERIFY2(server.waitForReadyRead(10000), qPrintable(server.readAllStandardError()));
    const quint16 port = quint16(server.readLine().trimmed().toUInt());
    // toUInt gives 0 for text that is no number, so a garbled first line stops the test here.
    QVERIFY(port != 0);

    FtpClient client;
    client.setHost(QStringLiteral("127.0.0.1"));
    client.setPort(port);
    // With explicit encryption the client reads the greeting in plain text, which is where the
    // hostile replies arrive.
    client.setEncryption(FtpClient::Encryption::Explicit);
    client.setStepTimeout(stepTimeout);
    const qint64 peakBefore = peakMemoryKiB();
    const Outcome outcome = run(client);
    // The kernel's figure is a high-water mark, so memory taken and released again during the run
    // still counts.
    const qint64 grown = peakMemoryKiB() - peakBefore;
    // The server is stopped before the checks, because a failing check leaves the function at
    // once.
    server.kill();
    server.waitForFinished(5000);

    QVERIFY(!outcome.connected);
    QCOMPARE(outcome.message, message.replace(QStringLiteral("{port}"), QString::number(port)));
    // 64 MiB is far above the client's limits of a few KB and leaves room for what the libraries
    // allocate on first use.
    QVERIFY2(grown < 64 * 1024, qPrintable(QStringLiteral("the peak memory grew by %1 KiB").arg(grown)));
}

// A host name of 10,000 characters makes a message of a short quote of it.
void tst_FtpClient::longHostIsQuotedShort()
{
    FtpClient client;
    // Far longer than the 253 characters a DNS name may have, so the lookup cannot succeed.
    client.setHost(QString(10000, u'h') + QStringLiteral(".example"));
    client.setPort(21);
    client.setStepTimeout(5000);
    const Outcome outcome = run(client);
    QVERIFY(!outcome.connected);
    QVERIFY2(outcome.message.startsWith(QStringLiteral("Não foi possível conectar ao servidor FTP ") + QString(60, u'h')
                                        + QStringLiteral("…, porta 21: ")),
             qPrintable(outcome.message.left(300)));
    // The beginning alone would not show whether the full name turns up again in the reason; the
    // total length does.
    QVERIFY2(outcome.message.size() < 300, qPrintable(outcome.message.left(300)));
}

// The client's sockets and timers need the event loop of an application object.
QTEST_MAIN(tst_FtpClient)
#include "tst_FtpClient.moc"
