// SPDX-License-Identifier: MIT
// "Copiar de outra empresa" on the demo database: two companies made equal but for a known set
// of settings, the differences listed exactly as the screen shows them, the company's own
// settings never copied, only companies the user may access offered, copied values saved
// through the screen's save rules, lists copied with fresh keys, and cancel changing nothing.
#include "core/KorvaException.h"
#include "db/Field.h"
#include "parameters/CodeFieldTable.h"
#include "parameters/CopyFromCompanyDialog.h"
#include "parameters/ParametrosSql.h"
#include "parameters/U_ParametroTransportadoraDetalhe.h"
#include "parameters/U_ParametrosTransportadora.h"
#include "standin/DemoSession.h"
#include "widgets/ExceptionGuard.h"
#include "widgets/MessageService.h"

#include <QComboBox>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

// Runs the dialog against a demo database in a temporary file that init makes anew for each test
// and each data row. A test passes its body to whileShown, which opens a company's detail screen
// and runs the body while that screen is up. The body usually builds the dialog on the screen,
// picks company 1 as the source, ticks settings with check and applies them. Applying changes only
// the screen's datasets; the database changes when B_Grava is clicked, so tests compare the
// datasets before the save and read the stored values after it. Message texts and exceptions are
// gathered in two shared lists, and whileShown fails if an exception is still listed when the
// screen closes.
class tst_CopyFromCompanyDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void listsExactlyTheSettingsThatDiffer();
    void showsBothValuesAsTheScreenDoes_data();
    void showsBothValuesAsTheScreenDoes();
    void companysOwnSettingsAreNeverCopied();
    void pageBoxChoosesThePagesSettings();
    void offersOnlyCompaniesTheUserMayAccess_data();
    void offersOnlyCompaniesTheUserMayAccess();
    void appliedValuesAreSavedWithTheRow();
    void copiedValueBreakingASaveRuleIsRefused_data();
    void copiedValueBreakingASaveRuleIsRefused();
    void listsAreCopiedWithFreshKeysWhenTheRowIsSaved();
    void failedSaveCopiesTheListsOnceWhenSavedAgain();
    void cancelChangesNothing();
    void toolBarButtonOpensTheDialog();
    void companyCodesAreCheckedAgainstThisCompany_data();
    void companyCodesAreCheckedAgainstThisCompany();
    void switchAndItsCodeAreOneSetting();

private:
    // Company 2 becomes company 1 but for the settings below.
    void makeTwoCompaniesDifferInAKnownSet();
    // The body runs while the detail screen is open, so the screen's datasets may be used only
    // inside it. Code after the call sees the closed screen and should look at the database.
    void whileShown(int company, const std::function<void()> &inside);
    // Reads the database and not the screen, so a value applied but not saved does not show here.
    // A null column comes back as the text <null>.
    QString stored(int company, const QString &column);
    // Ticks one row of the dialog, named by its column or, for a list, by its query, such as
    // Q_TarifaSaque.
    void check(CopyFromCompanyDialog &dialog, const QString &name);

    // The file, the session and the list screen each need the one before. Declared in this order,
    // they are also destroyed in the safe one: screen first, file last.
    std::unique_ptr<DemoFile> m_file;
    std::unique_ptr<DemoSession> m_session;
    std::unique_ptr<TF_ParametrosTransportadora> m_list;
    // Filled by the handlers set in initTestCase and emptied by init. A refused save leaves its
    // text in m_messages, a failing database statement in m_errors.
    QStringList m_messages;
    QStringList m_errors;
};

namespace {

// The settings in which company 2 differs from company 1 (this company, the other company).
struct Known
{
    // The two values are SQL text put into the update as they are. A string therefore carries its
    // own quotes, as in '/in', and NULL without quotes empties the column.
    const char *column;
    const char *mine;
    const char *theirs;
};
// SERIE_CTE and the FTP user and password are here because the dialog must list them as different,
// though they cannot be ticked. A setting added to this table is also expected by
// listsExactlyTheSettingsThatDiffer.
const Known known[] = {
    {"VALIDA_CND_TRANSPORTADORA", "1", "0"},
    {"CTE_ALIQUOTA_INSS", "20", "11"},
    {"ID_OCORRENCIA_SEGURO", "9", "4"},
    {"CTE_OBSERVACAO", "NULL", "'Frete pago na origem'"},
    {"IDENTIFICACAO_AMBIENTE_CTE", "2", "1"},
    {"PASTA_RECEBER_FTP_INTEGRACAO", "'/in'", "'/entrada'"},
    {"SERIE_CTE", "2", "1"},
    {"USUARIO_FTP_INTEGRACAO", "'joinville'", "'serra'"},
    {"SENHA_FTP_INTEGRACAO", "'s3nha-filial'", "'s3nha-matriz'"},
};

} // namespace

void tst_CopyFromCompanyDialog::initTestCase()
{
    // Message boxes are answered No at once, so that none waits for a user. The text is kept for
    // tests that compare it word for word.
    MessageService::setResponder([this](MessageService::Kind, const QString &text, MessageService::Buttons) {
        m_messages << text;
        return MessageService::No;
    });
    // An exception reaching the guard is recorded and the test goes on; whileShown reports it
    // later. A KorvaException gives its own message, any other exception its what() text read as
    // UTF-8.
    ExceptionGuard::setHandler([this](QObject *, const std::exception &e) {
        const auto *k = dynamic_cast<const KorvaException *>(&e);
        m_errors << (k ? k->message() : QString::fromUtf8(e.what()));
    });
}

void tst_CopyFromCompanyDialog::init()
{
    // The screen is built without arguments, so the file, the session and the changed rows must be
    // in place before it. The text lists are emptied last, so that nothing said during the set-up
    // counts against the test.
    m_file = std::make_unique<DemoFile>();
    m_session = std::make_unique<DemoSession>(m_file->path(), QStringLiteral("DEMO"));
    makeTwoCompaniesDifferInAKnownSet();
    m_list = std::make_unique<TF_ParametrosTransportadora>();
    m_messages.clear();
    m_errors.clear();
}

void tst_CopyFromCompanyDialog::cleanup()
{
    // The screen goes before the session whose data it shows. The file is left until the next init
    // replaces it, when no session is open on it any more.
    m_list.reset();
    m_session.reset();
}

void tst_CopyFromCompanyDialog::makeTwoCompaniesDifferInAKnownSet()
{
    // Both column lists together cover the settings to be made equal; a column found in both is
    // updated once. A column added to either list is levelled here too and needs no entry in the
    // known table unless it should differ.
    QStringList columns = ParametrosSql::modifiedColumns() + ParametrosSql::modified2Columns();
    columns.removeDuplicates();
    for (const QString &column : std::as_const(columns))
        m_session->exec(QStringLiteral("update korva_ven.parametros set %1 = (select p1.%1 from korva_ven.parametros p1 "
                                       "where p1.codigo_empresa = 1) where codigo_empresa = 2")
                            .arg(column));
    // The two companies share the toll instruction, so that company 1's insurance instruction
    // breaks a save rule once copied.
    m_session->exec(QStringLiteral("update korva_ven.parametros set id_ocorrencia_pedagio = 4 where codigo_empresa in (1, 2)"));
    // Runs after the levelling above, which would otherwise wipe out the differences. Company 2
    // plays this company and company 1 the source: for CTE_ALIQUOTA_INSS, company 2 gets 20 and
    // company 1 gets 11.
    for (const Known &k : known) {
        for (const auto &[company, value] : {std::pair{2, k.mine}, std::pair{1, k.theirs}})
            m_session->exec(QStringLiteral("update korva_ven.parametros set %1 = %2 where codigo_empresa = %3")
                                .arg(QString::fromLatin1(k.column), QString::fromLatin1(value))
                                .arg(company));
    }
}

// Moves the list to the company's row, because B_Altera opens the current row, then opens the
// detail screen and runs the body in it. A failed check in the body leaves only the body: the
// screen is still closed, and the statements after whileShown still run.
void tst_CopyFromCompanyDialog::whileShown(int company, const std::function<void()> &inside)
{
    m_list->show();
    Query &rows = m_list->MainTable;
    for (rows.first(); !rows.eof(); rows.next()) {
        if (rows.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger() == company)
            break;
    }
    // Fails when the current user's list has no row for the company, instead of opening another
    // company's screen.
    QVERIFY(!rows.eof());
    bool ran = false;
    // The click on B_Altera does not return until the screen closes, so the body is queued first.
    // The zero timer fires in the screen's own event loop, once the screen is up.
    QTimer::singleShot(0, m_list->detalhe, [&] {
        ran = true;
        inside();
        // A body that saved with success has already closed the screen. Otherwise it is closed
        // here without saving, or the click below would not return.
        if (m_list->detalhe->isVisible())
            m_list->detalhe->done(QDialog::Rejected);
    });
    m_list->B_Altera->click();
    // Without this, a screen that failed to open would let the test pass with none of its checks
    // run.
    QVERIFY(ran);
    // A test that provokes an exception on purpose must empty m_errors before its body ends, as
    // failedSaveCopiesTheListsOnceWhenSavedAgain does.
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
}

QString tst_CopyFromCompanyDialog::stored(int company, const QString &column)
{
    return m_session->scalar(
        QStringLiteral("select %1 from korva_ven.parametros where codigo_empresa = %2").arg(column).arg(company));
}

void tst_CopyFromCompanyDialog::check(CopyFromCompanyDialog &dialog, const QString &name)
{
    // A missing row, or one that cannot be ticked, fails with the setting's name. The macro
    // returns from this method only, so the caller goes on with that setting unticked.
    QTreeWidgetItem *item = dialog.itemFor(name);
    QVERIFY2(item, qPrintable(name));
    QVERIFY2(item->flags() & Qt::ItemIsUserCheckable, qPrintable(name));
    item->setCheckState(0, Qt::Checked);
}

void tst_CopyFromCompanyDialog::listsExactlyTheSettingsThatDiffer()
{
    whileShown(2, [&] {
        CopyFromCompanyDialog dialog(*m_list->detalhe);
        dialog.escolheEmpresa(1);
        QStringList listed, expected;
        for (const CompanySettingsComparison::Setting &s : dialog.comparison()->settings())
            listed << QString::fromLatin1(s.control->column);
        for (const Known &k : known)
            expected << QString::fromLatin1(k.column);
        // The dialog's order is not part of this test, so both lists are sorted. Duplicates are
        // kept, so a setting listed twice makes the comparison fail.
        listed.sort();
        expected.sort();
        QCOMPARE(listed, expected);
        // A page whose settings are equal is not shown at all.
        for (int i = 0; i < dialog.trvDiferencas->topLevelItemCount(); ++i)
            QVERIFY(dialog.trvDiferencas->topLevelItem(i)->childCount() > 0);
        // init gives both companies toll instruction 4, so this setting is equal and must have no
        // row.
        QVERIFY(dialog.itemFor(QStringLiteral("ID_OCORRENCIA_PEDAGIO")) == nullptr);
    });
}

void tst_CopyFromCompanyDialog::showsBothValuesAsTheScreenDoes_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("mine");
    QTest::addColumn<QString>("theirs");
    // A check box stored as 1 or 0 is shown as Sim or Não, and the caption is preceded by that of
    // its group.
    QTest::newRow("check box") << "VALIDA_CND_TRANSPORTADORA" << "CTe › Geral" << "Validações › Valida CND Transportadora"
                               << "Sim" << "Não";
    // The stored 20 appears as 20,00, with the two decimals and the decimal comma of the screen.
    QTest::newRow("rate") << "CTE_ALIQUOTA_INSS" << "Impostos › Empresa" << "INSS › Alíquota" << "20,00" << "11,00";
    QTest::newRow("code and its description") << "ID_OCORRENCIA_SEGURO" << "CTe › Financeiro" << "Instrução Seguro"
                                              << "9 - ADIANTAMENTO DE FRETE" << "4 - DESCONTO DE SEGURO DE CARGA";
    // This company's column is null and shows as an empty text, not as a word for null.
    QTest::newRow("text") << "CTE_OBSERVACAO" << "CTe › Observações Gerais" << "Observação" << ""
                          << "Frete pago na origem";
    QTest::newRow("choice") << "IDENTIFICACAO_AMBIENTE_CTE" << "CTe › Geral" << "Identificação Ambiente"
                            << "2 - Homologação" << "1 - Produção";
    QTest::newRow("integration") << "PASTA_RECEBER_FTP_INTEGRACAO" << "Integração" << "Pastas Padrão › Receber da Pasta"
                                 << "/in" << "/entrada";
    // The two passwords differ, which is why the row is listed, yet both sides show the same six
    // asterisks. The row tells that there is a difference without giving away either value or its
    // length.
    QTest::newRow("password, masked") << "SENHA_FTP_INTEGRACAO" << "Integração" << "Aliança › Senha" << "******"
                                      << "******";
}

void tst_CopyFromCompanyDialog::showsBothValuesAsTheScreenDoes()
{
    QFETCH(QString, column);
    QFETCH(QString, page);
    QFETCH(QString, caption);
    QFETCH(QString, mine);
    QFETCH(QString, theirs);
    whileShown(2, [&] {
        CopyFromCompanyDialog dialog(*m_list->detalhe);
        dialog.escolheEmpresa(1);
        QTreeWidgetItem *item = dialog.itemFor(column);
        QVERIFY(item);
        // The page is the parent item of the setting. Column 0 holds the caption, column 1 this
        // company's value and column 2 the source's. Only the start of the caption is compared,
        // since a row may carry more text after it, such as the reason why it cannot be copied.
        QCOMPARE(item->parent()->text(0), page);
        QVERIFY2(item->text(0).startsWith(caption), qPrintable(item->text(0)));
        QCOMPARE(item->text(1), mine);
        QCOMPARE(item->text(2), theirs);
    });
}

void tst_CopyFromCompanyDialog::companysOwnSettingsAreNeverCopied()
{
    whileShown(2, [&] {
        CopyFromCompanyDialog dialog(*m_list->detalhe);
        dialog.escolheEmpresa(1);
        Query &row = *m_list->detalhe->MainTable;
        // The FTP settings are edited in a dataset of their own, apart from MainTable, so their
        // values have to be looked up there.
        Query &integracao = m_list->detalhe->integracao();
        for (const char *column : {"SERIE_CTE", "USUARIO_FTP_INTEGRACAO", "SENHA_FTP_INTEGRACAO"}) {
            QTreeWidgetItem *item = dialog.itemFor(QString::fromLatin1(column));
            QVERIFY2(item, column);
            // The row is shown but greyed: it can be neither ticked nor enabled. The flags only
            // stop the user; the forced tick below tests that aplica refuses the setting by
            // itself.
            QVERIFY2(!(item->flags() & (Qt::ItemIsUserCheckable | Qt::ItemIsEnabled)), column);
            // Even marked by force, they are not written.
            item->setCheckState(0, Qt::Checked);
        }
        // One setting that may be copied is ticked as well. Its change from 20 to 11 shows that
        // aplica did write, so the unchanged series, user and password mean that they were left
        // out.
        check(dialog, QStringLiteral("CTE_ALIQUOTA_INSS"));
        dialog.aplica();
        QCOMPARE(row.fieldByName(QStringLiteral("SERIE_CTE")).asInteger(), 2);
        QCOMPARE(integracao.fieldByName(QStringLiteral("USUARIO_FTP_INTEGRACAO")).asString(), QStringLiteral("joinville"));
        QCOMPARE(integracao.fieldByName(QStringLiteral("SENHA_FTP_INTEGRACAO")).asString(), QStringLiteral("s3nha-filial"));
        QCOMPARE(row.fieldByName(QStringLiteral("CTE_ALIQUOTA_INSS")).asFloat(), 11.0);
    });
}

void tst_CopyFromCompanyDialog::pageBoxChoosesThePagesSettings()
{
    whileShown(2, [&] {
        CopyFromCompanyDialog dialog(*m_list->detalhe);
        dialog.escolheEmpresa(1);
        QTreeWidgetItem *integracao = dialog.itemFor(QStringLiteral("PASTA_RECEBER_FTP_INTEGRACAO"))->parent();
        QTreeWidgetItem *senha = dialog.itemFor(QStringLiteral("SENHA_FTP_INTEGRACAO"));
        integracao->setCheckState(0, Qt::Checked);
        QCOMPARE(dialog.itemFor(QStringLiteral("PASTA_RECEBER_FTP_INTEGRACAO"))->checkState(0), Qt::Checked);
        // A row that cannot be copied has no check state at all, rather than an unticked box, and
        // ticking its page must not give it one.
        QVERIFY(!senha->data(0, Qt::CheckStateRole).isValid());
        // One row of a page left out: the page is partly chosen.
        QTreeWidgetItem *geral = dialog.itemFor(QStringLiteral("VALIDA_CND_TRANSPORTADORA"))->parent();
        // Ticking the page ticks both VALIDA_CND_TRANSPORTADORA and IDENTIFICACAO_AMBIENTE_CTE.
        // Unticking the first leaves the page half ticked and the second still chosen.
        geral->setCheckState(0, Qt::Checked);
        dialog.itemFor(QStringLiteral("VALIDA_CND_TRANSPORTADORA"))->setCheckState(0, Qt::Unchecked);
        QCOMPARE(geral->checkState(0), Qt::PartiallyChecked);
        QCOMPARE(dialog.itemFor(QStringLiteral("IDENTIFICACAO_AMBIENTE_CTE"))->checkState(0), Qt::Checked);
        dialog.aplica();
        QCOMPARE(m_list->detalhe->integracao().fieldByName(QStringLiteral("PASTA_RECEBER_FTP_INTEGRACAO")).asString(),
                 QStringLiteral("/entrada"));
        QCOMPARE(m_list->detalhe->integracao().fieldByName(QStringLiteral("SENHA_FTP_INTEGRACAO")).asString(),
                 QStringLiteral("s3nha-filial"));
        // The row left ticked takes the source's 1 in place of 2. The one unticked keeps this
        // company's 1, although the source has 0.
        QCOMPARE(m_list->detalhe->MainTable->fieldByName(QStringLiteral("IDENTIFICACAO_AMBIENTE_CTE")).asInteger(), 1);
        QCOMPARE(m_list->detalhe->MainTable->fieldByName(QStringLiteral("VALIDA_CND_TRANSPORTADORA")).asInteger(), 1);
    });
}

void tst_CopyFromCompanyDialog::offersOnlyCompaniesTheUserMayAccess_data()
{
    // Company codes are doubles here, as in the list the dialog returns. Company 1, whose screen
    // is open, is itself not among those offered.
    QTest::addColumn<QString>("user");
    QTest::addColumn<QList<double>>("offered");
    // 5 and 6 have no transport parameters; FILIAL may access 1 and 2 only.
    QTest::newRow("every company") << "DEMO" << QList<double>{2, 3, 4};
    QTest::newRow("a branch's user") << "FILIAL" << QList<double>{2};
}

void tst_CopyFromCompanyDialog::offersOnlyCompaniesTheUserMayAccess()
{
    QFETCH(QString, user);
    QFETCH(QList<double>, offered);
    // The user is changed before a new list screen is built, so that the screen and the dialog
    // opened from it work for that user and not for the one init logged in.
    m_session->setUser(user);
    m_list = std::make_unique<TF_ParametrosTransportadora>();
    whileShown(1, [&] {
        CopyFromCompanyDialog dialog(*m_list->detalhe);
        QList<double> companies = dialog.companies();
        // Sorted because only the set of companies matters here, not the order in which the dialog
        // offers them.
        std::sort(companies.begin(), companies.end());
        QCOMPARE(companies, offered);
        // A company outside the list is not read.
        dialog.escolheEmpresa(3 + (user == u"DEMO" ? 2 : 0));
        QVERIFY(dialog.comparison() == nullptr);
    });
}

void tst_CopyFromCompanyDialog::appliedValuesAreSavedWithTheRow()
{
    whileShown(2, [&] {
        CopyFromCompanyDialog dialog(*m_list->detalhe);
        dialog.escolheEmpresa(1);
        for (const char *column : {"VALIDA_CND_TRANSPORTADORA", "CTE_ALIQUOTA_INSS", "CTE_OBSERVACAO",
                                   "IDENTIFICACAO_AMBIENTE_CTE", "PASTA_RECEBER_FTP_INTEGRACAO"})
            check(dialog, QString::fromLatin1(column));
        QVERIFY(dialog.B_Aplicar->isEnabled());
        // Uses the real button, to test that it applies the values and closes the dialog as
        // accepted. Most other tests call aplica directly.
        QTest::mouseClick(dialog.B_Aplicar, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // On the screen, not yet in the database.
        QCOMPARE(m_list->detalhe->MainTable->fieldByName(QStringLiteral("CTE_ALIQUOTA_INSS")).asFloat(), 11.0);
        QCOMPARE(stored(2, QStringLiteral("CTE_ALIQUOTA_INSS")), QStringLiteral("20"));
        m_list->detalhe->B_Grava->click();
        // A successful save closes the screen. If it stays open, the messages gathered say which
        // rule refused the save.
        QVERIFY2(!m_list->detalhe->isVisible(), qPrintable(m_messages.join(u'\n')));
    });
    QCOMPARE(stored(2, QStringLiteral("VALIDA_CND_TRANSPORTADORA")), QStringLiteral("0"));
    QCOMPARE(stored(2, QStringLiteral("CTE_ALIQUOTA_INSS")), QStringLiteral("11"));
    QCOMPARE(stored(2, QStringLiteral("CTE_OBSERVACAO")), QStringLiteral("Frete pago na origem"));
    QCOMPARE(stored(2, QStringLiteral("IDENTIFICACAO_AMBIENTE_CTE")), QStringLiteral("1"));
    QCOMPARE(stored(2, QStringLiteral("PASTA_RECEBER_FTP_INTEGRACAO")), QStringLiteral("/entrada"));
    // What was not chosen stays.
    QCOMPARE(stored(2, QStringLiteral("ID_OCORRENCIA_SEGURO")), QStringLiteral("9"));
    QCOMPARE(stored(2, QStringLiteral("SERIE_CTE")), QStringLiteral("2"));
}

void tst_CopyFromCompanyDialog::copiedValueBreakingASaveRuleIsRefused_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("setUp");
    // An SQL statement run before the screen opens, or empty when the rows prepared by init
    // already lead to the refusal.
    QTest::addColumn<QString>("mine");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("fixColumn"); // what the user then corrects
    QTest::addColumn<double>("fixValue");
    // Both companies have toll instruction 4 and company 1 also has insurance instruction 4.
    // Copying it gives company 2 the pair 4 and 4, which the save refuses; setting the insurance
    // back to 9 makes them differ again.
    QTest::newRow("instructions that must differ")
        << "ID_OCORRENCIA_SEGURO" << QString() << "9"
        << "Existe instrução de abatimento com mesmo código.\rImforme códigos diferentes" << "ID_OCORRENCIA_SEGURO"
        << 9.0;
    // The tax situation comes with the attributes the rules test: a taxed one needs a rate.
    QTest::newRow("a code and its attributes")
        << "CTE_CST_IPI_ENTRADA_CF"
        << "update korva_ven.parametros set cte_aliquota_ipi_cf = 0, cte_cst_ipi_entrada_cf = "
           "decode(codigo_empresa, 1, '00', '03') where codigo_empresa in (1, 2)"
        << "03"
        << "Atenção! A Situação Tribuária IPI informada é tributada, a alíquota informada deverá ser maior que 0 (Zero). "
           "Por favor verifique."
        << "CTE_ALIQUOTA_IPI_CF" << 5.0;
}

void tst_CopyFromCompanyDialog::copiedValueBreakingASaveRuleIsRefused()
{
    QFETCH(QString, column);
    QFETCH(QString, setUp);
    QFETCH(QString, mine);
    QFETCH(QString, message);
    QFETCH(QString, fixColumn);
    QFETCH(double, fixValue);
    if (!setUp.isEmpty()) {
        m_session->exec(setUp);
        // The screen built by init predates the statement just run, so a new one is built on the
        // changed rows.
        m_list = std::make_unique<TF_ParametrosTransportadora>();
    }
    whileShown(2, [&] {
        CopyFromCompanyDialog dialog(*m_list->detalhe);
        dialog.escolheEmpresa(1);
        check(dialog, column);
        // A list is ticked together with the bad value, to show that a refused save does not copy
        // the list either.
        check(dialog, QStringLiteral("Q_ParametrosUsuarioTransferencia"));
        dialog.aplica();
        m_list->detalhe->B_Grava->click();
        QVERIFY(m_list->detalhe->isVisible());
        // The refusal comes as a message, not as an exception, so m_errors stays empty and
        // whileShown's last check still holds. The count below stays at 1: company 2 has only its
        // own user.
        QCOMPARE(m_messages, QStringList{message});
        QCOMPARE(stored(2, column), mine);
        QCOMPARE(m_session->scalar(QStringLiteral("select count(*) from korva_ven.parametros_usuario_transf "
                                                  "where codigo_empresa = 2")),
                 QStringLiteral("1"));
        // Corrected, the row is saved and the list chosen is copied with it, once.
        m_list->detalhe->MainTable->fieldByName(fixColumn).setValue(fixValue);
        m_list->detalhe->B_Grava->click();
        QVERIFY2(!m_list->detalhe->isVisible(), qPrintable(m_messages.join(u'\n')));
    });
    // MSILVA appears once although B_Grava was clicked twice, so the refused save left nothing
    // behind.
    QCOMPARE(m_session->rows(QStringLiteral("select usuario from korva_ven.parametros_usuario_transf "
                                            "where codigo_empresa = 2 order by usuario")),
             (QStringList{QStringLiteral("MSILVA"), QStringLiteral("PSANTOS")}));
}

void tst_CopyFromCompanyDialog::listsAreCopiedWithFreshKeysWhenTheRowIsSaved()
{
    const QString users = QStringLiteral("select usuario from korva_ven.parametros_usuario_transf where codigo_empresa = 2 "
                                         "order by usuario");
    whileShown(2, [&] {
        CopyFromCompanyDialog dialog(*m_list->detalhe);
        dialog.escolheEmpresa(1);
        // Company 1 lists MSILVA, company 2 PSANTOS: one user to add. Company 2 has no tariffs.
        QCOMPARE(dialog.itemFor(QStringLiteral("Q_ParametrosUsuarioTransferencia"))->text(2),
                 QStringLiteral("1 linha, 1 a acrescentar"));
        QCOMPARE(dialog.itemFor(QStringLiteral("Q_TarifaSaque"))->text(2), QStringLiteral("3 linhas, 3 a acrescentar"));
        // Lists are ticked by the name of their query, in the same way as settings are by column.
        check(dialog, QStringLiteral("Q_ParametrosUsuarioTransferencia"));
        check(dialog, QStringLiteral("Q_TarifaSaque"));
        dialog.aplica();
        // Nothing is written before the row is saved.
        QCOMPARE(m_session->rows(users), QStringList{QStringLiteral("PSANTOS")});
        m_list->detalhe->B_Grava->click();
        QVERIFY2(!m_list->detalhe->isVisible(), qPrintable(m_messages.join(u'\n')));
    });
    QCOMPARE(m_session->rows(users), (QStringList{QStringLiteral("MSILVA"), QStringLiteral("PSANTOS")}));
    // The copied user took the list's next key from its sequence.
    const int next = m_session->scalar(QStringLiteral("select KORVA_VEN.SQ_PARAMETROS_USUARIO_TRANSF.NEXTVAL from dual")).toInt();
    QCOMPARE(m_session->scalar(QStringLiteral("select id_parametros_usuario_transf from korva_ven.parametros_usuario_transf "
                                              "where codigo_empresa = 2 and usuario = 'MSILVA'")),
             QString::number(next - 1));
    // The rows are joined into text and sorted as text, so 341 comes before 756 because of its
    // first digit. Keys are left out, since the copies have new ones.
    QCOMPARE(m_session->rows(QStringLiteral("select codigo_banco || '|' || valor_transferencia from "
                                            "korva_fis.tarifa_saque_transferencia where codigo_empresa = 2 order by 1")),
             (QStringList{QStringLiteral("1|12,9"), QStringLiteral("341|9,5"), QStringLiteral("756|0")}));
    // Fresh keys: the source's rows keep theirs.
    QCOMPARE(m_session->scalar(QStringLiteral("select count(*) from korva_fis.tarifa_saque_transferencia "
                                              "where id_tarifa_saque_transferencia <= 4")),
             QStringLiteral("4"));
    // The 4 rows there before plus the 3 copied from company 1 make 7. Together with the count
    // above, this shows that rows were added and none replaced.
    QCOMPARE(m_session->scalar(QStringLiteral("select count(*) from korva_fis.tarifa_saque_transferencia")),
             QStringLiteral("7"));
}

void tst_CopyFromCompanyDialog::failedSaveCopiesTheListsOnceWhenSavedAgain()
{
    // The integration settings are written after the lists in the save's transaction: the
    // database refuses one folder name.
    m_session->refuseUpdates(QStringLiteral("KORVA_VEN.PARAMETROS"), QStringLiteral("NEW.PASTA_ENVIAR_FTP_INTEGRACAO = '/falha'"),
                             QStringLiteral("pasta recusada"));
    const QString users = QStringLiteral("select usuario from korva_ven.parametros_usuario_transf where codigo_empresa = 2 "
                                         "order by usuario");
    whileShown(2, [&] {
        TF_ParametroTransportadoraDetalhe *screen = m_list->detalhe;
        CopyFromCompanyDialog dialog(*screen);
        dialog.escolheEmpresa(1);
        // One list and one integration setting are chosen, so the failure strikes after the list
        // rows have been inserted but before the save is complete.
        check(dialog, QStringLiteral("Q_ParametrosUsuarioTransferencia"));
        check(dialog, QStringLiteral("PASTA_RECEBER_FTP_INTEGRACAO"));
        dialog.aplica();
        screen->integracao().fieldByName(QStringLiteral("PASTA_ENVIAR_FTP_INTEGRACAO")).setValue(QStringLiteral("/falha"));
        screen->B_Grava->click();
        QVERIFY(screen->isVisible());
        // The refusal by the database arrives as an exception. It is checked and removed here, or
        // whileShown would fail the test at its end.
        QCOMPARE(m_errors.size(), 1);
        m_errors.clear();
        // MSILVA was inserted in the failed transaction and must be gone again with its rollback.
        QCOMPARE(m_session->rows(users), QStringList{QStringLiteral("PSANTOS")});
        // The list shows what the database holds, and the copy is still chosen.
        QCOMPARE(screen->query(QStringLiteral("Q_ParametrosUsuarioTransferencia"))->recordCount(), 1);
        // The choice must outlive the failed save: the second click on B_Grava copies the list
        // without the dialog being used again.
        QVERIFY(screen->hasUnsavedChanges());
        screen->integracao().fieldByName(QStringLiteral("PASTA_ENVIAR_FTP_INTEGRACAO")).setValue(QStringLiteral("/saida"));
        screen->B_Grava->click();
        QVERIFY(!screen->isVisible());
    });
    QCOMPARE(m_session->rows(users), (QStringList{QStringLiteral("MSILVA"), QStringLiteral("PSANTOS")}));
    QCOMPARE(stored(2, QStringLiteral("PASTA_RECEBER_FTP_INTEGRACAO")), QStringLiteral("/entrada"));
}

void tst_CopyFromCompanyDialog::cancelChangesNothing()
{
    whileShown(2, [&] {
        TF_ParametroTransportadoraDetalhe *screen = m_list->detalhe;
        // The state before the dialog is kept for comparison, so the test does not depend on
        // whether a freshly opened screen counts as changed.
        const bool changedBefore = screen->hasUnsavedChanges();
        CopyFromCompanyDialog dialog(*screen);
        dialog.escolheEmpresa(1);
        // Ticks pages, settings and lists alike, as far as they can be ticked, so that a cancel
        // that forgot one kind would be noticed.
        for (QTreeWidgetItemIterator it(dialog.trvDiferencas); *it; ++it) {
            if ((*it)->flags() & Qt::ItemIsUserCheckable)
                (*it)->setCheckState(0, Qt::Checked);
        }
        QTest::mouseClick(dialog.B_Cancelar, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(screen->MainTable->fieldByName(QStringLiteral("CTE_ALIQUOTA_INSS")).asFloat(), 20.0);
        QCOMPARE(screen->integracao().fieldByName(QStringLiteral("PASTA_RECEBER_FTP_INTEGRACAO")).asString(),
                 QStringLiteral("/in"));
        QCOMPARE(screen->hasUnsavedChanges(), changedBefore);
        // Saving after the cancel matters: lists are copied only by a save, so a choice left
        // pending would show up in the database now.
        screen->B_Grava->click();
    });
    QCOMPARE(m_session->scalar(QStringLiteral("select count(*) from korva_ven.parametros_usuario_transf "
                                              "where codigo_empresa = 2")),
             QStringLiteral("1"));
    QCOMPARE(stored(2, QStringLiteral("CTE_ALIQUOTA_INSS")), QStringLiteral("20"));
}

void tst_CopyFromCompanyDialog::toolBarButtonOpensTheDialog()
{
    whileShown(2, [&] {
        bool seen = false;
        // Clicking the button opens the dialog and returns only when it closes, so the steps in it
        // are queued beforehand, in the same way as in whileShown.
        QTimer::singleShot(0, m_list->detalhe, [&] {
            // The dialog is created by the screen and reachable only as its child, by object name.
            auto *dialog = m_list->detalhe->findChild<CopyFromCompanyDialog *>(QStringLiteral("F_CopiaOutraEmpresa"));
            QVERIFY(dialog && dialog->isVisible());
            seen = true;
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Copiar de outra empresa"));
            QVERIFY(!dialog->B_Aplicar->isEnabled()); // nothing chosen yet
            // The codes are kept in the box as doubles, hence 1.0. Setting the index from code
            // does not emit activated, which Qt reserves for the user's choice, so the signal is
            // emitted by hand on the next line.
            dialog->cmbEmpresaOrigem->setCurrentIndex(dialog->cmbEmpresaOrigem->findData(1.0));
            Q_EMIT dialog->cmbEmpresaOrigem->activated(dialog->cmbEmpresaOrigem->currentIndex());
            check(*dialog, QStringLiteral("VALIDA_CND_TRANSPORTADORA"));
            QTest::mouseClick(dialog->B_Aplicar, Qt::LeftButton);
        });
        QCOMPARE(m_list->detalhe->B_CopiaEmpresa->text(), QStringLiteral("&Copiar de outra empresa"));
        m_list->detalhe->B_CopiaEmpresa->click();
        QVERIFY(seen);
        // The dialog's value reached the screen: 0 from company 1 in place of 1. whileShown then
        // closes the screen without saving.
        QCOMPARE(m_list->detalhe->MainTable->fieldByName(QStringLiteral("VALIDA_CND_TRANSPORTADORA")).asInteger(), 0);
    });
}

void tst_CopyFromCompanyDialog::companyCodesAreCheckedAgainstThisCompany_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("mine");
    QTest::addColumn<QString>("theirs");
    // The name of the dialog's row, which can differ from the stored column:
    // CONTA_DEVOLUCAO_FAT_MOTORISTA is listed as CONTA_DEVOLUCAO_MOTORISTA.
    QTest::addColumn<QString>("item");
    // Empty when the code may be copied; otherwise the exact text that explains the refusal. It
    // names the number the user knows: the account stored as 79 is reported as 3013.
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("storedAfter");
    // Company 2 is a branch of company 1: it uses its accounts, but not its stores.
    QTest::newRow("store of another company")
        << "CTE_CODIGO_ALMOXARIFADO_DS" << "201" << "102" << "CTE_CODIGO_ALMOXARIFADO_DS"
        << "O código 102 não existe na empresa 2." << "ALMOXARIFADO - FILIAL JOINVILLE" << "201";
    QTest::newRow("account of an unrelated company")
        << "CONTA_DEVOLUCAO_FAT_MOTORISTA" << "NULL" << "79" << "CONTA_DEVOLUCAO_MOTORISTA"
        << "O código 3013 não existe na empresa 2." << "" << "<null>";
    QTest::newRow("account of the company it is a branch of")
        << "CONTA_DEVOLUCAO_FAT_MOTORISTA" << "NULL" << "13" << "CONTA_DEVOLUCAO_MOTORISTA" << ""
        << "ADIANTAMENTOS A MOTORISTAS" << "13";
}

void tst_CopyFromCompanyDialog::companyCodesAreCheckedAgainstThisCompany()
{
    QFETCH(QString, column);
    QFETCH(QString, mine);
    QFETCH(QString, theirs);
    QFETCH(QString, item);
    QFETCH(QString, reason);
    QFETCH(QString, description);
    QFETCH(QString, storedAfter);
    for (const auto &[company, value] : {std::pair{2, mine}, std::pair{1, theirs}})
        m_session->exec(QStringLiteral("update korva_ven.parametros set %1 = %2 where codigo_empresa = %3")
                            .arg(column, value)
                            .arg(company));
    whileShown(2, [&] {
        CopyFromCompanyDialog dialog(*m_list->detalhe);
        dialog.escolheEmpresa(1);
        QTreeWidgetItem *row = dialog.itemFor(item);
        QVERIFY(row);
        // A row can be ticked exactly when no reason is expected. The tool tip is the reason
        // alone, while the row's text holds it along with the caption.
        QCOMPARE(bool(row->flags() & Qt::ItemIsUserCheckable), reason.isEmpty());
        if (!reason.isEmpty()) {
            QCOMPARE(row->toolTip(0), reason);
            QVERIFY2(row->text(0).contains(reason), qPrintable(row->text(0)));
        }
        row->setCheckState(0, Qt::Checked); // a code that is missing here is not written even so
        dialog.aplica();
        // The description next to the code must follow what was really written. It is looked up
        // through the table entry of the edit that shows the code: after a refused store 102 it
        // still describes 201, and after account 13 is accepted it names that account.
        const Field *shown = m_list->detalhe->MainTable->findField(
            CodeFieldTable::find(item == u"CONTA_DEVOLUCAO_MOTORISTA" ? "edtContaDevolucao"
                                                                      : "edtAlmoxarifadorDespesaSeguro")
                ->check.description);
        QVERIFY(shown);
        QCOMPARE(shown->asString(), description);
        m_list->detalhe->B_Grava->click();
        QVERIFY2(!m_list->detalhe->isVisible(), qPrintable(m_messages.join(u'\n')));
    });
    // A refused code leaves the old value, 201 or <null>; the accepted account is stored as 13.
    QCOMPARE(stored(2, column), storedAfter);
}

void tst_CopyFromCompanyDialog::switchAndItsCodeAreOneSetting()
{
    // Replaces the equal values made by init: company 2 has the switch and its code empty, company
    // 1 has the switch on with code 3.
    m_session->exec(QStringLiteral("update korva_ven.parametros set gera_componente_gris = NULL, "
                                   "id_cte_componente_gris = NULL where codigo_empresa = 2"));
    m_session->exec(QStringLiteral("update korva_ven.parametros set gera_componente_gris = 1, "
                                   "id_cte_componente_gris = 3 where codigo_empresa = 1"));
    whileShown(2, [&] {
        CopyFromCompanyDialog dialog(*m_list->detalhe);
        dialog.escolheEmpresa(1);
        // The code must have no row of its own, or a user could copy it without the switch it
        // belongs to. The switch's row shows both, as in "Sim – 3 - GRIS".
        QVERIFY(dialog.itemFor(QStringLiteral("ID_CTE_COMPONENTE_GRIS")) == nullptr);
        QTreeWidgetItem *row = dialog.itemFor(QStringLiteral("GERA_COMPONENTE_GRIS"));
        QVERIFY(row);
        QCOMPARE(row->text(1), QStringLiteral("Não")); // an empty switch is off
        QCOMPARE(row->text(2), QStringLiteral("Sim – 3 - GRIS"));
        check(dialog, QStringLiteral("GERA_COMPONENTE_GRIS"));
        dialog.aplica();
        m_list->detalhe->B_Grava->click();
        QVERIFY2(!m_list->detalhe->isVisible(), qPrintable(m_messages.join(u'\n')));
    });
    // One tick has to write two columns, the switch as 1 and its code as 3.
    QCOMPARE(stored(2, QStringLiteral("GERA_COMPONENTE_GRIS")), QStringLiteral("1"));
    QCOMPARE(stored(2, QStringLiteral("ID_CTE_COMPONENTE_GRIS")), QStringLiteral("3"));
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the moc output
// must be included below it for the test slots to be found and linked.
QTEST_MAIN(tst_CopyFromCompanyDialog)
#include "tst_CopyFromCompanyDialog.moc"
