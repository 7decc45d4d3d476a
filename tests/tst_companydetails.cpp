/*
 * Drives the CompanyDetails window through a TestApp whose prompt keeps a record of each message
 * shown, so tests can check what the merchant would be told. Each test builds a Fixture, which
 * writes configuredUserdef() both to the shared state and to the program folder before any window
 * exists. Comparing against configuredUserdef() afterwards therefore proves that nothing changed.
 * Tests click and type into widgets found by object name, then check the recorded prompts, the
 * state's userdef, and the userdef file, either as raw bytes or read back with UserdefFile::read.
 * Wrapping a click in a FailingDisk scope makes the save fail for that click only.
 */
#include "FailingDisk.h"
#include "TestApp.h"

#include "app/PayProc_index.h"
#include "core/UserdefFile.h"
#include "settings/CompanyDetails.h"
#include "ui/Highlight.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The object names of all ten line edits in the window. savedDetailsReachStateAndFileOnly pairs
// kBoxes[i] with typed[i], so the order here must match that list entry for entry.
const QStringList kBoxes{"txtShopName", "txtComName", "txtComCity",  "txtComZip",  "txtComCountry",
                         "txtComPh",    "txtComFax",  "txtComEmail", "txtComNumb", "txtComAddress"};

// Shared setup for every test. The constructor body can use app.programFolder because members are
// built in declaration order, so app and state both exist before the body runs.
struct Fixture {
    Fixture(bool wizard = false)
    {
        // The state and the file both start from configuredUserdef(). A window therefore sees the
        // same values whichever one it reads.
        state.userdef = configuredUserdef();
        // True puts the window in wizard mode, which the last two tests rely on. The default of
        // false gives the normal view-then-edit window.
        state.WizardLoaded = wizard;
        app.programFolder.writeUserdef(state.userdef);
    }
    TestApp app;
    SharedState state;
};

// Shortcut for a line edit's text by object name. It is used wherever a test checks what the
// merchant sees rather than what was stored.
QString boxText(const QWidget& window, const QString& name)
{
    return child<QLineEdit>(window, name)->text();
}

} // namespace

// Qt Test runs these private slots in declaration order. Each _data slot supplies the rows for the
// test of the same name, which then runs once per row.
class tst_CompanyDetails : public QObject {
    Q_OBJECT

private slots:
    void showsTheStoredValuesReadOnly();
    void enterPressesTheButtonOfTheMode();
    void saveValidatesInOrder_data();
    void saveValidatesInOrder();
    void savedDetailsReachStateAndFileOnly();
    void loneHalfOfAPairLeavesTheBox();
    void closeWithoutSavingLosesEdits();
    void failingDiskKeepsFileAndState();
    void businessNameHelp();
    void wizardModeEditsAtOnceAndSaysItsStepInTheWindow();
    void wizardNextSavesAndCloses();
};

// View mode shows the stored values read-only, with only Edit offered. Edit unlocks all ten boxes,
// puts focus in the first one, and swaps Edit for Save and the help button.
void tst_CompanyDetails::showsTheStoredValuesReadOnly()
{
    Fixture fixture;
    CompanyDetails window(fixture.app.context(), fixture.state);
    window.show();
    QCOMPARE(window.windowTitle(), QStringLiteral("Company Details"));
    QCOMPARE(boxText(window, "txtShopName"), QStringLiteral("Fjord Kaffe"));
    QCOMPARE(boxText(window, "txtComEmail"), QStringLiteral("ordre@fjordkaffe.no"));
    QCOMPARE(boxText(window, "txtComNumb"), QStringLiteral("987 654 321"));
    // QVERIFY2 passes the box name as the failure message, so a failing loop says which box was
    // wrong.
    for (const QString& name : kBoxes)
        QVERIFY2(child<QLineEdit>(window, name)->isReadOnly(), qPrintable(name));
    QVERIFY(shows(window, "cmdEditCompany"));
    QVERIFY(!shows(window, "cmdSaveCompany"));
    QVERIFY(!shows(window, "cmdWhatIsBusi"));
    QVERIFY(!shows(window, "cmdWizardNext"));
    // These labels are checked even for buttons that are hidden in this mode. The hidden buttons
    // still exist as children of the window.
    QCOMPARE(child<QPushButton>(window, "cmdEditCompany")->text(), QStringLiteral("&Edit"));
    QCOMPARE(child<QPushButton>(window, "cmdSaveCompany")->text(), QStringLiteral("&Save"));
    QCOMPARE(child<QPushButton>(window, "cmdClose")->text(), QStringLiteral("&Close"));

    click(window, "cmdEditCompany");
    for (const QString& name : kBoxes)
        QVERIFY2(!child<QLineEdit>(window, name)->isReadOnly(), qPrintable(name));
    QCOMPARE(window.focusWidget(), findNamed(window, "txtShopName"));
    QVERIFY(!shows(window, "cmdEditCompany"));
    QVERIFY(shows(window, "cmdSaveCompany"));
    QVERIFY(shows(window, "cmdWhatIsBusi"));
    // Equal geometry means Save appears in exactly the place Edit left, so the button under the
    // mouse changes meaning instead of moving.
    QCOMPARE(findNamed(window, "cmdSaveCompany")->geometry(),
             findNamed(window, "cmdEditCompany")->geometry());
}

// Return acts as whichever of Edit or Save is currently shown. Its first press switches to edit
// mode, and its second press saves.
void tst_CompanyDetails::enterPressesTheButtonOfTheMode()
{
    Fixture fixture;
    CompanyDetails window(fixture.app.context(), fixture.state);
    window.show();
    // Waiting until the window is active lets focus and synthetic key presses reach its widgets.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* shopName = child<QLineEdit>(window, "txtShopName");
    // In view mode the stored values are normal text from their start, and Enter starts editing.
    QVERIFY(shopName->isEnabled());
    // A cursor at 0 means the stored text is shown from its start, not scrolled to its end.
    QCOMPARE(shopName->cursorPosition(), 0);
    // The boxes are wide enough for a usual company name and address.
    auto* companyName = child<QLineEdit>(window, "txtComName");
    // The width is measured with the box's own font, so the check holds at any font size. The
    // extra 10 pixels leave room around the text.
    QVERIFY(companyName->width() >
            companyName->fontMetrics().horizontalAdvance(QStringLiteral("Øya Kafé & Bakeri AS")) + 10);
    auto* email = child<QLineEdit>(window, "txtComEmail");
    QVERIFY(email->width() >
            email->fontMetrics().horizontalAdvance(QStringLiteral("ordre@fjordkaffe.no")) + 10);
    shopName->setFocus();
    QTest::keyClick(shopName, Qt::Key_Return);
    QVERIFY(!shopName->isReadOnly());
    // In edit mode Enter saves; the "?" help never answers it.
    QTest::keyClicks(shopName, QStringLiteral(" AS"));
    // The key goes to whatever widget holds focus rather than to shopName. This covers Enter
    // wherever focus sits after editing, including the help button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // An empty prompt list means neither the help text nor any validation warning appeared.
    QVERIFY(fixture.app.prompt.shown().isEmpty());
    QVERIFY(shopName->isReadOnly());
    // The typed suffix lands after the stored name. This shows the cursor sat at the end of the
    // text once editing began.
    QCOMPARE(fixture.state.userdef.txtTempShopName, QStringLiteral("Fjord Kaffe AS"));
}

// Each row gives four inputs, the expected warning text, its title, the box that should get focus,
// and the email expected after a successful save. An empty message means the save must succeed.
// The rows fill in one more field at a time, so each shows which check comes first: shop name,
// company name, email present, email form, then the city's characters.
void tst_CompanyDetails::saveValidatesInOrder_data()
{
    QTest::addColumn<QString>("shopName");
    QTest::addColumn<QString>("companyName");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("city");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("storedEmail");

    // A valid address for rows that must get past every email check to reach the city check.
    const QString ok = "ordre@fjordkaffe.no";
    QTest::newRow("all empty") << ""
                               << ""
                               << ""
                               << ""
                               << "Please enter 'Business Name'."
                               << "Required field"
                               << "txtShopName"
                               << "";
    QTest::newRow("company name empty") << "Kaffe"
                                        << ""
                                        << ""
                                        << ""
                                        << "Please enter 'Company Name'."
                                        << "Required field"
                                        << "txtComName"
                                        << "";
    QTest::newRow("e-mail empty") << "Kaffe"
                                  << "Kaffe AS"
                                  << ""
                                  << ""
                                  << "Please enter 'Email'."
                                  << "Required field"
                                  << "txtComEmail"
                                  << "";
    // An email without a full stop, one ending in a full stop, and one without an at sign each
    // fail with the same message form, which quotes the typed value.
    QTest::newRow("no full stop") << "Kaffe"
                                  << "Kaffe AS"
                                  << "ordre@kaffe"
                                  << ""
                                  << " 'Email' field is not valid: ordre@kaffe ?  "
                                  << "Invalid Input"
                                  << "txtComEmail"
                                  << "";
    QTest::newRow("ends with full stop") << "Kaffe"
                                         << "Kaffe AS"
                                         << "ordre@kaffe.no."
                                         << ""
                                         << " 'Email' field is not valid: ordre@kaffe.no. ?  "
                                         << "Invalid Input"
                                         << "txtComEmail"
                                         << "";
    QTest::newRow("no at sign") << "Kaffe"
                                << "Kaffe AS"
                                << "ordre.kaffe.no"
                                << ""
                                << " 'Email' field is not valid: ordre.kaffe.no ?  "
                                << "Invalid Input"
                                << "txtComEmail"
                                << "";
    // The city is checked only after every email check has passed. The tilde row and the
    // line-break row expect the same message.
    QTest::newRow("tilde in a value") << "Kaffe"
                                      << "Kaffe AS" << ok << "Bergen~Nord"
                                      << "'City' may not contain the character \"~\" or a line break."
                                      << "Invalid Input"
                                      << "txtComCity"
                                      << "";
    QTest::newRow("line break in a value") << "Kaffe"
                                           << "Kaffe AS" << ok << "Bergen\nNord"
                                           << "'City' may not contain the character \"~\" or a line break."
                                           << "Invalid Input"
                                           << "txtComCity"
                                           << "";
    QTest::newRow("valid") << "Kaffe"
                           << "Kaffe AS" << ok << "Bergen"
                           << ""
                           << ""
                           << "" << ok;
    // A full stop anywhere in the address satisfies that check, even one before the at sign. The
    // value is stored as typed.
    QTest::newRow("full stop only before the at sign") << "Kaffe"
                                                       << "Kaffe AS"
                                                       << "a.b@kaffe"
                                                       << ""
                                                       << ""
                                                       << ""
                                                       << ""
                                                       << "a.b@kaffe";
    QTest::newRow("blanks inside and around") << " "
                                              << " "
                                              << "  ordre @ kaffe .no "
                                              << ""
                                              << ""
                                              << ""
                                              << ""
                                              << "ordre@kaffe.no";
    // The ends-with check sees the text before blanks are removed. The trailing blank therefore
    // lets it pass, and the stored value ends in the full stop the previous row rejected.
    QTest::newRow("full stop followed by a blank") << "Kaffe"
                                                   << "Kaffe AS"
                                                   << "ordre@kaffe. "
                                                   << ""
                                                   << ""
                                                   << ""
                                                   << ""
                                                   << "ordre@kaffe.";
}

// Runs once per row of saveValidatesInOrder_data. type() replaces a box's whole text, so the "all
// empty" row really clears the stored shop name.
void tst_CompanyDetails::saveValidatesInOrder()
{
    QFETCH(QString, shopName);
    QFETCH(QString, companyName);
    QFETCH(QString, email);
    QFETCH(QString, city);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(QString, focus);
    QFETCH(QString, storedEmail);
    Fixture fixture;
    // The file's bytes are captured before the window exists. A refused save can then be shown to
    // leave the file byte-for-byte unchanged.
    const QByteArray before = fixture.app.programFolder.userdefBytes();
    CompanyDetails window(fixture.app.context(), fixture.state);
    window.show();
    click(window, "cmdEditCompany");
    type(window, "txtShopName", shopName);
    type(window, "txtComName", companyName);
    type(window, "txtComEmail", email);
    // The city is set with setText instead of being typed, which puts the row's '\n' into the box
    // without a key press.
    child<QLineEdit>(window, "txtComCity")->setText(city);
    click(window, "cmdSaveCompany");

    // Success path: there is no prompt, and the cleaned-up email is the same in the box, the state
    // and the file. The window is back in view mode.
    if (message.isEmpty()) {
        QVERIFY(fixture.app.prompt.shown().isEmpty());
        QCOMPARE(boxText(window, "txtComEmail"), storedEmail);
        QCOMPARE(fixture.state.userdef.txtTempComEmail, storedEmail);
        QCOMPARE(fixture.state.userdef.txtTempShopName, shopName);
        // The file is read back on its own rather than through the state, so the disk write itself
        // is checked.
        QCOMPARE(UserdefFile::read(fixture.app.context().folder.userdefFile()).txtTempComEmail, storedEmail);
        QVERIFY(shows(window, "cmdEditCompany"));
        QVERIFY(!shows(window, "cmdSaveCompany"));
        QVERIFY(!shows(window, "cmdWhatIsBusi"));
        QVERIFY(child<QLineEdit>(window, "txtShopName")->isReadOnly());
        return;
    }
    // Failure path: exactly one warning appears, with the expected text and title, and focus goes
    // to the box that failed. State and file are untouched, and the window stays in edit mode so
    // nothing typed is lost.
    QCOMPARE(fixture.app.prompt.shown().size(), 1);
    const auto& shown = fixture.app.prompt.shown().first();
    QCOMPARE(shown.text, message);
    QCOMPARE(shown.title, title);
    QCOMPARE(shown.icon, Prompt::Icon::Warning);
    QCOMPARE(window.focusWidget(), findNamed(window, focus));
    QCOMPARE(fixture.state.userdef, configuredUserdef());
    QCOMPARE(fixture.app.programFolder.userdefBytes(), before);
    QVERIFY(shows(window, "cmdSaveCompany"));
    QVERIFY(!child<QLineEdit>(window, "txtShopName")->isReadOnly());
}

// The expected userdef is configuredUserdef() with only the ten company fields replaced. Any other
// field that the save altered would make both comparisons fail.
void tst_CompanyDetails::savedDetailsReachStateAndFileOnly()
{
    Fixture fixture;
    CompanyDetails window(fixture.app.context(), fixture.state);
    window.show();
    click(window, "cmdEditCompany");
    // The list covers an apostrophe, an ampersand and non-ASCII letters. The fax at index 6 is
    // left empty, which shows the fax is not required.
    const QStringList typed{"Brød & Sånt", "O'Brien Bakeri AS", "Ålesund", "6002",
                            "Norge",       "70 00 00 00",       "",        "post@brod.no",
                            "912 345 678", "Kongens gate 1"};
    // kBoxes[i] receives typed[i], so the two lists must stay in the same order.
    for (int i = 0; i < kBoxes.size(); ++i)
        type(window, kBoxes[i], typed[i]);
    click(window, "cmdSaveCompany");
    QVERIFY(fixture.app.prompt.shown().isEmpty());

    UserDefinitions expected = configuredUserdef();
    expected.txtTempShopName = typed[0];
    expected.txtTempComName = typed[1];
    expected.txtTempComCity = typed[2];
    expected.txtTempComZip = typed[3];
    expected.txtTempComCountry = typed[4];
    expected.txtTempComPh = typed[5];
    expected.txtTempComFax = typed[6];
    expected.txtTempComEmail = typed[7];
    expected.txtTempComNumb = typed[8];
    expected.txtTempComAddress = typed[9];
    QCOMPARE(fixture.state.userdef, expected);
    // The choices of source, provider, currency and language stay as they were.
    QCOMPARE(UserdefFile::read(fixture.app.context().folder.userdefFile()), expected);
}

// A lone high surrogate, with no low half after it, is dropped by the box as soon as it is typed.
// A complete emoji is kept.
void tst_CompanyDetails::loneHalfOfAPairLeavesTheBox()
{
    Fixture fixture;
    CompanyDetails window(fixture.app.context(), fixture.state);
    window.show();
    click(window, "cmdEditCompany");
    // Half of an emoji pasted from elsewhere: the box shows what the file will hold.
    type(window, "txtShopName", QStringLiteral("Br") + QChar(0xD83D) + QStringLiteral("ød 😀"));
    auto* box = child<QLineEdit>(window, "txtShopName");
    QCOMPARE(box->text(), QStringLiteral("Brød 😀"));
    // After the lone half is dropped, the cursor stays at the end of the text rather than at the
    // removed position.
    QCOMPARE(box->cursorPosition(), int(box->text().size()));
    click(window, "cmdSaveCompany");
    // The file holds exactly what the box shows, so the merchant is never surprised by what was
    // saved.
    QCOMPARE(UserdefFile::read(fixture.app.context().folder.userdefFile()).txtTempShopName, box->text());
}

// The first window lives in an inner scope, so it is destroyed before the second one is built.
void tst_CompanyDetails::closeWithoutSavingLosesEdits()
{
    Fixture fixture;
    {
        CompanyDetails window(fixture.app.context(), fixture.state);
        window.show();
        click(window, "cmdEditCompany");
        type(window, "txtShopName", QStringLiteral("Not saved"));
        click(window, "cmdClose");
        QVERIFY(!window.isVisible());
    }
    // The reopened window is never shown. Its boxes already hold the stored name when construction
    // ends.
    CompanyDetails reopened(fixture.app.context(), fixture.state);
    QCOMPARE(boxText(reopened, "txtShopName"), QStringLiteral("Fjord Kaffe"));
    // Closing in edit mode leaves the shared state as configured, not just the file.
    QCOMPARE(fixture.state.userdef, configuredUserdef());
}

// FailingDisk covers only the save click, so the disk works again for the checks that follow.
void tst_CompanyDetails::failingDiskKeepsFileAndState()
{
    Fixture fixture;
    const QByteArray before = fixture.app.programFolder.userdefBytes();
    CompanyDetails window(fixture.app.context(), fixture.state);
    window.show();
    click(window, "cmdEditCompany");
    type(window, "txtShopName", QStringLiteral("A much longer business name than before"));
    {
        FailingDisk disk;
        click(window, "cmdSaveCompany");
    }
    QCOMPARE(fixture.app.prompt.shown().size(), 1);
    const auto& shown = fixture.app.prompt.shown().first();
    QCOMPARE(shown.icon, Prompt::Icon::Warning);
    QCOMPARE(shown.title, QStringLiteral("Save failed"));
    // Only the start and end of the message are fixed. The settings path is inserted between them.
    QVERIFY(shown.text.startsWith(QStringLiteral("The settings could not be saved to ")));
    QVERIFY(shown.text.endsWith(
        QStringLiteral("The previous settings are kept; your last change is not stored.")));
    QCOMPARE(fixture.app.programFolder.userdefBytes(), before);
    QCOMPARE(fixture.state.userdef, configuredUserdef());
    // The typed text stays in the box, so the merchant can save again.
    QVERIFY(shows(window, "cmdSaveCompany"));
    QCOMPARE(boxText(window, "txtShopName"), QStringLiteral("A much longer business name than before"));
}

// The help button is only visible in edit mode, so Edit is clicked first. Its message uses an
// Information icon, unlike the warnings, and its text is compared exactly, including the \r\n and
// the padding blanks.
void tst_CompanyDetails::businessNameHelp()
{
    Fixture fixture;
    CompanyDetails window(fixture.app.context(), fixture.state);
    window.show();
    click(window, "cmdEditCompany");
    click(window, "cmdWhatIsBusi");
    QCOMPARE(fixture.app.prompt.shown().size(), 1);
    QCOMPARE(fixture.app.prompt.shown().first().icon, Prompt::Icon::Information);
    QCOMPARE(fixture.app.prompt.shown().first().text,
             QStringLiteral("Please enter a name you would like use to sign in to VazNote \r\n"
                            "       ( Doing business as ... ) "));
}

// The window is opened twice with the same state, to show that wizard mode and the step label come
// back on a second opening. Each opening shows the window twice (show, then hide and show), so 2
// openings × 2 shows give the companyPaintCount of 4 checked at the end.
void tst_CompanyDetails::wizardModeEditsAtOnceAndSaysItsStepInTheWindow()
{
    Fixture fixture(true);
    for (int opening = 1; opening <= 2; ++opening) {
        CompanyDetails window(fixture.app.context(), fixture.state);
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("VAZ Pay Setup Wizard - Company Details"));
        // The step is said in the window; no message stands over it.
        QTest::qWait(20);
        QVERIFY(shows(window, "lblWizardStep"));
        QCOMPARE(child<QLabel>(window, "lblWizardStep")->text(),
                 QStringLiteral("Step 1 of 4: Please enter Company Details."));
        QCOMPARE(fixture.app.prompt.shown().size(), 0);

        // In wizard mode the boxes are editable at once and focus starts in the first box, with no
        // Edit click needed.
        QVERIFY(!child<QLineEdit>(window, "txtShopName")->isReadOnly());
        QCOMPARE(window.focusWidget(), findNamed(window, "txtShopName"));
        QVERIFY(shows(window, "cmdWizardNext"));
        QVERIFY(Highlight::isMarked(*child<QPushButton>(window, "cmdWizardNext")));
        QCOMPARE(child<QPushButton>(window, "cmdWizardNext")->text(), QStringLiteral("  &Next  >>"));
        // Next is the only action button. Save, Edit and Close are all hidden, so the wizard can
        // only move forward.
        QVERIFY(!shows(window, "cmdSaveCompany"));
        QVERIFY(!shows(window, "cmdEditCompany"));
        QVERIFY(!shows(window, "cmdClose"));

        // Hidden and shown again (a repaint of the whole window): the step stays.
        window.hide();
        window.show();
        QTest::qWait(20);
        QVERIFY(shows(window, "lblWizardStep"));
        QCOMPARE(fixture.app.prompt.shown().size(), 0);
        // The window is closed before the loop ends, and it is destroyed at the end of each pass.
        window.close();
    }
    QCOMPARE(fixture.state.companyPaintCount, 4);
}

// Next runs the same checks as Save. A bad email records one "Invalid Input" prompt and keeps the
// window open. A good one adds no prompt, closes the window as Accepted, and writes the email to
// the file.
void tst_CompanyDetails::wizardNextSavesAndCloses()
{
    Fixture fixture(true);
    CompanyDetails window(fixture.app.context(), fixture.state);
    window.show();
    // Waiting for the window to be exposed lets typing and clicks reach a window that is really on
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    type(window, "txtComEmail", QStringLiteral("ordre@kaffe"));
    click(window, "cmdWizardNext");
    QCOMPARE(fixture.app.prompt.shown().size(), 1);
    QCOMPARE(fixture.app.prompt.shown().last().title, QStringLiteral("Invalid Input"));
    QVERIFY(window.isVisible());

    // type() replaces the rejected address instead of appending to it, so the box holds only the
    // new one.
    type(window, "txtComEmail", QStringLiteral("post@kaffe.no"));
    click(window, "cmdWizardNext");
    // The count is still one, which means the second Next raised no message of its own.
    QCOMPARE(fixture.app.prompt.shown().size(), 1);
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QCOMPARE(UserdefFile::read(fixture.app.context().folder.userdefFile()).txtTempComEmail,
             QStringLiteral("post@kaffe.no"));
}

VAZPAY_TEST_MAIN(tst_CompanyDetails)
#include "tst_companydetails.moc"
