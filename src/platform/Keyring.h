#pragma once

#include <QString>

#include <functional>
#include <optional>

// The desktop's keyring (the Secret Service or KWallet), where a password
// of the merchant's is kept: never in a file of the program, and never in
// a file of the keyring library's own when the desktop has no keyring.
// Every call answers once, later, through its callback.
namespace Keyring {

// failure: why it could not be done; none when it was.
using Done = std::function<void(const std::optional<QString>& failure)>;
// The password kept under key; an empty one when none is kept.
using Read = std::function<void(const QString& password, const std::optional<QString>& failure)>;

void write(const QString& key, const QString& password, Done done);
void read(const QString& key, Read read);
void remove(const QString& key, Done done);

} // namespace Keyring
