#include "data/ServerConnection.h"

#include "data/Cancellation.h"
#include "data/ServerValues.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <libpq-fe.h>

#include <atomic>
#include <cerrno>
#include <poll.h>
#include <thread>

Q_LOGGING_CATEGORY(registerServerLog, Database::kServerLogCategory)

namespace {

// How long a window waits for the server, opening included.
constexpr int kWindowWaitMs = 1000;
// How long it waits more, once the server was asked to cancel, before the
// connection is dropped.
constexpr int kGraceAfterCancelMs = 250;
// How long a connection of the background may take to open, and how long
// it waits without hearing anything from the server before it gives up: a
// long list may take its time, as long as the server keeps answering.
constexpr int kBackgroundConnectMs = 5000;
constexpr int kBackgroundSilenceMs = 30000;
// How often a wait in the background looks whether it was cancelled.
constexpr int kCancellationCheckMs = 50;

// What the merchant is told, in the windows' language; %1 names the server.
constexpr auto kUnreachable = QT_TRANSLATE_NOOP(
    "ServerConnection", "The register's server (%1) cannot be reached. Check that it runs and that this "
                        "computer reaches it, then try again.");
constexpr auto kNoAnswer = QT_TRANSLATE_NOOP(
    "ServerConnection", "The register's server (%1) did not answer in time. Try again in a moment.");
constexpr auto kLost = QT_TRANSLATE_NOOP("ServerConnection",
                                         "The connection to the register's server (%1) was lost. Try again.");
constexpr auto kLostChange = QT_TRANSLATE_NOOP(
    "ServerConnection",
    "The connection to the register's server (%1) was lost; nothing of the change was kept.");
constexpr auto kUnconfirmed = QT_TRANSLATE_NOOP(
    "ServerConnection", "The register's server (%1) did not confirm the change: it may be kept or not.");
constexpr auto kBusy = QT_TRANSLATE_NOOP(
    "ServerConnection",
    "The register's server (%1) is busy: another desk holds what this step needs. Try again in a moment.");
constexpr auto kRefused = QT_TRANSLATE_NOOP(
    "ServerConnection",
    "The register's server (%1) refused this step by its rules; its reason is in vazpay.log.");

// The server's codes (SQLSTATE) for a row or table another connection
// holds: lock not available, deadlock, serialization failure; and for a
// server that has too much to do.
bool isBusy(const QByteArray& state)
{
    return state == "55P03" || state == "40P01" || state == "40001" || state.startsWith("53");
}

// A statement cancelled, by the desk at its deadline or by the server's
// own time limit.
bool isCancelled(const QByteArray& state)
{
    return state == "57014";
}

// The connection ends: a connection exception, or the server shutting down.
bool endsConnection(const QByteArray& state)
{
    return state.startsWith("08") || state.startsWith("57P");
}

// Asks the server to stop the running statement without waiting for it: a
// server that does not answer would hold the asker as long as it is silent.
// A server that hangs for hours leaves its askers waiting; past a few of
// them, no more are sent (the connection is dropped all the same).
void askToCancel(PGconn* connection)
{
    constexpr int kMostWaitingAskers = 8;
    static std::atomic<int> waitingAskers{0};
    if (waitingAskers.load() >= kMostWaitingAskers)
        return;
    PGcancel* cancel = PQgetCancel(connection);
    if (!cancel)
        return;
    ++waitingAskers;
    std::thread([cancel] {
        char failure[256];
        PQcancel(cancel, failure, sizeof failure);
        PQfreeCancel(cancel);
        --waitingAskers;
    }).detach();
}

} // namespace

ServerConnection::ServerConnection(ServerAddress address, std::shared_ptr<Cancellation> cancellation)
    : m_address(std::move(address))
    , m_cancellation(std::move(cancellation))
    , m_pace(m_cancellation ? Pace::Background : Pace::Window)
{}

ServerConnection::~ServerConnection()
{
    drop();
}

DbResult<std::unique_ptr<DatabaseConnection>>
ServerConnection::open(const QString& location, std::shared_ptr<Cancellation> cancellation)
{
    using Opened = DbResult<std::unique_ptr<DatabaseConnection>>;
    const auto address = ServerAddress::read(location.mid(qsizetype(qstrlen(Database::kServerPrefix))));
    if (!address)
        return Opened::failureOf(address);
    std::unique_ptr<ServerConnection> opened(new ServerConnection(*address, std::move(cancellation)));
    if (const auto connected = opened->ready(false); !connected)
        return Opened::failureOf(connected);
    return Opened(std::move(opened));
}

DbStatus ServerConnection::ready(bool inTransaction)
{
    if (m_cancellation && m_cancellation->isCancelled())
        return DbStatus::failure(QStringLiteral("interrupted"));
    m_deadline = QDeadlineTimer(m_pace == Pace::Window ? kWindowWaitMs : kBackgroundSilenceMs);
    if (m_connection && PQstatus(m_connection) == CONNECTION_OK)
        return Done{};
    // What a transaction did went with its connection: its next statement
    // fails, and is never run on a new connection outside it.
    if (inTransaction)
        return failure<Done>(kLostChange, DbError::Unavailable);
    drop();
    return connect();
}

DbStatus ServerConnection::connect()
{
    const QDeadlineTimer statementDeadline = m_deadline;
    if (m_pace == Pace::Background)
        m_deadline = QDeadlineTimer(kBackgroundConnectMs);
    const QList<ServerAddress::Option> options = m_address.connectOptions();
    std::vector<const char*> keywords;
    std::vector<const char*> values;
    for (const ServerAddress::Option& option : options) {
        keywords.push_back(option.keyword.constData());
        values.push_back(option.value.constData());
    }
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    m_connection = PQconnectStartParams(keywords.data(), values.data(), 0);
    if (!m_connection)
        return failure<Done>(kUnreachable, DbError::Unavailable, QStringLiteral("out of memory"));
    // Asked as if the last answer had been "writing", as libpq wants it.
    PostgresPollingStatusType polled =
        PQstatus(m_connection) == CONNECTION_BAD ? PGRES_POLLING_FAILED : PGRES_POLLING_WRITING;
    while (polled != PGRES_POLLING_OK) {
        if (polled == PGRES_POLLING_FAILED) {
            const QString said = QString::fromUtf8(PQerrorMessage(m_connection)).trimmed();
            drop();
            return failure<Done>(kUnreachable, DbError::Unavailable, said);
        }
        const Waited waited = waitFor(polled == PGRES_POLLING_READING ? POLLIN : POLLOUT);
        if (waited == Waited::Cancelled) {
            drop();
            return DbStatus::failure(QStringLiteral("interrupted"));
        }
        if (waited == Waited::TimedOut) {
            drop();
            return failure<Done>(kUnreachable, DbError::Unavailable,
                                 QStringLiteral("no answer to the connection"));
        }
        polled = PQconnectPoll(m_connection);
    }
    // Sending never waits on a full socket: the desk waits, with its deadline.
    PQsetnonblocking(m_connection, 1);
    if (m_pace == Pace::Background)
        m_deadline = statementDeadline;
    return Done{};
}

ServerConnection::Waited ServerConnection::waitFor(short events) const
{
    for (;;) {
        if (m_cancellation && m_cancellation->isCancelled())
            return Waited::Cancelled;
        const qint64 left = m_deadline.remainingTime();
        if (left <= 0)
            return Waited::TimedOut;
        // The background looks at its cancellation between short waits.
        const qint64 timeout = m_cancellation ? std::min<qint64>(left, kCancellationCheckMs) : left;
        pollfd socket{PQsocket(m_connection), events, 0};
        if (socket.fd < 0)
            return Waited::Failed;
        const int polled = ::poll(&socket, 1, int(timeout));
        if (polled > 0)
            return Waited::Ready;
        if (polled < 0 && errno != EINTR)
            return Waited::Failed;
    }
}

void ServerConnection::drop()
{
    if (m_connection)
        PQfinish(m_connection);
    m_connection = nullptr;
}

void ServerConnection::giveUp()
{
    askToCancel(m_connection);
    m_deadline = QDeadlineTimer(kGraceAfterCancelMs);
}

DbStatus ServerConnection::exchange(const QString& sql, const QVariantList& values, bool rowByRow,
                                    const ResultTaker& take)
{
    if (!m_connection)
        return lost<Done>(sql);
    const ServerValues::Parameters parameters(values);
    if (!PQsendQueryParams(m_connection, ServerValues::numbered(sql).constData(), parameters.count(), nullptr,
                           parameters.values(), parameters.lengths(), parameters.formats(), 0)) {
        drop();
        return lost<Done>(sql);
    }
    if (rowByRow)
        PQsetSingleRowMode(m_connection);

    bool gaveUp = false;
    // What happens when the server is slow to take or answer the statement.
    const auto waitedFor = [this, &gaveUp, &sql](short events) -> std::optional<DbStatus> {
        switch (waitFor(events)) {
        case Waited::Ready:
            if (PQconsumeInput(m_connection)) {
                // The background waits on silence, not on the whole answer.
                if (m_pace == Pace::Background && !gaveUp)
                    m_deadline = QDeadlineTimer(kBackgroundSilenceMs);
                return std::nullopt;
            }
            [[fallthrough]];
        case Waited::Failed:
            drop();
            return lost<Done>(sql);
        case Waited::Cancelled:
            askToCancel(m_connection);
            drop();
            return DbStatus::failure(QStringLiteral("interrupted"));
        case Waited::TimedOut:
            if (!gaveUp) {
                gaveUp = true;
                giveUp();
                return std::nullopt;
            }
            drop();
            return failure<Done>(kNoAnswer, DbError::Unavailable,
                                 QStringLiteral("no answer to: ") + sql.simplified().left(200));
        }
        return std::nullopt;
    };
    for (int flushed = PQflush(m_connection); flushed != 0; flushed = PQflush(m_connection)) {
        if (flushed < 0) {
            drop();
            return lost<Done>(sql);
        }
        if (auto stopped = waitedFor(POLLIN | POLLOUT))
            return *stopped;
    }

    std::optional<DbStatus> refused;
    bool wanted = true;
    for (;;) {
        while (PQisBusy(m_connection)) {
            if (auto stopped = waitedFor(POLLIN))
                return *stopped;
        }
        PGresult* result = PQgetResult(m_connection);
        if (!result)
            break;
        switch (PQresultStatus(result)) {
        case PGRES_TUPLES_OK:
        case PGRES_SINGLE_TUPLE:
        case PGRES_COMMAND_OK:
            if (wanted && !refused)
                wanted = take(result);
            break;
        default:
            if (!refused)
                refused = refusedBy<Done>(result, sql);
            break;
        }
        PQclear(result);
        if (!wanted) {
            // The rest of the rows are not wanted: the server stops sending
            // them, and the connection is made again for the next statement.
            askToCancel(m_connection);
            drop();
            return Done{};
        }
    }
    if (PQstatus(m_connection) == CONNECTION_BAD) {
        drop();
        return lost<Done>(sql);
    }
    if (refused)
        return *refused;
    return Done{};
}

template <class T>
DbResult<T> ServerConnection::failure(const char* words, DbError kind, const QString& serverText) const
{
    if (!serverText.isEmpty())
        qCWarning(registerServerLog).noquote() << m_address.name() + QStringLiteral(": ") + serverText;
    return DbResult<T>::failure(QCoreApplication::translate("ServerConnection", words).arg(m_address.name()),
                                kind);
}

template <class T> DbResult<T> ServerConnection::refusedBy(const pg_result* result, const QString& sql) const
{
    const QByteArray state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    // The server's primary message and the statement it refused, with its
    // placeholders only: the values never reach the log.
    const QString said = QStringLiteral("%1 %2 (in: %3)")
                             .arg(QString::fromLatin1(state),
                                  QString::fromUtf8(PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY)),
                                  sql.simplified().left(200));
    if (isBusy(state))
        return failure<T>(kBusy, DbError::Locked, said);
    if (isCancelled(state))
        return failure<T>(kNoAnswer, DbError::Unavailable, said);
    if (endsConnection(state))
        return failure<T>(kLost, DbError::Unavailable, said);
    return failure<T>(kRefused, DbError::Other, said);
}

template <class T> DbResult<T> ServerConnection::lost(const QString& sql) const
{
    return failure<T>(kLost, DbError::Unavailable,
                      QStringLiteral("connection lost during: ") + sql.simplified().left(200));
}

DbResult<RowSet> ServerConnection::query(const QString& sql, const QVariantList& values)
{
    QList<RowSet::Row> rows;
    const auto answered = exchange(sql, values, false, [&rows](const pg_result* result) {
        if (PQresultStatus(result) == PGRES_TUPLES_OK)
            ServerValues::appendRows(result, ServerValues::emptyRow(result), rows);
        return true;
    });
    if (!answered)
        return DbResult<RowSet>::failureOf(answered);
    return RowSet(std::move(rows));
}

DbResult<int> ServerConnection::change(const QString& sql, const QVariantList& values)
{
    int changed = 0;
    const auto answered = exchange(sql, values, false, [&changed](const pg_result* result) {
        changed = QByteArray(PQcmdTuples(const_cast<PGresult*>(result))).toInt();
        return true;
    });
    if (!answered)
        return DbResult<int>::failureOf(answered);
    return changed;
}

DbStatus ServerConnection::readInBatches(const QString& sql, const QVariantList& values,
                                         qsizetype firstBatchRows, const Database::BatchTaker& take)
{
    constexpr qsizetype kLaterBatchRows = 4096;
    QStringList columns;
    Database::Batch batch;
    qsizetype batchRows = firstBatchRows;
    qsizetype rowsInBatch = 0;
    bool wanted = true;
    const auto answered = exchange(sql, values, true, [&](const pg_result* result) {
        const int columnCount = PQnfields(result);
        if (columns.isEmpty()) {
            for (int column = 0; column < columnCount; ++column)
                columns.append(QString::fromUtf8(PQfname(result, column)));
        }
        for (int row = 0; row < PQntuples(result); ++row) {
            for (int column = 0; column < columnCount; ++column)
                batch.append(ServerValues::valueAt(result, row, column));
            if (++rowsInBatch == batchRows) {
                wanted = take(columns, std::exchange(batch, {}));
                rowsInBatch = 0;
                batchRows = kLaterBatchRows;
            }
        }
        return wanted;
    });
    if (!answered)
        return answered;
    if (wanted)
        take(columns, std::move(batch));
    return Done{};
}

DbStatus ServerConnection::executeForEach(const QString& sql, qsizetype rowCount,
                                          const std::function<QVariantList(qsizetype)>& rowAt)
{
    for (qsizetype row = 0; row < rowCount; ++row) {
        if (row > 0) {
            if (const auto going = ready(true); !going)
                return going;
        }
        if (const auto done = exchange(sql, rowAt(row), false, [](const pg_result*) { return true; }); !done)
            return done;
    }
    return Done{};
}

DbStatus ServerConnection::begin()
{
    // Rows are locked as they are written or read FOR UPDATE.
    return exchange(QStringLiteral("BEGIN"), {}, false, [](const pg_result*) { return true; });
}

DbStatus ServerConnection::commit()
{
    bool rolledBack = false;
    const auto committed =
        exchange(QStringLiteral("COMMIT"), {}, false, [&rolledBack](const pg_result* result) {
            // A transaction that failed on the way ends as a rollback.
            rolledBack = qstrcmp(PQcmdStatus(const_cast<PGresult*>(result)), "ROLLBACK") == 0;
            return true;
        });
    if (!committed && committed.errorKind() == DbError::Unavailable)
        return failure<Done>(kUnconfirmed, DbError::Unconfirmed, QStringLiteral("no answer to COMMIT"));
    if (committed && rolledBack)
        return failure<Done>(kRefused, DbError::Other,
                             QStringLiteral("the transaction had failed; rolled back"));
    return committed;
}

void ServerConnection::rollback()
{
    if (m_connection && PQstatus(m_connection) == CONNECTION_OK)
        exchange(QStringLiteral("ROLLBACK"), {}, false, [](const pg_result*) { return true; });
}

QString ServerConnection::columnsStatement() const
{
    // The server folds the names of unquoted identifiers to small letters.
    return QStringLiteral("SELECT column_name AS name FROM information_schema.columns WHERE table_schema = "
                          "current_schema() AND table_name = lower(?)");
}

QString ServerConnection::identifier(const QString& name) const
{
    return Database::quoteIdentifier(name.toLower());
}

QString ServerConnection::forUpdate() const
{
    // The row is locked against other desks until the commit.
    return QStringLiteral(" FOR UPDATE");
}

QString ServerConnection::caselessLike() const
{
    return QStringLiteral("ILIKE");
}
