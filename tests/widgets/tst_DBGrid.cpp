// SPDX-License-Identifier: MIT
// The data grid: rows fetched as needed, the current row shared with the query, columns,
// check-box and drop-down cells, titles and bands.
#include "WidgetFixture.h"
#include "core/KorvaException.h"
#include "widgets/BandHeaderView.h"
#include "widgets/DBGrid.h"
#include "widgets/DBGridModel.h"

#include <QComboBox>
#include <QScrollBar>

// Drives a DBGrid with simulated clicks, keys and query moves, then checks both sides of the
// binding. A test gets a new WidgetFixture from init, puts a grid into its window with placeGrid,
// and compares the grid's cells and current index with the query's record number, field values and
// state. The cell, centre and click helpers work through m_grid, so placeGrid has to run before
// them. Mouse input goes to the viewport or header at pixel positions, which needs the window to
// be shown and laid out first.
class tst_DBGrid : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void fetchesRowsAsTheUserScrolls();
    void currentRowIsTheQueryRow();
    void cellsTitlesAndLook();
    void enterStyleColumnMoves_data();
    void enterStyleColumnMoves();
    void checkBoxColumnsStoreTheirValues();
    void readOnlyChangesNothing_data();
    void readOnlyChangesNothing();
    void dropDownStoresChoice_data();
    void dropDownStoresChoice();
    void typedCellIsPosted();
    void titleClickAndDoubleClick();
    void bandsLieOverTheirColumns();
    void cancelShowsRowsAsRead();

private:
    DBGrid *placeGrid(const QVector<DBGridColumn> &columns = {});
    QModelIndex cell(int row, int column) const { return m_grid->model()->index(row, column); }
    // visualRect answers in viewport coordinates, which is why the clicks are sent to viewport()
    // and not to the grid itself. A hidden column gives an empty rectangle, so the cell has to be
    // on show.
    QPoint centre(int row, int column) const { return m_grid->visualRect(cell(row, column)).center(); }
    void clickCell(int row, int column) { QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, centre(row, column)); }
    // What a user's double click delivers: a click, then a double click and its release.
    void doubleClickCell(int row, int column)
    {
        clickCell(row, column);
        QTest::mouseDClick(m_grid->viewport(), Qt::LeftButton, {}, centre(row, column));
        QTest::mouseRelease(m_grid->viewport(), Qt::LeftButton, {}, centre(row, column));
    }
    QVector<DBGridColumn> flagColumns() const;

    std::unique_ptr<WidgetFixture> m_f;
    // Not owned here: placeGrid sets it, and cleanup clears it before the fixture is destroyed so
    // that no helper is left with a dangling pointer.
    DBGrid *m_grid = nullptr;
};

namespace {
// Field names are plain ASCII, while titles may hold accents such as "Razão Social" and so are
// read as UTF-8. With an empty title the grid heads the column with the field name, as
// cellsTitlesAndLook checks for VALOR.
DBGridColumn column(const char *field, const char *title = "")
{
    DBGridColumn c;
    c.fieldName = QString::fromLatin1(field);
    c.title = QString::fromUtf8(title);
    return c;
}

DBGridColumn checkColumn(const char *field, const char *checked, const char *unchecked)
{
    DBGridColumn c = column(field);
    c.checkBox = true;
    c.valueChecked = QString::fromLatin1(checked);
    c.valueUnchecked = QString::fromLatin1(unchecked);
    return c;
}
} // namespace

// Qt Test calls this before each test function and again for each data row, so the rows of a
// data-driven test don't share a fixture.
void tst_DBGrid::init()
{
    m_f = std::make_unique<WidgetFixture>();
    // The size limits how many rows and columns are in view, which matters to the clicks at cell
    // positions and to the number of rows fetched at first.
    m_f->window.resize(520, 300);
}

void tst_DBGrid::cleanup()
{
    m_grid = nullptr;
    m_f.reset();
}

// The source must already point at the wanted data set. An empty list leaves the grid without
// columns of its own, so it shows the fields of the query; otherwise the columns are in place
// before data arrives.
DBGrid *tst_DBGrid::placeGrid(const QVector<DBGridColumn> &columns)
{
    m_grid = m_f->place(new DBGrid);
    if (!columns.isEmpty())
        m_grid->setColumns(columns);
    m_grid->setDataSource(&m_f->source);
    // Keyboard focus only counts in an active window: without it QApplication::focusWidget() is
    // null and the focus checks fail. A timeout is only a warning, so tests that need no focus can
    // still pass.
    if (!QTest::qWaitForWindowActive(&m_f->window))
        qWarning("window not active");
    return m_grid;
}

QVector<DBGridColumn> tst_DBGrid::flagColumns() const
{
    // The second flag is stored the other way round: 0 is checked and 1 is unchecked. A grid that
    // simply took nonzero for checked would fail on it.
    return {column("NOME", "Razão Social"), checkColumn("ATIVO", "1", "0"), checkColumn("PORTA_PADRAO", "0", "1")};
}

// Row r holds the number r + 1, so any cell's text tells which record it came from, and 100000
// rows are far more than a view needs. The bounds of 1000 show that opening and scrolling don't
// read the whole table.
void tst_DBGrid::fetchesRowsAsTheUserScrolls()
{
    m_f->db.script(QStringLiteral("CREATE TABLE NUMEROS (N NUMBER);"
                                  "WITH RECURSIVE S(N) AS (SELECT 1 UNION ALL SELECT N + 1 FROM S WHERE N < 100000) "
                                  "INSERT INTO NUMEROS SELECT N FROM S;"));
    Query numbers;
    numbers.setDatabaseName(QStringLiteral("Data_Base"));
    numbers.setSql(QStringLiteral("select n from numeros order by n"));
    numbers.open();
    m_f->source.setDataSet(&numbers);
    placeGrid();
    QVERIFY(m_grid->isVisible());
    const int shown = numbers.fetchedCount();
    QVERIFY2(shown > 0 && shown < 1000, qPrintable(QString::number(shown)));
    QCOMPARE(m_grid->model()->rowCount(), shown);
    // The last fetched row, index shown - 1, must hold the value shown; with 30 rows fetched, row
    // 29 reads "30".
    QCOMPARE(m_grid->model()->index(shown - 1, 0).data().toString(), QString::number(shown));

    m_grid->scrollToBottom();
    m_grid->scrollToBottom();
    QVERIFY(numbers.fetchedCount() > shown);
    QVERIFY(numbers.fetchedCount() < 1000);
    // The model must report the fetched rows and no others after scrolling as well, otherwise the
    // view would offer rows that have no data yet.
    QCOMPARE(m_grid->model()->rowCount(), numbers.fetchedCount());

    // The query moving far ahead takes the grid along.
    numbers.setRecNo(20000);
    QCOMPARE(m_grid->currentIndex().row(), 20000);
    QCOMPARE(m_grid->currentIndex().data().toString(), QStringLiteral("20001"));
    QCOMPARE(m_grid->model()->rowCount(), numbers.fetchedCount());
    QVERIFY(numbers.fetchedCount() < 100000);
    // numbers is a local and is destroyed on return, while the source and the grid live until
    // cleanup, so the source is put back on the fixture's query first.
    m_f->source.setDataSet(&m_f->parameters);
}

// Checks the link in both directions: a click or arrow key moves the query, and prior() moves the
// grid. The column is the grid's own affair, so it stays at 1 when the query changes the row.
void tst_DBGrid::currentRowIsTheQueryRow()
{
    placeGrid();
    QCOMPARE(m_grid->currentIndex().row(), 0);
    clickCell(2, 1);
    QCOMPARE(m_f->parameters.recNo(), 2);
    QCOMPARE(m_grid->selectionModel()->selectedRows().value(0).row(), 2);

    m_f->parameters.prior();
    QCOMPARE(m_grid->currentIndex().row(), 1);
    QCOMPARE(m_grid->currentIndex().column(), 1);
    QTest::keyClick(m_grid, Qt::Key_Down);
    QCOMPARE(m_f->parameters.recNo(), 2);

    // Leaving a row posts it; a post that fails keeps the grid on the row.
    m_f->parameters.beforePost = [](Query &) { throw KorvaException(QStringLiteral("Registro inválido")); };
    // The row must be in edit for leaving it to post anything. The exception from beforePost then
    // lands in the fixture's error list, and both sides stay on row 2.
    m_f->parameters.edit();
    QTest::keyClick(m_grid, Qt::Key_Up);
    QCOMPARE(m_f->errors, QStringList{QStringLiteral("Registro inválido")});
    QCOMPARE(m_f->parameters.recNo(), 2);
    QCOMPARE(m_grid->currentIndex().row(), 2);
    // Cleared so that a later post of this query doesn't throw again.
    m_f->parameters.beforePost = nullptr;
}

void tst_DBGrid::cellsTitlesAndLook()
{
    // The comma asks for thousands grouping and 0.00 for two decimals. The separators shown are
    // the Brazilian ones, so 1234.5 reads "1.234,50", while a null value stays an empty text
    // instead of "0,00".
    m_f->field("VALOR").setDisplayFormat(QStringLiteral(",0.00"));
    QVector<DBGridColumn> columns{column("NOME", "Razão Social"), column("VALOR"), column("TIPO")};
    // TIPO is numeric and would be right-aligned by default, as VALOR is; the column's own
    // alignment must win over that.
    columns[2].alignment = Qt::AlignCenter;
    columns[0].width = 180;
    placeGrid(columns);
    QCOMPARE(cell(0, 0).data().toString(), QStringLiteral("Transportes Alfa"));
    QCOMPARE(cell(0, 1).data().toString(), QStringLiteral("1.234,50"));
    QCOMPARE(cell(1, 1).data().toString(), QString());
    QCOMPARE(cell(0, 1).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    QCOMPARE(cell(0, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
    QCOMPARE(cell(0, 2).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    QCOMPARE(m_grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Razão Social"));
    QCOMPARE(m_grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("VALOR"));
    QCOMPARE(m_grid->columnWidth(0), 180);
    QVERIFY(m_grid->horizontalHeader()->font().bold());
    QVERIFY(m_grid->showGrid());
    QCOMPARE(m_grid->selectionBehavior(), QAbstractItemView::SelectRows);

    // Without columns of its own the grid shows every field, titled by its name.
    auto *plain = new DBGrid(&m_f->window);
    plain->setDataSource(&m_f->source);
    QCOMPARE(plain->columns().size(), m_f->parameters.fieldCount());
    QCOMPARE(plain->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("NOME"));
    // Hiding a column has to outlast close() and open(), although the columns here come from the
    // query's fields and not from a list set on the grid. The current cell then falls on column 1,
    // the first visible one.
    plain->setColumnVisible(0, false);
    m_f->parameters.close();
    m_f->parameters.open();
    QVERIFY(plain->isColumnHidden(0));
    QCOMPARE(plain->model()->rowCount(), 3);
    QCOMPARE(plain->currentIndex().column(), 1);
}

void tst_DBGrid::enterStyleColumnMoves_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("next column") << 0 << 2; // column 1 is hidden
    QTest::newRow("following") << 2 << 3;
    QTest::newRow("last wraps to first") << 3 << 0;
}

// Moves on as an Enter key handler would, by asking for the selected column plus one. From 0 that
// is the hidden column 1, so the grid goes on to 2; from 3 it is 4, past the end, so it wraps to
// 0. The row must stay at 1 in each case.
void tst_DBGrid::enterStyleColumnMoves()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QVector<DBGridColumn> columns{column("NOME"), column("VALOR"), column("ATIVO"), column("TIPO")};
    columns[1].visible = false;
    placeGrid(columns);
    m_f->parameters.setRecNo(1);
    m_grid->setSelectedIndex(from);
    QCOMPARE(m_grid->selectedIndex(), from);
    m_grid->setSelectedIndex(m_grid->selectedIndex() + 1);
    QCOMPARE(m_grid->selectedIndex(), to);
    QCOMPARE(m_grid->currentIndex(), cell(1, to));
    QCOMPARE(m_f->parameters.recNo(), 1);
}

void tst_DBGrid::checkBoxColumnsStoreTheirValues()
{
    placeGrid(flagColumns());
    QCOMPARE(cell(0, 1).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));   // ATIVO 1
    QCOMPARE(cell(0, 2).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));   // PORTA_PADRAO 0
    // A value matching neither the checked nor the unchecked text, like 7, shows as unchecked, and
    // so does null in the next line.
    QCOMPARE(cell(2, 1).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked)); // ATIVO 7
    QCOMPARE(cell(2, 2).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked)); // PORTA_PADRAO null
    // The cell must give no text, or the stored number would be painted beside the box.
    QVERIFY(cell(0, 1).data().toString().isEmpty());

    // One click both moves to row 1 and toggles its box. The change is posted at once, hence the
    // Browse state, but stays among the query's pending updates.
    clickCell(1, 1);
    QCOMPARE(m_f->parameters.recNo(), 1);
    QCOMPARE(m_f->field("ATIVO").value(), QVariant(1.0));
    QCOMPARE(m_f->parameters.state(), Query::State::Browse);
    QVERIFY(m_f->parameters.updatesPending());
    // Unchecked before the click, so the box becomes checked, which for this inverted column means
    // storing 0.
    clickCell(1, 2);
    QCOMPARE(m_f->field("PORTA_PADRAO").value(), QVariant(0.0));
    QCOMPARE(cell(1, 2).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

    QTest::keyClick(m_grid, Qt::Key_Space);
    QCOMPARE(m_f->field("PORTA_PADRAO").value(), QVariant(1.0));
    // A double click toggles once, with its first click, and opens nothing.
    doubleClickCell(1, 1);
    // ATIVO was 1 after the first click of this test, so one toggle gives 0; toggling on both
    // clicks would have brought it back to 1.
    QCOMPARE(m_f->field("ATIVO").value(), QVariant(0.0));
    QCOMPARE(QApplication::focusWidget(), m_grid); // no editor open
    QVERIFY(m_f->errors.isEmpty());
}

void tst_DBGrid::readOnlyChangesNothing_data()
{
    QTest::addColumn<bool>("wholeGrid");
    QTest::newRow("grid") << true;
    QTest::newRow("columns") << false;
}

// Protects either the whole grid or each single column and then tries the ways of changing a cell:
// click, space, typing and F2. Column 1 is a check box and column 0 plain text, so toggling and
// opening an editor are both covered.
void tst_DBGrid::readOnlyChangesNothing()
{
    QFETCH(bool, wholeGrid);
    QVector<DBGridColumn> columns = flagColumns();
    for (DBGridColumn &c : columns)
        c.readOnly = !wholeGrid;
    placeGrid(columns);
    if (wholeGrid) {
        // setProperty returns true only for a property declared with Q_PROPERTY; for an unknown
        // name it would add a dynamic one and return false. So this also proves that the grid
        // declares readOnly.
        QVERIFY(m_grid->setProperty("readOnly", true));
        QVERIFY(m_grid->isReadOnly());
    }
    clickCell(1, 1);
    QTest::keyClick(m_grid, Qt::Key_Space);
    clickCell(1, 0);
    QTest::keyClicks(m_grid, QStringLiteral("X"));
    QTest::keyClick(m_grid, Qt::Key_F2);
    QCOMPARE(QApplication::focusWidget(), m_grid); // no editor open
    QCOMPARE(m_f->field("ATIVO").value(), QVariant(0.0));
    QCOMPARE(m_f->field("NOME").asString(), QStringLiteral("Beta Logística"));
    QCOMPARE(m_f->parameters.state(), Query::State::Browse);
    QVERIFY(!m_f->parameters.updatesPending());
}

void tst_DBGrid::dropDownStoresChoice_data()
{
    QTest::addColumn<bool>("lookup");
    QTest::addColumn<QString>("shownBefore");
    QTest::addColumn<QString>("shownAfter");
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("lookup list") << true << "DESCARGAS" << "PEDAGIOS" << QVariant(2.0);
    QTest::newRow("fixed items") << false << "1" << "2" << QVariant(2.0);
}

// Row 0 holds TIPO 1. With a lookup the cell shows the list entry for that key, DESCARGAS, and
// with fixed items the stored text itself. F2 opens the combo box, and one press of Down picks the
// next entry, stores 2, posts the row and closes the editor without Enter.
void tst_DBGrid::dropDownStoresChoice()
{
    QFETCH(bool, lookup);
    QFETCH(QString, shownBefore);
    QFETCH(QString, shownAfter);
    QFETCH(QVariant, stored);
    m_f->openList(QStringLiteral("select 0 tipo_despesa, 'OUTROS' desc_tipo_despesa from dual union "
                                 "select 1, 'DESCARGAS' from dual union select 2, 'PEDAGIOS' from dual"));
    DBGridColumn tipo = column("TIPO", "Tipo Despesa");
    if (lookup) {
        tipo.lookupSource = &m_f->listSource;
        tipo.lookupKeyField = QStringLiteral("TIPO_DESPESA");
        tipo.lookupListField = QStringLiteral("DESC_TIPO_DESPESA");
    } else {
        tipo.pickList = QStringList{"0", "1", "2"};
    }
    DBGridColumn nome = column("NOME");
    nome.readOnly = true;
    placeGrid({nome, tipo});
    QCOMPARE(cell(0, 1).data().toString(), shownBefore);

    m_grid->setFocus();
    m_grid->setCurrentIndex(cell(0, 1));
    QTest::keyClick(m_grid, Qt::Key_F2);
    // The open editor holds the focus, so the focus widget is the way to reach it. The cast gives
    // null if no combo box was opened.
    auto *editor = qobject_cast<QComboBox *>(QApplication::focusWidget());
    QVERIFY(editor);
    QCOMPARE(editor->count(), 3);
    QCOMPARE(editor->currentText(), shownBefore);
    QTest::keyClick(editor, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), m_grid); // no editor open
    QCOMPARE(m_f->field("TIPO").value(), stored);
    QCOMPARE(m_f->parameters.state(), Query::State::Browse);
    QCOMPARE(cell(0, 1).data().toString(), shownAfter);
    QVERIFY(m_f->errors.isEmpty());
}

void tst_DBGrid::typedCellIsPosted()
{
    placeGrid({column("NOME"), column("VALOR")});
    clickCell(1, 1);
    // The key that opens the editor must also become its first character: "7" followed by ",5"
    // gives "7,5", read with a decimal comma as 7.5.
    QTest::keyClicks(m_grid, QStringLiteral("7"));
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral(",5"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor commits once it has handled the key itself.
    QCoreApplication::processEvents();
    QCOMPARE(m_f->field("VALOR").value(), QVariant(7.5));
    QCOMPARE(m_f->parameters.state(), Query::State::Browse);

    // A text the field refuses is reported; the row stays in edit with the old value.
    clickCell(1, 1);
    QTest::keyClicks(m_grid, QStringLiteral("x"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    // The error list was empty until now, so a size of 1 also shows that the earlier valid entry
    // reported nothing.
    QCOMPARE(m_f->errors.size(), 1);
    QCOMPARE(m_f->field("VALOR").value(), QVariant(7.5));
}

void tst_DBGrid::titleClickAndDoubleClick()
{
    placeGrid({column("NOME"), column("VALOR"), column("TIPO")});
    QSignalSpy titles(m_grid, &DBGrid::titleClicked);
    QSignalSpy doubles(m_grid, &QAbstractItemView::doubleClicked);
    QHeaderView *header = m_grid->horizontalHeader();
    // Ten pixels in from the section's left edge keeps the click off the zone where a header
    // starts resizing. Half the header's height hits the title, since no bands are set.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 10, header->height() / 2));
    QCOMPARE(titles.count(), 1);
    QCOMPARE(titles.first().first().toInt(), 1);
    // Clicking a title must not move the query.
    QCOMPARE(m_f->parameters.recNo(), 0);

    doubleClickCell(2, 0);
    QCOMPARE(doubles.count(), 1);
    QCOMPARE(doubles.first().first().toModelIndex().row(), 2);
    QCOMPARE(m_f->parameters.recNo(), 2);
    QCOMPARE(QApplication::focusWidget(), m_grid); // no editor open
}

void tst_DBGrid::bandsLieOverTheirColumns()
{
    QVector<DBGridColumn> columns{column("CODIGO_EMPRESA", "Código"), column("NOME", "Banco"),
                                  column("VALOR", "Quantidade"), column("TIPO", "Valor"),
                                  column("ATIVO", "Quantidade"), column("PORTA_PADRAO", "Valor")};
    // Integer division pairs the columns: 0 and 1 get band 0, 2 and 3 band 1, 4 and 5 band 2.
    // Until setBands supplies the band titles these numbers take up no room, so the band row's
    // height is 0.
    for (int i = 0; i < columns.size(); ++i)
        columns[i].band = i / 2;
    placeGrid(columns);
    auto *header = m_grid->bandHeader();
    const int plainHeight = header->height();
    QCOMPARE(header->bandRowHeight(), 0);
    m_grid->setBands({QString(), QStringLiteral("Saque"), QStringLiteral("Transferência")});
    QVERIFY(header->height() > plainHeight);
    const int bandRow = header->bandRowHeight();
    QVERIFY(bandRow > 0);
    // A band starts at its first column's left edge and is as wide as its columns together, at the
    // top of the header.
    QCOMPARE(header->bandRect(1), QRect(header->sectionViewportPosition(2), 0,
                                        header->sectionSize(2) + header->sectionSize(3), bandRow));
    // QRect::right() is left + width - 1, so the + 1 means that the bands touch without a gap or
    // an overlap.
    QCOMPARE(header->bandRect(2).left(), header->bandRect(1).right() + 1);

    m_grid->setColumnWidth(2, 140);
    QCOMPARE(header->bandRect(1).width(), 140 + header->sectionSize(3));
    // A hidden section counts as zero wide, so band 1 shrinks to the 140 pixels of column 2 alone.
    m_grid->setColumnVisible(3, false);
    QCOMPARE(header->bandRect(1).width(), 140);

    // Only the title row under the bands is clickable.
    QSignalSpy titles(m_grid, &DBGrid::titleClicked);
    const int x = header->sectionViewportPosition(2) + 10;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, bandRow / 2));
    QCOMPARE(titles.count(), 0);
    // The middle of the title row: with a header 40 high and a band row of 20, the click above
    // lands at 10 and this one at 30.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, bandRow + (header->height() - bandRow) / 2));
    QCOMPARE(titles.count(), 1);
    QCOMPARE(titles.first().first().toInt(), 2);
    // The first rows stay visible under the taller header.
    QVERIFY(m_grid->visualRect(cell(0, 0)).top() >= 0);
}

// The grid shows the query's edit buffer, so an unposted value appears at once and goes again on
// cancel. An appended row counts as a fourth row, index 3, until cancel removes it.
void tst_DBGrid::cancelShowsRowsAsRead()
{
    placeGrid({column("NOME"), column("VALOR")});
    m_f->parameters.setRecNo(1);
    m_f->parameters.edit();
    m_f->field("NOME").setValue(QStringLiteral("Alterado"));
    QCOMPARE(cell(1, 0).data().toString(), QStringLiteral("Alterado"));
    m_f->parameters.cancel();
    QCOMPARE(cell(1, 0).data().toString(), QStringLiteral("Beta Logística"));

    m_f->parameters.append();
    QCOMPARE(m_grid->model()->rowCount(), 4);
    QCOMPARE(m_grid->currentIndex().row(), 3);
    m_f->parameters.cancel();
    QCOMPARE(m_grid->model()->rowCount(), 3);
    QCOMPARE(m_grid->currentIndex().row(), m_f->parameters.recNo());

    m_f->parameters.close();
    QCOMPARE(m_grid->model()->rowCount(), 0);
    // The two columns were set on the grid itself, so closing the query takes away the rows but
    // not the columns.
    QCOMPARE(m_grid->model()->columnCount(), 2);
}

// Supplies main() with a QApplication. The .moc file is included below because the Q_OBJECT class
// is declared in this source file and not in a header.
QTEST_MAIN(tst_DBGrid)
#include "tst_DBGrid.moc"
