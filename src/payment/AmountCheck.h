#pragma once

#include "data/Money.h"

#include <QString>

#include <optional>

// No payment request goes out for an amount that could not be read, nor
// for 0,00 or less, from whichever window.
namespace AmountCheck {

// Why the amount of the order may not be sent; empty when it may.
QString refusal(const QString& reference, const std::optional<Money>& amount,
                const QString& amountFailure = {});

} // namespace AmountCheck
