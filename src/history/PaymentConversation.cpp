/*
 * Gives each outcome its translated text, tells which outcomes count as accepted, and decides
 * which conversations a filter lets into the history.
 */
#include "history/PaymentConversation.h"

#include <QCoreApplication>

namespace {

// One text per Outcome, in the enum's order: an outcome's number is its index here, so a new
// outcome needs its text at the same place. The texts are only marked for translation here and are
// translated when asked for.
constexpr const char* kOutcomeTexts[PaymentConversation::kOutcomes] = {
    QT_TRANSLATE_NOOP("PaymentConversation", "accepted and recorded"),
    QT_TRANSLATE_NOOP("PaymentConversation", "accepted, waiting to be recorded"),
    QT_TRANSLATE_NOOP("PaymentConversation", "accepted, recorded later"),
    QT_TRANSLATE_NOOP("PaymentConversation", "accepted, settled by hand"),
    QT_TRANSLATE_NOOP("PaymentConversation", "declined"),
    QT_TRANSLATE_NOOP("PaymentConversation", "no server"),
    QT_TRANSLATE_NOOP("PaymentConversation", "time-out"),
    QT_TRANSLATE_NOOP("PaymentConversation", "script failure"),
    QT_TRANSLATE_NOOP("PaymentConversation", "page not written"),
    QT_TRANSLATE_NOOP("PaymentConversation", "gateway error"),
    QT_TRANSLATE_NOOP("PaymentConversation", "abandoned after the request was sent"),
    QT_TRANSLATE_NOOP("PaymentConversation", "abandoned before the request was sent"),
    QT_TRANSLATE_NOOP("PaymentConversation", "accepted, possibly paid twice"),
    QT_TRANSLATE_NOOP("PaymentConversation", "sent, waiting for its answer"),
    QT_TRANSLATE_NOOP("PaymentConversation", "sent, settled by hand without an answer"),
    QT_TRANSLATE_NOOP("PaymentConversation", "payment link open, waiting for the customer"),
    QT_TRANSLATE_NOOP("PaymentConversation", "payment link expired unpaid"),
    QT_TRANSLATE_NOOP("PaymentConversation", "payment link cancelled"),
};

} // namespace

bool PaymentConversation::isAccepted() const
{
    // These five outcomes count as accepted. WaitingForAnswer, SettledUnanswered and the link
    // outcomes are not among them, so they add nothing to the accepted totals.
    return outcome == Outcome::AcceptedAndRecorded || outcome == Outcome::AcceptedWaiting ||
           outcome == Outcome::RecordedLater || outcome == Outcome::SettledByHand ||
           outcome == Outcome::PossiblyPaidTwice;
}

QString PaymentConversation::outcomeText(Outcome outcome)
{
    return QCoreApplication::translate("PaymentConversation", kOutcomeTexts[int(outcome)]);
}

bool PaymentFilter::admits(const PaymentConversation& conversation) const
{
    const QDate day = conversation.time.date();
    // Days compare by date only, with both ends included: with to set to the 14th, a conversation
    // at 23:59 on the 14th is admitted. An invalid date leaves that end open.
    if ((from.isValid() && day < from) || (to.isValid() && day > to))
        return false;
    if (outcome && conversation.outcome != *outcome)
        return false;
    // sourceOf gives the source from the conversation's context; it is compared only when a source
    // is chosen.
    if (source && sourceOf(conversation.context) != *source)
        return false;
    // A blank or all-space search admits every conversation. Otherwise it matches any part of the
    // reference, the customer or the e-mail, ignoring case.
    const QString wanted = search.trimmed();
    return wanted.isEmpty() || conversation.reference.contains(wanted, Qt::CaseInsensitive) ||
           conversation.request.customer.contains(wanted, Qt::CaseInsensitive) ||
           conversation.request.email.contains(wanted, Qt::CaseInsensitive);
}
