#include "SourceFixtures.h"

#include "customers/CustomerSearch.h"
#include "data/Database.h"
#include "data/DayNumber.h"
#include "data/Schema.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QDate kToday(2026, 12, 12);

// One web shop of a million orders and a hundred thousand customers, written
// once for all benchmarks of the run.
const QString& millionOrderShop()
{
    static QTemporaryDir dir;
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
    QTemporaryDir dir;
    int run = 0;
    for (auto _ : state) {
        const QString failure =
            SourceFixtures(1, kToday).writeSalesManager(dir.filePath(QStringLiteral("sm-%1.mdb").arg(run++)),
                                                        {int(state.range(0)) / 10, int(state.range(0))});
        if (!failure.isEmpty())
            state.SkipWithError(qPrintable(failure));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(writeSalesManager)->Arg(100000)->Unit(benchmark::kMillisecond);

// The unpaid orders of one day, joined with their customers, as an order
// list asks for them.
void unpaidOrdersOfOneDay(benchmark::State& state)
{
    const auto database = Database::open(millionOrderShop());
    const qint64 day = DayNumber::fromDate(kToday.addDays(-3));
    const QString sql = QStringLiteral(
        "SELECT [Order].OrderID, [Order].OrderDate, Customer.Name, [Order].PaymentStatusID, "
        "[Order].TotalIncTax, "
        "[Order].Currency1, Customer.Email, Customer.Company FROM [Order] INNER JOIN Customer ON "
        "Customer.CustomerID = [Order].CustomerID WHERE [Order].OrderDate >= ? AND [Order].OrderDate < ? "
        "AND [Order].PaymentStatusID = ? ORDER BY [Order].OrderID");
    qsizetype rows = 0;
    for (auto _ : state) {
        const auto result = database->query(sql, {DayNumber::isoText(day), DayNumber::isoText(day + 1), 2});
        rows = result->rowCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(unpaidOrdersOfOneDay)->Unit(benchmark::kMillisecond);

void orderByKey(benchmark::State& state)
{
    const auto database = Database::open(millionOrderShop());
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
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("order.mdb"));
    if (!Database::create(path, Schema::script(Schema::Layout::OwnRegister)) ||
        !SourceFixtures(1, kToday).fillOwnRegister(path, {100000, 10}).isEmpty()) {
        state.SkipWithError("the register could not be written");
        return;
    }
    const auto database = Database::open(path);
    const auto columns = CustomerSearch::columnsOfSource(1);
    qsizetype hits = 0;
    for (auto _ : state) {
        hits =
            CustomerSearch::find(*database, columns, {QStringLiteral("kari"), QStringLiteral("øde")})->size();
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = double(hits);
}
BENCHMARK(customerSearch)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
