/*
 * Benchmarks the own register's database work on a PostgreSQL server started for the run, each
 * measurement set beside the same statements sent through libpq alone and reported as a ratio.
 * serverRegister fills the server once with customers and bills, and shopRecord adds payment
 * conversations to the same database. Each benchmark reports only our path's time as its manual
 * time; libpq's time goes to counters, and ours_ms, libpq_ms and ratio compare the two.
 * RawConnection and libpqFirstRowsMs make up the libpq side, and forLibpq turns a list statement's
 * ? placeholders into libpq's numbered ones.
 */
#include "FirstScreenful.h"
#include "PostgresServer.h"

#include "UnpaidBill.h"
#include "customers/CustomerSearch.h"
#include "data/Cancellation.h"
#include "data/Database.h"
#include "data/OwnRegister.h"
#include "payment/ShopPayments.h"
#include "sources/OrderListQueries.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

namespace {

// Bills take CustomerID 1 + i % kCustomers, cycling from 1 through kCustomers.
constexpr int kCustomers = 100000;
// Ten years of bills, one every five minutes, up to the benchmark's today.
constexpr int kBills = 1000000;
// The newest bill and the newest conversation are at 18:00 on this day, and the lists look at the
// fourteen days up to it.
const QDate kToday(2026, 12, 12);

// A register of a hundred thousand customers on a server of the run's own.
struct ServerRegister {
    PostgresServer server;
    QString connection;
    QString location;
};

// The static ServerRegister starts the server, and the lambda behind the static bool fills it on
// the first call only, so every benchmark shares one filled database. Any failing step ends the
// run with qFatal.
ServerRegister& serverRegister()
{
    static ServerRegister made;
    static const bool ready = [] {
        const auto connection = made.server.createDatabase(QStringLiteral("bench"));
        if (!connection)
            qFatal("%s", qPrintable(made.server.failure()));
        made.connection = *connection;
        made.location = PostgresServer::locationOf(*connection);
        if (const auto prepared = OwnRegister::prepareServer(made.location); !prepared)
            qFatal("%s", qPrintable(prepared.error()));
        // Filled as a background job, without a window's time limit.
        const auto database =
            Database::open(made.location, {}, Database::Access::ReadWrite, std::make_shared<Cancellation>());
        // Names are built from the index: first name 1 + i % 5, surname 1 + (i / 5) % 5, then i
        // itself, so i = 7 takes the third first name and the second surname and ends in ' 7'.
        // Companies repeat every 997 customers. ANALYZE follows so the planner knows the table's
        // size.
        const auto filled = database->executeScript(
            QStringLiteral(
                "INSERT INTO tblCustomer (Name, Company, Email) SELECT (ARRAY['Åse', 'Øyvind', 'Kari', "
                "'Ola', 'Ærling'])[1 + i % 5] || ' ' || (ARRAY['Dahl', 'Ørn', 'Lie', 'Berg', "
                "'Nordmann'])[1 + (i / 5) % 5] || ' ' || i, 'Firma ' || (i % 997), 'kunde' || i || "
                "'@example.no' FROM generate_series(1, %1) AS i;\nANALYZE tblCustomer")
                .arg(kCustomers));
        if (!filled)
            qFatal("%s", qPrintable(filled.error()));
        // Bill i is dated kBills - i five-minute steps before 18:00 on kToday, so bill 1,000,000
        // falls at 18:00 and bill 1 about 9.5 years earlier. OrderID pads the number: 42 gives
        // '0000000042-1'. Three in seven bills get status 2. tblNextBill is set past the highest
        // number so that new bills continue the sequence.
        const auto billed = database->executeScript(
            QStringLiteral(
                "INSERT INTO tblOrder (OrderNum, OrderID, OrderDate, CustomerID, CurrencyISO, Amount, "
                "PaymentProviderID, PaymentStatusID, HiddenComment) SELECT i, lpad(i::text, 10, '0') || "
                "'-1', "
                "to_char(timestamp '%2' - (%1 - i) * interval '5 minutes', 'YYYY-MM-DD HH24:MI:SS'), 1 + i % "
                "%3, "
                "'NOK', (i % 90000) / 10.0, 1, (ARRAY[2, 2, 2, 3, 4, 5, 6])[1 + i % 7], 'bill ' || i "
                "FROM generate_series(1, %1) AS i;\nUPDATE tblNextBill SET OrderNum = %1 + 1;\nANALYZE "
                "tblOrder")
                .arg(kBills)
                .arg(kToday.toString(Qt::ISODate) + QStringLiteral(" 18:00:00"))
                .arg(kCustomers));
        if (!billed)
            qFatal("%s", qPrintable(billed.error()));
        return true;
    }();
    // The initialiser does the work; the value only marks that it has run.
    Q_UNUSED(ready);
    return made;
}

// libpq alone, for the raw statements.
class RawConnection {
public:
    // qFatal ends the run on failure, so a constructed RawConnection always holds an open
    // connection.
    explicit RawConnection(const QString& connection)
        : m_connection(PQconnectdb(connection.toUtf8().constData()))
    {
        if (PQstatus(m_connection) != CONNECTION_OK)
            qFatal("%s", PQerrorMessage(m_connection));
    }
    ~RawConnection() { PQfinish(m_connection); }
    // Not copyable, since two copies would both finish the same connection.
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    // Sends sql with values bound as $1, $2, … and returns the number of rows; any status other
    // than rows returned or command done ends the run. parameters points into values, which the
    // caller keeps alive through the call.
    int run(const char* sql, const std::vector<QByteArray>& values = {})
    {
        std::vector<const char*> parameters;
        for (const QByteArray& value : values)
            parameters.push_back(value.constData());
        // No types, lengths or formats are given, so every value goes as text and the server
        // infers its type; the result also comes back as text.
        PGresult* result = PQexecParams(m_connection, sql, int(parameters.size()), nullptr, parameters.data(),
                                        nullptr, nullptr, 0);
        const ExecStatusType status = PQresultStatus(result);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
            qFatal("%s", PQresultErrorMessage(result));
        const int rows = PQntuples(result);
        PQclear(result);
        return rows;
    }

private:
    PGconn* m_connection;
};

// Wall time of work in ms: 1,250,000 ns gives 1.25.
double milliseconds(const std::function<void()>& work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return double(clock.nsecsElapsed()) / 1e6;
}

// The customer search over a hundred thousand customers on the server, beside
// the same statement through libpq alone. Goal: a ratio of 1.5 at most.
void customerSearchOnTheServer(benchmark::State& state)
{
    ServerRegister& at = serverRegister();
    const auto database = Database::open(at.location);
    RawConnection raw(at.connection);
    // The libpq statement below matches the same two words as %ØYVIND% and %4711%.
    const QStringList words{QStringLiteral("ØYVIND"), QStringLiteral("4711")};
    const auto columns = CustomerSearch::columnsOfSource(Source::OwnRegister);
    double ours = 0;
    double alone = 0;
    qsizetype hits = 0;
    for (auto _ : state) {
        const double oursMs =
            milliseconds([&] { hits = CustomerSearch::find(*database, columns, words)->size(); });
        alone += milliseconds([&] {
            // Both words must appear in the name, or both in the company; ILIKE ignores case, so
            // the uppercase words match mixed-case text.
            benchmark::DoNotOptimize(raw.run(
                "SELECT \"customerid\", \"name\", \"company\" AS ListedCompany, \"email\" AS ListedEmail "
                "FROM "
                "\"tblcustomer\" WHERE (\"name\" ILIKE $1 ESCAPE '\\' AND \"name\" ILIKE $2 ESCAPE '\\') OR "
                "(\"company\" ILIKE $3 ESCAPE '\\' AND \"company\" ILIKE $4 ESCAPE '\\')",
                {"%ØYVIND%", "%4711%", "%ØYVIND%", "%4711%"}));
        });
        ours += oursMs;
        // Only our time drives the reported time; libpq's goes to the counters.
        state.SetIterationTime(oursMs / 1000);
    }
    state.counters["hits"] = double(hits);
    state.counters["ours_ms"] = ours / double(state.iterations());
    state.counters["libpq_ms"] = alone / double(state.iterations());
    // Both sums cover the same runs, so this is our mean over libpq's mean.
    state.counters["ratio"] = ours / alone;
}
BENCHMARK(customerSearchOnTheServer)->UseManualTime()->Unit(benchmark::kMillisecond);

// Storing a bill on the server under its running number, beside the same
// statements through libpq alone. Goal: a ratio of 1.5 at most.
void storeBillOnTheServer(benchmark::State& state)
{
    ServerRegister& at = serverRegister();
    const auto bills = OwnRegister::open(at.location);
    RawConnection raw(at.connection);
    // One bill value is reused, and only its id changes from run to run.
    OwnRegister::Bill bill =
        unpaidBill(QDateTime(QDate(2026, 12, 13), QTime(12, 0)), Money::fromCents(12345));
    double ours = 0;
    double alone = 0;
    for (auto _ : state) {
        // Each a bill begun anew, with its own id.
        bill.id = OwnRegister::newBillId();
        // The libpq side takes its own id, so its row is never the one ours looks up as already
        // stored.
        const QByteArray rawId = OwnRegister::newBillId().toLatin1();
        const double oursMs = milliseconds([&] { benchmark::DoNotOptimize(bills->storeBill(bill, 0)); });
        alone += milliseconds([&] {
            // The FOR UPDATE lock on tblNextBill holds until COMMIT, so the number read is the one
            // inserted and then advanced before anyone else can read it.
            raw.run("BEGIN");
            raw.run("SELECT OrderNum FROM tblNextBill FOR UPDATE");
            // Looks up whether this id is already stored, reads the highest number and locks
            // customer 1, all in one round trip.
            raw.run(
                "SELECT (SELECT OrderNum FROM tblOrder WHERE BillUUID = $1) AS Stored, (SELECT max(OrderNum) "
                "FROM tblOrder) AS Highest, (SELECT CustomerID FROM tblCustomer WHERE CustomerID = $2 FOR "
                "UPDATE) AS Customer",
                {rawId, "1"});
            // The row takes its OrderNum from tblNextBill: 1000001 gives OrderID '0001000001-1'.
            raw.run("INSERT INTO tblOrder (OrderNum, OrderID, OrderDate, CustomerID, CurrencyISO, Amount, "
                    "PaymentProviderID, PaymentStatusID, HiddenComment, PublicComment, BillUUID) SELECT "
                    "OrderNum, "
                    "lpad(OrderNum::text, 10, '0') || '-1', $1, 1, 'NOK', 123.45, 1, 2, '', '', $2 FROM "
                    "tblNextBill",
                    {"2026-12-13 12:00:00", rawId});
            raw.run("UPDATE tblNextBill SET OrderNum = OrderNum + 1");
            raw.run("COMMIT");
        });
        ours += oursMs;
        state.SetIterationTime(oursMs / 1000);
    }
    state.counters["ours_ms"] = ours / double(state.iterations());
    state.counters["libpq_ms"] = alone / double(state.iterations());
    state.counters["ratio"] = ours / alone;
}
BENCHMARK(storeBillOnTheServer)->UseManualTime()->Unit(benchmark::kMillisecond);

// The rows the own register's operate window shows first, through the list
// model (its own connection, in the background, batch by batch), beside the
// same statement's first rows through libpq alone, row by row. Goal: a ratio
// of 1.5 at most.

// The statement with libpq's numbered placeholders, and its values as texts.
std::pair<QByteArray, std::vector<QByteArray>> forLibpq(const OrderListQueries::Statement& statement)
{
    // Each ? found becomes $n in order, and the next search starts where the replacement began; $n
    // holds no ?, so the search moves past it. 'a = ? AND b < ?' becomes 'a = $1 AND b < $2'.
    QString sql = statement.sql;
    int number = 0;
    static const QRegularExpression placeholder(QStringLiteral("\\?"));
    for (auto match = placeholder.match(sql); match.hasMatch();
         match = placeholder.match(sql, match.capturedStart()))
        sql.replace(match.capturedStart(), 1, QStringLiteral("$%1").arg(++number));
    std::vector<QByteArray> values;
    // Each value is sent as its QVariant text form, which the server then parses.
    for (const QVariant& value : statement.values)
        values.push_back(value.toString().toUtf8());
    return {sql.toUtf8(), values};
}

// Timing starts before the connection is made, because the model opens its own connection too, and
// stops once kScreenful rows have come in one at a time. The rest of the result is drained after
// timing stops, since a connection with a query still running cannot take another.
double libpqFirstRowsMs(const QString& connection, const OrderListQueries::Statement& statement)
{
    const auto [sql, values] = forLibpq(statement);
    std::vector<const char*> parameters;
    for (const QByteArray& value : values)
        parameters.push_back(value.constData());
    QElapsedTimer clock;
    clock.start();
    PGconn* raw = PQconnectdb(connection.toUtf8().constData());
    if (PQstatus(raw) != CONNECTION_OK)
        qFatal("%s", PQerrorMessage(raw));
    PQsendQueryParams(raw, sql.constData(), int(parameters.size()), nullptr, parameters.data(), nullptr,
                      nullptr, 0);
    // Must follow the send before any result is read; each row then arrives as its own
    // PGRES_SINGLE_TUPLE result.
    PQsetSingleRowMode(raw);
    int rows = 0;
    while (rows < kScreenful) {
        PGresult* result = PQgetResult(raw);
        if (!result)
            break;
        // The closing PGRES_TUPLES_OK result carries no row, so a statement that gives 30 rows
        // ends at a null result with rows = 30.
        rows += PQresultStatus(result) == PGRES_SINGLE_TUPLE ? 1 : 0;
        PQclear(result);
    }
    const double firstRows = double(clock.nsecsElapsed()) / 1e6;
    while (PGresult* rest = PQgetResult(raw))
        PQclear(rest);
    PQfinish(raw);
    // With fewer than a screenful, libpq would have timed less work than the model, so the run
    // ends.
    if (rows < kScreenful)
        qFatal("the list's statement gave %d rows", rows);
    return firstRows;
}

void operateListFirstScreenfulOnTheServer(benchmark::State& state)
{
    ServerRegister& at = serverRegister();
    // state.range(0) is the status handed to the list's statement, 0 or 2 from the Arg list below.
    const auto statement = OrderListQueries::ownRegister({kToday.addDays(-14), kToday}, int(state.range(0)));
    double ours = 0;
    double alone = 0;
    for (auto _ : state) {
        // libpq first, then the model, each on a new connection every iteration.
        alone += libpqFirstRowsMs(at.connection, statement);
        const double oursMs = modelFirstScreenfulMs(at.location, Source::OwnRegister, statement);
        ours += oursMs;
        state.SetIterationTime(oursMs / 1000);
    }
    state.counters["ours_ms"] = ours / double(state.iterations());
    state.counters["libpq_ms"] = alone / double(state.iterations());
    state.counters["ratio"] = ours / alone;
}
BENCHMARK(operateListFirstScreenfulOnTheServer)
    ->ArgName("status")
    ->Arg(0)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A shop of ten desks whose shared payment record holds a million
// conversations, one every five minutes for ten years, each for a bill of
// the register; none of them open.
constexpr int kConversations = 1000000;
constexpr int kDesks = 10;

// Adds the conversations on the first call only, after serverRegister has built the database, and
// returns that same register.
ServerRegister& shopRecord()
{
    static const bool filled = [] {
        const auto database = Database::open(serverRegister().location, {}, Database::Access::ReadWrite,
                                             std::make_shared<Cancellation>());
        // Conversation i goes to desk i % 10, ends one minute after it was sent, and takes its
        // state from a five-entry cycle in which three are recorded. None is 'sent' or
        // 'authorised', the two states the open-conversation lookup selects. The newest is sent at
        // 18:00 on kToday.
        const auto made = database->executeScript(
            QStringLiteral(
                "INSERT INTO tblPaymentConversation (ConversationID, Source, SourceDatabase, OrderKey, Desk, "
                "Amount, CurrencyISO, Customer, Email, Provider, State, SentAt, EndedAt) SELECT 'c' || i, 1, "
                "'register', lpad(i::text, 10, '0') || '-1', 'Desk ' || (i % %2), (i % 90000) / 10.0, 'NOK', "
                "'Kunde ' || i, 'kunde' || i || '@example.no', 'Cardia', (ARRAY['recorded', 'declined', "
                "'abandoned', 'recorded', 'recorded'])[1 + i % 5], timestamptz '%3' - (%1 - i) * interval '5 "
                "minutes', timestamptz '%3' - (%1 - i) * interval '5 minutes' + interval '1 minute' FROM "
                "generate_series(1, %1) AS i;\nANALYZE tblPaymentConversation")
                .arg(kConversations)
                .arg(kDesks)
                .arg(kToday.toString(Qt::ISODate) + QStringLiteral(" 18:00:00")));
        if (!made)
            qFatal("%s", qPrintable(made.error()));
        return true;
    }();
    Q_UNUSED(filled);
    return serverRegister();
}

// Process Payment's check at a desk of that shop: the press's look for an
// open conversation of the bill, then the claim just before the page posts
// (the row written, and read back), each on its own connection as a window
// makes it; beside the same statements and connections through libpq
// alone. Goal: a ratio of 1.5 at most.
void processPaymentCheckOnTheShopRecord(benchmark::State& state)
{
    ServerRegister& at = shopRecord();
    // Holds the desk's journal file and is removed when the benchmark ends.
    QTemporaryDir folder;
    const ShopPayments desk(at.location, QStringLiteral("Desk 1"),
                            folder.filePath(QStringLiteral("payments.journal")));
    RawConnection tidy(at.connection);
    double ours = 0;
    double alone = 0;
    // Google Benchmark runs the loop more than once: each round its own bills.
    static int bill = 1000;
    for (auto _ : state) {
        // ++bill gives every iteration, in every repeated run, a new key: 1001, then 1002, and so
        // on; the libpq side adds 500000, so its keys never meet ours.
        const QString key = OwnRegister::orderId(++bill);
        const QString id = QStringLiteral("ours-%1").arg(bill);
        const QByteArray rawKey = OwnRegister::orderId(bill + 500000).toLatin1();
        const QByteArray rawId = QByteArray("raw-") + QByteArray::number(bill);
        const OutcomeRecording::PaidOrder paid{
            Context::OwnRegister,
            key,
            at.location,
            {},
            QStringLiteral("Cardia"),
            PaymentJournal::Request{
                QStringLiteral("Kari"), {}, Money::fromCents(12345), QStringLiteral("NOK"), {}}};
        const QDateTime now(kToday, QTime(12, 0));
        // Looks up the order, asks the desk whether it refuses, then claims; a refusal or a failed
        // claim ends the run, so each timed iteration covers the whole check.
        const double oursMs = milliseconds([&] {
            const auto order = ShopPayments::orderOf(Context::OwnRegister, at.location, key);
            const auto refused = desk.refusal(order, key, kToday);
            const auto unclaimed = refused ? refused : desk.claim(id, paid, now);
            if (unclaimed)
                qFatal("the bill was refused: %s", qPrintable(unclaimed->english()));
        });
        alone += milliseconds([&] {
            const char* open =
                "SELECT ConversationID, Source, SourceDatabase, OrderKey, Desk, Amount::text AS "
                "Amount, CurrencyISO, Customer, Email, Provider, State, SentAt, AuthorisedAt, "
                "EndedAt, EndedBy, Detail FROM tblPaymentConversation WHERE Source = $1 AND "
                "SourceDatabase = $2 AND OrderKey = $3 AND State IN ('sent', 'authorised')";
            {
                // Scoped, so the press's connection closes before the claim opens its own, as two
                // separate windows would.
                RawConnection press(at.connection);
                press.run(open, {"1", "register", rawKey});
            }
            RawConnection claim(at.connection);
            // ON CONFLICT DO NOTHING leaves an existing row as it was instead of failing.
            claim.run("INSERT INTO tblPaymentConversation (ConversationID, Source, SourceDatabase, OrderKey, "
                      "Desk, Amount, CurrencyISO, Customer, Email, Provider, State, SentAt) VALUES ($1, 1, "
                      "'register', $2, 'Desk 1', '123.45', 'NOK', 'Kari', '', 'Cardia', 'sent', $3) ON "
                      "CONFLICT DO NOTHING",
                      {rawId, rawKey, "2026-12-12T11:00:00Z"});
            claim.run(
                "SELECT ConversationID, Source, SourceDatabase, OrderKey, Desk, Amount::text AS Amount, "
                "CurrencyISO, Customer, Email, Provider, State, SentAt, AuthorisedAt, EndedAt, EndedBy, "
                "Detail FROM tblPaymentConversation WHERE ConversationID = $1",
                {rawId});
        });
        // The conversations end, as their windows would end them.
        tidy.run("UPDATE tblPaymentConversation SET State = 'abandoned' WHERE ConversationID IN ($1, $2)",
                 {id.toLatin1(), rawId});
        ours += oursMs;
        state.SetIterationTime(oursMs / 1000);
    }
    state.counters["ours_ms"] = ours / double(state.iterations());
    state.counters["libpq_ms"] = alone / double(state.iterations());
    state.counters["ratio"] = ours / alone;
}
BENCHMARK(processPaymentCheckOnTheShopRecord)->UseManualTime()->Unit(benchmark::kMillisecond);

// The shop-wide Payments window's first screenful (every desk, the last
// fourteen days) through the history's model, beside the same statement's
// first rows through libpq alone. Goal: as the desk's own history
// (historyFirstScreenful), a ratio of 1.5 at most.
void shopHistoryFirstScreenful(benchmark::State& state)
{
    ServerRegister& at = shopRecord();
    // The same fourteen days as the desk's own history benchmark.
    const PaymentFilter filter{kToday.addDays(-14), kToday, {}, {}, {}};
    // Conversations sent within the fourteen days, newest first; the upper bound is the start of
    // the day after kToday, so all of kToday is included, and both bounds are in UTC.
    OrderListQueries::Statement statement{
        QStringLiteral(
            "SELECT ConversationID, Source, SourceDatabase, OrderKey, Desk, Amount::text AS Amount, "
            "CurrencyISO, Customer, Email, Provider, State, SentAt, AuthorisedAt, EndedAt, EndedBy, "
            "Detail FROM tblPaymentConversation WHERE SentAt >= ? AND SentAt < ? ORDER BY SentAt "
            "DESC, ConversationID"),
        {filter.from.startOfDay().toUTC().toString(Qt::ISODate),
         filter.to.addDays(1).startOfDay().toUTC().toString(Qt::ISODate)}};
    double ours = 0;
    double alone = 0;
    for (auto _ : state) {
        alone += libpqFirstRowsMs(at.connection, statement);
        const auto [oursMs, rows] = historyFirstScreenfulMs(
            ConversationSource{{}, at.location, {}, QStringLiteral("Desk 1")}, filter);
        // A shorter list would mean the model did less work than libpq, so the run ends.
        if (rows < kScreenful)
            qFatal("the shop's history showed %d rows", rows);
        ours += oursMs;
        state.SetIterationTime(oursMs / 1000);
    }
    state.counters["ours_ms"] = ours / double(state.iterations());
    state.counters["libpq_ms"] = alone / double(state.iterations());
    state.counters["ratio"] = ours / alone;
}
BENCHMARK(shopHistoryFirstScreenful)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
