// SPDX-License-Identifier: MIT
// The stand-in for the ERP host: opens the database, loads the module and calls its exports in
// the host's order.
#include "CommandScreenshots.h"
#include "HostSession.h"
#include "PageScreenshots.h"
#include "ListingScreenshots.h"
#include "UnattendedMessages.h"
#include "core/QuotedText.h"
#include "db/ConnectionSettings.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <unistd.h>

namespace {

// Saves every visible window as a PNG file named after its title.
int saveScreenshots(const QString &folder)
{
    QDir().mkpath(folder);
    int saved = 0;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        if (!w->isVisible())
            continue;
        QString name = w->windowTitle().isEmpty() ? w->objectName() : w->windowTitle();
        name.replace(QRegularExpression(QStringLiteral("[^\\w-]+"), QRegularExpression::UseUnicodePropertiesOption), QStringLiteral("_"));
        const QString file = QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(++saved, 2, 10, QLatin1Char('0')).arg(name));
        if (!w->grab().save(file))
            std::fprintf(stderr, "could not save %s\n", qPrintable(file));
        else
            std::printf("%s\n", qPrintable(file));
    }
    return saved;
}

// A command line the host cannot run with, told with the way to its help.
int usageError(const QString &text)
{
    std::fprintf(stderr, "korva-host: %s\nTry 'korva-host --help'.\n", text.toUtf8().constData());
    return 2;
}

// A command line the host cannot run with; the text names the option.
class OptionError : public std::runtime_error
{
public:
    explicit OptionError(const QString &text) : std::runtime_error(text.toStdString()) {}
};

// The options as the session takes them, each checked: present at most once, not empty, and
// numbers that are whole numbers in range.
HostSession::Options checkedOptions(const QCommandLineParser &parser, const QList<QCommandLineOption> &options)
{
    const QStringList given = parser.optionNames();
    for (const QCommandLineOption &option : options) {
        const QString name = option.names().constFirst();
        if (given.count(name) > 1)
            throw OptionError(QStringLiteral("--%1 given more than once").arg(name));
        if (!option.valueName().isEmpty() && parser.isSet(option) && parser.value(option).isEmpty())
            throw OptionError(QStringLiteral("--%1 must not be empty").arg(name));
    }
    const auto value = [&](const QString &name) { return parser.value(name); };
    static const QRegularExpression wholeNumber(QStringLiteral("^[0-9]{1,9}$"));
    if (!wholeNumber.match(value(QStringLiteral("company"))).hasMatch())
        throw OptionError(QStringLiteral("--company must be a company's code, a whole number: '%1'")
                              .arg(QuotedText::prefix(value(QStringLiteral("company")))));
    static const QRegularExpression languages(QStringLiteral("^[1-3]$"));
    if (!languages.match(value(QStringLiteral("language"))).hasMatch())
        throw OptionError(QStringLiteral("--language must be 1 (Portuguese), 2 (Spanish) or 3 (English): '%1'")
                              .arg(QuotedText::prefix(value(QStringLiteral("language")))));
    HostSession::Options checked;
    checked.databasePath = value(QStringLiteral("database"));
    // On a server the login of the address is the user, unless --user names one (which the
    // server then checks).
    if (parser.isSet(QStringLiteral("user")) || !ConnectionSettings::isPostgreSqlUrl(checked.databasePath))
        checked.user = value(QStringLiteral("user"));
    else
        checked.user.clear();
    checked.language = value(QStringLiteral("language"));
    checked.company = value(QStringLiteral("company")).toDouble();
    return checked;
}

// Why the screenshots cannot be saved in `folder`, or nothing when they can: told once, before
// anything runs, rather than once for every picture.
std::optional<QString> unwritableFolder(const QString &folder)
{
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), error);
    if (!error) {
        std::string probe = QFile::encodeName(QDir(folder).filePath(QStringLiteral(".korva-XXXXXX"))).toStdString();
        const int fd = ::mkstemp(probe.data());
        if (fd >= 0) {
            ::close(fd);
            ::unlink(probe.c_str());
            return std::nullopt;
        }
        error = std::error_code(errno, std::generic_category());
    }
    return QStringLiteral("the screenshots folder %1 cannot be written: %2").arg(folder, QString::fromLocal8Bit(error.message().c_str()));
}

} // namespace

int main(int argc, char **argv)
{
    // The command line is read before any window system is touched, so help and a wrong
    // option answer without a display. Qt's own options go in the environment
    // (QT_QPA_PLATFORM=offscreen, for example).
    QCoreApplication::setApplicationName(QStringLiteral("korva"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Opens the transport parameters module as the ERP host does."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption database(QStringLiteral("database"), QStringLiteral("SQLite database file, which must exist (default: a demo database in the user's data folder, created on first use), or a PostgreSQL server as postgresql://user@host:port/database (the password from the deployment settings when they name the same server and user, else from PGPASSWORD or ~/.pgpass; never on the command line)."), QStringLiteral("file|url"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("Session user (default DEMO, who has every right). On a PostgreSQL server the session user is the login of the address, and --user may only repeat it."), QStringLiteral("login"), QStringLiteral("DEMO"));
    const QCommandLineOption language(QStringLiteral("language"), QStringLiteral("1 Portuguese, 2 Spanish, 3 English."), QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption company(QStringLiteral("company"), QStringLiteral("Current company of the session."), QStringLiteral("code"), QStringLiteral("1"));
    const QCommandLineOption modeless(QStringLiteral("modeless"), QStringLiteral("Show the screen without waiting for it."));
    const QCommandLineOption screenshots(QStringLiteral("screenshots"), QStringLiteral("Save every screen as PNG files into a folder and exit; messages are printed and answered with their default button."), QStringLiteral("folder"));
    parser.addOptions({database, user, language, company, modeless, screenshots});
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (!parser.parse(arguments) || !parser.positionalArguments().isEmpty())
        return usageError(parser.errorText().isEmpty() ? QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().value(0)) : parser.errorText());
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        // Without an application object yet the parser cannot name the program itself.
        std::fputs(parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("korva-host")).toUtf8().constData(), stdout);
        return 0;
    }

    HostSession::Options options;
    try {
        options = checkedOptions(parser, {database, user, language, company, modeless, screenshots});
    } catch (const OptionError &e) {
        return usageError(QString::fromUtf8(e.what()));
    }
    if (parser.isSet(screenshots)) {
        if (const std::optional<QString> why = unwritableFolder(parser.value(screenshots))) {
            std::fprintf(stderr, "korva-host: %s\n", why->toUtf8().constData());
            return 1;
        }
    }

    QApplication app(argc, argv);
    try {
        std::optional<UnattendedMessages> unattended;
        if (parser.isSet(screenshots))
            unattended.emplace();
        HostSession host(options);
        host.handOver();
        host.load();
        if (host.dbSync() != 0)
            return 1;
        int status = 0;
        if (parser.isSet(screenshots)) {
            status = host.open(false);
            QApplication::processEvents();
            const int windows = status == 0 ? saveScreenshots(parser.value(screenshots)) : 0;
            const int pages = windows == 0 ? 0 : savePageScreenshots(parser.value(screenshots), windows + 1);
            const int listings = pages == 0 ? 0 : saveListingScreenshots(parser.value(screenshots), windows + pages + 1);
            if (status == 0 && (listings == 0
                                || saveCommandScreenshots(parser.value(screenshots), windows + pages + listings + 1) == 0))
                status = 1;
        } else if (parser.isSet(modeless)) {
            status = host.open(false);
            if (status == 0)
                status = app.exec();
        } else {
            status = host.open(true);
        }
        host.libExit();
        host.unload();
        if (status == 0 && unattended && unattended->errorShown())
            status = 1;
        return status;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "korva-host: %s\n", HostSession::userText(QString::fromUtf8(e.what())).toUtf8().constData());
        return 1;
    }
}
