// SPDX-License-Identifier: MIT
#include "ModuleObjects.h"
#include "ModuleMigrations.h"
#include "db/ConnectionSettings.h"
#include "db/Database.h"
#include "widgets/MessageService.h"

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
    reset();
    const QList<ModuleMigrations::Pending> pending = ModuleMigrations::check(database.connection());
    if (pending.isEmpty())
        return;
    QStringList missing;
    for (const ModuleMigrations::Pending &p : pending)
        missing << (p.missing.isEmpty() ? QStringLiteral("versão %1 não registrada").arg(p.version) : p.missing.join(QStringLiteral(", ")));
    const QString server = database.param(QStringLiteral("SERVER NAME")).trimmed();
    const QString target = server.isEmpty() ? QStringLiteral("BANCO") : ConnectionSettings::shown(server);
    state() = QStringLiteral("O histórico de alterações está desligado: faltam no banco de dados objetos do módulo (%1). "
                             "As gravações continuam normalmente, sem histórico. Para adicioná-los, o administrador "
                             "executa: %2")
                  .arg(missing.join(QStringLiteral("; ")), ModuleMigrations::command(target));
    MessageService::warning(state());
}
