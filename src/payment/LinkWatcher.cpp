/*
 * Checks open payment links with the gateway from time to time and records their ends. LinkWatcher
 * owns a worker thread and a timer. start builds a LinkRound from the current settings, moves it
 * to that thread and queues its run. The round queues this journal's open links and the shared
 * record's links from other desks, keeps up to kAskedAtOnce gateway reads going, and passes each
 * answer to LinkEnds::settle. When no read is left, it catches up the shared record, emits its
 * summary and deletes itself; the watcher passes the summary on as finished. The watcher's
 * destructor stops a running round through a stop token and a shared Cancellation.
 */
#include "payment/LinkWatcher.h"

#include "core/AppContext.h"
#include "core/AppSettings.h"
#include "core/Clock.h"
#include "core/ProgramFolder.h"
#include "data/Cancellation.h"
#include "payment/LinkEnds.h"
#include "payment/PaymentJournal.h"
#include "payment/PaymentLinks.h"
#include "payment/ShopPayments.h"
#include "ui/Prompt.h"

#include <QSet>
#include <QThread>
#include <QTimer>

#include <stop_token>

using namespace std::chrono_literals;

namespace {

// How long the gateway is given for one link, and how many are asked about
// at once: a round of a thousand links takes the gateway's time, never the
// window's.
constexpr auto kLinkDeadline = 15s;
// Each answer asks the next link, so no more than this many reads are in flight.
constexpr int kAskedAtOnce = 6;

// inThisJournal is false for a link found only in the shared record.
struct WatchedLink {
    PaymentJournal::Entry line; // the line that made it
    bool inThisJournal = true;
};

} // namespace

// One round, living on the watcher's thread from start to end.
class LinkRound : public QObject {
    Q_OBJECT

public:
    struct Setting {
        QString journalPath;
        QString ownRegister;
        QString easyFakturaPassword;
        QUrl gateway;
        ShopPayments shop;
        const Clock* clock = nullptr;
    };

    LinkRound(Setting setting, std::stop_token stop)
        : m_setting(std::move(setting))
        , m_stop(std::move(stop))
    {}

    void run()
    {
        // Made in run rather than in the constructor, so it is created on the watcher's thread
        // after the move; it is parented to the round and goes with it.
        m_links = new PaymentLinks(m_setting.gateway, kLinkDeadline, this);
        const PaymentJournal journal(m_setting.journalPath);
        const auto pending = journal.scanPending(m_stop);
        // The scan gave nothing (failed or stopped): the round ends at once and still emits its
        // summary.
        if (!pending) {
            end();
            return;
        }
        // Ids of this journal's links, so that a shared row for the same link is not asked about
        // twice.
        QSet<QString> known;
        for (const PaymentJournal::Entry& line : pending->openLinks) {
            known.insert(line.id);
            m_queue.append({line, true});
        }
        // Every desk's links, for a desk that is closed may have made them.
        if (const auto shared = m_setting.shop.openLinks(); !shared) {
            // A failure while stopping is not reported.
            if (!m_stop.stop_requested())
                qWarning("The shop's open payment links could not be read: %s", qPrintable(shared.error()));
        } else {
            for (const ShopPayments::Conversation& row : *shared) {
                if (!known.contains(row.id))
                    m_queue.append({LinkEnds::lineOf(row, m_setting.ownRegister), false});
            }
        }
        for (int i = 0; i < kAskedAtOnce; ++i)
            askNext();
        // Nothing was asked, so no answer will come to end the round.
        if (m_asking == 0)
            end();
    }

signals:
    void ended(const LinkWatcher::Summary& summary);

private:
    void askNext()
    {
        // Once stopped, no new read starts; reads already out are still counted down.
        if (m_queue.isEmpty() || m_stop.stop_requested())
            return;
        const WatchedLink watched = m_queue.takeFirst();
        // Counts reads in flight; the round ends when this is back at zero.
        ++m_asking;
        ++m_summary.asked;
        m_links->read(watched.line.link.id,
                      [this, watched](const PaymentLinks::Reply& reply) { answered(watched, reply); });
    }

    void answered(const WatchedLink& watched, const PaymentLinks::Reply& reply)
    {
        --m_asking;
        // After a stop, answers are dropped and not counted.
        if (!m_stop.stop_requested()) {
            if (reply.link)
                settle(watched, *reply.link);
            else
                ++m_summary.unanswered;
        }
        askNext();
        if (m_asking == 0)
            end();
    }

    void settle(const WatchedLink& watched, const PaymentLinks::Link& link)
    {
        const auto result =
            LinkEnds::settle(PaymentJournal(m_setting.journalPath), watched.line, watched.inThisJournal, link,
                             m_setting.easyFakturaPassword, m_setting.clock->now(), m_setting.shop);
        if (!result)
            return;
        using Kind = LinkEnds::Result::Kind;
        // NotNow and InHand are not counted; every other kind is, including AnotherDesk and
        // Pending.
        if (result->kind != Kind::NotNow && result->kind != Kind::InHand)
            ++m_summary.ended;
        // Messages of several links are joined with a blank line between them.
        if (result->message)
            m_summary.message = m_summary.message
                                    ? *m_summary.message + kLineBreak + kLineBreak + *result->message
                                    : *result->message;
    }

    void end()
    {
        // The shared record follows what this round wrote in the journal;
        // a round stopped leaves that to the next start.
        if (!m_stop.stop_requested())
            m_setting.shop.catchUpOrLog();
        emit ended(m_summary);
        // The round owns its PaymentLinks, so deleting it also removes that object.
        deleteLater();
    }

    const Setting m_setting;
    const std::stop_token m_stop;
    PaymentLinks* m_links = nullptr;
    QList<WatchedLink> m_queue;
    int m_asking = 0;
    LinkWatcher::Summary m_summary;
};

LinkWatcher::LinkWatcher(const AppContext& context, QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_thread(new QThread(this))
    , m_period(new QTimer(this))
    , m_serverWaits(std::make_shared<Cancellation>())
{
    m_thread->setObjectName(QStringLiteral("link watcher"));
    // Each tick tries to start a round; start does nothing while one is running.
    connect(m_period, &QTimer::timeout, this, &LinkWatcher::start);
}

LinkWatcher::~LinkWatcher()
{
    // Stop and cancel first, so the round asks nothing new and any shop call waiting on the server
    // is cut short; only then are the thread quit and waited for.
    m_stop.request_stop();
    m_serverWaits->cancel();
    m_thread->quit();
    m_thread->wait();
}

void LinkWatcher::start()
{
    if (isRunning())
        return;
    // The thread is started by the first round and keeps running between rounds.
    if (!m_thread->isRunning())
        m_thread->start();
    // Settings are read at each start, so a changed setting applies from the next round.
    const LinkRound::Setting setting{m_context.folder.paymentJournal(),
                                     m_context.ownRegister(),
                                     m_context.settings.easyFakturaPassword(),
                                     m_context.settings.gatewayServer(1),
                                     ShopPayments::of(m_context).inBackground(m_serverWaits),
                                     &m_context.clock};
    auto* round = new LinkRound(setting, m_stop.get_token());
    round->moveToThread(m_thread);
    // A round left unfinished when the thread ends goes with it.
    connect(m_thread, &QThread::finished, round, &QObject::deleteLater);
    // Queued, so roundEnded runs on the watcher's own thread.
    connect(round, &LinkRound::ended, this, &LinkWatcher::roundEnded, Qt::QueuedConnection);
    // Set before run is queued, so a tick that arrives before the round starts finds it running.
    m_running = true;
    QMetaObject::invokeMethod(round, &LinkRound::run, Qt::QueuedConnection);
}

void LinkWatcher::watchEvery(std::chrono::milliseconds period)
{
    // A second call restarts the timer with the new period.
    m_period->start(period);
}

void LinkWatcher::roundEnded(const Summary& summary)
{
    // Cleared before finished is emitted, so a handler may start the next round at once.
    m_running = false;
    emit finished(summary);
}

#include "LinkWatcher.moc"
