/*
 * Reads the closing a source and filter give, and writes it as A4 pages to a PDF through a
 * QSaveFile. The file is put in place only after every page was drawn, so a failure at any step
 * leaves any file already at pdfPath as it was.
 */
#include "history/ClosingPdf.h"

#include "history/Closing.h"
#include "history/ClosingPages.h"

#include <QPdfWriter>
#include <QSaveFile>

namespace ClosingPdf {

DbResult<Written> write(const ConversationSource& source, const PaymentFilter& filter,
                        const UserDefinitions& company, const QDateTime& made, const QString& pdfPath)
{
    const auto closing = Closing::read(source, filter);
    if (!closing)
        return DbResult<Written>::failureOf(closing);
    // Written beside the file and put in its place once whole.
    QSaveFile file(pdfPath);
    if (!file.open(QIODevice::WriteOnly))
        return DbResult<Written>::failure(file.errorString());
    {
        QPdfWriter pdf(&file);
        pdf.setResolution(600);
        pdf.setTitle(ClosingPages::title(*closing));
        pdf.setCreator(QStringLiteral("VAZ Pay"));
        ClosingPages::useA4(pdf);
        if (!ClosingPages::draw(pdf, *closing, company, made)) {
            // Drops the partly written copy, so the file at pdfPath stays as it was.
            file.cancelWriting();
            return DbResult<Written>::failure(QStringLiteral("the pages could not be drawn"));
        }
    }
    if (!file.commit())
        return DbResult<Written>::failure(file.errorString());
    // The count is of the closing's accepted payments, not of every conversation read.
    return Written{closing->payments.size(), closing->outOfTimeOrder};
}

} // namespace ClosingPdf
