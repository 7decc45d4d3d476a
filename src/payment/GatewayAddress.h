#pragma once

#include "ui/Message.h"

#include <QUrl>

#include <optional>

// The card page carries the customer's card number: it travels to the
// gateway encrypted, or not at all.
namespace GatewayAddress {

// Why no payment request may go to server (gateway/server<node> in
// vazpay.ini); none when one may. An https address may; an http address
// only when it names this computer (the gateway simulator).
std::optional<Message> refusal(const QUrl& server, int node);

} // namespace GatewayAddress
