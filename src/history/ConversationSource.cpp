/*
 * Sends a read either to the shop's shared record or to this desk's journal, depending on whether
 * a register server is set. Rows from the journal are given this desk's name, since the journal
 * names none.
 */
#include "history/ConversationSource.h"

#include "history/ShopConversations.h"

std::optional<ConversationReader::Summary>
ConversationSource::read(const PaymentFilter& filter, const ConversationReader::Batches& batches,
                         const ConversationReader::Take& take, std::stop_token stop) const
{
    if (isShop())
        return ShopConversations::read(shopRegister, desk, filter, batches, take, std::move(stop));
    return ConversationReader::read(
        journalPath, filter, batches,
        [this, &take](QList<PaymentConversation>&& rows) {
            // Rows are named in place before they are handed on, so what take returns still
            // decides whether the journal reading goes on.
            for (PaymentConversation& row : rows)
                row.desk = thisDesk;
            return take(std::move(rows));
        },
        std::move(stop));
}

DbResult<ConversationReader::Summary>
ConversationSource::readWhole(const PaymentFilter& filter,
                              const std::function<void(const PaymentConversation&)>& take) const
{
    if (isShop())
        return ShopConversations::readWhole(shopRegister, desk, filter, take);
    return ConversationReader::readWhole(journalPath, filter, [this, &take](const PaymentConversation& row) {
        // take gets a const row, so a named copy is handed on.
        PaymentConversation named = row;
        named.desk = thisDesk;
        take(named);
    });
}
