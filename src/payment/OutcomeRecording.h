#pragma once

#include "sources/Source.h"

#include "data/DbResult.h"
#include "payment/OrderState.h"
#include "payment/PaymentJournal.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

class Database;

// Recording a payment request the gateway accepted: the order moves to the
// waiting-for-authorization state of its source, and a stamp with the date
// and the provider goes in front of its hidden note.
namespace OutcomeRecording {

// The order a payment was made for.
struct PaidOrder {
    Context context = Context::BillPreparation;
    QString reference;    // the order's key as the gateway got it
    QString databasePath; // the database the order lives in
    QString password;     // handed to the engine (Easy Faktura)
    QString providerName;
    // What the gateway was asked, for the payment journal.
    PaymentJournal::Request request;
    // The payment link the order was sent to payment by; its stamp names it.
    QString linkId;
};

// The order's state as read from its database, with the note itself.
struct Snapshot {
    QString status; // as stored; empty where the source keeps none
    QString note;   // the hidden note; empty when it holds none
    OrderState state() const { return {status, OrderState::digest(note)}; }
};

enum class Marking {
    Written,       // the order stood as before the payment and is marked now
    AlreadyMarked, // it carries this payment's marking already; nothing written
    ChangedSince   // it was changed by hand since; nothing written
};

// "12.12.2026/Cardia\ ": the short date, "/", the provider, backslash, blank.
QString stamp(const QDate& day, const QString& providerName, const QLocale& locale = QLocale());

// The order's payment state as it stands now.
DbResult<Snapshot> snapshot(const Database& database, const PaidOrder& order);
DbResult<Snapshot> snapshot(const PaidOrder& order);

// The state the recording gives an order that stood at before.
OrderState markedState(const PaidOrder& order, const Snapshot& before, const QDateTime& acceptedAt,
                       const QLocale& locale = QLocale());

// Writes the waiting state and the stamped note, all or nothing, when the
// order still stands as before (a state not known counts as any state but
// the waiting one). Writes nothing when it already stands as after, or when
// it was changed since. Fails with "No current record" when the order is not
// there.
DbResult<Marking> ConnSucessStatus(const PaidOrder& order, const OrderState& before, const OrderState& after,
                                   const QDateTime& acceptedAt, const QLocale& locale = QLocale());

enum class GivingBack {
    Written,     // the order stood as marked and stands as before the marking now
    AlreadyBack, // it stands as before the marking already; nothing written
    ChangedSince // it was changed by hand since; nothing written
};

// Takes a marking off an order whose payment link ended unpaid: its status and
// note as they were before, all or nothing, when it still stands as marked.
DbResult<GivingBack> giveBack(const PaidOrder& order, const OrderState& before, const OrderState& marked,
                              const QDateTime& now);

} // namespace OutcomeRecording
