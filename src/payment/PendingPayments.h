#pragma once

#include "payment/AcceptedPayments.h"

#include <QObject>
#include <QSet>

struct AppContext;

// Marks the acceptances the payment journal still holds, one order per turn
// of the event loop, so that the windows keep answering meanwhile. A
// database another program holds costs one short wait: the other orders in
// it stay pending for the next try.
class PendingPayments : public QObject {
    Q_OBJECT

public:
    explicit PendingPayments(const AppContext& context, QObject* parent = nullptr);

    void start();

signals:
    // What the merchant should be told; empty when there is nothing to say.
    void finished(const QString& message);

private:
    void retryNext();

    const AppContext& m_context;
    QList<PaymentJournal::Entry> m_queue;
    QList<int> m_unreadableLines;
    QSet<QString> m_lockedDatabases;
    AcceptedPayments::Retried m_retried;
};
