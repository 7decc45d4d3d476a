#pragma once

#include "data/CsvFile.h"
#include "data/DbResult.h"
#include "history/ConversationSource.h"
#include "history/PaymentConversation.h"

// The payment history, as the window shows it, written to a CSV file for
// the accountant: the window's columns under their captions, times in ISO
// 8601, amounts as plain numbers with a point.
namespace PaymentExport {

struct Written {
    qsizetype conversations = 0;
    // Lines of the journal are far out of time order (the clock was wrong
    // when they were written): the whole journal was read, and the merchant
    // should know why some rows lie outside the order of time.
    bool outOfTimeOrder = false;
};

// Reads every conversation the filter admits from the source, away from any
// window, and writes them, with the desk of each when they come from the
// shop's shared record; what was written, or the reason of a
// failure, after which the file is as it was.
DbResult<Written> write(const ConversationSource& source, const PaymentFilter& filter, const QString& csvPath,
                        CsvSeparator separator = CsvSeparator::Comma);

} // namespace PaymentExport
