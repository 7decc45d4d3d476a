/*
 * Reads and writes an order's two texts in its source database, using one table, key column and
 * pair of text columns per source from columnsOf. read and save each open their own connection
 * from the order's path and password, while saveComment works on a Database its caller already
 * holds. For a source with no message column the message is read as NULL and then built from
 * invoice line names, and every save path writes only the comment for it.
 */
#include "orders/OrderComments.h"
#include "data/WholeText.h"

#include "data/Database.h"

namespace OrderComments {

namespace {

// Table and column names for one source. They are pasted into SQL text with arg, so they come only
// from the fixed cases in columnsOf.
struct Columns {
    const char* table;
    const char* comment;
    const char* message; // nullptr: none of its own
    const char* key;
};

Columns columnsOf(Source source)
{
    switch (source) {
    case Source::SalesManager:
        return {"[Order]", "PaymentComment", "ShippingComment", "OrderID"};
    case Source::EasyFaktura:
        return {"Faktura", "EgneNotater", "Kommentar", "Fakturanr"};
    case Source::IMagic:
        return {"Booking", "Notes", nullptr, "ID"};
    // Any source not named above falls here.
    default:
        return {"tblOrder", "HiddenComment", "PublicComment", "OrderID"};
    }
}

QVariant keyOf(const SelectedOrder& order)
{
    // The key is bound as a number for the two sources named in the condition and as text for the
    // others: key "1042" binds as 1042 for those two, as "1042" otherwise.
    return order.source == Source::EasyFaktura || order.source == Source::IMagic
               ? QVariant(order.key.toLongLong())
               : QVariant(order.key);
}

} // namespace

DbResult<Texts> read(const SelectedOrder& order, const QString& databasePassword)
{
    const auto database = Database::open(order.databasePath, databasePassword);
    // A failed open is passed on as this call's failure, with nothing read.
    if (!database)
        return DbResult<Texts>::failureOf(database);
    const Columns columns = columnsOf(order.source);
    // The comment is read on its own: a booking without invoice lines keeps its notes.
    auto row = database->queryRow(
        QStringLiteral("SELECT %1 AS Comment, %2 AS Message FROM %3 WHERE %4 = ?")
            .arg(columns.comment, columns.message ? columns.message : "NULL", columns.table, columns.key),
        {keyOf(order)});
    if (!row)
        return DbResult<Texts>::failureOf(row);
    // When the source has no message column, the literal NULL in the SELECT still gives a Message
    // field, so this line reads the same for every source.
    Texts texts{row->text(QStringLiteral("Comment")), row->text(QStringLiteral("Message"))};
    if (order.source == Source::IMagic) {
        auto lines =
            database->query(QStringLiteral("SELECT Name FROM InvoiceLine WHERE BookingID = ? AND Name IS NOT "
                                           "NULL ORDER BY rowid"),
                            {keyOf(order)});
        // A failed line query fails the whole read, even though the comment was read.
        if (!lines)
            return DbResult<Texts>::failureOf(lines);
        // Each line name is followed by a line break, the last one included; lines with a NULL
        // name are left out by the query.
        for (lines->first(); !lines->atEnd(); lines->next())
            texts.message += lines->text(QStringLiteral("Name")) + kLineBreak;
    }
    return texts;
}

DbStatus save(const SelectedOrder& order, const QString& databasePassword, const Texts& texts)
{
    const auto database = Database::open(order.databasePath, databasePassword);
    if (!database)
        return DbStatus::failureOf(database);
    const Columns columns = columnsOf(order.source);
    // The message goes into the UPDATE only when the source has a column for it, so text built
    // from invoice lines is never written back.
    return columns.message
               ? database->changeRow(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %4 = ?")
                                         .arg(columns.table, columns.comment, columns.message, columns.key),
                                     {texts.comment, texts.message, keyOf(order)})
               : database->changeRow(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                                         .arg(columns.table, columns.comment, columns.key),
                                     {texts.comment, keyOf(order)});
}

DbStatus saveComment(const Database& database, const SelectedOrder& order, const QString& comment)
{
    const Columns columns = columnsOf(order.source);
    // Opens nothing: the change runs on the caller's connection.
    return database.changeRow(
        QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(columns.table, columns.comment, columns.key),
        {comment, keyOf(order)});
}

} // namespace OrderComments
