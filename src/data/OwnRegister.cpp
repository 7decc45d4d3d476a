/*
 * Keeps the bill register, in a file or on a server, and the steps that change its layout. open()
 * refuses a file marked as moved to a server and brings an older layout up to date once per path
 * per run; prepareServer() and upgradeServer() do the same for a server's database. Bills are
 * stored by storeBill(), which runs storeOnce() and, when a commit's answer is lost, looks the
 * bill up by its id. Throughout, the Postgres engine has more to keep than a file: the counter
 * table tblNextBill and the shared payment conversations.
 */
#include "data/OwnRegister.h"

#include "data/Cancellation.h"
#include "data/DayNumber.h"
#include "data/Schema.h"
#include "data/UserAlphabet.h"

#include <QCoreApplication>
#include <QMutex>
#include <QSet>
#include <QUuid>

namespace {

// What the merchant is told, in the windows' language.
constexpr auto kStoreAgain = QT_TRANSLATE_NOOP("OwnRegister", "Store it again: it is never stored twice.");
// Said when, after a lost commit answer, the register shows no bill under the id.
constexpr auto kNotStored = QT_TRANSLATE_NOOP("OwnRegister", "The bill was not stored; store it again.");
constexpr auto kCustomerRemoved = QT_TRANSLATE_NOOP(
    "OwnRegister",
    "The customer is no longer in the bill register: another desk removed it. Pick the customer again.");

// %1 is the server and %2 the time the moved mark holds.
constexpr auto kMovedAway = QT_TRANSLATE_NOOP(
    "OwnRegister",
    "This desk's bill register (order.mdb) was copied to the register's server (%1) on %2, and gives out no "
    "bill numbers any more. Name that server in vazpay.ini ([register] server=…) to go on with the shop's "
    "register.");

// Looks up the same context the QT_TRANSLATE_NOOP markers above are filed under, so the marked
// texts are found translated.
QString tr(const char* text)
{
    return QCoreApplication::translate("OwnRegister", text);
}

} // namespace

namespace {

// The mark a register file carries once it was copied to a server.
const QString kMovedTable = QStringLiteral("tblMovedToServer");

} // namespace

// Only a file can carry the mark; a server answers none. A failure is returned only when the table
// check itself fails.
DbResult<std::optional<OwnRegister::MovedMark>> OwnRegister::movedTo(const Database& database)
{
    using Found = std::optional<MovedMark>;
    if (database.engine() != Database::Engine::Sqlite)
        return Found();
    const auto marked = database.hasColumn(kMovedTable, QStringLiteral("Server"));
    if (!marked)
        return DbResult<Found>::failureOf(marked);
    if (!*marked)
        return Found();
    const auto row = database.queryRow(QStringLiteral("SELECT Server, MovedAt FROM %1").arg(kMovedTable));
    // A mark table whose row cannot be read still counts as moved, with empty server and time.
    if (!row)
        return Found(MovedMark{});
    return Found(MovedMark{row->text(QStringLiteral("Server")), row->text(QStringLiteral("MovedAt"))});
}

// Unlike open(), every failure to open or read the file is taken as not moved.
std::optional<QString> OwnRegister::movedAway(const QString& location)
{
    if (Database::namesServer(location))
        return std::nullopt;
    const auto file = Database::open(location, {}, Database::Access::ReadOnly);
    const auto moved = file ? movedTo(*file) : DbResult<std::optional<MovedMark>>::failureOf(file);
    if (!moved || !*moved)
        return std::nullopt;
    return tr(kMovedAway).arg((*moved)->server, (*moved)->at);
}

// The mark's table and its row are written in one transaction, and the time is kept to the minute.
DbStatus OwnRegister::markMoved(const QString& registerFile, const QString& serverName, const QDateTime& at)
{
    const auto file = Database::open(registerFile);
    if (!file)
        return DbStatus::failureOf(file);
    Database::Transaction transaction(*file);
    if (!transaction.begun())
        return transaction.begun();
    if (const auto made = file->executeScript(
            QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (Server TEXT NOT NULL, MovedAt TEXT NOT NULL)")
                .arg(kMovedTable));
        !made)
        return made;
    if (const auto written =
            file->execute(QStringLiteral("INSERT INTO %1 (Server, MovedAt) VALUES (?, ?)").arg(kMovedTable),
                          {serverName, at.toString(QStringLiteral("yyyy-MM-dd HH:mm"))});
        !written)
        return written;
    return transaction.commit();
}

OwnRegister::OwnRegister(Database database)
    : m_database(std::move(database))
{}

// The set and its lock are shared by every call in the process. The moved check runs at every
// open, so a file marked during the run is refused at once; only the layout check is skipped.
DbResult<OwnRegister> OwnRegister::open(const QString& path)
{
    // A register found up to date is not looked at again in this run: bill
    // preparation opens it at every new bill.
    static QMutex upToDateLock;
    static QSet<QString> upToDate;
    auto database = Database::open(path);
    if (!database)
        return DbResult<OwnRegister>::failureOf(database);
    const auto isUpToDate = [&path] {
        const QMutexLocker locked(&upToDateLock);
        return upToDate.contains(path);
    };
    // A file that was copied to a server is used no more: a desk that
    // names no server would give out numbers the server gave already.
    if (const auto moved = movedTo(*database); !moved)
        return DbResult<OwnRegister>::failureOf(moved);
    else if (*moved)
        return DbResult<OwnRegister>::failure(tr(kMovedAway).arg((*moved)->server, (*moved)->at));
    // The lock is not held over the upgrade, so two threads may both upgrade one path;
    // upgradeInPlace() looks again inside its transaction. Paths are compared as text, so one file
    // written two ways is checked twice.
    if (!isUpToDate()) {
        if (const auto upgraded = upgradeInPlace(*database); !upgraded)
            return DbResult<OwnRegister>::failureOf(upgraded);
        const QMutexLocker locked(&upToDateLock);
        upToDate.insert(path);
    }
    return OwnRegister(std::move(*database));
}

// Three checks are made first without a transaction; a register that has everything returns false
// without beginning one. A file is taken to have the payment tables and links always.
DbResult<bool> OwnRegister::upgradeInPlace(const Database& database)
{
    const bool onServer = database.engine() == Database::Engine::Postgres;
    const auto billsHaveIds = [&database] {
        return database.hasColumn(QStringLiteral("tblOrder"), QStringLiteral("BillUUID"));
    };
    // The shop's payment conversations are shared through the server only.
    const auto hasShopPayments = [&database, onServer] {
        return onServer
                   ? database.hasColumn(QStringLiteral("tblPaymentConversation"), QStringLiteral("State"))
                   : DbResult<bool>(true);
    };
    // Payment links came later to the shared record.
    const auto hasLinks = [&database, onServer] {
        return onServer ? database.hasColumn(QStringLiteral("tblPaymentConversation"), QStringLiteral("Link"))
                        : DbResult<bool>(true);
    };
    const auto billIds = billsHaveIds();
    if (!billIds)
        return DbResult<bool>::failureOf(billIds);
    const auto shopPayments = hasShopPayments();
    if (!shopPayments)
        return DbResult<bool>::failureOf(shopPayments);
    // Links are looked for only when the payment table exists; without it the whole table is made
    // below instead.
    const auto links = *shopPayments ? hasLinks() : DbResult<bool>(false);
    if (!links)
        return DbResult<bool>::failureOf(links);
    if (*billIds && *shopPayments && *links)
        return false;
    // Reached only when something is missing; the checks are repeated inside, because the first
    // answers may be stale.
    Database::Transaction transaction(database);
    if (!transaction.begun())
        return DbResult<bool>::failureOf(transaction.begun());
    // Another desk may have upgraded it meanwhile: looked at again inside.
    bool changed = false;
    if (const auto again = billsHaveIds(); !again) {
        return DbResult<bool>::failureOf(again);
    } else if (!*again) {
        // The server keeps the id as its own type; a file as text.
        const QString type = onServer ? QStringLiteral("UUID") : QStringLiteral("TEXT");
        // The column and its unique index come in one script, so equal ids cannot be stored twice
        // once the column exists.
        if (const auto added = database.executeScript(
                QStringLiteral("ALTER TABLE tblOrder ADD COLUMN BillUUID %1;\n"
                               "CREATE UNIQUE INDEX tblOrder_BillUUID ON tblOrder (BillUUID);")
                    .arg(type));
            !added)
            return DbResult<bool>::failureOf(added);
        changed = true;
    }
    if (const auto again = hasShopPayments(); !again) {
        return DbResult<bool>::failureOf(again);
    } else if (!*again) {
        if (const auto made = database.executeScript(Schema::script(Schema::Layout::ShopPayments)); !made)
            return DbResult<bool>::failureOf(made);
        changed = true;
    } else if (const auto linked = hasLinks(); !linked) {
        return DbResult<bool>::failureOf(linked);
    } else if (!*linked) {
        if (const auto added = database.executeScript(QStringLiteral(
                "ALTER TABLE tblPaymentConversation ADD COLUMN Link TEXT;\n"
                "ALTER TABLE tblPaymentConversation DROP CONSTRAINT tblpaymentconversation_state_check;\n"
                "ALTER TABLE tblPaymentConversation ADD CONSTRAINT tblPaymentConversation_State CHECK (State "
                "IN ('sent', 'authorised', 'recorded', 'declined', 'abandoned', 'gateway error', 'settled', "
                "'paid twice', 'link expired', 'link cancelled'));"));
            !added)
            return DbResult<bool>::failureOf(added);
        changed = true;
    }
    // Everything was added by another desk meanwhile: false is returned without committing, as
    // nothing was written here.
    if (!changed)
        return false;
    if (const auto committed = transaction.commit(); !committed)
        return DbResult<bool>::failureOf(committed);
    return true;
}

// Refuses a file location, and a server database with no register yet, before upgrading.
DbResult<bool> OwnRegister::upgradeServer(const QString& location)
{
    if (!Database::namesServer(location))
        return DbResult<bool>::failure(QStringLiteral("'%1' names no server").arg(location));
    // A command of its own, no window waiting: the server is given the
    // time a background reading has.
    const auto database =
        Database::open(location, {}, Database::Access::ReadWrite, std::make_shared<Cancellation>());
    if (!database)
        return DbResult<bool>::failureOf(database);
    if (const auto prepared = requirePrepared(*database); !prepared)
        return DbResult<bool>::failureOf(prepared);
    return upgradeInPlace(*database);
}

// A database without OrderID in tblOrder is taken as holding no register.
DbStatus OwnRegister::requirePrepared(const Database& server)
{
    const auto prepared = server.hasColumn(QStringLiteral("tblOrder"), QStringLiteral("OrderID"));
    if (!prepared)
        return DbStatus::failureOf(prepared);
    if (!*prepared)
        return DbStatus::failure(QStringLiteral(
            "The server's database holds no register yet: run vazpay --prepare-register first"));
    return Done{};
}

// A random UUID written as 36 characters without braces.
QString OwnRegister::newBillId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Each step that can refuse does so before the transaction begins, so a refusal changes nothing.
DbStatus OwnRegister::prepareServer(const QString& location, const QLocale& language)
{
    if (!Database::namesServer(location))
        return DbStatus::failure(QStringLiteral("'%1' names no server").arg(location));
    // A command of its own, no window waiting: the server is given the
    // time a background reading has.
    const auto database =
        Database::open(location, {}, Database::Access::ReadWrite, std::make_shared<Cancellation>());
    if (!database)
        return DbStatus::failureOf(database);
    // tblOrder is asked first, then tblCustomer; the first holding CustomerID decides. A changed
    // register counts as prepared; one already complete is refused. Only when neither table has it
    // does preparation go on.
    for (const auto table : {"tblOrder", "tblCustomer"}) {
        const auto present = database->hasColumn(QLatin1String(table), QStringLiteral("CustomerID"));
        if (!present)
            return DbStatus::failureOf(present);
        if (!*present)
            continue;
        // A register made by an earlier version is given what it lacks.
        const auto upgraded = upgradeInPlace(*database);
        if (!upgraded)
            return DbStatus::failureOf(upgraded);
        if (*upgraded)
            return Done{};
        return DbStatus::failure(
            QStringLiteral("The server's database holds a register already (its table %1); nothing was "
                           "changed")
                .arg(QLatin1String(table)));
    }
    // The tables, the collation and the search's extension are made in the
    // database and its schema public: a user without that right is told so
    // in words, and how to give it.
    const auto rights = database->queryRow(
        QStringLiteral("SELECT current_user AS UserName, current_database() AS DatabaseName, "
                       "has_database_privilege(current_database(), 'CREATE') AS OnDatabase, "
                       "has_schema_privilege('public', 'CREATE') AS OnSchema"));
    if (!rights)
        return DbStatus::failureOf(rights);
    // Both rights are needed: the collation and tables are made in the database and in public.
    if (!rights->value(QStringLiteral("OnDatabase")).toBool() ||
        !rights->value(QStringLiteral("OnSchema")).toBool())
        return DbStatus::failure(
            QStringLiteral(
                "The server's user %1 may not make tables in the database %2; nothing was changed. "
                "Make the database with that user as its owner (createdb -O %1 …), or let the "
                "database's owner give the right: GRANT CREATE ON DATABASE %2 TO %1; GRANT CREATE "
                "ON SCHEMA public TO %1")
                .arg(rights->text(QStringLiteral("UserName")), rights->text(QStringLiteral("DatabaseName"))));
    // Customer search ignores letter case through the database's character
    // type: one that knows only A to Z would find "Øyvind" by "øyvind" in no
    // index.
    const auto kind = database->queryRow(
        QStringLiteral("SELECT pg_encoding_to_char(encoding) AS Encoding, datctype AS CharacterType FROM "
                       "pg_database WHERE datname = current_database()"));
    if (!kind)
        return DbStatus::failureOf(kind);
    const QString encoding = kind->text(QStringLiteral("Encoding"));
    const QString characterType = kind->text(QStringLiteral("CharacterType"));
    // Refused for any encoding but UTF8, and for the C and POSIX character types even with UTF8.
    if (encoding != QLatin1String("UTF8") || characterType == QLatin1String("C") ||
        characterType == QLatin1String("POSIX"))
        return DbStatus::failure(
            QStringLiteral(
                "The server's database keeps its texts as %1 with the character type %2, which knows "
                "the case of A to Z only; nothing was changed. Make the database with UTF-8 and a "
                "UTF-8 character type: createdb --encoding=UTF8 --locale=nb_NO.UTF-8 --template=template0")
                .arg(encoding, characterType));
    // The collation and both layouts are made in this one transaction, so a failing script leaves
    // none of them.
    Database::Transaction transaction(*database);
    if (!transaction.begun())
        return transaction.begun();
    // The collation the register's texts sort by, as each desk's file sorts
    // them in its user's language. A statement cannot bind its locale: the
    // name is made of letters, digits and hyphens only.
    QString alphabet = language.bcp47Name();
    // Only ASCII letters, digits and hyphens stay, as the name is put inside quotes in the
    // statement text: "nb-NO" stays "nb-NO".
    alphabet.removeIf([](QChar c) { return !(c.isLetterOrNumber() && c.unicode() < 128) && c != u'-'; });
    // Nothing left, or the C locale, falls back to "und", the undetermined language.
    if (alphabet.isEmpty() || language.language() == QLocale::C)
        alphabet = QStringLiteral("und");
    if (const auto collation =
            database->executeScript(QStringLiteral("CREATE COLLATION %1 (provider = icu, locale = '%2')")
                                        .arg(QLatin1String(UserAlphabet::kCollation), alphabet));
        !collation)
        return collation;
    for (const auto layout : {Schema::Layout::OwnRegisterServer, Schema::Layout::ShopPayments}) {
        if (const auto made = database->executeScript(Schema::script(layout)); !made)
            return made;
    }
    return transaction.commit();
}

QString OwnRegister::keyText(qint64 number)
{
    // Pads to ten digits but never cuts: 42 gives "0000000042".
    return QStringLiteral("%1").arg(number, 10, 10, QChar(u'0'));
}

QString OwnRegister::orderId(qint64 number)
{
    return keyText(number) + QStringLiteral("-1");
}

QString OwnRegister::storedText(QString text)
{
    // Every apostrophe in the copy is replaced: "it's" is stored as "it´s".
    return text.replace(u'\'', QChar(0x00B4));
}

// Read without a lock, so the result may have been taken by another desk before storing;
// storeOnce() works the number out again inside its transaction. With start 100: highest 41 gives
// 100, highest 250 gives 251, and on a server a counter of 300 gives 300.
DbResult<qint64> OwnRegister::nextOrderNumber(qint64 start) const
{
    auto highest = m_database.query(QStringLiteral("SELECT max(OrderNum) AS Highest FROM tblOrder"));
    if (!highest)
        return DbResult<qint64>::failureOf(highest);
    highest->first();
    qint64 next = start;
    // max() over an empty table is NULL, which leaves start.
    if (!highest->isNull(QStringLiteral("Highest")))
        next = qMax(next, highest->value(QStringLiteral("Highest")).toLongLong() + 1);
    if (m_database.engine() == Database::Engine::Postgres) {
        const auto counter = m_database.queryRow(QStringLiteral("SELECT OrderNum FROM tblNextBill"));
        if (!counter)
            return DbResult<qint64>::failureOf(counter);
        next = qMax(next, counter->value(QStringLiteral("OrderNum")).toLongLong());
    }
    return next;
}

// Names come in the order the query returns them, duplicates included.
DbResult<QStringList> OwnRegister::customerNames() const
{
    auto rows = m_database.query(QStringLiteral("SELECT Name FROM tblCustomer"));
    if (!rows)
        return DbResult<QStringList>::failureOf(rows);
    QStringList names;
    for (rows->first(); !rows->atEnd(); rows->next())
        names.append(rows->text(QStringLiteral("Name")));
    return names;
}

DbResult<OwnRegister::Customer> OwnRegister::customerByName(const QString& name) const
{
    auto rows = m_database.query(QStringLiteral("SELECT * FROM tblCustomer WHERE Name = ?"), {name});
    if (!rows)
        return DbResult<Customer>::failureOf(rows);
    // An empty result gives this fixed text; with several matches the first row is taken.
    if (rows->isEmpty())
        return DbResult<Customer>::failure(QStringLiteral("No current record"));
    rows->first();
    const auto optionalText = [&rows](const QString& column) {
        return rows->isNull(column) ? std::nullopt : std::optional<QString>(rows->text(column));
    };
    return Customer{rows->integer(QStringLiteral("CustomerID")), optionalText(QStringLiteral("Company")),
                    optionalText(QStringLiteral("Email"))};
}

DbResult<std::optional<qint64>> OwnRegister::storedNumber(const QString& billId) const
{
    const auto stored =
        m_database.query(QStringLiteral("SELECT OrderNum FROM tblOrder WHERE BillUUID = ?"), {billId});
    if (!stored)
        return DbResult<std::optional<qint64>>::failureOf(stored);
    if (stored->isEmpty())
        return std::optional<qint64>();
    // stored is const; the copy lets first() move the cursor.
    RowSet row = *stored;
    row.first();
    return std::optional(row.value(QStringLiteral("OrderNum")).toLongLong());
}

// Only an unconfirmed commit gets a second look; every other outcome is returned as storeOnce()
// gave it. Storing again is harmless, since storeOnce() returns the number of an id already
// stored.
DbResult<qint64> OwnRegister::storeBill(const Bill& bill, qint64 start) const
{
    const auto stored = storeOnce(bill, start);
    if (stored || stored.errorKind() != DbError::Unconfirmed)
        return stored;
    // The server may have kept the bill and lost only its answer: the
    // register is asked before anything is said.
    const auto found = storedNumber(bill.id);
    // The lookup failed too: the first failure's words, followed by the sentence to store again,
    // keep the Unconfirmed kind.
    if (!found)
        return DbResult<qint64>::failure(stored.error() + u' ' + tr(kStoreAgain), DbError::Unconfirmed);
    if (*found)
        return **found;
    // The register holds no bill under the id, so the bill was lost: reported as Unavailable, to
    // be stored again.
    return DbResult<qint64>::failure(tr(kNotStored), DbError::Unavailable);
}

DbResult<qint64> OwnRegister::storeOnce(const Bill& bill, qint64 start) const
{
    // The file's write lock, or the server's counter row, is held from here
    // to the commit: no other desk takes a number meanwhile.
    Database::Transaction transaction(m_database);
    if (!transaction.begun())
        return DbResult<qint64>::failureOf(transaction.begun());
    const bool server = m_database.engine() == Database::Engine::Postgres;
    qint64 next = start;
    if (server) {
        // FOR UPDATE holds the counter row, so a second desk waits here until this commit or
        // rollback.
        const auto counter =
            m_database.queryRow(QStringLiteral("SELECT OrderNum FROM tblNextBill FOR UPDATE"));
        if (!counter)
            return DbResult<qint64>::failureOf(counter);
        next = qMax(next, counter->value(QStringLiteral("OrderNum")).toLongLong());
    }
    // The bill stored already under its id, the highest number, and the
    // customer, held against its removal until the commit.
    const auto known = m_database.queryRow(
        QStringLiteral("SELECT (SELECT OrderNum FROM tblOrder WHERE BillUUID = ?) AS Stored, "
                       "(SELECT max(OrderNum) FROM tblOrder) AS Highest, "
                       "(SELECT CustomerID FROM tblCustomer WHERE CustomerID = ?%1) AS Customer")
            .arg(m_database.forUpdate()),
        {bill.id, bill.customerId});
    if (!known)
        return DbResult<qint64>::failureOf(known);
    // The id is stored already: its number is returned and nothing is inserted.
    if (!known->isNull(QStringLiteral("Stored")))
        return known->value(QStringLiteral("Stored")).toLongLong();
    if (known->isNull(QStringLiteral("Customer")))
        return DbResult<qint64>::failure(tr(kCustomerRemoved));
    // With the counter at 300 and the highest at 305, next is 306; with start 1000 it stays 1000.
    if (!known->isNull(QStringLiteral("Highest")))
        next = qMax(next, known->value(QStringLiteral("Highest")).toLongLong() + 1);
    // Past 9,999,999,999 the ten-digit key would grow, so the bill is refused.
    if (next > kLastOrderNumber)
        return DbResult<qint64>::failure(
            QStringLiteral("The bill register is full: bill numbers end at %1").arg(kLastOrderNumber));
    // The amount is written rounded to cents, the status is not paid, and the comments carry ´ for
    // apostrophes.
    if (const auto inserted = m_database.execute(
            QStringLiteral(
                "INSERT INTO tblOrder (OrderNum, OrderID, OrderDate, CustomerID, CurrencyISO, Amount, "
                "PaymentProviderID, PaymentStatusID, HiddenComment, PublicComment, BillUUID) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {next, orderId(next), DayNumber::isoText(bill.date), bill.customerId, bill.currencyIso,
             bill.amount.toDecimalText(), bill.providerId, kNotPaid, storedText(bill.hiddenComment),
             storedText(bill.publicComment), bill.id});
        !inserted)
        return DbResult<qint64>::failureOf(inserted);
    // The counter is left one past the number taken, so the next storing on the server begins at
    // least there.
    if (server) {
        if (const auto counted =
                m_database.execute(QStringLiteral("UPDATE tblNextBill SET OrderNum = ?"), {next + 1});
            !counted)
            return DbResult<qint64>::failureOf(counted);
    }
    // A failed commit passes on its kind, so an Unconfirmed one reaches storeBill() for the lookup
    // by id.
    if (const auto committed = transaction.commit(); !committed)
        return DbResult<qint64>::failureOf(committed);
    return next;
}
