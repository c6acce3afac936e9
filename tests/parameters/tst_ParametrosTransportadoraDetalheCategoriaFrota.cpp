// SPDX-License-Identifier: MIT
// The own-fleet CT-e category dialog on company 1's list (companies 3, 4 and 2 listed): which
// companies and categories a row may name, checked when a field is left and again when the row
// is posted, each failure told once; and what the two searches offer.
#include "SubRecordFixture.h"
#include "parameters/U_ParametrosTransportadoraDetalheCategoriaFrota.h"

// Data-driven Qt tests that run inside the open dialog. A test hands its steps to inRow(), which
// shows company 1, places the list on the wanted row, clicks the insert or change button and runs
// the steps while the dialog is up. The `_data` functions supply the codes to enter and the exact
// messages expected, where an empty message list stands for acceptance. Messages gather in the
// fixture's m_messages, and fleet() reads the table itself, so a test can tell what was stored
// from what the dialog merely shows.
class tst_ParametrosTransportadoraDetalheCategoriaFrota : public QObject, SubRecordFixture
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test finds these four slots by name: the first two run once around the whole class,
    // init() and cleanup() around every data row, so one row's changes are not meant to reach the
    // next.
    void initTestCase() { startProgram(); }
    void cleanupTestCase() { endProgram(); }
    void init() { startTest(); }
    void cleanup() { endTest(); }

    void rowChecksBeforePost_data();
    void rowChecksBeforePost();
    void leavingAFieldWarnsAndMovesOn_data();
    void leavingAFieldWarnsAndMovesOn();
    void searchesOfferWhatTheChecksAccept_data();
    void searchesOfferWhatTheChecksAccept();
    void disabledSearchButtonOpensNothing();

private:
    TF_ParametrosTransportadoraDetalheCategoriaFrota *dialog() const
    {
        return detalhe()->F_ParametrosTransportadoraDetalheCategoriaFrota();
    }
    // Runs `steps` in the dialog on a new row, or on the row of company 3.
    void inRow(bool change, const std::function<void()> &steps);
    // Each row comes back as one string with its fields joined by a bar: key 1, company 3 and
    // category 5 read "1|3|5". The fixed order lets two readings be compared as whole lists.
    QStringList fleet() const
    {
        return m_session->rows(QStringLiteral("select id_parametros_pedido_frotas, codigo_empresa, id_categoria_cte from "
                                              "korva_ven.parametros_pedido_frotas where codigo_empresa_parametros = 1 order by 1"));
    }
};

void tst_ParametrosTransportadoraDetalheCategoriaFrota::inRow(bool change, const std::function<void()> &steps)
{
    whileShown(1, [&] {
        Query &rows = list("Q_ParametrosPedidoFrota");
        if (change) {
            // The loop has no end test, so company 3 must be in the list of company 1.
            for (rows.first(); rows.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger() != 3; rows.next()) {}
        }
        const char *command = change ? "btnAlterarParametroCteFrotaPropria" : "btnInserirParametroCteFrotaPropria";
        // The steps are handed over before the click, since they have to run while the dialog is
        // open. A failed check inside a lambda returns from that lambda alone; the calling test
        // still goes on after inRow().
        QVERIFY(inDialog(dialog(), [&] { button(command)->click(); }, steps));
    });
}

// The "W:" in front is part of the recorded message, so a text shown as another kind of message
// would not match.
const QString empresaNaoLocalizada = QStringLiteral("W:ATENÇÃO! Empresa não localizada. Por favor verifique.");
const QString categoriaNaoLocalizada = QStringLiteral("W:ATENÇÃO! Categoria de Transporte não localizada. Por favor verifique.");

void tst_ParametrosTransportadoraDetalheCategoriaFrota::rowChecksBeforePost_data()
{
    QTest::addColumn<bool>("change");
    QTest::addColumn<QString>("empresa");
    QTest::addColumn<QString>("categoria");
    // Object name of the field that holds the focus while the values are set and the row is
    // posted.
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QStringList>("messages");

    const QString empresa = QStringLiteral("edtEmpresa"), categoria = QStringLiteral("edtCategoriaTransporte");
    // Accepted rows: no message, the row stored and the dialog closed.
    QTest::newRow("another company of the group") << false << "6" << "1" << categoria << QStringList();
    // The search for duplicates has to leave out the row being changed, or company 3 would be
    // refused because of itself.
    QTest::newRow("a row keeps its own company") << true << "3" << "5" << categoria << QStringList();
    // Refused rows: the message once, whether or not the field's own check told it first.
    QTest::newRow("the parameters' own company") << false << "1" << "1" << categoria << QStringList{empresaNaoLocalizada};
    QTest::newRow("own company, focus in its field") << false << "1" << "1" << empresa << QStringList{empresaNaoLocalizada};
    QTest::newRow("a company already listed") << false << "3" << "1" << categoria << QStringList{empresaNaoLocalizada};
    // The counterpart of keeping its own company: the row of company 3 asks for 4, which another
    // row already holds.
    QTest::newRow("a row takes another row's company") << true << "4" << "5" << categoria << QStringList{empresaNaoLocalizada};
    QTest::newRow("an unknown company") << false << "99" << "1" << categoria << QStringList{empresaNaoLocalizada};
    // An empty code has a message of its own, and the "not found" warning must not follow it.
    QTest::newRow("no company") << false << "" << "1" << categoria
                                << QStringList{QStringLiteral("W:ATENÇÃO! É obrigatório informar o código da empresa. Por favor verifique.")};
    QTest::newRow("category with an entity current account") << false << "6" << "4" << empresa
                                                             << QStringList{categoriaNaoLocalizada};
    QTest::newRow("the same, focus in its field") << false << "6" << "4" << categoria << QStringList{categoriaNaoLocalizada};
    QTest::newRow("category without receivables") << false << "6" << "6" << empresa << QStringList{categoriaNaoLocalizada};
    QTest::newRow("current account and receivables") << false << "6" << "8" << empresa << QStringList{categoriaNaoLocalizada};
    QTest::newRow("no category") << false << "6" << "" << empresa
                                 << QStringList{QStringLiteral(
                                        "W:ATENÇÃO! É obrigatório informar a categoria de transporte. Por favor verifique.")};
}

void tst_ParametrosTransportadoraDetalheCategoriaFrota::rowChecksBeforePost()
{
    QFETCH(bool, change);
    QFETCH(QString, empresa);
    QFETCH(QString, categoria);
    QFETCH(QString, focus);
    QFETCH(QStringList, messages);
    const QStringList before = fleet();
    // The expected messages decide the outcome too: a row of data without any is one that must be
    // stored.
    const bool accepted = messages.isEmpty();
    inRow(change, [&] {
        Query &row = list("Q_ParametrosPedidoFrota");
        dialog()->findChild<DBEdit *>(focus)->setFocus(); // the values come without leaving a field
        put(row, "CODIGO_EMPRESA", empresa);
        put(row, "ID_CATEGORIA_CTE", categoria);
        // click() does not move the focus to the button as a mouse click could, so the field named
        // by `focus` still has it when the post begins.
        dialog()->B_Grava->click();
        // Comparing the whole list catches a warning told twice as well as a missing one.
        QCOMPARE(m_messages, messages);
        QCOMPARE(dialog()->isVisible(), !accepted);
        if (!accepted) // refused: the row stays in the dialog as typed
            QCOMPARE(row.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asString(), empresa);
    });
    const QStringList after = fleet();
    if (!accepted) {
        // A refused row must leave the table exactly as it was, whether it was new or changed.
        QCOMPARE(after, before);
        return;
    }
    // The key is left out because a new row's key is not known beforehand. The leading bar marks
    // where the company starts, so "|6|1" does not match a row of company 16.
    const QString stored = u'|' + empresa + u'|' + categoria;
    // A change keeps the number of rows, an insertion adds one.
    QCOMPARE(after.size(), before.size() + (change ? 0 : 1));
    QCOMPARE(after.filter(stored).size(), 1);
    // For the changed row the full string is "1|3|5": company 3 keeps key 1 and gets category 5.
    if (change)
        QVERIFY(after.contains(QStringLiteral("1") + stored)); // under its own key
}

void tst_ParametrosTransportadoraDetalheCategoriaFrota::leavingAFieldWarnsAndMovesOn_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("description");

    QTest::newRow("company of the group") << "edtEmpresa" << "6" << QStringList()
                                          << "TRANSPORTES SERRA AZUL LTDA - FILIAL CAMPINAS";
    // Company 1 owns the parameters being edited, so it cannot be listed in its own fleet.
    QTest::newRow("own company") << "edtEmpresa" << "1" << QStringList{empresaNaoLocalizada} << "";
    QTest::newRow("company listed") << "edtEmpresa" << "2" << QStringList{empresaNaoLocalizada} << "";
    QTest::newRow("receivables category") << "edtCategoriaTransporte" << "2" << QStringList()
                                          << "CT-E FROTA PRÓPRIA - CARGA DE EMPRESA DO GRUPO";
    QTest::newRow("current account category") << "edtCategoriaTransporte" << "4" << QStringList{categoriaNaoLocalizada}
                                              << "";
    // Leaving an empty field is silent; the warning about a missing company comes when the row is
    // posted.
    QTest::newRow("emptied") << "edtEmpresa" << "" << QStringList() << "";
}

void tst_ParametrosTransportadoraDetalheCategoriaFrota::leavingAFieldWarnsAndMovesOn()
{
    QFETCH(QString, edit);
    QFETCH(QString, code);
    QFETCH(QStringList, messages);
    QFETCH(QString, description);
    // The steps run on the row of company 3 and never click B_Grava, so the messages come from
    // leaving the field and not from posting.
    inRow(true, [&] {
        auto *typed = dialog()->findChild<DBEdit *>(edit);
        // The description field is named after its code field, as in "edtEmpresaDescricao" for
        // "edtEmpresa".
        auto *shown = dialog()->findChild<DBEdit *>(edit + QStringLiteral("Descricao"));
        type(typed, code);
        // Tab takes the focus away, which is what sets off the check of the typed code.
        QTest::keyClick(typed, Qt::Key_Tab);
        QCOMPARE(m_messages, messages);
        QCOMPARE(shown->text(), description);
        // A warning must not hold the user in the field: the focus has moved on even when the code
        // was refused.
        QVERIFY(!typed->hasFocus());
        QCOMPARE(typed->field()->asString(), code); // the code stays
    });
}

void tst_ParametrosTransportadoraDetalheCategoriaFrota::searchesOfferWhatTheChecksAccept_data()
{
    QTest::addColumn<bool>("change");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("offered");

    // Company 1 is the owner and 2, 3 and 4 are listed already, which leaves 5 and 6.
    QTest::newRow("companies for a new row") << false << "btnEmpresa" << QStringList{"5", "6"};
    // The row's own company is offered again, in line with the check that lets a row keep it.
    QTest::newRow("companies for the row of company 3") << true << "btnEmpresa" << QStringList{"3", "5", "6"};
    // Categories 4, 6 and 8, which the check before posting refuses, are absent here.
    QTest::newRow("categories") << false << "btnCategoriaTransporte" << QStringList{"1", "2", "3", "5", "9"};
}

void tst_ParametrosTransportadoraDetalheCategoriaFrota::searchesOfferWhatTheChecksAccept()
{
    QFETCH(bool, change);
    QFETCH(QString, search);
    QFETCH(QStringList, offered);
    inRow(change, [&] {
        QStringList codes;
        // Set up before the click, because the search opens modally and the click does not return
        // until it is closed.
        LookupScript::whenModal(F_PesquisaGlobal5, [&] {
            Query &q = F_PesquisaGlobal5->Query;
            for (q.first(); !q.eof(); q.next())
                codes << q.field(0).asString();
        });
        dialog()->findChild<QToolButton *>(search)->click();
        // The comparison covers the order of the codes as well as their presence.
        QCOMPARE(codes, offered);
    });
}

// F3 in the company field stands for a click on the search button and must respect its disabled
// state. The second half repeats the key with the button enabled, which shows that the first half
// did not pass merely because F3 does nothing.
void tst_ParametrosTransportadoraDetalheCategoriaFrota::disabledSearchButtonOpensNothing()
{
    inRow(false, [&] {
        bool opened = false;
        LookupScript::whenModal(F_PesquisaGlobal5, [&] { opened = true; });
        dialog()->btnEmpresa->setEnabled(false);
        dialog()->edtEmpresa->setFocus();
        QTest::keyClick(dialog()->edtEmpresa, Qt::Key_F3);
        QVERIFY(!opened);
        // The poll that waited in vain goes; a new one waits for the list the enabled button opens.
        qDeleteAll(F_PesquisaGlobal5->findChildren<QTimer *>(Qt::FindDirectChildrenOnly));
        LookupScript::whenModal(F_PesquisaGlobal5, [&] { opened = true; });
        dialog()->btnEmpresa->setEnabled(true);
        QTest::keyClick(dialog()->edtEmpresa, Qt::Key_F3);
        QVERIFY(opened);
    });
}

// Supplies main() for this class. The .moc file is included below it because a class with Q_OBJECT
// declared in a .cpp file needs its generated code in the same file.
QTEST_MAIN(tst_ParametrosTransportadoraDetalheCategoriaFrota)
#include "tst_ParametrosTransportadoraDetalheCategoriaFrota.moc"
