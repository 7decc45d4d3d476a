#pragma once

#include "data/DbResult.h"
#include "payment/PaymentOrder.h"

// What the payment window reads for its order from the order's database: the
// message to the customer and the payment state before the payment. The
// provider's account comes with the order from the window that opened it.
namespace OrderReading {

struct OrderData {
    QString message;
    QString merchantId;
    QString providerCode;
    int onHold = 0;
    OutcomeRecording::Snapshot before;
};

DbResult<OrderData> read(const PaymentOrder& order);

} // namespace OrderReading
