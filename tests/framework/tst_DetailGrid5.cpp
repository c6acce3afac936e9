// SPDX-License-Identifier: MIT
// The detail screen on a real table: saving, a failed save, deleting, the closing question and
// the lock of a user without the update right.
#include "BancoScreens.h"
#include "core/KorvaException.h"
#include "standin/DemoSession.h"
#include "support/MessageScript.h"
#include "widgets/MessageService.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QtTest>

// Drives the detail screen over the bank table and compares what it shows, asks and raises with
// what ends up stored. Each test starts from a list in which bank 901 is the sole row from 900 up.
// Some tests open the modal screen through whileShown and act inside it, while others point the
// detail at the query and call Grava or ExcluiRegistro directly. Questions and errors are
// collected in two lists, and m_answer decides how a question is answered, so it must be set
// before the action that asks.
class tst_DetailGrid5 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void savesANewRow();
    void failedSaveKeepsTypedValues();
    void deleteAsks_data();
    void deleteAsks();
    void closingQuestion_data();
    void closingQuestion();
    void nothingTypedAsksNothing();
    void lockWithoutUpdateRightAndItsUndoing();
    void consultDisablesSaving();
    void validationInFocusedFieldStopsNew();
    void commitHookRunsInsideTheTransaction_data();
    void commitHookRunsInsideTheTransaction();
    void failedDeleteRollsBackAndRestoresTheRow();
    void callersTransactionIsLeftToTheCaller_data();
    void callersTransactionIsLeftToTheCaller();

private:
    // Runs `inside` once the modal screen is up, then lets `start` open it.
    void whileShown(const std::function<void()> &inside, const std::function<void()> &start);
    void type(DBEdit *edit, const QString &text);
    // By default it covers codes from 900 up, the range that init clears and the tests fill.
    QStringList banks(const QString &where = QStringLiteral("codigo_banco >= 900"));
    // Puts the list on bank 901 and gives the detail screen its query, as the list's commands do.
    Query &onBank901();

    // Reverse destruction takes the list first, then the session, then the file.
    std::unique_ptr<DemoFile> m_file;
    std::unique_ptr<DemoSession> m_session;
    std::unique_ptr<Bancos> m_list;
    QStringList m_asked;
    QStringList m_errors;
    // Tests change this after it was handed to MessageScript, to choose the answer to the next
    // question.
    int m_answer = MessageService::Yes;
};

void tst_DetailGrid5::initTestCase()
{
    // One file serves the whole class, so init has to undo what the previous test stored.
    m_file = std::make_unique<DemoFile>();
    MessageScript::record(m_asked, m_answer);
    MessageScript::catchErrors(m_errors);
}

void tst_DetailGrid5::init()
{
    m_session = std::make_unique<DemoSession>(m_file->path(), QStringLiteral("DEMO"));
    // Removes the banks earlier tests left behind, so that 901 can be inserted again and is the
    // highest code.
    m_session->exec(QStringLiteral("delete korva_fin.banco where codigo_banco >= 900"));
    // ATIVO is left out and reads back as 1, which is why the expected rows look like "901|Banco
    // Teste|1".
    m_session->exec(QStringLiteral("insert into korva_fin.banco (codigo_banco, nome) values (901, 'Banco Teste')"));
    m_list = std::make_unique<Bancos>();
    m_list->show();
    // Showing the list is what opens its query; without an open query the tests below would have
    // no row to work on.
    QVERIFY(m_list->MainTable.isActive());
    // Cleared after the list is shown, so that nothing said while it opened counts as the test's
    // own.
    m_asked.clear();
    m_errors.clear();
    m_answer = MessageService::Yes;
}

void tst_DetailGrid5::cleanup()
{
    // The list's query works on the session, so the list goes first.
    m_list.reset();
    m_session.reset();
}

// `start` blocks while the modal screen is open, so the timer is queued first and fires inside
// that screen's event loop. The captured references stay valid because `start` returns after the
// screen has closed.
void tst_DetailGrid5::whileShown(const std::function<void()> &inside, const std::function<void()> &start)
{
    bool ran = false;
    QTimer::singleShot(0, m_list->detalhe, [&] {
        ran = true;
        QApplication::setActiveWindow(m_list->detalhe);
        inside();
        if (m_list->detalhe->isVisible()) {
            // A screen that `inside` left open is closed with No, so its edits are dropped and
            // can't alter the stored rows. Tests that need another answer must set it again
            // afterwards.
            m_answer = MessageService::No;
            m_list->detalhe->B_Sair->click();
        }
    });
    start();
    // Without this check a screen that failed to open would let the test pass with its inner
    // checks skipped.
    QVERIFY(ran);
}

void tst_DetailGrid5::type(DBEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Reads on the session the screen saves through, so it also sees changes that are not committed
// yet; the transaction tests rely on that. A row comes back as "901|Banco Teste|1".
QStringList tst_DetailGrid5::banks(const QString &where)
{
    return m_session->rows(QStringLiteral("select codigo_banco, nome, ativo from korva_fin.banco where ") + where
                           + QStringLiteral(" order by 1"));
}

void tst_DetailGrid5::savesANewRow()
{
    BancoDetalhe *d = m_list->detalhe;
    whileShown(
        [&] {
            QCOMPARE(QApplication::focusWidget(), d->edtCodigo); // the first field
            type(d->edtCodigo, QStringLiteral("902"));
            type(d->edtNome, QStringLiteral("Banco Novo"));
            d->B_Grava->click();
            QVERIFY(!d->isVisible());
        },
        [&] { m_list->B_Novo->click(); });
    QVERIFY(m_errors.isEmpty());
    QCOMPARE(banks(), (QStringList{"901|Banco Teste|1", "902|Banco Novo|1"}));
    QVERIFY(!m_list->MainTable.updatesPending());
    // After the save the list must be out of insert mode and stand on the new bank, not on the row
    // it held before.
    QCOMPARE(m_list->MainTable.state(), Query::State::Browse);
    QCOMPARE(m_list->MainTable.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Banco Novo"));
}

void tst_DetailGrid5::failedSaveKeepsTypedValues()
{
    BancoDetalhe *d = m_list->detalhe;
    whileShown(
        [&] {
            type(d->edtCodigo, QStringLiteral("901")); // taken
            type(d->edtNome, QStringLiteral("Duplicado"));
            d->B_Grava->click();
            QCOMPARE(m_errors.size(), 1);
            QVERIFY2(m_errors.first().contains(QLatin1String("UNIQUE"), Qt::CaseInsensitive), qPrintable(m_errors.first()));
            QVERIFY(d->isVisible());
            // Either state will do, as long as the row is still being edited and can be corrected
            // and saved again.
            QVERIFY(m_list->MainTable.state() == Query::State::Edit || m_list->MainTable.state() == Query::State::Insert);
            QCOMPARE(d->edtNome->text(), QStringLiteral("Duplicado"));
            // The failed save must roll back its own transaction, or the second attempt would
            // start inside the first.
            QVERIFY(!m_session->database().inTransaction());
            // Corrected, it saves.
            type(d->edtCodigo, QStringLiteral("903"));
            d->edtNome->setFocus();
            d->B_Grava->click();
            QVERIFY(!d->isVisible());
        },
        [&] { m_list->B_Novo->click(); });
    QCOMPARE(banks(), (QStringList{"901|Banco Teste|1", "903|Duplicado|1"}));
}

// When no question is asked, `retorno` stands in for the answer. Both such cases set `answer` to
// the opposite outcome, so a question put by mistake would turn the result around and fail the
// test.
void tst_DetailGrid5::deleteAsks_data()
{
    QTest::addColumn<bool>("pergunta");
    QTest::addColumn<int>("retorno");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("asked, yes") << true << 0 << int(MessageService::Yes) << true;
    QTest::newRow("asked, no") << true << 0 << int(MessageService::No) << false;
    QTest::newRow("not asked, yes given") << false << int(MessageService::Yes) << int(MessageService::No) << true;
    QTest::newRow("not asked, nothing given") << false << 0 << int(MessageService::Yes) << false;
}

void tst_DetailGrid5::deleteAsks()
{
    QFETCH(bool, pergunta);
    QFETCH(int, retorno);
    QFETCH(int, answer);
    QFETCH(bool, deleted);
    m_answer = answer;
    Query &q = m_list->MainTable;
    // Also stops at the end of the list, so a missing bank fails the checks below and does not
    // loop forever.
    for (q.first(); !q.eof() && q.fieldByName(QStringLiteral("CODIGO_BANCO")).asInteger() != 901; q.next()) {
    }
    m_list->detalhe->ExcluiRegistro(q, pergunta, retorno);
    QCOMPARE(m_asked, pergunta ? QStringList{"Deseja excluir registro?"} : QStringList{});
    // Bank 901 is the one row init leaves in this range, so an empty result means it was deleted.
    QCOMPARE(banks().isEmpty(), deleted);
    QVERIFY(!q.updatesPending());
}

void tst_DetailGrid5::closingQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("stays");
    QTest::addColumn<QString>("stored");
    QTest::newRow("yes saves") << int(MessageService::Yes) << false << "901|Banco Alterado|1";
    QTest::newRow("no discards") << int(MessageService::No) << false << "901|Banco Teste|1";
    // Here whileShown closes the screen afterwards with No, which is why the old name is still the
    // one expected in the table.
    QTest::newRow("cancel stays") << int(MessageService::Cancel) << true << "901|Banco Teste|1";
}

void tst_DetailGrid5::closingQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, stays);
    QFETCH(QString, stored);
    BancoDetalhe *d = m_list->detalhe;
    Query &q = m_list->MainTable;
    // The list is sorted by code and init removed the others from 900 up, so the last row is bank
    // 901.
    q.last();
    whileShown(
        [&] {
            type(d->edtNome, QStringLiteral("Banco Alterado"));
            m_answer = answer;
            d->B_Sair->click();
            // Checked at once, since in the cancel case the closing click in whileShown asks the
            // same question again.
            QCOMPARE(m_asked, QStringList{"Dados alterados. Deseja gravar o registro?"});
            QCOMPARE(d->isVisible(), stays);
        },
        [&] { m_list->B_Altera->click(); });
    QCOMPARE(banks(), QStringList{stored});
    // The list shows what is stored.
    QCOMPARE(q.fieldByName(QStringLiteral("NOME")).asString(), stored.section(u'|', 1, 1));
    QVERIFY(!q.updatesPending());
}

// Opening on a new row and leaving it untouched must take that row out again, so the list has as
// many rows as before.
void tst_DetailGrid5::nothingTypedAsksNothing()
{
    const int before = m_list->MainTable.recordCount();
    whileShown([&] { m_list->detalhe->B_Sair->click(); }, [&] { m_list->B_Novo->click(); });
    QVERIFY(m_asked.isEmpty());
    QCOMPARE(m_list->MainTable.recordCount(), before);
    QCOMPARE(m_list->MainTable.state(), Query::State::Browse);
}

void tst_DetailGrid5::lockWithoutUpdateRightAndItsUndoing()
{
    BancoDetalhe *d = m_list->detalhe;
    // Made writable first, so that the lock has something to change and its undoing can be told
    // from a grid that was read-only all along.
    d->grid->setReadOnly(false);
    // The user is switched before the screen opens, so the lock is already in place when the
    // checks run.
    m_session->setUser(QStringLiteral("CONSULTA"));
    whileShown(
        [&] {
            // Compares each button with "is it B_Sair", so the test fails both when another button
            // stays enabled and when the way out is locked.
            for (QToolButton *b : d->findChildren<QToolButton *>())
                QCOMPARE(b->isEnabled(), b == d->B_Sair);
            for (QAction *a : d->findChildren<QAction *>()) {
                if (!a->isSeparator())
                    QCOMPARE(a->isEnabled(), a == d->Sair1);
            }
            QVERIFY(d->grid->isReadOnly());
            type(d->edtNome, QStringLiteral("Sem direito"));
            // With Yes as the answer, a question asked by mistake would try to save and show up in
            // the stored row as well.
            m_answer = MessageService::Yes;
            d->B_Sair->click();
            QVERIFY(m_asked.isEmpty()); // closing asks nothing
            QVERIFY(!d->isVisible());
        },
        [&] { m_list->B_Altera->click(); });
    QCOMPARE(banks(), QStringList{"901|Banco Teste|1"});

    // The next new row gives every locked component its state back.
    m_session->setUser(QStringLiteral("DEMO"));
    // The same detail object is used again on purpose: what the lock changed on it must not carry
    // over to a user who has the right.
    whileShown(
        [&] {
            QVERIFY(d->B_Grava->isEnabled() && d->B_Novo->isEnabled() && d->Grava1->isEnabled());
            QVERIFY(!d->grid->isReadOnly());
            QCOMPARE(QApplication::focusWidget(), d->edtCodigo); // the show handler is back
        },
        [&] { d->NovoRegistro(m_list->MainTable); });
}

void tst_DetailGrid5::consultDisablesSaving()
{
    BancoDetalhe *d = m_list->detalhe;
    whileShown([&] { QVERIFY(!d->B_Grava->isEnabled() && !d->B_Novo->isEnabled() && !d->Grava1->isEnabled() && !d->Novo1->isEnabled()); },
               [&] { d->ConsultaRegistro(m_list->MainTable); });
    // ConsultaRegistro returns once the screen has closed, and by then the commands must be
    // enabled again for the next opening.
    QVERIFY(d->B_Grava->isEnabled() && d->Novo1->isEnabled());
}

void tst_DetailGrid5::validationInFocusedFieldStopsNew()
{
    BancoDetalhe *d = m_list->detalhe;
    int checks = 0;
    // Throwing from the exit handler is how a field refuses its value here.
    d->edtNome->onExit = [&](QObject *) {
        ++checks;
        throw KorvaException(QStringLiteral("Nome inválido"));
    };
    whileShown(
        [&] {
            type(d->edtCodigo, QStringLiteral("904"));
            type(d->edtNome, QStringLiteral("X"));
            // A click made by code does not move the focus, so edtNome is not left on its own and
            // the command has to run its check. The count of one shows that the check is not
            // repeated when the focus is put back.
            d->B_Novo->click();
            QCOMPARE(checks, 1);
            QCOMPARE(m_errors, QStringList{"Nome inválido"});
            QCOMPARE(QApplication::focusWidget(), d->edtNome);
            QVERIFY(d->edtNome->onExit); // attached again
            // Removed before the screen is closed, or leaving the field would throw once more.
            d->edtNome->onExit = {};
        },
        [&] { m_list->B_Novo->click(); });
    QCOMPARE(banks(), QStringList{"901|Banco Teste|1"});
}

// The loop finds the row and the pointer lets Grava and ExcluiRegistro work on it with the screen
// unopened.
Query &tst_DetailGrid5::onBank901()
{
    Query &q = m_list->MainTable;
    for (q.first(); !q.eof() && q.fieldByName(QStringLiteral("CODIGO_BANCO")).asInteger() != 901; q.next()) {
    }
    m_list->detalhe->MainTable = &q;
    return q;
}

void tst_DetailGrid5::commitHookRunsInsideTheTransaction_data()
{
    QTest::addColumn<bool>("exclusao");
    QTest::addColumn<QStringList>("seenInside");
    QTest::newRow("save") << false << QStringList{"901|Banco Gravado|1"};
    QTest::newRow("delete") << true << QStringList{};
}

void tst_DetailGrid5::commitHookRunsInsideTheTransaction()
{
    QFETCH(bool, exclusao);
    QFETCH(QStringList, seenInside);
    Query &q = onBank901();
    QList<bool> flags;
    bool inside = false;
    QStringList seen;
    // The hook gets true for a delete and false for a save. It notes what it sees at that moment,
    // so that the checks can be made after the call.
    m_list->detalhe->OnCommit = [&](bool e) {
        flags << e;
        inside = m_session->database().inTransaction();
        seen = banks(); // the applied change, not yet committed
    };
    if (exclusao) {
        m_list->detalhe->ExcluiRegistro(q, false, MessageService::Yes);
    } else {
        q.edit();
        q.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("Banco Gravado"));
        m_list->detalhe->Grava();
    }
    // Comparing the whole list also proves that the hook ran exactly once.
    QCOMPARE(flags, QList<bool>{exclusao});
    QVERIFY(inside);
    QCOMPARE(seen, seenInside);
    // By now the transaction has ended, and the rows still match what the hook saw, so the change
    // was kept.
    QVERIFY(!m_session->database().inTransaction());
    QCOMPARE(banks(), seenInside);
}

void tst_DetailGrid5::failedDeleteRollsBackAndRestoresTheRow()
{
    Query &q = onBank901();
    const int before = q.recordCount();
    // The hook throws when the delete is already applied but not committed, which is the latest
    // point at which it can still be undone.
    m_list->detalhe->OnCommit = [](bool) { throw KorvaException(QStringLiteral("falha ao contabilizar")); };
    QVERIFY_THROWS_EXCEPTION(KorvaException, m_list->detalhe->ExcluiRegistro(q, false, MessageService::Yes));
    QVERIFY(!m_session->database().inTransaction());
    QCOMPARE(banks(), QStringList{"901|Banco Teste|1"});
    // The rollback restores the table, but the query had dropped the row from its own rows as
    // well. It must come back there too, as the current row and with no update waiting.
    QCOMPARE(q.recordCount(), before);
    QVERIFY(!q.updatesPending());
    QCOMPARE(q.fieldByName(QStringLiteral("CODIGO_BANCO")).asInteger(), 901);
    QCOMPARE(q.state(), Query::State::Browse);
}

void tst_DetailGrid5::callersTransactionIsLeftToTheCaller_data()
{
    QTest::addColumn<bool>("fails");
    QTest::newRow("saved") << false;
    QTest::newRow("failed") << true;
}

void tst_DetailGrid5::callersTransactionIsLeftToTheCaller()
{
    QFETCH(bool, fails);
    Database &db = m_session->database();
    // The transaction is opened before the detail is called, so Grava finds one running that is
    // not its own.
    db.startTransaction();
    // Bank 905 marks the caller's work: it would vanish if the detail rolled back.
    m_session->exec(QStringLiteral("insert into korva_fin.banco (codigo_banco, nome) values (905, 'Do Chamador')"));
    Query &q = onBank901();
    if (fails)
        m_list->detalhe->OnCommit = [](bool) { throw KorvaException(QStringLiteral("falha no gancho")); };
    q.edit();
    q.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("Banco Alterado"));
    // The exception must reach the caller, who then decides what becomes of the transaction.
    if (fails)
        QVERIFY_THROWS_EXCEPTION(KorvaException, m_list->detalhe->Grava());
    else
        m_list->detalhe->Grava();
    // Neither committed nor rolled back: the caller's own change is still pending with it.
    QVERIFY(db.inTransaction());
    QVERIFY(banks().contains(QStringLiteral("905|Do Chamador|1")));
    // The caller's rollback must undo both bank 905 and the new name of 901. In the saved case
    // this proves that Grava had not committed.
    db.rollback();
    QCOMPARE(banks(), QStringList{"901|Banco Teste|1"});
}

QTEST_MAIN(tst_DetailGrid5)
#include "tst_DetailGrid5.moc"
