// SPDX-License-Identifier: MIT
// The data-bound check box: the values it shows and stores, per control.
#include "WidgetFixture.h"
#include "widgets/DBCheckBox.h"

// Checks that a check box and its field agree in both directions: a loaded value sets the box, and
// a click or the space bar stores the matching value in the field. Each test gets its own
// WidgetFixture from init(), binds a box to the parameters query through placeBox(), then moves
// between rows or sends input and compares box, field and query state. Edits are left unposted, so
// the query stays in its Edit state until it is cancelled or closed.
class tst_DBCheckBox : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void showsAndStores_data();
    void showsAndStores();
    void spaceAndClickedRules();
    void followsRowsAndCancel();
    void readOnlyFieldStaysAsItIs();

private:
    DBCheckBox *placeBox(const char *field);
    // Clicks near the left edge, on the indicator: the layout may stretch the box well beyond its
    // caption, where a click in the middle could miss.
    static void clickBox(DBCheckBox *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }
    std::unique_ptr<WidgetFixture> m_f;
};

// Runs before each test function and each data row, so a value stored by one click cannot reach
// the next case.
void tst_DBCheckBox::init()
{
    m_f = std::make_unique<WidgetFixture>();
}

// Destroys the fixture before init() makes another. Otherwise the new one would be built first,
// and the old destructor would then clear the exception handler it had just set.
void tst_DBCheckBox::cleanup()
{
    m_f.reset();
}

// The window's layout takes ownership of the box, so the pointer is valid until cleanup(). An
// empty field name leaves the box to be bound later.
DBCheckBox *tst_DBCheckBox::placeBox(const char *field)
{
    auto *box = m_f->place(new DBCheckBox(QStringLiteral("Ativo")));
    box->setDataSource(&m_f->source);
    box->setDataField(QString::fromLatin1(field));
    return box;
}

void tst_DBCheckBox::showsAndStores_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("valueChecked");
    QTest::addColumn<QString>("valueUnchecked");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QVariant>("storedByClick");
    QTest::newRow("1 is checked") << "ATIVO" << "1" << "0" << 0 << true << QVariant(0.0);
    QTest::newRow("0 is unchecked") << "ATIVO" << "1" << "0" << 1 << false << QVariant(1.0);
    // Row 2 holds 7, which matches neither value. The box shows unchecked, so the click stores the
    // checked value, 1.
    QTest::newRow("neither value") << "ATIVO" << "1" << "0" << 2 << false << QVariant(1.0);
    QTest::newRow("default port: 0 when checked") << "PORTA_PADRAO" << "0" << "1" << 0 << true << QVariant(1.0);
    QTest::newRow("default port: 1 when unchecked") << "PORTA_PADRAO" << "0" << "1" << 1 << false << QVariant(0.0);
    // NULL also shows as unchecked, and the click stores 0, the checked value of this reversed
    // pair.
    QTest::newRow("default port: null") << "PORTA_PADRAO" << "0" << "1" << 2 << false << QVariant(0.0);
    QTest::newRow("text values") << "NOME" << "Gama Cargas" << "-" << 2 << true << QVariant(QStringLiteral("-"));
}

void tst_DBCheckBox::showsAndStores()
{
    QFETCH(QString, field);
    QFETCH(QString, valueChecked);
    QFETCH(QString, valueUnchecked);
    QFETCH(int, row);
    QFETCH(bool, checked);
    QFETCH(QVariant, storedByClick);
    // Bound without a field at first, so both values are in place before the field is loaded and
    // compared with them.
    DBCheckBox *box = placeBox("");
    box->setValueChecked(valueChecked);
    box->setValueUnchecked(valueUnchecked);
    box->setDataField(field);
    // Record numbers start at 0: row 2 is the third company.
    m_f->parameters.setRecNo(row);
    QCOMPARE(box->isChecked(), checked);

    clickBox(box);
    QCOMPARE(m_f->parameters.state(), Query::State::Edit);
    QCOMPARE(m_f->parameters.fieldByName(field).value(), storedByClick);
    QCOMPARE(box->isChecked(), !checked);
    QVERIFY(m_f->errors.isEmpty());
}

void tst_DBCheckBox::spaceAndClickedRules()
{
    DBCheckBox *box = placeBox("ATIVO");
    QVERIFY(QTest::qWaitForWindowActive(&m_f->window));
    // A screen's rule reads the box and the field, and both already agree when it runs.
    QStringList seen;
    // The field starts at 1, so the first space must log "0:0" and the second "1:1". A signal sent
    // before the field was written would log "0:1".
    connect(box, &QCheckBox::toggled, box, [&](bool on) { seen << QStringLiteral("%1:%2").arg(on).arg(m_f->field("ATIVO").asString()); });
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
    QTest::keyClick(box, Qt::Key_Space);
    QCOMPARE(seen, (QStringList{"0:0", "1:1"}));
    QCOMPARE(m_f->parameters.state(), Query::State::Edit);
}

void tst_DBCheckBox::followsRowsAndCancel()
{
    DBCheckBox *box = placeBox("ATIVO");
    QSignalSpy toggled(box, &QCheckBox::toggled);
    // Moves from a row with ATIVO 1 to one with 0, so the box changes exactly once.
    m_f->parameters.next();
    QVERIFY(!box->isChecked());
    // Loaded values raise the same notification as clicks.
    QCOMPARE(toggled.count(), 1);

    clickBox(box);
    QVERIFY(box->isChecked());
    // The click was never posted, so cancel() brings back the row's 0 and the box follows.
    m_f->parameters.cancel();
    QVERIFY(!box->isChecked());
    QCOMPARE(m_f->field("ATIVO").value(), QVariant(0.0));
    m_f->parameters.close();
    QVERIFY(!box->isChecked());
}

void tst_DBCheckBox::readOnlyFieldStaysAsItIs()
{
    // The field holds 1, so a refused click leaves the box checked, the query in Browse and no
    // error reported.
    m_f->field("ATIVO").setReadOnly(true);
    DBCheckBox *box = placeBox("ATIVO");
    clickBox(box);
    QVERIFY(box->isChecked());
    QCOMPARE(m_f->parameters.state(), Query::State::Browse);
    QVERIFY(m_f->errors.isEmpty());
}

QTEST_MAIN(tst_DBCheckBox)
#include "tst_DBCheckBox.moc"
