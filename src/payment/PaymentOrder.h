#pragma once

#include "core/Secrets.h"
#include "data/Money.h"
#include "payment/OutcomeRecording.h"

#include <QString>

#include <optional>

// The order a payment window works on, handed over by the window that opens
// it: bill preparation or the operate window of a source.
struct PaymentOrder {
    Context context = Context::BillPreparation;
    QString reference;     // the order's key: OrderID, invoice or booking number
    QString referenceText; // as the opener shows it
    QString databasePath;
    QString databasePassword;
    Money amount;
    QString currencyIso;
    QString currencySymbol;
    QString customerName;
    QString customerEmail;
    QString providerName;
    // Read from the settings database by the bill's provider in context 0.
    QString merchantId;
    QString providerCode;
    int onHold = 0;
    QString sourceName;
    // The order's payment state before the payment, when the opener read it
    // with the order; the payment window reads it otherwise.
    std::optional<OutcomeRecording::Snapshot> before;

    // The order as its recording needs it.
    OutcomeRecording::PaidOrder paidOrder() const
    {
        return {context,
                reference,
                databasePath,
                databasePassword,
                providerName,
                PaymentJournal::Request{customerName, customerEmail, amount, currencyIso,
                                        merchantId.isEmpty() ? QString() : kSecretMask},
                {}};
    }
};
