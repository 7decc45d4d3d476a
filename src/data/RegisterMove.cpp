/*
 * Copies a register file's customers and bills into an empty register on a server inside one
 * transaction, and checks the result before committing. The file is opened read-only and refused
 * if it was moved before; the server is prepared and upgraded, then the file's rows are read into
 * memory and tallied. Inside the transaction the bill counter's row is locked, the server must
 * hold no rows, the rows are inserted, the customer sequence and bill counter are moved past the
 * copied numbers, and a second tally must equal the file's. The file is marked only after the
 * commit, and a failed marking is reported in the result instead of failing the copy.
 */
#include "data/RegisterMove.h"

#include "data/Cancellation.h"

#include "data/Database.h"
#include "data/OwnRegister.h"

namespace RegisterMove {

namespace {

// Each list serves as both the SELECT list and the INSERT list, so its order is the order of every
// value row built by valuesOf.
const QStringList kCustomerColumns{"CustomerID", "Name",  "Company", "Address", "City",
                                   "Zip",        "Phone", "Fax",     "Email",   "Country"};
// BillUUID must stay last: copy replaces the last entry with "NULL AS BillUUID" for files that
// lack the column.
const QStringList kBillColumns{"OrderNum",      "OrderID",       "OrderDate",         "CustomerID",
                               "CurrencyISO",   "Amount",        "PaymentProviderID", "PaymentStatusID",
                               "HiddenComment", "PublicComment", "BillUUID"};

QString selectAll(const QString& table, const QStringList& columns)
{
    return QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), table);
}

// One placeholder per column, e.g. three columns give "VALUES (?, ?, ?)".
QString insertAll(const QString& table, const QStringList& columns)
{
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, columns.join(QStringLiteral(", ")),
             QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
}

// The RowSet is taken by value, so rewinding it with first() moves only this copy's cursor. A name
// missing from the rows gives an invalid QVariant for that place.
QList<QVariantList> valuesOf(RowSet rows, const QStringList& columns)
{
    QList<QVariantList> values;
    for (rows.first(); !rows.atEnd(); rows.next()) {
        QVariantList row;
        for (const QString& column : columns)
            row.append(rows.value(column));
        values.append(row);
    }
    return values;
}

// What a register holds, counted and added up the same way on either engine.
struct Tally {
    qsizetype customers = 0;
    qsizetype bills = 0;
    QMap<QString, Money> amounts;
    // Stays -1 when there are no bills, so the server's counter is then set to 0; bills numbered
    // 3, 7 and 5 give 7, and the next bill gets 8.
    qint64 highestNumber = -1;

    // The defaulted equality compares all four fields, so the counts, every currency's sum and the
    // highest number must all match.
    friend bool operator==(const Tally&, const Tally&) = default;
};

DbResult<Tally> tallyOf(const Database& database)
{
    auto customers = database.queryRow(QStringLiteral("SELECT count(*) AS Customers FROM tblCustomer"));
    if (!customers)
        return DbResult<Tally>::failureOf(customers);
    auto bills = database.query(QStringLiteral("SELECT OrderNum, Amount, CurrencyISO FROM tblOrder"));
    if (!bills)
        return DbResult<Tally>::failureOf(bills);
    Tally tally;
    tally.customers = customers->value(QStringLiteral("Customers")).toLongLong();
    for (bills->first(); !bills->atEnd(); bills->next()) {
        ++tally.bills;
        const QVariant amount = bills->value(QStringLiteral("Amount"));
        if (!amount.isNull()) {
            // The amount goes through text with four decimals, e.g. 12.5 becomes "12.5000", so
            // both engines' number types are read the same way.
            const auto read = Money::fromDecimalText(QString::number(amount.toDouble(), 'f', 4));
            if (!read)
                return DbResult<Tally>::failure(
                    QStringLiteral("the amount %1 cannot be read").arg(amount.toString()));
            // The map's operator[] creates the currency's entry on first use; a bill with a null
            // amount is counted but adds no entry.
            Money& total = tally.amounts[bills->text(QStringLiteral("CurrencyISO"))];
            total = total + *read;
        }
        tally.highestNumber =
            std::max(tally.highestNumber, bills->value(QStringLiteral("OrderNum")).toLongLong());
    }
    return tally;
}

} // namespace

DbResult<Moved> copy(const QString& registerFile, const QString& serverLocation, const QDateTime& now)
{
    // A command of its own, no window waiting: the copy of a large register
    // is given the time a background reading has.
    const auto server =
        Database::open(serverLocation, {}, Database::Access::ReadWrite, std::make_shared<Cancellation>());
    // The server gets a cancellation and the file does not, so only the server connection waits at
    // the background's pace.
    if (!server)
        return DbResult<Moved>::failureOf(server);
    const auto file = Database::open(registerFile, {}, Database::Access::ReadOnly);
    if (!file)
        return DbResult<Moved>::failureOf(file);
    // The check has three outcomes: a failed reading, a recorded earlier move (refused, naming
    // server and time), or no move.
    if (const auto moved = OwnRegister::movedTo(*file); !moved)
        return DbResult<Moved>::failureOf(moved);
    else if (*moved)
        return DbResult<Moved>::failure(
            QStringLiteral("%1 was copied to the register's server (%2) on %3 already; nothing was copied")
                .arg(registerFile, (*moved)->server, (*moved)->at));
    if (const auto prepared = OwnRegister::requirePrepared(*server); !prepared)
        return DbResult<Moved>::failureOf(prepared);

    if (const auto upgraded = OwnRegister::upgradeInPlace(*server); !upgraded)
        return DbResult<Moved>::failureOf(upgraded);
    // A file of an earlier version has no ids for its bills: they move
    // without one.
    const auto fileHasIds = file->hasColumn(QStringLiteral("tblOrder"), QStringLiteral("BillUUID"));
    if (!fileHasIds)
        return DbResult<Moved>::failureOf(fileHasIds);
    QStringList fileBillColumns = kBillColumns;
    // The alias keeps the column name BillUUID, so valuesOf below still finds it, as null, with
    // kBillColumns.
    if (!*fileHasIds)
        fileBillColumns.last() = QStringLiteral("NULL AS BillUUID");

    const auto customers = file->query(selectAll(QStringLiteral("tblCustomer"), kCustomerColumns));
    // A failed customer query is passed on as the bills' failure, so one check covers both
    // queries.
    const auto bills = customers ? file->query(selectAll(QStringLiteral("tblOrder"), fileBillColumns))
                                 : DbResult<RowSet>::failureOf(customers);
    if (!bills)
        return DbResult<Moved>::failureOf(bills);
    // The file's tally is taken before the transaction so that it can be compared with the
    // server's after the insert.
    const auto before = tallyOf(*file);
    if (!before)
        return DbResult<Moved>::failureOf(before);

    Database::Transaction transaction(*server);
    if (!transaction.begun())
        return DbResult<Moved>::failureOf(transaction.begun());
    // The counter's row is held to the end: no desk stores a bill meanwhile.
    if (const auto held = server->query(QStringLiteral("SELECT OrderNum FROM tblNextBill FOR UPDATE")); !held)
        return DbResult<Moved>::failureOf(held);
    // Taken after the counter row is locked, so no desk that locks that row can add a bill between
    // this check and the inserts.
    const auto present = tallyOf(*server);
    if (!present)
        return DbResult<Moved>::failureOf(present);
    if (present->bills > 0 || present->customers > 0)
        return DbResult<Moved>::failure(
            QStringLiteral(
                "The server's register holds %1 bills and %2 customers already; nothing was copied")
                .arg(present->bills)
                .arg(present->customers));

    const QList<QVariantList> customerRows = valuesOf(*customers, kCustomerColumns);
    const QList<QVariantList> billRows = valuesOf(*bills, kBillColumns);
    // Rows keep their own CustomerID and OrderNum keys, so the bills still point at their
    // customers.
    if (const auto copied =
            server->executeForEach(insertAll(QStringLiteral("tblCustomer"), kCustomerColumns), customerRows);
        !copied)
        return DbResult<Moved>::failureOf(copied);
    if (const auto copied =
            server->executeForEach(insertAll(QStringLiteral("tblOrder"), kBillColumns), billRows);
        !copied)
        return DbResult<Moved>::failureOf(copied);
    // The server gives new customers numbers after the copied ones, and new
    // bills the running number after the highest.
    if (const auto moved = server->query(QStringLiteral("SELECT setval(pg_get_serial_sequence('tblcustomer', "
                                                        "'customerid'), max(CustomerID)) FROM tblCustomer "
                                                        "HAVING count(*) > 0"));
        !moved)
        return DbResult<Moved>::failureOf(moved);
    // Set from the file's highest number, not the server's, because the two must be equal by the
    // check below.
    if (const auto next = server->execute(QStringLiteral("UPDATE tblNextBill SET OrderNum = ?"),
                                          {before->highestNumber + 1});
        !next)
        return DbResult<Moved>::failureOf(next);

    const auto after = tallyOf(*server);
    if (!after)
        return DbResult<Moved>::failureOf(after);
    // A mismatch returns before commit(), so nothing of the inserts is committed.
    if (!(*after == *before))
        return DbResult<Moved>::failure(
            QStringLiteral(
                "The copy does not match the file (%1 bills of %2, %3 customers of %4); nothing was "
                "copied")
                .arg(after->bills)
                .arg(before->bills)
                .arg(after->customers)
                .arg(before->customers));
    if (const auto committed = transaction.commit(); !committed)
        return DbResult<Moved>::failureOf(committed);
    // Marking happens after the commit so that a failed copy never leaves the file marked as
    // moved.
    const auto marked = OwnRegister::markMoved(registerFile, Database::shownName(serverLocation), now);
    // The totals reported are the file's, which equal the server's after the check.
    return Moved{before->customers, before->bills, before->amounts, marked ? QString() : marked.error()};
}

} // namespace RegisterMove
