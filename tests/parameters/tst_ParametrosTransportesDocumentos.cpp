// SPDX-License-Identifier: MIT
// The declaration model dialog and the document group on company 1 (group 1; customers 3001,
// 3005 and 1005 listed), company 2 (group 1; one model) and company 3 (no group, no model):
// which customers and models a row may take, the customer's entity stored with the row, the
// group required before a dialog opens, locked while models exist, and the contract and stay
// models that follow the group chosen.
#include "SubRecordFixture.h"
#include "parameters/U_ParametrosTransportesDocumentos.h"
#include "support/QueryRows.h"
#include "widgets/DBLookupComboBox.h"

#include <QAbstractItemView>

// Drives the document model dialog, and the screen that owns it, through real clicks and key
// strokes. The tests show a company's screen with whileShown, and inDialog then clicks a button
// and runs a lambda while the dialog is open. Messages gather in m_messages and stored rows are
// read back through models(), so a case can check what was said as well as what was kept. The
// checks mostly sit inside lambdas: a failed QCOMPARE or QVERIFY there leaves that lambda, not the
// test function around it.
class tst_ParametrosTransportesDocumentos : public QObject, SubRecordFixture
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { startProgram(); }
    void cleanupTestCase() { endProgram(); }
    void init() { startTest(); }
    void cleanup() { endTest(); }

    void rowChecksBeforePost_data();
    void rowChecksBeforePost();
    void leavingAFieldChecksIt_data();
    void leavingAFieldChecksIt();
    void addAndChangeNeedAGroup_data();
    void addAndChangeNeedAGroup();
    void groupLockedWhileModelsExist();
    void choosingAGroupRefreshesItsModels();

private:
    TF_ParametrosTransportesDocumentos *dialog() const { return detalhe()->F_ParametrosTransportesDocumentos(); }
    // Runs `steps` in the dialog on a new row of company 1, or on the row of customer 3001.
    void inRow(bool change, const std::function<void()> &steps);
    // Each row comes back as one text with its columns joined by "|", such as "1|19|6" for key 1,
    // entity 19, model 6. The order by key makes two lists comparable as they stand.
    QStringList models(int company) const
    {
        return m_session->rows(QStringLiteral("select id_documentos_transportadora, id_entidade, id_modelo_documento from "
                                              "korva_ven.documentos_transportadora where codigo_empresa = :c order by 1"),
                               {{QStringLiteral("c"), company}});
    }
    // Found by object name and returned as a plain QWidget, which is enough to test whether it is
    // enabled; choosingAGroupRefreshesItsModels casts it to the combo it is.
    QWidget *grupo() const { return detalhe()->findChild<QWidget *>(QStringLiteral("cmbGrupoDocumentos")); }
};

// These texts are compared whole, including the prefix before the colon and the blank that ends
// clienteInativo, so a change of wording on the screen has to be repeated here.
const QString clienteNaoLocalizado = QStringLiteral("W:ATENÇÃO! Cliente não localizada. Por favor verifique!");
const QString clienteInativo =
    QStringLiteral("E:Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
const QString semModelo =
    QStringLiteral("W:Informe o campo \"Modelo Declaração\": o modelo da declaração é obrigatório.");
const QString documentoNaoLocalizado = QStringLiteral("W:ATENÇÃO! Documento não localizada. Por favor verifique!");

// For a change, the list is first moved to the row of customer 3001, because the button works on
// the current row; company 1 must list that customer, as finding it is what ends the loop. The
// QVERIFY fails when the click opens no dialog.
void tst_ParametrosTransportesDocumentos::inRow(bool change, const std::function<void()> &steps)
{
    whileShown(1, [&] {
        Query &rows = list("Q_Documentos");
        if (change) {
            for (rows.first(); rows.fieldByName(QStringLiteral("CODIGO_ENTIDADE")).asInteger() != 3001; rows.next()) {}
        }
        const char *command = change ? "btnAlterarModeloDocumento" : "btnInserirModeloDocumento";
        QVERIFY(inDialog(dialog(), [&] { button(command)->click(); }, steps));
    });
}

// The column "entidade" also decides which outcome is expected: filled means the row is stored and
// the dialog closes, empty means it is refused and the dialog stays.
void tst_ParametrosTransportesDocumentos::rowChecksBeforePost_data()
{
    QTest::addColumn<bool>("change");
    QTest::addColumn<QString>("cliente");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("entidade"); // stored with the row; none when refused
    QTest::addColumn<QString>("modelo");

    QTest::newRow("active customer") << false << "3002" << QStringList() << "12" << "6";
    // The row with key 1 moves from customer 3001 to 3009, whose entity is 19, so "1|19|6" must be
    // stored.
    QTest::newRow("a row takes another customer") << true << "3009" << QStringList() << "19" << "6";
    QTest::newRow("inactive customer") << false << "3008" << QStringList{clienteInativo} << "" << "6";
    // An empty customer is expected to give the message for an inactive one, not the message for
    // one that was not found.
    QTest::newRow("no customer") << false << "" << QStringList{clienteInativo} << "" << "6";
    // Without its entity the row would be stored with none, or keep its old customer.
    QTest::newRow("new row, customer of no entity") << false << "9999" << QStringList{clienteNaoLocalizado} << "" << "6";
    QTest::newRow("changed row, customer of no entity") << true << "9999" << QStringList{clienteNaoLocalizado} << "" << "6";
    // Said by the screen, naming the field, not by the database that refuses the row.
    QTest::newRow("new row without a model") << false << "3002" << QStringList{semModelo} << "" << "";
    // 3001 is the customer the row already has, so the missing model is the one thing left to
    // refuse.
    QTest::newRow("changed row without a model") << true << "3001" << QStringList{semModelo} << "" << "";
}

// The values go straight into the query's fields instead of being typed, so what is tested is the
// check made on saving, not the one made on leaving a field.
void tst_ParametrosTransportesDocumentos::rowChecksBeforePost()
{
    QFETCH(bool, change);
    QFETCH(QString, cliente);
    QFETCH(QStringList, messages);
    QFETCH(QString, entidade);
    QFETCH(QString, modelo);
    const QStringList before = models(1);
    inRow(change, [&] {
        Query &row = list("Q_Documentos");
        dialog()->edtDocumento->setFocus(); // the customer comes without leaving its field
        put(row, "CODIGO_ENTIDADE", cliente);
        put(row, "ID_MODELO_DOCUMENTO", modelo);
        dialog()->B_Grava->click();
        QVERIFY2(m_messages == messages, qPrintable(m_messages.join(u'\n')));
        // A stored row closes the dialog; a refused one leaves it open for correction.
        QCOMPARE(dialog()->isVisible(), entidade.isEmpty());
    });
    const QStringList after = models(1);
    // After a refusal the whole list must be as it was, which also rules out a change to some
    // other row.
    if (entidade.isEmpty()) {
        QCOMPARE(after, before);
        return;
    }
    QCOMPARE(after.size(), before.size() + (change ? 0 : 1));
    // The key of a new row is not known beforehand, so the match starts at the entity: customer
    // 3002 with model 6 must give exactly one row containing "|12|6".
    QCOMPARE(after.filter(u'|' + entidade + QStringLiteral("|6")).size(), 1);
    if (change) // under its own key
        QVERIFY(after.contains(QStringLiteral("1|") + entidade + QStringLiteral("|6")));
}

void tst_ParametrosTransportesDocumentos::leavingAFieldChecksIt_data()
{
    QTest::addColumn<bool>("change");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("stays"); // the focus stays in the field

    // The name of the edit also gives the name of the one that shows the description: "edtCliente"
    // leads to "edtClienteDescricao".
    const QString cliente = QStringLiteral("edtCliente"), documento = QStringLiteral("edtDocumento");
    QTest::newRow("customer without a model") << false << cliente << "3002" << QStringList() << "LATICÍNIOS BOM PASTO LTDA"
                                              << false;
    // 3001 already has a model in company 1, so a new row may not take it, and the message is the
    // same as for a code that is no customer.
    QTest::newRow("customer with a model") << false << cliente << "3001" << QStringList{clienteNaoLocalizado} << "" << true;
    QTest::newRow("entity that is no customer") << false << cliente << "1001" << QStringList{clienteNaoLocalizado} << ""
                                                << true;
    // Unlike a customer that is not found, an inactive one still shows its name, although the
    // focus is held in the field.
    QTest::newRow("inactive customer") << false << cliente << "3008" << QStringList{clienteInativo}
                                       << "COMERCIAL DE GRÃOS TRÊS FRONTEIRAS LTDA" << true;
    // A row in edit looks its customer up only when the code changed.
    QTest::newRow("row keeps its customer") << true << cliente << "3001" << QStringList()
                                            << "COOPERATIVA AGROINDUSTRIAL VALE VERDE" << false;
    // 3005 belongs to another row of the list, so changing the row of 3001 to it is refused as
    // well.
    QTest::newRow("row takes a listed customer") << true << cliente << "3005" << QStringList{clienteNaoLocalizado} << ""
                                                 << true;
    QTest::newRow("model of the group") << false << documento << "5" << QStringList() << "DECLARAÇÃO DE CONTEÚDO" << false;
    // Company 1 uses group 1, while model 8 is listed under group 2: the model exists but is still
    // not found here.
    QTest::newRow("model of another group") << false << documento << "8" << QStringList{documentoNaoLocalizado} << ""
                                            << true;
    QTest::newRow("unknown model") << false << documento << "99" << QStringList{documentoNaoLocalizado} << "" << true;
}

void tst_ParametrosTransportesDocumentos::leavingAFieldChecksIt()
{
    QFETCH(bool, change);
    QFETCH(QString, edit);
    QFETCH(QString, code);
    QFETCH(QStringList, messages);
    QFETCH(QString, description);
    QFETCH(bool, stays);
    inRow(change, [&] {
        auto *typed = dialog()->findChild<DBEdit *>(edit);
        type(typed, code);
        // Tab moves the focus out of the field, and that is what sets off the check.
        QTest::keyClick(typed, Qt::Key_Tab);
        QCOMPARE(m_messages, messages);
        QCOMPARE(dialog()->findChild<DBEdit *>(edit + QStringLiteral("Descricao"))->text(), description);
        QCOMPARE(typed->hasFocus(), stays);
    });
}

void tst_ParametrosTransportesDocumentos::addAndChangeNeedAGroup_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("add") << "btnInserirModeloDocumento";
    QTest::newRow("change") << "btnAlterarModeloDocumento";
}

void tst_ParametrosTransportesDocumentos::addAndChangeNeedAGroup()
{
    QFETCH(QString, command);
    whileShown(1, [&] {
        // Clears the group in the open record without posting it, which is why the stored value
        // can still be compared with 1 at the end.
        m_list->MainTable.fieldByName(QStringLiteral("ID_GRUPO_DOCUMENTO")).clear();
        // The steps are empty because the dialog must not open at all; inDialog reports this by
        // returning false.
        const bool shown = inDialog(dialog(), [&] { detalhe()->findChild<QToolButton *>(command)->click(); }, [] {});
        QVERIFY(!shown);
        QCOMPARE(m_messages, QStringList{QStringLiteral("W:É Necessário Informar o Grupo de Documentos!")});
    });
    // Nothing was stored on the way.
    QCOMPARE(m_session->scalar(QStringLiteral("select id_grupo_documento from korva_ven.parametros where codigo_empresa = 1")),
             QStringLiteral("1"));
}

// Company 2's only model goes and the group is free; the first model added locks it again.
void tst_ParametrosTransportesDocumentos::groupLockedWhileModelsExist()
{
    whileShown(2, [&] {
        QVERIFY(!grupo()->isEnabled());
        // The answer has to be set before the click, since the question is asked while the click
        // is still being handled.
        m_answer = MessageService::Yes;
        button("btnExcluirModeloDocumento")->click();
        QCOMPARE(m_messages, QStringList{QStringLiteral("C:Deseja excluir registro?")});
        // The row must be gone from the database while the screen is still open, not just from the
        // list.
        QCOMPARE(models(2), QStringList());
        QVERIFY(grupo()->isEnabled());
        QVERIFY(inDialog(dialog(), [&] { button("btnInserirModeloDocumento")->click(); }, [&] {
            type(dialog()->edtCliente, QStringLiteral("3002"));
            type(dialog()->edtDocumento, QStringLiteral("5"));
            dialog()->B_Grava->click();
            QVERIFY(!dialog()->isVisible());
        }));
        QCOMPARE(models(2).size(), 1);
        // The list on the screen must hold the new row too, not just the table.
        QCOMPARE(list("Q_Documentos").recordCount(), 1);
        QVERIFY(!grupo()->isEnabled());
    });
}

void tst_ParametrosTransportesDocumentos::choosingAGroupRefreshesItsModels()
{
    whileShown(3, [&] {
        auto *combo = static_cast<DBLookupComboBox *>(grupo());
        QVERIFY(combo->isEnabled());
        combo->setFocus();
        combo->showPopup();
        // The entry is looked up by its text, so the test does not depend on its position in the
        // list.
        combo->view()->setCurrentIndex(combo->model()->index(combo->findText(QStringLiteral("DOCUMENTOS FISCAIS")), 0));
        QTest::keyClick(combo->view(), Qt::Key_Return);
        // Lets events still in the queue be handled before the field and the two lists are read.
        QCoreApplication::processEvents();
        QCOMPARE(m_list->MainTable.fieldByName(QStringLiteral("ID_GRUPO_DOCUMENTO")).asInteger(), 2);
        for (const char *name : {"Q_Contrato", "Q_Estadia"}) {
            Query &q = list(name);
            // Both lists must stand on their first record, the "Nenhum" entry without a key,
            // followed by model 8 of group 2.
            QCOMPARE(q.recNo(), 0);
            QCOMPARE(q.fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("Nenhum"));
            QCOMPARE(joinedRows(q), (QStringList{"<null>|Nenhum", "8|DECLARAÇÃO DE TRANSPORTE DE CARGA PRÓPRIA"}));
        }
    });
}

QTEST_MAIN(tst_ParametrosTransportesDocumentos)
#include "tst_ParametrosTransportesDocumentos.moc"
