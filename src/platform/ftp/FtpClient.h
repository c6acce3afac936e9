// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QSslError>
#include <QSslSocket>
#include <QStringList>
#include <QTimer>

// The control connection of an FTP session over TLS. It connects, secures the connection
// (TLS from the first byte, or AUTH TLS after the greeting), logs in with USER and PASS and
// sets the session up for protected (PBSZ 0, PROT P), binary (TYPE I) transfers in passive
// mode. Every step is asynchronous and has its own time limit, so a screen waiting for it keeps
// painting and can cancel. The credentials travel only over a verified TLS connection: a server
// that does not offer TLS, or whose certificate does not verify, is refused. The password is
// never put into a message.
class FtpClient : public QObject
{
    Q_OBJECT
public:
    enum class Encryption { Implicit, Explicit };

    explicit FtpClient(QObject *parent = nullptr);
    ~FtpClient() override;

    void setHost(const QString &host) { m_host = host; }
    const QString &host() const { return m_host; }
    void setPort(quint16 port) { m_port = port; }
    quint16 port() const { return m_port; }
    void setUserName(const QString &userName) { m_userName = userName; }
    void setPassword(const QString &password) { m_password = password; }
    void setEncryption(Encryption encryption) { m_encryption = encryption; }
    // The authorities the server's certificate must chain to; none: the system's trust store.
    void setCaCertificates(const QList<QSslCertificate> &certificates) { m_caCertificates = certificates; }
    // The longest wait for one step: the connection, the handshake, each command's reply (a
    // preliminary reply does not extend it).
    void setStepTimeout(int milliseconds) { m_stepTimeout = milliseconds; }
    int stepTimeout() const { return m_stepTimeout; }

    // Starts the session. It ends with connected() or failed(), never before this returns.
    void connectToServer();
    // Says QUIT to a logged-in server and closes the connection.
    void disconnectFromServer();
    // Drops the connection at once, without a signal (the user cancelled).
    void abort();

    // Logged in and the session set up.
    bool isConnected() const { return m_step == Step::Ready; }
    // Every reply of the server in this session, each as it came (lines joined by a line break).
    const QStringList &replies() const { return m_replies; }

Q_SIGNALS:
    void connected();
    // The reason, in words for the user: the server's answer where it gave one.
    void failed(const QString &message);

private:
    enum class Step { Idle, Connecting, Handshake, Greeting, Host, Auth, AuthHandshake, User, Pass, Pbsz, Prot, Type, Ready, Failed };

    void startStep(Step step);
    void send(Step step, const QByteArray &command);
    void fail(const QString &message);
    void failTooLong();
    void closeSocket();
    void onEncrypted();
    void onReadyRead();
    void onReply(int code, const QString &text);
    void onSocketError(QAbstractSocket::SocketError error);
    void onTimeout();
    QString stepDescription() const;

    QString m_host;
    quint16 m_port = 21;
    QString m_userName;
    QString m_password;
    Encryption m_encryption = Encryption::Explicit;
    QList<QSslCertificate> m_caCertificates;
    int m_stepTimeout = 15000;

    QPointer<QSslSocket> m_socket;
    QTimer m_timer;
    Step m_step = Step::Idle;
    QByteArray m_buffer;
    QStringList m_pendingLines;
    qsizetype m_pendingLength = 0; // bytes of m_pendingLines as received
    int m_preliminaryReplies = 0;  // 1xx replies in the current step
    QStringList m_replies;
    QList<QSslError> m_sslErrors;
};
