#pragma once

#include <atomic>
#include <mutex>

struct pg_cancel;
struct sqlite3;

// Stops the work of a connection from another thread: a statement running on
// it returns at once as interrupted (on a server, the server is asked to
// cancel it), and a wait for another program's lock ends. Handed to
// Database::open; cancel() may be called from any thread, at any time,
// before, during or after the connection's life.
class Cancellation {
public:
    void cancel();
    bool isCancelled() const { return m_cancelled.load(); }

private:
    friend class Database;
    void attach(sqlite3* connection);
    // Takes over the server's cancel request of a connection.
    void attach(pg_cancel* serverConnection);
    void detach();

    std::mutex m_mutex;
    sqlite3* m_connection = nullptr;
    pg_cancel* m_serverConnection = nullptr;
    std::atomic<bool> m_cancelled{false};
};
