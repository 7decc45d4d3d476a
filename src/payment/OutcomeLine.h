#pragma once

#include "payment/PaymentJournal.h"

#include <QString>

#include <optional>

// The line a window shows after its payment window closed, until the next
// action: "Ref. No.: 0000000007-1: accepted, waiting for authorisation".
// shownReference is the reference as the window shows it, "Ref. No.: " and all.
QString outcomeLine(const QString& shownReference, std::optional<PaymentJournal::Outcome> outcome);
