#pragma once

#include "payment/PaymentJournal.h"
#include "payment/PaymentLinks.h"
#include "payment/ShopPayments.h"
#include "ui/Message.h"

#include <QDateTime>
#include <QString>

#include <optional>

// What follows when a payment link ends: paid, it is an acceptance recorded
// as a desk payment is (the journal first, then the order, which carries the
// marking the link gave it already); expired or cancelled, its order is
// given back the state it had before the link. With several desks, the one
// that takes the end in the shared record records it; the others only close
// their own line.
namespace LinkEnds {

struct Result {
    enum class Kind {
        Recorded,    // paid, and the order carries its marking
        PaidTwice,   // paid, but the order was changed since the link was made
        GivenBack,   // ended unpaid; the order stands as before the link
        LeftAsItIs,  // ended unpaid; the order was changed since, or could not be written
        Pending,     // paid, but the order could not be marked yet: tried again later
        AnotherDesk, // another desk took the end
        InHand,      // this program records the end already, or has recorded it
        NotNow       // the shared record could not be reached: looked at again in the next round
    };
    Kind kind = Kind::NotNow;
    // What the merchant is told; none when all went as it should.
    std::optional<Message> message;
    // The journal holds the end: the link is open there no more.
    bool kept = false;
};

// The order a link's line names, as its recording needs it.
OutcomeRecording::PaidOrder orderOf(const PaymentJournal::Entry& link, const QString& easyFakturaPassword);

// The line that made a link, as the shared record tells it: for a link made
// at another desk, whose journal this desk cannot read. ownRegister: where
// this desk reaches the register.
PaymentJournal::Entry lineOf(const ShopPayments::Conversation& row, const QString& ownRegister);

// link: the line that made the link; inThisJournal: whether this desk's
// journal holds it (a link seen in the shared record only is another desk's).
// One end is recorded by one caller of this program at a time, and once:
// the watcher's round and the Payments window may both hear of it.
Result paid(const PaymentJournal& journal, const PaymentJournal::Entry& link, bool inThisJournal,
            const QDateTime& paidAt, const QString& approval, const QString& easyFakturaPassword,
            const QDateTime& now, const ShopPayments& shop);

// end: LinkExpired or LinkCancelled.
Result ended(const PaymentJournal& journal, const PaymentJournal::Entry& link, bool inThisJournal,
             PaymentJournal::Outcome end, const QString& easyFakturaPassword, const QDateTime& now,
             const ShopPayments& shop);

// What the gateway says of the link now, recorded: nothing for an open one.
std::optional<Result> settle(const PaymentJournal& journal, const PaymentJournal::Entry& link,
                             bool inThisJournal, const PaymentLinks::Link& now,
                             const QString& easyFakturaPassword, const QDateTime& at,
                             const ShopPayments& shop);

} // namespace LinkEnds
