/*
 * Holds what differs by source in the operate windows: the status filter at load, the list
 * statement, and how a list row becomes a SelectedOrder. readOrder builds a single-order statement
 * for the source, opens its database and passes the row's list columns through readColumns exactly
 * as a list row, then adds the stored status and note by column name. For Source::EasyFaktura the
 * joined invoice lines, one row each, are summed into the amount afterwards.
 */
#include "sources/OperateSource.h"

#include "data/Database.h"

#include <QCoreApplication>

namespace OperateSource {

namespace {

using OrderListQueries::moneyOf;

// A sum the status rules read: one not stored counts as nothing.
Money sumOf(const QVariant& value)
{
    // A NULL or non-numeric sum counts as zero.
    return moneyOf(value).value_or(Money());
}

void takeAmount(SelectedOrder& order, const QVariant& stored)
{
    // moneyOf gives nullopt for a NULL or non-numeric value; the order then carries the reason it
    // has no amount.
    order.amount = moneyOf(stored);
    if (!order.amount)
        order.amountFailure = QStringLiteral("the order has no amount");
}

} // namespace

int filterAtLoad(Source source)
{
    switch (source) {
    case Source::EasyFaktura:
        return 10;
    case Source::IMagic:
        return 1;
    default:
        // The default covers every source not listed above.
        return 2;
    }
}

std::optional<OrderListQueries::Statement> statement(Source source, const OrderListQueries::Period& period,
                                                     int filterValue, const QString& databaseFile,
                                                     const QString& currencyIso,
                                                     OrderListQueries::Counting counting)
{
    switch (source) {
    case Source::SalesManager:
        return OrderListQueries::salesManager(period, filterValue, counting);
    case Source::EasyFaktura:
        return OrderListQueries::easyFaktura(period, filterValue);
    case Source::IMagic: {
        // The program is told from the file name's text; an unrecognised file gets no statement,
        // so the window lists nothing.
        const auto program = OrderListQueries::iMagicProgramOf(databaseFile);
        if (program == OrderListQueries::IMagicProgram::Unrecognised)
            return std::nullopt;
        return OrderListQueries::iMagic(program, period, OrderListQueries::iMagicSelection(filterValue),
                                        currencyIso, counting);
    }
    default:
        return OrderListQueries::ownRegister(period, filterValue, counting);
    }
}

SelectedOrder readColumns(Source source, QList<QVariant> columns, const QString& currencyIso)
{
    SelectedOrder order;
    order.source = source;
    order.columns = std::move(columns);
    // value() gives an invalid QVariant past the end, so a short row yields empty text instead of
    // failing.
    const auto text = [&order](int column) { return order.columns.value(column).toString(); };
    order.key = text(0);
    order.referenceText = QCoreApplication::translate("OperateSource", "Ref. No.: ") + order.key;
    // For example, key 1234 from a source numbered 3 gives "Ref. No.: 1234-3"; own register orders
    // get no suffix.
    if (source != Source::OwnRegister)
        order.referenceText += QStringLiteral("-%1").arg(numberOf(source));
    switch (source) {
    case Source::IMagic:
        order.customer = text(3);
        order.email = text(7);
        // A single blank stands for an empty company.
        order.company = text(8).isEmpty() ? QStringLiteral(" ") : text(8);
        order.currencyIso = currencyIso;
        // The booking takes the total price from column 6, the sum already paid from column 11
        // (nothing when NULL), and the notes from column 12, where NULL stays apart from empty
        // text.
        order.booking = {moneyOf(order.columns.value(6)), sumOf(order.columns.value(11)),
                         order.columns.value(12).isNull() ? std::nullopt : std::optional(text(12))};
        order.amount = moneyOf(order.columns.value(9));
        // An unreadable total price is reported before a missing amount.
        if (!order.booking.totalPrice)
            order.amountFailure =
                QStringLiteral("a line of the booking has no quantity or price that can be read");
        else if (!order.amount)
            order.amountFailure = QStringLiteral("the order has no amount");
        break;
    case Source::EasyFaktura:
        // An invoice's customer is often a firm with a contact person: the
        // person is the customer paying, the firm its company.
        if (text(7).trimmed().isEmpty()) {
            order.customer = text(2);
            order.company = QStringLiteral(" ");
        } else {
            order.customer = text(7);
            order.company = text(2);
        }
        order.email = text(6);
        // The invoice id is kept so the lines can be read; the amount is not set here.
        order.fakturaId = order.columns.value(4).toLongLong();
        order.statusCode = order.columns.value(3).toInt();
        order.currencyIso = QStringLiteral("NOK");
        break;
    default:
        order.customer = text(2);
        order.email = text(6);
        order.company = text(7);
        takeAmount(order, order.columns.value(4));
        order.statusCode = order.columns.value(3).toInt();
        order.currencyIso = text(5);
        // Only the own register's list has a ninth column; for other sources value(8) is invalid
        // and the provider is 0.
        order.providerId = order.columns.value(8).toInt();
        break;
    }
    return order;
}

DbResult<SelectedOrder> readOrder(Source source, const QString& key, const QString& databasePath,
                                  const QString& password, const QString& currencyIso)
{
    OrderListQueries::Statement statement;
    switch (source) {
    case Source::SalesManager:
        statement = OrderListQueries::salesManagerOrder(key);
        break;
    case Source::EasyFaktura:
        statement = OrderListQueries::easyFakturaOrder(key.toLongLong());
        break;
    case Source::IMagic:
        statement = OrderListQueries::iMagicOrder(OrderListQueries::iMagicProgramOf(databasePath),
                                                  key.toLongLong(), currencyIso);
        break;
    default:
        statement = OrderListQueries::ownRegisterOrder(key);
        break;
    }
    const auto database = Database::open(databasePath, password);
    if (!database)
        return DbResult<SelectedOrder>::failureOf(database);
    // Failures of opening or querying are passed on unchanged as the result's failure.
    auto rows = database->queryRow(statement.sql, statement.values);
    if (!rows)
        return DbResult<SelectedOrder>::failureOf(rows);
    // The list's columns come first; Easy Faktura's lines and the stored
    // state follow them.
    constexpr int kEasyFakturaListColumns = 8;
    constexpr int kStoredStateColumns = 2;
    // For the own register, 9 list columns plus the 2 state columns make 11, so listColumns is 9;
    // Source::EasyFaktura's row also carries LineTotal and LineOf, so its count is fixed.
    const int listColumns =
        source == Source::EasyFaktura ? kEasyFakturaListColumns : rows->columnCount() - kStoredStateColumns;
    QList<QVariant> columns;
    for (int column = 0; column < listColumns; ++column)
        columns.append(rows->value(column));
    SelectedOrder order = readColumns(source, std::move(columns), currencyIso);
    order.databasePath = databasePath;
    // The state columns are read by name, so their position does not matter.
    order.storedState = SelectedOrder::StoredState{rows->text(QStringLiteral("StoredStatus")),
                                                   rows->text(QStringLiteral("StoredNote"))};
    if (source == Source::EasyFaktura) {
        QList<QVariant> lineTotals;
        // Each invoice line is one joined row and the loop starts again at the first; with the
        // LEFT JOIN, an invoice without lines gives one row whose LineOf is NULL, which is
        // skipped, so its amount is zero.
        for (rows->first(); !rows->atEnd(); rows->next()) {
            if (!rows->isNull(QStringLiteral("LineOf")))
                lineTotals.append(rows->value(QStringLiteral("LineTotal")));
        }
        const auto amount = OrderListQueries::addLineTotals(lineTotals);
        // The line sum's result becomes the optional amount and, on failure, its reason.
        order.amount = amount ? std::optional(*amount) : std::nullopt;
        order.amountFailure = amount ? QString() : amount.error();
    }
    return order;
}

} // namespace OperateSource
