/*
 * Writes the rows of an order list statement to a CSV file. write opens the source database
 * read-only, opens the CSV file and reads the statement in batches of kRowsPerBatch rows. The
 * first batch also writes the header from the source's column layout, and every row is written
 * column by column. addValue turns each stored value into text or a number by its column's
 * meaning. The file is committed only after every batch has been read, and the number of rows
 * written is returned.
 */
#include "sources/OrderExport.h"

#include "data/CsvFile.h"
#include "data/Database.h"
#include "sources/OperateSource.h"
#include "sources/StatusVocabulary.h"

#include <QCoreApplication>
#include <QDateTime>

namespace {

constexpr qsizetype kRowsPerBatch = 1000;

// Stored as ISO text, with a time or without: written as every spreadsheet
// reads a date, "YYYY-MM-DD HH:MM:SS", or "YYYY-MM-DD" for a day without a
// time (midnight).
QString spreadsheetDate(const QVariant& stored)
{
    const QString text = stored.toString().trimmed();
    // ISO parsing needs a "T" between date and time, so the blank in "YYYY-MM-DD HH:MM:SS" is
    // replaced first.
    const QDateTime withTime = QDateTime::fromString(QString(text).replace(u' ', u'T'), Qt::ISODate);
    // More than 10 characters means a time is present; a bare date or text that does not parse is
    // written as stored, trimmed.
    if (text.size() > 10 && withTime.isValid())
        return withTime.time() == QTime(0, 0) ? withTime.date().toString(Qt::ISODate)
                                              : withTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return text;
}

bool isNumber(const QVariant& value)
{
    // Only these stored types count as numbers; numeric text stays text.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

void addValue(CsvFile& csv, const OrderListQueries::Column& layout, const QList<QVariant>& row, int column,
              const OrderExport::Request& request)
{
    using Meaning = OrderListQueries::Column::Meaning;
    // The booking status is computed from the whole row, read as a Source::IMagic row; the
    // currency is left empty because only the booking is used.
    if (layout.meaning == Meaning::BookingStatus) {
        csv.addText(
            StatusVocabulary::GetsStatus(OperateSource::readColumns(Source::IMagic, row, QString()).booking)
                .text);
        return;
    }
    const QVariant stored = row.value(column);
    // A NULL value becomes an empty cell before any meaning is applied.
    if (stored.isNull()) {
        csv.addText(QString());
        return;
    }
    if (layout.money) {
        const auto amount = OrderListQueries::moneyOf(stored);
        // A money value that cannot be read is written as its stored text.
        amount ? csv.addNumber(amount->toDecimalText()) : csv.addText(stored.toString());
        return;
    }
    switch (layout.meaning) {
    case Meaning::Date:
        csv.addText(spreadsheetDate(stored));
        return;
    case Meaning::Status:
        csv.addText(StatusVocabulary::GetsStatus(contextOf(request.source), stored.toInt()).text);
        return;
    case Meaning::Provider:
        // An unknown provider number is written as the number itself.
        csv.addText(request.providerNames.value(stored.toInt(), stored.toString()));
        return;
    case Meaning::Stored:
    case Meaning::BookingStatus:
    case Meaning::InvoiceAmount:
        break;
    }
    // The reservation program pads its texts with blanks.
    isNumber(stored) ? csv.addNumber(stored.toString()) : csv.addText(stored.toString().trimmed());
}

} // namespace

namespace OrderExport {

DbResult<qsizetype> write(const Request& request, const OrderListQueries::Statement& statement,
                          const QString& csvPath)
{
    const auto database = Database::open(request.databaseFile, request.password, Database::Access::ReadOnly);
    if (!database)
        return DbResult<qsizetype>::failureOf(database);

    CsvFile csv(csvPath, request.separator);
    if (const auto failure = csv.open())
        return DbResult<qsizetype>::failure(*failure);
    qsizetype written = 0;
    const QList<OrderListQueries::Column> layout = OrderListQueries::columns(request.source);
    bool headerWritten = false;
    const auto read = database->readInBatches(
        statement.sql, statement.values, kRowsPerBatch,
        [&](const QStringList& columns, Database::Batch&& values) {
            // Only columns both in the statement and in the layout are written; extra statement
            // columns are dropped.
            const qsizetype shown = std::min(columns.size(), layout.size());
            // exchange returns the old flag, so the header is written once, with the first batch.
            if (!std::exchange(headerWritten, true)) {
                for (qsizetype column = 0; column < shown; ++column) {
                    if (!layout.at(column).hidden) {
                        const QString caption = layout.at(column).shownCaption();
                        // A column without a caption gets the statement's column name.
                        csv.addText(caption.isEmpty() ? columns.at(column) : caption);
                    }
                }
                csv.endRow();
            }
            // A batch is flat: each row is columns.size() consecutive values, and an incomplete
            // trailing group is never written.
            for (qsizetype first = 0; first + columns.size() <= values.size(); first += columns.size()) {
                const QList<QVariant> row = values.mid(first, columns.size());
                for (qsizetype column = 0; column < shown; ++column) {
                    const OrderListQueries::Column& shape = layout.at(column);
                    if (shape.hidden)
                        continue;
                    // An invoice's amount is added up from its lines as the
                    // payment reads it, not as the list shows it.
                    if (shape.meaning == OrderListQueries::Column::Meaning::InvoiceAmount) {
                        // Each invoice's amount costs one more query on the same database.
                        const auto amount = OrderListQueries::easyFakturaAmount(
                            *database, OperateSource::readColumns(request.source, row, QString()).fakturaId);
                        // An invoice whose lines cannot be summed gets an empty cell.
                        amount ? csv.addNumber(amount->toDecimalText()) : csv.addText(QString());
                        continue;
                    }
                    addValue(csv, shape, row, int(column), request);
                }
                csv.endRow();
                ++written;
            }
            // Returning true asks for the next batch.
            return true;
        });
    // A failed read returns before commit, so nothing is committed.
    if (!read)
        return DbResult<qsizetype>::failureOf(read);
    // The commit itself may fail and is then reported in place of the count.
    if (const auto failure = csv.commit())
        return DbResult<qsizetype>::failure(*failure);
    return written;
}

} // namespace OrderExport
