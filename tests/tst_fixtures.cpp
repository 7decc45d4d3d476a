/*
 * Builds seeded demo data for the program's own order register and for four source programs'
 * databases, then checks it with SQL through small helpers that abort the process on any open or
 * query error. initTestCase writes every fixture once, with seed 7 and the fixed day kToday, into
 * a TestProgramFolder and into the paths DemoProgramFolder::locations gives. The per-source slots
 * only read those files. The other slots build their own data in temporary folders to check name
 * uniqueness at a large size, repeatability for a given seed, and a fully connected demo folder
 * that a launched main window then reads. The last slot runs the demo writer executable and checks
 * its exit codes, its output and that it leaves its working folder empty.
 */
#include "DemoProgramFolder.h"
#include "SourceFixtures.h"
#include "TestApp.h"

#include "app/PayProc_index.h"
#include "core/UserdefFile.h"
#include "data/Database.h"
#include "data/Schema.h"
#include "data/SettingsDatabase.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Every fixture takes this as its current day, so order dates are checked against it and not
// against the clock.
const QDate kToday(2026, 12, 12);

// Opens the database or aborts the whole test process with its error text; qFatal ends the run,
// not just the current slot.
Database openOrFail(const QString& path)
{
    auto database = Database::open(path);
    if (!database)
        qFatal("%s", qPrintable(database.error()));
    return std::move(*database);
}

// Runs one query and returns its RowSet already moved to the first row, so callers read columns of
// a single-row result such as count(*) directly. A failing query aborts the process and prints
// both the SQL and the error.
RowSet rows(const Database& database, const QString& sql, const QVariantList& values = {})
{
    auto result = database.query(sql, values);
    if (!result)
        qFatal("%s: %s", qPrintable(sql), qPrintable(result.error()));
    result->first();
    return *result;
}

QString dump(const Database& database, const QString& table)
{
    QStringList lines;
    // Ordering by rowid makes two dumps compare row by row in insertion order.
    auto all = rows(database, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
    for (; !all.atEnd(); all.next()) {
        QStringList values;
        // Only these four columns go into the dump; each row becomes one line of values joined by
        // |, and the lines are joined by newlines.
        for (const QString& column : {"Name", "Email", "TotalIncTax", "OrderDate"})
            values.append(all.text(column));
        lines.append(values.join(u'|'));
    }
    return lines.join(u'\n');
}

} // namespace

class tst_Fixtures : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void ownRegister();
    void ownRegisterNamesAreUniqueAtEverySize();
    void salesManager();
    void easyFaktura();
    void hotelAndTourReservation();
    void sameSeedSameData();
    void demoFolderConnectsEverything();
    void demoWriterTakesOptionsNotFolders_data();
    void demoWriterTakesOptionsNotFolders();

private:
    QTemporaryDir m_dir;
    // Holds the program folder whose order database initTestCase fills and ownRegister reads.
    std::unique_ptr<TestProgramFolder> m_program;
    // Paths of the four source databases, filled once in initTestCase and shared by the slots that
    // read them.
    DemoProgramFolder::Locations m_at;
};

void tst_Fixtures::initTestCase()
{
    m_program = std::make_unique<TestProgramFolder>();
    m_at = DemoProgramFolder::locations(m_program->folder());
    SourceFixtures fixtures(7, kToday);
    // The first number bounds the customers (CustomerID 1 to 30 in ownRegister) and the second is
    // the order count (80 rows in tblOrder).
    const SourceFixtures::Scale scale{30, 80};
    // Each writer returns an empty string on success and error text otherwise, so comparing with
    // QString() shows the text when a write fails.
    QCOMPARE(fixtures.fillOwnRegister(m_program->folder().orderDatabase(), scale), QString());
    QCOMPARE(fixtures.writeSalesManager(m_at.salesManager, scale), QString());
    QCOMPARE(fixtures.writeEasyFaktura(m_at.easyFaktura, scale), QString());
    QCOMPARE(fixtures.writeHotelReservation(m_at.hotelReservation, scale), QString());
    QCOMPARE(fixtures.writeTourReservation(m_at.tourReservation, scale), QString());
    // A second write to an existing sales-manager database must report an error, so the writer
    // does not overwrite a file that is already there.
    QVERIFY(!fixtures.writeSalesManager(m_at.salesManager, scale).isEmpty());
}

void tst_Fixtures::ownRegister()
{
    const Database database = openOrFail(m_program->folder().orderDatabase());
    QCOMPARE(rows(database, QStringLiteral("SELECT count(*) AS n FROM tblOrder")).integer("n"), 80);
    RowSet bill =
        rows(database, QStringLiteral("SELECT * FROM tblOrder WHERE OrderID = ?"), {"0000000042-1"});
    // The OrderID is the order number padded with zeros to ten digits plus a -1 suffix, so this
    // one carries OrderNum 42.
    QCOMPARE(bill.integer("OrderNum"), 42);
    QVERIFY(bill.integer("CustomerID") >= 1 && bill.integer("CustomerID") <= 30);
    // Only the first ten characters, the date part of the stored text, are parsed; every order
    // must fall within the 60 days up to kToday.
    const QDate date = QDate::fromString(bill.text("OrderDate").left(10), Qt::ISODate);
    QVERIFY(date <= kToday && date > kToday.addDays(-60));
    // The highest number is one below the 80 orders of the scale.
    QCOMPARE(rows(database, QStringLiteral("SELECT max(OrderNum) AS n FROM tblOrder")).integer("n"), 79);
    // Every customer of the register has an e-mail; names keep ´ for '.
    QCOMPARE(rows(database,
                  QStringLiteral("SELECT count(*) AS n FROM tblCustomer WHERE Email IS NULL OR Email = ''"))
                 .integer("n"),
             0);
    // In the SQL literal the doubled quote stands for one straight apostrophe, so this counts the
    // names that hold one.
    QCOMPARE(rows(database, QStringLiteral("SELECT count(*) AS n FROM tblCustomer WHERE Name LIKE '%''%'"))
                 .integer("n"),
             0);
}

void tst_Fixtures::ownRegisterNamesAreUniqueAtEverySize()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("order.mdb"));
    // The register schema must exist in the file before fillOwnRegister can write into it.
    QVERIFY(Database::create(path, Schema::script(Schema::Layout::OwnRegister)));
    // 5000 customers against only 10 orders checks the name generator at a size where repeats
    // would be likely.
    QCOMPARE(SourceFixtures(3, kToday).fillOwnRegister(path, {5000, 10}), QString());
    const Database database = openOrFail(path);
    // count minus count DISTINCT is the number of repeated names, so zero means each register name
    // is unique.
    QCOMPARE(rows(database, QStringLiteral("SELECT count(*) - count(DISTINCT Name) AS n FROM tblCustomer"))
                 .integer("n"),
             0);
    // The source programs keep namesakes, as real ones do.
    QCOMPARE(SourceFixtures(3, kToday).writeSalesManager(dir.filePath(QStringLiteral("sm.mdb")), {5000, 10}),
             QString());
    // With the same seed and scale, the sales-manager writer must produce at least one repeated
    // name.
    QVERIFY(rows(openOrFail(dir.filePath(QStringLiteral("sm.mdb"))),
                 QStringLiteral("SELECT count(*) - count(DISTINCT Name) AS n FROM Customer"))
                .integer("n") > 0);
}

void tst_Fixtures::salesManager()
{
    const Database database = openOrFail(m_at.salesManager);
    // The test expects this order ID to exist, with a positive tax-inclusive total, one of four
    // currencies and a PaymentStatusID from 2 to 6.
    RowSet order = rows(database, QStringLiteral("SELECT * FROM [Order] WHERE OrderID = ?"), {"SF100001"});
    QVERIFY(!order.atEnd());
    QVERIFY(order.value("TotalIncTax").toDouble() > 0);
    QVERIFY(QStringList({"NOK", "EUR", "SEK", "DKK"}).contains(order.text("Currency1")));
    QVERIFY(QList<int>({2, 3, 4, 5, 6}).contains(order.integer("PaymentStatusID")));

    // The LEFT JOIN keeps the order even without a matching customer, and Name is then NULL;
    // kSalesManagerOrderWithoutCustomer names that order.
    RowSet orphan = rows(database,
                         QStringLiteral("SELECT * FROM [Order] LEFT JOIN Customer USING (CustomerID) "
                                        "WHERE OrderID = ?"),
                         {SourceFixtures::kSalesManagerOrderWithoutCustomer});
    QVERIFY(orphan.isNull("Name"));
    // 81 orders, one more than the 80 of the scale.
    QCOMPARE(rows(database, QStringLiteral("SELECT count(*) AS n FROM [Order]")).integer("n"), 81);

    // Names of every kind the back office holds.
    const QString names =
        rows(database, QStringLiteral("SELECT group_concat(Name, '|') AS all_names FROM Customer"))
            .text("all_names");
    // At least one of these letters must appear somewhere in the concatenated names, and at least
    // one customer must have no company.
    QVERIFY(names.contains(u'Ø') || names.contains(u'Å') || names.contains(u'Æ') || names.contains(u'ø'));
    QVERIFY(rows(database, QStringLiteral("SELECT count(*) AS n FROM Customer WHERE Company IS NULL"))
                .integer("n") > 0);
}

void tst_Fixtures::easyFaktura()
{
    // This database is opened with an explicit password, unlike the others.
    const auto database = Database::open(m_at.easyFaktura, QStringLiteral("kortal"));
    QVERIFY(database);
    // Invoice number 10001 must carry FakturaID 1 and a Status from 1 to 12, and it must have one
    // to four lines in FakturaVare.
    RowSet invoice = rows(*database, QStringLiteral("SELECT * FROM Faktura WHERE Fakturanr = ?"), {10001});
    QCOMPARE(invoice.integer("FakturaID"), 1);
    QVERIFY(invoice.integer("Status") >= 1 && invoice.integer("Status") <= 12);
    RowSet lines =
        rows(*database, QStringLiteral("SELECT count(*) AS n FROM FakturaVare WHERE FakturaID = 1"));
    QVERIFY(lines.integer("n") >= 1 && lines.integer("n") <= 4);
    // kFakturaWithoutLines names an invoice that must have no lines at all.
    QCOMPARE(rows(*database, QStringLiteral("SELECT count(*) AS n FROM FakturaVare WHERE FakturaID = ?"),
                  {SourceFixtures::kFakturaWithoutLines})
                 .integer("n"),
             0);
    // Nine rows here before any connection; demoFolderConnectsEverything later expects three rows
    // with StatusNr 10 or more once the demo folder is prepared.
    QCOMPARE(rows(*database, QStringLiteral("SELECT count(*) AS n FROM tblStatus")).integer("n"), 9);
    // The highest StatusId equals the 80 orders of the scale.
    QCOMPARE(rows(*database, QStringLiteral("SELECT max(StatusId) AS n FROM FakturaStatus")).integer("n"),
             80);
    QCOMPARE(
        rows(*database, QStringLiteral("SELECT count(*) AS n FROM Farge WHERE FargeId = 1")).integer("n"), 1);
}

void tst_Fixtures::hotelAndTourReservation()
{
    QVERIFY(m_at.hotelReservation.contains(QStringLiteral("Hotel Reservation")));
    QVERIFY(m_at.tourReservation.contains(QStringLiteral("Tour Reservation")));
    // Both reservation databases share one layout, so the same checks run on each of them.
    for (const QString& path : {m_at.hotelReservation, m_at.tourReservation}) {
        const Database database = openOrFail(path);
        RowSet booking = rows(database, QStringLiteral("SELECT * FROM Booking WHERE ID = 1"));
        QVERIFY(!booking.atEnd());
        QVERIFY(booking.text("ToDate") > booking.text("FromDate"));
        QVERIFY(rows(database, QStringLiteral("SELECT count(*) AS n FROM InvoiceLine WHERE BookingID = 1"))
                    .integer("n") >= 1);
        // Two tax rates among the lines, and bookings with other payment methods.
        QCOMPARE(
            rows(database, QStringLiteral("SELECT count(DISTINCT TaxRatePercentage) AS n FROM InvoiceLine"))
                .integer("n"),
            2);
        QVERIFY(rows(database,
                     QStringLiteral("SELECT count(*) AS n FROM Booking WHERE PaymentMethod <> 'VAZPay'"))
                    .integer("n") > 0);
        // Added when the merchant connects the program, not before.
        QCOMPARE(
            rows(database, QStringLiteral("SELECT count(*) AS n FROM PaymentMethod WHERE Method = 'VAZPay'"))
                .integer("n"),
            0);
    }
    // Only the tour database links bookings to tour instances; the hotel database must have no
    // TourInstance rows.
    const Database tours = openOrFail(m_at.tourReservation);
    RowSet dated =
        rows(tours, QStringLiteral("SELECT TourInstance.FromDate FROM BookingTourInstance INNER JOIN "
                                   "TourInstance ON TourInstance.ID = BookingTourInstance.TourInstanceID "
                                   "WHERE BookingTourInstance.BookingID = 1"));
    QVERIFY(!dated.atEnd());
    const Database hotel = openOrFail(m_at.hotelReservation);
    QCOMPARE(rows(hotel, QStringLiteral("SELECT count(*) AS n FROM TourInstance")).integer("n"), 0);
}

void tst_Fixtures::sameSeedSameData()
{
    QTemporaryDir dir;
    // The subfolders a, b and c do not exist yet, so each successful write also creates its parent
    // folder.
    const QString first = dir.filePath(QStringLiteral("a/sm.mdb"));
    const QString second = dir.filePath(QStringLiteral("b/sm.mdb"));
    QCOMPARE(SourceFixtures(7, kToday).writeSalesManager(first, {30, 80}), QString());
    QCOMPARE(SourceFixtures(7, kToday).writeSalesManager(second, {30, 80}), QString());
    const QString customers = dump(openOrFail(first), QStringLiteral("Customer"));
    // Two writers with the same seed, day and scale must give identical customers and orders,
    // while seed 8 must give different customers.
    QCOMPARE(dump(openOrFail(second), QStringLiteral("Customer")), customers);
    QCOMPARE(dump(openOrFail(second), QStringLiteral("[Order]")),
             dump(openOrFail(first), QStringLiteral("[Order]")));

    const QString other = dir.filePath(QStringLiteral("c/sm.mdb"));
    QCOMPARE(SourceFixtures(8, kToday).writeSalesManager(other, {30, 80}), QString());
    QVERIFY(dump(openOrFail(other), QStringLiteral("Customer")) != customers);
}

void tst_Fixtures::demoFolderConnectsEverything()
{
    TestApp app;
    // Prepares a demo program folder inside the TestApp's folder at a scale of 20 customers and 40
    // orders.
    QCOMPARE(DemoProgramFolder::prepare(app.context().folder, 2026, kToday, {20, 40}), QString());
    // A second run keeps what is there.
    QCOMPARE(DemoProgramFolder::prepare(app.context().folder, 2026, kToday, {20, 40}), QString());

    const auto settings = SettingsDatabase::open(app.context().folder.settingsDatabase(), {});
    // The connected sources are compared as an ordered list; five providers are expected, and
    // source ID 4 must point at the hotel database folder.
    QCOMPARE(*settings->connectedSourceNames(),
             (QStringList{"VAZ Pay Processor", "Sales Manager", "Easy Faktura", "iMagic Software"}));
    QCOMPARE(settings->connectedProviderNames()->size(), 5);
    QVERIFY(settings->sourceById(4)->path->endsWith(QStringLiteral("Hotel Reservation")));
    // Connected as a merchant connects them: their databases are prepared, once.
    const auto at = DemoProgramFolder::locations(app.context().folder);
    // Exactly three rows here and exactly one row below, after two runs, show that connecting
    // prepared each database once and not once per run.
    QCOMPARE(rows(openOrFail(at.easyFaktura),
                  QStringLiteral("SELECT count(*) AS n FROM tblStatus WHERE StatusNr >= 10"))
                 .integer("n"),
             3);
    QCOMPARE(rows(openOrFail(at.hotelReservation),
                  QStringLiteral("SELECT count(*) AS n FROM PaymentMethod WHERE Method = 'VAZPay'"))
                 .integer("n"),
             1);
    const Database register_ = openOrFail(app.context().folder.orderDatabase());
    // 40 register orders, the second number of the scale passed to prepare.
    QCOMPARE(rows(register_, QStringLiteral("SELECT count(*) AS n FROM tblOrder")).integer("n"), 40);

    // Launched on the prepared folder, the main window must not load the wizard, and the userdef
    // it read must hold the expected provider name.
    const auto mainWindow = app.launch();
    QVERIFY(!mainWindow->state().WizardLoaded);
    QCOMPARE(mainWindow->state().userdef.txtPP, QStringLiteral("Cardia"));
}

void tst_Fixtures::demoWriterTakesOptionsNotFolders_data()
{
    // Each row gives the arguments, the exit code and a text that the process's output must
    // contain.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("said");
    QTest::newRow("help") << QStringList{"--help"} << 0 << "Usage:";
    QTest::newRow("unknown option") << QStringList{"--bogus"} << 1 << "Unknown option 'bogus'";
    QTest::newRow("no folder") << QStringList{} << 2 << "Name one program folder to write.";
}

void tst_Fixtures::demoWriterTakesOptionsNotFolders()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, said);
    QTemporaryDir workingFolder;
    QProcess demo;
    // An empty temporary working folder lets the last check prove that no run writes any file into
    // it.
    demo.setWorkingDirectory(workingFolder.path());
    // VAZPAY_DEMO must expand to a string literal holding the executable's path, since
    // QStringLiteral needs a literal.
    demo.start(QStringLiteral(VAZPAY_DEMO), arguments);
    QVERIFY(demo.waitForFinished(10000));
    QCOMPARE(demo.exitCode(), exitCode);
    // Standard output and standard error are searched together, so the expected text may come on
    // either stream.
    const QString output = QString::fromUtf8(demo.readAllStandardOutput() + demo.readAllStandardError());
    QVERIFY2(output.contains(said), qPrintable(output));
    QCOMPARE(QDir(workingFolder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

VAZPAY_TEST_MAIN(tst_Fixtures)
#include "tst_fixtures.moc"
