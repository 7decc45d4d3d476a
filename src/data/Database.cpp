#include "data/Database.h"

#include "data/Cancellation.h"
#include "data/SqliteHandle.h"
#include "data/UnicodeLike.h"
#include "data/UserAlphabet.h"
#include "data/WholeText.h"
#include "platform/FilePermissions.h"

#include <QAtomicInteger>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <libpq-fe.h>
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

// How long opening a connection to the register's server may take (libpq
// takes no less than two seconds), and how long a statement of a window's.
constexpr int kServerConnectSeconds = 2;
constexpr int kServerStatementMs = 1000;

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

// The server's codes (SQLSTATE) for a row or table another connection
// holds: lock not available, deadlock, serialization failure.
const QStringList kServerLockCodes{QStringLiteral("55P03"), QStringLiteral("40P01"), QStringLiteral("40001")};

DbError kindOf(const QSqlError& error)
{
    if (kServerLockCodes.contains(error.nativeErrorCode()))
        return DbError::Locked;
    const int primaryCode = error.nativeErrorCode().toInt() & 0xff;
    return primaryCode == kSqliteBusy || primaryCode == kSqliteLocked ? DbError::Locked : DbError::Other;
}

template <class T> DbResult<T> failed(const QSqlError& error)
{
    return DbResult<T>::failure(describe(error), kindOf(error));
}

// libpq's handle of a connection to the server; null for another driver.
PGconn* libpqConnection(const QSqlDatabase& database)
{
    const QVariant handle = database.driver()->handle();
    // Qt names the type of libpq's handle by its struct.
    if (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0)
        return nullptr;
    return *static_cast<PGconn* const*>(handle.constData());
}

// The connection string of a location on a server, as messages name it.
QString serverNamed(const QString& location)
{
    return location.mid(qsizetype(qstrlen(Database::kServerPrefix))).trimmed();
}

DbStatus unreachable(const QString& location, const QSqlError& error)
{
    return DbStatus::failure(QStringLiteral("The register's server (%1) could not be reached: %2")
                                 .arg(serverNamed(location), describe(error)));
}

// A file being built beside its final place; renamed there when complete.
QString partialPath(const QString& path)
{
    return path + QStringLiteral(".partial");
}

void removeWithJournal(const QString& path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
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

QStringList scriptStatements(const QString& script)
{
    QStringList statements;
    QString current;
    for (const QString& line : script.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QStringLiteral("--")))
            continue;
        current += line + u'\n';
        if (trimmed.endsWith(u';')) {
            statements.append(current.trimmed());
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        statements.append(current.trimmed());
    return statements;
}

// Texts reach the database in whole characters, as its engine can store
// them: a lone half of a pair would be stored as a replacement character,
// and a server's text cannot hold the character U+0000, which a file keeps.
void bindAll(QSqlQuery& query, const QVariantList& values, Database::Engine engine)
{
    for (int index = 0; index < values.size(); ++index) {
        const QVariant& value = values.at(index);
        if (value.typeId() == QMetaType::QString) {
            QString text = WholeText::withoutLoneSurrogates(value.toString());
            if (engine == Database::Engine::Postgres)
                text.remove(QChar(u'\0'));
            query.bindValue(index, text);
        } else {
            query.bindValue(index, value);
        }
    }
}

// Runs sql with its values bound. A statement without values is sent as it
// stands: a server answers it in one round trip instead of a prepare, an
// execution and a release.
bool runStatement(QSqlQuery& query, const QString& sql, const QVariantList& values, Database::Engine engine)
{
    if (values.isEmpty())
        return query.exec(sql);
    if (!query.prepare(sql))
        return false;
    bindAll(query, values, engine);
    return query.exec();
}

} // namespace

Database::Database(QString connectionName, QString path, Engine engine)
    : m_connectionName(std::move(connectionName))
    , m_path(std::move(path))
    , m_engine(engine)
{}

Database::Database(Database&& other) noexcept
    : m_connectionName(std::exchange(other.m_connectionName, {}))
    , m_path(std::move(other.m_path))
    , m_engine(other.m_engine)
    , m_cancellation(std::move(other.m_cancellation))
    , m_serverSession(other.m_serverSession)
{}

Database& Database::operator=(Database&& other) noexcept
{
    if (this != &other) {
        close();
        m_connectionName = std::exchange(other.m_connectionName, {});
        m_path = std::move(other.m_path);
        m_engine = other.m_engine;
        m_cancellation = std::move(other.m_cancellation);
        m_serverSession = other.m_serverSession;
    }
    return *this;
}

bool Database::namesServer(const QString& location)
{
    return location.startsWith(QLatin1String(kServerPrefix));
}

DbResult<Database> Database::openServer(const QString& location, std::shared_ptr<Cancellation> cancellation)
{
    const bool inTheBackground = cancellation != nullptr;
    const QString connection = serverNamed(location);
    static const QRegularExpression password(QStringLiteral(R"((^|\s)password\s*=)"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (password.match(connection).hasMatch())
        return DbResult<Database>::failure(QStringLiteral(
            "The register's server is named with a password. VAZ Pay never keeps one: put it in "
            "PostgreSQL's password file (~/.pgpass) instead"));
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        return DbResult<Database>::failure(
            QStringLiteral("The PostgreSQL driver is not installed (Debian's package libqt6sql6-psql)"));
    const QString name = nextConnectionName();
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        // The driver passes its options on to libpq as they stand.
        database.setConnectOptions(connection +
                                   QStringLiteral(" connect_timeout=%1").arg(kServerConnectSeconds));
    }
    Database opened(name, location, Engine::Postgres);
    if (!opened.connection().open())
        return DbResult<Database>::failureOf(unreachable(location, opened.connection().lastError()));
    opened.m_serverSession = inTheBackground ? ServerSession::Background : ServerSession::Window;
    if (const auto started = opened.startServerSession(std::move(cancellation)); !started)
        return DbResult<Database>::failureOf(started);
    return opened;
}

DbStatus Database::startServerSession(std::shared_ptr<Cancellation> cancellation) const
{
    // A row another desk holds is waited for as briefly as a file another
    // program holds; a window's statement that the server answers slowly is
    // given up after a second, so that the window never seems to hang. A
    // long list is read away from the window and may take its time.
    QString limits = QStringLiteral("SET lock_timeout = %1").arg(kBusyTimeoutMs);
    if (m_serverSession == ServerSession::Window)
        limits += QStringLiteral(";\nSET statement_timeout = %1").arg(kServerStatementMs);
    for (const QString& statement : scriptStatements(limits)) {
        if (QSqlQuery set(connection()); !set.exec(statement))
            return failed<Done>(set.lastError());
    }
    if (!cancellation)
        return Done{};
    PGconn* const server = libpqConnection(connection());
    if (!server)
        return DbStatus::failure(QStringLiteral("the connection to the server cannot be stopped"));
    cancellation->attach(PQgetCancel(server));
    m_cancellation = std::move(cancellation);
    if (m_cancellation->isCancelled())
        return DbStatus::failure(QStringLiteral("interrupted"));
    return Done{};
}

bool Database::serverConnectionLost() const
{
    if (m_engine != Engine::Postgres)
        return false;
    PGconn* const server = libpqConnection(connection());
    return server && PQstatus(server) == CONNECTION_BAD;
}

DbStatus Database::reconnectToServer() const
{
    QSqlDatabase database = connection();
    database.close();
    if (!database.open())
        return unreachable(m_path, database.lastError());
    return startServerSession(m_cancellation);
}

template <class T> DbResult<T> Database::failedOn(const QSqlError& error) const
{
    if (serverConnectionLost())
        return DbResult<T>::failure(
            QStringLiteral("The connection to the register's server (%1) was lost: %2")
                .arg(serverNamed(m_path), describe(error)));
    return failed<T>(error);
}

Database::~Database()
{
    close();
}

void Database::close()
{
    if (m_connectionName.isEmpty())
        return;
    if (m_cancellation)
        m_cancellation->detach();
    {
        QSqlDatabase database = QSqlDatabase::database(m_connectionName, false);
        database.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
    m_connectionName.clear();
}

QSqlDatabase Database::connection() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

DbResult<Database> Database::open(const QString& path, const QString& /*password*/, Access access,
                                  std::shared_ptr<Cancellation> cancellation)
{
    if (namesServer(path))
        return openServer(path, std::move(cancellation));
    if (!QFileInfo(path).isFile())
        return DbResult<Database>::failure(QStringLiteral("Could not find file '%1'").arg(path));
    if (isJetFile(path))
        return DbResult<Database>::failure(
            QStringLiteral("'%1' is a Microsoft Access (Jet) file; VAZ Pay reads the same tables from SQLite "
                           "database files")
                .arg(path));

    const QString name = nextConnectionName();
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(path);
        QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs);
        if (access == Access::ReadOnly)
            options += QStringLiteral(";QSQLITE_OPEN_READONLY");
        database.setConnectOptions(options);
    }
    Database opened(name, path);
    if (!opened.connection().open()) {
        return failed<Database>(opened.connection().lastError());
    }
    if (cancellation) {
        sqlite3* handle = sqliteHandleOf(opened.connection());
        if (!handle)
            return DbResult<Database>::failure(
                QStringLiteral("'%1': the connection cannot be stopped").arg(path));
        sqlite3_busy_handler(handle, waitUnlessCancelled, cancellation.get());
        constexpr int kStepsBetweenChecks = 1000;
        sqlite3_progress_handler(handle, kStepsBetweenChecks, stopIfCancelled, cancellation.get());
        cancellation->attach(handle);
        opened.m_cancellation = std::move(cancellation);
        if (opened.m_cancellation->isCancelled())
            return DbResult<Database>::failure(QStringLiteral("interrupted"));
    }
    if (!UnicodeLike::install(opened.connection()) || !UserAlphabet::install(opened.connection()))
        return DbResult<Database>::failure(
            QStringLiteral("'%1': the text comparison could not be set up").arg(path));
    // SQLite opens anything; the first read tells whether it is a database.
    if (const auto probe = opened.query(QStringLiteral("SELECT count(*) FROM sqlite_master")); !probe) {
        if (probe.isLocked())
            return DbResult<Database>::failure(
                QStringLiteral("'%1' is locked by another program (%2)").arg(path, probe.error()),
                DbError::Locked);
        return DbResult<Database>::failure(
            QStringLiteral("'%1' is not a database file (%2)").arg(path, probe.error()));
    }
    return opened;
}

DbResult<Database> Database::create(const QString& path, const QString& schemaScript,
                                    const std::function<DbStatus(const Database&)>& fill)
{
    if (QFileInfo::exists(path))
        return DbResult<Database>::failure(QStringLiteral("The file '%1' already exists").arg(path));
    // Built beside its place and renamed there when complete, so that a file
    // at path is always a whole database, whenever the program is stopped.
    const QString partial = partialPath(path);
    removeWithJournal(partial);
    {
        QFile file(partial);
        if (!file.open(QIODevice::WriteOnly))
            return DbResult<Database>::failure(file.errorString());
    }
    FilePermissions::makeOwnerOnlyFile(partial);

    QString failure;
    {
        auto created = open(partial);
        if (created) {
            Transaction transaction(*created);
            auto status = transaction.begun();
            if (status)
                status = created->executeScript(schemaScript);
            if (status && fill)
                status = fill(*created);
            if (status)
                status = transaction.commit();
            if (!status)
                failure = status.error();
        } else {
            failure = created.error();
        }
    }
    if (failure.isEmpty() && !QFile::rename(partial, path))
        failure = QStringLiteral("'%1' could not be put in place").arg(path);
    if (!failure.isEmpty()) {
        removeWithJournal(partial);
        return DbResult<Database>::failure(failure);
    }
    return open(path);
}

DbResult<RowSet> Database::query(const QString& sql, const QVariantList& values) const
{
    if (const auto refused = refusal(); !refused)
        return DbResult<RowSet>::failureOf(refused);
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    if (!runStatement(query, sql, values, m_engine))
        return failedOn<RowSet>(query.lastError());
    QList<RowSet::Row> rows;
    while (query.next())
        rows.append(query.record());
    if (query.lastError().isValid())
        return failedOn<RowSet>(query.lastError());
    return RowSet(std::move(rows));
}

DbResult<RowSet> Database::queryRow(const QString& sql, const QVariantList& values) const
{
    auto rows = query(sql, values);
    if (rows && rows->isEmpty())
        return DbResult<RowSet>::failure(noCurrentRecord());
    if (rows)
        rows->first();
    return rows;
}

DbStatus Database::changeRow(const QString& sql, const QVariantList& values) const
{
    const auto changed = change(sql, values);
    if (!changed)
        return DbStatus::failureOf(changed);
    if (*changed == 0)
        return DbStatus::failure(noCurrentRecord());
    return Done{};
}

DbStatus
Database::readInBatches(const QString& sql, const QVariantList& values, qsizetype firstBatchRows,
                        const std::function<bool(const QStringList& columns, Batch&& rows)>& take) const
{
    if (const auto refused = refusal(); !refused)
        return DbResult<Done>::failureOf(refused);
    constexpr qsizetype kLaterBatchRows = 4096;
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        return failedOn<Done>(query.lastError());
    bindAll(query, values, m_engine);
    if (!query.exec())
        return failedOn<Done>(query.lastError());
    const QSqlRecord record = query.record();
    QStringList columns;
    for (int column = 0; column < record.count(); ++column)
        columns.append(record.fieldName(column));

    qsizetype batchRows = firstBatchRows;
    Batch batch;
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
        return failedOn<Done>(error);
    if (wanted)
        take(columns, std::move(batch));
    return Done{};
}

DbStatus Database::execute(const QString& sql, const QVariantList& values) const
{
    if (const auto refused = refusal(); !refused)
        return DbResult<Done>::failureOf(refused);
    QSqlQuery query(connection());
    if (!runStatement(query, sql, values, m_engine))
        return failedOn<Done>(query.lastError());
    return Done{};
}

DbResult<int> Database::change(const QString& sql, const QVariantList& values) const
{
    if (const auto refused = refusal(); !refused)
        return DbResult<int>::failureOf(refused);
    QSqlQuery query(connection());
    if (!runStatement(query, sql, values, m_engine))
        return failedOn<int>(query.lastError());
    return query.numRowsAffected();
}

DbStatus Database::executeForEach(const QString& sql, const QList<QVariantList>& valueRows) const
{
    return executeForEach(sql, valueRows.size(), [&valueRows](qsizetype row) { return valueRows.at(row); });
}

DbStatus Database::executeForEach(const QString& sql, qsizetype rowCount,
                                  const std::function<QVariantList(qsizetype)>& rowAt) const
{
    Transaction transaction(*this);
    if (!transaction.begun())
        return transaction.begun();
    {
        QSqlQuery query(connection());
        if (!query.prepare(sql))
            return failedOn<Done>(query.lastError());
        for (qsizetype row = 0; row < rowCount; ++row) {
            bindAll(query, rowAt(row), m_engine);
            if (!query.exec())
                return failedOn<Done>(query.lastError());
        }
    }
    return transaction.commit();
}

DbStatus Database::mapForReading() const
{
    if (m_engine == Engine::Postgres)
        return Done{};
    // Up to 1 GiB of the file; SQLite bounds it by its own compile-time limit.
    // The pragma answers with the size it took, so it is read as a query.
    constexpr qint64 kMappedBytes = qint64(1) << 30;
    const auto mapped = query(QStringLiteral("PRAGMA mmap_size = %1").arg(kMappedBytes));
    if (!mapped)
        return DbStatus::failureOf(mapped);
    return Done{};
}

DbStatus Database::executeScript(const QString& script) const
{
    if (const auto refused = refusal(); !refused)
        return DbResult<Done>::failureOf(refused);
    for (const QString& statement : scriptStatements(script)) {
        QSqlQuery query(connection());
        if (!query.exec(statement))
            return failedOn<Done>(query.lastError());
    }
    return Done{};
}

DbStatus Database::deleteRows(const QString& table, const QString& keyColumn, const QVariant& key) const
{
    return execute(
        QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quoteIdentifier(table), quoteIdentifier(keyColumn)),
        {key});
}

DbResult<bool> Database::hasColumn(const QString& table, const QString& column) const
{
    // The server folds the names of unquoted identifiers to small letters.
    const auto columns =
        m_engine == Engine::Postgres
            ? query(QStringLiteral(
                        "SELECT column_name AS name FROM information_schema.columns WHERE table_schema = "
                        "current_schema() AND table_name = lower(?)"),
                    {table})
            : query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    if (!columns)
        return DbResult<bool>::failure(columns.error());
    RowSet rows = *columns;
    return rows.findFirst([&column](const RowSet& row) {
        return row.text(QStringLiteral("name")).compare(column, Qt::CaseInsensitive) == 0;
    });
}

QString Database::quoteIdentifier(const QString& name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString Database::identifier(const QString& name) const
{
    return quoteIdentifier(m_engine == Engine::Postgres ? name.toLower() : name);
}

QString Database::forUpdate() const
{
    return m_engine == Engine::Postgres ? QStringLiteral(" FOR UPDATE") : QString();
}

QString Database::caselessLike() const
{
    return m_engine == Engine::Postgres ? QStringLiteral("ILIKE") : QStringLiteral("LIKE");
}

DbStatus Database::refusal() const
{
    // A statement begun after the cancellation is not run at all: the
    // server's cancel reaches only one that runs.
    if (m_cancellation && m_cancellation->isCancelled())
        return DbStatus::failure(QStringLiteral("interrupted"));
    // A connection to the server that was lost is made again before the next
    // statement, never within a transaction: what the transaction did went
    // with the connection, and its next statement fails.
    if (serverConnectionLost()) {
        if (m_inTransaction)
            return DbStatus::failure(
                QStringLiteral("The connection to the register's server (%1) was lost; nothing of the change "
                               "was kept")
                    .arg(serverNamed(m_path)));
        if (const auto back = reconnectToServer(); !back)
            return back;
    }
    if (m_transactionFailure.isEmpty())
        return Done{};
    return DbStatus::failure(m_transactionFailure, DbError::Locked);
}

Database::Transaction::Transaction(const Database& database)
    : m_database(database)
    , m_begun(Done{})
{
    if (const auto refused = database.refusal(); !refused) {
        m_begun = refused;
        m_joined = true;
        return;
    }
    if (database.m_inTransaction) {
        m_joined = true;
        return;
    }
    QSqlQuery begin(database.connection());
    // SQLite takes the file's write lock at once; the server locks rows as
    // they are written or read FOR UPDATE.
    m_active = begin.exec(database.m_engine == Engine::Postgres ? QStringLiteral("BEGIN")
                                                                : QStringLiteral("BEGIN IMMEDIATE"));
    database.m_inTransaction = m_active;
    if (!m_active) {
        m_begun = database.failedOn<Done>(begin.lastError());
        database.m_transactionFailure = m_begun.error();
    }
}

Database::Transaction::~Transaction()
{
    if (m_joined)
        return;
    if (m_active) {
        QSqlQuery rollback(m_database.connection());
        rollback.exec(QStringLiteral("ROLLBACK"));
        m_database.m_inTransaction = false;
    } else if (!m_begun) {
        m_database.m_transactionFailure.clear();
    }
}

DbStatus Database::Transaction::commit()
{
    if (!m_begun || m_joined)
        return m_begun;
    if (!m_active)
        return DbStatus::failure(QStringLiteral("No transaction is open"));
    QSqlQuery commit(m_database.connection());
    if (!commit.exec(QStringLiteral("COMMIT")))
        return m_database.failedOn<Done>(commit.lastError());
    m_active = false;
    m_database.m_inTransaction = false;
    return Done{};
}
