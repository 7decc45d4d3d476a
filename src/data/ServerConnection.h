#pragma once

#include "data/DatabaseConnection.h"
#include "data/ServerAddress.h"

#include <QDeadlineTimer>

struct pg_conn;
struct pg_result;

// The own register on a PostgreSQL server, spoken to through libpq directly.
// Every statement is sent with its values as the protocol's parameters and
// waited for by the desk itself: a window's opening or statement is given up
// after about a second, whatever the server or the network does (the server
// is asked to cancel it, and a connection that does not answer is dropped);
// one running in the background may take its time while the server keeps
// answering, gives up after half a minute of silence, and stops as soon as
// it is cancelled. The
// merchant is told in a few words what happened; the server's own text goes
// to the log (category vazpay.register).
class ServerConnection final : public DatabaseConnection {
public:
    static DbResult<std::unique_ptr<DatabaseConnection>> open(const QString& location,
                                                              std::shared_ptr<Cancellation> cancellation);
    ~ServerConnection() override;
    ServerConnection(const ServerConnection&) = delete;
    ServerConnection& operator=(const ServerConnection&) = delete;

    Database::Engine engine() const override { return Database::Engine::Postgres; }
    DbStatus ready(bool inTransaction) override;

    DbResult<RowSet> query(const QString& sql, const QVariantList& values) override;
    DbResult<int> change(const QString& sql, const QVariantList& values) override;
    DbStatus readInBatches(const QString& sql, const QVariantList& values, qsizetype firstBatchRows,
                           const Database::BatchTaker& take) override;
    DbStatus executeForEach(const QString& sql, qsizetype rowCount,
                            const std::function<QVariantList(qsizetype)>& rowAt) override;

    DbStatus begin() override;
    DbStatus commit() override;
    void rollback() override;

    QString columnsStatement() const override;
    QString identifier(const QString& name) const override;
    QString forUpdate() const override;
    QString caselessLike() const override;

private:
    // A window's connection waits about a second for anything; one of the
    // background waits on the server's silence only, until it is cancelled.
    enum class Pace { Window, Background };
    enum class Waited { Ready, TimedOut, Cancelled, Failed };
    // Each result of a statement, handed on as it comes; false stops the
    // statement early.
    using ResultTaker = std::function<bool(const pg_result*)>;

    ServerConnection(ServerAddress address, std::shared_ptr<Cancellation> cancellation);

    DbStatus connect();
    DbStatus exchange(const QString& sql, const QVariantList& values, bool rowByRow, const ResultTaker& take);
    Waited waitFor(short events) const;
    // Asks the server to stop the running statement and waits a moment for it
    // to end; a connection that does not answer even then is dropped.
    void giveUp();
    void drop();

    template <class T>
    DbResult<T> failure(const char* words, DbError kind, const QString& serverText = {}) const;
    template <class T> DbResult<T> refusedBy(const pg_result* result, const QString& sql) const;
    template <class T> DbResult<T> lost(const QString& sql) const;

    ServerAddress m_address;
    std::shared_ptr<Cancellation> m_cancellation;
    Pace m_pace;
    pg_conn* m_connection = nullptr;
    // The end of the wait of the step under way (never forever).
    QDeadlineTimer m_deadline;
};
