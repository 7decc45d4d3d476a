/*
 * Declares the SQLite form of DatabaseConnection. Only open can make one, since the constructor is
 * private, and it returns a connection that is fully set up or a failure. Each instance owns one
 * named Qt connection, which connection() looks up by m_connectionName for every statement, and
 * which the destructor closes and removes.
 */
#pragma once

#include "data/DatabaseConnection.h"

#include <QString>

class QSqlDatabase;
class QSqlError;
class QSqlQuery;

// A database file, through Qt's SQLite driver: the own files and the source
// programs' databases. Another program holding the file is waited for
// briefly; a cancellation interrupts a statement at once.
class SqliteConnection final : public DatabaseConnection {
public:
    // Fails on a missing path, an Access/Jet file, a file another program holds, or a file that is
    // not a database; a given cancellation is hooked in before the first statement runs.
    static DbResult<std::unique_ptr<DatabaseConnection>> open(const QString& path, Database::Access access,
                                                              std::shared_ptr<Cancellation> cancellation);
    ~SqliteConnection() override;
    // Not copyable, because the destructor removes the named Qt connection that a copy would still
    // name.
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    Database::Engine engine() const override { return Database::Engine::Sqlite; }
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

    DbStatus mapForReading() override;

    QString columnsStatement() const override;
    QString identifier(const QString& name) const override;
    QString forUpdate() const override;
    QString caselessLike() const override;

private:
    SqliteConnection(QString connectionName, QString path);
    QSqlDatabase connection() const;
    bool run(QSqlQuery& query, const QString& sql, const QVariantList& values) const;

    QString m_connectionName;
    QString m_path;
    // Null when opened without a cancellation; ready then never reports an interruption.
    std::shared_ptr<Cancellation> m_cancellation;
};
