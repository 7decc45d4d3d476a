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
        ConversationReader::read(journalPath, filter, {}, [&csv](QList<PaymentConversation>&& rows) {
            for (const PaymentConversation& conversation : rows) {
                for (int column = 0; column < PaymentHistoryModel::kColumns; ++column) {
                    const QString text = PaymentHistoryModel::exportedText(conversation, column);
                    if (column == PaymentHistoryModel::Amount)
                        csv.addNumber(text);
                    else
                        csv.addText(text);
                }
                csv.endRow();
            }
            return true;
        });
    if (!summary)
        return DbResult<Written>::failure(QStringLiteral("the payment journal could not be read"));
    if (!summary->failure.isEmpty())
        return DbResult<Written>::failure(
            QStringLiteral("the payment journal could not be read: %1").arg(summary->failure));
    if (const auto failure = csv.commit())
        return DbResult<Written>::failure(*failure);
    return Written{summary->conversations, summary->outOfTimeOrder};
}

} // namespace PaymentExport
