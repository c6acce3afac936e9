// SPDX-License-Identifier: MIT
#include "PostgreSqlConnection.h"
#include "DatabaseError.h"
#include "PostgreSqlCursor.h"
#include "sql/PostgreSqlCatalog.h"
#include "sql/PostgreSqlTranslator.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDriver>
#include <libpq-fe.h>

namespace {

// A value in libpq's text form; null for NULL and for an empty text (Oracle has no empty text).
QByteArray textOf(const QVariant &value, bool &isNull)
{
    isNull = value.isNull();
    if (isNull)
        return {};
    QByteArray text;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        text = QByteArray::number(value.toDouble(), 'g', 17);
        break;
    case QMetaType::Bool:
        text = value.toBool() ? "1" : "0";
        break;
    case QMetaType::QDateTime:
        text = value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        break;
    case QMetaType::QDate:
        text = value.toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8();
        break;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        text = bytes.isEmpty() ? QByteArray() : "\\x" + bytes.toHex();
        break;
    }
    default:
        text = value.toString().toUtf8();
    }
    isNull = text.isEmpty();
    return text;
}

QString quotedName(const QString &name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

QString PostgreSqlConnection::createDatabaseSql(const QString &name, const QString &templateName)
{
    return QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 ENCODING 'UTF8' LOCALE_PROVIDER icu ICU_LOCALE 'pt-BR' "
                          "LOCALE 'C.UTF-8'")
        .arg(quotedName(name), quotedName(templateName));
}

QString PostgreSqlConnection::dropDatabaseSql(const QString &name)
{
    return QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(quotedName(name));
}

PostgreSqlConnection::PostgreSqlConnection(QSqlDatabase database) : Connection(std::move(database))
{
    const QVariant h = qtDatabase().driver()->handle();
    m_handle = h.isValid() ? *static_cast<PGconn *const *>(h.data()) : nullptr;
    if (!m_handle)
        throw DatabaseError(QStringLiteral("Conexão PostgreSQL sem handle do driver"));
    executeScript(sessionSetup());
    m_catalog = std::make_unique<PostgreSqlCatalog>(m_handle);
    m_translator = std::make_unique<PostgreSqlTranslator>(m_catalog.get());
}

PostgreSqlConnection::~PostgreSqlConnection() = default;

QString PostgreSqlConnection::sessionSetup()
{
    return QStringLiteral("SET search_path = ora, pg_catalog, public; SET DateStyle = ISO, DMY; "
                          "SET extra_float_digits = 3; SET client_encoding = UTF8; "
                          "SET standard_conforming_strings = on; SET bytea_output = hex; SET client_min_messages = warning");
}

void PostgreSqlConnection::installOracleSupport()
{
    QFile script(QStringLiteral(":/sql/PostgreSqlFunctions.sql"));
    if (!script.open(QIODevice::ReadOnly))
        throw DatabaseError(QStringLiteral("Rotinas de apoio do PostgreSQL não encontradas"));
    executeScript(QString::fromUtf8(script.readAll()));
}

const SqlTranslator &PostgreSqlConnection::translator() const
{
    return *m_translator;
}

void PostgreSqlConnection::fail(PGresult *result, const QString &sql) const
{
    // Errors of the engine's own operators that Oracle reports under a number of its own.
    static const QHash<QByteArray, QString> oracleErrors = {
        {"22012", QStringLiteral("ORA-01476: o divisor é igual a zero")}};
    const QByteArray state = result ? QByteArray(PQresultErrorField(result, PG_DIAG_SQLSTATE)) : QByteArray();
    QString message = oracleErrors.value(state);
    if (message.isEmpty() && result)
        message = QString::fromUtf8(PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY));
    if (message.isEmpty())
        message = QString::fromUtf8(PQerrorMessage(m_handle)).trimmed();
    const char *detail = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_DETAIL) : nullptr;
    if (detail && *detail)
        message += u'\n' + QString::fromUtf8(detail);
    PQclear(result);
    throw DatabaseError(message, sql);
}

std::unique_ptr<Cursor> PostgreSqlConnection::execute(const TranslatedPart &part, const QVector<QVariant> &values)
{
    std::vector<QByteArray> texts(size_t(values.size()));
    std::vector<const char *> params(size_t(values.size()));
    for (qsizetype i = 0; i < values.size(); ++i) {
        bool isNull = false;
        texts[size_t(i)] = textOf(values.at(i), isNull);
        params[size_t(i)] = isNull ? nullptr : texts[size_t(i)].constData();
    }
    // Inside a transaction a failed statement would end the whole transaction; Oracle undoes the
    // statement alone.
    const bool guarded = inTransaction();
    if (guarded)
        savepoint();
    PGresult *result = PQexecParams(m_handle, part.sql.toUtf8().constData(), int(values.size()), nullptr,
                                    params.data(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        if (guarded)
            rollbackToSavepoint();
        fail(result, part.sql);
    }
    if (guarded)
        releaseSavepoint();
    schemaMayChange(part.sql);
    return std::make_unique<PostgreSqlCursor>(result, part.sql);
}

void PostgreSqlConnection::executeScript(const QString &sql)
{
    PGresult *result = PQexec(m_handle, sql.toUtf8().constData());
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK && status != PGRES_EMPTY_QUERY)
        fail(result, sql);
    PQclear(result);
    schemaMayChange(sql);
}

void PostgreSqlConnection::schemaMayChange(const QString &sql)
{
    static const QRegularExpression definition(QStringLiteral("\\b(CREATE|ALTER|DROP)\\s"),
                                               QRegularExpression::CaseInsensitiveOption);
    if (!m_catalog || !definition.match(sql).hasMatch())
        return;
    m_catalog->forget();
    m_translator->clearCache();
}

void PostgreSqlConnection::setSessionUser(const QString &user)
{
    execute({QStringLiteral("SELECT ora_set_session('korva.usuario', $1)"), {}}, {user});
}

bool PostgreSqlConnection::inTransaction() const
{
    return PQtransactionStatus(m_handle) != PQTRANS_IDLE;
}

void PostgreSqlConnection::startTransaction()
{
    executeScript(QStringLiteral("BEGIN"));
}

void PostgreSqlConnection::commit()
{
    executeScript(QStringLiteral("COMMIT"));
}

void PostgreSqlConnection::rollback()
{
    undoKeepingSession(QStringLiteral("ROLLBACK"));
}

void PostgreSqlConnection::undoKeepingSession(const QString &undo)
{
    // The values ora_set_session listed, as JSON; none outside a transaction (nothing to undo)
    // or in a failed one (nothing can be read).
    std::unique_ptr<PGresult, decltype(&PQclear)> state(nullptr, &PQclear);
    if (PQtransactionStatus(m_handle) == PQTRANS_INTRANS) {
        state.reset(PQexec(m_handle, "SELECT coalesce(json_object_agg(n, v), '{}')::text FROM ("
                                     "SELECT n, current_setting(n, true) v FROM unnest(string_to_array("
                                     "nullif(current_setting('korva.session_values', true), ''), ',')) n) s "
                                     "WHERE v IS NOT NULL"));
    }
    executeScript(undo);
    if (!state)
        return;
    if (PQresultStatus(state.get()) != PGRES_TUPLES_OK)
        fail(state.release(), QStringLiteral("korva.session_values"));
    const QByteArray values(PQgetvalue(state.get(), 0, 0));
    if (values != "{}")
        execute({QStringLiteral("SELECT count(ora_set_session(key, value)) FROM json_each_text($1::json)"), {}},
                {QString::fromUtf8(values)});
}

void PostgreSqlConnection::savepoint()
{
    const bool begin = !inTransaction();
    executeScript(begin ? QStringLiteral("BEGIN; SAVEPOINT KORVA_STATEMENT") : QStringLiteral("SAVEPOINT KORVA_STATEMENT"));
    m_savepointBegan.push_back(begin);
}

void PostgreSqlConnection::releaseSavepoint()
{
    const bool began = !m_savepointBegan.empty() && m_savepointBegan.back();
    if (!m_savepointBegan.empty())
        m_savepointBegan.pop_back();
    executeScript(began ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE KORVA_STATEMENT"));
}

void PostgreSqlConnection::rollbackToSavepoint()
{
    const bool began = !m_savepointBegan.empty() && m_savepointBegan.back();
    if (!m_savepointBegan.empty())
        m_savepointBegan.pop_back();
    undoKeepingSession(began ? QStringLiteral("ROLLBACK") : QStringLiteral("ROLLBACK TO KORVA_STATEMENT; RELEASE KORVA_STATEMENT"));
}
