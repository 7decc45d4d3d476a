#include "app/CommandLine.h"

#include "core/AppInfo.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLoggingCategory>

namespace {

const QCommandLineOption
    kHome(QStringLiteral("home"),
          QStringLiteral("The program folder, instead of $VAZPAY_HOME or the per-user data "
                         "folder."),
          QStringLiteral("DIR"));
const QCommandLineOption kVerbose(QStringLiteral("verbose"),
                                  QStringLiteral("Show the web engine's reports on the terminal."));
const QCommandLineOption
    kExportOrders(QStringLiteral("export-orders"),
                  QStringLiteral("Write the Show All list of source SOURCE (1 to 4) from FROM to TO "
                                 "(YYYY-MM-DD) to the CSV file FILE, without a window."));
const QCommandLineOption
    kExportPayments(QStringLiteral("export-payments"),
                    QStringLiteral("Write the payment history from FROM to TO (YYYY-MM-DD) to the CSV "
                                   "file FILE, without a window."));
const QCommandLineOption kPrepareRegister(
    QStringLiteral("prepare-register"),
    QStringLiteral("Make the own register's tables on the empty database of the PostgreSQL server that vazpay.ini "
                   "names (register/server), without a window."));
const QCommandLineOption
    kMoveRegister(QStringLiteral("move-register"),
                  QStringLiteral("Copy this desk's own register (order.mdb) once into the server's register, "
                                 "without a window."));
const QCommandLineOption
    kSeparator(QStringLiteral("separator"),
               QStringLiteral("With an export: 'comma' (the default) or 'semicolon', with a decimal comma, as "
                              "spreadsheets under Norwegian and most European settings read it."),
               QStringLiteral("SEPARATOR"), QStringLiteral("comma"));

} // namespace

void CommandLine::describe(QCommandLineParser& parser)
{
    QCoreApplication::setApplicationName(QStringLiteral("vazpay"));
    QCoreApplication::setApplicationVersion(AppInfo::version());
    parser.setApplicationDescription(
        QStringLiteral("VAZ Pay: card payments for the orders of a small merchant's programs."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOptions(
        {kHome, kVerbose, kExportOrders, kExportPayments, kSeparator, kPrepareRegister, kMoveRegister});
    parser.addPositionalArgument(QStringLiteral("SOURCE FROM TO FILE"),
                                 QStringLiteral("With --export-orders."));
    parser.addPositionalArgument(QStringLiteral("FROM TO FILE"), QStringLiteral("With --export-payments."));
}

void CommandLine::answerHelpAndVersion(int& argc, char* argv[])
{
    const QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    describe(parser);
    // Unknown options wait for the full parse, which knows the window
    // system's own options.
    parser.parse(QCoreApplication::arguments());
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();
}

CommandLine CommandLine::parse(const QCoreApplication& application)
{
    QCommandLineParser parser;
    describe(parser);
    parser.process(application);
    return {parser.value(kHome), parser.isSet(kVerbose)};
}

void quietRoutineOutput(bool verbose)
{
    if (verbose)
        return;
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.debug=false\n"
                                                    "qt.webenginecontext.info=false\n"
                                                    "js.debug=false\n"
                                                    "js.info=false"));
    // The browser engine writes its own lines; only its fatal ones stay.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--log-level=3");
}
