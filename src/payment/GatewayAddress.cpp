/*
 * Decides whether a gateway server address may receive the card page, and returns a refusal naming
 * the node and the address when it may not.
 */
#include "payment/GatewayAddress.h"

#include "platform/ThisComputer.h"

namespace GatewayAddress {

std::optional<Message> refusal(const QUrl& server, int node)
{
    const QString scheme = server.scheme().toLower();
    if (server.isValid() && !server.host().isEmpty() &&
        (scheme == QLatin1String("https") ||
         (scheme == QLatin1String("http") && namesThisComputer(server.host()))))
        return std::nullopt;
    return Message("GatewayAddress",
                   QT_TRANSLATE_NOOP(
                       "GatewayAddress",
                       "The address of gateway server %1 in vazpay.ini (gateway/server%1) is \"%2\". "
                       "The card page goes only to an https:// address (http:// only to this "
                       "computer's own gateway simulator), so nothing was sent."))
        .arg(node)
        .arg(server.toString());
}

} // namespace GatewayAddress
