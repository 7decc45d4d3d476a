#pragma once

#include "sources/Source.h"

#include "data/Database.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

// The customer tables of the four sources as the customer window reads
// them, and the own register's customers as it writes them. Every customer
// is found by its key (the source's customer ID), never by its shown name:
// two customers may share a name, and an iMagic name may have three words.
namespace CustomerRecords {

// A customer as a list shows it.
struct Entry {
    QString shown;
    QVariant key;
};

// The eight detail boxes.
struct Details {
    QString company;
    QString address;
    QString city;
    QString zip;
    QString phone;
    QString fax;
    QString email;
    QString country;
};

// A source's customers (the own register, SalesManager, Easy Faktura,
// iMagic), in table order.
DbResult<QList<Entry>> list(const Database& database, Source source);

// Display: what the customer window shows, a single blank where a source
// has no such column or where a value is missing and the source's layout
// says so. Import: what is copied into the own register, an empty text for
// every missing value.
enum class Reading { Display, Import };
DbResult<Details> read(const Database& database, Source source, const QVariant& key, Reading reading);

// The own register.
struct Stored {
    QVariant key;
    QString name;
    Details details;
};
// The customer whose name equals name exactly (letter case counts).
DbResult<std::optional<Stored>> findByName(const Database& ownRegister, const QString& name);
// Stores a new customer, unless one of that name is stored already: then
// that one, and nothing is written. Desks adding the same name at the same
// moment store it once.
struct Added {
    QVariant key;                   // of the new customer
    std::optional<Stored> existing; // the customer of that name stored before
};
DbResult<Added> insertUnlessNamed(const Database& ownRegister, const QString& name, const Details& details);
DbStatus update(const Database& ownRegister, const QVariant& key, const Details& details);
// Bills made for the customer, which a removal leaves without their customer.
DbResult<int> billCount(const Database& ownRegister, const QVariant& key);
// Removes the customer only while it has as many bills as the merchant was
// told of (billsSeen), in one transaction: a bill stored meanwhile at another
// desk is never hidden from every list. nullopt when it was removed; the
// number of bills it has now when that changed, and nothing was removed.
DbResult<std::optional<int>> removeIfBillsAre(const Database& ownRegister, const QVariant& key,
                                              int billsSeen);

} // namespace CustomerRecords
