#pragma once

#include "sources/OrderListQueries.h"
#include "sources/SelectedOrder.h"

#include <QString>

// What sets the four operate windows apart: the source's name, its list
// and how a row of it is read.
namespace OperateSource {

// The status list entry a window lists at load: not paid.
int filterAtLoad(Source source);

// The list of a source for a period and an entry of its status list.
// iMagic lists only a file it recognises (nullopt otherwise).
std::optional<OrderListQueries::Statement>
statement(Source source, const OrderListQueries::Period& period, int filterValue, const QString& databaseFile,
          const QString& currencyIso,
          OrderListQueries::Counting counting = OrderListQueries::Counting::AsListed);

// Reads a row of a source's list, its columns in order, as the window shows
// it; the amount of an Easy Faktura invoice is read separately. currencyIso
// is the main window's.
SelectedOrder readColumns(Source source, QList<QVariant> columns, const QString& currencyIso);

// The order as it stands in its database now, read in one statement the
// way the list reads it, Easy Faktura's amount included; "No current
// record" when it is gone.
DbResult<SelectedOrder> readOrder(Source source, const QString& key, const QString& databasePath,
                                  const QString& password, const QString& currencyIso);

} // namespace OperateSource
