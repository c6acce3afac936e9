// SPDX-License-Identifier: MIT
// Settings packages for scripted deployments:
//   korva-settings export DATABASE [--company N[,M...]] -o FILE [--user USER]
//   korva-settings diff DATABASE FILE [--user USER]
//   korva-settings import DATABASE FILE [--company N] [--only PAGE/SETTING]... [--dry-run] [--user USER]
// DATABASE is a SQLite file or postgresql://user@host:port/database, as for korva-host, with the
// password from the deployment settings, PGPASSWORD or ~/.pgpass, never from the command line.
// The ERP user (the login on a server) works with their own rights and companies.
#include "HostSession.h"
#include "SettingsCommand.h"
#include "core/KorvaException.h"
#include "db/ConnectionSettings.h"
#include "db/Database.h"
#include "parameters/SettingsReader.h"

#include <QApplication>
#include <QTextStream>
#include <optional>

namespace {

// Status 2 marks a wrong command line, apart from 1 for differences or refusals and 3 for errors.
int usage(QTextStream &err)
{
    err << "uso: korva-settings export BANCO [--company N[,M...]] -o ARQUIVO [--user USUARIO]\n"
           "         grava as configurações das empresas (todas as que o usuário acessa, sem --company)\n"
           "     korva-settings diff BANCO ARQUIVO [--user USUARIO]\n"
           "         mostra o que difere entre o pacote e o banco (saída 0: nada, 1: algo)\n"
           "     korva-settings import BANCO ARQUIVO [--company N] [--only PAGINA/CONFIGURACAO]... [--dry-run] [--user USUARIO]\n"
           "         aplica o pacote pelas regras de gravação da tela (saída 1 se alguma empresa foi recusada)\n"
           "  BANCO: um arquivo SQLite ou postgresql://usuario@servidor:porta/banco (a senha nunca na linha de comando)\n"
           "  USUARIO: o usuário do ERP; num servidor, o login do endereço\n";
    return 2;
}

struct Arguments
{
    // file is the package to write for an export and the package to read for the other commands.
    QString command, database, file, user;
    // Empty means that no company was named: an export then takes all the user can access, an
    // import all in the package.
    QList<double> companies;
    QStringList only;
    bool dryRun = false;
};

// One bad part rejects the whole list, so a typing error never quietly drops a company. "1, 2"
// gives 1 and 2, while "1,,2", "1,x" and "0" give nothing.
std::optional<QList<double>> companiesIn(const QString &text)
{
    QList<double> companies;
    for (const QString &part : text.split(u',')) {
        bool ok = false;
        const qint64 code = part.trimmed().toLongLong(&ok);
        if (!ok || code <= 0)
            return std::nullopt;
        companies << double(code);
    }
    return companies;
}

// Sorts the words first and judges the combination afterwards, so options and the package file may
// come in any order after the command and the database.
std::optional<Arguments> parse(QStringList args)
{
    Arguments a;
    // The first two words are taken by position, so no option may stand before them.
    if (args.size() < 2)
        return std::nullopt;
    a.command = args.takeFirst();
    a.database = args.takeFirst();
    QStringList positional;
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        // Checked once here because takeFirst() must not be called on an empty list. The value is
        // taken as it stands, even if it begins with a dash.
        const bool takesValue = arg == u"--company" || arg == u"-o" || arg == u"--only" || arg == u"--user";
        if (takesValue && args.isEmpty())
            return std::nullopt;
        if (arg == u"--company") {
            const auto companies = companiesIn(args.takeFirst());
            if (!companies)
                return std::nullopt;
            // Repeating --company or --only adds to the list, so "--company 1,2 --company 3" names
            // three companies. With -o and --user the last one wins.
            a.companies << *companies;
        } else if (arg == u"-o") {
            a.file = args.takeFirst();
        } else if (arg == u"--only") {
            a.only << args.takeFirst();
        } else if (arg == u"--user") {
            a.user = args.takeFirst();
        } else if (arg == u"--dry-run") {
            a.dryRun = true;
        } else if (arg.startsWith(u'-')) {
            // An unknown option is an error, not a file name, so a misspelt --dry-run cannot turn
            // into a real import.
            return std::nullopt;
        } else {
            positional << arg;
        }
    }
    const bool exporting = a.command == u"export";
    // An export needs -o and no further word. The other commands need exactly one further word,
    // the package, and no -o.
    if (exporting ? (!positional.isEmpty() || a.file.isEmpty()) : (positional.size() != 1 || !a.file.isEmpty()))
        return std::nullopt;
    if (!exporting)
        a.file = positional.first();
    // Options that a command would ignore are rejected, and an import takes at most one company.
    // An unknown command has been handled as a non-export so far and is caught by the last
    // condition.
    if ((a.command == u"diff" && (!a.only.isEmpty() || a.dryRun || !a.companies.isEmpty()))
        || (exporting && (!a.only.isEmpty() || a.dryRun)) || (a.command == u"import" && a.companies.size() > 1)
        || (!exporting && a.command != u"diff" && a.command != u"import"))
        return std::nullopt;
    return a;
}

// Puts things in the order they depend on each other: package, session, the "Data_Base" alias on
// the session's handle, then the command, whose queries find the connection by that alias.
int run(const Arguments &a, QTextStream &out, QTextStream &err)
{
    // Read before the database is opened: a bad package changes nothing anywhere.
    std::optional<SettingsPackage> package;
    if (a.command != u"export") {
        package = SettingsPackage::read(a.file);
        if (!a.companies.isEmpty()) {
            const SettingsPackage::Company *only = package->company(a.companies.first());
            if (!only)
                throw KorvaException(QStringLiteral("%1: o pacote não traz a empresa %2").arg(a.file).arg(qint64(a.companies.first())));
            // Copied out first, because the pointer may lead into the very list that the next line
            // replaces.
            const SettingsPackage::Company kept = *only;
            package->companies = {kept};
        }
    }
    HostSession::Options options;
    options.databasePath = a.database;
    options.user = a.user;
    const bool server = ConnectionSettings::isPostgreSqlUrl(a.database);
    // A server address carries the login, but a SQLite file names no user, so there the option is
    // required.
    if (!server && a.user.isEmpty())
        throw KorvaException(QStringLiteral("informe o usuário do ERP com --user"));
    // The session starts in the company asked for, else in the package's first one, else with the
    // option's default. An import switches company again for each one it handles.
    if (!a.companies.isEmpty())
        options.company = a.companies.first();
    else if (package && !package->companies.empty())
        options.company = package->companies.front().code;
    // Declared before the Database that uses its handle, so it is destroyed after it.
    HostSession session(options);
    Database database;
    database.setAliasName(QStringLiteral("Data_Base"));
    database.setHandle(session.handle());
    SettingsCommand command(out, err);
    if (a.command == u"export") {
        // Companies named on the command line are used as given; the accessible ones are looked up
        // only when none was named.
        const QList<double> companies = a.companies.isEmpty() ? SettingsReader::accessibleCompanies() : a.companies;
        // An empty package would look like a successful export to a script.
        if (companies.isEmpty())
            throw KorvaException(QStringLiteral("o usuário %1 não pode consultar os parâmetros de transporte de nenhuma empresa")
                                     .arg(SettingsReader::sessionUser()));
        return command.exportTo(companies, a.file, SettingsReader::databaseName(a.database), SettingsReader::sessionUser());
    }
    if (a.command == u"diff")
        return command.diff(*package);
    return command.import(*package, a.file, a.only, a.dryRun);
}

} // namespace

int main(int argc, char *argv[])
{
    // Import works through the screens, which need no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform plugin while this object is constructed, so the variable has to be set
    // before it. A value already in the environment is kept.
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // mid(1) drops the program's name. Qt has already removed the options it handles itself.
    const std::optional<Arguments> arguments = parse(app.arguments().mid(1));
    if (!arguments)
        return usage(err);
    try {
        return run(*arguments, out, err);
    } catch (const std::exception &e) {
        // The two streams have separate buffers. Flushing this one first keeps the lines already
        // reported ahead of the error when both go to the same terminal.
        out.flush();
        const auto *k = dynamic_cast<const KorvaException *>(&e);
        err << "korva-settings: " << ConnectionSettings::shown(k ? k->message() : QString::fromUtf8(e.what())) << '\n';
        return 3;
    }
}
