// SPDX-License-Identifier: MIT
// The list screen on a real table: commands per rights and rows, sorting by the SQL markers,
// the filter memory, printing, and the keyboard.
#include "BancoScreens.h"
#include "core/KorvaException.h"
#include "framework/C_Form5.h"
#include "framework/FilterDialog.h"
#include "framework/GridListing.h"
#include "report/Report.h"
#include "report/ReportLabel.h"
#include "report/ReportPreview.h"
#include "i18n/FormTranslation.h"
#include "session/U_Datamodule_Library.h"
#include "standin/DemoSession.h"
#include "widgets/ExceptionGuard.h"
#include "widgets/MessageService.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QTimer>
#include <QHeaderView>
#include <QtTest>

namespace {

// A filter dialog that edits its criteria as a user would and confirms or cancels.
class ScriptedFilter : public FilterDialog
{
public:
    // The select yields no row because 1 = 0, but it still gives the criteria their five text
    // columns and widths (2, 30, 15, 40 and 40 characters). The only rows are those the list
    // copies in and those Filtro() appends.
    ScriptedFilter(const QString &campo, bool confirm) : m_campo(campo), m_confirm(confirm)
    {
        m_criteria.setDatabaseName(QStringLiteral("Data_Base"));
        m_criteria.setSql(QStringLiteral("select rpad(' ',2) conector, rpad(' ',30) campo, rpad(' ',15) operador, "
                                         "rpad(' ',40) valor1, rpad(' ',40) valor2 from dual where 1 = 0"));
        // Posted rows stay cached in the query, as a select from dual has no table of its own to
        // write them to.
        m_criteria.setCachedUpdates(true);
        // The insert statement is nothing but an SQL comment. It is there because the query takes
        // appended rows only with an update object that has an insert text.
        m_update.setSql(UpdateSql::Kind::Insert, {"/* inserido para permitir inserir */"});
        m_criteria.setUpdateObject(&m_update);
    }
    Query &criteria() override { return m_criteria; }
    // Plays the user's part: counts the rows the dialog started with, then adds one criterion with
    // only CAMPO filled in. The query passed in is ignored; the edits go to m_criteria, the same
    // object criteria() hands out.
    void Filtro(Query &) override
    {
        // Counted before append(), so the number shows what the list remembered from an earlier
        // filter and not the row added here.
        seen = m_criteria.recordCount();
        m_criteria.append();
        m_criteria.fieldByName(QStringLiteral("CAMPO")).setValue(m_campo);
        m_criteria.post();
    }
    bool OK() const override { return m_confirm; }
    // Static because the dialog is made by the factory and handed over to the list; the test holds
    // no pointer to it and reads the count after the dialog is gone.
    static inline int seen = 0;

private:
    QString m_campo;
    bool m_confirm;
    Query m_criteria;
    UpdateSql m_update;
};

// Stands in for the printed listing and notes each call in order instead of building a report. The
// list of calls is shared by all instances, so a test clears it before it clicks print.
class RecordedListing : public GridListing
{
public:
    // The entry joins the grid's object name and the numeric value of the source, as in
    // "DBGrid1:0".
    void CriaRelatorio(DBGrid *grid, Source source) override { built << QStringLiteral("%1:%2").arg(grid->objectName()).arg(int(source)); }
    void setTitle(const QString &title) override { built << title; }
    void setSubtitle(const QString &text) override { built << text; }
    void preview() override { built << QStringLiteral("preview"); }
    static inline QStringList built;
};

} // namespace

// QtTest runs init() and cleanup() around each slot and each data row, and fills a slot's table
// from the slot of the same name ending in _data. The demo file lives for the whole run, while
// session and list are made anew each time, so changed screens do not carry over but the file is
// shared.
class tst_EntryGrid5 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void layoutAndCaptions();
    void commandsPerRightsAndRows_data();
    void commandsPerRightsAndRows();
    void barredInsertIgnoresItsShortcut();
    void sortingRewritesOnlyTheOrderLines();
    void sortingAQueryWithoutMarkers();
    void sortingKeepsTheFilter();
    void viewSortTogglesDirection();
    void filterMemory();
    void filterInForceIsShown();
    void sortedColumnShowsItsIndicator();
    void printing();
    void printsTheListing_data();
    void printsTheListing();
    void enterInTheLastGridColumnWraps();
    void escDoesNotCloseTheList();
    void singleFormEscCloses();
    void listCreatesChangesDeletes();
    void followsTheLanguage_data();
    void followsTheLanguage();

private:
    // Members are destroyed in reverse order, so the list goes before its session and the session
    // before the file it was opened on.
    std::unique_ptr<DemoFile> m_file;
    std::unique_ptr<DemoSession> m_session;
    std::unique_ptr<Bancos> m_list;
    // Errors and messages are filled by the handlers set in initTestCase() and emptied in init(),
    // so each test sees only its own.
    QStringList m_errors;
    QStringList m_messages;
};

void tst_EntryGrid5::initTestCase()
{
    m_file = std::make_unique<DemoFile>();
    // Every question is answered Yes without a dialog, so a deletion goes through and no message
    // box blocks the run. The text is kept for the tests to compare.
    MessageService::setResponder([this](MessageService::Kind, const QString &text, MessageService::Buttons) {
        m_messages << text;
        return int(MessageService::Yes);
    });
    // An exception that reaches the guard is only noted here; a test that cares has to check
    // m_errors itself.
    ExceptionGuard::setHandler([this](QObject *, const std::exception &e) { m_errors << QString::fromUtf8(e.what()); });
}

// The session is made before the list so that the list's whole life lies within it. The records
// are cleared last, which also drops whatever was reported while the screen was built.
void tst_EntryGrid5::init()
{
    m_session = std::make_unique<DemoSession>(m_file->path(), QStringLiteral("DEMO"));
    m_list = std::make_unique<Bancos>();
    m_errors.clear();
    m_messages.clear();
}

// The factories are global: one left behind would give the next test a scripted dialog or a
// recorded listing. QtTest calls this after a failed test too. The list is released before its
// session.
void tst_EntryGrid5::cleanup()
{
    FilterDialog::factory() = {};
    GridListing::factory() = {};
    m_list.reset();
    m_session.reset();
}

// The expected list stands in extra parentheses because the preprocessor would otherwise split the
// macro's arguments at the commas within the braces.
void tst_EntryGrid5::layoutAndCaptions()
{
    m_list->show();
    QStringList captions;
    for (QToolButton *b : {m_list->B_Novo, m_list->B_Altera, m_list->B_Exclui, m_list->B_Localiza, m_list->B_Filtro,
                           m_list->B_Print, m_list->B_Sair})
        captions << b->text();
    QCOMPARE(captions, (QStringList{"&Novo", "&Altera", "&Exclui", "&Localiza", "&Filtro", "&Imprime", "&Sair"}));
    // A child of a hidden window counts as not visible in any case, so this says something only
    // because the list was shown first.
    QVERIFY(!m_list->B_Pesquisa_Principal->isVisible());
    QVERIFY(m_list->B_Novo->toolTip().isEmpty());
    QCOMPARE(m_list->B_Exclui->toolTip(), QStringLiteral("Exclui o registro corrente"));
    QCOMPARE(m_list->Exclui1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    QCOMPARE(m_list->Altera1->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Return));
}

// The last three columns are the states expected for the commands; "rows" gives the state of
// printing as well. In the last case "altera" stays true without any right, because the same
// command opens a row for reading.
void tst_EntryGrid5::commandsPerRightsAndRows_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("rows");
    QTest::addColumn<bool>("novo");
    QTest::addColumn<bool>("altera");
    QTest::addColumn<bool>("exclui");
    QTest::newRow("every right, rows") << "DEMO" << true << true << true << true;
    QTest::newRow("every right, no rows") << "DEMO" << false << true << false << false;
    QTest::newRow("barred from deleting") << "FILIAL" << true << true << true << false;
    QTest::newRow("barred from everything: still opens rows") << "CONSULTA" << true << false << true << false;
}

// Each button is compared together with its menu action, since a command left enabled in one of
// the two could still be started from there. User and statement are set before show(), so the
// screen opens with them in place.
void tst_EntryGrid5::commandsPerRightsAndRows()
{
    QFETCH(QString, user);
    QFETCH(bool, rows);
    QFETCH(bool, novo);
    QFETCH(bool, altera);
    QFETCH(bool, exclui);
    m_session->setUser(user);
    if (!rows) {
        QStringList sql = m_list->MainTable.sql();
        // Index 3 lies behind the three lines that sorting leaves alone and in front of the sort
        // lines. 1 = 0 holds for no row, so the table is empty whatever the file contains.
        sql.insert(3, QStringLiteral("where 1 = 0"));
        m_list->MainTable.setSql(sql);
    }
    m_list->show();
    QCOMPARE(m_list->B_Novo->isEnabled(), novo);
    QCOMPARE(m_list->B_Altera->isEnabled(), altera);
    QCOMPARE(m_list->B_Print->isEnabled(), rows);
    QCOMPARE(m_list->B_Exclui->isEnabled(), exclui);
    QCOMPARE(m_list->Novo1->isEnabled(), novo);
    QCOMPARE(m_list->Altera1->isEnabled(), altera);
    QCOMPARE(m_list->Exclui1->isEnabled(), exclui);
    QCOMPARE(m_list->Imprime1->isEnabled(), rows);
    QVERIFY(m_list->B_Localiza->isEnabled() && m_list->B_Filtro->isEnabled() && m_list->B_Sair->isEnabled());
}

// Tries both ways to the command, the key and the action. The timer is queued first: had the
// detail opened, its event loop would run the lambda, which notes that and closes the window so
// that the test cannot hang.
void tst_EntryGrid5::barredInsertIgnoresItsShortcut()
{
    m_session->setUser(QStringLiteral("CONSULTA"));
    m_list->show();
    // Qt matches a shortcut against the active window, so without this the key would be ignored
    // for the wrong reason.
    QApplication::setActiveWindow(m_list.get());
    bool opened = false;
    QTimer::singleShot(0, m_list->detalhe, [&] {
        opened = m_list->detalhe->isVisible();
        m_list->detalhe->close();
    });
    QTest::keyClick(m_list.get(), Qt::Key_Insert);
    m_list->Novo1->trigger();
    // With no detail open, the queued lambda gets its turn here at the latest; the check after it
    // therefore rests on a lambda that has run.
    QCoreApplication::processEvents();
    QVERIFY(!opened);
}

// Sorts by column 1 and then by column 0, and compares the whole statement each time. The second
// click has to replace "NOME" with "CODIGO_BANCO"; a sort that only added lines would leave both.
void tst_EntryGrid5::sortingRewritesOnlyTheOrderLines()
{
    m_list->show();
    const QStringList before = m_list->MainTable.sql();
    m_list->CliqueTitulo(m_list->DBGrid1, 1);
    QCOMPARE(m_list->MainTable.sql(), before.mid(0, 3) + QStringList({"/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
    QVERIFY(m_list->MainTable.isActive());
    QStringList names;
    // Reads the rows as well as the statement, so a clause that is written but not run would be
    // noticed. std::sort compares the strings by character code without a locale, and the database
    // is expected to order them the same way.
    for (m_list->MainTable.first(); !m_list->MainTable.eof(); m_list->MainTable.next())
        names << m_list->MainTable.fieldByName(QStringLiteral("NOME")).asString();
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(names, sorted);
    m_list->CliqueTitulo(m_list->DBGrid1, 0);
    QCOMPARE(m_list->MainTable.sql(), before.mid(0, 3) + QStringList({"/* Clausula ORDER BY */", "ORDER BY \"CODIGO_BANCO\""}));
}

// The first click has to add both markers after the two lines of the query; the second finds them
// and exchanges only the last line. The result is five lines, with no marker twice.
void tst_EntryGrid5::sortingAQueryWithoutMarkers()
{
    m_list->MainTable.setSql({"select b.codigo_banco, b.nome, b.ativo", "  from korva_fin.banco b"});
    m_list->show();
    m_list->CliqueTitulo(m_list->DBGrid1, 1);
    m_list->CliqueTitulo(m_list->DBGrid1, 0);
    QCOMPARE(m_list->MainTable.sql(), (QStringList{"select b.codigo_banco, b.nome, b.ativo", "  from korva_fin.banco b",
                                                    "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"CODIGO_BANCO\""}));
    QVERIFY(m_list->MainTable.isActive());
}

void tst_EntryGrid5::sortingKeepsTheFilter()
{
    QStringList sql = m_list->MainTable.sql();
    sql.insert(3, QStringLiteral("where b.codigo_banco < 100"));
    m_list->MainTable.setSql(sql);
    m_list->show();
    // Counted with the condition in force but before sorting. An equal count afterwards shows that
    // the condition still works in the database and is not merely present in the text.
    const int filtered = m_list->MainTable.recordCount();
    m_list->CliqueTitulo(m_list->DBGrid1, 1);
    QVERIFY(m_list->MainTable.sql().contains(QStringLiteral("where b.codigo_banco < 100")));
    QCOMPARE(m_list->MainTable.recordCount(), filtered);
}

// The column comes from the grid's selected index: 0 is passed, yet NOME, column 1, is sorted.
// Here the direction is written out and turns on the second call, whereas CliqueTitulo writes
// none.
void tst_EntryGrid5::viewSortTogglesDirection()
{
    m_list->show();
    m_list->DBGrid1->setSelectedIndex(1);
    m_list->CliqueTituloCxGrid(m_list->DBGrid1, 0);
    QCOMPARE(m_list->MainTable.sql().last(), QStringLiteral("ORDER BY \"NOME\" ASC"));
    m_list->CliqueTituloCxGrid(m_list->DBGrid1, 0);
    QCOMPARE(m_list->MainTable.sql().last(), QStringLiteral("ORDER BY \"NOME\" DESC"));
}

// The factory builds a new dialog for each click, so rows found at its start can only come from
// the list's memory. The first dialog starts with 0 rows and leaves 1; the second starts with 1,
// appends ATIVO and is cancelled, so the memory keeps the single NOME row.
void tst_EntryGrid5::filterMemory()
{
    m_list->show();
    FilterDialog::factory() = [](QWidget *) { return std::make_unique<ScriptedFilter>(QStringLiteral("NOME"), true); };
    // Set to a value no count can have, so the 0 checked below proves that the dialog really ran.
    ScriptedFilter::seen = -1;
    m_list->B_Filtro->click();
    QCOMPARE(ScriptedFilter::seen, 0);
    QCOMPARE(m_list->Q_Criterio_Filtro2.recordCount(), 1);
    // A cancelled filter keeps what was remembered; the dialog started from it.
    FilterDialog::factory() = [](QWidget *) { return std::make_unique<ScriptedFilter>(QStringLiteral("ATIVO"), false); };
    m_list->B_Filtro->click();
    QCOMPARE(ScriptedFilter::seen, 1);
    QCOMPARE(m_list->Q_Criterio_Filtro2.recordCount(), 1);
    QCOMPARE(m_list->Q_Criterio_Filtro2.fieldByName(QStringLiteral("CAMPO")).asString(), QStringLiteral("NOME"));
    // The list must not hold on to the dialog once it has ended, whichever way it was closed.
    QVERIFY(!m_list->F_FiltroGlobal2);
    // Closing the screen forgets the criteria.
    m_list->close();
    QVERIFY(!m_list->Q_Criterio_Filtro2.isActive());
}

// The title bar marks a filter in force, the listing says it under its own title (which the
// mark stays out of); a cancelled filter leaves both as they were.
void tst_EntryGrid5::filterInForceIsShown()
{
    m_list->show();
    QCOMPARE(m_list->windowTitle(), QStringLiteral("Bancos"));
    FilterDialog::factory() = [](QWidget *) { return std::make_unique<ScriptedFilter>(QStringLiteral("NOME"), true); };
    m_list->B_Filtro->click();
    QCOMPARE(m_list->windowTitle(), QStringLiteral("Bancos [Filtro ativo]"));
    // The scripted criterion has neither operator nor value, so its text is the field name alone.
    QCOMPARE(m_list->filterText(), QStringLiteral("NOME"));
    FilterDialog::factory() = [](QWidget *) { return std::make_unique<ScriptedFilter>(QStringLiteral("ATIVO"), false); };
    m_list->B_Filtro->click();
    QCOMPARE(m_list->windowTitle(), QStringLiteral("Bancos [Filtro ativo]"));
    RecordedListing::built.clear();
    GridListing::factory() = [] { return std::make_unique<RecordedListing>(); };
    m_list->B_Print->click();
    // The calls have to come in this order: grid and source, title, subtitle, preview. The title
    // shows the plain caption, without the mark in the window title, and the filter is NOME
    // although ATIVO was tried last.
    QCOMPARE(RecordedListing::built, (QStringList{"DBGrid1:0", "Listagem Bancos", "Filtro: NOME", "preview"}));
}

void tst_EntryGrid5::sortedColumnShowsItsIndicator()
{
    m_list->show();
    QHeaderView *header = m_list->DBGrid1->horizontalHeader();
    // Starts at column 1 and goes back to 0, so the second round shows that the indicator moves
    // with the sort and does not just stay where it was put first.
    for (int column : {1, 0}) {
        m_list->CliqueTitulo(m_list->DBGrid1, column);
        QVERIFY(header->isSortIndicatorShown());
        QCOMPARE(header->sortIndicatorSection(), column);
        QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    }
}

void tst_EntryGrid5::printing()
{
    m_list->show();
    RecordedListing::built.clear();
    GridListing::factory() = [] { return std::make_unique<RecordedListing>(); };
    m_list->B_Print->click();
    // Without a filter there is no subtitle call at all, not one with an empty text.
    QCOMPARE(RecordedListing::built, (QStringList{"DBGrid1:0", "Listagem Bancos", "preview"}));

    // The base alone, with no grid set, prints nothing.
    RecordedListing::built.clear();
    m_list->Grid = nullptr;
    // The qualified name calls the base version directly, past any override in Bancos, which could
    // set a grid of its own.
    m_list->TF_EntryGrid5::B_PrintClick();
    QVERIFY(RecordedListing::built.isEmpty());
}

// Covers the blank in the title: the Portuguese text "Listagem " brings its own, while "Listado"
// and "Report" have none, as followsTheLanguage_data() shows. All three titles must come out with
// exactly one.
void tst_EntryGrid5::printsTheListing_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("title");
    QTest::newRow("portuguese") << 1 << "Listagem Bancos";
    QTest::newRow("spanish") << 2 << "Listado Bancos";
    QTest::newRow("english") << 3 << "Report Bancos";
}

void tst_EntryGrid5::printsTheListing()
{
    // Without another listing set, "&Imprime" previews the grid's listing, titled with the
    // translated text and the screen's caption (a blank between them in every language).
    QFETCH(int, language);
    QFETCH(QString, title);
    DataModule_Library = new TDataModule_Library;
    DataModule_Library->siLangDispatcher_Main.setActiveLanguage(language);
    // The session's connection takes the alias over from the data module's unconnected one.
    m_session.reset();
    m_session = std::make_unique<DemoSession>(m_file->path(), QStringLiteral("DEMO"));
    // Built again so that the screen belongs to the new session and finds the data module with its
    // language already set.
    m_list = std::make_unique<Bancos>();
    m_list->show();
    QString caption, shownTitle;
    int pages = 0;
    // The preview is modal and holds up the click below, so the lambda is queued beforehand and
    // runs in the preview's own event loop. It copies out what is to be compared, since the
    // preview is gone afterwards, and reject() lets the click return.
    QTimer::singleShot(0, this, [&] {
        auto *preview = qobject_cast<ReportPreview *>(QApplication::activeModalWidget());
        QVERIFY(preview);
        caption = preview->windowTitle();
        Report &report = preview->report();
        shownTitle = static_cast<ReportLabel *>(report.findBand(ReportBand::Kind::PageHeader)->find(QStringLiteral("QRLabel1")))->caption();
        pages = preview->findChild<QPrintPreviewWidget *>()->pageCount();
        preview->reject();
    });
    // click() does nothing on a disabled button; checked first, a missing preview cannot be
    // mistaken for a failure of the listing.
    QVERIFY(m_list->B_Print->isEnabled());
    m_list->B_Print->click();
    QCOMPARE(caption, QStringLiteral("Visualização"));
    QCOMPARE(shownTitle, title);
    QCOMPARE(pages, 1);
    QVERIFY(m_messages.isEmpty());
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'|')));
    // The list follows the data module's dispatcher, so it has to go first. std::exchange sets the
    // global pointer to null before the delete, and no later test can find a dangling one.
    m_list.reset();
    delete std::exchange(DataModule_Library, nullptr);
}

// The grid has columns 0 to 2. Return in column 2 goes to 0, and the next Return moves on to 1 as
// usual.
void tst_EntryGrid5::enterInTheLastGridColumnWraps()
{
    m_list->show();
    QApplication::setActiveWindow(m_list.get());
    m_list->DBGrid1->setFocus();
    m_list->DBGrid1->setSelectedIndex(2);
    QTest::keyClick(m_list->DBGrid1, Qt::Key_Return);
    QCOMPARE(m_list->DBGrid1->selectedIndex(), 0);
    QTest::keyClick(m_list->DBGrid1, Qt::Key_Return);
    QCOMPARE(m_list->DBGrid1->selectedIndex(), 1);
}

// The counterpart is singleFormEscCloses(), where the same key closes the single form.
void tst_EntryGrid5::escDoesNotCloseTheList()
{
    m_list->show();
    QApplication::setActiveWindow(m_list.get());
    QTest::keyClick(m_list.get(), Qt::Key_Escape);
    QVERIFY(m_list->isVisible());
}

// Return means different things by control: in the memo it is text, in a line edit it moves to the
// next field. The controls are children of the form's work area, so they go with the form at the
// end of the test.
void tst_EntryGrid5::singleFormEscCloses()
{
    TF_Single_Form5 form;
    auto *memo = new QPlainTextEdit(form.workArea());
    auto *edit = new QLineEdit(form.workArea());
    auto *next = new QLineEdit(form.workArea());
    memo->move(0, 0);
    edit->move(0, 60);
    next->move(0, 90);
    form.show();
    QApplication::setActiveWindow(&form);
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Return); // a new line, the focus stays
    QCOMPARE(memo->toPlainText(), QStringLiteral("\n"));
    QCOMPARE(QApplication::focusWidget(), memo);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), next);
    QTest::keyClick(next, Qt::Key_Escape);
    QVERIFY(!form.isVisible());
}

void tst_EntryGrid5::listCreatesChangesDeletes()
{
    // Frees the code 990 used below, and does so before show(), so the list does not load rows
    // that are about to vanish.
    m_session->exec(QStringLiteral("delete korva_fin.banco where codigo_banco >= 900"));
    m_list->show();
    QApplication::setActiveWindow(m_list.get());
    BancoDetalhe *d = m_list->detalhe;
    // Queues steps to run inside the detail window that the next click opens. That click returns
    // only when the detail closes, so the steps must end by closing it, here through B_Grava. The
    // steps are copied into the inner lambda because the parameter no longer exists when the timer
    // fires.
    auto inDetail = [&](const std::function<void()> &steps) {
        QTimer::singleShot(0, d, [&, steps] {
            QApplication::setActiveWindow(d);
            steps();
        });
    };
    inDetail([&] {
        d->edtCodigo->setFocus();
        QTest::keyClicks(d->edtCodigo, QStringLiteral("990"));
        d->edtNome->setFocus();
        QTest::keyClicks(d->edtNome, QStringLiteral("Banco da Serra"));
        d->B_Grava->click();
    });
    m_list->B_Novo->click();
    QCOMPARE(m_session->scalar(QStringLiteral("select nome from korva_fin.banco where codigo_banco = 990")),
             QStringLiteral("Banco da Serra"));

    inDetail([&] {
        // The row opened for change must be the one just created, so the list has to stand on it
        // after the insert.
        QCOMPARE(d->edtCodigo->text(), QStringLiteral("990"));
        d->edtNome->setFocus();
        d->edtNome->selectAll();
        QTest::keyClicks(d->edtNome, QStringLiteral("Banco da Serra S.A."));
        d->B_Grava->click();
    });
    // A double click on a row opens it for change (a real double click starts with a press).
    const QPoint cell =
        m_list->DBGrid1->visualRect(m_list->DBGrid1->model()->index(m_list->MainTable.recNo(), 1)).center();
    // recNo() serves as the model row and column 1 is the name. Both events go to the viewport,
    // since visualRect() gives viewport coordinates. The double click opens the detail, where the
    // queued steps then run.
    QTest::mouseClick(m_list->DBGrid1->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(m_list->DBGrid1->viewport(), Qt::LeftButton, {}, cell);
    QCOMPARE(m_session->scalar(QStringLiteral("select nome from korva_fin.banco where codigo_banco = 990")),
             QStringLiteral("Banco da Serra S.A."));

    m_list->B_Exclui->click(); // the question is answered Yes
    QCOMPARE(m_session->scalar(QStringLiteral("select count(*) from korva_fin.banco where codigo_banco = 990")),
             QStringLiteral("0"));
    // Exceptions in button handlers end in the guard and do not reach the test, so only this check
    // would reveal them.
    QVERIFY(m_errors.isEmpty());
}

// The captions follow the order of the buttons read in the test. The last one, for leaving, is
// compared with the detail's button as well.
void tst_EntryGrid5::followsTheLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("question");
    QTest::newRow("portuguese") << 1 << QStringList{"&Novo", "&Altera", "&Exclui", "&Localiza", "&Sair"} << "Listagem "
                                << "Deseja excluir registro?";
    QTest::newRow("spanish") << 2 << QStringList{"&Nuevo", "&Edita", "&Borra", "En&contra", "&Salir"} << "Listado"
                             << "Desea borrar el registro?";
    QTest::newRow("english") << 3 << QStringList{"&New", "&Edit", "&Delete", "&Find", "E&xit"} << "Report"
                             << "Do you delete record?";
}

void tst_EntryGrid5::followsTheLanguage()
{
    QFETCH(int, language);
    QFETCH(QStringList, captions);
    QFETCH(QString, report);
    QFETCH(QString, question);
    // The screens follow the shared dispatcher, also when it changes while they are open.
    DataModule_Library = new TDataModule_Library;
    // Built while the language is still the default and switched only afterwards, so the captions
    // have to change on a screen that already exists.
    m_list = std::make_unique<Bancos>();
    DataModule_Library->siLangDispatcher_Main.setActiveLanguage(language);
    QStringList shown;
    for (QToolButton *b : {m_list->B_Novo, m_list->B_Altera, m_list->B_Exclui, m_list->B_Localiza, m_list->B_Sair})
        shown << b->text();
    QCOMPARE(shown, captions);
    QCOMPARE(m_list->Novo1->text(), captions.first());
    QCOMPARE(m_list->translation->text(QStringLiteral("IDS_0")), report);
    // List and detail both use the key IDS_0 for different texts, so each form must look it up in
    // its own translation.
    QCOMPARE(m_list->detalhe->translation->text(QStringLiteral("IDS_0")), question);
    QCOMPARE(m_list->detalhe->B_Sair->text(), captions.last());
    m_list.reset();
    delete std::exchange(DataModule_Library, nullptr);
}

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_EntryGrid5)
#include "tst_EntryGrid5.moc"
