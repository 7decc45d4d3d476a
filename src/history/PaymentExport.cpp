/*
 * Writes the filtered history to CSV: a caption row, then one row per conversation as readWhole
 * hands it on. The file is committed only after the whole journal or record was read.
 */
#include "history/PaymentExport.h"

#include "data/CsvFile.h"
#include "history/PaymentHistoryModel.h"

namespace PaymentExport {

DbResult<Written> write(const ConversationSource& source, const PaymentFilter& filter, const QString& csvPath,
                        CsvSeparator separator)
{
    CsvFile csv(csvPath, separator);
    if (const auto failure = csv.open())
        return DbResult<Written>::failure(*failure);
    // The desk that sent each conversation, when they come from several.
    const int columns = PaymentHistoryModel::kColumns - (source.isShop() ? 0 : 1);
    for (int column = 0; column < columns; ++column)
        csv.addText(PaymentHistoryModel::caption(column));
    csv.endRow();
    const auto summary = source.readWhole(filter, [&csv, columns](const PaymentConversation& conversation) {
        for (int column = 0; column < columns; ++column) {
            const QString text = PaymentHistoryModel::exportedText(conversation, column);
            // The amount goes in as a number so a spreadsheet can add it up; every other column
            // goes in as text.
            if (column == PaymentHistoryModel::Amount)
                csv.addNumber(text);
            else
                csv.addText(text);
        }
        csv.endRow();
    });
    // A failed read returns before commit, and a failed commit is reported as well.
    if (!summary)
        return DbResult<Written>::failureOf(summary);
    if (const auto failure = csv.commit())
        return DbResult<Written>::failure(*failure);
    return Written{summary->conversations, summary->outOfTimeOrder};
}

} // namespace PaymentExport
