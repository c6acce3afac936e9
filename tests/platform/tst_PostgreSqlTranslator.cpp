// SPDX-License-Identifier: MIT
// Oracle-dialect statements as the PostgreSQL translator writes them, and (on the test cluster)
// the results PostgreSQL gives for them with the support schema ora.
#include "sql/PostgreSqlTranslator.h"
#include "sql/SqlTranslationError.h"
#include "support/ScratchDatabase.h"

#include <QtTest>

// Checks the translation of Oracle statements at two levels: the text the translator writes,
// compared character by character, and the values PostgreSQL returns when the statement runs
// through ScratchDatabase. A table-driven test reads the rows its _data slot fills, so a new case
// is one more row there. The text tests open no database. The tests that run statements skip
// themselves unless TestServer::postgreSql() holds, and build a fresh database for each row.
class tst_PostgreSqlTranslator : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void text_data();
    void text();
    void unsupported_data();
    void unsupported();
    void blockIsOnePartPerStatement();
    void results_data();
    void results();
    void conversionsByColumnType_data();
    void conversionsByColumnType();

private:
    // Returns the first part alone, so it suits single statements: the later parts of a block
    // would go unseen. A SqlTranslationError passes through to the caller, which unsupported()
    // relies on.
    static QString translated(const QString &sql)
    {
        // Built on the first call and kept, so all rows share one translator and no expected text
        // may depend on the rows run before it.
        static const PostgreSqlTranslator translator;
        return translator.translate(sql)->parts.front().sql;
    }
};

// The comparison is exact, so blanks, line breaks and kept comments count. Names written in lower
// case come out in upper case, while text literals keep theirs.
void tst_PostgreSqlTranslator::text_data()
{
    QTest::addColumn<QString>("oracle");
    QTest::addColumn<QString>("postgresql");
    auto row = [](const char *name, const char *oracle, const char *postgresql) {
        QTest::newRow(name) << QString::fromUtf8(oracle) << QString::fromUtf8(postgresql);
    };
    // A schema table without an alias gets its bare name as one, and the bind :1 becomes the
    // positional $1.
    row("schema table keeps its schema", "select razao_social from korva_fis.empresa where codigo_empresa = :1",
        "SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA AS EMPRESA WHERE CODIGO_EMPRESA = $1");
    // PostgreSQL has no packages, so package and routine become one name joined by $. The empty
    // parentheses are added because a function call needs them there.
    row("package routine without parentheses", "select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual",
        "SELECT KORVA.PKG_KORVA$GET_EMPRESA() EMPRESA");
    // FROM DUAL is dropped but the blanks on both sides of it stay, hence the two spaces before
    // WHERE.
    row("schema routine with arguments", "select 1 from dual where korva.permissao_empresa(:e) = 1",
        "SELECT 1  WHERE KORVA.PERMISSAO_EMPRESA($1) = 1");
    row("sysdate and a quoted alias", "SELECT SYSDATE \"Data\" FROM DUAL", "SELECT ORA_SYSDATE() \"Data\"");
    row("sequence", "SELECT KORVA_VEN.SQ_DOCUMENTOS_TRANSPORTADORA.NEXTVAL SEQUENCIAL FROM DUAL",
        "SELECT ORA_NEXTVAL('KORVA_VEN.SQ_DOCUMENTOS_TRANSPORTADORA') SEQUENCIAL");
    row("delete without from", "delete korva.korva_session where name like '*BDE*%'",
        "DELETE FROM KORVA.KORVA_SESSION AS KORVA_SESSION WHERE NAME LIKE '*BDE*%' ESCAPE ''");
    // PostgreSQL takes a backslash in a pattern as the escape character by default and Oracle
    // takes none, so ESCAPE '' is added where the statement gives no ESCAPE. Binds are numbered as
    // they appear: :w is $1 and :p is $2.
    row("like has no escape character unless given", "select 1 from dual where upper(a) like '%' || :w || '%' and"
        " b like 'x\\_%' escape '\\' or c not like :p\n/* Clausula ORDER BY */",
        "SELECT 1  WHERE UPPER(A) LIKE '%' || $1 || '%' ESCAPE '' AND B LIKE 'x\\_%' ESCAPE '\\' OR C NOT LIKE $2 ESCAPE ''"
        "\n/* Clausula ORDER BY */");
    // Oracle treats '' as null, so the literal becomes NULL. DECODE matches null with null, which
    // = does not, so a null search value turns into IS NULL.
    row("nvl, decode and the empty text", "select nvl(a, ''), decode(b, 1, 'um', null, 'nada', 'outro') from dual",
        "SELECT COALESCE(A, NULL), (CASE WHEN B = 1 THEN ('um') WHEN B IS NULL THEN ('nada') ELSE ('outro') END)");
    // The engines differ here: a SUBSTR start of -2 counts from the end of the text in Oracle but
    // not in PostgreSQL.
    row("masks go to the support schema", "select to_char(valor, 'FM999G990D00'), substr(nome, -2) from dual",
        "SELECT ORA_TO_CHAR(VALOR, 'FM999G990D00'), ORA_SUBSTR(NOME, -2)");
    // EXCEPT is PostgreSQL's word for MINUS. Its rows may come in any order, so an ORDER BY over
    // the column positions is added: one column gives 1 here, two give 1, 2 in the next row.
    row("minus", "select a from x minus select a from y", "SELECT A FROM X EXCEPT SELECT A FROM Y ORDER BY 1");
    row("union sorted as Oracle leaves it", "select 0 t, 'OUTROS' d from dual union select 1 t, 'DESCARGAS' d from dual",
        "SELECT 0 T, 'OUTROS' D  UNION SELECT 1 T, 'DESCARGAS' D ORDER BY 1, 2");
    row("union all in the order of its parts", "select a, b from x union all select a, b from y",
        "SELECT A, B FROM X UNION ALL SELECT A, B FROM Y");
    // The added ORDER BY starts a new line, since on the line of the -- comment it would be part
    // of that comment.
    row("union after a comment", "select a from x union select a from y -- ambas",
        "SELECT A FROM X UNION SELECT A FROM Y -- ambas\nORDER BY 1");
    row("union with an order of its own", "select a, b from x union select a, b from y order by 2",
        "SELECT A, B FROM X UNION SELECT A, B FROM Y ORDER BY 2");
    row("union with an order after a comment", "select a from x union select a from y\n/* Clausula ORDER BY */\norder by 1 desc",
        "SELECT A FROM X UNION SELECT A FROM Y\n/* Clausula ORDER BY */\nORDER BY 1 DESC");
    // With * the statement does not tell how many columns there are, so there are no positions to
    // sort by.
    row("union of every column stays unordered", "select * from x union select * from y",
        "SELECT * FROM X UNION SELECT * FROM Y");
    // Compared with a bare 0, PostgreSQL would take $1 for an integer. The cast makes it NUMERIC,
    // so a value with decimals can be bound too.
    row("a bind meeting a whole number is a number", "select decode(:t, 0, 1, 2) from dual",
        "SELECT (CASE WHEN $1 = (CAST(0 AS NUMERIC)) THEN (1) ELSE (2) END)");
    row("rowid is the row's ctid", "select rowid, nome from korva_mat.material",
        "SELECT CTID AS ROWID, NOME FROM KORVA_MAT.MATERIAL AS MATERIAL");
    // "Nome" needs its quotes to keep its mixed case. USER is a reserved word in PostgreSQL, so it
    // stays quoted, in the lower case to which unquoted names are folded.
    row("a quoted name in upper case is the name unquoted", "select nome \"NOME\", x \"Nome\", y \"USER\" from t order by \"NOME\"",
        "SELECT NOME NOME, X \"Nome\", Y \"user\" FROM T ORDER BY NOME");
    // The condition marked (+) moves into ON, and 1=1 takes its place so that WHERE is not left
    // empty.
    row("outer join", "select p.a, i.b from korva_ven.parametros p, korva_fin.instrucao i where p.c = i.c(+)",
        "SELECT P.A, I.B FROM KORVA_VEN.PARAMETROS P\n  LEFT JOIN KORVA_FIN.INSTRUCAO I ON P.C = I.C\nWHERE 1=1");
    // The inner tables are joined with CROSS JOIN instead of a comma: JOIN binds tighter than a
    // comma, so ON could not refer to E otherwise. Each of the two moved conditions leaves a 1=1
    // behind.
    row("outer join after two inner tables", "select 1 from korva_fis.empresa e, korva_ven.parametros p, korva_fin.banco b"
        " where p.codigo_empresa = e.codigo_empresa and b.codigo_banco(+) = p.codigo_banco and b.ativo(+) = e.ativa",
        "SELECT 1 FROM KORVA_FIS.EMPRESA E CROSS JOIN KORVA_VEN.PARAMETROS P\n  LEFT JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO"
        " = P.CODIGO_BANCO AND B.ATIVO = E.ATIVA\nWHERE P.CODIGO_EMPRESA = E.CODIGO_EMPRESA AND 1=1 AND 1=1");
    // The alias goes straight after the closing parenthesis, ahead of the marker comment.
    row("a sub-query in FROM gets an alias", "SELECT * FROM (\nselect a from x\n)\n/* Clausula WHERE */\nwhere a > 1",
        "SELECT * FROM (\nSELECT A FROM X\n) AS KORVA_SUBCONSULTA_1\n/* Clausula WHERE */\nWHERE A > 1");
    row("markers survive", "select a from x\n/* Clausula WHERE */\nwhere b = 'it''s'\n/* Clausula ORDER BY */\norder by a",
        "SELECT A FROM X\n/* Clausula WHERE */\nWHERE B = 'it''s'\n/* Clausula ORDER BY */\nORDER BY A");
}

void tst_PostgreSqlTranslator::text()
{
    QFETCH(QString, oracle);
    QFETCH(QString, postgresql);
    QCOMPARE(translated(oracle), postgresql);
}

void tst_PostgreSqlTranslator::unsupported_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("rownum") << QStringLiteral("select * from x where rownum < 2");
    QTest::newRow("connect by") << QStringLiteral("select * from x connect by prior a = b");
    // The (+) condition is one side of an OR, so it cannot move into ON without changing which
    // rows match.
    QTest::newRow("outer join with or") << QStringLiteral("select 1 from x a, y b where a.c = b.c(+) or a.d = 1");
}

// The row passes only when SqlTranslationError is thrown; a translated text or another exception
// fails it.
void tst_PostgreSqlTranslator::unsupported()
{
    QFETCH(QString, sql);
    QVERIFY_THROWS_EXCEPTION(SqlTranslationError, translated(sql));
}

// BEGIN and END leave no text of their own. The procedure call becomes a SELECT of a function, and
// the second statement a part by itself.
void tst_PostgreSqlTranslator::blockIsOnePartPerStatement()
{
    const PostgreSqlTranslator translator;
    const auto block = translator.translate(QStringLiteral(
        "BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); DELETE KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO; END;"));
    QVERIFY(block->block);
    // QCOMPARE leaves the test on a mismatch, so the indexes below stay within the list.
    QCOMPARE(block->parts.size(), size_t(2));
    QCOMPARE(block->parts[0].sql, QStringLiteral("SELECT KORVA.PKG_KORVA$SET_EMPRESA($1)"));
    // Names the binds in the order of $1 onwards, in upper case and without the colon.
    QCOMPARE(block->parts[0].params, QStringList{"EMPRESA"});
    QCOMPARE(block->parts[1].sql,
             QStringLiteral("DELETE FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO AS INCONSISTENCIA_CONTABILIZACAO"));
}

// What Oracle answers, run on the test cluster.
void tst_PostgreSqlTranslator::results_data()
{
    // Each entry of expected is one row, its columns joined by | and a null written as <null>. A
    // failing statement is expected as its Oracle error code.
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("expected");
    auto row = [](const char *name, const char *sql, const QStringList &expected) {
        QTest::newRow(name) << QString::fromUtf8(sql) << expected;
    };
    // PostgreSQL divides two integers to 3; Oracle gives 3.5, shown with the decimal comma.
    row("integer division keeps the fraction", "select 7 / 2 from dual", {"3,5"});
    row("concatenation skips null", "select 'a' || null || 'b', null || null from dual", {"ab|<null>"});
    row("a list written as a union comes sorted", "select 0 tipo, 'OUTROS' from dual union select 1, 'DESCARGAS' from dual"
        " union select 2, 'PEDAGIOS' from dual", {"0|OUTROS", "1|DESCARGAS", "2|PEDAGIOS"});
    row("numbers in text with the decimal comma", "select 'R$ ' || 10.5 || ' e ' || 0.25 from dual", {"R$ 10,5 e ,25"});
    // A day and a half after 31/12/2023 is noon on 01/01/2024. February 2024 has 29 days, hence
    // the difference of 29.
    row("date plus days, date minus date", "select to_char(to_date('31/12/2023', 'dd/mm/yyyy') + 1.5, 'dd/mm/yyyy hh24:mi'),"
        " to_date('01/03/2024', 'dd/mm/yyyy') - to_date('01/02/2024', 'dd/mm/yyyy') from dual", {"01/01/2024 12:00|29"});
    // There is no 31 February, so ADD_MONTHS stops at the month's last day, the 29th in 2024.
    row("months", "select to_char(add_months(to_date('31/01/2024', 'dd/mm/yyyy'), 1), 'dd/mm/yyyy'),"
        " to_char(last_day(to_date('10/02/2024', 'dd/mm/yyyy')), 'dd') from dual", {"29/02/2024|29"});
    // G and D take the session's separators, while a comma and a point in the mask are written as
    // they stand.
    row("masks with the session's separators", "select to_char(1234.5, 'FM999G990D00'), to_char(1234.5, 'FM9,990.00') from dual",
        {"1.234,50|1,234.50"});
    row("text to number with the decimal comma", "select to_number('2,5') * 2 from dual", {"5"});
    row("text to number refuses the point", "select to_number('2.5') from dual", {"ORA-01722"});
    // A start of -2 takes the last two letters, a start past the end gives null, and the second c
    // of abcabc is at position 6.
    row("substr and instr", "select substr('abcdef', -2), substr('abc', 5), instr('abcabc', 'c', 1, 2) from dual",
        {"ef|<null>|6"});
    // Oracle's MOD returns the first number when the second is zero, and the remainder takes the
    // sign of the first: -11 = -2 * 4 - 3.
    row("mod by zero", "select mod(5, 0), mod(-11, 4) from dual", {"5|-3"});
    row("decode", "select decode(null, null, 'nulo', 'outro'), decode(2, 1, 'um', 2, 'dois') from dual", {"nulo|dois"});
    row("sysdate is a day ago plus one", "select round((sysdate - (sysdate - 1)) * 24) from dual", {"24"});
    row("extract", "select extract(year from to_date('29/02/2024', 'dd/mm/yyyy')) from dual", {"2024"});
    // Were the backslash an escape, the pattern would ask for a text ending in a percent sign and
    // the count would be 0.
    row("a backslash in a pattern is a backslash", "select count(*) from dual where 'a\\b' like '%\\%'", {"1"});
    // The parts are written in the order 2, 0, 1, so only a sort can give the expected list.
    row("union sorted", "select 2, 'PEDAGIOS' from dual union select 0, 'OUTROS' from dual union select 1, 'DESCARGAS' from dual",
        {"0|OUTROS", "1|DESCARGAS", "2|PEDAGIOS"});
    row("upper of a number is its text", "select upper(2.5) from dual", {"2,5"});
}

void tst_PostgreSqlTranslator::results()
{
    if (!TestServer::postgreSql())
        QSKIP("runs on the PostgreSQL cluster (ctest tst_PostgreSqlTranslator.postgresql)");
    QFETCH(QString, sql);
    QFETCH(QStringList, expected);
    ScratchDatabase db;
    QStringList result;
    try {
        result = db.rows(sql);
    } catch (const KorvaException &e) {
        // An error becomes the result, so a row can expect one. A message that starts with the
        // expected code is cut to that code; another stays whole and shows in the failure.
        result = {e.message().startsWith(expected.first()) ? expected.first() : e.message()};
    }
    QCOMPARE(result, expected);
}

void tst_PostgreSqlTranslator::conversionsByColumnType_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    auto row = [](const char *name, const char *sql, const char *expected) {
        QTest::newRow(name) << QString::fromUtf8(sql) << QString::fromUtf8(expected);
    };
    // CODIGO holds '007', so the comparison must be made between numbers: as text, '007' and '7'
    // differ.
    row("text column against a number", "select id from korva_fis.item where codigo = 7", "1");
    row("number against a text column", "select id from korva_fis.item where 12 = codigo", "2");
    row("nvl of a text column with a number", "select nvl(descricao, 0) from korva_fis.item where id = 2", "0");
    row("nvl of a number column with text", "select nvl(valor, '2,5') * 2 from korva_fis.item where id = 2", "5");
    row("nvl of a date column with text", "select to_char(nvl(emissao, '05/03/2024'), 'yyyy-mm-dd') from korva_fis.item"
        " where id = 2", "2024-03-05");
    // '007' + 1 gives 8, and '1,5' read with the decimal comma times a VALOR of 2 gives 3.
    row("text column in arithmetic", "select codigo + 1, '1,5' * valor from korva_fis.item where id = 1", "8|3");
    row("a column added later", "select id from korva_fis.item where extra = 3", "1");
}

// The translator reads the column types of the session's catalog, also of a definition the
// session changed after its first statements.
void tst_PostgreSqlTranslator::conversionsByColumnType()
{
    if (!TestServer::postgreSql())
        QSKIP("runs on the PostgreSQL cluster (ctest tst_PostgreSqlTranslator.postgresql)");
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    ScratchDatabase db;
    db.script(QStringLiteral("CREATE TABLE \"KORVA_FIS.ITEM\" (ID NUMBER PRIMARY KEY, CODIGO VARCHAR2(10), "
                             "DESCRICAO VARCHAR2(40), VALOR NUMBER, EMISSAO DATE);"
                             "INSERT INTO \"KORVA_FIS.ITEM\" VALUES (1, '007', 'um', 2, '2024-01-31 00:00:00');"
                             "INSERT INTO \"KORVA_FIS.ITEM\" VALUES (2, '12', NULL, NULL, NULL);"));
    // Uses the table before EXTRA exists, so the statement under test runs in a session that has
    // already worked with the old definition.
    QCOMPARE(db.rows(QStringLiteral("select id from korva_fis.item where codigo = '007'")), QStringList{"1"});
    db.script(QStringLiteral("ALTER TABLE \"KORVA_FIS.ITEM\" ADD EXTRA VARCHAR2(5);"
                             "UPDATE \"KORVA_FIS.ITEM\" SET EXTRA = '03' WHERE ID = 1;"));
    QCOMPARE(db.rows(sql), QStringList{expected});
}

// Runs without a GUI application, so no display is needed. The .moc include has to follow because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(tst_PostgreSqlTranslator)
#include "tst_PostgreSqlTranslator.moc"
