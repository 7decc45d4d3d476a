/*
 * Marks an order in its source's database as waiting for authorization after the gateway accepted
 * its payment, and takes that marking off when the link ended unpaid. Both writers open the
 * database and begin a transaction. Each reads the order's current snapshot with the engine's
 * row-lock clause and compares its state, status plus note digest, with the states the caller
 * passes. Only then do they write and commit. markedState predicts the state a marking leaves, so
 * a caller can pass it as after or marked, and a repeated call finds the work done.
 */
#include "payment/OutcomeRecording.h"

#include "data/Database.h"
#include "data/DayNumber.h"
#include "sources/StatusVocabulary.h"

namespace OutcomeRecording {

namespace {

// Where each source keeps the order's hidden note, and how the order is found.
struct NoteColumn {
    const char* table;
    const char* note;
    const char* key;
};

// OwnRegister and any other source fall to the default tblOrder columns.
NoteColumn noteColumn(Source source)
{
    switch (source) {
    case Source::SalesManager:
        return {"[Order]", "PaymentComment", "OrderID"};
    case Source::EasyFaktura:
        return {"Faktura", "EgneNotater", "Fakturanr"};
    case Source::IMagic:
        return {"Booking", "Notes", "ID"};
    default:
        return {"tblOrder", "HiddenComment", "OrderID"};
    }
}

// Easy Faktura and iMagic find their orders by number.
QVariant keyValue(const PaidOrder& order)
{
    const Source source = sourceOf(order.context);
    return source == Source::EasyFaktura || source == Source::IMagic ? QVariant(order.reference.toLongLong())
                                                                     : QVariant(order.reference);
}

// Where each source keeps the order's payment status; iMagic keeps it in
// the note's marker.
const char* statusColumn(Source source)
{
    // iMagic has no status column; snapshot then selects NULL for it and its status reads empty.
    switch (source) {
    case Source::EasyFaktura:
        return "Status";
    case Source::IMagic:
        return nullptr;
    default:
        return "PaymentStatusID";
    }
}

QString waitingStatus(Source source)
{
    switch (source) {
    case Source::EasyFaktura:
        return QString::number(StatusVocabulary::kFakturaWaiting);
    case Source::IMagic:
        return {};
    default:
        return QString::number(StatusVocabulary::kOwnWaiting);
    }
}

// Used when the state before is not known: only a status equal to the waiting code, or for iMagic
// a note starting with the marker, counts as waiting.
bool standsWaiting(Source source, const Snapshot& current)
{
    if (source == Source::IMagic)
        return current.note.startsWith(QLatin1String(StatusVocabulary::kMarkerWaiting));
    return current.status == waitingStatus(source);
}

// The note as the recording leaves it: the newest stamp first.
QString markedNote(const PaidOrder& order, QString note, const QDateTime& acceptedAt, const QLocale& locale)
{
    // With a link the label names it too: provider Prov and link abc give "Prov/abc".
    const QString label =
        order.linkId.isEmpty() ? order.providerName : order.providerName + u'/' + order.linkId;
    QString stamped = stamp(acceptedAt.date(), label, locale);
    // NUL characters are dropped from a SalesManager note before it is written.
    if (sourceOf(order.context) == Source::SalesManager)
        note.remove(QChar(u'\0'));
    // For iMagic the marker goes before the stamp, so the note reads marker, stamp, old note;
    // unmarkedNote takes them off in that order.
    if (sourceOf(order.context) == Source::IMagic)
        stamped.prepend(QString::fromLatin1(StatusVocabulary::kMarkerWaiting));
    return stamped + note;
}

// Runs inside the caller's transaction, so the Easy Faktura status and history rows below commit
// together with the note or not at all.
DbStatus writeWaiting(const Database& database, const PaidOrder& order, const QString& note,
                      const QDateTime& now)
{
    const QVariant key = keyValue(order);
    switch (sourceOf(order.context)) {
    case Source::SalesManager:
        return database.changeRow(
            QStringLiteral("UPDATE [Order] SET PaymentStatusID = ?, PaymentComment = ?, "
                           "PaymentStatusUpdateDateTime = ? WHERE OrderID = ?"),
            {StatusVocabulary::kOwnWaiting, note, DayNumber::isoText(now), key});
    case Source::EasyFaktura: {
        // Easy Faktura dates are written as the day at midnight, without the time.
        const QString today = DayNumber::isoText(QDateTime(now.date(), QTime(0, 0)));
        if (auto updated = database.changeRow(
                QStringLiteral("UPDATE [Faktura] SET Status = ?, EgneNotater = ?, StatusDato = ? "
                               "WHERE Fakturanr = ?"),
                {StatusVocabulary::kFakturaWaiting, note, today, key});
            !updated)
            return updated;
        // The highest StatusId over the whole FakturaStatus table is read in the same query as the
        // invoice's own id.
        auto invoice =
            database.query(QStringLiteral("SELECT FakturaID, (SELECT max(StatusId) FROM FakturaStatus) "
                                          "AS Highest FROM Faktura WHERE Fakturanr = ?"),
                           {key});
        if (!invoice)
            return DbStatus::failureOf(invoice);
        invoice->first();
        // The history row takes the next id: a highest of 41 gives 42, and an empty table gives a
        // NULL maximum and so 0.
        const int nextId =
            invoice->isNull(QStringLiteral("Highest")) ? 0 : invoice->integer(QStringLiteral("Highest")) + 1;
        return database.execute(
            QStringLiteral(
                "INSERT INTO FakturaStatus (StatusId, FakturaId, StatusDato, Status) VALUES (?, ?, ?, ?)"),
            {nextId, invoice->value(QStringLiteral("FakturaID")), today,
             QString::fromLatin1(StatusVocabulary::kFakturaWaitingHistory)});
    }
    // iMagic keeps no status column, so only its note changes; the marker in the note carries the
    // waiting state.
    case Source::IMagic:
        return database.changeRow(QStringLiteral("UPDATE [Booking] SET Notes = ? WHERE ID = ?"), {note, key});
    default:
        return database.changeRow(
            QStringLiteral("UPDATE tblOrder SET PaymentStatusID = ?, HiddenComment = ? WHERE OrderID = ?"),
            {StatusVocabulary::kOwnWaiting, note, key});
    }
}

// The note as it was before the marking: without its marker and stamp.
QString unmarkedNote(Source source, QString note)
{
    if (source == Source::IMagic)
        note.remove(0, qstrlen(StatusVocabulary::kMarkerWaiting));
    const qsizetype stampEnd = note.indexOf(QStringLiteral("\\ "));
    return stampEnd < 0 ? note : note.mid(stampEnd + 2);
}

DbStatus writeBack(const Database& database, const PaidOrder& order, const OrderState& before,
                   const QString& note, const QDateTime& now)
{
    const QVariant key = keyValue(order);
    // The stored status is written back as a number; iMagic's empty status is never used, as its
    // branch writes only the note.
    const int status = before.status.toInt();
    switch (sourceOf(order.context)) {
    case Source::SalesManager:
        return database.changeRow(
            QStringLiteral("UPDATE [Order] SET PaymentStatusID = ?, PaymentComment = ?, "
                           "PaymentStatusUpdateDateTime = ? WHERE OrderID = ?"),
            {status, note, DayNumber::isoText(now), key});
    case Source::EasyFaktura:
        return database.changeRow(
            QStringLiteral(
                "UPDATE [Faktura] SET Status = ?, EgneNotater = ?, StatusDato = ? WHERE Fakturanr = ?"),
            {status, note, DayNumber::isoText(QDateTime(now.date(), QTime(0, 0))), key});
    case Source::IMagic:
        return database.changeRow(QStringLiteral("UPDATE [Booking] SET Notes = ? WHERE ID = ?"), {note, key});
    default:
        return database.changeRow(
            QStringLiteral("UPDATE tblOrder SET PaymentStatusID = ?, HiddenComment = ? WHERE OrderID = ?"),
            {status, note, key});
    }
}

} // namespace

// Every stamp ends with backslash-blank, the end unmarkedNote looks for.
QString stamp(const QDate& day, const QString& providerName, const QLocale& locale)
{
    return locale.toString(day, QLocale::ShortFormat) + u'/' + providerName + QStringLiteral("\\ ");
}

DbResult<Snapshot> snapshot(const Database& database, const PaidOrder& order)
{
    const NoteColumn column = noteColumn(sourceOf(order.context));
    const char* status = statusColumn(sourceOf(order.context));
    // Read for the recording that follows in the same transaction: on a
    // server another desk's recording waits for this one.
    auto rows = database.queryRow(
        QStringLiteral("SELECT %1 AS Note, %2 AS Status FROM %3 WHERE %4 = ?%5")
            .arg(column.note, status ? status : "NULL", column.table, column.key, database.forUpdate()),
        {keyValue(order)});
    if (!rows)
        return DbResult<Snapshot>::failureOf(rows);
    return Snapshot{rows->text(QStringLiteral("Status")), rows->text(QStringLiteral("Note"))};
}

// Opens a connection of its own, so this read belongs to no recording's transaction.
DbResult<Snapshot> snapshot(const PaidOrder& order)
{
    const auto database = Database::open(order.databasePath, order.password);
    if (!database)
        return DbResult<Snapshot>::failureOf(database);
    return snapshot(*database, order);
}

// Computes, without writing, the state ConnSucessStatus leaves an order in that stands at before:
// the source's waiting status and the digest of the stamped note.
OrderState markedState(const PaidOrder& order, const Snapshot& before, const QDateTime& acceptedAt,
                       const QLocale& locale)
{
    return {waitingStatus(sourceOf(order.context)),
            OrderState::digest(markedNote(order, before.note, acceptedAt, locale))};
}

DbResult<Marking> ConnSucessStatus(const PaidOrder& order, const OrderState& before, const OrderState& after,
                                   const QDateTime& acceptedAt, const QLocale& locale)
{
    const auto database = Database::open(order.databasePath, order.password);
    if (!database)
        return DbResult<Marking>::failureOf(database);
    // Every return before the commit leaves the transaction uncommitted.
    Database::Transaction transaction(*database);
    if (!transaction.begun())
        return DbResult<Marking>::failureOf(transaction.begun());
    const auto current = snapshot(*database, order);
    if (!current)
        return DbResult<Marking>::failureOf(current);
    // Tested before the unchanged check, so a retry after a lost answer finds its own marking and
    // reports AlreadyMarked rather than ChangedSince.
    if (after.isKnown() && current->state() == after)
        return Marking::AlreadyMarked;
    // A known before must match exactly; an unknown one accepts any state that does not read as
    // waiting.
    const bool unchanged =
        before.isKnown() ? current->state() == before : !standsWaiting(sourceOf(order.context), *current);
    if (!unchanged)
        return Marking::ChangedSince;
    // The stamp goes on the note as read now under the lock, which is the note before whenever
    // before is known.
    const QString note = markedNote(order, current->note, acceptedAt, locale);
    if (const auto written = writeWaiting(*database, order, note, acceptedAt); !written)
        return DbResult<Marking>::failureOf(written);
    if (const auto committed = transaction.commit(); !committed)
        return DbResult<Marking>::failureOf(committed);
    return Marking::Written;
}

DbResult<GivingBack> giveBack(const PaidOrder& order, const OrderState& before, const OrderState& marked,
                              const QDateTime& now)
{
    const auto database = Database::open(order.databasePath, order.password);
    if (!database)
        return DbResult<GivingBack>::failureOf(database);
    Database::Transaction transaction(*database);
    if (!transaction.begun())
        return DbResult<GivingBack>::failureOf(transaction.begun());
    const auto current = snapshot(*database, order);
    if (!current)
        return DbResult<GivingBack>::failureOf(current);
    // An order already back counts as done, so a second giving back writes nothing.
    if (current->state() == before)
        return GivingBack::AlreadyBack;
    const QString note = unmarkedNote(sourceOf(order.context), current->note);
    // Only a note that comes back to what it was is written back.
    if (current->state() != marked || OrderState::digest(note) != before.noteDigest)
        return GivingBack::ChangedSince;
    if (const auto written = writeBack(*database, order, before, note, now); !written)
        return DbResult<GivingBack>::failureOf(written);
    if (const auto committed = transaction.commit(); !committed)
        return DbResult<GivingBack>::failureOf(committed);
    return GivingBack::Written;
}

} // namespace OutcomeRecording
