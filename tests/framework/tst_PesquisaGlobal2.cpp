// SPDX-License-Identifier: MIT
// The earlier lookup search dialog on the demo database: its own operator order, search button
// and menus, every column offered, no choice made for the user, and literal search words.
#include "LookupScript.h"
#include "db/Field.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/SqlMarkers.h"
#include "widgets/DBGrid.h"
#include "widgets/ExceptionGuard.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

using namespace LookupScript;

// Drives the dialog through its modal Open call and checks what the user would see and get back. A
// test hands its steps to open(), which registers them to run while the dialog is up; the steps
// copy what they see into locals, and most checks wait until Open has returned, because a QtTest
// check inside a lambda only leaves the lambda. The dialog, the session and the modal helpers come
// from the shared fixture. A search here never confirms by itself: a row is returned only after
// Enter or a double click in the grid.
class tst_PesquisaGlobal2 : public QObject, public Fixture<TF_PesquisaGlobal2>
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void layoutAndMenus();
    void openWritesTheMarkedStatement();
    void searchLeavesTheChoiceToTheUser_data();
    void searchLeavesTheChoiceToTheUser();
    void searchesReplaceTheirLineAndSortKeepsIt();
    void rowidIsShownAndOffered();
    void wordsAreLikePatternsNeverSql_data();
    void wordsAreLikePatternsNeverSql();
    void keysAndPointer();
    void earlierWordIsGoneAtTheNextCall();

private:
    // The steps are registered before Open is called, since Open returns only when the dialog is
    // done. Field and operator numbers start at 1, so the defaults return the first column and
    // search the second.
    QVariant open(const std::function<void()> &steps, const QString &sql = materials(), int resultField = 1,
                  int defaultField = 2, int defaultOperator = 1, pgStyle style = pgWordSearch)
    {
        whenModal(m_dialog.get(), steps);
        return m_dialog->Open(sql, resultField, defaultField, defaultOperator, style);
    }
    // Focus starts in the word field, so that a later check of the focus shows where the search
    // itself moved it.
    void searchFor(const QString &word)
    {
        m_dialog->Word_Search->setFocus();
        m_dialog->Word_Search->setText(word);
        QTest::keyClick(m_dialog->Word_Search, Qt::Key_Return);
    }
    // Returns the first column as sorted text, so comparisons do not depend on the order of the
    // rows. A closed query gives an empty list. Rows are read by number, and the tests expect the
    // current row to be unchanged afterwards.
    QStringList listed()
    {
        QStringList codes;
        for (int r = 0; m_dialog->Query.isActive() && r < m_dialog->Query.recordCount(); ++r)
            codes << Field::toText(m_dialog->Query.value(r, 0));
        std::sort(codes.begin(), codes.end());
        return codes;
    }

};

void tst_PesquisaGlobal2::initTestCase()
{
    startSession();
}

// QtTest calls this before each test function and each data row, not once for the class.
void tst_PesquisaGlobal2::init()
{
    newDialog();
}

void tst_PesquisaGlobal2::cleanup()
{
    endDialog();
}

void tst_PesquisaGlobal2::layoutAndMenus()
{
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Pesquisa "));
    QCOMPARE(m_dialog->size(), QSize(705, 440));
    QStringList operators;
    for (int i = 0; i < m_dialog->ComboBox2->count(); ++i)
        operators << m_dialog->ComboBox2->itemText(i);
    // DefaultOperator is a position in this list, starting at 1: 1 is "Contendo" here, while the
    // other lookup dialog has it at 3. Reordering the entries changes what callers get.
    QCOMPARE(operators, (QStringList{"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"}));
    // The button pointer is null in this dialog; searching is done by B_Pesquisa, which sits in
    // the panel.
    QVERIFY(!m_dialog->B_Localiza);
    QCOMPARE(m_dialog->B_Pesquisa->text(), QStringLiteral("&Pesquisar"));
    QCOMPARE(m_dialog->B_Pesquisa->parentWidget(), m_dialog->Panel1);
    QStringList items;
    for (QAction *a : m_dialog->PopupMenu1->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text() + u'/' + a->shortcut().toString());
    QCOMPARE(items, (QStringList{"&Pesquisar/F3", "-", "OK/Return", "Cancela/Esc"}));
    QCOMPARE(m_dialog->Localizar1->text(), QStringLiteral("&Localizar"));
    QCOMPARE(m_dialog->Panel1->contextMenuPolicy(), Qt::CustomContextMenu);
    QVERIFY(m_dialog->RadioMaiuscula->isChecked());
}

void tst_PesquisaGlobal2::openWritesTheMarkedStatement()
{
    QStringList sql;
    QString operador;
    QWidget *focus = nullptr;
    open([&] {
        sql = m_dialog->Query.sql();
        operador = m_dialog->ComboBox2->currentText();
        focus = m_dialog->focusWidget();
    });
    // Five entries before any search: the caller's statement wrapped in a SELECT, then the two
    // markers. A search puts its WHERE line between the markers, a sort its ORDER BY after the
    // last.
    QCOMPARE(sql, (QStringList{"SELECT * FROM (", materials(), ")", SqlMarkers::where(), SqlMarkers::orderBy()}));
    QCOMPARE(operador, QStringLiteral("Contendo")); // DefaultOperator counts in this dialog's own list
    QCOMPARE(focus, m_dialog->Word_Search);
    QVERIFY(!m_dialog->Query.isActive());
}

void tst_PesquisaGlobal2::searchLeavesTheChoiceToTheUser_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("rows");
    // A single match is listed like any other result and waits for the user.
    QTest::newRow("one row") << "arla" << QStringList{"10003"};
    QTest::newRow("two or more rows") << "filtro" << QStringList{"10006", "10007", "10008"};
    QTest::newRow("none") << "não existe" << QStringList{};
}

void tst_PesquisaGlobal2::searchLeavesTheChoiceToTheUser()
{
    QFETCH(QString, word);
    QFETCH(QStringList, rows);
    bool shown = false;
    QStringList found;
    // Neither -1 (no row) nor 0 (first row), so steps that never ran cannot pass the check.
    int current = -2;
    QWidget *focus = nullptr;
    QString chosen;
    const QVariant result = open([&] {
        searchFor(word);
        shown = m_dialog->isVisible();
        found = listed();
        current = m_dialog->Query.recNo();
        focus = m_dialog->focusWidget();
        // An empty result has no current row to read a field from.
        if (!rows.isEmpty())
            chosen = m_dialog->Query.field(0).asString();
        QTest::keyClick(m_dialog->DBGrid1, Qt::Key_Return);
    });
    QVERIFY(shown);
    QCOMPARE(found, rows);
    QCOMPARE(current, rows.isEmpty() ? -1 : 0);
    QCOMPARE(focus, m_dialog->DBGrid1);
    // The value expected is the one read from the current row, since the order of the matches is
    // not fixed here. Enter on an empty grid returns an invalid value.
    if (rows.isEmpty())
        QVERIFY(!result.isValid());
    else
        QCOMPARE(Field::toText(result), chosen);
}

void tst_PesquisaGlobal2::searchesReplaceTheirLineAndSortKeepsIt()
{
    QStringList sql;
    QList<int> counts;
    QStringList before, after;
    open([&] {
        for (const char *word : {"filtro", "lona", "óleo"}) {
            searchFor(QString::fromUtf8(word));
            // Stacked filters would count 1, 2, 3 over the three searches.
            counts << int(m_dialog->Query.sql().filter(QRegularExpression(QStringLiteral("^WHERE "))).size());
        }
        before = listed();
        clickTitle(0);
        after = listed();
        sql = m_dialog->Query.sql();
    });
    QCOMPARE(counts, (QList<int>{1, 1, 1}));
    QCOMPARE(after, before);
    // mid(3) skips the wrapped SELECT. Only the last word is left, in capitals because
    // RadioMaiuscula is the default, and the sort line stands after its own marker.
    QCOMPARE(sql.mid(3), (QStringList{SqlMarkers::where(), "WHERE Upper(\"Descrição\") LIKE '%ÓLEO%' ",
                                      SqlMarkers::orderBy(), "ORDER BY \"Código\""}));
}

void tst_PesquisaGlobal2::rowidIsShownAndOffered()
{
    QStringList offered;
    bool hidden = true;
    open(
        [&] {
            for (int i = 0; i < m_dialog->ComboBox1->count(); ++i)
                offered << m_dialog->ComboBox1->itemText(i);
            hidden = m_dialog->DBGrid1->isColumnHidden(0);
        },
        QStringLiteral("SELECT M.ROWID, M.CODIGO_MATERIAL \"Código\", M.NOME \"Descrição\" FROM KORVA_MAT.MATERIAL M"), 2, 3);
    // ROWID is an ordinary column here, so it takes position 1 and the call passes 2 and 3 for the
    // code and the description.
    QCOMPARE(offered, (QStringList{"ROWID", "Código", "Descrição"}));
    QVERIFY(!hidden);
}

void tst_PesquisaGlobal2::wordsAreLikePatternsNeverSql_data()
{
    QTest::addColumn<QString>("word");
    for (const QString &word : awkwardWords())
        QTest::newRow(qPrintable(word)) << word;
}

void tst_PesquisaGlobal2::wordsAreLikePatternsNeverSql()
{
    QFETCH(QString, word);
    QStringList found;
    open([&] {
        searchFor(word);
        found = listed();
    });
    // The expected codes come from a query of the test's own on the same table, not from a fixed
    // list.
    QCOMPARE(found, likeMatches(*m_session, word));
}

void tst_PesquisaGlobal2::keysAndPointer()
{
    // The panel's button and F3 search; Esc cancels.
    QStringList byButton, byF3;
    QVariant result = open([&] {
        m_dialog->Word_Search->setText(QStringLiteral("pneu"));
        m_dialog->B_Pesquisa->click();
        byButton = listed();
        m_dialog->Word_Search->setText(QStringLiteral("freio"));
        // The key goes to the grid, so this also shows that F3 works outside the word field.
        QTest::keyClick(m_dialog->DBGrid1, Qt::Key_F3);
        byF3 = listed();
        QTest::keyClick(m_dialog->Word_Search, Qt::Key_Escape);
    });
    QCOMPARE(byButton, (QStringList{"10009", "10010"}));
    QCOMPARE(byF3, (QStringList{"10011", "10012"}));
    QVERIFY(!result.isValid());

    // A double click confirms the row clicked.
    result = open([&] {
        searchFor(QStringLiteral("freio"));
        // Row and column count from 0, so this is the second row. The rectangle is in viewport
        // coordinates, which is why the clicks go to the viewport.
        const QPoint second = m_dialog->DBGrid1->visualRect(m_dialog->DBGrid1->model()->index(1, 1)).center();
        QTest::mouseClick(m_dialog->DBGrid1->viewport(), Qt::LeftButton, {}, second);
        QTest::mouseDClick(m_dialog->DBGrid1->viewport(), Qt::LeftButton, {}, second);
    });
    QCOMPARE(result.toInt(), 10012); // LONA before PASTILHA
}

void tst_PesquisaGlobal2::earlierWordIsGoneAtTheNextCall()
{
    open([&] { searchFor(QStringLiteral("lâmpada")); });
    QString word;
    int rows = 0;
    // The same dialog object is opened a second time. The full row count shows that the earlier
    // WHERE line is gone as well as the word.
    open([&] {
        word = m_dialog->Word_Search->text();
        rows = m_dialog->Query.recordCount();
    });
    QCOMPARE(word, QString());
    QCOMPARE(QString::number(rows), m_session->scalar(QStringLiteral("select count(*) from korva_mat.material")));
}

QTEST_MAIN(tst_PesquisaGlobal2)
#include "tst_PesquisaGlobal2.moc"
