#pragma once

#include "history/ConversationSource.h"
#include "sources/OrderListQueries.h"

// The rows a list shows first: a screenful, as every list benchmark counts it.
inline constexpr int kScreenful = 50;

// The time in milliseconds until the list model of an operate window shows its
// first screenful of statement, read from the database at location.
double modelFirstScreenfulMs(const QString& location, Source source,
                             const OrderListQueries::Statement& statement);

// The time in milliseconds until the Payments window's model shows its first
// screenful of the conversations of source that filter admits; the rows it
// showed by then.
std::pair<double, int> historyFirstScreenfulMs(const ConversationSource& source, const PaymentFilter& filter);
