/*
 * Handles the three register commands of the command line as a run without windows, before the
 * normal start. It returns nullopt when none is asked, so the caller goes on to the usual program;
 * otherwise it returns the process exit code after printing one line. Each command reads the
 * register server from vazpay.ini in the chosen program folder, and errors from the server are
 * logged through an ErrorLog built for the run.
 */
#include "app/RegisterCommand.h"

#include <QDateTime>

#include "app/CommandLine.h"
#include "app/ErrorLog.h"
#include "app/WindowLanguage.h"
#include "core/AppSettings.h"
#include "core/Clock.h"
#include "core/ProgramFolder.h"
#include "core/Secrets.h"
#include "data/Database.h"
#include "data/OwnRegister.h"
#include "data/RegisterMove.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLocale>

#include <cstdio>

namespace {

// Exit codes: 0 for done, 1 when the command ran but failed, 2 for wrong use or missing
// configuration.
constexpr int kDone = 0;
constexpr int kNotDone = 1;
constexpr int kWrongUse = 2;

int say(int code, const QString& text)
{
    // Only success goes to standard output; failures and wrong use go to standard error, each line
    // prefixed with the program's name.
    std::fprintf(code == kDone ? stdout : stderr, "vazpay: %s\n", qPrintable(text));
    return code;
}

} // namespace

std::optional<int> runRegisterCommand(int& argc, char* argv[])
{
    QStringList asked;
    // The raw arguments are scanned before any application object exists; each command is listed
    // once, so two --move-register give one entry, while adding --prepare-register gives two and a
    // wrong-use exit.
    for (int i = 1; i < argc; ++i) {
        for (const char* command : {"--prepare-register", "--move-register", "--upgrade-register"}) {
            if (qstrcmp(argv[i], command) == 0 && !asked.contains(QLatin1String(command)))
                asked.append(QLatin1String(command));
        }
    }
    if (asked.isEmpty())
        return std::nullopt;
    // The core application is made only once a command is asked and lives to the return, enough
    // for translations and argument parsing.
    const QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    CommandLine::describe(parser);
    // Parsing uses the program's full option description, so an unknown option ends here with the
    // parser's own text.
    if (!parser.parse(QCoreApplication::arguments()))
        return say(kWrongUse, parser.errorText());
    if (asked.size() > 1)
        return say(kWrongUse, QCoreApplication::translate("RegisterCommand", "%1 are separate runs")
                                  .arg(asked.join(QStringLiteral(" and "))));
    const QString command = asked.first();
    if (!parser.positionalArguments().isEmpty())
        return say(kWrongUse,
                   QCoreApplication::translate("RegisterCommand", "%1 takes no more arguments").arg(command));
    const ProgramFolder folder(ProgramFolder::rootFor(parser.value(QStringLiteral("home"))));
    // Said in the language of the program's windows.
    WindowLanguage::use(WindowLanguage::chosen(AppSettings(folder.settingsFile())));
    const QString server = AppSettings(folder.settingsFile()).registerServer();
    // A missing server is counted as wrong use, not as a failed command, and nothing is reached.
    if (server.isEmpty())
        return say(kWrongUse, QCoreApplication::translate(
                                  "RegisterCommand",
                                  "vazpay.ini names no register server: set register/server to a "
                                  "PostgreSQL connection string (host, port, dbname, user, sslmode)"));
    // The prefix marks the location as a server one when passed to the register calls below.
    const QString location = QLatin1String(Database::kServerPrefix) + server;
    const SystemClock clock;
    const AppSettings settings(folder.settingsFile());
    const ErrorLog errorLog(folder.errorLog(), clock, [&] { return secretTexts(folder, settings); });
    const ServerWordsInLog serverWords(errorLog);
    if (command == QLatin1String("--prepare-register")) {
        if (const auto prepared = OwnRegister::prepareServer(location, QLocale::system()); !prepared)
            return say(kNotDone, prepared.error());
        return say(kDone, QCoreApplication::translate("RegisterCommand",
                                                      "The register's tables are made on the server."));
    }
    if (command == QLatin1String("--upgrade-register")) {
        const auto upgraded = OwnRegister::upgradeServer(location);
        if (!upgraded)
            return say(kNotDone, upgraded.error());
        // The upgrade's value says whether anything was changed: true gives the brought-up-to-date
        // line, false the already-up-to-date one.
        return say(kDone, *upgraded
                              ? QCoreApplication::translate(
                                    "RegisterCommand", "The register on the server is brought up to date.")
                              : QCoreApplication::translate(
                                    "RegisterCommand", "The register on the server is up to date already."));
    }
    // Anything not prepare or upgrade is the move: the local order database is copied to the
    // server, stamped with the current time.
    const auto moved = RegisterMove::copy(folder.orderDatabase(), location, QDateTime::currentDateTime());
    if (!moved)
        return say(kNotDone, moved.error());
    // Each currency added up apart: "NOK 510,441.69, SEK 1,200.00".
    QStringList totals;
    for (auto currency = moved->amounts.begin(); currency != moved->amounts.end(); ++currency)
        totals.append(
            QStringLiteral("%1 %2").arg(currency.key(), currency.value().toDisplayText()).trimmed());
    const QString copied =
        QCoreApplication::translate("RegisterCommand",
                                    "%1 bills (%2) and %3 customers are copied to the server.")
            .arg(moved->bills)
            .arg(totals.isEmpty() ? QCoreApplication::translate("RegisterCommand", "no amounts")
                                  : totals.join(QStringLiteral(", ")))
            .arg(moved->customers);
    // The copy itself succeeded, but the local database is still unmarked, so the run reports the
    // counts yet exits 1 with the reason.
    if (!moved->unmarked.isEmpty())
        return say(kNotDone, copied + QCoreApplication::translate(
                                          "RegisterCommand",
                                          " But this desk's order.mdb could not be marked as moved (%1): "
                                          "rename it before this desk runs without the server.")
                                          .arg(moved->unmarked));
    return say(kDone, copied + QCoreApplication::translate(
                                   "RegisterCommand",
                                   " This desk's order.mdb is marked as moved and gives out no bill "
                                   "numbers any more."));
}
