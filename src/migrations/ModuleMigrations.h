// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Connection;

// What the module adds to an ERP database beyond the ERP's own objects (today its change
// history) and the rows it brings up to date (passwords cleared from old history entries), as
// numbered steps written once in Oracle's dialect (steps/NNN_*.sql, run through the translator on
// each engine) and recorded in the table KORVA_VEN.VERSAO_MODULO_TRANSPORTES. Each statement of
// a step runs only when what it adds is not there yet (an update, while a row it changes is left),
// so a step may run again on a database that already has some or all of it; each step runs in a
// transaction of its own.
// Steps are never edited once released: a change is a new step.
class ModuleMigrations
{
public:
    ModuleMigrations() = delete;

    // A step, or the version table (version 0), that a database lacks in whole or in part.
    struct Pending
    {
        int version = 0;
        QString description;
        QStringList missing; // what is not there; empty: there, but the step is not recorded
    };

    // The command an administrator runs to add what is missing.
    static QString command(const QString &database);

    // The database carries the ERP's objects that the steps build on (its companies, the Oracle
    // support objects of the engine). Only then may the steps run.
    static bool isErpDatabase(Connection &connection);
    // Refuses, saying so, a database that is not an ERP database.
    static void requireErpDatabase(Connection &connection);

    // What the database lacks; empty when it has every step. Reads only.
    static QList<Pending> check(Connection &connection);
    // Adds what check() finds missing, a transaction per step; one line per step it ran.
    static QStringList migrate(Connection &connection);

    // The highest step.
    static int latestVersion();
    // One line for a person: "versão 1 (Histórico ...): falta tabela KORVA_VEN.HISTORICO_PARAMETROS, ...".
    static QString describe(const Pending &pending);
};
