// SPDX-License-Identifier: MIT
// Oracle-dialect statements run for real on a SQLite file through the translator.
#include "db/DatabaseError.h"
#include "sql/SqlTranslationError.h"
#include "sql/SqliteFunctions.h"
#include "sql/SqliteSession.h"
#include "sql/SqliteTranslator.h"
#include "support/ScratchDatabase.h"

#include <QtTest>
#include <sqlite3.h>

namespace {

// Carries the argument seen by registra to the test, because a plain C callback has no access to
// the test object. It outlives a single test, so a test must reset it before use.
double registered = 0;

void dobro(sqlite3_context *ctx, int, sqlite3_value **argv) { sqlite3_result_double(ctx, 2 * sqlite3_value_double(argv[0])); }
void um(sqlite3_context *ctx, int, sqlite3_value **) { sqlite3_result_int(ctx, 1); }
// Called for its side effect: a procedure call inside a block runs as an SQLite function, and the
// null result carries nothing.
void registra(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    registered = sqlite3_value_double(argv[0]);
    sqlite3_result_null(ctx);
}
// Gives 0 for 3 and 1 for any other number, so a filter on = 1 drops exactly one of the four
// companies.
void permissao(sqlite3_context *ctx, int, sqlite3_value **argv) { sqlite3_result_int(ctx, sqlite3_value_int(argv[0]) != 3); }

} // namespace

// Qt Test calls init() before and cleanup() after each test and each data row, so rows deleted or
// sequence values drawn in one never reach the next. Most tests send Oracle text through Query or
// the scratch database and compare values, rows or field names. A few call
// SqliteTranslator::translate directly, to look at the text it makes, the errors it throws or its
// cache.
class tst_SqliteTranslator : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void scalar_data();
    void scalar();
    void rows_data();
    void rows();
    void sysdateIsNow();
    void fieldNamesAsOracleReports_data();
    void fieldNamesAsOracleReports();
    void sequencesNeverRepeat();
    void deleteWithoutFrom();
    void blockRunsEveryStatement();
    void joinsBeyondEngineLimit();
    void markersSurvive();
    void outerJoinBecomesLeftJoin();
    void unsupported_data();
    void unsupported();
    void engineErrorCarriesStatement();
    void translationIsCached();

private:
    // One string per row, with the columns joined by | and a null shown as <null>.
    QStringList column(const QString &sql);
    // Holds a database only between init() and cleanup().
    std::unique_ptr<ScratchDatabase> m_db;
};

void tst_SqliteTranslator::init()
{
    // Query reaches its database by name alone, so this object must exist before the statements
    // below run.
    m_db = std::make_unique<ScratchDatabase>();
    // Comes before the list because its last statement inserts into ORA_SEQUENCE.
    m_db->script(SqliteFunctions::sequenceTableDdl());
    // The gaps in this data are what the join tests feed on: company 4 has no PARAMETROS row,
    // company 2 points to instruction 999, which does not exist, and company 3 to none. EMPRESA
    // must be created and filled before PARAMETROS, which references it. A changed row shifts
    // expected values in many tests.
    const QStringList ddl = {
        "CREATE TABLE KORVA_FIS.EMPRESA (CODIGO_EMPRESA NUMBER PRIMARY KEY, RAZAO_SOCIAL VARCHAR2(60), DATA_CADASTRO DATE)",
        "CREATE TABLE KORVA_FIN.INSTRUCAO (CODIGO VARCHAR2(3) PRIMARY KEY, DESCRICAO VARCHAR2(40), TIPO VARCHAR2(1))",
        "CREATE TABLE KORVA_FIN.OCORRENCIA (ID NUMBER PRIMARY KEY, DESCRICAO VARCHAR2(40), ID_PAI NUMBER)",
        "CREATE TABLE KORVA_VEN.PARAMETROS (CODIGO_EMPRESA NUMBER PRIMARY KEY REFERENCES KORVA_FIS.EMPRESA(CODIGO_EMPRESA),"
        " COD_INSTR VARCHAR2(3), ID_OCOR NUMBER, ID_OCOR2 NUMBER)",
        "INSERT INTO KORVA_FIS.EMPRESA VALUES (1, 'Transportes Alfa', '2020-01-15 00:00:00')",
        "INSERT INTO KORVA_FIS.EMPRESA VALUES (2, 'Beta Logística', NULL)",
        "INSERT INTO KORVA_FIS.EMPRESA VALUES (3, 'Gama Cargas', NULL)",
        "INSERT INTO KORVA_FIS.EMPRESA VALUES (4, 'Delta Fretes', NULL)",
        "INSERT INTO KORVA_FIN.INSTRUCAO VALUES ('001', 'Protestar', 'C')",
        "INSERT INTO KORVA_FIN.INSTRUCAO VALUES ('002', 'Não protestar', 'P')",
        "INSERT INTO KORVA_FIN.OCORRENCIA VALUES (10, 'Seguro', NULL)",
        "INSERT INTO KORVA_FIN.OCORRENCIA VALUES (11, 'Pedágio', 10)",
        "INSERT INTO KORVA_FIN.OCORRENCIA VALUES (12, 'IRRF', NULL)",
        "INSERT INTO KORVA_VEN.PARAMETROS VALUES (1, '001', 10, NULL)",
        "INSERT INTO KORVA_VEN.PARAMETROS VALUES (2, '999', NULL, 11)",
        "INSERT INTO KORVA_VEN.PARAMETROS VALUES (3, NULL, 12, 10)",
        "INSERT INTO ORA_SEQUENCE (NAME, LAST_VALUE) VALUES ('KORVA_VEN.SQ_TESTE', 0)",
    };
    // The set-up goes through Query as well, so the Oracle column types and schema-qualified names
    // are exercised here too.
    for (const QString &s : ddl) {
        Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.setSql(s);
        q.execSql();
    }
    sqlite3 *h = m_db->sqlite().handle();
    // The dots are part of the function's name, so a translated call has to use the whole dotted
    // name as one identifier. The third argument is the number of parameters, and a call with
    // another count does not find the function. Registrations belong to this connection and must
    // be repeated for each new database.
    sqlite3_create_function(h, "KORVA.DOBRO", 1, SQLITE_UTF8, nullptr, dobro, nullptr, nullptr);
    sqlite3_create_function(h, "KORVA.PKG_TESTE.GET_UM", 0, SQLITE_UTF8, nullptr, um, nullptr, nullptr);
    sqlite3_create_function(h, "KORVA.PKG_TESTE.REGISTRA", 1, SQLITE_UTF8, nullptr, registra, nullptr, nullptr);
    sqlite3_create_function(h, "KORVA.PERMISSAO_EMPRESA", 1, SQLITE_UTF8, nullptr, permissao, nullptr, nullptr);
}

void tst_SqliteTranslator::cleanup()
{
    m_db.reset();
}

QStringList tst_SqliteTranslator::column(const QString &sql)
{
    return m_db->rows(sql);
}

// Each query gives a single value that is compared as text. Where null is expected, nvl turns it
// into a visible word.
void tst_SqliteTranslator::scalar_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    QTest::newRow("dual") << "select 1 + 1 soma from dual" << "2";
    QTest::newRow("nvl") << "select nvl(null, 'x') v from dual" << "x";
    // Oracle treats empty text as null and SQLite does not, so the translation has to bridge the
    // difference.
    QTest::newRow("empty text is null") << "select nvl('', 'vazio') v from dual" << "vazio";
    QTest::newRow("trim to empty is null") << "select nvl(trim('   '), 'nulo') v from dual" << "nulo";
    QTest::newRow("decode match") << "select decode(2, 1, 'um', 2, 'dois', 'outro') v from dual" << "dois";
    QTest::newRow("decode default") << "select decode(5, 1, 'um', 'outro') v from dual" << "outro";
    // decode holds null equal to null, which neither = nor a plain CASE x WHEN null does.
    QTest::newRow("decode null") << "select decode(null, null, 'nulo', 'x') v from dual" << "nulo";
    QTest::newRow("decode no default") << "select nvl(decode(5, 1, 'um'), '-') v from dual" << "-";
    // scalar() sets :0 to 0, so decode(0, 0, id, 0) gives id and the condition holds for all three
    // rows.
    QTest::newRow("decode all types")
        << "select count(*) from korva_fin.ocorrencia where decode(:0, 0, id, :0) = id" << "3";
    QTest::newRow("nvl2") << "select nvl2(1, 'a', 'b') || nvl2(null, 'a', 'b') v from dual" << "ab";
    // G and D come out as point and comma, and 1234567.891 is rounded to two places. The 0 before
    // the D forces a digit, which is why the next row gives 0,00 and not ,00.
    QTest::newRow("money mask") << "select to_char(1234567.891, 'FM999G999G990D90') v from dual" << "1.234.567,89";
    QTest::newRow("money mask zero") << "select to_char(nvl(null, 0), 'FM999G999G990D90') v from dual" << "0,00";
    QTest::newRow("padded mask") << "select trim(to_char(1234.5, '999999999990D99')) v from dual" << "1234,50";
    QTest::newRow("FM00") << "select to_char(5, 'FM00') v from dual" << "05";
    // Without FM the mask reserves a place for the sign, so 1 becomes a space followed by 01.
    QTest::newRow("09 keeps sign place")
        << "select '('||to_char(codigo_empresa,'09')||') '||razao_social v from korva_fis.empresa where codigo_empresa = 1"
        << "( 01) Transportes Alfa";
    QTest::newRow("date round trip")
        << "select to_char(to_date('15/12/2026','dd/mm/yyyy'),'dd/mm/yyyy') v from dual" << "15/12/2026";
    // The text has slashes where the mask has hyphens and must still be parsed.
    QTest::newRow("date lenient separators")
        << "select to_char(to_date('15/12/2026','dd-mm-yyyy'),'yyyy') v from dual" << "2026";
    // init() stored this date as the text 2020-01-15 00:00:00, which to_char has to take as a
    // date.
    QTest::newRow("stored date") << "select to_char(data_cadastro, 'dd/mm/yyyy') v from korva_fis.empresa where codigo_empresa = 1"
                                 << "15/01/2020";
    QTest::newRow("rpad width") << "select length(rpad(' ',2)) v from dual" << "2";
    QTest::newRow("rpad fill") << "select rpad('ab', 5, '*') v from dual" << "ab***";
    QTest::newRow("substr") << "select substr('transporte', 1, 5) v from dual" << "trans";
    // extract gives the number 3, which FM00 pads to 03 before the year is added.
    QTest::newRow("extract competence")
        << "select to_char(extract( month from to_date('05/03/2026','dd/mm/yyyy')), 'FM00') || '/' || "
           "extract(year from to_date('05/03/2026','dd/mm/yyyy')) v from dual"
        << "03/2026";
    // In SQLite a null operand makes the whole || null, while Oracle skips it. The next row sets
    // the limit: nothing but nulls still gives null.
    QTest::newRow("concat skips null") << "select 'a' || null || 'b' v from dual" << "ab";
    QTest::newRow("concat of nulls is null") << "select nvl(null || null, 'nulo') v from dual" << "nulo";
    QTest::newRow("concat of function and column")
        << "select upper(razao_social) || '-' || codigo_empresa v from korva_fis.empresa where codigo_empresa = 2"
        << "BETA LOGÍSTICA-2";
    // SQLite's built-in upper() changes ASCII letters only and would leave ç and ã as they are.
    QTest::newRow("upper with accents") << "select upper('ação') v from dual" << "AÇÃO";
    QTest::newRow("function with schema") << "select korva.dobro(4) v from dual" << "8";
    // A bare dotted name looks like a column, so it has to be recognised as a routine and called
    // without arguments. It returns 1, which selects company 1.
    QTest::newRow("routine without parentheses")
        << "select razao_social from korva_fis.empresa where codigo_empresa = korva.pkg_teste.get_um" << "Transportes Alfa";
    QTest::newRow("routine with parentheses") << "select KORVA.PKG_TESTE.GET_UM() v from dual" << "1";
    // Both uses share one value, the 0 that scalar() sets, and no company has that code.
    QTest::newRow("same bind twice") << "select count(*) from korva_fis.empresa where codigo_empresa = :1 or codigo_empresa = :1"
                                     << "0";
    QTest::newRow("text bind on number column")
        << "select razao_social from korva_fis.empresa where codigo_empresa = '3'" << "Gama Cargas";
    // SQLite's LIKE ignores ASCII case by default and would count Transportes Alfa here.
    QTest::newRow("case-sensitive like") << "select count(*) from korva_fis.empresa where razao_social like 'transportes%'"
                                         << "0";
}

void tst_SqliteTranslator::scalar()
{
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    Query q;
    // Other tests write Data_Base; both spellings have to reach the same database.
    q.setDatabaseName(QStringLiteral("DATA_BASE"));
    q.setSql(sql);
    // Fills the binds by position with 0, whatever they are called. The rows that use :0 and :1
    // count on this value.
    for (int i = 0; i < q.params().count(); ++i)
        q.params().at(i).setValue(0.0);
    q.open();
    QVERIFY(!q.isEmpty());
    QCOMPARE(q.field(0).asString(), expected);
}

void tst_SqliteTranslator::rows_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("expected");
    // The (+) makes instrucao the optional side. Code 999 and the null code find no match, but
    // companies 2 and 3 keep their rows.
    QTest::newRow("outer join, one table")
        << "select p.codigo_empresa, i.descricao from korva_ven.parametros p, korva_fin.instrucao i "
           "where p.cod_instr = i.codigo(+) order by p.codigo_empresa"
        << QStringList{"1|Protestar", "2|<null>", "3|<null>"};
    // The same table is joined twice under two aliases. Company 3 has ID_OCOR 12 and ID_OCOR2 10,
    // hence IRRF and Seguro. Company 4 drops out at the inner join because it has no PARAMETROS
    // row.
    QTest::newRow("outer joins, several tables and an inner join")
        << "select p.codigo_empresa, e.razao_social, o1.descricao d1, o2.descricao d2 "
           "from korva_ven.parametros p, korva_fis.empresa e, korva_fin.ocorrencia o1, korva_fin.ocorrencia o2 "
           "where p.codigo_empresa = e.codigo_empresa and p.id_ocor = o1.id(+) and p.id_ocor2 = o2.id(+) "
           "order by p.codigo_empresa"
        << QStringList{"1|Transportes Alfa|Seguro|<null>", "2|Beta Logística|<null>|Pedágio", "3|Gama Cargas|IRRF|Seguro"};
    // The test on tipo must become part of the join condition. Company 1 finds instruction 001,
    // but its tipo is C, so the description turns null. In the WHERE clause the same test would
    // remove all three rows.
    QTest::newRow("constant on the outer side keeps the row")
        << "select p.codigo_empresa, i.descricao from korva_ven.parametros p, korva_fin.instrucao i "
           "where p.cod_instr = i.codigo(+) and i.tipo(+) = 'P' order by p.codigo_empresa"
        << QStringList{"1|<null>", "2|<null>", "3|<null>"};
    // o3 depends on o2, which depends on p, yet the FROM list and the conditions name o3 first, so
    // the joins have to be put in order of dependency. Company 2 goes from ID_OCOR2 11 to ID_PAI
    // 10 and so to Seguro; company 3 reaches 10, whose ID_PAI is null.
    QTest::newRow("chained outer joins")
        << "select p.codigo_empresa, o3.descricao from korva_ven.parametros p, korva_fin.ocorrencia o3, korva_fin.ocorrencia o2 "
           "where o2.id_pai = o3.id(+) and p.id_ocor2 = o2.id(+) order by 1"
        << QStringList{"1|<null>", "2|Seguro", "3|<null>"};
    // The joins to rewrite sit inside a sub-query, next to a comment and a further select. The IN
    // condition has no (+), so it still filters rows, as does the outer condition that drops
    // company 1.
    QTest::newRow("outer join with plain filter after it")
        << "select * from( SELECT /*PRG#4511*/ p.codigo_empresa, i.descricao from korva_ven.parametros p, korva_fin.instrucao i "
           "where p.cod_instr = i.codigo(+) and p.codigo_empresa in (select x.codigo_empresa from korva_fis.empresa x) "
           "order by p.codigo_empresa) where codigo_empresa > 1"
        << QStringList{"2|<null>", "3|<null>"};
    // Splitting the WHERE clause at each AND would tear 2 and 3 apart.
    QTest::newRow("between keeps its and")
        << "select p.codigo_empresa from korva_ven.parametros p, korva_fin.instrucao i "
           "where p.cod_instr = i.codigo(+) and p.codigo_empresa between 2 and 3 order by 1"
        << QStringList{"2", "3"};
    // EMPRESA alone has to find the table listed as korva_fis.empresa. The permission function
    // drops company 3, and by name the rest sort as Beta, Delta and Transportes, hence 2, 4, 1.
    QTest::newRow("table without alias is named by its table")
        << "select codigo_empresa from korva_fis.empresa where KORVA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1 "
           "order by empresa.razao_social"
        << QStringList{"2", "4", "1"};
    // SQLite knows this operator as EXCEPT. Company 4 is left because it has no PARAMETROS row.
    QTest::newRow("minus") << "select codigo_empresa from korva_fis.empresa minus select codigo_empresa from korva_ven.parametros"
                           << QStringList{"4"};
    QTest::newRow("union all from dual")
        << "SELECT '<placa>' \"Campo\", 'Placa do Veículo' \"Significado\" FROM DUAL UNION ALL "
           "SELECT '<tarifa>' \"Campo\", 'Valor Tarifa' \"Significado\" FROM DUAL ORDER BY \"Campo\""
        << QStringList{"<placa>|Placa do Veículo", "<tarifa>|Valor Tarifa"};
    // No row can come back, so what counts is that the statement translates and runs.
    QTest::newRow("criteria shape returns nothing")
        << "select  rpad(' ',2) conector, rpad(' ',30) campo, rpad(' ',15) operador, rpad(' ',40) valor1, "
           "rpad(' ',40) valor2 from dual where 1 = 0"
        << QStringList{};
    // Schema and table together form the table's name in SQLite, so three parts have to be read as
    // a table and a column.
    QTest::newRow("three-part column name")
        << "select korva_fis.empresa.razao_social from korva_fis.empresa where korva_fis.empresa.codigo_empresa = 4"
        << QStringList{"Delta Fretes"};
}

void tst_SqliteTranslator::rows()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, expected);
    QCOMPARE(column(sql), expected);
}

void tst_SqliteTranslator::sysdateIsNow()
{
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    q.open();
    const QDateTime server = q.fieldByName(QStringLiteral("Data")).asDateTime();
    QVERIFY(server.isValid());
    // The margin covers the time that passes between the query and the comparison.
    QVERIFY(qAbs(server.secsTo(QDateTime::currentDateTime())) < 5);

    // The offset belongs to the connection's session, not to the query, so the same Query object
    // sees it once it is opened again.
    SqliteSession::of(m_db->sqlite().handle()).clockOffsetSeconds = 4 * 3600;
    q.close();
    q.open();
    // With the clock 14400 seconds ahead, secsTo(now) is about -14400, and adding 4 * 3600 brings
    // it back to nearly 0.
    QVERIFY(qAbs(q.field(0).asDateTime().secsTo(QDateTime::currentDateTime()) + 4 * 3600) < 5);
}

void tst_SqliteTranslator::fieldNamesAsOracleReports_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("names");
    // Unquoted names are reported in upper case, aliases included; the quoted alias in the next
    // row keeps its own case.
    QTest::newRow("unquoted upper") << "select codigo_empresa, razao_social nome from korva_fis.empresa"
                                    << QStringList{"CODIGO_EMPRESA", "NOME"};
    QTest::newRow("quoted as written") << "SELECT f.razao_social \"Razão Social\" FROM korva_fis.empresa f"
                                       << QStringList{"Razão Social"};
    QTest::newRow("rowid") << "select rowid, codigo from korva_fin.instrucao" << QStringList{"ROWID", "CODIGO"};
    QTest::newRow("star over sub-query") << "select * from (select id, descricao from korva_fin.ocorrencia)"
                                         << QStringList{"ID", "DESCRICAO"};
}

void tst_SqliteTranslator::fieldNamesAsOracleReports()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, names);
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(sql);
    q.open();
    QStringList actual;
    for (int i = 0; i < q.fieldCount(); ++i)
        actual << q.field(i).fieldName();
    QCOMPARE(actual, names);
    // Looks the name up in lower case, so findField must ignore case for quoted names as well.
    QVERIFY(q.findField(names.first().toLower()) != nullptr);
}

void tst_SqliteTranslator::sequencesNeverRepeat()
{
    // init() stores 0 as the last value, so the first draw gives 1. The name without its schema
    // goes on with the same counter and gives 2, and currval reads that without drawing a new
    // value.
    QCOMPARE(m_db->scalar(QStringLiteral("select korva_ven.sq_teste.nextval s from dual")).toInt(), 1);
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT SQ_TESTE.NEXTVAL SEQUENCIAL FROM DUAL")).toInt(), 2);
    QCOMPARE(m_db->scalar(QStringLiteral("select sq_teste.currval from dual")).toInt(), 2);

    // A value handed out inside a rolled-back transaction is not handed out again.
    m_db->database.startTransaction();
    // Draws 3 inside the transaction. If the counter were rolled back with it, the draw after the
    // rollback would give 3 again instead of 4.
    QCOMPARE(m_db->scalar(QStringLiteral("select korva_ven.sq_teste.nextval from dual")).toInt(), 3);
    m_db->database.rollback();
    QCOMPARE(m_db->scalar(QStringLiteral("select korva_ven.sq_teste.nextval from dual")).toInt(), 4);

    // A sequence without a row in ORA_SEQUENCE is an error; it is not created on first use.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, m_db->scalar(QStringLiteral("select sq_nao_existe.nextval from dual")));
}

void tst_SqliteTranslator::deleteWithoutFrom()
{
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    // Oracle lets DELETE stand without FROM, while SQLite requires it, so the translation has to
    // add it.
    q.setSql(QStringLiteral("delete korva_fin.ocorrencia where id = :id"));
    // The statement says :id and the parameter is set as ID, so names are matched without regard
    // to case.
    q.setParam(QStringLiteral("ID"), 12.0);
    // execSql() returns the number of rows affected: one of the three goes and two stay.
    QCOMPARE(q.execSql(), 1);
    QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from korva_fin.ocorrencia")).toInt(), 2);
}

void tst_SqliteTranslator::blockRunsEveryStatement()
{
    // Clears what an earlier run may have left, so the 7.5 checked below can only come from this
    // block.
    registered = 0;
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(QStringList{QStringLiteral("BEGIN"), QStringLiteral("  KORVA.PKG_TESTE.REGISTRA(:valor);"),
                         QStringLiteral("  DELETE KORVA_FIN.OCORRENCIA WHERE ID = :id;"),
                         QStringLiteral("  UPDATE KORVA_FIN.OCORRENCIA SET DESCRICAO = 'x' || :valor WHERE ID = 10;"), QStringLiteral("END;")});
    // :valor is used in two statements but counts once; with :id that makes 2. One value then has
    // to reach both statements.
    QCOMPARE(q.params().count(), 2);
    q.setParam(QStringLiteral("valor"), 7.5);
    q.setParam(QStringLiteral("ID"), 12);
    q.execSql();
    QCOMPARE(registered, 7.5);
    // Row 12 was deleted by the second statement and row 10 changed by the third. Joined to text,
    // the number 7.5 takes a decimal comma, as to_char does above.
    QCOMPARE(column(QStringLiteral("select id, descricao from korva_fin.ocorrencia order by id")),
             (QStringList{"10|x7,5", "11|Pedágio"}));

    // Routines without parentheses, joined on one line as the error dialog builds them.
    q.setSql(QStringLiteral("BEGIN  KORVA.PKG_TESTE.GET_UM;  DELETE KORVA_FIN.OCORRENCIA;END;"));
    q.execSql();
    // Zero rows show that the DELETE still ran after a routine call written as a bare name.
    QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from korva_fin.ocorrencia")).toInt(), 0);
}

void tst_SqliteTranslator::joinsBeyondEngineLimit()
{
    // The parameters list joins about 90 tables; SQLite joins 64 at most.
    constexpr int lookups = 80;
    QStringList columns{QStringLiteral("p.codigo_empresa")}, from{QStringLiteral("korva_ven.parametros p")}, where;
    for (int i = 1; i <= lookups; ++i) {
        // arg() replaces both %1 markers, so round 7 adds o7.descricao d7. Odd rounds join through
        // ID_OCOR and even ones through ID_OCOR2, which is why D79 and D80 are checked below.
        columns << QStringLiteral("o%1.descricao d%1").arg(i);
        from << QStringLiteral("korva_fin.ocorrencia o%1").arg(i);
        where << QStringLiteral("p.id_ocor%1 = o%2.id(+)").arg(i % 2 ? QString() : QStringLiteral("2")).arg(i);
    }
    // The sort follows o1, which is joined through ID_OCOR: IRRF for company 3, Seguro for company
    // 1 and null for company 2, so the rows come as 3, 1, 2. SQLite puts nulls first by default,
    // so the ORDER BY needs attention as well.
    const QString sql = QStringLiteral("select * from( SELECT ") + columns.join(u',') + QStringLiteral(" FROM ")
        + from.join(u',') + QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "))
        + QStringLiteral(" and p.codigo_empresa > 0 order by o1.descricao, p.codigo_empresa)");
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(sql);
    q.open();
    // The company code and one description for each of the 80 joins, so no column may get lost
    // when the joins are spread out.
    QCOMPARE(q.fieldCount(), lookups + 1);
    // PARAMETROS has three rows, and 80 optional joins on a primary key may neither drop nor
    // multiply them.
    QCOMPARE(q.recordCount(), 3);
    q.first(); // company 3: ID_OCOR = 12, ID_OCOR2 = 10
    QCOMPARE(q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger(), 3);
    QCOMPARE(q.fieldByName(QStringLiteral("D79")).asString(), QStringLiteral("IRRF"));
    QCOMPARE(q.fieldByName(QStringLiteral("D80")).asString(), QStringLiteral("Seguro"));
    q.next(); // company 1: ID_OCOR = 10
    QCOMPARE(q.fieldByName(QStringLiteral("D79")).asString(), QStringLiteral("Seguro"));
    QVERIFY(q.fieldByName(QStringLiteral("D80")).isNull());
    q.last(); // company 2: no ID_OCOR, ID_OCOR2 = 11; a null description sorts last, as on Oracle
    QCOMPARE(q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger(), 2);
    QVERIFY(q.fieldByName(QStringLiteral("D1")).isNull());
    QCOMPARE(q.fieldByName(QStringLiteral("D80")).asString(), QStringLiteral("Pedágio"));
}

void tst_SqliteTranslator::markersSurvive()
{
    // The first marker stands between two conditions, one that moves into the join and one that
    // stays in the WHERE clause.
    const QString sql = QStringLiteral("select p.codigo_empresa, i.descricao from korva_ven.parametros p, korva_fin.instrucao i\n"
                                       "where p.cod_instr = i.codigo(+)\n/* Clausula WHERE */\n"
                                       "and p.codigo_empresa > 1\n/* Clausula ORDER BY */\nORDER BY \"CODIGO_EMPRESA\"");
    // A single SELECT is read from the first entry of parts, without running it.
    const QString translated = SqliteTranslator::instance().translate(sql)->parts.front().sql;
    QVERIFY(translated.contains(QLatin1String("/* Clausula WHERE */")));
    QVERIFY(translated.contains(QLatin1String("/* Clausula ORDER BY */")));
    // Runs the statement too, because a kept comment must not break the SQL around it.
    QCOMPARE(column(sql), (QStringList{"2|<null>", "3|<null>"}));
}

void tst_SqliteTranslator::outerJoinBecomesLeftJoin()
{
    const QString translated =
        SqliteTranslator::instance()
            .translate(QStringLiteral("select 1 from korva_ven.parametros p, korva_fin.instrucao i where p.cod_instr = i.codigo(+)"))
            ->parts.front()
            .sql;
    // Schema and table become one quoted identifier with a dot in it, while alias and column names
    // are put in upper case. The (+) itself is gone.
    QVERIFY2(translated.contains(QLatin1String("LEFT JOIN \"KORVA_FIN.INSTRUCAO\" I ON P.COD_INSTR = I.CODIGO")), qPrintable(translated));
    // The only condition has moved to the ON clause, so 1=1 takes its place and the WHERE stays
    // valid.
    QVERIFY2(translated.contains(QLatin1String("WHERE 1=1")), qPrintable(translated));
}

// named is a piece of text the message must contain, so that a user can tell which construct was
// turned down. Some of the pieces are Portuguese, as the messages are.
void tst_SqliteTranslator::unsupported_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("named");
    QTest::newRow("connect by") << "select id from korva_fin.ocorrencia connect by prior id = id_pai" << "CONNECT BY";
    QTest::newRow("rownum") << "select id from korva_fin.ocorrencia where rownum = 1" << "ROWNUM";
    QTest::newRow("(+) with or") << "select 1 from korva_ven.parametros p, korva_fin.instrucao i "
                                    "where p.cod_instr = i.codigo(+) or p.codigo_empresa = 1"
                                 << "OR";
    QTest::newRow("(+) with in") << "select 1 from korva_ven.parametros p, korva_fin.instrucao i "
                                    "where p.cod_instr = i.codigo(+) and i.tipo(+) in ('C')"
                                 << "IN";
    QTest::newRow("(+) with sub-query") << "select 1 from korva_ven.parametros p, korva_fin.instrucao i "
                                           "where i.codigo(+) = (select max(codigo) from korva_fin.instrucao)"
                                        << "subconsulta";
    // Nothing in the statement says which table codigo belongs to, so no side of the join can be
    // made optional.
    QTest::newRow("(+) unqualified") << "select 1 from korva_ven.parametros p, korva_fin.instrucao i where p.cod_instr = codigo(+)"
                                     << "qualificador";
    // With the marker on both sides, no table is left as the one whose rows are kept.
    QTest::newRow("(+) on two tables") << "select 1 from korva_ven.parametros p, korva_fin.instrucao i "
                                          "where p.cod_instr(+) = i.codigo(+)"
                                       << "mais de uma tabela";
    QTest::newRow("assignment") << "BEGIN x := 1; END;" << ":=";
    QTest::newRow("declare") << "DECLARE x NUMBER; BEGIN NULL; END;" << "DECLARE";
}

void tst_SqliteTranslator::unsupported()
{
    QFETCH(QString, sql);
    QFETCH(QString, named);
    try {
        // Calls the translator without running anything, so the error has to come from the
        // translation and not from SQLite.
        SqliteTranslator::instance().translate(sql);
        QFAIL("translated an unsupported construct");
    } catch (const SqlTranslationError &e) {
        QVERIFY2(e.message().contains(named), qPrintable(e.message()));
        // The error must carry the statement as it was passed in.
        QCOMPARE(e.statement(), sql);
    }
}

void tst_SqliteTranslator::engineErrorCarriesStatement()
{
    const QString sql = QStringLiteral("select * from korva_fis.nao_existe");
    try {
        // The statement translates without trouble; the missing table is noticed only when SQLite
        // handles it.
        m_db->scalar(sql);
        QFAIL("no error");
    } catch (const DatabaseError &e) {
        QVERIFY2(e.message().contains(QLatin1String("no such table")), qPrintable(e.message()));
        // The error has to show the Oracle text as the caller wrote it, not the translated SQL.
        QCOMPARE(e.statement(), sql);
    }
}

void tst_SqliteTranslator::translationIsCached()
{
    const QString sql = QStringLiteral("select decode(:a, 1, 'x', 'y') from dual");
    // Compares addresses, not contents: the second call must return the very object the first one
    // made. Both smart pointers live until the comparison ends, so a freed address cannot be
    // reused and pass for a match.
    QCOMPARE(SqliteTranslator::instance().translate(sql).get(), SqliteTranslator::instance().translate(sql).get());
}

QTEST_GUILESS_MAIN(tst_SqliteTranslator)
#include "tst_SqliteTranslator.moc"
