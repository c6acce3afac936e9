// SPDX-License-Identifier: MIT
#include "ModuleObjects.h"
#include "ModuleMigrations.h"
#include "db/ConnectionSettings.h"
#include "db/Database.h"
#include "U_Datamodule_Library.h"
#include "i18n/LanguageDispatcher.h"
#include "widgets/MessageService.h"

// Keeps one process-wide text that answers both whether the change history is available and why
// not: empty means available. checkAtSync() clears it, asks ModuleMigrations what is pending and,
// if anything is, stores the explanation and shows it. Since reason() and historyAvailable() read
// this same string, there is no separate flag to keep in step.
QString &ModuleObjects::state()
{
    static QString reason;
    return reason;
}

const QString &ModuleObjects::reason()
{
    return state();
}

void ModuleObjects::reset()
{
    state().clear();
}

void ModuleObjects::checkAtSync(Database &database)
{
    // Cleared first, so a check that finds nothing pending, or throws, does not leave the previous
    // session's reason behind.
    reset();
    const QList<ModuleMigrations::Pending> pending = ModuleMigrations::check(database.connection());
    if (pending.isEmpty())
        return;
    const int language = DataModule_Library ? DataModule_Library->siLangDispatcher_Main.activeLanguage() : 1;
    const auto text = [language](const QStringList &texts) { return LanguageDispatcher::textIn(language, texts); };
    QStringList missing;
    // An entry with no missing objects is reported by its version alone; otherwise its object
    // names are listed. Names are joined with commas and entries with semicolons, as in "version 3
    // not recorded; A, B".
    for (const ModuleMigrations::Pending &p : pending)
        missing << (p.missing.isEmpty() ? text({"versão %1 não registrada", "versión %1 no registrada", "version %1 not recorded"})
                                              .arg(p.version)
                                        : p.missing.join(QStringLiteral(", ")));
    // Without a server name the command shows a placeholder word in the user's language.
    const QString server = database.param(QStringLiteral("SERVER NAME")).trimmed();
    const QString target = server.isEmpty() ? text({"BANCO", "BASE", "DATABASE"}) : ConnectionSettings::shown(server);
    // Both arguments go into one arg() call, so a percent sign in an object name is not taken for
    // a placeholder. The reason is stored before the warning appears, so historyAvailable() is
    // already false while it is on screen.
    state() = text({"O histórico de alterações está desligado: faltam no banco de dados objetos do módulo (%1). "
                    "As gravações continuam normalmente, sem histórico. Para adicioná-los, o administrador "
                    "executa: %2",
                    "El historial de cambios está desactivado: faltan en la base de datos objetos del módulo (%1). "
                    "Las grabaciones continúan normalmente, sin historial. Para añadirlos, el administrador "
                    "ejecuta: %2",
                    "The change history is off: the database lacks objects of the module (%1). Saves go on as "
                    "usual, without history. To add them, the administrator runs: %2"})
                  .arg(missing.join(QStringLiteral("; ")), ModuleMigrations::command(target));
    MessageService::warning(state());
}
