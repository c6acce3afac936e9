// SPDX-License-Identifier: MIT
// The data-bound lookup list: the entry shown for a key, choosing, close-up and exit hooks.
#include "WidgetFixture.h"
#include "core/KorvaException.h"
#include "widgets/DBLookupComboBox.h"

#include <QAbstractItemView>

// Checks a DBLookupComboBox that sits between two queries: the one whose field it edits and the
// one that supplies its entries. A key read from the data field selects an entry and moves the
// list query to that row; a choice by the user goes the other way, into the field. placeList opens
// the list, places the box and binds it to both, and the tests then compare the shown text, the
// field and the list's record number. The close-up and exit hooks are checked for when they run as
// much as for what they see.
class tst_DBLookupComboBox : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void showsEntryOfKeyAndKeepsListRow();
    void keyboardChoiceWritesKey();
    void closeUpSeesTheChoice_data();
    void closeUpSeesTheChoice();
    void leavingWithoutAChoiceWritesNothing();
    void nullKeyEntry();
    void readOnlyKeepsEntry();
    void exitHandlerKeepsFocus();
    void unboundShowsKeyValue();

private:
    DBLookupComboBox *placeList(const char *dataField, const char *sql);
    std::unique_ptr<WidgetFixture> m_f;
};

namespace {
const char companies[] = "select codigo_empresa, razao_social from empresa order by codigo_empresa";
const char expenseTypes[] = "select 0 tipo_despesa, 'OUTROS' desc_tipo_despesa from dual "
                            "union select 1, 'DESCARGAS' from dual union select 2, 'PEDAGIOS' from dual";
} // namespace

void tst_DBLookupComboBox::init()
{
    m_f = std::make_unique<WidgetFixture>();
}

void tst_DBLookupComboBox::cleanup()
{
    m_f.reset();
}

// Opens the list and names its key and list fields before the data field is bound, so the first
// key can already be looked up. dataField may have another name than the list's key field, as with
// TIPO and TIPO_DESPESA.
DBLookupComboBox *tst_DBLookupComboBox::placeList(const char *dataField, const char *sql)
{
    m_f->openList(QString::fromLatin1(sql));
    auto *combo = m_f->place(new DBLookupComboBox);
    combo->setListSource(&m_f->listSource);
    // Tells the two lists apart by their first field. The count is tested first, so field(0) is
    // not asked for when the list has no fields. Names come back in upper case although the SQL
    // has them in lower case.
    const bool types = m_f->list.fieldCount() == 2 && m_f->list.field(0).fieldName() == QLatin1String("TIPO_DESPESA");
    combo->setKeyField(types ? QStringLiteral("TIPO_DESPESA") : QStringLiteral("CODIGO_EMPRESA"));
    combo->setListField(types ? QStringLiteral("DESC_TIPO_DESPESA") : QStringLiteral("RAZAO_SOCIAL"));
    combo->setDataSource(&m_f->source);
    combo->setDataField(QString::fromLatin1(dataField));
    if (!QTest::qWaitForWindowActive(&m_f->window))
        qWarning("window not active");
    return combo;
}

// Company keys 1, 2, 3 stand at list rows 0, 1, 2. Moving the main query to key 2 must therefore
// show the second entry and also put the list query on row 1, since screens read further fields
// from the list's current row.
void tst_DBLookupComboBox::showsEntryOfKeyAndKeepsListRow()
{
    DBLookupComboBox *combo = placeList("CODIGO_EMPRESA", companies);
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->currentText(), QStringLiteral("Transportes Alfa"));
    QCOMPARE(combo->keyValue(), QVariant(1.0));
    QCOMPARE(m_f->list.recNo(), 0);

    m_f->parameters.next();
    QCOMPARE(combo->currentText(), QStringLiteral("Beta Logística"));
    QCOMPARE(m_f->list.recNo(), 1);
    QCOMPARE(m_f->list.fieldByName(QStringLiteral("RAZAO_SOCIAL")).asString(), QStringLiteral("Beta Logística"));

    // Reopening the list keeps the entry and puts the list back on it.
    m_f->openList(QString::fromLatin1(companies));
    QCOMPARE(combo->currentText(), QStringLiteral("Beta Logística"));
    QCOMPARE(m_f->list.recNo(), 1);
    m_f->parameters.close();
    // With the main query closed there is no key, so no entry is selected.
    QCOMPARE(combo->currentIndex(), -1);
}

// Down moves from key 1 to key 2 and writes it at once, which puts the query in edit but, unlike a
// choice in the grid, doesn't post it. Cancelling must bring back the shown entry and the list's
// row as well as the field.
void tst_DBLookupComboBox::keyboardChoiceWritesKey()
{
    DBLookupComboBox *combo = placeList("TIPO", expenseTypes);
    QCOMPARE(combo->currentText(), QStringLiteral("DESCARGAS"));
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentText(), QStringLiteral("PEDAGIOS"));
    QCOMPARE(m_f->parameters.state(), Query::State::Edit);
    QCOMPARE(m_f->field("TIPO").value(), QVariant(2.0));
    QCOMPARE(m_f->list.recNo(), 2);

    m_f->parameters.cancel();
    QCOMPARE(combo->currentText(), QStringLiteral("DESCARGAS"));
    QCOMPARE(m_f->list.recNo(), 1);
}

void tst_DBLookupComboBox::closeUpSeesTheChoice_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QVariantList>("seen");
    QTest::addColumn<QVariant>("kept");
    // The box starts on key 1, and two presses of Down in the open list lead to key 3. Return
    // keeps it; Escape leaves 1 and must not run the close-up hook, hence the empty list.
    QTest::newRow("picked") << int(Qt::Key_Return) << QVariantList{3.0} << QVariant(3.0);
    QTest::newRow("dismissed: no choice, no close-up") << int(Qt::Key_Escape) << QVariantList{} << QVariant(1.0);
}

void tst_DBLookupComboBox::closeUpSeesTheChoice()
{
    QFETCH(int, key);
    QFETCH(QVariantList, seen);
    QFETCH(QVariant, kept);
    DBLookupComboBox *combo = placeList("CODIGO_EMPRESA", companies);
    QVariantList closeUps;
    // Reads the field and not the box, which proves that the choice has been written before the
    // hook runs.
    combo->onCloseUp = [&](QObject *sender) {
        QCOMPARE(sender, combo);
        closeUps << m_f->field("CODIGO_EMPRESA").value();
    };
    // The drop-down taking the focus for a while is no exit.
    int exits = 0;
    combo->onExit = [&](QObject *) { ++exits; };
    combo->setFocus();
    combo->showPopup();
    QVERIFY(combo->view()->isVisible());
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QTest::keyClick(combo->view(), Qt::Key(key));
    // Lets events queued by the closing list run before the results are read.
    QCoreApplication::processEvents();
    QVERIFY(!combo->view()->isVisible());
    QCOMPARE(closeUps, seen);
    QCOMPARE(combo->keyValue(), kept);
    QCOMPARE(exits, 0);
}

void tst_DBLookupComboBox::leavingWithoutAChoiceWritesNothing()
{
    // A new row after another one: the list still stands on the entry of the row shown before,
    // and the screens' handlers copy the list's current row into the field.
    DBLookupComboBox *combo = placeList("CODIGO_EMPRESA", companies);
    m_f->parameters.last();
    // The last row's company is key 3, at list row 2. The appended row has no key, so the box
    // shows nothing while the list still stands there.
    QCOMPARE(m_f->list.recNo(), 2);
    m_f->parameters.append();
    QCOMPARE(combo->currentIndex(), -1);
    // If either hook ran without a choice, this would write 3 into the new row, and the isNull()
    // check below would fail.
    const auto copyListRow = [&](QObject *) {
        m_f->field("CODIGO_EMPRESA").setValue(m_f->list.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value());
    };
    combo->onCloseUp = copyListRow;
    combo->onExit = copyListRow;
    combo->setFocus();
    combo->showPopup();
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    // The offscreen platform leaves the closed drop-down active: give the window back.
    QApplication::setActiveWindow(&m_f->window);
    QVERIFY(combo->hasFocus());
    QTest::keyClick(combo, Qt::Key_Tab);
    QVERIFY(m_f->next->hasFocus());
    QVERIFY(m_f->field("CODIGO_EMPRESA").isNull());

    // A typed choice is written, and leaving then runs the handler on it.
    combo->setFocus();
    // From no entry, Down picks the first one, key 1, and moves the list to it. The exit handler
    // then copies that same 1, so the field keeps the chosen value.
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Tab);
    QVERIFY(m_f->next->hasFocus());
    QCOMPARE(m_f->field("CODIGO_EMPRESA").value(), QVariant(1.0));
    QCOMPARE(combo->currentText(), QStringLiteral("Transportes Alfa"));
}

// A null key in the list is a real entry, different from having no entry at all. nvl sorts it as
// 0, so "Nenhum" comes before "Dez" with key 10. The three rows' VALOR tries a key that isn't
// listed, then null, then 10.
void tst_DBLookupComboBox::nullKeyEntry()
{
    m_f->openList(QStringLiteral("select tmp.* from (select 10 codigo_empresa, 'Dez' razao_social from dual "
                                 "union all select null codigo_empresa, 'Nenhum' razao_social from dual) tmp "
                                 "order by nvl(tmp.codigo_empresa, 0)"));
    auto *combo = m_f->place(new DBLookupComboBox);
    combo->setListSource(&m_f->listSource);
    combo->setKeyField(QStringLiteral("CODIGO_EMPRESA"));
    combo->setListField(QStringLiteral("RAZAO_SOCIAL"));
    combo->setDataSource(&m_f->source);
    combo->setDataField(QStringLiteral("VALOR"));
    QCOMPARE(combo->currentIndex(), -1); // 1234,5 is no entry
    m_f->parameters.next();
    QCOMPARE(combo->currentText(), QStringLiteral("Nenhum"));
    m_f->parameters.next();
    QCOMPARE(combo->currentText(), QStringLiteral("Dez"));
    QVERIFY(QTest::qWaitForWindowActive(&m_f->window));
    combo->setFocus();
    // Going up from "Dez" chooses the null entry, which must store null and not 0 or an empty
    // text.
    QTest::keyClick(combo, Qt::Key_Up);
    QCOMPARE(combo->currentText(), QStringLiteral("Nenhum"));
    QVERIFY(m_f->field("VALOR").isNull());
}

// An editable box paints its button in the colour of an input field, and a read-only one in the
// usual button colour. Neither Down nor a click may open the list or change the entry while
// read-only is set; afterwards the same key works again.
void tst_DBLookupComboBox::readOnlyKeepsEntry()
{
    DBLookupComboBox *combo = placeList("TIPO", expenseTypes);
    const QPalette standard = QApplication::palette(combo);
    QCOMPARE(combo->palette().color(QPalette::Button), standard.color(QPalette::Base));
    combo->setReadOnly(true);
    QCOMPARE(combo->palette().color(QPalette::Button), standard.color(QPalette::Button));
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::mouseClick(combo, Qt::LeftButton);
    QVERIFY(!combo->view()->isVisible());
    QCOMPARE(combo->currentText(), QStringLiteral("DESCARGAS"));
    QCOMPARE(m_f->parameters.state(), Query::State::Browse);

    combo->setReadOnly(false);
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(m_f->field("TIPO").value(), QVariant(2.0));
}

void tst_DBLookupComboBox::exitHandlerKeepsFocus()
{
    DBLookupComboBox *combo = placeList("CODIGO_EMPRESA", companies);
    QStringList seen;
    // Fails on the first exit only, so the first Tab must give the focus back and report the
    // error, and the second must get through.
    combo->onExit = [&](QObject *) {
        seen << m_f->field("CODIGO_EMPRESA").asString();
        if (seen.size() == 1)
            throw KorvaException(QStringLiteral("Empresa não permitida"));
    };
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Tab);
    QVERIFY(combo->hasFocus());
    QCOMPARE(m_f->errors, QStringList{QStringLiteral("Empresa não permitida")});
    QTest::keyClick(combo, Qt::Key_Tab);
    QVERIFY(m_f->next->hasFocus());
    // The handler ran on both attempts and saw the new key 2 each time: a refused exit neither
    // undoes the choice nor makes the next exit skip the hook.
    QCOMPARE(seen, (QStringList{"2", "2"}));
}

// Without a data source the key is set by code alone. The lower-case field names must match the
// query's upper-case ones, and the integer 3 must match a key that the query delivers as a double.
// The main query has to stay untouched.
void tst_DBLookupComboBox::unboundShowsKeyValue()
{
    m_f->openList(QString::fromLatin1(companies));
    DBLookupComboBox combo;
    combo.setListSource(&m_f->listSource);
    combo.setKeyField(QStringLiteral("codigo_empresa"));
    combo.setListField(QStringLiteral("razao_social"));
    combo.setKeyValue(3);
    QCOMPARE(combo.currentText(), QStringLiteral("Gama Cargas"));
    QCOMPARE(m_f->list.recNo(), 2);
    QCOMPARE(m_f->parameters.state(), Query::State::Browse);
}

QTEST_MAIN(tst_DBLookupComboBox)
#include "tst_DBLookupComboBox.moc"
