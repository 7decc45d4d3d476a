/*
 * Tests the lists on the main window for picking the data source, payment provider and currency,
 * and what saving or closing each list writes. init() builds a fresh TestApp per test, writes the
 * configured user definitions and enables sources and providers in the settings database through
 * execute(). Each test then clicks a change button, picks an entry from a combo box and saves or
 * closes. It compares the user definitions file, the window's state and the prompts shown against
 * configuredUserdef() with the expected fields changed.
 */
#include "TestApp.h"

#include "app/PayProc_index.h"
#include "core/UserdefFile.h"
#include "data/Database.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>

namespace {

// Collects every item text of the named combo box in list order, so a whole list can be compared
// in one step.
QStringList entries(const QWidget& window, const char* listName)
{
    const auto* list = child<QComboBox>(window, QString::fromLatin1(listName));
    QStringList result;
    for (int i = 0; i < list->count(); ++i)
        result.append(list->itemText(i));
    return result;
}

} // namespace

class tst_Selection : public QObject {
    Q_OBJECT

private slots:
    void init();
    void sourceRow();
    void sourceWithoutLocationCannotBePicked();
    void providerSaveLeadsOnToItsCurrencies();
    void currencySaveWritesItsFields();
    void providerWithoutCurrencies_data();
    void providerWithoutCurrencies();
    void closingAfterAValidPickChangesNothing();
    void pickingTheCurrentEntryRewritesTheSameValues();
    void namesWithApostrophesEndToEnd();
    void unreadableSettingsDatabaseIsReported();

private:
    void execute(const QString& sql, const QVariantList& values = {});
    std::unique_ptr<TestApp> m_app;
};

// A new TestApp per test keeps one test's database and user definitions changes away from the
// next.
void tst_Selection::init()
{
    m_app = std::make_unique<TestApp>();
    m_app->programFolder.writeUserdef(configuredUserdef());
    // The merchant has connected more than the own register.
    execute(
        QStringLiteral("UPDATE tblSource SET CheckBoxVal = 1, SourcePath = '/srv/shop' WHERE ID IN (2, 3)"));
    // Source 4 is enabled without setting SourcePath here.
    execute(QStringLiteral("UPDATE tblSource SET CheckBoxVal = 1 WHERE ID = 4"));
    execute(QStringLiteral("UPDATE tblPProvider SET CheckBoxVal = 1 WHERE ID IN (1, 2, 4, 5)"));
}

// Opens the settings database again on each call; a failure is recorded through QVERIFY but
// returns only from this helper.
void tst_Selection::execute(const QString& sql, const QVariantList& values)
{
    const auto database = Database::open(m_app->context().folder.settingsDatabase());
    QVERIFY(database);
    QVERIFY(database->execute(sql, values));
}

// The source list opens with nothing picked and Save hidden until an entry is picked. Saving Easy
// Faktura gives no prompt, closes the list and writes ID 3 with the /srv/shop path from init() to
// both the file and the window's state.
void tst_Selection::sourceRow()
{
    const auto mainWindow = m_app->launch();
    click(*mainWindow, "cmdChngData");
    QCOMPARE(entries(*mainWindow, "ComboDB"),
             (QStringList{"Easy Faktura", "iMagic Software", "Sales Manager", "VAZ Pay Processor"}));
    QCOMPARE(child<QComboBox>(*mainWindow, "ComboDB")->currentText(), QString());
    QVERIFY(shows(*mainWindow, "cmdCloseData"));
    QVERIFY(!shows(*mainWindow, "cmdSaveData"));

    pick(*mainWindow, "ComboDB", "Easy Faktura");
    QVERIFY(shows(*mainWindow, "cmdSaveData"));
    click(*mainWindow, "cmdSaveData");
    QVERIFY(m_app->prompt.shown().isEmpty());
    QVERIFY(!shows(*mainWindow, "ComboDB"));
    QVERIFY(shows(*mainWindow, "cmdChngData"));
    QVERIFY(!mainWindow->state().SelectionOpen);
    QCOMPARE(child<QLineEdit>(*mainWindow, "txtDataBase")->text(), QStringLiteral("Easy Faktura"));

    UserDefinitions expected = configuredUserdef();
    expected.txtDBid = QStringLiteral("3");
    expected.txtDataBase = QStringLiteral("Easy Faktura");
    expected.txtDBpath = QStringLiteral("/srv/shop");
    QCOMPARE(UserdefFile::read(m_app->context().folder.userdefFile()), expected);
    QCOMPARE(mainWindow->state().userdef, expected);
}

// Picking an entry without a usable location shows an Ok prompt, keeps Save hidden and leaves the
// list open for another pick.
void tst_Selection::sourceWithoutLocationCannotBePicked()
{
    const auto mainWindow = m_app->launch();
    click(*mainWindow, "cmdChngData");
    pick(*mainWindow, "ComboDB", "iMagic Software");
    QCOMPARE(m_app->prompt.texts(), QStringList{"Invalid use of Null. Please select Database."});
    QCOMPARE(m_app->prompt.shown().first().buttons, Prompt::Buttons::Ok);
    QVERIFY(!shows(*mainWindow, "cmdSaveData"));
    QVERIFY(shows(*mainWindow, "ComboDB"));
    QVERIFY(mainWindow->state().SelectionOpen);

    // Another entry can still be picked.
    pick(*mainWindow, "ComboDB", "Sales Manager");
    QVERIFY(shows(*mainWindow, "cmdSaveData"));
}

// Saving a provider writes only the provider fields, shows one Information prompt and opens the
// new provider's currency list while the currency stays NOK.
void tst_Selection::providerSaveLeadsOnToItsCurrencies()
{
    const auto mainWindow = m_app->launch();
    click(*mainWindow, "cmdChngPP");
    QCOMPARE(entries(*mainWindow, "ComboPP"), (QStringList{"Cardia", "InterPay", "PayPal", "WorldPay"}));
    pick(*mainWindow, "ComboPP", "WorldPay");
    click(*mainWindow, "cmdSavePP");

    QCOMPARE(m_app->prompt.shown().size(), 1);
    QCOMPARE(m_app->prompt.shown().first().icon, Prompt::Icon::Information);
    QCOMPARE(m_app->prompt.shown().first().text,
             QStringLiteral("In order to change Payment Provider you may select a Currency   \r\n"
                            "available with its service.  "));
    // The currency list of the new provider is open, although NOK, the current
    // currency, is offered by it too.
    QVERIFY(shows(*mainWindow, "ComboCurr"));
    QVERIFY(!shows(*mainWindow, "ComboPP"));
    QVERIFY(mainWindow->state().SelectionOpen);
    // WorldPay offers eight currencies, more than the four offered to the configured provider in
    // currencySaveWritesItsFields.
    QCOMPARE(entries(*mainWindow, "ComboCurr"),
             (QStringList{"Danish Krone", "Euro", "Icelandic Króna", "Norwegian Krone", "Pound Sterling",
                          "Swedish Krona", "Swiss Franc", "US Dollar"}));

    UserDefinitions expected = configuredUserdef();
    expected.txtPPNum = QStringLiteral("5");
    expected.txtPPid = QStringLiteral("WORLDPAY");
    expected.txtPP = QStringLiteral("WorldPay");
    QCOMPARE(UserdefFile::read(m_app->context().folder.userdefFile()), expected);
    QCOMPARE(child<QLineEdit>(*mainWindow, "txtPP")->text(), QStringLiteral("WorldPay"));
    QCOMPARE(child<QLineEdit>(*mainWindow, "txtCurrISO")->text(), QStringLiteral("NOK"));
}

// Saving Euro writes its ID, ISO code and symbol and shows no prompt.
void tst_Selection::currencySaveWritesItsFields()
{
    const auto mainWindow = m_app->launch();
    click(*mainWindow, "cmdChngCur");
    QCOMPARE(entries(*mainWindow, "ComboCurr"),
             (QStringList{"Danish Krone", "Euro", "Norwegian Krone", "Swedish Krona"}));
    pick(*mainWindow, "ComboCurr", "Euro");
    click(*mainWindow, "cmdSaveCur");
    QVERIFY(m_app->prompt.shown().isEmpty());

    UserDefinitions expected = configuredUserdef();
    expected.txtCurrID = QStringLiteral("4");
    expected.txtCurrISO = QStringLiteral("EUR");
    expected.txtCurrSymb = QStringLiteral("€");
    QCOMPARE(UserdefFile::read(m_app->context().folder.userdefFile()), expected);
    QCOMPARE(child<QLineEdit>(*mainWindow, "txtCurrISO")->text(), QStringLiteral("EUR"));
    QVERIFY(shows(*mainWindow, "cmdChngCur"));
}

// InterPay opens an empty currency list with no Save button. Vipps, added with PID VIPPS in the
// test, has no code column in the currency table, so an extra message is shown and no list opens.
void tst_Selection::providerWithoutCurrencies_data()
{
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("listOpen");
    QTest::newRow("no currency offered") << "InterPay" << QStringList{} << true;
    QTest::newRow("no column for its code")
        << "Vipps"
        << QStringList{"The currency table has no column for the provider "
                       "code 'VIPPS'. Please select Currency."}
        << false;
}

void tst_Selection::providerWithoutCurrencies()
{
    QFETCH(QString, provider);
    QFETCH(QStringList, messages);
    QFETCH(bool, listOpen);
    // The provider is added before launch so that it appears in the provider list.
    execute(QStringLiteral(
        "INSERT INTO tblPProvider (ID, ProvName, PID, CheckBoxVal) VALUES (6, 'Vipps', 'VIPPS', 1)"));
    const auto mainWindow = m_app->launch();
    click(*mainWindow, "cmdChngPP");
    pick(*mainWindow, "ComboPP", provider);
    click(*mainWindow, "cmdSavePP");
    QStringList shown = m_app->prompt.texts();
    QVERIFY(!shown.isEmpty());
    // The first prompt is always the provider-change notice; any further prompts must equal the
    // row's messages.
    QCOMPARE(shown.takeFirst(),
             QStringLiteral("In order to change Payment Provider you may select a Currency   "
                            "\r\navailable with its service.  "));
    QCOMPARE(shown, messages);
    QCOMPARE(shows(*mainWindow, "ComboCurr"), listOpen);
    QCOMPARE(mainWindow->state().SelectionOpen, listOpen);
    if (listOpen) {
        QCOMPARE(entries(*mainWindow, "ComboCurr"), QStringList());
        QVERIFY(!shows(*mainWindow, "cmdSaveCur"));
        // The empty list is closed by its close button so that the checks below hold for both
        // rows.
        click(*mainWindow, "cmdCloseCur");
    }
    QVERIFY(shows(*mainWindow, "cmdChngCur"));
    QVERIFY(!mainWindow->state().SelectionOpen);
    // The current currency stays until one is saved.
    QCOMPARE(mainWindow->state().userdef.txtCurrISO, QStringLiteral("NOK"));
}

// For each of the three lists a valid pick shows its Save button, and Close empties the list and
// ends the selection. The file bytes, the state and the prompts must stay unchanged.
void tst_Selection::closingAfterAValidPickChangesNothing()
{
    const QByteArray before = m_app->programFolder.userdefBytes();
    const auto mainWindow = m_app->launch();
    for (const auto& [change, list, entry, close] :
         {std::tuple{"cmdChngData", "ComboDB", "Sales Manager", "cmdCloseData"},
          {"cmdChngPP", "ComboPP", "PayPal", "cmdClosePP"},
          {"cmdChngCur", "ComboCurr", "Euro", "cmdCloseCur"}}) {
        click(*mainWindow, change);
        pick(*mainWindow, list, entry);
        QVERIFY(shows(*mainWindow, list == QLatin1String("ComboDB")   ? "cmdSaveData"
                                   : list == QLatin1String("ComboPP") ? "cmdSavePP"
                                                                      : "cmdSaveCur"));
        click(*mainWindow, close);
        QVERIFY(!mainWindow->state().SelectionOpen);
        QCOMPARE(child<QComboBox>(*mainWindow, list)->count(), 0);
    }
    QCOMPARE(m_app->programFolder.userdefBytes(), before);
    QCOMPARE(mainWindow->state().userdef, configuredUserdef());
    QVERIFY(m_app->prompt.shown().isEmpty());
}

// The file is emptied after launch so that any write shows. Saving the entry already in use writes
// back the same bytes as before.
void tst_Selection::pickingTheCurrentEntryRewritesTheSameValues()
{
    UserDefinitions current = configuredUserdef();
    current.txtDataBase = QStringLiteral("VAZ Pay Processor");
    current.txtDBpath = QDir::toNativeSeparators(m_app->context().folder.root());
    m_app->programFolder.writeUserdef(current);
    const QByteArray before = m_app->programFolder.userdefBytes();
    const auto mainWindow = m_app->launch();
    m_app->programFolder.writeUserdefBytes("");

    click(*mainWindow, "cmdChngData");
    pick(*mainWindow, "ComboDB", "VAZ Pay Processor");
    click(*mainWindow, "cmdSaveData");
    QCOMPARE(m_app->programFolder.userdefBytes(), before);
}

// The names are bound as parameters, so the apostrophes go into the database as plain text.
// Picking both through the window must give one prompt, the provider notice, and store the
// provider name, its number 1 and DKK.
void tst_Selection::namesWithApostrophesEndToEnd()
{
    execute(QStringLiteral("UPDATE tblPProvider SET ProvName = ? WHERE ID = 1"),
            {QStringLiteral("Cardia's Pay")});
    execute(QStringLiteral("UPDATE tblCurrency SET CurrLong = ? WHERE ID = 3"),
            {QStringLiteral("Krone (Denmark's)")});
    const auto mainWindow = m_app->launch();
    click(*mainWindow, "cmdChngPP");
    pick(*mainWindow, "ComboPP", "Cardia's Pay");
    click(*mainWindow, "cmdSavePP");
    pick(*mainWindow, "ComboCurr", "Krone (Denmark's)");
    click(*mainWindow, "cmdSaveCur");
    QCOMPARE(m_app->prompt.shown().size(), 1);
    const UserDefinitions stored = UserdefFile::read(m_app->context().folder.userdefFile());
    QCOMPARE(stored.txtPP, QStringLiteral("Cardia's Pay"));
    QCOMPARE(stored.txtPPNum, QStringLiteral("1"));
    QCOMPARE(stored.txtCurrISO, QStringLiteral("DKK"));
}

// The settings database is deleted after launch, so the provider list cannot be read. One prompt
// names the missing file and asks for a provider, and no list opens.
void tst_Selection::unreadableSettingsDatabaseIsReported()
{
    const auto mainWindow = m_app->launch();
    QFile::remove(m_app->context().folder.settingsDatabase());
    click(*mainWindow, "cmdChngPP");
    QCOMPARE(m_app->prompt.shown().size(), 1);
    QVERIFY(m_app->prompt.texts().first().startsWith(QStringLiteral("Could not find file")));
    QVERIFY(m_app->prompt.texts().first().endsWith(QStringLiteral(". Please select Payment Provider.")));
    QVERIFY(!shows(*mainWindow, "ComboPP"));
    QVERIFY(!mainWindow->state().SelectionOpen);
}

VAZPAY_TEST_MAIN(tst_Selection)
#include "tst_selection.moc"
