/*
 * Builds the main window behind the start-up panel, and runs one program session on a program
 * folder under its lock. runOnProgramFolder keeps the lock in an inner block, so it is released
 * before startAgainIfAsked can start a replacement copy on the same folder.
 */
#include "app/Startup.h"

#include "app/FirstStart.h"
#include "app/PayProc_index.h"
#include "app/ProgramFolderLock.h"
#include "app/frmSplash.h"
#include "platform/Processes.h"
#include "ui/Prompt.h"

std::unique_ptr<PayProc_index> startMainWindow(const AppContext& context)
{
    auto mainWindow = std::make_unique<PayProc_index>(context);
    frmSplash splash;
    // The panel lives only for this call; the main window is handed back to the caller, who owns
    // it.
    splash.presentMainWindow(*mainWindow);
    return mainWindow;
}

int runOnProgramFolder(const ProgramFolder& folder, Prompt& prompt, SystemProcesses& processes,
                       const std::function<int()>& runWindows)
{
    int exitCode = 0;
    {
        const ProgramFolderLock lock(folder);
        if (!lock.isHeld()) {
            // A refused lock stops the run at once with exit code 1, before the folder is touched.
            prompt.ask(nullptr, {Prompt::Icon::Warning, {}, lock.refusal(), Prompt::Buttons::Ok});
            return 1;
        }
        // The lock's destructor still releases it when this early return is taken.
        if (const auto failure = FirstStart::prepare(folder)) {
            prompt.ask(nullptr, {Prompt::Icon::Critical,
                                 {},
                                 failure->shown(),
                                 Prompt::Buttons::Ok,
                                 false,
                                 failure->english()});
            return 1;
        }
        exitCode = runWindows();
    }
    // The program folder is free again for a copy started in its place.
    processes.startAgainIfAsked();
    return exitCode;
}
