#pragma once

#include "history/ConversationReader.h"

// Where the payment history reads its conversations: this desk's payment
// journal, or, when the desks share a register on a server, the shop's
// shared record of every desk's conversations (or one desk's).
struct ConversationSource {
    QString journalPath;
    // The register's server; empty: the journal.
    QString shopRegister;
    // Of the shared record: one desk's conversations only; empty: every desk's.
    QString desk;
    // This desk's name, shown beside the journal's conversations.
    QString thisDesk;

    // One desk's journal, naming no desk.
    static ConversationSource journal(const QString& path) { return {path, {}, {}, {}}; }

    bool isShop() const { return !shopRegister.isEmpty(); }
    // The desks it covers, as a closing names them; empty: every desk.
    QString covered() const { return isShop() ? desk : thisDesk; }

    // As ConversationReader reads the journal: newest first, in batches.
    std::optional<ConversationReader::Summary> read(const PaymentFilter& filter,
                                                    const ConversationReader::Batches& batches,
                                                    const ConversationReader::Take& take,
                                                    std::stop_token stop = {}) const;
    DbResult<ConversationReader::Summary>
    readWhole(const PaymentFilter& filter, const std::function<void(const PaymentConversation&)>& take) const;
};
