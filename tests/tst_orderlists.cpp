/*
 * Checks the SQL that OrderListQueries builds for each order source against small databases made
 * from Schema scripts. Each test creates a fresh file for one layout, fills it through run(),
 * builds a Statement for a period and a list value, and checks which rows come back and what the
 * computed columns hold. The cases cover where a period starts and ends, status and state lists,
 * booking totals and the rest to pay rounded to the øre, invoice amounts, the column layout of
 * every source, and sorting in the user's alphabet. The helpers end the whole run with qFatal on
 * any SQL error, so a broken query is not mistaken for a wrong count.
 */
#include "data/Database.h"
#include "data/Schema.h"
#include "sources/OrderListQueries.h"

#include <QTemporaryDir>
#include <QTest>

using namespace OrderListQueries;

namespace {

// The period every test uses; periodBounds stores values just before its first day, on its edges
// and just after its last day.
const Period kFortnight{QDate(2026, 11, 29), QDate(2026, 12, 13)};

// Runs the statement and returns its rows already on the first one, so single-row tests can read
// fields at once; a failed query ends the run, printing the error and then the SQL.
RowSet rowsOf(const Database& database, const Statement& statement)
{
    auto rows = database.query(statement.sql, statement.values);
    if (!rows)
        qFatal("%s\n%s", qPrintable(rows.error()), qPrintable(statement.sql));
    rows->first();
    return *rows;
}

// Executes one statement with its values bound to the ? marks in order; any failure ends the run
// with the database's message.
void run(const Database& database, const QString& sql, const QVariantList& values = {})
{
    if (const auto done = database.execute(sql, values); !done)
        qFatal("%s", qPrintable(done.error()));
}

} // namespace

class tst_OrderLists : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void periodBounds_data();
    void periodBounds();
    void statusFilter_data();
    void statusFilter();
    void hotelBooking_data();
    void hotelBooking();
    void bookingWithTwoTaxRatesIsOneRow();
    void fractionalSumsPaidInFull();
    void bookingsPaidToTheOre_data();
    void bookingsPaidToTheOre();
    void markersAreCapitals();
    void tourBookingsByTheirTourDates();
    void iMagicProgramByFolderName();
    void easyFakturaInvoiceAmount();
    void columnLayouts_data();
    void columnLayouts();
    void textsSortInTheUsersAlphabet();

private:
    // Makes a new database file holding one source's tables; each call takes a new name, so no two
    // data rows share a database.
    Database create(Schema::Layout layout);

    QTemporaryDir m_dir;
    // Incremented before use by create(), so the first file is source-1.db.
    int m_files = 0;
};

void tst_OrderLists::cleanup()
{
    // textsSortInTheUsersAlphabet changes the default locale; restoring C keeps later tests
    // independent of it.
    QLocale::setDefault(QLocale::c());
}

Database tst_OrderLists::create(Schema::Layout layout)
{
    auto database = Database::create(m_dir.filePath(QStringLiteral("source-%1.db").arg(++m_files)),
                                     Schema::script(layout));
    if (!database)
        qFatal("%s", qPrintable(database.error()));
    return std::move(*database);
}

// Each case stores one date text and runs for sources 1, 2 and 3. Sources 1 and 2 list the day
// after the period's end as a bare date or at midnight, while source 3 stops at the last day's
// end; a second past that midnight is listed by none, and the day before the start by none.
void tst_OrderLists::periodBounds_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("listed");
    struct Case {
        const char* name;
        const char* stored;
        bool ownAndShop; // sources 1 and 2
        bool faktura;    // source 3
    };
    const Case cases[] = {
        {"day before, last second", "2026-11-28 23:59:59", false, false},
        {"start, midnight", "2026-11-29 00:00:00", true, true},
        {"start, date only", "2026-11-29", true, true},
        {"end, last second", "2026-12-13 23:59:59", true, true},
        {"end, date only", "2026-12-13", true, true},
        {"midnight after the end", "2026-12-14 00:00:00", true, false},
        {"day after the end, date only", "2026-12-14", true, false},
        {"day after the end, a second past midnight", "2026-12-14 00:00:01", false, false},
    };
    // The statements take dates, never texts; the window's locale is tested with the window.
    for (const Case& c : cases) {
        // Three rows per case, named after the case and the source, so a failure shows which
        // source disagrees.
        for (const int source : {1, 2, 3}) {
            const bool listed = source == 3 ? c.faktura : c.ownAndShop;
            QTest::addRow("%s, source %d", c.name, source)
                << source << QString::fromLatin1(c.stored) << listed;
        }
    }
}

// Stores one order or invoice with the date text as a bound value and counts what that source's
// statement lists for the shared period.
void tst_OrderLists::periodBounds()
{
    QFETCH(int, source);
    QFETCH(QString, stored);
    QFETCH(bool, listed);
    Statement statement;
    // 1 is the own register, 2 SalesManager and anything else EasyFaktura, matching the source
    // numbers in the data rows.
    Database database = create(source == 1   ? Schema::Layout::OwnRegister
                               : source == 2 ? Schema::Layout::SalesManager
                                             : Schema::Layout::EasyFaktura);
    switch (source) {
    case 1:
        run(database, QStringLiteral("INSERT INTO tblCustomer (CustomerID, Name) VALUES (1, 'Kari')"));
        run(database,
            QStringLiteral(
                "INSERT INTO tblOrder (OrderNum, OrderID, OrderDate, CustomerID) VALUES (7, 'x', ?, 1)"),
            {stored});
        statement = ownRegister(kFortnight, 0);
        break;
    case 2:
        run(database, QStringLiteral("INSERT INTO Customer (CustomerID, Name) VALUES (1, 'Kari')"));
        run(database,
            QStringLiteral("INSERT INTO [Order] (OrderID, OrderDate, CustomerID) VALUES ('x', ?, 1)"),
            {stored});
        statement = salesManager(kFortnight, 0);
        break;
    default:
        run(database, QStringLiteral("INSERT INTO Kunde (KundeID, KundeNavn) VALUES (1, 'Kari')"));
        run(database,
            QStringLiteral(
                "INSERT INTO Faktura (FakturaID, Fakturanr, Fakturadato, KundeID) VALUES (1, 7, ?, 1)"),
            {stored});
        statement = easyFaktura(kFortnight, 0);
    }
    // One row when the case expects it listed, none otherwise.
    QCOMPARE(database.query(statement.sql, statement.values)->rowCount(), listed ? 1 : 0);
}

// Three orders: A with status 2, B with no status and C with 5. Code 0 adds no condition, so it
// alone lists B; codes 2 and 5 each list their one order, and 3 matches none.
void tst_OrderLists::statusFilter_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("Show All has no status condition") << 0 << QStringList{"A", "B", "C"};
    QTest::newRow("not paid") << 2 << QStringList{"A"};
    QTest::newRow("waiting") << 5 << QStringList{"C"};
    QTest::newRow("paid: none") << 3 << QStringList{};
}

void tst_OrderLists::statusFilter()
{
    QFETCH(int, code);
    QFETCH(QStringList, listed);
    const Database database = create(Schema::Layout::SalesManager);
    run(database, QStringLiteral("INSERT INTO Customer (CustomerID, Name) VALUES (1, 'Kari')"));
    run(database,
        QStringLiteral("INSERT INTO [Order] (OrderID, OrderDate, CustomerID, PaymentStatusID) VALUES "
                       "('A', '2026-12-01 10:00:00', 1, 2), ('B', '2026-12-01', 1, NULL), "
                       "('C', '2026-12-02 08:00:00', 1, 5)"));
    const Statement statement = salesManager(kFortnight, code);
    auto rows = database.query(statement.sql, statement.values);
    // The IDs are compared as an ordered list, so the statement's row order is checked along with
    // which rows it keeps.
    QStringList found;
    for (rows->first(); !rows->atEnd(); rows->next())
        found.append(rows->text(QStringLiteral("OrderID")));
    QCOMPARE(found, listed);
}

// One booking with one line of 2 × 100 at 25 % and a second tax of 10, so the total is 250 + 10 =
// 260, and paying 60 leaves 200. List value 1 is the not-paid list, 3 the paid list and 0 all; a
// paid booking shows its total, 260, as the rest to pay in list 3 but 0 in list 0.
void tst_OrderLists::hotelBooking_data()
{
    QTest::addColumn<double>("amountPayed");
    QTest::addColumn<int>("listValue");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<QString>("restToPay");
    QTest::newRow("part paid, not paid list") << 60.0 << 1 << true << "200";
    QTest::newRow("part paid, all") << 60.0 << 0 << true << "200";
    QTest::newRow("part paid, paid list") << 60.0 << 3 << false << "";
    QTest::newRow("paid in full, not paid list") << 260.0 << 1 << false << "";
    QTest::newRow("paid in full, paid list shows the total") << 260.0 << 3 << true << "260";
    QTest::newRow("paid in full, all") << 260.0 << 0 << true << "0";
}

void tst_OrderLists::hotelBooking()
{
    QFETCH(double, amountPayed);
    QFETCH(int, listValue);
    QFETCH(bool, listed);
    QFETCH(QString, restToPay);
    const Database database = create(Schema::Layout::IMagic);
    run(database, QStringLiteral("INSERT INTO Customer (ID, FirstName, LastName, Email) VALUES (1, 'Kari', "
                                 "NULL, 'kari@fjord.no')"));
    run(database,
        QStringLiteral("INSERT INTO Booking (ID, CustomerID, FromDate, ToDate, AmountPayed, Notes, "
                       "PaymentMethod, Total2ndTax) VALUES (9, 1, '2026-12-01', '2026-12-03', ?, NULL, "
                       "'vazpay', 10)"),
        {amountPayed});
    run(database,
        QStringLiteral("INSERT INTO InvoiceLine (BookingID, Quantity, Amount, TaxRatePercentage, Name) "
                       "VALUES (9, 2, 100, 25, 'Double room')"));
    // The currency code passed here comes back in the Currency column.
    const Statement statement = iMagic(IMagicProgram::HotelReservation, kFortnight,
                                       iMagicSelection(listValue), QStringLiteral("NOK"));
    const RowSet rows = rowsOf(database, statement);
    // Rows the list leaves out have no fields to check, so those cases stop here.
    QCOMPARE(rows.rowCount(), listed ? 1 : 0);
    if (!listed)
        return;
    // A NULL last name leaves the first name followed by the joining space.
    QCOMPARE(rows.text(QStringLiteral("CustomerName")), QStringLiteral("Kari "));
    QCOMPARE(rows.value(QStringLiteral("TotalPrice")).toDouble(), 260.0);
    // QString::number prints 200.0 as 200, so the expected texts carry no decimals.
    QCOMPARE(QString::number(rows.value(QStringLiteral("RestToPay")).toDouble()), restToPay);
    // Currency and Word come back with a space on each side.
    QCOMPARE(rows.text(QStringLiteral("Currency")), QStringLiteral(" NOK "));
    QCOMPARE(rows.text(QStringLiteral("Word")),
             QLatin1Char(' ') + iMagicWord(iMagicSelection(listValue)) + QLatin1Char(' '));
}

void tst_OrderLists::bookingWithTwoTaxRatesIsOneRow()
{
    const Database database = create(Schema::Layout::IMagic);
    run(database,
        QStringLiteral("INSERT INTO Customer (ID, FirstName, LastName) VALUES (1, 'Ola', 'Nordmann')"));
    run(database, QStringLiteral("INSERT INTO Booking (ID, CustomerID, FromDate, ToDate, AmountPayed, "
                                 "PaymentMethod, Total2ndTax) VALUES (4, 1, '2026-12-01', '2026-12-02', 0, "
                                 "'VAZPay', 10)"));
    run(database,
        QStringLiteral("INSERT INTO InvoiceLine (BookingID, Quantity, Amount, TaxRatePercentage) VALUES "
                       "(4, 1, 100, 25), (4, 2, 50, 15), (4, 1, 20, 25)"));
    const RowSet rows = rowsOf(database, iMagic(IMagicProgram::HotelReservation, kFortnight,
                                                iMagicSelection(1), QStringLiteral("NOK")));
    QCOMPARE(rows.rowCount(), 1);
    // Before tax the three lines add to 100 + 2 × 50 + 20 = 220, and they still make one booking
    // row.
    QCOMPARE(rows.value(QStringLiteral("TotalAmount")).toDouble(), 220.0);
    // 125 + 115 + 25, and the second tax once.
    QCOMPARE(rows.value(QStringLiteral("TotalPrice")).toDouble(), 275.0);
    QCOMPARE(rows.value(QStringLiteral("RestToPay")).toDouble(), 275.0);
}

// The lines add to 0.1 + 0.2, which as doubles is a hair above the 0.3 paid; the booking must
// still count as paid, so it stands in list 3 and not in list 1.
void tst_OrderLists::fractionalSumsPaidInFull()
{
    const Database database = create(Schema::Layout::IMagic);
    run(database, QStringLiteral("INSERT INTO Customer (ID, FirstName) VALUES (1, 'Ola')"));
    run(database, QStringLiteral("INSERT INTO Booking (ID, CustomerID, FromDate, ToDate, AmountPayed, "
                                 "PaymentMethod, Total2ndTax) VALUES (5, 1, '2026-12-01', '2026-12-02', 0.3, "
                                 "'VAZPay', 0)"));
    run(database,
        QStringLiteral("INSERT INTO InvoiceLine (BookingID, Quantity, Amount, TaxRatePercentage) VALUES "
                       "(5, 1, 0.1, 0), (5, 1, 0.2, 0)"));
    const auto count = [&](int listValue) {
        return rowsOf(database, iMagic(IMagicProgram::HotelReservation, kFortnight,
                                       iMagicSelection(listValue), QStringLiteral("NOK")))
            .rowCount();
    };
    QCOMPARE(count(1), 0);
    QCOMPARE(count(3), 1);
}

void tst_OrderLists::bookingsPaidToTheOre_data()
{
    QTest::addColumn<QVariantList>("lines"); // quantity, amount, tax rate; one line after another
    QTest::addColumn<double>("amountPayed");
    QTest::addColumn<bool>("notPaid");       // in the not-paid list, else in the paid list
    QTest::addColumn<QVariant>("restToPay"); // as the not-paid or the whole list shows it
    // 99,90 a night for 3 nights with 12 % tax is 335,664; the desk took 335,66.
    QTest::newRow("paid at the desk to the øre")
        << QVariantList{3, 99.90, 12} << 335.66 << false << QVariant(0.0);
    // 100.005 against 100 paid leaves half an øre, which counts as 0.01 still owed; 100.0049
    // leaves less than half and counts as paid.
    QTest::newRow("half an øre left") << QVariantList{1, 100.005, 0} << 100.0 << true << QVariant(0.01);
    QTest::newRow("just under half an øre left")
        << QVariantList{1, 100.0049, 0} << 100.0 << false << QVariant(0.0);
    // 2 × 1000 at 25 % is 2500, and the 4000 line with no tax rate adds 4000 untaxed, so 6500 is
    // owed.
    QTest::newRow("a line without a tax rate is untaxed")
        << QVariantList{2, 1000, 25, 1, 4000, QVariant()} << 0.0 << true << QVariant(6500.0);
    // When any line cannot be read, the rest to pay is NULL and the booking stays in the not-paid
    // list.
    QTest::newRow("a line without a quantity makes the amount unreadable")
        << QVariantList{2, 1000, 0, QVariant(), 4000, 0} << 0.0 << true << QVariant();
    QTest::newRow("a price that is no number makes it unreadable")
        << QVariantList{2, 1000, 0, 1, QStringLiteral("abc"), 0} << 0.0 << true << QVariant();
    QTest::newRow("a line without a price makes it unreadable")
        << QVariantList{1, QVariant(), 25} << 0.0 << true << QVariant();
}

void tst_OrderLists::bookingsPaidToTheOre()
{
    QFETCH(QVariantList, lines);
    QFETCH(double, amountPayed);
    QFETCH(bool, notPaid);
    QFETCH(QVariant, restToPay);
    const Database database = create(Schema::Layout::IMagic);
    run(database, QStringLiteral("INSERT INTO Customer (ID, FirstName) VALUES (1, 'Ola')"));
    run(database,
        QStringLiteral("INSERT INTO Booking (ID, CustomerID, FromDate, ToDate, AmountPayed, PaymentMethod, "
                       "Total2ndTax) VALUES (7, 1, '2026-12-01', '2026-12-04', ?, 'VAZPay', 0)"),
        {amountPayed});
    // The lines are read three values at a time, so the list's length must be a multiple of three.
    for (qsizetype i = 0; i < lines.size(); i += 3)
        run(database,
            QStringLiteral("INSERT INTO InvoiceLine (BookingID, Quantity, Amount, TaxRatePercentage) VALUES "
                           "(7, ?, ?, ?)"),
            {lines.at(i), lines.at(i + 1), lines.at(i + 2)});
    const auto list = [&](int listValue) {
        return rowsOf(database, iMagic(IMagicProgram::HotelReservation, kFortnight,
                                       iMagicSelection(listValue), QStringLiteral("NOK")));
    };
    // A booking stands in exactly one of the not-paid and paid lists, and list 0 always shows it.
    QCOMPARE(list(1).rowCount(), notPaid ? 1 : 0);
    QCOMPARE(list(3).rowCount(), notPaid ? 0 : 1);
    const RowSet all = list(0);
    QCOMPARE(all.rowCount(), 1);
    const QVariant shown = all.value(QStringLiteral("RestToPay"));
    QCOMPARE(shown.isNull(), restToPay.isNull());
    if (!restToPay.isNull())
        QCOMPARE(shown.toDouble(), restToPay.toDouble());
}

void tst_OrderLists::markersAreCapitals()
{
    const Database database = create(Schema::Layout::IMagic);
    run(database, QStringLiteral("INSERT INTO Customer (ID, FirstName) VALUES (1, 'Ola')"));
    // Only the first note has its marker word in small letters; each booking gets one untaxed line
    // of 100 and nothing paid.
    const QStringList notes{"please wait at the desk", "WAIT 12.12.2026/Cardia\\ ", "DENIED x", "REFUND y"};
    for (int i = 0; i < notes.size(); ++i) {
        run(database,
            QStringLiteral("INSERT INTO Booking (ID, CustomerID, FromDate, ToDate, AmountPayed, Notes, "
                           "PaymentMethod) VALUES (?, 1, '2026-12-01', '2026-12-02', 0, ?, 'VAZPay')"),
            {i + 1, notes.at(i)});
        run(database,
            QStringLiteral("INSERT INTO InvoiceLine (BookingID, Quantity, Amount, TaxRatePercentage) "
                           "VALUES (?, 1, 100, 0)"),
            {i + 1});
    }
    // Returns the booking IDs a list value shows, in the statement's order.
    const auto ids = [&](int listValue) {
        const Statement statement = iMagic(IMagicProgram::HotelReservation, kFortnight,
                                           iMagicSelection(listValue), QStringLiteral("NOK"));
        auto rows = database.query(statement.sql, statement.values);
        QStringList found;
        for (rows->first(); !rows->atEnd(); rows->next())
            found.append(rows->text(QStringLiteral("ID")));
        return found;
    };
    // Every booking stands in exactly one of the state lists.
    QCOMPARE(ids(1), QStringList{"1"});
    // The capital WAIT, DENIED and REFUND notes put bookings 2, 3 and 4 in lists 2, 4 and 5, while
    // booking 1's small-letter wait leaves it in list 1.
    QCOMPARE(ids(2), QStringList{"2"});
    QCOMPARE(ids(4), QStringList{"3"});
    QCOMPARE(ids(5), QStringList{"4"});
    QCOMPARE(ids(0), (QStringList{"1", "2", "3", "4"}));
}

// Both bookings carry the same booking dates inside the period; only their tour instances differ,
// the first inside it and the second after it.
void tst_OrderLists::tourBookingsByTheirTourDates()
{
    const Database database = create(Schema::Layout::IMagic);
    run(database, QStringLiteral("INSERT INTO Customer (ID, FirstName) VALUES (1, 'Ola')"));
    run(database, QStringLiteral("INSERT INTO Tour (ID) VALUES (1)"));
    run(database, QStringLiteral("INSERT INTO TourInstance (ID, TourID, FromDate, ToDate) VALUES "
                                 "(1, 1, '2026-12-05 00:00:00', '2026-12-06 00:00:00'), "
                                 "(2, 1, '2027-01-05 00:00:00', '2027-01-06 00:00:00')"));
    for (const int booking : {1, 2}) {
        run(database,
            QStringLiteral("INSERT INTO Booking (ID, CustomerID, FromDate, ToDate, AmountPayed, "
                           "PaymentMethod, Total2ndTax) VALUES (?, 1, '2026-12-01', '2026-12-01', 0, "
                           "'VAZPay', 50)"),
            {booking});
        run(database,
            QStringLiteral("INSERT INTO BookingTourInstance (BookingID, TourInstanceID) VALUES (?, ?)"),
            {booking, booking});
        run(database,
            QStringLiteral("INSERT INTO InvoiceLine (BookingID, Quantity, Amount, TaxRatePercentage) "
                           "VALUES (?, 1, 100, 25)"),
            {booking});
    }
    const RowSet rows = rowsOf(database, iMagic(IMagicProgram::TourReservation, kFortnight,
                                                iMagicSelection(1), QStringLiteral("NOK")));
    // Only booking 1 is listed, so the tour instance dates decide, not the booking's own.
    QCOMPARE(rows.rowCount(), 1);
    QCOMPARE(rows.text(QStringLiteral("ID")), QStringLiteral("1"));
    // A tour booking has no second tax.
    QCOMPARE(rows.value(QStringLiteral("TotalPrice")).toDouble(), 125.0);
}

// The program is chosen by the folder holding the file, matched with its exact capitals: the same
// name in small letters is not recognised.
void tst_OrderLists::iMagicProgramByFolderName()
{
    QCOMPARE(iMagicProgramOf("/srv/iMagic/Hotel Reservation/db.mdb"), IMagicProgram::HotelReservation);
    QCOMPARE(iMagicProgramOf("/srv/iMagic/Tour Reservation/db.mdb"), IMagicProgram::TourReservation);
    QCOMPARE(iMagicProgramOf("/srv/iMagic/hotel reservation/db.mdb"), IMagicProgram::Unrecognised);
    QCOMPARE(iMagicProgramOf("/srv/iMagic/Camping/db.mdb"), IMagicProgram::Unrecognised);
}

void tst_OrderLists::easyFakturaInvoiceAmount()
{
    const Database database = create(Schema::Layout::EasyFaktura);
    // Invoice 3000000000 lies beyond a 32-bit int; invoice 4's line must not be counted with it.
    run(database,
        QStringLiteral("INSERT INTO FakturaVare (FakturaID, Pris, Antall, Rabatt, Moms) VALUES "
                       "(3000000000, 100, 1, 10, 25), (3000000000, 50, 2, NULL, 0), (4, 1, 1, 0, 0)"));
    // 100 × 1 with Rabatt 10 and Moms 25 gives 90 × 1.25 = 112.50, and 50 × 2 with Rabatt NULL and
    // Moms 0 gives 100, so 212.50.
    QCOMPARE(easyFakturaAmount(database, 3000000000)->toDecimalText(), QStringLiteral("212.50"));
    // An invoice with no lines gives 0.00, not an error.
    QCOMPARE(easyFakturaAmount(database, 99)->toDecimalText(), QStringLiteral("0.00"));

    // The list shows the same amount; an invoice with a line it cannot read shows none.
    run(database, QStringLiteral("INSERT INTO Kunde (KundeID, KundeNavn) VALUES (1, 'Fjord AS')"));
    run(database, QStringLiteral("INSERT INTO Faktura (FakturaID, Fakturanr, Fakturadato, KundeID) VALUES "
                                 "(3000000000, 7, '2026-12-01', 1), (5, 8, '2026-12-01', 1)"));
    run(database, QStringLiteral("INSERT INTO FakturaVare (FakturaID, Pris, Antall) VALUES (5, NULL, 1)"));
    const Statement statement = easyFaktura(kFortnight, 0);
    auto rows = database.query(statement.sql, statement.values);
    QCOMPARE(rows->rowCount(), 2);
    rows->first();
    QCOMPARE(moneyOf(rows->value(QStringLiteral("Amount")))->toDecimalText(), QStringLiteral("212.50"));
    rows->next();
    QVERIFY(rows->isNull(QStringLiteral("Amount")));
}

// For each source, a count row carries the number of columns in index and -1 as width, then one
// row per column gives its expected width, alignment, hidden flag and money flag. The names only
// label the rows; columnLayouts never compares them.
void tst_OrderLists::columnLayouts_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("widthTwips");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("money");
    // Alignments are kept as int so they fit a test column; columnLayouts casts the layout's value
    // the same way.
    constexpr int left = Qt::AlignLeft | Qt::AlignVCenter;
    constexpr int right = Qt::AlignRight | Qt::AlignVCenter;
    constexpr int centred = Qt::AlignCenter;
    struct Shown {
        const char* name;
        int width;
        int alignment;
        bool hidden;
        bool money;
    };
    // A template for hidden columns, width 0 and left-aligned; named() copies it with a row label.
    const Shown hidden{nullptr, 0, left, true, false};
    const auto named = [](Shown shown, const char* name) {
        shown.name = name;
        return shown;
    };
    // The own register and the web shop share their layout; the register adds its provider.
    const auto ownOrShop = [&](const char* amount, const char* currency) {
        return QList<Shown>{{"OrderID", 1250, left, false, false},
                            {"OrderDate", 1650, left, false, false},
                            {"Name", 2250, left, false, false},
                            {"PaymentStatusID", 300, centred, false, false},
                            {amount, 1060, right, false, true},
                            {currency, 500, centred, false, false},
                            named(hidden, "Email"),
                            named(hidden, "Company")};
    };
    QList<Shown> ownRegister = ownOrShop("Amount", "CurrencyISO");
    // Only the own register has this ninth column, shown although its width is 0.
    ownRegister.append({"PaymentProviderID", 0, left, false, false});
    // In sources 3 and 4, FakturaID and TotalAmount are hidden yet keep a width of 1560.
    const QList<std::pair<int, QList<Shown>>> layouts{
        {1, ownRegister},
        {2, ownOrShop("TotalIncTax", "Currency1")},
        {3,
         {{"Fakturanr", 1250, left, false, false},
          {"Fakturadato", 1650, left, false, false},
          {"KundeNavn", 2250, left, false, false},
          {"Status", 300, centred, false, false},
          {"FakturaID", 1560, right, true, false},
          named(hidden, "Status again"),
          named(hidden, "EMail"),
          {"KontaktPerson", 2250, left, false, false},
          {"Amount", 1060, right, false, true}}},
        {4,
         {{"ID", 780, left, false, false},
          {"FromDate", 900, left, false, false},
          {"ToDate", 900, left, false, false},
          {"CustomerName", 2180, left, false, false},
          {"TotalAmount", 1560, right, true, false},
          {"the word", 850, centred, false, false},
          named(hidden, "TotalPrice"),
          named(hidden, "Email"),
          named(hidden, "BusinessName"),
          {"RestToPay", 900, right, false, true},
          {"the currency code", 500, centred, false, false},
          named(hidden, "AmountPayed"),
          named(hidden, "Notes")}},
    };
    for (const auto& [source, shown] : layouts) {
        QTest::addRow("source %d has %lld columns", source, static_cast<long long>(shown.size()))
            << source << static_cast<int>(shown.size()) << -1 << 0 << false << false;
        for (int index = 0; index < shown.size(); ++index) {
            const Shown& column = shown.at(index);
            QTest::addRow("source %d, %d: %s", source, index, column.name)
                << source << index << column.width << column.alignment << column.hidden << column.money;
        }
    }
}

void tst_OrderLists::columnLayouts()
{
    QFETCH(int, source);
    QFETCH(int, index);
    QFETCH(int, widthTwips);
    QFETCH(int, alignment);
    QFETCH(bool, hidden);
    QFETCH(bool, money);
    const QList<Column> layout = columns(*sourceNumbered(source));
    // A negative width marks the count row, where index holds the expected number of columns.
    if (widthTwips < 0) {
        QCOMPARE(layout.size(), index);
        return;
    }
    // Checked before at(), so a layout with too few columns fails here rather than reading past
    // its end.
    QVERIFY(index < layout.size());
    const Column& column = layout.at(index);
    QCOMPARE(column.widthTwips, widthTwips);
    QCOMPARE(static_cast<int>(column.alignment), alignment);
    QCOMPARE(column.hidden, hidden);
    QCOMPARE(column.money, money);
}

void tst_OrderLists::textsSortInTheUsersAlphabet()
{
    // Set before Database::open below, so the connection is opened in Norwegian as the list's
    // would be; cleanup puts C back.
    QLocale::setDefault(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
    const QString path = m_dir.filePath(QStringLiteral("alphabet.db"));
    // Created first and reopened below, so the rows are read through a connection opened as the
    // list opens it.
    QVERIFY(Database::create(path, Schema::script(Schema::Layout::OwnRegister)));
    // Opened as the list opens it, in the user's language.
    const auto database = Database::open(path);
    QVERIFY(database);
    const QStringList names{"Åse Dahl", "Øyvind Aas", "berit Lie", "Zacharias",
                            "Æsa Moe",  "Anna Lund",  "ada"};
    for (int i = 0; i < names.size(); ++i) {
        run(*database,
            QStringLiteral("INSERT INTO tblCustomer (CustomerID, Name, Email) VALUES (?, ?, 'x@y.no')"),
            {i + 1, names.at(i)});
        // OrderID is the row number padded with zeros to ten digits, then -1: the third name gets
        // 0000000003-1.
        run(*database,
            QStringLiteral(
                "INSERT INTO tblOrder (OrderNum, OrderID, OrderDate, CustomerID, CurrencyISO, Amount, "
                "PaymentProviderID, PaymentStatusID) VALUES (?, ?, '2026-12-01 10:00:00', ?, 'NOK', 10, "
                "1, 2)"),
            {i + 1, QStringLiteral("%1-1").arg(i + 1, 10, 10, QChar(u'0')), i + 1});
    }
    const auto sortedNames = [&](Qt::SortOrder order) {
        QStringList shown;
        // Column 2 of the own register's layout is Name, so sortedBy orders the rows by the
        // customer's name.
        RowSet rows = rowsOf(*database, sortedBy(ownRegister(kFortnight, 0), Source::OwnRegister, 2, order));
        for (rows.first(); !rows.atEnd(); rows.next())
            shown.append(rows.text(QStringLiteral("Name")));
        return shown;
    };
    // Æ, Ø, Å after Z; small and capital letters alike.
    const QStringList expected{"ada",     "Anna Lund",  "berit Lie", "Zacharias",
                               "Æsa Moe", "Øyvind Aas", "Åse Dahl"};
    QCOMPARE(sortedNames(Qt::AscendingOrder), expected);
    QStringList backwards = expected;
    std::reverse(backwards.begin(), backwards.end());
    // Descending must give exactly the reverse, with Å, Ø and Æ first.
    QCOMPARE(sortedNames(Qt::DescendingOrder), backwards);
}

QTEST_GUILESS_MAIN(tst_OrderLists)
#include "tst_orderlists.moc"
