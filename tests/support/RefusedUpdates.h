// SPDX-License-Identifier: MIT
#pragma once

#include "db/Database.h"
#include "db/PostgreSqlConnection.h"
#include "db/SqliteConnection.h"

// Makes every UPDATE of one table ("SCHEMA.TABLE") fail with an error of the engine's, as a
// failing statement in the middle of a save: a temporary trigger on SQLite, a trigger of the
// test's own database on PostgreSQL (the database goes with the test).
inline void refuseUpdates(Database &database, const QString &table, const QString &message)
{
    QString text = message;
    text.replace(u'\'', QStringLiteral("''"));
    Connection &connection = database.connection();
    if (auto *pg = dynamic_cast<PostgreSqlConnection *>(&connection)) {
        pg->executeScript(QStringLiteral("CREATE FUNCTION public.korva_recusa_alteracao() RETURNS trigger LANGUAGE plpgsql "
                                         "AS $$BEGIN RAISE EXCEPTION '%1'; END$$; "
                                         "CREATE TRIGGER korva_recusa_alteracao BEFORE UPDATE ON %2 FOR EACH ROW "
                                         "EXECUTE FUNCTION public.korva_recusa_alteracao()")
                              .arg(text, table.toLower()));
        return;
    }
    static_cast<SqliteConnection &>(connection)
        .executeScript(QStringLiteral("CREATE TEMP TRIGGER korva_recusa_alteracao BEFORE UPDATE ON \"%1\" "
                                      "BEGIN SELECT RAISE(ABORT, '%2'); END")
                           .arg(table.toUpper(), text));
}
