#pragma once

#include "ui/Message.h"

#include <QObject>

#include <chrono>
#include <memory>
#include <optional>
#include <stop_token>

class Cancellation;
class QThread;
class QTimer;
class LinkRound;
struct AppContext;

// Watches the payment links still open: this desk's, from its journal, and,
// with several desks, every desk's from the shared record. A round asks the
// gateway once about each link, on a thread of its own, and records there
// what ended: a paid link into its order, an expired or cancelled one by
// giving its order back. The window's thread only hears what the merchant
// must be told.
class LinkWatcher : public QObject {
    Q_OBJECT

public:
    struct Summary {
        int asked = 0;      // links the gateway was asked about
        int unanswered = 0; // of those, the ones it gave no answer for
        int ended = 0;      // paid, expired or cancelled, and recorded
        // What the merchant must be told: a double payment, an order that
        // could not be given back. None when nothing is to be said.
        std::optional<Message> message;
    };

    explicit LinkWatcher(const AppContext& context, QObject* parent = nullptr);
    // A round still running is stopped and waited for.
    ~LinkWatcher() override;

    // Starts a round unless one is running.
    void start();
    bool isRunning() const { return m_running; }
    // A round every period from now on, while the program runs.
    void watchEvery(std::chrono::milliseconds period);

signals:
    void finished(const LinkWatcher::Summary& summary);

private:
    void roundEnded(const Summary& summary);

    const AppContext& m_context;
    QThread* m_thread;
    QTimer* m_period;
    // The round running, until it said it ended.
    bool m_running = false;
    std::stop_source m_stop;
    // Stops a round's wait on the register's server when the watcher goes.
    std::shared_ptr<Cancellation> m_serverWaits;
};
