/*
 * Decides whether an order may go to payment now, and whether its provider can take the payment.
 * Each function returns the refusal text, or an empty string when there is nothing against it.
 * refusal checks the payment journal first, then reads the order's state again and asks
 * StatusVocabulary whether that state still offers payment. providerRefusal reads the provider
 * from the settings and requires a merchant ID.
 */
#include "orders/PaymentGuard.h"

#include "payment/AcceptedPayments.h"
#include "settings/SettingsDatabase.h"

namespace PaymentGuard {

QString refusal(const SelectedOrder& order, const QString& databasePassword, const PaymentJournal& journal)
{
    // A pending journal entry with the same key and source refuses before the database is read.
    for (const PaymentJournal::Entry& pending : journal.pending()) {
        if (pending.reference == order.key && AcceptedPayments::belongsTo(pending, order.source))
            return QStringLiteral(
                       "The gateway has accepted the payment request of order %1 already. VAZ Pay "
                       "marks it as waiting for authorization as soon as its database can be written; "
                       "it is not sent again.")
                .arg(order.key);
    }
    const auto now =
        OutcomeRecording::snapshot({order.source, order.key, order.databasePath, databasePassword, {}});
    // A state that cannot be read is a refusal, not a pass.
    if (!now)
        return QStringLiteral("The state of order %1 could not be read: %2").arg(order.key, now.error());
    StatusVocabulary::Status status;
    // Source 4's state is a booking: the one from the list, with its notes replaced by the notes
    // just read, an empty note counting as none.
    if (order.source == 4) {
        StatusVocabulary::Booking booking = order.booking;
        booking.notes = now->note.isEmpty() ? std::nullopt : std::optional(now->note);
        status = StatusVocabulary::GetsStatus(booking);
    } else {
        status = StatusVocabulary::GetsStatus(order.source, now->status.toInt());
    }
    if (!status.offersPayment)
        return QStringLiteral("Order %1 is \"%2\" now, so it is not sent to payment. The list is refreshed.")
            .arg(order.key, status.text);
    return {};
}

QString providerRefusal(const SettingsDatabase& settings, int providerId)
{
    const auto provider = settings.providerById(providerId);
    if (!provider)
        return QStringLiteral("The payment provider of this order (number %1) could not be read: %2")
            .arg(providerId)
            .arg(provider.error());
    // A missing merchant ID and one made only of blanks both refuse.
    if (provider->merchantId.value_or(QString()).trimmed().isEmpty())
        return QStringLiteral("There is no merchant ID for %1. Please enter it in Settings before you send a "
                              "payment request.")
            .arg(provider->name);
    return {};
}

} // namespace PaymentGuard
