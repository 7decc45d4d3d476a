#include "data/SqliteConnection.h"

#include "data/Cancellation.h"
#include "data/SqliteHandle.h"
#include "data/UnicodeLike.h"
#include "data/UserAlphabet.h"
#include "data/WholeText.h"

#include <QAtomicInteger>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <sqlite3.h>

namespace {

QString nextConnectionName()
{
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("vazpay-%1").arg(counter.fetchAndAddRelaxed(1));
}

// How long a statement waits for another program's lock before it gives up;
// short enough that a window never seems to hang on it.
constexpr int kBusyTimeoutMs = 750;

// SQLite's result codes for a database another connection holds.
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;

// Waits for another program's lock as the busy timeout does, in short
// steps, and stops waiting as soon as the connection is cancelled.
int waitUnlessCancelled(void* cancellation, int attempt)
{
    constexpr int kStepMs = 10;
    if (static_cast<const Cancellation*>(cancellation)->isCancelled() || attempt * kStepMs >= kBusyTimeoutMs)
        return 0;
    QThread::msleep(kStepMs);
    return 1;
}

// Asked by SQLite every few hundred steps of a statement: a statement that
// began after the cancellation is stopped as well, which an interrupt alone
// misses when no statement runs at the moment of the cancel.
int stopIfCancelled(void* cancellation)
{
    return static_cast<const Cancellation*>(cancellation)->isCancelled() ? 1 : 0;
}

QString describe(const QSqlError& error)
{
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return text.trimmed();
}

DbError kindOf(const QSqlError& error)
{
    const int primaryCode = error.nativeErrorCode().toInt() & 0xff;
    return primaryCode == kSqliteBusy || primaryCode == kSqliteLocked ? DbError::Locked : DbError::Other;
}

template <class T> DbResult<T> failed(const QSqlError& error)
{
    return DbResult<T>::failure(describe(error), kindOf(error));
}

// Access/Jet files carry their engine's name near the start.
bool isJetFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(32);
    return head.contains("Standard Jet DB") || head.contains("Standard ACE DB");
}

// Texts reach the file in whole characters: a lone half of a pair would be
// stored as a replacement character.
void bindAll(QSqlQuery& query, const QVariantList& values)
{
    for (int index = 0; index < values.size(); ++index) {
        const QVariant& value = values.at(index);
        if (value.typeId() == QMetaType::QString)
            query.bindValue(index, WholeText::withoutLoneSurrogates(value.toString()));
        else
            query.bindValue(index, value);
    }
}

} // namespace

SqliteConnection::SqliteConnection(QString connectionName, QString path)
    : m_connectionName(std::move(connectionName))
    , m_path(std::move(path))
{}

SqliteConnection::~SqliteConnection()
{
    if (m_cancellation)
        m_cancellation->detach();
    {
        QSqlDatabase database = QSqlDatabase::database(m_connectionName, false);
        database.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlDatabase SqliteConnection::connection() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

DbResult<std::unique_ptr<DatabaseConnection>>
SqliteConnection::open(const QString& path, Database::Access access,
                       std::shared_ptr<Cancellation> cancellation)
{
    using Opened = DbResult<std::unique_ptr<DatabaseConnection>>;
    if (!QFileInfo(path).isFile())
        return Opened::failure(QStringLiteral("Could not find file '%1'").arg(path));
    if (isJetFile(path))
        return Opened::failure(
            QStringLiteral("'%1' is a Microsoft Access (Jet) file; VAZ Pay reads the same tables from SQLite "
                           "database files")
                .arg(path));

    const QString name = nextConnectionName();
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(path);
        QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs);
        if (access == Database::Access::ReadOnly)
            options += QStringLiteral(";QSQLITE_OPEN_READONLY");
        database.setConnectOptions(options);
    }
    std::unique_ptr<SqliteConnection> opened(new SqliteConnection(name, path));
    if (!opened->connection().open())
        return failed<std::unique_ptr<DatabaseConnection>>(opened->connection().lastError());
    if (cancellation) {
        sqlite3* handle = sqliteHandleOf(opened->connection());
        if (!handle)
            return Opened::failure(QStringLiteral("'%1': the connection cannot be stopped").arg(path));
        sqlite3_busy_handler(handle, waitUnlessCancelled, cancellation.get());
        constexpr int kStepsBetweenChecks = 1000;
        sqlite3_progress_handler(handle, kStepsBetweenChecks, stopIfCancelled, cancellation.get());
        cancellation->attach(handle);
        opened->m_cancellation = std::move(cancellation);
        if (opened->m_cancellation->isCancelled())
            return Opened::failure(QStringLiteral("interrupted"));
    }
    if (!UnicodeLike::install(opened->connection()) || !UserAlphabet::install(opened->connection()))
        return Opened::failure(QStringLiteral("'%1': the text comparison could not be set up").arg(path));
    // SQLite opens anything; the first read tells whether it is a database.
    if (const auto probe = opened->query(QStringLiteral("SELECT count(*) FROM sqlite_master"), {}); !probe) {
        if (probe.isLocked())
            return Opened::failure(
                QStringLiteral("'%1' is locked by another program (%2)").arg(path, probe.error()),
                DbError::Locked);
        return Opened::failure(QStringLiteral("'%1' is not a database file (%2)").arg(path, probe.error()));
    }
    return Opened(std::move(opened));
}

DbStatus SqliteConnection::ready(bool /*inTransaction*/)
{
    if (m_cancellation && m_cancellation->isCancelled())
        return DbStatus::failure(QStringLiteral("interrupted"));
    return Done{};
}

// Runs sql with its values bound; one without values is run as it stands.
bool SqliteConnection::run(QSqlQuery& query, const QString& sql, const QVariantList& values) const
{
    if (values.isEmpty())
        return query.exec(sql);
    if (!query.prepare(sql))
        return false;
    bindAll(query, values);
    return query.exec();
}

DbResult<RowSet> SqliteConnection::query(const QString& sql, const QVariantList& values)
{
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    if (!run(query, sql, values))
        return failed<RowSet>(query.lastError());
    QList<RowSet::Row> rows;
    while (query.next())
        rows.append(query.record());
    if (query.lastError().isValid())
        return failed<RowSet>(query.lastError());
    return RowSet(std::move(rows));
}

DbResult<int> SqliteConnection::change(const QString& sql, const QVariantList& values)
{
    QSqlQuery query(connection());
    if (!run(query, sql, values))
        return failed<int>(query.lastError());
    return query.numRowsAffected();
}

DbStatus SqliteConnection::readInBatches(const QString& sql, const QVariantList& values,
                                         qsizetype firstBatchRows, const Database::BatchTaker& take)
{
    constexpr qsizetype kLaterBatchRows = 4096;
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        return failed<Done>(query.lastError());
    bindAll(query, values);
    if (!query.exec())
        return failed<Done>(query.lastError());
    const QSqlRecord record = query.record();
    QStringList columns;
    for (int column = 0; column < record.count(); ++column)
        columns.append(record.fieldName(column));

    qsizetype batchRows = firstBatchRows;
    Database::Batch batch;
    qsizetype rowsInBatch = 0;
    bool wanted = true;
    while (wanted && query.next()) {
        for (int column = 0; column < columns.size(); ++column)
            batch.append(query.value(column));
        if (++rowsInBatch == batchRows) {
            wanted = take(columns, std::exchange(batch, {}));
            rowsInBatch = 0;
            batchRows = kLaterBatchRows;
        }
    }
    const QSqlError error = query.lastError();
    query.finish();
    if (error.isValid())
        return failed<Done>(error);
    if (wanted)
        take(columns, std::move(batch));
    return Done{};
}

DbStatus SqliteConnection::executeForEach(const QString& sql, qsizetype rowCount,
                                          const std::function<QVariantList(qsizetype)>& rowAt)
{
    QSqlQuery query(connection());
    if (!query.prepare(sql))
        return failed<Done>(query.lastError());
    for (qsizetype row = 0; row < rowCount; ++row) {
        bindAll(query, rowAt(row));
        if (!query.exec())
            return failed<Done>(query.lastError());
    }
    return Done{};
}

DbStatus SqliteConnection::begin()
{
    // The file's write lock is taken at once, so that what the transaction
    // reads stays as read until it commits.
    QSqlQuery begin(connection());
    if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return failed<Done>(begin.lastError());
    return Done{};
}

DbStatus SqliteConnection::commit()
{
    QSqlQuery commit(connection());
    if (!commit.exec(QStringLiteral("COMMIT")))
        return failed<Done>(commit.lastError());
    return Done{};
}

void SqliteConnection::rollback()
{
    QSqlQuery rollback(connection());
    rollback.exec(QStringLiteral("ROLLBACK"));
}

DbStatus SqliteConnection::mapForReading()
{
    // Up to 1 GiB of the file; SQLite bounds it by its own compile-time limit.
    // The pragma answers with the size it took, so it is read as a query.
    constexpr qint64 kMappedBytes = qint64(1) << 30;
    const auto mapped = query(QStringLiteral("PRAGMA mmap_size = %1").arg(kMappedBytes), {});
    if (!mapped)
        return DbStatus::failureOf(mapped);
    return Done{};
}

QString SqliteConnection::columnsStatement() const
{
    return QStringLiteral("SELECT name FROM pragma_table_info(?)");
}

QString SqliteConnection::identifier(const QString& name) const
{
    return Database::quoteIdentifier(name);
}

QString SqliteConnection::forUpdate() const
{
    // The transaction holds the whole file's write lock already.
    return {};
}

QString SqliteConnection::caselessLike() const
{
    // The connection's LIKE is made to ignore the case of every letter.
    return QStringLiteral("LIKE");
}
