#pragma once

// How to write a window test
// --------------------------
// A TestApp is one run of the program against a temporary program folder,
// with every seam replaced: prompts are recorded and answered from a script
// (prompt), "now" is fixed (clock), documents handed to the desktop are
// recorded (desktop), and so is what is asked of other programs (processes).
//
//     TestApp app;                                  // folder filled as on first start
//     app.programFolder.writeUserdef(configuredUserdef());
//     auto mainWindow = app.launch();               // exactly as the program starts
//     click(*mainWindow, "cmdGetPrepare");
//     QCOMPARE(app.prompt.texts(), QStringList{"Please select Currency. "});
//
// A window that is opened modally blocks the click that opens it; let a
// ModalHandler act on it and close it:
//
//     ModalHandler help("VazHelp", [&](QWidget& window) { click(window, "cmdClose"); });
//     click(*mainWindow, "cmdHelp");
//     QVERIFY(help.handled());
//
// A window can also be built directly on app.context() and a SharedState,
// shown, and driven through the helpers of WidgetDriver.h. Afterwards check
// what reached the files and databases of app.programFolder.

#include "FixedClock.h"
#include "RecordingDesktop.h"
#include "RecordingProcesses.h"
#include "ScriptedPrompt.h"
#include "TestProgramFolder.h"
#include "WidgetDriver.h"

#include "core/AppContext.h"
#include "core/AppSettings.h"

#include <QApplication>
#include <QTest>

#include <memory>

class PayProc_index;

class TestApp {
public:
    TestApp();
    ~TestApp();

    const AppContext& context() const { return m_context; }
    // Starts the main window as the program does.
    std::unique_ptr<PayProc_index> launch();

    TestProgramFolder programFolder;
    AppSettings settings;
    ScriptedPrompt prompt;
    FixedClock clock;
    RecordingDesktop desktop;
    RecordingProcesses processes;

private:
    AppContext m_context;
};

// The main of a window test whose windows may hold a web view.
#define VAZPAY_TEST_MAIN(TestObject)                                                                         \
    int main(int argc, char* argv[])                                                                         \
    {                                                                                                        \
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);                                          \
        QApplication app(argc, argv);                                                                        \
        TestObject test;                                                                                     \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
