/*
 * Starts the program: answers help and version, runs a requested export or register command
 * without a display, then sets up the application, its language, error log and prompts, and runs
 * the main window on the program folder until the event loop ends.
 */
#include "app/CommandLine.h"
#include "app/ErrorLog.h"
#include "app/ExportCommand.h"
#include "app/LoggingPrompt.h"
#include "app/PayProc_index.h"
#include "app/RegisterCommand.h"
#include "app/Startup.h"
#include "app/WindowLanguage.h"
#include "core/AppContext.h"
#include "core/AppSettings.h"
#include "core/Clock.h"
#include "core/ProgramFolder.h"
#include "core/Secrets.h"
#include "platform/Desktop.h"
#include "platform/FilePermissions.h"
#include "platform/Processes.h"
#include "ui/MessageBoxPrompt.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    // The payment window's web view shares its graphics contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    CommandLine::answerHelpAndVersion(argc, argv);
    // An export or a move of the register runs without a display and ends the run.
    if (const auto exported = runRequestedExport(argc, argv))
        return *exported;
    if (const auto moved = runRegisterCommand(argc, argv))
        return *moved;
    // Created only after the commands that need no display, and after the context-sharing
    // attribute, which Qt requires to be set before the application object exists.
    QApplication app(argc, argv);
    const CommandLine commandLine = CommandLine::parse(app);
    // The installed menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.vazpay.VazPay"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("com.vazpay.VazPay")));
    quietRoutineOutput(commandLine.verbose);

    // Called before any of the program's files are opened below.
    FilePermissions::restrictNewFiles();
    const ProgramFolder folder(ProgramFolder::rootFor(commandLine.home));
    const AppSettings settings(folder.settingsFile());
    WindowLanguage::use(WindowLanguage::chosen(settings));
    const SystemClock clock;
    const ErrorLog errorLog(folder.errorLog(), clock, [&] { return secretTexts(folder, settings); });
    const ServerWordsInLog serverWords(errorLog);
    MessageBoxPrompt messageBoxes;
    LoggingPrompt prompt(messageBoxes, errorLog);
    SystemProcesses processes;
    return runOnProgramFolder(folder, prompt, processes, [&] {
        SystemDesktop desktop;
        const AppContext context{folder, settings, prompt, clock, desktop, processes};
        // Held until exec returns, so the main window lives for the whole event loop.
        const auto mainWindow = startMainWindow(context);
        return QApplication::exec();
    });
}
