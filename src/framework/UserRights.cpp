// SPDX-License-Identifier: MIT
#include "UserRights.h"
#include "db/Query.h"

UserRights UserRights::read()
{
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("SELECT NVL(korva.pkg_korva.get_NO_INSERT,0) NO_INSERT, NVL(korva.pkg_korva.get_NO_UPDATE,0) "
                            "NO_UPDATE, NVL(korva.pkg_korva.get_NO_DELETE,0) NO_DELETE from DUAL"));
    q.open();
    auto barred = [&](const char *name) { return q.fieldByName(QString::fromLatin1(name)).asFloat() == 1; };
    return {barred("NO_INSERT"), barred("NO_UPDATE"), barred("NO_DELETE")};
}
