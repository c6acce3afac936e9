// SPDX-License-Identifier: MIT
// "Aplicar a várias empresas" on the demo database: company 1's settings applied to companies
// 2, 3 and 4, where 3 already has them and a save rule refuses 4: exactly the rows chosen
// written, each with its history entry, the rule's message reported and the refused company
// unchanged; a cancel during the first company leaves the others alone; only a user with the
// update right is offered the command, and only the companies he may access.
#include "core/KorvaException.h"
#include "parameters/ApplyToCompaniesDialog.h"
#include "parameters/SettingsTree.h"
#include "parameters/U_ParametrosTransportadora.h"
#include "standin/DemoSession.h"
#include "widgets/DBGrid.h"
#include "widgets/ExceptionGuard.h"
#include "widgets/MessageService.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

// Drives the dialog that copies chosen settings from one company's parameters row to others, and
// checks rows, history and outcomes in a database made anew for each test. The responders are
// installed once and write into the members, which init() resets before each test function and
// data row. Tests build the dialog through dialogFor() or directly, start a run or a preview, then
// compare the dialog's own results with what stored() and history() read back by SQL. A session
// must be open on the demo file before a dialog or screen is built.
class tst_ApplyToCompanies : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void appliesCompanyByCompanyThroughTheSave();
    void previewWritesNothing();
    void cancelStopsAfterTheCurrentCompany();
    void switchAndCodeAndListsGoTogether();
    void offeredOnlyWithTheUpdateRight_data();
    void offeredOnlyWithTheUpdateRight();
    void offersOnlyCompaniesTheUserMayAccess();

private:
    std::unique_ptr<ApplyToCompaniesDialog> dialogFor(double source, const QStringList &settings,
                                                      const QList<double> &companies);
    QString stored(int company, const QString &column);
    QString history(int company);
    // Companies run in the order of their names: 3, 4, then 2.
    static const ApplyToCompanies::Result &resultOf(const ApplyToCompaniesDialog &dialog, double company);

    // Declared before the session, so it is destroyed after it. cleanup() closes only the session;
    // the file object stays until the next init() replaces it.
    std::unique_ptr<DemoFile> m_file;
    std::unique_ptr<DemoSession> m_session;
    QStringList m_messages;
    QStringList m_errors;
    int m_answer = MessageService::Yes;
};

void tst_ApplyToCompanies::initTestCase()
{
    // The lambda reads m_answer when a message comes up, so a value set later, in init() or in a
    // test, counts without installing the responder again.
    MessageService::setResponder([this](MessageService::Kind, const QString &text, MessageService::Buttons) {
        m_messages << text;
        return m_answer;
    });
    // Exceptions that end here would otherwise go unnoticed by the test, which is why the tests
    // check that m_errors is empty after a run.
    ExceptionGuard::setHandler([this](QObject *, const std::exception &e) {
        const auto *k = dynamic_cast<const KorvaException *>(&e);
        m_errors << (k ? k->message() : QString::fromUtf8(e.what()));
    });
}

void tst_ApplyToCompanies::init()
{
    // The file comes first because the session opens its path.
    m_file = std::make_unique<DemoFile>();
    m_session = std::make_unique<DemoSession>(m_file->path(), QStringLiteral("DEMO"));
    // Company 1 is the source; 3 has its values already; 4's toll instruction is the insurance
    // instruction being applied, which the save rules refuse.
    for (const char *update : {
             "update korva_ven.parametros set cte_aliquota_inss = 11, id_ocorrencia_seguro = 4, "
             "id_ocorrencia_pedagio = NULL where codigo_empresa = 1",
             "update korva_ven.parametros set cte_aliquota_inss = 20, id_ocorrencia_seguro = 9, "
             "id_ocorrencia_pedagio = NULL where codigo_empresa = 2",
             "update korva_ven.parametros set cte_aliquota_inss = 11, id_ocorrencia_seguro = 4, "
             "id_ocorrencia_pedagio = NULL where codigo_empresa = 3",
             "update korva_ven.parametros set cte_aliquota_inss = 20, id_ocorrencia_seguro = 9, "
             "id_ocorrencia_pedagio = 4 where codigo_empresa = 4",
         })
        m_session->exec(QString::fromLatin1(update));
    // Cleared last, so that nothing recorded while the session was set up counts for the test.
    m_messages.clear();
    m_errors.clear();
    m_answer = MessageService::Yes;
}

void tst_ApplyToCompanies::cleanup()
{
    // Closed here so that the old session is gone when init() assigns a new file and destroys the
    // one it was using.
    m_session.reset();
}

// Ticks settings by name and companies by code, as a user would before pressing a button, but
// starts nothing itself. The caller owns the dialog.
std::unique_ptr<ApplyToCompaniesDialog> tst_ApplyToCompanies::dialogFor(double source, const QStringList &settings,
                                                                        const QList<double> &companies)
{
    auto dialog = std::make_unique<ApplyToCompaniesDialog>(source, nullptr);
    for (const QString &name : settings) {
        QTreeWidgetItem *item = dialog->trvConfiguracoes->itemFor(name);
        // A misspelt name aborts the program instead of letting a test pass with fewer settings
        // than it asked for.
        if (!item)
            qFatal("no setting %s", qPrintable(name));
        item->setCheckState(0, Qt::Checked);
    }
    for (double company : companies)
        dialog->marcaEmpresa(company, true);
    return dialog;
}

// Looks the result up by company, because the results stand in the order of the run and not in the
// order the test named the companies.
const ApplyToCompanies::Result &tst_ApplyToCompanies::resultOf(const ApplyToCompaniesDialog &dialog, double company)
{
    for (const ApplyToCompanies::Result &r : dialog.resultados()) {
        // Comparing doubles for equality is exact here, since small whole numbers have an exact
        // double representation.
        if (r.company == company)
            return r;
    }
    // qFatal does not return, so no value is needed after the loop.
    qFatal("no result for company %d", int(company));
}

QString tst_ApplyToCompanies::stored(int company, const QString &column)
{
    // The column is a name and cannot be a bound value, so it is put into the statement text. The
    // value comes back as text: 11 is compared as "11".
    return m_session->scalar(
        QStringLiteral("select %1 from korva_ven.parametros where codigo_empresa = %2").arg(column).arg(company));
}

QString tst_ApplyToCompanies::history(int company)
{
    // One line per entry with its fields separated by "|", sorted by column name so that the
    // expected text does not depend on the order of writing. Without entries the result is an
    // empty string.
    return m_session
        ->rows(QStringLiteral("select campo, valor_anterior, valor_novo, acao from korva_ven.historico_parametros "
                              "where codigo_empresa = %1 order by campo")
                   .arg(company))
        .join(u'\n');
}

void tst_ApplyToCompanies::appliesCompanyByCompanyThroughTheSave()
{
    // The whole row is kept, so that a change to a column the test does not name would show as
    // well.
    const QString before4 = m_session->rows(QStringLiteral("select * from korva_ven.parametros where codigo_empresa = 4")).join(u'\n');
    // With 11 and 4 applied, company 2 changes from 20 and 9, company 3 has nothing to change, and
    // company 4 would hold 4 as both insurance and toll instruction.
    auto dialog = dialogFor(1, {QStringLiteral("CTE_ALIQUOTA_INSS"), QStringLiteral("ID_OCORRENCIA_SEGURO")}, {2, 3, 4});
    QVERIFY(dialog->B_Aplicar->isEnabled());
    // Clicks the button instead of calling aplica(), so its connection is tested too.
    QTest::mouseClick(dialog->B_Aplicar, Qt::LeftButton);
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));

    QCOMPARE(int(dialog->resultados().size()), 3);
    const ApplyToCompanies::Result &two = resultOf(*dialog, 2), &three = resultOf(*dialog, 3), &four = resultOf(*dialog, 4);
    QCOMPARE(two.outcome, ApplyToCompanies::Outcome::Applied);
    QCOMPARE(three.outcome, ApplyToCompanies::Outcome::Unchanged);
    QCOMPARE(four.outcome, ApplyToCompanies::Outcome::Refused);
    // Only the start is compared, as the message may go on after this sentence.
    QVERIFY2(four.refusal.startsWith(QStringLiteral("Existe instrução de abatimento com mesmo código.")),
             qPrintable(four.refusal));

    QCOMPARE(stored(2, QStringLiteral("CTE_ALIQUOTA_INSS")), QStringLiteral("11"));
    QCOMPARE(stored(2, QStringLiteral("ID_OCORRENCIA_SEGURO")), QStringLiteral("4"));
    QCOMPARE(history(2), QStringLiteral("CTE_ALIQUOTA_INSS|20|11|Aplicado a partir da empresa 1\n"
                                        "ID_OCORRENCIA_SEGURO|9|4|Aplicado a partir da empresa 1"));
    // Neither an unchanged nor a refused company may leave a history entry.
    QCOMPARE(history(3), QString());
    QCOMPARE(history(4), QString());
    // The rate alone, 20 to 11, breaks no rule, yet it must not be written either: a refusal holds
    // for the company as a whole.
    QCOMPARE(m_session->rows(QStringLiteral("select * from korva_ven.parametros where codigo_empresa = 4")).join(u'\n'),
             before4);

    // The result table lists each company with what happened, and prints.
    QVERIFY(dialog->B_Imprimir->isEnabled());
    QCOMPARE(dialog->grdResultado->dataSource()->dataSet()->fetchedCount(), 3);
}

void tst_ApplyToCompanies::previewWritesNothing()
{
    auto dialog = dialogFor(1, {QStringLiteral("CTE_ALIQUOTA_INSS"), QStringLiteral("ID_OCORRENCIA_SEGURO")}, {2, 3, 4});
    QTest::mouseClick(dialog->B_Previa, Qt::LeftButton);
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
    // Company 3 gets a node too, although it has no change to show.
    QCOMPARE(dialog->trvPrevia->topLevelItemCount(), 3);
    // In the order of the companies' names: 3, 4, 2.
    QTreeWidgetItem *two = dialog->trvPrevia->topLevelItem(2);
    QVERIFY2(two->text(0).startsWith(QStringLiteral("Empresa 2 – ")), qPrintable(two->text(0)));
    QVERIFY2(two->text(0).endsWith(QStringLiteral(": 2 alteração(ões)")), qPrintable(two->text(0)));
    QCOMPARE(two->childCount(), 2);
    // The insurance instruction comes first although the rate was ticked first, so the preview
    // does not follow the order of the names given to dialogFor().
    QCOMPARE(two->child(0)->text(0), QStringLiteral("CTe › Financeiro › Instrução Seguro: 9 - ADIANTAMENTO DE FRETE → "
                                                    "4 - DESCONTO DE SEGURO DE CARGA"));
    QCOMPARE(dialog->trvPrevia->topLevelItem(0)->childCount(), 0); // company 3 has the values already
    QCOMPARE(stored(2, QStringLiteral("CTE_ALIQUOTA_INSS")), QStringLiteral("20"));
    // Counts the entries of all companies, so a stray one for company 3 or 4 would fail the test
    // too.
    QCOMPARE(m_session->scalar(QStringLiteral("select count(*) from korva_ven.historico_parametros")), QStringLiteral("0"));
}

void tst_ApplyToCompanies::cancelStopsAfterTheCurrentCompany()
{
    // init() gave company 3 the rate 11 already, which would make it Unchanged; with 20 it has
    // something to write and can be Applied.
    m_session->exec(QStringLiteral("update korva_ven.parametros set id_ocorrencia_pedagio = NULL, cte_aliquota_inss = 20 "
                                   "where codigo_empresa in (3, 4)"));
    auto dialog = dialogFor(1, {QStringLiteral("CTE_ALIQUOTA_INSS")}, {2, 3, 4});
    bool cancelled = false;
    // The user cancels while the first company (3, by name) is being written.
    QTimer::singleShot(0, dialog.get(), [&] {
        // Queued before aplica() is called, this runs when the dialog lets events through during
        // the run, while the progress dialog exists and can be found by its object name.
        auto *progress = dialog->findChild<QProgressDialog *>(QStringLiteral("prgEmpresas"));
        // A failure here leaves only the lambda; `cancelled` then stays false and the check after
        // aplica() fails as well.
        QVERIFY(progress);
        progress->cancel();
        cancelled = true;
    });
    dialog->aplica();
    QVERIFY(cancelled);
    // Companies the run did not reach are still listed, as Cancelled.
    QCOMPARE(int(dialog->resultados().size()), 3);
    QCOMPARE(dialog->resultados().at(0).company, 3.0);
    QCOMPARE(resultOf(*dialog, 3).outcome, ApplyToCompanies::Outcome::Applied);
    QCOMPARE(resultOf(*dialog, 4).outcome, ApplyToCompanies::Outcome::Cancelled);
    QCOMPARE(resultOf(*dialog, 2).outcome, ApplyToCompanies::Outcome::Cancelled);
    // The company in progress is finished, from 20 to 11, while the other two keep 20.
    QCOMPARE(stored(3, QStringLiteral("CTE_ALIQUOTA_INSS")), QStringLiteral("11"));
    QCOMPARE(stored(4, QStringLiteral("CTE_ALIQUOTA_INSS")), QStringLiteral("20"));
    QCOMPARE(stored(2, QStringLiteral("CTE_ALIQUOTA_INSS")), QStringLiteral("20"));
    QCOMPARE(m_session->scalar(QStringLiteral("select count(*) from korva_ven.historico_parametros "
                                              "where codigo_empresa <> 3")),
             QStringLiteral("0"));
}

// Covers three kinds of setting in one run: a switch with the code that belongs to it, a code that
// exists only in the source company, and a list of users.
void tst_ApplyToCompanies::switchAndCodeAndListsGoTogether()
{
    m_session->exec(QStringLiteral("update korva_ven.parametros set gera_componente_gris = 1, id_cte_componente_gris = 3, "
                                   "cte_codigo_almoxarifado_ds = 102 where codigo_empresa = 1"));
    m_session->exec(QStringLiteral("update korva_ven.parametros set gera_componente_gris = 0, id_cte_componente_gris = NULL "
                                   "where codigo_empresa = 2"));
    // Company 2's list ends with every user of both lists, once.
    const QString users = m_session->scalar(QStringLiteral("select count(distinct usuario) from "
                                                           "korva_ven.parametros_usuario_transf where codigo_empresa in (1, 2)"));
    // ID_CTE_COMPONENTE_GRIS is not ticked; the checks below expect the switch to bring it along.
    auto dialog = dialogFor(1, {QStringLiteral("GERA_COMPONENTE_GRIS"), QStringLiteral("CTE_CODIGO_ALMOXARIFADO_DS"),
                                QStringLiteral("Q_ParametrosUsuarioTransferencia")},
                            {2});
    dialog->aplica();
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
    const ApplyToCompanies::Result &two = dialog->resultados().at(0);
    // One setting that could not be copied does not turn the outcome into a refusal; the others
    // are still written.
    QCOMPARE(two.outcome, ApplyToCompanies::Outcome::Applied);
    QCOMPARE(stored(2, QStringLiteral("GERA_COMPONENTE_GRIS")), QStringLiteral("1"));
    QCOMPARE(stored(2, QStringLiteral("ID_CTE_COMPONENTE_GRIS")), QStringLiteral("3"));
    // Company 1's store is not company 2's: reported, not written.
    QCOMPARE(stored(2, QStringLiteral("CTE_CODIGO_ALMOXARIFADO_DS")), QStringLiteral("201"));
    QCOMPARE(two.notCopied.size(), 1);
    QVERIFY2(two.notCopied.first().endsWith(QStringLiteral("O código 102 não existe na empresa 2.")),
             qPrintable(two.notCopied.first()));
    // This counts rows while `users` counted distinct names, so a user copied twice makes it too
    // high and one left out makes it too low.
    QCOMPARE(m_session->scalar(QStringLiteral("select count(*) from korva_ven.parametros_usuario_transf "
                                              "where codigo_empresa = 2")),
             users);
}

void tst_ApplyToCompanies::offeredOnlyWithTheUpdateRight_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("offered");
    QTest::newRow("every right") << "DEMO" << true;
    QTest::newRow("no update right") << "CONSULTA" << false;
}

void tst_ApplyToCompanies::offeredOnlyWithTheUpdateRight()
{
    QFETCH(QString, user);
    QFETCH(bool, offered);
    // Set before the screen is built, so that it is created and shown under this user's rights.
    m_session->setUser(user);
    TF_ParametrosTransportadora list;
    list.show();
    QCOMPARE(list.B_AplicaEmpresas->isEnabled(), offered);
    // The caption is the same with and without the right; only the enabled state differs.
    QCOMPARE(list.B_AplicaEmpresas->text(), QStringLiteral("Aplicar a &várias empresas…"));
}

void tst_ApplyToCompanies::offersOnlyCompaniesTheUserMayAccess()
{
    m_session->setUser(QStringLiteral("FILIAL")); // companies 1 and 2
    ApplyToCompaniesDialog dialog(1, nullptr);
    // Company 1 is the source and is not offered as a target, which leaves 2.
    QCOMPARE(dialog.empresas(), QList<double>{2});
    m_session->setUser(QStringLiteral("DEMO"));
    ApplyToCompaniesDialog all(1, nullptr);
    QList<double> offered = all.empresas();
    // The dialog lists companies by name, so the codes are sorted before they are compared.
    std::sort(offered.begin(), offered.end());
    QCOMPARE(offered, (QList<double>{2, 3, 4}));
    // The search narrows the list, and "Marcar todas" marks only what it shows.
    all.edtLocalizaEmpresa->setText(QStringLiteral("joinville"));
    all.chkTodas->click();
    // Companies 3 and 4 are hidden by the search and must stay unmarked, although the box was
    // clicked for "all".
    QCOMPARE(all.empresasMarcadas(), QList<double>{2});
}

// The class is declared in this .cpp, so the moc output for its Q_OBJECT has to be included below.
QTEST_MAIN(tst_ApplyToCompanies)
#include "tst_ApplyToCompanies.moc"
