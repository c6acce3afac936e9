// SPDX-License-Identifier: MIT
// "Importar configurações" on the demo database: a package's company compared with the company
// shown, a code this database lacks shown as not importable with the reason, what is ticked
// written into the screen and saved by the screen's save with the history action
// "Importado de <arquivo>", list entries added with the save, and a bad package refused naming
// its place while the screen keeps what it had.
#include "core/KorvaException.h"
#include "parameters/DetailShown.h"
#include "parameters/ImportSettingsDialog.h"
#include "parameters/SettingsReader.h"
#include "parameters/U_ParametroTransportadoraDetalhe.h"
#include "parameters/U_ParametrosTransportadora.h"
#include "standin/DemoSession.h"
#include "widgets/ExceptionGuard.h"
#include "widgets/MessageService.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

// Drives the import dialog on a real detail screen and checks both what it displays and what ends
// up in the database. Before each test, init makes a new demo database, session and list screen,
// and writes the package, which is read from company 2 through that session and then altered in
// memory. The test bodies run inside whileShown, which opens company 1's detail, so the package
// and the screen stand for different companies. Messages and exceptions are collected in
// m_messages and m_errors by hooks installed once for the whole run.
class tst_ImportSettingsDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void showsBothValuesAndWhatCannotBeImported();
    void appliedSettingsAndListsAreSavedAsTheImport();
    void badPackageIsRefusedNamingThePlace();
    void toolBarButtonOpensTheDialog();

private:
    // A package of company 2 with a changed rate, an instruction this database lacks and a user
    // list entry company 1 does not have.
    void writePackage();
    // Moves the list to the company, opens its detail through B_Altera and runs the body while the
    // detail is shown.
    void whileShown(int company, const std::function<void()> &inside);
    QString package() const { return m_dir.filePath(QStringLiteral("pacote.json")); }

    // One directory serves the whole run, so package() names the same path in each test; init
    // writes the file anew, also after the test that cuts it short.
    QTemporaryDir m_dir;
    // Declared before the session and the screen, so it is destroyed after them. cleanup leaves it
    // alone, and the next init replaces it when no session is open on it any more.
    std::unique_ptr<DemoFile> m_file;
    std::unique_ptr<DemoSession> m_session;
    std::unique_ptr<TF_ParametrosTransportadora> m_list;
    QStringList m_messages;
    QStringList m_errors;
};

void tst_ImportSettingsDialog::initTestCase()
{
    // Answers No to whatever is asked, so no test waits for a click; the text is kept so that a
    // failing check can print it.
    MessageService::setResponder([this](MessageService::Kind, const QString &text, MessageService::Buttons) {
        m_messages << text;
        return MessageService::No;
    });
    ExceptionGuard::setHandler([this](QObject *, const std::exception &e) {
        // A KorvaException carries its text as a QString; other exceptions only have the bytes of
        // what(), read here as UTF-8.
        const auto *k = dynamic_cast<const KorvaException *>(&e);
        m_errors << (k ? k->message() : QString::fromUtf8(e.what()));
    });
}

void tst_ImportSettingsDialog::init()
{
    m_file = std::make_unique<DemoFile>();
    m_session = std::make_unique<DemoSession>(m_file->path(), QStringLiteral("DEMO"));
    writePackage();
    m_list = std::make_unique<TF_ParametrosTransportadora>();
    m_messages.clear();
    m_errors.clear();
}

void tst_ImportSettingsDialog::cleanup()
{
    m_list.reset();
    m_session.reset();
}

void tst_ImportSettingsDialog::writePackage()
{
    // Gives company 2 a rate the tests know. It must run before SettingsReader::read, which takes
    // the package's values from the database.
    m_session->exec(QStringLiteral("update korva_ven.parametros set cte_aliquota_inss = 11.5 where codigo_empresa = 2"));
    SettingsPackage p = SettingsReader::read({2}, QStringLiteral("homologacao.db"), QStringLiteral("DEMO"));
    for (SettingsPackage::Setting &s : p.companies.front().settings) {
        if (s.column == u"ID_OCORRENCIA_SEGURO") {
            // The package now asks for code 777, which the comparison has to look for among
            // company 1's codes and refuse.
            s.value = 777.0;
            s.description = QStringLiteral("ABATIMENTO ESPECIAL");
        }
    }
    for (SettingsPackage::List &l : p.companies.front().lists) {
        if (l.name == u"qryUsuario") {
            // One row takes the place of company 2's own, so the save must add exactly one row
            // that can be counted by its user name.
            l.rows.clear();
            l.rows.push_back({{QStringLiteral("USUARIO"), QStringLiteral("FILIAL")}});
        }
    }
    p.write(package());
}

void tst_ImportSettingsDialog::whileShown(int company, const std::function<void()> &inside)
{
    m_list->show();
    QVERIFY(DetailShown::goToCompany(m_list->MainTable, company));
    int answer = MessageService::No;
    DetailShown::run(m_list->detalhe, m_list->B_Altera, answer, inside);
    // Checked after the screen has closed. A body that expects an exception has to catch it
    // itself, as the bad package test does.
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
}

void tst_ImportSettingsDialog::showsBothValuesAndWhatCannotBeImported()
{
    const QString mine = m_session->scalar(QStringLiteral("select cte_aliquota_inss from korva_ven.parametros where codigo_empresa = 1"));
    whileShown(1, [&] {
        ImportSettingsDialog dialog(*m_list->detalhe);
        dialog.abrePacote(package());
        // Company 1 is not in the package: its only company is offered.
        QCOMPARE(dialog.cmbEmpresaPacote->count(), 1);
        // The combo box carries the company's code as its data, apart from the text it shows.
        QCOMPARE(dialog.cmbEmpresaPacote->currentData().toDouble(), 2.0);
        QTreeWidgetItem *rate = dialog.itemFor(QStringLiteral("CTE_ALIQUOTA_INSS"));
        QVERIFY(rate);
        // Settings hang under a node for their page and group. Column 0 is the caption, 1 the
        // value of the company shown, 2 the package's value and 3 the reason a setting is refused.
        QCOMPARE(rate->parent()->text(0), QStringLiteral("Impostos › Empresa"));
        QCOMPARE(rate->text(0), QStringLiteral("INSS › Alíquota"));
        QCOMPARE(rate->text(1), QString::number(mine.toDouble(), 'f', 2).replace(u'.', u','));
        QCOMPARE(rate->text(2), QStringLiteral("11,50"));
        QVERIFY(rate->flags() & Qt::ItemIsUserCheckable);
        QTreeWidgetItem *code = dialog.itemFor(QStringLiteral("ID_OCORRENCIA_SEGURO"));
        QVERIFY(code);
        QCOMPARE(code->text(2), QStringLiteral("777 - ABATIMENTO ESPECIAL"));
        QCOMPARE(code->text(3), QStringLiteral("O código 777 - ABATIMENTO ESPECIAL não existe na empresa 1."));
        // The mask is non-zero if either flag is set, so this demands that the refused row be
        // neither tickable nor enabled.
        QVERIFY(!(code->flags() & (Qt::ItemIsUserCheckable | Qt::ItemIsEnabled)));
        // A company's own settings are never offered.
        if (QTreeWidgetItem *serie = dialog.itemFor(QStringLiteral("SERIE_CTE")))
            QVERIFY(!(serie->flags() & Qt::ItemIsUserCheckable));
        // Lists are found by the name of their query, the way settings are found by their column.
        QVERIFY(dialog.itemFor(QStringLiteral("qryUsuario")));
        // Nothing is ticked yet; the next test sees the button enabled once something is.
        QVERIFY(!dialog.B_Aplicar->isEnabled());
    });
}

void tst_ImportSettingsDialog::appliedSettingsAndListsAreSavedAsTheImport()
{
    // Read before the import, to prove afterwards that the refused code left this column as it
    // was.
    const QString seguro =
        m_session->scalar(QStringLiteral("select id_ocorrencia_seguro from korva_ven.parametros where codigo_empresa = 1"));
    whileShown(1, [&] {
        ImportSettingsDialog dialog(*m_list->detalhe);
        dialog.abrePacote(package());
        dialog.itemFor(QStringLiteral("CTE_ALIQUOTA_INSS"))->setCheckState(0, Qt::Checked);
        dialog.itemFor(QStringLiteral("qryUsuario"))->setCheckState(0, Qt::Checked);
        // Even ticked by force, a refused setting is not written.
        dialog.itemFor(QStringLiteral("ID_OCORRENCIA_SEGURO"))->setCheckState(0, Qt::Checked);
        QVERIFY(dialog.B_Aplicar->isEnabled());
        QTest::mouseClick(dialog.B_Aplicar, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Applying only changes the detail's dataset; the database is written by B_Grava further
        // down.
        QCOMPARE(m_list->detalhe->MainTable->fieldByName(QStringLiteral("CTE_ALIQUOTA_INSS")).asFloat(), 11.5);
        // On the screen until it is saved.
        QCOMPARE(m_session->scalar(QStringLiteral("select count(*) from korva_fis.parametros_usuario_2via "
                                                  "where codigo_empresa = 1 and usuario = 'FILIAL'")),
                 QStringLiteral("0"));
        m_list->detalhe->B_Grava->click();
        QVERIFY2(!m_list->detalhe->isVisible(), qPrintable(m_messages.join(u'\n')));
    });
    // scalar gives a number without padding, so 11.5 reads "11,5" here although the dialog shows
    // it as "11,50".
    QCOMPARE(m_session->scalar(QStringLiteral("select cte_aliquota_inss from korva_ven.parametros where codigo_empresa = 1")),
             QStringLiteral("11,5"));
    QCOMPARE(m_session->scalar(QStringLiteral("select id_ocorrencia_seguro from korva_ven.parametros where codigo_empresa = 1")),
             seguro);
    QCOMPARE(m_session->scalar(QStringLiteral("select count(*) from korva_fis.parametros_usuario_2via "
                                              "where codigo_empresa = 1 and usuario = 'FILIAL'")),
             QStringLiteral("1"));
    // Exactly one history row is expected for the column, and its action carries the file's name
    // without the directory.
    QCOMPARE(m_session->rows(QStringLiteral("select acao from korva_ven.historico_parametros where codigo_empresa = 1 "
                                            "and campo = 'CTE_ALIQUOTA_INSS'")),
             QStringList{QStringLiteral("Importado de pacote.json")});
}

void tst_ImportSettingsDialog::badPackageIsRefusedNamingThePlace()
{
    QFile f(package());
    QVERIFY(f.open(QIODevice::ReadWrite));
    // Keeps the first third, so 900 bytes would become 300 and the JSON ends in the middle. The
    // file is opened ReadWrite so that its content is still there to cut.
    QVERIFY(f.resize(f.size() / 3));
    f.close();
    whileShown(1, [&] {
        ImportSettingsDialog dialog(*m_list->detalhe);
        QString refusal;
        try {
            dialog.abrePacote(package());
        } catch (const KorvaException &e) {
            refusal = e.message();
        }
        // An empty refusal, from a package accepted by mistake, fails here too. The text begins
        // with the full path, and the offset after "posição" is left unchecked.
        QVERIFY2(refusal.startsWith(package() + QStringLiteral(": arquivo incompleto ou alterado: JSON inválido na posição")),
                 qPrintable(refusal));
        // Refused on the first opening, the package leaves no comparison and no rows behind.
        QVERIFY(dialog.comparison() == nullptr);
        QCOMPARE(dialog.trvDiferencas->topLevelItemCount(), 0);
    });
}

void tst_ImportSettingsDialog::toolBarButtonOpensTheDialog()
{
    whileShown(1, [&] {
        bool seen = false;
        // Queued before the click because click() does not return while the dialog is open; the
        // timer fires from the dialog's own event loop. Its last step closes the dialog through
        // B_Aplicar.
        QTimer::singleShot(0, m_list->detalhe, [&] {
            auto *dialog = m_list->detalhe->findChild<ImportSettingsDialog *>(QStringLiteral("F_ImportaConfiguracoes"));
            QVERIFY(dialog && dialog->isVisible());
            seen = true;
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Importar configurações"));
            dialog->abrePacote(package());
            dialog->itemFor(QStringLiteral("CTE_ALIQUOTA_INSS"))->setCheckState(0, Qt::Checked);
            QTest::mouseClick(dialog->B_Aplicar, Qt::LeftButton);
        });
        QCOMPARE(m_list->detalhe->B_ImportaConfiguracoes->text(), QStringLiteral("&Importar configurações…"));
        m_list->detalhe->B_ImportaConfiguracoes->click();
        // Without this, a click that opened nothing would skip every check inside the timer
        // unnoticed.
        QVERIFY(seen);
        QCOMPARE(m_list->detalhe->MainTable->fieldByName(QStringLiteral("CTE_ALIQUOTA_INSS")).asFloat(), 11.5);
    });
}

QTEST_MAIN(tst_ImportSettingsDialog)
#include "tst_ImportSettingsDialog.moc"
