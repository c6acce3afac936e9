// SPDX-License-Identifier: MIT
#include "ConnectionSettings.h"
#include "core/KorvaException.h"

#include <QUrl>
#include <QUrlQuery>

bool ConnectionSettings::isPostgreSqlUrl(const QString &target)
{
    return target.startsWith(QLatin1String("postgresql://")) || target.startsWith(QLatin1String("postgres://"));
}

ConnectionSettings ConnectionSettings::postgreSqlUrl(const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || !isPostgreSqlUrl(url))
        throw KorvaException(QStringLiteral("Endereço PostgreSQL inválido: %1").arg(parsed.toDisplayString(QUrl::RemovePassword)));
    if (!parsed.password().isEmpty())
        throw KorvaException(QStringLiteral("A senha não vai no endereço do banco: use as configurações da implantação "
                                            "ou o arquivo de senhas do PostgreSQL (~/.pgpass)"));
    ConnectionSettings s;
    s.driver = QStringLiteral("QPSQL");
    s.host = parsed.host();
    const QString socketFolder = QUrlQuery(parsed).queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded);
    if (!socketFolder.isEmpty())
        s.host = socketFolder;
    s.port = parsed.port(0);
    s.userName = parsed.userName(QUrl::FullyDecoded);
    s.databaseName = parsed.path(QUrl::FullyDecoded).mid(1);
    return s;
}
