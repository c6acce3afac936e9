// SPDX-License-Identifier: MIT
#pragma once

#include "DemoDatabase.h"
#include "db/ConnectionSettings.h"

class PostgreSqlConnection;

// Builds the ERP database stand-in as a PostgreSQL database from the same schema and demo
// scripts as the SQLite file (PostgreSqlScript), with the Oracle support schema, the server
// routines in PL/pgSQL, real sequences and the role KORVA_USER.
class PostgreSqlDemoDatabase
{
public:
    // Replaces the database named by the settings (the login needs CREATEDB); throws naming the
    // script that failed.
    static void create(const ConnectionSettings &settings, const DemoOptions &options = {});

    // Creates the schemas, tables, routines and data on an empty database.
    static void build(PostgreSqlConnection &connection, const DemoOptions &options = {});

    // Stores the bcrypt hash of a role's password in KORVA.PAPEL, replacing an earlier one.
    static void storeRolePassword(PostgreSqlConnection &connection, const QString &role, const QString &password);
};
