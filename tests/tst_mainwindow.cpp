/*
 * Exercises the splash screen and the main window as a merchant meets them. Most slots build a
 * TestApp, write a configured user definition into the program folder, launch the main window,
 * then inspect the visible buttons, the shared state flags WizardLoaded and SelectionOpen, the
 * recorded prompts and the windows caught by ModalHandler. Each data-driven slot pairs a _data
 * table with a body that fetches the columns by name, so the column names and types must match
 * between the two. Recovery of payments at startup is tested by seeding unpaid bills and payment
 * journal entries before launch, then reading the order database and the journal afterwards.
 */
#include "JournalFixture.h"
#include "TestApp.h"

#include "app/PayProc_index.h"
#include "app/frmSplash.h"
#include "core/AppInfo.h"
#include "data/Database.h"
#include "data/SettingsDatabase.h"
#include "payment/PaymentJournal.h"
#include "ui/Highlight.h"
#include "ui/MessageBoxPrompt.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

namespace {

// The order here is the order visibleButtons reports. The expected lists in setupModeEntry_data
// follow it, because comparing QStringLists is sensitive to order.
const QStringList kAllButtons{"cmdUser",       "cmdCustomer",   "cmdGlobalSet",   "cmdHelp",
                              "cmdChngData",   "cmdChngPP",     "cmdChngCur",     "cmdOpenSM",
                              "cmdGetPrepare", "cmdGetOperate", "cmdSetupWizard", "cmdExit"};

// Keeps kAllButtons order and drops hidden buttons, so an expected list must be written in that
// same order.
QStringList visibleButtons(const QWidget& window)
{
    QStringList visible;
    for (const QString& name : kAllButtons) {
        if (shows(window, name))
            visible.append(name);
    }
    return visible;
}

QPushButton* button(const QWidget& window, const char* name)
{
    return child<QPushButton>(window, QString::fromLatin1(name));
}

} // namespace

class tst_MainWindow : public QObject {
    Q_OBJECT

private slots:
    void splashShowsVersionAndHandsOver();
    void controlsCarryTheirCaptions_data();
    void controlsCarryTheirCaptions();
    void setupModeEntry_data();
    void setupModeEntry();
    void setupModeOpensCompanyDetailsAtOnce();
    void openListRefusesOtherButtons_data();
    void openListRefusesOtherButtons();
    void closingAListEndsTheSelection();
    void prepareAndOperateNeedProviderAndCurrency_data();
    void prepareAndOperateNeedProviderAndCurrency();
    void secondaryWindowsAreHighlightedAndPlaced();
    void f1OpensTheTutorial();
    void exitEndsTheRun();
    void pendingPaymentsAreMarkedAtStart();
    void lockedOrdersWaitForTheNextTry();
    void pendingPaymentIsFoundInAYearsLongJournal();
    void enterPressesTheButtonOfTheMode();
    void enterStartsTheWizardInSetupMode();
    void messageBoxesAreAsWideAsTheirTitle();
};

void tst_MainWindow::splashShowsVersionAndHandsOver()
{
    // The splash label must match AppInfo's label. The splash size is 6000 by 1830 twips,
    // converted with Twips::toPixels.
    QCOMPARE(AppInfo::versionLabel(), QStringLiteral("VAZ Pay V 1.17"));
    frmSplash splash;
    QCOMPARE(child<QLabel>(splash, "lbSwV")->text(), QStringLiteral("VAZ Pay V 1.17"));
    QCOMPARE(splash.width(), Twips::toPixels(6000));
    QCOMPARE(splash.height(), Twips::toPixels(1830));

    QWidget mainWindow;
    // Handing over must show the given window and hide the splash, both of which are checked.
    splash.presentMainWindow(mainWindow);
    QVERIFY(mainWindow.isVisible());
    QVERIFY(!splash.isVisible());
}

// One row per control, holding its caption with & marking the access key and its tooltip, which is
// empty where the control has none. For combo boxes the caption is the placeholder text.
void tst_MainWindow::controlsCarryTheirCaptions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("cmdUser") << "cmdUser"
                             << "&User"
                             << "Company Details";
    QTest::newRow("cmdCustomer") << "cmdCustomer"
                                 << "&Customer"
                                 << "Customer Details";
    QTest::newRow("cmdGlobalSet") << "cmdGlobalSet"
                                  << "&Settings"
                                  << "Source, Provider, Language";
    QTest::newRow("cmdHelp") << "cmdHelp"
                             << "He&lp"
                             << "";
    QTest::newRow("Label1") << "Label1"
                            << "Current Data Source"
                            << "";
    QTest::newRow("Label2") << "Label2"
                            << "Current Payment Provider"
                            << "";
    QTest::newRow("Label3") << "Label3"
                            << "Primary Currency"
                            << "";
    QTest::newRow("cmdChngData") << "cmdChngData"
                                 << "C&hange"
                                 << "";
    QTest::newRow("cmdChngPP") << "cmdChngPP"
                               << "Ch&ange"
                               << "";
    QTest::newRow("cmdChngCur") << "cmdChngCur"
                                << "Cha&nge"
                                << "";
    QTest::newRow("cmdSaveData") << "cmdSaveData"
                                 << "Sa&ve"
                                 << "";
    QTest::newRow("cmdCloseData") << "cmdCloseData"
                                  << "Clos&e"
                                  << "";
    QTest::newRow("cmdSavePP") << "cmdSavePP"
                               << "Sa&ve"
                               << "";
    QTest::newRow("cmdClosePP") << "cmdClosePP"
                                << "Clos&e"
                                << "";
    QTest::newRow("cmdSaveCur") << "cmdSaveCur"
                                << "Sa&ve"
                                << "";
    QTest::newRow("cmdCloseCur") << "cmdCloseCur"
                                 << "Clos&e"
                                 << "";
    QTest::newRow("cmdGetPrepare") << "cmdGetPrepare"
                                   << "&Prepare Bill"
                                   << "";
    QTest::newRow("cmdGetOperate") << "cmdGetOperate"
                                   << "&Operate"
                                   << "";
    QTest::newRow("cmdSetupWizard") << "cmdSetupWizard"
                                    << "Setup &Wizard"
                                    << "";
    QTest::newRow("cmdExit") << "cmdExit"
                             << "E&xit"
                             << "";
    QTest::newRow("ComboDB") << "ComboDB"
                             << "Select Database"
                             << "";
    QTest::newRow("ComboPP") << "ComboPP"
                             << "Select Payment Provider"
                             << "";
    QTest::newRow("ComboCurr") << "ComboCurr"
                               << "Select Currency"
                               << "";
}

void tst_MainWindow::controlsCarryTheirCaptions()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, toolTip);
    TestApp app;
    app.programFolder.writeUserdef(configuredUserdef());
    const auto mainWindow = app.launch();
    QCOMPARE(mainWindow->objectName(), QStringLiteral("PayProc_index"));
    QCOMPARE(mainWindow->windowTitle(), QStringLiteral(" VAZ Pay"));
    // The main window has a fixed size of 7755 by 3495 twips and no maximize button, checked again
    // in every row.
    QCOMPARE(mainWindow->size(), Twips::size(7755, 3495));
    QVERIFY(!(mainWindow->windowFlags() & Qt::WindowMaximizeButtonHint));

    QWidget* control = findNamed(*mainWindow, name);
    QVERIFY(control);
    QString text;
    // Where the caption comes from depends on the widget type. Any other type leaves text empty,
    // so the compare below fails.
    if (auto* asButton = qobject_cast<QPushButton*>(control))
        text = asButton->text();
    else if (auto* asLabel = qobject_cast<QLabel*>(control))
        text = asLabel->text();
    else if (auto* asList = qobject_cast<QComboBox*>(control))
        text = asList->placeholderText();
    QCOMPARE(text, caption);
    QCOMPARE(control->toolTip(), toolTip);
}

// Setup mode is expected when either the e-mail or the provider is empty. The last row shows that
// a single space is not treated as missing.
void tst_MainWindow::setupModeEntry_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("provider");
    QTest::addColumn<bool>("setupMode");
    QTest::addColumn<QStringList>("visible");
    // In setup mode only Help, Setup Wizard and Exit remain visible.
    const QStringList setup{"cmdHelp", "cmdSetupWizard", "cmdExit"};
    QTest::newRow("both set") << "ordre@fjordkaffe.no"
                              << "Cardia" << false
                              << QStringList{"cmdUser",       "cmdCustomer",   "cmdGlobalSet", "cmdHelp",
                                             "cmdChngData",   "cmdChngPP",     "cmdChngCur",   "cmdOpenSM",
                                             "cmdGetPrepare", "cmdGetOperate", "cmdExit"};
    QTest::newRow("no e-mail") << ""
                               << "Cardia" << true << setup;
    QTest::newRow("no provider") << "ordre@fjordkaffe.no"
                                 << "" << true << setup;
    QTest::newRow("neither") << ""
                             << "" << true << setup;
    QTest::newRow("blank e-mail counts as set")
        << " "
        << "Cardia" << false << QStringList{"cmdUser",       "cmdCustomer",   "cmdGlobalSet", "cmdHelp",
                                            "cmdChngData",   "cmdChngPP",     "cmdChngCur",   "cmdOpenSM",
                                            "cmdGetPrepare", "cmdGetOperate", "cmdExit"};
}

void tst_MainWindow::setupModeEntry()
{
    QFETCH(QString, email);
    QFETCH(QString, provider);
    QFETCH(bool, setupMode);
    QFETCH(QStringList, visible);
    TestApp app;
    UserDefinitions values = configuredUserdef();
    values.txtTempComEmail = email;
    values.txtPP = provider;
    app.programFolder.writeUserdef(values);

    const auto mainWindow = app.launch();
    QCOMPARE(mainWindow->state().WizardLoaded, setupMode);
    QCOMPARE(visibleButtons(*mainWindow), visible);
    QCOMPARE(child<QLineEdit>(*mainWindow, "txtDataBase")->text(), values.txtDataBase);
    QCOMPARE(child<QLineEdit>(*mainWindow, "txtPP")->text(), provider);
    QCOMPARE(child<QLineEdit>(*mainWindow, "txtCurrISO")->text(), values.txtCurrISO);
    // The settings database password is compared in every row, so it must not depend on the mode.
    QCOMPARE(app.context().settings.settingsDatabasePassword(), QStringLiteral("Morvel631kdT"));
    QVERIFY(app.context().openSettings());

    // In setup mode the wizard button sits in the bottom row between Help and Exit. It is at least
    // 4335 twips wide, is the default button and has a fixed background colour.
    if (setupMode) {
        const QPushButton* wizard = button(*mainWindow, "cmdSetupWizard");
        // In the bottom row between Help and Exit, where Prepare Bill and
        // Operate stand otherwise.
        const QRect help = button(*mainWindow, "cmdHelp")->geometry();
        const QRect exit = button(*mainWindow, "cmdExit")->geometry();
        QCOMPARE(wizard->geometry().center().y(), help.center().y());
        QVERIFY(wizard->geometry().left() > help.right());
        QVERIFY(wizard->geometry().right() < exit.left());
        QVERIFY(wizard->width() >= Twips::toPixels(4335));
        // Being the default button is what lets Enter start the wizard in
        // enterStartsTheWizardInSetupMode.
        QVERIFY(wizard->isDefault());
        QCOMPARE(wizard->palette().color(QPalette::Button), QColor(236, 225, 181));
    }
}

void tst_MainWindow::setupModeOpensCompanyDetailsAtOnce()
{
    // No user definition is written, so the launch comes up in setup mode.
    TestApp app;
    QString title;
    // Registered before launch, because the Company Details page opens on its own as the program
    // starts.
    ModalHandler companyDetails("CompanyDetails", [&](QWidget& window) { title = window.windowTitle(); });
    const auto mainWindow = app.launch();
    // Polled, because the page opens after launch has returned.
    QTRY_VERIFY(companyDetails.handled());
    QCOMPARE(title, QStringLiteral("VAZ Pay Setup Wizard - Company Details"));
    QVERIFY(mainWindow->state().WizardLoaded);
}

void tst_MainWindow::openListRefusesOtherButtons_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("warning");
    // Each warning ends in two spaces, and the compare is exact.
    QTest::newRow("source") << "cmdChngData"
                            << "ComboDB"
                            << "Please finalize Source selection before going to the next step.  ";
    QTest::newRow("provider") << "cmdChngPP"
                              << "ComboPP"
                              << "Please finalize Provider selection before going to the next step.  ";
    QTest::newRow("currency") << "cmdChngCur"
                              << "ComboCurr"
                              << "Please finalize Currency selection before going to the next step.  ";
}

void tst_MainWindow::openListRefusesOtherButtons()
{
    QFETCH(QString, change);
    QFETCH(QString, list);
    QFETCH(QString, warning);
    TestApp app;
    app.programFolder.writeUserdef(configuredUserdef());
    const auto mainWindow = app.launch();

    // Opening a list hides its own Change button and sets SelectionOpen.
    click(*mainWindow, change);
    QVERIFY(shows(*mainWindow, list));
    QVERIFY(!shows(*mainWindow, change));
    QVERIFY(mainWindow->state().SelectionOpen);

    // Every action except Help must be refused: these six buttons plus the Change buttons of the
    // other two lists.
    QStringList refusing{"cmdUser",   "cmdCustomer",   "cmdGlobalSet",
                         "cmdOpenSM", "cmdGetPrepare", "cmdGetOperate"};
    for (const QString& other : {"cmdChngData", "cmdChngPP", "cmdChngCur"}) {
        if (other != change)
            refusing.append(other);
    }
    for (const QString& name : refusing) {
        // Cleared before each click, so each refusal must produce exactly one warning.
        app.prompt.clear();
        click(*mainWindow, name);
        QCOMPARE(app.prompt.texts(), QStringList{warning});
        QCOMPARE(app.prompt.shown().first().icon, Prompt::Icon::Warning);
        QCOMPARE(app.prompt.shown().first().title, QStringLiteral("VAZ Pay"));
        QCOMPARE(mainWindow->state().SelectionOpen, true);
        // A refused click must not leave cmdUser highlighted.
        QVERIFY2(!Highlight::isMarked(*button(*mainWindow, "cmdUser")), qPrintable(name));
    }
    QCOMPARE(visibleButtons(*mainWindow).contains(change), false);

    // Help is never refused.
    app.prompt.clear();
    // Help opens its window even while a list is open, and no warning is shown.
    ModalHandler help("VazHelp", [](QWidget& window) { click(window, "cmdClose"); });
    click(*mainWindow, "cmdHelp");
    QVERIFY(help.handled());
    QVERIFY(app.prompt.shown().isEmpty());
}

void tst_MainWindow::closingAListEndsTheSelection()
{
    TestApp app;
    app.programFolder.writeUserdef(configuredUserdef());
    // A snapshot of the file's bytes, used to show that closing without saving writes nothing.
    const QByteArray userdef = app.programFolder.userdefBytes();
    const auto mainWindow = app.launch();

    click(*mainWindow, "cmdChngPP");
    QVERIFY(shows(*mainWindow, "cmdClosePP"));
    // Right after opening, Close is shown and Save is not.
    QVERIFY(!shows(*mainWindow, "cmdSavePP"));
    click(*mainWindow, "cmdClosePP");
    QVERIFY(!shows(*mainWindow, "ComboPP"));
    QVERIFY(!shows(*mainWindow, "cmdClosePP"));
    QVERIFY(shows(*mainWindow, "cmdChngPP"));
    QVERIFY(!mainWindow->state().SelectionOpen);
    // Closing clears the combo's selection.
    QCOMPARE(child<QComboBox>(*mainWindow, "ComboPP")->currentText(), QString());
    // Byte-for-byte equal, so closing a list never rewrites the user definition.
    QCOMPARE(app.programFolder.userdefBytes(), userdef);

    // Once the selection has ended, another list opens without a warning.
    click(*mainWindow, "cmdChngData");
    QVERIFY(shows(*mainWindow, "ComboDB"));
    QVERIFY(app.prompt.shown().isEmpty());
}

// For both Prepare Bill and Operate: with no provider, ask for one and open ComboPP; with a
// provider but no currency, ask for a currency and open ComboCurr. With both set, Prepare Bill
// opens PrepPayment, and Operate opens neither a window nor a list.
void tst_MainWindow::prepareAndOperateNeedProviderAndCurrency_data()
{
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("openedList");
    QTest::addColumn<QString>("openedWindow");
    // Each pass adds two rows, tagged for example "cmdGetPrepare, neither".
    for (const QString pressed : {"cmdGetPrepare", "cmdGetOperate"}) {
        const QByteArray tag = pressed.toLatin1();
        QTest::newRow(tag + ", neither")
            << pressed << QString() << QString() << QStringList{"Please add Payment Provider. "} << "ComboPP"
            << QString();
        QTest::newRow(tag + ", no currency")
            << pressed << "Cardia" << QString() << QStringList{"Please select Currency. "} << "ComboCurr"
            << QString();
    }
    QTest::newRow("cmdGetPrepare, both set") << "cmdGetPrepare"
                                             << "Cardia"
                                             << "NOK" << QStringList{} << QString() << "PrepPayment";
    QTest::newRow("cmdGetOperate, both set") << "cmdGetOperate"
                                             << "Cardia"
                                             << "NOK" << QStringList{} << QString() << QString();
}

void tst_MainWindow::prepareAndOperateNeedProviderAndCurrency()
{
    QFETCH(QString, pressed);
    QFETCH(QString, provider);
    QFETCH(QString, currency);
    QFETCH(QStringList, messages);
    QFETCH(QString, openedList);
    QFETCH(QString, openedWindow);
    TestApp app;
    app.programFolder.writeUserdef(configuredUserdef());
    const auto mainWindow = app.launch();
    // The state as a later window may leave it while the main window runs.
    mainWindow->state().userdef.txtPP = provider;
    mainWindow->state().userdef.txtCurrISO = currency;

    QPoint placed;
    ModalHandler window(openedWindow.isEmpty() ? QStringLiteral("none") : openedWindow,
                        [&placed](QWidget& opened) { placed = opened.frameGeometry().topLeft(); });
    click(*mainWindow, pressed);
    // handled() must be true exactly when the row expects a window.
    QCOMPARE(window.handled(), !openedWindow.isEmpty());
    if (window.handled())
        QCOMPARE(placed, mainWindow->frameGeometry().topLeft());
    QCOMPARE(app.prompt.texts(), messages);
    for (const auto& shown : app.prompt.shown())
        QCOMPARE(shown.icon, Prompt::Icon::Warning);
    // Only the expected list may be shown, and SelectionOpen must be set exactly when one is.
    for (const QString list : {"ComboDB", "ComboPP", "ComboCurr"})
        QCOMPARE(shows(*mainWindow, list), list == openedList);
    QCOMPARE(mainWindow->state().SelectionOpen, !openedList.isEmpty());
}

void tst_MainWindow::secondaryWindowsAreHighlightedAndPlaced()
{
    TestApp app;
    app.programFolder.writeUserdef(configuredUserdef());
    const auto mainWindow = app.launch();
    // Secondary windows open 1380 twips right of the main window's top-left corner, at the same
    // height.
    const QPoint expected = mainWindow->frameGeometry().topLeft() + QPoint(Twips::toPixels(1380), 0);

    struct Secondary {
        const char* buttonName;
        const char* windowName;
        QSize size;
    };
    // Each window has its own size in twips. The handler records the highlight state while the
    // window is open, then closes it with cmdClose.
    for (const auto& [buttonName, windowName, expectedSize] :
         {Secondary{"cmdUser", "CompanyDetails", Twips::size(8400, 3495)},
          Secondary{"cmdCustomer", "CustomerDetails", Twips::size(7755, 6300)},
          Secondary{"cmdHelp", "VazHelp", Twips::size(6375, 3495)}}) {
        bool highlighted = false;
        QPoint placed;
        QSize size;
        ModalHandler handler(QString::fromLatin1(windowName), [&](QWidget& window) {
            // Checked while the window is still open, because the highlight must last only that
            // long.
            highlighted = Highlight::isMarked(*button(*mainWindow, buttonName));
            placed = window.frameGeometry().topLeft();
            size = window.size();
            click(window, QStringLiteral("cmdClose"));
        });
        click(*mainWindow, QString::fromLatin1(buttonName));
        QVERIFY2(handler.handled(), windowName);
        QVERIFY2(highlighted, buttonName);
        QCOMPARE(placed, expected);
        QCOMPARE(size, expectedSize);
        // After closing, none of the column buttons is still highlighted.
        for (const char* column : {"cmdUser", "cmdCustomer", "cmdGlobalSet", "cmdHelp"})
            QVERIFY2(!Highlight::isMarked(*button(*mainWindow, column)), column);
    }
}

void tst_MainWindow::f1OpensTheTutorial()
{
    TestApp app;
    app.programFolder.writeUserdef(configuredUserdef());
    const auto mainWindow = app.launch();
    // The window must be active for F1 to reach it.
    QVERIFY(QTest::qWaitForWindowActive(mainWindow.get()));
    QTest::keyClick(mainWindow.get(), Qt::Key_F1);
    // In a window of the program's own, whatever the desktop can open.
    auto* tutorial = mainWindow->findChild<QWidget*>(QStringLiteral("TutorialWindow"));
    QVERIFY(tutorial && tutorial->isVisible());
    // Polled, because the page loads after the key press. The URL must be the local tutorial
    // index.
    QTRY_COMPARE(child<QWebEngineView>(*tutorial, "TutorialPage")->url(),
                 QUrl::fromLocalFile(app.context().folder.tutorialIndex()));
    // Nothing was handed to the desktop's own opener.
    QVERIFY(app.desktop.opened().isEmpty());
    tutorial->close();
}

void tst_MainWindow::exitEndsTheRun()
{
    TestApp app;
    app.programFolder.writeUserdef(configuredUserdef());
    const QByteArray userdef = app.programFolder.userdefBytes();
    const auto mainWindow = app.launch();
    // The run ends: the event loop returns, it does not just lose its window.
    QTimer::singleShot(0, mainWindow.get(), [&mainWindow] { click(*mainWindow, "cmdExit"); });
    QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(1); });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!mainWindow->isVisible());
    // Exit neither rewrites the user definition nor shows a prompt.
    QCOMPARE(app.programFolder.userdefBytes(), userdef);
    QVERIFY(app.prompt.shown().isEmpty());
}

void tst_MainWindow::pendingPaymentsAreMarkedAtStart()
{
    TestApp app;
    app.programFolder.writeUserdef(configuredUserdef());
    const QString bills = app.context().folder.orderDatabase();
    // addUnpaidBill returns an empty string on success.
    QCOMPARE(app.programFolder.addUnpaidBill(4, QDateTime(QDate(2026, 12, 11), QTime(10, 0)), 100),
             QString());
    const PaymentJournal journal(app.context().folder.paymentJournal());
    const QDateTime accepted(QDate(2026, 12, 11), QTime(10, 5));
    // Two authorised entries: one for bill 4, which exists, and one for 99, which has no bill.
    // append returns nothing on success.
    for (const QString reference : {"0000000004-1", "0000000099-1"})
        QVERIFY(!journal.append({reference,
                                 accepted,
                                 Context::BillPreparation,
                                 reference,
                                 "Cardia",
                                 1,
                                 PaymentJournal::Outcome::Authorised,
                                 bills,
                                 {}}));

    const auto mainWindow = app.launch();
    QTRY_COMPARE(app.prompt.shown().size(), 1);
    // The single prompt names only the reference that matched no bill.
    QVERIFY(app.prompt.texts().first().contains(QStringLiteral("yet: 0000000099-1.")));
    auto bill =
        Database::open(bills)->query(QStringLiteral("SELECT * FROM tblOrder WHERE OrderID = '0000000004-1'"));
    bill->first();
    // The matched bill is now at status 5.
    QCOMPARE(bill->integer(QStringLiteral("PaymentStatusID")), 5);
    // Only the unmatched entry stays pending.
    QCOMPARE(journal.pending().size(), 1);
}

void tst_MainWindow::lockedOrdersWaitForTheNextTry()
{
    TestApp app;
    app.programFolder.writeUserdef(configuredUserdef());
    const QString bills = app.context().folder.orderDatabase();
    const PaymentJournal journal(app.context().folder.paymentJournal());
    QStringList references;
    for (int number = 4; number <= 6; ++number) {
        // The pattern only fits single-digit numbers, which is enough for 4 to 6.
        const QString reference = QStringLiteral("000000000%1-1").arg(number);
        references.append(reference);
        QCOMPARE(app.programFolder.addUnpaidBill(number, QDateTime(QDate(2026, 12, 11), QTime(10, 0)), 100),
                 QString());
        PaymentJournal::Entry accepted;
        accepted.id = reference;
        accepted.time = QDateTime(QDate(2026, 12, 11), QTime(10, 5));
        accepted.reference = reference;
        accepted.provider = QStringLiteral("Cardia");
        accepted.databasePath = bills;
        QVERIFY(!journal.append(accepted));
    }
    const auto otherProgram = Database::open(bills);
    // An exclusive transaction with a write holds the lock, so the program cannot record these
    // orders.
    QVERIFY(otherProgram->execute(QStringLiteral("BEGIN EXCLUSIVE")));
    QVERIFY(otherProgram->execute(QStringLiteral("UPDATE tblOrder SET Amount = Amount")));

    const auto mainWindow = app.launch();
    // Tried once the window stands, not before.
    QVERIFY(app.prompt.shown().isEmpty());
    QTRY_COMPARE(app.prompt.shown().size(), 1);
    // Rolled back only after the prompt, so the lock is held for the whole attempt.
    QVERIFY(otherProgram->execute(QStringLiteral("ROLLBACK")));
    // All three references are listed, joined by comma and space.
    QVERIFY2(app.prompt.texts().first().contains(QStringLiteral("yet: %1.").arg(references.join(", "))),
             qPrintable(app.prompt.texts().first()));
    QCOMPARE(journal.pending().size(), 3);
    // One wait for the held database; the other orders in it were not tried.
    int failedTries = 0;
    for (const auto& entry : journal.entries())
        failedTries += entry.outcome == PaymentJournal::Outcome::RecordingFailed ? 1 : 0;
    // Only one RecordingFailed entry was appended for the locked database.
    QCOMPARE(failedTries, 1);
}

void tst_MainWindow::pendingPaymentIsFoundInAYearsLongJournal()
{
    TestApp app;
    app.programFolder.writeUserdef(configuredUserdef());
    const QString bills = app.context().folder.orderDatabase();
    QCOMPARE(app.programFolder.addUnpaidBill(4, QDateTime(QDate(2026, 12, 11), QTime(10, 0)), 100),
             QString());
    // Years of conversations and no checkpoint yet, as after an update.
    const PaymentJournal journal(app.context().folder.paymentJournal());
    // The fixture fills the journal with entries for another database and no checkpoint, before
    // the real entry is appended at its end.
    QCOMPARE(JournalFixture::write(journal.path(), {20000, 100}, QDate(2026, 12, 10),
                                   app.context().folder.path(QStringLiteral("elsewhere"))),
             QString());
    PaymentJournal::Entry accepted;
    accepted.id = QStringLiteral("c1");
    accepted.time = QDateTime(QDate(2026, 12, 11), QTime(10, 5));
    accepted.reference = QStringLiteral("0000000004-1");
    accepted.provider = QStringLiteral("Cardia");
    accepted.databasePath = bills;
    QVERIFY(!journal.append(accepted));

    const auto mainWindow = app.launch();
    // The database is reopened on each poll, so the status is read fresh.
    const auto status = [&bills] {
        auto bill = Database::open(bills)->query(
            QStringLiteral("SELECT PaymentStatusID FROM tblOrder WHERE OrderID = '0000000004-1'"));
        bill->first();
        return bill->integer(QStringLiteral("PaymentStatusID"));
    };
    // Up to 20 seconds are allowed, because the whole long journal has to be read.
    QTRY_COMPARE_WITH_TIMEOUT(status(), 5, 20000);
    QVERIFY2(app.prompt.shown().isEmpty(), qPrintable(app.prompt.texts().join("\n")));
    // The look left a checkpoint past it: the next look reads nothing before.
    QVERIFY(QFile::exists(journal.checkpointPath()));
    // After the checkpoint, a quick look finds nothing still pending.
    QVERIFY(journal.pendingIfQuick()->entries.isEmpty());
}

void tst_MainWindow::enterPressesTheButtonOfTheMode()
{
    TestApp app;
    app.programFolder.writeUserdef(configuredUserdef());
    const auto mainWindow = app.launch();
    QVERIFY(QTest::qWaitForWindowActive(mainWindow.get()));
    // A focused button is what Enter presses.
    ModalHandler help("VazHelp", [](QWidget&) {});
    button(*mainWindow, "cmdHelp")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(help.handled());
    // Without one, in normal mode, Enter presses nothing.
    mainWindow->setFocus();
    QTest::keyClick(mainWindow.get(), Qt::Key_Return);
    // With no focused button in normal mode, Enter opens no modal window.
    QVERIFY(!QApplication::activeModalWidget());
}

void tst_MainWindow::enterStartsTheWizardInSetupMode()
{
    TestApp app; // nothing configured: setup mode
    int wizardPages = 0;
    // Watching before the start: the wizard's first page opens on its own.
    auto first = std::make_unique<ModalHandler>("CompanyDetails", [&](QWidget&) { ++wizardPages; });
    const auto mainWindow = app.launch();
    QTRY_VERIFY(first->handled());
    // Dropped so that only the second handler counts the page opened by Enter.
    first.reset();
    ModalHandler again("CompanyDetails", [&](QWidget&) { ++wizardPages; });
    mainWindow->activateWindow();
    mainWindow->setFocus();
    QTest::keyClick(mainWindow.get(), Qt::Key_Return);
    QVERIFY(again.handled());
    // Two pages in all: the one at startup and the one opened by Enter.
    QCOMPARE(wizardPages, 2);
}

void tst_MainWindow::messageBoxesAreAsWideAsTheirTitle()
{
    const QString title = QStringLiteral("VAZ Pay Setup Wizard - Company Details of the merchant");
    // Built without a parent, straight from a prompt description, so no main window is needed.
    const auto box = MessageBoxPrompt::makeBox(
        nullptr, {Prompt::Icon::None, title, QStringLiteral("Hi."), Prompt::Buttons::Ok});
    box->show();
    // Room for the title and the title bar's own buttons beside it.
    QVERIFY(box->width() >= box->fontMetrics().horizontalAdvance(title) + 100);
    box->hide();
}

VAZPAY_TEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
