#include "history/PaymentConversation.h"

namespace {

constexpr const char* kOutcomeTexts[PaymentConversation::kOutcomes] = {
    "accepted and recorded",
    "accepted, waiting to be recorded",
    "accepted, recorded later",
    "accepted, settled by hand",
    "declined",
    "no server",
    "time-out",
    "script failure",
    "page not written",
    "gateway error",
    "abandoned after the request was sent",
    "abandoned before the request was sent",
};

} // namespace

bool PaymentConversation::isAccepted() const
{
    return outcome == Outcome::AcceptedAndRecorded || outcome == Outcome::AcceptedWaiting ||
           outcome == Outcome::RecordedLater || outcome == Outcome::SettledByHand;
}

QString PaymentConversation::outcomeText(Outcome outcome)
{
    return QString::fromLatin1(kOutcomeTexts[int(outcome)]);
}

bool PaymentFilter::admits(const PaymentConversation& conversation) const
{
    const QDate day = conversation.time.date();
    if ((from.isValid() && day < from) || (to.isValid() && day > to))
        return false;
    if (outcome && conversation.outcome != *outcome)
        return false;
    if (source && sourceOf(conversation.context) != *source)
        return false;
    const QString wanted = search.trimmed();
    return wanted.isEmpty() || conversation.reference.contains(wanted, Qt::CaseInsensitive) ||
           conversation.request.customer.contains(wanted, Qt::CaseInsensitive) ||
           conversation.request.email.contains(wanted, Qt::CaseInsensitive);
}
