#include "data/Cancellation.h"

#include <libpq-fe.h>
#include <sqlite3.h>

void Cancellation::cancel()
{
    m_cancelled.store(true);
    const std::lock_guard lock(m_mutex);
    if (m_connection)
        sqlite3_interrupt(m_connection);
    if (m_serverConnection) {
        char failure[256];
        PQcancel(m_serverConnection, failure, sizeof failure);
    }
}

void Cancellation::attach(sqlite3* connection)
{
    const std::lock_guard lock(m_mutex);
    m_connection = connection;
}

void Cancellation::attach(pg_cancel* serverConnection)
{
    const std::lock_guard lock(m_mutex);
    if (m_serverConnection)
        PQfreeCancel(m_serverConnection);
    m_serverConnection = serverConnection;
}

void Cancellation::detach()
{
    const std::lock_guard lock(m_mutex);
    m_connection = nullptr;
    if (m_serverConnection)
        PQfreeCancel(m_serverConnection);
    m_serverConnection = nullptr;
}
