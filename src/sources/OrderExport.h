#pragma once

#include "data/CsvFile.h"
#include "data/DbResult.h"
#include "sources/OrderListQueries.h"
#include "sources/Source.h"

#include <QHash>
#include <QString>

// An order list, as the operate window's statement gives it, written to a
// CSV file for the accountant: the shown columns under their captions, dates
// and times in ISO 8601, amounts as plain numbers with a point, statuses and
// providers as their texts.
namespace OrderExport {

struct Request {
    Source source = Source::OwnRegister;
    QString databaseFile;
    QString password;
    // The own register's provider numbers with their names.
    QHash<int, QString> providerNames;
    CsvSeparator separator = CsvSeparator::Comma;
};

// Reads every row of the statement in batches, away from any window, and
// writes them; the number of rows written, or the reason of a failure,
// after which the file is as it was.
DbResult<qsizetype> write(const Request& request, const OrderListQueries::Statement& statement,
                          const QString& csvPath);

} // namespace OrderExport
