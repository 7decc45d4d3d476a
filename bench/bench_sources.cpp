/*
 * Benchmarks for the data sources: writing a sales-manager file, single queries against it,
 * customer search and the customer list over a 100,000-customer register, the first screenful of
 * the order list set against the raw query, and the memory of a full Show All list. Most
 * benchmarks share the million-order file from millionOrderShop(), which is written on first use
 * and kept until the program ends. Each benchmark is registered with the benchmark library through
 * the BENCHMARK macro after its function, which also picks its unit, arguments and timing mode.
 */
#include "FirstScreenful.h"
#include "ResidentMemory.h"
#include "SourceFixtures.h"

#include "customers/CustomerListModel.h"
#include "customers/CustomerRecords.h"
#include "customers/CustomerSearch.h"
#include "data/Database.h"
#include "data/DayNumber.h"
#include "data/Schema.h"
#include "orders/OrderListModel.h"
#include "sources/OrderListQueries.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The fixed "today" for every fixture and query, so that dates in the data and in the queries line
// up on every run.
const QDate kToday(2026, 12, 12);

// One web shop of a million orders and a hundred thousand customers, written
// once for all benchmarks of the run.
const QString& millionOrderShop()
{
    // Static, so the folder and the file in it outlive every benchmark; the folder is removed only
    // when the program ends.
    static QTemporaryDir dir;
    // Runs once, on the first call; later calls return the same path. A failure to write the file
    // ends the whole run through qFatal, because the benchmarks that use it could not run without
    // it.
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("sm.mdb"));
        const QString failure = SourceFixtures(1, kToday).writeSalesManager(file, {100000, 1000000});
        if (!failure.isEmpty())
            qFatal("%s", qPrintable(failure));
        return file;
    }();
    return path;
}

void writeSalesManager(benchmark::State& state)
{
    // One folder for all iterations; each iteration writes a new file (sm-0.mdb, sm-1.mdb, ...),
    // so no run writes over an earlier one.
    QTemporaryDir dir;
    int run = 0;
    for (auto _ : state) {
        // The argument is the order count, with a tenth as many customers: Arg(100000) writes
        // 10,000 customers and 100,000 orders.
        const QString failure =
            SourceFixtures(1, kToday).writeSalesManager(dir.filePath(QStringLiteral("sm-%1.mdb").arg(run++)),
                                                        {int(state.range(0)) / 10, int(state.range(0))});
        if (!failure.isEmpty())
            state.SkipWithError(qPrintable(failure));
    }
    // Reported throughput counts orders written, not files.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(writeSalesManager)->Arg(100000)->Unit(benchmark::kMillisecond);

// The unpaid orders of one day, joined with their customers, as an order
// list asks for them.
void unpaidOrdersOfOneDay(benchmark::State& state)
{
    const auto database = Database::open(millionOrderShop());
    // The day three days before kToday; the query takes the half-open range from that day up to
    // the next one.
    const qint64 day = DayNumber::fromDate(kToday.addDays(-3));
    const QString sql = QStringLiteral(
        "SELECT [Order].OrderID, [Order].OrderDate, Customer.Name, [Order].PaymentStatusID, "
        "[Order].TotalIncTax, "
        "[Order].Currency1, Customer.Email, Customer.Company FROM [Order] INNER JOIN Customer ON "
        "Customer.CustomerID = [Order].CustomerID WHERE [Order].OrderDate >= ? AND [Order].OrderDate < ? "
        "AND [Order].PaymentStatusID = ? ORDER BY [Order].OrderID");
    qsizetype rows = 0;
    for (auto _ : state) {
        // The status value 2 is bound as the third parameter, after the two ISO dates.
        const auto result = database->query(sql, {DayNumber::isoText(day), DayNumber::isoText(day + 1), 2});
        rows = result->rowCount();
        benchmark::DoNotOptimize(rows);
    }
    // Reports the row count of the last iteration; every iteration runs the same query, so each
    // gives the same count.
    state.counters["rows"] = double(rows);
}
BENCHMARK(unpaidOrdersOfOneDay)->Unit(benchmark::kMillisecond);

void orderByKey(benchmark::State& state)
{
    const auto database = Database::open(millionOrderShop());
    // Keys step by 100001 and wrap: 100001, 200002, ..., 900009, then 1000010 % 1000000 + 100001 =
    // 100011, so successive lookups ask for different keys.
    int key = 100001;
    for (auto _ : state) {
        const auto result = database->query(QStringLiteral("SELECT * FROM [Order] WHERE OrderID = ?"),
                                            {QStringLiteral("SF%1").arg(key)});
        benchmark::DoNotOptimize(result->rowCount());
        key = key % 1000000 + 100001;
    }
}
BENCHMARK(orderByKey)->Unit(benchmark::kMicrosecond);

// Two words over the names and companies of a register of 100,000 customers.
void customerSearch(benchmark::State& state)
{
    // The register is written for this benchmark alone, in its own temporary folder, before the
    // timed loop.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("order.mdb"));
    if (!Database::create(path, Schema::script(Schema::Layout::OwnRegister)) ||
        !SourceFixtures(1, kToday).fillOwnRegister(path, {100000, 10}).isEmpty()) {
        // After SkipWithError the state loop must not be entered, hence the return.
        state.SkipWithError("the register could not be written");
        return;
    }
    const auto database = Database::open(path);
    const auto columns = CustomerSearch::columnsOfSource(Source::OwnRegister);
    qsizetype hits = 0;
    for (auto _ : state) {
        // Only the search is timed; the columns are fetched once outside the loop.
        hits =
            CustomerSearch::find(*database, columns, {QStringLiteral("kari"), QStringLiteral("øde")})->size();
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = double(hits);
}
BENCHMARK(customerSearch)->Unit(benchmark::kMillisecond);

// The customer window's list over a register of 100,000 customers: one
// query, every entry with its key, sorted as the list shows it.
void customerListOf100000(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("order.mdb"));
    if (!Database::create(path, Schema::script(Schema::Layout::OwnRegister)) ||
        !SourceFixtures(1, kToday).fillOwnRegister(path, {100000, 10}).isEmpty()) {
        state.SkipWithError("the register could not be written");
        return;
    }
    const auto database = Database::open(path);
    qsizetype entries = 0;
    for (auto _ : state) {
        // A new model each iteration, so the timing covers the query, filling the model and its
        // row count.
        CustomerListModel model;
        model.setEntries(*CustomerRecords::list(*database, Source::OwnRegister));
        entries = model.rowCount();
        benchmark::DoNotOptimize(entries);
    }
    state.counters["entries"] = double(entries);
}
BENCHMARK(customerListOf100000)->Unit(benchmark::kMillisecond);

// The rows an operate window shows first, through the list model, beside the
// raw query returning the same first rows on the same file. Goal: the model
// within 1.5 times the raw query.

OrderListQueries::Statement shopList(bool showAll)
{
    // The last 14 days up to kToday; Show All passes 0 and the other list passes 2.
    return OrderListQueries::salesManager({kToday.addDays(-14), kToday}, showAll ? 0 : 2);
}

// Milliseconds from opening the file to the end of the batched read, so opening and mapping are
// timed along with the query.
double rawFirstRowsMs(const QString& path, const OrderListQueries::Statement& statement)
{
    QElapsedTimer clock;
    clock.start();
    const auto database = Database::open(path);
    database->mapForReading();
    int rows = 0;
    database->readInBatches(statement.sql, statement.values, kScreenful,
                            [&rows](const QStringList&, Database::Batch&& batch) {
                                rows += int(batch.size());
                                return false;
                            });
    benchmark::DoNotOptimize(rows);
    return double(clock.nsecsElapsed()) / 1e6;
}

// Argument 0 is the list without Show All, 1 the Show All list.
void firstScreenful(benchmark::State& state)
{
    const QString path = millionOrderShop();
    const auto statement = shopList(state.range(0) == 1);
    double raw = 0;
    double model = 0;
    for (auto _ : state) {
        // The raw read runs in the same iteration on the same file but is kept out of the
        // iteration time.
        raw += rawFirstRowsMs(path, statement);
        const double modelMs = modelFirstScreenfulMs(path, Source::SalesManager, statement);
        model += modelMs;
        // Manual time: only the model's time counts as the iteration's time, given in seconds.
        state.SetIterationTime(modelMs / 1000);
    }
    const double runs = double(state.iterations());
    state.counters["raw_ms"] = raw / runs;
    state.counters["model_ms"] = model / runs;
    // The ratio of the summed times; the goal stated above is a value of at most 1.5.
    state.counters["ratio"] = model / raw;
}
BENCHMARK(firstScreenful)->ArgName("showAll")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The whole Show All list of the last 14 days: its rows and what they cost.
void showAllListMemory(benchmark::State& state)
{
    // Writing the shared file happens before the first memory reading, so it is not counted in the
    // list's growth.
    const QString path = millionOrderShop();
    int rows = 0;
    double growth = 0;
    double peak = 0;
    for (auto _ : state) {
        // First element of the pair is the current resident size, the second the highest so far,
        // both in megabytes.
        const double before = residentMemoryMb().first;
        OrderListModel model(OrderListQueries::columns(Source::SalesManager));
        QEventLoop loaded;
        // The load finishes through the loaded signal, so a local event loop waits for it; the
        // connection is made before load() is called.
        QObject::connect(&model, &OrderListModel::loaded, &loaded, &QEventLoop::quit);
        model.load(path, {}, shopList(true));
        loaded.exec();
        rows = model.rowCount();
        const auto [now, highest] = residentMemoryMb();
        // Growth is the change in resident memory across building and loading the model; peak is
        // the process's highest reading, not the list's alone.
        growth = now - before;
        peak = highest;
    }
    state.counters["rows"] = rows;
    state.counters["list_MB"] = growth;
    state.counters["peak_MB"] = peak;
}
// One iteration, since memory growth is measured once and the peak would not drop between runs.
BENCHMARK(showAllListMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
