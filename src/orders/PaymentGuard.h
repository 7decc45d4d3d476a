#pragma once

#include "orders/SelectedOrder.h"

class PaymentJournal;
class SettingsDatabase;

// A list on screen may be older than its orders: before an order is sent to
// the gateway its state is read again from its database and from the
// payment journal, so that nobody is invited to charge an order twice.
namespace PaymentGuard {

// Why the order may not be sent now; empty when it may.
QString refusal(const SelectedOrder& order, const QString& databasePassword, const PaymentJournal& journal);

// Why the provider's account cannot take the payment; empty when it can.
QString providerRefusal(const SettingsDatabase& settings, int providerId);

} // namespace PaymentGuard
