// SPDX-License-Identifier: MIT
// The oldest lookup search dialog on the demo database: the caller's own query with
// :WordSearch, the match modes, every column of the chosen row, and the toggling title sort with
// its recovery.
#include "LookupScript.h"
#include "db/Field.h"
#include "framework/C_PesquisaGlobal.h"
#include "widgets/DBGrid.h"
#include "widgets/ExceptionGuard.h"
#include "widgets/MessageService.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

using namespace LookupScript;

namespace {

// The caller's query: materials by a pattern on the upper-cased name.
QString materialsLike()
{
    // The name is compared in upper case, so the dialog has to bind the word in upper case too.
    // The columns count from 1 for ResultField and GetResults(): code, name, unit.
    return QStringLiteral("select m.codigo_material \"Código\", m.nome \"Descrição\", m.unidade \"Unidade\" "
                          "from korva_mat.material m where upper(m.nome) like :WordSearch order by m.nome");
}

} // namespace

// moc needs QObject as the first base class. Each test gets a new dialog from init() and loses it
// in cleanup(), while the session started in initTestCase() serves them all.
class tst_PesquisaGlobal : public QObject, public Fixture<TF_PesquisaGlobal>
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void layoutAndMenus();
    void showStartsUnfiltered();
    void matchModes_data();
    void matchModes();
    void wordsAreLikePatternsNeverSql_data();
    void wordsAreLikePatternsNeverSql();
    void typedWildcardsStay();
    void resultsOfTheChosenRow();
    void withoutWordSearch();
    void titleClickToggles();
    void failedSortIsUndone();

private:
    // Runs the steps while the dialog is up and returns what Open() gives: the chosen row's column
    // resultField, counted from 1, or an invalid value if nothing was chosen. Steps only collect
    // values and the tests compare them afterwards, because a failed QCOMPARE inside a step would
    // leave just that step.
    QVariant open(const std::function<void()> &steps, const QString &sql = materialsLike(), bool wordSearch = true,
                  int resultField = 1)
    {
        m_dialog->Query.setSql(sql);
        m_dialog->WordSearch = wordSearch;
        m_dialog->ResultField = resultField;
        // Registered before Open(), which does not return until the dialog has closed.
        whenModal(m_dialog.get(), steps);
        return m_dialog->Open();
    }
    // Searches as a user would, with Return in the word field. It has to be called from the steps,
    // while the dialog is open.
    void searchFor(const QString &word)
    {
        m_dialog->Word_Search->setFocus();
        m_dialog->Word_Search->setText(word);
        QTest::keyClick(m_dialog->Word_Search, Qt::Key_Return);
    }
    // Gives the first column of every row as text, or an empty list if the query is closed.
    // Sorting makes the comparison independent of the query's order; pass false where the order
    // itself is tested.
    QStringList listed(bool sorted = true)
    {
        QStringList codes;
        for (int r = 0; m_dialog->Query.isActive() && r < m_dialog->Query.recordCount(); ++r)
            codes << Field::toText(m_dialog->Query.value(r, 0));
        if (sorted)
            std::sort(codes.begin(), codes.end());
        return codes;
    }

    // Holds "kind:text" for each message shown since init(), in order.
    QStringList m_messages;
};

void tst_PesquisaGlobal::initTestCase()
{
    startSession();
    // Answers every message with OK at once, so no message box waits for a user, and keeps the
    // text for the test to compare.
    MessageService::setResponder([this](MessageService::Kind kind, const QString &text, MessageService::Buttons) {
        m_messages << QStringLiteral("%1:%2").arg(int(kind)).arg(text);
        return int(MessageService::Ok);
    });
}

void tst_PesquisaGlobal::init()
{
    newDialog();
    m_messages.clear();
}

void tst_PesquisaGlobal::cleanup()
{
    endDialog();
}

// Joins captions with hints or shortcuts into single strings, so that one comparison covers both
// and also the order and number of the entries.
void tst_PesquisaGlobal::layoutAndMenus()
{
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Pesquisa "));
    QCOMPARE(m_dialog->size(), QSize(426, 336));
    QCOMPARE(m_dialog->Label1->text(), QStringLiteral("Modo de Pesquisa:"));
    QStringList modes;
    for (QRadioButton *r : {m_dialog->RadioButton1, m_dialog->RadioButton2, m_dialog->RadioButton3})
        modes << r->text() + u'/' + r->toolTip();
    QCOMPARE(modes, (QStringList{"Conteúdo/Considera o conteúdo do campo para executar a pesquisa",
                                 "Iniciado por/Considera o início do campo para executar a pesquisa",
                                 "Finalizado por/Considera o final do campo para executar a pesquisa"}));
    QVERIFY(m_dialog->RadioButton1->isChecked());
    QCOMPARE(m_dialog->B_Pesquisa->text(), QStringLiteral("&Pesquisar"));
    // This dialog has no such button, and its pointer has to be null.
    QVERIFY(!m_dialog->B_Localiza);
    QStringList items;
    for (QAction *a : m_dialog->PopupMenu1->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text() + u'/' + a->shortcut().toString());
    QCOMPARE(items, (QStringList{"&Pesquisar/F3", "-", "OK/Return", "Cancela/Esc"}));
    QCOMPARE(m_dialog->Pesquisar2->text() + u'/' + m_dialog->Pesquisar2->shortcut().toString(), QStringLiteral("&Localizar/Return"));
}

// An empty word between the two wildcards gives the pattern %%, so the first list has to hold
// every material.
void tst_PesquisaGlobal::showStartsUnfiltered()
{
    QString word, pattern;
    bool panel = false;
    QWidget *focus = nullptr;
    int rows = 0;
    open([&] {
        word = m_dialog->Word_Search->text();
        panel = m_dialog->Panel1->isVisible();
        focus = m_dialog->focusWidget();
        pattern = m_dialog->Query.paramByName(QStringLiteral("WordSearch")).asString();
        rows = m_dialog->Query.recordCount();
    });
    QVERIFY(word.isEmpty()); // the design-time "%" is never seen
    QVERIFY(panel);
    QCOMPARE(focus, m_dialog->Word_Search);
    QCOMPARE(pattern, QStringLiteral("%%"));
    // The count comes from the database as text, so the number of rows is turned into text as
    // well.
    QCOMPARE(QString::number(rows), m_session->scalar(QStringLiteral("select count(*) from korva_mat.material")));
}

// The mode column holds the object name of the radio button to check, and pattern is the exact
// value bound to :WordSearch. The mode decides on which side of the word the % stands.
void tst_PesquisaGlobal::matchModes_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("rows");
    // The blanks around the word are trimmed and the rest is put in upper case before the
    // wildcards are added.
    QTest::newRow("content") << "RadioButton1" << " de freio " << "%DE FREIO%" << QStringList{"10011", "10012"};
    QTest::newRow("starts") << "RadioButton2" << "filtro de" << "FILTRO DE%" << QStringList{"10006", "10007", "10008"};
    QTest::newRow("ends") << "RadioButton3" << "freio" << "%FREIO" << QStringList{"10011", "10012"};
    // Same word as in the row above, where it finds two names. Neither starts with it, so the list
    // is empty.
    QTest::newRow("starts, not inside") << "RadioButton2" << "freio" << "FREIO%" << QStringList{};
}

void tst_PesquisaGlobal::matchModes()
{
    QFETCH(QString, mode);
    QFETCH(QString, word);
    QFETCH(QString, pattern);
    QFETCH(QStringList, rows);
    // Chosen before the dialog opens, so showing it must not set the mode back to the first
    // button.
    m_dialog->findChild<QRadioButton *>(mode)->setChecked(true);
    QString bound;
    QStringList found;
    QWidget *focus = nullptr;
    bool shown = false;
    open([&] {
        searchFor(word);
        bound = m_dialog->Query.paramByName(QStringLiteral("WordSearch")).asString();
        found = listed();
        focus = m_dialog->focusWidget();
        shown = m_dialog->isVisible();
    });
    QCOMPARE(bound, pattern);
    QCOMPARE(found, rows);
    // The focus goes to the list after every search, even one that finds nothing, as in the last
    // row of the table.
    QCOMPARE(focus, m_dialog->DBGrid1);
    QVERIFY(shown);
}

void tst_PesquisaGlobal::wordsAreLikePatternsNeverSql_data()
{
    QTest::addColumn<QString>("word");
    for (const QString &word : awkwardWords())
        QTest::newRow(qPrintable(word)) << word;
}

// The word reaches the database as the value of :WordSearch and not as part of the statement. The
// rows found have to be the ones likeMatches() gives for the same word.
void tst_PesquisaGlobal::wordsAreLikePatternsNeverSql()
{
    QFETCH(QString, word);
    QStringList found;
    open([&] {
        searchFor(word);
        found = listed();
    });
    QCOMPARE(found, likeMatches(*m_session, word));
}

void tst_PesquisaGlobal::typedWildcardsStay()
{
    // The word goes into the pattern as typed: its % is a wildcard.
    QStringList found;
    QString bound;
    open(
        [&] {
            searchFor(QStringLiteral("desconto 10%"));
            bound = m_dialog->Query.paramByName(QStringLiteral("WordSearch")).asString();
            found = listed();
        },
        materialsLike());
    // The typed % stays next to the one the dialog adds. Two wildcards in a row match the same as
    // one, so the rows are not affected.
    QCOMPARE(bound, QStringLiteral("%DESCONTO 10%%"));
    QCOMPARE(found, (QStringList{"80003", "80004"}));
}

void tst_PesquisaGlobal::resultsOfTheChosenRow()
{
    // One row found is not chosen for the user; Enter in the list confirms it.
    bool shown = false;
    // Asks for column 2, so Open() has to return the name and not the code.
    QVariant result = open(
        [&] {
            searchFor(QStringLiteral("graxa"));
            shown = m_dialog->isVisible();
            QTest::keyClick(m_dialog->DBGrid1, Qt::Key_Return);
        },
        materialsLike(), true, 2);
    QVERIFY(shown);
    QCOMPARE(result.toString(), QStringLiteral("GRAXA DE CHASSI"));
    QCOMPARE(m_dialog->GetResults(1).toInt(), 10005);
    QCOMPARE(m_dialog->GetResults(2).toString(), QStringLiteral("GRAXA DE CHASSI"));
    QCOMPARE(m_dialog->GetResults(3).toString(), QStringLiteral("KG"));
    // The query is closed by now, so GetResults() has to answer from values taken over before
    // that.
    QVERIFY(!m_dialog->Query.isActive());

    // Cancelling and confirming an empty list return Null and keep the last results.
    result = open([&] {
        searchFor(QStringLiteral("pneu"));
        QTest::keyClick(m_dialog->DBGrid1, Qt::Key_Escape);
    });
    QVERIFY(!result.isValid());
    // Nothing matches this word, so Return in the list has no row to confirm.
    result = open([&] {
        searchFor(QStringLiteral("não existe"));
        QTest::keyClick(m_dialog->DBGrid1, Qt::Key_Return);
    });
    QVERIFY(!result.isValid());
    // Still the unit of the grease confirmed first; neither of the two openings since then may
    // have replaced it.
    QCOMPARE(m_dialog->GetResults(3).toString(), QStringLiteral("KG"));

    // A double click confirms the row clicked; F3 searches too.
    result = open([&] {
        // Only sets the text, without Return, so the rows can come only from the F3 pressed next.
        m_dialog->Word_Search->setText(QStringLiteral("freio"));
        QTest::keyClick(m_dialog->DBGrid1, Qt::Key_F3);
        // Row 1 is the second match, so confirming the first row by mistake would be noticed. The
        // rectangle is in viewport coordinates, which is why the clicks go to the viewport and not
        // to the grid.
        const QPoint second = m_dialog->DBGrid1->visualRect(m_dialog->DBGrid1->model()->index(1, 1)).center();
        QTest::mouseClick(m_dialog->DBGrid1->viewport(), Qt::LeftButton, {}, second);
        QTest::mouseDClick(m_dialog->DBGrid1->viewport(), Qt::LeftButton, {}, second);
    });
    QCOMPARE(result.toInt(), 10012);
    QCOMPARE(m_dialog->GetResults(2).toString(), QStringLiteral("PASTILHA DE FREIO"));
}

// A query without the parameter runs as it is: the word panel is hidden and the search action
// disabled. F3 then must change neither the rows nor the statement.
void tst_PesquisaGlobal::withoutWordSearch()
{
    // Sorted downwards, so that the unsorted list 4, 3, 2, 1 proves the caller's order was kept.
    const QString taxes = QStringLiteral("select codigo_tipo_imposto \"Código\", descricao \"Descrição\" from korva_fis.tipo_imposto "
                                         "order by codigo_tipo_imposto desc");
    // Both start with the value the test does not expect, so steps that never ran cannot pass.
    bool panel = true, f3 = true;
    QStringList sql, before, after;
    const QVariant result = open(
        [&] {
            panel = m_dialog->Panel1->isVisible();
            f3 = m_dialog->Pesquisar1->isEnabled();
            before = listed(false);
            QTest::keyClick(m_dialog->DBGrid1, Qt::Key_F3);
            after = listed(false);
            sql = m_dialog->Query.sql();
            // No row was clicked before, so Return confirms the row that is current after opening.
            QTest::keyClick(m_dialog->DBGrid1, Qt::Key_Return);
        },
        taxes, false, 2);
    QVERIFY(!panel);
    QVERIFY(!f3);
    QCOMPARE(before, (QStringList{"4", "3", "2", "1"}));
    QCOMPARE(after, before);
    QCOMPARE(sql, QStringList{taxes});
    QCOMPARE(result.toString(), QStringLiteral("ISS RETIDO NA FONTE"));
}

// The first click on a title sorts upwards, the second on the same title downwards, and a click on
// another title starts upwards again. Filter and bound word must survive each rewrite of the
// statement.
void tst_PesquisaGlobal::titleClickToggles()
{
    QStringList sql, names;
    QList<QStringList> rows;
    QString pattern;
    // Takes a snapshot after each click. The sorted codes show that the filter still holds, and
    // the names in list order show the direction.
    const auto record = [&] {
        sql << m_dialog->Query.sqlText();
        rows << listed();
        QStringList n;
        for (int r = 0; r < m_dialog->Query.recordCount(); ++r)
            n << Field::toText(m_dialog->Query.value(r, 1));
        names << n.join(u'|');
    };
    open([&] {
        searchFor(QStringLiteral("filtro"));
        clickTitle(1);
        record();
        clickTitle(1);
        record();
        clickTitle(0);
        record();
        pattern = m_dialog->Query.paramByName(QStringLiteral("WordSearch")).asString();
    });
    // Everything up to "order by" comes from the caller's query, now with a second blank before
    // "where". The caller's own sort column is replaced.
    const QString head = QStringLiteral("select m.codigo_material \"Código\", m.nome \"Descrição\", m.unidade \"Unidade\" "
                                        "from korva_mat.material m  where upper(m.nome) like :WordSearch order by ");
    QCOMPARE(sql.first(), head + "\"Descrição\" ASC /* ORDER ASC */");
    // Each rewrite keeps the blank before "where" and adds its own.
    for (QString &text : sql)
        text = text.simplified();
    QCOMPARE(sql.mid(1), (QStringList{QString(head + "\"Descrição\" DESC /* ORDER DESC */").simplified(),
                                      QString(head + "\"Código\" ASC /* ORDER ASC */").simplified()}));
    const QStringList filtered{"10006", "10007", "10008"};
    QCOMPARE(rows, (QList<QStringList>{filtered, filtered, filtered}));
    // Upwards here and exactly reversed in the next entry, while the codes are the same three each
    // time.
    QCOMPARE(names.at(0), QStringLiteral("FILTRO DE AR DO MOTOR|FILTRO DE COMBUSTÍVEL|FILTRO DE ÓLEO LUBRIFICANTE"));
    QCOMPARE(names.at(1), QStringLiteral("FILTRO DE ÓLEO LUBRIFICANTE|FILTRO DE COMBUSTÍVEL|FILTRO DE AR DO MOTOR"));
    QCOMPARE(pattern, QStringLiteral("%FILTRO%"));
}

// A sort the database refuses must leave the dialog usable: one message, the old statement back,
// and the query open again with the same rows.
void tst_PesquisaGlobal::failedSortIsUndone()
{
    // Two columns of one name: the list calls the second "Descrição_1", which the database does
    // not know, so sorting by it fails.
    const QString sql = QStringLiteral("select m.nome \"Descrição\", m.nome \"Descrição\" from korva_mat.material m "
                                       "where upper(m.nome) like :WordSearch order by 1");
    QStringList after;
    // The underscore keeps the flag from hiding the method open(), which is called just below.
    bool open_ = false, shown = false;
    QStringList before, rows;
    open(
        [&] {
            searchFor(QStringLiteral("pneu"));
            before = listed();
            clickTitle(1);
            after = m_dialog->Query.sql();
            open_ = m_dialog->Query.isActive();
            rows = listed();
            shown = m_dialog->isVisible();
        },
        sql);
    QCOMPARE(m_messages, QStringList{QStringLiteral("%1:Erro no filtro!").arg(int(MessageService::Kind::Error))});
    // The statement has to be the caller's own again, character for character, with nothing left
    // of the failed "order by".
    QCOMPARE(after, QStringList{sql});
    QVERIFY(open_);
    QVERIFY(shown);
    QCOMPARE(rows, before);
    // Two empty lists would also be equal, so the number of rows is checked as well.
    QCOMPARE(rows.size(), 2);
}

QTEST_MAIN(tst_PesquisaGlobal)
#include "tst_PesquisaGlobal.moc"
