/*
 * Tests how VAZ Pay names, starts, watches and closes the Sales Manager program of a shop. The
 * Shop fixture writes a Sales Manager database into a ShopFactory folder, marks source 2 as
 * located there and points the user definitions at it; operate() then opens the OperatePayment_2
 * window and waits for its order list to load. Several tests drive a TestApp whose processes
 * object records started commands, close requests, lookups and restarts, so those calls can be
 * compared afterwards. Two tests run real processes instead, and two call the static Processes
 * helpers directly.
 */
#include "SourceFixtures.h"
#include "TestApp.h"

#include "app/PayProc_index.h"
#include "app/SalesManagerControl.h"
#include "core/SharedState.h"
#include "data/Database.h"
#include "data/SettingsDatabase.h"
#include "orders/OperatePayment.h"
#include "orders/OrderListModel.h"
#include "platform/Processes.h"
#include "settings/GlobaleSettings.h"

#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeView>

#include <memory>

namespace {

using Running = Processes::Running;

// The prompt text expected when Operate finds a copy of Sales Manager that VAZ Pay started.
const QString kCloseWarning = QStringLiteral("Please close Sales Manager if it is still open.");
// The prompt text expected only when a saved source folder leads to a restart.
const QString kReload = QStringLiteral("VAZ Pay may reload now to refresh its current connections.");

// A program folder whose current source is SalesManager, located in
// "ShopFactory".
struct Shop {
    // Each failing step ends the whole run with qFatal, since no test below can go on without this
    // folder, database and configuration.
    Shop()
    {
        shopFolder = app.programFolder.folder().path(QStringLiteral("ShopFactory"));
        // The database gets rows built from the values 10 and 30, so the Operate list has orders
        // to show.
        SourceFixtures fixtures(3, app.clock.today());
        if (const QString failure =
                fixtures.writeSalesManager(shopFolder + QStringLiteral("/sm.mdb"), {10, 30});
            !failure.isEmpty())
            qFatal("%s", qPrintable(failure));
        const auto settings = SettingsDatabase::open(app.context().folder.settingsDatabase(), {});
        // Source ID 2 must match txtDBid below, or the main window would not treat the located
        // folder as its current source.
        if (!settings->setSourceLocation(2, true, QDir::toNativeSeparators(shopFolder)))
            qFatal("SalesManager not located");
        UserDefinitions userdef = configuredUserdef();
        userdef.txtDBid = QStringLiteral("2");
        userdef.txtDataBase = QStringLiteral("Sales Manager");
        userdef.txtDBpath = QDir::toNativeSeparators(shopFolder);
        app.programFolder.writeUserdef(userdef);
    }

    QString program() const { return shopFolder + QStringLiteral("/sm.exe"); }

    // Returns null if the window is missing, hidden or still loading after 20 seconds, so callers
    // must QVERIFY the result.
    OperatePayment* operate(PayProc_index& mainWindow)
    {
        click(mainWindow, "cmdGetOperate");
        auto* window = mainWindow.findChild<OperatePayment*>(QStringLiteral("OperatePayment_2"));
        if (!window || !window->isVisible() ||
            !QTest::qWaitFor([window] { return !window->list().isLoading(); }, 20000))
            return nullptr;
        return window;
    }

    TestApp app;
    QString shopFolder;
};

// Saves the folder of the current source again in the settings window.
void saveSourceFolder(PayProc_index& mainWindow, const QString& folder)
{
    // The handler is built before the click because the click opens the settings window, which is
    // modal.
    ModalHandler settings("GlobaleSettings", [&](QWidget& window) {
        click(window, "cmdSourceNext");
        click(window, "cmdSetupSource");
        auto* tree = child<QTreeView>(window, "Dir1");
        // The folder's index comes from the tree's own QFileSystemModel so that the click below
        // lands on the right row.
        const QModelIndex shop = qobject_cast<QFileSystemModel*>(tree->model())->index(folder);
        // The row is scrolled into view first, since visualRect only gives a usable point for a
        // visible row.
        tree->scrollTo(shop);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(shop).center());
        click(window, "cmdSaveBase");
        click(window, "cmdClose");
    });
    click(mainWindow, "cmdGlobalSet");
    QVERIFY(settings.handled());
}

} // namespace

class tst_SalesManager : public QObject {
    Q_OBJECT

private slots:
    // The Norwegian test sets a default locale, and resetting it here keeps later tests on the C
    // locale.
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void executableNames_data();
    void executableNames();
    void windowsProgramsGoThroughTheRunner_data();
    void windowsProgramsGoThroughTheRunner();
    void startedByTheMerchantIsNeverTouched();
    void onlyTheCopyVazPayStartedIsAskedToClose_data();
    void onlyTheCopyVazPayStartedIsAskedToClose();
    void startingNeedsALocatedProgram();
    void savedFolderRestartsOnlyAfterTheShopWindow();
    void standInIsClosedBeforeItsOrdersAreListed();
    void restartStartsTheSameProgramAgain();
};

// Rows for Processes::nameMatches against "sm.exe": letter case is ignored, a longer name that
// begins with it matches, and a shorter or different name does not.
void tst_SalesManager::executableNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("matches");
    QTest::newRow("the name") << "sm.exe" << true;
    QTest::newRow("other letter case") << "SM.EXE" << true;
    QTest::newRow("a longer name") << "sm.exe-helper" << true;
    QTest::newRow("shorter") << "sm.ex" << false;
    QTest::newRow("differs in the first six") << "sn.exe" << false;
    QTest::newRow("another program") << "smartd" << false;
}

void tst_SalesManager::executableNames()
{
    QFETCH(QString, name);
    QFETCH(bool, matches);
    QCOMPARE(Processes::nameMatches(name, QStringLiteral("sm.exe")), matches);
}

// The first bytes written to the file decide the expected command; the runner is used only when it
// is given and the file is a Windows program.
void tst_SalesManager::windowsProgramsGoThroughTheRunner_data()
{
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QString>("runner");
    QTest::addColumn<bool>("throughRunner");
    QTest::newRow("Windows program, runner installed") << QByteArray("MZ\x90") << "/usr/bin/wine" << true;
    QTest::newRow("Windows program, no runner") << QByteArray("MZ\x90") << "" << false;
    QTest::newRow("Linux program") << QByteArray("\x7f"
                                                 "ELF")
                                   << "/usr/bin/wine" << false;
}

void tst_SalesManager::windowsProgramsGoThroughTheRunner()
{
    QFETCH(QByteArray, start);
    QFETCH(QString, runner);
    QFETCH(bool, throughRunner);
    QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("Sales Manager/sm.exe"));
    QVERIFY(QDir().mkpath(QFileInfo(program).path()));
    QFile file(program);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(start);
    file.close();

    // In every row the working folder is the program's own folder; without the runner the program
    // runs directly with no arguments.
    const Processes::Command command = Processes::commandFor(program, runner);
    QCOMPARE(command.workingFolder, QFileInfo(program).path());
    QCOMPARE(command.program, throughRunner ? runner : program);
    QCOMPARE(command.arguments, throughRunner ? QStringList{program} : QStringList{});
}

// Process 77 is running before launch and was not started by VAZ Pay. After Operate there is no
// prompt, and even 900 ms later no process list was read and no close was requested.
void tst_SalesManager::startedByTheMerchantIsNeverTouched()
{
    Shop shop;
    shop.app.processes.setRunning({{77, QStringLiteral("sm.exe")}});
    const auto mainWindow = shop.app.launch();
    QVERIFY(shop.operate(*mainWindow));
    QVERIFY(shop.app.prompt.shown().isEmpty());
    QTest::qWait(900);
    QCOMPARE(shop.app.processes.lookups(), 0);
    QVERIFY(shop.app.processes.closeRequests().isEmpty());
}

// In each row the copy VAZ Pay started has ID 4242. A close is requested only if 4242 is still
// running under the name sm.exe: the merchant's copy 77 is left alone, and an ID now held by bash
// is not asked to close.
void tst_SalesManager::onlyTheCopyVazPayStartedIsAskedToClose_data()
{
    QTest::addColumn<QList<Running>>("running");
    QTest::addColumn<QList<qint64>>("closeRequests");
    QTest::newRow("still open, beside the merchant's own copy")
        << QList<Running>{{77, "sm.exe"}, {4242, "sm.exe"}} << QList<qint64>{4242};
    QTest::newRow("closed by the merchant") << QList<Running>{{77, "sm.exe"}} << QList<qint64>{};
    QTest::newRow("its ID now another program's") << QList<Running>{{4242, "bash"}} << QList<qint64>{};
}

void tst_SalesManager::onlyTheCopyVazPayStartedIsAskedToClose()
{
    QFETCH(QList<Running>, running);
    QFETCH(QList<qint64>, closeRequests);
    Shop shop;
    const auto mainWindow = shop.app.launch();
    click(*mainWindow, "cmdOpenSM");
    QCOMPARE(shop.app.processes.started().size(), 1);
    const Processes::Command started = shop.app.processes.started().first();
    QCOMPARE(started.program, shop.program());
    QCOMPARE(started.workingFolder, shop.shopFolder);
    SalesManagerControl& control = mainWindow->salesManager();
    // VazCallSalesMan holds the ID of the started copy as text, here "4242".
    QCOMPARE(control.VazCallSalesMan(), QStringLiteral("4242"));

    shop.app.processes.setRunning(running);
    QVERIFY(shop.operate(*mainWindow));
    QCOMPARE(shop.app.prompt.texts(), QStringList{kCloseWarning});
    QCOMPARE(shop.app.prompt.shown().first().icon, Prompt::Icon::Information);
    // Right after Operate, CloseTicks is 2, and VazCallSalesMan is already "0" when a close was
    // requested.
    QCOMPARE(control.CloseTicks(), 2);
    QCOMPARE(control.VazCallSalesMan(),
             closeRequests.isEmpty() ? QStringLiteral("4242") : QStringLiteral("0"));

    // Six steps in all, over two seconds; a close request is made once.
    QTRY_COMPARE_WITH_TIMEOUT(control.CloseTicks(), 7, 5000);
    // When the steps finish, the stored ID is cleared, so the copy is no longer known.
    QCOMPARE(control.VazCallSalesMan(), QString());
    QCOMPARE(shop.app.processes.closeRequests(), closeRequests);
    // Half a second after the last step CloseTicks is still 7, so the steps have stopped.
    QTest::qWait(500);
    QCOMPARE(control.CloseTicks(), 7);

    // Closing is over: the next Operate asks nothing.
    mainWindow->findChild<OperatePayment*>(QStringLiteral("OperatePayment_2"))->close();
    shop.app.prompt.clear();
    QVERIFY(shop.operate(*mainWindow));
    QVERIFY(shop.app.prompt.shown().isEmpty());
}

// A failed start shows a Warning that names the command and the error text, and it stores no
// process ID.
void tst_SalesManager::startingNeedsALocatedProgram()
{
    Shop shop;
    shop.app.processes.setStartFailure(QStringLiteral("No such file or directory"));
    const auto mainWindow = shop.app.launch();
    click(*mainWindow, "cmdOpenSM");
    QCOMPARE(shop.app.prompt.texts(),
             QStringList{QStringLiteral("ShopFactory SalesManager could not be started:\r\n") +
                         Processes::describe(Processes::commandFor(shop.program(), {})) +
                         QStringLiteral("\r\nNo such file or directory")});
    QCOMPARE(shop.app.prompt.shown().first().icon, Prompt::Icon::Warning);
    QCOMPARE(mainWindow->salesManager().VazCallSalesMan(), QString());

    // Never located.
    QVERIFY(SettingsDatabase::open(shop.app.context().folder.settingsDatabase(), {})
                ->setSourceLocation(2, true, QStringLiteral("/srv/shop")));
    const auto settingsFile = Database::open(shop.app.context().folder.settingsDatabase());
    // Setting SourcePath to NULL leaves source 2 with no location, which gives the install message
    // instead of a start attempt.
    QVERIFY(settingsFile->execute("UPDATE tblSource SET SourcePath = NULL WHERE ID = 2"));
    shop.app.prompt.clear();
    click(*mainWindow, "cmdOpenSM");
    QCOMPARE(shop.app.prompt.texts(),
             QStringList{"You may have installed SF SalesManager on your system to use it."});
    QCOMPARE(shop.app.prompt.shown().first().buttons, Prompt::Buttons::Ok);
    // The count is still 1 from the failed start above, so nothing was started without a location.
    QCOMPARE(shop.app.processes.started().size(), 1);
}

// Saving the folder before any Operate gives no restart and no reload prompt. After Operate has
// set SmIndexRet, the same save shows the reload prompt, restarts once and clears SmIndexRet.
void tst_SalesManager::savedFolderRestartsOnlyAfterTheShopWindow()
{
    Shop shop;
    const auto mainWindow = shop.app.launch();
    saveSourceFolder(*mainWindow, shop.shopFolder);
    QCOMPARE(shop.app.processes.restarts(), 0);
    QVERIFY(!shop.app.prompt.texts().contains(kReload));

    OperatePayment* orders = shop.operate(*mainWindow);
    QVERIFY(orders);
    QVERIFY(mainWindow->state().SmIndexRet);
    orders->close();
    shop.app.prompt.clear();
    saveSourceFolder(*mainWindow, shop.shopFolder);
    QCOMPARE(shop.app.prompt.texts().last(), kReload);
    QCOMPARE(shop.app.prompt.shown().last().icon, Prompt::Icon::Information);
    QCOMPARE(shop.app.processes.restarts(), 1);
    QVERIFY(!mainWindow->state().SmIndexRet);
}

void tst_SalesManager::standInIsClosedBeforeItsOrdersAreListed()
{
    // The default locale is set to Norwegian Bokmål before the shop is built; cleanup() sets it
    // back to C.
    QLocale::setDefault(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
    Shop shop;
    // A real program is copied to sm.exe, and SystemProcesses forwards the calls to the system, so
    // it really starts and is really asked to close.
    QVERIFY(QFile::copy(QStringLiteral(VAZPAY_SM_STANDIN), shop.program()));
    SystemProcesses system;
    shop.app.processes.forwardTo(&system);
    const auto mainWindow = shop.app.launch();
    click(*mainWindow, "cmdOpenSM");
    QVERIFY(shop.app.prompt.shown().isEmpty());
    const qint64 started = mainWindow->salesManager().VazCallSalesMan().toLongLong();
    QVERIFY(started > 0);
    QTRY_VERIFY(!system.runningNamed(QStringLiteral("sm.exe")).isEmpty());

    OperatePayment* orders = shop.operate(*mainWindow);
    QVERIFY(orders);
    QCOMPARE(shop.app.prompt.texts(), QStringList{kCloseWarning});
    QCOMPARE(shop.app.processes.closeRequests(), QList<qint64>{started});
    // The test waits for this file to appear in the shop folder after the close request.
    const QString closed = shop.shopFolder + QStringLiteral("/sm-closed.txt");
    QTRY_VERIFY(QFile::exists(closed));
    const auto stillRunning = [&system, started] {
        const QList<Running> running = system.runningNamed(QStringLiteral("sm.exe"));
        return std::any_of(running.cbegin(), running.cend(),
                           [started](const Running& process) { return process.id == started; });
    };
    // The process with the started ID must be gone before the order list is checked for rows.
    QTRY_VERIFY(!stillRunning());
    QVERIFY(orders->list().rowCount() > 0);
}

// The child runs with VAZPAY_HOME set to the app folder and gets "restart" plus both folders as
// arguments; it must end normally with code 0.
void tst_SalesManager::restartStartsTheSameProgramAgain()
{
    // The program run by a child of its own, restarted from inside the modal
    // settings window, as a merchant does by saving the shop's folder.
    Shop shop;
    const QString folder = shop.app.context().folder.root();
    QProcess first;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VAZPAY_HOME"), folder);
    first.setProcessEnvironment(environment);
    first.start(QStringLiteral(VAZPAY_CRASH_CHILD), {QStringLiteral("restart"), folder, shop.shopFolder});
    // If the wait fails, the child's standard error becomes the failure message.
    QVERIFY2(first.waitForFinished(30000), first.readAllStandardError().constData());
    QCOMPARE(first.exitStatus(), QProcess::NormalExit);
    QCOMPARE(first.exitCode(), 0);

    QFile report(folder + QStringLiteral("/restarted"));
    // The report is waited for up to 20 seconds after the child has ended, and only once it has
    // content.
    QTRY_VERIFY_WITH_TIMEOUT(report.exists() && report.size() > 0, 20000);
    QVERIFY(report.open(QIODevice::ReadOnly));
    // The report must say the lock was held and repeat the home folder and the same arguments as
    // the first run.
    QCOMPARE(QString::fromUtf8(report.readAll()),
             QStringLiteral("lock=held\nhome=%1\narguments=restart %1 %2\n").arg(folder, shop.shopFolder));
}

VAZPAY_TEST_MAIN(tst_SalesManager)
#include "tst_salesmanager.moc"
