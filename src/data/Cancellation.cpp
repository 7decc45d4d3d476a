/*
 * Records a cancellation and interrupts any attached SQLite connection, under a mutex shared with
 * attach and detach, so the pointer never changes while the interrupt is sent.
 */
#include "data/Cancellation.h"

#include <sqlite3.h>

void Cancellation::cancel()
{
    m_cancelled.store(true);
    const std::lock_guard lock(m_mutex);
    if (m_connection)
        sqlite3_interrupt(m_connection);
}

void Cancellation::attach(sqlite3* connection)
{
    const std::lock_guard lock(m_mutex);
    m_connection = connection;
}

void Cancellation::detach()
{
    const std::lock_guard lock(m_mutex);
    m_connection = nullptr;
}
