#include "payment/OutcomeRecording.h"

#include "data/Database.h"
#include "data/DayNumber.h"
#include "payment/StatusVocabulary.h"

namespace OutcomeRecording {

namespace {

// Where each source keeps the order's hidden note, and how the order is found.
struct NoteColumn {
    const char* table;
    const char* note;
    const char* key;
};

NoteColumn noteColumn(int context)
{
    switch (context) {
    case 2:
        return {"[Order]", "PaymentComment", "OrderID"};
    case 3:
        return {"Faktura", "EgneNotater", "Fakturanr"};
    case 4:
        return {"Booking", "Notes", "ID"};
    default:
        return {"tblOrder", "HiddenComment", "OrderID"};
    }
}

// Easy Faktura and iMagic find their orders by number.
QVariant keyValue(const PaidOrder& order)
{
    return order.context >= 3 ? QVariant(order.reference.toLongLong()) : QVariant(order.reference);
}

DbResult<QString> readNote(const Database& database, const PaidOrder& order)
{
    const NoteColumn column = noteColumn(order.context);
    auto rows = database.query(
        QStringLiteral("SELECT %1 AS Note FROM %2 WHERE %3 = ?").arg(column.note, column.table, column.key),
        {keyValue(order)});
    if (!rows)
        return DbResult<QString>::failure(rows.error());
    if (rows->isEmpty())
        return DbResult<QString>::failure(QStringLiteral("No current record"));
    rows->first();
    return rows->text(QStringLiteral("Note"));
}

DbStatus expectOneRow(const DbResult<int>& changed)
{
    if (!changed)
        return DbStatus::failure(changed.error());
    if (*changed == 0)
        return DbStatus::failure(QStringLiteral("No current record"));
    return Done{};
}

DbStatus writeWaiting(const Database& database, const PaidOrder& order, const QString& note,
                      const QDateTime& now)
{
    const QVariant key = keyValue(order);
    switch (order.context) {
    case 2:
        return expectOneRow(
            database.change(QStringLiteral("UPDATE [Order] SET PaymentStatusID = ?, PaymentComment = ?, "
                                           "PaymentStatusUpdateDateTime = ? WHERE OrderID = ?"),
                            {StatusVocabulary::kOwnWaiting, note, DayNumber::isoText(now), key}));
    case 3: {
        const QString today = DayNumber::isoText(QDateTime(now.date(), QTime(0, 0)));
        if (auto updated = expectOneRow(database.change(
                QStringLiteral("UPDATE [Faktura] SET Status = ?, EgneNotater = ?, StatusDato = ? "
                               "WHERE Fakturanr = ?"),
                {StatusVocabulary::kFakturaWaiting, note, today, key}));
            !updated)
            return updated;
        auto invoice =
            database.query(QStringLiteral("SELECT FakturaID, (SELECT max(StatusId) FROM FakturaStatus) "
                                          "AS Highest FROM Faktura WHERE Fakturanr = ?"),
                           {key});
        if (!invoice)
            return DbStatus::failure(invoice.error());
        invoice->first();
        const int nextId =
            invoice->isNull(QStringLiteral("Highest")) ? 0 : invoice->integer(QStringLiteral("Highest")) + 1;
        return database.execute(
            QStringLiteral(
                "INSERT INTO FakturaStatus (StatusId, FakturaId, StatusDato, Status) VALUES (?, ?, ?, ?)"),
            {nextId, invoice->value(QStringLiteral("FakturaID")), today,
             QString::fromLatin1(StatusVocabulary::kFakturaWaitingHistory)});
    }
    case 4:
        return expectOneRow(
            database.change(QStringLiteral("UPDATE [Booking] SET Notes = ? WHERE ID = ?"), {note, key}));
    default:
        return expectOneRow(database.change(
            QStringLiteral("UPDATE tblOrder SET PaymentStatusID = ?, HiddenComment = ? WHERE OrderID = ?"),
            {StatusVocabulary::kOwnWaiting, note, key}));
    }
}

} // namespace

QString stamp(const QDate& day, const QString& providerName, const QLocale& locale)
{
    return locale.toString(day, QLocale::ShortFormat) + u'/' + providerName + QStringLiteral("\\ ");
}

DbStatus ConnSucessStatus(const PaidOrder& order, const QDateTime& now, const QLocale& locale)
{
    const auto database = Database::open(order.databasePath, order.password);
    if (!database)
        return DbStatus::failure(database.error());
    Database::Transaction transaction(*database);
    auto note = readNote(*database, order);
    if (!note)
        return DbStatus::failure(note.error());
    QString stamped = stamp(now.date(), order.providerName, locale);
    if (order.context == 2)
        note->remove(QChar(u'\0'));
    if (order.context == 4)
        stamped.prepend(QString::fromLatin1(StatusVocabulary::kMarkerWaiting));
    if (const auto written = writeWaiting(*database, order, stamped + *note, now); !written)
        return written;
    return transaction.commit();
}

} // namespace OutcomeRecording
