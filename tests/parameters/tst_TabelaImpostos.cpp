// SPDX-License-Identifier: MIT
// The tax table list on the demo database: the list by period and tax type, the closing of the
// previous version when a band is saved, the delete, the tax-type search and the calendar.
#include "TabelaImpostosFixture.h"
#include "framework/NumEdit.h"
#include "widgets/DBGrid.h"

#include <QComboBox>
#include <QLabel>

using namespace LookupScript;

// Runs the tax table list with typed filters and checks the listed rows, then saves and deletes
// bands and checks how the stored validity dates change. The tests call showList first, apart from
// showForTaxType and the plain date functions; filter then enters a period and a type and starts
// the search. listed() gives the visible rows as month and type, such as 05/2023|2. For stored
// data, bands() is taken before and after the action, and changes() turns the two into readable
// differences like 01/2023→29/02/2024.
class tst_TabelaImpostos : public QObject, public TabelaImpostosFixture
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { startProgram(); }
    void cleanupTestCase() { endProgram(); }
    // Runs before each data row. Several rows of savingClosesThePreviousVersion close the same
    // 01/2023 band of type 3, so each needs it open again.
    void init() { startTest(); }
    void cleanup() { endTest(); }
    void layout();
    void listsByPeriodAndType_data();
    void listsByPeriodAndType();
    void invalidPeriodKeepsTheList_data();
    void invalidPeriodKeepsTheList();
    void savingClosesThePreviousVersion_data();
    void savingClosesThePreviousVersion();
    void deleteAsksAndKeepsTheList_data();
    void deleteAsksAndKeepsTheList();
    void searchTaxTypeWithF3_data();
    void searchTaxTypeWithF3();
    void showForTaxType();
    void ultimoDiaDoMesAnterior_data();
    void ultimoDiaDoMesAnterior();

private:
    // The filter as the user types it; "Localiza" takes the focus off the type, which runs its exit.
    void filter(const QString &inicial, const QString &final, double tipo)
    {
        m_list->edtDataInicial->setText(inicial);
        m_list->edtDataFinal->setText(final);
        m_list->edtImposto->setFocus();
        // Selected so that the typed digits replace the old type instead of being added to it.
        // With a 0 already there, typing 2 could otherwise give 02 or 20.
        m_list->edtImposto->selectAll();
        QTest::keyClicks(m_list->edtImposto, QString::number(tipo));
        m_list->B_Localiza->click();
    }
};

void tst_TabelaImpostos::layout()
{
    showList();
    QCOMPARE(m_list->windowTitle(), QStringLiteral("Tabela de Impostos"));
    QCOMPARE(m_list->objectName(), QStringLiteral("F_TabelaImpostos"));
    QCOMPARE(m_list->edtImposto->decimals(), quint8(0));
    QVERIFY(m_list->edtImposto->showSeparator());
    // The period is this year's, from January to December.
    const QString year = QString::number(QDate::currentDate().year());
    QCOMPARE(m_list->edtDataInicial->text(), QStringLiteral("01/") + year);
    QCOMPARE(m_list->edtDataFinal->text(), QStringLiteral("12/") + year);
    QCOMPARE(m_list->lblImposto->text(), QStringLiteral("<Todos>"));
    m_list->edtDataFinal->clear();
    // displayText shows the blanks of the input mask: two places for the month, the slash and four
    // places for the year.
    QCOMPARE(m_list->edtDataFinal->displayText(), QStringLiteral("  /    "));
    const QStringList titles = {"Competência", "Tabela", "Tipo Imposto", "Alíquota", "Parcela Deduzir", "Teto"};
    // Matched to the titles by position. The loop runs to titles.size(), so a title added without
    // a width would read past the end of this array.
    const int widths[] = {110, 65, 204, 72, 110, 107};
    for (int c = 0; c < titles.size(); ++c) {
        QCOMPARE(m_list->DBGrid1->model()->headerData(c, Qt::Horizontal).toString(), titles.at(c));
        QCOMPARE(m_list->DBGrid1->columnWidth(c), widths[c]);
    }
    QVERIFY(m_list->DBGrid1->isReadOnly());
}

// How open bands are listed depends on the server's day: 01/2023|3, which has no end, is missing
// for 2023 under the real clock and appears when the server stands at 15 June 2023. Bands with an
// end are listed in both cases.
void tst_TabelaImpostos::listsByPeriodAndType_data()
{
    QTest::addColumn<QString>("inicial");
    QTest::addColumn<QString>("final");
    QTest::addColumn<double>("tipo");
    QTest::addColumn<QDate>("serverDay"); // invalid: the real clock
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("label");
    // Five bands of type 1 start in the same month, so the same text is expected five times.
    const QStringList irrf2023(5, QStringLiteral("01/2023|1"));
    QTest::newRow("a closed year omits the open versions")
        << "01/2023" << "12/2023" << 0.0 << QDate() << irrf2023 + QStringList{"01/2023|2", "05/2023|2"} << "<Todos>";
    QTest::newRow("open versions while the server is in the period")
        << "01/2023" << "12/2023" << 0.0 << QDate(2023, 6, 15)
        << irrf2023 + QStringList{"01/2023|2", "01/2023|3", "05/2023|2"} << "<Todos>";
    QTest::newRow("one tax type") << "01/2023" << "12/2023" << 2.0 << QDate() << QStringList{"01/2023|2", "05/2023|2"}
                                  << "INSS - TRANSPORTADOR AUTÔNOMO (CONTRIBUINTE INDIVIDUAL)";
    // The last day has to follow the month: 06/2024 as final period means 30/06/2024, since June
    // has no 31st.
    QTest::newRow("a final June ends on the 30th")
        << "06/2024" << "06/2024" << 4.0 << QDate() << QStringList{"06/2024|4"} << "ISS RETIDO NA FONTE";
    QTest::newRow("an unknown type lists nothing") << "01/2000" << "12/2099" << 99.0 << QDate() << QStringList{} << "";
}

void tst_TabelaImpostos::listsByPeriodAndType()
{
    QFETCH(QString, inicial);
    // final is an ordinary name here; C++ gives it a special meaning only in class and member
    // function declarations.
    QFETCH(QString, final);
    QFETCH(double, tipo);
    QFETCH(QDate, serverDay);
    QFETCH(QStringList, rows);
    QFETCH(QString, label);
    // The offset is the number of seconds from now to noon of the wanted day, negative for a day
    // in the past. Noon keeps a small shift in time from changing the date. It is set before the
    // list opens, so that the queries run under that day.
    if (serverDay.isValid())
        m_session->setClockOffset(QDateTime::currentDateTime().secsTo(QDateTime(serverDay, QTime(12, 0))));
    showList();
    filter(inicial, final, tipo);
    QCOMPARE(m_messages.join(u'\n'), QString());
    // The order counts as well: by starting month and then by type, as in 01/2023|2, 01/2023|3,
    // 05/2023|2.
    QCOMPARE(listed(), rows);
    QCOMPARE(m_list->lblImposto->text(), label);
    QCOMPARE(main().fieldByName(QStringLiteral("TETO")).displayFormat(), QStringLiteral(",0.00"));
    // With no row listed there is nothing to change, so the button has to be off.
    QCOMPARE(m_list->B_Altera->isEnabled(), !rows.isEmpty());
    if (QTest::currentDataTag() == QLatin1String("open versions while the server is in the period"))
        screenshot(m_list.get(), QStringLiteral("TF_TabelaImpostos"));
}

// One bound is wrong in each row and the other is valid, so the name in the message shows which
// one was refused.
void tst_TabelaImpostos::invalidPeriodKeepsTheList_data()
{
    QTest::addColumn<QString>("inicial");
    QTest::addColumn<QString>("final");
    QTest::addColumn<QString>("named");
    QTest::newRow("month 13") << "13/2023" << "12/2023" << "Período inicial";
    QTest::newRow("month 00") << "00/2023" << "12/2023" << "Período inicial";
    QTest::newRow("nothing typed") << "" << "12/2023" << "Período inicial";
    QTest::newRow("year 0000") << "01/0000" << "12/2023" << "Período inicial";
    QTest::newRow("final month 13") << "01/2023" << "13/2023" << "Período final";
    QTest::newRow("final month half typed") << "01/2023" << "1/20" << "Período final";
}

void tst_TabelaImpostos::invalidPeriodKeepsTheList()
{
    QFETCH(QString, inicial);
    QFETCH(QString, final);
    QFETCH(QString, named);
    showList();
    // A valid search first, giving two known rows that the refused search must leave in place.
    filter(QStringLiteral("01/2023"), QStringLiteral("12/2023"), 2);
    const QStringList before = listed();
    QCOMPARE(before.size(), 2);
    // The type goes from 2 to 0 along with the bad period. A search that ran in spite of the error
    // would show: for 2023, type 0 lists seven rows instead of two.
    filter(inicial, final, 0);
    QCOMPARE(m_messages.size(), 1);
    // The start and the end of the message are compared, not the middle.
    QVERIFY2(m_messages.first().startsWith(QStringLiteral("E:") + named + QStringLiteral(": ")), qPrintable(m_messages.first()));
    QVERIFY2(m_messages.first().endsWith(QStringLiteral("(MM/AAAA).")), qPrintable(m_messages.first()));
    QCOMPARE(listed(), before);
}

void tst_TabelaImpostos::savingClosesThePreviousVersion_data()
{
    // Each step: "<type> MM/YYYY" saves a new band, "edit <id> MM/YYYY" moves a band's start.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("changed");
    // The new band starts on 01/03/2024, so the open band of its type ends the day before, on 29
    // February in a leap year. In the expected texts "nova" marks an added band and "aberta" one
    // without an end.
    QTest::newRow("03/2024 closes on 29/02/2024") << QStringList{"3 03/2024"}
                                                  << QStringList{"01/2023→29/02/2024", "nova 03/2024→aberta"};
    QTest::newRow("03/2023 closes on 28/02/2023") << QStringList{"3 03/2023"}
                                                  << QStringList{"01/2023→28/02/2023", "nova 03/2023→aberta"};
    // The day before 1 January lies in the previous year, so month and year both step back.
    QTest::newRow("01/2024 closes on 31/12/2023") << QStringList{"3 01/2024"}
                                                  << QStringList{"01/2023→31/12/2023", "nova 01/2024→aberta"};
    // Closing is not limited to one row: type 1 has five open bands from 05/2025 and all get the
    // same end. 2100 is no leap year, hence 28 February.
    QTest::newRow("03/2100 closes every open band on 28/02/2100")
        << QStringList{"1 03/2100"} << QStringList(5, QStringLiteral("05/2025→28/02/2100")) + QStringList{"nova 03/2100→aberta"};
    // The second save finds the first new band open with the same start. Closing it would end it
    // on 29/02/2024, before it begins, so it must stay open.
    QTest::newRow("further bands of the month close nothing")
        << QStringList{"3 03/2024", "3 03/2024"}
        << QStringList{"01/2023→29/02/2024", "nova 03/2024→aberta", "nova 03/2024→aberta"};
    // The version already open starts after June 2024 and must not be given an end that lies
    // before its start. The new band is stored open beside it.
    QTest::newRow("an earlier month keeps the later version open") << QStringList{"2 06/2024"}
                                                                    << QStringList{"nova 06/2024→aberta"};
    // Band 952 moves from 03/2024 to 05/2024, so the version before it now has to end on
    // 30/04/2024.
    QTest::newRow("moving a start moves the previous end") << QStringList{"edit 952 05/2024"}
                                                           << QStringList{"01/2023→30/04/2024", "05/2024→aberta"};
    QTest::newRow("an unchanged start closes nothing") << QStringList{"edit 952 03/2024"} << QStringList{};
}

void tst_TabelaImpostos::savingClosesThePreviousVersion()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, changed);
    showList();
    // A period this wide with all types brings the stored bands into the list, so that gotoBand
    // can find the ones to edit.
    filter(QStringLiteral("01/2000"), QStringLiteral("12/2099"), 0);
    const QMap<int, QString> before = bands();
    // The row screen is not opened here. Grava is called directly and works on MainTable, so that
    // has to point at the list's query first.
    detalhe()->MainTable = &main();
    for (const QString &step : steps) {
        // The first word is either "edit" or the tax type, and the last word is the month in both
        // forms.
        const QStringList words = step.split(u' ');
        if (words.first() == u"edit") {
            QVERIFY(gotoBand(words.at(1).toInt()));
            main().edit();
        } else {
            main().append();
            // The type is set before Grava runs, because the versions to close are those of the
            // same type.
            main().fieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).setValue(words.first().toDouble());
        }
        // Grava takes the month from this control and not from a field, so the text must be in
        // place before the call.
        detalhe()->edtCompetencia->setText(words.last());
        detalhe()->Grava();
    }
    QCOMPARE(m_messages.join(u'\n'), QString());
    QCOMPARE(changes(before, bands()), changed);
}

void tst_TabelaImpostos::deleteAsksAndKeepsTheList_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("changed");
    // Deleting the first version is the sole change expected: the next one, 05/2023, keeps its
    // dates.
    QTest::newRow("yes") << int(MessageService::Yes) << QStringList{"05/2023|2"} << QStringList{"excluída 01/2023→30/04/2023"};
    QTest::newRow("no") << int(MessageService::No) << QStringList{"01/2023|2", "05/2023|2"} << QStringList{};
}

void tst_TabelaImpostos::deleteAsksAndKeepsTheList()
{
    QFETCH(int, answer);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, changed);
    showList();
    filter(QStringLiteral("01/2023"), QStringLiteral("12/2023"), 2);
    // Stored after the list was read: a re-read would show it.
    addBand(960, 2, QDate(2023, 6, 1), QDate(2023, 7, 31));
    // Taken after band 960 was stored, so that it does not count as a change made by the delete.
    const QMap<int, QString> before = bands();
    // Stands on 01/2023|2, the row the yes case expects to be gone.
    main().first();
    m_answer = answer;
    m_list->B_Exclui->click();
    QCOMPARE(m_messages, QStringList{QStringLiteral("C:Deseja excluir registro?")});
    // Band 960 falls into the filtered period, yet it must not appear here: the list drops the
    // deleted row without being read again.
    QCOMPARE(listed(), rows);
    QCOMPARE(changes(before, bands()), changed);
}

void tst_TabelaImpostos::searchTaxTypeWithF3_data()
{
    QTest::addColumn<QString>("word"); // empty: the user cancels
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("label");
    QTest::newRow("one match is chosen") << "sest" << 3.0 << "SEST/SENAT - TRANSPORTADOR AUTÔNOMO";
    QTest::newRow("cancelled") << "" << 0.0 << "<Todos>";
}

void tst_TabelaImpostos::searchTaxTypeWithF3()
{
    QFETCH(QString, word);
    QFETCH(double, value);
    QFETCH(QString, label);
    showList();
    QStringList offered;
    // Set up before F3 is pressed, because the key press does not return until the modal search
    // window has closed.
    whenModal(F_PesquisaGlobal5, [&] {
        // Collected here and compared after the window is gone. Had the window never opened, the
        // list would be empty and the comparison would fail.
        offered << F_PesquisaGlobal5->ComboBox1->currentText() << F_PesquisaGlobal5->ComboBox2->currentText();
        if (word.isEmpty()) {
            QTest::keyClick(F_PesquisaGlobal5, Qt::Key_Escape);
            return;
        }
        F_PesquisaGlobal5->Word_Search->setText(word);
        // Nothing is picked after Return, so a single match has to be taken and the window closed
        // on its own. The word "sest" in small letters finds "SEST/SENAT", so case does not
        // matter.
        QTest::keyClick(F_PesquisaGlobal5->Word_Search, Qt::Key_Return);
    });
    m_list->edtImposto->setFocus();
    QTest::keyClick(m_list->edtImposto, Qt::Key_F3);
    QCOMPARE(offered, (QStringList{"Descrição", "Iniciado"}));
    QCOMPARE(m_list->edtImposto->value(), value);
    QCOMPARE(m_list->lblImposto->text(), label);
    QCOMPARE(m_messages.join(u'\n'), QString());
}

void tst_TabelaImpostos::showForTaxType()
{
    // What the parameters screen does with its IRRF type: the screen shows that type.
    bool shown = false;
    // The handler has to close the screen, since showForTaxType returns only after that.
    whenModal(m_list.get(), [&] {
        shown = true;
        m_list->close();
    });
    m_list->showForTaxType(1.0);
    QVERIFY(shown);
    QCOMPARE(m_list->edtImposto->value(), 1.0);
    QCOMPARE(m_list->lblImposto->text(), QStringLiteral("IRRF - TRANSPORTADOR AUTÔNOMO (CONTRIBUINTE INDIVIDUAL)"));
    // The control alone could show the type without the search using it, so the query's parameter
    // is checked too.
    QCOMPARE(main().paramByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).value().toDouble(), 1.0);
    QCOMPARE(m_messages.join(u'\n'), QString());
}

// Each month is checked twice: previous is the day on which the version before it would close,
// last is the end of the month itself.
void tst_TabelaImpostos::ultimoDiaDoMesAnterior_data()
{
    QTest::addColumn<QString>("mesAno");
    QTest::addColumn<QDate>("previous");
    QTest::addColumn<QDate>("last");
    QTest::newRow("January") << "01/2024" << QDate(2023, 12, 31) << QDate(2024, 1, 31);
    QTest::newRow("March of a leap year") << "03/2024" << QDate(2024, 2, 29) << QDate(2024, 3, 31);
    QTest::newRow("March of a common year") << "03/2023" << QDate(2023, 2, 28) << QDate(2023, 3, 31);
    // A century is a leap year only if 400 divides it: 2100 gives 28 February, 2000 in the next
    // row gives 29.
    QTest::newRow("March 2100, not a leap year") << "03/2100" << QDate(2100, 2, 28) << QDate(2100, 3, 31);
    QTest::newRow("March 2000, a leap year") << "03/2000" << QDate(2000, 2, 29) << QDate(2000, 3, 31);
    QTest::newRow("July") << "07/2024" << QDate(2024, 6, 30) << QDate(2024, 7, 31);
    QTest::newRow("June") << "06/2024" << QDate(2024, 5, 31) << QDate(2024, 6, 30);
    QTest::newRow("February 2100") << "02/2100" << QDate(2100, 1, 31) << QDate(2100, 2, 28);
}

void tst_TabelaImpostos::ultimoDiaDoMesAnterior()
{
    QFETCH(QString, mesAno);
    QFETCH(QDate, previous);
    QFETCH(QDate, last);
    QCOMPARE(TF_TabelaImpostos::ultimoDiaDoMesAnterior(mesAno), previous);
    QCOMPARE(MonthYear::lastDay(mesAno, QStringLiteral("Período final")), last);
}

QTEST_MAIN(tst_TabelaImpostos)
#include "tst_TabelaImpostos.moc"
