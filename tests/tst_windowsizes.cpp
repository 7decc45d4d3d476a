/*
 * Each test starts the app through TestApp, opens windows by clicking their buttons, and checks
 * them with checkFits and checkNothingCut. Modal windows are reached through a ModalHandler
 * callback that runs on the opened window. Sizes a merchant gives are checked by enlarging the
 * window, closing it, opening it again and comparing. init builds a new TestApp and demo folder
 * before each test function and cleanup destroys it after, so every test starts from the same
 * prepared folder.
 */
#include "DemoProgramFolder.h"
#include "TestApp.h"

#include "app/PayProc_index.h"
#include "app/WindowLanguage.h"
#include "core/ProgramFolder.h"
#include "orders/OperatePayment.h"
#include "orders/OrderListModel.h"
#include "ui/Twips.h"
#include "ui/WindowSize.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTableView>

// Every window of the day, opened as the merchant opens it, on the screen
// this run is given (ctest runs it on a laptop's screen at scale 1 and 2, in
// English and in Norwegian, and with a large font): never smaller than its design where the screen has
// room, resizable, wholly on the screen, no caption cut, and back at the
// size the merchant gave it on the next opening.
class tst_WindowSizes : public QObject {
    Q_OBJECT

private slots:
    // Runs once before any test, so the language and font chosen here hold for every window of the
    // run; an unset or non-numeric font variable reads as 0 and is ignored.
    void initTestCase();
    // Runs before each test function.
    void init();
    // Runs after each test function, destroying the TestApp made by init.
    void cleanup();
    void mainWindow();
    void windowsOfTheMainWindow_data();
    void windowsOfTheMainWindow();
    void dialogsOfTheOperateWindow_data();
    void dialogsOfTheOperateWindow();
    void operateGridWidthsAreRemembered();
    void folderTreeGrowsWithTheSettingsWindow();

private:
    // Returns null if the window named OperatePayment_2 is not found, is never exposed, or its
    // list is still loading after 20 seconds; callers QVERIFY the result.
    OperatePayment* openOperate(PayProc_index& mainWindow);

    // Owned here between init and cleanup; null outside a test function.
    std::unique_ptr<TestApp> m_app;
};

namespace {

// The primary screen's area left for windows, which excludes any space the platform reserves, such
// as a taskbar.
QRect available()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// What is shown of a window with its frame fits the screen, and so does the
// design's size where the screen is large enough.
void checkFits(QWidget& window, QSize designed)
{
    // Title bar and borders. For example, a frame geometry of 820x640 around a geometry of 800x600
    // gives 20x40.
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    // The largest inner size whose frame still fits; with 1366x728 available and a 20x40 frame
    // this is 1346x688.
    const QSize room = available().size() - frame;
    // The design wins where the screen is large enough, otherwise the room does: a design 1000
    // wide with room 900 needs a minimum width of at least 900.
    QVERIFY2(window.minimumWidth() >= qMin(designed.width(), room.width()), qPrintable(window.objectName()));
    QVERIFY2(window.minimumHeight() >= qMin(designed.height(), room.height()),
             qPrintable(QStringLiteral("%1: at least %2 high, the design %3, the room %4")
                            .arg(window.objectName())
                            .arg(window.minimumHeight())
                            .arg(designed.height())
                            .arg(room.height())));
    // A window whose maximum equals its minimum could not be resized by the merchant.
    QVERIFY2(window.maximumWidth() > window.minimumWidth(), qPrintable(window.objectName()));
    QVERIFY2(window.maximumHeight() > window.minimumHeight(), qPrintable(window.objectName()));
    // The whole frame, title bar included, must lie inside the available area.
    QVERIFY2(available().contains(window.frameGeometry()),
             qPrintable(QStringLiteral("%1 at %2,%3 %4x%5")
                            .arg(window.objectName())
                            .arg(window.frameGeometry().x())
                            .arg(window.frameGeometry().y())
                            .arg(window.frameGeometry().width())
                            .arg(window.frameGeometry().height())));
}

// Every caption the merchant can see is whole: buttons, ticks and one-line
// labels have at least the room their text needs.
void checkNothingCut(const QWidget& window)
{
    // Reports a control smaller than its minimumSizeHint in either direction, naming it, its
    // window and its caption.
    const auto whole = [&window](const QWidget& control, const QString& text) {
        // isVisibleTo skips controls hidden inside the window, such as those on another page, and
        // blank captions need no room.
        if (!control.isVisibleTo(&window) || text.trimmed().isEmpty())
            return;
        const QSize needed = control.minimumSizeHint();
        QVERIFY2(control.width() >= needed.width() && control.height() >= needed.height(),
                 qPrintable(QStringLiteral("%1 in %2: \"%3\" has %4x%5 of %6x%7")
                                .arg(control.objectName(), window.objectName(), text)
                                .arg(control.width())
                                .arg(control.height())
                                .arg(needed.width())
                                .arg(needed.height())));
    };
    // QAbstractButton covers push buttons, check boxes and radio buttons alike.
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        whole(*button, button->text());
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        // A word-wrapped label may spread its text over several lines, so it is left out.
        if (!label->wordWrap())
            whole(*label, label->text());
    }
    // A box squeezed below its height shows no text at all. (The text box
    // of a list or of a date box is sized by it, and checked as it.)
    QList<const QWidget*> boxes;
    for (const QLineEdit* box : window.findChildren<QLineEdit*>()) {
        if (!qobject_cast<const QComboBox*>(box->parentWidget()) &&
            !qobject_cast<const QAbstractSpinBox*>(box->parentWidget()))
            boxes.append(box);
    }
    // QAbstractSpinBox also covers date and time boxes.
    for (const QAbstractSpinBox* box : window.findChildren<QAbstractSpinBox*>())
        boxes.append(box);
    // Only the height is checked for text boxes; their width is not.
    for (const QWidget* box : std::as_const(boxes)) {
        // QFAIL stops at the first box that is too short.
        if (box->isVisibleTo(&window) && box->height() < box->minimumSizeHint().height())
            QFAIL(qPrintable(QStringLiteral("%1 in %2 is %3 high of %4")
                                 .arg(box->objectName(), window.objectName())
                                 .arg(box->height())
                                 .arg(box->minimumSizeHint().height())));
    }
}

// Makes the window larger than it opened, as a merchant drags its corner.
QSize enlarge(QWidget& window)
{
    // Measured the same way as in checkFits, so the enlarged window still passes its fit check.
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    const QSize room = available().size() - frame;
    // For a 800x600 window with room 1346x688 this asks for 860x640; with room 840x620 it asks for
    // 840x620, and it never asks for less than the window's minimum size.
    const QSize wanted = (window.size() + QSize(60, 40)).boundedTo(room).expandedTo(window.minimumSize());
    window.resize(wanted);
    // The size the window actually took is returned, since the window may hold a smaller maximum
    // than was asked for; tests compare later openings with this value.
    return window.size();
}

} // namespace

void tst_WindowSizes::initTestCase()
{
    // Norwegian words are longer than English ones.
    if (qEnvironmentVariable("VAZPAY_TEST_LANGUAGE") == QLatin1String("nb"))
        WindowLanguage::use(WindowLanguage::Choice::NorwegianBokmal);
    // A merchant who reads better with a larger font.
    if (const int points = qEnvironmentVariableIntValue("VAZPAY_TEST_FONT_POINTS"); points > 0) {
        // Changing the application font before any window opens makes every window lay out with
        // the larger text.
        QFont font = QApplication::font();
        font.setPointSize(points);
        QApplication::setFont(font);
    }
}

void tst_WindowSizes::init()
{
    m_app = std::make_unique<TestApp>();
    // The test expects prepare to hand back an empty string.
    QCOMPARE(DemoProgramFolder::prepare(m_app->context().folder, 2026, m_app->clock.today(), {150, 2500}),
             QString());
    // openOperate looks for the window named OperatePayment_2, and this userdef sets txtDBid to
    // "2".
    UserDefinitions userdef = configuredUserdef();
    userdef.txtDBid = QStringLiteral("2");
    userdef.txtDataBase = QStringLiteral("Sales Manager");
    m_app->programFolder.writeUserdef(userdef);
}

void tst_WindowSizes::cleanup()
{
    m_app.reset();
}

OperatePayment* tst_WindowSizes::openOperate(PayProc_index& mainWindow)
{
    click(mainWindow, "cmdGetOperate");
    auto* window = mainWindow.findChild<OperatePayment*>(QStringLiteral("OperatePayment_2"));
    if (!window || !QTest::qWaitForWindowExposed(window))
        return nullptr;
    // The operate window is only measured once its order list has finished loading.
    if (!QTest::qWaitFor([window] { return !window->list().isLoading(); }, 20000))
        return nullptr;
    return window;
}

void tst_WindowSizes::mainWindow()
{
    QSize given;
    {
        // The first main window is destroyed at the closing brace, before the second launch.
        const auto mainWindow = m_app->launch();
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow.get()));
        // The main window's design size; checkFits accepts less only where the screen has too
        // little room.
        checkFits(*mainWindow, Twips::size(7755, 3495));
        checkNothingCut(*mainWindow);
        given = enlarge(*mainWindow);
        mainWindow->close();
    }
    // A new main window must open at the size the merchant gave the first.
    const auto again = m_app->launch();
    QVERIFY(QTest::qWaitForWindowExposed(again.get()));
    QCOMPARE(again->size(), given);
    checkFits(*again, Twips::size(7755, 3495));
}

void tst_WindowSizes::windowsOfTheMainWindow_data()
{
    // Each row names the button on the main window, the object name of the window it opens, and
    // that window's design size.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QSize>("designed");
    QTest::newRow("company") << "cmdUser"
                             << "CompanyDetails" << Twips::size(8400, 3495);
    QTest::newRow("customers") << "cmdCustomer"
                               << "CustomerDetails" << Twips::size(7755, 6300);
    QTest::newRow("settings") << "cmdGlobalSet"
                              << "GlobaleSettings" << Twips::size(6375, 3495);
    QTest::newRow("help") << "cmdHelp"
                          << "VazHelp" << Twips::size(6375, 3495);
    QTest::newRow("bill") << "cmdGetPrepare"
                          << "PrepPayment" << Twips::size(7755, 7590);
    // This row's design is given in pixels directly.
    QTest::newRow("payments") << "cmdPayments"
                              << "PaymentHistory" << QSize(860, 420);
}

void tst_WindowSizes::windowsOfTheMainWindow()
{
    QFETCH(QString, button);
    QFETCH(QString, window);
    QFETCH(QSize, designed);
    const auto mainWindow = m_app->launch();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow.get()));

    QSize given;
    // QVERIFY and QCOMPARE inside this callback only return from the callback, so a failure here
    // does not end the test function by itself.
    ModalHandler first(window, [&](QWidget& opened) {
        QVERIFY(QTest::qWaitForWindowExposed(&opened));
        checkFits(opened, designed);
        checkNothingCut(opened);
        given = enlarge(opened);
        QTest::keyClick(&opened, Qt::Key_Escape);
    });
    click(*mainWindow, button);
    QVERIFY(first.handled());
    // Catches a failure recorded inside the callback, which would otherwise leave the test running
    // on.
    QVERIFY(!QTest::currentTestFailed());

    QSize shown;
    ModalHandler second(window, [&](QWidget& opened) {
        QVERIFY(QTest::qWaitForWindowExposed(&opened));
        // Recorded before checkFits, so the comparison uses the size the window opened at.
        shown = opened.size();
        checkFits(opened, designed);
    });
    click(*mainWindow, button);
    QVERIFY(second.handled());
    QCOMPARE(shown, given);
}

void tst_WindowSizes::dialogsOfTheOperateWindow_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QSize>("designed");
    QTest::newRow("status") << "cmdChStatus"
                            << "ChangeStatus" << Twips::size(7725, 3765);
    QTest::newRow("comments") << "cmdShowDetails"
                              << "GetDetails" << Twips::size(7725, 3180);
    QTest::newRow("payment link") << "cmdSendLink"
                                  << "SendPaymentLink" << Twips::size(7200, 6300);
}

void tst_WindowSizes::dialogsOfTheOperateWindow()
{
    QFETCH(QString, button);
    QFETCH(QString, window);
    QFETCH(QSize, designed);
    const auto mainWindow = m_app->launch();
    OperatePayment* operate = openOperate(*mainWindow);
    QVERIFY(operate);
    // The operate window is held to the same design size as the bill window.
    checkFits(*operate, Twips::size(7755, 7590));
    checkNothingCut(*operate);

    auto* grid = child<QTableView>(*operate, "dbgOrder");
    grid->setFocus();
    // Moves to a row so the dialogs opened from the operate window have an order selected.
    QTest::keyClick(grid, Qt::Key_Down);
    QVERIFY(grid->currentIndex().isValid());

    ModalHandler dialog(window, [&](QWidget& opened) {
        QVERIFY(QTest::qWaitForWindowExposed(&opened));
        checkFits(opened, designed);
        checkNothingCut(opened);
        QTest::keyClick(&opened, Qt::Key_Escape);
    });
    click(*operate, button);
    QVERIFY(dialog.handled());
}

void tst_WindowSizes::operateGridWidthsAreRemembered()
{
    int given = 0;
    QSize windowGiven;
    {
        const auto mainWindow = m_app->launch();
        OperatePayment* operate = openOperate(*mainWindow);
        QVERIFY(operate);
        auto* grid = child<QTableView>(*operate, "dbgOrder");
        // 37 pixels wider than it opened, a width the grid would not pick by itself.
        given = grid->columnWidth(1) + 37;
        grid->setColumnWidth(1, given);
        windowGiven = enlarge(*operate);
        // Closing through cmdClose gives the window its own way of closing before it is opened
        // again.
        click(*operate, "cmdClose");
    }
    const auto mainWindow = m_app->launch();
    OperatePayment* operate = openOperate(*mainWindow);
    QVERIFY(operate);
    QCOMPARE(child<QTableView>(*operate, "dbgOrder")->columnWidth(1), given);
    // Both the column width and the window size must come back on the next opening.
    QCOMPARE(operate->size(), windowGiven);
}

void tst_WindowSizes::folderTreeGrowsWithTheSettingsWindow()
{
    const auto mainWindow = m_app->launch();
    int before = 0;
    int after = 0;
    ModalHandler settings("GlobaleSettings", [&](QWidget& window) {
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Easy Faktura, the first source with a setup.
        click(window, "cmdSourceNext");
        click(window, "cmdSourceNext");
        click(window, "cmdSetupSource");
        auto* tree = child<QWidget>(window, "Dir1");
        // QTRY_VERIFY polls while handling events until the tree is shown or its timeout passes.
        QTRY_VERIFY(tree->isVisible());
        // The window makes room for the setup once the events of its
        // showing are handled, as on the merchant's screen.
        const QSize designed = Twips::size(6375, 3495);
        // Only the height of the frame matters here, since the setup grows the window downward.
        const int frame = window.frameGeometry().height() - window.geometry().height();
        QTRY_VERIFY(window.minimumHeight() >= qMin(designed.height(), available().height() - frame));
        checkFits(window, designed);
        checkNothingCut(window);
        before = tree->height();
        // 120 pixels taller; the tree must take at least part of that height.
        window.resize(window.width(), window.height() + 120);
        QTRY_VERIFY(tree->height() > before);
        after = tree->height();
        // The setup is closed first, then the settings window.
        click(window, "cmdBrowseClose");
        click(window, "cmdClose");
    });
    click(*mainWindow, "cmdGlobalSet");
    QVERIFY(settings.handled());
    // Checked again outside the callback, because a failure that returned early from it leaves
    // after at 0.
    QVERIFY2(after > before, qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(after)));
}

VAZPAY_TEST_MAIN(tst_WindowSizes)
#include "tst_windowsizes.moc"
