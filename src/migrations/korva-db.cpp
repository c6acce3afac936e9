// SPDX-License-Identifier: MIT
// The administrator's command for the module's own objects in an ERP database:
//   korva-db check DATABASE      what is missing or outdated (exit status 1 when anything is)
//   korva-db migrate DATABASE    adds it, one transaction per step
//   korva-db demo DATABASE [--scale N]   builds the demo database (as korva-demo-db)
// DATABASE is a SQLite file or postgresql://user@host:port/database, as for korva-host. The
// server's password comes from the deployment settings when they name the same server and
// user, otherwise from PGPASSWORD or ~/.pgpass; it is never on the command line nor printed.
#include "DemoCommand.h"
#include "ModuleMigrations.h"
#include "StandInRoutines.h"
#include "core/KorvaException.h"
#include "db/Connection.h"
#include "session/DeploymentSettings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

namespace {

int usage(QTextStream &err)
{
    err << "uso: korva-db check BANCO          mostra o que falta ao banco para o módulo (saída 1 se falta algo)\n"
           "     korva-db migrate BANCO        adiciona o que falta, um passo por transação\n"
           "     korva-db demo BANCO [--scale N]  cria o banco de demonstração (como korva-demo-db)\n"
           "  BANCO: um arquivo SQLite ou postgresql://usuario@servidor:porta/banco\n";
    return 2;
}

std::shared_ptr<Connection> openExisting(const QString &target)
{
    const bool server = ConnectionSettings::isPostgreSqlUrl(target);
    // Opening a file that is not there would create an empty one.
    if (!server && !QFileInfo(target).isFile())
        throw KorvaException(QStringLiteral("o banco de dados não existe"));
    ConnectionSettings settings = ConnectionSettings::parse(target);
    if (server)
        settings.takePasswordFrom(DeploymentSettings::load().connection);
    auto connection = Connection::open(settings);
    ModuleMigrations::requireErpDatabase(*connection);
    return connection;
}

int check(const QString &target, QTextStream &out)
{
    const QString shown = ConnectionSettings::shown(target);
    const auto connection = openExisting(target);
    const QList<ModuleMigrations::Pending> pending = ModuleMigrations::check(*connection);
    if (pending.isEmpty()) {
        out << shown << ": objetos do módulo completos (versão " << ModuleMigrations::latestVersion() << ")\n";
        return 0;
    }
    out << shown << ": faltam objetos do módulo\n";
    for (const ModuleMigrations::Pending &p : pending)
        out << "  " << ModuleMigrations::describe(p) << '\n';
    out << "Para adicioná-los: " << ModuleMigrations::command(shown) << '\n';
    return 1;
}

int migrate(const QString &target, QTextStream &out)
{
    const QString shown = ConnectionSettings::shown(target);
    const auto connection = openExisting(target);
    const QStringList done = ModuleMigrations::migrate(*connection);
    for (const QString &line : done)
        out << shown << ": " << line << '\n';
    if (done.isEmpty())
        out << shown << ": nada a fazer, objetos do módulo completos (versão " << ModuleMigrations::latestVersion() << ")\n";
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage(err);
    const QString command = args.takeFirst();
    if (command == u"demo")
        return DemoCommand::run(QStringLiteral("korva-db demo"), args, out, err);
    if ((command != u"check" && command != u"migrate") || args.size() != 1 || args.first().startsWith(u'-'))
        return usage(err);
    // The stand-in's routines, so that a stand-in file opens as the host opens it.
    StandInRoutines::registerExtension();
    try {
        return command == u"check" ? check(args.first(), out) : migrate(args.first(), out);
    } catch (const std::exception &e) {
        out.flush();
        err << "korva-db: " << ConnectionSettings::shown(args.first()) << ": " << QString::fromUtf8(e.what()) << '\n';
        return 3;
    }
}
