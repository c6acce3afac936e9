// SPDX-License-Identifier: MIT
// The tax table row screen, driven through the list's commands on the demo database: a new
// band with its defaults, the competence of a stored band, the tax-type field with its search,
// and saves that are refused or fail.
#include "TabelaImpostosFixture.h"
#include "support/RefusedUpdates.h"
#include "widgets/DBEdit.h"

using namespace LookupScript;

// Opens the row screen with the list's own buttons and works in it as a user would. Each test
// hands whenModal a function first and clicks B_Novo or B_Altera afterwards; the function runs
// while the screen is up. Values needed later are copied into local variables, because closing the
// screen can add messages or change the row. The stored bands are compared before and after with
// bands() and changes(), both for saves that succeed and for those that must leave nothing behind.
class tst_TabelaImpostosDetalhe : public QObject, public TabelaImpostosFixture
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { startProgram(); }
    void cleanupTestCase() { endProgram(); }
    void init();
    void cleanup() { endTest(); }
    void newBandThroughTheScreen();
    void changeShowsTheStoredCompetence_data();
    void changeShowsTheStoredCompetence();
    void searchTaxTypeWithF3_data();
    void searchTaxTypeWithF3();
    void refusedSaveKeepsTheRow_data();
    void refusedSaveKeepsTheRow();
    void failedSaveRollsBackTheClosing_data();
    void failedSaveRollsBackTheClosing();

private:
    // Reads the list's query, which the row screen edits as well, so this reaches the same row
    // during and after the dialog.
    Field &field(const char *name) { return main().fieldByName(QString::fromLatin1(name)); }
    // Types into a control of the row screen and leaves it with Tab.
    void type(QWidget *edit, const QString &text)
    {
        edit->setFocus();
        // Line edits are selected first so that the new text replaces the old; for other widgets
        // the cast gives null and the keys are simply sent.
        if (auto *line = qobject_cast<QLineEdit *>(edit))
            line->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
    }
};

// The wide period is searched before each data row so that gotoBand can reach the stored bands,
// such as 952 from March 2024.
void tst_TabelaImpostosDetalhe::init()
{
    startTest();
    showList();
    m_list->edtDataInicial->setText(QStringLiteral("01/2000"));
    m_list->edtDataFinal->setText(QStringLiteral("12/2099"));
    m_list->B_Localiza->click();
}

void tst_TabelaImpostosDetalhe::newBandThroughTheScreen()
{
    const QMap<int, QString> before = bands();
    QStringList tabOrder;
    int newId = 0;
    whenModal(detalhe(), [&] {
        QCOMPARE(detalhe()->windowTitle(), QStringLiteral("Tabela de Impostos Detalhe"));
        // Defaults: the next id, zeros, still open, this month, no tax type.
        newId = int(field("ID_TABELA_IMPOSTOS").asInteger());
        // Only that the id is positive and unused is checked, not its exact value, since the test
        // cannot know which number comes next.
        QVERIFY(newId > 0 && !before.contains(newId));
        for (const char *zero : {"ALIQUOTA", "BASE_PJ_DE", "BASE_PJ_ATE", "BASE_PF_DE", "BASE_PF_ATE", "PARCELA_DEDUZIR",
                                 "TETO", "PERCENTUAL_BASE", "VALOR_MINIMO"})
            QCOMPARE(field(zero).value(), QVariant(0.0));
        QVERIFY(field("COMPETENCIA_FINAL").isNull());
        QVERIFY(field("CODIGO_TIPO_IMPOSTO").isNull());
        QCOMPARE(detalhe()->edtCompetencia->text(), QDate::currentDate().toString(QStringLiteral("MM/yyyy")));
        QCOMPARE(QApplication::focusWidget(), detalhe()->DBEdit2);

        // Leaving the field with Tab looks up the type, and its description appears in the
        // neighbouring control.
        type(detalhe()->DBEdit2, QStringLiteral("3"));
        QCOMPARE(detalhe()->DBEdit1->text(), QStringLiteral("SEST/SENAT - TRANSPORTADOR AUTÔNOMO"));
        type(detalhe()->editFor(QStringLiteral("ALIQUOTA")), QStringLiteral("2,5"));
        // Typed without the slash, which the input mask supplies: 032024 becomes 03/2024.
        type(detalhe()->edtCompetencia, QStringLiteral("032024"));
        // The rest of the tab order, from the competence on.
        for (int i = 0; i < 10; ++i) {
            tabOrder << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        screenshot(detalhe(), QStringLiteral("TF_TabelaImpostosDetalhe"));
        detalhe()->B_Grava->click();
    });
    m_list->B_Novo->click();
    QCOMPARE(m_messages.join(u'\n'), QString());
    QCOMPARE(tabOrder, (QStringList{"DBEdit2", "edt_ALIQUOTA", "edt_PERCENTUAL_BASE", "edt_BASE_PJ_DE", "edt_BASE_PJ_ATE",
                                    "edt_BASE_PF_DE", "edt_BASE_PF_ATE", "edt_PARCELA_DEDUZIR", "edt_TETO", "edt_VALOR_MINIMO"}));
    // The new band starts in 03/2024, so the open one of type 3 is closed on 29/02/2024, the last
    // day before it.
    QCOMPARE(changes(before, bands()), (QStringList{"01/2023→29/02/2024", "nova 03/2024→aberta"}));
    QCOMPARE(m_session->scalar(QStringLiteral("select aliquota from korva_fis.tabela_impostos where id_tabela_impostos = :id"), {{QStringLiteral("id"), newId}}),
             QStringLiteral("2,5"));
    // The list was read again: the closed band ends inside the period now.
    QVERIFY(gotoBand(26));
    QCOMPARE(field("COMPETENCIA_FINAL").asDateTime().date(), QDate(2024, 2, 29));
}

void tst_TabelaImpostosDetalhe::changeShowsTheStoredCompetence_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("competencia");
    QTest::newRow("May 2023") << 22 << "05/2023";
    QTest::newRow("March 2024") << 952 << "03/2024";
    QTest::newRow("January 2023") << 1 << "01/2023";
}

void tst_TabelaImpostosDetalhe::changeShowsTheStoredCompetence()
{
    QFETCH(int, id);
    QFETCH(QString, competencia);
    QVERIFY(gotoBand(id));
    // An outdated month is put into the control first. The right one can then only come from
    // opening the screen on the chosen row.
    detalhe()->edtCompetencia->setText(QStringLiteral("12/1999"));
    QString shown;
    whenModal(detalhe(), [&] {
        shown = detalhe()->edtCompetencia->text();
        // Another field is changed so that there is something to save. The competence stays
        // untouched, and saving must accept the text it was filled with.
        type(detalhe()->editFor(QStringLiteral("TETO")), QStringLiteral("1000"));
        detalhe()->B_Grava->click();
    });
    m_list->B_Altera->click();
    QCOMPARE(m_messages.join(u'\n'), QString());
    QCOMPARE(shown, competencia);
    QCOMPARE(m_session->scalar(QStringLiteral("select teto from korva_fis.tabela_impostos where id_tabela_impostos = :id"),
                               {{QStringLiteral("id"), id}}),
             QStringLiteral("1000"));
}

void tst_TabelaImpostosDetalhe::searchTaxTypeWithF3_data()
{
    QTest::addColumn<QString>("word"); // empty: the user cancels
    QTest::addColumn<QVariant>("code");
    QTest::addColumn<QString>("descricao");
    QTest::newRow("one match is chosen") << "inss" << QVariant(2.0) << "INSS - TRANSPORTADOR AUTÔNOMO (CONTRIBUINTE INDIVIDUAL)";
    QTest::newRow("cancelled") << "" << QVariant() << "";
}

void tst_TabelaImpostosDetalhe::searchTaxTypeWithF3()
{
    QFETCH(QString, word);
    QFETCH(QVariant, code);
    QFETCH(QString, descricao);
    QVariant chosen;
    QString shown;
    // Messages up to the choice; closing the unsaved row asks afterwards.
    QStringList seen;
    whenModal(detalhe(), [&] {
        // The inner function waits for the search window and is set up inside the outer one, since
        // that window is opened from the row screen by F3.
        whenModal(F_PesquisaGlobal5, [&] {
            if (word.isEmpty()) {
                QTest::keyClick(F_PesquisaGlobal5, Qt::Key_Escape);
                return;
            }
            F_PesquisaGlobal5->Word_Search->setText(word);
            QTest::keyClick(F_PesquisaGlobal5->Word_Search, Qt::Key_Return);
        });
        detalhe()->DBEdit2->setFocus();
        QTest::keyClick(detalhe()->DBEdit2, Qt::Key_F3);
        chosen = field("CODIGO_TIPO_IMPOSTO").value();
        shown = detalhe()->DBEdit1->text();
        seen = m_messages;
    });
    m_list->B_Novo->click();
    QCOMPARE(seen.join(u'\n'), QString());
    // Null is compared first because a null QVariant converts to 0.0, which would make a missing
    // type look like type 0.
    QCOMPARE(chosen.isNull(), code.isNull());
    if (!code.isNull())
        QCOMPARE(chosen.toDouble(), code.toDouble());
    QCOMPARE(shown, descricao);
}

void tst_TabelaImpostosDetalhe::refusedSaveKeepsTheRow_data()
{
    QTest::addColumn<QString>("competencia");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focused"); // empty: not checked
    // Begins with the quote that closes the typed text. The rows put the field name and the value
    // before it, giving Competência: "13/2024" não é um mês/ano válido and so on.
    const QString invalid = QStringLiteral("\" não é um mês/ano válido. Informe o mês de 01 a 12 e o ano com quatro dígitos (MM/AAAA).");
    QTest::newRow("no competence") << "" << "3" << "W:É necessário informar a Competência! !" << "edtCompetencia";
    QTest::newRow("no tax type") << "03/2024" << "" << "W:É necessário informar o Tipo de Imposto!" << "DBEdit2";
    // The whole list of messages is compared, so leaving the field with 99 must not raise a
    // message of its own; the one expected comes from saving.
    QTest::newRow("unknown tax type") << "03/2024" << "99" << "W:Tipo de Imposto Inválido !" << "DBEdit2";
    QTest::newRow("month 13") << "13/2024" << "3" << "E:Competência: \"13/2024" + invalid << "";
    QTest::newRow("month 00") << "00/2024" << "3" << "E:Competência: \"00/2024" + invalid << "";
}

void tst_TabelaImpostosDetalhe::refusedSaveKeepsTheRow()
{
    QFETCH(QString, competencia);
    QFETCH(QString, tipo);
    QFETCH(QString, message);
    QFETCH(QString, focused);
    const QMap<int, QString> before = bands();
    bool stayed = false;
    QString focus;
    QStringList seen;
    whenModal(detalhe(), [&] {
        if (!tipo.isEmpty())
            type(detalhe()->DBEdit2, tipo);
        // A value to recognise the row by: if the refused save reset or reloaded it, TETO would no
        // longer be 500.
        type(detalhe()->editFor(QStringLiteral("TETO")), QStringLiteral("500"));
        detalhe()->edtCompetencia->setText(competencia);
        // Read back from the control, because with an empty competence the mask may return
        // something other than the empty text.
        const QString typed = detalhe()->edtCompetencia->text();
        detalhe()->B_Grava->click();
        // Refused means that the screen is still open, the row is still a new one and both entered
        // values are unchanged.
        stayed = detalhe()->isVisible() && main().state() == Query::State::Insert
            && field("TETO").asFloat() == 500 && detalhe()->edtCompetencia->text() == typed;
        focus = QApplication::focusWidget()->objectName();
        seen = m_messages;
    });
    m_list->B_Novo->click();
    QCOMPARE(seen.join(u'\n'), message);
    if (!focused.isEmpty())
        QCOMPARE(focus, focused);
    QVERIFY(stayed);
    QCOMPARE(changes(before, bands()), QStringList{});
}

// The save has two steps, closing the previous version and inserting the band. Each row makes one
// of them fail.
void tst_TabelaImpostosDetalhe::failedSaveRollsBackTheClosing_data()
{
    QTest::addColumn<bool>("refuseClosing"); // else the band's own insert fails
    QTest::newRow("closing statement fails") << true;
    QTest::newRow("insert fails after the closing") << false;
}

void tst_TabelaImpostosDetalhe::failedSaveRollsBackTheClosing()
{
    QFETCH(bool, refuseClosing);
    if (refuseClosing) {
        // Set up before the screen opens. Closing a version is an UPDATE on this table, so it is
        // the step that gets refused.
        refuseUpdates(m_session->database(), QStringLiteral("KORVA_FIS.TABELA_IMPOSTOS"), QStringLiteral("fechamento recusado"));
    }
    const QMap<int, QString> before = bands();
    bool stayed = false;
    QStringList seen;
    whenModal(detalhe(), [&] {
        type(detalhe()->DBEdit2, QStringLiteral("3"));
        // Id 1 belongs to a stored band, so the insert breaks on the key after the closing has
        // already run. The closing then has to be undone.
        if (!refuseClosing)
            field("ID_TABELA_IMPOSTOS").setValue(1.0); // already taken
        // For type 3 this month would end the 01/2023 band on 29/02/2024, so there is a closing
        // that can be refused or rolled back.
        detalhe()->edtCompetencia->setText(QStringLiteral("03/2024"));
        detalhe()->B_Grava->click();
        stayed = detalhe()->isVisible() && main().state() != Query::State::Browse
            && field("CODIGO_TIPO_IMPOSTO").asInteger() == 3;
        seen = m_messages;
    });
    m_list->B_Novo->click();
    QCOMPARE(seen.size(), 1);
    QVERIFY2(seen.first().startsWith(QStringLiteral("E:")), qPrintable(seen.first()));
    QVERIFY(stayed);
    // Neither the new band nor the end date of the previous one may remain.
    QCOMPARE(changes(before, bands()), QStringList{});
    // A transaction left open would take later statements on this connection into the failed save.
    QVERIFY(!m_session->database().inTransaction());
}

QTEST_MAIN(tst_TabelaImpostosDetalhe)
#include "tst_TabelaImpostosDetalhe.moc"
