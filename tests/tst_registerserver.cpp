#include "DemoProgramFolder.h"
#include "LossyRelay.h"
#include "PostgresServer.h"

#include "UnpaidBill.h"
#include "core/ProgramFolder.h"
#include "customers/CustomerRecords.h"
#include "data/Cancellation.h"
#include "data/Database.h"
#include "data/OwnRegister.h"
#include "data/Schema.h"
#include "payment/ShopPayments.h"
#include "ui/Message.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <numeric>
#include <thread>

namespace {

// A run of the program without a display, as a script runs it.
struct Run {
    int exitCode = -1;
    QString said;
};

Run runProgram(const QString& home, const QString& command, const QString& another = {})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "VAZPAY_HOME"})
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    QStringList arguments{QStringLiteral("--home"), home, command};
    if (!another.isEmpty())
        arguments.append(another);
    process.start(QStringLiteral(VAZPAY_PROGRAM), arguments);
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitCode(),
            QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError()).trimmed()};
}

QByteArray fingerprintOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly)
               ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
               : QByteArray();
}

// What a register holds, read by this test's own statements.
QString tallyOf(const QString& location)
{
    const auto database = Database::open(location);
    if (!database)
        return database.error();
    const auto bills =
        database->queryRow(QStringLiteral("SELECT count(*) AS Bills, sum(CAST(round(Amount * 100) AS "
                                          "INTEGER)) AS Cents, max(OrderNum) AS Highest, "
                                          "min(OrderID) AS First, max(OrderID) AS Last FROM tblOrder"));
    const auto customers = database->queryRow(QStringLiteral(
        "SELECT count(*) AS Customers, max(CustomerID) AS Highest, sum(length(Name) * CustomerID) AS "
        "Names FROM tblCustomer"));
    if (!bills || !customers)
        return bills.error() + customers.error();
    return QStringLiteral("%1 bills, %2 cents, up to %3, %4 to %5; %6 customers up to %7, names %8")
        .arg(bills->text(QStringLiteral("Bills")), bills->text(QStringLiteral("Cents")),
             bills->text(QStringLiteral("Highest")), bills->text(QStringLiteral("First")),
             bills->text(QStringLiteral("Last")), customers->text(QStringLiteral("Customers")),
             customers->text(QStringLiteral("Highest")), customers->text(QStringLiteral("Names")));
}

} // namespace

// The database engine and the own register on a real PostgreSQL server, as
// several desks share it.
class tst_RegisterServer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void statementsBindEveryValue();
    void valuesKeepTheirForms();
    void transactionIsAllOrNothing();
    void lostConnectionIsMadeAgainOutsideATransactionOnly();
    void slowServerHoldsNoWindow();
    void serverIsNamedAsLibpqReadsIt_data();
    void serverIsNamedAsLibpqReadsIt();
    void serverThatCannotBeReachedIsNamed_data();
    void serverThatCannotBeReachedIsNamed();
    void registerIsPreparedOnceOnAnEmptyDatabase();
    void billNumbersStayUniqueWithoutGaps_data();
    void billNumbersStayUniqueWithoutGaps();
    void desksOfTheirOwnStoreBillsAtOnce();
    void sameCustomerAddedAtTwoDesksIsStoredOnce_data();
    void sameCustomerAddedAtTwoDesksIsStoredOnce();
    void shopRecordAdmitsOneOpenConversationPerOrder();
    void shopRecordCatchesUpWithALongJournalAPieceAtATime();
    void desksRegisterMovesToTheServerOnce();
    void registerCommandsNeedAServerWithoutAPassword_data();
    void registerCommandsNeedAServerWithoutAPassword();
    void billWhoseCommitAnswerIsLostIsStoredOnce();
    void silentServerHoldsNoWindow();
    void failedStoreLeavesNoValueInTheServersLog();
    void registerOfAnEarlierVersionIsUpgradedInPlace();
    void registerIsUpgradedByCommand();
    void customerBilledMeanwhileIsNotRemoved_data();
    void customerBilledMeanwhileIsNotRemoved();

private:
    // A register on the server with one customer, Kari; its location.
    QString registerWithACustomer();
    QString newDatabase();
    // An empty register on the server, or in a file in folder; its location.
    QString newRegister(bool onTheServer, const QTemporaryDir& folder);

    std::unique_ptr<PostgresServer> m_server;
    int m_databases = 0;
};

void tst_RegisterServer::initTestCase()
{
    m_server = std::make_unique<PostgresServer>();
    QVERIFY2(m_server->failure().isEmpty(), qPrintable(m_server->failure()));
}

QString tst_RegisterServer::newDatabase()
{
    const auto connection = m_server->createDatabase(QStringLiteral("register%1").arg(++m_databases));
    if (!connection)
        qFatal("%s", qPrintable(m_server->failure()));
    return PostgresServer::locationOf(*connection);
}

QString tst_RegisterServer::newRegister(bool onTheServer, const QTemporaryDir& folder)
{
    if (onTheServer) {
        const QString location = newDatabase();
        return OwnRegister::prepareServer(location) ? location : QString();
    }
    const QString location = folder.filePath(QStringLiteral("order.mdb"));
    return Database::create(location, Schema::script(Schema::Layout::OwnRegister)) ? location : QString();
}

void tst_RegisterServer::statementsBindEveryValue()
{
    const auto database = Database::open(newDatabase());
    QVERIFY2(database, qPrintable(database.error()));
    QCOMPARE(database->engine(), Database::Engine::Postgres);
    QVERIFY(database->executeScript(
        QStringLiteral("CREATE TABLE tblNote (NoteID INTEGER PRIMARY KEY, Text TEXT)")));
    // Texts that would change a statement if spliced into it, and letters
    // beyond ASCII, arrive as they are.
    const QStringList texts{"O'Brien; DROP TABLE tblNote; --", "Åse Ørnes \"Kafé\"", "?", "$1"};
    for (int id = 0; id < texts.size(); ++id)
        QVERIFY(database->execute(QStringLiteral("INSERT INTO tblNote (NoteID, Text) VALUES (?, ?)"),
                                  {id, texts.at(id)}));
    auto rows = database->query(
        QStringLiteral("SELECT NoteID, Text FROM tblNote WHERE NoteID >= ? ORDER BY NoteID"), {0});
    QVERIFY2(rows, qPrintable(rows.error()));
    QStringList read;
    for (rows->first(); !rows->atEnd(); rows->next())
        read.append(rows->text(QStringLiteral("Text")));
    QCOMPARE(read, texts);
    // Names of columns as the statements write them, whatever case the
    // server gives them back in.
    QVERIFY(database->hasColumn(QStringLiteral("tblNote"), QStringLiteral("NoteID")).value());
    QVERIFY(!database->hasColumn(QStringLiteral("tblNote"), QStringLiteral("Missing")).value());
    const auto none = database->queryRow(QStringLiteral("SELECT * FROM tblNote WHERE NoteID = ?"), {99});
    QCOMPARE(none.error(), Database::noCurrentRecord());
    QCOMPARE(database->changeRow(QStringLiteral("UPDATE tblNote SET Text = ? WHERE NoteID = ?"), {"x", 99})
                 .error(),
             Database::noCurrentRecord());
    QVERIFY(database->changeRow(QStringLiteral("UPDATE tblNote SET Text = ? WHERE NoteID = ?"), {"x", 1}));
}

void tst_RegisterServer::valuesKeepTheirForms()
{
    const auto database = Database::open(newDatabase());
    QVERIFY(database->executeScript(QStringLiteral(
        "CREATE TABLE tblForm (Id INTEGER, Big BIGINT, Amount NUMERIC, Price DOUBLE PRECISION, Note TEXT, "
        "Paid BOOLEAN, Day DATE)")));
    // Each value travels as a parameter and comes back in the form a file's
    // row gives it; a text loses only what a server's text cannot hold.
    const QVariantList written{7,
                               Q_INT64_C(9999999999),
                               QStringLiteral("1234.50"),
                               0.1,
                               QStringLiteral("Ærøy\u0000 \"kai\" ; --"),
                               true,
                               QDate(2026, 12, 14)};
    QVERIFY(database->execute(QStringLiteral("INSERT INTO tblForm VALUES (?, ?, ?, ?, ?, ?, ?)"), written));
    QVERIFY(database->execute(QStringLiteral("INSERT INTO tblForm (Id, Note, Amount) VALUES (?, ?, ?)"),
                              {8, QString(), QVariant()}));
    auto rows = database->query(QStringLiteral("SELECT * FROM tblForm ORDER BY Id"));
    QVERIFY2(rows, qPrintable(rows.error()));
    rows->first();
    QCOMPARE(rows->value(QStringLiteral("Id")), QVariant(7));
    QCOMPARE(rows->value(QStringLiteral("Big")), QVariant(Q_INT64_C(9999999999)));
    QCOMPARE(rows->value(QStringLiteral("Amount")), QVariant(1234.5));
    QCOMPARE(rows->value(QStringLiteral("Price")), QVariant(0.1));
    QCOMPARE(rows->value(QStringLiteral("Note")), QVariant(QStringLiteral("Ærøy \"kai\" ; --")));
    QCOMPARE(rows->value(QStringLiteral("Paid")), QVariant(true));
    QCOMPARE(rows->value(QStringLiteral("Day")), QVariant(QDate(2026, 12, 14)));
    // A null text and an empty value are stored as NULL and read as null.
    rows->next();
    QVERIFY(rows->isNull(QStringLiteral("Note")));
    QVERIFY(rows->isNull(QStringLiteral("Amount")));
    QVERIFY(rows->isNull(QStringLiteral("Day")));
    // Read in batches, the same forms.
    QList<QVariant> batched;
    QVERIFY(database->readInBatches(QStringLiteral("SELECT Id, Big, Amount, Note FROM tblForm ORDER BY Id"),
                                    {}, 1, [&batched](const QStringList&, Database::Batch&& rows) {
                                        batched += rows;
                                        return true;
                                    }));
    QCOMPARE(batched.size(), 8);
    QCOMPARE(batched.at(1), QVariant(Q_INT64_C(9999999999)));
    QCOMPARE(batched.at(2), QVariant(1234.5));
    QVERIFY(batched.at(7).isNull());
}

void tst_RegisterServer::transactionIsAllOrNothing()
{
    const QString location = newDatabase();
    const auto database = Database::open(location);
    QVERIFY(database);
    QVERIFY(database->executeScript(QStringLiteral("CREATE TABLE tblNote (NoteID INTEGER PRIMARY KEY)")));
    {
        Database::Transaction transaction(*database);
        QVERIFY(transaction.begun());
        QVERIFY(database->execute(QStringLiteral("INSERT INTO tblNote (NoteID) VALUES (?)"), {1}));
        // Not committed: rolled back.
    }
    QVERIFY(database->query(QStringLiteral("SELECT * FROM tblNote"))->isEmpty());
    {
        Database::Transaction transaction(*database);
        QVERIFY(database->execute(QStringLiteral("INSERT INTO tblNote (NoteID) VALUES (?)"), {2}));
        QVERIFY(transaction.commit());
    }
    // Another desk sees what was committed.
    const auto otherDesk = Database::open(location);
    QCOMPARE(otherDesk->query(QStringLiteral("SELECT * FROM tblNote"))->rowCount(), 1);
}

void tst_RegisterServer::lostConnectionIsMadeAgainOutsideATransactionOnly()
{
    const QString location = newDatabase();
    const auto database = Database::open(location);
    QVERIFY(database->executeScript(QStringLiteral("CREATE TABLE tblNote (NoteID INTEGER PRIMARY KEY)")));
    {
        // The server goes away between two statements of one change: the
        // rest of the change is refused, never run on a new connection
        // outside the transaction, and nothing of it is kept.
        Database::Transaction transaction(*database);
        QVERIFY(database->execute(QStringLiteral("INSERT INTO tblNote (NoteID) VALUES (?)"), {1}));
        QVERIFY(m_server->stop());
        QVERIFY(m_server->start());
        const auto lost = database->execute(QStringLiteral("INSERT INTO tblNote (NoteID) VALUES (?)"), {2});
        QVERIFY(!lost);
        QVERIFY2(
            lost.error().startsWith(QStringLiteral("The connection to the register's server (127.0.0.1:")),
            qPrintable(lost.error()));
        QVERIFY(!database->execute(QStringLiteral("INSERT INTO tblNote (NoteID) VALUES (?)"), {3}));
        QVERIFY(!transaction.commit());
    }
    // The next statement outside a transaction connects again.
    QVERIFY(database->execute(QStringLiteral("INSERT INTO tblNote (NoteID) VALUES (?)"), {4}));
    const auto kept = database->query(QStringLiteral("SELECT NoteID FROM tblNote"));
    QCOMPARE(kept->rowCount(), 1);
    RowSet rows = *kept;
    rows.first();
    QCOMPARE(rows.integer(QStringLiteral("NoteID")), 4);
}

void tst_RegisterServer::slowServerHoldsNoWindow()
{
    const QString location = newDatabase();
    // A window's statement is given up: the server cancels it.
    const auto window = Database::open(location);
    const auto slow = window->query(QStringLiteral("SELECT pg_sleep(5)"));
    QVERIFY(!slow);
    QVERIFY2(slow.error().contains(QStringLiteral("did not answer in time")), qPrintable(slow.error()));
    // A list read in the background may take its time, until it is read no
    // more: then the server is asked to stop it.
    const auto cancellation = std::make_shared<Cancellation>();
    const auto background = Database::open(location, {}, Database::Access::ReadOnly, cancellation);
    QVERIFY2(background, qPrintable(background.error()));
    const auto slowList = background->query(QStringLiteral("SELECT pg_sleep(1.5)"));
    QVERIFY2(slowList, qPrintable(slowList.error()));
    // Read on a thread of its own, as a list is, and stopped from the window's.
    const auto stopping = std::make_shared<Cancellation>();
    std::optional<DbResult<RowSet>> stopped;
    std::thread reading([&] {
        const auto list = Database::open(location, {}, Database::Access::ReadOnly, stopping);
        stopped =
            list ? list->query(QStringLiteral("SELECT pg_sleep(30)")) : DbResult<RowSet>::failureOf(list);
    });
    // Stopped while the server runs it.
    const bool seenRunning = QTest::qWaitFor(
        [&] {
            const auto running = window->queryRow(
                QStringLiteral(
                    "SELECT count(*) AS Running FROM pg_stat_activity WHERE state = 'active' AND query = ?"),
                {QStringLiteral("SELECT pg_sleep(30)")});
            return running && running->integer(QStringLiteral("Running")) > 0;
        },
        20000);
    stopping->cancel();
    reading.join();
    QVERIFY(seenRunning);
    QVERIFY(!*stopped);
    // A row another desk holds is waited for briefly, then said to be held.
    QVERIFY(window->executeScript(QStringLiteral("CREATE TABLE tblNote (NoteID INTEGER PRIMARY KEY)")));
    QVERIFY(window->execute(QStringLiteral("INSERT INTO tblNote (NoteID) VALUES (1)")));
    Database::Transaction holding(*window);
    QVERIFY(window->query(QStringLiteral("SELECT * FROM tblNote WHERE NoteID = 1 FOR UPDATE")));
    const auto otherDesk = Database::open(location);
    const auto waited = otherDesk->execute(QStringLiteral("UPDATE tblNote SET NoteID = 2 WHERE NoteID = 1"));
    QVERIFY(!waited);
    QVERIFY(waited.isLocked());
}

void tst_RegisterServer::serverIsNamedAsLibpqReadsIt_data()
{
    // %1 the port, %2 the database.
    QTest::addColumn<QString>("written");
    QTest::newRow("keywords") << "host=127.0.0.1 port=%1 user=vazpay dbname=%2";
    QTest::newRow("an address") << "postgresql://vazpay@127.0.0.1:%1/%2";
    QTest::newRow("a dbname holding keywords") << "dbname='host=127.0.0.1 port=%1 user=vazpay dbname=%2'";
    QTest::newRow("a dbname holding an address")
        << "host=elsewhere dbname=postgresql://vazpay@127.0.0.1:%1/%2";
}

void tst_RegisterServer::serverIsNamedAsLibpqReadsIt()
{
    QFETCH(QString, written);
    const QString location = newDatabase();
    const QString name = location.section(QStringLiteral("dbname="), 1).section(u' ', 0, 0);
    const auto database =
        Database::open(QLatin1String(Database::kServerPrefix) + written.arg(m_server->port()).arg(name));
    QVERIFY2(database, qPrintable(database.error()));
    QCOMPARE(
        database->queryRow(QStringLiteral("SELECT current_database() AS Name"))->text(QStringLiteral("Name")),
        name);
}

void tst_RegisterServer::serverThatCannotBeReachedIsNamed_data()
{
    QTest::addColumn<QString>("connection");
    QTest::addColumn<QString>("said");
    QTest::newRow("nobody listens")
        << "host=127.0.0.1 port=1 dbname=register user=vazpay"
        << "The register's server (127.0.0.1:1, database register) cannot be reached.";
    // However a password is spelt, it is refused before anything connects,
    // and never shown.
    const QString refused = QStringLiteral("The register's server is named with a password.");
    QTest::newRow("a password written down") << "host=127.0.0.1 dbname=register password=secret" << refused;
    QTest::newRow("after a semicolon") << "host=127.0.0.1 user=x;password=secret dbname=register" << refused;
    QTest::newRow("after a quote, without a blank")
        << "host=127.0.0.1 user='x'password=secret dbname=register" << refused;
    QTest::newRow("in an address") << "postgresql://x:secret@127.0.0.1/register" << refused;
    QTest::newRow("in an address with a keyword after it")
        << "postgresql://x:secret@127.0.0.1/register sslmode=disable" << refused;
    QTest::newRow("in a dbname holding an address")
        << "host=127.0.0.1 dbname='postgresql://x:secret@127.0.0.1/register'" << refused;
    QTest::newRow("in a dbname holding a connection string")
        << "host=127.0.0.1 dbname='host=127.0.0.1 password=secret'" << refused;
    QTest::newRow("in a form libpq cannot read")
        << "host=127.0.0.1 dbname='register password=secret" << refused;
}

void tst_RegisterServer::serverThatCannotBeReachedIsNamed()
{
    QFETCH(QString, connection);
    QFETCH(QString, said);
    const auto database = Database::open(PostgresServer::locationOf(connection));
    QVERIFY(!database);
    QVERIFY2(database.error().startsWith(said), qPrintable(database.error()));
    QVERIFY(!database.error().contains(QStringLiteral("secret")));
}

void tst_RegisterServer::registerIsPreparedOnceOnAnEmptyDatabase()
{
    const QString location = newDatabase();
    const auto prepared = OwnRegister::prepareServer(location);
    QVERIFY2(prepared, qPrintable(prepared.error()));
    // A second time, or on a database that holds a register, nothing changes.
    const auto again = OwnRegister::prepareServer(location);
    QVERIFY(!again);
    QVERIFY2(again.error().startsWith(QStringLiteral("The server's database holds a register already")),
             qPrintable(again.error()));

    // A database whose character type knows the case of A to Z only is refused.
    const QString server = QStringLiteral("host=127.0.0.1 port=%1 user=vazpay").arg(m_server->port());
    QVERIFY(
        Database::open(PostgresServer::locationOf(server + QStringLiteral(" dbname=postgres")))
            ->executeScript(QStringLiteral(
                "CREATE DATABASE asciionly TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'")));
    const auto asciiOnly =
        OwnRegister::prepareServer(PostgresServer::locationOf(server + QStringLiteral(" dbname=asciionly")));
    QVERIFY(!asciiOnly);
    QVERIFY2(asciiOnly.error().contains(QStringLiteral("with the character type C")),
             qPrintable(asciiOnly.error()));

    // A user that may not make tables there is told which right it lacks,
    // and how to give it, in words instead of the server's code.
    const QString empty = newDatabase();
    QVERIFY(Database::open(empty)->execute(QStringLiteral("CREATE ROLE clerk LOGIN")));
    const auto withoutTheRight = OwnRegister::prepareServer(PostgresServer::locationOf(
        QStringLiteral("host=127.0.0.1 port=%1 user=clerk dbname=%2")
            .arg(m_server->port())
            .arg(empty.section(QStringLiteral("dbname="), 1).section(u' ', 0, 0))));
    QVERIFY(!withoutTheRight);
    QVERIFY2(withoutTheRight.error().startsWith(
                 QStringLiteral("The server's user clerk may not make tables in the "
                                "database ")) &&
                 withoutTheRight.error().contains(QStringLiteral("createdb -O clerk")) &&
                 !withoutTheRight.error().contains(QStringLiteral("42501")),
             qPrintable(withoutTheRight.error()));

    // The register works as the file does.
    const auto bills = OwnRegister::open(location);
    QVERIFY2(bills, qPrintable(bills.error()));
    QCOMPARE(bills->nextOrderNumber(0).value(), 0);
    QVERIFY(bills->database().execute(
        QStringLiteral("INSERT INTO tblCustomer (Name, Company, Email) VALUES (?, ?, ?)"),
        {QStringLiteral("Åse Ørnes"), QVariant(), QStringLiteral("ase@fjord.no")}));
    const auto customer = bills->customerByName(QStringLiteral("Åse Ørnes"));
    QVERIFY2(customer, qPrintable(customer.error()));
    QCOMPARE(customer->company, std::nullopt);
    OwnRegister::Bill bill;
    bill.date = QDateTime(QDate(2026, 12, 13), QTime(10, 30));
    bill.customerId = customer->id;
    bill.currencyIso = QStringLiteral("NOK");
    bill.amount = Money::fromCents(125050);
    bill.providerId = 1;
    bill.hiddenComment = QStringLiteral("it's paid at the desk");
    QCOMPARE(bills->storeBill(bill, 0).value(), 0);
    QCOMPARE(bills->nextOrderNumber(0).value(), 1);
    const auto stored = bills->database().queryRow(QStringLiteral("SELECT * FROM tblOrder WHERE OrderID = ?"),
                                                   {QStringLiteral("0000000000-1")});
    QVERIFY2(stored, qPrintable(stored.error()));
    QCOMPARE(stored->text(QStringLiteral("OrderDate")), QStringLiteral("2026-12-13 10:30:00"));
    QCOMPARE(stored->text(QStringLiteral("HiddenComment")), QStringLiteral("it´s paid at the desk"));
    QCOMPARE(Money::fromDecimalText(stored->text(QStringLiteral("Amount"))), Money::fromCents(125050));
    QCOMPARE(stored->integer(QStringLiteral("PaymentStatusID")), 2);
}

void tst_RegisterServer::billNumbersStayUniqueWithoutGaps_data()
{
    QTest::addColumn<bool>("onTheServer");
    QTest::newRow("the desk's file") << false;
    QTest::newRow("the server") << true;
}

void tst_RegisterServer::billNumbersStayUniqueWithoutGaps()
{
    QFETCH(bool, onTheServer);
    QTemporaryDir folder;
    const QString location = newRegister(onTheServer, folder);
    QVERIFY(!location.isEmpty());
    {
        const auto bills = OwnRegister::open(location);
        QVERIFY(
            bills->database().execute(QStringLiteral("INSERT INTO tblCustomer (Name, Email) VALUES (?, ?)"),
                                      {QStringLiteral("Kari"), QStringLiteral("kari@fjord.no")}));
    }
    const OwnRegister::Bill bill =
        unpaidBill(QDateTime(QDate(2026, 12, 13), QTime(9, 0)), Money::fromCents(10000));

    // Two desks storing bills at the same moment, each on its own connection.
    constexpr int kBillsPerDesk = 150;
    QList<qint64> numbers[2];
    QString failures[2];
    const auto desk = [&](int at) {
        // The other desk may hold the file's lock as this one opens it.
        auto bills = OwnRegister::open(location);
        for (int retry = 0; !bills && retry < 20; ++retry)
            bills = OwnRegister::open(location);
        if (!bills) {
            failures[at] = bills.error();
            return;
        }
        for (int made = 0; made < kBillsPerDesk; ++made) {
            // A desk that waited too long for the other's lock tries again,
            // as the merchant would, with the bill it began.
            OwnRegister::Bill begun = bill;
            begun.id = OwnRegister::newBillId();
            auto stored = bills->storeBill(begun, 0);
            for (int retry = 0; !stored && stored.isLocked() && retry < 20; ++retry)
                stored = bills->storeBill(begun, 0);
            if (!stored) {
                failures[at] = stored.error();
                return;
            }
            numbers[at].append(*stored);
        }
    };
    std::thread first(desk, 0);
    std::thread second(desk, 1);
    first.join();
    second.join();
    QVERIFY2(failures[0].isEmpty() && failures[1].isEmpty(), qPrintable(failures[0] + failures[1]));
    QList<qint64> all = numbers[0] + numbers[1];
    std::sort(all.begin(), all.end());
    QList<qint64> expected(2 * kBillsPerDesk);
    std::iota(expected.begin(), expected.end(), 0);
    QCOMPARE(all, expected);

    // A bill that is not stored in the end leaves no hole.
    const auto bills = OwnRegister::open(location);
    {
        Database::Transaction abandoned(bills->database());
        QCOMPARE(bills->storeBill(bill, 0).value(), 2 * kBillsPerDesk);
    }
    QCOMPARE(bills->storeBill(bill, 0).value(), 2 * kBillsPerDesk);
}

void tst_RegisterServer::desksOfTheirOwnStoreBillsAtOnce()
{
    const QString location = newDatabase();
    QVERIFY(OwnRegister::prepareServer(location));
    QVERIFY(Database::open(location)->execute(
        QStringLiteral("INSERT INTO tblCustomer (Name, Email) VALUES (?, ?)"),
        {QStringLiteral("Kari"), QStringLiteral("kari@fjord.no")}));
    // Two program folders naming the one server, each run by a process.
    QTemporaryDir reception;
    QTemporaryDir backOffice;
    for (const QTemporaryDir* desk : {&reception, &backOffice})
        QSettings(ProgramFolder(desk->path()).settingsFile(), QSettings::IniFormat)
            .setValue(QStringLiteral("register/server"),
                      location.mid(qsizetype(qstrlen(Database::kServerPrefix))));
    constexpr int kBills = 1000;
    QProcess first;
    QProcess second;
    first.start(QStringLiteral(VAZPAY_CRASH_CHILD),
                {"store-bills", reception.path(), QString::number(kBills)});
    second.start(QStringLiteral(VAZPAY_CRASH_CHILD),
                 {"store-bills", backOffice.path(), QString::number(kBills)});
    QVERIFY(first.waitForFinished(120000) && second.waitForFinished(120000));
    QVERIFY2(first.exitCode() == 0 && second.exitCode() == 0,
             (first.readAllStandardError() + second.readAllStandardError()).constData());
    QList<qint64> numbers;
    for (QProcess* desk : {&first, &second}) {
        for (const QByteArray& line : desk->readAllStandardOutput().split('\n'))
            if (!line.isEmpty())
                numbers.append(line.toLongLong());
    }
    std::sort(numbers.begin(), numbers.end());
    QList<qint64> expected(2 * kBills);
    std::iota(expected.begin(), expected.end(), 0);
    QCOMPARE(numbers, expected);

    // One desk stopped dead in the middle of its bills: every bill stored is
    // whole, and the numbers run on without a hole.
    QProcess killed;
    killed.start(QStringLiteral(VAZPAY_CRASH_CHILD),
                 {"store-bills", reception.path(), QStringLiteral("1000000")});
    qsizetype storedBeforeTheKill = 0;
    while (storedBeforeTheKill < 50 && killed.waitForReadyRead(30000))
        storedBeforeTheKill += killed.readAllStandardOutput().count('\n');
    const qint64 desk = killed.processId();
    QVERIFY(killed.state() == QProcess::Running && desk > 0);
    ::kill(pid_t(desk), SIGKILL);
    QVERIFY(killed.waitForFinished(30000));
    QCOMPARE(killed.exitStatus(), QProcess::CrashExit);
    QProcess after;
    after.start(QStringLiteral(VAZPAY_CRASH_CHILD), {"store-bills", backOffice.path(), QStringLiteral("1")});
    QVERIFY(after.waitForFinished(30000));
    const auto stored = Database::open(location)->queryRow(QStringLiteral(
        "SELECT count(*) AS Bills, max(OrderNum) AS Highest, count(DISTINCT OrderNum) AS Numbers, "
        "sum(CASE WHEN Amount = 123.45 AND CustomerID = 1 AND HiddenComment IS NOT NULL THEN 1 ELSE 0 END) "
        "AS "
        "Whole FROM tblOrder"));
    const int bills = stored->integer(QStringLiteral("Bills"));
    QVERIFY(bills > 2 * kBills + 50);
    QCOMPARE(stored->integer(QStringLiteral("Highest")), bills - 1);
    QCOMPARE(stored->integer(QStringLiteral("Numbers")), bills);
    QCOMPARE(stored->integer(QStringLiteral("Whole")), bills);
}

void tst_RegisterServer::sameCustomerAddedAtTwoDesksIsStoredOnce_data()
{
    billNumbersStayUniqueWithoutGaps_data();
}

void tst_RegisterServer::sameCustomerAddedAtTwoDesksIsStoredOnce()
{
    QFETCH(bool, onTheServer);
    // Two runs of the program add the same two hundred customers, name by
    // name, at once: on the server each from a program folder of its own
    // naming it; a register in a file is shared by one folder.
    QTemporaryDir reception;
    QTemporaryDir backOffice;
    const QString location = newRegister(onTheServer, reception);
    QVERIFY(!location.isEmpty());
    if (onTheServer) {
        for (const QTemporaryDir* desk : {&reception, &backOffice})
            QSettings(ProgramFolder(desk->path()).settingsFile(), QSettings::IniFormat)
                .setValue(QStringLiteral("register/server"),
                          location.mid(qsizetype(qstrlen(Database::kServerPrefix))));
    }
    constexpr int kNames = 200;
    QProcess desks[2];
    const QString folders[2] = {reception.path(), onTheServer ? backOffice.path() : reception.path()};
    for (int desk = 0; desk < 2; ++desk)
        desks[desk].start(QStringLiteral(VAZPAY_CRASH_CHILD),
                          {QStringLiteral("add-customers"), folders[desk], QString::number(kNames)});
    int added = 0;
    int existing = 0;
    for (QProcess& desk : desks) {
        QVERIFY(desk.waitForFinished(120000));
        QVERIFY2(desk.exitCode() == 0, desk.readAllStandardError().constData());
        for (const QByteArray& line : desk.readAllStandardOutput().split('\n')) {
            added += line == "added" ? 1 : 0;
            existing += line == "existing" ? 1 : 0;
        }
    }
    const auto stored = Database::open(location)->queryRow(
        QStringLiteral("SELECT count(*) AS Customers, count(DISTINCT Name) AS Names FROM tblCustomer"));
    QCOMPARE(stored->integer(QStringLiteral("Customers")), kNames);
    QCOMPARE(stored->integer(QStringLiteral("Names")), kNames);
    // Each name: one desk stored it, the other was given it back.
    QCOMPARE(added, kNames);
    QCOMPARE(existing, kNames);
}

void tst_RegisterServer::shopRecordAdmitsOneOpenConversationPerOrder()
{
    const QString location = newDatabase();
    QVERIFY(OwnRegister::prepareServer(location));
    QTemporaryDir folder;
    const ShopPayments reception(location, QStringLiteral("Resepsjon"),
                                 folder.filePath(QStringLiteral("a.journal")));
    const ShopPayments backOffice(location, QStringLiteral("Kontor"),
                                  folder.filePath(QStringLiteral("b.journal")));
    const QDateTime now(QDate::currentDate(), QTime(10, 2));
    const auto bill = [](const QString& key) {
        return OutcomeRecording::PaidOrder{
            Context::OwnRegister,
            key,
            QStringLiteral("postgresql:any"),
            {},
            QStringLiteral("Cardia"),
            PaymentJournal::Request{
                QStringLiteral("Kari"), {}, Money::fromCents(50000), QStringLiteral("NOK"), {}}};
    };
    const auto order = [](const QString& key) {
        return ShopPayments::orderOf(Context::OwnRegister, QStringLiteral("postgresql:any"), key);
    };
    QCOMPARE(reception.claim(QStringLiteral("c1"), bill(QStringLiteral("0000000007-1")), now), std::nullopt);
    // Another order is another claim; the same order is refused, naming the
    // desk that sent it and when.
    QCOMPARE(backOffice.claim(QStringLiteral("c2"), bill(QStringLiteral("0000000008-1")), now), std::nullopt);
    const auto refused = backOffice.claim(QStringLiteral("c3"), bill(QStringLiteral("0000000007-1")), now);
    QVERIFY(refused);
    // The time as the desk's language writes it.
    QVERIFY2(refused->english().startsWith(QStringLiteral(
                 "Order 0000000007-1 is not sent to payment: it was sent from Resepsjon at 10:02")),
             qPrintable(refused->english()));
    QCOMPARE(
        backOffice.refusal(order(QStringLiteral("0000000007-1")), QStringLiteral("0000000007-1"), now.date())
            ->english(),
        refused->english());
    QVERIFY(!backOffice.conversation(QStringLiteral("c3")).value());
    // A claim made again under its own id (its first answer was lost) is the
    // desk's still.
    QCOMPARE(reception.claim(QStringLiteral("c1"), bill(QStringLiteral("0000000007-1")), now), std::nullopt);
    const auto row = reception.conversation(QStringLiteral("c1")).value();
    QVERIFY(row);
    QCOMPARE(row->desk, QStringLiteral("Resepsjon"));
    QCOMPARE(row->request.amount, Money::fromCents(50000));
    QCOMPARE(row->state, ShopPayments::State::Sent);

    // The reception's conversation ends in its journal: the row follows,
    // and the order may be sent again.
    const PaymentJournal journal(folder.filePath(QStringLiteral("a.journal")));
    PaymentJournal::Entry declined;
    declined.id = QStringLiteral("c1");
    declined.time = now.addSecs(60);
    declined.reference = QStringLiteral("0000000007-1");
    declined.outcome = PaymentJournal::Outcome::Unauthorised;
    QVERIFY(!journal.append(declined));
    QVERIFY(reception.catchUp());
    QCOMPARE(reception.conversation(QStringLiteral("c1")).value()->state, ShopPayments::State::Declined);
    QCOMPARE(backOffice.claim(QStringLiteral("c3"), bill(QStringLiteral("0000000007-1")), now), std::nullopt);

    // A desk's own file is that desk's alone: there is no shared record.
    const ShopPayments alone(folder.filePath(QStringLiteral("order.mdb")), QStringLiteral("Resepsjon"),
                             folder.filePath(QStringLiteral("c.journal")));
    QVERIFY(!alone.isShared());
    QCOMPARE(alone.claim(QStringLiteral("c1"), bill(QStringLiteral("0000000007-1")), now), std::nullopt);
    QVERIFY(alone.catchUp());
}

void tst_RegisterServer::shopRecordCatchesUpWithALongJournalAPieceAtATime()
{
    const QString location = newDatabase();
    QVERIFY(OwnRegister::prepareServer(location));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("payments.journal"));
    const ShopPayments desk(location, QStringLiteral("Resepsjon"), path);
    const QDateTime now(QDate(2026, 12, 14), QTime(10, 2));
    QCOMPARE(desk.claim(QStringLiteral("open"),
                        {Context::OwnRegister, QStringLiteral("0000000007-1"), location, {}, {}, {}}, now),
             std::nullopt);
    // Several megabytes of the journal lie between the claim and the line
    // that ends it, as after months of a desk whose server was away.
    const PaymentJournal journal(path);
    PaymentJournal::Entry line;
    line.time = now;
    line.outcome = PaymentJournal::Outcome::Unauthorised;
    line.detail = QString(1000, u'x');
    QFile file(path);
    QVERIFY(file.open(QIODevice::Append));
    for (int other = 0; other < 4000; ++other) {
        line.id = QStringLiteral("other-%1").arg(other);
        line.reference = OwnRegister::orderId(other);
        file.write(PaymentJournal::lineOf(line));
    }
    file.close();
    line.id = QStringLiteral("open");
    line.reference = QStringLiteral("0000000007-1");
    line.detail.clear();
    QVERIFY(!journal.append(line));
    QVERIFY(QFileInfo(path).size() > 4'000'000);
    // Each try takes a piece; a few bring the record up to the journal.
    int tries = 0;
    while (desk.conversation(QStringLiteral("open")).value()->state == ShopPayments::State::Sent &&
           tries < 10) {
        QVERIFY(desk.catchUp());
        ++tries;
    }
    QVERIFY2(tries > 1 && tries <= 5, qPrintable(QString::number(tries)));
    QCOMPARE(desk.conversation(QStringLiteral("open")).value()->state, ShopPayments::State::Declined);
}

void tst_RegisterServer::desksRegisterMovesToTheServerOnce()
{
    QTemporaryDir home;
    const ProgramFolder folder(home.path());
    QCOMPARE(DemoProgramFolder::prepare(folder, 2026, QDate(2026, 12, 12), {40, 600}), QString());
    const QString location = newDatabase();
    const QString connection = location.mid(qsizetype(qstrlen(Database::kServerPrefix)));
    QSettings(folder.settingsFile(), QSettings::IniFormat)
        .setValue(QStringLiteral("register/server"), connection);
    const QString inTheFile = tallyOf(folder.orderDatabase());

    // Not before the server's tables are made.
    Run run = runProgram(home.path(), QStringLiteral("--move-register"));
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.said.contains(QStringLiteral("run vazpay --prepare-register first")), qPrintable(run.said));
    run = runProgram(home.path(), QStringLiteral("--prepare-register"));
    QVERIFY2(run.exitCode == 0, qPrintable(run.said));
    QCOMPARE(runProgram(home.path(), QStringLiteral("--prepare-register")).exitCode, 1);

    run = runProgram(home.path(), QStringLiteral("--move-register"));
    QVERIFY2(run.exitCode == 0, qPrintable(run.said));
    // Every bill and customer with its key, the file's rows as they were;
    // the totals said per currency.
    const QString moved = tallyOf(location);
    QCOMPARE(moved, inTheFile);
    QCOMPARE(tallyOf(folder.orderDatabase()), inTheFile);
    QVERIFY2(moved.contains(QStringLiteral("customers")) && !moved.startsWith(QStringLiteral("0 bills")),
             qPrintable(moved));
    QVERIFY2(run.said.contains(QRegularExpression(QStringLiteral(
                 "\\(EUR [0-9,]+\\.[0-9]{2}, NOK [0-9,]+\\.[0-9]{2}, SEK [0-9,]+\\.[0-9]{2}\\)"))),
             qPrintable(run.said));
    QVERIFY2(run.said.contains(QStringLiteral("marked as moved")), qPrintable(run.said));

    // Once only: a second copy would put every bill there twice.
    run = runProgram(home.path(), QStringLiteral("--move-register"));
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.said.contains(QStringLiteral("nothing was copied")), qPrintable(run.said));
    QCOMPARE(tallyOf(location), moved);

    // Another desk naming the server finds the bills and the customers, and
    // a new customer after the copied ones.
    const auto otherDesk = OwnRegister::open(location);
    QVERIFY2(otherDesk, qPrintable(otherDesk.error()));
    const auto deskFile = Database::open(folder.orderDatabase());
    const auto highest =
        deskFile->queryRow(QStringLiteral("SELECT (SELECT max(OrderNum) FROM tblOrder) AS Highest, (SELECT "
                                          "max(CustomerID) FROM tblCustomer) AS "
                                          "Customer"));
    QVERIFY(highest);
    QCOMPARE(otherDesk->nextOrderNumber(0).value(),
             highest->value(QStringLiteral("Highest")).toLongLong() + 1);
    const QStringList names = otherDesk->customerNames().value();
    QVERIFY(!names.isEmpty());
    QVERIFY(otherDesk->customerByName(names.first()));
    QVERIFY(
        otherDesk->database().execute(QStringLiteral("INSERT INTO tblCustomer (Name, Email) VALUES (?, ?)"),
                                      {QStringLiteral("Ny Kunde"), QStringLiteral("ny@fjord.no")}));
    QCOMPARE(otherDesk->customerByName(QStringLiteral("Ny Kunde"))->id,
             highest->value(QStringLiteral("Customer")).toInt() + 1);

    // The server's line taken out of vazpay.ini, the desk's old file gives
    // out no number the server gave already, and says why.
    const auto oldFile = OwnRegister::open(folder.orderDatabase());
    QVERIFY(!oldFile);
    QVERIFY2(oldFile.error().startsWith(QStringLiteral(
                 "This desk's bill register (order.mdb) was copied to the register's server (")),
             qPrintable(oldFile.error()));
    QCOMPARE(OwnRegister::movedAway(folder.orderDatabase()), std::optional(oldFile.error()));
    QCOMPARE(OwnRegister::movedAway(location), std::nullopt);
}

void tst_RegisterServer::registerCommandsNeedAServerWithoutAPassword_data()
{
    QTest::addColumn<QString>("server"); // in vazpay.ini; empty: none
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("said");
    QTest::newRow("no server named") << "" << 2 << "vazpay.ini names no register server";
    QTest::newRow("a password written down") << "host=127.0.0.1 port=1 dbname=x password=hemmelig" << 1
                                             << "The register's server is named with a password.";
    QTest::newRow("nobody listens") << "host=127.0.0.1 port=1 dbname=x user=vazpay" << 1
                                    << "The register's server (127.0.0.1:1, database x) cannot be reached.";
}

void tst_RegisterServer::registerCommandsNeedAServerWithoutAPassword()
{
    QFETCH(QString, server);
    QFETCH(int, exitCode);
    QFETCH(QString, said);
    QTemporaryDir home;
    if (!server.isEmpty())
        QSettings(ProgramFolder(home.path()).settingsFile(), QSettings::IniFormat)
            .setValue(QStringLiteral("register/server"), server);
    for (const QString command : {"--prepare-register", "--move-register", "--upgrade-register"}) {
        const Run run = runProgram(home.path(), command);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.said.contains(said), qPrintable(run.said));
        QVERIFY(!run.said.contains(QStringLiteral("hemmelig")));
    }
}

QString tst_RegisterServer::registerWithACustomer()
{
    const QString location = newDatabase();
    if (const auto prepared = OwnRegister::prepareServer(location); !prepared)
        qFatal("%s", qPrintable(prepared.error()));
    if (!Database::open(location)->execute(
            QStringLiteral("INSERT INTO tblCustomer (Name, Email) VALUES (?, ?)"),
            {QStringLiteral("Kari"), QStringLiteral("kari@fjord.no")}))
        qFatal("no customer");
    return location;
}

void tst_RegisterServer::billWhoseCommitAnswerIsLostIsStoredOnce()
{
    const QString location = registerWithACustomer();
    // The desk reaches the server through a relay that loses the answers to
    // four COMMITs: the server commits each bill, the desk hears nothing.
    LossyRelay relay(m_server->port());
    QString throughRelay = location;
    throughRelay.replace(QStringLiteral("port=%1").arg(m_server->port()),
                         QStringLiteral("port=%1").arg(relay.port()));
    const auto bills = OwnRegister::open(throughRelay);
    QVERIFY2(bills, qPrintable(bills.error()));
    relay.loseCommitAnswers(4);
    for (int made = 0; made < 4; ++made) {
        const OwnRegister::Bill bill =
            unpaidBill(QDateTime(QDate(2026, 12, 14), QTime(9, made)), Money::fromCents(10000));
        const auto stored = bills->storeBill(bill, 0);
        // The desk looked before it said anything: the bill is stored, under
        // the number it got.
        QVERIFY2(stored, qPrintable(stored.error()));
        QCOMPARE(*stored, made);
        // Saved again, as a merchant who was told nothing would: still one.
        QCOMPARE(bills->storeBill(bill, 0).value(), made);
    }
    QCOMPARE(relay.lostAnswers(), 4);
    const auto stored = Database::open(location)->queryRow(
        QStringLiteral("SELECT count(*) AS Bills, count(DISTINCT BillUUID) AS Ids FROM tblOrder"));
    QCOMPARE(stored->integer(QStringLiteral("Bills")), 4);
    QCOMPARE(stored->integer(QStringLiteral("Ids")), 4);
}

void tst_RegisterServer::silentServerHoldsNoWindow()
{
    const QString location = registerWithACustomer();
    const auto bills = OwnRegister::open(location);
    QVERIFY(bills);
    const OwnRegister::Bill bill =
        unpaidBill(QDateTime(QDate(2026, 12, 14), QTime(10, 0)), Money::fromCents(4200));
    // Every process of the server stops: its connections stay open, and
    // nothing answers, as when a network goes silent.
    m_server->pause();
    auto resumed = qScopeGuard([this] { m_server->resume(); });
    struct Step {
        const char* name;
        std::function<QString()> failure;
    };
    const QList<Step> steps{
        {"storing a bill", [&] { return bills->storeBill(bill, 0).error(); }},
        {"reading a customer", [&] { return bills->customerByName(QStringLiteral("Kari")).error(); }},
        {"claiming an order",
         [&] {
             QTemporaryDir folder;
             const auto refused =
                 ShopPayments(location, QStringLiteral("Resepsjon"),
                              folder.filePath(QStringLiteral("payments.journal")))
                     .claim(PaymentJournal::newId(),
                            {Context::BillPreparation, OwnRegister::orderId(0), location, {}, {}, {}},
                            QDateTime::currentDateTime());
             return refused ? refused->shown() : QString();
         }},
        {"opening the register", [&] { return OwnRegister::open(location).error(); }},
    };
    for (const Step& step : steps) {
        QElapsedTimer held;
        held.start();
        const QString failure = step.failure();
        const qint64 heldMs = held.elapsed();
        qInfo("%s held the window %lld ms", step.name, heldMs);
        QVERIFY2(
            heldMs < 1500,
            qPrintable(QStringLiteral("%1 held the window %2 ms").arg(QLatin1String(step.name)).arg(heldMs)));
        // The merchant is told at once, in words.
        QVERIFY2(failure.contains(QStringLiteral("did not answer in time")) ||
                     failure.contains(QStringLiteral("cannot be reached")),
                 qPrintable(QLatin1String(step.name) + QStringLiteral(": ") + failure));
        QVERIFY2(!failure.contains(QStringLiteral("user=")), qPrintable(failure));
    }
    resumed.dismiss();
    m_server->resume();
    // Back, the same bill is stored once: nothing of the silent try was kept.
    const auto stored = bills->storeBill(bill, 0);
    QVERIFY2(stored, qPrintable(stored.error()));
    QCOMPARE(*stored, 0);
    QCOMPARE(Database::open(location)
                 ->queryRow(QStringLiteral("SELECT count(*) AS Bills FROM tblOrder"))
                 ->integer(QStringLiteral("Bills")),
             1);
}

void tst_RegisterServer::failedStoreLeavesNoValueInTheServersLog()
{
    const QString location = registerWithACustomer();
    const auto bills = OwnRegister::open(location);
    // Another desk holds the bills' table against writing: the store fails
    // at its INSERT, and the server logs the statement it refused.
    const auto otherDesk = Database::open(location);
    Database::Transaction holding(*otherDesk);
    QVERIFY(otherDesk->execute(QStringLiteral("LOCK TABLE tblOrder IN SHARE MODE")));
    OwnRegister::Bill bill =
        unpaidBill(QDateTime(QDate(2026, 12, 14), QTime(11, 0)), Money::fromCents(9876543));
    bill.hiddenComment = QStringLiteral("Kari pays for the Ærøy trip");
    bill.publicComment = QStringLiteral("Takk for handelen");
    const auto stored = bills->storeBill(bill, 0);
    QVERIFY(!stored);
    QVERIFY2(stored.isLocked(), qPrintable(stored.error()));
    QVERIFY2(stored.error().contains(QStringLiteral("is busy")), qPrintable(stored.error()));
    QFile log(m_server->logFile());
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    QVERIFY2(logged.contains(QStringLiteral("INSERT INTO tblOrder")), qPrintable(logged.right(2000)));
    for (const QString& value : {bill.hiddenComment, bill.publicComment, QStringLiteral("98765.43"), bill.id,
                                 QStringLiteral("2026-12-14 11:00:00")})
        QVERIFY2(!logged.contains(value), qPrintable(value));
}

void tst_RegisterServer::registerOfAnEarlierVersionIsUpgradedInPlace()
{
    QTemporaryDir folder;
    for (const bool onTheServer : {false, true}) {
        const QString location = newRegister(onTheServer, folder);
        QVERIFY(!location.isEmpty());
        {
            // As the register was before bills carried their id.
            const auto earlier = Database::open(location);
            QVERIFY(earlier->executeScript(
                QStringLiteral("DROP INDEX tblOrder_BillUUID;\nALTER TABLE tblOrder DROP COLUMN BillUUID")));
            QVERIFY(earlier->execute(
                QStringLiteral("INSERT INTO tblCustomer (Name, Email) VALUES ('Kari', 'kari@fjord.no')")));
            QVERIFY(earlier->execute(
                QStringLiteral("INSERT INTO tblOrder (OrderNum, OrderID, OrderDate, CustomerID) VALUES (0, "
                               "'0000000000-1', '2026-12-01 10:00:00', 1)")));
        }
        const auto bills = OwnRegister::open(location);
        QVERIFY2(bills, qPrintable(bills.error()));
        const OwnRegister::Bill bill =
            unpaidBill(QDateTime(QDate(2026, 12, 14), QTime(12, 0)), Money::fromCents(100));
        QCOMPARE(bills->storeBill(bill, 0).value(), 1);
        QCOMPARE(bills->storeBill(bill, 0).value(), 1);
        QCOMPARE(bills->storedNumber(bill.id).value(), std::optional<qint64>(1));
        // Opened again, nothing more is changed.
        QVERIFY(OwnRegister::open(location));
    }
}

void tst_RegisterServer::registerIsUpgradedByCommand()
{
    QTemporaryDir home;
    const QString location = newDatabase();
    QSettings(ProgramFolder(home.path()).settingsFile(), QSettings::IniFormat)
        .setValue(QStringLiteral("register/server"),
                  location.mid(qsizetype(qstrlen(Database::kServerPrefix))));
    // Nothing to upgrade before the tables are made.
    Run run = runProgram(home.path(), QStringLiteral("--upgrade-register"));
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.said.contains(QStringLiteral("run vazpay --prepare-register first")), qPrintable(run.said));
    QVERIFY(OwnRegister::prepareServer(location));
    // As a register was made before bills carried their id, and before the
    // shop's payments were shared.
    const auto makeEarlier = [&location] {
        return Database::open(location)->executeScript(
            QStringLiteral("DROP INDEX tblOrder_BillUUID;\nALTER TABLE tblOrder DROP COLUMN BillUUID;\n"
                           "DROP TABLE tblPaymentConversation"));
    };
    const auto isUpToDate = [&location] {
        const auto server = Database::open(location);
        return server->hasColumn(QStringLiteral("tblOrder"), QStringLiteral("BillUUID")).value() &&
               server->hasColumn(QStringLiteral("tblPaymentConversation"), QStringLiteral("State")).value();
    };
    QVERIFY(makeEarlier());
    run = runProgram(home.path(), QStringLiteral("--upgrade-register"));
    QVERIFY2(run.exitCode == 0 && run.said.contains(QStringLiteral("brought up to date")),
             qPrintable(run.said));
    QVERIFY(isUpToDate());
    // Preparing a register that lacks them gives them too.
    QVERIFY(makeEarlier());
    const auto prepared = OwnRegister::prepareServer(location);
    QVERIFY2(prepared, qPrintable(prepared.error()));
    QVERIFY(isUpToDate());
    run = runProgram(home.path(), QStringLiteral("--upgrade-register"));
    QVERIFY2(run.exitCode == 0 && run.said.contains(QStringLiteral("up to date already")),
             qPrintable(run.said));
    // A shared record from before payment links: its rows are kept, and it
    // takes links and their ends.
    QVERIFY(Database::open(location)->executeScript(QStringLiteral(
        "ALTER TABLE tblPaymentConversation DROP COLUMN Link;\n"
        "ALTER TABLE tblPaymentConversation DROP CONSTRAINT tblPaymentConversation_State;\n"
        "ALTER TABLE tblPaymentConversation ADD CONSTRAINT tblpaymentconversation_state_check CHECK (State "
        "IN "
        "('sent', 'authorised', 'recorded', 'declined', 'abandoned', 'gateway error', 'settled', 'paid "
        "twice'));\n"
        "INSERT INTO tblPaymentConversation (ConversationID, Source, SourceDatabase, OrderKey, Desk, State, "
        "SentAt) VALUES ('c-1', 1, 'register', '0000000001-1', 'Kasse 1', 'recorded', now())")));
    run = runProgram(home.path(), QStringLiteral("--upgrade-register"));
    QVERIFY2(run.exitCode == 0 && run.said.contains(QStringLiteral("brought up to date")),
             qPrintable(run.said));
    {
        const auto server = Database::open(location);
        QVERIFY(server->hasColumn(QStringLiteral("tblPaymentConversation"), QStringLiteral("Link")).value());
        QVERIFY(server->execute(QStringLiteral(
            "INSERT INTO tblPaymentConversation (ConversationID, Source, SourceDatabase, OrderKey, Desk, "
            "State, "
            "SentAt, Link) VALUES ('c-2', 1, 'register', '0000000002-1', 'Kasse 1', 'link expired', now(), "
            "'{}')")));
        QCOMPARE(server->queryRow(QStringLiteral("SELECT count(*) AS Kept FROM tblPaymentConversation"))
                     ->integer(QStringLiteral("Kept")),
                 2);
    }
    // One command at a time.
    QCOMPARE(runProgram(home.path(), QStringLiteral("--upgrade-register"), QStringLiteral("--move-register"))
                 .exitCode,
             2);
}

void tst_RegisterServer::customerBilledMeanwhileIsNotRemoved_data()
{
    QTest::addColumn<bool>("onTheServer");
    QTest::newRow("the desk's file") << false;
    QTest::newRow("the server") << true;
}

void tst_RegisterServer::customerBilledMeanwhileIsNotRemoved()
{
    QFETCH(bool, onTheServer);
    QTemporaryDir folder;
    const QString location = newRegister(onTheServer, folder);
    const auto removing = Database::open(location);
    QVERIFY(removing->execute(
        QStringLiteral("INSERT INTO tblCustomer (Name, Email) VALUES ('Kari', 'kari@fjord.no')")));
    const QVariant kari = removing->queryRow(QStringLiteral("SELECT CustomerID FROM tblCustomer"))
                              ->value(QStringLiteral("CustomerID"));
    // The merchant at one desk is told Kari has no bill; meanwhile another
    // desk bills her.
    QCOMPARE(CustomerRecords::billCount(*removing, kari).value(), 0);
    const auto billing = OwnRegister::open(location);
    OwnRegister::Bill bill = unpaidBill(QDateTime(QDate(2026, 12, 14), QTime(13, 0)), Money::fromCents(5000));
    bill.customerId = kari.toInt();
    QCOMPARE(billing->storeBill(bill, 0).value(), 0);
    // The removal finds the new bill and removes nothing: the merchant is
    // asked again, with the count it has now.
    QCOMPARE(CustomerRecords::removeIfBillsAre(*removing, kari, 0).value(), std::optional(1));
    const auto listed =
        removing->query(QStringLiteral("SELECT tblOrder.OrderID FROM tblCustomer INNER JOIN tblOrder ON "
                                       "tblCustomer.CustomerID = tblOrder.CustomerID"));
    QCOMPARE(listed->rowCount(), 1);
    // Told of it, the merchant removes her; a bill begun for her before is
    // refused instead of stored out of every list.
    QCOMPARE(CustomerRecords::removeIfBillsAre(*removing, kari, 1).value(), std::optional<int>());
    const auto refused = billing->storeBill(
        unpaidBill(QDateTime(QDate(2026, 12, 14), QTime(13, 5)), Money::fromCents(5000)), 0);
    QVERIFY(!refused);
    QVERIFY2(refused.error().contains(QStringLiteral("no longer in the bill register")),
             qPrintable(refused.error()));
}

QTEST_GUILESS_MAIN(tst_RegisterServer)
#include "tst_registerserver.moc"
