// SPDX-License-Identifier: MIT
// The code fields of the parameters detail screen on the demo database: every field checks a
// typed code when it is left, describes it or refuses it with its own message and reaction,
// treats an empty code and letters as its row says, and picks codes from its search list.
#include "framework/C_PesquisaGlobal5.h"
#include "framework/DBNumEdit.h"
#include "framework/LookupScript.h"
#include "parameters/CodeFieldTable.h"
#include "parameters/U_ParametroTransportadoraDetalhe.h"
#include "parameters/U_ParametrosTransportadora.h"
#include "standin/DemoSession.h"
#include "support/MessageScript.h"
#include "widgets/DBEdit.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/MessageService.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using namespace LookupScript;

// Drives the code edits as a user does, typing, moving the focus, pressing search buttons and
// saving, and checks the description, the focus, the reported messages and the stored row. Each
// test of a field's behaviour passes its steps to whileShown(), which opens the modal detail
// screen on company 1 and runs them there. Messages and errors pile up in m_messages and m_errors,
// so steps that expect some must clear them before the next check, and whileShown() fails on
// errors left at the end. A search is prepared with choose() or whenModal() before the button is
// pressed, because the press does not return until the list closes. init() builds a fresh demo
// file, session and list for every data row.
class tst_CodeFields : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void everyCodeControlHasItsRow();
    void checksEachCode_data();
    void checksEachCode();
    void badNumbersGetTheFieldsMessage_data();
    void badNumbersGetTheFieldsMessage();
    void textThatIsNoNumberIsNoCode_data();
    void textThatIsNoNumberIsNoCode();
    void searchWritesTheCodeAndDescribesIt_data();
    void searchWritesTheCodeAndDescribesIt();
    void refocusLetsTheSaveGoOnStopDoesNot();
    void issuerStoresItsEntityUnlessInactive();
    void freightContractRatesFollowTheSituation_data();
    void freightContractRatesFollowTheSituation();
    void insuranceIcms000LocksItsOtherRates_data();
    void insuranceIcms000LocksItsOtherRates();
    void taxTypeShowsItsTable_data();
    void taxTypeShowsItsTable();
    void storeBelongsToTheChosenCompany();
    void refundAccountsOfTheCompanyLeaveTheListedOnesOut();
    void entryCategoryMustRequireAPayable();
    void outsideStateCfopCannotBeLeftEmpty();
    void componentSearchRightAfterOpeningIsSaved();
    void leavingAComponentEditsTheIntegration();
    void f3SearchesOnlyWhereTheFieldHasIt();

private:
    // This refers to a dataset owned by the list form, so neither it nor a field taken from it may
    // be used once cleanup() has run.
    Query &main() { return m_list->MainTable; }
    TF_ParametroTransportadoraDetalhe *screen() { return m_list->detalhe; }
    // Runs `inside` while the detail screen is shown on company 1's row.
    void whileShown(const std::function<void()> &inside);
    // The search matches both the name and the class T, so a control of another class counts as
    // missing. qFatal() ends the whole run, as callers use the pointer at once and have no way to
    // go on without it.
    template <typename T> T *control(const QString &name)
    {
        T *found = screen()->findChild<T *>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    // Selects the pages that hold `control`, outermost first, as a user would.
    static void showPageOf(QWidget *control);
    // Types `text` over the edit's contents (an empty text erases them); leave() moves on.
    static void enter(QLineEdit *edit, const QString &text);
    // Giving up the focus triggers the field's check without handing the focus to another widget.
    // A field that refuses its code takes the focus back, which is why the tests read hasFocus()
    // right after this.
    static void leave(QLineEdit *edit) { edit->clearFocus(); }
    // What the screen shows as the code's description: its text or its label.
    QString shown(const QString &edit);
    QString stored(const QString &column);
    // Chooses the row whose first column is `code` in the search dialog, once it is shown;
    // `sql` receives the caller's statement.
    void choose(const QString &code, QString *sql);
    // Presses a search button; the screen is the active window again afterwards, as the
    // window system makes it when the list closes.
    void press(const QString &button);

    // Members are destroyed in reverse order, so the list goes before the session and the session
    // before the demo file it was opened on. Keep this order of declaration.
    std::unique_ptr<DemoFile> m_file;
    std::unique_ptr<DemoSession> m_session;
    std::unique_ptr<TF_ParametrosTransportadora> m_list;
    QStringList m_messages; // "W:", "E:"... and the text
    // Errors caught by MessageScript::catchErrors() land here, apart from the messages the screen
    // shows on its own. A value the column itself refuses is found here, a code the field's check
    // refuses in m_messages.
    QStringList m_errors;
    const int m_answer = MessageService::No;
};

// The search dialog is a global that the fields share, so one instance serves all tests. Recording
// is set up once too; the two lists must therefore stay the same objects, and init() only empties
// them.
void tst_CodeFields::initTestCase()
{
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
    MessageScript::record(m_messages, m_answer, MessageScript::Kinds::Shown);
    MessageScript::catchErrors(m_errors);
}

// The global pointer is cleared after the delete so that nothing can reach the destroyed dialog
// through it.
void tst_CodeFields::cleanupTestCase()
{
    delete F_PesquisaGlobal5;
    F_PesquisaGlobal5 = nullptr;
}

// The order matters: the session needs the file's path, and the list is built once there is a
// session to work on. Assigning m_file also deletes the file of the previous row, which cleanup()
// leaves in place. The two lists are emptied last, so nothing reported while the list form is
// built counts against the test.
void tst_CodeFields::init()
{
    m_file = std::make_unique<DemoFile>();
    m_session = std::make_unique<DemoSession>(m_file->path(), QStringLiteral("DEMO"));
    m_list = std::make_unique<TF_ParametrosTransportadora>();
    m_messages.clear();
    m_errors.clear();
}

// The list form goes first because its datasets work on the session, which must still exist while
// they are torn down.
void tst_CodeFields::cleanup()
{
    m_list.reset();
    m_session.reset();
}

// The steps are queued before the button is clicked, since the click blocks for as long as the
// modal screen is open; they run when the screen's event loop starts. Checks inside `inside`
// return from that lambda only, and those at the end of this method return only to the test, so
// statements after a call still run following a failure.
void tst_CodeFields::whileShown(const std::function<void()> &inside)
{
    m_list->show();
    // The detail screen edits the row the list stands on, so the cursor is moved to company 1
    // before the click. The break keeps it there; without a match the loop would end past the last
    // row.
    for (main().first(); !main().eof(); main().next()) {
        if (main().fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger() == 1)
            break;
    }
    bool ran = false;
    // Capturing by reference is sound here because the click below returns only after the screen
    // has closed, so `ran` and `inside` outlive the call.
    QTimer::singleShot(0, screen(), [&] {
        ran = true;
        // Widgets get keyboard focus only in the active window. Without this, setFocus() and
        // hasFocus() would not behave as the tests need where no window manager activates the
        // screen.
        QApplication::setActiveWindow(screen());
        inside();
        // Leave without saving, even when the test failed half-way.
        if (screen()->isVisible())
            screen()->done(QDialog::Rejected);
    });
    m_list->B_Altera->click();
    // If the screen never opened, the queued steps did not run and none of their checks did
    // either; this turns that into a failure.
    QVERIFY(ran);
    // A test that provokes an error on purpose has to clear m_errors before its steps end, or it
    // fails here.
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
}

// QTabWidget keeps its pages in an inner QStackedWidget, so a page is recognised by a stack as its
// parent and a tab widget as its grandparent. The walk goes from the control upwards and prepends
// what it finds: for a control on "Geral" inside "CTe" it meets Geral first, and the list ends up
// as CTe, Geral.
void tst_CodeFields::showPageOf(QWidget *control)
{
    QList<std::pair<QTabWidget *, QWidget *>> pages;
    for (QWidget *page = control; page; page = page->parentWidget()) {
        auto *stack = qobject_cast<QStackedWidget *>(page->parentWidget());
        auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
        if (tabs && tabs->indexOf(page) >= 0)
            pages.prepend({tabs, page});
    }
    for (const auto &[tabs, page] : pages)
        tabs->setCurrentWidget(page);
}

// Real key events are sent so that the edit sees the text as typed by a user. Typing over the
// selection replaces the old contents; with an empty text no key would be sent and the old code
// would remain, so Backspace deletes the selection instead.
void tst_CodeFields::enter(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(edit, text);
}

// A description is either a line edit named after the code field, as in "edtEmitenteDescricao", or
// a label that has "txt" in place of "edt", as in "txtTipoImpostoIRRF". The line edit is looked up
// with findChild() because control() would end the run for fields that have a label.
QString tst_CodeFields::shown(const QString &edit)
{
    if (auto *description = screen()->findChild<QLineEdit *>(edit + QStringLiteral("Descricao")))
        return description->text();
    return control<QLabel>(QString(edit).replace(QStringLiteral("edt"), QStringLiteral("txt")))->text();
}

// This reads the table through the session and not the dataset of the screen, so edits that have
// not been saved do not show.
QString tst_CodeFields::stored(const QString &column)
{
    return m_session->scalar(QStringLiteral("select %1 from korva_ven.parametros where codigo_empresa = 1").arg(column));
}

// Call this before the button is pressed, as it only prepares what happens once the dialog is
// open. `sql` is written at that moment, so the caller's string must still exist then; it stays
// empty if no dialog appears.
void tst_CodeFields::choose(const QString &code, QString *sql)
{
    whenModal(F_PesquisaGlobal5, [code, sql] {
        // section() counts from 0, so the statement handed over by the field is taken from the
        // second line of the dialog's SQL.
        Query &list = F_PesquisaGlobal5->Query;
        *sql = list.sqlText().section(u'\n', 1, 1);
        for (list.first(); !list.eof(); list.next()) {
            // The first column is compared as text, so "00" and "000" are different codes. The
            // cursor still stands on the match when B_OK is clicked, and that is the row the
            // dialog returns.
            if (list.field(0).asString() == code) {
                F_PesquisaGlobal5->B_OK->click();
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("%1 is not offered").arg(code)));
    });
}

void tst_CodeFields::press(const QString &button)
{
    // The click returns only when the dialog has closed, so the code that operates the dialog must
    // already be waiting.
    control<QToolButton>(button)->click();
    QApplication::setActiveWindow(screen());
}

// The code fields of the page tables and the rows of the code field table are the same fields:
// the same edit, button, column, dataset and description.
void tst_CodeFields::everyCodeControlHasItsRow()
{
    // Every field is flattened to "edit|button|column|set|description" in both lists. After
    // sorting, a field missing on one side, listed twice or different in a single part shows up as
    // a differing line.
    QStringList controls, rows;
    for (const DetailPageTable::Control &c : DetailPageTable::controls()) {
        // A control may come without a description; the null pointer is turned into an empty text
        // before it is joined.
        if (c.kind == DetailPageTable::Kind::Code)
            controls << QStringList{c.name, c.button, c.column, QString::number(int(c.set)), c.description ? c.description : ""}
                            .join(u'|');
    }
    for (const CodeFieldTable::Row &r : CodeFieldTable::rows())
        rows << QStringList{r.edit, r.button, r.column, QString::number(int(r.set)), r.check.description}.join(u'|');
    controls.sort();
    rows.sort();
    QCOMPARE(rows, controls);
}

// Each field, on company 1's row: a valid code, then an unknown one, then none, then letters.
// An invalid code's description is cleared except on page "Despesa Seguro (Fatura)", where it
// stays; letters in a numeric column never reach the database (the column refuses them).
void tst_CodeFields::checksEachCode_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("valid");
    QTest::addColumn<QString>("validShows");
    QTest::addColumn<QString>("invalid");
    QTest::addColumn<QString>("message"); // with its icon; empty: none
    QTest::addColumn<bool>("stop");
    QTest::addColumn<QString>("invalidShows");
    QTest::addColumn<QString>("emptyShows"); // "=": what the valid code showed
    QTest::addColumn<QString>("letters");   // the message; empty: the column refuses them

    // The leading "W:" or "E:" is the icon as the recorder notes it, so a warning that turned into
    // an error would fail the comparison as well.
    const QString instrucao = QStringLiteral("W:Instrução inválida ou não cadastrada.");
    const QString pisCofins = QStringLiteral("W:Atenção! Situação Tributária PIS/COFINS não localizada. Por favor verifique.");
    const QString ipiCF = QStringLiteral("W:Atenção! Situação Tributária IPI não localizada. Por favor verifique.");
    const QString icmsCF = QStringLiteral("W:Atenção! Situação Tributária ICMS não localizada. Por favor verifique.");
    const QString kept = QStringLiteral("=");
    // The name of the edit serves both as the row's title and as its first value. The return type
    // is spelled out because `auto` alone would drop the reference, and the values streamed by the
    // caller must reach the row Qt Test keeps.
    auto row = [](const char *edit) -> QTestData & { return QTest::newRow(edit) << QString::fromLatin1(edit); };

    // CTe / Geral
    row("edtEmitente") << "1003" << "FRIOVALE TRANSPORTES FRIGORIFICADOS LTDA" << "2003"
                       << "W:ATENÇÃO! Emitente não localizado, por favor verifique!" << false << "" << "" << "";
    // `stop` is true here and false for the issuer above. Both put the focus back on a refused
    // code, but only a stopping field also prevents a save started from it.
    row("edtContaContabilCliente")
        << "1011" << "FATURAS DE FRETE A RECEBER" << "1013"
        << "W:Conta Contábil inválido ou não cadastrada, por favor verifique se a Conta Contábil está cadastrada nos "
           "Parâmetros Módulo Contábil, aba Contas de Entidades, grupo Clientes."
        << true << "" << "" << "";
    row("edtComponenteGRIS") << "6" << "TAXA DE DESCARGA" << "99"
                             << "W:ATENÇÃO! Componente GRIS não localizado, por favor verifique!" << false << "" << ""
                             << "";
    row("edtComponenteICMS") << "7" << "TAXA DE COLETA" << "99"
                             << "W:ATENÇÃO! Componente ICMS não localizado, por favor verifique!" << false << "" << ""
                             << "";
    row("edtComponentePedagio") << "8" << "TAXA DE ENTREGA" << "0"
                                << "W:ATENÇÃO! Componente Pedagio não localizado, por favor verifique!" << false << ""
                                << "" << "";
    // CTe / Financeiro
    row("edtInstCobranca") << "2" << "DESCONTO POR PONTUALIDADE" << "3"
                           << "W:Instrução de Cobrança inválida ou não cadastrada." << false << "" << kept << "";
    // "=" for the emptied field means that the description of the last valid code stays on the
    // screen, so after 9 and then nothing it still reads "ADIANTAMENTO DE FRETE".
    row("edtOcorrenciaSeguro") << "9" << "ADIANTAMENTO DE FRETE" << "999" << instrucao << false << "" << kept << "";
    row("edtOcorrenciaPedagio") << "10" << "DESCONTO POR QUEBRA DE PESO" << "-1" << instrucao << false << "" << kept
                                << "";
    row("edtInstrucaoDescSub") << "11" << "DESCONTO POR AVARIA" << "7" << instrucao << true << "" << "" << "";
    row("edtInstrucaoAbatimento") << "4" << "ABATIMENTO POR AVARIA DE MERCADORIA" << "1"
                                  << "W:Instrução de Abatimento inválida ou não cadastrada." << false << "" << kept << "";
    row("edtTipoBaixaCancelamentoCartaFrete") << "4" << "COMPENSAÇÃO DE CRÉDITOS" << "1"
                                              << "W:Tipo de Baixa inválida ou não cadastrada." << false << "" << ""
                                              << "";
    // CTe / Faturamento: an account of another company
    row("edtContaDevolucao") << "1014" << "ADIANTAMENTOS A FORNECEDORES" << "3013"
                             << "W:Conta Contábil inválido ou não cadastrada, por favor verifique" << true << "" << ""
                             << "";
    // Impostos / Terceiros
    row("edtOcorrencia_irrf") << "2" << "RETENÇÃO DE INSS" << "999" << instrucao << false << "" << kept << "";
    row("edtOcorrencia_Inss") << "3" << "RETENÇÃO DE SEST/SENAT" << "999" << instrucao << false << "" << kept << "";
    row("edtOcorrencia_Sest_Senat") << "1" << "RETENÇÃO DE IRRF" << "999" << instrucao << false << "" << kept << "";
    row("edtTipoImpostoIRRF") << "4" << "ISS RETIDO NA FONTE" << "99" << "" << false << "" << "<Todos>" << "";
    row("edtTipoImpostoINSS") << "3" << "SEST/SENAT - TRANSPORTADOR AUTÔNOMO" << "99" << "" << false << ""
                              << "<Todos>" << "";
    row("edtTipoImpostoSEST") << "1" << "IRRF - TRANSPORTADOR AUTÔNOMO (CONTRIBUINTE INDIVIDUAL)" << "99" << ""
                              << false << "" << "<Todos>" << "";
    // Impostos / Empresa: an exit situation is no credit
    row("edtCreditoPISCOFINSPJCST")
        << "51" << "Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Não-Tributada no Mercado Interno"
        << "01" << pisCofins << false << "" << kept << pisCofins;
    // The situation codes are texts, so "abc" passes the column and reaches the field's check,
    // which answers with its own message. The numeric fields above leave the last value empty
    // because the column refuses the letters first.
    row("edtCreditoPISCOFINSPFCST")
        << "50" << "Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Tributada no Mercado Interno"
        << "01" << pisCofins << false << "" << kept << pisCofins;
    row("edtIPICartaFreteCST") << "00" << "Entrada com recuperação de crédito" << "77" << ipiCF << true << "" << kept
                               << ipiCF;
    row("edtICMSCartaFreteCST") << "20" << "Com redução de base de cálculo" << "77" << icmsCF << true << "" << kept
                                << icmsCF;
    // Despesa Seguro (Fatura): a failure keeps the description and stops
    row("edtCategoriaEntradaDespesaSeguro")
        << "4" << "SERVIÇO DE TRANSPORTE TOMADO (CT-E)" << "5"
        << "W:Categoria de Nota de Entrada inválida ou não cadastrada, por favor verifique" << true << kept << "" << "";
    row("edtTipoMovimentacaoNFDespesaSeguro")
        << "1" << "ENTRADA POR COMPRA" << "99" << "W:Tipo Movimentação NF inválido ou não cadastrada, por favor verifique"
        << true << kept << "" << "";
    row("edtMaterialDespesaSeguro") << "90002" << "SEGURO DE CARGA - RCF-DC" << "99999"
                                    << "W:Material inválido ou não cadastrada, por favor verifique" << true << kept << ""
                                    << "";
    row("edtContaContabilDespesaSeguro") << "48" << "MULTAS DE TRÂNSITO" << "99999"
                                         << "W:Conta Contábil inválido ou não cadastrada, por favor verifique" << true
                                         << kept << "" << "";
    // An inactive store; the refused code is erased, so a save goes on without it.
    row("edtAlmoxarifadorDespesaSeguro") << "102" << "OFICINA - CURITIBA" << "104"
                                         << "W:Almoxarifado inativo ou não cadastrado, por favor verifique" << false
                                         << kept << "" << "";
    // The two messages tell two causes apart: 01 is registered but is no entry operation, while
    // "abc" is not registered at all.
    row("edtCSTPisConfinsDespesaSeguro")
        << "50" << "Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Tributada no Mercado Interno"
        << "01" << "E:Código Situação Tributária de PIS/Cofins informado não é de operações de entrada. Por Favor verifique!"
        << true << kept << ""
        << "E:Código Situação Tributária de PIS/Cofins não cadastrado. Por Favor verifique!";
    row("edtCSTICMSDespesaSeguro") << "00" << "Tributada integralmente" << "77"
                                   << "E:Código Situação Tributária de ICMS não cadastrado. Por Favor verifique!" << true
                                   << kept << "" << "E:Código Situação Tributária de ICMS não cadastrado. Por Favor verifique!";
    row("edtCSTIPIDespesaSeguro")
        << "00" << "Entrada com recuperação de crédito" << "50"
        << "E:Código Situação Tributária de IPI informado não é de operações de entrada. Por Favor verifique!" << true
        << kept << "" << "E:Código Situação Tributária de IPI não cadastrado. Por Favor verifique!";
    // 5102 is refused for not being an entry code; the next row uses 9999, which gets the message
    // asking for a valid CFOP. Letters leave no message of the field in either case.
    row("edtCFOPDentroDespesaSeguro") << "1102" << "Compra para comercialização" << "5102"
                                      << "E:O CFOP informado não é de Entrada! Por favor, verifique! " << true << kept << ""
                                      << "";
    row("edtCFOPForaDespesaSeguro") << "2102" << "Compra para comercialização" << "9999"
                                    << "E:É necessário informar um CFOP válido! Por favor verifique!" << true << kept << ""
                                    << "";
}

void tst_CodeFields::checksEachCode()
{
    QFETCH(QString, edit);
    QFETCH(QString, valid);
    QFETCH(QString, validShows);
    QFETCH(QString, invalid);
    QFETCH(QString, message);
    QFETCH(bool, stop);
    QFETCH(QString, invalidShows);
    QFETCH(QString, emptyShows);
    QFETCH(QString, letters);
    const CodeFieldTable::Row *row = CodeFieldTable::find(qPrintable(edit));
    QVERIFY(row);
    const QString column = QString::fromLatin1(row->column);
    // The row column behind the code: the code itself, or the id it stands for.
    QString storedColumn = column;
    // Some edits show a code while the row keeps something else. For the issuer, typing 1003
    // stores entity 3 in another column, so a check on the edit's own column would miss what a
    // save writes.
    for (const DetailPageTable::Control &c : DetailPageTable::controls()) {
        if (c.stores && edit == QLatin1String(c.name))
            storedColumn = QString::fromLatin1(c.stores);
    }
    // The value is read before the screen opens, to compare with it after a save that must not
    // have happened.
    const QString before = stored(storedColumn);
    whileShown([&] {
        auto *code = control<DBEdit>(edit);
        QCOMPARE(code->dataField(), column);
        showPageOf(code);

        enter(code, valid);
        leave(code);
        // Nothing has been reported since init(), so the valid code alone is responsible for any
        // message found here.
        QCOMPARE(m_messages, QStringList());
        QCOMPARE(shown(edit), validShows);
        QVERIFY(!code->hasFocus());

        enter(code, invalid);
        leave(code);
        QCOMPARE(m_messages, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(shown(edit), invalidShows == u"=" ? validShows : invalidShows);
        // The focus follows the message: a refused code brings the cursor back to the field, while
        // the tax types, which report nothing, let it go.
        QCOMPARE(code->hasFocus(), !message.isEmpty());
        if (stop) {
            // A save started from the field does not happen; the screen keeps what was typed.
            m_messages.clear();
            // click() does not move the focus to the button, so the refused code is still being
            // edited when the save begins and its check has to stop the save.
            screen()->B_Grava->click();
            QVERIFY(screen()->isVisible());
            QCOMPARE(main().state(), Query::State::Edit);
            QCOMPARE(stored(storedColumn), before);
            QVERIFY(code->hasFocus());
        }
        m_messages.clear();

        // The valid code is entered again because the refused one may have cleared the
        // description. Only then does "=" for the emptied field have something to be compared
        // with.
        enter(code, valid);
        leave(code);
        enter(code, QString());
        leave(code);
        // The focus is not checked for an emptied field, since the outside-state CFOP keeps it
        // when left empty while others let it go.
        QCOMPARE(shown(edit), emptyShows == u"=" ? validShows : emptyShows);
        QCOMPARE(m_messages, QStringList());

        enter(code, QStringLiteral("abc"));
        leave(code);
        QVERIFY(code->hasFocus());
        if (letters.isEmpty()) {
            QCOMPARE(m_messages, QStringList());
            // Letters in a numeric column must give exactly one error and no message of the field.
            // In the other branch it is the reverse.
            QCOMPARE(m_errors.size(), 1);
            QVERIFY2(m_errors.front().contains(QStringLiteral("não é um valor válido")), qPrintable(m_errors.front()));
        } else {
            QCOMPARE(m_messages, QStringList{letters});
            QCOMPARE(m_errors, QStringList());
        }
        m_messages.clear();
        m_errors.clear();
        // The steps end on a valid code, so no refused text is left in the edit that could raise
        // another error while the screen closes.
        enter(code, valid);
        leave(code);
        QCOMPARE(m_messages, QStringList());
    });
}

// Numbers that are no code of a numeric key: the field's own message, never an engine error;
// blanks around a code are not part of it.
void tst_CodeFields::badNumbersGetTheFieldsMessage_data()
{
    // An empty `shows` means the typed text is accepted as 90002; otherwise it is the message
    // expected.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shows");
    const QString refused = QStringLiteral("W:Material inválido ou não cadastrada, por favor verifique");
    QTest::newRow("negative") << "-1" << refused;
    // The number has 20 digits and lies beyond the signed 64-bit maximum of 9223372036854775807,
    // yet it must be answered like an unknown code and not end in a conversion error.
    QTest::newRow("20 digits") << "12345678901234567890" << refused;
    QTest::newRow("decimal") << "90001,5" << refused;
    QTest::newRow("blanks around") << " 90002 " << QString();
    // The full stop stands before a full group of three digits, so 90.002 is read as 90002.
    QTest::newRow("thousands separator") << "90.002" << QString();
}

void tst_CodeFields::badNumbersGetTheFieldsMessage()
{
    QFETCH(QString, typed);
    QFETCH(QString, shows);
    whileShown([&] {
        auto *code = control<DBEdit>(QStringLiteral("edtMaterialDespesaSeguro"));
        showPageOf(code);
        enter(code, typed);
        leave(code);
        QCOMPARE(m_messages, shows.isEmpty() ? QStringList() : QStringList{shows});
        // An accepted code describes material 90002. A refused one leaves the description from
        // before the typing, as on this page a failed check does not clear it.
        QCOMPARE(shown(code->objectName()), shows.isEmpty() ? QStringLiteral("SEGURO DE CARGA - RCF-DC")
                                                           : QStringLiteral("SEGURO DE CARGA - RCTR-C"));
        m_messages.clear();
        enter(code, QStringLiteral("90001"));
        leave(code);
    });
}

// The button (or F3) lists the field's statement as written, and the chosen code is written
// and described without a message.
void tst_CodeFields::textThatIsNoNumberIsNoCode_data()
{
    // "9000.2" and "9.00.02" both turn into the existing code 90002 if the full stops are simply
    // dropped, so a lenient reading would pass unnoticed as a valid material. "1e9" is a number to
    // common parsers, though not a code.
    QTest::addColumn<QString>("typed");
    QTest::newRow("full stop inside a group") << "9000.2";
    QTest::newRow("full stop in a group of one") << "1.5";
    QTest::newRow("full stops in short groups") << "9.00.02";
    QTest::newRow("exponent") << "1e9";
}

// A full stop is a thousands separator only between groups of three digits; anywhere else the
// code is no number, never another code with the full stop dropped (9000.2 is not 90002). Nor is
// an exponent a code. The field says so by its caption, as for letters, and keeps the text.
void tst_CodeFields::textThatIsNoNumberIsNoCode()
{
    QFETCH(QString, typed);
    whileShown([&] {
        auto *code = control<DBEdit>(QStringLiteral("edtMaterialDespesaSeguro"));
        showPageOf(code);
        const QString before = shown(code->objectName());
        enter(code, typed);
        leave(code);
        // The refusal comes from the column and is found in m_errors, with the text as typed and
        // the field's caption in it; the field's own check adds no message.
        QCOMPARE(m_errors, QStringList{QStringLiteral("'%1' não é um valor válido para o campo Material").arg(typed)});
        QCOMPARE(m_messages, QStringList());
        QVERIFY(code->hasFocus());
        QCOMPARE(code->text(), typed);
        QCOMPARE(shown(code->objectName()), before);
        // The error was expected and has been checked, so it is removed before whileShown() looks
        // for leftovers.
        m_errors.clear();
    });
}

void tst_CodeFields::searchWritesTheCodeAndDescribesIt_data()
{
    // `sql` is compared character by character, including case, double blanks and blanks at either
    // end. A change to a field's statement has to be repeated here exactly.
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("shows");
    QTest::addColumn<QString>("sql");
    QTest::newRow("issuer") << "edtEmitente" << "1003" << "FRIOVALE TRANSPORTES FRIGORIFICADOS LTDA"
                            << "SELECT /*PRG# 4512*/ E.CODIGO_ENTIDADE \"Código\", E.NOME \"Razão Social\", E.CPF_CNPJ "
                               "\"CNPJ\", E.FANTASIA \"Nome Fantasia\" FROM KORVA_VEN.V_ENTIDADE E ,KORVA_VEN.TRANSPORTADORA "
                               "TR WHERE E.ID_ENTIDADE = TR.ID_ENTIDADE AND TR.GERAR_CONHECIMENTO_TRANSPORTE = 1 ORDER BY "
                               "E.NOME ASC";
    QTest::newRow("component") << "edtComponenteICMS" << "11" << "AD VALOREM"
                               << "SELECT /*PRG# 9111*/ C.ID_CTE_COMPONENTE_TRANSPORTE \"Código\", C.DESCRICAO \"Descrição\" "
                                  "FROM KORVA_FIS.CTE_COMPONENTE_TRANSPORTE C ORDER BY C.DESCRICAO ASC";
    QTest::newRow("payables instruction") << "edtInstCobranca" << "2" << "DESCONTO POR PONTUALIDADE"
                                          << "select codigo_instrucao_cobranca \"Código\", descricao \"Descrição\" from "
                                             "korva_fin.instrucao_cobranca where tipo_complemento = 'D' and "
                                             "campo_modificacao = 'D' and atualiza_titulo = 1 order by "
                                             "codigo_instrucao_cobranca DESC";
    QTest::newRow("tax type") << "edtTipoImpostoINSS" << "4" << "ISS RETIDO NA FONTE"
                              << "SELECT codigo_tipo_imposto \"Código\", descricao \"Descrição\" FROM korva_fis.tipo_imposto";
    QTest::newRow("customer account")
        << "edtContaContabilCliente" << "1010" << "CLIENTES - PARTES RELACIONADAS"
        << "SELECT CC.CONTA \"Conta\", CC.CLASSIFICACAO \"Classificação\", CC.DESCRICAO \"Descrição\" FROM "
           "KORVA_FIS.CONTA_CONTABIL CC WHERE KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0 AND "
           "EXISTS (SELECT C.CODIGO_CONTA_CONTABIL FROM KORVA_FIS.CONTA_CONTABIL_CLIENTE C WHERE C.CODIGO_CONTA_CONTABIL = "
           "CC.CODIGO_CONTA_CONTABIL) AND CC.ATIVA = 1 ORDER BY DESCRICAO ";
    QTest::newRow("material, as typed") << "edtMaterialDespesaSeguro" << "90002" << "SEGURO DE CARGA - RCF-DC"
                                        << "SELECT M.CODIGO_MATERIAL \"Código\", M.NOME \"Descrição\" FROM "
                                           "KORVA_MAT.MATERIAL M ORDER BY M.NOME ";
    QTest::newRow("insurance PIS/COFINS")
        << "edtCSTPisConfinsDespesaSeguro" << "53"
        << "Operação com Direito a Crédito - Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno"
        << " SELECT /*PRG #4489*/ cst.codigo_situacao_pis_cofins \"Código\", cst.descricao \"Descrição\" FROM "
           "korva_fis.situacao_tributaria_pis_cofins cst WHERE cst.operacao = 'E' ORDER BY cst.descricao";
    // This list offers three-digit codes, and "000" must arrive in the edit with all its zeros.
    // The text comparison in choose() keeps it apart from "00".
    QTest::newRow("insurance ICMS") << "edtCSTICMSDespesaSeguro" << "000" << "Nacional - Tributada integralmente"
                                    << "SELECT Codigo_situacao_tributaria, Descricao \"Descrição\" FROM "
                                       "KORVA_FIS.Situacao_Tributaria ORDER BY Descricao ";
}

void tst_CodeFields::searchWritesTheCodeAndDescribesIt()
{
    QFETCH(QString, edit);
    QFETCH(QString, code);
    QFETCH(QString, shows);
    QFETCH(QString, sql);
    whileShown([&] {
        auto *field = control<DBEdit>(edit);
        showPageOf(field);
        QString listed;
        // The choice is prepared first, then the button is pressed. `listed` is filled while the
        // dialog is open, so it can be compared as soon as press() returns.
        choose(code, &listed);
        // The button's name comes from the code field table, which ties the test to the same row
        // that connects edit and button on the screen.
        press(QString::fromLatin1(CodeFieldTable::find(qPrintable(edit))->button));
        QCOMPARE(listed, sql);
        QCOMPARE(m_messages, QStringList());
        QCOMPARE(field->text(), code);
        QCOMPARE(shown(edit), shows);
        // After the search the cursor is back in the code field, ready for the next key.
        QVERIFY(field->hasFocus());
    });
}

// An unknown payables instruction is reported and the save goes on; an unknown subcontractor
// discount instruction is reported and the save does not happen.
void tst_CodeFields::refocusLetsTheSaveGoOnStopDoesNot()
{
    whileShown([&] {
        auto *discount = control<DBEdit>(QStringLiteral("edtInstrucaoDescSub"));
        showPageOf(discount);
        enter(discount, QStringLiteral("7"));
        // The save is pressed while the unknown code 7 is still being edited, so the check runs as
        // part of the save.
        screen()->B_Grava->click();
        QCOMPARE(m_messages, QStringList{QStringLiteral("W:Instrução inválida ou não cadastrada.")});
        QVERIFY(screen()->isVisible());
        m_messages.clear();
        // A valid discount code is needed before moving on: entering the payables field takes the
        // focus away from this one and so checks it again.
        enter(discount, QStringLiteral("6"));
        auto *payables = control<DBEdit>(QStringLiteral("edtInstCobranca"));
        enter(payables, QStringLiteral("3"));
        screen()->B_Grava->click();
        // Only the first message is compared, so others raised later by the save do not matter.
        // value(0) gives an empty text when there is none, which fails the comparison without
        // reading past the end of the list.
        QCOMPARE(m_messages.value(0), QStringLiteral("W:Instrução de Cobrança inválida ou não cadastrada."));
        QVERIFY(!screen()->isVisible());
    });
    // The code was reported as invalid and is stored all the same, because this field's refusal
    // does not stop the save.
    QCOMPARE(stored(QStringLiteral("codigo_instrucao_cobranca")), QStringLiteral("3"));
}

void tst_CodeFields::issuerStoresItsEntityUnlessInactive()
{
    whileShown([&] {
        auto *issuer = control<DBEdit>(QStringLiteral("edtEmitente"));
        showPageOf(issuer);
        // The edit works with the entity's code while the row keeps its id, so both sides have to
        // be watched. The reference follows the same field through all three steps: 1003 gives 3,
        // the inactive 2002 leaves 3, and an empty code gives null.
        Field &entity = main().fieldByName(QStringLiteral("EMITENTE_ID_ENTIDADE"));
        enter(issuer, QStringLiteral("1003"));
        leave(issuer);
        QCOMPARE(entity.asInteger(), 3);
        // An inactive carrier: its name, then the message, and the entity the row had.
        enter(issuer, QStringLiteral("2002"));
        leave(issuer);
        QCOMPARE(shown(QStringLiteral("edtEmitente")), QStringLiteral("EXPRESSO CANGURU CARGAS LTDA"));
        QCOMPARE(m_messages, QStringList{QStringLiteral("E:Atenção! Esse Emitente encontra-se inativado no Sistema. "
                                                        "Verificar o Cadastro de Entidades! ")});
        QCOMPARE(entity.asInteger(), 3);
        QVERIFY(issuer->hasFocus());
        m_messages.clear();
        enter(issuer, QString());
        leave(issuer);
        QVERIFY(entity.isNull());
        QCOMPARE(shown(QStringLiteral("edtEmitente")), QString());
    });
}

void tst_CodeFields::freightContractRatesFollowTheSituation_data()
{
    // For IPI the rate is free only with type 1 and zero rate 0, so 00 frees it while 01 and 02
    // lock it. For ICMS type 1 frees the rate, and the reduction also needs its flag at 1, so 00
    // frees one and 20 frees both. An emptied code frees the rate in both groups.
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("cst");
    QTest::addColumn<bool>("rateFree");
    QTest::addColumn<bool>("reductionFree");
    QTest::newRow("IPI type 1, zero rate 0") << "edtIPICartaFreteCST" << "00" << true << false;
    QTest::newRow("IPI type 1, zero rate 1") << "edtIPICartaFreteCST" << "01" << false << false;
    QTest::newRow("IPI type 2") << "edtIPICartaFreteCST" << "02" << false << false;
    QTest::newRow("IPI emptied") << "edtIPICartaFreteCST" << "" << true << false;
    QTest::newRow("ICMS type 1, reduction 0") << "edtICMSCartaFreteCST" << "00" << true << false;
    QTest::newRow("ICMS type 1, reduction 1") << "edtICMSCartaFreteCST" << "20" << true << true;
    QTest::newRow("ICMS type 2") << "edtICMSCartaFreteCST" << "40" << false << false;
    QTest::newRow("ICMS emptied") << "edtICMSCartaFreteCST" << "" << true << true;
}

void tst_CodeFields::freightContractRatesFollowTheSituation()
{
    QFETCH(QString, edit);
    QFETCH(QString, cst);
    QFETCH(bool, rateFree);
    QFETCH(bool, reductionFree);
    const bool ipi = edit.contains(QStringLiteral("IPI"));
    whileShown([&] {
        auto *code = control<DBEdit>(edit);
        showPageOf(code);
        DBEdit *rate = screen()->editFor(ipi ? QStringLiteral("CTE_ALIQUOTA_IPI_CF") : QStringLiteral("CTE_ALIQUOTA_ICMS_CF"));
        DBEdit *reduction = screen()->editFor(QStringLiteral("CTE_REDUCAO_ICMS_CF"));
        // Start from a situation that frees both, with rates typed.
        enter(code, ipi ? QStringLiteral("00") : QStringLiteral("20"));
        leave(code);
        // Values other than zero are put in so that clearing them can be seen. They are set after
        // the starting situation was checked, as that check acts on the same fields.
        rate->field()->setValue(12.0);
        reduction->field()->setValue(5.0);
        enter(code, cst);
        leave(code);
        QCOMPARE(m_messages, QStringList());
        QCOMPARE(!rate->isReadOnly(), rateFree);
        // The rate must be gone exactly when it is locked or the code was emptied. With 00 it
        // stays at 12, so both sides are false; with 01 it is locked and zero, so both are true.
        QCOMPARE(rate->field()->isNull() || rate->field()->asFloat() == 0, cst.isEmpty() || !rateFree);
        if (cst.isEmpty())
            QVERIFY(rate->field()->isNull());
        // The reduction belongs to ICMS alone and is left out for the IPI rows.
        if (!ipi) {
            QCOMPARE(!reduction->isReadOnly(), reductionFree);
            // The 5 typed before survives only for situation 20. With an emptied code the field is
            // free but no longer holds it, so being editable and keeping the value are checked
            // separately.
            QCOMPARE(reduction->field()->asFloat(), reductionFree && !cst.isEmpty() ? 5.0 : 0.0);
            // The type of taxation follows the situation: 40 gives 2, while 00, 20 and an emptied
            // code give 1.
            QCOMPARE(main().fieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO_ICMS")).asString(),
                     cst.isEmpty() ? QStringLiteral("1") : cst == u"40" ? QStringLiteral("2") : QStringLiteral("1"));
        }
    });
}

void tst_CodeFields::insuranceIcms000LocksItsOtherRates_data()
{
    // The rule goes by the text and not by the number: "000" locks the three other rates, while
    // "00" has the same numeric value and leaves them free.
    QTest::addColumn<QString>("cst");
    QTest::addColumn<bool>("free");
    QTest::newRow("000") << "000" << false;
    QTest::newRow("00: not the same text") << "00" << true;
}

void tst_CodeFields::insuranceIcms000LocksItsOtherRates()
{
    QFETCH(QString, cst);
    QFETCH(bool, free);
    whileShown([&] {
        auto *code = control<DBEdit>(QStringLiteral("edtCSTICMSDespesaSeguro"));
        showPageOf(code);
        const char *const rates[] = {"CTE_ALIQUOTA_REDUCAO_ICMS_DS", "CTE_ALIQUOTA_ICMS_ST_DS", "CTE_ALIQ_REDUCAO_ICMS_ST_DS"};
        // The rates start at 3, so a lock shows as zero and a free field as the untouched 3.
        for (const char *rate : rates)
            main().fieldByName(QString::fromLatin1(rate)).setValue(3.0);
        enter(code, cst);
        leave(code);
        QCOMPARE(m_messages, QStringList());
        for (const char *rate : rates) {
            DBEdit *edit = screen()->editFor(QString::fromLatin1(rate));
            QCOMPARE(!edit->isReadOnly(), free);
            // A locked rate is read-only and also takes no focus, so moving through the page skips
            // it.
            QCOMPARE(edit->focusPolicy() != Qt::NoFocus, free);
            QCOMPARE(edit->field()->asFloat(), free ? 3.0 : 0.0);
        }
    });
}

void tst_CodeFields::taxTypeShowsItsTable_data()
{
    // `rows` is a statement whose result is the number of tax table rows expected, so the figures
    // follow the demo data. "select 0 from dual" stands for an empty table.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("rows"); // the tax table rows shown
    QTest::newRow("INSS") << "2" << "INSS - TRANSPORTADOR AUTÔNOMO (CONTRIBUINTE INDIVIDUAL)"
                          << "select count(*) from korva_fis.tabela_impostos where codigo_tipo_imposto = 2";
    QTest::newRow("0: every type") << "0" << "<Todos>" << "select count(*) from korva_fis.tabela_impostos";
    QTest::newRow("unknown: none") << "77" << "" << "select 0 from dual";
    // 2,5 must not be cut to 2, which would show the INSS rows. Like the 20 digits below, it
    // selects nothing and raises no message.
    QTest::newRow("fraction: none") << "2,5" << "" << "select 0 from dual";
    QTest::newRow("20 digits: none") << "12345678901234567890" << "" << "select 0 from dual";
}

void tst_CodeFields::taxTypeShowsItsTable()
{
    QFETCH(QString, type);
    QFETCH(QString, label);
    QFETCH(QString, rows);
    whileShown([&] {
        auto *code = control<DBEdit>(QStringLiteral("edtTipoImpostoIRRF"));
        showPageOf(code);
        enter(code, type);
        leave(code);
        QCOMPARE(control<QLabel>(QStringLiteral("txtTipoImpostoIRRF"))->text(), label);
        QCOMPARE(screen()->query(QStringLiteral("qryTipoImpostoIRRF"))->recordCount(), m_session->scalar(rows).toInt());
        QCOMPARE(m_messages, QStringList());
    });
}

// The store list and check take the company of the company list: another company's store is
// refused and its code erased.
void tst_CodeFields::storeBelongsToTheChosenCompany()
{
    whileShown([&] {
        auto *store = control<DBEdit>(QStringLiteral("edtAlmoxarifadorDespesaSeguro"));
        showPageOf(store);
        QString listed;
        // Store 103 is picked from the list first, so the refusal of 201 further down comes after
        // a valid store was in place.
        choose(QStringLiteral("103"), &listed);
        press(QStringLiteral("btnAlmoxarifadoDespesaSeguro"));
        // The statement is checked with the company number already filled in, as this is what
        // limits the list to the stores of company 1.
        QVERIFY(listed.contains(QStringLiteral("WHERE CODIGO_EMPRESA = 1 ORDER BY A.NOME ")));
        QCOMPARE(shown(store->objectName()), QStringLiteral("POSTO DE ABASTECIMENTO INTERNO"));
        enter(store, QStringLiteral("201"));
        leave(store);
        QCOMPARE(m_messages, QStringList{QStringLiteral("W:Almoxarifado inativo ou não cadastrado, por favor verifique")});
        QCOMPARE(store->text(), QString());
        // The refused code is removed from the row as well as from the edit. If only the edit were
        // cleared, a later save could still write the store of the other company.
        QVERIFY(main().fieldByName(QStringLiteral("CTE_CODIGO_ALMOXARIFADO_DS")).isNull());
        QVERIFY(store->hasFocus());
    });
}

// The refund account list of company 1: its leaf accounts and those of the companies it is a
// branch of, without the accounts listed under key 1 of KORVA.CLAUSULA_IN.
void tst_CodeFields::refundAccountsOfTheCompanyLeaveTheListedOnesOut()
{
    whileShown([&] {
        auto *account = control<DBEdit>(QStringLiteral("edtContaDevolucao"));
        showPageOf(account);
        QStringList offered;
        // The callback only collects the offered accounts and does not press B_OK, so the search
        // ends as a cancelled one and the field must keep its account.
        whenModal(F_PesquisaGlobal5, [&] {
            Query &list = F_PesquisaGlobal5->Query;
            for (list.first(); !list.eof(); list.next())
                offered << list.field(0).asString();
        });
        press(QStringLiteral("btnContaContabil"));
        QVERIFY(offered.contains(QStringLiteral("1013")));
        QVERIFY(!offered.contains(QStringLiteral("1009"))); // listed under key 1
        QVERIFY(!offered.contains(QStringLiteral("1008"))); // not a leaf
        QVERIFY(!offered.contains(QStringLiteral("1051"))); // inactive
        QVERIFY(!offered.contains(QStringLiteral("3013"))); // another company
        QCOMPARE(account->text(), QStringLiteral("1013")); // cancelled: nothing changes
    });
}

void tst_CodeFields::entryCategoryMustRequireAPayable()
{
    whileShown([&] {
        auto *category = control<DBEdit>(QStringLiteral("edtCategoriaEntradaDespesaSeguro"));
        showPageOf(category);
        // Category 9 exists, as its description appears, but it is not marked as requiring a
        // payable. The message differs from the one for an unknown category, and the save is held
        // back too.
        enter(category, QStringLiteral("9"));
        screen()->B_Grava->click();
        QCOMPARE(m_messages, QStringList{QStringLiteral("E:Operação não permitida! A Categoria Entrada informar não está "
                                                        "marcado como \"Obrigatório Título Pagar\". Por favor verifique.")});
        QVERIFY(screen()->isVisible());
        QCOMPARE(shown(category->objectName()), QStringLiteral("DESPESAS COM SEGURO DE CARGA (FATURA)"));
        m_messages.clear();
        enter(category, QStringLiteral("3"));
        leave(category);
    });
    // No save went through, so this is the value the row had before; a 9 here would mean that the
    // refused save had reached the table.
    QCOMPARE(stored(QStringLiteral("cte_seq_categoria_entrada_ds")), QStringLiteral("3"));
}

// The outside-state CFOP cannot be left empty while the row is edited; the inside one can.
void tst_CodeFields::outsideStateCfopCannotBeLeftEmpty()
{
    whileShown([&] {
        auto *inside = control<DBEdit>(QStringLiteral("edtCFOPDentroDespesaSeguro"));
        auto *outside = control<DBEdit>(QStringLiteral("edtCFOPForaDespesaSeguro"));
        showPageOf(inside);
        enter(inside, QString());
        leave(inside);
        QVERIFY(!inside->hasFocus());
        QCOMPARE(shown(inside->objectName()), QString());
        enter(outside, QString());
        leave(outside);
        // The field keeps the focus without any message, so the focus is the only sign that
        // leaving it was refused. The save pressed next is held back just as silently.
        QVERIFY(outside->hasFocus());
        QCOMPARE(shown(outside->objectName()), QString());
        screen()->B_Grava->click();
        QVERIFY(screen()->isVisible());
        QCOMPARE(m_messages, QStringList());
        // A valid code is needed to get out of the field before the steps end.
        enter(outside, QStringLiteral("2949"));
        leave(outside);
    });
    QCOMPARE(stored(QStringLiteral("cte_cfop_fora_estado_ds")), QStringLiteral("2949"));
}

// Right after opening the integration dataset is only browsed: the search puts it into edit,
// so the chosen component is saved with the row.
void tst_CodeFields::componentSearchRightAfterOpeningIsSaved()
{
    whileShown([&] {
        // The test is about a dataset that is not being edited yet, so this state is confirmed
        // before the search; otherwise the later check for Edit would prove nothing.
        QCOMPARE(m_list->MainTable2.state(), Query::State::Browse);
        QString listed;
        choose(QStringLiteral("13"), &listed);
        press(QStringLiteral("btnComponentePedagio"));
        QCOMPARE(shown(QStringLiteral("edtComponentePedagio")), QStringLiteral("AGENDAMENTO"));
        // Being in edit is what lets the chosen code be written and then saved: the save below
        // closes the screen and 13 is found in the table.
        QCOMPARE(m_list->MainTable2.state(), Query::State::Edit);
        screen()->B_Grava->click();
        QVERIFY(!screen()->isVisible());
    });
    QCOMPARE(stored(QStringLiteral("id_cte_componente_pedagio")), QStringLiteral("13"));
}

// Passing through a freight component, even without a change, puts the integration dataset
// into edit: it is saved with the next "&Grava" or page change.
void tst_CodeFields::leavingAComponentEditsTheIntegration()
{
    whileShown([&] {
        auto *gris = control<DBEdit>(QStringLiteral("edtComponenteGRIS"));
        showPageOf(gris);
        // The state is checked after the page has been selected, so that the change to Edit can
        // only come from entering and leaving the field.
        QCOMPARE(m_list->MainTable2.state(), Query::State::Browse);
        gris->setFocus();
        leave(gris);
        QCOMPARE(m_list->MainTable2.state(), Query::State::Edit);
        QCOMPARE(shown(gris->objectName()), QStringLiteral("GRIS"));
        QCOMPARE(m_messages, QStringList());
    });
}

// F3 presses a code field's own button; the freight components and the plain load-tolerance
// field have none.
void tst_CodeFields::f3SearchesOnlyWhereTheFieldHasIt()
{
    whileShown([&] {
        QString listed;
        bool searched = false;
        // The callback notes that the dialog opened and which statement it lists, and picks
        // nothing, as the key is what is being tested here.
        whenModal(F_PesquisaGlobal5, [&] {
            searched = true;
            listed = F_PesquisaGlobal5->Query.sqlText().section(u'\n', 1, 1);
        });
        auto *icms = control<DBEdit>(QStringLiteral("edtCSTICMSDespesaSeguro"));
        showPageOf(icms);
        icms->setFocus();
        QTest::keyClick(icms, Qt::Key_F3);
        // F3 is sent straight to the edit and does not pass through press(), so the screen has to
        // be made the active window again here for the focus check to work.
        QApplication::setActiveWindow(screen());
        QVERIFY(searched);
        QCOMPARE(listed, QStringLiteral("SELECT Codigo_situacao_tributaria, Descricao \"Descrição\" FROM "
                                        "KORVA_FIS.Situacao_Tributaria ORDER BY Descricao "));
        QVERIFY(icms->hasFocus());

        for (const char *name : {"edtComponenteGRIS", "EdtPercentual_Tolerancia_Carga"}) {
            auto *edit = control<QLineEdit>(QString::fromLatin1(name));
            showPageOf(edit);
            edit->setFocus();
            // A list opened by mistake is closed again, so that the test goes on to fail.
            searched = false;
            // The timer fires after 200 ms, whether in the dialog's own event loop, if F3 opened
            // one, or in the wait of 250 ms below. The wait is longer on purpose: `searched` is
            // captured by reference and must be set before it is read and before the next field
            // starts.
            QTimer::singleShot(200, F_PesquisaGlobal5, [&] {
                searched = F_PesquisaGlobal5->isVisible();
                F_PesquisaGlobal5->reject();
            });
            QTest::keyClick(edit, Qt::Key_F3);
            QTest::qWait(250);
            QVERIFY2(!searched, name);
        }
        auto *tolerance = control<DBNumEdit>(QStringLiteral("EdtPercentual_Tolerancia_Carga"));
        // The load tolerance is a plain number with no code behind it, so 999 is looked up nowhere
        // and the field lets the focus go without a message.
        enter(tolerance, QStringLiteral("999"));
        leave(tolerance);
        QCOMPARE(m_messages, QStringList());
        QVERIFY(!tolerance->hasFocus());
    });
}

// As the Q_OBJECT class lives in this .cpp, its moc output is included after it.
QTEST_MAIN(tst_CodeFields)
#include "tst_CodeFields.moc"
