#pragma once

#include "data/DbResult.h"
#include "data/RowSet.h"

#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>

class Cancellation;
class DatabaseConnection;

// One connection to one database file, or to the own register on a
// PostgreSQL server. Every value reaches the engine as a bound parameter,
// apart from the statement's text; no caller text is ever spliced into SQL.
// Each window opens its own connection for as long as it needs it; the
// connection closes when the object goes. Each engine keeps its rules in a
// room of its own (SqliteConnection, ServerConnection); this class is what
// every caller sees of both.
class Database {
public:
    // The engine behind a connection. Where the two dialects differ, the
    // engine's room says so once.
    enum class Engine { Sqlite, Postgres };
    // A location names a PostgreSQL server instead of a file when it begins
    // with this, followed by a libpq connection string ("host=… port=…
    // dbname=… user=… sslmode=…"). It never holds a password: libpq's
    // password file or the server's own authentication supplies it.
    static constexpr auto kServerPrefix = "postgresql:";
    static bool namesServer(const QString& location);
    // How a location is named to the merchant: a file by its path, the
    // register's server by host, port and database only.
    static QString shownName(const QString& location);
    // The logging category of what the server itself said when it refused a
    // step or could not be reached; the merchant reads a few words instead.
    static constexpr auto kServerLogCategory = "vazpay.register";

    // Opens an existing file, shared and read-write. The password is the one
    // the settings name for the file; SQLite files have none (they are kept
    // owner-only instead), so it is accepted and not used.
    // ReadOnly for a file of another program that is only looked at.
    enum class Access { ReadWrite, ReadOnly };
    // A cancellation, when given, stops the opening and every statement of
    // the connection from another thread (a list read in the background).
    // Without one, the connection is a window's: on a server, no opening or
    // statement holds its thread for more than about a second.
    static DbResult<Database> open(const QString& path, const QString& password = {},
                                   Access access = Access::ReadWrite,
                                   std::shared_ptr<Cancellation> cancellation = {});
    // Creates a new file from a schema script (statements separated by ";" at
    // line ends) and the rows fill adds, owner-only. The file appears only
    // when it is complete. Fails when the file exists.
    static DbResult<Database> create(const QString& path, const QString& schemaScript,
                                     const std::function<DbStatus(const Database&)>& fill = {});

    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    // The file's path, or the server's location.
    const QString& path() const { return m_path; }
    Engine engine() const;
    // A statement that returns rows; values bind to its "?" in order.
    DbResult<RowSet> query(const QString& sql, const QVariantList& values = {}) const;
    // A statement that must find a row: the first is current; fails with
    // noCurrentRecord() when there is none.
    DbResult<RowSet> queryRow(const QString& sql, const QVariantList& values = {}) const;
    // An UPDATE that must change a row; fails with noCurrentRecord() when it
    // changed none (the row is gone).
    DbStatus changeRow(const QString& sql, const QVariantList& values = {}) const;
    static QString noCurrentRecord() { return QStringLiteral("No current record"); }

    // A statement whose rows are handed on in batches as they are read (the
    // first batch small, so that a screenful shows at once), each row its
    // values in column order, flattened; take returns false to stop early.
    // The statement is finished, and its read lock released, on return.
    using Batch = QList<QVariant>;
    using BatchTaker = std::function<bool(const QStringList& columns, Batch&& rows)>;
    DbStatus readInBatches(const QString& sql, const QVariantList& values, qsizetype firstBatchRows,
                           const BatchTaker& take) const;
    // A statement that returns no rows.
    DbStatus execute(const QString& sql, const QVariantList& values = {}) const;
    // An UPDATE or DELETE; the number of rows it changed.
    DbResult<int> change(const QString& sql, const QVariantList& values = {}) const;
    // One statement run once for each list of values, in one transaction.
    DbStatus executeForEach(const QString& sql, const QList<QVariantList>& valueRows) const;
    // The same for rowCount rows made one at a time, for large imports.
    DbStatus executeForEach(const QString& sql, qsizetype rowCount,
                            const std::function<QVariantList(qsizetype)>& rowAt) const;
    DbStatus executeScript(const QString& script) const;
    // Long reads map the file into memory instead of copying it page by page;
    // it changes nothing in the file.
    DbStatus mapForReading() const;
    // Deletes the rows of table whose keyColumn holds key.
    DbStatus deleteRows(const QString& table, const QString& keyColumn, const QVariant& key) const;

    DbResult<bool> hasColumn(const QString& table, const QString& column) const;
    // A name written as an SQL identifier, for names that come from data.
    static QString quoteIdentifier(const QString& name);
    // The same for a table or column of this connection: the server keeps
    // the names it was given unquoted in small letters.
    QString identifier(const QString& name) const;
    // What ends a SELECT of a row that the same transaction then changes:
    // the server locks the row against other desks until the commit; a file
    // is locked whole by the transaction already.
    QString forUpdate() const;
    // The LIKE that ignores the case of every letter, Æ Ø Å as A to Z: a
    // file's connection has its LIKE made so, the server's is ILIKE.
    QString caselessLike() const;

    // All or nothing: rolls back unless committed. It takes the write lock
    // as it begins, so that what it reads stays as read until it commits.
    // When it cannot begin (another program is writing), every statement on
    // the connection fails with the reason until it ends: nothing is written
    // outside it. One begun while another is open on the connection joins it:
    // the outer one commits or rolls back the whole.
    class Transaction {
    public:
        explicit Transaction(const Database& database);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        // Whether it began, or why not.
        const DbStatus& begun() const { return m_begun; }
        // A commit whose answer never came (the connection to the server was
        // lost, or it did not answer in time) fails with DbError::Unconfirmed:
        // the change may be kept or not, and only a look tells which.
        DbStatus commit();

    private:
        const Database& m_database;
        DbStatus m_begun;
        bool m_active = false;
        bool m_joined = false;
    };

private:
    Database(std::unique_ptr<DatabaseConnection> connection, QString path);

    // Why statements are refused: the connection's own reason, or a
    // transaction that could not begin is open.
    DbStatus refusal() const;

    std::unique_ptr<DatabaseConnection> m_connection;
    QString m_path;
    mutable QString m_transactionFailure;
    mutable DbError m_transactionFailureKind = DbError::Other;
    mutable bool m_inTransaction = false;
};
