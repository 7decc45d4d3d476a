#pragma once

#include <atomic>
#include <mutex>

struct sqlite3;

// Stops the work of a connection from another thread: a statement running on
// it returns at once as interrupted (on a server, the server is asked to
// cancel it and the connection is given up), and a wait for another
// program's lock ends. Handed to Database::open; cancel() may be called from
// any thread, at any time, before, during or after the connection's life,
// and never waits for the server.
class Cancellation {
public:
    void cancel();
    bool isCancelled() const { return m_cancelled.load(); }

private:
    friend class SqliteConnection;
    void attach(sqlite3* connection);
    void detach();

    std::mutex m_mutex;
    sqlite3* m_connection = nullptr;
    std::atomic<bool> m_cancelled{false};
};
