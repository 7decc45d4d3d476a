#include "history/PaymentExport.h"

#include "data/CsvFile.h"
#include "history/ConversationReader.h"
#include "history/PaymentHistoryModel.h"

namespace PaymentExport {

DbResult<Written> write(const QString& journalPath, const PaymentFilter& filter, const QString& csvPath,
                        CsvSeparator separator)
{
    CsvFile csv(csvPath, separator);
    if (const auto failure = csv.open())
        return DbResult<Written>::failure(*failure);
    for (int column = 0; column < PaymentHistoryModel::kColumns; ++column)
        csv.addText(PaymentHistoryModel::caption(column));
    csv.endRow();
    const auto summary =
        ConversationReader::readWhole(journalPath, filter, [&csv](const PaymentConversation& conversation) {
            for (int column = 0; column < PaymentHistoryModel::kColumns; ++column) {
                const QString text = PaymentHistoryModel::exportedText(conversation, column);
                if (column == PaymentHistoryModel::Amount)
                    csv.addNumber(text);
                else
                    csv.addText(text);
            }
            csv.endRow();
        });
    if (!summary)
        return DbResult<Written>::failureOf(summary);
    if (const auto failure = csv.commit())
        return DbResult<Written>::failure(*failure);
    return Written{summary->conversations, summary->outOfTimeOrder};
}

} // namespace PaymentExport
