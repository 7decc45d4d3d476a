#include "app/RegisterCommand.h"

#include "app/CommandLine.h"
#include "app/ErrorLog.h"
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

constexpr int kDone = 0;
constexpr int kNotDone = 1;
constexpr int kWrongUse = 2;

int say(int code, const QString& text)
{
    std::fprintf(code == kDone ? stdout : stderr, "vazpay: %s\n", qPrintable(text));
    return code;
}

} // namespace

std::optional<int> runRegisterCommand(int& argc, char* argv[])
{
    bool prepare = false;
    bool move = false;
    for (int i = 1; i < argc; ++i) {
        prepare = prepare || qstrcmp(argv[i], "--prepare-register") == 0;
        move = move || qstrcmp(argv[i], "--move-register") == 0;
    }
    if (!prepare && !move)
        return std::nullopt;
    const QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    CommandLine::describe(parser);
    if (!parser.parse(QCoreApplication::arguments()))
        return say(kWrongUse, parser.errorText());
    if (prepare && move)
        return say(kWrongUse, QStringLiteral("--prepare-register and --move-register are two runs"));
    if (!parser.positionalArguments().isEmpty())
        return say(kWrongUse, QStringLiteral("%1 takes no more arguments")
                                  .arg(prepare ? QStringLiteral("--prepare-register")
                                               : QStringLiteral("--move-register")));
    const ProgramFolder folder(ProgramFolder::rootFor(parser.value(QStringLiteral("home"))));
    const QString server = AppSettings(folder.settingsFile()).registerServer();
    if (server.isEmpty())
        return say(kWrongUse,
                   QStringLiteral("vazpay.ini names no register server: set register/server to a "
                                  "PostgreSQL connection string (host, port, dbname, user, sslmode)"));
    const QString location = QLatin1String(Database::kServerPrefix) + server;
    const SystemClock clock;
    const AppSettings settings(folder.settingsFile());
    const ErrorLog errorLog(folder.errorLog(), clock, [&] { return secretTexts(folder, settings); });
    const ServerWordsInLog serverWords(errorLog);
    if (prepare) {
        if (const auto prepared = OwnRegister::prepareServer(location, QLocale::system()); !prepared)
            return say(kNotDone, prepared.error());
        return say(kDone, QStringLiteral("The register's tables are made on the server."));
    }
    const auto moved = RegisterMove::copy(folder.orderDatabase(), location);
    if (!moved)
        return say(kNotDone, moved.error());
    return say(kDone,
               QStringLiteral("%1 bills (%2 in all) and %3 customers are copied to the server; this desk's "
                              "order.mdb is left as it was.")
                   .arg(moved->bills)
                   .arg(moved->amounts.toDecimalText())
                   .arg(moved->customers));
}
