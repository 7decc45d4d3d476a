#pragma once

#include "data/DbResult.h"
#include "sources/SelectedOrder.h"
#include "ui/Refusable.h"

#include <optional>

#include "payment/PaymentJournal.h"
#include "payment/PaymentOrder.h"

class SettingsDatabase;
struct AppContext;
struct ProviderRow;

// A list on screen may be older than its orders: before an order is sent to
// the gateway it is read again from its database, and looked up in the
// payment journal, so that nobody is invited to charge an order twice, or
// to charge what it said minutes ago instead of what it says now.
namespace PaymentGuard {

struct Check {
    // Why the order may not be sent now; none when it may.
    std::optional<Message> refusal;
    // The order as it stands now, when it could be read.
    std::optional<SelectedOrder> now;
    // What changed since the window showed it (amount, e-mail, currency);
    // none when nothing did. Nothing is sent until the merchant has seen it.
    std::optional<Message> changes;

    bool maySend() const { return !refusal && !changes; }
};

// shown is the order as the window shows it; currencyIso the main window's.
Check check(const SelectedOrder& shown, const QString& databasePassword, const PaymentJournal& journal,
            const QString& currencyIso);

// What the merchant is asked before a request goes out for an order whose
// customer e-mail is missing or malformed: the gateway's receipt then reaches
// nobody. None when the address has the form of one.
std::optional<Message> receiptQuestion(const QString& reference, const QString& email);

// The provider's row the payment goes to, read once; refused when the
// settings or the row cannot be read, or the row has no merchant ID.
Refusable<ProviderRow> account(const DbResult<SettingsDatabase>& settings, int providerId);

// An ended payment link's order as a new link gets it: read again from its
// database, through every check a first payment passes (its state, its
// amount now, a payment open for it here or at another desk, the provider's
// account); refused with the reason. providerNumber: the shop's provider,
// for the sources whose orders name none.
Refusable<PaymentOrder> orderForNewLink(const PaymentJournal::Entry& ended, const AppContext& context,
                                        const QString& currencyIso, int providerNumber);

} // namespace PaymentGuard
