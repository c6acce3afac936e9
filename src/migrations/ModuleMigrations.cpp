// SPDX-License-Identifier: MIT
#include "ModuleMigrations.h"
#include "OracleUpdate.h"
#include "SecretColumns.h"
#include "core/KorvaException.h"
#include "db/Connection.h"
#include "db/RowStore.h"
#include "sql/OracleDdl.h"
#include "sql/PostgreSqlScript.h"
#include "sql/SqlTranslator.h"
#include "sql/TranslatedStatement.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <variant>

namespace {

const QString versionTable = QStringLiteral("KORVA_VEN.VERSAO_MODULO_TRANSPORTES");

// An object a step adds, or rows it changes.
using StepStatement = std::variant<OracleDdl, OracleUpdate>;

struct Step
{
    int version = 0;
    QString description;
    QList<StepStatement> statements;
};

// Values a step's script takes from the code that keeps them, written as substitution variables
// as an Oracle script would: the secret columns are listed in one place only.
QString substituted(QString script)
{
    return script.replace(QStringLiteral("&SEGREDOS_NO_HISTORICO"), SecretColumns::historyEntriesHoldingSecrets())
        .replace(QStringLiteral("&MASCARA"), u'\'' + SecretColumns::mask() + u'\'');
}

// A step's script: an SPDX line, a comment line that says what it adds, then its statements.
Step readStep(const QString &resource, int version)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        throw KorvaException(QStringLiteral("Passo %1 não encontrado").arg(resource));
    const QString script = QString::fromUtf8(file.readAll());
    Step step;
    step.version = version;
    step.description = script.section(u'\n', 1, 1).mid(2).trimmed();
    for (const QString &statement : PostgreSqlScript::statements(substituted(script))) {
        if (OracleUpdate::isUpdate(statement))
            step.statements.append(OracleUpdate(statement));
        else
            step.statements.append(OracleDdl(statement));
    }
    return step;
}

// The version table first (version 0), then the steps in their order.
const QList<Step> &steps()
{
    static const QList<Step> all = [] {
        QList<Step> out{readStep(QStringLiteral(":/migrations/versions.sql"), 0)};
        const QDir dir(QStringLiteral(":/migrations/steps"));
        for (const QString &name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
            bool ok = false;
            const int version = name.section(u'_', 0, 0).toInt(&ok);
            if (!ok || version != out.size())
                throw KorvaException(QStringLiteral("Passo fora de ordem: %1").arg(name));
            out.append(readStep(dir.filePath(name), version));
        }
        return out;
    }();
    return all;
}

// The objects the steps create as sequences: a grant on one is a grant on a sequence.
const QSet<QString> &sequences()
{
    static const QSet<QString> names = [] {
        QSet<QString> out;
        for (const Step &step : steps()) {
            for (const StepStatement &s : step.statements) {
                const auto *d = std::get_if<OracleDdl>(&s);
                if (d && d->kind() == OracleDdl::Kind::Sequence)
                    out.insert(d->object());
            }
        }
        return out;
    }();
    return names;
}

bool isSqlite(Connection &c) { return c.engine() == Connection::Engine::Sqlite; }

// Engine text with positional values; true when it returns a row.
bool anyRow(Connection &c, const QString &sql, const QVector<QVariant> &values)
{
    TranslatedPart part{sql, {}};
    for (qsizetype i = 0; i < values.size(); ++i)
        part.params << QString::number(i + 1);
    const auto cursor = c.execute(part, values);
    QVector<FieldType> types;
    for (int i = 0; i < cursor->columnCount(); ++i)
        types << cursor->columnType(i);
    RowStore rows;
    rows.reset(types);
    return cursor->fetch(rows);
}

// A relation (table or index) of the engine, named as the ERP names it.
bool relationExists(Connection &c, const QString &name, const char *sqliteType)
{
    if (isSqlite(c))
        return anyRow(c, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = '%1' AND name = ?1").arg(QLatin1String(sqliteType)),
                      {name});
    return anyRow(c, QStringLiteral("SELECT 1 WHERE to_regclass($1::text) IS NOT NULL"), {name.toLower()});
}

// Rows of an update are there once its table is and no row is left to change.
bool present(Connection &c, const OracleUpdate &u)
{
    if (!relationExists(c, u.table(), "table"))
        return false;
    const auto translated = c.translator().translate(u.pendingQuery());
    return !anyRow(c, translated->parts.front().sql, {});
}

bool present(Connection &c, const OracleDdl &d)
{
    switch (d.kind()) {
    case OracleDdl::Kind::Table: return relationExists(c, d.object(), "table");
    case OracleDdl::Kind::Index: return relationExists(c, d.object(), "index");
    case OracleDdl::Kind::Sequence:
        // On a server the sequence is a relation of its own, which any login may look for (the
        // table that names the sequences is the administrator's).
        return isSqlite(c) ? anyRow(c, QStringLiteral("SELECT 1 FROM ORA_SEQUENCE WHERE NAME = ?1"), {d.object()})
                           : relationExists(c, d.object(), "sequence");
    case OracleDdl::Kind::Grant: break;
    }
    // SQLite has no privileges: a file's permissions are its boundary.
    if (isSqlite(c))
        return true;
    const QString object = d.object().toLower();
    if (!relationExists(c, object, "table"))
        return false;
    if (sequences().contains(d.object()))
        return anyRow(c, QStringLiteral("SELECT 1 WHERE has_sequence_privilege($1::name, $2::text, 'USAGE')"), {d.grantee().toLower(), object});
    for (const QString &privilege : d.privileges()) {
        if (!anyRow(c, QStringLiteral("SELECT 1 WHERE has_table_privilege($1::name, $2::text, $3::text)"), {d.grantee().toLower(), object, privilege}))
            return false;
    }
    return true;
}

bool present(Connection &c, const StepStatement &s)
{
    return std::visit([&c](const auto &statement) { return present(c, statement); }, s);
}

QString description(const StepStatement &s)
{
    return std::visit([](const auto &statement) { return statement.description(); }, s);
}

QStringList missingOf(Connection &c, const Step &step)
{
    QStringList out;
    for (const StepStatement &s : step.statements) {
        if (!present(c, s))
            out << description(s);
    }
    return out;
}

QSet<int> recordedVersions(Connection &c)
{
    QSet<int> out;
    const auto translated = c.translator().translate(QStringLiteral("SELECT VERSAO FROM ") + versionTable);
    const auto cursor = c.execute(translated->parts.front(), {});
    RowStore rows;
    rows.reset({cursor->columnType(0)});
    while (cursor->fetch(rows)) {}
    for (int r = 0; r < rows.rowCount(); ++r)
        out.insert(rows.value(r, 0).toInt());
    return out;
}

// The rows the statement changed.
qint64 runOracle(Connection &c, const QString &sql, const QVector<QVariant> &values)
{
    qint64 changed = 0;
    for (const TranslatedPart &part : c.translator().translate(sql)->parts)
        changed += c.execute(part, values.mid(0, part.params.size()))->rowsAffected();
    return changed;
}

// Runs a statement of a step; what it did, as a person reads it.
QString run(Connection &c, const OracleDdl &d)
{
    const QStringList engine = isSqlite(c) ? d.sqlite() : d.postgreSql(sequences().contains(d.object()));
    for (const QString &sql : engine)
        c.execute({sql, {}}, {});
    return QStringLiteral("criado(a) ") + d.description();
}

QString run(Connection &c, const OracleUpdate &u)
{
    return QStringLiteral("atualizado(s) %1 registro(s) de %2").arg(runOracle(c, u.statement(), {})).arg(u.table());
}

// Runs what a step lacks and records it; what it did, one phrase per statement.
QStringList apply(Connection &c, const Step &step)
{
    QStringList added;
    bool created = false;
    c.startTransaction();
    try {
        for (const StepStatement &s : step.statements) {
            if (present(c, s))
                continue;
            added << std::visit([&c](const auto &statement) { return run(c, statement); }, s);
            created = created || std::holds_alternative<OracleDdl>(s);
        }
        // The server's access rules (row rules, the history's stamp) also cover what a step adds,
        // where the database keeps them as a routine.
        if (!isSqlite(c) && created
            && anyRow(c, QStringLiteral("SELECT 1 WHERE to_regprocedure('korva.aplica_regras()') IS NOT NULL"), {}))
            c.execute({QStringLiteral("SELECT korva.aplica_regras()"), {}}, {});
        if (step.version > 0) {
            runOracle(c, QStringLiteral("DELETE FROM %1 WHERE VERSAO = :1").arg(versionTable), {step.version});
            runOracle(c, QStringLiteral("INSERT INTO %1 (VERSAO, DESCRICAO, DATA_HORA) VALUES (:1, :2, SYSDATE)").arg(versionTable),
                      {step.version, step.description});
        }
        c.commit();
    } catch (...) {
        c.rollback();
        throw;
    }
    // A statement of the module translated before the step ran may describe the schema as it was.
    c.translator().clearCache();
    return added;
}

} // namespace

QString ModuleMigrations::command(const QString &database)
{
    return QStringLiteral("korva-db migrate ") + database;
}

bool ModuleMigrations::isErpDatabase(Connection &c)
{
    if (isSqlite(c)) {
        return relationExists(c, QStringLiteral("KORVA_FIS.EMPRESA"), "table")
            && relationExists(c, QStringLiteral("ORA_SEQUENCE"), "table");
    }
    return relationExists(c, QStringLiteral("korva_fis.empresa"), "table")
        && relationExists(c, QStringLiteral("ora.ora_sequence"), "table");
}

void ModuleMigrations::requireErpDatabase(Connection &connection)
{
    if (!isErpDatabase(connection))
        throw KorvaException(QStringLiteral("não é um banco de dados do ERP (não tem a tabela KORVA_FIS.EMPRESA e os "
                                            "objetos de apoio ao dialeto Oracle): nada foi alterado"));
}

QList<ModuleMigrations::Pending> ModuleMigrations::check(Connection &connection)
{
    QList<Pending> out;
    const QList<Step> &all = steps();
    const QStringList tableMissing = missingOf(connection, all.front());
    if (!tableMissing.isEmpty())
        out.append({0, all.front().description, tableMissing});
    const QSet<int> recorded = relationExists(connection, versionTable, "table") ? recordedVersions(connection) : QSet<int>();
    for (qsizetype i = 1; i < all.size(); ++i) {
        const QStringList missing = missingOf(connection, all[i]);
        if (!missing.isEmpty() || !recorded.contains(all[i].version))
            out.append({all[i].version, all[i].description, missing});
    }
    return out;
}

QStringList ModuleMigrations::migrate(Connection &connection)
{
    QStringList lines;
    const QList<Step> &all = steps();
    for (const Pending &p : check(connection)) {
        const QStringList added = apply(connection, all[p.version]);
        lines << QStringLiteral("versão %1 (%2): %3")
                     .arg(p.version)
                     .arg(all[p.version].description,
                          added.isEmpty() ? QStringLiteral("registrada; os objetos já existiam") : added.join(QStringLiteral(", ")));
    }
    return lines;
}

int ModuleMigrations::latestVersion()
{
    return int(steps().size()) - 1;
}

QString ModuleMigrations::describe(const Pending &pending)
{
    return QStringLiteral("versão %1 (%2): %3")
        .arg(pending.version)
        .arg(pending.description, pending.missing.isEmpty() ? QStringLiteral("não registrada")
                                                            : QStringLiteral("falta ") + pending.missing.join(QStringLiteral(", ")));
}
