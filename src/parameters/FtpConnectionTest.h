// SPDX-License-Identifier: MIT
#pragma once

#include "ftp/FtpClient.h"

#include <QString>
#include <functional>
#include <optional>

class QLineEdit;
class QWidget;
class Query;

// The FTP integration settings of a company as the parameters row holds them.
struct FtpIntegrationSettings
{
    QString address;         // ENDERECO_FTP_INTEGRACAO
    QString userName;        // USUARIO_FTP_INTEGRACAO
    QString password;        // SENHA_FTP_INTEGRACAO
    QString port;            // PORTA_PADRAO_FTP_INTEGRACAO, as text
    QString encryption;      // ENCRIPTACAO_FTP_INTEGRACAO: "TI" implicit TLS, anything else explicit
    bool defaultPort = true; // "Porta Padrão" checked (UTILIZA_PORTA_PADRAO_FTP = 0)

    // From the integration dataset (MainTable2) and the state of the "Porta Padrão" check box.
    static FtpIntegrationSettings read(const Query &mainTable2, bool defaultPort);
};

struct FtpTarget
{
    QString host;
    quint16 port = 21;
};

// "Testar Conexão" of the integration page: checks the three fields, has the screen store the
// settings, works out host and port, then logs in to the server over TLS while a cancellable
// progress box and the busy cursor keep the screen alive, and tells the user how it went.
class FtpConnectionTest
{
public:
    struct Edits
    {
        QLineEdit *address; // DBE_Endereco
        QLineEdit *user;    // DBE_Usuario
        QLineEdit *password;// DBE_Senha
    };
    // The screen's saving before the test: GravaIntegracao, then save and keep editing.
    using Save = std::function<void()>;
    // The settings as stored by Save.
    using Read = std::function<FtpIntegrationSettings()>;

    explicit FtpConnectionTest(QWidget *screen) : m_screen(screen) {}

    // Errors of the save and a port that is not a port reach the caller; errors of the
    // connection and the login are shown here.
    void execute(const Edits &edits, const Save &save, const Read &read);

    // Host and port: every "ftp://" removed, ":port" in the address, the stored port when
    // "Porta Padrão" is not checked, 21 for an empty port or 0. Empty when the stored port
    // is needed and missing; throws when the port is not a number from 1 to 65535.
    static std::optional<FtpTarget> target(const FtpIntegrationSettings &settings);

    FtpClient FTP;

private:
    // False: cancelled or failed (failure then holds the reason).
    bool connectAndWait(QString &failure);

    QWidget *m_screen;
};
