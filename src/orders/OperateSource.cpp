/*
 * Turns a numeric order source into what the order list needs from it: a name, the filter value a
 * list starts with, the SQL statement that reads the list, and a SelectedOrder built from one list
 * row. Any number other than 2, 3 and 4, including 1, takes the default branch of every switch
 * here, so the four functions agree on that fallback. statement and readRow should get the same
 * source, because readRow reads cells by position and each source's statement has its own column
 * order.
 */
#include "orders/OperateSource.h"

#include "orders/OrderListModel.h"

namespace OperateSource {

namespace {

Money moneyOf(const QVariant& value)
{
    return Money::fromDecimalText(QString::number(value.toDouble(), 'f', 4)).value_or(Money());
}

} // namespace

QString name(int source)
{
    switch (source) {
    case 2:
        return QStringLiteral("Sales Manager");
    case 3:
        return QStringLiteral("Easy Faktura");
    case 4:
        return QStringLiteral("iMagic Software");
    default:
        return QStringLiteral("VAZ Pay Processor");
    }
}

// Returns a source's filter value as a plain number; only the three cases below exist, and every
// unnamed source gets 2.
int filterAtLoad(int source)
{
    switch (source) {
    case 3:
        return 10;
    case 4:
        return 1;
    default:
        return 2;
    }
}

std::optional<OrderListQueries::Statement> statement(int source, const OrderListQueries::Period& period,
                                                     int filterValue, const QString& databaseFile,
                                                     const QString& currencyIso)
{
    switch (source) {
    case 2:
        return OrderListQueries::salesManager(period, filterValue);
    case 3:
        return OrderListQueries::easyFaktura(period, filterValue);
    case 4: {
        // Source 4 needs the database file to tell which program wrote it. An unrecognised file
        // gives no statement at all, so the caller has nothing to run.
        const auto program = OrderListQueries::iMagicProgramOf(databaseFile);
        if (program == OrderListQueries::IMagicProgram::Unrecognised)
            return std::nullopt;
        return OrderListQueries::iMagic(program, period, OrderListQueries::iMagicSelection(filterValue),
                                        currencyIso);
    }
    default:
        return OrderListQueries::ownRegister(period, filterValue);
    }
}

SelectedOrder readRow(int source, const OrderListModel& list, int row, const QString& currencyIso)
{
    SelectedOrder order;
    order.source = source;
    // Every column of the row is copied, so later code can reread any cell without the model.
    for (int column = 0; column < list.columnCount(); ++column)
        order.columns.append(list.value(row, column));
    const auto text = [&order](int column) { return order.columns.value(column).toString(); };
    order.key = text(0);
    // Sources other than 1 get their number appended: key "1042" from source 3 reads "Ref. No.:
    // 1042-3", from source 1 just "Ref. No.: 1042".
    order.referenceText = QStringLiteral("Ref. No.: ") + order.key;
    if (source != 1)
        order.referenceText += QStringLiteral("-%1").arg(source);
    switch (source) {
    case 4:
        order.customer = text(3);
        order.email = text(7);
        // Sources 4 and 3 turn an empty company cell into one space; the default branch keeps the
        // company as read.
        order.company = text(8).isEmpty() ? QStringLiteral(" ") : text(8);
        order.amount = moneyOf(order.columns.value(9));
        order.currencyIso = currencyIso;
        // The booking takes columns 6 and 11 as amounts and column 12 as optional text, absent
        // only when that cell is NULL rather than merely empty.
        order.booking = {moneyOf(order.columns.value(6)), moneyOf(order.columns.value(11)),
                         order.columns.value(12).isNull() ? std::nullopt : std::optional(text(12))};
        break;
    case 3:
        order.customer = text(2);
        order.email = text(6);
        order.company = text(7).isEmpty() ? QStringLiteral(" ") : text(7);
        // Source 3 sets no amount here, and its currency is fixed rather than read from a column.
        order.fakturaId = order.columns.value(4).toLongLong();
        order.statusCode = order.columns.value(3).toInt();
        order.currencyIso = QStringLiteral("NOK");
        break;
    default:
        order.customer = text(2);
        order.email = text(6);
        order.company = text(7);
        order.amount = moneyOf(order.columns.value(4));
        order.statusCode = order.columns.value(3).toInt();
        order.currencyIso = text(5);
        // Only the default branch records a provider number, from column 8.
        order.providerId = order.columns.value(8).toInt();
        break;
    }
    return order;
}

} // namespace OperateSource
