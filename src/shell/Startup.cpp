#include "shell/Startup.h"

#include "shell/PayProc_index.h"
#include "shell/frmSplash.h"

std::unique_ptr<PayProc_index> startMainWindow(const AppContext& context)
{
    auto mainWindow = std::make_unique<PayProc_index>(context);
    frmSplash splash;
    splash.presentMainWindow(*mainWindow);
    return mainWindow;
}
