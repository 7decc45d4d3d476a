/*
 * Drives the setup wizard through the real windows as a Qt test. Each test builds a TestApp and
 * creates ModalHandler callbacks for the CompanyDetails and GlobaleSettings windows before
 * app.launch(), so they are in place when the wizard's windows open. Inside the callbacks the test
 * types, picks and clicks widgets by object name. Afterwards it checks the main window's state,
 * the userdef file read back with UserdefFile::read, and the providers in the settings database.
 * app.prompt is scripted with the answers to the questions the wizard asks and records every
 * message text, so a test can compare those texts to see which messages appeared.
 */
#include "TestApp.h"

#include "app/PayProc_index.h"
#include "core/SharedState.h"
#include "core/UserdefFile.h"
#include "data/SettingsDatabase.h"
#include "settings/GlobaleSettings.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using Answer = Prompt::Answer;

// The exact label text of the language step, shared by two tests so both pin the same wording.
const QString kLanguageStep = QStringLiteral("Step 2 of 4: Please select primary Language.");

// Where the main window's Exit stands on the screen, with the window's frame.
QRect exitOnScreen(const QWidget& mainWindow)
{
    const QWidget* exit = findNamed(mainWindow, QStringLiteral("cmdExit"));
    // Mapping the widget's own origin gives its top-left corner in screen coordinates, which can
    // be compared with the frameGeometry of a top-level window, also in screen coordinates.
    return {exit->mapToGlobal(QPoint(0, 0)), exit->size()};
}

// It has the callback signature of a ModalHandler, so tests pass it directly. It fills the shop
// name, company name and email fields and presses Next.
void fillCompanyAndGoOn(QWidget& window)
{
    type(window, "txtShopName", QStringLiteral("Fjord Kaffe"));
    type(window, "txtComName", QStringLiteral("Fjord Kaffe AS"));
    type(window, "txtComEmail", QStringLiteral("ordre@fjordkaffe.no"));
    click(window, "cmdWizardNext");
}

QStringList listed(const QWidget& window, const QString& list)
{
    // The item texts come back in combo order, so two calls can be compared to show that the list
    // was not rebuilt or reordered.
    const auto* box = child<QComboBox>(window, list);
    QStringList entries;
    for (int entry = 0; entry < box->count(); ++entry)
        entries.append(box->itemText(entry));
    return entries;
}

// The provider step: the provider's merchant account saved, adding it when
// asked with the given answer.
void saveMerchantAccount(QWidget& window, ScriptedPrompt& prompt, int provider, Answer addIt)
{
    // The provider step shows one provider at a time. cmdProviderNext is clicked until
    // txtProviderID reads the wanted number, for example 3, 4 and then 5 in the last test.
    while (child<QLineEdit>(window, "txtProviderID")->text() != QString::number(provider))
        click(window, "cmdProviderNext");
    click(window, "cmdSetupProvider");
    type(window, "txtMerchantID", QStringLiteral("MERCHANT-%1").arg(provider));
    // The answer is scripted before the click, because saving the merchant asks whether to add the
    // provider while the click runs.
    prompt.script({addIt});
    click(window, "cmdSaveMerchant");
}

} // namespace

// Each slot builds its own TestApp, so every scenario starts from its own program folder.
class tst_SetupWizard : public QObject {
    Q_OBJECT

private slots:
    void fromAnEmptyProgramFolderToTheFirstPayment();
    void languageStepKeepsToItsFirstShow();
    void closingMidWizardStartsAgainWithWhatWasStored();
    void wizardEndsOnlyWithAProviderThatCanBeUsed();
};

// The full path: company details, then language, then provider in the settings window, then
// currency in the main window, with checks on window placement along the way.
void tst_SetupWizard::fromAnEmptyProgramFolderToTheFirstPayment()
{
    TestApp app;
    QStringList settingsShown;
    QList<QRect> exitCovered;
    QWidget* main = nullptr;
    // Records the frame of any wizard window that overlaps the main window's Exit; the list must
    // stay empty. It dereferences main, which is assigned only after app.launch() returns, so it
    // can only be called from handlers that run after that.
    const auto coversExit = [&](QWidget& window) {
        // Waiting for exposure first means frameGeometry is the placed geometry rather than the
        // geometry before the window is mapped.
        if (QTest::qWaitForWindowExposed(&window) && window.frameGeometry().intersects(exitOnScreen(*main)))
            exitCovered.append(window.frameGeometry());
    };
    // Each step stands where the one before it stood.
    QPoint companyPlace;
    QPoint settingsPlace;
    ModalHandler company("CompanyDetails", [&](QWidget& window) {
        coversExit(window);
        // Stored so that the settings window's position can be compared with this one once both
        // have run.
        companyPlace = window.pos();
        fillCompanyAndGoOn(window);
    });
    ModalHandler settings("GlobaleSettings", [&](QWidget& window) {
        coversExit(window);
        settingsPlace = window.pos();
        QCOMPARE(window.windowTitle(), QStringLiteral("VAZ Pay Setup Wizard - Settings "));
        QCOMPARE(child<QLabel>(window, "lblWizardStep")->text(), kLanguageStep);
        // Every listed widget that is visible is recorded in the array's order. At the language
        // step only the language frame, its combo and Next may be among them.
        for (const char* name : {"FrameLangSelect", "ComboLang", "cmdWizardNext", "cmdSaveLang",
                                 "cmdCloseLang", "cmdClose", "FrameSelectSource", "FrameSelectProvider"})
            if (shows(window, name))
                settingsShown.append(QString::fromLatin1(name));
        // Next stands where Close stands outside the wizard: at the right
        // of the global frame.
        const QWidget* next = findNamed(window, "cmdWizardNext");
        const QWidget* frame = findNamed(window, "Frame1");
        QCOMPARE(next->parentWidget(), frame);
        // For example, with a Frame1 600 pixels wide, Next's left edge must lie beyond 300.
        QVERIFY(next->geometry().left() > frame->width() / 2);

        pick(window, "ComboLang", QStringLiteral("Norsk"));
        // In the wizard, picking a language brings up no Save button; only Next stores the choice.
        QVERIFY(!shows(window, "cmdSaveLang"));
        // After Next the window turns into the provider step. The language frame, Close, the
        // source frame and Next are hidden, LabBrowse shows the provider instruction, the label
        // reads step 3, and focus is on cmdProviderNext.
        click(window, "cmdWizardNext");
        QVERIFY(!shows(window, "FrameSelectSource"));
        QVERIFY(!shows(window, "FrameLang"));
        QVERIFY(!shows(window, "cmdClose"));
        QVERIFY(!shows(window, "cmdWizardNext"));
        QCOMPARE(child<QLabel>(window, "LabBrowse")->text(),
                 QStringLiteral("Please select and setup your primary Payment Provider."));
        QVERIFY(shows(window, "LabBrowse"));
        QVERIFY(child<QLabel>(window, "lblWizardStep")->text().startsWith(QStringLiteral("Step 3 of 4: ")));
        QCOMPARE(window.focusWidget(), findNamed(window, "cmdProviderNext"));
        // Grown for the provider's step, the window still leaves Exit in sight.
        QTest::qWait(50);
        coversExit(window);
        // Provider 1 gets a merchant account and is added with Yes, which ends the settings step.
        saveMerchantAccount(window, app.prompt, 1, Answer::Yes);
    });
    const auto mainWindow = app.launch();
    main = mainWindow.get();
    // QTRY_VERIFY keeps the event loop running until the settings handler has run. The company
    // handler runs before it, so a plain check is enough for that one.
    QTRY_VERIFY(settings.handled());
    QVERIFY(company.handled());
    QCOMPARE(settingsShown, (QStringList{"FrameLangSelect", "ComboLang", "cmdWizardNext"}));
    // The settings window opened exactly where the company window stood.
    QCOMPARE(settingsPlace, companyPlace);

    // The last page: the currency list of the new provider in the main window.
    QVERIFY(!mainWindow->state().WizardLoaded);
    QVERIFY(!shows(*mainWindow, "cmdSetupWizard"));
    for (const char* name : {"cmdUser", "cmdCustomer", "cmdGlobalSet", "cmdGetPrepare", "cmdGetOperate",
                             "cmdChngData", "cmdChngPP", "cmdOpenSM", "ComboCurr"})
        QVERIFY2(shows(*mainWindow, name), name);
    // txtPP shows the name of provider 1, the provider saved in the handler.
    QCOMPARE(child<QLineEdit>(*mainWindow, "txtPP")->text(), QStringLiteral("Cardia"));
    QVERIFY(listed(*mainWindow, "ComboCurr").contains(QStringLiteral("Norwegian Krone")));
    QCOMPARE(child<QLabel>(*mainWindow, "lblWizardStep")->text(),
             QStringLiteral("Step 4 of 4: Please select the primary Currency and Save."));
    // Picking the currency and saving it with cmdSaveCur is the fourth and last step.
    pick(*mainWindow, "ComboCurr", QStringLiteral("Norwegian Krone"));
    click(*mainWindow, "cmdSaveCur");
    // The end says so, and what to do next.
    QVERIFY(shows(*mainWindow, "lblWizardStep"));
    QVERIFY(child<QLabel>(*mainWindow, "lblWizardStep")
                ->text()
                .startsWith(QStringLiteral("Setup is complete. ")));
    QVERIFY(child<QLabel>(*mainWindow, "lblWizardStep")->text().contains(QStringLiteral("Prepare Bill")));
    // Neither wizard window nor the grown provider step covered Exit at any check.
    QCOMPARE(exitCovered, QList<QRect>());

    // The steps are said in their windows; the one message left is the
    // question of the merchant frame.
    QCOMPARE(app.prompt.texts(), (QStringList{"Would you like to add this Payment Provider\r\nto Payment "
                                              "Processor? "}));
    // The file on disk equals the in-memory userdef, so everything below was written and not only
    // held in memory. Picking Norsk yields the language code, ISO name and charset; provider 1
    // yields the provider fields; Norwegian Krone yields NOK.
    const UserDefinitions stored = UserdefFile::read(app.context().folder.userdefFile());
    QCOMPARE(stored, mainWindow->state().userdef);
    QCOMPARE(stored.txtTempShopName, QStringLiteral("Fjord Kaffe"));
    QCOMPARE(stored.txtTempComEmail, QStringLiteral("ordre@fjordkaffe.no"));
    QCOMPARE(stored.txtTempLangName, QStringLiteral("Norsk"));
    QCOMPARE(stored.txtTempLang, QStringLiteral("no"));
    QCOMPARE(stored.txtTempISOname, QStringLiteral("nb-NO"));
    QCOMPARE(stored.txtTempIsoCharset, QStringLiteral("UTF-8"));
    QCOMPARE(stored.txtPP, QStringLiteral("Cardia"));
    QCOMPARE(stored.txtPPNum, QStringLiteral("1"));
    QCOMPARE(stored.txtPPid, QStringLiteral("CARDIA"));
    QCOMPARE(stored.txtCurrISO, QStringLiteral("NOK"));
    // Bills are made in the own register until the merchant picks a source.
    QCOMPARE(stored.txtDBid, QStringLiteral("1"));
    QCOMPARE(stored.txtDataBase, QStringLiteral("VAZ Pay Processor"));
    QVERIFY(!stored.txtDBpath.isEmpty());
    // Reopening the settings database reads what the wizard stored. Provider 1 holds the merchant
    // ID typed by saveMerchantAccount and is connected because Yes was answered.
    const auto provider =
        SettingsDatabase::open(app.context().folder.settingsDatabase(), {})->providerById(1);
    QCOMPARE(provider->merchantId, QStringLiteral("MERCHANT-1"));
    QVERIFY(provider->connected);

    // The next start opens the main window normally.
    const auto nextRun = app.launch();
    // The second launch reads the stored userdef, so the wizard flag stays cleared.
    QVERIFY(!nextRun->state().WizardLoaded);
    QVERIFY(shows(*nextRun, "cmdGetPrepare"));
    QVERIFY(!shows(*nextRun, "cmdSetupWizard"));
}

// Builds GlobaleSettings directly in wizard mode, without launching, to show that the language
// step is set up only once however the window is disturbed.
void tst_SetupWizard::languageStepKeepsToItsFirstShow()
{
    TestApp app;
    SharedState state;
    // The flag is set before construction so that the window starts in the wizard's language step.
    state.WizardLoaded = true;
    const auto settings = SettingsDatabase::open(app.context().folder.settingsDatabase(), {});
    GlobaleSettings window(app.context(), state, *settings);
    window.show();
    QTRY_VERIFY(shows(window, "lblWizardStep"));
    QCOMPARE(child<QLabel>(window, "lblWizardStep")->text(), kLanguageStep);
    const QStringList languages = listed(window, "ComboLang");
    QCOMPARE(languages, (QStringList{"English", "Norsk"}));

    // A message closing over the window, a window moved across it, the
    // window hidden and shown again: none begins the step again.
    pick(window, "ComboLang", QStringLiteral("English"));
    // A repaint, a hide and a show, and a 20 ms wait for their events, are what could set the step
    // up again. The combo list and its current choice must survive them.
    window.repaint();
    window.hide();
    window.show();
    QTest::qWait(20);
    QCOMPARE(listed(window, "ComboLang"), languages);
    QCOMPARE(child<QComboBox>(window, "ComboLang")->currentText(), QStringLiteral("English"));
    QCOMPARE(app.prompt.texts(), QStringList{});
    // The count stays at 1 through the repaint and the second show; the third test sees 2 after
    // the wizard's window has opened twice.
    QCOMPARE(state.settingsPaintCount, 1);

    // Picked is not stored: only Next stores the language.
    QCOMPARE(state.userdef, UserDefinitions());
    QVERIFY(!shows(window, "cmdSaveLang"));
    click(window, "cmdWizardNext");
    // Next writes the language both into the shared state and into the userdef file.
    QCOMPARE(state.userdef.txtTempLangName, QStringLiteral("English"));
    QCOMPARE(UserdefFile::read(app.context().folder.userdefFile()).txtTempLangName,
             QStringLiteral("English"));
}

// Closing mid-wizard keeps what each finished step stored; cmdSetupWizard then restarts the wizard
// from those values.
void tst_SetupWizard::closingMidWizardStartsAgainWithWhatWasStored()
{
    TestApp app;
    // The handlers are held in unique_ptr so that the second run can replace them; assigning a new
    // one destroys the old.
    auto company = std::make_unique<ModalHandler>("CompanyDetails", fillCompanyAndGoOn);
    auto settings = std::make_unique<ModalHandler>("GlobaleSettings", [&](QWidget& window) {
        // Next without a language.
        click(window, "cmdWizardNext");
        QCOMPARE(app.prompt.texts().last(), QStringLiteral("Please select Language."));
        QCOMPARE(app.prompt.shown().last().title, QStringLiteral("VAZ Pay Setup Wizard"));
        QCOMPARE(window.focusWidget(), findNamed(window, "ComboLang"));
        pick(window, "ComboLang", QStringLiteral("English"));
        // A picked but unstored language is lost on close, so the stored language name is empty
        // below.
        window.close();
    });
    const auto mainWindow = app.launch();
    QTRY_VERIFY(settings->handled());
    // The wizard flag stays set and the main window offers only cmdSetupWizard, not Prepare Bill.
    QVERIFY(mainWindow->state().WizardLoaded);
    QVERIFY(shows(*mainWindow, "cmdSetupWizard"));
    QVERIFY(!shows(*mainWindow, "cmdGetPrepare"));
    UserDefinitions stored = UserdefFile::read(app.context().folder.userdefFile());
    // The company details were stored when their Next was pressed, before the window was closed.
    QCOMPARE(stored.txtTempComEmail, QStringLiteral("ordre@fjordkaffe.no"));
    QCOMPARE(stored.txtTempLangName, QString());

    // Started again: the company details come back, the language choice opens
    // without the greeting; closed again in the provider step.
    app.prompt.clear();
    QString shopName;
    // The new company handler only reads the shop name and goes on, proving that the stored
    // details are filled back in.
    company = std::make_unique<ModalHandler>("CompanyDetails", [&](QWidget& window) {
        shopName = child<QLineEdit>(window, "txtShopName")->text();
        click(window, "cmdWizardNext");
    });
    settings = std::make_unique<ModalHandler>("GlobaleSettings", [&](QWidget& window) {
        QVERIFY(shows(window, "FrameLangSelect"));
        pick(window, "ComboLang", QStringLiteral("Norsk"));
        click(window, "cmdWizardNext");
        // The merchant frame closed unsaved keeps the provider step.
        click(window, "cmdProviderNext");
        click(window, "cmdSetupProvider");
        click(window, "cmdCloseMerchant");
        QVERIFY(!shows(window, "FrameLang"));
        QVERIFY(!shows(window, "cmdClose"));
        QVERIFY(!shows(window, "FrameSelectSource"));
        QVERIFY(shows(window, "cmdProviderNext"));
        window.close();
    });
    click(*mainWindow, "cmdSetupWizard");
    QVERIFY(settings->handled());
    QCOMPARE(shopName, QStringLiteral("Fjord Kaffe"));
    QCOMPARE(app.prompt.texts(), QStringList{});
    QVERIFY(mainWindow->state().WizardLoaded);
    stored = UserdefFile::read(app.context().folder.userdefFile());
    // Next stored the second language choice, while no provider was stored because the merchant
    // frame was closed unsaved.
    QCOMPARE(stored.txtTempLangName, QStringLiteral("Norsk"));
    QCOMPARE(stored.txtPP, QString());
    // The count is 2 because the wizard's settings window opened once in each run.
    QCOMPARE(mainWindow->state().settingsPaintCount, 2);
}

// The wizard only ends with a provider that is added to the processor and offers a currency.
// Refusals and unusable providers keep the step open.
void tst_SetupWizard::wizardEndsOnlyWithAProviderThatCanBeUsed()
{
    TestApp app;
    QStringList afterRefusals;
    ModalHandler company("CompanyDetails", fillCompanyAndGoOn);
    ModalHandler settings("GlobaleSettings", [&](QWidget& window) {
        pick(window, "ComboLang", QStringLiteral("Norsk"));
        click(window, "cmdWizardNext");
        // Cleared after the language step so that afterRefusals holds only the provider step's
        // messages.
        app.prompt.clear();
        // Not added to the processor: the account is stored, the step stays.
        saveMerchantAccount(window, app.prompt, 3, Answer::No);
        QVERIFY(window.isVisible());
        // InterPay offers no currency yet.
        saveMerchantAccount(window, app.prompt, 4, Answer::Yes);
        QVERIFY(window.isVisible());
        // A snapshot taken before provider 5, whose add question would otherwise be appended to
        // the list.
        afterRefusals = app.prompt.texts();
        QVERIFY(shows(window, "LabBrowse"));
        // Provider 5 added with Yes closes the settings step.
        saveMerchantAccount(window, app.prompt, 5, Answer::Yes);
    });
    const auto mainWindow = app.launch();
    QTRY_VERIFY(settings.handled());
    // The order pins the sequence: question, notice for the No, question, notice for the missing
    // currency.
    QCOMPARE(
        afterRefusals,
        (QStringList{"Would you like to add this Payment Provider\r\nto Payment Processor? ",
                     "Please add a Payment Provider to Payment Processor to finish the setup.",
                     "Would you like to add this Payment Provider\r\nto Payment Processor? ",
                     "InterPay accepts no currency yet. Please select and setup another Payment Provider."}));
    QVERIFY(!mainWindow->state().WizardLoaded);
    // The refused provider keeps its merchant ID but was never connected.
    const auto settingsDatabase = SettingsDatabase::open(app.context().folder.settingsDatabase(), {});
    QVERIFY(settingsDatabase);
    // Provider 4, added with Yes but offering no currency, keeps a non-empty merchant ID while its
    // connected flag is false.
    const auto refused = settingsDatabase->providerById(4);
    QVERIFY(refused);
    QVERIFY(!refused->connected);
    QVERIFY(refused->merchantId && !refused->merchantId->isEmpty());
    // The main window's provider list offers only connected providers.
    QCOMPARE(*settingsDatabase->connectedProviderNames(), QStringList{"WorldPay"});
    const UserDefinitions stored = UserdefFile::read(app.context().folder.userdefFile());
    QCOMPARE(stored.txtPP, QStringLiteral("WorldPay"));
    QCOMPARE(stored.txtPPNum, QStringLiteral("5"));
    QVERIFY(shows(*mainWindow, "ComboCurr"));
}

VAZPAY_TEST_MAIN(tst_SetupWizard)
#include "tst_setupwizard.moc"
