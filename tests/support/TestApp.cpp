/*
 * Wires the recording seams into one AppContext, declared last so every member it refers to exists
 * first.
 */
#include "TestApp.h"

#include "app/PayProc_index.h"
#include "app/Startup.h"

TestApp::TestApp()
    : settings(programFolder.folder().settingsFile())
    , m_context{programFolder.folder(), settings, prompt, clock, desktop, processes}
{}

TestApp::~TestApp() = default;

std::unique_ptr<PayProc_index> TestApp::launch()
{
    return startMainWindow(m_context);
}
