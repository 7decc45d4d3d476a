/*
 * Each statement is forwarded to a DatabaseConnection chosen by the location: a "postgresql:"
 * prefix opens a ServerConnection, anything else a SqliteConnection on a file. Every statement
 * first passes refusal, which combines the connection's own readiness with a failure recorded when
 * a Transaction could not begin; that failure refuses all statements until the failing Transaction
 * is destroyed. m_inTransaction tells whether a transaction is open, so a nested Transaction joins
 * the outer one instead of beginning again. create builds a new file beside its target and renames
 * it into place only after the schema and rows are committed.
 */
#include "data/Database.h"

#include "data/DatabaseConnection.h"
#include "data/ServerAddress.h"
#include "data/ServerConnection.h"
#include "data/SqliteConnection.h"
#include "platform/FilePermissions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A file being built beside its final place; renamed there when complete.
QString partialPath(const QString& path)
{
    return path + QStringLiteral(".partial");
}

void removeWithJournal(const QString& path)
{
    // The rollback journal goes too, so a journal left by an earlier attempt is not replayed into
    // the new file.
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

// Splits a script at lines whose trimmed text ends with ";", dropping blank lines and lines that
// begin with "--". A semicolon inside a line does not split, and a "--" after code is kept. Text
// after the last ";" becomes a final statement: "CREATE A(x);", "-- note", "CREATE B(", "y);"
// gives two statements.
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

} // namespace

Database::Database(std::unique_ptr<DatabaseConnection> connection, QString path)
    : m_connection(std::move(connection))
    , m_path(std::move(path))
{}

Database::Database(Database&& other) noexcept = default;
Database& Database::operator=(Database&& other) noexcept = default;
Database::~Database() = default;

Database::Engine Database::engine() const
{
    return m_connection->engine();
}

bool Database::namesServer(const QString& location)
{
    return location.startsWith(QLatin1String(kServerPrefix));
}

QString Database::shownName(const QString& location)
{
    if (!namesServer(location))
        return QDir::toNativeSeparators(location);
    // The prefix is cut off before parsing; an address that cannot be read shows as an empty name.
    const auto address = ServerAddress::read(location.mid(qsizetype(qstrlen(kServerPrefix))));
    return address ? address->name() : QString();
}

DbResult<Database> Database::open(const QString& path, const QString& /*password*/, Access access,
                                  std::shared_ptr<Cancellation> cancellation)
{
    // The path alone decides the engine; access is passed only to a file, and the cancellation
    // goes to whichever connection is opened.
    auto connection = namesServer(path) ? ServerConnection::open(path, std::move(cancellation))
                                        : SqliteConnection::open(path, access, std::move(cancellation));
    if (!connection)
        return DbResult<Database>::failureOf(connection);
    return Database(std::move(*connection), path);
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
        // The empty file is made first so that it can be made owner-only before the schema and
        // rows are written into it.
        QFile file(partial);
        if (!file.open(QIODevice::WriteOnly))
            return DbResult<Database>::failure(file.errorString());
    }
    FilePermissions::makeOwnerOnlyFile(partial);

    QString failure;
    {
        // This scope destroys the Transaction and the connection before the rename, so the partial
        // file is closed when it is moved and reopened.
        auto created = open(partial);
        if (created) {
            Transaction transaction(*created);
            auto status = transaction.begun();
            // Each step runs only when the ones before it succeeded, and the first failure's
            // reason is kept; when commit is not reached, the Transaction's destructor rolls back.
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
    // A fresh connection to the file at its final path, not the one used to build it.
    return open(path);
}

DbStatus Database::refusal() const
{
    // The connection's own readiness, given whether a transaction is open, is checked before any
    // recorded begin failure.
    if (const auto ready = m_connection->ready(m_inTransaction); !ready)
        return ready;
    if (m_transactionFailure.isEmpty())
        return Done{};
    return DbStatus::failure(m_transactionFailure, m_transactionFailureKind);
}

DbResult<RowSet> Database::query(const QString& sql, const QVariantList& values) const
{
    if (const auto refused = refusal(); !refused)
        return DbResult<RowSet>::failureOf(refused);
    return m_connection->query(sql, values);
}

DbResult<RowSet> Database::queryRow(const QString& sql, const QVariantList& values) const
{
    auto rows = query(sql, values);
    // An empty result becomes the noCurrentRecord failure; otherwise the first row is made current
    // so the caller can read it at once.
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
    // Zero changed rows counts as a failure because the row the statement aimed at is gone.
    if (*changed == 0)
        return DbStatus::failure(noCurrentRecord());
    return Done{};
}

DbStatus Database::readInBatches(const QString& sql, const QVariantList& values, qsizetype firstBatchRows,
                                 const BatchTaker& take) const
{
    if (const auto refused = refusal(); !refused)
        return refused;
    return m_connection->readInBatches(sql, values, firstBatchRows, take);
}

DbStatus Database::execute(const QString& sql, const QVariantList& values) const
{
    const auto changed = change(sql, values);
    if (!changed)
        return DbStatus::failureOf(changed);
    return Done{};
}

DbResult<int> Database::change(const QString& sql, const QVariantList& values) const
{
    if (const auto refused = refusal(); !refused)
        return DbResult<int>::failureOf(refused);
    return m_connection->change(sql, values);
}

DbStatus Database::executeForEach(const QString& sql, const QList<QVariantList>& valueRows) const
{
    return executeForEach(sql, valueRows.size(), [&valueRows](qsizetype row) { return valueRows.at(row); });
}

DbStatus Database::executeForEach(const QString& sql, qsizetype rowCount,
                                  const std::function<QVariantList(qsizetype)>& rowAt) const
{
    // The Transaction makes the whole loop all or nothing: an early return rolls back through its
    // destructor, and inside an open transaction it joins, leaving the outer one to decide.
    Transaction transaction(*this);
    if (!transaction.begun())
        return transaction.begun();
    if (const auto done = m_connection->executeForEach(sql, rowCount, rowAt); !done)
        return done;
    return transaction.commit();
}

DbStatus Database::mapForReading() const
{
    return m_connection->mapForReading();
}

DbStatus Database::executeScript(const QString& script) const
{
    // Each statement goes through execute, so refusal applies to every one; the first failure
    // stops the script, and earlier statements stay applied unless an enclosing transaction rolls
    // them back.
    for (const QString& statement : scriptStatements(script)) {
        if (const auto done = execute(statement); !done)
            return done;
    }
    return Done{};
}

DbStatus Database::deleteRows(const QString& table, const QString& keyColumn, const QVariant& key) const
{
    // The table and column are quoted as identifiers; only key is bound as a value.
    return execute(
        QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quoteIdentifier(table), quoteIdentifier(keyColumn)),
        {key});
}

DbResult<bool> Database::hasColumn(const QString& table, const QString& column) const
{
    // The engine supplies the statement that lists a table's columns, with the table as its only
    // bound value; names are compared ignoring case.
    const auto columns = query(m_connection->columnsStatement(), {table});
    if (!columns)
        return DbResult<bool>::failureOf(columns);
    RowSet rows = *columns;
    return rows.findFirst([&column](const RowSet& row) {
        return row.text(QStringLiteral("name")).compare(column, Qt::CaseInsensitive) == 0;
    });
}

QString Database::quoteIdentifier(const QString& name)
{
    // Each quote inside the name is doubled, so the name stays one identifier: a"b becomes "a""b".
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString Database::identifier(const QString& name) const
{
    return m_connection->identifier(name);
}

QString Database::forUpdate() const
{
    return m_connection->forUpdate();
}

QString Database::caselessLike() const
{
    return m_connection->caselessLike();
}

Database::Transaction::Transaction(const Database& database)
    : m_database(database)
    , m_begun(Done{})
{
    // While statements are refused, the Transaction joins with the refusal as its result, so it
    // neither begins nor, when destroyed, clears the failure that caused the refusal.
    if (const auto refused = database.refusal(); !refused) {
        m_begun = refused;
        m_joined = true;
        return;
    }
    // An open transaction is joined rather than begun again, so only the outer one commits or
    // rolls back.
    if (database.m_inTransaction) {
        m_joined = true;
        return;
    }
    m_begun = database.m_connection->begin();
    m_active = m_begun.ok();
    database.m_inTransaction = m_active;
    if (!m_active) {
        // The begin failure is kept on the Database, so refusal fails every statement on the
        // connection until this Transaction's destructor clears it.
        database.m_transactionFailure = m_begun.error();
        database.m_transactionFailureKind = m_begun.errorKind();
    }
}

Database::Transaction::~Transaction()
{
    // A joined Transaction never rolls back or clears anything; the one that owns the state does.
    if (m_joined)
        return;
    if (m_active) {
        // A lost connection took the transaction with it: nothing to undo.
        if (m_database.m_connection->ready(true))
            m_database.m_connection->rollback();
        m_database.m_inTransaction = false;
    } else if (!m_begun) {
        // Only the Transaction whose begin failed clears the recorded failure, which lets
        // statements run again.
        m_database.m_transactionFailure.clear();
    }
}

DbStatus Database::Transaction::commit()
{
    // A joined Transaction commits nothing and returns its begin status; the outer one does the
    // commit.
    if (!m_begun || m_joined)
        return m_begun;
    if (!m_active)
        return DbStatus::failure(QStringLiteral("No transaction is open"));
    if (const auto ready = m_database.m_connection->ready(true); !ready)
        return ready;
    if (const auto committed = m_database.m_connection->commit(); !committed) {
        // A file's commit that failed leaves the transaction open, to be
        // rolled back; a server's ends with its answer or its connection.
        if (m_database.engine() == Engine::Postgres) {
            // Clearing both flags stops the destructor's rollback; after a file's failed commit
            // they stay set, so the destructor rolls back.
            m_active = false;
            m_database.m_inTransaction = false;
        }
        return committed;
    }
    // After a successful commit both flags are cleared, so the destructor does nothing.
    m_active = false;
    m_database.m_inTransaction = false;
    return Done{};
}
