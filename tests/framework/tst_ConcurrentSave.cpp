// SPDX-License-Identifier: MIT
// Two sessions on one database: this user saves the parameters row through the detail screen
// after another user (or another routine of the ERP) changed the same row.
#include "framework/ConcurrentSave.h"
#include "framework/QuietNotice.h"
#include "framework/RowConflictDialog.h"
#include "parameters/U_ParametroTransportadoraDetalhe.h"
#include "parameters/U_ParametrosTransportadora.h"
#include "parameters/U_TabelaImpostos.h"
#include "parameters/U_TabelaImpostosDetalhe.h"
#include "standin/DemoSession.h"
#include "support/MessageScript.h"
#include "widgets/DBEdit.h"
#include "widgets/MessageService.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

// Checks what happens when a row changes in the database between this user's reading it and saving
// it. Two sessions share one demo file: the screens work on the first, while the second plays the
// other user and also reads back the results. A test opens the detail screen, types values,
// changes the row through the second session and then saves, and this order is what creates the
// collision. Changes to different columns must be merged with a quiet notice, and differing
// changes to one column must bring up a dialog. Timers armed beforehand drive the modal windows,
// as the call that opens one blocks until it closes.
class tst_ConcurrentSave : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void savingTheParametersRow_data();
    void savingTheParametersRow();
    void leavingTheIntegrationPageMerges();
    void savingATaxTableVersionMerges();
    void conflictNamesWhoSavedAndWhen();
    void mergedSaveIsRecordedAsSuch();

private:
    Query &main() { return m_list->MainTable; }
    // Runs `inside` while the detail screen is shown on company 1; leaves it without saving.
    void whileShown(const std::function<void()> &inside);
    void type(const QString &control, const QString &text);
    // The conflict dialog, if one comes, is answered with the button named `choice`; its rows
    // are noted.
    void answerConflict(const QString &choice);
    void runOther(const QString &sql);
    QString stored(const QString &column);
    DBEdit *edit(const QString &name) { return m_list->detalhe->findChild<DBEdit *>(name); }

    // Members are destroyed in reverse order, so the list goes before the two sessions, and the
    // sessions before the file they have open.
    std::unique_ptr<DemoFile> m_file;
    std::unique_ptr<DemoSession> m_session;
    std::unique_ptr<DemoSession> m_other;
    std::unique_ptr<TF_ParametrosTransportadora> m_list;
    QStringList m_messages;
    QStringList m_errors;
    // No lets whileShown leave a screen that still holds edits without saving them.
    const int m_answer = MessageService::No;
    // One string per conflicting field, its cells joined with a bar.
    QStringList m_dialogRows;
};

void tst_ConcurrentSave::initTestCase()
{
    MessageScript::record(m_messages, m_answer);
    MessageScript::catchErrors(m_errors);
}

void tst_ConcurrentSave::init()
{
    // A new file per test, so one case's changes can't reach the next. The old file is released
    // here, after cleanup has dropped the sessions that used it.
    m_file = std::make_unique<DemoFile>();
    m_session = std::make_unique<DemoSession>(m_file->path(), QStringLiteral("DEMO"));
    m_other = std::make_unique<DemoSession>(m_file->path(), QStringLiteral("DEMO"), QStringLiteral("Outro"));
    m_list = std::make_unique<TF_ParametrosTransportadora>();
    m_messages.clear();
    m_errors.clear();
    m_dialogRows.clear();
    // The notice is reached through a static call and can outlive the test that caused it, so a
    // leftover would be read as this test's result.
    if (QuietNotice::current())
        delete QuietNotice::current();
}

void tst_ConcurrentSave::cleanup()
{
    // The screens go before the sessions their queries work on.
    m_list.reset();
    m_other.reset();
    m_session.reset();
}

// Here the table name is one quoted identifier with the dot inside it, unlike in the queries that
// go through scalar, rows and exec. Empty text means that nobody else touched the row.
void tst_ConcurrentSave::runOther(const QString &sql)
{
    // Engine text on the other connection; a deleted row takes its lists with it.
    if (!sql.isEmpty())
        m_other->script(sql, false);
}

// Reads through the other session, so the result is what this user's save left in the database and
// not what the screen still holds. A null column comes back as "<null>" and a missing row as an
// empty string.
QString tst_ConcurrentSave::stored(const QString &column)
{
    return m_other->scalar(QStringLiteral("select %1 from korva_ven.parametros where codigo_empresa = 1").arg(column));
}

// The timer is queued before the click and fires inside the event loop of the modal screen. The
// click returns once that screen has closed, so the lambda may capture the locals by reference.
void tst_ConcurrentSave::whileShown(const std::function<void()> &inside)
{
    m_list->show();
    // Company 1 has to be in the list, as finding it is what ends the loop.
    for (main().first(); main().fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger() != 1; main().next()) {
    }
    TF_ParametroTransportadoraDetalhe *d = m_list->detalhe;
    bool ran = false;
    QTimer::singleShot(0, d, [&] {
        ran = true;
        // Focus changes take effect in the active window, and the typing helpers depend on them.
        QApplication::setActiveWindow(d);
        inside();
        if (d->isVisible())
            d->B_Sair->click();
        // If B_Sair did not close the screen it is closed by force, since the click below would
        // otherwise not return and the test would hang.
        if (d->isVisible())
            d->done(QDialog::Rejected);
    });
    m_list->B_Altera->click();
    // Fails the test if the screen did not open, as the checks in `inside` would then have been
    // skipped silently.
    QVERIFY(ran);
}

// Sends real key presses over the selected old text, so the value takes the same way into the
// field as a user's typing. A wrong control name fails here with that name in the message.
void tst_ConcurrentSave::type(const QString &control, const QString &text)
{
    DBEdit *e = edit(control);
    QVERIFY2(e, qPrintable(control));
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, text);
}

// Call it before the save, because the click on B_Grava blocks while the dialog is open. If no
// dialog comes, the timer fires later, finds some other modal window or none, and leaves
// m_dialogRows empty. `choice` is captured by copy, as the lambda runs after this method has
// returned.
void tst_ConcurrentSave::answerConflict(const QString &choice)
{
    QTimer::singleShot(0, m_list->detalhe, [this, choice] {
        auto *dialog = qobject_cast<RowConflictDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // The rows are noted before the button is clicked, since that closes the dialog. A row
        // such as "Aferir temperatura a cada||45|77" has the field's label, an empty cell, the
        // other user's 45 and this user's 77.
        for (int r = 0; r < dialog->table->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < dialog->table->columnCount(); ++c)
                cells << dialog->table->item(r, c)->text();
            m_dialogRows << cells.join(u'|');
        }
        dialog->findChild<QPushButton *>(choice)->click();
    });
}

// Before either user acts the row has null days, layout 4.00 and series 1. Finding those values
// afterwards therefore shows that this user's save wrote nothing, while 77 and 4.09 show that it
// went through.
void tst_ConcurrentSave::savingTheParametersRow_data()
{
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QStringList>("dialog");  // conflicting fields as shown
    QTest::addColumn<QString>("notice");      // the quiet line
    QTest::addColumn<QString>("dias");        // QUANTIDADE_DIAS_INSPECAO afterwards (empty as read)
    QTest::addColumn<QString>("versao");      // VERSAO_LAYOUT_CTE afterwards
    QTest::addColumn<QString>("serie");       // SERIE_CTE afterwards
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("told");        // a message or an error shown

    // This user types 77 days and layout 4.09 in every case.
    const QString conflict = QStringLiteral("Aferir temperatura a cada||45|77");
    // The users changed different columns, so no question is needed: series 9 stays from the other
    // user, and 77 and 4.09 are added to it.
    QTest::newRow("disjoint columns merged")
        << "UPDATE \"KORVA_VEN.PARAMETROS\" SET SERIE_CTE = 9 WHERE CODIGO_EMPRESA = 1" << QString() << QStringList{}
        << "Outro usuário alterou Série (Série Frete CT-e); os valores dele foram mantidos." << "77" << "4.09" << "9"
        << true << QString();
    // The choice covers the conflicting column alone. The days stay at 45, yet layout 4.09 is
    // still saved.
    QTest::newRow("same column, keep the other's")
        << "UPDATE \"KORVA_VEN.PARAMETROS\" SET QUANTIDADE_DIAS_INSPECAO = 45 WHERE CODIGO_EMPRESA = 1" << "keepOther"
        << QStringList{conflict} << QString() << "45" << "4.09" << "1" << true << QString();
    QTest::newRow("same column, overwrite")
        << "UPDATE \"KORVA_VEN.PARAMETROS\" SET QUANTIDADE_DIAS_INSPECAO = 45 WHERE CODIGO_EMPRESA = 1" << "overwrite"
        << QStringList{conflict} << QString() << "77" << "4.09" << "1" << true << QString();
    // Cancelling drops the whole save, not just the conflicting column: the layout stays at 4.00
    // and the screen stays open.
    QTest::newRow("same column, cancelled")
        << "UPDATE \"KORVA_VEN.PARAMETROS\" SET QUANTIDADE_DIAS_INSPECAO = 45 WHERE CODIGO_EMPRESA = 1" << "cancel"
        << QStringList{conflict} << QString() << "45" << "4.00" << "1" << false << QString();
    // Both users arrived at 77, so there is nothing to choose and nothing to report.
    QTest::newRow("same column, same value")
        << "UPDATE \"KORVA_VEN.PARAMETROS\" SET QUANTIDADE_DIAS_INSPECAO = 77 WHERE CODIGO_EMPRESA = 1" << QString()
        << QStringList{} << QString() << "77" << "4.09" << "1" << true << QString();
    // With the row gone there is nothing to merge into. The save ends in an error, and the three
    // columns read back empty.
    QTest::newRow("row deleted")
        << "DELETE FROM \"KORVA_VEN.PARAMETROS\" WHERE CODIGO_EMPRESA = 1" << QString() << QStringList{} << QString()
        << QString() << QString() << QString() << false << "Falha ao gravar: o registro foi alterado ou excluído";
    // The other user's change makes two instruction codes equal, which this user's own values did
    // not. The rule must therefore be checked again on the merged row; the notice is already up
    // when it refuses, and nothing is written.
    QTest::newRow("save rules refuse the merged row")
        << "UPDATE \"KORVA_VEN.PARAMETROS\" SET ID_OCORRENCIA_PEDAGIO = ID_OCORRENCIA_SEGURO WHERE CODIGO_EMPRESA = 1"
        << QString() << QStringList{} << "Outro usuário alterou Instrução Pedágio; os valores dele foram mantidos."
        << "<null>" << "4.00" << "1" << false << "Existe instrução de abatimento com mesmo código.";
}

void tst_ConcurrentSave::savingTheParametersRow()
{
    QFETCH(QString, other);
    QFETCH(QString, choice);
    QFETCH(QStringList, dialog);
    QFETCH(QString, notice);
    QFETCH(QString, dias);
    QFETCH(QString, versao);
    QFETCH(QString, serie);
    QFETCH(bool, closed);
    QFETCH(QString, told);

    // These are filled while the screen is still up, because whileShown closes it before the
    // comparisons below run.
    bool open = false;
    QString shownDias;
    QStringList shown;
    whileShown([&] {
        type(QStringLiteral("edtQtdeDiasInspecao"), QStringLiteral("77"));
        type(QStringLiteral("edtVersaoLayoutCTe"), QStringLiteral("4.09"));
        // The other user's change has to come after the row was read and before the save; at any
        // other moment there would be no collision.
        runOther(other);
        answerConflict(choice);
        m_list->detalhe->B_Grava->click();
        open = m_list->detalhe->isVisible();
        shownDias = edit(QStringLiteral("edtQtdeDiasInspecao"))->text();
        // Copied now, since the B_Sair click in whileShown may ask about unsaved edits and add its
        // question to m_messages.
        shown = m_messages + m_errors;
    });
    QCOMPARE(m_dialogRows, dialog);
    QCOMPARE(QuietNotice::current() ? QuietNotice::current()->text() : QString(), notice);
    QCOMPARE(stored(QStringLiteral("QUANTIDADE_DIAS_INSPECAO")), dias);
    QCOMPARE(stored(QStringLiteral("VERSAO_LAYOUT_CTE")), versao);
    QCOMPARE(stored(QStringLiteral("SERIE_CTE")), serie);
    QCOMPARE(!open, closed);
    if (open) // nothing written: the user's edits are still on screen
        QCOMPARE(shownDias, QStringLiteral("77"));
    // Where a text is expected it must be the sole message or error, and just its beginning is
    // compared, so details may follow it.
    if (told.isEmpty())
        QVERIFY2(shown.isEmpty(), qPrintable(shown.join(u'\n')));
    else
        QVERIFY2(shown.size() == 1 && shown.first().startsWith(told), qPrintable(shown.join(u'\n')));
}

void tst_ConcurrentSave::leavingTheIntegrationPageMerges()
{
    // The integration settings are saved on their own when the user leaves their page.
    whileShown([&] {
        TF_ParametroTransportadoraDetalhe *d = m_list->detalhe;
        // The page must be current before typing, as an edit on a hidden page can't take the
        // focus.
        d->pgcParametros->setCurrentWidget(d->findChild<QWidget *>(QStringLiteral("TbS_Integracao")));
        type(QStringLiteral("DBE_Endereco"), QStringLiteral("ftp.alfa.com.br"));
        edit(QStringLiteral("DBE_Endereco"))->clearFocus();
        runOther(QStringLiteral("UPDATE \"KORVA_VEN.PARAMETROS\" SET USUARIO_FTP_INTEGRACAO = 'outro' "
                                "WHERE CODIGO_EMPRESA = 1"));
        // Changing the page is what triggers the save here; B_Grava is not clicked in this test.
        d->pgcParametros->setCurrentIndex(0);
    });
    // The address comes from this user and the user name from the other one, so neither save
    // erased the other.
    QCOMPARE(stored(QStringLiteral("ENDERECO_FTP_INTEGRACAO")), QStringLiteral("ftp.alfa.com.br"));
    QCOMPARE(stored(QStringLiteral("USUARIO_FTP_INTEGRACAO")), QStringLiteral("outro"));
    QCOMPARE(QuietNotice::current()->text(), QStringLiteral("Outro usuário alterou Usuário (Aliança); os valores dele foram mantidos."));
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
}

// Runs the same merge on another table and without opening the detail screen: the test prepares
// the query and the edit by hand and calls Grava directly.
void tst_ConcurrentSave::savingATaxTableVersionMerges()
{
    TF_TabelaImpostos tabela;
    tabela.show();
    // A range this wide lets the search find versions whatever their period in the demo data.
    tabela.edtDataInicial->setText(QStringLiteral("01/2000"));
    tabela.edtDataFinal->setText(QStringLiteral("12/2090"));
    tabela.B_LocalizaClick();
    Query &versao = tabela.MainTable;
    QVERIFY(!versao.isEmpty());
    const QString id = versao.fieldByName(QStringLiteral("ID_TABELA_IMPOSTOS")).asString();
    TF_TabelaImpostosDetalhe *d = tabela.detalhe;
    // The detail saves through this pointer, which has to be set here because no list command
    // opened the screen.
    d->MainTable = &versao;
    versao.edit();
    versao.fieldByName(QStringLiteral("ALIQUOTA")).setValue(12.5);
    // The screen was not shown, so its month edit is given the row's own starting month, for
    // example "01/2024" for a version that starts in January 2024.
    d->edtCompetencia->setText(versao.fieldByName(QStringLiteral("COMPETENCIA_INICIAL")).asDateTime().toString(QStringLiteral("MM/yyyy")));
    runOther(QStringLiteral("UPDATE \"KORVA_FIS.TABELA_IMPOSTOS\" SET TETO = 999 WHERE ID_TABELA_IMPOSTOS = %1").arg(id));
    d->Grava();
    // The rate is multiplied by ten so that 12.5 reads back as 125 and the comparison does not
    // depend on a decimal separator.
    QCOMPARE(m_other->rows(QStringLiteral("select aliquota * 10, teto from korva_fis.tabela_impostos where id_tabela_impostos = ")
                           + id),
             QStringList{"125|999"});
    QCOMPARE(QuietNotice::current()->text(), QStringLiteral("Outro usuário alterou Teto; os valores dele foram mantidos."));
}

// The other user's save is in the change history: the dialog says who it was and when.
void tst_ConcurrentSave::conflictNamesWhoSavedAndWhen()
{
    QString text;
    whileShown([&] {
        type(QStringLiteral("edtQtdeDiasInspecao"), QStringLiteral("77"));
        runOther(QStringLiteral("UPDATE \"KORVA_VEN.PARAMETROS\" SET QUANTIDADE_DIAS_INSPECAO = 45 WHERE CODIGO_EMPRESA = 1"));
        // The update above leaves no history entry of its own, so this adds the one from which the
        // dialog takes the name and time.
        m_other->exec(QStringLiteral("insert into korva_ven.historico_parametros (id_historico_parametros, ordem, codigo_empresa, "
                                     "tabela, chave, campo, descricao_campo, valor_anterior, valor_novo, texto_anterior, "
                                     "texto_novo, usuario, data_hora, acao) values (9001, 1, 1, 'KORVA_VEN.PARAMETROS', '1', "
                                     "'QUANTIDADE_DIAS_INSPECAO', 'Dias', null, '45', null, '45', 'FILIAL', sysdate, 'Gravar')"));
        // Used in place of answerConflict, because this test needs the dialog's text and not its
        // rows. It must be armed before the save blocks.
        QTimer::singleShot(0, m_list->detalhe, [&] {
            if (auto *dialog = qobject_cast<RowConflictDialog *>(QApplication::activeModalWidget())) {
                text = dialog->findChild<QLabel *>(QStringLiteral("lblTexto"))->text();
                dialog->cancel->click();
            }
        });
        m_list->detalhe->B_Grava->click();
    });
    // The server stamps an entry with its own user and time: the dialog says what it stored.
    const QString saved = m_other->scalar(QStringLiteral("select usuario || ', ' || to_char(data_hora, 'dd/mm/yyyy hh24:mi') "
                                                         "from korva_ven.historico_parametros where id_historico_parametros = 9001"));
    QCOMPARE(text, QStringLiteral("Outro usuário (%1) gravou este registro depois que ele foi lido e alterou os mesmos campos "
                                  "que você. Nada foi gravado.").arg(saved));
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
}

// A save tried again after taking another user's values in says so in the history.
void tst_ConcurrentSave::mergedSaveIsRecordedAsSuch()
{
    // No answer is armed, as the users changed different columns and no dialog should come.
    whileShown([&] {
        type(QStringLiteral("edtQtdeDiasInspecao"), QStringLiteral("77"));
        runOther(QStringLiteral("UPDATE \"KORVA_VEN.PARAMETROS\" SET SERIE_CTE = 9 WHERE CODIGO_EMPRESA = 1"));
        m_list->detalhe->B_Grava->click();
    });
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
    // One entry is expected: the days this user typed. The series is missing from it because that
    // value was taken over from the other user and not changed by this save.
    QCOMPARE(m_other->rows(QStringLiteral("select campo, acao from korva_ven.historico_parametros where codigo_empresa = 1")),
             QStringList{"QUANTIDADE_DIAS_INSPECAO|Alterar por outro usuário (mesclado)"});
}

QTEST_MAIN(tst_ConcurrentSave)
#include "tst_ConcurrentSave.moc"
