/*
 * Drives the settings window (GlobaleSettings) as a user would, through named child widgets and a
 * scripted prompt that records every message and answers questions in the order given. Each test
 * builds a Fixture: a TestApp with a written userdef file, a shared state holding the same
 * definitions, and an open SettingsDatabase that the window is given and the test reads rows back
 * from. Helpers step the source and provider carousels, browse the folder tree, and count rows in
 * source databases written by SourceFixtures. The tests cover the carousels, locating and
 * connecting sources, merchant accounts, disconnecting, language choice in and out of the wizard,
 * and one path from the main window to the operate view.
 */
#include "SourceFixtures.h"
#include "TestApp.h"

#include "app/PayProc_index.h"
#include "core/SharedState.h"
#include "core/UserdefFile.h"
#include "data/Database.h"
#include "data/SettingsDatabase.h"
#include "orders/OperatePayment.h"
#include "orders/OrderListModel.h"
#include "settings/GlobaleSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTreeView>

#include <optional>

namespace {

// Fixed day handed to SourceFixtures, so the written source databases do not depend on the clock.
const QDate kToday(2026, 12, 12);
// Prompt texts join their lines with CR LF, so expected texts are built with it.
const QString kCrLf = QStringLiteral("\r\n");

using Answer = Prompt::Answer;

// Per-test setup. The constructor writes the configured userdef into both the shared state and the
// program folder before opening the settings database, so the window and the file agree from the
// start.
struct Fixture {
    Fixture()
    {
        state.userdef = configuredUserdef();
        app.programFolder.writeUserdef(state.userdef);
        // The window is given this same object, so rows it writes are visible through source() and
        // provider() without reopening.
        auto opened = SettingsDatabase::open(folder().settingsDatabase(), {});
        if (!opened)
            qFatal("%s", qPrintable(opened.error()));
        settings.emplace(std::move(*opened));
    }

    const ProgramFolder& folder() const { return app.programFolder.folder(); }

    // Builds the window over the app context, the shared state and the fixture's settings, then
    // shows it and waits for it to become active; a window that never does only logs a warning.
    std::unique_ptr<GlobaleSettings> openWindow()
    {
        auto window = std::make_unique<GlobaleSettings>(app.context(), state, *settings);
        window->show();
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("The settings window did not become active");
        return window;
    }

    // A source program's database written under "sources/<folder>".
    QString writeSource(int source, const QString& folderName)
    {
        // Returns the folder, not the file, since browsing picks folders. Source 2 writes sm.mdb,
        // source 3 FaktDb.MDB, and any other id db.mdb: the file name each of those source rows
        // names.
        const QString folderPath = folder().path(QStringLiteral("sources/") + folderName);
        SourceFixtures fixtures(7, kToday);
        const SourceFixtures::Scale scale{8, 20};
        const QString failure =
            source == 2   ? fixtures.writeSalesManager(folderPath + QStringLiteral("/sm.mdb"), scale)
            : source == 3 ? fixtures.writeEasyFaktura(folderPath + QStringLiteral("/FaktDb.MDB"), scale)
                          : fixtures.writeHotelReservation(folderPath + QStringLiteral("/db.mdb"), scale);
        // A fixture that cannot be written stops the run, since every later check would read a
        // missing file.
        if (!failure.isEmpty())
            qFatal("%s", qPrintable(failure));
        return folderPath;
    }

    // Read the stored rows straight from the shared settings; the result is dereferenced, so the
    // id must exist.
    SourceRow source(int id) const { return *settings->sourceById(id); }
    ProviderRow provider(int id) const { return *settings->providerById(id); }

    TestApp app;
    SharedState state;
    // Optional only because SettingsDatabase comes from open() and is emplaced in the constructor
    // body; qFatal stops the run otherwise, so it is set once construction finishes.
    std::optional<SettingsDatabase> settings;
};

// Runs a query whose one result column is aliased n and returns that integer from the first row;
// callers either count(*) or select a single value under that alias.
int count(const QString& databaseFile, const QString& sql)
{
    auto rows = Database::open(databaseFile)->query(sql);
    // A failing query ends the run and prints the database error.
    if (!rows)
        qFatal("%s", qPrintable(rows.error()));
    rows->first();
    return rows->integer(QStringLiteral("n"));
}

// Both look the child widget up by object name through the shared child helper.
QString text(const QWidget& window, const QString& name)
{
    return child<QLineEdit>(window, name)->text();
}

bool ticked(const QWidget& window, const QString& name)
{
    return child<QCheckBox>(window, name)->isChecked();
}

// Steps the carousels as the clicks say ("S+" source Next, "S-" source Prev,
// "P+", "P-" the same for providers, "L" the language list opened and
// closed) and returns what each click showed ("S2", "P1", "L").
QString stepThrough(const QWidget& window, const QString& clicks)
{
    QStringList shown;
    // Steps are separated by single spaces, so "S+ S+" is two clicks.
    for (const QString& step : clicks.split(u' ')) {
        if (step == QLatin1String("L")) {
            click(window, "cmdChngLang");
            click(window, "cmdCloseLang");
            shown.append(step);
            continue;
        }
        // The first letter picks the carousel and the last character the direction; anything not
        // ending in "+" steps back.
        const bool source = step.startsWith(u'S');
        const bool forward = step.endsWith(u'+');
        click(window,
              QStringLiteral("cmd%1%2").arg(source ? "Source" : "Provider", forward ? "Next" : "Prev"));
        // Records the carousel letter followed by the id shown afterwards: "S" and an id box
        // showing 2 give "S2".
        shown.append(step.left(1) + text(window, source ? "txtSourceID" : "txtProviderID"));
    }
    return shown.join(u' ');
}

// Presses Prev once before stepping forward until the id box shows the wanted id. Until an arrow
// is pressed the Setup button stays hidden even on the wanted row, so at least one click is
// needed.
void showSource(const QWidget& window, int id)
{
    stepThrough(window, QStringLiteral("S-"));
    while (text(window, "txtSourceID") != QString::number(id))
        stepThrough(window, QStringLiteral("S+"));
}

// A do-while, so at least one Next is pressed; on a fresh window the first Next shows provider 1,
// as the carousel rows expect ("P+" gives "P1").
void showProvider(const QWidget& window, int id)
{
    // The window opens showing the current provider: the arrows make it the one set up.
    do
        stepThrough(window, QStringLiteral("P+"));
    while (text(window, "txtProviderID") != QString::number(id));
}

// The merchant picks the root volume and then the folder in the tree.
void browseTo(const QWidget& window, const QString& folder)
{
    // Picks the root entry of the drive box by its native text, so the tree can reach any absolute
    // folder the tests write.
    pick(window, "Drive1", QDir::toNativeSeparators(QDir::rootPath()));
    auto* tree = child<QTreeView>(window, "Dir1");
    // A path can only be turned into an index through a QFileSystemModel, so any other model fails
    // here.
    auto* model = qobject_cast<QFileSystemModel*>(tree->model());
    QVERIFY(model);
    // QFileSystemModel::index gives an invalid index for a path it cannot resolve, which fails the
    // check below.
    const QModelIndex index = model->index(folder);
    QVERIFY(index.isValid());
    // Moving the current index alone offers Save without any prompt, as
    // arrowingThroughTheTreeSaysNothing expects.
    tree->setCurrentIndex(index);
    // Enter checks the folder the merchant moved to.
    QTest::keyClick(tree, Qt::Key_Return);
}

// The message shown when the expected file is in the chosen folder: a fixed first line, CR LF,
// then the file's full path with native separators.
QString foundAt(const QString& folder, const QString& file)
{
    return QStringLiteral("The file was found at:") + kCrLf + QDir::toNativeSeparators(folder + u'/' + file);
}

} // namespace

// Every test function builds its own Fixture, so no window, prompt script or database state
// carries over between tests or data rows.
class tst_SettingsWindow : public QObject {
    Q_OBJECT

private slots:
    void carouselsStepByIdAndRestartEachOther_data();
    void carouselsStepByIdAndRestartEachOther();
    void shownRowGivesPictureTipTickAndSetup();
    void connectEasyFakturaByBrowsing();
    void heldEasyFakturaStoresNothing();
    void iMagicFolderNeedsTheProgramsName_data();
    void iMagicFolderNeedsTheProgramsName();
    void closingTheBrowserAsksToSave();
    void unreadableVolumeOffersRetry();
    void disconnectAndTickAgain();
    void currentSourceCannotBeDisconnected();
    void savingTheCurrentSourcesFolderRewritesUserdef();
    void currentSourcesFolderUserdefCannotHoldChangesNothing();
    void browserReachesHiddenFoldersAndOpensAtTheSource();
    void arrowingThroughTheTreeSaysNothing();
    void merchantAccountIsStoredAsTyped();
    void closeAsksOnlyWhenSomethingChanged();
    void emptyMerchantIdIsRefused();
    void authorizeOnlyOnlyWhereOffered();
    void disconnectingProviders();
    void languageListIsSorted();
    void languagePickAndClose();
    void languagePickAndSave();
    void failedLanguagePickCannotBeSaved();
    void languageInTheWizard();
    void connectedSourceOpensInOperate();
};

// Each row gives the clicks and what each click showed. A fresh window shows source 1 and provider
// 1, yet the first source Next gives 2 while the first provider Next gives 1. Stepping one
// carousel restarts the other, and opening the language list restarts both: "S+ S+ P+ S+" gives
// "S2 S3 P1 S2", because P+ restarts the sources and the next S+ shows 2 again.
void tst_SettingsWindow::carouselsStepByIdAndRestartEachOther_data()
{
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<QString>("shown");
    QTest::newRow("first source Next shows row 2") << "S+"
                                                   << "S2";
    QTest::newRow("first source Prev shows the last") << "S-"
                                                      << "S4";
    QTest::newRow("sources wrap forward") << "S+ S+ S+ S+"
                                          << "S2 S3 S4 S1";
    // Five Prev steps: 4, 3, 2, 1, then round to the last, 4.
    QTest::newRow("sources wrap back") << "S- S- S- S- S-"
                                       << "S4 S3 S2 S1 S4";
    QTest::newRow("first provider Next shows row 1") << "P+ P+"
                                                     << "P1 P2";
    // Prev on providers also starts from the end: 5, then 4.
    QTest::newRow("first provider Prev shows the last") << "P- P-"
                                                        << "P5 P4";
    QTest::newRow("providers wrap forward") << "P+ P+ P+ P+ P+ P+"
                                            << "P1 P2 P3 P4 P5 P1";
    QTest::newRow("provider arrows restart the sources") << "S+ S+ P+ S+"
                                                         << "S2 S3 P1 S2";
    QTest::newRow("source arrows restart the providers") << "P+ P+ S- P+"
                                                         << "P1 P2 S4 P1";
    QTest::newRow("the language list restarts both") << "S+ S+ P+ P+ L S+ P+"
                                                     << "S2 S3 P1 P2 L S2 P1";
}

void tst_SettingsWindow::carouselsStepByIdAndRestartEachOther()
{
    QFETCH(QString, clicks);
    QFETCH(QString, shown);
    Fixture fixture;
    const auto window = fixture.openWindow();
    QCOMPARE(stepThrough(*window, clicks), shown);
    // No carousel step may raise a prompt.
    QVERIFY(fixture.app.prompt.shown().isEmpty());
}

// Checks what the shown source and provider rows put into the window: picture, tooltip, connected
// tick, and whether Setup is offered.
void tst_SettingsWindow::shownRowGivesPictureTipTickAndSetup()
{
    Fixture fixture;
    // Source 3 is stored as connected at a folder that holds nothing; here the window only shows
    // the stored tick.
    QVERIFY(fixture.settings->setSourceLocation(3, true, fixture.folder().path("sources/Easy Faktura")));
    // A picture missing from the installation leaves its box empty.
    QVERIFY(QFile::remove(fixture.folder().imageFile(QStringLiteral("source_faktura.gif"))));
    const auto window = fixture.openWindow();
    // The title ends in a space, which the comparison keeps.
    QCOMPARE(window->windowTitle(), QStringLiteral("Settings "));
    // It opens on the desk's current source and provider; Setup waits for the arrows.
    QCOMPARE(text(*window, "txtSourceID"), QStringLiteral("1"));
    QCOMPARE(child<QLabel>(*window, "picSource")->toolTip(), fixture.source(1).tip);
    QCOMPARE(text(*window, "txtProviderID"), QStringLiteral("1"));
    QCOMPARE(child<QLabel>(*window, "picProvider")->toolTip(), fixture.provider(1).tip);
    QVERIFY(!shows(*window, "cmdSetupSource"));
    QVERIFY(!shows(*window, "cmdSetupProvider"));
    QVERIFY(!shows(*window, "FrameBaseBrowse"));
    QVERIFY(!shows(*window, "FrameMerchantID"));
    QVERIFY(!shows(*window, "FrameLangSelect"));
    // The current language is shown as "( code ) name" from the configured userdef.
    QCOMPARE(text(*window, "txtDefLang"), QStringLiteral("( no ) Norsk"));

    stepThrough(*window, QStringLiteral("S+"));
    auto* picture = child<QLabel>(*window, "picSource");
    QVERIFY(picture->isVisible());
    QVERIFY(!picture->pixmap().isNull());
    QCOMPARE(picture->toolTip(), fixture.source(2).tip);
    // Source 2 is unconnected; outside setup its tick is shown but disabled.
    QVERIFY(!ticked(*window, "CheckAddSource"));
    QVERIFY(!child<QCheckBox>(*window, "CheckAddSource")->isEnabled());
    QVERIFY(shows(*window, "cmdSetupSource"));

    stepThrough(*window, QStringLiteral("S+"));
    QVERIFY(ticked(*window, "CheckAddSource"));
    // Source 3's picture was removed above, so its box holds no pixmap, while the tick still shows
    // the stored connection.
    QVERIFY(picture->pixmap().isNull());

    // The own register is not located by browsing.
    stepThrough(*window, QStringLiteral("S+ S+"));
    // Two more Next steps wrap from 3 past 4 back to 1.
    QCOMPARE(text(*window, "txtSourceID"), QStringLiteral("1"));
    QVERIFY(ticked(*window, "CheckAddSource"));
    QVERIFY(!shows(*window, "cmdSetupSource"));

    // S+ moves to source 2, which offers Setup; P+ then restarts the sources, hiding the source
    // Setup while showing the provider's.
    stepThrough(*window, QStringLiteral("S+ P+"));
    QVERIFY(shows(*window, "cmdSetupProvider"));
    QVERIFY(!shows(*window, "cmdSetupSource"));
    QCOMPARE(child<QLabel>(*window, "picProvider")->toolTip(), fixture.provider(1).tip);
    // A source step in turn hides the provider Setup.
    stepThrough(*window, QStringLiteral("S+"));
    QVERIFY(!shows(*window, "cmdSetupProvider"));
    QVERIFY(fixture.app.prompt.shown().isEmpty());
}

// Locates source 3 by browsing, in a folder whose name holds an apostrophe and a non-ASCII letter.
// Save must store the connection and path and prepare the source file once: the first save adds
// three status rows and sets one value in the Farge table, and a second save over the prepared
// file changes neither.
void tst_SettingsWindow::connectEasyFakturaByBrowsing()
{
    Fixture fixture;
    const QString folder = fixture.writeSource(3, QStringLiteral("O'Neil Ø/Easy Faktura"));
    const QString faktura = folder + QStringLiteral("/FaktDb.MDB");
    // A copy whose name differs in letter case only is not Easy Faktura's file.
    const QString lowerCase = fixture.folder().path(QStringLiteral("sources/lower"));
    QVERIFY(QDir().mkpath(lowerCase));
    QVERIFY(QFile::copy(faktura, lowerCase + QStringLiteral("/faktdb.mdb")));

    const auto window = fixture.openWindow();
    // Counts sourceFolderSaved emissions, which the window sends after storing a source folder.
    QSignalSpy folderSaved(window.get(), &GlobaleSettings::sourceFolderSaved);
    showSource(*window, 3);
    click(*window, "cmdSetupSource");
    QVERIFY(shows(*window, "FrameBaseBrowse"));
    QVERIFY(shows(*window, "LabBrowse"));
    QVERIFY(shows(*window, "Drive1"));
    QVERIFY(child<QCheckBox>(*window, "CheckAddSource")->isEnabled());
    // While browsing, the controls that would leave the setup or change the row are hidden, Save
    // included until a folder holding the file is chosen.
    for (const char* hidden :
         {"cmdClose", "cmdSetupSource", "cmdSaveBase", "cmdSourceNext", "cmdSourcePrev", "FrameLang"})
        QVERIFY2(!shows(*window, hidden), hidden);

    // Its name differs in letter case: the folder does not hold the file.
    browseTo(*window, lowerCase);
    // Exactly one prompt, naming the path with the capitalisation the source expects.
    QCOMPARE(fixture.app.prompt.texts(),
             QStringList{QStringLiteral("The file is not in this folder:") + kCrLf +
                         QDir::toNativeSeparators(lowerCase + QStringLiteral("/FaktDb.MDB"))});
    // A folder without the file offers no Save.
    QVERIFY(!shows(*window, "cmdSaveBase"));
    fixture.app.prompt.clear();

    browseTo(*window, folder);
    QCOMPARE(fixture.app.prompt.texts(), QStringList{foundAt(folder, "FaktDb.MDB")});
    // A found file is reported with the information icon, the drive box closes, and the tick shows
    // the pending connection.
    QCOMPARE(fixture.app.prompt.shown().first().icon, Prompt::Icon::Information);
    QVERIFY(ticked(*window, "CheckAddSource"));
    QVERIFY(!shows(*window, "Drive1"));
    // Nothing is stored before Save.
    QVERIFY(!fixture.source(3).connected);
    QCOMPARE(count(faktura, "SELECT count(*) AS n FROM tblStatus WHERE StatusNr >= 10"), 0);

    click(*window, "cmdSaveBase");
    // Saving adds no prompt to the one shown while browsing.
    QCOMPARE(fixture.app.prompt.shown().size(), 1);
    const SourceRow stored = fixture.source(3);
    QVERIFY(stored.connected);
    QCOMPARE(stored.path, QDir::toNativeSeparators(folder));
    // The first save adds status numbers 10 through 12 and sets MenyValgt in row 1 to the value
    // compared on the next line.
    QCOMPARE(count(faktura, "SELECT count(*) AS n FROM tblStatus WHERE StatusNr BETWEEN 10 AND 12"), 3);
    QCOMPARE(count(faktura, "SELECT MenyValgt AS n FROM Farge WHERE FargeId = 1"), 7798903);
    QCOMPARE(folderSaved.count(), 1);
    // Back in the main view, the tick showing what is stored.
    QVERIFY(!shows(*window, "FrameBaseBrowse"));
    QVERIFY(shows(*window, "FrameLang"));
    QVERIFY(shows(*window, "cmdClose"));
    QVERIFY(shows(*window, "cmdSetupSource"));
    QVERIFY(ticked(*window, "CheckAddSource"));
    QVERIFY(!child<QCheckBox>(*window, "CheckAddSource")->isEnabled());
    // Saving a source folder here leaves the userdef file with its configured contents.
    QCOMPARE(UserdefFile::read(fixture.folder().userdefFile()), configuredUserdef());

    // The merchant set his own colours since; connecting again writes nothing.
    QVERIFY(Database::open(faktura)->execute("UPDATE Farge SET MenyValgt = 1 WHERE FargeId = 1"));
    click(*window, "cmdSetupSource");
    browseTo(*window, folder);
    click(*window, "cmdSaveBase");
    // Still three status rows and the value set by hand: the second save finds the file prepared
    // and leaves it alone.
    QCOMPARE(count(faktura, "SELECT count(*) AS n FROM tblStatus WHERE StatusNr >= 10"), 3);
    QCOMPARE(count(faktura, "SELECT MenyValgt AS n FROM Farge WHERE FargeId = 1"), 1);
    // The signal fires for the repeated save as well.
    QCOMPARE(folderSaved.count(), 2);
    // Saving Easy Faktura restarts the source carousel.
    QCOMPARE(stepThrough(*window, QStringLiteral("S+")), QStringLiteral("S2"));
}

// A source file locked by another connection at Save time must leave nothing stored, and the
// message must name the file and the lock. Save stays offered and succeeds once the lock is
// released.
void tst_SettingsWindow::heldEasyFakturaStoresNothing()
{
    Fixture fixture;
    const QString folder = fixture.writeSource(3, QStringLiteral("Easy Faktura"));
    const QString faktura = folder + QStringLiteral("/FaktDb.MDB");
    const auto window = fixture.openWindow();
    QSignalSpy folderSaved(window.get(), &GlobaleSettings::sourceFolderSaved);
    showSource(*window, 3);
    click(*window, "cmdSetupSource");
    browseTo(*window, folder);
    // Clears the found-at message, so only the save failure is counted.
    fixture.app.prompt.clear();

    // Easy Faktura is running and writing.
    const auto easyFaktura = Database::open(faktura);
    // In SQLite, BEGIN EXCLUSIVE takes the lock at once and keeps it until the ROLLBACK below; the
    // save click falls inside that span.
    QVERIFY(easyFaktura->execute("BEGIN EXCLUSIVE"));
    QVERIFY(easyFaktura->execute("UPDATE Kunde SET KundeNavn = KundeNavn"));
    click(*window, "cmdSaveBase");
    // Released right after the click and before the checks, so the reads done by count() are not
    // blocked.
    QVERIFY(easyFaktura->execute("ROLLBACK"));

    QCOMPARE(fixture.app.prompt.shown().size(), 1);
    const auto& message = fixture.app.prompt.shown().first();
    QCOMPARE(message.icon, Prompt::Icon::Warning);
    QVERIFY2(message.text.startsWith("The database of Easy Faktura could not be prepared for VAZ Pay:"),
             qPrintable(message.text));
    QVERIFY2(message.text.contains(QDir::toNativeSeparators(faktura)), qPrintable(message.text));
    QVERIFY2(message.text.contains("locked by another program"), qPrintable(message.text));
    // No connection, no path, no status rows and no signal: the failed save left everything as
    // before.
    QVERIFY(!fixture.source(3).connected);
    QVERIFY(!fixture.source(3).path);
    QCOMPARE(count(faktura, "SELECT count(*) AS n FROM tblStatus WHERE StatusNr >= 10"), 0);
    QCOMPARE(folderSaved.count(), 0);

    // The merchant closes Easy Faktura and saves again.
    QVERIFY(shows(*window, "cmdSaveBase"));
    click(*window, "cmdSaveBase");
    QVERIFY(fixture.source(3).connected);
    QCOMPARE(count(faktura, "SELECT count(*) AS n FROM tblStatus WHERE StatusNr >= 10"), 3);
}

// Each row pairs a folder path for source 4 with whether the window must accept it. Accepted paths
// hold "Hotel Reservation" or "Tour Reservation" in exact case; lower case or another program's
// name is refused.
void tst_SettingsWindow::iMagicFolderNeedsTheProgramsName_data()
{
    QTest::addColumn<QString>("folderName");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("Hotel Reservation") << "iMagic/Hotel Reservation" << true;
    QTest::newRow("Tour Reservation") << "Tour Reservation 3" << true;
    QTest::newRow("small letters") << "iMagic/hotel reservation" << false;
    QTest::newRow("another iMagic program") << "iMagic/Inventory" << false;
}

// An accepted folder is saved twice in a row, to show the second save adds no second payment
// method row; a refused folder stops after the first save.
void tst_SettingsWindow::iMagicFolderNeedsTheProgramsName()
{
    QFETCH(QString, folderName);
    QFETCH(bool, accepted);
    Fixture fixture;
    const QString folder = fixture.writeSource(4, folderName);
    const QString database = folder + QStringLiteral("/db.mdb");
    const auto window = fixture.openWindow();
    for (int connection = 0; connection < 2; ++connection) {
        showSource(*window, 4);
        click(*window, "cmdSetupSource");
        browseTo(*window, folder);
        // Clears the found-at message each round, so only prompts raised by Save remain.
        fixture.app.prompt.clear();
        click(*window, "cmdSaveBase");
        if (!accepted)
            break;
    }
    // Counts rows whose Method is the value the save inserts; 1 after two saves means the second
    // added nothing.
    const int vazPayRows = count(database, "SELECT count(*) AS n FROM PaymentMethod WHERE Method = 'VAZPay'");
    if (accepted) {
        QVERIFY(fixture.app.prompt.shown().isEmpty());
        QVERIFY(fixture.source(4).connected);
        QCOMPARE(vazPayRows, 1);
        return;
    }
    // Refused folder: one informational prompt, nothing stored, no row added, and the browser
    // stays open for another folder.
    QCOMPARE(
        fixture.app.prompt.texts(),
        QStringList{"We're sorry,\r\nVAZPay is Not ready for directly processing from this iMagic Software "
                    "at the moment."});
    QCOMPARE(fixture.app.prompt.shown().first().icon, Prompt::Icon::Information);
    QVERIFY(!fixture.source(4).connected);
    QVERIFY(!fixture.source(4).path);
    QCOMPARE(vazPayRows, 0);
    QVERIFY(shows(*window, "FrameBaseBrowse"));
}

// Closing the browser asks to save only after a folder was located. No discards the choice and
// shows the stored tick again, and Yes stores it as Save would. Escape first acts as the browser's
// Close and closes the window only when pressed again.
void tst_SettingsWindow::closingTheBrowserAsksToSave()
{
    Fixture fixture;
    const QString folder = fixture.writeSource(2, QStringLiteral("ShopFactory"));
    const auto window = fixture.openWindow();
    showSource(*window, 2);

    // Nothing located: Close asks nothing.
    click(*window, "cmdSetupSource");
    click(*window, "cmdBrowseClose");
    QVERIFY(fixture.app.prompt.shown().isEmpty());
    QVERIFY(shows(*window, "cmdClose"));

    // Located, then not saved: the tick shows the stored value again.
    click(*window, "cmdSetupSource");
    browseTo(*window, folder);
    fixture.app.prompt.clear();
    // Answers are used in order by the scripted prompt, so No is queued before the click that
    // asks.
    fixture.app.prompt.script({Answer::No});
    click(*window, "cmdBrowseClose");
    QCOMPARE(fixture.app.prompt.texts(), QStringList{"Would you like to save changes? "});
    QCOMPARE(fixture.app.prompt.shown().first().icon, Prompt::Icon::Question);
    QVERIFY(!ticked(*window, "CheckAddSource"));
    QVERIFY(!fixture.source(2).path);
    QVERIFY(!shows(*window, "FrameBaseBrowse"));
    QVERIFY(shows(*window, "FrameLang"));

    // Escape ends the setup as its Close does, and leaves the window open.
    click(*window, "cmdSetupSource");
    browseTo(*window, folder);
    fixture.app.prompt.clear();
    fixture.app.prompt.script({Answer::No});
    // The first Escape ends only the setup.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    QCOMPARE(fixture.app.prompt.texts(), QStringList{"Would you like to save changes? "});
    QVERIFY(window->isVisible());
    QVERIFY(!shows(*window, "FrameBaseBrowse"));
    // A second Escape, with no setup open, hides the window; it is shown again for the last part.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    window->show();

    // Located and saved on the way out.
    click(*window, "cmdSetupSource");
    browseTo(*window, folder);
    fixture.app.prompt.script({Answer::Yes});
    click(*window, "cmdBrowseClose");
    QVERIFY(fixture.source(2).connected);
    QVERIFY(ticked(*window, "CheckAddSource"));
    QVERIFY(!shows(*window, "FrameBaseBrowse"));
    // Every question asked was answered from the script.
    QCOMPARE(fixture.app.prompt.unscriptedQuestions(), 0);
}

// Picking a drive entry whose folder does not exist shows a critical Retry/Cancel message. Retry
// shows it again, and Cancel falls back to the home folder in both the drive box and the tree.
void tst_SettingsWindow::unreadableVolumeOffersRetry()
{
    Fixture fixture;
    const auto window = fixture.openWindow();
    showSource(*window, 2);
    click(*window, "cmdSetupSource");
    // A memory stick listed when the browser opened, pulled out since.
    const QString stick = fixture.folder().path(QStringLiteral("usb-stick"));
    // Adds the entry by hand with the path as item data; the folder itself is never created.
    child<QComboBox>(*window, "Drive1")->addItem(QDir::toNativeSeparators(stick), stick);
    fixture.app.prompt.script({Answer::Retry, Answer::Cancel});
    pick(*window, "Drive1", QDir::toNativeSeparators(stick));

    // The message puts a separator after the path and two spaces before "and", which the
    // comparison keeps.
    const QString message = QStringLiteral("Please check or insert device ") +
                            QDir::toNativeSeparators(stick) + QDir::separator() +
                            QStringLiteral("  and try again");
    // Two identical prompts: the first answered Retry, the second Cancel.
    QCOMPARE(fixture.app.prompt.texts(), (QStringList{message, message}));
    const auto& shown = fixture.app.prompt.shown().first();
    QCOMPARE(shown.icon, Prompt::Icon::Critical);
    QCOMPARE(shown.buttons, Prompt::Buttons::RetryCancel);
    QCOMPARE(shown.title, QStringLiteral("No such file or directory"));
    QCOMPARE(child<QComboBox>(*window, "Drive1")->currentText(), QDir::toNativeSeparators(QDir::homePath()));
    auto* tree = child<QTreeView>(*window, "Dir1");
    QCOMPARE(qobject_cast<QFileSystemModel*>(tree->model())->filePath(tree->rootIndex()), QDir::homePath());
}

// Inside setup the tick asks before each change and writes at once. Unticking a connected source
// disconnects it after Yes. Ticking it again offers the stored folder's file, and No there adds a
// hint to browse; a source never located refuses the tick with a warning.
void tst_SettingsWindow::disconnectAndTickAgain()
{
    Fixture fixture;
    const QString folder = fixture.writeSource(2, QStringLiteral("ShopFactory"));
    QVERIFY(fixture.settings->setSourceLocation(2, true, QDir::toNativeSeparators(folder)));
    const auto window = fixture.openWindow();
    showSource(*window, 2);
    click(*window, "cmdSetupSource");

    fixture.app.prompt.script({Answer::No});
    // No keeps both the tick and the stored connection.
    click(*window, "CheckAddSource");
    QCOMPARE(fixture.app.prompt.texts(),
             QStringList{"Would you like to disconnect this Data Base\r\nfrom Payment Processor? "});
    QVERIFY(ticked(*window, "CheckAddSource"));
    QVERIFY(fixture.source(2).connected);

    fixture.app.prompt.clear();
    fixture.app.prompt.script({Answer::Yes});
    click(*window, "CheckAddSource");
    QVERIFY(!ticked(*window, "CheckAddSource"));
    QVERIFY(!fixture.source(2).connected);

    // Ticked again in the same setup: the window knows it is disconnected now.
    fixture.app.prompt.clear();
    fixture.app.prompt.script({Answer::No});
    click(*window, "CheckAddSource");
    const QString again = QStringLiteral("Would you like to connect it again to:\r\n") +
                          QDir::toNativeSeparators(folder + QStringLiteral("/sm.mdb")) + QStringLiteral(" ?");
    // After No, two prompts: the question, then the hint to browse.
    QCOMPARE(fixture.app.prompt.texts(), (QStringList{again, "Please browse to new source location."}));
    QVERIFY(!ticked(*window, "CheckAddSource"));
    QVERIFY(!fixture.source(2).connected);

    fixture.app.prompt.clear();
    fixture.app.prompt.script({Answer::Yes});
    click(*window, "CheckAddSource");
    // Yes reconnects to the stored folder without the hint.
    QCOMPARE(fixture.app.prompt.texts(), QStringList{again});
    QVERIFY(ticked(*window, "CheckAddSource"));
    QVERIFY(fixture.source(2).connected);
    QCOMPARE(fixture.app.prompt.unscriptedQuestions(), 0);

    // A source never located cannot be ticked.
    click(*window, "cmdBrowseClose");
    showSource(*window, 3);
    click(*window, "cmdSetupSource");
    fixture.app.prompt.clear();
    click(*window, "CheckAddSource");
    QCOMPARE(fixture.app.prompt.texts(), QStringList{"Please browse first to source location."});
    QCOMPARE(fixture.app.prompt.shown().first().icon, Prompt::Icon::Warning);
    QVERIFY(!ticked(*window, "CheckAddSource"));
    QVERIFY(!fixture.source(3).connected);
}

// The source userdef names as current (txtDBid) cannot be disconnected, neither by the tick nor by
// saving with the tick cleared.
void tst_SettingsWindow::currentSourceCannotBeDisconnected()
{
    Fixture fixture;
    const QString folder = fixture.writeSource(2, QStringLiteral("ShopFactory"));
    QVERIFY(fixture.settings->setSourceLocation(2, true, QDir::toNativeSeparators(folder)));
    // Changed in the shared state only, before the window opens; the window takes the current
    // source from there.
    fixture.state.userdef.txtDBid = QStringLiteral("2");
    const auto window = fixture.openWindow();
    showSource(*window, 2);
    click(*window, "cmdSetupSource");
    click(*window, "CheckAddSource");
    QCOMPARE(fixture.app.prompt.texts(), QStringList{"You cannot disconnect an active Data Base! "});
    QCOMPARE(fixture.app.prompt.shown().first().icon, Prompt::Icon::Warning);
    QVERIFY(ticked(*window, "CheckAddSource"));
    QVERIFY(fixture.source(2).connected);

    // Located again and the tick taken off before Save: refused as well.
    browseTo(*window, folder);
    fixture.app.prompt.clear();
    // setChecked bypasses the click, so no question is asked and the refusal comes from Save.
    child<QCheckBox>(*window, "CheckAddSource")->setChecked(false);
    click(*window, "cmdSaveBase");
    // The Save message has no "!" and no trailing space, unlike the tick's.
    QCOMPARE(fixture.app.prompt.texts(), QStringList{"You cannot disconnect an active Data Base"});
    QVERIFY(fixture.source(2).connected);
    // The browser stays open after the refusal.
    QVERIFY(shows(*window, "FrameBaseBrowse"));
}

// Saving a new folder for the current source writes its native path to the settings row, to
// txtDBpath in the userdef file and to the shared state; every other userdef field stays as it
// was.
void tst_SettingsWindow::savingTheCurrentSourcesFolderRewritesUserdef()
{
    Fixture fixture;
    const QString moved = fixture.writeSource(2, QStringLiteral("Butikk/O'Neil Ø"));
    QVERIFY(fixture.settings->setSourceLocation(2, true, QStringLiteral("/srv/old-shop")));
    fixture.state.userdef.txtDBid = QStringLiteral("2");
    fixture.state.userdef.txtDataBase = QStringLiteral("Sales Manager");
    fixture.state.userdef.txtDBpath = QStringLiteral("/srv/old-shop");
    // The file gets the same definitions as the state, so both describe source 2 at its old
    // folder.
    fixture.app.programFolder.writeUserdef(fixture.state.userdef);
    const auto window = fixture.openWindow();
    QSignalSpy folderSaved(window.get(), &GlobaleSettings::sourceFolderSaved);
    showSource(*window, 2);
    click(*window, "cmdSetupSource");
    browseTo(*window, moved);
    click(*window, "cmdSaveBase");

    // The state is already updated: its txtDBpath must equal the new folder before the file is
    // compared with it.
    UserDefinitions expected = fixture.state.userdef;
    QCOMPARE(expected.txtDBpath, QDir::toNativeSeparators(moved));
    expected.txtDBpath = QDir::toNativeSeparators(moved);
    QCOMPARE(UserdefFile::read(fixture.folder().userdefFile()), expected);
    QCOMPARE(fixture.source(2).path, QDir::toNativeSeparators(moved));
    QCOMPARE(folderSaved.count(), 1);
}

// When the current source's new folder cannot be written to userdef, the save is refused as a
// whole. The settings row, the file and the state all keep the old folder, and no signal is sent.
void tst_SettingsWindow::currentSourcesFolderUserdefCannotHoldChangesNothing()
{
    Fixture fixture;
    // userdef.txt separates its fields by "~": a folder named with one cannot be kept there.
    const QString moved = fixture.writeSource(2, QStringLiteral("Butikk~2026"));
    QVERIFY(fixture.settings->setSourceLocation(2, true, QStringLiteral("/srv/old-shop")));
    fixture.state.userdef.txtDBid = QStringLiteral("2");
    fixture.state.userdef.txtDataBase = QStringLiteral("Sales Manager");
    fixture.state.userdef.txtDBpath = QStringLiteral("/srv/old-shop");
    fixture.app.programFolder.writeUserdef(fixture.state.userdef);
    // Copied before the window opens, so any change made through the shared state shows in the
    // last comparisons.
    const UserDefinitions before = fixture.state.userdef;
    const auto window = fixture.openWindow();
    QSignalSpy folderSaved(window.get(), &GlobaleSettings::sourceFolderSaved);
    showSource(*window, 2);
    click(*window, "cmdSetupSource");
    browseTo(*window, moved);
    click(*window, "cmdSaveBase");

    // The found-at message comes first, then the refusal naming the userdef file and the folder
    // that is kept.
    QCOMPARE(fixture.app.prompt.texts().first(), foundAt(moved, QStringLiteral("sm.mdb")));
    QCOMPARE(fixture.app.prompt.shown().size(), 2);
    QCOMPARE(fixture.app.prompt.texts().last(),
             QStringLiteral("The settings could not be saved to %1 (a value holds \"~\" or a line break).")
                     .arg(QDir::toNativeSeparators(fixture.folder().userdefFile())) +
                 kCrLf + QStringLiteral("Nothing was changed: Sales Manager stays at /srv/old-shop."));
    QCOMPARE(fixture.source(2).path, QStringLiteral("/srv/old-shop"));
    QVERIFY(fixture.source(2).connected);
    QCOMPARE(UserdefFile::read(fixture.folder().userdefFile()), before);
    QCOMPARE(fixture.state.userdef, before);
    // Nothing restarts.
    QCOMPARE(folderSaved.count(), 0);
}

// The browser can show hidden folders through its check box. Opened again for a located source, it
// stands on that folder with hidden folders shown, and a click and Enter on it behave differently.
void tst_SettingsWindow::browserReachesHiddenFoldersAndOpensAtTheSource()
{
    Fixture fixture;
    // Easy Faktura runs under Wine, in a hidden folder of the home folder.
    const QString underWine = fixture.writeSource(3, QStringLiteral(".wine/drive_c/Faktura"));
    const auto window = fixture.openWindow();
    showSource(*window, 3);
    click(*window, "cmdSetupSource");
    auto* hidden = child<QCheckBox>(*window, "chkShowHidden");
    QVERIFY(shows(*window, "chkShowHidden"));
    // Cleared first, so the click below turns it on.
    hidden->setChecked(false);
    click(*window, "chkShowHidden");
    QVERIFY(hidden->isChecked());
    browseTo(*window, underWine);
    QCOMPARE(text(*window, "txtChosenFolder"), QDir::toNativeSeparators(underWine));
    click(*window, "cmdSaveBase");
    QCOMPARE(fixture.source(3).path, QDir::toNativeSeparators(underWine));

    // Opened again, the browser stands at the source's folder and shows it, hidden folders and all.
    hidden->setChecked(false);
    click(*window, "cmdSetupSource");
    QVERIFY(hidden->isChecked());
    QCOMPARE(text(*window, "txtChosenFolder"), QDir::toNativeSeparators(underWine));
    auto* tree = child<QTreeView>(*window, "Dir1");
    auto* model = qobject_cast<QFileSystemModel*>(tree->model());
    QCOMPARE(model->filePath(tree->currentIndex()), underWine);
    // Picked and scrolled into sight once the tree has read the folders above it.
    QTRY_VERIFY(tree->viewport()->rect().contains(tree->visualRect(tree->currentIndex()).center()));
    QVERIFY(tree->selectionModel()->isSelected(tree->currentIndex()));
    // Standing there chose nothing yet: no question, no Save; a click on it
    // chooses it without a word, Enter says what it holds.
    QVERIFY(!shows(*window, "cmdSaveBase"));
    fixture.app.prompt.clear();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(tree->currentIndex()).center());
    QVERIFY(fixture.app.prompt.shown().isEmpty());
    QVERIFY(shows(*window, "cmdSaveBase"));
    QTest::keyClick(tree, Qt::Key_Return);
    QCOMPARE(fixture.app.prompt.texts(), QStringList{foundAt(underWine, QStringLiteral("FaktDb.MDB"))});
    QVERIFY(window->isVisible());
}

// Arrow keys move the current folder: Save shows while it holds the source file and hides
// otherwise, with no prompt, and Save then stores the folder arrowed back to.
void tst_SettingsWindow::arrowingThroughTheTreeSaysNothing()
{
    Fixture fixture;
    const QString shop = fixture.writeSource(3, QStringLiteral("b-shop"));
    // Empty neighbours sort before and after "b-shop", so Down from a-empty lands on the shop and
    // Down again leaves it.
    QVERIFY(QDir().mkpath(fixture.folder().path(QStringLiteral("sources/a-empty"))));
    QVERIFY(QDir().mkpath(fixture.folder().path(QStringLiteral("sources/c-empty"))));
    const auto window = fixture.openWindow();
    showSource(*window, 3);
    click(*window, "cmdSetupSource");
    pick(*window, "Drive1", QDir::toNativeSeparators(QDir::rootPath()));
    auto* tree = child<QTreeView>(*window, "Dir1");
    auto* model = qobject_cast<QFileSystemModel*>(tree->model());
    tree->setFocus();
    tree->setCurrentIndex(model->index(fixture.folder().path(QStringLiteral("sources/a-empty"))));
    // Down over the folder that holds the file and on past it: Save comes and goes, nothing is said.
    QTRY_VERIFY(model->rowCount(model->index(fixture.folder().path(QStringLiteral("sources")))) >= 3);
    QTest::keyClick(tree, Qt::Key_Down);
    QCOMPARE(model->filePath(tree->currentIndex()), shop);
    QVERIFY(shows(*window, "cmdSaveBase"));
    QTest::keyClick(tree, Qt::Key_Down);
    QVERIFY(!shows(*window, "cmdSaveBase"));
    QTest::keyClick(tree, Qt::Key_Up);
    QVERIFY(fixture.app.prompt.shown().isEmpty());
    click(*window, "cmdSaveBase");
    QCOMPARE(fixture.source(3).path, QDir::toNativeSeparators(shop));
}

// The merchant setup opens with focus in the id box. Save asks whether to connect the provider and
// stores the id as typed either way; Yes also connects it, with the on-hold flag set here.
void tst_SettingsWindow::merchantAccountIsStoredAsTyped()
{
    Fixture fixture;
    const auto window = fixture.openWindow();
    showProvider(*window, 3);
    click(*window, "cmdSetupProvider");
    QVERIFY(shows(*window, "FrameMerchantID"));
    for (const char* hidden :
         {"FrameLang", "cmdSetupProvider", "cmdClose", "cmdProviderNext", "cmdProviderPrev"})
        QVERIFY2(!shows(*window, hidden), hidden);
    QVERIFY(child<QCheckBox>(*window, "CheckAddProvider")->isEnabled());
    QCOMPARE(QApplication::focusWidget(), findNamed(*window, "txtMerchantID"));

    // Typed into the focused widget, which the line above proved is the id box; the apostrophe is
    // kept.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("O'Neil-42"));
    click(*window, "CheckOnhold");
    fixture.app.prompt.script({Answer::Yes});
    click(*window, "cmdSaveMerchant");
    QCOMPARE(fixture.app.prompt.texts(),
             QStringList{"Would you like to add this Payment Provider\r\nto Payment Processor? "});
    const ProviderRow stored = fixture.provider(3);
    QCOMPARE(stored.merchantId, QStringLiteral("O'Neil-42"));
    QVERIFY(stored.connected);
    QVERIFY(stored.onHold);
    QVERIFY(!shows(*window, "FrameMerchantID"));
    QVERIFY(shows(*window, "FrameLang"));
    QVERIFY(shows(*window, "cmdSetupProvider"));
    QVERIFY(!child<QCheckBox>(*window, "CheckAddProvider")->isEnabled());
    // Outside the wizard the current provider stays as it was.
    QCOMPARE(UserdefFile::read(fixture.folder().userdefFile()), configuredUserdef());

    // Answering No stores the account of a provider that stays unconnected.
    showProvider(*window, 2);
    click(*window, "cmdSetupProvider");
    type(*window, "txtMerchantID", QStringLiteral("paypal@fjordkaffe.no"));
    fixture.app.prompt.script({Answer::No});
    click(*window, "cmdSaveMerchant");
    QCOMPARE(fixture.provider(2).merchantId, QStringLiteral("paypal@fjordkaffe.no"));
    QVERIFY(!fixture.provider(2).connected);
}

void tst_SettingsWindow::closeAsksOnlyWhenSomethingChanged()
{
    Fixture fixture;
    QVERIFY(fixture.settings->saveMerchantAccount(3, true, false, QStringLiteral("ABC-123")));
    const auto window = fixture.openWindow();
    showProvider(*window, 3);
    // The stored id is shown before any setup opens.
    QCOMPARE(text(*window, "txtMerchantID"), QStringLiteral("ABC-123"));

    click(*window, "cmdSetupProvider");
    // Opened and closed without edits: no question.
    click(*window, "cmdCloseMerchant");
    QVERIFY(fixture.app.prompt.shown().isEmpty());
    QVERIFY(!shows(*window, "FrameMerchantID"));

    // An edit of the same length is a change.
    click(*window, "cmdSetupProvider");
    type(*window, "txtMerchantID", QStringLiteral("XYZ-789"));
    fixture.app.prompt.script({Answer::No});
    click(*window, "cmdCloseMerchant");
    QCOMPARE(fixture.app.prompt.texts(), QStringList{"Would you like to save changes? "});
    // No keeps the stored id and puts it back into the box.
    QCOMPARE(fixture.provider(3).merchantId, QStringLiteral("ABC-123"));
    QCOMPARE(text(*window, "txtMerchantID"), QStringLiteral("ABC-123"));
    QVERIFY(shows(*window, "FrameLang"));

    click(*window, "cmdSetupProvider");
    type(*window, "txtMerchantID", QStringLiteral("XYZ-789"));
    fixture.app.prompt.script({Answer::Yes});
    click(*window, "cmdCloseMerchant");
    QCOMPARE(fixture.provider(3).merchantId, QStringLiteral("XYZ-789"));
    QVERIFY(!shows(*window, "FrameMerchantID"));

    // So is the "Authorize Only" tick alone.
    click(*window, "cmdSetupProvider");
    click(*window, "CheckOnhold");
    fixture.app.prompt.script({Answer::Yes});
    click(*window, "cmdCloseMerchant");
    QVERIFY(fixture.provider(3).onHold);
    QCOMPARE(fixture.app.prompt.unscriptedQuestions(), 0);
}

// An empty id is refused by Save with a prompt without icon, and focus returns to the box. Close
// answered Yes runs the same check, so the setup stays open and the stored id is kept.
void tst_SettingsWindow::emptyMerchantIdIsRefused()
{
    Fixture fixture;
    QVERIFY(fixture.settings->saveMerchantAccount(3, true, false, QStringLiteral("ABC-123")));
    const auto window = fixture.openWindow();
    showProvider(*window, 3);
    click(*window, "cmdSetupProvider");
    type(*window, "txtMerchantID", QString());
    click(*window, "cmdSaveMerchant");
    QCOMPARE(fixture.app.prompt.texts(), QStringList{"Please enter Merchant ID "});
    QCOMPARE(fixture.app.prompt.shown().first().icon, Prompt::Icon::None);
    QCOMPARE(QApplication::focusWidget(), findNamed(*window, "txtMerchantID"));

    fixture.app.prompt.clear();
    fixture.app.prompt.script({Answer::Yes});
    click(*window, "cmdCloseMerchant");
    QCOMPARE(fixture.app.prompt.texts(),
             (QStringList{"Would you like to save changes? ", "Please enter Merchant ID "}));
    QVERIFY(shows(*window, "FrameMerchantID"));
    QCOMPARE(fixture.provider(3).merchantId, QStringLiteral("ABC-123"));
}

// The on-hold tick and its label are shown only for providers whose row offers it. Saving provider
// 2, which does not offer it, keeps the on-hold value stored earlier.
void tst_SettingsWindow::authorizeOnlyOnlyWhereOffered()
{
    Fixture fixture;
    // PayPal offers no "Authorize Only"; a value stored before is kept.
    QVERIFY(fixture.settings->saveMerchantAccount(2, true, true, QStringLiteral("PP-1")));
    const auto window = fixture.openWindow();
    for (int id = 1; id <= 5; ++id) {
        showProvider(*window, id);
        click(*window, "cmdSetupProvider");
        // onHoldOffered comes from the stored row, so for each of the five providers the window
        // must follow the data.
        QCOMPARE(shows(*window, "CheckOnhold"), fixture.provider(id).onHoldOffered);
        QCOMPARE(shows(*window, "Label5"), fixture.provider(id).onHoldOffered);
        click(*window, "cmdCloseMerchant");
    }
    showProvider(*window, 2);
    click(*window, "cmdSetupProvider");
    type(*window, "txtMerchantID", QStringLiteral("PP-2"));
    click(*window, "cmdSaveMerchant");
    QCOMPARE(fixture.provider(2).merchantId, QStringLiteral("PP-2"));
    QVERIFY(fixture.provider(2).onHold);
}

// The current provider cannot be unticked. Another connected provider can be, after Yes, keeping
// its merchant id, and the window returns to the main view with the tick disabled.
void tst_SettingsWindow::disconnectingProviders()
{
    Fixture fixture;
    QVERIFY(fixture.settings->saveMerchantAccount(1, true, false, QStringLiteral("CARDIA-1")));
    QVERIFY(fixture.settings->saveMerchantAccount(3, true, false, QStringLiteral("NETS-1")));
    const auto window = fixture.openWindow();

    // The current provider (1) stays connected.
    showProvider(*window, 1);
    click(*window, "cmdSetupProvider");
    click(*window, "CheckAddProvider");
    QCOMPARE(fixture.app.prompt.texts(), QStringList{"You cannot disconnect an active Payment Provider! "});
    QCOMPARE(fixture.app.prompt.shown().first().icon, Prompt::Icon::Warning);
    QVERIFY(ticked(*window, "CheckAddProvider"));
    QVERIFY(fixture.provider(1).connected);
    click(*window, "cmdCloseMerchant");

    showProvider(*window, 3);
    click(*window, "cmdSetupProvider");
    fixture.app.prompt.clear();
    fixture.app.prompt.script({Answer::No});
    click(*window, "CheckAddProvider");
    QCOMPARE(fixture.app.prompt.texts(),
             QStringList{"Would you like to disconnect this Payment Provider\r\nfrom Payment Processor? "});
    QVERIFY(ticked(*window, "CheckAddProvider"));
    QVERIFY(shows(*window, "FrameMerchantID"));

    fixture.app.prompt.script({Answer::Yes});
    click(*window, "CheckAddProvider");
    // Disconnecting keeps the merchant id stored.
    QVERIFY(!fixture.provider(3).connected);
    QCOMPARE(fixture.provider(3).merchantId, QStringLiteral("NETS-1"));
    QVERIFY(!ticked(*window, "CheckAddProvider"));
    QVERIFY(!shows(*window, "FrameMerchantID"));
    QVERIFY(shows(*window, "cmdProviderNext"));
    QVERIFY(shows(*window, "cmdClose"));
    QVERIFY(!child<QCheckBox>(*window, "CheckAddProvider")->isEnabled());
}

// The language list, filled when opened, holds every tblLang name sorted by name rather than in
// insertion order, with nothing picked and a placeholder shown.
void tst_SettingsWindow::languageListIsSorted()
{
    Fixture fixture;
    const auto settingsFile = Database::open(fixture.folder().settingsDatabase());
    QVERIFY(settingsFile->execute("INSERT INTO tblLang (LangName, Lang, LangIso, ChEncoding) VALUES "
                                  "('Svenska', 'sv', 'sv-SE', 'UTF-8'), ('Dansk', 'da', 'da-DK', 'UTF-8')"));
    const auto window = fixture.openWindow();
    click(*window, "cmdChngLang");
    QVERIFY(shows(*window, "FrameLangSelect"));
    for (const char* hidden : {"cmdClose", "cmdChngLang", "cmdSaveLang"})
        QVERIFY2(!shows(*window, hidden), hidden);
    // With no pick, each field of the current language line shows dashes.
    QCOMPARE(text(*window, "txtDefLang"), QStringLiteral("( -- ) -- -- -- -- -- "));
    const auto* list = child<QComboBox>(*window, "ComboLang");
    QStringList names;
    for (int entry = 0; entry < list->count(); ++entry)
        names.append(list->itemText(entry));
    QCOMPARE(names, (QStringList{"Dansk", "English", "Norsk", "Svenska"}));
    QCOMPARE(list->currentText(), QString());
    QCOMPARE(list->placeholderText(), QStringLiteral("Select a Language"));
}

// A pick only previews: code, ISO name and flag fill in and Save appears. Close restores the
// current language, empties the combo, and leaves the userdef bytes and the state unchanged.
void tst_SettingsWindow::languagePickAndClose()
{
    Fixture fixture;
    // Raw bytes, so even a rewrite with the same values would be caught.
    const QByteArray before = fixture.app.programFolder.userdefBytes();
    const auto window = fixture.openWindow();
    click(*window, "cmdChngLang");
    pick(*window, "ComboLang", QStringLiteral("English"));
    QVERIFY(fixture.app.prompt.shown().isEmpty());
    QCOMPARE(text(*window, "txtDefLang"), QStringLiteral("( en ) English"));
    QCOMPARE(text(*window, "txtLang"), QStringLiteral("en"));
    QCOMPARE(text(*window, "txtISOname"), QStringLiteral("en-GB"));
    QVERIFY(!child<QLabel>(*window, "picFlag")->pixmap().isNull());
    QVERIFY(shows(*window, "cmdSaveLang"));

    click(*window, "cmdCloseLang");
    QCOMPARE(text(*window, "txtDefLang"), QStringLiteral("( no ) Norsk"));
    QVERIFY(!shows(*window, "FrameLangSelect"));
    QVERIFY(shows(*window, "cmdClose"));
    QVERIFY(shows(*window, "cmdChngLang"));
    QCOMPARE(child<QComboBox>(*window, "ComboLang")->count(), 0);
    QCOMPARE(fixture.app.programFolder.userdefBytes(), before);
    QCOMPARE(fixture.state.userdef, configuredUserdef());
}

// Save writes the picked language's character set, code, ISO name and name into the temp fields of
// both userdef and the shared state. The character set is changed in the row first, so it must
// come from the data.
void tst_SettingsWindow::languagePickAndSave()
{
    Fixture fixture;
    QVERIFY(Database::open(fixture.folder().settingsDatabase())
                ->execute("UPDATE tblLang SET ChEncoding = 'ISO-8859-1' WHERE LangName = 'English'"));
    const auto window = fixture.openWindow();
    click(*window, "cmdChngLang");
    pick(*window, "ComboLang", QStringLiteral("English"));
    QCOMPARE(text(*window, "txtIsoCharset"), QStringLiteral("ISO-8859-1"));
    click(*window, "cmdSaveLang");

    UserDefinitions expected = configuredUserdef();
    expected.txtTempIsoCharset = QStringLiteral("ISO-8859-1");
    expected.txtTempLang = QStringLiteral("en");
    expected.txtTempISOname = QStringLiteral("en-GB");
    expected.txtTempLangName = QStringLiteral("English");
    QCOMPARE(UserdefFile::read(fixture.folder().userdefFile()), expected);
    QCOMPARE(fixture.state.userdef, expected);
    QCOMPARE(text(*window, "txtDefLang"), QStringLiteral("( en ) English"));
    QVERIFY(!shows(*window, "FrameLangSelect"));
    QVERIFY(!shows(*window, "cmdSaveLang"));
    QVERIFY(shows(*window, "cmdClose"));
    QCOMPARE(child<QComboBox>(*window, "ComboLang")->count(), 0);
}

// A language whose flag or lang.txt is missing is refused with a message naming the missing file,
// the flag being checked before lang.txt, and the Save shown for an earlier good pick disappears.
void tst_SettingsWindow::failedLanguagePickCannotBeSaved()
{
    Fixture fixture;
    const auto settingsFile = Database::open(fixture.folder().settingsDatabase());
    QVERIFY(
        settingsFile->execute("INSERT INTO tblLang (LangName, Lang, LangIso, ChEncoding) VALUES "
                              "('Svenska', 'sv', 'sv-SE', 'ISO-8859-1'), ('Dansk', 'da', 'da-DK', 'UTF-8')"));
    // Svenska has its flag but no page texts; Dansk has neither.
    const QString swedishFlag =
        fixture.folder().languageFile(QStringLiteral("Svenska"), QStringLiteral("flag.gif"));
    QVERIFY(QDir().mkpath(QFileInfo(swedishFlag).path()));
    QVERIFY(QFile::copy(fixture.folder().languageFile(QStringLiteral("Norsk"), QStringLiteral("flag.gif")),
                        swedishFlag));
    const QByteArray before = fixture.app.programFolder.userdefBytes();
    const auto window = fixture.openWindow();
    click(*window, "cmdChngLang");

    struct Pick {
        QString name;
        QString missing;
    };
    const Pick failures[] = {
        {QStringLiteral("Svenska"), QStringLiteral("Languages/Svenska/lang.txt")},
        {QStringLiteral("Dansk"), QStringLiteral("Languages/Dansk/flag.gif")},
    };
    // Each round picks English first so Save is showing, then the failing language, which must
    // hide it.
    for (const Pick& failure : failures) {
        pick(*window, "ComboLang", QStringLiteral("English"));
        QVERIFY(shows(*window, "cmdSaveLang"));
        fixture.app.prompt.clear();
        pick(*window, "ComboLang", failure.name);
        QCOMPARE(fixture.app.prompt.texts(),
                 QStringList{QStringLiteral("File not found: ") +
                             QDir::toNativeSeparators(fixture.folder().path(failure.missing)) +
                             QStringLiteral(". Please select a Language.")});
        QVERIFY2(!shows(*window, "cmdSaveLang"), qPrintable(failure.name));
    }
    click(*window, "cmdCloseLang");
    QCOMPARE(fixture.app.programFolder.userdefBytes(), before);
}

void tst_SettingsWindow::languageInTheWizard()
{
    Fixture fixture;
    QVERIFY(Database::open(fixture.folder().settingsDatabase())
                ->execute("INSERT INTO tblLang (LangName, Lang, LangIso, ChEncoding) VALUES "
                          "('Dansk', 'da', 'da-DK', 'UTF-8')"));
    // Set in the shared state before the window opens, which then starts with the language frame
    // open and without its Close.
    fixture.state.WizardLoaded = true;
    const auto window = fixture.openWindow();
    QVERIFY(shows(*window, "FrameLangSelect"));
    QVERIFY(!shows(*window, "cmdCloseLang"));

    // A good pick shows no Save: the wizard's Next stores it.
    pick(*window, "ComboLang", QStringLiteral("English"));
    QVERIFY(!shows(*window, "cmdSaveLang"));
    QCOMPARE(text(*window, "txtDefLang"), QStringLiteral("( en ) English"));

    // A failed pick after it leaves no language to store.
    pick(*window, "ComboLang", QStringLiteral("Dansk"));
    fixture.app.prompt.clear();
    click(*window, "cmdWizardNext");
    QCOMPARE(fixture.app.prompt.texts(), QStringList{"Please select Language."});
    // Neither the state nor the file gained a language.
    QCOMPARE(fixture.state.userdef, configuredUserdef());
    QVERIFY(shows(*window, "FrameLangSelect"));

    pick(*window, "ComboLang", QStringLiteral("English"));
    click(*window, "cmdWizardNext");
    QCOMPARE(UserdefFile::read(fixture.folder().userdefFile()).txtTempLangName, QStringLiteral("English"));
}

// From the main window: connect source 3 through the settings window, make it the current data
// source, and open its operate view, which must load rows with no prompt beyond the found-at
// message.
void tst_SettingsWindow::connectedSourceOpensInOperate()
{
    TestApp app;
    // Norwegian default locale for this run; set back to C at the end so later tests are
    // unaffected.
    QLocale::setDefault(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
    app.programFolder.writeUserdef(configuredUserdef());
    const QString folder = app.programFolder.folder().path(QStringLiteral("Faktura"));
    SourceFixtures fixtures(11, app.clock.today());
    QCOMPARE(fixtures.writeEasyFaktura(folder + QStringLiteral("/FaktDb.MDB"), {20, 60}), QString());

    const auto mainWindow = app.launch();
    // The steps connect source 3 and close the window; handled() below confirms they ran.
    ModalHandler settings("GlobaleSettings", [&](QWidget& window) {
        showSource(window, 3);
        click(window, "cmdSetupSource");
        browseTo(window, folder);
        click(window, "cmdSaveBase");
        click(window, "cmdClose");
    });
    click(*mainWindow, "cmdGlobalSet");
    QVERIFY(settings.handled());
    QCOMPARE(app.prompt.texts(), QStringList{foundAt(folder, "FaktDb.MDB")});

    click(*mainWindow, "cmdChngData");
    pick(*mainWindow, "ComboDB", QStringLiteral("Easy Faktura"));
    click(*mainWindow, "cmdSaveData");
    click(*mainWindow, "cmdGetOperate");
    // The operate view is found by object name, with the source id as suffix.
    auto* invoices = mainWindow->findChild<OperatePayment*>(QStringLiteral("OperatePayment_3"));
    QVERIFY(invoices && invoices->isVisible());
    // Waits up to 20 seconds for the list to finish loading.
    QVERIFY(QTest::qWaitFor([invoices] { return !invoices->list().isLoading(); }, 20000));
    QVERIFY(invoices->list().rowCount() > 0);
    // Only the found-at prompt was shown along the way.
    QCOMPARE(app.prompt.shown().size(), 1);
    invoices->close();
    QLocale::setDefault(QLocale::c());
}

VAZPAY_TEST_MAIN(tst_SettingsWindow)
#include "tst_settingswindow.moc"
