#pragma once

#include "sources/OrderListQueries.h"
#include "sources/Source.h"

#include <QHash>
#include <QString>

#include <optional>

// A source's Show All list of a period, as the operate window's statement
// gives it, written to a CSV file for the accountant: the shown columns under
// their captions, dates and times in ISO 8601, amounts as plain numbers with
// a point, statuses and providers as their texts.
namespace OrderExport {

struct Request {
    Source source = Source::OwnRegister;
    OrderListQueries::Period period;
    QString databaseFile;
    QString password;
    // The main window's currency, which the reservation lists are read in.
    QString currencyIso;
    // The own register's provider numbers with their names.
    QHash<int, QString> providerNames;
};

// Reads the list in batches and writes every row; the reason of a failure,
// after which the file is as it was.
std::optional<QString> write(const Request& request, const QString& csvPath);

} // namespace OrderExport
