// SPDX-License-Identifier: MIT
// The trip expense account dialog and the lists of page "Fechamento Viagem", mostly on company 2,
// a branch of company 1 with one expense account of its own: the accounts the search offers and
// the check accepts, the chosen account written without moving the focus, the description of a
// stored account as the dialog shows, a changed account and an expense type changed in the grid
// stored under a new key; the grid's commands, removals asked and written at once, and nothing
// done on an empty list.
#include "SubRecordFixture.h"
#include "parameters/U_ParametrosTransportadoraDetalheContaDespesa.h"
#include "widgets/DBLookupComboBox.h"

#include <QMenu>

// Drives the dialog and its lists through the real widgets, then compares the fields of the open
// row, the recorded messages and the table. Tests of the dialog go through inRow(), while those of
// the grids, of removal and of a stored row call whileShown() and work on the list directly.
// accounts() reads a company's rows from the database and drawn() reads the key last taken from
// the sequence, so a new key can be checked without fixing its number. That makes the order
// matter: the row is posted first and drawn() asked afterwards.
class tst_ParametrosTransportadoraDetalheContaDespesa : public QObject, SubRecordFixture
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { startProgram(); }
    void cleanupTestCase() { endProgram(); }
    void init() { startTest(); }
    void cleanup() { endTest(); }

    void searchOffersLeafAccountsOfTheCompanyAndItsHead_data();
    void searchOffersLeafAccountsOfTheCompanyAndItsHead();
    void chosenAccountIsWrittenWithoutMovingTheFocus();
    void typedAccountIsCheckedSilently_data();
    void typedAccountIsCheckedSilently();
    void storedAccountShowsItsDescription();
    void changedAccountIsStoredUnderANewKey();
    void typeChangedInTheGridIsStoredAtOnceUnderANewKey();
    void gridCommands();
    void removalAsksAndIsWrittenAtOnce_data();
    void removalAsksAndIsWrittenAtOnce();

private:
    TF_ParametrosTransportadoraDetalheContaDespesa *dialog() const
    {
        return detalhe()->F_ParametrosTransportadoraDetalheContaDespesa();
    }
    // Runs `steps` in the dialog on a new row, or on the company's first account.
    void inRow(int company, bool change, const std::function<void()> &steps)
    {
        // The list is not moved before the button is clicked, so a change applies to whichever row
        // it stands on when the page shows.
        whileShown(company, [&] {
            QVERIFY(inDialog(dialog(), [&] {
                button(change ? "B_AlterarContaContabilDespesa" : "B_IncluirContaContabilDespesa")->click();
            }, steps));
        });
    }
    // One string per row, as key, account id and expense type: "7|66|2" is key 7, account id 66,
    // type 2.
    QStringList accounts(int company) const
    {
        return m_session->rows(QStringLiteral("select id_parametro_conta_despesa, codigo_conta_contabil, tipo_despesa from "
                                              "korva_ven.parametro_conta_despesa where codigo_empresa = %1 order by 1")
                                   .arg(company));
    }
    // currval gives the number last drawn in this same session and raises an error if none has
    // been drawn yet, so a post has to come first.
    QString drawn() const
    {
        return m_session->scalar(
            QStringLiteral("select korva_ven.sq_parametro_conta_despesa.currval from dual"));
    }
    DBEdit *description() const { return dialog()->findChild<DBEdit *>(QStringLiteral("edtContaDescricao")); }
};

void tst_ParametrosTransportadoraDetalheContaDespesa::searchOffersLeafAccountsOfTheCompanyAndItsHead_data()
{
    QTest::addColumn<int>("company");
    QTest::addColumn<QString>("account");
    QTest::addColumn<bool>("offered");
    QTest::newRow("own leaf account") << 2 << "2009" << true;
    QTest::newRow("leaf account of the head company") << 2 << "1057" << true;
    // A summary account has others below it and cannot be chosen, even when it belongs to the
    // company itself.
    QTest::newRow("own summary account") << 2 << "2006" << false;
    QTest::newRow("summary account of the head company") << 2 << "1039" << false;
    QTest::newRow("inactive account of the head company") << 2 << "1051" << false;
    QTest::newRow("account of another company") << 2 << "3041" << false;
    // The sharing works in one direction: account 2009 is offered to its own company 2 but not to
    // the head company 1, whereas 1057 of company 1 is offered to company 2.
    QTest::newRow("account of a branch") << 1 << "2009" << false;
}

void tst_ParametrosTransportadoraDetalheContaDespesa::searchOffersLeafAccountsOfTheCompanyAndItsHead()
{
    QFETCH(int, company);
    QFETCH(QString, account);
    QFETCH(bool, offered);
    inRow(company, false, [&] {
        QStringList accounts;
        QStringList titles;
        // Runs while the search is open, the one time its query can be read; the click further
        // down returns after the search has closed.
        LookupScript::whenModal(F_PesquisaGlobal5, [&] {
            Query &q = F_PesquisaGlobal5->Query;
            // The titles are the field names of the query itself, so their text and order are part
            // of what is tested.
            for (int i = 0; i < q.fieldCount(); ++i)
                titles << q.field(i).fieldName();
            for (q.first(); !q.eof(); q.next())
                accounts << q.field(0).asString();
        });
        dialog()->btnConta->click();
        QCOMPARE(titles, (QStringList{"Conta", "Classificação", "Descrição"}));
        // Guards the rows that expect an account to be missing: an empty list would pass them
        // without proving anything.
        QVERIFY(accounts.size() > 3);
        QCOMPARE(accounts.contains(account), offered);
    });
}

void tst_ParametrosTransportadoraDetalheContaDespesa::chosenAccountIsWrittenWithoutMovingTheFocus()
{
    inRow(2, false, [&] {
        // The focus is put on the expense type first so that a search that moved it to the account
        // field would show at the end.
        dialog()->cmbTipoDespesas->setFocus();
        QString searchedColumn;
        LookupScript::whenModal(F_PesquisaGlobal5, [&] {
            // Read inside the open search, to see which column it starts on before anything is
            // chosen.
            searchedColumn = F_PesquisaGlobal5->findChild<QComboBox *>(QStringLiteral("ComboBox1"))->currentText();
            Query &q = F_PesquisaGlobal5->Query;
            // The loop has no end test and counts on 1057 being offered to company 2.
            for (q.first(); q.field(0).asString() != u"1057"; q.next()) {}
            F_PesquisaGlobal5->B_OK->click();
        });
        dialog()->btnConta->click();
        QCOMPARE(searchedColumn, QStringLiteral("Descrição"));
        Query &row = list("Q_ContasDespesa");
        // Two fields are written: CONTA holds the code the user sees, CODIGO_CONTA_CONTABIL the id
        // that is stored. They are separate values, as account 2005 with id 62 shows, so one
        // cannot be worked out from the other.
        QCOMPARE(row.fieldByName(QStringLiteral("CONTA")).asString(), QStringLiteral("1057"));
        QCOMPARE(row.fieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).asString(), QStringLiteral("57"));
        QCOMPARE(description()->text(), QStringLiteral("TARIFAS BANCÁRIAS"));
        // focusWidget() names the child that has the focus within the dialog, even if the window
        // itself is not the active one.
        QCOMPARE(dialog()->focusWidget(), dialog()->cmbTipoDespesas);
        QCOMPARE(m_messages, QStringList());
    });
}

void tst_ParametrosTransportadoraDetalheContaDespesa::typedAccountIsCheckedSilently_data()
{
    QTest::addColumn<QString>("account");
    // The id expected in the row after the field is left; empty where the account is refused or
    // the field was emptied.
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("shown");
    QTest::newRow("own account") << "2005" << "62" << "FUNDO FIXO DE VIAGENS - FILIAL JOINVILLE";
    QTest::newRow("account of the head company") << "1041" << "41" << "PEDÁGIOS";
    QTest::newRow("inactive") << "1051" << "" << "";
    QTest::newRow("with children") << "1039" << "" << "";
    QTest::newRow("of another company") << "3041" << "" << "";
    QTest::newRow("no such account") << "99999" << "" << "";
    QTest::newRow("emptied") << "" << "" << "";
}

// An account the list does not take clears the account and its description, without a message;
// the focus moves on.
void tst_ParametrosTransportadoraDetalheContaDespesa::typedAccountIsCheckedSilently()
{
    QFETCH(QString, account);
    QFETCH(QString, id);
    QFETCH(QString, shown);
    inRow(2, false, [&] {
        // An accepted account goes in first, so that its description is there to be cleared.
        // Without this step a refused code would find the field empty already and the test could
        // not tell clearing from doing nothing.
        type(dialog()->edtConta, QStringLiteral("2009"));
        QTest::keyClick(dialog()->edtConta, Qt::Key_Tab);
        QCOMPARE(description()->text(), QStringLiteral("DESPESAS DE VIAGEM - FILIAL JOINVILLE"));
        // The second code replaces the first. With 1041 the row ends with id 41 and "PEDÁGIOS",
        // with 1051 both are empty.
        type(dialog()->edtConta, account);
        QTest::keyClick(dialog()->edtConta, Qt::Key_Tab);
        QCOMPARE(description()->text(), shown);
        QCOMPARE(list("Q_ContasDespesa").fieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).asString(), id);
        QVERIFY(!dialog()->edtConta->hasFocus());
        QCOMPARE(m_messages, QStringList());
    });
}

// The account is checked as the dialog shows: a description the list lost is filled in again.
void tst_ParametrosTransportadoraDetalheContaDespesa::storedAccountShowsItsDescription()
{
    whileShown(2, [&] {
        Query &rows = list("Q_ContasDespesa");
        rows.edit();
        // Just the description is emptied and the account stays in the row, so the text seen in
        // the dialog must have been looked up anew.
        rows.fieldByName(QStringLiteral("DESCRICAO")).clear();
        QVERIFY(inDialog(dialog(), [&] { button("B_AlterarContaContabilDespesa")->click(); }, [&] {
            QCOMPARE(description()->text(), QStringLiteral("DESPESAS DE VIAGEM - FILIAL JOINVILLE"));
            // The row holds expense type 2, which the combo box shows as text.
            QCOMPARE(dialog()->cmbTipoDespesas->currentText(), QStringLiteral("PEDAGIOS"));
        }));
        QCOMPARE(m_messages, QStringList());
    });
}

// The key is drawn at every post and written by the modify statement.
void tst_ParametrosTransportadoraDetalheContaDespesa::changedAccountIsStoredUnderANewKey()
{
    // Fixes the starting point: company 2 has a single account, under key 7.
    QCOMPARE(accounts(2), QStringList{QStringLiteral("7|66|2")});
    inRow(2, true, [&] {
        type(dialog()->edtConta, QStringLiteral("1041"));
        QTest::keyClick(dialog()->edtConta, Qt::Key_Tab);
        dialog()->cmbTipoDespesas->setFocus();
        // One step up in the list goes from type 2 to type 1, the number expected in the table at
        // the end.
        QTest::keyClick(dialog()->cmbTipoDespesas, Qt::Key_Up); // from "PEDAGIOS"
        QCOMPARE(dialog()->cmbTipoDespesas->currentText(), QStringLiteral("DESCARGAS"));
        dialog()->B_Grava->click();
        // If the post is refused the dialog stays open, and the messages gathered so far are
        // printed as the reason.
        QVERIFY2(!dialog()->isVisible(), qPrintable(m_messages.join(u'\n')));
        // Reopened: the row as the list reads it.
        QCOMPARE(list("Q_ContasDespesa").fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("PEDÁGIOS"));
    });
    // Comparing the whole list shows that the row was rewritten and not added: key 7 is gone and
    // one row remains, with account id 41 and type 1 under the drawn key.
    QCOMPARE(accounts(2), QStringList{drawn() + QStringLiteral("|41|1")});
}

// Only the expense type may be changed in the grid; the change is written as it is made, the
// row under a new key.
void tst_ParametrosTransportadoraDetalheContaDespesa::typeChangedInTheGridIsStoredAtOnceUnderANewKey()
{
    whileShown(2, [&] {
        DBGrid *view = grid("cxGridContasDespesaDBTableView");
        QAbstractItemModel *model = view->model();
        // Columns 0 and 1 must refuse editing; column 2 is the expense type.
        QVERIFY(!(model->flags(model->index(0, 0)) & Qt::ItemIsEditable));
        QVERIFY(!(model->flags(model->index(0, 1)) & Qt::ItemIsEditable));
        QVERIFY(model->flags(model->index(0, 2)) & Qt::ItemIsEditable);
        QCOMPARE(model->index(0, 2).data().toString(), QStringLiteral("PEDAGIOS"));
        // The model takes the number of the type while the cell displays its text: 0 goes in and
        // "OUTROS" is shown, in place of 2 and "PEDAGIOS".
        QVERIFY(model->setData(model->index(0, 2), 0.0, Qt::EditRole));
        // Read while the screen is still open, so the change cannot have been stored by closing
        // it. The account id 66 is untouched and the key is new.
        QCOMPARE(accounts(2), QStringList{drawn() + QStringLiteral("|66|0")});
        QCOMPARE(model->index(0, 2).data().toString(), QStringLiteral("OUTROS"));
        // The list must have no change left waiting, or a later save could write the same row
        // again.
        QVERIFY(!list("Q_ContasDespesa").updatesPending());
    });
    QCOMPARE(m_messages, QStringList());
}

// "&Adiciona" and "&Exclui" in the grid's menu, no "&Modifica"; a double click changes the row.
void tst_ParametrosTransportadoraDetalheContaDespesa::gridCommands()
{
    // Company 1 is used because the double click needs a second row, and company 2 has one
    // account.
    whileShown(1, [&] {
        // The tab has to be in front, and its pending events handled, before cell positions are
        // asked for and mouse events sent to them.
        detalhe()->pgcParametros->setCurrentWidget(detalhe()->findChild<QWidget *>(QStringLiteral("tabFechamentoViagem")));
        QCoreApplication::processEvents();
        for (const char *name : {"cxGridContasDespesaDBTableView", "cxGridContaDedutivaComissaoDBTableView"}) {
            QStringList items;
            // The menu is read as a child of the grid without being opened; comparing the full
            // list also proves that no third command is there.
            for (QAction *a : grid(name)->findChild<QMenu *>()->actions())
                items << a->text();
            QCOMPARE(items, (QStringList{"&Adiciona", "&Exclui"}));
        }
        DBGrid *view = grid("cxGridContasDespesaDBTableView");
        Query &rows = list("Q_ContasDespesa");
        rows.setRecNo(1);
        // Kept to compare with the account the dialog has open after the double click.
        const QString current = rows.fieldByName(QStringLiteral("CONTA")).asString();
        QVERIFY(inDialog(dialog(), [&] {
            const QPoint cell = view->visualRect(view->model()->index(1, 0)).center();
            // Item views receive mouse events on their viewport, and visualRect() gives positions
            // in its coordinates. The single click comes first, as it would from a user.
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell);
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell);
        }, [&] {
            QCOMPARE(rows.state(), Query::State::Edit);
            QCOMPARE(rows.fieldByName(QStringLiteral("CONTA")).asString(), current);
        }));
        // The Insert key is the keyboard's way to a new row: the same dialog opens, this time with
        // the list in Insert state.
        QVERIFY(inDialog(dialog(), [&] {
            view->setFocus();
            QTest::keyClick(view, Qt::Key_Insert);
        }, [&] { QCOMPARE(rows.state(), Query::State::Insert); }));
    });
}

void tst_ParametrosTransportadoraDetalheContaDespesa::removalAsksAndIsWrittenAtOnce_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("table");
    // The answers are cast to int because Qt Test requires a value to have exactly the type of its
    // column.
    QTest::addColumn<int>("answer");
    QTest::newRow("expense account, yes") << "Q_ContasDespesa" << "B_ExcluirContaContabilDespesa"
                                          << "korva_ven.parametro_conta_despesa" << int(MessageService::Yes);
    QTest::newRow("expense account, no") << "Q_ContasDespesa" << "B_ExcluirContaContabilDespesa"
                                         << "korva_ven.parametro_conta_despesa" << int(MessageService::No);
    // The commission accounts run through the same steps; both lists have a CONTA field and both
    // tables a codigo_empresa column, which the test relies on.
    QTest::newRow("commission account, yes") << "Q_ContaDedutivaComissao" << "SpeedButton3"
                                             << "korva_ven.contas_deducao_automatica_com" << int(MessageService::Yes);
    QTest::newRow("commission account, no") << "Q_ContaDedutivaComissao" << "SpeedButton3"
                                            << "korva_ven.contas_deducao_automatica_com" << int(MessageService::No);
}

// The question, then the row deleted and the deletion written before the screen is left; no row
// dialog shows.
void tst_ParametrosTransportadoraDetalheContaDespesa::removalAsksAndIsWrittenAtOnce()
{
    QFETCH(QString, query);
    QFETCH(QString, command);
    QFETCH(QString, table);
    QFETCH(int, answer);
    const QString count = QStringLiteral("select count(*) from %1 where codigo_empresa = 1").arg(table);
    const int before = m_session->scalar(count).toInt();
    // With Yes one row goes, so 5 would become 4; with No the count stays.
    const int left = answer == MessageService::Yes ? before - 1 : before;
    whileShown(1, [&] {
        Query &rows = *detalhe()->query(query);
        rows.setRecNo(1);
        const QString removed = rows.fieldByName(QStringLiteral("CONTA")).asString();
        // The answer has to be set before the click, since the question is asked and answered
        // while the click runs.
        m_answer = answer;
        // inDialog() is expected to report that the dialog never showed, hence the negation and
        // the empty steps.
        QVERIFY(!inDialog(dialog(), [&] { button(command.toLatin1().constData())->click(); }, [] {}));
        QCOMPARE(m_messages, QStringList{QStringLiteral("C:Deseja excluir registro?")});
        // The table, the list on screen and the pending changes are checked in turn: a deletion
        // made in the list alone would fail at the first of them.
        QCOMPARE(m_session->scalar(count).toInt(), left);
        QCOMPARE(rows.recordCount(), left);
        QVERIFY(!rows.updatesPending());
        QStringList shown;
        // The counts show that one row went; this walk shows that it was the one the list stood
        // on.
        for (rows.first(); !rows.eof(); rows.next())
            shown << rows.fieldByName(QStringLiteral("CONTA")).asString();
        QCOMPARE(shown.contains(removed), answer != MessageService::Yes);
    });
}

// Like the category tests, these have a main() of their own, so the two files must be built as
// separate programs.
QTEST_MAIN(tst_ParametrosTransportadoraDetalheContaDespesa)
#include "tst_ParametrosTransportadoraDetalheContaDespesa.moc"
