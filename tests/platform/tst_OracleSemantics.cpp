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

const char childVariable[] = "KORVA_SEQUENCE_CHILD";

// The second process of the sequence test: takes values from the file named by the variable,
// in a transaction it commits ("commit"), or one it leaves open when it dies ("crash").
int sequenceChild(const QString &path, const QString &ending)
{
    Database database;
    database.setAliasName(QStringLiteral("Data_Base"));
    database.setConnectionSettings(ConnectionSettings::parse(path));
    database.open();
    database.startTransaction();
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("select korva_fis.sq_nota.nextval from dual"));
    for (int i = 0; i < 2; ++i) {
        q.close();
        q.open();
        std::printf("%lld\n", static_cast<long long>(q.field(0).value().toLongLong()));
    }
    std::fflush(stdout);
    if (ending == u"crash")
        std::_Exit(3); // no rollback, no close: the process dies with its transaction open
    database.commit();
    return 0;
}

} // namespace

class tst_OracleSemantics : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void statements_data();
    void statements();
    void blockFailingHalfWay_data();
    void blockFailingHalfWay();
    void sequenceAcrossProcesses();

private:
    QStringList rows(const QString &sql);
    void exec(const QString &sql);
    std::unique_ptr<ScratchDatabase> m_db;
};

void tst_OracleSemantics::init()
{
    m_db = std::make_unique<ScratchDatabase>();
    if (!TestServer::postgreSql())
        m_db->script(SqliteFunctions::sequenceTableDdl());
    m_db->script(QStringLiteral(
        "CREATE TABLE \"KORVA_FIS.NOTA\" (ID NUMBER PRIMARY KEY, CODIGO VARCHAR2(10), VALOR NUMBER, EMISSAO DATE,"
        " NOME VARCHAR2(40) NOT NULL);"
        "INSERT INTO \"KORVA_FIS.NOTA\" VALUES (1, '001', 10.5, '2023-12-31 00:00:00', 'Zélia');"
        "INSERT INTO \"KORVA_FIS.NOTA\" VALUES (2, '2', 7, '2024-01-01 00:00:00', 'Álvaro');"
        "INSERT INTO \"KORVA_FIS.NOTA\" VALUES (3, 'X', NULL, '2024-02-29 13:30:00', 'alvaro');"
        "INSERT INTO \"KORVA_FIS.NOTA\" VALUES (4, NULL, 3, NULL, 'Bruno');"
        "INSERT INTO ORA_SEQUENCE (NAME, LAST_VALUE) VALUES ('KORVA_FIS.SQ_NOTA', 0);"));
}

void tst_OracleSemantics::cleanup()
{
    m_db.reset();
}

QStringList tst_OracleSemantics::rows(const QString &sql)
{
    return m_db->rows(sql);
}

void tst_OracleSemantics::exec(const QString &sql)
{
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(sql);
    q.execSql();
}

// Each row: statements run in order (the last one a query), and the rows Oracle returns
// ("a|b" per row), or the start of the error Oracle raises ("ORA-01722").
void tst_OracleSemantics::statements_data()
{
    QTest::addColumn<QStringList>("sql");
    QTest::addColumn<QStringList>("expected");
    auto row = [](const char *name, const QString &sql, const QStringList &expected) {
        QTest::newRow(name) << QStringList{sql} << expected;
    };
    using L = QStringList;

    // ---- numbers
    row("number: integer division keeps the fraction", "select 7 / 2 from dual", L{"3,5"});
    row("number: division of integer columns", "select id / 4 from korva_fis.nota where id = 2", L{"0,5"});
    row("number: exact decimal sum", "select 0.1 + 0.2 from dual", L{"0,3"});
    row("number: precedence", "select 1 + 2 * 3 - 8 / 4 from dual", L{"5"});
    row("number: unary minus", "select 5 - -2 from dual", L{"7"});
    row("number: division by zero", "select 1 / 0 from dual", L{"ORA-01476"});
    row("number: round half away from zero", "select round(2.5), round(-2.5), round(1.005, 2) from dual", L{"3|-3|1,01"});
    row("number: round negative precision", "select round(1250, -2), round(-1250, -2), round(1234.5678, -1) from dual",
        L{"1300|-1300|1230"});
    row("number: trunc negative precision", "select trunc(1299, -2), trunc(-15.79, 1), trunc(15.79) from dual",
        L{"1200|-15,7|15"});
    row("number: mod takes the dividend's sign", "select mod(-11, 4), mod(11, -4), mod(5, 0), mod(5.5, 2) from dual",
        L{"-3|3|5|1,5"});
    row("number: text that is a number", "select '10' + 5, '2,5' * 2 from dual", L{"15|5"});
    row("number: text that is not a number", "select 'abc' + 1 from dual", L{"ORA-01722"});
    row("number: text column in arithmetic", "select codigo + 1 from korva_fis.nota where id = 1", L{"2"});
    row("number: text column that is not a number", "select codigo * 1 from korva_fis.nota where id = 3", L{"ORA-01722"});
    row("number: null in arithmetic", "select nvl(valor + 1, -1) from korva_fis.nota where id = 3", L{"-1"});
    row("number: number column against numeric text", "select id from korva_fis.nota where valor = '10,5'", L{"1"});
    row("number: number column against other text", "select id from korva_fis.nota where valor = 'abc'", L{"ORA-01722"});
    row("number: text column against a number", "select id from korva_fis.nota where codigo = 1 and id < 3", L{"1"});
    row("number: number column in a list of text", "select id from korva_fis.nota where valor in ('7', '10,5') order by id",
        L{"1", "2"});
    row("number: number column in a sub-query of text",
        "select id from korva_fis.nota where id not in (select codigo from korva_fis.nota where id < 3) order by id",
        L{"3", "4"});
    row("number: literals of both kinds", "select 1 from dual where 10 > '9'", L{"1"});

    // ---- dates
    row("date: plus days and hours", "select to_char(emissao + 1.5, 'dd/mm/yyyy hh24:mi') from korva_fis.nota where id = 1",
        L{"01/01/2024 12:00"});
    row("date: minus a day across a leap day",
        "select to_char(emissao - 1, 'dd/mm/yyyy hh24:mi') from korva_fis.nota where id = 3", L{"28/02/2024 13:30"});
    row("date: date minus date", "select emissao - to_date('01/01/2024', 'dd/mm/yyyy') from korva_fis.nota where id = 3",
        L{"59,5625"});
    row("date: sysdate minus one is a day ago", "select round((sysdate - (sysdate - 1)) * 24) from dual", L{"24"});
    row("date: date plus date", "select emissao + emissao from korva_fis.nota where id = 1", L{"ORA-00975"});
    row("date: trunc and round", "select to_char(trunc(emissao), 'dd/mm hh24:mi'), to_char(round(emissao), 'dd/mm'),"
        " to_char(trunc(emissao, 'MM'), 'dd/mm'), to_char(round(emissao, 'YYYY'), 'dd/mm/yyyy') from korva_fis.nota where id = 3",
        L{"29/02 00:00|01/03|01/02|01/01/2024"});
    row("date: add_months and last_day", "select to_char(add_months(emissao, 1), 'dd/mm/yyyy'),"
        " to_char(last_day(emissao), 'dd/mm') from korva_fis.nota where id = 3", L{"31/03/2024|29/02"});
    row("date: months_between", "select months_between(to_date('31/03/2024','dd/mm/yyyy'), to_date('29/02/2024','dd/mm/yyyy')),"
        " months_between(to_date('15/03/2024','dd/mm/yyyy'), to_date('01/02/2024','dd/mm/yyyy')) from dual",
        L{"1|1,45161290322581"});
    row("date: next_day", "select to_char(next_day(to_date('15/12/2026','dd/mm/yyyy'), 'SEXTA'), 'dd/mm/yyyy'),"
        " to_char(next_day(to_date('18/12/2026','dd/mm/yyyy'), 'sexta-feira'), 'dd/mm/yyyy') from dual",
        L{"18/12/2026|25/12/2026"});
    row("date: text against a date column", "select id from korva_fis.nota where emissao >= '01/01/2024' order by id",
        L{"2", "3"});
    row("date: text between on a date column",
        "select id from korva_fis.nota where emissao between '31/12/2023' and '01/01/2024' order by id", L{"1", "2"});
    row("date: text against a date in a derived table",
        "select * from (select id, emissao \"Emissão\" from korva_fis.nota) where \"Emissão\" >= '01/01/2024' order by 1",
        L{"2|01/01/2024", "3|29/02/2024 13:30:00"});
    row("date: invalid day of month", "select id from korva_fis.nota where emissao >= '31/02/2024'", L{"ORA-01839"});
    row("date: date literal", "select count(*) from korva_fis.nota where emissao < date '2024-01-01'", L{"1"});
    QTest::newRow("date: text stored in a date column")
        << L{"update korva_fis.nota set emissao = '05/06/2024' where id = 4",
             "insert into korva_fis.nota (id, emissao, valor, nome) values (5, '07/06/2024', '1,25', 'Ana')",
             "select id, to_char(emissao, 'yyyy-mm-dd'), valor from korva_fis.nota where id >= 4 order by id"}
        << L{"4|2024-06-05|3", "5|2024-06-07|1,25"};
    QTest::newRow("date: invalid date stored") << L{"update korva_fis.nota set emissao = '30/02/2024' where id = 4",
                                                    "select 1 from dual"}
                                                 << L{"ORA-01839"};
    row("date: refused interval", "select sysdate + interval '1' day from dual", L{"Construção SQL não suportada: INTERVAL"});

    // ---- text
    row("text: literals compare blank-padded", "select 1 from dual where 'a ' = 'a'", L{"1"});
    row("text: blank-padded order", "select 1 from dual where 'ab' > 'a  '", L{"1"});
    row("text: a column is not padded", "select count(*) from korva_fis.nota where nome = 'Bruno '", L{"0"});
    row("text: text column against text", "select id from korva_fis.nota where codigo = '001'", L{"1"});

    // ---- order
    row("order: nulls last ascending", "select id from korva_fis.nota order by valor", L{"4", "2", "1", "3"});
    row("order: nulls first descending", "select id from korva_fis.nota order by valor desc", L{"3", "1", "2", "4"});
    row("order: nulls placed as written", "select id from korva_fis.nota order by valor nulls first, id", L{"3", "4", "2", "1"});
    row("order: accents and case folded", "select nome from korva_fis.nota order by nome",
        L{"alvaro", "Álvaro", "Bruno", "Zélia"});
    row("order: by position, descending", "select id, nome from korva_fis.nota order by 2 desc, 1",
        L{"1|Zélia", "4|Bruno", "2|Álvaro", "3|alvaro"});
    row("order: derived table", "select * from (select nome \"Nome\" from korva_fis.nota where id > 1) order by \"Nome\"",
        L{"alvaro", "Álvaro", "Bruno"});
    row("order: outer-joined column", "select n.id from korva_fis.nota n, korva_fis.nota m "
        "where n.id = m.id(+) + 2 order by m.nome, n.id", L{"4", "3", "1", "2"});
    row("order: numbers and dates keep their order", "select id from korva_fis.nota order by emissao desc, id",
        L{"4", "3", "2", "1"});
}

void tst_OracleSemantics::statements()
{
    QFETCH(QStringList, sql);
    QFETCH(QStringList, expected);
    QStringList result;
    try {
        for (qsizetype i = 0; i + 1 < sql.size(); ++i)
            exec(sql.at(i));
        result = rows(sql.last());
    } catch (const KorvaException &e) {
        result = QStringList{e.message()};
        if (expected.size() == 1 && !e.message().isEmpty() && e.message().startsWith(expected.first()))
            result = expected;
    }
    QCOMPARE(result, expected);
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
        exec(QStringLiteral("insert into korva_fis.nota (id, nome) values (20, 'antes do bloco')"));
    }
    const QString block = QStringLiteral("BEGIN\n"
                                         "  UPDATE korva_fis.nota SET valor = 99 WHERE id = 4;\n"
                                         "  INSERT INTO korva_fis.nota (id, nome) VALUES (10, 'novo');\n"
                                         "  INSERT INTO korva_fis.nota (id, nome) VALUES (1, 'repetido');\n"
                                         "END;");
    try {
        exec(block);
        QFAIL("the block did not fail");
    } catch (const DatabaseError &e) {
        const QLatin1String duplicate = TestServer::postgreSql()
            ? QLatin1String("duplicate key value violates unique constraint \"nota_pkey\"")
            : QLatin1String("UNIQUE constraint failed: KORVA_FIS.NOTA.ID");
        QVERIFY2(e.message().contains(duplicate), qPrintable(e.message()));
        QCOMPARE(e.statement(), block);
    }
    QCOMPARE(m_db->database.inTransaction(), inTransaction);
    QCOMPARE(rows(QStringLiteral("select valor from korva_fis.nota where id = 4")), QStringList{"3"});
    QCOMPARE(rows(QStringLiteral("select count(*) from korva_fis.nota where id = 10")), QStringList{"0"});
    if (inTransaction) {
        QCOMPARE(rows(QStringLiteral("select count(*) from korva_fis.nota where id = 20")), QStringList{"1"});
        m_db->database.commit();
    }
    exec(QStringLiteral("BEGIN UPDATE korva_fis.nota SET valor = 99 WHERE id = 4; "
                        "INSERT INTO korva_fis.nota (id, nome) VALUES (10, 'novo'); END;"));
    QCOMPARE(rows(QStringLiteral("select count(*) from korva_fis.nota where id = 10 or valor = 99")), QStringList{"2"});
}

// Values taken in a transaction that rolled back, by another process, and by a process that
// died with its transaction open are never handed out again.
void tst_OracleSemantics::sequenceAcrossProcesses()
{
    const QString next = QStringLiteral("select korva_fis.sq_nota.nextval from dual");
    m_db->database.startTransaction();
    QCOMPARE(m_db->scalar(next).toLongLong(), 1);
    QCOMPARE(m_db->scalar(next).toLongLong(), 2);
    m_db->database.rollback();

    auto child = [this](const QString &ending) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(childVariable), m_db->path() + u'|' + ending);
        process.setProcessEnvironment(env);
        process.start(QCoreApplication::applicationFilePath(), {});
        process.waitForFinished(30000);
        return QString::fromLatin1(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    };
    QCOMPARE(child(QStringLiteral("commit")), (QStringList{"3", "4"}));
    QCOMPARE(m_db->scalar(next).toLongLong(), 5);
    QCOMPARE(child(QStringLiteral("crash")), (QStringList{"6", "7"}));
    QCOMPARE(m_db->scalar(next).toLongLong(), 8);
    // The database keeps the last value its committed work used.
    const QString lastValue = TestServer::postgreSql() ? QStringLiteral("select last_value from korva_fis.sq_nota")
                                                       : QStringLiteral("select last_value from ora_sequence");
    QCOMPARE(m_db->scalar(lastValue).toLongLong(), 8);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString child = qEnvironmentVariable(childVariable);
    if (!child.isEmpty())
        return sequenceChild(child.section(u'|', 0, 0), child.section(u'|', 1));
    tst_OracleSemantics test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_OracleSemantics.moc"
