#include "payment/AcceptedPayments.h"

namespace AcceptedPayments {

namespace {

PaymentJournal::Entry entryFor(const QString& id, const OutcomeRecording::PaidOrder& order, int node,
                               const QDateTime& time, PaymentJournal::Outcome outcome,
                               const QString& detail = {})
{
    return {id,   time,    order.context,      order.reference, order.providerName,
            node, outcome, order.databasePath, detail};
}

// Bill preparation (0) and the own register's list (1) share one source.
int sourceOf(int context)
{
    return context == 0 ? 1 : context;
}

} // namespace

Outcome record(const PaymentJournal& journal, const QString& conversationId,
               const OutcomeRecording::PaidOrder& order, int node, const QDateTime& now,
               const QLocale& locale)
{
    const auto journalFailure =
        journal.append(entryFor(conversationId, order, node, now, PaymentJournal::Outcome::Authorised));
    const auto written = OutcomeRecording::ConnSucessStatus(order, now, locale);
    if (!written) {
        journal.append(entryFor(conversationId, order, node, now, PaymentJournal::Outcome::RecordingFailed,
                                written.error()));
        return {false, written.error()};
    }
    journal.append(entryFor(conversationId, order, node, now, PaymentJournal::Outcome::Recorded));
    if (journalFailure)
        return {true, *journalFailure};
    return {true, {}};
}

QString notRecordedMessage(const QString& reference, const QString& failure)
{
    return QStringLiteral(
               "The gateway accepted the payment request of order %1, but the order could not be marked "
               "as waiting for authorization (%2).")
               .arg(reference, failure) +
           QStringLiteral("\r\n") +
           QStringLiteral(
               "Do not send it again: VAZ Pay keeps it in its payment journal and marks it when the "
               "order list is refreshed or VAZ Pay starts again.");
}

QStringList retryPending(const PaymentJournal& journal, const QString& easyFakturaPassword,
                         std::optional<int> context, const QLocale& locale)
{
    QStringList stillPending;
    for (const PaymentJournal::Entry& entry : journal.pending()) {
        if (context && sourceOf(entry.context) != sourceOf(*context))
            continue;
        const OutcomeRecording::PaidOrder order{entry.context, entry.reference, entry.databasePath,
                                                entry.context == 3 ? easyFakturaPassword : QString(),
                                                entry.provider};
        // The stamp carries the day the gateway accepted the request.
        const auto written = OutcomeRecording::ConnSucessStatus(order, entry.time, locale);
        PaymentJournal::Entry result = entry;
        result.time = QDateTime::currentDateTime();
        result.outcome =
            written ? PaymentJournal::Outcome::Recorded : PaymentJournal::Outcome::RecordingFailed;
        result.detail = written ? QString() : written.error();
        journal.append(result);
        if (!written)
            stillPending.append(entry.reference);
    }
    return stillPending;
}

} // namespace AcceptedPayments
