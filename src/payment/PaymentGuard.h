#pragma once

#include "data/DbResult.h"
#include "sources/SelectedOrder.h"

#include <optional>

class PaymentJournal;
class SettingsDatabase;
struct ProviderRow;

// A list on screen may be older than its orders: before an order is sent to
// the gateway it is read again from its database, and looked up in the
// payment journal, so that nobody is invited to charge an order twice, or
// to charge what it said minutes ago instead of what it says now.
namespace PaymentGuard {

struct Check {
    // Why the order may not be sent now; empty when it may.
    QString refusal;
    // The order as it stands now, when it could be read.
    std::optional<SelectedOrder> now;
    // What changed since the window showed it (amount, e-mail, currency);
    // empty when nothing did. Nothing is sent until the merchant has seen it.
    QString changes;

    bool maySend() const { return refusal.isEmpty() && changes.isEmpty(); }
};

// shown is the order as the window shows it; currencyIso the main window's.
Check check(const SelectedOrder& shown, const QString& databasePassword, const PaymentJournal& journal,
            const QString& currencyIso);

// The provider's row the payment goes to, read once; fails, with what to tell
// the merchant, when it cannot be read or has no merchant ID.
DbResult<ProviderRow> account(const SettingsDatabase& settings, int providerId);

} // namespace PaymentGuard
