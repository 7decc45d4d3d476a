/*
 * Reads and writes the payment status of one selected order in that order's own database. read
 * returns the order's note, which is the booking notes for IMagic and a comment column for the
 * other sources. write runs inside one transaction. For IMagic it swaps a status marker in the
 * booking notes and keeps AmountPayed in step. For the other sources it sets a status column, and
 * for EasyFaktura it also adds a history row; it can then save a comment. The transaction is
 * committed only when something was written.
 */
#include "orders/StatusChange.h"

#include "data/Database.h"
#include "data/DayNumber.h"
#include "orders/OrderComments.h"
#include "sources/OrderListQueries.h"
#include "sources/StatusVocabulary.h"

namespace StatusChange {

namespace {

// The booking as it stands now, its sums read by the statement of its list.
struct Booking {
    QString notes;
    // The total is none when TotalPrice cannot be read as money, while an unreadable AmountPayed
    // counts as zero.
    StatusVocabulary::Booking state;
    // The raw TotalPrice value, so that it can be copied into AmountPayed as stored rather than
    // after conversion.
    QVariant totalPriceValue;
};

DbResult<Booking> readBooking(const Database& database, const SelectedOrder& order)
{
    const auto statement = OrderListQueries::iMagicOrder(
        OrderListQueries::iMagicProgramOf(order.databasePath), order.key.toLongLong(), QString());
    auto rows = database.queryRow(statement.sql, statement.values);
    if (!rows)
        return DbResult<Booking>::failureOf(rows);
    using OrderListQueries::moneyOf;
    return Booking{rows->text(QStringLiteral("Notes")),
                   {moneyOf(rows->value(QStringLiteral("TotalPrice"))),
                    moneyOf(rows->value(QStringLiteral("AmountPayed"))).value_or(Money()), std::nullopt},
                   rows->value(QStringLiteral("TotalPrice"))};
}

DbResult<Result> writeIMagic(const Database& database, const SelectedOrder& order, int code)
{
    const auto booking = readBooking(database, order);
    if (!booking)
        return DbResult<Result>::failureOf(booking);
    // The current paid state goes in, so that a booking already paid in full counts as paid before
    // the change.
    const IMagicMarking marking = UpdateImStr(booking->notes, code, booking->state.isPaid());
    const QVariant key = order.key.toLongLong();
    // Marking a booking paid copies its total into AmountPayed, so an unknown total stops the
    // write.
    if (marking.newPaid && !booking->state.totalPrice)
        return DbResult<Result>::failure(
            QStringLiteral("a line of the booking has no quantity or price that can be read, so its total "
                           "is unknown"));
    // Nothing is written when the booking was paid and stays paid, even if its marker would
    // change, or when it was unpaid, stays unpaid and its notes come out the same.
    if ((marking.newPaid && marking.wasPaid) ||
        (!marking.newPaid && !marking.wasPaid && marking.notes == booking->notes))
        return Result::Unchanged;
    // Becoming paid sets AmountPayed to the total, leaving paid sets it to 0, and otherwise only
    // the notes change.
    const DbStatus written =
        marking.newPaid
            ? database.changeRow(QStringLiteral("UPDATE Booking SET Notes = ?, AmountPayed = ? WHERE ID = ?"),
                                 {marking.notes, booking->totalPriceValue, key})
        : marking.wasPaid
            ? database.changeRow(QStringLiteral("UPDATE Booking SET Notes = ?, AmountPayed = 0 WHERE ID = ?"),
                                 {marking.notes, key})
            : database.changeRow(QStringLiteral("UPDATE Booking SET Notes = ? WHERE ID = ?"),
                                 {marking.notes, key});
    if (!written)
        return DbResult<Result>::failureOf(written);
    return Result::Written;
}

DbResult<Result> writeWithStatusColumn(const Database& database, const SelectedOrder& order, int code,
                                       const QDateTime& now)
{
    struct Layout {
        const char* table;
        const char* status;
        const char* key;
    };
    // Any source other than SalesManager or EasyFaktura is taken to keep its orders in tblOrder.
    const Layout layout =
        order.source == Source::SalesManager  ? Layout{"[Order]", "PaymentStatusID", "OrderID"}
        : order.source == Source::EasyFaktura ? Layout{"Faktura", "Status", "Fakturanr"}
                                              : Layout{"tblOrder", "PaymentStatusID", "OrderID"};
    // EasyFaktura invoice numbers are compared as numbers, while the other keys are passed as
    // text.
    const QVariant key =
        order.source == Source::EasyFaktura ? QVariant(order.key.toLongLong()) : QVariant(order.key);
    // For SalesManager this gives "SELECT PaymentStatusID AS Status FROM [Order] WHERE OrderID =
    // ?". EasyFaktura also reads FakturaID, which the history row needs.
    const auto current = database.queryRow(
        QStringLiteral("SELECT %1 AS Status%2 FROM %3 WHERE %4 = ?")
            .arg(layout.status,
                 order.source == Source::EasyFaktura ? QStringLiteral(", FakturaID") : QString(),
                 layout.table, layout.key),
        {key});
    if (!current)
        return DbResult<Result>::failureOf(current);
    // A null status never matches, so an order with no status is always written.
    if (!current->isNull(QStringLiteral("Status")) && current->integer(QStringLiteral("Status")) == code)
        return Result::Unchanged;

    DbStatus written = Done{};
    switch (order.source) {
    case Source::SalesManager:
        written = database.changeRow(QStringLiteral("UPDATE [Order] SET PaymentStatusID = ?, "
                                                    "PaymentStatusUpdateDateTime = ? WHERE OrderID = ?"),
                                     {code, DayNumber::isoText(now), key});
        break;
    case Source::EasyFaktura: {
        // EasyFaktura gets only the day, with the time set to midnight.
        const QString today = DayNumber::isoText(QDateTime(now.date(), QTime(0, 0)));
        written = database.changeRow(
            QStringLiteral("UPDATE Faktura SET Status = ?, StatusDato = ? WHERE Fakturanr = ?"),
            {code, today, key});
        // If the update failed, no history row is added, and the failure is reported below.
        if (!written)
            break;
        auto highest = database.query(QStringLiteral("SELECT max(StatusId) AS Highest FROM FakturaStatus"));
        if (!highest)
            return DbResult<Result>::failureOf(highest);
        highest->first();
        // The next id is one past the highest. For example, a highest of 41 gives 42, and an empty
        // table gives 0.
        const qint64 nextId = highest->isNull(QStringLiteral("Highest"))
                                  ? 0
                                  : highest->value(QStringLiteral("Highest")).toLongLong() + 1;
        written =
            database.execute(QStringLiteral("INSERT INTO FakturaStatus (StatusId, FakturaId, StatusDato, "
                                            "Status) VALUES (?, ?, ?, ?)"),
                             {nextId, current->value(QStringLiteral("FakturaID")), today,
                              StatusVocabulary::GetsStatusPic(Context::EasyFaktura, code).historyText});
        break;
    }
    default:
        written = database.changeRow(
            QStringLiteral("UPDATE tblOrder SET PaymentStatusID = ? WHERE OrderID = ?"), {code, key});
    }
    if (!written)
        return DbResult<Result>::failureOf(written);
    return Result::Written;
}

} // namespace

DbResult<Current> read(const SelectedOrder& order, const QString& databasePassword)
{
    const auto database = Database::open(order.databasePath, databasePassword);
    if (!database)
        return DbResult<Current>::failureOf(database);
    switch (order.source) {
    case Source::IMagic: {
        const auto booking = readBooking(*database, order);
        return booking ? DbResult<Current>(Current{booking->notes}) : DbResult<Current>::failureOf(booking);
    }
    default: {
        const auto row =
            order.source == Source::EasyFaktura
                ? database->queryRow(
                      QStringLiteral("SELECT EgneNotater AS Note FROM Faktura WHERE Fakturanr = ?"),
                      {order.key.toLongLong()})
            : order.source == Source::SalesManager
                ? database->queryRow(
                      QStringLiteral("SELECT PaymentComment AS Note FROM [Order] WHERE OrderID = ?"),
                      {order.key})
                : database->queryRow(
                      QStringLiteral("SELECT HiddenComment AS Note FROM tblOrder WHERE OrderID = ?"),
                      {order.key});
        return row ? DbResult<Current>(Current{row->text(QStringLiteral("Note"))})
                   : DbResult<Current>::failureOf(row);
    }
    }
}

// Only codes 3 to 6 have a marker, and only code 3 counts as paid. Any other code gives a default
// status.
IMagicStatus UpdateImStatus(int code)
{
    switch (code) {
    case 3:
        return {QString::fromLatin1(StatusVocabulary::kMarkerPaid), true};
    case 4:
        return {QString::fromLatin1(StatusVocabulary::kMarkerDenied), false};
    case 5:
        return {QString::fromLatin1(StatusVocabulary::kMarkerWaiting), false};
    case 6:
        return {QString::fromLatin1(StatusVocabulary::kMarkerRefunded), false};
    default:
        return {};
    }
}

IMagicMarking UpdateImStr(const QString& notes, int code, bool paidInFull)
{
    IMagicMarking marking;
    const IMagicStatus status = UpdateImStatus(code);
    const QString& marker = status.marker;
    marking.newPaid = status.newPaid;
    bool found = false;
    // Each old marker is tried on the notes as they were; the last one found decides.
    for (const char* old : {StatusVocabulary::kMarkerWaiting, StatusVocabulary::kMarkerPaid,
                            StatusVocabulary::kMarkerDenied, StatusVocabulary::kMarkerRefunded}) {
        const QString oldMarker = QString::fromLatin1(old);
        const qsizetype at = notes.indexOf(oldMarker);
        if (at < 0)
            continue;
        found = true;
        // Each replacement starts again from the original notes, so only the last marker found is
        // replaced. If the notes hold both the waiting and the paid marker, the result still keeps
        // the waiting one.
        marking.notes = notes.left(at) + marker + notes.mid(at + oldMarker.size());
        marking.wasPaid = oldMarker == QLatin1String(StatusVocabulary::kMarkerPaid);
    }
    // With no old marker found, the new marker is put in front. Leading spaces are then dropped,
    // so notes of " abc" with an empty marker become "abc".
    if (!found) {
        marking.wasPaid = false;
        QString unmarked = marker + notes;
        qsizetype blanks = 0;
        while (blanks < unmarked.size() && unmarked.at(blanks) == u' ')
            ++blanks;
        marking.notes = unmarked.mid(blanks);
    }
    // A booking already paid in full counts as paid before the change, whatever its notes say.
    if (paidInFull)
        marking.wasPaid = true;
    return marking;
}

DbResult<Result> write(const SelectedOrder& order, const QString& databasePassword, int code,
                       const QDateTime& now, const std::optional<QString>& comment)
{
    const auto database = Database::open(order.databasePath, databasePassword);
    if (!database)
        return DbResult<Result>::failureOf(database);
    // The status, the history row and the comment are kept together in this one transaction.
    Database::Transaction transaction(*database);
    if (!transaction.begun())
        return DbResult<Result>::failureOf(transaction.begun());
    const auto result = order.source == Source::IMagic ? writeIMagic(*database, order, code)
                                                       : writeWithStatusColumn(*database, order, code, now);
    // A failure returns before the commit, so nothing from this call is committed.
    if (!result)
        return result;
    Result outcome = *result;
    // A comment is saved only for sources other than IMagic. It turns an unchanged status into
    // CommentOnly, so the commit still happens.
    if (comment && order.source != Source::IMagic) {
        if (const DbStatus written = OrderComments::saveComment(*database, order, *comment); !written)
            return DbResult<Result>::failureOf(written);
        if (outcome == Result::Unchanged)
            outcome = Result::CommentOnly;
    }
    // When nothing was written, the call returns without committing.
    if (outcome == Result::Unchanged)
        return outcome;
    if (const auto committed = transaction.commit(); !committed)
        return DbResult<Result>::failureOf(committed);
    return outcome;
}

} // namespace StatusChange
