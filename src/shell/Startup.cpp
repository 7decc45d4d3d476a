/*
 * Starts the program on its program folder. runOnProgramFolder locks the folder, prepares it for a
 * first start and runs the windows through the given callback, returning 1 when the lock is
 * refused or preparation fails. startMainWindow builds the main window and has the splash panel
 * present it.
 */
#include "shell/Startup.h"

#include "platform/Processes.h"
#include "shell/FirstStart.h"
#include "shell/PayProc_index.h"
#include "shell/ProgramFolderLock.h"
#include "shell/Prompt.h"
#include "shell/frmSplash.h"

std::unique_ptr<PayProc_index> startMainWindow(const AppContext& context)
{
    // The window is built before the splash so the splash can present it; the caller gets
    // ownership.
    auto mainWindow = std::make_unique<PayProc_index>(context);
    frmSplash splash;
    splash.presentMainWindow(*mainWindow);
    return mainWindow;
}

int runOnProgramFolder(const ProgramFolder& folder, Prompt& prompt, SystemProcesses& processes,
                       const std::function<int()>& runWindows)
{
    int exitCode = 0;
    {
        // The inner braces bound the lock's lifetime, so it is released before startAgainIfAsked
        // runs.
        const ProgramFolderLock lock(folder);
        if (!lock.isHeld()) {
            prompt.ask(nullptr, {Prompt::Icon::Warning, {}, lock.refusal(), Prompt::Buttons::Ok});
            return 1;
        }
        // An empty failure text means the folder is ready.
        if (const QString failure = FirstStart::prepare(folder); !failure.isEmpty()) {
            prompt.ask(nullptr, {Prompt::Icon::Critical, {}, failure, Prompt::Buttons::Ok});
            return 1;
        }
        exitCode = runWindows();
    }
    // The program folder is free again for a copy started in its place.
    processes.startAgainIfAsked();
    return exitCode;
}
