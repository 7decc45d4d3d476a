/*
 * Describes the program's command line for Qt's QCommandLineParser and reads it twice: once early,
 * with a short-lived QCoreApplication, to answer --help and --version before a display is needed,
 * and once against the real application to get --home and --verbose. describe() is shared by both
 * reads, so every parser knows the same options; options are translated when describe() runs, so
 * the help text follows whatever window language is installed at that moment. quietRoutineOutput()
 * sets logging rules and an environment variable for the web engine.
 */
#include "app/CommandLine.h"

#include "app/WindowLanguage.h"
#include "core/AppInfo.h"
#include "core/AppSettings.h"
#include "core/ProgramFolder.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLoggingCategory>

namespace {

// Option names used both when describing and when reading the parser.
const QString kHome = QStringLiteral("home");
const QString kVerbose = QStringLiteral("verbose");

// Translates at call time under the "CommandLine" context; the QT_TRANSLATE_NOOP markers only let
// the texts be collected for translation.
QString said(const char* text)
{
    return QCoreApplication::translate("CommandLine", text);
}

} // namespace

void CommandLine::describe(QCommandLineParser& parser)
{
    // The version option prints the application name and version set here, so they must be set
    // before showVersion is reached.
    QCoreApplication::setApplicationName(QStringLiteral("vazpay"));
    QCoreApplication::setApplicationVersion(AppInfo::version());
    parser.setApplicationDescription(said(QT_TRANSLATE_NOOP(
        "CommandLine", "VAZ Pay: card payments for the orders of a small merchant's programs.")));
    parser.addHelpOption();
    parser.addVersionOption();
    // Options with a third element (DIR, SEPARATOR, NAME) take a value; the others are flags.
    parser.addOptions({
        {kHome,
         said(QT_TRANSLATE_NOOP("CommandLine",
                                "The program folder, instead of $VAZPAY_HOME or the per-user data folder.")),
         QStringLiteral("DIR")},
        {kVerbose, said(QT_TRANSLATE_NOOP("CommandLine", "Show the web engine's reports on the terminal."))},
        {QStringLiteral("export-orders"),
         said(QT_TRANSLATE_NOOP("CommandLine",
                                "Write the Show All list of source SOURCE (1 to 4) from FROM to TO "
                                "(YYYY-MM-DD) to the CSV file FILE, without a window."))},
        {QStringLiteral("export-payments"),
         said(QT_TRANSLATE_NOOP("CommandLine",
                                "Write the payment history from FROM to TO (YYYY-MM-DD) to the CSV "
                                "file FILE, without a window."))},
        {QStringLiteral("closing"),
         said(QT_TRANSLATE_NOOP("CommandLine",
                                "Write the closing from FROM to TO (YYYY-MM-DD) for the accountant to "
                                "the PDF file FILE, without a window."))},
        {QStringLiteral("separator"),
         said(QT_TRANSLATE_NOOP(
             "CommandLine", "With an export: 'comma', with a decimal point, or 'semicolon', with a decimal "
                            "comma, as spreadsheets under Norwegian and most European settings read it. "
                            "Without it, as the windows' language has it: 'semicolon' for Norwegian.")),
         QStringLiteral("SEPARATOR")},
        {QStringLiteral("desk"),
         said(QT_TRANSLATE_NOOP("CommandLine",
                                "With --export-payments or --closing, when the desks share a register on "
                                "a server: the payments of the desk NAME only (this desk's own are read "
                                "from its payment journal). Without it, every desk's.")),
         QStringLiteral("NAME")},
        {QStringLiteral("prepare-register"),
         said(QT_TRANSLATE_NOOP("CommandLine",
                                "Make the own register's tables on the empty database of the "
                                "PostgreSQL server that vazpay.ini names (register/server), without "
                                "a window."))},
        {QStringLiteral("move-register"),
         said(QT_TRANSLATE_NOOP("CommandLine",
                                "Copy this desk's own register (order.mdb) once into the server's "
                                "register, without a window."))},
        {QStringLiteral("upgrade-register"),
         said(QT_TRANSLATE_NOOP("CommandLine",
                                "Give the server's register, made by an earlier version, what this "
                                "version keeps, without a window."))},
    });
    // The usage line shows the two exports as the alternatives they are.
    parser.addPositionalArgument(QStringLiteral("SOURCE FROM TO FILE"),
                                 said(QT_TRANSLATE_NOOP("CommandLine", "With --export-orders.")),
                                 QStringLiteral("[--export-orders SOURCE FROM TO FILE |"));
    // The two syntax strings together make one bracketed alternative on the usage line: the first
    // opens "[" and the second closes it with "]".
    parser.addPositionalArgument(
        QStringLiteral("FROM TO FILE"),
        said(QT_TRANSLATE_NOOP("CommandLine", "With --export-payments or --closing.")),
        QStringLiteral("--export-payments FROM TO FILE | --closing FROM TO FILE]"));
}

void CommandLine::answerHelpAndVersion(int& argc, char* argv[])
{
    // argc is passed by reference because QCoreApplication requires it; this application is
    // destroyed on return, so the caller can create its own afterwards.
    const QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    describe(parser);
    // Unknown options wait for the full parse, which knows the window
    // system's own options.
    parser.parse(QCoreApplication::arguments());
    if (parser.isSet(QStringLiteral("help"))) {
        // In the language of the windows of the program folder named.
        const ProgramFolder folder(ProgramFolder::rootFor(parser.value(kHome)));
        WindowLanguage::use(WindowLanguage::chosen(AppSettings(folder.settingsFile())));
        // A second parser, described after the language is installed, so its help texts come out
        // translated; the first parser's texts were translated before.
        QCommandLineParser translated;
        describe(translated);
        translated.parse(QCoreApplication::arguments());
        // showHelp prints the help and exits with code 0, so nothing after it runs.
        translated.showHelp(0);
    }
    // Reached only without --help; showVersion prints and exits the process.
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();
}

CommandLine CommandLine::parse(const QCoreApplication& application)
{
    QCommandLineParser parser;
    describe(parser);
    // process() reports an unknown option or missing value on the terminal and exits, and handles
    // --help and --version itself.
    parser.process(application);
    return {parser.value(kHome), parser.isSet(kVerbose)};
}

void quietRoutineOutput(bool verbose)
{
    if (verbose)
        return;
    // Turns off the debug and info output of the web engine context and of page scripts; warnings
    // and worse still pass.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.debug=false\n"
                                                    "qt.webenginecontext.info=false\n"
                                                    "js.debug=false\n"
                                                    "js.info=false"));
    // The browser engine writes its own lines; only its fatal ones stay.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--log-level=3");
}
