/*
 * Checks the settings store of a fresh test installation. Each test gets its own program folder
 * from init and opens it either through SettingsDatabase (settings()) or as a plain Database
 * (raw()). The tests assert the tables and columns of the created files, the seeded catalogue of
 * sources, providers, currencies and languages, the connected-only lists, and the lookups with
 * their shared failure text. They also cover the provider-code currency column and updates that
 * must touch only their own columns. Raw writes made before settings() opens the file show what
 * SettingsDatabase reads back from it.
 */
#include "TestProgramFolder.h"

#include "data/Database.h"
#include "data/SettingsDatabase.h"

#include <QDir>
#include <QTest>

namespace {

QStringList columnsOf(const Database& database, const QString& table)
{
    QStringList columns;
    auto rows = database.query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    // Walks the result from first() until atEnd(); the data rows compare the result exactly, so
    // the column order matters as much as the names.
    for (rows->first(); !rows->atEnd(); rows->next())
        columns.append(rows->text(QStringLiteral("name")));
    return columns;
}

} // namespace

// Test case for SettingsDatabase; init runs before every test function and every data row, so
// writes made in one never reach another.
class tst_SettingsDatabase : public QObject {
    Q_OBJECT

private slots:
    void init();
    void createdFilesCarryTheirTablesAndColumns_data();
    void createdFilesCarryTheirTablesAndColumns();
    void catalogueOfAnInstallation();
    void listsOfferConnectedRowsOnly();
    void lookupsByNameAndId();
    void currencyListFollowsTheProvidersColumn_data();
    void currencyListFollowsTheProvidersColumn();
    void updatesChangeTheirColumnsOnly();
    void namesWithApostrophes();

private:
    // Opens the folder's settings database through SettingsDatabase and stops the whole run with
    // qFatal on failure, so tests use the result without checking it; each call opens the file
    // again.
    SettingsDatabase settings() const;
    // Opens the same file as a plain Database, for SQL the wrapper does not offer: preparing rows
    // or reading how values are stored.
    Database raw() const;

    // Recreated by init before each test; holds the temporary installation whose files both
    // helpers open.
    std::unique_ptr<TestProgramFolder> m_program;
};

void tst_SettingsDatabase::init()
{
    m_program = std::make_unique<TestProgramFolder>();
}

SettingsDatabase tst_SettingsDatabase::settings() const
{
    auto opened =
        SettingsDatabase::open(m_program->folder().settingsDatabase(), QStringLiteral("Morvel631kdT"));
    // On failure the error text is printed before the process stops, since every later step would
    // dereference an empty result.
    if (!opened)
        qFatal("%s", qPrintable(opened.error()));
    return std::move(*opened);
}

Database tst_SettingsDatabase::raw() const
{
    return std::move(*Database::open(m_program->folder().settingsDatabase()));
}

// One row per table: the file it lives in, relative to the program folder, and its columns in
// exact declared order. processset.mdb holds the settings tables, and order.mdb the register that
// source 1 names as its file.
void tst_SettingsDatabase::createdFilesCarryTheirTablesAndColumns_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    QTest::newRow("tblSource") << "processset.mdb"
                               << "tblSource"
                               << QStringList{"ID",          "SourceName", "SourcePath", "SourceFile",
                                              "CheckBoxVal", "PicTipText", "Picture",    "SetButton"};
    QTest::newRow("tblPProvider") << "processset.mdb"
                                  << "tblPProvider" << QStringList{"ID",
                                                                   "ProvName",
                                                                   "PID",
                                                                   "merchantID",
                                                                   "CheckBoxVal",
                                                                   "CheckOnHoldVal",
                                                                   "CheckOnHoldVis",
                                                                   "PicTipText",
                                                                   "Picture"};
    // Beyond its three naming columns, tblCurrency has one column per provider code, the same
    // codes providers keep in PID; currencyNamesAcceptedBy picks its column by that code.
    QTest::newRow("tblCurrency") << "processset.mdb"
                                 << "tblCurrency"
                                 << QStringList{"ID",     "CurrIso",  "CurrLong", "CurrSymb", "CARDIA",
                                                "PAYPAL", "NETAXEPT", "INTERPAY", "WORLDPAY"};
    QTest::newRow("tblLang") << "processset.mdb"
                             << "tblLang" << QStringList{"LangName", "Lang", "LangIso", "ChEncoding"};
    QTest::newRow("tblOrder") << "order.mdb"
                              << "tblOrder"
                              << QStringList{"OrderNum",          "OrderID",         "OrderDate",
                                             "CustomerID",        "CurrencyISO",     "Amount",
                                             "PaymentProviderID", "PaymentStatusID", "HiddenComment",
                                             "PublicComment",     "BillUUID"};
    QTest::newRow("tblCustomer") << "order.mdb"
                                 << "tblCustomer"
                                 << QStringList{"CustomerID", "Name",  "Company", "Address", "City",
                                                "Zip",        "Phone", "Fax",     "Email",   "Country"};
}

void tst_SettingsDatabase::createdFilesCarryTheirTablesAndColumns()
{
    QFETCH(QString, file);
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    // Opened as a plain Database, so the schema of what the installation created is checked
    // without going through SettingsDatabase.
    const auto database = Database::open(m_program->folder().path(file));
    QVERIFY2(database, qPrintable(database.error()));
    // QCOMPARE on the lists fails on a reordered or extra column as well as on a missing one.
    QCOMPARE(columnsOf(*database, table), columns);
}

// Reads the seeded rows of a fresh installation: ids run from 1 upward in list order, and every
// picture and language file named by a row must exist under the program folder.
void tst_SettingsDatabase::catalogueOfAnInstallation()
{
    const SettingsDatabase database = settings();
    const auto sources = database.sources();
    QVERIFY(sources);
    // The loop indexes by i and expects id i + 1, so the list must come back sorted by id.
    QCOMPARE(sources->size(), 4);
    const QStringList sourceNames{"VAZ Pay Processor", "Sales Manager", "Easy Faktura", "iMagic Software"};
    const QStringList sourceFiles{"order.mdb", "sm.mdb", "FaktDb.MDB", "db.mdb"};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(sources->at(i).id, i + 1);
        QCOMPARE(sources->at(i).name, sourceNames[i]);
        QCOMPARE(sources->at(i).file, sourceFiles[i]);
        // Rows store only a picture file name; imageFile resolves it inside the installation, and
        // the failure message names the picture that was not found.
        QVERIFY2(QFileInfo::exists(m_program->folder().imageFile(sources->at(i).picture)),
                 qPrintable(sources->at(i).picture));
    }
    // The own register lies in the program folder and is connected from the start.
    QCOMPARE(sources->at(0).path,
             std::optional<QString>(QDir::toNativeSeparators(m_program->folder().root())));
    QVERIFY(sources->at(0).connected);
    // Sources other than the own register have no stored path until located, which the row reports
    // as nullopt rather than an empty string.
    QCOMPARE(sources->at(1).path, std::nullopt);

    const auto providers = database.providers();
    QCOMPARE(providers->size(), 5);
    const QStringList providerNames{"Cardia", "PayPal", "netaxept.no", "InterPay", "WorldPay"};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(providers->at(i).id, i + 1);
        QCOMPARE(providers->at(i).name, providerNames[i]);
        QVERIFY(QFileInfo::exists(m_program->folder().imageFile(providers->at(i).picture)));
        // No provider has a merchant account at first.
        QCOMPARE(providers->at(i).merchantId, std::nullopt);
    }
    // Each of the six ISO codes must resolve; a failure names the code.
    for (const QString& iso : {"NOK", "SEK", "DKK", "EUR", "USD", "GBP"})
        QVERIFY2(database.currencyByIso(iso), qPrintable(iso));
    // The symbol column holds the non-ASCII sign itself, which must survive storage and reading.
    QCOMPARE(database.currencyByIso(QStringLiteral("EUR"))->symbol, QStringLiteral("€"));

    const auto languages = database.languageNames();
    QVERIFY(languages->contains(QStringLiteral("Norsk")));
    QVERIFY(languages->contains(QStringLiteral("English")));
    // Every listed language needs both a flag picture and a lang.txt in its own folder; the
    // settings window refuses a pick lacking either.
    for (const QString& language : *languages) {
        QVERIFY(QFileInfo::exists(m_program->folder().languageFile(language, QStringLiteral("flag.gif"))));
        QVERIFY(QFileInfo::exists(m_program->folder().languageFile(language, QStringLiteral("lang.txt"))));
    }
    QCOMPARE(database.languageByName(QStringLiteral("Norsk"))->code, QStringLiteral("no"));
}

// Only source 1 starts connected. Setting flags through setSourceConnected and
// setProviderConnected changes the connected lists, which stay in id order, while the full lists
// keep every row.
void tst_SettingsDatabase::listsOfferConnectedRowsOnly()
{
    const SettingsDatabase database = settings();
    QCOMPARE(*database.connectedSourceNames(), QStringList{"VAZ Pay Processor"});
    // The variant without the own register drops source 1 even though it is connected, so with
    // only source 1 connected the list is empty.
    QCOMPARE(*database.connectedSourceNamesBesidesOwnRegister(), QStringList());
    QCOMPARE(*database.connectedProviderNames(), QStringList());

    QVERIFY(database.setSourceConnected(3, true));
    QVERIFY(database.setSourceConnected(4, true));
    QVERIFY(database.setProviderConnected(2, true));
    QVERIFY(database.setProviderConnected(4, true));
    // Order follows id, not the order the flags were set in: ids 1, 3, 4.
    QCOMPARE(*database.connectedSourceNames(),
             (QStringList{"VAZ Pay Processor", "Easy Faktura", "iMagic Software"}));
    QCOMPARE(*database.connectedSourceNamesBesidesOwnRegister(),
             (QStringList{"Easy Faktura", "iMagic Software"}));
    QCOMPARE(*database.connectedProviderNames(), (QStringList{"PayPal", "InterPay"}));

    QVERIFY(database.setSourceConnected(3, false));
    // Clearing source 3 removes it from the lists; source 4 remains.
    QCOMPARE(*database.connectedSourceNamesBesidesOwnRegister(), QStringList{"iMagic Software"});
    // Disconnected rows stay in the browsers' full lists.
    QCOMPARE(database.sources()->size(), 4);
}

// Each lookup returns a row or an error; every miss, whatever the table or key, gives the same
// text.
void tst_SettingsDatabase::lookupsByNameAndId()
{
    const SettingsDatabase database = settings();
    const auto source = database.sourceByName(QStringLiteral("Easy Faktura"));
    QCOMPARE(source->id, 3);
    // Source 3 has never been located, so it has no path.
    QCOMPARE(source->path, std::nullopt);
    QCOMPARE(database.sourceById(2)->file, QStringLiteral("sm.mdb"));
    // The provider code differs from the display name in case: "WORLDPAY" against "WorldPay".
    QCOMPARE(database.providerByName(QStringLiteral("WorldPay"))->pid, QStringLiteral("WORLDPAY"));
    QCOMPARE(database.providerById(1)->name, QStringLiteral("Cardia"));
    const auto currency = database.currencyByLongName(QStringLiteral("Pound Sterling"));
    QCOMPARE(currency->iso, QStringLiteral("GBP"));
    QCOMPARE(currency->symbol, QStringLiteral("£"));

    // Six misses: unknown names, an id beyond the four seeded sources, an unknown long currency
    // name, an unknown ISO code and an unknown language.
    for (const auto& failure :
         {database.sourceByName(QStringLiteral("Nowhere")).error(), database.sourceById(9).error(),
          database.providerByName(QStringLiteral("Nobody")).error(),
          database.currencyByLongName(QStringLiteral("Doubloon")).error(),
          database.currencyByIso(QStringLiteral("XXX")).error(),
          database.languageByName(QStringLiteral("Klingon")).error()})
        QCOMPARE(failure, QStringLiteral("No current record"));
}

// Each row gives a provider code, the long names of the currencies marked in that code's column in
// table order, and the expected error; an empty error means the call must succeed.
void tst_SettingsDatabase::currencyListFollowsTheProvidersColumn_data()
{
    QTest::addColumn<QString>("pid");
    QTest::addColumn<QStringList>("currencies");
    QTest::addColumn<QString>("error");
    QTest::newRow("Cardia") << "CARDIA"
                            << QStringList{"Norwegian Krone", "Swedish Krona", "Danish Krone", "Euro"} << "";
    // A lower-case code must find the same column as the upper-case one.
    QTest::newRow("column name in other case")
        << "cardia" << QStringList{"Norwegian Krone", "Swedish Krona", "Danish Krone", "Euro"} << "";
    // A provider column with nothing marked gives an empty list, not an error.
    QTest::newRow("InterPay accepts none") << "INTERPAY" << QStringList{} << "";
    // Easy Faktura invoices in kroner are refused for provider 3: its list agrees.
    QTest::newRow("netaxept.no takes no kroner")
        << "NETAXEPT" << QStringList{"Swedish Krona", "Danish Krone", "Euro", "US Dollar"} << "";
    // A code with no matching column is an error naming the code in quotes; the empty code gets
    // the same message with nothing between the quotes.
    QTest::newRow("missing column") << "VIPPS" << QStringList{}
                                    << "The currency table has no column for the provider code 'VIPPS'";
    QTest::newRow("no provider code")
        << "" << QStringList{} << "The currency table has no column for the provider code ''";
    // The code is matched as a column name: text that would read as a condition if placed into the
    // SQL is just an unknown column here, with no rows returned.
    QTest::newRow("code that tries SQL")
        << "CARDIA = 1 OR 1" << QStringList{}
        << "The currency table has no column for the provider code 'CARDIA = 1 OR 1'";
}

void tst_SettingsDatabase::currencyListFollowsTheProvidersColumn()
{
    QFETCH(QString, pid);
    QFETCH(QStringList, currencies);
    QFETCH(QString, error);
    // Each row opens the settings afresh. On success the list must match exactly, order included,
    // and on failure only the text is compared.
    const auto list = settings().currencyNamesAcceptedBy(pid);
    // ok() must agree with whether the row expects an error, so a success with an empty list is
    // told apart from a failure.
    QCOMPARE(list.ok(), error.isEmpty());
    if (list)
        QCOMPARE(*list, currencies);
    else
        QCOMPARE(list.error(), error);
}

// setSourceLocation and saveMerchantAccount must write only their own row's flags and text: the
// source keeps its file name and the neighbouring rows keep their values.
void tst_SettingsDatabase::updatesChangeTheirColumnsOnly()
{
    const SettingsDatabase database = settings();
    // Arguments are the source id, the connected flag and the folder; the folder is read back
    // exactly as given, space included.
    QVERIFY(database.setSourceLocation(4, true, QStringLiteral("/home/shop/Hotel Reservation")));
    const auto source = database.sourceById(4);
    QVERIFY(source->connected);
    QCOMPARE(source->path, std::optional<QString>(QStringLiteral("/home/shop/Hotel Reservation")));
    QCOMPARE(source->file, QStringLiteral("db.mdb"));
    QCOMPARE(database.sourceById(3)->path, std::nullopt);

    // Arguments are the provider id, connected, on hold and the merchant id; each is read back
    // through providerById.
    QVERIFY(database.saveMerchantAccount(3, true, true, QStringLiteral("NETS-12345")));
    const auto provider = database.providerById(3);
    QVERIFY(provider->connected);
    QVERIFY(provider->onHold);
    QCOMPARE(provider->merchantId, std::optional<QString>(QStringLiteral("NETS-12345")));
    // Provider 1 is untouched and still unconnected.
    QVERIFY(!database.providerById(1)->connected);

    // The flags are stored as numbers, as the lists compare them.
    auto stored =
        raw().query(QStringLiteral("SELECT typeof(CheckBoxVal) AS kind FROM tblPProvider WHERE ID = 3"));
    // Only one row has ID 3, so first() positions on it.
    stored->first();
    QCOMPARE(stored->text(QStringLiteral("kind")), QStringLiteral("integer"));
}

// Writes names holding single quotes through bound parameters, then opens SettingsDatabase. The
// connected list and the name lookups must still find those rows, so quotes inside names must not
// disturb the queries it runs.
void tst_SettingsDatabase::namesWithApostrophes()
{
    // Provider 5 is also marked connected, making it the only entry of the connected provider
    // list.
    QVERIFY(
        raw().execute(QStringLiteral("UPDATE tblPProvider SET ProvName = ?, CheckBoxVal = 1 WHERE ID = 5"),
                      {QStringLiteral("World'Pay")}));
    QVERIFY(raw().execute(QStringLiteral("UPDATE tblSource SET SourceName = ? WHERE ID = 1"),
                          {QStringLiteral("O'Brien's Bills")}));
    // Opened only after the raw writes, so it reads the renamed rows.
    const SettingsDatabase database = settings();
    QCOMPARE(*database.connectedProviderNames(), QStringList{"World'Pay"});
    QCOMPARE(database.providerByName(QStringLiteral("World'Pay"))->id, 5);
    QCOMPARE(database.sourceByName(QStringLiteral("O'Brien's Bills"))->id, 1);
}

// Runs the tests with a core application object only; nothing here shows widgets.
QTEST_GUILESS_MAIN(tst_SettingsDatabase)
#include "tst_settingsdatabase.moc"
