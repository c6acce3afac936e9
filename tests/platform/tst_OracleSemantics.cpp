// SPDX-License-Identifier: MIT
// Oracle statements and the results Oracle gives for them, run through the translator on a
// real SQLite file: numbers, dates, text, sort order, sequences and anonymous blocks.
#include "db/DatabaseError.h"
#include "sql/SqlTranslationError.h"
#include "sql/SqliteFunctions.h"
#include "support/ScratchDatabase.h"

#include <QProcess>
#include <cstdio>
#include <cstdlib>

#include <QtTest>

namespace {

// Environment variable through which the sequence test hands "path|ending" to a second run of this
// same executable. main() looks at it first: when it is set, the process acts as the child and
// runs no tests. The value is split at the first '|', so the path must not hold one.
const char childVariable[] = "KORVA_SEQUENCE_CHILD";

// The second process of the sequence test: takes values from the file named by the variable,
// in a transaction it commits ("commit"), or one it leaves open when it dies ("crash").
int sequenceChild(const QString &path, const QString &ending)
{
    // The alias given here has to equal the database name set on the query below, since the two
    // are tied together only by that text. The test class's own queries use the same alias.
    Database database;
    database.setAliasName(QStringLiteral("Data_Base"));
    database.setConnectionSettings(ConnectionSettings::parse(path));
    database.open();
    // Both values are taken inside one transaction, so that the "crash" ending really dies with
    // work that was neither committed nor rolled back.
    database.startTransaction();
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("select korva_fis.sq_nota.nextval from dual"));
    for (int i = 0; i < 2; ++i) {
        // Opening the query again runs the statement again and takes the next value. Without the
        // close and reopen the loop would print the first value twice. On the first pass the close
        // meets a query that is not open yet.
        q.close();
        q.open();
        // One value per line: the parent splits the child's output at the line breaks and compares
        // the pieces as text, so nothing else may be printed to stdout.
        std::printf("%lld\n", static_cast<long long>(q.field(0).value().toLongLong()));
    }
    // stdout is a pipe here and therefore buffered, and _Exit does not promise to write buffers
    // out. Without this flush the "crash" ending could die with its two values still unprinted,
    // and the parent would see an empty list.
    std::fflush(stdout);
    // _Exit runs no destructors and no exit handlers, so neither the query nor the database object
    // gets a chance to end the transaction. A plain return or std::exit would not give the same
    // situation. The parent compares only the output, not this exit code.
    if (ending == u"crash")
        std::_Exit(3); // no rollback, no close: the process dies with its transaction open
    database.commit();
    return 0;
}

} // namespace

// QtTest pairs a slot X with X_data and runs X once per data row, with init() before and cleanup()
// after, so a row starts from the same tables and cannot see what another row changed. The slots
// whose body stands here only call check(), which reads the columns "sql" and "expected". Three
// tests differ: bindOnlyTestedForNull and blockFailingHalfWay read columns of their own, and
// sequenceAcrossProcesses has no rows. A new group needs both the slot and its _data method, with
// matching names.
class tst_OracleSemantics : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void statements_data();
    void statements();
    void decodeNulls_data();
    // The body is shared, but the slot must exist under its own name: QtTest finds the rows by
    // adding "_data" to it, and a failure is reported under it.
    void decodeNulls() { check(); }
    void greatestLeast_data();
    void greatestLeast() { check(); }
    void sequencePerRow_data();
    void sequencePerRow() { check(); }
    void emptyText_data();
    void emptyText() { check(); }
    void textOfNumbers_data();
    void textOfNumbers() { check(); }
    void instrBackwards_data();
    void instrBackwards() { check(); }
    void dateNames_data();
    void dateNames() { check(); }
    void numberMaskOverflow_data();
    void numberMaskOverflow() { check(); }
    void dateUnits_data();
    void dateUnits() { check(); }
    void implicitConversions_data();
    void implicitConversions() { check(); }
    void formerEngineErrors_data();
    void formerEngineErrors() { check(); }
    void dmlChecks_data();
    void dmlChecks() { check(); }
    void regexpLike_data();
    void regexpLike() { check(); }
    void regexpReplace_data();
    void regexpReplace() { check(); }
    void regexpSubstrInstr_data();
    void regexpSubstrInstr() { check(); }
    void regexpCount_data();
    void regexpCount() { check(); }
    void regexpRefusals_data();
    void regexpRefusals() { check(); }
    void bitsAndNulls_data();
    void bitsAndNulls() { check(); }
    void bytes_data();
    void bytes() { check(); }
    void median_data();
    void median() { check(); }
    void monthNamesRead_data();
    void monthNamesRead() { check(); }
    void neighbours_data();
    void neighbours() { check(); }
    void bindOnlyTestedForNull_data();
    void bindOnlyTestedForNull();
    void scalarSubqueries_data();
    void scalarSubqueries() { check(); }
    void dateLanguages_data();
    void dateLanguages() { check(); }
    void varchar2Sizes_data();
    void varchar2Sizes() { check(); }
    void oracleCasts_data();
    void oracleCasts() { check(); }
    void blockFailingHalfWay_data();
    void blockFailingHalfWay();
    void sequenceAcrossProcesses();

private:
    // Static because it touches no database: the _data methods only register rows, and the
    // statements in them run later, in check().
    static void addColumns();
    void check();
    QStringList rows(const QString &sql);
    void exec(const QString &sql);
    // Owned here; set by init() and emptied by cleanup(), so it is valid only while a test
    // function runs. The _data methods must not use it.
    std::unique_ptr<ScratchDatabase> m_db;
};

// Builds a new database for the coming row. The expected results in the whole file are worked out
// from the rows inserted here, so changing one value, or adding a row, alters counts, orders,
// medians and sequence values in many tests at once.
void tst_OracleSemantics::init()
{
    m_db = std::make_unique<ScratchDatabase>();
    // The script below inserts into ORA_SEQUENCE, so on SQLite the table has to be created first.
    // With PostgreSQL this definition is left out.
    if (!TestServer::postgreSql())
        m_db->script(SqliteFunctions::sequenceTableDdl());
    // The rows are chosen for their edge cases. CODIGO holds '001' and '2', which read as numbers,
    // 'X', which does not, and a NULL. VALOR is NULL in row 3 and EMISSAO in row 4. Row 3's date
    // is a leap day with a time after noon. The names differ in accents and case to test sorting.
    // LAST_VALUE 0 makes the first NEXTVAL give 1. The quoted names contain the dot: schema and
    // table form one SQLite table name.
    m_db->script(QStringLiteral(
        "CREATE TABLE \"KORVA_FIS.NOTA\" (ID NUMBER PRIMARY KEY, CODIGO VARCHAR2(10), VALOR NUMBER, EMISSAO DATE,"
        " NOME VARCHAR2(40) NOT NULL);"
        "INSERT INTO \"KORVA_FIS.NOTA\" VALUES (1, '001', 10.5, '2023-12-31 00:00:00', 'Zélia');"
        "INSERT INTO \"KORVA_FIS.NOTA\" VALUES (2, '2', 7, '2024-01-01 00:00:00', 'Álvaro');"
        "INSERT INTO \"KORVA_FIS.NOTA\" VALUES (3, 'X', NULL, '2024-02-29 13:30:00', 'alvaro');"
        "INSERT INTO \"KORVA_FIS.NOTA\" VALUES (4, NULL, 3, NULL, 'Bruno');"
        "INSERT INTO ORA_SEQUENCE (NAME, LAST_VALUE) VALUES ('KORVA_FIS.SQ_NOTA', 0);"
        "CREATE TABLE \"KORVA_FIS.TAXA\" (ID NUMBER PRIMARY KEY, TAXA NUMBER(5,2), SIGLA VARCHAR2(2), INICIO DATE);"
        // SQLite's form of a length unit, as the module's table definitions become on SQLite
        "CREATE TABLE \"KORVA_FIS.TEXTO\" (ID NUMBER PRIMARY KEY, BYTES VARCHAR2(4), CARACTERES 'VARCHAR2(4 CHAR)',"
        " EXPLICITO 'VARCHAR2(4 BYTE)', NACIONAL NVARCHAR2(4));"));
}

void tst_OracleSemantics::cleanup()
{
    // A failed comparison returns from its test function at once, and QtTest still calls this
    // method, so the next row gets its new database whatever happened before.
    m_db.reset();
}

// The text form shows in the expected lists: fields joined by '|', NULL as "<null>", numbers with
// a decimal comma, dates as dd/mm/yyyy with the time added when it is not midnight, such as
// "3|29/02/2024 13:30:00".
QStringList tst_OracleSemantics::rows(const QString &sql)
{
    return m_db->rows(sql);
}

// For statements without a result. It catches nothing: an exception goes to the caller, where
// check() turns it into a result and blockFailingHalfWay inspects it.
void tst_OracleSemantics::exec(const QString &sql)
{
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(sql);
    q.execSql();
}

// Each row: statements run in order (the last one a query), and the rows Oracle returns
// ("a|b" per row), or the start of the error Oracle raises ("ORA-01722").
void tst_OracleSemantics::addColumns()
{
    // The names and the types must match the QFETCH calls in check(), which look the columns up by
    // name at run time. "sql" is a list so that one row can run several statements against the
    // same database.
    QTest::addColumn<QStringList>("sql");
    QTest::addColumn<QStringList>("expected");
}

namespace {

using L = QStringList;

void row(const char *name, const QString &sql, const QStringList &expected)
{
    QTest::newRow(name) << QStringList{sql} << expected;
}

// The last statement must be a query, since check() opens it and executes the ones before it. Rows
// that expect an insert, update or ALTER SESSION to fail therefore end in a harmless "select 1
// from dual", which is not reached when the error comes as expected.
void steps(const char *name, const QStringList &sql, const QStringList &expected)
{
    QTest::newRow(name) << sql << expected;
}

} // namespace

void tst_OracleSemantics::statements_data()
{
    addColumns();
    // Hides the function of the same name above, within this method, and has the same effect. Rows
    // here that need several statements call QTest::newRow directly.
    auto row = [](const char *name, const QString &sql, const QStringList &expected) {
        QTest::newRow(name) << QStringList{sql} << expected;
    };
    using L = QStringList;

    // ---- numbers
    row("number: integer division keeps the fraction", "select 7 / 2 from dual", L{"3,5"});
    // 2 / 4 must give 0,5; SQLite's own division of two integers would give 0.
    row("number: division of integer columns", "select id / 4 from korva_fis.nota where id = 2", L{"0,5"});
    // In binary floating point this sum is 0.30000000000000004, so the expected 0,3 shows that the
    // result is not simply a printed double.
    row("number: exact decimal sum", "select 0.1 + 0.2 from dual", L{"0,3"});
    row("number: precedence", "select 1 + 2 * 3 - 8 / 4 from dual", L{"5"});
    row("number: unary minus", "select 5 - -2 from dual", L{"7"});
    row("number: division by zero", "select 1 / 0 from dual", L{"ORA-01476"});
    // The third column is the hard one: the double nearest to 1.005 lies slightly below it, so
    // rounding the binary value would give 1 instead of 1,01. The first two show that a half moves
    // away from zero on both sides, 2.5 to 3 and -2.5 to -3.
    row("number: round half away from zero", "select round(2.5), round(-2.5), round(1.005, 2) from dual", L{"3|-3|1,01"});
    row("number: round negative precision", "select round(1250, -2), round(-1250, -2), round(1234.5678, -1) from dual",
        L{"1300|-1300|1230"});
    // TRUNC cuts toward zero, so -15.79 with one decimal becomes -15,7 and not -15,8. A precision
    // of -2 clears the last two whole digits: 1299 becomes 1200.
    row("number: trunc negative precision", "select trunc(1299, -2), trunc(-15.79, 1), trunc(15.79) from dual",
        L{"1200|-15,7|15"});
    // The quotient is cut toward zero and the rest keeps the dividend's sign: -11 = -2 * 4 - 3 and
    // 11 = -2 * -4 + 3. A divisor of 0 is no error here and returns the dividend, 5, unlike the
    // division above.
    row("number: mod takes the dividend's sign", "select mod(-11, 4), mod(11, -4), mod(5, 0), mod(5.5, 2) from dual",
        L{"-3|3|5|1,5"});
    row("number: text that is a number", "select '10' + 5, '2,5' * 2 from dual", L{"15|5"});
    row("number: text that is not a number", "select 'abc' + 1 from dual", L{"ORA-01722"});
    row("number: text column in arithmetic", "select codigo + 1 from korva_fis.nota where id = 1", L{"2"});
    row("number: text column that is not a number", "select codigo * 1 from korva_fis.nota where id = 3", L{"ORA-01722"});
    row("number: null in arithmetic", "select nvl(valor + 1, -1) from korva_fis.nota where id = 3", L{"-1"});
    row("number: number column against numeric text", "select id from korva_fis.nota where valor = '10,5'", L{"1"});
    row("number: number column against other text", "select id from korva_fis.nota where valor = 'abc'", L{"ORA-01722"});
    // The text column is read as a number, so '001' equals 1. The condition id < 3 keeps out row
    // 3, whose 'X' would raise ORA-01722.
    row("number: text column against a number", "select id from korva_fis.nota where codigo = 1 and id < 3", L{"1"});
    row("number: number column in a list of text", "select id from korva_fis.nota where valor in ('7', '10,5') order by id",
        L{"1", "2"});
    // The sub-query gives '001' and '2', which must compare as 1 and 2, leaving ids 3 and 4. Its
    // own id < 3 matters twice: it avoids the 'X' and also the NULL of row 4, which would make NOT
    // IN true for no row.
    row("number: number column in a sub-query of text",
        "select id from korva_fis.nota where id not in (select codigo from korva_fis.nota where id < 3) order by id",
        L{"3", "4"});
    // Compared as numbers, 10 is greater than 9. SQLite left to itself sorts any number before any
    // text and would return no row.
    row("number: literals of both kinds", "select 1 from dual where 10 > '9'", L{"1"});

    // ---- dates
    row("date: plus days and hours", "select to_char(emissao + 1.5, 'dd/mm/yyyy hh24:mi') from korva_fis.nota where id = 1",
        L{"01/01/2024 12:00"});
    row("date: minus a day across a leap day",
        "select to_char(emissao - 1, 'dd/mm/yyyy hh24:mi') from korva_fis.nota where id = 3", L{"28/02/2024 13:30"});
    // From 1 January to 29 February are 31 + 28 = 59 days, and 13:30 is 13.5 / 24 = 0.5625 of a
    // day.
    row("date: date minus date", "select emissao - to_date('01/01/2024', 'dd/mm/yyyy') from korva_fis.nota where id = 3",
        L{"59,5625"});
    // The difference is rounded to whole hours so that a tiny error in the day fraction cannot
    // fail the test.
    row("date: sysdate minus one is a day ago", "select round((sysdate - (sysdate - 1)) * 24) from dual", L{"24"});
    row("date: date plus date", "select emissao + emissao from korva_fis.nota where id = 1", L{"ORA-00975"});
    // At 13:30 the day is past noon, so ROUND goes up to 1 March while TRUNC stays on the 29th.
    // Rounded to the year, February is before July and goes back to 1 January.
    row("date: trunc and round", "select to_char(trunc(emissao), 'dd/mm hh24:mi'), to_char(round(emissao), 'dd/mm'),"
        " to_char(trunc(emissao, 'MM'), 'dd/mm'), to_char(round(emissao, 'YYYY'), 'dd/mm/yyyy') from korva_fis.nota where id = 3",
        L{"29/02 00:00|01/03|01/02|01/01/2024"});
    // 29/02/2024 is the last day of its month, so adding a month gives the last day of March, the
    // 31st, and not the 29th.
    row("date: add_months and last_day", "select to_char(add_months(emissao, 1), 'dd/mm/yyyy'),"
        " to_char(last_day(emissao), 'dd/mm') from korva_fis.nota where id = 3", L{"31/03/2024|29/02"});
    // Two month ends are a whole number of months apart, hence exactly 1. Otherwise the days left
    // over count as parts of a 31-day month: from 1 February to 15 March is 1 + 14 / 31 =
    // 1,45161290322581.
    row("date: months_between", "select months_between(to_date('31/03/2024','dd/mm/yyyy'), to_date('29/02/2024','dd/mm/yyyy')),"
        " months_between(to_date('15/03/2024','dd/mm/yyyy'), to_date('01/02/2024','dd/mm/yyyy')) from dual",
        L{"1|1,45161290322581"});
    // The result is strictly later than the given date: 18/12/2026 is itself a Friday, and the
    // next one is a week on, the 25th. Both the short and the full weekday name are accepted, in
    // either case.
    row("date: next_day", "select to_char(next_day(to_date('15/12/2026','dd/mm/yyyy'), 'SEXTA'), 'dd/mm/yyyy'),"
        " to_char(next_day(to_date('18/12/2026','dd/mm/yyyy'), 'sexta-feira'), 'dd/mm/yyyy') from dual",
        L{"18/12/2026|25/12/2026"});
    // The text has to be read as a date. Compared as plain text, the stored '2023-12-31' would
    // sort after '01/01/2024' and row 1 would be returned too.
    row("date: text against a date column", "select id from korva_fis.nota where emissao >= '01/01/2024' order by id",
        L{"2", "3"});
    row("date: text between on a date column",
        "select id from korva_fis.nota where emissao between '31/12/2023' and '01/01/2024' order by id", L{"1", "2"});
    // The column's date type has to be carried through the derived table and its quoted, accented
    // alias; otherwise the comparison outside would be between texts.
    row("date: text against a date in a derived table",
        "select * from (select id, emissao \"Emissão\" from korva_fis.nota) where \"Emissão\" >= '01/01/2024' order by 1",
        L{"2|01/01/2024", "3|29/02/2024 13:30:00"});
    row("date: invalid day of month", "select id from korva_fis.nota where emissao >= '31/02/2024'", L{"ORA-01839"});
    row("date: date literal", "select count(*) from korva_fis.nota where emissao < date '2024-01-01'", L{"1"});
    // The text is read as day/month, so '05/06/2024' is 5 June, and '1,25' becomes a number. The
    // last query prints the date year first, so that a swapped day and month would show.
    QTest::newRow("date: text stored in a date column")
        << L{"update korva_fis.nota set emissao = '05/06/2024' where id = 4",
             "insert into korva_fis.nota (id, emissao, valor, nome) values (5, '07/06/2024', '1,25', 'Ana')",
             "select id, to_char(emissao, 'yyyy-mm-dd'), valor from korva_fis.nota where id >= 4 order by id"}
        << L{"4|2024-06-05|3", "5|2024-06-07|1,25"};
    QTest::newRow("date: invalid date stored") << L{"update korva_fis.nota set emissao = '30/02/2024' where id = 4",
                                                    "select 1 from dual"}
                                                 << L{"ORA-01839"};
    // The translator's own message, not an Oracle error: what it does not support is refused by
    // name. check() compares it by its beginning, like an ORA code.
    row("date: refused interval", "select sysdate + interval '1' day from dual", L{"Construção SQL não suportada: INTERVAL"});

    // ---- text
    row("text: literals compare blank-padded", "select 1 from dual where 'a ' = 'a'", L{"1"});
    // The shorter literal is padded with blanks before comparing: 'ab ' against 'a  ' is decided
    // at the second place, where 'b' is greater than a blank.
    row("text: blank-padded order", "select 1 from dual where 'ab' > 'a  '", L{"1"});
    row("text: a column is not padded", "select count(*) from korva_fis.nota where nome = 'Bruno '", L{"0"});
    row("text: text column against text", "select id from korva_fis.nota where codigo = '001'", L{"1"});

    // ---- order
    row("order: nulls last ascending", "select id from korva_fis.nota order by valor", L{"4", "2", "1", "3"});
    // SQLite counts NULL as smaller than any value, which would put row 3 last here and first in
    // the ascending order above. Both results have to be turned round.
    row("order: nulls first descending", "select id from korva_fis.nota order by valor desc", L{"3", "1", "2", "4"});
    row("order: nulls placed as written", "select id from korva_fis.nota order by valor nulls first, id", L{"3", "4", "2", "1"});
    // Folding makes the names of rows 2 and 3 equal, yet the order is still fixed: alvaro comes
    // first although its id is higher. The ties are therefore not left to the order of the rows.
    row("order: accents and case folded", "select nome from korva_fis.nota order by nome",
        L{"alvaro", "Álvaro", "Bruno", "Zélia"});
    row("order: by position, descending", "select id, nome from korva_fis.nota order by 2 desc, 1",
        L{"1|Zélia", "4|Bruno", "2|Álvaro", "3|alvaro"});
    row("order: derived table", "select * from (select nome \"Nome\" from korva_fis.nota where id > 1) order by \"Nome\"",
        L{"alvaro", "Álvaro", "Bruno"});
    // Row 3 joins Zélia and row 4 joins Álvaro, while rows 1 and 2 find no partner. Their NULL
    // names go last, in order of n.id, which gives 4, 3, 1, 2.
    row("order: outer-joined column", "select n.id from korva_fis.nota n, korva_fis.nota m "
        "where n.id = m.id(+) + 2 order by m.nome, n.id", L{"4", "3", "1", "2"});
    row("order: numbers and dates keep their order", "select id from korva_fis.nota order by emissao desc, id",
        L{"4", "3", "2", "1"});
}

void tst_OracleSemantics::statements()
{
    check();
}

// Runs one data row: the statements before the last through exec(), the last through rows(), then
// one comparison. An exception at any step ends the run and its message takes the place of the
// rows, so a test for an error and a test for a result are written the same way.
void tst_OracleSemantics::check()
{
    QFETCH(QStringList, sql);
    QFETCH(QStringList, expected);
    QStringList result;
    try {
        // Stops one short of the end, as the last entry is the query. Writing i + 1 < size rather
        // than i < size - 1 makes no difference with the signed type. The list must hold at least
        // one statement, since last() needs an element.
        for (qsizetype i = 0; i + 1 < sql.size(); ++i)
            exec(sql.at(i));
        result = rows(sql.last());
    } catch (const KorvaException &e) {
        // KorvaException is caught rather than a narrower type because the expected errors come
        // from the translator, from conversions and from the engine.
        result = QStringList{e.message()};
        // An expected "ORA-01722" matches any message that begins with it. The result is then set
        // to the expected list so that the comparison below succeeds; otherwise the full message
        // stays in the result and QCOMPARE prints it. With more than one expected row an error can
        // never match.
        if (expected.size() == 1 && !e.message().isEmpty() && e.message().startsWith(expected.first()))
            result = expected;
    }
    QCOMPARE(result, expected);
}

// DECODE matches NULL with NULL whatever gives the search value; literals compare by type.
void tst_OracleSemantics::decodeNulls_data()
{
    addColumns();
    row("decode: null literal", "select decode(codigo, null, 'nulo', codigo) from korva_fis.nota order by id",
        L{"001", "2", "X", "nulo"});
    // The search value is the column here: only row 4 has a NULL codigo, so only there does it
    // match the NULL being decoded.
    row("decode: null from a column", "select decode(null, codigo, 'nulo', 'outro') from korva_fis.nota order by id",
        L{"outro", "outro", "outro", "nulo"});
    row("decode: null from a function",
        "select decode(valor, to_number(null), 'sem valor', 'com valor') from korva_fis.nota order by id",
        L{"com valor", "com valor", "sem valor", "com valor"});
    // MAX over no rows is NULL, so the search value is NULL at run time though nothing in the
    // statement's text says so. Row 4 matches it, row 3 with 'X' does not.
    row("decode: null from a sub-query",
        "select decode(codigo, (select max(codigo) from korva_fis.nota where id > 10), 'nulo', 'outro')"
        " from korva_fis.nota where id >= 3 order by id", L{"outro", "nulo"});
    // In row 3 both valor and valor + 1 are NULL and count as equal, which a plain '=' would not
    // give. In row 2 they are 7 and 8.
    row("decode: null from an expression",
        "select decode(valor, valor + 1, 'igual', 'outro') from korva_fis.nota where id in (2, 3) order by id",
        L{"outro", "igual"});
    // The search values are numbers, so codigo is compared as one and '001' matches 1.
    row("decode: text column against a number", "select decode(codigo, 1, 'um', 2, 'dois', 'outro') from korva_fis.nota"
        " where id < 3 order by id", L{"um", "dois"});
    row("decode: number column against text", "select decode(valor, '10,5', 'dez e meio', 'outro') from korva_fis.nota"
        " where id < 3 order by id", L{"dez e meio", "outro"});
    row("decode: no match and no default", "select decode(id, 9, 'nove') from korva_fis.nota where id = 1", L{"<null>"});
}

// Any NULL argument gives NULL; the others are converted to the first argument's type.
void tst_OracleSemantics::greatestLeast_data()
{
    addColumns();
    row("greatest: a null argument", "select greatest(1, null, 3), least(2, null), greatest(null, 'a') from dual",
        L{"<null>|<null>|<null>"});
    row("greatest: a null column", "select greatest(valor, id), least(valor, id) from korva_fis.nota order by id",
        L{"10,5|1", "7|2", "<null>|<null>", "4|3"});
    // greatest(2, '10') is 10 because the first argument makes it a comparison of numbers. In the
    // next row the first argument is text, so '9' is greater than '10'.
    row("greatest: numbers first, text converted", "select greatest(10, '9'), least(10, '9'), greatest(2, '10') from dual",
        L{"10|9|10"});
    row("greatest: text first, numbers converted", "select greatest('10', 9), least('10', 9) from dual", L{"9|10"});
    row("greatest: text that is no number", "select greatest(1, 'x') from dual", L{"ORA-01722"});
    row("greatest: texts", "select greatest('abc', 'abd', 'ab'), least('abc', 'abd', 'ab') from dual", L{"abd|ab"});
    row("greatest: dates", "select to_char(greatest(emissao, to_date('01/02/2024', 'dd/mm/yyyy')), 'dd/mm/yyyy')"
        " from korva_fis.nota where id < 4 order by id", L{"01/02/2024", "01/02/2024", "29/02/2024"});
}

// A sequence advances once per row however often the statement names it; CURRVAL in the same
// statement is that new value.
void tst_OracleSemantics::sequencePerRow_data()
{
    addColumns();
    row("sequence: named twice", "select korva_fis.sq_nota.nextval, korva_fis.sq_nota.nextval from dual", L{"1|1"});
    // CURRVAL stands first in the select list, yet must already show the value that NEXTVAL takes
    // for this row.
    row("sequence: currval before nextval", "select korva_fis.sq_nota.currval, korva_fis.sq_nota.nextval from dual",
        L{"1|1"});
    // Only the last statement's rows are compared. The first takes 1 and the second takes 2, each
    // once although the sequence is named twice; CURRVAL alone then takes nothing and still gives
    // 2.
    steps("sequence: then currval",
         L{"select korva_fis.sq_nota.nextval, korva_fis.sq_nota.nextval from dual",
           "select korva_fis.sq_nota.nextval + 0, korva_fis.sq_nota.currval from dual",
           "select korva_fis.sq_nota.currval from dual"},
         L{"2"});
    steps("sequence: insert values",
         L{"insert into korva_fis.nota (id, nome, valor) values (korva_fis.sq_nota.nextval + 10, 'Seq', korva_fis.sq_nota.nextval)",
           "select id, valor from korva_fis.nota where nome = 'Seq'"},
         L{"11|1"});
    // Three source rows must take exactly the values 1 to 3. The sum counts the rows where NEXTVAL
    // + 10 in one column and CURRVAL in the other agree. Which source row got which number is not
    // tested. The condition id <= 3 keeps the new rows, 11 to 13, out of the source.
    steps("sequence: insert select, once per row",
         L{"insert into korva_fis.nota (id, nome, valor) select korva_fis.sq_nota.nextval + 10, nome,"
           " korva_fis.sq_nota.currval from korva_fis.nota where id <= 3",
           "select count(*), min(valor), max(valor), sum(case when id = valor + 10 then 1 else 0 end)"
           " from korva_fis.nota where id > 10"},
         L{"3|1|3|3"});
}

// Oracle has no empty text: what would be '' is NULL.
void tst_OracleSemantics::emptyText_data()
{
    addColumns();
    // NVL makes an empty result visible as 'nulo', telling NULL from an empty text. The '|' joined
    // to the last column shows that LTRIM leaves the blank on the right.
    row("empty: trim", "select nvl(trim('   '), 'nulo'), nvl(ltrim('xxx', 'x'), 'nulo'), nvl(rtrim('  '), 'nulo'),"
        " nvl(ltrim('  '), 'nulo'), rtrim('axx', 'x'), ltrim('  a ') || '|' from dual",
        L{"nulo|nulo|nulo|nulo|a|a |"});
    row("empty: trim from", "select nvl(trim(leading 'x' from 'xxx'), 'nulo'), trim(trailing '0' from '1200') from dual",
        L{"nulo|12"});
    // Padding to a length shorter than the text cuts it: lpad('abc', 2) is 'ab'. The fill text is
    // repeated and cut as needed, and a length of 0 or below gives NULL.
    row("empty: lpad and rpad", "select nvl(lpad('abc', 0), 'nulo'), lpad('abc', 2), rpad('abc', 5, 'xy'),"
        " nvl(rpad('abc', -1), 'nulo'), lpad('7', 3, '0') from dual",
        L{"nulo|ab|abcxy|nulo|007"});
    row("empty: substr past the end", "select nvl(substr('abc', 4), 'nulo'), nvl(substr('abc', 2, 0), 'nulo'),"
        " substr('abc', -2), nvl(substr('abc', -4), 'nulo') from dual", L{"nulo|nulo|bc|nulo"});
    // A NULL search text changes nothing, whereas a missing or NULL replacement removes what is
    // found: 'banana' without 'an' is 'ba'.
    row("empty: replace", "select replace('banana', 'a'), replace('banana', null, 'x'), nvl(replace('aaa', 'a'), 'nulo'),"
        " replace('banana', 'an', null), replace(null, 'a', 'b') from dual", L{"bnn|banana|nulo|ba|<null>"});
    // A new word starts after anything that is neither letter nor digit, so the hyphen and the
    // apostrophe both start one. In '3a' the digit opens the word and the letter stays small.
    // Accented letters change case too.
    row("empty: initcap", "select initcap('jOÃO da silva-souza o''neil 3a ÉDEN'), nvl(initcap(substr('a', 2)), 'nulo') from dual",
        L{"João Da Silva-Souza O'Neil 3a Éden|nulo"});
    row("empty: of a column", "select nvl(replace(codigo, 'X'), 'nulo'), nvl(trim(lpad(codigo, 0)), 'nulo')"
        " from korva_fis.nota where id = 3", L{"nulo|nulo"});
}

// Text functions take a number's text as TO_CHAR prints it (decimal comma, no leading zero).
void tst_OracleSemantics::textOfNumbers_data()
{
    addColumns();
    // 0.5 is ',5', two characters, and -12.25 is '-12,25', six.
    row("number text: length", "select length(0.5), length(-12.25), length(100) from dual", L{"2|6|3"});
    row("number text: of a column", "select length(valor), substr(valor, 2), instr(valor, ',') from korva_fis.nota where id = 1",
        L{"4|0,5|3"});
    row("number text: pad and substr", "select substr(1234.5, 2, 3), lpad(12, 5, '*'), rpad(1.5, 4, 0), lpad(7, 3, 0) from dual",
        L{"234|***12|1,50|007"});
    // The results are texts, not numbers: LTRIM of 1100 gives '00', which would become 0 if it
    // were turned back into a number.
    row("number text: case and trim", "select upper(2.5), lower(-3), trim(10), ltrim(1100, '1'), rtrim(1100, '0') from dual",
        L{"2,5|-3|10|00|11"});
    row("number text: replace", "select replace(1.5, ',', '.'), replace(1000, '0') from dual", L{"1.5|1"});
}

// INSTR: a negative start counts from the end and searches backwards; occurrences may overlap.
void tst_OracleSemantics::instrBackwards_data()
{
    addColumns();
    // In this text 'OR' starts at 2, 5 and 14. From position 3 the second one found is 14. In
    // 'AAA' the second 'AA' starts inside the first, at 2.
    row("instr: forward with occurrence", "select instr('CORPORATE FLOOR', 'OR', 3, 2), instr('AAA', 'AA', 1, 2) from dual",
        L{"14|2"});
    // The text has 15 characters, so -3 means position 13. Going back from there finds 5 and then
    // 2, so the second occurrence is 2. From -1 the finds are 14, 5 and 2, and a fourth does not
    // exist, hence 0.
    row("instr: backward", "select instr('CORPORATE FLOOR', 'OR', -3, 2), instr('CORPORATE FLOOR', 'OR', -1),"
        " instr('CORPORATE FLOOR', 'OR', -1, 3), instr('CORPORATE FLOOR', 'OR', -1, 4) from dual", L{"2|14|2|0"});
    row("instr: backward from before the start", "select instr('abc', 'a', -4), instr('abc', 'c', -2), instr('abc', 'a', 0)"
        " from dual", L{"0|0|0"});
    row("instr: a column", "select instr(nome, 'a', -1) from korva_fis.nota where id = 3", L{"4"});
}

// TO_CHAR of dates: names in Portuguese in the case of their element, padded to the longest
// name unless FM, which switches padding off and back on.
void tst_OracleSemantics::dateNames_data()
{
    addColumns();
    // The longest Portuguese month name, fevereiro, has 9 letters, so Dezembro gets one blank
    // before the one written in the mask. Texts in double quotes are copied as they stand.
    row("date names: month padded", "select to_char(emissao, 'DD \"de\" Month \"de\" YYYY') from korva_fis.nota where id = 1",
        L{"31 de Dezembro  de 2023"});
    row("date names: fill mode", "select to_char(emissao, 'fmDD \"de\" month \"de\" YYYY') from korva_fis.nota where id = 2",
        L{"1 de janeiro de 2024"});
    // FM also drops leading zeros, giving 1/1. The second FM turns padding on again, and the time
    // comes out as 00:00.
    row("date names: FM switched back", "select to_char(emissao, 'FMDD/MM FMHH24:MI') from korva_fis.nota where id = 2",
        L{"1/1 00:00"});
    row("date names: abbreviations", "select to_char(emissao, 'Dy, DD MON YY'), to_char(emissao, 'dy mon')"
        " from korva_fis.nota where id = 3", L{"Qui, 29 FEV 24|qui fev"});
    // Segunda-feira sets the width of 13, so DOMINGO is followed by six blanks. The quoted full
    // stop makes them visible.
    row("date names: day padded", "select to_char(emissao, 'DAY\".\"'), to_char(emissao, 'fmDay\".\"') from korva_fis.nota where id = 1",
        L{"DOMINGO      .|Domingo."});
    row("date names: accents", "select to_char(to_date('07/03/2026', 'dd/mm/yyyy'), 'FMDay, DD \"de\" Month') from dual",
        L{"Sábado, 7 de Março"});
    // 29 February is day 60. WW counts weeks from 1 January, (60 - 1) / 7 + 1 = 9 in whole
    // numbers, and W from the first of the month, (29 - 1) / 7 + 1 = 5. D counts from Sunday, so
    // Thursday is 5.
    row("date names: numbers of the date", "select to_char(emissao, 'Q WW W D DDD'), to_char(emissao, 'HH:MI PM')"
        " from korva_fis.nota where id = 3", L{"1 09 5 5 060|01:30 PM"});
    row("date names: unknown element", "select to_char(emissao, 'DD/XX') from korva_fis.nota where id = 3", L{"ORA-01821"});
}

// A number wider than its mask prints as '#' over the mask's width and its sign place.
void tst_OracleSemantics::numberMaskOverflow_data()
{
    addColumns();
    // '999' has three digit places and one for the sign, so four '#' are printed. '99D99' has five
    // places plus the sign, so six.
    row("number mask: too wide", "select to_char(12345, '999'), to_char(-55, '9'), to_char(1234.5, '99D99') from dual",
        L{"####|##|######"});
    row("number mask: fits", "select to_char(123, '999'), to_char(-5, '99'), to_char(12.5, '99D99') from dual",
        L{" 123| -5| 12,50"});
}

// TRUNC and ROUND of a date by every unit of Oracle's; 29/02/2024 13:30 is a Thursday.
void tst_OracleSemantics::dateUnits_data()
{
    addColumns();
    const QString d = QStringLiteral("to_date('29/02/2024 13:30', 'dd/mm/yyyy hh24:mi')");
    // Builds one query with a TRUNC and a ROUND column for each unit in the list and repeats the
    // expected pair as often. Only units that share both results may be listed together; one that
    // differs needs its own call.
    auto units = [&](const char *name, const QStringList &unitList, const QString &truncated, const QString &rounded) {
        QStringList columns;
        QStringList expected;
        for (const QString &u : unitList) {
            columns << QStringLiteral("to_char(trunc(%1, '%2'), 'dd/mm/yyyy hh24:mi')").arg(d, u)
                    << QStringLiteral("to_char(round(%1, '%2'), 'dd/mm/yyyy hh24:mi')").arg(d, u);
            expected << truncated << rounded;
        }
        row(name, QStringLiteral("select %1 from dual").arg(columns.join(QStringLiteral(", "))), L{expected.join(u'|')});
    };
    units("date unit: year", {"YYYY", "SYYYY", "YEAR", "YYY", "YY", "Y"}, "01/01/2024 00:00", "01/01/2024 00:00");
    // The century starts in 2001, not 2000. 2024 lies in its first half, so ROUND goes back to the
    // same day as TRUNC.
    units("date unit: century", {"CC", "SCC"}, "01/01/2001 00:00", "01/01/2001 00:00");
    units("date unit: ISO year", {"IYYY", "IY", "I"}, "01/01/2024 00:00", "01/01/2024 00:00");
    // A quarter rounds up from the 16th of its second month. 29 February is past that, so the
    // result is 1 April.
    units("date unit: quarter", {"Q"}, "01/01/2024 00:00", "01/04/2024 00:00");
    units("date unit: month", {"MONTH", "MON", "MM", "RM"}, "01/02/2024 00:00", "01/03/2024 00:00");
    // Weeks of the year begin on the weekday of 1 January, a Monday in 2024, which is why this row
    // equals the ISO week below. Thursday 13:30 is a little more than three and a half days after
    // Monday 26/02, so it rounds up.
    units("date unit: week of the year", {"WW"}, "26/02/2024 00:00", "04/03/2024 00:00");
    units("date unit: ISO week", {"IW"}, "26/02/2024 00:00", "04/03/2024 00:00");
    // Weeks of the month begin on the weekday of the 1st. 1 February 2024 was a Thursday, so the
    // 29th starts a week itself, and 13.5 hours are far from half of one.
    units("date unit: week of the month", {"W"}, "29/02/2024 00:00", "29/02/2024 00:00");
    units("date unit: week from Sunday", {"DAY", "DY", "D"}, "25/02/2024 00:00", "03/03/2024 00:00");
    units("date unit: day", {"DDD", "DD", "J"}, "29/02/2024 00:00", "01/03/2024 00:00");
    units("date unit: hour", {"HH", "HH12", "HH24"}, "29/02/2024 13:00", "29/02/2024 14:00");
    units("date unit: minute", {"MI"}, "29/02/2024 13:30", "29/02/2024 13:30");
    // The last minute of June still goes back to January, while the first moment of July goes
    // forward to the next year.
    row("date unit: round of the year from July", "select to_char(round(to_date('01/07/2024', 'dd/mm/yyyy'), 'YYYY'), 'dd/mm/yyyy'),"
        " to_char(round(to_date('30/06/2024 23:59', 'dd/mm/yyyy hh24:mi'), 'YEAR'), 'dd/mm/yyyy') from dual",
        L{"01/01/2025|01/01/2024"});
    row("date unit: unknown", "select trunc(emissao, 'XX') from korva_fis.nota where id = 3", L{"ORA-01821"});
    row("date unit: unknown in round", "select round(emissao, 'SEMANA') from korva_fis.nota where id = 3", L{"ORA-01821"});
}

// Where Oracle converts implicitly: NVL to its first argument's type, a DATE joined to text with
// the session's date format (DD/MM/YYYY until changed).
void tst_OracleSemantics::implicitConversions_data()
{
    addColumns();
    // The expected error is the point: 'nada' has to be turned into a number because valor is one,
    // and it cannot be.
    row("conversion: nvl of a number with text", "select nvl(valor, 'nada') from korva_fis.nota where id = 3", L{"ORA-01722"});
    row("conversion: nvl of a number with numeric text", "select nvl(valor, '2,5') from korva_fis.nota where id = 3", L{"2,5"});
    row("conversion: date joined to text", "select 'Emitida em ' || emissao from korva_fis.nota where id = 2",
        L{"Emitida em 01/01/2024"});
}

// Statements Oracle answers that the engines refused.
void tst_OracleSemantics::formerEngineErrors_data()
{
    addColumns();
    steps("engine: update with a table alias",
         L{"update korva_fis.nota n set n.valor = n.valor * 2, n.codigo = 'D' where n.id = 2",
           "select valor, codigo from korva_fis.nota where id = 2"},
         L{"14|D"});
    steps("engine: delete with a table alias",
         L{"delete from korva_fis.nota n where n.id = 4", "delete korva_fis.nota n where n.id = 3",
           "select count(*) from korva_fis.nota"},
         L{"2"});
    // G and D stand for the session's separators, here '.' and ',', while a comma and a point
    // written in the mask stand for themselves. S takes the sign in front, MI after the digits,
    // and X reads hexadecimal.
    row("engine: to_number with a mask", "select to_number('1.234,56', '9G999D99'), to_number('1,234.5', '9,999.99'),"
        " to_number('-12', 'S99'), to_number('12-', '99MI'), to_number('FF', 'XX') from dual",
        L{"1234,56|1234,5|-12|-12|255"});
    row("engine: to_number with a mask too narrow", "select to_number('12.345', '99') from dual", L{"ORA-01722"});
    // The quotient goes to the nearest whole number, not toward zero as in MOD, and a tie goes to
    // the even one. 11 / 4 is near 3, leaving -1. 10 / 4 = 2.5 goes to 2, leaving 2, and 9 / 6 =
    // 1.5 goes to 2, leaving -3.
    row("engine: remainder", "select remainder(11, 4), remainder(10, 4), remainder(-11, 4), remainder(9, 6),"
        " remainder(10.5, 4) from dual", L{"-1|2|1|-3|-1,5"});
    row("engine: remainder by zero", "select remainder(1, 0) from dual", L{"ORA-01476"});
    row("engine: listagg", "select listagg(id, '-') within group (order by valor desc) from korva_fis.nota",
        L{"3-1-2-4"});
    // NULLs are skipped together with their separator: row 4 adds nothing to the codes, and row 3
    // leaves no empty place between '7' and '3'.
    row("engine: listagg of text and numbers", "select listagg(codigo) within group (order by id),"
        " listagg(valor, '; ') within group (order by id) from korva_fis.nota", L{"0012X|10,5; 7; 3"});
    // id - mod(id, 2) puts ids 2 and 3 into group 2. The order inside the list is descending by id
    // and independent of the order of the groups.
    row("engine: listagg per group", "select id - mod(id, 2), listagg(nome, ',') within group (order by id desc)"
        " from korva_fis.nota group by id - mod(id, 2) order by 1", L{"0|Zélia", "2|alvaro,Álvaro", "4|Bruno"});
    row("engine: listagg of no rows", "select listagg(nome, ',') within group (order by id) from korva_fis.nota where id > 10",
        L{"<null>"});
    // The operands or products go beyond 32 bits but stay within 64. The two largest are printed
    // through TO_CHAR, so each digit is compared; a double could not hold 9223372036854775806
    // exactly.
    row("engine: integer overflow", "select 3000000000 * 4, 2147483647 * 2, 99999 * 99999,"
        " to_char(2147483647 * 3000000000), to_char(9223372036854775807 - 1) from dual",
        L{"12000000000|4294967294|9999800001|6442450941000000000|9223372036854775806"});
    // SQLite refuses what it cannot hold exactly; PostgreSQL's numeric holds it.
    row("engine: integers beyond 64 bits", "select to_char(9223372036854775807 + 10), to_char(3000000000 * 4000000000),"
        " to_char(-9223372036854775807 - 10) from dual",
        TestServer::postgreSql() ? L{"9223372036854775817|12000000000000000000|-9223372036854775817"} : L{"ORA-01426"});
    row("engine: round of a binary float", "select round(cast(2.34567 as float), 2), trunc(cast(2.34567 as float), 3) from dual",
        L{"2,35|2,345"});
}

// What a column takes as Oracle checks it: text within its VARCHAR2, numbers rounded to the
// scale and within the precision of its NUMBER, values without a column list converted by the
// table's column types. PostgreSQL checks a NUMBER's size itself and refuses with its own message.
void tst_OracleSemantics::dmlChecks_data()
{
    addColumns();
    const bool server = TestServer::postgreSql();
    const QString tooLong = QStringLiteral("ORA-12899");
    // PostgreSQL's own message is expected there. As check() compares beginnings, the message has
    // to start with this text.
    const QString tooWide = server ? QStringLiteral("numeric field overflow") : QStringLiteral("ORA-01438");
    // '1,005' is stored as 1,01, and the update gives 1,01 * 2 + 0,004 = 2,024, stored as 2,02.
    // Had the insert kept 1,005, the result would be 2,01, so the row proves the rounding at both
    // steps.
    steps("dml: number rounded to the scale",
          L{"insert into korva_fis.taxa (id, taxa) values (1, 123.456)", "insert into korva_fis.taxa (id, taxa) values (2, '1,005')",
            "update korva_fis.taxa set taxa = taxa * 2 + 0.004 where id = 2", "select id, taxa from korva_fis.taxa order by id"},
          L{"1|123,46", "2|2,02"});
    // 999.995 has only three whole digits, which NUMBER(5,2) allows, but rounding to two decimals
    // makes it 1000.00. The precision therefore has to be checked after rounding.
    steps("dml: number beyond the precision", L{"insert into korva_fis.taxa (id, taxa) values (1, 999.995)", "select 1 from dual"},
          L{tooWide});
    steps("dml: number beyond the precision by update",
          L{"insert into korva_fis.taxa (id, taxa) values (1, 500)", "update korva_fis.taxa set taxa = taxa * 2 where id = 1",
            "select 1 from dual"},
          L{tooWide});
    steps("dml: text within its size", L{"insert into korva_fis.taxa (id, sigla) values (1, 'SC')", "select sigla from korva_fis.taxa"},
          L{"SC"});
    steps("dml: text too long", L{"insert into korva_fis.taxa (id, sigla) values (1, 'SCX')", "select 1 from dual"}, L{tooLong});
    steps("dml: text too long by update",
          L{"insert into korva_fis.taxa (id, sigla) values (1, 'S')", "update korva_fis.taxa set sigla = sigla || 'CX'",
            "select 1 from dual"},
          L{tooLong});
    // With no column list, the types must be taken from the table by position: the second value
    // becomes a number, the fourth a date.
    steps("dml: insert without a column list converts by column type",
          L{"insert into korva_fis.taxa values (1, '12,5', 'PR', '05/06/2024')",
            "select taxa, sigla, to_char(inicio, 'yyyy-mm-dd') from korva_fis.taxa"},
          L{"12,5|PR|2024-06-05"});
}

// A sub-query used as a value gives its only row, NULL without rows, and ORA-01427 when it
// returns more than one, wherever it stands; sub-queries of tables, IN and EXISTS return rows.
void tst_OracleSemantics::scalarSubqueries_data()
{
    addColumns();
    const QStringList tooMany{QStringLiteral("ORA-01427")};
    row("scalar: one row", "select (select nome from korva_fis.nota where id = 2) from dual", L{"Álvaro"});
    row("scalar: no row", "select (select nome from korva_fis.nota where id = 9) from dual", L{"<null>"});
    // SQLite itself would quietly use the first row here, so the error has to be brought about by
    // the translated statement.
    row("scalar: two rows in the columns", "select (select nome from korva_fis.nota where id > 1) from dual", tooMany);
    // Rows 3 and 4 are both NULL for different reasons: row 4 exists with a NULL codigo, and row 5
    // does not exist.
    row("scalar: correlated, one row each", "select n.id, (select m.codigo from korva_fis.nota m where m.id = n.id + 1)"
        " from korva_fis.nota n order by n.id", L{"1|2", "2|X", "3|<null>", "4|<null>"});
    // Only n.id = 1 finds two rows, 2 and 3. One such row is enough to fail the whole query.
    row("scalar: correlated, two rows for one", "select n.id, (select m.id from korva_fis.nota m where m.id > n.id and m.id < 4)"
        " from korva_fis.nota n order by n.id", tooMany);
    row("scalar: in WHERE", "select id from korva_fis.nota where valor = (select valor from korva_fis.nota where id < 3)", tooMany);
    row("scalar: aggregate in WHERE", "select id from korva_fis.nota where valor = (select max(valor) from korva_fis.nota)", L{"1"});
    // GROUP BY gives one row per value of valor, four in all with the NULL, although the select
    // list is an aggregate.
    row("scalar: per group", "select (select count(*) from korva_fis.nota group by valor) from dual", tooMany);
    row("scalar: as an argument", "select nvl((select codigo from korva_fis.nota where nome like '%lvaro'), '-') from dual", tooMany);
    row("scalar: in CASE", "select case when (select id from korva_fis.nota where valor > 5) = 1 then 'a' end from dual", tooMany);
    // The rows are counted after DISTINCT: four rows of 7 become one, which is allowed. The same
    // holds for the union of equal rows below.
    row("scalar: distinct rows counted once", "select (select distinct 7 from korva_fis.nota) from dual", L{"7"});
    row("scalar: union of two rows", "select (select 1 from dual union select 2 from dual) from dual", tooMany);
    row("scalar: union of equal rows", "select (select 1 from dual union select 1 from dual) from dual", L{"1"});
    row("scalar: rows of a table, IN and EXISTS", "select count(*) from (select id from korva_fis.nota) x"
        " where x.id in (select id from korva_fis.nota where id > 1) and exists (select id from korva_fis.nota)", L{"3"});
    steps("scalar: update set, two rows",
          L{"update korva_fis.nota set valor = (select valor from korva_fis.nota where id in (1, 2)) where id = 4",
            "select 1 from dual"}, tooMany);
    // The inner table is the updated one. Row 2 takes the value of row 1, found through the alias
    // of the outer statement.
    steps("scalar: update set, correlated",
          L{"update korva_fis.nota n set n.valor = (select m.valor from korva_fis.nota m where m.id = n.id - 1) where n.id = 2",
            "select valor from korva_fis.nota where id = 2"}, L{"10,5"});
    steps("scalar: insert of a value",
          L{"insert into korva_fis.taxa (id, sigla) values (1, (select codigo from korva_fis.nota where id < 3))",
            "select 1 from dual"}, tooMany);
}

// Month and day names in the session's NLS_DATE_LANGUAGE (Portuguese until ALTER SESSION changes
// it) or the one a TO_CHAR names, padded to the longest name of that language.
// 29/02/2024 is a Thursday, 31/12/2023 a Sunday.
void tst_OracleSemantics::dateLanguages_data()
{
    addColumns();
    const QString nota3 = QStringLiteral(" from korva_fis.nota where id = 3");
    row("language: the session's Portuguese", "select to_char(emissao, 'fmDay, dd \"de\" month'), to_char(emissao, 'DY MON')" + nota3,
        L{"Quinta-feira, 29 de fevereiro|QUI FEV"});
    row("language: English by argument", "select to_char(emissao, 'fmDay dd Month yyyy', 'NLS_DATE_LANGUAGE = ENGLISH'),"
        " to_char(emissao, 'Dy Mon', 'nls_date_language=american')" + nota3, L{"Thursday 29 February 2024|Thu Feb"});
    row("language: Spanish by argument", "select to_char(emissao, 'fmday dd month', 'NLS_DATE_LANGUAGE = ''SPANISH'''),"
        " to_char(emissao, 'DY MON', 'NLS_DATE_LANGUAGE=SPANISH')" + nota3, L{"jueves 29 febrero|JUE FEB"});
    // The width depends on the language: September gives 9 for English months, miércoles 9 for
    // Spanish days and segunda-feira 13 for Portuguese ones. 'December' so gets one blank,
    // 'Domingo' two or six.
    row("language: names padded to the language's longest",
        "select to_char(emissao, 'Month\".\"', 'NLS_DATE_LANGUAGE = ENGLISH'), to_char(emissao, 'Day\".\"', 'NLS_DATE_LANGUAGE = SPANISH'),"
        " to_char(emissao, 'Day\".\"') from korva_fis.nota where id = 1",
        L{"December .|Domingo  .|Domingo      ."});
    row("language: a number's parameters leave names alone",
        "select to_char(emissao, 'MON', 'NLS_NUMERIC_CHARACTERS = '',.''')" + nota3, L{"FEV"});
    row("language: parameters not understood", "select to_char(emissao, 'MON', 'NLS_DATE_LANG = ENGLISH')" + nota3, L{"ORA-12702"});
    row("language: unknown by argument", "select to_char(emissao, 'MON', 'NLS_DATE_LANGUAGE = KLINGON')" + nota3, L{"ORA-12705"});
    // The session speaks English for the first column, and the argument overrides it for the
    // second column alone.
    steps("language: English session",
          L{"alter session set nls_date_language = english",
            "select to_char(emissao, 'DY MON'), to_char(emissao, 'fmDay', 'NLS_DATE_LANGUAGE = ''BRAZILIAN PORTUGUESE''')" + nota3},
          L{"THU FEB|Quinta-feira"});
    // The setting works for reading too: FEB is refused while the session is Portuguese, as the
    // month-name rows further down show.
    steps("language: English session reads English names",
          L{"alter session set nls_date_language = 'AMERICAN'",
            "select to_char(to_date('29-FEB-2024', 'DD-MON-YYYY'), 'dd/mm/yyyy') from dual"},
          L{"29/02/2024"});
    steps("language: Spanish session",
          L{"alter session set nls_date_language = \"SPANISH\"", "select to_char(emissao, 'fmDay')" + nota3},
          L{"Jueves"});
    steps("language: unknown language", L{"alter session set nls_date_language = klingon", "select 1 from dual"}, L{"ORA-12705"});
    steps("language: other session settings refused", L{"alter session set nls_territory = 'AMERICA'", "select 1 from dual"},
          L{"Construção SQL não suportada: ALTER SESSION SET NLS_TERRITORY"});
}

// A VARCHAR2 counts the bytes of its UTF-8 ('ação' is 6) unless declared in characters (CHAR,
// NVARCHAR2); trailing blanks count and are never cut; a number or a date is stored as its text.
void tst_OracleSemantics::varchar2Sizes_data()
{
    addColumns();
    const QStringList tooLong{QStringLiteral("ORA-12899")};
    // Fills one column besides the id and leaves the others NULL. The value is a piece of SQL, so
    // texts bring their own quotes and numbers come without. It is decoded as UTF-8 because of the
    // accents.
    auto insert = [](const char *column, const char *value) {
        return QStringLiteral("insert into korva_fis.texto (id, %1) values (1, %2)").arg(QLatin1String(column), QString::fromUtf8(value));
    };
    // The brackets make trailing blanks visible. When BYTES is NULL they come out as "[]", since
    // joining NULL to a text adds nothing, while the other columns print "<null>".
    const QString all = QStringLiteral("select '[' || bytes || ']', caracteres, explicito, nacional from korva_fis.texto");
    steps("size: bytes, accented beyond", L{insert("bytes", "'ação'"), all}, tooLong);
    steps("size: bytes, explicit, accented beyond", L{insert("explicito", "'ação'"), all}, tooLong);
    // 'aço' has three letters but four bytes, which just fills the column; 'ação' above has four
    // letters and does not fit.
    steps("size: bytes, accented within", L{insert("bytes", "'aço'"), all}, L{"[aço]|<null>|<null>|<null>"});
    steps("size: characters, accented within", L{insert("caracteres", "'ação'"), all}, L{"[]|ação|<null>|<null>"});
    steps("size: characters beyond", L{insert("caracteres", "'ações'"), all}, tooLong);
    steps("size: national characters", L{insert("nacional", "'ação'"), all}, L{"[]|<null>|<null>|ação"});
    steps("size: trailing blanks kept", L{insert("bytes", "'ab  '"), all}, L{"[ab  ]|<null>|<null>|<null>"});
    steps("size: trailing blanks beyond", L{insert("bytes", "'ab   '"), all}, tooLong);
    steps("size: trailing blanks beyond by update",
          L{insert("bytes", "'ab'"), "update korva_fis.texto set bytes = bytes || '   ' where id = 1", all}, tooLong);
    steps("size: characters beyond by update",
          L{insert("caracteres", "'ação'"), "update korva_fis.texto set caracteres = caracteres || 'x'", all}, tooLong);
    // 10.5 is stored as '10,5', exactly four bytes. The five digits of 12345 in the next row are
    // one too many.
    steps("size: a number as its text", L{insert("bytes", "10.5"), all}, L{"[10,5]|<null>|<null>|<null>"});
    steps("size: a number beyond", L{insert("bytes", "12345"), all}, tooLong);
}

// CAST with Oracle's type names and meaning: the value checked against the size (ORA-25137), text
// read as TO_NUMBER and TO_DATE read it, numbers rounded to the scale, CHAR padded.
void tst_OracleSemantics::oracleCasts_data()
{
    addColumns();
    const bool server = TestServer::postgreSql();
    const QString tooWide = server ? QStringLiteral("numeric field overflow") : QStringLiteral("ORA-01438");
    row("cast: varchar2 within", "select cast('abc' as varchar2(3)), cast('ação' as varchar2(4 char)), cast('ação' as nvarchar2(4)),"
        " cast(10.5 as varchar2(10)) from dual", L{"abc|ação|ação|10,5"});
    row("cast: varchar2 beyond", "select cast('abcd' as varchar2(3)) from dual", L{"ORA-25137"});
    row("cast: varchar2 beyond in bytes", "select cast('ação' as varchar2(4)) from dual", L{"ORA-25137"});
    row("cast: varchar2 beyond by trailing blanks", "select cast('ab   ' as varchar2(3 byte)) from dual", L{"ORA-25137"});
    row("cast: char padded", "select '[' || cast('ab' as char(4)) || ']', length(cast('x' as char)) from dual", L{"[ab  ]|1"});
    row("cast: number from text", "select cast('2,5' as number), cast('1,005' as number(5, 2)), cast(nome as clob)"
        " from korva_fis.nota where id = 1", L{"2,5|1,01|Zélia"});
    // NUMBER(4,1) keeps one of its four digits for the decimal, so only three are left for the
    // whole part and 1234.5 does not fit.
    row("cast: number beyond its precision", "select cast(1234.5 as number(4, 1)) from dual", L{tooWide});
    row("cast: date from text", "select to_char(cast('05/06/2024' as date), 'yyyy-mm-dd'), to_char(cast(emissao as date), 'dd/mm')"
        " from korva_fis.nota where id = 1", L{"2024-06-05|31/12"});
    row("cast: binary double", "select cast(2 as binary_double) * 2 from dual", L{"4"});
}

// REGEXP_LIKE: '.' matches no newline unless 'n', ^ and $ the whole text unless 'm', of 'i' and
// 'c' the last one counts, 'x' drops the pattern's blanks; POSIX classes know accented letters.
void tst_OracleSemantics::regexpLike_data()
{
    addColumns();
    // Runs the same pattern twice, first with no match parameter and then with the one passed as
    // "without"; "with" holds the expected pair. "0|1" means that it matches only with the
    // parameter. The source is an SQL expression, so that CHR(10) can be joined in, while the
    // pattern is put between quotes here.
    const auto flags = [](const char *name, const char *source, const char *pattern, const char *without, const char *with) {
        row(name, QStringLiteral("select case when regexp_like(%1, '%2') then 1 else 0 end,"
                                 " case when regexp_like(%1, '%2', '%3') then 1 else 0 end from dual")
                      .arg(QString::fromUtf8(source), QString::fromUtf8(pattern), QLatin1String(without)),
            L{QString::fromLatin1(with)});
    };
    flags("regexp_like: dot and newline", "'a' || chr(10) || 'b'", "a.b", "n", "0|1");
    flags("regexp_like: lines", "'x' || chr(10) || 'ab'", "^ab", "m", "0|1");
    flags("regexp_like: end of a line", "'ab' || chr(10) || 'c'", "b$", "m", "0|1");
    flags("regexp_like: blanks ignored", "'abc'", "a b c", "x", "0|1");
    flags("regexp_like: case ignored", "'ÁRVORE'", "^árvore$", "i", "0|1");
    flags("regexp_like: the last of i and c counts", "'ABC'", "abc", "ci", "0|1");
    row("regexp_like: i then c", "select count(*) from dual where regexp_like('ABC', 'abc', 'ic')", L{"0"});
    row("regexp_like: classes know accents", "select id from korva_fis.nota where regexp_like(nome, '^[[:upper:]][[:alpha:]]+$')"
        " order by id", L{"1", "2", "4"});
    // For the NULL codigo of row 4 the condition is unknown, and NOT leaves it unknown, so only
    // 'X' is returned.
    row("regexp_like: a null source is unknown", "select id from korva_fis.nota where not regexp_like(codigo, '^[0-9]+$')",
        L{"3"});
    row("regexp_like: a null pattern is unknown", "select count(*) from korva_fis.nota where regexp_like(nome, null)"
        " or not regexp_like(nome, null)", L{"0"});
    row("regexp_like: escapes, quantifiers and shorthands",
        "select count(*) from dual where regexp_like('R$ 10,50', '^R\\$ [[:digit:]]{1,3},\\d{2}$')"
        " and regexp_like('abab', '^(ab)\\1$') and regexp_like('x_1', '^\\w+$') and regexp_like('a b', 'a\\sb')", L{"1"});
    // Inside brackets a backslash is an ordinary character: [\d] means a backslash or the letter
    // d. The digit 5 therefore does not match, though \d outside brackets does match digits.
    row("regexp_like: a backslash in brackets is itself", "select case when regexp_like('d', '^[\\d]$') then 1 else 0 end,"
        " case when regexp_like('\\', '^[\\d]$') then 1 else 0 end, case when regexp_like('5', '^[\\d]$') then 1 else 0 end"
        " from dual", L{"1|1|0"});
    row("regexp_like: equivalence class", "select count(*) from korva_fis.nota where regexp_like(nome, '^[[=a=]]lvaro$', 'i')",
        L{"2"});
    row("regexp_like: a number's text", "select id from korva_fis.nota where regexp_like(valor, '^\\d+,\\d$')", L{"1"});
}

// REGEXP_REPLACE replaces every match unless an occurrence is given, from a position on; \1..\9
// in the replacement are sub-expressions; no pattern replaces nothing, no replacement removes.
void tst_OracleSemantics::regexpReplace_data()
{
    addColumns();
    // The fourth argument is the start and the fifth the occurrence: from position 3 the first 'a'
    // is kept, giving banono; occurrence 2 changes only the middle one, giving banona; 0 means all
    // of them.
    row("regexp_replace: every match", "select regexp_replace('banana', 'a', 'o'), regexp_replace('banana', 'a', 'o', 3),"
        " regexp_replace('banana', 'a', 'o', 1, 2), regexp_replace('banana', 'a', 'o', 1, 0) from dual",
        L{"bonono|banono|banona|bonono"});
    row("regexp_replace: sub-expressions", "select regexp_replace('555.123.4567',"
        " '([[:digit:]]{3})\\.([[:digit:]]{3})\\.([[:digit:]]{4})', '(\\1) \\2-\\3') from dual", L{"(555) 123-4567"});
    // The four backslashes are two in the SQL, and the replacement reads those two as one real
    // backslash. An ampersand has no special meaning.
    row("regexp_replace: a backslash and an ampersand", "select regexp_replace('a-b', '-', '\\\\'),"
        " regexp_replace('a-b', '-', ' & ') from dual", L{"a\\b|a & b"});
    row("regexp_replace: null pattern and replacement", "select regexp_replace('abc', null, 'x'), regexp_replace('a1b2', '[0-9]'),"
        " nvl(regexp_replace('123', '[0-9]+'), 'nulo'), regexp_replace(null, 'a', 'b') from dual", L{"abc|ab|nulo|<null>"});
    row("regexp_replace: case ignored", "select regexp_replace('Abc aBC', 'b', '*', 1, 0, 'i') from dual", L{"A*c a*C"});
    row("regexp_replace: an occurrence beyond the last", "select regexp_replace('aaa', 'a', 'b', 1, 5),"
        " regexp_replace('aaa', 'a', 'b', 9) from dual", L{"aaa|aaa"});
    steps("regexp_replace: in an update",
          L{"update korva_fis.nota set nome = regexp_replace(nome, '^(.)(.*)$', '\\2\\1') where id in (1, 4)",
            "select nome from korva_fis.nota where id in (1, 4) order by id"},
          L{"éliaZ", "runoB"});
    row("regexp_replace: a number's text", "select regexp_replace(valor, ',', '.') from korva_fis.nota where id = 1", L{"10.5"});
}

// REGEXP_SUBSTR and REGEXP_INSTR: the occurrence from a position, the sub-expression, and for
// INSTR the position after the match when the return option is not 0.
void tst_OracleSemantics::regexpSubstrInstr_data()
{
    addColumns();
    const QString address = QStringLiteral("'500 Oracle Parkway, Redwood Shores, CA'");
    row("regexp_substr: first match", QStringLiteral("select regexp_substr(%1, ',[^,]+,') from dual").arg(address),
        L{", Redwood Shores,"});
    row("regexp_substr: occurrence", "select regexp_substr('a1b22c333', '[0-9]+', 1, 3), regexp_substr('a1b22c333', '[0-9]+', 3),"
        " nvl(regexp_substr('a1b22c333', '[0-9]+', 1, 4), 'nulo') from dual", L{"333|22|nulo"});
    // Sub-expressions are numbered by their opening parenthesis, so the fourth is (78), and 0 is
    // the whole match. A number the pattern does not have, or a group that took no part in the
    // match, gives NULL.
    row("regexp_substr: sub-expression", "select regexp_substr('1234567890', '(123)(4(56)(78))', 1, 1, 'i', 4),"
        " regexp_substr('1234567890', '(123)(4(56)(78))', 1, 1, null, 0), nvl(regexp_substr('abc', '(b)', 1, 1, null, 2), 'nulo'),"
        " nvl(regexp_substr('ac', 'a(b)?c', 1, 1, null, 1), 'nulo') from dual", L{"78|12345678|nulo|nulo"});
    row("regexp_substr: no match and null", "select nvl(regexp_substr('abc', 'x'), 'nulo'), nvl(regexp_substr(codigo, '.'), 'nulo')"
        " from korva_fis.nota where id = 4", L{"nulo|nulo"});
    row("regexp_instr: occurrence", QStringLiteral("select regexp_instr(%1, '[^ ]+', 1, 6), regexp_instr(%1, '[^ ]+', 1, 7)"
        " from dual").arg(address), L{"37|0"});
    // The second match from position 3 starts at 21 and is seven characters long. A return option
    // of 1 gives the position after it, 28. Inside the brackets '|' is a plain character, not an
    // alternative.
    row("regexp_instr: after the match", QStringLiteral("select regexp_instr(%1, '[s|r|p][[:alpha:]]{6}', 3, 2, 1, 'i'),"
        " regexp_instr(%1, '[s|r|p][[:alpha:]]{6}', 3, 2, 0, 'i') from dual").arg(address), L{"28|21"});
    row("regexp_instr: sub-expression", "select regexp_instr('1234567890', '(123)(4(56)(78))', 1, 1, 0, 'i', 4),"
        " regexp_instr('1234567890', '(123)(4(56)(78))', 1, 1, 1, 'i', 4), regexp_instr('abc', '(b)', 1, 1, 0, null, 2)"
        " from dual", L{"7|9|0"});
    row("regexp_instr: null source", "select nvl(regexp_instr(codigo, 'a'), -1) from korva_fis.nota where id = 4", L{"-1"});
}

// REGEXP_COUNT: matches that do not overlap, from a position on.
void tst_OracleSemantics::regexpCount_data()
{
    addColumns();
    row("regexp_count: matches", "select regexp_count('123123123123123', '(12)3', 1, 'i'), regexp_count('123123123123', '123', 3),"
        " regexp_count('aaaa', 'aa'), regexp_count('abc', 'x'), regexp_count('abc', 'a', 10) from dual", L{"5|3|2|0|0"});
    // Only alvaro has two. In Álvaro the first letter does not count as 'a' even when case is
    // ignored, because the accent still tells them apart.
    row("regexp_count: in a condition", "select id from korva_fis.nota where regexp_count(nome, 'a', 1, 'i') >= 2", L{"3"});
    row("regexp_count: null", "select nvl(regexp_count(null, 'a'), -1), nvl(regexp_count('a', null), -1) from dual", L{"-1|-1"});
}

// What Oracle refuses: a match parameter it does not know, a position or occurrence out of
// range, a pattern it cannot read.
void tst_OracleSemantics::regexpRefusals_data()
{
    addColumns();
    row("regexp refused: match parameter", "select count(*) from dual where regexp_like('a', 'a', 'g')", L{"ORA-01760"});
    row("regexp refused: match parameter of count", "select regexp_count('a', 'a', 1, 'iz') from dual", L{"ORA-01760"});
    row("regexp refused: position 0", "select regexp_instr('abc', 'b', 0) from dual", L{"ORA-01428"});
    row("regexp refused: negative occurrence", "select regexp_replace('aaa', 'a', 'b', 1, -1) from dual", L{"ORA-01428"});
    // Occurrence 0 means "all" for REGEXP_REPLACE but has no meaning for REGEXP_SUBSTR, so the
    // same number is accepted there and refused here.
    row("regexp refused: occurrence 0 of substr", "select regexp_substr('aaa', 'a', 1, 0) from dual", L{"ORA-01428"});
    row("regexp refused: parenthesis", "select count(*) from dual where regexp_like('a', '(a')", L{"ORA-12725"});
    row("regexp refused: bracket", "select count(*) from dual where regexp_like('a', '[a')", L{"ORA-12726"});
    row("regexp refused: back reference", "select count(*) from dual where regexp_like('a', '(a)\\2')", L{"ORA-12727"});
}

// LNNVL is true where its condition is false or unknown; BITAND is the AND of two's complement
// bits; NANVL gives its second argument only for a NaN, which no NUMBER is.
void tst_OracleSemantics::bitsAndNulls_data()
{
    addColumns();
    row("lnnvl: false or unknown", "select id from korva_fis.nota where lnnvl(valor > 5) order by id", L{"3", "4"});
    row("lnnvl: with other conditions", "select id from korva_fis.nota where id > 1 and lnnvl(codigo = 'X') order by id",
        L{"2", "4"});
    // -1 has all bits set in two's complement, so 5 comes back unchanged. The text '3' is
    // converted first: 6 AND 3 is 2.
    row("bitand", "select bitand(12, 10), bitand(-1, 5), bitand(6, '3'), nvl(bitand(null, 1), -1) from dual",
        L{"8|5|2|-1"});
    row("bitand: of columns", "select id from korva_fis.nota where bitand(id, 1) = 1 order by id", L{"1", "3"});
    row("nanvl", "select nanvl(valor, 0) from korva_fis.nota order by id", L{"10,5", "7", "<null>", "3"});
}

// LENGTHB and SUBSTRB count the bytes of UTF-8 ("ação" is a, ç, ã, o: 1 + 2 + 2 + 1 bytes); a
// character the range cuts leaves a blank for each of its bytes in the range.
void tst_OracleSemantics::bytes_data()
{
    addColumns();
    row("lengthb", "select lengthb('ação'), length('ação'), lengthb(10.5), lengthb(nome), nvl(lengthb(codigo), -1)"
        " from korva_fis.nota where id = 1", L{"6|4|4|6|3"});
    row("lengthb: null", "select nvl(lengthb(codigo), -1) from korva_fis.nota where id = 4", L{"-1"});
    // In 'ação' the bytes are a = 1, ç = 2 and 3, ã = 4 and 5, o = 6. Counting -3 from the end
    // starts at byte 4 and gives 'ão'. A start of 0 is taken as 1.
    row("substrb: whole characters", "select substrb('ação', 1, 3), substrb('ação', 2, 2), substrb('ação', -3),"
        " substrb('ação', 0, 1), substrb(12.5, 2) from dual", L{"aç|ç|ão|a|2,5"});
    // Bytes 3 and 4 are the end of ç and the start of ã, so two blanks come back. Byte 2 alone is
    // half of ç and gives one. For Zélia the second byte is the first half of é.
    row("substrb: cut characters", "select '[' || substrb('ação', 3, 2) || ']', '[' || substrb('ação', 2, 1) || ']',"
        " '[' || substrb(nome, 1, 2) || ']' from korva_fis.nota where id = 1", L{"[  ]|[ ]|[Z ]"});
    row("substrb: out of range", "select nvl(substrb('ação', 7), 'nulo'), nvl(substrb('ação', -7), 'nulo'),"
        " nvl(substrb('ação', 1, 0), 'nulo') from dual", L{"nulo|nulo|nulo"});
}

// MEDIAN: the middle value or the mean of the two middle ones, NULLs left out; as an aggregate,
// per group and over a window's partition (a window with an order is refused, as Oracle does).
void tst_OracleSemantics::median_data()
{
    addColumns();
    row("median: odd and even", "select median(valor), median(id), median(id / 10) from korva_fis.nota", L{"7|2,5|0,25"});
    row("median: of dates", "select to_char(median(emissao), 'dd/mm/yyyy hh24:mi') from korva_fis.nota",
        L{"01/01/2024 00:00"});
    // The two dates are 60.5625 days apart. Half of that is 30.28125 days, and 31/12/2023 plus it
    // is 30/01/2024 at 06:45.
    row("median: of two dates", "select to_char(median(emissao), 'dd/mm/yyyy hh24:mi') from korva_fis.nota where id in (1, 3)",
        L{"30/01/2024 06:45"});
    row("median: of no rows", "select median(valor) from korva_fis.nota where id > 10", L{"<null>"});
    // The odd group holds 10.5 and a NULL. The NULL is left out, so the result is 10,5 and not a
    // mean; the even group gives (7 + 3) / 2 = 5.
    row("median: per group", "select mod(id, 2), median(valor) from korva_fis.nota group by mod(id, 2) order by 1",
        L{"0|5", "1|10,5"});
    row("median: over a partition", "select id, median(id) over (partition by case when id < 3 then 1 else 2 end)"
        " from korva_fis.nota order by id", L{"1|1,5", "2|1,5", "3|3,5", "4|3,5"});
    row("median: over an order", "select median(id) over (order by id) from korva_fis.nota",
        L{"Construção SQL não suportada: MEDIAN ... OVER (ORDER BY ...)"});
}

// TO_DATE reads month names and abbreviations in the session's language (Portuguese), in any
// case, and refuses English ones.
void tst_OracleSemantics::monthNamesRead_data()
{
    addColumns();
    // The text goes through TO_DATE and back through TO_CHAR with a fixed mask, so rows with
    // different input masks compare alike. An expected ORA code works as well, as check() accepts
    // it.
    const auto read = [](const char *name, const char *text, const char *mask, const char *expected) {
        row(name, QStringLiteral("select to_char(to_date('%1', '%2'), 'dd/mm/yyyy') from dual")
                      .arg(QString::fromUtf8(text), QString::fromUtf8(mask)),
            L{QString::fromUtf8(expected)});
    };
    read("month read: full name", "15 de Fevereiro de 2024", "DD \"de\" Month \"de\" YYYY", "15/02/2024");
    read("month read: abbreviation", "15-FEV-2024", "DD-MON-YYYY", "15/02/2024");
    read("month read: any case", "01-ago-2024", "dd-mon-yyyy", "01/08/2024");
    read("month read: accented", "10/MARÇO/2024", "DD/MONTH/YYYY", "10/03/2024");
    read("month read: abbreviation for a name", "7 set 2026", "DD MONTH YYYY", "07/09/2026");
    read("month read: name for an abbreviation", "7 setembro 2026", "DD MON YYYY", "07/09/2026");
    read("month read: a name where the mask has MM", "15/fev/2024", "DD/MM/YYYY", "15/02/2024");
    read("month read: English refused", "15-FEB-2024", "DD-MON-YYYY", "ORA-01843");
    read("month read: English name refused", "15 August 2024", "DD MONTH YYYY", "ORA-01843");
}

// Around the classes above: INSTR backwards from before the text, date units Oracle also names
// (SYEAR, IYY) and their case, ROUND of a month on the 16th.
void tst_OracleSemantics::neighbours_data()
{
    addColumns();
    // The text has three characters: -3 is still the first one and finds 'a', while -4 lies before
    // it and finds nothing.
    row("instr: negative start beyond the text", "select instr('abc', 'a', -3), instr('abc', 'a', -4), instr('abc', 'c', -10, 2),"
        " instr(nome, 'a', -100) from korva_fis.nota where id = 3", L{"1|0|0|0"});
    row("date unit: other names and case", "select to_char(trunc(emissao, 'syear'), 'dd/mm/yyyy'), to_char(round(emissao, 'IYY'),"
        " 'dd/mm/yyyy'), to_char(trunc(emissao, 'day'), 'dd/mm/yyyy') from korva_fis.nota where id = 3",
        L{"01/01/2024|01/01/2024|25/02/2024"});
    // The month turns at the start of the 16th, so the 15th at 23:59 still goes back. Noon on
    // Wednesday 17/01 is exactly half of the week that began on Sunday the 14th, and a half goes
    // up, to the 21st.
    row("date unit: round of a month", "select to_char(round(to_date('15/01/2024 23:59', 'dd/mm/yyyy hh24:mi'), 'MONTH'), 'dd/mm/yyyy'),"
        " to_char(round(to_date('16/01/2024', 'dd/mm/yyyy'), 'MONTH'), 'dd/mm/yyyy'),"
        " to_char(round(to_date('17/01/2024 12:00', 'dd/mm/yyyy hh24:mi'), 'DAY'), 'dd/mm/yyyy') from dual",
        L{"01/01/2024|01/02/2024|21/01/2024"});
}

// A bind named only in "IS NULL" still runs, whatever its value.
void tst_OracleSemantics::bindOnlyTestedForNull_data()
{
    // The value to bind is a QVariant, which the common columns cannot carry, so this test defines
    // its own and does not use check().
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("null") << QVariant() << L{"4|0"};
    QTest::newRow("text") << QVariant(QStringLiteral("x")) << L{"0|4"};
    QTest::newRow("number") << QVariant(5) << L{"0|4"};
}

void tst_OracleSemantics::bindOnlyTestedForNull()
{
    QFETCH(QVariant, value);
    QFETCH(QStringList, expected);
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("select (select count(*) from korva_fis.nota where :p is null),"
                            " (select count(*) from korva_fis.nota where :p is not null) from dual"));
    // The name occurs twice in the statement but is set once, and both places must see the same
    // value. The two counts are therefore always 4 and 0 or the reverse.
    q.setParam(QStringLiteral("p"), value);
    q.open();
    // There is no catch here: an exception from the engine ends the test as a failure, which is
    // right, as none of the rows expects one.
    QCOMPARE(joinedRows(q), expected);
}

void tst_OracleSemantics::blockFailingHalfWay_data()
{
    QTest::addColumn<bool>("inTransaction");
    QTest::newRow("outside a transaction") << false;
    QTest::newRow("inside a transaction") << true;
}

// The second insert of the block fails: the first is undone with it, and a transaction the
// caller had open keeps its own work and stays open.
void tst_OracleSemantics::blockFailingHalfWay()
{
    QFETCH(bool, inTransaction);
    if (inTransaction) {
        m_db->database.startTransaction();
        // Work done before the block in the same transaction. It must still be there when the
        // block has been undone, which is checked at the end.
        exec(QStringLiteral("insert into korva_fis.nota (id, nome) values (20, 'antes do bloco')"));
    }
    // The UPDATE and the first INSERT succeed, and the last INSERT repeats id 1, which the primary
    // key refuses. Two kinds of change are therefore waiting to be undone when the error comes.
    const QString block = QStringLiteral("BEGIN\n"
                                         "  UPDATE korva_fis.nota SET valor = 99 WHERE id = 4;\n"
                                         "  INSERT INTO korva_fis.nota (id, nome) VALUES (10, 'novo');\n"
                                         "  INSERT INTO korva_fis.nota (id, nome) VALUES (1, 'repetido');\n"
                                         "END;");
    try {
        exec(block);
        // QFAIL returns from the function, so a block that wrongly succeeds does not go on to the
        // checks below.
        QFAIL("the block did not fail");
    } catch (const DatabaseError &e) {
        // The text comes from the engine and names the key its own way, so it is looked for
        // anywhere in the message rather than at the start.
        const QLatin1String duplicate = TestServer::postgreSql()
            ? QLatin1String("duplicate key value violates unique constraint \"nota_pkey\"")
            : QLatin1String("UNIQUE constraint failed: KORVA_FIS.NOTA.ID");
        QVERIFY2(e.message().contains(duplicate), qPrintable(e.message()));
        // The exception has to carry the whole block as the caller wrote it, not the single insert
        // that failed nor its translated form.
        QCOMPARE(e.statement(), block);
    }
    // Covers both rows: called outside a transaction, the block must leave none open; called
    // inside one, it must not end it.
    QCOMPARE(m_db->database.inTransaction(), inTransaction);
    QCOMPARE(rows(QStringLiteral("select valor from korva_fis.nota where id = 4")), QStringList{"3"});
    QCOMPARE(rows(QStringLiteral("select count(*) from korva_fis.nota where id = 10")), QStringList{"0"});
    if (inTransaction) {
        // A full rollback would have removed row 20 as well, so finding it shows that only the
        // block's own work was undone. The commit then ends the transaction before the second
        // block.
        QCOMPARE(rows(QStringLiteral("select count(*) from korva_fis.nota where id = 20")), QStringList{"1"});
        m_db->database.commit();
    }
    // A correct block after the failed one shows that the connection still works. It adds row 10
    // and sets valor of row 4 to 99, which makes the two rows counted below.
    exec(QStringLiteral("BEGIN UPDATE korva_fis.nota SET valor = 99 WHERE id = 4; "
                        "INSERT INTO korva_fis.nota (id, nome) VALUES (10, 'novo'); END;"));
    QCOMPARE(rows(QStringLiteral("select count(*) from korva_fis.nota where id = 10 or valor = 99")), QStringList{"2"});
}

// Values taken in a transaction that rolled back, by another process, and by a process that
// died with its transaction open are never handed out again.
void tst_OracleSemantics::sequenceAcrossProcesses()
{
    const QString next = QStringLiteral("select korva_fis.sq_nota.nextval from dual");
    // The rollback undoes ordinary changes but must not give 1 and 2 back. It also ends this
    // process's transaction, so the child does not have to wait for it when it writes to the same
    // database.
    m_db->database.startTransaction();
    QCOMPARE(m_db->scalar(next).toLongLong(), 1);
    QCOMPARE(m_db->scalar(next).toLongLong(), 2);
    m_db->database.rollback();

    // Runs this executable again as the child and returns the lines it printed, which are the
    // values it took.
    auto child = [this](const QString &ending) {
        QProcess process;
        // Starts from a copy of the current environment, because setProcessEnvironment replaces
        // the child's environment completely; with only the one variable the child might not find
        // its libraries or settings.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(childVariable), m_db->path() + u'|' + ending);
        process.setProcessEnvironment(env);
        process.start(QCoreApplication::applicationFilePath(), {});
        // Waits at most 30 seconds. The result is not looked at, since a child that fails to start
        // or hangs shows as missing values in the comparison that follows.
        process.waitForFinished(30000);
        // The output ends in a line break, and skipping empty parts drops the empty piece after
        // it.
        return QString::fromLatin1(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    };
    // The child goes on at 3, after the two values rolled back above, and the parent then takes 5.
    // Taking turns proves that neither process relies on a number it remembers from before.
    QCOMPARE(child(QStringLiteral("commit")), (QStringList{"3", "4"}));
    QCOMPARE(m_db->scalar(next).toLongLong(), 5);
    // The dead child's transaction is lost, but 6 and 7 must stay used: the next value here is 8
    // and not 6.
    QCOMPARE(child(QStringLiteral("crash")), (QStringList{"6", "7"}));
    QCOMPARE(m_db->scalar(next).toLongLong(), 8);
    // The database keeps the last value its committed work used.
    const QString lastValue = TestServer::postgreSql() ? QStringLiteral("select last_value from korva_fis.sq_nota")
                                                       : QStringLiteral("select last_value from ora_sequence");
    QCOMPARE(m_db->scalar(lastValue).toLongLong(), 8);
}

int main(int argc, char **argv)
{
    // Needed before either path: QCoreApplication supplies the executable's path used to start the
    // child, and the child itself uses Qt's database classes.
    QCoreApplication app(argc, argv);
    const QString child = qEnvironmentVariable(childVariable);
    // The part before the first '|' is the path and the rest is the ending. Returning here keeps
    // the child from running the tests, which would start children of their own without end.
    if (!child.isEmpty())
        return sequenceChild(child.section(u'|', 0, 0), child.section(u'|', 1));
    tst_OracleSemantics test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_OracleSemantics.moc"
