// SPDX-License-Identifier: MIT
#include "FtpClient.h"
#include "core/QuotedText.h"

#include <QSslConfiguration>

namespace {

// No FTP server talking needs more: a longer line, a longer multi-line reply or more preliminary
// replies to one command come from a peer trying to hold the client (memory or time).
constexpr qsizetype maxLineLength = 8 * 1024;
constexpr qsizetype maxReplyLength = 64 * 1024;
constexpr int maxPreliminaryReplies = 16;

// True for CR and LF, which end a command line, and for the NUL character as well.
bool hasLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')) || text.contains(QChar(0));
}

} // namespace

FtpClient::FtpClient(QObject *parent)
    : QObject(parent)
{
    // One timer serves all steps. It is single-shot, so an expired step is reported once;
    // startStep() arms it again.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &FtpClient::onTimeout);
}

FtpClient::~FtpClient()
{
    // Cuts the handlers before the members go, so no signal of the socket reaches a half-destroyed
    // client and no failed() is emitted.
    abort();
}

// Can be called in any state, as an earlier session is dropped first. Set the host, user name and
// password before the call and leave them until it ends: they are checked here, but read again
// when each command is built.
void FtpClient::connectToServer()
{
    abort();
    m_replies.clear();
    m_sslErrors.clear();
    // Must come before the check below, because fail() does nothing while the step is Idle. The
    // time limit then covers the host lookup and the TCP connection.
    startStep(Step::Connecting);

    // A line break would let the text end the command and start another one.
    if (hasLineBreak(m_host) || hasLineBreak(m_userName) || hasLineBreak(m_password)) {
        // Queued, so that failed() comes after this method has returned. If abort() runs first,
        // the step is Idle and the queued call emits nothing.
        QMetaObject::invokeMethod(this, [this] {
            fail(QStringLiteral("O endereço, o usuário ou a senha FTP contém uma quebra de linha, que o protocolo FTP não permite."));
        }, Qt::QueuedConnection);
        return;
    }

    m_socket = new QSslSocket(this);
    // What the socket holds for us stays within one reply, however fast the peer sends.
    m_socket->setReadBufferSize(maxReplyLength);
    QSslConfiguration tls = m_socket->sslConfiguration();
    // A list given by the caller replaces the default authorities; it does not add to them.
    if (!m_caCertificates.isEmpty())
        tls.setCaCertificates(m_caCertificates);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    m_socket->setSslConfiguration(tls);

    // The TCP connection is up. With implicit TLS the server greets only after the handshake;
    // otherwise the greeting comes at once, in plain text.
    connect(m_socket, &QSslSocket::connected, this, [this] {
        startStep(m_encryption == Encryption::Implicit ? Step::Handshake : Step::Greeting);
    });
    connect(m_socket, &QSslSocket::encrypted, this, &FtpClient::onEncrypted);
    connect(m_socket, &QSslSocket::readyRead, this, &FtpClient::onReadyRead);
    connect(m_socket, &QSslSocket::errorOccurred, this, &FtpClient::onSocketError);
    // Only kept for the message in onSocketError(). The errors are not ignored, so the handshake
    // still fails.
    connect(m_socket, &QSslSocket::sslErrors, this, [this](const QList<QSslError> &errors) { m_sslErrors = errors; });
    // Losing a session that is already set up is not a failure to report: isConnected() just turns
    // false.
    connect(m_socket, &QSslSocket::disconnected, this, [this] {
        if (m_step == Step::Ready)
            m_step = Step::Idle;
    });

    if (m_encryption == Encryption::Implicit)
        m_socket->connectToHostEncrypted(m_host, m_port);
    else
        m_socket->connectToHost(m_host, m_port);
}

void FtpClient::disconnectFromServer()
{
    if (m_step != Step::Ready || !m_socket) {
        abort();
        return;
    }
    m_timer.stop();
    m_step = Step::Idle;
    // The socket is detached and left to close by itself, so connectToServer() can start a new one
    // meanwhile. The reply to QUIT is not awaited.
    QSslSocket *socket = m_socket;
    m_socket = nullptr;
    socket->disconnect(this);
    // The socket sends QUIT and the TLS close before it goes away.
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    socket->write("QUIT\r\n");
    socket->disconnectFromHost();
}

void FtpClient::abort()
{
    m_timer.stop();
    m_step = Step::Idle;
    closeSocket();
}

// Shared end of abort() and fail(). Half-received data is dropped too, so the next session starts
// with an empty buffer.
void FtpClient::closeSocket()
{
    m_buffer.clear();
    m_pendingLines.clear();
    m_pendingLength = 0;
    if (!m_socket)
        return;
    QSslSocket *socket = m_socket;
    // Cleared and disconnected before the abort, which can emit disconnected(). The deletion is
    // deferred because this may run inside one of the socket's own signals, for example when
    // onReadyRead() fails.
    m_socket = nullptr;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

void FtpClient::startStep(Step step)
{
    // The step's whole deadline: nothing the server sends meanwhile extends it.
    m_step = step;
    // Counted per step, so that each command has its full allowance.
    m_preliminaryReplies = 0;
    m_timer.start(m_stepTimeout);
}

// The step names the reply now awaited, and onReply() reads the next reply by it. One command is
// outstanding at a time; the command comes without its line end.
void FtpClient::send(Step step, const QByteArray &command)
{
    startStep(step);
    m_socket->write(command + "\r\n");
}

// Ends the session and emits failed() at most once for it: when Idle (cancelled) or Failed, later
// errors are swallowed. The signal goes out last, when the socket is already gone.
void FtpClient::fail(const QString &message)
{
    if (m_step == Step::Idle || m_step == Step::Failed)
        return;
    m_timer.stop();
    m_step = Step::Failed;
    closeSocket();
    Q_EMIT failed(message);
}

// After an implicit handshake the server speaks first. After AUTH TLS the greeting is already
// past, so the client goes on with USER.
void FtpClient::onEncrypted()
{
    if (m_step == Step::Handshake)
        startStep(Step::Greeting);
    else if (m_step == Step::AuthHandshake)
        send(Step::User, "USER " + m_userName.toUtf8());
}

// Turns chunks of any size into lines, and lines into whole replies for onReply(). For example
// "220-Welcome\r\n220 Re" leaves one pending line and "220 Re" in the buffer; "ady\r\n" then
// completes the reply.
void FtpClient::onReadyRead()
{
    m_buffer += m_socket->readAll();
    for (;;) {
        const qsizetype end = m_buffer.indexOf('\n');
        if (end < 0)
            break;
        // Checked before the line is removed, as failTooLong() quotes it from the buffer.
        if (end > maxLineLength)
            return failTooLong();
        QByteArray line = m_buffer.left(end);
        m_buffer.remove(0, end + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        const QString text = QString::fromUtf8(line);

        // Only the first line of a reply must carry a code; the lines after it are free text.
        // "220", "220 text" and "220-text" pass, "220x" does not.
        if (m_pendingLines.isEmpty()) {
            bool isNumber = false;
            text.left(3).toInt(&isNumber);
            if (text.size() < 3 || !isNumber || (text.size() > 3 && text[3] != QLatin1Char(' ') && text[3] != QLatin1Char('-'))) {
                fail(QStringLiteral("O servidor FTP respondeu fora do protocolo: %1").arg(QuotedText::prefix(text)));
                return;
            }
        }
        m_pendingLength += line.size() + 1;
        // The first line cannot exceed this limit, having at most 8192 + 1 bytes against 65536, so
        // m_pendingLines.first() exists below.
        if (m_pendingLength > maxReplyLength) {
            return fail(QStringLiteral("O servidor FTP enviou uma resposta de várias linhas longa demais (mais de %1 KB), "
                                       "e o teste foi interrompido: %2")
                            .arg(maxReplyLength / 1024)
                            .arg(QuotedText::prefix(m_pendingLines.first())));
        }
        m_pendingLines << text;
        // A reply ends with the line that repeats its code followed by a blank (or nothing).
        const QString code = m_pendingLines.first().left(3);
        // With code 220, "220 Ready" and a bare "220" end the reply, while "220-more" and "221 x"
        // do not. A single-line reply ends with its first line.
        const bool last = text.startsWith(code) && (text.size() == 3 || text[3] == QLatin1Char(' '));
        if (!last)
            continue;
        const QString reply = m_pendingLines.join(QLatin1Char('\n'));
        // Cleared before onReply(), which refuses to start TLS while lines are pending.
        m_pendingLines.clear();
        m_pendingLength = 0;
        onReply(code.toInt(), reply);
        // The socket is gone after a failure or when a handler of connected() closed the session.
        // Once the handshake has begun, no plain text is left to parse.
        if (!m_socket || m_step == Step::AuthHandshake)
            return;
    }
    // The rest has no line feed yet. Without this check a line that never ends would be waited for
    // until the deadline.
    if (m_buffer.size() > maxLineLength)
        failTooLong();
}

// The message is built before fail() clears the buffer. A UTF-8 character takes up to four bytes,
// hence the factor.
void FtpClient::failTooLong()
{
    fail(QStringLiteral("O servidor FTP enviou uma linha de resposta longa demais (mais de %1 KB), e o teste foi interrompido: %2")
             .arg(maxLineLength / 1024)
             .arg(QuotedText::prefix(QString::fromUtf8(m_buffer.left(QuotedText::defaultLength * 4)))));
}

// Reads the reply by the current step and sends the next command: HOST, AUTH TLS, handshake, USER,
// PASS, PBSZ, PROT, TYPE. A code the step does not accept ends the session.
void FtpClient::onReply(int code, const QString &text)
{
    m_replies << text;
    if (code / 100 == 1) { // preliminary: the real answer follows, within the step's deadline
        // The step and its timer stay as they are. Sixteen such replies are accepted, the
        // seventeenth fails.
        if (++m_preliminaryReplies > maxPreliminaryReplies) {
            fail(QStringLiteral("O servidor FTP enviou respostas preliminares demais (%1) sem responder, e o teste foi "
                                "interrompido: %2")
                     .arg(stepDescription(), QuotedText::prefix(text)));
        }
        return;
    }
    switch (m_step) {
    case Step::Greeting:
        if (code != 220)
            return fail(QuotedText::prefix(text));
        // The connection is already encrypted, so HOST and AUTH are skipped.
        if (m_encryption == Encryption::Implicit)
            return send(Step::User, "USER " + m_userName.toUtf8());
        return send(Step::Host, "HOST " + m_host.toUtf8());
    case Step::Host:
        // A server without virtual hosts refuses HOST (500, 502, or 530 before the login).
        if (code / 100 != 2 && code / 100 != 5)
            return fail(QuotedText::prefix(text));
        return send(Step::Auth, "AUTH TLS");
    case Step::Auth:
        if (code != 234)
            return fail(QStringLiteral("O servidor FTP não oferece conexão segura (TLS); o usuário e a senha não foram enviados.\n%1").arg(QuotedText::prefix(text)));
        // Plain text after the go-ahead would be read as if it came through TLS.
        if (!m_buffer.isEmpty() || !m_pendingLines.isEmpty())
            return fail(QStringLiteral("O servidor FTP enviou dados inesperados antes da negociação TLS; a conexão foi recusada."));
        // Set before the handshake starts, since onEncrypted() and onReadyRead() both go by this
        // step.
        startStep(Step::AuthHandshake);
        m_socket->startClientEncryption();
        return;
    case Step::User:
        if (code == 331)
            return send(Step::Pass, "PASS " + m_password.toUtf8());
        // Logged in without a password, so PASS is skipped.
        if (code == 230)
            return send(Step::Pbsz, "PBSZ 0");
        return fail(QuotedText::prefix(text));
    case Step::Pass:
        // 202 means that the server found PASS superfluous, which also counts as logged in.
        if (code != 230 && code != 202)
            return fail(QuotedText::prefix(text));
        return send(Step::Pbsz, "PBSZ 0");
    case Step::Pbsz:
        if (code != 200)
            return fail(QuotedText::prefix(text));
        return send(Step::Prot, "PROT P");
    case Step::Prot:
        if (code != 200)
            return fail(QStringLiteral("O servidor FTP não aceitou proteger o canal de dados.\n%1").arg(QuotedText::prefix(text)));
        return send(Step::Type, "TYPE I");
    case Step::Type:
        if (code != 200)
            return fail(QuotedText::prefix(text));
        // A running timer would later end the finished session through onTimeout(), as fail() does
        // act in Ready.
        m_timer.stop();
        m_step = Step::Ready;
        Q_EMIT connected();
        return;
    default: // nobody asked: a notice of a logged-in session, kept in the replies only
        return;
    }
}

void FtpClient::onSocketError(QAbstractSocket::SocketError error)
{
    if (m_step == Step::Ready) {
        m_step = Step::Idle;
        return;
    }
    const QString reason = m_socket ? m_socket->errorString() : QString();
    // The collected certificate errors say more than the socket's general message, so they are
    // tried first.
    if (error == QAbstractSocket::SslHandshakeFailedError && !m_sslErrors.isEmpty()) {
        QStringList errors;
        for (const QSslError &e : std::as_const(m_sslErrors))
            errors << e.errorString();
        return fail(QStringLiteral("O certificado do servidor FTP não é válido e a conexão foi recusada: %1").arg(errors.join(QStringLiteral("; "))));
    }
    if (error == QAbstractSocket::SslHandshakeFailedError)
        return fail(QStringLiteral("Não foi possível estabelecer a conexão segura (TLS) com o servidor FTP: %1").arg(reason));
    if (error == QAbstractSocket::RemoteHostClosedError)
        return fail(QStringLiteral("O servidor FTP encerrou a conexão (%1).").arg(stepDescription()));
    const QString where = m_step == Step::Connecting ? QStringLiteral("Não foi possível conectar ao servidor FTP %1, porta %2: %3")
                                                     : QStringLiteral("Falha na comunicação com o servidor FTP %1, porta %2: %3");
    fail(where.arg(QuotedText::prefix(m_host), QString::number(m_port), reason));
}

void FtpClient::onTimeout()
{
    // Three significant digits with a decimal comma: 15000 gives "15", 2500 gives "2,5".
    const QString seconds = QString::number(m_stepTimeout / 1000.0, 'g', 3).replace(QLatin1Char('.'), QLatin1Char(','));
    fail(QStringLiteral("O servidor FTP %1, porta %2, não respondeu em %3 segundos (%4).")
             .arg(QuotedText::prefix(m_host), QString::number(m_port), seconds, stepDescription()));
}

// Empty for Idle, Ready and Failed, so callers must build their message before fail() changes the
// step.
QString FtpClient::stepDescription() const
{
    switch (m_step) {
    case Step::Connecting: return QStringLiteral("conexão");
    case Step::Handshake:
    case Step::AuthHandshake: return QStringLiteral("negociação TLS");
    case Step::Greeting: return QStringLiteral("saudação do servidor");
    case Step::Host: return QStringLiteral("resposta ao comando HOST");
    case Step::Auth: return QStringLiteral("resposta ao comando AUTH TLS");
    case Step::User: return QStringLiteral("resposta ao usuário");
    case Step::Pass: return QStringLiteral("resposta à senha");
    case Step::Pbsz: return QStringLiteral("resposta ao comando PBSZ");
    case Step::Prot: return QStringLiteral("resposta ao comando PROT");
    case Step::Type: return QStringLiteral("resposta ao comando TYPE");
    default: return QString();
    }
}
