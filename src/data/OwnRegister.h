#pragma once

#include "data/Database.h"
#include "data/Money.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>

#include <optional>

// The own bill register order.mdb: bills (tblOrder) and the customers they
// are made for (tblCustomer).
class OwnRegister {
public:
    // The key holds ten digits: 9,999,999,999 is the last running number.
    static constexpr qint64 kLastOrderNumber = 9'999'999'999;
    // A new bill is not paid.
    static constexpr int kNotPaid = 2;

    struct Customer {
        int id = 0;
        std::optional<QString> company;
        std::optional<QString> email;
    };

    // An id made by the desk when a bill is begun, kept with the bill: a bill
    // stored again under its id (Save pressed twice, a retry after a lost
    // answer) is found stored instead of stored twice.
    static QString newBillId();

    struct Bill {
        QString id = newBillId();
        QDateTime date;
        int customerId = 0;
        QString currencyIso;
        Money amount;
        int providerId = 0;
        QString hiddenComment;
        QString publicComment;
    };

    // The register of a file, or of a server (Database::kServerPrefix). A
    // register made before bills carried their id is given the column.
    static DbResult<OwnRegister> open(const QString& path);
    // Gives a register of an earlier version what this one keeps: whether
    // anything was changed (nothing when it has it already).
    static DbResult<bool> upgradeInPlace(const Database& database);
    // The same for the register on the server at location, refused when the
    // server's database holds no register yet.
    static DbResult<bool> upgradeServer(const QString& location);
    // Refused, with what to run first, when the server's database holds no
    // register yet.
    static DbStatus requirePrepared(const Database& server);
    // Makes the register's tables in the empty database of a server, all or
    // nothing. A register an earlier version made is given what it lacks, as
    // upgradeServer() does; one up to date is refused. Its lists sort
    // texts in the alphabet of language, as a desk's own file does in its
    // user's language.
    static DbStatus prepareServer(const QString& location, const QLocale& language = QLocale());

    // A register file copied to a server gives out no bill number again: it
    // is marked so, with the server it went to and when. The mark; none for
    // a file that was not moved (or a server).
    struct MovedMark {
        QString server; // as Database::shownName() names it
        QString at;     // "2026-12-14 10:02"
    };
    static DbResult<std::optional<MovedMark>> movedTo(const Database& database);
    // What the merchant is told of a register file that was moved to a
    // server; none for one that was not, or cannot be read.
    static std::optional<QString> movedAway(const QString& location);
    static DbStatus markMoved(const QString& registerFile, const QString& serverName, const QDateTime& at);

    // "0000000042": the running number zero-filled to ten digits.
    static QString keyText(qint64 number);
    // "0000000042-1": the bill's OrderID.
    static QString orderId(qint64 number);
    // Stored free text carries ´ (U+00B4) where the user typed an apostrophe.
    static QString storedText(QString text);

    // One more than the highest stored running number, 0 for an empty
    // register, and never less than start; on a server never less than what
    // its counter holds either.
    DbResult<qint64> nextOrderNumber(qint64 start) const;
    DbResult<QStringList> customerNames() const;
    // The first customer of that name; "No current record" when there is none.
    DbResult<Customer> customerByName(const QString& name) const;
    // Stores the bill under the next running number (never less than start),
    // taken in the transaction that stores it: desks storing bills at the
    // same moment never share a number, and a bill that is not stored leaves
    // no hole. The number the bill got. A bill whose id is stored already is
    // not stored again: the number it has. When the server's answer to the
    // commit is lost, the register is looked at before anything is said.
    // Refused when the customer is no longer in the register.
    DbResult<qint64> storeBill(const Bill& bill, qint64 start) const;
    // The number of the bill stored under id; nullopt when there is none.
    DbResult<std::optional<qint64>> storedNumber(const QString& billId) const;

    const Database& database() const { return m_database; }

private:
    explicit OwnRegister(Database database);
    DbResult<qint64> storeOnce(const Bill& bill, qint64 start) const;

    Database m_database;
};
