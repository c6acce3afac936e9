// SPDX-License-Identifier: MIT
#include "DeploymentSettings.h"
#include "core/KorvaException.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

QString DeploymentSettings::path()
{
    const QString named = qEnvironmentVariable("KORVA_SETTINGS");
    if (!named.isEmpty())
        return named;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).filePath(QStringLiteral("korva/korva.ini"));
}

DeploymentSettings DeploymentSettings::load()
{
    DeploymentSettings settings;
    const QString file = path();
    const QFileInfo info(file);
    if (!info.exists())
        return settings;
    const auto open = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    if (info.permissions() & open)
        throw KorvaException(QStringLiteral("O arquivo de configuração %1 pode ser lido ou alterado por outros usuários. "
                                            "Restrinja o acesso ao dono do arquivo (chmod 600) e tente novamente.")
                                 .arg(file));
    QSettings ini(file, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        throw KorvaException(QStringLiteral("Não foi possível ler o arquivo de configuração %1.").arg(file));
    ini.beginGroup(QStringLiteral("database"));
    settings.connection.driver = ini.value(QStringLiteral("driver"), QStringLiteral("QSQLITE")).toString();
    settings.connection.databaseName = ini.value(QStringLiteral("name")).toString();
    settings.connection.host = ini.value(QStringLiteral("host")).toString();
    settings.connection.port = ini.value(QStringLiteral("port"), 0).toInt();
    settings.connection.userName = ini.value(QStringLiteral("user")).toString();
    settings.connection.password = ini.value(QStringLiteral("password")).toString();
    ini.endGroup();
    settings.rolePassword = ini.value(QStringLiteral("role/password")).toString();
    const QString caFile = ini.value(QStringLiteral("ftp/ca_file")).toString();
    if (!caFile.isEmpty())
        settings.ftpCaFile = info.dir().absoluteFilePath(caFile);
    ini.beginGroup(QStringLiteral("services"));
    for (const QString &key : ini.childKeys())
        settings.serviceNamespaces.insert(key, ini.value(key).toString());
    ini.endGroup();
    return settings;
}
