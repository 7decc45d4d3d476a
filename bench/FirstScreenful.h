#pragma once

#include "sources/OrderListQueries.h"

// The rows a list shows first: a screenful, as every list benchmark counts it.
inline constexpr int kScreenful = 50;

// The time in milliseconds until the list model of an operate window shows its
// first screenful of statement, read from the database at location.
double modelFirstScreenfulMs(const QString& location, Source source,
                             const OrderListQueries::Statement& statement);
