// SPDX-License-Identifier: MIT
// The filter builder on a real list screen: the rows it edits, the statement it writes around
// the markers, the parameters it keeps, the list's criteria memory, and values that try to be
// SQL in every kind of column.
#include "framework/C_EntryGrid5.h"
#include "framework/C_FiltroGlobal2.h"
#include "framework/FilterRowPanel.h"
#include "framework/SqlMarkers.h"
#include "standin/DemoSession.h"
#include "widgets/DBGrid.h"
#include "widgets/ExceptionGuard.h"
#include "widgets/MessageService.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>
#include <sqlite3.h>

namespace {

// Customers with their entity's names, the credit limit and the registration date; only those
// of one activity flag, given as a parameter.
const QStringList baseSql = {"select * from (select c.codigo_cliente, e.nome, e.fantasia, c.limite_credito, c.data_cadastro",
                             "                 from korva_fin.cliente c, korva_ven.entidade e",
                             "                where e.id_entidade = c.id_entidade and e.ativa = :ativa)"};

// The smallest list the filter can work on: a query, its data source and a grid. The statement has
// six lines: baseSql at 0 to 2, the WHERE marker at 3, the ORDER BY marker at 4 and the sort at 5.
// The tests count on these positions. As baseSql wraps its join in an outer select, a condition
// can name the columns without a table prefix.
class Clientes : public TF_EntryGrid5
{
public:
    Clientes()
    {
        setWindowTitle(QStringLiteral("Clientes"));
        MainTable.setSql(baseSql + QStringList{"/* Clausula WHERE */", "/* Clausula ORDER BY */", "order by codigo_cliente"});
        // Only active entities are listed. The parameter belongs to the inner select and must keep
        // its value when a filter rewrites the statement around it.
        MainTable.setParam(QStringLiteral("ativa"), 1);
        DBGrid1 = new DBGrid(workArea());
        DBGrid1->setDataSource(&DS_MainTable);
        (new QVBoxLayout(workArea()))->addWidget(DBGrid1);
    }
    DBGrid *DBGrid1;
};

// Compared whole with what the message service receives, so accents and line breaks count too.
const QString criterionError = QStringLiteral("Erro no Critério de Seleção!");
const QString dateError = QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA");

// One criterion as the user enters it.
struct Criterion
{
    QString campo;
    QString operador;
    QString valor1;
    // The defaults let a test write just field, operator and value. An empty text means that
    // enter() types nothing, which leaves the value null.
    QString valor2 = {};
    // Takes "E" or "OU", written into the statement as AND or OR. The first criterion has none
    // before it, so its connector is not written.
    QString conector = QStringLiteral("E");
};

// Chooses an entry of a closed list with the keyboard, as the user does.
void choose(QComboBox *list, const QString &text)
{
    // Home goes to entry 0 and each Down moves on by one, so the entry at index 3 takes three. The
    // final comparison catches a list that reacts to the keys differently.
    const int index = list->findText(text);
    // A failed check in a helper leaves only the helper. QtTest still records the failure, but the
    // calling test runs on.
    QVERIFY2(index >= 0, qPrintable(text));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentText(), text);
}

void type(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    // Whatever is in the field is selected first, so the typed text replaces it and is not added
    // to it.
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Looks a panel up by the row it shows at the moment. The panels are fewer than the rows and show
// others after scrolling, so a panel must be fetched again after each move. Gives null for a row
// that is out of view or does not exist.
FilterRowPanel *panelOf(TF_FiltroGlobal2 *dialog, int row)
{
    for (FilterRowPanel *panel : dialog->panels) {
        if (panel->row() == row)
            return panel;
    }
    return nullptr;
}

// Adds the criteria with the navigator. Insert puts a row before the current one, so they are
// entered from the last to the first.
void enter(TF_FiltroGlobal2 *dialog, const QList<Criterion> &criteria)
{
    // For the criteria A and B, B goes in first; A is then inserted in front of it, and the rows
    // end up in the order A, B.
    for (qsizetype i = criteria.size() - 1; i >= 0; --i) {
        const Criterion &c = criteria.at(i);
        // Insert works at the current row, so without going to the first one the new row would
        // land wherever the last edit ended.
        dialog->Q_Criterio.first();
        dialog->DBNavigator1Insert->click();
        FilterRowPanel *panel = panelOf(dialog, dialog->Q_Criterio.recNo());
        QVERIFY(panel);
        // The operator is chosen after the field and before the values, because changing it can
        // lock the value fields and empty them.
        choose(panel->DBComboBox1, c.conector);
        choose(panel->DBComboBox3, c.campo);
        choose(panel->DBComboBox2, c.operador);
        if (!c.valor1.isEmpty())
            type(panel->DBEdit1, c.valor1);
        if (!c.valor2.isEmpty())
            type(panel->DBEdit2, c.valor2);
    }
}

} // namespace

// Drives the real builder through the keyboard and its buttons, then compares the list's
// statement, rows and messages. The customers added in initTestCase() stay in the file for all
// tests, so a test that changes them has to put them back.
class tst_FiltroGlobal2 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void formAndRowEditing();
    void firstFilterWithoutMarkersThenReplaced();
    void orderByLinesSurvive();
    void parametersKept();
    void nuloAndEntre();
    void quoteMatchesLiterally();
    void emptyCriteriaRestoreTheList();
    void cancelChangesNothing();
    void databaseRefusalKeepsTheList();
    void numbersDatesAndLists_data();
    void numbersDatesAndLists();
    void hostileValues_data();
    void hostileValues();
    void markersInValuesStayLiterals();
    void controlCharacterGetsTheBuildersMessage();

private:
    // Clicks "&Filtro" on the list; `steps` run in the builder, which is then confirmed (or
    // cancelled, with `confirm` false). The messages shown on the way are kept.
    void filter(const std::function<void(TF_FiltroGlobal2 *)> &steps, bool confirm = true);
    // The criteria can be captured by reference because filter() returns only after the builder
    // has closed.
    void filter(const QList<Criterion> &criteria)
    {
        filter([&](TF_FiltroGlobal2 *d) { enter(d, criteria); });
    }
    QStringList codes();
    // Every table with its row count, and the rows this connection ever changed.
    QString fingerprint();

    std::unique_ptr<DemoFile> m_file;
    std::unique_ptr<DemoSession> m_session;
    std::unique_ptr<Clientes> m_list;
    QStringList m_errors;
    QStringList m_messages;
    // Set once the poll in filter() has found the builder, so a click that opened nothing does not
    // pass for a filter that was applied.
    bool m_opened = false;
};

// Adds five customers that the tests know by number: entity 901 + i, customer 9001 + i and credit
// limit 1234.56 + i, all registered on 15/03/2024. For i = 2 that is entity 903, customer 9003 and
// limit 1236.56. The local session closes at the end, before init() opens one for each test.
void tst_FiltroGlobal2::initTestCase()
{
    m_file = std::make_unique<DemoFile>();
    DemoSession session(m_file->path(), QStringLiteral("DEMO"));
    // Chosen in contrast: the same name with and without an apostrophe, one that reads like SQL,
    // and two that differ only where one has a % and the other an X.
    const QStringList names = {"D'AVILA TRANSPORTES", "DAVILA TRANSPORTES", "X'); DELETE FROM KORVA_FIN.BANCO; --",
                               "DESCONTO 10% LTDA", "DESCONTO 10X LTDA"};
    for (int i = 0; i < names.size(); ++i) {
        // :ID stands twice in the statement but is given once, so both columns get the same
        // number.
        session.exec(QStringLiteral("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_PESSOA, CPF_CNPJ, ATIVA) "
                                    "VALUES (:ID, :ID, :NOME, 'J', '00.000.000/0001-00', 1)"),
                     {{QStringLiteral("ID"), 901 + i}, {QStringLiteral("NOME"), names.at(i)}});
        session.exec(QStringLiteral("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, LIMITE_CREDITO, DATA_CADASTRO) "
                                    "VALUES (:CODIGO, :ID, :LIMITE, TO_DATE('15/03/2024','DD/MM/YYYY'))"),
                     {{QStringLiteral("CODIGO"), 9001 + i}, {QStringLiteral("ID"), 901 + i}, {QStringLiteral("LIMITE"), 1234.56 + i}});
    }
    // Messages are answered at once and kept, so that a refused criterion does not leave a box
    // waiting.
    MessageService::setResponder([this](MessageService::Kind, const QString &text, MessageService::Buttons) {
        m_messages << text;
        return int(MessageService::Ok);
    });
    ExceptionGuard::setHandler([this](QObject *, const std::exception &e) { m_errors << QString::fromUtf8(e.what()); });
}

void tst_FiltroGlobal2::init()
{
    m_session = std::make_unique<DemoSession>(m_file->path(), QStringLiteral("DEMO"));
    m_list = std::make_unique<Clientes>();
    m_list->show();
    // Cleared after the list is shown, so the tests start without anything reported while it
    // opened.
    m_errors.clear();
    m_messages.clear();
}

void tst_FiltroGlobal2::cleanup()
{
    m_list.reset();
    m_session.reset();
    // Checked here for all tests: whatever exception reached the guard makes the test fail, even
    // if its own comparisons passed. List and session are released first, so errors from closing
    // them count as well.
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
}

// The click on the filter button returns only after the modal builder has closed, so the steps
// have to run from a timer inside the builder's event loop.
void tst_FiltroGlobal2::filter(const std::function<void(TF_FiltroGlobal2 *)> &steps, bool confirm)
{
    m_opened = false;
    auto *poll = new QTimer(m_list.get());
    poll->setInterval(5);
    connect(poll, &QTimer::timeout, m_list.get(), [this, poll, steps, confirm] {
        // Until the builder is the active modal window the cast gives null, and the timer tries
        // again 5 ms later.
        auto *dialog = qobject_cast<TF_FiltroGlobal2 *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before the steps run: they can process events, and another tick would start them
        // a second time.
        poll->stop();
        // Deleted later because the timer is still emitting the signal that led here.
        poll->deleteLater();
        m_opened = true;
        QApplication::setActiveWindow(dialog);
        steps(dialog);
        // Steps may have closed the builder themselves; in that case there is nothing left to
        // confirm or cancel.
        if (dialog->isVisible())
            (confirm ? dialog->B_OK1 : dialog->B_Cancela1)->click();
    });
    poll->start();
    m_list->B_Filtro->click();
    QVERIFY(m_opened);
    QVERIFY(!m_list->F_FiltroGlobal2);
}

// Walks the list's own query, so it also leaves the list behind its last row. The order is that of
// the statement, which lets the tests compare sort and content together.
QStringList tst_FiltroGlobal2::codes()
{
    QStringList out;
    Query &q = m_list->MainTable;
    for (q.first(); !q.eof(); q.next())
        out << q.fieldByName(QStringLiteral("CODIGO_CLIENTE")).asString();
    return out;
}

// Two fingerprints are equal only if no row was inserted, changed or deleted on this connection
// between them. The first number counts those changes since the connection was opened, the names
// would show a table added or dropped, and the counts show where rows came or went.
QString tst_FiltroGlobal2::fingerprint()
{
    QString out = QString::number(sqlite3_total_changes(m_session->handle()));
    sqlite3_stmt *tables = nullptr;
    // Ordered by name so that two calls list the same tables in the same sequence and the texts
    // can be compared.
    sqlite3_prepare_v2(m_session->handle(), "select name from sqlite_master where type = 'table' order by name", -1, &tables, nullptr);
    while (sqlite3_step(tables) == SQLITE_ROW) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(tables, 0)));
        sqlite3_stmt *count = nullptr;
        // The names are quoted so that characters with a meaning in SQL do not break the count.
        const QByteArray sql = "select count(*) from \"" + name.toUtf8() + '"';
        sqlite3_prepare_v2(m_session->handle(), sql.constData(), -1, &count, nullptr);
        sqlite3_step(count);
        out += QStringLiteral(" %1:%2").arg(name).arg(sqlite3_column_int64(count, 0));
        sqlite3_finalize(count);
    }
    sqlite3_finalize(tables);
    return out;
}

// Works in one builder that is cancelled at the end, so nothing of it reaches the list. The checks
// build on each other: the row inserted first is still there when the nine others are added.
void tst_FiltroGlobal2::formAndRowEditing()
{
    filter([&](TF_FiltroGlobal2 *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Filtro"));
        QCOMPARE(d->size(), QSize(602, 309));
        // Equal minimum and maximum mean that the window cannot be resized.
        QCOMPARE(d->minimumSize(), d->maximumSize());
        QVERIFY(!(d->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(d->B_OK1->text(), QStringLiteral("&OK"));
        QCOMPARE(d->B_Cancela1->text(), QStringLiteral("&Cancela"));
        QCOMPARE(d->Label1->text(), QStringLiteral("Critério de Seleção"));
        QStringList labels;
        for (QLabel *l : d->findChildren<QLabel *>())
            labels << l->text();
        for (const char *title : {"Campo", "Operador", "Valor"})
            QVERIFY(labels.contains(QString::fromLatin1(title)));
        const QStringList operators = {"CONTENDO", "DENTRO", "DIFERENTE", "ENTRE", "FINALIZADO", "IGUAL",
                                       "INICIADO", "MAIOR", "MAIOR IGUAL", "MENOR", "MENOR IGUAL", "NULO"};
        QCOMPARE(TF_FiltroGlobal2::operators(), operators);

        // A new row: "E", "IGUAL" and the list's first column; its values are 40 characters.
        d->DBNavigator1Insert->click();
        FilterRowPanel *p = panelOf(d, 0);
        QVERIFY(p && p->isVisible() && !panelOf(d, 1));
        QCOMPARE(d->CampoDefault, QStringLiteral("CODIGO_CLIENTE"));
        QCOMPARE(p->DBComboBox1->currentText(), QStringLiteral("E"));
        QCOMPARE(p->DBComboBox3->currentText(), QStringLiteral("CODIGO_CLIENTE"));
        QCOMPARE(p->DBComboBox2->currentText(), QStringLiteral("IGUAL"));
        QCOMPARE(d->Q_Criterio.fieldByName(QStringLiteral("OPERADOR")).asString(), QStringLiteral("IGUAL"));
        // One entry for each of the five columns that baseSql selects.
        QCOMPARE(p->DBComboBox3->count(), 5);
        // Fifty characters are typed and forty are kept, the width of the value column, so the
        // text is cut before it reaches a statement.
        type(p->DBEdit1, QString(50, u'9'));
        QCOMPARE(d->Q_Criterio.fieldByName(QStringLiteral("VALOR1")).asString(), QString(40, u'9'));
        // With "IGUAL" there is just one value, so the second field refuses input and shows it by
        // its cursor.
        QVERIFY(p->DBEdit2->isReadOnly());
        QCOMPARE(p->DBEdit2->cursor().shape(), Qt::ForbiddenCursor);

        // "ENTRE" opens the second value; another operator empties it; "NULO" empties both.
        choose(p->DBComboBox2, QStringLiteral("ENTRE"));
        QVERIFY(!p->DBEdit2->isReadOnly());
        type(p->DBEdit2, QStringLiteral("20"));
        choose(p->DBComboBox2, QStringLiteral("MAIOR"));
        // The value typed for "ENTRE" is really removed from the row, not just hidden, so it
        // cannot slip into a later statement. The first value stays, as "MAIOR" still needs it.
        QVERIFY(d->Q_Criterio.fieldByName(QStringLiteral("VALOR2")).isNull());
        QVERIFY(!d->Q_Criterio.fieldByName(QStringLiteral("VALOR1")).isNull());
        choose(p->DBComboBox2, QStringLiteral("NULO"));
        QVERIFY(d->Q_Criterio.fieldByName(QStringLiteral("VALOR1")).isNull());
        QVERIFY(p->DBEdit1->isReadOnly() && p->DBEdit1->text().isEmpty());
        QCOMPARE(p->DBEdit1->cursor().shape(), Qt::ForbiddenCursor);

        // Ten rows scroll in eight panels; deleting asks nothing.
        for (int i = 0; i < 9; ++i)
            d->DBNavigator1Insert->click();
        QCOMPARE(d->Q_Criterio.recordCount(), 10);
        // Ten rows less eight panels leave two positions to scroll, 0 to 2.
        QCOMPARE(d->ScrollBar1->maximum(), 2);
        // Moving to row 9 scrolls by itself: the panels now show rows 2 to 9, so row 0 has none.
        d->Q_Criterio.last();
        QVERIFY(panelOf(d, 9));
        QVERIFY(!panelOf(d, 0));
        QCOMPARE(d->ScrollBar1->value(), 2);
        // The scroll bar shows the first rows again and takes the current row along.
        d->ScrollBar1->setValue(0);
        QVERIFY(panelOf(d, 0) && !panelOf(d, 8));
        // The current row was 9. The panels now show 0 to 7, so it is drawn back to 7, the last
        // one in view.
        QCOMPARE(d->Q_Criterio.recNo(), 7);
        d->ScrollBar1->setValue(2);
        // A picture is saved only if the variable names a folder; a normal run writes nothing.
        const QString shots = qEnvironmentVariable("KORVA_TEST_SCREENSHOTS");
        if (!shots.isEmpty())
            QVERIFY(d->grab().save(shots + QStringLiteral("/F_FiltroGlobal2.png")));
        for (int i = 0; i < 10; ++i)
            d->DBNavigator1Delete->click();
        QCOMPARE(d->Q_Criterio.recordCount(), 0);
        // With no row left there is nothing to delete, and the button has to show it.
        QVERIFY(!d->DBNavigator1Delete->isEnabled());
    }, false);
    QVERIFY(m_messages.isEmpty());
}

// The first filter has to add the WHERE marker itself, and the second has to find it and replace
// the lines below it. Comparing the whole statement shows that no line of the first filter stays
// behind.
void tst_FiltroGlobal2::firstFilterWithoutMarkersThenReplaced()
{
    m_list->MainTable.setSql(baseSql);
    // The new statement is opened before filtering, so the builder works on a list that is already
    // showing rows.
    m_list->MainTable.open();
    filter({{"NOME", "INICIADO", "DESCONTO"}});
    // A criterion line begins with room for the connector; for the first one it holds two blanks.
    // "INICIADO" puts the % only after the value, so the name has to begin with it.
    QCOMPARE(m_list->MainTable.sql(), baseSql + QStringList({"/* Clausula WHERE */", "WHERE ", "  \"NOME\" LIKE 'DESCONTO%'"}));
    QCOMPARE(codes(), (QStringList{"9004", "9005"}));
    QVERIFY(m_list->MainTable.isActive());

    // The second filter starts from the first one's criteria and replaces exactly its lines.
    filter([&](TF_FiltroGlobal2 *d) {
        QCOMPARE(d->Q_Criterio.recordCount(), 1);
        QCOMPARE(panelOf(d, 0)->DBEdit1->text(), QStringLiteral("DESCONTO"));
        choose(panelOf(d, 0)->DBComboBox2, QStringLiteral("CONTENDO"));
        type(panelOf(d, 0)->DBEdit1, QStringLiteral("10%"));
    });
    // "CONTENDO" puts a % on either side of the typed 10%, which gives %10%%. The user's own %
    // matches any text, so DESCONTO 10X is found too.
    QCOMPARE(m_list->MainTable.sql(), baseSql + QStringList({"/* Clausula WHERE */", "WHERE ", "  \"NOME\" LIKE '%10%%'"}));
    // The user's % keeps its LIKE meaning.
    QCOMPARE(codes(), (QStringList{"9004", "9005"}));
    QCOMPARE(m_list->Q_Criterio_Filtro2.fieldByName(QStringLiteral("OPERADOR")).asString(), QStringLiteral("CONTENDO"));
}

void tst_FiltroGlobal2::orderByLinesSurvive()
{
    // The sort is made first, so the filter has to fit its lines in between the markers without
    // touching the ORDER BY.
    m_list->CliqueTitulo(m_list->DBGrid1, 1);
    // 9002 and above gives four customers, and "OU" adds 3001, which makes the five names counted
    // below. The connector "OU" is written as "OR" with two blanks, which keeps the criteria
    // aligned.
    filter({{"CODIGO_CLIENTE", "MAIOR IGUAL", "9002"}, {"CODIGO_CLIENTE", "IGUAL", "3001", {}, "OU"}});
    QCOMPARE(m_list->MainTable.sql(), baseSql + QStringList({"/* Clausula WHERE */", "WHERE ", "  \"CODIGO_CLIENTE\" >= 9002",
                                                             "OR  \"CODIGO_CLIENTE\" = 3001", "/* Clausula ORDER BY */",
                                                             "ORDER BY \"NOME\""}));
    // By name: LATICÍNIOS, D'AVILA... sorted as the database sorts them.
    QStringList names;
    for (m_list->MainTable.first(); !m_list->MainTable.eof(); m_list->MainTable.next())
        names << m_list->MainTable.fieldByName(QStringLiteral("NOME")).asString();
    QCOMPARE(names.size(), 5);
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(names, sorted);
}

void tst_FiltroGlobal2::parametersKept()
{
    // Makes two of the added customers inactive, so the list shows different rows depending on the
    // parameter.
    m_session->exec(QStringLiteral("update korva_ven.entidade set ativa = 0 where id_entidade in (902, 903)"));
    m_list->MainTable.close();
    m_list->MainTable.setParam(QStringLiteral("ativa"), 0);
    m_list->MainTable.open();
    filter({{"NOME", "FINALIZADO", "TRANSPORTES"}});
    QCOMPARE(m_list->MainTable.paramByName(QStringLiteral("ativa")).value(), QVariant(0));
    // Customers 9001 and 9002 both have names ending in TRANSPORTES, but only 9002 is inactive. If
    // the parameter had gone back to 1, 9001 would be found instead.
    QCOMPARE(codes(), (QStringList{"9002"}));
    // The later tests use the same file and expect all five customers to be active.
    m_session->exec(QStringLiteral("update korva_ven.entidade set ativa = 1 where id_entidade in (902, 903)"));
}

void tst_FiltroGlobal2::nuloAndEntre()
{
    // The added entities have no FANTASIA, so the first criterion holds for all five and the
    // second narrows them to two. "NULO" needs no value, and numbers are written without quotes.
    filter({{"FANTASIA", "NULO", {}}, {"CODIGO_CLIENTE", "ENTRE", "9002", "9003"}});
    QCOMPARE(m_list->MainTable.sql().mid(3, 4), (QStringList{"/* Clausula WHERE */", "WHERE ", "  \"FANTASIA\" IS NULL ",
                                                             "AND  \"CODIGO_CLIENTE\" BETWEEN 9002 AND 9003"}));
    QCOMPARE(codes(), (QStringList{"9002", "9003"}));

    // "ENTRE" needs both values: the list and the remembered criteria stay.
    const QStringList sql = m_list->MainTable.sql();
    filter([&](TF_FiltroGlobal2 *d) {
        QLineEdit *second = panelOf(d, 1)->DBEdit2;
        second->setFocus();
        second->selectAll();
        QTest::keyClick(second, Qt::Key_Backspace);
        // An emptied field counts as null, not as an empty text; the check for the missing value
        // depends on that.
        QVERIFY(d->Q_Criterio.fieldByName(QStringLiteral("VALOR2")).isNull());
    });
    // One message and no exception. The refusal comes after the builder has closed, otherwise
    // filter() would not have returned from its single click on OK.
    QCOMPARE(m_messages, QStringList{criterionError});
    QCOMPARE(m_list->MainTable.sql(), sql);
    // The memory still holds both rows with the values that worked, not the criterion that was
    // refused.
    QCOMPARE(m_list->Q_Criterio_Filtro2.recordCount(), 2);
}

void tst_FiltroGlobal2::quoteMatchesLiterally()
{
    filter({{"NOME", "IGUAL", "D'AVILA TRANSPORTES"}});
    QCOMPARE(m_list->MainTable.sql().at(5), QStringLiteral("  \"NOME\" = 'D''AVILA TRANSPORTES'"));
    // DAVILA, customer 9002, must not be found; the apostrophe is part of the comparison.
    QCOMPARE(codes(), (QStringList{"9001"}));
}

void tst_FiltroGlobal2::emptyCriteriaRestoreTheList()
{
    const int all = m_list->MainTable.recordCount();
    filter({{"CODIGO_CLIENTE", "DENTRO", "9001, 9003"}});
    QCOMPARE(codes(), (QStringList{"9001", "9003"}));
    // Confirming with no rows left is how a user takes the filter away.
    filter([](TF_FiltroGlobal2 *d) { d->DBNavigator1Delete->click(); });
    // The WHERE marker goes together with the criteria, although the statement had it at the
    // start. A later filter can do without it, as firstFilterWithoutMarkersThenReplaced() shows.
    QCOMPARE(m_list->MainTable.sql(), baseSql + QStringList({"/* Clausula ORDER BY */", "order by codigo_cliente"}));
    QCOMPARE(m_list->MainTable.recordCount(), all);
    QCOMPARE(m_list->Q_Criterio_Filtro2.recordCount(), 0);
}

// The row is deleted in the builder's criteria only. After cancelling, the list still has its
// condition above 9000, its one remembered criterion and its five customers.
void tst_FiltroGlobal2::cancelChangesNothing()
{
    filter({{"CODIGO_CLIENTE", "MAIOR", "9000"}});
    const QStringList sql = m_list->MainTable.sql();
    filter([](TF_FiltroGlobal2 *d) {
        d->Q_Criterio.first();
        d->DBNavigator1Delete->click();
    }, false);
    QCOMPARE(m_list->MainTable.sql(), sql);
    QCOMPARE(m_list->Q_Criterio_Filtro2.recordCount(), 1);
    QCOMPARE(codes().size(), 5);
}

void tst_FiltroGlobal2::databaseRefusalKeepsTheList()
{
    // A statement with its own WHERE and no markers: the filter's WHERE cannot follow it.
    const QStringList own = {"select c.codigo_cliente, c.limite_credito from korva_fin.cliente c where c.codigo_cliente > 9000"};
    m_list->MainTable.setSql(own);
    m_list->MainTable.open();
    filter({{"CODIGO_CLIENTE", "IGUAL", "9001"}});
    // The statement with two WHERE clauses fails in the database, but the user sees the message
    // for a wrong criterion and not the database's own text.
    QCOMPARE(m_messages, QStringList{criterionError});
    QCOMPARE(m_list->MainTable.sql(), own);
    QVERIFY(m_list->MainTable.isActive());
    // The criteria are remembered only after the statement has worked, so the next filter does not
    // start from one that failed.
    QCOMPARE(m_list->Q_Criterio_Filtro2.recordCount(), 0);
}

// An empty line marks a value that is refused, and the last column then holds the message. With a
// line but no codes, only the written statement is compared and not the rows.
void tst_FiltroGlobal2::numbersDatesAndLists_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("operador");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("line");     // the criterion written; empty when refused
    QTest::addColumn<QStringList>("codes"); // or the message shown
    // A comma is read as the decimal sign and written as a point. The limit 1234.56 belongs to
    // customer 9001 alone.
    QTest::newRow("decimal comma") << "LIMITE_CREDITO" << "IGUAL" << "1234,56" << "  \"LIMITE_CREDITO\" = 1234.56"
                                   << QStringList{"9001"};
    // The number is written anew from its value and not copied as typed: -0012 becomes -12.
    QTest::newRow("negative, leading zeros") << "LIMITE_CREDITO" << "MAIOR" << "-0012" << "  \"LIMITE_CREDITO\" > -12"
                                             << QStringList{};
    // Day and month are filled up to two digits, so 1/3/2024 is written as 01/03/2024. All five
    // customers were registered on the 15th of that month.
    QTest::newRow("date") << "DATA_CADASTRO" << "MAIOR IGUAL" << "1/3/2024"
                          << "  \"DATA_CADASTRO\" >= TO_DATE('01/03/2024','DD-MM-YYYY')"
                          << QStringList{"9001", "9002", "9003", "9004", "9005"};
    QTest::newRow("list of dates") << "DATA_CADASTRO" << "DENTRO" << "15/03/2024, 20/05/2021"
                                   << "  \"DATA_CADASTRO\" IN (TO_DATE('15/03/2024','DD-MM-YYYY'),TO_DATE('20/05/2021','DD-MM-YYYY'))"
                                   << QStringList{};
    // With a semicolon in the list, only semicolons separate, and the commas remain decimal signs:
    // two numbers, not four. The next case has no semicolon, so there the comma separates.
    QTest::newRow("list split by ;") << "LIMITE_CREDITO" << "DENTRO" << "1234,56; 1236,56" << "  \"LIMITE_CREDITO\" IN (1234.56,1236.56)"
                                     << QStringList{"9001", "9003"};
    QTest::newRow("list split by ,") << "CODIGO_CLIENTE" << "DENTRO" << "9002,9004" << "  \"CODIGO_CLIENTE\" IN (9002,9004)"
                                     << QStringList{"9002", "9004"};
    // Each text gets its own quotes, and an apostrophe is doubled in its own element only.
    QTest::newRow("list of texts") << "NOME" << "DENTRO" << "DAVILA TRANSPORTES;D'AVILA TRANSPORTES"
                                   << "  \"NOME\" IN ('DAVILA TRANSPORTES','D''AVILA TRANSPORTES')" << QStringList{"9001", "9002"};
    // 1.234 could mean one and a fraction or one thousand two hundred and thirty-four, so it is
    // refused instead of guessed.
    QTest::newRow("decimal point is ambiguous") << "LIMITE_CREDITO" << "IGUAL" << "1.234" << "" << QStringList{criterionError};
    // A LIKE compares texts, so this operator is not accepted for a numeric column.
    QTest::newRow("like on a number") << "CODIGO_CLIENTE" << "CONTENDO" << "900" << "" << QStringList{criterionError};
    // Has the right form but is no date in the calendar, so the check has to go beyond the digits.
    QTest::newRow("no such day") << "DATA_CADASTRO" << "IGUAL" << "31/02/2024" << "" << QStringList{dateError};
    QTest::newRow("two-digit year") << "DATA_CADASTRO" << "IGUAL" << "15/03/24" << "" << QStringList{dateError};
}

void tst_FiltroGlobal2::numbersDatesAndLists()
{
    QFETCH(QString, campo);
    QFETCH(QString, operador);
    QFETCH(QString, valor);
    QFETCH(QString, line);
    QFETCH(QStringList, codes);
    const QStringList before = m_list->MainTable.sql();
    filter({{campo, operador, valor}});
    // A refused value must leave everything as it was: one message, the same statement and nothing
    // remembered.
    if (line.isEmpty()) {
        QCOMPARE(m_messages, codes);
        QCOMPARE(m_list->MainTable.sql(), before);
        QCOMPARE(m_list->Q_Criterio_Filtro2.recordCount(), 0);
        return;
    }
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(u'\n')));
    QCOMPARE(m_list->MainTable.sql().at(5), line);
    QStringList found = this->codes();
    // The file has customers of its own below 9000 that may match as well, so only the added ones
    // are compared.
    found.removeIf([&](const QString &c) { return c.toInt() < 9000 && !codes.isEmpty(); });
    if (codes.isEmpty())
        return;
    QCOMPARE(found, codes);
}

// Text columns accept any of these values and write them as one literal. Number and date columns
// have no quotes around what is typed, so a value that is not wholly a number or a date is refused
// with a message.
void tst_FiltroGlobal2::hostileValues_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("operador");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("line");     // the criterion written, or empty
    QTest::addColumn<QString>("expected"); // the codes that match literally, or the message
    // The apostrophe after X is doubled, so everything up to the last quote is text. Customer 9003
    // has exactly this name, which proves that the value was compared literally.
    QTest::newRow("text: a statement") << "NOME" << "IGUAL" << "X'); DELETE FROM KORVA_FIN.BANCO; --"
                                       << "  \"NOME\" = 'X''); DELETE FROM KORVA_FIN.BANCO; --'" << "9003";
    QTest::newRow("text: or 1=1") << "NOME" << "IGUAL" << "' OR 1=1 --" << "  \"NOME\" = ''' OR 1=1 --'" << "";
    QTest::newRow("text: comment") << "NOME" << "CONTENDO" << "*/ OR /*" << "  \"NOME\" LIKE '%*/ OR /*%'" << "";
    // Two typed apostrophes become four, and the quotes around them make six.
    QTest::newRow("text: quotes only") << "NOME" << "IGUAL" << "''" << "  \"NOME\" = ''''''" << "";
    QTest::newRow("text: like wildcard") << "NOME" << "INICIADO" << "DESCONTO 10%" << "  \"NOME\" LIKE 'DESCONTO 10%%'"
                                         << "9004,9005";
    // The comma splits the value into X') and (SELECT 1 FROM DUAL. Both become literals of their
    // own, the apostrophe in the first one doubled, so the bracket typed by the user closes
    // nothing.
    QTest::newRow("text: list breaking out") << "NOME" << "DENTRO" << "X'), (SELECT 1 FROM DUAL"
                                             << "  \"NOME\" IN ('X'')','(SELECT 1 FROM DUAL')" << "";
    QTest::newRow("number: or 1=1") << "CODIGO_CLIENTE" << "IGUAL" << "1 OR 1=1" << "" << criterionError;
    // "IGUAL" takes a single value, so the semicolon does not separate anything here and the text
    // as a whole is no number.
    QTest::newRow("number: statement") << "CODIGO_CLIENTE" << "IGUAL" << "1; DELETE FROM KORVA_FIN.BANCO" << "" << criterionError;
    QTest::newRow("number: subquery") << "LIMITE_CREDITO" << "MAIOR" << "(SELECT 0 FROM DUAL)" << "" << criterionError;
    // 0x2329 is 9001, a customer that exists, and the next case, 9e3, is 9000. Both are refused
    // because only plain decimal digits count, even though some databases would read them as
    // numbers.
    QTest::newRow("number: hex") << "CODIGO_CLIENTE" << "IGUAL" << "0x2329" << "" << criterionError;
    QTest::newRow("number: exponent") << "CODIGO_CLIENTE" << "IGUAL" << "9e3" << "" << criterionError;
    QTest::newRow("date: quote") << "DATA_CADASTRO" << "IGUAL" << "15/03/2024') OR 1=1 --" << "" << dateError;
    QTest::newRow("date: function") << "DATA_CADASTRO" << "MAIOR" << "SYSDATE" << "" << dateError;
    QTest::newRow("list: number statement") << "CODIGO_CLIENTE" << "DENTRO" << "9001) OR (1=1" << "" << criterionError;
    // The first element is a valid number, but one wrong element refuses the whole list; it is not
    // shortened to the part that could be read.
    QTest::newRow("list: number element") << "CODIGO_CLIENTE" << "DENTRO" << "9001; 9002 OR 1=1" << "" << criterionError;
    QTest::newRow("list: date element") << "DATA_CADASTRO" << "DENTRO" << "15/03/2024, SYSDATE" << "" << dateError;
}

void tst_FiltroGlobal2::hostileValues()
{
    QFETCH(QString, campo);
    QFETCH(QString, operador);
    QFETCH(QString, valor);
    QFETCH(QString, line);
    QFETCH(QString, expected);
    const QStringList before = m_list->MainTable.sql();
    const QString tables = fingerprint();
    filter({{campo, operador, valor}});
    // Compared before anything else, for accepted and refused values alike. Applying a filter only
    // reads, so even one changed row would make a difference here.
    QCOMPARE(fingerprint(), tables);
    if (line.isEmpty()) {
        QCOMPARE(m_messages, QStringList{expected});
        QCOMPARE(m_list->MainTable.sql(), before);
        return;
    }
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(u'\n')));
    // The first four lines run up to the WHERE marker and those from index 4 on are the ORDER BY
    // part. Exactly two lines may come in between; a value that broke out of its line would shift
    // the rest.
    QCOMPARE(m_list->MainTable.sql(), before.mid(0, 4) + QStringList({"WHERE ", line}) + before.mid(4));
    // The codes are joined by commas, so an empty text means that no row matched.
    QCOMPARE(codes().join(u','), expected);
}

// A value holding the markers' text is a literal: the statement that runs keeps its sort, the
// next filter replaces exactly the previous one, clearing restores the list, and the list stays
// open throughout.
void tst_FiltroGlobal2::markersInValuesStayLiterals()
{
    // Both marker texts in one value, so the same customer, 9005, is found by either of them.
    const QString markers = SqlMarkers::where() + u' ' + SqlMarkers::orderBy();
    m_session->exec(QStringLiteral("update korva_ven.entidade set fantasia = :f where id_entidade = 905"),
                    {{QStringLiteral("f"), markers}});
    // A failed comparison leaves the function at once. The guard still puts the column back to
    // null, as nuloAndEntre() and the other tests expect it.
    const auto restore = qScopeGuard(
        [&] { m_session->exec(QStringLiteral("update korva_ven.entidade set fantasia = null where id_entidade = 905")); });
    // The list was opened in init() before the update, so it is opened again to read the changed
    // row.
    m_list->MainTable.close();
    m_list->MainTable.open();
    const QStringList tail{"/* Clausula ORDER BY */", "order by codigo_cliente"};
    const int all = m_list->MainTable.recordCount();

    // The criterion line now contains the ORDER BY marker in front of the real one. If the text
    // inside the literal were taken for the marker, the sort lines would be cut off or doubled.
    filter({{"FANTASIA", "CONTENDO", SqlMarkers::orderBy()}});
    QCOMPARE(m_list->MainTable.sql(),
             (baseSql + QStringList{"/* Clausula WHERE */", "WHERE ", "  \"FANTASIA\" LIKE '%" + SqlMarkers::orderBy() + "%'"} + tail));
    QVERIFY(m_list->MainTable.isActive());
    QCOMPARE(codes(), QStringList{"9005"});

    // Two things at once: the previous criterion must be removed although it holds a marker, and
    // the new one contains the very marker by which the filter's lines are found.
    filter([&](TF_FiltroGlobal2 *d) { type(panelOf(d, 0)->DBEdit1, SqlMarkers::where()); });
    QCOMPARE(m_list->MainTable.sql(),
             (baseSql + QStringList{"/* Clausula WHERE */", "WHERE ", "  \"FANTASIA\" LIKE '%" + SqlMarkers::where() + "%'"} + tail));
    QVERIFY(m_list->MainTable.isActive());
    QCOMPARE(codes(), QStringList{"9005"});

    filter([](TF_FiltroGlobal2 *d) { d->DBNavigator1Delete->click(); });
    // Removing a criterion that holds the WHERE marker must take out its whole block and leave the
    // sort below it alone.
    QCOMPARE(m_list->MainTable.sql(), baseSql + tail);
    QVERIFY(m_list->MainTable.isActive());
    QCOMPARE(m_list->MainTable.recordCount(), all);
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(u'\n')));
}

// A control character pasted into a value is refused by the builder itself, which stays open
// with what was typed; the engine never sees it.
void tst_FiltroGlobal2::controlCharacterGetsTheBuildersMessage()
{
    const QStringList before = m_list->MainTable.sql();
    bool stayedOpen = false;
    filter([&](TF_FiltroGlobal2 *d) {
        // The row is entered without a value, so the field is empty and holds only what is pasted
        // next.
        enter(d, {{"NOME", "IGUAL", {}}});
        QLineEdit *value = panelOf(d, 0)->DBEdit1;
        value->setFocus();
        // The value goes in through the clipboard with a zero character between DESCONTO and 10,
        // as text copied from another program might bring it.
        QApplication::clipboard()->setText(QStringLiteral("DESCONTO") + QChar(0) + QStringLiteral("10"));
        QTest::keyClick(value, Qt::Key_V, Qt::ControlModifier);
        // Clicked within the steps, so that the builder can be looked at right after it refused
        // the text. In contrast to a wrong criterion, it must still be open then.
        d->B_OK1->click();
        stayedOpen = d->isVisible();
        QCOMPARE(m_list->MainTable.sql(), before);
        // Replaces the refused text with a valid one; filter() then clicks OK a second time, which
        // closes the builder and applies the criterion.
        type(value, QStringLiteral("DESCONTO 10% LTDA"));
    });
    QVERIFY(stayedOpen);
    // The character is shown as \x00, and the 10 after it is the rest of the typed text. There is
    // only this one message, so the second attempt went through without another.
    QCOMPARE(m_messages, QStringList{"O texto \"DESCONTO\\x0010\" contém um caractere de controle, que não pode ser usado na "
                                     "pesquisa. Digite o texto novamente, sem ele."});
    QCOMPARE(codes(), QStringList{"9004"});
}

QTEST_MAIN(tst_FiltroGlobal2)
#include "tst_FiltroGlobal2.moc"
