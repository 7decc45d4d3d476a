#include "FirstScreenful.h"
#include "JournalFixture.h"
#include "ResidentMemory.h"

#include "payment/AcceptedPayments.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QDate kToday(2026, 12, 12);
const QDateTime kNow(kToday, QTime(15, 0));

// Ten years of a busy shop: 300,000 conversations, about 140 MB.
constexpr int kYearsOfConversations = 300000;

struct Journals {
    QTemporaryDir dir;
    QString years;
    QString day;
    QString empty;
    // Ten years behind an acceptance that can never be recorded (its order's
    // database was moved), and that acceptance alone.
    QString strandedYears;
    QString strandedAlone;
};

// An acceptance whose order's database is gone.
QByteArray strandedAcceptance(const QString& folder)
{
    PaymentJournal::Entry entry;
    entry.id = QStringLiteral("stranded");
    entry.time = QDateTime(QDate(2016, 12, 12), QTime(10, 0));
    entry.context = Context::SalesManager;
    entry.reference = QStringLiteral("SF100");
    entry.provider = QStringLiteral("Cardia");
    entry.outcome = PaymentJournal::Outcome::Authorised;
    entry.databasePath = QDir(folder).filePath(QStringLiteral("moved away/sm.mdb"));
    entry.sent = true;
    return PaymentJournal::lineOf(entry);
}

void writeWhole(const QString& path, const QByteArray& first, const QString& rest)
{
    QFile file(path);
    QFile restFile(rest);
    if (!file.open(QIODevice::WriteOnly) || (!rest.isEmpty() && !restFile.open(QIODevice::ReadOnly)))
        qFatal("%s could not be written", qPrintable(path));
    file.write(first);
    while (!rest.isEmpty() && !restFile.atEnd())
        file.write(restFile.read(16 * 1024 * 1024));
}

Journals& journals()
{
    static Journals made = [] {
        Journals journals;
        journals.years = journals.dir.filePath(QStringLiteral("years.journal"));
        journals.day = journals.dir.filePath(QStringLiteral("day.journal"));
        journals.empty = journals.dir.filePath(QStringLiteral("empty.journal"));
        QString failure =
            JournalFixture::write(journals.years, {kYearsOfConversations, 100}, kToday, journals.dir.path());
        if (failure.isEmpty())
            failure = JournalFixture::write(journals.day, {100, 100}, kToday, journals.dir.path());
        if (!failure.isEmpty())
            qFatal("%s", qPrintable(failure));
        QFile empty(journals.empty);
        if (!empty.open(QIODevice::WriteOnly))
            qFatal("the empty journal could not be written");
        journals.strandedYears = journals.dir.filePath(QStringLiteral("stranded-years.journal"));
        journals.strandedAlone = journals.dir.filePath(QStringLiteral("stranded-alone.journal"));
        const QByteArray stranded = strandedAcceptance(journals.dir.path());
        writeWhole(journals.strandedYears, stranded, journals.years);
        writeWhole(journals.strandedAlone, stranded, {});
        return journals;
    }();
    return made;
}

double milliseconds(const std::function<void()>& work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return double(clock.nsecsElapsed()) / 1e6;
}

// What each moment does with the journal.
enum class Moment { Start, ProcessPayment, Refresh };

void lookAt(Moment moment, const QString& path)
{
    const PaymentJournal journal(path);
    switch (moment) {
    case Moment::Start:
        benchmark::DoNotOptimize(journal.scanPending());
        break;
    case Moment::ProcessPayment:
        // The guard's look for an acceptance of the order.
        benchmark::DoNotOptimize(journal.pendingIfQuick());
        break;
    case Moment::Refresh:
        benchmark::DoNotOptimize(AcceptedPayments::retryPending(journal, {}, kNow));
        break;
    }
}

// One moment over a measured journal beside two references, each timed in
// turn in every run; the counters name them.
struct Compared {
    const char* name;
    QString path;
};

void compareMoment(benchmark::State& state, Moment moment, const Compared& measured, const Compared& first,
                   const Compared& second, const char* firstRatio, const char* secondRatio)
{
    double measuredMs = 0;
    double firstMs = 0;
    double secondMs = 0;
    for (auto _ : state) {
        const double runMs = milliseconds([&] { lookAt(moment, measured.path); });
        firstMs += milliseconds([&] { lookAt(moment, first.path); });
        secondMs += milliseconds([&] { lookAt(moment, second.path); });
        measuredMs += runMs;
        state.SetIterationTime(runMs / 1000);
    }
    const double runs = double(state.iterations());
    state.counters[std::string(measured.name) + "_ms"] = measuredMs / runs;
    state.counters[std::string(first.name) + "_ms"] = firstMs / runs;
    state.counters[std::string(second.name) + "_ms"] = secondMs / runs;
    state.counters[firstRatio] = measuredMs / firstMs;
    state.counters[secondRatio] = measuredMs / secondMs;
}

// A start, a Process Payment and a refresh over ten years of journal, beside
// the same over an empty journal and over a day's, each after the first
// start has left its checkpoint. Goal: a ratio of about 1 to a day's journal;
// beside an empty one, what the years add is nothing but the checkpoint's
// fixed look at a kilobyte of the journal.
void journalAtEachMoment(benchmark::State& state)
{
    const auto moment = Moment(state.range(0));
    Journals& at = journals();
    // The first start after the update looks through the whole journal once,
    // on its own thread.
    for (const QString& path : {at.years, at.day, at.empty})
        PaymentJournal(path).scanPending();
    compareMoment(state, moment, {"years", at.years}, {"empty", at.empty}, {"day", at.day}, "ratio",
                  "ratio_to_a_day");
}
BENCHMARK(journalAtEachMoment)
    ->ArgName("start0_process1_refresh2")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// One acceptance that can never be recorded at the start of ten years of
// journal: a Process Payment and a refresh beside the same acceptance in an
// otherwise empty journal (ratio, goal 1.1 at most: the years cost nothing),
// and beside an empty journal, where there is no acceptance to handle at all.
// The checkpoint carries the acceptance, so the years after it are not read
// again, and a retry that fails as before writes nothing.
void journalWithAnAcceptanceThatCannotBeRecorded(benchmark::State& state)
{
    const auto moment = Moment(state.range(0));
    Journals& at = journals();
    for (const QString& path : {at.strandedYears, at.strandedAlone, at.empty}) {
        PaymentJournal(path).scanPending();
        // The first refresh keeps why recording failed; later ones add nothing.
        AcceptedPayments::retryPending(PaymentJournal(path), {}, kNow);
    }
    compareMoment(state, moment, {"years", at.strandedYears}, {"alone", at.strandedAlone},
                  {"empty", at.empty}, "ratio", "ratio_to_an_empty_journal");
}
BENCHMARK(journalWithAnAcceptanceThatCannotBeRecorded)
    ->ArgName("process1_refresh2")
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The first start after the update: the whole journal looked through once,
// away from the window's thread, to write the checkpoint.
void journalFirstLookWithoutCheckpoint(benchmark::State& state)
{
    Journals& at = journals();
    const PaymentJournal journal(at.years);
    const double before = residentMemoryMb().first;
    for (auto _ : state) {
        QFile::remove(journal.checkpointPath());
        benchmark::DoNotOptimize(journal.scanPending());
    }
    state.counters["journal_MB"] = double(QFileInfo(at.years).size()) / 1e6;
    // What the look adds at its highest, beside what the process held before.
    state.counters["peak_growth_MB"] = residentMemoryMb().second - before;
}
BENCHMARK(journalFirstLookWithoutCheckpoint)->Iterations(1)->Unit(benchmark::kMillisecond);

// The payment history's first screenful over ten years of journal, through
// its model, beside reading and parsing the lines of those rows alone. Goal:
// the model within 1.5 times the raw read.

// Where the lines of the newest screenful of conversations begin.
qint64 startOfNewestScreenful(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray tail = (file.seek(file.size() - 256 * 1024), file.readAll());
    QSet<QString> conversations;
    qsizetype end = tail.size();
    while (end > 0) {
        const qsizetype start = tail.lastIndexOf('\n', end - 2) + 1;
        if (const auto line = PaymentJournal::parseLine(QByteArrayView(tail).sliced(start, end - start))) {
            conversations.insert(line->id);
            if (conversations.size() > kScreenful)
                return file.size() - tail.size() + end;
        }
        end = start;
    }
    return 0;
}

double rawScreenfulMs(const QString& path, qint64 from)
{
    QElapsedTimer clock;
    clock.start();
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    file.seek(from);
    int lines = 0;
    for (const QByteArray& text : file.readAll().split('\n'))
        lines += PaymentJournal::parseLine(text) ? 1 : 0;
    benchmark::DoNotOptimize(lines);
    return double(clock.nsecsElapsed()) / 1e6;
}

double modelScreenfulMs(const QString& path)
{
    return historyFirstScreenfulMs(ConversationSource::journal(path),
                                   {kToday.addDays(-14), kToday, {}, {}, {}})
        .first;
}

void historyFirstScreenful(benchmark::State& state)
{
    const QString path = journals().years;
    const qint64 from = startOfNewestScreenful(path);
    double raw = 0;
    double model = 0;
    for (auto _ : state) {
        raw += rawScreenfulMs(path, from);
        const double modelMs = modelScreenfulMs(path);
        model += modelMs;
        state.SetIterationTime(modelMs / 1000);
    }
    const double runs = double(state.iterations());
    state.counters["raw_ms"] = raw / runs;
    state.counters["model_ms"] = model / runs;
    state.counters["ratio"] = model / raw;
}
BENCHMARK(historyFirstScreenful)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
