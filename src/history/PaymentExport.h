#pragma once

#include "data/DbResult.h"
#include "history/PaymentConversation.h"

// The payment history, as the window shows it, written to a CSV file for
// the accountant: the window's columns under their captions, times in ISO
// 8601, amounts as plain numbers with a point.
namespace PaymentExport {

// Reads every conversation the filter admits from the journal, away from
// any window, and writes them; how many were written, or the reason of a
// failure, after which the file is as it was.
DbResult<qsizetype> write(const QString& journalPath, const PaymentFilter& filter, const QString& csvPath);

} // namespace PaymentExport
