// SPDX-License-Identifier: MIT
#include "FtpConnectionTest.h"

#include "core/KorvaException.h"
#include "core/QuotedText.h"
#include "core/RegularFile.h"
#include "db/Query.h"
#include "framework/WaitCursor.h"
#include "session/DeploymentSettings.h"
#include "widgets/MessageService.h"

#include <QEventLoop>
#include <QLineEdit>
#include <QProgressDialog>
#include <QRegularExpression>

namespace {

// Tests the stored FTP settings against the real server. execute() checks the edits, saves, reads
// the settings back, turns them into host and port with target(), sets up the FTP client and lets
// connectAndWait() block in a local event loop until the server answers, fails or the user
// cancels. The one FTP client serves each run, so a run begins by aborting what an earlier one
// left and ends by disconnecting.
const QString failedText = QStringLiteral("Teste de Conexão realizado com erro!.");

// The authorities named by the deployment for a private server, or none: the system's.
QList<QSslCertificate> trustedAuthorities()
{
    const QString file = DeploymentSettings::load().ftpCaFile;
    if (file.isEmpty())
        return {};
    // Checked and read here, within bounds: the TLS library gets the certificates, never the path.
    const std::optional<RegularFile::Contents> pem =
        RegularFile::read(file, 4 * 1024 * 1024, QStringLiteral("O arquivo de autoridades certificadoras"));
    const QList<QSslCertificate> certificates = pem ? QSslCertificate::fromData(pem->bytes, QSsl::Pem) : QList<QSslCertificate>();
    // A file that is named but yields no certificate is an error. Returning the empty list would
    // mean the system's authorities, and the test would then check the server against others than
    // those configured.
    if (certificates.isEmpty())
        throw KorvaException(QStringLiteral("O arquivo de autoridades certificadoras %1, indicado na configuração, não contém "
                                            "nenhum certificado legível.")
                                 .arg(file));
    return certificates;
}

} // namespace

// The port stays text because target() treats an empty one and a 0 differently. The check box
// state comes from the caller, not from the dataset.
FtpIntegrationSettings FtpIntegrationSettings::read(const Query &mainTable2, bool defaultPort)
{
    FtpIntegrationSettings settings;
    settings.address = mainTable2.fieldByName(QStringLiteral("ENDERECO_FTP_INTEGRACAO")).asString();
    settings.userName = mainTable2.fieldByName(QStringLiteral("USUARIO_FTP_INTEGRACAO")).asString();
    settings.password = mainTable2.fieldByName(QStringLiteral("SENHA_FTP_INTEGRACAO")).asString();
    settings.port = mainTable2.fieldByName(QStringLiteral("PORTA_PADRAO_FTP_INTEGRACAO")).asString();
    settings.encryption = mainTable2.fieldByName(QStringLiteral("ENCRIPTACAO_FTP_INTEGRACAO")).asString();
    settings.defaultPort = defaultPort;
    return settings;
}

std::optional<FtpTarget> FtpConnectionTest::target(const FtpIntegrationSettings &settings)
{
    static const QRegularExpression scheme(QStringLiteral("ftp://"), QRegularExpression::CaseInsensitiveOption);
    QString address = settings.address;
    address.remove(scheme);

    FtpTarget target;
    QString port = QStringLiteral("0");
    const qsizetype colon = address.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        target.host = address.left(colon).trimmed();
        port = address.mid(colon + 1);
    } else {
        target.host = address.trimmed();
    }
    if (!settings.defaultPort) {
        // A port within the address does not make up for a missing stored one.
        if (settings.port.trimmed().isEmpty())
            return std::nullopt;
        port = settings.port;
    }
    port = port.trimmed();
    // Reached by an address without a port, by one ending in a colon, or by a stored "0". Only the
    // exact text "0" counts: "00" is refused below as out of range.
    if (port.isEmpty() || port == QLatin1String("0"))
        port = QStringLiteral("21");
    bool isNumber = false;
    const int number = port.toInt(&isNumber);
    // A port beyond 65535 would wrap around to another port.
    if (!isNumber || number < 1 || number > 65535)
        throw KorvaException(QStringLiteral("A porta FTP \"%1\" não é um número de 1 a 65535.").arg(QuotedText::prefix(port)));
    // The range check makes this cast exact; without it 65557 would become 21.
    target.port = quint16(number);
    return target;
}

// The order matters: nothing is saved until the three edits are filled, and the settings are read
// only after the save, so the test uses what was stored. A later stop, such as a missing port,
// leaves the save in place.
void FtpConnectionTest::execute(const Edits &edits, const Save &save, const Read &read)
{
    const struct
    {
        QLineEdit *edit;
        QString message;
    } required[] = {
        {edits.address, QStringLiteral("Favor informar o Endereço FTP para realizar o teste de conexão.")},
        {edits.user, QStringLiteral("Favor informar o Usuário FTP para realizar o teste de conexão.")},
        {edits.password, QStringLiteral("Favor informar a Senha FTP para realizar o teste de conexão.")},
    };
    // Stops at the first empty edit and puts the focus there, so the user sees one message at a
    // time. Blanks alone count as empty, in the password too.
    for (const auto &field : required) {
        if (field.edit->text().trimmed().isEmpty()) {
            MessageService::information(field.message);
            field.edit->setFocus();
            return;
        }
    }

    save();
    FTP.abort();

    const FtpIntegrationSettings settings = read();
    const std::optional<FtpTarget> to = target(settings);
    if (!to) {
        MessageService::information(QStringLiteral("Favor informar a Porta Padrão"));
        return;
    }
    FTP.setHost(to->host);
    FTP.setPort(to->port);
    FTP.setUserName(settings.userName);
    FTP.setPassword(settings.password);
    FTP.setEncryption(settings.encryption == QLatin1String("TI") ? FtpClient::Encryption::Implicit
                                                                  : FtpClient::Encryption::Explicit);
    // May throw because of the authorities file; this comes before connecting, so no connection is
    // left open.
    FTP.setCaCertificates(trustedAuthorities());

    QString failure;
    const bool connected = connectAndWait(failure);
    // Runs after success and failure alike; the outcome was taken before it, since disconnecting
    // changes what isConnected() tells.
    FTP.disconnectFromServer();

    if (connected)
        MessageService::information(QStringLiteral("Teste de Conexão realizado com sucesso!."));
    else if (failure.isEmpty())
        MessageService::error(failedText);
    else
        MessageService::show(MessageService::Kind::Error, failedText + QLatin1Char('\n') + failure, MessageService::NoOnly);
}

bool FtpConnectionTest::connectAndWait(QString &failure)
{
    // Minimum and maximum of 0 give a bar without a percentage, as the length of a login is
    // unknown.
    QProgressDialog progress(QStringLiteral("Testando a conexão com o servidor FTP %1, porta %2...")
                                 .arg(QuotedText::prefix(FTP.host()), QString::number(FTP.port())),
                             QStringLiteral("Cancelar"), 0, 0, m_screen);
    progress.setWindowTitle(QStringLiteral("Testar Conexão"));
    // The local event loop keeps delivering input; blocking the other windows stops the user from
    // starting a second test or editing the settings meanwhile.
    progress.setWindowModality(Qt::ApplicationModal);
    // Qt would otherwise hold the box back for its default delay.
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    progress.setAutoReset(false);

    // The loop is also the context of the connections below, so they end with it and the lambdas
    // never use `failure` after this method returns.
    QEventLoop loop;
    QObject::connect(&FTP, &FtpClient::connected, &loop, &QEventLoop::quit);
    QObject::connect(&FTP, &FtpClient::failed, &loop, [&](const QString &message) {
        failure = message;
        loop.quit();
    });
    // Quits the loop itself, so the wait ends whether or not abort() raises a signal.
    QObject::connect(&progress, &QProgressDialog::canceled, &loop, [&] {
        FTP.abort();
        loop.quit();
    });

    const WaitCursor busy(Qt::BusyCursor);
    progress.show();
    FTP.connectToServer();
    loop.exec();
    // The client's state decides, not the signal that ended the loop.
    return FTP.isConnected();
}
