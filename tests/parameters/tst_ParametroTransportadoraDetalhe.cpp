// SPDX-License-Identifier: MIT
// The parameters detail screen on the demo database: every edited column has its one control,
// each kind of control shows and stores its column, the screen's own queries read what their
// grids show, and the commands of later versions say so.
#include "parameters/DetailShown.h"
#include "framework/DBNumEdit.h"
#include "framework/DBRadioGroup.h"
#include "parameters/DetailPageTable.h"
#include "parameters/DetailQueryTable.h"
#include "parameters/ListCopy.h"
#include "parameters/ParametrosSql.h"
#include "parameters/SubRecordTable.h"
#include "parameters/U_ParametroTransportadoraDetalhe.h"
#include "parameters/U_ParametrosTransportadora.h"
#include "standin/DemoSession.h"
#include "support/MessageScript.h"
#include "widgets/DBCheckBox.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/DBMemo.h"
#include "widgets/MessageService.h"

#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <map>
#include <stdexcept>

// Works the parameters detail screen through its own controls and compares what they show with
// what the database holds. Each test gets a new demo database, a session and a list screen whose
// detalhe is the screen under test; both screens share the list's MainTable and MainTable2.
// whileShown opens an existing company and whileNew a new row, both through runShown, which fails
// the test if errors are left in m_errors, so a body that provokes one must check and clear it. A
// test that alters the database beforehand closes and reopens main() so that the list reads the
// change. stored() then reads company 1's row past the screen.
class tst_ParametroTransportadoraDetalhe : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void everyEditedColumnHasOneControl();
    void showsChangesAndStoresEachKindOfControl();
    void listsShowTheCompanyOpened();
    void taxTablesAsTheDatabaseFormatsThem_data();
    void taxTablesAsTheDatabaseFormatsThem();
    void ftpTestChecksItsFieldsAndStoresWhatItUses();
    void existingCompanyOpensLockedNovoSavesAndUnlocks();
    void choosingACompanyRefreshesOnlyTheOwnFleetList();
    void leavingIntegracaoWritesTheFtpSettings();
    void portEditFollowsTheDefaultPort_data();
    void portEditFollowsTheDefaultPort();
    void rateLocksOnOpening_data();
    void rateLocksOnOpening();
    void emptyTaxTypeShowsEveryTaxRow();
    void insuranceCstsAreCheckedOnlyForAnExistingRow();
    void failingStoredCstStillReopensTheIntegration();
    void failedOpeningStepStillReopensTheIntegration();
    void closingAsksAboutIntegrationChanges_data();
    void closingAsksAboutIntegrationChanges();
    void failedIntegrationSaveKeepsTheScreenOpen();
    void newRowStoresIntegrationAndModifyOnlyColumns();
    void savedNewRowIsReadBackIntoTheList();
    void twoListScreensEachEditTheirOwnCompany();
    void lookupOfAMissingNameIsRefusedNamingIt_data();
    void lookupOfAMissingNameIsRefusedNamingIt();

private:
    // The list's dataset is also the one the detail edits, so its state and fields tell what the
    // screen is doing.
    Query &main() { return m_list->MainTable; }
    void gotoCompany(int code);
    // Runs `inside` while the detail screen is shown on company 1's row.
    void whileShown(const std::function<void()> &inside, int company = 1);
    // Runs `inside` while the detail screen is shown on a new row.
    void whileNew(const std::function<void()> &inside);
    void runShown(QToolButton *opener, const std::function<void()> &inside);
    // Looks a control up by type and object name. A missing one ends the whole test program
    // through qFatal, because the callers use the pointer at once.
    template <typename T> T *control(const char *name)
    {
        T *found = m_list->detalhe->findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    static void type(QLineEdit *edit, const QString &text);
    QString stored(const QString &column);

    // The file, the session and the screen are declared in the order they depend on each other, so
    // they are destroyed in the reverse order.
    std::unique_ptr<DemoFile> m_file;
    std::unique_ptr<DemoSession> m_session;
    std::unique_ptr<TF_ParametrosTransportadora> m_list;
    QStringList m_messages;
    QStringList m_errors;
    // The reply given to the screen's questions. A test that needs another one sets it before
    // opening the screen; init puts it back to No.
    int m_answer = MessageService::No;
};

void tst_ParametroTransportadoraDetalhe::initTestCase()
{
    // Registered once for the run: the script goes on using these same members, so init only has
    // to clear them.
    MessageScript::record(m_messages, m_answer);
    MessageScript::catchErrors(m_errors);
}

void tst_ParametroTransportadoraDetalhe::init()
{
    m_file = std::make_unique<DemoFile>(); // each test starts from the demo data as shipped
    m_session = std::make_unique<DemoSession>(m_file->path(), QStringLiteral("DEMO"));
    // Built after the session and, in cleanup, destroyed before it, so that the screen's datasets
    // have an open database for as long as they live.
    m_list = std::make_unique<TF_ParametrosTransportadora>();
    m_messages.clear();
    m_errors.clear();
    // Needed because closingAsksAboutIntegrationChanges may leave Yes behind.
    m_answer = MessageService::No;
}

void tst_ParametroTransportadoraDetalhe::cleanup()
{
    m_list.reset();
    m_session.reset();
}

void tst_ParametroTransportadoraDetalhe::gotoCompany(int code)
{
    QVERIFY2(DetailShown::goToCompany(main(), code), "company not listed");
}

// Positions the list before pressing B_Altera, since the detail opens on the list's current row.
// stored() reads only company 1, so tests that open another company check it by other means.
void tst_ParametroTransportadoraDetalhe::whileShown(const std::function<void()> &inside, int company)
{
    m_list->show();
    gotoCompany(company);
    runShown(m_list->B_Altera, inside);
}

// No row has to be found first: B_Novo starts an insert whatever row the list stands on.
void tst_ParametroTransportadoraDetalhe::whileNew(const std::function<void()> &inside)
{
    m_list->show();
    runShown(m_list->B_Novo, inside);
}

void tst_ParametroTransportadoraDetalhe::runShown(QToolButton *opener, const std::function<void()> &inside)
{
    DetailShown::run(m_list->detalhe, opener, m_answer, inside);
    // Errors are joined into the failure text, so an exception raised anywhere while the screen
    // was open is named here and not lost in its guard.
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
}

// Types as a user would, through key events, so the control's own filtering applies. The selection
// makes the first key replace the old text. An empty text sends no key and leaves the old one
// selected, so clearing a field takes a Delete afterwards.
void tst_ParametroTransportadoraDetalhe::type(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Reads through the session, so it sees what was saved and not what the screen still holds.
// Numbers come as text with a decimal comma: 7.25 reads "7,25". The column goes into the statement
// as it stands.
QString tst_ParametroTransportadoraDetalhe::stored(const QString &column)
{
    return m_session->scalar(QStringLiteral("select %1 from korva_ven.parametros where codigo_empresa = 1").arg(column));
}

// Builds two maps with the same key, dataset and column: one from the controls found on the
// screen, one from the columns the modify statements write. They are compared in both directions,
// so neither a column without a control nor a control without a column gets through. The bindings
// are there without showing the screen.
void tst_ParametroTransportadoraDetalhe::everyEditedColumnHasOneControl()
{
    TF_ParametroTransportadoraDetalhe *d = m_list->detalhe;
    // A code field shows one column and stands for another (the entity code for its id).
    QHash<QString, QString> stores;
    // Only code fields have an entry in `stores`; it is null for the other controls, which count
    // for the column they show.
    for (const DetailPageTable::Control &c : DetailPageTable::controls()) {
        if (c.stores)
            stores.insert(QString::fromLatin1(c.name), QString::fromLatin1(c.stores));
    }
    // (dataset, column) -> names of the controls that change it
    QMap<QPair<QString, QString>, QStringList> editing;
    // Columns seen in read-only controls. They are kept apart so that they cannot pass for the one
    // control that edits a column.
    QStringList readOnlyShown;
    // Files one control under the column it changes. The dataset is told by which of the list's
    // two data sources the control is bound to; a control bound to anything else fails the test.
    auto bind = [&](QWidget *w, DataSource *source, const QString &field, bool edits) {
        if (w == d->DBLookupComboBox1) // the company: the row's key, chosen while the row is new
            return;
        QString set;
        if (source == &m_list->DS_MainTable)
            set = QStringLiteral("MainTable");
        else if (source == &m_list->DS_MainTable2)
            set = QStringLiteral("MainTable2");
        else
            QFAIL(qPrintable(w->objectName() + QStringLiteral(" is bound to neither dataset")));
        if (!edits) {
            readOnlyShown << field.toUpper();
            return;
        }
        // Names are upper-cased to match the statements' column lists. Two controls on one column
        // end up as two names under one key, which the check below reports.
        editing[{set, stores.value(w->objectName(), field.toUpper())}] << w->objectName();
    };
    for (auto *w : d->findChildren<DBEdit *>())
        bind(w, w->dataSource(), w->dataField(), !w->isReadOnly());
    for (auto *w : d->findChildren<DBNumEdit *>())
        bind(w, w->dataSource(), w->dataField(), !w->isReadOnly());
    // Check boxes and radio groups are counted as editing without asking whether they are
    // read-only.
    for (auto *w : d->findChildren<DBCheckBox *>())
        bind(w, w->dataSource(), w->dataField(), true);
    for (auto *w : d->findChildren<DBMemo *>())
        bind(w, w->dataSource(), w->dataField(), !w->isReadOnly());
    for (auto *w : d->findChildren<DBRadioGroup *>())
        bind(w, w->dataSource(), w->dataField(), true);
    for (auto *w : d->findChildren<DBLookupComboBox *>())
        bind(w, w->dataSource(), w->dataField(), !w->isReadOnly());

    // The kept columns are written by the statement but have no control here, so they are taken
    // out before the comparison.
    QStringList expectedMain = ParametrosSql::modifiedColumns();
    for (const QString &kept : ParametrosSql::keptColumns())
        expectedMain.removeAll(kept);
    // Pins the number of edited columns at 88. A column that leaves the statement together with
    // its control would satisfy both loops below and show only here.
    QCOMPARE(expectedMain.size(), 300 - 212);
    QMap<QPair<QString, QString>, QStringList> expected;
    for (const QString &column : std::as_const(expectedMain))
        expected[{QStringLiteral("MainTable"), column}];
    // The second dataset has its own statement; the key includes the dataset, so the same column
    // name in both would be two entries.
    for (const QString &column : ParametrosSql::modified2Columns())
        expected[{QStringLiteral("MainTable2"), column}];

    // No control means the column cannot be changed on the screen; two mean that both edit the
    // same field. The failure lists the names found.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QStringList controls = editing.value(it.key());
        QVERIFY2(controls.size() == 1, qPrintable(QStringLiteral("%1.%2 is edited by %3 controls (%4)")
                                                     .arg(it.key().first, it.key().second)
                                                     .arg(controls.size())
                                                     .arg(controls.join(u','))));
    }
    // The other direction: input in such a control would be accepted on the screen and lost by the
    // save.
    for (auto it = editing.cbegin(); it != editing.cend(); ++it)
        QVERIFY2(expected.contains(it.key()), qPrintable(QStringLiteral("%1 changes %2.%3, which no statement writes")
                                                             .arg(it.value().join(u','), it.key().first, it.key().second)));
    // Shown but never stored: the CT-e model and the code descriptions.
    QVERIFY(readOnlyShown.contains(QStringLiteral("MODELO_CTE")));
    // These show the description found for a code; the code itself sits in another control that
    // does the storing.
    QVERIFY(readOnlyShown.contains(QStringLiteral("DESC_INSTRUCAO_COBRANCA")));
    QVERIFY(readOnlyShown.contains(QStringLiteral("DESCRICAO_COMPONENTE_GRIS")));
}

// Checks the demo row as each kind of control shows it, changes one control of each kind, saves
// once and reads the columns back after the screen has closed. What is compared at the end has
// therefore passed through the control, the dataset and the statement.
void tst_ParametroTransportadoraDetalhe::showsChangesAndStoresEachKindOfControl()
{
    whileShown([&] {
        TF_ParametroTransportadoraDetalhe *d = m_list->detalhe;
        // What the row holds, as each kind of control shows it.
        QCOMPARE(d->DBLookupComboBox1->currentText(), QStringLiteral("( 01) TRANSPORTES SERRA AZUL LTDA"));
        // The company is the row's key, so it is locked on an existing row.
        QVERIFY(d->DBLookupComboBox1->isReadOnly());
        QVERIFY(control<DBCheckBox>("chkUtilizaCTe")->isChecked());
        QVERIFY(!control<DBCheckBox>("chkRetirarCabecalhoCartaFrete")->isChecked());
        QVERIFY(!control<DBCheckBox>("DBCkB_PortaPadrao")->isChecked()); // 1: not the default port
        QCOMPARE(control<DBNumEdit>("EdtPercentual_Tolerancia_Carga")->paintedText(), QStringLiteral("5,00"));
        QCOMPARE(control<DBEdit>("dbEdtAliqPisPJ")->text(), QStringLiteral("1,6500"));
        QCOMPARE(control<DBEdit>("edtICMSCartaFreteAliquota")->text(), QStringLiteral("0,00"));
        QCOMPARE(control<DBEdit>("edtVersaoLayoutCTe")->text(), QStringLiteral("4.00"));
        QCOMPARE(control<DBEdit>("DBE_Endereco")->text(), QStringLiteral("ftp.exemplo.com.br"));
        DBEdit *senha = control<DBEdit>("DBE_Senha");
        QCOMPARE(senha->echoMode(), QLineEdit::Password);
        QCOMPARE(senha->text(), QStringLiteral("senha-ficticia"));
        // text() still holds the password that will be stored, while the field displays one
        // asterisk for each of its characters.
        QCOMPARE(senha->displayText(), QString(senha->text().size(), u'*'));
        QCOMPARE(control<DBEdit>("edtEmitenteDescricao")->text(),
                 QStringLiteral("TRANSPORTES SERRA AZUL LTDA"));
        QVERIFY(control<DBMemo>("mmObservacaoCTe")->toPlainText().startsWith(QStringLiteral("Veículo placa <placa>")));
        QCOMPARE(control<DBRadioGroup>("rdgIdentificacaoAmbiente")->itemIndex(), 0);
        QCOMPARE(control<DBLookupComboBox>("DBLCB_Encriptacao")->currentText(), QStringLiteral("TLS/SSL Explícito"));
        QCOMPARE(control<DBLookupComboBox>("cmbGrupoDocumentos")->currentText(), QStringLiteral("DOCUMENTOS DE TRANSPORTE"));

        // One change of each kind.
        d->pgcParametros->setCurrentIndex(0);
        control<DBCheckBox>("chkRetirarCabecalhoCartaFrete")->click();
        // The box works the other way round from its column: a stored 1 leaves it unticked, so
        // ticking it must store 0.
        control<DBCheckBox>("DBCkB_PortaPadrao")->click();
        type(control<DBNumEdit>("EdtPercentual_Tolerancia_Carga"), QStringLiteral("7,25"));
        type(control<DBEdit>("dbEdtAliqPisPJ"), QStringLiteral("2,1"));
        type(control<DBEdit>("edtVersaoLayoutCTe"), QStringLiteral("4.01"));
        type(control<DBEdit>("edtSerieCTe"), QStringLiteral("7x"));
        type(control<DBEdit>("DBE_Endereco"), QStringLiteral("ftp.novo.com.br"));
        type(control<DBEdit>("DBE_Senha"), QStringLiteral("outra"));
        DBMemo *memo = control<DBMemo>("mmObservacaoCTe");
        memo->setFocus();
        // The cursor goes to the end so that the keys are appended. The type helper would not do
        // here: it takes a line edit and replaces the whole text.
        memo->moveCursor(QTextCursor::End);
        QTest::keyClicks(memo, QStringLiteral(" Fim."));
        // The second button has index 1 and stores "2", as the check after the save shows.
        control<DBRadioGroup>("rdgIdentificacaoAmbiente")->findChildren<QRadioButton *>().at(1)->click();
        auto *encryption = control<DBLookupComboBox>("DBLCB_Encriptacao");
        // QComboBox emits activated only for a choice made by the user, so the test emits it
        // itself to make the control take the entry as chosen.
        Q_EMIT encryption->activated(encryption->findText(QStringLiteral("TLS/SSL Implícito")));
        d->B_Grava->click();
        // The screen hides only when the save went through, so a refused save is noticed here,
        // before the columns are compared.
        QVERIFY(!d->isVisible());
    });
    QCOMPARE(stored(QStringLiteral("retirar_cabecalho_carta_frete")), QStringLiteral("1"));
    // The tick made above, stored the other way round.
    QCOMPARE(stored(QStringLiteral("utiliza_porta_padrao_ftp")), QStringLiteral("0"));
    QCOMPARE(stored(QStringLiteral("percentual_tolerancia_carga")), QStringLiteral("7,25"));
    QCOMPARE(stored(QStringLiteral("cte_aliquota_credito_pis_pj")), QStringLiteral("2,1"));
    QCOMPARE(stored(QStringLiteral("versao_layout_cte")), QStringLiteral("4.01"));
    QCOMPARE(stored(QStringLiteral("serie_cte")), QStringLiteral("7")); // digits only
    QCOMPARE(stored(QStringLiteral("endereco_ftp_integracao")), QStringLiteral("ftp.novo.com.br"));
    QCOMPARE(stored(QStringLiteral("senha_ftp_integracao")), QStringLiteral("outra"));
    // The old text must still be there in front of the words typed, so the end of both is
    // compared.
    QVERIFY(stored(QStringLiteral("cte_observacao")).endsWith(QStringLiteral("<tarifa>. Fim.")));
    QCOMPARE(stored(QStringLiteral("identificacao_ambiente_cte")), QStringLiteral("2"));
    QCOMPARE(stored(QStringLiteral("encriptacao_ftp_integracao")), QStringLiteral("TI"));
}

// Compares each list's row count with a count made directly on its table for company 1, then looks
// into the lists that have a fixed content or an added first entry.
void tst_ParametroTransportadoraDetalhe::listsShowTheCompanyOpened()
{
    whileShown([&] {
        TF_ParametroTransportadoraDetalhe *d = m_list->detalhe;
        const std::pair<const char *, const char *> lists[] = {
            {"qryUsuario", "korva_fis.parametros_usuario_2via"},
            {"Q_PermissaoAbaPedido", "korva_ven.permissao_abas_pedido_cte"},
            {"Q_Documentos", "korva_ven.documentos_transportadora"},
            {"Q_TarifaSaque", "korva_fis.tarifa_saque_transferencia"},
            {"Q_ContaDedutivaComissao", "korva_ven.contas_deducao_automatica_com"},
        };
        for (const auto &[query, table] : lists) {
            const int rows =
                m_session->scalar(QStringLiteral("select count(*) from %1 where codigo_empresa = 1").arg(QLatin1String(table))).toInt();
            // Without rows, a list that was never filled would match a count of 0 and prove
            // nothing.
            QVERIFY2(rows > 0, table);
            QCOMPARE(d->query(QLatin1String(query))->recordCount(), rows);
        }
        // The grid is compared with its query, so rows read but not shown would be noticed.
        QCOMPARE(d->grid(QStringLiteral("cxGridDBDocumentos"))->model()->rowCount(),
                 d->query(QStringLiteral("Q_Documentos"))->recordCount());
        // The document models of the row's group, "Nenhum" first.
        for (const char *models : {"Q_Contrato", "Q_Estadia"}) {
            // The entry for no document has a null id, and a count above 1 shows that real models
            // follow it.
            Query *q = d->query(QLatin1String(models));
            q->first();
            QCOMPARE(q->fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("Nenhum"));
            QVERIFY(q->fieldByName(QStringLiteral("ID_MODELO_DOCUMENTO")).isNull());
            QVERIFY(q->recordCount() > 1);
        }
        Query *tariffs = d->query(QStringLiteral("Q_TarifaSaque"));
        tariffs->first();
        QCOMPARE(tariffs->fieldByName(QStringLiteral("VALOR_SAQUE")).displayText(), QStringLiteral("8,50"));
        // These two lists do not depend on the company, so their sizes are fixed: two kinds of
        // encryption and three of expense.
        QCOMPARE(d->query(QStringLiteral("Q_Encriptacao"))->recordCount(), 2);
        QCOMPARE(d->query(QStringLiteral("Q_TipoDespesa"))->recordCount(), 3);
    });
}

void tst_ParametroTransportadoraDetalhe::taxTablesAsTheDatabaseFormatsThem_data()
{
    // Each row names a query, the tax type passed to it, the fields to read and the texts expected
    // in its first row.
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("firstRow");
    // The texts come formatted from the query: the period as month and year, and numbers with a
    // decimal comma and a point for thousands, as in "2.428,80".
    QTest::newRow("IRRF") << "qryTipoImpostoIRRF" << 1
                          << QStringList{"COMPETENCIA", "BASE_PF_DE", "BASE_PF_ATE", "PERCENTUAL_BASE", "ALIQUOTA",
                                         "VALOR_DEDUCAO"}
                          << QStringList{"05/2025", "0,00", "2.428,80", "10,00", "0,00", "0,00"};
    QTest::newRow("INSS") << "qryTipoImpostoINSS" << 2
                          << QStringList{"COMPETENCIA", "PERCENTUAL_BASE", "VALOR_MINIMO", "TETO", "ALIQUOTA"}
                          << QStringList{"01/2025", "20,00", "1.518,00", "8.157,41", "11,00"};
    QTest::newRow("SEST") << "qryTipoImpostoSEST" << 3 << QStringList{"COMPETENCIA", "PERCENTUAL_BASE", "ALIQUOTA"}
                          << QStringList{"01/2023", "20,00", "2,50"};
}

// Opens the screen's own query directly, without showing the screen, first for one tax type and
// then with 0 in the same parameter.
void tst_ParametroTransportadoraDetalhe::taxTablesAsTheDatabaseFormatsThem()
{
    QFETCH(QString, query);
    QFETCH(int, type);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, firstRow);
    Query *q = m_list->detalhe->query(query);
    q->setParam(QStringLiteral("codigo_tipo_imposto"), double(type));
    q->open();
    QStringList shown;
    for (const QString &field : std::as_const(fields))
        shown << q->fieldByName(field).asString();
    QCOMPARE(shown, firstRow);
    // Kept for the last check, since the query is closed and opened again with another parameter.
    const int ofType = q->recordCount();
    // 0: the rows of every type.
    q->close();
    q->setParam(QStringLiteral("codigo_tipo_imposto"), 0.0);
    q->open();
    QCOMPARE(q->recordCount(), m_session->scalar(QStringLiteral("select count(*) from korva_fis.tabela_impostos")).toInt());
    // The strict comparison shows that the type really filtered before; with the parameter
    // ignored, both counts would be equal.
    QVERIFY(q->recordCount() > ofType);
}

// "Testar Conexão" refuses an empty field before saving anything; otherwise it stores the
// settings first and reports the failed connection (a closed loopback port) with its reason.
void tst_ParametroTransportadoraDetalhe::ftpTestChecksItsFieldsAndStoresWhatItUses()
{
    whileShown([&] {
        TF_ParametroTransportadoraDetalhe *d = m_list->detalhe;
        // Entering this page puts the integration dataset into edit, so the address and user typed
        // below have a record to go to.
        d->pgcParametros->setCurrentWidget(d->findChild<QWidget *>(QStringLiteral("TbS_Integracao")));
        auto *test = d->findChild<QToolButton *>(QStringLiteral("SpeedButton1"));
        type(control<DBEdit>("DBE_Usuario"), QString());
        // type sends no key for an empty text, but it leaves the old user selected, and Delete
        // removes it.
        QTest::keyClick(control<DBEdit>("DBE_Usuario"), Qt::Key_Delete);
        type(control<DBEdit>("DBE_Endereco"), QStringLiteral("127.0.0.1"));
        test->click();
        QCOMPARE(m_messages, QStringList{QStringLiteral("Favor informar o Usuário FTP para realizar o teste de conexão.")});
        // The new address was already typed when the test was refused, so the old one in the
        // database proves that the check of the fields comes before the save.
        QCOMPARE(stored(QStringLiteral("endereco_ftp_integracao")), QStringLiteral("ftp.exemplo.com.br"));
        m_messages.clear();
        type(control<DBEdit>("DBE_Usuario"), QStringLiteral("transporte"));
        type(control<DBEdit>("DBE_PortaPadrao"), QStringLiteral("1"));
        test->click();
        // The connection fails, yet the address is stored: the settings are saved before the
        // attempt.
        QCOMPARE(stored(QStringLiteral("endereco_ftp_integracao")), QStringLiteral("127.0.0.1"));
        QCOMPARE(m_messages.size(), 1);
        // Only the first line is compared, because the reason after it comes from the failed
        // connection.
        QVERIFY2(m_messages.front().startsWith(QStringLiteral("Teste de Conexão realizado com erro!.\n")), qPrintable(m_messages.front()));
        m_messages.clear();
    });
}

// B_Novo on a screen with unsaved input first saves the row shown and then starts a new one in the
// same window. The company, locked until then, becomes selectable because the new row has no key
// yet.
void tst_ParametroTransportadoraDetalhe::existingCompanyOpensLockedNovoSavesAndUnlocks()
{
    whileShown([&] {
        TF_ParametroTransportadoraDetalhe *d = m_list->detalhe;
        QVERIFY(d->DBLookupComboBox1->isReadOnly());
        type(control<DBEdit>("edtVersaoLayoutCTe"), QStringLiteral("4.02"));
        d->B_Novo->click();
        QCOMPARE(stored(QStringLiteral("versao_layout_cte")), QStringLiteral("4.02"));
        // The insert is on the dataset shared with the list, so the list's state shows it.
        QCOMPARE(main().state(), Query::State::Insert);
        QVERIFY(!d->DBLookupComboBox1->isReadOnly());
        QVERIFY(d->isVisible());
    });
}

// On a new row the lists start empty. Choosing a company must write its code into the row and read
// the own fleet list again, while the other lists stay as they were opened.
void tst_ParametroTransportadoraDetalhe::choosingACompanyRefreshesOnlyTheOwnFleetList()
{
    whileNew([&] {
        TF_ParametroTransportadoraDetalhe *d = m_list->detalhe;
        Query *fleet = d->query(QStringLiteral("Q_ParametrosPedidoFrota"));
        QCOMPARE(fleet->recordCount(), 0);
        // Setting the key does not go through the drop-down, so the handler for its closing is
        // called by hand on the next line.
        d->DBLookupComboBox1->setKeyValue(1.0);
        d->DBLookupComboBox1CloseUp();
        QCOMPARE(main().fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger(), 1);
        const int rows = m_session->scalar(QStringLiteral(
            "select count(*) from korva_ven.parametros_pedido_frotas where codigo_empresa_parametros = 1")).toInt();
        // Company 1 must have fleet rows, or an unchanged empty list would pass the comparison.
        QVERIFY(rows > 0);
        QCOMPARE(fleet->recordCount(), rows);
        // The user lists keep the company the screen opened with: 0, none.
        QCOMPARE(d->query(QStringLiteral("qryUsuario"))->recordCount(), 0);
        QCOMPARE(d->query(QStringLiteral("Q_Documentos"))->recordCount(), 0);
    });
}

// Follows the integration dataset through the page changes: it goes into edit when its page is
// entered, and is written to the database and back in browse when the page is left, without
// B_Grava.
void tst_ParametroTransportadoraDetalhe::leavingIntegracaoWritesTheFtpSettings()
{
    whileShown([&] {
        TF_ParametroTransportadoraDetalhe *d = m_list->detalhe;
        // Moving between other pages must not put the integration settings into edit.
        d->pgcParametros->setCurrentIndex(1);
        d->pgcParametros->setCurrentIndex(2);
        QCOMPARE(m_list->MainTable2.state(), Query::State::Browse);
        d->pgcParametros->setCurrentWidget(d->findChild<QWidget *>(QStringLiteral("TbS_Integracao")));
        QCOMPARE(m_list->MainTable2.state(), Query::State::Edit);
        type(control<DBEdit>("DBE_Endereco"), QStringLiteral("ftp.trocado.com.br"));
        // Leaving the field alone writes nothing to the database; the old address is still there
        // until the page changes.
        control<DBEdit>("DBE_Endereco")->clearFocus();
        QCOMPARE(stored(QStringLiteral("endereco_ftp_integracao")), QStringLiteral("ftp.exemplo.com.br"));
        d->pgcParametros->setCurrentIndex(0);
        QCOMPARE(stored(QStringLiteral("endereco_ftp_integracao")), QStringLiteral("ftp.trocado.com.br"));
        QCOMPARE(m_list->MainTable2.state(), Query::State::Browse);
    });
    QVERIFY(m_messages.isEmpty()); // nothing left to ask about on closing
}

void tst_ParametroTransportadoraDetalhe::portEditFollowsTheDefaultPort_data()
{
    QTest::addColumn<int>("company");
    QTest::addColumn<bool>("enabled");
    // Company 1 stores 1 and has its own port, so the field is open; company 4 stores 0 for the
    // default port, which locks it.
    QTest::newRow("own port (1)") << 1 << true;
    QTest::newRow("default port (0)") << 4 << false;
}

void tst_ParametroTransportadoraDetalhe::portEditFollowsTheDefaultPort()
{
    QFETCH(int, company);
    QFETCH(bool, enabled);
    // The state is checked right after opening, before anything on the screen has been touched.
    whileShown([&] { QCOMPARE(control<DBEdit>("DBE_PortaPadrao")->isEnabled(), enabled); }, company);
}

// The tax situation codes and, for each pair, which of the three fields must be open when the
// screen appears.
void tst_ParametroTransportadoraDetalhe::rateLocksOnOpening_data()
{
    QTest::addColumn<QString>("ipi");
    QTest::addColumn<QString>("icms");
    QTest::addColumn<bool>("ipiRate");
    QTest::addColumn<bool>("icmsRate");
    QTest::addColumn<bool>("icmsReduction");
    // A rate is open only for a code of type 1, and for IPI only if the flag is 0 as well. The
    // ICMS reduction also needs its own mark. So "01" with "20" locks the IPI rate but opens both
    // ICMS fields, and "40" locks both.
    QTest::newRow("IPI type 1 flag 0, ICMS type 1 reduction 0") << "00" << "00" << true << true << false;
    QTest::newRow("IPI type 1 flag 1, ICMS type 1 reduction 1") << "01" << "20" << false << true << true;
    QTest::newRow("IPI type 2, ICMS type 2") << "02" << "40" << false << false << false;
}

void tst_ParametroTransportadoraDetalhe::rateLocksOnOpening()
{
    QFETCH(QString, ipi);
    QFETCH(QString, icms);
    QFETCH(bool, ipiRate);
    QFETCH(bool, icmsRate);
    QFETCH(bool, icmsReduction);
    // The codes are put into the database directly, so the locks can only come from the opening
    // and not from a change made on the screen.
    m_session->exec(QStringLiteral("update korva_ven.parametros set cte_cst_ipi_entrada_cf = :ipi, cte_cst_icms_entrada_cf = "
                                   ":icms where codigo_empresa = 1"),
                    {{QStringLiteral("ipi"), ipi}, {QStringLiteral("icms"), icms}});
    // The list read its rows before the update; without closing and opening it, the detail would
    // show the old codes.
    main().close();
    main().open();
    whileShown([&] {
        // The data rows say whether a field is open, the control whether it is locked, hence the
        // negation.
        QCOMPARE(!control<DBEdit>("edtIPICartaFreteAliquota")->isReadOnly(), ipiRate);
        QCOMPARE(!control<DBEdit>("edtICMSCartaFreteAliquota")->isReadOnly(), icmsRate);
        QCOMPARE(!control<DBEdit>("edtICMSCartaFreteReducao")->isReadOnly(), icmsReduction);
    });
}

// A null tax type must open its table without a filter and say so in the label. INSS keeps its
// type on the same row, which shows that each tax is treated by itself.
void tst_ParametroTransportadoraDetalhe::emptyTaxTypeShowsEveryTaxRow()
{
    m_session->exec(QStringLiteral("update korva_ven.parametros set tipo_imposto_irrf = null where codigo_empresa = 1"));
    main().close();
    main().open();
    whileShown([&] {
        TF_ParametroTransportadoraDetalhe *d = m_list->detalhe;
        // Brings up the tax page before its labels and tables are read.
        d->pgcParametros->setCurrentWidget(d->findChild<QWidget *>(QStringLiteral("tbsImpostos")));
        QCOMPARE(control<QLabel>("txtTipoImpostoIRRF")->text(), QStringLiteral("<Todos>"));
        QCOMPARE(d->query(QStringLiteral("qryTipoImpostoIRRF"))->recordCount(),
                 m_session->scalar(QStringLiteral("select count(*) from korva_fis.tabela_impostos")).toInt());
        // The contrast: a tax with a type keeps its own label and still finds rows.
        QVERIFY(control<QLabel>("txtTipoImpostoINSS")->text() != QStringLiteral("<Todos>"));
        QVERIFY(d->query(QStringLiteral("qryTipoImpostoINSS"))->recordCount() > 0);
    });
}

// Opens a new row first and the existing one second, with the unknown code in the database both
// times; only the second opening may complain.
void tst_ParametroTransportadoraDetalhe::insuranceCstsAreCheckedOnlyForAnExistingRow()
{
    // An ICMS situation this check does not know, on company 1's row.
    m_session->exec(QStringLiteral("update korva_ven.parametros set cte_cst_icms_ds = '77' where codigo_empresa = 1"));
    main().close();
    main().open();
    const QString unknown = QStringLiteral("Código Situação Tributária de ICMS não cadastrado. Por Favor verifique!");
    // An empty body is enough, because the check belongs to the opening itself.
    whileNew([&] {});
    QVERIFY(!m_messages.contains(unknown));
    whileShown([&] {});
    // The messages are not cleared between the two openings, so a count of 1 covers both: none
    // from the new row and one from company 1.
    QCOMPARE(m_messages.count(unknown), 1);
}

// An unknown code found while opening is reported and marked, but the steps after it must still
// run, above all the one that reads the integration settings of the company shown.
void tst_ParametroTransportadoraDetalhe::failingStoredCstStillReopensTheIntegration()
{
    m_session->exec(QStringLiteral("update korva_ven.parametros set cte_cst_ipi_ds = '77' where codigo_empresa = 1"));
    main().close();
    main().open();
    // First a company whose integration settings differ, so a stale MainTable2 would show.
    whileShown([&] {}, 4);
    whileShown([&] {
        // Company 4 was opened in the same test without clearing the messages, so the single one
        // belongs to company 1's code.
        QCOMPARE(m_messages.count(), 1);
        QVERIFY(control<DBEdit>("edtCSTIPIDespesaSeguro")->styleSheet().contains(QStringLiteral("red")));
        // Company 4 would still stand here if the opening had stopped at the code.
        QCOMPARE(m_list->MainTable2.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger(), 1);
        QCOMPARE(control<DBEdit>("DBE_Endereco")->text(), QStringLiteral("ftp.exemplo.com.br"));
        QVERIFY(!control<DBEdit>("DBE_PortaPadrao")->styleSheet().isEmpty()); // step 10 ran
    });
}

void tst_ParametroTransportadoraDetalhe::closingAsksAboutIntegrationChanges_data()
{
    // The answer given to the question and the address that must be in the database afterwards.
    // Both cases type the same address, so only the answer decides.
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("address");
    QTest::newRow("Yes saves") << int(MessageService::Yes) << "ftp.sim.com.br";
    QTest::newRow("No drops") << int(MessageService::No) << "ftp.exemplo.com.br";
}

// Leaves a typed address unsaved and closes with B_Sair, which must ask before closing.
void tst_ParametroTransportadoraDetalhe::closingAsksAboutIntegrationChanges()
{
    QFETCH(int, answer);
    QFETCH(QString, address);
    // Set before the screen opens, because runShown passes it on when it opens the screen.
    m_answer = answer;
    whileShown([&] {
        TF_ParametroTransportadoraDetalhe *d = m_list->detalhe;
        d->pgcParametros->setCurrentWidget(d->findChild<QWidget *>(QStringLiteral("TbS_Integracao")));
        type(control<DBEdit>("DBE_Endereco"), QStringLiteral("ftp.sim.com.br"));
        d->B_Sair->click();
        QVERIFY(!d->isVisible());
    });
    // The whole list is compared, so a second question or any other message would fail as well.
    QCOMPARE(m_messages, QStringList{QStringLiteral("Dados alterados. Deseja gravar o registro?")});
    QCOMPARE(stored(QStringLiteral("endereco_ftp_integracao")), address);
    // With either answer the dataset ends in browse with nothing pending, so the next opening
    // cannot inherit this input.
    QCOMPARE(m_list->MainTable2.state(), Query::State::Browse);
    QVERIFY(!m_list->MainTable2.updatesPending());
}

// A save covers the row and its integration settings. When the second part is refused, the first
// must be undone too and the input kept, so that correcting the one field and saving again is
// enough.
void tst_ParametroTransportadoraDetalhe::failedIntegrationSaveKeepsTheScreenOpen()
{
    // Makes the database refuse an update of the row only when it sets this one address, so the
    // change of the layout version alone could go through.
    m_session->refuseUpdates(QStringLiteral("KORVA_VEN.PARAMETROS"), QStringLiteral("new.endereco_ftp_integracao = 'ftp.recusado'"),
                             QStringLiteral("endereço recusado"));
    whileShown([&] {
        TF_ParametroTransportadoraDetalhe *d = m_list->detalhe;
        type(control<DBEdit>("edtVersaoLayoutCTe"), QStringLiteral("4.03"));
        d->pgcParametros->setCurrentWidget(d->findChild<QWidget *>(QStringLiteral("TbS_Integracao")));
        type(control<DBEdit>("DBE_Endereco"), QStringLiteral("ftp.recusado"));
        d->B_Grava->click();
        QCOMPARE(m_errors.size(), 1);
        // The error was expected; left in the list, it would fail the test in runShown.
        m_errors.clear();
        QVERIFY(d->isVisible());
        // An open transaction would keep the half-made save alive and get in the way of the retry.
        QVERIFY(!m_session->database().inTransaction());
        // Nothing half-saved: the row and its integration settings wait together, as typed.
        QCOMPARE(stored(QStringLiteral("versao_layout_cte")), QStringLiteral("4.00"));
        // Still in edit, so the typed address has not been dropped and the next save will try it
        // again.
        QCOMPARE(m_list->MainTable2.state(), Query::State::Edit);
        QCOMPARE(control<DBEdit>("DBE_Endereco")->text(), QStringLiteral("ftp.recusado"));
        QCOMPARE(main().state(), Query::State::Edit);
        // Corrected, the retry stores both.
        type(control<DBEdit>("DBE_Endereco"), QStringLiteral("ftp.aceito"));
        d->B_Grava->click();
        QVERIFY(!d->isVisible());
    });
    QCOMPARE(stored(QStringLiteral("versao_layout_cte")), QStringLiteral("4.03"));
    QCOMPARE(stored(QStringLiteral("endereco_ftp_integracao")), QStringLiteral("ftp.aceito"));
}

// Saves a row for company 5, which has none yet, and checks that the insert is followed by what it
// does not write itself: the integration settings and columns set only by a modify statement.
void tst_ParametroTransportadoraDetalhe::newRowStoresIntegrationAndModifyOnlyColumns()
{
    whileNew([&] {
        TF_ParametroTransportadoraDetalhe *d = m_list->detalhe;
        d->DBLookupComboBox1->setKeyValue(5.0);
        d->DBLookupComboBox1CloseUp();
        // These are set on the dataset directly, without going through a control.
        main().fieldByName(QStringLiteral("DIAS_FECHAMENTO_AUT_PEDIDO")).setValue(30);
        main().fieldByName(QStringLiteral("QUANTIDADE_DIAS_INSPECAO")).setValue(15);
        d->pgcParametros->setCurrentWidget(d->findChild<QWidget *>(QStringLiteral("TbS_Integracao")));
        type(control<DBEdit>("DBE_Endereco"), QStringLiteral("ftp.cerrado.com.br"));
        d->pgcParametros->setCurrentIndex(0); // written nowhere yet: the company has no row
        d->B_Grava->click();
        QVERIFY(!d->isVisible());
    });
    // stored() is bound to company 1, so this reads the same way for company 5.
    auto of5 = [&](const char *column) {
        return m_session->scalar(
            QStringLiteral("select %1 from korva_ven.parametros where codigo_empresa = 5").arg(QLatin1String(column)));
    };
    QCOMPARE(of5("endereco_ftp_integracao"), QStringLiteral("ftp.cerrado.com.br"));
    QCOMPARE(of5("quantidade_dias_inspecao"), QStringLiteral("15"));
    // The integration dataset must have moved to the new company's row and not stayed on the empty
    // one it had while the row was new.
    QCOMPARE(m_list->MainTable2.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger(), 5);
}

// The list shows the saved new row as the database holds it: with its company's name, in its
// place in the order, and the list stands on it.
void tst_ParametroTransportadoraDetalhe::savedNewRowIsReadBackIntoTheList()
{
    whileNew([&] {
        TF_ParametroTransportadoraDetalhe *d = m_list->detalhe;
        d->DBLookupComboBox1->setKeyValue(5.0);
        d->DBLookupComboBox1CloseUp();
        d->B_Grava->click();
        QVERIFY(!d->isVisible());
    });
    // Checked before anything moves the list, to prove that it stands on the new row by itself.
    QCOMPARE(main().fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger(), 5);
    // The test only chose the code, so the company's name can be there only if the row was read
    // again from the database.
    QCOMPARE(main().fieldByName(QStringLiteral("RAZAO_SOCIAL")).asString(),
             m_session->scalar(QStringLiteral("select razao_social from korva_fis.empresa where codigo_empresa = 5")));
    // Taken before the loop, which moves the list to its end.
    const int current = main().recNo();
    QList<int> codes;
    for (main().first(); !main().eof(); main().next())
        codes << main().fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger();
    QList<int> ordered = codes;
    std::sort(ordered.begin(), ordered.end());
    // The codes must already be in ascending order; a row simply added at the end would differ
    // from the sorted copy.
    QCOMPARE(codes, ordered);
    // The position counts from 0 and indexes the codes collected. value() gives 0 for a position
    // outside the list, so a wrong one fails without a crash.
    QCOMPARE(codes.value(current), 5);
}

void tst_ParametroTransportadoraDetalhe::twoListScreensEachEditTheirOwnCompany()
{
    // The host opens the list without waiting, then again modally; the second one closes.
    auto second = std::make_unique<TF_ParametrosTransportadora>();
    second->show();
    second.reset();
    // Closing the second screen leaves the global pointer empty, so the first screen's detail has
    // to work without it.
    QVERIFY(!F_ParametrosTransportadora);
    whileShown([&] {
        TF_ParametroTransportadoraDetalhe *d = m_list->detalhe;
        // The detail must be tied to the dataset of the list that owns it, not to that of the list
        // opened last.
        QCOMPARE(d->MainTable, &main());
        type(control<DBEdit>("edtVersaoLayoutCTe"), QStringLiteral("4.09"));
        d->B_Grava->click();
    });
    QCOMPARE(stored(QStringLiteral("versao_layout_cte")), QStringLiteral("4.09"));
}

void tst_ParametroTransportadoraDetalhe::failedOpeningStepStillReopensTheIntegration()
{
    // Company 4 is opened first so that MainTable2 holds another company's settings; if the
    // opening stopped early, they would still be there.
    whileShown([&] {}, 4);
    // The tariff list (step 6, before the integration's step 10) cannot be read.
    m_session->script(QStringLiteral("alter table \"KORVA_FIS.TARIFA_SAQUE_TRANSFERENCIA\" rename to perdida"));
    m_list->show();
    gotoCompany(1);
    // Done without whileShown: the error comes from the opening itself. The timer is queued first
    // because click() returns only when the detail has closed, which the last line of the timer
    // sees to.
    QTimer::singleShot(0, m_list->detalhe, [&] {
        // One failed step gives one error; the steps after it ran without another.
        QCOMPARE(m_errors.size(), 1);
        QCOMPARE(m_list->MainTable2.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger(), 1);
        m_list->detalhe->B_Sair->click();
    });
    m_list->B_Altera->click();
    QVERIFY(!m_list->detalhe->isVisible());
}

// The screen finds its controls and the rows of its tables by name: a name that is not there
// (or names a control of another type) is refused naming it, never handed on as a null pointer.
void tst_ParametroTransportadoraDetalhe::lookupOfAMissingNameIsRefusedNamingIt_data()
{
    // Which lookup to use, the name to ask for, and whether it must be found. Most lookups have
    // one row for each outcome.
    QTest::addColumn<QString>("lookup");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    QTest::newRow("button") << "button" << "btnEmitente" << true;
    QTest::newRow("missing button") << "button" << "btnInexistente" << false;
    // This control exists, but as an edit. Asked for as a label, it must be refused like a name
    // that is not there.
    QTest::newRow("edit as a label") << "label" << "edtSerieCTe" << false;
    QTest::newRow("page control") << "pageControl" << "pgImpostos" << true;
    QTest::newRow("missing page control") << "pageControl" << "pgcInexistente" << false;
    QTest::newRow("grid") << "grid" << "cxGridDBDocumentos" << true;
    QTest::newRow("missing grid") << "grid" << "cxGridInexistente" << false;
    QTest::newRow("list") << "list" << "Q_Encriptacao" << true;
    QTest::newRow("missing list") << "list" << "Q_Inexistente" << false;
    QTest::newRow("sub-record list") << "subRecords" << "Q_TarifaSaque" << true;
    // The name is known as a list but has no sub-records, so the answer depends on the table asked
    // and not on the name alone.
    QTest::newRow("list without sub-records") << "subRecords" << "Q_Encriptacao" << false;
    QTest::newRow("copied list") << "copied" << "qryUsuario" << true;
    QTest::newRow("list never copied") << "copied" << "Q_Encriptacao" << false;
}

void tst_ParametroTransportadoraDetalhe::lookupOfAMissingNameIsRefusedNamingIt()
{
    QFETCH(QString, lookup);
    QFETCH(QString, name);
    QFETCH(bool, exists);
    TF_ParametroTransportadoraDetalhe &screen = *m_list->detalhe;
    // Returning a plain address lets lookups with different result types share one map. The last
    // three give references, whose address is taken only if the lookup did not throw.
    const std::map<QString, std::function<const void *()>> lookups = {
        {QStringLiteral("button"), [&] { return screen.child<QToolButton>(name); }},
        {QStringLiteral("label"), [&] { return screen.child<QLabel>(name); }},
        {QStringLiteral("pageControl"), [&] { return screen.pageControl(name); }},
        {QStringLiteral("grid"), [&] { return screen.grid(name); }},
        {QStringLiteral("list"), [&] { return &DetailQueryTable::named(name); }},
        {QStringLiteral("subRecords"), [&] { return &SubRecordTable::named(name); }},
        {QStringLiteral("copied"), [&] { return &ListCopy::named(name); }},
    };
    const auto &find = lookups.at(lookup);
    try {
        // A missing name leaves through the exception here, so the next line is reached only by a
        // name that was found.
        QVERIFY(find() != nullptr);
        QVERIFY2(exists, "a missing name was found");
    } catch (const std::logic_error &e) {
        // A refusal is right only for the rows marked as missing; for the others the exception's
        // text becomes the failure message.
        QVERIFY2(!exists, e.what());
        // The text must contain the name asked for, so that whoever reads the error knows which
        // control or list is meant.
        QVERIFY2(QString::fromUtf8(e.what()).contains(name), e.what());
    }
}

QTEST_MAIN(tst_ParametroTransportadoraDetalhe)
#include "tst_ParametroTransportadoraDetalhe.moc"
