// SPDX-License-Identifier: MIT
// The dataset: fetching, fields, parameters, editing and cached updates on a real database.
#include "core/Abort.h"
#include "db/DataSource.h"
#include "db/DatabaseError.h"
#include "db/TransactionGuard.h"
#include "db/UpdateSql.h"
#include "support/ScratchDatabase.h"

#include <QSignalSpy>
#include <QtTest>

// Drives Query against a small table of companies and a table of 5000 numbers, both built anew
// before each test. In the cached tests an edit passes through edit(), setValue() and post() into
// the dataset's cache, applyUpdates() sends it through the UpdateSql statements, and
// commitUpdates() settles the cache. The helper table() reads the stored rows through a separate
// Query, so a test can tell what is cached from what is written. Datasets find the connection by
// its name, in whatever letter case.
class tst_Query : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void fetchesOnDemand();
    void rollbackDuringFetchRereads();
    void fieldsAndParameters();
    void unknownNamesAreNamed_data();
    void unknownNamesAreNamed();
    void displayFormatAndReadOnly();
    void eventsInOrder();
    void abortInBeforePostKeepsEditing();
    void cachedUpdatesApplyInOneTransaction();
    void failedApplyKeepsCache();
    void rowChangedByAnotherUser();
    void commentStatementsWriteNothing();
    void cancelUpdatesRestores();
    void immediateWriteWithoutCache();
    void dataSourceNotifies();
    void transactionGuardRollsBack();

private:
    // With cached set to false, post() and deleteRecord() write to the database at once.
    std::unique_ptr<Query> empresas(bool cached = true);
    QStringList table();
    std::unique_ptr<ScratchDatabase> m_db;
    // The datasets from empresas() are given a bare pointer to it, so it must outlive them. They
    // are local to the tests and gone before cleanup() runs.
    std::unique_ptr<UpdateSql> m_update;
};

void tst_Query::init()
{
    m_db = std::make_unique<ScratchDatabase>();
    // The tests lean on these rows: company 2 has no city, RAZAO_SOCIAL refuses null, and the
    // primary key refuses a second 3. The recursive query fills NUMEROS with 1 to 5000, more than
    // open() fetches at once.
    m_db->script(QStringLiteral(
        "CREATE TABLE \"KORVA_FIS.EMPRESA\" (CODIGO_EMPRESA NUMBER PRIMARY KEY, RAZAO_SOCIAL VARCHAR2(60) NOT NULL, "
        "CIDADE VARCHAR2(40), CADASTRO DATE);"
        "INSERT INTO \"KORVA_FIS.EMPRESA\" VALUES (1, 'Transportes Alfa', 'Chapecó', '2021-03-04 00:00:00');"
        "INSERT INTO \"KORVA_FIS.EMPRESA\" VALUES (2, 'Beta Logística', NULL, NULL);"
        "INSERT INTO \"KORVA_FIS.EMPRESA\" VALUES (3, 'Gama Cargas', 'Lages', NULL);"
        "CREATE TABLE NUMEROS (N NUMBER);"
        "WITH RECURSIVE S(N) AS (SELECT 1 UNION ALL SELECT N + 1 FROM S WHERE N < 5000) INSERT INTO NUMEROS SELECT N FROM S;"));
    m_update = std::make_unique<UpdateSql>();
    // An OLD_ parameter takes the value as read and the others the current one, so a row whose key
    // was edited is still found. CADASTRO is not among the columns written.
    m_update->setSql(UpdateSql::Kind::Modify,
                     {"UPDATE KORVA_FIS.EMPRESA SET CODIGO_EMPRESA = :CODIGO_EMPRESA, RAZAO_SOCIAL = :RAZAO_SOCIAL, CIDADE = :CIDADE",
                      "WHERE CODIGO_EMPRESA = :OLD_CODIGO_EMPRESA"});
    m_update->setSql(UpdateSql::Kind::Insert, {"INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CIDADE)",
                                               "VALUES (:CODIGO_EMPRESA, :RAZAO_SOCIAL, :CIDADE)"});
    m_update->setSql(UpdateSql::Kind::Delete, {"delete from  korva_fis.empresa where CODIGO_EMPRESA = :OLD_CODIGO_EMPRESA"});
}

void tst_Query::cleanup()
{
    m_update.reset();
    m_db.reset();
}

// Opens the companies in key order, standing on the first one. The caller owns the dataset.
std::unique_ptr<Query> tst_Query::empresas(bool cached)
{
    auto q = std::make_unique<Query>();
    q->setDatabaseName(QStringLiteral("data_base"));
    q->setSql({"select e.codigo_empresa, e.razao_social, e.cidade, e.cadastro", "  from korva_fis.empresa e",
               "/* Clausula WHERE */", "/* Clausula ORDER BY */", "order by e.codigo_empresa"});
    q->setCachedUpdates(cached);
    q->setUpdateObject(m_update.get());
    q->open();
    return q;
}

// Gives each stored row as code:name:city. A null city leaves nothing after the last colon, as in
// "2:Beta Logística:". The rows are sorted as text, so company 10 comes before company 3.
QStringList tst_Query::table()
{
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("select codigo_empresa || ':' || razao_social || ':' || cidade from korva_fis.empresa order by 1"));
    q.open();
    QStringList rows;
    for (; !q.eof(); q.next())
        rows << q.field(0).asString();
    return rows;
}

void tst_Query::fetchesOnDemand()
{
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("select n from numeros order by n"));
    q.open();
    // Opening brings some rows but not all of them; how many is left open here.
    QVERIFY(q.fetchedCount() > 0);
    QVERIFY(q.fetchedCount() < 5000);
    QVERIFY(q.canFetchMore());
    int seen = 0;
    double sum = 0;
    // next() fetches further rows as the loop needs them. The sum must be 5000 * 5001 / 2 =
    // 12502500, which shows a row repeated in place of another where the count alone would not.
    for (q.first(); !q.eof(); q.next()) {
        ++seen;
        sum += q.field(0).asFloat();
    }
    QCOMPARE(seen, 5000);
    QCOMPARE(sum, 5000.0 * 5001 / 2);
    QVERIFY(!q.canFetchMore());
    // Compared only after the last row has been read, when the count is complete.
    QCOMPARE(q.recordCount(), 5000);
}

void tst_Query::rollbackDuringFetchRereads()
{
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("select n from numeros order by n"));
    q.open();
    // Marks the seam between the rows read before the rollback and those read after it.
    const int before = q.fetchedCount();
    // A failed save elsewhere rolls back while this cursor is half read.
    m_db->database.startTransaction();
    Query write;
    write.setDatabaseName(QStringLiteral("Data_Base"));
    // Leaves the value as it was, yet it is a real write for the rollback to undo.
    write.setSql(QStringLiteral("update numeros set n = n where n = 1"));
    write.execSql();
    m_db->database.rollback();
    q.fetchAll();
    QCOMPARE(q.fetchedCount(), 5000);
    // Record numbers start at 0 and the values at 1, so record number before is the first row read
    // after the rollback and holds before + 1. With 100 rows fetched at first, record 100 holds
    // 101. A row lost or repeated at the seam would shift it.
    q.setRecNo(before);
    QCOMPARE(q.field(0).asInteger(), before + 1);
}

void tst_Query::fieldsAndParameters()
{
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    // Parameter names ignore case, so :Empresa and :empresa are one parameter and the count is 2.
    // With the values 1 and Lages only company 1 matches, because the second branch asks for
    // company 2 in Lages and that company has no city.
    q.setSql({"select codigo_empresa, razao_social, cadastro from korva_fis.empresa",
              "where codigo_empresa = :Empresa or (codigo_empresa = :empresa + 1 and cidade = :2)"});
    QCOMPARE(q.params().count(), 2);
    q.setParam(QStringLiteral("EMPRESA"), 1.0);
    q.setParam(QStringLiteral("2"), QStringLiteral("Lages"));
    q.open();
    QCOMPARE(q.recordCount(), 1);
    const Field &codigo = q.fieldByName(QStringLiteral("Codigo_Empresa"));
    // A NUMBER column arrives as a floating-point field even when its value is whole, so the value
    // compares equal to 1.0.
    QCOMPARE(codigo.dataType(), FieldType::Float);
    QCOMPARE(codigo.value(), QVariant(1.0));
    QCOMPARE(q.fieldByName(QStringLiteral("RAZAO_SOCIAL")).dataType(), FieldType::String);
    QCOMPARE(q.fieldByName(QStringLiteral("cadastro")).asDateTime(), QDateTime(QDate(2021, 3, 4), QTime(0, 0)));
    QCOMPARE(q.fieldByName(QStringLiteral("cadastro")).asString(), QStringLiteral("04/03/2021"));

    // Parameter values survive a change of SQL that keeps the name.
    q.setSql(QStringLiteral("select razao_social from korva_fis.empresa where codigo_empresa = :EMPRESA"));
    q.open();
    QCOMPARE(q.field(0).asString(), QStringLiteral("Transportes Alfa"));
    // An empty text binds NULL, so it finds nothing.
    q.close();
    q.setParam(QStringLiteral("empresa"), QString());
    q.open();
    QVERIFY(q.isEmpty());
}

void tst_Query::unknownNamesAreNamed_data()
{
    QTest::addColumn<bool>("field");
    QTest::addColumn<QString>("name");
    QTest::newRow("parameter") << false << "NAO_EXISTE";
    QTest::newRow("field") << true << "CAMPO_FANTASMA";
}

// Looking up a missing field or setting a missing parameter raises a DatabaseError whose message
// holds the name asked for, so the mistake can be found from the message alone.
void tst_Query::unknownNamesAreNamed()
{
    QFETCH(bool, field);
    QFETCH(QString, name);
    auto q = empresas();
    try {
        if (field)
            q->fieldByName(name);
        else
            q->setParam(name, 1);
        // Reached only when the lookup returned without an error.
        QFAIL("no error");
    } catch (const DatabaseError &e) {
        QVERIFY2(e.message().contains(name), qPrintable(e.message()));
    }
}

void tst_Query::displayFormatAndReadOnly()
{
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("select 1234.5 valor, 0.125 taxa, 'x' texto from dual"));
    q.open();
    Field &valor = q.fieldByName(QStringLiteral("VALOR"));
    QCOMPARE(valor.displayText(), QStringLiteral("1234,5"));
    // The leading comma asks for thousands separators and 0.00 for two decimals. The format
    // changes displayText() alone: asString() still gives 1234,5.
    valor.setDisplayFormat(QStringLiteral(",0.00"));
    QCOMPARE(valor.displayText(), QStringLiteral("1.234,50"));
    QCOMPARE(valor.asString(), QStringLiteral("1234,5"));
    // Display settings survive a reopen of the same statement.
    q.close();
    q.open();
    QCOMPARE(q.fieldByName(QStringLiteral("valor")).displayText(), QStringLiteral("1.234,50"));

    Field &texto = q.fieldByName(QStringLiteral("TEXTO"));
    texto.setReadOnly(true);
    // No update object is set for this dataset; the edits below stay in memory and are never
    // posted.
    q.setCachedUpdates(true);
    q.edit();
    // The dataset is already in edit state here, so the error comes from the read-only flag and
    // not from a missing edit().
    QVERIFY_THROWS_EXCEPTION(DatabaseError, texto.setValue(QStringLiteral("y")));
    // A number typed with Brazilian separators is read as such.
    q.fieldByName(QStringLiteral("TAXA")).setAsString(QStringLiteral("1.234,75"));
    QCOMPARE(q.fieldByName(QStringLiteral("TAXA")).asFloat(), 1234.75);
    // Text that is not a number is refused with an error instead of being stored as some other
    // value.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, q.fieldByName(QStringLiteral("TAXA")).setAsString(QStringLiteral("abc")));
}

void tst_Query::eventsInOrder()
{
    auto q = empresas();
    QStringList events;
    // Makes a handler that adds its own name to events. The name is copied into the handler,
    // because the parameter of log is gone by the time the handler runs.
    auto log = [&](const char *name) { return [&events, name](Query &) { events << QString::fromLatin1(name); }; };
    q->beforeInsert = log("beforeInsert");
    // Runs when the new record already accepts values, so what it sets is in place as soon as
    // append() returns.
    q->afterInsert = [&](Query &query) {
        events << QStringLiteral("afterInsert");
        query.fieldByName(QStringLiteral("CIDADE")).setValue(QStringLiteral("Xanxerê")); // a default
    };
    q->beforePost = log("beforePost");
    q->afterPost = log("afterPost");
    q->beforeDelete = log("beforeDelete");
    q->afterDelete = log("afterDelete");
    q->afterCancel = log("afterCancel");

    q->append();
    QCOMPARE(q->state(), Query::State::Insert);
    QCOMPARE(q->fieldByName(QStringLiteral("cidade")).asString(), QStringLiteral("Xanxerê"));
    // Cancelling an insert takes the new row away again, which brings the count back to 3.
    q->cancel();
    QCOMPARE(q->recordCount(), 3);
    q->last();
    q->deleteRecord();
    // No post() was called, so beforePost and afterPost must not appear: neither cancelling nor
    // deleting fires them.
    QCOMPARE(events, (QStringList{"beforeInsert", "afterInsert", "afterCancel", "beforeDelete", "afterDelete"}));
}

// An exception thrown in beforePost stops the post before anything is stored. The dataset stays in
// edit state with the typed value, so the user can go on from there, and nothing enters the cache.
void tst_Query::abortInBeforePostKeepsEditing()
{
    auto q = empresas();
    q->beforePost = [](Query &) { throw Abort(); };
    q->edit();
    q->fieldByName(QStringLiteral("RAZAO_SOCIAL")).setValue(QStringLiteral("Novo Nome"));
    QVERIFY_THROWS_EXCEPTION(Abort, q->post());
    QCOMPARE(q->state(), Query::State::Edit);
    QCOMPARE(q->fieldByName(QStringLiteral("RAZAO_SOCIAL")).asString(), QStringLiteral("Novo Nome"));
    QVERIFY(!q->updatesPending());
}

void tst_Query::cachedUpdatesApplyInOneTransaction()
{
    auto q = empresas();
    // Change the key itself: the modify statement finds the row by the key as read.
    q->first();
    q->edit();
    q->fieldByName(QStringLiteral("CODIGO_EMPRESA")).setValue(10);
    // An empty text is stored as null, so the row later reads "10:Transportes Alfa:" with no city.
    q->fieldByName(QStringLiteral("CIDADE")).setAsString(QString());
    q->post();
    // Posting into the cache keeps the value as read. The modify statement needs this 1 for
    // :OLD_CODIGO_EMPRESA, since the field itself now holds 10.
    QCOMPARE(q->fieldByName(QStringLiteral("CODIGO_EMPRESA")).oldValue(), QVariant(1.0));
    q->next();
    q->deleteRecord();
    q->append();
    q->fieldByName(QStringLiteral("CODIGO_EMPRESA")).setValue(4);
    q->fieldByName(QStringLiteral("RAZAO_SOCIAL")).setValue(QStringLiteral("Delta Fretes"));
    q->post();
    QVERIFY(q->updatesPending());
    // Three changes are pending, yet the stored rows are still the first three.
    QCOMPARE(table(), (QStringList{"1:Transportes Alfa:Chapecó", "2:Beta Logística:", "3:Gama Cargas:Lages"}));

    // No transaction is open here, so applyUpdates() runs in one of its own, and none may be left
    // open afterwards.
    q->applyUpdates();
    q->commitUpdates();
    QVERIFY(!q->updatesPending());
    QVERIFY(!m_db->database.inTransaction());
    QCOMPARE(table(), (QStringList{"10:Transportes Alfa:", "3:Gama Cargas:Lages", "4:Delta Fretes:"}));
    // The current record is the appended company 4. After commitUpdates() its present value counts
    // as the value as read, which is what a later edit of the key would search by.
    QCOMPARE(q->fieldByName(QStringLiteral("CODIGO_EMPRESA")).oldValue(), QVariant(4.0));
}

// The city change can be written but the insert after it fails, so the test shows that neither
// change is lost from the cache and neither stays in the database.
void tst_Query::failedApplyKeepsCache()
{
    auto q = empresas();
    q->first();
    q->edit();
    q->fieldByName(QStringLiteral("CIDADE")).setValue(QStringLiteral("Concórdia"));
    q->post();
    q->append();
    q->fieldByName(QStringLiteral("CODIGO_EMPRESA")).setValue(3); // duplicate key
    q->fieldByName(QStringLiteral("RAZAO_SOCIAL")).setValue(QStringLiteral("Duplicada"));
    q->post();

    // The transaction belongs to the caller here, so the rollback in the catch block is the
    // caller's task too.
    m_db->database.startTransaction();
    try {
        q->applyUpdates();
        QFAIL("applied a duplicate key");
    } catch (const DatabaseError &e) {
        QVERIFY2(e.message().contains(QLatin1String("unique"), Qt::CaseInsensitive), qPrintable(e.message())); // either engine's wording
        // The error carries the statement that failed, which tells the insert apart from the
        // update applied with it.
        QVERIFY(e.statement().contains(QLatin1String("INSERT INTO KORVA_FIS.EMPRESA")));
        m_db->database.rollback();
    }
    QVERIFY(q->updatesPending());
    QCOMPARE(table(), (QStringList{"1:Transportes Alfa:Chapecó", "2:Beta Logística:", "3:Gama Cargas:Lages"}));

    // The user corrects the key and saves again.
    q->last();
    q->edit();
    q->fieldByName(QStringLiteral("CODIGO_EMPRESA")).setValue(5);
    q->post();
    // Both changes are still in the cache, so this call writes the city of company 1 again along
    // with the corrected company 5.
    q->applyUpdates();
    q->commitUpdates();
    QCOMPARE(table(), (QStringList{"1:Transportes Alfa:Concórdia", "2:Beta Logística:", "3:Gama Cargas:Lages", "5:Duplicada:"}));
}

void tst_Query::rowChangedByAnotherUser()
{
    auto q = empresas();
    // Record numbers start at 0, so this is company 2, which the next line deletes behind the
    // dataset's back.
    q->setRecNo(1);
    m_db->script(QStringLiteral("DELETE FROM \"KORVA_FIS.EMPRESA\" WHERE CODIGO_EMPRESA = 2"));
    q->edit();
    q->fieldByName(QStringLiteral("CIDADE")).setValue(QStringLiteral("Joaçaba"));
    q->post();
    // An UPDATE that matches no row is no error to the database. The dataset has to raise one
    // itself, or the user's change would be lost without notice; the change also stays pending.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, q->applyUpdates());
    QVERIFY(q->updatesPending());
}

void tst_Query::commentStatementsWriteNothing()
{
    // Declared before the dataset that points to it, so it is destroyed after it.
    UpdateSql criteria;
    // A statement that is nothing but a comment has no command to send, so applying the change
    // succeeds without a write.
    criteria.setSql(UpdateSql::Kind::Modify, {"/* inserido para permitir alterar */"});
    criteria.setSql(UpdateSql::Kind::Insert, {"/* inserido para permitir inserir */"});
    criteria.setSql(UpdateSql::Kind::Delete, {"/* inserido para permitir excluir */"});
    Query q;
    q.setDatabaseName(QStringLiteral("Data_base"));
    // The condition 1 = 0 gives five columns and no rows, which makes the dataset an empty grid
    // held in memory, to be filled by append().
    q.setSql({"select  rpad(' ',2) conector, ", "           rpad(' ',30) campo,", "           rpad(' ',15) operador,",
              "           rpad(' ',40) valor1,", "           rpad(' ',40) valor2", "    from dual", "where 1 = 0"});
    q.setCachedUpdates(true);
    q.setUpdateObject(&criteria);
    q.open();
    QCOMPARE(q.fieldCount(), 5);
    q.append();
    q.fieldByName(QStringLiteral("CAMPO")).setValue(QStringLiteral("RAZAO_SOCIAL"));
    q.post();
    q.first();
    // Removes a row that was itself only added in the cache, so it must leave no trace: after the
    // commit the one record left is the second, with Igual.
    q.deleteRecord();
    q.append();
    q.fieldByName(QStringLiteral("operador")).setValue(QStringLiteral("Igual"));
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    QCOMPARE(q.recordCount(), 1);
    QCOMPARE(q.fieldByName(QStringLiteral("OPERADOR")).asString(), QStringLiteral("Igual"));
}

// Makes one change of each kind, to company 1, company 2 and a new row, then drops them all
// without a write.
void tst_Query::cancelUpdatesRestores()
{
    auto q = empresas();
    q->first();
    q->edit();
    q->fieldByName(QStringLiteral("RAZAO_SOCIAL")).setValue(QStringLiteral("Alterada"));
    q->post();
    q->next();
    q->deleteRecord();
    q->append();
    q->fieldByName(QStringLiteral("CODIGO_EMPRESA")).setValue(9);
    // The missing RAZAO_SOCIAL raises no error: the NOT NULL rule is the database's, and this row
    // never gets there.
    q->post();
    q->cancelUpdates();
    QVERIFY(!q->updatesPending());
    QStringList names;
    for (q->first(); !q->eof(); q->next())
        names << q->fieldByName(QStringLiteral("RAZAO_SOCIAL")).asString();
    // The changed name is back as read, the deleted company is in its old place and the added one
    // is gone.
    QCOMPARE(names, (QStringList{"Transportes Alfa", "Beta Logística", "Gama Cargas"}));
}

void tst_Query::immediateWriteWithoutCache()
{
    auto q = empresas(false);
    q->first();
    q->edit();
    q->fieldByName(QStringLiteral("RAZAO_SOCIAL")).setValue(QString()); // NOT NULL column
    // Without the cache the UPDATE runs inside post(), so the refusal comes right here. The
    // dataset stays in edit state, and the next lines correct the value and post again.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, q->post());
    QCOMPARE(q->state(), Query::State::Edit);
    q->fieldByName(QStringLiteral("RAZAO_SOCIAL")).setValue(QStringLiteral("Alfa Transportes"));
    q->post();
    QCOMPARE(q->state(), Query::State::Browse);
    QVERIFY(!q->updatesPending());
    QCOMPARE(table().first(), QStringLiteral("1:Alfa Transportes:Chapecó"));
    // The delete reaches the database without applyUpdates(), leaving two stored rows.
    q->deleteRecord();
    QCOMPARE(table().size(), 2);
}

void tst_Query::dataSourceNotifies()
{
    auto q = empresas();
    DataSource source;
    source.setDataSet(q.get());
    // The spies are attached after setDataSet(), so signals from the connecting itself are not
    // counted.
    QSignalSpy scrolled(&source, &DataSource::scrolled);
    QSignalSpy state(&source, &DataSource::stateChanged);
    QSignalSpy record(&source, &DataSource::recordChanged);
    QSignalSpy changed(&source, &DataSource::dataSetChanged);
    q->next();
    QCOMPARE(scrolled.count(), 1);
    q->edit();
    Field &cidade = q->fieldByName(QStringLiteral("CIDADE"));
    cidade.setValue(QStringLiteral("Caçador"));
    QCOMPARE(record.count(), 1);
    // The signal carries a pointer to the very field that changed, so a listener need not look at
    // the others.
    QCOMPARE(record.first().first().value<Field *>(), &cidade);
    q->post();
    // One change is edit() entering edit state, the other post() going back to browsing.
    QCOMPARE(state.count(), 2);
    q->close();
    // Only a minimum is asked for, because earlier steps may have sent this signal as well.
    QVERIFY(changed.count() >= 1);
}

void tst_Query::transactionGuardRollsBack()
{
    {
        // The braces bound the guard's life. It is destroyed without a commit(), which rolls the
        // delete back, so the three companies are still there.
        TransactionGuard guard(m_db->database);
        m_db->script(QStringLiteral("DELETE FROM \"KORVA_FIS.EMPRESA\""));
    }
    QCOMPARE(table().size(), 3);
    {
        TransactionGuard guard(m_db->database);
        m_db->script(QStringLiteral("DELETE FROM \"KORVA_FIS.EMPRESA\" WHERE CODIGO_EMPRESA = 3"));
        // After commit() the guard's destructor has nothing left to undo, and the delete of
        // company 3 stays.
        guard.commit();
    }
    QCOMPARE(table().size(), 2);
}

QTEST_GUILESS_MAIN(tst_Query)
#include "tst_Query.moc"
