#pragma once

#include "payment/OutcomeRecording.h"
#include "payment/PaymentJournal.h"
#include "payment/ShopPayments.h"
#include "ui/Message.h"

#include <QStringList>

// What follows the gateway's "authorised": the acceptance goes into the
// payment journal first, with the order's state before the payment and as
// marked, then into the order. An order that cannot be marked (its database
// locked, say) stays pending in the journal and is marked by a later retry.
// Marking is idempotent: an order that already carries the marking is not
// stamped again, and one the merchant changed by hand meanwhile is left as
// it is.
namespace AcceptedPayments {

// A journal line about a conversation for an order.
PaymentJournal::Entry journalEntry(const QString& conversationId, const OutcomeRecording::PaidOrder& order,
                                   int node, const QDateTime& time, PaymentJournal::Outcome outcome);

struct Outcome {
    bool recorded = false;     // the order carries the waiting state
    bool changedSince = false; // changed by hand since; left as it is
    QString failure;           // the database's description when not recorded
    QString journalFailure;    // why the journal could not keep a line
    // Another payment conversation recorded the order meanwhile: nothing
    // was recorded for this one, and the customer may have paid twice.
    std::optional<Message> paidTwice;
};

// shop: the shared record, which says which conversation marked an order
// found marked already; on one desk none does.
Outcome record(const PaymentJournal& journal, const QString& conversationId,
               const OutcomeRecording::PaidOrder& order, const OutcomeRecording::Snapshot& before, int node,
               const QDateTime& now, const QLocale& locale = QLocale(), const ShopPayments& shop = {});

// What the merchant is told about an acceptance; none when all went well.
std::optional<Message> message(const QString& reference, const Outcome& outcome);

// One pending acceptance tried again.
struct Retry {
    enum class Result { Recorded, Settled, PaidTwice, StillPending };
    Result result = Result::StillPending;
    bool locked = false;      // its database was held by another program
    bool unavailable = false; // its register's server could not be reached, or did not answer
    QString failure;
    // For PaidTwice: what the merchant is told, naming both conversations.
    std::optional<Message> paidTwice;
};
// lastFailure: why the last try failed, when one did. A try that fails for
// the same reason again adds no line to the journal, so that an order that
// cannot be marked for months does not fill it.
Retry retry(const PaymentJournal& journal, const PaymentJournal::Entry& entry, const QString& lastFailure,
            const QString& easyFakturaPassword, const QDateTime& now, const QLocale& locale = QLocale(),
            const ShopPayments& shop = {});

// Closes a pending acceptance that cannot be recorded (its order was deleted,
// say) with the merchant's reason: a settled line, kept on the disk. The
// reason when the journal could not keep it.
std::optional<QString> settleByHand(const PaymentJournal& journal, const PaymentJournal::Entry& entry,
                                    const QString& reason, const QDateTime& now);
// The description a line settled by hand carries before its reason.
inline constexpr auto kSettledByHand = "settled by hand: ";
// The description of a line that closes an acceptance found recorded by
// another conversation, before what names that one.
inline constexpr auto kPaidTwice = "possibly paid twice: ";

// What the merchant is told of an acceptance found recorded by another
// conversation.
Message paidTwiceMessage(const PaymentJournal::Entry& acceptance, const ShopPayments::Conversation& other);

// Whether a pending acceptance belongs to the list of a context.
bool belongsTo(const PaymentJournal::Entry& entry, Context context);

struct Retried {
    QStringList stillPending; // references
    QStringList settled;      // references changed by hand since: not marked
    QList<Message> paidTwice; // one paragraph for each order that may have been paid twice
    // The journal is large and its checkpoint does not fit it: nothing was
    // tried, so that the window's thread does not read it whole.
    bool notLookedAt = false;

    void add(const QString& reference, const Retry& outcome);
};

// Tries the pending acceptances again (of one context's source, or all).
Retried retryPending(const PaymentJournal& journal, const QString& easyFakturaPassword, const QDateTime& now,
                     std::optional<Context> context = std::nullopt, const QLocale& locale = QLocale(),
                     const ShopPayments& shop = {});

// What the merchant is told after a retry; none when there is nothing to say.
std::optional<Message> retryMessage(const Retried& retried, const QList<int>& unreadableLines);

} // namespace AcceptedPayments
