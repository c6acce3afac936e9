// SPDX-License-Identifier: MIT
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <stdexcept>

// A vsftpd of the test's own on a free loopback port, with a configuration, a certificate
// authority and a server certificate made in a temporary folder, stopped with the object.
// It runs as whoever starts it (root in CI), with one login: the anonymous account, whose
// only accepted password is password(). Every command and reply goes to log().
class VsftpdServer
{
public:
    // Implicit turns on implicit_ssl, so TLS starts with the connection itself; Explicit begins in
    // plain text and the client asks for TLS before it logs in. The certificates are made in all
    // three modes, though None writes no setting that uses them.
    enum class Tls { Implicit, Explicit, None };

    static QString userName() { return QStringLiteral("anonymous"); }
    static QString password() { return QStringLiteral("Senha-de-Teste-7"); }

    // Each step needs the ones before it: the configuration names the certificates, the password
    // list and the port, so vsftpd starts last. A throw from here skips the destructor body, but
    // the members are still destroyed, which ends the process and removes the folder.
    explicit VsftpdServer(Tls tls)
    {
        if (!m_dir.isValid())
            throw std::runtime_error("no temporary folder");
        // Given a list of folders, findExecutable() looks only there and not in PATH; the sbin
        // folders are often absent from an ordinary user's PATH.
        const QString vsftpd = QStandardPaths::findExecutable(QStringLiteral("vsftpd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin")});
        if (vsftpd.isEmpty())
            throw std::runtime_error("vsftpd is not installed: run scripts/install-deps.sh");
        makeCertificates();
        QDir(m_dir.path()).mkpath(QStringLiteral("root"));
        QDir(m_dir.path()).mkpath(QStringLiteral("empty"));
        write(QStringLiteral("passwords"), password() + QLatin1Char('\n'));
        // Must come before configuration(), which writes m_port into listen_port.
        m_port = freePort();
        write(QStringLiteral("vsftpd.conf"), configuration(tls));
        // Standard error joins standard output, so the readAll() in waitUntilListening() can quote
        // both.
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(vsftpd, {file(QStringLiteral("vsftpd.conf"))});
        if (!m_process.waitForStarted(5000))
            throw std::runtime_error("vsftpd did not start");
        // A started process may not have opened its port yet, so the constructor returns only once
        // a connection succeeds.
        waitUntilListening();
    }

    ~VsftpdServer()
    {
        // Asks first, and kills after three seconds without an exit. The last wait collects the
        // killed process before m_dir is removed; after a normal exit it returns at once.
        m_process.terminate();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
        m_process.waitForFinished(3000);
    }

    quint16 port() const { return m_port; }
    QString caFile() const { return file(QStringLiteral("ca.pem")); }
    // A second authority that signed nothing the server shows.
    QString otherCaFile() const { return file(QStringLiteral("other-ca.pem")); }
    // Reads the whole file anew at each call, so a later call sees later commands. A log that
    // cannot be opened gives an empty string, not an error.
    QString log() const
    {
        QFile f(file(QStringLiteral("vsftpd.log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private:
    QString file(const QString &name) const { return m_dir.filePath(name); }

    // Replaces the file's contents. The QFile closes on return, which flushes the text before
    // another program reads it.
    void write(const QString &name, const QString &text) const
    {
        QFile f(file(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0)
            throw std::runtime_error("cannot write the server's files");
    }

    // Runs in the temporary folder, so the bare file names in makeCertificates() land there. A
    // program that cannot start, takes over 30 seconds or returns a nonzero code ends in the same
    // exception, with whatever it printed.
    void openssl(const QStringList &arguments) const
    {
        QProcess p;
        p.setWorkingDirectory(m_dir.path());
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("openssl"), arguments);
        if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            throw std::runtime_error("openssl failed: " + p.readAll().toStdString());
    }

    // Makes two self-signed authorities, then a server key whose certificate is signed by the
    // first. A client that trusts caFile() can therefore verify the server, and one that trusts
    // otherCaFile() cannot.
    void makeCertificates() const
    {
        // With -nodes the private keys are stored without a passphrase, so neither openssl nor
        // vsftpd stops to ask for one.
        const QStringList key{QStringLiteral("-newkey"), QStringLiteral("rsa:2048"), QStringLiteral("-nodes")};
        for (const QString &ca : {QStringLiteral("ca"), QStringLiteral("other-ca")})
            openssl(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + key
                    + QStringList{QStringLiteral("-keyout"), ca + QStringLiteral(".key"), QStringLiteral("-out"), ca + QStringLiteral(".pem"),
                                  QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=Korva Test CA ") + ca});
        openssl(QStringList{QStringLiteral("req")} + key
                + QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"), QStringLiteral("-out"), QStringLiteral("server.csr"),
                              QStringLiteral("-subj"), QStringLiteral("/CN=localhost")});
        // The names go in through an extension file at signing time; they cover a client that
        // connects by name and one that connects by address.
        write(QStringLiteral("server.ext"), QStringLiteral("subjectAltName=DNS:localhost,IP:127.0.0.1\n"));
        // The fresh folder holds no serial number file for the authority, so -CAcreateserial makes
        // one.
        openssl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), QStringLiteral("server.csr"), QStringLiteral("-CA"),
                 QStringLiteral("ca.pem"), QStringLiteral("-CAkey"), QStringLiteral("ca.key"), QStringLiteral("-CAcreateserial"),
                 QStringLiteral("-out"), QStringLiteral("server.pem"), QStringLiteral("-days"), QStringLiteral("2"),
                 QStringLiteral("-extfile"), QStringLiteral("server.ext")});
    }

    // Needs m_port to be set. background=NO keeps the server in the very process m_process
    // started, so terminate() reaches it. The protocol log needs xferlog_std_format=NO as well as
    // log_ftp_protocol=YES.
    QString configuration(Tls tls) const
    {
        // run_as_launching_user: no root needed, no chroot, only anonymous logins; the
        // anonymous password is checked against a list of one.
        QString conf = QStringLiteral(
            "listen=YES\nlisten_ipv6=NO\nlisten_address=127.0.0.1\nlisten_port=%1\nbackground=NO\n"
            "run_as_launching_user=YES\nanonymous_enable=YES\nlocal_enable=NO\nwrite_enable=NO\n"
            "anon_root=%2/root\nsecure_chroot_dir=%2/empty\nno_anon_password=NO\n"
            "secure_email_list_enable=YES\nemail_password_file=%2/passwords\n"
            "seccomp_sandbox=NO\nisolate=NO\nisolate_network=NO\n"
            "xferlog_enable=YES\nxferlog_std_format=NO\nlog_ftp_protocol=YES\nvsftpd_log_file=%2/vsftpd.log\n")
                           .arg(m_port)
                           .arg(m_dir.path());
        if (tls == Tls::None)
            return conf + QStringLiteral("ssl_enable=NO\n");
        // The two TLS modes differ only in implicit_ssl; both refuse a login or a data connection
        // without TLS. The markers count from %1 again because this is a separate string, joined
        // after its own arg().
        return conf
               + QStringLiteral("ssl_enable=YES\nimplicit_ssl=%1\nallow_anon_ssl=YES\nforce_anon_logins_ssl=YES\nforce_anon_data_ssl=YES\n"
                                "ssl_ciphers=HIGH\nrsa_cert_file=%2/server.pem\nrsa_private_key_file=%2/server.key\n")
                     .arg(tls == Tls::Implicit ? QStringLiteral("YES") : QStringLiteral("NO"), m_dir.path());
    }

    // listen() without a port number lets the system choose one. The probe closes as it goes out
    // of scope, leaving the port for vsftpd to bind.
    static quint16 freePort()
    {
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost))
            throw std::runtime_error("no free port");
        return probe.serverPort();
    }

    // Tries up to 100 times. Refused connections fail at once, so the pauses alone add up to 5
    // seconds (100 x 50 ms); if each attempt used its full 200 ms, the limit would be about 25
    // seconds.
    void waitUntilListening()
    {
        for (int i = 0; i < 100; ++i) {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, m_port);
            if (s.waitForConnected(200))
                return;
            if (m_process.state() != QProcess::Running)
                throw std::runtime_error("vsftpd stopped: " + m_process.readAll().toStdString());
            QThread::msleep(50);
        }
        throw std::runtime_error("vsftpd does not listen");
    }

    // Declared before m_process and so destroyed after it: the folder outlives the server that
    // reads and logs in it, even when the constructor throws.
    QTemporaryDir m_dir;
    quint16 m_port = 0;
    QProcess m_process;
};
