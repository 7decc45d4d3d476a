#pragma once

#include "data/Database.h"
#include "ui/Refusable.h"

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
    // while another desk holds it, or the register cannot be reached.
    static Refusable<PaymentClaim> take(const QString& location, const QString& reference);

    // Gives the claim back at once; a desk that ends without doing so loses
    // it with its connection.
    ~PaymentClaim();
    PaymentClaim(PaymentClaim&& other) noexcept;
    PaymentClaim& operator=(PaymentClaim&&) = delete;
    PaymentClaim(const PaymentClaim&) = delete;
    PaymentClaim& operator=(const PaymentClaim&) = delete;

private:
    PaymentClaim(std::optional<Database> holder, QString reference);

    // The connection the server keeps the claim for.
    std::optional<Database> m_holder;
    QString m_reference;
};
