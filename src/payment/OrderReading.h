#pragma once

#include "data/DbResult.h"
#include "payment/PaymentOrder.h"

// What the payment window reads for its order from the order's database: the
// message to the customer, the payment state before the payment and, for a
// bill, its provider's account.
namespace OrderReading {

struct OrderData {
    QString message;
    QString merchantId;
    QString providerCode;
    int onHold = 0;
    OutcomeRecording::Snapshot before;
};

DbResult<OrderData> read(const PaymentOrder& order, const QString& settingsDatabase,
                         const QString& settingsPassword);

} // namespace OrderReading
