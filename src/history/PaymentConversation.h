#pragma once

#include "payment/PaymentJournal.h"

#include <QDate>
#include <QMap>

// One payment conversation as the history shows it: what was asked and how
// it ended, gathered from its lines in the payment journal.
struct PaymentConversation {
    enum class Outcome {
        AcceptedAndRecorded,
        AcceptedWaiting, // accepted, not yet marked in its order
        RecordedLater,
        SettledByHand,
        Declined,
        NoServer,
        TimedOut,
        ScriptFailure,
        PageNotWritten,
        GatewayError,
        AbandonedAfterSending,
        AbandonedBeforeSending,
        // Accepted, but another payment had marked the order: the customer
        // may have paid twice.
        PossiblyPaidTwice,
        // Of the shop's shared record: sent, and no end known yet.
        WaitingForAnswer,
        // Of the shop's shared record: sent, and settled by hand without an
        // answer seen; not counted as taken.
        SettledUnanswered,
        // A payment link given to the customer, not paid yet; one that
        // ended unpaid. A paid link is an acceptance like any other.
        LinkOpen,
        LinkExpired,
        LinkCancelled,
    };
    static constexpr int kOutcomes = int(Outcome::LinkCancelled) + 1;

    QString id;
    QDateTime time;
    Context context = Context::BillPreparation;
    QString reference;
    PaymentJournal::Request request;
    QString provider;
    Outcome outcome = Outcome::AbandonedBeforeSending;
    QString failure;
    // The desk that sent it.
    QString desk;
    // The acceptance line, for one that waits to be recorded.
    std::optional<PaymentJournal::Entry> acceptance;
    // A payment link's line, for one open or expired: as the journal holds
    // it or the shared record tells it.
    std::optional<PaymentJournal::Entry> link;

    bool isAccepted() const;
    static QString outcomeText(Outcome outcome);
};

// Which conversations the history shows.
struct PaymentFilter {
    QDate from;
    QDate to;
    std::optional<PaymentConversation::Outcome> outcome;
    std::optional<Source> source;
    QString search; // in the reference, the customer or the e-mail

    bool admits(const PaymentConversation& conversation) const;
};

// The accepted amounts of the conversations shown, per currency.
using CurrencyTotals = QMap<QString, Money>;
