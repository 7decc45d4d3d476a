#pragma once

#include "data/Database.h"
#include "data/DbResult.h"

#include <optional>

// The right to send one order's payment request, held by one desk while its
// payment window is open. Several desks sharing the register on a server
// could otherwise each read a bill as not paid and each send it; the server
// hands the claim to one connection at a time, and takes it back when that
// connection ends, however its desk ends. A register in a file is one desk's:
// its claim holds nothing.
class PaymentClaim {
public:
    // The claim of the order reference in the register at location; refused
    // (with the text to show) while another desk holds it.
    static DbResult<PaymentClaim> take(const QString& location, const QString& reference);

    PaymentClaim(PaymentClaim&&) noexcept = default;
    PaymentClaim& operator=(PaymentClaim&&) noexcept = default;

private:
    explicit PaymentClaim(std::optional<Database> holder);

    // The connection the server keeps the claim for.
    std::optional<Database> m_holder;
};
