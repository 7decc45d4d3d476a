#include "payment/OutcomeLine.h"

QString outcomeLine(const QString& shownReference, std::optional<PaymentJournal::Outcome> outcome)
{
    QString said;
    switch (outcome.value_or(PaymentJournal::Outcome::Abandoned)) {
    case PaymentJournal::Outcome::Authorised:
        said = QStringLiteral("accepted, waiting for authorisation");
        break;
    case PaymentJournal::Outcome::Unauthorised:
        said = QStringLiteral("declined by the gateway");
        break;
    default:
        said = QStringLiteral("not sent to payment; it can be paid later from the list");
    }
    return QStringLiteral("%1: %2").arg(shownReference, said);
}
