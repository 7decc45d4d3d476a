/*
 * Benchmarks one round of the link watcher over a thousand open payment links held by a gateway
 * simulator, and measures how long the window's thread goes without a turn meanwhile. Shop, built
 * once, starts the simulator, creates each link through its HTTP API and writes a journal of
 * link-created entries that the watcher then works from. ThreadWatch records the longest gap
 * between 1 ms timer ticks, and waitFor runs the event loop until a condition holds. Each round's
 * pause is set beside an idle stretch of about the same length, and requests are counted
 * afterwards from the simulator's log.
 */
#include "GatewayProcess.h"
#include "TestApp.h"

#include "payment/LinkWatcher.h"
#include "payment/PaymentJournal.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

constexpr int kOpenLinks = 1000;

// A shop with a thousand links its customers have not paid yet.
struct Shop {
    TestApp app;
    std::unique_ptr<GatewayProcess> gateway;

    Shop()
    {
        // Started in the app's folder, the same folder where the benchmark later looks for
        // gateway.log.
        gateway = GatewayProcess::startFor(app.context().folder, QStringLiteral(VAZPAY_GATEWAY_SIM), {});
        const QString service = QStringLiteral("http://127.0.0.1:%1/api/links").arg(gateway->port(1));
        QNetworkAccessManager network;
        QByteArray lines;
        // Counts finished replies; the poll below waits until it reaches kOpenLinks.
        int made = 0;
        // References run from SF100001 to SF101000 (100000 + number), so each link belongs to a
        // different bill.
        for (int number = 1; number <= kOpenLinks; ++number) {
            const QJsonObject asked{
                {"merchant", "MERCH-1"},
                {"reference", QStringLiteral("SF%1").arg(100000 + number)},
                {"amount", "350.00"},
                {"currency", "NOK"},
                {"email", "kunde@example.no"},
                {"language", "nb"},
                {"expires", QDateTime::currentDateTimeUtc().addDays(14).toString(Qt::ISODate)}};
            QNetworkRequest request{QUrl(service)};
            request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
            // All thousand posts are queued before any reply is handled, and replies finish in any
            // order, so the journal's lines follow reply order rather than number.
            QNetworkReply* reply = network.post(request, QJsonDocument(asked).toJson(QJsonDocument::Compact));
            // number is captured by value because the loop has moved on by the time the reply
            // arrives; the references stay valid because the constructor waits below for every
            // reply.
            QObject::connect(reply, &QNetworkReply::finished, [&, reply, number] {
                const QJsonObject link = QJsonDocument::fromJson(reply->readAll()).object();
                PaymentJournal::Entry line;
                line.id = QStringLiteral("link-%1").arg(number);
                line.time = QDateTime::currentDateTime();
                line.context = Context::SalesManager;
                line.reference = link.value("reference").toString();
                line.provider = QStringLiteral("Cardia");
                line.outcome = PaymentJournal::Outcome::LinkCreated;
                line.databasePath = app.context().folder.path(QStringLiteral("sm.mdb"));
                line.sent = true;
                // The link's id, url and expiry are taken from the simulator's reply, not from
                // what was asked.
                line.link = {link.value("id").toString(), link.value("url").toString(),
                             QDateTime::fromString(link.value("expires").toString(), Qt::ISODate)};
                lines += PaymentJournal::lineOf(line);
                ++made;
                reply->deleteLater();
            });
        }
        // Polled every 10 ms; the handlers only count, and this loop quits once the count is
        // complete.
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (made == kOpenLinks)
                loop.quit();
        });
        poll.start(10);
        loop.exec();
        // WriteOnly truncates, so the journal holds exactly these thousand lines and nothing from
        // before.
        QFile journal(app.context().folder.paymentJournal());
        if (!journal.open(QIODevice::WriteOnly) || journal.write(lines) != lines.size())
            qFatal("the journal of open links could not be written");
    }
};

// The longest the window's thread went without a turn while work ran.
struct ThreadWatch {
    QElapsedTimer clock;
    // Time of the previous tick, in ns; it starts at 0, so the first gap runs from the clock's
    // start.
    qint64 last = 0;
    // Longest gap seen between two ticks, in ns.
    qint64 longest = 0;
    QTimer ticks;

    // A 1 ms timer fires only when the thread returns to its event loop, so a long gap means the
    // thread was busy elsewhere: ticks at 3 ms and then 45 ms make longest 42 ms.
    ThreadWatch()
    {
        QObject::connect(&ticks, &QTimer::timeout, [this] {
            const qint64 now = clock.nsecsElapsed();
            longest = std::max(longest, now - last);
            last = now;
        });
        clock.start();
        ticks.start(1);
    }
    double longestMs() const { return double(longest) / 1e6; }
};

// Runs the event loop until done says so.
void waitFor(const std::function<bool()>& done)
{
    // done is checked from a 1 ms timer, so it must become true through events this loop
    // processes.
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done())
            loop.quit();
    });
    poll.start(1);
    loop.exec();
}

} // namespace

// One round over a thousand open links, the window's thread ticking every
// millisecond meanwhile, beside the same time of the window's thread with
// nothing to do (the reference). Goals: the longest pause of the window's
// thread about as long as while idle (ratio about 1), and one request per
// link per round.
void linkWatchRound(benchmark::State& state)
{
    // Static, so the simulator and the thousand links are made once for all runs.
    static Shop shop;
    const QString readPath = QStringLiteral("/api/links/");
    // Counts GET requests under /api/links/ in the simulator's log, one JSON object per line; an
    // unparsable line gives an empty object and is not counted.
    const auto reads = [&] {
        int count = 0;
        QFile log(shop.app.context().folder.path(QStringLiteral("gateway.log")));
        if (log.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : log.readAll().split('\n')) {
                const QJsonObject request = QJsonDocument::fromJson(line).object();
                if (request.value("method").toString() == QLatin1String("GET") &&
                    request.value("path").toString().startsWith(readPath))
                    ++count;
            }
        }
        return count;
    };
    double roundPauseMs = 0;
    double idlePauseMs = 0;
    double roundMs = 0;
    int asked = 0;
    // Taken before the first round, so that only the rounds' own reads are counted.
    const int readsBefore = reads();
    for (auto _ : state) {
        // A new watcher each round, so no state carries over from one round to the next.
        LinkWatcher watcher(shop.app.context());
        std::optional<LinkWatcher::Summary> summary;
        QObject::connect(&watcher, &LinkWatcher::finished,
                         [&summary](const LinkWatcher::Summary& ended) { summary = ended; });
        QElapsedTimer clock;
        double roundLongest = 0;
        {
            // Scoped, so this watch's timer is gone before the idle measurement starts its own.
            ThreadWatch watch;
            clock.start();
            watcher.start();
            waitFor([&] { return summary.has_value(); });
            roundLongest = watch.longestMs();
        }
        // Runs from just before start until the summary arrives.
        const qint64 took = clock.elapsed();
        {
            ThreadWatch watch;
            // The clock keeps counting from the round's start, so the idle stretch lasts about as
            // long as the round: a 200 ms round is followed by about 200 ms of idling.
            waitFor([&] { return clock.elapsed() >= 2 * took; });
            idlePauseMs += watch.longestMs();
        }
        roundPauseMs += roundLongest;
        roundMs += double(took);
        asked += summary->asked;
        // Manual time is the round's length; took is in ms, so it is divided by 1000 to give
        // seconds.
        state.SetIterationTime(double(took) / 1000);
    }
    const double runs = double(state.iterations());
    state.counters["round_ms"] = roundMs / runs;
    state.counters["window_pause_ms"] = roundPauseMs / runs;
    state.counters["idle_pause_ms"] = idlePauseMs / runs;
    // Both sums cover the same rounds, so this is the mean round pause over the mean idle pause.
    state.counters["ratio"] = roundPauseMs / idlePauseMs;
    state.counters["links_asked_per_round"] = asked / runs;
    // Three rounds that add 3,000 GETs give 3000 / 3 / 1000 = 1 request per link per round.
    state.counters["requests_per_link_per_round"] = double(reads() - readsBefore) / runs / kOpenLinks;
}
// A fixed three iterations, since each round sends real requests for all thousand links.
BENCHMARK(linkWatchRound)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
