/*
 * Carries a gateway's acceptance of a payment request into the payment journal and into the order,
 * and later retries the acceptances the journal still holds as pending. record appends an opening
 * Authorised line and marks the order through OutcomeRecording::ConnSucessStatus. markedByAnother
 * then asks the shared record whether another conversation did the marking, and closingEntry turns
 * both results into one closing line. retry and retryPending run the same marking and closing for
 * journal entries, and message and retryMessage turn the results into what the merchant reads. The
 * journal is the shared state: an acceptance stays pending until a closing line for it is
 * appended.
 */
#include "payment/AcceptedPayments.h"

#include "ui/Prompt.h"

#include <QSet>

namespace AcceptedPayments {

namespace {

// The translators' context of the messages.
constexpr auto kContext = "AcceptedPayments";

using OutcomeRecording::Marking;

using Found = std::optional<ShopPayments::Conversation>;

// An order found marked already, or changed since, may have been marked by
// another conversation: the shared record says which recorded it.
DbResult<Found> markedByAnother(const ShopPayments& shop, const PaymentJournal::Entry& acceptance,
                                const DbResult<Marking>& marking)
{
    // Only a shared record is asked, and only when marking succeeded without writing
    // (AlreadyMarked or ChangedSince). A failed marking or a fresh write yields an empty success,
    // so closingEntry never sees an error from this lookup in those cases.
    if (!shop.isShared() || !marking || *marking == Marking::Written)
        return Found();
    return shop.recordedByAnother(
        ShopPayments::orderOf(acceptance.context, acceptance.databasePath, acceptance.reference),
        acceptance.id, acceptance.time);
}

// Forms the detail text that follows kPaidTwice in a closing line; the send time is written in ISO
// format, not in the merchant's locale.
QString namedConversation(const ShopPayments::Conversation& other)
{
    return QStringLiteral("order marked by conversation %1 sent from %2 at %3")
        .arg(other.id, other.desk, other.sentAt.toString(Qt::ISODate));
}

// The line that closes an acceptance: recorded, settled, found paid twice,
// or still pending.
PaymentJournal::Entry closingEntry(PaymentJournal::Entry entry, const DbResult<Marking>& marking,
                                   const DbResult<Found>& other, const QDateTime& now)
{
    // Every other field of the acceptance is kept, so the closing line names the same conversation
    // and order; only time, outcome and detail are set afresh.
    entry.time = now;
    entry.detail.clear();
    // The branch order matters. A failed lookup of the shared record is caught first, so the
    // second branch may dereference other. When marking failed, markedByAnother returned an empty
    // success, so the third branch reports only marking's own error.
    if (marking && !other) {
        // Whose marking it is cannot be told now: asked again at the next try.
        entry.outcome = PaymentJournal::Outcome::RecordingFailed;
        entry.detail = QStringLiteral("the shop's payment record could not be read: ") + other.error();
    } else if (marking && *other) {
        entry.outcome = PaymentJournal::Outcome::Settled;
        entry.detail = QLatin1String(kPaidTwice) + namedConversation(**other);
    } else if (!marking) {
        entry.outcome = PaymentJournal::Outcome::RecordingFailed;
        entry.detail = marking.error();
    } else if (*marking == Marking::ChangedSince) {
        entry.outcome = PaymentJournal::Outcome::Settled;
        entry.detail = QStringLiteral("changed by hand since; not marked");
    } else {
        // Written and AlreadyMarked both close as Recorded; only AlreadyMarked carries a detail.
        entry.outcome = PaymentJournal::Outcome::Recorded;
        if (*marking == Marking::AlreadyMarked)
            entry.detail = QStringLiteral("marked already");
    }
    return entry;
}

} // namespace

// Fills the fields that opening and closing lines share; detail, sent, before and after stay at
// their defaults for the caller to set.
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
               const QDateTime& now, const QLocale& locale, const ShopPayments& shop)
{
    // The acceptance is appended before the order is touched, so a marking that fails still leaves
    // a pending line for retryPending. A failed append is only noted and does not stop the
    // marking.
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
    const auto other = markedByAnother(shop, accepted, marking);
    const PaymentJournal::Entry closing = closingEntry(accepted, marking, other, now);
    outcome.recorded = closing.outcome == PaymentJournal::Outcome::Recorded;
    // This is set only when the lookup succeeded and found nobody. ChangedSince with another
    // conversation found is reported through paidTwice instead.
    outcome.changedSince = marking && *marking == Marking::ChangedSince && other && !*other;
    if (other && *other)
        outcome.paidTwice = paidTwiceMessage(accepted, **other);
    if (closing.outcome == PaymentJournal::Outcome::RecordingFailed)
        outcome.failure = closing.detail;
    // When the opening append already failed, its reason is kept in preference to the closing
    // append's, so the first failure is what the merchant sees.
    if (const auto failure = journal.append(closing); failure && outcome.journalFailure.isEmpty())
        outcome.journalFailure = *failure;
    return outcome;
}

// Dates are rendered in the default QLocale and in local time, whatever locale was given to record
// or retry.
Message paidTwiceMessage(const PaymentJournal::Entry& acceptance, const ShopPayments::Conversation& other)
{
    const QLocale locale;
    return Message(kContext,
                   QT_TRANSLATE_NOOP("AcceptedPayments",
                                     "Order %1 may have been paid twice. The gateway accepted its payment "
                                     "%2 at %3, but the order was marked meanwhile by payment %4, sent "
                                     "from %5 at %6."))
               .arg(acceptance.reference, acceptance.id)
               .arg(locale.toString(acceptance.time.toLocalTime(), QLocale::ShortFormat))
               .arg(other.id, other.desk)
               .arg(locale.toString(other.sentAt.toLocalTime(), QLocale::ShortFormat)) +
           kLineBreak +
           Message(kContext, QT_TRANSLATE_NOOP("AcceptedPayments",
                                               "VAZ Pay recorded nothing more in the order. Please compare "
                                               "both payments with the gateway's own record and refund "
                                               "one if the customer paid twice."));
}

// The checks run in priority order: paid twice, then changed since, then not recorded with the
// journal intact (a retry will mark it), then not recorded with the journal failing too, then
// recorded but not journaled. A changedSince outcome is reported even when the journal also
// failed.
std::optional<Message> message(const QString& reference, const Outcome& outcome)
{
    if (outcome.paidTwice)
        return outcome.paidTwice;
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
            const QString& easyFakturaPassword, const QDateTime& now, const QLocale& locale,
            const ShopPayments& shop)
{
    // Rebuilds the paid order from the journal line. Only entries of the one source that takes a
    // password get it; the rest get an empty string.
    const OutcomeRecording::PaidOrder order{
        entry.context,      entry.reference,
        entry.databasePath, sourceOf(entry.context) == Source::EasyFaktura ? easyFakturaPassword : QString(),
        entry.provider,     entry.request,
        entry.link.id};
    // The stamp carries the day the gateway accepted the request.
    const auto marking =
        OutcomeRecording::ConnSucessStatus(order, entry.before, entry.after, entry.time, locale);
    const auto other = markedByAnother(shop, entry, marking);
    const PaymentJournal::Entry closing = closingEntry(entry, marking, other, now);
    Retry outcome;
    outcome.locked = marking.isLocked();
    // This is true when either the marking or the shared-record lookup failed with
    // DbError::Unavailable; retryPending uses it to skip later entries on the same database path.
    outcome.unavailable =
        marking.errorKind() == DbError::Unavailable || (!other && other.errorKind() == DbError::Unavailable);
    outcome.failure = closing.detail;
    // Example: the last try failed with a lock error and this one fails with the same detail, so
    // no line is appended and the result stays StillPending. A different reason is appended as a
    // new RecordingFailed line.
    if (closing.outcome == PaymentJournal::Outcome::RecordingFailed && closing.detail == lastFailure)
        return outcome;
    // An acceptance stays pending until a line closing it is kept.
    if (const auto failure = journal.append(closing); failure) {
        // Even when the order was marked, the result stays StillPending because no closing line
        // was kept.
        outcome.failure = *failure;
        return outcome;
    }
    if (closing.outcome == PaymentJournal::Outcome::Recorded) {
        outcome.result = Retry::Result::Recorded;
    } else if (other && *other) {
        outcome.result = Retry::Result::PaidTwice;
        outcome.paidTwice = paidTwiceMessage(entry, **other);
    } else if (closing.outcome == PaymentJournal::Outcome::Settled) {
        outcome.result = Retry::Result::Settled;
    }
    return outcome;
}

std::optional<QString> settleByHand(const PaymentJournal& journal, const PaymentJournal::Entry& entry,
                                    const QString& reason, const QDateTime& now)
{
    PaymentJournal::Entry settled = entry;
    settled.time = now;
    settled.outcome = PaymentJournal::Outcome::Settled;
    // simplified() collapses whitespace, so "  deleted\n since " is kept as "deleted since" after
    // kSettledByHand. The return value is the journal's failure, or none on success.
    settled.detail = QLatin1String(kSettledByHand) + reason.simplified();
    return journal.append(settled);
}

bool belongsTo(const PaymentJournal::Entry& entry, Context context)
{
    // Compares sources, not contexts, so two contexts of the same source both take the entry.
    return sourceOf(entry.context) == sourceOf(context);
}

Retried retryPending(const PaymentJournal& journal, const QString& easyFakturaPassword, const QDateTime& now,
                     std::optional<Context> context, const QLocale& locale, const ShopPayments& shop)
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
        // An entry whose path was found unavailable earlier in this loop counts as still pending
        // without a try.
        if (unavailable.contains(entry.databasePath)) {
            retried.stillPending.append(entry.reference);
            continue;
        }
        // lastFailures.value gives an empty string for an entry with no recorded failure, so a
        // first failure is compared against an empty reason.
        const Retry outcome = retry(journal, entry, pending->lastFailures.value(entry.id),
                                    easyFakturaPassword, now, locale, shop);
        if (outcome.unavailable)
            unavailable.insert(entry.databasePath);
        retried.add(entry.reference, outcome);
    }
    return retried;
}

void Retried::add(const QString& reference, const Retry& outcome)
{
    // Recorded adds nothing for the merchant. PaidTwice relies on retry setting paidTwice whenever
    // it chooses that result.
    switch (outcome.result) {
    case Retry::Result::StillPending:
        stillPending.append(reference);
        break;
    case Retry::Result::Settled:
        settled.append(reference);
        break;
    case Retry::Result::PaidTwice:
        paidTwice.append(*outcome.paidTwice);
        break;
    case Retry::Result::Recorded:
        break;
    }
}

std::optional<Message> retryMessage(const Retried& retried, const QList<int>& unreadableLines)
{
    QList<Message> paragraphs = retried.paidTwice;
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
    // Paragraphs are separated by two line breaks, which leaves a blank line between them; with no
    // paragraphs there is no message at all.
    Message whole = paragraphs.takeFirst();
    for (const Message& paragraph : paragraphs)
        whole = whole + kLineBreak + kLineBreak + paragraph;
    return whole;
}

} // namespace AcceptedPayments
