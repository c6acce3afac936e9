// SPDX-License-Identifier: MIT
#include "U_Datamodule_Library.h"
#include "DeploymentSettings.h"
#include "core/FormatSettings.h"
#include "db/Query.h"
#include "i18n/QtDialogTranslation.h"
#include "widgets/MessageService.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

// Sets up the database session that the module's queries share. The constructor gives Database1
// its alias, stored parameters and two hooks: the first supplies the deployment's connection
// settings before connecting, the second enables the role, then sets NLS and the company. Those
// steps go through run(), which finds the connection by its alias. The constructor does not assign
// this pointer, so its creator has to, and ModuleObjects tests it for null.
TDataModule_Library *DataModule_Library = nullptr;

namespace {

// Runs one block on a fresh query. An empty parameter name means that nothing is bound, and a
// failure is left to the caller.
void run(const QString &sql, const QString &param = {}, const QVariant &value = {})
{
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(sql);
    if (!param.isEmpty())
        q.setParam(param, value);
    q.execSql();
}

} // namespace

TDataModule_Library::TDataModule_Library(QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("DataModule_Library"));
    Database1.setAliasName(QStringLiteral("Data_Base"));
    Database1.setParams(storedParams());
    // The settings file is read when a connection is about to open, not at construction, so a
    // refused file shows up as an exception at that moment.
    Database1.beforeConnect = [](Database &db) { db.setConnectionSettings(DeploymentSettings::load().connection); };
    Database1.afterConnect = [this](Database &db) { Database1AfterConnect(db); };
    MessageService::setLanguageDispatcher(&siLangDispatcher_Main);
    QtDialogTranslation::follow(siLangDispatcher_Main);
    DataModuleCreate();
}

QStringList TDataModule_Library::storedParams()
{
    // Entries have the form NAME=VALUE. DEFAULT COMPANY is read back by Database1AfterConnect(),
    // so renaming it would make the session fall back to company 1.
    return {QStringLiteral("NET PROTOCOL=TNS"),          QStringLiteral("OPEN MODE=READ/WRITE"),
            QStringLiteral("SCHEMA CACHE SIZE=8"),        QStringLiteral("LANGDRIVER=BLLT1PT0"),
            QStringLiteral("SQLQRYMODE=SERVER"),          QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
            QStringLiteral("SCHEMA CACHE TIME=-1"),       QStringLiteral("MAX ROWS=-1"),
            QStringLiteral("BATCH COUNT=200"),            QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
            QStringLiteral("SCHEMA CACHE DIR="),          QStringLiteral("ENABLE BCD=FALSE"),
            QStringLiteral("ENABLE INTEGERS=FALSE"),      QStringLiteral("LIST SYNONYMS=NONE"),
            QStringLiteral("ROWSET SIZE=20"),             QStringLiteral("BLOBS TO CACHE=6144"),
            QStringLiteral("BLOB SIZE=8192"),             QStringLiteral("DEFAULT COMPANY=1")};
}

void TDataModule_Library::DataModuleCreate()
{
    const QString file = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("traducaodevexpress.ini"));
    // The translation file is optional; without it the localizer is left untouched.
    if (!QFileInfo::exists(file))
        return;
    cxLocalizer.load(file);
    cxLocalizer.setLanguageIndex(1);
    cxLocalizer.setActive(true);
}

// The steps depend on their order: an exception in one leaves the later ones undone. The settings
// file is read again here for the role's password, apart from the reading before the connection.
void TDataModule_Library::Database1AfterConnect(Database &sender)
{
    // The password travels as a bind parameter and is never part of the statement text.
    run(QStringLiteral("BEGIN DBMS_SESSION.SET_ROLE('KORVA_USER IDENTIFIED BY \"' || :senha || '\"'); END;"),
        QStringLiteral("senha"), DeploymentSettings::load().rolePassword);
    run(QStringLiteral("BEGIN KORVA.SET_NLS_PARAMETERS; END;"));
    QString company = sender.param(QStringLiteral("DEFAULT COMPANY")).trimmed();
    company.replace(FormatSettings::global().decimalSeparator, u'.');
    bool ok = false;
    const double code = company.toDouble(&ok);
    // An empty or unreadable company code selects company 1 instead of failing the connection.
    run(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"), QStringLiteral("empresa"), ok ? code : 1.0);
}

// Changes the company on the server only. The DEFAULT COMPANY parameter keeps its value, so the
// next run of Database1AfterConnect() sets that one again.
void TDataModule_Library::SetEmpresa(double codigo_empresa)
{
    run(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"), QStringLiteral("empresa"), codigo_empresa);
}
