// SPDX-License-Identifier: MIT
#pragma once

#include "db/Database.h"
#include "i18n/GridLocalizer.h"
#include "i18n/LanguageDispatcher.h"

#include <QObject>

// The module's shared session: the database component every query reaches through the alias
// "Data_Base", the language dispatcher every translated form follows, and the grids' localizer.
class TDataModule_Library : public QObject
{
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject *owner = nullptr);

    LanguageDispatcher siLangDispatcher_Main;
    Database Database1;
    GridLocalizer cxLocalizer;

    // Loads the grids' translation file beside the host's executable, when there is one.
    void DataModuleCreate();
    // Prepares a connection the component opened by itself: role, NLS, current company.
    void Database1AfterConnect(Database &sender);
    void SetEmpresa(double codigo_empresa);

    // The connection parameters kept in the program (deployment secrets are not among them).
    static QStringList storedParams();
};

extern TDataModule_Library *DataModule_Library;
