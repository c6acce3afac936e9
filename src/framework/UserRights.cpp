// SPDX-License-Identifier: MIT
#include "UserRights.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "sql/SqlTranslator.h"

namespace {

// NVL turns a right the server leaves null into 0, which is not barred. The order of the columns
// matters: the read on a connection takes them by position, the other by name.
const QString rightsSql = QStringLiteral(
    "SELECT NVL(korva.pkg_korva.get_NO_INSERT,0) NO_INSERT, NVL(korva.pkg_korva.get_NO_UPDATE,0) "
    "NO_UPDATE, NVL(korva.pkg_korva.get_NO_DELETE,0) NO_DELETE from DUAL");

// Exactly 1 bars; 0, null or any other number does not.
bool barred(const QVariant &value) { return value.toDouble() == 1; }

} // namespace

UserRights UserRights::read()
{
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(rightsSql);
    q.open();
    auto flag = [&](const char *name) { return barred(q.fieldByName(QString::fromLatin1(name)).value()); };
    return {flag("NO_INSERT"), flag("NO_UPDATE"), flag("NO_DELETE")};
}

UserRights UserRights::read(Connection &connection)
{
    // Run on the connection itself rather than through a Query, so it takes part in whatever is
    // under way there.
    const auto cursor = connection.execute(connection.translator().translate(rightsSql)->parts.front(), {});
    RowStore row;
    row.reset({cursor->columnType(0), cursor->columnType(1), cursor->columnType(2)});
    // No row would be no answer: everything stays barred.
    if (!cursor->fetch(row))
        return {true, true, true};
    return {barred(row.value(0, 0)), barred(row.value(0, 1)), barred(row.value(0, 2))};
}
