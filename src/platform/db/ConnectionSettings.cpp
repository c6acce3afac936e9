// SPDX-License-Identifier: MIT
#include "ConnectionSettings.h"
#include "core/KorvaException.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

bool ConnectionSettings::isPostgreSqlUrl(const QString &target)
{
    return target.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
        || target.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

QString ConnectionSettings::shown(const QString &target)
{
    // Read as text, not as a URL: a message may hold an address anywhere, malformed, in any
    // case, or as libpq's key=value form, and none of them may show a password. A password may
    // hold '@', '/' or ':', so everything from the user's ':' to the line's last '@' goes.
    static const QRegularExpression userInfo(QStringLiteral(R"(([a-z][a-z0-9+.-]*://)[^\s:/@]*:.*@)"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression keyValue(
        QStringLiteral(R"((\b\w*(?:password|passwd|pwd)\s*=\s*)('(?:[^'\\]|\\.)*'?|[^\s&;]*))"),
        QRegularExpression::CaseInsensitiveOption);
    QString out = target;
    out.replace(userInfo, QStringLiteral("\\1…@"));
    out.replace(keyValue, QStringLiteral("\\1…"));
    return out;
}

ConnectionSettings ConnectionSettings::postgreSqlUrl(const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || !isPostgreSqlUrl(url))
        throw KorvaException(QStringLiteral("Endereço PostgreSQL inválido: %1").arg(shown(url)));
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

void ConnectionSettings::takePasswordFrom(const ConnectionSettings &deployment)
{
    // libpq's defaults, so that "localhost" and "localhost:5432" name one server.
    const auto port = [](const ConnectionSettings &s) { return s.port > 0 ? s.port : 5432; };
    const auto host = [](const ConnectionSettings &s) { return s.host.isEmpty() ? QStringLiteral("localhost") : s.host; };
    if (driver == u"QPSQL" && deployment.driver == u"QPSQL" && password.isEmpty() && !deployment.password.isEmpty()
        && host(*this) == host(deployment) && port(*this) == port(deployment) && userName == deployment.userName)
        password = deployment.password;
}
