/*
 * Reads what the payment window needs from the order's own database. It opens the database and
 * takes the payment state before the payment, either from the order or by reading it now. It then
 * reads the customer message from the table and column the order's source keeps it in. Each failed
 * open or query returns its failure at once, so a result carries either full data or none.
 */
#include "payment/OrderReading.h"
#include "data/WholeText.h"

#include "data/Database.h"

namespace OrderReading {

DbResult<OrderData> read(const PaymentOrder& order)
{
    const auto database = Database::open(order.databasePath, order.databasePassword);
    if (!database)
        return DbResult<OrderData>::failureOf(database);
    // A state the opening window already read is used as it stands; only an order without one has
    // it read here.
    const auto before = order.before ? DbResult<OutcomeRecording::Snapshot>(*order.before)
                                     : OutcomeRecording::snapshot(*database, order.paidOrder());
    if (!before)
        return DbResult<OrderData>::failureOf(before);
    OrderData data{QString(), order.merchantId, order.providerCode, order.onHold, *before};
    switch (sourceOf(order.context)) {
    case Source::SalesManager: {
        auto rows =
            database->queryRow(QStringLiteral("SELECT * FROM [Order] WHERE OrderID = ?"), {order.reference});
        if (!rows)
            return DbResult<OrderData>::failureOf(rows);
        data.message = rows->text(QStringLiteral("ShippingComment"));
        return data;
    }
    case Source::EasyFaktura: {
        // Easy Faktura and iMagic key their rows by number, so the reference is turned into one; a
        // reference that is not a number becomes 0.
        auto rows = database->queryRow(QStringLiteral("SELECT * FROM Faktura WHERE Fakturanr = ?"),
                                       {order.reference.toLongLong()});
        if (!rows)
            return DbResult<OrderData>::failureOf(rows);
        data.message = rows->text(QStringLiteral("Kommentar"));
        return data;
    }
    case Source::IMagic: {
        // The booking's message is the names of its invoice lines.
        auto lines =
            database->query(QStringLiteral("SELECT InvoiceLine.Name FROM Booking INNER JOIN InvoiceLine ON "
                                           "Booking.ID = InvoiceLine.BookingID WHERE Booking.ID = ?"),
                            {order.reference.toLongLong()});
        if (!lines)
            return DbResult<OrderData>::failureOf(lines);
        // Each line's name is followed by a line break, so lines named A and B give A, break, B,
        // break; with no lines the message stays empty.
        for (lines->first(); !lines->atEnd(); lines->next())
            data.message += lines->text(QStringLiteral("Name")) + kLineBreak;
        return data;
    }
    // OwnRegister leaves the switch for the tblOrder read below.
    case Source::OwnRegister:
        break;
    }
    auto bill =
        database->queryRow(QStringLiteral("SELECT * FROM tblOrder WHERE OrderID = ?"), {order.reference});
    if (!bill)
        return DbResult<OrderData>::failureOf(bill);
    data.message = bill->text(QStringLiteral("PublicComment"));
    return data;
}

} // namespace OrderReading
