#include "payment/AcceptedPayments.h"

#include "ui/Prompt.h"

#include <QSet>

namespace AcceptedPayments {

namespace {

// The translators' context of the messages.
constexpr auto kContext = "AcceptedPayments";

using OutcomeRecording::Marking;

// The line that closes an acceptance: recorded, settled or still pending.
PaymentJournal::Entry closingEntry(PaymentJournal::Entry entry, const DbResult<Marking>& marking,
                                   const QDateTime& now)
{
    entry.time = now;
    entry.detail.clear();
    if (!marking) {
        entry.outcome = PaymentJournal::Outcome::RecordingFailed;
        entry.detail = marking.error();
    } else if (*marking == Marking::ChangedSince) {
        entry.outcome = PaymentJournal::Outcome::Settled;
        entry.detail = QStringLiteral("changed by hand since; not marked");
    } else {
        entry.outcome = PaymentJournal::Outcome::Recorded;
        if (*marking == Marking::AlreadyMarked)
            entry.detail = QStringLiteral("marked already");
    }
    return entry;
}

} // namespace

PaymentJournal::Entry journalEntry(const QString& conversationId, const OutcomeRecording::PaidOrder& order,
                                   int node, const QDateTime& time, PaymentJournal::Outcome outcome)
{
    PaymentJournal::Entry entry;
    entry.id = conversationId;
    entry.time = time;
    entry.context = order.context;
    entry.reference = order.reference;
    entry.provider = order.providerName;
    entry.node = node;
    entry.outcome = outcome;
    entry.databasePath = order.databasePath;
    entry.request = order.request;
    return entry;
}

Outcome record(const PaymentJournal& journal, const QString& conversationId,
               const OutcomeRecording::PaidOrder& order, const OutcomeRecording::Snapshot& before, int node,
               const QDateTime& now, const QLocale& locale)
{
    PaymentJournal::Entry accepted =
        journalEntry(conversationId, order, node, now, PaymentJournal::Outcome::Authorised);
    accepted.sent = true;
    accepted.before = before.state();
    accepted.after = OutcomeRecording::markedState(order, before, now, locale);
    Outcome outcome;
    if (const auto failure = journal.append(accepted))
        outcome.journalFailure = *failure;

    const auto marking =
        OutcomeRecording::ConnSucessStatus(order, accepted.before, accepted.after, now, locale);
    outcome.recorded = marking && *marking != Marking::ChangedSince;
    outcome.changedSince = marking && *marking == Marking::ChangedSince;
    if (!marking)
        outcome.failure = marking.error();
    if (const auto failure = journal.append(closingEntry(accepted, marking, now));
        failure && outcome.journalFailure.isEmpty())
        outcome.journalFailure = *failure;
    return outcome;
}

std::optional<Message> message(const QString& reference, const Outcome& outcome)
{
    if (outcome.changedSince)
        return Message(kContext,
                       QT_TRANSLATE_NOOP("AcceptedPayments",
                                         "The gateway accepted the payment request of order %1, but "
                                         "the order was changed while the payment was made, so VAZ Pay "
                                         "did not mark it as waiting for authorization."))
                   .arg(reference) +
               kLineBreak +
               Message(kContext, QT_TRANSLATE_NOOP("AcceptedPayments",
                                                   "Please check its status by hand. Do not send it again."));
    if (!outcome.recorded && outcome.journalFailure.isEmpty())
        return Message(kContext,
                       QT_TRANSLATE_NOOP("AcceptedPayments",
                                         "The gateway accepted the payment request of order %1, but "
                                         "the order could not be marked as waiting for authorization "
                                         "(%2)."))
                   .arg(reference, outcome.failure) +
               kLineBreak +
               Message(kContext,
                       QT_TRANSLATE_NOOP("AcceptedPayments",
                                         "Do not send it again: VAZ Pay keeps it in its payment journal "
                                         "and marks it when the order list is refreshed or VAZ Pay "
                                         "starts again."));
    if (!outcome.recorded)
        return Message(kContext,
                       QT_TRANSLATE_NOOP("AcceptedPayments",
                                         "The gateway accepted the payment request of order %1, but "
                                         "the order could not be marked as waiting for authorization "
                                         "(%2), and the payment journal could not keep it either (%3)."))
                   .arg(reference, outcome.failure)
                   .arg(outcome.journalFailure) +
               kLineBreak +
               Message(kContext,
                       QT_TRANSLATE_NOOP("AcceptedPayments",
                                         "Please note order %1 and set its status by hand. Do not send "
                                         "it again."))
                   .arg(reference);
    if (!outcome.journalFailure.isEmpty())
        return Message(kContext,
                       QT_TRANSLATE_NOOP("AcceptedPayments",
                                         "The gateway accepted the payment request of order %1 and the "
                                         "order is marked as waiting for authorization, but the payment "
                                         "journal could not be written (%2)."))
                   .arg(reference, outcome.journalFailure) +
               kLineBreak +
               Message(kContext, QT_TRANSLATE_NOOP("AcceptedPayments",
                                                   "Please note order %1 and free some disk space."))
                   .arg(reference);
    return std::nullopt;
}

Retry retry(const PaymentJournal& journal, const PaymentJournal::Entry& entry, const QString& lastFailure,
            const QString& easyFakturaPassword, const QDateTime& now, const QLocale& locale)
{
    const OutcomeRecording::PaidOrder order{
        entry.context,      entry.reference,
        entry.databasePath, sourceOf(entry.context) == Source::EasyFaktura ? easyFakturaPassword : QString(),
        entry.provider,     entry.request};
    // The stamp carries the day the gateway accepted the request.
    const auto marking =
        OutcomeRecording::ConnSucessStatus(order, entry.before, entry.after, entry.time, locale);
    const PaymentJournal::Entry closing = closingEntry(entry, marking, now);
    Retry outcome;
    outcome.locked = marking.isLocked();
    outcome.unavailable = marking.errorKind() == DbError::Unavailable;
    outcome.failure = closing.detail;
    if (closing.outcome == PaymentJournal::Outcome::RecordingFailed && closing.detail == lastFailure)
        return outcome;
    // An acceptance stays pending until a line closing it is kept.
    if (const auto failure = journal.append(closing); failure) {
        outcome.failure = *failure;
        return outcome;
    }
    if (closing.outcome == PaymentJournal::Outcome::Recorded)
        outcome.result = Retry::Result::Recorded;
    else if (closing.outcome == PaymentJournal::Outcome::Settled)
        outcome.result = Retry::Result::Settled;
    return outcome;
}

std::optional<QString> settleByHand(const PaymentJournal& journal, const PaymentJournal::Entry& entry,
                                    const QString& reason, const QDateTime& now)
{
    PaymentJournal::Entry settled = entry;
    settled.time = now;
    settled.outcome = PaymentJournal::Outcome::Settled;
    settled.detail = QLatin1String(kSettledByHand) + reason.simplified();
    return journal.append(settled);
}

bool belongsTo(const PaymentJournal::Entry& entry, Context context)
{
    return sourceOf(entry.context) == sourceOf(context);
}

Retried retryPending(const PaymentJournal& journal, const QString& easyFakturaPassword, const QDateTime& now,
                     std::optional<Context> context, const QLocale& locale)
{
    Retried retried;
    const auto pending = journal.pendingIfQuick();
    if (!pending) {
        retried.notLookedAt = true;
        return retried;
    }
    // A server that did not answer is not asked again for the next order in
    // the same try: each question would hold the window a second more.
    QSet<QString> unavailable;
    for (const PaymentJournal::Entry& entry : pending->entries) {
        if (context && !belongsTo(entry, *context))
            continue;
        if (unavailable.contains(entry.databasePath)) {
            retried.stillPending.append(entry.reference);
            continue;
        }
        const Retry outcome =
            retry(journal, entry, pending->lastFailures.value(entry.id), easyFakturaPassword, now, locale);
        if (outcome.unavailable)
            unavailable.insert(entry.databasePath);
        if (outcome.result == Retry::Result::StillPending)
            retried.stillPending.append(entry.reference);
        else if (outcome.result == Retry::Result::Settled)
            retried.settled.append(entry.reference);
    }
    return retried;
}

std::optional<Message> retryMessage(const Retried& retried, const QList<int>& unreadableLines)
{
    QList<Message> paragraphs;
    if (!retried.stillPending.isEmpty())
        paragraphs.append(
            Message(kContext,
                    QT_TRANSLATE_NOOP("AcceptedPayments",
                                      "The gateway accepted the payment requests of these orders, but "
                                      "they could not be marked as waiting for authorization yet: %1."))
                .arg(retried.stillPending.join(QStringLiteral(", "))) +
            kLineBreak +
            Message(kContext,
                    QT_TRANSLATE_NOOP("AcceptedPayments",
                                      "Do not send them again: VAZ Pay marks them when their order "
                                      "list is refreshed or at the next start. An order that can never "
                                      "be marked (deleted since, say) is settled by hand in the "
                                      "Payments window.")));
    if (!retried.settled.isEmpty())
        paragraphs.append(
            Message(kContext,
                    QT_TRANSLATE_NOOP("AcceptedPayments",
                                      "The gateway accepted the payment requests of these orders, which "
                                      "were changed by hand before VAZ Pay could mark them: %1."))
                .arg(retried.settled.join(QStringLiteral(", "))) +
            kLineBreak +
            Message(kContext,
                    QT_TRANSLATE_NOOP("AcceptedPayments",
                                      "VAZ Pay left them as they are. Please check their status.")));
    if (!unreadableLines.isEmpty()) {
        QStringList numbers;
        for (const int line : unreadableLines)
            numbers.append(QString::number(line));
        paragraphs.append(
            Message(kContext, QT_TRANSLATE_NOOP("AcceptedPayments",
                                                "These lines of the payment journal cannot be read: "
                                                "%1. Please look at them in payments.journal in the "
                                                "program folder."))
                .arg(numbers.join(QStringLiteral(", "))));
    }
    if (paragraphs.isEmpty())
        return std::nullopt;
    Message whole = paragraphs.takeFirst();
    for (const Message& paragraph : paragraphs)
        whole = whole + kLineBreak + kLineBreak + paragraph;
    return whole;
}

} // namespace AcceptedPayments
