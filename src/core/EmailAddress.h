#pragma once

#include <QString>

// Whether a customer's e-mail address can take the gateway's receipt: one
// "@" between a name and a domain of dotted parts, none of them empty, and
// no blank. It does not ask whether the mailbox exists.
namespace EmailAddress {

bool hasValidForm(const QString& address);

} // namespace EmailAddress
