#pragma once

#include "data/Money.h"
#include "ui/Message.h"

#include <QString>

#include <optional>

// No payment request goes out for an amount that could not be read, nor
// for 0,00 or less, from whichever window.
namespace AmountCheck {

// Why the amount of the order may not be sent; none when it may.
std::optional<Message> refusal(const QString& reference, const std::optional<Money>& amount,
                               const QString& amountFailure = {});

} // namespace AmountCheck
