#include "payment/PendingPayments.h"

#include "core/AppContext.h"
#include "core/AppSettings.h"
#include "core/Clock.h"
#include "core/ProgramFolder.h"

#include <QTimer>

PendingPayments::PendingPayments(const AppContext& context, QObject* parent)
    : QObject(parent)
    , m_context(context)
{}

void PendingPayments::start()
{
    const PaymentJournal journal(m_context.folder.paymentJournal());
    m_unreadableLines = journal.read().unreadableLines;
    m_queue = journal.pending();
    m_lockedDatabases.clear();
    m_retried = {};
    QTimer::singleShot(0, this, &PendingPayments::retryNext);
}

void PendingPayments::retryNext()
{
    if (m_queue.isEmpty()) {
        emit finished(AcceptedPayments::retryMessage(m_retried, m_unreadableLines));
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
