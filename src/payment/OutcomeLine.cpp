/*
 * Builds the line a window shows once its payment window closed, picking one of five translated
 * endings from the outcome and the two flags.
 */
#include "payment/OutcomeLine.h"

#include <QCoreApplication>

namespace {

// Looks text up in the OutcomeLine translators' context; QT_TRANSLATE_NOOP below only marks the
// texts for extraction.
QString said(const char* text)
{
    return QCoreApplication::translate("OutcomeLine", text);
}

} // namespace

QString outcomeLine(const QString& shownReference, const PaymentEnd& end)
{
    using Outcome = PaymentJournal::Outcome;
    // A missing outcome counts as Abandoned, so it falls to the last two branches, which are
    // chosen by whether the request was sent.
    const Outcome outcome = end.outcome.value_or(Outcome::Abandoned);
    QString line;
    if (outcome == Outcome::Authorised && end.recorded)
        line = said(QT_TRANSLATE_NOOP("OutcomeLine", "accepted, waiting for authorisation"));
    else if (outcome == Outcome::Authorised)
        line = said(QT_TRANSLATE_NOOP(
            "OutcomeLine", "accepted by the gateway, not yet marked in the order; VAZ Pay marks it "
                           "later. Do not take payment again"));
    else if (outcome == Outcome::Unauthorised)
        line = said(QT_TRANSLATE_NOOP("OutcomeLine", "declined by the gateway"));
    else if (end.requestSent)
        // Its answer was not seen: the customer may have paid.
        line = said(QT_TRANSLATE_NOOP("OutcomeLine",
                                      "sent to the gateway, but its answer was not seen. Check the payment "
                                      "at the gateway before you take payment again"));
    else
        line =
            said(QT_TRANSLATE_NOOP("OutcomeLine", "not sent to payment; it can be paid later from the list"));
    // For example, "Ref. No.: 0000000007-1" with Unauthorised gives "Ref. No.: 0000000007-1:
    // declined by the gateway".
    return QStringLiteral("%1: %2").arg(shownReference, line);
}
