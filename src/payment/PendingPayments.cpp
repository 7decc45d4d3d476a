#include "payment/PendingPayments.h"

#include "core/AppContext.h"
#include "core/AppSettings.h"
#include "core/Clock.h"
#include "core/ProgramFolder.h"

#include <QPointer>
#include <QThread>
#include <QTimer>

PendingPayments::PendingPayments(const AppContext& context, QObject* parent)
    : QObject(parent)
    , m_context(context)
{}

PendingPayments::~PendingPayments()
{
    stopLooking();
}

void PendingPayments::stopLooking()
{
    if (!m_look)
        return;
    // A stopped look ends within one line of the journal.
    m_stop.request_stop();
    m_look->wait();
    delete std::exchange(m_look, nullptr);
}

void PendingPayments::start(std::optional<Context> context)
{
    stopLooking();
    m_only = context;
    m_running = true;
    m_queue.clear();
    m_lockedDatabases.clear();
    m_retried = {};
    m_stop = {};
    QPointer<PendingPayments> self(this);
    m_look = QThread::create(
        [self, journal = PaymentJournal(m_context.folder.paymentJournal()), stop = m_stop.get_token()] {
            const auto pending = journal.scanPending(stop);
            if (!pending)
                return;
            QMetaObject::invokeMethod(
                self,
                [self, pending = *pending] {
                    if (self)
                        self->looked(pending);
                },
                Qt::QueuedConnection);
        });
    m_look->start();
}

void PendingPayments::looked(const PaymentJournal::Pending& pending)
{
    m_look->wait();
    delete std::exchange(m_look, nullptr);
    m_unreadableLines = pending.unreadableLines;
    for (const PaymentJournal::Entry& entry : pending.entries) {
        if (!m_only || AcceptedPayments::belongsTo(entry, *m_only))
            m_queue.append(entry);
    }
    retryNext();
}

void PendingPayments::retryNext()
{
    if (m_queue.isEmpty()) {
        m_running = false;
        // The unreadable lines are told at the start, not again with each list.
        emit finished(AcceptedPayments::retryMessage(m_retried, m_only ? QList<int>() : m_unreadableLines));
        return;
    }
    const PaymentJournal::Entry entry = m_queue.takeFirst();
    if (m_lockedDatabases.contains(entry.databasePath)) {
        m_retried.stillPending.append(entry.reference);
    } else {
        const auto outcome =
            AcceptedPayments::retry(PaymentJournal(m_context.folder.paymentJournal()), entry,
                                    m_context.settings.easyFakturaPassword(), m_context.clock.now());
        if (outcome.locked)
            m_lockedDatabases.insert(entry.databasePath);
        if (outcome.result == AcceptedPayments::Retry::Result::StillPending)
            m_retried.stillPending.append(entry.reference);
        else if (outcome.result == AcceptedPayments::Retry::Result::Settled)
            m_retried.settled.append(entry.reference);
    }
    QTimer::singleShot(0, this, &PendingPayments::retryNext);
}
