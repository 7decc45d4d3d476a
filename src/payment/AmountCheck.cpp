#include "payment/AmountCheck.h"

namespace AmountCheck {

QString refusal(const QString& reference, const std::optional<Money>& amount, const QString& amountFailure)
{
    if (!amount)
        return QStringLiteral("The amount of order %1 could not be read: %2. Nothing was sent.")
            .arg(reference, amountFailure);
    // What is sent is the amount to the cent: 0,004 goes out as 0,00.
    if (amount->roundedToCents() <= Money())
        return QStringLiteral("The amount of order %1 is %2: a payment request for 0,00 or less is never "
                              "sent.")
            .arg(reference, amount->toDisplayText());
    return {};
}

} // namespace AmountCheck
