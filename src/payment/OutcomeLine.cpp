#include "payment/OutcomeLine.h"

#include <QCoreApplication>

QString outcomeLine(const QString& shownReference, std::optional<PaymentJournal::Outcome> outcome)
{
    QString said;
    switch (outcome.value_or(PaymentJournal::Outcome::Abandoned)) {
    case PaymentJournal::Outcome::Authorised:
        said = QCoreApplication::translate("OutcomeLine", "accepted, waiting for authorisation");
        break;
    case PaymentJournal::Outcome::Unauthorised:
        said = QCoreApplication::translate("OutcomeLine", "declined by the gateway");
        break;
    default:
        said = QCoreApplication::translate("OutcomeLine",
                                           "not sent to payment; it can be paid later from the list");
    }
    return QStringLiteral("%1: %2").arg(shownReference, said);
}
