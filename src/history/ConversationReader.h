#pragma once

#include "data/DbResult.h"
#include "history/PaymentConversation.h"

#include <functional>
#include <stop_token>

// Reads the payment journal from its end backwards, so that the newest
// conversations come first and a period of recent days costs what its own
// lines cost, however many years lie before it. Each conversation is handed
// on once its first line is read, with how it ended.
namespace ConversationReader {

struct Batches {
    qsizetype first = 50; // about a screenful, handed on as soon as it is read
    qsizetype next = 1000;
};

// Takes a batch; false stops the reading.
using Take = std::function<bool(QList<PaymentConversation>&&)>;

struct Summary {
    qsizetype conversations = 0;
    CurrencyTotals accepted;
    QString failure; // why the journal could not be read
    // Some lines that may belong to the period are far out of time order
    // (written while the clock was wrong): the journal was read to its start
    // so that none was missed.
    bool outOfTimeOrder = false;
};

// The conversations the filter admits, newest first; nullopt when stopped
// (by stop or by take).
std::optional<Summary> read(const QString& journalPath, const PaymentFilter& filter, const Batches& batches,
                            const Take& take, std::stop_token stop = {});

// Every conversation the filter admits, for a file: take is handed them all.
// The whole journal is read, however old its lines. The summary, or why the
// journal could not be read.
DbResult<Summary> readWhole(const QString& journalPath, const PaymentFilter& filter,
                            const std::function<void(const PaymentConversation&)>& take);

} // namespace ConversationReader
