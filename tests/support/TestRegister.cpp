/*
 * Starts one PostgreSQL server for the test program on first use, prepares a template register on
 * it once, and copies that template into a new database for each folder moved to the server,
 * naming it in the folder's vazpay.ini. A failure during setup is kept and becomes fatal only when
 * a register is asked for.
 */
#include "TestRegister.h"

#include "PostgresServer.h"

#include "core/ProgramFolder.h"
#include "data/Database.h"
#include "data/OwnRegister.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSettings>

namespace {

constexpr auto kTemplate = "register_template";

// One server for the whole test program, stopped when the application ends,
// with an empty register prepared once as the template of every desk's.
struct TestServer {
    PostgresServer server;
    QString failure;
    int databases = 0;

    // Each step stops at the first failure and keeps its message; the template is prepared with
    // the Norwegian Bokmål locale.
    TestServer()
    {
        failure = server.failure();
        if (!failure.isEmpty())
            return;
        const auto connection = server.createDatabase(QLatin1String(kTemplate));
        if (!connection) {
            failure = server.failure();
            return;
        }
        if (const auto prepared = OwnRegister::prepareServer(
                PostgresServer::locationOf(*connection), QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
            !prepared)
            failure = prepared.error();
    }
};

TestServer* testServer = nullptr;

TestServer& theServer()
{
    if (!testServer) {
        testServer = new TestServer;
        // Runs when QCoreApplication is destroyed, so the server object is deleted and its process
        // stopped at the end of the program.
        qAddPostRoutine([] {
            delete testServer;
            testServer = nullptr;
        });
    }
    return *testServer;
}

} // namespace

namespace TestRegister {

bool onServer()
{
    return qEnvironmentVariable("VAZPAY_TEST_REGISTER") == QLatin1String("server");
}

QString newOnServer()
{
    TestServer& test = theServer();
    if (!test.failure.isEmpty())
        qFatal("No register on the test server: %s", qPrintable(test.failure));
    // The counter is raised before use, so databases are named desk1, desk2 and so on.
    const auto connection =
        test.server.createDatabase(QStringLiteral("desk%1").arg(++test.databases), QLatin1String(kTemplate));
    if (!connection)
        qFatal("No register on the test server: %s", qPrintable(test.server.failure()));
    return PostgresServer::locationOf(*connection);
}

void moveToServer(const ProgramFolder& folder)
{
    const QString location = newOnServer();
    QSettings settings(folder.settingsFile(), QSettings::IniFormat);
    // The location is saved with Database::kServerPrefix cut off its front.
    settings.setValue(QStringLiteral("register/server"),
                      location.mid(qsizetype(qstrlen(Database::kServerPrefix))));
    settings.sync();
    if (settings.status() != QSettings::NoError)
        qFatal("vazpay.ini could not be written");
}

void silenceServer()
{
    theServer().server.pause();
}

void wakeServer()
{
    theServer().server.resume();
}

} // namespace TestRegister
