/*
 * Turns rows of the shop's shared payment record into history conversations. read asks the record
 * for rows within the filter's period, source, desk and search, converts each with shown, keeps
 * those the filter admits, totals accepted amounts per currency and hands the kept rows on in
 * batches through take. A stop token is bridged to the record's cancellation, and either a stop or
 * a take that refuses makes read return no summary. readWhole runs the same reading to its end,
 * one row at a time.
 */
#include "history/ShopConversations.h"

#include "data/Cancellation.h"
#include "payment/LinkEnds.h"

namespace ShopConversations {

namespace {

using Outcome = PaymentConversation::Outcome;
using State = ShopPayments::State;

// Maps the record's state to the history's outcome; a sent request counts as an open link only
// when the row carries a link.
Outcome outcomeOf(const ShopPayments::Conversation& row)
{
    switch (row.state) {
    case State::Sent:
        return row.link.isEmpty() ? Outcome::WaitingForAnswer : Outcome::LinkOpen;
    case State::Authorised:
        return Outcome::AcceptedWaiting;
    case State::Recorded:
        return Outcome::AcceptedAndRecorded;
    case State::Declined:
        return Outcome::Declined;
    case State::Abandoned:
        return Outcome::AbandonedAfterSending;
    case State::GatewayError:
        return Outcome::GatewayError;
    case State::Settled:
        // Settled before the gateway's answer was seen, the money may never
        // have come: not counted as taken.
        return row.authorisedAt.isValid() ? Outcome::SettledByHand : Outcome::SettledUnanswered;
    case State::PaidTwice:
        return Outcome::PossiblyPaidTwice;
    case State::LinkExpired:
        return Outcome::LinkExpired;
    case State::LinkCancelled:
        return Outcome::LinkCancelled;
    }
    // Reached only for a state value outside the listed ones.
    return Outcome::WaitingForAnswer;
}

ShopPayments::Filter readFilter(const QString& desk, const PaymentFilter& filter)
{
    // The period's days as the desk counts them, from the first morning to
    // the morning after the last.
    const QDate from = filter.from.isValid() ? filter.from : QDate(1900, 1, 1);
    const QDate to = filter.to.isValid() ? filter.to : QDate(9999, 12, 30);
    // The end is exclusive, taken at the start of the day after to, so the whole last day is read:
    // with from and to on the same day the range spans exactly that day. An unset end becomes a
    // far bound, so the range is always closed.
    return {from.startOfDay(), to.addDays(1).startOfDay(), filter.source, desk, filter.search};
}

} // namespace

PaymentConversation shown(const ShopPayments::Conversation& row, const QString& registerLocation)
{
    PaymentConversation conversation;
    conversation.id = row.id;
    // An authorised conversation is dated by its authorisation, any other by when it was sent, and
    // shown in local time.
    conversation.time = (row.authorisedAt.isValid() ? row.authorisedAt : row.sentAt).toLocalTime();
    conversation.context = contextOf(row.order.source);
    conversation.reference = row.order.key;
    conversation.request = row.request;
    conversation.provider = row.provider;
    conversation.outcome = outcomeOf(row);
    conversation.failure = row.detail;
    conversation.desk = row.desk;
    // Only open or expired links carry their link line; every other outcome leaves it empty.
    if (conversation.outcome == Outcome::LinkOpen || conversation.outcome == Outcome::LinkExpired)
        conversation.link = LinkEnds::lineOf(row, registerLocation);
    return conversation;
}

std::optional<ConversationReader::Summary> read(const QString& registerLocation, const QString& desk,
                                                const PaymentFilter& filter,
                                                const ConversationReader::Batches& batches,
                                                const ConversationReader::Take& take, std::stop_token stop)
{
    ConversationReader::Summary summary;
    auto cancellation = std::make_shared<Cancellation>();
    // Bridges the stop token to the record's cancellation, so a stop requested while the read
    // waits on the server cancels it; a stop already requested makes the callback run at once.
    const std::stop_callback cancelled(stop, [cancellation] { cancellation->cancel(); });
    bool stopped = false;
    QList<PaymentConversation> batch;
    // Hands the gathered rows to take and leaves batch empty; once take refuses, stopped stays set
    // and every later call returns false.
    const auto hand = [&] {
        if (!batch.isEmpty() && !take(std::exchange(batch, {})))
            stopped = true;
        return !stopped;
    };
    const auto done = ShopPayments::read(
        registerLocation, readFilter(desk, filter), batches.first,
        [&](QList<ShopPayments::Conversation>&& rows) {
            for (const ShopPayments::Conversation& row : rows) {
                const PaymentConversation conversation = shown(row, registerLocation);
                // Conversations the filter refuses are neither counted nor totalled.
                if (!filter.admits(conversation))
                    continue;
                ++summary.conversations;
                // Totals are kept per currency code, and only for accepted conversations that have
                // an amount.
                if (conversation.isAccepted() && conversation.request.amount) {
                    Money& total = summary.accepted[conversation.request.currencyIso];
                    total = total + *conversation.request.amount;
                }
                batch.append(conversation);
            }
            return hand() && !stop.stop_requested();
        },
        cancellation);
    // A stopped reading gives no summary, even when rows were already handed over.
    if (stopped || stop.stop_requested())
        return std::nullopt;
    // A failed read still yields a summary, carrying the error, after whatever rows came before
    // it.
    if (!done)
        summary.failure = done.error();
    // Hands over any rows still left in the batch.
    if (!hand())
        return std::nullopt;
    return summary;
}

DbResult<ConversationReader::Summary> readWhole(const QString& registerLocation, const QString& desk,
                                                const PaymentFilter& filter,
                                                const std::function<void(const PaymentConversation&)>& take)
{
    // Runs without batch sizes or a stop token and passes every row on one at a time; take always
    // accepts, so the reading ends only by finishing or failing.
    const auto summary = read(registerLocation, desk, filter, {}, [&take](QList<PaymentConversation>&& rows) {
        for (const PaymentConversation& row : rows)
            take(row);
        return true;
    });
    if (!summary->failure.isEmpty())
        return DbResult<ConversationReader::Summary>::failure(summary->failure);
    return *summary;
}

} // namespace ShopConversations
