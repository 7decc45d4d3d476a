#pragma once

#include "core/UserDefinitions.h"
#include "data/DbResult.h"
#include "history/ConversationSource.h"
#include "history/PaymentConversation.h"

// The closing of a period written to a PDF file for the accountant.
namespace ClosingPdf {

struct Written {
    qsizetype acceptedPayments = 0;
    // Lines of the journal are far out of time order: it was read whole.
    bool outOfTimeOrder = false;
};

// Reads the conversations filter admits from the source, away from any
// window, and writes their closing on A4 pages, dated made, to pdfPath; what
// was written, or the reason of a failure, after which the file is as it was.
DbResult<Written> write(const ConversationSource& source, const PaymentFilter& filter,
                        const UserDefinitions& company, const QDateTime& made, const QString& pdfPath);

} // namespace ClosingPdf
