#include "payment/PaymentClaim.h"

#include "sources/StatusVocabulary.h"

namespace {

// The claims' own space among the server's advisory locks.
constexpr int kClaimSpace = 0x56415a; // "VAZ"

} // namespace

PaymentClaim::PaymentClaim(std::optional<Database> holder)
    : m_holder(std::move(holder))
{}

DbResult<PaymentClaim> PaymentClaim::take(const QString& location, const QString& reference)
{
    if (!Database::namesServer(location))
        return PaymentClaim(std::nullopt);
    auto holder = Database::open(location);
    if (!holder)
        return DbResult<PaymentClaim>::failureOf(holder);
    const auto taken = holder->queryRow(QStringLiteral("SELECT pg_try_advisory_lock(?, hashtext(?)) AS Taken"),
                                        {kClaimSpace, reference});
    if (!taken)
        return DbResult<PaymentClaim>::failureOf(taken);
    if (!taken->value(QStringLiteral("Taken")).toBool())
        return DbResult<PaymentClaim>::failure(
            QStringLiteral("Order %1 is \"%2\" now, so it is not sent to payment: another desk is sending it. The "
                           "list is refreshed.")
                .arg(reference,
                     StatusVocabulary::GetsStatus(Context::OwnRegister, StatusVocabulary::kOwnWaiting).text));
    return PaymentClaim(std::move(*holder));
}
