// SPDX-License-Identifier: MIT
// The modify statement's check of the row it writes: two connections to one database, the
// second one changing the row between the first one's read and its save.
#include "db/ModifyStatement.h"
#include "db/RowChangedError.h"
#include "db/UpdateSql.h"
#include "support/ScratchDatabase.h"

#include <QtTest>

using Values = QVariantMap;

// Tests saving through UpdateSql when the table may have changed since the row was read. The shape
// tests need no row: they give statement text to ModifyStatement and compare the columns and the
// check query it derives. The update tests share the state init() prepares: edited() leaves a
// posted but unsaved change, the connection Outro may then write, applyUpdates() saves or throws
// RowChangedError, and row() shows what the table holds. The last test does the same for a delete
// whose row has dependents.
class tst_UpdateSql : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    // A slot ending in _data fills the table for the slot of the same name, which Qt Test then
    // runs once per row, with init() and cleanup() around each run.
    void modifyStatementShape_data();
    void modifyStatementShape();
    void checksTheRowBeforeWriting_data();
    void checksTheRowBeforeWriting();
    void valueStoredThroughItsDefaultCountsAsRead();
    void mergedRowSavesAfterRebase();
    void deletedRowWithDependentsCountsAlone();

private:
    // Opens the row of id 1 in edit, with the values given set.
    std::unique_ptr<Query> edited(const Values &mine);
    QString row();

    std::unique_ptr<ScratchDatabase> m_db;
    // Declared after m_db, so it is also destroyed before it, the order cleanup() uses.
    std::unique_ptr<Database> m_other;
    // The queries hold a pointer to this object. init() sets its Modify statement again before
    // each run; the Delete statement is set by the one test that deletes.
    UpdateSql m_update;
};

void tst_UpdateSql::init()
{
    m_db = std::make_unique<ScratchDatabase>();
    // The table's name is one quoted identifier containing a dot, while the queries write
    // KORVA_FIS.REGISTRO unquoted; both have to reach this table. BASE starts as NULL, which the
    // cases about read defaults depend on.
    m_db->script(QStringLiteral(
        "CREATE TABLE \"KORVA_FIS.REGISTRO\" (ID NUMBER PRIMARY KEY, NOME VARCHAR2(40), CIDADE VARCHAR2(40), "
        "LIMITE NUMBER, BASE VARCHAR2(2), INICIO DATE);"
        "INSERT INTO \"KORVA_FIS.REGISTRO\" VALUES (1, 'Alfa', 'Lages', 10, NULL, '2024-03-01 00:00:00');"));
    // Opened on the path of the scratch database once the table exists. Queries reach it by the
    // alias Outro, so what they write comes from a second connection.
    m_other = std::make_unique<Database>();
    m_other->setAliasName(QStringLiteral("Outro"));
    m_other->setConnectionSettings(ConnectionSettings::parse(m_db->path()));
    m_other->open();
    // LIMITE is stored through a default but read plainly, and BASE the other way round, so both
    // directions of a default are covered. :OLD_ID is the key as it was read.
    m_update.setSql(UpdateSql::Kind::Modify,
                    {"UPDATE KORVA_FIS.REGISTRO SET NOME = :NOME, CIDADE = :CIDADE, LIMITE = NVL(:LIMITE, 0),",
                     "       BASE = :BASE, INICIO = :INICIO", "WHERE ID = :OLD_ID"});
}

// The second connection goes first, because it is open on the database that m_db holds.
void tst_UpdateSql::cleanup()
{
    m_other.reset();
    m_db.reset();
}

// The change is posted but not written, so the caller can let the other connection change the row
// before applyUpdates(). Keys of mine have to be columns of the select below; an empty map posts
// the row unchanged.
std::unique_ptr<Query> tst_UpdateSql::edited(const Values &mine)
{
    auto q = std::make_unique<Query>();
    q->setDatabaseName(QStringLiteral("Data_Base"));
    // BASE is read through a default, as the screens read their on/off settings.
    q->setSql(QStringLiteral("SELECT ID, NOME, CIDADE, LIMITE, nvl(BASE, 'FA') BASE, INICIO FROM KORVA_FIS.REGISTRO"));
    q->setCachedUpdates(true);
    q->setUpdateObject(&m_update);
    q->open();
    q->edit();
    for (auto it = mine.cbegin(); it != mine.cend(); ++it)
        q->fieldByName(it.key()).setValue(it.value());
    q->post();
    return q;
}

// BASE is read here without its default, so a NULL left in the table shows as <null> and a stored
// 'FA' as FA. Several rows would be joined by semicolons; no row gives an empty string.
QString tst_UpdateSql::row()
{
    return m_db->rows(QStringLiteral("SELECT ID, NOME, CIDADE, LIMITE, BASE, INICIO FROM KORVA_FIS.REGISTRO")).join(u';');
}

void tst_UpdateSql::modifyStatementShape_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QString>("read"); // the statement that reads them, in the Oracle dialect

    QTest::newRow("plain") << "UPDATE korva_fis.tabela_impostos SET\n  ALIQUOTA = :ALIQUOTA, TETO = :TETO\nWHERE ID = :OLD_ID"
                           << QStringList{"ALIQUOTA", "TETO"}
                           << "SELECT ALIQUOTA, TETO FROM korva_fis.tabela_impostos WHERE ID = :OLD_ID";
    // An assigned expression is selected as well, with its parameter renamed to the old value:
    // NVL(:BASE,'FA') becomes NVL ( :OLD_BASE , 'FA' ). That gives the value a save of the row as
    // read would have stored. Bare parameters, as in the first case, add nothing.
    QTest::newRow("defaults stored as read")
        << "UPDATE KORVA_VEN.PARAMETROS SET BASE = NVL(:BASE,'FA'), GRIS = nvl(:GRIS    ,0) WHERE CODIGO = :OLD_CODIGO"
        << QStringList{"BASE", "GRIS"}
        << "SELECT BASE, GRIS, NVL ( :OLD_BASE , 'FA' ), nvl ( :OLD_GRIS , 0 ) FROM KORVA_VEN.PARAMETROS WHERE CODIGO = :OLD_CODIGO";
    // The WHERE inside the subselect must not be taken for the statement's own. Comments and the
    // alias of x.a go, and the column names come out in capitals.
    QTest::newRow("qualified, comments")
        << "/*PRG#1*/ UPDATE t x SET x.a = :A /* um */, b = (select max(c) from u where u.d = :D) WHERE x.k = :OLD_K and 1 = 1"
        << QStringList{"A", "B"}
        << "SELECT A, B, ( select max ( c ) from u where u.d = :OLD_D ) FROM t x WHERE x.k = :OLD_K and 1 = 1";
    QTest::newRow("no condition") << "UPDATE t SET a = :A" << QStringList{} << QString();
    QTest::newRow("comment only") << "/* inserido para permitir alterar */" << QStringList{} << QString();
    QTest::newRow("block") << "BEGIN UPDATE t SET a = :A WHERE k = :OLD_K; END;" << QStringList{} << QString();
}

void tst_UpdateSql::modifyStatementShape()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, columns);
    QFETCH(QString, read);
    const auto shape = ModifyStatement::of(sql);
    // An empty column list in the data means that the text has no shape to check; the three last
    // cases expect that.
    QCOMPARE(bool(shape), !columns.isEmpty());
    if (!shape)
        return;
    QCOMPARE(shape->columns(), columns);
    QCOMPARE(shape->currentValuesSql(false), read);
    QCOMPARE(shape->currentValuesSql(true), read + QStringLiteral(" FOR UPDATE"));
}

void tst_UpdateSql::checksTheRowBeforeWriting_data()
{
    QTest::addColumn<Values>("mine");
    QTest::addColumn<QString>("other");       // what the other connection runs after the read
    QTest::addColumn<QStringList>("changes"); // column:conflict, as reported; empty: saved
    QTest::addColumn<QString>("stored");      // the row afterwards

    const Values cidade{{"CIDADE", "Joaçaba"}};
    // A successful save also turns BASE from NULL into FA, since the row was read through nvl and
    // is written back as read. The refused cases below keep <null>.
    QTest::newRow("nobody else") << cidade << QString() << QStringList{}
                                 << "1|Alfa|Joaçaba|10|FA|01/03/2024";
    // A 0 marks a column that only the other connection changed. The save is still refused as a
    // whole: CIDADE stays Lages.
    QTest::newRow("other column") << cidade << "update korva_fis.registro set nome = 'Alfa Ltda'"
                                  << QStringList{"NOME:0"} << "1|Alfa Ltda|Lages|10|<null>|01/03/2024";
    // A 1 marks a column both sides changed to different values.
    QTest::newRow("same column") << cidade << "update korva_fis.registro set cidade = 'Caçador'"
                                 << QStringList{"CIDADE:1"} << "1|Alfa|Caçador|10|<null>|01/03/2024";
    QTest::newRow("same column, same value") << cidade << "update korva_fis.registro set cidade = 'Joaçaba'"
                                             << QStringList{} << "1|Alfa|Joaçaba|10|FA|01/03/2024";
    QTest::newRow("both, other cleared") << cidade << "update korva_fis.registro set cidade = null, limite = 11"
                                         << QStringList{"CIDADE:1", "LIMITE:0"} << "1|Alfa|<null>|11|<null>|01/03/2024";
    QTest::newRow("date") << Values{{"NOME", "Beta"}}
                          << "update korva_fis.registro set inicio = to_date('01/04/2024', 'dd/mm/yyyy')"
                          << QStringList{"INICIO:0"} << "1|Alfa|Lages|10|<null>|01/04/2024";
    // The row's reader shows an empty BASE as 'FA': an empty column is what it read.
    QTest::newRow("default of the read") << Values{{"BASE", "FR"}} << "update korva_fis.registro set base = null"
                                         << QStringList{} << "1|Alfa|Lages|10|FR|01/03/2024";
    // 'XX' is neither empty nor the 'FA' that was read, so it counts as a change, and a conflict
    // because this user set FR.
    QTest::newRow("changed under a default of the read") << Values{{"BASE", "FR"}}
                                                         << "update korva_fis.registro set base = 'XX'"
                                                         << QStringList{"BASE:1"} << "1|Alfa|Lages|10|XX|01/03/2024";
}

void tst_UpdateSql::checksTheRowBeforeWriting()
{
    QFETCH(Values, mine);
    QFETCH(QString, other);
    QFETCH(QStringList, changes);
    QFETCH(QString, stored);
    auto q = edited(mine);
    if (!other.isEmpty()) {
        Query write;
        write.setDatabaseName(QStringLiteral("Outro"));
        write.setSql(other);
        // Makes sure that the other write did reach the row, so the case tests what it says.
        QCOMPARE(write.execSql(), 1);
    }
    QStringList reported;
    try {
        q->applyUpdates();
    } catch (const RowChangedError &e) {
        QCOMPARE(&e.query(), q.get());
        for (const RowChangedError::Change &c : e.changes()) {
            reported << QStringLiteral("%1:%2").arg(c.column).arg(int(c.conflict));
            QCOMPARE(q->field(c.field).fieldName(), c.column);
        }
    }
    QCOMPARE(reported, changes);
    QCOMPARE(row(), stored);
    // Holds for both outcomes: a save and a refusal each leave no transaction open.
    QVERIFY(!m_db->database.inTransaction());
}

void tst_UpdateSql::valueStoredThroughItsDefaultCountsAsRead()
{
    // LIMITE is stored as NVL(:LIMITE, 0): after this user's own save the table holds 0 while the
    // row still shows it empty; the next save must not take that for another user's change.
    auto q = edited({{"LIMITE", QVariant()}});
    q->applyUpdates();
    q->commitUpdates();
    QCOMPARE(row(), QStringLiteral("1|Alfa|Lages|0|FA|01/03/2024"));
    q->edit();
    q->fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("Gama"));
    // No post() precedes this save, so the edit still open has to go with it.
    q->applyUpdates();
    QCOMPARE(row(), QStringLiteral("1|Gama|Lages|0|FA|01/03/2024"));
}

void tst_UpdateSql::mergedRowSavesAfterRebase()
{
    auto q = edited({{"CIDADE", "Joaçaba"}});
    Query write;
    write.setDatabaseName(QStringLiteral("Outro"));
    write.setSql(QStringLiteral("update korva_fis.registro set nome = 'Alfa Ltda', cidade = 'Caçador'"));
    write.execSql();
    try {
        q->applyUpdates();
        QFAIL("saved over another user's change");
    } catch (const RowChangedError &e) {
        // Take the other user's name; keep this user's city over theirs.
        q->edit();
        for (const RowChangedError::Change &c : e.changes()) {
            // NOME was changed by the other side alone, so theirs is taken; CIDADE is a conflict
            // and keeps Joaçaba.
            if (!c.conflict)
                q->field(c.field).setValue(c.other);
            // Done for both kinds of change: the next check compares the table with the old
            // values, and would report the same differences again without this.
            q->setOldValue(c.field, c.other);
        }
    }
    q->applyUpdates();
    QCOMPARE(row(), QStringLiteral("1|Alfa Ltda|Joaçaba|10|FA|01/03/2024"));
}

// Rows a foreign key removes with the row are not rows the delete statement found: a company's
// parameters with their lists are deleted as one row, not refused as changed by another user.
void tst_UpdateSql::deletedRowWithDependentsCountsAlone()
{
    // Three dependents: counting them with the deleted row would give four rows instead of one.
    m_db->script(QStringLiteral(
        "CREATE TABLE \"KORVA_FIS.REGISTRO_ITEM\" (ID NUMBER PRIMARY KEY, "
        "ID_REGISTRO NUMBER NOT NULL REFERENCES \"KORVA_FIS.REGISTRO\" (ID) ON DELETE CASCADE);"
        "INSERT INTO \"KORVA_FIS.REGISTRO_ITEM\" VALUES (1, 1);"
        "INSERT INTO \"KORVA_FIS.REGISTRO_ITEM\" VALUES (2, 1);"
        "INSERT INTO \"KORVA_FIS.REGISTRO_ITEM\" VALUES (3, 1);"));
    m_update.setSql(UpdateSql::Kind::Delete, {"DELETE FROM KORVA_FIS.REGISTRO WHERE ID = :OLD_ID"});
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("SELECT ID, NOME FROM KORVA_FIS.REGISTRO"));
    q.setCachedUpdates(true);
    q.setUpdateObject(&m_update);
    q.open();
    q.deleteRecord();
    q.applyUpdates();
    q.commitUpdates();
    QCOMPARE(row(), QString());
    // Shows that the cascade did run, without which the delete would have proved nothing.
    QCOMPARE(m_db->rows(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIS.REGISTRO_ITEM")), QStringList{"0"});
}

QTEST_MAIN(tst_UpdateSql)
#include "tst_UpdateSql.moc"
