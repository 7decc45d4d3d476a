#pragma once

#include "data/Database.h"

// One open connection of one engine, behind Database: each engine keeps its
// rules, its client library and its dialect in a room of its own
// (SqliteConnection, ServerConnection). Values always travel apart from the
// statement's text.
class DatabaseConnection {
public:
    virtual ~DatabaseConnection() = default;

    virtual Database::Engine engine() const = 0;

    // Called before every statement: why it cannot run now, if it cannot (the
    // connection was cancelled, or lost within a transaction). A connection
    // lost outside a transaction is made again here.
    virtual DbStatus ready(bool inTransaction) = 0;

    virtual DbResult<RowSet> query(const QString& sql, const QVariantList& values) = 0;
    // The number of rows the statement changed.
    virtual DbResult<int> change(const QString& sql, const QVariantList& values) = 0;
    virtual DbStatus readInBatches(const QString& sql, const QVariantList& values, qsizetype firstBatchRows,
                                   const Database::BatchTaker& take) = 0;
    // The statement once for each row's values; the caller holds a transaction.
    virtual DbStatus executeForEach(const QString& sql, qsizetype rowCount,
                                    const std::function<QVariantList(qsizetype)>& rowAt) = 0;

    virtual DbStatus begin() = 0;
    // A commit whose answer was lost fails with DbError::Unconfirmed.
    virtual DbStatus commit() = 0;
    virtual void rollback() = 0;

    virtual DbStatus mapForReading() { return Done{}; }

    // The dialect: where the two engines write one thing differently.
    virtual QString columnsStatement() const = 0;
    virtual QString identifier(const QString& name) const = 0;
    virtual QString forUpdate() const = 0;
    virtual QString caselessLike() const = 0;
};
