/*
 * Builds a Closing by streaming each conversation the filter admits from a ConversationSource into
 * add. add sorts each conversation by its outcome into a counter, a list or the per-currency
 * takings. Only outcomes that break out of the switch reach the takings, the per-day sums and the
 * payment list; every other outcome is tallied and returns early. Once the whole read succeeds,
 * read puts the three lists in time order.
 */
#include "history/Closing.h"

#include "history/ConversationReader.h"

#include <algorithm>

// A payment with no amount, as an older record has, still raises the count but adds nothing to the
// total.
void Closing::Takings::add(const PaymentConversation& payment)
{
    ++count;
    if (payment.request.amount)
        total = total + *payment.request.amount;
}

void Closing::add(const PaymentConversation& conversation)
{
    using Outcome = PaymentConversation::Outcome;
    // The first five outcomes fall through to the takings below; every other case returns after
    // its tally, so its amount never reaches a total.
    switch (conversation.outcome) {
    case Outcome::AcceptedAndRecorded:
    case Outcome::AcceptedWaiting:
    case Outcome::RecordedLater:
    case Outcome::SettledByHand:
    case Outcome::PossiblyPaidTwice:
        break;
    case Outcome::WaitingForAnswer:
    case Outcome::SettledUnanswered:
        ++unanswered;
        return;
    case Outcome::Declined:
        ++declined;
        return;
    case Outcome::AbandonedAfterSending:
    case Outcome::AbandonedBeforeSending:
    case Outcome::LinkExpired:
    case Outcome::LinkCancelled:
        ++abandoned;
        return;
    case Outcome::LinkOpen:
        openLinks.append(conversation);
        return;
    case Outcome::NoServer:
    case Outcome::TimedOut:
    case Outcome::ScriptFailure:
    case Outcome::PageNotWritten:
    case Outcome::GatewayError:
        ++failed;
        return;
    }
    const QString& currency = conversation.request.currencyIso;
    // Each accepted conversation goes into both its provider's and its currency's takings, so the
    // provider counts of one currency add up to that currency's count.
    byProvider[currency][conversation.provider].add(conversation);
    byCurrency[currency].add(conversation);
    if (conversation.outcome == Outcome::AcceptedWaiting)
        waiting[currency].add(conversation);
    // byDay holds the same amounts as byCurrency's totals, but a currency whose payments all lack
    // an amount appears only in byCurrency, not here.
    if (conversation.request.amount) {
        Money& day = byDay[currency][conversation.time.date()];
        day = day + *conversation.request.amount;
    }
    payments.append(conversation);
    if (conversation.outcome == Outcome::PossiblyPaidTwice)
        paidTwice.append(conversation);
}

CurrencyTotals Closing::acceptedTotals() const
{
    CurrencyTotals totals;
    for (auto currency = byDay.begin(); currency != byDay.end(); ++currency) {
        Money total;
        for (const Money& day : currency.value())
            total = total + day;
        totals.insert(currency.key(), total);
    }
    return totals;
}

DbResult<Closing> Closing::read(const ConversationSource& source, const PaymentFilter& filter)
{
    Closing closing;
    closing.filter = filter;
    closing.isShop = source.isShop();
    closing.desk = source.covered();
    const auto summary = source.readWhole(
        filter, [&closing](const PaymentConversation& conversation) { closing.add(conversation); });
    // On failure the partly filled closing is dropped and the source's failure is passed on.
    if (!summary)
        return DbResult<Closing>::failureOf(summary);
    closing.outOfTimeOrder = summary->outOfTimeOrder;
    // The reader hands the newest first; the accountant reads a day from its
    // morning on.
    const auto byTime = [](const PaymentConversation& a, const PaymentConversation& b) {
        return a.time < b.time;
    };
    // stable_sort keeps the reader's order among payments with equal times.
    std::stable_sort(closing.payments.begin(), closing.payments.end(), byTime);
    std::stable_sort(closing.paidTwice.begin(), closing.paidTwice.end(), byTime);
    std::stable_sort(closing.openLinks.begin(), closing.openLinks.end(), byTime);
    return closing;
}
