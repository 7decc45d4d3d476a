/*
 * Holds the server's advisory lock on an order reference for as long as a PaymentClaim lives. take
 * tries the lock on a fresh connection, and the destructor releases it on that same connection. A
 * moved-from claim keeps no connection, so it releases nothing.
 */
#include "payment/PaymentClaim.h"

#include "sources/StatusVocabulary.h"

namespace {

// The claims' own space among the server's advisory locks.
constexpr int kClaimSpace = 0x56415a; // "VAZ"

} // namespace

PaymentClaim::PaymentClaim(std::optional<Database> holder, QString reference)
    : m_holder(std::move(holder))
    , m_reference(std::move(reference))
{}

// Exchanging leaves other without a holder, so only the new claim unlocks.
PaymentClaim::PaymentClaim(PaymentClaim&& other) noexcept
    : m_holder(std::exchange(other.m_holder, std::nullopt))
    , m_reference(std::move(other.m_reference))
{}

PaymentClaim::~PaymentClaim()
{
    if (m_holder)
        m_holder->query(QStringLiteral("SELECT pg_advisory_unlock(?, hashtext(?))"),
                        {kClaimSpace, m_reference});
}

Refusable<PaymentClaim> PaymentClaim::take(const QString& location, const QString& reference)
{
    // A file register gets a claim with no connection: no lock and nothing to release.
    if (!Database::namesServer(location))
        return PaymentClaim(std::nullopt, reference);
    auto holder = Database::open(location);
    if (!holder)
        return Message::plain(holder.error());
    // The try form returns false at once while another connection holds the lock, instead of
    // waiting for it.
    const auto taken = holder->queryRow(
        QStringLiteral("SELECT pg_try_advisory_lock(?, hashtext(?)) AS Taken"), {kClaimSpace, reference});
    if (!taken)
        return Message::plain(taken.error());
    // The refusal names the waiting status as the order's state, since another desk is sending it.
    if (!taken->value(QStringLiteral("Taken")).toBool())
        return Message("PaymentClaim",
                       QT_TRANSLATE_NOOP("PaymentClaim",
                                         "Order %1 is \"%2\" now, so it is not sent to payment: "
                                         "another desk is sending it. The list is refreshed."))
            .arg(reference,
                 StatusVocabulary::GetsStatus(Context::OwnRegister, StatusVocabulary::kOwnWaiting).text);
    return PaymentClaim(std::move(*holder), reference);
}
