/*
 * Gives the refusal message for a payment request whose amount is missing or not above zero once
 * rounded to cents, or none when the request may go out.
 */
#include "payment/AmountCheck.h"

namespace AmountCheck {

std::optional<Message> refusal(const QString& reference, const std::optional<Money>& amount,
                               const QString& amountFailure)
{
    // A missing amount shows amountFailure as the reason, and that reason is empty by default.
    if (!amount)
        return Message("AmountCheck",
                       QT_TRANSLATE_NOOP("AmountCheck",
                                         "The amount of order %1 could not be read: %2. Nothing was sent."))
            .arg(reference, amountFailure);
    // What is sent is the amount to the cent: 0,004 goes out as 0,00.
    if (amount->roundedToCents() <= Money())
        return Message("AmountCheck",
                       QT_TRANSLATE_NOOP("AmountCheck",
                                         "The amount of order %1 is %2: a payment request for 0,00 "
                                         "or less is never sent."))
            .arg(reference, amount->toDisplayText());
    return std::nullopt;
}

} // namespace AmountCheck
