#include "payment/PendingPayments.h"

#include "core/AppContext.h"
#include "core/AppSettings.h"
#include "core/Clock.h"
#include "core/ProgramFolder.h"

#include <QPointer>
#include <QTimer>

PendingPayments::PendingPayments(const AppContext& context, QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_shop(ShopPayments::of(context))
{}

// A look still running is stopped (it ends within one line of the journal)
// and waited for.
PendingPayments::~PendingPayments() = default;

void PendingPayments::start(std::optional<Context> context)
{
    m_only = context;
    m_running = true;
    m_queue.clear();
    m_lockedDatabases.clear();
    m_retried = {};
    const quint64 generation = ++m_generation;
    QPointer<PendingPayments> self(this);
    // Replacing the look stops the one before and waits for it.
    m_look = std::jthread([self, generation, journal = PaymentJournal(m_context.folder.paymentJournal())](
                              std::stop_token stop) {
        const auto pending = journal.scanPending(stop);
        if (!pending)
            return;
        QMetaObject::invokeMethod(
            self,
            [self, generation, pending = *pending] {
                if (self)
                    self->looked(generation, pending);
            },
            Qt::QueuedConnection);
    });
}

void PendingPayments::looked(quint64 generation, const PaymentJournal::Pending& pending)
{
    if (generation != m_generation)
        return;
    m_look.join();
    m_unreadableLines = pending.unreadableLines;
    m_lastFailures = pending.lastFailures;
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
        // The shared record follows what the journal now says; what the
        // server cannot take now is written at the next try.
        m_shop.catchUpOrLog();
        // The unreadable lines are told at the start, not again with each list.
        emit finished(AcceptedPayments::retryMessage(m_retried, m_only ? QList<int>() : m_unreadableLines));
        return;
    }
    const PaymentJournal::Entry entry = m_queue.takeFirst();
    if (m_lockedDatabases.contains(entry.databasePath)) {
        m_retried.stillPending.append(entry.reference);
    } else {
        const auto outcome = AcceptedPayments::retry(
            PaymentJournal(m_context.folder.paymentJournal()), entry, m_lastFailures.value(entry.id),
            m_context.settings.easyFakturaPassword(), m_context.clock.now(), QLocale(), m_shop);
        if (outcome.locked || outcome.unavailable)
            m_lockedDatabases.insert(entry.databasePath);
        m_retried.add(entry.reference, outcome);
    }
    QTimer::singleShot(0, this, &PendingPayments::retryNext);
}
