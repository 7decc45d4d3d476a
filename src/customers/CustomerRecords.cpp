/*
 * Reads customers from the own register and three other sources, and writes the own register's
 * customer table. tableOf and shownText map a Source to its table, key and name columns. detailsOf
 * maps a row to the eight Details boxes for each source. detailValues gives the boxes in the
 * column order the INSERT and UPDATE statements bind. insertUnlessNamed and removeIfBillsAre check
 * before they change anything, inside one Database::Transaction, and return early without
 * committing on any failure or changed condition.
 */
#include "customers/CustomerRecords.h"

namespace CustomerRecords {

namespace {

struct Table {
    const char* name;
    const char* key;
    const char* shownColumns; // what the list shows of a customer
};

Table tableOf(Source source)
{
    // Any source not named here, the own register among them, falls to the tblCustomer layout.
    switch (source) {
    case Source::SalesManager:
        return {"Customer", "CustomerID", "Name"};
    case Source::EasyFaktura:
        return {"Kunde", "KundeID", "KundeNavn"};
    case Source::IMagic:
        // shownColumns is pasted unchanged into the SELECT list, so iMagic's two name columns go
        // in as one comma-separated text.
        return {"Customer", "ID", "FirstName, LastName"};
    default:
        return {"tblCustomer", "CustomerID", "Name"};
    }
}

QString shownText(const RowSet& row, Source source)
{
    // The columns read here must be the ones tableOf's shownColumns selected. iMagic joins first
    // and last name with one blank: "Kari" and "Berg" give "Kari Berg".
    switch (source) {
    case Source::EasyFaktura:
        return row.text(QStringLiteral("KundeNavn"));
    case Source::IMagic:
        return row.text(QStringLiteral("FirstName")) + u' ' + row.text(QStringLiteral("LastName"));
    default:
        return row.text(QStringLiteral("Name"));
    }
}

// A column's text; for a display read a missing value of a column the
// source's layout marks so shows as one blank.
QString valueOf(const RowSet& row, const char* column, bool blankIfNone)
{
    const QString name = QString::fromLatin1(column);
    if (blankIfNone && row.isNull(name))
        return QStringLiteral(" ");
    return row.text(name);
}

Details detailsOf(const RowSet& row, Source source, Reading reading)
{
    // display chooses both the filler for boxes a source lacks (a blank or an empty text) and, per
    // column, whether a null shows as a blank. Columns passed false always go through row.text.
    // For example, Easy Faktura read for Display gets " " as company and country; read for Import,
    // it gets empty texts.
    const bool display = reading == Reading::Display;
    const QString none = display ? QStringLiteral(" ") : QString();
    switch (source) {
    case Source::EasyFaktura:
        return {none,
                valueOf(row, "PostAdresse", false),
                valueOf(row, "Poststed", false),
                valueOf(row, "Postnummer", false),
                valueOf(row, "Telefon", display),
                valueOf(row, "Telefax", display),
                valueOf(row, "EMail", display),
                none};
    case Source::IMagic:
        return {valueOf(row, "BusinessName", false),
                row.text(QStringLiteral("Address1")) + u' ' + row.text(QStringLiteral("Address2")),
                valueOf(row, "City", display),
                valueOf(row, "PostCode", display),
                valueOf(row, "Phone", display),
                valueOf(row, "Fax", display),
                valueOf(row, "Email", display),
                valueOf(row, "Country", display)};
    default:
        return {valueOf(row, "Company", false), valueOf(row, "Address", false), valueOf(row, "City", false),
                valueOf(row, "Zip", false),     valueOf(row, "Phone", false),   valueOf(row, "Fax", false),
                valueOf(row, "Email", false),   valueOf(row, "Country", false)};
    }
}

QVariantList detailValues(const Details& details)
{
    // The order is fixed: it is the INSERT's column order after Name, and the UPDATE's SET order
    // before the key.
    return {details.company, details.address, details.city,  details.zip,
            details.phone,   details.fax,     details.email, details.country};
}

} // namespace

DbResult<QList<Entry>> list(const Database& database, Source source)
{
    const Table table = tableOf(source);
    // %1 is the key column, so the query returns rows in key order; CustomerListModel re-sorts
    // them by shown text.
    auto rows = database.query(
        QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1").arg(table.key, table.shownColumns, table.name));
    if (!rows)
        return DbResult<QList<Entry>>::failureOf(rows);
    QList<Entry> entries;
    entries.reserve(rows->rowCount());
    for (rows->first(); !rows->atEnd(); rows->next())
        entries.append({shownText(*rows, source), rows->value(QString::fromLatin1(table.key))});
    return entries;
}

DbResult<Details> read(const Database& database, Source source, const QVariant& key, Reading reading)
{
    const Table table = tableOf(source);
    const auto row =
        database.queryRow(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table.name, table.key), {key});
    if (!row)
        return DbResult<Details>::failureOf(row);
    return detailsOf(*row, source, reading);
}

DbResult<std::optional<Stored>> findByName(const Database& ownRegister, const QString& name)
{
    // Compared exactly: the register's LIKE and = ignore nothing here.
    auto rows = ownRegister.query(
        QStringLiteral("SELECT * FROM tblCustomer WHERE Name = ? ORDER BY CustomerID"), {name});
    if (!rows)
        return DbResult<std::optional<Stored>>::failureOf(rows);
    // Each row is checked again here, and only a name equal in every character is returned. Rows
    // come by CustomerID, so the lowest matching ID wins.
    for (rows->first(); !rows->atEnd(); rows->next()) {
        if (rows->text(QStringLiteral("Name")) == name)
            return std::optional<Stored>(Stored{rows->value(QStringLiteral("CustomerID")), name,
                                                detailsOf(*rows, Source::OwnRegister, Reading::Import)});
    }
    return std::optional<Stored>();
}

DbResult<Added> insertUnlessNamed(const Database& ownRegister, const QString& name, const Details& details)
{
    // The file's write lock holds every other writer off until the commit;
    // on a server, a lock on the name holds off the desks adding the same
    // name, which then find it stored.
    Database::Transaction transaction(ownRegister);
    if (!transaction.begun())
        return DbResult<Added>::failureOf(transaction.begun());
    // Only on Postgres is an advisory lock taken on a hash of the name; it is released when the
    // transaction ends. Two desks adding "Berg" thus search and insert one after the other.
    if (ownRegister.engine() == Database::Engine::Postgres) {
        if (const auto held =
                ownRegister.query(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?))"), {name});
            !held)
            return DbResult<Added>::failureOf(held);
    }
    const auto same = findByName(ownRegister, name);
    if (!same)
        return DbResult<Added>::failureOf(same);
    // When a namesake is already stored, it is returned with an empty key; nothing is inserted and
    // the transaction is left uncommitted.
    if (*same)
        return Added{{}, *same};
    auto row = ownRegister.queryRow(
        QStringLiteral("INSERT INTO tblCustomer (Name, Company, Address, City, Zip, Phone, Fax, "
                       "Email, Country) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING CustomerID"),
        QVariantList{name} + detailValues(details));
    if (!row)
        return DbResult<Added>::failureOf(row);
    // The new key comes from the RETURNING row, read before the commit.
    const QVariant key = row->value(QStringLiteral("CustomerID"));
    if (const auto committed = transaction.commit(); !committed)
        return DbResult<Added>::failureOf(committed);
    return Added{key, std::nullopt};
}

DbStatus update(const Database& ownRegister, const QVariant& key, const Details& details)
{
    return ownRegister.changeRow(
        QStringLiteral("UPDATE tblCustomer SET Company = ?, Address = ?, City = ?, Zip = ?, "
                       "Phone = ?, Fax = ?, Email = ?, Country = ? WHERE CustomerID = ?"),
        detailValues(details) + QVariantList{key});
}

DbResult<int> billCount(const Database& ownRegister, const QVariant& key)
{
    const auto bills = ownRegister.queryRow(
        QStringLiteral("SELECT count(*) AS Bills FROM tblOrder WHERE CustomerID = ?"), {key});
    if (!bills)
        return DbResult<int>::failureOf(bills);
    return bills->integer(QStringLiteral("Bills"));
}

DbResult<std::optional<int>> removeIfBillsAre(const Database& ownRegister, const QVariant& key, int billsSeen)
{
    using Removed = DbResult<std::optional<int>>;
    Database::Transaction transaction(ownRegister);
    if (!transaction.begun())
        return Removed::failureOf(transaction.begun());
    // The customer's row is held first: a desk storing a bill for it waits
    // for it, or finds it gone. The bills are counted after.
    if (const auto held =
            ownRegister.queryRow(QStringLiteral("SELECT CustomerID FROM tblCustomer WHERE CustomerID = ?") +
                                     ownRegister.forUpdate(),
                                 {key});
        !held)
        return Removed::failureOf(held);
    // The bills are counted inside the transaction, after the customer's row is held.
    const auto bills = billCount(ownRegister, key);
    if (!bills)
        return Removed::failureOf(bills);
    // The counts differ, so the current count is returned and nothing is deleted. With billsSeen 2
    // and a third bill added at another desk, the result is 3.
    if (*bills != billsSeen)
        return std::optional(*bills);
    if (const auto removed =
            ownRegister.changeRow(QStringLiteral("DELETE FROM tblCustomer WHERE CustomerID = ?"), {key});
        !removed)
        return Removed::failureOf(removed);
    if (const auto committed = transaction.commit(); !committed)
        return Removed::failureOf(committed);
    // An empty optional means the customer was removed; a number means it was not.
    return std::optional<int>();
}

} // namespace CustomerRecords
