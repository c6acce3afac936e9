// SPDX-License-Identifier: MIT
// The commands of the detail screen's row-dialog lists, on the own-fleet category and the
// declaration model lists (and, for an empty list, the trip-closing accounts): what each command opens, keys from the sequences and the company,
// the parameters row stored first, the question before a removal, nothing done on an empty
// list, and a new parameters row's list showing the row added to it.
#include "SubRecordFixture.h"
#include "parameters/SubRecordTable.h"
#include "parameters/U_ParametrosTransportadoraDetalheCategoriaFrota.h"
#include "parameters/U_ParametrosTransportadoraDetalheContaDespesa.h"
#include "parameters/U_ParametrosTransportesDocumentos.h"
#include "widgets/DBLookupComboBox.h"

#include <QMenu>

// Drives the row lists of the detail screen through their buttons, grid keys, mouse and menu, then
// checks the dialog, the recorded messages, the list's query and the stored rows. Most tests run
// their steps inside whileShown, which takes a company number, or whileNew for a new parameters
// row, and read the database once that call has returned. Within it, inDialog performs a command,
// runs its second function while the dialog shows and tells whether the dialog came up. The
// fixture's m_answer has to be set before a command that asks, and m_messages collects what was
// asked or reported.
class tst_SubRecordList : public QObject, SubRecordFixture
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { startProgram(); }
    void cleanupTestCase() { endProgram(); }
    // Qt Test runs this before each data row, not once per function. The rows of removalAsksFirst
    // depend on that: all three expect three stored rows, though the first of them removes one.
    void init() { startTest(); }
    void cleanup() { endTest(); }

    void updateStatementsFromTheColumns();
    void nothingToChangeOrRemoveInAnEmptyList_data();
    void nothingToChangeOrRemoveInAnEmptyList();
    void gridCommandsOpenTheDialog_data();
    void gridCommandsOpenTheDialog();
    void addedRowTakesKeyAndCompany_data();
    void addedRowTakesKeyAndCompany();
    void parametersRowIsStoredFirst();
    void removalAsksFirst_data();
    void removalAsksFirst();
    void newParametersRowShowsTheRowAdded();

private:
    // Names other than the three tested here fall through to the own-fleet dialog. A list added to
    // the tests needs its own branch, otherwise inDialog watches the wrong dialog and a check that
    // nothing opened passes without meaning.
    SubRecordDialog *dialogOf(const QString &query) const
    {
        if (query == u"Q_Documentos")
            return detalhe()->F_ParametrosTransportesDocumentos();
        // The commission list has no dialog of its own: its page's one must stay shut too.
        if (query == u"Q_ContasDespesa" || query == u"Q_ContaDedutivaComissao")
            return detalhe()->F_ParametrosTransportadoraDetalheContaDespesa();
        return detalhe()->F_ParametrosTransportadoraDetalheCategoriaFrota();
    }
    // Table and key are pasted into the text because SQL cannot bind identifiers. The result is
    // text; the caller turns it into a number with toInt, which gives 0 for text that is no
    // number.
    QString maxKey(const QString &table, const QString &key) const
    {
        return m_session->scalar(QStringLiteral("select max(%1) from %2").arg(key, table));
    }
};

// Compares whole statements, so column order and the runs of spaces inside the expected text count
// too. A column added to the list's definition changes the UPDATE and the INSERT here.
void tst_SubRecordList::updateStatementsFromTheColumns()
{
    // The result of find is dereferenced at once, so the name must be one the table knows.
    const SubRecordTable::List &fleet = *SubRecordTable::find(QStringLiteral("Q_ParametrosPedidoFrota"));
    // The key appears twice: its new value goes into SET, while WHERE uses the :OLD_ value, so a
    // row is still found when the key itself was changed.
    QCOMPARE(SubRecordTable::modifySql(fleet).join(u' '),
             QStringLiteral("UPDATE korva_ven.parametros_pedido_frotas    SET ID_PARAMETROS_PEDIDO_FROTAS = "
                            ":ID_PARAMETROS_PEDIDO_FROTAS, CODIGO_EMPRESA = :CODIGO_EMPRESA, ID_CATEGORIA_CTE = "
                            ":ID_CATEGORIA_CTE, CODIGO_EMPRESA_PARAMETROS = :CODIGO_EMPRESA_PARAMETROS  WHERE "
                            "ID_PARAMETROS_PEDIDO_FROTAS = :OLD_ID_PARAMETROS_PEDIDO_FROTAS"));
    QCOMPARE(SubRecordTable::insertSql(fleet).join(u' '),
             QStringLiteral("INSERT INTO korva_ven.parametros_pedido_frotas (ID_PARAMETROS_PEDIDO_FROTAS, CODIGO_EMPRESA, "
                            "ID_CATEGORIA_CTE, CODIGO_EMPRESA_PARAMETROS) VALUES (:ID_PARAMETROS_PEDIDO_FROTAS, "
                            ":CODIGO_EMPRESA, :ID_CATEGORIA_CTE, :CODIGO_EMPRESA_PARAMETROS)"));
    // The :OLD_ key is the one value bound here; the other columns play no part in finding the
    // row.
    QCOMPARE(SubRecordTable::deleteSql(fleet).join(u' '),
             QStringLiteral("DELETE FROM korva_ven.parametros_pedido_frotas  WHERE ID_PARAMETROS_PEDIDO_FROTAS = "
                            ":OLD_ID_PARAMETROS_PEDIDO_FROTAS"));
}

// Three lists have a change and a remove row; the commission account has a remove row only.
void tst_SubRecordList::nothingToChangeOrRemoveInAnEmptyList_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("command");
    QTest::newRow("own-fleet change") << "Q_ParametrosPedidoFrota" << "btnAlterarParametroCteFrotaPropria";
    QTest::newRow("own-fleet remove") << "Q_ParametrosPedidoFrota" << "btnExcluirParametroCteFrotaPropria";
    QTest::newRow("declaration change") << "Q_Documentos" << "btnAlterarModeloDocumento";
    QTest::newRow("declaration remove") << "Q_Documentos" << "btnExcluirModeloDocumento";
    QTest::newRow("expense account change") << "Q_ContasDespesa" << "B_AlterarContaContabilDespesa";
    QTest::newRow("expense account remove") << "Q_ContasDespesa" << "B_ExcluirContaContabilDespesa";
    QTest::newRow("commission account remove") << "Q_ContaDedutivaComissao" << "SpeedButton3";
}

// Company 4 has none of these lists: no question, no dialog; a change would otherwise start a
// new row.
void tst_SubRecordList::nothingToChangeOrRemoveInAnEmptyList()
{
    QFETCH(QString, query);
    QFETCH(QString, command);
    whileShown(4, [&] {
        Query &rows = *detalhe()->query(query);
        // Checked before the click as a precondition: with a row present, the checks below would
        // say nothing about an empty list.
        QVERIFY(rows.isEmpty());
        // The second function is empty because the dialog must not show; inDialog has to return
        // false.
        QVERIFY(!inDialog(dialogOf(query), [&] { detalhe()->findChild<QToolButton *>(command)->click(); }, [] {}));
        QCOMPARE(m_messages, QStringList());
        // Browse rules out an edit or insert that was begun and left open without a dialog.
        QCOMPARE(rows.state(), Query::State::Browse);
        QVERIFY(rows.isEmpty());
    });
}

// Double click, Enter and Modifica must edit the current row; Insert and Adiciona must start a new
// one. The ampersands belong to the action texts, which the test compares as they stand.
void tst_SubRecordList::gridCommandsOpenTheDialog_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("state"); // of the list's query while the dialog shows
    QTest::newRow("double click") << "double click" << int(Query::State::Edit);
    QTest::newRow("Enter") << "Enter" << int(Query::State::Edit);
    QTest::newRow("Insert") << "Insert" << int(Query::State::Insert);
    QTest::newRow("menu: Modifica") << "&Modifica" << int(Query::State::Edit);
    QTest::newRow("menu: Adiciona") << "&Adiciona" << int(Query::State::Insert);
}

void tst_SubRecordList::gridCommandsOpenTheDialog()
{
    QFETCH(QString, how);
    QFETCH(int, state);
    whileShown(1, [&] {
        // The list's page has to be the current one before events are processed: the double click
        // below takes its position from the laid-out grid.
        detalhe()->pgcParametros->setCurrentWidget(detalhe()->findChild<QWidget *>(QStringLiteral("tabParametrosPedidoFrota")));
        QCoreApplication::processEvents(); // laid out
        DBGrid *view = grid("cxGridViagemCTeFrotaDBTableView");
        Query &rows = list("Q_ParametrosPedidoFrota");
        rows.setRecNo(1);
        // The key of the row the list stands on before the command. In the Edit cases the dialog
        // must open on this same row.
        const QString current = rows.fieldByName(QStringLiteral("ID_PARAMETROS_PEDIDO_FROTAS")).asString();
        auto *menu = view->findChild<QMenu *>();
        QStringList items;
        // Texts and order are both compared, so a menu item added or moved shows up here.
        for (QAction *a : menu->actions())
            items << a->text();
        QCOMPARE(items, (QStringList{"&Adiciona", "&Modifica", "&Exclui"}));
        const bool shown = inDialog(dialogOf(QStringLiteral("Q_ParametrosPedidoFrota")), [&] {
            view->setFocus();
            if (how == u"double click") {
                // A real double click starts with a press.
                const QPoint cell = view->visualRect(view->model()->index(1, 1)).center();
                // visualRect gives viewport coordinates and an item view takes its mouse events
                // there, so both clicks go to the viewport and not to the grid itself.
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell);
                QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell);
            } else if (how == u"Enter") {
                QTest::keyClick(view, Qt::Key_Return);
            } else if (how == u"Insert") {
                QTest::keyClick(view, Qt::Key_Insert);
            } else {
                // The actions are triggered without opening the menu. Should no text match,
                // nothing happens, shown stays false and the test fails below.
                for (QAction *a : menu->actions()) {
                    if (a->text() == how)
                        a->trigger();
                }
            }
        }, [&] {
            // These checks run while the dialog is up. A failing QCOMPARE returns from this lambda
            // only; the test is marked as failed all the same, but the code after inDialog still
            // runs.
            QCOMPARE(int(rows.state()), state);
            if (state == int(Query::State::Edit))
                QCOMPARE(rows.fieldByName(QStringLiteral("ID_PARAMETROS_PEDIDO_FROTAS")).asString(), current);
        });
        // Without this check a command that opens nothing would pass, as the state checks above
        // would never have run.
        QVERIFY(shown);
        // Closing a new row asks: it holds its key and company.
        const QStringList asked{QStringLiteral("C:Dados alterados. Deseja gravar o registro?")};
        QCOMPARE(m_messages, state == int(Query::State::Insert) ? asked : QStringList());
    });
}

// The company column differs by table. An own-fleet row has CODIGO_EMPRESA as an entered value, 6
// in this test, and keeps the company of the parameters, 2, in CODIGO_EMPRESA_PARAMETROS; a
// declaration model keeps it in CODIGO_EMPRESA.
void tst_SubRecordList::addedRowTakesKeyAndCompany_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("company");
    QTest::newRow("own-fleet category") << "Q_ParametrosPedidoFrota" << "btnInserirParametroCteFrotaPropria"
                                        << "korva_ven.parametros_pedido_frotas" << "ID_PARAMETROS_PEDIDO_FROTAS"
                                        << "CODIGO_EMPRESA_PARAMETROS";
    QTest::newRow("declaration model") << "Q_Documentos" << "btnInserirModeloDocumento"
                                       << "korva_ven.documentos_transportadora" << "ID_DOCUMENTOS_TRANSPORTADORA"
                                       << "CODIGO_EMPRESA";
}

void tst_SubRecordList::addedRowTakesKeyAndCompany()
{
    QFETCH(QString, query);
    QFETCH(QString, command);
    QFETCH(QString, table);
    QFETCH(QString, key);
    QFETCH(QString, company);
    // Read before the screen opens, so that the key given to the new row can be compared with the
    // highest one already stored.
    const int stored = maxKey(table, key).toInt();
    // Declared outside the lambda because the query after whileShown looks the stored row up by
    // this key.
    int next = 0;
    whileShown(2, [&] {
        Query &rows = *detalhe()->query(query);
        const int before = rows.recordCount();
        QVERIFY(inDialog(dialogOf(query), [&] { detalhe()->findChild<QToolButton *>(command)->click(); }, [&] {
            next = int(rows.fieldByName(key).asInteger()); // from the sequence, as the row is inserted
            QVERIFY(next > stored);
            // 2 is the company passed to whileShown. It is checked before the test fills in a
            // field, so the insert itself must have set it.
            QCOMPARE(rows.fieldByName(company).asInteger(), 2);
            if (query == u"Q_Documentos") {
                put(rows, "CODIGO_ENTIDADE", QStringLiteral("3002"));
                put(rows, "ID_MODELO_DOCUMENTO", QStringLiteral("6"));
            } else {
                put(rows, "CODIGO_EMPRESA", QStringLiteral("6"));
                put(rows, "ID_CATEGORIA_CTE", QStringLiteral("1"));
            }
            // A successful save closes the dialog. If it stays open, the recorded messages are
            // printed as the reason.
            dialogOf(query)->B_Grava->click();
            QVERIFY2(!dialogOf(query)->isVisible(), qPrintable(m_messages.join(u'\n')));
        }));
        // Reopened: the row as the list's statement reads it.
        QCOMPARE(rows.recordCount(), before + 1);
        // Together with the check for pending updates this shows that the new row is not merely
        // held in the list's query.
        QCOMPARE(rows.state(), Query::State::Browse);
        QVERIFY(!rows.updatesPending());
    });
    // The three-argument arg fills %1 to %3 in one pass, and the second arg then puts the number
    // into %4.
    QCOMPARE(m_session->scalar(QStringLiteral("select %1 from %2 where %3 = %4").arg(company, table, key).arg(next)),
             QStringLiteral("2"));
}

// The test changes the parameters row and adds to a list without saving the parameters itself. The
// version must still be in the database at the end.
void tst_SubRecordList::parametersRowIsStoredFirst()
{
    whileShown(1, [&] {
        auto *versao = detalhe()->findChild<DBEdit *>(QStringLiteral("edtVersaoLayoutCTe"));
        type(versao, QStringLiteral("4.02"));
        // Calling click() on a button from code does not move the focus, so Tab takes it off the
        // edit as a user's click would.
        QTest::keyClick(versao, Qt::Key_Tab);
        QVERIFY(inDialog(dialogOf(QStringLiteral("Q_ParametrosPedidoFrota")),
                         [&] { button("btnInserirParametroCteFrotaPropria")->click(); }, [] {}));
        QCOMPARE(m_list->MainTable.state(), Query::State::Edit); // still being edited
    });
    QCOMPARE(m_session->scalar(QStringLiteral("select versao_layout_cte from korva_ven.parametros where codigo_empresa = 1")),
             QStringLiteral("4.02"));
}

// Company 1 starts with three rows: a yes leaves 2, a no leaves all 3.
void tst_SubRecordList::removalAsksFirst_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("left");
    QTest::newRow("button, yes") << "button" << int(MessageService::Yes) << 2;
    QTest::newRow("button, no") << "button" << int(MessageService::No) << 3;
    QTest::newRow("Ctrl+Del, yes") << "keys" << int(MessageService::Yes) << 2;
}

void tst_SubRecordList::removalAsksFirst()
{
    QFETCH(QString, how);
    QFETCH(int, answer);
    QFETCH(int, left);
    whileShown(1, [&] {
        Query &rows = list("Q_ParametrosPedidoFrota");
        QCOMPARE(rows.recordCount(), 3);
        // Set before the command, since the question is asked and answered while the click or key
        // press is still running.
        m_answer = answer;
        if (how == u"button") {
            button("btnExcluirParametroCteFrotaPropria")->click();
        } else {
            // A widget on a hidden page cannot take the focus, so the keyboard case brings the
            // grid's page to the front first.
            detalhe()->pgcParametros->setCurrentWidget(
                detalhe()->findChild<QWidget *>(QStringLiteral("tabParametrosPedidoFrota")));
            DBGrid *view = grid("cxGridViagemCTeFrotaDBTableView");
            view->setFocus();
            QTest::keyClick(view, Qt::Key_Delete, Qt::ControlModifier);
        }
        // The same single question is expected whichever the answer and whether button or keys
        // were used.
        QCOMPARE(m_messages, QStringList{QStringLiteral("C:Deseja excluir registro?")});
        QCOMPARE(rows.recordCount(), left);
    });
    // Counts the stored rows once the screen is closed: a removal must have reached the database,
    // and a refused one must have left it alone.
    QCOMPARE(m_session->scalar(QStringLiteral(
                 "select count(*) from korva_ven.parametros_pedido_frotas where codigo_empresa_parametros = 1")),
             QString::number(left));
}

// The lists of a new row were opened before it had a company; the row added shows all the same.
void tst_SubRecordList::newParametersRowShowsTheRowAdded()
{
    whileNew([&] {
        detalhe()->DBLookupComboBox1->setKeyValue(5.0);
        // The handler is called by hand because the value was set from code and no drop-down list
        // was closed.
        detalhe()->DBLookupComboBox1CloseUp();
        Query &main = m_list->MainTable;
        // Adding to the list stores this new row first, and the test expects no message on the
        // way, so these fields are filled beforehand.
        main.fieldByName(QStringLiteral("DIAS_FECHAMENTO_AUT_PEDIDO")).setValue(30);
        main.fieldByName(QStringLiteral("QUANTIDADE_DIAS_INSPECAO")).setValue(15);
        main.fieldByName(QStringLiteral("ID_GRUPO_DOCUMENTO")).setValue(1);
        Query &rows = list("Q_Documentos");
        QVERIFY(inDialog(dialogOf(QStringLiteral("Q_Documentos")), [&] { button("btnInserirModeloDocumento")->click(); },
                         [&] {
                             put(rows, "CODIGO_ENTIDADE", QStringLiteral("3002"));
                             put(rows, "ID_MODELO_DOCUMENTO", QStringLiteral("6"));
                             dialogOf(QStringLiteral("Q_Documentos"))->B_Grava->click();
                         }));
        QCOMPARE(m_messages, QStringList());
        QCOMPARE(rows.recordCount(), 1);
        // NOME is not among the fields the test fills in. Its value has to come with the row when
        // the list reads it.
        QCOMPARE(rows.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("LATICÍNIOS BOM PASTO LTDA"));
        // The parameters row is stored now: its company is its key and no longer changes.
        QVERIFY(detalhe()->DBLookupComboBox1->isReadOnly());
    });
    // Company 5 is the one chosen in the combo box above, so the added row was stored under the
    // new parameters row's company.
    QCOMPARE(m_session->scalar(QStringLiteral("select count(*) from korva_ven.documentos_transportadora where codigo_empresa = 5")),
             QStringLiteral("1"));
}

// Expands to main, so each test file builds its own program. The moc output is included below
// because a class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(tst_SubRecordList)
#include "tst_SubRecordList.moc"
