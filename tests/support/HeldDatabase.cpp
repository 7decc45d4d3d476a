/*
 * Opens its own connection and starts a transaction that locks others out. The transaction stays
 * open until release or the destructor rolls it back. A failure to open or lock is kept as the
 * failure and leaves no connection.
 */
#include "HeldDatabase.h"

HeldDatabase::HeldDatabase(const QString& location, Hold hold)
{
    auto opened = Database::open(location);
    if (!opened) {
        m_failure = opened.error();
        return;
    }
    m_database.emplace(std::move(*opened));
    QStringList statements;
    if (m_database->engine() == Database::Engine::Postgres) {
        // EXCLUSIVE still lets others read the two tables, while ACCESS EXCLUSIVE blocks reads
        // too; both last until the transaction ends.
        statements = {QStringLiteral("BEGIN"),
                      QStringLiteral("LOCK TABLE tblOrder, tblCustomer IN %1 MODE")
                          .arg(hold == Hold::Writes ? QStringLiteral("EXCLUSIVE")
                                                    : QStringLiteral("ACCESS EXCLUSIVE"))};
    } else {
        // BEGIN IMMEDIATE takes the write lock at once and lets readers go on; BEGIN EXCLUSIVE
        // keeps them out as well.
        statements = {hold == Hold::Writes ? QStringLiteral("BEGIN IMMEDIATE")
                                           : QStringLiteral("BEGIN EXCLUSIVE")};
    }
    for (const QString& statement : statements) {
        if (const auto done = m_database->execute(statement); !done) {
            m_failure = done.error();
            m_database.reset();
            return;
        }
    }
}

HeldDatabase::~HeldDatabase()
{
    release();
}

void HeldDatabase::release()
{
    // The rollback writes nothing; a second release does nothing, as the connection is gone.
    if (m_database)
        m_database->execute(QStringLiteral("ROLLBACK"));
    m_database.reset();
}
