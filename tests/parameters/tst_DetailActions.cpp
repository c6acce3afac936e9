// SPDX-License-Identifier: MIT
// The actions of the parameters detail screen on the demo database: the check boxes that lock
// or free other controls (also when their rule runs a second time, as a loaded value makes it),
// the labels beside two of them, the key filter of the rate edits, the substitution fields of
// the observation text and the tax table opened for the server's year.
#include "framework/C_PesquisaGlobal5.h"
#include "framework/LookupScript.h"
#include "framework/NumEdit.h"
#include "parameters/DetailPageTable.h"
#include "parameters/RateKeyFilter.h"
#include "parameters/U_ParametroTransportadoraDetalhe.h"
#include "parameters/U_ParametrosTransportadora.h"
#include "parameters/U_TabelaImpostos.h"
#include "standin/DemoSession.h"
#include "support/MessageScript.h"
#include "widgets/DBCheckBox.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"
#include "widgets/DBMemo.h"
#include "widgets/MessageService.h"

#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using LookupScript::whenModal;

// Drives the parameters detail screen through its list screen and checks how its controls answer
// clicks, keys, pastes and lookups. A test fetches its data row and hands a lambda to onRow(),
// which finds the company, opens the screen and runs the lambda while the screen is showing, then
// closes it. init() builds a fresh demo file, session and list for each data row, so what one row
// changes does not reach the next. Messages and errors are caught in lists that the checks read
// afterwards.
class tst_DetailActions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void enablingRules_data();
    void enablingRules();
    void openingAppliesTheRules_data();
    void openingAppliesTheRules();
    void labelsToggleTheirBox_data();
    void labelsToggleTheirBox();
    void rateEditsFilterKeys_data();
    void rateEditsFilterKeys();
    void ratesAreZeroToHundred_data();
    void ratesAreZeroToHundred();
    void rateEditsFilterPastes_data();
    void rateEditsFilterPastes();
    void rateEditsMenuPasteFollowsTheFilter_data();
    void rateEditsMenuPasteFollowsTheFilter();
    void buttonWithoutCommandRefused_data();
    void buttonWithoutCommandRefused();
    void substitutionFieldAtTheCaret_data();
    void substitutionFieldAtTheCaret();
    void taxTableForTheServersYear_data();
    void taxTableForTheServersYear();

private:
    // The rate edit shown on its page, free and emptied, with the focus.
    DBEdit *emptyRateEdit(const QString &name);
    // The detail screen belongs to the list and exists as soon as the list is built. Tests can
    // therefore look up its controls before it is shown, as buttonWithoutCommandRefused() does.
    TF_ParametroTransportadoraDetalhe *detail() const { return m_list->detalhe; }
    // A field of the list's current row. The detail screen works on the same row, so a value set
    // here shows up in its controls.
    Field &column(const QString &name) { return m_list->MainTable.fieldByName(name); }
    template<class T> T *control(const QString &name) const
    {
        // The search covers all levels below the screen and also matches the type, so a control of
        // the right name but another class counts as not found.
        T *found = detail()->findChild<T *>(name);
        // QVERIFY cannot be used in a function that returns a value, so a wrong name ends the
        // whole test program here. The callers can use the pointer without checking it.
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    // Runs `inside` on the detail screen of company `company`'s row ("existing"), of a new row
    // ("new"), or with the list alone showing company `company`'s row, as it is ("list") or in
    // edit ("editing").
    void onRow(const QString &state, int company, const std::function<void()> &inside);

    // The order of these three matters: the session is opened on the file's path and the list is
    // built with the session in place. Members are destroyed in reverse order, so the list goes
    // first and the file last.
    std::unique_ptr<DemoFile> m_file;
    std::unique_ptr<DemoSession> m_session;
    std::unique_ptr<TF_ParametrosTransportadora> m_list;
    // Filled by the recorder set up once in initTestCase(). init() empties the list for each data
    // row, so tests can compare its whole content.
    QStringList m_messages;
    QStringList m_errors;
    const int m_answer = MessageService::No; // leave the screen without saving
};

void tst_DetailActions::initTestCase()
{
    // Has to be in place before the first screen opens: a message box that nobody answers would
    // hold up the run.
    MessageScript::record(m_messages, m_answer);
    MessageScript::catchErrors(m_errors);
    // The lookup window is a global shared by all the tests. It is made once here and deleted in
    // cleanupTestCase(), outside the lifetime of the per-row session and list.
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
}

void tst_DetailActions::cleanupTestCase()
{
    delete F_PesquisaGlobal5;
    F_PesquisaGlobal5 = nullptr;
}

void tst_DetailActions::init()
{
    // Assigning a new file drops the one of the previous data row, which cleanup() has left in
    // place. By then that row's list and session are gone.
    m_file = std::make_unique<DemoFile>();
    m_session = std::make_unique<DemoSession>(m_file->path(), QStringLiteral("DEMO"));
    m_list = std::make_unique<TF_ParametrosTransportadora>();
    // Emptied after the list is built, so that a test counts just the messages raised by its own
    // steps.
    m_messages.clear();
    m_errors.clear();
}

void tst_DetailActions::cleanup()
{
    // The list goes before the session it was built on. The reverse order would leave its queries
    // without their session.
    m_list.reset();
    m_session.reset();
}

void tst_DetailActions::onRow(const QString &state, int company, const std::function<void()> &inside)
{
    // The list is shown in every state, also for "list" and "editing", where the detail screen
    // stays hidden and its rules have to keep still.
    m_list->show();
    Query &row = m_list->MainTable;
    // A new row needs no company, which is why the data rows with "new" pass 0.
    if (state != u"new") {
        // Walks from the first row to the one whose CODIGO_EMPRESA matches. Reaching the end means
        // that the demo data lacks the company, and the check after the loop then fails instead of
        // testing a wrong row.
        for (row.first(); !row.eof() && row.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger() != company;)
            row.next();
        QVERIFY(!row.eof());
    }
    // With the list alone, the row must still be in browse state afterwards. A rule that wrote to
    // a field behind the hidden screen would have put it into edit.
    if (state == u"list") {
        inside();
        QCOMPARE(row.state(), Query::State::Browse);
    } else if (state == u"editing") {
        // Here the row is open for changes while the detail screen is hidden, so a rule cannot
        // tell from the row's state alone that it must not act. The cancel throws away what the
        // clicks stored.
        row.edit();
        inside();
        row.cancel();
    } else {
        // The button's click does not return until the detail screen closes, so the steps are
        // queued first and run from the screen's own event loop. The flag shows that they ran at
        // all: without it, a screen that failed to open would pass as a test without checks.
        bool ran = false;
        QTimer::singleShot(0, detail(), [&] {
            ran = true;
            // Qt gives keyboard focus to widgets of the active window. Without this the key tests
            // and the hasFocus() checks would depend on the window system.
            QApplication::setActiveWindow(detail());
            // A failed QVERIFY or QCOMPARE in the lambda returns from the lambda alone, so the
            // closing steps below still run and the click can come back.
            inside();
            if (detail()->isVisible())
                detail()->B_Sair->click();
            // A fallback for when the exit button leaves the screen open, for example because a
            // refused value holds the focus. If the screen stayed open, the click that opened it
            // would never return.
            if (detail()->isVisible())
                detail()->done(QDialog::Rejected);
        });
        (state == u"new" ? m_list->B_Novo : m_list->B_Altera)->click();
        QVERIFY(ran);
    }
    // Checked for every state, after the screen has closed, so that errors raised while leaving it
    // count too.
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
}

// A control is free when the user can change it: enabled, and writable if it is an edit.
static bool isFree(const QWidget *control)
{
    // The cast gives null for grids, buttons and other controls that are not line edits, and those
    // are judged by isEnabled() alone. That also takes in disabled parents, so a control on a
    // disabled panel is not free.
    const auto *edit = qobject_cast<const QLineEdit *>(control);
    return control->isEnabled() && !(edit && edit->isReadOnly());
}

namespace {
// All six limits follow one box, chkUtilizaControleTemp. The tests check each name, so a rule that
// misses a single edit fails with that edit's name.
const QStringList temperatures{"edtTempResfIni",   "edtTempResfFim",   "edtTempCongMIIni",
                               "edtTempCongMIFim", "edtTempCongMEIni", "edtTempCongMEFim"};
const QStringList orderTabs{"cxGridPermissaoAbaPedidoDBBandedTableView", "bIncluirPermissaoAbaPedido"};
const QStringList tripTabs{"cxGridPermissaoAbaViagemDBBandedTableView", "bExcluirPermissaoAbaViagem"};
const QStringList commission{"cxGridContaDedutivaComissaoDBTableView", "SpeedButton2", "cxGridPermissaoUsuarioDBTableView",
                             "B_IncluirUsuario"};
} // namespace

// Each row names a box, the state it must end in and what must then hold for the controls and the
// column. Where the box can be clicked, the company does not decide the outcome, because
// enablingRules() clicks the box into the wanted state itself.
void tst_DetailActions::enablingRules_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("company");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("checked");   // the box's state, clicked into it where it is enabled
    QTest::addColumn<QString>("column"); // a column the rule writes, or empty
    QTest::addColumn<QString>("before"); // put into `column` before the last click ("null": emptied)
    QTest::addColumn<QStringList>("governed");
    QTest::addColumn<bool>("boxEnabled");
    QTest::addColumn<bool>("free");
    QTest::addColumn<QString>("value");

    const QString box = QStringLiteral("ckbValidaSeguroMotorista");
    const QString days = QStringLiteral("DIAS_ALERTA_VECTO_SEGURO");
    const QStringList alert{"edtDiasAlertaVectoSeguro"};
    // On a new row the box is enabled and its rule writes the days: 30 when checked, 0 when
    // unchecked. On an existing row both the box and the days are locked, so those data rows just
    // compare what is stored: 30 for company 1, 0 for company 2.
    QTest::newRow("insurance, new row, checked: 30 days")
        << "new" << 0 << box << true << days << "" << alert << true << true << "30";
    QTest::newRow("insurance, new row, unchecked: 0 days")
        << "new" << 0 << box << false << days << "" << alert << true << false << "0";
    QTest::newRow("insurance, existing row, checked: locked")
        << "existing" << 1 << box << true << days << "" << alert << false << false << "30";
    QTest::newRow("insurance, existing row, unchecked: locked")
        << "existing" << 2 << box << false << days << "" << alert << false << false << "0";
    // While the screen is hidden its rules leave the list's row and the controls as they are.
    QTest::newRow("insurance, list only: untouched") << "list" << 1 << box << true << days << "" << alert << true << true << "30";

    const QString closing = QStringLiteral("ckbUtilizaFechamentoAutomaticoPedido");
    const QString closingDays = QStringLiteral("DIAS_FECHAMENTO_AUT_PEDIDO");
    const QStringList after{"edtQtdeDiasFechamentoAutomaticoPedido"};
    // Checking the box fills in 30 when the days are null but keeps a number that is already
    // there, so 45 stays 45. Unchecking empties the column, which reads back as an empty string,
    // not as 0.
    QTest::newRow("closing, checked without days: 30")
        << "existing" << 1 << closing << true << closingDays << "null" << after << true << true << "30";
    QTest::newRow("closing, checked with 45 days: kept")
        << "existing" << 1 << closing << true << closingDays << "45" << after << true << true << "45";
    QTest::newRow("closing, unchecked: no days")
        << "existing" << 1 << closing << false << closingDays << "45" << after << true << false << "";
    QTest::newRow("closing, new row") << "new" << 0 << closing << true << closingDays << "" << after << true << true << "30";
    QTest::newRow("closing, list only: untouched")
        << "list" << 1 << closing << true << closingDays << "" << after << true << true << "30";
    // The box does change to unchecked here, yet the stored 30 stays and the edit stays free,
    // because the rule must not act while the detail screen is hidden.
    QTest::newRow("closing, row edited without the screen: untouched")
        << "editing" << 1 << closing << false << closingDays << "" << after << true << true << "30";
    // The closing box itself is not touched in this row and the next. Company 1 has it checked,
    // the days are emptied, and a click on another box must run the closing rule too and bring
    // back the 30.
    QTest::newRow("closing, run by the box of open orders")
        << "existing" << 1 << "chkPermiteViagemPedidoAberto" << true << closingDays << "null" << after << true << true << "30";
    QTest::newRow("closing, run by the box of price tables")
        << "existing" << 1 << "chkUtilizaTabelaPrecoCTe" << false << closingDays << "null" << after << true << true << "30";

    // Company 1 is stored without temperature control and company 3 with it, so both rows test a
    // change away from the stored state.
    QTest::newRow("temperature on") << "existing" << 1 << "chkUtilizaControleTemp" << true << "" << "" << temperatures
                                    << true << true << "";
    QTest::newRow("temperature off") << "existing" << 3 << "chkUtilizaControleTemp" << false << "" << ""
                                     << temperatures << true << false << "";

    const QStringList port{"DBE_PortaPadrao"};
    // The sense is reversed compared with most boxes here: a checked box locks the port edit and
    // an unchecked one frees it.
    QTest::newRow("default port: no port") << "existing" << 1 << "DBCkB_PortaPadrao" << true << "" << "" << port << true
                                           << false << "";
    QTest::newRow("own port") << "existing" << 2 << "DBCkB_PortaPadrao" << false << "" << "" << port << true << true << "";

    QTest::newRow("order tabs off") << "existing" << 1 << "DBChkPermissaoAbaPedidoCTe" << false << "" << "" << orderTabs
                                    << true << false << "";
    QTest::newRow("order tabs on") << "existing" << 2 << "DBChkPermissaoAbaPedidoCTe" << true << "" << "" << orderTabs
                                   << true << true << "";
    // On a new row the rule must work in the same way as on a stored one, before anything has been
    // saved.
    QTest::newRow("order tabs on a new row")
        << "new" << 0 << "DBChkPermissaoAbaPedidoCTe" << true << "" << "" << orderTabs << true << true << "";
    QTest::newRow("trip tabs off") << "existing" << 1 << "DBChkPermissaoAbaViagem" << false << "" << "" << tripTabs
                                   << true << false << "";
    QTest::newRow("commission deduction off")
        << "existing" << 1 << "DBCkBComissoaMotorista" << false << "" << "" << commission << true << false << "";
    QTest::newRow("commission deduction on")
        << "existing" << 2 << "DBCkBComissoaMotorista" << true << "" << "" << commission << true << true << "";
    // No panel changes while the screen is not showing, whatever the row's state.
    QTest::newRow("order tabs, list only") << "list" << 2 << "DBChkPermissaoAbaPedidoCTe" << false << "" << ""
                                           << orderTabs << true << true << "";
    QTest::newRow("order tabs, row edited without the screen")
        << "editing" << 1 << "DBChkPermissaoAbaPedidoCTe" << false << "" << "" << orderTabs << true << true << "";
}

void tst_DetailActions::enablingRules()
{
    QFETCH(QString, state);
    QFETCH(int, company);
    QFETCH(QString, box);
    QFETCH(bool, checked);
    QFETCH(QString, column);
    QFETCH(QString, before);
    QFETCH(QStringList, governed);
    QFETCH(bool, boxEnabled);
    QFETCH(bool, free);
    QFETCH(QString, value);
    onRow(state, company, [&] {
        auto *b = control<DBCheckBox>(box);
        // A disabled box is left as the row loaded it, and so is any box in the "list" state,
        // where a click could put the row into edit. In these cases `checked` is the stored state
        // that the test expects.
        if (state != u"list" && b->isEnabled()) {
            // Into the other state first, so that the last click is a change whatever the row held.
            if (b->isChecked() == checked)
                b->click();
            if (before == u"null")
                this->column(column).clear();
            else if (!before.isEmpty())
                this->column(column).setValue(before.toInt());
            b->click();
        }
        QCOMPARE(b->isChecked(), checked);
        // The second run finds a rule that flips its controls instead of setting them, or that
        // writes its default over a value again. With 45 days the column must still read 45 after
        // the repeated signal.
        for (int run = 1; run <= 2; ++run) {
            QCOMPARE(b->isEnabled(), boxEnabled);
            // The control's name and the run go into the failure message, since one data row can
            // cover several controls.
            for (const QString &name : std::as_const(governed))
                QVERIFY2(isFree(control<QWidget>(name)) == free, qPrintable(QStringLiteral("%1, run %2").arg(name).arg(run)));
            if (!column.isEmpty())
                QCOMPARE(this->column(column).asString(), value);
            // Again, as when the row's value is loaded into the box.
            Q_EMIT b->toggled(b->isChecked());
        }
        // The inspection interval is not governed by the temperature box.
        QVERIFY(isFree(control<QWidget>(QStringLiteral("edtQtdeDiasInspecao"))));
    });
}

// What the stored row says, without a click.
void tst_DetailActions::openingAppliesTheRules_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("company");
    QTest::addColumn<QStringList>("governed");
    QTest::addColumn<bool>("free");
    // Companies 1 and 2 hold opposite settings for most boxes, so each rule is seen both freeing
    // and locking its controls as the row loads. Cold chain is the exception and takes its "on"
    // case from company 3.
    QTest::newRow("no cold chain") << "existing" << 1 << temperatures << false;
    QTest::newRow("cold chain") << "existing" << 3 << temperatures << true;
    QTest::newRow("order and trip tabs on") << "existing" << 1 << orderTabs + tripTabs << true;
    QTest::newRow("order and trip tabs off") << "existing" << 2 << orderTabs + tripTabs << false;
    QTest::newRow("commission deduction on") << "existing" << 1 << commission << true;
    QTest::newRow("commission deduction off") << "existing" << 2 << commission << false;
    QTest::newRow("own port") << "existing" << 1 << QStringList{"DBE_PortaPadrao"} << true;
    QTest::newRow("default port") << "existing" << 2 << QStringList{"DBE_PortaPadrao"} << false;
    // These two rows differ in the kind of row, not in a box: the insurance days are locked on a
    // stored row and free on a new one.
    QTest::newRow("insurance days of an existing row") << "existing" << 1 << QStringList{"edtDiasAlertaVectoSeguro"} << false;
    QTest::newRow("insurance days of a new row") << "new" << 0 << QStringList{"edtDiasAlertaVectoSeguro"} << true;
    QTest::newRow("closing days, closing on") << "existing" << 1 << QStringList{"edtQtdeDiasFechamentoAutomaticoPedido"} << true;
    QTest::newRow("closing days, closing off") << "existing" << 2 << QStringList{"edtQtdeDiasFechamentoAutomaticoPedido"}
                                               << false;
}

void tst_DetailActions::openingAppliesTheRules()
{
    QFETCH(QString, state);
    QFETCH(int, company);
    QFETCH(QStringList, governed);
    QFETCH(bool, free);
    // No box is clicked here, so the rules must already have run by the time the screen is
    // showing.
    onRow(state, company, [&] {
        for (const QString &name : std::as_const(governed))
            QVERIFY2(isFree(control<QWidget>(name)) == free, qPrintable(name));
    });
}

void tst_DetailActions::labelsToggleTheirBox_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("company");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("column"); // what the box's rule writes
    QTest::addColumn<bool>("toggles");
    QTest::addColumn<QString>("value");
    // The expected 0 shows that a new row starts with the box checked: the click on the label
    // unchecks it and the rule then writes 0 days.
    QTest::newRow("insurance label, new row") << "new" << 0 << "Label36" << "ckbValidaSeguroMotorista"
                                              << "DIAS_ALERTA_VECTO_SEGURO" << true << "0";
    // The label must not get round a disabled box: the check stays as it was and the 30 days are
    // kept.
    QTest::newRow("insurance label, existing row: box disabled")
        << "existing" << 1 << "Label36" << "ckbValidaSeguroMotorista" << "DIAS_ALERTA_VECTO_SEGURO" << false << "30";
    // Company 1 starts checked, so the click turns closing off and empties the days. Company 2
    // starts unchecked, and the same click writes 30.
    QTest::newRow("closing label, existing row")
        << "existing" << 1 << "lblUtilizaFechamentoAutomaticoPedido" << "ckbUtilizaFechamentoAutomaticoPedido"
        << "DIAS_FECHAMENTO_AUT_PEDIDO" << true << "";
    QTest::newRow("closing label, unchecked row")
        << "existing" << 2 << "lblUtilizaFechamentoAutomaticoPedido" << "ckbUtilizaFechamentoAutomaticoPedido"
        << "DIAS_FECHAMENTO_AUT_PEDIDO" << true << "30";
}

void tst_DetailActions::labelsToggleTheirBox()
{
    QFETCH(QString, state);
    QFETCH(int, company);
    QFETCH(QString, label);
    QFETCH(QString, box);
    QFETCH(QString, column);
    QFETCH(bool, toggles);
    QFETCH(QString, value);
    onRow(state, company, [&] {
        auto *b = control<DBCheckBox>(box);
        const bool wasChecked = b->isChecked();
        // The box's own field is read before the click, so that a label that must not toggle can
        // be checked against exactly what was stored.
        const QString stored = this->column(b->dataField()).asString();
        auto *caption = control<QLabel>(label);
        QVERIFY(b->text().isEmpty()); // the label is the box's caption
        QVERIFY(!caption->text().isEmpty());
        QTest::mouseClick(caption, Qt::LeftButton);
        // `toggles != wasChecked` gives the state after the click: a checked box that toggles ends
        // unchecked (true != true is false), and one that does not toggle stays checked (false !=
        // true is true).
        QCOMPARE(b->isChecked(), toggles != wasChecked);
        // The field stores the check as 1 or 0, so a box that was checked must leave 0 behind
        // after the click.
        const QString expected = !toggles ? stored : wasChecked ? QStringLiteral("0") : QStringLiteral("1");
        QCOMPARE(this->column(b->dataField()).asString(), expected);
        QCOMPARE(this->column(column).asString(), value);
    });
}

void tst_DetailActions::rateEditsFilterKeys_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("keys"); // pressed after the typing
    QTest::addColumn<QString>("shown");
    QTest::newRow("digits and the comma") << "dbEdtAliqCofPJ" << "0123456789," << QList<int>{} << "0123456789,";
    // A refused character is dropped on its own and the typing goes on: in "1a.b6,5x" the a, the
    // full stop, the b and the x go, and 16,5 is left.
    QTest::newRow("letters and the full stop dropped") << "dbEdtAliqPisPJ" << "1a.b6,5x" << QList<int>{} << "16,5";
    QTest::newRow("sign, blank and symbols dropped") << "dbEdtAliqInss" << "-1 +1%e$" << QList<int>{} << "11";
    QTest::newRow("accented letters dropped") << "dbEdtAliqPisPF" << "ç7é" << QList<int>{} << "7";
    QTest::newRow("Backspace") << "dbEdtAliqCofPF" << "7,65" << QList<int>{Qt::Key_Backspace} << "7,6";
    // Shows that the filter lets editing keys through: after "123" two Lefts put the caret behind
    // the 1, and Delete removes the 2.
    QTest::newRow("arrows and Delete") << "edtIPICartaFreteAliquota" << "123"
                                       << QList<int>{Qt::Key_Left, Qt::Key_Left, Qt::Key_Delete} << "13";
    QTest::newRow("Home, then a digit") << "edtICMSCartaFreteAliquota" << "2,5" << QList<int>{Qt::Key_Home, Qt::Key_1}
                                        << "12,5";
    QTest::newRow("reduction rate") << "edtICMSCartaFreteReducao" << "33,3;3" << QList<int>{} << "33,33";
}

void tst_DetailActions::rateEditsFilterKeys()
{
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(QList<int>, keys);
    QFETCH(QString, shown);
    onRow(QStringLiteral("existing"), 1, [&] {
        DBEdit *e = emptyRateEdit(edit);
        // asciiToKey() covers ASCII only, so a letter such as ç is sent as an unknown key with its
        // text. The filter then has to judge the text and not the key code.
        for (const QChar c : std::as_const(typed)) // the key of each character, also of a letter with an accent
            QTest::sendKeyEvent(QTest::Click, e, c.unicode() < 128 ? QTest::asciiToKey(char(c.unicode())) : Qt::Key_unknown,
                                QString(c), Qt::NoModifier);
        for (int key : std::as_const(keys))
            QTest::keyClick(e, Qt::Key(key));
        QCOMPARE(e->text(), shown);
    });
}

void tst_DetailActions::ratesAreZeroToHundred_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    // The rows come from the table that describes the page, so a rate added there gets its four
    // tests without a change here.
    for (const DetailPageTable::Control &c : DetailPageTable::controls()) {
        if (c.kind != DetailPageTable::Kind::Rate)
            continue;
        // Both ends of the range are accepted. 100,01 lies just above it and catches a check that
        // rounds or cuts off the decimals.
        for (const auto &[typed, accepted] : {std::pair{"0", true}, {"100", true}, {"100,01", false}, {"250", false}})
            QTest::addRow("%s, %s", c.name, typed) << c.name << QString::fromUtf8(c.caption) << typed << accepted;
    }
}

// Every rate is a percentage: leaving it with more than 100 is refused with a message that names
// the field, and the focus stays there.
void tst_DetailActions::ratesAreZeroToHundred()
{
    QFETCH(QString, edit);
    QFETCH(QString, caption);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    onRow(QStringLiteral("existing"), 1, [&] {
        auto *e = control<DBEdit>(edit);
        // A page of a QTabWidget sits inside an inner stacked widget, so the tab widget is the
        // page's grandparent. The loop climbs from the edit to the screen and brings each such
        // page to the front, because an edit on a hidden page cannot take the focus.
        for (QWidget *w = e; w && w != detail(); w = w->parentWidget()) { // the pages that hold it
            if (auto *tabs = qobject_cast<QTabWidget *>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
                tabs->setCurrentWidget(w);
        }
        // A rate locked or disabled by its tax situation is freed here.
        TF_ParametroTransportadoraDetalhe::liberaEdicao(e, true);
        // Enabling the edit alone is not enough, since a disabled parent keeps its children
        // disabled. Every widget from the edit up to the screen is enabled; the climb ends because
        // control() found the edit below the screen.
        for (QWidget *w = e; w != detail(); w = w->parentWidget())
            w->setEnabled(true);
        e->setFocus();
        QVERIFY(e->hasFocus());
        // The typed text replaces the stored rate instead of being added to it.
        e->selectAll();
        QTest::keyClicks(e, typed);
        // Tab tries to leave the edit, which is when the range is checked. The focus moves on for
        // an accepted rate and stays for a refused one.
        QTest::keyClick(e, Qt::Key_Tab);
        QCOMPARE(e->hasFocus(), !accepted);
        if (accepted) {
            QCOMPARE(m_messages, QStringList());
            QCOMPARE(e->field()->asFloat(), typed.toDouble());
            return;
        }
        QCOMPARE(m_messages.size(), 1);
        // Looks for an opening quote followed directly by the caption, and leaves open what comes
        // after the caption in the message.
        QVERIFY2(m_messages.first().contains(QStringLiteral("\"%1").arg(caption)), qPrintable(m_messages.first()));
        QVERIFY2(m_messages.first().contains(QLatin1String("0 a 100")), qPrintable(m_messages.first()));
        // The refused text stays in the edit, so that the user can correct it.
        QCOMPARE(e->text(), typed);
    });
}

DBEdit *tst_DetailActions::emptyRateEdit(const QString &name)
{
    // Call this from inside onRow() with the screen showing, and for a rate on the tbEmpresa page:
    // both tab levels are switched to that page first, because a hidden edit would not get the
    // focus.
    detail()->pgcParametros->setCurrentWidget(control<QWidget>(QStringLiteral("tbsImpostos")));
    detail()->pageControl(QStringLiteral("pgImpostos"))->setCurrentWidget(control<QWidget>(QStringLiteral("tbEmpresa")));
    auto *e = control<DBEdit>(name);
    e->setReadOnly(false); // the carta-frete rates may be locked by their tax situation
    e->setFocus();
    // The stored rate is removed with a key press, as a user would do it, so the text that follows
    // starts from an empty edit.
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    return e;
}

void tst_DetailActions::rateEditsFilterPastes_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("how"); // Ctrl+V, Shift+Insert or a drop
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Ctrl+V of a rate") << "dbEdtAliqCofPJ" << "Ctrl+V" << "7,6" << "7,6";
    // A paste is taken whole or not at all. The full stop refuses all of "1.234,5", whereas typing
    // the same text would drop just the full stop.
    QTest::newRow("Ctrl+V with a full stop") << "dbEdtAliqPisPJ" << "Ctrl+V" << "1.234,5" << "";
    QTest::newRow("Ctrl+V with a percent sign") << "dbEdtAliqInss" << "Ctrl+V" << "11%" << "";
    QTest::newRow("Shift+Insert of letters") << "dbEdtAliqPisPF" << "Shift+Insert" << "abc" << "";
    QTest::newRow("drop of a rate") << "dbEdtAliqCofPF" << "drop" << "3,65" << "3,65";
    QTest::newRow("drop with a sign") << "edtIPICartaFreteAliquota" << "drop" << "-5" << "";
    QTest::newRow("drop of a word") << "edtICMSCartaFreteReducao" << "drop" << "dez" << "";
}

void tst_DetailActions::rateEditsFilterPastes()
{
    QFETCH(QString, edit);
    QFETCH(QString, how);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    onRow(QStringLiteral("existing"), 1, [&] {
        DBEdit *e = emptyRateEdit(edit);
        if (how == u"drop") {
            QMimeData data;
            data.setText(text);
            const QPointF at(e->rect().center());
            QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(e, &enter);
            // An unsuitable text must already be turned down as it is dragged in: for "-5" nothing
            // is to be shown, so the enter event must stay unaccepted.
            QCOMPARE(enter.isAccepted(), !shown.isEmpty());
            // Sent after the enter event, as in a real drag, since Qt passes a drop on to the
            // widget that accepted the drag.
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(e, &drop);
        } else {
            QGuiApplication::clipboard()->setText(text);
            // Both paste shortcuts are tried, because a filter tied to Ctrl+V alone would miss
            // Shift+Insert.
            const QKeyCombination key = how == u"Ctrl+V" ? Qt::ControlModifier | Qt::Key_V : Qt::ShiftModifier | Qt::Key_Insert;
            QTest::keyClick(e, key.key(), key.keyboardModifiers());
        }
        QCOMPARE(e->text(), shown);
    });
}

void tst_DetailActions::rateEditsMenuPasteFollowsTheFilter_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<bool>("pasteEnabled");
    QTest::newRow("a rate") << "12,5" << true;
    QTest::newRow("a rate with a full stop") << "12.5" << false;
}

void tst_DetailActions::rateEditsMenuPasteFollowsTheFilter()
{
    QFETCH(QString, clipboard);
    QFETCH(bool, pasteEnabled);
    onRow(QStringLiteral("existing"), 1, [&] {
        DBEdit *e = emptyRateEdit(QStringLiteral("dbEdtAliqInss"));
        QGuiApplication::clipboard()->setText(clipboard);
        // The event needs the position both within the edit and on the screen, as the menu opens
        // at the latter.
        QContextMenuEvent event(QContextMenuEvent::Mouse, e->rect().center(), e->mapToGlobal(e->rect().center()));
        QApplication::sendEvent(e, &event);
        // The edit's menu opens without waiting; choose its paste as a user would, then close it.
        auto *menu = e->findChild<QMenu *>();
        QVERIFY(menu && menu->isVisible());
        QAction *paste = RateKeyFilter::pasteAction(menu);
        QVERIFY(paste);
        QCOMPARE(paste->isEnabled(), pasteEnabled);
        // Triggered in both cases: a disabled action does nothing, so for "12.5" the edit must
        // still be empty afterwards.
        paste->trigger();
        menu->close();
        delete menu; // not left for the next row to find
        QCOMPARE(e->text(), pasteEnabled ? clipboard : QString());
    });
}

void tst_DetailActions::buttonWithoutCommandRefused_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("hasCommand");
    QTest::newRow("tax table of the page") << "SpeedButton1" << true;
    QTest::newRow("substitution field") << "bAdicionaVariavelDados" << true;
    QTest::newRow("INSS bands") << "btnCadastroINSS" << true;
    QTest::newRow("a name the tables do not bind") << "btnSemComando" << false;
}

void tst_DetailActions::buttonWithoutCommandRefused()
{
    // Building the screen looks every button's command up: a button the tables name without a
    // command fails the building (every screen test would), it never waits for a click.
    QFETCH(QString, button);
    QFETCH(bool, hasCommand);
    if (hasCommand) {
        // The lookup is static and needs no open screen. For a name without a command it throws
        // std::logic_error, which the other branch expects.
        QVERIFY(TF_ParametroTransportadoraDetalhe::commandFor(button));
        QVERIFY(control<QToolButton>(button));
    } else {
        QVERIFY_THROWS_EXCEPTION(std::logic_error, TF_ParametroTransportadoraDetalhe::commandFor(button));
    }
}

void tst_DetailActions::substitutionFieldAtTheCaret_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selected"); // characters selected from the caret on
    QTest::addColumn<QString>("word");  // searched in the list; empty: the user cancels
    QTest::addColumn<bool>("byF3");
    QTest::addColumn<QString>("result");
    QTest::newRow("at the start") << "Placa do carro." << 0 << 0 << "Placa" << false << "<placa>Placa do carro.";
    // Caret 11 lies between the two blanks after "Motorista:", so the field gets one blank on each
    // side.
    QTest::newRow("in the middle") << "Motorista:  fim" << 11 << 0 << "Nome" << false << "Motorista: <nome_motorista> fim";
    QTest::newRow("at the end") << "Tarifa R$ " << 10 << 0 << "Valor" << false << "Tarifa R$ <tarifa>";
    // The selection covers characters 6 to 8, the XXX, and the inserted field replaces it. The
    // cancelled row below uses the same selection and must leave the text unchanged.
    QTest::newRow("over a selected word") << "Valor XXX reais" << 6 << 3 << "Valor" << false << "Valor <tarifa> reais";
    QTest::newRow("into an empty text") << "" << 0 << 0 << "Placa" << false << "<placa>";
    QTest::newRow("with F3") << "Placa " << 6 << 0 << "Placa" << true << "Placa <placa>";
    QTest::newRow("cancelled") << "Valor XXX reais" << 6 << 3 << "" << false << "Valor XXX reais";
}

void tst_DetailActions::substitutionFieldAtTheCaret()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(int, selected);
    QFETCH(QString, word);
    QFETCH(bool, byF3);
    QFETCH(QString, result);
    onRow(QStringLiteral("existing"), 1, [&] {
        // The memo's page has to be in front before the memo can take the focus, which the F3 case
        // depends on.
        control<QTabWidget>(QStringLiteral("pgcCTe"))->setCurrentWidget(control<QWidget>(QStringLiteral("TabSheet4")));
        column(QStringLiteral("CTE_OBSERVACAO")).setValue(text);
        auto *memo = control<DBMemo>(QStringLiteral("mmObservacaoCTe"));
        QCOMPARE(memo->toPlainText(), text);
        memo->setFocus();
        QTextCursor cursor = memo->textCursor();
        cursor.setPosition(caret);
        // Moving with KeepAnchor selects from the caret onwards. With 0 characters it leaves a
        // plain caret and no selection.
        cursor.setPosition(caret + selected, QTextCursor::KeepAnchor);
        memo->setTextCursor(cursor);
        QStringList offered;
        // Set up before the lookup is opened, because the click or F3 below comes back only after
        // the window has closed.
        whenModal(F_PesquisaGlobal5, [&] {
            // The search column comes first, then every row of the list as field=meaning. The
            // comparison after the lookup thus checks the offered fields and their order in one
            // go, also when the user cancels.
            offered << F_PesquisaGlobal5->ComboBox1->currentText();
            for (F_PesquisaGlobal5->Query.first(); !F_PesquisaGlobal5->Query.eof(); F_PesquisaGlobal5->Query.next())
                offered << F_PesquisaGlobal5->Query.fieldByName(QStringLiteral("Campo")).asString() + u'='
                        + F_PesquisaGlobal5->Query.fieldByName(QStringLiteral("Significado")).asString();
            if (word.isEmpty()) {
                QTest::keyClick(F_PesquisaGlobal5, Qt::Key_Escape);
                return;
            }
            // The word is looked for among the meanings, not the field names: "Valor" finds "Valor
            // Tarifa" and inserts <tarifa>.
            F_PesquisaGlobal5->Word_Search->setText(word);
            QTest::keyClick(F_PesquisaGlobal5->Word_Search, Qt::Key_Return);
        });
        if (byF3)
            QTest::keyClick(memo, Qt::Key_F3);
        else
            control<QToolButton>(QStringLiteral("bAdicionaVariavelDados"))->click();
        QCOMPARE(offered, (QStringList{"Significado", "<nome_motorista>=Nome do Motorista", "<placa>=Placa do Veículo",
                                       "<tarifa>=Valor Tarifa"}));
        QCOMPARE(memo->toPlainText(), result);
        // Hands the memo's text to the field. The check before it looks at the memo, the one after
        // it at the row, so an insertion that reached the screen alone would fail.
        memo->updateRecord();
        QCOMPARE(column(QStringLiteral("CTE_OBSERVACAO")).asString(), result);
        QCOMPARE(m_messages, QStringList{});
    });
}

void tst_DetailActions::taxTableForTheServersYear_data()
{
    QTest::addColumn<QString>("opener"); // a button, or the grid double clicked
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("emptyType"); // the row has no tax type: every type
    QTest::newRow("IRRF button") << "btnCadastroIRRF" << "TIPO_IMPOSTO_IRRF" << "qryTipoImpostoIRRF" << false;
    QTest::newRow("INSS grid") << "cxGridDBTableView2" << "TIPO_IMPOSTO_INSS" << "qryTipoImpostoINSS" << false;
    QTest::newRow("SEST button") << "btnCadastroSEST" << "TIPO_IMPOSTO_SEST" << "qryTipoImpostoSEST" << false;
    QTest::newRow("IRRF grid") << "grdTipoImpostoIRRFDBTV" << "TIPO_IMPOSTO_IRRF" << "qryTipoImpostoIRRF" << false;
    // The same button as above, but with the type column emptied, so the dialog and the page must
    // show all types instead of one.
    QTest::newRow("SEST without a type") << "btnCadastroSEST" << "TIPO_IMPOSTO_SEST" << "qryTipoImpostoSEST" << true;
}

void tst_DetailActions::taxTableForTheServersYear()
{
    QFETCH(QString, opener);
    QFETCH(QString, column);
    QFETCH(QString, query);
    QFETCH(bool, emptyType);
    onRow(QStringLiteral("existing"), 1, [&] {
        if (emptyType)
            this->column(column).clear();
        detail()->pgcParametros->setCurrentWidget(control<QWidget>(QStringLiteral("tbsImpostos")));
        // An emptied column reads as 0, and that 0 is also what the dialog's edit and the page's
        // query must hold later on.
        const int type = int(this->column(column).asInteger());
        Query *shown = detail()->query(query);
        const int rows = shown->recordCount();
        QVERIFY(rows > 0);

        // The server's clock is two years behind the local one.
        m_session->setClockOffset(-2 * 366 * 24 * 3600);
        const int serverYear = QDate::currentDate().addDays(-2 * 366).year();
        TF_TabelaImpostos *dialog = detail()->F_TabelaImpostos();
        QList<int> years; // of each reading of the dialog's list
        // A copy of the dialog's own handler, which the wrapper calls after noting the year, so
        // the dialog works as usual while it is watched.
        const Query::Event readList = dialog->MainTable.afterOpen;
        dialog->MainTable.afterOpen = [&](Query &q) {
            years << q.paramByName(QStringLiteral("DATA_INICIAL")).value().toDateTime().date().year();
            readList(q);
        };
        // No tax type in the rows is -1, so the comparison fails if the dialog was never shown.
        double typeShown = -1;
        QString label;
        whenModal(dialog, [&] {
            typeShown = dialog->edtImposto->value();
            label = dialog->lblImposto->text();
            // A band added while the dialog is open shows on the page when it closes.
            m_session->exec(QStringLiteral("INSERT INTO KORVA_FIS.TABELA_IMPOSTOS (ID_TABELA_IMPOSTOS, CODIGO_TIPO_IMPOSTO, "
                                           "ALIQUOTA, COMPETENCIA_INICIAL) VALUES (9901, :TIPO, 1, :INICIO)"),
                            {{QStringLiteral("TIPO"), emptyType ? 1 : type}, {QStringLiteral("INICIO"), QDate(2026, 1, 1)}});
            dialog->close();
        });
        // An opener that is not a tool button is taken as the name of a grid, whose first cell is
        // then double clicked.
        if (auto *button = detail()->findChild<QToolButton *>(opener)) {
            button->click();
        } else {
            DBGrid *grid = detail()->grid(opener);
            const QPoint cell = grid->visualRect(grid->model()->index(0, 0)).center();
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell); // a real double click starts with a press
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
        }
        // The wrapper refers to local variables of this lambda, while the dialog lives on after
        // it. The old handler must be back before they go out of scope.
        dialog->MainTable.afterOpen = readList;

        QCOMPARE(typeShown, double(type));
        QCOMPARE(label, emptyType ? QStringLiteral("<Todos>") : detail()->findChild<QLabel *>(QStringLiteral("txtTipoImposto")
                                                                  + column.section(u'_', 2))->text());
        // Read first for the server's year, then once more when shown, for the local clock's.
        QCOMPARE(years, (QList<int>{serverYear, QDate::currentDate().year()}));
        // The band was added while the dialog was open, so the extra row shows that the page's
        // query was read again after closing.
        QCOMPARE(shown->recordCount(), rows + 1);
        QCOMPARE(shown->paramByName(QStringLiteral("codigo_tipo_imposto")).value().toDouble(), double(type));
    });
}

// Supplies main() with a QApplication and runs the test slots. The .moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_DetailActions)
#include "tst_DetailActions.moc"
