// SPDX-License-Identifier: MIT
// The parameters screens on an ERP database with only the ERP's own objects (the stand-in built
// without the module's steps): the module says once what is missing and which command adds it,
// the change history is visibly off, and the saves go on; after the command the history records.
#include "HistoryFixture.h"
#include "ModuleMigrations.h"
#include "session/ModuleObjects.h"

class tst_ContractOnlyDatabase : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { m.installResponders(); }
    void init();
    void cleanup();
    void saysOnceWhatIsMissing();
    void historyButtonSaysWhyItIsOff();
    void saveGoesOnWithoutHistory();
    void listRowsAreAddedAndRemoved();
    void historyRecordsAfterMigrate();

private:
    bool historyTableExists();
    HistoryFixture m;
};

void tst_ContractOnlyDatabase::init()
{
    DemoOptions contract;
    contract.moduleObjects = false;
    m.start(QStringLiteral("DEMO"), contract);
    // What DBSync does with the session's database, before the host opens the screen.
    m.list.reset();
    m.session->database().setParams({QStringLiteral("SERVER NAME=") + m.file->path()});
    ModuleObjects::checkAtSync(m.session->database());
    m.list = std::make_unique<TF_ParametrosTransportadora>();
}

void tst_ContractOnlyDatabase::cleanup()
{
    m.stop();
    ModuleObjects::reset();
}

bool tst_ContractOnlyDatabase::historyTableExists()
{
    return ModuleMigrations::check(m.session->database().connection()).isEmpty();
}

void tst_ContractOnlyDatabase::saysOnceWhatIsMissing()
{
    QCOMPARE(m.messages.size(), 1);
    const QString &told = m.messages.first();
    QVERIFY2(told.contains(QLatin1String("tabela KORVA_VEN.HISTORICO_PARAMETROS")), qPrintable(told));
    QVERIFY2(told.endsWith(ModuleMigrations::command(ConnectionSettings::shown(m.file->path()))), qPrintable(told));
    QVERIFY(!ModuleObjects::historyAvailable());
    QCOMPARE(ModuleObjects::reason(), told);
}

void tst_ContractOnlyDatabase::historyButtonSaysWhyItIsOff()
{
    m.whileShown(1, [&] {
        QToolButton *historico = m.detail()->B_Historico;
        QVERIFY(!historico->isEnabled());
        QVERIFY2(historico->toolTip().contains(QLatin1String("korva-db migrate")), qPrintable(historico->toolTip()));
    });
    QVERIFY2(m.errors.isEmpty(), qPrintable(m.errors.join(u'\n')));
}

void tst_ContractOnlyDatabase::saveGoesOnWithoutHistory()
{
    m.messages.clear();
    m.saveCompany1({{"SERIE_CTE", 7}, {"IDENTIFICACAO_AMBIENTE_CTE", 2}});
    QVERIFY2(m.errors.isEmpty() && m.messages.isEmpty(), qPrintable((m.errors + m.messages).join(u'\n')));
    QCOMPARE(m.session->scalar("select serie_cte || '/' || identificacao_ambiente_cte from korva_ven.parametros "
                               "where codigo_empresa = 1"),
             QStringLiteral("7/2"));
    QVERIFY(!historyTableExists());
}

void tst_ContractOnlyDatabase::listRowsAreAddedAndRemoved()
{
    const QString count = QStringLiteral("select count(*) from korva_fis.parametros_usuario_2via "
                                         "where codigo_empresa = 1 and usuario = 'FOLIVEIRA'");
    QString afterAdding;
    m.addAndRemoveUser([&] { afterAdding = m.session->scalar(count); });
    QVERIFY2(m.errors.isEmpty(), qPrintable(m.errors.join(u'\n')));
    QCOMPARE(afterAdding, QStringLiteral("1"));
    QCOMPARE(m.session->scalar(count), QStringLiteral("0"));
}

// The administrator runs the command; the next session finds everything and records the history.
void tst_ContractOnlyDatabase::historyRecordsAfterMigrate()
{
    {
        DemoSession administrator(m.file->path(), QStringLiteral("DEMO"), QStringLiteral("Data_Base_Admin"));
        QVERIFY(!ModuleMigrations::migrate(administrator.database().connection()).isEmpty());
    }
    m.list.reset();
    m.messages.clear();
    ModuleObjects::checkAtSync(m.session->database());
    m.list = std::make_unique<TF_ParametrosTransportadora>();
    QCOMPARE(m.messages, QStringList());
    QVERIFY(ModuleObjects::historyAvailable());
    m.saveCompany1({{"SERIE_CTE", 7}});
    QVERIFY2(m.errors.isEmpty(), qPrintable(m.errors.join(u'\n')));
    QCOMPARE(m.entries(1), QStringList{"SERIE_CTE|1|7|Gravar|DEMO|KORVA_VEN.PARAMETROS|1"});
}

QTEST_MAIN(tst_ContractOnlyDatabase)
#include "tst_ContractOnlyDatabase.moc"
