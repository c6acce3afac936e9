// SPDX-License-Identifier: MIT
#include "SqliteFunctions.h"
#include "OracleFormat.h"
#include "SequenceStore.h"
#include "SqliteRegexFunctions.h"
#include "SqliteScalarAggregate.h"
#include "SqliteSession.h"
#include "SqliteUdf.h"
#include "core/Clock.h"
#include "core/KorvaException.h"

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <type_traits>

namespace {

// Gives a SQLite connection Oracle-like functions under ORA_ names, the aggregates ORA_LISTAGG and
// ORA_MEDIAN, and the BRAZILIAN collation. install registers them and passes a shared
// SqliteSession as user data to the functions of the table, which take NLS settings, the clock
// offset, the user and sequence state from it. A call runs through guarded, often by way of
// nullPropagating, into a body that reads its arguments with text, number, integer or date and
// answers through the result helpers. Dates travel as text in the form of dateFormat, so tests on
// that text are what tell a date from other text.
const QString dateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// The pointer is the one install passes at registration. ORA_MEDIAN is registered without one, so
// neither its callbacks nor the helpers they call may use this.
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

// An integer becomes a double here and can lose digits beyond 2^53, which is why several callers
// handle SQLITE_INTEGER arguments before reaching for this.
double number(sqlite3_value *v)
{
    if (isNumeric(v))
        return sqlite3_value_double(v);
    return OracleFormat::toNumber(text(v).trimmed());
}

qint64 integer(sqlite3_value *v) { return SqliteUdf::integer(v); }

QDateTime date(sqlite3_value *v)
{
    // Text after the 19th character is ignored. When date and time do not parse together, the
    // first ten characters are tried alone and give midnight, so "2024-05-06" is read as
    // 2024-05-06 00:00:00. Only when that fails too does the caller get ORA-01861.
    const QString t = text(v);
    QDateTime d = QDateTime::fromString(t.left(19), dateFormat);
    if (!d.isValid())
        d = QDateTime(QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    if (!d.isValid())
        throw KorvaException(QStringLiteral("ORA-01861: literal não corresponde à string de formato: ") + t);
    return d;
}

// A cheap test of shape, not of validity: it looks at the two hyphens and the first digit of each
// part. "2024-99-99" passes here and then makes date throw. The length test must come first, since
// it keeps the indexes up to 8 inside the text.
bool looksLikeDate(sqlite3_value *v)
{
    if (sqlite3_value_type(v) != SQLITE_TEXT || sqlite3_value_bytes(v) < 10)
        return false;
    const unsigned char *t = sqlite3_value_text(v);
    return t[4] == '-' && t[7] == '-' && std::isdigit(t[0]) && std::isdigit(t[5]) && std::isdigit(t[8]);
}

// A date already stored as every date is ("yyyy-MM-dd HH:mm:ss", a real day and time): checked
// digit by digit, because a QDateTime in local time asks the time zone on every conversion.
bool isStoredDate(sqlite3_value *v)
{
    if (sqlite3_value_type(v) != SQLITE_TEXT || sqlite3_value_bytes(v) != 19)
        return false;
    const unsigned char *t = sqlite3_value_text(v);
    int fields[6] = {};
    // Each separator position moves on to the next field and each digit extends the current one,
    // so "2024-05-06 07:08:09" fills 2024, 5, 6, 7, 8, 9.
    for (int i = 0, f = 0; i < 19; ++i) {
        if (i == 4 || i == 7 || i == 10 || i == 13 || i == 16) {
            if (t[i] != (i < 10 ? '-' : i == 10 ? ' ' : ':'))
                return false;
            ++f;
        } else if (std::isdigit(t[i])) {
            fields[f] = fields[f] * 10 + (t[i] - '0');
        } else {
            return false;
        }
    }
    // The shape alone would let 2023-02-29 or an hour of 25 through.
    return QDate::isValid(fields[0], fields[1], fields[2]) && QTime::isValid(fields[3], fields[4], fields[5]);
}

void resultText(sqlite3_context *ctx, const QString &value)
{
    if (value.isEmpty())
        sqlite3_result_null(ctx); // Oracle has no empty text
    else
        SqliteUdf::resultText(ctx, value);
}

// Qt formats an invalid QDateTime as an empty string, which resultText turns into NULL.
void resultDate(sqlite3_context *ctx, const QDateTime &d) { resultText(ctx, d.toString(dateFormat)); }

void resultNumber(sqlite3_context *ctx, double v)
{
    // Whole values become INTEGER so that 4.0 is returned as 4 and later arithmetic can take the
    // exact integer path. The bound lies just under 2^53, up to which a double holds each whole
    // number exactly.
    if (v == std::trunc(v) && std::fabs(v) < 9.0e15)
        sqlite3_result_int64(ctx, sqlite3_int64(v));
    else
        sqlite3_result_double(ctx, v);
}

// A date and text in the session's NLS_DATE_FORMAT and NLS_DATE_LANGUAGE, as Oracle converts
// implicitly between them.
QString sessionText(sqlite3_context *ctx, const QDateTime &d)
{
    const SqliteSession &s = session(ctx);
    return OracleFormat::dateToChar(d, s.dateFormat(), s.dateLanguage());
}

QDateTime sessionDate(sqlite3_context *ctx, const QString &t)
{
    const SqliteSession &s = session(ctx);
    return OracleFormat::toDate(t, s.dateFormat(), s.dateLanguage());
}

// The language of TO_CHAR and TO_DATE: their third argument's NLS_DATE_LANGUAGE, else the session's.
const OracleDateLanguage &languageOf(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const OracleDateLanguage &language = session(ctx).dateLanguage();
    return argc > 2 && !isNull(argv[2]) ? OracleDateLanguage::ofParameters(text(argv[2]), language) : language;
}

using Body = SqliteUdf::Body;
template<SqliteUdf::Body body>
constexpr auto guarded = &SqliteUdf::guarded<body>;

// Most of Oracle's functions give NULL when their first argument is NULL.
template<Body body>
void nullPropagating(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // Only the first argument is tested. A body registered this way must deal itself with NULL in
    // the others, and a body registered with guarded alone must test them all.
    if (argc > 0 && isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    guarded<body>(ctx, argc, argv);
}

// ---- Oracle NUMBER and DATE arithmetic ------------------------------------------------------

[[noreturn]] void oracleError(const char *code, const QString &message)
{
    throw KorvaException(QStringLiteral("ORA-%1: %2").arg(QLatin1String(code), message));
}

// Oracle's NUMBER is decimal; a double holds 15 significant digits exactly, so results are
// kept to those (0.1 + 0.2 is 0.3, as on Oracle).
double decimal(double v)
{
    if (!std::isfinite(v))
        oracleError("01426", QStringLiteral("estouro numérico"));
    // Printing with 15 digits and reading back drops the binary tail: 0.30000000000000004 prints
    // as 0.3. The separate zero case also turns a negative zero into a plain one.
    return v == 0 ? 0.0 : QString::number(v, 'g', 15).toDouble();
}

// ROUND (half away from zero) or TRUNC of a number to `places` decimals (negative: to tens,
// hundreds...), on its 15-digit decimal value rather than on the binary one: ROUND(1.005, 2)
// is 1.01, as on Oracle.
double roundDecimal(double v, qint64 places, bool truncate)
{
    if (v == 0 || !std::isfinite(v))
        return decimal(v);
    // The sign is set aside so that halves round away from zero on both sides. For 1.005 this
    // gives "1.00500000000000e+00", so digits is 100500000000000 and exponent is -14.
    const QString e = QString::number(std::fabs(v), 'e', 14); // d.dddddddddddddde±x
    qint64 digits = QString(e.left(1) + e.mid(2, 14)).toLongLong();
    const qint64 exponent = e.mid(17).toLongLong() - 14; // v = digits × 10^exponent
    // The number of trailing digits to remove. For 1.005 to 2 places it is 14 - 2 = 12; at zero or
    // below, the value has no digits beyond the wanted place.
    const qint64 drop = -(exponent + places);
    if (drop <= 0)
        return decimal(v);
    // With more than 15 digits to drop, even the leading one lies below half a unit, so the result
    // is zero. The limit also keeps unit within 64 bits. At exactly 15, rounding can still carry
    // up to one unit.
    if (drop > 15) {
        digits = 0;
    } else {
        qint64 unit = 1;
        for (qint64 k = 0; k < drop; ++k)
            unit *= 10;
        // Continuing with 1.005: unit is 10^12, digits becomes 100 and rest is 5 × 10^11, exactly
        // half, so rounding raises digits to 101.
        const qint64 rest = digits % unit;
        digits /= unit;
        if (!truncate && rest * 2 >= unit)
            ++digits;
    }
    // The result is read from decimal text, here "101e-2" for 1.01, and not computed by a binary
    // division that could bring the error back. A negative `places` gives a positive exponent:
    // 1250 to -2 is "13e2".
    const double magnitude = QStringLiteral("%1e%2").arg(digits).arg(-places).toDouble();
    return v < 0 ? -magnitude : magnitude;
}

bool isDate(sqlite3_value *v) { return looksLikeDate(v); }

void resultDays(sqlite3_context *ctx, const QDateTime &from, double days)
{
    // A DATE holds whole seconds.
    resultDate(ctx, from.addSecs(qRound64(days * 86400.0)));
}

// `op` is called either with two 64-bit integers or with two doubles. It returns false when the
// integer result overflows; with doubles its return value is not looked at.
template<class Op>
void integerOrDecimal(sqlite3_context *ctx, sqlite3_value **argv, Op op)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_type(argv[1]) == SQLITE_INTEGER) {
        qint64 r = 0;
        if (op(sqlite3_value_int64(argv[0]), sqlite3_value_int64(argv[1]), r)) {
            sqlite3_result_int64(ctx, r);
            return;
        }
        // Beyond 64 bits this engine has no exact whole number (a double would print 1,2e+19 for
        // Oracle's 12000000000000000000): refused rather than rounded.
        oracleError("01426", QStringLiteral("estouro numérico: resultado inteiro além de 64 bits (exato só no PostgreSQL)"));
    }
    // At least one operand is not an INTEGER, so both are converted, and decimal trims the result
    // to 15 digits.
    double r = 0;
    op(number(argv[0]), number(argv[1]), r);
    resultNumber(ctx, decimal(r));
}

bool anyNull(int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i) {
        if (isNull(argv[i]))
            return true;
    }
    return false;
}

[[noreturn]] void inconsistentTypes(const char *expected, const char *got)
{
    oracleError("00932", QStringLiteral("tipos de dados inconsistentes: esperava %1 obteve %2")
                             .arg(QLatin1String(expected), QLatin1String(got)));
}

void add(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    // Two dates must be ruled out first, because the next test accepts a date on either side and
    // reads the other operand as a number.
    if (isDate(argv[0]) && isDate(argv[1]))
        oracleError("00975", QStringLiteral("data + data não permitido"));
    if (isDate(argv[0]) || isDate(argv[1])) {
        // Addition works in either order, so d picks the date and 1 - d the count of days. Adding
        // 0.5 to 2024-05-06 00:00:00 gives 12:00:00 that day.
        const int d = isDate(argv[0]) ? 0 : 1;
        return resultDays(ctx, date(argv[d]), number(argv[1 - d]));
    }
    // The lambda is instantiated for integers and for doubles. The builtin reports overflow
    // without the undefined behaviour of a signed addition that wraps.
    integerOrDecimal(ctx, argv, [](auto a, auto b, auto &r) {
        if constexpr (std::is_integral_v<decltype(a)>)
            return !__builtin_add_overflow(a, b, &r);
        r = a + b;
        return true;
    });
}

void subtract(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    // Counted from the second date to the first, so a later first date gives a positive number. A
    // difference of 36 hours is 129600 seconds, or 1.5 days.
    if (isDate(argv[0]) && isDate(argv[1]))
        return resultNumber(ctx, decimal(double(date(argv[1]).secsTo(date(argv[0]))) / 86400.0));
    if (isDate(argv[0]))
        return resultDays(ctx, date(argv[0]), -number(argv[1]));
    // At this point the left operand is known not to be a date, so a date on the right would be
    // subtracted from something that is not one.
    if (isDate(argv[1]))
        inconsistentTypes("NUMBER", "DATE");
    integerOrDecimal(ctx, argv, [](auto a, auto b, auto &r) {
        if constexpr (std::is_integral_v<decltype(a)>)
            return !__builtin_sub_overflow(a, b, &r);
        r = a - b;
        return true;
    });
}

void multiply(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    if (isDate(argv[0]) || isDate(argv[1]))
        inconsistentTypes("NUMBER", "DATE");
    integerOrDecimal(ctx, argv, [](auto a, auto b, auto &r) {
        if constexpr (std::is_integral_v<decltype(a)>)
            return !__builtin_mul_overflow(a, b, &r);
        r = a * b;
        return true;
    });
}

// NUMBER division: 7 / 2 is 3.5, never integer division.
void divide(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    if (isDate(argv[0]) || isDate(argv[1]))
        inconsistentTypes("NUMBER", "DATE");
    const double divisor = number(argv[1]);
    // SQLite's own division would answer NULL here, so the error has to be raised explicitly.
    if (divisor == 0)
        oracleError("01476", QStringLiteral("o divisor é igual a zero"));
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_type(argv[1]) == SQLITE_INTEGER) {
        const qint64 a = sqlite3_value_int64(argv[0]), b = sqlite3_value_int64(argv[1]);
        // The test for -1 comes first because the smallest 64-bit integer divided by -1 overflows,
        // and both % and / would be undefined. That divisor takes the decimal path below.
        if (b != -1 && a % b == 0)
            return sqlite3_result_int64(ctx, a / b); // exact beyond a double's 53 bits
    }
    resultNumber(ctx, decimal(number(argv[0]) / divisor));
}

// Comparison of a value whose type the translation could not tell with another: numbers
// compare as numbers (text converted, ORA-01722 when it is not one), dates as dates (text
// read with the session's date format), texts as texts. -1, 0, 1; NULL with a NULL.
void compare(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    auto sign = [ctx](auto a, auto b) { sqlite3_result_int(ctx, a < b ? -1 : (b < a ? 1 : 0)); };
    // A number on either side settles the comparison before dates are considered, so '10' against
    // 9 compares as 10 > 9, not as text.
    if (isNumeric(argv[0]) || isNumeric(argv[1]))
        return sign(number(argv[0]), number(argv[1]));
    if (isDate(argv[0]) || isDate(argv[1])) {
        // A side already in the stored form is parsed directly, and only the other one depends on
        // the session's date format. That dependence is why ORA_CMP is registered as volatileFn.
        auto asDate = [ctx](sqlite3_value *v) {
            return isDate(v) ? date(v) : sessionDate(ctx, text(v));
        };
        return sign(asDate(argv[0]), asDate(argv[1]));
    }
    // Plain byte order, not the BRAZILIAN one, so "B" comes before "a". strcmp may return any
    // magnitude, which sign reduces to -1, 0 or 1.
    const int c = std::strcmp(reinterpret_cast<const char *>(sqlite3_value_text(argv[0])),
                              reinterpret_cast<const char *>(sqlite3_value_text(argv[1])));
    sign(c, 0);
}

void sysdate(sqlite3_context *ctx, int, sqlite3_value **)
{
    // The session's offset shifts the clock, so two connections can see different current times.
    resultDate(ctx, Clock::now().addSecs(session(ctx).clockOffsetSeconds));
}

// ALTER SESSION SET parameter = value, for the parameters the functions here apply.
void setNls(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const QString name = text(argv[0]).toUpper();
    if (name != u"NLS_DATE_LANGUAGE")
        throw KorvaException(QStringLiteral("ORA-00922: opção ausente ou inválida: ") + name);
    const QString value = text(argv[1]).simplified().toUpper();
    OracleDateLanguage::named(value); // refuses a language it does not have
    // Stored only after named has accepted the value, so a refused language leaves the previous
    // setting in place. Blanks and case were normalised above.
    session(ctx).variables.insert(QStringLiteral("NLS_SESSION_PARAMETERS.") + name, value);
    sqlite3_result_null(ctx);
}

void user(sqlite3_context *ctx, int, sqlite3_value **) { resultText(ctx, session(ctx).user.toUpper()); }

// The database's ORA_SEQUENCE keeps each sequence's definition and, advanced in the caller's
// transaction, the last value its committed work used; the session's SequenceStore records what
// was handed out.
SequenceStore &sequenceStore(sqlite3_context *ctx)
{
    // Created on the first NEXTVAL of the session, so a connection that uses no sequence opens no
    // store.
    SqliteSession &s = session(ctx);
    if (!s.sequenceStore) {
        // SQLite gives an empty or null file name for in-memory and temporary databases, which
        // cannot hold the store.
        const char *file = sqlite3_db_filename(sqlite3_context_db_handle(ctx), "main");
        if (!file || !*file)
            throw KorvaException(QStringLiteral("ORA-02289: sequências exigem um banco em arquivo"));
        s.sequenceStore = std::make_unique<SequenceStore>(file);
    }
    return *s.sequenceStore;
}

// Works in three steps: find the sequence's row, reserve a value from the store, then record it in
// the row. The row is updated on the caller's own connection, so a rollback there undoes that
// update.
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
        // An exact name wins over sequences that match only with a schema prefix, however many of
        // those were seen before it, so the count is set back to 1.
        if (name == requested) {
            found = 1;
            break;
        }
    }
    // Finalized before the test below, which throws and would otherwise leave the statement open.
    sqlite3_finalize(find);
    // Covers both no match and several: with A.SEQ and B.SEQ present, plain SEQ is ambiguous and
    // is refused just like an unknown name.
    if (found != 1)
        throw KorvaException(QStringLiteral("ORA-02289: sequência não existe: ") + requested);

    const qint64 value = sequenceStore(ctx).reserve(name, last, increment);
    sqlite3_stmt *update = nullptr;
    // MAX, or MIN for a descending sequence, keeps LAST_VALUE from moving backwards when the row
    // already holds a value further on than this one.
    sqlite3_prepare_v2(db,
                       increment > 0 ? "UPDATE ORA_SEQUENCE SET LAST_VALUE = MAX(LAST_VALUE, ?1) WHERE NAME = ?2"
                                     : "UPDATE ORA_SEQUENCE SET LAST_VALUE = MIN(LAST_VALUE, ?1) WHERE NAME = ?2",
                       -1, &update, nullptr);
    sqlite3_bind_int64(update, 1, value);
    const QByteArray nameUtf8 = name.toUtf8();
    sqlite3_bind_text(update, 2, nameUtf8.constData(), -1, SQLITE_TRANSIENT);
    const int rc = sqlite3_step(update);
    sqlite3_finalize(update);
    if (rc != SQLITE_DONE)
        throw KorvaException(QString::fromUtf8(sqlite3_errmsg(db)));
    // Kept under the name as the statement wrote it, not the resolved one, so currval finds it
    // under the same spelling.
    session(ctx).currentValues.insert(requested, value);
    sqlite3_result_int64(ctx, value);
}

// Reads the session's memory and not the table: a sequence has no current value until this session
// has called nextval for it.
void currval(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const QString name = text(argv[0]).toUpper();
    const auto &values = session(ctx).currentValues;
    if (!values.contains(name))
        throw KorvaException(QStringLiteral("ORA-08002: sequência %1.CURRVAL ainda não definida nesta sessão").arg(name));
    sqlite3_result_int64(ctx, values.value(name));
}

// A number's text without a mask; a whole number stored as one is printed exactly.
QString numberText(sqlite3_value *v)
{
    return SqliteUdf::text(v);
}

// || prints numbers as TO_CHAR does and dates with the session's NLS_DATE_FORMAT.
void concat(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // NULLs are skipped instead of making the whole result NULL, so 'a' || NULL || 'b' is "ab".
    // When nothing is left, resultText returns NULL.
    QString out;
    for (int i = 0; i < argc; ++i) {
        if (isNull(argv[i]))
            continue;
        // The strict isStoredDate is used for dates, so text that merely starts like one is joined
        // unchanged.
        if (isNumeric(argv[i]))
            out += numberText(argv[i]);
        else if (isStoredDate(argv[i]))
            out += sessionText(ctx, date(argv[i]));
        else
            out += text(argv[i]);
    }
    resultText(ctx, out);
}

// The type of the first argument picks the branch. Text shaped like a date is formatted as a date
// even without a mask. Other text is converted to a number if a second argument was given and
// returned unchanged otherwise. A NULL mask counts as an empty one.
void toChar(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const QString mask = argc > 1 && !isNull(argv[1]) ? text(argv[1]) : QString();
    if (isNumeric(argv[0]) && mask.isEmpty())
        resultText(ctx, numberText(argv[0]));
    else if (isNumeric(argv[0]))
        resultText(ctx, OracleFormat::numberToChar(sqlite3_value_double(argv[0]), mask).toString());
    else if (looksLikeDate(argv[0]))
        resultText(ctx, OracleFormat::dateToChar(date(argv[0]), mask, languageOf(ctx, argc, argv)));
    else if (argc > 1)
        resultText(ctx, OracleFormat::numberToChar(number(argv[0]), mask).toString());
    else
        resultText(ctx, text(argv[0]));
}

void toDate(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // A value already in the stored form is passed through without being parsed, sparing the time
    // zone work of QDateTime.
    if (argc == 1 && isStoredDate(argv[0])) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    // With a single argument, text shaped like a stored date is read in that form before the
    // session's format is considered. With a mask, the mask decides.
    if (looksLikeDate(argv[0]) && argc == 1) {
        resultDate(ctx, date(argv[0]));
        return;
    }
    resultDate(ctx, OracleFormat::toDate(text(argv[0]), argc > 1 ? text(argv[1]) : session(ctx).dateFormat(),
                                         languageOf(ctx, argc, argv)));
}

void toNumber(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (argc > 1 && !isNumeric(argv[0]))
        return resultNumber(ctx, decimal(OracleFormat::toNumber(text(argv[0]), isNull(argv[1]) ? QString() : text(argv[1]))));
    // An integer is handed back as it is, because going through a double would lose digits beyond
    // 2^53.
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER)
        return sqlite3_result_value(ctx, argv[0]);
    resultNumber(ctx, number(argv[0]));
}

QString stringArg(sqlite3_value *v)
{
    return isNumeric(v) ? numberText(v) : text(v);
}

template<bool left>
void pad(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (isNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString s = isNumeric(argv[0]) ? numberText(argv[0]) : text(argv[0]);
    const qint64 width = integer(argv[1]);
    // Leaving out the fill means a blank, while an explicit NULL fill becomes empty and makes the
    // result NULL below.
    const QString fill = argc > 2 ? (isNull(argv[2]) ? QString() : stringArg(argv[2])) : QStringLiteral(" ");
    if (width <= 0 || fill.isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    if (s.size() >= width) {
        // Text that is too long is cut from its right end, for LPAD as well as RPAD: LPAD('abcd',
        // 2) is "ab".
        resultText(ctx, s.left(width));
        return;
    }
    // The fill is repeated past the needed length and then cut, so a fill of several characters
    // may end partway. Width 6 for "x" with "ab" pads with "ababa". The check for an empty fill
    // above is what lets this loop end.
    QString padding;
    while (padding.size() < width - s.size())
        padding += fill;
    padding.truncate(width - s.size());
    resultText(ctx, left ? padding + s : s + padding);
}

void substr(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const QString s = stringArg(argv[0]);
    if (isNull(argv[1]) || (argc > 2 && isNull(argv[2]))) {
        sqlite3_result_null(ctx);
        return;
    }
    qint64 pos = integer(argv[1]);
    // Position 0 is treated as 1.
    if (pos == 0)
        pos = 1;
    // A negative position counts from the end: -3 in a text of 5 characters becomes 3. One that
    // reaches before the start stays below 1 and gives NULL.
    if (pos < 0)
        pos = s.size() + pos + 1;
    if (pos < 1 || pos > s.size()) {
        sqlite3_result_null(ctx);
        return;
    }
    // Without a length the whole size is asked for, since mid stops at the end of the text. A
    // length below 1 leads to an empty text and so to NULL.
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
    // `at` is set so that the loop's own step lands on the starting character. Going forward from
    // position 1 it is -1 and the search begins at index 0; going backward from -1 it is s.size()
    // and the search begins at the last character.
    qsizetype at = start > 0 ? start - 2 : s.size() + start + 1;
    if (start < 0 && at < 1) // a backward search that starts before the text finds nothing
        return sqlite3_result_int(ctx, 0);
    for (; occurrence > 0; --occurrence) {
        // Moving one character past the last hit, and not past its whole length, lets occurrences
        // overlap: the second "aa" in "aaa" is found at position 2.
        at = start > 0 ? s.indexOf(sub, at + 1) : s.lastIndexOf(sub, at - 1);
        if (at < 0)
            break;
    }
    // Indexes are zero-based and positions start at 1, so a miss can be reported as 0.
    sqlite3_result_int64(ctx, at < 0 ? 0 : at + 1);
}

enum class Side { Both, Left, Right };

// The second argument is a set of characters, not a word: LTRIM('xyxa', 'yx') removes each leading
// x or y and leaves "a".
template<Side side>
void trim(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const QString s = stringArg(argv[0]);
    const QString set = argc > 1 ? (isNull(argv[1]) ? QString() : text(argv[1])) : QStringLiteral(" ");
    if (set.isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    // The kept text is [a, b). Both loops stop when the ends meet, so text made only of trimmed
    // characters becomes empty and then NULL.
    qsizetype a = 0, b = s.size();
    if (side != Side::Right)
        while (a < b && set.contains(s.at(a)))
            ++a;
    if (side != Side::Left)
        while (b > a && set.contains(s.at(b - 1)))
            --b;
    resultText(ctx, s.mid(a, b - a));
}

qint64 characters(sqlite3_value *v)
{
    const auto *p = sqlite3_value_text(v);
    const auto *end = p + sqlite3_value_bytes(v);
    qint64 n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx, so counting the others counts characters
    // without converting the text.
    for (; p < end; ++p)
        n += (*p & 0xC0) != 0x80; // one per UTF-8 character
    return n;
}

// LENGTH of a number counts its text (",5" is 2 in a Brazilian session).
void length(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNumeric(argv[0]))
        return sqlite3_result_int64(ctx, numberText(argv[0]).size());
    const qint64 n = characters(argv[0]);
    if (n == 0)
        return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, n);
}

void upper(sqlite3_context *ctx, int, sqlite3_value **argv) { resultText(ctx, stringArg(argv[0]).toUpper()); }
void lower(sqlite3_context *ctx, int, sqlite3_value **argv) { resultText(ctx, stringArg(argv[0]).toLower()); }

void initcap(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    QString s = stringArg(argv[0]).toLower();
    bool start = true;
    // A letter is raised only when what precedes it is neither letter nor digit: "2nd d'água"
    // becomes "2nd D'Água".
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
    // Searching for NULL changes nothing, whereas a NULL replacement acts as an empty one and
    // removes the matches.
    if (isNull(argv[1])) {
        resultText(ctx, s);
        return;
    }
    const QString to = argc > 2 && !isNull(argv[2]) ? stringArg(argv[2]) : QString();
    resultText(ctx, s.replace(stringArg(argv[1]), to));
}

// TRUNC and ROUND of a date to a unit of its format model (DD by default).
QDateTime dateTo(const QDateTime &d, const QString &unit, bool round)
{
    const QDate day = d.date();
    const QString u = unit.toUpper();
    // `low` is the start of the unit holding the value, `high` the start of the next one.
    // Truncation returns low; rounding returns high from `middle` onwards, the middle itself
    // included.
    auto pick = [round](const QDateTime &low, const QDateTime &high, const QDateTime &middle, const QDateTime &value) {
        return round && value >= middle ? high : low;
    };
    if (u == u"DD" || u == u"DDD" || u == u"J") {
        const QDateTime low(day, QTime(0, 0));
        return pick(low, low.addDays(1), QDateTime(day, QTime(12, 0)), d);
    }
    if (u == u"MM" || u == u"MON" || u == u"MONTH" || u == u"RM") {
        const QDateTime low(QDate(day.year(), day.month(), 1), QTime(0, 0));
        // The 16th at midnight is the turning point in each month, whatever its length, so
        // 2024-02-16 rounds to 1 March.
        return pick(low, low.addMonths(1), QDateTime(QDate(day.year(), day.month(), 16), QTime(0, 0)), d);
    }
    if (u == u"YYYY" || u == u"YYY" || u == u"YY" || u == u"Y" || u == u"YEAR" || u == u"SYYYY" || u == u"SYEAR") {
        const QDateTime low(QDate(day.year(), 1, 1), QTime(0, 0));
        return pick(low, low.addYears(1), QDateTime(QDate(day.year(), 7, 1), QTime(0, 0)), d);
    }
    if (u == u"Q") {
        // The first month of the quarter: August gives 7 / 3 * 3 + 1 = 7. Rounding turns on the
        // 16th of the quarter's second month, here 16 August.
        const int first = (day.month() - 1) / 3 * 3 + 1;
        const QDateTime low(QDate(day.year(), first, 1), QTime(0, 0));
        return pick(low, low.addMonths(3), QDateTime(QDate(day.year(), first + 1, 16), QTime(0, 0)), d);
    }
    if (u == u"HH" || u == u"HH12" || u == u"HH24") {
        const QDateTime low(day, QTime(d.time().hour(), 0));
        return pick(low, low.addSecs(3600), low.addSecs(1800), d);
    }
    if (u == u"MI") {
        const QDateTime low(day, QTime(d.time().hour(), d.time().minute()));
        return pick(low, low.addSecs(60), low.addSecs(30), d);
    }
    // The week starts on Sunday under the Brazilian territory (D, DY, DAY), on Monday for IW, on
    // the weekday of the year's first day for WW and of the month's first day for W.
    if (u == u"D" || u == u"DY" || u == u"DAY" || u == u"IW" || u == u"WW" || u == u"W") {
        // Days since the unit's week began. Qt numbers Monday 1 to Sunday 7, so a Wednesday is 2
        // days into an IW week and 3 days into one starting on Sunday. Day 10 of the year is 9 % 7
        // = 2 days into its WW week.
        const int offset = u == u"IW" ? day.dayOfWeek() - 1
            : u == u"WW"              ? (day.dayOfYear() - 1) % 7
            : u == u"W"               ? (day.day() - 1) % 7
                                      : day.dayOfWeek() % 7;
        const QDateTime low(day.addDays(-offset), QTime(0, 0));
        // Seven half days, so a week that starts on Sunday turns at Wednesday noon.
        return pick(low, low.addDays(7), low.addSecs(7 * 43200), d);
    }
    if (u == u"CC" || u == u"SCC") {
        // Centuries start in a year ending in 01: 2024 gives 2001, while 2000 still belongs to the
        // one begun in 1901.
        const QDateTime low(QDate((day.year() - 1) / 100 * 100 + 1, 1, 1), QTime(0, 0));
        return pick(low, low.addYears(100), low.addYears(50), d);
    }
    // The ISO year starts on the Monday of the week of 4 January.
    if (u == u"IYYY" || u == u"IYY" || u == u"IY" || u == u"I") {
        int isoYear = 0;
        // The ISO year can differ from the calendar year around New Year: 2021-01-01 falls in ISO
        // year 2020, so its start has to be taken from isoYear.
        day.weekNumber(&isoYear);
        auto start = [](int year) {
            const QDate fourth(year, 1, 4);
            // Stepping back from 4 January by its weekday reaches that week's Monday. In 2024 it
            // is a Thursday, day 4, so 1 - 4 goes back three days to 1 January.
            return QDateTime(fourth.addDays(1 - fourth.dayOfWeek()), QTime(0, 0));
        };
        return pick(start(isoYear), start(isoYear + 1), QDateTime(QDate(isoYear, 7, 1), QTime(0, 0)), d);
    }
    oracleError("01821", QStringLiteral("formato de data não reconhecido: '%1'").arg(unit));
}

template<bool rounding>
void roundOrTrunc(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (argc > 1 && isNull(argv[1]))
        return sqlite3_result_null(ctx);
    // Whether the second argument is a unit or a count of decimals depends on the first one, so
    // the date test has to come before it is read.
    if (isDate(argv[0]))
        return resultDate(ctx, dateTo(date(argv[0]), argc > 1 ? text(argv[1]) : QStringLiteral("DD"), rounding));
    resultNumber(ctx, roundDecimal(number(argv[0]), argc > 1 ? integer(argv[1]) : 0, !rounding));
}

void mod(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    const double a = number(argv[0]), b = number(argv[1]);
    // The result takes the sign of the first argument: MOD(-11, 4) is -11 - 4 × -2 = -3. A divisor
    // of zero returns the first argument and raises no error.
    resultNumber(ctx, b == 0 ? a : a - b * std::trunc(a / b));
}

// ORA_VARCHAR2(value, length, in characters, column): a value stored in a VARCHAR2(length) column,
// as its text (numbers and dates as Oracle prints them); longer is ORA-12899, trailing blanks
// included. The length counts the UTF-8 bytes unless the column counts characters. Without a
// column, the value of CAST(value AS VARCHAR2(length)), which Oracle refuses with ORA-25137.
void varchar2(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // Stays null for plain text, which can then be measured and returned without conversion. Null,
    // not empty, is the mark for that.
    QString converted;
    if (isNumeric(argv[0]))
        converted = numberText(argv[0]);
    else if (isStoredDate(argv[0]))
        converted = sessionText(ctx, date(argv[0]));
    const bool inCharacters = sqlite3_value_int(argv[2]) != 0;
    // The length is measured on the converted text where there is one, since that is what gets
    // stored. "ação" is 4 characters but 6 bytes, so it fits 4 only when the column counts
    // characters.
    const qint64 length = !converted.isNull() ? (inCharacters ? converted.size() : converted.toUtf8().size())
        : inCharacters                        ? characters(argv[0])
                                              : sqlite3_value_bytes(argv[0]);
    if (length > sqlite3_value_int64(argv[1]) && isNull(argv[3]))
        oracleError("25137", QStringLiteral("valor de dados fora da faixa"));
    if (length > sqlite3_value_int64(argv[1]))
        oracleError("12899", QStringLiteral("valor muito grande para a coluna \"%1\" (real: %2, máximo: %3)")
                                 .arg(text(argv[3])).arg(length).arg(sqlite3_value_int64(argv[1])));
    if (converted.isNull())
        sqlite3_result_value(ctx, argv[0]);
    else
        resultText(ctx, converted);
}

// ORA_NUMBER(value, precision, scale, column): a value stored in a NUMBER(precision, scale)
// column (or CAST to one: no column), rounded to the scale; more whole digits than
// precision − scale is ORA-01438.
void numberColumn(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const qint64 precision = sqlite3_value_int64(argv[1]), scale = sqlite3_value_int64(argv[2]);
    // An integer needs no rounding when the scale is not negative and keeps its exact digits. With
    // a negative scale it goes through roundDecimal like other numbers.
    const bool whole = sqlite3_value_type(argv[0]) == SQLITE_INTEGER && scale >= 0;
    const double v = whole ? 0.0 : roundDecimal(number(argv[0]), scale, false);
    // NUMBER(5, 2) allows three whole digits, so the limit is 1000. The check follows the
    // rounding: 999.994 becomes 999.99 and fits, while 999.995 becomes 1000 and is refused.
    const double limit = std::pow(10.0, double(precision - scale));
    const bool fits = whole ? std::fabs(double(sqlite3_value_int64(argv[0]))) < limit : std::fabs(v) < limit;
    if (!fits)
        oracleError("01438", isNull(argv[3]) ? QStringLiteral("valor maior que a precisão especificada permitida para esta coluna")
                                             : QStringLiteral("valor maior que a precisão especificada permitida para esta coluna (%1)")
                                                   .arg(text(argv[3])));
    if (whole)
        sqlite3_result_value(ctx, argv[0]);
    else
        resultNumber(ctx, v);
}

// GREATEST and LEAST: NULL when any argument is; the others converted to the first one's type
// (a number, a date, or text, where numbers are their text).
template<bool greatest>
void extreme(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    int best = 0;
    // `key` turns an argument into the form to compare. The comparison is strict, so among equal
    // values the first one stays the result.
    auto pick = [&](auto key) {
        auto bestKey = key(argv[0]);
        for (int i = 1; i < argc; ++i) {
            const auto k = key(argv[i]);
            if (greatest ? bestKey < k : k < bestKey) {
                bestKey = k;
                best = i;
            }
        }
    };
    if (isNumeric(argv[0])) {
        // Integers are compared as 64-bit values, because large ones that differ in their last
        // digits can become equal as doubles. One argument of another type moves the whole
        // comparison to doubles.
        const bool whole = std::all_of(argv, argv + argc, [](sqlite3_value *v) { return sqlite3_value_type(v) == SQLITE_INTEGER; });
        if (whole)
            pick([](sqlite3_value *v) { return sqlite3_value_int64(v); });
        else
            pick([](sqlite3_value *v) { return number(v); });
        // A winning number is returned unchanged, but winning text is converted, as the first
        // argument made the result numeric.
        return isNumeric(argv[best]) ? sqlite3_result_value(ctx, argv[best]) : resultNumber(ctx, number(argv[best]));
    }
    if (isStoredDate(argv[0])) {
        auto asDate = [&](sqlite3_value *v) { return isDate(v) ? date(v) : sessionDate(ctx, text(v)); };
        pick(asDate);
        return resultDate(ctx, asDate(argv[best]));
    }
    pick([](sqlite3_value *v) { return stringArg(v); });
    resultText(ctx, stringArg(argv[best]));
}

// REMAINDER(n2, n1): n2 − n1 × the whole number nearest n2 / n1, the even one halfway.
void remainder(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    if (number(argv[1]) == 0)
        oracleError("01476", QStringLiteral("o divisor é igual a zero"));
    // Integers are handled without doubles to stay exact over the full 64-bit range. The divisor
    // -1 is set apart because the smallest integer divided by it overflows.
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_type(argv[1]) == SQLITE_INTEGER) {
        const qint64 a = sqlite3_value_int64(argv[0]), b = sqlite3_value_int64(argv[1]);
        const qint64 r = b == -1 ? 0 : a % b; // truncated: r has a's sign
        // Twice the remainder against the divisor's magnitude tells whether the quotient must go
        // one further from zero. The unsigned type leaves room for the doubling and for the
        // magnitude of the smallest integer.
        const unsigned long long twice = 2ULL * static_cast<unsigned long long>(r < 0 ? -r : r);
        const unsigned long long divisor = b < 0 ? 0ULL - static_cast<unsigned long long>(b) : static_cast<unsigned long long>(b);
        const bool odd = ((b == -1 ? a : a / b) & 1) != 0;
        // For 11 and 4, r is 3 and 6 > 4, giving 3 - 4 = -1. For 10 and 4 it is a tie with the
        // even quotient 2, so r stays 2; for 6 and 4 the quotient 1 is odd, so the result is -2.
        if (twice > divisor || (twice == divisor && odd))
            return sqlite3_result_int64(ctx, (r < 0) == (b < 0) ? r - b : r + b);
        return sqlite3_result_int64(ctx, r);
    }
    resultNumber(ctx, decimal(std::remainder(number(argv[0]), number(argv[1]))));
}

// LISTAGG(value, separator, key, descending, ...): the values' text in the order of the keys
// (NULL keys last ascending, first descending, as Oracle sorts), joined by the separator.
struct ListAggregate
{
    // A copy of one sort key. SQLite's values are valid only during the step call, so the text is
    // copied out to last until the final sort.
    struct Key
    {
        int type = SQLITE_NULL;
        double number = 0;
        QByteArray text;
    };
    struct Item
    {
        QString value;
        std::vector<Key> keys;
    };
    std::vector<Item> items;
    std::vector<bool> descending;
    QString separator;
};

ListAggregate *&listAggregate(sqlite3_context *ctx)
{
    // SQLite gives zeroed memory on the first call for a group and the same block afterwards. Only
    // a pointer is kept there, since SQLite frees the block without running a destructor.
    return *static_cast<ListAggregate **>(sqlite3_aggregate_context(ctx, sizeof(ListAggregate *)));
}

void listaggStep(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    try {
        // After the value and the separator, the arguments come in pairs of key and direction, so
        // a valid count is even.
        if (argc < 2 || argc % 2 != 0)
            throw KorvaException(QStringLiteral("ORA-00909: número inválido de argumentos para LISTAGG"));
        ListAggregate *&state = listAggregate(ctx);
        if (!state) {
            // The separator and the directions are taken from the group's first row and stay fixed
            // for the rest. This happens before the NULL test, so a first row with a NULL value
            // still sets them up.
            state = new ListAggregate;
            state->separator = isNull(argv[1]) ? QString() : stringArg(argv[1]);
            for (int i = 3; i < argc; i += 2)
                state->descending.push_back(sqlite3_value_int(argv[i]) != 0);
        }
        if (isNull(argv[0]))
            return;
        ListAggregate::Item item;
        item.value = isStoredDate(argv[0]) ? sessionText(ctx, date(argv[0]))
                                           : stringArg(argv[0]);
        for (int i = 2; i < argc; i += 2) {
            ListAggregate::Key key;
            key.type = sqlite3_value_type(argv[i]);
            if (isNumeric(argv[i]))
                key.number = sqlite3_value_double(argv[i]);
            else if (key.type != SQLITE_NULL)
                key.text = QByteArray(reinterpret_cast<const char *>(sqlite3_value_text(argv[i])), sqlite3_value_bytes(argv[i]));
            item.keys.push_back(std::move(key));
        }
        state->items.push_back(std::move(item));
    } catch (const std::exception &e) {
        // An exception must not pass through SQLite's C code, so it is turned into an error result
        // here; these callbacks do not go through guarded.
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

int brazilianCollation(void *, int aSize, const void *aData, int bSize, const void *bData);

void listaggFinal(sqlite3_context *ctx)
{
    ListAggregate *&state = listAggregate(ctx);
    // No row reached the step function, so there is no state to free and the list is NULL.
    if (!state)
        return sqlite3_result_null(ctx);
    // Ownership moves to this scope so the state is freed on each way out, and the slot is cleared
    // so that it keeps no dangling pointer.
    std::unique_ptr<ListAggregate> owned(state);
    state = nullptr;
    auto order = [](const ListAggregate::Key &a, const ListAggregate::Key &b) {
        if (a.type == SQLITE_NULL || b.type == SQLITE_NULL)
            return a.type == SQLITE_NULL ? (b.type == SQLITE_NULL ? 0 : 1) : -1; // NULL sorts high
        const bool an = a.type == SQLITE_INTEGER || a.type == SQLITE_FLOAT;
        const bool bn = b.type == SQLITE_INTEGER || b.type == SQLITE_FLOAT;
        // Keys of mixed type keep a consistent order by placing numbers before text.
        if (an != bn)
            return an ? -1 : 1;
        if (an)
            return a.number < b.number ? -1 : (b.number < a.number ? 1 : 0);
        return brazilianCollation(nullptr, int(a.text.size()), a.text.constData(), int(b.text.size()), b.text.constData());
    };
    // The stable sort leaves rows with equal keys, or with no keys at all, in the order they
    // arrived.
    std::stable_sort(owned->items.begin(), owned->items.end(), [&](const auto &x, const auto &y) {
        for (size_t k = 0; k < owned->descending.size(); ++k) {
            const int c = order(x.keys[k], y.keys[k]);
            if (c != 0)
                return owned->descending[k] ? c > 0 : c < 0;
        }
        return false;
    });
    QString out;
    for (size_t i = 0; i < owned->items.size(); ++i)
        out += (i > 0 ? owned->separator : QString()) + owned->items[i].value;
    resultText(ctx, out);
}

void extract(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    const QDateTime d = date(argv[1]);
    const QString field = text(argv[0]);
    // The field must match in upper case, and an unknown one gives a null function pointer, which
    // is tested below.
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
    // Qt moves a day that the target month lacks to that month's last day, so 31 January plus one
    // month is already the end of February. The month-end rule below covers the other direction:
    // 28 February 2023 plus one is 31 March.
    QDate moved = d.date().addMonths(int(integer(argv[1])));
    // Oracle keeps month ends at month ends.
    if (d.date().day() == d.date().daysInMonth())
        moved = QDate(moved.year(), moved.month(), moved.daysInMonth());
    resultDate(ctx, QDateTime(moved, d.time()));
}

void lastDay(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const QDateTime d = date(argv[0]);
    // Only the day changes; the time of day is kept.
    resultDate(ctx, QDateTime(QDate(d.date().year(), d.date().month(), d.date().daysInMonth()), d.time()));
}

// Whole months when both days are the same day of the month or both month ends; otherwise
// the rest in days (and time) over 31, as Oracle counts.
void monthsBetween(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const QDateTime a = date(argv[0]), b = date(argv[1]);
    const int months = (a.date().year() - b.date().year()) * 12 + a.date().month() - b.date().month();
    const bool bothEnds = a.date().day() == a.date().daysInMonth() && b.date().day() == b.date().daysInMonth();
    // In these cases the time of day is left out of the count altogether.
    if (a.date().day() == b.date().day() || bothEnds)
        return resultNumber(ctx, months);
    // For 2024-03-15 against 2024-01-31, months is 2 and days is 15 - 31 = -16, giving 2 - 16 /
    // 31, about 1.4839.
    const double days = a.date().day() - b.date().day() + (a.time().msecsSinceStartOfDay() - b.time().msecsSinceStartOfDay()) / 86400000.0;
    resultNumber(ctx, decimal(months + days / 31.0));
}

void nextDay(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const QDateTime d = date(argv[0]);
    const int wanted = OracleFormat::dayOfWeek(text(argv[1]), session(ctx).dateLanguage());
    // Adding 7 keeps the remainder from being negative: from day 3 to day 1 is (1 - 3 + 7) % 7 = 5
    // days ahead. A date already on the wanted weekday moves a full week, since the answer must
    // lie after it.
    int ahead = (wanted - d.date().dayOfWeek() + 7) % 7;
    resultDate(ctx, d.addDays(ahead == 0 ? 7 : ahead));
}

void chr(sqlite3_context *ctx, int, sqlite3_value **argv) { resultText(ctx, QString(QChar(char16_t(integer(argv[0]))))); }

// ---- BRAZILIAN linguistic order --------------------------------------------------------------

// The letter a character sorts as first: case and accents folded ("Á" and "a" sort as "A").
char32_t primaryWeight(char32_t c)
{
    if (c < 0x80)
        return c >= 'a' && c <= 'z' ? c - 32 : c;
    // Latin-1 letters with accents, from U+00C0: their base letter (0 where none).
    static const char base[] = "AAAAAAACEEEEIIII"  // À-Ï
                               "DNOOOOO\0OUUUUYTS"  // Ð-ß
                               "AAAAAAACEEEEIIII"  // à-ï
                               "DNOOOOO\0OUUUUYTY"; // ð-ÿ
    // A zero entry, like a character outside this range, falls through and sorts by its own code
    // point.
    if (c >= 0xC0 && c <= 0xFF && base[c - 0xC0])
        return char32_t(base[c - 0xC0]);
    return c;
}

char32_t nextCodePoint(const unsigned char *&p, const unsigned char *end)
{
    // At least one byte is consumed on each call, so the caller's loop moves on even over
    // malformed text.
    const unsigned char b = *p++;
    if (b < 0x80 || p >= end)
        return b;
    // The lead byte tells how many bytes follow, and its marker bits are masked off: for two bytes
    // 0x3F >> 1 keeps the low five bits. The loop stops at `end`, so a cut sequence is not read
    // past the text.
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
    char32_t c = b & (0x3F >> extra);
    for (; extra > 0 && p < end; --extra)
        c = (c << 6) | (*p++ & 0x3F);
    return c;
}

// Compares by the folded letters first; texts equal under folding in byte order, so that
// the order is total and a unique index accepts what the binary one does.
int brazilianCollation(void *, int aSize, const void *aData, int bSize, const void *bData)
{
    const auto *a = static_cast<const unsigned char *>(aData), *aEnd = a + aSize;
    const auto *b = static_cast<const unsigned char *>(bData), *bEnd = b + bSize;
    for (const unsigned char *p = a, *q = b;;) {
        if (p == aEnd || q == bEnd) {
            // When one text runs out first, it is the shorter under folding and sorts before the
            // other.
            if (p != aEnd || q != bEnd)
                return p == aEnd ? -1 : 1;
            break;
        }
        const char32_t x = primaryWeight(nextCodePoint(p, aEnd)), y = primaryWeight(nextCodePoint(q, bEnd));
        if (x != y)
            return x < y ? -1 : 1;
    }
    // Reached only when the folded texts are equal. "Casa" and "casa" are told apart here, with
    // "Casa" first because its byte is smaller. Zero is returned only for identical bytes.
    const int c = std::memcmp(a, b, size_t(std::min(aSize, bSize)));
    return c != 0 ? c : aSize - bSize;
}

// ---- bits, bytes and the median ------------------------------------------------------------

void bitAnd(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[1]))
        return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, integer(argv[0]) & integer(argv[1]));
}

// NANVL(n2, n1): n1 where n2 is not a number (NaN), which no NUMBER is.
void nanvl(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_FLOAT && std::isnan(sqlite3_value_double(argv[0])))
        return sqlite3_result_value(ctx, argv[1]);
    resultNumber(ctx, number(argv[0]));
}

// LENGTHB and SUBSTRB count the bytes of the text in UTF-8, the database character set.
void lengthb(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const qint64 n = isNumeric(argv[0]) ? numberText(argv[0]).toUtf8().size() : sqlite3_value_bytes(argv[0]);
    if (n == 0)
        return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, n);
}

// A character the byte range cuts is not split: each of its bytes inside the range is a blank.
void substrb(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (isNull(argv[1]) || (argc > 2 && isNull(argv[2])))
        return sqlite3_result_null(ctx);
    const QByteArray s = stringArg(argv[0]).toUtf8();
    qint64 pos = integer(argv[1]);
    if (pos == 0)
        pos = 1;
    if (pos < 0)
        pos = s.size() + pos + 1;
    const qint64 length = argc > 2 ? integer(argv[2]) : s.size();
    if (pos < 1 || pos > s.size() || length < 1)
        return sqlite3_result_null(ctx);
    const qint64 from = pos - 1, to = std::min<qint64>(s.size(), from + length);
    QByteArray out;
    // The walk starts at the first byte, not at `from`, so it knows where each character begins
    // and can tell when the range cuts one.
    for (qint64 c = 0; c < to;) {
        qint64 end = c + 1;
        while (end < s.size() && (uchar(s[end]) & 0xC0) == 0x80)
            ++end;
        if (c >= from && end <= to)
            out += s.mid(c, end - c);
        else if (end > from)
            out += QByteArray(std::min(end, to) - std::max(c, from), ' ');
        c = end;
    }
    resultText(ctx, QString::fromUtf8(out));
}

// MEDIAN, as an aggregate and over a window (whose rows come and go): the middle value, or the
// mean of the two middle ones; NULLs do not count. Of dates it is a date (the values kept as
// days, to the second).
struct Median
{
    std::multiset<double> values;
    bool dates = false;
};

Median *&median(sqlite3_context *ctx)
{
    // As for LISTAGG, the aggregate block holds only a pointer, which is null until the first
    // value that is not NULL.
    return *static_cast<Median **>(sqlite3_aggregate_context(ctx, sizeof(Median *)));
}

double days(const QDateTime &d)
{
    // The whole part is the Julian day and the fraction the time of day, so noon adds 0.5 and the
    // mean of two dates is a plain average.
    return double(d.date().toJulianDay()) + d.time().msecsSinceStartOfDay() / 86400000.0;
}

// The same code serves as the step and as the inverse step of a window. Both compute v alike, so a
// row that leaves the window finds exactly the value it put in.
template<bool adding>
void medianStep(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    try {
        if (isNull(argv[0]))
            return;
        Median *&state = median(ctx);
        if (!state)
            state = new Median;
        state->dates = isStoredDate(argv[0]);
        const double v = state->dates ? days(date(argv[0])) : number(argv[0]);
        if (adding)
            state->values.insert(v);
        else if (auto it = state->values.find(v); it != state->values.end())
            state->values.erase(it);
    } catch (const std::exception &e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// Also called for each row of a window while more rows may follow, so it reads the state without
// changing or freeing it.
void medianValue(sqlite3_context *ctx)
{
    const Median *state = median(ctx);
    if (!state || state->values.empty())
        return sqlite3_result_null(ctx);
    // With 5 values this is index 2, the middle one. With 4 it is index 1, and the mean is taken
    // with index 2.
    const auto middle = std::next(state->values.begin(), qsizetype(state->values.size() - 1) / 2);
    const double v = state->values.size() % 2 ? *middle : (*middle + *std::next(middle)) / 2;
    if (!state->dates)
        return resultNumber(ctx, decimal(v));
    const qint64 day = qint64(std::floor(v));
    // The fraction is turned back into seconds and rounded: a value ending in .75 gives 64800
    // seconds, or 18:00:00.
    resultDate(ctx, QDateTime(QDate::fromJulianDay(day), QTime(0, 0)).addSecs(std::llround((v - double(day)) * 86400)));
}

void medianFinal(sqlite3_context *ctx)
{
    // The result is set before the state is freed, since medianValue reads it. Clearing the slot
    // afterwards leaves no pointer to freed memory.
    medianValue(ctx);
    std::unique_ptr<Median> owned(median(ctx));
    median(ctx) = nullptr;
}

// One registration. SQLite tells overloads apart by name and argument count, so a function with
// optional arguments needs a row for each count it accepts.
struct Function
{
    const char *name;
    int args; // -1: any number
    Body body;
    int flags;
};

// SQLite may compute a deterministic call with constant arguments once and reuse the result within
// a statement. ORA_NEXTVAL must not be marked so, because each call has to give a new value.
constexpr int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
constexpr int volatileFn = SQLITE_UTF8;

// The choice between guarded and nullPropagating is part of a function's behaviour: ORA_CONCAT and
// the arithmetic need to see a NULL first argument themselves, and ORA_EXTRACT has its value in
// the second one.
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
    {"ORA_TO_DATE", 3, nullPropagating<toDate>, pure},
    {"ORA_SET_NLS", 2, guarded<setNls>, volatileFn},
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
    {"ORA_TRIM", 2, nullPropagating<trim<Side::Both>>, pure},
    {"ORA_LTRIM", 1, nullPropagating<trim<Side::Left>>, pure},
    {"ORA_LTRIM", 2, nullPropagating<trim<Side::Left>>, pure},
    {"ORA_RTRIM", 1, nullPropagating<trim<Side::Right>>, pure},
    {"ORA_RTRIM", 2, nullPropagating<trim<Side::Right>>, pure},
    {"ORA_UPPER", 1, nullPropagating<upper>, pure},
    {"ORA_LOWER", 1, nullPropagating<lower>, pure},
    {"ORA_INITCAP", 1, nullPropagating<initcap>, pure},
    {"ORA_REPLACE", 2, nullPropagating<replace>, pure},
    {"ORA_REPLACE", 3, nullPropagating<replace>, pure},
    {"ORA_TRUNC", 1, nullPropagating<roundOrTrunc<false>>, pure},
    {"ORA_TRUNC", 2, nullPropagating<roundOrTrunc<false>>, pure},
    {"ORA_ROUND", 1, nullPropagating<roundOrTrunc<true>>, pure},
    {"ORA_ROUND", 2, nullPropagating<roundOrTrunc<true>>, pure},
    {"ORA_ADD", 2, guarded<add>, pure},
    {"ORA_SUB", 2, guarded<subtract>, pure},
    {"ORA_MUL", 2, guarded<multiply>, pure},
    {"ORA_DIV", 2, guarded<divide>, pure},
    {"ORA_CMP", 2, guarded<compare>, volatileFn},
    {"ORA_MONTHS_BETWEEN", 2, guarded<monthsBetween>, pure},
    {"ORA_NEXT_DAY", 2, guarded<nextDay>, pure},
    {"ORA_MOD", 2, nullPropagating<mod>, pure},
    {"ORA_EXTRACT", 2, guarded<extract>, pure},
    {"ORA_ADD_MONTHS", 2, nullPropagating<addMonths>, pure},
    {"ORA_LAST_DAY", 1, nullPropagating<lastDay>, pure},
    {"ORA_CHR", 1, nullPropagating<chr>, pure},
    {"ORA_LENGTH", 1, nullPropagating<length>, pure},
    {"ORA_GREATEST", -1, guarded<extreme<true>>, pure},
    {"ORA_LEAST", -1, guarded<extreme<false>>, pure},
    {"ORA_REMAINDER", 2, guarded<remainder>, pure},
    {"ORA_VARCHAR2", 4, nullPropagating<varchar2>, pure},
    {"ORA_NUMBER", 4, nullPropagating<numberColumn>, pure},
    {"ORA_BITAND", 2, nullPropagating<bitAnd>, pure},
    {"ORA_NANVL", 2, nullPropagating<nanvl>, pure},
    {"ORA_LENGTHB", 1, nullPropagating<lengthb>, pure},
    {"ORA_SUBSTRB", 2, nullPropagating<substrb>, pure},
    {"ORA_SUBSTRB", 3, nullPropagating<substrb>, pure},
};

// Guards the list below, which is shared by all connections in the process.
QMutex extensionMutex;
QList<QPair<QString, SqliteFunctions::Extension>> extensions;

} // namespace

// A name already present has its extension replaced in its old place, so the order of installation
// is kept. Connections that are already set up are not touched; the change applies from the next
// install.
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
    // One session per connection, shared as user data by the functions that need it and freed
    // through the destructor given to the first registration.
    auto *state = new SqliteSession;
    SqliteSession::attach(handle, state);
    bool first = true;
    for (const Function &f : functions) {
        // The first registration owns the session and frees it when the connection closes.
        sqlite3_create_function_v2(handle, f.name, f.args, f.flags, state, f.body, nullptr, nullptr,
                                   first ? &SqliteSession::detach : nullptr);
        first = false;
    }
    // Gets the session because it prints dates in the session's format, but passes no destructor,
    // as the first function already owns the state.
    sqlite3_create_function_v2(handle, "ORA_LISTAGG", -1, SQLITE_UTF8, state, nullptr, listaggStep, listaggFinal, nullptr);
    SqliteScalarAggregate::install(handle);
    sqlite3_create_collation_v2(handle, "BRAZILIAN", SQLITE_UTF8, nullptr, brazilianCollation, nullptr);
    // Registered as a window function: medianValue answers for the current frame and the inverse
    // step takes out rows that leave it. The user data is null, so these callbacks must not call
    // session.
    sqlite3_create_window_function(handle, "ORA_MEDIAN", 1, SQLITE_UTF8, nullptr, medianStep<true>, medianFinal,
                                   medianValue, medianStep<false>, nullptr);
    SqliteRegexFunctions::install(handle);
    QMutexLocker lock(&extensionMutex);
    // The extensions run from a copy with the lock released, so one that itself calls addExtension
    // does not deadlock, and a slow one does not hold up other threads.
    const auto installed = extensions;
    lock.unlock();
    for (const auto &e : installed)
        e.second(handle);
}

QString SqliteFunctions::sequenceTableDdl()
{
    // IF NOT EXISTS lets this run again on a database that already has the table, leaving its
    // sequences as they are. nextval relies on these three columns, and on NAME being unique when
    // it updates a row.
    return QStringLiteral("CREATE TABLE IF NOT EXISTS ORA_SEQUENCE ("
                          "NAME TEXT PRIMARY KEY, "
                          "LAST_VALUE INTEGER NOT NULL DEFAULT 0, "
                          "INCREMENT_BY INTEGER NOT NULL DEFAULT 1)");
}
