#pragma once

#include "data/DbResult.h"
#include "history/ConversationSource.h"
#include "history/PaymentConversation.h"

// The closing of a period for the accountant: what came in per currency and
// per provider, what did not, and every accepted payment. Only an accepted
// payment counts as income; a declined, abandoned or failed attempt is
// counted by how it ended, never by its amount.
struct Closing {
    // Accepted payments of one currency (and provider).
    struct Takings {
        qsizetype count = 0;
        Money total;

        void add(const PaymentConversation& payment);
    };

    PaymentFilter filter;
    // By currency, then by provider. A payment written by an older version,
    // which kept no request, has no currency and no amount: it is counted
    // under an empty currency.
    QMap<QString, QMap<QString, Takings>> byProvider;
    QMap<QString, Takings> byCurrency;
    // Accepted by the gateway and not yet marked in its order.
    QMap<QString, Takings> waiting;
    // The accepted amount of every day with one, by currency.
    QMap<QString, QMap<QDate, Money>> byDay;
    qsizetype declined = 0;
    qsizetype abandoned = 0;
    qsizetype failed = 0;
    // Sent, with no end known at the period's end, or settled by hand
    // without an answer: counted apart, never as taken.
    qsizetype unanswered = 0;
    // The accepted payments, oldest first.
    QList<PaymentConversation> payments;
    // Accepted payments of orders another payment had marked: the customer
    // may have paid twice. Listed apart as well, oldest first.
    QList<PaymentConversation> paidTwice;
    // Payment links still open at the period's end: no money yet, listed
    // apart, oldest first.
    QList<PaymentConversation> openLinks;
    // The desks it covers: one desk's name, or empty for every desk of the
    // shop; isShop tells whether the shop's shared record was read.
    QString desk;
    bool isShop = false;
    // Lines of the journal are far out of time order: it was read whole.
    bool outOfTimeOrder = false;

    // Counts one conversation the filter admitted.
    void add(const PaymentConversation& conversation);
    // The accepted amounts per currency, as the history totals them.
    CurrencyTotals acceptedTotals() const;

    // The closing of the conversations in the journal that filter admits,
    // read away from any window.
    static DbResult<Closing> read(const ConversationSource& source, const PaymentFilter& filter);
};
