#include "platform/Desktop.h"
#include "platform/FilePermissions.h"
#include "platform/Processes.h"
#include "settings/AppSettings.h"
#include "shell/AppContext.h"
#include "shell/Clock.h"
#include "shell/FirstStart.h"
#include "shell/MessageBoxPrompt.h"
#include "shell/PayProc_index.h"
#include "shell/ProgramFolder.h"
#include "shell/ProgramFolderLock.h"
#include "shell/Startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // The payment window's web view shares its graphics contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vazpay"));

    FilePermissions::restrictNewFiles();
    MessageBoxPrompt prompt;
    const ProgramFolder folder(ProgramFolder::defaultRoot());
    SystemProcesses processes;
    int exitCode = 0;
    {
        const ProgramFolderLock lock(folder);
        if (!lock.isHeld()) {
            prompt.ask(nullptr, {Prompt::Icon::Warning, {}, lock.refusal(), Prompt::Buttons::Ok});
            return 1;
        }
        if (const QString failure = FirstStart::prepare(folder); !failure.isEmpty()) {
            prompt.ask(nullptr, {Prompt::Icon::Critical, {}, failure, Prompt::Buttons::Ok});
            return 1;
        }

        const AppSettings settings(folder.settingsFile());
        const SystemClock clock;
        SystemDesktop desktop;
        const AppContext context{folder, settings, prompt, clock, desktop, processes};
        const auto mainWindow = startMainWindow(context);
        exitCode = QApplication::exec();
    }
    // The program folder is free again for a copy started in its place.
    processes.startAgainIfAsked();
    return exitCode;
}
