/*
 * Tests the CustomerRecords functions against a fresh database for each case, built from the
 * schema script of one of four layouts, or for the own register on a test server when TestRegister
 * reports one. Each test stores rows with raw SQL and then checks list, read, insertUnlessNamed,
 * findByName, update, billCount and removeIfBillsAre against them. Keys handed back by list or
 * insertUnlessNamed are what the later reads and writes go by. Failures come back as results whose
 * error() text is compared, "No current record" when a key has no row.
 */
#include "TestRegister.h"

#include "customers/CustomerRecords.h"
#include "data/Schema.h"

#include <QTemporaryDir>
#include <QTest>

using namespace CustomerRecords;

class tst_CustomerRecords : public QObject {
    Q_OBJECT

private slots:
    void listsCarryTheirKeys_data();
    void listsCarryTheirKeys();
    void sameNameCustomersKeepTheirOwnDetails();
    void displayAndImportReads_data();
    void displayAndImportReads();
    void ownRegisterWrites();

private:
    // Gives every call its own database so no case sees rows left by another; a database that
    // cannot be made stops the run.
    Database create(Schema::Layout layout);
    QTemporaryDir m_dir;
    // Counts the files made so far; it is raised before use, so the first file is customers-1.db.
    int m_files = 0;
};

Database tst_CustomerRecords::create(Schema::Layout layout)
{
    // Only the own-register layout goes to the server, and only when one is in use; every other
    // case gets a new numbered file in the temporary folder, created from the layout's script.
    auto database = layout == Schema::Layout::OwnRegister && TestRegister::onServer()
                        ? Database::open(TestRegister::newOnServer())
                        : Database::create(m_dir.filePath(QStringLiteral("customers-%1.db").arg(++m_files)),
                                           Schema::script(layout));
    // qFatal ends the whole test run, since no check can go on without a database.
    if (!database)
        qFatal("%s", qPrintable(database.error()));
    return std::move(*database);
}

void tst_CustomerRecords::listsCarryTheirKeys_data()
{
    // The source is a number from 1 to 4; it picks the layout below and is turned into a Source by
    // sourceNumbered.
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QStringList>("shown");
    // Every row stores key 7, so the same key checks can follow whichever table and key column the
    // layout uses.
    QTest::newRow("own register") << 1
                                  << "INSERT INTO tblCustomer (CustomerID, Name) VALUES (7, 'Sean O´Brien')"
                                  << QStringList{"Sean O´Brien"};
    QTest::newRow("SalesManager") << 2 << "INSERT INTO Customer (CustomerID, Name) VALUES (7, 'Kari')"
                                  << QStringList{"Kari"};
    QTest::newRow("Easy Faktura") << 3 << "INSERT INTO Kunde (KundeID, KundeNavn) VALUES (7, 'Fjord AS')"
                                  << QStringList{"Fjord AS"};
    // The shown text joins FirstName and LastName with one blank, so from "Anne Marie Hansen"
    // alone it cannot be told where the first name ends.
    QTest::newRow("iMagic, a first name of two words")
        << 4 << "INSERT INTO Customer (ID, FirstName, LastName) VALUES (7, 'Anne Marie', 'Hansen')"
        << QStringList{"Anne Marie Hansen"};
}

void tst_CustomerRecords::listsCarryTheirKeys()
{
    QFETCH(int, source);
    QFETCH(QString, insert);
    QFETCH(QStringList, shown);
    // The order must match the source numbers: source 1 reads layouts[0], the own register, up to
    // source 4, iMagic.
    const Schema::Layout layouts[] = {Schema::Layout::OwnRegister, Schema::Layout::SalesManager,
                                      Schema::Layout::EasyFaktura, Schema::Layout::IMagic};
    const Database database = create(layouts[source - 1]);
    QVERIFY(database.execute(insert));
    const auto entries = list(database, *sourceNumbered(source));
    QCOMPARE(entries->size(), 1);
    QCOMPARE(entries->first().shown, shown.first());
    // The key comes back as a variant; toInt must give the 7 that was stored.
    QCOMPARE(entries->first().key.toInt(), 7);
    // Read by its key, whatever its name looks like.
    QVERIFY(read(database, *sourceNumbered(source), entries->first().key, Reading::Display));
    // No row has key 8, so the read fails with the record error instead of giving empty details.
    QCOMPARE(read(database, *sourceNumbered(source), 8, Reading::Display).error(),
             QStringLiteral("No current record"));
}

void tst_CustomerRecords::sameNameCustomersKeepTheirOwnDetails()
{
    const Database shop = create(Schema::Layout::SalesManager);
    // Two customers with the same name that differ only in email.
    QVERIFY(
        shop.execute(QStringLiteral("INSERT INTO Customer (CustomerID, Name, Email) VALUES (1, 'Ola Hansen', "
                                    "'ola@bergen.no'), (2, 'Ola Hansen', 'ola@tromso.no')")));
    const auto entries = *list(shop, Source::SalesManager);
    QCOMPARE(entries.size(), 2);
    // The checks at index 0 and 1 expect list to give the rows in CustomerID order, and read by
    // key to tell the namesakes apart.
    QCOMPARE(read(shop, Source::SalesManager, entries.at(0).key, Reading::Display)->email,
             QStringLiteral("ola@bergen.no"));
    QCOMPARE(read(shop, Source::SalesManager, entries.at(1).key, Reading::Display)->email,
             QStringLiteral("ola@tromso.no"));
}

void tst_CustomerRecords::displayAndImportReads_data()
{
    // Carried as int and turned back into Reading when fetched.
    QTest::addColumn<int>("reading");
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("country");
    // Company, phone and country are never stored below: a Display read is expected to give a
    // single blank for each, an Import read an empty string.
    QTest::newRow("display: blanks") << int(Reading::Display) << " "
                                     << " "
                                     << " ";
    QTest::newRow("import: empty boxes") << int(Reading::Import) << ""
                                         << ""
                                         << "";
}

void tst_CustomerRecords::displayAndImportReads()
{
    QFETCH(int, reading);
    QFETCH(QString, company);
    QFETCH(QString, phone);
    QFETCH(QString, country);
    const Database faktura = create(Schema::Layout::EasyFaktura);
    QVERIFY(faktura.execute(
        QStringLiteral("INSERT INTO Kunde (KundeID, KundeNavn, PostAdresse, Poststed, "
                       "Postnummer, EMail) VALUES (1, 'Fjord AS', 'Kaien 1', 'Bergen', '5003', "
                       "'post@fjord.no')")));
    // The same row is read in the Reading given by the data row, so only the missing fields should
    // differ between the two cases.
    const auto details = *read(faktura, Source::EasyFaktura, 1, Reading(reading));
    QCOMPARE(details.company, company);
    QCOMPARE(details.phone, phone);
    QCOMPARE(details.country, country);
    QCOMPARE(details.address, QStringLiteral("Kaien 1"));
    QCOMPARE(details.email, QStringLiteral("post@fjord.no"));

    const Database hotel = create(Schema::Layout::IMagic);
    QVERIFY(
        hotel.execute(QStringLiteral("INSERT INTO Customer (ID, FirstName, LastName, Address1, Email) VALUES "
                                     "(1, 'Anne Marie', 'Hansen', 'Strandgata 2', 'anne@hansen.no')")));
    const auto guest = *read(hotel, Source::IMagic, 1, Reading(reading));
    // In both readings the iMagic address is expected with one trailing blank after Address1.
    QCOMPARE(guest.address, QStringLiteral("Strandgata 2 "));
    QCOMPARE(guest.phone, phone);
    QCOMPARE(guest.country, country);
    QCOMPARE(guest.email, QStringLiteral("anne@hansen.no"));
}

void tst_CustomerRecords::ownRegisterWrites()
{
    const Database bills = create(Schema::Layout::OwnRegister);
    const Details details{"Fjord AS",    "Kaien 1", "Bergen",        "5003",
                          "55 00 00 00", "",        "kari@fjord.no", "Norge"};
    // A new name is stored: the result has no existing customer and a valid key.
    const auto added = insertUnlessNamed(bills, QStringLiteral("Kari O´Brien"), details);
    QVERIFY(added && !added->existing && added->key.isValid());
    // A second customer of the name is not stored: the first is given back.
    const auto again = insertUnlessNamed(bills, QStringLiteral("Kari O´Brien"), {});
    QVERIFY(again && again->existing);
    QCOMPARE(again->existing->key, added->key);
    QCOMPARE(again->existing->details.email, QStringLiteral("kari@fjord.no"));
    // Names are compared exactly.
    QVERIFY(!findByName(bills, QStringLiteral("kari o´brien"))->has_value());
    const auto stored = *findByName(bills, QStringLiteral("Kari O´Brien"));
    QVERIFY(stored.has_value());
    QCOMPARE(stored->details.email, QStringLiteral("kari@fjord.no"));

    Details changed = details;
    changed.email = QStringLiteral("kari@o-brien.no");
    // Update goes by key; reading with Import then shows the changed email.
    QVERIFY(update(bills, stored->key, changed));
    QCOMPARE(read(bills, Source::OwnRegister, stored->key, Reading::Import)->email,
             QStringLiteral("kari@o-brien.no"));

    // An order row bound to the customer's key by a parameter, so billCount has one bill to count.
    QVERIFY(
        bills.execute(QStringLiteral("INSERT INTO tblOrder (OrderNum, OrderID, OrderDate, CustomerID) VALUES "
                                     "(1, '0000000001-1', '2026-12-12', ?)"),
                      {stored->key}));
    QCOMPARE(*billCount(bills, stored->key), 1);
    // The merchant was told of no bill: the customer stays, and the count
    // it has now is given, to ask again.
    const auto told = removeIfBillsAre(bills, stored->key, 0);
    QVERIFY2(told, qPrintable(told.error()));
    QCOMPARE(*told, std::optional(1));
    // With the expected count matching, the customer is removed and an empty optional is returned.
    QCOMPARE(*removeIfBillsAre(bills, stored->key, 1), std::optional<int>());
    // Removed once: gone, and its bills stay.
    QCOMPARE(removeIfBillsAre(bills, stored->key, 1).error(), QStringLiteral("No current record"));
    QCOMPARE(update(bills, stored->key, changed).error(), QStringLiteral("No current record"));
    // The order row is still there after its customer is gone.
    QCOMPARE(bills.query(QStringLiteral("SELECT * FROM tblOrder"))->rowCount(), 1);
}

// Runs the tests with a QCoreApplication; the moc include is needed because the Q_OBJECT class is
// declared in this file.
QTEST_GUILESS_MAIN(tst_CustomerRecords)
#include "tst_customerrecords.moc"
