#pragma once

#include "payment/PaymentJournal.h"

#include <QString>

#include <optional>

// How a payment window's conversation ended, as the window that opened it
// tells the merchant.
struct PaymentEnd {
    std::optional<PaymentJournal::Outcome> outcome;
    bool requestSent = false; // the request went to the gateway
    bool recorded = false;    // an accepted payment is marked in its order
};

// The line a window shows after its payment window closed, until the next
// action: "Ref. No.: 0000000007-1: accepted, waiting for authorisation".
// shownReference is the reference as the window shows it, "Ref. No.: " and all.
QString outcomeLine(const QString& shownReference, const PaymentEnd& end);
