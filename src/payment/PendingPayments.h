#pragma once

#include "payment/AcceptedPayments.h"

#include <QObject>
#include <QSet>

#include <optional>
#include <thread>

struct AppContext;

// Marks the acceptances the payment journal still holds, and brings the
// shop's shared payment record up to the journal. The journal is
// looked through on a thread of its own; the orders are then marked one per
// turn of the event loop, so that the windows keep answering meanwhile. A
// database another program holds, or a register's server that does not
// answer, costs one short wait: the other orders in it stay pending for the
// next try.
class PendingPayments : public QObject {
    Q_OBJECT

public:
    explicit PendingPayments(const AppContext& context, QObject* parent = nullptr);
    ~PendingPayments() override;

    // Of one context's source, or all.
    void start(std::optional<Context> context = std::nullopt);
    bool isRunning() const { return m_running; }

signals:
    // What the merchant should be told; empty when there is nothing to say.
    void finished(const std::optional<Message>& message);

private:
    void looked(quint64 generation, const PaymentJournal::Pending& pending);
    void retryNext();

    const AppContext& m_context;
    const ShopPayments m_shop;
    std::optional<Context> m_only;
    bool m_running = false;
    quint64 m_generation = 0;
    QList<PaymentJournal::Entry> m_queue;
    QList<int> m_unreadableLines;
    QHash<QString, QString> m_lastFailures;
    // Databases held by another program, or servers that did not answer.
    QSet<QString> m_lockedDatabases;
    AcceptedPayments::Retried m_retried;
    // Last, so that it is stopped and waited for before the rest goes.
    std::jthread m_look;
};
