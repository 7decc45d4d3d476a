#include "sources/OrderExport.h"

#include "data/CsvFile.h"
#include "data/Database.h"
#include "sources/StatusVocabulary.h"

#include <QDateTime>

namespace {

constexpr qsizetype kRowsPerBatch = 1000;

// Stored as ISO text with a space before the time; ISO 8601 wants a "T".
QString isoDate(const QVariant& stored)
{
    const QString text = stored.toString().trimmed();
    if (text.size() > 10 && QDateTime::fromString(QString(text).replace(u' ', u'T'), Qt::ISODate).isValid())
        return QString(text).replace(u' ', u'T');
    return text;
}

bool isNumber(const QVariant& value)
{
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

void addValue(CsvFile& csv, const OrderListQueries::Column& layout, const QVariant& stored,
              const OrderExport::Request& request)
{
    using Meaning = OrderListQueries::Column::Meaning;
    if (stored.isNull()) {
        csv.addText(QString());
        return;
    }
    if (layout.money) {
        const auto amount = OrderListQueries::moneyOf(stored);
        amount ? csv.addNumber(amount->toDecimalText()) : csv.addText(stored.toString());
        return;
    }
    switch (layout.meaning) {
    case Meaning::Date:
        csv.addText(isoDate(stored));
        return;
    case Meaning::Status:
        csv.addText(StatusVocabulary::GetsStatus(contextOf(request.source), stored.toInt()).text);
        return;
    case Meaning::Provider:
        csv.addText(request.providerNames.value(stored.toInt(), stored.toString()));
        return;
    case Meaning::Stored:
        break;
    }
    isNumber(stored) ? csv.addNumber(stored.toString()) : csv.addText(stored.toString());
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
            const qsizetype shown = std::min(columns.size(), layout.size());
            if (!std::exchange(headerWritten, true)) {
                for (qsizetype column = 0; column < shown; ++column) {
                    if (!layout.at(column).hidden) {
                        const QString caption = layout.at(column).shownCaption();
                        csv.addText(caption.isEmpty() ? columns.at(column) : caption);
                    }
                }
                csv.endRow();
            }
            for (qsizetype first = 0; first + columns.size() <= values.size(); first += columns.size()) {
                for (qsizetype column = 0; column < shown; ++column) {
                    if (!layout.at(column).hidden)
                        addValue(csv, layout.at(column), values.at(first + column), request);
                }
                csv.endRow();
                ++written;
            }
            return true;
        });
    if (!read)
        return DbResult<qsizetype>::failureOf(read);
    if (const auto failure = csv.commit())
        return DbResult<qsizetype>::failure(*failure);
    return written;
}

} // namespace OrderExport
