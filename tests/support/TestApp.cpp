#include "TestApp.h"

#include "shell/PayProc_index.h"
#include "shell/Startup.h"

TestApp::TestApp()
    : settings(programFolder.folder().settingsFile())
    , m_context{programFolder.folder(), settings, prompt, clock, desktop, processes}
{}

TestApp::~TestApp() = default;

std::unique_ptr<PayProc_index> TestApp::launch()
{
    return startMainWindow(m_context);
}
