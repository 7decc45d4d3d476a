#pragma once

#include "payment/OutcomeRecording.h"
#include "payment/PaymentJournal.h"

#include <QStringList>

// What follows the gateway's "authorised": the acceptance goes into the
// payment journal first, then into the order. An order that cannot be marked
// (its database locked, say) stays pending in the journal and is marked by
// a later retry, so the merchant is never invited to charge it twice.
namespace AcceptedPayments {

struct Outcome {
    bool recorded = false;
    QString failure; // the database's description when not recorded
};

Outcome record(const PaymentJournal& journal, const QString& conversationId,
               const OutcomeRecording::PaidOrder& order, int node, const QDateTime& now,
               const QLocale& locale = QLocale());

// The message for an acceptance that could not be recorded.
QString notRecordedMessage(const QString& reference, const QString& failure);

// Marks the pending acceptances (of one context, or all); the references
// that are still pending afterwards.
QStringList retryPending(const PaymentJournal& journal, const QString& easyFakturaPassword,
                         std::optional<int> context = std::nullopt, const QLocale& locale = QLocale());

} // namespace AcceptedPayments
