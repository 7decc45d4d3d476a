#include "data/Database.h"
#include "data/OrderListQueries.h"
#include "data/Schema.h"

#include <QTemporaryDir>
#include <QTest>

using namespace OrderListQueries;

namespace {

const Period kFortnight{QDate(2026, 11, 29), QDate(2026, 12, 13)};

RowSet rowsOf(const Database& database, const Statement& statement)
{
    auto rows = database.query(statement.sql, statement.values);
    if (!rows)
        qFatal("%s\n%s", qPrintable(rows.error()), qPrintable(statement.sql));
    rows->first();
    return *rows;
}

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
    void markersAreCapitals();
    void tourBookingsByTheirTourDates();
    void iMagicProgramByFolderName();
    void easyFakturaInvoiceAmount();
    void columnLayouts();

private:
    Database create(Schema::Layout layout);

    QTemporaryDir m_dir;
    int m_files = 0;
};

void tst_OrderLists::cleanup()
{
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

void tst_OrderLists::periodBounds_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<QString>("locale");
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
    for (const char* locale : {"en_US", "nb_NO"}) {
        for (const Case& c : cases) {
            for (const int source : {1, 2, 3}) {
                const bool listed = source == 3 ? c.faktura : c.ownAndShop;
                QTest::addRow("%s, source %d, %s", c.name, source, locale)
                    << source << QString::fromLatin1(c.stored) << listed << QString::fromLatin1(locale);
            }
        }
    }
}

void tst_OrderLists::periodBounds()
{
    QFETCH(int, source);
    QFETCH(QString, stored);
    QFETCH(bool, listed);
    QFETCH(QString, locale);
    QLocale::setDefault(QLocale(locale));
    Statement statement;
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
    QCOMPARE(database.query(statement.sql, statement.values)->rowCount(), listed ? 1 : 0);
}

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
    QStringList found;
    for (rows->first(); !rows->atEnd(); rows->next())
        found.append(rows->text(QStringLiteral("OrderID")));
    QCOMPARE(found, listed);
}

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
    const Statement statement = iMagic(IMagicProgram::HotelReservation, kFortnight,
                                       iMagicSelection(listValue), QStringLiteral("NOK"));
    const RowSet rows = rowsOf(database, statement);
    QCOMPARE(rows.rowCount(), listed ? 1 : 0);
    if (!listed)
        return;
    QCOMPARE(rows.text(QStringLiteral("CustomerName")), QStringLiteral("Kari "));
    QCOMPARE(rows.value(QStringLiteral("TotalPrice")).toDouble(), 260.0);
    QCOMPARE(QString::number(rows.value(QStringLiteral("RestToPay")).toDouble()), restToPay);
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
    QCOMPARE(rows.value(QStringLiteral("TotalAmount")).toDouble(), 220.0);
    // 125 + 115 + 25, and the second tax once.
    QCOMPARE(rows.value(QStringLiteral("TotalPrice")).toDouble(), 275.0);
    QCOMPARE(rows.value(QStringLiteral("RestToPay")).toDouble(), 275.0);
}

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

void tst_OrderLists::markersAreCapitals()
{
    const Database database = create(Schema::Layout::IMagic);
    run(database, QStringLiteral("INSERT INTO Customer (ID, FirstName) VALUES (1, 'Ola')"));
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
    QCOMPARE(ids(2), QStringList{"2"});
    QCOMPARE(ids(4), QStringList{"3"});
    QCOMPARE(ids(5), QStringList{"4"});
    QCOMPARE(ids(0), (QStringList{"1", "2", "3", "4"}));
}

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
    QCOMPARE(rows.rowCount(), 1);
    QCOMPARE(rows.text(QStringLiteral("ID")), QStringLiteral("1"));
    // A tour booking has no second tax.
    QCOMPARE(rows.value(QStringLiteral("TotalPrice")).toDouble(), 125.0);
}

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
    run(database,
        QStringLiteral("INSERT INTO FakturaVare (FakturaID, Pris, Antall, Rabatt, Moms) VALUES "
                       "(3000000000, 100, 1, 10, 25), (3000000000, 50, 2, NULL, 0), (4, 1, 1, 0, 0)"));
    QCOMPARE(easyFakturaAmount(database, 3000000000)->toDecimalText(), QStringLiteral("212.50"));
    QCOMPARE(easyFakturaAmount(database, 99)->toDecimalText(), QStringLiteral("0.00"));
}

void tst_OrderLists::columnLayouts()
{
    for (const auto& [source, count] : {std::pair{1, 9}, {2, 8}, {3, 8}, {4, 13}})
        QCOMPARE(columns(source).size(), count);
    QVERIFY(columns(1).at(4).money);
    QVERIFY(columns(3).at(4).hidden);
    QVERIFY(!columns(1).at(8).hidden);
    QCOMPARE(columns(4).at(9).widthTwips, 900);
    QVERIFY(columns(4).at(9).money);
    QCOMPARE(columns(4).at(5).alignment, Qt::AlignCenter);
}

QTEST_GUILESS_MAIN(tst_OrderLists)
#include "tst_orderlists.moc"
