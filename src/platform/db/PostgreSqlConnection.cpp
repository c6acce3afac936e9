// SPDX-License-Identifier: MIT
#include "PostgreSqlConnection.h"
#include "DatabaseError.h"
#include "PostgreSqlCursor.h"
#include "sql/PostgreSqlCatalog.h"
#include "sql/PostgreSqlTranslator.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QThread>
#include <libpq-fe.h>
#include <poll.h>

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
        // 17 significant digits are enough to read the same double back.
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
        // The hex input form of bytea: the bytes 4B 4F become "\x4b4f". An empty array gets no
        // prefix, so it counts as NULL below like an empty text.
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
    // A quote inside the name is doubled, so a"b becomes "a""b" and stays one identifier.
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

QString PostgreSqlConnection::createDatabaseSql(const QString &name, const QString &templateName)
{
    // Both names go in through a single arg() call, so a "%2" inside the first name is not
    // replaced by the second.
    return QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 ENCODING 'UTF8' LOCALE_PROVIDER icu ICU_LOCALE 'pt-BR' "
                          "LOCALE 'C.UTF-8'")
        .arg(quotedName(name), quotedName(templateName));
}

QString PostgreSqlConnection::dropDatabaseSql(const QString &name)
{
    // FORCE ends the sessions still connected to the database, which would otherwise make the
    // command fail.
    return QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(quotedName(name));
}

PostgreSqlConnection::PostgreSqlConnection(QSqlDatabase database) : Connection(std::move(database))
{
    const QVariant h = qtDatabase().driver()->handle();
    // The driver wraps the PGconn pointer in a QVariant; data() is the address of that pointer,
    // hence the extra dereference.
    m_handle = h.isValid() ? *static_cast<PGconn *const *>(h.data()) : nullptr;
    if (!m_handle)
        throw DatabaseError(QStringLiteral("Conexão PostgreSQL sem handle do driver"));
    // Installed before the session setup, so that no session value is set unnoticed. The previous
    // receiver is kept for passing warnings on and for the destructor.
    m_defaultNotice = PQsetNoticeReceiver(m_handle, &PostgreSqlConnection::noticed, this);
    // Runs while m_catalog is still null, which schemaMayChange() allows for.
    executeScript(sessionSetup());
    m_catalog = std::make_unique<PostgreSqlCatalog>(m_handle);
    // The translator is given a plain pointer to the catalogue, so the catalogue has to exist
    // first.
    m_translator = std::make_unique<PostgreSqlTranslator>(m_catalog.get());
}

// Puts the previous receiver back; otherwise a later message on the handle would call noticed()
// with a pointer to a destroyed object.
PostgreSqlConnection::~PostgreSqlConnection()
{
    // The handle outlives this object in the driver.
    PQsetNoticeReceiver(m_handle, m_defaultNotice, nullptr);
}

// The server's messages besides results: each value ora_set_session sets (kept for a new
// session after a loss), the notice of a server ending the session, and warnings, which go on
// as before. The session asks for debug messages to get the first; other notices are dropped.
void PostgreSqlConnection::noticed(void *connection, const PGresult *notice)
{
    auto *self = static_cast<PostgreSqlConnection *>(connection);
    // The non-localized field, because the ordinary severity text follows the server's language
    // and would not match the words compared below.
    const QByteArray severity(PQresultErrorField(notice, PG_DIAG_SEVERITY_NONLOCALIZED));
    // A notice with this state carries the name of a session value in its message and the value in
    // its detail.
    if (QByteArray(PQresultErrorField(notice, PG_DIAG_SQLSTATE)) == "KS001") {
        const QByteArray name(PQresultErrorField(notice, PG_DIAG_MESSAGE_PRIMARY));
        const QByteArray value(PQresultErrorField(notice, PG_DIAG_MESSAGE_DETAIL));
        auto kept = std::find_if(self->m_sessionValues.begin(), self->m_sessionValues.end(),
                                 [&name](const auto &v) { return v.first == name; });
        // One entry per name: setting a name again replaces its value in place, so reconnect()
        // restores the last one.
        if (kept == self->m_sessionValues.end())
            self->m_sessionValues.append({name, value});
        else
            kept->second = value;
    } else if (severity == "FATAL" || severity == "PANIC") {
        // Only a flag is raised, since this callback runs inside libpq while it handles input;
        // serverEnded() reads the flag afterwards.
        self->m_endedByServer = true;
    } else if (severity == "WARNING" && self->m_defaultNotice) {
        self->m_defaultNotice(nullptr, notice);
    }
}

QString PostgreSqlConnection::sessionSetup()
{
    // Used by the constructor and again by reconnect(), because a new session starts from the
    // server's defaults. With ora ahead of pg_catalog, a routine there wins over a built-in one of
    // the same name and argument types.
    return QStringLiteral("SET search_path = ora, pg_catalog, public; SET DateStyle = ISO, DMY; "
                          "SET extra_float_digits = 3; SET client_encoding = UTF8; "
                          "SET standard_conforming_strings = on; SET bytea_output = hex; SET client_min_messages = debug1");
}

void PostgreSqlConnection::installOracleSupport()
{
    QFile script(QStringLiteral(":/sql/PostgreSqlFunctions.sql"));
    if (!script.open(QIODevice::ReadOnly))
        throw DatabaseError(QStringLiteral("Rotinas de apoio do PostgreSQL não encontradas"));
    // The script goes out as one text, so statements without transaction commands of their own
    // take effect together or not at all.
    executeScript(QString::fromUtf8(script.readAll()));
}

const SqlTranslator &PostgreSqlConnection::translator() const
{
    return *m_translator;
}

// Takes over the result, which may be null, and never returns normally. A lost connection is
// handled by lostDuring(), which tries to open a new session before it throws.
void PostgreSqlConnection::fail(PGresult *result, const QString &sql)
{
    if (noteLoss()) {
        PQclear(result);
        lostDuring(sql);
    }
    noteTransactionState();
    // Errors of the engine's own operators that Oracle reports under a number of its own.
    static const QHash<QByteArray, QString> oracleErrors = {
        {"22012", QStringLiteral("ORA-01476: o divisor é igual a zero")},
        {"21000", QStringLiteral("ORA-01427: a subconsulta de uma única linha retorna mais de uma linha")}};
    const QByteArray state = result ? QByteArray(PQresultErrorField(result, PG_DIAG_SQLSTATE)) : QByteArray();
    // The wording is chosen in order: the Oracle text for the state, the server's primary message,
    // then the connection's own error text, which also serves when there is no result.
    QString message = oracleErrors.value(state);
    if (message.isEmpty() && result)
        message = QString::fromUtf8(PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY));
    if (message.isEmpty())
        message = QString::fromUtf8(PQerrorMessage(m_handle)).trimmed();
    const char *detail = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_DETAIL) : nullptr;
    if (detail && *detail)
        message += u'\n' + QString::fromUtf8(detail);
    // Cleared only now, because the message and detail pointers point into the result.
    PQclear(result);
    throw DatabaseError(message, sql);
}

// The null flag is not passed on: NULL and empty text both become an empty array, which
// pointersOf() turns into the null pointer that libpq reads as NULL.
QList<QByteArray> PostgreSqlConnection::bindTexts(const QVector<QVariant> &values)
{
    QList<QByteArray> texts;
    texts.reserve(values.size());
    for (const QVariant &value : values) {
        bool isNull = false;
        texts << textOf(value, isNull);
    }
    return texts;
}

namespace {

// The pointers refer to the bytes in `texts`, which must stay alive and unchanged until libpq has
// been called.
std::vector<const char *> pointersOf(const QList<QByteArray> &texts)
{
    std::vector<const char *> out;
    out.reserve(size_t(texts.size()));
    for (const QByteArray &text : texts)
        out.push_back(text.isEmpty() ? nullptr : text.constData());
    return out;
}

} // namespace

// Tells whether the session is over without waiting for the server: poll() with a timeout of 0
// only reports input that has already arrived, so a healthy idle connection leaves the loop in its
// first round.
bool PostgreSqlConnection::serverEnded()
{
    // Bounded: a server sends nothing unasked to an idle session but its end (we never LISTEN).
    for (int read = 0; read < 4 && PQstatus(m_handle) == CONNECTION_OK && !m_endedByServer; ++read) {
        pollfd socket{PQsocket(m_handle), POLLIN, 0};
        if (poll(&socket, 1, 0) <= 0 || !PQconsumeInput(m_handle))
            break;
        PQisBusy(m_handle); // parses it: an error of an idle session comes as a notice
    }
    return m_endedByServer || PQstatus(m_handle) != CONNECTION_OK;
}

// Notes a loss once and returns true until reconnect() succeeds. The bookkeeping below must not
// run twice, or the cursor transaction number would move on again.
bool PostgreSqlConnection::noteLoss()
{
    if (m_lost || !serverEnded())
        return m_lost;
    m_lost = true;
    // Only the caller's own transaction, or one begun for a savepoint, counts as lost work. A
    // transaction opened just for cursors wrote nothing, and its cursors can be declared again.
    if ((m_transactionOpen && !m_reading) || !m_savepointBegan.empty())
        m_transactionLost = true;
    m_transactionOpen = false;
    m_reading = false;
    m_openCursors = 0;
    ++m_cursorTransaction; // the cursors are declared again, past the rows already read
    return true;
}

namespace {

const QString lostTransaction = QStringLiteral(
    "A conexão com o servidor de banco de dados caiu e a transação em andamento foi desfeita pelo servidor: "
    "nada dela foi gravado. Grave de novo.");

} // namespace

void PostgreSqlConnection::ensureConnected()
{
    if (noteLoss())
        reconnect();
    // Checked even after a successful reconnect: the remaining statements of a broken transaction
    // would otherwise run in the new session and be saved without the ones before them.
    if (m_transactionLost)
        throw DatabaseError(lostTransaction);
}

void PostgreSqlConnection::reconnect()
{
    QString reason;
    for (int attempt = 0; attempt < reconnectAttempts; ++attempt) {
        if (attempt > 0)
            QThread::msleep(100UL << std::min(attempt - 1, 4)); // 0.1 s doubling to 1.6 s: about 6 s in all
        // Reopens the session in the same PGconn with the same parameters, so the pointer shared
        // with the driver stays valid.
        PQreset(m_handle);
        if (PQstatus(m_handle) != CONNECTION_OK) {
            reason = QString::fromUtf8(PQerrorMessage(m_handle)).trimmed();
            continue;
        }
        // The values travel as one JSON parameter, such as [["a","1"],["b","2"]], and are set
        // again by a single query.
        QJsonArray pairs;
        for (const auto &[name, value] : std::as_const(m_sessionValues))
            pairs.append(QJsonArray{QString::fromUtf8(name), QString::fromUtf8(value)});
        const QByteArray values = QJsonDocument(pairs).toJson(QJsonDocument::Compact);
        const char *params[] = {values.constData()};
        // Called directly instead of through run(): while m_lost is set, a failure there would
        // pass through fail() and lostDuring() back into this method.
        PGresult *setup = PQexec(m_handle, sessionSetup().toUtf8().constData());
        const bool setUp = PQresultStatus(setup) == PGRES_COMMAND_OK;
        PQclear(setup);
        PGresult *restored = setUp ? PQexecParams(m_handle, "SELECT count(ora_set_session(v->>0, v->>1)) "
                                                            "FROM json_array_elements($1::json) v",
                                                  1, nullptr, params, nullptr, nullptr, 0)
                                   : nullptr;
        // A null result reads as a fatal error, so a failed setup also ends up here as not ok.
        bool ok = PQresultStatus(restored) == PGRES_TUPLES_OK;
        // The role is set again by repeating the last set_role statement that execute() saw
        // succeed, with the same parameters.
        if (ok && !m_roleStatement.isEmpty()) {
            PQclear(restored);
            const std::vector<const char *> roleParams = pointersOf(m_roleParams);
            restored = PQexecParams(m_handle, m_roleStatement.constData(), int(roleParams.size()), nullptr,
                                    roleParams.data(), nullptr, nullptr, 0);
            ok = PQresultStatus(restored) == PGRES_TUPLES_OK || PQresultStatus(restored) == PGRES_COMMAND_OK;
        }
        if (!ok)
            reason = QString::fromUtf8(restored ? PQresultErrorField(restored, PG_DIAG_MESSAGE_PRIMARY) : PQerrorMessage(m_handle)).trimmed();
        PQclear(restored);
        if (ok) {
            // The flags fall only when settings, values and role are all back; a session restored
            // halfway counts as a failed attempt.
            m_lost = false;
            m_endedByServer = false;
            return;
        }
    }
    throw DatabaseError(QStringLiteral("Sem conexão com o servidor de banco de dados após %1 tentativas (%2). "
                                       "Nada foi gravado; tente de novo quando o servidor voltar.")
                            .arg(reconnectAttempts)
                            .arg(reason));
}

// Works out what is known about the interrupted statement, tries to get a new session, and throws.
// The statement itself is not repeated, so the caller decides what to do next.
void PostgreSqlConnection::lostDuring(const QString &sql)
{
    static const QRegularExpression commit(QStringLiteral("^\\s*(COMMIT|END)\\s*;?\\s*$"),
                                           QRegularExpression::CaseInsensitiveOption);
    // What runs outside a transaction and writes nothing: reads and the session's own controls.
    static const QRegularExpression reading(
        QStringLiteral("^\\s*(SELECT|VALUES|FETCH|MOVE|DECLARE|CLOSE|SHOW|SET|RESET|BEGIN|SAVEPOINT|RELEASE|ROLLBACK)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    QString message;
    // When the connection drops during COMMIT, the server may have carried it out before its
    // answer was lost, so the message claims neither outcome.
    if (m_transactionLost && commit.match(sql).hasMatch()) {
        m_transactionLost = false; // ended either way
        message = QStringLiteral("A conexão com o servidor de banco de dados caiu durante a confirmação da transação: "
                                 "não se sabe se ela foi gravada. Confira os dados antes de gravar de novo.");
    } else if (m_transactionLost) {
        // m_transactionLost stays set here, so ensureConnected() keeps refusing statements until
        // the transaction is rolled back.
        message = lostTransaction;
    } else if (reading.match(sql).hasMatch()) {
        message = QStringLiteral("A conexão com o servidor de banco de dados caiu durante a operação, que nada gravou; "
                                 "repita-a.");
    } else {
        message = QStringLiteral("A conexão com o servidor de banco de dados caiu durante a gravação: "
                                 "não se sabe se ela foi gravada. Confira os dados antes de gravar de novo.");
    }
    try {
        // A failed reconnect adds its reason to the message instead of replacing it, since the
        // fate of the statement matters more to the user.
        reconnect();
    } catch (const DatabaseError &e) {
        message += u'\n' + e.message();
    }
    throw DatabaseError(message, sql);
}

std::unique_ptr<Cursor> PostgreSqlConnection::execute(const TranslatedPart &part, const QVector<QVariant> &values)
{
    ensureConnected();
    // A statement outside a transaction is committed when it ends, not with the cursors' reads.
    if (m_reading)
        endReading();
    // Held in a local variable because `params` points into these bytes until the call below is
    // done.
    const QList<QByteArray> texts = bindTexts(values);
    const std::vector<const char *> params = pointersOf(texts);
    // Inside a transaction a failed statement would end the whole transaction; Oracle undoes the
    // statement alone.
    const bool guarded = inTransaction();
    if (guarded)
        savepoint();
    PGresult *result = PQexecParams(m_handle, part.sql.toUtf8().constData(), int(params.size()), nullptr,
                                    params.data(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        // Undone before fail() throws, so the caller's transaction is usable again when the error
        // arrives. The server's message survives this because it is kept in `result`.
        if (guarded)
            rollbackToSavepoint();
        fail(result, part.sql);
    }
    if (guarded)
        releaseSavepoint();
    schemaMayChange(part.sql);
    // Remembered with its bound texts for reconnect(), as a new session starts without the role.
    if (part.sql.contains(QLatin1String("dbms_session.set_role"), Qt::CaseInsensitive)) {
        m_roleStatement = part.sql.toUtf8();
        m_roleParams = texts;
    }
    return std::make_unique<PostgreSqlCursor>(result, part.sql);
}

std::unique_ptr<Cursor> PostgreSqlConnection::executeReading(const TranslatedPart &part, const QVector<QVariant> &values)
{
    // Only a query can be a cursor's; anything else that returns rows runs as it stands.
    static const QRegularExpression query(QStringLiteral("^\\s*(SELECT|WITH|VALUES|\\()"),
                                          QRegularExpression::CaseInsensitiveOption);
    // "INSERT ... RETURNING" goes to execute(), while "(SELECT ...) UNION ..." is recognised by
    // its parenthesis.
    if (!query.match(part.sql).hasMatch())
        return execute(part, values);
    // shared_from_this() needs the connection to be owned by a shared_ptr already, as Database
    // holds it. The statement is not sent here.
    return std::make_unique<PostgreSqlCursor>(shared_from_this(), part.sql, bindTexts(values));
}

// Sends the commands without waiting for each answer, then collects the results in the same order.
// The result at index `wanted` is returned and belongs to the caller. Only the command at
// `paramsAt` gets the parameters; -1 gives them to none.
PGresult *PostgreSqlConnection::pipeline(const QList<QByteArray> &commands, int paramsAt, const QList<QByteArray> &params,
                                         int wanted, const QString &sql)
{
    const std::vector<const char *> values = pointersOf(params);
    const bool savepointFirst = !commands.isEmpty() && commands.first().startsWith("SAVEPOINT");
    if (PQenterPipelineMode(m_handle) != 1)
        fail(nullptr, sql);
    for (int i = 0; i < commands.size(); ++i) {
        const bool withParams = i == paramsAt;
        // This call takes one statement at a time, which is why BEGIN, SET and DECLARE arrive as
        // separate commands.
        PQsendQueryParams(m_handle, commands.at(i).constData(), withParams ? int(values.size()) : 0, nullptr,
                          withParams ? values.data() : nullptr, nullptr, nullptr, 0);
    }
    // Ends the batch: after an error the server skips the commands up to this point, then accepts
    // new ones.
    PQpipelineSync(m_handle);
    PGresult *kept = nullptr;
    PGresult *error = nullptr;
    // Kept apart from `error`, because a missing result also counts as a failure and leaves
    // `error` null.
    bool failed = false;
    for (int i = 0; i < commands.size(); ++i) {
        PGresult *result = PQgetResult(m_handle);
        while (PGresult *extra = result ? PQgetResult(m_handle) : nullptr) // each command's results end with a null
            PQclear(extra);
        const ExecStatusType status = PQresultStatus(result);
        // The commands after a failed one report only that they were skipped, so the first failure
        // is the one kept for the message.
        if (!failed && status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
            failed = true;
            error = result;
            continue;
        }
        if (i == wanted && !error)
            kept = result;
        else
            PQclear(result);
    }
    PQclear(PQgetResult(m_handle)); // the sync's
    // Pipeline mode has to end before the cleanup below, since PQexec, which run() uses, is
    // refused inside it.
    PQexitPipelineMode(m_handle);
    if (failed) {
        // The wanted result may have arrived before a later command failed, such as the RELEASE
        // after a FETCH.
        PQclear(kept);
        if (noteLoss()) {
            PQclear(error);
            lostDuring(sql);
        }
        if (m_reading)
            endReading(); // rolls back what failed
        else if (savepointFirst)
            run(QStringLiteral("ROLLBACK TO KORVA_STATEMENT; RELEASE KORVA_STATEMENT"));
        fail(error, sql);
    }
    noteTransactionState();
    return kept;
}

namespace {

// For the name c1 and 50 rows this gives "FETCH FORWARD 50 FROM c1".
QByteArray fetchText(const QByteArray &name, int rows)
{
    return "FETCH FORWARD " + QByteArray::number(rows) + " FROM " + name;
}

// The server plans a cursor for its first rows, which a lookup's ordered walk of an index
// needs. A join of many tables is planned for its whole result instead: weighing the plans
// for the first rows grows with the tables joined, and for the parameters list (88 tables)
// took ten times as long as running the query.
bool plannedWhole(const QString &sql)
{
    static const QRegularExpression join(QStringLiteral("\\bJOIN\\b"), QRegularExpression::CaseInsensitiveOption);
    constexpr int manyJoins = 8;
    int joins = 0;
    // Counting stops at the ninth JOIN, which already decides: eight joins give false, nine give
    // true.
    for (auto it = join.globalMatch(sql); it.hasNext() && joins <= manyJoins; it.next())
        ++joins;
    return joins > manyJoins;
}

} // namespace

// Declares a cursor and fetches its first rows in one batch. In the caller's transaction the batch
// sits between SAVEPOINT and RELEASE; otherwise it runs in a reading transaction that the first
// cursor opens and later ones share. For a first cursor with nothing to skip and few joins the
// batch is BEGIN, DECLARE, FETCH, so declareAt is 1 and wanted is 2.
PGresult *PostgreSqlConnection::declareCursor(const QByteArray &name, const QString &sql, const QList<QByteArray> &params,
                                              qint64 skip, int rows)
{
    ensureConnected();
    QList<QByteArray> commands;
    const bool guarded = inTransaction();
    if (guarded) {
        commands << "SAVEPOINT KORVA_STATEMENT";
    } else if (!m_reading) {
        commands << "BEGIN";
        // Set before BEGIN is sent, so that a failure in pipeline() ends the reading transaction
        // through endReading().
        m_reading = true;
    }
    const bool whole = plannedWhole(sql);
    // The setting counts when DECLARE plans the query, so it is reset right after. If DECLARE
    // fails, the rollback undoes the setting too.
    if (whole)
        commands << "SET cursor_tuple_fraction = 1";
    const int declareAt = int(commands.size());
    commands << "DECLARE " + name + " NO SCROLL CURSOR FOR " + sql.toUtf8();
    if (whole)
        commands << "RESET cursor_tuple_fraction";
    // With skip 200 the cursor moves past 200 rows, and the fetch that follows starts at row 201.
    if (skip > 0)
        commands << "MOVE FORWARD " + QByteArray::number(skip) + " IN " + name;
    commands << fetchText(name, rows);
    // Taken before RELEASE is added, so it is the index of the FETCH.
    const int wanted = int(commands.size()) - 1;
    if (guarded)
        commands << "RELEASE KORVA_STATEMENT";
    PGresult *result = pipeline(commands, declareAt, params, wanted, sql);
    ++m_openCursors;
    return result;
}

PGresult *PostgreSqlConnection::fetchCursor(const QByteArray &name, int rows, const QString &sql)
{
    ensureConnected();
    // In a reading transaction no savepoint is needed: a failed fetch ends that transaction, which
    // holds no work of the caller.
    if (!inTransaction())
        return pipeline({fetchText(name, rows)}, -1, {}, 0, sql);
    // The savepoint keeps a failed fetch from ending the caller's transaction. The rows are result
    // 1, after that of SAVEPOINT.
    return pipeline({"SAVEPOINT KORVA_STATEMENT", fetchText(name, rows), "RELEASE KORVA_STATEMENT"}, -1, {}, 1, sql);
}

void PostgreSqlConnection::closeCursor(const QByteArray &name, quint64 transaction, bool finished)
{
    if (noteLoss() || transaction != m_cursorTransaction)
        return; // gone with its transaction
    --m_openCursors;
    // Ending the reading transaction closes its last cursor on the server too, so that case needs
    // no CLOSE.
    if (m_reading && m_openCursors <= 0)
        endReading();
    else if (!finished)
        run(QStringLiteral("CLOSE ") + QString::fromLatin1(name)); // frees what the server keeps for it
}

void PostgreSqlConnection::endReading()
{
    m_reading = false;
    // A transaction in error can only be undone. Either command also closes the cursors still
    // declared in it.
    run(PQtransactionStatus(m_handle) == PQTRANS_INERROR ? QStringLiteral("ROLLBACK") : QStringLiteral("COMMIT"));
}

// Compares libpq's state with the one noted last. When a transaction has just ended, its cursors
// are gone on the server, so the number moves on, say from 4 to 5, and closeCursor() ignores
// cursors that still carry 4.
void PostgreSqlConnection::noteTransactionState()
{
    const bool open = PQtransactionStatus(m_handle) != PQTRANS_IDLE;
    if (m_transactionOpen && !open) {
        ++m_cursorTransaction;
        m_openCursors = 0;
        m_reading = false;
    }
    m_transactionOpen = open;
}

void PostgreSqlConnection::executeScript(const QString &sql)
{
    ensureConnected();
    // Otherwise the script would join the cursors' transaction and stay uncommitted until the last
    // of them closed.
    if (m_reading)
        endReading();
    run(sql);
}

// Takes no parameters, so the text may hold several statements separated by semicolons; an error
// stops the rest. A text with no statement in it is not an error.
void PostgreSqlConnection::run(const QString &sql)
{
    PGresult *result = PQexec(m_handle, sql.toUtf8().constData());
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK && status != PGRES_EMPTY_QUERY)
        fail(result, sql);
    PQclear(result);
    noteTransactionState();
    schemaMayChange(sql);
}

void PostgreSqlConnection::schemaMayChange(const QString &sql)
{
    // Matches anywhere in the text, so the word inside a literal also empties the caches, which
    // costs only filling them again.
    static const QRegularExpression definition(QStringLiteral("\\b(CREATE|ALTER|DROP)\\s"),
                                               QRegularExpression::CaseInsensitiveOption);
    // There is no catalogue yet while the constructor runs the session setup.
    if (!m_catalog || !definition.match(sql).hasMatch())
        return;
    m_catalog->forget();
    m_translator->clearCache();
}

// The server answers the authenticated login as the session user; naming another is refused
// there (unless the login is a superuser, who may stand in for anyone).
void PostgreSqlConnection::setSessionUser(const QString &user)
{
    execute({QStringLiteral("SELECT ora_set_user($1)"), {}}, {user});
}

// Speaks of the caller's transaction only: one opened just for cursors gives false, so statements
// are not wrapped in savepoints because of it.
bool PostgreSqlConnection::inTransaction() const
{
    if (m_transactionLost)
        return true; // until rolled back
    // On a broken connection libpq reports an unknown state, which differs from idle, so the state
    // noted last answers instead.
    if (PQstatus(m_handle) != CONNECTION_OK)
        return m_transactionOpen && !m_reading;
    return PQtransactionStatus(m_handle) != PQTRANS_IDLE && !m_reading;
}

void PostgreSqlConnection::startTransaction()
{
    ensureConnected();
    if (m_reading)
        m_reading = false; // the cursors' transaction becomes this one
    else
        run(QStringLiteral("BEGIN"));
}

void PostgreSqlConnection::commit()
{
    // Throws when the transaction was lost, so a COMMIT in the empty new session cannot pass for a
    // successful save.
    ensureConnected();
    m_reading = false;
    run(QStringLiteral("COMMIT"));
}

void PostgreSqlConnection::rollback()
{
    // The server undid a transaction it ended; a new session opens with the next statement.
    if (noteLoss() || m_transactionLost) {
        m_transactionLost = false;
        return;
    }
    m_reading = false;
    undoKeepingSession(QStringLiteral("ROLLBACK"));
}

// A rollback also reverts the session settings changed since the point it returns to. They are
// therefore read first and set again afterwards, so that undoing data does not undo the session's
// values.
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
    run(undo);
    if (!state)
        return;
    // Checked only after the undo, so a failed read does not keep the rollback from happening.
    if (PQresultStatus(state.get()) != PGRES_TUPLES_OK)
        fail(state.release(), QStringLiteral("korva.session_values"));
    const QByteArray values(PQgetvalue(state.get(), 0, 0));
    // An empty object means there was nothing to restore. Otherwise each key and value pair
    // becomes one ora_set_session call.
    if (values != "{}")
        execute({QStringLiteral("SELECT count(ora_set_session(key, value)) FROM json_each_text($1::json)"), {}},
                {QString::fromUtf8(values)});
}

// Opens a unit that can be undone alone. Outside a transaction it begins one, and the matching
// releaseSavepoint() or rollbackToSavepoint() then ends that whole transaction.
void PostgreSqlConnection::savepoint()
{
    ensureConnected();
    const bool begin = !inTransaction();
    if (begin && m_reading) {
        m_reading = false; // taken over, as by startTransaction
        run(QStringLiteral("SAVEPOINT KORVA_STATEMENT"));
    } else {
        run(begin ? QStringLiteral("BEGIN; SAVEPOINT KORVA_STATEMENT") : QStringLiteral("SAVEPOINT KORVA_STATEMENT"));
    }
    // Added only once the savepoint exists. Every level uses the same name and PostgreSQL takes
    // the newest, so units must be closed in the reverse order of their opening.
    m_savepointBegan.push_back(begin);
}

void PostgreSqlConnection::releaseSavepoint()
{
    const bool began = !m_savepointBegan.empty() && m_savepointBegan.back();
    if (!m_savepointBegan.empty())
        m_savepointBegan.pop_back();
    ensureConnected();
    // With [true, false] on the stack, the first release drops the inner savepoint and the second
    // commits the transaction that the outer one began.
    run(began ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE KORVA_STATEMENT"));
}

void PostgreSqlConnection::rollbackToSavepoint()
{
    const bool began = !m_savepointBegan.empty() && m_savepointBegan.back();
    if (!m_savepointBegan.empty())
        m_savepointBegan.pop_back();
    if (noteLoss() || m_transactionLost) {
        if (began)
            m_transactionLost = false; // that was the whole transaction, which the server undid
        return;
    }
    // ROLLBACK TO leaves the savepoint in place, so RELEASE follows; otherwise it would hide an
    // outer one of the same name.
    undoKeepingSession(began ? QStringLiteral("ROLLBACK") : QStringLiteral("ROLLBACK TO KORVA_STATEMENT; RELEASE KORVA_STATEMENT"));
}
