#pragma once

#include "history/ConversationReader.h"
#include "payment/ShopPayments.h"

// The shop's shared payment record as the history shows it: every desk's
// conversations, read from the register's server in batches, newest first.
namespace ShopConversations {

// A row of the shared record as a conversation of the history.
PaymentConversation shown(const ShopPayments::Conversation& row, const QString& registerLocation);

// The conversations of one desk (every desk's when desk is empty) that the
// filter admits; nullopt when stopped (by stop or by take). A record that
// cannot be read ends the reading with the summary's failure.
std::optional<ConversationReader::Summary> read(const QString& registerLocation, const QString& desk,
                                                const PaymentFilter& filter,
                                                const ConversationReader::Batches& batches,
                                                const ConversationReader::Take& take,
                                                std::stop_token stop = {});

DbResult<ConversationReader::Summary> readWhole(const QString& registerLocation, const QString& desk,
                                                const PaymentFilter& filter,
                                                const std::function<void(const PaymentConversation&)>& take);

} // namespace ShopConversations
