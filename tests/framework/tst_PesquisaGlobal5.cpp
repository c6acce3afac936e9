// SPDX-License-Identifier: MIT
// The lookup search dialog the screens open, on the demo database: the statement it writes,
// searching with the automatic choice, sorting, keys, the calls the module makes, and words that
// try to be SQL.
#include "LookupScript.h"
#include "db/Field.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/SqlMarkers.h"
#include "widgets/DBGrid.h"
#include "widgets/ExceptionGuard.h"
#include "widgets/MessageService.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QtTest>

using namespace LookupScript;

// Runs the dialog through its modal Open call against the database and checks the statement, the
// list and the value returned. Steps given to open() run while the dialog is up and store what
// they see in locals, which are checked after Open returns, by which time the query is closed. A
// search that finds exactly one row closes the dialog and returns that row, so steps that read the
// list after such a search first test whether the dialog is still visible. Statement checks rely
// on fixed positions: three lines of wrapped SELECT, the WHERE marker, the search line if there is
// one, the ORDER BY marker and the sort line.
class tst_PesquisaGlobal5 : public QObject, public Fixture<TF_PesquisaGlobal5>
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void layoutAndMenus();
    void predicado_data();
    void predicado();
    void openWritesTheMarkedStatement();
    void oneRowClosesAndReturnsIt();
    void twoRowsKeepTheDialogOnTheFirst();
    void noRowLeavesAnEmptyGrid();
    void searchesReplaceTheirLine();
    void titleClickKeepsTheFilter();
    void caseModes_data();
    void caseModes();
    void moduleCalls_data();
    void moduleCalls();
    void wordsAreLikePatternsNeverSql_data();
    void wordsAreLikePatternsNeverSql();
    void rowidIsHiddenAndNotOffered();
    void keysAndPointer();
    void singleStyleShowsTheListOnly();
    void earlierWordIsGoneAtTheNextCall();
    void rejectedSearchKeepsTheDialog();
    void markersInAWordStayLiteral();
    void controlCharacterGetsTheDialogsMessage();
    void largeListIsFetchedAsScrolled();

private:
    // The defaults return column 1 and search column 2 with operator 3, "Contendo" in this
    // dialog's list. All three count from 1. An empty order adds no ORDER BY line.
    QVariant open(const std::function<void()> &steps, const QString &sql = materials(), int resultField = 1,
                  int defaultField = 2, int defaultOperator = 3, pgStyle style = pgWordSearch, const QString &order = {})
    {
        whenModal(m_dialog.get(), steps);
        return m_dialog->Open(sql, resultField, defaultField, defaultOperator, style, order);
    }
    // Types the word and presses Enter in it, as the user does.
    void searchFor(const QString &word)
    {
        m_dialog->Word_Search->setFocus();
        m_dialog->Word_Search->setText(word);
        QTest::keyClick(m_dialog->Word_Search, Qt::Key_Return);
    }
    // Column 1 of every row of the list, sorted.
    QStringList listed()
    {
        QStringList codes;
        for (int r = 0; m_dialog->Query.isActive() && r < m_dialog->Query.recordCount(); ++r)
            codes << Field::toText(m_dialog->Query.value(r, 0));
        std::sort(codes.begin(), codes.end());
        return codes;
    }
    int whereLines() const
    {
        return int(std::count_if(m_dialog->Query.sql().cbegin(), m_dialog->Query.sql().cend(),
                                 [](const QString &l) { return l.startsWith(QLatin1String("WHERE ")); }));
    }
    // The point is in viewport coordinates, so mouse events must be sent to the grid's viewport,
    // not to the grid. Rows count from 0.
    QPoint cellCentre(int row) const
    {
        return m_dialog->DBGrid1->visualRect(m_dialog->DBGrid1->model()->index(row, 1)).center();
    }

};

void tst_PesquisaGlobal5::initTestCase()
{
    startSession();
}

// QtTest calls this before each test function and each data row. Later tests expect the capitals
// mode again, although caseModes and the marker test switch to another one.
void tst_PesquisaGlobal5::init()
{
    newDialog();
}

// QtTest calls this after a failed check too, so the dialog is ended whatever the test did.
void tst_PesquisaGlobal5::cleanup()
{
    endDialog();
}

void tst_PesquisaGlobal5::layoutAndMenus()
{
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Pesquisa "));
    QCOMPARE(m_dialog->size(), QSize(540, 438));
    QStringList operators;
    for (int i = 0; i < m_dialog->ComboBox2->count(); ++i)
        operators << m_dialog->ComboBox2->itemText(i);
    // DefaultOperator is a position in this list, counted from 1, so the order is part of what
    // callers rely on: 1 is "Iniciado", 3 "Contendo", 4 "=".
    QCOMPARE(operators, (QStringList{"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"}));
    QCOMPARE(m_dialog->B_OK->text(), QStringLiteral("&OK"));
    QCOMPARE(m_dialog->B_Cancela->text(), QStringLiteral("&Cancela"));
    QCOMPARE(m_dialog->B_Localiza->text(), QStringLiteral("&Localizar"));
    QCOMPARE(m_dialog->B_Localiza->toolTip(), QStringLiteral("Localiza um registro"));
    QVERIFY(!m_dialog->B_Pesquisa);
    QVERIFY(m_dialog->RadioMaiuscula->isChecked());
    QCOMPARE(m_dialog->RadioMinuscula->text(), QStringLiteral("Mi&núsculas"));
    QCOMPARE(m_dialog->RadioIdentico->text(), QStringLiteral("&Idêntico"));
    QStringList items;
    for (QAction *a : m_dialog->PopupMenu1->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text() + u'/' + a->shortcut().toString());
    QCOMPARE(items, (QStringList{"&Localizar/F3", "-", "OK/Return", "Cancela/Esc"}));
    QCOMPARE(m_dialog->Localizar1->text(), QStringLiteral("Localizar"));
    QCOMPARE(m_dialog->Localizar1->shortcut(), QKeySequence(Qt::Key_Return));

    // The search button follows the word.
    QVERIFY(!m_dialog->B_Localiza->isEnabled());
    // Two letters are typed so that the first Backspace still leaves one. The button must stay
    // enabled at "a" and go off only when the field is empty.
    QTest::keyClicks(m_dialog->Word_Search, QStringLiteral("ab"));
    QVERIFY(m_dialog->B_Localiza->isEnabled());
    QTest::keyClick(m_dialog->Word_Search, Qt::Key_Backspace);
    QVERIFY(m_dialog->B_Localiza->isEnabled());
    QTest::keyClick(m_dialog->Word_Search, Qt::Key_Backspace);
    QVERIFY(!m_dialog->B_Localiza->isEnabled());
}

// Each predicate ends with a space, and the column name is not part of it; the search puts that in
// front, inside Upper or Lower when the mode asks for it.
void tst_PesquisaGlobal5::predicado_data()
{
    QTest::addColumn<QString>("operador");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("predicado");
    QTest::newRow("contains") << "Contendo" << "abc" << "LIKE '%abc%' ";
    // The blanks go before the wildcard is added: "  abc " becomes abc, then 'abc%'. Untrimmed,
    // the pattern would only match text that starts with two blanks.
    QTest::newRow("starts, trimmed") << "Iniciado" << "  abc " << "LIKE 'abc%' ";
    QTest::newRow("ends") << "Finalizado" << "abc" << "LIKE '%abc' ";
    QTest::newRow("equal, quote doubled") << "=" << "D'ÁGUA" << "= 'D''ÁGUA' ";
    // An empty word still gives a complete literal, so the statement stays valid.
    QTest::newRow("not equal, empty") << "<>" << "" << "<> '' ";
    // A comparison adds no wildcards of its own, and % and _ are plain characters to >=.
    QTest::newRow("compare, wildcards stay") << ">=" << "10%_" << ">= '10%_' ";
    // The % and _ typed by the user are not escaped, so they keep their LIKE meaning beside the
    // two % that "Contendo" adds. The word ends in a single backslash, which passes through
    // unchanged.
    QTest::newRow("wildcards stay wildcards") << "Contendo" << "10%_\\" << "LIKE '%10%_\\%' ";
    // The quote after x is doubled, so the literal does not end there and the rest of the word is
    // still text to search for.
    QTest::newRow("statement inside") << "Iniciado" << "x'; DELETE FROM T; --" << "LIKE 'x''; DELETE FROM T; --%' ";
}

// Predicado is static and is called here without a dialog or a query.
void tst_PesquisaGlobal5::predicado()
{
    QFETCH(QString, operador);
    QFETCH(QString, valor);
    QFETCH(QString, predicado);
    QCOMPARE(TF_PesquisaGlobal5::Predicado(operador, valor), predicado);
}

void tst_PesquisaGlobal5::openWritesTheMarkedStatement()
{
    QStringList sql;
    QString column, operador;
    bool opened = false;
    const QVariant result = open(
        [&] {
            sql = m_dialog->Query.sql();
            column = m_dialog->ComboBox1->currentText();
            operador = m_dialog->ComboBox2->currentText();
            // The list is already open before any search, so the user starts from all the rows.
            opened = m_dialog->Query.isActive();
            QTest::keyClick(m_dialog->DBGrid1, Qt::Key_Escape);
        },
        materials(), 1, 2, 3, pgWordSearch, QStringLiteral(" Descrição "));
    QVERIFY(!result.isValid());
    QVERIFY(opened);
    // The order was passed as " Descrição " with blanks around it; it is trimmed and quoted, and
    // goes after the ORDER BY marker. With no word searched, nothing stands between the markers.
    QCOMPARE(sql, (QStringList{"SELECT * FROM (", materials(), ")", SqlMarkers::where(), SqlMarkers::orderBy(),
                               "ORDER BY \"Descrição\""}));
    QCOMPARE(column, QStringLiteral("Descrição"));
    QCOMPARE(operador, QStringLiteral("Contendo"));
    QVERIFY(!m_dialog->Query.isActive());

    // A database error while opening goes to the caller; the dialog is not shown.
    QVERIFY_THROWS_EXCEPTION(std::exception, m_dialog->Open(QStringLiteral("SELECT X FROM KORVA_MAT.NAO_EXISTE"), 1, 1, 1,
                                                           pgWordSearch, {}));
    QVERIFY(!m_dialog->isVisible());
}

void tst_PesquisaGlobal5::oneRowClosesAndReturnsIt()
{
    bool closed = false;
    const QVariant result = open([&] {
        searchFor(QStringLiteral("arla"));
        // Read straight after the key press, so it is the search itself that closed the dialog.
        closed = !m_dialog->isVisible();
    });
    QVERIFY(closed);
    QCOMPARE(result.toInt(), 10003);
    QVERIFY(!m_dialog->Query.isActive());
}

void tst_PesquisaGlobal5::twoRowsKeepTheDialogOnTheFirst()
{
    QStringList rows;
    bool shown = false;
    int current = -1;
    QWidget *focus = nullptr;
    const QVariant result = open([&] {
        // The blanks around the word must not count: three rows are found, as for "filtro" alone.
        searchFor(QStringLiteral("  filtro "));
        shown = m_dialog->isVisible();
        current = m_dialog->Query.recNo();
        focus = m_dialog->focusWidget();
        rows = listed();
        QTest::keyClick(m_dialog->Word_Search, Qt::Key_Escape);
    });
    QVERIFY(shown);
    QCOMPARE(current, 0);
    // With several matches the word field keeps the focus, ready for a narrower word. An empty
    // result moves it to the grid, as noRowLeavesAnEmptyGrid checks.
    QCOMPARE(focus, m_dialog->Word_Search);
    QCOMPARE(rows, (QStringList{"10006", "10007", "10008"}));
    QVERIFY(!result.isValid());
}

void tst_PesquisaGlobal5::noRowLeavesAnEmptyGrid()
{
    // Starts at -1 so that the 0 expected below must have been read from the grid.
    int gridRows = -1;
    QWidget *focus = nullptr;
    bool shown = false;
    const QVariant result = open([&] {
        searchFor(QStringLiteral("não existe"));
        gridRows = m_dialog->DBGrid1->model()->rowCount();
        focus = m_dialog->focusWidget();
        // Confirming the empty list returns Null.
        QTest::keyClick(m_dialog->DBGrid1, Qt::Key_Return);
        shown = m_dialog->isVisible();
    });
    QCOMPARE(gridRows, 0);
    QCOMPARE(focus, m_dialog->DBGrid1);
    QVERIFY(!shown);
    QVERIFY(!result.isValid());
}

void tst_PesquisaGlobal5::searchesReplaceTheirLine()
{
    QList<int> counts;
    QStringList lastLines;
    open([&] {
        for (const char *word : {"filtro", "pneu", "óleo", "lona"}) {
            m_dialog->Word_Search->setText(QString::fromUtf8(word));
            ExceptionGuard::run(m_dialog.get(), [&] { m_dialog->search(); });
            counts << whereLines();
        }
        lastLines = m_dialog->Query.sql();
    });
    // If each search added its line instead of replacing the last one, the counts would be 1, 2,
    // 3, 4.
    QCOMPARE(counts, (QList<int>{1, 1, 1, 1}));
    QCOMPARE(lastLines, (QStringList{"SELECT * FROM (", materials(), ")", SqlMarkers::where(),
                                     "WHERE Upper(\"Descrição\") LIKE '%LONA%' ", SqlMarkers::orderBy()}));
}

void tst_PesquisaGlobal5::titleClickKeepsTheFilter()
{
    QStringList sql, before, after;
    QStringList order;
    open([&] {
        searchFor(QStringLiteral("filtro"));
        before = listed();
        // Index 4 is the search line: 0 to 2 hold the wrapped SELECT and 3 the WHERE marker.
        const QString where = m_dialog->Query.sql().at(4);
        QTest::mouseClick(m_dialog->DBGrid1->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(m_dialog->DBGrid1->horizontalHeader()->sectionViewportPosition(0) + 5, 5));
        sql = m_dialog->Query.sql();
        after = listed();
        // listed() sorts what it returns, so it cannot show the effect of a title click. The
        // descriptions are read here in the order of the rows.
        for (int r = 0; r < m_dialog->Query.recordCount(); ++r)
            order << Field::toText(m_dialog->Query.value(r, 1));
        // A failure here is recorded but leaves only the lambda; Open still returns and the checks
        // below still run.
        QCOMPARE(sql.at(4), where);
    });
    QCOMPARE(sql.mid(5), (QStringList{SqlMarkers::orderBy(), "ORDER BY \"Código\""}));
    QCOMPARE(after, before);
    // These are the rows 10006, 10007 and 10008. Their names are not in alphabetical order, so the
    // list can only match if it is sorted by code.
    QCOMPARE(order, (QStringList{"FILTRO DE ÓLEO LUBRIFICANTE", "FILTRO DE COMBUSTÍVEL", "FILTRO DE AR DO MOTOR"}));
}

void tst_PesquisaGlobal5::caseModes_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("upper") << "RadioMaiuscula" << "graxa" << "WHERE Upper(\"Descrição\") LIKE '%GRAXA%' "
                           << QStringList{"10005"};
    QTest::newRow("lower") << "RadioMinuscula" << "GRAXA" << "WHERE Lower(\"Descrição\") LIKE '%graxa%' "
                           << QStringList{"10005"};
    // The description is stored in capitals, so an exact search for "graxa" finds nothing, while
    // the two folding modes find it whatever the case typed.
    QTest::newRow("identical, other case") << "RadioIdentico" << "graxa"
                                           << "WHERE \"Descrição\" LIKE '%graxa%' " << QStringList{};
    QTest::newRow("identical") << "RadioIdentico" << "GRAXA" << "WHERE \"Descrição\" LIKE '%GRAXA%' "
                               << QStringList{"10005"};
}

void tst_PesquisaGlobal5::caseModes()
{
    QFETCH(QString, mode);
    QFETCH(QString, word);
    QFETCH(QString, where);
    QFETCH(QStringList, rows);
    // The mode is set before Open and must survive it, since Open does not choose one.
    m_dialog->findChild<QRadioButton *>(mode)->setChecked(true);
    QString line;
    QStringList found;
    const QVariant result = open([&] {
        searchFor(word);
        // With one match the dialog is already closed here and the list can no longer be read.
        if (m_dialog->isVisible()) {
            line = m_dialog->Query.sql().at(4);
            found = listed();
        }
    });
    // One match is judged by the value returned. Where the dialog stays open, as for "identical,
    // other case", the search line and the empty list are compared instead.
    if (rows.size() == 1) {
        QCOMPARE(result.toString(), rows.first());
    } else {
        QCOMPARE(line, where);
        QCOMPARE(found, rows);
    }
    QVERIFY(m_dialog->findChild<QRadioButton *>(mode)->isChecked()); // kept for the next call
}

// Each word matches a single row, so the search closes the dialog and returns the value with no
// further key. A change in the demo data that adds a second match would break the row concerned.
void tst_PesquisaGlobal5::moduleCalls_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("resultField");
    QTest::addColumn<int>("defaultField");
    QTest::addColumn<int>("defaultOperator");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("result");
    QTest::newRow("code of a description, Contendo") << materials() << 1 << 2 << 3 << "redutor" << "10003";
    // The statement has a WHERE and a subquery of its own. Both stay inside the wrapping SELECT,
    // and the search condition is applied to the outcome.
    QTest::newRow("user by the start of the name")
        << "SELECT f.USERNAME \"Usuário\", f.NOME \"Nome\" FROM KORVA_rh.V_FUNCIONARIO_ATIVO f, korva_ven.v_entidade e "
           "WHERE username IS NOT NULL AND situacao = 'A' AND f.id_entidade = e.id_entidade AND NOT EXISTS(SELECT USUARIO "
           "FROM KORVA_VEN.PARAMETROS_USUARIO_SUBSTITUTO WHERE USUARIO = USERNAME AND CODIGO_EMPRESA = 1 )"
        << 1 << 2 << 1 << "ana p" << "ACOSTA";
    // The same column is searched and returned. Operator 4 is "=", so the code must be 3 exactly
    // and not merely contain it.
    QTest::newRow("code equal to the code")
        << "SELECT codigo_tipo_imposto \"Código\", descricao \"Descrição\" FROM korva_fis.tipo_imposto" << 1 << 1 << 4
        << "3" << "3";
    // The column returned comes after the one searched: "iss" is looked for at the start of column
    // 1, and column 2 gives 4.
    QTest::newRow("description listed first")
        << "SELECT descricao \"Descrição\" , codigo_tipo_imposto \"Código\"   FROM korva_fis.tipo_imposto" << 2 << 1 << 1
        << "iss" << "4";
    // Because the union is wrapped as a whole, the condition filters the rows of all three
    // branches and not just the last one, and the inner ORDER BY can stay.
    QTest::newRow("second column returned and searched")
        << "SELECT '<placa>' \"Campo\", 'Placa do Veículo' \"Significado\" FROM DUAL UNION ALL SELECT '<nome_motorista>' "
           "\"Campo\", 'Nome do Motorista' \"Significado\" FROM DUAL UNION ALL SELECT '<tarifa>' \"Campo\", 'Valor Tarifa' "
           "\"Significado\" FROM DUAL ORDER BY \"Campo\""
        << 2 << 2 << 3 << "motorista" << "Nome do Motorista";
    // Three columns with the search on the third and the result from the first: "caixa geral"
    // gives account 1004.
    QTest::newRow("account by its description")
        << "SELECT CC.CONTA \"Conta\", CC.CLASSIFICACAO \"Classificação\", CC.DESCRICAO \"Descrição\" FROM "
           "KORVA_FIS.CONTA_CONTABIL CC WHERE KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0 "
           "AND CC.CODIGO_EMPRESA = 1 ORDER BY DESCRICAO "
        << 1 << 3 << 3 << "caixa geral" << "1004";
}

void tst_PesquisaGlobal5::moduleCalls()
{
    QFETCH(QString, sql);
    QFETCH(int, resultField);
    QFETCH(int, defaultField);
    QFETCH(int, defaultOperator);
    QFETCH(QString, word);
    QFETCH(QString, result);
    const QVariant chosen = open([&] { searchFor(word); }, sql, resultField, defaultField, defaultOperator);
    QCOMPARE(Field::toText(chosen), result);
}

void tst_PesquisaGlobal5::wordsAreLikePatternsNeverSql_data()
{
    QTest::addColumn<QString>("word");
    for (const QString &word : awkwardWords())
        QTest::newRow(qPrintable(word)) << word;
}

void tst_PesquisaGlobal5::wordsAreLikePatternsNeverSql()
{
    QFETCH(QString, word);
    // Taken before the search and compared afterwards, so a word that ran as a statement and
    // removed rows would show.
    const QString count = m_session->scalar(QStringLiteral("select count(*) from korva_mat.material"));
    QStringList found;
    const QVariant result = open([&] {
        searchFor(word);
        if (m_dialog->isVisible())
            found = listed();
    });
    // A single match has closed the dialog, so its code comes from the result; otherwise the codes
    // come from the list. Both ways end in one list to compare.
    if (result.isValid())
        found << Field::toText(result);
    QCOMPARE(found, likeMatches(*m_session, word));
    QCOMPARE(m_session->scalar(QStringLiteral("select count(*) from korva_mat.material")), count);
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
}

void tst_PesquisaGlobal5::rowidIsHiddenAndNotOffered()
{
    QStringList offered;
    QString preselected;
    QList<bool> hidden;
    QVariant result = open(
        [&] {
            for (int i = 0; i < m_dialog->ComboBox1->count(); ++i)
                offered << m_dialog->ComboBox1->itemText(i);
            preselected = m_dialog->ComboBox1->currentText();
            // Read before the search, because "pastilha" has one match and closes the dialog.
            hidden << m_dialog->DBGrid1->isColumnHidden(0);
            searchFor(QStringLiteral("pastilha"));
        },
        QStringLiteral("SELECT M.ROWID, M.CODIGO_MATERIAL \"Código\", M.NOME \"Descrição\" FROM KORVA_MAT.MATERIAL M"), 2,
        3, 3);
    // ROWID is missing from the choices but still counts in the positions passed to Open: 3 means
    // the third column of the statement, which is the second entry offered here.
    QCOMPARE(offered, (QStringList{"Código", "Descrição"}));
    QCOMPARE(preselected, QStringLiteral("Descrição")); // DefaultField counted the ROWID column
    QCOMPARE(hidden, QList<bool>{true});
    QCOMPARE(result.toInt(), 10012);

    // Hidden again after every opening, sorting included.
    open([&] {
        // Section 0 is the hidden ROWID, so the title clicked is that of section 1.
        QTest::mouseClick(m_dialog->DBGrid1->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(m_dialog->DBGrid1->horizontalHeader()->sectionViewportPosition(1) + 5, 5));
        hidden << m_dialog->DBGrid1->isColumnHidden(0) << (m_dialog->Query.sql().last() == QStringLiteral("ORDER BY \"Descrição\""));
    },
         QStringLiteral("SELECT ROWID, NOME \"Descrição\" FROM KORVA_MAT.MATERIAL"), 1, 2, 3);
    // The first value is from the first opening. The other two are from the second: the column
    // still hidden after the sort, and the sort line as expected.
    QCOMPARE(hidden, (QList<bool>{true, true, true}));
}

void tst_PesquisaGlobal5::keysAndPointer()
{
    // Row n of the opened list is expected to be entry n of this one, so the checks depend on both
    // being in order of name.
    const QStringList byName = m_session->rows(QStringLiteral("select codigo_material from korva_mat.material order by nome"));
    // Enter in the grid confirms the current row.
    QVariant result = open([&] {
        m_dialog->DBGrid1->setFocus();
        // Record numbers start at 0, so this is the third row, not the one the dialog opens on.
        m_dialog->Query.setRecNo(2);
        QTest::keyClick(m_dialog->DBGrid1, Qt::Key_Return);
    });
    QCOMPARE(result.toInt(), byName.value(2).toInt());

    // A double click confirms the row clicked.
    result = open([&] {
        QTest::mouseClick(m_dialog->DBGrid1->viewport(), Qt::LeftButton, {}, cellCentre(1));
        QTest::mouseDClick(m_dialog->DBGrid1->viewport(), Qt::LeftButton, {}, cellCentre(1));
    });
    QCOMPARE(result.toInt(), byName.value(1).toInt());

    // F3 searches from anywhere; Esc cancels.
    QStringList found;
    result = open([&] {
        m_dialog->Word_Search->setText(QStringLiteral("pneu"));
        m_dialog->DBGrid1->setFocus();
        // "pneu" has two matches, so the dialog stays up and the list can be read before Esc.
        QTest::keyClick(m_dialog->DBGrid1, Qt::Key_F3);
        found = listed();
        QTest::keyClick(m_dialog->DBGrid1, Qt::Key_Escape);
    });
    QCOMPARE(found, (QStringList{"10009", "10010"}));
    QVERIFY(!result.isValid());

    // The toolbar's search button and closing the window.
    result = open([&] {
        m_dialog->Word_Search->setText(QStringLiteral("bateria"));
        // A disabled button ignores click(), so the result also shows that setting the word from
        // code enables the button, as typing does.
        m_dialog->B_Localiza->click();
    });
    QCOMPARE(result.toInt(), 10017);
    result = open([&] { m_dialog->close(); });
    QVERIFY(!result.isValid());
}

void tst_PesquisaGlobal5::singleStyleShowsTheListOnly()
{
    // All start as true, so steps that never ran would fail the check.
    bool panel = true, button = true, f3 = true;
    QWidget *focus = nullptr;
    QStringList sql;
    const QVariant result = open(
        [&] {
            panel = m_dialog->Panel1->isVisible();
            button = m_dialog->B_Localiza->isVisible();
            f3 = m_dialog->Pesquisar1->isEnabled();
            focus = m_dialog->focusWidget();
            QTest::keyClick(m_dialog->DBGrid1, Qt::Key_F3); // nothing
            sql = m_dialog->Query.sql();
            QTest::keyClick(m_dialog->DBGrid1, Qt::Key_Return);
        },
        materials(), 1, 2, 3, pgSingle);
    QVERIFY(!panel && !button && !f3);
    QCOMPARE(focus, m_dialog->DBGrid1);
    // Still five lines: F3 added no search line, and with no order given there is no sort line.
    QCOMPARE(sql.size(), 5);
    QVERIFY(result.isValid());
}

void tst_PesquisaGlobal5::earlierWordIsGoneAtTheNextCall()
{
    open([&] {
        searchFor(QStringLiteral("filtro"));
        // Two or more matches keep the dialog open, so the first call has to be ended by hand,
        // with its filter still in the statement.
        m_dialog->B_Cancela->click();
    });
    QString word, selected;
    int rows = 0;
    QWidget *focus = nullptr;
    open([&] {
        word = m_dialog->Word_Search->text();
        selected = m_dialog->Word_Search->selectedText();
        focus = m_dialog->focusWidget();
        rows = m_dialog->Query.recordCount();
    });
    QCOMPARE(word, QString());
    QCOMPARE(selected, word);
    QCOMPARE(focus, m_dialog->Word_Search);
    // All the materials are listed again, so the earlier search line has gone from the statement
    // and not just the word from the field.
    QCOMPARE(QString::number(rows), m_session->scalar(QStringLiteral("select count(*) from korva_mat.material")));
    QVERIFY(!m_dialog->B_Localiza->isEnabled());
}

void tst_PesquisaGlobal5::rejectedSearchKeepsTheDialog()
{
    // A pattern longer than the engine accepts (50,000 bytes): the database rejects the search.
    if (TestServer::postgreSql())
        QSKIP("PostgreSQL takes patterns of any length");
    bool shown = false, closed = false;
    QStringList sql;
    const QVariant result = open([&] {
        // Ç takes two bytes in UTF-8, so 30,000 of them make a pattern of about 60,000 bytes, over
        // the limit.
        searchFor(QString(30000, u'Ç'));
        shown = m_dialog->isVisible();
        // The rejected search leaves the query closed while the dialog stays up, so the next
        // search has to open it again.
        closed = !m_dialog->Query.isActive();
        searchFor(QStringLiteral("arla"));
        sql = m_dialog->Query.sql();
    });
    QVERIFY(shown);
    QVERIFY(closed);
    QCOMPARE(m_errors.size(), 1);
    QCOMPARE(result.toInt(), 10003);
    // The long word's line has been replaced by the new one, not kept beside it. The statement can
    // still be read after the single match has closed the dialog.
    QCOMPARE(sql.mid(3), (QStringList{SqlMarkers::where(), "WHERE Upper(\"Descrição\") LIKE '%ARLA%' ",
                                      SqlMarkers::orderBy()}));
    // The one error was expected and has been checked, so it is taken out before cleanup runs.
    m_errors.clear();
}

// A word holding the markers' text is looked for as it is: each search replaces exactly the
// previous one's line, and a sort afterwards keeps the search.
void tst_PesquisaGlobal5::markersInAWordStayLiteral()
{
    // In this mode the word goes into the statement as typed; the capitals mode could change the
    // markers' letters and the test would lose its point.
    m_dialog->findChild<QRadioButton *>(QStringLiteral("RadioIdentico"))->setChecked(true);
    const auto statement = [](const QString &word) {
        return QStringList{"SELECT * FROM (", materials(), ")", SqlMarkers::where(),
                           "WHERE \"Descrição\" LIKE '%" + word + "%' ", SqlMarkers::orderBy()};
    };
    QStringList statements;
    QStringList sorted;
    open([&] {
        // The order matters: the second word puts the ORDER BY marker's text at index 4, ahead of
        // the real marker at index 5. Taking the first line that merely contains the text would
        // then hit the search line when the third word is searched.
        for (const QString &word : {SqlMarkers::where(), SqlMarkers::orderBy(), QStringLiteral("FILTRO")}) {
            searchFor(word);
            statements << m_dialog->Query.sql().join(u'\n');
        }
        clickTitle(0);
        sorted = m_dialog->Query.sql();
    });
    QCOMPARE(statements, (QStringList{statement(SqlMarkers::where()).join(u'\n'), statement(SqlMarkers::orderBy()).join(u'\n'),
                                      statement(QStringLiteral("FILTRO")).join(u'\n')}));
    // The six lines of the last search stay as they were, and the sort adds a seventh after the
    // ORDER BY marker.
    QCOMPARE(sorted, statement(QStringLiteral("FILTRO")) + QStringList{"ORDER BY \"Código\""});
}

// A control character in the word gets the dialog's message; the list stays as it was.
void tst_PesquisaGlobal5::controlCharacterGetsTheDialogsMessage()
{
    QStringList messages;
    // Answers the dialog's message from code, so no message box waits for a click, and keeps its
    // text for the check.
    MessageService::setResponder([&](MessageService::Kind, const QString &text, MessageService::Buttons) {
        messages << text;
        return int(MessageService::Ok);
    });
    // The responder holds a reference to messages, so it must be removed before that list is
    // destroyed, also when a check fails and returns early. Being declared later, this guard runs
    // first.
    const auto restore = qScopeGuard([] { MessageService::setResponder({}); });
    QStringList before, after;
    bool shown = false;
    open([&] {
        searchFor(QStringLiteral("filtro"));
        before = m_dialog->Query.sql();
        searchFor(QStringLiteral("fil") + QChar(0) + QStringLiteral("tro\t") + QString(200, u'x'));
        after = m_dialog->Query.sql();
        shown = m_dialog->isVisible() && m_dialog->Query.isActive();
    });
    QVERIFY(shown);
    QCOMPARE(after, before);
    // The quoted word is cut after 60 characters: fil, the null, tro and the tab make 8, and 52 of
    // the 200 x follow before the ellipsis. Control characters are shown as \x00 and \x09 but
    // count as one each.
    QCOMPARE(messages, QStringList{"O texto \"fil\\x00tro\\x09" + QString(52, u'x')
                                   + "…\" contém um caractere de controle, que não pode ser usado na pesquisa. "
                                     "Digite o texto novamente, sem ele."});
}

void tst_PesquisaGlobal5::largeListIsFetchedAsScrolled()
{
    const QString accounts = QStringLiteral("SELECT CC.CONTA \"Conta\", CC.CLASSIFICACAO \"Classificação\", CC.DESCRICAO "
                                            "\"Descrição\" FROM KORVA_FIS.CONTA_CONTABIL CC ORDER BY CC.CLASSIFICACAO");
    const int total = m_session->scalar(QStringLiteral("select count(*) from korva_fis.conta_contabil")).toInt();
    int first = 0, scrolled = 0, gridRows = 0;
    open(
        [&] {
            // Only the first rows have been fetched at this point. The table must hold more than
            // that for the test to mean anything.
            first = m_dialog->Query.fetchedCount();
            gridRows = m_dialog->DBGrid1->model()->rowCount();
            m_dialog->DBGrid1->scrollToBottom();
            // The first call goes to the last row the grid knew; rows fetched on getting there lie
            // below it, so the second call scrolls on.
            m_dialog->DBGrid1->scrollToBottom();
            scrolled = m_dialog->Query.fetchedCount();
        },
        accounts, 1, 3, 3);
    QVERIFY(first < total);
    // The grid reports the rows fetched so far and not the total, so its row count grows as the
    // user scrolls.
    QCOMPARE(gridRows, first);
    QVERIFY(scrolled > first);
}

QTEST_MAIN(tst_PesquisaGlobal5)
#include "tst_PesquisaGlobal5.moc"
