// SPDX-License-Identifier: MIT
#include "SqliteFunctions.h"
#include "OracleFormat.h"
#include "SqliteSession.h"
#include "SqliteUdf.h"
#include "core/Clock.h"
#include "core/KorvaException.h"

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <sqlite3.h>

#include <cctype>
#include <cmath>

namespace {

const QString dateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

SqliteSession &session(sqlite3_context *ctx) { return *static_cast<SqliteSession *>(sqlite3_user_data(ctx)); }

bool isNull(sqlite3_value *v) { return sqlite3_value_type(v) == SQLITE_NULL; }

QString text(sqlite3_value *v)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

bool isNumeric(sqlite3_value *v)
{
    const int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

double number(sqlite3_value *v)
{
    if (isNumeric(v))
        return sqlite3_value_double(v);
    return OracleFormat::toNumber(text(v).trimmed());
}

qint64 integer(sqlite3_value *v) { return qint64(std::trunc(number(v))); }

QDateTime date(sqlite3_value *v)
{
    const QString t = text(v);
    QDateTime d = QDateTime::fromString(t.left(19), dateFormat);
    if (!d.isValid())
        d = QDateTime(QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    if (!d.isValid())
        throw KorvaException(QStringLiteral("ORA-01861: literal não corresponde à string de formato: ") + t);
    return d;
}

bool looksLikeDate(sqlite3_value *v)
{
    if (sqlite3_value_type(v) != SQLITE_TEXT || sqlite3_value_bytes(v) < 10)
        return false;
    const unsigned char *t = sqlite3_value_text(v);
    return t[4] == '-' && t[7] == '-' && std::isdigit(t[0]) && std::isdigit(t[5]) && std::isdigit(t[8]);
}

void resultText(sqlite3_context *ctx, const QString &value)
{
    if (value.isEmpty())
        sqlite3_result_null(ctx); // Oracle has no empty text
    else
        SqliteUdf::resultText(ctx, value);
}

void resultDate(sqlite3_context *ctx, const QDateTime &d) { resultText(ctx, d.toString(dateFormat)); }

void resultNumber(sqlite3_context *ctx, double v)
{
    if (v == std::trunc(v) && std::fabs(v) < 9.0e15)
        sqlite3_result_int64(ctx, sqlite3_int64(v));
    else
        sqlite3_result_double(ctx, v);
}

using Body = SqliteUdf::Body;
template<SqliteUdf::Body body>
constexpr auto guarded = &SqliteUdf::guarded<body>;

// Most of Oracle's functions give NULL when their first argument is NULL.
template<Body body>
void nullPropagating(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (argc > 0 && isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    guarded<body>(ctx, argc, argv);
}

void sysdate(sqlite3_context *ctx, int, sqlite3_value **)
{
    resultDate(ctx, Clock::now().addSecs(session(ctx).clockOffsetSeconds));
}

void user(sqlite3_context *ctx, int, sqlite3_value **) { resultText(ctx, session(ctx).user.toUpper()); }

// Highest value handed out per database file and sequence, so a value is never handed out
// twice in this process even when the transaction that advanced the sequence rolled back.
QMutex sequenceMutex;
QHash<QString, qint64> sequenceHighWater;

void nextval(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    sqlite3 *db = sqlite3_context_db_handle(ctx);
    const QString requested = text(argv[0]).toUpper();
    sqlite3_stmt *find = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT NAME, LAST_VALUE, INCREMENT_BY FROM ORA_SEQUENCE WHERE NAME = ?1 "
                       "OR NAME LIKE '%.' || ?1",
                       -1, &find, nullptr);
    if (!find)
        throw KorvaException(QString::fromUtf8(sqlite3_errmsg(db)));
    const QByteArray key = requested.toUtf8();
    sqlite3_bind_text(find, 1, key.constData(), -1, SQLITE_TRANSIENT);
    QString name;
    qint64 last = 0, increment = 1;
    int found = 0;
    while (sqlite3_step(find) == SQLITE_ROW) {
        ++found;
        name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(find, 0)));
        last = sqlite3_column_int64(find, 1);
        increment = sqlite3_column_int64(find, 2);
        if (name == requested) {
            found = 1;
            break;
        }
    }
    sqlite3_finalize(find);
    if (found != 1)
        throw KorvaException(QStringLiteral("ORA-02289: sequência não existe: ") + requested);

    const QString hwKey = QString::fromUtf8(sqlite3_db_filename(db, "main")) + u'|' + name;
    qint64 value;
    {
        QMutexLocker lock(&sequenceMutex);
        value = std::max(last, sequenceHighWater.value(hwKey, last)) + increment;
        sequenceHighWater.insert(hwKey, value);
    }
    sqlite3_stmt *update = nullptr;
    sqlite3_prepare_v2(db, "UPDATE ORA_SEQUENCE SET LAST_VALUE = ?1 WHERE NAME = ?2", -1, &update, nullptr);
    sqlite3_bind_int64(update, 1, value);
    const QByteArray nameUtf8 = name.toUtf8();
    sqlite3_bind_text(update, 2, nameUtf8.constData(), -1, SQLITE_TRANSIENT);
    const int rc = sqlite3_step(update);
    sqlite3_finalize(update);
    if (rc != SQLITE_DONE)
        throw KorvaException(QString::fromUtf8(sqlite3_errmsg(db)));
    session(ctx).currentValues.insert(requested, value);
    sqlite3_result_int64(ctx, value);
}

void currval(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const QString name = text(argv[0]).toUpper();
    const auto &values = session(ctx).currentValues;
    if (!values.contains(name))
        throw KorvaException(QStringLiteral("ORA-08002: sequência %1.CURRVAL ainda não definida nesta sessão").arg(name));
    sqlite3_result_int64(ctx, values.value(name));
}

void concat(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    QString out;
    for (int i = 0; i < argc; ++i) {
        if (!isNull(argv[i]))
            out += isNumeric(argv[i]) ? OracleFormat::numberToChar(sqlite3_value_double(argv[i]), {}).toString()
                                      : text(argv[i]);
    }
    resultText(ctx, out);
}

void toChar(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const QString mask = argc > 1 && !isNull(argv[1]) ? text(argv[1]) : QString();
    if (isNumeric(argv[0]))
        resultText(ctx, OracleFormat::numberToChar(sqlite3_value_double(argv[0]), mask).toString());
    else if (looksLikeDate(argv[0]))
        resultText(ctx, OracleFormat::dateToChar(date(argv[0]), mask));
    else if (argc > 1)
        resultText(ctx, OracleFormat::numberToChar(number(argv[0]), mask).toString());
    else
        resultText(ctx, text(argv[0]));
}

void toDate(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (looksLikeDate(argv[0]) && argc == 1) {
        resultDate(ctx, date(argv[0]));
        return;
    }
    resultDate(ctx, OracleFormat::toDate(text(argv[0]), argc > 1 ? text(argv[1]) : QString()));
}

void toNumber(sqlite3_context *ctx, int, sqlite3_value **argv) { resultNumber(ctx, number(argv[0])); }

template<bool left>
void pad(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (isNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString s = isNumeric(argv[0]) ? OracleFormat::numberToChar(sqlite3_value_double(argv[0]), {}).toString()
                                         : text(argv[0]);
    const qint64 width = integer(argv[1]);
    const QString fill = argc > 2 ? (isNull(argv[2]) ? QString() : text(argv[2])) : QStringLiteral(" ");
    if (width <= 0 || fill.isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    if (s.size() >= width) {
        resultText(ctx, s.left(width));
        return;
    }
    QString padding;
    while (padding.size() < width - s.size())
        padding += fill;
    padding.truncate(width - s.size());
    resultText(ctx, left ? padding + s : s + padding);
}

QString stringArg(sqlite3_value *v)
{
    return isNumeric(v) ? OracleFormat::numberToChar(sqlite3_value_double(v), {}).toString() : text(v);
}

void substr(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const QString s = stringArg(argv[0]);
    if (isNull(argv[1]) || (argc > 2 && isNull(argv[2]))) {
        sqlite3_result_null(ctx);
        return;
    }
    qint64 pos = integer(argv[1]);
    if (pos == 0)
        pos = 1;
    if (pos < 0)
        pos = s.size() + pos + 1;
    if (pos < 1 || pos > s.size()) {
        sqlite3_result_null(ctx);
        return;
    }
    const qint64 length = argc > 2 ? integer(argv[2]) : s.size();
    resultText(ctx, length < 1 ? QString() : s.mid(pos - 1, length));
}

void instr(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (isNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString s = stringArg(argv[0]);
    const QString sub = stringArg(argv[1]);
    const qint64 start = argc > 2 ? integer(argv[2]) : 1;
    qint64 occurrence = argc > 3 ? integer(argv[3]) : 1;
    if (start == 0 || occurrence < 1) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    qsizetype at = start > 0 ? start - 2 : s.size() + start + 1;
    for (; occurrence > 0; --occurrence) {
        at = start > 0 ? s.indexOf(sub, at + 1) : s.lastIndexOf(sub, at - 1);
        if (at < 0)
            break;
    }
    sqlite3_result_int64(ctx, at < 0 ? 0 : at + 1);
}

enum class Side { Both, Left, Right };

template<Side side>
void trim(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const QString s = stringArg(argv[0]);
    const QString set = argc > 1 ? (isNull(argv[1]) ? QString() : text(argv[1])) : QStringLiteral(" ");
    if (set.isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    qsizetype a = 0, b = s.size();
    if (side != Side::Right)
        while (a < b && set.contains(s.at(a)))
            ++a;
    if (side != Side::Left)
        while (b > a && set.contains(s.at(b - 1)))
            --b;
    resultText(ctx, s.mid(a, b - a));
}

void upper(sqlite3_context *ctx, int, sqlite3_value **argv) { resultText(ctx, stringArg(argv[0]).toUpper()); }
void lower(sqlite3_context *ctx, int, sqlite3_value **argv) { resultText(ctx, stringArg(argv[0]).toLower()); }

void initcap(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    QString s = stringArg(argv[0]).toLower();
    bool start = true;
    for (QChar &c : s) {
        if (start && c.isLetter())
            c = c.toUpper();
        start = !c.isLetterOrNumber();
    }
    resultText(ctx, s);
}

void replace(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    QString s = stringArg(argv[0]);
    if (isNull(argv[1])) {
        resultText(ctx, s);
        return;
    }
    const QString to = argc > 2 && !isNull(argv[2]) ? stringArg(argv[2]) : QString();
    resultText(ctx, s.replace(stringArg(argv[1]), to));
}

void trunc(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (looksLikeDate(argv[0])) {
        const QDateTime d = date(argv[0]);
        const QString unit = argc > 1 ? text(argv[1]).toUpper() : QStringLiteral("DD");
        QDate day = d.date();
        if (unit == u"MM" || unit == u"MONTH" || unit == u"MON")
            day = QDate(day.year(), day.month(), 1);
        else if (unit == u"YYYY" || unit == u"YEAR" || unit == u"YY")
            day = QDate(day.year(), 1, 1);
        resultDate(ctx, QDateTime(day, QTime(0, 0)));
        return;
    }
    const double scale = std::pow(10.0, argc > 1 ? double(integer(argv[1])) : 0.0);
    resultNumber(ctx, std::trunc(number(argv[0]) * scale) / scale);
}

void mod(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    const double a = number(argv[0]), b = number(argv[1]);
    resultNumber(ctx, b == 0 ? a : a - b * std::trunc(a / b));
}

void extract(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    const QDateTime d = date(argv[1]);
    const QString field = text(argv[0]);
    static const QHash<QString, int (*)(const QDateTime &)> parts = {
        {QStringLiteral("YEAR"), [](const QDateTime &x) { return x.date().year(); }},
        {QStringLiteral("MONTH"), [](const QDateTime &x) { return x.date().month(); }},
        {QStringLiteral("DAY"), [](const QDateTime &x) { return x.date().day(); }},
        {QStringLiteral("HOUR"), [](const QDateTime &x) { return x.time().hour(); }},
        {QStringLiteral("MINUTE"), [](const QDateTime &x) { return x.time().minute(); }},
        {QStringLiteral("SECOND"), [](const QDateTime &x) { return x.time().second(); }}};
    const auto part = parts.value(field);
    if (!part)
        throw KorvaException(QStringLiteral("EXTRACT de campo desconhecido: ") + field);
    sqlite3_result_int(ctx, part(d));
}

void addMonths(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    const QDateTime d = date(argv[0]);
    QDate moved = d.date().addMonths(int(integer(argv[1])));
    // Oracle keeps month ends at month ends.
    if (d.date().day() == d.date().daysInMonth())
        moved = QDate(moved.year(), moved.month(), moved.daysInMonth());
    resultDate(ctx, QDateTime(moved, d.time()));
}

void lastDay(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const QDateTime d = date(argv[0]);
    resultDate(ctx, QDateTime(QDate(d.date().year(), d.date().month(), d.date().daysInMonth()), d.time()));
}

void chr(sqlite3_context *ctx, int, sqlite3_value **argv) { resultText(ctx, QString(QChar(char16_t(integer(argv[0]))))); }

struct Function
{
    const char *name;
    int args; // -1: any number
    Body body;
    int flags;
};

constexpr int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
constexpr int volatileFn = SQLITE_UTF8;

const Function functions[] = {
    {"ORA_SYSDATE", 0, guarded<sysdate>, volatileFn},
    {"ORA_USER", 0, guarded<user>, volatileFn},
    {"ORA_NEXTVAL", 1, guarded<nextval>, volatileFn},
    {"ORA_CURRVAL", 1, guarded<currval>, volatileFn},
    {"ORA_CONCAT", -1, guarded<concat>, pure},
    {"ORA_TO_CHAR", 1, nullPropagating<toChar>, pure},
    {"ORA_TO_CHAR", 2, nullPropagating<toChar>, pure},
    {"ORA_TO_CHAR", 3, nullPropagating<toChar>, pure},
    {"ORA_TO_DATE", 1, nullPropagating<toDate>, pure},
    {"ORA_TO_DATE", 2, nullPropagating<toDate>, pure},
    {"ORA_TO_NUMBER", 1, nullPropagating<toNumber>, pure},
    {"ORA_TO_NUMBER", 2, nullPropagating<toNumber>, pure},
    {"ORA_RPAD", 2, nullPropagating<pad<false>>, pure},
    {"ORA_RPAD", 3, nullPropagating<pad<false>>, pure},
    {"ORA_LPAD", 2, nullPropagating<pad<true>>, pure},
    {"ORA_LPAD", 3, nullPropagating<pad<true>>, pure},
    {"ORA_SUBSTR", 2, nullPropagating<substr>, pure},
    {"ORA_SUBSTR", 3, nullPropagating<substr>, pure},
    {"ORA_INSTR", 2, nullPropagating<instr>, pure},
    {"ORA_INSTR", 3, nullPropagating<instr>, pure},
    {"ORA_INSTR", 4, nullPropagating<instr>, pure},
    {"ORA_TRIM", 1, nullPropagating<trim<Side::Both>>, pure},
    {"ORA_LTRIM", 1, nullPropagating<trim<Side::Left>>, pure},
    {"ORA_LTRIM", 2, nullPropagating<trim<Side::Left>>, pure},
    {"ORA_RTRIM", 1, nullPropagating<trim<Side::Right>>, pure},
    {"ORA_RTRIM", 2, nullPropagating<trim<Side::Right>>, pure},
    {"ORA_UPPER", 1, nullPropagating<upper>, pure},
    {"ORA_LOWER", 1, nullPropagating<lower>, pure},
    {"ORA_INITCAP", 1, nullPropagating<initcap>, pure},
    {"ORA_REPLACE", 2, nullPropagating<replace>, pure},
    {"ORA_REPLACE", 3, nullPropagating<replace>, pure},
    {"ORA_TRUNC", 1, nullPropagating<trunc>, pure},
    {"ORA_TRUNC", 2, nullPropagating<trunc>, pure},
    {"ORA_MOD", 2, nullPropagating<mod>, pure},
    {"ORA_EXTRACT", 2, guarded<extract>, pure},
    {"ORA_ADD_MONTHS", 2, nullPropagating<addMonths>, pure},
    {"ORA_LAST_DAY", 1, nullPropagating<lastDay>, pure},
    {"ORA_CHR", 1, nullPropagating<chr>, pure},
};

QMutex extensionMutex;
QList<QPair<QString, SqliteFunctions::Extension>> extensions;

} // namespace

void SqliteFunctions::addExtension(const QString &name, Extension extension)
{
    QMutexLocker lock(&extensionMutex);
    for (auto &e : extensions) {
        if (e.first == name) {
            e.second = std::move(extension);
            return;
        }
    }
    extensions.append({name, std::move(extension)});
}

void SqliteFunctions::install(sqlite3 *handle)
{
    auto *state = new SqliteSession;
    SqliteSession::attach(handle, state);
    bool first = true;
    for (const Function &f : functions) {
        // The first registration owns the session and frees it when the connection closes.
        sqlite3_create_function_v2(handle, f.name, f.args, f.flags, state, f.body, nullptr, nullptr,
                                   first ? &SqliteSession::detach : nullptr);
        first = false;
    }
    QMutexLocker lock(&extensionMutex);
    const auto installed = extensions;
    lock.unlock();
    for (const auto &e : installed)
        e.second(handle);
}

QString SqliteFunctions::sequenceTableDdl()
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS ORA_SEQUENCE ("
                          "NAME TEXT PRIMARY KEY, "
                          "LAST_VALUE INTEGER NOT NULL DEFAULT 0, "
                          "INCREMENT_BY INTEGER NOT NULL DEFAULT 1)");
}
